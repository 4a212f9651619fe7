// The 21-action set's attack on motion 1404 with an optional lead-in: variant 1 first plays the
// lead-in 1413 and starts the main motion at frame 28 when it has ended; the others start the
// main motion at once. A branch window takes command 2, a once-only event spawns two records at
// frame 36, and from frame 42 the chosen follow-up or the cancel window step runs. Main thread
// only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_3/set21_action_calls.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

namespace s21 = set21;

constexpr u32 MAIN_MOTION = 1404;
constexpr u32 LEAD_IN_MOTION = 1413;
constexpr u32 LEAD_IN_MAIN_START = 28;   // the main motion's start frame after the lead-in
constexpr u32 STEP_LEAD_IN = 1;
constexpr u32 STEP_MAIN = 2;
constexpr u32 START_BUSY = 60;           // busy_timer of variants 0 and 1
constexpr u32 FLAG_ENTERED = 0x800;      // in PLAYER_CHARACTER_QUEST_FLAGS: how the action was entered
constexpr u32 FLAG_1000 = 0x1000;        // in PLAYER_CHARACTER_QUEST_FLAGS, set by variant 2
constexpr f32 WINDOW_OPEN = 20.0f;
constexpr f32 WINDOW_CLOSE = 80.0f;
constexpr f32 EVENT_FRAME = 36.0f;
constexpr f32 COMMIT_FRAME = 42.0f;
constexpr f32 RELEASE_BELOW = 60.0f;
constexpr u32 OWN_ACTION = 3;
constexpr u32 NEUTRAL_BLEND = 4;
constexpr u32 REQUEST_BLEND = 4;

void clear_quest_flag(u32 pc, u32 bit) {
  psp_store_u32(pc + PLAYER_CHARACTER_QUEST_FLAGS, psp_load_u32(pc + PLAYER_CHARACTER_QUEST_FLAGS) & ~bit);
}

}  // namespace

// 0x09ba97f0 player_optional_lead_in_attack: a0 = the character, a1 = the variant (1 and 2 are
// told apart, any other value runs as 0). 16-byte frame: ra at +12, s1 (the character) at +8,
// s0 (the variant) at +4.
KIT_BODY(player_optional_lead_in_attack) {
  KIT_BEGIN(player_optional_lead_in_attack);
  KIT_FRAME_OPEN(player_action::FRAME16_VARIANT);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  if (player_action::step_of(reg(R_S1)) == 0) {
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S1), 0, 1, 0);
    s21::set_substep(reg(R_S1), s21::CHOICE_NONE);
    psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_471, 0);
    psp_store_u32(reg(R_S1) + PLAYER_CHARACTER_STEP_TIMER, 0);
    if (reg(R_S0) == 2) {
      player_action::set_step(reg(R_S1), STEP_MAIN);
      KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), MAIN_MOTION, 4, 0);
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), 101, 0);
      KIT_CALL_NOADDR_WITH(4, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), 102, 0);
      psp_store_u32(reg(R_S1) + PLAYER_CHARACTER_QUEST_FLAGS, psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_QUEST_FLAGS) | FLAG_1000);
    } else if (reg(R_S0) == 1) {
      player_action::set_step(reg(R_S1), STEP_LEAD_IN);
      psp_store_u32(reg(R_S1) + PLAYER_CHARACTER_ACTION_FLAGS, psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_ACTION_FLAGS) | PLAYER_CHARACTER_ACT_FLAGGED);
      KIT_CALL_NOADDR_WITH(5, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), LEAD_IN_MOTION, 4, 0);
      psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_ACTION_TIMER, START_BUSY);
    } else {
      player_action::set_step(reg(R_S1), STEP_MAIN);
      KIT_CALL_NOADDR_WITH(6, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), MAIN_MOTION, 2, 0);
      KIT_CALL_NOADDR_WITH(7, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), 101, 0);
      KIT_CALL_NOADDR_WITH(8, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), 102, 0);
      psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_ACTION_TIMER, START_BUSY);
    }
    KIT_FRAME_RETURN();
  }

  if (player_action::step_of(reg(R_S1)) == STEP_LEAD_IN) {
    if (!player_action::motion_ended(reg(R_S1))) KIT_FRAME_RETURN();
    player_action::set_step(reg(R_S1), STEP_MAIN);
    KIT_CALL_NOADDR_WITH(9, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), MAIN_MOTION, 2, LEAD_IN_MAIN_START);
    KIT_CALL_NOADDR_WITH(10, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), 103, 0);
    KIT_CALL_NOADDR_WITH(11, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), 104, 0);
    KIT_FRAME_RETURN();
  }

  // The main motion. The window [20, 80) takes command 2 only.
  if (s21::substep_of(reg(R_S1)) == s21::CHOICE_NONE) {
    guest_regs.f[12] = (WINDOW_OPEN); KIT_CALL_NOADDR_WITH(12, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
    if ((reg(R_V0) & 0xFF) != 0) {
      guest_regs.f[12] = (WINDOW_CLOSE); KIT_CALL_NOADDR_WITH(13, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
      if ((reg(R_V0) & 0xFF) == 0 && psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_STATE_4384) == 2) {
        s21::set_substep(reg(R_S1), s21::CHOICE_OWN);
      }
    }
  }
  if (player_action::motion_ended(reg(R_S1))) {
    KIT_CALL_NOADDR_WITH(14, ::game::game_task::cx_object_update, kit::reg(R_S1), 0, NEUTRAL_BLEND, 0);
    KIT_FRAME_RETURN();
  }
  S21_CONTACT(15, R_S1);
  if (reg(R_V0) == 1) {
    clear_quest_flag(reg(R_S1), FLAG_ENTERED);
    KIT_FRAME_RETURN();
  }
  guest_regs.f[12] = (EVENT_FRAME); KIT_CALL_NOADDR_WITH(16, ::game::eboot::animation_frame_window_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
  if ((reg(R_V0) & 0xFF) != 0 && psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_STEP_TIMER) == 0) {
    psp_store_u32(reg(R_S1) + PLAYER_CHARACTER_STEP_TIMER, 1);
    KIT_CALL_NOADDR_WITH(17, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), 105, 0);
    KIT_CALL_NOADDR_WITH(18, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), 106, 0);
    clear_quest_flag(reg(R_S1), FLAG_ENTERED);
  }
  guest_regs.f[12] = (COMMIT_FRAME); KIT_CALL_NOADDR_WITH(19, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
  if ((reg(R_V0) & 0xFF) == 0) KIT_FRAME_RETURN();
  if (s21::substep_of(reg(R_S1)) == s21::CHOICE_NONE) {
    guest_regs.f[12] = (RELEASE_BELOW); KIT_CALL_NOADDR_WITH(20, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
    if ((reg(R_V0) & 0xFF) == 0) S21_CANCEL(21, R_S1, 0);
    KIT_FRAME_RETURN();
  }
  KIT_CALL_NOADDR_WITH(22, object_reset_4372_and_flag, kit::reg(R_S1));
  KIT_CALL_TO_NOADDR_WITH(23, psp_load_u32(psp_load_u32(kit::reg(R_S1)) + PLAYER_CHARACTER_VT_SET_ACTION), kit::reg(R_S1), 1, OWN_ACTION, REQUEST_BLEND);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
