// Action-script selection blocks (SWITCH / CASE / DEFAULT / END families 0x7A and 0x7E): the
// SWITCH computes its selector once and walks the case values in script order until one is taken
// or none later can be; a case that runs into the next CASE or the DEFAULT leaves the block.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/task_actor_slots.h"
#include "game_records/eboot/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 ID_SELF = 0xFFFF;
constexpr u32 TARGET_TASK_ACTOR = 13;
constexpr u32 NO_TARGET = 255;
constexpr f32 NO_DISTANCE = -1.0f;
constexpr f32 CASE_DISTANCE_STEP = 100.0f;

constexpr u32 OP_SWITCH_STATE_ID = 0x7A, OP_SWITCH_DISTANCE = 0x7E;
constexpr u32 SUB_SWITCH = 0, SUB_CASE = 1, SUB_DEFAULT = 2, SUB_END = 3;
constexpr u32 BLOCK_CLOSE = 3;  // closing sub-code handed to actor_logic_helper

bool command_is(u32 position, u32 op, u32 sub) {
  return psp_load_u8(position) == op && psp_load_u8(position + 1) == sub;
}
u32 alias(u32 id) {
  const u32 a = psp_load_u16(MAP_VARIANT_TABLE + 2 * id);
  return a == ID_SELF ? id : a;
}

// The distance from the actor to its target: a player's from the actor's own table, another task
// actor's computed; -1.0 without a target.
f32 target_distance(u32 actor) {
  const u32 slot = psp_load_u8(actor + GAME_ACTOR_CHOSEN_PLAYER);
  if (slot == NO_TARGET) return NO_DISTANCE;
  if (psp_load_u16(actor + GAME_ACTOR_CURRENT_MODE) != TARGET_TASK_ACTOR)
    return psp_load_float(actor + GAME_ACTOR_PLAYER_DISTANCES + 4 * (slot & 15));
  const u32 other = psp_load_u32(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS + 4 * (slot & 15));
  if (other == 0) return NO_DISTANCE;
  f32 sum = 0.0f;
  for (u32 i = 0; i < 3; ++i) {
    const f32 d = psp_load_float(actor + GAME_ACTOR_POSITION + 4 * i) - psp_load_float(other + GAME_ACTOR_POSITION + 4 * i);
    sum = i == 0 ? d * d : sum + d * d;
  }
  return __builtin_sqrtf(sum);
}

}  // namespace

// The helper's next CASE, DEFAULT or END of this block from a1; the result in v0.
#define NEXT_OF_BLOCK(N, OP, ACTOR)                  \
  do {                                               \
    reg(R_A0) = reg(ACTOR);                          \
    reg(R_A2) = OP;                                  \
    reg(R_A3) = BLOCK_CLOSE;                         \
    KIT_CALL_NOADDR(N, actor_logic_helper);          \
  } while (0)

