/*
 * Drives the action handlers and the reaction, idle and route routines one frame at a time on a
 * character in simulated memory, and compares the calls they make with expected text lines. The
 * fixture replaces the player lookup, random numbers, joint position, object spawn and route
 * advance with fakes that check their arguments. Each test sets the step, countdown and layer
 * state it needs, calls a routine through the entry helper and then reads back the fields. Because
 * that helper clears the log first, each comparison covers a single frame.
 */
#include "game/lobby_task/lobby_characters/char_test_fixture.h"

#include <map>

#include "game_records/eboot/game_state.h"

namespace lt = game::lobby_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;

namespace {

// The manager address is only compared as an argument. The player address is also read, as its
// position field is what the character turns towards.
constexpr u32 PLAYERS = 0x08B60000;
constexpr u32 PLAYER = 0x08B68000;

}  // namespace

// Adds to the common character fixture the fakes that these routines need. The test bodies steer
// the fakes through the members at the end: which player is found and which random values come
// next.
class ReactionTest : public CharTest {
 protected:
  void SetUp() override {
    // The common set-up goes first, so the stores and fakes below are laid over a prepared
    // character.
    CharTest::SetUp();
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 2);
    // Not logged, so the player lookup is missing from the expected lines and is checked only by
    // its arguments. The result is read from the member at call time, which lets a test change it
    // to 0 halfway through.
    fake_fn(ge::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      EXPECT_EQ(reg(R_A1), 2u);
      reg(R_V0) = player;
    });
    // Hands out the queued values in order and 0 once the queue is empty, so a test that does not
    // care about the draw need not fill it.
    logged_line(ge::random16::address, "random", {}, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = randoms.empty() ? 0 : randoms.front();
      if (!randoms.empty()) randoms.erase(randoms.begin());
    });
    logged_line(lt::lobby_char_route_advance::address, "advance", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
    });
    // Writes three floats (1, 2, 3) and leaves the fourth word alone. The spawn fake can then tell
    // that the routine itself cleared that word, and the saved address shows that the same vector
    // was passed on.
    fake_fn(ge::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
      EXPECT_EQ(reg(R_A2), 12u);
      for (u32 i = 0; i < 3; ++i) psp_store_float(reg(R_A1) + 4 * i, 1.0f + i);
      joint_vector = reg(R_A1);
    });
    logged_line(gs::gs_object_spawn_at_position::address, "object", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), joint_vector);
      EXPECT_EQ(psp_load_float(reg(R_A0) + 4), 2.0f);
      EXPECT_EQ(psp_load_u32(reg(R_A0) + 12), 0u);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
    });
    // The fakes above hold the fixture and not a copy of this value, so setting it after them is
    // early enough.
    player = PLAYER;
  }
  // Runs exactly one frame and returns only that frame's lines. The second argument is there for
  // the handlers, whose incoming a1 must not leak into the idle variant.
  Lines entry(u32 address, u32 a1 = 0) {
    clear_log();
    reg(R_A0) = CHAR;
    reg(R_A1) = a1;
    call(address);
    return lines();
  }
  void action(u32 n) { psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_NUMBER, n); }
  // Serves both the character and the player, because the routine reads both positions at the same
  // offset.
  void put(u32 object, f32 x, f32 y, f32 z) {
    psp_store_float(object + LOBBY_CHARACTER_POSITION, x);
    psp_store_float(object + LOBBY_CHARACTER_POSITION + 4, y);
    psp_store_float(object + LOBBY_CHARACTER_POSITION + 8, z);
  }
  u32 sub() const { return psp_load_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_2); }
  void set_sub(u32 v) { psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_2, v); }
  u32 player = 0, joint_vector = 0;
  std::vector<u32> randoms;
};

