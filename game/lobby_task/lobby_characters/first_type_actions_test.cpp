/*
 * Drives the lobby character routines of actions 132 to 145 one call at a time against fake guest
 * memory. The fixture wires up the pointers the routines follow and replaces the game functions
 * they call with fakes that write a short text line. A test seeds the character, talk context,
 * route or player, calls entry() for one frame and compares the returned lines, then checks the
 * fields the routine left behind. Most routines are small state machines, so a test either plays
 * the steps in sequence or jumps into one with set_step(). Order within a test matters, because
 * each call continues from the state the previous one stored.
 */
#include "game/lobby_task/lobby_characters/route_test_fixture.h"

#include <cmath>

#include "game/eboot/stage_support/area_object.h"
#include "game_records/lobby_task/globals.h"

namespace lt = game::lobby_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;

namespace {

// Guest addresses at least 0x1000 apart, so that fields written at offsets from one block stay
// clear of the next. DESCRIPTOR_GETTER holds no data: it is a call target, placed in the vtable
// and bound to a fake.
constexpr u32 ADDRESSER = 0x08B70000;
constexpr u32 AREA_MANAGER = 0x08B74000;
constexpr u32 AREA = 0x08B75000;
constexpr u32 AREA_VTABLE = 0x08B76000;
constexpr u32 DESCRIPTOR_GETTER = 0x08B77000;
constexpr u32 DESCRIPTOR = 0x08B78000;
constexpr u32 POINT = 0x08B79000;
constexpr u32 MENU = 0x08B7A000;
constexpr u32 CAMERA = 0x08B7B000;

}  // namespace

// Adds to the route fixture what these actions reach beyond the character itself: the stage area,
// the menu, the camera and the talk functions. The fakes check their object argument on every
// call, so a wrong pointer fails even when the logged line looks right.
class FirstTypeTest : public RouteActionTest {
 protected:
  void SetUp() override {
    // An override replaces the base SetUp, so it has to be called explicitly, and before the
    // stores and fakes below that build on it.
    RouteActionTest::SetUp();
    // Builds the chain to the area point: the global points to the manager, its first word to the
    // area, the area's first word to the vtable, whose descriptor slot yields the getter. The
    // getter returns DESCRIPTOR, whose entries field leads to POINT. A test moves the point by
    // writing its position at POINT.
    psp_store_u32(AREA_MANAGER_PTR, AREA_MANAGER);
    psp_store_u32(AREA_MANAGER, AREA);
    psp_store_u32(AREA, AREA_VTABLE);
    psp_store_u32(AREA_VTABLE + AREA_OBJECT_VT_DESCRIPTOR, DESCRIPTOR_GETTER);
    psp_store_u32(DESCRIPTOR + STAGE_DESCRIPTOR_ENTRIES, POINT);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(CAMERA_PTR, CAMERA);
    fake_fn(DESCRIPTOR_GETTER, [this] {
      EXPECT_EQ(reg(R_A0), AREA);
      reg(R_V0) = DESCRIPTOR;
    });
    // Setting and clearing share one body, since both must act on the character's hold flag alone;
    // just the logged word differs.
    for (const bool set : {true, false}) {
      logged_line(set ? u32{ge::actor_flags_set::address} : u32{ge::actor_flags_clear::address},
                  set ? "rest on" : "rest off", {}, [this] {
        EXPECT_EQ(reg(R_A0), CHAR);
        EXPECT_EQ(reg(R_A1), LOBBY_CHARACTER_FLAG_SET_HOLD);
      });
    }
    logged_line(lt::lobby_char_route_advance::address, "advance", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
    });
    logged_line(lt::lobby_obj_move_setup::address, "glide", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
    });
    // Two spawn functions log under the same word. The variant taking a scale appends it from the
    // first float argument, so "mark 0" and "mark 0 x3.000000" tell which of them ran. The six
    // decimals come from std::to_string.
    logged_line(gs::spawn_class19_on_entity_unit::address, "mark", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
    });
    logged_line(gs::spawn_class19_on_entity::address, "mark", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " x" + std::to_string(c.f[0]);
    }, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
    });
    logged_line(ge::camera_shake_request::address, "camera", {}, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A1), 0u);
    });
    logged_line(lt::lobby_post_msg::address, "msg", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), TALK);
    });
    logged_line(lt::talk_find_script::address, "script", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), TALK);
      // The returned pointer carries the requested id in its low bits, so a stored script pointer
      // shows which id was looked up: id 23 gives 0x0A000017.
      reg(R_V0) = 0x0A000000 + reg(R_A1);
    });
    // Text and kind lookups leave no line of their own. Their results encode the page number and
    // surface in the "page" line instead.
    fake_fn(lt::talk_page_text::address, [this] {
      EXPECT_EQ(reg(R_A0), TALK);
      reg(R_V0) = 0x0A100000 + reg(R_A1);
    });
    fake_fn(lt::talk_page_kind::address, [this] {
      EXPECT_EQ(reg(R_A0), TALK);
      reg(R_V0) = 0x40 + reg(R_A1);
    });
    // Subtracting the text base turns the pointer back into the page number. Page 3 therefore logs
    // as 3, followed by the second argument, the kind 0x40 + 3 = 67 and the choice.
    logged_line(ge::ui_list_cursor_update::address, "page", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1) - 0x0A100000) + " " + n(c.arg(2)) + " " + n(c.arg(3)) + " " +
                    n(c.arg(4));
    }, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      // Wider than a byte on purpose of the check in the approach test: the busy field there must
      // end up as 0x07, the low byte.
      reg(R_V0) = 0x1207;
    });
  }
};

