// The player character's aim action: motion 1401 with the aim pair 1402/1403, a 20-frame
// settling time, then aiming while the R trigger is held; the aim is adjusted and the next
// action chosen each frame. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_3/pc_action_set.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

constexpr u32 SETTLING_FRAMES = 20;
constexpr u32 AIM_UP = 1402;
constexpr u32 AIM_DOWN = 1403;

}  // namespace

// 0x09bb5bc8 pc_action_aim: a0 the character, a1 the variant (0 or 1). 16-byte frame: ra +12,
// s1 the character +8, s0 the variant +4.
KIT_BODY(pc_action_aim) {
  KIT_BEGIN(pc_action_aim);
  KIT_FRAME_OPEN(player_action::FRAME16_VARIANT);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  kit::reg(R_V0) = pc_set::step_of(kit::reg(R_S1));
  if (kit::reg(R_V0) == 0) {
    pc_set::set_step(kit::reg(R_S1), 1);
    psp_store_u8(kit::reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_470, 0);
    psp_store_u32(kit::reg(R_S1) + PLAYER_CHARACTER_STEP_TIMER, SETTLING_FRAMES);
    KIT_CALL_NOADDR_WITH(1, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 1401, kit::reg(R_S0) == 0 ? 4 : 0, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::cx_object_step_b, kit::reg(R_S1), AIM_UP, AIM_DOWN);
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::cx_object_anim_step, kit::reg(R_S1), 0, 0, 0);
    KIT_FRAME_RETURN();
  }
  if (kit::reg(R_V0) == 1) {
    const u32 timer = kit::sub(psp_load_u32(kit::reg(R_S1) + PLAYER_CHARACTER_STEP_TIMER), 1);
    psp_store_u32(kit::reg(R_S1) + PLAYER_CHARACTER_STEP_TIMER, timer);
    if (kit::as_signed(timer) <= 0) pc_set::set_step(kit::reg(R_S1), 2);
    if (psp_load_u8(kit::reg(R_S1) + PLAYER_CHARACTER_LAYER0_GATE) != 0 || !pc_is_local(kit::reg(R_S1))) {
      KIT_CALL_NOADDR_WITH(4, ::game::game_task::cx_object_step_b, kit::reg(R_S1), AIM_UP, AIM_DOWN);
      KIT_FRAME_RETURN();
    }
    KIT_CALL_NOADDR_WITH(5, pc_dpad_value_adjust, kit::reg(R_S1), 0);
    KIT_CALL_NOADDR_WITH(6, pc_next_action_select, kit::reg(R_S1), kit::reg(R_S0) == 1 ? 1 : 2);
    KIT_FRAME_RETURN();
  }
  if (!pc_is_local(kit::reg(R_S1))) {
    KIT_CALL_NOADDR_WITH(7, ::game::game_task::cx_object_step_b, kit::reg(R_S1), AIM_UP, AIM_DOWN);
    KIT_FRAME_RETURN();
  }
  if (pc_set::trigger_held(kit::reg(R_S1)) || pc_set::trigger_kept(kit::reg(R_S1))) {
    KIT_CALL_NOADDR_WITH(8, pc_dpad_value_adjust, kit::reg(R_S1), 0);
    KIT_CALL_NOADDR_WITH(9, pc_next_action_select, kit::reg(R_S1), 1);
  } else {
    KIT_CALL_NOADDR_WITH(10, ::game::game_task::cx_object_update, kit::reg(R_S1), 0, 10, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
