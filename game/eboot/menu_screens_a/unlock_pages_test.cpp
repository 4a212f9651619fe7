// The unlock conditions over faked tallies, grade records and flags, the any-pending scan, and
// the unlock notice page as a log of its calls.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/eboot/menu_screens/menu_call_log.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace {

namespace ge = game::eboot;
namespace gt = game::game_task;

constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 PAGE = 0x08A70000;

// The case labels in address order; the test's table gives condition i label i.
const u32 LABELS[] = {0x08878618, 0x08878640, 0x08878668, 0x08878690, 0x088786b8, 0x088786e0, 0x08878708,
                      0x08878730, 0x08878758, 0x08878780, 0x088787a8, 0x088787fc, 0x08878850, 0x088788a4,
                      0x088788f8, 0x0887894c, 0x0887898c, 0x088789cc, 0x08878a0c, 0x08878a4c, 0x08878a6c,
                      0x08878a8c, 0x08878aac, 0x08878acc, 0x08878aec, 0x08878b0c, 0x08878b2c};

class UnlockTest : public MenuLogTest {
 protected:
  // Bit i set means condition i is recorded already. The fakes read this and the containers below
  // when they are called, so a test may change them between runs.
  u32 mask = 0;
  std::map<u32, u32> group_sum, kind_sum;
  std::set<u32> records, flags;
  // mask_tests counts the lookups of recorded bits; evaluations counts calls to the four condition
  // fakes together, which lets a test show that a lookup was skipped.
  u32 mask_tests = 0, evaluations = 0;

  void SetUp() override {
    MenuLogTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    for (u32 i = 0; i < 27; ++i) psp_store_u32(UNLOCK_CASES + 4 * i, LABELS[i]);
    psp_store_u32(UNLOCK_CASES + 4 * 27, 0x0BADBAD0);  // past the table: never read
    fake_fn(ge::grid_flag_word_test::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      ++mask_tests;
      // The answer is 0x100, not 1, so a caller that kept only the low byte would take it for
      // zero. The range check comes first because shifting a 32-bit value by 32 or more is
      // undefined.
      reg(R_V0) = reg(R_A1) < 32 && (mask >> reg(R_A1)) & 1 ? 0x100 : 0;
    });
    auto counted = [this](std::map<u32, u32>* sums) {
      return [this, sums] {
        EXPECT_EQ(reg(R_A0), GAME_STATE);
        ++evaluations;
        reg(R_V0) = sums->count(reg(R_A1)) ? (*sums)[reg(R_A1)] : 0;
      };
    };
    fake_fn(ge::group_tally_sum::address, counted(&group_sum));
    fake_fn(ge::kind_tally_sum::address, counted(&kind_sum));
    fake_fn(ge::id_grid_any_bit::address, [this] {
      ++evaluations;
      reg(R_V0) = records.count(reg(R_A1)) ? 0x80000000u : 0;
    });
    fake_fn(ge::record_id_flag_test::address, [this] {
      ++evaluations;
      reg(R_V0) = flags.count(reg(R_A1)) ? 0x10000u : 0;
    });
  }
  u32 met(u32 condition) {
    reg(R_A0) = 0xDEADBEEF;
    reg(R_A1) = condition;
    run(ge::unlock_condition_met::address);
    return reg(R_V0);
  }
  void clear() {
    group_sum.clear();
    kind_sum.clear();
    records.clear();
    flags.clear();
    psp_store_u16(GAME_STATE + 0x6AF12, 0);
  }
};

