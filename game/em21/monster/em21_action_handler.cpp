// The em21 monster's action handler: the current action group's row (overlay data) runs the
// group's sub-action dispatcher inside the handler's 16-byte frame. Main thread only, while the em21
// overlay is loaded.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/em21.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/em21/globals.h"

namespace game::em21 {
namespace {

constexpr u32 GROUP_COUNT = 8;

// The handler's own frame.
constexpr u32 HANDLER_FRAME = 16, HANDLER_RA_SLOT = 12;

}  // namespace

// 0x09d1d230 em21_run_action_handler: a0 = the monster; the action group's row (overlay data), an
// inner entry, runs its sub-action dispatcher in this frame.
KIT_ENTRIES(em21_run_action_handler, inner(0x09d1d274), inner(0x09d1d284), inner(0x09d1d294), inner(0x09d1d2a4),
            inner(0x09d1d2b4), inner(0x09d1d2c4), inner(0x09d1d2d4), inner(0x09d1d2e4), resume(0x09d1d2ec),
            inner(0x09d1d2f0));
constexpr kit::frame_layout FRAME_OF_EM21_RUN_ACTION_HANDLER{HANDLER_FRAME, {{R_RA, HANDLER_RA_SLOT}}};
KIT_BODY(em21_run_action_handler) {
  KIT_BEGIN(em21_run_action_handler);
  KIT_FRAME_OPEN(FRAME_OF_EM21_RUN_ACTION_HANDLER);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_GROUP, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET));
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER));
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET) >= GROUP_COUNT) goto row_return;
  reg(R_A1) = EM21_ACTION_ROW_TABLE;
  KIT_JUMP(psp_load_u32(EM21_ACTION_ROW_TABLE + 4 * psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET)));

// A row: the group's sub-action dispatcher with a0 = the monster as the handler left it.
#define EM21_ACTION_ROW(A, N, DISPATCH) \
  KIT_LABEL(A);                         \
  KIT_CALL_NOADDR(N, DISPATCH);         \
  goto row_exit

  EM21_ACTION_ROW(0x09d1d274, 1, em21_group0_dispatch);         // em21_action_row_1
  EM21_ACTION_ROW(0x09d1d284, 2, em21_group1_dispatch);         // em21_action_row_2
  EM21_ACTION_ROW(0x09d1d294, 3, em21_group2_dispatch);         // em21_action_row_3
  EM21_ACTION_ROW(0x09d1d2a4, 4, em21_group3_dispatch);         // em21_action_row_4
  EM21_ACTION_ROW(0x09d1d2b4, 5, em21_group4_action_dispatch);  // em21_action_row_5
  EM21_ACTION_ROW(0x09d1d2c4, 6, em21_group5_action_dispatch);  // em21_action_row_6
  EM21_ACTION_ROW(0x09d1d2d4, 7, em21_group6_action_dispatch);  // em21_action_row_7

#undef EM21_ACTION_ROW

  KIT_LABEL(0x09d1d2e4);  // em21_action_row_8: the last row runs on into the epilogue
  KIT_CALL(0x09d1d2e4, em21_group7_action_dispatch);  // returns to em21_action_row_exit
row_exit:
  KIT_FRAME_RELOAD_RA();
row_return:
  KIT_LABEL(0x09d1d2f0);  // em21_action_row_return
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em21
