// The sound-cue timelines of kinds 75 and 76: every list and entry that is known plays in list
// order with its form's arguments (frame cues, picks, spans, the alternative on the action set,
// direct cues and cues with a request value); a motion whose list is not known, wholly or in part,
// plays what is known of it and says once per timeline and motion that the rest is left out; codes
// without a list play nothing and say nothing.
#include "game/em75/monster/sound_timeline_test_fixture.h"

#include "game/em75/monster/em75_cue_timelines.h"
#include "game/em75/monster/sound_timeline_form.h"

#include <cstdio>
#include <cstdlib>

#include "game/kit/untranslatable.h"
#include "host/core/code_cues_test_support.h"

namespace {

using namespace em75_timeline_test;

struct Case {
  u32 code;
  bool part_not_given;  // some of the list's entries are not known
  const char* expected;
};

class Em75CueTimelinesTest : public Em75SoundTimelineTest {
 protected:
  // The overlay's code here is zeros, which the reading refuses: the tests run on the lists known
  // (the refusal, said once per reading, is kept out of what they check).
  void SetUp() override {
    Em75SoundTimelineTest::SetUp();
    psp_code_cues_reset();
    testing::internal::CaptureStderr();
    code_cue_lists_get(em::KIND75_CUE_SITE);
    code_cue_lists_get(em::KIND76_CUE_SITE);
    testing::internal::GetCapturedStderr();
  }
  // Runs TIMELINE on CODE and keeps what it printed.
  std::string run(u32 timeline_address, u32 code) {
    testing::internal::CaptureStderr();
    std::string s = timeline(timeline_address, code);
    printed = testing::internal::GetCapturedStderr();
    return s;
  }
  std::string kind75(u32 code) { return run(em::em75_sound_cue_timeline_a::address, code); }
  std::string kind76(u32 code) { return run(em::em75_sound_cue_timeline_b::address, code); }
  static std::string not_given_line(const char* name, u32 address, u32 code) {
    char text[160];
    std::snprintf(text, sizeof text, "skql: %s (0x%08X): the cue list of motion %u is not given; left out\n", name,
                  address, code);
    return text;
  }
  std::string printed;
};

constexpr const char* A_NAME = "em75_sound_cue_timeline_a";
constexpr const char* B_NAME = "em75_sound_cue_timeline_b";
constexpr const char* PLAYS_KNOWN = " (another version of the game, or a patched one?); it plays the cues known of it\n";

// The lists of kind 75 that hold known cues, with the picks answering 77 and action set 0.
const Case KIND75_CASES[] = {
    {1002, false, "plain(6,32,37) plain(20,3,7) plain(44,3,15)"},
    {1005, false, "plain(25,1,25) plain(56,1,30)"},
    {1006, false, "plain(25,1,30) plain(56,1,25)"},
    {1012, false, "plain(6,33,37) plain(34,1,15) plain(18,1,7) plain(108,4,15) plain(92,4,7) plain(128,4,7) plain(20,16,7) ranged(48,80,56,40,3,0) ranged(88,110,55,40,3,0)"},
    {1013, false, "plain(6,33,37) plain(34,1,7) plain(18,1,15) plain(108,4,7) plain(92,4,15) plain(128,4,15) plain(20,16,15) ranged(48,80,56,40,3,0) ranged(88,110,55,40,3,0)"},
    {1017, false, "plain(4,39,37) pick(32,1,32,2) plain(68,77,37) plain(48,4,7) plain(74,4,15) plain(100,4,7) plain(38,34,37) plain(70,34,37) plain(98,34,37)"},
    {1020, false, "pick(90,2,90,2) plain(80,77,37) pick(90,2,90,2) plain(168,77,37) plain(4,8,36) plain(10,4,7) plain(22,3,15) plain(30,2,30) plain(30,5,25) plain(44,5,7) plain(84,40,0) plain(144,40,0)"},
    {1040, true, "ranged(4,46,36,37,3,0) ranged(56,90,24,37,3,0)"},
    {1041, true, "ranged(70,100,24,37,3,0) ranged(104,142,24,37,3,0)"},
    {1046, false, "plain(30,4,15) plain(56,4,7) plain(294,4,15) plain(324,3,7) plain(52,5,30) plain(308,5,30) plain(344,5,25) plain(38,32,37) plain(106,51,37) plain(258,33,37) plain(48,57,13) plain(52,62,5) plain(114,58,13) plain(116,58,5)"},
    {1047, false, "plain(18,3,7) plain(36,6,15) plain(16,0,30) plain(18,6,25) plain(2,32,37) plain(32,35,37) plain(32,54,0) plain(32,53,0)"},
    {1052, false, "plain(16,1,15) plain(2,32,37) plain(74,12,40) plain(72,35,37) plain(78,54,0)"},
    {1070, false, "plain(8,22,0) plain(4,31,37)"},
    {1075, false, "plain(8,22,0) plain(4,31,37)"},
    {1080, false, "plain(10,5,7) plain(16,5,15) plain(28,22,0) plain(32,32,37) plain(136,47,37) plain(210,5,15) plain(232,5,7) plain(246,6,30) plain(260,31,0) plain(366,32,37) plain(480,5,15)"},
};
// The lists of kind 76 that hold known cues.
const Case KIND76_CASES[] = {
    {1002, false, "plain(6,40,33) plain(34,3,6) plain(74,3,12) plain(54,5,26) plain(90,5,20)"},
    {1003, false, "plain(56,31,33) pick(40,1,40,2) plain(156,77,33) plain(16,15,0) plain(110,17,0) plain(160,17,0) plain(78,4,6) plain(142,4,12) plain(218,4,6) plain(102,5,26) plain(166,5,20) plain(242,5,26)"},
    {1034, false, "plain(42,74,33)"},
    {1038, false, "plain(6,33,33) plain(10,17,0) plain(106,12,0) plain(152,9,0) plain(174,1,0)"},
    {1043, true, "ranged(198,248,14,49,3,0)"},
    {1046, false, "ranged(216,526,81,33,3,0) plain(34,4,12) plain(544,6,6) plain(552,4,12) plain(648,1,6) plain(68,5,20) plain(684,5,20) plain(4,18,0) plain(76,15,0) plain(534,18,0) plain(588,8,33) plain(4,39,33) plain(568,21,33) plain(650,40,33) class(214,11,6,34) class(214,11,12,34)"},
    {1054, true, "ranged(128,350,72,33,3,0)"},
    {1068, false, "direct(6,80,33) direct(120,36,33) direct(188,46,33) direct(270,51,33) plain(4,18,0) plain(224,17,0) plain(408,16,0) plain(400,12,0) plain(422,9,0) plain(442,7,32) plain(22,4,12) plain(44,0,6) plain(26,5,20)"},
    {1069, false, "plain(4,89,33) plain(80,9,33) plain(140,40,33) plain(6,14,49) plain(110,17,0) plain(52,3,26) plain(54,7,26) plain(30,0,12) plain(50,8,12) plain(90,4,6)"},
    {1070, false, "plain(8,17,0) plain(4,39,33) plain(54,0,6) plain(110,0,12)"},
    {1071, false, "plain(4,17,0) plain(80,39,33) plain(30,40,33) plain(14,1,26) plain(94,1,6) plain(138,1,12)"},
    {1072, false, "plain(4,17,0) plain(80,39,33) plain(30,40,33) plain(14,1,20) plain(94,2,12) plain(138,1,6)"},
    {1074, false, "plain(4,89,33) plain(80,9,33) plain(140,40,33) plain(6,14,49) plain(110,17,0) plain(52,3,26) plain(54,7,26) plain(30,0,12) plain(50,8,12) plain(90,4,6)"},
    {1075, false, "plain(8,17,0) plain(4,39,33) plain(54,0,6) plain(110,0,12)"},
    {1076, false, "plain(4,75,33) plain(30,17,0) plain(90,18,0)"},
    {1080, false, "ranged(18,54,39,33,3,0) ranged(116,156,37,33,3,0) ranged(206,238,40,33,3,0) plain(10,19,0) plain(102,19,0) plain(46,3,12) plain(224,3,12)"},
    {1083, true, "ranged(4,72,42,33,3,0)"},
};
// The motion codes of each table none of whose cues is known.
constexpr u32 KIND75_NOT_GIVEN[] = {
    1003, 1004, 1007, 1008, 1009, 1010, 1011, 1014, 1015, 1018, 1019, 1021, 1023, 1025, 1030, 1031, 1032, 1034, 1037,
    1038, 1042, 1043, 1045, 1048, 1051, 1054, 1057, 1058, 1059, 1060, 1061, 1062, 1065, 1068, 1069, 1071, 1072, 1074,
    1076, 1077, 1078, 1083, 1090, 1095, 1096, 1097, 1098
};
constexpr u32 KIND76_NOT_GIVEN[] = {
    1004, 1007, 1008, 1009, 1010, 1017, 1037, 1040, 1042, 1051, 1055, 1056, 1058, 1060, 1061, 1062, 1065, 1091, 1093,
    1094, 1099
};

// Every list with known cues plays them in order; a list known in part says once that the rest
// is left out, a list known whole says nothing. The mirror follows the motion.
TEST_F(Em75CueTimelinesTest, KnownListsPlayInOrder) {
  const struct {
    const Case* cases;
    size_t count;
    u32 address;
    const char* name;
  } timelines[] = {{KIND75_CASES, std::size(KIND75_CASES), em::em75_sound_cue_timeline_a::address, A_NAME},
                   {KIND76_CASES, std::size(KIND76_CASES), em::em75_sound_cue_timeline_b::address, B_NAME}};
  for (const auto& t : timelines) {
    for (size_t i = 0; i < t.count; ++i) {
      const Case& c = t.cases[i];
      SCOPED_TRACE(std::string(t.name) + " " + std::to_string(c.code));
      psp_store_u16(ACTOR + EM75_MONSTER_MOTION_CODE, 0x7FFF);
      EXPECT_EQ(run(t.address, c.code), c.expected);
      EXPECT_EQ(printed, c.part_not_given ? not_given_line(t.name, t.address, c.code) : "");
      EXPECT_EQ(psp_load_u16(ACTOR + EM75_MONSTER_MOTION_CODE), c.code);
    }
  }
}

// A motion none of whose cues is known plays nothing, draws nothing and says so once per timeline
// and motion; every run is counted.
TEST_F(Em75CueTimelinesTest, ListNotKnownSaidOncePerTimelineAndMotion) {
  u64 count = kit::not_given_count();
  for (const u32 code : KIND75_NOT_GIVEN) {
    SCOPED_TRACE(code);
    EXPECT_EQ(kind75(code), "");
    EXPECT_EQ(printed, not_given_line(A_NAME, em::em75_sound_cue_timeline_a::address, code));
    EXPECT_EQ(kit::not_given_count(), ++count);
    EXPECT_EQ(kind75(code), "");
    EXPECT_EQ(printed, "");
    EXPECT_EQ(kit::not_given_count(), ++count);
  }
  for (const u32 code : KIND76_NOT_GIVEN) {
    SCOPED_TRACE(code);
    EXPECT_EQ(kind76(code), "");
    EXPECT_EQ(printed, not_given_line(B_NAME, em::em75_sound_cue_timeline_b::address, code));
    EXPECT_EQ(kit::not_given_count(), ++count);
    EXPECT_EQ(kind76(code), "");
    EXPECT_EQ(printed, "");
    EXPECT_EQ(kit::not_given_count(), ++count);
  }
  // The same code on the other timeline is its own gap: 1004 is not known in either.
  EXPECT_EQ(kind76(1004), "");
  EXPECT_EQ(printed, "");
  // A list known in part says it once too, and plays its known cues on every run.
  EXPECT_EQ(kind75(1040), "ranged(4,46,36,37,3,0) ranged(56,90,24,37,3,0)");
  EXPECT_EQ(printed, not_given_line(A_NAME, em::em75_sound_cue_timeline_a::address, 1040));
  EXPECT_EQ(kind75(1040), "ranged(4,46,36,37,3,0) ranged(56,90,24,37,3,0)");
  EXPECT_EQ(printed, "");
}

// Codes without a list (1001, 1024, 1005 for kind 76, and any code whose sign-extended mirror
// matches none) make no cue call, no draw and no report, after the mirror and the bank word.
TEST_F(Em75CueTimelinesTest, CodesWithoutAListPlayNothing) {
  const u64 count = kit::not_given_count();
  for (const u32 code : {1001u, 1024u, 1099u, 0x8000u + 1002u, 0xFFFFu}) {
    EXPECT_EQ(kind75(code), "") << code;
    EXPECT_EQ(printed, "") << code;
    EXPECT_EQ(psp_load_u16(ACTOR + EM75_MONSTER_MOTION_CODE), code);
  }
  for (const u32 code : {1001u, 1005u, 1024u, 1041u, 0x8000u + 1002u}) {
    EXPECT_EQ(kind76(code), "") << code;
    EXPECT_EQ(printed, "") << code;
  }
  EXPECT_EQ(kit::not_given_count(), count);
}

// Motion 1046 of kind 75 plays sound 100 at frame 106 in action set 6 and 51 in any other, never
// both; the picks' answers are the next cue's sound, -1 included.
TEST_F(Em75CueTimelinesTest, AlternativeAndPicks) {
  for (const u32 set : {6u, 0u, 5u, 7u}) {
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, set);
    const std::string s = kind75(1046);
    EXPECT_NE(s.find(set == 6 ? "plain(38,32,37) plain(106,100,37) plain(258,33,37)"
                              : "plain(38,32,37) plain(106,51,37) plain(258,33,37)"),
              std::string::npos)
        << set << ": " << s;
  }
  pick = 0xFFFFFFFF;
  EXPECT_EQ(kind75(1020).rfind("pick(90,2,90,2) plain(80,-1,37) pick(90,2,90,2) plain(168,-1,37) plain(4,8,36)", 0),
            0u);
  pick = 40;
  EXPECT_EQ(kind76(1003).rfind("plain(56,31,33) pick(40,1,40,2) plain(156,40,33) plain(16,15,0)", 0), 0u);
}

