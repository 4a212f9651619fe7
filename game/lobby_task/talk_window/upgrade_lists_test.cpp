// The upgrade list of a main piece: the targets of tables A and B with their materials and
// price, and the level and option rows with the status each leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/game_state.h"
#include "game/lobby_task/talk_window/workshop_test_fixture.h"
#include "game_records/eboot/upgrade_record.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;

// Builds the upgrade list from a box record and upgrade tables written to guest memory, then reads
// back the entries, the count and the status copies. The doubles compute their answers from their
// arguments and a few members, so an expected price or record address can be worked out from the
// item id or level. A test sets up a piece, its targets or marks, then calls build, and may change
// members and build again, since the builder clears the list each time.
constexpr u32 EQUIP_DATA = 0x08D60000;
constexpr u32 TEXT = 0x09B40000;
constexpr u32 POSITION = 3;
// The record at position 3, not 0, so a wrong box offset would read other memory.
constexpr u32 BOX = WorkshopTest::STATE + GAME_STATE_EQUIP_BOX + POSITION * EQUIP_ENTRY_SIZE;

// Defaults describe a piece of neither special class at level 2, with no option set, no material
// missing and ample funds; tests change only what they are about.
class UpgradeListsTest : public WorkshopTest {
 protected:
  void SetUp() override {
    WorkshopTest::SetUp();
    psp_store_u32(EQUIPMENT_DATA_PTR, EQUIP_DATA);
    psp_store_u32(SCREEN + ITEM_SCREEN_BOX_INDEX, POSITION);
    // Covers the row codes 0 to 10, the full range the level and option rows use.
    for (u32 c = 0; c < 11; ++c) psp_store_u16(ENTRY_LIST_NAME_MSG_ID + 2 * c, 200 + c);
    stub(lt::lobby_msg_text::address, "text", true);
    answers["text"] = TEXT;
    // Fills by words, which matches a byte fill here because the builder passes the value 0.
    fake_fn(eb::memset::address, [this] {
      for (u32 i = 0; i < reg(R_A2); i += 4) psp_store_u32(reg(R_A0) + i, reg(R_A1));
    });
    // The address carries the item id, so target 7 must show the record 0x08F00007.
    fake_fn(eb::equip_kind_dispatch_a::address, [this] { reg(R_V0) = 0x08F00000 + reg(R_A2); });
    fake_fn(lt::equip_half_value_b::address, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      // Integer division: id 7 gives 175 / 2 = 87 and id 9 gives 225 / 2 = 112.
      reg(R_V0) = 25 * reg(R_A2) / 2;
    });
    fake_fn(lt::item_owned_at_least::address, [this] {
      // One item id at most counts as missing; 0 means that all are owned, as the builder skips
      // lines whose item is 0.
      EXPECT_EQ(reg(R_A0), SCREEN);
      reg(R_V0) = reg(R_A1) == missing ? 0 : 1;
    });
    fake_fn(lt::player_value_at_least::address, [this] { reg(R_V0) = reg(R_A1) <= funds ? 1 : 0; });
    fake_fn(lt::equip_class_is_10::address, [this] {
      // The stack pointer must sit 48 bytes below its value at the call, which shows the frame is
      // open while the kind is decided.
      EXPECT_EQ(reg(R_SP), entry_sp - 48);  // upgrade_list_build's frame
      EXPECT_EQ(reg(R_A1), psp_load_u8(BOX + EQUIP_ENTRY_KIND));
      EXPECT_EQ(reg(R_A2), psp_load_u16(BOX + EQUIP_ENTRY_ID));
      reg(R_V0) = class_10;
    });
    fake_fn(lt::equip_class_is_1::address, [this] { reg(R_V0) = class_1; });
    fake_fn(eb::equip_base_value::address, [this] { reg(R_V0) = base; });
    fake_fn(eb::custom_level_get::address, [this] {
      EXPECT_EQ(reg(R_A1), POSITION);
      reg(R_V0) = level;
    });
    fake_fn(eb::custom_level_price::address, [this] {
      EXPECT_EQ(reg(R_A1), 6u);
      EXPECT_EQ(reg(R_A2), 70u);
      // The level is the fourth argument, so level 2 costs 1002.
      reg(R_V0) = 1000 + reg(R_A3);
    });
    fake_fn(eb::custom_option_test::address, [this] {
      EXPECT_EQ(reg(R_A1), POSITION);
      // Answers from marks and not from the piece's status value, so the two can be set apart.
      reg(R_V0) = (marks & reg(R_A2)) != 0 ? 1 : 0;
    });
  }
  static void piece(u32 kind, u32 id, u32 status) {
    psp_store_u8(BOX + EQUIP_ENTRY_KIND, kind);
    psp_store_u16(BOX + EQUIP_ENTRY_ID, id);
    psp_store_u16(BOX + EQUIP_ENTRY_VALUE, status);
  }
  // Writes all five slots, so the vector must hold five values; 0 is an empty slot.
  static void targets(u32 table, u32 id, const std::vector<u32>& t) {
    for (u32 i = 0; i < 5; ++i) psp_store_u16(table + UPGRADE_RECORD_SIZE * id + UPGRADE_RECORD_TARGETS + 2 * i, t[i]);
  }
  // Materials belong to the target's record: the id here is the piece to be made, not the one in
  // the box.
  static void material(u32 table, u32 id, u32 line, u32 item, u32 count) {
    const u32 at = table + UPGRADE_RECORD_SIZE * id + UPGRADE_RECORD_LINE_SIZE * line;
    psp_store_u16(at + UPGRADE_RECORD_MATERIAL_ITEM, item);
    psp_store_u16(at + UPGRADE_RECORD_MATERIAL_COUNT, count);
  }
  void build() {
    // A page other than 0 beforehand makes the reset to page 0 visible.
    psp_store_u16(SCREEN + ITEM_SCREEN_PAGE, 3);
    reg(R_A0) = SCREEN;
    // Taken just before the call, for the frame check in the class-10 double.
    entry_sp = reg(R_SP);
    call(lt::upgrade_list_build::address);
    EXPECT_EQ(word_at(ITEM_SCREEN_ENTRIES), SCREEN + ITEM_SCREEN_INNER_LIST);
    EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_PAGES), 1u);
    EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_PAGE), 0u);
  }
  // In order: price, mark, kind, item, and the halfword at 14, which holds the target id or the
  // row code.
  static std::vector<u32> row(u32 i) {
    const u32 e = SCREEN + ITEM_SCREEN_INNER_LIST + ITEM_LIST_ENTRY_SIZE * i;
    return {psp_load_u32(e + ITEM_LIST_ENTRY_PRICE), psp_load_u16(e + ITEM_LIST_ENTRY_MARK),
            psp_load_u16(e + ITEM_LIST_ENTRY_KIND), psp_load_u16(e + ITEM_LIST_ENTRY_ITEM),
            psp_load_u16(e + ITEM_LIST_ENTRY_HALF_14)};
  }
  static u32 copy(u32 r) { return psp_load_u16(SCREEN + ITEM_SCREEN_STATUS_COPIES + 2 * r); }
  u32 missing = 0, funds = 100000, class_10 = 0, class_1 = 0, base = 95, level = 2, marks = 0, entry_sp = 0;
};

