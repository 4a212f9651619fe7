// Actions 18 and 22 of the companion: it hides, travels hidden to its owner (action 22 first
// along the owner's trail of waypoints, jumping to those in other areas), is placed 78 units
// below the floor beside the owner and rises out of it, then returns to action 17. Game thread
// only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/companion/companion_hidden_travel.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 OWNER_FRAME = 208, TRAIL_FRAME = 384;
constexpr u32 OWNER_LAST = 7;  // step tables in the game's data
constexpr u32 TRAIL_LAST = 8;

u32 step_of(u32 companion) { return psp_load_u8(companion + COMPANION_CHARACTER_ACTION_PHASE); }
void set_step(u32 companion, u32 step) { psp_store_u8(companion + COMPANION_CHARACTER_ACTION_PHASE, step); }

}  // namespace

// a0 = companion; v0 = 1 on the call that ends the action. s1 holds the companion and s0 the
// result across the steps.
// 0x09a7c9f8 companion_resurface_at_owner_update
constexpr kit::frame_layout COMPANION_RESURFACE_AT_OWNER_UPDATE_FRAME{
    OWNER_FRAME, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(companion_resurface_at_owner_update, inner(0x09a7ca38), inner(0x09a7ca60), inner(0x09a7caa4),
            inner(0x09a7ce9c), inner(0x09a7cef8), inner(0x09a7cf68), inner(0x09a7cf98), inner(0x09a7cfc8),
            inner(0x09a7cff0), inner(0x09a7cff4));
KIT_BODY(companion_resurface_at_owner_update) {
  KIT_BEGIN(companion_resurface_at_owner_update);
  KIT_FRAME_OPEN(COMPANION_RESURFACE_AT_OWNER_UPDATE_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = 0;
  if (step_of(reg(R_S1)) > OWNER_LAST) goto last;
  KIT_JUMP(psp_load_u32(COMPANION_RESURFACE_OWNER_STEPS + 4 * step_of(reg(R_S1))));
  goto done;

  KIT_LABEL(0x09a7ca38);  // step 0: the preparation motion, both timers held
  KIT_CALL_NOADDR_WITH(1, companion_set_motion, reg(R_S1), hidden::MOTION_HIDE, 4, 0);
  psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_HALF_862, PLAYER_CHARACTER_TIMER_HOLD);
  psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_TIMER_698, PLAYER_CHARACTER_TIMER_HOLD);
  set_step(reg(R_S1), 1);
  goto done;

  KIT_LABEL(0x09a7ca60);  // step 1: hidden once the motion has ended
  if (companion_motion_ended(reg(R_S1))) {
    hidden::hide(reg(R_S1));
    set_step(reg(R_S1), 2);
  }
  goto done;

  KIT_LABEL(0x09a7caa4);  // step 2: the run to the owner
  APPROACH_OWNER(2, reg(R_S1), true, hidden::owner_arrival(reg(R_S1)), COMPANION_CHARACTER_ACTION_PHASE, 3);
  goto done;

  KIT_LABEL(0x09a7ce9c);  // step 3: the launch out of the floor
  hidden::rise_launch(reg(R_S1));
  KIT_CALL_NOADDR_WITH(3, companion_set_motion, reg(R_S1), hidden::MOTION_RISE, 0, 0);
  psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_COUNTDOWN, 0);
  hidden::unhide_flags(reg(R_S1));
  psp_store_u8(reg(R_S1) + COMPANION_CHARACTER_MOTION_FRAME_SPAWNS_ENABLED, 1);
  psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_FALL_STATE, hidden::MODE_AIRBORNE);
  set_step(reg(R_S1), 4);
  goto done;

  KIT_LABEL(0x09a7cef8);  // step 4: the rise
  RISE_CLEARS_FLOOR(4, reg(R_S1));
  RISE_END_AT(5, reg(R_S1), COMPANION_CHARACTER_ACTION_PHASE, 5);
  goto done;

  KIT_LABEL(0x09a7cf68);  // step 5
  AFTER_MOTION(6, reg(R_S1), hidden::MOTION_CLOSE_FIRST, 4, 6);
  goto done;

  KIT_LABEL(0x09a7cf98);  // step 6
  AFTER_MOTION(7, reg(R_S1), hidden::MOTION_CLOSE_LAST, 0, 7);
  goto done;