// The bank word is refreshed only when the id test's low byte is 1; the list is walked either way.
TEST_F(Em75CueTimelinesTest, BankWordAndMirror) {
  const struct {
    u32 answer;
    bool refreshed;
  } answers[] = {{1, true}, {0x201, true}, {0, false}, {3, false}, {0x100, false}};
  for (const auto& a : answers) {
    banks = 0;
    EXPECT_EQ(bank_word_after(a.answer, em::em75_sound_cue_timeline_a::address, 1070), a.refreshed ? 0xBA4Cu : 7u);
    EXPECT_EQ(log, (std::vector<std::string>{"plain(8,22,0)", "plain(4,31,37)"}));  // walked either way
    EXPECT_EQ(bank_word_after(a.answer, em::em75_sound_cue_timeline_b::address, 1034), a.refreshed ? 0xBA4Cu : 7u);
    EXPECT_EQ(log, std::vector<std::string>{"plain(42,74,33)"});
    EXPECT_EQ(banks, a.refreshed ? 2u : 0u) << a.answer;
  }
  // A mirror that already holds the code is left as it is; 1070 plays the list of 1075.
  psp_store_u16(ACTOR + EM75_MONSTER_MOTION_CODE, 1075);
  EXPECT_EQ(kind75(1075), "plain(8,22,0) plain(4,31,37)");
  EXPECT_EQ(kind76(1069), kind76(1074));
  EXPECT_EQ(kind76(1070), kind76(1075));
}

