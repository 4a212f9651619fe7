// The forge side's lists: the two catalogues with their category, type, status, character and
// selection tests, the box lists, and the refresh with its title and remembered position.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/eboot/data_tables/equip_records.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/game_state.h"
#include "game/lobby_task/talk_window/workshop_test_fixture.h"
#include "game_records/eboot/equip_recipe.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/player_character.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;
using Log = std::vector<std::string>;

// Fills guest memory with recipes, tables and box records, runs equip_list_refresh on it, and
// compares the rows, counts and call log left on the screen record. SetUp replaces the routines
// the refresh calls with fakes whose answers come from fixture fields such as funds, full and
// status, so a test steers the list by changing a field or a recipe and refreshing again. Prices
// and record addresses are computed from kind and id, which lets an expected row be worked out by
// hand. Guest memory persists between the refreshes of one test, so later steps build on earlier
// ones.
constexpr u32 EQUIP_DATA = 0x08D60000, DATA_RECORDS = 0x08DE0000;
constexpr u32 TEXT = 0x09B40000;

class EquipmentListsTest : public WorkshopTest {
 protected:
  void SetUp() override {
    WorkshopTest::SetUp();
    psp_store_u32(EQUIPMENT_DATA_PTR, EQUIP_DATA);
    psp_store_u8(PLAYER + PLAYER_CHARACTER_MOTION_SELECT, 0x21);  // bit 1 (low five bits)
    // 77 appears in the log as "text a1=77" when the main catalogue lists an id above 1500; the
    // address that lookup returns becomes the row's record.
    psp_store_u16(EXTENDED_RECIPE_NAME_ID, 77);
    const u16 titles[] = {10, 11, 12, 13};
    // Titles by group, then mode: 10 is group 0 list, 11 group 0 box, 12 group 1 list, 13 group 1
    // box.
    const u32 title_at[] = {FORGE_MAIN_LIST_TEXT_ID, FORGE_MAIN_BOX_TEXT_ID, FORGE_PART_LIST_TEXT_ID, FORGE_PART_BOX_TEXT_ID};
    for (u32 i = 0; i < 4; ++i) psp_store_u16(title_at[i], titles[i]);
    // The type table holds two signed bytes per category and the kind table one, so offset 2 means
    // category 1 here but category 2 below. 0xFE is -2.
    psp_store_u8(SHOP_CATEGORY_TYPES + 2, 3);  // category 1: classes 3 and -2
    psp_store_u8(SHOP_CATEGORY_TYPES + 3, 0xFE);
    psp_store_u8(SHOP_CATEGORY_KINDS + 2, 3);  // category 2: kind 3
    stub(lt::lobby_msg_text::address, "text", true);
    stub(lt::lobby_post_msg::address, "post", true);
    answers["text"] = TEXT;
    // Really writes the fill value, a word at a time, so that rows left by an earlier refresh
    // vanish and a shorter list can be checked for zeroed rows.
    logged_line(eb::memset::address, "clear", {}, [this] {
      for (u32 i = 0; i < reg(R_A2); i += 4) psp_store_u32(reg(R_A0) + i, reg(R_A1));
    });
    // This answer becomes the row count of a box list; the catalogues count their own matches
    // instead.
    fake_fn(eb::record_value_times_100::address, [this] { reg(R_V0) = positions; });
    // The full answer has a bit set above its low half 0xFFFF; any other value, such as 3, stands
    // for a free slot.
    fake_fn(eb::equip_box_first_free::address, [this] { reg(R_V0) = full ? 0x1FFFF : 3; });
    fake_fn(eb::equip_attr_byte::address, [this] {
      EXPECT_EQ(reg(R_A1), 5u);
      reg(R_V0) = classes[reg(R_A2)];
    });
    // Status is looked up by recipe index, not by item id. The default 2 lists a piece unmarked, 1
    // lists it with mark 1, and 0 leaves it out.
    fake_fn(eb::recipe_status::address, [this] {
      EXPECT_EQ(reg(R_A3), 0u);
      selector = reg(R_A1);
      reg(R_V0) = status.count(reg(R_A2)) != 0 ? status[reg(R_A2)] : 2;
    });
    // The answer is a mask tested against the player's bit. SetUp stores 0x21, whose low five bits
    // give 1, hence bit 0x2: 0xFFFFFFFD has every bit but that one, so the id in unfit is dropped.
    fake_fn(eb::game_data_vcall_c::address, [this] {
      EXPECT_EQ(reg(R_A1), reg(R_SP) + 16);  // the key record
      reg(R_V0) = psp_load_u16(reg(R_A1) + 2) == unfit ? 0xFFFFFFFD : 0x2;
    });
    fake_fn(lt::equip_id_over_1500::address, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      reg(R_V0) = (reg(R_A1) & 0xFFFF) > 1500 ? 1 : 0;
    });
    fake_fn(eb::equip_kind_dispatch_a::address, [this] { reg(R_V0) = 0x08F00000 + 0x1000 * reg(R_A1) + reg(R_A2); });
    // The price is twice the id, so id 20 costs 40.
    fake_fn(lt::equip_half_value::address, [this] { reg(R_V0) = 2 * reg(R_A2); });
    fake_fn(lt::player_value_at_least::address, [this] { reg(R_V0) = reg(R_A1) <= funds ? 1 : 0; });
    fake_fn(eb::equip_box_slot_empty::address, [this] { reg(R_V0) = reg(R_A1) == 1 ? 1 : 0; });
    fake_fn(eb::equip_box_page_count::address, [this] { reg(R_V0) = 8; });
    // Uses the same 40-byte stride as part_recipe, which writes the fit byte this address leads
    // to. Change both together.
    fake_fn(eb::equip_kind_dispatch_c::address, [this] {
      reg(R_V0) = DATA_RECORDS + 40 * psp_load_u16(reg(R_A1) + 2);
    });
    stub(lt::equipped_record_copy::address, "copy", true);
  }
  static void main_recipe(u32 i, u32 kind, u32 id) {
    psp_store_u8(MAIN_RECIPES + EQUIP_RECIPE_SIZE * i + EQUIP_RECIPE_KIND, kind);
    psp_store_u16(MAIN_RECIPES + EQUIP_RECIPE_SIZE * i + EQUIP_RECIPE_ID, id);
  }
  static void part_recipe(u32 i, u32 kind, u32 id, u32 fit) {
    psp_store_u8(EQUIP_RECIPES + EQUIP_RECIPE_SIZE * i + EQUIP_RECIPE_KIND, kind);
    psp_store_u16(EQUIP_RECIPES + EQUIP_RECIPE_SIZE * i + EQUIP_RECIPE_ID, id);
    psp_store_u8(DATA_RECORDS + 40 * id + EQUIP_PIECE_RECORD_FIT, fit);
  }
  static u32 entry(u32 i) { return SCREEN + ITEM_SCREEN_ENTRY_ARRAY + ITEM_LIST_ENTRY_SIZE * i; }
  // Order of the values: price, mark, kind, item id, and last the recipe index, which stays 0 in
  // box rows.
  static std::vector<u32> row(u32 i) {
    return {psp_load_u32(entry(i) + ITEM_LIST_ENTRY_PRICE), psp_load_u16(entry(i) + ITEM_LIST_ENTRY_MARK),
            psp_load_u16(entry(i) + ITEM_LIST_ENTRY_KIND), psp_load_u16(entry(i) + ITEM_LIST_ENTRY_ITEM),
            psp_load_u16(entry(i) + ITEM_LIST_ENTRY_HALF_14)};
  }
  // Empties the log first, so lines() afterwards holds the calls of this one refresh. The category
  // matters to the catalogues; the box tests leave it at 0.
  void refresh(u32 group, u32 mode, u32 category = 0) {
    clear_log();
    psp_store_u8(SCREEN + ITEM_SCREEN_MODE, group);
    psp_store_u8(SCREEN + ITEM_SCREEN_CURSOR_B, mode);
    psp_store_u8(SCREEN + ITEM_SCREEN_CURSOR_C, category);
    reg(R_A0) = SCREEN;
    call(lt::equip_list_refresh::address);
  }
  // selector starts at 9, which is neither expected value (1 for main recipes, 0 for parts), so a
  // status call that never happened shows up.
  u32 positions = 3, funds = 1000000, unfit = 0, selector = 9;
  bool full = false;
  std::map<u32, u32> classes, status;
};

