// The em75 burst and launch attacks: motion 55 with two class-0x28 bursts from joint 33 and their
// objects (kind 76) or an em75_e and an em75_a task object (other kinds); motion 85, then motion
// 86 with a class-0x0d effect, a camera effect and a class-07 task object launched ahead of the
// actor by its size. Guest code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/em75.h"

#include "game/em75/monster/effect_forms.h"
#include "game/em75/monster/step_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::em75 {

using kit::reg;
using steps::set_step;
using steps::step_of;

namespace {

constexpr u32 KIND_76 = 76, KIND_88 = 88;
// The burst attack's frame: the class-0x28 spawner's two stack words at +0 and +4, joint 33's
// position at +16, s0 (the actor) +32, s1 (the variant) +36, ra +44.
constexpr u32 BURST_FRAME = 48, JOINT_AT = 16, BURST_S0 = 32, BURST_S1 = 36, BURST_RA = 44;
constexpr u32 BURST_JOINT = 33;
// The launch's frame: s0 (the actor) +0, ra +12, the point +16, the launch vector +32, the angles
// +48, the matrix +64.
constexpr u32 LAUNCH_FRAME = 128, LAUNCH_S0 = 0, LAUNCH_RA = 12, FRAME_POINT_AT = 16, FRAME_VECTOR_AT = 32, FRAME_ANGLES_AT = 48,
              FRAME_MATRIX_AT = 64;
constexpr u32 LAUNCH_MARK = 2;  // +1216 from frame 120 of motion 85
constexpr f32 LAUNCH_DISTANCE = 500.0f;

}  // namespace

