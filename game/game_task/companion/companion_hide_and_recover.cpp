// Action 0 of the companion: out of the fight until its hit points are full. It backs away from
// a near monster, hides, regains hit points at a fixed rhythm while following the owner's trail
// hidden, then runs hidden to the owner and rises beside it. Hiding with no hit points and the
// gift skill it gives 50 hit points to the owner instead and stays. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/companion/companion_hidden_travel.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

// Runs as a state machine over the action phase byte: each call does one phase and leaves through
// a common end. Waits and trail phases hand control to each other while hit points come back, in
// one pair for a companion that hid with some left and another for one that hid with none. Full
// hit points and no trail lead to the run to the owner, the rise and the return to following; new
// waypoints or an owner in another area send it back to the trail. The back-away, the waits and
// the gift share one frame counter, loaded before the first entry into each.
constexpr u32 FRAME = 400;
// Guards the table lookup: phases 0 to 13 have an entry, and a higher byte goes to the end phase
// without reading past the table.
constexpr u32 PHASE_COUNT = 14;  // the phase table in the game's data
constexpr u32 MOTION_BACK_AWAY = 1012;
constexpr u32 SEARCH_RANGE = 1000, SEARCH_RANGE_LYING = 300;
constexpr u32 BACK_AWAY_FRAMES = 60;
// At factor 1.0 this is 1536 of 65536 per frame, about 8.4 degrees, so a half turn takes 22 of the
// 60 frames.
constexpr f32 BACK_AWAY_TURN = 1536.0f;
constexpr u32 SKILL_SHORT_PERIODS = 0x20;  // in COMPANION_CHARACTER_ABILITY_FLAGS
constexpr u32 SKILL_GIFT = 0x1;            // in COMPANION_CHARACTER_ABILITY_FLAGS_HI
// Calls per regain. The pair is picked at the hiding and kept through waits and trail, even once a
// companion that hid empty has hit points again. Forty missing points at one per period take 400
// calls at 10 and 280 at 7.
constexpr u32 PERIOD_LEFT = 10, PERIOD_LEFT_SHORT = 7, PERIOD_EMPTY = 20, PERIOD_EMPTY_SHORT = 14;
constexpr u32 GIFT_WAIT = 30, GIFT_HIT_POINTS = 50, GIFT_EFFECT_JOINT = 10;
constexpr f32 GIFT_EFFECT_SIZE = 4.0f;
constexpr u32 SOUND_EMPTY = 110, SOUND_HIDE = 111, SOUND_RISE = 112;
constexpr u32 REGAIN = 1, REGAIN_OWNER_RESTING = 3;  // the owner resting in the pair (0, 51) or (0, 52)

// The values index the phase table, so their order is fixed by it: PHASE_BACK_AWAY is 1 and
// PHASE_GIFT is 13. The starting phase 0 has no name here.
enum : u32 {
  PHASE_BACK_AWAY = 1, PHASE_HIDE, PHASE_WAIT_LEFT, PHASE_WAIT_EMPTY, PHASE_TRAIL_LEFT, PHASE_TRAIL_EMPTY,
  PHASE_TO_OWNER, PHASE_LAUNCH, PHASE_RISE, PHASE_CLOSE_FIRST, PHASE_CLOSE_LAST, PHASE_END, PHASE_GIFT,
};

u32 phase_of(u32 companion) { return psp_load_u8(companion + COMPANION_CHARACTER_ACTION_PHASE); }
void set_phase(u32 companion, u32 phase) { psp_store_u8(companion + COMPANION_CHARACTER_ACTION_PHASE, phase); }
bool short_periods(u32 companion) { return (psp_load_u32(companion + COMPANION_CHARACTER_ABILITY_FLAGS) & SKILL_SHORT_PERIODS) != 0; }
bool hit_points_full(u32 companion) {
  // Tests for equality, so hit points above the maximum would not count as full.
  return psp_load_u16(companion + PLAYER_CHARACTER_HEALTH_MAX) == psp_load_u16(companion + PLAYER_CHARACTER_HEALTH);
}

