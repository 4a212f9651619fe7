/*
 * Runs the lobby characters' dispatch, route-start and idle routines on guest memory, with logging
 * fakes standing in for the calls they make. A test sets the character's action, step, sub-step
 * and slot mode, calls entry() on a routine, and compares the lines logged during that one call,
 * in order, with the expected ones. It then reads back what the routine stored in the character.
 * The answers the fakes give come from members of the test class, so a test changes them between
 * calls without registering the fakes again. Step and sub-step carry over from one call to the
 * next, so the order of calls within a test matters.
 */
#include "game/lobby_task/lobby_characters/route_test_fixture.h"

#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/slot_spot_point.h"

namespace lt = game::lobby_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;

namespace {

// The address is stored in RANK_SKIP_OBJECT_PTR and the fakes compare a0 with it, so a routine
// must load the pointer from there to pass.
constexpr u32 LOBBY_STATE = 0x08B80000;  // the GsLobbyState
constexpr u32 SLOT = 3;

}  // namespace

// Adds the slot queries and the character's side calls to the base fixture's fakes. Each fake
// checks its arguments itself, so a wrong register fails the test even when the log line matches.
class SlotDispatchTest : public RouteActionTest {
 protected:
  // The base set-up runs first, so the stores and fakes below are made on a prepared fixture.
  void SetUp() override {
    RouteActionTest::SetUp();
    psp_store_u32(RANK_SKIP_OBJECT_PTR, LOBBY_STATE);
    psp_store_u16(CHAR + LOBBY_CHARACTER_RECORD, SLOT);
    // The three queries take the same arguments, the state and the slot, so one body serves them
    // and picks its answer by address.
    const std::pair<u32, const char*> asks[] = {{gs::gs_char_slot_spot::address, "spot?"},
                                                {gs::gs_char_slot_behaviour::address, "behaviour?"},
                                                {gs::gs_char_slot_byte9_get::address, "placed?"}};
    for (const auto& [address, name] : asks) {
      // A structured binding cannot be captured by name in C++17, hence the copy under the same
      // name. The answer is read when the call happens, so a later change of spot, behaviour or
      // placed takes effect at once.
      logged_line(address, name, {}, [this, address = address] {
        EXPECT_EQ(reg(R_A0), LOBBY_STATE);
        EXPECT_EQ(reg(R_A1), SLOT);
        reg(R_V0) = address == gs::gs_char_slot_spot::address       ? spot
                    : address == gs::gs_char_slot_behaviour::address ? behaviour
                                                                       : placed;
      });
    }
    // The value being set, a2, is part of the line: setting the mark logs "placed 1", while the
    // query above logs "placed?".
    logged_line(gs::gs_char_slot_byte9_set::address, "placed", [](const guest_call& c) {
      return c.name + " " + n(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY_STATE);
      EXPECT_EQ(reg(R_A1), SLOT);
    });
    // std::to_string prints six decimals, so an f0 argument of 1.5 is expected as "hover
    // 1.500000".
    logged_line(gs::spawn_class1e_on_owner::address, "hover", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.f[0]);
    }, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
    });
    logged_line(lt::lobby_char_head_track_player::address, "head", {}, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
    });
    logged_line(lt::lobby_char_route_advance::address, "advance", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
    });
    // The frame is cut to an integer for the log, giving "frame 336". The returned value comes
    // from passed, so a test decides whether the frame counts as reached.
    logged_line(ge::animation_frame_window_test::address, "frame", [this](const guest_call& c) {
      return c.name + " " + std::to_string(static_cast<int>(c.f[0]));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CHAR + LOBBY_CHARACTER_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = passed ? 1 : 0;
    });
  }
  void slot_mode(u32 m) { psp_store_u32(GAME_STATE + GAME_STATE_ROSTER_MODE, m); }
  // Behaviours 1 to 6 (routines of other parts) run fakes through the cases of the table.
  void fake_behaviours() {
    // Order matters: the entry at index i - 1 is behaviour i.
    const u32 routines[] = {lt::lobby_idle_hold_motion_a::address, lt::lobby_idle_loop_rare_break::address,
                            lt::lobby_idle_hold_motion_b::address, lt::lobby_look_around::address,
                            lt::lobby_look_around_with_rest::address, lt::lobby_hold_spot_motion::address};
    for (u32 i = 1; i < 7; ++i) {
      logged_line(routines[i - 1], "behaviour", [i](const guest_call& c) { return c.name + " " + n(i); },
                  [this] { EXPECT_EQ(reg(R_A0), CHAR); });
      // The table holds one word per behaviour, the guest address of its case, and the cases lie
      // 16 bytes apart: behaviour 1 gets 0x09acbe4c and behaviour 6 gets 0x09acbe9c. The dispatch
      // jumps through this word, so it must be filled before a behaviour is run.
      psp_store_u32(BEHAVIOUR_CASES + 4 * i, 0x09acbe3c + 16 * i);
    }
  }
  // 18 is one past the last behaviour, 17, so by default the dispatch asks for the behaviour and
  // runs none. Tests that leave it alone see just "behaviour?" from that part.
  u32 spot = 0, behaviour = 18, placed = 0;
  bool passed = false;
};

