// The award check of the notice sequence: the 64 permanent award bits of the GameState, the
// conditions of the 33 that can be earned, and the four whole-collection tests beside them.
// Granting is permanent: a bit once set is never tested again here.
#include "game/kit/prelude.h"

#include "game/eboot/menu_screens_a/quest_tally.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/quest_context.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 AWARD_TABLE_ENTRIES = 62;
constexpr u32 AWARD_ENTRY_SIZE = 14;
constexpr u32 PAIR_SUM_ID_COUNT = 17;
constexpr u32 COUNT_ID_PAIRS = 22;

}  // namespace

// award_check's steps. A condition's result is "is 1" when its low byte is 1.
#define AWARD_IS_ONE ((reg(R_V0) & 0xFF) == 1)
#define AWARD_NONZERO (reg(R_V0) != 0)
#define AWARD_16BIT_NONZERO ((reg(R_V0) & 0xFFFF) != 0)

// Goes on at `next` when award `bit` is granted already.
#define AWARD_SKIP_GRANTED(N, bit, next)    \
  reg(R_A0) = game_state();                 \
  reg(R_A1) = (bit);                        \
  KIT_CALL_NOADDR(N, save_mask64_test_bit); \
  if ((reg(R_V0) & 0xFF) != 0) goto next

// Grants award `bit` and puts it into the result (s1 bits 0-31, s0 bits 32-63).
#define AWARD_GRANT(N, bit)                             \
  reg(R_A0) = game_state();                             \
  reg(R_A1) = (bit);                                    \
  KIT_CALL_NOADDR(N, save_mask64_set_bit);              \
  if ((bit) < 32) {                                     \
    reg(R_S1) |= 1u << ((bit) & 31);                    \
  } else {                                              \
    reg(R_S0) |= 1u << ((bit) & 31);                    \
  }

