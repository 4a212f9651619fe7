// The message text reveal: a text uncovered character by character as the caller's time budget
// grows, with longer pauses after punctuation, a tick whenever more characters appear and an end
// sound; and its drawing, wrapped into lines of 22 columns under the message window, with the
// end-of-message prompt.
#include "game/kit/prelude.h"

#include "game/eboot/loader_3d/menu_context.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 CLASS_END = 4;
constexpr u32 LINE_BREAK = 10;
constexpr u32 SOUND_GROUP_MESSAGES = 74;

// The frame of both routines: the sound's stack word at +0, the character buffer at +16, the
// next-character word at +24, s0 +28 .. s6 +52, ra +56.
constexpr u32 FRAME = 64, BUFFER = 16, NEXT = 24, S0_SLOT = 28, RA_SLOT = 56;

bool lobby_mode() { return (psp_load_u32(game_state() + GAME_STATE_FLAGS) & 1) != 0; }

// The budget a character takes: 15 after "." and "?" and the full-width codes 0x8142 and
// 0x8148, 8 after 0x8141, else 3.
u32 character_cost(u32 char_class, u32 buffer) {
  const u32 b0 = psp_load_u8(buffer);
  if (char_class == 0) return b0 == '.' || b0 == '?' ? 15 : 3;
  if (char_class == 1) {
    const u32 code = (kit::sext8(b0) * 256 + psp_load_u8(buffer + 1)) & 0xFFFF;
    if (code == 0x8141) return 8;
    if (code == 0x8142 || code == 0x8148) return 15;
  }
  return 3;
}

constexpr kit::frame_layout REVEAL_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}, {R_S1, S0_SLOT + 4}, {R_S2, S0_SLOT + 8},
                                               {R_S3, S0_SLOT + 12}, {R_S4, S0_SLOT + 16}, {R_S5, S0_SLOT + 20}, {R_S6, S0_SLOT + 24}}};

}  // namespace

// The tick (LOBBY_ID, ID) in the lobby's bank 1 or the message group's bank.
#define REVEAL_SOUND(N, LOBBY_ID, ID)                              \
  do {                                                             \
    psp_store_u32(reg(R_SP), 0);                                   \
    reg(R_T0) = 0;                                                 \
    reg(R_T1) = 0;                                                 \
    reg(R_T2) = 0;                                                 \
    reg(R_T3) = 0;                                                 \
    if (lobby_mode()) {                                            \
      reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);                 \
      reg(R_A1) = 1;                                               \
      reg(R_A2) = (LOBBY_ID);                                      \
      reg(R_A3) = 0;                                               \
      KIT_CALL_NOADDR(N##1, sound_effect_request);                 \
    } else {                                                       \
      reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);                 \
      reg(R_A1) = SOUND_GROUP_MESSAGES;                            \
      KIT_CALL_NOADDR(N##2, sound_group_bank);                     \
      psp_store_u32(reg(R_SP), 0);                                 \
      reg(R_A1) = reg(R_V0);                                       \
      reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);                 \
      reg(R_A2) = (ID);                                            \
      reg(R_A3) = psp_load_u8(TALK_SOUND_BYTE);                 \
      reg(R_T0) = 0;                                               \
      reg(R_T1) = 0;                                               \
      reg(R_T2) = 0;                                               \
      reg(R_T3) = 0;                                               \
      KIT_CALL_NOADDR(N##3, sound_effect_request);                 \
    }                                                              \
  } while (0)