// Checks which routine each action number leads to. Several actions share a routine, such as 157
// and 170, or 150, 152 and 153, which differ in the mode passed in a1.
TEST_F(SlotDispatchTest, TheDispatcherRunsTheActionsRoutineThenTheFloorStep) {
  struct Routine {
    // An a1 of 99 marks a routine whose second argument is not compared; other values are expected
    // in the register and in the line.
    u32 action, address, a1;
  };
  const Routine routines[] = {
      {100, lt::lobby_talk_reaction_by_behaviour::address, 99}, {101, lt::lobby_delay_to_action100::address, 99},
      {148, lt::lobby_act148_update::address, 99},               {149, lt::lobby_act149_update::address, 99},
      {150, lt::lobby_row_wait_cue_motion::address, 0},          {151, lt::lobby_slot_pose_action::address, 99},
      {152, lt::lobby_row_wait_cue_motion::address, 1},          {153, lt::lobby_row_wait_cue_motion::address, 2},
      {154, lt::lobby_slot_delay_motion::address, 99},           {155, lt::lobby_row_variant_action::address, 99},
      {156, lt::lobby_slot_scene_action::address, 99},           {157, lt::lobby_seq157_dispatch::address, 99},
      {170, lt::lobby_seq157_dispatch::address, 99},             {171, lt::lobby_act171_update::address, 99},
      {172, lt::lobby_act171_update::address, 99},               {158, lt::lobby_route_walk_a::address, 99},
      {159, lt::lobby_route_walk_b::address, 99},                {160, lt::lobby_route_walk_c::address, 99},
      {161, lt::lobby_route_walk_d::address, 99},                {162, lt::lobby_route_motion_then_advance::address, 99},
      {163, lt::lobby_waypoint_gesture_a::address, 99},          {164, lt::lobby_waypoint_gesture_b::address, 99},
      {165, lt::lobby_route_motion_then_advance_b::address, 99}, {166, lt::lobby_route_random_motions::address, 99},
      {167, lt::lobby_route_motion_then_advance_c::address, 99}, {168, lt::lobby_route_turn_to_waypoint::address, 99},
  };
  // One fake per routine; the cue-wait routine's line carries its mode.
  for (const Routine& r : routines) {
    // The low half of the address identifies the routine in the log. Actions 150, 152 and 153
    // register the same address three times, which does no harm because the line takes the mode
    // from the register and not from r.
    logged_line(r.address, "routine", [r](const guest_call& c) {
      return c.name + " " + n(r.address & 0xFFFF) + (r.a1 != 99 ? " " + n(c.arg(1)) : "");
    }, [this] { EXPECT_EQ(reg(R_A0), CHAR); });
  }
  for (const Routine& r : routines) {
    SCOPED_TRACE(r.action);
    action(r.action);
    EXPECT_EQ(entry(lt::lobby_char_actions_100_172::address),
              (Lines{"routine " + n(r.address & 0xFFFF) + (r.a1 != 99 ? " " + n(r.a1) : "")}));
  }
}