// The character at the origin facing 0: a point at +x is a quarter turn away (0x4000), whose
// tenth is 1638.
TEST_F(FirstTypeTest, TheDispatcherRunsTheRoutineOfTheActionAndStandsIdleOtherwise) {
  // 131 and 146 lie directly outside the handled actions 132 to 145; 0 and 255 are the ends of a
  // byte. The second call returns no lines because the idle motion is requested in step 0 alone.
  for (const u32 a : {0u, 131u, 146u, 255u}) {
    SCOPED_TRACE(a);
    action(a);
    set_step(0);
    EXPECT_EQ(entry(lt::lobby_char_actions_100_145::address), (Lines{"motion 1001 2 0 0"}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(entry(lt::lobby_char_actions_100_145::address), Lines{});
  }
  // 133 rests without a blend from frame 88, 134 blends over 14: one routine, a1 the variant.
  for (const auto& [a, motion] : {std::pair{133u, "motion 1074 0 88 0"}, std::pair{134u, "motion 1074 14 0 0"}}) {
    action(a);
    set_step(0);
    // The 7 is a variant that would start no motion, so the motion line proves that the dispatcher
    // passes its own a1 to the routine.
    EXPECT_EQ(entry(lt::lobby_char_actions_100_145::address, 7), (Lines{"rest on", motion}));
  }
  // Actions whose routines have their own tests below are recognised here by one telling effect:
  // 144 by the x coordinate of the post, 145 by the route choice, 139, 132 and 138 by their first
  // motion.
  action(144);
  set_step(0);
  entry(lt::lobby_char_actions_100_145::address);
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_POSITION), 1960.0f);
  action(145);
  EXPECT_EQ(entry(lt::lobby_char_actions_100_145::address), (Lines{"action 0 140"}));
  action(139);
  set_step(0);
  EXPECT_EQ(entry(lt::lobby_char_actions_100_145::address), (Lines{"motion 1015 2 0 0"}));
  action(132);
  set_step(0);
  EXPECT_EQ(entry(lt::lobby_char_actions_100_145::address), (Lines{"motion 1001 8 0 0"}));
  action(137);
  set_step(0);
  // With flag 29 already set the talk part is skipped, which keeps the expected list free of
  // script and page lines.
  flags = {29};
  EXPECT_EQ(entry(lt::lobby_char_actions_100_145::address), (Lines{"flag 428", "motion 1075 4 0 0", "mark 0 x3.000000"}));
  action(138);
  set_step(0);
  EXPECT_EQ(entry(lt::lobby_char_actions_100_145::address), (Lines{"motion 1015 2 0 0"}));
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_FRAMES), 10);
}

TEST_F(FirstTypeTest, TheDispatcherHandsTheFollowersToTheirRoutines) {
  // The three routines are replaced by stubs, so this checks the dispatch and nothing of what they
  // do.
  const std::pair<u32, u32> routines[] = {{141, lt::lobby_follow_player::address},
                                          {142, lt::lobby_follow_char4::address},
                                          {143, lt::lobby_gesture_beside_char4::address}};
  // All stubs are installed before the first dispatch, so a wrong target shows up as another
  // number in the log. The init-capture a = a is needed because C++17 does not let a lambda
  // capture a structured binding directly.
  for (const auto& [a, address] : routines) {
    logged_line(address, "routine", [a = a](const guest_call& c) { return c.name + " " + n(a); });
  }
  for (const auto& [a, address] : routines) {
    action(a);
    EXPECT_EQ(entry(lt::lobby_char_actions_100_145::address), (Lines{"routine " + n(a)}));
  }
}

TEST_F(FirstTypeTest, TheRestVariantOutsideZeroAndOneStartsNoMotion) {
  // The step still advances, so an unknown variant rests in whatever motion was playing and goes
  // on to wait for the end of the rest.
  EXPECT_EQ(entry(lt::lobby_rest_until_player_leaves::address, 2), (Lines{"rest on"}));
  EXPECT_EQ(step(), 1u);
}

