/*
 * Checks, one frame at a time, what the lobby actor handlers for taking items, requesting slots,
 * throwing and catching write to PSP memory and which calls they make. A test seeds the actor,
 * lobby and game-state fields, runs a handler through frame(), then compares the returned call
 * lines and the memory. The first flag of frame() says whether the motion is still running, the
 * second whether its cue has been reached. Memory carries over between frame() calls, so within a
 * test the order of the blocks matters: handlers with steps set up at step 0 and do their work
 * from step 1 on.
 */
#include "game/lobby_task/lobby_actors/motion_test_fixture.h"
#include "host/core/game_hooks.h"

#include "game_records/eboot/flagged_draw_record.h"
#include "game_records/eboot/game_state.h"
#include "game_records/game_sub/lobby_check_service.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/eboot/globals.h"

namespace lt = game::lobby_task;

namespace {


}  // namespace

// Shared starting state plus helpers for the per-spot queues of four 16-bit item ids. The seeds
// are non-zero on purpose, so that a handler clearing a field can be told from one leaving it
// alone.
class SpotActionTest : public LobbyMotionFixture {
 protected:
  void SetUp() override {
    LobbyMotionFixture::SetUp();
    // Two different indexes, so the "record" line shows which notice was chosen: 77 for an empty
    // queue or slot entry, 78 for a look that finds nothing.
    psp_store_u16(EMPTY_SPOT_RECORD_INDEX, 77);
    psp_store_u16(EMPTY_LOOK_RECORD_INDEX, 78);
    // Any non-zero mode would do; tests expect 54 while an action goes on or a request is made,
    // and 0 once it has ended without one.
    psp_store_u32(LOBBY + LOBBY_CONTEXT_MODE, 54);
    // Selects spot 2, which is why the tests put their items there and use spots 1 and 3 as
    // untouched neighbours.
    psp_store_u32(PROGRESS + LOBBY_CHECK_SERVICE_DRAW_RECORD_INDEX, 2);
    psp_store_u16(ACTOR + PLAYER_CHARACTER_UI_TICKET, 0xFFFE);  // a guard of -2
  }
  // One queue takes 8 bytes, four u16 ids, so spot 2 starts at base + 16.
  u32 queue(u32 base, u32 spot) const { return GAME_STATE + base + 8 * spot; }
  // Writes all four places whatever the length of the list: missing ids become 0, so {55} gives
  // 55, 0, 0, 0 and {} empties the queue. Ids past the fourth are ignored.
  void fill(u32 at, std::vector<u32> ids) {
    for (u32 i = 0; i < 4; ++i) psp_store_u16(at + 2 * i, i < ids.size() ? ids[i] : 0);
  }
  // Widens the four stored u16 ids to u32, so they can be compared directly with a vector of
  // expected ids.
  std::vector<u32> ids(u32 at) const {
    std::vector<u32> r;
    for (u32 i = 0; i < 4; ++i) r.push_back(psp_load_u16(at + 2 * i));
    return r;
  }
};

TEST_F(SpotActionTest, TakeItemSetUpPlaysItsMotionAtTheTakeItemSpeed) {
  const struct {
    u32 handler, code;
  } handlers[] = {{lt::lobby_actor_take_item_a::address, 1415}, {lt::lobby_actor_take_item_b::address, 1418}};
  for (const auto& h : handlers) {
    for (const bool fps60 : {true, false}) {
      SCOPED_TRACE(h.code);
      psp_set_fps60_enabled(fps60);
      // The set-up moves the step on to 1, so it has to be put back to 0 before each round or the
      // set-up would not run again.
      set_step(0);
      EXPECT_EQ(frame(h.handler, false), (Lines{"code " + std::to_string(h.code) + " 0 0"}));
      EXPECT_EQ(step(), 1u);
      // The step per frame halves when the frame rate doubles, 1.1 against 2.2, so the motion
      // covers the same ground per second. Both layers must get the same value or they would drift
      // apart.
      const f32 want = fps60 ? 1.1f : 2.2f;
      EXPECT_EQ(psp_load_float(ACTOR + PLAYER_CHARACTER_LAYER0_STEP), want);
      EXPECT_EQ(psp_load_float(ACTOR + PLAYER_CHARACTER_LAYER1_STEP), want);
    }
  }
}

