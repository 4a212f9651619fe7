// The kind-9 action set's small routines: this frame's command as a command code, the follow-up
// resolver by the running action, the gauge-level test, the shot (its task object and its gauge
// cost by the shot selector), the neutral-state input handler and the flagged request of 20.
// Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_3/kind7_action_calls.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

constexpr u32 NO_COMMAND = 255;
constexpr u32 REQUEST_BLEND = 4;
constexpr u32 COMMAND_BLEND = 12;
constexpr u32 EVADE_COUNTER_MIN = 75;
constexpr u32 EVADE_ACTION = 109;
constexpr u32 STICK_FAR = 120;  // +1182 from which command 2 gives action 6

// The follow-up of a command (2 or 3) during action n, or 0 for none.
u32 followup_of(u32 command, u32 n) {
  auto in = [n](std::initializer_list<u32> list) {
    for (const u32 x : list) {
      if (x == n) return true;
    }
    return false;
  };
  if (command == 2) {
    if (n == 9) return 10;
    if (in({0, 6, 8, 11, 20, 28, 29})) return 9;
    if (n == 17) return 22;
    if (in({15, 21})) return 16;
    if (n == 4) return 21;
    if (n == 2) return 15;
    return 0;
  }
  if (in({9, 15, 21})) return 18;
  if (in({0, 2, 8, 11, 28})) return 17;
  return 0;
}

// The shot selector: +1525 modulo 3.
u32 shot_level(u32 pc) {
  kit::divu(psp_load_u8(pc + PLAYER_CHARACTER_SEQUENCE_VALUE_ROW), 3);
  return guest_regs.hi;
}

void clear_entered(u32 pc) { kind7::clear_bits(pc + PLAYER_CHARACTER_QUEST_FLAGS, kind7::QUEST_ENTERED); }

}  // namespace

// 0x09bb4850 player_kind9_buffered_command: a0 = the character; v0 = the command 1, 2 or 3 of
// +4384, else 255. A leaf.
KIT_BODY(player_kind9_buffered_command) {
  KIT_ENTER(player_kind9_buffered_command);
  const u32 command = psp_load_u32(reg(R_A0) + PLAYER_CHARACTER_STATE_4384);
  reg(R_V0) = kit::sub(command, 1) < 3 ? command : NO_COMMAND;
  KIT_RETURN();
}

