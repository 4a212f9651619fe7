// Actions 18 and 22 of the companion: it hides, travels hidden to its owner (action 22 first
// along the owner's trail of waypoints, jumping to those in other areas), is placed 78 units
// below the floor beside the owner and rises out of it, then returns to action 17. Game thread
// only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_sub/collision_map/collision_map.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/companion/companion_steps.h"

namespace game::game_task {
namespace {

u32& reg(int r) { return kit::reg(r); }

constexpr u32 OWNER_FRAME = 208, TRAIL_FRAME = 384;
constexpr u32 FLOOR_COUNT = 16;  // frame slot of the number of floors found at the arrival
constexpr u32 OWNER_STEPS = 0x09C0C600, OWNER_LAST = 7;  // step tables in the game's data
constexpr u32 TRAIL_STEPS = 0x09C0C638, TRAIL_LAST = 8;
constexpr u32 MODE_GROUND = 0, MODE_AIRBORNE = 2;
constexpr u32 MOTION_HIDE = 1017, MOTION_RISE = 1100, MOTION_RISEN = 1101;
constexpr u32 MOTION_CLOSE_FIRST = 1102, MOTION_CLOSE_LAST = 1103;
constexpr f32 TURN_FACTOR = 4096.0f;  // at most a sixteenth of a turn per frame
constexpr f32 RUN_FACTOR = 40.0f;     // the hidden run speed
constexpr f32 ARRIVAL = 160.0f, ARRIVAL_PER_SCALE = 48.0f;
constexpr f32 WAYPOINT_REACHED = 160.0f;
constexpr f32 SNAP_STEP_UP = 150.0f;  // an owner's floor this far above the companion's takes it up
constexpr f32 BELOW_FLOOR = 78.0f;
constexpr f32 RISE_SPEED = 28.0f, RISE_GRAVITY = -2.0f;
constexpr f32 RISE_CLEAR_FRAME = 28.0f;
constexpr u32 STACKED_FLOORS = 2;
constexpr u32 VT_PLACED = 64;  // the class's operation after a position jump
constexpr u32 WAYPOINT_SIZE = 16;

u32 owner_of(u32 companion) { return psp_load_u32(companion + COMPANION_OWNER); }
u32 step_of(u32 companion) { return psp_load_u8(companion + COMPANION_PHASE); }
void set_step(u32 companion, u32 step) { psp_store_u8(companion + COMPANION_PHASE, step); }
s32 waypoints(u32 companion) { return kit::as_signed(psp_load_u32(companion + COMPANION_WAYPOINT_COUNT)); }

void copy4(u32 to, u32 from) {
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(to + i, psp_load_u32(from + i));
}

f32 ground_distance(u32 a, u32 b) {
  return vec::distance({psp_load_float(a), 0.0f, psp_load_float(a + 8)}, {psp_load_float(b), 0.0f, psp_load_float(b + 8)});
}

// The horizontal velocity along the facing at the hidden run speed; velocity y is left.
void run_along_facing(u32 companion) {
  const f32 theta = static_cast<f32>(static_cast<s32>(psp_load_u32(companion + COMPANION_YAW) & 0xFFFF)) * vec::ANGLE_UNIT;
  const f32 speed = psp_load_float(companion + COMPANION_SPEED_FACTOR) * RUN_FACTOR;
  psp_store_float(companion + COMPANION_VELOCITY, speed * vec::vsin(theta));
  psp_store_float(companion + COMPANION_VELOCITY_Z, speed * vec::vcos(theta));
}

void stop_horizontal(u32 companion) {
  psp_store_float(companion + COMPANION_VELOCITY, 0.0f);
  psp_store_float(companion + COMPANION_VELOCITY_Z, 0.0f);
}

// The hidden marks of step 1: no per-frame pushes or attention while travelling hidden.
void hide(u32 companion) {
  psp_store_u8(companion + COMPANION_HIDDEN, 1);
  psp_store_u8(companion + COMPANION_RISEN, 0);
  psp_store_u8(companion + COMPANION_PUSHES_COUNTED, 0);
  psp_store_u32(companion + COMPANION_STATE_FLAGS, psp_load_u32(companion + COMPANION_STATE_FLAGS) | COMPANION_HIDDEN_SEEN);
  psp_store_u32(companion + COMPANION_STATE_FLAGS, psp_load_u32(companion + COMPANION_STATE_FLAGS) | COMPANION_HIDDEN_KEPT);
}

void unhide_flags(u32 companion) {
  psp_store_u32(companion + COMPANION_STATE_FLAGS, psp_load_u32(companion + COMPANION_STATE_FLAGS) & ~COMPANION_HIDDEN_SEEN);
  psp_store_u32(companion + COMPANION_STATE_FLAGS, psp_load_u32(companion + COMPANION_STATE_FLAGS) & ~COMPANION_HIDDEN_KEPT);
}

// The arrival's first move: from the owner's position to the companion's, through the
// collision response.
void arrive_from_owner(u32 companion) {
  const u32 owner = owner_of(companion);
  copy4(companion + COMPANION_PREVIOUS_POSITION, owner + COMPANION_POSITION);
  psp_store_float(companion + COMPANION_POSITION_Y, psp_load_float(owner + COMPANION_POSITION_Y));
  psp_store_float(companion + COMPANION_VELOCITY, psp_load_float(companion + COMPANION_POSITION) - psp_load_float(owner + COMPANION_POSITION));
  psp_store_float(companion + COMPANION_VELOCITY_Z,
                  psp_load_float(companion + COMPANION_POSITION_Z) - psp_load_float(owner + COMPANION_POSITION_Z));
  psp_store_u8(companion + COMPANION_PUSHES_COUNTED, 1);
}

void snap_to_owner(u32 companion) {
  const u32 owner = owner_of(companion);
  for (u32 i = 0; i < 12; i += 4) psp_store_u32(companion + COMPANION_POSITION + i, psp_load_u32(owner + COMPANION_POSITION + i));
  copy4(companion + COMPANION_PREVIOUS_POSITION, companion + COMPANION_POSITION);
}

// Below the floor, at rest vertically, with the floor clamp off until the rise clears it.
void sink(u32 companion) {
  psp_store_float(companion + COMPANION_POSITION_Y, psp_load_float(companion + COMPANION_FLOOR_HEIGHT) - BELOW_FLOOR);
  psp_store_u8(companion + COMPANION_FLOOR_CLAMP, 0);
}

void rise_launch(u32 companion) {
  psp_store_float(companion + COMPANION_VELOCITY_Y, RISE_SPEED);
  psp_store_float(companion + COMPANION_ACCELERATION_Y, RISE_GRAVITY);
}

void waypoint_copy_down(u32 companion, u32 i) {
  copy4(companion + COMPANION_WAYPOINTS + WAYPOINT_SIZE * (i - 1), companion + COMPANION_WAYPOINTS + WAYPOINT_SIZE * i);
  psp_store_u16(companion + COMPANION_WAYPOINT_AREAS + 2 * (i - 1), psp_load_u16(companion + COMPANION_WAYPOINT_AREAS + 2 * i));
}

}  // namespace

#define GROUND_CONTACT(N, C, COUNT_WORD)                  \
  reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);            \
  reg(R_A1) = C;                                          \
  reg(R_A2) = C + COMPANION_POSITION;                     \
  reg(R_A3) = C + COMPANION_GROUND_CONTACT;               \
  reg(R_T0) = C + COMPANION_FLOOR_HEIGHT;                 \
  reg(R_T1) = C + COMPANION_FLOOR_REFERENCE;              \
  reg(R_T2) = COUNT_WORD;                                 \
  KIT_CALL_NOADDR(N, game_sub::actor_ground_contact_update)

