/*
 * Runs action_collect one frame at a time on guest memory and checks the ordered log of the calls
 * it makes, along with the bytes, timers and flags it leaves. The callees are replaced by fakes
 * that write to the log and answer from fields the tests set, so a test chooses a path by poking
 * character offsets and those fields before a frame. An expected log covers a single frame. Memory
 * carries over between the rows of a case table, so each loop first resets the state its rows
 * depend on.
 */
#include "game/game_task/object_field_cluster_2/set0_test_fixture.h"

#include <deque>
#include <string>
#include <vector>
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

using Log = std::vector<std::string>;


class CollectTest : public Set0ActionTest {
 protected:
  void SetUp() override {
    Set0ActionTest::SetUp();
    fake_claim();
    fake_mode();
    fake_ui_push();
    fake_give();
    fake_sounds();
    // The kind arrives in a1 and is logged. The answer goes back whole in v0, and the action keeps
    // its low byte at +470 only until the result is applied.
    fake_fn(gt::player_gather_take::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      log.push_back("collect " + num(kit::reg(R_A1)));
      if (stores) psp_store_u8(PC + 471, 1);
      kit::reg(R_V0) = collect_answer;
    });
    // Unlike the item take, this leaves +470 untouched, so the result step that follows sees the 0
    // from before and sets no cue.
    fake_fn(eb::quest_box_hand_out::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), WORLD);
      EXPECT_EQ(kit::reg(R_A1), PC);
      log.push_back("world");
    });
    logged(gt::player_linked_actor_flag_test::address, "linked", {}, [this] { return linked; });
    pc_logged(gt::pc_set_action::address, "pca", {R_A1, R_A2, R_A3});
    fake_fn(eb::tip_trigger::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), MENU);
      log.push_back("tip " + num(kit::reg(R_A1)));
    });
    pc_logged(gt::player_listed_item_refresh::address, "notice_state", {});
    fake_draws();
    fake_fn(eb::player_save_list_contains::address, [this] {
      EXPECT_EQ(kit::reg(R_A1), 13u);
      log.push_back("save 13");
      kit::reg(R_V0) = save_13;
    });
    // The overlay's tables as the game has them: variant 3 on 0x09aa0e20 and the tool roll.
    const u32 starts[8] = {0x09aa0dcc, 0x09aa0e20, 0x09aa0eb0, 0x09aa0ecc, 0x09aa0f28, 0x09aa0dcc, 0x09aa0dcc, 0x09aa0eb0};
    // Entry 4 leads to the tool roll and entry 5 straight to the collections' join, which takes
    // nothing but still marks the collection as done. Variants from 8 never read either table.
    const u32 takes[8] = {0x09aa1234, 0x09aa1248, 0x09aa125c, 0x09aa1274, 0x09aa1018, 0x09aa1284, 0x09aa1234, 0x09aa1248};
    for (u32 i = 0; i < 8; ++i) {
      psp_store_u32(ACTION_COLLECT_START_CASES + 4 * i, starts[i]);
      psp_store_u32(COLLECT_CASES + 4 * i, takes[i]);
    }
    // 150 is an item of the wear table (modulus 15), so variant 4 has a tool it can roll for
    // unless a test replaces it.
    psp_store_u16(PC + 1684, 150);
  }
  void frame(u32 variant) { tick(gt::action_collect::address, variant); }
  // A frame of a running action whose timer runs out on it.
  void timer_out(u32 variant) {
    // A nonzero step skips the start path. The timer is decremented before it is tested, so 1
    // becomes 0 and the collection is tried within this same frame.
    set_step(1);
    psp_store_u32(PC + 1044, 1);
    frame(variant);
  }
  f32 speed() const { return f(148); }

  u32 collect_answer = 0, linked = 0, save_13 = 0;
  bool stores = false;
};

