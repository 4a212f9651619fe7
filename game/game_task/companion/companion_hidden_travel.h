// The companion's hidden travel, shared by actions 0, 18 and 22: hiding, the run along the
// owner's trail of waypoints (jumps to those in other areas, runs to those in its own), the run
// to the owner with its placing 78 units below the floor, and the rise out of it. The macros
// run inside an action handler's body (the companion register C, a frame with a word at
// FLOOR_COUNT, a label `done`).
#pragma once

#include "game/kit/prelude.h"

#include "game/game_sub/collision_map/collision_map.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/companion/companion_steps.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/vec4.h"

namespace game::game_task::hidden {

// Moves the companion by writing position, velocity and switches straight into its guest record.
// An approach turns it, sets its speed along the facing and, once near enough, replays the last
// stretch from the owner outwards through the collision push. The ground test must follow that
// push, because sinking uses the floor height it writes. The rise then launches the companion,
// turns the floor clamp on partway and restores gravity and collision at its end. The switches set
// by hiding are undone in pieces, so a handler has to carry the rise to its end to get them all
// back.
constexpr u32 FLOOR_COUNT = 16;  // frame slot of the number of floors found at the arrival
// Values of the fall state byte: the launch in action 0 writes 2 and the end of the rise writes 0
// again.
constexpr u32 MODE_GROUND = 0, MODE_AIRBORNE = 2;
constexpr u32 MOTION_HIDE = 1017, MOTION_RISE = 1100, MOTION_RISEN = 1101;
constexpr u32 MOTION_CLOSE_FIRST = 1102, MOTION_CLOSE_LAST = 1103;
// Scaled by the motion speed factor and truncated, in units of 65536 to the full turn: a factor of
// 1.0 gives 4096, or 22.5 degrees, and 0.5 gives 2048.
constexpr f32 TURN_FACTOR = 4096.0f;  // at most a sixteenth of a turn per frame
constexpr f32 RUN_FACTOR = 40.0f;     // the hidden run speed
// The radius is 160 - 48 x size: size 1.0 gives 112 and size 0.5 gives 136.
constexpr f32 ARRIVAL = 160.0f, ARRIVAL_PER_SCALE = 48.0f;
// Compared with the ground distance, so a waypoint on another level counts as reached from above
// or below it. The radius equals four steps of 40, the run at factor 1.0; one much smaller than a
// step could be overshot.
constexpr f32 WAYPOINT_REACHED = 160.0f;
// Owner's floor minus companion's floor, limit included: 350 against 200 is exactly 150 and snaps,
// 349 does not. A lower owner's floor gives a negative difference and does not snap by this rule.
constexpr f32 SNAP_STEP_UP = 150.0f;  // an owner's floor this far above the companion's takes it up
constexpr f32 BELOW_FLOOR = 78.0f;
constexpr f32 RISE_SPEED = 28.0f, RISE_GRAVITY = -2.0f;
constexpr f32 RISE_CLEAR_FRAME = 28.0f;
// From this count on the companion takes the owner's position whatever the floor heights are, with
// or without OWNER_RULES.
constexpr u32 STACKED_FLOORS = 2;
constexpr u32 WAYPOINT_SIZE = 16;

// Read anew at each use, so a changed leader is followed at once. The helpers here add offsets to
// the answer without a test for zero, so the companion must have a leader before the travel
// starts.
inline u32 owner_of(u32 companion) { return psp_load_u32(companion + COMPANION_CHARACTER_LEADER); }
// Signed, so that a count below zero reads as an empty trail in tests such as > 0 and keeps the
// loop of DROP_WAYPOINT from running; unsigned, it would be a huge count.
inline s32 waypoints(u32 companion) { return kit::as_signed(psp_load_u32(companion + COMPANION_CHARACTER_TRAIL_COUNT)); }

// Moves 16 bytes as integer words, so floats keep their exact bits and the fourth word of a
// position goes along.
inline void copy4(u32 to, u32 from) {
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(to + i, psp_load_u32(from + i));
}

// Takes the addresses of two positions and measures with both heights set to zero: (0, 500, 0) and
// (30, -20, 40) are 50 apart, and a goal straight above or below is at distance 0.
inline f32 ground_distance(u32 a, u32 b) {
  return vec::distance({psp_load_float(a), 0.0f, psp_load_float(a + VEC4_Z)}, {psp_load_float(b), 0.0f, psp_load_float(b + VEC4_Z)});
}

// The horizontal velocity along the facing at the hidden run speed; velocity y is left.
inline void run_along_facing(u32 companion) {
  // The mask keeps the angle within one turn, 0 to 65535, so a yaw of -1 becomes 65535.
  const f32 theta = static_cast<f32>(static_cast<s32>(psp_load_u32(companion + PLAYER_CHARACTER_YAW) & 0xFFFF)) * vec::ANGLE_UNIT;
  // A factor of 1.5 gives a speed of 60, which at yaw 0 becomes velocity x 0 and z 60.
  const f32 speed = psp_load_float(companion + COMPANION_CHARACTER_MOTION_SPEED_FACTOR) * RUN_FACTOR;
  psp_store_float(companion + PLAYER_CHARACTER_VELOCITY, speed * vec::vsin(theta));
  psp_store_float(companion + PLAYER_CHARACTER_VELOCITY + 8, speed * vec::vcos(theta));
}

// The arrival radius at the owner, smaller for a larger companion.
inline f32 owner_arrival(u32 companion) { return ARRIVAL - ARRIVAL_PER_SCALE * psp_load_float(companion + PLAYER_CHARACTER_SIZE_X); }

// Needed after the collision push of the arrival too, since the velocity then holds the whole way
// from the owner and not a speed. The vertical part at +4 is left as it is.
inline void stop_horizontal(u32 companion) {
  psp_store_float(companion + PLAYER_CHARACTER_VELOCITY, 0.0f);
  psp_store_float(companion + PLAYER_CHARACTER_VELOCITY + 8, 0.0f);
}

// The hidden marks of step 1: no per-frame pushes or attention while travelling hidden.
inline void hide(u32 companion) {
  // The switches set here come back separately: action 0 clears this byte and enables the spawns
  // at the launch, while the collision is restored for good only by RISE_END_AT.
  psp_store_u8(companion + PLAYER_CHARACTER_COUNTDOWN, 1);
  psp_store_u8(companion + COMPANION_CHARACTER_MOTION_FRAME_SPAWNS_ENABLED, 0);
  psp_store_u8(companion + COMPANION_CHARACTER_COLLISION_ENABLED, 0);
  psp_store_u32(companion + PLAYER_CHARACTER_QUEST_FLAGS, psp_load_u32(companion + PLAYER_CHARACTER_QUEST_FLAGS) | COMPANION_CHARACTER_HIDDEN_SEEN);
  psp_store_u32(companion + PLAYER_CHARACTER_QUEST_FLAGS, psp_load_u32(companion + PLAYER_CHARACTER_QUEST_FLAGS) | COMPANION_CHARACTER_HIDDEN_KEPT);
}

// Takes back just the two marks of hide() and keeps the other bits of the word. Countdown, spawns
// and collision are untouched, so this call alone does not end the hiding.
inline void unhide_flags(u32 companion) {
  psp_store_u32(companion + PLAYER_CHARACTER_QUEST_FLAGS, psp_load_u32(companion + PLAYER_CHARACTER_QUEST_FLAGS) & ~COMPANION_CHARACTER_HIDDEN_SEEN);
  psp_store_u32(companion + PLAYER_CHARACTER_QUEST_FLAGS, psp_load_u32(companion + PLAYER_CHARACTER_QUEST_FLAGS) & ~COMPANION_CHARACTER_HIDDEN_KEPT);
}

// The arrival's first move: from the owner's position to the companion's, through the
// collision response.
inline void arrive_from_owner(u32 companion) {
  const u32 owner = owner_of(companion);
  // The push step gets a move that starts at the owner and ends where the companion already is, so
  // anything solid between the two is met from the owner's side.
  copy4(companion + PLAYER_CHARACTER_CORE_PREVIOUS, owner + PLAYER_CHARACTER_POSITION_QUAD);
  // The owner's height at both ends makes the move level, and the ground test afterwards starts
  // from that height.
  psp_store_float(companion + PLAYER_CHARACTER_Y, psp_load_float(owner + PLAYER_CHARACTER_Y));
  // A displacement, not a speed: owner x 100 and companion x 180 give 80. It must be cleared with
  // stop_horizontal once the push has run, or the companion would be carried the same way again.
  psp_store_float(companion + PLAYER_CHARACTER_VELOCITY, psp_load_float(companion + PLAYER_CHARACTER_POSITION_QUAD) - psp_load_float(owner + PLAYER_CHARACTER_POSITION_QUAD));
  psp_store_float(companion + PLAYER_CHARACTER_VELOCITY + 8,
                  psp_load_float(companion + PLAYER_CHARACTER_Z) - psp_load_float(owner + PLAYER_CHARACTER_Z));
  // Enabled for the push that follows. APPROACH_OWNER turns it off when no floor is found, and
  // after the sinking if OWNER_RULES holds; otherwise it stays on.
  psp_store_u8(companion + COMPANION_CHARACTER_COLLISION_ENABLED, 1);
}

inline void snap_to_owner(u32 companion) {
  const u32 owner = owner_of(companion);
  // Three words only, so the companion keeps its own fourth word.
  for (u32 i = 0; i < 12; i += 4) psp_store_u32(companion + PLAYER_CHARACTER_POSITION_QUAD + i, psp_load_u32(owner + PLAYER_CHARACTER_POSITION_QUAD + i));
  // The previous position follows the new one; left behind, it would make the jump look like a
  // move made in one frame.
  copy4(companion + PLAYER_CHARACTER_CORE_PREVIOUS, companion + PLAYER_CHARACTER_POSITION_QUAD);
}

// Below the floor, at rest vertically, with the floor clamp off until the rise clears it.
inline void sink(u32 companion) {
  // Floor 300 gives y 222. The floor height has to belong to the present x and z, which is why
  // APPROACH_OWNER repeats the ground test after a snap and before the sinking.
  psp_store_float(companion + PLAYER_CHARACTER_Y, psp_load_float(companion + PLAYER_CHARACTER_FLOOR_HEIGHT) - BELOW_FLOOR);
  psp_store_u8(companion + COMPANION_CHARACTER_GROUND_SNAP_ENABLED, 0);
}

// At -2 a step the upward speed of 28 is used up after 14 steps. The acceleration stays replaced
// until RISE_END_AT stores COMPANION_GROUND_GRAVITY, so a handler that left the rise early would
// have to restore it.
inline void rise_launch(u32 companion) {
  psp_store_float(companion + PLAYER_CHARACTER_VELOCITY + 4, RISE_SPEED);
  psp_store_float(companion + PLAYER_CHARACTER_ACCELERATION + 4, RISE_GRAVITY);
}

// Moves entry i to i - 1 in both arrays, since point and area id share one index. For i = 2 the
// point goes from byte offset 32 to 16 and the id from 4 to 2. i must be at least 1, as 0 would
// write in front of both arrays, and callers go upwards so that no entry is overwritten before it
// has moved.
inline void waypoint_copy_down(u32 companion, u32 i) {
  copy4(companion + COMPANION_CHARACTER_TRAIL_POINTS + WAYPOINT_SIZE * (i - 1), companion + COMPANION_CHARACTER_TRAIL_POINTS + WAYPOINT_SIZE * i);
  psp_store_u16(companion + COMPANION_CHARACTER_TRAIL_AREA_IDS + 2 * (i - 1), psp_load_u16(companion + COMPANION_CHARACTER_TRAIL_AREA_IDS + 2 * i));
}

}  // namespace game::game_task::hidden

