// Random progress: the 24 rolls of progress flags from stream 1, the rolled state byte and its
// first-time rule on flag 34, the weighted random tables of GameState and the five 112-byte
// records laid out from the game's data.
#include "game/kit/prelude.h"

#include "game/eboot/data_tables/guest_frames.h"

#include "game/eboot/sound_driver/work_area_members.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/roster_record.h"

namespace game::eboot {

using data_tables::FRAME16_S0;
using data_tables::progress_flag_args;
using data_tables::stream1_draw_args;
using kit::reg;

namespace {

constexpr u32 FIRST_TIME_RULE = 0x1000;
constexpr u32 FIRST_TIME_FLAG = 34;

constexpr u32 RECORD_COUNT = 5;

constexpr u32 TABLES_FRAME = 64;         // s0-s7 +16..+44, ra +48, the T4 base counts +0

bool first_time_rule() { return (psp_load_u32(reg(R_S0) + GAME_STATE_SAVE_FLAG_LAST) & FIRST_TIME_RULE) != 0; }
u32 draw_mod(u32 m) { return (reg(R_V0) & 0xFFFF) % m; }

}  // namespace

// The rolls (N numbers the calls of one roll): a coin (odd sets), three ways (0-3 A, 4-7 B,
// 8-9 neither) and four in five (0-7 sets), each on one draw of stream 1.
#define ROLL_COIN(N, F)                           \
  stream1_draw_args();                                    \
  KIT_CALL_NOADDR(N##0, random16);                \
  if ((reg(R_V0) & 1) != 0) {                     \
    progress_flag_args(F);                                 \
    KIT_CALL_NOADDR(N##1, progress_flag_set);     \
  } else {                                        \
    progress_flag_args(F);                                 \
    KIT_CALL_NOADDR(N##2, progress_flag_clear);   \
  }

#define ROLL_THREE(N, A, B)                       \
  stream1_draw_args();                                    \
  KIT_CALL_NOADDR(N##0, random16);                \
  if (draw_mod(10) < 4) {                         \
    progress_flag_args(A);                                 \
    KIT_CALL_NOADDR(N##1, progress_flag_set);     \
    progress_flag_args(B);                                 \
    KIT_CALL_NOADDR(N##2, progress_flag_clear);   \
  } else if (draw_mod(10) < 8) {                  \
    progress_flag_args(A);                                 \
    KIT_CALL_NOADDR(N##3, progress_flag_clear);   \
    progress_flag_args(B);                                 \
    KIT_CALL_NOADDR(N##4, progress_flag_set);     \
  } else {                                        \
    progress_flag_args(A);                                 \
    KIT_CALL_NOADDR(N##5, progress_flag_clear);   \
    progress_flag_args(B);                                 \
    KIT_CALL_NOADDR(N##6, progress_flag_clear);   \
  }

#define ROLL_FOUR_IN_FIVE(N, F)                   \
  stream1_draw_args();                                    \
  KIT_CALL_NOADDR(N##0, random16);                \
  if (draw_mod(10) < 8) {                         \
    progress_flag_args(F);                                 \
    KIT_CALL_NOADDR(N##1, progress_flag_set);     \
  } else {                                        \
    progress_flag_args(F);                                 \
    KIT_CALL_NOADDR(N##2, progress_flag_clear);   \
  }

// 0x08855428 progress_flags_randomise: a0 GameState; 24 rolls of its progress flags, the state
// byte rolled, then the equipment data's marks reset. Frame: s0 the GameState +8, ra +12.
KIT_BODY(progress_flags_randomise) {
  KIT_BEGIN(progress_flags_randomise);
  KIT_FRAME_OPEN(FRAME16_S0);
  reg(R_S0) = reg(R_A0);
  ROLL_COIN(10, 78)
  ROLL_COIN(11, 79)
  ROLL_COIN(12, 80)
  ROLL_COIN(13, 91)
  ROLL_COIN(14, 434)
  ROLL_COIN(15, 439)
  ROLL_COIN(16, 440)
  ROLL_THREE(17, 76, 77)
  ROLL_THREE(18, 74, 75)
  ROLL_THREE(19, 72, 73)
  ROLL_THREE(20, 70, 71)
  ROLL_FOUR_IN_FIVE(21, 430)
  ROLL_THREE(22, 431, 432)
  ROLL_THREE(23, 435, 436)
  ROLL_THREE(24, 437, 438)
  ROLL_FOUR_IN_FIVE(25, 59)
  ROLL_THREE(26, 68, 69)
  ROLL_THREE(27, 66, 67)
  ROLL_THREE(28, 57, 58)
  ROLL_THREE(29, 55, 56)
  ROLL_THREE(30, 53, 54)
  ROLL_THREE(31, 441, 442)
  ROLL_THREE(32, 443, 444)
  ROLL_THREE(33, 445, 446)
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, save_byte_44bd_roll);
  reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
  KIT_CALL_NOADDR(2, state_nibble_flags_clear_bit1);
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef ROLL_COIN
#undef ROLL_THREE
#undef ROLL_FOUR_IN_FIVE

// 0x08856b24 save_byte_44bd_roll: a0 GameState; the state byte 1-4 from a draw, or under the
// first-time rule 0 the first time (flag 34 set) and a draw mod 5 after. Frame: s0 +8, ra +12.
KIT_BODY(save_byte_44bd_roll) {
  KIT_BEGIN(save_byte_44bd_roll);
  KIT_FRAME_OPEN(FRAME16_S0);
  reg(R_S0) = reg(R_A0);
  if (!first_time_rule()) {
    stream1_draw_args();
    KIT_CALL_NOADDR(1, random16);
    psp_store_u8(reg(R_S0) + GAME_STATE_PROGRESS_GRADE, (reg(R_V0) & 3) + 1);
    goto done;
  }
  progress_flag_args(FIRST_TIME_FLAG);
  KIT_CALL_NOADDR(2, progress_flag_test);
  if ((reg(R_V0) & 0xFF) == 0) {
    progress_flag_args(FIRST_TIME_FLAG);
    KIT_CALL_NOADDR(3, progress_flag_set);
    psp_store_u8(reg(R_S0) + GAME_STATE_PROGRESS_GRADE, 0);
  } else {
    stream1_draw_args();
    KIT_CALL_NOADDR(4, random16);
    psp_store_u8(reg(R_S0) + GAME_STATE_PROGRESS_GRADE, draw_mod(5));
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08856bc8 save_byte_44bd_reset: a0 GameState; the state byte 1, or 0 the first time under
// the first-time rule. Frame as save_byte_44bd_roll's.
KIT_BODY(save_byte_44bd_reset) {
  KIT_BEGIN(save_byte_44bd_reset);
  KIT_FRAME_OPEN(FRAME16_S0);
  reg(R_S0) = reg(R_A0);
  if (first_time_rule()) {
    progress_flag_args(FIRST_TIME_FLAG);
    KIT_CALL_NOADDR(1, progress_flag_test);
    if ((reg(R_V0) & 0xFF) == 0) {
      progress_flag_args(FIRST_TIME_FLAG);
      KIT_CALL_NOADDR(2, progress_flag_set);
      psp_store_u8(reg(R_S0) + GAME_STATE_PROGRESS_GRADE, 0);
      goto done;
    }
  }
  psp_store_u8(reg(R_S0) + GAME_STATE_PROGRESS_GRADE, 1);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08856c34 save_byte_44bd_first_zero: a0 GameState; under the first-time rule, the first
// time only, flag 34 set and the state byte 0. Frame as save_byte_44bd_roll's.
KIT_BODY(save_byte_44bd_first_zero) {
  KIT_BEGIN(save_byte_44bd_first_zero);
  KIT_FRAME_OPEN(FRAME16_S0);
  reg(R_S0) = reg(R_A0);
  if (first_time_rule()) {
    progress_flag_args(FIRST_TIME_FLAG);
    KIT_CALL_NOADDR(1, progress_flag_test);
    if ((reg(R_V0) & 0xFF) == 0) {
      progress_flag_args(FIRST_TIME_FLAG);
      KIT_CALL_NOADDR(2, progress_flag_set);
      psp_store_u8(reg(R_S0) + GAME_STATE_PROGRESS_GRADE, 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08856c94 save_byte_44bd_set_one: a0 GameState; the state byte 1.
KIT_BODY(save_byte_44bd_set_one) {
  KIT_ENTER(save_byte_44bd_set_one);
  psp_store_u8(reg(R_A0) + GAME_STATE_PROGRESS_GRADE, 1);
  KIT_RETURN();
}

// 0x08855ed0 save_records_699b8_init: a0 GameState; the five 112-byte records laid out from
// their 6-byte entries of the game's data, each finished by the record set-up. Frame: s0 +0 ..
// s3 +12, ra +16; the loop (0x08855ef4) has s0 a0 + 112 x i, s1 i, s3 a0.
constexpr kit::frame_layout SAVE_RECORDS_699B8_INIT_FRAME{
    32, {{R_RA, 16}, {R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}}};
KIT_ENTRIES(save_records_699b8_init, inner(0x08855ef4));
KIT_BODY(save_records_699b8_init) {
  KIT_BEGIN(save_records_699b8_init);
  KIT_FRAME_OPEN(SAVE_RECORDS_699B8_INIT_FRAME);
  reg(R_S3) = reg(R_A0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  KIT_LABEL(0x08855ef4);
  for (; reg(R_S1) < RECORD_COUNT; reg(R_S1) += 1, reg(R_S0) += ROSTER_RECORD_SIZE) {
    reg(R_S2) = reg(R_S0) + GAME_STATE_OFFERS;
    psp_store_u8(reg(R_S2), 1);
    psp_store_u8(reg(R_S2) + 1, reg(R_S1));
    psp_store_u8(reg(R_S2) + 2, 0);
    psp_store_u8(reg(R_S2) + 3, 1);
    psp_store_u16(reg(R_S2) + 4, 0);
    psp_store_u8(reg(R_S2) + 6, reg(R_S1));
    reg(R_A0) = reg(R_S3);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, unit_template_get);
    for (u32 b = 0; b < 6; ++b) psp_store_u8(reg(R_S2) + 7 + b, psp_load_u8(reg(R_V0) + b));
    reg(R_A0) = reg(R_S3);
    reg(R_A1) = reg(R_S2);
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(2, unit_record_init);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// One table row's picks: s2 picks (at most SLOTS) from the data row at s4 into the slots from
// s3, each a draw mod 100 walked through the row's weights; a row whose weights run out gives
// its last entry. PICK is the pick draw (s2 picks left), WALK the weight walk (v1 what is left
// of the draw, a1 the entry, a2 the entries left).
#define TABLE_ROW_PICKS(N, PICK, WALK, SLOTS, ENTRIES)                                   \
  if (kit::slt(SLOTS, reg(R_S2))) reg(R_S2) = (SLOTS);                                   \
  KIT_LABEL(PICK);                                                                       \
  for (; kit::slt(0, reg(R_S2)); reg(R_S2) -= 1, reg(R_S3) += 2) {                       \
    stream1_draw_args();                                                                         \
    KIT_CALL_NOADDR(N, random16);                                                        \
    reg(R_V1) = draw_mod(100);                                                           \
    reg(R_A1) = reg(R_S4);                                                               \
    reg(R_A2) = (ENTRIES);                                                               \
    KIT_LABEL(WALK);                                                                     \
    while (reg(R_A2) > 1 && reg(R_V1) >= psp_load_u16(reg(R_A1) + 2)) {                  \
      reg(R_V1) = (reg(R_V1) - psp_load_u16(reg(R_A1) + 2)) & 0xFFFF;                    \
      reg(R_A1) += 4;                                                                    \
      reg(R_A2) -= 1;                                                                    \
    }                                                                                    \
    psp_store_u16(reg(R_S3), psp_load_u16(reg(R_A1)));                                   \
  }

// 0x08855f98 save_random_tables_init: a0 GameState; tables T1-T4 cleared and filled with
// weighted picks (a count draw, then the picks, row by row), the u16 +0x6A2E4 from one more
// draw and byte +0x6A23F from byte +0x6A239. Frame: the T4 base counts +0, s0 +16 .. s7 +44, ra
// +48; s0 the GameState, s1 the row, s2 the picks left, s3 the slot, s4 the data row. The
// clearing loops (0x08855fcc, 0x08856014, 0x0885605c, 0x088560d4) have v1 the next halfword and
// v0 the halfwords left; each table's row starts with its count draw (s1 the row).
constexpr kit::frame_layout SAVE_RANDOM_TABLES_INIT_FRAME{
    TABLES_FRAME, {{R_RA, 48}, {R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_S4, 32}, {R_S5, 36}, {R_S6, 40},
         {R_S7, 44}}};
KIT_ENTRIES(save_random_tables_init, inner(0x08855fcc), inner(0x08856014), inner(0x0885605c),
            inner(0x088560d4), inner(0x0885613c), inner(0x08856168), inner(0x08856194),
            inner(0x088561fc), inner(0x08856228), inner(0x08856254), inner(0x088562c0),
            inner(0x088562f0), inner(0x0885631c), inner(0x08856360), inner(0x088563b0),
            inner(0x088563e4), inner(0x08856410), inner(0x08856454));
KIT_BODY(save_random_tables_init) {
  KIT_BEGIN(save_random_tables_init);
  KIT_FRAME_OPEN(SAVE_RANDOM_TABLES_INIT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V1) = reg(R_S0) + GAME_STATE_PICK_LIST_A;
  reg(R_V0) = 20;
  KIT_LABEL(0x08855fcc);
  for (; reg(R_V0) != 0; reg(R_V0) -= 1, reg(R_V1) += 2) psp_store_u16(reg(R_V1), 0);
  reg(R_V1) = reg(R_S0) + GAME_STATE_AREA_PROGRESS_ENTRIES;
  reg(R_V0) = 20;
  KIT_LABEL(0x08856014);
  for (; reg(R_V0) != 0; reg(R_V0) -= 1, reg(R_V1) += 2) psp_store_u16(reg(R_V1), 0);
  reg(R_V1) = reg(R_S0) + GAME_STATE_PICK_LIST_C;
  reg(R_V0) = 24;
  KIT_LABEL(0x0885605c);
  for (; reg(R_V0) != 0; reg(R_V0) -= 1, reg(R_V1) += 2) psp_store_u16(reg(R_V1), 0);
  reg(R_V1) = reg(R_S0) + GAME_STATE_PICK_LIST_D;
  reg(R_V0) = 18;
  KIT_LABEL(0x088560d4);
  for (; reg(R_V0) != 0; reg(R_V0) -= 1, reg(R_V1) += 2) psp_store_u16(reg(R_V1), 0);

  reg(R_S1) = 0;
  KIT_LABEL(0x0885613c);
  for (; reg(R_S1) < 5; reg(R_S1) += 1) {
    stream1_draw_args();
    KIT_CALL_NOADDR(1, random16);
    reg(R_S2) = 3 + (reg(R_V0) & 1);
    reg(R_S3) = reg(R_S0) + 0x6A240 + 8 * reg(R_S1);
    reg(R_S4) = 0x0899C51C + 48 * reg(R_S1);
    TABLE_ROW_PICKS(2, 0x08856168, 0x08856194, 4, 12)
  }
  reg(R_S1) = 0;
  KIT_LABEL(0x088561fc);
  for (; reg(R_S1) < 5; reg(R_S1) += 1) {
    stream1_draw_args();
    KIT_CALL_NOADDR(3, random16);
    reg(R_S2) = 3 + (reg(R_V0) & 1);
    reg(R_S3) = reg(R_S0) + 0x6A268 + 8 * reg(R_S1);
    reg(R_S4) = 0x0899C60C + 44 * reg(R_S1);
    TABLE_ROW_PICKS(4, 0x08856228, 0x08856254, 4, 11)
  }
  reg(R_S1) = 0;
  KIT_LABEL(0x088562c0);
  for (;;) {
    stream1_draw_args();
    KIT_CALL_NOADDR(5, random16);
    reg(R_S2) = 3 + 2 * reg(R_S1) + (reg(R_V0) & 1);
    reg(R_S3) = reg(R_S0) + 0x6A290 + 16 * reg(R_S1);
    reg(R_S4) = 0x0899C6E8 + 28 * reg(R_S1);
    TABLE_ROW_PICKS(6, 0x088562f0, 0x0885631c, 8, 7)
    KIT_LABEL(0x08856360);
    reg(R_S1) += 1;
    if (reg(R_S1) >= 3) break;
  }
  for (u32 i = 0; i < 3; ++i) psp_store_u32(reg(R_SP) + 4 * i, psp_load_u32(T4_BASES + 4 * i));
  reg(R_S1) = 0;
  KIT_LABEL(0x088563b0);
  for (;;) {
    stream1_draw_args();
    KIT_CALL_NOADDR(7, random16);
    reg(R_S2) = kit::add(psp_load_u32(reg(R_SP) + 4 * reg(R_S1)), reg(R_V0) & 1);
    reg(R_S3) = reg(R_S0) + 0x6A2C0 + 12 * reg(R_S1);
    reg(R_S4) = 0x0899C73C + 12 * reg(R_S1);
    TABLE_ROW_PICKS(8, 0x088563e4, 0x08856410, 6, 3)
    KIT_LABEL(0x08856454);
    reg(R_S1) += 1;
    if (reg(R_S1) >= 3) break;
  }
  stream1_draw_args();
  KIT_CALL_NOADDR(9, random16);
  psp_store_u16(reg(R_S0) + GAME_STATE_SPOT_HELD_ITEM, (reg(R_V0) & 1) != 0 ? 67 : 0);
  psp_store_u8(reg(R_S0) + GAME_STATE_TWO_LINE_KIND, 3 * (psp_load_u8(reg(R_S0) + GAME_STATE_AREA_VARIANT) + 1));
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef TABLE_ROW_PICKS

}  // namespace game::eboot
