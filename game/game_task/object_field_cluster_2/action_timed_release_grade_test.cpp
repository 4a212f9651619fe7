/*
 * Checks the timed release in two ways: through the grade byte left after a single tick, and
 * through the ordered log of calls made on release. Most cases plant the step and the timer rather
 * than playing hundreds of frames. Making the character remote isolates the grading, since only
 * the local player reaches the payout. The skills, save entry, mode answer and draw are supplied
 * by the fakes.
 */
#include "game/game_task/object_field_cluster_2/set0_test_fixture.h"

#include <string>
#include <vector>

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

using Log = std::vector<std::string>;

class TimedReleaseTest : public Set0ActionTest {
 protected:
  void SetUp() override {
    Set0ActionTest::SetUp();
    fake_claim();
    fake_mode();
    fake_ui_push();
    fake_give();
    fake_sounds();
    fake_hand_over();
    fake_fn(eb::area_music_jingle_end::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), SOUND_OBJECT);
      log.push_back("stop");
    });
    // This fake writes no log entry, so the lookup made on every counting tick does not appear in
    // the expected logs.
    fake_fn(eb::player_save_list_contains::address, [this] {
      EXPECT_EQ(kit::reg(R_A1), 4u);
      kit::reg(R_V0) = save_4;
    });
    psp_store_u16(PC + 1610, 0xFFFE);  // the ticket goes over signed: -2
    // Item 1 is neither 866 nor 151, so it takes the default window of 260 to 279.
    psp_store_u16(PC + 1684, 1);
  }
  void frame() { tick(gt::action_timed_release_grade::address, 0xDEAD); }
  // A tick with the timer at c after its count.
  u32 grade_at(u32 c) {
    set_step(1);
    // The tick adds 1 before it grades, so c - 1 is stored; for c = 260 the timer starts at 259.
    psp_store_u16(PC + 1688, c - 1);
    frame();
    return psp_load_u8(PC + 1690);
  }

  u32 save_4 = 0;
};

TEST_F(TimedReleaseTest, StartPlaysMotion803AndTheLoopSound) {
  drawn = 0x1F7;
  psp_store_u32(PC + 1040, 0x18);
  // Leftover values in the timer and the grade show that the start clears both.
  psp_store_u16(PC + 1688, 9);
  psp_store_u8(PC + 1690, 9);
  psp_store_u32(SOUND_OBJECT + 20, 0x1);
  psp_store_u32(PC + 1012, 5);
  frame();
  EXPECT_EQ(log, (Log{"anim 0 0 0", "random 1", "motion 803 4 55", "mode", "sound 6377"}));
  EXPECT_EQ(psp_load_u32(PC + 1012), 0u);
  EXPECT_EQ(claims, 1);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u32(PC + 1040), 0x10u);
  EXPECT_EQ(psp_load_u16(PC + 1688), 0u);
  EXPECT_EQ(psp_load_u8(PC + 1690), 0u);
  EXPECT_EQ(psp_load_u32(SOUND_OBJECT + 20), 0x101u);
  EXPECT_EQ(psp_load_u16(PC + 698), 2u);
  // The mode rule, and another player's character, play no sound.
  for (bool remote : {false, true}) {
    set_step(0);
    // Each pass has one reason for silence: first a local player with the mode rule set, then a
    // remote character with it clear.
    mode_answer = remote ? 0 : 1;
    psp_store_u16(PC + 486, remote ? LOCAL_INDEX + 1 : LOCAL_INDEX);
    psp_store_u32(SOUND_OBJECT + 20, 0);
    frame();
    EXPECT_FALSE(has("sound 6377"));
    EXPECT_EQ(psp_load_u32(SOUND_OBJECT + 20), 0u);
  }
}

TEST_F(TimedReleaseTest, GradesByTheWindow) {
  // The counts sit on both sides of each edge: item 1 gives 2 at 267, 4 at 268 and 271, 2 at 272
  // and 3 at 280. Having both skills grades like 182 alone, and 0xFFFF reads as -1, hence grade 0.
  const struct {
    u32 item;
    std::set<u32> skills;
    u32 c, grade;
  } CASES[] = {
      {866, {}, 169, 0}, {866, {}, 170, 1}, {866, {}, 259, 1}, {866, {}, 260, 2}, {866, {}, 269, 2},
      {866, {}, 270, 3}, {1, {}, 260, 2},   {1, {}, 267, 2},   {1, {}, 268, 4},   {1, {}, 271, 4},
      {1, {}, 272, 2},   {1, {}, 279, 2},   {1, {}, 280, 3},   {151, {}, 275, 2}, {151, {}, 276, 3},
      {866, {182}, 256, 2}, {866, {182}, 264, 4}, {866, {182}, 266, 2}, {866, {182}, 274, 3},
      {151, {182}, 267, 4}, {151, {182}, 269, 2}, {1, {182}, 266, 4}, {1, {182}, 274, 2}, {1, {182}, 284, 3},
      {866, {183}, 264, 2}, {866, {183}, 265, 3}, {151, {183}, 268, 3}, {1, {183}, 264, 4}, {1, {183}, 266, 2},
      {1, {183}, 270, 3}, {1, {182, 183}, 266, 4}, {1, {}, 0xFFFF, 0},
  };
  make_remote();  // no release: only the grade
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::to_string(c.item) + " c " + std::to_string(c.c) + " skills " + std::to_string(c.skills.size()));
    psp_store_u16(PC + 1684, c.item);
    skills = c.skills;
    EXPECT_EQ(grade_at(c.c), c.grade);
    EXPECT_EQ(psp_load_u16(PC + 1688), c.c);
  }
}

