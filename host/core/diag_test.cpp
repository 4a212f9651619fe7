/*
 * Exercises the bounded report counters and the levelled message printing, mostly by comparing the
 * exact text that reaches each stream. The counters live at namespace scope and keep their counts
 * from one test to the next, so the fixture sets them back before each test. The printing tests
 * drive trace channels through process-wide environment variables and the process-wide redirect,
 * and undo both before they end, because a leftover setting would change what later tests print.
 */
#include "host/core/diag.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "host/platform/captured_stream.h"

namespace {

diag_limit s_three{"area", "three-message report", 3};
diag_limit s_bare{"", "report without prefix", 1};
diag_limit s_silent{"quiet", "report never made", 5};

// Collects the end-of-run listing in a captured stream, so its layout can be compared as a string
// without touching standard error.
std::string counts() {
  const platform::captured_stream f;
  diag_print_counts(f.file());
  return f.text();
}

class Diag : public ::testing::Test {
 protected:
  void SetUp() override {
    s_three.reset();
    s_bare.reset();
    s_silent.reset();
  }
};

TEST_F(Diag, TheFirstNPrintWithThePrefixThenOnlyTheCountGrows) {
  ::testing::internal::CaptureStderr();
  // Elements of a braced initialiser are evaluated left to right, so the five reports are made in
  // the order written and printed[i] belongs to value i + 1.
  const bool printed[] = {s_three.report("value %d", 1), s_three.report("value %d", 2), s_three.report("value %d", 3),
                          s_three.report("value %d", 4), s_three.report("value %d", 5)};
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "area: value 1\narea: value 2\narea: value 3\n");
  const bool expected[] = {true, true, true, false, false};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(printed[i], expected[i]) << i;
  EXPECT_EQ(s_three.count(), 5u);
  EXPECT_EQ(s_three.limit(), 3u);
}

TEST_F(Diag, NoteNumbersOccurrencesAndPrintNextStopsAtTheLimit) {
  EXPECT_EQ(s_three.note(), 1u);
  EXPECT_EQ(s_three.note(), 2u);
  EXPECT_TRUE(s_three.print_next());    // the third
  EXPECT_FALSE(s_three.print_next());   // the fourth
  EXPECT_EQ(s_three.count(), 4u);
  // A reset gives the whole printing allowance back: after four occurrences the limit of 3 was
  // used up, yet the next one is number 1 and may print again.
  s_three.reset();
  EXPECT_TRUE(s_three.print_next());
  EXPECT_EQ(s_three.count(), 1u);
}

TEST_F(Diag, AnEmptyPrefixPrintsTheMessageAlone) {
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(s_bare.report("sp %s", "UNBALANCED"));
  EXPECT_FALSE(s_bare.report("sp %s", "UNBALANCED"));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "sp UNBALANCED\n");
}

