// GameState accessors: the 512 progress flags, the 128 flag-word bits, the record-id flags and
// their eight-id level, the clamped balances and total, the play clock, the mode-byte query,
// the menu button word, and the per-kind tallies, records and group aggregates. None checks its
// index: callers keep to the ranges the record defines.
#include "game/kit/prelude.h"

#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 FLAG_VALUE_TABLE_WORDS = 0x6ADF0;  // the flag words that flag_value_position names
constexpr u32 RECORD_ID_END = 60000;
constexpr u32 NOT_FOUND = 0xFFFF;
constexpr u32 BALANCE_MAX = 9999999;
constexpr u32 PLAY_TIME_MAX = 35999999;
constexpr u32 TALLY_MAX = 9999;
constexpr u32 KIND_LIST_END = 255;
constexpr u32 SUB_RECORD_OP_DISPATCH = 0x09C19080;

// Progress flag n: bit n & 15 of halfword n / 16 (quotient toward zero).
inline u32 progress_halfword(u32 record, u32 n) {
  return record + GAME_STATE_PROGRESS_FLAGS + 2 * static_cast<u32>(static_cast<s32>(n) / 16);
}
inline u32 flag_word(u32 record, u32 n) { return record + GAME_STATE_FLAG_WORDS + 4 * kit::sra(n, 5); }

void balance_add(u32 field, u32 amount) {
  psp_store_u32(field, psp_load_u32(field) + amount);
  if (static_cast<s32>(psp_load_u32(field)) >= static_cast<s32>(BALANCE_MAX + 1)) psp_store_u32(field, BALANCE_MAX);
  if (static_cast<s32>(psp_load_u32(field)) < 0) psp_store_u32(field, 0);
}

void tally_add(u32 element, u32 amount) {
  psp_store_u16(element, psp_load_u16(element) + amount);
  if (psp_load_u16(element) >= TALLY_MAX + 1) psp_store_u16(element, TALLY_MAX);
}

inline u32 capped_tally(u32 sum) {
  sum &= 0xFFFF;
  return sum >= TALLY_MAX + 1 ? TALLY_MAX : sum;
}

inline u32 group_list(u32 group) { return psp_load_u32(KIND_GROUP_TABLE + 4 * (group & 0xFF)); }

inline f32 percent_of_scale(u32 index, f32 value) {
  const f32 product = psp_load_float(KIND_SCALE_TABLE + 4 * (index & 0xFF)) * value;
  return product / 100.0f;
}

}  // namespace

// 0x0884fac4 progress_flag_set: a0 GameState, a1 flag.
KIT_BODY(progress_flag_set) {
  KIT_ENTER(progress_flag_set);
  const u32 h = progress_halfword(reg(R_A0), reg(R_A1));
  psp_store_u16(h, psp_load_u16(h) | ((1u << (reg(R_A1) & 15)) & 0xFFFF));
  KIT_RETURN();
}

// 0x0884fafc progress_flag_clear: a0 GameState, a1 flag; the other fifteen bits kept.
KIT_BODY(progress_flag_clear) {
  KIT_ENTER(progress_flag_clear);
  const u32 h = progress_halfword(reg(R_A0), reg(R_A1));
  psp_store_u16(h, psp_load_u16(h) & ~(1u << (reg(R_A1) & 15)) & 0xFFFF);
  KIT_RETURN();
}

// 0x0884fb38 progress_flag_test: a0 GameState, a1 flag; v0 1 or 0.
KIT_BODY(progress_flag_test) {
  KIT_ENTER(progress_flag_test);
  const u32 h = progress_halfword(reg(R_A0), reg(R_A1));
  reg(R_V0) = (psp_load_u16(h) & (1u << (reg(R_A1) & 15))) != 0 ? 1 : 0;
  KIT_RETURN();
}

// 0x088505e0 flag_word_bit_set: a0 GameState, a1 bit.
KIT_BODY(flag_word_bit_set) {
  KIT_ENTER(flag_word_bit_set);
  const u32 w = flag_word(reg(R_A0), reg(R_A1));
  psp_store_u32(w, psp_load_u32(w) | kit::sll(1, reg(R_A1)));
  KIT_RETURN();
}

