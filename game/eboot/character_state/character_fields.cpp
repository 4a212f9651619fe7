// Small routines on single fields of a character record: the state byte and its previous value,
// the six per-part equipment bytes, a 16-bit value with a table default, and which of two
// counters is running.
#include "game/kit/prelude.h"

#include "game/eboot/character_state/player_character.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 STATE_KINDS = 11;
constexpr u32 STATE_EQUIPPED = 4;

constexpr u32 DEFAULT_KINDS = 6;

// With no value given (v0 = 0), the value at row t0, column a3 of entry a0 of table T.
void default_from(u32 table) {
  if (reg(R_V0) != 0) return;
  const u32 rows = psp_load_u32(table + 4 * (reg(R_A0) & 0xFF));
  reg(R_V0) = psp_load_u16(rows + 8 * (reg(R_T0) & 0xFF) + 2 * (reg(R_A3) & 0xFF));
}

}  // namespace

// 0x088d5b54 actor_byte1554_update
// v1 keeps the kind for the continuation; only the continuation that calls opens a frame.
KIT_ENTRIES(actor_byte1554_update, inner(0x088d5b98), inner(0x088d5bc4), inner(0x088d5bc8));
KIT_BODY(actor_byte1554_update) {
  KIT_BEGIN(actor_byte1554_update);
  psp_store_u8(reg(R_A0) + PLAYER_CHARACTER_PREVIOUS_STATE, psp_load_u8(reg(R_A0) + PLAYER_CHARACTER_STATE_BYTE));
  psp_store_u8(reg(R_A0) + PLAYER_CHARACTER_STATE_BYTE, 0);
  reg(R_V1) = psp_load_u8(reg(R_A0) + PLAYER_CHARACTER_KIND);
  if (reg(R_V1) >= STATE_KINDS) goto plain_return;
  KIT_JUMP(psp_load_u32(STATE_KIND_TABLE + 4 * reg(R_V1)));

  KIT_LABEL(0x088d5b98);  // the kind that may carry the equipped state
  if (reg(R_V1) != 1) goto plain_return;
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_RA, 4);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, actor_halfword1260_check);
  if ((reg(R_V0) & 0xFF) == 1) psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_STATE_BYTE, STATE_EQUIPPED);
  goto frame_return;

plain_return:
  KIT_LABEL(0x088d5bc4);
  KIT_RETURN();

frame_return:
  KIT_LABEL(0x088d5bc8);
  kit::restore(R_S0, 0);
  kit::restore(R_RA, 4);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x088d3a84 player_equip_bytes_refresh
// s0 the character, s1 the part, s2 the GameState across the loop.
KIT_ENTRIES(player_equip_bytes_refresh, inner(0x088d3a9c));
KIT_BODY(player_equip_bytes_refresh) {
  KIT_BEGIN(player_equip_bytes_refresh);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_S1, 4);
  kit::save(R_S2, 8);
  kit::save(R_RA, 12);
  reg(R_S0) = reg(R_A0);
  reg(R_S2) = psp_load_u32(GAME_STATE_PTR);
  reg(R_S1) = 0;
  KIT_LABEL(0x088d3a9c);  // one part
  for (; reg(R_S1) < PLAYER_PART_COUNT; reg(R_S1) += 1) {
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_PLAYER_INDEX);
    reg(R_A2) = reg(R_S1);
    KIT_CALL_NOADDR(1, player_equip_byte19_get);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_PART_EQUIP_BYTES + reg(R_S1), reg(R_V0));
  }
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_S2, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x088d6388 value_or_table_default
// v0 holds the value from the start; a0, a3 and t0 stay the index, column and row.
KIT_ENTRIES(value_or_table_default, inner(0x088d63b4), inner(0x088d63f8), inner(0x088d643c), inner(0x088d647c),
            inner(0x088d6480));
KIT_BODY(value_or_table_default) {
  KIT_BEGIN(value_or_table_default);
  reg(R_A1) &= 0xFF;
  reg(R_V0) = reg(R_A2) & 0xFFFF;
  if (reg(R_A1) >= DEFAULT_KINDS) goto done;
  KIT_JUMP(psp_load_u32(DEFAULT_KIND_TABLE + 4 * reg(R_A1)));

  KIT_LABEL(0x088d63b4);
  default_from(DEFAULT_TABLE_A);
  goto done;
  KIT_LABEL(0x088d63f8);
  default_from(DEFAULT_TABLE_B);
  goto done;
  KIT_LABEL(0x088d643c);
  default_from(DEFAULT_TABLE_C);
  goto done;
  KIT_LABEL(0x088d647c);  // kinds without a table: the value as given
  reg(R_V0) = reg(R_A2) & 0xFFFF;
done:
  KIT_LABEL(0x088d6480);
  reg(R_V0) &= 0xFFFF;
  KIT_RETURN();
  KIT_END();
}

// 0x088d69f0 actor_counter_state_get
KIT_BODY(actor_counter_state_get) {
  KIT_ENTER(actor_counter_state_get);
  if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_A0) + PLAYER_CHARACTER_FIRST_COUNTER))) > 0) {
    reg(R_V0) = 1;
  } else if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_A0) + PLAYER_CHARACTER_SECOND_COUNTER))) > 0) {
    reg(R_V0) = 2;
  } else {
    reg(R_V0) = 0;
  }
  KIT_RETURN();
}

}  // namespace game::eboot
