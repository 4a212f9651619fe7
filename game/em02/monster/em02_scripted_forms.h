// The two forms of the em02 scripted group that two actions each run step for step: the climb
// to 500000 (actions 0 and 5, each with its own step table and entries) and the burst with the
// climb to 37500 (actions 2 and 6). Every scripted handler holds +1204 and +862 at 5. Only with
// the CPU token.
#pragma once

#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "game/em02/monster/em02_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em02/em02_monster.h"

namespace game::em02 {
namespace {  // the forms expand in each source that uses them

constexpr u32 SCRIPT_HOLD = 5;
constexpr u32 ASCEND_STEPS = 6;
constexpr f32 PROGRAMME_FRAME = 134.0f, BURST_FRAME = 30.0f, BURST_END_FRAME = 76.0f;
constexpr f32 CLIMB = 10.0f, HIGH_TOP = 500000.0f, LOW_TOP = 37500.0f;
constexpr u32 EFFECT_ANGLE = 14564;
constexpr u32 CURVE_1 = 1;
// The scripted handlers' 16-byte frame; the exit reloads ra apart from s1 and s0 (an entry
// stands between them), so the slots are named for the restores as well as the open.
constexpr u32 SCRIPT_FRAME = 16, SCRIPT_RA = 12, SCRIPT_S1 = 8, SCRIPT_S0 = 4;
inline constexpr kit::frame_layout SCRIPT_LAYOUT{SCRIPT_FRAME,
                                                 {{R_RA, SCRIPT_RA}, {R_S1, SCRIPT_S1}, {R_S0, SCRIPT_S0}}};

inline void hold(u32 m) {
  psp_store_u8(m + GAME_ACTOR_AREA_POINT_BLOCK, SCRIPT_HOLD);
  psp_store_u16(m + GAME_ACTOR_SCAN_HOLD, SCRIPT_HOLD);
}
inline void next_step(u32 m) { steps::set_step(m, kit::add(steps::step_of(m), 1) & 0xFF); }
// The climb: y raised by 10; true once it has reached `top`.
inline bool climbed(u32 m, f32 top) {
  const f32 y = psp_load_float(m + GAME_ACTOR_POSITION_Y) + CLIMB;
  psp_store_float(m + GAME_ACTOR_POSITION_Y, y);
  return !(y < top);
}

}  // namespace
}  // namespace game::em02

#define EM02_SCRIPT_PASSES(N, WHO, F)                          \
  do {                                                         \
    kit::reg(R_A0) = kit::add((WHO), GAME_ACTOR_ANIMATOR);     \
    kit::reg(R_A1) = 0;                                        \
    guest_regs.f[12] = (F);                                    \
    KIT_CALL_NOADDR(N, eboot::animation_frame_window_test);    \
  } while (0)

// The climb to 500000: motions 20 and 32, the leap of motion 9 on movement programme 0 from
// frame 134 until a curve ends, then motion 10 and the climb on height curve 1 at 10 a frame.
// TABLE holds the step entries E0 .. E5, which run in the 16-byte frame (s0 the own block +4, s1
// the monster +8, ra +12) and end in EXIT (ra reloaded) and EXIT_TAIL (s1, s0, the frame).
#define EM02_ASCEND_ACTION(F, TABLE, E0, E1, E2, E3, E4, E5, EXIT, EXIT_TAIL)  \
KIT_ENTRIES(F, inner(E0), inner(E1), inner(E2), inner(E3),                     \
            inner(E4), inner(E5), inner(EXIT), inner(EXIT_TAIL));              \