TEST_F(SpotActionTest, TakeItemGivesTheHeadOfTheSpotsQueueAtItsCue) {
  const struct {
    u32 handler, base;
  } handlers[] = {{lt::lobby_actor_take_item_a::address, GAME_STATE_PICK_LIST_A},
                  {lt::lobby_actor_take_item_b::address, GAME_STATE_AREA_PROGRESS_ENTRIES}};
  for (const auto& h : handlers) {
    SCOPED_TRACE(h.base);
    // Spots 1 and 3 hold 9s so that a wrong stride or an off-by-one spot shows up, either as "give
    // 9" or as a changed neighbour.
    fill(queue(h.base, 1), {9, 9, 9, 9});
    fill(queue(h.base, 2), {101, 102, 103, 104});
    fill(queue(h.base, 3), {9, 9, 9, 9});
    set_step(1);
    EXPECT_EQ(frame(h.handler, true, false), (Lines{"cue 120"}));  // no cue: nothing
    EXPECT_EQ(ids(queue(h.base, 2)), (std::vector<u32>{101, 102, 103, 104}));
    give_result = static_cast<u32>(-1);  // refused: the item leaves the queue all the same
    // The -2 is the ticket 0xFFFE read as a signed 16-bit number. The head, 101, is what gets
    // given.
    EXPECT_EQ(frame(h.handler, true, true), (Lines{"cue 120", "give 101 -2 3 1", "pouch"}));
    // The rest moves up one place and a 0 fills the tail, so 0 marks a free place and the next
    // head is always at the front.
    EXPECT_EQ(ids(queue(h.base, 2)), (std::vector<u32>{102, 103, 104, 0}));
    EXPECT_EQ(ids(queue(h.base, 1)), (std::vector<u32>{9, 9, 9, 9}));
    EXPECT_EQ(ids(queue(h.base, 3)), (std::vector<u32>{9, 9, 9, 9}));
    EXPECT_EQ(step(), 1u);
    // The mode survives the give; it is cleared only when the motion ends, as the test of the
    // ending shows.
    EXPECT_EQ(psp_load_u32(LOBBY + LOBBY_CONTEXT_MODE), 54u);
  }
}

TEST_F(SpotActionTest, TakeItemFromAnEmptyQueueGivesTheEmptySpotNotice) {
  fill(queue(GAME_STATE_PICK_LIST_A, 2), {});
  set_step(1);
  // With 0 at the head there is no give and no pouch call, only the sound and the notice from
  // record 77.
  EXPECT_EQ(frame(lt::lobby_actor_take_item_a::address, true, true),
            (Lines{"cue 120", "sound 6393", "record 77", "word " + n(RECORD)}));
  EXPECT_EQ(ids(queue(GAME_STATE_PICK_LIST_A, 2)), (std::vector<u32>{0, 0, 0, 0}));
}

TEST_F(SpotActionTest, TakeItemEndsWithTheMotionAfterTheCueOfThatFrame) {
  fill(queue(GAME_STATE_PICK_LIST_A, 2), {55});
  set_step(1);
  // Cue and end fall in one frame here. The cue has to be handled first, otherwise the restart
  // would drop the item.
  EXPECT_EQ(frame(lt::lobby_actor_take_item_a::address, false, true),
            (Lines{"cue 120", "give 55 -2 3 1", "pouch", "restart 0 4 0"}));
  EXPECT_EQ(ids(queue(GAME_STATE_PICK_LIST_A, 2)), (std::vector<u32>{0, 0, 0, 0}));
  EXPECT_EQ(psp_load_u32(LOBBY + LOBBY_CONTEXT_MODE), 0u);
}