TEST_F(FirstTypeTest, TheRouteStepMovesOnWrapsAtTheEndAndHandsOverWithin50) {
  // Each waypoint is x, y, z and an action, and the list ends with action 0xFFFFFFFF. The last
  // argument is the route index to start from.
  waypoints({{100, 0, 0, 150}, {0, 0, 100, 132}, {0, 0, 0, 0xFFFFFFFF}}, 0);
  // Step 0: the stand while busy.
  set_step(0);
  clear_mark();
  EXPECT_EQ(entry(lt::lobby_route_step_to_next::address), (Lines{"motion 1001 8 0 0"}));
  EXPECT_EQ(mark(), 1u);
  EXPECT_EQ(step(), 1u);
  // A nonzero seed makes the reset to 0 visible; otherwise the check below would pass without any
  // store.
  psp_store_u32(CHAR + LOBBY_CHARACTER_ROUTE_FRAMES, 33);
  clear_mark();
  set_step(1);
  EXPECT_EQ(entry(lt::lobby_route_step_to_next::address), (Lines{"motion 1003 8 0 0"}));
  EXPECT_EQ(route_index(), 1u);  // the next waypoint is a real one
  EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_ROUTE_FRAMES), 0u);
  EXPECT_EQ(mark(), 1u);
  // From the last real waypoint the end marker wraps the index to 0.
  waypoints({{100, 0, 0, 150}, {0, 0, 100, 132}, {0, 0, 0, 0xFFFFFFFF}}, 1);
  set_step(1);
  entry(lt::lobby_route_step_to_next::address);
  EXPECT_EQ(route_index(), 0u);
  EXPECT_EQ(step(), 2u);
  // Step 2: a tenth of the quarter turn to (100, 0, 0); 100 away: no hand-over.
  clear_mark();
  EXPECT_EQ(entry(lt::lobby_route_step_to_next::address), Lines{});
  EXPECT_EQ(yaw(), 1638u);
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_AMOUNT), 0x4000);
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_STEP), 1638);
  EXPECT_EQ(mark(), 1u);
  // Exactly 50.0 away counts; the waypoint's action is taken as an unsigned halfword.
  psp_store_u32(ROUTE + LOBBY_ROUTE_RECORD_ACTION, 0x1234FF96);
  place(50, 0, 0);
  EXPECT_EQ(entry(lt::lobby_route_step_to_next::address), (Lines{"action 0 65430"}));
  // Step 3 and above: nothing, and the busy byte is left alone.
  set_step(3);
  clear_mark();
  EXPECT_EQ(entry(lt::lobby_route_step_to_next::address), Lines{});
  EXPECT_EQ(mark(), 0u);
}

TEST_F(FirstTypeTest, TheRouteWalkAdvancesWithinReachOnly) {
  waypoints({{0, 30, 0, 139}}, 0);  // straight above: the heading is 0x4000, the distance 30
  set_step(1);
  // The stored yaw may leave the 16-bit range. The difference is taken modulo 0x10000, so 0x4000
  // against 0x10000 is still +0x4000, and a tenth of it is added to the unwrapped value.
  set_yaw(0x10000);  // never wrapped: the difference is still a quarter turn
  EXPECT_EQ(entry(lt::lobby_route_walk_e::address), (Lines{"advance 1"}));
  EXPECT_EQ(yaw(), 0x10000u + 1638u);
  // The height counts in the distance: only y differs here, and 50.01 is just beyond the reach of
  // 50.
  waypoints({{0, 50.01f, 0, 139}}, 0);
  EXPECT_EQ(entry(lt::lobby_route_walk_e::address), Lines{});
  set_step(2);
  EXPECT_EQ(entry(lt::lobby_route_walk_e::address), Lines{});
}

