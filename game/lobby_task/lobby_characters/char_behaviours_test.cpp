/*
 * Tests the behaviour routines of a lobby character by calling them by address on one character
 * record in emulated memory. A test sets the character's action, step, route and talk fields, runs
 * a routine for one frame at a time and compares the calls it made, logged as text lines, with the
 * expected ones. Callees are replaced by fakes, so a request such as "action 0 102" is logged and
 * the test itself stores the action it wants next. State stays in the record between calls, so the
 * order of the calls within a test matters.
 */
#include "game/lobby_task/lobby_characters/char_test_fixture.h"

#include "game_records/eboot/game_state.h"
#include "game_records/lobby_task/globals.h"

namespace lt = game::lobby_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;

namespace {

// Distinct addresses for the player manager, the player object and the member state, so the fakes
// can tell from a0 whether a routine passed the right object.
constexpr u32 PLAYERS = 0x08B60000;
constexpr u32 PLAYER = 0x08B68000;
constexpr u32 MEMBER_STATE = 0x08B80000;

}  // namespace

// Adds to the shared fixture the fakes for the variant handlers, the player lookup and the random
// numbers. The fakes read player, word108 and randoms when they are called, so a test can change
// them between two frames.
class BehaviourTest : public CharTest {
 protected:
  void SetUp() override {
    CharTest::SetUp();
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(RANK_SKIP_OBJECT_PTR, MEMBER_STATE);
    // The player lookup must be asked for this index: its fake expects 1 in a1.
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 1);
    const struct {
      u32 address;
      const char* name;
    } handlers[] = {{lt::lobby_char_actions_face_1007::address, "face_1007"},
                    {lt::lobby_char_actions_listen::address, "listen"},
                    {lt::lobby_char_actions_side_turn::address, "side_turn"},
                    {lt::lobby_char_actions_face_1029::address, "face_1029"},
                    {lt::lobby_char_actions_118_130::address, "118_130"},
                    {lt::lobby_char_actions_random_idle::address, "random_idle"},
                    {lt::lobby_char_actions_162_172::address, "162_172"},
                    {lt::lobby_char_actions_132_145::address, "132_145"},
                    {lt::lobby_action_talk_react_pairs::address, "react_pairs"}};
    for (const auto& h : handlers) {
      // The lambda runs long after this loop has ended, so it takes its own copy of the name for
      // the failure message.
      const std::string name = h.name;
      logged_line(h.address, h.name, {}, [this, name] { EXPECT_EQ(reg(R_A0), CHAR) << name; });
    }
    logged_line(ge::player_table_get::address, "player", {}, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = player;
    });
    fake_fn(gs::object_get_word108::address, [this] {
      EXPECT_EQ(reg(R_A0), MEMBER_STATE);
      reg(R_V0) = word108;
    });
    logged_line(ge::random16::address, "random", {}, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      // Numbers are handed out in the order the test queued them. With an empty queue the result
      // is 0, which a coin toss reads as even.
      reg(R_V0) = randoms.empty() ? 0 : randoms.front();
      if (!randoms.empty()) randoms.erase(randoms.begin());
    });
    player = PLAYER;
  }
  // Runs a routine once on CHAR and returns only the calls of that run, because the log is cleared
  // first. The registers are left as the routine set them, so a test can read v0 afterwards.
  Lines entry(u32 address, u32 a1 = 0) {
    clear_log();
    reg(R_A0) = CHAR;
    reg(R_A1) = a1;
    call(address);
    return lines();
  }
  void action(u32 n) { psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_NUMBER, n); }
  void put(u32 object, f32 x, f32 y, f32 z) {
    psp_store_float(object + LOBBY_CHARACTER_POSITION, x);
    psp_store_float(object + LOBBY_CHARACTER_POSITION + 4, y);
    psp_store_float(object + LOBBY_CHARACTER_POSITION + 8, z);
  }
  // The point is the first three floats of a route record, so no field offset is added, unlike the
  // character's position in put.
  void route_point(u32 index, f32 x, f32 y, f32 z) {
    psp_store_float(ROUTE + LOBBY_ROUTE_RECORD_SIZE * index, x);
    psp_store_float(ROUTE + LOBBY_ROUTE_RECORD_SIZE * index + 4, y);
    psp_store_float(ROUTE + LOBBY_ROUTE_RECORD_SIZE * index + 8, z);
  }
  // Read as signed because the store is a u32 while the tests compare it with plain ints.
  s32 frames_spent() const { return kit::as_signed(psp_load_u32(CHAR + LOBBY_CHARACTER_ROUTE_FRAMES)); }
  u32 player = 0, word108 = 0;
  std::vector<u32> randoms;
};

