// The em75 frame handlers of motions 1094 and 1099 and the dispatcher's exit at the end of the
// latter: reached through the dispatcher, whose 368-byte frame the exit restores and releases.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em75/em75_monster.h"
#include "game_records/em75/globals.h"
#include "game_records/game_sub/object_manager.h"

namespace {

namespace em = game::em75;
namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace gt = game::game_task;

// Distinct bases for the actor and the four objects behind global pointers, so a wrong pointer in
// an argument register shows up as a mismatch.
constexpr u32 ACTOR = 0x08C00000, TASKS = 0x08C10000, CAMERA = 0x08C20000, CACHE = 0x08C30000, MANAGER = 0x08C40000;

// One faked call: its argument registers and, where it takes a position, the four floats there.
// They are copied during the call because the handler reuses that frame slot and releases the
// frame before the test can look.
struct Spawn {
  std::string name;
  u32 a0, a1, a2, a3, t0, t1, t2;
  f32 point[4];
};

// Runs the handlers through the real dispatcher with their callees faked. The test chooses which
// frame times pass, and the fakes keep the order of calls in log and the arguments in spawns.
class Em75DispatchExitFramesTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em75::kit_register_module);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, TASKS);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(FILE_CACHE_PTR, CACHE);
    psp_store_u32(OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 88);
    psp_store_float(ACTOR + GAME_ACTOR_SIZE + 8, 1.0f);
    psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, -30.0f);
    // Frame times are matched exactly, which works because the handlers pass whole numbers that a
    // float holds without rounding.
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + GAME_ACTOR_ANIMATOR);
      tested.push_back(guest_regs.f[12]);
      reg(R_V0) = passing.count(guest_regs.f[12]) ? 1 : 0;
    });
    // Builds a fake that stores its arguments under a short name. The flags tell which register
    // holds the position: a0 for c1c, a2 for task07, and t1, the sixth argument, for c21b.
    auto record = [this](const char* name, bool point_in_a0, bool point_in_a2) {
      return [this, name, point_in_a0, point_in_a2] {
        Spawn s{name, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), {}};
        const u32 p = point_in_a0 ? reg(R_A0) : point_in_a2 ? reg(R_A2) : reg(R_T1);
        // Other calls may hold plain numbers in these registers, such as 0x1555 in t1 for task_e,
        // so their point stays zero rather than being read from a false address.
        if (point_in_a0 || point_in_a2 || std::string(name) == "c21b")
          for (u32 k = 0; k < 4; ++k) s.point[k] = psp_load_float(p + 4 * k);
        spawns.push_back(s);
        log.push_back(name);
      };
    };
    // The kind goes into the logged name, so the log alone identifies these objects. They add
    // nothing to spawns, which matters for the indexes used below.
    fake_fn(gt::spawn_task_object_em75_a::address, [this] { log.push_back("task" + std::to_string(reg(R_A2))); });
    fake_fn(gt::spawn_task_object_07::address, record("task07", false, true));
    fake_fn(gt::spawn_task_object_em75_e::address, record("task_e", false, false));
    fake_fn(gs::spawn_class0d_at_entity_scaled::address, record("c0d", false, false));
    fake_fn(gs::spawn_class21_b::address, record("c21b", false, false));
    fake_fn(gs::managed_object_spawn_class_c::address, record("c1c", true, false));
    fake_fn(eb::camera_shake_at_actor::address, record("shake", false, false));
    fake_fn(em::em75_spawn_joint34_effect_pair::address, [this] { log.push_back("pair"); });
    fake_fn(eb::actor_id666_matches_record::address, [this] { reg(R_V0) = in_area; });
    fake_fn(gt::actor_halfword_1908_get::address, [this] {
      EXPECT_EQ(reg(R_A1), 1u);
      log.push_back("1908");
      reg(R_V0) = bit1908;
    });
    fake_fn(eb::record_halfword2_match::address, [this] {
      EXPECT_EQ(reg(R_A0), CACHE);
      EXPECT_EQ(reg(R_A1), psp_load_u8(ACTOR + GAME_ACTOR_KIND_BYTE));  // the kind byte as the key
      reg(R_V0) = slot;
    });
    // Gives the joint position (100, 200, 300). The 200 is unlike the ground height of -30, so a
    // test can see that the handler replaces the joint's height.
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A2), 2u);
      for (u32 k = 0; k < 3; ++k) psp_store_float(reg(R_A1) + 4 * k, 100.0f * (k + 1));
    });
  }
  // One step of the motion-frame dispatcher with kept code CODE: it opens its 368-byte frame and
  // jumps to the code's handler, whose end (the dispatcher's exit) restores everything.
  void run(u32 code) {
    // A test may run several steps, and the indexes and whole-log comparisons need the records of
    // the latest one alone.
    log.clear();
    spawns.clear();
    tested.clear();
    // The motion-1099 handler overwrites f20 and may overwrite s0, so equal values afterwards show
    // that the exit reloaded them. f25 checks the far end of the saved float range.
    const u32 sp = reg(R_SP), s0 = reg(R_S0), s1 = reg(R_S1);
    const f32 f20 = guest_regs.f[20], f25 = guest_regs.f[25];
    psp_store_u16(ACTOR + EM75_MONSTER_MOTION_CODE, code);
    reg(R_A0) = ACTOR;
    reg(R_A1) = ACTOR + 1936;
    call(em::em75_motion_frame_dispatch::address);
    EXPECT_EQ(reg(R_SP), sp);
    EXPECT_EQ(reg(R_S0), s0);
    EXPECT_EQ(reg(R_S1), s1);
    EXPECT_EQ(guest_regs.f[20], f20);
    EXPECT_EQ(guest_regs.f[25], f25);
  }
  std::vector<std::string> log;
  std::vector<Spawn> spawns;
  std::vector<f32> tested;
  std::set<f32> passing;
  // By default the monster is in the area, the 1908 bit is clear and the kind is found in data
  // slot 2.
  u32 in_area = 1, bit1908 = 0, slot = 2;
};

