// The materials of a forge by variant and mode, and the take from the pouch first.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/lobby_task/talk_window/workshop_test_fixture.h"
#include "game_records/eboot/equip_recipe.h"
#include "game_records/eboot/upgrade_record.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;
using Takes = std::vector<std::pair<u32, u32>>;

// Checks which table and which lines a forge takes its materials from, and how one take is split
// between pouch and storage. The first fixture fills guest tables with recognisable item numbers
// and runs the whole path, with the real take routine under it, reading the result from the faked
// pouch change. The second calls the take routine alone and compares the ordered log of pouch and
// storage calls.
constexpr u32 STORAGE = 0x08D20000;
constexpr u32 ID = 30, INDEX = 6;

class MaterialConsumptionTest : public WorkshopTest {
 protected:
  void SetUp() override {
    WorkshopTest::SetUp();
    psp_store_u32(ITEM_STORAGE_PTR, STORAGE);
    psp_store_u32(SCREEN + ITEM_SCREEN_INDEX, 2);
  }
  // The selected entry of the active list (at a list of its own) and the outer list's entry.
  void entry(u32 kind, u32 index, u32 outer_index = 0) {
    // The active list is placed away from the outer entry array, so the same selected index, 2,
    // reaches two different entries and a read from the wrong list shows up as the wrong recipe.
    psp_store_u32(SCREEN + ITEM_SCREEN_ENTRIES, SCREEN + 20284);
    const u32 e = SCREEN + 20284 + 2 * ITEM_LIST_ENTRY_SIZE;
    psp_store_u16(e + ITEM_LIST_ENTRY_KIND, kind);
    psp_store_u16(e + ITEM_LIST_ENTRY_ITEM, ID);
    psp_store_u16(e + ITEM_LIST_ENTRY_HALF_14, index);
    psp_store_u16(SCREEN + ITEM_SCREEN_ENTRY_ARRAY + 2 * ITEM_LIST_ENTRY_SIZE + ITEM_LIST_ENTRY_HALF_14, outer_index);
  }
  static void lines(u32 first_line, u32 base_item) {
    for (u32 i = 0; i < 4; ++i) {
      psp_store_u16(first_line + 4 * i, i == 1 ? 0 : base_item + i);
      psp_store_u16(first_line + 4 * i + 2, 10 + i);
    }
  }
  u32 class_10 = 0;
  Takes consume(u32 variant, u32 mode) {
    psp_store_u8(SCREEN + ITEM_SCREEN_MODE, variant);
    psp_store_u8(SCREEN + ITEM_SCREEN_CURSOR_B, mode);
    // Every line comes out of a full pouch: the pouch's change names the line's item and count.
    Takes takes;
    // 0x7FFF is the largest signed halfword, so no count exceeds the pouch and each line ends in a
    // single pouch change with no storage call. That change is the negated count, hence the second
    // negation when it is recorded.
    fake_fn(eb::record_pair_table_lookup::address, [this] { reg(R_V0) = 0x7FFF; });
    fake_fn(eb::pouch_count_add::address, [&] { takes.emplace_back(reg(R_A1), kit::neg(reg(R_A2))); });
    reg(R_A0) = SCREEN;
    call(lt::forge_materials_consume::address);
    return takes;
  }
};

TEST_F(MaterialConsumptionTest, MainPieceRecipeLinesSkippingEmptyOnes) {
  entry(5, INDEX);
  lines(MAIN_RECIPES + EQUIP_RECIPE_SIZE * INDEX + EQUIP_RECIPE_MATERIAL_ITEM, 0x100);
  EXPECT_EQ(consume(0, 0), (Takes{{0x100, 10}, {0x102, 12}, {0x103, 13}}));
}

TEST_F(MaterialConsumptionTest, MainPieceUpgradesByKindAndClass) {
  fake_fn(lt::equip_class_is_10::address, [this] {
    EXPECT_EQ(reg(R_A0), SCREEN);
    EXPECT_EQ(reg(R_A1), 6u);
    EXPECT_EQ(reg(R_A2), ID);
    reg(R_V0) = class_10;
  });
  // Upgrade records are found by the entry's item, ID = 30, not by the recipe index 6 that the
  // same entry holds.
  lines(MAIN_UPGRADES + UPGRADE_RECORD_SIZE * ID, 0x200);
  lines(CLASS10_UPGRADES + UPGRADE_RECORD_SIZE * ID, 0x300);
  entry(5, INDEX);
  // Kind 5 goes straight to its table: class_10 is still 0 here, so asking for the class would
  // have taken nothing.
  EXPECT_EQ(consume(0, 1), (Takes{{0x200, 10}, {0x202, 12}, {0x203, 13}}));
  entry(6, INDEX);
  class_10 = 1;
  EXPECT_EQ(consume(0, 1), (Takes{{0x300, 10}, {0x302, 12}, {0x303, 13}}));
  class_10 = 0;
  EXPECT_TRUE(consume(0, 1).empty());
}

