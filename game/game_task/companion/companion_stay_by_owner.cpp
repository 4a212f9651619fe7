// Action 20 of the companion: it stays right beside its owner in posture 1033, moving up with
// motion 1014 whenever the owner gets beyond the base follow distance + 220 and settling again
// within + 160, until its hit points fall to the limit or +5046 reads 15. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/companion/companion_steps.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

// Runs one state of a small machine per call, chosen by the companion's action phase byte. The
// start leads into the posture or straight into moving; after that the companion alternates
// between moving and settled as the owner's distance crosses two limits. Both of those states test
// for the stop first, and the stop state hands over to the follow action once its motion has
// ended. The posture byte set at the start and cleared on stopping tells a later start whether the
// posture still has to be taken.
constexpr u32 FRAME = 96;
constexpr u32 MOTION_POSTURE = 1033, MOTION_MOVE = 1014, MOTION_STOP = 1034;
constexpr u32 BLEND = 4;
constexpr u32 POSTURE_SETTLE_FRAME = 64;  // motion 1033 resumes here when the companion settles
constexpr f32 POSTURE_MOVE_FRAME = 46.0f;
// Turn step at a speed factor of 1.0; a factor of 1.5 gives 1536.
constexpr f32 TURN_FACTOR = 1024.0f;
// The gap of 60 prevents flicker between the states: with a base distance of 500 the companion
// settles at 660 or less and moves again only above 720.
constexpr u32 SETTLE_WITHIN = 160, MOVE_BEYOND = 220;
constexpr u32 MODE_POSTURE = 1;
constexpr u32 STOP_MARK_VALUE = 15;

// The numbers are stored in the phase byte, so their order matters; the update's final branch
// takes STEP_STOP and any larger value.
enum : u32 { STEP_START, STEP_POSTURE, STEP_MOVE, STEP_SETTLED, STEP_STOP };

// The ground-plane distance to the owner.
f32 owner_distance(u32 companion) {
  // The leader word must hold a valid actor address while this action runs, since the owner's
  // position is read straight from it.
  const u32 owner = psp_load_u32(companion + COMPANION_CHARACTER_LEADER);
  return vec::distance({psp_load_float(companion + PLAYER_CHARACTER_POSITION_QUAD), 0.0f, psp_load_float(companion + PLAYER_CHARACTER_Z)},
                       {psp_load_float(owner + PLAYER_CHARACTER_POSITION_QUAD), 0.0f, psp_load_float(owner + PLAYER_CHARACTER_Z)});
}

bool stops(u32 companion) {
  // The mark must equal 15 exactly. Hit points equal to the limit already stop: at 30 percent of
  // 150 the limit is 105, so 105 stops and 106 does not.
  return psp_load_u16(companion + COMPANION_CHARACTER_LEADER_WATCH_COUNTER) == STOP_MARK_VALUE || !companion_hit_points_above_limit(companion);
}

// The base follow distance plus `by`, formed as an integer.
f32 band(u32 companion, u32 by) {
  // The sum wraps in 32 bits and is read as signed before the conversion, so a base of 0xFFFFFF9C
  // (-100) plus 160 gives 60 and not a huge distance.
  return static_cast<f32>(kit::as_signed(kit::add(psp_load_u32(companion + COMPANION_CHARACTER_FOLLOW_DISTANCE), by)));
}

}  // namespace

// Expands to three separate statements that expect the companion in s0, so it belongs inside
// braces; N must differ from the other call numbers in the body.
#define STAY_STOP(N)                                                               \
  KIT_CALL_NOADDR_WITH(N, companion_set_motion, reg(R_S0), MOTION_STOP, BLEND, 0); \
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_FALL_STATE, 0);                        \
  psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE, STEP_STOP)