TEST_F(Em75DispatchExitFramesTest, Motion1094) {
  passing = {162.0f, 180.0f, 188.0f, 248.0f};
  run(1094);
  // The leading 162.0 reaches the handler in v0 from the dispatcher, so this also checks the
  // handover between them.
  EXPECT_EQ(tested, (std::vector<f32>{162.0f, 180.0f, 188.0f, 248.0f}));
  EXPECT_EQ(log, (std::vector<std::string>{"task3", "task4", "c0d", "shake", "task07", "task26"}));
  // The task3, task4 and task26 objects are not in spawns, so index 0 is c0d, 1 the shake and 2
  // task07.
  EXPECT_EQ(spawns[0].a0, ACTOR);
  EXPECT_EQ(spawns[0].a1, 2u);
  EXPECT_EQ(spawns[0].a2, 7u);
  EXPECT_EQ(spawns[1].a0, CAMERA);
  EXPECT_EQ(spawns[1].a1, 5u);
  EXPECT_EQ(spawns[1].a2, ACTOR);
  EXPECT_EQ(spawns[1].a3, 1u);
  EXPECT_EQ(spawns[2].a0, TASKS);
  EXPECT_EQ(spawns[2].a2, ACTOR + GAME_ACTOR_POSITION);
  EXPECT_EQ(spawns[2].a3, 18u);
  passing = {};
  run(1094);
  EXPECT_TRUE(log.empty());
}

TEST_F(Em75DispatchExitFramesTest, Motion1099FrameTaskObjects) {
  struct Case {
    u32 kind, flags, bit1908;
    std::string task;
  };
  // The higher task number of a kind needs the effect bit set and the 1908 getter returning 0. In
  // the second case it returns 2, so kind 88 falls back to 33.
  const Case cases[] = {{88, 0x20, 0, "task34"}, {88, 0x20, 2, "task33"}, {88, 0, 0, "task33"},
                        {76, 0x20, 0, "task9"},  {76, 0, 0, "task8"}};
  // Outside the area the handler leaves before the frame-152 tests, which keeps them out of the
  // expected lists.
  in_area = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.task);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, c.kind);
    psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, c.flags);
    bit1908 = c.bit1908;
    passing = {130.0f, 384.0f};
    run(1099);
    std::vector<std::string> expected;
    // The getter is called just when the effect bit is set. The same bit guards the test at 384
    // and the pair it makes.
    if (c.flags) expected.push_back("1908");
    expected.push_back(c.task);
    if (c.flags) expected.push_back("pair");
    EXPECT_EQ(log, expected);
    EXPECT_EQ(tested, c.flags ? (std::vector<f32>{130.0f, 384.0f}) : std::vector<f32>{130.0f});
  }
}