// The kind chooses between two jump tables. Table entry v holds cases[v + 2], so variant 0 reaches
// "face_1007" and variant 7 reaches "132_145".
TEST_F(BehaviourTest, TheVariantUpdatePicksTheCaseOfTheKindsTableAndRunsTheRouteTimer) {
  const u32 cases[11] = {0x09abeab0, 0x09abeac0, 0x09abeafc, 0x09abeb0c, 0x09abeb1c, 0x09abeb2c,
                         0x09abeb3c, 0x09abeb4c, 0x09abeb5c, 0x09abeb6c, 0x09abeb74};
  const char* names[11] = {"", "", "face_1007", "listen", "side_turn", "face_1029", "118_130", "random_idle",
                           "162_172", "132_145", ""};
  for (u32 i = 0; i < 9; ++i) psp_store_u32(VARIANT_HANDLERS + 4 * i, cases[i + 2]);
  // The kind 0 table has six entries: the first two share their cases with the other table, and
  // the remaining four go to the case that calls no handler.
  for (u32 i = 0; i < 6; ++i) psp_store_u32(VARIANT_HANDLERS_KIND0 + 4 * i, cases[i < 2 ? 2 + i : 10]);
  psp_store_u8(CHAR + LOBBY_CHARACTER_KIND, 1);
  for (u32 v = 0; v < 11; ++v) {
    SCOPED_TRACE(v);
    psp_store_u8(CHAR + LOBBY_CHARACTER_BEHAVIOUR_VARIANT, v);
    psp_store_u8(CHAR + LOBBY_CHARACTER_NO_TALK, 1);
    // Variant 8 is the last table entry and calls nothing; 9 and 10 lie beyond the nine entries
    // and must call nothing either. The no-talk byte is set before the call to show that the
    // update clears it even then.
    EXPECT_EQ(entry(lt::lobby_char_variant_update::address), v < 8 ? Lines{names[v + 2]} : Lines{});
    EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_NO_TALK), 0u);
  }
  psp_store_u8(CHAR + LOBBY_CHARACTER_KIND, 0);
  // Variants 2 to 5 take the empty case and 6 and 7 are past the end of this shorter table, so
  // only 0 and 1 log a handler.
  for (u32 v = 0; v < 8; ++v) {
    SCOPED_TRACE(v);
    psp_store_u8(CHAR + LOBBY_CHARACTER_BEHAVIOUR_VARIANT, v);
    EXPECT_EQ(entry(lt::lobby_char_variant_update::address), v < 2 ? Lines{names[v + 2]} : Lines{});
  }
}