// Each handler gets the numbers it knows and at least one it does not know. Number 116 appears
// both as a listening action and as an unknown one, which shows that the handlers do not share a
// table.
TEST_F(ReactionTest, TheHandlersRunTheRoutineOfTheActionNumberOrTheirIdle) {
  struct Routine {
    u32 address;
    std::string name;
  };
  const Routine routines[] = {
      {lt::lobby_action_listen::address, "listen"}, {lt::lobby_action_face_player_1007::address, "face_1007"},
      {lt::lobby_action_face_player_1029::address, "face_1029"}, {lt::lobby_action_idle_pick3::address, "pick3"},
      {lt::lobby_action_idle::address, "idle"}, {lt::lobby_action_side_turn::address, "side_turn"},
      {lt::lobby_action_idle_effect::address, "idle_effect"}, {lt::lobby_char_action169::address, "169"},
      {lt::lobby_char_action125::address, "125"}, {lt::lobby_char_action130::address, "130"},
      {lt::lobby_char_action129::address, "129"}, {lt::lobby_char_action128::address, "128"},
      {lt::lobby_char_action127::address, "127"}, {lt::lobby_char_action126::address, "126"},
      {lt::lobby_action_pose_1049::address, "pose_1049"}, {lt::lobby_action_route_motion_1002::address, "motion_1002"},
      {lt::lobby_action_route_motion_1004::address, "motion_1004"}, {lt::lobby_action_idle_1057::address, "idle_1057"},
      {lt::lobby_action_turn_sweep::address, "turn_sweep"}, {lt::lobby_action_face_player_resume::address, "resume"},
      {lt::lobby_action_pose_1073::address, "pose_1073"}, {lt::lobby_action_walk_route_1011::address, "walk_1011"},
      {lt::lobby_action_idle_pick4::address, "pick4"}};
  for (const auto& r : routines) {
    const std::string name = r.name;
    const Line idle = [](const guest_call& c) { return c.name + " " + n(c.arg(1)); };
    // Only the plain idle prints its a1, so that the variant can be compared. For the others the
    // name is enough, and the check on a0 shows that the character reached them.
    logged_line(r.address, r.name.c_str(), name == "idle" ? idle : Line{}, [this] { EXPECT_EQ(reg(R_A0), CHAR); });
  }
  const struct {
    u32 handler, action;
    std::string want;
  } cases[] = {
      {lt::lobby_char_actions_listen::address, 116, "listen"},
      {lt::lobby_char_actions_listen::address, 100, "face_1007"},
      {lt::lobby_char_actions_listen::address, 105, "pick3"},
      {lt::lobby_char_actions_face_1007::address, 100, "face_1007"},
      {lt::lobby_char_actions_face_1007::address, 116, "idle 1"},
      {lt::lobby_char_actions_face_1029::address, 100, "face_1029"},
      {lt::lobby_char_actions_face_1029::address, 101, "idle 1"},
      {lt::lobby_char_actions_side_turn::address, 100, "side_turn"},
      {lt::lobby_char_actions_side_turn::address, 116, "idle_effect"},
      {lt::lobby_char_actions_118_130::address, 169, "169"}, {lt::lobby_char_actions_118_130::address, 125, "125"},
      {lt::lobby_char_actions_118_130::address, 130, "130"}, {lt::lobby_char_actions_118_130::address, 129, "129"},
      {lt::lobby_char_actions_118_130::address, 128, "128"}, {lt::lobby_char_actions_118_130::address, 127, "127"},
      {lt::lobby_char_actions_118_130::address, 126, "126"}, {lt::lobby_char_actions_118_130::address, 124, "pose_1049"},
      {lt::lobby_char_actions_118_130::address, 123, "motion_1002"},
      {lt::lobby_char_actions_118_130::address, 122, "motion_1004"},
      {lt::lobby_char_actions_118_130::address, 121, "idle_1057"},
      {lt::lobby_char_actions_118_130::address, 120, "turn_sweep"},
      {lt::lobby_char_actions_118_130::address, 100, "resume"},
      {lt::lobby_char_actions_118_130::address, 119, "pose_1073"},
      {lt::lobby_char_actions_118_130::address, 118, "walk_1011"},
      {lt::lobby_char_actions_118_130::address, 131, "pick4"}, {lt::lobby_char_actions_118_130::address, 117, "pick4"},
  };
  // The routines of this part run for real: their first frame shows which one ran.
  const std::map<std::string, Lines> own = {
      {"face_1007", {"motion 1007 8 0 0"}},       {"face_1029", {"motion 1029 8 0 0"}},
      {"pick3", {"random", "motion 1001 4 0 0"}}, {"idle_effect", {"random", "motion 1031 0 0 0"}},
      {"motion_1002", {"motion 1002 4 0 0"}},     {"motion_1004", {"motion 1004 4 0 0"}},
      {"walk_1011", {"motion 1011 4 0 0"}},       {"pick4", {"random", "motion 1001 4 0 0"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.handler << " " << c.action);
    action(c.action);
    // The real routines move the step on, so without these two resets a later case would not show
    // its first-frame lines.
    set_step(0);
    set_sub(0);
    const auto it = own.find(c.want);
    // The 0x55 in a1 is a marker: the expected "idle 1" shows that the handler replaced it.
    // Routines listed with their own first-frame lines are compared with those, the rest with
    // their logged name.
    EXPECT_EQ(entry(c.handler, 0x55), it != own.end() ? it->second : Lines{c.want});
  }
}

// Follows one whole reaction through steps 0 to 4 for both motion pairs, counting frames exactly
// at each change of step.
TEST_F(ReactionTest, TheTalkReactionTurnsListensWaitsAndTurnsBack) {
  const struct {
    u32 routine, turn, listen;
  } families[] = {{lt::lobby_action_face_player_1007::address, 1007, 1008},
                  {lt::lobby_action_face_player_1029::address, 1029, 1030}};
  for (const auto& f : families) {
    SCOPED_TRACE(f.turn);
    put(CHAR, 0.0f, 0.0f, 0.0f);
    put(PLAYER, 100.0f, 0.0f, 0.0f);  // facing 0x4000
    // The player along +x lies at angle 0x4000, so the turn is 0x4000 - 0x7000 = -0x3000, or
    // -12288 units.
    psp_store_u32(CHAR + LOBBY_CHARACTER_HEADING, 0x7000);  // D = -0x3000
    const f32 placed[4] = {1.0f, 2.0f, 3.0f, 4.0f};
    for (u32 i = 0; i < 4; ++i) psp_store_float(CHAR + LOBBY_CHARACTER_PLACED_POSITION + 4 * i, placed[i]);
    // The record at index 0 has action 0x78, which is 120. That is the action expected when the
    // reaction ends.
    route({0x78, 0x79, 0xFFFFFFFF}, 0);
    set_step(0);
    talk_over = 0;
    clear_mark();
    EXPECT_EQ(entry(f.routine), (Lines{"motion " + std::to_string(f.turn) + " 8 0 0"}));
    EXPECT_EQ(mark(), 1u);
    // A tenth of -12288 is -1228.8, and the stored step drops the fraction.
    EXPECT_EQ(half(LOBBY_CHARACTER_TURN_STEP), -1228);
    // The first frame only prepared the turn, so ten more are needed. They add up to -12280, 8
    // units short of facing the player exactly, and the tenth one also moves to step 2.
    for (int i = 0; i < 10; ++i) entry(f.routine);
    EXPECT_EQ(yaw(), 0x7000u - 12280);
    EXPECT_EQ(step(), 2u);
    layer0_running(false);
    EXPECT_EQ(entry(f.routine), (Lines{"motion " + std::to_string(f.listen) + " 8 0 0"}));  // no talk test this frame
    // While the listening motion is still playing, each frame asks about the talk instead of
    // restarting the motion.
    layer0_running(true);
    EXPECT_EQ(entry(f.routine), (Lines{"talk?"}));
    talk_over = 1;
    entry(f.routine);
    EXPECT_EQ(step(), 3u);
    // The countdown of 16 passes in silence for 15 frames, and the 16th starts motion 1001 and the
    // turn back.
    for (int i = 0; i < 15; ++i) EXPECT_EQ(entry(f.routine), (Lines{}));
    EXPECT_EQ(entry(f.routine), (Lines{"motion 1001 10 0 0"}));
    EXPECT_EQ(step(), 4u);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(entry(f.routine), (Lines{}));
    // The mark is cleared just before the last frame, so the check below shows that this frame
    // sets it again.
    clear_mark();
    EXPECT_EQ(entry(f.routine), (Lines{"action 0 120"}));
    EXPECT_EQ(mark(), 1u);
    // The same step is undone ten times, so the heading returns to exactly 0x7000 in spite of the
    // dropped fraction.
    EXPECT_EQ(yaw(), 0x7000u);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_POSITION + 4 * i), placed[i]);
  }
}

