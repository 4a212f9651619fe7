// The player character's input rules of each frame: the release of the R-held flag, the flag
// 0x8000 of the main flag word (set by the R trigger, the L trigger with a direction or an action
// pair, cleared by states and menus) and the latch that turns face-button presses into one
// command code. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/input_system.h"
#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

bool found(u32 v0) { return (v0 & 0xFF) != 0; }

constexpr u32 R_HOLD_FRAMES_NEEDED = 10;
constexpr u32 MOTION_L_STANCE = 1001;       // motion code of layer 0
constexpr u32 ACTION_GROUP_CLEARS = 6;

constexpr u32 BUTTON_DIRECTIONS = 0xF0;
constexpr u32 BUTTON_L = 0x100;
constexpr u32 BUTTON_R = 0x200;
constexpr u32 BUTTON_TRIANGLE = 0x1000;
constexpr u32 BUTTON_CIRCLE = 0x2000;
constexpr u32 BUTTON_SQUARE = 0x8000;
constexpr u32 BUTTONS_TWO = BUTTON_TRIANGLE | BUTTON_CIRCLE;
constexpr u32 BUTTONS_FACE = BUTTON_TRIANGLE | BUTTON_CIRCLE | BUTTON_SQUARE;

constexpr u32 COMBO_IDLE = 0, COMBO_COLLECTING = 1, COMBO_WAIT_RELEASE = 2;
constexpr u32 COMBO_CIRCLE = 1, COMBO_TRIANGLE = 2, COMBO_BOTH = 3, COMBO_SQUARE = 4;
constexpr u32 COMBO_HOLD_TRIANGLE = 2;

// The code from the presses latched when collecting began (no change when none is latched).
void combo_from_presses(u32 pc) {
  const u32 presses = word(pc + PLAYER_CHARACTER_COMBO_PRESSES);
  if (presses & BUTTON_CIRCLE) {
    psp_store_u32(pc + PLAYER_CHARACTER_STATE_4384, COMBO_CIRCLE);
  } else if (presses & BUTTON_TRIANGLE) {
    psp_store_u32(pc + PLAYER_CHARACTER_STATE_4384, COMBO_TRIANGLE);
    psp_store_u32(pc + PLAYER_CHARACTER_HELD_COMMAND, COMBO_HOLD_TRIANGLE);
  } else if (presses & BUTTON_SQUARE) {
    psp_store_u32(pc + PLAYER_CHARACTER_STATE_4384, COMBO_SQUARE);
  }
}

// The code from the buttons held now (no change when no face button is held).
void combo_from_held(u32 pc, u32 held) {
  if ((held & BUTTONS_TWO) == BUTTONS_TWO) {
    psp_store_u32(pc + PLAYER_CHARACTER_STATE_4384, COMBO_BOTH);
  } else if (held & BUTTON_CIRCLE) {
    psp_store_u32(pc + PLAYER_CHARACTER_STATE_4384, COMBO_CIRCLE);
  } else if (held & BUTTON_TRIANGLE) {
    psp_store_u32(pc + PLAYER_CHARACTER_STATE_4384, COMBO_TRIANGLE);
    if (word(pc + PLAYER_CHARACTER_COMBO_HELD_AT_START) & BUTTON_TRIANGLE) psp_store_u32(pc + PLAYER_CHARACTER_HELD_COMMAND, COMBO_HOLD_TRIANGLE);
  } else if (held & BUTTON_SQUARE) {
    psp_store_u32(pc + PLAYER_CHARACTER_STATE_4384, COMBO_SQUARE);
  }
}

}  // namespace

// 0x09a68a70 pc_hold_flag_release: a0 = character. Releases the R-held quest flag once R is up.
KIT_BODY(pc_hold_flag_release) {
  KIT_ENTER(pc_hold_flag_release);
  const u32 pc = reg(R_A0);
  if ((word(pc + PLAYER_CHARACTER_QUEST_FLAGS) & PLAYER_CHARACTER_QUEST_R_HELD) != 0 && (word(pc + PLAYER_CHARACTER_PAD_HELD) & BUTTON_R) == 0) {
    psp_store_u32(pc + PLAYER_CHARACTER_QUEST_FLAGS, word(pc + PLAYER_CHARACTER_QUEST_FLAGS) & ~PLAYER_CHARACTER_QUEST_R_HELD);
  }
  KIT_RETURN();
}