TEST_F(BehaviourTest, TheRouteTimerAdvancesWhenTheRecordsFramesAreUp) {
  // Sends the variants of this table to the case without a handler, so a logged line can come only
  // from the route timer.
  for (u32 i = 0; i < 6; ++i) psp_store_u32(VARIANT_HANDLERS_KIND0 + 4 * i, 0x09abeb74);
  route({110, 111, 0xFFFFFFFF}, 0);
  // Record 0 lasts 3 frames: the first two updates count 1 and 2, and the third moves to record 1,
  // clears the count and requests action 111.
  psp_store_u32(ROUTE + LOBBY_ROUTE_RECORD_FRAMES, 3);
  action(110);
  EXPECT_EQ(entry(lt::lobby_char_variant_update::address), (Lines{}));
  EXPECT_EQ(frames_spent(), 1);
  EXPECT_EQ(entry(lt::lobby_char_variant_update::address), (Lines{}));
  EXPECT_EQ(frames_spent(), 2);
  EXPECT_EQ(entry(lt::lobby_char_variant_update::address), (Lines{"action 0 111"}));
  EXPECT_EQ(frames_spent(), 0);
  EXPECT_EQ(half(LOBBY_CHARACTER_ROUTE_INDEX), 1);
  // Actions 100 and 101 hold the timer; a record of 0 frames is never left by time.
  for (const u32 a : {100u, 101u}) {
    action(a);
    psp_store_u32(CHAR + LOBBY_CHARACTER_ROUTE_FRAMES, 7);
    EXPECT_EQ(entry(lt::lobby_char_variant_update::address), (Lines{}));
    EXPECT_EQ(frames_spent(), 7);
  }
  action(111);
  EXPECT_EQ(entry(lt::lobby_char_variant_update::address), (Lines{}));
  EXPECT_EQ(frames_spent(), 7);  // record 1 lasts 0 frames
  // Without a route table there is no record to time, and the update must return without a
  // request.
  psp_store_u32(CHAR + LOBBY_CHARACTER_ROUTE_TABLE, 0);
  EXPECT_EQ(entry(lt::lobby_char_variant_update::address), (Lines{}));
}

TEST_F(BehaviourTest, TheRouteAdvanceWrapsAtTheEndMarkerAndRequestsOnlyANewAction) {
  // Starting on record 1, a step of 1 lands on the end marker, so the index wraps to 0 and that
  // record's action is requested.
  route({0x10105, 106, 0xFFFFFFFF}, 1);
  action(106);
  psp_store_u32(CHAR + LOBBY_CHARACTER_ROUTE_FRAMES, 9);
  EXPECT_EQ(entry(lt::lobby_char_route_advance::address, 0x101), (Lines{"action 0 261"}));  // low byte 1; 0x105 & 0xFFFF
  EXPECT_EQ(half(LOBBY_CHARACTER_ROUTE_INDEX), 0);
  EXPECT_EQ(frames_spent(), 0);
  action(5);  // the record's low byte: no request, the count still cleared
  psp_store_u32(CHAR + LOBBY_CHARACTER_ROUTE_FRAMES, 9);
  psp_store_u16(CHAR + LOBBY_CHARACTER_ROUTE_INDEX, 1);
  EXPECT_EQ(entry(lt::lobby_char_route_advance::address, 0xFF), (Lines{}));  // -1
  EXPECT_EQ(half(LOBBY_CHARACTER_ROUTE_INDEX), 0);
  EXPECT_EQ(frames_spent(), 0);
  // A step of 0 stays on record 0 and requests its action again, since 7 differs from its low byte
  // 5, but leaves the frame count at 9. Only a real step restarts the count.
  psp_store_u32(CHAR + LOBBY_CHARACTER_ROUTE_FRAMES, 9);
  action(7);
  EXPECT_EQ(entry(lt::lobby_char_route_advance::address, 0), (Lines{"action 0 261"}));
  EXPECT_EQ(frames_spent(), 9);
}

TEST_F(BehaviourTest, AMembersCharacterOrWord7IsNotAvailable) {
  // The comma operator makes the call first and reads v0 after it.
  EXPECT_EQ((entry(lt::lobby_char_available::address), reg(R_V0)), 1u);
  word108 = 7;
  EXPECT_EQ((entry(lt::lobby_char_available::address), reg(R_V0)), 0u);
  word108 = 0;
  psp_store_u8(CHAR + LOBBY_CHARACTER_MEMBER_INDEX, 2);
  EXPECT_EQ((entry(lt::lobby_char_available::address), reg(R_V0)), 0u);
}

