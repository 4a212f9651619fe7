// The steps the companion's two target chases share (actions 25/26 and 27/28): the target found
// by identity, the tests that end a chase, giving a monster up for another, and the way back to
// the owner (followed, or hidden as in action 18 when stuck), whose last state resumes the chase.
// The macros run inside a chase's body with the companion in s0 and the target in s2, a frame
// word free at hidden::FLOOR_COUNT and a label `done`.
#pragma once

#include "game/kit/prelude.h"

#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/companion/companion_hidden_travel.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task::chase {

constexpr u32 CHASE_FRAMES = 300;
constexpr u32 BLOCKED = 90;
constexpr f32 PUSHED_TURN = 2048.0f;
constexpr u32 SEARCH_RANGE = 1000, SEARCH_REACH = 200000, SEARCH_RANGE_LYING = 300;
constexpr u32 GIVEN_UP_SLOTS = 20;
constexpr u32 OWNER_NEAR = 210;  // past the base follow distance

inline bool pushed(u32 companion) { return kit::as_signed(kit::sext16(psp_load_u16(companion + COMPANION_CHARACTER_AREA_WAIT_COUNTER))) >= 1; }
inline u32 pushed_step(u32 companion) { return kit::trunc_w(psp_load_float(companion + COMPANION_CHARACTER_MOTION_SPEED_FACTOR) * PUSHED_TURN); }

inline s32 count_down(u32 companion) {
  const u32 left = kit::sub(psp_load_u16(companion + COMPANION_CHARACTER_FRAME_COUNTER), 1);
  psp_store_u16(companion + COMPANION_CHARACTER_FRAME_COUNTER, left);
  return kit::as_signed(kit::sext16(left));
}

// The target stored in the first free word of the given-up list; a full list stays as it is.
inline void give_up_target(u32 companion, u32 target) {
  for (u32 i = 0; i < GIVEN_UP_SLOTS; ++i) {
    if (psp_load_u32(companion + COMPANION_CHARACTER_HANDLED_OBJECTS + 4 * i) == 0) {
      psp_store_u32(companion + COMPANION_CHARACTER_HANDLED_OBJECTS + 4 * i, target);
      return;
    }
  }
}

inline bool owner_near(u32 companion) {
  return hidden::ground_distance(companion + PLAYER_CHARACTER_POSITION_QUAD, hidden::owner_of(companion) + PLAYER_CHARACTER_POSITION_QUAD) <=
         static_cast<f32>(kit::as_signed(kit::add(psp_load_u32(companion + COMPANION_CHARACTER_FOLLOW_DISTANCE), OWNER_NEAR)));
}

}  // namespace game::game_task::chase

// The target into s2: the first roster slot, in order, whose actor has the companion's identity
// (0 when none); the slot index in v1 at the loop head LOOP.
#define CHASE_SEARCH(LOOP)                                                                                                    \
  kit::reg(R_V1) = 0;                                                                                                         \
  KIT_LABEL(LOOP);                                                                                                            \
  do {                                                                                                                        \
    kit::reg(R_S2) = psp_load_u32(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS + 4 * kit::reg(R_V1));         \
    if (kit::reg(R_S2) != 0 &&                                                                                                \
        psp_load_u16(kit::reg(R_S2) + GAME_ACTOR_IDENTITY) == psp_load_u16(kit::reg(R_S0) + COMPANION_CHARACTER_TARGET_ID)) { \
      break;                                                                                                                  \
    }                                                                                                                         \
    kit::reg(R_S2) = 0;                                                                                                       \
    kit::reg(R_V1) = kit::add(kit::reg(R_V1), 1);                                                                             \
  } while (kit::reg(R_V1) < TASK_ACTOR_SLOTS_COUNT)

