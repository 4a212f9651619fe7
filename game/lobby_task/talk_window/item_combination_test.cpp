// The item box's combination questions: the box slot test and the table's answer, the pair test
// with its arguments, and the combine screen's pair choice with the learned and unlearned product.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/box_screen_record.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

constexpr u32 STATE = 0x08A20000, STORAGE = 0x08A30000, MENU = 0x08A40000, PAIR = 0x08A50000;

// Signed output makes the sign extension of ids visible: 0x8123 reaches the table as -32477, not
// 33059.
std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }

class ItemCombinationTest : public CallLinesTest {
 protected:
  // The defaults stand for an item in some pair, a record found and a pair already learned.
  u32 exists = 1, found = PAIR, known = 1;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(ITEM_STORAGE_PTR, STORAGE);
    logged_line(eb::item_combination_exists::address, "exists", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2)) + " " + n(c.arg(3));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      reg(R_V0) = exists;
    });
    // The fourth and fifth numbers come from t0 and t1, which carry the fixed pass value 1 and the
    // caller's mode.
    logged_line(eb::item_combination_find::address, "find", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2)) + " " + n(c.arg(3)) + " " + n(c.arg(4)) + " " +
                    n(c.arg(5));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      reg(R_V0) = found;
    });
    logged_line(eb::item_combination_known::address, "known", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2)) + " " + n(c.arg(3));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      reg(R_V0) = known;
    });
    // combine_pair_select reads the product from this halfword of the record, so 0x0123 has to
    // turn up in the menu.
    psp_store_u16(PAIR + 2, 0x0123);
  }
  u32 run(u32 address, u32 a0, u32 a1, u32 a2, u32 a3 = 0) {
    clear_log();
    reg(R_A0) = a0;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    reg(R_A3) = a3;
    call(address);
    return reg(R_V0);
  }
  // A box slot takes 4 bytes, the item id first and the count at +2, so slot 7 starts 28 bytes
  // into the box.
  static void slot(u32 index, u16 item, u16 count) {
    psp_store_u16(STATE + GAME_STATE_ITEM_BOX + 4 * index, item);
    psp_store_u16(STATE + GAME_STATE_ITEM_BOX + 4 * index + 2, count);
  }
};

// The slot test comes first and can answer 0 without asking the table. Slot 0x10007 is read as 7
// and id 0x28123 as 0x8123, which matches the slot; slot 0xFFFF goes straight to the table, and
// its answer 2 is turned into 1.
TEST_F(ItemCombinationTest, ItemPresentChecksTheSlotThenAsksTheTable) {
  slot(7, 0x8123, 3);
  const struct {
    const char* name;
    u32 slot, item;
    u32 exists, expected;
    bool asked;
  } CASES[] = {
      {"slot holds it", 0x10007, 0x28123, 1, 1, true},  // slot and id compared as u16
      {"table says no", 7, 0x8123, 0x100, 0, true},     // only the low byte of the answer
      {"other item", 7, 0x8124, 1, 0, false},
      {"no slot test", 0xFFFF, 0x44, 2, 1, true},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    exists = c.exists;
    EXPECT_EQ(run(lt::item_present::address, c.slot, c.item, 0xFFFFFFFF), c.expected);
    if (c.asked) {
      // The mode 0xFFFFFFFF arrives unchanged as -1, after the pass value 1.
      EXPECT_EQ(lines(), (std::vector<std::string>{"exists " + n(kit::sext16(c.item & 0xFFFF)) + " 1 -1"}));
    } else {
      EXPECT_TRUE(lines().empty());
    }
  }
  // The id matches here, so only the zero count can cause the refusal, and the table is not asked.
  slot(8, 0x44, 0);  // an empty slot holds nothing
  EXPECT_EQ(run(lt::item_present::address, 8, 0x44, 0), 0u);
  EXPECT_TRUE(lines().empty());
}

