/*
 * Runs the routines that move a lobby character along its route one call at a time and checks what
 * each call does. The fixture's SetUp replaces the route advance, the forced motion and the frame
 * test with logging fakes, so a test compares the lines returned by entry with the calls it
 * expects, then reads step, yaw and the turn fields from guest memory. The faked advance changes
 * nothing, so a routine stays on its step after asking for it and the tests set the next step
 * themselves.
 */
#include "game/lobby_task/lobby_characters/route_test_fixture.h"

#include "game_records/lobby_task/globals.h"

namespace lt = game::lobby_task;
namespace ge = game::eboot;

class RouteWalkTest : public RouteActionTest {
 protected:
  void SetUp() override {
    RouteActionTest::SetUp();
    logged_line(lt::lobby_char_route_advance::address, "advance", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
    });
    logged_line(lt::lobby_set_layer_motion_force::address, "force", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2)) + " " + n(c.arg(3)) + " " + n(c.arg(4));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
    });
    // Logs the frame asked for, truncated to an integer, and answers with passed as it stands at
    // the time of the call, so a test can flip it between two calls.
    logged_line(ge::animation_frame_window_test::address, "frame", [this](const guest_call& c) {
      return c.name + " " + std::to_string(static_cast<int>(c.f[0]));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CHAR + LOBBY_CHARACTER_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = passed ? 1 : 0;
    });
    // Six entries for each gesture, in the order of steps 0 to 5 that
    // TheWaypointGesturesRunTheirSixSteps goes through.
    table(GESTURE_A_STEPS, {0x09ace4e0, 0x09ace504, 0x09ace520, 0x09ace544, 0x09ace560, 0x09ace58c});
    table(GESTURE_B_STEPS, {0x09ace608, 0x09ace62c, 0x09ace648, 0x09ace6ec, 0x09ace708, 0x09ace734});
  }
  bool passed = false;
};

TEST_F(RouteWalkTest, TheRouteWalksTurnATenthAndAdvanceWithinReach) {
  struct Walk {
    u32 routine, motion, blend;
    f32 reach;
  };
  // The routine, its motion and blend, and the distance at which it asks for the advance; the
  // third walk has twice the reach and the last one a slower blend.
  const Walk walks[] = {{lt::lobby_route_walk_a::address, 1011, 4, 50.0f},
                        {lt::lobby_route_walk_b::address, 1014, 4, 50.0f},
                        {lt::lobby_route_walk_c::address, 1015, 4, 100.0f},
                        {lt::lobby_route_walk_d::address, 1077, 6, 50.0f}};
  for (const Walk& w : walks) {
    SCOPED_TRACE(w.motion);
    set_step(0);
    EXPECT_EQ(entry(w.routine), (Lines{"motion " + n(w.motion) + " " + n(w.blend) + " 0 0"}));
    EXPECT_EQ(step(), 1u);
    // A waypoint along +x, exactly at the reach: a tenth of the quarter turn and the advance.
    waypoints({{0, 0, 0, 0}, {w.reach, 0, 0, 158}}, 1);
    set_yaw(0xFFFF0000);  // the word is never wrapped; only its low 16 bits count
    EXPECT_EQ(entry(w.routine), (Lines{"advance 1"}));
    EXPECT_EQ(yaw(), 0xFFFF0000u + 1638u);
    EXPECT_EQ(half(LOBBY_CHARACTER_TURN_AMOUNT), 0x4000);
    // The height lengthens the distance, not the heading.
    waypoints({{0, 0, 0, 0}, {w.reach, 1, 0, 158}}, 1);
    // The yaw already equals the heading of +x, so it must stay put. The distance is now the root
    // of reach squared plus 1, just over the reach, so no advance is logged either.
    set_yaw(0x4000);
    EXPECT_EQ(entry(w.routine), Lines{});
    EXPECT_EQ(yaw(), 0x4000u);
    set_step(2);
    EXPECT_EQ(entry(w.routine), Lines{});
  }
}

