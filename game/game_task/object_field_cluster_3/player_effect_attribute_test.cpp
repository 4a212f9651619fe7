// The effect attribute: the first flag's kind and base strength, both factor groups tested on the
// whole word, the skill factors by +1542 and the truncation (the fixture checks f20 is kept).
#include <gtest/gtest.h>

#include "game/game_task/object_fields/pc_log_test_fixture.h"

namespace {

namespace gt = game::game_task;

constexpr u32 KIND_OUT = 0x08C40000;
constexpr u32 STRENGTH_OUT = 0x08C40010;

class PlayerEffectAttributeTest : public PcLogTest {
 protected:
  void SetUp() override {
    PcLogTest::SetUp();
    // Answers from the mask stored at +1740 and logs both arguments, so a case can check whether
    // the skill question was asked as well as what it changed.
    logged(game::eboot::object_flag_word_test::address, "flag", {R_A0, R_A1},
           [] { return (psp_load_u32(kit::reg(R_A0) + 1740) & kit::reg(R_A1)) != 0 ? 1u : 0u; });
  }
  // Both outputs start as 0xBEEF, so an expected kind or strength of 0 passes only if the routine
  // writes it.
  void attribute(u32 flags, u32 status_mask, u32 byte1542) {
    log.clear();
    psp_store_u32(PC + 4576, flags);
    psp_store_u32(PC + 1740, status_mask);
    psp_store_u8(PC + 1542, byte1542);
    psp_store_u16(KIND_OUT, 0xBEEF);
    psp_store_u16(STRENGTH_OUT, 0xBEEF);
    reg(R_A0) = PC;
    reg(R_A1) = KIND_OUT;
    reg(R_A2) = STRENGTH_OUT;
    run(gt::player_effect_attribute_get::address);
  }
};

TEST_F(PlayerEffectAttributeTest, KindStrengthAndFactors) {
  // skill_asked follows the 0x7C00 bits alone, not the answer: flags 0x4000 with the mask ~0x2000
  // still ask, and the strength stays 33.
  struct Case {
    u32 flags, status_mask, byte1542;
    u32 kind, strength;
    bool skill_asked;
  };
  // Kind and boost are independent. In the third row 0x400 supplies kind 16 and base 28, while
  // 0x8000, which loses the kind choice, still lets 0x80000 apply its factor. A boost bit with no
  // kind bit, as in 0x40000 alone, leaves 0 and asks nothing.
  const Case CASES[] = {
      {0x400 | 0x40000, 0x2000, 0, 16, 37, true},            // 28 * 1.125 * 1.2 = 37.8
      {0x10000 | 0x80000, 0x2000, 0, 2, 42, false},          // 38 * 1.125 = 42.75
      {0x400 | 0x8000 | 0x80000, 0, 0, 16, 31, true},        // 28 * 1.125 = 31.5
      {0x40000, 0xFFFFFFFF, 0, 0, 0, false},
      {0x4000, 0x2000, 1, 256, 37, true},                    // 33 * 1.15 = 37.95
      {0x4000, 0x2000, 2, 256, 39, true},                    // 33 * 1.2 = 39.6
      {0x4000, ~0x2000u, 1, 256, 33, true},
      {0x800, 0, 0, 32, 28, true},                           {0x1000, 0, 0, 64, 28, true},
      {0x2000, 0, 0, 128, 28, true},                         {0x8000, 0, 0, 4, 35, false},
      {0x20000, 0x2000, 0, 1, 35, false},                    {0x8000 | 0x40000, 0x2000, 0, 4, 35, false},
      {0x20000 | 0x80000, 0, 0, 1, 39, false},               // 35 * 1.125 = 39.375
      {0xFFFFFFFF, 0x2000, 1, 16, 40, true},                 // 28 * 1.125 * 1.15 * 1.125 = 40.75
      {0, 0, 0, 0, 0, false},
      {0x400 | 0x80000, 0, 0, 16, 28, true},                 // no 0x38000 bit: no boost
      {0x4000 | 0x80000 | 0x1, 0, 0, 256, 33, true},         {0x8000 | 0x1, 0, 0, 4, 35, false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.flags << " mask " << c.status_mask << " 1542 " << c.byte1542);
    attribute(c.flags, c.status_mask, c.byte1542);
    EXPECT_EQ(psp_load_u16(KIND_OUT), c.kind);
    EXPECT_EQ(psp_load_u16(STRENGTH_OUT), c.strength);
    // 8192 is the skill flag 0x2000 in decimal. The whole log is compared, so a second question
    // would fail as well.
    EXPECT_EQ(log, c.skill_asked ? std::vector<std::string>{"flag " + num(PC) + " 8192"} : std::vector<std::string>{});
  }
}

}  // namespace
