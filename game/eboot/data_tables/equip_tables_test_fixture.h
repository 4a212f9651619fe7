// The equipment tables' fixture: the piece tables and case tables laid out as the game's data
// holds them, slot records and slot items built in guest memory, and the neighbours faked.
#pragma once

#include "game/eboot/data_tables/data_tables_test_fixture.h"
#include "game/eboot/data_tables/equip_records.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace equip_tables_test {

using namespace data_tables_test;

// The piece table of each kind 0-4.
constexpr u32 PIECE_TABLES[5] = {0x08963254, 0x08967674, 0x0896B814, 0x0896F84C, 0x08973834};
constexpr u32 REC = 0x08B00000;   // slot records built by the tests
constexpr u32 CTX = 0x08B10000;   // the context word callers pass in a0

inline u32 piece(u32 kind, u32 id) { return PIECE_TABLES[kind] + 40 * id; }
inline u32 kind5(u32 id) { return EQUIP_KIND5_TABLE + 24 * id; }
inline u32 kind6(u32 id) { return EQUIP_KIND6_TABLE + 28 * id; }

class EquipTablesTest : public DataTablesTest {
 protected:
  void SetUp() override {
    DataTablesTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, GS);
    for (u32 k = 0; k < 5; ++k) psp_store_u32(EQUIP_TABLE_BY_SLOT + 4 * k, PIECE_TABLES[k]);
    // equip_piece_record_get and the progress test, as their callers expect them.
    fake_logged(eb::equip_piece_record_get::address, "equip_piece_record_get", [this] {
      reg(R_V0) = psp_load_u32(EQUIP_TABLE_BY_SLOT + 4 * (reg(R_A1) & 0xFF)) + 40 * reg(R_A2);
    });
    fake_logged(eb::game_state_level_at_least::address, "game_state_level_at_least", [this] { reg(R_V0) = progress; });
    piece_gets.bind(call_log, eb::equip_piece_record_get::address, false, 3);
    progress_args.bind(call_log, eb::game_state_level_at_least::address, false, 2);
  }
  // Runs routine with a0..a3 and returns v0; the routine must give the caller's ra back.
  u32 run(u32 routine, u32 a0 = 0, u32 a1 = 0, u32 a2 = 0, u32 a3 = 0) {
    const u32 v0 = DataTablesTest::run(routine, a0, a1, a2, a3);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
    return v0;
  }
  // Slot record `n` (12 bytes from REC) of kind, id, level and three slot items.
  static u32 slot_record(u32 n, u32 kind, u32 id, u32 level = 0, u32 s0 = 0, u32 s1 = 0, u32 s2 = 0) {
    const u32 r = REC + 12 * n;
    psp_store_u8(r, 0x77);
    psp_store_u8(r + 1, kind);
    psp_store_u16(r + 2, id);
    psp_store_u16(r + 4, level);
    psp_store_u16(r + 6, s0);
    psp_store_u16(r + 8, s1);
    psp_store_u16(r + 10, s2);
    return r;
  }
  // Item `item` with slot-item record `index` of `size` slots and fit byte `fit`.
  static u32 slot_item(u32 item, u32 index, u32 size, u32 fit = 0) {
    psp_store_u16(ITEM_DATA_TABLE + 24 * item + 22, index);
    const u32 s = SLOT_ITEM_RECORDS + 16 * index;
    psp_store_u8(s, size);
    psp_store_u8(s + 1, fit);
    return s;
  }
  u32 progress = 0;                 // the progress test's answer
  Calls progress_args;  // its a0, a1
  Calls piece_gets;     // equip_piece_record_get's a0..a2
};

}  // namespace equip_tables_test
