// The lobby's START menu: its open, poll, list reset and close, and the menu's frame routine
// with its draw passes (bursts, area overlay, sub-window or START menu, message window,
// notices), each on a draw layer and text layer of its own.
#include "game/kit/prelude.h"

#include "game/eboot/loader_3d/menu_context.h"
#include "game/eboot/menu_screens/menu_sound.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/ui_burst.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 LOBBY_STATE_START_MENU = 12;
constexpr u32 WINDOW_BITS = 0xB00;  // of +1320: bits 8, 9 and 11

void clear_state_bytes(u32 m) {
  for (u32 i = 3; i-- > 0;) psp_store_u8(m + MENU_CONTEXT_COMMAND_SPARE + i, 0);
  psp_store_u8(m + MENU_CONTEXT_COMMAND_STATE, 0);
}
// The window bits go one at a time, 0x800, 0x200, then 0x100.
void clear_window_bits(u32 m) {
  for (const u32 bit : {0x800u, 0x200u, 0x100u}) {
    psp_store_u32(m + MENU_CONTEXT_UI_FLAGS, psp_load_u32(m + MENU_CONTEXT_UI_FLAGS) & ~bit);
  }
}
void or_menu_flags(u32 m, u32 bits) {
  psp_store_u32(m + MENU_CONTEXT_MENU_FLAGS, psp_load_u32(m + MENU_CONTEXT_MENU_FLAGS) | bits);
}

}  // namespace

// 0x0883448c start_menu_list_reset: a0 MenuContext; back to the page list, the window set to the
// page's subject.
KIT_BODY(start_menu_list_reset) {
  KIT_ENTER(start_menu_list_reset);
  {
    const u32 m = reg(R_A0);
    clear_state_bytes(m);
    or_menu_flags(m, 0x4);
    clear_window_bits(m);
    psp_store_u8(m + MENU_CONTEXT_ENTRY_KIND, 4);
    psp_store_u16(m + MENU_CONTEXT_ENTRY_CODE, static_cast<u16>(psp_load_u8(m + MENU_CONTEXT_COMMAND_CURSOR)));
    psp_store_u8(m + MENU_CONTEXT_ENTRY_DETAIL, 255);
    psp_store_u32(m + MENU_CONTEXT_MENU_FLAGS, psp_load_u32(m + MENU_CONTEXT_MENU_FLAGS) & ~0x40u);
  }
  KIT_RETURN();
}

// 0x08834548 start_menu_close: a0 MenuContext; the menu shut, its page state and all six bursts
// cleared (the page cursor and the latched buttons stay).
KIT_BODY(start_menu_close) {
  KIT_ENTER(start_menu_close);
  {
    const u32 m = reg(R_A0);
    psp_store_u8(m + MENU_CONTEXT_COMMAND_ACTIVE, 0);
    clear_state_bytes(m);
    or_menu_flags(m, 0x4);
    clear_window_bits(m);
    psp_store_u8(game_state() + GAME_STATE_MENU_OPEN, 0);
    for (u32 k = 0; k < UI_BURST_SLOTS; ++k) psp_store_u8(m + MENU_CONTEXT_BURSTS + UI_BURST_SIZE * k + UI_BURST_IN_USE, 0);
  }
  KIT_RETURN();
}

// 0x08834400 start_menu_open (the lobby's; the name is taken by the menu context's reset):
// a0 MenuContext; unless the lobby is already in state 12, marks the menu open, resets it to its
// page list and plays sound 17. Frame 32: the sound's stack word at +0, s0 +16, ra +20.
constexpr kit::frame_layout PSP_FUNC_08834400_FRAME{32, {{R_RA, 20}, {R_S0, 16}}};
KIT_BODY(psp_func_08834400) {
  KIT_ENTER(psp_func_08834400);
  if (psp_load_u32(psp_load_u32(LOBBY_OBJECT_PTR)) == LOBBY_STATE_START_MENU) KIT_RETURN();
  KIT_FRAME_OPEN(PSP_FUNC_08834400_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(game_state() + GAME_STATE_MENU_OPEN, 1);
  psp_store_u32(psp_load_u32(LOBBY_OBJECT_PTR), LOBBY_STATE_START_MENU);
  KIT_CALL_NOADDR(1, start_menu_list_reset);
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_COMMAND_ACTIVE, 1);
  psp_store_u16(reg(R_S0) + MENU_CONTEXT_COMMAND_BUTTONS, 0);
  KIT_CALL_NOADDR_WITH(2, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_PAGE, 0, 0, 0, 0, 0, ::kit::stacked(0));
  KIT_FRAME_RETURN();
}