TEST_F(EquipmentListsTest, MainPieceCategoriesByClassOrKind) {
  main_recipe(0, 5, 20);
  main_recipe(1, 5, 21);
  main_recipe(2, 6, 22);
  main_recipe(3, 5, 23);
  main_recipe(4, 5, 1501);
  // Kind 0xFF ends the main catalogue.
  main_recipe(5, 0xFF, 0);
  // Id 21 has class 4, which is not in category 1. 0x1FE counts as -2 because its low byte is
  // 0xFE. Id 22 has no class here, being of kind 6.
  classes = {{20, 3}, {21, 4}, {23, 0x1FE}, {1501, 3}};
  psp_store_u8(STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT + EQUIP_ENTRY_KIND, 6);
  refresh(0, 0, 1);
  EXPECT_EQ(lines(), (Log{"clear", "text a1=10", "text a1=77", "copy a1=6"}));
  EXPECT_EQ(selector, 1u);
  EXPECT_EQ(word_at(ITEM_SCREEN_COUNT), 3u);
  EXPECT_EQ(row(0), (std::vector<u32>{40, 0, 5, 20, 0}));
  EXPECT_EQ(row(1), (std::vector<u32>{46, 0, 5, 23, 3}));  // class -2 as a signed byte
  // An id above 1500 has a flat price of 1000, not 2 * 1501 = 3002, and takes its record from the
  // text lookup.
  EXPECT_EQ(row(2), (std::vector<u32>{1000, 0, 5, 1501, 4}));
  EXPECT_EQ(psp_load_u32(entry(2) + ITEM_LIST_ENTRY_RECORD), TEXT);
  EXPECT_EQ(psp_load_u32(entry(0) + ITEM_LIST_ENTRY_RECORD), 0x08F05000u + 20);
  EXPECT_EQ(u8_at(ITEM_SCREEN_DRAW_STATE), 2u);
  EXPECT_EQ(u8_at(ITEM_SCREEN_DRAW_STATE_B), 0u);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_PAGES), 1u);
  EXPECT_EQ(word_at(ITEM_SCREEN_ENTRIES), SCREEN + ITEM_SCREEN_ENTRY_ARRAY);
  refresh(0, 0, 4);  // kind 6 only
  EXPECT_EQ(word_at(ITEM_SCREEN_COUNT), 1u);
  EXPECT_EQ(row(0), (std::vector<u32>{44, 0, 6, 22, 2}));
  EXPECT_EQ(row(1), (std::vector<u32>{0, 0, 0, 0, 0}));  // cleared
}

