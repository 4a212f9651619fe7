// The kind-7 action set's attack on motion 1413 with a latched command: a face-button command
// in frames [2, 30) is latched, and from frame 22 a latched command requests the set's action
// 17; without one the motion plays out. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_3/kind7_action_calls.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

constexpr u32 MOTION = 1413;
constexpr f32 REQUEST_FROM = 22.0f;
constexpr f32 LATCH_FROM = 2.0f;
constexpr f32 LATCH_BELOW = 30.0f;
constexpr u32 LATCHED = 1;
constexpr u32 COMMAND_KINDS = 3;  // commands 1, 2 and 3 latch
constexpr u32 NEXT_ACTION = 17;
constexpr u32 REQUEST_BLEND = 4;
constexpr u32 NEUTRAL_BLEND = 10;

}  // namespace

// 0x09babd78 player_kind7_latched_attack: a0 = the character (a1 is not read). 16-byte frame:
// ra at +12, s0 (the character) at +8.
KIT_BODY(player_kind7_latched_attack) {
  KIT_BEGIN(player_kind7_latched_attack);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (player_action::step_of(reg(R_S0)) == 0) {
    player_action::set_step(reg(R_S0), 1);
    set21::set_substep(reg(R_S0), 0);
    kind7::set_aux(reg(R_S0), 0);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), MOTION, 0, 0);
    KIT_FRAME_RETURN();
  }
  if (set21::substep_of(reg(R_S0)) != 0) {
    guest_regs.f[12] = (REQUEST_FROM); KIT_CALL_NOADDR_WITH(3, ::game::eboot::animation_frame_reached_test, kit::reg(R_S0) + PLAYER_CHARACTER_ANIMATOR, 0);
    if ((reg(R_V0) & 0xFF) != 0) KIT_CALL_TO_NOADDR_WITH(4, psp_load_u32(psp_load_u32(kit::reg(R_S0)) + PLAYER_CHARACTER_VT_SET_ACTION), kit::reg(R_S0), 1, NEXT_ACTION, REQUEST_BLEND);
  } else {
    guest_regs.f[12] = (LATCH_FROM); KIT_CALL_NOADDR_WITH(5, ::game::eboot::animation_frame_reached_test, kit::reg(R_S0) + PLAYER_CHARACTER_ANIMATOR, 0);
    if ((reg(R_V0) & 0xFF) != 0) {
      guest_regs.f[12] = (LATCH_BELOW); KIT_CALL_NOADDR_WITH(6, ::game::eboot::animation_frame_reached_test, kit::reg(R_S0) + PLAYER_CHARACTER_ANIMATOR, 0);
      if ((reg(R_V0) & 0xFF) == 0 && (psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & PLAYER_CHARACTER_MAIN_INPUT_BLOCKED) == 0 &&
          kit::sub(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STATE_4384), 1) < COMMAND_KINDS) {
        set21::set_substep(reg(R_S0), LATCHED);
        kind7::set_aux(reg(R_S0), 0);
      }
    }
  }
  if (player_action::motion_ended(reg(R_S0))) KIT_CALL_NOADDR_WITH(7, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, NEUTRAL_BLEND, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
