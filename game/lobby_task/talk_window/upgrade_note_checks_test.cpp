// The upgrade note checks of the forge's box list, for main and for part pieces.
#include <gtest/gtest.h>

#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/game_state.h"
#include "game/lobby_task/talk_window/workshop_test_fixture.h"
#include "game_records/eboot/upgrade_record.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;

constexpr u32 EQUIP_DATA = 0x08D60000;
constexpr u32 POSITION = 17;
// Mirrors the address arithmetic of box_record, so what a test stores here is what both checks
// read for POSITION.
constexpr u32 RECORD = WorkshopTest::STATE + GAME_STATE_EQUIP_BOX + EQUIP_ENTRY_SIZE * POSITION;

// Runs the two upgrade note checks on one box record while fakes stand in for the routines they
// call. The fakes check the argument registers and answer from empty, class_10 and limit, so a
// test sets those fields first and then calls check.
class UpgradeNoteChecksTest : public WorkshopTest {
 protected:
  void SetUp() override {
    WorkshopTest::SetUp();
    psp_store_u32(EQUIPMENT_DATA_PTR, EQUIP_DATA);
    psp_store_u32(SCREEN + ITEM_SCREEN_INDEX, POSITION);
    fake_fn(eb::equip_box_slot_empty::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A1), POSITION);
      reg(R_V0) = empty;
    });
    fake_fn(lt::equip_class_is_10::address, [this] {
      EXPECT_EQ(reg(R_A1), psp_load_u8(RECORD + EQUIP_ENTRY_KIND));
      EXPECT_EQ(reg(R_A2), 40u);
      reg(R_V0) = class_10;
    });
    fake_fn(eb::part_level_limit::address, [this] {
      EXPECT_EQ(reg(R_A0), EQUIP_DATA);
      // The copy on the frame, not the box record itself.
      EXPECT_NE(reg(R_A1), RECORD);
      // Id, value and the third slot halfword are compared at the address in a1, so a copy that
      // stops before the slots fails here.
      EXPECT_EQ(psp_load_u16(reg(R_A1) + EQUIP_ENTRY_ID), 40u);
      EXPECT_EQ(psp_load_u16(reg(R_A1) + EQUIP_ENTRY_VALUE), psp_load_u16(RECORD + EQUIP_ENTRY_VALUE));
      EXPECT_EQ(psp_load_u16(reg(R_A1) + EQUIP_ENTRY_SLOTS + 4), 0x33u);
      reg(R_V0) = limit;
    });
    psp_store_u16(RECORD + EQUIP_ENTRY_ID, 40);
    psp_store_u16(RECORD + EQUIP_ENTRY_SLOTS + 4, 0x33);
  }
  // Rewrites only the kind and the level. The id stays 40 from SetUp, and the fakes' answers stay
  // as the test last set them.
  u32 check(u32 address, u32 kind, u32 level = 0) {
    psp_store_u8(RECORD + EQUIP_ENTRY_KIND, kind);
    psp_store_u16(RECORD + EQUIP_ENTRY_VALUE, level);
    reg(R_A0) = SCREEN;
    call(address);
    return reg(R_V0);
  }
  // Row 40 belongs to the id stored in SetUp; a zero first target there means no upgrade.
  static void first_target(u32 table, u32 target) {
    psp_store_u16(table + UPGRADE_RECORD_SIZE * 40 + UPGRADE_RECORD_TARGETS, target);
  }
  u32 empty = 0, class_10 = 0, limit = 0;
};

TEST_F(UpgradeNoteChecksTest, MainPiecesByTheirUpgradeTable) {
  const u32 main = lt::main_upgrade_note_check::address;
  first_target(MAIN_UPGRADES, 0);
  EXPECT_EQ(check(main, 5), 0u);
  first_target(MAIN_UPGRADES, 41);
  EXPECT_EQ(check(main, 5), 1u);
  class_10 = 1;
  first_target(CLASS10_UPGRADES, 0);
  EXPECT_EQ(check(main, 6), 0u);
  first_target(CLASS10_UPGRADES, 9);
  EXPECT_EQ(check(main, 6), 1u);
  class_10 = 0;
  first_target(CLASS10_UPGRADES, 0);
  EXPECT_EQ(check(main, 6), 1u);  // other classes never show the note
  // Only the three kind 6 checks ask for the class; kind 5 goes straight to MAIN_UPGRADES.
  EXPECT_EQ(calls(lt::equip_class_is_10::address), 3u);
}

TEST_F(UpgradeNoteChecksTest, MainCheckOfEmptyPositionsAndPartPieces) {
  const u32 main = lt::main_upgrade_note_check::address;
  // Kinds below 5 are part pieces to the main check, and 4 is the highest of them.
  for (u32 kind : {0u, 4u}) EXPECT_EQ(check(main, kind), 255u);
  empty = 1;
  EXPECT_EQ(check(main, 5), 255u);
}

TEST_F(UpgradeNoteChecksTest, PartPiecesByTheirLevelLimit) {
  const u32 part = lt::part_upgrade_note_check::address;
  // Only the low byte of the limit counts: 0x103 acts as 3, so level 2 is below it and gives 255.
  // The level is compared as a full halfword: 0x100 is not below 0xFF, so the result is 0. Kind 7
  // is handled as a part piece because only 5 and 6 are turned away.
  const struct {
    u32 kind, level, limit, expected;
  } cases[] = {{0, 0, 0, 0}, {0, 3, 0, 0}, {1, 2, 3, 255}, {2, 3, 3, 0}, {4, 4, 3, 0},
               {3, 2, 0x103, 255}, {3, 0x100, 0x1FF, 0}, {7, 0, 1, 255}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.level << " " << c.limit);
    limit = c.limit;
    EXPECT_EQ(check(part, c.kind, c.level), c.expected);
  }
  limit = 0;  // a part piece would get the note now
  EXPECT_EQ(check(part, 5), 255u);
  EXPECT_EQ(check(part, 6), 255u);
  empty = 1;
  EXPECT_EQ(check(part, 0), 255u);
  // One call for each table row; kinds 5 and 6 and the empty position return before the limit is
  // asked for.
  EXPECT_EQ(calls(eb::part_level_limit::address), 8u);
}

}  // namespace