// Lowers the phase countdown +5628 (16-bit wrap) and answers it signed.
s32 count_down(u32 companion) {
  // 1 becomes 0; 0 wraps to 65535 and is answered as -1. Callers test for zero or less, so a
  // counter already at 0 expires at once and does not run through 65535 frames.
  const u32 left = kit::sub(psp_load_u16(companion + COMPANION_CHARACTER_FRAME_COUNTER), 1);
  psp_store_u16(companion + COMPANION_CHARACTER_FRAME_COUNTER, left);
  return kit::as_signed(kit::sext16(left));
}

// The owner resting earns the companion three hit points per period instead of one.
u32 regain_amount(u32 companion) {
  const u32 owner = hidden::owner_of(companion);
  const u32 action = psp_load_u8(owner + PLAYER_CHARACTER_ACTION_NUMBER);
  return psp_load_u8(owner + PLAYER_CHARACTER_ACTION_GROUP) == 0 && (action == 51 || action == 52) ? REGAIN_OWNER_RESTING : REGAIN;
}

// Where an emptied trail leaves phases 5 and 6: to the owner once the hit points are full, else
// back to the wait the phase came from.
void trail_done(u32 companion) {
  // Has to run while the phase is still 5 or 6, as the phase itself tells which wait to return to.
  // The frame counter is not reloaded, so the wait resumes the period it was in.
  if (hit_points_full(companion)) {
    set_phase(companion, PHASE_TO_OWNER);
  } else {
    set_phase(companion, phase_of(companion) == PHASE_TRAIL_LEFT ? PHASE_WAIT_LEFT : PHASE_WAIT_EMPTY);
  }
}

}  // namespace

