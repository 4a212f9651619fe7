// The motion start that repeats a motion on animation layer 1 and the common last step of the
// step routines, the return to action (0, 1) with a new run request for the actor's script.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_action.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_task {
namespace {

constexpr u32 MOTION_CODE_LAYER_1 = 200;         // layer-1 code = layer-0 code + 200
constexpr u32 ANIMATION_LAYER_1 = 1;
constexpr f32 SPEED_ONE = std::bit_cast<f32>(0x3F800000u);

// Layer-0 motion codes whose motion number is also started on layer 1 (numbers 1, 2, 3, 5, 9,
// 10 and 11); every other number stays on the primary layers.
bool copied_to_layer1(u32 code) {
  return code == 1001 || code == 1002 || code == 1003 || code == 1005 || code == 1009 || code == 1010 ||
         code == 1011;
}

}  // namespace

// 0x09adbf50 actor_set_motion_with_layer1: a0 = actor, a1 = MotionRecord index, a2 = blend
// frames, a3 = start frame. The guest gives no frame layout; 32 bytes: ra at +28, s2 (the start
// frame) at +8, s1 (the blend frames) at +4, s0 (the actor) at +0.
constexpr kit::frame_layout ACTOR_SET_MOTION_WITH_LAYER1_FRAME{32, {{R_RA, 28}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(actor_set_motion_with_layer1) {
  KIT_BEGIN(actor_set_motion_with_layer1);
  KIT_FRAME_OPEN(ACTOR_SET_MOTION_WITH_LAYER1_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
  KIT_CALL_NOADDR(1, actor_set_motion);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_LAYER1_COPY) != 0) {
    // The code the primary start has just left on layer 0, not the record index.
    const u32 code = psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID);
    if (copied_to_layer1(code)) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = code + MOTION_CODE_LAYER_1;
      reg(R_A2) = reg(R_S1);
      reg(R_A3) = reg(R_S2);
      reg(R_T0) = ANIMATION_LAYER_1;
      KIT_CALL_NOADDR(2, actor_set_layer_motion);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09adc010 actor_enter_action_0_1: a0 = actor. Every store is made before the change-action
// method runs, so it sees motion speed 1.0 and the run request set; the method (virtual slot
// +136) returns straight to our caller with its own result.
KIT_BODY(actor_enter_action_0_1) {
  KIT_ENTER(actor_enter_action_0_1);
  const u32 actor = reg(R_A0);
  psp_store_float(actor + GAME_ACTOR_MOTION_SPEED, SPEED_ONE);
  psp_store_u8(actor + GAME_ACTOR_GROUND, 0);
  psp_store_u32(actor + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(actor + GAME_ACTOR_COLLISION_FLAGS) & ~GAME_ACTOR_STATE_BIT_1);
  psp_store_u8(actor + GAME_ACTOR_ACTION_END_FLAG, 1);
  reg(R_A1) = 0;
  reg(R_A2) = 1;
  reg(R_A3) = 0;
  KIT_JUMP(psp_load_u32(psp_load_u32(actor + GAME_ACTOR_VTABLE) + GAME_ACTOR_VT_ACTION_CHANGE));
}

}  // namespace game::game_task
