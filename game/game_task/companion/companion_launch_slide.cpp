// Actions 30, 37 and 38 of the companion: thrown up and along its push direction +864 until it
// lands (30 under the reaction lock, 38 without), or slid along it while motion 1116 plays four
// times (37); each then recovers and returns to action 17. The movement update integrates the
// velocities set here. Game thread only.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/companion/companion_steps.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

constexpr u32 FRAME = 16;
constexpr u32 MODE_AIRBORNE = 2, MODE_STANDING = 3;
constexpr u32 MOTION_LAUNCH = 1061, MOTION_LANDED = 1062, MOTION_RISE = 1063;
constexpr u32 MOTION_SLIDE = 1116, MOTION_SLIDE_END = 1034;
constexpr u32 LANDED_WAIT = 90;
constexpr u32 SLIDE_PLAYS = 4;
constexpr u32 SLIDE_REPLAY_FRAME = 28;
constexpr f32 SLIDE_STANDING_FRAME = 24.0f;
constexpr f32 LAUNCH_UP = 10.0f, LAUNCH_BACK = -12.0f;
constexpr f32 SLIDE_BACK = -10.0f, SLIDE_BRAKE = 0.2f;
constexpr f32 LIFT = std::bit_cast<f32>(0x40933333u);  // 4.6, added to velocity y every airborne frame

u32 phase_of(u32 companion) { return psp_load_u8(companion + COMPANION_CHARACTER_ACTION_PHASE); }
void set_phase(u32 companion, u32 phase) { psp_store_u8(companion + COMPANION_CHARACTER_ACTION_PHASE, phase); }

// (x, y, z) turned about the vertical axis by the push direction plus half a turn, so that
// (0, y, -s) comes out s units along the push direction.
vec::Vec3 along_push(u32 companion, vec::Vec3 v) {
  const u32 turn = kit::add(psp_load_u16(companion + PLAYER_CHARACTER_STATE_DIRECTION), 0x8000) & 0xFFFF;
  const f32 a = static_cast<f32>(static_cast<s32>(turn)) * vec::ANGLE_UNIT;
  const f32 s = vec::vsin(a), c = vec::vcos(a);
  return {v.x * c + v.z * s, v.y, v.z * c - v.x * s};
}

// Horizontal velocity and acceleration; velocity y and acceleration y are left.
void stop_horizontal(u32 companion) {
  psp_store_float(companion + PLAYER_CHARACTER_VELOCITY, 0.0f);
  psp_store_float(companion + PLAYER_CHARACTER_VELOCITY + 8, 0.0f);
  psp_store_float(companion + PLAYER_CHARACTER_ACCELERATION, 0.0f);
  psp_store_float(companion + PLAYER_CHARACTER_ACCELERATION + 8, 0.0f);
}

void launch(u32 companion) {
  vec::store3(companion + PLAYER_CHARACTER_VELOCITY, along_push(companion, {0.0f, LAUNCH_UP, LAUNCH_BACK}));
}

// The airborne frame: the lift, then whether the companion stands on (or below) its floor; an
// unordered comparison is no landing.
bool lifted_and_landed(u32 companion) {
  psp_store_float(companion + PLAYER_CHARACTER_VELOCITY + 4, psp_load_float(companion + PLAYER_CHARACTER_VELOCITY + 4) + LIFT);
  if (!(psp_load_float(companion + PLAYER_CHARACTER_Y) <= psp_load_float(companion + PLAYER_CHARACTER_FLOOR_HEIGHT))) return false;
  if (psp_load_u8(companion + PLAYER_CHARACTER_FALL_STATE) == MODE_AIRBORNE) {
    psp_store_u8(companion + PLAYER_CHARACTER_FALL_STATE, MODE_STANDING);
  }
  return true;
}

// Lowers the timer or raises the counter +5628 (16-bit wrap) and answers it signed.
s32 step_counter(u32 companion, u32 by) {
  const u32 value = kit::add(psp_load_u16(companion + COMPANION_CHARACTER_FRAME_COUNTER), by);
  psp_store_u16(companion + COMPANION_CHARACTER_FRAME_COUNTER, value);
  return kit::as_signed(kit::sext16(value));
}

}  // namespace

