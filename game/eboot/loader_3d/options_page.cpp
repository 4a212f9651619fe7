// The resident menu's options page: nine settings held in the menu context while the page is
// open, changed with LEFT/RIGHT through a row-handler table in the game's data and written back
// into the GameState after every input.
#include "game/kit/prelude.h"

#include <bit>

#include "game/eboot/loader_3d/options_page.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/ui_list_panel.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 PAD_LEFT = 0x0080;
constexpr u32 PAD_LEFT_RIGHT = 0x00A0;
constexpr u32 PAD_LEAVE = 0x2008;  // CIRCLE or START
constexpr u32 SOUND_CHANGED = 23;
constexpr u32 SOUND_REFUSED = 21;

// Setting r -> GameState byte, written back in this order.
struct WriteBack {
  u32 setting, offset;
};
constexpr WriteBack WRITE_BACK[] = {{3, 0x6ADDF}, {5, 0x6ADE0}, {2, 0x6ADE1}, {4, 0x6ADE2}, {6, 0x6ADE4}, {7, 0x6ADE5}};

// The page's drawing.
constexpr u32 PANEL_RECORD_SIZE = 18;
constexpr u32 LOCKED_ROW = 1;
constexpr u32 ROW_CENTRE = 172;
constexpr u32 BAR_X_OFFSET = 122;
constexpr u32 BAR_WIDTH = 70;
constexpr u32 BAR_ALPHA = 240;
constexpr u32 BAR_LOCKED_GREY = 112;
constexpr u32 BAR_RED = 32;
constexpr u32 BAR_GREEN = 175;
constexpr f32 PULSE_ANGLE_SCALE = 9.58738e-5f;  // 2 pi / 65536
constexpr f32 PULSE_AMPLITUDE = 48.0f;
constexpr u32 TEXT_ATTR_ROWS = 5;

// The frame of options_page_draw: the layout record (a UiListPanel) at +16 (28 bytes), the title
// buffer at +48 (256 bytes), s0-s5 at +304..+324, ra at +332 (this translation's choice).
constexpr u32 DRAW_FRAME = 336;
constexpr u32 DRAW_LAYOUT = 16;
constexpr u32 DRAW_TITLE = 48;

// 48 × sin of the frame's pulse angle through the VFPU (radians × 2/pi, then vsin.s), truncated.
u32 pulse_offset(u32 frame) {
  const f32 radians = static_cast<f32>((frame & 63) * 1024) * PULSE_ANGLE_SCALE;
  constexpr u32 S000 = 0x00, S010 = 0x01, VCST_2_PI = 5, VSIN = 8;
  psp_vfpu_write_reg(S000, std::bit_cast<u32>(radians));
  psp_vfpu_vcst(S010, VCST_2_PI, 1);
  psp_vfpu_vmul(S000, S000, S010, 1);
  psp_vfpu_vunary(VSIN, S000, S000, 1);
  return kit::trunc_w(PULSE_AMPLITUDE * std::bit_cast<f32>(psp_vfpu_read_reg(S000)));
}

u32 setting_address(u32 context, u32 row) { return context + MENU_CONTEXT_OPTIONS_SETTINGS + row; }

// sound_effect_request's arguments besides the id: a0 the SoundManager, the rest 0, the first
// stack argument (sp + 0) 0.
void sound_arguments(u32 sound) {
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = 0;
  reg(R_A2) = sound;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  reg(R_T2) = 0;
  reg(R_T3) = 0;
  psp_store_u32(reg(R_SP) + 0, 0);
}

}  // namespace

// 0x0884953c options_page_open
KIT_BODY(options_page_open) {
  KIT_ENTER(options_page_open);
  const u32 context = reg(R_A0);
  psp_store_u8(context + MENU_CONTEXT_OPTIONS_CURSOR, 0);
  psp_store_u32(context + MENU_CONTEXT_MENU_FLAGS, psp_load_u32(context + MENU_CONTEXT_MENU_FLAGS) | 4);
  psp_store_u8(context + MENU_CONTEXT_OPTIONS_MODE, 3);
  psp_store_u16(context + MENU_CONTEXT_OPTIONS_ROW_SHOWN, 0);
  const u32 mode = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_LOBBY_RANK);
  if (mode >= 1 && mode <= 3) psp_store_u8(setting_address(context, MENU_CONTEXT_OPTIONS_SOUND_ROW), mode - 1);
  reg(R_V0) = 0;
  KIT_RETURN();
}

// 0x088495ac options_page_update
// s0 = the buttons (low 16 bits), s1 = 1 once the sound mode was changed, s2 = the context. The
// frame (48 bytes: stack argument +0, s0 +32, s1 +36, s2 +40, ra +44) is this translation's
// choice. The row handlers are entries of this body reached through the handler table; each
// ends in the shared write-back tail.
constexpr kit::frame_layout OPTIONS_PAGE_UPDATE_FRAME{48, {{R_RA, 44}, {R_S2, 40}, {R_S1, 36}, {R_S0, 32}}};
KIT_ENTRIES(options_page_update, inner(0x0884961c), inner(0x0884965c), inner(0x08849660), inner(0x088496a4),
            inner(0x088496a8), resume(0x0884973c));