TEST_F(MaterialConsumptionTest, PartPiecesMakeFromTheOuterListsRecipe) {
  entry(2, INDEX, 8);
  lines(EQUIP_RECIPES + EQUIP_RECIPE_SIZE * 8 + EQUIP_RECIPE_MATERIAL_ITEM, 0x400);
  // A decoy at the active entry's index: taking 0x500 items would mean the recipe came from the
  // active list instead of the outer one, whose index is 8.
  lines(EQUIP_RECIPES + EQUIP_RECIPE_SIZE * INDEX + EQUIP_RECIPE_MATERIAL_ITEM, 0x500);
  EXPECT_EQ(consume(1, 0), (Takes{{0x400, 10}, {0x402, 12}, {0x403, 13}}));
}

TEST_F(MaterialConsumptionTest, PartUpgradeTakesOnlyTheTiersFirstLine) {
  entry(2, 3);
  lines(LEVEL_TIER_UPGRADES + UPGRADE_RECORD_SIZE * 3, 0x600);
  EXPECT_EQ(consume(1, 1), (Takes{{0x600, 10}}));
  psp_store_u16(LEVEL_TIER_UPGRADES + UPGRADE_RECORD_SIZE * 3, 0);
  EXPECT_TRUE(consume(1, 1).empty());
}

TEST_F(MaterialConsumptionTest, OtherVariantsAndModesTakeNothing) {
  entry(5, INDEX, INDEX);
  lines(MAIN_RECIPES + EQUIP_RECIPE_SIZE * INDEX + EQUIP_RECIPE_MATERIAL_ITEM, 0x100);
  lines(EQUIP_RECIPES + EQUIP_RECIPE_SIZE * INDEX + EQUIP_RECIPE_MATERIAL_ITEM, 0x100);
  lines(LEVEL_TIER_UPGRADES + UPGRADE_RECORD_SIZE * INDEX, 0x100);
  // 0xFF is sign-extended to -1, so it matches neither 0 nor 1. The tables above are filled so
  // that a wrong branch into one of them would take something.
  for (const auto& vm : std::vector<std::pair<u32, u32>>{{0, 2}, {1, 2}, {2, 0}, {0xFF, 0}, {0, 0xFF}, {1, 0xFF}}) {
    EXPECT_TRUE(consume(vm.first, vm.second).empty()) << vm.first << " " << vm.second;
  }
}

class ItemTakeTest : public WorkshopTest {
 protected:
  void SetUp() override {
    WorkshopTest::SetUp();
    psp_store_u32(ITEM_STORAGE_PTR, STORAGE);
    fake_fn(eb::record_pair_table_lookup::address, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      EXPECT_EQ(reg(R_A1), 0x25u);
      reg(R_V0) = pouch;
    });
    // Both calls go to one log, so the expected lists also fix the order, pouch before storage.
    logged_line(eb::pouch_count_add::address, "pouch", [](const guest_call& c) {
      return c.name + " " + std::to_string(kit::as_signed(c.arg(2)));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      EXPECT_EQ(reg(R_A1), 0x25u);
    });
    logged_line(eb::item_store_remove::address, "storage", [](const guest_call& c) {
      return c.name + " " + std::to_string(kit::as_signed(c.arg(2)));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      EXPECT_EQ(reg(R_A1), 0x25u);
    });
  }
  void take(u32 item, u32 count) {
    clear_log();
    reg(R_A1) = item;
    reg(R_A2) = count;
    call(lt::item_take_pouch_first::address);
  }
  u32 pouch = 0;
};

TEST_F(ItemTakeTest, ThePouchIsEmptiedFirst) {
  // With 3 in the pouch and 5 wanted, the pouch gives 3 and the storage 2; at 5 and 5 the storage
  // is not called. An empty pouch still gets a change of 0. Only signed low halfwords count, so
  // 0xFFFF is a pouch of -1: below 0 wanted, it gives a pouch change of +1 and a storage take of 0
  // - (-1) = 1.
  const struct {
    u32 pouch, count;
    std::vector<std::string> expected;
  } cases[] = {{3, 5, {"pouch -3", "storage 2"}},
               {5, 5, {"pouch -5"}},
               {9, 5, {"pouch -5"}},
               {0, 4, {"pouch 0", "storage 4"}},
               {0x10003, 0x20005, {"pouch -3", "storage 2"}},  // both halfwords
               {0xFFFF, 0, {"pouch 1", "storage 1"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pouch << " " << c.count);
    pouch = c.pouch;
    take(0x25, c.count);
    EXPECT_EQ(lines(), c.expected);
  }
}

TEST_F(ItemTakeTest, NoItemTakesNothing) {
  take(0, 5);
  // Only the low halfword is the item, so 0x10000 is also no item and returns before the pouch is
  // looked up.
  take(0x10000, 5);
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(calls(eb::record_pair_table_lookup::address), 0u);
}

}  // namespace
