// The set-0 item uses of the held item +1684: the roll that decides on the first frame whether one
// unit is used up (variant 1 applies the item's effect first), and the consuming use that at
// frame 260 takes one unit and raises the gauge +4338. Item changes and notices are the local
// player's only. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/eboot/loader_3d/menu_context.h"
#include "game/game_task/object_field_cluster_2/set0_calls.h"
#include "game/game_task/player_actions/player_action_steps.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

namespace pa = player_action;

constexpr u32 MODULUS_PLAIN = 5;          // variant 0
constexpr u32 SKILL_WEAR_HIGH = 142;      // raises the threshold with chance 1/4
constexpr u32 SKILL_WEAR_LOW = 143;       // with chance 1/2
constexpr u32 SKILL_SAVE_HIGH = 140;      // saves the item with chance 1/4
constexpr u32 SKILL_SAVE_LOW = 141;       // with chance 1/2
constexpr u32 KIND_SAVES = 8;             // with chance 1/4
constexpr u32 SKILL_SAVE_B = 186;         // with chance 1/2
constexpr u32 SAVE_LIST_SAVE = 12;        // with chance 1/4
constexpr u32 SKILL_CONSUME_QUICK = 38;   // restarts the consuming motion at frame 98
constexpr u32 SKILL_CONSUME_HALF = 39;    // halves the gauge amount
constexpr f32 FRAME_QUICK = 98.0f;
constexpr f32 FRAME_CONSUME = 260.0f;

u32 item(u32 pc) { return psp_load_u16(pc + PLAYER_CHARACTER_ITEM_IN_USE); }
// Variant 1's divisor by the item.
u32 effect_modulus(u32 id) {
  if (id == 159 || id == 160) return 8;
  if (id == 157 || id == 158) return 12;
  return 1;
}
// The gauge amount of the consumed item; 0 for an item without one.
u32 gauge_amount(u32 id) {
  if (id == 867) return 100;
  if (id == 229 || id == 153) return 150;
  return 0;
}

}  // namespace

// A saving test: when the character passes TEST (a call leaving v0), a draw with MASK clear
// saves the item (s1 = 0).
#define ROLL_SAVE(n, MASK)                                                                \
  do {                                                                                    \
    if (reg(R_S1) != 0 && reg(R_V0) == 1) {                                               \
      KIT_CALL_NOADDR_WITH(n, ::game::eboot::random16, psp_load_u32(::WORK_AREA_PTR), 1); \
      if ((reg(R_V0) & (MASK)) == 0) reg(R_S1) = 0;                                       \
    }                                                                                     \
  } while (0)