TEST_F(Em75DispatchExitFramesTest, Motion1099Frame152) {
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0);
  // With size 2 the push (10, 20, 30, 40) becomes (20, 40, 60, 80), and yaw 0 adds it to the point
  // without turning it.
  for (u32 k = 0; k < 4; ++k) psp_store_float(EM75_MOTION1099_PUSH + 4 * k, 10.0f * (k + 1));
  psp_store_float(ACTOR + GAME_ACTOR_SIZE + 8, 2.0f);
  passing = {152.0f};
  run(1099);
  // 384 is missing because the effect bit is clear. 152 is tested twice: once for the effect
  // object and again for everything after it.
  EXPECT_EQ(tested, (std::vector<f32>{130.0f, 152.0f, 152.0f}));
  EXPECT_EQ(log, (std::vector<std::string>{"c21b", "c1c", "task_e", "task_e", "task_e", "task07"}));
  const Spawn& e = spawns[0];
  EXPECT_EQ(e.a0, 0x100Cu);
  // Slot 2 selects the entries: 2 * 32 = 64 bytes into the models and 2 * 16 = 32 into the draws.
  EXPECT_EQ(e.a1, MANAGER + OBJECT_MANAGER_SET2_MODELS + 64);
  EXPECT_EQ(e.a2, MANAGER + OBJECT_MANAGER_SET2_DRAWS + 32);
  EXPECT_EQ(e.a3, 6u);
  EXPECT_EQ(e.t0, 10u);
  EXPECT_EQ(e.point[0], 100.0f + 20.0f);
  // The joint's 200 is replaced by the ground height before the push is added. For the class-0x1c
  // object the height is set after its push, so that one lies exactly on the ground.
  EXPECT_EQ(e.point[1], -30.0f + 40.0f);
  EXPECT_EQ(e.point[2], 300.0f + 60.0f);
  const Spawn& c = spawns[1];
  EXPECT_EQ(c.a1, 0u);
  EXPECT_EQ(c.a2, 44u);
  EXPECT_EQ(c.a3, 88u);
  EXPECT_EQ(c.point[0], 100.0f);
  EXPECT_EQ(c.point[1], -30.0f);
  // The joint is read again, so the first push does not carry over. The distance is 800 times size
  // 2, giving 300 + 1600 = 1900.
  EXPECT_EQ(c.point[2], 300.0f + 1600.0f);
  const u32 t[3][2] = {{0x071C, 0}, {0, 0x1555}, {0, 0xEAAC}};
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(spawns[2 + i].a2, 3u);
    EXPECT_EQ(spawns[2 + i].a3, 0u);
    EXPECT_EQ(spawns[2 + i].t0, t[i][0]);
    EXPECT_EQ(spawns[2 + i].t1, t[i][1]);
    EXPECT_EQ(spawns[2 + i].t2, 0u);
  }
  EXPECT_EQ(spawns[5].a3, 17u);
  // The class-7 object gets the same point as the class-0x1c object, already pushed out and
  // grounded.
  EXPECT_EQ(spawns[5].point[2], 1900.0f);
  // The action pair chooses the second-class objects; kind 76 makes none.
  struct Pair {
    u32 set, number, count, t2;
  };
  // Only the pair 6, 6 sets t2 to 1. Numbers 31 and 32 make two objects, here under different
  // sets, and 6, 7 takes the default of three with t2 0.
  const Pair pairs[] = {{6, 6, 3, 1}, {6, 31, 2, 0}, {0, 32, 2, 0}, {6, 7, 3, 0}};
  for (const Pair& p : pairs) {
    SCOPED_TRACE(p.number);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, p.set);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, p.number);
    run(1099);
    u32 count = 0;
    for (const Spawn& s : spawns)
      if (s.name == "task_e") {
        ++count;
        EXPECT_EQ(s.t2, p.t2);
      }
    EXPECT_EQ(count, p.count);
  }
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, 31);
  run(1099);
  // c21b and c1c come first, so the task_e objects start at index 2.
  EXPECT_EQ(spawns[2].t1, 0x5555u);
  EXPECT_EQ(spawns[3].t1, 0xAAACu);
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, 32);
  run(1099);
  EXPECT_EQ(spawns[2].t0, 0x038Eu);
  EXPECT_EQ(spawns[2].t1, 0x6E39u);
  EXPECT_EQ(spawns[3].t1, 0x91C8u);
  psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 76);
  run(1099);
  EXPECT_EQ(log, (std::vector<std::string>{"c21b", "c1c", "task07"}));
  // The flag condition makes the class-7 object kind 19.
  psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 88);
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0x20);
  run(1099);
  EXPECT_EQ(spawns.back().a3, 19u);
  // No data slot: no effect object, the rest still made; out of the area: nothing after step 3.
  slot = 0xFF;
  // The slot byte 0xFF is sign-extended to 0xFFFFFFFF, which the handler takes as not found. The
  // second test at 152 is separate, so the later objects are still made.
  run(1099);
  EXPECT_EQ(log.front(), "c1c");
  in_area = 0x100;  // the low byte counts
  run(1099);
  EXPECT_TRUE(spawns.empty());
  // The low byte must equal 1 exactly. 0x100 fails because its low byte is 0, and 2 fails although
  // it is nonzero.
  in_area = 2;
  run(1099);
  EXPECT_TRUE(spawns.empty());
}