// a0 = companion.
// 0x09a7d2d0 companion_stay_by_owner_update
constexpr kit::frame_layout COMPANION_STAY_BY_OWNER_UPDATE_FRAME{FRAME, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(companion_stay_by_owner_update) {
  KIT_BEGIN(companion_stay_by_owner_update);
  KIT_FRAME_OPEN(COMPANION_STAY_BY_OWNER_UPDATE_FRAME);
  // The calls below reuse a0 for their arguments, so the companion is kept in s0, whose old value
  // the frame saves.
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = psp_load_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE);
  if (reg(R_V0) == STEP_START) {
    // A companion already in the posture skips it and starts moving at once.
    if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_FALL_STATE) != MODE_POSTURE) {
      KIT_CALL_NOADDR_WITH(1, companion_set_motion, reg(R_S0), MOTION_POSTURE, BLEND, 0);
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_FALL_STATE, MODE_POSTURE);
      psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE, STEP_POSTURE);
    } else {
      KIT_CALL_NOADDR_WITH(2, companion_set_motion, reg(R_S0), MOTION_MOVE, BLEND, 0);
      psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE, STEP_MOVE);
    }
  } else if (reg(R_V0) == STEP_POSTURE) {
    KIT_CALL_NOADDR_WITH(3, companion_turn_toward_point, reg(R_S0), psp_load_u32(reg(R_S0) + COMPANION_CHARACTER_LEADER) + PLAYER_CHARACTER_POSITION_QUAD, kit::trunc_w(psp_load_float(reg(R_S0) + COMPANION_CHARACTER_MOTION_SPEED_FACTOR) * TURN_FACTOR), 0);
    reg(R_A0) = reg(R_S0) + PLAYER_CHARACTER_ANIMATOR;
    reg(R_A1) = 0;
    guest_regs.f[12] = POSTURE_MOVE_FRAME;
    KIT_CALL_NOADDR(4, eboot::animation_frame_window_test);
    // Only the answer 1 leads on; any other answer, including other nonzero ones, keeps the
    // companion turning in the posture.
    if (reg(R_V0) == 1) {
      KIT_CALL_NOADDR_WITH(5, companion_set_motion, reg(R_S0), MOTION_MOVE, BLEND, 0);
      psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE, STEP_MOVE);
    }
  } else if (reg(R_V0) == STEP_MOVE) {
    KIT_CALL_NOADDR_WITH(6, companion_turn_toward_point, reg(R_S0), psp_load_u32(reg(R_S0) + COMPANION_CHARACTER_LEADER) + PLAYER_CHARACTER_POSITION_QUAD, kit::trunc_w(psp_load_float(reg(R_S0) + COMPANION_CHARACTER_MOTION_SPEED_FACTOR) * TURN_FACTOR), 0);
    // The stop is tested before the distance, so it wins when both would apply; the turn above has
    // already happened in that frame.
    if (stops(reg(R_S0))) {
      STAY_STOP(7);
    } else if (owner_distance(reg(R_S0)) <= band(reg(R_S0), SETTLE_WITHIN)) {
      KIT_CALL_NOADDR_WITH(8, companion_set_motion, reg(R_S0), MOTION_POSTURE, BLEND, POSTURE_SETTLE_FRAME);
      // Going back to STEP_POSTURE would start the move again through the frame test, so settling
      // has a state of its own that waits for distance.
      psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE, STEP_SETTLED);
    }
  } else if (reg(R_V0) == STEP_SETTLED) {
    if (stops(reg(R_S0))) {
      STAY_STOP(9);
    } else if (owner_distance(reg(R_S0)) > band(reg(R_S0), MOVE_BEYOND)) {  // NaN is not farther
      KIT_CALL_NOADDR_WITH(10, companion_set_motion, reg(R_S0), MOTION_MOVE, BLEND, 0);
      psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE, STEP_MOVE);
    }
  } else if (companion_motion_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(11, companion_change_action, reg(R_S0), COMPANION_ACTION_FOLLOW);
  }
  // The branches all fall through to here, so the saved registers are restored whichever state
  // ran.
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