TEST_F(BehaviourTest, TheActionTablePicksTheHandlerOfActions100To114) {
  // One code address per action from 100 to 114; the last two actions share an entry.
  const u32 entries[15] = {0x09abecd8, 0x09abecdc, 0x09abecec, 0x09abecfc, 0x09abed0c, 0x09abed1c, 0x09abed2c, 0x09abed3c,
                           0x09abed4c, 0x09abed5c, 0x09abed6c, 0x09abed7c, 0x09abed8c, 0x09abed94, 0x09abed94};
  for (u32 i = 0; i < 15; ++i) psp_store_u32(ACTION_HANDLERS_100 + 4 * i, entries[i]);
  const struct {
    u32 action;
    Lines calls;
    u32 step_after;
  } cases[] = {
      {100, {"pair 1 8 0"}, 1},  {101, {}, 1},  // entered at the idle with a1 = 7: no variant of it
      {102, {"pair 63 8 0"}, 1}, {103, {"pair 858 8 0"}, 1}, {104, {"pair 659 8 0"}, 1}, {105, {"pair 660 20 0"}, 1},
      {106, {"pair 2 4 0"}, 1},  {107, {"pair 676 4 0"}, 1}, {108, {"pair 657 8 0"}, 1}, {109, {"pair 656 8 0"}, 1},
      {111, {}, 1},              {112, {"action 0 102"}, 0}, {113, {}, 0},              {99, {"pair 1 8 0"}, 1},
      {115, {"pair 1 8 0"}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    action(c.action);
    set_step(0);
    EXPECT_EQ(entry(lt::lobby_char_run_action::address, 7), c.calls);
    EXPECT_EQ(step(), c.step_after);
  }
}

TEST_F(BehaviourTest, TheIdleReachedThroughTheTableRunsOnce) {
  psp_store_u32(ACTION_HANDLERS_100, 0x09abecd8);
  psp_store_u8(CHAR + LOBBY_CHARACTER_LABEL_KIND, 4);
  psp_store_u32(TALK + LOBBY_CONTEXT_MODE, 14);
  action(100);
  // Comparing the whole log is the point: if control ran on from the table's idle entry into a
  // second idle, the request would appear twice.
  EXPECT_EQ(entry(lt::lobby_char_run_action::address), (Lines{"action 0 100"}));
}

TEST_F(BehaviourTest, TheIdleSendsTalkId4ToAction100DuringTalkType14) {
  psp_store_u8(CHAR + LOBBY_CHARACTER_LABEL_KIND, 4);
  psp_store_u32(TALK + LOBBY_CONTEXT_MODE, 14);
  psp_store_u8(CHAR + LOBBY_CHARACTER_NEW_TALK_MARK, 1);
  // Step 3 shows that the talk check comes before the step check: the request is made even when
  // the idle has already started. It also clears the new-talk mark.
  set_step(3);
  EXPECT_EQ(entry(lt::lobby_action_idle::address, 2), (Lines{"action 0 100"}));
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_NEW_TALK_MARK), 0u);
  psp_store_u32(TALK + LOBBY_CONTEXT_MODE, 13);
  set_step(0);
  EXPECT_EQ(entry(lt::lobby_action_idle::address, 0x101), (Lines{"motion 1001 8 0 0"}));  // variant 1: layer 0 only
  EXPECT_EQ(entry(lt::lobby_action_idle::address, 1), (Lines{}));  // step 1: nothing
  set_step(0);
  EXPECT_EQ(entry(lt::lobby_action_idle::address, 0xFF), (Lines{}));  // -1: no motion, but step 1
  EXPECT_EQ(step(), 1u);
}