// 0x09bb4890 player_kind9_followup_resolve: a0 = the character, a1 = the command code (low byte),
// a2 = the check flag (non-zero checks); v0 = the command where a follow-up exists in check mode (1
// always), else 255. The character in s2, the command in s1, the check flag in s0.
constexpr kit::frame_layout PLAYER_KIND9_FOLLOWUP_RESOLVE_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(player_kind9_followup_resolve) {
  KIT_BEGIN(player_kind9_followup_resolve);
  KIT_FRAME_OPEN(PLAYER_KIND9_FOLLOWUP_RESOLVE_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFF;
  reg(R_S0) = reg(R_A2);
  clear_entered(reg(R_S2));
  KIT_CALL_NOADDR_WITH(1, object_reset_4372_and_flag, kit::reg(R_S2));
  if (reg(R_S1) == 1) {
    reg(R_V0) = 1;
  } else if ((reg(R_S1) == 2 || reg(R_S1) == 3) &&
             followup_of(reg(R_S1), psp_load_u8(reg(R_S2) + PLAYER_CHARACTER_ACTION_NUMBER)) != 0) {
    if (reg(R_S0) != 0) {
      reg(R_V0) = reg(R_S1);
    } else {
      PA_VIRTUAL_ACTION(2, R_S2, 1, followup_of(reg(R_S1), psp_load_u8(reg(R_S2) + PLAYER_CHARACTER_ACTION_NUMBER)),
                        REQUEST_BLEND);
      reg(R_V0) = NO_COMMAND;
    }
  } else {
    reg(R_V0) = NO_COMMAND;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09bb4d10 player_gauge_level_positive: a0 = the character; v0 = 1 when the gauge level +1522
// is not 0. A leaf.
KIT_BODY(player_gauge_level_positive) {
  KIT_ENTER(player_gauge_level_positive);
  reg(R_V0) = psp_load_u8(reg(R_A0) + PLAYER_CHARACTER_GAUGE_LEVEL) != 0 ? 1 : 0;
  KIT_RETURN();
}

// 0x09bb4d20 player_kind9_shot_spawn: a0 = the character; v0 = the shot's task object (level +1525
// mod 3 + 1) or 0.
constexpr kit::frame_layout PLAYER_KIND9_SHOT_SPAWN_FRAME{16, {{R_RA, 12}}};
KIT_BODY(player_kind9_shot_spawn) {
  KIT_BEGIN(player_kind9_shot_spawn);
  KIT_FRAME_OPEN(PLAYER_KIND9_SHOT_SPAWN_FRAME);
  reg(R_A2) = shot_level(reg(R_A0)) + 1;
  reg(R_A1) = reg(R_A0);
  reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(1, spawn_task_object_33);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09bb4da0 player_kind9_shot_gauge_cost: a0 = the character; the gauge pays 3, 7 or 4 by the shot
// level.
constexpr kit::frame_layout PLAYER_KIND9_SHOT_GAUGE_COST_FRAME{16, {{R_RA, 12}}};
KIT_BODY(player_kind9_shot_gauge_cost) {
  KIT_BEGIN(player_kind9_shot_gauge_cost);
  KIT_FRAME_OPEN(PLAYER_KIND9_SHOT_GAUGE_COST_FRAME);
  {
    const u32 level = shot_level(reg(R_A0));
    reg(R_A1) = kit::neg(level == 0 ? 3 : (level == 1 ? 7 : 4));
  }
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(1, player_gauge_adjust);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09bb46d8 player_kind9_neutral_input: a0 = the character. The evade (cross) and the command's
// action may both be requested in one frame, the evade first. 16-byte frame: ra at +12, s0 (the
// character) at +8.
KIT_BODY(player_kind9_neutral_input) {
  KIT_BEGIN(player_kind9_neutral_input);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  clear_entered(reg(R_S0));
  KIT_CALL_NOADDR_WITH(1, object_reset_4372_and_flag, kit::reg(R_S0));
  if ((psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_PAD_PRESSED) & PLAYER_CHARACTER_PAD_CROSS) != 0 &&
      !kit::slt(kit::sext16(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_COUNTER)), EVADE_COUNTER_MIN)) {
    KIT_CALL_TO_NOADDR_WITH(2, psp_load_u32(psp_load_u32(kit::reg(R_S0)) + PLAYER_CHARACTER_VT_SET_ACTION), kit::reg(R_S0), 0, EVADE_ACTION, REQUEST_BLEND);
  }
  KIT_CALL_NOADDR_WITH(3, player_kind9_buffered_command, kit::reg(R_S0));
  if (reg(R_V0) == 3) {
    KIT_CALL_TO_NOADDR_WITH(4, psp_load_u32(psp_load_u32(kit::reg(R_S0)) + PLAYER_CHARACTER_VT_SET_ACTION), kit::reg(R_S0), 1, 4, COMMAND_BLEND);
  } else if (reg(R_V0) == 2) {
    KIT_CALL_TO_NOADDR_WITH(5, psp_load_u32(psp_load_u32(kit::reg(R_S0)) + PLAYER_CHARACTER_VT_SET_ACTION), kit::reg(R_S0), 1, psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_STICK_MAGNITUDE) >= STICK_FAR ? 6 : 0, COMMAND_BLEND);
  } else if (reg(R_V0) == 1) {
    if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_BOUND_FILL) != 0) {
      KIT_CALL_NOADDR_WITH(6, player_gauge_level_positive, kit::reg(R_S0));
      KIT_CALL_TO_NOADDR_WITH(7, psp_load_u32(psp_load_u32(kit::reg(R_S0)) + PLAYER_CHARACTER_VT_SET_ACTION), kit::reg(R_S0), 1, reg(R_V0) == 1 ? 23 : 14, COMMAND_BLEND);
    } else {
      KIT_CALL_TO_NOADDR_WITH(9, psp_load_u32(psp_load_u32(kit::reg(R_S0)) + PLAYER_CHARACTER_VT_SET_ACTION), kit::reg(R_S0), 1, 14, COMMAND_BLEND);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09bb4cc0 player_request_action_20_flagged: a0 = the character. 16-byte frame: ra at +12, s0
// (the character) at +8.
KIT_BODY(player_request_action_20_flagged) {
  KIT_BEGIN(player_request_action_20_flagged);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  kind7::set_bits(reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS, kind7::QUEST_ENTERED);
  KIT_CALL_NOADDR_WITH(1, object_reset_4372_and_flag, kit::reg(R_S0));
  KIT_CALL_TO_NOADDR_WITH(2, psp_load_u32(psp_load_u32(kit::reg(R_S0)) + PLAYER_CHARACTER_VT_SET_ACTION), kit::reg(R_S0), 1, 20, REQUEST_BLEND);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
