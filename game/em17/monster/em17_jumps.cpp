// The em17 jump and leap actions: the straight jump from motion 119 to the landing in motion 122
// (one with a heavy fall past the top), and the leap from frame 96 of motion 18 on flight curve set
// 2 with its straight descent and landing. Each ends its update with the floor tail. Each runs
// once per update from the action run with the monster in a0. Main thread only, while the em17
// overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/em17.h"

#include <bit>

#include "game/em17/monster/em17_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em17/em17_monster.h"

namespace game::em17 {
namespace {

using kit::reg;
using namespace steps;

constexpr u32 AIR_STANCE = 2;
constexpr f32 TAKE_OFF_FRAME = 70.0f, TAKE_OFF_SPEED = 73.0f, TAKE_OFF_GRAVITY = -3.38f;
constexpr f32 HEAVY_GRAVITY = std::bit_cast<f32>(0xC1873334u);  // -16.900002
constexpr f32 FALL_LIMIT = -100.0f, LANDING_BAND = 100.0f, DESCEND_WITHIN = 800.0f;
constexpr u32 LEAP_BLEND = 10, LEAP_FRAME = 96, LEAP_CURVES = 2, LAND_EVENT = 2, LANDING_COUNTDOWN = 150;

void monster_arg(u32 m) { reg(R_A0) = m; }
f32 height(u32 m) { return psp_load_float(m + GAME_ACTOR_POSITION_Y); }
f32 floor_height(u32 m) { return psp_load_float(m + GAME_ACTOR_GROUND_HEIGHT); }
void to_floor(u32 m) { psp_store_float(m + GAME_ACTOR_POSITION_Y, floor_height(m)); }
// The triple (0, yaw, 0) stored, without the move's registers.
void set_triple(u32 m) {
  psp_store_u32(m + EM17_MONSTER_MOVE_ANGLES, 0);
  psp_store_u32(m + EM17_MONSTER_MOVE_ANGLES + 4, psp_load_u32(m + GAME_ACTOR_YAW));
  psp_store_u32(m + EM17_MONSTER_MOVE_ANGLES + 8, 0);
}
void triple_args(u32 m) {
  reg(R_A0) = m;
  reg(R_A1) = kit::add(m, EM17_MONSTER_MOVE_ANGLES);
}
// The fall past the top: the heavy gravity for HEAVY, the speed held at -100; true when the height
// is then within the landing band of the floor.
bool falls_to_landing(u32 m, bool heavy) {
  if (heavy) psp_store_float(m + GAME_ACTOR_ACCELERATION + 4, HEAVY_GRAVITY);
  if (psp_load_float(m + GAME_ACTOR_LIFT_A) < FALL_LIMIT) psp_store_float(m + GAME_ACTOR_LIFT_A, FALL_LIMIT);
  return height(m) <= floor_height(m) + LANDING_BAND * psp_load_float(m + GAME_ACTOR_SIZE + 4);
}

}  // namespace

// The jump: motion 119, the take-off at frame 70 (73 up, gravity -3.38), the fall, the landing
// within 100 x size of the floor in motion 122, and the end; HEAVY makes the gravity -16.900002
// from the first update past the top.
#define EM17_JUMP(F, HEAVY)                                                        \
  KIT_BODY(F) {                                                                    \
    KIT_BEGIN(F);                                                                  \
    KIT_FRAME_OPEN(::game::em17::steps::STEP_FRAME);                               \
    kit::reg(R_S0) = kit::reg(R_A0);                                               \
    if (step_of(reg(R_S0)) == 0) {                                                 \
      set_step(reg(R_S0), 1);                                                      \
      set_stance(reg(R_S0), 0);                                                    \
      clear_motion_starting(reg(R_S0));                                            \
      motion_args(reg(R_S0), 119);                                                 \
      KIT_CALL_NOADDR(1, game_task::actor_set_motion);                             \
      monster_arg(reg(R_S0));                                                      \
      KIT_CALL_NOADDR(2, eboot::actor_clear_velocity_acceleration);                \
    }                                                                              \
    if (step_of(reg(R_S0)) == 1) {                                                 \
      frame_args(reg(R_S0), TAKE_OFF_FRAME);                                       \
      KIT_CALL_NOADDR(3, eboot::animation_frame_window_test);                      \
      if (reg(R_V0) == 1) {                                                        \
        set_step(reg(R_S0), 2);                                                    \
        psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, TAKE_OFF_SPEED);            \
        psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION + 4, TAKE_OFF_GRAVITY); \
        psp_store_u8(reg(R_S0) + EM17_MONSTER_SURVIVAL_HOLD, 0);                   \
        set_stance(reg(R_S0), AIR_STANCE);                                         \
        set_triple(reg(R_S0));                                                     \
      }                                                                            \
    } else if (step_of(reg(R_S0)) == 2) {                                          \
      triple_args(reg(R_S0));                                                      \
      KIT_CALL_NOADDR(4, game_task::actor_move_and_accelerate);                    \
      if (!(psp_load_float(reg(R_S0) + GAME_ACTOR_LIFT_A) > 0.0f) &&               \
          falls_to_landing(reg(R_S0), (HEAVY))) {                                  \
        motion_args(reg(R_S0), 122);                                               \
        KIT_CALL_NOADDR(5, game_task::actor_set_motion);                           \
        set_stance(reg(R_S0), 0);                                                  \
        to_floor(reg(R_S0));                                                       \
        set_step(reg(R_S0), 3);                                                    \
        monster_arg(reg(R_S0));                                                    \
        KIT_CALL_NOADDR(6, eboot::actor_clear_velocity_acceleration);              \
      }                                                                            \
    } else if (step_of(reg(R_S0)) == 3) {                                          \
      if (layer_ended(reg(R_S0))) {                                                \
        next_step(reg(R_S0));                                                      \
        monster_arg(reg(R_S0));                                                    \
        KIT_CALL_NOADDR(7, em17_end_action);                                       \
      }                                                                            \
    }                                                                              \
    floor_clamp(reg(R_S0));                                                        \
    KIT_FRAME_RETURN();                                                            \
    KIT_END();                                                                     \
  }

