/*
 * Plays the four burst actions with a faked animator window and logs the spawns, effects and
 * hand-overs they make. A test chooses the range of frames crossed in one update, and the window
 * fake answers 1 for event frames inside it, so the log shows which events fire and in what order.
 * C stands for a class-0x11 object, T for a task object and E for a level effect.
 */
#include <string>
#include <vector>

#include "game/game_task/actor_targets/actor_step_test_fixture.h"

namespace gt = game::game_task;

namespace {

// Offsets from the actor. KIND is the byte that decides the task object's flag in the 47 and 112
// bursts.
constexpr u32 MODE = 640, FLAGS = 1040, KIND = 488;
constexpr u32 MANAGER = 0x08B60000;

using Events = std::vector<std::string>;

class Fam2BurstTest : public ActorStepTest {
 protected:
  f32 lo = -1.0f, hi = -1.0f;  // the frames layer 0 crosses in this update: [lo, hi)

  void SetUp() override {
    ActorStepTest::SetUp();
    // The routines load the manager through this pointer, and the task object fake expects it as
    // its first argument.
    psp_store_u32(0x09C18FD0, MANAGER);
    fake_fn(game::eboot::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      // The upper end is excluded, so a range from 78 to 79 fires the event at 78 but would not
      // fire one at 79.
      reg(R_V0) = lo <= guest_regs.f[12] && guest_regs.f[12] < hi ? 1 : 0;
    });
    fake_fn(game::game_sub::spawn_class11_at_joint::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 34u);
      EXPECT_EQ(reg(R_A2), 12u);
      // Joint and variant are the same for all these objects and are checked above, so the log
      // keeps just the turn.
      log("C " + str(reg(R_A3)));
    });
    fake_fn(gt::spawn_task_object_08::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), ACTOR);
      EXPECT_EQ(reg(R_A2), 34u);
      EXPECT_EQ(reg(R_A3), 7u);
      // The fifth to seventh arguments travel in T0 to T2: flag, V and Y of the event macro.
      log("T " + str(reg(R_T0)) + " " + str(reg(R_T1)) + " " + str(reg(R_T2)));
    });
    fake_fn(gt::resident_a_level_effect_with_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(guest_regs.f[12], 8.0f);
      log("E");
    });
    track(gt::fam2_enter_action_0_1::address, "enter01");
    track(gt::fam2_enter_action_2_0::address, "enter20");
  }
  // Step 1 is forced before the update, so a call does not depend on how the one before it ended.
  Events at(u32 routine, f32 from, f32 to) {
    lo = from;
    hi = to;
    set_step(1);
    step(routine);
    return take();
  }
};

TEST_F(Fam2BurstTest, StartPlaysTheMotionInItsMode) {
  struct Case {
    u32 routine;
    std::string motion;
    u32 mode;
  } cases[] = {{gt::fam2_action_joint34_burst_47::address, "motion 47 0 0", 0},
               {gt::fam2_action_joint34_burst_112::address, "motion 112 0 0", 4},
               {gt::fam2_action_spread_burst_116::address, "motion 116 0 0", 4},
               {gt::fam2_action_spread_burst_117::address, "motion 117 0 0", 4}};
  for (const Case& c : cases) {
    set_step(0);
    // 9 is neither of the two modes, so the check below proves that step 0 wrote the byte.
    // Likewise flags 0x7 turn to 0x5 as bit 1 is cleared.
    psp_store_u8(ACTOR + MODE, 9);
    psp_store_u32(ACTOR + FLAGS, 0x7);
    playing(false);  // step 0 does not look at the motion
    step(c.routine);
    EXPECT_EQ(take(), Events{c.motion});
    EXPECT_EQ(step_byte(), 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + MODE), c.mode);
    EXPECT_EQ(psp_load_u32(ACTOR + FLAGS), 0x5u);
  }
}

