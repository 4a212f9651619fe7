// The workshop's equipment questions and the shown equipped set's refresh.
#include <gtest/gtest.h>

#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/player_record.h"
#include "game/lobby_task/talk_window/workshop_test_fixture.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/player_character.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;

// Calls the workshop's equipment questions with fakes standing in for the game data routines, and
// checks both the arguments those fakes receive and the answer left in v0. The fixture supplies
// the screen, state and player; SetUp adds the equipment data pointer that the half value and
// class tests load into a0. The refresh test works on memory instead, comparing the shown records
// with what the faked rebuild wrote.
constexpr u32 EQUIP_DATA = 0x08D60000;

class EquipmentTestsTest : public WorkshopTest {
 protected:
  void SetUp() override {
    WorkshopTest::SetUp();
    psp_store_u32(EQUIPMENT_DATA_PTR, EQUIP_DATA);
  }
  // The screen goes in a0, but the half value and class routines replace it with the equipment
  // data pointer while a1 and a2 pass through unchanged, which their fakes check.
  u32 ask(u32 address, u32 kind, u32 id) {
    reg(R_A0) = SCREEN;
    reg(R_A1) = kind;
    reg(R_A2) = id;
    call(address);
    return reg(R_V0);
  }
};

TEST_F(EquipmentTestsTest, ExtendedIdsStartAt1501InTheLowHalfword) {
  const struct {
    // The comparison sees the low 16 bits: 0x105DD becomes 1501 and answers 1, while 0x10000
    // becomes 0 and answers 0.
    u32 a1, expected;
  } cases[] = {{1500, 0}, {1501, 1}, {0x105DD, 1}, {0x10000, 0}, {0, 0}, {0xFFFF, 1}};
  for (const auto& c : cases) {
    reg(R_A1) = c.a1;
    call(lt::equip_id_over_1500::address);
    EXPECT_EQ(reg(R_V0), c.expected) << c.a1;
  }
}

TEST_F(EquipmentTestsTest, PartCheckAsksThePartValueOfThePiecesPartForTheCharacter) {
  // The routine reads this byte through the screen's own player pointer; the second fake expects
  // it in a1.
  psp_store_u8(PLAYER + PLAYER_CHARACTER_MOTION_SELECT, 1);
  u32 asked_kind = 0, asked_id = 0;
  fake_fn(eb::equip_kind_part_index::address, [&] {
    EXPECT_EQ(reg(R_A0), STATE);
    asked_kind = reg(R_A1);
    asked_id = reg(R_A2);
    reg(R_V0) = 0x1203;  // only the low byte is the part
  });
  // Captured by reference, so one fake can answer 0 for the first question and 7 for the second.
  // The check inverts it: 0 gives 1, 7 gives 0.
  u32 part_value = 0;
  fake_fn(eb::game_data_vcall_b::address, [&] {
    EXPECT_EQ(reg(R_A0), STATE);
    EXPECT_EQ(reg(R_A1), 1u);  // the character byte
    EXPECT_EQ(reg(R_A2), 3u);
    EXPECT_EQ(reg(R_A3), 0x1234u);
    EXPECT_EQ(reg(R_T0), 1u);
    reg(R_V0) = part_value;
  });
  EXPECT_EQ(ask(lt::equip_part_check::address, 0x102, 0x1234), 1u);
  // The kind reaches the callee whole: the low byte, 2, is used just to tell a part piece from a
  // main one.
  EXPECT_EQ(asked_kind, 0x102u);
  EXPECT_EQ(asked_id, 0x1234u);
  part_value = 7;
  EXPECT_EQ(ask(lt::equip_part_check::address, 4, 0x1234), 0u);
  EXPECT_EQ(calls(eb::game_data_vcall_b::address), 2u);
}

TEST_F(EquipmentTestsTest, PartCheckOfMainPiecesCallsNothing) {
  // 0x1FF counts as main because its low byte, 0xFF, is at least 5.
  for (u32 kind : {5u, 6u, 200u, 0x1FFu}) EXPECT_EQ(ask(lt::equip_part_check::address, kind, 1), 0u) << kind;
}

