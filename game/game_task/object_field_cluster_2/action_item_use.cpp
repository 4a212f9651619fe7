// The set-0 item use: a use motion whose trigger frame spawns the item's effect from the overlay's
// effect table, treats item 57 by its own chance and skill rule and takes one of the item; the
// motion's end returns to idle or, for the local player's variant 2, locks the action. Main
// thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/eboot/loader_3d/menu_context.h"
#include "game/game_task/object_field_cluster_2/set0_calls.h"
#include "game/game_task/player_actions/player_action_steps.h"
#include "game/game_task/task_core/game_task.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/item_use_effect.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

namespace pa = player_action;

constexpr u32 ITEM_CHANCE = 57;          // the item with a chance of not being used up
constexpr u32 SKILL_CHANCE_HIGH = 142;   // raises item 57's use to 1 in 4 when bits 0x300 of +802 are clear
constexpr u32 SKILL_CHANCE_LOW = 143;    // the same when bit 0x100 is clear
constexpr u32 SKILL_SAVE_HIGH = 140;     // saves it when bits 0x300 are clear
constexpr u32 SKILL_SAVE_LOW = 141;      // saves it when bit 0x100 is clear
constexpr u32 SKILL_SAVE_B = 46;         // the same
constexpr u32 DRAW_BITS_BOTH = 0x300;
constexpr u32 DRAW_BIT_LOW = 0x100;

constexpr u32 MODE_HELD = 2;             // effect mode after the previous actions below
constexpr u32 MODE_FROM_73 = 1;          // item 57's mode after action (0, 73)

bool previous_is(u32 pc, u32 number) {
  return psp_load_u8(pc + PLAYER_CHARACTER_PREVIOUS_SET) == 0 && psp_load_u8(pc + PLAYER_CHARACTER_PREVIOUS_NUMBER) == number;
}
u32 draw(u32 pc) { return psp_load_u16(pc + PLAYER_CHARACTER_HALF_802); }

}  // namespace

#define ITEM_SKILL(n, ID) KIT_CALL_NOADDR_WITH(n, ::game::eboot::player_skill_list_contains, kit::reg(R_S3), ID)