// 0x0883095c ui_text_reveal_update: a0 MenuContext, a1 text, a2 budget, a3 mode, t0 mode 1's
// flag; v0 = 1 while characters remain hidden, 0 when all are uncovered (and in modes 3 and 4),
// -1 while the context is busy. The walk (0x08830a10) runs with s0 = the character index,
// s1 = characters counted, s2 = the budget left, s3 = the mode, s4 = the text, s5 = the context,
// s6 = the flag; 0x08830d14 is the shared return.
KIT_ENTRIES(ui_text_reveal_update, inner(0x08830a10), inner(0x08830d14));
KIT_BODY(ui_text_reveal_update) {
  KIT_BEGIN(ui_text_reveal_update);
  if (psp_load_u8(reg(R_A0) + MENU_CONTEXT_BUSY) != 0) {
    reg(R_V0) = 0xFFFFFFFF;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(REVEAL_FRAME);
  reg(R_S5) = reg(R_A0);
  reg(R_S4) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S6) = reg(R_T0);
  if (reg(R_S3) == 3 || reg(R_S3) == 4) {
    psp_store_u8(reg(R_S5) + MENU_CONTEXT_PROMPT_PANEL, reg(R_S3) == 3 ? 16 : 32);
    reg(R_V0) = 0;
    goto done;
  }
  if (reg(R_S2) < psp_load_u32(reg(R_S5) + MENU_CONTEXT_MESSAGE_FRAMES) || reg(R_S4) != psp_load_u32(reg(R_S5) + MENU_CONTEXT_MESSAGE_TEXT)) {
    psp_store_u16(reg(R_S5) + MENU_CONTEXT_MESSAGE_SHOWN, 0);
    psp_store_u8(reg(R_S5) + MENU_CONTEXT_MESSAGE_END_SOUND, 0);
  }
  psp_store_u32(reg(R_S5) + MENU_CONTEXT_MESSAGE_FRAMES, reg(R_S2));
  psp_store_u8(reg(R_S5) + MENU_CONTEXT_PROMPT_PANEL, 1);
  psp_store_u32(reg(R_S5) + MENU_CONTEXT_MESSAGE_TEXT, reg(R_S4));
  reg(R_S0) = 0;
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x08830a10);
    KIT_CALL_NOADDR_WITH(1, text_char_at, psp_load_u32(TEXT_SYSTEM_PTR), reg(R_S0), reg(R_SP) + BUFFER, reg(R_S4), reg(R_SP) + NEXT);
    if (reg(R_V0) == CLASS_END) goto end_of_text;
    reg(R_S0) += 1;
    if (psp_load_u8(reg(R_SP) + BUFFER) == LINE_BREAK) continue;
    reg(R_S1) += 1;
    {
      const u32 cost = character_cost(reg(R_V0), reg(R_SP) + BUFFER);
      if (reg(R_S2) < cost) break;
      reg(R_S2) -= cost;
    }
  }
  if (kit::slt(kit::sext16(psp_load_u16(reg(R_S5) + MENU_CONTEXT_MESSAGE_SHOWN)), reg(R_S1)) != 0) REVEAL_SOUND(2, 132, 29);
  psp_store_u16(reg(R_S5) + MENU_CONTEXT_MESSAGE_SHOWN, static_cast<u16>(reg(R_S1)));
  reg(R_V0) = 1;
  goto done;
end_of_text:
  if (kit::slt(kit::sext16(psp_load_u16(reg(R_S5) + MENU_CONTEXT_MESSAGE_SHOWN)), reg(R_S1)) != 0) REVEAL_SOUND(3, 132, 29);
  psp_store_u16(reg(R_S5) + MENU_CONTEXT_MESSAGE_SHOWN, static_cast<u16>(reg(R_S1)));
  if (reg(R_S3) == 1) {
    psp_store_u8(reg(R_S5) + MENU_CONTEXT_PROMPT_PANEL, psp_load_u8(reg(R_S5) + MENU_CONTEXT_PROMPT_PANEL) | (reg(R_S6) == 0 ? 6 : 2));
  } else if (reg(R_S3) == 2) {
    psp_store_u8(reg(R_S5) + MENU_CONTEXT_PROMPT_PANEL, psp_load_u8(reg(R_S5) + MENU_CONTEXT_PROMPT_PANEL) | 8);
    if (psp_load_u8(reg(R_S5) + MENU_CONTEXT_MESSAGE_END_SOUND) == 0) {
      psp_store_u8(reg(R_S5) + MENU_CONTEXT_MESSAGE_END_SOUND, 1);
      REVEAL_SOUND(4, 134, 31);
    }
  }
  reg(R_V0) = 0;
done:
  KIT_LABEL(0x08830d14);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08830d3c ui_text_reveal_draw: a0 MenuContext; unless hidden, the message window, then the
