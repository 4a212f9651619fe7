// The player character's movement level from the analog stick (0 none, 1 moderate, 3 full,
// 5 the R button held while moving), chosen per kind through the overlay's case table.
// Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"
#include "kit_gen/game_task.h"

#include "game/game_task/player_actions/player_action_fields.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {

using kit::reg;

namespace {

// The case table of the kinds: 11 guest code addresses in the overlay's data.
constexpr u32 MOVE_LEVEL_KINDS = 11;

constexpr u32 MOVE_LEVEL_FRAME = 16;  // the guest gives no slots: ra at 8, s1 at 4, s0 at 0
constexpr u32 MOVE_LEVEL_RA = 8;
constexpr u32 MOVE_LEVEL_S1 = 4;
constexpr u32 MOVE_LEVEL_S0 = 0;

constexpr u32 STICK_MODERATE = 40;
constexpr u32 STICK_FULL = 120;
constexpr u32 LEVEL_MODERATE = 1;
constexpr u32 LEVEL_FULL = 3;
constexpr u32 LEVEL_RUN = 5;
constexpr u32 RUN_GUARD_GROUP = 0;  // the action pair (0, 36) keeps its level while +1584 runs
constexpr u32 RUN_GUARD_NUMBER = 36;

}  // namespace

// 0x09aa5eb0 object_kind_dispatch: a0 = the character; v0 = the movement level. One 16-byte
// frame (s1 = the character, s0 = the level, 0 until classified) for the case blocks, the
// classification and the shared epilogue.
constexpr kit::frame_layout OBJECT_KIND_DISPATCH_FRAME{
    MOVE_LEVEL_FRAME, {{R_RA, MOVE_LEVEL_RA}, {R_S1, MOVE_LEVEL_S1}, {R_S0, MOVE_LEVEL_S0}}};
KIT_ENTRIES(object_kind_dispatch, inner(0x09aa5ef0), inner(0x09aa5f24), inner(0x09aa5f28), inner(0x09aa5fe8));
KIT_BODY(object_kind_dispatch) {
  KIT_BEGIN(object_kind_dispatch);
  KIT_FRAME_OPEN(OBJECT_KIND_DISPATCH_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = 0;
  reg(R_V1) = psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_KIND);
  if (reg(R_V1) < MOVE_LEVEL_KINDS) KIT_JUMP(psp_load_u32(MOVE_LEVEL_CASES + 4 * reg(R_V1)));
  goto classify;

  // The flagged stance while the aim state runs has no movement.
  KIT_LABEL(0x09aa5ef0);
  if ((psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_ACTION_FLAGS) & PLAYER_CHARACTER_ACT_FLAGGED) != 0 &&
      (psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_MAIN_FLAGS) & PLAYER_CHARACTER_MAIN_TRIGGER_HOLD) != 0) {
    goto leave;
  }

  KIT_LABEL(0x09aa5f24);  // classify; also the kinds of 11 and more
classify:
  reg(R_V1) = psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_STICK_MAGNITUDE);

  KIT_LABEL(0x09aa5f28);  // move_level_from_stick: v1 = the stick magnitude; the level to s0
  if (reg(R_V1) >= STICK_FULL) {
    reg(R_S0) = LEVEL_FULL;
  } else if (reg(R_V1) >= STICK_MODERATE) {
    reg(R_S0) = LEVEL_MODERATE;
  } else {
    reg(R_S0) = 0;
  }
  if (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_FALL_STATE) == 0 &&
      (psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_ACTION_FLAGS) & PLAYER_CHARACTER_ACT_FLAGGED) == 0 &&
      (psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_PAD_HELD) & PLAYER_CHARACTER_PAD_RTRIGGER) != 0 && reg(R_S0) != 0) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = RUN_GUARD_GROUP;
    reg(R_A2) = RUN_GUARD_NUMBER;
    KIT_CALL_NOADDR(1, eboot::actor_byte_pair_equals);
    if (reg(R_V0) == 0 || psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_COUNTDOWN_1584) == 0) reg(R_S0) = LEVEL_RUN;
  }

  KIT_LABEL(0x09aa5fe8);  // the shared epilogue: v0 = s0
leave:
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
