// The 21-action set's attack with a branch window, in four variants: one motion, a window in
// which the buffered command and the stick choose a follow-up, the follow-up performed from a
// commit frame on, the cancel window step until a release frame when nothing was chosen, and
// task-object records at fixed frames. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_3/set21_action_calls.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

namespace s21 = set21;

// What tells the variants apart; every variant other than 1 to 3 runs as variant 0.
struct BranchWindowVariant {
  u32 motion;
  u32 start_frame;
  u32 start_record;
  f32 window_open, window_close;  // the branch window [open, close), also the release bound
  f32 commit;
  u32 own_action;                 // choice 1 requests (1, own_action, 4); 0: no such choice
};

constexpr BranchWindowVariant BRANCH_WINDOW_VARIANTS[4] = {
    {1401, 0, 37, 10.0f, 50.0f, 22.0f, 9},
    {1402, 0, 38, 10.0f, 50.0f, 28.0f, 10},
    {1403, 0, 40, 60.0f, 120.0f, 88.0f, 0},
    {1401, 10, 37, 10.0f, 50.0f, 22.0f, 9},
};

// Recomputed from the variant in s0 wherever it is needed, so nothing host-side lives across a call.
const BranchWindowVariant& variant_of(u32 variant) {
  return BRANCH_WINDOW_VARIANTS[variant >= 1 && variant <= 3 ? variant : 0];
}

constexpr u32 BRANCH_BLEND = 2;
constexpr u32 NEUTRAL_BLEND = 4;
constexpr u32 FOLLOWUP_VARIANT = 1;   // v of every follow-up request of this attack
constexpr u32 MANAGED_PARAM = 8;      // managed_object_spawn_for_actor (character, 8, 1, 0)
constexpr u32 MANAGED_KIND = 1;

}  // namespace

// 0x09ba90a8 player_branch_window_attack: a0 = the character, a1 = the variant. 16-byte frame:
// ra at +12, s1 (the character) at +8, s0 (the variant) at +4.
KIT_BODY(player_branch_window_attack) {
  KIT_BEGIN(player_branch_window_attack);
  KIT_FRAME_OPEN(player_action::FRAME16_VARIANT);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  if (player_action::step_of(reg(R_S1)) == 0) {
    player_action::set_step(reg(R_S1), 1);
    psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_471, 0);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S1), 0, 1, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), variant_of(reg(R_S0)).motion, BRANCH_BLEND, variant_of(reg(R_S0)).start_frame);
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), variant_of(reg(R_S0)).start_record, 0);
    if (reg(R_S0) == 3) {
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = MANAGED_PARAM;
      reg(R_A2) = MANAGED_KIND;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(4, game_sub::managed_object_spawn_for_actor);
    }
    KIT_FRAME_RETURN();
  }

  // The branch window: the first command inside [open, close) chooses, once.
  if (s21::substep_of(reg(R_S1)) == s21::CHOICE_NONE) {
    guest_regs.f[12] = (variant_of(reg(R_S0)).window_open); KIT_CALL_NOADDR_WITH(5, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
    if ((reg(R_V0) & 0xFF) != 0) {
      guest_regs.f[12] = (variant_of(reg(R_S0)).window_close); KIT_CALL_NOADDR_WITH(6, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
      if ((reg(R_V0) & 0xFF) == 0) S21_STANDARD_CHOICE(7, R_S1);
    }
  }

  if (player_action::motion_ended(reg(R_S1))) {
    KIT_CALL_NOADDR_WITH(8, ::game::game_task::cx_object_update, kit::reg(R_S1), 0, NEUTRAL_BLEND, 0);
    KIT_FRAME_RETURN();
  }
  S21_CONTACT(9, R_S1);
  if (reg(R_V0) == 1) KIT_FRAME_RETURN();

  guest_regs.f[12] = (variant_of(reg(R_S0)).commit); KIT_CALL_NOADDR_WITH(10, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
  if ((reg(R_V0) & 0xFF) != 0) {
    const u32 choice = s21::substep_of(reg(R_S1));
    if (choice == s21::CHOICE_FOLLOWUP_3) {
      KIT_CALL_NOADDR_WITH(11, ::game::game_task::player_followup_request, kit::reg(R_S1), 3, FOLLOWUP_VARIANT);
    } else if (choice == s21::CHOICE_FOLLOWUP_1) {
      KIT_CALL_NOADDR_WITH(12, ::game::game_task::player_followup_request, kit::reg(R_S1), 1, FOLLOWUP_VARIANT);
    } else if (choice == s21::CHOICE_FOLLOWUP_0) {
      KIT_CALL_NOADDR_WITH(13, ::game::game_task::player_followup_request, kit::reg(R_S1), 0, FOLLOWUP_VARIANT);
    } else if (choice == s21::CHOICE_OWN && variant_of(reg(R_S0)).own_action != 0) {
      PA_VIRTUAL_ACTION(14, R_S1, 1, variant_of(reg(R_S0)).own_action, NEUTRAL_BLEND);
    } else if (choice == s21::CHOICE_NONE || choice == s21::CHOICE_OWN) {
      // Variant 2 has no own follow-up: its choice 1 releases as no choice does.
      guest_regs.f[12] = (variant_of(reg(R_S0)).window_close); KIT_CALL_NOADDR_WITH(15, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
      if ((reg(R_V0) & 0xFF) == 0) S21_CANCEL(16, R_S1, 0);
    }
  }

  // Frame events, also in the frame of a commit.
  if (reg(R_S0) == 1) {
    guest_regs.f[12] = (18.0f); KIT_CALL_NOADDR_WITH(17, ::game::eboot::animation_frame_window_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
    if ((reg(R_V0) & 0xFF) != 0) KIT_CALL_NOADDR_WITH(18, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), 39, 0);
  } else if (reg(R_S0) == 2) {
    guest_regs.f[12] = (58.0f); KIT_CALL_NOADDR_WITH(19, ::game::eboot::animation_frame_window_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
    if ((reg(R_V0) & 0xFF) != 0) KIT_CALL_NOADDR_WITH(20, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), 41, 0);
    guest_regs.f[12] = (70.0f); KIT_CALL_NOADDR_WITH(21, ::game::eboot::animation_frame_window_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
    if ((reg(R_V0) & 0xFF) != 0) KIT_CALL_NOADDR_WITH(22, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), 42, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
