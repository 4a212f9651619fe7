// The material visibility rules: the level variants, the fixed cases of lobby mode 6, the rule
// cases of both tables and the final check of positions 14, 6 and 5.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace gs = game::game_sub;

// Guest addresses picked for the test. CHARACTER and RECORD are passed in a0 and a1, while
// GAME_STATE and LOBBY_OBJECT are reached through the two global pointers that SetUp fills.
constexpr u32 CHARACTER = 0x08C00000;
constexpr u32 RECORD = 0x08C10000;
constexpr u32 GAME_STATE = 0x08D00000;
constexpr u32 LOBBY_OBJECT = 0x08D80000;

// Runs the two material routines on guest memory. What they learn by calling out, the lobby mode
// and one yes/no answer about the character, comes from fakes, so a test steers a rule with these
// two fields and a few character bytes.
class MaterialRulesTest : public GuestTest {
 protected:
  // The answer of the faked object_get_word108. The fake reads it at each call, so a test can
  // change it between two runs.
  u32 lobby_mode = 0;
  // The answer of the faked lobby_char_available, again read at each call.
  u32 mode_zero = 0;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::lobby_task::kit_register_module);
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x09CFB898, LOBBY_OBJECT);
    fake_fn(gs::object_get_word108::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], LOBBY_OBJECT);
      guest_regs.r[R_V0] = lobby_mode;
    });
    fake_fn(lt::lobby_char_available::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], CHARACTER);
      guest_regs.r[R_V0] = mode_zero;
    });
  }
  // The alpha is byte 3 of the record, the top byte of its little-endian word.
  u32 alpha() const { return psp_load_u8(RECORD + 3); }
  // Seeds the record before the call: with the default start the word becomes 0x77223377. As the
  // expected alphas are otherwise 0 or 255, a result of 0x77 means that the routine left the alpha
  // alone.
  u32 run(u32 function, u32 position, u32 start = 0x77) {
    psp_store_u32(RECORD, 0x11223300 | start);
    psp_store_u8(RECORD + 3, start);
    reg(R_A0) = CHARACTER;
    reg(R_A1) = RECORD;
    reg(R_A2) = position;
    call(function);
    return alpha();
  }
  u32 by_level(u32 position) { return run(lt::material_alpha_by_level::address, position); }
  u32 by_rules(u32 position, u32 start = 0x77) { return run(lt::material_alpha_by_rules::address, position, start); }
  // The tables start at position 8 with one word per position, so position 14 is the word at base
  // + 24.
  void table(u32 base, u32 position, u32 entry) { psp_store_u32(base + 4 * (position - 8), entry); }
};

// A level byte of 1 to 3 gives the level directly, and 0 lets the number decide, so 71 gives level
// 2 and 73 gives level 0. Bytes 4 and -1 give no level, even with number 71.
TEST_F(MaterialRulesTest, LevelVariants) {
  const struct {
    s32 level_byte;
    u32 number;
    u32 level;  // 3: none
  } cases[] = {{1, 0, 0},  {2, 0, 1},  {3, 0, 2},  {0, 71, 2}, {0, 61, 2}, {0, 5, 2},   {0, 4, 2},
               {0, 72, 1}, {0, 70, 1}, {0, 62, 1}, {0, 60, 1}, {0, 7, 1},  {0, 3, 1},   {0, 0, 1},
               {0, 73, 0}, {0, 8, 0},  {0, 0xFFFF, 0}, {4, 0, 3}, {-1, 71, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level_byte * 1000 + static_cast<s32>(c.number));
    psp_store_u8(CHARACTER + 1262, static_cast<u32>(c.level_byte) & 0xFF);
    psp_store_u16(CHARACTER + 1260, c.number);
    // Level n shows position n + 1 and hides the other two: level 2 gives 0, 0, 255 for positions
    // 1, 2, 3.
    for (u32 p = 1; p <= 3; ++p) EXPECT_EQ(by_level(p), c.level == 3 ? 0x77u : (p == c.level + 1 ? 255u : 0u)) << p;
    EXPECT_EQ(by_level(4), c.level == 3 ? 0x77u : 0u);
    EXPECT_EQ(by_level(0), 0x77u);
    EXPECT_EQ(by_level(5), 0x77u);
    EXPECT_EQ(by_level(0x10001), c.level == 3 ? 0x77u : (c.level == 0 ? 255u : 0u));  // a halfword position
  }
  // The level byte of 1 set next would show position 1 and hide the others, so four untouched
  // alphas prove that byte 1152 is decisive here.
  psp_store_u8(CHARACTER + 1152, 7);  // no level variants
  psp_store_u8(CHARACTER + 1262, 1);
  for (u32 p = 1; p <= 4; ++p) EXPECT_EQ(by_level(p), 0x77u);
}