TEST_F(SpotActionTest, SlotRequestsEndByTheirEntry) {
  const struct {
    u32 handler, choice, list, size;
    std::string request;
  } handlers[] = {
      {lt::lobby_actor_slot_request_400::address, GAME_STATE_PICK_C_CHOICE, GAME_STATE_PICK_LIST_C, 16, "request400"},
      {lt::lobby_actor_slot_request_800::address, GAME_STATE_PICK_D_CHOICE, GAME_STATE_PICK_LIST_D, 12, "request800"},
  };
  for (const auto& h : handlers) {
    SCOPED_TRACE(h.request);
    psp_store_u8(GAME_STATE + h.choice, 3);
    // Entries are numbered from 1, so number 3 lies two sizes past the start: 32 bytes in for the
    // 16-byte entries, 24 for the 12-byte ones.
    const u32 entry = GAME_STATE + h.list + 2 * h.size;  // entry number 3
    psp_store_u16(GAME_STATE + h.list + h.size, 0);    // number 2 is empty, but 3 is looked at
    // Set-up.
    set_step(0);
    // A non-zero start value proves that the set-up clears the byte, which the empty-entry notice
    // later sets to 1.
    psp_store_u8(ACTOR + PLAYER_CHARACTER_ACTION_BYTE_471, 7);
    EXPECT_EQ(frame(h.handler, false), (Lines{"code 1849 -14 0"}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + PLAYER_CHARACTER_ACTION_BYTE_471), 0u);
    // A held entry: nothing at the cue; at the end the request.
    psp_store_u16(entry, 12);
    EXPECT_EQ(frame(h.handler, true, true), (Lines{"cue 90"}));
    // Busy starts at 0 so that the 1 expected after the request can only come from the handler.
    psp_store_u8(LOBBY + LOBBY_CONTEXT_BUSY, 0);
    psp_store_u32(LOBBY + LOBBY_CONTEXT_MODE, 54);
    EXPECT_EQ(frame(h.handler, false, false), (Lines{"cue 90", h.request, "restart 0 10 0"}));
    EXPECT_EQ(psp_load_u8(LOBBY + LOBBY_CONTEXT_BUSY), 1u);
    EXPECT_EQ(psp_load_u32(LOBBY + LOBBY_CONTEXT_MODE), 54u);
    // An empty entry: the notice at the cue; at the end mode and request byte cleared.
    set_step(1);
    psp_store_u16(entry, 0);
    EXPECT_EQ(frame(h.handler, true, true), (Lines{"cue 90", "sound 6393", "record 77", "word " + n(RECORD)}));
    EXPECT_EQ(psp_load_u8(ACTOR + PLAYER_CHARACTER_ACTION_BYTE_471), 1u);
    psp_store_u8(LOBBY + LOBBY_CONTEXT_BUSY, 5);
    // The frame before left the byte at 1 after its notice, and the entry is empty, so the motion
    // ends without a request line.
    EXPECT_EQ(frame(h.handler, false, false), (Lines{"cue 90", "restart 0 10 0"}));
    EXPECT_EQ(psp_load_u8(LOBBY + LOBBY_CONTEXT_BUSY), 0u);
    EXPECT_EQ(psp_load_u32(LOBBY + LOBBY_CONTEXT_MODE), 0u);
  }
}

TEST_F(SpotActionTest, SlotRequest800FacesTheFocusPointInEveryCall) {
  const struct {
    f32 dx, dz;
    u32 yaw;
  } cases[] = {
      {0.0f, 0.0f, 0x4000},  // on the point
      {5.0f, 0.0f, 0x4000},  // along +x
      {-5.0f, 0.0f, 0xC000},
      {0.0f, -3.0f, 0x8000},
      {0.0f, 3.0f, 1},  // the truncation of -16383.5
  };
  psp_store_float(ACTOR + PLAYER_CHARACTER_POSITION_QUAD, 10.0f);
  psp_store_float(ACTOR + PLAYER_CHARACTER_Z, -20.0f);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.yaw);
    psp_store_float(ACTOR + PLAYER_CHARACTER_MOVE_TARGET, 10.0f + c.dx);
    // The target is a run of floats, x first, so z sits 8 bytes in. Offsets are added to the
    // actor's own 10, -20, which makes dx and dz the differences the handler sees.
    psp_store_float(ACTOR + PLAYER_CHARACTER_MOVE_TARGET + 8, -20.0f + c.dz);
    for (const u32 s : {0u, 1u}) {
      set_step(s);
      // Rewritten before every call, so a step that fails to turn the actor leaves 0x1234 and is
      // caught.
      psp_store_u16(ACTOR + PLAYER_CHARACTER_YAW_TARGET, 0x1234);
      frame(lt::lobby_actor_slot_request_800::address, true);
      EXPECT_EQ(psp_load_u16(ACTOR + PLAYER_CHARACTER_YAW_TARGET), c.yaw);
    }
  }
  // Number 2 does not turn.
  psp_store_u16(ACTOR + PLAYER_CHARACTER_YAW_TARGET, 0x1234);
  frame(lt::lobby_actor_slot_request_400::address, true);
  EXPECT_EQ(psp_load_u16(ACTOR + PLAYER_CHARACTER_YAW_TARGET), 0x1234u);
}