// The hiding motion cut to its end, then the voice layer told of the companion.
#define RECOVER_CUT_AND_VOICE(N)                                                                                       \
  psp_store_float(reg(R_S0) + PLAYER_CHARACTER_LAYER0_FRAME, psp_load_float(reg(R_S0) + PLAYER_CHARACTER_LAYER0_END)); \
  reg(R_A0) = reg(R_S0);                                                                                               \
  KIT_CALL_NOADDR(N##1, eboot::object_sound_flags);                                                                    \
  reg(R_A2) = reg(R_V0);                                                                                               \
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);                                                                         \
  reg(R_A1) = kit::add(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_PLAYER_INDEX), 2);                                    \
  reg(R_A3) = 0;                                                                                                       \
  reg(R_T0) = 0;                                                                                                       \
  KIT_CALL_NOADDR(N##2, eboot::voice_op_by_t0)

// Phases 3 and 4: a hit-point period; TRAIL when waypoints are queued.
#define RECOVER_WAIT(N, TRAIL, PERIOD, PERIOD_SHORT)                                                                \
  if (hidden::waypoints(reg(R_S0)) > 0) {                                                                           \
    set_phase(reg(R_S0), TRAIL);                                                                                    \
    goto done;                                                                                                      \
  }                                                                                                                 \
  if (count_down(reg(R_S0)) <= 0) {                                                                                 \
    psp_store_u16(reg(R_S0) + COMPANION_CHARACTER_FRAME_COUNTER, short_periods(reg(R_S0)) ? PERIOD_SHORT : PERIOD); \
    reg(R_A0) = reg(R_S0);                                                                                          \
    reg(R_A1) = regain_amount(reg(R_S0));                                                                           \
    KIT_CALL_TO_NOADDR(N, psp_load_u32(psp_load_u32(reg(R_S0)) + PLAYER_CHARACTER_VT_HEALTH_CHANGE));               \
  }                                                                                                                 \
  if (hit_points_full(reg(R_S0))) set_phase(reg(R_S0), PHASE_TO_OWNER)

// a0 = companion; the companion lives in s0 across the phases.
// 0x09a77df8 companion_hide_and_recover_update
constexpr kit::frame_layout COMPANION_HIDE_AND_RECOVER_UPDATE_FRAME{FRAME, {{R_RA, 28}, {R_S0, 24}}};
// Each address listed has a KIT_LABEL in the body, including those placed through DROP_WAYPOINT,
// so the two must be changed together.
KIT_ENTRIES(companion_hide_and_recover_update, inner(0x09a77e30), inner(0x09a77e9c), inner(0x09a77eb0),
            inner(0x09a77f84), inner(0x09a78198), inner(0x09a7826c), inner(0x09a78340), inner(0x09a783e8),
            inner(0x09a78428), inner(0x09a78480), inner(0x09a78688), inner(0x09a786c8), inner(0x09a786d8),
            inner(0x09a78ae4), inner(0x09a78b90), inner(0x09a78c00), inner(0x09a78c30), inner(0x09a78c60),
            inner(0x09a78c8c), inner(0x09a78d28), inner(0x09a78d2c));
KIT_BODY(companion_hide_and_recover_update) {
  KIT_BEGIN(companion_hide_and_recover_update);
  KIT_FRAME_OPEN(COMPANION_HIDE_AND_RECOVER_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (phase_of(reg(R_S0)) >= PHASE_COUNT) goto end;
  KIT_JUMP(psp_load_u32(COMPANION_HIDE_AND_RECOVER_PHASES + 4 * phase_of(reg(R_S0))));
  goto done;

  KIT_LABEL(0x09a77e30);  // phase 0: a monster near to back away from, or hide at once
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_862, PLAYER_CHARACTER_TIMER_HOLD);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = SEARCH_RANGE;
  reg(R_A2) = SEARCH_RANGE;
  reg(R_A3) = SEARCH_RANGE_LYING;
  KIT_CALL_NOADDR(1, companion_choose_target);
  if (reg(R_V0) != 0) {
    KIT_CALL_NOADDR_WITH(2, companion_set_motion, reg(R_S0), MOTION_BACK_AWAY, 4, 0);
    psp_store_u16(reg(R_S0) + COMPANION_CHARACTER_FRAME_COUNTER, BACK_AWAY_FRAMES);
    set_phase(reg(R_S0), PHASE_BACK_AWAY);
  } else {
    KIT_CALL_NOADDR_WITH(3, companion_set_motion, reg(R_S0), hidden::MOTION_HIDE, 4, 0);
    // Held only from the hiding on, here and in phase 1, and released by RISE_END_AT; the
    // back-away leaves this timer alone.
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_TIMER_698, PLAYER_CHARACTER_TIMER_HOLD);
    set_phase(reg(R_S0), PHASE_HIDE);
  }
  goto done;

  KIT_LABEL(0x09a77e9c);  // phase 1: backing away from the target, found in the roster by identity
  reg(R_V1) = 0;          // the slot index
  KIT_LABEL(0x09a77eb0);
  // Leaves the matching actor in a1, or 0 when no slot matches: a mismatch clears a1 before the
  // index moves on, so the test after the loop needs no index. An empty slot is ruled out before
  // its identity is read.
  do {
    reg(R_A1) = psp_load_u32(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS + 4 * reg(R_V1));
    if (reg(R_A1) != 0 &&
        psp_load_u16(reg(R_A1) + GAME_ACTOR_IDENTITY) == psp_load_u16(reg(R_S0) + COMPANION_CHARACTER_TARGET_ID)) {
      break;
    }
    reg(R_A1) = 0;
    reg(R_V1) = kit::add(reg(R_V1), 1);
  } while (reg(R_V1) < TASK_ACTOR_SLOTS_COUNT);
  // With the target gone or in another area there is no usable position to turn from; the
  // companion keeps its facing and the countdown goes on.
  if (reg(R_A1) != 0 && psp_load_u16(reg(R_A1) + GAME_ACTOR_AREA) == psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_AREA)) {
    reg(R_A0) = reg(R_S0);
    // The player record's position offset is used on a roster actor, so both records must hold the
    // position at the same place.
    reg(R_A1) = reg(R_A1) + PLAYER_CHARACTER_POSITION_QUAD;
    reg(R_A2) = kit::trunc_w(psp_load_float(reg(R_S0) + COMPANION_CHARACTER_MOTION_SPEED_FACTOR) * BACK_AWAY_TURN);
    reg(R_A3) = 1;  // facing away
    KIT_CALL_NOADDR(4, companion_turn_toward_point);
  }
  // The countdown stands first so that it is lowered on every call, whatever the other tests say.
  // Loaded with 60, it reaches 0 on the 60th call; a positive area wait or a queued waypoint cuts
  // the retreat short.
  if (count_down(reg(R_S0)) < 1 || kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + COMPANION_CHARACTER_AREA_WAIT_COUNTER))) > 0 ||
      hidden::waypoints(reg(R_S0)) > 0) {
    KIT_CALL_NOADDR_WITH(5, companion_set_motion, reg(R_S0), hidden::MOTION_HIDE, 4, 0);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_TIMER_698, PLAYER_CHARACTER_TIMER_HOLD);
    set_phase(reg(R_S0), PHASE_HIDE);
  }
  goto done;

  KIT_LABEL(0x09a77f84);  // phase 2: hidden once the motion has ended, or at once for a waypoint
  if (!companion_motion_ended(reg(R_S0)) && hidden::waypoints(reg(R_S0)) <= 0) goto done;
  if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_HEALTH) == 0) {
    psp_store_u16(reg(R_S0) + COMPANION_CHARACTER_FRAME_COUNTER, short_periods(reg(R_S0)) ? PERIOD_EMPTY_SHORT : PERIOD_EMPTY);
    RECOVER_CUT_AND_VOICE(6);
    if ((psp_load_u32(reg(R_S0) + COMPANION_CHARACTER_ABILITY_FLAGS_HI) & SKILL_GIFT) != 0) {
      // Replaces the period of 20 or 14 stored above. Phase 13 recognises its first call by this
      // exact value.
      psp_store_u16(reg(R_S0) + COMPANION_CHARACTER_FRAME_COUNTER, GIFT_WAIT);
      set_phase(reg(R_S0), PHASE_GIFT);
    } else {
      KIT_CALL_NOADDR_WITH(7, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), kit::add(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_PLAYER_INDEX), 2), SOUND_EMPTY, 0, 0, 0, 0, 0, ::kit::stacked(0));
      // 2 marks hiding with no hit points and 1 hiding with some left; the launch sets 0. The gift
      // path sets 2 only when its wait is over.
      psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_HIDING_MARK, 2);
      psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_MOTION_1100_PENDING, 1);
      set_phase(reg(R_S0), PHASE_WAIT_EMPTY);
    }
    KIT_CALL_NOADDR_WITH(8, bonus_and_health_cap_reset, reg(R_S0));
    KIT_CALL_NOADDR_WITH(9, partner_status_mask_rebuild, reg(R_S0));
  } else {
    psp_store_u16(reg(R_S0) + COMPANION_CHARACTER_FRAME_COUNTER, short_periods(reg(R_S0)) ? PERIOD_LEFT_SHORT : PERIOD_LEFT);
    RECOVER_CUT_AND_VOICE(10);
    KIT_CALL_NOADDR_WITH(11, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), kit::add(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_PLAYER_INDEX), 2), SOUND_HIDE, 0, 0, 0, 0, 0, ::kit::stacked(0));
    psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_HIDING_MARK, 1);
    set_phase(reg(R_S0), PHASE_WAIT_LEFT);
  }
  hidden::hide(reg(R_S0));
  KIT_CALL_NOADDR_WITH(12, timed_states_clear, reg(R_S0));
  KIT_CALL_NOADDR_WITH(13, partner_status_flags_rebuild, reg(R_S0));
  KIT_CALL_NOADDR_WITH(14, targeted_flag_update, reg(R_S0));
  goto done;

  KIT_LABEL(0x09a78198);  // phase 3: hidden with hit points left
  // Waypoints are tested first, so the frame counter stands still while a trail is followed. A
  // regain and the test for full hit points share one call: at 97 of 100 with the owner resting, a
  // gain of 3 leads straight to phase 7.
  RECOVER_WAIT(15, PHASE_TRAIL_LEFT, PERIOD_LEFT, PERIOD_LEFT_SHORT);
  goto done;

  KIT_LABEL(0x09a7826c);  // phase 4: hidden with none
  RECOVER_WAIT(16, PHASE_TRAIL_EMPTY, PERIOD_EMPTY, PERIOD_EMPTY_SHORT);
  goto done;

  KIT_LABEL(0x09a78340);  // phases 5 and 6: the owner's trail
  if (hidden::waypoints(reg(R_S0)) == 0) {
    trail_done(reg(R_S0));
    goto done;
  }
  if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_AREA) == psp_load_u16(reg(R_S0) + COMPANION_CHARACTER_TRAIL_AREA_IDS)) goto run_to_waypoint;
  // Area and position are both in place before the virtual call, which therefore finds the
  // companion already in the new area. One call deals with one such waypoint.
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_AREA, psp_load_u16(reg(R_S0) + COMPANION_CHARACTER_TRAIL_AREA_IDS));
  hidden::copy4(reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD, reg(R_S0) + COMPANION_CHARACTER_TRAIL_POINTS);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(17, psp_load_u32(psp_load_u32(reg(R_S0)) + PLAYER_CHARACTER_VT_SLOT_16));
  DROP_WAYPOINT(reg(R_S0), 0x09a783e8, 0x09a78428);
  // Leaves in the same call when that was the last waypoint; after a run to a waypoint the empty
  // trail is noticed on the next call.
  if (hidden::waypoints(reg(R_S0)) == 0) trail_done(reg(R_S0));
  goto done;