// Mode 6 reads its own table, at 0x09b0f578. The three entries used here hide, show and leave the
// alpha, in that order.
TEST_F(MaterialRulesTest, FixedCasesOfLobbyMode6) {
  lobby_mode = 6;
  table(0x09b0f578, 8, 0x09abaf70);
  table(0x09b0f578, 14, 0x09abaf78);
  table(0x09b0f578, 24, 0x09abaf80);
  EXPECT_EQ(by_rules(8), 0u);
  EXPECT_EQ(by_rules(14), 255u);  // no final check in this mode
  EXPECT_EQ(by_rules(24), 0x77u);
  // With both bytes at 2, FinalCheck expects 255 for position 5 outside mode 6. Here it must stay
  // 0x77, as must positions on either side of the table's range 8 to 24.
  psp_store_u8(CHARACTER + 1275, 2);
  psp_store_u8(CHARACTER + 1272, 2);
  for (u32 p : {0u, 5u, 6u, 7u, 25u, 0xFFFFu}) EXPECT_EQ(by_rules(p), 0x77u) << p;
}

// The alphas are kept only when mode 7 and a byte 1152 of 32 come together. Changing either one,
// to byte 31 or to mode 5, lets the hiding entry act.
TEST_F(MaterialRulesTest, MemberAvatarsKeepTheirAlphasInMode7) {
  lobby_mode = 7;
  psp_store_u8(CHARACTER + 1152, 32);
  table(0x09b0f4e8, 9, 0x09abb144);
  EXPECT_EQ(by_rules(9), 0x77u);
  EXPECT_EQ(by_rules(5), 0x77u);
  psp_store_u8(CHARACTER + 1152, 31);
  // Earlier runs have already called the fake, so only the difference counts.
  const u32 before = calls(gs::object_get_word108::address);
  EXPECT_EQ(by_rules(9), 0u);
  EXPECT_EQ(calls(gs::object_get_word108::address) - before, 2u);  // the mode is read again for the tables
  lobby_mode = 5;
  psp_store_u8(CHARACTER + 1152, 32);
  EXPECT_EQ(by_rules(9), 0u);
}

// The two tables get opposite entries for position 10, so the alpha tells which one was read.
// Setting 2 behaves like 0, which shows that the test is for exactly 1 and not for nonzero.
TEST_F(MaterialRulesTest, TableChoiceByRosterSetting) {
  table(0x09b0f530, 10, 0x09abb14c);  // show
  table(0x09b0f4e8, 10, 0x09abb144);  // hide
  psp_store_u8(GAME_STATE + 0x69935, 1);
  EXPECT_EQ(by_rules(10), 255u);
  for (u32 setting : {0u, 2u}) {
    psp_store_u8(GAME_STATE + 0x69935, setting);
    EXPECT_EQ(by_rules(10), 0u);
  }
}

