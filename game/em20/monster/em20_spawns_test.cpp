// The em20 spawn and timed-effect routines: the task objects by kind and selector, the frame
// rule of the camera request and the joint sound, the periodic spawns, the landing effect, the
// class-0x18 object with its follow-up action, and the empty routines.
#include "game/em20/monster/em20_handler_test_fixture.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace em20_test;
namespace em = game::em20;
namespace gt = game::game_task;
namespace gs = game::game_sub;
namespace eb = game::eboot;

constexpr u32 TASKS = 0x08A48000, CAMERA = 0x08A50000, GAME_STATE = 0x08A00000, JOINT = 0x08A70000;
// These guest addresses serve twice: the fakes are registered at them, and each log entry starts
// with one, so comparing logs also proves which callee ran and in what order.
constexpr u32 F08 = gt::spawn_task_object_08::address, F09 = gt::spawn_task_object_09::address,
              WINDOW = eb::animation_frame_window_test::address, SHAKE = eb::camera_shake_from_actor::address,
              C06 = gs::spawn_class06_at_position::address, C14 = gs::spawn_class14_at_entity_point::address,
              C18 = gs::spawn_class18::address, JOINT_AT = eb::model_joint_at::address,
              FLAGS = eb::object_sound_flags::address, SOUND = gt::actor_request_sound::address,
              TEST_AB = gt::actor_test_bytes_1520_1522::address;

// The callees are replaced by fakes that check the fixed arguments themselves and log the varying
// ones. A test sets the answers (crossed, special) before call_with, and the fakes use them when
// the routine calls.
class Em20SpawnsTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, TASKS);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    for (u32 f : {F08, F09}) {
      // One fake serves both factories; f is captured by value, so the entry names the factory
      // that was really chosen.
      fake_fn(f, [this, f] {
        EXPECT_EQ(reg(R_A0), TASKS);
        EXPECT_EQ(reg(R_A1), MONSTER);
        EXPECT_EQ(reg(R_A2), 34u);
        log.push_back({f, reg(R_A3), reg(R_T0), reg(R_T1)});
        // The log entry has room for t1 only, so all three forwarded words are kept here as well.
        passed = {reg(R_T1), reg(R_T2), reg(R_T3)};
        reg(R_V0) = 0x1234;
      });
    }
    // Layer and tested frame are logged, and the answer comes from crossed, so a test decides
    // whether the event fires without setting up an animation.
    fake_fn(WINDOW, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + 128);
      log.push_back({WINDOW, reg(R_A1), 0, 0, guest_regs.f[12]});
      reg(R_V0) = crossed;
    });
    logs(C14, 2, nullptr, true);
    logs(C18, 3, nullptr, true);
    // The answer is given by address, so a test can change special between calls without
    // registering the fake again.
    logs(TEST_AB, 0, &special);
    fake_fn(SHAKE, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A2), MONSTER);
      log.push_back({SHAKE, reg(R_A1)});
    });
    fake_fn(C06, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      // The routine's 32-byte frame is still open here, which puts its vector at STACK_TOP - 16.
      // The vector has to be read inside the fake, because the frame is closed by the time the
      // routine returns.
      EXPECT_EQ(reg(R_A3), GuestTest::STACK_TOP - 32 + 16);
      EXPECT_EQ(psp_load_float(reg(R_A3)), 0.0f);
      EXPECT_EQ(psp_load_float(reg(R_A3) + 4), 100.0f);
      EXPECT_EQ(psp_load_float(reg(R_A3) + 8), 0.0f);
      log.push_back({C06, reg(R_A1), reg(R_A2), 0, guest_regs.f[12]});
    });
    fake_fn(JOINT_AT, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + 128);
      log.push_back({JOINT_AT, reg(R_A1)});
      reg(R_V0) = JOINT;
    });
    logs(FLAGS, 0, &draw_flags);
    fake_fn(SOUND, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_T1), GuestTest::STACK_TOP - 32 + 16);
      // Offset 8 is the last of the three words the routine copies, so this value arrives only if
      // the copy loop runs to its end.
      EXPECT_EQ(psp_load_float(reg(R_T1) + 8), 9.0f) << "the joint's world position";
      EXPECT_EQ(reg(R_T2), 3u);
      log.push_back({SOUND, reg(R_A1), reg(R_A2), reg(R_A3)});
      // The entry already holds a1 to a3, so the joint in t0 is kept apart.
      sound_joint = reg(R_T0);
    });
  }
  // Clears the log so that each call is compared alone. Guest memory, crossed and special keep
  // what earlier calls or cases left, so a test must set again whatever it depends on.
  void call_with(u32 fn, u32 a1, u32 a2 = 0, u32 a3 = 0, u32 t0 = 0) {
    log.clear();
    reg(R_A0) = MONSTER;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    reg(R_A3) = a3;
    reg(R_T0) = t0;
    call(fn);
  }
  std::vector<u32> passed;
  u32 crossed = 0, special = 0, draw_flags = 0x40, sound_joint = 0;
};

