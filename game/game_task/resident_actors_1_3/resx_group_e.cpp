// ResidentActorX's action group E: the two thrown sequences (reported once to the WorldState,
// thrown along +864, airborne until the floor, landing, lying with a linked world object, fading
// out, then action (5, 2)) and the wait for the WorldState's record. Each sequence dispatches its
// step byte through a table of the overlay's data to step handlers inside it.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_actors_1_3/resident_actor_x.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::game_task {
namespace {

using action_step::advance_step;
using action_step::count_down;
using action_step::motion_over;
using action_step::set_step;
using action_step::step_of;

constexpr u32 THROWN_COUNTDOWNS = 10;     // +862 and +698 on every frame of a thrown sequence
constexpr u32 MOTION_THROWN_AHEAD = 62;   // the throw's direction within half a turn ahead
constexpr u32 MOTION_THROWN_BEHIND = 67;
constexpr u32 MOTION_LANDED = 63;
constexpr u32 MOTION_LYING = 64;
constexpr u32 LANDED_TIMER = 150;
constexpr u32 LYING_TIMER = 60;
constexpr u32 LINKED_TIMER = 900;
constexpr u32 LINKED_TIMER_KIND4 = 2400;
constexpr u32 LONG_LYING_KIND = 4;
constexpr u32 FADE_FRAMES = 60;
constexpr u32 FLAT_START_FRAME = 10;
constexpr f32 WIND_UP_FRAME = std::bit_cast<f32>(0x41200000u);  // 10.0
constexpr f32 HIGH_BACK = std::bit_cast<f32>(0xC1980000u);      // -19.0
constexpr f32 HIGH_UP = std::bit_cast<f32>(0x41A00000u);        // 20.0
constexpr f32 HIGH_GRAVITY = std::bit_cast<f32>(0xC0051EB8u);   // -2.08
constexpr f32 HIGH_PUSH = std::bit_cast<f32>(0x3ECCCCCDu);      // 0.4
constexpr f32 FADE_LENGTH = std::bit_cast<f32>(0x42700000u);    // 60.0
constexpr f32 FADE_FULL = std::bit_cast<f32>(0x437F0000u);      // 255.0
constexpr u32 AWAIT_MODE = 2;

u32 thrown_motion(u32 actor) {
  return resx::throw_relative(actor) < HALF_TURN ? MOTION_THROWN_AHEAD : MOTION_THROWN_BEHIND;
}

// The high throw: the local vectors (0, 0, -19) and (0, 0, 0.4) turned by +864 + 0x8000, with the
// vertical parts 20.0 and -2.08.
void high_throw(u32 actor) {
  const f32 theta = vec::angle_radians(psp_load_u16(actor + GAME_ACTOR_THROW_ANGLE) + HALF_TURN);
  const f32 s = vec::vsin(theta), c = vec::vcos(theta);
  psp_store_float(actor + GAME_ACTOR_VELOCITY, HIGH_BACK * s);
  psp_store_float(actor + GAME_ACTOR_LIFT_A, HIGH_UP);
  psp_store_float(actor + GAME_ACTOR_FORWARD_SPEED, HIGH_BACK * c);
  psp_store_float(actor + GAME_ACTOR_ACCELERATION, HIGH_PUSH * s);
  psp_store_float(actor + GAME_ACTOR_ACCELERATION_Y, HIGH_GRAVITY);
  psp_store_float(actor + GAME_ACTOR_ACCELERATION_Z, HIGH_PUSH * c);
}

void fade_level(u32 actor) {
  const f32 left = static_cast<f32>(kit::as_signed(psp_load_u32(actor + GAME_ACTOR_STEP_TIMER)));
  psp_store_u8(actor + GAME_ACTOR_FADE_LEVEL, kit::trunc_w(left / FADE_LENGTH * FADE_FULL) & 0xFF);
}

}  // namespace

// The per-frame prologue of a thrown sequence (actor in s0): its countdowns, the status cleared.
#define THROWN_PROLOGUE(N)                                                   \
  do {                                                                       \
    psp_store_u16(reg(R_S0) + GAME_ACTOR_SCAN_HOLD, THROWN_COUNTDOWNS);      \
    psp_store_u16(reg(R_S0) + GAME_ACTOR_COUNTDOWN_698_, THROWN_COUNTDOWNS); \
    reg(R_A0) = reg(R_S0);                                                   \
    reg(R_A1) = 0;                                                           \
    reg(R_A2) = 0;                                                           \
    KIT_CALL_NOADDR(N, actor_set_status);                                    \
  } while (0)

