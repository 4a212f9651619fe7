// The timed collecting action: the first frame by variant, the start and working motions, the
// collection once the timer has reached 60 (local player, mode rule, once), the cue at 50 and
// the sound at 52, the closing motion at its frame, and the end by the item-stored byte.
#include "game/game_task/object_field_cluster_2/set0_test_fixture.h"

#include <string>
#include <vector>

#include "game/eboot/sound_manager/sound_manager.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

// Drives the timed collecting action one frame at a time on a character set up in emulated memory,
// with the functions it calls replaced by fakes that write to a shared log. A test puts the step,
// timer, motion state and player index in place, runs a frame, then compares that frame's log
// entries and the bytes left behind. SetUp calls the base fixture first, then adds the fakes this
// action needs. Timer tests go through working(), which forces step 2 so that earlier frames do
// not matter.
class CollectTimedTest : public Set0ActionTest {
 protected:
  void SetUp() override {
    Set0ActionTest::SetUp();
    fake_claim();
    fake_mode();
    fake_ui_push();
    fake_sounds();
    fake_fn(gt::player_gather_take::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      log.push_back("collect " + num(kit::reg(R_A1)));
      kit::reg(R_V0) = collect_answer;
    });
    fake_fn(eb::quest_box_hand_out::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), WORLD);
      EXPECT_EQ(kit::reg(R_A1), PC);
      log.push_back("world");
    });
    fake_fn(eb::tip_trigger::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), MENU);
      log.push_back("tip " + num(kit::reg(R_A1)));
    });
    pc_logged(gt::player_listed_item_refresh::address, "notice_state", {});
  }
  void frame(u32 variant) { tick(gt::action_collect_timed::address, variant); }
  // A step-2 frame whose timer becomes `timer` on it.
  void working(u32 variant, u32 timer) {
    // The action adds one to the timer before it tests it, so the value stored is one lower: for a
    // wanted 60, 59 goes in and the frame sees 60. For 0x80000000 the stored value is 0x7FFFFFFF,
    // and the increment turns it negative.
    set_step(2);
    psp_store_u32(PC + 1044, timer - 1);
    frame(variant);
  }
  u32 state() const { return psp_load_u8(PC + 470); }
  u32 cue() const { return psp_load_u16(SOUND_OBJECT + MUSIC_CONTROLLER_FADE_IN_DELAY); }
  u32 sound_flags() const { return psp_load_u32(SOUND_OBJECT + MUSIC_CONTROLLER_FLAGS); }

  // What the faked player_gather_take returns. Set it before the frame, since the fake reads it
  // when it is called.
  u32 collect_answer = 0;
};

TEST_F(CollectTimedTest, FirstFrameStartsByVariant) {
  // Variant 1 starts motion 422 and the other variants here 411. Variants 2 and 7 also push the ui
  // entry, but the remote row of variant 2 shows that this is for the local player only. Skill 139
  // raises the speed from 2.2 to 2.6.
  const struct {
    u32 variant;
    bool skilled, remote;
    Log calls;
    f32 speed;
  } CASES[] = {
      {0, false, false, {"anim 1 0 0", "motion 411 -6 0"}, 2.2f},
      {1, false, false, {"anim 1 0 0", "motion 422 -6 0"}, 2.2f},
      {1, true, false, {"anim 1 0 0", "motion 422 -6 0"}, 2.6f},
      {2, false, false, {"anim 1 0 0", "ui 0 10 0", "motion 411 -6 0"}, 2.2f},
      {2, false, true, {"anim 1 0 0", "motion 411 -6 0"}, 2.2f},
      {3, true, false, {"anim 1 0 0", "motion 411 -6 0"}, 2.6f},
      {7, false, false, {"anim 1 0 0", "ui 0 10 0", "motion 411 -6 0"}, 2.2f},
  };
  for (const auto& c : CASES) {
    // The trace number packs the case: variant 1 with the skill shows as 11, variant 2 on a remote
    // character as 22.
    SCOPED_TRACE(c.variant * 10 + c.skilled + 2 * c.remote);
    skills.clear();
    if (c.skilled) skills.insert(139);
    psp_store_u16(PC + 486, c.remote ? LOCAL_INDEX + 1 : LOCAL_INDEX);
    set_step(0);
    claims = 0;
    // Stale nonzero values go into the fields the first frame must clear; starting from zero, the
    // checks below would pass even if nothing were written.
    psp_store_u8(PC + 470, 5);
    psp_store_u8(PC + 471, 6);
    psp_store_u32(PC + 1044, 77);
    psp_store_u32(PC + 1012, 88);
    psp_store_u16(PC + 698, 0);
    frame(c.variant);
    EXPECT_EQ(log, c.calls);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(state(), 0u);
    EXPECT_EQ(psp_load_u8(PC + 471), 0u);
    EXPECT_EQ(psp_load_u32(PC + 1044), 0u);
    EXPECT_EQ(psp_load_u32(PC + 1012), 0u);
    EXPECT_EQ(psp_load_u16(PC + 698), 2u);
    // The same speed has to land in both +148 and +212.
    EXPECT_EQ(f(148), c.speed);
    EXPECT_EQ(f(212), c.speed);
    // A remote character plays the same start but makes no claim.
    EXPECT_EQ(claims, c.remote ? 0 : 1);
  }
}

