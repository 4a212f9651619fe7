// The point shop menu's draw dispatcher and its cases: the list panel, then the offer page or the
// item page with its detail panel. Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/kit/split_frame_close.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/list_menu_state.h"

namespace game::lobby_task {
// The draw cases' layer set-up: MenuContext draw layer LAYER, text layer TEXT_LAYER, the 2D state;
// s1 keeps the MenuContext.
#define LIST_MENU_DRAW_LAYERS(N, LAYER, TEXT_LAYER)                        \
  reg(R_S1) = psp_load_u32(MENU_CONTEXT_PTR);                              \
  psp_store_u8(reg(R_S1) + MENU_CONTEXT_DRAW_LAYER, (LAYER));              \
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);                               \
  reg(R_A1) = (TEXT_LAYER);                                                \
  KIT_CALL_NOADDR(N##1, eboot::text_set_layer);                            \
  reg(R_A0) = reg(R_S1);                                                   \
  KIT_CALL_NOADDR(N##2, eboot::ui_emit_2d_state)

// 0x09a66450 list_menu_draw_dispatch: a0 the ListMenuState; draws the menu by its state through
// LIST_MENU_DRAW_CASES. The cases run in this 16-byte frame: s0 +4 (the state), s1 +8 (the
// MenuContext), ra +12.
constexpr kit::frame_layout LIST_MENU_DRAW_DISPATCH_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(list_menu_draw_dispatch, inner(0x09a6648c), inner(0x09a664c4), inner(0x09a6650c), inner(0x09a6657c),
            inner(0x09a66580));
KIT_BODY(list_menu_draw_dispatch) {
  KIT_BEGIN(list_menu_draw_dispatch);
  KIT_FRAME_OPEN(LIST_MENU_DRAW_DISPATCH_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + LIST_MENU_STATE_STATE) >= LIST_MENU_STATE_STATES) goto end;
  KIT_JUMP(psp_load_u32(kit::add(LIST_MENU_DRAW_CASES, kit::mul(psp_load_u8(reg(R_S0) + LIST_MENU_STATE_STATE), 4))));

  KIT_LABEL(0x09a6648c);  // list_menu_draw_list_only
  LIST_MENU_DRAW_LAYERS(1, 10, 1);
  KIT_CALL_NOADDR_WITH(3, list_menu_panel_draw, reg(R_S0));
  goto end;

  KIT_LABEL(0x09a664c4);  // list_menu_draw_page_a: the offer page
  LIST_MENU_DRAW_LAYERS(4, 10, 1);
  KIT_CALL_NOADDR_WITH(6, list_menu_panel_draw, reg(R_S0));
  KIT_CALL_NOADDR_WITH(7, list_menu_offer_page_draw, reg(R_S0));
  KIT_CALL_NOADDR_WITH(8, list_menu_caption_draw, reg(R_S0));
  goto end;

  KIT_LABEL(0x09a6650c);  // list_menu_draw_page_b: the item page, its detail panel above
  LIST_MENU_DRAW_LAYERS(9, 10, 1);
  KIT_CALL_NOADDR_WITH(20, list_menu_panel_draw, reg(R_S0));
  KIT_CALL_NOADDR_WITH(21, list_menu_item_page_draw, reg(R_S0));
  KIT_CALL_NOADDR_WITH(22, list_menu_caption_draw, reg(R_S0));
  LIST_MENU_DRAW_LAYERS(14, 11, 2);
  reg(R_A0) = reg(R_S0);
  KIT_CALL(0x09a66574, list_menu_item_detail_draw);  // returns into list_menu_draw_end
  // 0x09a6657c list_menu_draw_end
end:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a66580);  // lobby_epilogue_s0s1
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

#undef LIST_MENU_DRAW_LAYERS

}  // namespace game::lobby_task