TEST_F(UpgradeListsTest, TableATargetsWithoutGaps) {
  piece(5, 40, 0);
  // Empty slots before, between and after the targets must leave no holes: 7 and 9 become entries
  // 0 and 1.
  targets(MAIN_UPGRADES, 40, {0, 7, 0, 9, 0});
  material(MAIN_UPGRADES, 7, 0, 0x31, 2);
  material(MAIN_UPGRADES, 9, 1, 0x32, 1);
  material(MAIN_UPGRADES, 9, 2, 0x33, 1);
  missing = 0x32;
  build();
  EXPECT_EQ(word_at(ITEM_SCREEN_COUNT), 2u);
  EXPECT_EQ(row(0), (std::vector<u32>{87, 0, 5, 7, 7}));
  EXPECT_EQ(row(1), (std::vector<u32>{112, 1, 5, 9, 9}));
  EXPECT_EQ(psp_load_u32(SCREEN + ITEM_SCREEN_INNER_LIST + ITEM_LIST_ENTRY_RECORD), 0x08F00007u);
  // 100 covers target 7 at 87 but not target 9 at 112.
  funds = 100;
  build();
  EXPECT_EQ(row(1)[1], 1u);
  missing = 0;
  build();
  EXPECT_EQ(row(0)[1], 0u);
  EXPECT_EQ(row(1)[1], 1u);  // the funds only
  missing = 0x31;  // the first material line of target 7
  build();
  EXPECT_EQ(row(0)[1], 1u);
  // No targets at all still gives a finished list, with count 0.
  targets(MAIN_UPGRADES, 40, {0, 0, 0, 0, 0});
  build();
  EXPECT_EQ(word_at(ITEM_SCREEN_COUNT), 0u);
}