TEST_F(FirstTypeTest, TheAreaPointTurnRunsTenFramesThenHolds700) {
  put(POINT + STAGE_DESC_ENTRY_POSITION, 100, 5, 0);
  EXPECT_EQ(entry(lt::lobby_face_area_point::address), (Lines{"motion 1015 2 0 0"}));
  EXPECT_EQ(yaw(), 0u);  // stored, not applied
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_FRAMES), 10);
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_STEP), 1638);
  place(0, 0, 500);  // moved during the turn: the stored step still applies
  // Ten frames of 1638 make 16380, four short of 0x4000, because the division by ten drops the
  // remainder. The routine does not snap to the exact heading afterwards.
  for (u32 i = 0; i < 10; ++i) entry(lt::lobby_face_area_point::address);
  EXPECT_EQ(yaw(), 16380u);
  EXPECT_EQ(step(), 1u);
  // A leftover value, to show that the hold starts from a cleared field whatever an earlier step
  // or action left in it.
  set_countdown(55);
  entry(lt::lobby_face_area_point::address);  // the eleventh frame ends the turn
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(countdown(), 0);
  EXPECT_EQ(yaw(), 16380u);
  // 699 silent calls; the 700th is the one that starts the standing motion. After that step 3 does
  // nothing more.
  for (u32 i = 1; i < 700; ++i) EXPECT_EQ(entry(lt::lobby_face_area_point::address), Lines{});
  EXPECT_EQ(entry(lt::lobby_face_area_point::address), (Lines{"motion 1001 4 0 0"}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(entry(lt::lobby_face_area_point::address), Lines{});
}

TEST_F(FirstTypeTest, ATurnSmallerThanTenFramesStillTakesElevenFrames) {
  put(POINT + STAGE_DESC_ENTRY_POSITION, 100, 0, 0);
  // 5 / 10 truncates to 0, so the yaw stays 5 units off for the whole turn. The length of the turn
  // depends on the frame count, not on reaching the heading.
  set_yaw(0x4000 - 5);  // d = 5: a per-frame turn of 0
  entry(lt::lobby_face_area_point::address);
  for (u32 i = 0; i < 10; ++i) entry(lt::lobby_face_area_point::address);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(yaw(), 0x4000u - 5);
  entry(lt::lobby_face_area_point::address);
  EXPECT_EQ(step(), 2u);
}

TEST_F(FirstTypeTest, TheRestEndsByTheLobbyStateOrThePlayersDistanceFromTheAnchor) {
  // The walk target serves as the anchor the player's distance is measured from.
  put(CHAR + LOBBY_CHARACTER_WALK_TARGET, 0, 0, 0);
  struct Case {
    u32 state;
    bool flag29;
    u32 player_action;
    f32 distance;
    bool gets_up;
  };
  // In state 15 the player's action alone decides: 0 ends the rest, while 9 and 10 keep it even at
  // distance 5000 or with flag 29 clear. In states 0 and 14 the rest ends once flag 29 is clear or
  // the player is more than 130 away; exactly 130 still counts as near.
  const Case cases[] = {
      {15, true, 9, 5000, false}, {15, false, 10, 0, false}, {15, true, 0, 0, true},
      {0, true, 0, 130.0f, false}, {0, true, 9, 130.01f, true}, {0, false, 0, 0, true},
      {14, true, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state * 1000 + c.player_action);
    psp_store_u32(TALK + LOBBY_CONTEXT_MODE, c.state);
    flags.clear();
    if (c.flag29) flags.insert(29);
    player_action(c.player_action);
    player_at(0, 0, c.distance);
    // Entered at step 1 for every case, past the start of the rest, so that the log holds nothing
    // but the getting up.
    set_step(1);
    const Lines calls = entry(lt::lobby_rest_until_player_leaves::address);
    EXPECT_EQ(calls, c.gets_up ? (Lines{"rest off", "motion 1073 4 0 0"}) : Lines{});
    EXPECT_EQ(step(), c.gets_up ? 2u : 1u);
  }
  set_step(2);
  // Step 2 waits for the getting-up motion to finish before it requests the stand and loads 30
  // into the counter. The hand-over to action 141 then falls on the 30th call, after 29 silent
  // ones.
  layer0_running(true);
  EXPECT_EQ(entry(lt::lobby_rest_until_player_leaves::address), Lines{});
  layer0_running(false);
  EXPECT_EQ(entry(lt::lobby_rest_until_player_leaves::address), (Lines{"motion 1001 10 0 0"}));
  EXPECT_EQ(half1268(), 30u);
  for (u32 i = 1; i < 30; ++i) EXPECT_EQ(entry(lt::lobby_rest_until_player_leaves::address), Lines{});
  EXPECT_EQ(entry(lt::lobby_rest_until_player_leaves::address), (Lines{"action 0 141"}));
}

TEST_F(FirstTypeTest, TheApproachTurnsToTheAddresserThenStepsBackFromThePlayer) {
  psp_store_u32(CHAR + LOBBY_CHARACTER_ADDRESSER, ADDRESSER);
  put(ADDRESSER + LOBBY_CHARACTER_POSITION, 100, 0, 0);
  // Page 3 and choice 2 are the talk already in progress. The approach refreshes that page instead
  // of opening its own, so both numbers must come back in the "page" line.
  psp_store_u16(TALK + LOBBY_CONTEXT_TALK_PAGE, 3);
  psp_store_u8(TALK + LOBBY_CONTEXT_TALK_CHOICE, 2);
  psp_store_u32(TALK + LOBBY_CONTEXT_TALK_TYPING, 9);
  player_at(0, 0, 500);
  EXPECT_EQ(entry(lt::lobby_approach_and_face_player::address),
            (Lines{"player 0 31 0", "motion 1002 2 0 0", "page 3 -1 67 2"}));
  EXPECT_EQ(speed(), 1.0f);
  EXPECT_EQ(mark(), 1u);
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_STEP), 1638);
  EXPECT_EQ(psp_load_u32(TALK + LOBBY_CONTEXT_TALK_PAGE_TEXT), 0x0A100003u);
  EXPECT_EQ(psp_load_u8(TALK + LOBBY_CONTEXT_TALK_BUSY), 0x07u);
  flags.insert(29);  // the refresh stops; the action goes on the same
  // Ten turning frames and one that ends the turn, the same count as in the area-point turn.
  for (u32 i = 0; i < 11; ++i) entry(lt::lobby_approach_and_face_player::address);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(yaw(), 16380u);
  player_at(0, 0, 78.0f);  // exactly 78.0: no step back
  EXPECT_EQ(entry(lt::lobby_approach_and_face_player::address), Lines{});
  // The distance is the root of 100 + 400 + 1600, about 45.83. The target lies on the line from
  // the player through the character, 78 from the player: x = 10 - 78 * 10 / 45.83, about -7.02,
  // and z about -28.08. The height does not follow this formula, which would give about -14.04; it
  // is expected to be 0.
  player_at(10, 20, 40);  // the character at (0, 0, 0), 46 away: back to 78.0 from the player
  place(0, 0, 0);
  // Seeds the fourth component so that its clearing shows. It is later compared as an integer,
  // which accepts the bit pattern of +0.0 and no other.
  psp_store_float(CHAR + LOBBY_CHARACTER_MOVE_TARGET + 12, 5.0f);
  EXPECT_EQ(entry(lt::lobby_approach_and_face_player::address), (Lines{"glide 20", "motion 1010 4 0 0"}));
  EXPECT_EQ(step(), 3u);
  const f32 len = std::sqrt(10.0f * 10.0f + 20.0f * 20.0f + 40.0f * 40.0f);
  EXPECT_NEAR(psp_load_float(CHAR + LOBBY_CHARACTER_MOVE_TARGET), 10.0f - 78.0f * 10.0f / len, 1e-3);
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_MOVE_TARGET + 4), 0.0f);
  EXPECT_NEAR(psp_load_float(CHAR + LOBBY_CHARACTER_MOVE_TARGET + 8), 40.0f - 78.0f * 40.0f / len, 1e-3);
  EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_MOVE_TARGET + 12), 0u);
  // Step 3: a fifth of the way to the player; the turn fields stay.
  player_at(100, 0, 0);
  set_yaw(0);
  psp_store_u16(CHAR + LOBBY_CHARACTER_TURN_STEP, 77);
  EXPECT_EQ(entry(lt::lobby_approach_and_face_player::address), Lines{});
  // 0x4000 / 5 = 3276 is applied at once and computed anew from the player's position. The stored
  // step from the first turn is not used, hence the untouched 77.
  EXPECT_EQ(yaw(), 0x4000u / 5);
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_STEP), 77);
}