TEST_F(Em20SpawnsTest, TaskObjectsByKindAndSelector) {
  struct Case {
    u32 kind, selector, factory, effect, flag;
  };
  // Only the low 16 bits of the selector count: 0x10005 acts as 5 and falls to the default effect
  // 3, while 0x20001 acts as 1 and gives 25. Selector 2 has an effect of its own (27) only with
  // the second factory.
  const Case cases[] = {{38, 1, F09, 26, 0}, {6, 2, F09, 27, 0}, {6, 0x10005, F09, 3, 0}, {39, 1, F08, 25, 1},
                        {20, 2, F08, 2, 0},  {20, 0x20001, F08, 25, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.selector);
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, c.kind);
    // Three different values make a swapped register visible. The routine must save t0 in t2
    // before it puts the flag into t0, or 0x70 would be lost.
    call_with(em::em20_spawn_task_objects::address, c.selector, 0xA2, 0xA3, 0x70);
    EXPECT_EQ(log, (std::vector<Call>{{c.factory, c.effect, c.flag, 0xA3}}));
    EXPECT_EQ(passed, (std::vector<u32>{0xA3, 0x70, 0xA2}));
    EXPECT_EQ(reg(R_V0), 0x1234u);
  }
}

TEST_F(Em20SpawnsTest, CameraRequestAtFrameUsesTheFrameRule) {
  struct Case {
    u32 frame;
    f32 speed, tested;
  };
  // Only frame 2 is scaled: 2 at speed 1.5 is tested as 3.0, but 3 at 1.5 stays 3.0. The last case
  // shows that the frame is converted as signed, so 0xFFFFFFFF becomes -1.0.
  for (const Case& c : {Case{2, 1.5f, 3.0f}, Case{3, 1.5f, 3.0f}, Case{2, 1.0f, 2.0f}, Case{0xFFFFFFFF, 2.0f, -1.0f}}) {
    SCOPED_TRACE(c.frame);
    set_fl(GAME_ACTOR_MOTION_SPEED, c.speed);
    crossed = 0;
    call_with(em::em20_camera_request_at_frame::address, c.frame, 7);
    EXPECT_EQ(log, (std::vector<Call>{{WINDOW, 0, 0, 0, c.tested}}));
  }
  crossed = 1;
  // The speed is still 2.0 from the last case, yet frame 10 is tested as 10.0, because the scaling
  // applies to frame 2 alone.
  call_with(em::em20_camera_request_at_frame::address, 10, 7);
  EXPECT_EQ(log, (std::vector<Call>{{WINDOW, 0, 0, 0, 10.0f}, {SHAKE, 7}}));
}

TEST_F(Em20SpawnsTest, FrameEventAtJointPlaysTheSoundAtTheJoint) {
  psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, 5);
  // The byte is read as signed, so 0xFE for kind 5 reaches the sound request as 0xFFFFFFFE.
  psp_store_u8(ACTOR_KIND_SOUND_BYTES + 5, 0xFE);
  psp_store_float(JOINT + 256 + 8, 9.0f);
  set_fl(GAME_ACTOR_MOTION_SPEED, 1.0f);
  crossed = 0;
  // Layer 0x101 is cut to its low byte, so layer 1 is tested. With crossed at 0 the joint is not
  // even looked up.
  call_with(em::em20_fire_frame_event_at_joint::address, 32, 47, 35, 0x101);
  EXPECT_EQ(log, (std::vector<Call>{{WINDOW, 1, 0, 0, 32.0f}}));
  crossed = 1;
  call_with(em::em20_fire_frame_event_at_joint::address, 32, 47, 35, 0x101);
  // The sound flags are asked for after the joint lookup, and their answer 0x40 is passed on in
  // a3.
  EXPECT_EQ(log, (std::vector<Call>{{WINDOW, 1, 0, 0, 32.0f}, {JOINT_AT, 35}, {FLAGS}, {SOUND, 47, 0xFFFFFFFE, 0x40}}));
  EXPECT_EQ(sound_joint, 35u);
}

