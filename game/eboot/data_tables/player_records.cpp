// The six PlayerRecords of GameState: clearing them, filling record 0 from the local character,
// and the variant direction table's pick by the held direction button or at random.
#include "game/kit/prelude.h"

#include "game/eboot/data_tables/data_tables.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/player_record.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 PLAYER_RECORDS_BYTES = 6 * PLAYER_RECORD_SIZE;  // 840
constexpr u32 PAD_UP = 0x10, PAD_DOWN = 0x40, PAD_LEFT = 0x80, PAD_DIRECTIONS = 0xF0;
// The guest reaches the local colours (5 x 4 bytes) from the CharacterRecord.
constexpr u32 OWN_BYTES_FROM_CHARACTER = GAME_STATE_LOCAL_COLOURS - GAME_STATE_CHARACTER;

void draw_args() {
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = 1;
}

}  // namespace

// 0x08852a50 player_records_clear: a0 GameState; the six PlayerRecords zeroed (memset's result).
KIT_BODY(player_records_clear) {
  KIT_ENTER(player_records_clear);
  reg(R_A0) += GAME_STATE_PLAYER_RECORDS;
  reg(R_A1) = 0;
  reg(R_A2) = PLAYER_RECORDS_BYTES;
  KIT_TAIL(memset);
}

// 0x08852a60 player_record_fill_own: a0 GameState; PlayerRecord 0 filled from the local
// character, the CharacterId last by memcpy (a tail call). The equipment loop (0x08852aec) has
// t0 the source entry, a3 record 0 + 12 x i, a2 the CharacterRecord + 4 x i, a1 record 0 + 4 x
// i, t1 i.
KIT_ENTRIES(player_record_fill_own, inner(0x08852aec));
KIT_BODY(player_record_fill_own) {
  KIT_BEGIN(player_record_fill_own);
  {
    const u32 record = reg(R_A0) + GAME_STATE_PLAYER_RECORDS, character = reg(R_A0) + GAME_STATE_CHARACTER;
    psp_store_u8(record + PLAYER_RECORD_IN_USE, 1);
    for (u32 i = 0; i < 5; ++i) psp_store_u8(record + PLAYER_RECORD_LOOKS + i, psp_load_u8(character + CHARACTER_RECORD_LOOKS + i));
    psp_store_u32(record + PLAYER_RECORD_PROFILE_COLOUR, psp_load_u32(character + CHARACTER_RECORD_PROFILE_COLOUR));
    psp_store_u8(record + PLAYER_RECORD_EQUIPMENT, psp_load_u8(character + CHARACTER_RECORD_EQUIPMENT));
    psp_store_u8(record + (PLAYER_RECORD_EQUIPMENT + EQUIP_ENTRY_KIND), psp_load_u8(character + (CHARACTER_RECORD_EQUIPMENT + EQUIP_ENTRY_KIND)));
    for (u32 i = 0; i < 5; ++i) psp_store_u16(record + (PLAYER_RECORD_EQUIPMENT + EQUIP_ENTRY_ID) + 2 * i, psp_load_u16(character + (CHARACTER_RECORD_EQUIPMENT + EQUIP_ENTRY_ID) + 2 * i));
    reg(R_T0) = character + (CHARACTER_RECORD_EQUIPMENT + EQUIP_ENTRY_SIZE);
    reg(R_A3) = record;
    reg(R_A2) = character;
    reg(R_A1) = record;
    reg(R_T1) = 0;
  }
  KIT_LABEL(0x08852aec);
  for (; reg(R_T1) < 5; reg(R_T1) += 1, reg(R_T0) += 12, reg(R_A3) += 12, reg(R_A2) += 4, reg(R_A1) += 4) {
    const u32 to = reg(R_A3) + (PLAYER_RECORD_EQUIPMENT + EQUIP_ENTRY_SIZE);
    psp_store_u8(to, psp_load_u8(reg(R_T0)));
    psp_store_u8(to + 1, psp_load_u8(reg(R_T0) + 1));
    for (u32 h = 2; h < EQUIP_ENTRY_SIZE; h += 2) psp_store_u16(to + h, psp_load_u16(reg(R_T0) + h));
    for (u32 b = 0; b < 4; ++b) {
      psp_store_u8(reg(R_A1) + PLAYER_RECORD_COLOURS + b, psp_load_u8(reg(R_A2) + OWN_BYTES_FROM_CHARACTER + b));
    }
  }
  {
    const u32 record = reg(R_A0) + GAME_STATE_PLAYER_RECORDS;
    psp_store_u8(record + PLAYER_RECORD_BYTE_120, psp_load_u8(reg(R_A0) + GAME_STATE_OWN_NAME_COLOUR));
    for (u32 i = 0; i < 3; ++i) psp_store_u8(record + PLAYER_RECORD_LOW_BYTES + i, psp_load_u16(reg(R_A0) + GAME_STATE_CREATION_ANSWER + 2 * i));
    for (u32 i = 0; i < 5; ++i) psp_store_u8(record + PLAYER_RECORD_ID_LIST + i, psp_load_u8(reg(R_A0) + GAME_STATE_LOCAL_ID_LIST + i));
    reg(R_A1) = reg(R_A0) + GAME_STATE_CHARACTER_ID;
    reg(R_A0) = record + PLAYER_RECORD_CHARACTER_ID;
    reg(R_A2) = 8;
  }
  KIT_TAIL(memcpy);
  KIT_END();
}

// 0x08852954 variant_table_pick_by_direction: a1 variant, a2 value; v0 = the direction table's
// entry for the held direction (up, down, left, right in that order of precedence) or, with
// none held, a random one; three draws of stream 1 are made and dropped first. Frame: s0 the
// variant +0, s1 the value +4, ra +8.
KIT_BODY(variant_table_pick_by_direction) {
  KIT_BEGIN(variant_table_pick_by_direction);
  kit::frame_open(16);
  kit::save(R_RA, 8);
  kit::save(R_S1, 4);
  kit::save(R_S0, 0);
  reg(R_S0) = reg(R_A1) & 0xFF;
  reg(R_S1) = reg(R_A2) & 0xFF;
  draw_args();
  KIT_CALL_NOADDR(1, random16);
  draw_args();
  KIT_CALL_NOADDR(2, random16);
  draw_args();
  KIT_CALL_NOADDR(3, random16);
  {
    const u32 held = psp_load_u32(PAD_HELD_PTR);
    if ((held & PAD_DIRECTIONS) != 0) {
      reg(R_V0) = (held & PAD_UP) != 0 ? 0 : (held & PAD_DOWN) != 0 ? 1 : (held & PAD_LEFT) != 0 ? 2 : 3;
      goto pick;
    }
  }
  draw_args();
  KIT_CALL_NOADDR(4, random16);
  reg(R_V0) &= 3;
pick:
  reg(R_V0) = kit::sext16(psp_load_u16(DIRECTION_TABLE + 2 * (reg(R_V0) + 4 * reg(R_S1) + 68 * reg(R_S0))));
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_RA, 8);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
