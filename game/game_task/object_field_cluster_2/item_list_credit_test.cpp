// The idle settle's credit stretch (both totals from the same tally) and its later frames (the
// wait per variant, the remote step count, the once-only cue), each entered with the handler's
// 32-byte frame in place and checked to leave through its epilogue.
#include "game/game_task/object_field_cluster_2/set0_test_fixture.h"

#include <string>
#include <vector>
#include "game_records/eboot/globals.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

constexpr u32 TALLY = 0x08C5A000;

class ItemListCreditTest : public Set0ActionTest {
 protected:
  void SetUp() override {
    Set0ActionTest::SetUp();
    psp_store_u32(0x08A62CB4, TALLY);
    fake_mode();
    fake_sounds();
    fake_fn(eb::balance_add_clamped::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), GAME_STATE);
      log.push_back("total1 " + num(kit::reg(R_A1)));
    });
    // Its scaled credit is the other share's; here it leaves through the epilogue.
    fake_fn(gt::idle_settle_sum_done::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), TALLY);
      log.push_back("sum2 " + num(kit::reg(R_A1)));
      gt::item_list_action_wait::body(gt::idle_settle_return::address);
    });
    psp_store_u32(ITEM_DATA_TABLE + 24 * 5 + 16, 100);
    psp_store_u32(ITEM_DATA_TABLE + 24 * 7 + 16, 30);
  }
  void tally(u32 count, std::initializer_list<std::pair<u16, u16>> entries) {
    psp_store_u32(TALLY + 36, count);
    u32 a = TALLY + 40;
    for (const auto& e : entries) {
      psp_store_u16(a, e.first);
      psp_store_u16(a + 2, e.second);
      a += 4;
    }
  }
  // The handler's head stands in: it opens the 32-byte frame (ra, s1 = the character, s0 = the
  // variant) and jumps to the stretch under test, which leaves through the epilogue.
  void enter(void (*stretch)(u32), u32 address, u32 variant) {
    log.clear();
    fake_fn(gt::action_idle_settle::address, [stretch, address] {
      psp_store_u32(kit::reg(R_SP), 0xA5A5A5A5);  // the word above the frame: a slot read off by one shows
      kit::frame_open(32);
      kit::save(R_RA, 28);
      kit::save(R_S1, 24);
      kit::save(R_S0, 20);
      kit::reg(R_S1) = kit::reg(R_A0);
      kit::reg(R_S0) = kit::reg(R_A1);
      stretch(address);
    });
    kit::reg(R_S0) = 0x2222;
    kit::reg(R_S1) = 0x1111;
    kit::reg(R_A0) = PC;
    kit::reg(R_A1) = variant;
    run(gt::action_idle_settle::address);
  }
  // The head's jump to the credit: a0 = GameState, a1 = the first sum.
  static void credit(u32 address) {
    kit::reg(R_A0) = GAME_STATE;
    kit::reg(R_A1) = credit_sum;
    gt::item_list_value_credit::body(address);
  }
  static inline u32 credit_sum = 0;
  void wait(u32 variant) { enter(gt::item_list_action_wait::body, gt::item_list_action_wait::address, variant); }
};

TEST_F(ItemListCreditTest, CreditsTheFirstSumThenSumsAgain) {
  const struct {
    u32 count;
    std::initializer_list<std::pair<u16, u16>> entries;
    const char* sum2;
  } CASES[] = {
      {3, {{5, 2}, {7, 0xFFFF}, {0, 9}, {5, 9}}, "sum2 170"},  // a negative count; id 0 ends it
      {1, {{5, 2}, {7, 1}}, "sum2 200"},
      {0, {{5, 2}}, "sum2 0"},
      {0xFFFFFFFF, {{5, 2}}, "sum2 0"},
      {2, {{0, 2}, {5, 1}}, "sum2 0"},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.sum2);
    tally(c.count, c.entries);
    credit_sum = 4321;
    enter(credit, gt::item_list_value_credit::address, 1);
    EXPECT_EQ(log, (Log{"total1 4321", c.sum2}));
  }
}

TEST_F(ItemListCreditTest, LaterFramesWaitOrEnd) {
  const struct {
    u32 variant, flags, mode;
    bool ends;
  } CASES[] = {
      {0, 0x2, 0, false}, {0, 0x2, 1, true}, {0, 0x2, 2, false}, {0, 0x200, 0, true}, {0, 0, 0, true},
      {1, 0x200, 0, false}, {1, 0x200, 1, true}, {1, 0x2, 0, true}, {1, 0, 0, true},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::to_string(c.variant) + " " + num(c.flags) + " " + num(c.mode));
    set_step(1);
    psp_store_u8(PC + 470, 1);
    psp_store_u32(PC + 1556, c.flags);
    psp_store_u16(PC + 862, 5);
    mode_answer = c.mode;
    wait(c.variant);
    const bool asked = (c.flags & (c.variant ? 0x200u : 0x2u)) != 0;
    Log want;
    if (asked) want.push_back("mode");
    if (c.ends) want.push_back("change 6");
    EXPECT_EQ(log, want);
    EXPECT_EQ(psp_load_u16(PC + 862), c.ends ? 0u : 5u);
    EXPECT_EQ(step(), 1u);
  }
}

TEST_F(ItemListCreditTest, AnotherPlayersVariant1OnlyCountsItsStep) {
  make_remote();
  set_step(1);
  psp_store_u8(PC + 470, 0);
  psp_store_u32(PC + 4380, 0x80);
  psp_store_u32(PC + 1556, 0);
  psp_store_u16(PC + 862, 5);
  wait(1);
  EXPECT_EQ(log, Log{});
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u8(PC + 470), 0u);
  EXPECT_EQ(psp_load_u32(PC + 4380), 0x80u);
  EXPECT_EQ(psp_load_u16(PC + 862), 5u);
}

TEST_F(ItemListCreditTest, PendingCueIsGivenOnce) {
  set_step(1);
  psp_store_u8(PC + 470, 0);
  psp_store_u32(PC + 4380, 0x1C0);
  psp_store_u32(PC + 1556, 0x200);
  wait(1);
  EXPECT_EQ(log, (Log{"area 4", "sound 6392", "mode"}));
  EXPECT_EQ(psp_load_u32(PC + 4380), 0x140u);
  EXPECT_EQ(psp_load_u8(PC + 470), 1u);
  psp_store_u32(PC + 4380, 0x80);  // marked: not looked at again
  wait(1);
  EXPECT_EQ(log, (Log{"mode"}));
  EXPECT_EQ(psp_load_u32(PC + 4380), 0x80u);
  // Without the pending bit the first running frame only marks +470.
  psp_store_u8(PC + 470, 0);
  psp_store_u32(PC + 4380, 0);
  wait(1);
  EXPECT_EQ(log, (Log{"mode"}));
  EXPECT_EQ(psp_load_u8(PC + 470), 1u);
}

}  // namespace
