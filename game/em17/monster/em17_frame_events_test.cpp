// The frame-event steps with the frame-2 rule and the sound remap, and the operations reached by
// pointer: the periodic class-0x06 object, the class-0x18 reaction, the empty operation, the tests.
#include "game/em17/monster/em17_handler_test_fixture.h"

#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_state.h"
#include "game_records/em17/em17_monster.h"

namespace {

namespace em = game::em17;
namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace gt = game::game_task;
using namespace em17_test;
using Strings = std::vector<std::string>;

// Address stored at CAMERA_PTR in SetUp; the camera fake expects to receive it in a0, which shows
// that the handler loaded the pointer.
constexpr u32 CAMERA = 0x08C71000;

// Fakes the functions that the frame events and pointer operations call. Tests steer the handlers
// through passes and reacting, the answers of the two faked queries, and read back the log and the
// captured arguments.
class FrameEventTest : public Em17Test {
 protected:
  void SetUp() override {
    Em17Test::SetUp();
    psp_store_u32(CAMERA_PTR, CAMERA);
    // Stands for the frame-window test. It records the frame passed in f12, which is where the
    // frame-2 scaling shows, and answers with passes.
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      tested.push_back(guest_regs.f[12]);
      guest_regs.r[R_V0] = passes;
    });
    // A log entry has room for one argument, here the sound, so the joint is kept apart for the
    // remap test.
    logged(gt::actor_joint_sound::address, "sound", [this] {
      EXPECT_EQ(guest_regs.r[R_A3], 0u);
      joint = guest_regs.r[R_A2];
    });
    fake_fn(eb::camera_shake_from_actor::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], CAMERA);
      EXPECT_EQ(guest_regs.r[R_A2], MONSTER);
      log.push_back({"camera", guest_regs.r[R_A1]});
    });
    // The position lies in the handler's own stack frame, so it has to be checked here, during the
    // call, before that frame is released.
    logged(gs::spawn_class06_at_position::address, "class06", [] {
      EXPECT_EQ(guest_regs.r[R_A2], 34u);
      EXPECT_EQ(guest_regs.f[12], 2.0f);
      for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_float(guest_regs.r[R_A3] + 4 * i), i == 1 ? 100.0f : 0.0f);
    });
    logged(gs::spawn_class18::address, "class18", [this] {
      EXPECT_EQ(guest_regs.r[R_A2], 34u);
      EXPECT_EQ(guest_regs.f[12], 150.0f);
      EXPECT_EQ(guest_regs.f[13], 3.0f);
      class18_h2 = guest_regs.r[R_A3];
    });
    logged(gt::actor_test_bytes_1520_1522::address, "test1520", [this] { guest_regs.r[R_V0] = reacting; });
    // Speed 1.0 turns the frame-2 scaling off for the tests that do not set a speed.
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 1.0f);
  }
  // Calls a frame step with fresh logs. The default arg3 is a filler for the camera step, which
  // takes no joint.
  void cue(u32 fn, u32 frame, u32 arg2, u32 arg3 = 0xA3A3A3A3) {
    log.clear();
    tested.clear();
    reg(R_A0) = MONSTER;
    reg(R_A1) = frame;
    reg(R_A2) = arg2;
    reg(R_A3) = arg3;
    call(fn);
  }
  // Returns v0, the answer register of the yes/no operations.
  u32 test(u32 fn, u32 a1 = 0) {
    reg(R_A0) = MONSTER;
    reg(R_A1) = a1;
    call(fn);
    return reg(R_V0);
  }
  u32 passes = 1, joint = 0, class18_h2 = 0, reacting = 0;
  std::vector<f32> tested;
};

// Only a frame of exactly 2 is scaled: at speed 0.5 it becomes 1.0, while 3 and 40 pass unchanged.
// The frame is signed, so 0xFFFFFFFE is tested as -2.0 and is not doubled at speed 2.0.
TEST_F(FrameEventTest, FrameTwoIsScaledByTheMotionSpeed) {
  const struct { f32 speed; u32 frame; f32 tested; } cases[] = {
      {1.0f, 2, 2.0f}, {0.5f, 2, 1.0f}, {0.5f, 40, 40.0f}, {1.5f, 2, 3.0f}, {0.5f, 3, 3.0f}, {2.0f, 0xFFFFFFFE, -2.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.speed << " " << c.frame);
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, c.speed);
    cue(em::em17_frame_camera_effect::address, c.frame, 6);
    EXPECT_EQ(tested, (std::vector<f32>{c.tested}));
    EXPECT_EQ(log, (std::vector<Call>{{"camera", 6}}));
    // Joint 35 is outside the remap, so this call depends on the frame rule alone.
    cue(em::em17_frame_joint_sound::address, c.frame, 1, 35);
    EXPECT_EQ(tested, (std::vector<f32>{c.tested}));
  }
  passes = 0;
  cue(em::em17_frame_camera_effect::address, 10, 6);
  cue(em::em17_frame_joint_sound::address, 10, 1, 35);
  EXPECT_TRUE(log.empty());
}

