// The idle settle's credit stretch (both totals from the same tally, the scaled second credit)
// and its later frames (the wait per variant, the remote step count, the once-only cue), each
// entered through the handler and checked to leave through its epilogue with the caller's
// registers restored.
#include "game/game_task/object_field_cluster_2/set0_test_fixture.h"

#include <string>
#include <vector>
#include "game_records/eboot/globals.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

constexpr u32 TALLY = 0x08C5A000;
constexpr u32 SOUND_MANAGER = 0x08C5C000;

class ItemListCreditTest : public Set0ActionTest {
 protected:
  void SetUp() override {
    Set0ActionTest::SetUp();
    psp_store_u32(0x08A62CB4, TALLY);
    psp_store_u32(0x08A62D8C, SOUND_MANAGER);
    fake_mode();
    fake_sounds();
    fake_fn(eb::balance_add_clamped::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), GAME_STATE);
      log.push_back("total1 " + num(kit::reg(R_A1)));
    });
    // The scaled credit sees the second sum; it answers twice the sum.
    fake_fn(eb::scaled_value_by_record_flags::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), TALLY);
      EXPECT_EQ(kit::reg(R_A2), 1u);
      log.push_back("sum2 " + num(kit::reg(R_A1)));
      kit::reg(R_V0) = 2 * kit::reg(R_A1);
    });
    fake_fn(eb::second_balance_add_clamped::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), GAME_STATE);
      log.push_back("total2 " + num(kit::reg(R_A1)));
    });
    fake_fn(eb::item_tally_page_reset::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), MENU);
      log.push_back("tally_clear");
    });
    fake_fn(eb::sound_effect_request::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), SOUND_MANAGER);
      log.push_back("sfx " + num(kit::reg(R_A2)));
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
  // One frame of the handler (a0 = the character, a1 = the variant) with s0 and s1 holding the
  // caller's values, which its epilogue gives back.
  void enter(u32 variant) {
    log.clear();
    kit::reg(R_S0) = 0x2222;
    kit::reg(R_S1) = 0x1111;
    kit::reg(R_A0) = PC;
    kit::reg(R_A1) = variant;
    run(gt::action_idle_settle::address);
    EXPECT_EQ(kit::reg(R_S0), 0x2222u);
    EXPECT_EQ(kit::reg(R_S1), 0x1111u);
  }
  // The local player's first frame of variant 1 with a pending credit: the credit stretch.
  void credit() {
    set_step(0);
    psp_store_u16(PC + 804, 1);  // idle motion 1 already runs
    psp_store_u32(PC + 4380, 0x40);
    enter(1);
  }
  void wait(u32 variant) { enter(variant); }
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
    credit();
    const std::string sum = std::string(c.sum2).substr(5);
    const u32 twice = 2 * static_cast<u32>(std::stoul(sum));
    EXPECT_EQ(log, (Log{"total1 " + sum, c.sum2, "total2 " + num(twice), "tally_clear", "sfx 35"}));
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
