// The inner lists of the slot-item workshop: entering a box record, the attach scan and the
// removal list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/game_state.h"
#include "game/lobby_task/talk_window/workshop_test_fixture.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;
using Log = std::vector<std::string>;

// Each data block has its own address, so a fake that checks its first argument notices when the
// builder passes the wrong pointer.
constexpr u32 EQUIP_DATA = 0x08D60000, STORAGE = 0x08D20000, SLOT_RECORDS = 0x08DD0000;
constexpr u32 TEXT = 0x09B40000;
constexpr u32 CHOSEN = WorkshopTest::SCREEN + ITEM_SCREEN_CHOSEN_RECORD;
constexpr u32 INNER = WorkshopTest::SCREEN + ITEM_SCREEN_INNER_LIST;

class SlotItemListsTest : public WorkshopTest {
 protected:
  void SetUp() override {
    WorkshopTest::SetUp();
    psp_store_u32(EQUIPMENT_DATA_PTR, EQUIP_DATA);
    psp_store_u32(ITEM_STORAGE_PTR, STORAGE);
    psp_store_u16(MAKE_NOTICE_TEXT_ID, 41);
    psp_store_u16(REMOVE_HELP_TEXT_ID, 42);
    stub(lt::lobby_msg_text::address, "text", true);
    answers["text"] = TEXT;
    // Clears by words, which fits the builders' fill value of 0; a non-zero byte value would not
    // be spread over the word as memset does.
    fake_fn(eb::memset::address, [this] {
      for (u32 i = 0; i < reg(R_A2); i += 4) psp_store_u32(reg(R_A0) + i, reg(R_A1));
    });
    // The record address carries the item id in its low part, so a test can tell which id was
    // looked up.
    fake_fn(eb::game_data_table1_record::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = 0x08E00000 + reg(R_A1);
    });
    // Funds equal to the price are enough, and 1000 is the default set below.
    fake_fn(lt::player_value_at_least::address, [this] { reg(R_V0) = reg(R_A1) <= funds ? 1 : 0; });
  }
  static u32 entry(u32 i) { return INNER + ITEM_LIST_ENTRY_SIZE * i; }
  // Price, mark, item and HALF_14 of one entry, in that order. The last is the failing reason in
  // the attach list and the slot position in the removal list.
  static std::vector<u32> row(u32 i) {
    return {psp_load_u32(entry(i) + ITEM_LIST_ENTRY_PRICE), psp_load_u16(entry(i) + ITEM_LIST_ENTRY_MARK),
            psp_load_u16(entry(i) + ITEM_LIST_ENTRY_ITEM), psp_load_u16(entry(i) + ITEM_LIST_ENTRY_HALF_14)};
  }
  u32 funds = 1000;
};