// Step 1 waits for the start motion to end, then starts the working motion and moves to step 2.
// Variant 0 gets 405 and variant 1 gets 419, each with its own blend arguments.
TEST_F(CollectTimedTest, StartMotionHandsOverToTheWorkingMotion) {
  set_step(1);
  motion_running(true);
  frame(0);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u32(PC + 1044), 1u);  // the timer counts in every step
  motion_running(false);
  frame(0);
  EXPECT_EQ(log, (Log{"motion 405 -4 36"}));
  EXPECT_EQ(step(), 2u);
  // The frame before moved on to step 2, so the step is put back to run the handover again for
  // variant 1. The motion is still marked as ended, so one frame is enough.
  set_step(1);
  frame(1);
  EXPECT_EQ(log, (Log{"motion 419 0 68"}));
}

TEST_F(CollectTimedTest, CollectsOnceTheTimerHasReached60) {
  // Row 61 shows that the test is "60 or later", not an exact match. Byte +470 becomes 1 whatever
  // the answer was, while the cue and the sound flags change only for the answers 2, 3 and 255,
  // not for 0, 1 or 4. Variant 2 calls the quest box function instead and ignores the answer, so
  // its 2 is not notable.
  const struct {
    u32 variant, timer, answer;
    Log calls;
    u32 state;
    bool notable;
  } CASES[] = {
      {0, 59, 2, {"reached 200"}, 0, false},
      {0, 60, 2, {"mode", "collect 0", "reached 200"}, 1, true},
      {3, 61, 3, {"mode", "collect 3", "reached 200"}, 1, true},
      {1, 60, 255, {"mode", "collect 1", "reached 294"}, 1, true},
      {1, 60, 0x1FF, {"mode", "collect 1", "reached 294"}, 1, true},  // only the byte is kept
      {3, 60, 1, {"mode", "collect 3", "reached 200"}, 1, false},
      {0, 60, 0, {"mode", "collect 0", "reached 200"}, 1, false},
      {0, 60, 4, {"mode", "collect 0", "reached 200"}, 1, false},
      {2, 60, 2, {"mode", "world", "reached 200"}, 1, false},
      {0, 0x80000000, 2, {"reached 200"}, 0, false},  // negative: not yet
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.variant * 1000 + c.answer);
    collect_answer = c.answer;
    // Without this reset the byte left by the previous case would count as already collected and
    // block the next one.
    psp_store_u8(PC + 470, 0);
    psp_store_u16(SOUND_OBJECT + MUSIC_CONTROLLER_FADE_IN_DELAY, 0);
    psp_store_u32(SOUND_OBJECT + MUSIC_CONTROLLER_FLAGS, 0x400 | 0x81);
    // Frame 10 lies well before the closing frames 200 and 294, so no closing motion gets into the
    // log.
    at_frame(10.0f);
    working(c.variant, c.timer);
    EXPECT_EQ(only("mode").size() + only("collect").size() + only("world").size() + only("reached").size(), log.size());
    Log seen;
    for (const auto& l : log) {
      if (l != "area 4" && l != "tip 13") seen.push_back(l);
    }
    EXPECT_EQ(seen, c.calls);
    EXPECT_EQ(state(), c.state);
    EXPECT_EQ(cue(), c.notable ? 54u : 0u);
    // A notable answer swaps flag 0x400 for 0x200 and keeps the other bits: 0x481 becomes 0x281.
    EXPECT_EQ(sound_flags(), c.notable ? 0x281u : 0x481u);
  }
}