TEST_F(UnlockTest, EachConditionHoldsOnItsOwnTest) {
  // Entry i is the number that makes condition i hold. The last check of each pass asks a
  // different condition, so a routine that accepted any nonzero number would fail here.
  const u32 QUESTS[] = {10110, 10111, 10203, 10210, 10302, 10304, 10401, 10406, 10411, 10402};
  for (u32 i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    clear();
    EXPECT_EQ(met(i), 0u);
    psp_store_u16(GAME_STATE + 0x6AF12, static_cast<u16>(QUESTS[i]));
    EXPECT_EQ(met(i), 1u);
    EXPECT_EQ(met(i == 0 ? 1 : 0), 0u);
  }
  // Each pair is a group and the first of two consecutive record ids: condition 10 needs a nonzero
  // low halfword in the sum of group 8 and both records 21001 and 21002.
  const u32 COUNTS[][2] = {{8, 21001}, {21, 21003}, {67, 21005}, {11, 21007}, {53, 21009}};
  for (u32 i = 0; i < 5; ++i) {
    SCOPED_TRACE(10 + i);
    clear();
    group_sum[COUNTS[i][0]] = 0x10000;  // a zero low halfword fails before the records are looked at
    records = {COUNTS[i][1], COUNTS[i][1] + 1};
    evaluations = 0;
    EXPECT_EQ(met(10 + i), 0u);
    EXPECT_EQ(evaluations, 1u);
    group_sum[COUNTS[i][0]] = 1;
    EXPECT_EQ(met(10 + i), 1u);
    records = {COUNTS[i][1]};
    EXPECT_EQ(met(10 + i), 0u);
    records = {COUNTS[i][1] + 1};
    EXPECT_EQ(met(10 + i), 0u);
  }
  // kind selects which of the two sums is asked, count is the key passed to it and least the
  // threshold. Condition 15 wants flag 1015 and a kind sum for 8 of at least 5: 5 holds, 4 does
  // not.
  struct FlagCount { u32 flag; bool kind; u32 count, least; };
  const FlagCount FLAG_COUNTS[] = {{1015, true, 8, 5}, {1209, false, 1, 10}, {2117, false, 67, 5}, {3202, true, 75, 10}};
  for (u32 i = 0; i < 4; ++i) {
    SCOPED_TRACE(15 + i);
    clear();
    const FlagCount& c = FLAG_COUNTS[i];
    std::map<u32, u32>& sums = c.kind ? kind_sum : group_sum;
    sums[c.count] = c.least;
    EXPECT_EQ(met(15 + i), 0u);   // the flag first
    flags = {c.flag};
    EXPECT_EQ(met(15 + i), 1u);   // a count equal to the least holds
    sums[c.count] = c.least - 1;
    EXPECT_EQ(met(15 + i), 0u);
    sums[c.count] = 0x10000 + c.least;  // its low halfword
    EXPECT_EQ(met(15 + i), 1u);
  }
  const u32 FLAGS[] = {3009, 3020, 3012, 3103, 3121, 3106, 3110, 3212};
  for (u32 i = 0; i < 8; ++i) {
    SCOPED_TRACE(19 + i);
    clear();
    EXPECT_EQ(met(19 + i), 0u);
    flags = {FLAGS[i]};
    EXPECT_EQ(met(19 + i), 1u);
  }
}

TEST_F(UnlockTest, MaskAndRange) {
  flags = {3009};
  EXPECT_EQ(met(19), 1u);
  mask = 1u << 19;
  evaluations = 0;
  EXPECT_EQ(met(19), 0u);  // recorded already: its test is not asked
  EXPECT_EQ(evaluations, 0u);
  mask = 0;
  // All four lie outside the 27-entry table. The last two are negative when read as signed, and 4
  // * 0x80000000 wraps to 0, so an unchecked index would land on condition 0's label.
  for (u32 condition : {27u, 28u, 0xFFFFFFFFu, 0x80000000u}) {
    SCOPED_TRACE(condition);
    EXPECT_EQ(met(condition), 0u);
  }
}