TEST_F(SlotDispatchTest, EveryOtherActionRunsTheBehaviourDispatch) {
  // Values at the edges and in the gaps of the routine table: 147 lies just below 148, 169 between
  // 168 and 170, and 173 just above 172.
  for (const u32 a : {0u, 112u, 113u, 147u, 169u, 173u, 255u}) {
    SCOPED_TRACE(a);
    action(a);
    EXPECT_EQ(entry(lt::lobby_char_actions_100_172::address), (Lines{"behaviour?"}));
  }
}

// In slot mode 1 the ground height is -100 while the slot has no placed mark, and the character's
// own height once it has one. In mode 2 the mark is not even asked for.
TEST_F(SlotDispatchTest, InSlotMode1TheFloorFollowsThePlacedMark) {
  action(0);
  // Step 1 keeps the step 0 work out of the log; in mode 2 that would be the hand-over to action
  // 148.
  set_step(1);
  slot_mode(1);
  psp_store_float(CHAR + LOBBY_CHARACTER_POSITION + 4, 12.5f);
  EXPECT_EQ(entry(lt::lobby_char_actions_100_172::address), (Lines{"behaviour?", "placed?"}));
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_GROUND_HEIGHT), -100.0f);
  placed = 1;
  entry(lt::lobby_char_actions_100_172::address);
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_GROUND_HEIGHT), 12.5f);
  slot_mode(2);
  // 3.0 differs from both values written in mode 1, so finding it again proves that the ground
  // height was left alone.
  psp_store_float(CHAR + LOBBY_CHARACTER_GROUND_HEIGHT, 3.0f);
  EXPECT_EQ(entry(lt::lobby_char_actions_100_172::address), (Lines{"behaviour?"}));
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_GROUND_HEIGHT), 3.0f);
}

TEST_F(SlotDispatchTest, SlotMode1PlacesTheCharacterOnItsSpotAndRunsTheBehaviour) {
  slot_mode(1);
  fake_behaviours();
  spot = 2;
  // The spot's point and the character's own position get different values, so the checks below
  // can tell that the copy was made from entry 2 of the table.
  put(LOBBY_SPOT_POINTS + 2 * SLOT_SPOT_POINT_SIZE + SLOT_SPOT_POINT_POSITION, 10.1f, 20.2f, 30.3f);
  place(-1.5f, -2.5f, -3.5f);
  psp_store_u16(LOBBY_SPOT_POINTS + 2 * SLOT_SPOT_POINT_SIZE + SLOT_SPOT_POINT_YAW, 0xC001);
  // Non-zero filler, so that the zeros read back later must have been stored by the placement.
  for (const u32 at : {LOBBY_CHARACTER_POSITION_W, LOBBY_CHARACTER_ANGLE_496, LOBBY_CHARACTER_ANGLE_504,
                       LOBBY_CHARACTER_ANGLE_508}) {
    psp_store_u32(CHAR + at, 0x77);
  }
  // A yaw with its upper half set: the spot's halfword 0xC001 must replace the whole word, giving
  // 0xC001 and not 0x1234C001.
  set_yaw(0x12345678);
  behaviour = 6;
  // The behaviour is asked for twice before "head", once for each of the two values that bring a
  // hovering object, 4 and 5. With 6 neither matches, so no "hover" line appears. The third query
  // chooses the routine to run.
  EXPECT_EQ(entry(lt::lobby_behaviour_dispatch::address),
            (Lines{"spot?", "behaviour?", "behaviour?", "head", "placed 1", "behaviour?", "behaviour 6"}));
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_POSITION), 10.1f);
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_POSITION + 4), 20.2f);
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_POSITION + 8), 30.3f);
  EXPECT_EQ(yaw(), 0xC001u);  // zero-extended
  for (const u32 at : {LOBBY_CHARACTER_POSITION_W, LOBBY_CHARACTER_ANGLE_496, LOBBY_CHARACTER_ANGLE_504,
                       LOBBY_CHARACTER_ANGLE_508}) {
    EXPECT_EQ(psp_load_u32(CHAR + at), 0u);
  }
  // The step moves on after the placement, which is what stops the next call from placing the
  // character again.
  EXPECT_EQ(step(), 1u);
  // From step 1 on only the behaviour runs.
  EXPECT_EQ(entry(lt::lobby_behaviour_dispatch::address), (Lines{"behaviour?", "behaviour 6"}));
}

