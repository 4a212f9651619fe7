// The motion sound cues: the request routines' gates and arguments (bank, variant, mode,
// position, the pass-through words on the stack), and the timeline's rows: their cues in order,
// the conditional cues, the draws made on every run, and the codes outside the table.
#include <gtest/gtest.h>

#include "game/game_task/object_fields/pc_log_test_fixture.h"
#include "kit_gen/game_sub.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// Guest addresses used as recognisable argument values. Nothing is stored behind them here, so a
// test checks only that the right address reaches each call.
constexpr u32 SOUND_MANAGER = 0x08C48000;
constexpr u32 WORK = 0x08C4A000;
constexpr u32 POINT = 0x08C4C000;
constexpr u32 NO_SOUND = 0xFFFFFFFF;

class MotionSoundCuesTest : public PcLogTest {
 protected:
  void SetUp() override {
    PcLogTest::SetUp();
    // The routines reach the manager and the work block through these two global pointer words, so
    // SOUND_MANAGER and WORK turn up as the first argument of the logged calls.
    psp_store_u32(0x08A62D8C, SOUND_MANAGER);
    psp_store_u32(0x08A631A0, WORK);
    // The two pass-through words differ so that the log shows which one went where: a plain
    // request carries the word at +1032 and then the one at +1036, while a point sound carries the
    // +1036 word in both places.
    psp_store_u32(PC + 1032, 0x1032AAAA);
    psp_store_u32(PC + 1036, 0x1036BBBB);
    psp_store_u8(PC + 657, 7);
    // Hands back in_area unchanged, so a test can also answer with a value other than 0 or 1 and
    // see how the caller compares it.
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      log.push_back("area");
      kit::reg(R_V0) = in_area;
    });
    // The frame arrives as a float in f12 and is logged as an integer, giving lines such as
    // "window 24". An empty crossed set answers yes to every frame, so a test that wants no
    // crossing must name an unrelated frame, such as 1.
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC + 128);
      EXPECT_EQ(kit::reg(R_A1), 0u);
      const f32 f = guest_regs.f[12];
      log.push_back("window " + std::to_string(static_cast<int>(f)));
      kit::reg(R_V0) = crossed.empty() || crossed.count(static_cast<u32>(f)) ? 1 : 0;
    });
    // 0x25 is the 37 that appears as the fifth argument of each expected request.
    answers(eb::object_sound_flags::address, "mode", 0x25, {R_A0});
    // The area sound word the timeline refreshes is the one the plain requests carry.
    answers(eb::sound_group_byte_get::address, "bank_select", 0x1036BBBB, {R_A0, R_A1, R_A2});
    // Bits are set above the low byte on purpose of the check: the requests must show variant 3,
    // so passing the whole 0x1203 through would fail.
    logged(eb::area_bank_param_get::address, "variant_lookup", {R_A0, R_A1}, [] { return 0x1203u; });
    // With no queued draws the answer is 0, which lets tests that don't care about the value leave
    // the queue empty.
    logged(eb::random16::address, "random", {R_A0, R_A1}, [this] { return draws.empty() ? 0u : next_draw(); });
    // Adding 1000 to the second argument makes a picked sound traceable: a pick starting at 18
    // must be followed by a request for 1018.
    logged(eb::random_pick_two_weighted::address, "pick", {R_A0, R_A1, R_A2, R_A3, R_T0},
           [] { return kit::reg(R_A1) + 1000; });
    fake_fn(eb::sound_effect_request_at::address, [this] {
      // Eight arguments travel in registers and three on the guest stack, so the last three are
      // read relative to the stack pointer at the moment of the call.
      const u32 sp = kit::reg(R_SP);
      EXPECT_EQ(sp % 8, 0u) << "the request's frame left the guest stack unaligned";
      log.push_back("request " + num(kit::reg(R_A0)) + " " + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)) + " " +
                    num(kit::reg(R_A3)) + " " + num(kit::reg(R_T0)) + " " + num(kit::reg(R_T1)) + " " +
                    num(kit::reg(R_T2)) + " " + num(kit::reg(R_T3)) + " " + num(psp_load_u32(sp)) + " " +
                    num(psp_load_u32(sp + 4)) + " " + num(psp_load_u32(sp + 8)));
    });
    // These two are logged in place of being run, so the frame tests and requests they would make
    // themselves never mix with the timeline's own lines.
    logged(gt::character_random_sound_at_frame::address, "selector", {R_A0, R_A1});
    logged(game::game_sub::cue_sound_at_frame_class16::address, "bank1", {R_A0, R_A1, R_A2});
  }
  // The queue must not be empty, since front() on an empty vector is undefined; the random fake
  // checks this before calling.
  u32 next_draw() {
    const u32 v = draws.front();
    draws.erase(draws.begin());
    return v;
  }
  // A plain request of the character's cue, as the log shows it.
  std::string plain(u32 sound, u32 variant = 0) {
    return "request " + num(SOUND_MANAGER) + " 4 " + num(sound) + " " + num(variant) + " 37 0 " + num(PC + 512) +
           " " + num(0x1032AAAA) + " " + num(0x1036BBBB) + " 0 0";
  }
  // Clears the log but not the call counts, so calls() keeps adding up over several runs within
  // one test.
  void run_cues(u32 motion) {
    log.clear();
    psp_store_u16(PC + 804, motion);
    reg(R_A0) = PC;
    run(gt::player_motion_sound_cues::address);
  }
  // The log with the area tests, frame tests and modes left out: what was asked for.
  std::vector<std::string> asked() const {
    // Matches prefixes at position 0 only. What remains, in order, is requests, random draws,
    // picks, selectors and bank1 calls.
    std::vector<std::string> out;
    for (const std::string& l : log) {
      if (l != "area" && l.rfind("window", 0) != 0 && l.rfind("mode", 0) != 0 && l.rfind("variant_lookup", 0) != 0 &&
          l.rfind("bank_select", 0) != 0) {
        out.push_back(l);
      }
    }
    return out;
  }

  u32 in_area = 1;
  std::set<u32> crossed;  // empty: every frame is crossed
  std::vector<u32> draws;
};

