// Actions 19 and 23 of the companion: a leap along its facing (take-off motion 1105, the launch
// at its frame 5, a flight whose forward speed dies away over the countdown +5628, the landing
// on the floor and the closing motions), the long leap faster and longer with a motion before
// touch-down. The movement update flies the companion; these only set its speeds. Game thread
// only.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/companion/companion_steps.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 FRAME = 48;
constexpr u32 SHORT_LAST = 5;  // step tables in the game's data
constexpr u32 LONG_LAST = 7;
constexpr u32 MODE_GROUND = 0, MODE_AIRBORNE = 2;
constexpr u32 MOTION_TAKE_OFF = 1105, MOTION_FLIGHT = 1106, MOTION_TOUCH_DOWN = 1107;
constexpr u32 MOTION_SHORT_LANDING = 1101, MOTION_LONG_LANDING = 1108;
constexpr u32 MOTION_CLOSE_FIRST = 1102, MOTION_CLOSE_LAST = 1103;
constexpr f32 LAUNCH_FRAME = 5.0f;
constexpr f32 LAUNCH_UP = 18.0f;
constexpr f32 SHORT_FORWARD = 15.0f, LONG_FORWARD = 20.0f;
constexpr u32 SHORT_FLIGHT = 50, LONG_FLIGHT = 70;
constexpr u32 RISE_FRAMES = 19;  // actor_arc_gravity_set: the upward speed is spent in 19 / 2 frames
constexpr f32 TOUCH_DOWN_HEIGHT = 300.0f;
constexpr f32 DEGREES = 360.0f, ANGLE_STEPS = 65536.0f;
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);

// Step 1 keeps 360.0, 65536.0 and 2 pi in f20, f21 and f22 across its call.
void load_angle_constants() {
  guest_regs.f[20] = DEGREES;
  guest_regs.f[21] = ANGLE_STEPS;
  guest_regs.f[22] = TWO_PI;
}

// (x, y, z) turned by the yaw word (read signed, whole): (0, 0, s) becomes s along the facing.
vec::Vec3 by_yaw(u32 companion, vec::Vec3 v) {
  const f32 degrees = static_cast<f32>(kit::as_signed(psp_load_u32(companion + PLAYER_CHARACTER_YAW))) * guest_regs.f[20] / guest_regs.f[21];
  const f32 theta = degrees / guest_regs.f[20] * guest_regs.f[22];
  const f32 s = vec::vsin(theta), c = vec::vcos(theta);
  return {v.x * c + v.z * s, v.y, v.z * c - v.x * s};
}

// The flight countdown: once it has run out the companion falls straight down.
void flight_countdown(u32 companion) {
  const u32 left = kit::sub(psp_load_u16(companion + COMPANION_CHARACTER_FRAME_COUNTER), 1);
  psp_store_u16(companion + COMPANION_CHARACTER_FRAME_COUNTER, left);
  if (kit::as_signed(kit::sext16(left)) < 1) {
    psp_store_float(companion + PLAYER_CHARACTER_VELOCITY, 0.0f);
    psp_store_float(companion + PLAYER_CHARACTER_VELOCITY + 8, 0.0f);
    psp_store_float(companion + PLAYER_CHARACTER_ACCELERATION, 0.0f);
    psp_store_float(companion + PLAYER_CHARACTER_ACCELERATION + 8, 0.0f);
  }
}

// On or below the floor (an ordered comparison): set down on it and at rest.
bool set_down(u32 companion) {
  const f32 floor = psp_load_float(companion + PLAYER_CHARACTER_FLOOR_HEIGHT);
  if (!(psp_load_float(companion + PLAYER_CHARACTER_Y) <= floor)) return false;
  psp_store_float(companion + PLAYER_CHARACTER_Y, floor);
  vec::store3(companion + PLAYER_CHARACTER_VELOCITY, {0.0f, 0.0f, 0.0f});
  psp_store_float(companion + PLAYER_CHARACTER_ACCELERATION, 0.0f);
  psp_store_u32(companion + PLAYER_CHARACTER_ACCELERATION + 4, COMPANION_GROUND_GRAVITY);
  psp_store_float(companion + PLAYER_CHARACTER_ACCELERATION + 8, 0.0f);
  psp_store_u8(companion + PLAYER_CHARACTER_FALL_STATE, MODE_GROUND);
  return true;
}

u32 step_of(u32 companion) { return psp_load_u8(companion + COMPANION_CHARACTER_ACTION_PHASE); }
void set_step(u32 companion, u32 step) { psp_store_u8(companion + COMPANION_CHARACTER_ACTION_PHASE, step); }

}  // namespace