last:
  KIT_LABEL(0x09a7cfc8);  // step 7 and above: the end
  if (companion_motion_ended(reg(R_S1))) {
    psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_HALF_862, 0);
    KIT_CALL_NOADDR_WITH(8, companion_change_action, reg(R_S1), COMPANION_ACTION_FOLLOW);
    reg(R_S0) = 1;
  }

done:
  KIT_LABEL(0x09a7cff0);
  reg(R_V0) = reg(R_S0) != 0 ? 1 : 0;
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a7cff4);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// Steps 5 to 8 start over while the owner's trail holds a waypoint again.
#define RESTART_ON_TRAIL(C)       \
  if (hidden::waypoints(C) > 0) { \
    set_step(C, 0);               \
    goto done;                    \
  }

// a0 = companion; the companion lives in s0 across the steps.
// 0x09a7d8b8 companion_trail_resurface_update
constexpr kit::frame_layout COMPANION_TRAIL_RESURFACE_UPDATE_FRAME{TRAIL_FRAME, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(companion_trail_resurface_update, inner(0x09a7d8f0), inner(0x09a7d934), inner(0x09a7d9c4),
            inner(0x09a7da34), inner(0x09a7da74), inner(0x09a7dadc), inner(0x09a7dce4), inner(0x09a7dd24),
            inner(0x09a7dd34), inner(0x09a7e090), inner(0x09a7e0f0), inner(0x09a7e168), inner(0x09a7e1a8),
            inner(0x09a7e1e8), inner(0x09a7e220), inner(0x09a7e22c), inner(0x09a7e230));
KIT_BODY(companion_trail_resurface_update) {
  KIT_BEGIN(companion_trail_resurface_update);
  KIT_FRAME_OPEN(COMPANION_TRAIL_RESURFACE_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) > TRAIL_LAST) goto beyond;
  KIT_JUMP(psp_load_u32(COMPANION_RESURFACE_TRAIL_STEPS + 4 * step_of(reg(R_S0))));
  goto done;

  KIT_LABEL(0x09a7d8f0);  // step 0: the preparation motion, unless still hidden
  if ((psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS) & COMPANION_CHARACTER_HIDDEN_KEPT) == 0) {
    KIT_CALL_NOADDR_WITH(1, companion_set_motion, reg(R_S0), hidden::MOTION_HIDE, 4, 0);
    set_step(reg(R_S0), 1);
  } else {
    set_step(reg(R_S0), 2);
  }
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_862, PLAYER_CHARACTER_TIMER_HOLD);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_TIMER_698, PLAYER_CHARACTER_TIMER_HOLD);
  goto done;

  KIT_LABEL(0x09a7d934);  // step 1: hidden once the motion has ended
  if (hidden::waypoints(reg(R_S0)) == 0) {  // nothing to follow: stand on the floor meanwhile
    KIT_CALL_NOADDR_WITH(2, game_sub::actor_ground_contact_update, psp_load_u32(COLLISION_MAP_PTR), reg(R_S0), reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD, reg(R_S0) + PLAYER_CHARACTER_GROUND_CONTACT, reg(R_S0) + PLAYER_CHARACTER_FLOOR_HEIGHT, reg(R_S0) + PLAYER_CHARACTER_GROUND_OUT, 0);
    psp_store_float(reg(R_S0) + PLAYER_CHARACTER_Y, psp_load_float(reg(R_S0) + PLAYER_CHARACTER_FLOOR_HEIGHT));
  }
  if (companion_motion_ended(reg(R_S0))) {
    hidden::hide(reg(R_S0));
    set_step(reg(R_S0), hidden::waypoints(reg(R_S0)) == 0 ? 3 : 2);
  }
  goto done;

  KIT_LABEL(0x09a7d9c4);  // step 2: the waypoints
  if (hidden::waypoints(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 3);
    goto done;
  }
  if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_AREA) == psp_load_u16(reg(R_S0) + COMPANION_CHARACTER_TRAIL_AREA_IDS)) goto run_to_waypoint;
  // a waypoint in another area is jumped to
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_AREA, psp_load_u16(reg(R_S0) + COMPANION_CHARACTER_TRAIL_AREA_IDS));
  hidden::copy4(reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD, reg(R_S0) + COMPANION_CHARACTER_TRAIL_POINTS);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(reg(R_S0)) + PLAYER_CHARACTER_VT_SLOT_16));
  DROP_WAYPOINT(reg(R_S0), 0x09a7da34, 0x09a7da74);
  if (hidden::waypoints(reg(R_S0)) == 0) {  // the last one: straight below the floor, the run skipped
    KIT_CALL_NOADDR_WITH(4, game_sub::actor_ground_contact_update, psp_load_u32(COLLISION_MAP_PTR), reg(R_S0), reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD, reg(R_S0) + PLAYER_CHARACTER_GROUND_CONTACT, reg(R_S0) + PLAYER_CHARACTER_FLOOR_HEIGHT, reg(R_S0) + PLAYER_CHARACTER_GROUND_OUT, 0);
    hidden::sink(reg(R_S0));
    vec::store3(reg(R_S0) + PLAYER_CHARACTER_VELOCITY, {0.0f, 0.0f, 0.0f});
    psp_store_float(reg(R_S0) + PLAYER_CHARACTER_ACCELERATION + 4, 0.0f);
    set_step(reg(R_S0), 4);
  }
  goto done;