// The 16-byte frame holds ra at +12, s1 at +8 and s0 at +4 while the cues run, with s1 the actor
// and s0 its work block.
TEST_F(Em75CueTimelinesTest, FrameWhileCuesRun) {
  EXPECT_EQ(frame_at_cue(em::em75_sound_cue_timeline_a::address, 1080), frame_expected());
  EXPECT_EQ(frame_at_cue(em::em75_sound_cue_timeline_b::address, 1080), frame_expected());
}

// The tables' shape check refuses every cue that holds a value in a field its form does not read
// and every list that is empty or runs past the cues, one field at a time, and accepts each form
// with its own fields set: a refusal it missed would lose a table value without a word.
TEST(Em75CueTableShape, RefusesValuesInFieldsTheFormDoesNotRead) {
  namespace cf = game::em75::cue_form;
  const struct {
    const char* what;
    cf::SoundCue cue;
    bool accepted;
  } cues[] = {
      {"gap", cf::gap(1), true},
      {"gap of several entries", cf::gap(12), true},
      {"gap standing for no entry", {cf::NOT_GIVEN, 0, 0, 0, 0, 0, 0, cf::NO_ALT, 0, 0}, false},
      {"gap with a pick", {cf::NOT_GIVEN, 1, 0, 0, 0, 1, 0, cf::NO_ALT, 0, 0}, false},
      {"gap with a joint", {cf::NOT_GIVEN, 0, 7, 0, 0, 1, 0, cf::NO_ALT, 0, 0}, false},
      {"gap with a frame", {cf::NOT_GIVEN, 0, 0, 0, 4, 1, 0, cf::NO_ALT, 0, 0}, false},
      {"gap with a sound", {cf::NOT_GIVEN, 0, 0, 0, 0, 1, 5, cf::NO_ALT, 0, 0}, false},
      {"gap with an alternative", {cf::NOT_GIVEN, 0, 0, 0, 0, 1, 0, 51, 0, 0}, false},
      {"plain", {cf::PLAIN, 0, 37, 0, 4, 0, 5, 51, 0, 0}, true},
      {"plain with an end", {cf::PLAIN, 0, 37, 0, 4, 8, 5, cf::NO_ALT, 0, 0}, false},
      {"plain with a class", {cf::PLAIN, 0, 37, 3, 4, 0, 5, cf::NO_ALT, 0, 0}, false},
      {"direct with a class", {cf::DIRECT, 0, 37, 3, 4, 0, 5, cf::NO_ALT, 0, 0}, false},
      {"class", {cf::CLASS, 0, 37, 34, 4, 0, 5, cf::NO_ALT, 0, 0}, true},
      {"ranged", {cf::RANGED, 0, 37, 3, 4, 40, 5, cf::NO_ALT, 0, 0}, true},
      {"plain with a first weight and no pick", {cf::PLAIN, 0, 37, 0, 4, 0, 5, 55, 4, 0}, false},
      {"plain with a second weight and no pick", {cf::PLAIN, 0, 37, 0, 4, 0, 5, 55, 0, 4}, false},
      {"pick", {cf::POINT, 1, 37, 0, 18, 0, 54, 55, 4, 4}, true},
  };
  const cf::CueList one[] = {{1002, cf::ALWAYS, 0, 1}};
  for (const auto& c : cues) {
    const cf::SoundCue table[] = {c.cue};
    EXPECT_EQ(cf::lists_inside(table, one), c.accepted) << c.what;
  }
  const struct {
    u16 first, count;
    bool accepted;
  } lists[] = {{0, 3, true}, {2, 1, true}, {2, 2, false}, {3, 1, false}, {1, 0, false}, {3, 0, false}};
  const cf::SoundCue three[] = {cf::gap(1), cf::gap(1), cf::gap(1)};
  for (const auto& l : lists) {
    const cf::CueList table[] = {{1002, cf::ALWAYS, 0, 1}, {1003, cf::ALWAYS, l.first, l.count}};
    EXPECT_EQ(cf::lists_inside(three, table), l.accepted) << l.first << "+" << l.count;
  }
}

