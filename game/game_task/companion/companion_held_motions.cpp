// Actions 11 and 12 of the companion: one motion held for as long as the action lasts (11
// repeats its motion, 12 plays it once). Both hold the timers +862 and +698 so that nothing runs
// down while the action is current; only another routine ends the action. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/companion/companion_steps.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

constexpr u32 MOTION_ACT11 = 1093;
constexpr u32 MOTION_ACT12 = 1067;
constexpr u32 BLEND_FRAMES = 4;

}  // namespace

// Phase 0 of both: the motion starts blended, both timers are held and phase 1 follows.
#define COMPANION_HELD_MOTION_START(N, MOTION)                                        \
  KIT_CALL_NOADDR_WITH(N, companion_set_motion, reg(R_S0), MOTION, BLEND_FRAMES, 0);  \
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_862, PLAYER_CHARACTER_TIMER_HOLD);  \
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_TIMER_698, PLAYER_CHARACTER_TIMER_HOLD); \
  psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE, 1)

// A phase of 2 or more, which neither handler writes, hands the companion back to action 17.
#define COMPANION_HELD_MOTION_LEAVE(N) KIT_CALL_NOADDR_WITH(N, companion_change_action, reg(R_S0), COMPANION_ACTION_FOLLOW)

// a0 = companion. Motion 1093 over and over; every restart marks +5620.
// 0x09a7ac08 companion_act11_update
constexpr kit::frame_layout COMPANION_ACT11_UPDATE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(companion_act11_update) {
  KIT_BEGIN(companion_act11_update);
  KIT_FRAME_OPEN(COMPANION_ACT11_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE) == 0) {
    COMPANION_HELD_MOTION_START(1, MOTION_ACT11);
  } else if (psp_load_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE) == 1) {
    if (companion_motion_ended(reg(R_S0))) {
      // the current code, so a motion another routine set meanwhile is the one repeated
      KIT_CALL_NOADDR_WITH(2, companion_set_motion, reg(R_S0), psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID), 0, 0);
      psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_RESTARTED_1093, 1);
    }
  } else {
    COMPANION_HELD_MOTION_LEAVE(3);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// a0 = companion. Motion 1067 once; phase 1 then waits for another routine's action change.
// 0x09a7aca0 companion_act12_update
constexpr kit::frame_layout COMPANION_ACT12_UPDATE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(companion_act12_update) {
  KIT_BEGIN(companion_act12_update);
  KIT_FRAME_OPEN(COMPANION_ACT12_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE) == 0) {
    COMPANION_HELD_MOTION_START(1, MOTION_ACT12);
  } else if (psp_load_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE) >= 2) {
    COMPANION_HELD_MOTION_LEAVE(2);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