// 0x088344fc start_menu_poll: a0 MenuContext; v0 = 1 with the menu closed again when it is not
// open, else 0 with the frame's buttons latched. Frame 16: s0 +0, ra +4.
constexpr kit::frame_layout START_MENU_POLL_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(start_menu_poll) {
  KIT_ENTER(start_menu_poll);
  KIT_FRAME_OPEN(START_MENU_POLL_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_COMMAND_ACTIVE) == 0) {
    KIT_CALL_NOADDR(1, start_menu_close);
    reg(R_V0) = 1;
  } else {
    reg(R_A0) = game_state();
    KIT_CALL_NOADDR(2, buttons_unless_blocked);
    psp_store_u16(reg(R_S0) + MENU_CONTEXT_COMMAND_BUTTONS, static_cast<u16>(reg(R_V0)));
    reg(R_V0) = 0;
  }
  KIT_FRAME_RETURN();
}

// A pass's draw layer, text layer and 2D state; N numbers the two calls.
#define PASS_LAYERS(N, LAYER, TEXT_LAYER)                                   \
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_DRAW_LAYER, LAYER);                 \
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);                                \
  reg(R_A1) = TEXT_LAYER;                                                   \
  KIT_CALL_NOADDR(N##1, text_set_layer);                                    \
  reg(R_A0) = reg(R_S0);                                                    \
  KIT_CALL_NOADDR(N##2, ui_emit_2d_state)

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S0{16, {{R_RA, 4}, {R_S0, 0}}};

// 0x088345fc menu_area_overlay_pass: layer 9, text layer 0; the overlay in area 13.
KIT_BODY(menu_area_overlay_pass) {
  KIT_ENTER(menu_area_overlay_pass);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  PASS_LAYERS(1, 9, 0);
  if (psp_load_u16(game_state() + GAME_STATE_AREA_ID) == 13) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, area_overlay_draw);
  }
  KIT_FRAME_RETURN();
}

// 0x08834664 menu_window_pass: layer 10, text layer 1; the open sub-window, else the START menu
// while it is open.
KIT_BODY(menu_window_pass) {
  KIT_ENTER(menu_window_pass);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  PASS_LAYERS(1, 10, 1);
  reg(R_A0) = reg(R_S0);
  if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_PROMPT_KIND) != 0) {
    KIT_CALL_NOADDR(2, menu_subwindow_draw);
  } else if (psp_load_u8(game_state() + GAME_STATE_MENU_OPEN) != 0) {
    KIT_CALL_NOADDR(3, start_menu_draw);
  }
  KIT_FRAME_RETURN();
}

// 0x088346d8 menu_message_pass: layer 11, text layer 2; the message window while the reveal
// flags are set, which it then clears.
KIT_BODY(menu_message_pass) {
  KIT_ENTER(menu_message_pass);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  PASS_LAYERS(1, 11, 2);
  if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_PROMPT_PANEL) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, ui_text_reveal_draw);
    psp_store_u8(reg(R_S0) + MENU_CONTEXT_PROMPT_PANEL, 0);
  }
  KIT_FRAME_RETURN();
}
#undef PASS_LAYERS

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S1_S0{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};

// 0x088345b8 menu_subwindow_step: a0 MenuContext, a1 buttons; v0 = the sub-window input's result,
// the pouch copy refreshed when it is non-zero. Frame 16: s0 +0, s1 +4, ra +8.
KIT_BODY(menu_subwindow_step) {
  KIT_ENTER(menu_subwindow_step);
  KIT_FRAME_OPEN(FRAME16_RA_S1_S0);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, menu_subwindow_input);
  reg(R_S1) = reg(R_V0);
  if (reg(R_S1) != 0) {
    reg(R_A0) = psp_load_u32(reg(R_S0) + MENU_CONTEXT_PLAYER);
    KIT_CALL_NOADDR(2, pouch_save_copy);
  }
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
}