// The timelines on code of the overlay made from the known lists' forms: every cue that is not
// known gets values of this test's own (frames from 200, sounds from 60, joint 44), lists shared by two codes are one list the two
// tests lead to, and 1024 is tested apart with no cues, as the selection does.
using code_cues_test::listed;
using code_cues_test::spelling;

std::vector<listed> image_lists(const code_cue_site& site) {
  std::vector<listed> out;
  u32 n = 0;
  for (u32 i = 0; i < site.known.list_count; ++i) {
    const code_cue_list& l = site.known.lists[i];
    listed x{l.code, {}, spelling::addiu};
    for (u32 j = 0; j < i && x.same_as == 0; ++j) {
      if (site.known.lists[j].first == l.first) x.same_as = site.known.lists[j].code;
    }
    for (u32 k = l.first; k < l.first + l.count && x.same_as == 0; ++k) {
      const code_cue& c = site.known.cues[k];
      for (u32 m = 0; c.form == CODE_CUE_NOT_GIVEN && m < c.end; ++m, ++n) {
        x.cues.push_back({CODE_CUE_FRAME, 0, 44, 0, static_cast<u16>(200 + n % 280), 0, static_cast<s16>(60 + n % 41),
                          CODE_CUE_NO_ALT, 0, 0});
      }
      if (c.form != CODE_CUE_NOT_GIVEN) x.cues.push_back(c);
    }
    out.push_back(x);
  }
  out.push_back({1024, {}});
  return out;
}
const std::vector<code_cue>& cues_of(const std::vector<listed>& lists, s16 code) {
  for (const listed& l : lists) {
    if (l.code == code) return l.same_as != 0 ? cues_of(lists, l.same_as) : l.cues;
  }
  static const std::vector<code_cue> none;
  return none;
}
// What the fakes log for CUES, with the picks answering 77 and an action set other than 6.
std::string played(const std::vector<code_cue>& cues) {
  std::string s;
  const auto add = [&](const std::string& e) { s += (s.empty() ? "" : " ") + e; };
  for (const code_cue& c : cues) {
    const std::string f = std::to_string(c.frame), j = std::to_string(c.joint);
    const std::string sound = std::to_string(c.pick ? 77 : c.alt != CODE_CUE_NO_ALT ? c.alt : c.sound);
    if (c.pick) {
      add("pick(" + std::to_string(c.sound) + "," + std::to_string(c.w1) + "," + std::to_string(c.alt) + "," +
          std::to_string(c.w2) + ")");
    }
    if (c.form == CODE_CUE_SPAN) {
      add("ranged(" + f + "," + std::to_string(c.end) + "," + sound + "," + j + "," + std::to_string(c.cls) + ",0)");
    } else if (c.form == CODE_CUE_DIRECT) {
      add("direct(" + f + "," + sound + "," + j + ")");
    } else if (c.form == CODE_CUE_VALUE) {
      add("class(" + f + "," + sound + "," + j + "," + std::to_string(c.cls) + ")");
    } else {
      add("plain(" + f + "," + sound + "," + j + ")");
    }
  }
  return s;
}

