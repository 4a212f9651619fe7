// The set-0 action of motion 28 (after the lead-in motion 22 for variants other than 0), which
// hands the character over to action 2 once layer 0 passes frame 10. Main thread only, while the
// task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/player_actions/player_action_steps.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

namespace pa = player_action;

constexpr f32 HAND_OVER_FRAME = 10.0f;
constexpr u32 JOINT_OBJECT_TYPE = 4;

}  // namespace

// 0x09a9ca18 action_motion28_to_action2: a0 = character, a1 = variant (0: no lead-in). The
// character in s0, the variant in s1.
constexpr kit::frame_layout ACTION_MOTION28_TO_ACTION2_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};
KIT_BODY(action_motion28_to_action2) {
  KIT_BEGIN(action_motion28_to_action2);
  KIT_FRAME_OPEN(ACTION_MOTION28_TO_ACTION2_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (pa::step_of(reg(R_S0)) == 0) {
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER, 0);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, 0);
    KIT_CALL_NOADDR_WITH(1, object_reset_1556, kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 0);
    KIT_CALL_NOADDR_WITH(3, game_sub::entity_sound_request_alt, kit::reg(R_S0));
    if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_REQUEST) != 0) {
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_REQUEST, 0);
      KIT_CALL_NOADDR_WITH(4, game_sub::managed_object_attach_joint, kit::reg(R_S0), JOINT_OBJECT_TYPE);
    }
    if (reg(R_S1) == 0) {
      pa::set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(5, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 28, 2, 0);
    } else {
      pa::advance_step(reg(R_S0));
      KIT_CALL_NOADDR_WITH(6, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 22, 0, 0);
    }
  } else if (pa::step_of(reg(R_S0)) == 1) {
    if (pa::motion_ended(reg(R_S0))) {
      pa::set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(7, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 28, 0, 6);
    }
  } else {
    reg(R_A0) = reg(R_S0) + PLAYER_CHARACTER_ANIMATOR;
    reg(R_A1) = 0;
    guest_regs.f[12] = HAND_OVER_FRAME;
    KIT_CALL_NOADDR(8, eboot::animation_frame_window_test);
    if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(9, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 0, 2, 12);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