// The attach scan over items 1..1260: a few owned slot items with their records.
class AttachScanTest : public SlotItemListsTest {
 protected:
  // Items 6 and 7 drop out, one not owned and the other without a slot record. Item 8 would fail
  // all three checks, which shows that the first one decides the reason.
  void SetUp() override {
    SlotItemListsTest::SetUp();
    // item: {has slot record, owned, fits, slots, cost}
    items = {{5, {1, 1, 1, 1, 100}}, {6, {1, 0, 1, 1, 100}}, {7, {0, 1, 1, 1, 100}}, {8, {1, 1, 0, 9, 9999}},
             {9, {1, 1, 1, 3, 100}}, {10, {1, 1, 1, 2, 100}}, {1260, {1, 1, 1, 1, 2000}}};
    fake_fn(eb::item_has_slot_record::address, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      // Ids outside the table answer 0, which makes the builder skip them. The later fakes index
      // the result of find without a null test and rely on this being asked first.
      reg(R_V0) = find(reg(R_A1)) ? find(reg(R_A1))[0] : 0;
    });
    fake_fn(lt::item_owned_at_least::address, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      EXPECT_EQ(reg(R_A2), 1u);
      reg(R_V0) = find(reg(R_A1))[1];
    });
    fake_fn(eb::slot_item_record_get::address, [this] {
      EXPECT_EQ(reg(R_A0), EQUIP_DATA);
      // Each fake record takes 16 bytes, with the slots taken in byte 0 and the cost in the word
      // at +4, where the builder reads them.
      const u32 rec = SLOT_RECORDS + 16 * reg(R_A1);
      psp_store_u8(rec, find(reg(R_A1))[3]);
      psp_store_u32(rec + 4, find(reg(R_A1))[4]);
      reg(R_V0) = rec;
    });
    fake_fn(eb::slot_item_fits_record::address, [this] {
      EXPECT_EQ(reg(R_A0), EQUIP_DATA);
      EXPECT_EQ(reg(R_A1), CHOSEN);
      reg(R_V0) = find(reg(R_A2))[2];
    });
    // Two free slots separate item 9, which takes three, from item 10, which takes exactly two.
    fake_fn(eb::equip_record_free_slots::address, [this] { reg(R_V0) = 2; });
  }
  const u32* find(u32 id) const {
    for (const auto& i : items) {
      if (i.first == id) return i.second.data();
    }
    return nullptr;
  }
  std::vector<std::pair<u32, std::vector<u32>>> items;
};

TEST_F(AttachScanTest, OwnedSlotItemsAreListedWithTheirFirstFailingReason) {
  reg(R_A0) = SCREEN;
  call(lt::slot_item_attach_list_build::address);
  EXPECT_EQ(word_at(ITEM_SCREEN_ENTRIES), INNER);
  EXPECT_EQ(word_at(ITEM_SCREEN_COUNT), 5u);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_PAGES), 1u);
  EXPECT_EQ(row(0), (std::vector<u32>{100, 0, 5, 0}));
  EXPECT_EQ(row(1), (std::vector<u32>{9999, 1, 8, 1}));  // the kind refused first
  EXPECT_EQ(row(2), (std::vector<u32>{100, 1, 9, 2}));   // 3 slots, 2 free
  EXPECT_EQ(row(3), (std::vector<u32>{100, 0, 10, 0}));  // exactly the free slots
  EXPECT_EQ(row(4), (std::vector<u32>{2000, 1, 1260, 3}));
  EXPECT_EQ(psp_load_u32(entry(0) + ITEM_LIST_ENTRY_RECORD), 0x08E00000u + 5);
  // The entry after the last one is still zero, so skipped items wrote nothing.
  EXPECT_EQ(psp_load_u16(entry(5) + ITEM_LIST_ENTRY_ITEM), 0u);
}

// Nine entries are one more than a page of eight holds, so the page count has to round up.
TEST_F(AttachScanTest, NineCandidatesMakeTwoPages) {
  items.clear();
  for (u32 id = 20; id < 29; ++id) items.push_back({id, {1, 1, 1, 1, 1}});
  reg(R_A0) = SCREEN;
  call(lt::slot_item_attach_list_build::address);
  EXPECT_EQ(word_at(ITEM_SCREEN_COUNT), 9u);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_PAGES), 2u);
}