// Covers the paths on which no turn takes place: the no-turn flag, and a player lookup that gives
// 0.
TEST_F(ReactionTest, TheTalkReactionWithoutTurnOrRouteOrPlayer) {
  const u32 r = lt::lobby_action_face_player_1007::address;
  psp_store_u8(CHAR + LOBBY_CHARACTER_NO_TURN, 1);
  // Nonzero values are planted here so that the zeros checked below must come from the routine.
  psp_store_u16(CHAR + LOBBY_CHARACTER_TURN_STEP, 5);
  psp_store_u16(CHAR + LOBBY_CHARACTER_TURN_AMOUNT, 5);
  set_step(0);
  entry(r);
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_STEP), 0);
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_AMOUNT), 0);
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_FRAMES), 0);
  // With zero turn frames, step 1 is over on its first call.
  entry(r);
  EXPECT_EQ(step(), 2u);
  set_step(3);
  // A countdown of 1 runs out on the next call, which skips the 16-frame wait.
  set_countdown(1);
  entry(r);
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_FRAMES), 0);
  // No route has been set in this test, so the fallback action 106 is used.
  EXPECT_EQ(entry(r), (Lines{"action 0 106"}));
  psp_store_u8(CHAR + LOBBY_CHARACTER_NO_TURN, 0);
  player = 0;
  set_step(0);
  entry(r);
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_FRAMES), 0);
  // Step 5 is beyond the last one, so the routine must neither call anything nor mark the
  // reaction.
  set_step(5);
  clear_mark();
  EXPECT_EQ(entry(r), (Lines{}));
  EXPECT_EQ(mark(), 0u);
}