// Algorithm 3 (to the DEFAULT or past the END) when ENDS_AT_DEFAULT, else algorithm 4 (past the
// END), from a1 with the searching flag in FLAG; the command found is kept in MARK.
#define SKIP_TO_BLOCK_END(N, OP, ACTOR, FLAG, MARK, ENDS_AT_DEFAULT)                             \
  do {                                                                                           \
    while (reg(FLAG) != 0) {                                                                     \
      KIT_CALL_NOADDR_WITH(N##1, actor_logic_helper, reg(ACTOR), ::kit::reg(R_A1), OP, BLOCK_CLOSE);                                                            \
      reg(MARK) = reg(R_V0);                                                                     \
      reg(R_A0) = reg(ACTOR);                                                                    \
      reg(R_A1) = reg(MARK);                                                                     \
      KIT_CALL_NOADDR(N##2, actor_logic_switch);                                                 \
      reg(R_A1) = reg(R_V0);                                                                     \
      if (command_is(reg(MARK), OP, SUB_END) || ((ENDS_AT_DEFAULT) && command_is(reg(MARK), OP, SUB_DEFAULT))) \
        reg(FLAG) = 0;                                                                           \
    }                                                                                            \
  } while (0)

// 0x09ac3cd0 actor_cmd_switch_state_id: a0 = actor, a1 = position of the sub-code; selects by the
// GameState's id (aliased); v0 = the next command's position. The actor in s3, k in s2, the n; the
// command found while skipping in s1, the selector; the searching flag while skipping in s0; the
// position in a1. Entries: 0x09ac3d74 (a case value in a2), 0x09ac3de4 (to the DEFAULT or END),
// 0x09ac3e54 (the next CASE), 0x09ac3e6c / 0x09ac3e70 (past the END), 0x09ac3ebc / 0x09ac3ec0 (the
// return, v0 = a1).
constexpr kit::frame_layout ACTOR_CMD_SWITCH_STATE_ID_FRAME{
    32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_ENTRIES(actor_cmd_switch_state_id, inner(0x09ac3d74), inner(0x09ac3de4), inner(0x09ac3e54), inner(0x09ac3e6c),
            inner(0x09ac3e70), inner(0x09ac3ebc), inner(0x09ac3ec0));
KIT_BODY(actor_cmd_switch_state_id) {
  KIT_BEGIN(actor_cmd_switch_state_id);
  KIT_FRAME_OPEN(ACTOR_CMD_SWITCH_STATE_ID_FRAME);
  reg(R_S3) = reg(R_A0);
  {
    const u32 sub = psp_load_u8(reg(R_A1));
    if (sub == SUB_DEFAULT || sub == SUB_CASE) {
      reg(R_A1) += sub == SUB_CASE ? 2 : 1;
      goto past_end;
    }
    if (sub != SUB_SWITCH) {
      reg(R_A1) += 1;
      goto done;
    }
  }
  reg(R_S0) = alias(psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_NUMBER)) & 0xFF;
  reg(R_S1) = psp_load_u8(reg(R_A1) + 1);
  reg(R_S2) = 0;
  reg(R_A1) += 4;
  if (reg(R_S1) == 0) goto done;
  reg(R_A2) = psp_load_u8(reg(R_A1));

case_value:
  KIT_LABEL(0x09ac3d74);  // one case value against the selector
  reg(R_A1) += 1;
  if ((alias(reg(R_A2)) & 0xFF) == reg(R_S0)) goto done;
  if ((alias(reg(R_A2)) & 0xFF) > reg(R_S0)) {
    reg(R_S0) = 1;
    goto to_default;
  }
  KIT_CALL_NOADDR_WITH(1, actor_logic_helper, reg(R_S3), ::kit::reg(R_A1), OP_SWITCH_STATE_ID, BLOCK_CLOSE);
  reg(R_A1) = reg(R_V0) + 2;
  if (psp_load_u8(reg(R_V0) + 1) == SUB_DEFAULT || psp_load_u8(reg(R_V0) + 1) == SUB_END) goto done;
  goto next_case;

to_default:
  KIT_LABEL(0x09ac3de4);
  SKIP_TO_BLOCK_END(2, OP_SWITCH_STATE_ID, R_S3, R_S0, R_S1, true);
  goto done;

next_case:
  KIT_LABEL(0x09ac3e54);
  reg(R_S2) += 1;
  if (reg(R_S2) < reg(R_S1)) {
    reg(R_A2) = psp_load_u8(reg(R_A1));
    goto case_value;
  }
  goto done;

past_end:
  KIT_LABEL(0x09ac3e6c);
  reg(R_S0) = 1;
  KIT_LABEL(0x09ac3e70);
  SKIP_TO_BLOCK_END(3, OP_SWITCH_STATE_ID, R_S3, R_S0, R_S1, false);

done:
  KIT_LABEL(0x09ac3ebc);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09ac3ec0);
  KIT_FRAME_CLOSE_AFTER_RA();
  reg(R_V0) = reg(R_A1);
  KIT_RETURN();
  KIT_END();
}

// 0x09ac4178 actor_cmd_switch_target_distance: a0 = actor, a1 = position of the sub-code; selects
// by the distance to the actor's target, case v covering up to 100 x v; v0 = the next command's
// position. The distance in f20, the n; the searching flag while skipping in s0, the k; the command
// found while skipping in s1, the actor in s2; the distance passes through +44 on its way to f20.
// The position in a1. Entries: 0x09ac426c (a case value in a0), 0x09ac431c (to the DEFAULT or END),
// 0x09ac438c (the next CASE), 0x09ac43a4 / 0x09ac43a8 (past the END), 0x09ac43f4 / 0x09ac43f8 (the
// return, v0 = a1).
constexpr kit::frame_layout ACTOR_CMD_SWITCH_TARGET_DISTANCE_FRAME{
    48, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}, {kit::float_reg(20), 8}}};