// 0x08850618 flag_word_bit_test: a0 GameState, a1 bit; v0 1 or 0.
KIT_BODY(flag_word_bit_test) {
  KIT_ENTER(flag_word_bit_test);
  reg(R_V0) = (psp_load_u32(flag_word(reg(R_A0), reg(R_A1))) & kit::sll(1, reg(R_A1))) != 0 ? 1 : 0;
  KIT_RETURN();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_S0_RA{16, {{R_S0, 0}, {R_RA, 4}}};

// 0x08850648 flag_word_clear_by_value: a0 GameState, a1 a value of the flag value table; clears
// the bit its position names (bit 0 for a value not in the table). Frame of 16: s0 +0, ra +4.
KIT_BODY(flag_word_clear_by_value) {
  KIT_BEGIN(flag_word_clear_by_value);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, flag_value_position);
  {
    const u32 p = reg(R_V0);
    const u32 w = reg(R_S0) + FLAG_VALUE_TABLE_WORDS + 4 * kit::sra(p, 5);
    psp_store_u32(w, psp_load_u32(w) & ~kit::sll(1, p));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0884fdc4 record_id_index: a1 id (low 16 bits); v0 its position in the id list or 0xFFFF.
// At the loop head v0 is the position and v1 the entry's address.
KIT_ENTRIES(record_id_index, inner(0x0884fde4), inner(0x0884fe08));
KIT_BODY(record_id_index) {
  KIT_BEGIN(record_id_index);
  reg(R_A0) = RECORD_ID_LIST;
  reg(R_V1) = RECORD_ID_LIST;
  reg(R_V0) = NOT_FOUND;
  if (psp_load_u16(reg(R_V1)) == RECORD_ID_END) goto done;
  reg(R_V0) = 0;
  KIT_LABEL(0x0884fde4);  // compare one entry
  while (psp_load_u16(reg(R_V1)) != (reg(R_A1) & 0xFFFF)) {
    reg(R_V1) += 2;
    reg(R_V0) = (reg(R_V0) + 1) & 0xFFFF;
    if (psp_load_u16(reg(R_V1)) == RECORD_ID_END) {
      reg(R_V0) = NOT_FOUND;
      break;
    }
  }
done:
  KIT_LABEL(0x0884fe08);  // return v0
  KIT_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_S0_RA_2{16, {{R_S0, 8}, {R_RA, 12}}};

// 0x0884fe10 record_id_flag_set: a0 GameState, a1 id; nothing for an id not in the list.
// Frame of 16: s0 +8, ra +12.
KIT_BODY(record_id_flag_set) {
  KIT_BEGIN(record_id_flag_set);
  KIT_FRAME_OPEN(FRAME16_S0_RA_2);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, record_id_index);
  if (reg(R_V0) != NOT_FOUND) {
    const u32 w = reg(R_S0) + GAME_STATE_RECORD_ID_FLAGS + 4 * (reg(R_V0) >> 5);
    psp_store_u32(w, psp_load_u32(w) | kit::sll(1, reg(R_V0)));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0884fe80 record_id_flag_test: a0 GameState, a1 id; v0 1 when recorded, else 0. Frame as
// the setter's.
KIT_BODY(record_id_flag_test) {
  KIT_BEGIN(record_id_flag_test);
  KIT_FRAME_OPEN(FRAME16_S0_RA_2);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, record_id_index);
  if (reg(R_V0) == NOT_FOUND) {
    reg(R_V0) = 0;
  } else {
    const u32 w = reg(R_S0) + GAME_STATE_RECORD_ID_FLAGS + 4 * (reg(R_V0) >> 5);
    reg(R_V0) = (psp_load_u32(w) & kit::sll(1, reg(R_V0))) != 0 ? 1 : 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

constexpr kit::frame_layout RECORD_HIGHEST_OF_EIGHT_IDS_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
// 0x0884fcb0 record_highest_of_eight_ids: a0 GameState; v0 8..1 for the highest of the eight
// level ids recorded, 0 for none. Frame of 16: s0 +8, ra +12.
KIT_BODY(record_highest_of_eight_ids) {
  KIT_BEGIN(record_highest_of_eight_ids);
  KIT_FRAME_OPEN(RECORD_HIGHEST_OF_EIGHT_IDS_FRAME);
  reg(R_S0) = reg(R_A0);
#define RTL_LEVEL_TEST(N, ID, LEVEL)             \
  reg(R_A0) = reg(R_S0);                         \
  reg(R_A1) = (ID);                              \
  KIT_CALL_NOADDR(N, record_id_flag_test);       \
  if ((reg(R_V0) & 0xFF) == 1) {                 \
    reg(R_V0) = (LEVEL);                         \
    goto done;                                   \
  }
  RTL_LEVEL_TEST(1, 3228, 8)
  RTL_LEVEL_TEST(2, 3103, 7)
  RTL_LEVEL_TEST(3, 3009, 6)
  RTL_LEVEL_TEST(4, 2201, 5)
  RTL_LEVEL_TEST(5, 2120, 4)
  RTL_LEVEL_TEST(6, 1218, 3)
  RTL_LEVEL_TEST(7, 1201, 2)
  RTL_LEVEL_TEST(8, 1104, 1)
#undef RTL_LEVEL_TEST
  reg(R_V0) = 0;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0884fba4 balance_add_clamped: a0 GameState, a1 signed amount; Balance kept in 0..9,999,999.
KIT_BODY(balance_add_clamped) {
  KIT_ENTER(balance_add_clamped);
  balance_add(reg(R_A0) + GAME_STATE_BALANCE, reg(R_A1));
  KIT_RETURN();
}

// 0x0884fc0c second_balance_add_clamped: the same on SecondBalance.
KIT_BODY(second_balance_add_clamped) {
  KIT_ENTER(second_balance_add_clamped);
  balance_add(reg(R_A0) + GAME_STATE_SECOND_BALANCE, reg(R_A1));
  KIT_RETURN();
}

// 0x0885058c accumulated_total_add: a0 GameState, a1 amount; v0 the new total, capped at
// 9,999,999 by an unsigned test (a sum that wraps below zero saturates too).
KIT_BODY(accumulated_total_add) {
  KIT_ENTER(accumulated_total_add);
  const u32 field = reg(R_A0) + GAME_STATE_ACCUMULATED;
  const u32 sum = psp_load_u32(field) + reg(R_A1);
  psp_store_u32(field, sum < BALANCE_MAX + 1 ? sum : BALANCE_MAX);
  reg(R_V0) = psp_load_u32(field);
  KIT_RETURN();
}

// 0x08850fb8 play_clock_tick: a0 GameState; the frame counter advances, and every value that is
// a multiple of 30 (0 included) adds a second of play time up to 35,999,999.
KIT_BODY(play_clock_tick) {
  KIT_ENTER(play_clock_tick);
  const u32 counter = reg(R_A0) + GAME_STATE_FRAME_COUNTER;
  psp_store_u16(counter, (psp_load_u16(counter) + 1) & 0xFFFF);
  if (psp_load_u16(counter) % 30 == 0) {
    const u32 time = reg(R_A0) + GAME_STATE_PLAY_TIME;
    const u32 seconds = psp_load_u32(time) + 1;
    psp_store_u32(time, seconds < PLAY_TIME_MAX + 1 ? seconds : PLAY_TIME_MAX);
  }
  KIT_RETURN();
}

// 0x0884fa5c byte46_kind_switch: a0 GameState, a1 selector; v0 0 for ModeByte outside 3..8,
// else the answer the executable's jump table picks (its arms are registered entries here).
KIT_ENTRIES(byte46_kind_switch, inner(0x0884fa8c), inner(0x0884fa94), inner(0x0884faa4), inner(0x0884fab8),
            inner(0x0884fabc));
KIT_BODY(byte46_kind_switch) {
  KIT_BEGIN(byte46_kind_switch);
  {
    const u32 k = psp_load_u8(reg(R_A0) + GAME_STATE_MODE_BYTE);
    if (k - 3 < 6) KIT_JUMP(psp_load_u32(MODE_SWITCH_TABLE + 4 * (k - 3)));
  }
  reg(R_V0) = 0;
  KIT_RETURN();
  KIT_LABEL(0x0884fa8c);  // 1
  reg(R_V0) = 1;
  goto done;
  KIT_LABEL(0x0884fa94);  // 1 for selector 0
  reg(R_V0) = reg(R_A1) == 0 ? 1 : 0;
  goto done;
  KIT_LABEL(0x0884faa4);  // 0 for selector 2
  reg(R_V0) = reg(R_A1) == 2 ? 0 : 1;
  goto done;
  KIT_LABEL(0x0884fab8);  // 0
  reg(R_V0) = 0;
done:
  KIT_LABEL(0x0884fabc);
  KIT_RETURN();
  KIT_END();
}

// 0x0884fb6c buttons_unless_blocked: v0 the menu button word: directions from the auto-repeat
// word, every other button on the frame it is pressed; 0 while menu input is blocked.
KIT_BODY(buttons_unless_blocked) {
  KIT_ENTER(buttons_unless_blocked);
  if (psp_load_u8(psp_load_u32(OSK_SYSTEM_PTR) + OSK_SYSTEM_ACTIVE) != 0) {
    reg(R_V0) = 0;
  } else {
    reg(R_V0) = ((psp_load_u32(PAD_LATCHED_PTR) & 0xF0) | psp_load_u32(PAD_PRESSED_WORD)) & 0xFFFF;
  }
  KIT_RETURN();
}

// 0x0885057c sub_record_op1_call: operation 1 of the sub-overlay's record dispatch on its record
// (a jump; the sub-overlay must be loaded).
KIT_BODY(sub_record_op1_call) {
  KIT_BEGIN(sub_record_op1_call);
  reg(R_A0) = psp_load_u32(ID_CONDITION_OBJECT_PTR);
  reg(R_A1) = 1;
  KIT_JUMP(SUB_RECORD_OP_DISPATCH);
  KIT_END();
}

// --- Per-kind tallies and records.

// 0x0884feec kind_tally_a_add: a0 GameState, a1 kind (byte), a2 amount; capped at 9999.
KIT_BODY(kind_tally_a_add) {
  KIT_ENTER(kind_tally_a_add);
  tally_add(reg(R_A0) + GAME_STATE_KIND_TALLY_A + 2 * (reg(R_A1) & 0xFF), reg(R_A2));
  KIT_RETURN();
}

// 0x0884ff80 kind_tally_b_add: the same on the second tally.
KIT_BODY(kind_tally_b_add) {
  KIT_ENTER(kind_tally_b_add);
  tally_add(reg(R_A0) + GAME_STATE_KIND_TALLY_B + 2 * (reg(R_A1) & 0xFF), reg(R_A2));
  KIT_RETURN();
}

// 0x0884ff24 kind_tally_a_get
KIT_BODY(kind_tally_a_get) {
  KIT_ENTER(kind_tally_a_get);
  reg(R_V0) = psp_load_u16(reg(R_A0) + GAME_STATE_KIND_TALLY_A + 2 * (reg(R_A1) & 0xFF));
  KIT_RETURN();
}

// 0x0884ff38 kind_tally_b_get
KIT_BODY(kind_tally_b_get) {
  KIT_ENTER(kind_tally_b_get);
  reg(R_V0) = psp_load_u16(reg(R_A0) + GAME_STATE_KIND_TALLY_B + 2 * (reg(R_A1) & 0xFF));
  KIT_RETURN();
}

// 0x0884ff4c kind_tally_sum: both tallies of a kind, capped at 9999.
KIT_BODY(kind_tally_sum) {
  KIT_ENTER(kind_tally_sum);
  const u32 k = 2 * (reg(R_A1) & 0xFF);
  reg(R_V0) = capped_tally(psp_load_u16(reg(R_A0) + GAME_STATE_KIND_TALLY_A + k) +
                           psp_load_u16(reg(R_A0) + GAME_STATE_KIND_TALLY_B + k));
  KIT_RETURN();
}

// 0x0884ffb8 kind_high_get: a1 kind (halfword).
KIT_BODY(kind_high_get) {
  KIT_ENTER(kind_high_get);
  reg(R_V0) = psp_load_u16(reg(R_A0) + GAME_STATE_KIND_HIGH + 2 * (reg(R_A1) & 0xFFFF));
  KIT_RETURN();
}

// 0x0884ffcc kind_low_get: a1 kind (halfword).
KIT_BODY(kind_low_get) {
  KIT_ENTER(kind_low_get);
  reg(R_V0) = psp_load_u16(reg(R_A0) + GAME_STATE_KIND_LOW + 2 * (reg(R_A1) & 0xFFFF));
  KIT_RETURN();
}

// 0x0884ffe0 kind_high_update: a2 stored when greater than the record.
KIT_BODY(kind_high_update) {
  KIT_ENTER(kind_high_update);
  const u32 e = reg(R_A0) + GAME_STATE_KIND_HIGH + 2 * (reg(R_A1) & 0xFFFF);
  if (psp_load_u16(e) < (reg(R_A2) & 0xFFFF)) psp_store_u16(e, reg(R_A2));
  KIT_RETURN();
}

// 0x08850010 kind_low_update: a2 stored when there is no record or it is smaller.
KIT_BODY(kind_low_update) {
  KIT_ENTER(kind_low_update);
  const u32 e = reg(R_A0) + GAME_STATE_KIND_LOW + 2 * (reg(R_A1) & 0xFFFF);
  if (psp_load_u16(e) == 0 || (reg(R_A2) & 0xFFFF) < psp_load_u16(e)) psp_store_u16(e, reg(R_A2));
  KIT_RETURN();
}

// 0x0884fc74 group_first_kind: a1 group; v0 the first kind byte of its list (255 when empty).
KIT_BODY(group_first_kind) {
  KIT_ENTER(group_first_kind);
  reg(R_V0) = psp_load_u8(group_list(reg(R_A1)));
  KIT_RETURN();
}

// 0x0884fc94 group_kind_list: a1 group; v0 the address of its kind list.
KIT_BODY(group_kind_list) {
  KIT_ENTER(group_kind_list);
  reg(R_V0) = group_list(reg(R_A1));
  KIT_RETURN();
}

// The group walks: frame of 32, s0 the record +0, s1 the list cursor +4, s2 the out-pointer
// +8, s3 the best value or the sum +12, ra +16; at the loop heads these registers hold them.
constexpr kit::frame_layout RTL_GROUP_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 16}}};

// 0x0885028c group_high_max: a1 group, a2 a byte for the kind of the maximum or 0; v0 the
// largest record (0 when none; ties keep the earlier kind).
KIT_ENTRIES(group_high_max, inner(0x088502d8));
KIT_BODY(group_high_max) {
  KIT_BEGIN(group_high_max);
  KIT_FRAME_OPEN(RTL_GROUP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = group_list(reg(R_A1));
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = 0;
  KIT_LABEL(0x088502d8);  // next kind
  while (psp_load_u8(reg(R_S1)) != KIND_LIST_END) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u8(reg(R_S1));
    KIT_CALL_NOADDR(1, kind_high_get);
    if (reg(R_S3) < reg(R_V0)) {
      reg(R_S3) = reg(R_V0);
      if (reg(R_S2) != 0) psp_store_u8(reg(R_S2), psp_load_u8(reg(R_S1)));
    }
    reg(R_S1) += 1;
  }
  reg(R_V0) = reg(R_S3);
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x08850338 group_low_min: a1 group, a2 a byte for the kind of the minimum or 0; v0 the
// smallest non-zero record (0 when none).
KIT_ENTRIES(group_low_min, inner(0x08850384));
KIT_BODY(group_low_min) {
  KIT_BEGIN(group_low_min);
  KIT_FRAME_OPEN(RTL_GROUP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = group_list(reg(R_A1));
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = 0;
  KIT_LABEL(0x08850384);  // next kind
  while (psp_load_u8(reg(R_S1)) != KIND_LIST_END) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u8(reg(R_S1));
    KIT_CALL_NOADDR(1, kind_low_get);
    if (reg(R_V0) != 0 && (reg(R_S3) == 0 || reg(R_V0) < reg(R_S3))) {
      reg(R_S3) = reg(R_V0);
      if (reg(R_S2) != 0) psp_store_u8(reg(R_S2), psp_load_u8(reg(R_S1)));
    }
    reg(R_S1) += 1;
  }
  reg(R_V0) = reg(R_S3);
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x088503f8 group_tally_a_sum: a1 group; v0 the group's first tallies summed, capped at 9999.
KIT_ENTRIES(group_tally_a_sum, inner(0x08850438));
KIT_BODY(group_tally_a_sum) {
  KIT_BEGIN(group_tally_a_sum);
  KIT_FRAME_OPEN(RTL_GROUP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = group_list(reg(R_A1));
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = 0;
  KIT_LABEL(0x08850438);  // next kind
  while (psp_load_u8(reg(R_S1)) != KIND_LIST_END) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u8(reg(R_S1));
    KIT_CALL_NOADDR(1, kind_tally_a_get);
    reg(R_S3) = (reg(R_S3) + reg(R_V0)) & 0xFFFF;
    reg(R_S1) += 1;
  }
  reg(R_V0) = capped_tally(reg(R_S3));
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x0885048c group_tally_b_sum: the same over the second tallies.
KIT_ENTRIES(group_tally_b_sum, inner(0x088504cc));
KIT_BODY(group_tally_b_sum) {
  KIT_BEGIN(group_tally_b_sum);
  KIT_FRAME_OPEN(RTL_GROUP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = group_list(reg(R_A1));
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = 0;
  KIT_LABEL(0x088504cc);  // next kind
  while (psp_load_u8(reg(R_S1)) != KIND_LIST_END) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u8(reg(R_S1));
    KIT_CALL_NOADDR(1, kind_tally_b_get);
    reg(R_S3) = (reg(R_S3) + reg(R_V0)) & 0xFFFF;
    reg(R_S1) += 1;
  }
  reg(R_V0) = capped_tally(reg(R_S3));
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x08850520 group_tally_sum: a1 group; v0 both group sums together, capped at 9999. Frame of
// 16: s0 (record) +0, s1 (group) +4, s2 (first sum) +8, ra +12.
constexpr kit::frame_layout GROUP_TALLY_SUM_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_BODY(group_tally_sum) {
  KIT_BEGIN(group_tally_sum);
  KIT_FRAME_OPEN(GROUP_TALLY_SUM_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR(1, group_tally_a_sum);
  reg(R_S2) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(2, group_tally_b_sum);
  reg(R_V0) = capped_tally(reg(R_S2) + reg(R_V0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08850044 group_tally_at_least: a1 group, a2 threshold; v0 1 when the group's sum reaches it
// (16-bit comparison). Frame of 16: s0 (threshold) +0, ra +4.
KIT_BODY(group_tally_at_least) {
  KIT_BEGIN(group_tally_at_least);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A2);
  KIT_CALL_NOADDR(1, group_tally_sum);
  reg(R_V0) = (reg(R_V0) & 0xFFFF) >= (reg(R_S0) & 0xFFFF) ? 1 : 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08850238 table_percent_scale: a1 index (byte), a2 unsigned value; f0 = scale[i] * a2 / 100,
// single precision, the product first.
KIT_BODY(table_percent_scale) {
  KIT_ENTER(table_percent_scale);
  guest_regs.f[0] = percent_of_scale(reg(R_A1), static_cast<f32>(reg(R_A2)));
  KIT_RETURN();
}

constexpr kit::frame_layout RTL_SCALED_BODY_FRAME{32, {{R_S0, 0}, {R_RA, 4}}};
// 0x08850078 kind_high_scaled / 0x08850158 kind_low_scaled: a1 kind or group (byte), a2 mode;
// f0 = the record (mode 0) or the group's extreme (other modes) scaled by scale[a1] / 100.
// Frame of 32: s0 (a1) +0, ra +4, the out byte of the group routine at +31 (not read).
#define RTL_SCALED_BODY(F, GET, GROUP)                          \
  KIT_BODY(F) {                                                 \
    KIT_BEGIN(F);                                               \
    KIT_FRAME_OPEN(RTL_SCALED_BODY_FRAME);                      \
    reg(R_S0) = reg(R_A1);                                      \
    if (reg(R_A2) == 0) {                                       \
      reg(R_A1) &= 0xFF;                                        \
      KIT_CALL_NOADDR(1, GET);                                  \
    } else {                                                    \
      reg(R_A2) = reg(R_SP) + 31;                               \
      KIT_CALL_NOADDR(2, GROUP);                                \
    }                                                           \
    guest_regs.f[0] = percent_of_scale(reg(R_S0), static_cast<f32>(reg(R_V0) & 0xFFFF)); \
    KIT_FRAME_RETURN();                                         \
    KIT_END();                                                  \
  }

RTL_SCALED_BODY(kind_high_scaled, kind_high_get, group_high_max)
RTL_SCALED_BODY(kind_low_scaled, kind_low_get, group_low_min)

#undef RTL_SCALED_BODY

}  // namespace game::eboot
