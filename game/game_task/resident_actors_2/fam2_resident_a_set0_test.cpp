/*
 * Runs the action set 0 dispatcher frame by frame on a test actor and compares the calls its
 * handlers make with expected text. SetUp swaps routines they reach for fakes that check arguments
 * and log a line; a test then sets the step, seed or timer in actor memory, calls dispatch and
 * reads the log with take. The step byte carries a handler from one frame to the next, so it has
 * to go back to 0 before another handler is started from its beginning. Whether a motion still
 * plays, and which animation frame is crossed, is set by hand.
 */
#include <sstream>
#include <string>
#include <vector>

#include "game/game_task/actor_targets/actor_step_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace gt = game::game_task;

namespace {

// Byte offsets from ACTOR; the field's width shows in the access that uses it, such as a word for
// TIMER and a halfword for SEED.
constexpr u32 TIMER = 1044, SEED = 802, MOTION_CODE = 804, STEP_1205 = 1205, GAUGE_EVENT = 1206, MODE = 640;
constexpr u32 CARRY = 2014, LISTED = 2027, ITEM = 2022, COUNT = 2024, SCAN_HOLD = 862, HALF_698 = 698;
// Guest addresses that SetUp puts in the game's global pointers, so the fakes can tell which
// object a handler passed.
constexpr u32 MANAGER = 0x08B60000, SLOTS = 0x08B61000, STATE = 0x08B90000;

using Events = std::vector<std::string>;

class ResidentASet0Test : public ActorStepTest {
 protected:
  f32 crossed = -1.0f;  // the frame layer 0 crosses this update

  void SetUp() override {
    ActorStepTest::SetUp();
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, SLOTS);
    psp_store_u32(PLAY_STATE_PTR, STATE);
    // One case address for each number from 0 to 16, spaced 16 bytes: number 2 gets 0x09af50b4 +
    // 32 = 0x09af50d4. The dispatcher picks its case here, so the table must be filled before the
    // first dispatch.
    for (u32 i = 0; i < 17; ++i) psp_store_u32(0x09C0D718 + 4 * i, 0x09af50b4 + 16 * i);
    track(gt::resident_a_end_action::address, "end");
    fake_fn(game::game_sub::spawn_class18::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // A stream prints floats without trailing zeros, so 30.0f and 1.0f appear as 30 and 1 in the
      // expected text.
      std::ostringstream s;
      s << "spawn18 " << reg(R_A1) << " " << reg(R_A2) << " " << reg(R_A3) << " " << guest_regs.f[12] << " "
        << guest_regs.f[13];
      log(s.str());
    });
    fake_fn(gt::spawn_task_object_17::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), ACTOR);
      // Flag and timer are read at the moment of the call, which proves the handler stored both
      // before it spawned the object.
      log("object17 " + str(reg(R_A2)) + " carry " + str(psp_load_u16(ACTOR + CARRY)) + " timer " +
          str(psp_load_u32(ACTOR + TIMER)));
    });
    fake_fn(gt::actor_set_byte_975::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("975 " + str(reg(R_A1)));
    });
    track(gt::actor_gauge0_end::address, "gauge0 end");
    track(gt::actor_gauge0_raise_threshold::address, "gauge0 raise");
    track(gt::actor_place_at_spawn::address, "place");
    fake_fn(gt::behaviour_call_by_state_phase::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 10u);
      EXPECT_EQ(psp_load_float(reg(R_A2)), 0.0f);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 4), 0.0f);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 8), 10.0f);
      EXPECT_EQ(guest_regs.f[12], 0.6f);
      log("phase");
    });
    fake_fn(gt::actor_joint_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("sound " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)) + " at " +
          str(psp_load_u32(ACTOR + TIMER)));
    });
    fake_fn(game::eboot::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      // Answers 1 on an exact match alone: a query for frame 144 succeeds while crossed is 144 and
      // fails while it is 100 or -1.
      reg(R_V0) = guest_regs.f[12] == crossed ? 1 : 0;
    });
    fake_fn(gt::task_set0_remove::address, [this] {
      EXPECT_EQ(reg(R_A0), SLOTS);
      EXPECT_EQ(reg(R_A1), ACTOR + 1968);
      log("unlist");
    });
    fake_fn(game::eboot::quest_box_subtract::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      // Shown as signed, since a stored count of 0xFFFF has to arrive here as -1.
      log("item " + str(reg(R_A1)) + " " + std::to_string(static_cast<s32>(reg(R_A2))));
    });
  }
  void dispatch(u32 number) {
    psp_store_u8(ACTOR + 665, number);
    step(gt::resident_a_run_set0_action::address);
  }
  int frames_in_step(u32 number, u32 s, int limit = 1000) {
    int n = 0;
    while (step_byte() == s && n < limit) {
      dispatch(number);
      ++n;
    }
    return n;
  }
};

