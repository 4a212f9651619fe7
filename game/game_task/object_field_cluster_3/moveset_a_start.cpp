// Move set A's start operations for the character's control step: the attack the pending
// command asks for (or an action from the pressed buttons), and the marked action. Game thread
// only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_3/moveset_a_steps.h"
#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/player_actions/player_action_fields.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

constexpr u32 START_MODE = 4;
constexpr u32 MARK_ATTACK = 0x800;          // in PLAYER_CHARACTER_QUEST_FLAGS, the move-set marks
constexpr u32 PRESSED_ATTACK = 0x0001;
constexpr u32 EVADE_STAMINA = 75;

}  // namespace

// 0x09ba2c10 moveset_a_start_from_command: a0 the character. Clears the attack mark and the attack
// modifiers, then starts (1, 19), (1, 1) or (1, 0) for the command's set number 4, 2 or 1; without
// a command (1, 4) for a pressed attack button, else the forward evade (0, 28) for a pressed 0x4000
// with stamina 75 or more. s0 the character.
constexpr kit::frame_layout MOVESET_A_START_FROM_COMMAND_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(moveset_a_start_from_command);
KIT_BODY(moveset_a_start_from_command) {
  KIT_BEGIN(moveset_a_start_from_command);
  KIT_FRAME_OPEN(MOVESET_A_START_FROM_COMMAND_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u32(kit::reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS, psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS) & ~MARK_ATTACK);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(1, object_set_4372_and_flag);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(2, moveset_a_command_set_number);
  kit::reg(R_V0) &= 0xFF;
  if (kit::reg(R_V0) == 4) {
    KIT_CALL_TO_NOADDR_WITH(3, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, 19, START_MODE);
  } else if (kit::reg(R_V0) == 2) {
    KIT_CALL_TO_NOADDR_WITH(4, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, 1, START_MODE);
  } else if (kit::reg(R_V0) == 1) {
    KIT_CALL_TO_NOADDR_WITH(5, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, 0, START_MODE);
  } else if ((psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_PAD_PRESSED) & PRESSED_ATTACK) != 0) {
    KIT_CALL_TO_NOADDR_WITH(6, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, 4, START_MODE);
  } else if ((psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_PAD_PRESSED) & PLAYER_CHARACTER_PAD_CROSS) != 0 &&
             kit::as_signed(kit::sext16(psp_load_u16(kit::reg(R_S0) + PLAYER_CHARACTER_COUNTER))) >= kit::as_signed(EVADE_STAMINA)) {
    KIT_CALL_TO_NOADDR_WITH(7, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 0, 28, START_MODE);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ba30b0 moveset_a_start_marked_action: a0 the character. Marks the attack, resets the attack
// modifiers and starts (1, 20). s0 the character.
constexpr kit::frame_layout MOVESET_A_START_MARKED_ACTION_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(moveset_a_start_marked_action);
KIT_BODY(moveset_a_start_marked_action) {
  KIT_BEGIN(moveset_a_start_marked_action);
  KIT_FRAME_OPEN(MOVESET_A_START_MARKED_ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u32(kit::reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS, psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS) | MARK_ATTACK);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(1, object_set_4372_and_flag);
  KIT_CALL_TO_NOADDR_WITH(2, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, 20, START_MODE);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