// 0x09a68ab0 pc_flag_8000_update: a0 = character. Sets, clears or keeps bit 0x8000 of the main flag
// word. The character in s0.
constexpr kit::frame_layout PC_FLAG_8000_UPDATE_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(pc_flag_8000_update) {
  KIT_BEGIN(pc_flag_8000_update);
  KIT_FRAME_OPEN(PC_FLAG_8000_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 kind = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND);
    if (kind != 1 && kind != 5) goto pair_rule;
  }
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_FALL_STATE) == PLAYER_CHARACTER_FALLING ||
      psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_GROUP) == ACTION_GROUP_CLEARS) {
    goto clear;
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, eboot::action_pair_group_a_test);
  if (found(reg(R_V0))) goto clear;
  reg(R_A0) = word(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(2, eboot::menu_context_active_test);
  if (found(reg(R_V0))) goto clear;
  {
    const u32 pc = reg(R_S0);
    const bool set = (word(pc + PLAYER_CHARACTER_MAIN_FLAGS) & PLAYER_CHARACTER_MAIN_FLAG_8000) != 0;
    if (kit::as_signed(kit::sext8(psp_load_u8(word(GAME_STATE_PTR) + GAME_STATE_TRIGGER_MODE))) == 1) {
      if ((word(pc + PLAYER_CHARACTER_PAD_HELD) & BUTTON_R) != 0 && word(pc + PLAYER_CHARACTER_TRIGGER_HOLD) >= R_HOLD_FRAMES_NEEDED) {
        if (set) goto out;
        psp_store_u32(pc + PLAYER_CHARACTER_MAIN_FLAGS, word(pc + PLAYER_CHARACTER_MAIN_FLAGS) | PLAYER_CHARACTER_MAIN_FLAG_8000);
        psp_store_u32(pc + PLAYER_CHARACTER_QUEST_FLAGS, word(pc + PLAYER_CHARACTER_QUEST_FLAGS) & ~PLAYER_CHARACTER_QUEST_BIT_2000);
        goto out;
      }
    } else if (!set) {
      const u32 held = word(PAD_HELD_PTR);
      if (psp_load_u16(pc + PLAYER_CHARACTER_MOTION_ID) == MOTION_L_STANCE && (held & BUTTON_L) != 0 &&
          (held & BUTTON_DIRECTIONS) != 0) {
        goto set;
      }
    } else if ((word(PAD_HELD_PTR) & BUTTON_L) != 0 && (word(pc + PLAYER_CHARACTER_ACTION_FLAGS) & PLAYER_CHARACTER_ACT_L_HOLD) != 0) {
      goto out;
    }
  }
pair_rule:
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, eboot::action_pair_group_b_test);
  if (found(reg(R_V0)) && psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_PAIR_BLOCK) == 0 &&
      (word(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & PLAYER_CHARACTER_MAIN_PAIR_BLOCK) == 0) {
    goto set;
  }
clear:
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS, word(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & ~PLAYER_CHARACTER_MAIN_FLAG_8000);
  goto out;
set:
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS, word(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) | PLAYER_CHARACTER_MAIN_FLAG_8000);
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a68cb0 pc_button_combo_update: a0 = character. The face-button latch: idle, collecting
// presses for up to two frames, then waiting for a held triangle's release.
KIT_BODY(pc_button_combo_update) {
  KIT_ENTER(pc_button_combo_update);
  const u32 pc = reg(R_A0);
  const u32 held = word(pc + PLAYER_CHARACTER_PAD_HELD);
  const u32 pressed = word(pc + PLAYER_CHARACTER_PAD_PRESSED);
  const u32 state = word(pc + PLAYER_CHARACTER_COMBO_STATE);
  if (state == COMBO_WAIT_RELEASE) {
    psp_store_u32(pc + PLAYER_CHARACTER_STATE_4384, 0);
    if ((held & BUTTON_TRIANGLE) == 0) psp_store_u32(pc + PLAYER_CHARACTER_COMBO_STATE, COMBO_IDLE);
  } else if (state == COMBO_COLLECTING) {
    const u32 frames = kit::add(word(pc + PLAYER_CHARACTER_COMBO_FRAMES), 1);
    psp_store_u32(pc + PLAYER_CHARACTER_COMBO_FRAMES, frames);
    if ((pressed & BUTTONS_FACE) == 0 && kit::as_signed(frames) < 2) {
      if ((held & BUTTONS_FACE) == 0) {
        combo_from_presses(pc);
        psp_store_u32(pc + PLAYER_CHARACTER_COMBO_STATE, COMBO_IDLE);
      }
      if ((held & BUTTON_TRIANGLE) == 0) {
        psp_store_u32(pc + PLAYER_CHARACTER_COMBO_HELD_AT_START, word(pc + PLAYER_CHARACTER_COMBO_HELD_AT_START) & ~BUTTON_TRIANGLE);
      }
    } else {
      combo_from_held(pc, held);
      if (word(pc + PLAYER_CHARACTER_STATE_4384) == 0) combo_from_presses(pc);
      psp_store_u32(pc + PLAYER_CHARACTER_COMBO_STATE, word(pc + PLAYER_CHARACTER_HELD_COMMAND) != 0 ? COMBO_WAIT_RELEASE : COMBO_IDLE);
    }
  } else if ((held & BUTTONS_TWO) == BUTTONS_TWO && (pressed & BUTTONS_TWO) != 0) {
    psp_store_u32(pc + PLAYER_CHARACTER_STATE_4384, COMBO_BOTH);
  } else {
    psp_store_u32(pc + PLAYER_CHARACTER_STATE_4384, 0);
    psp_store_u32(pc + PLAYER_CHARACTER_HELD_COMMAND, 0);
    if ((pressed & BUTTONS_FACE) != 0) {
      psp_store_u32(pc + PLAYER_CHARACTER_COMBO_FRAMES, 0);
      psp_store_u32(pc + PLAYER_CHARACTER_COMBO_STATE, COMBO_COLLECTING);
      psp_store_u32(pc + PLAYER_CHARACTER_COMBO_PRESSES, pressed & BUTTONS_FACE);
      psp_store_u32(pc + PLAYER_CHARACTER_COMBO_HELD_AT_START, held & BUTTON_TRIANGLE);
    }
  }
  KIT_RETURN();
}

}  // namespace game::game_task
