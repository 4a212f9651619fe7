// The 21-action set's stance on motion 1018 (variants 0 and 2) or 1019 (variant 1): it marks
// the stance in the action flags and, for the local player, turns a buffered command into a
// follow-up from frame 60: command 2 turns the character an eighth of a turn to the side the
// player steered to and requests action (1, 2, 4); command 3 the follow-up of class 3. Main
// thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_3/set21_action_calls.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

namespace s21 = set21;

constexpr u32 STANCE_MOTION = 1018;
constexpr u32 STANCE_MOTION_1 = 1019;   // variant 1's motion
constexpr u32 STANCE_BLEND = 4;
constexpr u32 LATER_START = 10;         // start frame of every variant but 0 and 1
constexpr u32 STANCE_FLAG = 0x10;       // in PLAYER_CHARACTER_ACTION_FLAGS: variants 0 and 2
constexpr u32 STANCE_BUSY = 2;
constexpr u32 ATTACH_KIND = 4;
constexpr f32 CHOICE_FROM = 50.0f;
constexpr f32 COMMIT_FROM = 60.0f;
constexpr u32 OWN_ACTION = 2;
constexpr u32 REQUEST_BLEND = 4;
constexpr u32 NEUTRAL_BLEND = 2;

void set_action_flags(u32 pc, u32 bits) {
  psp_store_u32(pc + PLAYER_CHARACTER_ACTION_FLAGS, psp_load_u32(pc + PLAYER_CHARACTER_ACTION_FLAGS) | bits);
}

}  // namespace

// 0x09ba9dc0 player_turning_stance_action: a0 = the character, a1 = the variant (1 and 2 are
// told apart; any other value takes variant 0's start from frame 10). No contact check.
// 16-byte frame: ra at +12, s1 (the character) at +8, s0 (the variant) at +4.
KIT_BODY(player_turning_stance_action) {
  KIT_BEGIN(player_turning_stance_action);
  KIT_FRAME_OPEN(player_action::FRAME16_VARIANT);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  if (player_action::step_of(reg(R_S1)) == 0) {
    player_action::set_step(reg(R_S1), 1);
    psp_store_u32(reg(R_S1) + PLAYER_CHARACTER_STEP_TIMER, 0);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S1), 0, 0, 0);
    set_action_flags(reg(R_S1), PLAYER_CHARACTER_ACT_FLAGGED);
    if (reg(R_S0) == 1) {
      player_action::clear_action_flags(reg(R_S1), STANCE_FLAG);
      KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), STANCE_MOTION_1, STANCE_BLEND, 0);
      KIT_FRAME_RETURN();
    }
    if (reg(R_S0) != 2 && psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_REQUEST) != 0) {
      psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_REQUEST, 0);  // cleared first: one attachment per request
      KIT_CALL_NOADDR_WITH(3, game_sub::managed_object_attach_joint, kit::reg(R_S1), ATTACH_KIND);
    }
    set_action_flags(reg(R_S1), STANCE_FLAG);
    psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_ACTION_TIMER, STANCE_BUSY);
    KIT_CALL_NOADDR_WITH(4, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), STANCE_MOTION, STANCE_BLEND, reg(R_S0) == 0 ? 0 : LATER_START);
    KIT_FRAME_RETURN();
  }

  // From frame 50 on (no upper bound) the first command 2 or 3 chooses.
  if (s21::substep_of(reg(R_S1)) == s21::CHOICE_NONE) {
    guest_regs.f[12] = (CHOICE_FROM); KIT_CALL_NOADDR_WITH(5, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
    if ((reg(R_V0) & 0xFF) != 0) {
      if (psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_STATE_4384) == 2) {
        s21::set_substep(reg(R_S1), s21::CHOICE_OWN);
        S21_LATCH_TURN(6, R_S1);
      } else if (psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_STATE_4384) == 3) {
        s21::set_substep(reg(R_S1), s21::CHOICE_FOLLOWUP_3);
      }
    }
  }

  if (player_action::motion_ended(reg(R_S1))) {
    psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_ACTION_TIMER, 0);
    KIT_CALL_NOADDR_WITH(8, ::game::game_task::cx_object_update, kit::reg(R_S1), 0, NEUTRAL_BLEND, 0);
    KIT_FRAME_RETURN();
  }
  if (reg(R_S0) == 1) KIT_FRAME_RETURN();
  psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_ACTION_TIMER, STANCE_BUSY);
  if (!pc_is_local(reg(R_S1))) KIT_FRAME_RETURN();
  guest_regs.f[12] = (COMMIT_FROM); KIT_CALL_NOADDR_WITH(9, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
  if ((reg(R_V0) & 0xFF) == 0) KIT_FRAME_RETURN();

  if (s21::substep_of(reg(R_S1)) == s21::CHOICE_OWN) {
    s21::turn_by_latch(reg(R_S1));
    KIT_CALL_TO_NOADDR_WITH(10, psp_load_u32(psp_load_u32(kit::reg(R_S1)) + PLAYER_CHARACTER_VT_SET_ACTION), kit::reg(R_S1), 1, OWN_ACTION, REQUEST_BLEND);
  } else if (s21::substep_of(reg(R_S1)) == s21::CHOICE_FOLLOWUP_3) {
    KIT_CALL_NOADDR_WITH(11, ::game::game_task::player_followup_request, kit::reg(R_S1), 3, 1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
