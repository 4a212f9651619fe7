// The em02 monster's take-off of action (2, 17) and the action handlers of group 3 that the
// group's call rows reach: single-motion actions, the timed spawns, the turning burst, the charge
// and the lift-off. Each is a state machine over the step byte +469; the take-off, the burst and
// the lift-off end every call with the ground clamp. Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em02.h"

#include "game/em02/monster/em02_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em02/em02_monster.h"
#include "game_records/em02/em02_spawn_lists.h"
#include "game_records/em02/globals.h"

namespace game::em02 {
namespace {

using steps::clear_bit_1;
using steps::open;

constexpr u32 PROGRAMME_3 = 3;
constexpr f32 PROGRAMME_FRAME = 70.0f;
constexpr f32 CLIMB_SPEED = 20.0f, CLIMB_TOP = 6000.0f;
constexpr f32 TIMED_FRAMES[5] = {80.0f, 140.0f, 200.0f, 260.0f, 320.0f};
constexpr u32 TURN_STEP = 256, TOWARD_PLAYER = 2, BURST_TIMER = 90;
constexpr f32 BURST_FRAME = 30.0f, BURST_END_FRAME = 76.0f;
constexpr u32 HOLD_LOCKOUT = 5, CHARGE_TASK_KIND = 2, SMOOTH_TURN_LIMIT = 64;
constexpr f32 LIFT_OFF_SPAWN_FRAME = 94.0f;
constexpr u32 EFFECT_ANGLE_FAR = 14564, EFFECT_ANGLE_MID = 10923, EFFECT_ANGLE_NEAR = 7828;
constexpr u32 PROGRAMME_4 = 4;

void clamp(u32 a) {
  const f32 g = psp_load_float(a + GAME_ACTOR_GROUND_HEIGHT);
  if (psp_load_float(a + GAME_ACTOR_POSITION_Y) < g) psp_store_float(a + GAME_ACTOR_POSITION_Y, g);
}
// The next value of the byte list at `list` by the spawn index +470, which moves on.
u32 next_list_value(u32 a, u32 list) {
  const u32 index = psp_load_u8(a + GAME_ACTOR_ACTION_SUBSTEP);
  psp_store_u8(a + GAME_ACTOR_ACTION_SUBSTEP, kit::add(index, 1) & 0xFF);
  return kit::sext8(psp_load_u8(kit::add(list, index)));
}

}  // namespace
}  // namespace game::em02

// W(F) on layer 0 of WHO's animator: v0 non-zero when the frame passes in this update.
#define EM02_PASSES(N, WHO, F)                                  \
  do {                                                          \
    kit::reg(R_A0) = kit::add((WHO), GAME_ACTOR_ANIMATOR);      \
    kit::reg(R_A1) = 0;                                         \
    guest_regs.f[12] = (F);                                     \
    KIT_CALL_NOADDR(N, eboot::animation_frame_window_test);     \
  } while (0)
// The joint effect and the angled task effect (ANGLE, no heading offset) of WHO.
#define EM02_BURST(N1, N2, WHO, ANGLE)                         \
  do {                                                         \
    kit::reg(R_A0) = (WHO);                                    \
    kit::reg(R_A1) = 0;                                        \
    kit::reg(R_A2) = 0;                                        \
    KIT_CALL_NOADDR(N1, em02_spawn_joint_effect);              \
    kit::reg(R_A0) = (WHO);                                    \
    kit::reg(R_A1) = (ANGLE);                                  \
    kit::reg(R_A2) = 0;                                        \
    KIT_CALL_NOADDR(N2, em02_spawn_task_effect_a);             \
  } while (0)
