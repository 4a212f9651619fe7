// Two stretches of the player character's item-use action that the action's handler jumps into
// with its registers set, both leaving through the handler's epilogue: the scan for an actor of
// this player to link to, and the count of the motion loop's ends that consumes the item. Main
// thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_target.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/object_field_cluster_2/player_requests.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {

using kit::reg;

namespace {

constexpr u32 LINK_SLOTS = 20;
constexpr u32 LOOP_ENDS_TO_FINISH = 2;
constexpr u32 STEP_FINISHED = 3;
constexpr u32 MOTION_FINISH = 810;

}  // namespace

// 0x09aa1f78 owned_actor_match_scan: s0 = the character, a2 = the TaskWorld, t1 = the first
// slot, a3 = 4 t1, a1 = the link flag to match. The first actor of this player in the
// character's area whose link bit equals a1 sets +470 to a1; either way the handler's epilogue
// 0x09aa2268 returns.
KIT_BODY(owned_actor_match_scan) {
  KIT_ENTER(owned_actor_match_scan);
  while (reg(R_T1) < LINK_SLOTS) {
    const u32 actor = psp_load_u32(reg(R_A2) + TASK_ACTOR_SLOTS_ACTORS + reg(R_A3));
    if (actor != 0 && psp_load_u16(actor + GAME_ACTOR_AREA) == psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_AREA) &&
        ((psp_load_u32(actor + GAME_ACTOR_MOTION_FLAGS) & GAME_ACTOR_OWNED_LINK) != 0 ? 1u : 0u) == reg(R_A1) &&
        psp_load_u8(actor + GAME_ACTOR_LINKED_PLAYER) == psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_PLAYER_INDEX)) {
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, reg(R_A1) & 0xFF);
      break;
    }
    reg(R_T1) = reg(R_T1) + 1;
    reg(R_A3) = reg(R_A3) + 4;
  }
  KIT_TAIL(staged_hand_over_return);
}

// 0x09aa1ff8 item_use_cycle_end: s0 = the character, f12 = the frame (layer 0's end frame).
// When layer 0 crossed it, one more loop end; the second finishes the loop: step 3, motion 810
// and, unless the game mode uses no items up, one item out of the pouch. Leaves through the
// handler's epilogue 0x09aa2268.
KIT_ENTRIES(item_use_cycle_end);
KIT_BODY(item_use_cycle_end) {
  KIT_BEGIN(item_use_cycle_end);
  reg(R_A0) = reg(R_S0) + PLAYER_CHARACTER_ANIMATOR;
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, eboot::animation_frame_window_test);
  if ((reg(R_V0) & 0xFF) == 0) goto leave;
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471, (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471) + 1) & 0xFF);
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471) < LOOP_ENDS_TO_FINISH) goto leave;
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP, STEP_FINISHED);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, 0);
  request_args(reg(R_S0), MOTION_FINISH, 4, 0);
  KIT_CALL_NOADDR(2, eboot::actor_layer_motion_code_set);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(3, eboot::byte46_kind_switch);
  if ((reg(R_V0) & 0xFF) == 0) {
    request_args(reg(R_S0), psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_ITEM_IN_USE), 0xFFFFFFFF, 0);
    KIT_CALL_NOADDR(4, eboot::item_give_local);
  }
leave:
  KIT_TAIL(staged_hand_over_return);
  KIT_END();
}

}  // namespace game::game_task