TEST_F(FrameEventTest, SoundRemapAtJoints20And26) {
  struct Case { u8 variant; u32 sound, joint; bool plays; u32 played; };
  // With the byte at exactly 1, sounds at joints 20 and 26 move up by 53: 1 plays 54, 6 plays 59
  // and 19 plays 72. The silent range is tried at both ends, 7 and 18. A byte of 2 or 0, or joint
  // 35, leaves the sound as given. For 0xFFFFFFFF the addition wraps to 52.
  const Case cases[] = {
      {1, 1, 20, true, 54},  {1, 6, 20, true, 59},   {1, 7, 20, false, 0}, {1, 18, 26, false, 0},
      {1, 19, 26, true, 72}, {1, 1, 35, true, 1},    {2, 1, 26, true, 1},  {0, 8, 20, true, 8},
      {1, 0xFFFFFFFF, 20, true, 52},  // a sound of -1 is at or above 19 as an unsigned number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.variant) << " sound " << c.sound << " joint " << c.joint);
    psp_store_u8(MONSTER + EM17_MONSTER_OVER_MARKED_FLOOR, c.variant);
    cue(em::em17_frame_joint_sound::address, 10, c.sound, c.joint);
    if (c.plays) {
      EXPECT_EQ(log, (std::vector<Call>{{"sound", c.played}}));
      EXPECT_EQ(joint, c.joint);
    } else {
      EXPECT_TRUE(log.empty());
    }
  }
}

TEST_F(FrameEventTest, PeriodicClass06OnEverySixtiethCount) {
  // 65520 is 60 * 1092, the last multiple that fits the 16-bit counter. 59, 61 and 65535 are not
  // multiples and must spawn nothing.
  for (u32 c : {0u, 60u, 120u, 65520u, 59u, 61u, 65535u}) {
    SCOPED_TRACE(c);
    log.clear();
    psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, c);
    run(em::em17_periodic_class06_spawn::address);
    EXPECT_EQ(log.size(), c % 60 == 0 ? 1u : 0u);
    if (!log.empty()) {
      EXPECT_EQ(log[0], (Call{"class06", 3}));
    }
  }
}

TEST_F(FrameEventTest, Class18ThenGroup4) {
  psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, 17);
  // A negative hold time shows the sign extension: the spawn call gets 0xFFFFFF9C in a3, while the
  // actor's halfword keeps 0xFF9C.
  psp_store_u16(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * 17 + ACTOR_KIND_PARAMS_HOLD_TIME, 0xFF9C);  // -100
  struct Case { u8 control; u32 reacting; u8 full; u8 stance; Strings calls; };
  // Without control the handler stops after the spawn and does not ask the reaction test. An
  // answer of 1 blocks the change but 2 does not. 0xF7 has every bit except bit 3 and lets the
  // change through; 8 is that bit alone and blocks it. Stance 2 picks action 9, stance 0 picks 10.
  const Case cases[] = {
      {1, 0, 0, 2, {"class18", "test1520", "change 4,9"}}, {1, 0, 0xF7, 0, {"class18", "test1520", "change 4,10"}},
      {0, 0, 0, 2, {"class18"}},                          {1, 1, 0, 2, {"class18", "test1520"}},
      {1, 2, 0, 2, {"class18", "test1520", "change 4,9"}}, {1, 0, 8, 2, {"class18", "test1520"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.control) << " " << c.reacting << " " << int(c.full));
    log.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, c.control);
    psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_FULL, c.full);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, c.stance);
    // 7 is a marker: it must survive when no change is made and become 0 when one is.
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 7);
    psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 0);
    psp_store_u16(MONSTER + GAME_ACTOR_HOLD_TIME, 0);
    reacting = c.reacting;
    run(em::em17_spawn_class18_then_group4::address);
    EXPECT_EQ(whats(), c.calls);
    EXPECT_EQ(log[0].arg, 2u);
    EXPECT_EQ(class18_h2, 0xFFFFFF9Cu);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 10u);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_HOLD_TIME), 0xFF9Cu);
    // The third call is the action change, so the length of the expected list tells whether the
    // end flag was cleared.
    const bool changed = c.calls.size() == 3;
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), changed ? 0u : 7u);
    if (changed) {
      EXPECT_EQ(log[2].arg, 2u);
    }
  }
}

TEST_F(FrameEventTest, NoopAndTheTwoTests) {
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 9);
  reg(R_V0) = 0x1234;
  EXPECT_EQ(test(em::em17_noop::address, 0), 0x1234u);  // returns at once, v0 untouched
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 9u);
  struct Case { u8 group, index, stance, part; u32 answer; };
  // Within group 4 the indices just outside the refused ones, 14, 16 and 21, answer 1, and index
  // 12 in group 3 does too. Stance 2 refuses but 3 does not, and a nonzero part byte refuses by
  // itself.
  const Case cases[] = {{4, 12, 0, 0, 0}, {4, 13, 0, 0, 0}, {4, 17, 0, 0, 0}, {4, 20, 0, 0, 0}, {4, 14, 0, 0, 1},
                        {4, 16, 0, 0, 1}, {4, 21, 0, 0, 1}, {3, 12, 0, 0, 1}, {0, 1, 2, 0, 0}, {0, 1, 3, 0, 1},
                        {0, 1, 0, 0xFF, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.group) << "," << int(c.index) << " stance " << int(c.stance));
    set_action(c.group, c.index);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, c.stance);
    psp_store_u8(MONSTER + GAME_ACTOR_PART_STATE, c.part);
    EXPECT_EQ(test(em::em17_action_posture_test::address), c.answer);
  }
  // Only the selector's low byte counts, so 256 acts like 0, while 1 gives 0 even with the byte
  // set. Any nonzero byte is enough: 3 answers 1, not 3.
  const struct { u32 selector; u8 breaks; u32 answer; } flags[] = {{256, 3, 1}, {0, 1, 1}, {1, 3, 0}, {0, 0, 0}, {0x100, 0, 0}};
  for (const auto& f : flags) {
    SCOPED_TRACE(f.selector);
    psp_store_u8(MONSTER + GAME_ACTOR_BYTE_1458, f.breaks);
    EXPECT_EQ(test(em::em17_flag_1458_test::address, f.selector), f.answer);
  }
}

}  // namespace