// The approach's tests: the timer, the target and its three rejection tests, any of them LEAVE;
// pushed for 90 frames, GIVE_UP.
#define CHASE_TESTS(N, LEAVE, GIVE_UP)                                                              \
  if (chase::count_down(kit::reg(R_S0)) < 1) goto LEAVE;                                            \
  if (kit::reg(R_S2) == 0 || psp_load_u16(kit::reg(R_S2) + GAME_ACTOR_HIT_POINTS) == 0) goto LEAVE; \
  kit::reg(R_A0) = kit::reg(R_S0);                                                                  \
  kit::reg(R_A1) = kit::reg(R_S2);                                                                  \
  KIT_CALL_NOADDR(N##1, target_listed_action_test);                                                 \
  if ((kit::reg(R_V0) & 0xFF) == 1) goto LEAVE;                                                     \
  kit::reg(R_A0) = kit::reg(R_S0);                                                                  \
  kit::reg(R_A1) = kit::reg(R_S2);                                                                  \
  KIT_CALL_NOADDR(N##2, companion_reject_plain_target);                                             \
  if ((kit::reg(R_V0) & 0xFF) == 1) goto LEAVE;                                                     \
  kit::reg(R_A0) = kit::reg(R_S0);                                                                  \
  kit::reg(R_A1) = kit::reg(R_S2);                                                                  \
  KIT_CALL_NOADDR(N##3, companion_reject_marked_target);                                            \
  if ((kit::reg(R_V0) & 0xFF) == 1) goto LEAVE;                                                     \
  if (psp_load_u16(kit::reg(R_S0) + COMPANION_CHARACTER_AREA_WAIT_COUNTER) == chase::BLOCKED) goto GIVE_UP

// Another monster chosen, with its sphere (state CHECK of byte STATE), or, with none left, the
// way back to the owner (state RETURN).
#define CHASE_CHOOSE_NEXT(N, STATE, CHECK, RETURN)                                 \
  kit::reg(R_A0) = kit::reg(R_S0);                                                 \
  kit::reg(R_A1) = chase::SEARCH_RANGE;                                            \
  kit::reg(R_A2) = chase::SEARCH_REACH;                                            \
  kit::reg(R_A3) = chase::SEARCH_RANGE_LYING;                                      \
  KIT_CALL_NOADDR(N##1, companion_choose_target);                                  \
  if (kit::reg(R_V0) == 0) {                                                       \
    psp_store_u16(kit::reg(R_S0) + COMPANION_CHARACTER_AREA_WAIT_COUNTER, 0);      \
    psp_store_u8(kit::reg(R_S0) + (STATE), RETURN);                                \
    goto done;                                                                     \
  }                                                                                \
  kit::reg(R_A1) = kit::reg(R_V0);                                                 \
  kit::reg(R_A0) = kit::reg(R_S0);                                                 \
  KIT_CALL_NOADDR(N##2, target_nearest_sphere);                                    \
  psp_store_u32(kit::reg(R_S0) + COMPANION_CHARACTER_TARGET_INFO, kit::reg(R_V0)); \
  psp_store_u16(kit::reg(R_S0) + COMPANION_CHARACTER_AREA_WAIT_COUNTER, 0);        \
  psp_store_u8(kit::reg(R_S0) + (STATE), CHECK);                                   \
  goto done

// The target given up for another.
#define CHASE_GIVE_UP(N, STATE, CHECK, RETURN)           \
  chase::give_up_target(kit::reg(R_S0), kit::reg(R_S2)); \
  CHASE_CHOOSE_NEXT(N, STATE, CHECK, RETURN)

// The way back to the owner, eight states of byte STATE from FIRST on, entered at the labels
// L0 to L7: following the owner until within the base distance + 210 (then LEAVE), or, stuck for
// 90 frames, action 18's hidden route; its last state resumes the approach (state APPROACH) with
// a fresh timer.
#define CHASE_RETURN(N, STATE, FIRST, APPROACH, LEAVE, L0, L1, L2, L3, L4, L5, L6, L7)                   \
  KIT_LABEL(L0); /* following the owner, or hiding when stuck */                                         \
  if (psp_load_u16(kit::reg(R_S0) + COMPANION_CHARACTER_AREA_WAIT_COUNTER) == chase::BLOCKED) {          \
    KIT_CALL_NOADDR_WITH(N##1, companion_set_motion, kit::reg(R_S0), hidden::MOTION_HIDE, 4, 0);         \
    psp_store_u16(kit::reg(R_S0) + PLAYER_CHARACTER_HALF_862, PLAYER_CHARACTER_TIMER_HOLD);              \
    psp_store_u16(kit::reg(R_S0) + PLAYER_CHARACTER_TIMER_698, PLAYER_CHARACTER_TIMER_HOLD);             \
    psp_store_u8(kit::reg(R_S0) + (STATE), (FIRST) + 1);                                                 \
    goto done;                                                                                           \
  }                                                                                                      \
  kit::reg(R_A0) = kit::reg(R_S0);                                                                       \
  KIT_CALL_NOADDR(N##2, companion_follow_band_update);                                                   \
  if (chase::pushed(kit::reg(R_S0))) {                                                                   \
    kit::reg(R_A0) = kit::reg(R_S0);                                                                     \
    kit::reg(R_A1) = hidden::owner_of(kit::reg(R_S0)) + PLAYER_CHARACTER_POSITION_QUAD;                  \
    kit::reg(R_A2) = chase::pushed_step(kit::reg(R_S0));                                                 \
    kit::reg(R_A3) = 0;                                                                                  \
    KIT_CALL_NOADDR(N##3, companion_turn_toward_point);                                                  \
  }                                                                                                      \
  if (chase::owner_near(kit::reg(R_S0))) goto LEAVE;                                                     \
  goto done;                                                                                             \
                                                                                                         \
  KIT_LABEL(L1); /* hidden once the motion has ended */                                                  \
  if (companion_motion_ended(kit::reg(R_S0))) {                                                          \
    hidden::hide(kit::reg(R_S0));                                                                        \
    psp_store_u8(kit::reg(R_S0) + (STATE), (FIRST) + 2);                                                 \
  }                                                                                                      \
  goto done;                                                                                             \
                                                                                                         \
  KIT_LABEL(L2); /* the hidden run to the owner */                                                       \
  APPROACH_OWNER(N##4, kit::reg(R_S0), true, hidden::owner_arrival(kit::reg(R_S0)), STATE, (FIRST) + 3); \
  goto done;                                                                                             \
                                                                                                         \
  KIT_LABEL(L3); /* the launch out of the floor */                                                       \
  hidden::rise_launch(kit::reg(R_S0));                                                                   \
  KIT_CALL_NOADDR_WITH(N##5, companion_set_motion, kit::reg(R_S0), hidden::MOTION_RISE, 0, 0);           \
  psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_COUNTDOWN, 0);                                          \
  hidden::unhide_flags(kit::reg(R_S0));                                                                  \
  psp_store_u8(kit::reg(R_S0) + COMPANION_CHARACTER_MOTION_FRAME_SPAWNS_ENABLED, 1);                     \
  psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_FALL_STATE, hidden::MODE_AIRBORNE);                     \
  psp_store_u8(kit::reg(R_S0) + (STATE), (FIRST) + 4);                                                   \
  goto done;                                                                                             \
                                                                                                         \
  KIT_LABEL(L4); /* the rise */                                                                          \
  RISE_CLEARS_FLOOR(N##6, kit::reg(R_S0));                                                               \
  RISE_END_AT(N##7, kit::reg(R_S0), STATE, (FIRST) + 5);                                                 \
  goto done;                                                                                             \
                                                                                                         \
  KIT_LABEL(L5);                                                                                         \
  AFTER_MOTION_AT(N##8, kit::reg(R_S0), hidden::MOTION_CLOSE_FIRST, 4, STATE, (FIRST) + 6);              \
  goto done;                                                                                             \
                                                                                                         \
  KIT_LABEL(L6);                                                                                         \
  AFTER_MOTION_AT(N##9, kit::reg(R_S0), hidden::MOTION_CLOSE_LAST, 0, STATE, (FIRST) + 7);               \
  goto done;                                                                                             \
                                                                                                         \
  KIT_LABEL(L7); /* risen: the approach again, with a fresh timer */                                     \
  if (companion_motion_ended(kit::reg(R_S0))) {                                                          \
    psp_store_u16(kit::reg(R_S0) + PLAYER_CHARACTER_HALF_862, 0);                                        \
    psp_store_u16(kit::reg(R_S0) + COMPANION_CHARACTER_FRAME_COUNTER, chase::CHASE_FRAMES);              \
    psp_store_u8(kit::reg(R_S0) + (STATE), APPROACH);                                                    \
  }                                                                                                      \
  goto done
