// The progress level 0..14: whether a level is reached (the stored level, else its condition
// on the spot), and its recomputation into the ProgressLevel record and GameState. Game
// thread only.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/game_sub.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/progress_level.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {

using kit::reg;

namespace {

// Fifteen case entries of record_op_dispatch15, word k for level k, in this overlay's data.
constexpr u32 LEVELS = 15;

}  // namespace

// Case k of record_op_dispatch15: 1 when the stored level (signed) is at least k, else the
// answer of condition COND; then the shared tail.
#define LEVEL_CASE(ENTRY, K, COND)                                             \
  KIT_LABEL(ENTRY);                                                            \
  if (!kit::slt(psp_load_u32(reg(R_S0) + PROGRESS_LEVEL_LEVEL), (K))) {        \
    reg(R_V0) = 1;                                                             \
    goto epilogue;                                                             \
  }                                                                            \
  reg(R_A0) = reg(R_S0);                                                       \
  reg(R_A1) = (COND);                                                          \
  KIT_CALL_NOADDR(K, id_condition_checks);                                     \
  goto epilogue

// 0x09c19080 record_op_dispatch15: a0 the ProgressLevel record, a1 the level k (low 16 bits);
// v0 = 1 when level k is reached. k of 15 or more runs case 0. 16-byte frame: s0 (the record)
// +8, ra +12; every case runs in it and leaves through 0x09c1932c (ra) and 0x09c19330 (s0, the
// pop and the return).
constexpr kit::frame_layout RECORD_OP_DISPATCH15_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(record_op_dispatch15, inner(0x09c190b8), inner(0x09c190dc), inner(0x09c1912c),
            inner(0x09c19154), inner(0x09c1917c), inner(0x09c191a4), inner(0x09c191cc),
            inner(0x09c191f4), inner(0x09c1921c), inner(0x09c19244), inner(0x09c1926c),
            inner(0x09c19294), inner(0x09c192bc), inner(0x09c192e4), inner(0x09c1930c),
            inner(0x09c1932c), inner(0x09c19330));
KIT_BODY(record_op_dispatch15) {
  KIT_BEGIN(record_op_dispatch15);
  KIT_FRAME_OPEN(RECORD_OP_DISPATCH15_FRAME);
  reg(R_S0) = reg(R_A0);
  if ((reg(R_A1) & 0xFFFF) < LEVELS) {
    KIT_JUMP(psp_load_u32(kit::add(PROGRESS_LEVEL_LEVEL_CASES, kit::sll(reg(R_A1) & 0xFFFF, 2))));
  }
  LEVEL_CASE(0x09c190b8, 0, 0);

  // Level 1 is earned by condition 3 or condition 4.
  KIT_LABEL(0x09c190dc);
  if (!kit::slt(psp_load_u32(reg(R_S0) + PROGRESS_LEVEL_LEVEL), 1)) {
    reg(R_V0) = 1;
    goto epilogue;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 3;
  KIT_CALL_NOADDR(16, id_condition_checks);
  if ((reg(R_V0) & 0xFF) == 1) {
    reg(R_V0) = 1;
    goto epilogue;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 4;
  KIT_CALL_NOADDR(17, id_condition_checks);
  reg(R_V0) = (reg(R_V0) & 0xFF) == 1 ? 1 : 0;
  goto epilogue;

  LEVEL_CASE(0x09c1912c, 2, 10);
  LEVEL_CASE(0x09c19154, 3, 12);
  LEVEL_CASE(0x09c1917c, 4, 14);
  LEVEL_CASE(0x09c191a4, 5, 16);
  LEVEL_CASE(0x09c191cc, 6, 18);
  LEVEL_CASE(0x09c191f4, 7, 36);
  LEVEL_CASE(0x09c1921c, 8, 42);
  LEVEL_CASE(0x09c19244, 9, 43);
  LEVEL_CASE(0x09c1926c, 10, 120);
  LEVEL_CASE(0x09c19294, 11, 122);
  LEVEL_CASE(0x09c192bc, 12, 124);
  LEVEL_CASE(0x09c192e4, 13, 125);
  LEVEL_CASE(0x09c1930c, 14, 126);

epilogue:
  KIT_LABEL(0x09c1932c);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09c19330);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

#undef LEVEL_CASE

// One step of the recomputation: when condition COND holds, the level is LEVEL.
#define LEVEL_TEST(N, COND, LEVEL)              \
  reg(R_A0) = reg(R_S0);                        \
  reg(R_A1) = (COND);                           \
  KIT_CALL_NOADDR(N, id_condition_checks);      \
  if ((reg(R_V0) & 0xFF) == 1) {                \
    reg(R_V0) = (LEVEL);                        \
    goto store;                                 \
  }

// 0x09c19340 id_condition_set_1208: a0 the ProgressLevel record. Tries the conditions from the
// highest level down; the first that holds gives the level (0 when none does), stored in the
// record and its low half in GameState. 16-byte frame: s0 (the record) +8, ra +12.
constexpr kit::frame_layout ID_CONDITION_SET_1208_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(id_condition_set_1208) {
  KIT_BEGIN(id_condition_set_1208);
  KIT_FRAME_OPEN(ID_CONDITION_SET_1208_FRAME);
  reg(R_S0) = reg(R_A0);
  LEVEL_TEST(1, 126, 14);
  LEVEL_TEST(2, 125, 13);
  LEVEL_TEST(3, 124, 12);
  LEVEL_TEST(4, 122, 11);
  LEVEL_TEST(5, 120, 10);
  LEVEL_TEST(6, 43, 9);
  LEVEL_TEST(7, 42, 8);
  LEVEL_TEST(8, 36, 7);
  LEVEL_TEST(9, 18, 6);
  LEVEL_TEST(10, 16, 5);
  LEVEL_TEST(11, 14, 4);
  LEVEL_TEST(12, 12, 3);
  LEVEL_TEST(13, 10, 2);
  LEVEL_TEST(14, 3, 1);
  LEVEL_TEST(15, 4, 1);
  reg(R_V0) = 0;
store:
  psp_store_u32(reg(R_S0) + PROGRESS_LEVEL_LEVEL, reg(R_V0));
  psp_store_u16(kit::add(psp_load_u32(GAME_STATE_PTR), GAME_STATE_CHARACTER + CHARACTER_RECORD_PROGRESS_LEVEL),
                psp_load_u32(reg(R_S0) + PROGRESS_LEVEL_LEVEL) & 0xFFFF);
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef LEVEL_TEST

}  // namespace game::game_sub
