/*
 * Drives the talk reaction one call at a time and checks the calls it makes, the step it leaves
 * behind and the character's fields. The fixture fills the two jump tables with handler addresses
 * and fakes the behaviour lookup, the route advance, the frame test and the flag calls. A test
 * steers the routine through behaviour, passed, talk_over, the talk page and layer 0's state. It
 * enters a step directly with at() or carries on from the current one with talk(). State is kept
 * between calls within a test, so the order of the checks matters.
 */
#include "game/lobby_task/lobby_characters/route_test_fixture.h"

#include "game_records/lobby_task/globals.h"

namespace lt = game::lobby_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;

namespace {

constexpr u32 ROSTER = 0x08BB0000;
constexpr u32 FRONT = 0x08BC0000;  // the character in front of the own player

}  // namespace

class SlotTalkTest : public RouteActionTest {
 protected:
  void SetUp() override {
    RouteActionTest::SetUp();
    psp_store_u32(RANK_SKIP_OBJECT_PTR, ROSTER);
    psp_store_u16(CHAR + LOBBY_CHARACTER_RECORD, 2);
    // Steps 0 and 112 both ask for the behaviour, so this check covers the arguments of the two
    // lookups.
    fake_fn(gs::gs_char_slot_behaviour::address, [this] {
      EXPECT_EQ(reg(R_A0), ROSTER);
      EXPECT_EQ(reg(R_A1), 2u);
      reg(R_V0) = behaviour;
    });
    logged_line(lt::lobby_char_flags1157_clear_area13::address, "area13 clear", {});
    logged_line(lt::lobby_char_flag1157_update::address, "area13 update", {}, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
    });
    // The route step is logged from a1, so a byte of 0xFF must arrive sign-extended as -1.
    logged_line(lt::lobby_char_route_advance::address, "advance", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    });
    logged_line(ge::animation_frame_window_test::address, "frame", [this](const guest_call& c) {
      return c.name + " " + std::to_string(static_cast<int>(c.f[0]));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CHAR + LOBBY_CHARACTER_ANIMATOR);
      reg(R_V0) = passed;
    });
    for (const bool set : {true, false}) {
      logged_line(set ? u32{ge::actor_flags_set::address} : u32{ge::actor_flags_clear::address},
                  set ? "hold on" : "hold off", {}, [this] { EXPECT_EQ(reg(R_A1), LOBBY_CHARACTER_FLAG_SET_HOLD); });
    }
    // The openings' table in behaviour order as the handlers lie, the closings likewise.
    const u32 openings[] = {0x09acee9c, 0x09aceea8, 0x09aceed4, 0x09acef00, 0x09acef50, 0x09acefc0,
                            0x09acefcc, 0x09acf000, 0x09acf024, 0x09acf088, 0x09acf0ec, 0x09acf158,
                            0x09acf18c, 0x09acf198, 0x09acf1c0};
    // Openings are filled for behaviours 0 to 14 and closings for 0 to 11, though the routine
    // accepts numbers up to 17 and 16. A test must stay within the filled rows or go past the
    // bounds.
    for (u32 i = 0; i < 15; ++i) psp_store_u32(TALK_OPENINGS + 4 * i, openings[i]);
    const u32 closings[] = {0x09acf7b4, 0x09acf7c0, 0x09acf7ec, 0x09acf818, 0x09acf83c, 0x09acf848,
                            0x09acf854, 0x09acf87c, 0x09acf8a0, 0x09acf8c4, 0x09acf8d0, 0x09acf8dc};
    for (u32 i = 0; i < 12; ++i) psp_store_u32(TALK_CLOSINGS + 4 * i, closings[i]);
  }
  // The mark is cleared first and expected back whatever the step, so each call has to set it
  // anew.
  Lines talk() {
    clear_mark();
    const Lines calls = entry(lt::lobby_talk_reaction_by_behaviour::address);
    EXPECT_EQ(mark(), 1u);
    return calls;
  }
  // Sets the step and nothing else, so countdown, turn fields and yaw carry over from the call
  // before.
  Lines at(u32 s) {
    set_step(s);
    return talk();
  }
  void motion_code(u32 c) { psp_store_u16(CHAR + LOBBY_CHARACTER_MOTION_CODE, c); }
  void talk_page(u32 p) { psp_store_u16(TALK + LOBBY_CONTEXT_TALK_PAGE, p); }
  s32 route_step() const { return kit::as_signed(kit::sext8(psp_load_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_2))); }

  // 18 is past both tables, so a test that picks no behaviour gets no handler at steps 0 and 112.
  u32 behaviour = 18, passed = 0;
};

