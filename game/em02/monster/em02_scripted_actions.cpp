// The em02 monster's scripted group (groups 6 and 7): its dispatcher by the action number, and
// scripted actions 5 (the climb to 500000), 6 (the burst and the climb to 37500) and 153 (a pause
// of five updates). Every scripted handler holds +1204 and +862 at 5. Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em02.h"

#include "game/em02/monster/em02_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em02/em02_monster.h"
#include "game_records/em02/globals.h"

namespace game::em02 {
namespace {

using steps::reg;

constexpr u32 ONE_BITS = 0x3F800000;
constexpr u32 SCRIPT_HOLD = 5;
constexpr u32 ASCEND_STEPS = 6;
constexpr f32 PROGRAMME_FRAME = 134.0f, BURST_FRAME = 30.0f, BURST_END_FRAME = 76.0f;
constexpr f32 CLIMB = 10.0f, HIGH_TOP = 500000.0f, LOW_TOP = 37500.0f;
constexpr u32 EFFECT_ANGLE = 14564;
constexpr u32 PAUSE = 5;
constexpr u32 CURVE_1 = 1;

void hold(u32 m) {
  psp_store_u8(m + GAME_ACTOR_AREA_POINT_BLOCK, SCRIPT_HOLD);
  psp_store_u16(m + GAME_ACTOR_SCAN_HOLD, SCRIPT_HOLD);
}
void next_step(u32 m) { steps::set_step(m, kit::add(steps::step_of(m), 1) & 0xFF); }
// The climb: y raised by 10; true once it has reached `top`.
bool climbed(u32 m, f32 top) {
  const f32 y = psp_load_float(m + GAME_ACTOR_POSITION_Y) + CLIMB;
  psp_store_float(m + GAME_ACTOR_POSITION_Y, y);
  return !(y < top);
}

}  // namespace
}  // namespace game::em02

#define EM02_SCRIPT_MOTION(N, WHO, RECORD, BLEND, START) \
  do {                                                   \
    kit::reg(R_A0) = (WHO);                              \
    kit::reg(R_A1) = (RECORD);                           \
    kit::reg(R_A2) = (BLEND);                            \
    kit::reg(R_A3) = (START);                            \
    KIT_CALL_NOADDR(N, game_task::actor_set_motion);     \
  } while (0)
#define EM02_SCRIPT_PASSES(N, WHO, F)                          \
  do {                                                         \
    kit::reg(R_A0) = kit::add((WHO), GAME_ACTOR_ANIMATOR);     \
    kit::reg(R_A1) = 0;                                        \
    guest_regs.f[12] = (F);                                    \
    KIT_CALL_NOADDR(N, eboot::animation_frame_window_test);    \
  } while (0)
#define EM02_TABLE_STEP(N, WHO)                 \
  do {                                          \
    kit::reg(R_A0) = (WHO);                     \
    kit::reg(R_A1) = CURVE_1;                   \
    KIT_CALL_NOADDR(N, em02_table_step);        \
  } while (0)

namespace game::em02 {

// 0x09d26180 psp_func_09D26180: a0 the monster; groups 6 and 7. The motion speed back to 1.0,
// then the handler of the action number (a1): 153, 6, 5, 4, 3, 2, 1 or 0. 16-byte frame with ra
// at +12.
KIT_BODY(psp_func_09D26180) {
  KIT_BEGIN(psp_func_09D26180);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  psp_store_u32(reg(R_A0) + GAME_ACTOR_MOTION_SPEED, ONE_BITS);
  reg(R_A1) = steps::number_of(reg(R_A0));
  if (reg(R_A1) == 153) {
    KIT_CALL_NOADDR(1, psp_func_09D26120);
  } else if (reg(R_A1) == 6) {
    KIT_CALL_NOADDR(2, psp_func_09D25FA0);
  } else if (reg(R_A1) == 5) {
    KIT_CALL_NOADDR(3, psp_func_09D25DF0);
  } else if (reg(R_A1) == 4) {
    KIT_CALL_NOADDR(4, psp_func_09D25850);
  } else if (reg(R_A1) == 3) {
    KIT_CALL_NOADDR(5, psp_func_09D25338);
  } else if (reg(R_A1) == 2) {
    KIT_CALL_NOADDR(6, psp_func_09D251B8);
  } else if (reg(R_A1) == 1) {
    KIT_CALL_NOADDR(7, psp_func_09D24C10);
  } else if (reg(R_A1) == 0) {
    KIT_CALL_NOADDR(8, psp_func_09D24A60);
  }
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x09d25df0 psp_func_09D25DF0: a0 the monster; scripted action 5: motions 20 and 32, the leap of
// motion 9 on movement programme 0 from frame 134 until a curve ends, then motion 10 and the climb
// on height curve 1 at 10 a frame up to 500000. The steps 0x09d25e3c .. 0x09d25f4c run in the
// 16-byte frame (s0 the own block +4, s1 the monster +8, ra +12) and end in 0x09d25f8c, which
// reloads ra; 0x09d25f90 restores s1 and s0 and closes the frame.
KIT_ENTRIES(psp_func_09D25DF0, inner(0x09d25e3c), inner(0x09d25e60), inner(0x09d25e94), inner(0x09d25ed4),
            inner(0x09d25f14), inner(0x09d25f4c), inner(0x09d25f8c), inner(0x09d25f90));
KIT_BODY(psp_func_09D25DF0) {
  KIT_BEGIN(psp_func_09D25DF0);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S1, 8);
  kit::save(R_S0, 4);
  hold(reg(R_A0));
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM02_MONSTER_OWN_BLOCK);
  reg(R_A2) = steps::step_of(reg(R_S1));
  if (reg(R_A2) >= ASCEND_STEPS) goto ascend_exit;
  KIT_JUMP(psp_load_u32(EM02_ASCEND_STEPS + 4 * reg(R_A2)));

