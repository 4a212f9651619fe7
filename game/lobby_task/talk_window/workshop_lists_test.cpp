// The slot-item workshop's first lists (recipes; box positions), their refresh with the
// remembered position, and the start of the attach list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/game_state.h"
#include "game/lobby_task/talk_window/workshop_test_fixture.h"
#include "game_records/eboot/equip_recipe.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;
using Log = std::vector<std::string>;

constexpr u32 EQUIP_DATA = 0x08D60000;
constexpr u32 TEXT = 0x09B40000;

// Runs the real list builders against faked neighbours. Each test sets the recipe table, the
// per-recipe status, the funds or the box records, calls build(), then checks the screen's fields,
// the entries written and the logged calls. BoxListTest reuses these fakes because the refresh
// reaches both builders.
class WorkshopListsTest : public WorkshopTest {
 protected:
  void SetUp() override {
    WorkshopTest::SetUp();
    psp_store_u32(EQUIPMENT_DATA_PTR, EQUIP_DATA);
    psp_store_u16(RECIPE_LIST_TEXT_ID, 321);
    // The stub looks its answer up when it is called, so setting the answer afterwards is enough.
    // Without one, v0 would be LEFT_ALONE and the prompt check would fail.
    stub(lt::lobby_msg_text::address, "text", true);
    answers["text"] = TEXT;
    logged_line(eb::memset::address, "clear", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(0) - SCREEN) + " " + std::to_string(c.arg(2));
    }, [this] {
      // Copies a1 as a whole word, which equals a byte fill only for a value such as 0, the one
      // the builders pass. The length must be a multiple of 4, as 20176 is.
      for (u32 i = 0; i < reg(R_A2); i += 4) psp_store_u32(reg(R_A0) + i, reg(R_A1));
    });
    // Recipes: item 0x100 + i; status by table.
    fake_fn(eb::recipe_status::address, [this] {
      EXPECT_EQ(reg(R_A0), EQUIP_DATA);
      EXPECT_EQ(reg(R_A1), 2u);
      EXPECT_EQ(reg(R_A3), 0u);
      // A recipe beyond the end of the status table answers 0, so it gets no entry.
      reg(R_V0) = reg(R_A2) < status.size() ? status[reg(R_A2)] : 0;
    });
    fake_fn(eb::game_data_table1_record::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = 0x08E00000 + reg(R_A1);
    });
    // The price follows from the item number: item 0x104 (260) costs 2600.
    fake_fn(lt::item_half_value::address, [this] { reg(R_V0) = 10 * reg(R_A1); });
    // Funds equal to the price are enough; one less is not.
    fake_fn(lt::player_value_at_least::address, [this] { reg(R_V0) = reg(R_A1) <= funds ? 1 : 0; });
    fake_fn(lt::make_quantity_possible::address, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      EXPECT_EQ(reg(R_A2), 1u);
      // The item is read back from the entry in a1, so the builder must have stored it there
      // before this call. The default 0 matches no recipe, since the items start at 0x100.
      reg(R_V0) = psp_load_u16(reg(R_A1) + ITEM_LIST_ENTRY_ITEM) == unmakeable ? 0 : 1;
    });
    stub(lt::equip_list_help_update::address, "help");
  }
  void recipes(u32 n) {
    for (u32 i = 0; i < n; ++i) {
      psp_store_u8(ITEM_RECIPES + EQUIP_RECIPE_SIZE * i + EQUIP_RECIPE_KIND, 9);
      psp_store_u16(ITEM_RECIPES + EQUIP_RECIPE_SIZE * i + EQUIP_RECIPE_ID, 0x100 + i);
    }
    // The end marker goes right after the last recipe, so a smaller n shortens a table written
    // earlier and n = 0 ends it at its first row.
    psp_store_u8(ITEM_RECIPES + EQUIP_RECIPE_SIZE * n + EQUIP_RECIPE_KIND, 0xFF);
  }
  // Gives an absolute guest address, while word_at and u8_at take offsets from SCREEN.
  static u32 entry(u32 i) { return SCREEN + ITEM_SCREEN_ENTRY_ARRAY + ITEM_LIST_ENTRY_SIZE * i; }
  void build(u32 address) {
    clear_log();
    // The base SetUp already stores the expected pointer here; zeroing it makes the later check
    // prove that the builder wrote it.
    psp_store_u32(SCREEN + ITEM_SCREEN_ENTRIES, 0);
    reg(R_A0) = SCREEN;
    call(address);
  }
  std::vector<u32> status;
  u32 funds = 1000000, unmakeable = 0;
};