// 0x08834304 menu_frame_run: a0 MenuContext; the buttons, the sub-window's or the START menu's
// input and the bursts on frames that take input (input state 0 or 1, no message revealing),
// the network counters, then the tick and the four passes. Frame 16: s0 +0, s1 +4, ra +8;
// s0 = the context, s1 = the buttons.
KIT_BODY(menu_frame_run) {
  KIT_ENTER(menu_frame_run);
  KIT_FRAME_OPEN(FRAME16_RA_S1_S0);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, start_menu_buttons_get);
  reg(R_S1) = reg(R_V0) & 0xFFFF;
  {
    const u32 input = psp_load_u8(reg(R_S0) + MENU_CONTEXT_HUD_STATE);
    if (input == 0) psp_store_u8(reg(R_S0) + MENU_CONTEXT_HUD_STATE, 1);
    if (input > 1) goto passes;
  }
  if ((psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0) {
    psp_store_u8(reg(R_S0) + MENU_CONTEXT_TICK_STOP, 0);
    const u32 counter = psp_load_u32(reg(R_S0) + MENU_CONTEXT_NOTICE_FRAMES);
    psp_store_u32(reg(R_S0) + MENU_CONTEXT_NOTICE_FRAMES, kit::slt(0, counter) != 0 ? counter - 1 : 0);
  }
  if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_PROMPT_PANEL) != 0) goto passes;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(2, menu_subwindow_step);
  if (reg(R_V0) == 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(3, start_menu_input);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, ui_bursts_draw);
passes:
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, menu_context_tick);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, menu_area_overlay_pass);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(7, menu_window_pass);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(8, menu_message_pass);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(9, ui_panel_frame_draw);
  KIT_FRAME_RETURN();
}

// 0x08834730 start_menu_draw: a0 MenuContext; the page list (state 0) or the open page (state
// 1, through the 13-word page table at 0x08930f40), then the state window while bit 2 of +1512
// is set. Frame 16: s0 +0, ra +4; at the page entries and the tail s0 = the context.
namespace {
constexpr u32 START_PAGE_COUNT = 13;
}  // namespace
#define PAGE_ENTRY(ENTRY, N, ROUTINE) \
  KIT_LABEL(ENTRY);                   \
  reg(R_A0) = reg(R_S0);              \
  KIT_CALL_NOADDR(N, ROUTINE);        \
  goto tail
KIT_ENTRIES(start_menu_draw, inner(0x0883479c), inner(0x088347ac), inner(0x088347bc), inner(0x088347cc),
            inner(0x088347dc), inner(0x088347ec), inner(0x088347fc), inner(0x0883480c), inner(0x0883481c),
            inner(0x0883482c), inner(0x0883483c), inner(0x0883484c), inner(0x0883485c), inner(0x08834864));
KIT_BODY(start_menu_draw) {
  KIT_BEGIN(start_menu_draw);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  {
    const u32 state = psp_load_u8(reg(R_S0) + MENU_CONTEXT_COMMAND_STATE);
    if (state == 0) {
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(1, start_menu_top_draw);
      goto tail;
    }
    if (state != 1) goto tail;
    const u32 page = psp_load_u8(reg(R_S0) + MENU_CONTEXT_COMMAND_CURSOR);
    if (page < START_PAGE_COUNT) KIT_JUMP(psp_load_u32(START_PAGES + 4 * page));
  }
  goto tail;
  PAGE_ENTRY(0x0883479c, 2, psp_func_08816F24);
  PAGE_ENTRY(0x088347ac, 3, item_pouch_page_draw);
  PAGE_ENTRY(0x088347bc, 4, menu_screen_draw_b);
  PAGE_ENTRY(0x088347cc, 5, menu_screen_draw_a);
  PAGE_ENTRY(0x088347dc, 6, menu_sub_forward);
  PAGE_ENTRY(0x088347ec, 7, menu_item_row_draw);
  PAGE_ENTRY(0x088347fc, 8, lobby_menu4_draw);
  PAGE_ENTRY(0x0883480c, 9, record_list_menu_draw);
  PAGE_ENTRY(0x0883481c, 10, lobby_settings_draw);
  PAGE_ENTRY(0x0883482c, 11, member_list_page_draw);
  PAGE_ENTRY(0x0883483c, 12, member_pick_page_draw);
  PAGE_ENTRY(0x0883484c, 13, name_grid_page_draw);
  PAGE_ENTRY(0x0883485c, 14, notice_lines_draw);
tail:
  KIT_LABEL(0x08834864);
  if ((psp_load_u32(reg(R_S0) + MENU_CONTEXT_MENU_FLAGS) & 0x4) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(15, menu_state_query);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}
#undef PAGE_ENTRY

}  // namespace game::eboot
