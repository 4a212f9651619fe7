// Actions 31, 32, 33 and 39 to 45 of the companion: short fixed motion sequences on layer 0
// (some stop the companion first, some wait a timer or replay a motion a number of times), each
// ending in action 17. Actions 31 and 32 hold the reaction lock +862 while they run. Game thread
// only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/companion/companion_steps.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

constexpr u32 FRAME = 16;
constexpr u32 MODE_STANDING = 3;
constexpr u32 MOTION_STILL_ONCE = 1104, MOTION_PAIR_FIRST = 1060, MOTION_PAIR_SECOND = 1064;
constexpr u32 MOTION_ONCE = 1122;
constexpr u32 MOTION_HOLD = 1032, MOTION_HOLD_END = 1034;
constexpr u32 MOTION_REPEAT = 1119, MOTION_REPEAT_END = 1120;
constexpr u32 REPEAT_FROM_FRAME = 48;
constexpr u32 HOLD_SHORT = 40, HOLD_LONG = 80;

u32 phase_of(u32 companion) { return psp_load_u8(companion + COMPANION_CHARACTER_ACTION_PHASE); }
void set_phase(u32 companion, u32 phase) { psp_store_u8(companion + COMPANION_CHARACTER_ACTION_PHASE, phase); }

// Velocity x, y, z and acceleration x, z; the vertical acceleration is left.
void stop(u32 companion) {
  psp_store_float(companion + PLAYER_CHARACTER_VELOCITY, 0.0f);
  psp_store_float(companion + PLAYER_CHARACTER_VELOCITY + 4, 0.0f);
  psp_store_float(companion + PLAYER_CHARACTER_VELOCITY + 8, 0.0f);
  psp_store_float(companion + PLAYER_CHARACTER_ACCELERATION, 0.0f);
  psp_store_float(companion + PLAYER_CHARACTER_ACCELERATION + 8, 0.0f);
}

// Lowers the frame timer or raises the replay counter +5628 (16-bit wrap) and answers it signed.
s32 step_counter(u32 companion, u32 by) {
  const u32 value = kit::add(psp_load_u16(companion + COMPANION_CHARACTER_FRAME_COUNTER), by);
  psp_store_u16(companion + COMPANION_CHARACTER_FRAME_COUNTER, value);
  return kit::as_signed(kit::sext16(value));
}

}  // namespace

constexpr kit::frame_layout SEQUENCE_FRAME{FRAME, {{R_RA, 12}, {R_S0, 8}}};

// The end step of every sequence: once the layer-0 motion has finished, back to action 17.
#define SEQUENCE_END(N)                                                                   \
  if (companion_motion_ended(reg(R_S0))) {                                                \
    KIT_CALL_NOADDR_WITH(N, companion_change_action, reg(R_S0), COMPANION_ACTION_FOLLOW); \
  }

// The same, releasing the reaction lock in the frame the action ends.
#define SEQUENCE_END_UNLOCK(N)                                                            \
  if (companion_motion_ended(reg(R_S0))) {                                                \
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_862, 0);                              \
    KIT_CALL_NOADDR_WITH(N, companion_change_action, reg(R_S0), COMPANION_ACTION_FOLLOW); \
  }

// The first frame of the stopping actions 31 and 32.
#define SEQUENCE_START_STOPPED(N, MOTION)                                            \
  KIT_CALL_NOADDR_WITH(N, companion_set_motion, reg(R_S0), MOTION, 4, 0);            \
  stop(reg(R_S0));                                                                   \
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_862, PLAYER_CHARACTER_TIMER_HOLD); \
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_FALL_STATE, MODE_STANDING);              \
  set_phase(reg(R_S0), 1)

