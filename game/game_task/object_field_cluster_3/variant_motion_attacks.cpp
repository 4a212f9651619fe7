// Two attacks of the 21-action set: the table-driven attack, whose motion and start frame come
// from the game's data by variant and whose records carry the variant, and the short branch
// attack, which turns the first command from its commit frame on into a follow-up at once.
// Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_3/set21_action_calls.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

namespace s21 = set21;

// The table-driven attack's game data: s16 motion codes and s8 start frames by variant.
constexpr u32 VARIANT_MOTION_BLEND = 4;
constexpr u32 VARIANT_START_RECORD = 45;
constexpr u32 VARIANT_RECORD_24 = 46;
constexpr u32 VARIANT_RECORD_34 = 47;
constexpr f32 VARIANT_RELEASE_FROM = 50.0f;

constexpr u32 SHORT_MOTION = 1406;
constexpr u32 SHORT_BLEND = 2;
constexpr u32 SHORT_SECOND_START = 4;  // the start frame of every variant but 0
constexpr u32 SHORT_RECORD = 44;
constexpr f32 SHORT_COMMIT = 26.0f;    // the window opens at the commit frame
constexpr f32 SHORT_WINDOW_CLOSE = 60.0f;
constexpr f32 SHORT_RELEASE_BELOW = 38.0f;
constexpr u32 SHORT_OWN_ACTION = 11;

constexpr u32 NEUTRAL_BLEND = 6;
constexpr u32 REQUEST_BLEND = 4;

}  // namespace

// 0x09ba9660 player_variant_motion_attack: a0 = the character, a1 = the variant (the tables'
// index, unchecked, and every record's argument). 16-byte frame: ra at +12, s1 (the character)
// at +8, s0 (the variant) at +4.
KIT_BODY(player_variant_motion_attack) {
  KIT_BEGIN(player_variant_motion_attack);
  KIT_FRAME_OPEN(player_action::FRAME16_VARIANT);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  if (player_action::step_of(reg(R_S1)) == 0) {
    player_action::set_step(reg(R_S1), 1);
    psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_471, 0);
    KIT_CALL_NOADDR_WITH(1, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), kit::sext16(psp_load_u16(kit::add(VARIANT_MOTION_CODES, kit::sll(reg(R_S0), 1)))), VARIANT_MOTION_BLEND, kit::sext8(psp_load_u8(kit::add(VARIANT_MOTION_STARTS, reg(R_S0)))));
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::cx_object_anim_step, kit::reg(R_S1), 0, 1, 0);
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), VARIANT_START_RECORD, reg(R_S0));
    KIT_FRAME_RETURN();
  }
  if (player_action::motion_ended(reg(R_S1))) {
    KIT_CALL_NOADDR_WITH(4, ::game::game_task::cx_object_update, kit::reg(R_S1), 0, NEUTRAL_BLEND, 0);
    KIT_FRAME_RETURN();
  }
  S21_CONTACT(5, R_S1);
  if (reg(R_V0) == 1) KIT_FRAME_RETURN();
  guest_regs.f[12] = (VARIANT_RELEASE_FROM); KIT_CALL_NOADDR_WITH(6, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
  if ((reg(R_V0) & 0xFF) != 0) S21_CANCEL(7, R_S1, 0);
  guest_regs.f[12] = (24.0f); KIT_CALL_NOADDR_WITH(8, ::game::eboot::animation_frame_window_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
  if ((reg(R_V0) & 0xFF) != 0) KIT_CALL_NOADDR_WITH(9, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), VARIANT_RECORD_24, reg(R_S0));
  guest_regs.f[12] = (34.0f); KIT_CALL_NOADDR_WITH(10, ::game::eboot::animation_frame_window_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
  if ((reg(R_V0) & 0xFF) != 0) KIT_CALL_NOADDR_WITH(11, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), VARIANT_RECORD_34, reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ba9b70 player_short_branch_attack: a0 = the character, a1 = the variant (0, or any other
// value for the later start). 16-byte frame: ra at +12, s1 (the character) at +8, s0 (the
// variant) at +4.
KIT_BODY(player_short_branch_attack) {
  KIT_BEGIN(player_short_branch_attack);
  KIT_FRAME_OPEN(player_action::FRAME16_VARIANT);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  if (player_action::step_of(reg(R_S1)) == 0) {
    player_action::set_step(reg(R_S1), 1);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S1), 0, 1, 0);
    s21::set_substep(reg(R_S1), s21::CHOICE_NONE);
    KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), SHORT_MOTION, SHORT_BLEND, reg(R_S0) == 0 ? 0 : SHORT_SECOND_START);
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), SHORT_RECORD, 0);
    KIT_FRAME_RETURN();
  }

  // The window [26, 60) takes command 2 or 1; the command for both buttons is not taken here.
  if (s21::substep_of(reg(R_S1)) == s21::CHOICE_NONE) {
    guest_regs.f[12] = (SHORT_COMMIT); KIT_CALL_NOADDR_WITH(4, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
    if ((reg(R_V0) & 0xFF) != 0) {
      guest_regs.f[12] = (SHORT_WINDOW_CLOSE); KIT_CALL_NOADDR_WITH(5, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
      if ((reg(R_V0) & 0xFF) == 0 && psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_STATE_4384) != 3) S21_STANDARD_CHOICE(6, R_S1);
    }
  }

  if (player_action::motion_ended(reg(R_S1))) {
    KIT_CALL_NOADDR_WITH(7, ::game::game_task::cx_object_update, kit::reg(R_S1), 0, NEUTRAL_BLEND, 0);
    KIT_FRAME_RETURN();
  }
  S21_CONTACT(8, R_S1);
  if (reg(R_V0) == 1) KIT_FRAME_RETURN();
  guest_regs.f[12] = (SHORT_COMMIT); KIT_CALL_NOADDR_WITH(9, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
  if ((reg(R_V0) & 0xFF) == 0) KIT_FRAME_RETURN();
  {
    const u32 choice = s21::substep_of(reg(R_S1));
    if (choice == s21::CHOICE_FOLLOWUP_1) {
      KIT_CALL_NOADDR_WITH(10, ::game::game_task::player_followup_request, kit::reg(R_S1), 1, 0);
    } else if (choice == s21::CHOICE_FOLLOWUP_0) {
      KIT_CALL_NOADDR_WITH(11, ::game::game_task::player_followup_request, kit::reg(R_S1), 0, 0);
    } else if (choice == s21::CHOICE_OWN) {
      KIT_CALL_TO_NOADDR_WITH(12, psp_load_u32(psp_load_u32(kit::reg(R_S1)) + PLAYER_CHARACTER_VT_SET_ACTION), kit::reg(R_S1), 1, SHORT_OWN_ACTION, REQUEST_BLEND);
    } else if (choice == s21::CHOICE_NONE) {
      guest_regs.f[12] = (SHORT_RELEASE_BELOW); KIT_CALL_NOADDR_WITH(13, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
      if ((reg(R_V0) & 0xFF) == 0) S21_CANCEL(14, R_S1, 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
