// The end of the em21 monster's per-frame update: the scripted action of one setup, the step
// bookkeeping, the handler of the current action group (run again in the same frame when an
// action change happened), and the height bounds of stance 4. The tail runs in the update's
// 32-byte frame (ra +12, s0 +8, s0 = the monster) and pops it. Main thread only, while the em21
// overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/em21.h"

#include "game/game_task/action_dispatch/area_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em21/globals.h"

namespace game::em21 {
namespace {

u32& reg(int r) { return kit::reg(r); }

constexpr u32 SCRIPTED_SETUP = 10211;
constexpr u32 SCRIPT_OFF_FLAG = 331;
constexpr u32 SCRIPTED_AREA = 142;
constexpr u32 SCRIPTED_GROUP = 6, SCRIPTED_SUBACTION = 1, SCRIPTED_MODE = 1;
constexpr u32 STANCE_4 = 4;
constexpr u32 GROUP_COUNT = 8;

// The update's frame, popped here.
constexpr u32 UPDATE_FRAME = 32, UPDATE_RA_SLOT = 12, UPDATE_S0_SLOT = 8;
// The handler's own frame.
constexpr u32 HANDLER_FRAME = 16, HANDLER_RA_SLOT = 12;

u32 monster() { return reg(R_S0); }
u32 game_state() { return psp_load_u32(GAME_STATE_PTR); }
u32 group() { return psp_load_u8(monster() + GAME_ACTOR_ACTION_SET); }

// The scripted action (6, 1) is due: the monster stands in the current area, which is area 142
// in its canonical form, while the scene runs and the monster is not in group 6 already.
bool scripted_action_due() {
  const u32 area = psp_load_u16(monster() + GAME_ACTOR_AREA);
  return game_task::area_id_canonical(area) == SCRIPTED_AREA &&
         area == psp_load_u16(game_state() + GAME_STATE_AREA_ID) &&
         psp_load_u8(game_state() + GAME_STATE_SCENE_RUNNING) == 1 && group() != SCRIPTED_GROUP;
}

}  // namespace

// 0x09d1b148 em21_reaction_step_reset_2_18: in action (2, 18) the action choice is cleared; then
// the update's tail (0x09d1b16c em21_update_tail).
KIT_ENTRIES(em21_reaction_step_reset_2_18, inner(0x09d1b16c));
KIT_BODY(em21_reaction_step_reset_2_18) {
  KIT_BEGIN(em21_reaction_step_reset_2_18);
  if (group() == 2 && psp_load_u8(monster() + GAME_ACTOR_ACTION_NUMBER) == 18) {
    psp_store_u8(monster() + GAME_ACTOR_ACTION_END_FLAG, 0);
  }
  KIT_LABEL(0x09d1b16c);  // em21_update_tail
  if (psp_load_u16(game_state() + GAME_STATE_PLAY_DATA) == SCRIPTED_SETUP) {
    reg(R_A0) = game_state();
    reg(R_A1) = SCRIPT_OFF_FLAG;
    KIT_CALL_NOADDR(1, eboot::progress_flag_test);
    if (reg(R_V0) == 0) {
      if (scripted_action_due()) {
        reg(R_A0) = monster();
        reg(R_A1) = SCRIPTED_GROUP;
        reg(R_A2) = SCRIPTED_SUBACTION;
        reg(R_A3) = SCRIPTED_MODE;
        KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(monster() + GAME_ACTOR_VTABLE) + GAME_ACTOR_VT_ACTION_CHANGE));
      }
      goto counted;  // the scripted branch skips the counter step
    }
  }
  reg(R_A0) = monster();
  KIT_CALL_NOADDR(3, game_task::actor_init_counter_1912);
counted:
  reg(R_A0) = monster();
  KIT_CALL_NOADDR(4, game_task::actor_set_byte_1555);
  reg(R_A0) = monster();
  KIT_CALL_NOADDR(5, em21_run_action_handler);
  if (psp_load_u8(monster() + GAME_ACTOR_ACTION_CHANGED) != 0) {
    reg(R_A0) = monster();
    KIT_CALL_NOADDR(6, em21_run_action_handler);
    psp_store_u8(monster() + GAME_ACTOR_ACTION_CHANGED, 0);
  }
  if (psp_load_u8(monster() + GAME_ACTOR_GROUND) == STANCE_4) {
    if (psp_load_float(monster() + GAME_ACTOR_POSITION_Y) > psp_load_float(monster() + GAME_ACTOR_REFERENCE_HEIGHT)) {
      psp_store_float(monster() + GAME_ACTOR_POSITION_Y, psp_load_float(monster() + GAME_ACTOR_REFERENCE_HEIGHT));
    }
    if (psp_load_float(monster() + GAME_ACTOR_POSITION_Y) < psp_load_float(monster() + GAME_ACTOR_GROUND_HEIGHT)) {
      psp_store_float(monster() + GAME_ACTOR_POSITION_Y, psp_load_float(monster() + GAME_ACTOR_GROUND_HEIGHT));
    }
  }
  kit::restore(R_RA, UPDATE_RA_SLOT);
  kit::restore(R_S0, UPDATE_S0_SLOT);
  kit::frame_close(UPDATE_FRAME);
  KIT_RETURN();
  KIT_END();
}

// 0x09d1d230 em21_run_action_handler: a0 = the monster; the action group's row (overlay data), an
// inner entry, runs its sub-action dispatcher in this frame.
KIT_ENTRIES(em21_run_action_handler, inner(0x09d1d274), inner(0x09d1d284), inner(0x09d1d294), inner(0x09d1d2a4),
            inner(0x09d1d2b4), inner(0x09d1d2c4), inner(0x09d1d2d4), inner(0x09d1d2e4), resume(0x09d1d2ec),
            inner(0x09d1d2f0));
KIT_BODY(em21_run_action_handler) {
  KIT_BEGIN(em21_run_action_handler);
  kit::frame_open(HANDLER_FRAME);
  kit::save(R_RA, HANDLER_RA_SLOT);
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
  kit::restore(R_RA, HANDLER_RA_SLOT);
row_return:
  KIT_LABEL(0x09d1d2f0);  // em21_action_row_return
  kit::frame_close(HANDLER_FRAME);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em21
