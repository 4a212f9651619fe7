// Binding a jump table's words to the steps of the routine they lead into: three steps laid out
// as a compiler gives them, a table of chosen words, and the refusal of every word that fits no
// step with its line.
#include "host/core/code_jump.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/code_jump_test_support.h"
#include "host/core/guest_memory.h"

namespace {

using namespace code_jump_test;

constexpr u32 ENTRY = 0x08900000, END = 0x08900400;
constexpr u32 STEPS_AT = 0x08900100;
constexpr u32 TABLE = 0x08A00000, WORDS = 6;
constexpr u32 CALL_A = 0x08852114, CALL_B = 0x08852618, OTHER = 0x08860000;
constexpr u32 FILL = 0x7000003F;  // no control transfer

constexpr code_jump_step STEPS[] = {{"the first step", CALL_A}, {"the second step", CALL_B}, {"the last step", 0}};
constexpr code_jump_site SITE = {"the step table", TABLE, WORDS, ENTRY, END, STEPS, 3};

struct CodeJump : ::testing::Test {
  void SetUp() override {
    ASSERT_EQ(psp_mem_init(), 0);
    for (u32 a = ENTRY; a < END; a += 4) psp_store_u32(a, FILL);
    steps = place_three_steps(STEPS_AT, CALL_A, CALL_B);
    put({steps.first, steps.third, steps.second, steps.second, steps.third, steps.first});
  }
  static void put(const std::vector<u32>& words) {
    for (u32 k = 0; k < words.size(); ++k) psp_store_u32(TABLE + 4 * k, words[k]);
  }
  // The refusal of the table with word K set to W holds `line`.
  void refuses(u32 k, u32 w, const std::string& line) {
    psp_store_u32(TABLE + 4 * k, w);
    std::vector<u32> got;
    std::string refusal;
    EXPECT_FALSE(code_jump_read(SITE, got, refusal));
    const std::string head = "the step table at 0x08A00000: word " + std::to_string(k) + " (";
    EXPECT_EQ(refusal.find(head), 0u) << refusal;
    EXPECT_NE(refusal.find(line), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("(another version of the game, or a patched one?)"), std::string::npos) << refusal;
    EXPECT_EQ(refusal.find('\n'), std::string::npos);
  }
  three_steps steps{};
};

TEST_F(CodeJump, BindsEachWordToTheStepItsCodeBegins) {
  std::vector<u32> got;
  std::string refusal;
  ASSERT_TRUE(code_jump_read(SITE, got, refusal)) << refusal;
  EXPECT_EQ(got, (std::vector<u32>{0, 2, 1, 1, 2, 0}));
  // A table naming only some of the steps: each still where its code says.
  put({steps.third, steps.third, steps.third, steps.second, steps.second, steps.third});
  ASSERT_TRUE(code_jump_read(SITE, got, refusal)) << refusal;
  EXPECT_EQ(got, (std::vector<u32>{2, 2, 2, 1, 1, 2}));
  put(std::vector<u32>(WORDS, steps.first));
  ASSERT_TRUE(code_jump_read(SITE, got, refusal)) << refusal;
  EXPECT_EQ(got, std::vector<u32>(WORDS, 0));
}

TEST_F(CodeJump, RefusesAWordThatFitsNoStep) {
  struct bad {
    const char* name;
    u32 word;
    const char* line;
  };
  const bad CASES[] = {
      {"outside the routine", END, "is no address of the code of 0x08900000..0x08900400"},
      {"before the routine", ENTRY - 4, "is no address of the code of"},
      {"not an instruction's", steps.first + 2, "is no address of the code of"},
      {"inside the first step", steps.first + 4, "begins the first step, which word 0 begins at 0x0890010C"},
      {"inside the second step", steps.second + 8, "begins the second step, which word 2 begins at 0x08900130"},
      {"inside the last step", steps.third + 4, "begins the last step, which word 1 begins at 0x0890015C"},
      {"at the dispatch", STEPS_AT + 4, "begins the last step, which word 1 begins"},
      {"into code with no call or jump", ENTRY, "leads to code that makes no call or jump within its step"},
  };
  for (const bad& b : CASES) {
    SCOPED_TRACE(b.name);
    SetUp();
    refuses(5, b.word, b.line);
  }
}

TEST_F(CodeJump, RefusesStepsThatDoNotFollowOneAnother) {
  // The last step named where the code before it is not the second step's call.
  put(std::vector<u32>(WORDS, steps.third + 12));
  refuses(0, steps.third + 12, "begins the last step, but the code before it is not the second step's call of 0x08852618");
  // A second step whose code is not reached from the first step's call.
  SetUp();
  psp_store_u32(steps.first + 4 * 7, jal(OTHER));  // the first step's call slot made a call elsewhere
  psp_store_u32(steps.first + 4 * 6, nop());
  put(std::vector<u32>(WORDS, steps.second));
  refuses(0, steps.second, "begins the second step, but the code before it is not the first step's call of 0x08852114");
  // A first step that does not go on into the second step's call.
  SetUp();
  put(std::vector<u32>(WORDS, steps.first));
  psp_store_u32(steps.second + 4 * 8, jal(OTHER));
  refuses(0, steps.first, "begins the first step, whose code does not go on into the second step's call of 0x08852618");
  // A word whose code first calls a routine none of the steps calls, with no step that calls none.
  SetUp();
  static constexpr code_jump_step CALLING[] = {{"the first step", CALL_A}, {"the second step", CALL_B}};
  static constexpr code_jump_site ONLY_CALLS = {"the step table", TABLE, 1, ENTRY, END, CALLING, 2};
  std::vector<u32> got;
  std::string refusal;
  psp_store_u32(TABLE, steps.third);
  EXPECT_FALSE(code_jump_read(ONLY_CALLS, got, refusal));
  EXPECT_NE(refusal.find("word 0 (0x0890015C) leads to code that leaves at 0x08900178 before any of its steps' calls"),
            std::string::npos)
      << refusal;
  psp_store_u32(steps.third + 4, jal(OTHER));
  EXPECT_FALSE(code_jump_read(ONLY_CALLS, got, refusal));
  EXPECT_NE(refusal.find("leads to code whose first call, to 0x08860000 at 0x08900160, is none of its steps'"),
            std::string::npos)
      << refusal;
}

TEST_F(CodeJump, AStepBeginsInTheStraightCodeAfterThePreviousCall) {
  // A first step and the last one after it: where the last step's entry may lie.
  static constexpr code_jump_step TWO[] = {{"the first step", CALL_A}, {"the last step", 0}};
  static constexpr code_jump_site SITE_2 = {"the step table", TABLE, 1, ENTRY, END, TWO, 2};
  struct shape {
    const char* name;
    std::vector<u32> between;  // after the call's delay slot, before the entry
    bool fits;
  };
  const u32 filler = addiu(V0, V0, 1);
  const shape SHAPES[] = {
      {"right after the delay slot", {}, true},
      {"after fourteen more", std::vector<u32>(14, filler), true},
      {"after FPU, VFPU and t0 arithmetic", {0x46000000u | 2u << 16 | 4u << 11 | 6u << 6, 0x60000000u, addiu(V0, T0, 1)},
       true},
      {"after fifteen more", std::vector<u32>(15, filler), false},
      {"after a beq", {beq(V0, AT, 4), nop()}, false},
      {"after a bgtzl", {i_type(0x17, V0, 0, 4), nop()}, false},
      {"after a bltz", {i_type(0x01, V0, 0, 4), nop()}, false},
      {"after a bc1t", {0x11u << 26 | 8u << 21 | 1u << 16 | 4u, nop()}, false},
      {"after a bvt", {0x12u << 26 | 8u << 21 | 1u << 16 | 4u, nop()}, false},
  };
  std::vector<u32> got;
  std::string refusal;
  for (const shape& sh : SHAPES) {
    SCOPED_TRACE(sh.name);
    std::vector<u32> code = {jal(CALL_A), nop()};
    code.insert(code.end(), sh.between.begin(), sh.between.end());
    const u32 entry = ENTRY + 4 * static_cast<u32>(code.size());
    code.push_back(jr(T0));
    code.push_back(nop());
    place_code(ENTRY, code);
    psp_store_u32(TABLE, entry);
    EXPECT_EQ(code_jump_read(SITE_2, got, refusal), sh.fits) << refusal;
  }
  // Not in the call's delay slot.
  place_code(ENTRY, {jal(CALL_A), jr(T0), nop()});
  psp_store_u32(TABLE, ENTRY + 4);
  EXPECT_FALSE(code_jump_read(SITE_2, got, refusal));
  EXPECT_NE(refusal.find("begins the last step, but the code before it is not the first step's call"), std::string::npos)
      << refusal;
}

TEST_F(CodeJump, RefusesATableOrCodeNotInGuestMemory) {
  std::vector<u32> got;
  std::string refusal;
  const code_jump_site no_table = {"the step table", 0xFFFF0000, WORDS, ENTRY, END, STEPS, 3};
  EXPECT_FALSE(code_jump_read(no_table, got, refusal));
  EXPECT_EQ(refusal, "the step table at 0xFFFF0000: its 6 words are not in guest memory");
  const code_jump_site no_code = {"the step table", TABLE, WORDS, 0xFFFF0000, 0xFFFF0100, STEPS, 3};
  EXPECT_FALSE(code_jump_read(no_code, got, refusal));
  EXPECT_EQ(refusal,
            "the step table at 0x08A00000: the code 0xFFFF0000..0xFFFF0100 its words lead into is not in guest memory");
  const code_jump_site empty = {"the step table", TABLE, WORDS, ENTRY, ENTRY, STEPS, 3};
  EXPECT_FALSE(code_jump_read(empty, got, refusal));
  EXPECT_EQ(refusal, "the step table at 0x08A00000: 0x08900000..0x08900000 are no routine's bounds, or it has no steps");
}

TEST_F(CodeJump, PassesOverBranchesAndStopsAtEveryWayOut) {
  // The first step's call after each instruction: found past a conditional branch, not past a
  // jump, a jump through a register, a linking branch, a trap or a system call.
  struct shape {
    const char* name;
    u32 word;
    bool passed;
  };
  const shape SHAPES[] = {
      {"beq", beq(V0, AT, 4), true},
      {"bne", bne(V0, ZERO, 4), true},
      {"blez", i_type(0x06, V0, 0, 4), true},
      {"bgtzl", i_type(0x17, V0, 0, 4), true},
      {"beql", i_type(0x14, V0, AT, 4), true},
      {"bltz", i_type(0x01, V0, 0, 4), true},
      {"bc1t", 0x11u << 26 | 8u << 21 | 1u << 16 | 4u, true},
      {"bvt", 0x12u << 26 | 8u << 21 | 1u << 16 | 4u, true},
      {"j", j(ENTRY), false},
      {"jr", jr(T0), false},
      {"jalr", jalr(T0), false},
      {"bltzal", i_type(0x01, V0, 0x10, 4), false},
      {"syscall", 0x0000000Cu, false},
      {"break", brk(), false},
  };
  static constexpr code_jump_step FIRST_ONLY[] = {{"the first step", CALL_A}};
  static constexpr code_jump_site SITE_1 = {"the step table", TABLE, 1, ENTRY, END, FIRST_ONLY, 1};
  std::vector<u32> got;
  std::string refusal;
  for (const shape& sh : SHAPES) {
    SCOPED_TRACE(sh.name);
    place_code(ENTRY, {addiu(V0, ZERO, 1), sh.word, nop(), jal(CALL_A), nop()});
    psp_store_u32(TABLE, ENTRY);
    EXPECT_EQ(code_jump_read(SITE_1, got, refusal), sh.passed) << refusal;
    if (!sh.passed) {
      EXPECT_NE(refusal.find("leaves at 0x08900004 before any of its steps' calls"), std::string::npos) << refusal;
    }
  }
  // A step's call is looked for over 64 instructions from its entry, and no further.
  std::vector<u32> code(63, addiu(V0, V0, 1));
  code.push_back(jal(CALL_A));
  code.push_back(nop());
  place_code(ENTRY, code);
  psp_store_u32(TABLE, ENTRY);
  EXPECT_TRUE(code_jump_read(SITE_1, got, refusal)) << refusal;
  code.insert(code.begin(), nop());
  place_code(ENTRY, code);
  EXPECT_FALSE(code_jump_read(SITE_1, got, refusal));
  EXPECT_NE(refusal.find("leads to code that makes no call or jump within its step"), std::string::npos) << refusal;
}

TEST_F(CodeJump, GetBindsOnceAndAgainWhenTheCodeChanges) {
  EXPECT_EQ(code_jump_step_get(SITE, 0), 0u);
  EXPECT_EQ(code_jump_step_get(SITE, 1), 2u);
  EXPECT_EQ(code_jump_step_get(SITE, 2), 1u);
  // Another word at the same place is bound anew, whichever word is asked for next.
  psp_store_u32(TABLE + 4, steps.second);
  EXPECT_EQ(code_jump_step_get(SITE, 1), 1u);
  psp_store_u32(TABLE, steps.third);
  EXPECT_EQ(code_jump_step_get(SITE, 5), 0u);
  EXPECT_EQ(code_jump_step_get(SITE, 0), 2u);
  psp_store_u32(TABLE, steps.first);
  EXPECT_EQ(code_jump_step_get(SITE, 0), 0u);
  // The code the word was bound by changed under it: the table is read again and refused.
  psp_store_u32(steps.first + 4 * 6, jal(OTHER));
  EXPECT_EXIT(code_jump_step_get(SITE, 0), ::testing::ExitedWithCode(1),
              "skql: the step table at 0x08A00000: word 4 \\(0x0890015C\\) begins the last step, which word 0 "
              "begins at 0x0890010C");
  EXPECT_EXIT(code_jump_step_get(SITE, WORDS), ::testing::ExitedWithCode(1),
              "skql: the step table at 0x08A00000: no word 6, it has 6");
}

}  // namespace