// 0x09a9cb58 action_item_use: a0 = character, a1 = variant (0, 1, 2). The outcome: 1 when item 57
// is saved in s0, the effect mode in s1, the variant in s2, the character in s3. The entries run in
// it and leave through 0x09a9cf94.
constexpr kit::frame_layout ACTION_ITEM_USE_FRAME{32, {{R_RA, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(action_item_use, inner(0x09a9cc5c), inner(0x09a9ccdc), inner(0x09a9cce0), inner(0x09a9cec8),
            inner(0x09a9cf94));
KIT_BODY(action_item_use) {
  KIT_BEGIN(action_item_use);
  KIT_FRAME_OPEN(ACTION_ITEM_USE_FRAME);
  reg(R_S3) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  if (pa::step_of(reg(R_S3)) == 0) {
    pa::set_step(reg(R_S3), 1);
    KIT_CALL_NOADDR_WITH(1, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S3), reg(R_S2) == 0 ? 401 : 417, 2, 0);
    psp_store_u32(reg(R_S3) + PLAYER_CHARACTER_LAYER_TIMER, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::cx_object_anim_step, kit::reg(R_S3), 0, 0, 0);
    goto leave;
  }
  reg(R_S0) = 0;
  guest_regs.f[12] = (reg(R_S2) == 0 ? 24.0f : 20.0f); KIT_CALL_NOADDR_WITH(3, ::game::eboot::animation_frame_window_test, kit::reg(R_S3) + ::PLAYER_CHARACTER_ANIMATOR, 0);
  if (reg(R_V0) == 0) goto end_rule;
  reg(R_S1) = (previous_is(reg(R_S3), 1) || previous_is(reg(R_S3), 36)) ? MODE_HELD : 0;
  reg(R_A0) = psp_load_u8(reg(R_S3) + PLAYER_CHARACTER_PREVIOUS_SET);
  reg(R_A1) = EFFECT_TABLE;
  reg(R_A2) = 0;
  reg(R_V1) = kit::sext16(psp_load_u16(EFFECT_TABLE + ITEM_USE_EFFECT_ITEM));
  if (reg(R_V1) == 0) goto no_match;

  KIT_LABEL(0x09a9cc5c);  // the walk: a0 = the previous set, a1 = the table, a2 = the index, v1 = its id
  while (reg(R_V1) != psp_load_u16(reg(R_S3) + PLAYER_CHARACTER_ITEM_IN_USE)) {
    reg(R_A2) = kit::add(reg(R_A2), 1);
    reg(R_V1) = kit::sext16(psp_load_u16(reg(R_A1) + ITEM_USE_EFFECT_SIZE * reg(R_A2) + ITEM_USE_EFFECT_ITEM));
    if (reg(R_V1) == 0) goto no_match;
  }
  if (reg(R_A0) == 0) {
    const u32 number = psp_load_u8(reg(R_S3) + PLAYER_CHARACTER_PREVIOUS_NUMBER);
    if (number == 31 || number == 32 || number == 69 || number == 70) reg(R_S1) = MODE_HELD;
  }
  reg(R_A2) = kit::sext16(psp_load_u16(reg(R_A1) + ITEM_USE_EFFECT_SIZE * reg(R_A2) + ITEM_USE_EFFECT_VALUE));
  reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
  reg(R_A1) = reg(R_S3);
  reg(R_A3) = reg(R_S1);
  KIT_CALL_NOADDR(4, spawn_task_object_38_static);

no_match:
  KIT_LABEL(0x09a9ccdc);
  reg(R_V1) = psp_load_u16(reg(R_S3) + PLAYER_CHARACTER_ITEM_IN_USE);
  KIT_LABEL(0x09a9cce0);  // item 57's rule, then the consumption; v1 = the item id
  if (reg(R_V1) == ITEM_CHANCE) {
    if (previous_is(reg(R_S3), 73)) reg(R_S1) = MODE_FROM_73;
    // The use chance: 1 in 8 (+802 a multiple of the divisor in v1), 1 in 4 with a skill.
    ITEM_SKILL(5, SKILL_CHANCE_HIGH);
    if (reg(R_V0) == 1) {
      reg(R_V1) = (draw(reg(R_S3)) & DRAW_BITS_BOTH) == 0 ? 4 : 8;
    } else {
      ITEM_SKILL(6, SKILL_CHANCE_LOW);
      reg(R_V1) = (reg(R_V0) == 1 && (draw(reg(R_S3)) & DRAW_BIT_LOW) == 0) ? 4 : 8;
    }
    if (draw(reg(R_S3)) % reg(R_V1) != 0) {
      reg(R_S0) = 1;
    } else {
      ITEM_SKILL(7, SKILL_SAVE_HIGH);
      if (reg(R_V0) == 1 && (draw(reg(R_S3)) & DRAW_BITS_BOTH) == 0) {
        reg(R_S0) = 1;
      } else {
        ITEM_SKILL(8, SKILL_SAVE_LOW);
        if (reg(R_V0) == 1 && (draw(reg(R_S3)) & DRAW_BIT_LOW) == 0) {
          reg(R_S0) = 1;
        } else {
          ITEM_SKILL(9, SKILL_SAVE_B);
          reg(R_S0) = (reg(R_V0) == 1 && (draw(reg(R_S3)) & DRAW_BIT_LOW) == 0) ? 1 : 0;
        }
      }
    }
    if (reg(R_S0) == 0 && pc_is_local(reg(R_S3))) {
      KIT_CALL_NOADDR_WITH(10, ::game::eboot::ui_request_push, ::game::game_task::set0::menu_context(), 1, 5, ITEM_CHANCE);
    }
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    reg(R_A1) = reg(R_S3);
    reg(R_A2) = reg(R_S1);
    reg(R_A3) = reg(R_S0);
    KIT_CALL_NOADDR(11, spawn_task_object_27);
  }
  KIT_CALL_NOADDR_WITH(12, ::game::eboot::byte46_kind_switch, psp_load_u32(GAME_STATE_PTR), 1);
  if (reg(R_V0) == 0 && reg(R_S0) == 0) KIT_CALL_NOADDR_WITH(13, ::game::eboot::item_give_local, kit::reg(R_S3), psp_load_u16(reg(R_S3) + PLAYER_CHARACTER_ITEM_IN_USE), 0xFFFFFFFF, 0);

end_rule:
  reg(R_V1) = psp_load_u16(reg(R_S3) + PLAYER_CHARACTER_LAYER0_FLAGS);
  KIT_LABEL(0x09a9cec8);  // the motion's end; v1 = layer 0's flags
  if ((reg(R_V1) & PLAYER_CHARACTER_LAYER0_RUNNING) != 0) goto leave;
  if (reg(R_S2) == 0) {
    KIT_CALL_NOADDR_WITH(14, ::game::game_task::cx_object_update, kit::reg(R_S3), 0, 10, 0);
  } else if (reg(R_S2) == 1) {
    KIT_CALL_NOADDR_WITH(15, ::game::game_task::cx_object_update, kit::reg(R_S3), 0, 2, 0);
  } else if (reg(R_S2) == 2) {
    if (pc_is_local(reg(R_S3))) {
      KIT_CALL_NOADDR_WITH(16, ::game::eboot::byte46_kind_switch, psp_load_u32(GAME_STATE_PTR), 1);
      if (reg(R_V0) == 0) {
        // The action stays: the lock holds it until something else changes it.
        psp_store_u8(reg(R_S3) + PLAYER_CHARACTER_START_MODE, 1);
        reg(R_V1) = psp_load_u32(MESSAGE_BLOCK_PTR);
        psp_store_u32(reg(R_V1) + GAME_TASK_REQUESTS,
                      psp_load_u32(reg(R_V1) + GAME_TASK_REQUESTS) | GAME_TASK_REQUEST_SECOND_CHANGE);
        goto leave;
      }
    }
    KIT_CALL_NOADDR_WITH(17, ::game::game_task::cx_object_update, kit::reg(R_S3), 0, 2, 0);
  }

leave:
  KIT_LABEL(0x09a9cf94);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