TEST_F(AttachScanTest, TheScanRunsOverItemsOneTo1260OnTheClearedInnerList) {
  std::vector<u32> asked;
  // Replaces the fixture's fake to record each id asked. Answering 0 ends every pass there, so the
  // list stays empty.
  fake_fn(eb::item_has_slot_record::address, [&] {
    asked.push_back(reg(R_A1));
    reg(R_V0) = 0;
  });
  // The last word of the inner list. It and the first entry's price are dirtied to show that the
  // clearing reaches both ends, while the word just after guards against clearing too much.
  const u32 last = entry(ITEM_SCREEN_MAX_ENTRIES - 1) + ITEM_LIST_ENTRY_SIZE - 4;
  psp_store_u32(entry(0) + ITEM_LIST_ENTRY_PRICE, 0xDEAD);
  psp_store_u32(last, 0xDEAD);
  psp_store_u32(last + 4, 0xBEEF);
  // Stale values in the list pointer, the count and the pages show that the builder writes them
  // even when it finds no item.
  psp_store_u32(SCREEN + ITEM_SCREEN_ENTRIES, 0x1234);
  psp_store_u32(SCREEN + ITEM_SCREEN_COUNT, 7);
  psp_store_u16(SCREEN + ITEM_SCREEN_PAGES, 7);
  reg(R_A0) = SCREEN;
  call(lt::slot_item_attach_list_build::address);
  ASSERT_EQ(asked.size(), 1260u);
  EXPECT_EQ(asked.front(), 1u);
  EXPECT_EQ(asked.back(), 1260u);
  EXPECT_EQ(word_at(ITEM_SCREEN_ENTRIES), INNER);
  EXPECT_EQ(word_at(ITEM_SCREEN_COUNT), 0u);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_PAGES), 0u);
  EXPECT_EQ(psp_load_u32(entry(0) + ITEM_LIST_ENTRY_PRICE), 0u);
  EXPECT_EQ(psp_load_u32(last), 0u);
  EXPECT_EQ(psp_load_u32(last + 4), 0xBEEFu);  // only the inner list is cleared
}

class RemoveListTest : public SlotItemListsTest {
 protected:
  void SetUp() override {
    SlotItemListsTest::SetUp();
    fake_fn(eb::item_box_room::address, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      // Room is 5 rather than 1 because the builder only tests for zero.
      reg(R_V0) = reg(R_A1) == full_item ? 0 : 5;
    });
  }
  void build(const std::vector<u32>& slots) {
    for (u32 k = 0; k < 3; ++k) psp_store_u16(CHOSEN + EQUIP_ENTRY_SLOTS + 2 * k, slots[k]);
    // A leftover price, which must be gone after a build that makes no entries.
    psp_store_u32(entry(0) + ITEM_LIST_ENTRY_PRICE, 0xDEAD);
    reg(R_A0) = SCREEN;
    call(lt::slot_item_remove_list_build::address);
  }
  // The value 0 means that no item is refused for room, as the builder skips empty slots and never
  // asks about item 0.
  u32 full_item = 0;
};

TEST_F(RemoveListTest, AnEntryPerAttachedItemWithItsPosition) {
  full_item = 0x33;
  // The gap in the middle makes entry number and slot position differ: entry 1 comes from position
  // 2, and that position is what HALF_14 has to hold.
  build({0x31, 0, 0x33});
  EXPECT_EQ(word_at(ITEM_SCREEN_ENTRIES), INNER);
  EXPECT_EQ(word_at(ITEM_SCREEN_COUNT), 2u);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_PAGES), 1u);
  EXPECT_EQ(row(0), (std::vector<u32>{10, 0, 0x31, 0}));
  EXPECT_EQ(row(1), (std::vector<u32>{10, 1, 0x33, 2}));  // no room in the item box
  EXPECT_EQ(psp_load_u32(entry(1) + ITEM_LIST_ENTRY_RECORD), 0x08E00000u + 0x33);
  // One below the removal cost of 10. With room for every item again, funds are the only reason
  // left for the marks.
  funds = 9;
  full_item = 0;
  build({0x31, 0x32, 0x33});
  EXPECT_EQ(word_at(ITEM_SCREEN_COUNT), 3u);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(row(i)[1], 1u) << i;
  build({0, 0, 0});
  EXPECT_EQ(word_at(ITEM_SCREEN_COUNT), 0u);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_PAGES), 0u);
  EXPECT_EQ(psp_load_u32(entry(0) + ITEM_LIST_ENTRY_PRICE), 0u);  // cleared
}

