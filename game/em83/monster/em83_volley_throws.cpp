// The em83 leap-and-volley action (up through the surface height, a fan of three projectiles on the
// way down), the two fall actions, and the two projectile throws with their companion effect
// object. Once per frame while the action is current; each keeps a 16-byte frame (s0 the actor +8
// and, where a handler keeps its arguments, s1 +4 and s2 +0; ra +12), this file's own choice. Main
// thread only, while em83 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em83.h"

#include "game/em83/monster/em83_steps.h"
#include "game/game_task/actor_core/monster_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em83/em83_monster.h"

namespace game::em83 {
namespace {

using namespace steps;
u32 actor() { return kit::reg(R_S0); }

constexpr u32 FRAME = 16;
constexpr u32 POSTURE_AIRBORNE = 2, POSTURE_SURFACE = 4;
constexpr f32 LEAP_SPEED = 150.0f, FALL_ACCELERATION = -10.0f;
constexpr u32 VOLLEY_JOINT = 1, VOLLEY_SUBTYPE = 36;
constexpr u32 THROW_JOINT = 34, THROW_SUBTYPE = 38;

f32 get(u32 m, u32 off) { return psp_load_float(m + off); }
void set(u32 m, u32 off, f32 v) { psp_store_float(m + off, v); }
void set_posture(u32 m, u32 p) { psp_store_u8(m + GAME_ACTOR_GROUND, p); }

// Degrees as a 16-bit angle: trunc(d * 65536 / 360 + 0.5), the low 16 bits.
u32 degrees_to_angle(u32 degrees) {
  return kit::trunc_w(static_cast<f32>(kit::as_signed(degrees)) * 65536.0f / 360.0f + 0.5f) & 0xFFFF;
}
// The variant's base pitch and spread, in degrees.
u32 volley_pitch_degrees(u32 v) { return v == 0 ? kit::neg(80) : v == 1 ? kit::neg(75) : kit::neg(65); }
u32 volley_spread_degrees(u32 v) { return v == 0 ? 35 : 25; }

}  // namespace

#define EM83_A_MOVE(N)                                                                         \
  do {                                                                                         \
    psp_store_u32(actor() + EM83_MONSTER_MOVE_ANGLES + 4, psp_load_u32(actor() + GAME_ACTOR_YAW)); \
    KIT_CALL_NOADDR_WITH(N, game_task::actor_move_and_accelerate, ::kit::reg(R_S0),            \
                         actor() + EM83_MONSTER_MOVE_ANGLES);                                  \
  } while (0)
// The frame tests of layer 0: TEST (animator, layer 0, FRAME_).
#define EM83_FRAME_TEST(N, TEST, FRAME_)                \
  do {                                                  \
    kit::reg(R_A0) = kit::reg(R_S0) + GAME_ACTOR_ANIMATOR; \
    kit::reg(R_A1) = 0;                                 \
    guest_regs.f[12] = (FRAME_);                        \
    KIT_CALL_NOADDR(N, TEST);                           \
  } while (0)

// 0x09d22f98 em83_leap_volley_action: a0 the actor, a1 the variant (0 to 2, kept in s1). Rises at
// 150.0 to the surface height, falls back through it and fires three projectiles as it lands; the
// pitch (s2) is the variant's base plus +802 AND 3 degrees. 16-byte frame: s2 +0, s1 +4, s0 +8,
// ra +12.
KIT_BODY(em83_leap_volley_action) {
  KIT_BEGIN(em83_leap_volley_action);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame_s1_s2(FRAME));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    KIT_CALL_NOADDR_WITH(1, em83_set_stance, ::kit::reg(R_S0), POSTURE_SURFACE, 0);
    clear_flag2(actor());
    KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, kit::reg(R_S0), 104, 0, 0);
    KIT_CALL_NOADDR_WITH(3, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));
    set(actor(), GAME_ACTOR_LIFT_A, LEAP_SPEED);
    psp_store_u32(actor() + EM83_MONSTER_MOVE_ANGLES, 0);
    psp_store_u32(actor() + EM83_MONSTER_MOVE_ANGLES + 8, 0);
  } else if (step_of(actor()) == 1) {
    EM83_A_MOVE(4);
    if (get(actor(), GAME_ACTOR_POSITION_Y) >= get(actor(), GAME_ACTOR_REFERENCE_HEIGHT)) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(5, game_task::actor_set_motion, kit::reg(R_S0), 146, 0, 0);
      set(actor(), GAME_ACTOR_ACCELERATION + 4, FALL_ACCELERATION);
      set_posture(actor(), POSTURE_AIRBORNE);
    }
  } else if (step_of(actor()) == 2) {
    EM83_A_MOVE(6);
    if (get(actor(), GAME_ACTOR_POSITION_Y) <= get(actor(), GAME_ACTOR_REFERENCE_HEIGHT) &&
        get(actor(), GAME_ACTOR_LIFT_A) < 0.0f) {
      KIT_CALL_NOADDR_WITH(7, em83_effect_burst_spawn, ::kit::reg(R_S0), 0);
      reg(R_S2) = degrees_to_angle(kit::sext16(
          kit::add(volley_pitch_degrees(reg(R_S1)), psp_load_u16(actor() + GAME_ACTOR_ACTION_SEED) & 3) & 0xFFFF));
      KIT_CALL_NOADDR_WITH(8, game_task::spawn_task_object_08, psp_load_u32(TASK_OBJECT_MANAGER_PTR),
                           kit::reg(R_S0), VOLLEY_JOINT, VOLLEY_SUBTYPE, 0, kit::reg(R_S2), 0);
      KIT_CALL_NOADDR_WITH(9, game_task::spawn_task_object_08, psp_load_u32(TASK_OBJECT_MANAGER_PTR),
                           kit::reg(R_S0), VOLLEY_JOINT, VOLLEY_SUBTYPE, 0, kit::reg(R_S2),
                           degrees_to_angle(volley_spread_degrees(reg(R_S1))));
      KIT_CALL_NOADDR_WITH(10, game_task::spawn_task_object_08,
                           psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), VOLLEY_JOINT,
                           VOLLEY_SUBTYPE, 0, kit::reg(R_S2),
                           degrees_to_angle(kit::neg(volley_spread_degrees(reg(R_S1)))));
      set_step(actor(), 3);
      KIT_CALL_NOADDR_WITH(11, game_task::actor_set_motion, kit::reg(R_S0), 160, 0, 0);
      psp_store_u32(actor() + GAME_ACTOR_YAW, kit::add(psp_load_u32(actor() + GAME_ACTOR_YAW), 0x8000) & 0xFFFF);
      set_posture(actor(), POSTURE_SURFACE);
    }
  } else if (step_of(actor()) == 3) {
    if (motion_ended(actor())) {
      set_step(actor(), 4);
      KIT_CALL_NOADDR_WITH(12, em83_end_action_stance4, ::kit::reg(R_S0), 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The fall: from step 0 under -10.0 a frame to rest at the surface height (the surface bit set)
// or at the sunken height with the change (4, 16, 3), repeated while permitted. Numbers N0 .. N7.
#define EM83_FALL(N0, N1, N2, N3, N4, N5, N6, N7)                                         \
  if (step_of(actor()) == 0) {                                                            \
    set_step(actor(), 1);                                                                 \
    clear_flag2(actor());                                                                 \
    KIT_CALL_NOADDR_WITH(N0, game_task::actor_begin_action, ::kit::reg(R_S0));            \
    KIT_CALL_NOADDR_WITH(N1, game_task::actor_set_motion, kit::reg(R_S0), 126, 0, 0);     \
    KIT_CALL_NOADDR_WITH(N2, em83_set_stance, ::kit::reg(R_S0), POSTURE_AIRBORNE, 0);     \
    set(actor(), GAME_ACTOR_ACCELERATION, 0.0f);                                          \
    set(actor(), GAME_ACTOR_ACCELERATION + 4, FALL_ACCELERATION);                         \
    set(actor(), GAME_ACTOR_ACCELERATION + 8, 0.0f);                                      \
    psp_store_u32(actor() + EM83_MONSTER_MOVE_ANGLES, 0);                                 \
    psp_store_u32(actor() + EM83_MONSTER_MOVE_ANGLES + 8, 0);                             \
  } else if (step_of(actor()) == 1) {                                                     \
    EM83_A_MOVE(N3);                                                                      \
    set_posture(actor(), get(actor(), GAME_ACTOR_POSITION_Y) >= get(actor(), GAME_ACTOR_REFERENCE_HEIGHT) \
                             ? POSTURE_AIRBORNE : POSTURE_SURFACE);                       \
    KIT_CALL_NOADDR_WITH(N4, em83_flag20_or_away_test, ::kit::reg(R_S0), 1);              \
    if (kit::reg(R_V0) == 1) {                                                            \
      if (get(actor(), GAME_ACTOR_POSITION_Y) < get(actor(), GAME_ACTOR_REFERENCE_HEIGHT)) { \
        set_posture(actor(), POSTURE_SURFACE);                                            \
        set(actor(), GAME_ACTOR_POSITION_Y, get(actor(), GAME_ACTOR_REFERENCE_HEIGHT));   \
        KIT_CALL_NOADDR_WITH(N5, em83_end_action_stance4, ::kit::reg(R_S0), 0);           \
      }                                                                                   \
    } else if (get(actor(), GAME_ACTOR_POSITION_Y) < get(actor(), GAME_ACTOR_GROUND_HEIGHT)) { \
      set_step(actor(), 2);                                                               \
      set_posture(actor(), 0);                                                            \
      set(actor(), GAME_ACTOR_POSITION_Y, get(actor(), GAME_ACTOR_GROUND_HEIGHT));        \
      MONSTER_CHANGE_ACTION_NOADDR(N6, ::kit::reg(R_S0), 4, 16, 3);                       \
    }                                                                                     \
  } else if (step_of(actor()) == 2) {                                                     \
    if (may_change(actor())) {                                                            \
      set_posture(actor(), 0);                                                            \
      set(actor(), GAME_ACTOR_POSITION_Y, get(actor(), GAME_ACTOR_GROUND_HEIGHT));        \
      MONSTER_CHANGE_ACTION_NOADDR(N7, ::kit::reg(R_S0), 4, 16, 3);                       \
    }                                                                                     \
  }

// 0x09d239c0 em83_fall_action_a: the fall.
KIT_BODY(em83_fall_action_a) {
  KIT_BEGIN(em83_fall_action_a);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(FRAME));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  EM83_FALL(1, 2, 3, 4, 5, 6, 7, 8)
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d23e48 em83_fall_action_b: the fall with +1206 = 2 on every call.
KIT_BODY(em83_fall_action_b) {
  KIT_BEGIN(em83_fall_action_b);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(FRAME));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, 2);
  EM83_FALL(1, 2, 3, 4, 5, 6, 7, 8)
  KIT_FRAME_RETURN();
  KIT_END();
}

// The throw's projectile from joint 34: spawn_task_object_09 (manager, actor, 34, 38, 0, ANGLE,
// 0, the low 16 bits of s1 as a signed value), then the companion effect object.
#define EM83_THROW_SHOT(N0, N1, ANGLE)                                     \
  do {                                                                     \
    kit::reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);                \
    kit::reg(R_A1) = kit::reg(R_S0);                                       \
    kit::reg(R_A2) = THROW_JOINT;                                          \
    kit::reg(R_A3) = THROW_SUBTYPE;                                        \
    kit::reg(R_T0) = 0;                                                    \
    kit::reg(R_T1) = (ANGLE);                                              \
    kit::reg(R_T2) = 0;                                                    \
    kit::reg(R_T3) = kit::sext16(kit::reg(R_S1) & 0xFFFF);                 \
    KIT_CALL_NOADDR(N0, game_task::spawn_task_object_09);                  \
    KIT_CALL_NOADDR_WITH(N1, em83_spawn_class46_object, ::kit::reg(R_S0)); \
  } while (0)