TEST_F(FirstTypeTest, TheApproachOnThePlayersSpotGlidesToThePlayersGround) {
  // At distance 0 there is no direction to step back along. The glide still starts, since 0 is
  // less than 78, but the target must be the shared spot itself and not the result of a division
  // by zero.
  set_step(2);
  place(30, 7, 40);
  player_at(30, 7, 40);
  flags.insert(29);
  EXPECT_EQ(entry(lt::lobby_approach_and_face_player::address), (Lines{"glide 20", "motion 1010 4 0 0"}));
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_MOVE_TARGET), 30.0f);
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_MOVE_TARGET + 4), 7.0f);
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_MOVE_TARGET + 8), 40.0f);
}

TEST_F(FirstTypeTest, TheEvent427ReactionMarksPlaysAndHandsOverOnceThePlayerIsFree) {
  psp_store_u16(CHAR + LOBBY_CHARACTER_HALF_1268, 0);  // 0 already: the first mark at once
  randoms = {12};                                        // 12 mod 5 + 3 = 5 frames to the next
  EXPECT_EQ(entry(lt::lobby_event_427_reaction::address),
            (Lines{"mark 1", "random", "flag 427", "motion 1014 4 38 0"}));
  EXPECT_EQ(half1268(), 5u);
  EXPECT_EQ(psp_load_u8(TALK + LOBBY_CONTEXT_PROGRESS_STAGE), 1u);
  EXPECT_EQ(speed(), 3.0f);
  EXPECT_EQ(countdown(), 20);
  // The countdown of 20 is used up by the 20th call, so 19 calls must leave the step at 1.
  for (u32 i = 1; i < 20; ++i) entry(lt::lobby_event_427_reaction::address);
  EXPECT_EQ(step(), 1u);
  // Moves the next mark far enough away that no "mark" or "random" line mixes into the expected
  // lists of the following calls.
  psp_store_u16(CHAR + LOBBY_CHARACTER_HALF_1268, 9);
  EXPECT_EQ(entry(lt::lobby_event_427_reaction::address), (Lines{"motion 1018 4 0 0", "player 0 30 1"}));
  EXPECT_EQ(speed(), 1.0f);
  layer0_running(false);
  EXPECT_EQ(entry(lt::lobby_event_427_reaction::address), (Lines{"motion 1001 4 0 0"}));
  EXPECT_EQ(step(), 3u);
  // Step 3: no more marks; waits while the player acts.
  psp_store_u16(CHAR + LOBBY_CHARACTER_HALF_1268, 1);
  player_action(4);
  EXPECT_EQ(entry(lt::lobby_event_427_reaction::address), Lines{});
  EXPECT_EQ(half1268(), 1u);
  player_action(0);
  EXPECT_EQ(entry(lt::lobby_event_427_reaction::address), (Lines{"action 0 138"}));
}

