// The exchange screen's drawing step: by the screen's state nothing, the command menu alone, or
// the command menu with the offer panel and its caption or with the table view. Game thread,
// inside the lobby's frame.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/member_list_menu.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 STATES = 8, MENU_LAYER = 10, TEXT_LAYER = 1, ROSTER_MODE_FLAG = 93, SECOND_COMMAND = 1;

u32 screen() { return reg(R_S0); }

}  // namespace

// The command menu on the menu's draw layer and the text's layer 1.
#define COMMAND_MENU(N)                                                               \
  psp_store_u8(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_DRAW_LAYER, MENU_LAYER); \
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);                                          \
  reg(R_A1) = TEXT_LAYER;                                                             \
  KIT_CALL_NOADDR(N##0, eboot::text_set_layer);                                       \
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                         \
  KIT_CALL_NOADDR(N##1, eboot::ui_emit_2d_state);                                     \
  KIT_CALL_NOADDR_WITH(N##2, exchange_menu_draw, screen())

// 0x09af1728 exchange_screen_step: a0 the exchange screen. The blocks are the entries of the table
// EXCHANGE_SCREEN_STEPS: 0x09af1764 the command menu, 0x09af179c the menu and the panel; 0x09af1828
// is the return. A 16-byte frame: s0 (the screen) +0, ra +12.
constexpr kit::frame_layout EXCHANGE_SCREEN_STEP_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(exchange_screen_step, inner(0x09af1764), inner(0x09af179c), inner(0x09af1828));
KIT_BODY(exchange_screen_step) {
  KIT_BEGIN(exchange_screen_step);
  KIT_FRAME_OPEN(EXCHANGE_SCREEN_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 state = kit::sext8(psp_load_u8(screen() + MEMBER_LIST_MENU_STEP));
    if (state >= STATES) goto leave;  // every negative state too
    KIT_JUMP(psp_load_u32(kit::add(EXCHANGE_SCREEN_STEPS, kit::mul(4, state))));
  }

  KIT_LABEL(0x09af1764);  // the command menu
  COMMAND_MENU(1);
  goto leave;

  KIT_LABEL(0x09af179c);  // the command menu and the panel
  COMMAND_MENU(2);
  if (psp_load_u8(screen() + MEMBER_LIST_MENU_SOURCE) == 0) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = ROSTER_MODE_FLAG;
    KIT_CALL_NOADDR(3, eboot::progress_flag_test);
    if ((reg(R_V0) & 0xFF) == 1 && kit::sext8(psp_load_u8(screen() + MEMBER_LIST_MENU_VIEW)) == SECOND_COMMAND) {
      KIT_CALL_NOADDR_WITH(4, exchange_table_panel_draw, screen());
      goto leave;
    }
  }
  KIT_CALL_NOADDR_WITH(5, offer_panel_draw, screen());
  KIT_CALL_NOADDR_WITH(6, offer_caption_draw, screen());

leave:
  KIT_LABEL(0x09af1828);  // the return
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef COMMAND_MENU

}  // namespace game::lobby_task
