// The lobby vendors' lineups by progress: each vendor has a table of lineup addresses in the
// overlay's data, one per progress level, and these routines pick the entry for the current
// level. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 VENDOR_A = 1, VENDOR_B = 4, VENDOR_D = 18;
constexpr u32 GRADES = 5;
constexpr u32 GRADE_FALLBACK = 1;

// One progress test: record_op_dispatch15 with the code, or id_condition_checks with it when
// `condition`; the first that holds (low byte exactly 1) gives its lineup index.
struct Test {
  u32 code;
  bool condition;
  u32 index;
};
constexpr Test TESTS_A[] = {{10, false, 7}, {8, false, 6}, {7, false, 5}, {6, false, 4},
                            {5, false, 3},  {4, false, 2}, {2, false, 1}};
constexpr Test TESTS_D[] = {{13, false, 8}, {11, false, 7}, {8, false, 6}, {7, false, 5},
                            {6, false, 4},  {5, false, 3},  {4, false, 2}, {2, false, 1}};
constexpr Test TESTS_C[] = {{14, false, 7}, {11, false, 6}, {10, false, 5}, {7, false, 4},
                            {20, true, 3},  {5, false, 2},  {2, false, 1}};

}  // namespace

// A lineup by progress: s0 walks the tests (16-byte frame, ours: s0 +0, ra +4); v0 = the word of
// TABLE at the index of the first test that holds, index 0 when none does.
constexpr kit::frame_layout LINEUP_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
#define LINEUP_BY_PROGRESS(F, TABLE, TESTS)                                               \
  KIT_BODY(F) {                                                                           \
    KIT_BEGIN(F);                                                                         \
    KIT_FRAME_OPEN(LINEUP_FRAME);                                                         \
    for (reg(R_S0) = 0; reg(R_S0) < sizeof(TESTS) / sizeof(TESTS[0]);                    \
         reg(R_S0) = kit::add(reg(R_S0), 1)) {                                            \
      reg(R_A0) = psp_load_u32(ID_CONDITION_OBJECT_PTR);                                  \
      reg(R_A1) = TESTS[reg(R_S0)].code;                                                  \
      if (TESTS[reg(R_S0)].condition) {                                                   \
        KIT_CALL_NOADDR(1, game_sub::id_condition_checks);                                \
      } else {                                                                            \
        KIT_CALL_NOADDR(2, game_sub::record_op_dispatch15);                               \
      }                                                                                   \
      if ((reg(R_V0) & 0xFF) == 1) break;                                                 \
    }                                                                                     \
    {                                                                                     \
      const u32 index = reg(R_S0) < sizeof(TESTS) / sizeof(TESTS[0]) ? TESTS[reg(R_S0)].index : 0; \
      reg(R_V0) = psp_load_u32(TABLE + 4 * index);                                        \
    }                                                                                     \
    KIT_FRAME_RETURN();                                                                   \
    KIT_END();                                                                            \
  }

// 0x09a801a0 lineup_a_by_progress: vendor kind 1.
LINEUP_BY_PROGRESS(lineup_a_by_progress, LINEUPS_A, TESTS_A)
// 0x09a802f8 lineup_d_by_progress: vendor kind 18.
LINEUP_BY_PROGRESS(lineup_d_by_progress, LINEUPS_D, TESTS_D)
// 0x09a80440 lineup_c_by_progress: the lineup the conversation logic walks.
LINEUP_BY_PROGRESS(lineup_c_by_progress, LINEUPS_C, TESTS_C)

// 0x09a7fcd0 lineup_c_get: continues into lineup_c_by_progress.
KIT_BODY(lineup_c_get) {
  KIT_ENTER(lineup_c_get);
  KIT_TAIL(lineup_c_by_progress);
}

// 0x09a802c0 lineup_b_by_grade: vendor kind 4, by the progress grade; a grade beyond the table
// takes index 1.
KIT_BODY(lineup_b_by_grade) {
  KIT_ENTER(lineup_b_by_grade);
  u32 grade = psp_load_u8(game_state() + GAME_STATE_PROGRESS_GRADE);
  if (grade >= GRADES) grade = GRADE_FALLBACK;
  reg(R_V0) = psp_load_u32(LINEUPS_B + 4 * grade);
  KIT_RETURN();
}

// 0x09a7fc50 shop_lineup_select: word +20 = the lineup of the partner's vendor kind; another kind
// keeps the word. 16-byte frame (ours): s0 the screen +0, ra +4.
constexpr kit::frame_layout SHOP_LINEUP_SELECT_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(shop_lineup_select) {
  KIT_BEGIN(shop_lineup_select);
  KIT_FRAME_OPEN(SHOP_LINEUP_SELECT_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 kind = psp_load_u8(psp_load_u32(reg(R_S0) + ITEM_SCREEN_PARTNER) + GAME_ACTOR_VENDOR_KIND);
    if (kind == VENDOR_D) {
      KIT_CALL_NOADDR(1, lineup_d_by_progress);
      psp_store_u32(reg(R_S0) + ITEM_SCREEN_LINEUP, reg(R_V0));
    } else if (kind == VENDOR_B) {
      KIT_CALL_NOADDR(2, lineup_b_by_grade);
      psp_store_u32(reg(R_S0) + ITEM_SCREEN_LINEUP, reg(R_V0));
    } else if (kind == VENDOR_A) {
      KIT_CALL_NOADDR(3, lineup_a_by_progress);
      psp_store_u32(reg(R_S0) + ITEM_SCREEN_LINEUP, reg(R_V0));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
