// Set-5 actions of the player character that hold a motion and offer the local player's action
// selection every frame: the motion-51 wait in three variants, and the forward walks of motions
// 52, 53 and 59 (the last with a drop test and a draining gauge). Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/player_actions/action_routine_calls.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/matrix4.h"

namespace game::game_task {
namespace {

f32& fpr(int n) { return guest_regs.f[n]; }

constexpr u32 MOTION51_FRAME = 32;
constexpr u32 MOTION_51 = 51;
constexpr u32 MOTION51_COUNT = 30;
constexpr u32 KIND_TABLE_MOTION51 = 16;
constexpr u32 FORWARD_FRAME = 48;
constexpr u32 FORWARD_COUNT = 20;
constexpr u32 FORWARD_HOLD = 30;       // +1584
constexpr u32 WALK_FLAGS = 0x1000;
constexpr u32 ADVANCE_FLAGS = 0x02000200;
constexpr u32 SAVED_LIST_DRAIN = 27;
constexpr u32 SKILL_SLOW_DRAIN = 168;

// The move along the facing row: the vector (0, 0, d, 0) through the orientation rows +16, +32
// and +48 (sp+16 gets the product), added to x and z; the height and the w lane stay.
void move_forward(u32 pc, u32 sp, f32 d) {
  psp_store_u32(sp + 32, 0);
  psp_store_u32(sp + 36, 0);
  psp_store_float(sp + 40, d);
  psp_store_u32(sp + 44, 0);
  for (u32 i = 0; i < 12; i += 4) {
    const f32 v = 0.0f * psp_load_float(pc + PLAYER_CHARACTER_ORIENTATION_ROWS + i) + 0.0f * psp_load_float(pc + PLAYER_CHARACTER_ORIENTATION_ROWS + MATRIX4_ROW_1 + i) + d * psp_load_float(pc + PLAYER_CHARACTER_AXIS_Z + i);
    psp_store_float(sp + 16 + i, v);
  }
  psp_store_u32(sp + 28, 0);
  psp_store_float(pc + PLAYER_CHARACTER_POSITION_QUAD, psp_load_float(sp + 16) + psp_load_float(pc + PLAYER_CHARACTER_POSITION_QUAD));
  psp_store_float(pc + PLAYER_CHARACTER_Z, psp_load_float(sp + 24) + psp_load_float(pc + PLAYER_CHARACTER_Z));
}

void count_down_1044(u32 pc) {
  if (kit::as_signed(psp_load_u32(pc + PLAYER_CHARACTER_STEP_TIMER)) > 0) psp_store_u32(pc + PLAYER_CHARACTER_STEP_TIMER, psp_load_u32(pc + PLAYER_CHARACTER_STEP_TIMER) - 1);
}

}  // namespace

// 0x09a98e38 player_motion51_action: a0 = character, a1 = variant. Variant 0 offers the selection
// every frame; 1 after its count of 30 has run out; 2 every frame after the first and gives the
// local player's cues once (sound 35 on the first frame, the pending cue later).
constexpr kit::frame_layout PLAYER_MOTION51_ACTION_FRAME{MOTION51_FRAME, {{R_RA, 28}, {R_S1, 24}, {R_S0, 20}}};
KIT_BODY(player_motion51_action) {
  KIT_BEGIN(player_motion51_action);
  KIT_FRAME_OPEN(PLAYER_MOTION51_ACTION_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A0);
  KIT_CALL_NOADDR(1, player_listed_item_refresh);
  if (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_STEP) != 1) {
    psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_STEP, psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_STEP) + 1);
    psp_store_u32(reg(R_S1) + PLAYER_CHARACTER_STEP_TIMER, MOTION51_COUNT);
    psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_COUNTDOWN_1584, 0);
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = KIND_TABLE_MOTION51;
    KIT_CALL_NOADDR(2, eboot::kind_table_select);
    if (reg(R_S0) == 2) {
      if (pc_is_local(reg(R_S1))) ROUTINE_CUE_SOUND_35(3);
      psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_470, 0);
      goto leave;
    }
  }
  reg(R_V1) = psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_MOTION_ID);
  if (reg(R_V1) != MOTION_51) KIT_CALL_NOADDR_WITH(4, eboot::actor_layer_motion_code_set, kit::reg(R_S1), MOTION_51, 4, 0);
  if (reg(R_S0) == 2 && pc_is_local(reg(R_S1)) && psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_470) == 0) {
    psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_470, 1);
    ROUTINE_PENDING_CUE(5, R_S1);
  }
  if (reg(R_S0) == 1 && kit::as_signed(psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_STEP_TIMER)) >= 1) {
    psp_store_u32(reg(R_S1) + PLAYER_CHARACTER_STEP_TIMER, psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_STEP_TIMER) - 1);
  } else {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(6, player_local_action_select);
  }
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a98fe0 player_motion52_action: a0 = character (a1 passed on to the refresh). Motion 52;
// 2.0 forward per frame while the skill or listed item allows it.
constexpr kit::frame_layout PLAYER_MOTION52_ACTION_FRAME{FORWARD_FRAME, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(player_motion52_action) {
  KIT_BEGIN(player_motion52_action);
  KIT_FRAME_OPEN(PLAYER_MOTION52_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, player_listed_item_refresh);
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP) == 0) {
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP, 1);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, FORWARD_COUNT);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_COUNTDOWN_1584, FORWARD_HOLD);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_code_set, kit::reg(R_S0), 52, 4, 0);
    ROUTINE_MOTION_START(3, R_S0, 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = WALK_FLAGS;
    KIT_CALL_NOADDR(4, eboot::actor_flags_set);
  } else {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(5, player_has_skill95_or_listed_item);
    if ((reg(R_V0) & 0xFF) == 1) move_forward(reg(R_S0), reg(R_SP), 2.0f);
    count_down_1044(reg(R_S0));
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(6, player_local_action_select);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a99128 player_gauge_advance_action: a0 = character. Motion 53 (or 59 by +1248); a drop
// ahead requests (5, 5), the gauge +1370 drains and its end requests (5, 4); else 5.0 forward.
constexpr kit::frame_layout PLAYER_GAUGE_ADVANCE_ACTION_FRAME{FORWARD_FRAME, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(player_gauge_advance_action) {
  KIT_BEGIN(player_gauge_advance_action);
  KIT_FRAME_OPEN(PLAYER_GAUGE_ADVANCE_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, player_listed_item_refresh);
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP) == 0) {
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP, 1);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_code_set, kit::reg(R_S0), psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_MOTION_SELECT) == 0 ? 53 : 59, 4, 0);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, FORWARD_COUNT);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_COUNTDOWN_1584, FORWARD_HOLD);
    ROUTINE_MOTION_START(3, R_S0, 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = ADVANCE_FLAGS;
    KIT_CALL_NOADDR(4, eboot::actor_flags_set);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(5, player_local_action_select);
    goto leave;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  fpr(12) = 85.0f;
  fpr(13) = -60.0f;
  KIT_CALL_NOADDR(6, eboot::ground_drop_ahead_test);
  if (reg(R_V0) != 0) {
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_YAW) & 0xFFFF);
    KIT_CALL_NOADDR_WITH(7, cx_object_handler_call, kit::reg(R_S0), 5, 5, 0);
    goto leave;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = SAVED_LIST_DRAIN;
  KIT_CALL_NOADDR(8, eboot::player_save_list_contains);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::neg(1);
  if (reg(R_V0) != 0) {
    reg(R_A1) = SKILL_SLOW_DRAIN;
    KIT_CALL_NOADDR(9, eboot::player_skill_list_contains);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::neg(1);
    if ((reg(R_V0) & 0xFF) == 1) {
      KIT_CALL_NOADDR(10, cx_layout_loop_b);
    } else if ((psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) & 1) != 0) {
      KIT_CALL_NOADDR(11, cx_layout_loop_a);
    }
  } else {
    KIT_CALL_NOADDR(12, cx_layout_loop_a);
  }
  if (!kit::slt(0, kit::sext16(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_COUNTER)))) {
    KIT_CALL_NOADDR_WITH(13, cx_object_handler_call, kit::reg(R_S0), 5, 4, 0);
    goto leave;
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(14, player_has_skill95_or_listed_item);
  if ((reg(R_V0) & 0xFF) == 1) move_forward(reg(R_S0), reg(R_SP), 5.0f);
  count_down_1044(reg(R_S0));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(15, player_local_action_select);
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