TEST_F(WorkshopListsTest, TheRecipeListTakesTheListedRecipesWithoutGaps) {
  recipes(5);
  // Status 0 drops recipe 1, and status 1 lists recipe 2 greyed. Recipe 4 passes on status and
  // funds but is greyed by the quantity check.
  status = {2, 0, 1, 2, 2};
  unmakeable = 0x104;
  psp_store_u32(entry(4) + ITEM_LIST_ENTRY_PRICE, 0xDEAD);  // cleared before the build
  // A nonzero start value shows that the builder itself writes the 0 expected below.
  psp_store_u8(SCREEN + ITEM_SCREEN_DRAW_STATE_B, 7);
  build(lt::recipe_list_build::address);
  EXPECT_EQ(lines(), (Log{"clear 108 20176", "text a1=321"}));
  EXPECT_EQ(word_at(ITEM_SCREEN_COUNT), 4u);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_PAGES), 1u);
  EXPECT_EQ(u8_at(ITEM_SCREEN_DRAW_STATE), 3u);
  EXPECT_EQ(u8_at(ITEM_SCREEN_DRAW_STATE_B), 0u);
  EXPECT_EQ(word_at(ITEM_SCREEN_ENTRIES), SCREEN + ITEM_SCREEN_ENTRY_ARRAY);
  EXPECT_EQ(word_at(ITEM_SCREEN_PROMPT), TEXT);
  const struct {
    u32 item, recipe, mark;
  } expected[] = {{0x100, 0, 0}, {0x102, 2, 1}, {0x103, 3, 0}, {0x104, 4, 1}};
  for (u32 i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(psp_load_u16(entry(i) + ITEM_LIST_ENTRY_ITEM), expected[i].item);
    EXPECT_EQ(psp_load_u16(entry(i) + ITEM_LIST_ENTRY_HALF_14), expected[i].recipe);
    EXPECT_EQ(psp_load_u16(entry(i) + ITEM_LIST_ENTRY_MARK), expected[i].mark);
    EXPECT_EQ(word_at(ITEM_SCREEN_ENTRY_ARRAY + ITEM_LIST_ENTRY_SIZE * i + ITEM_LIST_ENTRY_PRICE), 10 * expected[i].item);
    EXPECT_EQ(psp_load_u32(entry(i) + ITEM_LIST_ENTRY_RECORD), 0x08E00000 + expected[i].item);
    EXPECT_EQ(psp_load_u16(entry(i) + ITEM_LIST_ENTRY_KIND), 0u);
  }
  EXPECT_EQ(psp_load_u32(entry(4) + ITEM_LIST_ENTRY_PRICE), 0u);
}

TEST_F(WorkshopListsTest, RecipesAboveTheFundsCannotBeMadeAndPagesRoundUp) {
  recipes(9);
  status = std::vector<u32>(9, 2);
  // Funds of 2599 cover items 0x100 to 0x103, priced 2560 to 2590, but miss item 0x104 at 2600 by
  // one. Entries 0 to 3 are therefore open and 4 to 8 greyed.
  funds = 0x104 * 10 - 1;
  build(lt::recipe_list_build::address);
  EXPECT_EQ(word_at(ITEM_SCREEN_COUNT), 9u);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_PAGES), 2u);
  for (u32 i = 0; i < 9; ++i) EXPECT_EQ(psp_load_u16(entry(i) + ITEM_LIST_ENTRY_MARK), i < 4 ? 0u : 1u) << i;
  // Eight entries still fit one page, where nine needed a second; an empty table gives no page at
  // all.
  recipes(8);
  build(lt::recipe_list_build::address);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_PAGES), 1u);
  recipes(0);
  build(lt::recipe_list_build::address);
  EXPECT_EQ(word_at(ITEM_SCREEN_COUNT), 0u);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_PAGES), 0u);
}

