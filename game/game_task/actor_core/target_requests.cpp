// The actor's first target from its player mask, the priority request it posts, and the
// networked half of an action change.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_target.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::game_task {
namespace {

constexpr u32 PICK_SLOTS = 4;

}  // namespace

// 0x09ad0f70 actor_post_priority_request: a0 = actor, a1 = code, a2 = priority (low bytes). Taken
// when the priority is at least the one held.
KIT_BODY(actor_post_priority_request) {
  KIT_ENTER(actor_post_priority_request);
  const u32 actor = reg(R_A0);
  const u32 priority = reg(R_A2) & 0xFF;
  if (priority >= psp_load_u8(actor + GAME_ACTOR_REQUEST_PRIORITY)) {
    psp_store_u8(actor + GAME_ACTOR_REQUEST_PRIORITY, priority);
    psp_store_u8(actor + GAME_ACTOR_REQUEST_PENDING, 1);
    psp_store_u8(actor + GAME_ACTOR_REQUEST_CODE, reg(R_A1) & 0xFF);
    psp_store_u32(actor + GAME_ACTOR_MOTION_FLAGS,
                  psp_load_u32(actor + GAME_ACTOR_MOTION_FLAGS) | GAME_ACTOR_REQUEST_RAISED);
  }
  KIT_RETURN();
}

// 0x09ad0fa8 actor_pick_initial_target: a0 = actor. In target mode 1 the lowest present player slot
// of the mask +1752 becomes the target (1, 0, slot). The count in s2, the slot in s1, the actor in
// s0; loop heads 0x09ad0fe8 (count) and 0x09ad1044 (choice), the exit 0x09ad1088.
constexpr kit::frame_layout ACTOR_PICK_INITIAL_TARGET_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(actor_pick_initial_target, inner(0x09ad0fe8), inner(0x09ad1044), inner(0x09ad1088));
KIT_BODY(actor_pick_initial_target) {
  KIT_BEGIN(actor_pick_initial_target);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_TARGET_MODE) != TARGET_MODE_FROM_PLAYERS) KIT_RETURN();
  KIT_FRAME_OPEN(ACTOR_PICK_INITIAL_TARGET_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S2) = 0;
  reg(R_S1) = 0;
  KIT_LABEL(0x09ad0fe8);
  for (; reg(R_S1) < PICK_SLOTS; reg(R_S1) = reg(R_S1) + 1) {
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, eboot::player_table_get);
    if (reg(R_V0) != 0 && (psp_load_u8(reg(R_S0) + GAME_ACTOR_PLAYER_MASK) & kit::sll(1, reg(R_S1))) != 0) {
      reg(R_S2) = reg(R_S2) + 1;
    }
  }
  if (reg(R_S2) == 0) goto done;
  psp_store_u16(reg(R_S0) + GAME_ACTOR_CURRENT_MODE, TARGET_KIND_PLAYER);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_CURRENT_PARAM, 0);
  reg(R_S1) = 0;
  KIT_LABEL(0x09ad1044);
  for (; reg(R_S1) < PICK_SLOTS; reg(R_S1) = reg(R_S1) + 1) {
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(2, eboot::player_table_get);
    if (reg(R_V0) != 0 && (psp_load_u8(reg(R_S0) + GAME_ACTOR_PLAYER_MASK) & kit::sll(1, reg(R_S1))) != 0) {
      psp_store_u16(reg(R_S0) + GAME_ACTOR_CURRENT_INDEX, reg(R_S1));
      break;
    }
  }
done:
  KIT_LABEL(0x09ad1088);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad1e60 actor_change_action_net: a0 = actor, a1 = action, a2 = argument, a3 = copy flag. With
// the switch byte +1755 set: applied here with a fresh random +802, or (bit 0x02 of +1592) recorded
// in the sync fields and sent. S2 (the argument, then the copy flag), the action in s1, the actor
// in s0.
constexpr kit::frame_layout ACTOR_CHANGE_ACTION_NET_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(actor_change_action_net) {
  KIT_BEGIN(actor_change_action_net);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_CONTROLLED) == 0) KIT_RETURN();
  KIT_FRAME_OPEN(ACTOR_CHANGE_ACTION_NET_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  if ((psp_load_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) & GAME_ACTOR_CHANGES_SENT) == 0) {
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(1, eboot::random16);
    psp_store_u16(reg(R_S0) + GAME_ACTOR_ACTION_SEED, reg(R_V0));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S2);
    KIT_CALL_NOADDR(2, actor_set_action);
  } else {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_SYNC_ACTION, reg(R_S1));
    psp_store_u8(reg(R_S0) + GAME_ACTOR_SYNC_ARGUMENT, reg(R_S2));
    reg(R_S2) = reg(R_A3) & 0xFF;  // the argument is stored; the copy flag lives on in s2
    psp_store_u8(reg(R_S0) + GAME_ACTOR_SYNC_TARGET_KIND, psp_load_u16(reg(R_S0) + GAME_ACTOR_CURRENT_MODE));
    psp_store_u16(reg(R_S0) + GAME_ACTOR_SYNC_SELECTOR, psp_load_u16(reg(R_S0) + GAME_ACTOR_CURRENT_PARAM));
    psp_store_u16(reg(R_S0) + GAME_ACTOR_SYNC_INDEX, psp_load_u16(reg(R_S0) + GAME_ACTOR_CURRENT_INDEX));
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(3, eboot::random16);
    psp_store_u16(reg(R_S0) + GAME_ACTOR_SYNC_RANDOM, reg(R_V0));
    if (reg(R_S2) == 1) psp_store_u16(reg(R_S0) + GAME_ACTOR_ACTION_SEED, psp_load_u16(reg(R_S0) + GAME_ACTOR_SYNC_RANDOM));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = (reg(R_S1) & 0xFFFF) == 4 || (reg(R_S1) & 0xFFFF) == 5 ? 3 : 1;
    reg(R_A2) = reg(R_S2);
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(4, actor_network_sync_send);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
