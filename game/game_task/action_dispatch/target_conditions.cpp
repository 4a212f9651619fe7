// Two-way blocks of the action script on the chosen player and the actor's own state: the chosen
// player's action pair (70), the one-shot motion flag 0x40 (71), the chosen slot held (74), the
// state byte 4 (81) and the chosen player's amount of 30000 or more (85). Runs on the game task's
// guest thread only, with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/action_dispatch/action_targets.h"
#include "game/game_task/action_dispatch/cond_block.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::game_task {
namespace {

constexpr u32 OP_IF_TARGET_ACTION = 70, OP_IF_MOTION_FLAG_40 = 71, OP_IF_TARGET_HELD = 74;
constexpr u32 OP_IF_STATE_4 = 81, OP_IF_TARGET_AMOUNT = 85;
constexpr u32 MOTION_FLAG_ONE_SHOT = 0x40;
constexpr s32 AMOUNT_THRESHOLD = 30000;

u32 chosen(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_CHOSEN_PLAYER); }

}  // namespace

// Every handler: a0 = actor, a1 = the mode byte; v0 = the next position. The guest frame (16
// bytes): ra +12, s1 (the actor) +8, s0 (the position) +4.
// 0x09ac0f00 action_op_if_target_action: [70][0][a][b] holds when the player in the chosen slot
// (& 15) has the pair (a, b), or when that slot holds no player.
KIT_ENTRIES(action_op_if_target_action, inner(0x09ac0f90), inner(0x09ac102c), inner(0x09ac1038), inner(0x09ac103c));
KIT_BODY(action_op_if_target_action) {
  KIT_BEGIN(action_op_if_target_action);
  COND_BLOCK_OPEN(16);
  kit::reg(R_S0) = kit::reg(R_S0) + 2;
  kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  kit::reg(R_A1) = chosen(kit::reg(R_S1)) & 15;
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  if (kit::reg(R_V0) == 0) goto cond_position;
  kit::reg(R_A0) = kit::reg(R_V0);
  kit::reg(R_A1) = psp_load_u8(kit::reg(R_S0) - 2);
  kit::reg(R_A2) = psp_load_u8(kit::reg(R_S0) - 1);
  KIT_CALL_NOADDR(2, eboot::actor_byte_pair_equals);
  if ((kit::reg(R_V0) & 0xFF) != 0) goto cond_position;
  COND_BLOCK_FALSE_AT(3, OP_IF_TARGET_ACTION, 0x09ac0f90);
  COND_BLOCK_CLOSE(5, 16, OP_IF_TARGET_ACTION, 0x09ac102c, 0x09ac1038, 0x09ac103c);
}

// 0x09ac1058 action_op_if_motion_flag_40: [71][0] holds when bit 0x40 of the motion flags is set,
// and consumes it.
KIT_ENTRIES(action_op_if_motion_flag_40, inner(0x09ac10b8), inner(0x09ac10bc), inner(0x09ac114c), inner(0x09ac1158),
            inner(0x09ac115c));
KIT_BODY(action_op_if_motion_flag_40) {
  KIT_BEGIN(action_op_if_motion_flag_40);
  COND_BLOCK_OPEN(16);
  {
    const u32 flags = psp_load_u32(kit::reg(R_S1) + GAME_ACTOR_MOTION_FLAGS);
    if (flags & MOTION_FLAG_ONE_SHOT) {
      psp_store_u32(kit::reg(R_S1) + GAME_ACTOR_MOTION_FLAGS, flags & ~MOTION_FLAG_ONE_SHOT);
      goto cond_position;
    }
  }
  COND_BLOCK_FALSE_LOOP(3, OP_IF_MOTION_FLAG_40, 0x09ac10b8, 0x09ac10bc);
  COND_BLOCK_CLOSE(5, 16, OP_IF_MOTION_FLAG_40, 0x09ac114c, 0x09ac1158, 0x09ac115c);
}

// 0x09ac11e0 action_op_if_target_in_mask_1299: [74][0] holds when a slot is chosen and its bit
// (& 15) is set in the held mask +1299.
KIT_ENTRIES(action_op_if_target_in_mask_1299, inner(0x09ac1244), inner(0x09ac1248), inner(0x09ac12d8),
            inner(0x09ac12e4), inner(0x09ac12e8));
KIT_BODY(action_op_if_target_in_mask_1299) {
  KIT_BEGIN(action_op_if_target_in_mask_1299);
  COND_BLOCK_OPEN(16);
  if ((psp_load_u8(kit::reg(R_S1) + GAME_ACTOR_ZONE_BITS) & kit::sll(1, chosen(kit::reg(R_S1)) & 15)) != 0 &&
      chosen(kit::reg(R_S1)) != NO_PLAYER_SLOT) {
    goto cond_position;
  }
  COND_BLOCK_FALSE_LOOP(3, OP_IF_TARGET_HELD, 0x09ac1244, 0x09ac1248);
  COND_BLOCK_CLOSE(5, 16, OP_IF_TARGET_HELD, 0x09ac12d8, 0x09ac12e4, 0x09ac12e8);
}

// 0x09ac1478 action_op_if_state_640_is_4: [81][0] holds when the state byte +640 is 4.
KIT_ENTRIES(action_op_if_state_640_is_4, inner(0x09ac14c4), inner(0x09ac1558), inner(0x09ac1564), inner(0x09ac1568));
KIT_BODY(action_op_if_state_640_is_4) {
  KIT_BEGIN(action_op_if_state_640_is_4);
  COND_BLOCK_OPEN(16);
  if (psp_load_u8(kit::reg(R_S1) + GAME_ACTOR_GROUND) == 4) goto cond_position;
  COND_BLOCK_FALSE_AT(3, OP_IF_STATE_4, 0x09ac14c4);
  COND_BLOCK_CLOSE(5, 16, OP_IF_STATE_4, 0x09ac1558, 0x09ac1564, 0x09ac1568);
}

// 0x09ac1908 action_op_if_target_1364_at_least: [85][0] holds when a slot is chosen and its
// amount (the slot not masked) is 30000 or more.
KIT_ENTRIES(action_op_if_target_1364_at_least, inner(0x09ac196c), inner(0x09ac1970), inner(0x09ac1a00),
            inner(0x09ac1a0c), inner(0x09ac1a10));
KIT_BODY(action_op_if_target_1364_at_least) {
  KIT_BEGIN(action_op_if_target_1364_at_least);
  COND_BLOCK_OPEN(16);
  if (chosen(kit::reg(R_S1)) != NO_PLAYER_SLOT &&
      kit::as_signed(psp_load_u32(kit::reg(R_S1) + GAME_ACTOR_NOTICE_SCORES + 4 * chosen(kit::reg(R_S1)))) >=
          AMOUNT_THRESHOLD) {
    goto cond_position;
  }
  COND_BLOCK_FALSE_LOOP(3, OP_IF_TARGET_AMOUNT, 0x09ac196c, 0x09ac1970);
  COND_BLOCK_CLOSE(5, 16, OP_IF_TARGET_AMOUNT, 0x09ac1a00, 0x09ac1a0c, 0x09ac1a10);
}

}  // namespace game::game_task
