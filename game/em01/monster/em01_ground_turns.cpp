// The em01 short ground actions of action group 3 that turn toward the target player and play
// one or two motions (36; 34 then 48), motion 36 with the flag bit held, and the spin on motion 43.
// Each handler keeps a 16-byte frame: s0 (the actor) +8, ra +12. Main thread only, while em01
// holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em01.h"

#include "game/em01/monster/em01_steps.h"
#include "game_records/eboot/game_actor.h"

namespace game::em01 {
namespace {

using namespace steps;

// Passed in this order in a1, a2, a3 and t0 of actor_turn_to_target_step, so swapping two of them
// changes the call without a compile error: all four are plain u32.
constexpr u32 TURN_THRESHOLD = 3640, SMALL_TURN = 3, TURN_RIGHT = 6, TURN_LEFT = 5;
constexpr u32 SPIN_STEP = 512;
constexpr f32 SECOND_MOTION_FRAME = 30.0f;

// Ors the bit in, so the other collision flags survive: 0x10 becomes 0x12.
inline void set_start_bit(u32 m) {
  psp_store_u32(m + GAME_ACTOR_COLLISION_FLAGS,
                psp_load_u32(m + GAME_ACTOR_COLLISION_FLAGS) | GAME_ACTOR_STATE_BIT_1);
}
// The whole 32-bit word is stored without a 16-bit mask, so a small yaw borrows into the high
// half: 0x100 - 0x200 gives 0xFFFFFF00.
inline void spin_step(u32 m) { psp_store_u32(m + GAME_ACTOR_YAW, kit::sub(psp_load_u32(m + GAME_ACTOR_YAW), SPIN_STEP)); }

}  // namespace
}  // namespace game::em01

namespace game::em01 {

using namespace steps;

// 0x09d20088 em01_act_turn_motion36
KIT_BODY(em01_act_turn_motion36) {
  KIT_BEGIN(em01_act_turn_motion36);
  KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    // Step 0 lasts as long as this returns 0, so the turn is asked for again on each call of the
    // handler.
    KIT_CALL_NOADDR_WITH(1, game_task::actor_turn_to_target_step, actor(), TURN_THRESHOLD, SMALL_TURN, TURN_RIGHT, TURN_LEFT);
    // Any non-zero v0 ends the turn, not just 1; v0 must be read before another call replaces it.
    if (reg(R_V0) != 0) {
      // Held back until the turn is over, because begin() moves to step 1, zeroes the ground byte
      // and clears flag bit 1.
      begin(actor());
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 36, 0, 0);
    }
  } else if (step_of(actor()) == 1 && !layer_running(actor(), 0)) {
    // No branch handles step 2, so the hand-over is requested once and later calls do nothing
    // until the step is reset.
    set_step(actor(), 2);
    KIT_CALL_NOADDR_WITH(3, em01_end_action, ::kit::reg(R_S0), 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d20398 em01_act_motion36_flagged
KIT_BODY(em01_act_motion36_flagged) {
  KIT_BEGIN(em01_act_motion36_flagged);
  KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    // The start is written out by hand because begin() would clear the flag bit that this action
    // has to hold.
    set_step(actor(), 1);
    psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
    set_start_bit(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 36, 0, 0);
  } else if (step_of(actor()) == 1 && !layer_running(actor(), 0)) {
    // The bit goes down before the hand-over, so em01_end_action already sees it cleared.
    clear_start_bit(actor());
    set_step(actor(), 2);
    KIT_CALL_NOADDR_WITH(2, em01_end_action, ::kit::reg(R_S0), 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d20648 em01_act_spin
KIT_BODY(em01_act_spin) {
  KIT_BEGIN(em01_act_spin);
  KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    begin(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 43, 0, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_timer_update, ::kit::reg(R_S0), 0);
  } else if (step_of(actor()) == 1) {
    // Turning comes before the layer test, so the call that finds the motion ended still turns by
    // 512.
    spin_step(actor());
    // Layer 1 decides here; an ended layer 0 does not stop the spin.
    if (!layer_running(actor(), 1)) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 43, 0, 0);
    }
  } else if (step_of(actor()) == 2) {
    spin_step(actor());
    if (!layer_running(actor(), 1)) {
      // Step 3 has no branch, which stops both the yaw change and the request.
      set_step(actor(), 3);
      KIT_CALL_NOADDR_WITH(4, em01_end_action, ::kit::reg(R_S0), 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d20748 em01_act_turn_motion34_48
KIT_BODY(em01_act_turn_motion34_48) {
  KIT_BEGIN(em01_act_turn_motion34_48);
  KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    // Read once into a local: after the opening writes store 1 in memory, sub is still 0 and the
    // same call goes on to the turn.
    const u32 sub = psp_load_u8(actor() + GAME_ACTOR_ACTION_SUBSTEP);
    if (sub == 0) {
      psp_store_u8(actor() + GAME_ACTOR_ACTION_SUBSTEP, 1);
      psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
      clear_start_bit(actor());
    }
    // With any other sub-step, such as 2, nothing is called and the step stays 0.
    if (sub == 0 || sub == 1) {
      KIT_CALL_NOADDR_WITH(1, game_task::actor_turn_to_target_step, actor(), TURN_THRESHOLD, SMALL_TURN, TURN_RIGHT, TURN_LEFT);
      if (reg(R_V0) != 0) {
        set_step(actor(), 1);
        // Cleared a second time because the turn can last many calls and the bit may have been set
        // since the opening; the ground byte is not rewritten.
        clear_start_bit(actor());
        KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 34, 0, 0);
      }
    }
  } else if (step_of(actor()) == 1) {
    // Leaves its answer in v0. Motion 34 is left at frame 30, whether or not layer 0 is still
    // running.
    EM01_FRAME_REACHED(3, 0, SECOND_MOTION_FRAME);
    if (reg(R_V0) != 0) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 48, 0, 0);
    }
  } else if (step_of(actor()) == 2 && !layer_running(actor(), 0)) {
    set_step(actor(), 3);
    KIT_CALL_NOADDR_WITH(5, em01_end_action, ::kit::reg(R_S0), 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em01
