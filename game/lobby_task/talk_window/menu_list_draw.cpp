// The drawing of the item box menu's equipment entry: its option list window, or the open
// option's sheet, with the list dimmed behind the two colour sheets in their first two
// sub-states. It only queues drawing. Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/box_screen_record.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/box_view_row.h"

namespace game::lobby_task {
namespace {

constexpr u32 LAYOUT_LINES = 10;             // u16 of the record: the line count
constexpr u32 OPTIONS = 6;
constexpr u32 OPTION_PALETTE = 4, OPTION_FREE_COLOUR = 5;
constexpr u32 ATTR_NORMAL = 0, ATTR_NOT_ALLOWED = 9;
constexpr u32 LIST_SHOWN = 0, SHEET_OPEN = 1;
constexpr u32 NO_TITLE = 0, OPAQUE = 255, SHOW_CURSOR = 1;

// The frame: the record copy W at +16, the window box L at +40, then s0 (the menu), s1 (the dim
// flag), s2 (the line count), s3 (the variant), s4 (the line), s5 (the text y) and ra.
constexpr u32 RECORD = 16, BOX = 40;
constexpr kit::frame_layout MENU_LIST_FRAME{
    112, {{R_S0, 80}, {R_S1, 84}, {R_S2, 88}, {R_S3, 92}, {R_S4, 96}, {R_S5, 100}, {R_RA, 104}}};

u32 menu() { return reg(R_S0); }
u32 option_of(u32 line) { return psp_load_u8(BOX_VIEW_TABLE + BOX_VIEW_ROW_SIZE * reg(R_S3) + line); }

}  // namespace

// The colour sheets keep the dimmed list behind them in their sub-states 0 and 1.
#define DIM_TEST()                                                                     \
  if (psp_load_u8(menu() + BOX_SCREEN_RECORD_COLOUR_STATE) <= 1) {                     \
    psp_store_u32(reg(R_SP) + RECORD + UI_LIST_PANEL_TEMPLATE_COLOUR, UI_WINDOW_COLOUR_DIMMED);    \
    reg(R_S1) = 1;                                                                     \
  }

// 0x09ae4a80 menu_list_window_draw: a0 the menu; the sheets through the cases 0x09ae4b58 ..
// 0x09ae4bd4 of the table at 0x09b0fc08.
KIT_ENTRIES(menu_list_window_draw, inner(0x09ae4b58), inner(0x09ae4b68), inner(0x09ae4b78), inner(0x09ae4b88),
            inner(0x09ae4b98), inner(0x09ae4bd4));
KIT_BODY(menu_list_window_draw) {
  KIT_BEGIN(menu_list_window_draw);
  KIT_FRAME_OPEN(MENU_LIST_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, state_6ac3d_count);
  reg(R_S2) = reg(R_V0) & 0xFF;
  reg(R_A0) = menu();
  KIT_CALL_NOADDR(2, state_6ac3d_bits);
  reg(R_S3) = reg(R_V0) & 0xFF;
  for (u32 k = 0; k < UI_LIST_PANEL_TEMPLATE_SIZE; k += 4) psp_store_u32(reg(R_SP) + RECORD + k, psp_load_u32(BOX_OPTION_LIST_LAYOUT + k));
  reg(R_S1) = 0;
  if (psp_load_u8(menu() + BOX_SCREEN_RECORD_SUB_STATE) == LIST_SHOWN) goto list;
  if (psp_load_u8(menu() + BOX_SCREEN_RECORD_SUB_STATE) != SHEET_OPEN) goto done;
  reg(R_V1) = option_of(psp_load_u8(menu() + BOX_SCREEN_RECORD_ACTIVE_LIST));
  if (reg(R_V1) >= OPTIONS) goto done;
  KIT_JUMP(psp_load_u32(BOX_OPTION_SHEETS + 4 * reg(R_V1)));

  KIT_LABEL(0x09ae4b58);
  KIT_CALL_NOADDR_WITH(3, own_card_sheet_draw, menu());
  goto done;
  KIT_LABEL(0x09ae4b68);
  KIT_CALL_NOADDR_WITH(4, record_browse_sheet_draw, menu());
  goto done;
  KIT_LABEL(0x09ae4b78);
  KIT_CALL_NOADDR_WITH(5, record_sheet_draw, menu());
  goto done;
  KIT_LABEL(0x09ae4b88);
  KIT_CALL_NOADDR_WITH(6, record_select_sheet_draw, menu());
  goto done;
  KIT_LABEL(0x09ae4b98);
  KIT_CALL_NOADDR_WITH(7, colour_preset_sheet_draw, menu());
  DIM_TEST()
  goto dimmed;
  KIT_LABEL(0x09ae4bd4);
  KIT_CALL_NOADDR_WITH(8, colour_rgb_sheet_draw, menu());
  DIM_TEST()
dimmed:
  if (reg(R_S1) != 1) goto done;

list:
  psp_store_u16(reg(R_SP) + RECORD + LAYOUT_LINES, reg(R_S2));
  reg(R_A0) = kit::add(reg(R_SP), BOX);
  reg(R_A1) = kit::add(reg(R_SP), RECORD);
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(9, eboot::ui_layout_copy_offset);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = kit::add(reg(R_SP), BOX);
  reg(R_A2) = NO_TITLE;
  reg(R_A3) = psp_load_u8(menu() + BOX_SCREEN_RECORD_ACTIVE_LIST);
  reg(R_T0) = OPAQUE;
  reg(R_T1) = SHOW_CURSOR;
  KIT_CALL_NOADDR(10, eboot::ui_list_panel_draw);
  reg(R_S5) = kit::sext16(psp_load_u16(reg(R_SP) + BOX + UI_LIST_PANEL_FIRST_LINE));
  for (reg(R_S4) = 0; reg(R_S4) < reg(R_S2); reg(R_S4) = kit::add(reg(R_S4), 1)) {
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = ATTR_NORMAL;
    KIT_CALL_NOADDR(11, eboot::text_set_attr_302);
    if (option_of(reg(R_S4)) == OPTION_PALETTE || option_of(reg(R_S4)) == OPTION_FREE_COLOUR) {
      // A colour option the own player's equipment does not allow.
      reg(R_A0) = menu();
      reg(R_A1) = option_of(reg(R_S4)) == OPTION_PALETTE ? 2 : 3;
      reg(R_A2) = 5;
      KIT_CALL_NOADDR(12, own_piece_attr_equals);
      if (reg(R_V0) == 0) {
        reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
        reg(R_A1) = ATTR_NOT_ALLOWED;
        KIT_CALL_NOADDR(13, eboot::text_set_attr_302);
      }
    }
    reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
    reg(R_A1) = psp_load_u16(BOX_OPTION_MSG_IDS + 2 * option_of(reg(R_S4)));
    KIT_CALL_NOADDR(14, lobby_msg_text);
    reg(R_T0) = reg(R_V0);
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = kit::sext16(psp_load_u16(reg(R_SP) + BOX + UI_LIST_PANEL_TEXT_X));
    reg(R_A2) = reg(R_S5);
    reg(R_A3) = TEXT_FORMAT;
    KIT_CALL_NOADDR(15, eboot::text_printf);
    reg(R_S5) = kit::sext16(kit::add(reg(R_S5), psp_load_u16(reg(R_SP) + BOX + UI_LIST_PANEL_LINE_PITCH)) & 0xFFFF);
  }
  reg(R_A0) = menu();
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(16, item_menu_list_window_draw);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef DIM_TEST

}  // namespace game::lobby_task