KIT_BODY(options_page_update) {
  KIT_BEGIN(options_page_update);
  KIT_FRAME_OPEN(OPTIONS_PAGE_UPDATE_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S0) = reg(R_A1) & 0xFFFF;
  reg(R_S1) = 0;
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = reg(R_S2) + MENU_CONTEXT_OPTIONS_CURSOR;
  reg(R_A2) = reg(R_S0);
  reg(R_A3) = OPTIONS_ROW_COUNT;
  KIT_CALL_NOADDR(1, menu_cursor_input);
  reg(R_A0) = psp_load_u8(reg(R_S2) + MENU_CONTEXT_OPTIONS_CURSOR);
  psp_store_u16(reg(R_S2) + MENU_CONTEXT_OPTIONS_ROW_SHOWN, reg(R_A0));
  if ((reg(R_S0) & PAD_LEFT_RIGHT) != 0 && reg(R_A0) < OPTIONS_ROW_COUNT) {
    KIT_JUMP(psp_load_u32(ROW_HANDLERS + 4 * reg(R_A0)));
  }
  goto write_back;

  KIT_LABEL(0x0884961c);  // options_row_toggle_unless_locked
  if (psp_load_u8(setting_address(reg(R_S2), 0)) != 0) {
    sound_arguments(SOUND_REFUSED);
    KIT_CALL_NOADDR(2, sound_effect_request);
    goto write_back;
  }
  reg(R_V0) = reg(R_A0);
  goto toggle;

  KIT_LABEL(0x0884965c);  // options_row_toggle
  reg(R_V0) = reg(R_A0);
  KIT_LABEL(0x08849660);
toggle:
  psp_store_u8(setting_address(reg(R_S2), reg(R_V0)), psp_load_u8(setting_address(reg(R_S2), reg(R_V0))) ^ 1);
  sound_arguments(SOUND_CHANGED);
  KIT_CALL_NOADDR(3, sound_effect_request);
  goto write_back;

  KIT_LABEL(0x088496a4);  // options_row_cycle_mode
  reg(R_S1) = 1;
  KIT_LABEL(0x088496a8);  // options_row_cycle
  {
    const u32 at = setting_address(reg(R_S2), reg(R_A0));
    const u32 value = psp_load_u8(at);
    if ((reg(R_S0) & PAD_LEFT) != 0) {
      psp_store_u8(at, value == 0 ? 2 : value - 1);
    } else {
      psp_store_u8(at, value + 1 == 3 ? 0 : value + 1);
    }
  }
  sound_arguments(SOUND_CHANGED);
  KIT_CALL(0x08849734, sound_effect_request);  // resumes at 0x0884973c
write_back:
  {
    const u32 state = psp_load_u32(GAME_STATE_PTR);
    for (const WriteBack& w : WRITE_BACK) {
      psp_store_u8(state + w.offset, psp_load_u8(setting_address(reg(R_S2), w.setting)));
    }
  }
  if (reg(R_S1) != 0) {
    const u32 mode = psp_load_u8(setting_address(reg(R_S2), MENU_CONTEXT_OPTIONS_SOUND_ROW));
    reg(R_A1) = mode == 2 ? 3 : (mode == 1 ? 2 : 1);
    psp_store_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_LOBBY_RANK, reg(R_A1));
    KIT_CALL_NOADDR(5, sound_mode_set);
  }
  reg(R_V0) = reg(R_S0) & PAD_LEAVE;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08849848 options_page_draw
// s0 = the row, s1 = its y, s2 = the context, s3 = the layout record, s4 = the text system, s5 =
// the row's text; the row loop's head is entered with them.
constexpr kit::frame_layout OPTIONS_PAGE_DRAW_FRAME{
    DRAW_FRAME, {{R_RA, 332}, {R_S5, 324}, {R_S4, 320}, {R_S3, 316}, {R_S2, 312}, {R_S1, 308}, {R_S0, 304}}};