TEST_F(Em20SpawnsTest, PeriodicSpawnsFollowTheFrameCounter) {
  // The samples take in zero, both neighbours of 60 and the largest 16-bit count. 65535 leaves 15
  // when divided by 60 but 0 when divided by 5, so only the second routine spawns there.
  for (u32 n : {0u, 59u, 60u, 61u, 120u, 65535u}) {
    SCOPED_TRACE(n);
    psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, n);
    call_with(em::em20_periodic_spawn_class06::address, 0);
    EXPECT_EQ(log.size(), n % 60 == 0 ? 1u : 0u);
    // A failed EXPECT does not stop the test, so the entry is read only when there is one.
    if (!log.empty()) { EXPECT_EQ(log[0], (Call{C06, 3, 34, 0, 2.0f})); }
    call_with(em::em20_periodic_spawn_class14_point10::address, 0);
    EXPECT_EQ(log.size(), n % 5 == 0 ? 1u : 0u);
    if (!log.empty()) { EXPECT_EQ(log[0], (Call{C14, 10, 0, 0, 1.0f})); }
  }
}

TEST_F(Em20SpawnsTest, LandingEffectGoesOnIntoTheSpawner) {
  // Replaces the fixture's fake to look at ra: the routine opens no frame and jumps on, so the
  // spawner must see the caller's own return address.
  fake_fn(C14, [this] {
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
    log.push_back({C14, reg(R_A1), reg(R_A2), 0, guest_regs.f[12]});
    reg(R_V0) = 0x777;
  });
  call_with(em::em20_spawn_class14_point11::address, 0);
  EXPECT_EQ(log, (std::vector<Call>{{C14, 11, 0, 0, 1.0f}}));
  EXPECT_EQ(reg(R_V0), 0x777u);
}

TEST_F(Em20SpawnsTest, Class18ThenActionWhenNothingHoldsItBack) {
  psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, 2);
  // Kind 2 selects the third record of the table. 0xFFF0 is -16 as a signed halfword: the spawner
  // gets it sign-extended as 0xFFFFFFF0, while the actor stores the 16 bits unchanged.
  psp_store_u16(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * 2 + ACTOR_KIND_PARAMS_GROUP_A + 12, 0xFFF0);
  struct Case {
    const char* what;
    u32 controlled, special, gauges, ground;
    std::vector<Call> after;
  };
  // Each case stops one gate further on. An uncontrolled actor never reaches the byte test; 0x100
  // passes that test because only the low byte of the answer counts, so the gauge is what stops
  // it; and gauge bits 0x07 do not block, since only 0x08 does.
  const Case cases[] = {
      {"uncontrolled", 0, 0, 0, 0, {}},
      {"special", 1, 1, 0, 0, {{TEST_AB}}},
      {"gauge 2 full", 1, 0x100, 0x08, 0, {{TEST_AB}}},
      {"on the ground", 1, 0, 0x07, 0, {{TEST_AB}, start(4, 10, 2)}},
      {"airborne", 1, 0, 0, 2, {{TEST_AB}, start(4, 9, 2)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    controlled(c.controlled);
    special = c.special;
    psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_FULL, c.gauges);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, c.ground);
    // Both bytes are seeded anew for each case, so a value left by the case before cannot pass for
    // a fresh write.
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 1);
    psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 0);
    call_with(em::em20_spawn_class18_then_action::address, 0);
    // The spawn is expected in every case: the gates hold back only the action that follows it.
    std::vector<Call> want = {{C18, 2, 34, 0xFFFFFFF0, 150.0f}};
    for (const Call& a : c.after) want.push_back(a);
    EXPECT_EQ(log, want);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 10u);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_HOLD_TIME), 0xFFF0u);
    // Two entries in after mean that the action change was reached, and only on that path is the
    // flag cleared.
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), c.after.size() == 2 ? 0u : 1u);
  }
}

TEST_F(Em20SpawnsTest, EmptyRoutinesChangeNothing) {
  for (u32 f : std::initializer_list<u32>{em::em20_no_op_a::address, em::em20_no_op_b::address, em::em20_no_op_c::address}) {
    // call_with does not touch v0, so this seed is still there when the routine starts.
    reg(R_V0) = 0x55;
    reg(R_A1) = 0x66;
    call_with(f, 0x66);
    EXPECT_EQ(reg(R_V0), 0x55u);
    EXPECT_EQ(reg(R_A1), 0x66u);
    EXPECT_TRUE(log.empty());
  }
}

}  // namespace