TEST_F(RouteWalkTest, TheHeadingsOfTheRouteWalk) {
  struct Case {
    f32 x, z;
    u32 yaw, turn_amount;
  };
  // Straight above: 0x4000; along +z: 1 (the truncation); along -x: 0xC000; yaw 0xFFF0 to 0x10.
  const Case cases[] = {{0, 0, 0, 0x4000}, {0, 500, 0, 1}, {-500, 0, 0, 0xC000}, {500, 0, 0xFFF0, 0x4010}};
  // The turn amount is the heading minus the yaw in 16 bits: 0x4000 - 0xFFF0 wraps to 0x4010. It
  // is read unsigned here, so that 0xC000 compares as written.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.turn_amount);
    waypoints({{c.x, 80, c.z, 158}}, 0);
    set_step(1);
    set_yaw(c.yaw);
    entry(lt::lobby_route_walk_a::address);
    EXPECT_EQ(psp_load_u16(CHAR + LOBBY_CHARACTER_TURN_AMOUNT), c.turn_amount);
  }
  // The heading is 0x4000 again. A tenth of 9 truncates to 0, so the step is 0 and the yaw keeps
  // its value.
  waypoints({{50, 0, 0, 158}}, 0);
  set_yaw(0x4000 - 9);  // a difference of 9: no turn
  entry(lt::lobby_route_walk_a::address);
  EXPECT_EQ(yaw(), 0x4000u - 9);
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_STEP), 0);
}

TEST_F(RouteWalkTest, TheMotionsPlayOutBeforeTheRouteMovesOn) {
  for (const auto& [routine, motion] : {std::pair{u32{lt::lobby_route_motion_then_advance::address}, 1002u},
                                        std::pair{u32{lt::lobby_route_motion_then_advance_b::address}, 1004u}}) {
    set_step(0);
    EXPECT_EQ(entry(routine), (Lines{"motion " + n(motion) + " 4 0 0"}));
    layer0_running(true);
    EXPECT_EQ(entry(routine), Lines{});
    layer0_running(false);
    EXPECT_EQ(entry(routine), (Lines{"advance 1"}));
    EXPECT_EQ(entry(routine), (Lines{"advance 1"}));  // the same action again: once a frame
    set_step(2);
    EXPECT_EQ(entry(routine), Lines{});
  }
  set_step(0);
  EXPECT_EQ(entry(lt::lobby_route_motion_then_advance_c::address), (Lines{"motion 1078 4 0 0"}));
  layer0_running(true);
  EXPECT_EQ(entry(lt::lobby_route_motion_then_advance_c::address), Lines{});
  layer0_running(false);
  // The third routine has one more stage: the first end of layer 0 just moves it to step 2 without
  // a call, and a second end is needed before it advances.
  EXPECT_EQ(entry(lt::lobby_route_motion_then_advance_c::address), Lines{});
  EXPECT_EQ(step(), 2u);
  layer0_running(true);
  EXPECT_EQ(entry(lt::lobby_route_motion_then_advance_c::address), Lines{});
  layer0_running(false);
  EXPECT_EQ(entry(lt::lobby_route_motion_then_advance_c::address), (Lines{"advance 1"}));
  set_step(3);
  EXPECT_EQ(entry(lt::lobby_route_motion_then_advance_c::address), Lines{});
}

TEST_F(RouteWalkTest, TheWaypointGesturesRunTheirSixSteps) {
  for (const u32 routine : {u32{lt::lobby_waypoint_gesture_a::address}, u32{lt::lobby_waypoint_gesture_b::address}}) {
    const bool b = routine == u32{lt::lobby_waypoint_gesture_b::address};
    SCOPED_TRACE(b);
    set_step(0);
    clear_mark();
    EXPECT_EQ(entry(routine), (Lines{"motion 1034 4 0 0"}));
    EXPECT_EQ(step(), 1u);
    layer0_running(true);
    EXPECT_EQ(entry(routine), Lines{});
    EXPECT_EQ(step(), 1u);
    layer0_running(false);
    entry(routine);
    EXPECT_EQ(step(), 2u);
    randoms = {0x10001};  // 1 mod 3: 1003
    // The gestures differ at this step: the first has a fixed motion, the second draws one.
    // 0x10001 also shows that the draw is cut to 16 bits, since the whole number would leave
    // remainder 2 and give 1004.
    EXPECT_EQ(entry(routine), b ? (Lines{"random", "motion 1003 4 0 0"}) : (Lines{"motion 1004 4 0 0"}));
    EXPECT_EQ(step(), 3u);
    layer0_running(true);
    entry(routine);
    EXPECT_EQ(step(), 3u);
    layer0_running(false);
    entry(routine);
    EXPECT_EQ(step(), 4u);
    EXPECT_EQ(mark(), 0u);  // the busy byte only from step 4 on
    EXPECT_EQ(entry(routine), (Lines{"motion 1033 4 0 0"}));
    EXPECT_EQ(mark(), 1u);
    EXPECT_EQ(step(), 5u);
    // The byte is cleared so that the next check proves step 5 sets it again by itself, even while
    // the frame has not been reached.
    clear_mark();
    passed = false;
    EXPECT_EQ(entry(routine), (Lines{"frame 46"}));
    EXPECT_EQ(mark(), 1u);
    passed = true;
    EXPECT_EQ(entry(routine), (Lines{"frame 46", "advance 1"}));
    EXPECT_EQ(step(), 5u);
    set_step(6);
    clear_mark();
    EXPECT_EQ(entry(routine), Lines{});
    EXPECT_EQ(mark(), 0u);
  }
}

