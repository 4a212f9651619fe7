/*
 * Runs the group's guest routines by address against faked callees and checks the events the fakes
 * log together with the actor fields left in guest memory. The fixture's members feed the fakes:
 * the heading, the reached frames and the root displacement have to be set before go, which loads
 * the arguments, runs one frame and returns its events. Most checks are tables of cases looped
 * over one actor, so fields carry over from case to case and each loop writes the ones its cases
 * depend on. Raw numbers such as 500, 1898 and 1900 are byte offsets into the actor.
 */
#include <map>

#include "game/game_task/resident_families_2_3/resident_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace ge = game::eboot;

namespace {

using Events = std::vector<std::string>;

// The spawn fake only compares this value with a0, so nothing has to lie at the address.
constexpr u32 MANAGER = 0x08E40000;

// The fakes check their pointer arguments on every call, so a routine that passes a wrong one
// fails in whichever test reaches it.
class Family3Group1Test : public ResidentTest {
 protected:
  u32 heading = 0;                  // what yaw_between_points answers
  // Looked up with operator[], so a frame that is not listed answers false. Float keys work here
  // because the routines pass exact whole frame numbers.
  std::map<f32, bool> reached;      // frame -> answer of the reached test
  // Displacement of one frame. It stays in force until a test changes it, so repeated calls move
  // the same amount each time.
  f32 moved_x = 0.0f, moved_z = 0.0f;

  void SetUp() override {
    ResidentTest::SetUp();
    // The fast walk loads the manager pointer from this word before it spawns a task object; the
    // spawn fake then expects MANAGER in a0.
    psp_store_u32(0x09C18FD0, MANAGER);
    // Answers with the preset heading and logs nothing, so heading calls do not show up in the
    // expected events.
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A1), ACTOR + 512);
      EXPECT_EQ(reg(R_A2), ACTOR + 1488);
      reg(R_V0) = heading;
    });
    fake_fn(ge::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      // Logging the frame shows which window bounds were asked for and in what order.
      log("test " + fstr(guest_regs.f[12]));
      reg(R_V0) = reached[guest_regs.f[12]] ? 1 : 0;
    });
    fake_fn(ge::actor_flags_clear::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("unflag " + hex(reg(R_A1)));
    });
    track(gt::family3_enter_action_0_1::address, "enter");
    // Writes x and z where the routines read them, at +0 and +8, and leaves the word between
    // alone. The log entry tells a counted way from an arrival, which does not read the
    // displacement.
    fake_fn(gt::actor_root_motion_scaled::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      psp_store_float(reg(R_A1), moved_x);
      psp_store_float(reg(R_A1) + 8, moved_z);
      log("moved");
    });
    fake_fn(gt::spawn_task_object_25::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), ACTOR);
      log("spawn " + str(reg(R_A2)));
    });
    // The jump table lies in guest memory, so the fixture has to fill it: variants 0 and 1 go to
    // the block that stores 50, 2 and 3 to the one that stores 200 or 100, 4 and 5 straight to the
    // setup.
    for (u32 i = 0; i < 6; ++i) psp_store_u32(LEG_ENTRIES + 4 * i, i < 2 ? 0x09b20dbc : i < 4 ? 0x09b20dc8 : 0x09b20df4);
  }
  // Events of an earlier run are cleared first, so the result holds one frame only. The default a2
  // is a filler for calls whose outcome does not depend on it.
  Events go(u32 address, u32 a1, u32 a2 = 0xA2A2) {
    events.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    run(address);
    return take();
  }
};