// The printed figure follows from count and limit, not from lines written: seven bare note() calls
// against a limit of 3 list as "7 (3 printed)" although nothing was printed. One call against a
// limit of 1 gives "1 (1 printed)", and a report still at zero gets no line.
TEST_F(Diag, TheCountsListEveryReportThatCountedWithWhatItPrinted) {
  const std::string before = counts();
  EXPECT_EQ(before.find("three-message report"), std::string::npos) << before;
  for (int i = 0; i < 7; ++i) s_three.note();
  s_bare.note();
  const std::string out = counts();
  const std::string heading = "bounded reports (first ones printed, the rest counted):\n";
  const std::size_t at = out.find(heading);
  ASSERT_NE(at, std::string::npos) << out;
  EXPECT_EQ(out.find(heading, at + 1), std::string::npos) << out;  // one heading over every line
  EXPECT_NE(out.find("  three-message report                     7 (3 printed)\n"), std::string::npos) << out;
  EXPECT_NE(out.find("  report without prefix                    1 (1 printed)\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("report never made"), std::string::npos) << out;
}

}  // namespace

namespace {

TEST(DiagPrint, EachLevelGoesToItsStreamAndATraceOnlyWhileItsVariableIsOne) {
  // value of SKQL_TRACE_DIAG_A (nullptr: unset) | on
  const std::pair<const char*, bool> cases[] = {{"1", true},      {"0", false}, {"", false},
                                                {nullptr, false}, {"10", true}, {"yes", false}};
  // The table fixes more than an exact match with "1": "10" also turns the trace on, while an
  // empty value, "yes" and "0" leave it off. Each row is read afresh, so the answer must follow
  // the variable while the process runs.
  for (const auto& [value, on] : cases) {
    SCOPED_TRACE(value ? value : "unset");
    // setenv needs a real string, so the unset case takes its own branch; it also removes the
    // value the previous row left behind.
    if (value) {
      setenv("SKQL_TRACE_DIAG_A", value, 1);
    } else {
      unsetenv("SKQL_TRACE_DIAG_A");
    }
    EXPECT_EQ(diag_trace_on("diag_a"), on);
    EXPECT_FALSE(diag_trace_on("diag_b"));
    ::testing::internal::CaptureStderr();
    diag_print("diag_a", diag_level::trace, "trace %d\n", 7);
    diag_print("diag_b", diag_level::trace, "other %d\n", 8);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), on ? "trace 7\n" : "");
  }
  unsetenv("SKQL_TRACE_DIAG_A");
  // A channel without a name has no variable to look up and must answer off rather than fail.
  EXPECT_FALSE(diag_trace_on(nullptr));
  EXPECT_FALSE(diag_trace_on(""));

  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  diag_print("net", diag_level::note, "net: %s\n", "Offline");
  diag_print("net", diag_level::warning, "net: cannot write %s\n", "net.cfg");
  // The channel name is not added to the text: this line goes out on "io", yet the expected output
  // starts with "cannot read".
  diag_print("io", diag_level::error, "cannot read %s: it is empty\n", "x");
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "net: Offline\n");
  EXPECT_EQ(err, "net: cannot write net.cfg\ncannot read x: it is empty\n");
}

TEST(DiagPrint, ARedirectTakesEachLevelToItsStreamUntilNullGivesTheStandardOnesBack) {
  const platform::captured_stream notes, problems;
  setenv("SKQL_TRACE_DIAG_E", "1", 1);
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  // The standard streams are being captured at the same time, so a line that escaped the redirect
  // would show up in `out` or `err` below and fail the comparison.
  diag_redirect(notes.file(), problems.file());
  diag_print("diag_e", diag_level::note, "note %d\n", 1);
  diag_print("diag_e", diag_level::warning, "warning %d\n", 2);
  diag_print("diag_e", diag_level::error, "error %d\n", 3);
  diag_print("diag_e", diag_level::trace, "trace %d\n", 4);
  // Must come before `notes` and `problems` go out of scope, since diag_print would otherwise keep
  // writing to streams that no longer exist.
  diag_redirect(nullptr, nullptr);
  diag_print("diag_e", diag_level::note, "note %d\n", 5);
  diag_print("diag_e", diag_level::error, "error %d\n", 6);
  const std::string err = ::testing::internal::GetCapturedStderr();
  const std::string out = ::testing::internal::GetCapturedStdout();
  unsetenv("SKQL_TRACE_DIAG_E");
  EXPECT_EQ(notes.text(), "note 1\n");
  EXPECT_EQ(problems.text(), "warning 2\nerror 3\ntrace 4\n");
  EXPECT_EQ(out, "note 5\n");
  EXPECT_EQ(err, "error 6\n");
}

TEST(DiagPrint, EachChannelHasItsVariable) {
  // The program's channels answer to SKQL_TRACE_<CHANNEL>, the runtime core's ("tarrow_...") to
  // TARROW_TRACE_<NAME>, upper-cased.
  const std::pair<const char*, const char*> cases[] = {
      {"diag_c", "SKQL_TRACE_DIAG_C"},
      {"Diag_Mixed", "SKQL_TRACE_DIAG_MIXED"},
      {"tarrow_diag_d", "TARROW_TRACE_DIAG_D"},
  };
  for (const auto& [channel, variable] : cases) {
    setenv(variable, "1", 1);
    EXPECT_TRUE(diag_trace_on(channel)) << channel;
    // Clearing the variable must switch the channel off at the next question, so diag_trace_on may
    // not remember an earlier answer.
    unsetenv(variable);
    EXPECT_FALSE(diag_trace_on(channel)) << channel;
  }
  setenv("SKQL_TRACE_TARROW_DIAG_D", "1", 1);  // not the core channel's variable
  EXPECT_FALSE(diag_trace_on("tarrow_diag_d"));
  unsetenv("SKQL_TRACE_TARROW_DIAG_D");
}

}  // namespace