TEST_F(FirstTypeTest, Character139TakesItsOwnRouteFromTheFirstWaypoint) {
  // The route is read through this global, so the character must receive the pointer stored there
  // and not the global's own address.
  psp_store_u32(EVENT427_ROUTE, 0x08B50000);
  psp_store_u16(CHAR + LOBBY_CHARACTER_AREA, 139);
  // The index and frame count of the previous route are seeded because both must be reset: index 4
  // would point into the new table at an unrelated entry.
  psp_store_u16(CHAR + LOBBY_CHARACTER_ROUTE_INDEX, 4);
  psp_store_u32(CHAR + LOBBY_CHARACTER_ROUTE_FRAMES, 40);
  // The choice between action 138 and the route is made in step 3. The default character goes to
  // 138 in the test above; area 139 gets the route and action 139.
  set_step(3);
  EXPECT_EQ(entry(lt::lobby_event_427_reaction::address), (Lines{"action 0 139"}));
  EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_ROUTE_TABLE), 0x08B50000u);
  EXPECT_EQ(route_index(), 0u);
  EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_ROUTE_FRAMES), 0u);
}

TEST_F(FirstTypeTest, TheEvent428TalkShowsPage5WaitsAndClosesTheEvent) {
  // Seeds a talk id, a typing position and a choice that must not leak into the event's talk: the
  // script is found by id 23, and page 5 is shown with -1 and choice 0.
  psp_store_u8(CHAR + LOBBY_CHARACTER_TALK_ID, 23);
  psp_store_u32(TALK + LOBBY_CONTEXT_TALK_TYPING, 9);
  psp_store_u8(TALK + LOBBY_CONTEXT_TALK_CHOICE, 3);
  EXPECT_EQ(entry(lt::lobby_event_428_talk_a::address),
            (Lines{"flag 428", "script 23", "motion 1011 4 0 0", "mark 0", "page 5 -1 69 0"}));
  EXPECT_EQ(psp_load_u32(TALK + LOBBY_CONTEXT_TALK_SCRIPT), 0x0A000017u);
  // Stage 2 is what the route choice of action 145 later reads to select the special route; the
  // event 427 reaction stores 1 here.
  EXPECT_EQ(psp_load_u8(TALK + LOBBY_CONTEXT_PROGRESS_STAGE), 2u);
  layer0_running(false);
  EXPECT_EQ(entry(lt::lobby_event_428_talk_a::address), (Lines{"motion 1007 6 0 0", "page 5 -1 69 0"}));
  EXPECT_EQ(countdown(), 100);
  // 99 calls of the wait, leaving the 100th to close the event. Each of them also refreshes the
  // page, which is why their lines are not compared.
  for (u32 i = 1; i < 100; ++i) entry(lt::lobby_event_428_talk_a::address);
  // Busy and mode are set just before the closing call, so the zeros afterwards can be credited to
  // that call.
  psp_store_u8(TALK + LOBBY_CONTEXT_BUSY, 1);
  psp_store_u32(TALK + LOBBY_CONTEXT_MODE, 6);
  EXPECT_EQ(entry(lt::lobby_event_428_talk_a::address),
            (Lines{"motion 1001 24 0 0", "camera", "flag 29", "msg 14"}));  // the refresh has stopped
  EXPECT_EQ(psp_load_u8(TALK + LOBBY_CONTEXT_BUSY), 0u);
  EXPECT_EQ(psp_load_u32(TALK + LOBBY_CONTEXT_MODE), 0u);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(entry(lt::lobby_event_428_talk_a::address), (Lines{"action 0 141"}));
  EXPECT_EQ(half(LOBBY_CHARACTER_HALF_1266), 16);
}