TEST_F(BehaviourTest, TheSmallActionsWaitThenRequestTheirNextAction) {
  set_step(0);
  EXPECT_EQ(entry(lt::lobby_action_play_660::address), (Lines{"pair 660 20 0"}));
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_NO_TURN), 1u);
  EXPECT_EQ(entry(lt::lobby_action_play_660::address), (Lines{}));
  // The step is still 1 from the calls above, so this action takes its motion as already started
  // and plays nothing.
  EXPECT_EQ(entry(lt::lobby_action_play_659::address), (Lines{}));
  // wait_type6: action 101 once the talk type is 6.
  set_step(0);
  EXPECT_EQ(entry(lt::lobby_action_wait_type6::address, 2), (Lines{}));
  EXPECT_EQ(step(), 1u);
  psp_store_u32(TALK + LOBBY_CONTEXT_MODE, 5);
  EXPECT_EQ(entry(lt::lobby_action_wait_type6::address, 0), (Lines{}));
  psp_store_u32(TALK + LOBBY_CONTEXT_MODE, 6);
  EXPECT_EQ(entry(lt::lobby_action_wait_type6::address, 0), (Lines{"action 0 101"}));
  // delay_100: 8 on the first frame, action 100 on the eighth after it.
  set_step(0);
  psp_store_u8(CHAR + LOBBY_CHARACTER_NEW_TALK_MARK, 1);
  entry(lt::lobby_action_delay_100::address);
  EXPECT_EQ(countdown(), 8);
  // The countdown goes from 8 to 1 in these seven calls. The mark must survive them and is cleared
  // only by the eighth, together with the request.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(entry(lt::lobby_action_delay_100::address), (Lines{}));
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_NEW_TALK_MARK), 1u);
  EXPECT_EQ(entry(lt::lobby_action_delay_100::address), (Lines{"action 0 100"}));
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_NEW_TALK_MARK), 0u);
}

TEST_F(BehaviourTest, TheWarpPutsTheCharacterOnTheRoutePointAndAdvances) {
  // With no route table there is no point to warp to, and action 102 is requested instead.
  EXPECT_EQ(entry(lt::lobby_action_warp_next::address), (Lines{"action 0 102"}));
  route({120, 121, 0xFFFFFFFF}, 0);
  route_point(0, 5.1f, 6.3f, 7.7f);  // no byte of these is 0
  action(120);
  // The position must come from record 0, the current one, before the index moves on to 1; the
  // requested action is then that of record 1.
  EXPECT_EQ(entry(lt::lobby_action_warp_next::address), (Lines{"action 0 121"}));
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_POSITION), 5.1f);
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_POSITION + 4), 6.3f);
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_POSITION + 8), 7.7f);
  EXPECT_EQ(half(LOBBY_CHARACTER_ROUTE_INDEX), 1);
}

TEST_F(BehaviourTest, TheRouteWalkTurnsTheShortWayAndArrivesWithin50) {
  set_step(0);
  // The variant is the low byte of a1: 0x101 counts as 1 and plays pair 676, 0 plays pair 2, and 3
  // starts no motion.
  EXPECT_EQ(entry(lt::lobby_action_walk_route::address, 0x101), (Lines{"pair 676 4 0"}));
  set_step(0);
  EXPECT_EQ(entry(lt::lobby_action_walk_route::address, 0), (Lines{"pair 2 4 0"}));
  set_step(0);
  EXPECT_EQ(entry(lt::lobby_action_walk_route::address, 3), (Lines{}));
  route({106, 107, 0xFFFFFFFF}, 0);
  action(106);
  // The target lies at heading 0x4000. From 0xB000 the short way is -0x7000, or -28672, and a
  // tenth of it cut toward zero is -2867. A difference of 9 gives a step of 0. Height counts in
  // the distance: 60 straight up is too far, while 30 and 40 make exactly 50 and still arrive.
  const struct {
    f32 dx, dy, dz;
    u32 yaw;
    s32 turn;
    bool arrives;
  } cases[] = {
      {100.0f, 0.0f, 0.0f, 0x4000 - 0x9000 + 0x10000, -2867, false},  // 0x9000 ahead: -0x7000 / 10
      {100.0f, 0.0f, 0.0f, 0x4000 - 9, 0, false},
      {0.0f, 0.0f, 0.0f, 0x4000, 0, true},      // on the point
      {0.0f, 60.0f, 0.0f, 0x4000, 0, false},    // 60 above
      {30.0f, 40.0f, 0.0f, 0x4000, 0, true},    // exactly 50 away
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << " " << c.dy);
    set_step(1);
    // An arrival advances the index, so it is put back for the next case.
    psp_store_u16(CHAR + LOBBY_CHARACTER_ROUTE_INDEX, 0);
    put(CHAR, 500.0f, 1.0f, 300.0f);
    route_point(0, 500.0f + c.dx, 1.0f + c.dy, 300.0f + c.dz);
    psp_store_u32(CHAR + LOBBY_CHARACTER_HEADING, c.yaw);
    EXPECT_EQ(entry(lt::lobby_action_walk_route::address), c.arrives ? Lines{"action 0 107"} : Lines{});
    EXPECT_EQ(half(LOBBY_CHARACTER_TURN_STEP), c.turn);
    EXPECT_EQ(yaw(), c.yaw + static_cast<u32>(c.turn));
  }
}