// The leaps' frame. Its close is split: RETURN_RA reloads ra, RETURN_REST (entered with ra set)
// the rest.
constexpr kit::frame_layout COMPANION_LEAP_FRAME{
    FRAME, {{R_RA, 28}, {R_S0, 24}, {kit::float_reg(22), 16}, {kit::float_reg(21), 12}, {kit::float_reg(20), 8}}};
#define LEAP_OPEN(F, TABLE, LAST)                                 \
  KIT_BEGIN(F);                                                   \
  KIT_FRAME_OPEN(COMPANION_LEAP_FRAME);                           \
  reg(R_S0) = reg(R_A0);                                          \
  if (step_of(reg(R_S0)) > LAST) goto last;                       \
  KIT_JUMP(psp_load_u32(TABLE + 4 * step_of(reg(R_S0))));         \
  goto done

#define LEAP_CLOSE(RETURN_RA, RETURN_REST)                        \
  done:                                                           \
  KIT_LABEL(RETURN_RA);                                           \
  KIT_FRAME_RELOAD_RA();                        \
  KIT_LABEL(RETURN_REST);                                         \
  KIT_FRAME_CLOSE_AFTER_RA();                   \
  KIT_RETURN();                                                   \
  KIT_END()

// Step 1: the launch, on the frame in which layer 0 passes frame 5. The horizontal acceleration
// takes the z velocity after its rotation and is rotated again, so it brakes the companion only
// while cos theta > 0, as the game does.
#define LEAP_LAUNCH(N, FORWARD, FLIGHT)                                                                     \
  reg(R_A0) = reg(R_S0) + PLAYER_CHARACTER_ANIMATOR;                                                        \
  reg(R_A1) = 0;                                                                                            \
  guest_regs.f[12] = LAUNCH_FRAME;                                                                          \
  KIT_CALL_NOADDR(N##1, eboot::animation_frame_window_test);                                                \
  if (reg(R_V0) == 1) {                                                                                     \
    psp_store_u16(reg(R_S0) + COMPANION_CHARACTER_FRAME_COUNTER, FLIGHT);                                   \
    load_angle_constants();                                                                                 \
    vec::store3(reg(R_S0) + PLAYER_CHARACTER_VELOCITY, by_yaw(reg(R_S0), {0.0f, LAUNCH_UP, FORWARD}));      \
    psp_store_float(reg(R_S0) + PLAYER_CHARACTER_ACCELERATION, 0.0f);                                       \
    reg(R_A0) = reg(R_S0);                                                                                  \
    reg(R_A1) = RISE_FRAMES;                                                                                \
    KIT_CALL_NOADDR(N##2, eboot::actor_arc_gravity_set);                                                    \
    psp_store_float(reg(R_S0) + PLAYER_CHARACTER_ACCELERATION + 8,                                          \
                    -psp_load_float(reg(R_S0) + PLAYER_CHARACTER_VELOCITY + 8) / static_cast<f32>(FLIGHT)); \
    vec::store3(reg(R_S0) + PLAYER_CHARACTER_ACCELERATION,                                                  \
                by_yaw(reg(R_S0), vec::load3(reg(R_S0) + PLAYER_CHARACTER_ACCELERATION)));                  \
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_FALL_STATE, MODE_AIRBORNE);                                   \
    set_step(reg(R_S0), 2);                                                                                 \
  }

// A step that waits for the running motion's end, then starts MOTION and moves to NEXT.
#define LEAP_AFTER_MOTION(N, MOTION, BLEND, NEXT)                               \
  if (companion_motion_ended(reg(R_S0))) {                                      \
    KIT_CALL_NOADDR_WITH(N, companion_set_motion, reg(R_S0), MOTION, BLEND, 0); \
    set_step(reg(R_S0), NEXT);                                                  \
  }

#define LEAP_LANDING(N, MOTION, NEXT)                                       \
  flight_countdown(reg(R_S0));                                              \
  if (set_down(reg(R_S0))) {                                                \
    KIT_CALL_NOADDR_WITH(N, companion_set_motion, reg(R_S0), MOTION, 4, 0); \
    set_step(reg(R_S0), NEXT);                                              \
  }

#define LEAP_END(N)                                                                       \
  if (companion_motion_ended(reg(R_S0))) {                                                \
    KIT_CALL_NOADDR_WITH(N, companion_change_action, reg(R_S0), COMPANION_ACTION_FOLLOW); \
  }

// a0 = companion. Action 19.
// 0x09a7d008 companion_leap_short_update
KIT_ENTRIES(companion_leap_short_update, inner(0x09a7d04c), inner(0x09a7d068), inner(0x09a7d1b0), inner(0x09a7d1e0),
            inner(0x09a7d264), inner(0x09a7d294), inner(0x09a7d2b4), inner(0x09a7d2b8));
KIT_BODY(companion_leap_short_update) {
  LEAP_OPEN(companion_leap_short_update, COMPANION_LEAPS_SHORT_STEPS, SHORT_LAST);

  KIT_LABEL(0x09a7d04c);  // step 0: the take-off motion
  KIT_CALL_NOADDR_WITH(1, companion_set_motion, reg(R_S0), MOTION_TAKE_OFF, 0, 0);
  set_step(reg(R_S0), 1);
  goto done;

  KIT_LABEL(0x09a7d068);  // step 1: the launch
  LEAP_LAUNCH(2, SHORT_FORWARD, SHORT_FLIGHT);
  goto done;

  KIT_LABEL(0x09a7d1b0);  // step 2: the flight motion
  LEAP_AFTER_MOTION(3, MOTION_FLIGHT, 0, 3);
  goto done;

  KIT_LABEL(0x09a7d1e0);  // step 3: the flight, until the floor
  LEAP_LANDING(4, MOTION_SHORT_LANDING, 4);
  goto done;

  KIT_LABEL(0x09a7d264);  // step 4: the closing motion
  LEAP_AFTER_MOTION(5, MOTION_CLOSE_LAST, 4, 5);
  goto done;

last:
  KIT_LABEL(0x09a7d294);  // step 5 and above: the end
  LEAP_END(6);

  LEAP_CLOSE(0x09a7d2b4, 0x09a7d2b8);
}

// a0 = companion. Action 23.
// 0x09a7e240 companion_leap_long_update
KIT_ENTRIES(companion_leap_long_update, inner(0x09a7e284), inner(0x09a7e2a0), inner(0x09a7e3e8), inner(0x09a7e418),
            inner(0x09a7e484), inner(0x09a7e508), inner(0x09a7e538), inner(0x09a7e568), inner(0x09a7e588),
            inner(0x09a7e58c));
KIT_BODY(companion_leap_long_update) {
  LEAP_OPEN(companion_leap_long_update, COMPANION_LEAPS_LONG_STEPS, LONG_LAST);

  KIT_LABEL(0x09a7e284);  // step 0: the take-off motion
  KIT_CALL_NOADDR_WITH(1, companion_set_motion, reg(R_S0), MOTION_TAKE_OFF, 0, 0);
  set_step(reg(R_S0), 1);
  goto done;

  KIT_LABEL(0x09a7e2a0);  // step 1: the launch
  LEAP_LAUNCH(2, LONG_FORWARD, LONG_FLIGHT);
  goto done;

  KIT_LABEL(0x09a7e3e8);  // step 2: the flight motion
  LEAP_AFTER_MOTION(3, MOTION_FLIGHT, 0, 3);
  goto done;

  KIT_LABEL(0x09a7e418);  // step 3: the flight, until 300.0 above the floor
  flight_countdown(reg(R_S0));
  if (psp_load_float(reg(R_S0) + PLAYER_CHARACTER_Y) <=
      psp_load_float(reg(R_S0) + PLAYER_CHARACTER_FLOOR_HEIGHT) + TOUCH_DOWN_HEIGHT) {
    KIT_CALL_NOADDR_WITH(4, companion_set_motion, reg(R_S0), MOTION_TOUCH_DOWN, 4, 0);
    set_step(reg(R_S0), 4);
  }
  goto done;

  KIT_LABEL(0x09a7e484);  // step 4: the flight, until the floor
  LEAP_LANDING(5, MOTION_LONG_LANDING, 5);
  goto done;

  KIT_LABEL(0x09a7e508);  // step 5: the first closing motion
  LEAP_AFTER_MOTION(6, MOTION_CLOSE_FIRST, 4, 6);
  goto done;

  KIT_LABEL(0x09a7e538);  // step 6: the second closing motion
  LEAP_AFTER_MOTION(7, MOTION_CLOSE_LAST, 4, 7);
  goto done;

last:
  KIT_LABEL(0x09a7e568);  // step 7 and above: the end
  LEAP_END(8);

  LEAP_CLOSE(0x09a7e588, 0x09a7e58c);
}

}  // namespace game::game_task
