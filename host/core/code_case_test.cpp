// Binding a jump table's words to cases told apart only by constants of their code: each case
// form found by its marks, the plain step (j or b), a case no mark tells, nothing read past the
// routine, and the refusal of words outside the routine, of code that fits two cases alike (naming
// the deciding pair) and of one case at two addresses.
#include "host/core/code_case.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/code_case_test_support.h"
#include "host/core/guest_memory.h"

namespace {

using namespace code_case_test;

constexpr u32 ENTRY = 0x08900000, END = 0x08900800, LOOP = ENTRY + 0x10;
constexpr u32 TABLE = 0x08A00000, WORDS = 7;
constexpr u32 FLAGS = 0x9ABE, STRINGS = 0x9AC0, DIGIT = 0x8D6B, GLOBAL = 0x08A1E918, CALLEE = 0x08810000;

constexpr code_case CASES[] = {
    {"bit 0", {0xFFFE}, 1},
    {"bit 3 with string 1", {0xFFF7, 0x9AC0}, 2},
    {"string 2", {0x9BC0}, 1},
    {"the digit", {0x8D6B}, 1},
    {"the global", {0x08A2, 0xE918}, 2},
};
constexpr code_case_site SITE = {"the action table", TABLE, WORDS, ENTRY, END, CASES, 5};

struct CodeCase : ::testing::Test {
  void SetUp() override {
    ASSERT_EQ(psp_mem_init(), 0);
    for (u32 a = ENTRY; a < END; a += 4) psp_store_u32(a, 0);
    at = ENTRY + 0x100;
    std::vector<u32> words = {
        put(flag_case(FLAGS, 0, LOOP)),
        put(flag_case(FLAGS, 3, LOOP, field_case(STRINGS, CALLEE, LOOP))),
        put(field_case(STRINGS + 256, CALLEE, LOOP)),
        put(global_case(GLOBAL, LOOP)),
        put(next_case(LOOP)),
        put(field_case(DIGIT - 0x8000 + 0x10, CALLEE, LOOP)),  // no case's marks
        0,
    };
    // the digit: a store through the record past 32 KiB
    std::vector<u32> digit;
    const u32 d = record_address(digit, AT, DIGIT);
    digit.push_back(sb(ZERO, d, AT));
    digit.push_back(j(LOOP));
    digit.push_back(nop());
    words[6] = put(digit);
    table(words);
  }
  u32 put(const std::vector<u32>& code) {
    const u32 here = at;
    place_code(here, code);
    at += 4 * static_cast<u32>(code.size()) + 8;
    return here;
  }
  static void table(const std::vector<u32>& words) {
    for (u32 k = 0; k < words.size(); ++k) psp_store_u32(TABLE + 4 * k, words[k]);
  }
  void refuses(u32 k, u32 w, const std::string& line) {
    psp_store_u32(TABLE + 4 * k, w);
    std::vector<u32> got;
    std::string refusal;
    EXPECT_FALSE(code_case_read(SITE, got, refusal));
    char word[16];
    std::snprintf(word, sizeof word, "0x%08X", w);
    EXPECT_EQ(refusal.rfind("the action table at 0x08A00000: word " + std::to_string(k) + " (" + word + ") ", 0), 0u)
        << refusal;
    EXPECT_NE(refusal.find(line), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("(another version of the game, or a patched one?)"), std::string::npos);
    EXPECT_EQ(refusal.find('\n'), std::string::npos);
  }
  u32 at = 0;
};

TEST_F(CodeCase, BindsEachWordByTheMarksOfItsCode) {
  std::vector<u32> got = {99};  // what the vector held before is not kept
  std::string refusal;
  ASSERT_TRUE(code_case_read(SITE, got, refusal)) << refusal;
  EXPECT_EQ(got, (std::vector<u32>{0, 1, 2, 4, CODE_CASE_NEXT, CODE_CASE_UNKNOWN, 3}));
  EXPECT_EQ(code_case_get(SITE, 3), 4u);
  // Another image's code at a word is bound anew: the first word's mask made bit 3's alone, which
  // no case has by itself.
  psp_store_u32(psp_load_u32(TABLE) + 12, andi(V0, V0, 0xFFF7));
  EXPECT_EQ(code_case_get(SITE, 0), CODE_CASE_UNKNOWN);
}

// Conditional branches are passed over, a break ends the code read, a coprocessor word's low
// half is no immediate, and of cases whose marks tie the one with more marks wins.
TEST_F(CodeCase, ReadsUpToTheFirstJumpAndTakesTheMostMarks) {
  std::vector<u32> words;
  for (u32 k = 0; k < WORDS; ++k) words.push_back(psp_load_u32(TABLE + 4 * k));
  std::vector<u32> tested = {lhu(V0, 0, S0), beq(V0, ZERO, 2), nop(), beq(ZERO, V0, 2), nop()};
  const std::vector<u32> s2 = field_case(STRINGS + 256, CALLEE, LOOP);
  tested.insert(tested.end(), s2.begin(), s2.end());
  words[2] = put(tested);
  words[5] = put({brk(), addiu(A0, A0, 0x9BC0), j(LOOP), nop()});
  words[6] = put({(0x10u << 26) | 0x9BC0, j(LOOP), nop()});
  words[3] = put({addiu(A0, A0, 0xFFFE), addiu(A1, A1, 0x9BC0), lui(AT, 0x08A2), j(LOOP), sb(ZERO, 0xE918, AT)});
  words[1] = put({addu(A0, S3, ZERO), j(LOOP), nop()});  // work before the jump: no plain step
  words[4] = put({b(3), nop(), addiu(A1, A1, 0x9BC0), j(LOOP), nop()});  // a b as the plain step ends the code
  words[0] = ENTRY;                                       // the routine's first word, nops
  table(words);
  std::vector<u32> got;
  std::string refusal;
  ASSERT_TRUE(code_case_read(SITE, got, refusal)) << refusal;
  EXPECT_EQ(got[2], 2u);
  EXPECT_EQ(got[5], CODE_CASE_UNKNOWN);
  EXPECT_EQ(got[6], CODE_CASE_UNKNOWN);
  EXPECT_EQ(got[3], 4u);  // bit 0 and string 2 alike, the global's two marks over them
  EXPECT_EQ(got[1], CODE_CASE_UNKNOWN);
  EXPECT_EQ(got[0], CODE_CASE_UNKNOWN);
  EXPECT_EQ(got[4], CODE_CASE_NEXT);
}

// A conditional branch's offset is no mark, whichever branch it is (likely or not), and it does
// not end the code read; a system call does, and so does the 64th instruction.
TEST_F(CodeCase, BranchOffsetsAreNoMarks) {
  for (const u32 op : {0x04u, 0x05u, 0x06u, 0x07u, 0x14u, 0x15u, 0x16u, 0x17u}) {
    SCOPED_TRACE(op);
    psp_store_u32(TABLE + 8, put({i_type(op, V0, ZERO, 0x9BC0), nop(), j(LOOP), nop()}));  // string 2's mark
    std::vector<u32> got;
    std::string refusal;
    ASSERT_TRUE(code_case_read(SITE, got, refusal)) << refusal;
    EXPECT_EQ(got[2], CODE_CASE_UNKNOWN);
  }
  // a branch of zero against another register is no b: the code after it is read
  psp_store_u32(TABLE + 8, put({i_type(0x04, ZERO, AT, 2), nop(), addiu(A1, A1, 0x9BC0), j(LOOP), nop()}));
  // a system call ends the code as a break does
  psp_store_u32(TABLE + 24, put({0x0000000C, addiu(A0, A0, 0x8D6B), j(LOOP), nop()}));
  std::vector<u32> got;
  std::string refusal;
  ASSERT_TRUE(code_case_read(SITE, got, refusal)) << refusal;
  EXPECT_EQ(got[2], 2u);
  EXPECT_EQ(got[6], CODE_CASE_UNKNOWN);
  // a mark past the 64 instructions read is not seen
  std::vector<u32> far(64, nop());
  for (u32 w : {addiu(A1, A1, 0x9BC0), j(LOOP), nop()}) far.push_back(w);
  psp_store_u32(TABLE + 8, put(far));
  ASSERT_TRUE(code_case_read(SITE, got, refusal)) << refusal;
  EXPECT_EQ(got[2], CODE_CASE_UNKNOWN);
}

// A case whose jump is the routine's last word: the word after the routine is neither read for
// marks nor kept to see whether the code changed. The routine ends where guest memory does, so a
// read of that word would be a bad access.
TEST_F(CodeCase, ReadsNothingPastTheRoutine) {
  constexpr u32 RAM_END = 0x0A000000, TAIL = RAM_END - 0x100;
  static constexpr code_case_site TAIL_SITE = {"the tail table", TABLE, 2, TAIL, RAM_END, CASES, 5};
  place_code(RAM_END - 8, {addiu(A1, A1, 0x9BC0), j(TAIL)});
  place_code(TAIL, {sb(ZERO, DIGIT, AT), j(TAIL), nop()});
  table({RAM_END - 8, TAIL});
  const u64 bad = psp_bad_access_count();
  std::vector<u32> got;
  std::string refusal;
  ASSERT_TRUE(code_case_read(TAIL_SITE, got, refusal)) << refusal;
  EXPECT_EQ(got, (std::vector<u32>{2, 3}));
  EXPECT_EQ(code_case_get(TAIL_SITE, 0), 2u);
  EXPECT_EQ(code_case_get(TAIL_SITE, 1), 3u);
  EXPECT_EQ(psp_bad_access_count(), bad);
  // a table of one word is bound alike; one of none is refused
  code_case_site one = TAIL_SITE;
  one.words = 1;
  ASSERT_TRUE(code_case_read(one, got, refusal)) << refusal;
  EXPECT_EQ(got, std::vector<u32>{2});
  one.words = 0;
  EXPECT_FALSE(code_case_read(one, got, refusal));
  EXPECT_EQ(refusal, "the tail table at 0x08A00000: its 0 words are not in guest memory");
  // nor past the table, when it too ends where guest memory does
  static constexpr code_case_site END_TABLE_SITE = {"the end table", RAM_END - 8, 2, TAIL, RAM_END, CASES, 5};
  psp_store_u32(RAM_END - 8, RAM_END - 16);
  psp_store_u32(RAM_END - 4, TAIL);
  place_code(RAM_END - 16, {addiu(A1, A1, 0x9BC0), j(TAIL)});
  EXPECT_EQ(code_case_get(END_TABLE_SITE, 0), 2u);
  EXPECT_EQ(code_case_get(END_TABLE_SITE, 1), 3u);
  EXPECT_EQ(psp_bad_access_count(), bad);
}

// A bound table is bound anew when a word of it changes, or the code a word leads to, the jump's
// delay slot included.
TEST_F(CodeCase, GetBindsAgainWhenAWordOrItsCodeChanges) {
  EXPECT_EQ(code_case_get(SITE, 3), 4u);
  const u32 global = psp_load_u32(TABLE + 12), first = psp_load_u32(TABLE);
  psp_store_u32(TABLE, psp_load_u32(TABLE + 16));  // word 0 now the plain step
  EXPECT_EQ(code_case_get(SITE, 0), CODE_CASE_NEXT);
  psp_store_u32(TABLE, first);
  EXPECT_EQ(code_case_get(SITE, 0), 0u);
  psp_store_u32(global, lui(AT, 0x08A3));
  EXPECT_EQ(code_case_get(SITE, 3), CODE_CASE_UNKNOWN);
  // the case's mark in the jump's delay slot
  place_code(global, {lui(AT, 0x08A2), j(LOOP), sb(ZERO, 0xE918, AT), nop()});
  EXPECT_EQ(code_case_get(SITE, 3), 4u);
  psp_store_u32(global + 8, sb(ZERO, 0xE919, AT));
  EXPECT_EQ(code_case_get(SITE, 3), CODE_CASE_UNKNOWN);
}

// A word past the table, or one the binder refuses, stops the run with its one line.
TEST_F(CodeCase, GetStopsTheRunOnAWordItCannotBind) {
  EXPECT_EXIT(code_case_get(SITE, WORDS), ::testing::ExitedWithCode(1),
              "skql: the action table at 0x08A00000: no word 7, it has 7");
  psp_store_u32(TABLE + 24, END);
  EXPECT_EXIT(code_case_get(SITE, 0), ::testing::ExitedWithCode(1),
              "skql: the action table at 0x08A00000: word 6 \\(0x08900800\\) is no address of the code of");
}

TEST_F(CodeCase, RefusesASiteOfNoRoutine) {
  code_case_site bad = SITE;
  bad.end = bad.entry;
  std::vector<u32> got;
  std::string refusal;
  EXPECT_FALSE(code_case_read(bad, got, refusal));
  EXPECT_EQ(refusal, "the action table at 0x08A00000: 0x08900000..0x08900000 are no routine's bounds");
}

TEST_F(CodeCase, RefusesWordsItCannotBind) {
  const u32 w0 = psp_load_u32(TABLE), w1 = psp_load_u32(TABLE + 4), w2 = psp_load_u32(TABLE + 8);
  const u32 w3 = psp_load_u32(TABLE + 12);
  refuses(3, w0 + 4, "leads to bit 0, which word 0 leads to at ");
  psp_store_u32(TABLE + 12, w3);
  refuses(6, END, "is no address of the code of 0x08900000..0x08900800");
  refuses(6, ENTRY + 2, "is no address of the code of");
  refuses(2, w1 + 4, "leads to bit 3 with string 1, which word 1 leads to at ");
  // string 2's code with the digit's mark too: two cases alike
  psp_store_u32(w2 + 12, addiu(A1, 16, 0x8D6B));
  refuses(2, w2, "leads to code whose constants fit two cases alike, string 2 and the digit");
}

// Of cases whose marks tie, the refusal names the pair that decides: the two with the most marks,
// not a pair of fewer marks met before them.
TEST_F(CodeCase, RefusesATieNamingTheDecidingPair) {
  static constexpr code_case ORDERED[] = {CASES[0], CASES[2], CASES[1], CASES[4], CASES[3]};
  static constexpr code_case_site ORDERED_SITE = {"the action table", TABLE, WORDS, ENTRY, END, ORDERED, 5};
  const struct {
    const char* what;
    std::vector<u32> code;
    const char* pair;
  } cases[] = {
      {"two of one mark", {addiu(A0, A0, 0xFFFE), addiu(A1, A1, 0x9BC0), j(LOOP), nop()}, "bit 0 and string 2"},
      {"two of two marks after two of one",
       {addiu(A0, A0, 0xFFFE), addiu(A1, A1, 0x9BC0), andi(V0, V0, 0xFFF7), addiu(A2, A2, 0x9AC0), lui(AT, 0x08A2),
        j(LOOP), sb(ZERO, 0xE918, AT)},
       "bit 3 with string 1 and the global"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    psp_store_u32(TABLE + 8, put(c.code));
    std::vector<u32> got;
    std::string refusal;
    EXPECT_FALSE(code_case_read(ORDERED_SITE, got, refusal));
    EXPECT_NE(refusal.find(std::string("word 2 (")), std::string::npos) << refusal;
    EXPECT_NE(refusal.find(std::string("fit two cases alike, ") + c.pair + " (another"), std::string::npos) << refusal;
  }
}

}  // namespace
