// The player character's choice of the next action from its input, gauge and command words
// while an action of the set 0..20 runs, and the two one-shot requesters. The first rule that
// fires requests its action pair and ends the choice. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_3/pc_action_set.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

constexpr u32 PAD_TRIANGLE = 0x1000;
constexpr u32 PAD_SQUARE = 0x8000;
constexpr u32 QUEST_REQUESTED = 0x8;  // in PLAYER_CHARACTER_QUEST_FLAGS: blocks the aim rule and the adjustment

// Command 3 selects the cursor item only without a selection and for an item other than 128.
inline bool cursor_item_selectable(u32 pc) {
  return pc_set::pouch_item(psp_load_u16(pc + PLAYER_CHARACTER_BOUND_SLOT)) != pc_set::ITEM_NOT_SELECTABLE &&
         psp_load_u8(pc + PLAYER_CHARACTER_BOUND_COPY) == NO_POUCH_SLOT;
}
inline bool quest_requested(u32 pc) { return (psp_load_u32(pc + PLAYER_CHARACTER_QUEST_FLAGS) & QUEST_REQUESTED) != 0; }
inline void set_quest_requested(u32 pc) {
  psp_store_u32(pc + PLAYER_CHARACTER_QUEST_FLAGS, psp_load_u32(pc + PLAYER_CHARACTER_QUEST_FLAGS) | QUEST_REQUESTED);
}

}  // namespace

