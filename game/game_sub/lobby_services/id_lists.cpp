// The id-list terms of the numbered progress conditions: whether every record id of a list
// is set, and whether a set of item sums reaches 100. The lists are game data in the EBOOT's
// and this overlay's images. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {

using kit::reg;

namespace {

// Pointer tables of u16 id lists ended by 0, in the EBOOT's data.
// This overlay's counted lists: ten list pointers and ten u8 counts (no terminator read).
// Sixteen u8 ids whose capped sums id_sum_reaches_100 adds up.
constexpr u32 SUM_ID_COUNT = 16;
constexpr u32 SUM_GOAL = 100;

// The two whole-list tests skip one id each: lists 0..5 never ask about 10510, lists 6..8
// never about 11226.
constexpr u32 FIRST6_SKIPPED_ID = 10510;
constexpr u32 LAST3_SKIPPED_ID = 11226;

// The frame of the routines that keep s0-s2.
constexpr kit::frame_layout S0_S2_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};

}  // namespace

// 0x09c1a820 id_list_all_set: a1 selector (low byte; 0 reads T2, any other T3), a2 list index
// (low byte); v0 = 1 when every id of the list is set. 16-byte frame: s0 (id cursor) +8, ra +12.
// The loop head 0x09c1a874 queries the id held in a1; 0x09c1a8a4 restores and returns v0.
constexpr kit::frame_layout ID_LIST_ALL_SET_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(id_list_all_set, inner(0x09c1a874), inner(0x09c1a8a4));
KIT_BODY(id_list_all_set) {
  KIT_BEGIN(id_list_all_set);
  KIT_FRAME_OPEN(ID_LIST_ALL_SET_FRAME);
  reg(R_S0) = psp_load_u32(kit::add((reg(R_A1) & 0xFF) == 0 ? ENTRY_PREREQ_LISTS_ELEVEN : ENTRY_PREREQ_LISTS_NINE,
                                    kit::sll(reg(R_A2) & 0xFF, 2)));
  reg(R_A1) = psp_load_u16(reg(R_S0));
  reg(R_V0) = 1;
  if (reg(R_A1) == 0) goto done;
  for (;;) {
    KIT_LABEL(0x09c1a874);
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    KIT_CALL_NOADDR(1, eboot::record_id_flag_test);
    if ((reg(R_V0) & 0xFF) == 0) {
      reg(R_V0) = 0;
      goto done;
    }
    reg(R_S0) = kit::add(reg(R_S0), 2);
    reg(R_A1) = psp_load_u16(reg(R_S0));
    if (reg(R_A1) == 0) break;
  }
  reg(R_V0) = 1;
done:
  KIT_LABEL(0x09c1a8a4);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c1a8b8 id_list_all_set_eboot: a1 selector (low byte), a2 list index (low byte); v0 = the
// EBOOT's answer for list T0[index] (selector 0) or T1[index]. 16-byte frame: ra +12.
constexpr kit::frame_layout ID_LIST_ALL_SET_EBOOT_FRAME{16, {{R_RA, 12}}};
KIT_BODY(id_list_all_set_eboot) {
  KIT_BEGIN(id_list_all_set_eboot);
  KIT_FRAME_OPEN(ID_LIST_ALL_SET_EBOOT_FRAME);
  if ((reg(R_A1) & 0xFF) == 0) {
    reg(R_A1) = reg(R_A2) & 0xFF;
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    KIT_CALL_NOADDR(1, eboot::data_list_contains_b);
  } else {
    reg(R_A1) = reg(R_A2) & 0xFF;
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    KIT_CALL_NOADDR(2, eboot::data_list_contains_a);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// Lists FIRST..LAST-1 of T1 with SKIP never queried: s0 the list number, s1 the table cursor,
// s2 the id cursor. LIST starts a list, STEP takes its next id, NEXT goes to the next list,
// TAIL restores and returns v0.
#define ID_LISTS_ALL_SET(FIRST, LAST, SKIP, LIST, STEP, NEXT, TAIL)                     \
  KIT_FRAME_OPEN(S0_S2_FRAME);                                                          \
  reg(R_S0) = (FIRST);                                                                  \
  reg(R_S1) = ENTRY_MAIN_LISTS_NINE + 4 * (FIRST);                                          \
  for (;;) {                                                                            \
    KIT_LABEL(LIST);                                                                    \
    reg(R_S2) = psp_load_u32(reg(R_S1));                                                \
    for (;;) {                                                                          \
      KIT_LABEL(STEP);                                                                  \
      reg(R_A1) = psp_load_u16(reg(R_S2));                                              \
      if (reg(R_A1) == 0) break;                                                        \
      if (reg(R_A1) != (SKIP)) {                                                        \
        reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                                       \
        KIT_CALL_NOADDR(1, eboot::record_id_flag_test);                                 \
        if ((reg(R_V0) & 0xFF) == 0) {                                                  \
          reg(R_V0) = 0;                                                                \
          goto tail;                                                                    \
        }                                                                               \
      }                                                                                 \
      reg(R_S2) = kit::add(reg(R_S2), 2);                                               \
    }                                                                                   \
    KIT_LABEL(NEXT);                                                                    \
    reg(R_S0) = kit::add(reg(R_S0), 1);                                                 \
    reg(R_S1) = kit::add(reg(R_S1), 4);                                                 \
    reg(R_V0) = 1;                                                                      \
    if (!kit::slt(reg(R_S0), (LAST))) break;                                            \
  }                                                                                     \
  tail:                                                                                 \
  KIT_LABEL(TAIL);                                                                      \
  KIT_FRAME_RETURN()

// 0x09c1a900 id_lists_first6_all_set: v0 = 1 when every id of lists T1[0..5] but 10510 is set.
KIT_ENTRIES(id_lists_first6_all_set, inner(0x09c1a920), inner(0x09c1a934), inner(0x09c1a970),
            inner(0x09c1a980));
KIT_BODY(id_lists_first6_all_set) {
  KIT_BEGIN(id_lists_first6_all_set);
  ID_LISTS_ALL_SET(0, 6, FIRST6_SKIPPED_ID, 0x09c1a920, 0x09c1a934, 0x09c1a970, 0x09c1a980);
  KIT_END();
}

// 0x09c1a998 id_lists_last3_all_set: v0 = 1 when every id of lists T1[6..8] but 11226 is set.
KIT_ENTRIES(id_lists_last3_all_set, inner(0x09c1a9b8), inner(0x09c1a9cc), inner(0x09c1aa08),
            inner(0x09c1aa18));
KIT_BODY(id_lists_last3_all_set) {
  KIT_BEGIN(id_lists_last3_all_set);
  ID_LISTS_ALL_SET(6, 9, LAST3_SKIPPED_ID, 0x09c1a9b8, 0x09c1a9cc, 0x09c1aa08, 0x09c1aa18);
  KIT_END();
}

#undef ID_LISTS_ALL_SET

// 0x09c1aa30 counted_id_list_all_set: a1 list index (whole word); v0 = 1 when all count[a1] ids
// of counted list a1 are set. s0 the id cursor, s1 the count, s2 the ids done; 0x09c1aa70 is the
// per-id step, 0x09c1aaa4 restores and returns v0.
KIT_ENTRIES(counted_id_list_all_set, inner(0x09c1aa70), inner(0x09c1aaa4));
KIT_BODY(counted_id_list_all_set) {
  KIT_BEGIN(counted_id_list_all_set);
  KIT_FRAME_OPEN(S0_S2_FRAME);
  reg(R_S0) = psp_load_u32(kit::add(COUNTED_ID_LISTS, kit::sll(reg(R_A1), 2)));
  reg(R_S1) = psp_load_u8(kit::add(COUNTED_ID_COUNTS, reg(R_A1)));
  reg(R_S2) = 0;
  reg(R_V0) = 1;
  if (!kit::slt(reg(R_S2), reg(R_S1))) goto tail;
  for (;;) {
    KIT_LABEL(0x09c1aa70);
    reg(R_A1) = psp_load_u16(reg(R_S0));
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    KIT_CALL_NOADDR(1, eboot::record_id_flag_test);
    if ((reg(R_V0) & 0xFF) == 0) {
      reg(R_V0) = 0;
      goto tail;
    }
    reg(R_S2) = kit::add(reg(R_S2), 1);
    reg(R_S0) = kit::add(reg(R_S0), 2);
    reg(R_V0) = 1;
    if (!kit::slt(reg(R_S2), reg(R_S1))) break;
  }
tail:
  KIT_LABEL(0x09c1aaa4);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c1aac0 id_sum_reaches_100: v0 = 1 as soon as the u16 capped sums of the sixteen sum ids
// add up to 100 (signed compare), else 0. s0 the id byte cursor, s1 the ids done, s2 the sum;
// 0x09c1aae4 is the per-id step.
KIT_ENTRIES(id_sum_reaches_100, inner(0x09c1aae4));
KIT_BODY(id_sum_reaches_100) {
  KIT_BEGIN(id_sum_reaches_100);
  KIT_FRAME_OPEN(S0_S2_FRAME);
  reg(R_S0) = SUM_IDS;
  reg(R_S1) = 0;
  reg(R_S2) = 0;
  for (;;) {
    KIT_LABEL(0x09c1aae4);
    reg(R_A1) = psp_load_u8(reg(R_S0));
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    KIT_CALL_NOADDR(1, eboot::record_sum_capped_9999);
    reg(R_S2) = kit::add(reg(R_S2), reg(R_V0) & 0xFFFF);
    if (!kit::slt(reg(R_S2), SUM_GOAL)) {
      reg(R_V0) = 1;
      break;
    }
    reg(R_S1) = kit::add(reg(R_S1), 1);
    reg(R_S0) = kit::add(reg(R_S0), 1);
    if (!kit::slt(reg(R_S1), SUM_ID_COUNT)) {
      reg(R_V0) = 0;
      break;
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
