// The recipe catalogue's kind ranges and the random result of a main-piece recipe.
#include <gtest/gtest.h>

#include <vector>

#include "game/lobby_task/talk_window/workshop_test_fixture.h"
#include "game_records/eboot/equip_recipe.h"
#include "game_records/lobby_task/random_result_row.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;

// Runs the range builder and the random result against guest memory that the tests fill
// themselves, with fakes in place of the calls they make. The range tests write a row of kind
// bytes, run the builder and compare the ten halfwords it leaves. The result tests extend that
// set-up: they select a list entry and its recipe, write result rows and a roll, then check both
// the preview call and the entry. Rows and roll have to be in place before roll_result runs.
constexpr u32 WORK_AREA = 0x08D70000;

class RecipeRangesTest : public WorkshopTest {
 protected:
  void SetUp() override {
    WorkshopTest::SetUp();
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    // The builder clears its ranges through this call, so the fake has to fill memory for real:
    // ranges() puts 0xEEEE there first, and absent kinds are expected to read 0.
    fake_fn(eb::memset::address, [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
      reg(R_V0) = reg(R_A0);
    });
  }
  // The list has to hold a 0xFF, since nothing else ends the builder's loop.
  static void catalogue(const std::vector<u32>& kinds) {
    for (u32 i = 0; i < kinds.size(); ++i) psp_store_u8(EQUIP_RECIPES + EQUIP_RECIPE_SIZE * i, kinds[i]);
  }
  // Returns first and last for kinds 0 to 4 in turn. The eleventh halfword is where a range for
  // kind 5 would start.
  std::vector<u32> ranges() {
    for (u32 i = 0; i < 12; ++i) psp_store_u16(RECIPE_KIND_RANGES + 2 * i, 0xEEEE);
    call(lt::recipe_kind_ranges_build::address);
    std::vector<u32> r;
    for (u32 i = 0; i < 10; ++i) r.push_back(psp_load_u16(RECIPE_KIND_RANGES + 2 * i));
    EXPECT_EQ(psp_load_u16(RECIPE_KIND_RANGES + 20), 0xEEEEu);  // nothing past the five
    return r;
  }
};

TEST_F(RecipeRangesTest, EachKindGetsItsFirstAndLastIndex) {
  catalogue({0, 0, 1, 3, 3, 3, 0xFF});
  EXPECT_EQ(ranges(), (std::vector<u32>{0, 1, 2, 2, 0, 0, 3, 5, 0, 0}));
  // Kind 4 has its one recipe at index 0, so its range {0, 0} looks the same as that of an absent
  // kind.
  catalogue({4, 2, 2, 0xFF});
  EXPECT_EQ(ranges(), (std::vector<u32>{0, 0, 0, 0, 1, 2, 0, 0, 0, 0}));
}

TEST_F(RecipeRangesTest, KindsOutsideThePartKindsWriteNothing) {
  catalogue({0xFF, 1, 1});  // an empty catalogue
  EXPECT_EQ(ranges(), (std::vector<u32>(10, 0)));
  // The skipped run of 7 still ends kind 1 and counts in the index, so kind 2 starts at 3.
  catalogue({1, 7, 7, 2, 0xFF});
  EXPECT_EQ(ranges(), (std::vector<u32>{0, 0, 0, 0, 3, 3, 0, 0, 0, 0}));
  catalogue({5, 5, 1, 0xFF});  // kind 5 is past the five ranges too
  EXPECT_EQ(ranges(), (std::vector<u32>{0, 0, 2, 2, 0, 0, 0, 0, 0, 0}));
}