TEST_F(ReactionTest, ThePick3IdleChoosesByTheRandomPercentage) {
  const u32 r = lt::lobby_action_idle_pick3::address;
  // Only the low byte, 3, becomes the countdown. The high byte is there to show that it is masked
  // off.
  randoms = {0x1203};
  EXPECT_EQ(entry(r), (Lines{"random", "motion 1001 4 0 0"}));
  EXPECT_EQ(countdown(), 3);
  EXPECT_EQ(sub(), 1u);
  EXPECT_EQ(entry(r), (Lines{}));
  EXPECT_EQ(entry(r), (Lines{}));
  EXPECT_EQ(entry(r), (Lines{"random"}));  // a wait of 3 ends on its third frame
  const struct {
    u32 random, step;
  } picks[] = {{139, 0}, {140, 1}, {179, 1}, {180, 2}, {0x10000 + 99, 2}};
  // The draws sit on both sides of the limits at 40 and 80. The last one, 0x10000 + 99, tells
  // 16-bit masking from none: unmasked, 65635 would leave 35 and pick step 0.
  for (const auto& p : picks) {
    SCOPED_TRACE(p.random);
    set_step(0);
    set_sub(1);
    set_countdown(0);
    randoms = {p.random};
    EXPECT_EQ(entry(r), (Lines{"random"}));
    EXPECT_EQ(step(), p.step);
    EXPECT_EQ(sub(), 0u);
  }
  set_step(1);
  set_sub(0);
  EXPECT_EQ(entry(r), (Lines{"motion 1005 4 0 0"}));
  set_step(2);
  set_sub(0);
  EXPECT_EQ(entry(r), (Lines{"motion 1006 4 0 0"}));
  EXPECT_EQ(sub(), 1u);
  layer0_running(true);
  EXPECT_EQ(entry(r), (Lines{}));
  layer0_running(false);
  entry(r);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(sub(), 0u);
  // Step 3 belongs to no state, so the frame passes without a call.
  set_step(3);
  EXPECT_EQ(entry(r), (Lines{}));
}

TEST_F(ReactionTest, TheEffectIdleSpawnsOnEvery16thCounterWhileShown) {
  const u32 r = lt::lobby_action_idle_effect::address;
  // The largest masked value, 127, gives the longest wait of 255 frames.
  randoms = {0x7F};
  EXPECT_EQ(entry(r), (Lines{"random", "motion 1031 0 0 0"}));
  EXPECT_EQ(countdown(), 255);
  EXPECT_EQ(step(), 1u);
  psp_store_u8(CHAR + LOBBY_CHARACTER_ALPHA, 255);
  psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, 32);
  EXPECT_EQ(entry(r), (Lines{"object 11"}));
  psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, 33);
  EXPECT_EQ(entry(r), (Lines{}));
  // The counter 48 would allow a spawn, so the empty result is due to the alpha of 254 alone. The
  // alpha stays at 254 afterwards, which keeps object lines out of the later checks.
  psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, 48);
  psp_store_u8(CHAR + LOBBY_CHARACTER_ALPHA, 254);
  EXPECT_EQ(entry(r), (Lines{}));
  set_countdown(1);
  // The low two bits of 4 are zero, which picks motion 1032. The 5 used further down has a nonzero
  // low bit and leads back to the wait.
  randoms = {4};
  EXPECT_EQ(entry(r), (Lines{"random"}));
  EXPECT_EQ(step(), 10u);
  set_step(1);
  set_countdown(0);
  randoms = {5};
  entry(r);
  EXPECT_EQ(step(), 0u);
  set_step(10);
  EXPECT_EQ(entry(r), (Lines{"motion 1032 8 0 0"}));
  EXPECT_EQ(step(), 11u);
  layer0_running(false);
  EXPECT_EQ(entry(r), (Lines{"motion 1031 8 0 0"}));
  EXPECT_EQ(step(), 0u);
}