// Variant 2 starts motion 419 without writing a speed, so the 7.0 set beforehand must survive.
// Variants 8 and 0xFFFFFFFF fail the unsigned range check and fall through to the motion 405
// start.
TEST_F(CollectTest, FirstFrameStartsByTheStartTable) {
  const struct {
    u32 variant;
    bool skilled, remote;
    Log calls;
    f32 speed;
    u32 timer;
  } CASES[] = {
      {0, false, false, {"motion 405 -14 0"}, 2.2f, 60},
      {0, true, false, {"motion 405 -14 0"}, 2.6f, 60},
      {1, false, false, {"ui 0 10 0", "motion 405 -14 0"}, 2.2f, 60},
      {1, false, true, {"motion 405 -14 0"}, 2.2f, 60},
      {2, true, false, {"motion 419 -6 0"}, 7.0f, 60},
      {3, false, false, {"motion 415 0 0"}, 2.2f, 60},
      {3, true, false, {"motion 415 0 0"}, 2.8f, 40},
      {4, true, false, {"motion 418 0 0"}, 2.8f, 40},
      {8, true, false, {"motion 405 -14 0"}, 2.6f, 60},
      {0xFFFFFFFF, false, false, {"motion 405 -14 0"}, 2.2f, 60},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::to_string(c.variant) + " skilled " + std::to_string(c.skilled) + " remote " + std::to_string(c.remote));
    psp_store_u16(PC + 486, c.remote ? LOCAL_INDEX + 1 : LOCAL_INDEX);
    skills = c.skilled ? std::set<u32>{139} : std::set<u32>{};
    set_step(0);
    // Stale nonzero values here show that the first frame really clears these fields instead of
    // finding them already 0.
    psp_store_u8(PC + 470, 4);
    psp_store_u8(PC + 471, 4);
    psp_store_u32(PC + 1012, 4);
    psp_store_u16(PC + 698, 0);
    set_f(148, 7.0f);
    set_f(212, 7.0f);
    claims = 0;
    frame(c.variant);
    Log want = {"anim 0 0 0"};
    want.insert(want.end(), c.calls.begin(), c.calls.end());
    EXPECT_EQ(log, want);
    EXPECT_EQ(claims, c.remote ? 0 : 1);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(PC + 470), 0u);
    EXPECT_EQ(psp_load_u8(PC + 471), 0u);
    EXPECT_EQ(psp_load_u32(PC + 1012), 0u);
    EXPECT_EQ(psp_load_u16(PC + 698), 2u);
    // The full 60 or 40 is still there because the starting frame does not count down.
    EXPECT_EQ(psp_load_u32(PC + 1044), c.timer);
    EXPECT_EQ(speed(), c.speed);
    EXPECT_EQ(f(212), c.speed);
  }
}

// The cue depends on the low byte of the answer: 0x102 is stored as 2 and 0xFFFFFFFF as 255, and
// both set it. Answer 1 does not, and variants 2 and 5 ignore the answer because they never call
// the item take.
TEST_F(CollectTest, TimerRunsOutAndCollectsByTheCollectionTable) {
  const struct {
    u32 variant, answer;
    Log calls;
    bool cue;
  } CASES[] = {
      {0, 0, {"mode", "collect 0"}, false},  {0, 2, {"mode", "collect 0"}, true},
      {1, 3, {"mode", "collect 3"}, true},   {1, 0xFFFFFFFF, {"mode", "collect 3"}, true},
      {1, 1, {"mode", "collect 3"}, false},  {3, 0x102, {"mode", "collect 1"}, true},
      {2, 2, {"mode", "world"}, false},      {5, 2, {"mode"}, false},
      {9, 3, {"mode", "collect 0"}, true},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::to_string(c.variant) + " answer " + std::to_string(c.answer));
    const u32 sound = SOUND_OBJECT;
    // Reset for every row, since a row with a cue overwrites both. The flags then go from 0x401 to
    // 0x201: 0x200 is set, 0x400 is cleared and the low bit is kept.
    psp_store_u16(sound + 42, 7);
    psp_store_u32(sound + 20, 0x401);
    psp_store_u8(PC + 470, 0);
    collect_answer = c.answer;
    motion_running(false);  // the collecting frame ends before the motion's end is seen
    timer_out(c.variant);
    EXPECT_EQ(log, c.calls);
    EXPECT_EQ(psp_load_u8(PC + 470), 1u);
    EXPECT_EQ(psp_load_u16(sound + 42), c.cue ? 54u : 7u);
    EXPECT_EQ(psp_load_u32(sound + 20), c.cue ? 0x201u : 0x401u);
    EXPECT_EQ(psp_load_u32(PC + 1044), 0u);
  }
}

