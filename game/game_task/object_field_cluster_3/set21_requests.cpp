// The 21-action set's requests: the cancel window step its attacks run (the evade check, then
// the R follow-up), the combo's follow-up request by row, and the flagged request of action 15.
// Each clears (or sets) the entered-by-flag bit 0x800 of +4380 and resets +4372 before it
// requests. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_3/set21_action_calls.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

constexpr u32 FLAG_ENTERED = 0x800;  // in PLAYER_CHARACTER_QUEST_FLAGS: the next action was entered flagged
constexpr u32 REQUEST_BLEND = 4;
constexpr u32 R_FOLLOWUP_BLEND = 0;
constexpr u32 R_FOLLOWUP_ALT = 18;   // with bit 0x10 of +1040
constexpr u32 R_FOLLOWUP = 19;
constexpr u32 FLAGGED_ACTION = 15;
constexpr u32 NO_REQUEST = 0;

void clear_entered(u32 pc) { psp_store_u32(pc + PLAYER_CHARACTER_QUEST_FLAGS, psp_load_u32(pc + PLAYER_CHARACTER_QUEST_FLAGS) & ~FLAG_ENTERED); }

// The follow-up action of a row: bit 0x10 of +1040 picks the first column, else the flag picks
// between the other two; rows other than 0, 1 and 2 have only the first (0 = no request).
u32 followup_action(u32 row, bool alternative, bool flagged) {
  if (row == 0) return alternative ? 5 : (flagged ? 13 : 1);
  if (row == 1) return alternative ? 20 : (flagged ? 14 : 12);
  if (row == 2) return alternative ? 6 : 2;
  return alternative ? 6 : NO_REQUEST;
}

}  // namespace

// 0x09baab38 player_cancel_window_step: a0 = the character, a1 = the flag (0 lets the R
// follow-up through). 16-byte frame: ra at +12, s1 (the character) at +8, s0 (the flag) at +4.
KIT_BODY(player_cancel_window_step) {
  KIT_BEGIN(player_cancel_window_step);
  KIT_FRAME_OPEN(player_action::FRAME16_VARIANT);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  KIT_CALL_NOADDR_WITH(1, cx_object_flag_check, kit::reg(R_S1));
  if ((reg(R_V0) & 0xFF) == 0) KIT_FRAME_RETURN();
  KIT_CALL_NOADDR_WITH(2, player_evade_input_check, kit::reg(R_S1));  // its answer is not read
  clear_entered(reg(R_S1));
  KIT_CALL_NOADDR_WITH(3, object_reset_4372_and_flag, kit::reg(R_S1));
  if (reg(R_S0) == 0 && (psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_ACTION_FLAGS) & PLAYER_CHARACTER_ACT_FLAGGED) != 0 &&
      (psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_PAD_PRESSED) & PLAYER_CHARACTER_PAD_RTRIGGER) != 0) {
    const bool alternative = (psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_ACTION_FLAGS) & PLAYER_CHARACTER_ACT_BIT_10) != 0;
    KIT_CALL_NOADDR_WITH(4, ::game::game_task::cx_object_handler_call, kit::reg(R_S1), 1, alternative ? R_FOLLOWUP_ALT : R_FOLLOWUP, R_FOLLOWUP_BLEND);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09baac10 player_request_action_15_flagged: a0 = the character. 16-byte frame: ra at +12,
// s0 (the character) at +8.
KIT_BODY(player_request_action_15_flagged) {
  KIT_BEGIN(player_request_action_15_flagged);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS) | FLAG_ENTERED);
  KIT_CALL_NOADDR_WITH(1, object_reset_4372_and_flag, kit::reg(R_S0));
  KIT_CALL_TO_NOADDR_WITH(2, psp_load_u32(psp_load_u32(kit::reg(R_S0)) + PLAYER_CHARACTER_VT_SET_ACTION), kit::reg(R_S0), 1, FLAGGED_ACTION, REQUEST_BLEND);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09baad38 player_followup_request: a0 = the character, a1 = the row (0 to 3; others as 3), a2 =
// the flag. The character in s2, the row in s1, the flag in s0.
constexpr kit::frame_layout PLAYER_FOLLOWUP_REQUEST_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(player_followup_request) {
  KIT_BEGIN(player_followup_request);
  KIT_FRAME_OPEN(PLAYER_FOLLOWUP_REQUEST_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S0) = reg(R_A2);
  clear_entered(reg(R_S2));
  KIT_CALL_NOADDR_WITH(1, object_reset_4372_and_flag, kit::reg(R_S2));
  {
    const u32 number = followup_action(reg(R_S1), (psp_load_u32(reg(R_S2) + PLAYER_CHARACTER_ACTION_FLAGS) & PLAYER_CHARACTER_ACT_BIT_10) != 0,
                                       reg(R_S0) != 0);
    if (number != NO_REQUEST) KIT_CALL_TO_NOADDR_WITH(2, psp_load_u32(psp_load_u32(kit::reg(R_S2)) + PLAYER_CHARACTER_VT_SET_ACTION), kit::reg(R_S2), 1, number, REQUEST_BLEND);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
