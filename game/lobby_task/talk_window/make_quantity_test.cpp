// The make-quantity test of a recipe entry (funds, materials, item-box room, the limit of 99)
// and the recipe entry's cost, half the made item's value.
#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/data_tables/data_tables.h"
#include "game/lobby_task/talk_window/workshop_test_fixture.h"
#include "game_records/eboot/equip_recipe.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;

constexpr u32 STORAGE = 0x08D20000;
constexpr u32 RECIPE = 7;
constexpr u32 MADE = 0x140;

class MakeQuantityTest : public WorkshopTest {
 protected:
  void SetUp() override {
    WorkshopTest::SetUp();
    psp_store_u32(ITEM_STORAGE_PTR, STORAGE);
    entry = SCREEN + ITEM_SCREEN_ENTRY_ARRAY + 2 * ITEM_LIST_ENTRY_SIZE;
    psp_store_u32(entry + ITEM_LIST_ENTRY_PRICE, 300);
    psp_store_u16(entry + ITEM_LIST_ENTRY_ITEM, MADE);
    psp_store_u16(entry + ITEM_LIST_ENTRY_HALF_14, RECIPE);
    // Lines: item 0x21 x1, none, item 0x22 x2, item 0x23 x1.
    line(0, 0x21, 1);
    line(1, 0, 5);
    line(2, 0x22, 2);
    line(3, 0x23, 1);
    fake_fn(lt::player_value_at_least::address, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      reg(R_V0) = reg(R_A1) <= funds ? 0x101 : 0x100;  // only the low byte counts
    });
    fake_fn(lt::item_owned_at_least::address, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      asked.push_back(reg(R_A1));
      const u32 have = reg(R_A1) == 0x21 ? 3 : reg(R_A1) == 0x22 ? 5 : reg(R_A1) == 0x23 ? owned_23 : 0;
      reg(R_V0) = static_cast<s32>(reg(R_A2)) <= static_cast<s32>(have) ? 1 : 0x200;
    });
    fake_fn(eb::item_box_room::address, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      EXPECT_EQ(reg(R_A1), MADE);
      reg(R_V0) = room;
    });
  }
  static void line(u32 i, u32 item, u32 count) {
    const u32 at = ITEM_RECIPES + EQUIP_RECIPE_SIZE * RECIPE + EQUIP_RECIPE_LINE_SIZE * i;
    psp_store_u16(at + EQUIP_RECIPE_MATERIAL_ITEM, item);
    psp_store_u16(at + EQUIP_RECIPE_MATERIAL_COUNT, count);
  }
  u32 possible(u32 quantity) {
    asked.clear();
    reg(R_A0) = SCREEN;
    reg(R_A1) = entry;
    reg(R_A2) = quantity;
    call(lt::make_quantity_possible::address);
    return reg(R_V0);
  }
  u32 entry = 0, funds = 0xFFFFFFFF, room = 99, owned_23 = 99;
  std::vector<u32> asked;
};

TEST_F(MakeQuantityTest, QuantityZeroIsNeverPossibleAndAsksNothing) {
  EXPECT_EQ(possible(0), 0u);
  EXPECT_EQ(calls(lt::player_value_at_least::address), 0u);
  // Only the whole register is tested for 0: a low byte of 0 is q = 0, which every test passes.
  EXPECT_EQ(possible(0x100), 1u);
}

TEST_F(MakeQuantityTest, EverythingSufficesUpTo99) {
  owned_23 = 99;
  line(0, 0, 0);
  line(2, 0, 0);
  EXPECT_EQ(possible(99), 1u);
  EXPECT_EQ(asked, (std::vector<u32>{0x23}));
  EXPECT_EQ(possible(100), 0u);
  EXPECT_EQ(possible(1), 1u);
}

TEST_F(MakeQuantityTest, FundsMustCoverTheCostTimesTheQuantity) {
  funds = 599;
  EXPECT_EQ(possible(2), 0u);
  EXPECT_TRUE(asked.empty());
  funds = 600;
  owned_23 = 1;
  EXPECT_EQ(possible(2), 0u);  // the funds pass; the last line needs 2 and 1 is owned
  owned_23 = 2;
  EXPECT_EQ(possible(2), 1u);
}

TEST_F(MakeQuantityTest, MaterialLinesInOrderSkippingEmptyOnes) {
  line(4, 0x24, 1);  // the marker bytes after the four lines are no line
  owned_23 = 1;
  EXPECT_EQ(possible(2), 0u);
  EXPECT_EQ(asked, (std::vector<u32>{0x21, 0x22, 0x23}));
  EXPECT_EQ(possible(1), 1u);
  line(0, 0x21, 4);  // the first line fails: nothing after it is asked
  EXPECT_EQ(possible(1), 0u);
  EXPECT_EQ(asked, (std::vector<u32>{0x21}));
}

TEST_F(MakeQuantityTest, TheItemBoxMustHaveRoom) {
  line(0, 0, 0);
  line(2, 0, 0);
  room = 5;
  EXPECT_EQ(possible(5), 1u);
  EXPECT_EQ(possible(6), 0u);
}

TEST_F(MakeQuantityTest, ALowByteAbove127IsNegative) {
  // q = -1: the funds test asks for 300 x -1 (huge unsigned), which these funds do not cover.
  funds = 1000000;
  EXPECT_EQ(possible(0xFF), 0u);
  // With unlimited funds the negative quantity passes every test and the limit.
  fake_fn(lt::player_value_at_least::address, [this] { reg(R_V0) = 1; });
  EXPECT_EQ(possible(0x1FF), 1u);
}

TEST_F(MakeQuantityTest, TheSelectedEntryWithTheGivenQuantity) {
  psp_store_u32(SCREEN + ITEM_SCREEN_INDEX, 2);
  line(0, 0, 0);
  line(2, 0, 0);
  room = 3;
  reg(R_A0) = SCREEN;
  reg(R_A1) = 3;
  call(lt::make_quantity_possible_selected::address);
  EXPECT_EQ(reg(R_V0), 1u);
  reg(R_A0) = SCREEN;
  reg(R_A1) = 4;
  call(lt::make_quantity_possible_selected::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(MakeQuantityTest, HalfValueIsAtLeastOne) {
  const struct {
    u32 value, half;
  } cases[] = {{1, 1}, {0, 1}, {7, 3}, {0xFFFFFFFD, 0xFFFFFFFE}, {2, 1}, {0xFFFFFFFF, 0xFFFFFFFF}};
  for (const auto& c : cases) {
    psp_store_u32(ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * 0x33 + ITEM_DATA_TABLE_BUY_PRICE, c.value);
    reg(R_A1) = 0x10033;  // the low halfword is the id
    call(lt::item_half_value::address);
    EXPECT_EQ(reg(R_V0), c.half) << c.value;
  }
}

}  // namespace