TEST_F(SpotActionTest, ThrowSetsUpThrowsAtItsCueAndHandsOverToTheWait) {
  set_step(0);
  // These fields get junk first so that the resets below are visible. Of the flags 0xFF only bit 8
  // is dropped, leaving 0xF7.
  psp_store_u32(ACTOR + PLAYER_CHARACTER_LAYER_TIMER, 9);
  psp_store_u32(ACTOR + PLAYER_CHARACTER_ACTION_FLAGS, 0xFF);
  psp_store_u8(ACTOR + PLAYER_CHARACTER_BYTE_1520, 5);
  psp_store_u16(ACTOR + PLAYER_CHARACTER_ITEM_HANDED, 5);
  EXPECT_EQ(frame(lt::lobby_actor_throw_and_spawn::address, false),
            (Lines{"flags 0 0 0", "set " + n(0x80000), "code 1805 -2 0"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u32(ACTOR + PLAYER_CHARACTER_LAYER_TIMER), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + PLAYER_CHARACTER_ACTION_FLAGS), 0xF7u);
  EXPECT_EQ(psp_load_u8(ACTOR + PLAYER_CHARACTER_BYTE_1520), 0u);
  EXPECT_EQ(psp_load_u16(ACTOR + PLAYER_CHARACTER_ITEM_HANDED), 0u);
  // This is the throw marker: the miss handler reads it later and gives a different notice for 1
  // than for 0.
  EXPECT_EQ(psp_load_u16(ACTOR + PLAYER_CHARACTER_HALF_1680), 1u);
  EXPECT_EQ(psp_load_u16(ACTOR + PLAYER_CHARACTER_TIMER_698), 2u);
  const struct {
    u32 item, variant;
  } variants[] = {{139, 1}, {138, 0}, {140, 0}, {0, 0}};
  for (const auto& v : variants) {
    SCOPED_TRACE(v.item);
    psp_store_u16(ACTOR + PLAYER_CHARACTER_ITEM_IN_USE, v.item);
    // Zeroed each round because the set-up already left a 2, which would hide a throw that does
    // not write the timer.
    psp_store_u16(ACTOR + PLAYER_CHARACTER_TIMER_698, 0);
    EXPECT_EQ(frame(lt::lobby_actor_throw_and_spawn::address, true, true),
              (Lines{"cue 104", "throw " + n(v.variant)}));
    EXPECT_EQ(psp_load_u16(ACTOR + PLAYER_CHARACTER_TIMER_698), 2u);
  }
  EXPECT_EQ(frame(lt::lobby_actor_throw_and_spawn::address, true, false), (Lines{"cue 104"}));
  // The throw in the frame the motion ends, then the wait.
  psp_store_u16(ACTOR + PLAYER_CHARACTER_ITEM_IN_USE, 0);
  // The throw comes before the hand-over even when both fall in the same frame. The 5 in the mark
  // is the action number the Cross branch insists on.
  EXPECT_EQ(frame(lt::lobby_actor_throw_and_spawn::address, false, true), (Lines{"cue 104", "throw 0", "mark 8 5 0"}));
}

TEST_F(SpotActionTest, WaitFollowsTheStateByteAndBranchesOnCross) {
  set_step(0);
  psp_store_u32(ACTOR + PLAYER_CHARACTER_STEP_TIMER, 9);
  psp_store_u8(ACTOR + PLAYER_CHARACTER_ACTION_BYTE_471, 9);
  // Cross is acted on only while the action number is 5, so without this the wait would never
  // branch.
  psp_store_u8(ACTOR + PLAYER_CHARACTER_ACTION_NUMBER, 5);
  psp_store_u32(ACTOR + PLAYER_CHARACTER_PAD_PRESSED, PLAYER_CHARACTER_PAD_CROSS);  // not taken at set-up
  EXPECT_EQ(frame(lt::lobby_actor_wait_for_cross::address, false),
            (Lines{"flags 0 0 0", "set " + n(0x80000), "code 1806 2 0"}));
  EXPECT_EQ(psp_load_u32(ACTOR + PLAYER_CHARACTER_STEP_TIMER), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + PLAYER_CHARACTER_ACTION_BYTE_471), 0u);
  EXPECT_EQ(psp_load_u16(ACTOR + PLAYER_CHARACTER_TIMER_698), 2u);
  // Waiting: the flag follows the state byte once, the motion's end is not looked at.
  psp_store_u32(ACTOR + PLAYER_CHARACTER_PAD_PRESSED, 0x20);
  EXPECT_TRUE(frame(lt::lobby_actor_wait_for_cross::address, false).empty());
  EXPECT_EQ(psp_load_u8(ACTOR + PLAYER_CHARACTER_ACTION_BYTE_471), 0u);
  // Any non-zero state byte raises the flag, even 0xFF, although the Cross branch reads that same
  // value as -1 and takes it for a miss.
  psp_store_u8(ACTOR + PLAYER_CHARACTER_BYTE_1520, 0xFF);
  frame(lt::lobby_actor_wait_for_cross::address, false);
  EXPECT_EQ(psp_load_u8(ACTOR + PLAYER_CHARACTER_ACTION_BYTE_471), 1u);
  // Going back to 0 does not lower the flag: once raised it stays up for the rest of the wait.
  psp_store_u8(ACTOR + PLAYER_CHARACTER_BYTE_1520, 0);
  frame(lt::lobby_actor_wait_for_cross::address, false);
  EXPECT_EQ(psp_load_u8(ACTOR + PLAYER_CHARACTER_ACTION_BYTE_471), 1u);
  // Cross: the outcome by the state byte.
  psp_store_u32(ACTOR + PLAYER_CHARACTER_PAD_PRESSED, PLAYER_CHARACTER_PAD_CROSS | 0x20);
  // The state byte is 0 again, so the outcome is 7 although the flag is still 1. The extra 0x20
  // shows that Cross is tested as a bit, not by equality.
  EXPECT_EQ(frame(lt::lobby_actor_wait_for_cross::address, false), (Lines{"mark 8 7 0"}));
}

