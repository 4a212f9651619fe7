// The answer panel of a sent record sheet: for one answer, a centred box with a title, the names
// of the recipients who gave that answer and a closing line. It only draws, into draw layer 14
// and text layer 5; the title comes from the lobby task overlay.
#include "game/kit/prelude.h"

#include "game/eboot/menu_screens_b/lobby_box.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_list_window.h"
#include "game_records/eboot/panel_row.h"

namespace game::eboot {

using kit::reg;

namespace {


// The title and the lines it takes, by answer.
constexpr u32 TITLE_INDEX[4] = {34, 41, 33, 42};
constexpr u32 TITLE_LINES[4] = {1, 2, 1, 2};

}  // namespace

// 0x088fcf84 sheet_answer_panel_draw: a0 = the RecordSheetView, a1 = the answer, 0 to 3. s0
// holds the entry, s1 the answer, s2 the entry's address, s3 the line's y and s4 the view.
constexpr kit::frame_layout SHEET_ANSWER_PANEL_DRAW_FRAME{
    32, {{R_RA, 28}, {R_S4, 24}, {R_S3, 20}, {R_S2, 16}, {R_S1, 12}, {R_S0, 8}}};
KIT_ENTRIES(sheet_answer_panel_draw, inner(0x088fd0e0));
KIT_BODY(sheet_answer_panel_draw) {
  KIT_BEGIN(sheet_answer_panel_draw);
  KIT_FRAME_OPEN(SHEET_ANSWER_PANEL_DRAW_FRAME);
  reg(R_S4) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  LOBBY_BOX_OPEN(1, 14, 5);
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(2, sheet_recipients_count_answer);
  {
    const u32 h = kit::mul(kit::add(kit::add(TITLE_LINES[reg(R_S1) & 3], reg(R_V0)), 4), 16);
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = 120;
    reg(R_A2) = kit::sub(136, kit::sra(h, 1)) & 0xFFFF;
    reg(R_A3) = 240;
    reg(R_T0) = h & 0xFFFF;
    reg(R_T1) = 255;
    reg(R_S3) = kit::sub(160, kit::sra(h, 1));
  }
  KIT_CALL_NOADDR(3, ui_text_draw_style64);
  KIT_CALL_NOADDR_WITH(4, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 14, 14);
  LOBBY_CENTERED_MESSAGE(5, reg(R_S3), MSG_EDIT_LABEL_2 + 2 * TITLE_INDEX[reg(R_S1) & 3]);
  reg(R_S3) = kit::add(reg(R_S3), 16 * TITLE_LINES[reg(R_S1) & 3]);
  KIT_CALL_NOADDR_WITH(6, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 16, 14);
  reg(R_S0) = 0;
  reg(R_S2) = reg(R_S4) + LOBBY_LIST_WINDOW_REQUEST_ROWS;
  KIT_LABEL(0x088fd0e0);  // the names of the recipients with that answer
  for (; reg(R_S0) < PANEL_ROW_COUNT; reg(R_S0) = reg(R_S0) + 1, reg(R_S2) = reg(R_S2) + PANEL_ROW_SIZE) {
    if (psp_load_u16(reg(R_S2) + PANEL_ROW_STATUS) != PANEL_ROW_MARKED ||
        psp_load_u16(reg(R_S2) + PANEL_ROW_REPLY) != reg(R_S1)) continue;
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = 212;
    reg(R_A2) = kit::sext16(reg(R_S3));
    reg(R_A3) = reg(R_S2) + PANEL_ROW_NAME;
    KIT_CALL_NOADDR(7, text_put_wide_at);
    reg(R_S3) = kit::add(reg(R_S3), 16);
  }
  KIT_CALL_NOADDR_WITH(8, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 14, 14);
  reg(R_A1) = reg(R_S3);
  KIT_CALL_NOADDR(9, text_draw_centered_record);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