// Every number's case block runs its handler's first step.
TEST_F(ResidentASet0Test, DispatcherRunsTheNumbersHandler) {
  struct Case {
    u32 number;
    Events events;
  } cases[] = {
      {0, {"motion 1 0 0"}},  {1, {"motion 1 0 0"}},  {2, {"motion 2 0 0"}},  {3, {"motion 3 0 0"}},
      {4, {"motion 4 0 0"}},  {5, {"motion 5 0 0"}},  {6, {"motion 31 0 0", "spawn18 1 2 60 30 1"}},
      {7, {"motion 37 0 0"}}, {8, {"motion 38 0 0"}}, {9, {"motion 32 0 0"}}, {10, {"motion 35 0 0"}},
      {11, {"motion 36 0 0"}}, {12, {"975 2", "motion 67 0 0", "gauge0 end"}},
      {13, {"gauge0 raise", "motion 63 0 0"}}, {14, {"motion 17 0 0"}}, {15, {"motion 36 0 0"}},
      {16, {"motion 63 0 0"}}, {17, {}}, {200, {}},
  };
  for (const Case& c : cases) {
    set_step(0);
    psp_store_u8(ACTOR + 664, 0);
    // Seeded with 9 so that the checks below see the dispatcher's own writes to both bytes, which
    // happen even for 17 and 200, where no handler runs.
    psp_store_u8(ACTOR + 1120, 9);
    psp_store_u8(ACTOR + 1121, 9);
    dispatch(c.number);
    EXPECT_EQ(take(), c.events) << c.number;
    EXPECT_EQ(step_byte(), c.number < 17 ? 1u : 0u) << c.number;
    EXPECT_EQ(psp_load_u8(ACTOR + 1120), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1121), c.number);
  }
}

// The one-step handlers end once the motion is over; the timed ones once their timer runs out.
TEST_F(ResidentASet0Test, HandlersWaitThenEnd) {
  struct Case {
    u32 number;
    u16 seed;
    bool timed;
    // Both rows of number 8 fit 60 + (seed & 63): 0x00C5 gives 60 + 5 = 65 and 0xFFFF gives 60 +
    // 63 = 123.
    int frames;  // of step 1 before the end (timed); 0 for the motion-end handlers
  } cases[] = {{1, 0, false, 0}, {2, 0, false, 0}, {7, 0, false, 0}, {10, 0, false, 0}, {16, 0, false, 0},
               {5, 0, true, 120}, {8, 0x00C5, true, 65}, {8, 0xFFFF, true, 123}};
  for (const Case& c : cases) {
    set_step(0);
    psp_store_u16(ACTOR + SEED, c.seed);
    playing(true);
    dispatch(c.number);
    // Drops what the first step logged, so the loop below stops at the first event of step 1.
    take();
    if (c.timed) {
      int n = 0;
      // The frame that logs the end is counted too; the limit of 500 stops a handler that never
      // ends.
      while (events.empty() && n < 500) {
        dispatch(c.number);
        ++n;
      }
      EXPECT_EQ(n, c.frames) << c.number;
    } else {
      dispatch(c.number);
      dispatch(c.number);
      EXPECT_TRUE(events.empty()) << c.number;
      playing(false);
      dispatch(c.number);
    }
    EXPECT_EQ(take(), Events{"end"}) << c.number;
  }
}

TEST_F(ResidentASet0Test, IdleKeepsMotion1AndMarksTheEnd) {
  // Code 1001 counts as motion 1 already playing, so no motion call is logged; with 1002 further
  // down, motion 1 is started.
  psp_store_u16(ACTOR + MOTION_CODE, 1001);
  psp_store_u16(ACTOR + SEED, 0x30);  // & 15 = 0: a wait of 5
  dispatch(0);
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(psp_load_u32(ACTOR + TIMER), 5u);
  // Four frames leave the wait of 5 one short, so the mark must still be 0; the fifth raises it.
  for (int i = 0; i < 4; ++i) dispatch(0);
  EXPECT_EQ(psp_load_u8(ACTOR + STEP_1205), 0u);
  dispatch(0);
  EXPECT_EQ(psp_load_u8(ACTOR + STEP_1205), 1u);
  // Cleared by hand to show that the handler writes the mark again instead of setting it once.
  psp_store_u8(ACTOR + STEP_1205, 0);
  dispatch(0);
  EXPECT_EQ(psp_load_u8(ACTOR + STEP_1205), 1u);  // on every frame after
  EXPECT_TRUE(take().empty());
  set_step(0);
  dispatch(1);  // motion 1 kept as well
  EXPECT_TRUE(take().empty());
  set_step(0);
  psp_store_u16(ACTOR + MOTION_CODE, 1002);
  dispatch(1);
  EXPECT_EQ(take(), Events{"motion 1 0 0"});
}

