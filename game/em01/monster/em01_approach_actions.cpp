// The em01 single-motion actions on motions 83 and 35 and the two approaches on motion 17: one
// ends when the approach routine reports the distance used up or its counter runs out, the other
// once within 500 units, then plays motion 91 with a task object of factory 02 and motion 99.
// Each handler keeps a 16-byte frame: s0 (the actor) +8, ra +12. Main thread only, while em01
// holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"
#include "kit_gen/em01.h"

#include "game/em01/monster/em01_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::em01 {
namespace {

using namespace steps;

constexpr u32 WIDE_TURN = 128, NARROW_TURN = 64, APPROACH_OPTIONS = 1;
constexpr f32 SPAWN_DISTANCE = 500.0f;
constexpr u32 SPAWN_JOINT = 36;
constexpr u32 LAST_MOTION_START = 2;

}  // namespace
}  // namespace game::em01

namespace game::em01 {

using namespace steps;

// 0x09d21fe8 em01_act_single_motion_83
EM01_SINGLE_MOTION(em01_act_single_motion_83, 83, begin)

// 0x09d227d8 em01_act_single_motion_35
EM01_SINGLE_MOTION(em01_act_single_motion_35, 35, begin)

// 0x09d22070 em01_act_approach_target_turn128
KIT_BODY(em01_act_approach_target_turn128) {
  KIT_BEGIN(em01_act_approach_target_turn128);
  KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    begin(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 17, 0, 0);
  } else if (step_of(actor()) == 1) {
    KIT_CALL_NOADDR_WITH(2, game_task::actor_approach_step, actor(), WIDE_TURN, APPROACH_OPTIONS);
    if (reg(R_V0) == 1) psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, 1);
    if (count_ran_out(actor())) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(3, em01_end_action, ::kit::reg(R_S0), 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d22688 em01_act_approach_then_spawn
KIT_BODY(em01_act_approach_then_spawn) {
  KIT_BEGIN(em01_act_approach_then_spawn);
  KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    begin(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 17, 0, 0);
  } else if (step_of(actor()) == 1) {
    KIT_CALL_NOADDR_WITH(2, game_task::actor_approach_step, actor(), NARROW_TURN, APPROACH_OPTIONS);
    if (psp_load_float(actor() + GAME_ACTOR_APPROACH_LEFT) <= SPAWN_DISTANCE)
      psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, 1);
    if (count_ran_out(actor())) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 91, 0, 0);
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      reg(R_A1) = actor();
      reg(R_A2) = SPAWN_JOINT;
      KIT_CALL_NOADDR(4, game_task::spawn_task_object_02);
    }
  } else if (step_of(actor()) == 2) {
    if (!layer_running(actor(), 0)) {
      set_step(actor(), 3);
      reg(R_A0) = actor();
      reg(R_A1) = 99;
      reg(R_A2) = 0;
      reg(R_A3) = LAST_MOTION_START;
      KIT_CALL_NOADDR(5, game_task::actor_set_motion);
    }
  } else if (step_of(actor()) == 3 && !layer_running(actor(), 0)) {
    set_step(actor(), 4);
    KIT_CALL_NOADDR_WITH(6, em01_end_action, ::kit::reg(R_S0), 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em01