TEST_F(MotionSoundCuesTest, PlainCueGatesAndArguments) {
  struct Case {
    u32 gate, in_area;
    bool crossed;
    std::vector<std::string> expected;
  };
  // An empty last string stands for the request of sound 26, filled in below. The rows fix the
  // order gate, frame, area: a set gate logs nothing, an uncrossed frame stops before the area
  // test, and an area answer of 2 is refused like 0.
  const Case CASES[] = {
      {0, 1, true, {"window 24", "area", "mode " + num(PC), ""}},
      {0, 1, false, {"window 24"}},
      {0, 0, true, {"window 24", "area"}},
      {0, 2, true, {"window 24", "area"}},
      {1, 1, true, {}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.gate << " " << c.in_area << " " << c.crossed);
    log.clear();
    psp_store_u8(PC + 1130, c.gate);
    in_area = c.in_area;
    crossed = c.crossed ? std::set<u32>{} : std::set<u32>{1};
    reg(R_A0) = PC;
    reg(R_A1) = 24;
    reg(R_A2) = 26;
    run(gt::player_cue_sound_at_frame::address);
    std::vector<std::string> expected = c.expected;
    if (!expected.empty() && expected.back().empty()) expected.back() = plain(26);
    EXPECT_EQ(log, expected);
  }
}

TEST_F(MotionSoundCuesTest, VariantCueTestsTheAreaFirstAndIgnoresTheGate) {
  psp_store_u8(PC + 1130, 1);
  reg(R_A0) = PC;
  reg(R_A1) = 146;
  reg(R_A2) = 73;
  // A leftover value in the fourth argument register must not reach the request, whose variant has
  // to come from the lookup.
  reg(R_A3) = 0xDEAD;
  run(gt::player_cue_variant_sound_at_frame::address);
  EXPECT_EQ(log, (std::vector<std::string>{"area", "window 146", "variant_lookup " + num(SOUND_MANAGER) + " 7",
                                           "mode " + num(PC), plain(73, 3)}));
  // Outside the area the routine stops before the frame test, so the frame and sound registers
  // need no fresh values here.
  in_area = 0;
  log.clear();
  reg(R_A0) = PC;
  run(gt::player_cue_variant_sound_at_frame::address);
  EXPECT_EQ(log, (std::vector<std::string>{"area"}));
  in_area = 1;
  crossed = {1};
  log.clear();
  reg(R_A0) = PC;
  reg(R_A1) = 146;
  run(gt::player_cue_variant_sound_at_frame::address);
  EXPECT_EQ(log, (std::vector<std::string>{"area", "window 146"}));
}

TEST_F(MotionSoundCuesTest, PointSoundUsesTheAreaWordTwiceAndNoFrame) {
  reg(R_A0) = PC;
  reg(R_A1) = 38;
  reg(R_A2) = POINT;
  run(gt::player_sound_at_point::address);
  EXPECT_EQ(log, (std::vector<std::string>{"area", "mode " + num(PC),
                                           "request " + num(SOUND_MANAGER) + " 4 38 0 37 0 " + num(POINT) + " " +
                                               num(0x1036BBBB) + " " + num(0x1036BBBB) + " 0 0"}));
  in_area = 0;
  log.clear();
  reg(R_A0) = PC;
  run(gt::player_sound_at_point::address);
  EXPECT_EQ(log, (std::vector<std::string>{"area"}));
}