TEST_F(EquipmentListsTest, StatusCharacterFundsAndAFullBox) {
  main_recipe(0, 6, 30);
  main_recipe(1, 6, 31);
  main_recipe(2, 6, 32);
  main_recipe(3, 6, 33);
  main_recipe(4, 0xFF, 0);
  // Recipe 1 is left out by status 0 and recipe 3 by the unfit id 33, so recipes 0 and 2 remain
  // and their last values show the gap.
  status = {{1, 0}, {2, 1}};
  unfit = 33;
  funds = 59;
  refresh(0, 0, 5);
  EXPECT_EQ(word_at(ITEM_SCREEN_COUNT), 2u);
  EXPECT_EQ(row(0), (std::vector<u32>{60, 1, 6, 30, 0}));  // funds one below the cost
  EXPECT_EQ(row(1), (std::vector<u32>{64, 1, 6, 32, 2}));  // status 1
  // Funds equal to the price are enough: 2 * 30 = 60 clears the mark that 59 left.
  funds = 60;
  refresh(0, 0, 5);
  EXPECT_EQ(row(0)[1], 0u);
  // A full box marks even an affordable piece and posts message 9. The flag set further down
  // silences the message.
  full = true;
  refresh(0, 0, 5);
  EXPECT_EQ(row(0)[1], 1u);
  EXPECT_EQ(lines(), (Log{"clear", "text a1=10", "post a1=9", "copy a1=0"}));
  psp_store_u8(SCREEN + ITEM_SCREEN_NO_FULL_NOTICE, 1);
  refresh(0, 0, 5);
  EXPECT_EQ(lines(), (Log{"clear", "text a1=10", "copy a1=0"}));
}