class Em75ReadCuesTest : public Em75CueTimelinesTest {
 protected:
  static code_cues_test::routines calls(const code_cue_site& site) {
    return {site.head_calls[0], site.head_calls[1], site.frame_sound, site.pick, site.span_sound, site.direct_sound,
            site.value_sound};
  }
  void place(const code_cue_site& site, const std::vector<listed>& lists) {
    for (u32 a = site.entry; a < site.end; a += 4) psp_store_u32(a, 0);
    const std::vector<u32> code = code_cues_test::timeline(calls(site), lists, site.action_value);
    ASSERT_LE(4 * code.size(), site.end - site.entry);
    code_cues_test::place_code(site.entry, code);
  }
  const code_cue_site* sites[2] = {&em::KIND75_CUE_SITE, &em::KIND76_CUE_SITE};
};

// Every motion of both timelines plays the cues read from the code, those the known lists leave
// out among them, and nothing says a list is not given.
TEST_F(Em75ReadCuesTest, EveryMotionPlaysTheCuesRead) {
  for (const code_cue_site* site : sites) {
    const std::vector<listed> lists = image_lists(*site);
    place(*site, lists);
    const u64 count = kit::not_given_count();
    for (u32 i = 0; i < site->known.list_count; ++i) {
      const s16 code = site->known.lists[i].code;
      SCOPED_TRACE(std::string(site->name) + " " + std::to_string(code));
      EXPECT_EQ(run(site->entry, static_cast<u16>(code)), played(cues_of(lists, code)));
      EXPECT_EQ(printed, "");
    }
    EXPECT_EQ(run(site->entry, 1024), "");
    EXPECT_EQ(kit::not_given_count(), count);
  }
  // Cues the known lists do not give: the first of kind 75's motion 1003 and kind 76's 1004.
  EXPECT_EQ(kind75(1003).rfind("plain(200,60,44) plain(201,61,44)", 0), 0u);
  EXPECT_EQ(kind76(1004).rfind("plain(200,60,44)", 0), 0u);
  // The alternative read from its test of the action byte.
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, 6);
  EXPECT_NE(kind75(1046).find("plain(106,100,37)"), std::string::npos);
}

