// Two-way blocks of the action script on the actor's flags, its chosen player's amount, the
// players' special stance and the area: opcodes 99, 100, 102, 103, 124 and 125 (never true).
// Runs on the game task's guest thread only, with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game/game_task/action_dispatch/action_targets.h"
#include "game/game_task/action_dispatch/cond_block.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 OP_IF_FLAG_MASK = 99, OP_IF_TARGET_LEVEL = 100, OP_IF_PLAYER_STANCE = 102;
constexpr u32 OP_IF_FLAG_1755 = 103, OP_IF_AREA_9_10_22 = 124, OP_IF_NEVER = 125;
constexpr u32 NOT_MAPPED = 0xFFFF;

bool mapped_area_9_10_22() {
  const u32 n = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_NUMBER);
  const u32 e = psp_load_u16(MAP_VARIANT_TABLE + 2 * n);
  const u32 v = (e == NOT_MAPPED ? n : e) & 0xFF;
  return v == 9 || v == 10 || v == 22;
}

}  // namespace

// Every handler: a0 = actor, a1 = the mode byte; v0 = the next position. The guest frame (16
// bytes, 32 for opcodes 100 and 102): ra at the top, s1 (the actor) below it, s0 (the position)
// below that.
// 0x09ac2a78 action_op_if_flag_mask_1198: [99][0][mask] holds when +1198 & mask is not 0.
KIT_ENTRIES(action_op_if_flag_mask_1198, inner(0x09ac2ac8), inner(0x09ac2b5c), inner(0x09ac2b68), inner(0x09ac2b6c));
KIT_BODY(action_op_if_flag_mask_1198) {
  KIT_BEGIN(action_op_if_flag_mask_1198);
  COND_BLOCK_OPEN(16);
  kit::reg(R_S0) = kit::reg(R_S0) + 1;
  if ((psp_load_u16(kit::reg(R_S1) + GAME_ACTOR_SIZE_VARIANT) & psp_load_u8(kit::reg(R_S0) - 1)) != 0) {
    goto cond_position;
  }
  COND_BLOCK_FALSE_AT(3, OP_IF_FLAG_MASK, 0x09ac2ac8);
  COND_BLOCK_CLOSE(5, 16, OP_IF_FLAG_MASK, 0x09ac2b5c, 0x09ac2b68, 0x09ac2b6c);
}

// 0x09ac2b80 action_op_if_target_1364_at_level: [100][0][i] holds when a slot is chosen and its
// amount is at least level i (signed); the three levels are copied to the frame at sp + 0 first.
KIT_ENTRIES(action_op_if_target_1364_at_level, inner(0x09ac2c1c), inner(0x09ac2cb0), inner(0x09ac2cbc),
            inner(0x09ac2cc0));
KIT_BODY(action_op_if_target_1364_at_level) {
  KIT_BEGIN(action_op_if_target_1364_at_level);
  COND_BLOCK_OPEN(32);
  for (u32 i = 0; i < 12; i += 4) psp_store_u32(kit::reg(R_SP) + i, psp_load_u32(TARGET_LEVELS + i));
  kit::reg(R_S0) = kit::reg(R_S0) + 1;
  {
    const u32 slot = psp_load_u8(kit::reg(R_S1) + GAME_ACTOR_CHOSEN_PLAYER);
    const u32 level = psp_load_u32(kit::reg(R_SP) + 4 * psp_load_u8(kit::reg(R_S0) - 1));
    if (slot != NO_PLAYER_SLOT &&
        !kit::slt(psp_load_u32(kit::reg(R_S1) + GAME_ACTOR_NOTICE_SCORES + 4 * slot), level)) {
      goto cond_position;
    }
  }
  COND_BLOCK_FALSE_AT(3, OP_IF_TARGET_LEVEL, 0x09ac2c1c);
  COND_BLOCK_CLOSE(5, 32, OP_IF_TARGET_LEVEL, 0x09ac2cb0, 0x09ac2cbc, 0x09ac2cc0);
}

// 0x09ac2d40 action_op_if_any_player_flag_668: [102][0] holds when one of the player slots 0-3
// holds a character whose special-stance byte +668 is set; all four are asked. The answer in s3, s2
// (the slot, from the loop 0x09ac2d94), the position in s0, the actor in s1; the search 0x09ac2de0,
// its step past the marker 0x09ac2e3c, the else marker 0x09ac2e7c and the exits 0x09ac2e88 (v0 =
// s0) and 0x09ac2e8c.
constexpr kit::frame_layout ACTION_OP_IF_ANY_PLAYER_FLAG_668_FRAME{
    32, {{R_RA, 28}, {R_S1, 24}, {R_S0, 20}, {R_S2, 16}, {R_S3, 12}}};