TEST_F(SlotTalkTest, TheOpeningsChooseTheFirstStepByTheMotionPlaying) {
  struct Case {
    u32 behaviour, code;
    Lines calls;
    u32 step;
    s32 route;  // -9: unchanged
  };
  const Case cases[] = {
      {0, 1001, {}, 100, -9},
      {1, 1001, {"motion 1047 4 0 0"}, 10, -9},
      {2, 1001, {"motion 1042 4 0 0"}, 10, -9},
      {3, 1034, {}, 10, -9},
      {3, 1032, {"motion 1034 4 4 0"}, 10, -9},
      {3, 1001, {}, 100, -9},
      {4, 1031, {"motion 1063 4 0 0"}, 10, -9},  // the fake keeps 1031: still 10
      {4, 1084, {}, 10, -9},
      {4, 1054, {}, 100, -9},
      {5, 1001, {}, 5, -9},
      {6, 1002, {}, 100, 1},
      {6, 1003, {}, 100, 0},
      {7, 1001, {"motion 1034 4 0 0"}, 10, -9},
      {8, 1014, {"motion 1034 4 0 0"}, 10, 0},
      {8, 1034, {}, 10, 1},
      {8, 1001, {}, 100, 1},
      {9, 1015, {"motion 1034 4 0 0"}, 10, 0},
      {9, 1003, {}, 100, 1},
      {10, 1084, {}, 10, 1},
      {10, 1049, {}, 100, 1},
      {10, 1001, {}, 100, 0},
      {11, 1078, {}, 120, 1},
      {11, 1001, {}, 120, 0},
      {12, 1001, {}, 100, -9},
      {13, 1053, {}, 10, -9},
      {13, 1001, {}, 100, -9},
      {14, 1001, {}, 130, -9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.behaviour * 10000 + c.code);
    behaviour = c.behaviour;
    // The faked motion call leaves this code unchanged, so behaviour 8 at 1014 still reads 1014
    // after the call and stores route step 0.
    motion_code(c.code);
    // 0xF7 reads as -9, a value no opening writes, so -9 afterwards means the byte was left alone.
    psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_2, 0xF7);
    psp_store_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 0);
    EXPECT_EQ(at(0), c.calls);
    EXPECT_EQ(step(), c.step);
    EXPECT_EQ(route_step(), c.route == -9 ? -9 : c.route);
    if (c.behaviour == 1 || c.behaviour == 2) {
      EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE), 2u);
    }
  }
  behaviour = 18;  // beyond the table: the step stays 0
  EXPECT_EQ(at(0), Lines{});
  EXPECT_EQ(step(), 0u);
}

TEST_F(SlotTalkTest, TheOpeningClearsTheArea13FlagsOfTheCharacterInFrontOfThePlayer) {
  psp_store_u32(PLAYER + PLAYER_CHARACTER_TALK_TARGET, FRONT);
  psp_store_u16(FRONT + LOBBY_CHARACTER_RECORD, 2);
  behaviour = 0;
  EXPECT_EQ(at(0), (Lines{"area13 clear"}));
  psp_store_u16(FRONT + LOBBY_CHARACTER_RECORD, 3);
  EXPECT_EQ(at(0), Lines{});
  psp_store_u32(PLAYER + PLAYER_CHARACTER_TALK_TARGET, 0);
  EXPECT_EQ(at(0), Lines{});
}