TEST_F(SlotDispatchTest, Behaviours4And5GetTheHoveringObjectOncePerPlacement) {
  slot_mode(1);
  fake_behaviours();
  for (const u32 b : {4u, 5u}) {
    behaviour = b;
    // The placement leaves the step at 1, so it is set back for the second behaviour.
    set_step(0);
    const Lines calls = entry(lt::lobby_behaviour_dispatch::address);
    // Behaviour 4 matches at the first query and skips the second, while 5 needs both. That is why
    // the two expected logs differ by one "behaviour?" line.
    const Lines expected = b == 4 ? Lines{"spot?", "behaviour?", "hover 1.500000", "head", "placed 1", "behaviour?",
                                          "behaviour " + n(b)}
                                  : Lines{"spot?", "behaviour?", "behaviour?", "hover 1.500000", "head", "placed 1",
                                          "behaviour?", "behaviour " + n(b)};
    EXPECT_EQ(calls, expected);
  }
}

TEST_F(SlotDispatchTest, TheOtherSlotModesHandTheCharacterOnAtStep0) {
  // Pairs of slot mode and the action it leads to. At step 0 the call ends with that hand-over,
  // without asking for the behaviour; at step 1 the mode no longer matters and the behaviour is
  // asked for.
  const std::pair<u32, u32> modes[] = {{2, 148}, {3, 149}, {4, 157}, {5, 170}};
  for (const auto& [m, a] : modes) {
    slot_mode(m);
    set_step(0);
    EXPECT_EQ(entry(lt::lobby_behaviour_dispatch::address), (Lines{"action 0 " + n(a)}));
    set_step(1);
    EXPECT_EQ(entry(lt::lobby_behaviour_dispatch::address), (Lines{"behaviour?"}));
  }
  fake_behaviours();
  behaviour = 1;
  // Modes on either side of the handled range 1 to 5: the behaviour runs at once and the step
  // stays 0, since nothing is placed or handed on.
  for (const u32 m : {0u, 6u}) {
    slot_mode(m);
    set_step(0);
    EXPECT_EQ(entry(lt::lobby_behaviour_dispatch::address), (Lines{"behaviour?", "behaviour 1"}));
    EXPECT_EQ(step(), 0u);
  }
}

TEST_F(SlotDispatchTest, EachBehaviourCaseRunsItsRoutine) {
  const u32 routines[] = {
      lt::lobby_idle_fidget_loop::address,       lt::lobby_idle_hold_motion_a::address,
      lt::lobby_idle_loop_rare_break::address,   lt::lobby_idle_hold_motion_b::address,
      lt::lobby_look_around::address,            lt::lobby_look_around_with_rest::address,
      lt::lobby_hold_spot_motion::address,       lt::lobby_spot_route_start_a::address,
      lt::lobby_spot_route_start_b::address,     lt::lobby_spot_route_start_c::address,
      lt::lobby_spot_route_start_d::address,     lt::lobby_spot_route_start_e::address,
      lt::lobby_spot_route_start_f::address,     lt::lobby_idle_loop_three::address,
      lt::lobby_idle_loop_two::address,          lt::lobby_face_front_wait_then_idle::address,
      lt::lobby_face_front_then_idle::address,   lt::lobby_sound_motion_loop::address,
  };
  // The translated ones of this part are not reached by a fake: the table names each case, so
  // the case is checked by what its routine does first.
  for (u32 i = 0; i < 18; ++i) {
    SCOPED_TRACE(i);
    psp_store_u32(BEHAVIOUR_CASES + 4 * i, 0x09acbe3c + 16 * i);
    behaviour = i;
    // Step 1 skips placement and hand-over, and sub-step 0 makes the routines that run for real
    // start from their first branch.
    set_step(1);
    set_sub(0);
    // Behaviours 0 and 7 to 14 run their real routines and are recognised by their first logged
    // call; 1 to 6 and 15 to 17 get a fake that logs their number.
    const bool ours = (i >= 7 && i <= 14) || i == 0;
    if (!ours) logged_line(routines[i], "behaviour", [i](const guest_call& c) { return c.name + " " + n(i); });
    const Lines calls = entry(lt::lobby_behaviour_dispatch::address);
    // Stops the test before calls[1] is read from a log that is too short.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "behaviour?");
    // The fidget's first sub-step, the route starters' spot, the idle loops' routes.
    const std::string expected = !ours ? "behaviour " + n(i) : i == 0 ? "motion 1001 8 0 0" : i <= 12 ? "spot?" : "action 0 0";
    EXPECT_EQ(calls[1], expected);
    // Both idle loops log "action 0 0" here, so the route each one stored tells them apart.
    if (i == 13 || i == 14) {
      EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_ROUTE_TABLE), i == 13 ? u32{IDLE_LOOP_THREE_ROUTE} : u32{IDLE_LOOP_TWO_ROUTE});
    }
  }
  // The first value past the table must run no case.
  behaviour = 18;
  EXPECT_EQ(entry(lt::lobby_behaviour_dispatch::address), (Lines{"behaviour?"}));
}