class RandomResultTest : public RecipeRangesTest {
 protected:
  void SetUp() override {
    RecipeRangesTest::SetUp();
    psp_store_u32(SCREEN + ITEM_SCREEN_INDEX, 1);
    entry = SCREEN + ITEM_SCREEN_ENTRY_ARRAY + ITEM_LIST_ENTRY_SIZE;
    // Ties the entry to main recipe 9, whose material 0x77 becomes the key that rows are matched
    // against.
    psp_store_u16(entry + ITEM_LIST_ENTRY_HALF_14, 9);
    // The high byte 3 proves a halfword store: writing only a byte for kind 5 would leave 0x0305.
    psp_store_u16(entry + ITEM_LIST_ENTRY_KIND, 0x0305);
    psp_store_u16(entry + ITEM_LIST_ENTRY_ITEM, 1600);
    psp_store_u16(MAIN_RECIPES + EQUIP_RECIPE_SIZE * 9 + EQUIP_RECIPE_MATERIAL_ITEM, 0x77);
    fake_fn(eb::random16_stream2_saved::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      reg(R_V0) = roll;
    });
    fake_fn(lt::equip_preview_set::address, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      preview = {reg(R_A1), reg(R_A2), reg(R_A3)};
    });
  }
  // Rows must follow one another from 0, because the scan ends at the first key of 0.
  void row(u32 i, u32 key, u32 kind, u32 rare, u32 uncommon, u32 common) {
    const u32 at = RANDOM_RESULT_ROWS + RANDOM_RESULT_ROW_SIZE * i;
    psp_store_u16(at + RANDOM_RESULT_ROW_KEY, key);
    psp_store_u8(at + RANDOM_RESULT_ROW_KIND, kind);
    psp_store_u16(at + RANDOM_RESULT_ROW_RARE_ID, rare);
    psp_store_u16(at + RANDOM_RESULT_ROW_UNCOMMON_ID, uncommon);
    psp_store_u16(at + RANDOM_RESULT_ROW_COMMON_ID, common);
  }
  void roll_result() {
    reg(R_A0) = SCREEN;
    call(lt::recipe_random_result::address);
  }
  u32 entry = 0, roll = 0;
  std::vector<u32> preview;
};

TEST_F(RandomResultTest, TheRollPicksTheColumn) {
  row(0, 0x11, 6, 1, 2, 3);
  row(1, 0x77, 5, 101, 102, 103);
  // 4/5 and 29/30 are the column edges. 0xFFFF is 65535 and rolls 35; 0x10064 keeps only 0x64 =
  // 100 and rolls 0, whereas the whole value would roll 36 and give 103.
  const struct {
    u32 roll, id;
  } cases[] = {{4, 101}, {5, 102}, {29, 102}, {30, 103}, {99, 103}, {104, 101}, {0xFFFF, 103}, {0x10064, 101}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.roll);
    roll = c.roll;  // the low halfword mod 100
    roll_result();
    EXPECT_EQ(psp_load_u16(entry + ITEM_LIST_ENTRY_ITEM), c.id);
    EXPECT_EQ(psp_load_u16(entry + ITEM_LIST_ENTRY_KIND), 5u);
    EXPECT_EQ(preview, (std::vector<u32>{5, c.id, 0}));
  }
}

TEST_F(RandomResultTest, TheLastMatchingRowDecides) {
  row(0, 0x77, 5, 1, 2, 3);
  row(1, 0x12, 5, 4, 5, 6);
  row(2, 0x77, 6, 7, 8, 9);
  roll = 50;
  roll_result();
  EXPECT_EQ(preview, (std::vector<u32>{6, 9, 0}));
  EXPECT_EQ(psp_load_u16(entry + ITEM_LIST_ENTRY_KIND), 6u);
  EXPECT_EQ(psp_load_u16(entry + ITEM_LIST_ENTRY_ITEM), 9u);
}

// No match is marked by 0xFFFFFFFF in the kind register, which leaves 0 free as a real kind.
TEST_F(RandomResultTest, AResultOfKindZeroIsStillAChoice) {
  row(0, 0x77, 0, 11, 12, 13);
  roll = 3;
  roll_result();
  EXPECT_EQ(preview, (std::vector<u32>{0, 11, 0}));
  EXPECT_EQ(psp_load_u16(entry + ITEM_LIST_ENTRY_KIND), 0u);
  EXPECT_EQ(psp_load_u16(entry + ITEM_LIST_ENTRY_ITEM), 11u);
}

TEST_F(RandomResultTest, RowsAfterTheEndAreNotRead) {
  row(0, 0x12, 5, 4, 5, 6);
  row(1, 0, 0, 0, 0, 0);
  row(2, 0x77, 6, 7, 8, 9);
  roll_result();
  EXPECT_TRUE(preview.empty());  // no row for the key: nothing chosen
  EXPECT_EQ(psp_load_u16(entry + ITEM_LIST_ENTRY_KIND), 0x0305u);
  EXPECT_EQ(psp_load_u16(entry + ITEM_LIST_ENTRY_ITEM), 1600u);
}

}  // namespace