TEST_F(ResidentASet0Test, TwoMotionSequences) {
  // 31 then 63.
  dispatch(6);
  take();
  playing(true);
  dispatch(6);
  EXPECT_TRUE(take().empty());
  playing(false);
  dispatch(6);
  EXPECT_EQ(take(), Events{"motion 63 0 0"});
  EXPECT_EQ(step_byte(), 2u);
  // The motion is still reported as over, so step 2 ends on its first frame.
  dispatch(6);
  EXPECT_EQ(take(), Events{"end"});
  // 32 for 150 frames, then 34 with blend 4 from frame 4.
  set_step(0);
  dispatch(9);
  take();
  EXPECT_EQ(psp_load_u32(ACTOR + TIMER), 150u);
  int n = 0;
  // Counts step 1 frames including the one that moves to step 2, which is why n equals the timer's
  // 150.
  while (step_byte() == 1 && n < 500) {
    dispatch(9);
    ++n;
  }
  EXPECT_EQ(n, 150);
  EXPECT_EQ(take(), Events{"motion 34 4 4"});
  playing(true);
  dispatch(9);
  EXPECT_TRUE(take().empty());
  playing(false);
  dispatch(9);
  EXPECT_EQ(take(), Events{"end"});
  // Variant 3 starts nothing and ends once whatever plays is over.
  set_step(0);
  // The variant routine is called directly here, with the variant in a1. Its first call is step 0
  // and logs nothing; the second finds no motion playing and ends.
  psp_store_u8(ACTOR + 665, 3);
  reg(R_A0) = ACTOR;
  reg(R_A1) = 3;
  run(gt::resident_a_play_motion_by_variant::address);
  EXPECT_TRUE(take().empty());
  reg(R_A0) = ACTOR;
  run(gt::resident_a_play_motion_by_variant::address);
  EXPECT_EQ(take(), Events{"end"});
}

TEST_F(ResidentASet0Test, Motion35ClearsTheGaugeEventAndSetsAnUncountedTimer) {
  psp_store_u8(ACTOR + GAUGE_EVENT, 2);
  playing(true);
  dispatch(10);
  EXPECT_EQ(psp_load_u32(ACTOR + TIMER), 120u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAUGE_EVENT), 0u);
  dispatch(10);
  // A step 1 frame leaves the timer at 120, so the handler's end depends on the motion and not on
  // this value.
  EXPECT_EQ(psp_load_u32(ACTOR + TIMER), 120u);
}

TEST_F(ResidentASet0Test, Object17HandlersSpawnWithTheCarryFlag) {
  for (u32 number : {11u, 15u}) {
    set_step(0);
    // Cleared so that the carry 1 in the event can come from nowhere but the handler.
    psp_store_u16(ACTOR + CARRY, 0);
    dispatch(number);
    take();
    EXPECT_EQ(psp_load_u32(ACTOR + TIMER), 20u);
    int n = 0;
    while (events.empty() && n < 100) {
      dispatch(number);
      ++n;
    }
    EXPECT_EQ(n, 20);
    // Number 11 passes 0 and number 15 passes 1 as the third argument; the timer already holds the
    // next wait of 110.
    EXPECT_EQ(take(), Events{"object17 " + std::to_string(number == 11 ? 0 : 1) + " carry 1 timer 110"});
    EXPECT_EQ(step_byte(), 2u);
    n = 0;
    while (events.empty() && n < 200) {
      dispatch(number);
      ++n;
    }
    EXPECT_EQ(n, 110);
    EXPECT_EQ(take(), Events{"end"});
  }
}