TEST_F(EquipmentTestsTest, HalfValueShiftsTheBaseValueKeepingTheSign) {
  const struct {
    // An arithmetic shift rounds down: -2 gives -1, and 0x80000001 gives 0xC0000000, where a
    // division towards zero would give 0xC0000001.
    u32 base, expected;
  } cases[] = {{9999999, 4999999}, {1, 0}, {0, 0}, {0xFFFFFFFE, 0xFFFFFFFF}, {0x80000001, 0xC0000000}};
  for (const u32 address : {u32{lt::equip_half_value::address}, u32{lt::equip_half_value_b::address}}) {
    for (const auto& c : cases) {
      fake_fn(eb::equip_base_value::address, [&] {
        EXPECT_EQ(reg(R_A0), EQUIP_DATA);
        EXPECT_EQ(reg(R_A1), 7u);
        EXPECT_EQ(reg(R_A2), 0x600u);
        reg(R_V0) = c.base;
      });
      EXPECT_EQ(ask(address, 7, 0x600), c.expected) << c.base;
    }
  }
}

TEST_F(EquipmentTestsTest, ClassTestsOfMainPieces) {
  const struct {
    // The class is masked to a byte before comparing, so 0x105 acts as 5 and 0x30A as 10.
    u32 klass, is_10, is_1, slots;
  } cases[] = {{10, 1, 0, 0}, {1, 0, 1, 1}, {5, 0, 0, 1}, {0, 0, 0, 0}, {2, 0, 0, 0}, {0x105, 0, 0, 1},
               {0x30A, 1, 0, 0}, {11, 0, 0, 0}, {4, 0, 0, 0}, {6, 0, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.klass);
    fake_fn(eb::equip_attr_byte::address, [&] {
      EXPECT_EQ(reg(R_A0), EQUIP_DATA);
      EXPECT_EQ(reg(R_A1), 7u);
      EXPECT_EQ(reg(R_A2), 1600u);
      reg(R_V0) = c.klass;
    });
    EXPECT_EQ(ask(lt::equip_class_is_10::address, 7, 1600), c.is_10);
    EXPECT_EQ(ask(lt::equip_class_is_1::address, 7, 1600), c.is_1);
    EXPECT_EQ(ask(lt::equip_class_takes_slots::address, 7, 1600), c.slots);
  }
}

TEST_F(EquipmentTestsTest, ClassTestsOfPartPiecesAnswer0WithoutAsking) {
  // 0x104 has low byte 4, still below the first main kind.
  for (u32 kind : {0u, 4u, 0x104u}) {
    EXPECT_EQ(ask(lt::equip_class_is_10::address, kind, 1), 0u);
    EXPECT_EQ(ask(lt::equip_class_is_1::address, kind, 1), 0u);
    EXPECT_EQ(ask(lt::equip_class_takes_slots::address, kind, 1), 0u);
  }
  fake_fn(eb::equip_attr_byte::address, [this] { reg(R_V0) = 1; });
  EXPECT_EQ(ask(lt::equip_class_is_1::address, 5, 1), 1u);  // 5 is the first main kind
}

TEST_F(EquipmentTestsTest, EquippedSetRefreshCopiesAllSeventyTwoBytesAfterTheRebuild) {
  // The source bytes are written inside the faked rebuild, so a copy made before that call would
  // miss them.
  fake_fn(eb::equipped_records_rebuild::address, [this] {
    EXPECT_EQ(reg(R_A0), STATE);
    for (u32 i = 0; i < 72; ++i) psp_store_u8(STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT + i, 0x40 + i);
  });
  // Six records of 12 bytes make 72; the bytes past them are a guard showing that the copy stops
  // in time.
  for (u32 i = 0; i < 74; ++i) psp_store_u8(STATE + GAME_STATE_PLAYER_RECORDS + PLAYER_RECORD_EQUIPMENT + i, 0xEE);
  reg(R_A0) = SCREEN;
  call(lt::equipped_set_refresh::address);
  for (u32 i = 0; i < 72; ++i) EXPECT_EQ(psp_load_u8(STATE + GAME_STATE_PLAYER_RECORDS + PLAYER_RECORD_EQUIPMENT + i), 0x40 + i) << i;
  EXPECT_EQ(psp_load_u8(STATE + GAME_STATE_PLAYER_RECORDS + PLAYER_RECORD_EQUIPMENT + 72), 0xEEu);
}

}  // namespace