TEST_F(ItemCombinationTest, PairCombinableAsksForAnyAcceptedRecord) {
  // The junk in a0 has no effect, since the storage pointer replaces it. The record's address
  // comes back as a plain 1, and mode 2 moves from a3 to t1 while a3 itself is sent as 0.
  EXPECT_EQ(run(lt::item_pair_combinable::address, 0x5555, 0x18005, 0x20006, 2), 1u);
  EXPECT_EQ(lines(), (std::vector<std::string>{"find " + n(kit::sext16(0x8005)) + " 6 0 1 2"}));
  found = 0;
  EXPECT_EQ(run(lt::item_pair_combinable::address, 0, 6, 5, 0), 0u);
  EXPECT_EQ(lines(), (std::vector<std::string>{"find 6 5 0 1 0"}));
}

TEST_F(ItemCombinationTest, CombinePairSelectShowsTheProductOnceLearned) {
  // Values the code does not write itself, so the checks below prove that both fields were
  // overwritten.
  psp_store_u16(MENU + BOX_SCREEN_RECORD_SHOWN_PRODUCT, 0x7777);
  psp_store_u8(MENU + BOX_SCREEN_RECORD_PAIR_UNLEARNED, 7);
  EXPECT_EQ(run(lt::combine_pair_select::address, MENU, 0x10004, 0x30009), 1u);  // ids as s16
  EXPECT_EQ(lines(), (std::vector<std::string>{"find 4 9 0 1 0", "known " + n(PAIR) + " 0 1"}));
  EXPECT_EQ(psp_load_u32(MENU + BOX_SCREEN_RECORD_PAIR_RECORD), PAIR);
  EXPECT_EQ(psp_load_u16(MENU + BOX_SCREEN_RECORD_SHOWN_PRODUCT), 0x0123u);
  EXPECT_EQ(psp_load_u8(MENU + BOX_SCREEN_RECORD_PAIR_UNLEARNED), 0u);
  // Only a low byte of exactly 1 means learned: 0x100 has low byte 0, and 2 fails as well, unlike
  // in item_present, where a non-zero low byte is enough. The result is still 1, because the
  // record exists.
  for (const u32 answer : {0u, 0x100u, 2u}) {
    SCOPED_TRACE(answer);
    known = answer;
    EXPECT_EQ(run(lt::combine_pair_select::address, MENU, 4, 9), 1u);
    EXPECT_EQ(psp_load_u16(MENU + BOX_SCREEN_RECORD_SHOWN_PRODUCT), 0xFFFFu);
    EXPECT_EQ(psp_load_u8(MENU + BOX_SCREEN_RECORD_PAIR_UNLEARNED), 1u);
  }
}

// Without a record the method stores 0 as the pair record and returns before asking whether the
// pair is known. The product and the unlearned mark keep their previous values, so they describe
// the current pair only while the record is non-zero.
TEST_F(ItemCombinationTest, CombinePairSelectWithoutARecordOnlyClearsIt) {
  psp_store_u32(MENU + BOX_SCREEN_RECORD_PAIR_RECORD, 0x1234);
  psp_store_u16(MENU + BOX_SCREEN_RECORD_SHOWN_PRODUCT, 0x7777);
  psp_store_u8(MENU + BOX_SCREEN_RECORD_PAIR_UNLEARNED, 7);
  found = 0;
  EXPECT_EQ(run(lt::combine_pair_select::address, MENU, 4, 9), 0u);
  EXPECT_EQ(lines(), (std::vector<std::string>{"find 4 9 0 1 0"}));
  EXPECT_EQ(psp_load_u32(MENU + BOX_SCREEN_RECORD_PAIR_RECORD), 0u);
  EXPECT_EQ(psp_load_u16(MENU + BOX_SCREEN_RECORD_SHOWN_PRODUCT), 0x7777u);
  EXPECT_EQ(psp_load_u8(MENU + BOX_SCREEN_RECORD_PAIR_UNLEARNED), 7u);
}

}  // namespace
