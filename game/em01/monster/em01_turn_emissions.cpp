// The em01 turn-in-place emission actions: a turn to the target player, then one long motion
// that emits from the model's joints at fixed frames and spawns small effects at point 26 over a
// band of frames; one ends at the motion's end, the twins and the volley repeat against a new
// target while their counter lasts. Main thread only, while em01 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em01.h"

#include "game/em01/monster/em01_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em01/em01_monster.h"
#include "game_records/em01/globals.h"

namespace game::em01 {
namespace {

using namespace steps;

constexpr u32 TURN_THRESHOLD = 3640, SMALL_TURN = 3, TURN_RIGHT = 6, TURN_LEFT = 5;
constexpr u32 POINT = 26, EVERY_FOURTH = 3;
constexpr u32 CLASS11_JOINT = 36, TASK_JOINT = 34;

// 16 bytes: the twins keep s0 (the actor's own block) +4 and s1 (the actor) +8; the three-emission
// action s0 (the actor) +8; ra +12.
constexpr u32 TWIN_S0 = 4, TWIN_S1 = 8;
// The turn, emit and hop action: s0 (the descent's sub-state result) +0, s1 (the variant) +4,
// s2 (the actor) +8, ra +12.
constexpr u32 HOP_S0 = 0, HOP_S1 = 4, HOP_S2 = 8, HOP_STEPS = 7;
constexpr f32 DESCENT_HEIGHT = 372.0f;
constexpr u32 SHAKE_KIND = 2;

inline bool fourth_frame() {
  return (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) & EVERY_FOURTH) == 0;
}

// A pitch of A degrees, or B when bit 0 of the action seed is set.
inline u32 seeded_pitch(u32 m, f32 a, f32 b) {
  const f32 d = (psp_load_u16(m + GAME_ACTOR_ACTION_SEED) & 1) != 0 ? b : a;
  return kit::trunc_w(d * 65536.0f / 360.0f + 0.5f);
}

}  // namespace
}  // namespace game::em01