KIT_ENTRIES(action_op_if_any_player_flag_668, inner(0x09ac2d94), inner(0x09ac2de0), inner(0x09ac2e3c),
            inner(0x09ac2e7c), inner(0x09ac2e88), inner(0x09ac2e8c));
KIT_BODY(action_op_if_any_player_flag_668) {
  KIT_BEGIN(action_op_if_any_player_flag_668);
  KIT_FRAME_OPEN(ACTION_OP_IF_ANY_PLAYER_FLAG_668_FRAME);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_A1));
  kit::reg(R_S0) = kit::reg(R_A1) + 1;
  if (kit::reg(R_V1) == SCRIPT_SUB_ELSE) goto skip_to_end;
  if (kit::reg(R_V1) != SCRIPT_SUB_OPEN) goto position;
  kit::reg(R_S3) = 0;
  kit::reg(R_S2) = 0;
  do {
    KIT_LABEL(0x09ac2d94);
    kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    kit::reg(R_A1) = kit::reg(R_S2);
    KIT_CALL_NOADDR(1, eboot::player_table_get);
    if (kit::reg(R_V0) != 0 && psp_load_u8(kit::reg(R_V0) + PLAYER_CHARACTER_SPECIAL_STANCE) != 0) kit::reg(R_S3) = 1;
    kit::reg(R_S2) = kit::add(kit::reg(R_S2), 1);
  } while (kit::as_signed(kit::reg(R_S2)) < 4);
  if (kit::reg(R_S3) != 0) goto position;
  KIT_LABEL(0x09ac2de0);
  TWO_WAY_FIND_MARKER(2, OP_IF_PLAYER_STANCE, R_S0, R_S1);
  KIT_LABEL(0x09ac2e3c);
  TWO_WAY_STEP_PAST(3, OP_IF_PLAYER_STANCE, R_S0, R_S1);
  goto position;
skip_to_end:
  KIT_LABEL(0x09ac2e7c);
  TWO_WAY_END_SEARCH(5, OP_IF_PLAYER_STANCE, R_S0, R_S1);
position:
  KIT_LABEL(0x09ac2e88);
  kit::reg(R_V0) = kit::reg(R_S0);
  KIT_LABEL(0x09ac2e8c);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ac2ea8 action_op_if_flag_1755: [103][0] holds when the byte +1755 is set.
KIT_ENTRIES(action_op_if_flag_1755, inner(0x09ac2f08), inner(0x09ac2f60), inner(0x09ac2f9c), inner(0x09ac2fa8),
            inner(0x09ac2fac));
KIT_BODY(action_op_if_flag_1755) {
  KIT_BEGIN(action_op_if_flag_1755);
  COND_BLOCK_OPEN(16);
  if (psp_load_u8(kit::reg(R_S1) + GAME_ACTOR_CONTROLLED) != 0) goto cond_position;
  COND_BLOCK_FALSE(3, OP_IF_FLAG_1755, 0x09ac2f08, 0x09ac2f60);
  COND_BLOCK_CLOSE(5, 16, OP_IF_FLAG_1755, 0x09ac2f9c, 0x09ac2fa8, 0x09ac2fac);
}

// 0x09ac3450 action_op_if_area_9_10_22: [124][0] holds when the area number, mapped through the
// table at 0x09ce4808 (0xFFFF keeps it), has the low byte 9, 10 or 22.
KIT_ENTRIES(action_op_if_area_9_10_22, inner(0x09ac34e8), inner(0x09ac357c), inner(0x09ac3588), inner(0x09ac358c));
KIT_BODY(action_op_if_area_9_10_22) {
  KIT_BEGIN(action_op_if_area_9_10_22);
  COND_BLOCK_OPEN(16);
  if (mapped_area_9_10_22()) goto cond_position;
  COND_BLOCK_FALSE_AT(3, OP_IF_AREA_9_10_22, 0x09ac34e8);
  COND_BLOCK_CLOSE(5, 16, OP_IF_AREA_9_10_22, 0x09ac357c, 0x09ac3588, 0x09ac358c);
}

// 0x09ac35a0 action_op_if_never: [125][0] is never true; only an else part runs.
KIT_ENTRIES(action_op_if_never, inner(0x09ac35e0), inner(0x09ac35e4), inner(0x09ac3674), inner(0x09ac3680),
            inner(0x09ac3684));
KIT_BODY(action_op_if_never) {
  KIT_BEGIN(action_op_if_never);
  COND_BLOCK_OPEN(16);
  COND_BLOCK_FALSE_LOOP(3, OP_IF_NEVER, 0x09ac35e0, 0x09ac35e4);
  COND_BLOCK_CLOSE(5, 16, OP_IF_NEVER, 0x09ac3674, 0x09ac3680, 0x09ac3684);
}

}  // namespace game::game_task