// Airborne: the braking rule (z, then x when X_TOO), the gravity move and, on the floor, the
// landing motion with its wait.
#define THROWN_AIRBORNE(N, X_TOO)                                                           \
  do {                                                                                      \
    resx::stop_braking(reg(R_S0), 8);                                                       \
    if (X_TOO) resx::stop_braking(reg(R_S0), 0);                                            \
    KIT_CALL_NOADDR_WITH(N##1, actor_apply_gravity, kit::reg(R_S0));                        \
    if (reg(R_V0) != 0) {                                                                   \
      advance_step(reg(R_S0));                                                              \
      KIT_CALL_NOADDR_WITH(N##2, actor_set_motion, kit::reg(R_S0), MOTION_LANDED, 6, 0);    \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);                                       \
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, LANDED_TIMER);                       \
      KIT_CALL_NOADDR_WITH(N##3, eboot::actor_clear_velocity_acceleration, kit::reg(R_S0)); \
    }                                                                                       \
  } while (0)

// Landed: once the landing motion is over, the lying motion and the linked world object.
#define THROWN_LANDED(N)                                                                                  \
  do {                                                                                                    \
    if (!motion_over(reg(R_S0))) break;                                                                   \
    advance_step(reg(R_S0));                                                                              \
    KIT_CALL_NOADDR_WITH(N##1, actor_set_motion, kit::reg(R_S0), MOTION_LYING, 0, 0);                     \
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, LYING_TIMER);                                        \
    KIT_CALL_NOADDR_WITH(N##2, actor_create_linked_object, kit::reg(R_S0));                               \
    psp_store_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS,                                                 \
                  psp_load_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS) & ~GAME_ACTOR_STATE_LINK_PENDING); \
  } while (0)

// Lying: the linked object follows the actor; once the lying motion is over, the time it lies.
#define THROWN_LYING(N)                                                                                 \
  do {                                                                                                  \
    KIT_CALL_NOADDR_WITH(N, actor_update_linked_object, kit::reg(R_S0));                                \
    if (!motion_over(reg(R_S0))) break;                                                                 \
    advance_step(reg(R_S0));                                                                            \
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER,                                                    \
                  psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == LONG_LYING_KIND ? LINKED_TIMER_KIND4 \
                                                                                   : LINKED_TIMER);     \
  } while (0)

// Linked: until the time runs out or the linked object is gone; then it is released.
#define THROWN_LINKED(N)                                                      \
  do {                                                                        \
    if (count_down(reg(R_S0))) {                                              \
      KIT_CALL_NOADDR_WITH(N##1, actor_update_linked_object, kit::reg(R_S0)); \
      if (kit::as_signed(reg(R_V0)) > 0) break;                               \
    }                                                                         \
    advance_step(reg(R_S0));                                                  \
    KIT_CALL_NOADDR_WITH(N##2, actor_release_linked_object, kit::reg(R_S0));  \
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, FADE_FRAMES);            \
  } while (0)

// Fade: the level by the frames left; at the end out of view and the change to (5, 2) in mode 4,
// whose call (at SITE) returns into the sequence's common return.
#define THROWN_FADE(SITE)                                                      \
  do {                                                                         \
    if (count_down(reg(R_S0))) {                                               \
      fade_level(reg(R_S0));                                                   \
      goto leave;                                                              \
    }                                                                          \
    action_step::leave_view(reg(R_S0));                                        \
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FADE_LEVEL, 0);                        \
    reg(R_A0) = reg(R_S0);                                                     \
    reg(R_A1) = 5;                                                             \
    reg(R_A2) = 2;                                                             \
    reg(R_A3) = 4;                                                             \
  } while (0);                                                                 \
  KIT_CALL_TO(SITE, action_step::change_action_method(reg(R_S0)))

// 0x09ae2ae8 resx_action_thrown_a: a0 = actor. The wind-up and high throw. The guest gives no
// frame layout; 16 bytes: ra at +12, s0 (the actor) at +0. The step handlers are entered through
// RESX_THROWN_A_STEPS with the step in v0 and leave through the common return 0x09ae2fc4.
KIT_ENTRIES(resx_action_thrown_a, inner(0x09ae2b3c), inner(0x09ae2bac), inner(0x09ae2da8), inner(0x09ae2e40),
            inner(0x09ae2e94), inner(0x09ae2ee0), inner(0x09ae2f20), inner(0x09ae2fc4));