// Read lists that disagree with what is known, or code of another shape, are refused in one line
// naming the routine and the instruction, and the timeline plays the known lists.
TEST_F(Em75ReadCuesTest, DisagreementPlaysTheKnownLists) {
  std::vector<listed> lists = image_lists(em::KIND75_CUE_SITE);
  lists[0].cues[0].sound = 33;  // 1002's first cue, known as (6, 32, 37)
  place(em::KIND75_CUE_SITE, lists);
  EXPECT_EQ(kind75(1002), "plain(6,32,37) plain(20,3,7) plain(44,3,15)");
  const std::string head = "skql: em75_sound_cue_timeline_a at 0x09D40130: makes cue 1 of motion 1002 at 0x";
  EXPECT_EQ(printed.rfind(head, 0), 0u) << printed;
  EXPECT_NE(printed.find(" a cue (frame 6, sound 33, joint 37), where it is a cue (frame 6, sound 32, joint 37)" +
                         std::string(PLAYS_KNOWN)),
            std::string::npos)
      << printed;
  EXPECT_EQ(kind75(1003), "");  // said once; the known lists play on
  EXPECT_EQ(printed, not_given_line(A_NAME, em::em75_sound_cue_timeline_a::address, 1003));

  lists = image_lists(em::KIND76_CUE_SITE);
  lists[2].cues.pop_back();  // 1004: 7 cues where the game has 8
  place(em::KIND76_CUE_SITE, lists);
  EXPECT_EQ(kind76(1002), "plain(6,40,33) plain(34,3,6) plain(74,3,12) plain(54,5,26) plain(90,5,20)");
  EXPECT_EQ(printed.rfind("skql: em75_sound_cue_timeline_b at 0x09D42C48: gives motion 1004 7 cues (its first call at 0x", 0), 0u)
      << printed;
  EXPECT_NE(printed.find("), where it has 8" + std::string(PLAYS_KNOWN)), std::string::npos) << printed;

  // A list that calls another routine: refused naming the call.
  lists = image_lists(em::KIND76_CUE_SITE);
  place(em::KIND76_CUE_SITE, lists);
  for (u32 a = em::KIND76_CUE_SITE.entry;; a += 4) {
    if (psp_load_u32(a) == code_cues_test::jal(gt::actor_motion_frame_sound_d::address)) {
      psp_store_u32(a, code_cues_test::jal(gt::actor_motion_frame_sound_at_point::address));
      break;
    }
  }
  EXPECT_EQ(kind76(1068).rfind("direct(6,80,33) direct(120,36,33)", 0), 0u);
  char calls[64];
  std::snprintf(calls, sizeof calls, "calls 0x%08X at 0x", gt::actor_motion_frame_sound_at_point::address);
  EXPECT_NE(printed.find(calls), std::string::npos) << printed;
  EXPECT_NE(printed.find(" in the list of motion 1068, none of its cue routines"), std::string::npos) << printed;
}

