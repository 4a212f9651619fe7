// The small operations of game_sub's text panels: hiding one, its cursor and prompt bytes, the
// answer to a question read from the pad, and the shared panel's destructor. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/lobby_services/static_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/text_panel.h"

namespace game::game_sub {

using kit::reg;

namespace {

constexpr u32 BUTTON_RIGHT = 0x0020;
constexpr u32 BUTTON_LEFT = 0x0080;
constexpr u32 BUTTON_CIRCLE = 0x2000;
constexpr u32 BUTTON_CROSS = 0x4000;
constexpr u32 DIRECTIONS = 0xF0;
constexpr u32 SOUND_FIRST = 19;
constexpr u32 SOUND_SECOND = 20;
constexpr u32 SOUND_MOVE = 23;

}  // namespace

// 0x09c2b270 text_panel_reset: a0 the panel; hidden.
KIT_BODY(text_panel_reset) {
  KIT_ENTER(text_panel_reset);
  psp_store_u8(reg(R_A0) + TEXT_PANEL_VISIBLE, 0);
  KIT_RETURN();
}

// 0x09c2b998 text_panel_clear: a0 the panel; hidden.
KIT_BODY(text_panel_clear) {
  KIT_ENTER(text_panel_clear);
  psp_store_u8(reg(R_A0) + TEXT_PANEL_VISIBLE, 0);
  KIT_RETURN();
}

// 0x09c2b9a0 record_byte4_set: a0 the panel, a1 the highlighted choice.
KIT_BODY(record_byte4_set) {
  KIT_ENTER(record_byte4_set);
  psp_store_u8(reg(R_A0) + TEXT_PANEL_CURSOR, reg(R_A1) & 0xFF);
  KIT_RETURN();
}

// 0x09c2b9a8 record_byte5_set: a0 the panel, a1 whether the prompt or the choices show.
KIT_BODY(record_byte5_set) {
  KIT_ENTER(record_byte5_set);
  psp_store_u8(reg(R_A0) + TEXT_PANEL_PROMPT_SHOWN, reg(R_A1) & 0xFF);
  KIT_RETURN();
}

// 0x09c2bb88 text_panel_destruct
STATIC_RECORD_DESTRUCT(text_panel_destruct, TEXT_PANEL_PTR)

// 0x09c2b9b0 text_panel_choice_update: a0 the panel; v0 = 1 or 2 when the first or second
// choice is taken, else 0. Cross takes the highlighted choice; circle takes the second, or
// moves to it from the first; left and right move the highlight. 16-byte frame: the sound's
// stack parameter +0, s0 (the panel) +4, s1 (the answer) +8, ra +12.
constexpr kit::frame_layout FRAME_OF_TEXT_PANEL_CHOICE_UPDATE{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(text_panel_choice_update) {
  KIT_BEGIN(text_panel_choice_update);
  KIT_FRAME_OPEN(FRAME_OF_TEXT_PANEL_CHOICE_UPDATE);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  if (psp_load_u8(reg(R_S0) + TEXT_PANEL_VISIBLE) == 0) goto done;
  reg(R_V1) = ((psp_load_u32(PAD_LATCHED_PTR) & DIRECTIONS) | psp_load_u32(PAD_PRESSED_WORD)) & 0xFFFF;
  reg(R_A2) = 0;  // the sound, none
  if ((reg(R_V1) & BUTTON_CROSS) != 0) {
    reg(R_S1) = psp_load_u8(reg(R_S0) + TEXT_PANEL_CURSOR) != 0 ? 2 : 1;
    reg(R_A2) = reg(R_S1) == 2 ? SOUND_SECOND : SOUND_FIRST;
  } else if ((reg(R_V1) & BUTTON_CIRCLE) != 0) {
    if (psp_load_u8(reg(R_S0) + TEXT_PANEL_CURSOR) != 0) {
      reg(R_S1) = 2;
    } else {
      psp_store_u8(reg(R_S0) + TEXT_PANEL_CURSOR, 1);
    }
    reg(R_A2) = SOUND_SECOND;
  } else if ((reg(R_V1) & BUTTON_LEFT) != 0) {
    if (psp_load_u8(reg(R_S0) + TEXT_PANEL_CURSOR) != 0) {
      psp_store_u8(reg(R_S0) + TEXT_PANEL_CURSOR, 0);
      reg(R_A2) = SOUND_MOVE;
    }
  } else if ((reg(R_V1) & BUTTON_RIGHT) != 0) {
    if (psp_load_u8(reg(R_S0) + TEXT_PANEL_CURSOR) == 0) {
      psp_store_u8(reg(R_S0) + TEXT_PANEL_CURSOR, 1);
      reg(R_A2) = SOUND_MOVE;
    }
  }
  if (reg(R_A2) != 0) {
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = 0;
    reg(R_A3) = 0;
    reg(R_T0) = 0;
    reg(R_T1) = 0;
    reg(R_T2) = 0;
    reg(R_T3) = 0;
    psp_store_u32(reg(R_SP), 0);  // the stack parameter
    KIT_CALL_NOADDR(1, eboot::sound_effect_request);
  }
done:
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