// The turn toward the target player, then MOTION with bit 1 of the flag word cleared. WHO is the
// actor's register. Numbers N0, N1.
#define EM01_TURN_THEN_MOTION(N, WHO, MOTION)                                    \
  reg(R_A0) = (WHO);                                                             \
  reg(R_A1) = TURN_THRESHOLD;                                                    \
  reg(R_A2) = SMALL_TURN;                                                        \
  reg(R_A3) = TURN_RIGHT;                                                        \
  reg(R_T0) = TURN_LEFT;                                                         \
  KIT_CALL_NOADDR(N##0, game_task::actor_turn_to_target_step);                   \
  if (reg(R_V0) != 0) {                                                          \
    advance(WHO);                                                                \
    clear_start_bit(WHO);                                                        \
    reg(R_A0) = (WHO);                                                           \
    reg(R_A1) = (MOTION);                                                        \
    reg(R_A2) = 0;                                                               \
    reg(R_A3) = 0;                                                               \
    KIT_CALL_NOADDR(N##1, game_task::actor_set_motion);                          \
  }

// A layer-0 frame test TEST of WHO's animator at FRAME_. N numbers the call.
#define EM01_WHO_FRAME(N, TEST, WHO, FRAME_)                       \
  do {                                                             \
    reg(R_A0) = kit::add((WHO), GAME_ACTOR_ANIMATOR);              \
    reg(R_A1) = 0;                                                 \
    guest_regs.f[12] = (FRAME_);                                   \
    KIT_CALL_NOADDR(N, eboot::TEST);                               \
  } while (0)

// The emission of WHO with the pitch PITCH and the yaw offset YAW. Numbers N0-N2.
#define EM01_JOINT_EMISSION(N, WHO, PITCH, YAW)                                 \
  do {                                                                          \
    const u32 em01_pitch = (PITCH);                                             \
    reg(R_A0) = (WHO);                                                          \
    reg(R_A1) = CLASS11_JOINT;                                                  \
    reg(R_A2) = 1;                                                              \
    reg(R_A3) = 0;                                                              \
    KIT_CALL_NOADDR(N##0, game_sub::spawn_class11_at_joint);                    \
    reg(R_A0) = (WHO);                                                          \
    reg(R_A1) = CLASS11_JOINT;                                                  \
    reg(R_A2) = 2;                                                              \
    reg(R_A3) = 0;                                                              \
    KIT_CALL_NOADDR(N##1, game_sub::spawn_class11_at_joint);                    \
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);                          \
    reg(R_A1) = (WHO);                                                          \
    reg(R_A2) = TASK_JOINT;                                                     \
    reg(R_A3) = 0;                                                              \
    reg(R_T0) = 0;                                                              \
    reg(R_T1) = em01_pitch;                                                     \
    reg(R_T2) = (YAW);                                                          \
    KIT_CALL_NOADDR(N##2, game_task::spawn_task_object_08);                     \
  } while (0)

// v0 = 1 when WHO's layer 0 lies in the band [FROM, UNTIL). Numbers N0, N1.
#define EM01_IN_BAND(N, WHO, FROM, UNTIL)                                       \
  EM01_WHO_FRAME(N##0, animation_frame_reached_test, WHO, FROM);                \
  if (reg(R_V0) != 0) {                                                         \
    EM01_WHO_FRAME(N##1, animation_frame_reached_test, WHO, UNTIL);             \
    reg(R_V0) = reg(R_V0) == 0 ? 1 : 0;                                         \
  }

// The point-26 effect of WHO with the flag FLAG. N numbers the call.
#define EM01_BAND_EFFECT(N, WHO, FLAG)                                          \
  do {                                                                          \
    const u32 em01_flag = (FLAG);                                               \
    reg(R_A0) = (WHO);                                                          \
    reg(R_A1) = POINT;                                                          \
    reg(R_A2) = em01_flag;                                                      \
    guest_regs.f[12] = 1.0f;                                                    \
    KIT_CALL_NOADDR(N, game_sub::spawn_class14_at_entity_point);                \
  } while (0)

// A repeating twin on s1: motion 47, the band [154, 276) with a random flag, the emission at
// frame 78 outside the band with the pitch PITCH, and at the end the repeat (3, NUMBER) while the
// counter lasts.
namespace game::em01 {
constexpr kit::frame_layout EM01_TURN_EMIT_TWIN_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S1, TWIN_S1}, {R_S0, TWIN_S0}}};
}  // namespace game::em01
#define EM01_TURN_EMIT_TWIN(F, PITCH, NUMBER)                                                    \
  KIT_BODY(F) {                                                                                  \
    KIT_BEGIN(F);                                                                                \
    KIT_FRAME_OPEN(EM01_TURN_EMIT_TWIN_FRAME);                                                   \
    reg(R_S1) = reg(R_A0);                                                                       \
    reg(R_S0) = kit::add(reg(R_A0), EM01_MONSTER_OWN_BLOCK);                                     \
    if (step_of(reg(R_S1)) == 0) {                                                               \
      set_step(reg(R_S1), 1);                                                                    \
      psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, 0);                                            \
    } else if (step_of(reg(R_S1)) == 1) {                                                        \
      EM01_TURN_THEN_MOTION(90, reg(R_S1), 47)                                                   \
    } else if (step_of(reg(R_S1)) == 2) {                                                        \
      EM01_IN_BAND(3, reg(R_S1), 154.0f, 276.0f)                                                 \
      if (reg(R_V0) != 0) {                                                                      \
        if (fourth_frame()) {                                                                    \
          reg(R_A0) = psp_load_u32(WORK_AREA_PTR);                                               \
          reg(R_A1) = 1;                                                                         \
          KIT_CALL_NOADDR(5, eboot::random16);                                                   \
          EM01_BAND_EFFECT(6, reg(R_S1), reg(R_V0) & 1);                                         \
        }                                                                                        \
      } else {                                                                                   \
        EM01_WHO_FRAME(7, animation_frame_window_test, reg(R_S1), 78.0f);                        \
        if (reg(R_V0) != 0) EM01_JOINT_EMISSION(8, reg(R_S1), PITCH, 0);                         \
      }                                                                                          \
      if (!layer_running(reg(R_S1), 0)) {                                                        \
        clear_start_bit(reg(R_S1));                                                              \
        advance(reg(R_S1));                                                                      \
        const u32 left = kit::sub(psp_load_u8(reg(R_S1) + EM01_MONSTER_VOLLEY_COUNT), 1) & 0xFF; \
        psp_store_u8(reg(R_S1) + EM01_MONSTER_VOLLEY_COUNT, left);                               \
        if (kit::as_signed(kit::sext8(left)) < 1) {                                              \
          reg(R_A0) = reg(R_S1);                                                                 \
          reg(R_A1) = 0;                                                                         \
          reg(R_A2) = 0;                                                                         \
          KIT_CALL_NOADDR(9, em01_end_action);                                                   \
        } else {                                                                                 \
          reg(R_A0) = reg(R_S1);                                                                 \
          KIT_CALL_NOADDR(10, game_task::actor_target_yaw_update);                               \
          reg(R_A0) = reg(R_S1);                                                                 \
          reg(R_A1) = 3;                                                                         \
          reg(R_A2) = (NUMBER);                                                                  \
          KIT_CALL_NOADDR(11, game_task::actor_change_action_seeded);                            \
        }                                                                                        \
      }                                                                                          \
    }                                                                                            \
    KIT_FRAME_RETURN();                                                                          \
    KIT_END();                                                                                   \
  }

namespace game::em01 {

// 0x09d237c8 em01_action_turn_emit_three: the turn, then motion 50 with the band [256, 316) and
// three emissions at frames 78, 120 and 164, then the common hand-over.
KIT_BODY(em01_action_turn_emit_three) {
  KIT_BEGIN(em01_action_turn_emit_three);
  KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
  } else if (step_of(actor()) == 1) {
    EM01_TURN_THEN_MOTION(90, actor(), 50)
  } else if (step_of(actor()) == 2) {
    EM01_IN_BAND(2, actor(), 256.0f, 316.0f)
    if (reg(R_V0) != 0 && fourth_frame()) EM01_BAND_EFFECT(25, actor(), 1);
    EM01_WHO_FRAME(3, animation_frame_window_test, actor(), 78.0f);
    if (reg(R_V0) != 0) EM01_JOINT_EMISSION(4, actor(), seeded_pitch(actor(), 4.0f, 6.0f), 0);
    EM01_WHO_FRAME(5, animation_frame_window_test, actor(), 120.0f);
    if (reg(R_V0) != 0) EM01_JOINT_EMISSION(6, actor(), seeded_pitch(actor(), 5.0f, 7.0f), 0xF1C8);
    EM01_WHO_FRAME(7, animation_frame_window_test, actor(), 164.0f);
    if (reg(R_V0) != 0) EM01_JOINT_EMISSION(8, actor(), seeded_pitch(actor(), 6.0f, 8.0f), 2549);
    if (!layer_running(actor(), 0)) {
      advance(actor());
      clear_start_bit(actor());
      reg(R_A2) = 0;
      KIT_CALL_NOADDR_WITH(9, em01_end_action, ::kit::reg(R_S0), 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d25418 em01_action_turn_and_emit_once: the turn, motion 47 with the band [154, 276) and one
// emission at frame 78 outside it whose parameter is the step timer's low halfword, then the
// common hand-over at the motion's end. No floor clamp.
KIT_BODY(em01_action_turn_and_emit_once) {
  KIT_BEGIN(em01_action_turn_and_emit_once);
  KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
  } else if (step_of(actor()) == 1) {
    EM01_TURN_THEN_MOTION(90, actor(), 47)
  } else if (step_of(actor()) == 2) {
    EM01_IN_BAND(2, actor(), 154.0f, 276.0f)
    if (reg(R_V0) != 0) {
      if (fourth_frame()) {
        reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
        reg(R_A1) = 1;
        KIT_CALL_NOADDR(3, eboot::random16);
        EM01_BAND_EFFECT(4, actor(), reg(R_V0) & 1);
      }
    } else {
      EM01_WHO_FRAME(5, animation_frame_window_test, actor(), 78.0f);
      if (reg(R_V0) != 0) EM01_JOINT_EMISSION(6, actor(), psp_load_u16(actor() + GAME_ACTOR_STEP_TIMER), 0);
    }
    if (!layer_running(actor(), 0)) {
      clear_start_bit(actor());
      advance(actor());
      reg(R_A2) = 0;
      KIT_CALL_NOADDR_WITH(7, em01_end_action, ::kit::reg(R_S0), 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d24d78 em01_action_turn_emit_and_hop: steps 0 to 6 through the overlay's table with s2 = the
// actor, s1 = the variant (a1), s0 = 0 and a2 = the step: 0x09d24dc0 the start, 0x09d24dd0 the turn,
// 0x09d24e54 the emissions, 0x09d25268 the recovery, 0x09d252b8 the descent, 0x09d25348 the
// touch-down, 0x09d253b8 the finish; 0x09d253e0 loads the floor into f1 for the clamp at
// 0x09d253e4, the end of every call.
constexpr kit::frame_layout FRAME_FRAME_RA_S0_S1_S2{
    FRAME, {{R_RA, RA_SLOT}, {R_S2, HOP_S2}, {R_S1, HOP_S1}, {R_S0, HOP_S0}}};
KIT_ENTRIES(em01_action_turn_emit_and_hop, inner(0x09d24dc0), inner(0x09d24dd0), inner(0x09d24e54), inner(0x09d25268),
            inner(0x09d252b8), inner(0x09d25348), inner(0x09d253b8), inner(0x09d253e0), inner(0x09d253e4));
KIT_BODY(em01_action_turn_emit_and_hop) {
  KIT_BEGIN(em01_action_turn_emit_and_hop);
  KIT_FRAME_OPEN(FRAME_FRAME_RA_S0_S1_S2);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S0) = 0;
  reg(R_A2) = step_of(reg(R_S2));
  if (reg(R_A2) < HOP_STEPS) KIT_JUMP(psp_load_u32(EM01_TURN_HOP_STEPS + 4 * reg(R_A2)));
  goto tail;

  KIT_LABEL(0x09d24dc0);
  set_step(reg(R_S2), kit::add(reg(R_A2), 1));
  psp_store_u8(reg(R_S2) + GAME_ACTOR_GROUND, 0);
  goto tail;

  KIT_LABEL(0x09d24dd0);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = TURN_THRESHOLD;
  reg(R_A2) = SMALL_TURN;
  reg(R_A3) = TURN_RIGHT;
  reg(R_T0) = TURN_LEFT;
  KIT_CALL_NOADDR(1, game_task::actor_turn_to_target_step);
  if (reg(R_V0) == 1) {
    advance(reg(R_S2));
    clear_start_bit(reg(R_S2));
    if (reg(R_S1) == 0 || reg(R_S1) == 1) {
      reg(R_A0) = reg(R_S2);
      reg(R_A1) = reg(R_S1) == 0 ? 47 : 50;
      reg(R_A2) = 0;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(2, game_task::actor_set_motion);
    }
  }
  goto tail;

  KIT_LABEL(0x09d24e54);
  if (reg(R_S1) == 0 || reg(R_S1) == 1) {
    EM01_WHO_FRAME(3, animation_frame_window_test, reg(R_S2), reg(R_S1) == 0 ? 194.0f : 244.0f);
    if (reg(R_V0) != 0) {
      clear_start_bit(reg(R_S2));
      advance(reg(R_S2));
      reg(R_A0) = reg(R_S2);
      reg(R_A1) = 58;
      reg(R_A2) = 0;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(4, game_task::actor_set_motion);
    }
  }
  if (reg(R_S1) == 0) {
    EM01_IN_BAND(5, reg(R_S2), 154.0f, 276.0f)
    if (reg(R_V0) != 0) {
      if (fourth_frame()) {
        reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
        reg(R_A1) = 1;
        KIT_CALL_NOADDR(6, eboot::random16);
        EM01_BAND_EFFECT(7, reg(R_S2), reg(R_V0) & 1);
      }
    } else {
      EM01_WHO_FRAME(8, animation_frame_window_test, reg(R_S2), 78.0f);
      if (reg(R_V0) != 0) EM01_JOINT_EMISSION(9, reg(R_S2), 0, 0);
    }
  } else if (reg(R_S1) == 1) {
    EM01_IN_BAND(10, reg(R_S2), 256.0f, 316.0f)
    if (reg(R_V0) != 0 && fourth_frame()) EM01_BAND_EFFECT(11, reg(R_S2), 1);
    EM01_WHO_FRAME(12, animation_frame_window_test, reg(R_S2), 78.0f);
    if (reg(R_V0) != 0) EM01_JOINT_EMISSION(13, reg(R_S2), seeded_pitch(reg(R_S2), 4.0f, 6.0f), 0);
    EM01_WHO_FRAME(14, animation_frame_window_test, reg(R_S2), 120.0f);
    if (reg(R_V0) != 0) EM01_JOINT_EMISSION(15, reg(R_S2), seeded_pitch(reg(R_S2), 5.0f, 7.0f), 0xF1C8);
    EM01_WHO_FRAME(16, animation_frame_window_test, reg(R_S2), 164.0f);
    if (reg(R_V0) != 0) EM01_JOINT_EMISSION(17, reg(R_S2), seeded_pitch(reg(R_S2), 6.0f, 8.0f), 2549);
  }
  goto tail;

  KIT_LABEL(0x09d25268);
  if (!layer_running(reg(R_S2), 0)) {
    advance(reg(R_S2));
    clear_start_bit(reg(R_S2));
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = 92;
    reg(R_A2) = 4;
    reg(R_A3) = 92;
    KIT_CALL_NOADDR(18, game_task::actor_set_motion);
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = 10;
    KIT_CALL_NOADDR(19, em01_substate_set);
  }
  goto tail;

  KIT_LABEL(0x09d252b8);
  EM01_WHO_FRAME(20, animation_frame_reached_test, reg(R_S2), 104.0f);
  if (reg(R_V0) != 0) {
    psp_store_u8(reg(R_S2) + GAME_ACTOR_GROUND, 2);
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(21, em01_substate_update);
    reg(R_S0) = reg(R_V0) & 0xFF;
  }
  if (reg(R_S0) != 0 && psp_load_float(reg(R_S2) + GAME_ACTOR_POSITION_Y) <=
                            psp_load_float(reg(R_S2) + GAME_ACTOR_GROUND_HEIGHT) + DESCENT_HEIGHT) {
    advance(reg(R_S2));
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = 93;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(22, game_task::actor_set_motion);
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = 11;
    KIT_CALL_NOADDR(23, em01_substate_set);
  }
  goto tail;

  KIT_LABEL(0x09d25348);
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(24, em01_substate_update);
  if (psp_load_float(reg(R_S2) + GAME_ACTOR_POSITION_Y) <= psp_load_float(reg(R_S2) + GAME_ACTOR_GROUND_HEIGHT)) {
    advance(reg(R_S2));
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = 94;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(25, game_task::actor_set_motion);
    psp_store_u8(reg(R_S2) + GAME_ACTOR_GROUND, 0);
    psp_store_float(reg(R_S2) + GAME_ACTOR_POSITION_Y, psp_load_float(reg(R_S2) + GAME_ACTOR_GROUND_HEIGHT));
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(26, em01_spawn_class14_point11);
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = SHAKE_KIND;
    reg(R_A2) = reg(R_S2);
    KIT_CALL_NOADDR(27, eboot::camera_shake_from_actor);
  }
  goto tail;

  KIT_LABEL(0x09d253b8);
  if (!layer_running(reg(R_S2), 0)) {
    set_step(reg(R_S2), kit::add(reg(R_A2), 1));
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = 0;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(28, em01_end_action);
  }

tail:
  KIT_LABEL(0x09d253e0);
  guest_regs.f[1] = psp_load_float(reg(R_S2) + GAME_ACTOR_GROUND_HEIGHT);
  KIT_LABEL(0x09d253e4);
  if (psp_load_float(reg(R_S2) + GAME_ACTOR_POSITION_Y) < guest_regs.f[1]) {
    psp_store_float(reg(R_S2) + GAME_ACTOR_POSITION_Y, guest_regs.f[1]);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d20430 em01_act_volley: the twin with no pitch, repeating as (3, 4).
EM01_TURN_EMIT_TWIN(em01_act_volley, 0, 4)

// 0x09d23b18 em01_action_turn_emit_repeat_a: the twin with pitch 3641, repeating as (3, 24).
EM01_TURN_EMIT_TWIN(em01_action_turn_emit_repeat_a, 3641, 24)

// 0x09d23d30 em01_action_turn_emit_repeat_b: the twin with pitch 0xF1C8, repeating as (3, 25).
EM01_TURN_EMIT_TWIN(em01_action_turn_emit_repeat_b, 0xF1C8, 25)

}  // namespace game::em01
