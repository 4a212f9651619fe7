// The host join screen's two end-of-frame steps: the talk step keeps the lobby's talk window in
// step with the screen (the current page's text, the window shown in the asking states, emptied in
// state 9), and the draw step draws the host list (state 4) or the details sheet (state 7). Game
// thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/host_join_screen.h"

namespace game::lobby_task {
namespace {

constexpr u32 EMPTY_WINDOW_STATE = 9;
constexpr u32 EMPTY_WINDOW_KIND = 4;
constexpr u32 HOST_LIST_STATE = 4, DETAILS_STATE = 7;
constexpr u32 SCREEN_DRAW_LAYER = 10, SCREEN_TEXT_LAYER = 1;

u32 state(u32 screen) { return kit::sext8(psp_load_u8(screen + HOST_JOIN_SCREEN_STATE)); }
bool asks(u32 s) { return s == 2 || s == 8 || s == 10 || s == 16; }

}  // namespace

// 0x09a90140 host_join_talk_step: a0 = HostJoinScreen. The talk window's page text refreshed; in
// states 2, 8, 10 and 16 one frame of the message window on it (its answer the window's busy flag);
// in state 9 the window shown empty. 16-byte frame (its layout is ours): s0 +0 the screen, s1 +4 the
// lobby object, s2 +8 the page kind, ra +12.
constexpr kit::frame_layout HOST_JOIN_TALK_STEP_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(host_join_talk_step);
KIT_BODY(host_join_talk_step) {
  KIT_BEGIN(host_join_talk_step);
  KIT_FRAME_OPEN(HOST_JOIN_TALK_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u32(LOBBY_OBJECT_PTR);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = psp_load_u16(reg(R_S1) + LOBBY_CONTEXT_TALK_PAGE);
  KIT_CALL_NOADDR(1, talk_page_text);
  psp_store_u32(reg(R_S1) + LOBBY_CONTEXT_TALK_PAGE_TEXT, reg(R_V0));
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = psp_load_u16(reg(R_S1) + LOBBY_CONTEXT_TALK_PAGE);
  KIT_CALL_NOADDR(2, talk_page_kind);
  reg(R_S2) = reg(R_V0);
  if (asks(state(reg(R_S0)))) {
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = psp_load_u32(reg(R_S1) + LOBBY_CONTEXT_TALK_PAGE_TEXT);
    reg(R_A2) = psp_load_u32(reg(R_S1) + LOBBY_CONTEXT_TALK_TYPING);
    reg(R_A3) = reg(R_S2);
    reg(R_T0) = kit::sext8(psp_load_u8(reg(R_S1) + LOBBY_CONTEXT_TALK_CHOICE));
    KIT_CALL_NOADDR(3, eboot::menu_message_window_step);
    psp_store_u8(reg(R_S1) + LOBBY_CONTEXT_TALK_BUSY, reg(R_V0));
  } else if (state(reg(R_S0)) == EMPTY_WINDOW_STATE) {
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = 0;
    reg(R_A2) = 0;
    reg(R_A3) = EMPTY_WINDOW_KIND;
    reg(R_T0) = 0;
    KIT_CALL_NOADDR(4, eboot::menu_message_window_step);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a90218 host_join_draw: a0 = HostJoinScreen. In states 4 and 7 the screen layers set (draw
// layer 10, text layer 1, the 2D state, attribute 0), then the host list (4) or the details sheet
// (7); nothing in other states. 16-byte frame (its layout is ours): s0 +8 the screen, ra +12.
constexpr kit::frame_layout HOST_JOIN_DRAW_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(host_join_draw);
KIT_BODY(host_join_draw) {
  KIT_BEGIN(host_join_draw);
  KIT_FRAME_OPEN(HOST_JOIN_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  if (state(reg(R_S0)) == HOST_LIST_STATE || state(reg(R_S0)) == DETAILS_STATE) {
    psp_store_u8(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_DRAW_LAYER, SCREEN_DRAW_LAYER);
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = SCREEN_TEXT_LAYER;
    KIT_CALL_NOADDR(1, eboot::text_set_layer);
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    KIT_CALL_NOADDR(2, eboot::ui_emit_2d_state);
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(3, eboot::text_set_attr_302);
    reg(R_A0) = reg(R_S0);
    if (state(reg(R_S0)) == HOST_LIST_STATE) {
      KIT_CALL_NOADDR(4, host_list_draw);
    } else {
      KIT_CALL_NOADDR(5, entry_details_draw);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
