// The approach actions: the approach wait (approach step or step timer), the motions before and
// after it, the frame-150 start, and the modes of em17_action_approach_by_mode.
#include "game/em17/monster/em17_handler_test_fixture.h"

namespace {

namespace em = game::em17;
namespace eb = game::eboot;
namespace gt = game::game_task;
using namespace em17_test;
using Strings = std::vector<std::string>;

// The handlers run on a monster in guest memory, with fakes in place of the functions they call. A
// log entry holds the fake's name and a1, which is the motion number, the turn limit or the flag,
// so the fakes check the other argument registers themselves.
class ApproachTest : public Em17Test {
 protected:
  void SetUp() override {
    Em17Test::SetUp();
    logged(gt::actor_set_motion::address, "motion", [] {
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      EXPECT_EQ(guest_regs.r[R_A3], 0u);
    });
    logged(gt::actor_approach_step::address, "approach", [this] {
      EXPECT_EQ(guest_regs.r[R_A2], 1u);
      // Read when the call happens, so a test can change the result between two updates.
      guest_regs.r[R_V0] = arrived;
    });
    // Faked without logging: the frame test leaves no entry, and only its effect on the step is
    // seen.
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      EXPECT_EQ(guest_regs.f[12], 150.0f);
      guest_regs.r[R_V0] = passes;
    });
    logged(eb::actor_flags_set::address, "flagset");
    logged(eb::actor_flags_clear::address, "flagclear");
    logged(em::em17_end_action::address, "end");
    // Nonzero starting values show what step 0 clears: 0xFF must become 0xFD, only bit 1 dropped,
    // and the ground byte 2 must become 0.
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  }
  void timer(u32 t) { psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, t); }
  void approach(bool on) { psp_store_u8(MONSTER + GAME_ACTOR_APPROACH, on ? 1 : 0); }
  // Reads the four marks of mode 1 and then zeroes them, so a later true result proves that an
  // update in between stored them again.
  bool marked() {
    const bool m = psp_load_u8(MONSTER + GAME_ACTOR_FRAME_MARK) == 1 && psp_load_u8(MONSTER + GAME_ACTOR_AREA_POINT_BLOCK) == 5 &&
                   psp_load_u16(MONSTER + GAME_ACTOR_SCAN_HOLD) == 5 && psp_load_u16(MONSTER + GAME_ACTOR_COUNTDOWN_698_) == 5;
    for (u32 f : {GAME_ACTOR_FRAME_MARK, GAME_ACTOR_AREA_POINT_BLOCK}) psp_store_u8(MONSTER + f, 0);
    for (u32 f : {GAME_ACTOR_SCAN_HOLD, GAME_ACTOR_COUNTDOWN_698_}) psp_store_u16(MONSTER + f, 0);
    return m;
  }
  u32 arrived = 0, passes = 0;
};

TEST_F(ApproachTest, WaitEndsOnTheApproachStepOrTheTimer) {
  struct Case { u32 entry, motion; };
  const Case cases[] = {{em::em17_action_approach_motion2::address, 2}, {em::em17_action_approach_motion10::address, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.motion);
    log.clear();
    set_step(0);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
    run(c.entry);
    EXPECT_EQ(log, (std::vector<Call>{{"motion", c.motion}}));
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFDu);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(step(), 1u);
    log.clear();
    approach(true);
    arrived = 0x100;  // only the low byte counts
    // A timer of 1 would end the wait if it were counted in this update. It stays 1 and no end
    // call follows, so the approach step alone decides while its flag is set.
    timer(1);
    run(c.entry);
    EXPECT_EQ(log, (std::vector<Call>{{"approach", 64}}));
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 1u);  // the timer waits meanwhile
    approach(false);  // the flag is tested anew: the wait goes on by the timer
    // The first update takes 2 to 1 and waits on; the second takes 1 to 0 and ends the action in
    // that same update.
    timer(2);
    run(c.entry);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 1u);
    EXPECT_EQ(step(), 1u);
    run(c.entry);
    // The handler loads only a0 for the end call, so the logged a1 is a leftover and just the
    // names are compared.
    EXPECT_EQ(whats(), (Strings{"approach", "end"}));
    EXPECT_EQ(step(), 2u);
    log.clear();
    run(c.entry);
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(ApproachTest, WaitEndsAtOnceOnAnArrivalOrASpentTimer) {
  // With the approach flag only the low byte of the result counts, and it must be 1: 0x201 ends
  // the wait, 2 does not. Without it the timer is decremented first and then compared with zero as
  // a signed number: 0 becomes -1 and ends, 0xFFFFFFF0 is already negative and ends, while
  // 0x80000000 wraps to 0x7FFFFFFF, which is positive, and goes on.
  const struct { bool approach; u32 arrived, timer; bool ends; } cases[] = {
      {true, 1, 5, true}, {true, 2, 5, false}, {true, 0x201, 5, true}, {false, 1, 0, true},
      {false, 0, 0xFFFFFFF0, true}, {false, 0, 2, false}, {false, 0, 0x80000000, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.approach << " " << c.arrived << " " << c.timer);
    log.clear();
    set_step(1);
    approach(c.approach);
    arrived = c.arrived;
    timer(c.timer);
    run(em::em17_action_approach_motion2::address);
    EXPECT_EQ(step(), c.ends ? 2u : 1u);
  }
}

