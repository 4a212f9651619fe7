// The em01 group-3 spin on motion 42 (twice, turning 512 a frame) and the move to the target
// point on motion 17 ending with motion 9. 16-byte frame: s0 (the actor) +8, ra +12. Main thread
// only, while em01 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em01.h"

#include "game/em01/monster/em01_steps.h"
#include "game_records/eboot/game_actor.h"

namespace game::em01 {
namespace {

using namespace steps;

constexpr u32 SPIN_STEP = 512;
constexpr u32 APPROACH_YAW_STEP = 64;
constexpr f32 ARRIVED_BUDGET = 500.0f;

inline void spin(u32 m) { psp_store_u32(m + GAME_ACTOR_YAW, kit::add(psp_load_u32(m + GAME_ACTOR_YAW), SPIN_STEP)); }

}  // namespace
}  // namespace game::em01

// The common hand-over with a1 = a2 = 0. N numbers the call.
#define EM01_END_00(N)                                             \
  do {                                                             \
    reg(R_A2) = 0;                                                 \
    KIT_CALL_NOADDR_WITH(N, em01_end_action, ::kit::reg(R_S0), 0); \
  } while (0)

namespace game::em01 {

// 0x09d23f48 em01_action_spin_motion_42: motion 42 twice on layer 1, the yaw up 512 a frame.
KIT_BODY(em01_action_spin_motion_42) {
  KIT_BEGIN(em01_action_spin_motion_42);
  KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    begin(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 42, 0, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_timer_update, ::kit::reg(R_S0), 0);
  } else if (step_of(actor()) == 1) {
    spin(actor());
    if (!layer_running(actor(), 1)) {
      advance(actor());
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 42, 0, 0);
    }
  } else if (step_of(actor()) == 2) {
    spin(actor());
    if (!layer_running(actor(), 1)) {
      advance(actor());
      EM01_END_00(4);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d24048 em01_action_move_to_point_17: motion 17 approaching the target point until the
// budget +1900 is within 500 or the timer runs out, then motion 9 and the hand-over at its end.
// The step read on entry is kept in s1 (saved at +4).
KIT_BODY(em01_action_move_to_point_17) {
  KIT_BEGIN(em01_action_move_to_point_17);
  KIT_FRAME_OPEN(::game::em01::steps::HANDLER_S1_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  reg(R_S1) = step_of(actor());
  if (reg(R_S1) == 0) {
    begin(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 17, 0, 0);
  } else if (reg(R_S1) == 1) {
    reg(R_A0) = actor();
    reg(R_A1) = APPROACH_YAW_STEP;
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(2, game_task::actor_turn_toward_target_smoothed);
    if (psp_load_float(actor() + GAME_ACTOR_APPROACH_LEFT) <= ARRIVED_BUDGET) {
      psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, 1);
    }
    if (count_ran_out(actor())) {
      advance(actor());
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 9, 0, 0);
    }
  } else if (reg(R_S1) == 2 && !layer_running(actor(), 0)) {
    set_step(actor(), kit::add(reg(R_S1), 1));
    EM01_END_00(4);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em01