run_to_waypoint:
  KIT_LABEL(0x09a78480);  // a waypoint in the companion's own area is run to
  KIT_CALL_NOADDR_WITH(18, companion_turn_toward_point, reg(R_S0), reg(R_S0) + COMPANION_CHARACTER_TRAIL_POINTS, kit::trunc_w(psp_load_float(reg(R_S0) + COMPANION_CHARACTER_MOTION_SPEED_FACTOR) * hidden::TURN_FACTOR), 0);
  hidden::run_along_facing(reg(R_S0));
  if (hidden::ground_distance(reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD, reg(R_S0) + COMPANION_CHARACTER_TRAIL_POINTS) <= hidden::WAYPOINT_REACHED) {
    DROP_WAYPOINT(reg(R_S0), 0x09a78688, 0x09a786c8);
  }
  goto done;

  KIT_LABEL(0x09a786d8);  // phase 7: the run to the owner, unless the trail grew again
  if (hidden::waypoints(reg(R_S0)) > 0) {
    // Phase 5 for both kinds: phase 7 is entered only with full hit points, so it no longer
    // matters whether the companion hid with none.
    set_phase(reg(R_S0), PHASE_TRAIL_LEFT);
    goto done;
  }
  // Three cases stay in phase 7 for another call: the owner test answers 1, the distance is above
  // the limit (112 for size 1.0), or no floor is found. Only a placing below the floor leads to
  // phase 8.
  APPROACH_OWNER(19, reg(R_S0), true, hidden::owner_arrival(reg(R_S0)), COMPANION_CHARACTER_ACTION_PHASE, PHASE_LAUNCH);
  goto done;

  KIT_LABEL(0x09a78ae4);  // phase 8: the launch, unless the owner went to another area meanwhile
  // Tested before anything is unhidden, so going back to the trail needs no undoing of the launch.
  if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_AREA) != psp_load_u16(hidden::owner_of(reg(R_S0)) + PLAYER_CHARACTER_AREA)) {
    set_phase(reg(R_S0), PHASE_TRAIL_LEFT);
    goto done;
  }
  hidden::rise_launch(reg(R_S0));
  KIT_CALL_NOADDR_WITH(20, companion_set_motion, reg(R_S0), hidden::MOTION_RISE, 0, 0);
  // From here the switches of hide() are taken back, except the collision, which stays off until
  // RISE_END_AT.
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_COUNTDOWN, 0);
  hidden::unhide_flags(reg(R_S0));
  psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_HIDING_MARK, 0);
  KIT_CALL_NOADDR_WITH(21, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), kit::add(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_PLAYER_INDEX), 2), SOUND_RISE, 0, 0, 0, 0, 0, ::kit::stacked(0));
  psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_MOTION_FRAME_SPAWNS_ENABLED, 1);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_FALL_STATE, hidden::MODE_AIRBORNE);
  set_phase(reg(R_S0), PHASE_RISE);
  goto done;

  KIT_LABEL(0x09a78b90);  // phase 9: the rise
  // Asked before the end of the motion, because RISE_END_AT starts another motion and the frame
  // would then be that one's.
  RISE_CLEARS_FLOOR(22, reg(R_S0));
  RISE_END_AT(23, reg(R_S0), COMPANION_CHARACTER_ACTION_PHASE, PHASE_CLOSE_FIRST);
  goto done;

  KIT_LABEL(0x09a78c00);  // phase 10
  // Phase 9 has started 1101. This step and the next each wait for the motion before them, and
  // phase 12 waits for 1103, so all three play to their end.
  AFTER_MOTION(24, reg(R_S0), hidden::MOTION_CLOSE_FIRST, 4, PHASE_CLOSE_LAST);
  goto done;

  KIT_LABEL(0x09a78c30);  // phase 11
  AFTER_MOTION(25, reg(R_S0), hidden::MOTION_CLOSE_LAST, 0, PHASE_END);
  goto done;