TEST_F(ResidentASet0Test, GaugeHoldPlaysItsSoundAndHandsOver) {
  // The first step does not set this timer, so the hold lasts as long as the value found on entry.
  psp_store_u32(ACTOR + TIMER, 600);
  dispatch(12);
  take();
  EXPECT_EQ(psp_load_u8(ACTOR + GAUGE_EVENT), 2u);
  Events sounds;
  int n = 0;
  while (step_byte() == 1 && n < 1000) {
    dispatch(12);
    for (const std::string& e : take()) {
      // Keeps the sound and change lines, as rfind at position 0 is a prefix test; the lines
      // logged on every frame are dropped.
      if (e.rfind("sound", 0) == 0 || e.rfind("change", 0) == 0) sounds.push_back(e);
    }
    ++n;
  }
  EXPECT_EQ(n, 600);
  // The sound falls on multiples of 135 and is tested before the countdown: frame 1 sees 600,
  // frame 61 sees 540. Frame 600 sees 1, counts down to 0 and hands over without a sound.
  EXPECT_EQ(sounds, (Events{"sound 18 0 0 at 540", "sound 18 0 0 at 405", "sound 18 0 0 at 270",
                            "sound 18 0 0 at 135", "change 0 13 4"}));
  // Entered with a timer of 0: the sound at once and the hand-over in the first step-1 frame.
  set_step(1);
  psp_store_u32(ACTOR + TIMER, 0);
  psp_store_u8(ACTOR + GAUGE_EVENT, 0);
  dispatch(12);
  EXPECT_EQ(take(), (Events{"975 2", "phase", "sound 18 0 0 at 0", "change 0 13 4"}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAUGE_EVENT), 2u);
  set_step(2);  // a refused change: only the every-frame work
  dispatch(12);
  EXPECT_EQ(take(), Events{"975 2"});
}

TEST_F(ResidentASet0Test, RaiseGauge0HoldsTheEventUntilTheMotionEnds) {
  dispatch(13);
  take();
  playing(true);
  // Cleared between frames to show that step 1 puts the 2 back while the motion plays; the frame
  // that ends the action leaves 0.
  psp_store_u8(ACTOR + GAUGE_EVENT, 0);
  dispatch(13);
  EXPECT_EQ(psp_load_u8(ACTOR + GAUGE_EVENT), 2u);
  playing(false);
  dispatch(13);
  EXPECT_EQ(take(), Events{"end"});
  EXPECT_EQ(psp_load_u8(ACTOR + GAUGE_EVENT), 0u);
  EXPECT_EQ(step_byte(), 2u);
  // Motion 63 of number 16 clears the posture first.
  set_step(0);
  psp_store_u8(ACTOR + MODE, 3);
  dispatch(16);
  EXPECT_EQ(psp_load_u8(ACTOR + MODE), 0u);
}

// A listed value of 1 is taken off the list and becomes 2, while 0 and 2 stay as they are. An item
// of 0xFFFF means nothing to subtract, and the item field itself is kept in each row.
TEST_F(ResidentASet0Test, ListAndReplaceAfterFrame144) {
  struct Case {
    u32 listed;
    u16 item;
    Events end;
    u32 listed_after;
  } cases[] = {
      {1, 241, {"unlist", "item 241 -1", "place", "change 0 1 0"}, 2},
      {0, 0xFFFF, {"place", "change 0 1 0"}, 0},
      {2, 0xFFFF, {"place", "change 0 1 0"}, 2},
      {1, 0xFFFF, {"unlist", "place", "change 0 1 0"}, 2},
  };
  for (const Case& c : cases) {
    set_step(0);
    psp_store_u8(ACTOR + LISTED, c.listed);
    psp_store_u16(ACTOR + ITEM, c.item);
    psp_store_u16(ACTOR + COUNT, 0xFFFF);
    dispatch(14);
    take();
    // A crossing at frame 100 must not advance the step; the one at 144 does.
    crossed = 100.0f;
    dispatch(14);
    EXPECT_EQ(step_byte(), 1u);
    crossed = 144.0f;
    dispatch(14);
    EXPECT_EQ(step_byte(), 2u);
    crossed = -1.0f;
    playing(true);
    // Zeroed so that the 10 read afterwards is known to be written by the step 2 frame.
    psp_store_u16(ACTOR + SCAN_HOLD, 0);
    dispatch(14);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(psp_load_u16(ACTOR + SCAN_HOLD), 10u);
    EXPECT_EQ(psp_load_u16(ACTOR + HALF_698), 10u);
    // The replacement waits for the motion to finish, then runs in a fixed order: unlist, subtract
    // the item, place, change.
    playing(false);
    dispatch(14);
    EXPECT_EQ(take(), c.end) << c.listed << " " << c.item;
    EXPECT_EQ(psp_load_u8(ACTOR + LISTED), c.listed_after);
    EXPECT_EQ(psp_load_u16(ACTOR + ITEM), c.item);
  }
}

}  // namespace