TEST_F(SpotActionTest, CrossBranchPicksTheOutcome) {
  const struct {
    u32 number, pressed, state;
    Lines calls;
  } cases[] = {
      {5, PLAYER_CHARACTER_PAD_CROSS, 1, {"mark 8 6 0"}},
      {5, PLAYER_CHARACTER_PAD_CROSS, 127, {"mark 8 6 0"}},
      {5, PLAYER_CHARACTER_PAD_CROSS, 0, {"mark 8 7 0"}},
      {5, PLAYER_CHARACTER_PAD_CROSS, 0xFF, {"mark 8 7 0"}},  // -1
      {5, PLAYER_CHARACTER_PAD_CROSS, 0x80, {"mark 8 7 0"}},  // -128
      {5, 0xFFFF & ~PLAYER_CHARACTER_PAD_CROSS, 1, {}},
      {6, PLAYER_CHARACTER_PAD_CROSS, 1, {}},
      {4, PLAYER_CHARACTER_PAD_CROSS, 1, {}},
  };
  for (const auto& c : cases) {
    // Number and state together name the failing row, for example 5127 for number 5 and state 127.
    SCOPED_TRACE(c.number * 1000 + c.state);
    psp_store_u8(ACTOR + PLAYER_CHARACTER_ACTION_NUMBER, c.number);
    psp_store_u32(ACTOR + PLAYER_CHARACTER_PAD_PRESSED, c.pressed);
    psp_store_u8(ACTOR + PLAYER_CHARACTER_BYTE_1520, c.state);
    EXPECT_EQ(frame(lt::lobby_actor_cross_branch::address, false), c.calls);
  }
}