end:
  KIT_LABEL(0x09a78c60);  // phase 12 and 14 or more: the end
  if (companion_motion_ended(reg(R_S0))) {
    // Releases the timer held since phase 0; the other one was released when the rise ended.
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_862, 0);
    KIT_CALL_NOADDR_WITH(26, companion_change_action, reg(R_S0), COMPANION_ACTION_FOLLOW);
  }
  goto done;

  KIT_LABEL(0x09a78c8c);  // phase 13: the gift to the owner, then the phase stays
  // True on the first call only: count_down below lowers 30 to 29 in that same call, so the owner
  // gets the hit points once.
  if (psp_load_u16(reg(R_S0) + COMPANION_CHARACTER_FRAME_COUNTER) == GIFT_WAIT) {
    reg(R_A0) = hidden::owner_of(reg(R_S0));
    reg(R_A1) = GIFT_HIT_POINTS;
    KIT_CALL_TO_NOADDR(27, psp_load_u32(psp_load_u32(reg(R_A0)) + PLAYER_CHARACTER_VT_HEALTH_CHANGE));
    // Loaded again, because the call before may have changed a0.
    reg(R_A0) = hidden::owner_of(reg(R_S0));
    reg(R_A1) = 0;
    reg(R_A2) = 0;
    reg(R_A3) = GIFT_EFFECT_JOINT;
    reg(R_T0) = 0;
    guest_regs.f[12] = GIFT_EFFECT_SIZE;
    KIT_CALL_NOADDR(28, game_sub::spawn_class06_at_joint);
  }
  // Reached on the 30th call, counting the one that gave the hit points.
  if (count_down(reg(R_S0)) <= 0) {
    KIT_CALL_NOADDR_WITH(29, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), kit::add(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_PLAYER_INDEX), 2), SOUND_EMPTY, 0, 0, 0, 0, 0, ::kit::stacked(0));
    psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_HIDING_MARK, 2);
    psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_UPDATE_SUSPENDED, 1);
  }

// Every phase leaves here, so ra and s0 are restored in one place; a plain return inside a phase
// would leave the 400-byte frame open.
done:
  KIT_LABEL(0x09a78d28);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a78d2c);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
