// Item combination: the CombinationRecords filed under the lower item of each pair, the mode
// test of their availability, the known bits, the success rate with its skill, saved-list and
// bonus-item adjustments, the combination with its success and quantity draws, and the walk of
// the combination pair list.
#include "game/kit/prelude.h"

#include "game/eboot/data_tables/guest_frames.h"

#include "game/eboot/data_tables/data_tables.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/combination_record.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using data_tables::restore_registers;
using data_tables::save_registers;
using data_tables::stream1_draw_args;
using kit::reg;

namespace {

constexpr u32 PAIRS = 172;
constexpr u32 SKILL_FIXED_QUANTITY = 159;
constexpr u32 SKILL_SURE_A = 69, SKILL_SURE_B = 194;
constexpr u32 SKILL_GROUP_RATE = 59, SKILL_VALUE_FIRST = 153;
constexpr u32 SAVED_BONUS_A = 15, SAVED_BONUS_B = 16;
constexpr u32 NO_ENTRY = 0xFFFF;
constexpr u32 QUANTITY_WALK_LIMIT = 256;   // a list must end within its byte quantities

u32 index_entry(u32 id) { return kit::add(COMBINATION_INDEX, kit::mul(2, id)); }
u32 first_record(u32 id) { return COMBINE_ENTRIES + COMBINATION_RECORD_SIZE * psp_load_u8(index_entry(id) + 1); }
bool known(u32 record) {
  const u32 n = psp_load_u8(record + COMBINATION_RECORD_KNOWN_BIT);
  return (psp_load_u8(game_state() + GAME_STATE_COMBINATION_KNOWN_BITS + (n >> 3)) & kit::sll(1, n & 7)) != 0;
}
void character_args() {
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX);
}
}  // namespace