// The gauge rule's request: (0, 28, 4) with the stick tilted, else (1, 8, 4).
#define CHOICE_GAUGE_REQUEST(n, CH)                                                                  \
  do {                                                                                               \
    if (pc_set::held(kit::reg(CH), PLAYER_CHARACTER_PAD_STICK_BITS)) {                               \
      KIT_CALL_NOADDR_WITH(n##0, ::game::game_task::cx_object_handler_call, kit::reg(CH), 0, 28, 4); \
    } else {                                                                                         \
      KIT_CALL_NOADDR_WITH(n##1, ::game::game_task::cx_object_handler_call, kit::reg(CH), 1, 8, 4);  \
    }                                                                                                \
  } while (0)

// 0x09bb67c8 pc_next_action_select: a0 the character, a1 the mode (0, 1 or 2). 16-byte frame:
// ra +12, s1 the character +8, s0 the mode +4.
KIT_BODY(pc_next_action_select) {
  KIT_BEGIN(pc_next_action_select);
  KIT_FRAME_OPEN(player_action::FRAME16_VARIANT);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  KIT_CALL_NOADDR_WITH(1, object_kind_dispatch, kit::reg(R_S1));
  if ((kit::reg(R_V0) & 0xFF) != 0) {
    if (kit::reg(R_S0) == 0) {
      kit::reg(R_A0) = kit::reg(R_S1);
      kit::reg(R_A1) = 1;
      kit::reg(R_A2) = 6;
      KIT_CALL_NOADDR(2, eboot::actor_byte_pair_equals);
      if ((kit::reg(R_V0) & 0xFF) != 0) {
        KIT_CALL_NOADDR_WITH(3, cx_object_set_800, kit::reg(R_S1));
      } else {
        KIT_CALL_NOADDR_WITH(4, cx_object_set_800, kit::reg(R_S1));
        KIT_CALL_NOADDR_WITH(5, ::game::game_task::cx_object_handler_call, kit::reg(R_S1), 1, 6, 0);
      }
    } else if (kit::reg(R_S0) == 1) {
      KIT_CALL_NOADDR_WITH(6, ::game::game_task::cx_object_handler_call, kit::reg(R_S1), 0, 116, 0);
    }
  }
  {
    const u32 pc = kit::reg(R_S1);
    if (pc_set::gauge_affords(pc) &&
        (pc_set::pressed(pc, PLAYER_CHARACTER_PAD_CROSS) || (pc_set::pressed(pc, PAD_SQUARE) && pc_set::held(pc, PAD_TRIANGLE)))) {
      CHOICE_GAUGE_REQUEST(7, R_S1);
      KIT_FRAME_RETURN();
    }
  }
  if (kit::reg(R_S0) == 0) KIT_FRAME_RETURN();
  if (psp_load_u32(kit::reg(R_S1) + PLAYER_CHARACTER_STATE_4384) == 1 && psp_load_u8(kit::reg(R_S1) + PLAYER_CHARACTER_PAIR_BLOCK) == 0 &&
      !pc_set::trigger_kept(kit::reg(R_S1))) {
    KIT_CALL_NOADDR_WITH(8, pc_item_slot_param_refresh, kit::reg(R_S1));
    KIT_CALL_NOADDR_WITH(9, ::game::game_task::cx_object_handler_call, kit::reg(R_S1), 1, 3, 4);
  } else if (psp_load_u32(kit::reg(R_S1) + PLAYER_CHARACTER_STATE_4384) == 3 && cursor_item_selectable(kit::reg(R_S1))) {
    KIT_CALL_NOADDR_WITH(10, ::game::game_task::cx_object_handler_call, kit::reg(R_S1), 1, 17, 4);
  } else if (psp_load_u32(kit::reg(R_S1) + PLAYER_CHARACTER_HELD_COMMAND) == 2) {
    KIT_CALL_NOADDR_WITH(11, ::game::game_task::cx_object_handler_call, kit::reg(R_S1), 1, 1, 5);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09bb6588 pc_input_action_select: a0 the character, a1 the mode (0: the R trigger held
// counts, else only newly pressed). 16-byte frame: ra +12, s0 the character +8.
KIT_BODY(pc_input_action_select) {
  KIT_BEGIN(pc_input_action_select);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  {
    const u32 pc = kit::reg(R_S0);
    if (pc_set::gauge_affords(pc) && pc_set::pressed(pc, PLAYER_CHARACTER_PAD_CROSS)) {
      CHOICE_GAUGE_REQUEST(1, R_S0);
      KIT_FRAME_RETURN();
    }
    if (!quest_requested(pc) && (psp_load_u32(pc + PLAYER_CHARACTER_ACTION_FLAGS) & PLAYER_CHARACTER_ACT_FLAGGED) != 0 &&
        (kit::reg(R_A1) != 0 ? pc_set::pressed(pc, PLAYER_CHARACTER_PAD_RTRIGGER) : pc_set::held(pc, PLAYER_CHARACTER_PAD_RTRIGGER))) {
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 1, 5, 4);
      KIT_FRAME_RETURN();
    }
  }
  if (pc_set::trigger_kept(kit::reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 1, 7, 4);
  } else if (psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_STATE_4384) == 1 && psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_PAIR_BLOCK) == 0) {
    KIT_CALL_NOADDR_WITH(4, pc_item_slot_param_refresh, kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(5, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 1, 3, 4);
  } else if (psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_STATE_4384) == 3 && cursor_item_selectable(kit::reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(6, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 1, 17, 4);
  } else if (psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_HELD_COMMAND) == 2) {
    KIT_CALL_NOADDR_WITH(7, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 1, 11, 5);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09bb69e0 pc_request_action_1_20: a0 the character; requests (1, 20, 5) and marks the request
// in +4380. 16-byte frame: ra +12, s0 the character +8.
KIT_BODY(pc_request_action_1_20) {
  KIT_BEGIN(pc_request_action_1_20);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 1, 20, 5);
  set_quest_requested(kit::reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09bb6a20 pc_request_action_1_13: a0 the character; the item parameter refreshed, (1, 13, 4)
// requested and marked in +4380. 16-byte frame: ra +12, s0 the character +8.
KIT_BODY(pc_request_action_1_13) {
  KIT_BEGIN(pc_request_action_1_13);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, pc_item_slot_param_refresh, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(2, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 1, 13, 4);
  set_quest_requested(kit::reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