TEST_F(ReactionTest, ThePick4IdleWaitsThenPlaysOneOfThreeMotions) {
  const u32 r = lt::lobby_action_idle_pick4::address;
  action(131);
  // A nonzero override is planted so that the check for 0 proves the routine cleared it.
  psp_store_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 3);
  // Bit 7 is masked away, so 0x80 counts as 0 and gives the shortest wait, 128.
  randoms = {0x80};
  EXPECT_EQ(entry(r), (Lines{"random", "motion 1001 4 0 0"}));
  // Step 2 after a single call shows that steps 0 and 1 ran in the same frame.
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_START_ACTION), 131u);
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE), 0u);
  EXPECT_EQ(countdown(), 128);
  const struct {
    u32 bits, step;
    std::string motion;
  } picks[] = {{3, 1, ""}, {2, 20, "motion 1003 4 0 0"}, {1, 10, "motion 1002 4 0 0"}, {0, 30, "motion 1004 4 0 0"}};
  for (const auto& p : picks) {
    SCOPED_TRACE(p.bits);
    set_step(2);
    set_countdown(0);
    // The added 0x10 is outside the two low bits and must not change the choice.
    randoms = {0x10 + p.bits};
    EXPECT_EQ(entry(r), (Lines{"random"}));
    EXPECT_EQ(step(), p.step);
    // A pick of 3 goes straight back to the wait, so it has no motion to follow.
    if (!p.motion.empty()) {
      EXPECT_EQ(entry(r), (Lines{p.motion}));
      EXPECT_EQ(step(), p.step + 1);
      layer0_running(true);
      EXPECT_EQ(entry(r), (Lines{}));
      layer0_running(false);
      entry(r);
      EXPECT_EQ(step(), 1u);
    }
  }
}

TEST_F(ReactionTest, TheRouteWalkSteersAndAdvancesWithin50) {
  const u32 r = lt::lobby_action_walk_route_1011::address;
  action(118);
  EXPECT_EQ(entry(r), (Lines{"motion 1011 4 0 0"}));
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_START_ACTION), 118u);
  // The route index is 1, so the point that counts is in the second record, one record size into
  // the table.
  route({118, 118, 0xFFFFFFFF}, 1);
  put(CHAR, 0.0f, 0.0f, 0.0f);
  psp_store_float(ROUTE + LOBBY_ROUTE_RECORD_SIZE + 0, 100.0f);  // record 1 along +x
  // The point along +x lies at 0x4000, which leaves 0x100 = 256 units to turn. A tenth without its
  // fraction is 25. At 100.0 away the point is still out of reach, so nothing is logged.
  psp_store_u32(CHAR + LOBBY_CHARACTER_HEADING, 0x4000 - 0x100);
  EXPECT_EQ(entry(r), (Lines{}));
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_STEP), 25);
  EXPECT_EQ(yaw(), 0x4000u - 0x100 + 25);
  psp_store_float(ROUTE + LOBBY_ROUTE_RECORD_SIZE + 0, 0.0f);
  // The point is now straight above the character, so only its height makes up the distance.
  // Exactly 50.0 still advances, and 50.5 below does not.
  psp_store_float(ROUTE + LOBBY_ROUTE_RECORD_SIZE + 4, 50.0f);
  EXPECT_EQ(entry(r), (Lines{"advance 1"}));
  psp_store_float(ROUTE + LOBBY_ROUTE_RECORD_SIZE + 4, 50.5f);
  EXPECT_EQ(entry(r), (Lines{}));
}

TEST_F(ReactionTest, TheRouteMotionsPlayOnceThenAdvance) {
  const struct {
    u32 routine, motion;
  } routines[] = {{lt::lobby_action_route_motion_1004::address, 1004}, {lt::lobby_action_route_motion_1002::address, 1002}};
  for (const auto& m : routines) {
    set_step(0);
    EXPECT_EQ(entry(m.routine), (Lines{"motion " + std::to_string(m.motion) + " 4 0 0"}));
    EXPECT_EQ(step(), 1u);
    layer0_running(true);
    EXPECT_EQ(entry(m.routine), (Lines{}));
    layer0_running(false);
    EXPECT_EQ(entry(m.routine), (Lines{"advance 1"}));
    // Step 2 is not handled, so even an ended motion does not advance the route there.
    set_step(2);
    EXPECT_EQ(entry(m.routine), (Lines{}));
  }
}