// Each starter asks for the spot, may switch to a route of that spot, places the character on the
// route's first record and starts its motion. Some spots also turn the character.
TEST_F(SlotDispatchTest, TheSpotRouteStartersPickTheRouteOfTheSpot) {
  struct Case {
    u32 routine, spot, route, yaw, motion;
  };
  // KEEP means that the spot has no route in that starter, so the character's present route table
  // must survive. OLD_YAW is the yaw set before the call and expected back where the starter does
  // not turn the character.
  constexpr u32 KEEP = 0, OLD_YAW = 0x1234;
  const Case cases[] = {
      {lt::lobby_spot_route_start_a::address, 5, SPOT_ROUTE_A5, OLD_YAW, 1011},
      {lt::lobby_spot_route_start_a::address, 4, SPOT_ROUTE_A4, OLD_YAW, 1011},
      {lt::lobby_spot_route_start_a::address, 2, SPOT_ROUTE_A2, OLD_YAW, 1011},
      {lt::lobby_spot_route_start_a::address, 1, SPOT_ROUTE_A1, 0x4000, 1011},
      {lt::lobby_spot_route_start_a::address, 0, SPOT_ROUTE_A0, 0xC001, 1011},
      {lt::lobby_spot_route_start_a::address, 3, KEEP, OLD_YAW, 1011},
      {lt::lobby_spot_route_start_b::address, 5, SPOT_ROUTE_B5, OLD_YAW, 1014},
      {lt::lobby_spot_route_start_b::address, 4, KEEP, OLD_YAW, 1014},
      {lt::lobby_spot_route_start_b::address, 2, SPOT_ROUTE_B2, OLD_YAW, 1014},
      {lt::lobby_spot_route_start_b::address, 0, KEEP, OLD_YAW, 1014},
      {lt::lobby_spot_route_start_c::address, 5, SPOT_ROUTE_C5, OLD_YAW, 1014},
      {lt::lobby_spot_route_start_c::address, 4, SPOT_ROUTE_C4, OLD_YAW, 1014},
      {lt::lobby_spot_route_start_c::address, 2, SPOT_ROUTE_C2, OLD_YAW, 1014},
      {lt::lobby_spot_route_start_c::address, 1, KEEP, OLD_YAW, 1014},
      {lt::lobby_spot_route_start_d::address, 5, SPOT_ROUTE_D5, OLD_YAW, 1015},
      {lt::lobby_spot_route_start_d::address, 2, SPOT_ROUTE_D2, OLD_YAW, 1015},
      {lt::lobby_spot_route_start_d::address, 4, KEEP, OLD_YAW, 1015},
      {lt::lobby_spot_route_start_d::address, 1, KEEP, OLD_YAW, 1015},
      {lt::lobby_spot_route_start_d::address, 0, KEEP, OLD_YAW, 1015},
      {lt::lobby_spot_route_start_b::address, 1, KEEP, OLD_YAW, 1014},
      {lt::lobby_spot_route_start_c::address, 0, KEEP, OLD_YAW, 1014},
      {lt::lobby_spot_route_start_e::address, 1, KEEP, OLD_YAW, 1001},
      {lt::lobby_spot_route_start_e::address, 2, KEEP, OLD_YAW, 1001},
      {lt::lobby_spot_route_start_e::address, 4, SPOT_ROUTE_E4, 0xA38E, 1001},
      {lt::lobby_spot_route_start_e::address, 5, KEEP, OLD_YAW, 1001},
      {lt::lobby_spot_route_start_e::address, 0, KEEP, OLD_YAW, 1001},
      {lt::lobby_spot_route_start_f::address, 5, SPOT_ROUTE_F5, OLD_YAW, 1077},
      {lt::lobby_spot_route_start_f::address, 4, SPOT_ROUTE_F4, OLD_YAW, 1077},
      {lt::lobby_spot_route_start_f::address, 2, SPOT_ROUTE_F2, OLD_YAW, 1077},
      {lt::lobby_spot_route_start_f::address, 1, SPOT_ROUTE_F1, 0x4000, 1077},
      {lt::lobby_spot_route_start_f::address, 0, SPOT_ROUTE_F0, 0xC001, 1077},
      {lt::lobby_spot_route_start_f::address, 6, KEEP, OLD_YAW, 1077},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(n(c.routine) + " spot " + n(c.spot));
    // With KEEP the record is written to the old table, because the starter still places the
    // character by whatever route it holds.
    const u32 route = c.route == KEEP ? ROUTE : c.route;
    put(route + LOBBY_ROUTE_RECORD_POSITION, 7, 8, 9);
    // The low half, 0x009F, is 159, as in the expected "action 0 159"; a full word read would
    // carry the upper half along.
    psp_store_u32(route + LOBBY_ROUTE_RECORD_ACTION, 0xFFFF009F);  // the action read as a halfword
    psp_store_u32(CHAR + LOBBY_CHARACTER_ROUTE_TABLE, ROUTE);
    // Index, frame count and display override start non-zero so that their reset shows. The
    // position must also come from record 0 although the index was 4.
    psp_store_u16(CHAR + LOBBY_CHARACTER_ROUTE_INDEX, 4);
    psp_store_u32(CHAR + LOBBY_CHARACTER_ROUTE_FRAMES, 4);
    psp_store_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 2);
    place(0, 0, 0);
    set_yaw(OLD_YAW);
    spot = c.spot;
    EXPECT_EQ(entry(c.routine), (Lines{"spot?", "action 0 159", "motion " + n(c.motion) + " 4 0 0"}));
    EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_ROUTE_TABLE), route);
    EXPECT_EQ(yaw(), c.yaw);
    EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_POSITION), 7.0f);
    EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_POSITION + 4), 8.0f);
    EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_POSITION + 8), 9.0f);
    EXPECT_EQ(route_index(), 0u);
    EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_ROUTE_FRAMES), 0u);
    EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE), 0u);
  }
}

