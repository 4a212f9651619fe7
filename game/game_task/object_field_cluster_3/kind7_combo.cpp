// The kind-7 action set's combo logic: this frame's input as a move code, and the resolver that
// answers (check mode) or requests (perform mode) the follow-up of a combo row for a move; and
// the set's neutral-state handler, which turns the move code into the opening action or the
// evade. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_3/kind7_action_calls.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

namespace k7 = kind7;

constexpr u32 MOVE_NONE = 0;
constexpr u32 MOVE_LIGHT = 1;    // command 2
constexpr u32 MOVE_HEAVY = 3;    // command 3
constexpr u32 MOVE_GAUGE = 4;    // R with bit 8 of +1040
constexpr u32 MOVE_STICK = 10;   // command 1
constexpr u32 HEAVY_ROWS = 14;
constexpr u32 REQUEST_BLEND = 4;
constexpr u32 TURN = 1;
constexpr u32 NO_TURN = 0;
constexpr u32 NEUTRAL_GAUGE = 15;
constexpr u32 EVADE_COUNTER_MIN = 75;    // +1370 for the evade
constexpr u32 EVADE_ACTION = 28;

struct GaugeFollowUp {
  u32 row, threshold, action, fallback;  // fallback 0: none
};
// Move 4's follow-ups; each is requested with a turn.
constexpr GaugeFollowUp GAUGE_FOLLOW_UPS[] = {
    {1, 15, 7, 18}, {2, 15, 7, 18}, {11, 15, 7, 18}, {12, 15, 28, 29},
    {4, 20, 9, 0},  {5, 20, 27, 0}, {6, 25, 15, 0},  {7, 25, 23, 0},
};
const GaugeFollowUp* gauge_follow_up(u32 row) {
  for (const GaugeFollowUp& g : GAUGE_FOLLOW_UPS) {
    if (g.row == row) return &g;
  }
  return nullptr;
}
struct LightFollowUp {
  u32 row, action, turn;
};
constexpr LightFollowUp LIGHT_FOLLOW_UPS[] = {
    {1, 1, NO_TURN}, {4, 8, TURN}, {6, 10, TURN}, {11, 20, TURN}, {12, 24, TURN}, {13, 11, TURN},
};
const LightFollowUp* light_follow_up(u32 row) {
  for (const LightFollowUp& l : LIGHT_FOLLOW_UPS) {
    if (l.row == row) return &l;
  }
  return nullptr;
}

bool check_mode() { return (reg(R_S0) & 0xFF) != 0; }

}  // namespace

// 0x09bad868 player_input_move_code: a0 = the character; v0 = the move code of this frame's
// input (commands 2 and 3 before the R move, the R move before command 1).
KIT_BODY(player_input_move_code) {
  KIT_ENTER(player_input_move_code);
  const u32 pc = reg(R_A0);
  const u32 command = psp_load_u32(pc + PLAYER_CHARACTER_STATE_4384);
  if (kit::sub(command, 2) < 2) {
    reg(R_V0) = command == 2 ? MOVE_LIGHT : MOVE_HEAVY;
  } else if ((psp_load_u32(pc + PLAYER_CHARACTER_ACTION_FLAGS) & PLAYER_CHARACTER_ACT_FLAGGED) != 0 &&
             (psp_load_u32(pc + PLAYER_CHARACTER_PAD_PRESSED) & PLAYER_CHARACTER_PAD_RTRIGGER) != 0) {
    reg(R_V0) = MOVE_GAUGE;
  } else {
    reg(R_V0) = command == 1 ? MOVE_STICK : MOVE_NONE;
  }
  KIT_RETURN();
}