TEST_F(SpotActionTest, CatchSuccessTwoMotionsThenTheCatch) {
  const u32 h = lt::lobby_actor_catch_success::address;
  set_step(0);
  psp_store_u8(ACTOR + PLAYER_CHARACTER_ACTION_BYTE_470, 3);
  psp_store_u8(ACTOR + PLAYER_CHARACTER_ACTION_BYTE_471, 3);
  psp_store_u16(ACTOR + PLAYER_CHARACTER_HALF_1138, 3);
  // Bit 8 alone is set, so clearing it leaves 0.
  psp_store_u32(ACTOR + PLAYER_CHARACTER_ACTION_FLAGS, 8);
  EXPECT_EQ(frame(h, false), (Lines{"flags 0 0 0", "set " + n(0x80000), "code 1807 2 0"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(ACTOR + PLAYER_CHARACTER_ACTION_BYTE_470), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + PLAYER_CHARACTER_ACTION_BYTE_471), 0u);
  EXPECT_EQ(psp_load_u16(ACTOR + PLAYER_CHARACTER_HALF_1138), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + PLAYER_CHARACTER_ACTION_FLAGS), 0u);
  EXPECT_EQ(psp_load_u16(ACTOR + PLAYER_CHARACTER_TIMER_698), 2u);
  EXPECT_EQ(psp_load_u16(ACTOR + PLAYER_CHARACTER_HALF_862), 2u);
  // Step 1: no end test, the second motion at frame 118.
  EXPECT_EQ(frame(h, false, false), (Lines{"cue 118"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(frame(h, true, true), (Lines{"cue 118", "code 1808 2 0"}));
  EXPECT_EQ(step(), 2u);
  // Step 2: the catch at frame 120.
  psp_store_u16(ACTOR + PLAYER_CHARACTER_ITEM_HANDED, 0x8123);
  psp_store_u8(GAME_STATE + GAME_STATE_TWO_LINE_KIND, 0);
  const struct {
    u32 result;
    bool notice3;
  } results[] = {{3, true}, {0, false}, {static_cast<u32>(-1), false}, {255, false}};
  // Only a result of exactly 3 adds the extra notice, between the give and the pouch call. The
  // step stays at 2, so the cue can fire once per round and each catch takes one off the counter.
  for (const auto& r : results) {
    SCOPED_TRACE(r.result);
    give_result = r.result;
    Lines want = {"cue 120", "push 1 11 " + n(0xFFFF8123), "sound 6390", "give " + n(0x8123) + " -2 0 1"};
    if (r.notice3) want.push_back("push 1 3 " + n(0xFFFF8123));
    want.push_back("pouch");
    EXPECT_EQ(frame(h, true, true), want);
    EXPECT_EQ(step(), 2u);
  }
  // Four rounds starting from 0 wrap the byte to 256 - 4 = 252; the counter is not held at 0.
  EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_TWO_LINE_KIND), 252u);  // 0 less four, as one byte
  EXPECT_EQ(frame(h, false, false), (Lines{"cue 120", "restart 0 2 0"}));
  EXPECT_EQ(psp_load_u32(LOBBY + LOBBY_CONTEXT_MODE), 0u);
}

TEST_F(SpotActionTest, CatchMissByTheThrowMarker) {
  const u32 h = lt::lobby_actor_catch_miss::address;
  set_step(0);
  EXPECT_EQ(frame(h, false), (Lines{"flags 0 0 0", "set " + n(0x80000), "code 1809 2 0"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u16(ACTOR + PLAYER_CHARACTER_TIMER_698), 0u);  // only the catch writes it
  psp_store_u8(GAME_STATE + GAME_STATE_TWO_LINE_KIND, 3);
  // With the marker at 1 the miss shows notice 13, plays no sound and leaves the counter at 3.
  // With 0 it plays the sound, shows notice 3 and counts down to 2.
  psp_store_u16(ACTOR + PLAYER_CHARACTER_HALF_1680, 1);
  EXPECT_EQ(frame(h, true, true), (Lines{"cue 120", "push 0 13 0"}));
  EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_TWO_LINE_KIND), 3u);
  psp_store_u16(ACTOR + PLAYER_CHARACTER_HALF_1680, 0);
  EXPECT_EQ(frame(h, true, true), (Lines{"cue 120", "sound 6393", "push 0 3 0"}));
  EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_TWO_LINE_KIND), 2u);
  EXPECT_EQ(frame(h, true, false), (Lines{"cue 120"}));
  EXPECT_EQ(frame(h, false, false), (Lines{"cue 120", "restart 0 2 0"}));
  EXPECT_EQ(psp_load_u32(LOBBY + LOBBY_CONTEXT_MODE), 0u);
  EXPECT_EQ(step(), 1u);
}

