// The companion's short finishing moves after reaching a monster: a hop forward (motion 1022,
// landing, motion 1024) and motion 1114 played in place. Each creates a task object of class
// 35, can be cut over to motion 1115 by the linked-object check, and answers 1 on the frame it
// is over. Game thread only.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/companion/companion_steps.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

constexpr u32 FRAME = 16;
constexpr u32 MODE_GROUND = 0, MODE_AIRBORNE = 2;
constexpr u32 MOTION_HOP = 1022, MOTION_HOP_LANDED = 1024, MOTION_IN_PLACE = 1114, MOTION_CUT = 1115;
constexpr f32 HOP_UP = 30.0f, HOP_FORWARD = 5.0f, HOP_GRAVITY = -3.0f, GROUND_GRAVITY = -5.0f;
// Yaw counts 65536 steps to a full turn, so 16384 steps are 90 degrees.
constexpr f32 DEGREES = 360.0f, PER_ANGLE_STEP = 1.0f / 65536.0f;
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);
// Stored in the action timer at take-off and replaced by 0 in halt, so the timer stays nonzero
// unless the hop lands or is cut.
constexpr u32 HOP_UNDER_WAY = 1000;
constexpr u32 LINKED_RECORD_TYPE = 48;
constexpr u32 SKILL_KIND_REPORT = 0x80;  // in COMPANION_CHARACTER_ABILITY_FLAGS
constexpr u32 HOP_VARIANT = 1, HOP_VARIANT_OTHER = 4, IN_PLACE_VARIANT = 3, IN_PLACE_VARIANT_OTHER = 5;

u32 step_of(u32 companion) { return psp_load_u8(companion + COMPANION_CHARACTER_ACTION_PHASE); }
void set_step(u32 companion, u32 step) { psp_store_u8(companion + COMPANION_CHARACTER_ACTION_PHASE, step); }

// The linked object of the right record type, in its first state: the move is cut over.
bool linked_check(u32 companion) {
  // The enable byte and the object pointer are tested before anything is read through the links.
  // In the object's word +4 bit 0 alone decides: 0x81 passes and 0x80 fails.
  if (psp_load_u8(companion + PLAYER_CHARACTER_BYTE_1016) == 0) return false;
  const u32 linked = psp_load_u32(companion + GAME_ACTOR_PEER_OBJECT);
  if (linked == 0) return false;
  if (psp_load_u8(psp_load_u32(companion + GAME_ACTOR_PEER_RECORD) + 12) != LINKED_RECORD_TYPE) return false;
  return (psp_load_u32(linked + 4) & 1) != 0;
}

// On (or below) the floor, an ordered comparison; an airborne companion is set down on it.
bool landed(u32 companion) {
  const f32 floor = psp_load_float(companion + PLAYER_CHARACTER_FLOOR_HEIGHT);
  // Written as a negated <= so that a NaN height or floor counts as not landed; a plain > test
  // would let NaN through as a landing.
  if (!(psp_load_float(companion + PLAYER_CHARACTER_Y) <= floor)) return false;
  // Setting the companion down happens once per flight, since it also leaves the airborne mode. In
  // another mode a companion below the floor counts as landed but keeps its height.
  if (psp_load_u8(companion + PLAYER_CHARACTER_FALL_STATE) == MODE_AIRBORNE) {
    psp_store_u8(companion + PLAYER_CHARACTER_FALL_STATE, MODE_GROUND);
    psp_store_u8(companion + COMPANION_CHARACTER_GROUND_SNAP_ENABLED, 1);
    psp_store_float(companion + PLAYER_CHARACTER_Y, floor);
  }
  return true;
}

// Stops the ground movement and brings back the ground gravity that take_off replaced. The
// vertical velocity at +4 is left as it is.
void halt(u32 companion) {
  psp_store_float(companion + PLAYER_CHARACTER_VELOCITY, 0.0f);
  psp_store_float(companion + PLAYER_CHARACTER_VELOCITY + 8, 0.0f);
  vec::store3(companion + PLAYER_CHARACTER_ACCELERATION, {0.0f, GROUND_GRAVITY, 0.0f});
  psp_store_u16(companion + PLAYER_CHARACTER_ACTION_TIMER, 0);
}

// Turns the local velocity (0, 30, 5) about the vertical axis by the yaw. For yaw 16384 the angle
// is a quarter turn, sine 1 and cosine 0, giving x 5 and z 0. Ground snapping is off until landed
// sets the companion down.
void take_off(u32 companion) {
  psp_store_u8(companion + COMPANION_CHARACTER_GROUND_SNAP_ENABLED, 0);
  const f32 degrees = static_cast<f32>(kit::as_signed(psp_load_u32(companion + PLAYER_CHARACTER_YAW))) * DEGREES * PER_ANGLE_STEP;
  const f32 angle = degrees / DEGREES * TWO_PI;
  const f32 s = vec::vsin(angle), c = vec::vcos(angle);
  vec::store3(companion + PLAYER_CHARACTER_VELOCITY, {0.0f * c + HOP_FORWARD * s, HOP_UP, HOP_FORWARD * c - 0.0f * s});
  vec::store3(companion + PLAYER_CHARACTER_ACCELERATION, {0.0f, HOP_GRAVITY, 0.0f});
  psp_store_u8(companion + PLAYER_CHARACTER_FOLLOWUP_ASKED, 0);
}

}  // namespace