TEST_F(BehaviourTest, TheFacePlayerReactionTurnsThereAndBackAndResumesTheRoute) {
  put(CHAR, 0.0f, 0.0f, 0.0f);
  put(PLAYER, 100.0f, 0.0f, 0.0f);  // facing 0x4000
  psp_store_u32(CHAR + LOBBY_CHARACTER_HEADING, 0x3000);
  psp_store_u16(CHAR + LOBBY_CHARACTER_MOTION_CODE, 858);
  route({130, 131, 0xFFFFFFFF}, 1);
  const u32 r = lt::lobby_action_face_player::address;
  set_step(0);
  clear_mark();
  EXPECT_EQ(entry(r), (Lines{"player", "pair 859 8 0"}));
  EXPECT_EQ(mark(), 1u);
  // From 0x3000 to 0x4000 is 4096, and a tenth of that is 409. The first call only prepares the
  // turn, so the heading has not moved yet.
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_STEP), 409);
  EXPECT_EQ(yaw(), 0x3000u);
  // Ten turning frames follow: nine stay in step 1 and the tenth enters step 2. They add 4090, so
  // the heading stops 6 short of the exact direction.
  for (int i = 0; i < 9; ++i) entry(r);
  EXPECT_EQ(step(), 1u);
  entry(r);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(yaw(), 0x3000u + 4090);
  EXPECT_EQ(entry(r), (Lines{"talk?"}));
  talk_over = 1;
  entry(r);
  EXPECT_EQ(step(), 3u);
  // After the talk ends, fifteen calls wait in step 3; the sixteenth plays the closing motion.
  // That motion is picked from the motion code, which the test stores itself.
  for (int i = 0; i < 15; ++i) entry(r);
  EXPECT_EQ(step(), 3u);
  psp_store_u16(CHAR + LOBBY_CHARACTER_MOTION_CODE, 859);
  EXPECT_EQ(entry(r), (Lines{"pair 860 10 0"}));
  EXPECT_EQ(step(), 4u);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(entry(r), (Lines{}));
  // The tenth frame back restores the old heading exactly, since the same rounded step is undone,
  // and the action of the current route record, 131, is requested.
  EXPECT_EQ(entry(r), (Lines{"action 0 131"}));
  EXPECT_EQ(yaw(), 0x3000u);
  set_step(5);
  clear_mark();
  EXPECT_EQ(entry(r), (Lines{}));
  EXPECT_EQ(mark(), 0u);
}

