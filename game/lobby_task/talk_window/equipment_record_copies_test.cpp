// The equipped record copies by kind through the copier table, and the preview record.
#include <gtest/gtest.h>

#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/game_state.h"
#include "game/lobby_task/talk_window/workshop_test_fixture.h"
#include "game_records/eboot/character_record.h"

namespace {

namespace lt = game::lobby_task;

// Runs the two routines that fill the screen's 12-byte records and reads the results back from
// guest memory. SetUp fills the copier table, gives six equipped records distinct contents and
// dirties the destination; copy then runs the routine by kind, and expect_copy_of compares the
// result field by field. The preview test passes its values in registers instead and needs no
// equipped record.
constexpr u32 COPY = WorkshopTest::SCREEN + ITEM_SCREEN_CHOSEN_RECORD;
constexpr u32 PREVIEW = WorkshopTest::SCREEN + ITEM_SCREEN_PREVIEW_RECORD;

class EquipmentRecordCopiesTest : public WorkshopTest {
 protected:
  void SetUp() override {
    WorkshopTest::SetUp();
    // The game's table: the main piece's copier for kinds 5 and 6, the part copier for 0..4.
    for (u32 k = 0; k < 7; ++k) {
      // Entries are 4-byte guest addresses indexed by kind, so kind 3 is looked up at offset 12.
      psp_store_u32(EQUIPPED_COPIERS + 4 * k,
                    k >= 5 ? u32{lt::equipped_main_copy::address} : u32{lt::equipped_part_copy::address});
    }
    // Six distinguishable equipped records; the main piece's in-use byte 0.
    for (u32 r = 0; r < 6; ++r) {
      const u32 at = STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT + 12 * r;
      // Record 0 holds 0 here and the others 9, so a 1 found in the copy cannot have come from a
      // record.
      psp_store_u8(at + 0, r == 0 ? 0 : 9);
      psp_store_u8(at + 1, 0x10 + r);
      psp_store_u16(at + 2, 0x1000 + r);
      psp_store_u16(at + 4, 0x2000 + r);
      // The value names both record and slot: record 2, slot 1 gives 0x3021 at offset 8.
      for (u32 s = 0; s < 3; ++s) psp_store_u16(at + 6 + 2 * s, 0x3000 + 16 * r + s);
    }
    // The copy, dirty.
    for (u32 i = 0; i < 12; ++i) psp_store_u8(COPY + i, 0xEE);
  }
  void copy(u32 a1) {
    reg(R_A0) = SCREEN;
    reg(R_A1) = a1;
    call(lt::equipped_record_copy::address);
  }
  // r is the record's index, not the kind. Byte 1 must be the record's own, so the copier has to
  // overwrite the kind stored there first: kind 2 ends as 0x13, from record 3.
  void expect_copy_of(u32 r) {
    EXPECT_EQ(psp_load_u8(COPY + 0), 1u);  // marked in use whatever the record's byte
    EXPECT_EQ(psp_load_u8(COPY + 1), 0x10 + r);
    EXPECT_EQ(psp_load_u16(COPY + 2), 0x1000 + r);
    EXPECT_EQ(psp_load_u16(COPY + 4), 0x2000 + r);
    for (u32 s = 0; s < 3; ++s) EXPECT_EQ(psp_load_u16(COPY + 6 + 2 * s), 0x3000 + 16 * r + s);
  }
};

TEST_F(EquipmentRecordCopiesTest, EachKindCopiesItsEquippedRecord) {
  const struct {
    // Kinds 5 and 6 share record 0 and a part kind k takes record k + 1; 0x302 is cut to kind 2
    // and so gives record 3.
    u32 a1, record;
  } cases[] = {{5, 0}, {6, 0}, {0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {0x302, 3}};  // only the low byte
  for (const auto& c : cases) {
    SCOPED_TRACE(c.a1);
    copy(c.a1);
    expect_copy_of(c.record);
  }
}

TEST_F(EquipmentRecordCopiesTest, TheCopierGetsTheKindInA2) {
  u32 seen = 0, kind_byte = 0;
  // Replaces the table entry of kind 3 alone; 0x103 below must be masked to 3 to reach it.
  psp_store_u32(EQUIPPED_COPIERS + 4 * 3, 0x09AB0000);
  fake_fn(0x09AB0000, [&] {
    seen = reg(R_A2);
    kind_byte = psp_load_u8(COPY + 1);
  });
  copy(0x103);
  EXPECT_EQ(seen, 3u);
  EXPECT_EQ(kind_byte, 3u);  // stored before the copier runs
}

TEST_F(EquipmentRecordCopiesTest, KindsOutsideTheTableOnlyMarkTheCopy) {
  for (u32 k : {7u, 200u, 0xFFu}) {
    SCOPED_TRACE(k);
    copy(k);
    EXPECT_EQ(psp_load_u8(COPY + 0), 1u);
    EXPECT_EQ(psp_load_u8(COPY + 1), k);
    // The 0xEE fill from SetUp surviving in bytes 2 to 11 shows that no copier ran.
    for (u32 i = 2; i < 12; ++i) EXPECT_EQ(psp_load_u8(COPY + i), 0xEEu) << i;
  }
}

TEST_F(EquipmentRecordCopiesTest, PreviewRecordTakesKindIdAndStatusWithoutSlotItems) {
  for (u32 i = 0; i < 12; ++i) psp_store_u8(PREVIEW + i, 0xEE);
  psp_store_u8(PREVIEW + 12, 0x77);  // the field after it
  reg(R_A0) = SCREEN;
  // All three arguments carry extra high bits: the kind is cut to its low byte, 6, and the other
  // two to halfwords, 0x05DD and 0x0093.
  reg(R_A1) = 0x1206;
  reg(R_A2) = 0x105DD;
  reg(R_A3) = 0xABCD0093;
  call(lt::equip_preview_set::address);
  EXPECT_EQ(psp_load_u8(PREVIEW + 0), 1u);
  EXPECT_EQ(psp_load_u8(PREVIEW + 1), 6u);
  EXPECT_EQ(psp_load_u16(PREVIEW + 2), 0x05DDu);
  EXPECT_EQ(psp_load_u16(PREVIEW + 4), 0x0093u);
  // The slots were filled with 0xEE, so reading 0 proves they are cleared and not just skipped.
  for (u32 s = 0; s < 3; ++s) EXPECT_EQ(psp_load_u16(PREVIEW + 6 + 2 * s), 0u);
  EXPECT_EQ(psp_load_u8(PREVIEW + 12), 0x77u);
}

}  // namespace