TEST_F(UnlockTest, AnyPendingStopsAtTheLowest) {
  flags = {3020, 3212};  // conditions 20 and 26
  reg(R_A0) = PAGE;
  mask_tests = 0;
  run(ge::unlock_any_pending::address);
  EXPECT_EQ(reg(R_V0), 1u);
  // Conditions 0 to 20 cost one mask lookup each, 21 in all, and 26 is not reached.
  EXPECT_EQ(mask_tests, 21u);
  mask = 0x07FFFFFF;  // everything recorded
  mask_tests = 0;
  run(ge::unlock_any_pending::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(mask_tests, 27u);
}

class UnlockPageTest : public UnlockTest {
 protected:
  void SetUp() override {
    UnlockTest::SetUp();
    text_system = 0x08A50000;
    context = 0x08A60000;
    psp_store_u32(0x08A631A8, text_system);
    psp_store_u32(0x089CBBEC, context);
    psp_store_u32(0x09A44C5C, 0x08A20000);
    // Each halfword holds the low 12 bits of its own address, so an expected text id names the
    // slot it came from: 0x0A0003A6 is the lookup of 0x3A6, read at 0x089B53A6.
    for (u32 a = 0x089B53A0; a < 0x089B5440; a += 2) psp_store_u16(a, a & 0xFFF);
    // Slots 0 to 3 serve as group titles and slot 4 + i as the title of condition i, so condition
    // 15 gives 700 + 4 + 15 = 719.
    for (u32 k = 0; k < 31; ++k) psp_store_u16(0x089AD0BC + 2 * k, 700 + k);
    fake_fn(gt::data_block_entry_lookup::address, [this] { reg(R_V0) = 0x0A000000 + reg(R_A1); });
    fake_fn(ge::game_data_table0_record::address, [this] { reg(R_V0) = 0x0B000000 + reg(R_A1); });
    fake_fn(ge::text_escaped_width::address, [this] { reg(R_V0) = 0; });
    // These calls are stubbed without logging. sprintf writes nothing either, so the expectations
    // cover the buffer's address and not its text.
    for (u32 a : std::initializer_list<u32>{ge::text_set_layer::address, ge::ui_emit_2d_state::address,
                                            ge::ge_texfilter_draw_by_kind::address, ge::ui_text_box_draw_set64::address,
                                            ge::text_set_attr_pair::address, ge::ui_sprite_draw::address,
                                            ge::sprintf::address}) {
      fake_fn(a, [] {});
    }
    log_text_fn(ge::text_set_attr_302::address, "attr", {R_A1});
    log_text_fn(ge::text_printf_layout::address, "line", {R_A2, R_T0});
    log_text_fn(ge::text_set_position::address, "at", {R_A1, R_A2});
    log_text_fn(ge::text_printf_layout_noxy::address, "noxy", {R_A1, R_A2});
  }
  // Clearing the log first lets one test draw several times. The timeout is in frames and is shown
  // divided by 30: 810 gives 27.
  std::vector<std::string> draw(u16 timeout, u8 busy) {
    seen.clear();
    psp_store_u16(PAGE + 172, timeout);
    psp_store_u16(PAGE + 170, 1);
    psp_store_u8(PAGE + 193, busy);
    reg(R_A0) = PAGE;
    run(ge::unlock_notice_page_draw::address);
    return seen;
  }
  static std::string s(u32 v) { return std::to_string(static_cast<s32>(v)); }
};

TEST_F(UnlockPageTest, ListsTheFirstTwoNewlyMet) {
  // The page formats into its own stack: a 288-byte frame with the buffer 32 bytes in. A change to
  // that frame layout moves this address.
  const u32 BUFFER = GuestTest::STACK_TOP - 288 + 32;
  flags = {3020, 3212, 1015};        // conditions 20 and 26, and 15's flag
  kind_sum[8] = 5;                   // condition 15 holds too
  psp_store_u16(GAME_STATE + 0x6AF12, 10111);  // condition 1
  const std::vector<std::string> expected = {
      "attr 0", "line 64 " + s(BUFFER), "line 96 " + s(0x0A0003A6),
      "line 112 " + s(0x0B000000 + 700), "line 128 " + s(0x0B000000 + 705),   // condition 1: group 0
      "line 144 " + s(0x0B000000 + 702), "line 160 " + s(0x0B000000 + 719),   // condition 15: group 2
      "at 400 192", "noxy " + s(0x089A8870) + " " + s(BUFFER), "at 64 192", "noxy " + s(0x0A0003EC) + " 27",
      "attr 5", "line 176 " + s(BUFFER)};
  EXPECT_EQ(draw(810, 0), expected);
  // With 1 and 15 recorded the next two are 20 and 26, both of group 3, each with its own title.
  mask = (1u << 1) | (1u << 15);
  std::vector<std::string> later = expected;
  later[3] = "line 112 " + s(0x0B000000 + 703);
  later[4] = "line 128 " + s(0x0B000000 + 724);
  later[5] = "line 144 " + s(0x0B000000 + 703);
  later[6] = "line 160 " + s(0x0B000000 + 730);
  EXPECT_EQ(draw(810, 0), later);
  // Nothing newly met: the closing line at 112; no prompt at 811 or while busy.
  mask = 0x07FFFFFF;
  const std::vector<std::string> none = {"attr 0", "line 64 " + s(BUFFER), "line 96 " + s(0x0A0003A6),
                                         "at 64 192", "noxy " + s(0x0A0003EC) + " 27", "attr 5", "line 112 " + s(BUFFER)};
  EXPECT_EQ(draw(811, 0), none);
  std::vector<std::string> busy = none;
  busy[4] = "noxy " + s(0x0A0003EC) + " -1";  // -30 frames: toward zero... -1
  // -30 is stored as 0xFFE2 and read back signed. It is below 811, so the busy byte is what
  // withholds the prompt here.
  EXPECT_EQ(draw(static_cast<u16>(-30), 1), busy);
}

}  // namespace