TEST_F(EquipmentListsTest, PartPiecesOfTheCategorysKindWithinTheTypeFilter) {
  // Each kind has a pair of halfwords, first and last recipe index, both inclusive.
  psp_store_u16(RECIPE_KIND_RANGES + 4 * 3, 2);  // kind 3: recipes 2..5
  psp_store_u16(RECIPE_KIND_RANGES + 4 * 3 + 2, 5);
  part_recipe(2, 3, 40, 0x4);
  part_recipe(3, 3, 41, 0x8);
  // Fit 0xC would pass either filter, so it is the kind 2 that keeps this piece out.
  part_recipe(4, 2, 42, 0xC);
  part_recipe(5, 3, 1600, 0x1);
  const struct {
    u32 filter;
    // Filter 1 keeps fit bit 0x4 and filter 2 keeps 0x8. Filter 0 takes either bit, yet still
    // drops id 1600, whose fit is 0x1.
    std::vector<u32> ids;
  } cases[] = {{0, {40, 41}}, {1, {40}}, {2, {41}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.filter);
    psp_store_u8(SCREEN + ITEM_SCREEN_TYPE_FILTER, c.filter);
    refresh(1, 0, 2);
    EXPECT_EQ(selector, 0u);
    EXPECT_EQ(lines(), (Log{"clear", "text a1=12", "copy a1=3"}));
    EXPECT_EQ(word_at(ITEM_SCREEN_COUNT), c.ids.size());
    for (u32 i = 0; i < c.ids.size(); ++i) EXPECT_EQ(row(i)[3], c.ids[i]);
  }
  part_recipe(5, 3, 1600, 0x4);  // no special case for an extended id here
  psp_store_u8(SCREEN + ITEM_SCREEN_TYPE_FILTER, 1);
  refresh(1, 0, 2);
  EXPECT_EQ(row(1), (std::vector<u32>{3200, 0, 3, 1600, 5}));
  psp_store_u16(RECIPE_KIND_RANGES + 4 * 3 + 2, 1);  // last below first: empty, still kind 3
  refresh(1, 0, 2);
  EXPECT_EQ(word_at(ITEM_SCREEN_COUNT), 0u);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_PAGES), 0u);
  EXPECT_EQ(lines().back(), "copy a1=3");
}

TEST_F(EquipmentListsTest, BoxListsMarkTheOtherGroupAndPutThePositionBack) {
  // Kind 5 belongs to the main group and kind 2 to the parts, so each is marked in the other
  // group's list. Slot 1 is the one the fake reports as empty.
  const u32 kinds[] = {5, 0, 2};
  for (u32 i = 0; i < 3; ++i) {
    psp_store_u8(STATE + GAME_STATE_EQUIP_BOX + EQUIP_ENTRY_SIZE * i + EQUIP_ENTRY_KIND, kinds[i]);
    psp_store_u16(STATE + GAME_STATE_EQUIP_BOX + EQUIP_ENTRY_SIZE * i + EQUIP_ENTRY_ID, 50 + i);
  }
  // 357 splits into page 3 and row 57 at 100 slots a page. The stale page 4 must end up 0.
  psp_store_u32(SCREEN + ITEM_SCREEN_BOX_INDEX, 357);
  psp_store_u16(SCREEN + ITEM_SCREEN_PAGE, 4);
  full = true;
  refresh(1, 1);
  EXPECT_EQ(lines(), (Log{"clear", "text a1=13", "copy a1=0"}));  // no notice for a box list
  EXPECT_EQ(row(0), (std::vector<u32>{0, 1, 5, 50, 0}));
  // An empty slot gets mark 2 and zero kind and id, although id 51 is stored in the box.
  EXPECT_EQ(row(1), (std::vector<u32>{0, 2, 0, 0, 0}));
  EXPECT_EQ(row(2), (std::vector<u32>{0, 0, 2, 52, 0}));
  EXPECT_EQ(word_at(ITEM_SCREEN_COUNT), 3u);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_PAGES), 8u);
  EXPECT_EQ(u8_at(ITEM_SCREEN_DRAW_STATE), 4u);
  EXPECT_EQ(u8_at(ITEM_SCREEN_DRAW_STATE_B), 1u);
  EXPECT_EQ(word_at(ITEM_SCREEN_FLAGS) & 0x4, 0x4u);
  EXPECT_EQ(word_at(ITEM_SCREEN_INDEX), 357u);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_BOX_PAGE), 3u);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_ROW), 57u);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_PAGE), 0u);
  psp_store_u8(STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT + EQUIP_ENTRY_KIND, 5);
  refresh(0, 1);
  EXPECT_EQ(lines(), (Log{"clear", "text a1=11", "copy a1=5"}));
  EXPECT_EQ(row(0)[1], 0u);
  EXPECT_EQ(row(2)[1], 1u);
}

// For group 2 the rows are still cleared and the equipped record copied, but there is no title,
// and the old count and draw state stay.
TEST_F(EquipmentListsTest, OtherGroupsBuildNothing) {
  psp_store_u32(SCREEN + ITEM_SCREEN_COUNT, 9);
  psp_store_u8(SCREEN + ITEM_SCREEN_DRAW_STATE, 2);
  refresh(2, 0);
  EXPECT_EQ(lines(), (Log{"clear", "copy a1=0"}));
  EXPECT_EQ(word_at(ITEM_SCREEN_COUNT), 9u);
  EXPECT_EQ(u8_at(ITEM_SCREEN_DRAW_STATE), 2u);
}

}  // namespace
