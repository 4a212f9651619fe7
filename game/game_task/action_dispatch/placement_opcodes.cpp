// Action-script opcodes that act on the actor itself: the target descriptor from the noticed
// players (17), clearing the per-player values (101), a new action (104), placing at or facing
// one of the kind's points (144, 145), the yaw (153) and two that do nothing (146, 147).
// Handlers: a0 = actor, a1 = the operand address P; v0 = the next instruction. Only on the game
// task's guest thread, with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_sync.h"
#include "game/game_task/actor_core/actor_vitals.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_task {
namespace {

constexpr u32 POINT_SIZE = 12;
constexpr u32 TARGET_CODE_NONE = 1;    // the slot code of a target given by its value alone
constexpr u32 BYTE_1402_CONTROLLED = 2;

// The address of point n of the kind of the actor a0.
u32 kind_point(u32 actor, u32 n) {
  const u32 params = ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * psp_load_u8(actor + GAME_ACTOR_KIND_BYTE);
  return psp_load_u32(params + ACTOR_KIND_PARAMS_POINTS) + POINT_SIZE * n;
}

void copy3(u32 to, u32 from) {
  for (u32 i = 0; i < 12; i += 4) psp_store_u32(to + i, psp_load_u32(from + i));
}

}  // namespace

// 0x09ac2ce8 action_op_target_from_mask_1753 (opcode 17): +1284 = the highest of bits 0-3 set in
// +1753 (kept when none is), the code +1286 = 1 and +1288 = 0; a controlled actor's +1402 = 2.
// The loop runs in t0 (the bit number) from its head 0x09ac2cf4.
KIT_ENTRIES(action_op_target_from_mask_1753, inner(0x09ac2cf4));
KIT_BODY(action_op_target_from_mask_1753) {
  KIT_BEGIN(action_op_target_from_mask_1753);
  reg(R_T0) = 0;
  do {
    KIT_LABEL(0x09ac2cf4);
    if ((psp_load_u8(reg(R_A0) + GAME_ACTOR_NOTICED_PLAYERS) >> reg(R_T0)) & 1) {
      psp_store_u16(reg(R_A0) + GAME_ACTOR_REQUEST_INDEX, reg(R_T0));
    }
    reg(R_T0) = kit::add(reg(R_T0), 1);
  } while (kit::as_signed(reg(R_T0)) < 4);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_CONTROLLED) != 0) {
    psp_store_u8(reg(R_A0) + GAME_ACTOR_BYTE_1402, BYTE_1402_CONTROLLED);
  }
  psp_store_u16(reg(R_A0) + GAME_ACTOR_REQUEST_MODE, TARGET_CODE_NONE);
  psp_store_u16(reg(R_A0) + GAME_ACTOR_REQUEST_PARAM, 0);
  reg(R_V0) = reg(R_A1);
  KIT_RETURN();
  KIT_END();
}

// 0x09ac2cd0 action_op_clear_all_target_words_1364 (opcode 101): the four per-player values = 0.
KIT_BODY(action_op_clear_all_target_words_1364) {
  KIT_ENTER(action_op_clear_all_target_words_1364);
  for (u32 i = 0; i < 4; ++i) psp_store_u32(reg(R_A0) + GAME_ACTOR_NOTICE_SCORES + 4 * i, 0);
  reg(R_V0) = reg(R_A1);
  KIT_RETURN();
}

// 0x09ac2fc0 action_op_begin_action (opcode 104): a new action, then on at P. P in s0.
constexpr kit::frame_layout ACTION_OP_BEGIN_ACTION_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(action_op_begin_action) {
  KIT_BEGIN(action_op_begin_action);
  KIT_FRAME_OPEN(ACTION_OP_BEGIN_ACTION_FRAME);
  reg(R_S0) = reg(R_A1);
  KIT_CALL_NOADDR(1, actor_begin_action);
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ac2fe8 action_op_place_at_kind_point (opcode 144, point number at P): the position and the
// previous position = the point.
KIT_BODY(action_op_place_at_kind_point) {
  KIT_ENTER(action_op_place_at_kind_point);
  {
    const u32 actor = reg(R_A0);
    const u32 point = kind_point(actor, psp_load_u8(reg(R_A1)));
    copy3(actor + GAME_ACTOR_POSITION, point);
    copy3(actor + GAME_ACTOR_FRAME_START, actor + GAME_ACTOR_POSITION);
  }
  reg(R_V0) = reg(R_A1) + 1;
  KIT_RETURN();
}

// 0x09ac3060 action_op_face_kind_point (opcode 145, point number at P): the yaw toward the point
// (zero-extended). P in s0, the actor in s1; the frame holds the point's copy at +0.
constexpr kit::frame_layout ACTION_OP_FACE_KIND_POINT_FRAME{32, {{R_RA, 28}, {R_S1, 20}, {R_S0, 16}}};
KIT_BODY(action_op_face_kind_point) {
  KIT_BEGIN(action_op_face_kind_point);
  KIT_FRAME_OPEN(ACTION_OP_FACE_KIND_POINT_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A0);
  copy3(reg(R_SP), kind_point(reg(R_S1), psp_load_u8(reg(R_S0))));
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S1) + GAME_ACTOR_POSITION;
  reg(R_A2) = reg(R_SP);
  KIT_CALL_NOADDR(1, yaw_between_points);
  psp_store_u32(reg(R_S1) + GAME_ACTOR_YAW, reg(R_V0) & 0xFFFF);
  reg(R_V0) = reg(R_S0) + 1;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ac30f8 action_op_set_yaw (opcode 153): the yaw = the byte at P in 256ths of a turn.
KIT_BODY(action_op_set_yaw) {
  KIT_ENTER(action_op_set_yaw);
  psp_store_u32(reg(R_A0) + GAME_ACTOR_YAW, psp_load_u8(reg(R_A1)) << 8);
  reg(R_V0) = reg(R_A1) + 1;
  KIT_RETURN();
}

// 0x09ac3110 action_op_nop_146 (opcode 146): on at P.
KIT_BODY(action_op_nop_146) {
  KIT_ENTER(action_op_nop_146);
  reg(R_V0) = reg(R_A1);
  KIT_RETURN();
}

// 0x09ac3118 action_op_nop_147 (opcode 147): on at P.
KIT_BODY(action_op_nop_147) {
  KIT_ENTER(action_op_nop_147);
  reg(R_V0) = reg(R_A1);
  KIT_RETURN();
}

}  // namespace game::game_task