KIT_ENTRIES(options_page_draw, inner(0x08849908));
KIT_BODY(options_page_draw) {
  KIT_BEGIN(options_page_draw);
  KIT_FRAME_OPEN(OPTIONS_PAGE_DRAW_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S3) = reg(R_SP) + DRAW_LAYOUT;
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = OPTIONS_PAGE_PANEL_LAYOUT;
  reg(R_A2) = 1;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(1, ui_layout_copy_offset);
  psp_store_u32(reg(R_S3) + UI_LIST_PANEL_ROW_LIST,
                PANEL_RECORDS + PANEL_RECORD_SIZE * psp_load_u8(setting_address(reg(R_S2), 0)));
  reg(R_A0) = psp_load_u32(MESSAGE_BLOCK_PTR);
  reg(R_A1) = psp_load_u16(OPTIONS_PAGE_TITLE_MESSAGE);
  KIT_CALL_NOADDR(2, game_task::data_block_entry_lookup);
  reg(R_A0) = reg(R_SP) + DRAW_TITLE;
  reg(R_A1) = OPTIONS_PAGE_TITLE_FORMAT;
  reg(R_A2) = reg(R_V0);
  KIT_CALL_NOADDR(3, sprintf);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = reg(R_SP) + DRAW_TITLE;
  reg(R_A3) = 0xFFFFFFFF;
  reg(R_T0) = 255;
  reg(R_T1) = 4;
  KIT_CALL_NOADDR(4, ui_icon_draw_by_kind);
  reg(R_S4) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = TEXT_ATTR_ROWS;
  KIT_CALL_NOADDR(5, text_set_attr_302);
  reg(R_S0) = 0;
  reg(R_S1) = kit::sext16(psp_load_u16(reg(R_S3) + UI_LIST_PANEL_FIRST_LINE));
  do {
    KIT_LABEL(0x08849908);
    reg(R_A0) = psp_load_u32(MESSAGE_BLOCK_PTR);
    if (reg(R_S0) == LOCKED_ROW && psp_load_u8(setting_address(reg(R_S2), 0)) != 0) {
      reg(R_A1) = psp_load_u16(OPTIONS_PAGE_LOCKED_MESSAGE);
      KIT_CALL_NOADDR(6, game_task::data_block_entry_lookup);
      reg(R_S5) = reg(R_V0);
      reg(R_A0) = reg(R_S4);
      reg(R_A1) = reg(R_S5);
      KIT_CALL_NOADDR(7, text_measure_lines);
      reg(R_A1) = kit::sext16(psp_load_u16(reg(R_S3) + UI_LIST_PANEL_X) + ROW_CENTRE - kit::sra(7 * reg(R_V0), 1));
      reg(R_A0) = reg(R_S4);
      reg(R_A2) = reg(R_S1);
      reg(R_A3) = NAME_STRING_FORMAT;
      reg(R_T0) = reg(R_S5);
      KIT_CALL_NOADDR(8, text_printf_layout);
    } else {
      const u32 value = psp_load_u8(setting_address(reg(R_S2), reg(R_S0)));
      reg(R_A1) = psp_load_u16(OPTIONS_PAGE_ROW_MESSAGES + 6 * reg(R_S0) + 2 * value);
      KIT_CALL_NOADDR(9, game_task::data_block_entry_lookup);
      reg(R_S5) = reg(R_V0);
      reg(R_A0) = reg(R_S4);
      reg(R_A1) = reg(R_S5);
      KIT_CALL_NOADDR(10, text_string_width);
      reg(R_A1) = kit::sext16(psp_load_u16(reg(R_S3) + UI_LIST_PANEL_X) + ROW_CENTRE - kit::sra(7 * reg(R_V0), 1));
      reg(R_A0) = reg(R_S4);
      reg(R_A2) = reg(R_S1);
      reg(R_A3) = NAME_STRING_FORMAT;
      reg(R_T0) = reg(R_S5);
      KIT_CALL_NOADDR(11, text_printf);
    }
    reg(R_S1) = kit::sext16(reg(R_S1) + psp_load_u16(reg(R_S3) + UI_LIST_PANEL_LINE_PITCH));
    reg(R_S0) += 1;
  } while (reg(R_S0) < OPTIONS_ROW_COUNT);
  {
    const u32 cursor = psp_load_u8(reg(R_S2) + MENU_CONTEXT_OPTIONS_CURSOR);
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = (psp_load_u16(reg(R_S3) + UI_LIST_PANEL_TEXT_X) + BAR_X_OFFSET) & 0xFFFF;
    reg(R_A2) = (psp_load_u16(reg(R_S3) + UI_LIST_PANEL_FIRST_LINE) + cursor * psp_load_u16(reg(R_S3) + UI_LIST_PANEL_LINE_PITCH)) & 0xFFFF;
    reg(R_A3) = BAR_WIDTH;
    if (cursor == LOCKED_ROW && psp_load_u8(setting_address(reg(R_S2), 0)) != 0) {
      reg(R_T0) = BAR_LOCKED_GREY;
      reg(R_T1) = BAR_LOCKED_GREY;
    } else {
      const u32 frame = psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FRAME_COUNTER);
      reg(R_T0) = BAR_RED;
      reg(R_T1) = (BAR_GREEN + kit::sext8(pulse_offset(frame) & 0xFF)) & 0xFF;
    }
    reg(R_T2) = reg(R_T0);
    reg(R_T3) = BAR_ALPHA;
  }
  KIT_CALL_NOADDR(12, ui_highlight_bar_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