// Sets the argument registers one by one. C is expanded again after a0 and the others have been
// written, so it must be a register outside a0 to a3 and t0 to t2, such as s0. COUNT_WORD is
// evaluated last and must not depend on the registers already set.
#define GROUND_CONTACT(N, C, COUNT_WORD)                \
  kit::reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);     \
  kit::reg(R_A1) = C;                                   \
  kit::reg(R_A2) = C + PLAYER_CHARACTER_POSITION_QUAD;  \
  kit::reg(R_A3) = C + PLAYER_CHARACTER_GROUND_CONTACT; \
  kit::reg(R_T0) = C + PLAYER_CHARACTER_FLOOR_HEIGHT;   \
  kit::reg(R_T1) = C + PLAYER_CHARACTER_GROUND_OUT;     \
  kit::reg(R_T2) = COUNT_WORD;                          \
  KIT_CALL_NOADDR(N, game_sub::actor_ground_contact_update)

// The hidden run to the owner and the placing below the floor (step 2 of action 18, step 3 of
// action 22, phase 3 of action 10), arriving within LIMIT of the owner; NEXT goes to the state
// byte STATE (the phase byte, or the pursuit's own state). OWNER_RULES: the
// owner-state wait, and a single floor found snaps to the owner when the owner's floor is 150.0
// or more higher; without them one floor never snaps and the pushes stay counted.
#define APPROACH_OWNER(N, C, OWNER_RULES, LIMIT, STATE, NEXT)                                                                                                                                                           \
  KIT_CALL_NOADDR_WITH(N##1, companion_turn_toward_point, C, hidden::owner_of(C) + PLAYER_CHARACTER_POSITION_QUAD, kit::trunc_w(psp_load_float(C + COMPANION_CHARACTER_MOTION_SPEED_FACTOR) * hidden::TURN_FACTOR), 0); \
  if (OWNER_RULES) {                                                                                                                                                                                                    \
    kit::reg(R_A0) = C;                                                                                                                                                                                                 \
    KIT_CALL_NOADDR(N##2, linked_special_action_test);                                                                                                                                                                  \
    if (kit::reg(R_V0) == 1) {                                                                                                                                                                                          \
      hidden::stop_horizontal(C);                                                                                                                                                                                       \
      goto done;                                                                                                                                                                                                        \
    }                                                                                                                                                                                                                   \
  }                                                                                                                                                                                                                     \
  hidden::run_along_facing(C);                                                                                                                                                                                          \
  if (!(hidden::ground_distance(C + PLAYER_CHARACTER_POSITION_QUAD, hidden::owner_of(C) + PLAYER_CHARACTER_POSITION_QUAD) <=                                                                                            \
        (LIMIT))) {                                                                                                                                                                                                     \
    goto done; /* farther, or a NaN distance: the run goes on */                                                                                                                                                        \
  }                                                                                                                                                                                                                     \
  hidden::arrive_from_owner(C);                                                                                                                                                                                         \
  kit::reg(R_A0) = C;                                                                                                                                                                                                   \
  KIT_CALL_NOADDR(N##3, partner_collision_push_step);                                                                                                                                                                   \
  hidden::stop_horizontal(C);                                                                                                                                                                                           \
  KIT_CALL_NOADDR_WITH(N##4, game_sub::actor_ground_contact_update, psp_load_u32(COLLISION_MAP_PTR), C, C + PLAYER_CHARACTER_POSITION_QUAD, C + PLAYER_CHARACTER_GROUND_CONTACT, C + PLAYER_CHARACTER_FLOOR_HEIGHT, C + PLAYER_CHARACTER_GROUND_OUT, kit::reg(R_SP) + hidden::FLOOR_COUNT);                                                                                                                                                        \
  kit::reg(R_V1) = psp_load_u32(kit::reg(R_SP) + hidden::FLOOR_COUNT);                                                                                                                                                  \
  if (kit::reg(R_V1) == 0) {                                                                                                                                                                                            \
    psp_store_u8(C + COMPANION_CHARACTER_COLLISION_ENABLED, 0);                                                                                                                                                         \
    goto done;                                                                                                                                                                                                          \
  }                                                                                                                                                                                                                     \
  if (kit::as_signed(kit::reg(R_V1)) >= kit::as_signed(hidden::STACKED_FLOORS) ||                                                                                                                                       \
      (OWNER_RULES && kit::reg(R_V1) == 1 &&                                                                                                                                                                            \
       psp_load_float(hidden::owner_of(C) + PLAYER_CHARACTER_FLOOR_HEIGHT) - psp_load_float(C + PLAYER_CHARACTER_FLOOR_HEIGHT) >=                                                                                       \
           hidden::SNAP_STEP_UP)) {                                                                                                                                                                                     \
    hidden::snap_to_owner(C);                                                                                                                                                                                           \
    KIT_CALL_NOADDR_WITH(N##5, game_sub::actor_ground_contact_update, psp_load_u32(COLLISION_MAP_PTR), C, C + PLAYER_CHARACTER_POSITION_QUAD, C + PLAYER_CHARACTER_GROUND_CONTACT, C + PLAYER_CHARACTER_FLOOR_HEIGHT, C + PLAYER_CHARACTER_GROUND_OUT, 0);                                                                                                                                                                                         \
  }                                                                                                                                                                                                                     \
  hidden::sink(C);                                                                                                                                                                                                      \
  if (OWNER_RULES) psp_store_u8(C + COMPANION_CHARACTER_COLLISION_ENABLED, 0);                                                                                                                                          \
  psp_store_float(C + PLAYER_CHARACTER_VELOCITY + 4, 0.0f);                                                                                                                                                             \
  psp_store_float(C + PLAYER_CHARACTER_ACCELERATION + 4, 0.0f);                                                                                                                                                         \
  psp_store_u8(C + (STATE), NEXT)

// Frame 28 of the rise motion clears the floor: the clamp is on again from there.
#define RISE_CLEARS_FLOOR(N, C)                            \
  kit::reg(R_A0) = C + PLAYER_CHARACTER_ANIMATOR;          \
  kit::reg(R_A1) = 0;                                      \
  guest_regs.f[12] = hidden::RISE_CLEAR_FRAME;             \
  KIT_CALL_NOADDR(N, eboot::animation_frame_reached_test); \
  if (kit::reg(R_V0) == 1) psp_store_u8(C + COMPANION_CHARACTER_GROUND_SNAP_ENABLED, 1)

// The end of the rise motion: gravity again, the held timer released, pushes counted, on the
// ground with motion 1101; NEXT to the state byte STATE.
#define RISE_END_AT(N, C, STATE, NEXT)                                              \
  if (companion_motion_ended(C)) {                                                  \
    psp_store_u32(C + PLAYER_CHARACTER_ACCELERATION + 4, COMPANION_GROUND_GRAVITY); \
    psp_store_u16(C + PLAYER_CHARACTER_TIMER_698, 0);                               \
    psp_store_u8(C + COMPANION_CHARACTER_COLLISION_ENABLED, 1);                     \
    psp_store_u8(C + PLAYER_CHARACTER_FALL_STATE, hidden::MODE_GROUND);             \
    KIT_CALL_NOADDR_WITH(N, companion_set_motion, C, hidden::MOTION_RISEN, 0, 0);   \
    psp_store_u8(C + (STATE), NEXT);                                                \
  }

// Does nothing while the current motion runs; once it has ended, the next motion and the new state
// are set in the same call. STATE is an offset from C and NEXT is stored as a byte, so it must fit
// 0 to 255. The expansion is a bare if block and needs braces around it in front of an else.
#define AFTER_MOTION_AT(N, C, MOTION, BLEND, STATE, NEXT)               \
  if (companion_motion_ended(C)) {                                      \
    KIT_CALL_NOADDR_WITH(N, companion_set_motion, C, MOTION, BLEND, 0); \
    psp_store_u8(C + (STATE), NEXT);                                    \
  }

// For handlers that keep their progress in the action phase itself; one with a separate state byte
// uses AFTER_MOTION_AT.
#define AFTER_MOTION(N, C, MOTION, BLEND, NEXT) AFTER_MOTION_AT(N, C, MOTION, BLEND, COMPANION_CHARACTER_ACTION_PHASE, NEXT)

// Waypoint 0 dropped: entries 1 .. count - 1 one place down (the index in v1 at the loop head),
// then the count lowered.
#define DROP_WAYPOINT(C, LOOP, DECREMENT)                            \
  if (hidden::waypoints(C) >= 2) {                                   \
    kit::reg(R_V1) = 1;                                              \
    KIT_LABEL(LOOP);                                                 \
    do {                                                             \
      hidden::waypoint_copy_down(C, kit::reg(R_V1));                 \
      kit::reg(R_V1) = kit::add(kit::reg(R_V1), 1);                  \
    } while (kit::as_signed(kit::reg(R_V1)) < hidden::waypoints(C)); \
  }                                                                  \
  KIT_LABEL(DECREMENT);                                              \
  psp_store_u32(C + COMPANION_CHARACTER_TRAIL_COUNT, kit::sub(psp_load_u32(C + COMPANION_CHARACTER_TRAIL_COUNT), 1))