// uncovered characters in lines of 22 columns from (16, 96), 16 apart, and the prompt of the
// end flags. The line loop's entries (line start 0x08830dc8, one character 0x08830dd4, the
// test 0x08830e20, the output 0x08830e30) run with s0 = the line's start, s1 = y, s2 = the
// index in the line, s3 = characters in the line, s4 = columns left, s5 = characters left to
// draw, s6 = the context.
KIT_ENTRIES(ui_text_reveal_draw, inner(0x08830dc8), inner(0x08830dd4), inner(0x08830e20), inner(0x08830e30));
KIT_BODY(ui_text_reveal_draw) {
  KIT_BEGIN(ui_text_reveal_draw);
  if ((psp_load_u8(reg(R_A0) + MENU_CONTEXT_PROMPT_PANEL) & 16) != 0) KIT_RETURN();
  KIT_FRAME_OPEN(REVEAL_FRAME);
  reg(R_S6) = reg(R_A0);
  reg(R_A1) = MESSAGE_WINDOW;
  reg(R_A2) = 0;
  reg(R_A3) = 255;
  KIT_CALL_NOADDR(1, ui_text_line_draw);
  if ((psp_load_u8(reg(R_S6) + MENU_CONTEXT_PROMPT_PANEL) & 32) == 0) {
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = 16;
    KIT_CALL_NOADDR(2, text_set_attr_351);
  }
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(3, text_set_attr_302);
  reg(R_S5) = kit::sext16(psp_load_u16(reg(R_S6) + MENU_CONTEXT_MESSAGE_SHOWN));
  reg(R_S0) = psp_load_u32(reg(R_S6) + MENU_CONTEXT_MESSAGE_TEXT);
  reg(R_S1) = 96;
  while (kit::slt(0, reg(R_S5)) != 0) {
    KIT_LABEL(0x08830dc8);
    reg(R_S4) = 22;
    reg(R_S3) = 0;
    reg(R_S2) = 0;
    goto test;
  char_step:
    KIT_LABEL(0x08830dd4);
    KIT_CALL_NOADDR_WITH(4, text_char_at, psp_load_u32(TEXT_SYSTEM_PTR), reg(R_S2), reg(R_SP) + BUFFER, reg(R_S0), reg(R_SP) + NEXT);
    reg(R_S2) += 1;
    if (psp_load_u8(reg(R_SP) + BUFFER) == LINE_BREAK) goto output;
    reg(R_S5) -= 1;
    reg(R_S3) += 1;
    reg(R_S4) -= reg(R_V0) == 1 || reg(R_V0) == 2 ? 2 : 1;
  test:
    KIT_LABEL(0x08830e20);
    if (kit::slt(0, reg(R_S5)) != 0 && kit::slt(0, reg(R_S4)) != 0) goto char_step;
  output:
    KIT_LABEL(0x08830e30);
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = 16;
    reg(R_A2) = reg(R_S1);
    KIT_CALL_NOADDR(6, text_set_position);
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = reg(R_S3);
    reg(R_A2) = reg(R_S0);
    KIT_CALL_NOADDR(7, text_layout_run);
    reg(R_S1) = kit::sext16((reg(R_S1) + 16) & 0xFFFF);
    reg(R_S0) = psp_load_u32(reg(R_SP) + NEXT);
    if (kit::slt(0, reg(R_S4)) == 0 && kit::slt(0, reg(R_S5)) != 0) {
      // The columns ran out: a line break right after the full line does not start another.
      KIT_CALL_NOADDR_WITH(8, text_char_at, psp_load_u32(TEXT_SYSTEM_PTR), 0, reg(R_SP) + BUFFER, reg(R_S0), reg(R_SP) + NEXT);
      if (psp_load_u8(reg(R_SP) + BUFFER) == LINE_BREAK) reg(R_S0) = psp_load_u32(reg(R_SP) + NEXT);
    }
  }
  {
    const u32 flags = psp_load_u8(reg(R_S6) + MENU_CONTEXT_PROMPT_PANEL);
    if ((flags & 2) != 0) {
      reg(R_A0) = game_state();
      reg(R_A1) = psp_load_u16(UI_TEXT_REVEAL_PROMPT_TEXTS + ((flags & 4) != 0 ? 0 : 2));
      KIT_CALL_NOADDR(9, game_data_table0_record);
      reg(R_T0) = reg(R_V0);
      reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
      reg(R_A1) = 16;
      reg(R_A2) = reg(R_S1);
      reg(R_A3) = UI_FORMAT_ONE_STRING;
      KIT_CALL_NOADDR(10, text_printf_layout);
    }
  }
  if ((psp_load_u8(reg(R_S6) + MENU_CONTEXT_PROMPT_PANEL) & 8) != 0) {
    reg(R_A0) = game_state();
    reg(R_A1) = psp_load_u16(END_TEXT);
    KIT_CALL_NOADDR(11, game_data_table0_record);
    reg(R_T1) = reg(R_V0);
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = 114;
    reg(R_A2) = reg(R_S1);
    reg(R_A3) = 2;
    reg(R_T0) = UI_FORMAT_ONE_STRING;
    KIT_CALL_NOADDR(12, text_printf_attr);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef REVEAL_SOUND

}  // namespace game::eboot