TEST_F(FirstTypeTest, TheEvent428TalksWithFlag29SetLeaveTheTalkAlone) {
  for (const u32 routine : {u32{lt::lobby_event_428_talk_a::address}, u32{lt::lobby_event_428_talk_b::address}}) {
    flags = {29};
    set_step(0);
    // Page 2 stands for a talk that must survive. With flag 29 set the first step still raises
    // flag 428, starts its motion and places its mark, but leaves page and script alone.
    psp_store_u16(TALK + LOBBY_CONTEXT_TALK_PAGE, 2);
    const Lines first = entry(routine);
    EXPECT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0], "flag 428");
    EXPECT_EQ(psp_load_u16(TALK + LOBBY_CONTEXT_TALK_PAGE), 2u);
    EXPECT_EQ(psp_load_u32(TALK + LOBBY_CONTEXT_TALK_SCRIPT), 0u);
    psp_store_u32(TALK + LOBBY_CONTEXT_MODE, 6);
    // The closing step is 2 for talk A, which has a wait in between, and 1 for talk B. A countdown
    // of 1 lets A's wait run out on this call, and the stopped layer 0 lets B go on.
    set_step(routine == u32{lt::lobby_event_428_talk_a::address} ? 2 : 1);
    set_countdown(1);
    layer0_running(false);
    clear_log();
    const Lines close = entry(routine);
    // Motion and camera remain; "flag 29" and "msg 14" drop out because the flag is set already.
    // The mode is reset to 0 all the same.
    EXPECT_EQ(close.size(), 2u);
    EXPECT_EQ(close[1], "camera");
    EXPECT_EQ(psp_load_u32(TALK + LOBBY_CONTEXT_MODE), 0u);
  }
}

TEST_F(FirstTypeTest, TheEvent428TalkBHasNoWait) {
  layer0_running(true);
  EXPECT_EQ(entry(lt::lobby_event_428_talk_b::address),
            (Lines{"flag 428", "script 0", "motion 1075 4 0 0", "mark 0 x3.000000", "page 5 -1 69 0"}));
  // While the motion runs, a frame does no more than refresh the page. The end of the motion
  // closes the event in that same call, where talk A would first count down 100 frames.
  EXPECT_EQ(entry(lt::lobby_event_428_talk_b::address), (Lines{"page 5 -1 69 0"}));
  layer0_running(false);
  EXPECT_EQ(entry(lt::lobby_event_428_talk_b::address), (Lines{"motion 1001 4 0 0", "camera", "flag 29", "msg 14"}));
  EXPECT_EQ(step(), 2u);
  layer0_running(true);
  EXPECT_EQ(entry(lt::lobby_event_428_talk_b::address), Lines{});
  layer0_running(false);
  EXPECT_EQ(entry(lt::lobby_event_428_talk_b::address), (Lines{"action 0 141"}));
  EXPECT_EQ(half(LOBBY_CHARACTER_HALF_1266), 16);
  set_step(3);
  EXPECT_EQ(entry(lt::lobby_event_428_talk_b::address), Lines{});
}

TEST_F(FirstTypeTest, ThePausingWalkPausesOnARandomBitAndWrapsWithoutOne) {
  // The blend into the walk depends on the current motion: 8 frames from 1007, but 4 when the walk
  // 1003 is already the recorded one.
  psp_store_u16(CHAR + LOBBY_CHARACTER_MOTION_CODE, 1007);
  EXPECT_EQ(entry(lt::lobby_route_walk_pausing::address), (Lines{"motion 1003 8 0 0"}));
  set_step(0);
  psp_store_u16(CHAR + LOBBY_CHARACTER_MOTION_CODE, 1003);
  EXPECT_EQ(entry(lt::lobby_route_walk_pausing::address), (Lines{"motion 1003 4 0 0"}));
  // The action must be set because the routine compares the next waypoint's action with the
  // character's own: equal restarts the walk, different hands over.
  action(140);
  waypoints({{60, 0, 0, 140}, {0, 0, 40, 140}, {0, 0, 0, 0xFFFFFFFF}}, 0);
  EXPECT_EQ(entry(lt::lobby_route_walk_pausing::address), Lines{});  // 60 away
  EXPECT_EQ(route_index(), 0u);
  waypoints({{50, 0, 0, 140}, {0, 0, 40, 150}, {0, 0, 0, 0xFFFFFFFF}}, 0);
  randoms = {3, 0xFFE5};  // bit 0: pause, 0xFFE5 & 31 = 5
  EXPECT_EQ(entry(lt::lobby_route_walk_pausing::address), (Lines{"random", "random", "motion 1007 10 0 0"}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(countdown(), 315);
  // The index moves on before the pause begins, so the hand-over after it uses the action of
  // waypoint 1, the one to walk to next.
  EXPECT_EQ(route_index(), 1u);
  psp_store_u32(CHAR + LOBBY_CHARACTER_ROUTE_FRAMES, 9);
  // With 2 left the first call is silent and the second hands over. The 9 above shows that the
  // route frames are cleared then.
  set_countdown(2);
  EXPECT_EQ(entry(lt::lobby_route_walk_pausing::address), Lines{});
  EXPECT_EQ(entry(lt::lobby_route_walk_pausing::address), (Lines{"action 0 150"}));  // waypoint 1's action
  EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_ROUTE_FRAMES), 0u);
  // No pause (bit 0 clear) onto a waypoint of this action: the walk restarts at step 0.
  waypoints({{0, 0, 0, 140}, {0, 0, 40, 0x7700 + 140}, {0, 0, 0, 0xFFFFFFFF}}, 0);
  set_step(1);
  // 2 has bit 0 clear, so one draw is enough; the second draw, for the length of the pause, does
  // not happen.
  randoms = {2};
  psp_store_u32(CHAR + LOBBY_CHARACTER_ROUTE_FRAMES, 9);
  EXPECT_EQ(entry(lt::lobby_route_walk_pausing::address), (Lines{"random"}));
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_ROUTE_FRAMES), 0u);
  // The end marker: back to waypoint 0 without a draw; its action decides.
  waypoints({{0, 0, 0, 0x10000 + 151}, {0, 0, 0, 0xFFFFFFFF}}, 0);
  set_step(1);
  EXPECT_EQ(entry(lt::lobby_route_walk_pausing::address), (Lines{"action 0 151"}));
  EXPECT_EQ(route_index(), 0u);
  set_step(3);
  EXPECT_EQ(entry(lt::lobby_route_walk_pausing::address), Lines{});
}

