// The em02 closing actions of group 5: the closing motions, the ground objects, the fade step
// with its low-byte fade value and step 99's return to action 0/1.
#include <cmath>

#include "game/em02/monster/em02_handler_test_fixture.h"

namespace {

using namespace em02_handler_test;
namespace em = game::em02;

// Runs the three handlers one update at a time and compares the log of faked calls, in order, with
// the monster's fields afterwards. Both tests end in fade_and_99, since the fade and step 99
// behave alike in the three actions and differ just in the fade's step number.
class Em02ClosingActionsTest : public Em02HandlerTest {
 protected:
  static u32 flags() { return psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS); }
  static u32 opacity() { return psp_load_u8(MONSTER + GAME_ACTOR_FADE_LEVEL); }
  // Every update first: +698 = 5 and the status cleared.
  Log entry(Log rest = {}) {
    // The status call must come first in the log, before whatever the step itself calls.
    Log l{"status 0,0"};
    l.insert(l.end(), rest.begin(), rest.end());
    return l;
  }
  Log run_checked(u32 f) {
    // Zeroed first, so that reading 5 afterwards proves this update wrote it.
    psp_store_u16(MONSTER + GAME_ACTOR_COUNTDOWN_698_, 0);
    Log l = run(f);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_COUNTDOWN_698_), 5u);
    return l;
  }
  // The fade step at STEP and step 99 of F.
  void fade_and_99(u32 f, u32 fade_step) {
    // Bits 15 and 16 are both set, so the check below shows that bit 15 goes and its neighbour
    // stays.
    psp_store_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS, 0x18000);
    psp_store_u8(MONSTER + GAME_ACTOR_MODE, 2);
    const struct {
      u32 timer, opacity;
    } cases[] = {{151, 255}, {450, 251}, {152, 0}};  // 150, 449 (763 & 0xFF), 151 (256 & 0xFF)
    for (const auto& c : cases) {
      SCOPED_TRACE(c.timer);
      set_step(fade_step);
      set_timer(c.timer);
      // The log holds no release while the timer is still above 0.
      EXPECT_EQ(run_checked(f), entry());
      EXPECT_EQ(opacity(), c.opacity);
      EXPECT_EQ(step(), fade_step);
    }
    // A marker value: it is still there afterwards if the branch for a finished timer leaves the
    // level alone.
    psp_store_u8(MONSTER + GAME_ACTOR_FADE_LEVEL, 77);
    // 1 falls to 0 and 0 falls to -1; both must count as run out.
    for (u32 t : {1u, 0u}) {
      set_timer(t);
      EXPECT_EQ(run_checked(f), entry({"release"}));
      EXPECT_EQ(opacity(), 77u);  // not written once out
      EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS), 0x10000u);
    }
    // Started at 2 and counted once by each of the two finished updates.
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_MODE), 4u);
    EXPECT_EQ(step(), fade_step);
    // Step 99: back to 0/1 once layer 0 has ended, the pair noted after the change.
    set_step(99);
    // With layer 0 still running, step 99 must do nothing beyond the entry.
    layer0(1);
    EXPECT_EQ(run_checked(f), entry());
    layer0(0);
    // Values of a running closing action, so the zeros read below must have been written during
    // this update.
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 3);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, 5);
    // The fake changes the pair as the real change of action would. Had the handler noted the pair
    // before this call, the last group would read 5.
    fake_fn(em::em02_action_finish::address, [this] {
      log.push_back("end 0/1");
      psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, 0);
      psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, 1);
    });
    EXPECT_EQ(run_checked(f), entry({"end 0/1"}));
    EXPECT_EQ(ground(), 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAST_GROUP), 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAST_SUBACTION), 1u);
    // A step with no branch in any of the three handlers.
    set_step(7);
    EXPECT_EQ(run_checked(f), entry());
  }
};