// burst(CODE, A3, T0, T2): a class-0x28 burst from joint 33 along the yaw.
#define EM75_BURST(N, CODE, A3, T0, T2)                                                          \
  reg(R_A0) = reg(R_S0);                                                                        \
  reg(R_A1) = effect::at_sp(JOINT_AT);                                                          \
  reg(R_A2) = BURST_JOINT;                                                                      \
  KIT_CALL_NOADDR(N##0, eboot::model_joint_position_get);                                       \
  effect::stack_words({17, steps::kind_of(reg(R_S0))});                                         \
  reg(R_A0) = (CODE);                                                                           \
  reg(R_A1) = reg(R_S0);                                                                        \
  reg(R_A2) = effect::at_sp(JOINT_AT);                                                          \
  reg(R_A3) = (A3);                                                                             \
  reg(R_T0) = (T0);                                                                             \
  reg(R_T1) = 7;                                                                                \
  reg(R_T2) = (T2);                                                                             \
  reg(R_T3) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + steps::kind_of(reg(R_S0))));      \
  guest_regs.f[12] = 6450.0f;                                                                   \
  guest_regs.f[13] = effect::radians(psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW));                 \
  KIT_CALL_NOADDR(N##1, game_sub::spawn_class28)

// 0x09d2cde8 em75_action_burst_attack: a0 the actor, a1 the variant (kept in s1, handed to the
// em75_e task object). Motion 55; kind 88 a class-0x49 object first; sound 25 at joint 33 at
// frame 150; then kind 76's bursts at frames 124 and 150 or the other kinds' task objects at
// frames 140 and 122; the finish.
constexpr kit::frame_layout EM75_ACTION_BURST_ATTACK_FRAME{
    BURST_FRAME, {{R_RA, BURST_RA}, {R_S1, BURST_S1}, {R_S0, BURST_S0}}};
KIT_BODY(em75_action_burst_attack) {
  KIT_BEGIN(em75_action_burst_attack);
  KIT_FRAME_OPEN(EM75_ACTION_BURST_ATTACK_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (step_of(reg(R_S0)) == 0) {
    EM75_START(1, 55);
  } else {
    if (step_of(reg(R_S0)) == 1) {
      if (steps::kind_of(reg(R_S0)) == KIND_88) {
        KIT_CALL_NOADDR_WITH(2, em75_spawn_class49_on_entity, ::kit::reg(R_S0));
      }
      set_step(reg(R_S0), 2);
    }
    if (step_of(reg(R_S0)) == 2) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 150;
      reg(R_A2) = 25;
      reg(R_A3) = BURST_JOINT;
      KIT_CALL_NOADDR(3, em75_frame_sound_at_joint);
      if (steps::kind_of(reg(R_S0)) == KIND_76) {
        EM75_FRAME_WINDOW(4, 124.0f);
        if (reg(R_V0) != 0) {
          EM75_BURST(5, 52, 85, 1, 27);
        }
        EM75_FRAME_WINDOW(6, 150.0f);
        if (reg(R_V0) != 0) {
          KIT_CALL_NOADDR_WITH(7, em75_spawn_class20_on_entity, ::kit::reg(R_S0));
          KIT_CALL_NOADDR_WITH(8, game_task::spawn_task_object_em75_b,
                               psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 2);
          KIT_CALL_NOADDR_WITH(9, game_task::spawn_task_object_em75_b,
                               psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 1);
          EM75_BURST(10, 18, 85, 21, 26);
        }
      } else {
        EM75_FRAME_WINDOW(11, 140.0f);
        if (reg(R_V0) != 0) {
          reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
          reg(R_A1) = reg(R_S0);
          reg(R_A2) = 1;
          reg(R_A3) = reg(R_S1);
          reg(R_T0) = 0;
          reg(R_T1) = 0;
          reg(R_T2) = 0;
          KIT_CALL_NOADDR(12, game_task::spawn_task_object_em75_e);
        }
        EM75_FRAME_WINDOW(13, 122.0f);
        if (reg(R_V0) != 0) {
          KIT_CALL_NOADDR_WITH(14, game_task::spawn_task_object_em75_a,
                               psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 32);
        }
      }
      if (steps::played_out(reg(R_S0))) {
        steps::next_step(reg(R_S0));
        KIT_CALL_NOADDR_WITH(15, ::game::em75::em75_action_finish, ::kit::reg(R_S0), 0, 0);
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// A matrix step ROUTINE(M, M, the angle at ANGLE of the angle vector).
#define EM75_ROTATE(N, ROUTINE, ANGLE)                                     \
  reg(R_A0) = effect::at_sp(FRAME_MATRIX_AT);                                    \
  reg(R_A1) = effect::at_sp(FRAME_MATRIX_AT);                                    \
  guest_regs.f[12] = psp_load_float(effect::at_sp(FRAME_ANGLES_AT + 4 * (ANGLE))); \
  KIT_CALL_NOADDR(N, ROUTINE)

// 0x09d2d5c0 em75_action_launch_attack: a0 the actor. Motion 85 (+1216 := 2 from frame 120), then
// motion 86 with a class-0x0d effect, camera effect 5 and a class-07 task object 500 x size ahead
// of the actor in its own orientation; the finish.
constexpr kit::frame_layout EM75_ACTION_LAUNCH_ATTACK_FRAME{
    LAUNCH_FRAME, {{R_RA, LAUNCH_RA}, {R_S0, LAUNCH_S0}}};
KIT_BODY(em75_action_launch_attack) {
  KIT_BEGIN(em75_action_launch_attack);
  KIT_FRAME_OPEN(EM75_ACTION_LAUNCH_ATTACK_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    EM75_START(1, 85);
  } else if (step_of(reg(R_S0)) == 1) {
    EM75_FRAME_REACHED(2, 120.0f);
    if (reg(R_V0) != 0) psp_store_u8(reg(R_S0) + GAME_ACTOR_HIT_LOCKOUT, LAUNCH_MARK);
    if (steps::played_out(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 86, 0, 0);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 2;
      reg(R_A2) = 7;
      guest_regs.f[12] = 10.0f;
      KIT_CALL_NOADDR(4, game_sub::spawn_class0d_at_entity_scaled);
      reg(R_A0) = psp_load_u32(CAMERA_PTR);
      reg(R_A1) = 5;
      reg(R_A2) = reg(R_S0);
      reg(R_A3) = 1;
      KIT_CALL_NOADDR(5, eboot::camera_shake_from_actor_ranged);
      effect::copy_quad(effect::at_sp(FRAME_POINT_AT), reg(R_S0) + GAME_ACTOR_POSITION);
      effect::store_quad(effect::at_sp(FRAME_VECTOR_AT), 0.0f, 0.0f,
                         static_cast<f32>(psp_load_u16(reg(R_S0) + GAME_ACTOR_SIZE_PERCENT)) / 100.0f * LAUNCH_DISTANCE,
                         0.0f);
      reg(R_A0) = effect::at_sp(FRAME_ANGLES_AT);
      reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_PITCH);
      KIT_CALL_NOADDR(6, em75_angles_to_radians);
      reg(R_A0) = effect::at_sp(FRAME_MATRIX_AT);
      KIT_CALL_NOADDR(7, em75_matrix_identity);
      EM75_ROTATE(8, em75_matrix_rotate_y, 1);
      EM75_ROTATE(9, em75_matrix_rotate_x, 0);
      EM75_ROTATE(10, em75_matrix_rotate_z, 2);
      for (u32 row = 0; row < 3; ++row) {
        f32 o = 0.0f;
        for (u32 c = 0; c < 3; ++c) {
          const f32 term = psp_load_float(effect::at_sp(FRAME_VECTOR_AT + 4 * c)) * psp_load_float(effect::at_sp(FRAME_MATRIX_AT + 16 * row + 4 * c));
          o = c == 0 ? term : o + term;
        }
        psp_store_float(effect::at_sp(FRAME_POINT_AT + 4 * row), psp_load_float(effect::at_sp(FRAME_POINT_AT + 4 * row)) + o);
      }
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      reg(R_A1) = reg(R_S0);
      reg(R_A2) = effect::at_sp(FRAME_POINT_AT);
      reg(R_A3) = 18;
      KIT_CALL_NOADDR(11, game_task::spawn_task_object_07);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (steps::played_out(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      KIT_CALL_NOADDR_WITH(12, ::game::em75::em75_action_finish, ::kit::reg(R_S0), 0, 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em75