TEST_F(RouteWalkTest, TheSecondGestureDrawsItsStep2Motion) {
  // The remainder of 3 picks the motion: 2 gives 1004, 4 leaves 1 and gives 1003, 0xFFFF leaves 0
  // and gives 1002.
  for (const auto& [r, motion] : {std::pair{2u, 1004u}, std::pair{4u, 1003u}, std::pair{0xFFFFu, 1002u}}) {
    set_step(2);
    randoms = {r};
    EXPECT_EQ(entry(lt::lobby_waypoint_gesture_b::address), (Lines{"random", "motion " + n(motion) + " 4 0 0"}));
  }
}

TEST_F(RouteWalkTest, TheRandomMotionsPlayThreeOrFourThenAdvance) {
  randoms = {1, 2, 4, 0xFFFF, 2};  // four motions: 1084, 1083, 1049, 1084
  // The first call takes two draws, one for the number of motions and one for the motion. The draw
  // 1 gives four motions; the draw 0 further down gives three.
  EXPECT_EQ(entry(lt::lobby_route_random_motions::address), (Lines{"random", "random", "force 1084 6 0 0"}));
  EXPECT_EQ(half(LOBBY_CHARACTER_PROP_RELEASED), 4);
  EXPECT_EQ(step(), 2u);
  const char* codes[] = {"force 1083 6 0 0", "force 1049 6 0 0", "force 1084 6 0 0"};
  // With motions left, the end of one only returns to step 1; the next draw and its motion come a
  // call later. Remainders 1, 0 and 2 of the draws give 1083, 1049 and 1084.
  for (const char* code : codes) {
    layer0_running(true);
    EXPECT_EQ(entry(lt::lobby_route_random_motions::address), Lines{});
    layer0_running(false);
    EXPECT_EQ(entry(lt::lobby_route_random_motions::address), Lines{});
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(entry(lt::lobby_route_random_motions::address), (Lines{"random", code}));
  }
  // Layer 0 is still stopped from the loop, so this call sees the fourth motion ended, and the
  // count has run down to 0.
  EXPECT_EQ(entry(lt::lobby_route_random_motions::address), (Lines{"advance 1"}));
  EXPECT_EQ(half(LOBBY_CHARACTER_PROP_RELEASED), 0);
  set_step(0);
  randoms = {0, 0};
  entry(lt::lobby_route_random_motions::address);
  EXPECT_EQ(half(LOBBY_CHARACTER_PROP_RELEASED), 3);
  set_step(3);
  EXPECT_EQ(entry(lt::lobby_route_random_motions::address), Lines{});
}

TEST_F(RouteWalkTest, TheTurnToTheWaypointTakesTenFrames) {
  waypoints({{0, 0, 0, 0}, {0, 0, -100, 168}}, 1);  // along -z: 0x8000, read as -32768
  clear_mark();
  EXPECT_EQ(entry(lt::lobby_route_turn_to_waypoint::address), Lines{});
  EXPECT_EQ(mark(), 1u);
  EXPECT_EQ(yaw(), 0u);
  // -32768 / 10 truncates to -3276. The first call only prepares the turn, so the yaw is still 0
  // and all ten frames remain.
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_STEP), -3276);
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_FRAMES), 10);
  // Nine turning frames without an advance; the tenth, after the loop, makes the last turn and
  // advances in the same call.
  for (u32 i = 1; i < 10; ++i) {
    clear_mark();
    EXPECT_EQ(entry(lt::lobby_route_turn_to_waypoint::address), Lines{});
    EXPECT_EQ(mark(), 1u);
  }
  EXPECT_EQ(entry(lt::lobby_route_turn_to_waypoint::address), (Lines{"advance 1"}));
  // Ten steps of -3276 make -32760: the truncation leaves the turn 8 units short of the heading,
  // and nothing corrects it at the end.
  EXPECT_EQ(yaw(), static_cast<u32>(-32760));
  set_step(2);
  clear_mark();
  EXPECT_EQ(entry(lt::lobby_route_turn_to_waypoint::address), Lines{});
  EXPECT_EQ(mark(), 0u);
}
