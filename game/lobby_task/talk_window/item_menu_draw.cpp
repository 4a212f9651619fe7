// The item box menu's drawing, once per frame after the pad is handled: the draw state, the guide
// panel alone while the menu is hidden, the information panel the menu context asks for with its
// blinking marker, then the list or the open entry's drawer. Main thread only, while the lobby
// overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/lobby_task/box_screen_record.h"

namespace game::lobby_task {
namespace {

constexpr u32 MARKER_PLACES = 0x09B0AE18;   // two rows {u16 x, u16 y}
constexpr u32 ENTRIES = 6;
constexpr u32 MENU_LAYER = 10, TEXT_LAYER = 1;
constexpr u32 INFO_PANEL = 0x4;             // in MENU_CONTEXT_MENU_FLAGS
constexpr u32 ITEM_INFO_VIEW = 1;           // BOX_SCREEN_RECORD_INPUT_MODE: the item information view
constexpr u32 MARKER_SPRITE = 51;
constexpr u32 MARKER_PERIOD_MASK = 0x1F, MARKER_SHOWN_FRAMES = 20;
constexpr u32 SECOND_PLACE = 0x2;           // in BOX_SCREEN_RECORD_LAYOUT_FLAGS

u32 menu() { return reg(R_S0); }
u32 menu_context() { return psp_load_u32(MENU_CONTEXT_PTR); }

}  // namespace

// 0x09ae37f8 item_menu_draw: a0 the menu; the open entry's drawer through the cases 0x09ae3948 ..
// 0x09ae3998 of the table at 0x09b0fbd0. 16-byte frame: s0 (the menu) +0, ra +4.
constexpr kit::frame_layout ITEM_MENU_DRAW_FRAME{16, {{R_S0, 0}, {R_RA, 4}}};
KIT_ENTRIES(item_menu_draw, inner(0x09ae3948), inner(0x09ae3958), inner(0x09ae3968), inner(0x09ae3978),
            inner(0x09ae3988), inner(0x09ae3998));
KIT_BODY(item_menu_draw) {
  KIT_BEGIN(item_menu_draw);
  KIT_FRAME_OPEN(ITEM_MENU_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(menu_context() + MENU_CONTEXT_DRAW_LAYER, MENU_LAYER);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = TEXT_LAYER;
  KIT_CALL_NOADDR(1, eboot::text_set_layer);
  reg(R_A0) = menu_context();
  KIT_CALL_NOADDR(2, eboot::ui_emit_2d_state);
  if (psp_load_u8(menu() + BOX_SCREEN_RECORD_PAD_ENABLE) == 0) {
    reg(R_A0) = menu();
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(3, guide_panel_draw);
    goto done;
  }
  if ((psp_load_u32(menu_context() + MENU_CONTEXT_MENU_FLAGS) & INFO_PANEL) != 0 &&
      psp_load_u8(menu() + BOX_SCREEN_RECORD_INPUT_MODE) != ITEM_INFO_VIEW) {
    // The information panel (the lobby's box help line routine) and its marker.
    reg(R_A0) = menu();
    reg(R_A1) = psp_load_u8(menu_context() + MENU_CONTEXT_ENTRY_KIND);
    reg(R_A2) = psp_load_u16(menu_context() + MENU_CONTEXT_ENTRY_CODE);
    reg(R_A3) = 0xFFFFFFFF;
    KIT_CALL_NOADDR(4, box_help_line_draw);
    if ((psp_load_u8(menu() + BOX_SCREEN_RECORD_BLINK) & MARKER_PERIOD_MASK) < MARKER_SHOWN_FRAMES) {
      const u32 row = MARKER_PLACES + ((psp_load_u32(menu() + BOX_SCREEN_RECORD_LAYOUT_FLAGS) & SECOND_PLACE) != 0 ? 4 : 0);
      reg(R_A0) = menu_context();
      reg(R_A1) = psp_load_u16(row);
      reg(R_A2) = psp_load_u16(row + 2);
      reg(R_A3) = MARKER_SPRITE;
      KIT_CALL_NOADDR(5, eboot::ui_sprite_draw);
    }
  }
  if (psp_load_u8(menu() + BOX_SCREEN_RECORD_LIST_STATE) == 0) {
    reg(R_A0) = menu();
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(6, item_menu_list_window_draw);
    goto done;
  }
  if (psp_load_u8(menu() + BOX_SCREEN_RECORD_LIST_STATE) != 1 ||
      psp_load_u8(menu() + BOX_SCREEN_RECORD_LIST_CURSOR) >= ENTRIES) {
    goto done;
  }
  KIT_JUMP(psp_load_u32(ITEM_MENU_DRAWERS + 4 * psp_load_u8(menu() + BOX_SCREEN_RECORD_LIST_CURSOR)));

  KIT_LABEL(0x09ae3948);  // put
  reg(R_A0) = menu();
  KIT_CALL_NOADDR(7, item_box_put_draw);
  goto done;
  KIT_LABEL(0x09ae3958);  // take
  reg(R_A0) = menu();
  KIT_CALL_NOADDR(8, item_box_take_draw);
  goto done;
  KIT_LABEL(0x09ae3968);  // combine
  reg(R_A0) = menu();
  KIT_CALL_NOADDR(9, item_box_combine_draw);
  goto done;
  KIT_LABEL(0x09ae3978);  // equipment
  reg(R_A0) = menu();
  KIT_CALL_NOADDR(10, menu_list_window_draw);
  goto done;
  KIT_LABEL(0x09ae3988);  // arrange
  reg(R_A0) = menu();
  KIT_CALL_NOADDR(11, item_box_arrange_draw);
  goto done;
  KIT_LABEL(0x09ae3998);  // sell
  reg(R_A0) = menu();
  KIT_CALL_NOADDR(12, item_box_sell_draw);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