class BoxListTest : public WorkshopListsTest {
 protected:
  void SetUp() override {
    WorkshopListsTest::SetUp();
    fake_fn(eb::record_value_times_100::address, [this] { reg(R_V0) = positions; });
    // The high bit lies outside the 16-bit page field, so the expected 8 shows that only the low
    // half is stored.
    fake_fn(eb::equip_box_page_count::address, [this] { reg(R_V0) = 0x10008; });
    // Position 1 alone is empty, decided by the index passed and not by the record's bytes.
    fake_fn(eb::equip_box_slot_empty::address, [this] { reg(R_V0) = reg(R_A1) == 1 ? 1 : 0; });
    logged_line(eb::equip_record_free_slots::address, "free", {}, [this] {
      EXPECT_EQ(reg(R_A0), EQUIP_DATA);
      // Adds the record's id to the logged line, showing which box record had been copied to the
      // frame when the count was asked for.
      note(" " + std::to_string(psp_load_u16(reg(R_A1) + EQUIP_ENTRY_ID)));
      // Ids 30 and 33 give 0 free slots and id 32 gives 2, so just position 2 stays open in mode
      // 1.
      reg(R_V0) = psp_load_u16(reg(R_A1) + EQUIP_ENTRY_ID) % 3;
    });
    logged_line(eb::slot_items_attached_count::address, "attached", {}, [this] {
      note(" " + std::to_string(psp_load_u16(reg(R_A1) + EQUIP_ENTRY_ID)));
      // Only position 2 has a nonzero slots halfword, so it alone counts one attached item.
      reg(R_V0) = psp_load_u16(reg(R_A1) + EQUIP_ENTRY_SLOTS) != 0 ? 1 : 0;
    });
    fake_fn(eb::equip_kind_dispatch_a::address, [this] { reg(R_V0) = 0x08F00000 + reg(R_A1) * 0x1000 + reg(R_A2); });
    for (u32 i = 0; i < 4; ++i) {
      const u32 r = STATE + GAME_STATE_EQUIP_BOX + EQUIP_ENTRY_SIZE * i;
      psp_store_u8(r + EQUIP_ENTRY_IN_USE, i == 1 ? 0 : 1);
      psp_store_u8(r + EQUIP_ENTRY_KIND, 4 + i % 3);
      psp_store_u16(r + EQUIP_ENTRY_ID, 30 + i);
      psp_store_u16(r + EQUIP_ENTRY_SLOTS, i == 2 ? 0x41 : 0);
    }
  }
  u32 positions = 4;
};

TEST_F(BoxListTest, EveryPositionGetsAnEntryByTheMode) {
  psp_store_u8(SCREEN + ITEM_SCREEN_CURSOR_B, 1);
  // A flag set beforehand must survive: the box-list flag is added to 0x100, giving 0x104.
  psp_store_u32(SCREEN + ITEM_SCREEN_FLAGS, 0x100);
  psp_store_u32(SCREEN + ITEM_SCREEN_PROMPT, 0x1234);  // the last list's prompt
  build(lt::box_record_list_build::address);
  // Position 1 is missing from the log because an empty position skips the count.
  EXPECT_EQ(lines(), (Log{"clear 108 20176", "free 30", "free 32", "free 33"}));
  EXPECT_EQ(word_at(ITEM_SCREEN_COUNT), 4u);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_PAGES), 8u);
  EXPECT_EQ(u8_at(ITEM_SCREEN_DRAW_STATE), 4u);
  EXPECT_EQ(u8_at(ITEM_SCREEN_DRAW_STATE_B), 1u);
  EXPECT_EQ(word_at(ITEM_SCREEN_FLAGS), 0x104u);
  EXPECT_EQ(word_at(ITEM_SCREEN_ENTRIES), SCREEN + ITEM_SCREEN_ENTRY_ARRAY);
  EXPECT_EQ(word_at(ITEM_SCREEN_PROMPT), 0u);
  const struct {
    // The empty position keeps the zeros of the clear in every field but its mark.
    u32 mark, kind, id, q, record;
  } expected[] = {{1, 4, 30, 0, 0x08F04000 + 30}, {2, 0, 0, 0, 0}, {0, 6, 32, 2, 0x08F06000 + 32}, {0, 4, 33, 0 + 0, 0}};
  for (u32 i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(psp_load_u16(entry(i) + ITEM_LIST_ENTRY_MARK), expected[i].mark);
    EXPECT_EQ(psp_load_u16(entry(i) + ITEM_LIST_ENTRY_KIND), expected[i].kind);
    EXPECT_EQ(psp_load_u16(entry(i) + ITEM_LIST_ENTRY_ITEM), expected[i].id);
    EXPECT_EQ(psp_load_u16(entry(i) + ITEM_LIST_ENTRY_HALF_14), expected[i].q);
    EXPECT_EQ(psp_load_u32(entry(i) + ITEM_LIST_ENTRY_RECORD), expected[i].record);
  }
  EXPECT_EQ(psp_load_u16(entry(3) + ITEM_LIST_ENTRY_MARK), 1u);  // 33 % 3 = 0 free slots: greyed
}