// 0x09aa3638 action_item_use_roll: a0 = character, a1 = variant (1: the item's effect, motion 425).
// The character in s0, s1 (the threshold, then the use-up flag), the divisor in s2; the variant is
// read before the first call.
constexpr kit::frame_layout ACTION_ITEM_USE_ROLL_FRAME{32, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_BODY(action_item_use_roll) {
  KIT_BEGIN(action_item_use_roll);
  KIT_FRAME_OPEN(ACTION_ITEM_USE_ROLL_FRAME);
  reg(R_S0) = reg(R_A0);
  if (pa::step_of(reg(R_S0)) != 0) {
    if (pa::motion_ended(reg(R_S0))) KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, 4, 0);
    goto leave;
  }
  pa::set_step(reg(R_S0), 1);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR_WITH(2, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 0);
  if (reg(R_S1) == 0) {
    reg(R_S2) = MODULUS_PLAIN;
    KIT_CALL_NOADDR_WITH(3, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 421, 2, 0);
  } else {
    KIT_CALL_NOADDR_WITH(4, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 425, 4, 0);
    if (pc_is_local(reg(R_S0))) KIT_CALL_NOADDR_WITH(5, item_use_area_apply, kit::reg(R_S0));
    reg(R_S2) = effect_modulus(item(reg(R_S0)));
  }
  if (!pc_is_local(reg(R_S0))) goto timer;
  KIT_CALL_NOADDR_WITH(6, ::game::eboot::byte46_kind_switch, psp_load_u32(GAME_STATE_PTR), 1);
  if (reg(R_V0) != 0) goto timer;
  // The threshold t in s1: both skills are asked.
  reg(R_S1) = 0;
  KIT_CALL_NOADDR_WITH(7, ::game::eboot::player_skill_list_contains, kit::reg(R_S0), SKILL_WEAR_HIGH);
  if (reg(R_V0) == 1) {
    KIT_CALL_NOADDR_WITH(8, ::game::eboot::random16, psp_load_u32(::WORK_AREA_PTR), 1);
    if ((reg(R_V0) & 3) == 0) reg(R_S1) = 1;
  }
  KIT_CALL_NOADDR_WITH(9, ::game::eboot::player_skill_list_contains, kit::reg(R_S0), SKILL_WEAR_LOW);
  if (reg(R_V0) == 1) {
    KIT_CALL_NOADDR_WITH(10, ::game::eboot::random16, psp_load_u32(::WORK_AREA_PTR), 1);
    if ((reg(R_V0) & 1) == 0) reg(R_S1) = 1;
  }
  KIT_CALL_NOADDR_WITH(11, ::game::eboot::random16, psp_load_u32(::WORK_AREA_PTR), 1);
  if (reg(R_S1) < (reg(R_V0) & 0xFFFF) % reg(R_S2)) goto timer;
  // Used up unless a saving test succeeds; s1 the flag from here.
  reg(R_S1) = 1;
  KIT_CALL_NOADDR_WITH(12, ::game::eboot::player_skill_list_contains, kit::reg(R_S0), SKILL_SAVE_HIGH);
  ROLL_SAVE(13, 3);
  if (reg(R_S1) != 0) {
    KIT_CALL_NOADDR_WITH(14, ::game::eboot::player_skill_list_contains, kit::reg(R_S0), SKILL_SAVE_LOW);
    ROLL_SAVE(15, 1);
  }
  if (reg(R_S1) != 0) {
    reg(R_V0) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND) == KIND_SAVES ? 1 : 0;
    ROLL_SAVE(16, 3);
  }
  if (reg(R_S1) != 0) {
    KIT_CALL_NOADDR_WITH(17, ::game::eboot::player_skill_list_contains, kit::reg(R_S0), SKILL_SAVE_B);
    ROLL_SAVE(18, 1);
  }
  if (reg(R_S1) != 0) {
    KIT_CALL_NOADDR_WITH(19, eboot::player_save_list_contains, kit::reg(R_S0), SAVE_LIST_SAVE);
    reg(R_V0) = reg(R_V0) != 0 ? 1 : 0;
    ROLL_SAVE(20, 3);
  }
  if (reg(R_S1) != 0) {
    KIT_CALL_NOADDR_WITH(21, ::game::eboot::ui_request_push, ::game::game_task::set0::menu_context(), 1, 14, kit::sext16(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_ITEM_IN_USE)));
    KIT_CALL_NOADDR_WITH(22, ::game::eboot::item_give_local, kit::reg(R_S0), item(reg(R_S0)), 0xFFFFFFFF, 0);
  }
timer:
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER, 0);
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa39b0 action_item_consume_gauge: a0 = character (a1 is not read). 16-byte frame: s0 (the
// character) at +8, ra at +12.
KIT_BODY(action_item_consume_gauge) {
  KIT_BEGIN(action_item_consume_gauge);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (pa::step_of(reg(R_S0)) == 0) {
    pa::set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 0);
    pa::clear_action_flags(reg(R_S0), PLAYER_CHARACTER_ACT_FLAGGED);
    KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 413, 4, 0);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER, 0);
    KIT_FRAME_RETURN();
  }
  KIT_CALL_NOADDR_WITH(3, ::game::eboot::player_skill_list_contains, kit::reg(R_S0), SKILL_CONSUME_QUICK);
  if (reg(R_V0) == 1) {
    guest_regs.f[12] = (FRAME_QUICK); KIT_CALL_NOADDR_WITH(4, ::game::eboot::animation_frame_window_test, kit::reg(R_S0) + ::PLAYER_CHARACTER_ANIMATOR, 0);
    if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(5, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 413, 0, 238);
  }
  guest_regs.f[12] = (FRAME_CONSUME); KIT_CALL_NOADDR_WITH(6, ::game::eboot::animation_frame_window_test, kit::reg(R_S0) + ::PLAYER_CHARACTER_ANIMATOR, 0);
  if (reg(R_V0) != 0) {
    KIT_CALL_NOADDR_WITH(7, ::game::eboot::byte46_kind_switch, psp_load_u32(GAME_STATE_PTR), 1);
    if (reg(R_V0) == 0) {
      KIT_CALL_NOADDR_WITH(8, ::game::eboot::item_give_local, kit::reg(R_S0), item(reg(R_S0)), 0xFFFFFFFF, 0);
      // Only the items with an amount raise the gauge: no call for the others.
      if (gauge_amount(item(reg(R_S0))) != 0) {
        KIT_CALL_NOADDR_WITH(9, ::game::eboot::player_skill_list_contains, kit::reg(R_S0), SKILL_CONSUME_HALF);
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = gauge_amount(item(reg(R_S0)));
        if (reg(R_V0) == 1) reg(R_A1) = static_cast<u32>(kit::as_signed(reg(R_A1)) / 2);
        reg(R_A2) = 0;
        KIT_CALL_NOADDR(10, pc_gauge_adjust);
      }
    }
  }
  if (pa::motion_ended(reg(R_S0))) KIT_CALL_NOADDR_WITH(11, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, 4, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