// With no route chosen and a null route table the starter skips both the placement and the action,
// but still plays its motion.
TEST_F(SlotDispatchTest, AStarterWithoutAnyRouteLeavesTheCharacterWhereItIs) {
  spot = 3;
  place(1, 2, 3);
  EXPECT_EQ(entry(lt::lobby_spot_route_start_b::address), (Lines{"spot?", "motion 1014 4 0 0"}));
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_POSITION), 1.0f);
  EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_ROUTE_TABLE), 0u);
  EXPECT_EQ(entry(lt::lobby_spot_route_start_e::address), (Lines{"spot?", "motion 1001 4 0 0"}));
}

// Covers sub-steps 0 to 3: two motions in turn, then a wait on frame 336, where a random draw
// picks sub-step 3, 10 or 20. When the layer has ended, the sub-step drops by one.
TEST_F(SlotDispatchTest, TheFidgetLoopBreaksAtFrame336) {
  psp_store_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 3);
  EXPECT_EQ(entry(lt::lobby_idle_fidget_loop::address), (Lines{"motion 1001 8 0 0"}));
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE), 0u);
  EXPECT_EQ(sub(), 1u);
  EXPECT_EQ(entry(lt::lobby_idle_fidget_loop::address), (Lines{"motion 1044 4 0 0"}));
  EXPECT_EQ(sub(), 2u);
  // Sub-step 2 without the frame and with the layer ended: back to 1.
  layer0_running(false);
  EXPECT_EQ(entry(lt::lobby_idle_fidget_loop::address), (Lines{"frame 336"}));
  EXPECT_EQ(sub(), 1u);
  layer0_running(true);
  passed = true;
  struct Pick {
    u32 r, sub;
  };
  // 0x10002 shows that only the low halfword counts: the full word divides by 3 and would lead to
  // sub-step 3 instead of 20. 0xFFFF shows that the halfword is unsigned.
  for (const Pick& p : {Pick{0x10002, 20}, Pick{4, 10}, Pick{0xFFFF, 3}}) {  // 65538: 2; 4 mod 3: 1; 65535: 0
    set_sub(2);
    randoms = {p.r};
    EXPECT_EQ(entry(lt::lobby_idle_fidget_loop::address), (Lines{"frame 336", "random"}));
    EXPECT_EQ(sub(), p.sub);
  }
  // The end check applies to the sub-step just chosen.
  layer0_running(false);
  // The draw of 2 chooses 20, and the ended layer then lowers it within the same call, hence 19.
  set_sub(2);
  randoms = {2};
  entry(lt::lobby_idle_fidget_loop::address);
  EXPECT_EQ(sub(), 19u);
  // Sub-step 3 makes no calls; it waits for the layer to end and falls back to 2, where the frame
  // is tested again.
  set_sub(3);
  EXPECT_EQ(entry(lt::lobby_idle_fidget_loop::address), Lines{});
  EXPECT_EQ(sub(), 2u);
  set_sub(3);
  layer0_running(true);
  entry(lt::lobby_idle_fidget_loop::address);
  EXPECT_EQ(sub(), 3u);
}