TEST_F(SlotTalkTest, TheTurnToThePlayerAndTheGesturesByPage) {
  // The player stands a quarter turn to the side: 16384 / 10 is cut to 1638, and ten frames give
  // 16380.
  player_at(100, 0, 0);
  psp_store_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 3);
  EXPECT_EQ(at(100), (Lines{"motion 1001 10 0 0"}));
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_STEP), 1638);
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE), 0u);
  // Nine turning calls are silent; the tenth ends the turn and starts 1070 in the same call.
  for (u32 i = 1; i < 10; ++i) EXPECT_EQ(talk(), Lines{});
  EXPECT_EQ(talk(), (Lines{"motion 1070 4 0 0"}));
  EXPECT_EQ(yaw(), 16380u);
  EXPECT_EQ(step(), 102u);
  struct Page {
    u32 page, over;
    Lines calls;
    u32 step;
  };
  const Page pages[] = {
      {10, 0, {"motion 1092 4 0 0", "talk?"}, 103}, {29, 1, {"motion 1092 4 0 0", "talk?"}, 110},
      {12, 0, {"motion 1075 4 0 0", "talk?"}, 104}, {27, 0, {"motion 1075 4 0 0", "talk?"}, 104},
      {28, 0, {"talk?"}, 102},                       {9, 1, {"talk?"}, 110},
  };
  // Page 28 starts no gesture from step 102. Page 29 with the talk over still starts its motion
  // but ends at 110, because the talk test comes last.
  for (const Page& p : pages) {
    SCOPED_TRACE(p.page);
    talk_page(p.page);
    talk_over = p.over;
    EXPECT_EQ(at(102), p.calls);
    EXPECT_EQ(step(), p.step);
  }
  EXPECT_EQ(countdown(), 16);
}

TEST_F(SlotTalkTest, TheGestureStepsWaitForTheMotionAndThePage) {
  layer0_running(true);
  // Set although the motion still runs, so the empty log shows that step 103 does not even ask
  // before the motion's end.
  talk_over = 1;
  EXPECT_EQ(at(103), Lines{});  // no talk test while the motion runs
  layer0_running(false);
  EXPECT_EQ(at(103), (Lines{"talk?"}));
  EXPECT_EQ(step(), 110u);
  talk_page(28);
  layer0_running(true);
  EXPECT_EQ(at(104), (Lines{"motion 1071 6 0 0"}));
  EXPECT_EQ(step(), 105u);
  talk_page(30);
  EXPECT_EQ(at(104), (Lines{"motion 1001 8 0 0"}));
  EXPECT_EQ(step(), 106u);
  EXPECT_EQ(countdown(), 8);
  talk_page(5);
  EXPECT_EQ(at(104), Lines{});
  layer0_running(false);
  talk_over = 0;
  EXPECT_EQ(at(104), (Lines{"talk?"}));
  EXPECT_EQ(step(), 104u);
  EXPECT_EQ(at(105), (Lines{"frame 90"}));
  passed = 1;
  talk_page(28);
  EXPECT_EQ(at(105), (Lines{"frame 90", "motion 1092 4 0 0"}));
  EXPECT_EQ(step(), 103u);
  talk_page(3);
  // Cleared, so that the 8 checked below must come from this call and not from step 104 above.
  set_countdown(0);
  EXPECT_EQ(at(105), (Lines{"frame 90", "motion 1001 8 0 0"}));
  EXPECT_EQ(step(), 106u);
  EXPECT_EQ(countdown(), 8);
  // A countdown of 2 takes two calls: the first is silent and the second finishes it.
  set_countdown(2);
  EXPECT_EQ(at(106), Lines{});
  EXPECT_EQ(at(106), (Lines{"motion 1070 4 0 0"}));
  EXPECT_EQ(step(), 102u);
}

