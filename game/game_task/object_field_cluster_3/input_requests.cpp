// Requests from the player's input: the 21-action set's neutral-state attack choice and its
// request of action 4 or 18, and the kind-9 command step that the input step runs before its own
// checks. Each clears the entered-by-flag bit 0x800 of +4380 and resets +4372 before it looks at
// the input. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_3/kind7_action_calls.h"

namespace game::game_task {
namespace {

constexpr u32 REQUEST_BLEND = 4;
constexpr u32 COMMAND_BLEND = 12;  // the kind-9 command requests
constexpr u32 EVADE_COUNTER_MIN = 75;
constexpr u32 EVADE_ACTION = 28;
constexpr u32 STICK_RIGHT = 0x800000;

void clear_entered(u32 pc) { kind7::clear_bits(pc + PLAYER_CHARACTER_QUEST_FLAGS, kind7::QUEST_ENTERED); }

}  // namespace

// 0x09baaa28 player_neutral_attack_select: a0 = the character. The command +4384 is compared as
// a whole word with 3, 2 and 1; with none, cross and a counter of 75 or more ask for the evade.
// 16-byte frame: ra at +12, s0 (the character) at +8.
KIT_BODY(player_neutral_attack_select) {
  KIT_BEGIN(player_neutral_attack_select);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  clear_entered(reg(R_S0));
  KIT_CALL_NOADDR_WITH(1, object_reset_4372_and_flag, kit::reg(R_S0));
  reg(R_V0) = psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STATE_4384);
  if (reg(R_V0) == 3) {
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::player_followup_request, kit::reg(R_S0), 2, 0);
  } else if (reg(R_V0) == 2) {
    KIT_CALL_TO_NOADDR_WITH(3, psp_load_u32(psp_load_u32(kit::reg(R_S0)) + PLAYER_CHARACTER_VT_SET_ACTION), kit::reg(R_S0), 1, 0, REQUEST_BLEND);
  } else if (reg(R_V0) == 1) {
    KIT_CALL_NOADDR_WITH(4, player_stick_direction_test, kit::reg(R_S0), STICK_RIGHT);
    KIT_CALL_NOADDR_WITH(5, ::game::game_task::player_followup_request, kit::reg(R_S0), (reg(R_V0) & 0xFF) == 0 ? 0 : 1, 0);
  } else if ((psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_PAD_PRESSED) & PLAYER_CHARACTER_PAD_CROSS) != 0 &&
             !kit::slt(kit::sext16(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_COUNTER)), EVADE_COUNTER_MIN)) {
    KIT_CALL_TO_NOADDR_WITH(6, psp_load_u32(psp_load_u32(kit::reg(R_S0)) + PLAYER_CHARACTER_VT_SET_ACTION), kit::reg(R_S0), 0, EVADE_ACTION, REQUEST_BLEND);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09baacb0 player_request_action_4_or_18: a0 = the character, a1 = the flag (0: action 4,
// else 18). 16-byte frame: ra at +12, s1 (the character) at +8, s0 (the flag) at +4.
KIT_BODY(player_request_action_4_or_18) {
  KIT_BEGIN(player_request_action_4_or_18);
  KIT_FRAME_OPEN(player_action::FRAME16_VARIANT);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  clear_entered(reg(R_S1));
  KIT_CALL_NOADDR_WITH(1, object_reset_4372_and_flag, kit::reg(R_S1));
  KIT_CALL_TO_NOADDR_WITH(2, psp_load_u32(psp_load_u32(kit::reg(R_S1)) + PLAYER_CHARACTER_VT_SET_ACTION), kit::reg(R_S1), 1, reg(R_S0) == 0 ? 4 : 18, REQUEST_BLEND);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09bb4bc0 player_kind9_command_action: a0 = the character; v0 = 1 when it requested an action,
// else 0 (the input step then goes on with its own checks). 16-byte frame: ra at +12, s0 (the
// character) at +8.
KIT_BODY(player_kind9_command_action) {
  KIT_BEGIN(player_kind9_command_action);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  clear_entered(reg(R_S0));
  KIT_CALL_NOADDR_WITH(1, object_reset_4372_and_flag, kit::reg(R_S0));
  reg(R_V0) = psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STATE_4384);
  if (reg(R_V0) == 3) {
    KIT_CALL_TO_NOADDR_WITH(2, psp_load_u32(psp_load_u32(kit::reg(R_S0)) + PLAYER_CHARACTER_VT_SET_ACTION), kit::reg(R_S0), 1, psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_KIND_TIMER) != 0 ? 19 : 3, COMMAND_BLEND);
    reg(R_V0) = 1;
  } else if (reg(R_V0) == 2) {
    KIT_CALL_TO_NOADDR_WITH(3, psp_load_u32(psp_load_u32(kit::reg(R_S0)) + PLAYER_CHARACTER_VT_SET_ACTION), kit::reg(R_S0), 1, 2, COMMAND_BLEND);
    reg(R_V0) = 1;
  } else if (reg(R_V0) == 1 &&
             psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_BOUND_FILL) < psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_BOUND_CAPACITY)) {
    KIT_CALL_TO_NOADDR_WITH(4, psp_load_u32(psp_load_u32(kit::reg(R_S0)) + PLAYER_CHARACTER_VT_SET_ACTION), kit::reg(R_S0), 1, 5, COMMAND_BLEND);
    reg(R_V0) = 1;
  } else {
    reg(R_V0) = 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