KIT_ENTRIES(actor_cmd_switch_target_distance, inner(0x09ac426c), inner(0x09ac431c), inner(0x09ac438c),
            inner(0x09ac43a4), inner(0x09ac43a8), inner(0x09ac43f4), inner(0x09ac43f8));
KIT_BODY(actor_cmd_switch_target_distance) {
  KIT_BEGIN(actor_cmd_switch_target_distance);
  KIT_FRAME_OPEN(ACTOR_CMD_SWITCH_TARGET_DISTANCE_FRAME);
  reg(R_S2) = reg(R_A0);
  {
    const u32 sub = psp_load_u8(reg(R_A1));
    if (sub == SUB_DEFAULT || sub == SUB_CASE) {
      reg(R_A1) += sub == SUB_CASE ? 2 : 1;
      goto past_end;
    }
    if (sub != SUB_SWITCH) {
      reg(R_A1) += 1;
      goto done;
    }
  }
  psp_store_float(reg(R_SP) + 44, target_distance(reg(R_S2)));
  guest_regs.f[20] = psp_load_float(reg(R_SP) + 44);
  reg(R_S0) = psp_load_u8(reg(R_A1) + 1);
  reg(R_S1) = 0;
  reg(R_A1) += 4;
  if (reg(R_S0) == 0) goto done;
  reg(R_A0) = psp_load_u8(reg(R_A1));

case_value:
  KIT_LABEL(0x09ac426c);  // one case value against the distance; NaN or below 0 takes none
  reg(R_A1) += 1;
  {
    const f32 d = guest_regs.f[20];
    const f32 limit = CASE_DISTANCE_STEP * static_cast<f32>(reg(R_A0));
    if (!(d >= 0.0f)) {
      reg(R_S0) = 1;
      goto to_default;
    }
    if (d <= limit) goto done;
  }
  KIT_CALL_NOADDR_WITH(1, actor_logic_helper, reg(R_S2), ::kit::reg(R_A1), OP_SWITCH_DISTANCE, BLOCK_CLOSE);
  reg(R_A1) = reg(R_V0) + 2;
  if (psp_load_u8(reg(R_V0) + 1) == SUB_DEFAULT || psp_load_u8(reg(R_V0) + 1) == SUB_END) goto done;
  goto next_case;

to_default:
  KIT_LABEL(0x09ac431c);
  SKIP_TO_BLOCK_END(2, OP_SWITCH_DISTANCE, R_S2, R_S0, R_S1, true);
  goto done;

next_case:
  KIT_LABEL(0x09ac438c);
  reg(R_S1) += 1;
  if (reg(R_S1) < reg(R_S0)) {
    reg(R_A0) = psp_load_u8(reg(R_A1));
    goto case_value;
  }
  goto done;

past_end:
  KIT_LABEL(0x09ac43a4);
  reg(R_S0) = 1;
  KIT_LABEL(0x09ac43a8);
  SKIP_TO_BLOCK_END(3, OP_SWITCH_DISTANCE, R_S2, R_S0, R_S1, false);

done:
  KIT_LABEL(0x09ac43f4);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09ac43f8);
  KIT_FRAME_CLOSE_AFTER_RA();
  reg(R_V0) = reg(R_A1);
  KIT_RETURN();
  KIT_END();
}

#undef NEXT_OF_BLOCK
#undef SKIP_TO_BLOCK_END

}  // namespace game::game_task