TEST_F(MotionSoundCuesTest, RowsRunTheirCuesInOrder) {
  const std::string sel = "selector " + num(PC) + " ";
  struct Case {
    u32 motion;
    std::vector<std::string> expected;
  };
  // Rows with an empty list request nothing, yet they still go through the area test and the
  // bank_select refresh checked at the end of the loop.
  const Case CASES[] = {
      {1122, {plain(73, 3), plain(70, 3), plain(73, 3), plain(72, 3), plain(26), sel + "28", sel + "128"}},
      {1121, {}},
      {1107, {}},
      {1102, {plain(21), plain(21)}},
      {1073, {plain(18)}},
      {1001, {"pick " + num(SOUND_MANAGER) + " 18 1 18 1", plain(1018)}},
      {1116, {plain(33), plain(29), plain(4), sel + "12"}},
      {1105, {plain(32), "pick " + num(SOUND_MANAGER) + " 10 4 12 4", plain(1010), plain(22), sel + "16"}},
      {1015, {"pick " + num(SOUND_MANAGER) + " 0 1 0 2", plain(1000), plain(71, 3), plain(46), plain(71, 3),
              plain(46), sel + "16", sel + "38"}},
      {1000, {}},
      {1123, {}},
      {0, {}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.motion);
    psp_store_u16(PC + 666, 5);
    // Zeroed before each run so that 0x1036BBBB can only come from the refresh. As the plain
    // requests already carry the new word, the refresh has to happen before the first cue.
    psp_store_u32(PC + 1036, 0);
    run_cues(c.motion);
    std::vector<std::string> expected{};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(asked(), expected);
    EXPECT_EQ(log[0], "area");
    EXPECT_EQ(log[1], "bank_select " + num(SOUND_MANAGER) + " 5 0");
    EXPECT_EQ(psp_load_u32(PC + 1036), 0x1036BBBBu);
  }
}

TEST_F(MotionSoundCuesTest, FramesAreTestedPerCue) {
  // Of the five requests this row makes when every frame is crossed, just the two at these frames
  // remain.
  crossed = {16, 20};
  run_cues(1122);
  // only the frames crossed request; the selectors are asked regardless (they test themselves)
  const std::string sel = "selector " + num(PC) + " ";
  EXPECT_EQ(asked(), (std::vector<std::string>{plain(73, 3), plain(70, 3), sel + "28", sel + "128"}));
  EXPECT_EQ(index_of("window 146") >= 0, true);
  EXPECT_EQ(index_of("window 24") >= 0, true);
}

TEST_F(MotionSoundCuesTest, OutsideTheAreaKeepsTheWordAndRequestsNothing) {
  in_area = 0;
  psp_store_u16(PC + 666, 9);
  // A marker that differs from the bank_select answer, so an unwanted refresh would show.
  psp_store_u32(PC + 1036, 0x77);
  run_cues(1109);
  EXPECT_EQ(psp_load_u32(PC + 1036), 0x77u);
  for (const std::string& l : log) {
    EXPECT_EQ(l.rfind("request", 0), std::string::npos) << l;
  }
  EXPECT_EQ(calls(eb::sound_group_byte_get::address), 0u);
  // the picks still draw on every run
  EXPECT_EQ(calls(eb::random_pick_two_weighted::address), 1u);
}

TEST_F(MotionSoundCuesTest, GateSilencesPlainAndPickCuesOnly) {
  psp_store_u8(PC + 1130, 1);
  // The last bank1 argument depends on this byte: 3 gives 119, and 4 in the next run gives 120.
  psp_store_u8(PC + 665, 3);
  run_cues(1117);
  const std::string sel = "selector " + num(PC) + " ";
  EXPECT_EQ(asked(), (std::vector<std::string>{plain(72, 3), plain(72, 3), sel + "24", "bank1 " + num(PC) + " 70 119"}));
  psp_store_u8(PC + 665, 4);
  run_cues(1117);
  EXPECT_EQ(asked().back(), "bank1 " + num(PC) + " 70 120");
  // With the gate set the picks are still drawn, but no request for 1004 or 1006 follows them.
  run_cues(1062);
  EXPECT_EQ(asked(), (std::vector<std::string>{"pick " + num(SOUND_MANAGER) + " 4 2 4 2",
                                               "pick " + num(SOUND_MANAGER) + " 6 3 6 3", sel + "110"}));
}