TEST_F(FirstTypeTest, TheHalfTurnReadsAsMinus32768) {
  waypoints({{0, 0, -500, 140}}, 0);
  set_step(1);
  set_yaw(0x8000 + 0x8000);  // toward -z the heading is 0x8000 (+1 by the truncation), d = 0x8001 - 0x10000
  entry(lt::lobby_route_walk_pausing::address);
  // A turn of about half a circle is read as a signed halfword and so goes the negative way. The
  // division truncates toward zero: -32767 and -32768 both give -3276.
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_STEP), -3276);
}

TEST_F(FirstTypeTest, ThePostPlacesTheCharacterOnce) {
  place(5, 6, 7);
  // The motion code already equals the requested 1001. The routine clears it first, so that the
  // request does not meet its own motion as the current one.
  psp_store_u16(CHAR + LOBBY_CHARACTER_MOTION_CODE, 1001);
  psp_store_u32(CHAR + LOBBY_CHARACTER_ROUTE_TABLE, ROUTE);
  EXPECT_EQ(entry(lt::lobby_stand_at_post::address), (Lines{"rest off", "motion 1001 0 0 0"}));
  EXPECT_EQ(psp_load_u16(CHAR + LOBBY_CHARACTER_MOTION_CODE), 0u);  // cleared before the request (faked)
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_POSITION), 1960.0f);
  // The height is kept from the seeded position; x and z are replaced by the post's coordinates.
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_POSITION + 4), 6.0f);
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_POSITION + 8), 948.0f);
  EXPECT_EQ(yaw(), 0x9000u);
  EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_ROUTE_TABLE), 0u);
  EXPECT_EQ(step(), 1u);
  // The second call neither moves the character nor logs anything: the placing belongs to step 0.
  EXPECT_EQ(entry(lt::lobby_stand_at_post::address), Lines{});
}

TEST_F(FirstTypeTest, TheRouteChoiceFollowsTheLobbyEvent) {
  // Both globals hold pointers, and the character must receive their contents. The two values
  // differ so that the table shows which route was taken.
  psp_store_u32(PAUSING_WALK_ROUTE, 0x08B51000);
  psp_store_u32(SPECIAL_ROUTES, 0x08B52000);
  // Stages 0 and 1 share the pausing walk with action 140; stage 2, stored by the event 428 talks,
  // selects the special route with action 141. Index and frames are seeded anew in each round, so
  // each branch has to reset them itself.
  for (const u32 kind : {0u, 1u, 2u}) {
    psp_store_u8(TALK + LOBBY_CONTEXT_PROGRESS_STAGE, kind);
    psp_store_u16(CHAR + LOBBY_CHARACTER_ROUTE_INDEX, 3);
    psp_store_u32(CHAR + LOBBY_CHARACTER_ROUTE_FRAMES, 3);
    EXPECT_EQ(entry(lt::lobby_choose_route_by_event::address), (Lines{kind == 2 ? "action 0 141" : "action 0 140"}));
    EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_ROUTE_TABLE), kind == 2 ? 0x08B52000u : 0x08B51000u);
    EXPECT_EQ(route_index(), 0u);
    EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_ROUTE_FRAMES), 0u);
  }
}