// An award whose condition is one call F with a0 = `arg0` (and a1 = `arg1`), holding when `holds`.
#define AWARD_BY_CALL(N, bit, arg0, arg1, F, holds, next) \
  AWARD_SKIP_GRANTED(N##0, bit, next);                    \
  reg(R_A0) = (arg0);                                     \
  reg(R_A1) = (arg1);                                     \
  KIT_CALL_NOADDR(N##1, F);                               \
  if (holds) {                                            \
    AWARD_GRANT(N##2, bit);                               \
  }                                                       \
  next:

// An award of the quest mode test: record_mode46_check(QuestState, 1) exactly 1 and the current
// activity `quest`, with the target kind's halfword non-zero when `with_kind`.
#define AWARD_BY_QUEST(N, bit, quest, with_kind, next)                                                         \
  AWARD_SKIP_GRANTED(N##0, bit, next);                                                                         \
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);                                                                    \
  reg(R_A1) = 1;                                                                                               \
  KIT_CALL_NOADDR(N##1, record_mode46_check);                                                                  \
  if (reg(R_V0) == 1 && psp_load_u16(game_state() + GAME_STATE_PLAY_DATA) == (quest)) {                        \
    const u32 quest_state = psp_load_u32(PLAY_STATE_PTR);                                                      \
    const u32 kind = psp_load_u8(psp_load_u32(quest_state + QUEST_CONTEXT_SECOND_MONSTER) + GAME_ACTOR_KIND_BYTE); \
    if (!(with_kind) || psp_load_u16(quest_state + QUEST_CONTEXT_KIND_COUNTS + 2 * kind) != 0) {              \
      AWARD_GRANT(N##2, bit);                                                                                  \
    }                                                                                                          \
  }                                                                                                            \
  next:

// 0x0887bb48 award_check: a0 the caller's record, passed to the four collection tests. Returns
// the awards granted by this call, v0 bits 0-31 and v1 bits 32-63. 48-byte frame: s0 +0 (bits
// 32-63), s1 +4 (bits 0-31), s2 +8 (a0), ra +12, the seven collection thresholds at +20. At the
// threshold loop head 0x0887c688 a2 holds the index and a3 the count met; 0x0887c6e8 sets v0 and
// 0x0887c6ec v1 before the return.
constexpr kit::frame_layout AWARD_CHECK_FRAME{48, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(award_check, inner(0x0887c688), inner(0x0887c6e8), inner(0x0887c6ec));
KIT_BODY(award_check) {
  KIT_BEGIN(award_check);
  KIT_FRAME_OPEN(AWARD_CHECK_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = 0;
  reg(R_S0) = 0;
  AWARD_BY_CALL(10, 0, game_state(), reg(R_A1), flag_lists_a0_a1_set, AWARD_IS_ONE, award_1);
  AWARD_BY_CALL(11, 1, game_state(), reg(R_A1), flag_lists_a2_a3_set, AWARD_IS_ONE, award_2);
  AWARD_BY_CALL(12, 2, game_state(), reg(R_A1), flag_list_a4_set, AWARD_IS_ONE, award_3);
  AWARD_BY_CALL(13, 3, game_state(), reg(R_A1), flag_lists_a0_to_a5_set, AWARD_IS_ONE, award_4);
  AWARD_BY_CALL(14, 4, game_state(), 33, kind_tally_sum, AWARD_16BIT_NONZERO, award_5);
  AWARD_BY_CALL(15, 5, game_state(), 76, kind_tally_sum, AWARD_16BIT_NONZERO, award_6);
  AWARD_BY_CALL(16, 6, reg(R_S2), reg(R_A1), award_table_best_check, AWARD_IS_ONE, award_7);
  AWARD_BY_CALL(17, 7, reg(R_S2), reg(R_A1), award_table_least_check, AWARD_IS_ONE, award_8);
  AWARD_BY_CALL(18, 8, game_state(), reg(R_A1), flag_lists_b0_b1_set, AWARD_IS_ONE, award_9);
  AWARD_BY_CALL(19, 9, game_state(), reg(R_A1), flag_lists_b2_to_b4_set, AWARD_IS_ONE, award_10);
  AWARD_BY_CALL(20, 10, game_state(), reg(R_A1), flag_lists_b5_to_b7_set, AWARD_IS_ONE, award_11);
  AWARD_BY_CALL(21, 11, game_state(), reg(R_A1), id_grid_all_21001_21010, AWARD_NONZERO, award_12);
  AWARD_BY_CALL(22, 12, game_state(), reg(R_A1), id_grid_all_21011_21015, AWARD_NONZERO, award_13);
  AWARD_BY_CALL(23, 13, game_state(), reg(R_A1), id_flags_all_22001_22006, AWARD_NONZERO, award_14);
  AWARD_BY_CALL(24, 14, reg(R_S2), reg(R_A1), award_list_pair_sum_check, AWARD_IS_ONE, award_15);
  AWARD_BY_CALL(25, 15, reg(R_S2), reg(R_A1), award_list_44cc_check, AWARD_IS_ONE, award_24);
  AWARD_BY_CALL(26, 24, game_state(), reg(R_A1), flag_list_a6_set, AWARD_IS_ONE, award_25);
  AWARD_BY_CALL(27, 25, game_state(), reg(R_A1), flag_list_a7_set, AWARD_IS_ONE, award_26);
  AWARD_BY_CALL(28, 26, game_state(), reg(R_A1), flag_list_a8_set, AWARD_IS_ONE, award_27);
  AWARD_BY_QUEST(29, 27, 11225, false, award_28);
  AWARD_BY_CALL(30, 28, game_state(), reg(R_A1), flag_list_b8_set, AWARD_IS_ONE, award_29);
  AWARD_BY_CALL(31, 29, game_state(), reg(R_A1), flag_list_b9_set, AWARD_IS_ONE, award_30);
  AWARD_BY_CALL(32, 30, game_state(), reg(R_A1), flag_list_b10_set, AWARD_IS_ONE, award_31);
  AWARD_BY_CALL(33, 31, game_state(), reg(R_A1), flag_lists_all_set, AWARD_IS_ONE, award_32);
  AWARD_BY_QUEST(34, 32, 3230, true, award_33);
  AWARD_BY_QUEST(35, 33, 3231, true, award_34);
  AWARD_BY_QUEST(36, 34, 3232, true, award_35);
  AWARD_BY_QUEST(37, 35, 3212, false, award_36);
  AWARD_BY_CALL(38, 36, game_state(), 88, kind_tally_sum, AWARD_16BIT_NONZERO, award_37);
  AWARD_BY_CALL(39, 37, game_state(), reg(R_A1), flag_list_all_set, AWARD_IS_ONE, award_38);
  AWARD_BY_CALL(40, 38, game_state(), reg(R_A1), id_grid_all_21016_21023, AWARD_NONZERO, award_39);

  AWARD_SKIP_GRANTED(410, 39, award_41);
  if (psp_load_u8(game_state() + GAME_STATE_PAIR_COUNTER_A) >= 20 &&
      psp_load_u8(game_state() + GAME_STATE_PAIR_COUNTER_B) >= 20) {
    AWARD_GRANT(411, 39);
  }

award_41:
  AWARD_SKIP_GRANTED(420, 41, results);
  if (psp_load_u32(game_state() + GAME_STATE_COLLECTION_HIGH) != 7 ||
      psp_load_u32(game_state() + GAME_STATE_COLLECTION_LOW) != 0xFFFFFFFFu) {
    goto results;
  }
  for (u32 i = 0; i < 7; ++i) {
    psp_store_u32(reg(R_SP) + 20 + 4 * i, psp_load_u32(COLLECTION_THRESHOLDS + 4 * i));
  }
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_LABEL(0x0887c688);  // the threshold count
  for (; (reg(R_A2) & 0xFF) < 7; reg(R_A2) = reg(R_A2) + 1) {
    const u32 counter = psp_load_u32(game_state() + GAME_STATE_COLLECTION_COUNTERS + 4 * (reg(R_A2) & 0xFF));
    if (counter >= psp_load_u32(reg(R_SP) + 20 + 4 * (reg(R_A2) & 0xFF))) reg(R_A3) = (reg(R_A3) + 1) & 0xFF;
  }
  if (reg(R_A3) == 7) {
    AWARD_GRANT(421, 41);
  }

results:
  KIT_LABEL(0x0887c6e8);
  reg(R_V0) = reg(R_S1);
  KIT_LABEL(0x0887c6ec);  // the common return
  reg(R_V1) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef AWARD_BY_QUEST
#undef AWARD_BY_CALL
#undef AWARD_GRANT
#undef AWARD_SKIP_GRANTED
#undef AWARD_16BIT_NONZERO
#undef AWARD_NONZERO
#undef AWARD_IS_ONE

constexpr kit::frame_layout AWARD_TABLE_WALK_FRAME{32, {{R_S0, 4}, {R_S1, 8}, {R_RA, 12}}};
// The walk of the award table shared by the two table tests: a listed kind fails when its tally
// sum is 0 or when `BOUND_FAILS` holds for the value of `F` (a signed 16-bit value in v0) and the
// entry at s0. 32-byte frame: s0 +4 (the entry), s1 +8 (the entries passed), ra +12, the byte
// that F writes at +31 (not read). At the loop head s0 and s1 are live.
#define AWARD_TABLE_WALK(LOOP, F, BOUND_FAILS)                                                                   \
  KIT_FRAME_OPEN(AWARD_TABLE_WALK_FRAME);                                                                        \
  reg(R_S0) = UI_ICON_CELL_ROWS;                                                                                 \
  reg(R_S1) = 0;                                                                                                 \
  KIT_LABEL(LOOP);                                                                                               \
  for (; reg(R_S1) < AWARD_TABLE_ENTRIES; reg(R_S1) = reg(R_S1) + 1, reg(R_S0) = reg(R_S0) + AWARD_ENTRY_SIZE) { \
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);                                                                    \
    reg(R_A1) = psp_load_u8(reg(R_S0) + 3);                                                                      \
    KIT_CALL_NOADDR(1, id_in_listed_set);                                                                        \
    if (reg(R_V0) == 0) continue;                                                                                \
    reg(R_A0) = game_state();                                                                                    \
    reg(R_A1) = psp_load_u8(reg(R_S0) + 3);                                                                      \
    KIT_CALL_NOADDR(2, group_tally_sum);                                                                         \
    if ((reg(R_V0) & 0xFFFF) == 0) goto fail;                                                                    \
    reg(R_A0) = game_state();                                                                                    \
    reg(R_A1) = psp_load_u8(reg(R_S0) + 3);                                                                      \
    reg(R_A2) = reg(R_SP) + 31;                                                                                  \
    KIT_CALL_NOADDR(3, F);                                                                                       \
    if (BOUND_FAILS) goto fail;                                                                                  \
  }                                                                                                              \
  reg(R_V0) = 1;                                                                                                 \
  goto out;                                                                                                      \
  fail:                                                                                                          \
  reg(R_V0) = 0;                                                                                                 \
  out:                                                                                                           \
  KIT_FRAME_RETURN()

// 0x0887ca4c award_table_best_check: 1 when every listed kind of the award table has a tally and
// a best value (group_high_max) of at least the entry's s16 +6. The loop head is 0x0887ca68.
KIT_ENTRIES(award_table_best_check, inner(0x0887ca68));
KIT_BODY(award_table_best_check) {
  KIT_BEGIN(award_table_best_check);
  AWARD_TABLE_WALK(0x0887ca68, group_high_max,
                   kit::as_signed(kit::sext16(reg(R_V0))) < kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + 6))));
  KIT_END();
}

// 0x0887cafc award_table_least_check: 1 when every listed kind of the award table has a tally
// and a least non-zero value (group_low_min) of at most the entry's s16 +8 (0, none recorded,
// passes). The loop head is 0x0887cb18.
KIT_ENTRIES(award_table_least_check, inner(0x0887cb18));
KIT_BODY(award_table_least_check) {
  KIT_BEGIN(award_table_least_check);
  AWARD_TABLE_WALK(0x0887cb18, group_low_min,
                   kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + 8))) < kit::as_signed(kit::sext16(reg(R_V0))));
  KIT_END();
}

#undef AWARD_TABLE_WALK

// The walk of a copied id list ending in -1: every id's low byte must give F a non-zero low
// halfword. s0 walks the copy from `list`.
#define AWARD_ID_LIST_WALK(LOOP, list, F)            \
  reg(R_S0) = reg(R_SP) + (list);                    \
  KIT_LABEL(LOOP);                                   \
  for (;; reg(R_S0) = reg(R_S0) + 2) {               \
    if (psp_load_u16(reg(R_S0)) == 0xFFFF) break;    \
    reg(R_A0) = game_state();                        \
    reg(R_A1) = psp_load_u16(reg(R_S0)) & 0xFF;      \
    KIT_CALL_NOADDR(1, F);                           \
    if ((reg(R_V0) & 0xFFFF) == 0) goto fail;        \
  }                                                  \
  reg(R_V0) = 1;                                     \
  goto out;                                          \
  fail:                                              \
  reg(R_V0) = 0;                                     \
  out:

// 0x0887cbac award_list_pair_sum_check: 1 when every kind of the 17-halfword list has a non-zero
// tally pair sum (kind_tally_sum). 64-byte frame: s0 +8, ra +12, the list copy at +28. The copy
// loop 0x0887cbc8 keeps the count in v1, the destination in a1 and the source in a2; the test
// loop 0x0887cbe4 walks the copy in s0.
constexpr kit::frame_layout AWARD_LIST_PAIR_SUM_CHECK_FRAME{64, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(award_list_pair_sum_check, inner(0x0887cbc8), inner(0x0887cbe4));
KIT_BODY(award_list_pair_sum_check) {
  KIT_BEGIN(award_list_pair_sum_check);
  KIT_FRAME_OPEN(AWARD_LIST_PAIR_SUM_CHECK_FRAME);
  reg(R_V1) = PAIR_SUM_ID_COUNT;
  reg(R_A1) = reg(R_SP) + 28;
  reg(R_A2) = PAIR_SUM_IDS;
  KIT_LABEL(0x0887cbc8);  // the copy, one halfword a pass
  for (; reg(R_V1) != 0; reg(R_V1) = reg(R_V1) - 1, reg(R_A1) = reg(R_A1) + 2, reg(R_A2) = reg(R_A2) + 2) {
    psp_store_u16(reg(R_A1), psp_load_u16(reg(R_A2)));
  }
  AWARD_ID_LIST_WALK(0x0887cbe4, 28, kind_tally_sum);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0887cc28 award_list_44cc_check: 1 when every kind of the 44-halfword list has a non-zero
// count (kind_tally_b_get). 112-byte frame: s0 +8, ra +12, the list copy at +24. The copy loop
// 0x0887cc44 moves two halfwords a pass with the count in a0, the destination in a1 and the
// source in a2; the test loop 0x0887cc68 walks the copy in s0.
constexpr kit::frame_layout AWARD_LIST_44CC_CHECK_FRAME{112, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(award_list_44cc_check, inner(0x0887cc44), inner(0x0887cc68));
KIT_BODY(award_list_44cc_check) {
  KIT_BEGIN(award_list_44cc_check);
  KIT_FRAME_OPEN(AWARD_LIST_44CC_CHECK_FRAME);
  reg(R_A0) = COUNT_ID_PAIRS;
  reg(R_A1) = reg(R_SP) + 24;
  reg(R_A2) = COUNT_IDS;
  KIT_LABEL(0x0887cc44);  // the copy, two halfwords a pass
  for (; reg(R_A0) != 0; reg(R_A0) = reg(R_A0) - 1, reg(R_A1) = reg(R_A1) + 4, reg(R_A2) = reg(R_A2) + 4) {
    psp_store_u16(reg(R_A1), psp_load_u16(reg(R_A2)));
    psp_store_u16(reg(R_A1) + 2, psp_load_u16(reg(R_A2) + 2));
  }
  AWARD_ID_LIST_WALK(0x0887cc68, 24, kind_tally_b_get);
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef AWARD_ID_LIST_WALK

}  // namespace game::eboot