TEST_F(BoxListTest, RemoveModeCountsTheAttachedItemsAndNoPositionsBuildNothing) {
  psp_store_u8(SCREEN + ITEM_SCREEN_CURSOR_B, 2);
  build(lt::box_record_list_build::address);
  EXPECT_EQ(lines(), (Log{"clear 108 20176", "attached 30", "attached 32", "attached 33"}));
  EXPECT_EQ(psp_load_u16(entry(0) + ITEM_LIST_ENTRY_MARK), 1u);
  EXPECT_EQ(psp_load_u16(entry(2) + ITEM_LIST_ENTRY_MARK), 0u);
  EXPECT_EQ(psp_load_u16(entry(2) + ITEM_LIST_ENTRY_HALF_14), 1u);
  // The loop compares index and count as signed numbers, so neither 0 nor a count with the top bit
  // set enters it.
  positions = 0;
  build(lt::box_record_list_build::address);
  EXPECT_EQ(lines(), (Log{"clear 108 20176"}));
  EXPECT_EQ(word_at(ITEM_SCREEN_COUNT), 0u);
  positions = 0xFFFFFFFF;  // negative: nothing either
  build(lt::box_record_list_build::address);
  EXPECT_EQ(lines(), (Log{"clear 108 20176"}));
}

TEST_F(BoxListTest, TheRefreshRebuildsByModeAndPutsTheBoxPositionBack) {
  recipes(1);
  status = {2};
  const struct {
    u32 mode;
    Log calls;
  } cases[] = {{0, {"clear 108 20176", "text a1=321", "help"}},
               {1, {"clear 108 20176", "free 30", "free 32", "free 33", "help"}},
               {2, {"clear 108 20176", "attached 30", "attached 32", "attached 33", "help"}},
               {3, {"help"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    psp_store_u8(SCREEN + ITEM_SCREEN_CURSOR_B, c.mode);
    // Clears the list kind left by the case before. Mode 3 builds nothing, so a leftover 4 from
    // mode 2 would make the refresh put the box position back.
    psp_store_u8(SCREEN + ITEM_SCREEN_DRAW_STATE, 0);
    psp_store_u32(SCREEN + ITEM_SCREEN_BOX_INDEX, 257);
    // Index 9 and page 3 are markers: they must survive in modes 0 and 3 and be replaced by 257
    // and 0 in the box modes.
    psp_store_u32(SCREEN + ITEM_SCREEN_INDEX, 9);
    psp_store_u16(SCREEN + ITEM_SCREEN_PAGE, 3);
    build(lt::workshop_list_refresh::address);
    EXPECT_EQ(lines(), c.calls);
    const bool box = c.mode == 1 || c.mode == 2;
    EXPECT_EQ(word_at(ITEM_SCREEN_INDEX), box ? 257u : 9u);
    EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_PAGE), box ? 0u : 3u);
    if (box) {
      // Box position 257 splits by 100 into box page 2 (the quotient) and row 57 (the remainder).
      EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_BOX_PAGE), 2u);
      EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_ROW), 57u);
    }
  }
}

}  // namespace