#define TURN_TOWARD(N, C, POINT)                                                              \
  reg(R_A0) = C;                                                                              \
  reg(R_A1) = POINT;                                                                          \
  reg(R_A2) = kit::trunc_w(psp_load_float(C + COMPANION_SPEED_FACTOR) * TURN_FACTOR);         \
  reg(R_A3) = 0;                                                                              \
  KIT_CALL_NOADDR(N, companion_turn_toward_point)

// The hidden run to the owner and the placing below the floor (step 2 of action 18, step 3 of
// action 22). OWNER_RULES: the owner-state wait, and a single floor found snaps to the owner
// when the owner's floor is 150.0 or more higher; without them one floor never snaps and the
// pushes stay counted.
#define APPROACH_OWNER(N, C, OWNER_RULES, NEXT)                                                            \
  TURN_TOWARD(N##1, C, owner_of(C) + COMPANION_POSITION);                                                   \
  if (OWNER_RULES) {                                                                                        \
    reg(R_A0) = C;                                                                                          \
    KIT_CALL_NOADDR(N##2, linked_special_action_test);                                                      \
    if (reg(R_V0) == 1) {                                                                                   \
      stop_horizontal(C);                                                                                   \
      goto done;                                                                                            \
    }                                                                                                       \
  }                                                                                                         \
  run_along_facing(C);                                                                                      \
  if (!(ground_distance(C + COMPANION_POSITION, owner_of(C) + COMPANION_POSITION) <=                        \
        ARRIVAL - ARRIVAL_PER_SCALE * psp_load_float(C + COMPANION_SCALE))) {                               \
    goto done; /* farther, or a NaN distance: the run goes on */                                            \
  }                                                                                                         \
  arrive_from_owner(C);                                                                                     \
  reg(R_A0) = C;                                                                                            \
  KIT_CALL_NOADDR(N##3, partner_collision_push_step);                                                       \
  stop_horizontal(C);                                                                                       \
  GROUND_CONTACT(N##4, C, kit::reg(R_SP) + FLOOR_COUNT);                                                    \
  reg(R_V1) = psp_load_u32(kit::reg(R_SP) + FLOOR_COUNT);                                                   \
  if (reg(R_V1) == 0) {                                                                                     \
    psp_store_u8(C + COMPANION_PUSHES_COUNTED, 0);                                                          \
    goto done;                                                                                              \
  }                                                                                                         \
  if (kit::as_signed(reg(R_V1)) >= kit::as_signed(STACKED_FLOORS) ||                                        \
      (OWNER_RULES && reg(R_V1) == 1 &&                                                                     \
       psp_load_float(owner_of(C) + COMPANION_FLOOR_HEIGHT) - psp_load_float(C + COMPANION_FLOOR_HEIGHT) >= \
           SNAP_STEP_UP)) {                                                                                 \
    snap_to_owner(C);                                                                                       \
    GROUND_CONTACT(N##5, C, 0);                                                                             \
  }                                                                                                         \
  sink(C);                                                                                                  \
  if (OWNER_RULES) psp_store_u8(C + COMPANION_PUSHES_COUNTED, 0);                                           \
  psp_store_float(C + COMPANION_VELOCITY_Y, 0.0f);                                                          \
  psp_store_float(C + COMPANION_ACCELERATION_Y, 0.0f);                                                      \
  set_step(C, NEXT)

// Frame 28 of the rise motion clears the floor: the clamp is on again from there.
#define RISE_CLEARS_FLOOR(N, C)                  \
  reg(R_A0) = C + COMPANION_ANIMATOR;            \
  reg(R_A1) = 0;                                 \
  guest_regs.f[12] = RISE_CLEAR_FRAME;           \
  KIT_CALL_NOADDR(N, eboot::animation_frame_reached_test); \
  if (reg(R_V0) == 1) psp_store_u8(C + COMPANION_FLOOR_CLAMP, 1)

#define AFTER_MOTION(N, C, MOTION, BLEND, NEXT)  \
  if (companion_motion_ended(C)) {               \
    COMPANION_MOTION(N, C, MOTION, BLEND, 0);    \
    set_step(C, NEXT);                           \
  }

// a0 = companion; v0 = 1 on the call that ends the action. s1 holds the companion and s0 the
// result across the steps.
// 0x09a7c9f8 companion_resurface_at_owner_update
KIT_ENTRIES(companion_resurface_at_owner_update, inner(0x09a7ca38), inner(0x09a7ca60), inner(0x09a7caa4),
            inner(0x09a7ce9c), inner(0x09a7cef8), inner(0x09a7cf68), inner(0x09a7cf98), inner(0x09a7cfc8),
            inner(0x09a7cff0), inner(0x09a7cff4));
KIT_BODY(companion_resurface_at_owner_update) {
  KIT_BEGIN(companion_resurface_at_owner_update);
  kit::frame_open(OWNER_FRAME);
  kit::save(R_RA, 12);
  kit::save(R_S1, 8);
  kit::save(R_S0, 4);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = 0;
  if (step_of(reg(R_S1)) > OWNER_LAST) goto last;
  KIT_JUMP(psp_load_u32(OWNER_STEPS + 4 * step_of(reg(R_S1))));
  goto done;

  KIT_LABEL(0x09a7ca38);  // step 0: the preparation motion, both timers held
  COMPANION_MOTION(1, reg(R_S1), MOTION_HIDE, 4, 0);
  psp_store_u16(reg(R_S1) + COMPANION_REACTION_LOCK, COMPANION_TIMER_HELD);
  psp_store_u16(reg(R_S1) + COMPANION_TIMER_698, COMPANION_TIMER_HELD);
  set_step(reg(R_S1), 1);
  goto done;

  KIT_LABEL(0x09a7ca60);  // step 1: hidden once the motion has ended
  if (companion_motion_ended(reg(R_S1))) {
    hide(reg(R_S1));
    set_step(reg(R_S1), 2);
  }
  goto done;

  KIT_LABEL(0x09a7caa4);  // step 2: the run to the owner
  APPROACH_OWNER(2, reg(R_S1), true, 3);
  goto done;

  KIT_LABEL(0x09a7ce9c);  // step 3: the launch out of the floor
  rise_launch(reg(R_S1));
  COMPANION_MOTION(3, reg(R_S1), MOTION_RISE, 0, 0);
  psp_store_u8(reg(R_S1) + COMPANION_HIDDEN, 0);
  unhide_flags(reg(R_S1));
  psp_store_u8(reg(R_S1) + COMPANION_RISEN, 1);
  psp_store_u8(reg(R_S1) + COMPANION_MOVEMENT_MODE, MODE_AIRBORNE);
  set_step(reg(R_S1), 4);
  goto done;

  KIT_LABEL(0x09a7cef8);  // step 4: the rise
  RISE_CLEARS_FLOOR(4, reg(R_S1));
  if (companion_motion_ended(reg(R_S1))) {
    psp_store_u32(reg(R_S1) + COMPANION_ACCELERATION_Y, COMPANION_GROUND_GRAVITY);
    psp_store_u16(reg(R_S1) + COMPANION_TIMER_698, 0);
    psp_store_u8(reg(R_S1) + COMPANION_PUSHES_COUNTED, 1);
    psp_store_u8(reg(R_S1) + COMPANION_MOVEMENT_MODE, MODE_GROUND);
    COMPANION_MOTION(5, reg(R_S1), MOTION_RISEN, 0, 0);
    set_step(reg(R_S1), 5);
  }
  goto done;

  KIT_LABEL(0x09a7cf68);  // step 5
  AFTER_MOTION(6, reg(R_S1), MOTION_CLOSE_FIRST, 4, 6);
  goto done;

  KIT_LABEL(0x09a7cf98);  // step 6
  AFTER_MOTION(7, reg(R_S1), MOTION_CLOSE_LAST, 0, 7);
  goto done;

last:
  KIT_LABEL(0x09a7cfc8);  // step 7 and above: the end
  if (companion_motion_ended(reg(R_S1))) {
    psp_store_u16(reg(R_S1) + COMPANION_REACTION_LOCK, 0);
    COMPANION_LEAVE(8, reg(R_S1));
    reg(R_S0) = 1;
  }

done:
  KIT_LABEL(0x09a7cff0);
  reg(R_V0) = reg(R_S0) != 0 ? 1 : 0;
  kit::restore(R_RA, 12);
  KIT_LABEL(0x09a7cff4);
  kit::restore(R_S1, 8);
  kit::restore(R_S0, 4);
  kit::frame_close(OWNER_FRAME);
  KIT_RETURN();
  KIT_END();
}

// Waypoint 0 dropped: entries 1 .. count - 1 one place down (the index in v1 at the loop head),
// then the count lowered.
#define DROP_WAYPOINT(C, LOOP, DECREMENT)                                                \
  if (waypoints(C) >= 2) {                                                               \
    reg(R_V1) = 1;                                                                       \
    KIT_LABEL(LOOP);                                                                     \
    do {                                                                                 \
      waypoint_copy_down(C, reg(R_V1));                                                  \
      reg(R_V1) = kit::add(reg(R_V1), 1);                                                \
    } while (kit::as_signed(reg(R_V1)) < waypoints(C));                                  \
  }                                                                                      \
  KIT_LABEL(DECREMENT);                                                                  \
  psp_store_u32(C + COMPANION_WAYPOINT_COUNT, kit::sub(psp_load_u32(C + COMPANION_WAYPOINT_COUNT), 1))

// Steps 5 to 8 start over while the owner's trail holds a waypoint again.
#define RESTART_ON_TRAIL(C)     \
  if (waypoints(C) > 0) {       \
    set_step(C, 0);             \
    goto done;                  \
  }

// a0 = companion; the companion lives in s0 across the steps.
// 0x09a7d8b8 companion_trail_resurface_update
KIT_ENTRIES(companion_trail_resurface_update, inner(0x09a7d8f0), inner(0x09a7d934), inner(0x09a7d9c4),
            inner(0x09a7da34), inner(0x09a7da74), inner(0x09a7dadc), inner(0x09a7dce4), inner(0x09a7dd24),
            inner(0x09a7dd34), inner(0x09a7e090), inner(0x09a7e0f0), inner(0x09a7e168), inner(0x09a7e1a8),
            inner(0x09a7e1e8), inner(0x09a7e220), inner(0x09a7e22c), inner(0x09a7e230));
KIT_BODY(companion_trail_resurface_update) {
  KIT_BEGIN(companion_trail_resurface_update);
  kit::frame_open(TRAIL_FRAME);
  kit::save(R_RA, 12);
  kit::save(R_S0, 8);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) > TRAIL_LAST) goto beyond;
  KIT_JUMP(psp_load_u32(TRAIL_STEPS + 4 * step_of(reg(R_S0))));
  goto done;

  KIT_LABEL(0x09a7d8f0);  // step 0: the preparation motion, unless still hidden
  if ((psp_load_u32(reg(R_S0) + COMPANION_STATE_FLAGS) & COMPANION_HIDDEN_KEPT) == 0) {
    COMPANION_MOTION(1, reg(R_S0), MOTION_HIDE, 4, 0);
    set_step(reg(R_S0), 1);
  } else {
    set_step(reg(R_S0), 2);
  }
  psp_store_u16(reg(R_S0) + COMPANION_REACTION_LOCK, COMPANION_TIMER_HELD);
  psp_store_u16(reg(R_S0) + COMPANION_TIMER_698, COMPANION_TIMER_HELD);
  goto done;

  KIT_LABEL(0x09a7d934);  // step 1: hidden once the motion has ended
  if (waypoints(reg(R_S0)) == 0) {  // nothing to follow: stand on the floor meanwhile
    GROUND_CONTACT(2, reg(R_S0), 0);
    psp_store_float(reg(R_S0) + COMPANION_POSITION_Y, psp_load_float(reg(R_S0) + COMPANION_FLOOR_HEIGHT));
  }
  if (companion_motion_ended(reg(R_S0))) {
    hide(reg(R_S0));
    set_step(reg(R_S0), waypoints(reg(R_S0)) == 0 ? 3 : 2);
  }
  goto done;

  KIT_LABEL(0x09a7d9c4);  // step 2: the waypoints
  if (waypoints(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 3);
    goto done;
  }
  if (psp_load_u16(reg(R_S0) + COMPANION_AREA) == psp_load_u16(reg(R_S0) + COMPANION_WAYPOINT_AREAS)) goto run_to_waypoint;
  // a waypoint in another area is jumped to
  psp_store_u16(reg(R_S0) + COMPANION_AREA, psp_load_u16(reg(R_S0) + COMPANION_WAYPOINT_AREAS));
  copy4(reg(R_S0) + COMPANION_POSITION, reg(R_S0) + COMPANION_WAYPOINTS);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(reg(R_S0)) + VT_PLACED));
  DROP_WAYPOINT(reg(R_S0), 0x09a7da34, 0x09a7da74);
  if (waypoints(reg(R_S0)) == 0) {  // the last one: straight below the floor, the run skipped
    GROUND_CONTACT(4, reg(R_S0), 0);
    sink(reg(R_S0));
    vec::store3(reg(R_S0) + COMPANION_VELOCITY, {0.0f, 0.0f, 0.0f});
    psp_store_float(reg(R_S0) + COMPANION_ACCELERATION_Y, 0.0f);
    set_step(reg(R_S0), 4);
  }
  goto done;

run_to_waypoint:
  KIT_LABEL(0x09a7dadc);  // a waypoint in the companion's own area is run to
  TURN_TOWARD(5, reg(R_S0), reg(R_S0) + COMPANION_WAYPOINTS);
  run_along_facing(reg(R_S0));
  if (ground_distance(reg(R_S0) + COMPANION_POSITION, reg(R_S0) + COMPANION_WAYPOINTS) <= WAYPOINT_REACHED) {
    DROP_WAYPOINT(reg(R_S0), 0x09a7dce4, 0x09a7dd24);
  }
  goto done;

  KIT_LABEL(0x09a7dd34);  // step 3: the run to the owner, unless the trail grew again
  if (waypoints(reg(R_S0)) > 0) {
    set_step(reg(R_S0), 2);
    goto done;
  }
  APPROACH_OWNER(6, reg(R_S0), false, 4);
  goto done;

  KIT_LABEL(0x09a7e090);  // step 4: the launch out of the floor
  rise_launch(reg(R_S0));
  COMPANION_MOTION(7, reg(R_S0), MOTION_RISE, 0, 0);
  psp_store_u8(reg(R_S0) + COMPANION_HIDDEN, 0);
  psp_store_u8(reg(R_S0) + COMPANION_PUSHES_COUNTED, 1);
  unhide_flags(reg(R_S0));
  psp_store_u8(reg(R_S0) + COMPANION_RISEN, 1);
  psp_store_u8(reg(R_S0) + COMPANION_MOVEMENT_MODE, MODE_AIRBORNE);
  set_step(reg(R_S0), 5);
  goto done;

  KIT_LABEL(0x09a7e0f0);  // step 5: the rise
  RISE_CLEARS_FLOOR(8, reg(R_S0));
  RESTART_ON_TRAIL(reg(R_S0));
  if (companion_motion_ended(reg(R_S0))) {
    psp_store_u32(reg(R_S0) + COMPANION_ACCELERATION_Y, COMPANION_GROUND_GRAVITY);
    psp_store_u16(reg(R_S0) + COMPANION_TIMER_698, 0);
    psp_store_u8(reg(R_S0) + COMPANION_MOVEMENT_MODE, MODE_GROUND);
    COMPANION_MOTION(9, reg(R_S0), MOTION_RISEN, 0, 0);
    set_step(reg(R_S0), 6);
  }
  goto done;

  KIT_LABEL(0x09a7e168);  // step 6
  RESTART_ON_TRAIL(reg(R_S0));
  AFTER_MOTION(10, reg(R_S0), MOTION_CLOSE_FIRST, 4, 7);
  goto done;

  KIT_LABEL(0x09a7e1a8);  // step 7
  RESTART_ON_TRAIL(reg(R_S0));
  AFTER_MOTION(11, reg(R_S0), MOTION_CLOSE_LAST, 0, 8);
  goto done;

  KIT_LABEL(0x09a7e1e8);  // step 8: the end
  RESTART_ON_TRAIL(reg(R_S0));
  if (companion_motion_ended(reg(R_S0))) {
    psp_store_u16(reg(R_S0) + COMPANION_REACTION_LOCK, 0);
    COMPANION_LEAVE(12, reg(R_S0));
  }
  goto done;

beyond:
  KIT_LABEL(0x09a7e220);  // step 9 and above: action 17 at once
  COMPANION_LEAVE(13, reg(R_S0));

done:
  KIT_LABEL(0x09a7e22c);
  kit::restore(R_RA, 12);
  KIT_LABEL(0x09a7e230);
  kit::restore(R_S0, 8);
  kit::frame_close(TRAIL_FRAME);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