TEST_F(SlotTalkTest, AfterTheTalkTheTurnBackAndTheClosings) {
  set_countdown(1);
  // Step 100 has not run in this test, so the turn back gets its step by hand: ten frames of 100
  // take the yaw from 1000 to 0.
  psp_store_u16(CHAR + LOBBY_CHARACTER_TURN_STEP, 100);
  EXPECT_EQ(at(110), (Lines{"motion 1001 10 0 0"}));
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_FRAMES), 10);
  set_yaw(1000);
  for (u32 i = 1; i < 10; ++i) talk();
  EXPECT_EQ(step(), 111u);
  talk();
  EXPECT_EQ(step(), 112u);
  EXPECT_EQ(yaw(), 0u);
  struct Closing {
    u32 behaviour;
    Lines calls;
    u32 step;
  };
  const Closing closings[] = {
      {0, {}, 200}, {1, {"motion 1048 4 0 0"}, 205}, {2, {"motion 1040 4 0 0"}, 205}, {3, {"motion 1032 4 33 0"}, 205},
      {4, {}, 225}, {5, {}, 220}, {6, {"motion 1033 4 0 0"}, 215}, {7, {"motion 1033 4 0 0"}, 215},
      {8, {"motion 1033 4 0 0"}, 215}, {9, {}, 220}, {10, {}, 200}, {11, {}, 200},
  };
  for (const Closing& c : closings) {
    SCOPED_TRACE(c.behaviour);
    behaviour = c.behaviour;
    // The 1 here and the 9 below are markers: a closing that leaves the bytes alone shows them
    // again, while behaviour 6 clears the first and behaviours 1 and 2 set the second to 2.
    psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_2, 1);
    psp_store_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 9);
    EXPECT_EQ(at(112), c.calls);
    EXPECT_EQ(step(), c.step);
    EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE), c.behaviour == 1 || c.behaviour == 2 ? 2u : 9u);
    EXPECT_EQ(route_step(), c.behaviour == 6 ? 0 : 1);
  }
  behaviour = 17;
  EXPECT_EQ(at(112), Lines{});
  EXPECT_EQ(step(), 112u);
}

TEST_F(SlotTalkTest, TheNoTurnByteKeepsTheYaw) {
  psp_store_u8(CHAR + LOBBY_CHARACTER_NO_TURN, 1);
  // Leftovers of an earlier turn, nonzero so that the clearing is visible.
  psp_store_u16(CHAR + LOBBY_CHARACTER_TURN_STEP, 9);
  psp_store_u16(CHAR + LOBBY_CHARACTER_TURN_FRAMES, 5);
  psp_store_u16(CHAR + LOBBY_CHARACTER_TURN_AMOUNT, 9);
  set_yaw(77);
  at(100);
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_FRAMES), 0);
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_STEP), 0);
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_AMOUNT), 0);
  // With 0 frames the turn is over on its first call, so 1070 starts without the nine silent ones.
  EXPECT_EQ(talk(), (Lines{"motion 1070 4 0 0"}));
  EXPECT_EQ(yaw(), 77u);
  set_countdown(1);
  at(110);
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_FRAMES), 0);
  talk();
  EXPECT_EQ(step(), 112u);
}