TEST_F(Fam2BurstTest, EventsFireAtTheirFrames) {
  const u32 b47 = gt::fam2_action_joint34_burst_47::address, b112 = gt::fam2_action_joint34_burst_112::address;
  const u32 s116 = gt::fam2_action_spread_burst_116::address, s117 = gt::fam2_action_spread_burst_117::address;
  // Kind 8 gives flag 0 and other kinds flag 1 in the 47 and 112 bursts; the spread bursts pass 0
  // even for kind 9. In 117 the object at 122 keeps 7282 while its task object and the objects at
  // 126 and 130 use 58255, and the burst from 192 is the reverse.
  struct Case {
    u32 routine;
    f32 frame;
    u32 kind;
    Events events;
  } cases[] = {
      {b47, 78, 8, {"C 1820", "T 0 1820 0"}},
      {b47, 78, 9, {"C 1820", "T 1 1820 0"}},
      {b47, 80, 8, {"C 1820"}},
      {b47, 82, 8, {"C 1820"}},
      {b47, 79, 8, {}},
      {b112, 58, 8, {"C 0", "T 0 3641 0"}},
      {b112, 58, 34, {"C 0", "T 1 3641 0"}},
      {b112, 26, 8, {"E"}},
      {b112, 98, 8, {"E"}},
      {b112, 60, 8, {"C 0"}},
      {b112, 62, 8, {"C 0"}},
      {s116, 122, 9, {"C 7282", "T 0 4551 7282"}},
      {s116, 162, 9, {"C 0", "T 0 4551 0"}},
      {s116, 192, 9, {"C 58255", "T 0 4551 58255"}},
      {s116, 38, 9, {"E"}},
      {s116, 230, 9, {"E"}},
      {s116, 126, 9, {"C 7282"}},
      {s116, 166, 9, {"C 0"}},
      {s116, 196, 9, {"C 58255"}},
      {s116, 130, 9, {"C 7282"}},
      {s116, 170, 9, {"C 0"}},
      {s116, 200, 9, {"C 58255"}},
      {s117, 122, 9, {"C 7282", "T 0 4551 58255"}},
      {s117, 162, 9, {"C 0", "T 0 4551 0"}},
      {s117, 192, 9, {"C 58255", "T 0 4551 7282"}},
      {s117, 38, 9, {"E"}},
      {s117, 230, 9, {"E"}},
      {s117, 126, 9, {"C 58255"}},
      {s117, 166, 9, {"C 0"}},
      {s117, 196, 9, {"C 7282"}},
      {s117, 130, 9, {"C 58255"}},
      {s117, 170, 9, {"C 0"}},
      {s117, 200, 9, {"C 7282"}},
      {s117, 121, 9, {}},
  };
  // With the motion still playing the end test fails, so the routine stays in step 1 and no
  // hand-over enters the log.
  playing(true);
  for (const Case& c : cases) {
    psp_store_u8(ACTOR + KIND, c.kind);
    EXPECT_EQ(at(c.routine, c.frame, c.frame + 1.0f), c.events) << c.routine << " frame " << c.frame;
    EXPECT_EQ(step_byte(), 1u);
  }
}

// A playback that jumps over several event frames fires them all, in the routine's order.
TEST_F(Fam2BurstTest, SkippedFramesFireInListOrder) {
  playing(true);
  psp_store_u8(ACTOR + KIND, 8);
  // The range covers 26, 58, 60, 62 and 98, but the code tests 58 first, then the effects at 26
  // and 98, then 60 and 62.
  EXPECT_EQ(at(gt::fam2_action_joint34_burst_112::address, 20.0f, 100.0f),
            (Events{"C 0", "T 0 3641 0", "E", "E", "C 0", "C 0"}));
  // 122 and 162 come first with their task objects, then 126, 166, 130 and 170; the burst from 192
  // and both effects lie outside the range.
  EXPECT_EQ(at(gt::fam2_action_spread_burst_116::address, 120.0f, 172.0f),
            (Events{"C 7282", "T 0 4551 7282", "C 0", "T 0 4551 0", "C 7282", "C 0", "C 7282", "C 0"}));
  EXPECT_EQ(at(gt::fam2_action_joint34_burst_47::address, 0.0f, 500.0f), (Events{"C 1820", "T 0 1820 0", "C 1820", "C 1820"}));
}

// The frame's events still run on the frame the motion ends; then step 2 and the hand-over.
TEST_F(Fam2BurstTest, MotionEndHandsOver) {
  struct Case {
    u32 routine;
    f32 frame;
    Events events;
  } cases[] = {{gt::fam2_action_joint34_burst_47::address, 82, {"C 1820", "enter01"}},
               {gt::fam2_action_joint34_burst_112::address, 98, {"E", "enter20"}},
               {gt::fam2_action_spread_burst_116::address, 230, {"E", "enter20"}},
               {gt::fam2_action_spread_burst_117::address, 300, {"enter20"}}};
  for (const Case& c : cases) {
    playing(true);
    // No event lies at 300, so an empty log shows that a playing motion alone causes no hand-over.
    EXPECT_EQ(at(c.routine, 300.0f, 301.0f), Events{});
    playing(false);
    EXPECT_EQ(at(c.routine, c.frame, c.frame + 1.0f), c.events);
    EXPECT_EQ(step_byte(), 2u);
    // This calls step() directly because at() would put the actor back into step 1.
    step(c.routine);  // step 2: nothing
    EXPECT_TRUE(take().empty());
  }
}

}  // namespace