// Follows the two breaks, 1045 from sub-step 10 and 1046 from 20. Both come back to sub-step 2
// rather than 1 and restart 1044 themselves, with 34 where sub-step 1 passes 0.
TEST_F(SlotDispatchTest, TheFidgets1045And1046ReturnTo1044) {
  set_sub(10);
  EXPECT_EQ(entry(lt::lobby_idle_fidget_loop::address), (Lines{"motion 1045 14 0 0"}));
  EXPECT_EQ(sub(), 11u);
  EXPECT_EQ(entry(lt::lobby_idle_fidget_loop::address), (Lines{"frame 140"}));
  passed = true;
  randoms = {3};
  EXPECT_EQ(entry(lt::lobby_idle_fidget_loop::address), (Lines{"frame 140", "random", "motion 1044 8 34 0"}));
  EXPECT_EQ(sub(), 2u);
  // From the same sub-step a draw of 2 starts no motion and moves to 12, which waits for the layer
  // to end and returns to 11 for another try at frame 140.
  set_sub(11);
  randoms = {2};
  EXPECT_EQ(entry(lt::lobby_idle_fidget_loop::address), (Lines{"frame 140", "random"}));
  EXPECT_EQ(sub(), 12u);
  layer0_running(true);
  EXPECT_EQ(entry(lt::lobby_idle_fidget_loop::address), Lines{});
  layer0_running(false);
  entry(lt::lobby_idle_fidget_loop::address);
  EXPECT_EQ(sub(), 11u);
  set_sub(20);
  // Sub-step 20 holds 1046 back until the running motion has ended, unlike 10, which starts 1045
  // at once.
  layer0_running(true);
  EXPECT_EQ(entry(lt::lobby_idle_fidget_loop::address), Lines{});
  layer0_running(false);
  EXPECT_EQ(entry(lt::lobby_idle_fidget_loop::address), (Lines{"motion 1046 4 0 0"}));
  EXPECT_EQ(sub(), 21u);
  layer0_running(true);
  EXPECT_EQ(entry(lt::lobby_idle_fidget_loop::address), Lines{});
  layer0_running(false);
  EXPECT_EQ(entry(lt::lobby_idle_fidget_loop::address), (Lines{"motion 1044 4 34 0"}));
  EXPECT_EQ(sub(), 2u);
  // A sub-step without a case does nothing.
  set_sub(4);
  EXPECT_EQ(entry(lt::lobby_idle_fidget_loop::address), Lines{});
}