  KIT_LABEL(0x09d25e3c);  // step 0
  steps::set_step(reg(R_S1), 1);
  psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, 0);
  EM02_SCRIPT_MOTION(1, reg(R_S1), 20, 0, 0);
  goto ascend_exit;

  KIT_LABEL(0x09d25e60);  // step 1
  if (!steps::layer0_running(reg(R_S1))) {
    steps::set_step(reg(R_S1), 2);
    EM02_SCRIPT_MOTION(2, reg(R_S1), 32, 0, 0);
  }
  goto ascend_exit;

  KIT_LABEL(0x09d25e94);  // step 2
  if (!steps::layer0_running(reg(R_S1))) {
    steps::set_step(reg(R_S1), 3);
    EM02_SCRIPT_MOTION(3, reg(R_S1), 9, 0, 0);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(4, em02_substate_set);
  }
  goto ascend_exit;

  KIT_LABEL(0x09d25ed4);  // step 3
  EM02_SCRIPT_PASSES(5, reg(R_S1), PROGRAMME_FRAME);
  if (reg(R_V0) != 0) {
    next_step(reg(R_S1));
    psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, steps::AIRBORNE);
    EM02_ON(6, reg(R_S1), em02_substate_update);
  }
  goto ascend_exit;

  KIT_LABEL(0x09d25f14);  // step 4, em02_ascend_step_a
  EM02_ON(7, reg(R_S1), em02_substate_update);
  if (reg(R_V0) != 0) {
    next_step(reg(R_S1));
    EM02_SCRIPT_MOTION(8, reg(R_S1), 10, 0, 0);
    psp_store_u8(reg(R_S1) + EM02_MONSTER_FLIGHT_MARK, 0);
  }
  goto ascend_exit;

  KIT_LABEL(0x09d25f4c);  // step 5, em02_ascend_step_b
  EM02_TABLE_STEP(9, reg(R_S1));
  if (climbed(reg(R_S1), HIGH_TOP)) next_step(reg(R_S1));

ascend_exit:
  KIT_LABEL(0x09d25f8c);  // em02_ascend_exit
  kit::restore(R_RA, 12);
  KIT_LABEL(0x09d25f90);  // em02_ascend_exit_tail
  kit::restore(R_S1, 8);
  kit::restore(R_S0, 4);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x09d25fa0 psp_func_09D25FA0: a0 the monster; scripted action 6: motion 31, then motion 16 with
// the joint and task effects at its frame 30, motion 10 from its frame 30 when it passes frame 76,
// and the climb on height curve 1 at 10 a frame up to 37500. 16-byte frame: s0 (the monster) +8,
// ra +12.
KIT_BODY(psp_func_09D25FA0) {
  KIT_BEGIN(psp_func_09D25FA0);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S0, 8);
  reg(R_S0) = reg(R_A0);
  hold(reg(R_S0));
  reg(R_A2) = steps::step_of(reg(R_S0));
  if (reg(R_A2) == 3) {
    EM02_TABLE_STEP(1, reg(R_S0));
    if (climbed(reg(R_S0), LOW_TOP)) next_step(reg(R_S0));
  } else if (reg(R_A2) == 2) {
    EM02_SCRIPT_PASSES(2, reg(R_S0), BURST_FRAME);
    if (reg(R_V0) != 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 0;
      reg(R_A2) = 0;
      KIT_CALL_NOADDR(3, em02_spawn_joint_effect);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = EFFECT_ANGLE;
      reg(R_A2) = 0;
      KIT_CALL_NOADDR(4, em02_spawn_task_effect_a);
    }
    EM02_SCRIPT_PASSES(5, reg(R_S0), BURST_END_FRAME);
    if (reg(R_V0) != 0) {
      next_step(reg(R_S0));
      EM02_SCRIPT_MOTION(6, reg(R_S0), 10, 10, 30);
    }
  } else if (reg(R_A2) == 1) {
    if (!steps::layer0_running(reg(R_S0))) {
      steps::set_step(reg(R_S0), 2);
      EM02_SCRIPT_MOTION(7, reg(R_S0), 16, 0, 0);
    }
  } else if (reg(R_A2) == 0) {
    steps::open(reg(R_S0), steps::AIRBORNE);
    EM02_SCRIPT_MOTION(8, reg(R_S0), 31, 0, 0);
  }
  kit::restore(R_S0, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x09d26120 psp_func_09D26120: a0 the monster; scripted action 153: five updates, then (0, 1).
// 16-byte frame with ra at +12; the monster stays in a0.
KIT_BODY(psp_func_09D26120) {
  KIT_BEGIN(psp_func_09D26120);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  hold(reg(R_A0));
  if (steps::step_of(reg(R_A0)) == 1) {
    const u32 t = kit::sub(psp_load_u32(reg(R_A0) + GAME_ACTOR_STEP_TIMER), 1);
    psp_store_u32(reg(R_A0) + GAME_ACTOR_STEP_TIMER, t);
    if (kit::as_signed(t) <= 0) KIT_CALL_NOADDR(1, em02_change_action_0_1);
  } else if (steps::step_of(reg(R_A0)) == 0) {
    steps::set_step(reg(R_A0), 1);
    psp_store_u32(reg(R_A0) + GAME_ACTOR_STEP_TIMER, PAUSE);
  }
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em02
