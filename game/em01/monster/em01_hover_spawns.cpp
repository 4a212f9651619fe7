// The em01 hover spawn attacks of action group 3: motion 49 on sub-state 13 turning toward the
// target, at frame 60 motion 46 on sub-state 16 with a volley at its frame 6, at frame 40 motion 15,
// and action (2, 14) when that ends; the second form skips a step and has no sound cue in its
// spawn phase. Each keeps the 16-byte frame s0 (the actor) +8, ra +12, and ends every call with
// the height raised to the floor. Main thread only, while em01 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em01.h"

#include "game/em01/monster/em01_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em01/em01_monster.h"

namespace game::em01 {
namespace {

using namespace steps;

constexpr u32 AIRBORNE = 2;
constexpr u32 CUE_FRAME = 120, CUE_SOUND = 32, CUE_JOINT = 35;
constexpr u32 TURN_MODE = 2;
constexpr u32 VOLLEY_ANGLE = 7828;
constexpr f32 SPAWN_PHASE_FRAME = 60.0f, VOLLEY_FRAME = 6.0f, LAST_PHASE_FRAME = 40.0f;
constexpr u32 LAST_BLEND = 2, LAST_START = 34;

inline void begin_airborne(u32 m) {
  set_step(m, 1);
  psp_store_u8(m + GAME_ACTOR_GROUND, AIRBORNE);
  clear_start_bit(m);
}

}  // namespace
}  // namespace game::em01

// The opening: step 1, airborne, motion 49 on sub-state 13. Numbers N0, N1.
#define EM01_HOVER_OPENING(N)                                                 \
  begin_airborne(actor());                                                    \
  KIT_CALL_NOADDR_WITH(N##0, game_task::actor_set_motion, actor(), 49, 0, 0); \
  KIT_CALL_NOADDR_WITH(N##1, em01_substate_set, ::kit::reg(R_S0), 13)

// Motion 49's phase: the cue, the turn, the sub-state, and at frame 60 motion 46 on sub-state 16
// with the step raised TIMES times. Numbers N0-N5.
#define EM01_HOVER_FIRST_PHASE(N, TIMES)                                                                                              \
  KIT_CALL_NOADDR_WITH(N##0, em01_motion_frame_sound, actor(), CUE_FRAME, CUE_SOUND, CUE_JOINT);                                      \
  KIT_CALL_NOADDR_WITH(N##1, game_task::actor_turn_toward_target, actor(), psp_load_u16(actor() + EM01_MONSTER_YAW_STEP), TURN_MODE); \
  KIT_CALL_NOADDR_WITH(N##2, em01_substate_update, ::kit::reg(R_S0));                                                                 \
  EM01_FRAME_WINDOW(N##3, 0, SPAWN_PHASE_FRAME);                                                                                      \
  if (reg(R_V0) != 0) {                                                                                                               \
    for (u32 em01_k = 0; em01_k < (TIMES); ++em01_k) advance(actor());                                                                \
    KIT_CALL_NOADDR_WITH(N##4, game_task::actor_set_motion, actor(), 46, 0, 0);                                                       \
    KIT_CALL_NOADDR_WITH(N##5, em01_substate_set, ::kit::reg(R_S0), 16);                                                              \
  }

// Motion 46's frame tests: the volley of variant VARIANT at frame 6, motion 15 at frame 40 with
// the step raised. Numbers N0-N2 (the volley N00-N02).
#define EM01_HOVER_SPAWN_TESTS(N, VARIANT)                                                        \
  EM01_FRAME_WINDOW(N##0, 0, VOLLEY_FRAME);                                                       \
  if (reg(R_V0) != 0) EM01_VOLLEY(N##0, VARIANT, VOLLEY_ANGLE);                                   \
  EM01_FRAME_WINDOW(N##1, 0, LAST_PHASE_FRAME);                                                   \
  if (reg(R_V0) != 0) {                                                                           \
    advance(actor());                                                                             \
    KIT_CALL_NOADDR_WITH(N##2, game_task::actor_set_motion, actor(), 15, LAST_BLEND, LAST_START); \
  }

// Motion 15's phase: the table step, and action (2, 14) with the step raised at its end.
// Numbers N0, N1.
#define EM01_HOVER_LAST_PHASE(N)                                                   \
  KIT_CALL_NOADDR_WITH(N##0, em01_table_step, ::kit::reg(R_S0), 1);                \
  if (!layer_running(actor(), 0)) {                                                \
    advance(actor());                                                              \
    KIT_CALL_NOADDR_WITH(N##1, em01_enter_action_2_14_or_15, ::kit::reg(R_S0), 0); \
  }

namespace game::em01 {

using namespace steps;

// 0x09d21350 em01_act_hover_spawn_attack
KIT_BODY(em01_act_hover_spawn_attack) {
  KIT_BEGIN(em01_act_hover_spawn_attack);
  KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    EM01_HOVER_OPENING(1);
  } else if (step_of(actor()) == 1) {
    EM01_HOVER_FIRST_PHASE(2, 1);
  } else if (step_of(actor()) == 2) {
    KIT_CALL_NOADDR_WITH(3, em01_motion_frame_sound, actor(), CUE_FRAME, CUE_SOUND, CUE_JOINT);
    KIT_CALL_NOADDR_WITH(4, game_task::actor_turn_toward_target, actor(), psp_load_u16(actor() + EM01_MONSTER_YAW_STEP), TURN_MODE);
    KIT_CALL_NOADDR_WITH(5, em01_substate_update, ::kit::reg(R_S0));
    EM01_HOVER_SPAWN_TESTS(6, 1);
  } else if (step_of(actor()) == 3) {
    EM01_HOVER_LAST_PHASE(7);
  }
  EM01_FLOOR_CLAMP(actor());
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d21580 em01_act_hover_spawn_attack_b
KIT_BODY(em01_act_hover_spawn_attack_b) {
  KIT_BEGIN(em01_act_hover_spawn_attack_b);
  KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    EM01_HOVER_OPENING(1);
  } else if (step_of(actor()) == 1) {
    EM01_HOVER_FIRST_PHASE(2, 2);
  } else if (step_of(actor()) == 2 || step_of(actor()) == 3) {
    KIT_CALL_NOADDR_WITH(3, em01_substate_update, ::kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(4, game_task::actor_turn_toward_target, actor(), psp_load_u16(actor() + EM01_MONSTER_YAW_STEP), TURN_MODE);
    EM01_HOVER_SPAWN_TESTS(6, 2);
  } else if (step_of(actor()) == 4) {
    EM01_HOVER_LAST_PHASE(7);
  }
  EM01_FLOOR_CLAMP(actor());
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em01