// The two loops share one shape: sub-step 0 places the character on the route, 1 starts the base
// motion, 2 draws once it has ended, and a break motion leads back to 1.
TEST_F(SlotDispatchTest, TheIdleLoopsPlaceOnTheirRouteAndBreakByTheDraw) {
  struct Loop {
    u32 routine, route, base, blend;
    std::vector<std::pair<u32, u32>> draws;  // r & 3 -> sub-step
    // A zero m20 marks the loop that has no second break, so its sub-steps 20 and 21 must do
    // nothing.
    u32 m10, m20;
  };
  // The draws cover the four values of the low two bits, some with a higher bit set: 7 counts as 3
  // and repeats the base motion, 6 counts as 2.
  const Loop loops[] = {
      {lt::lobby_idle_loop_three::address, IDLE_LOOP_THREE_ROUTE, 1049, 10, {{2, 20}, {1, 10}, {0, 1}, {7, 1}}, 1050, 1051},
      {lt::lobby_idle_loop_two::address, IDLE_LOOP_TWO_ROUTE, 1052, 8, {{6, 10}, {1, 1}, {0, 1}, {3, 1}}, 1053, 0},
  };
  for (const Loop& l : loops) {
    SCOPED_TRACE(l.base);
    put(l.route + LOBBY_ROUTE_RECORD_POSITION, 4, 5, 6);
    psp_store_u32(l.route + LOBBY_ROUTE_RECORD_ACTION, 147);
    psp_store_u32(CHAR + LOBBY_CHARACTER_ROUTE_FRAMES, 8);
    psp_store_u16(CHAR + LOBBY_CHARACTER_ROUTE_INDEX, 8);
    set_sub(0);
    // The first call only places the character and sets the action; the base motion waits for the
    // next call.
    EXPECT_EQ(entry(l.routine), (Lines{"action 0 147"}));
    EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_ROUTE_TABLE), l.route);
    EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_POSITION + 8), 6.0f);
    EXPECT_EQ(route_index(), 0u);
    EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_ROUTE_FRAMES), 0u);
    EXPECT_EQ(sub(), 1u);
    psp_store_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 3);
    EXPECT_EQ(entry(l.routine), (Lines{"motion " + n(l.base) + " " + n(l.blend) + " 0 0"}));
    EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE), 0u);
    layer0_running(true);
    EXPECT_EQ(entry(l.routine), Lines{});
    // The draw happens only after the layer has ended; while it runs, as just checked, sub-step 2
    // makes no calls.
    layer0_running(false);
    for (const auto& [r, next] : l.draws) {
      set_sub(2);
      randoms = {r};
      EXPECT_EQ(entry(l.routine), (Lines{"random"}));
      EXPECT_EQ(sub(), next);
    }
    set_sub(10);
    EXPECT_EQ(entry(l.routine), (Lines{"motion " + n(l.m10) + " 4 0 0"}));
    EXPECT_EQ(sub(), 11u);
    layer0_running(true);
    entry(l.routine);
    EXPECT_EQ(sub(), 11u);
    layer0_running(false);
    entry(l.routine);
    EXPECT_EQ(sub(), 1u);
    set_sub(20);
    // The layer is still ended here, but the break motion starts at 20 whatever the layer does,
    // and the following sub-step 21 then returns to 1.
    EXPECT_EQ(entry(l.routine), l.m20 ? (Lines{"motion " + n(l.m20) + " 4 0 0"}) : Lines{});
    EXPECT_EQ(sub(), l.m20 ? 21u : 20u);
    set_sub(21);
    entry(l.routine);
    EXPECT_EQ(sub(), l.m20 ? 1u : 21u);
    // In lobby state 6 every call hands the character to action 101.
    psp_store_u32(TALK + LOBBY_CONTEXT_MODE, 6);
    // No loop has a case for sub-step 30, so the logged action can come only from the check of the
    // lobby state.
    set_sub(30);
    EXPECT_EQ(entry(l.routine), (Lines{"action 0 101"}));
    // Cleared for the second loop, whose calls would otherwise be handed to action 101 as well.
    psp_store_u32(TALK + LOBBY_CONTEXT_MODE, 0);
  }
}