TEST_F(BehaviourTest, TheFacePlayerReactionByMotionWithoutTurnOrPlayer) {
  const u32 r = lt::lobby_action_face_player::address;
  // The motion playing before the talk picks the reaction, and the motion playing at its end picks
  // the closing one. Motion 660 leads to 661, which has no closing motion if it still plays.
  const struct {
    u32 before, reaction, closing;
    std::string reaction_pair, closing_pair;
  } motions[] = {{660, 661, 661, "pair 661 8 0", ""}, {659, 661, 1, "pair 661 8 0", "pair 1 10 0"},
                 {1001, 658, 658, "pair 658 8 0", "pair 1 10 0"}};
  psp_store_u8(CHAR + LOBBY_CHARACTER_NO_TURN, 1);
  for (const auto& m : motions) {
    SCOPED_TRACE(m.before);
    psp_store_u16(CHAR + LOBBY_CHARACTER_MOTION_CODE, m.before);
    // Stale values of 77 show that the start really clears the turn fields; otherwise an earlier
    // turn would be applied again.
    psp_store_u16(CHAR + LOBBY_CHARACTER_TURN_STEP, 77);
    psp_store_u16(CHAR + LOBBY_CHARACTER_TURN_AMOUNT, 77);
    set_step(0);
    EXPECT_EQ(entry(r), (Lines{m.reaction_pair}));
    EXPECT_EQ(half(LOBBY_CHARACTER_TURN_STEP), 0);
    EXPECT_EQ(half(LOBBY_CHARACTER_TURN_AMOUNT), 0);
    EXPECT_EQ(half(LOBBY_CHARACTER_TURN_FRAMES), 0);
    entry(r);  // one frame of no turn
    EXPECT_EQ(step(), 2u);
    talk_over = 1;
    entry(r);
    // Cuts the wait in step 3 to one frame.
    set_countdown(1);
    psp_store_u16(CHAR + LOBBY_CHARACTER_MOTION_CODE, m.closing);
    EXPECT_EQ(entry(r), m.closing_pair.empty() ? Lines{} : Lines{m.closing_pair});
    EXPECT_EQ(entry(r), (Lines{"action 0 102"}));  // no route table
    // The zero frame count is lowered before it is tested, so a turn of no frames ends after one
    // call at -1. A test for exactly 0 would miss it.
    EXPECT_EQ(half(LOBBY_CHARACTER_TURN_FRAMES), -1);  // from 0
  }
  psp_store_u8(CHAR + LOBBY_CHARACTER_NO_TURN, 0);
  player = 0;  // no player object: no turn either
  set_step(0);
  EXPECT_EQ(entry(r), (Lines{"player", "pair 658 8 0"}));
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_FRAMES), 0);
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_STEP), 0);
}

TEST_F(BehaviourTest, TheFidgetWaitsARandomTimeThenTossesForTheGesture) {
  action(105);
  set_step(0);
  // The wait is the low seven bits plus 30: 0x1FF gives 127 + 30 = 157.
  randoms = {0x1FF};  // 127 + 30
  EXPECT_EQ(entry(lt::lobby_char_fidget_update::address), (Lines{"random", "pair 650 10 0"}));
  EXPECT_EQ(countdown(), 157);
  EXPECT_EQ(step(), 1u);
  set_countdown(2);
  EXPECT_EQ(entry(lt::lobby_char_fidget_update::address), (Lines{}));
  randoms = {4};  // even: another wait
  // The toss goes back to step 0 without drawing the next wait; that happens in the following
  // call.
  EXPECT_EQ(entry(lt::lobby_char_fidget_update::address), (Lines{"random"}));
  EXPECT_EQ(step(), 0u);
  // The low seven bits of 0x80 are 0, which gives the shortest wait, 30.
  randoms = {0x80};
  entry(lt::lobby_char_fidget_update::address);
  EXPECT_EQ(countdown(), 30);
  set_countdown(1);
  // An odd number wins the toss and requests the gesture, action 115.
  randoms = {3};
  EXPECT_EQ(entry(lt::lobby_char_fidget_update::address), (Lines{"random", "action 0 115"}));
  // The gesture, then action 105 when its motion has ended.
  action(115);
  set_step(0);
  EXPECT_EQ(entry(lt::lobby_char_fidget_update::address), (Lines{"pair 654 10 0"}));
  layer0_running(true);
  EXPECT_EQ(entry(lt::lobby_char_fidget_update::address), (Lines{}));
  layer0_running(false);
  EXPECT_EQ(entry(lt::lobby_char_fidget_update::address), (Lines{"action 0 105"}));
  // Any action other than the two fidget ones tried above, here 100, is passed on to the talk
  // reactions.
  action(100);
  EXPECT_EQ(entry(lt::lobby_char_fidget_update::address), (Lines{"react_pairs"}));
}