// 0x09d229a0 em17_action_jump_119_122: a0 the monster.
EM17_JUMP(em17_action_jump_119_122, false)

// 0x09d23690 em17_action_jump_119_122_heavy_fall: a0 the monster.
EM17_JUMP(em17_action_jump_119_122_heavy_fall, true)

// 0x09d22548 em17_action_leap_from_frame_96: a0 the monster. Motion 18 from frame 96 with flight
// curve set 2; once it has ended, the descent when a curve has run out within 800 of the floor;
// the touch-down in motion 19 with camera event 2; the end with the landing countdown at 150.
KIT_BODY(em17_action_leap_from_frame_96) {
  KIT_BEGIN(em17_action_leap_from_frame_96);
  KIT_FRAME_OPEN(::game::em17::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 18;
    reg(R_A2) = LEAP_BLEND;
    reg(R_A3) = LEAP_FRAME;
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    monster_arg(reg(R_S0));
    reg(R_A1) = LEAP_CURVES;
    KIT_CALL_NOADDR(2, em17_move_curves_start);
    set_stance(reg(R_S0), AIR_STANCE);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_SPECIAL_DOWN, 0);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_REACTION_1521, 0);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);
  } else if (step_of(reg(R_S0)) == 1) {
    monster_arg(reg(R_S0));
    KIT_CALL_NOADDR(3, em17_move_curves_step);
    if (layer_ended(reg(R_S0))) set_step(reg(R_S0), 2);
  } else if (step_of(reg(R_S0)) == 2) {
    monster_arg(reg(R_S0));
    KIT_CALL_NOADDR(4, em17_move_curves_step);
    if ((reg(R_V0) & 0xFF) != 0 && height(reg(R_S0)) <= floor_height(reg(R_S0)) + DESCEND_WITHIN) {
      set_step(reg(R_S0), 3);
      motion_args(reg(R_S0), 11);
      KIT_CALL_NOADDR(5, game_task::actor_set_motion);
      monster_arg(reg(R_S0));
      KIT_CALL_NOADDR(6, eboot::actor_clear_velocity_acceleration);
      floor_clamp(reg(R_S0));
      touch_down_speed(reg(R_S0));
    }
  } else if (step_of(reg(R_S0)) == 3) {
    move_args(reg(R_S0));
    KIT_CALL_NOADDR(7, game_task::actor_move_by_velocity);
    if (height(reg(R_S0)) <= floor_height(reg(R_S0))) {
      set_step(reg(R_S0), 4);
      motion_args(reg(R_S0), 19);
      KIT_CALL_NOADDR(8, game_task::actor_set_motion);
      set_stance(reg(R_S0), 0);
      to_floor(reg(R_S0));
      camera_args(reg(R_S0), LAND_EVENT);
      KIT_CALL_NOADDR(9, eboot::camera_shake_from_actor);
    }
  } else if (step_of(reg(R_S0)) == 4) {
    if (layer_ended(reg(R_S0))) {
      psp_store_u16(reg(R_S0) + EM17_MONSTER_COUNTDOWN, LANDING_COUNTDOWN);
      next_step(reg(R_S0));
      monster_arg(reg(R_S0));
      KIT_CALL_NOADDR(10, em17_end_action);
    }
  }
  floor_clamp(reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em17