// Expects the companion in s0 and overwrites a0 and a1. N is the call's number in the body using
// it. The call may change v0, so both users set their answer after it.
#define FINISH_KIND_REPORT(N)                                                                   \
  if ((psp_load_u32(reg(R_S0) + COMPANION_CHARACTER_ABILITY_FLAGS) & SKILL_KIND_REPORT) != 0) { \
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);                                                   \
    reg(R_A1) = psp_load_u32(reg(R_S0) + GAME_ACTOR_PEER_OBJECT);                               \
    KIT_CALL_NOADDR(N, eboot::quest_kind_mark);                                                 \
  }

// a0 = companion; v0 = 1 on the frame the hop is over.
// 0x09a806c0 companion_hop_update
constexpr kit::frame_layout COMPANION_HOP_UPDATE_FRAME{FRAME, {{R_RA, 12}, {R_S0, 8}}};
// Step 0 takes off, 1 watches the linked object, 2 waits for the landing, 3 plays the landed
// motion and 4 the cut motion. One call runs one step, and the caller repeats it until v0 is 1.
KIT_BODY(companion_hop_update) {
  KIT_BEGIN(companion_hop_update);
  KIT_FRAME_OPEN(COMPANION_HOP_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    // landed sets the companion on the floor only in this mode, so it has to be stored before the
    // flight.
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_FALL_STATE, MODE_AIRBORNE);
    take_off(reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, companion_set_motion, reg(R_S0), MOTION_HOP, 0, 0);
    KIT_CALL_NOADDR_WITH(2, spawn_task_object_35, psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), psp_load_u8(reg(R_S0) + COMPANION_CHARACTER_RECORD_KIND) == 1 ? HOP_VARIANT : HOP_VARIANT_OTHER);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ACTION_TIMER, HOP_UNDER_WAY);
    set_step(reg(R_S0), 1);
    reg(R_V0) = 0;
    goto done;
  }
  // The check belongs to step 1. Passing it moves on to step 2 or 4, so the kind is reported at
  // most once per hop.
  if (step_of(reg(R_S0)) == 1 && linked_check(reg(R_S0))) {
    if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_FOLLOWUP_KIND) != 1) {
      set_step(reg(R_S0), 2);
    } else {
      // The cut can come in mid-air. halt leaves the airborne mode alone, so step 4 can still
      // bring the companion down to the floor.
      halt(reg(R_S0));
      KIT_CALL_NOADDR_WITH(3, companion_set_motion, reg(R_S0), MOTION_CUT, 8, 0);
      set_step(reg(R_S0), 4);
    }
    FINISH_KIND_REPORT(4);
    reg(R_V0) = 0;
    goto done;
  }
  if (step_of(reg(R_S0)) <= 2) {  // step 2, and step 1 when the check fails
    // landed runs first because it has an effect: the companion is put on the floor even while the
    // motion plays. Its forward velocity stays until the motion ends and halt runs.
    if (landed(reg(R_S0)) && companion_motion_ended(reg(R_S0))) {
      halt(reg(R_S0));
      KIT_CALL_NOADDR_WITH(5, companion_set_motion, reg(R_S0), MOTION_HOP_LANDED, 4, 0);
      set_step(reg(R_S0), 3);
    }
    reg(R_V0) = 0;
    goto done;
  }
  reg(R_V0) = 0;
  // Step 3 is on the ground already and waits for its motion alone. Step 4, and any higher value,
  // must also have landed.
  if (step_of(reg(R_S0)) == 3 ? companion_motion_ended(reg(R_S0))
                              : landed(reg(R_S0)) && companion_motion_ended(reg(R_S0))) {
    // Back to step 0 along with the answer 1, so a further call would start a new hop.
    set_step(reg(R_S0), 0);
    reg(R_V0) = 1;
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// a0 = companion; v0 = 1 on the frame the motion is over.
// 0x09a80510 companion_motion_1114_update
constexpr kit::frame_layout COMPANION_MOTION_1114_UPDATE_FRAME{FRAME, {{R_RA, 12}, {R_S0, 8}}};
// The same pattern as the hop without flight: no velocity, gravity or landing is involved, so the
// cut needs no halt and leads to step 3.
KIT_BODY(companion_motion_1114_update) {
  KIT_BEGIN(companion_motion_1114_update);
  KIT_FRAME_OPEN(COMPANION_MOTION_1114_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_FOLLOWUP_ASKED, 0);
    KIT_CALL_NOADDR_WITH(1, companion_set_motion, reg(R_S0), MOTION_IN_PLACE, 2, 0);
    KIT_CALL_NOADDR_WITH(2, spawn_task_object_35, psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), psp_load_u8(reg(R_S0) + COMPANION_CHARACTER_RECORD_KIND) == 1 ? IN_PLACE_VARIANT : IN_PLACE_VARIANT_OTHER);
    set_step(reg(R_S0), 1);
    reg(R_V0) = 0;
    goto done;
  }
  if (step_of(reg(R_S0)) == 1 && linked_check(reg(R_S0))) {
    if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_FOLLOWUP_KIND) != 1) {
      set_step(reg(R_S0), 2);
    } else {
      KIT_CALL_NOADDR_WITH(3, companion_set_motion, reg(R_S0), MOTION_CUT, 8, 0);
      set_step(reg(R_S0), 3);
    }
    FINISH_KIND_REPORT(4);
    reg(R_V0) = 0;
    goto done;
  }
  // Steps 1, 2, 3 and any higher value end alike, when the current motion is over. Step 1 gets
  // here when the linked check fails.
  reg(R_V0) = 0;
  if (companion_motion_ended(reg(R_S0))) {
    set_step(reg(R_S0), 0);
    reg(R_V0) = 1;
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
