// The smoothed turns of action group 1 with a closing motion, told once for the two sub-action
// parts that have them (motions 10 and 11, and motion 11 with the flag set).
#pragma once

#include "game/game_task/actor_targets/actor_steps.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

// Builds a three-step turning routine, driven by the actor's step byte, with at most one step's
// branch run per call. Step 1 calls actor_approach_step, which turns the yaw by up to this amount
// while the approach mark is set and takes the root motion off the remaining distance at +1900.
// That distance must be set before step 1 first runs, since its end helps decide when the closing
// motion starts. With the yaw at 0 and the target at 256, four calls of 64 bring the yaw to 256. A
// step byte above 2 matches no branch.
constexpr u32 SMOOTH_TURN_MAX = 64;  // the smoothed turn's largest yaw step per call
// Started once actor_approach_step returns 1 and the current motion is over. That 1 means the
// remaining distance has fallen to 0 or less, not that the yaw has reached its target: with 3 left
// and 2 moved per call, the first call leaves 1 and returns 0, the second leaves -1 and returns 1.
// If the motion is still playing then, the approach call is repeated on every later pass until
// both hold.
constexpr u32 MOTION_CLOSING = 14;
// The opening motion passes 0 in this place, so the closing one alone asks for a blend. The step
// byte is advanced before the motion is set, so the next call goes to step 2 and waits there for
// motion_over.
constexpr u32 MOTION_CLOSING_BLEND = 4;
// Compared with the actor's kind byte, and tested only in routines built with SPAWN. Actors of
// other kinds skip the spawn but go through the same turn, closing motion and return to action (0,
// 1).
constexpr u32 SPAWNING_KIND = 69;    // the kind whose turn spawns a task object
// Handed to spawn_task_object_05 as its third argument, after the manager and the actor. The
// result is not looked at: +470 goes from 0 to 1 after the call either way, which bars a second
// attempt if the window test passes again. Step 0 puts +470 back to 0, so each new run of the turn
// gets its own attempt.
constexpr u32 SPAWN_PARAMETER = 22;
// Written as a bit pattern to fix the exact float: exponent 131 - 127 = 4 and fraction 1.25 give
// 1.25 x 16 = 20. The window test runs before the approach call, so an attempt can still be made
// on the very pass that ends step 1; once step 2 is reached, the frame is no longer tested.
constexpr f32 SPAWN_FRAME = std::bit_cast<f32>(0x41A00000u);  // 20.0

// The smoothed turn with a closing motion, told once: step 0 starts RECORD (kind-69 actors that
// SPAWN make one spawn attempt when layer 0 passes frame 20, counted in +470), step 1 turns until
// both the turn and the motion are over and starts motion 14 with 4 blend frames (and, with
// FLAG, sets bit 0x20000 of the flag set), step 2 waits for it and returns to action (0, 1).
#define TURN_WITH_CLOSING_BODY(F, RECORD, SPAWN, FLAG)                                                                  \
  KIT_BODY(F) {                                                                                                         \
    KIT_BEGIN(F);                                                                                                       \
    STEP_FRAME_OPEN();                                                                                                  \
    if (action_step::step_of(kit::reg(R_S0)) == 0) {                                                                    \
      action_step::set_step(kit::reg(R_S0), 1);                                                                         \
      if (SPAWN) psp_store_u8(kit::reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP, 0);                                           \
      KIT_CALL_NOADDR_WITH(1, actor_set_motion_with_layer1, kit::reg(R_S0), RECORD, 0, 0);                              \
    } else if (action_step::step_of(kit::reg(R_S0)) == 1) {                                                             \
      if ((SPAWN) && psp_load_u8(kit::reg(R_S0) + GAME_ACTOR_KIND_BYTE) == SPAWNING_KIND &&                             \
          psp_load_u8(kit::reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP) == 0) {                                               \
        kit::reg(R_A0) = kit::reg(R_S0) + GAME_ACTOR_ANIMATOR;                                                          \
        kit::reg(R_A1) = 0;                                                                                             \
        guest_regs.f[12] = SPAWN_FRAME;                                                                                 \
        KIT_CALL_NOADDR(2, eboot::animation_frame_window_test);                                                         \
        if (kit::reg(R_V0) != 0) {                                                                                      \
          kit::reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);                                                       \
          kit::reg(R_A1) = kit::reg(R_S0);                                                                              \
          kit::reg(R_A2) = SPAWN_PARAMETER;                                                                             \
          KIT_CALL_NOADDR(3, spawn_task_object_05);                                                                     \
          psp_store_u8(kit::reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP,                                                      \
                       psp_load_u8(kit::reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP) + 1);                                    \
        }                                                                                                               \
      }                                                                                                                 \
      KIT_CALL_NOADDR_WITH(4, actor_approach_step, kit::reg(R_S0), SMOOTH_TURN_MAX, 0);                                 \
      if ((kit::reg(R_V0) & 0xFF) == 1 && action_step::motion_over(kit::reg(R_S0))) {                                   \
        action_step::advance_step(kit::reg(R_S0));                                                                      \
        KIT_CALL_NOADDR_WITH(5, actor_set_motion_with_layer1, kit::reg(R_S0), MOTION_CLOSING, MOTION_CLOSING_BLEND, 0); \
        if (FLAG) {                                                                                                     \
          kit::reg(R_A0) = kit::reg(R_S0);                                                                              \
          kit::reg(R_A1) = GAME_ACTOR_FLAG_20000;                                                                       \
          KIT_CALL_NOADDR(6, eboot::actor_flags_set);                                                                   \
        }                                                                                                               \
      }                                                                                                                 \
    } else if (action_step::step_of(kit::reg(R_S0)) == 2 && action_step::motion_over(kit::reg(R_S0))) {                 \
      action_step::advance_step(kit::reg(R_S0));                                                                        \
      KIT_CALL_NOADDR_WITH(7, actor_enter_action_0_1, kit::reg(R_S0));                                                  \
    }                                                                                                                   \
    STEP_FRAME_CLOSE();                                                                                                 \
    KIT_RETURN();                                                                                                       \
    KIT_END();                                                                                                          \
  }

