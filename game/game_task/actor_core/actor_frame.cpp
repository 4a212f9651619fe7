// The actor's per-frame method: the mode routine (spawn, live, closing, retired) between the
// joint-matrix publication and the pose and placement steps; and the spawn step of a new actor.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/game_actor.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_actor_slots.h"

namespace game::game_task {
namespace {

// Runs one frame of an actor and gives a new actor its starting state. actor_frame_dispatch
// publishes the joint matrices, branches on the mode byte and finishes with centre point, pose and
// placement; a retired or non-participating actor leaves before those. Mode 0 goes to
// actor_spawn_step, which raises the byte to 1, so the next frame takes the live path. Both keep
// the actor in s0, because a call may overwrite a0.
constexpr u32 MOTION_SHARED = 0x2;
constexpr u32 MOTION_STAY_MARKED_OFF = 0x8000;
constexpr u32 VT_AFTER_MODE = 128;
constexpr u32 VT_SPAWN_LAST = 64;
constexpr u32 VT_SPAWN_FIRST = 244;

constexpr u32 MODE_SPAWN = 0, MODE_LIVE = 1, MODE_CLOSING = 2, MODE_RETIRED = 3;

// The object's first word points to its method table, and offset is in bytes.
u32 method(u32 object, u32 offset) { return word(word(object) + offset); }
u32 local_slot() { return psp_load_u8(word(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX); }
void mark_frame_flag(u32 actor) {
  psp_store_u32(actor + GAME_ACTOR_FLAGS, word(actor + GAME_ACTOR_FLAGS) | GAME_ACTOR_FLAG_FRAME);
}

}  // namespace

// 0x09ac4850 actor_frame_dispatch: a0 = actor; one frame by its mode. The actor in s0.
constexpr kit::frame_layout ACTOR_FRAME_DISPATCH_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(actor_frame_dispatch) {
  KIT_BEGIN(actor_frame_dispatch);
  KIT_FRAME_OPEN(ACTOR_FRAME_DISPATCH_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, actor_publish_joint_matrices);
  {
    const u32 mode = psp_load_u8(reg(R_S0) + GAME_ACTOR_MODE);
    if (mode == MODE_RETIRED) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(2, actor_update_retired);
      goto done;
    }
    if (mode == MODE_SPAWN) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(3, actor_spawn_step);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_TO_NOADDR(4, method(reg(R_S0), VT_AFTER_MODE));
      goto pose;
    }
    // A mode above 3 matches no branch and ends the frame with only the matrices published.
    if (mode != MODE_LIVE && mode != MODE_CLOSING) goto done;
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, actor_participation_test);
  // Only the low byte of v0 answers. An actor that does not take part still gets the frame flag,
  // but no mode update, pose or placement.
  if ((reg(R_V0) & 0xFF) == 0) {
    mark_frame_flag(reg(R_S0));
    goto done;
  }
  reg(R_A0) = reg(R_S0);
  // The mode is read from memory again, so a change made during the participation test decides
  // which update runs.
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_MODE) == MODE_CLOSING) {
    KIT_CALL_NOADDR(6, actor_update_closing);
  } else {
    KIT_CALL_NOADDR(7, actor_update_active);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(8, method(reg(R_S0), VT_AFTER_MODE));
  mark_frame_flag(reg(R_S0));
  // The flag just set is taken back when the actor's area is the game state's current one and its
  // motion flags contain 0x8000.
  if (psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA) == psp_load_u16(word(GAME_STATE_PTR) + GAME_STATE_AREA_ID) &&
      (word(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) & MOTION_STAY_MARKED_OFF) != 0) {
    psp_store_u32(reg(R_S0) + GAME_ACTOR_FLAGS, word(reg(R_S0) + GAME_ACTOR_FLAGS) & ~GAME_ACTOR_FLAG_FRAME);
  }
pose:
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(9, eboot::actor_update_centre_point);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(10, actor_pose_update);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(11, actor_placement_step);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ac59a8 actor_spawn_step: a0 = actor; its first frame: live from the next one, its kind's
// parameters, all parts drawn, the class's spawn methods and, for a shared actor, which machine
// controls it. The actor in s0. The part loop's head 0x09ac5a30 keeps the part index in v1.
constexpr kit::frame_layout ACTOR_SPAWN_STEP_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(actor_spawn_step, inner(0x09ac5a30));
KIT_BODY(actor_spawn_step) {
  KIT_BEGIN(actor_spawn_step);
  KIT_FRAME_OPEN(ACTOR_SPAWN_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  // 0 becomes 1, MODE_LIVE. The dispatcher has already branched, so this frame still finishes as a
  // spawn.
  psp_store_u8(reg(R_S0) + GAME_ACTOR_MODE, psp_load_u8(reg(R_S0) + GAME_ACTOR_MODE) + 1);
  reg(R_A0) = word(PLAY_STATE_PTR);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(1, eboot::actor_rank_byte_set);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, actor_reset_life_state);
  for (u32 l = 0; l < 4; ++l) psp_store_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID + 2 * l, 0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, eboot::actor_kind_halfword84_copy);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(4, actor_set_1604_from_kind);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(5, actor_load_kind_params);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, actor_load_gauge_thresholds);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(7, actor_speed_entry_reset);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(8, actor_kind_flags_apply);
  reg(R_V1) = 0;
  KIT_LABEL(0x09ac5a30);
  // actor_draw skips a part whose byte is 0. The bytes are filled before the class's first spawn
  // method, so nothing that method writes to them is lost.
  for (; reg(R_V1) < GAME_ACTOR_PART_DRAWN_COUNT; reg(R_V1) = reg(R_V1) + 1)
    psp_store_u8(reg(R_S0) + GAME_ACTOR_PART_DRAWN + reg(R_V1), 1);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(9, method(reg(R_S0), VT_SPAWN_FIRST));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(10, actor_call_virtual_116);
  if ((word(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) & MOTION_SHARED) != 0) {
    const u32 context = word(TASK_ACTOR_SLOTS_PTR);
    // With no handover pending, player 0 is the controller, so the controlled byte becomes 1 only
    // where the local player index is 0.
    if (psp_load_u8(context + TASK_ACTOR_SLOTS_HANDOVER_PENDING) == 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_CONTROLLER, 0);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED, local_slot() == psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLER));
    } else if (psp_load_u16(reg(R_S0) + GAME_ACTOR_TASK_SLOT) == word(context + TASK_ACTOR_SLOTS_HANDOVER_SLOT)) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED, local_slot() == word(context + TASK_ACTOR_SLOTS_HANDOVER_PLAYER));
      // The handover is used up here, so a later spawn does not take it as well.
      psp_store_u8(context + TASK_ACTOR_SLOTS_HANDOVER_PENDING, 0);
    } else {
      // A handover for another task slot stays pending, and this actor goes by the controller byte
      // it already holds.
      psp_store_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED, local_slot() == psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLER));
    }
  }
  // The last spawn method runs after control is settled, so it sees the final controlled byte.
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(11, method(reg(R_S0), VT_SPAWN_LAST));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(12, eboot::actor_update_centre_point);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