TEST_F(Em75DispatchExitFramesTest, Motion1099TurnsThePushOutByTheYaw) {
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0xFFFFC000);  // a signed quarter turn back; unsigned 0xC000
  for (u32 k = 0; k < 4; ++k) psp_store_float(EM75_MOTION1099_PUSH + 4 * k, 0.0f);
  // A push along z alone makes the turn easy to read, as its whole length moves onto x. Size is
  // still 1 from SetUp, so the second distance is a plain 800.
  psp_store_float(EM75_MOTION1099_PUSH + 8, 10.0f);
  passing = {152.0f};
  run(1099);
  // 0xC000 unsigned is three quarters of a turn: z 10 goes to x -10; the signed -0x4000 takes
  // the 800 ahead to x -800 as well.
  EXPECT_NEAR(spawns[0].point[0], 100.0f - 10.0f, 1e-3);
  EXPECT_NEAR(spawns[0].point[2], 300.0f, 1e-3);
  EXPECT_NEAR(spawns[1].point[0], 100.0f - 800.0f, 1e-2);
  EXPECT_NEAR(spawns[1].point[2], 300.0f, 1e-2);
  // The angle argument is cut to its low 16 bits, although the turn of the same object's point
  // uses the signed 32-bit yaw.
  EXPECT_EQ(spawns[1].a1, 0xC000u);
}

TEST_F(Em75DispatchExitFramesTest, ExitBWithRaLoaded) {
  const u32 sp = reg(R_SP), s0 = reg(R_S0), s1 = reg(R_S1);
  // The frame is laid out by hand at the exit's offsets: ra at 60, s1 at 56, s0 at 52 and f20 to
  // f25 from 28 to 48. The second entry can then be checked without the dispatcher.
  kit::frame_open(368);
  psp_store_u32(reg(R_SP) + 60, 0x4444);  // not read by the second entry
  psp_store_u32(reg(R_SP) + 56, s1);
  psp_store_u32(reg(R_SP) + 52, s0);
  // A different value for each register, from 30 to 37.5 in steps of 1.5, so two swapped slots
  // would be noticed.
  for (int f = 20; f <= 25; ++f) psp_store_float(reg(R_SP) + 28 + 4 * static_cast<u32>(f - 20), 1.5f * f);
  // s0 and s1 are overwritten after being saved, so the checks below pass only if the exit loads
  // them from the frame.
  reg(R_S0) = 7;
  reg(R_S1) = 8;
  reg(R_RA) = 0;
  psp_lookup(em::em75_motion_frame_dispatch_exit_b::address)();
  EXPECT_EQ(reg(R_SP), sp);
  EXPECT_EQ(reg(R_S0), s0);
  EXPECT_EQ(reg(R_S1), s1);
  for (int f = 20; f <= 25; ++f) EXPECT_EQ(guest_regs.f[f], 1.5f * f);
}

}  // namespace