TEST_F(SlotTalkTest, ThePinTheTurnWithMotion1078AndTheWait) {
  put(CHAR + LOBBY_CHARACTER_WALK_TARGET, 5, 6, 7);
  EXPECT_EQ(at(115), (Lines{"motion 1038 4 0 0"}));
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_POSITION + 8), 7.0f);
  EXPECT_EQ(step(), 116u);
  layer0_running(false);
  EXPECT_EQ(at(116), Lines{});
  EXPECT_EQ(step(), 115u);
  layer0_running(true);
  talk_over = 1;
  EXPECT_EQ(at(116), (Lines{"talk?"}));
  EXPECT_EQ(step(), 205u);
  place(0, 0, 0);
  // The player is half a turn away: -32768 / 10 is cut toward zero to -3276. Ten frames of it are
  // later taken back in full, which is why the yaw ends at 0.
  player_at(0, 0, -100);
  psp_store_u8(CHAR + LOBBY_CHARACTER_NO_TURN, 1);  // step 120 turns whatever the byte
  psp_store_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 3);
  EXPECT_EQ(at(120), (Lines{"motion 1078 10 0 0"}));
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE), 0u);
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_STEP), -3276);
  for (u32 i = 1; i < 10; ++i) talk();
  EXPECT_EQ(step(), 121u);
  talk();
  EXPECT_EQ(step(), 122u);
  talk_over = 0;
  // Step 122 sets the hold flag on each call, so it is logged again below, and it is dropped only
  // in the call that finds the talk over.
  EXPECT_EQ(talk(), (Lines{"hold on", "talk?"}));
  talk_over = 1;
  EXPECT_EQ(talk(), (Lines{"hold on", "talk?", "hold off"}));
  EXPECT_EQ(step(), 123u);
  EXPECT_EQ(countdown(), 16);
  set_countdown(1);
  talk();
  EXPECT_EQ(step(), 124u);
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_FRAMES), 10);
  for (u32 i = 0; i < 10; ++i) talk();
  EXPECT_EQ(step(), 220u);
  EXPECT_EQ(yaw(), 0u);
  talk_over = 0;
  EXPECT_EQ(at(130), (Lines{"talk?"}));
  EXPECT_EQ(step(), 130u);
}

TEST_F(SlotTalkTest, TheLeavingSteps) {
  EXPECT_EQ(at(200), (Lines{"action 0 147", "area13 update"}));
  // The waypoint value 0x10000 + 158 gives action 158 in place of 147.
  waypoints({{0, 0, 0, 0x10000 + 158}}, 0);
  EXPECT_EQ(at(200), (Lines{"action 0 158", "area13 update"}));
  layer0_running(true);
  EXPECT_EQ(at(205), Lines{});
  layer0_running(false);
  EXPECT_EQ(at(205), (Lines{"action 0 147", "area13 update"}));
  EXPECT_EQ(at(210), Lines{});
  EXPECT_EQ(step(), 210u);
  psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_2, 0xFF);  // a route step of -1
  EXPECT_EQ(at(215), (Lines{"frame 46"}));
  passed = 1;
  EXPECT_EQ(at(215), (Lines{"frame 46", "advance -1", "area13 update"}));
  EXPECT_EQ(at(220), (Lines{"advance -1", "area13 update"}));
  EXPECT_EQ(at(7), Lines{});  // a step without a row
}

TEST_F(SlotTalkTest, TheTurnBackToTheKeptHeadingHandsOverAtStep1) {
  // -4096 - 65536 = -69632, whose low 16 bits are -4096 again. A tenth is cut to -409, so ten
  // frames end 4090 lower and not 4096.
  set_yaw(0x10000);
  psp_store_u16(CHAR + LOBBY_CHARACTER_PLACED_YAW, 0xF000);  // -4096
  EXPECT_EQ(at(225), Lines{});
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_AMOUNT), -4096);
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_STEP), -409);
  EXPECT_EQ(step(), 226u);
  for (u32 i = 1; i < 10; ++i) EXPECT_EQ(talk(), Lines{});
  psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_2, 0);
  EXPECT_EQ(talk(), (Lines{"action 0 147", "area13 update"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_2), 1u);
  EXPECT_EQ(yaw(), 0x10000u - 4090u);
}

TEST_F(SlotTalkTest, TheBridgingStepsWaitForTheMotionToEnd) {
  // The step changes in the call that sees the motion end, but the empty log shows that the next
  // step's own motion waits for another call.
  for (const auto& [s, next] : {std::pair{5u, 115u}, std::pair{10u, 100u}}) {
    layer0_running(true);
    EXPECT_EQ(at(s), Lines{});
    EXPECT_EQ(step(), s);
    layer0_running(false);
    EXPECT_EQ(at(s), Lines{});
    EXPECT_EQ(step(), next);
  }
}