// While the mode answers nonzero, +470 stays 0 and the timer rests at 0, so each frame asks again.
// The collecting frame returns early, which is why its log has no window test; the frame after it
// finds +470 at 1 and asks for the linked object instead.
TEST_F(CollectTest, CollectionWaitsForTheModeAndRunsOnce) {
  psp_store_u8(PC + 470, 0);
  mode_answer = 1;
  timer_out(0);
  EXPECT_EQ(log, (Log{"mode", "window 100"}));
  EXPECT_EQ(psp_load_u8(PC + 470), 0u);
  frame(0);
  EXPECT_EQ(log, (Log{"mode", "window 100"}));
  mode_answer = 0;
  frame(0);
  EXPECT_EQ(log, (Log{"mode", "collect 0"}));
  frame(0);
  EXPECT_EQ(log, (Log{"linked", "window 100"}));  // collected: no second try
}

// Timer values are compared after the decrement, so 11 gives the tip at 10 and 9 gives the area
// sound at 8. The linked object is asked only when +470 is exactly 1, and taking the character to
// (2, 7) does not stop the rest of the frame.
TEST_F(CollectTest, WaitingFramesCueSoundAndLinkedObject) {
  const struct {
    u32 variant, timer_before;
    u8 state;
    u32 linked;
    Log calls;
  } CASES[] = {
      {3, 11, 0, 0, {"tip 13", "window 100"}},
      {0, 11, 0, 0, {"window 100"}},
      {3, 9, 0, 0, {"area 4", "window 100"}},
      {2, 9, 0, 0, {"window 100"}},
      {7, 9, 1, 1, {"linked", "pca 2 7 0", "area 4", "window 100"}},
      {7, 20, 1, 0, {"linked", "window 100"}},
      {7, 20, 2, 1, {"window 100"}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::to_string(c.variant) + " timer " + std::to_string(c.timer_before));
    set_step(1);
    psp_store_u32(PC + 1044, c.timer_before);
    psp_store_u8(PC + 470, c.state);
    linked = c.linked;
    frame(c.variant);
    EXPECT_EQ(log, c.calls);
    EXPECT_EQ(psp_load_u32(PC + 1044), c.timer_before - 1);
  }
}

// For a character that is not local, the step path jumps directly to the finish: the timer stays
// at 1 and nothing is collected, yet the end of the motion still changes the action.
TEST_F(CollectTest, OtherPlayersOnlyFinish) {
  make_remote();
  set_step(1);
  psp_store_u32(PC + 1044, 1);
  frame(0);
  EXPECT_EQ(log, (Log{"window 100"}));
  EXPECT_EQ(psp_load_u32(PC + 1044), 1u);
  motion_running(false);
  frame(0);
  EXPECT_EQ(log, (Log{"change 10"}));
}

// A nonzero +471 takes precedence over the blend chosen by variant. Variant 12 lies outside the
// tables and gets the default blend of 4.
TEST_F(CollectTest, MotionEndByVariantAndStoredItem) {
  const struct {
    u32 variant;
    u8 stored;
    Log calls;
  } CASES[] = {
      {0, 1, {"notice_state", "request 5 9 0"}}, {0, 0, {"change 10"}}, {2, 0, {"change 10"}},
      {7, 0, {"change 10"}}, {3, 0, {"change 6"}}, {5, 0, {"change 6"}}, {4, 0, {"change 4"}},
      {1, 0, {"change 4"}}, {6, 0, {"change 4"}}, {12, 0, {"change 4"}},
  };
  motion_running(false);
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.variant);
    set_step(1);
    // Timer 30 and state 2 keep the collection, the cues and the linked-object test out of the
    // log, leaving only the motion's end.
    psp_store_u32(PC + 1044, 30);
    psp_store_u8(PC + 470, 2);
    psp_store_u8(PC + 471, c.stored);
    frame(c.variant);
    EXPECT_EQ(log, c.calls);
  }
}