KIT_BODY(resx_action_thrown_a) {
  KIT_BEGIN(resx_action_thrown_a);
  KIT_FRAME_OPEN(STEP_FRAME_LAYOUT);
  kit::reg(R_S0) = kit::reg(R_A0);
  THROWN_PROLOGUE(1);
  reg(R_V0) = step_of(reg(R_S0));
  if (reg(R_V0) >= RESX_THROWN_A_STEP_COUNT) goto leave;
  reg(R_A0) = reg(R_S0);
  KIT_JUMP(psp_load_u32(RESX_THROWN_A_STEPS + 4 * reg(R_V0)));

  KIT_LABEL(0x09ae2b3c);  // resx_thrown_a_start
  set_step(reg(R_S0), 1);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), thrown_motion(reg(R_S0)), 0, 0);
  KIT_CALL_NOADDR_WITH(3, eboot::record_sequence_step, psp_load_u32(PLAY_STATE_PTR), reg(R_S0));
  goto leave;

  KIT_LABEL(0x09ae2bac);  // resx_thrown_a_launch: at frame 10 of the wind-up
  reg(R_A0) = reg(R_S0) + GAME_ACTOR_ANIMATOR;
  reg(R_A1) = 0;
  guest_regs.f[12] = WIND_UP_FRAME;
  KIT_CALL_NOADDR(4, eboot::animation_frame_reached_test);
  if (reg(R_V0) != 0) {
    set_step(reg(R_S0), 2);
    KIT_CALL_NOADDR_WITH(5, eboot::actor_clear_acceleration, kit::reg(R_S0));
    high_throw(reg(R_S0));
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, GAME_ACTOR_IN_THE_AIR);
  }
  goto leave;

  KIT_LABEL(0x09ae2da8);  // resx_thrown_a_airborne
  THROWN_AIRBORNE(6, true);
  goto leave;

  KIT_LABEL(0x09ae2e40);  // resx_thrown_a_landed
  THROWN_LANDED(7);
  goto leave;

  KIT_LABEL(0x09ae2e94);  // resx_thrown_a_lying
  THROWN_LYING(8);
  goto leave;

  KIT_LABEL(0x09ae2ee0);  // resx_thrown_a_linked
  THROWN_LINKED(9);
  goto leave;

  KIT_LABEL(0x09ae2f20);  // resx_thrown_a_fade
  THROWN_FADE(0x09ae2fbc);
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae2fd8 resx_action_thrown_b: a0 = actor. The flat throw at once, from frame 10 of the
// motion. 16 bytes: ra at +12, s0 (the actor) at +0; the step handlers are entered through
// RESX_THROWN_B_STEPS and leave through the common return 0x09ae3424.
KIT_ENTRIES(resx_action_thrown_b, inner(0x09ae302c), inner(0x09ae322c), inner(0x09ae32a0), inner(0x09ae32f4),
            inner(0x09ae3340), inner(0x09ae3380), inner(0x09ae3424));
KIT_BODY(resx_action_thrown_b) {
  KIT_BEGIN(resx_action_thrown_b);
  KIT_FRAME_OPEN(STEP_FRAME_LAYOUT);
  kit::reg(R_S0) = kit::reg(R_A0);
  THROWN_PROLOGUE(1);
  reg(R_V0) = step_of(reg(R_S0));
  if (reg(R_V0) >= RESX_THROWN_B_STEP_COUNT) goto leave;
  reg(R_A0) = reg(R_S0);
  KIT_JUMP(psp_load_u32(RESX_THROWN_B_STEPS + 4 * reg(R_V0)));

  KIT_LABEL(0x09ae302c);  // resx_thrown_b_start
  set_step(reg(R_S0), 1);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, GAME_ACTOR_IN_THE_AIR);
  KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), thrown_motion(reg(R_S0)), 0, FLAT_START_FRAME);
  KIT_CALL_NOADDR_WITH(3, eboot::record_sequence_step, psp_load_u32(PLAY_STATE_PTR), reg(R_S0));
  KIT_CALL_NOADDR_WITH(4, eboot::actor_clear_acceleration, kit::reg(R_S0));
  resx::flat_throw(reg(R_S0));
  goto leave;

  KIT_LABEL(0x09ae322c);  // resx_thrown_b_airborne
  THROWN_AIRBORNE(5, false);
  goto leave;

  KIT_LABEL(0x09ae32a0);  // resx_thrown_b_landed
  THROWN_LANDED(6);
  goto leave;

  KIT_LABEL(0x09ae32f4);  // resx_thrown_b_lying
  THROWN_LYING(7);
  goto leave;

  KIT_LABEL(0x09ae3340);  // resx_thrown_b_linked
  THROWN_LINKED(8);
  goto leave;

  KIT_LABEL(0x09ae3380);  // resx_thrown_b_fade
  THROWN_FADE(0x09ae341c);
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae3438 resx_action_await_record: a0 = actor. Only on step 0, which it never leaves: while
// the WorldState has no usable record for the actor its mode byte is 2, then back to (0, 1).
KIT_BODY(resx_action_await_record) {
  KIT_BEGIN(resx_action_await_record);
  KIT_FRAME_OPEN(STEP_FRAME_LAYOUT);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(1, eboot::record_mode46_value);
    if (reg(R_V0) == 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_MODE, AWAIT_MODE);
    } else {
      MONSTER_CHANGE_ACTION_NOADDR(2, kit::reg(R_S0), 0, 1, 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
