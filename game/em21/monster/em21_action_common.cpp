// Small routines every em21 action handler shares: the per-action set-up (stance and kind
// parameters), the two ends of an action that hand the monster to its next action through the
// change-of-action method, the check that no other actor of the task is engaged in an area, and
// the forward to the actor core's per-kind set-up. Main thread only, while em21 holds the
// monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/em21.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_actor_slots.h"

namespace game::em21 {
namespace {

constexpr u32 SPEED_1_0 = 0x3F800000;
constexpr u32 STANCE_4 = 4;
constexpr u32 ROW_NORMAL = 0, ROW_FLAGGED = 1, ROW_STANCE_4 = 2;
constexpr u32 ACTOR_SLOTS = 20;
constexpr u32 ACTOR_LIVE = 0x1;           // in the peer's word +4
constexpr u32 MOTION_ENGAGEABLE = 0x8000;  // in the peer's motion flags
constexpr u32 MOTION_HOLD = 0x40;
constexpr u32 ENGAGED_GROUP = 4, ENGAGED_ACTION = 15;

// em21_action_setup's frame: ra at +12.
constexpr u32 SETUP_FRAME = 16, SETUP_RA_SLOT = 12;

// The steps both ends share before the change of action.
void end_action(u32 actor, u32 stance) {
  psp_store_u32(actor + GAME_ACTOR_MOTION_SPEED, SPEED_1_0);
  psp_store_u8(actor + GAME_ACTOR_GROUND, stance);
  psp_store_u32(actor + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(actor + GAME_ACTOR_COLLISION_FLAGS) & ~GAME_ACTOR_STATE_BIT_1);
  psp_store_u8(actor + GAME_ACTOR_ACTION_END_FLAG, 1);
}

}  // namespace

// 0x09d1d5c0 em21_kind_setup: the actor core's per-kind set-up with the arguments as given.
KIT_BODY(em21_kind_setup) {
  KIT_ENTER(em21_kind_setup);
  KIT_TAIL(game_task::actor_kind_setup_virtual_calls);
}

// 0x09d1e3d8 em21_end_action_stance0: a0 the actor; the next action is (0, 1), mode 0.
KIT_BODY(em21_end_action_stance0) {
  KIT_ENTER(em21_end_action_stance0);
  end_action(reg(R_A0), 0);
  reg(R_A1) = 0;
  reg(R_A2) = 1;
  reg(R_A3) = 0;
  KIT_JUMP(psp_load_u32(psp_load_u32(reg(R_A0)) + GAME_ACTOR_VT_ACTION_CHANGE));
}

// 0x09d1e418 em21_end_action_stance4: a0 the actor; stance 4 and the next action (2, 0), mode 0.
KIT_BODY(em21_end_action_stance4) {
  KIT_ENTER(em21_end_action_stance4);
  end_action(reg(R_A0), STANCE_4);
  reg(R_A1) = 2;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_JUMP(psp_load_u32(psp_load_u32(reg(R_A0)) + GAME_ACTOR_VT_ACTION_CHANGE));
}

// 0x09d1e460 em21_action_setup: a0 the actor, a1 the stance, a2 the flag; the kind-parameter
// row is 1 for a flag, else 2 in stance 4, else 0.
constexpr kit::frame_layout FRAME_SETUP_FRAME_RA{SETUP_FRAME, {{R_RA, SETUP_RA_SLOT}}};
KIT_BODY(em21_action_setup) {
  KIT_BEGIN(em21_action_setup);
  KIT_FRAME_OPEN(FRAME_SETUP_FRAME_RA);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_GROUND, reg(R_A1) & 0xFF);
  if ((reg(R_A2) & 0xFF) != 0) {
    reg(R_A1) = ROW_FLAGGED;
  } else if ((reg(R_A1) & 0xFF) == STANCE_4) {
    reg(R_A1) = ROW_STANCE_4;
  } else {
    reg(R_A1) = ROW_NORMAL;
  }
  KIT_CALL_NOADDR(1, game_task::actor_load_kind_params);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1e4c8 em21_area_peer_check: a0 the actor, a1 the reference object; v0 = 0 when another
// actor of the task's 20 slots is engaged in the reference's area, else 1. The loop
// (0x09d1e4e4) keeps the slot's address in a2 and the count in a3.
KIT_ENTRIES(em21_area_peer_check, inner(0x09d1e4e4));
KIT_BODY(em21_area_peer_check) {
  KIT_BEGIN(em21_area_peer_check);
  reg(R_A2) = kit::add(psp_load_u32(TASK_ACTOR_SLOTS_PTR), TASK_ACTOR_SLOTS_ACTORS);
  reg(R_A3) = 0;
  KIT_LABEL(0x09d1e4e4);
  while (reg(R_A3) < ACTOR_SLOTS) {
    const u32 peer = psp_load_u32(reg(R_A2));
    if (peer != 0 && peer != reg(R_A0) && (psp_load_u32(peer + GAME_ACTOR_FLAGS) & ACTOR_LIVE) != 0) {
      const u32 motion_flags = psp_load_u32(peer + GAME_ACTOR_MOTION_FLAGS);
      if ((motion_flags & MOTION_ENGAGEABLE) != 0 &&
          psp_load_u16(peer + GAME_ACTOR_AREA) == psp_load_u16(reg(R_A1) + GAME_ACTOR_AREA) &&
          ((motion_flags & MOTION_HOLD) != 0 || (psp_load_u8(peer + GAME_ACTOR_ACTION_SET) == ENGAGED_GROUP &&
                                                 psp_load_u8(peer + GAME_ACTOR_ACTION_NUMBER) == ENGAGED_ACTION))) {
        reg(R_V0) = 0;
        KIT_RETURN();
      }
    }
    reg(R_A2) = kit::add(reg(R_A2), 4);
    reg(R_A3) = kit::add(reg(R_A3), 1);
  }
  reg(R_V0) = 1;
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em21