run_to_waypoint:
  KIT_LABEL(0x09a7dadc);  // a waypoint in the companion's own area is run to
  KIT_CALL_NOADDR_WITH(5, companion_turn_toward_point, reg(R_S0), reg(R_S0) + COMPANION_CHARACTER_TRAIL_POINTS, kit::trunc_w(psp_load_float(reg(R_S0) + COMPANION_CHARACTER_MOTION_SPEED_FACTOR) * hidden::TURN_FACTOR), 0);
  hidden::run_along_facing(reg(R_S0));
  if (hidden::ground_distance(reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD, reg(R_S0) + COMPANION_CHARACTER_TRAIL_POINTS) <= hidden::WAYPOINT_REACHED) {
    DROP_WAYPOINT(reg(R_S0), 0x09a7dce4, 0x09a7dd24);
  }
  goto done;

  KIT_LABEL(0x09a7dd34);  // step 3: the run to the owner, unless the trail grew again
  if (hidden::waypoints(reg(R_S0)) > 0) {
    set_step(reg(R_S0), 2);
    goto done;
  }
  APPROACH_OWNER(6, reg(R_S0), false, hidden::owner_arrival(reg(R_S0)), COMPANION_CHARACTER_ACTION_PHASE, 4);
  goto done;

  KIT_LABEL(0x09a7e090);  // step 4: the launch out of the floor
  hidden::rise_launch(reg(R_S0));
  KIT_CALL_NOADDR_WITH(7, companion_set_motion, reg(R_S0), hidden::MOTION_RISE, 0, 0);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_COUNTDOWN, 0);
  psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_COLLISION_ENABLED, 1);
  hidden::unhide_flags(reg(R_S0));
  psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_MOTION_FRAME_SPAWNS_ENABLED, 1);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_FALL_STATE, hidden::MODE_AIRBORNE);
  set_step(reg(R_S0), 5);
  goto done;

  KIT_LABEL(0x09a7e0f0);  // step 5: the rise
  RISE_CLEARS_FLOOR(8, reg(R_S0));
  RESTART_ON_TRAIL(reg(R_S0));
  if (companion_motion_ended(reg(R_S0))) {
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_ACCELERATION + 4, COMPANION_GROUND_GRAVITY);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_TIMER_698, 0);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_FALL_STATE, hidden::MODE_GROUND);
    KIT_CALL_NOADDR_WITH(9, companion_set_motion, reg(R_S0), hidden::MOTION_RISEN, 0, 0);
    set_step(reg(R_S0), 6);
  }
  goto done;

  KIT_LABEL(0x09a7e168);  // step 6
  RESTART_ON_TRAIL(reg(R_S0));
  AFTER_MOTION(10, reg(R_S0), hidden::MOTION_CLOSE_FIRST, 4, 7);
  goto done;

  KIT_LABEL(0x09a7e1a8);  // step 7
  RESTART_ON_TRAIL(reg(R_S0));
  AFTER_MOTION(11, reg(R_S0), hidden::MOTION_CLOSE_LAST, 0, 8);
  goto done;

  KIT_LABEL(0x09a7e1e8);  // step 8: the end
  RESTART_ON_TRAIL(reg(R_S0));
  if (companion_motion_ended(reg(R_S0))) {
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_862, 0);
    KIT_CALL_NOADDR_WITH(12, companion_change_action, reg(R_S0), COMPANION_ACTION_FOLLOW);
  }
  goto done;

beyond:
  KIT_LABEL(0x09a7e220);  // step 9 and above: action 17 at once
  KIT_CALL_NOADDR_WITH(13, companion_change_action, reg(R_S0), COMPANION_ACTION_FOLLOW);

done:
  KIT_LABEL(0x09a7e22c);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a7e230);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