TEST_F(MotionSoundCuesTest, ConditionalCuesOfRows1093And1036) {
  const std::string sel = "selector " + num(PC) + " ";
  psp_store_u8(PC + 5620, 0);
  run_cues(1093);
  EXPECT_EQ(asked(), (std::vector<std::string>{plain(40), plain(72, 3), plain(72, 3), plain(21), plain(21), sel + "46",
                                               sel + "98"}));
  // A nonzero byte drops the leading sound 40, so the list now starts with the first variant cue.
  psp_store_u8(PC + 5620, 1);
  run_cues(1093);
  EXPECT_EQ(asked().front(), plain(72, 3));
  struct Case {
    u32 group, number, sound;
  };
  // Both values must match: only group 1 with number 28 selects sound 36 at frame 62. Changing
  // either one falls back to sound 35 at frame 70.
  const Case CASES[] = {{1, 28, 36}, {1, 27, 35}, {0, 28, 35}, {2, 28, 35}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.group << "/" << c.number);
    psp_store_u8(PC + 664, c.group);
    psp_store_u8(PC + 665, c.number);
    run_cues(1036);
    const std::vector<std::string> a = asked();
    ASSERT_EQ(a.size(), 6u);
    EXPECT_EQ(a[4], sel + "126");
    EXPECT_EQ(a[5], plain(c.sound));
    // A plain cue that sounds logs window, area, mode and request, so the fourth entry from the
    // end is the frame test of the final cue.
    EXPECT_EQ(log[log.size() - 4], c.sound == 36 ? "window 62" : "window 70");
  }
}

TEST_F(MotionSoundCuesTest, Row1042DrawsTwiceForItsVoicedCues) {
  // 0xFFFF also pins the draw as unsigned: taken as a signed 16-bit -1, the remainder would lead
  // to 19 instead of 20.
  draws = {7, 0xFFFF};  // 20 + 7 mod 3 = 21; 20 + 65535 mod 3 = 20
  run_cues(1042);
  const std::string random = "random " + num(WORK) + " 1";
  EXPECT_EQ(asked(), (std::vector<std::string>{plain(34), random, plain(21), random, plain(20), plain(72, 3),
                                               "pick " + num(SOUND_MANAGER) + " 4 2 4 2", plain(1004), plain(71, 3),
                                               "selector " + num(PC) + " 48"}));
  // The queue is used up by now, so both draws of this run answer 0. The expected count of 4 is
  // two draws from each run.
  crossed = {1};
  run_cues(1042);
  EXPECT_EQ(calls(eb::random16::address), 4u);  // the draws are made whether or not a frame is crossed
}

TEST_F(MotionSoundCuesTest, Row1041SoundsAtThePositionOneDrawInFour) {
  struct Case {
    bool crossed;
    u32 draw;
    bool sounds;
  };
  // Draws 0 and 4 sound while 1 and 2 stay silent. In the last row the frame is not crossed, and
  // no draw is made at all, unlike the draws of row 1042.
  const Case CASES[] = {{true, 4, true}, {true, 0, true}, {true, 1, false}, {true, 2, false}, {false, 0, false}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.crossed << " " << c.draw);
    crossed = c.crossed ? std::set<u32>{76} : std::set<u32>{75};
    draws = {c.draw};
    psp_store_u8(PC + 1130, 1);  // no gate on the point sound
    run_cues(1041);
    std::vector<std::string> expected;
    if (c.crossed) expected.push_back("random " + num(WORK) + " 1");
    if (c.sounds) {
      expected.push_back("request " + num(SOUND_MANAGER) + " 4 38 0 37 0 " + num(PC + 512) + " " + num(0x1036BBBB) + " " +
                         num(0x1036BBBB) + " 0 0");
    }
    EXPECT_EQ(asked(), expected);
    // Entries 0 and 1 are the area test and the bank refresh, which makes the row's frame test the
    // third.
    EXPECT_EQ(log[2], "window 76");
  }
}

TEST_F(MotionSoundCuesTest, Row1094DrawsFifteenTimesOnEveryRun) {
  crossed = {1};
  run_cues(1094);
  EXPECT_EQ(calls(eb::random_pick_two_weighted::address), 15u);
  EXPECT_EQ(calls(gt::character_random_sound_at_frame::address), 1u);
  // 1 + 15 + 4 plain cues test their frames, 9 variant cues theirs
  u32 windows = 0;
  // The count relies on in_area being 1: the variant cues test the area first, so outside it their
  // 9 frame tests would be missing and 20 would remain.
  for (const std::string& l : log) windows += l.rfind("window", 0) == 0 ? 1 : 0;
  EXPECT_EQ(windows, 29u);
}

}  // namespace