// The code the boot image tool makes for the timelines (tools/em75_cue_code.py writes it and runs
// this test with SKQL_EM75_CUE_CODE naming its folder): read whole, and the cues the known lists
// leave out play with the image's values (frames from 300, sounds from 70, joint 44).
TEST_F(Em75ReadCuesTest, ToolCodePlaysTheCuesTheKnownListsLeaveOut) {
  const char* folder = std::getenv("SKQL_EM75_CUE_CODE");
  if (folder == nullptr) GTEST_SKIP() << "run by tools/em75_cue_code.py";
  for (const code_cue_site* site : sites) {
    SCOPED_TRACE(site->name);
    for (u32 a = site->entry; a < site->end; a += 4) psp_store_u32(a, 0);
    FILE* f = std::fopen((std::string(folder) + "/" + site->name + ".bin").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    u32 word = 0;
    for (u32 a = site->entry; a < site->end && std::fread(&word, sizeof word, 1, f) == 1; a += 4) psp_store_u32(a, word);
    std::fclose(f);
    for (u32 i = 0; i < site->known.list_count; ++i) {
      run(site->entry, static_cast<u16>(site->known.lists[i].code));
      EXPECT_EQ(printed, "") << site->known.lists[i].code;
    }
  }
  EXPECT_EQ(kind75(1003), "plain(300,70,44) plain(301,71,44)");
  EXPECT_EQ(kind76(1004).rfind("plain(300,70,44) plain(301,71,44)", 0), 0u);
  EXPECT_EQ(kind75(1002), "plain(6,32,37) plain(20,3,7) plain(44,3,15)");
}

// Code the reading refuses (zeros here) plays the known lists, said once per reading.
TEST_F(Em75CueTimelinesTest, RefusedCodePlaysTheKnownListsSaidOnce) {
  psp_code_cues_reset();
  EXPECT_EQ(kind75(1002), "plain(6,32,37) plain(20,3,7) plain(44,3,15)");
  EXPECT_EQ(printed, std::string("skql: em75_sound_cue_timeline_a at 0x09D40130: runs past its end at 0x09D42C44 "
                                 "before it tells a motion code apart") +
                         PLAYS_KNOWN);
  EXPECT_EQ(kind75(1002), "plain(6,32,37) plain(20,3,7) plain(44,3,15)");
  EXPECT_EQ(printed, "");
}

}  // namespace