TEST_F(SlotItemListsTest, EnteringARecordCopiesItAndBuildsTheModesList) {
  const u32 box = STATE + GAME_STATE_EQUIP_BOX + EQUIP_ENTRY_SIZE * 6;
  // Six halfwords, the whole 12-byte record. The last three are the slots, two filled and one
  // empty, hence the two entries expected in mode 2.
  const u16 record[] = {0x0501, 77, 3, 0x31, 0x32, 0};
  for (u32 h = 0; h < 6; ++h) psp_store_u16(box + 2 * h, record[h]);
  // The builders run for real on the copy: no slot items to offer, the two attached to remove.
  fake_fn(eb::item_has_slot_record::address, [this] { reg(R_V0) = 0; });
  fake_fn(eb::equip_record_free_slots::address, [this] {
    EXPECT_EQ(reg(R_A1), CHOSEN);
    reg(R_V0) = 1;
  });
  fake_fn(eb::item_box_room::address, [this] { reg(R_V0) = 1; });
  // Mode 1 builds the attach list and sets no prompt; mode 2 builds the removal list and asks for
  // its help text first.
  const struct {
    u32 mode, count;
    Log calls;
  } cases[] = {{1, 0, {}}, {2, 2, {"text a1=42"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    clear_log();
    psp_store_u8(SCREEN + ITEM_SCREEN_CURSOR_B, c.mode);
    // Index 6 picks the box record to copy. It must survive in the box index field, since the
    // index itself is reset to 0 for the inner list.
    psp_store_u32(SCREEN + ITEM_SCREEN_INDEX, 6);
    psp_store_u16(SCREEN + ITEM_SCREEN_ROW, 5);
    psp_store_u8(SCREEN + ITEM_SCREEN_DETAIL_LEVEL, 2);
    psp_store_u8(SCREEN + ITEM_SCREEN_DRAW_STATE, 4);
    // Overwrites the copy before each case, so the record left by the first one cannot satisfy the
    // second.
    for (u32 i = 0; i < 12; ++i) psp_store_u8(CHOSEN + i, 0xEE);
    reg(R_A0) = SCREEN;
    call(lt::equip_list_enter_record::address);
    EXPECT_EQ(lines(), c.calls);
    EXPECT_EQ(word_at(ITEM_SCREEN_ENTRIES), INNER);
    EXPECT_EQ(word_at(ITEM_SCREEN_COUNT), c.count);
    EXPECT_EQ(word_at(ITEM_SCREEN_BOX_INDEX), 6u);
    for (u32 h = 0; h < 6; ++h) EXPECT_EQ(psp_load_u16(CHOSEN + 2 * h), record[h]) << h;
    EXPECT_EQ(u8_at(ITEM_SCREEN_DRAW_STATE), 3u);
    EXPECT_EQ(word_at(ITEM_SCREEN_INDEX), 0u);
    EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_ROW), 0u);
    EXPECT_EQ(u8_at(ITEM_SCREEN_DETAIL_LEVEL), 0u);
  }
  clear_log();
  psp_store_u8(SCREEN + ITEM_SCREEN_CURSOR_B, 0);
  psp_store_u32(SCREEN + ITEM_SCREEN_INDEX, 6);
  // Mode 0 sets only the prompt, so this 9 and the index 6 must both remain.
  psp_store_u32(SCREEN + ITEM_SCREEN_BOX_INDEX, 9);
  reg(R_A0) = SCREEN;
  call(lt::equip_list_enter_record::address);
  EXPECT_EQ(lines(), (Log{"text a1=41"}));
  EXPECT_EQ(word_at(ITEM_SCREEN_PROMPT), TEXT);
  EXPECT_EQ(word_at(ITEM_SCREEN_INDEX), 6u);
  EXPECT_EQ(word_at(ITEM_SCREEN_BOX_INDEX), 9u);
  clear_log();
  // A mode outside 0 to 2 matches no branch, and no text is asked for.
  psp_store_u8(SCREEN + ITEM_SCREEN_CURSOR_B, 3);
  reg(R_A0) = SCREEN;
  call(lt::equip_list_enter_record::address);
  EXPECT_TRUE(lines().empty());
}

}  // namespace