TEST_F(ApproachTest, Motion17ThenMotion100ToItsEnd) {
  const u32 F = em::em17_action_approach_motion17_100::address;
  run(F);
  EXPECT_EQ(log, (std::vector<Call>{{"motion", 17}}));
  log.clear();
  // With the approach flag clear, a timer of 1 makes the next update the whole wait.
  timer(1);
  run(F);
  EXPECT_EQ(log, (std::vector<Call>{{"motion", 100}}));
  EXPECT_EQ(step(), 2u);
  log.clear();
  running(true);
  run(F);
  EXPECT_TRUE(log.empty());
  running(false);
  run(F);
  EXPECT_EQ(whats(), (Strings{"end"}));
  EXPECT_EQ(step(), 3u);
  log.clear();
  run(F);
  EXPECT_TRUE(log.empty());
}

TEST_F(ApproachTest, Frame150StartsTheWait) {
  const u32 F = em::em17_action_approach_after_frame150::address;
  run(F);
  EXPECT_EQ(log, (std::vector<Call>{{"motion", 17}}));
  timer(1);
  // The frame test's result is compared as a full word, unlike the approach result, so 0x101 does
  // not pass although its low byte is 1.
  for (u32 p : {0u, 2u, 0x101u}) {
    passes = p;
    run(F);
    EXPECT_EQ(step(), 1u);
  }
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 1u);  // the wait has not begun
  passes = 1;
  // Passing only moves the step on. The steps are an else-if chain, so the wait itself starts with
  // the next update.
  run(F);
  EXPECT_EQ(step(), 2u);
  log.clear();
  approach(true);
  arrived = 1;
  run(F);
  EXPECT_EQ(log, (std::vector<Call>{{"approach", 64}, {"motion", 100}}));
  EXPECT_EQ(step(), 3u);
  log.clear();
  running(true);
  run(F);
  EXPECT_TRUE(log.empty());
  running(false);
  run(F);
  EXPECT_EQ(whats(), (Strings{"end"}));
  EXPECT_EQ(step(), 4u);
  log.clear();
  run(F);
  EXPECT_TRUE(log.empty());
}

TEST_F(ApproachTest, ByModeMarksAndHoldsInMode1) {
  const u32 F = em::em17_action_approach_by_mode::address;
  run(F, 0x08D00001);  // the mode is the low byte
  EXPECT_TRUE(marked());
  EXPECT_EQ(log, (std::vector<Call>{{"motion", 2}}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_TURN_STATE), 0u);
  log.clear();
  approach(true);
  arrived = 0;
  run(F, 1);
  EXPECT_TRUE(marked());
  EXPECT_EQ(log, (std::vector<Call>{{"approach", 128}}));
  arrived = 1;
  log.clear();
  run(F, 1);
  // In mode 1 the arrival sets the flag instead of ending the action; the end call is put off to
  // step 2.
  EXPECT_EQ(log, (std::vector<Call>{{"approach", 128}, {"flagset", 0x20000}}));
  EXPECT_EQ(step(), 2u);
  log.clear();
  run(F, 1);
  run(F, 1);
  EXPECT_TRUE(marked());
  EXPECT_TRUE(log.empty());
  // Control of the monster is what releases step 2: the flag is cleared first, then the action
  // ended. The handler leaves the step at 2 here.
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  run(F, 1);
  EXPECT_EQ(whats(), (Strings{"flagclear", "end"}));
  EXPECT_EQ(log[0].arg, 0x20000u);
  EXPECT_EQ(step(), 2u);
  log.clear();
  // The monster is still controlled, so the empty log comes from the step alone. The marks are
  // stored ahead of the step tests and so appear even in a step with no branch.
  set_step(3);
  run(F, 1);
  EXPECT_TRUE(marked());
  EXPECT_TRUE(log.empty());
}

TEST_F(ApproachTest, ByModeOtherModesEndAfterTheWait) {
  const u32 F = em::em17_action_approach_by_mode::address;
  // Only the low byte selects the mode: 0x302 acts as mode 2 and gets the bonus, while 0x08D32358
  // gives 0x58, which is neither 1 nor 2 and runs the plain path.
  const struct { u32 mode; u8 bonus; } cases[] = {{0, 0}, {2, 150}, {0x08D32358, 0}, {0x302, 150}, {3, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    log.clear();
    set_step(0);
    psp_store_u8(MONSTER + GAME_ACTOR_TURN_STATE, 0);
    run(F, c.mode);
    EXPECT_FALSE(marked());
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_TURN_STATE), c.bonus);
    timer(1);
    approach(false);
    run(F, c.mode);
    EXPECT_EQ(whats(), (Strings{"motion", "end"}));
    EXPECT_EQ(step(), 2u);
  }
}

}  // namespace