// A move-3 continuation: check mode answers 3, perform mode requests ACTION without a turn.
#define K7_HEAVY_CASE(CASE, n, ACTION)                                                                         \
  KIT_LABEL(CASE);                                                                                             \
  if (check_mode()) {                                                                                          \
    reg(R_V0) = MOVE_HEAVY;                                                                                    \
    goto exit;                                                                                                 \
  }                                                                                                            \
  KIT_CALL_NOADDR_WITH(n, player_action_request_with_turn, kit::reg(R_S3), 1, ACTION, REQUEST_BLEND, NO_TURN); \
  goto no_follow_up;

// 0x09bad8e8 player_kind7_combo_follow_up: a0 = the character, a1 = the combo row, a2 = the move
// (low byte), a3 = the check flag (low byte; non-zero checks). v0 = the move when check mode finds
// a follow-up, else 255. The check flag in s0, the move in s1, the row in s2, the character in s3.
constexpr kit::frame_layout PLAYER_KIND7_COMBO_FOLLOW_UP_FRAME{
    32, {{R_S0, 12}, {R_S1, 16}, {R_S2, 20}, {R_S3, 24}, {R_RA, 28}}};
KIT_ENTRIES(player_kind7_combo_follow_up, inner(0x09badaf8), inner(0x09badb20), inner(0x09badb48),
            inner(0x09badb70), inner(0x09badb98), inner(0x09badbc0), inner(0x09badbe8), inner(0x09badc10),
            inner(0x09badc20), inner(0x09badea8), inner(0x09badf08), inner(0x09badf0c));
KIT_BODY(player_kind7_combo_follow_up) {
  KIT_BEGIN(player_kind7_combo_follow_up);
  KIT_FRAME_OPEN(PLAYER_KIND7_COMBO_FOLLOW_UP_FRAME);
  reg(R_S3) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_S0) = reg(R_A3);
  k7::clear_bits(reg(R_S3) + PLAYER_CHARACTER_QUEST_FLAGS, k7::QUEST_ENTERED);
  KIT_CALL_NOADDR_WITH(1, object_reset_4372_and_flag, kit::reg(R_S3));
  if ((reg(R_S1) & 0xFF) == MOVE_STICK) goto stick_move;
  if ((reg(R_S1) & 0xFF) == MOVE_GAUGE) goto gauge_move;
  if ((reg(R_S1) & 0xFF) == MOVE_HEAVY) {
    if (reg(R_S2) >= HEAVY_ROWS) goto no_follow_up;
    KIT_JUMP(psp_load_u32(HEAVY_TABLE + 4 * reg(R_S2)));
  }
  if ((reg(R_S1) & 0xFF) != MOVE_LIGHT || light_follow_up(reg(R_S2)) == nullptr) goto no_follow_up;
  if (check_mode()) {
    reg(R_V0) = MOVE_LIGHT;
    goto exit;
  }
  KIT_CALL_NOADDR_WITH(2, player_action_request_with_turn, kit::reg(R_S3), 1, light_follow_up(reg(R_S2))->action, REQUEST_BLEND, light_follow_up(reg(R_S2))->turn);
  goto no_follow_up;

  K7_HEAVY_CASE(0x09badaf8, 3, 5)
  K7_HEAVY_CASE(0x09badb20, 4, 6)
  K7_HEAVY_CASE(0x09badb48, 5, 25)
  K7_HEAVY_CASE(0x09badb70, 6, 26)
  K7_HEAVY_CASE(0x09badb98, 7, 5)
  K7_HEAVY_CASE(0x09badbc0, 9, 21)
  K7_HEAVY_CASE(0x09badbe8, 10, 22)
  KIT_LABEL(0x09badc10);  // the rows without a move-3 follow-up
  goto no_follow_up;