// The launch actions 30 and 38; LOCKED (action 30) holds the reaction lock from the first frame
// to the last.
constexpr kit::frame_layout LAUNCH_AND_LAND_FRAME{FRAME, {{R_RA, 12}, {R_S0, 8}}};
#define LAUNCH_AND_LAND(LOCKED)                                                                    \
  KIT_FRAME_OPEN(LAUNCH_AND_LAND_FRAME);                                                           \
  reg(R_S0) = reg(R_A0);                                                                           \
  if (phase_of(reg(R_S0)) == 0) {                                                                  \
    KIT_CALL_NOADDR_WITH(1, companion_set_motion, reg(R_S0), MOTION_LAUNCH, 4, 0);                 \
    launch(reg(R_S0));                                                                             \
    if (LOCKED) psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_862, PLAYER_CHARACTER_TIMER_HOLD); \
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_FALL_STATE, MODE_AIRBORNE);                          \
    set_phase(reg(R_S0), 1);                                                                       \
  } else if (phase_of(reg(R_S0)) == 1) {                                                           \
    if (lifted_and_landed(reg(R_S0)) && companion_motion_ended(reg(R_S0))) {                       \
      KIT_CALL_NOADDR_WITH(2, companion_set_motion, reg(R_S0), MOTION_LANDED, 4, 0);               \
      set_phase(reg(R_S0), 2);                                                                     \
      stop_horizontal(reg(R_S0));                                                                  \
      psp_store_u16(reg(R_S0) + COMPANION_CHARACTER_FRAME_COUNTER, LANDED_WAIT);                   \
    }                                                                                              \
  } else if (phase_of(reg(R_S0)) == 2) {                                                           \
    if (step_counter(reg(R_S0), kit::neg(1)) <= 0) {                                               \
      KIT_CALL_NOADDR_WITH(3, companion_set_motion, reg(R_S0), MOTION_RISE, 4, 0);                 \
      set_phase(reg(R_S0), 3);                                                                     \
    }                                                                                              \
  } else if (companion_motion_ended(reg(R_S0))) {                                                  \
    if (LOCKED) psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_862, 0);                           \
    KIT_CALL_NOADDR_WITH(4, companion_change_action, reg(R_S0), COMPANION_ACTION_FOLLOW);          \
  }                                                                                                \
  KIT_FRAME_RETURN();

// a0 = companion. Action 30.
// 0x09a81668 companion_launch_and_land
KIT_BODY(companion_launch_and_land) {
  KIT_BEGIN(companion_launch_and_land);
  LAUNCH_AND_LAND(true);
  KIT_END();
}

// a0 = companion. Action 38: action 30 without the reaction lock.
// 0x09a82578 companion_launch_and_land_b
KIT_BODY(companion_launch_and_land_b) {
  KIT_BEGIN(companion_launch_and_land_b);
  LAUNCH_AND_LAND(false);
  KIT_END();
}

// a0 = companion. Action 37: slid 10.0 per frame along the push direction, braked by 0.2 per
// frame, standing from frame 24 of the first play on.
// 0x09a81fc0 companion_slide_repeat
constexpr kit::frame_layout COMPANION_SLIDE_REPEAT_FRAME{FRAME, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(companion_slide_repeat) {
  KIT_BEGIN(companion_slide_repeat);
  KIT_FRAME_OPEN(COMPANION_SLIDE_REPEAT_FRAME);
  reg(R_S0) = reg(R_A0);
  if (phase_of(reg(R_S0)) == 0) {
    KIT_CALL_NOADDR_WITH(1, companion_set_motion, reg(R_S0), MOTION_SLIDE, 4, 0);
    {
      const vec::Vec3 v = along_push(reg(R_S0), {0.0f, 0.0f, SLIDE_BACK});
      const vec::Vec3 a = along_push(reg(R_S0), {0.0f, 0.0f, SLIDE_BRAKE});
      psp_store_float(reg(R_S0) + PLAYER_CHARACTER_VELOCITY, v.x);
      psp_store_float(reg(R_S0) + PLAYER_CHARACTER_VELOCITY + 8, v.z);
      psp_store_float(reg(R_S0) + PLAYER_CHARACTER_VELOCITY + 4, 0.0f);
      psp_store_float(reg(R_S0) + PLAYER_CHARACTER_ACCELERATION, a.x);
      psp_store_float(reg(R_S0) + PLAYER_CHARACTER_ACCELERATION + 8, a.z);
    }
    psp_store_u16(reg(R_S0) + COMPANION_CHARACTER_FRAME_COUNTER, 0);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_FALL_STATE, MODE_AIRBORNE);
    set_phase(reg(R_S0), 1);
  } else if (phase_of(reg(R_S0)) <= 2) {
    if (phase_of(reg(R_S0)) == 1) {
      reg(R_A0) = reg(R_S0) + PLAYER_CHARACTER_ANIMATOR;
      reg(R_A1) = 0;
      guest_regs.f[12] = SLIDE_STANDING_FRAME;
      KIT_CALL_NOADDR(2, eboot::animation_frame_window_test);
      if (reg(R_V0) != 0) {
        psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_FALL_STATE, MODE_STANDING);
        set_phase(reg(R_S0), 2);
      }
    }
    // state 2's step, run by state 1 too in the same frame
    if (companion_motion_ended(reg(R_S0))) {
      if (step_counter(reg(R_S0), 1) < kit::as_signed(SLIDE_PLAYS)) {
        KIT_CALL_NOADDR_WITH(3, companion_set_motion, reg(R_S0), MOTION_SLIDE, 0, SLIDE_REPLAY_FRAME);
      } else {
        stop_horizontal(reg(R_S0));
        KIT_CALL_NOADDR_WITH(4, companion_set_motion, reg(R_S0), MOTION_SLIDE_END, 6, 0);
        set_phase(reg(R_S0), 3);
      }
    }
  } else if (companion_motion_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(5, companion_change_action, reg(R_S0), COMPANION_ACTION_FOLLOW);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