TEST_F(MaterialRulesTest, RuleCases) {
  struct Case {
    u32 entry;
    // Written to character bytes 1275 and 1273, and to mode_zero, in that order.
    u32 switch_on, stage, zero;
    u32 alpha;
  };
  // Most entries are tried on both sides of their limits: 0x09abb090 shows at stages 5 and 6 but
  // not at 4 or 7, nor with the switch off. 0x09abb344 and 0x09abb3a4 are opposites while zero is
  // 0: at stage 3 with the switch on, the first hides and the second shows. With zero at 1 both
  // hide.
  const Case cases[] = {
      {0x09abb038, 1, 3, 0, 255}, {0x09abb038, 1, 2, 0, 0},   {0x09abb038, 0, 9, 0, 0},
      {0x09abb06c, 1, 0, 0, 255}, {0x09abb06c, 0, 5, 0, 0},   {0x09abb090, 1, 5, 0, 255},
      {0x09abb090, 1, 6, 0, 255}, {0x09abb090, 1, 7, 0, 0},   {0x09abb090, 1, 4, 0, 0},
      {0x09abb090, 0, 5, 0, 0},   {0x09abb0d0, 1, 7, 0, 255}, {0x09abb0d0, 1, 8, 0, 255},
      {0x09abb0d0, 1, 9, 0, 0},   {0x09abb0d0, 1, 6, 0, 0},   {0x09abb0d0, 0, 7, 0, 0},
      {0x09abb110, 1, 9, 0, 255}, {0x09abb110, 1, 200, 0, 255}, {0x09abb110, 1, 8, 0, 0},
      {0x09abb110, 0, 9, 0, 0},   {0x09abb144, 1, 9, 0, 0},   {0x09abb14c, 0, 0, 0, 255},
      {0x09abb188, 1, 5, 0, 255}, {0x09abb188, 1, 6, 0, 255}, {0x09abb188, 1, 7, 0, 0},
      {0x09abb188, 1, 4, 0, 0},   {0x09abb188, 0, 5, 0, 0},   {0x09abb1dc, 1, 7, 0, 255},
      {0x09abb1dc, 1, 8, 0, 255}, {0x09abb1dc, 1, 9, 0, 0},   {0x09abb1dc, 1, 6, 0, 0},
      {0x09abb1dc, 0, 8, 0, 0},   {0x09abb230, 1, 9, 0, 255}, {0x09abb230, 1, 10, 0, 0},
      {0x09abb230, 1, 8, 0, 0},   {0x09abb230, 0, 9, 0, 0},   {0x09abb270, 0, 0, 1, 255},
      {0x09abb270, 1, 9, 0, 0},   {0x09abb29c, 1, 3, 0, 255}, {0x09abb29c, 1, 2, 0, 0},
      {0x09abb29c, 0, 3, 0, 0},   {0x09abb2dc, 1, 1, 0, 255}, {0x09abb2dc, 1, 0, 0, 0},
      {0x09abb2dc, 0, 1, 0, 0},   {0x09abb318, 0, 0, 1, 0},   {0x09abb318, 0, 0, 0, 255},
      {0x09abb344, 1, 9, 1, 0},   {0x09abb344, 0, 0, 1, 0},   {0x09abb344, 0, 9, 0, 255}, {0x09abb344, 1, 2, 0, 255},
      {0x09abb344, 1, 3, 0, 0},   {0x09abb3a4, 1, 3, 1, 0},   {0x09abb3a4, 1, 3, 0, 255},
      {0x09abb3a4, 1, 2, 0, 0},   {0x09abb3a4, 0, 3, 0, 0},   {0x09abb404, 1, 1, 1, 0},
      {0x09abb404, 1, 1, 0, 255}, {0x09abb404, 1, 0, 0, 0},   {0x09abb404, 0, 1, 0, 0},
      {0x09abb460, 1, 1, 0, 0},   {0x09abb464, 1, 1, 0, 0x77},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.entry << std::dec << " " << c.switch_on << " " << c.stage
                                    << " " << c.zero);
    for (u32 setting : {0u, 1u}) {  // the case entry reached through either table
      psp_store_u8(GAME_STATE + 0x69935, setting);
      table(setting == 1 ? 0x09b0f530 : 0x09b0f4e8, 12, c.entry);
      psp_store_u8(CHARACTER + 1275, c.switch_on);
      psp_store_u8(CHARACTER + 1273, c.stage);
      mode_zero = c.zero;
      // Position 12 is outside the final check, so the alpha is the result of the table's case
      // alone.
      EXPECT_EQ(by_rules(12), c.alpha);
      EXPECT_EQ(psp_load_u32(RECORD) & 0xFFFFFF, 0x223300u | 0x77u) << "only the alpha changes";
    }
  }
}

// Unlike the entries in RuleCases, this one replaces the whole word, colour and alpha together,
// and picks one of two colours by the lobby_char_available answer.
TEST_F(MaterialRulesTest, ModeColourCase) {
  table(0x09b0f4e8, 20, 0x09abb000);
  mode_zero = 1;
  by_rules(20);
  EXPECT_EQ(psp_load_u32(RECORD), 0xFF0000FFu);
  mode_zero = 0;
  by_rules(20);
  EXPECT_EQ(psp_load_u32(RECORD), 0xFF00C800u);
}

// Position 14 needs motion 1077 or 1078. Position 6 needs motion 1087 with variant 2 and mode 1,
// and position 5 needs variant 2 and mode 2 whatever the motion. Positions 4, 7 and 25 pass
// through, and 0x10005 counts as 5 because only the low halfword is used.
TEST_F(MaterialRulesTest, FinalCheck) {
  table(0x09b0f4e8, 14, 0x09abb14c);  // the table shows 14, the final check decides
  const struct {
    // The variant is byte 1275, the same byte that RuleCases uses as its switch. The mode here is
    // character byte 1272, not the lobby mode.
    u32 position, motion, variant, mode, alpha;
  } cases[] = {
      {14, 1078, 0, 0, 255}, {14, 1077, 0, 0, 255}, {14, 1079, 0, 0, 0},  {14, 1076, 2, 2, 0},
      {6, 1087, 2, 1, 255},  {6, 1087, 1, 1, 0},    {6, 1087, 2, 2, 0},   {6, 1086, 2, 1, 0},
      {5, 0, 2, 2, 255},     {5, 0, 2, 1, 0},       {5, 0, 0, 2, 0},      {5, 1087, 3, 2, 0},
      {7, 1078, 2, 2, 0x77}, {4, 1078, 2, 2, 0x77}, {25, 1078, 2, 2, 0x77}, {0x10005, 0, 2, 2, 255},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position * 10000 + c.motion);
    psp_store_u16(CHARACTER + 804, c.motion);
    psp_store_u8(CHARACTER + 1275, c.variant);
    psp_store_u8(CHARACTER + 1272, c.mode);
    EXPECT_EQ(by_rules(c.position), c.alpha);
  }
}

}  // namespace