// A one-motion action F of group 3 whose monster lives in REG: RECORD (a C++ expression of the
// entry's registers), then (0, 1) once the motion has ended; EVERY runs in step 1 first.
#define EM02_G3_ONE_MOTION(F, REG, RECORD, EVERY)                                        \
  KIT_BODY(F) {                                                                          \
    KIT_BEGIN(F);                                                                        \
    KIT_FRAME_OPEN(::game::em02::g3_frame(REG));                                         \
    kit::reg(REG) = kit::reg(R_A0);                                                      \
    if (steps::step_of(kit::reg(REG)) == 0) {                                            \
      open(kit::reg(REG), 0);                                                            \
      KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, kit::reg(REG), RECORD, 0, 0); \
    } else if (steps::step_of(kit::reg(REG)) == 1) {                                     \
      EVERY;                                                                             \
      if (!steps::layer0_running(kit::reg(REG))) {                                       \
        steps::set_step(kit::reg(REG), 2);                                               \
        KIT_CALL_NOADDR_WITH(2, em02_change_action_0_1, kit::reg(REG));                  \
      }                                                                                  \
    }                                                                                    \
    KIT_FRAME_RETURN();                                                                  \
    KIT_END();                                                                           \
  }
namespace game::em02 {
// The 16-byte frame: ra +12, and s0 (the monster) +8 unless the monster stays in a0.
consteval kit::frame_layout g3_frame(int monster_reg) {
  return monster_reg == R_S0 ? kit::frame_layout{16, {{R_RA, 12}, {R_S0, 8}}} : kit::frame_layout{16, {{R_RA, 12}}};
}

// 0x09d21700 psp_func_09D21700: a0 the monster; the take-off of action (2, 17). Motion 33 on
// movement programme 3 from frame 70 until the motion ends, then straight up at 20 a frame with
// motion 10 and five task effects of the take-off's list at fixed updates, up to 6000; then
// (2, 2). 16-byte frame: s0 (the monster) +4, s1 (the own block) +8, ra +12.
constexpr kit::frame_layout FRAME_16_RA_S0_S1{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(psp_func_09D21700) {
  KIT_BEGIN(psp_func_09D21700);
  KIT_FRAME_OPEN(FRAME_16_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::add(reg(R_A0), EM02_MONSTER_OWN_BLOCK);
  if (steps::step_of(reg(R_S0)) == 0) {
    open(reg(R_S0), 0);
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, reg(R_S0), 33, 0, 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = PROGRAMME_3;
    KIT_CALL_NOADDR(2, em02_substate_set);
  } else if (steps::step_of(reg(R_S0)) == 1) {
    EM02_PASSES(3, reg(R_S0), PROGRAMME_FRAME);
    if (reg(R_V0) != 0) {
      steps::set_step(reg(R_S0), 2);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, steps::AIRBORNE);
      KIT_CALL_NOADDR_WITH(4, em02_substate_update, reg(R_S0));
    }
  } else if (steps::step_of(reg(R_S0)) == 2) {
    KIT_CALL_NOADDR_WITH(5, em02_substate_update, reg(R_S0));
    if (!steps::layer0_running(reg(R_S0))) {
      steps::set_step(reg(R_S0), 3);
      KIT_CALL_NOADDR_WITH(6, eboot::actor_clear_velocity_acceleration, reg(R_S0));
      psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, CLIMB_SPEED);
      KIT_CALL_NOADDR_WITH(7, game_task::actor_set_motion, reg(R_S0), 10, 0, 0);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 0);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP, 0);
    }
  } else if (steps::step_of(reg(R_S0)) == 3) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
    reg(R_A2) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
    KIT_CALL_NOADDR(8, game_task::yaw_between_points);
    psp_store_u32(reg(R_S0) + EM02_MONSTER_MOVE_ANGLES + 4, reg(R_V0) & 0xFFFF);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), EM02_MONSTER_MOVE_ANGLES);
    KIT_CALL_NOADDR(9, game_task::actor_move_by_velocity);
    {
      const u32 t = kit::add(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), 1);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, t);
      if (t == 1 || t == 40 || t == 80 || t == 120 || t == 160) {
        reg(R_A1) = next_list_value(reg(R_S0), psp_load_u32(EM02_SPAWN_LISTS + 4 * EM02_SPAWN_LISTS_TAKE_OFF));
        reg(R_A0) = reg(R_S0);
        KIT_CALL_NOADDR(10, em02_spawn_task_effect_b);
      }
    }
    if (psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y) >= CLIMB_TOP) {
      steps::set_step(reg(R_S0), 4);
      KIT_CALL_NOADDR_WITH(11, eboot::actor_clear_velocity_acceleration, reg(R_S0));
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(12, em02_change_action_2_2);
    }
  }
  clamp(reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d21920 psp_func_09D21920: a0 the monster, a1 the selector; actions (3, 0) and (3, 19):
// motion 18 (selector 0) or 41 once, then (0, 1). 16-byte frame with ra at +12; the monster stays
// in a0.
EM02_G3_ONE_MOTION(psp_func_09D21920, R_A0, kit::reg(R_A1) == 0 ? 18u : 41u, (void)0)

// 0x09d219c0 psp_func_09D219C0: a0 the monster; action (3, 1): motion 19 once, then (0, 1).
EM02_G3_ONE_MOTION(psp_func_09D219C0, R_A0, 19u, (void)0)

// 0x09d21a40 psp_func_09D21A40 and 0x09d21b10 psp_func_09D21B10: a0 the monster; actions (3, 2)
// and (3, 3): motion 13 (14) once with the joint and task effects at its frame 102 (98), then
// (0, 1). 16-byte frame: s0 (the monster) +8, ra +12.
#define EM02_G3_EFFECT_AT(F)    \
  EM02_PASSES(3, reg(R_S0), F); \
  if (reg(R_V0) != 0) EM02_BURST(4, 5, reg(R_S0), 0)
EM02_G3_ONE_MOTION(psp_func_09D21A40, R_S0, 13u, EM02_G3_EFFECT_AT(102.0f))
EM02_G3_ONE_MOTION(psp_func_09D21B10, R_S0, 14u, EM02_G3_EFFECT_AT(98.0f))

// 0x09d21be0 psp_func_09D21BE0: a0 the monster, a1 the selector k; motion 15 once, then (0, 1).
// For k other than 0 a task effect with the next value of k's byte list at the first of the
// frames 80, 140, 200, 260 and 320 that passes in an update. 16-byte frame: s0 (k) +4, s1 (the
// monster) +8, ra +12.
KIT_BODY(psp_func_09D21BE0) {
  KIT_BEGIN(psp_func_09D21BE0);
  KIT_FRAME_OPEN(FRAME_16_RA_S0_S1);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1) & 0xFF;
  if (steps::step_of(reg(R_S1)) == 0) {
    open(reg(R_S1), 0);
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, reg(R_S1), 15, 0, 0);
  } else if (steps::step_of(reg(R_S1)) == 1) {
    if (reg(R_S0) != 0) {
      EM02_PASSES(2, reg(R_S1), TIMED_FRAMES[0]);
      if (reg(R_V0) == 0) EM02_PASSES(3, reg(R_S1), TIMED_FRAMES[1]);
      if (reg(R_V0) == 0) EM02_PASSES(4, reg(R_S1), TIMED_FRAMES[2]);
      if (reg(R_V0) == 0) EM02_PASSES(5, reg(R_S1), TIMED_FRAMES[3]);
      if (reg(R_V0) == 0) EM02_PASSES(6, reg(R_S1), TIMED_FRAMES[4]);
      if (reg(R_V0) != 0) {
        reg(R_A1) = next_list_value(reg(R_S1), psp_load_u32(EM02_SPAWN_LISTS + 4 * reg(R_S0)));
        reg(R_A0) = reg(R_S1);
        KIT_CALL_NOADDR(7, em02_spawn_task_effect_b);
      }
    }
    if (!steps::layer0_running(reg(R_S1))) {
      steps::set_step(reg(R_S1), 2);
      KIT_CALL_NOADDR_WITH(8, em02_change_action_0_1, reg(R_S1));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d21d48 psp_func_09D21D48: a0 the monster, a1 the selector k; the turning burst of actions
// (3, 5), (3, 10) and (3, 11). Motion 31 while turning toward the target player for 90 updates,
// then motion 16 over and over while turning, a burst each time its frame 30 passes (the task
// effect's angle by k) until the burst counter is used up; then motion 10 from its frame 30 when
// motion 16 passes frame 76, and (2, 2) once that has ended. 16-byte frame: s0 (the own block)
// +0, s1 (the monster) +4, s2 (the selector) +8, ra +12.
constexpr kit::frame_layout FRAME_16_RA_S0_S1_S2{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(psp_func_09D21D48) {
  KIT_BEGIN(psp_func_09D21D48);
  KIT_FRAME_OPEN(FRAME_16_RA_S0_S1_S2);
  reg(R_S2) = reg(R_A1);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM02_MONSTER_OWN_BLOCK);
  if (steps::step_of(reg(R_S1)) == 0) {
    open(reg(R_S1), steps::AIRBORNE);
    psp_store_u32(reg(R_S1) + EM02_MONSTER_FLIGHT_TURN_STEP, TURN_STEP);
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, reg(R_S1), 31, 0, 0);
    psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, BURST_TIMER);
  } else if (steps::step_of(reg(R_S1)) == 1) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = psp_load_u16(reg(R_S1) + EM02_MONSTER_FLIGHT_TURN_STEP);
    reg(R_A2) = TOWARD_PLAYER;
    KIT_CALL_NOADDR(2, game_task::actor_turn_toward_target);
    {
      const u32 t = kit::sub(psp_load_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER), 1);
      psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, t);
      if (kit::as_signed(t) <= 0) {
        steps::set_step(reg(R_S1), 2);
        KIT_CALL_NOADDR_WITH(3, game_task::actor_set_motion, reg(R_S1), 16, 0, 0);
      }
    }
  } else if (steps::step_of(reg(R_S1)) == 2) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = psp_load_u16(reg(R_S1) + EM02_MONSTER_FLIGHT_TURN_STEP);
    reg(R_A2) = TOWARD_PLAYER;
    KIT_CALL_NOADDR(4, game_task::actor_turn_toward_target);
    EM02_PASSES(5, reg(R_S1), BURST_FRAME);
    if (reg(R_V0) != 0) {
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = 0;
      reg(R_A2) = 0;
      KIT_CALL_NOADDR(6, em02_spawn_joint_effect);
      if ((reg(R_S2) & 0xFF) <= 2) {
        reg(R_A0) = reg(R_S1);
        reg(R_A1) = (reg(R_S2) & 0xFF) == 2 ? EFFECT_ANGLE_NEAR : (reg(R_S2) & 0xFF) == 1 ? EFFECT_ANGLE_MID : EFFECT_ANGLE_FAR;
        reg(R_A2) = 0;
        KIT_CALL_NOADDR(7, em02_spawn_task_effect_a);
      }
      psp_store_u8(reg(R_S1) + EM02_MONSTER_CHANGE_MARK,
                   kit::sub(kit::sext8(psp_load_u8(reg(R_S1) + EM02_MONSTER_CHANGE_MARK)), 1) & 0xFF);
    }
    if (kit::as_signed(kit::sext8(psp_load_u8(reg(R_S1) + EM02_MONSTER_CHANGE_MARK))) <= 0) {
      EM02_PASSES(8, reg(R_S1), BURST_END_FRAME);
      if (reg(R_V0) != 0) {
        steps::set_step(reg(R_S1), 3);
        KIT_CALL_NOADDR_WITH(9, game_task::actor_set_motion, reg(R_S1), 10, 10, 30);
      }
    }
    if (!steps::layer0_running(reg(R_S1))) KIT_CALL_NOADDR_WITH(10, game_task::actor_set_motion, reg(R_S1), 16, 4, 0);
  } else if (steps::step_of(reg(R_S1)) == 3) {
    if (!steps::layer0_running(reg(R_S1))) {
      steps::set_step(reg(R_S1), 4);
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(11, em02_change_action_2_2);
    }
  }
  clamp(reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d21f88 psp_func_09D21F88: a0 the monster; the charge of action (3, 6): motion 5, then
// motion 7 with an em02 task object of kind 2 and the smoothed turn until the travel distance is
// used up, then motion 8 and (0, 1). Holds +1216 at 5. 16-byte frame: s0 (the monster) +8, ra +12.
constexpr kit::frame_layout FRAME_16_RA_S0{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(psp_func_09D21F88) {
  KIT_BEGIN(psp_func_09D21F88);
  KIT_FRAME_OPEN(FRAME_16_RA_S0);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_HIT_LOCKOUT, HOLD_LOCKOUT);
  if (steps::step_of(reg(R_S0)) == 0) {
    open(reg(R_S0), 0);
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, reg(R_S0), 5, 0, 0);
  } else if (steps::step_of(reg(R_S0)) == 1) {
    if (!steps::layer0_running(reg(R_S0))) {
      steps::set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, reg(R_S0), 7, 0, 0);
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      reg(R_A1) = reg(R_S0);
      reg(R_A2) = CHARGE_TASK_KIND;
      KIT_CALL_NOADDR(3, game_task::spawn_task_object_em02_a);
    }
  } else if (steps::step_of(reg(R_S0)) == 2) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = SMOOTH_TURN_LIMIT;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(4, game_task::actor_turn_toward_target_smoothed);
    if (reg(R_V0) == 1) {
      steps::set_step(reg(R_S0), 3);
      KIT_CALL_NOADDR_WITH(5, game_task::actor_set_motion, reg(R_S0), 8, 0, 0);
    }
  } else if (steps::step_of(reg(R_S0)) == 3) {
    if (!steps::layer0_running(reg(R_S0))) {
      steps::set_step(reg(R_S0), 4);
      KIT_CALL_NOADDR_WITH(6, em02_change_action_0_1, reg(R_S0));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d220b8 psp_func_09D220B8: a0 the monster; the lift-off of action (3, 7): motion 33 on
// movement programme 3 from frame 70, the joint and task effects at frame 94, and (2, 2) once the
// motion has ended. 16-byte frame: s0 (the monster) +8, ra +12.
KIT_BODY(psp_func_09D220B8) {
  KIT_BEGIN(psp_func_09D220B8);
  KIT_FRAME_OPEN(FRAME_16_RA_S0);
  reg(R_S0) = reg(R_A0);
  if (steps::step_of(reg(R_S0)) == 0) {
    open(reg(R_S0), 0);
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, reg(R_S0), 33, 0, 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = PROGRAMME_3;
    KIT_CALL_NOADDR(2, em02_substate_set);
  } else if (steps::step_of(reg(R_S0)) == 1) {
    EM02_PASSES(3, reg(R_S0), PROGRAMME_FRAME);
    if (reg(R_V0) != 0) {
      steps::set_step(reg(R_S0), 2);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, steps::AIRBORNE);
      KIT_CALL_NOADDR_WITH(4, em02_substate_update, reg(R_S0));
    }
  } else if (steps::step_of(reg(R_S0)) == 2) {
    EM02_PASSES(5, reg(R_S0), LIFT_OFF_SPAWN_FRAME);
    if (reg(R_V0) != 0) EM02_BURST(6, 7, reg(R_S0), EFFECT_ANGLE_FAR);
    KIT_CALL_NOADDR_WITH(8, em02_substate_update, reg(R_S0));
    if (!steps::layer0_running(reg(R_S0))) {
      steps::set_step(reg(R_S0), 3);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(9, em02_change_action_2_2);
    }
  }
  clamp(reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d22208 psp_func_09D22208: a0 the monster; action (3, 8): motion 5, then motion 8, then
// (0, 1). Holds +1216 at 5. 16-byte frame with ra at +12; the monster stays in a0.
constexpr kit::frame_layout FRAME_16_RA{16, {{R_RA, 12}}};
KIT_BODY(psp_func_09D22208) {
  KIT_BEGIN(psp_func_09D22208);
  KIT_FRAME_OPEN(FRAME_16_RA);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_HIT_LOCKOUT, HOLD_LOCKOUT);
  if (steps::step_of(reg(R_A0)) == 0) {
    open(reg(R_A0), 0);
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, reg(R_A0), 5, 0, 0);
  } else if (steps::step_of(reg(R_A0)) == 1) {
    if (!steps::layer0_running(reg(R_A0))) {
      steps::set_step(reg(R_A0), 2);
      KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, reg(R_A0), 8, 0, 0);
    }
  } else if (steps::step_of(reg(R_A0)) == 2) {
    if (!steps::layer0_running(reg(R_A0))) {
      steps::set_step(reg(R_A0), 3);
      KIT_CALL_NOADDR(3, em02_change_action_0_1);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d222c8 psp_func_09D222C8: a0 the monster; the turning burst of action (3, 9). Motion 31
// while turning toward the target player for 90 updates, then motion 16 over and over while
// turning, a burst each time its frame 30 passes (the last three with task effects of falling
// angle) until the counter is used up; then motion 10 from its frame 30 when motion 16 passes
// frame 76, and (2, 2) once that has ended. 16-byte frame: s0 (the own block) +4, s1 (the
// monster) +8, ra +12.
KIT_BODY(psp_func_09D222C8) {
  KIT_BEGIN(psp_func_09D222C8);
  KIT_FRAME_OPEN(FRAME_16_RA_S0_S1);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM02_MONSTER_OWN_BLOCK);
  if (steps::step_of(reg(R_S1)) == 0) {
    open(reg(R_S1), steps::AIRBORNE);
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, reg(R_S1), 31, 0, 0);
    psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, BURST_TIMER);
    psp_store_u32(reg(R_S1) + EM02_MONSTER_FLIGHT_TURN_STEP, TURN_STEP);
  } else if (steps::step_of(reg(R_S1)) == 1) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = psp_load_u16(reg(R_S1) + EM02_MONSTER_FLIGHT_TURN_STEP);
    reg(R_A2) = TOWARD_PLAYER;
    KIT_CALL_NOADDR(2, game_task::actor_turn_toward_target);
    {
      const u32 t = kit::sub(psp_load_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER), 1);
      psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, t);
      if (kit::as_signed(t) <= 0) {
        steps::set_step(reg(R_S1), 2);
        KIT_CALL_NOADDR_WITH(3, game_task::actor_set_motion, reg(R_S1), 16, 0, 0);
      }
    }
  } else if (steps::step_of(reg(R_S1)) == 2) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = psp_load_u16(reg(R_S1) + EM02_MONSTER_FLIGHT_TURN_STEP);
    reg(R_A2) = TOWARD_PLAYER;
    KIT_CALL_NOADDR(4, game_task::actor_turn_toward_target);
    EM02_PASSES(5, reg(R_S1), BURST_FRAME);
    if (reg(R_V0) != 0) {
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = 0;
      reg(R_A2) = 0;
      KIT_CALL_NOADDR(6, em02_spawn_joint_effect);
      psp_store_u8(reg(R_S1) + EM02_MONSTER_CHANGE_MARK,
                   kit::sub(kit::sext8(psp_load_u8(reg(R_S1) + EM02_MONSTER_CHANGE_MARK)), 1) & 0xFF);
      {
        const u32 counter = kit::sext8(psp_load_u8(reg(R_S1) + EM02_MONSTER_CHANGE_MARK));
        if (counter <= 2) {
          reg(R_A0) = reg(R_S1);
          reg(R_A1) = counter == 2 ? EFFECT_ANGLE_FAR : counter == 1 ? EFFECT_ANGLE_MID : EFFECT_ANGLE_NEAR;
          reg(R_A2) = 0;
          KIT_CALL_NOADDR(7, em02_spawn_task_effect_a);
        }
      }
    }
    if (kit::as_signed(kit::sext8(psp_load_u8(reg(R_S1) + EM02_MONSTER_CHANGE_MARK))) <= 0) {
      EM02_PASSES(8, reg(R_S1), BURST_END_FRAME);
      if (reg(R_V0) != 0) {
        steps::set_step(reg(R_S1), kit::add(steps::step_of(reg(R_S1)), 1) & 0xFF);
        KIT_CALL_NOADDR_WITH(9, game_task::actor_set_motion, reg(R_S1), 10, 10, 30);
      }
    }
    if (!steps::layer0_running(reg(R_S1))) KIT_CALL_NOADDR_WITH(10, game_task::actor_set_motion, reg(R_S1), 16, 4, 0);
  } else if (steps::step_of(reg(R_S1)) == 3) {
    if (!steps::layer0_running(reg(R_S1))) {
      steps::set_step(reg(R_S1), 4);
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(11, em02_change_action_2_2);
    }
  }
  clamp(reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d22500 psp_func_09D22500: a0 the monster; the leap of action (3, 12): motion 35, then
// motion 40 on movement programme 4 until the travel distance is used up, then down on the
// ground with motion 36 and motion 8, then (0, 1). 16-byte frame: s0 (the monster) +4, s1 (the
// own block) +8, ra +12.
KIT_BODY(psp_func_09D22500) {
  KIT_BEGIN(psp_func_09D22500);
  KIT_FRAME_OPEN(FRAME_16_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::add(reg(R_A0), EM02_MONSTER_OWN_BLOCK);
  if (steps::step_of(reg(R_S0)) == 0) {
    steps::set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, reg(R_S0), 35, 0, 0);
  } else if (steps::step_of(reg(R_S0)) == 1) {
    if (!steps::layer0_running(reg(R_S0))) {
      steps::set_step(reg(R_S0), 2);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, steps::AIRBORNE);
      KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, reg(R_S0), 40, 0, 0);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = PROGRAMME_4;
      KIT_CALL_NOADDR(3, em02_substate_set);
    }
  } else if (steps::step_of(reg(R_S0)) == 2) {
    KIT_CALL_NOADDR_WITH(4, em02_substate_update, reg(R_S0));
    {
      const f32 d = psp_load_float(reg(R_S0) + EM02_MONSTER_TARGET_DISTANCE) - psp_load_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED);
      psp_store_float(reg(R_S0) + EM02_MONSTER_TARGET_DISTANCE, d);
      if (d <= 0.0f) {
        steps::set_step(reg(R_S0), 3);
        psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
        psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));
        KIT_CALL_NOADDR_WITH(5, game_task::actor_set_motion, reg(R_S0), 36, 0, 0);
      }
    }
  } else if (steps::step_of(reg(R_S0)) == 3) {
    if (!steps::layer0_running(reg(R_S0))) {
      steps::set_step(reg(R_S0), 4);
      KIT_CALL_NOADDR_WITH(6, game_task::actor_set_motion, reg(R_S0), 8, 0, 0);
    }
  } else if (steps::step_of(reg(R_S0)) == 4) {
    if (!steps::layer0_running(reg(R_S0))) {
      steps::set_step(reg(R_S0), 5);
      KIT_CALL_NOADDR_WITH(7, em02_change_action_0_1, reg(R_S0));
    }
  }
  clamp(reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d22ca8 psp_func_09D22CA8: a0 the monster, a1 the selector; action (3, 18): motion 15 twice,
// then (0, 1). While the selector's low byte is not 0, a task effect with the next value of the
// timed list at the first of the frames 80, 140, 200, 260 and 320 that passes in an update.
// 16-byte frame: s0 (the monster) +8, ra +12.
KIT_BODY(psp_func_09D22CA8) {
  KIT_BEGIN(psp_func_09D22CA8);
  KIT_FRAME_OPEN(FRAME_16_RA_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_A2) = steps::step_of(reg(R_S0));
  if (reg(R_A2) == 0) {
    open(reg(R_S0), 0);
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, reg(R_S0), 15, 0, 0);
  } else if (reg(R_A2) == 1 || reg(R_A2) == 2) {
    if ((reg(R_A1) & 0xFF) != 0) {
      EM02_PASSES(2, reg(R_S0), TIMED_FRAMES[0]);
      if (reg(R_V0) == 0) EM02_PASSES(3, reg(R_S0), TIMED_FRAMES[1]);
      if (reg(R_V0) == 0) EM02_PASSES(4, reg(R_S0), TIMED_FRAMES[2]);
      if (reg(R_V0) == 0) EM02_PASSES(5, reg(R_S0), TIMED_FRAMES[3]);
      if (reg(R_V0) == 0) EM02_PASSES(6, reg(R_S0), TIMED_FRAMES[4]);
      if (reg(R_V0) != 0) {
        reg(R_A1) = next_list_value(reg(R_S0), psp_load_u32(EM02_SPAWN_LISTS + 4 * EM02_SPAWN_LISTS_TIMED));
        reg(R_A0) = reg(R_S0);
        KIT_CALL_NOADDR(7, em02_spawn_task_effect_b);
      }
    }
    if (!steps::layer0_running(reg(R_S0))) {
      const bool first_play = steps::step_of(reg(R_S0)) == 1;
      steps::set_step(reg(R_S0), kit::add(steps::step_of(reg(R_S0)), 1) & 0xFF);
      if (first_play) {
        KIT_CALL_NOADDR_WITH(8, game_task::actor_set_motion, reg(R_S0), 15, 0, 0);
      } else {
        KIT_CALL_NOADDR_WITH(9, em02_change_action_0_1, reg(R_S0));
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em02
