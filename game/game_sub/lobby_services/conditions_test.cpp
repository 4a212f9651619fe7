// The numbered progress conditions: each number's formula (which tests it asks, in order, and
// with what), the and/or short cuts, the counters, and the numbers no formula names.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/game_sub/lobby_services/progress_lists_test_fixture.h"
#include "game_records/eboot/game_state.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Drives id_condition_checks with its helper functions faked, and judges it by the order in which
// the helpers were asked and by the value left in v0. The fakes share `log` (the terms asked so
// far) and `fails` (the terms that answer 0). A test sets `fails` or the counters, calls check()
// with a number, then compares the log with a string of terms. check() empties the log but leaves
// `fails` alone, so a test must reset that itself.
constexpr u32 HANDED = 0x0ABC0000;  // the word callers hand over in a0

class ConditionsTest : public ProgressListsTest {
 protected:
  void SetUp() override {
    ProgressListsTest::SetUp();
    // Every term logs itself ("F44", "I10104", "S6.10", "A2", "B5", "E3", "C4", "L6", "L3",
    // "H", "K", "M") and answers 1 unless it is in `fails`; answers carry junk above the low
    // byte, which must not count.
    auto answer = [this](const std::string& term) {
      // Logged before the answer is chosen, so a failing term still shows and the last entry tells
      // where evaluation stopped.
      log.push_back(term);
      // Both answers are non-zero as a full word: 0x7700 would pass for true if the code tested
      // all of v0 instead of its low byte.
      reg(R_V0) = fails.count(term) ? 0x7700 : 0x7701;
    };
    auto state = [this] { EXPECT_EQ(reg(R_A0), GAME_STATE); };
    auto handed = [this] { EXPECT_EQ(reg(R_A0), HANDED); };
    fake_fn(eb::progress_flag_test::address, [=, this] { state(); answer("F" + std::to_string(reg(R_A1))); });
    fake_fn(eb::record_id_flag_test::address, [=, this] { state(); answer("I" + std::to_string(reg(R_A1))); });
    fake_fn(eb::record_sum_at_least::address, [=, this] {
      state();
      answer("S" + std::to_string(reg(R_A1)) + "." + std::to_string(reg(R_A2)));
    });
    fake_fn(gs::id_list_all_set::address, [=, this] {
      handed();
      // a1 picks the letter; any value but 0 or 1 logs as "?", which matches no expected term, so
      // a wrong selector fails the comparison.
      answer((reg(R_A1) == 0 ? "A" : reg(R_A1) == 1 ? "B" : "?") + std::to_string(reg(R_A2)));
    });
    fake_fn(gs::id_list_all_set_eboot::address, [=, this] {
      handed();
      answer((reg(R_A1) == 0 ? "E" : "?") + std::to_string(reg(R_A2)));
    });
    fake_fn(gs::counted_id_list_all_set::address, [=, this] { handed(); answer("C" + std::to_string(reg(R_A1))); });
    fake_fn(gs::id_lists_first6_all_set::address, [=] { answer("L6"); });
    fake_fn(gs::id_lists_last3_all_set::address, [=] { answer("L3"); });
    fake_fn(gs::id_sum_reaches_100::address, [=] { answer("H"); });
    fake_fn(gs::storage_kind3_count_is_18::address, [=] { answer("K"); });
    fake_fn(gs::id_sums_min3_min5::address, [=] { answer("M"); });
    // With both counters at 0xFFFFFFFF no threshold holds a number back, so 30 and 92, which ask
    // no test, answer 1 until a test lowers the counters.
    set_counters(0xFFFFFFFF, 0xFFFFFFFF);
  }
  static void set_counters(u32 accumulated, u32 points) {
    psp_store_u32(GAME_STATE + GAME_STATE_ACCUMULATED, accumulated);
    psp_store_u32(GAME_STATE + GAME_STATE_LOTTERY_POINTS, points);
  }
  // Returns the whole of v0, junk included; callers mask with 0xFF where a term's raw answer may
  // come through.
  u32 check(u32 n) {
    log.clear();
    reg(R_A0) = HANDED;
    reg(R_A1) = n;
    run(gs::id_condition_checks::address);
    return reg(R_V0);
  }
  // An empty string gives an empty list, so a row whose terms are "" demands that no test was
  // asked.
  static std::vector<std::string> split(const std::string& s) {
    std::vector<std::string> out;
    std::string cur;
    for (const char c : s) {
      if (c == ' ') {
        if (!cur.empty()) out.push_back(cur);
        cur.clear();
      } else {
        cur += c;
      }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
  }
  std::set<std::string> fails;
  std::vector<std::string> log;
};

// Each number with every test answering 1: the tests asked, in order (a formula that names
// another number asks that number's tests in place).
TEST_F(ConditionsTest, EveryNumberAsksItsFormulaInOrder) {
  // Counter thresholds leave no trace in these strings: 56 shows I10302 alone although it also
  // needs 5000 accumulated. Nesting shows as repeated tails: 166 is F217 C6 C9 followed by all of
  // 165, which itself ends in the terms of 164.
  const struct {
    u32 n;
    const char* asks;
  } table[] = {
      {0, ""}, {1, "F44"}, {2, "F44 F383"}, {3, "F44"}, {4, "F44 F383"}, {5, "F28"}, {6, "F4"},
      {7, "F0"}, {8, "F10"}, {9, "B0"}, {10, "I10104"}, {11, "B1"}, {12, "I10203"}, {13, "B2"},
      {14, "I10302"}, {15, "B3"}, {16, "I10401"}, {17, "B4"}, {18, "I10501"}, {19, "F207"},
      {20, "I10509"}, {21, "F208"}, {22, "I10510"}, {30, ""}, {31, "A2"}, {32, "I1104"},
      {33, "A3"}, {34, "I1201"}, {35, "A4"}, {36, "I1218"}, {37, "A5"}, {38, "I2120"},
      {39, "A6"}, {40, "I2201"}, {41, "A7"}, {42, "I2225"}, {43, "I2226"}, {50, "I10210"},
      {51, "I10211"}, {52, "I10213"}, {53, "I10307"}, {54, "I10313"}, {55, "I10302 S6.10"},
      {56, "I10302"}, {57, "I10317"}, {58, "I10406"}, {59, "I10411"}, {60, "I10401"},
      {61, "I10413"}, {62, "I10401"}, {63, "I10415"}, {64, "I10501"}, {65, "I10506"},
      {70, "I1020"}, {71, "I1105"}, {72, "I1109"}, {73, "I1116"}, {74, "C3"}, {75, "I1203"},
      {76, "I1205"}, {77, "I1207"}, {78, "I1209"}, {79, "I1124"}, {80, "H"}, {81, "F210"},
      {82, "I2201 C5"}, {83, "F218"}, {90, "K"}, {91, "S64.1"}, {92, ""},
      {93, "E2 E3 E4 E5 E6 E7"}, {95, "F392"}, {100, "F99"}, {101, "I11005"}, {102, "B6"},
      {103, "I11107"}, {104, "B7"}, {105, "I11201"}, {106, "B8"}, {107, "I11225"}, {108, "L3"},
      {109, "I11226"}, {120, "I3009"}, {121, "A8"}, {122, "I3103"}, {123, "A9"}, {124, "I3228"},
      {125, "I3228 A10"}, {126, "I3233"}, {141, "C0"}, {144, "C1"}, {145, "I11211 I11212"},
      {146, "C2"}, {157, "F357"}, {158, "F212 M F218"}, {159, "F358"}, {160, "C6"},
      {161, "I3127"}, {164, "I3009 C7"}, {165, "F213 F214 F215 F216 C8 I3009 C7"},
      {166, "F217 C6 C9 F213 F214 F215 F216 C8 I3009 C7"}, {180, "I3229"}, {181, "E8 E9 E10"},
  };
  std::set<u32> named;
  for (const auto& row : table) {
    named.insert(row.n);
    // "not F(44)" fails when the flag is set: numbers 1 and 3 answer 0 here.
    EXPECT_EQ(check(row.n) & 0xFF, (row.n == 1 || row.n == 3) ? 0u : 1u) << "condition " << row.n;
    EXPECT_EQ(log, split(row.asks)) << "condition " << row.n;
  }
  // Every other number answers 0 without a test, and only the low 16 bits count.
  for (u32 n = 0; n < 200; ++n) {
    if (named.count(n)) continue;
    EXPECT_EQ(check(n), 0u) << "condition " << n;
    EXPECT_TRUE(log.empty()) << "condition " << n;
  }
  EXPECT_EQ(check(0x10005), 0x7701u);
  EXPECT_EQ(log, split("F28"));
  EXPECT_EQ(check(0xFFFF0000), 1u);  // number 0
  EXPECT_TRUE(log.empty());
}

TEST_F(ConditionsTest, AndStopsAtTheFirstFailureOrStopsAtTheFirstSuccess) {
  // Number 83 is F218 or (F211 and number 82): with F218 failing it goes on to F211, I2201 and C5,
  // and a failing F211 ends it before I2201. Number 158 puts F212 and M in front of 83. Number 1
  // wants F44 clear and F383 set, so a set F44 ends it at once.
  const struct {
    u32 n;
    std::vector<std::string> fails;
    u32 result;
    const char* asks;
  } cases[] = {
      {1, {"F44"}, 1, "F44 F383"},       // flag 44 clear, 383 set
      {3, {"F44"}, 1, "F44 F383"},
      {1, {"F44", "F383"}, 0, "F44 F383"},
      {2, {"F44"}, 0, "F44"},
      {2, {"F383"}, 0, "F44 F383"},
      {19, {"F207"}, 1, "F207 B5"},
      {19, {"F207", "B5"}, 0, "F207 B5"},
      {21, {"F208"}, 1, "F208 L6"},
      {55, {"S6.10"}, 0, "I10302 S6.10"},
      {81, {"F210"}, 1, "F210 C4"},
      {83, {"F218"}, 1, "F218 F211 I2201 C5"},
      {83, {"F218", "F211"}, 0, "F218 F211"},
      {83, {"F218", "C5"}, 0, "F218 F211 I2201 C5"},
      {93, {"E5"}, 0, "E2 E3 E4 E5"},
      {125, {"I3228"}, 0, "I3228"},
      {158, {"F212"}, 0, "F212"},
      {158, {"M"}, 0, "F212 M"},
      {158, {"F218", "F211"}, 0, "F212 M F218 F211"},
      {165, {"F213"}, 0, "F213"},
      {165, {"C7"}, 0, "F213 F214 F215 F216 C8 I3009 C7"},
      {166, {"C9"}, 0, "F217 C6 C9"},
      {181, {"E10"}, 0, "E8 E9 E10"},
      {145, {"I11211"}, 0, "I11211"},
  };
  for (const auto& c : cases) {
    // Replaced whole for each case, so no failure carries over from the row before.
    fails = {c.fails.begin(), c.fails.end()};
    EXPECT_EQ(check(c.n) & 0xFF, c.result) << "condition " << c.n;
    EXPECT_EQ(log, split(c.asks)) << "condition " << c.n;
  }
}

TEST_F(ConditionsTest, SingleTermsAnswerWithTheTermsOwnAnswer) {
  fails = {"F28", "I10104", "K"};
  // A formula of one bare term passes that term's v0 on untouched, so even the failing answer
  // keeps its 0x77 above the low byte.
  EXPECT_EQ(check(5), 0x7700u);
  EXPECT_EQ(check(10), 0x7700u);
  EXPECT_EQ(check(90), 0x7700u);
  fails.clear();
  EXPECT_EQ(check(8), 0x7701u);
  EXPECT_EQ(check(19), 1u);  // an "or" that holds answers 1
}

TEST_F(ConditionsTest, CountersCompareUnsignedAgainstTheirThresholds) {
  // In a signed compare 0x80000000 would be negative and fall below 7500. Number 92 reads the
  // points alone: 49 fails with accumulated at its maximum, 50 passes with it at 0.
  const struct {
    u32 n, accumulated, points, result;
  } cases[] = {
      {30, 7499, 0, 0},       {30, 7500, 0, 1},        {30, 0x80000000, 0, 1},
      {56, 4999, 0, 0},       {56, 5000, 0, 1},        {60, 9999, 0, 0},
      {60, 10000, 0, 1},      {62, 14999, 0, 0},       {62, 15000, 0, 1},
      {64, 19999, 0, 0},      {64, 20000, 0, 1},       {92, 0xFFFFFFFF, 49, 0},
      {92, 0, 50, 1},         {92, 0, 0x80000000, 1},
  };
  for (const auto& c : cases) {
    set_counters(c.accumulated, c.points);
    // No mask here: 56 gets 0x7701 from I10302, yet must answer exactly 1 once the counter reaches
    // 5000.
    EXPECT_EQ(check(c.n), c.result) << "condition " << c.n << " P " << c.accumulated << " Q " << c.points;
  }
  // The record id comes first and decides alone when it is not set.
  set_counters(0xFFFFFFFF, 0);
  fails = {"I10401"};
  // Accumulated is far above 10000, so the 0 can come from the id alone, and it is a plain 0
  // rather than the term's 0x7700.
  EXPECT_EQ(check(60), 0u);
  EXPECT_EQ(log, split("I10401"));
}

}  // namespace