TEST_F(Family3Group1Test, TurnInPlaceFirstFrameSetsTheHeadingAndTheMotionOfItsSide) {
  struct Case {
    bool fast;
    // h is the heading to the point, target what +1898 must hold afterward. Mode 4 works out as
    // 0x1000 + 0x9555 = 0xA555, more than half a turn above a yaw of 0, and so picks the down
    // motion. Modes 5 and 9 have no offset and keep the old target.
    u32 mode, yaw, h, target, motion;
  } const cases[] = {
      {false, 0, 0, 0x1000, 0x1000, 6}, {false, 1, 0, 0x1000, 0x9000, 5}, {false, 2, 0, 0x1000, 0x5000, 6},
      {false, 3, 0, 0x1000, 0xD000, 5}, {false, 4, 0, 0x1000, 0xA555, 5}, {false, 5, 0, 0x1000, 0x0100, 6},
      {false, 0, 0x18000, 0x0000, 0x0000, 5},  // exactly opposite: the decreasing side
      {false, 0, 0x12345, 0x2345, 0x2345, 6},  // already there: D = 0 turns up
      {true, 0, 0, 0x1000, 0x1000, 8},         {true, 1, 0, 0x1000, 0x9000, 7},
      {true, 9, 0, 0x1000, 0x0100, 8},         {true, 0, 0, 0xFFFF + 0x8001, 0x8000, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(str(c.fast) + " mode " + str(c.mode));
    set_step(0);
    put32(500, c.yaw);
    // The old target that the keeping modes must leave in place; it differs from every computed
    // one.
    put16(1898, 0x0100);
    put8(640, 3);
    // All bits set, so the check below proves that bit 1 alone is cleared.
    put32(1040, 0xFFFFFFFF);
    put8(190, 1);  // the first frame does not look at the gate
    heading = c.h;
    const u32 turn = c.fast ? u32{gt::family3_turn_in_place_fast::address} : u32{gt::family3_turn_in_place::address};
    EXPECT_EQ(go(turn, c.mode), (Events{"motion " + str(c.motion) + " 0 0"}));
    EXPECT_EQ(u16_at(1898), c.target);
    EXPECT_EQ(step_byte(), 1u);
    EXPECT_EQ(u8_at(640), 0u);
    EXPECT_EQ(u32_at(1040), 0xFFFFFFFDu);
  }
}

TEST_F(Family3Group1Test, TurnInPlaceStepsTheYawInsideItsWindow) {
  struct Case {
    bool fast;
    f32 speed;
    // started and at_end are the answers for the two window bounds. With playing false the motion
    // has ended and the second bound is not asked for, so only one test event is expected.
    bool started, playing, at_end;
    // A yaw of 0x20000 has low 16 bits of 0 and shows that a step drops the upper bits. Target
    // 0xFE67 is exactly 409 below and is snapped to; 0xFE66 is one unit farther and gets the plain
    // step, which ends at 0xFE67.
    u32 yaw, target;
    Events events;
    // Truncation comes after the multiplication: at speed 2 the fast form steps 1129, not 2 * 564
    // = 1128. At speed 80 the step is 409.6 * 80 = 0x8000; twice that is 0x10000, so every 16-bit
    // difference passes the snap test.
    u32 yaw_after, step_after;
  } const cases[] = {
      // Before the window: nothing.
      {false, 1.0f, false, true, false, 0, 0x1000, {"test 8"}, 0, 1},
      // Inside: 409 a frame (409.6 truncated), up or down, or onto the target.
      {false, 1.0f, true, true, false, 0x20000, 0x1000, {"test 8", "test 88"}, 409, 1},
      {false, 1.0f, true, true, false, 0x20000, 0xF000, {"test 8", "test 88"}, 0xFE67, 1},
      {false, 1.0f, true, true, false, 0x20000, 409, {"test 8", "test 88"}, 409, 1},
      {false, 1.0f, true, true, false, 0x20000, 0xFE67, {"test 8", "test 88"}, 0xFE67, 1},
      {false, 1.0f, true, true, false, 0x20000, 0xFE66, {"test 8", "test 88"}, 0xFE67, 1},
      {true, 1.0f, true, true, false, 100, 0x1000, {"test 6", "test 64"}, 100 + 564, 1},
      {true, 2.0f, true, true, false, 100, 0x1000, {"test 6", "test 64"}, 100 + 1129, 1},
      // R of 0x8000 or more: the target at once.
      {false, 80.0f, true, true, false, 0, 0x7000, {"test 8", "test 88"}, 0x7000, 1},
      // Speed 0: never reached, the yaw stays.
      {false, 0.0f, true, true, false, 5, 5, {"test 8", "test 88"}, 5, 1},
      // The window's end or the motion's end: done when reached, else the motion again.
      {false, 1.0f, true, true, true, 0x1000, 0x1100, {"test 8", "test 88", "unflag 20000", "enter"}, 0x1000, 2},
      {false, 1.0f, true, false, false, 0x1000, 0x1000, {"test 8", "unflag 20000", "enter"}, 0x1000, 2},
      {false, 1.0f, true, false, false, 0x1000, 0x3000, {"test 8", "unflag 20000", "motion 6 6 0"}, 0x1000, 1},
      {false, 1.0f, true, false, false, 0x3000, 0x1000, {"test 8", "unflag 20000", "motion 5 6 0"}, 0x3000, 1},
      {true, 1.0f, true, false, false, 0x3000, 0x1000, {"test 6", "unflag 20000", "motion 7 4 0"}, 0x3000, 1},
      {false, 0.0f, true, false, false, 5, 5, {"test 8", "unflag 20000", "motion 6 6 0"}, 5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(str(c.fast) + " yaw " + hex(c.yaw) + " target " + hex(c.target));
    set_step(1);
    putf(1200, c.speed);
    // The bounds of both forms are set, 8 and 88 with 6 and 64, so one pair of flags serves either
    // routine.
    reached = {{8.0f, c.started}, {6.0f, c.started}, {88.0f, c.at_end}, {64.0f, c.at_end}};
    playing(c.playing);
    put32(500, c.yaw);
    put16(1898, c.target);
    const u32 turn = c.fast ? u32{gt::family3_turn_in_place_fast::address} : u32{gt::family3_turn_in_place::address};
    EXPECT_EQ(go(turn, 0), c.events);
    // Finishing does not move the yaw: 0x1000 with target 0x1100 ends 0x100 short, since 256 is
    // within one step of 409.
    EXPECT_EQ(u32_at(500), c.yaw_after);
    EXPECT_EQ(step_byte(), c.step_after);
  }
  // The gate stops the step; a later step does nothing.
  set_step(1);
  // A nonzero gate must stop the frame before the first window test, so even that event is
  // missing.
  put8(190, 1);
  EXPECT_TRUE(go(gt::family3_turn_in_place::address, 0).empty());
  // Opened again, so the empty result below can only come from step 2.
  put8(190, 0);
  set_step(2);
  EXPECT_TRUE(go(gt::family3_turn_in_place_fast::address, 0).empty());
}

TEST_F(Family3Group1Test, TravelFirstFrames) {
  struct Case {
    // Walk variant 7 shows that any nonzero value means backward. Fast walk variant 3 sets no
    // motion but still writes 100 for kind 66, and sidestep variant 6 plays motion 22 without a
    // bonus.
    u32 routine, a1, a2, kind;
    Events events;
    u32 bonus;  // 0xFF: not written
  } const cases[] = {
      {gt::family3_walk_to_point::address, 0, 0, 66, {"motion 2 0 0"}, 0xFF},
      {gt::family3_walk_to_point::address, 1, 0, 1, {"motion 3 0 0"}, 0xFF},
      {gt::family3_walk_to_point::address, 7, 0, 1, {"motion 3 0 0"}, 0xFF},
      {gt::family3_fast_walk_to_point::address, 0, 1, 1, {"motion 45 0 0"}, 10},
      {gt::family3_fast_walk_to_point::address, 0, 1, 66, {"motion 45 0 0"}, 200},
      {gt::family3_fast_walk_to_point::address, 1, 1, 73, {"motion 46 0 0", "spawn 9"}, 200},
      {gt::family3_fast_walk_to_point::address, 2, 0, 73, {"motion 37 0 0", "spawn 27"}, 100},
      {gt::family3_fast_walk_to_point::address, 2, 0, 1, {"motion 37 0 0", "spawn 27"}, 10},
      {gt::family3_fast_walk_to_point::address, 3, 0, 66, {}, 100},
      {gt::family3_sidestep_to_point::address, 0, 0, 66, {"motion 20 0 0"}, 0xFF},
      {gt::family3_sidestep_to_point::address, 1, 0, 66, {"motion 22 0 0"}, 0xFF},
      {gt::family3_sidestep_to_point::address, 2, 0, 66, {"motion 20 0 0"}, 200},
      {gt::family3_sidestep_to_point::address, 3, 0, 1, {"motion 22 0 0"}, 10},
      {gt::family3_sidestep_to_point::address, 4, 0, 1, {"motion 20 0 0"}, 10},
      {gt::family3_sidestep_to_point::address, 5, 0, 73, {"motion 22 0 0"}, 200},
      {gt::family3_sidestep_to_point::address, 6, 0, 73, {"motion 22 0 0"}, 0xFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(hex(c.routine) + " " + str(c.a1) + " " + str(c.a2) + " kind " + str(c.kind));
    set_step(0);
    put8(488, c.kind);
    // A marker different from every bonus in the table, so an unwritten byte can be told apart.
    put8(1897, 0xFF);
    EXPECT_EQ(go(c.routine, c.a1, c.a2), c.events);
    EXPECT_EQ(step_byte(), 1u);
    EXPECT_EQ(u8_at(1897), c.bonus);
  }
}

TEST_F(Family3Group1Test, TravelFollowsTheHeadingALimitedAmount) {
  struct Case {
    // The yaw keeps its upper bits here, unlike in the turn in place. 0x10010 with goal 0 gives
    // 0x20000: the 16-bit difference 0xFFF0 is added whole, which leaves the low half at the goal.
    // A yaw of 0 lowered by 1024 wraps to 0xFFFFFC00.
    u32 routine, a1, kind, yaw, h, yaw_after;
  } const cases[] = {
      {gt::family3_walk_to_point::address, 0, 1, 0x10000, 0x0020, 0x10020},   // within a step: all of it
      {gt::family3_walk_to_point::address, 0, 1, 0x10000, 0x1000, 0x10040},   // up by 64
      {gt::family3_walk_to_point::address, 0, 1, 0x10000, 0x8000, 0x10040},   // half a turn: up
      {gt::family3_walk_to_point::address, 0, 1, 0x10000, 0x8001, 0xFFC0},    // down by 64
      {gt::family3_walk_to_point::address, 0, 1, 0x10010, 0x0000, 0x20000},   // within a step down: the sum
      {gt::family3_walk_to_point::address, 1, 1, 0, 0x0000, 0x40},            // away: H + 0x8000
      {gt::family3_walk_to_point::address, 0, 66, 0, 0x1000, 0x400},          // 1024 for kind 66
      {gt::family3_fast_walk_to_point::address, 2, 1, 0x8000, 0x0000, 0x8000},
      {gt::family3_fast_walk_to_point::address, 0, 73, 0, 0xF000, 0xFFFFFC00},
      {gt::family3_sidestep_to_point::address, 0, 1, 0, 0x0000, 0x40},        // H + 0x4000
      {gt::family3_sidestep_to_point::address, 2, 1, 0x4000, 0x0000, 0x4000},
      {gt::family3_sidestep_to_point::address, 1, 1, 0, 0x0000, 0xFFFFFFC0},  // H + 0xC000
      {gt::family3_sidestep_to_point::address, 3, 1, 0xC000, 0x0000, 0xC000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(hex(c.routine) + " " + str(c.a1) + " yaw " + hex(c.yaw) + " h " + hex(c.h));
    set_step(1);
    put8(488, c.kind);
    put8(1591, 1);
    put32(500, c.yaw);
    heading = c.h;
    // Enough way left that the frame cannot end the travel.
    putf(1900, 1000.0f);
    go(c.routine, c.a1, 0);
    EXPECT_EQ(u32_at(500), c.yaw_after);
  }
  put8(1591, 0);  // no turning without the target flag
  put32(500, 0);
  // A quarter turn away, so a turn would show if the cleared byte at 1591 were ignored.
  heading = 0x4000;
  go(gt::family3_walk_to_point::address, 0, 0);
  EXPECT_EQ(u32_at(500), 0u);
}

TEST_F(Family3Group1Test, TravelCountsTheWayOrArrives) {
  struct Case {
    // mode and param go to +1290 and +1292. Of the pairs tried with kind 66, only mode 1 with
    // param 0 takes the arrival branch; kind 1 counts the way even then.
    u32 routine, a1, kind, mode, param;
    // point is the target point's z with the actor at the origin, so it is the distance itself:
    // 150 counts as arrived, 200 does not.
    f32 x, z, left, point;
    u32 timer;
    Events events;
    f32 left_after;
    // Ending by the way raises the step to 2, ending by arrival leaves it at 1. A timer of 0 goes
    // to 0xFFFFFFFF and ends the travel, as it is read as -1.
    u32 step_after, timer_after;
  } const cases[] = {
      {gt::family3_walk_to_point::address, 0, 1, 0, 0, 0.0f, 30.0f, 100.0f, 0, 5, {"moved"}, 70.0f, 1, 5},
      {gt::family3_walk_to_point::address, 0, 1, 0, 0, 0.0f, 30.0f, 30.0f, 0, 5, {"moved", "enter"}, 0.0f, 2, 5},
      {gt::family3_walk_to_point::address, 0, 1, 0, 0, 0.0f, 0.0f, -1.0f, 0, 5, {"moved", "enter"}, -1.0f, 2, 5},
      {gt::family3_walk_to_point::address, 1, 1, 0, 0, 0.0f, -30.0f, 100.0f, 0, 5, {"moved"}, 70.0f, 1, 5},
      {gt::family3_walk_to_point::address, 1, 1, 0, 0, 0.0f, 30.0f, 100.0f, 0, 5, {"moved"}, 130.0f, 1, 5},
      {gt::family3_fast_walk_to_point::address, 2, 1, 0, 0, 0.0f, 30.0f, 100.0f, 0, 5, {"moved"}, 70.0f, 1, 5},
      {gt::family3_fast_walk_to_point::address, 1, 1, 0, 0, 0.0f, -30.0f, 100.0f, 0, 5, {"moved"}, 70.0f, 1, 5},
      {gt::family3_sidestep_to_point::address, 0, 1, 0, 0, -30.0f, 50.0f, 100.0f, 0, 5, {"moved"}, 70.0f, 1, 5},
      {gt::family3_sidestep_to_point::address, 1, 1, 0, 0, 30.0f, 50.0f, 100.0f, 0, 5, {"moved"}, 70.0f, 1, 5},
      // Kinds 66 and 73 with a player target: near the point, or the countdown runs out.
      {gt::family3_walk_to_point::address, 0, 66, 1, 0, 0.0f, 30.0f, 100.0f, 150.0f, 5, {"enter"}, 100.0f, 1, 5},
      {gt::family3_walk_to_point::address, 0, 66, 1, 0, 0.0f, 30.0f, 100.0f, 200.0f, 5, {}, 100.0f, 1, 4},
      {gt::family3_sidestep_to_point::address, 0, 73, 1, 0, 0.0f, 30.0f, 100.0f, 300.0f, 1, {"enter"}, 100.0f, 1, 0},
      {gt::family3_fast_walk_to_point::address, 0, 73, 1, 0, 0.0f, 30.0f, 100.0f, 300.0f, 0, {"enter"}, 100.0f, 1,
       0xFFFFFFFF},
      {gt::family3_walk_to_point::address, 0, 66, 1, 1, 0.0f, 30.0f, 100.0f, 150.0f, 5, {"moved"}, 70.0f, 1, 5},
      {gt::family3_walk_to_point::address, 0, 66, 7, 0, 0.0f, 30.0f, 100.0f, 150.0f, 5, {"moved"}, 70.0f, 1, 5},
      {gt::family3_walk_to_point::address, 0, 1, 1, 0, 0.0f, 30.0f, 100.0f, 150.0f, 5, {"moved"}, 70.0f, 1, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(hex(c.routine) + " " + str(c.a1) + " kind " + str(c.kind) + " left " + fstr(c.left));
    set_step(1);
    put8(1591, 0);
    put8(488, c.kind);
    put16(1290, c.mode);
    put16(1292, c.param);
    store_pos(0.0f, 0.0f, 0.0f);
    putf(1488, 0.0f);
    putf(1492, 0.0f);
    putf(1496, c.point);
    put32(1044, c.timer);
    moved_x = c.x;
    moved_z = c.z;
    putf(1900, c.left);
    EXPECT_EQ(go(c.routine, c.a1, 0), c.events);
    EXPECT_FLOAT_EQ(f_at(1900), c.left_after);
    EXPECT_EQ(step_byte(), c.step_after);
    EXPECT_EQ(u32_at(1044), c.timer_after);
  }
  // The step left by a finished way; a further call must not even read the displacement.
  set_step(2);
  EXPECT_TRUE(go(gt::family3_sidestep_to_point::address, 0).empty());
}

TEST_F(Family3Group1Test, SidestepInLegs) {
  // First frame: the motion, the table's bonus entry and the legs' total.
  struct First {
    u32 a1, kind;
    // The way in +1900 on entry. total is what +2048 must hold afterward, which is never less than
    // 700.
    f32 asked;
    // A bonus of 0xEE means the byte was left alone: variant 4 gets there through the table,
    // variant 6 through the bounds check.
    u32 motion, bonus;
    f32 total;
  } const firsts[] = {
      {0, 1, 300.0f, 20, 50, 700.0f},    {1, 66, 2000.0f, 22, 50, 2000.0f}, {2, 1, 700.0f, 20, 100, 700.0f},
      {3, 73, 1500.0f, 22, 200, 1500.0f}, {4, 66, 100.0f, 20, 0xEE, 700.0f}, {6, 1, 900.0f, 22, 0xEE, 900.0f},
  };
  for (const First& f : firsts) {
    SCOPED_TRACE(f.a1);
    set_step(0);
    put8(488, f.kind);
    put8(1897, 0xEE);
    putf(1900, f.asked);
    EXPECT_EQ(go(gt::family3_sidestep_in_legs::address, f.a1), (Events{"motion " + str(f.motion) + " 0 0"}));
    EXPECT_EQ(u8_at(1897), f.bonus);
    EXPECT_EQ(f_at(2048), f.total);
    EXPECT_EQ(f_at(1900), 700.0f);
    EXPECT_EQ(step_byte(), 1u);
  }
  // The legs of a requested 300 and 2000, each used up in one frame.
  for (auto [total, legs] : {std::pair{700.0f, std::vector<f32>{700.0f, 210.0f, 490.0f, 210.0f}},
                             {2000.0f, std::vector<f32>{700.0f, 600.0f, 1400.0f, 600.0f}}}) {
    SCOPED_TRACE(total);
    set_step(1);
    put8(488, 1);
    put8(1591, 0);
    putf(2048, total);
    // 5 left against 5000 moved: the surplus must not shorten the next leg.
    putf(1900, 5.0f);
    // Negative, to show that only the size of x counts.
    moved_x = -5000.0f;
    for (u32 leg = 0; leg < 4; ++leg) {
      EXPECT_EQ(go(gt::family3_sidestep_in_legs::address, 0), (leg < 3 ? Events{"moved"} : Events{"moved", "enter"}));
      EXPECT_EQ(step_byte(), leg + 2);
      // legs holds the length stored after each frame, that of the leg to come; its last entry is
      // the 0.3 share written once more when step 5 is reached. The tolerance allows for
      // single-precision rounding of the shares.
      EXPECT_NEAR(f_at(1900), legs[leg], 1e-3);
    }
    EXPECT_TRUE(go(gt::family3_sidestep_in_legs::address, 0).empty());
  }
  // A leg not used up: the way counts down by |x|.
  set_step(2);
  putf(1900, 100.0f);
  moved_x = 30.0f;
  EXPECT_EQ(go(gt::family3_sidestep_in_legs::address, 1), (Events{"moved"}));
  EXPECT_EQ(f_at(1900), 70.0f);
  EXPECT_EQ(step_byte(), 2u);
  // The turn rate by leg, variant and total.
  struct Rate {
    u32 step, a1, kind;
    // A total of 1500 still gives the rates by variant, 1600 the 768 of a long way.
    f32 total;
    u32 rate;
  } const rates[] = {
      {1, 0, 1, 1000.0f, 64},  {2, 0, 1, 1500.0f, 1536}, {3, 1, 1, 1500.0f, 1536}, {2, 2, 1, 1000.0f, 2048},
      {3, 3, 1, 700.0f, 2048}, {2, 0, 1, 1600.0f, 768},  {3, 3, 1, 2000.0f, 768},  {4, 0, 1, 1000.0f, 64},
      {2, 0, 66, 1000.0f, 1024}, {1, 0, 73, 1000.0f, 1024},
  };
  for (const Rate& r : rates) {
    SCOPED_TRACE(str(r.step) + " " + str(r.a1) + " " + fstr(r.total));
    set_step(r.step);
    put8(488, r.kind);
    put16(1290, 0);
    put8(1591, 1);
    putf(2048, r.total);
    // Long enough that one unit of movement cannot end the leg.
    putf(1900, 1000.0f);
    moved_x = 1.0f;
    put32(500, 0);
    // Both goals come to 0x4000: 0 + 0x4000, and 0x8000 + 0xC000 cut to 16 bits. That is more than
    // the largest rate, 2048, so the yaw after one frame from 0 is the rate itself.
    heading = (r.a1 == 0 || r.a1 == 2) ? 0 : 0x8000;  // the goal, heading + side: a quarter turn up
    go(gt::family3_sidestep_in_legs::address, r.a1);
    EXPECT_EQ(u32_at(500), r.rate);
  }
  // Kinds 66 and 73 with a player target advance on arrival or when the countdown runs out.
  put8(1591, 0);
  put16(1290, 1);
  put16(1292, 0);
  store_pos(0.0f, 0.0f, 0.0f);
  // Kind 66 stands inside the radius with time left; kind 73 is outside it with a timer already at
  // 0, which goes negative at once. Either way each frame ends one leg, hence four frames.
  for (auto [kind, point, timer, frames] : {std::tuple{66u, 150.0f, 100u, 4u}, {73u, 500.0f, 0u, 4u}}) {
    SCOPED_TRACE(kind);
    put8(488, kind);
    putf(1496, point);
    put32(1044, timer);
    set_step(1);
    putf(2048, 1000.0f);
    u32 n = 0;
    // The cap of 10 ends the loop if the step does not reach 5, so a failure shows as a wrong
    // count and not as a hang.
    while (step_byte() < 5 && n < 10) {
      go(gt::family3_sidestep_in_legs::address, 0);
      ++n;
    }
    EXPECT_EQ(n, frames);
  }
  put8(488, 73);
  putf(1496, 500.0f);
  // Two counts remain after this frame, so the leg goes on. No moved event appears, because the
  // countdown takes the place of root motion.
  put32(1044, 3);
  set_step(1);
  EXPECT_TRUE(go(gt::family3_sidestep_in_legs::address, 0).empty());
  EXPECT_EQ(u32_at(1044), 2u);
  EXPECT_EQ(step_byte(), 1u);
}

}  // namespace