TEST_F(TimedReleaseTest, SaveListEntryLiftsTheGrade) {
  save_4 = 1;
  make_remote();
  psp_store_u16(PC + 1684, 1);
  // The unlifted grades are 0, 1, 2, 4 and 3, so the list covers each branch of the lift.
  const u32 CASES[][2] = {{100, 0}, {200, 2}, {262, 4}, {269, 4}, {290, 1}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c[0]);
    EXPECT_EQ(grade_at(c[0]), c[1]);
  }
}

TEST_F(TimedReleaseTest, TimerKeepsThirtyPerSecondAt60Fps) {
  psp_set_fps60_enabled(true);
  make_remote();
  set_step(1);
  psp_store_u16(PC + 1688, 10);
  // Ten frames add 5 whichever of the alternating frames comes first, because the number is even.
  for (int n = 0; n < 10; ++n) frame();
  EXPECT_EQ(psp_load_u16(PC + 1688), 15u);
}

TEST_F(TimedReleaseTest, ReleaseTradesByTheGrade) {
  // The step lists fix the order as well as the calls: grades 1 and 3 push the notice before the
  // sound, grades 2 and 4 after it. A nonzero language changes only the sound number.
  const struct {
    u32 c, language;
    Log steps;
    const char* next;
  } CASES[] = {
      {169, 0, {"ui 0 11 0"}, "request 0 75 0"},
      {200, 0, {"give 43 -1 0", "ui 1 9 47", "area 4", "sound 6388", "hand 47 -2 0 1"}, "request 0 75 0"},
      {262, 0, {"give 43 -1 0", "area 4", "sound 6389", "ui 1 9 48", "hand 48 -2 0 1"}, "request 0 77 0"},
      {262, 3, {"give 43 -1 0", "area 4", "sound 6654", "ui 1 9 48", "hand 48 -2 0 1"}, "request 0 77 0"},
      {269, 0, {"give 43 -1 0", "area 4", "sound 6387", "ui 1 9 49", "hand 49 -2 0 1"}, "request 0 77 0"},
      {269, 1, {"give 43 -1 0", "area 4", "sound 6655", "ui 1 9 49", "hand 49 -2 0 1"}, "request 0 77 0"},
      {300, 0, {"give 43 -1 0", "ui 1 10 50", "area 4", "sound 6378", "hand 50 -2 0 1"}, "request 0 75 0"},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.c);
    psp_store_u32(WORK + 0xF7A574, c.language);
    psp_store_u32(PC + 1156, 0x4000);
    grade_at(c.c);
    Log want = {"stop", "mode"};
    want.insert(want.end(), c.steps.begin(), c.steps.end());
    want.push_back(c.next);
    EXPECT_EQ(log, want);
  }
}

TEST_F(TimedReleaseTest, FullPouchNoticeAndModeRule) {
  psp_store_u32(PC + 1156, 0x4000);
  hand_answer = 0x10003;  // read as a signed halfword: 3
  grade_at(300);
  // The last entry is the request for the next action, so the full-pouch notice is the one before
  // it.
  EXPECT_EQ(log[log.size() - 2], "ui 1 3 50");
  mode_answer = 1;
  grade_at(300);
  EXPECT_EQ(log, (Log{"stop", "mode", "request 0 75 0"}));
  grade_at(262);
  EXPECT_EQ(log, (Log{"stop", "mode", "request 0 77 0"}));
}

TEST_F(TimedReleaseTest, AutomaticReleaseAt330ForTheLocalPlayerOnly) {
  // No button event is set here, so only the timer can release: 329 is still below the limit and
  // 330 meets it.
  grade_at(329);
  EXPECT_FALSE(has("stop"));
  grade_at(330);
  EXPECT_TRUE(has("stop"));
  EXPECT_TRUE(has("request 0 75 0"));
  make_remote();
  // Neither the button event nor a count past 330 releases a remote character.
  psp_store_u32(PC + 1156, 0x4000);
  grade_at(400);
  EXPECT_EQ(log, Log{});
}

}  // namespace