// The mode test of the record in RECORD with the mode in s3, the argument in s4 and the storage
// in s5: -1 flag bit 0 clear, 0 the availability check for the local character, 1 always,
// anything else never. v0 = 1 when it passes. N numbers its two calls.
#define COMBINATION_MODE_TEST(N, RECORD)                                        \
  if (reg(R_S3) == 0xFFFFFFFF) {                                                \
    reg(R_V0) = (psp_load_u8(reg(RECORD) + COMBINATION_RECORD_FLAGS) & 1) == 0; \
  } else if (reg(R_S3) == 0) {                                                  \
    character_args();                                                           \
    KIT_CALL_NOADDR(N##0, player_table_get);                                    \
    reg(R_A1) = reg(R_V0);                                                      \
    reg(R_A0) = reg(R_S5);                                                      \
    reg(R_A2) = reg(RECORD);                                                    \
    reg(R_A3) = reg(R_S4);                                                      \
    KIT_CALL_NOADDR(N##1, entry_availability_check);                            \
    reg(R_V0) = (reg(R_V0) & 0xFF) == 1;                                        \
  } else {                                                                      \
    reg(R_V0) = reg(R_S3) == 1;                                                 \
  }

// 0x0885b5b8 item_combination_find: a1, a2 items (either order), a3 bit 0 = the first record of
// the pair untested, t0 the availability argument, t1 the mode; v0 = the record or 0. Frame: s0
// +0 .. s6 +24, ra +28; s5 a0, s4 t0, s3 t1, s0 the higher item, s6 a3 & 1, s1 the records
// left, s2 the record. 0x0885b64c is the record loop, 0x0885b6f0 returns v0.
KIT_ENTRIES(item_combination_find, inner(0x0885b64c), inner(0x0885b6f0));
KIT_BODY(item_combination_find) {
  KIT_BEGIN(item_combination_find);
  kit::frame_open(32);
  save_registers(28, 0, 7);
  reg(R_S5) = reg(R_A0);
  reg(R_S4) = reg(R_T0);
  reg(R_S3) = reg(R_T1);
  reg(R_S6) = reg(R_A3) & 1;
  {
    const u32 a = kit::sext16(reg(R_A1)), b = kit::sext16(reg(R_A2));
    const bool swap = kit::slt(b, a);
    reg(R_A1) = swap ? b : a;
    reg(R_S0) = swap ? a : b;
  }
  reg(R_V0) = 0;
  reg(R_S1) = psp_load_u8(index_entry(reg(R_A1)));
  if (reg(R_S1) == 0) goto done;
  reg(R_S2) = first_record(reg(R_A1));
  KIT_LABEL(0x0885b64c);
  for (; reg(R_S1) != 0; reg(R_S1) -= 1, reg(R_S2) += COMBINATION_RECORD_SIZE) {
    if (kit::sext16(psp_load_u16(reg(R_S2) + COMBINATION_RECORD_PARTNER_ITEM)) != reg(R_S0)) continue;
    if (reg(R_S6) == 0) {
      COMBINATION_MODE_TEST(1, R_S2)
      if (reg(R_V0) == 0) continue;
    }
    reg(R_V0) = reg(R_S2);
    goto done;
  }
  reg(R_V0) = 0;
done:
  KIT_LABEL(0x0885b6f0);
  restore_registers(28, 0, 7);
  kit::frame_close(32);
  KIT_RETURN();
  KIT_END();
}

// 0x0885b3a0 item_combination_exists: a1 item, a2 the availability argument, a3 the mode; v0 =
// 1 when a record of the item (its own, or a lower item's naming it) passes the mode test.
// Frame: s0 +12 .. s7 +40, ra +44; s5 a0, s2 the item, s4 the argument, s3 the mode, s0 the
// records left, s1 the record, s7 the lower item and s6 its index entry in the second pass.
KIT_ENTRIES(item_combination_exists, inner(0x0885b410), inner(0x0885b4a0), inner(0x0885b4b0),
            inner(0x0885b4dc), inner(0x0885b578), inner(0x0885b57c), inner(0x0885b588),
            inner(0x0885b58c), inner(0x0885b590));
KIT_BODY(item_combination_exists) {
  KIT_BEGIN(item_combination_exists);
  kit::frame_open(48);
  save_registers(44, 12, 8);
  reg(R_S5) = reg(R_A0);
  reg(R_S2) = kit::sext16(reg(R_A1));
  reg(R_S4) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S0) = psp_load_u8(index_entry(reg(R_S2)));
  reg(R_S1) = first_record(reg(R_S2));
  KIT_LABEL(0x0885b410);
  for (; reg(R_S0) != 0; reg(R_S0) -= 1, reg(R_S1) += COMBINATION_RECORD_SIZE) {
    COMBINATION_MODE_TEST(1, R_S1)
    if (reg(R_V0) != 0) goto found;
  }
  KIT_LABEL(0x0885b4a0);
  if (!kit::slt(0, reg(R_S2))) goto none;
  reg(R_S7) = 0;
  reg(R_S6) = COMBINATION_INDEX;
  KIT_LABEL(0x0885b4b0);
  do {
    reg(R_S0) = psp_load_u8(reg(R_S6));
    if (reg(R_S0) == 0) goto next_lower;
    reg(R_S1) = COMBINE_ENTRIES + COMBINATION_RECORD_SIZE * psp_load_u8(reg(R_S6) + 1);
    KIT_LABEL(0x0885b4dc);
    for (; reg(R_S0) != 0; reg(R_S0) -= 1, reg(R_S1) += COMBINATION_RECORD_SIZE) {
      if (kit::sext16(psp_load_u16(reg(R_S1) + COMBINATION_RECORD_PARTNER_ITEM)) != reg(R_S2)) continue;
      COMBINATION_MODE_TEST(2, R_S1)
      if (reg(R_V0) != 0) goto found;
    }
  next_lower:
    KIT_LABEL(0x0885b578);
    reg(R_S7) += 1;
    KIT_LABEL(0x0885b57c);
    reg(R_S6) += 2;
  } while (kit::slt(reg(R_S7), reg(R_S2)));
none:
  KIT_LABEL(0x0885b588);
  reg(R_V0) = 0;
  goto reload;
found:
  reg(R_V0) = 1;
reload:
  KIT_LABEL(0x0885b58c);
  kit::restore(R_RA, 44);
  KIT_LABEL(0x0885b590);
  for (u32 i = 0; i < 8; ++i) kit::restore(R_S0 + i, 12 + 4 * i);
  kit::frame_close(48);
  KIT_RETURN();
  KIT_END();
}

#undef COMBINATION_MODE_TEST

// 0x0885b718 item_combination_known: a1 record, a2 bit 0 = no availability check, a3 the
// argument; v0 = 1 when the record's known bit is set (and it is available). Frame: s0 the
// record +0, s1 a0 +4, s2 a3 +8, ra +12.
KIT_BODY(item_combination_known) {
  KIT_BEGIN(item_combination_known);
  kit::frame_open(16);
  save_registers(12, 0, 3);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = reg(R_A3);
  if ((reg(R_A2) & 1) == 0) {
    character_args();
    KIT_CALL_NOADDR(1, player_table_get);
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = reg(R_S1);
    reg(R_A2) = reg(R_S0);
    reg(R_A3) = reg(R_S2);
    KIT_CALL_NOADDR(2, entry_availability_check);
    if ((reg(R_V0) & 0xFF) != 1) {
      reg(R_V0) = 0;
      goto done;
    }
  }
  reg(R_V0) = known(reg(R_S0)) ? 1 : 0;
done:
  restore_registers(12, 0, 3);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x0885b7d0 item_pair_known: a1, a2 items; v0 = 1 when the pair's record available in mode 0
// is known. Frame: ra +12.
KIT_BODY(item_pair_known) {
  KIT_BEGIN(item_pair_known);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  KIT_CALL_NOADDR(1, item_combination_find);
  if (reg(R_V0) != 0) reg(R_V0) = known(reg(R_V0)) ? 1 : 0;
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x0885bdac item_combination_rate: a1, a2 items, a3 mode; v0 = the pair's success rate, -1
// without a record (mode 1 takes the pair's first record untested). Frame: s0 a0 +0, s1 the
// mode +4, ra +12.
KIT_BODY(item_combination_rate) {
  KIT_BEGIN(item_combination_rate);
  kit::frame_open(16);
  save_registers(12, 0, 2);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A3);
  reg(R_A3) = reg(R_S1) == 1 ? 1 : 0;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  KIT_CALL_NOADDR(1, item_combination_find);
  if (reg(R_V0) == 0) {
    reg(R_V0) = 0xFFFFFFFF;
  } else {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_V0);
    reg(R_A2) = reg(R_S1);
    KIT_CALL_NOADDR(2, combination_record_rate);
  }
  restore_registers(12, 0, 2);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x0885b82c item_combine: a1 the quantity byte, a2 the character, a3 and t0 the items, t1 the
// mode (0: the ingredients leave the pouch here); v0 = the result item or -1. Frame: s0 +0 ..
// s6 +24, ra +28; s6 a0, then the rate, then the result; s5 the record, then the quantity list;
// s4 the quantity byte; s3 the character; s2 and s1 the items; s0 the mode. The quantity walk
// (0x0885b954) has v1 what is left of the draw; 0x0885b980 is the failure, 0x0885b984 takes
// the ingredients and returns through 0x0885b9b8.
KIT_ENTRIES(item_combine, inner(0x0885b954), inner(0x0885b980), inner(0x0885b984), inner(0x0885b9b8));
KIT_BODY(item_combine) {
  KIT_BEGIN(item_combine);
  kit::frame_open(32);
  save_registers(28, 0, 7);
  reg(R_S6) = reg(R_A0);
  reg(R_S4) = reg(R_A1);
  reg(R_S3) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
  reg(R_S1) = reg(R_T0);
  reg(R_S0) = reg(R_T1);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = 0;
  reg(R_T0) = reg(R_S0) == 1 ? 1 : 0;
  reg(R_T1) = 0;
  KIT_CALL_NOADDR(1, item_combination_find);
  reg(R_S5) = reg(R_V0);
  if (reg(R_S5) == 0) {
    reg(R_V0) = 0xFFFFFFFF;
    goto done;
  }
  reg(R_A0) = reg(R_S6);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S0);
  KIT_CALL_NOADDR(2, item_combination_rate);
  reg(R_S6) = kit::sext8(reg(R_V0));
  stream1_draw_args();
  KIT_CALL_NOADDR(3, random16);
  if (!kit::slt((reg(R_V0) & 0xFFFF) % 100, reg(R_S6))) {
    psp_store_u8(reg(R_S4), 0);
    goto failed;
  }
  reg(R_S6) = kit::sext16(psp_load_u16(reg(R_S5) + COMBINATION_RECORD_RESULT_ITEM));
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = SKILL_FIXED_QUANTITY;
  KIT_CALL_NOADDR(4, player_skill_list_contains);
  if ((reg(R_V0) & 0xFF) == 1) {
    psp_store_u8(reg(R_S4), psp_load_u8(QUANTITY_FIXED + psp_load_u8(reg(R_S5) + COMBINATION_RECORD_QUANTITY_KIND)));
    goto ingredients;
  }
  reg(R_S5) = psp_load_u32(QUANTITY_LISTS + 4 * psp_load_u8(reg(R_S5) + COMBINATION_RECORD_QUANTITY_KIND));
  psp_store_u8(reg(R_S4), psp_load_u8(reg(R_S5)));
  stream1_draw_args();
  KIT_CALL_NOADDR(5, random16);
  reg(R_V1) = (reg(R_V0) & 0xFFFF) % 100;
  reg(R_S5) += 1;
  KIT_LABEL(0x0885b954);
  for (u32 step = 0; step < QUANTITY_WALK_LIMIT && reg(R_V1) >= psp_load_u8(reg(R_S5)); ++step) {
    psp_store_u8(reg(R_S4), psp_load_u8(reg(R_S4)) + 1);
    reg(R_V1) -= psp_load_u8(reg(R_S5));
    reg(R_S5) += 1;
  }
  goto ingredients;
failed:
  KIT_LABEL(0x0885b980);
  reg(R_S6) = 0xFFFFFFFF;
ingredients:
  KIT_LABEL(0x0885b984);
  if (reg(R_S0) == 0) {
    reg(R_A0) = reg(R_S3);
    reg(R_A1) = reg(R_S2) & 0xFFFF;
    reg(R_A2) = 0xFFFFFFFF;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(6, item_give_local);
    reg(R_A0) = reg(R_S3);
    reg(R_A1) = reg(R_S1) & 0xFFFF;
    reg(R_A2) = 0xFFFFFFFF;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(7, item_give_local);
  }
  reg(R_V0) = reg(R_S6);
done:
  KIT_LABEL(0x0885b9b8);
  restore_registers(28, 0, 7);
  kit::frame_close(32);
  KIT_RETURN();
  KIT_END();
}

// 0x0885be08 combination_record_rate: a1 record, a2 mode; v0 = the local character's success
// rate 0..100, -1 when the record is not available. Frame: s0 +8 .. s4 +24, ra +28; s0 the
// rate, s1 the mode, s2 a0, s3 the character, s4 the record (in the bonus loops s3 walks the
// bonus items and s4 counts them in mode 0; in mode 1 s1 counts and s4 holds the held test).
// The skill adjustments (0x0885bf34 ..) go on at 0x0885bf78 (a0 = s3); 0x0885bf7c adds the
// saved-list bonuses, 0x0885bfc4 and 0x0885c01c are the bonus loops of modes 0 and 1, 0x0885c008
// the mode switch, 0x0885c0bc the cap and 0x0885c0d0 the return.
KIT_ENTRIES(combination_record_rate, inner(0x0885bf34), inner(0x0885bf40), inner(0x0885bf4c),
            inner(0x0885bf58), inner(0x0885bf64), inner(0x0885bf70), inner(0x0885bf78),
            inner(0x0885bf7c), inner(0x0885bfc4), inner(0x0885c008), inner(0x0885c01c),
            inner(0x0885c0bc), inner(0x0885c0d0));
KIT_BODY(combination_record_rate) {
  KIT_BEGIN(combination_record_rate);
  kit::frame_open(32);
  save_registers(28, 8, 5);
  reg(R_S2) = reg(R_A0);
  reg(R_S4) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  character_args();
  KIT_CALL_NOADDR(1, player_table_get);
  reg(R_S3) = reg(R_V0);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = reg(R_S4);
  reg(R_A3) = reg(R_S1) == 1 ? 1 : 0;
  KIT_CALL_NOADDR(2, entry_availability_check);
  if ((reg(R_V0) & 0xFF) != 1) {
    reg(R_V0) = 0xFFFFFFFF;
    goto done;
  }
  if ((psp_load_u8(reg(R_S4) + COMBINATION_RECORD_FLAGS) & 0x02) != 0) {
    reg(R_A0) = reg(R_S3);
    reg(R_A1) = SKILL_SURE_A;
    KIT_CALL_NOADDR(3, player_skill_list_contains);
    if ((reg(R_V0) & 0xFF) == 1) goto sure;
  }
  if ((psp_load_u8(reg(R_S4) + COMBINATION_RECORD_FLAGS) & 0x10) != 0) {
    reg(R_A0) = reg(R_S3);
    reg(R_A1) = SKILL_SURE_B;
    KIT_CALL_NOADDR(4, player_skill_list_contains);
    if ((reg(R_V0) & 0xFF) == 1) goto sure;
  }
  reg(R_S0) = psp_load_u8(RATE_TABLE + psp_load_u8(reg(R_S4) + COMBINATION_RECORD_RATE_INDEX));
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = SKILL_GROUP_RATE;
  KIT_CALL_NOADDR(5, player_skill_value_get);
  reg(R_V0) = kit::sub(reg(R_V0) & 0xFF, SKILL_VALUE_FIRST);
  if (reg(R_V0) < 6) KIT_JUMP(psp_load_u32(SKILL_JUMPS + 4 * reg(R_V0)));
  goto skill_done;
  KIT_LABEL(0x0885bf34);
  reg(R_S0) = (reg(R_S0) + 15) & 0xFF;
  goto skill_done;
  KIT_LABEL(0x0885bf40);
  reg(R_S0) = (reg(R_S0) + 25) & 0xFF;
  goto skill_done;
  KIT_LABEL(0x0885bf4c);
  reg(R_S0) = (reg(R_S0) + 45) & 0xFF;
  goto skill_done;
  KIT_LABEL(0x0885bf58);
  reg(R_S0) = (reg(R_S0) - 5) & 0xFF;
  goto skill_done;
  KIT_LABEL(0x0885bf64);
  reg(R_S0) = (reg(R_S0) - 10) & 0xFF;
  goto skill_done;
  KIT_LABEL(0x0885bf70);
  reg(R_S0) = (reg(R_S0) - 15) & 0xFF;
skill_done:
  KIT_LABEL(0x0885bf78);
  reg(R_A0) = reg(R_S3);
  KIT_LABEL(0x0885bf7c);
  reg(R_A1) = SAVED_BONUS_A;
  KIT_CALL_NOADDR(6, player_save_list_contains);
  if (reg(R_V0) != 0) reg(R_S0) = (reg(R_S0) + 10) & 0xFF;
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = SAVED_BONUS_B;
  KIT_CALL_NOADDR(7, player_save_list_contains);
  if (reg(R_V0) != 0) reg(R_S0) = (reg(R_S0) + 5) & 0xFF;
  if (reg(R_S1) != 0) goto mode_switch;
  reg(R_S3) = BONUS_ITEMS;
  reg(R_S4) = 0;
  KIT_LABEL(0x0885bfc4);
  while (reg(R_S4) < 5) {
    reg(R_A0) = game_state();
    reg(R_A1) = psp_load_u16(reg(R_S3));
    KIT_CALL_NOADDR(8, pouch_count_item);
    if (reg(R_V0) == 0) break;
    reg(R_S4) += 1;
    reg(R_S3) += 2;
  }
  reg(R_S0) = (reg(R_S0) + psp_load_u8(BONUS_TABLE + reg(R_S4))) & 0xFF;
  goto cap;
mode_switch:
  KIT_LABEL(0x0885c008);
  if (reg(R_S1) != 1) goto cap;
  reg(R_S3) = BONUS_ITEMS;
  reg(R_S1) = 0;
  KIT_LABEL(0x0885c01c);
  while (reg(R_S1) < 5) {
    reg(R_A0) = game_state();
    reg(R_A1) = psp_load_u16(reg(R_S3));
    KIT_CALL_NOADDR(9, pouch_count_item);
    reg(R_S4) = reg(R_V0) != 0 ? 1 : 0;
    if (reg(R_S4) == 0 && (psp_load_u32(game_state() + GAME_STATE_FLAGS) & 1) != 0) {
      reg(R_A0) = reg(R_S2);
      reg(R_A1) = psp_load_u16(reg(R_S3));
      KIT_CALL_NOADDR(10, item_store_find);
      reg(R_S4) = reg(R_V0) != NO_ENTRY ? 1 : 0;
    }
    if (reg(R_S4) == 0) break;
    reg(R_S1) += 1;
    reg(R_S3) += 2;
  }
  reg(R_S0) = (reg(R_S0) + psp_load_u8(BONUS_TABLE + reg(R_S1))) & 0xFF;
cap:
  KIT_LABEL(0x0885c0bc);
  reg(R_V0) = reg(R_S0) <= 100 ? reg(R_S0) : 100;
  goto done;
sure:
  reg(R_V0) = 100;
done:
  KIT_LABEL(0x0885c0d0);
  restore_registers(28, 8, 5);
  kit::frame_close(32);
  KIT_RETURN();
  KIT_END();
}

// 0x0885c718 combination_rate_grade: a0 rate (signed); v0 = the first grade 0..5 whose
// threshold the rate reaches, 6 when none. The loop (0x0885c72c) has v0 the grade.
KIT_ENTRIES(combination_rate_grade, inner(0x0885c72c));
KIT_BODY(combination_rate_grade) {
  KIT_BEGIN(combination_rate_grade);
  reg(R_V0) = 0;
  KIT_LABEL(0x0885c72c);
  while (reg(R_V0) < 6 && kit::slt(reg(R_A0), psp_load_u8(RATE_TABLE + reg(R_V0)))) reg(R_V0) += 1;
  KIT_RETURN();
  KIT_END();
}

// 0x0885c0f0 combination_known_set: a1 record; its known bit set.
KIT_BODY(combination_known_set) {
  KIT_ENTER(combination_known_set);
  const u32 n = psp_load_u8(reg(R_A1) + COMBINATION_RECORD_KNOWN_BIT);
  const u32 byte = game_state() + GAME_STATE_COMBINATION_KNOWN_BITS + (n >> 3);
  psp_store_u8(byte, psp_load_u8(byte) | kit::sll(1, n & 7));
  KIT_RETURN();
}

// 0x0885c124 combination_quantity_byte: a1 record; v0 = the fixed quantity of its kind.
KIT_BODY(combination_quantity_byte) {
  KIT_ENTER(combination_quantity_byte);
  reg(R_V0) = psp_load_u8(QUANTITY_FIXED + psp_load_u8(reg(R_A1) + COMBINATION_RECORD_QUANTITY_KIND));
  KIT_RETURN();
}

// 0x0885c818 combination_record_byte8: a1 record number; v0 = its byte +8.
KIT_BODY(combination_record_byte8) {
  KIT_ENTER(combination_record_byte8);
  reg(R_V0) = psp_load_u8(COMBINE_ENTRIES + COMBINATION_RECORD_BYTE_8 + COMBINATION_RECORD_SIZE * (reg(R_A1) & 0xFFFF));
  KIT_RETURN();
}

// 0x0885c13c combination_list_next: a1 the list position (u8), a2 step (signed byte), a3 and t0
// the pair's outputs, t1 the find flags; v0 = the record of the next pair that passes (the pair
// written, the position stored when it moved), 0 when none. Frame: s0 +8 .. s7 +36, fp +40, ra
// +44; s5 a0, fp a1, s6 a3, s7 t0, s4 t1, s2 the position, s1 the step, s3 the tests left, s0
// the pair. 0x0885c1e0 is the stepping loop, 0x0885c260 returns v0.
KIT_ENTRIES(combination_list_next, inner(0x0885c1e0), inner(0x0885c260));
KIT_BODY(combination_list_next) {
  KIT_BEGIN(combination_list_next);
  kit::frame_open(48);
  save_registers(44, 8, 8);
  kit::save(R_FP, 40);
  reg(R_S5) = reg(R_A0);
  reg(R_FP) = reg(R_A1);
  reg(R_S6) = reg(R_A3);
  reg(R_S7) = reg(R_T0);
  reg(R_S4) = reg(R_T1);
  reg(R_S2) = psp_load_u8(reg(R_FP));
  reg(R_S1) = kit::sext8(reg(R_A2));
  if (reg(R_S1) == 0) {
    reg(R_S0) = COMBINATION_PAIR_LIST + 4 * reg(R_S2);
    reg(R_A0) = reg(R_S5);
    reg(R_A1) = psp_load_u16(reg(R_S0));
    reg(R_A2) = psp_load_u16(reg(R_S0) + 2);
    reg(R_A3) = reg(R_S4);
    reg(R_T0) = 0;
    reg(R_T1) = 0;
    KIT_CALL_NOADDR(1, item_combination_find);
    if (reg(R_V0) != 0) goto write_pair;
    reg(R_S1) = 1;
  }
  reg(R_S3) = PAIRS;
  KIT_LABEL(0x0885c1e0);
  for (; reg(R_S3) != 0; reg(R_S3) -= 1) {
    reg(R_S2) = kit::sext16(kit::add(reg(R_S2), reg(R_S1)));
    if (!kit::slt(reg(R_S2), PAIRS)) {
      reg(R_S2) = 0;
    } else if (kit::slt(reg(R_S2), 0)) {
      reg(R_S2) = PAIRS - 1;
    }
    reg(R_S0) = COMBINATION_PAIR_LIST + 4 * reg(R_S2);
    reg(R_A0) = reg(R_S5);
    reg(R_A1) = psp_load_u16(reg(R_S0));
    reg(R_A2) = psp_load_u16(reg(R_S0) + 2);
    reg(R_A3) = reg(R_S4);
    reg(R_T0) = 0;
    reg(R_T1) = 0;
    KIT_CALL_NOADDR(2, item_combination_find);
    if (reg(R_V0) != 0) {
      psp_store_u8(reg(R_FP), reg(R_S2));
      goto write_pair;
    }
  }
  reg(R_V0) = 0;
  goto done;
write_pair:
  psp_store_u16(reg(R_S6), psp_load_u16(reg(R_S0)));
  psp_store_u16(reg(R_S7), psp_load_u16(reg(R_S0) + 2));
done:
  KIT_LABEL(0x0885c260);
  kit::restore(R_FP, 40);
  restore_registers(44, 8, 8);
  kit::frame_close(48);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