TEST_F(UpgradeListsTest, TableBForClassTenMainPieces) {
  piece(6, 50, 0);
  class_10 = 1;
  targets(CLASS10_UPGRADES, 50, {11, 12, 0, 0, 0});
  // A decoy under the same id in table A: entry 99 would appear if the wrong table were read.
  targets(MAIN_UPGRADES, 50, {99, 0, 0, 0, 0});
  material(CLASS10_UPGRADES, 12, 3, 0x40, 1);
  missing = 0x40;
  build();
  EXPECT_EQ(word_at(ITEM_SCREEN_COUNT), 2u);
  EXPECT_EQ(row(0), (std::vector<u32>{137, 0, 6, 11, 11}));
  EXPECT_EQ(row(1), (std::vector<u32>{150, 1, 6, 12, 12}));
}

TEST_F(UpgradeListsTest, LevelAndOptionRowsWithTheirStatusCopies) {
  piece(6, 70, 0x1234);
  build();
  EXPECT_EQ(word_at(ITEM_SCREEN_COUNT), 4u);
  EXPECT_EQ(row(0), (std::vector<u32>{1002, 0, 6, 70, 0}));
  EXPECT_EQ(row(1), (std::vector<u32>{27, 0, 6, 70, 1}));  // (95 / 10) x 3
  EXPECT_EQ(row(2), (std::vector<u32>{27, 0, 6, 70, 3}));
  EXPECT_EQ(row(3), (std::vector<u32>{9, 0, 6, 70, 5}));
  EXPECT_EQ(copy(0), 0x1234u);
  // 0x1234 becomes 0x1214: putting on 0x10 drops 0x20. The next row does the reverse and gives
  // 0x1224, and 0x40 leaves the others alone, giving 0x1274.
  EXPECT_EQ(copy(1), (0x1234u | 0x10) & ~0x20u);
  EXPECT_EQ(copy(2), (0x1234u | 0x20) & ~0x90u);
  EXPECT_EQ(copy(3), 0x1234u | 0x40);
  EXPECT_EQ(psp_load_u32(SCREEN + ITEM_SCREEN_INNER_LIST + ITEM_LIST_ENTRY_SIZE + ITEM_LIST_ENTRY_RECORD), TEXT);
  EXPECT_EQ(psp_load_u32(SCREEN + ITEM_SCREEN_INNER_LIST + ITEM_LIST_ENTRY_RECORD), TEXT);  // the level row's name
  // Funds below the level's price grey the level row alone.
  funds = 100;
  build();
  EXPECT_EQ(row(0), (std::vector<u32>{1002, 1, 6, 70, 0}));
  EXPECT_EQ(row(1)[1], 0u);
}

TEST_F(UpgradeListsTest, SetMarksAreTakenOffAndClassOneUsesItsForm) {
  piece(6, 70, 0x00F3);
  level = 4;  // no level row
  marks = 0xFF;
  class_1 = 1;
  // One below the take-off cost of 10, so every row is greyed.
  funds = 9;
  build();
  EXPECT_EQ(word_at(ITEM_SCREEN_COUNT), 3u);
  EXPECT_EQ(row(0), (std::vector<u32>{10, 1, 6, 70, 8}));
  EXPECT_EQ(row(1), (std::vector<u32>{10, 1, 6, 70, 10}));
  EXPECT_EQ(row(2), (std::vector<u32>{10, 1, 6, 70, 6}));
  // With all marks set each row removes just its own bit from 0xF3: 0x80, 0x20 and 0x40 in turn.
  EXPECT_EQ(copy(0), 0x0073u);
  EXPECT_EQ(copy(1), 0x00D3u);
  EXPECT_EQ(copy(2), 0x00B3u);
  EXPECT_EQ(copy(3), 0x00F3u);  // no fourth row: the record's value
  marks = 0;
  funds = 100000;
  build();
  EXPECT_EQ(row(1), (std::vector<u32>{27, 0, 6, 70, 9}));  // (95 / 10) x 3
  // The division by ten comes before the multiplication, so a base of 9 costs 0 and not 2.
  base = 9;
  build();
  EXPECT_EQ(row(0), (std::vector<u32>{0, 0, 6, 70, 7}));
  EXPECT_EQ(row(1), (std::vector<u32>{0, 0, 6, 70, 9}));
  EXPECT_EQ(copy(0), 0x00D3u);  // 0x80 set, 0x20 cleared
}

}  // namespace