TEST_F(Em02ClosingActionsTest, ClosingMotionsPlaceTheGroundObjects) {
  const struct {
    u32 f, record;
    bool mark;
  } cases[] = {{em::psp_func_09D23E50::address, 24, false}, {em::psp_func_09D24028::address, 29, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.f);
    set_step(0);
    // Bits 0, 1 and 6: step 0 must take bit 1, step 1 must take bit 0, and bit 6 must survive
    // both.
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x43);
    // Bit 1 starts clear and two other bits are set, so 0x83 shows an OR and not a plain store.
    psp_store_u8(GAME_STATE + GAME_STATE_BYTE_1049, 0x81);
    EXPECT_EQ(run_checked(c.f), entry({"motion " + std::to_string(c.record) + " @1", "sequence"}));
    EXPECT_EQ(flags(), 0x41u);
    EXPECT_EQ(ground(), 3u);
    EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_BYTE_1049), c.mark ? 0x83u : 0x81u);
    layer0(1);
    EXPECT_EQ(run_checked(c.f), entry());
    layer0(0);
    // The objects are created in this update but not yet updated; that starts with the next one.
    EXPECT_EQ(run_checked(c.f), entry({"objects"}));
    EXPECT_EQ(timer(), 450u);
    EXPECT_EQ(flags(), 0x40u);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(run_checked(c.f), entry({"follow"}));
    // Step 2 does not end by itself, which is why fade_and_99 sets step 3 by hand.
    EXPECT_EQ(step(), 2u);
    fade_and_99(c.f, 3);
  }
}

TEST_F(Em02ClosingActionsTest, FallFreezesAtFrame100) {
  const u32 f = em::psp_func_09D24210::address;
  // This action keeps the monster in s1, where the other two use s0.
  monster_reg = R_S1;
  // One speed on each side of the -50 limit.
  for (f32 v : {-80.0f, -30.0f}) {
    set_step(0);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x43);
    psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, v);
    // Three nonzero markers show which angle words are cleared.
    psp_store_u32(MONSTER + EM02_MONSTER_MOVE_ANGLES, 7);
    psp_store_u32(MONSTER + EM02_MONSTER_MOVE_ANGLES + 4, 7);
    psp_store_u32(MONSTER + EM02_MONSTER_MOVE_ANGLES + 8, 7);
    EXPECT_EQ(run_checked(f), entry({"motion 25 @1"}));
    EXPECT_EQ(ground(), 2u);
    EXPECT_EQ(flags(), 0x41u);
    EXPECT_EQ(fl(GAME_ACTOR_LIFT_A), v < -50.0f ? v : -50.0f);
    EXPECT_EQ(fl(GAME_ACTOR_ACCELERATION + 4), -10.0f);
    EXPECT_EQ(psp_load_u32(MONSTER + EM02_MONSTER_MOVE_ANGLES), 0u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM02_MONSTER_MOVE_ANGLES + 4), 7u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM02_MONSTER_MOVE_ANGLES + 8), 0u);
  }
  set_step(0);
  // A NaN fails the limit's comparison and must come through unchanged.
  psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, std::nanf(""));
  run_checked(f);
  EXPECT_TRUE(std::isnan(fl(GAME_ACTOR_LIFT_A)));
  psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, 5.0f);
  // Half a unit above the ground: the monster moves and stays in step 1.
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 5.5f);
  EXPECT_EQ(run_checked(f), entry({"move"}));
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 5.0f);
  EXPECT_EQ(run_checked(f), entry({"move", "motion 26 @2", "stop"}));
  EXPECT_EQ(ground(), 0u);
  set_step(1);  // below the floor: set down on it
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 4.0f);
  EXPECT_EQ(run_checked(f), entry({"move", "motion 26 @2", "stop"}));
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), 5.0f);
  // The frame test answers no, so step 2 repeats without further calls.
  EXPECT_EQ(run_checked(f), entry({"window 100"}));
  answers["window 100"] = 1;
  // The speed and the timer get nonzero values, so the zeros below must come from the handler.
  psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 1.0f);
  set_timer(9);
  EXPECT_EQ(run_checked(f), entry({"window 100", "sequence", "objects"}));
  EXPECT_EQ(fl(GAME_ACTOR_MOTION_SPEED), 0.0f);
  EXPECT_EQ(timer(), 0u);
  EXPECT_EQ(ground(), 3u);
  EXPECT_EQ(flags(), 0x40u);
  // Step 3 has to write the speed again, not rely on the zero from step 2.
  psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 1.0f);
  layer0(1);
  EXPECT_EQ(run_checked(f), entry({"follow"}));
  EXPECT_EQ(fl(GAME_ACTOR_MOTION_SPEED), 0.0f);
  layer0(0);
  // The update that leaves step 3 still moves the objects first.
  EXPECT_EQ(run_checked(f), entry({"follow"}));
  EXPECT_EQ(timer(), 450u);
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(run_checked(f), entry({"follow"}));
  answers.clear();
  fade_and_99(f, 5);
}

}  // namespace