// a0 = companion. Action 31: stop, motion 1104 once under the reaction lock.
// 0x09a81938 companion_still_motion_once
KIT_BODY(companion_still_motion_once) {
  KIT_BEGIN(companion_still_motion_once);
  KIT_FRAME_OPEN(SEQUENCE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (phase_of(reg(R_S0)) == 0) {
    SEQUENCE_START_STOPPED(1, MOTION_STILL_ONCE);
  } else {
    SEQUENCE_END_UNLOCK(2);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// a0 = companion. Action 32: stop, motions 1060 then 1064 under the reaction lock.
// 0x09a819d8 companion_still_motion_pair
KIT_BODY(companion_still_motion_pair) {
  KIT_BEGIN(companion_still_motion_pair);
  KIT_FRAME_OPEN(SEQUENCE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (phase_of(reg(R_S0)) == 0) {
    SEQUENCE_START_STOPPED(1, MOTION_PAIR_FIRST);
  } else if (phase_of(reg(R_S0)) == 1) {
    if (companion_motion_ended(reg(R_S0))) {
      KIT_CALL_NOADDR_WITH(2, companion_set_motion, reg(R_S0), MOTION_PAIR_SECOND, 4, 0);
      set_phase(reg(R_S0), 2);
    }
  } else {
    SEQUENCE_END_UNLOCK(3);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// a0 = companion. Action 33: motion 1122 once, the companion left moving as it was.
// 0x09a81ab0 companion_motion_once
KIT_BODY(companion_motion_once) {
  KIT_BEGIN(companion_motion_once);
  KIT_FRAME_OPEN(SEQUENCE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (phase_of(reg(R_S0)) == 0) {
    KIT_CALL_NOADDR_WITH(1, companion_set_motion, reg(R_S0), MOTION_ONCE, 4, 0);
    set_phase(reg(R_S0), 1);
  } else {
    SEQUENCE_END(2);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// a0 = companion, a1 = 0 (action 39, 40 frames) or 1 (action 40, 80 frames): posture 1032
// held for the timer, then motion 1034. The variant lives in s1 across the first motion call.
// 0x09a823b0 companion_timed_hold
constexpr kit::frame_layout COMPANION_TIMED_HOLD_FRAME{FRAME, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(companion_timed_hold) {
  KIT_BEGIN(companion_timed_hold);
  KIT_FRAME_OPEN(COMPANION_TIMED_HOLD_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (phase_of(reg(R_S0)) == 0) {
    KIT_CALL_NOADDR_WITH(1, companion_set_motion, reg(R_S0), MOTION_HOLD, 4, 0);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_FALL_STATE, MODE_STANDING);
    set_phase(reg(R_S0), 1);
    psp_store_u16(reg(R_S0) + COMPANION_CHARACTER_FRAME_COUNTER, (reg(R_S1) & 0xFF) == 0 ? HOLD_SHORT : HOLD_LONG);
  } else if (phase_of(reg(R_S0)) == 1) {
    if (step_counter(reg(R_S0), kit::neg(1)) == 0) {
      KIT_CALL_NOADDR_WITH(2, companion_set_motion, reg(R_S0), MOTION_HOLD_END, 4, 0);
      set_phase(reg(R_S0), 2);
    }
  } else {
    SEQUENCE_END(3);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// a0 = companion, a1 = the play count N (1 to 4 for actions 41 to 44): motion 1119 N times,
// the replays from frame 48, then motion 1120.
// 0x09a82490 companion_motion_repeat
KIT_BODY(companion_motion_repeat) {
  KIT_BEGIN(companion_motion_repeat);
  KIT_FRAME_OPEN(SEQUENCE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (phase_of(reg(R_S0)) == 0) {
    KIT_CALL_NOADDR_WITH(1, companion_set_motion, reg(R_S0), MOTION_REPEAT, 0, 0);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_FALL_STATE, MODE_STANDING);
    set_phase(reg(R_S0), 1);
    psp_store_u16(reg(R_S0) + COMPANION_CHARACTER_FRAME_COUNTER, 0);
  } else if (phase_of(reg(R_S0)) == 1) {
    if (companion_motion_ended(reg(R_S0))) {
      if (step_counter(reg(R_S0), 1) < kit::as_signed(reg(R_A1))) {
        KIT_CALL_NOADDR_WITH(2, companion_set_motion, reg(R_S0), MOTION_REPEAT, 0, REPEAT_FROM_FRAME);
      } else {
        KIT_CALL_NOADDR_WITH(3, companion_set_motion, reg(R_S0), MOTION_REPEAT_END, 2, 0);
        set_phase(reg(R_S0), 2);
      }
    }
  } else {
    SEQUENCE_END(4);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// a0 = companion. Action 45: motions 1060 then 1064 (unblended), neither stopping the companion
// nor holding the reaction lock.
// 0x09a82838 companion_motion_pair
KIT_BODY(companion_motion_pair) {
  KIT_BEGIN(companion_motion_pair);
  KIT_FRAME_OPEN(SEQUENCE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (phase_of(reg(R_S0)) == 0) {
    KIT_CALL_NOADDR_WITH(1, companion_set_motion, reg(R_S0), MOTION_PAIR_FIRST, 4, 0);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_FALL_STATE, MODE_STANDING);
    set_phase(reg(R_S0), 1);
  } else if (phase_of(reg(R_S0)) == 1) {
    if (companion_motion_ended(reg(R_S0))) {
      KIT_CALL_NOADDR_WITH(2, companion_set_motion, reg(R_S0), MOTION_PAIR_SECOND, 0, 0);
      set_phase(reg(R_S0), 2);
    }
  } else {
    SEQUENCE_END(3);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