// Timer 70 is past the limit throughout, so only the condition under test can stop the collection.
// A refusal by the mode leaves byte +470 at 0. In the other two cases the mode is not even asked,
// which is why "mode" is missing from their logs.
TEST_F(CollectTimedTest, NoCollectionWhenTheModeRefusesItOrAfterIt) {
  collect_answer = 2;
  mode_answer = 1;
  working(0, 70);
  EXPECT_EQ(log, (Log{"mode", "reached 200"}));
  EXPECT_EQ(state(), 0u);
  mode_answer = 0;
  psp_store_u8(PC + 470, 1);  // collected already
  working(0, 70);
  EXPECT_EQ(log, (Log{"reached 200"}));
  // Cleared again so that the player index alone is what stops the collection.
  psp_store_u8(PC + 470, 0);
  make_remote();  // only the local player collects
  working(0, 70);
  EXPECT_EQ(log, (Log{"reached 200"}));
}

TEST_F(CollectTimedTest, CueAt50AndSoundAt52OnlyForTheLocalPlayer) {
  // Both events need the exact timer value, as the rows one frame to either side show. Tip 13
  // belongs to variant 1 at 50; "area 4" sounds at 52 for variants 0, 1 and 3 but not 2. Both come
  // before the closing-frame test in the log, and all timers stay below 60 so that no collection
  // mixes in.
  const struct {
    u32 variant, timer;
    bool remote;
    Log calls;
  } CASES[] = {
      {1, 50, false, {"tip 13", "reached 294"}},
      {0, 50, false, {"reached 200"}},
      {1, 49, false, {"reached 294"}},
      {1, 51, false, {"reached 294"}},
      {1, 50, true, {"reached 294"}},
      {0, 52, false, {"area 4", "reached 200"}},
      {1, 52, false, {"area 4", "reached 294"}},
      {3, 52, false, {"area 4", "reached 200"}},
      {2, 52, false, {"reached 200"}},
      {0, 53, false, {"reached 200"}},
      {0, 52, true, {"reached 200"}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.variant * 100 + c.timer);
    // Written for both kinds of case, because local rows follow remote ones.
    psp_store_u16(PC + 486, c.remote ? LOCAL_INDEX + 1 : LOCAL_INDEX);
    working(c.variant, c.timer);
    EXPECT_EQ(log, c.calls);
  }
}

TEST_F(CollectTimedTest, ClosingMotionStartsAtItsFrame) {
  // Variant 1 closes from animation frame 294 with motion 423, variants 0 and 3 from frame 200
  // with motion 412. Row 250 shows that a frame past the mark still closes, so a skipped frame
  // does no harm.
  const struct {
    u32 variant;
    f32 frame;
    Log calls;
    u32 step;
  } CASES[] = {
      {0, 199.0f, {"reached 200"}, 2},
      {0, 200.0f, {"reached 200", "motion 412 -4 0"}, 3},
      {3, 250.0f, {"reached 200", "motion 412 -4 0"}, 3},
      {1, 293.0f, {"reached 294"}, 2},
      {1, 294.0f, {"reached 294", "motion 423 -2 0"}, 3},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.variant * 1000 + static_cast<u32>(c.frame));
    at_frame(c.frame);
    make_remote();  // every character closes
    // Timer 10 is clear of 50, 52 and 60, which leaves the animation frame as the only trigger.
    working(c.variant, 10);
    EXPECT_EQ(log, c.calls);
    EXPECT_EQ(step(), c.step);
  }
}

TEST_F(CollectTimedTest, EndsByTheItemStoredByte) {
  // Steps above 3 must end the same way as step 3, hence 4 and 200.
  for (u32 s : {3u, 4u, 200u}) {
    SCOPED_TRACE(s);
    set_step(s);
    motion_running(true);
    frame(0);
    EXPECT_TRUE(log.empty());
    motion_running(false);
    // Byte +471 picks the exit once the motion has ended: 0 requests action (0, 29), while 1 first
    // refreshes the item notice and then requests (5, 9).
    psp_store_u8(PC + 471, 0);
    frame(0);
    EXPECT_EQ(log, (Log{"request 0 29 2"}));
    psp_store_u8(PC + 471, 1);
    frame(0);
    EXPECT_EQ(log, (Log{"notice_state", "request 5 9 0"}));
  }
}

}  // namespace