// 0x09d229c0 em83_throw_action_a: a0 the actor, a1 the projectile's byte (s1), a2 the arc (s2: 0
// low, else high). Motion 47 in stance 0, turning until frame 42, the throw at frame 78, the end
// (0) at the motion's end. 16-byte frame: s2 +0, s1 +4, s0 +8, ra +12.
KIT_BODY(em83_throw_action_a) {
  KIT_BEGIN(em83_throw_action_a);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame_s1_s2(FRAME));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    clear_flag2(actor());
    KIT_CALL_NOADDR_WITH(1, em83_set_stance, ::kit::reg(R_S0), 0, 0);
    KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, kit::reg(R_S0), 47, 0, 0);
  } else if (step_of(actor()) == 1) {
    EM83_FRAME_TEST(3, eboot::animation_frame_reached_test, 42.0f);
    if (reg(R_V0) == 0) KIT_CALL_NOADDR_WITH(4, game_task::actor_turn_toward_target,
                                             ::kit::reg(R_S0), 173, 1);
    EM83_FRAME_TEST(5, eboot::animation_frame_window_test, 78.0f);
    if (reg(R_V0) != 0) EM83_THROW_SHOT(6, 7, reg(R_S2) == 0 ? 1092 : 6372);
    if (motion_ended(actor())) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(8, em83_end_action, ::kit::reg(R_S0), 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d22b08 em83_throw_action_b: a0 the actor, a1 the projectile's byte (s1). Motion 145 in
// stance 4, turning until frame 40, the throw at frame 58, bursts at frames 30 and 100, the
// stance-4 end (0) at the motion's end. 16-byte frame: s1 +4, s0 +8, ra +12.
KIT_BODY(em83_throw_action_b) {
  KIT_BEGIN(em83_throw_action_b);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame_s1(FRAME));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    clear_flag2(actor());
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, kit::reg(R_S0), 145, 0, 0);
    KIT_CALL_NOADDR_WITH(2, em83_set_stance, ::kit::reg(R_S0), POSTURE_SURFACE, 0);
  } else if (step_of(actor()) == 1) {
    EM83_FRAME_TEST(3, eboot::animation_frame_reached_test, 40.0f);
    if (reg(R_V0) == 0) KIT_CALL_NOADDR_WITH(4, game_task::actor_turn_toward_target,
                                             ::kit::reg(R_S0), 182, 1);
    EM83_FRAME_TEST(5, eboot::animation_frame_window_test, 58.0f);
    if (reg(R_V0) != 0) EM83_THROW_SHOT(6, 7, 5461);
    EM83_FRAME_TEST(8, eboot::animation_frame_window_test, 30.0f);
    if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(9, em83_effect_burst_spawn, ::kit::reg(R_S0), 0);
    EM83_FRAME_TEST(10, eboot::animation_frame_window_test, 100.0f);
    if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(11, em83_effect_burst_spawn, ::kit::reg(R_S0), 0);
    if (motion_ended(actor())) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(12, em83_end_action_stance4, ::kit::reg(R_S0), 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em83
