// Three leaves on the player character that many action routines share: the +4420 test, the
// one-shot latch of +1382 and the reset that ends the aim state. Main thread only, while the
// task overlay is loaded.
#include "game/kit/prelude.h"
#include "kit_gen/game_task.h"

#include "game/eboot/camera_session/camera_controller.h"
#include "game/game_task/player_actions/player_action_fields.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {

using kit::reg;

namespace {
constexpr u32 LATCH_REPEATED = 255;
}  // namespace

// 0x09aa8858 player_halfword4420_positive
KIT_BODY(player_halfword4420_positive) {
  KIT_ENTER(player_halfword4420_positive);
  reg(R_V0) = kit::as_signed(kit::sext16(psp_load_u16(reg(R_A0) + PLAYER_CHARACTER_STATE_GAUGE_BLOCK))) > 0 ? 1 : 0;
  KIT_RETURN();
}

// 0x09aa8ec8 player_byte1382_latch: 0 with nothing to latch, 1 the first time, 255 after.
KIT_BODY(player_byte1382_latch) {
  KIT_ENTER(player_byte1382_latch);
  const u32 pc = reg(R_A0);
  const u32 value = psp_load_u8(pc + PLAYER_CHARACTER_LATCH_VALUE);
  const u32 flags = psp_load_u32(pc + PLAYER_CHARACTER_QUEST_FLAGS);
  if (value == 0) {
    reg(R_V0) = 0;
  } else if (value == psp_load_u8(pc + PLAYER_CHARACTER_LATCH_SEEN) || (flags & PLAYER_CHARACTER_QUEST_LATCHED) != 0) {
    reg(R_V0) = LATCH_REPEATED;
  } else {
    psp_store_u32(pc + PLAYER_CHARACTER_QUEST_FLAGS, flags | PLAYER_CHARACTER_QUEST_LATCHED);
    reg(R_V0) = 1;
  }
  KIT_RETURN();
}

// 0x09aa9128 object_reset_1556
KIT_BODY(object_reset_1556) {
  KIT_ENTER(object_reset_1556);
  const u32 pc = reg(R_A0);
  psp_store_u32(pc + PLAYER_CHARACTER_MAIN_FLAGS, psp_load_u32(pc + PLAYER_CHARACTER_MAIN_FLAGS) & ~PLAYER_CHARACTER_MAIN_TRIGGER_HOLD);
  psp_store_u8(pc + PLAYER_CHARACTER_PAIR_BLOCK, 0);
  psp_store_u16(pc + PLAYER_CHARACTER_LEAN_ANGLE, 0);
  KIT_RETURN();
}

}  // namespace game::game_task