TEST_F(CollectTest, FollowUpMotion419AtFrame100) {
  window = 1;
  for (u32 variant : {3u, 0u}) {
    for (bool skilled : {true, false}) {
      SCOPED_TRACE(std::to_string(variant) + " skilled " + std::to_string(skilled));
      skills = skilled ? std::set<u32>{139} : std::set<u32>{};
      set_step(1);
      psp_store_u32(PC + 1044, 30);
      frame(variant);
      EXPECT_EQ(has("motion 419 -8 224"), variant == 3 && skilled);
    }
  }
}

// A tool wears when the threshold t is at least draw mod m, so with t = 0 only a remainder of 0
// wears. Cancelling rolls run in the order 140, 141, save entry, and stop at the first success.
// Draws 0, 5, 7, 2 pass them all: 5 & 3 = 1, 7 & 1 = 1 and 2 & 3 = 2 are nonzero, so the tool
// wears.
TEST_F(CollectTest, ToolWearRoll) {
  const struct {
    u32 item;
    std::set<u32> skills;
    u32 save;
    std::deque<u32> draws;
    bool wears;
    Log rolls;
  } CASES[] = {
      {150, {}, 0, {30}, true, {"random", "save 13"}},  // 30 mod 15 = 0
      {150, {}, 0, {31}, false, {"random"}},
      {150, {}, 0, {0x1000F}, true, {"random", "save 13"}},  // the low 16 bits: 15 mod 15 = 0
      {149, {}, 0, {11}, false, {"random"}},
      {1226, {}, 0, {9}, true, {"random", "save 13"}},
      {144, {}, 0, {4}, false, {"random"}},
      {150, {142}, 0, {4, 16}, true, {"random", "random", "save 13"}},  // t = 1, 16 mod 15 = 1
      {150, {142}, 0, {5, 16}, false, {"random", "random"}},            // t = 0
      {150, {143}, 0, {2, 16}, true, {"random", "random", "save 13"}},
      {150, {143}, 0, {1, 16}, false, {"random", "random"}},
      {150, {142, 143}, 0, {1, 16}, false, {"random", "random"}},  // 143 not asked with 142
      {150, {140}, 0, {0, 4}, false, {"random", "random"}},
      {150, {140}, 0, {0, 5}, true, {"random", "random", "save 13"}},
      {150, {141}, 0, {0, 6}, false, {"random", "random"}},
      {150, {141}, 0, {0, 7}, true, {"random", "random", "save 13"}},
      {150, {}, 1, {0, 8}, false, {"random", "save 13", "random"}},
      {150, {}, 1, {0, 9}, true, {"random", "save 13", "random"}},
      {150, {140, 141}, 1, {0, 5, 7, 2}, true, {"random", "random", "random", "save 13", "random"}},
      {150, {140, 141}, 1, {0, 4}, false, {"random", "random"}},
      {150, {140, 141}, 1, {0, 5, 6}, false, {"random", "random", "random"}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::to_string(c.item) + " draw " + std::to_string(c.draws.front()) + " skills " +
                 std::to_string(c.skills.size()));
    psp_store_u16(PC + 1684, c.item);
    skills = c.skills;
    save_13 = c.save;
    draws = c.draws;
    // The previous row left 1 here, which would keep the collection from running again.
    psp_store_u8(PC + 470, 0);
    timer_out(4);
    Log want = {"mode"};
    want.insert(want.end(), c.rolls.begin(), c.rolls.end());
    if (c.wears) want.push_back("ui 1 14 " + std::to_string(c.item));
    if (c.wears) want.push_back("give " + std::to_string(c.item) + " -1 0");
    // The kind-0 collection follows the roll whether or not the tool wore out.
    want.push_back("collect 0");
    EXPECT_EQ(log, want);
    // A leftover draw means a roll was skipped, which would shift the meaning of the later values.
    EXPECT_TRUE(draws.empty());
  }
}

// An unlisted item gives modulus 0 and leaves before the join, so +470 is not set to 1 and the
// collection stays open.
TEST_F(CollectTest, ToolOutsideTheTableCollectsNothing) {
  psp_store_u16(PC + 1684, 151);
  psp_store_u8(PC + 470, 0);
  timer_out(4);
  EXPECT_EQ(log, (Log{"mode"}));
  EXPECT_EQ(psp_load_u8(PC + 470), 0u);
  frame(4);  // tried again on the next frame
  EXPECT_EQ(log, (Log{"mode"}));
}

}  // namespace