gauge_move:
  KIT_LABEL(0x09badc20);
  if (gauge_follow_up(reg(R_S2)) == nullptr) goto no_follow_up;
  if (check_mode()) {
    reg(R_V0) = MOVE_GAUGE;
    goto exit;
  }
  KIT_CALL_NOADDR_WITH(11, player_kind7_gauge_at_least, kit::reg(R_S3), gauge_follow_up(reg(R_S2))->threshold);
  if ((reg(R_V0) & 0xFF) != 0) {
    KIT_CALL_NOADDR_WITH(12, player_action_request_with_turn, kit::reg(R_S3), 1, gauge_follow_up(reg(R_S2))->action, REQUEST_BLEND, TURN);
  } else if (gauge_follow_up(reg(R_S2))->fallback != 0) {
    KIT_CALL_NOADDR_WITH(13, player_action_request_with_turn, kit::reg(R_S3), 1, gauge_follow_up(reg(R_S2))->fallback, REQUEST_BLEND, TURN);
  }
  goto no_follow_up;

stick_move:
  KIT_LABEL(0x09badea8);
  if (reg(R_S2) != 1 && reg(R_S2) != 2) goto no_follow_up;
  if (check_mode()) {
    reg(R_V0) = MOVE_STICK;
    goto exit;
  }
  KIT_CALL_NOADDR_WITH(14, player_action_request_with_turn, kit::reg(R_S3), 1, 4, REQUEST_BLEND, TURN);

no_follow_up:
  KIT_LABEL(0x09badf08);
  reg(R_V0) = k7::NO_MOVE;
exit:
  KIT_LABEL(0x09badf0c);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09bad6d8 player_kind7_neutral_input: a0 = the character. The opening action of the move code
// of this frame, or the evade. 16-byte frame: ra at +12, s0 (the character) at +8.
KIT_BODY(player_kind7_neutral_input) {
  KIT_BEGIN(player_kind7_neutral_input);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  k7::clear_bits(reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS, k7::QUEST_ENTERED);
  KIT_CALL_NOADDR_WITH(1, object_reset_4372_and_flag, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(2, player_input_move_code, kit::reg(R_S0));
  if (reg(R_V0) == MOVE_STICK) {
    KIT_CALL_TO_NOADDR_WITH(3, psp_load_u32(psp_load_u32(kit::reg(R_S0)) + PLAYER_CHARACTER_VT_SET_ACTION), kit::reg(R_S0), 1, 4, REQUEST_BLEND);
  } else if (reg(R_V0) == MOVE_GAUGE) {
    KIT_CALL_NOADDR_WITH(4, player_kind7_gauge_at_least, kit::reg(R_S0), NEUTRAL_GAUGE);
    KIT_CALL_TO_NOADDR_WITH(5, psp_load_u32(psp_load_u32(kit::reg(R_S0)) + PLAYER_CHARACTER_VT_SET_ACTION), kit::reg(R_S0), 1, reg(R_V0) == 1 ? 7 : 18, REQUEST_BLEND);
  } else if (reg(R_V0) == MOVE_HEAVY) {
    KIT_CALL_TO_NOADDR_WITH(6, psp_load_u32(psp_load_u32(kit::reg(R_S0)) + PLAYER_CHARACTER_VT_SET_ACTION), kit::reg(R_S0), 1, 2, REQUEST_BLEND);
  } else if (reg(R_V0) == MOVE_LIGHT) {
    KIT_CALL_TO_NOADDR_WITH(7, psp_load_u32(psp_load_u32(kit::reg(R_S0)) + PLAYER_CHARACTER_VT_SET_ACTION), kit::reg(R_S0), 1, (psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_PAD_HELD) & PLAYER_CHARACTER_PAD_STICK_BITS) != 0 ? 12 : 0, REQUEST_BLEND);
  } else if ((psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_PAD_PRESSED) & PLAYER_CHARACTER_PAD_CROSS) != 0 &&
             !kit::slt(kit::sext16(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_COUNTER)), EVADE_COUNTER_MIN)) {
    KIT_CALL_TO_NOADDR_WITH(9, psp_load_u32(psp_load_u32(kit::reg(R_S0)) + PLAYER_CHARACTER_VT_SET_ACTION), kit::reg(R_S0), 0, EVADE_ACTION, REQUEST_BLEND);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