KIT_BODY(F) {                                                                  \
  KIT_BEGIN(F);                                                                \
  KIT_FRAME_OPEN(SCRIPT_LAYOUT);                                               \
  hold(reg(R_A0));                                                             \
  reg(R_S1) = reg(R_A0);                                                       \
  reg(R_S0) = kit::add(reg(R_A0), EM02_MONSTER_OWN_BLOCK);                     \
  reg(R_A2) = steps::step_of(reg(R_S1));                                       \
  if (reg(R_A2) >= ASCEND_STEPS) goto ascend_exit;                             \
  KIT_JUMP(psp_load_u32(TABLE + 4 * reg(R_A2)));                               \
                                                                               \
  KIT_LABEL(E0);                                                               \
  steps::set_step(reg(R_S1), 1);                                               \
  psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, 0);                              \
  KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, reg(R_S1), 20, 0, 0);   \
  goto ascend_exit;                                                            \
                                                                               \
  KIT_LABEL(E1);                                                               \
  if (!steps::layer0_running(reg(R_S1))) {                                     \
    steps::set_step(reg(R_S1), 2);                                             \
    KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, reg(R_S1), 32, 0, 0); \
  }                                                                            \
  goto ascend_exit;                                                            \
                                                                               \
  KIT_LABEL(E2);                                                               \
  if (!steps::layer0_running(reg(R_S1))) {                                     \
    steps::set_step(reg(R_S1), 3);                                             \
    KIT_CALL_NOADDR_WITH(3, game_task::actor_set_motion, reg(R_S1), 9, 0, 0);  \
    reg(R_A0) = reg(R_S1);                                                     \
    reg(R_A1) = 0;                                                             \
    KIT_CALL_NOADDR(4, em02_substate_set);                                     \
  }                                                                            \
  goto ascend_exit;                                                            \
                                                                               \
  KIT_LABEL(E3);                                                               \
  EM02_SCRIPT_PASSES(5, reg(R_S1), PROGRAMME_FRAME);                           \
  if (reg(R_V0) != 0) {                                                        \
    next_step(reg(R_S1));                                                      \
    psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, steps::AIRBORNE);              \
    KIT_CALL_NOADDR_WITH(6, em02_substate_update, reg(R_S1));                  \
  }                                                                            \
  goto ascend_exit;                                                            \
                                                                               \
  KIT_LABEL(E4);                                                               \
  KIT_CALL_NOADDR_WITH(7, em02_substate_update, reg(R_S1));                    \
  if (reg(R_V0) != 0) {                                                        \
    next_step(reg(R_S1));                                                      \
    KIT_CALL_NOADDR_WITH(8, game_task::actor_set_motion, reg(R_S1), 10, 0, 0); \
    psp_store_u8(reg(R_S1) + EM02_MONSTER_FLIGHT_MARK, 0);                     \
  }                                                                            \
  goto ascend_exit;                                                            \
                                                                               \
  KIT_LABEL(E5);                                                               \
  KIT_CALL_NOADDR_WITH(9, em02_table_step, reg(R_S1), CURVE_1);                \
  if (climbed(reg(R_S1), HIGH_TOP)) next_step(reg(R_S1));                      \
                                                                               \
ascend_exit:                                                                   \
  KIT_LABEL(EXIT);                                                             \
  KIT_FRAME_RELOAD_RA();                                       \
  KIT_LABEL(EXIT_TAIL);                                                        \
  KIT_FRAME_CLOSE_AFTER_RA();                                  \
  KIT_RETURN();                                                                \
  KIT_END();                                                                   \
}

// The burst and the climb to 37500: motion 31, then motion 16 with the joint and task effects at
// its frame 30, motion 10 from its frame 30 when it passes frame 76, and the climb on height
// curve 1 at 10 a frame. 16-byte frame: s0 (the monster) +8, ra +12.
namespace game::em02 {
constexpr kit::frame_layout EM02_BURST_CLIMB_ACTION_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
}  // namespace game::em02
#define EM02_BURST_CLIMB_ACTION(F)                                                 \
KIT_BODY(F) {                                                                      \
  KIT_BEGIN(F);                                                                    \
  KIT_FRAME_OPEN(EM02_BURST_CLIMB_ACTION_FRAME);                                   \
  reg(R_S0) = reg(R_A0);                                                           \
  hold(reg(R_S0));                                                                 \
  reg(R_A2) = steps::step_of(reg(R_S0));                                           \
  if (reg(R_A2) == 3) {                                                            \
    KIT_CALL_NOADDR_WITH(1, em02_table_step, reg(R_S0), CURVE_1);                  \
    if (climbed(reg(R_S0), LOW_TOP)) next_step(reg(R_S0));                         \
  } else if (reg(R_A2) == 2) {                                                     \
    EM02_SCRIPT_PASSES(2, reg(R_S0), BURST_FRAME);                                 \
    if (reg(R_V0) != 0) {                                                          \
      reg(R_A0) = reg(R_S0);                                                       \
      reg(R_A1) = 0;                                                               \
      reg(R_A2) = 0;                                                               \
      KIT_CALL_NOADDR(3, em02_spawn_joint_effect);                                 \
      reg(R_A0) = reg(R_S0);                                                       \
      reg(R_A1) = EFFECT_ANGLE;                                                    \
      reg(R_A2) = 0;                                                               \
      KIT_CALL_NOADDR(4, em02_spawn_task_effect_a);                                \
    }                                                                              \
    EM02_SCRIPT_PASSES(5, reg(R_S0), BURST_END_FRAME);                             \
    if (reg(R_V0) != 0) {                                                          \
      next_step(reg(R_S0));                                                        \
      KIT_CALL_NOADDR_WITH(6, game_task::actor_set_motion, reg(R_S0), 10, 10, 30); \
    }                                                                              \
  } else if (reg(R_A2) == 1) {                                                     \
    if (!steps::layer0_running(reg(R_S0))) {                                       \
      steps::set_step(reg(R_S0), 2);                                               \
      KIT_CALL_NOADDR_WITH(7, game_task::actor_set_motion, reg(R_S0), 16, 0, 0);   \
    }                                                                              \
  } else if (reg(R_A2) == 0) {                                                     \
    steps::open(reg(R_S0), steps::AIRBORNE);                                       \
    KIT_CALL_NOADDR_WITH(8, game_task::actor_set_motion, reg(R_S0), 31, 0, 0);     \
  }                                                                                \
  KIT_FRAME_RETURN();                                                              \
  KIT_END();                                                                       \
}
