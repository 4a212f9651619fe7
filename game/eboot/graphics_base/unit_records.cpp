// Unit records of the GameState: their creation (defaults or a level-table row, the stamp of
// console, clock and counter), the two derived values with their bonuses, ranks and lookups;
// and the item flag bits beside them.
#include "game/kit/prelude.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/roster_record.h"

namespace game::eboot {
namespace {

constexpr u32 ITEM_FLAG_BITS = 0x6A7B4;     // from the item store
constexpr u32 ITEM_NONE = 0xFFFF;
constexpr u32 ITEM_LIMIT = 1261;

// A unit record is a RosterRecord.

// unit_record_init's frame: the date-time at +24, the network address at +40.
constexpr u32 INIT_DATE = 24;
constexpr u32 INIT_ADDRESS = 40;

// The part of a value that does not depend on calls: the truncated base plus its bonus byte,
// the code bonus and the flag bonuses.
struct ValueRule {
  u32 base;
  u32 bonus;
  u32 bit_low_a, add_low_a;  // bits of the low flag word and what they add (bit 32 = none)
  u32 bit_low_b, add_low_b;
};
constexpr ValueRule VALUE_A = {ROSTER_RECORD_LEVEL_VALUE_A, ROSTER_RECORD_BONUS_A, 22, 20, 29, 30};
constexpr ValueRule VALUE_B = {ROSTER_RECORD_LEVEL_VALUE_B, ROSTER_RECORD_BONUS_B, 23, 30, 32, 0};

u32 record_value(u32 r, const ValueRule& rule) {
  u32 v = kit::trunc_w(psp_load_float(r + rule.base)) + psp_load_u8(r + rule.bonus);
  if (kit::sext16(psp_load_u16(r + ROSTER_RECORD_GROWTH_VALUE)) == 7000) v += 20;
  const u32 low = psp_load_u32(r + ROSTER_RECORD_OWNED_ITEMS);
  if (rule.bit_low_a < 32 && ((low >> rule.bit_low_a) & 1) != 0) v += rule.add_low_a;
  if (rule.bit_low_b < 32 && ((low >> rule.bit_low_b) & 1) != 0) v += rule.add_low_b;
  if ((psp_load_u32(r + ROSTER_RECORD_OWNED_ITEMS + 4) & 1) != 0) v += 50;
  return v;
}

u32 item_flag_word(u32 store, u32 id) { return store + ITEM_FLAG_BITS + 4 * ((id & 0xFFFF) >> 5); }
u32 item_flag_bit(u32 id) { return 1u << (id & 31); }

}  // namespace

// 0x08857c40 unit_record_first_active: a0 GameState, a1 first index, v1 = a0 + 112 x a1 (as
// data_lookup_ac_id0 enters it); v0 = the first of records a1..2 of the array at +0x69BEC whose
// flag byte has bit 1 set, else 0.
KIT_BODY(unit_record_first_active) {
  KIT_ENTER(unit_record_first_active);
  while (kit::slt(reg(R_A1), 3)) {
    if ((psp_load_u8(reg(R_V1) + GAME_STATE_SAVED_RECORDS + ROSTER_RECORD_STATE) & 2) != 0) {
      reg(R_V0) = reg(R_V1) + GAME_STATE_SAVED_RECORDS;
      KIT_RETURN();
    }
    reg(R_V1) += ROSTER_RECORD_SIZE;
    reg(R_A1) += 1;
  }
  reg(R_V0) = 0;
  KIT_RETURN();
}

// 0x08857c98 item_flag_bit_test: a0 item store, a1 item id (low 16 bits); v0 = its bit, 0 for
// 0xFFFF and ids of 1261 and up.
KIT_BODY(item_flag_bit_test) {
  KIT_ENTER(item_flag_bit_test);
  const u32 id = reg(R_A1) & 0xFFFF;
  if (id == ITEM_NONE || id >= ITEM_LIMIT) {
    reg(R_V0) = 0;
  } else {
    reg(R_V0) = (psp_load_u32(item_flag_word(reg(R_A0), id)) & item_flag_bit(id)) != 0 ? 1 : 0;
  }
  KIT_RETURN();
}

// 0x08857cf0 item_flag_bit_set: a0 item store, a1 item id (unchecked).
KIT_BODY(item_flag_bit_set) {
  KIT_ENTER(item_flag_bit_set);
  const u32 word = item_flag_word(reg(R_A0), reg(R_A1));
  psp_store_u32(word, psp_load_u32(word) | item_flag_bit(reg(R_A1)));
  KIT_RETURN();
}

// 0x08857d2c item_flag_clear: a0 item store, a1 item id (unchecked).
KIT_BODY(item_flag_clear) {
  KIT_ENTER(item_flag_clear);
  const u32 word = item_flag_word(reg(R_A0), reg(R_A1));
  psp_store_u32(word, psp_load_u32(word) & ~item_flag_bit(reg(R_A1)));
  KIT_RETURN();
}

// 0x08857d6c unit_template_get: v0 = the template entry of record number a1.
KIT_BODY(unit_template_get) {
  KIT_ENTER(unit_template_get);
  reg(R_V0) = TEMPLATE_TABLE + 6 * reg(R_A1);
  KIT_RETURN();
}

// 0x08857d88 unit_flag_class: a1 record; v0 = 1..8 for the first of bits 10..17 of its word +52
// that is set, else 0.
KIT_BODY(unit_flag_class) {
  KIT_ENTER(unit_flag_class);
  const u32 w = psp_load_u32(reg(R_A1) + ROSTER_RECORD_OWNED_ITEMS);
  reg(R_V0) = 0;
  for (u32 bit = 10; bit <= 17; ++bit) {
    if (((w >> bit) & 1) != 0) {
      reg(R_V0) = bit - 9;
      break;
    }
  }
  KIT_RETURN();
}

// 0x08857e6c unit_stat_a_default: unit_stat_a with the flag 0.
KIT_BODY(unit_stat_a_default) {
  KIT_ENTER(unit_stat_a_default);
  reg(R_A2) = 0;
  KIT_TAIL(unit_stat_a);
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S1_S0{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};

// 0x08857e74 unit_stat_a: a0 GameState, a1 record, a2 flag (low byte 0 allows the player
// path); v0 = value A. 16-byte frame: ra +8, s1 +4, s0 +0; s0 the record, then the value; s1 the
// flag.
KIT_BODY(unit_stat_a) {
  KIT_BEGIN(unit_stat_a);
  KIT_FRAME_OPEN(FRAME16_RA_S1_S0);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  KIT_CALL_NOADDR(1, data_lookup_ac_id0);
  if (reg(R_V0) != 0 && (reg(R_S1) & 0xFF) == 0 &&
      (psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) == 0) {
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(2, player_table_get);
    if (reg(R_V0) != 0) {
      reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(3, player_table_get);
      reg(R_A0) = reg(R_V0);
      KIT_CALL_NOADDR(4, player_float_to_short_update);
      reg(R_V0) &= 0xFFFF;
      goto done;
    }
  }
  reg(R_S0) = record_value(reg(R_S0), VALUE_A);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(5, player_table_get);
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = 192;
    KIT_CALL_NOADDR(6, player_skill_list_contains);
    if ((reg(R_V0) & 0xFF) == 1) reg(R_S0) += 40;
  }
  reg(R_V0) = reg(R_S0);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08858008 unit_stat_b_default: unit_stat_b with the flag 0.
KIT_BODY(unit_stat_b_default) {
  KIT_ENTER(unit_stat_b_default);
  reg(R_A2) = 0;
  KIT_TAIL(unit_stat_b);
}

// 0x08858010 unit_stat_b: as unit_stat_a for value B: the player path answers the player's
// halfword +0x422, the base is +28 with the bonus byte +77, bit 23 of +52 adds 30, skill 193 adds
// 60. The same frame and registers.
KIT_BODY(unit_stat_b) {
  KIT_BEGIN(unit_stat_b);
  KIT_FRAME_OPEN(FRAME16_RA_S1_S0);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  KIT_CALL_NOADDR(1, data_lookup_ac_id0);
  if (reg(R_V0) != 0 && (reg(R_S1) & 0xFF) == 0 &&
      (psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) == 0) {
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(2, player_table_get);
    if (reg(R_V0) != 0) {
      reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(3, player_table_get);
      reg(R_V0) = psp_load_u16(reg(R_V0) + PLAYER_CHARACTER_RATING);
      goto done;
    }
  }
  reg(R_S0) = record_value(reg(R_S0), VALUE_B);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(4, player_table_get);
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = 193;
    KIT_CALL_NOADDR(5, player_skill_list_contains);
    if ((reg(R_V0) & 0xFF) == 1) reg(R_S0) += 60;
  }
  reg(R_V0) = reg(R_S0);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08858184 unit_stat_a_rank: v0 = 0 for a value A below 151, 1 below 301, else 2. 16-byte
// frame: ra +12.
constexpr kit::frame_layout UNIT_STAT_A_RANK_FRAME{16, {{R_RA, 12}}};
KIT_BODY(unit_stat_a_rank) {
  KIT_BEGIN(unit_stat_a_rank);
  KIT_FRAME_OPEN(UNIT_STAT_A_RANK_FRAME);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(1, unit_stat_a);
  reg(R_V0) = reg(R_V0) < 151 ? 0 : (reg(R_V0) < 301 ? 1 : 2);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088581c0 unit_code_class: a1 a code (low 16 bits); v0 = 0..5 by the thresholds 1000, 2500,
// 4500, 6000 and 7000.
KIT_BODY(unit_code_class) {
  KIT_ENTER(unit_code_class);
  const u32 c = reg(R_A1) & 0xFFFF;
  constexpr u32 LIMITS[5] = {1000, 2500, 4500, 6000, 7000};
  u32 rank = 0;
  while (rank < 5 && c >= LIMITS[rank]) ++rank;
  reg(R_V0) = rank;
  KIT_RETURN();
}

// 0x0885821c unit_float_table_get: stores the float of index a2 at a0 (a1 not read).
KIT_BODY(unit_float_table_get) {
  KIT_ENTER(unit_float_table_get);
  psp_store_u32(reg(R_A0), psp_load_u32(FLOAT_TABLE + 4 * reg(R_A2)));
  KIT_RETURN();
}

// 0x08858238 unit_record_init: a0 GameState (s0), a1 record (s1), a2 mode (1 = defaults, else
// from the level table). 48-byte frame: the date-time at +24, the network address at +40; ours
// besides: ra +20, s1 +16, s0 +12.
constexpr kit::frame_layout UNIT_RECORD_INIT_FRAME{48, {{R_RA, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_BODY(unit_record_init) {
  KIT_BEGIN(unit_record_init);
  KIT_FRAME_OPEN(UNIT_RECORD_INIT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (reg(R_A2) == 1) {
    const u32 r = reg(R_S1);
    psp_store_u8(r + ROSTER_RECORD_VISITOR_LEVEL, 1);
    psp_store_u16(r + ROSTER_RECORD_GROWTH, 0);
    const u32 level = kit::sext8(psp_load_u8(r + ROSTER_RECORD_LEVEL));
    psp_store_u16(r + ROSTER_RECORD_GROWTH_VALUE, kit::slt(level, 4) ? 3500 : (kit::slt(level, 8) ? 4000 : 4500));
    psp_store_float(r + ROSTER_RECORD_LEVEL_VALUE_A, 10.0f);
    psp_store_float(r + ROSTER_RECORD_LEVEL_VALUE_B, 10.0f);
    psp_store_u8(r + ROSTER_RECORD_LEVEL_BYTES + 1, 11);
    psp_store_u8(r + ROSTER_RECORD_LEVEL_BYTES, 100);
    kit::div(psp_load_u8(r + ROSTER_RECORD_NAME_NUMBER) + kit::sext8(psp_load_u8(r + ROSTER_RECORD_TYPE)) +
                 kit::sext8(psp_load_u8(r + ROSTER_RECORD_CATEGORY)),
             16);
    psp_store_u8(r + ROSTER_RECORD_VALUES_74 + 1, guest_regs.hi);
    psp_store_u8(r + ROSTER_RECORD_VALUE_44, (psp_load_u8(r + ROSTER_RECORD_NAME_NUMBER) + psp_load_u8(r + ROSTER_RECORD_TYPE)) & 1);
  } else {
    {
      const u32 r = reg(R_S1);
      const u32 i = (kit::sext8(psp_load_u8(r + ROSTER_RECORD_LEVEL)) - 1) & 0xFF;
      psp_store_u8(r + ROSTER_RECORD_VISITOR_LEVEL, i);
      psp_store_u16(r + ROSTER_RECORD_GROWTH, i == 0 ? 0 : psp_load_u16(PARTNER_GROWTH_LEVEL_TABLE + 6 * (i - 1)));
      psp_store_u16(r + ROSTER_RECORD_GROWTH_VALUE, 3500);
      const u32 entry = PARTNER_GROWTH_LEVEL_TABLE + 6 * i;
      psp_store_float(r + ROSTER_RECORD_LEVEL_VALUE_A, static_cast<f32>(static_cast<s32>(psp_load_u8(entry + 2) + 10)));
      psp_store_float(r + ROSTER_RECORD_LEVEL_VALUE_B, static_cast<f32>(static_cast<s32>(psp_load_u8(entry + 3) + 10)));
      psp_store_u8(r + ROSTER_RECORD_LEVEL_BYTES + 1, psp_load_u8(entry + 5) + 11);
      psp_store_u8(r + ROSTER_RECORD_LEVEL_BYTES, psp_load_u8(entry + 4) + 100);
    }
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(1, random16);
    psp_store_u8(reg(R_S1) + ROSTER_RECORD_VALUES_74 + 1, reg(R_V0) & 15);
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(2, random16);
    psp_store_u8(reg(R_S1) + ROSTER_RECORD_VALUE_44, (reg(R_V0) & 1) == 0 ? 1 : 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 93;
    KIT_CALL_NOADDR(3, progress_flag_test);
    if ((reg(R_V0) & 0xFF) == 1) psp_store_u32(reg(R_S1) + ROSTER_RECORD_VISITOR_POINTS, 15);
  }
  psp_store_u8(reg(R_S1) + ROSTER_RECORD_BONUS_A, 0);
  psp_store_u8(reg(R_S1) + ROSTER_RECORD_BONUS_B, 0);
  psp_store_u8(reg(R_S1) + ROSTER_RECORD_ORDER_ITEMS, 0xFF);
  psp_store_u8(reg(R_S1) + ROSTER_RECORD_ORDER_ITEMS + 1, 0xFF);
  psp_store_u8(reg(R_S1) + ROSTER_RECORD_ORDER_ITEMS + 2, 0xFF);
  reg(R_A0) = reg(R_S1) + ROSTER_RECORD_IDENTITY;
  reg(R_A1) = reg(R_S0) + GAME_STATE_CHARACTER_ID;
  reg(R_A2) = 8;
  KIT_CALL_NOADDR(4, memcpy);
  reg(R_A0) = reg(R_SP) + INIT_ADDRESS;
  KIT_IMPORT_NOADDR(5, sceWlanGetEtherAddr);
  reg(R_A0) = reg(R_SP) + INIT_DATE;
  KIT_IMPORT_NOADDR(6, sceRtcGetCurrentClockLocalTime);
  {
    const u32 stamp = reg(R_S1) + ROSTER_RECORD_IDENTITY + 8;
    const u32 date = reg(R_SP) + INIT_DATE;
    const u32 day = psp_load_u16(date + 4);
    const u32 counter_at = reg(R_S0) + GAME_STATE_UNIT_COUNTER;
    const u32 counter = psp_load_u16(counter_at);
    for (u32 i = 0; i < 3; ++i) psp_store_u8(stamp + i, psp_load_u8(reg(R_SP) + INIT_ADDRESS + 3 + i));
    psp_store_u8(stamp + 3, psp_load_u16(date + 0));
    psp_store_u8(stamp + 4, ((psp_load_u16(date + 2) & 15) << 4) | ((day >> 1) & 15));
    psp_store_u8(stamp + 5, ((day & 1) << 7) | (psp_load_u16(date + 8) & 31));
    psp_store_u8(stamp + 6, ((counter >> 2) & 0xC0) | (psp_load_u16(date + 10) & 63));
    psp_store_u8(stamp + 7, counter);
    psp_store_u16(counter_at, counter + 1);
  }
  reg(R_A0) = reg(R_S1) + ROSTER_RECORD_NAME;
  reg(R_A1) = psp_load_u32(GAME_STATE_PTR) + GAME_STATE_CHARACTER;
  reg(R_A2) = 18;
  KIT_CALL_NOADDR(7, memcpy);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