TEST_F(SpotActionTest, LookAtTheSpotEndsWithRequest200OrTheEmptyNotice) {
  const u32 h = lt::lobby_actor_slot_request_200::address;
  // Draw records are 40 bytes each, so spot 2 is 80 bytes in, and the id tested is the first in
  // its slot list.
  const u32 held = GAME_STATE + GAME_STATE_DRAW_RECORDS + 40 * 2 + FLAGGED_DRAW_RECORD_SLOT_IDS;  // spot 2
  set_step(0);
  psp_store_u8(ACTOR + PLAYER_CHARACTER_ACTION_BYTE_471, 1);
  EXPECT_EQ(frame(h, false), (Lines{"code 1849 -14 0"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(ACTOR + PLAYER_CHARACTER_ACTION_BYTE_471), 0u);
  // Something there: request 0x200, the LobbyContext untouched.
  psp_store_u16(held, 5);
  // The same field of spot 1 is emptied, so reading the wrong record would bring the empty notice
  // instead of the request.
  psp_store_u16(held - 40, 0);
  psp_store_u8(LOBBY + LOBBY_CONTEXT_BUSY, 7);
  EXPECT_EQ(frame(h, true, true), (Lines{"cue 90"}));
  EXPECT_EQ(frame(h, false, false), (Lines{"cue 90", "request200", "restart 0 10 0"}));
  // Unlike requests 400 and 800, which set this byte to 1, request 200 leaves it at 7.
  EXPECT_EQ(psp_load_u8(LOBBY + LOBBY_CONTEXT_BUSY), 7u);
  EXPECT_EQ(psp_load_u32(LOBBY + LOBBY_CONTEXT_MODE), 54u);
  // Nothing there: the notice, then mode and request byte cleared.
  psp_store_u16(held, 0);
  EXPECT_EQ(frame(h, true, true), (Lines{"cue 90", "sound 6393", "record 78", "word " + n(RECORD)}));
  EXPECT_EQ(frame(h, false, false), (Lines{"cue 90", "restart 0 10 0"}));
  EXPECT_EQ(psp_load_u8(LOBBY + LOBBY_CONTEXT_BUSY), 0u);
  EXPECT_EQ(psp_load_u32(LOBBY + LOBBY_CONTEXT_MODE), 0u);
}

TEST_F(SpotActionTest, ThirdTakeItemGivesTheHeldItemOnce) {
  const u32 h = lt::lobby_actor_take_item_c::address;
  const u32 held = GAME_STATE + GAME_STATE_SPOT_HELD_ITEM;
  set_step(0);
  psp_store_u8(ACTOR + PLAYER_CHARACTER_ACTION_BYTE_471, 4);
  psp_store_float(ACTOR + PLAYER_CHARACTER_LAYER0_STEP, 3.0f);
  EXPECT_EQ(frame(h, false), (Lines{"code 1849 -14 0"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(ACTOR + PLAYER_CHARACTER_ACTION_BYTE_471), 0u);
  EXPECT_EQ(psp_load_float(ACTOR + PLAYER_CHARACTER_LAYER0_STEP), 3.0f);  // no speed of its own
  psp_store_u16(held, 0x1234);
  give_result = static_cast<u32>(-1);
  EXPECT_EQ(frame(h, true, false), (Lines{"cue 90"}));
  // 4660 is 0x1234 in decimal. The held item is zeroed even though give_result says refused, so a
  // second cue cannot give it again.
  EXPECT_EQ(frame(h, true, true), (Lines{"cue 90", "give 4660 -2 3 1", "pouch"}));
  EXPECT_EQ(psp_load_u16(held), 0u);
  EXPECT_EQ(psp_load_u32(LOBBY + LOBBY_CONTEXT_MODE), 54u);
  // Nothing held: the empty-look notice; the motion's end in the same frame follows it.
  EXPECT_EQ(frame(h, false, true), (Lines{"cue 90", "sound 6393", "record 78", "word " + n(RECORD), "restart 0 4 0"}));
  EXPECT_EQ(psp_load_u32(LOBBY + LOBBY_CONTEXT_MODE), 0u);
  EXPECT_EQ(step(), 1u);
}
