// The tip popup and the tip list screen: showing a pending tip, page turns and closing, the list
// with eight tips to a page (locked ones by a placeholder), opening a tip from it, and drawing
// both. They work on the tip state of the MenuContext. Only on the main thread.
#include "game/kit/prelude.h"

#include "game/eboot/sound_driver/short_regs.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game/eboot/sound_driver/tip_tables.h"
#include "game/kit/split_frame_close.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {
namespace {

using namespace short_regs;

constexpr u32 PAD_CIRCLE = 0x2000, PAD_CROSS = 0x4000, PAD_START = 0x0008, PAD_LEFT = 0x0080, PAD_RIGHT = 0x0020;
constexpr u32 COLOUR_UNLOCKED = 0, COLOUR_LOCKED = 10;
constexpr u32 RANDOM_STREAM = 1;

bool tips_enabled() { return (psp_load_u32(game_state() + GAME_STATE_FLAGS) & GAME_STATE_TIPS_ENABLED) != 0; }
u32 cursor(u32 field) { return s0() + MENU_CONTEXT_TIP_LIST_CURSOR + field; }
u32 byte_at(u32 offset) { return psp_load_u8(s0() + offset); }

// The arguments of a sound effect of the menu's: bank, sound, all else 0 (the stack word too).
void sound_args(u32 bank, u32 sound) {
  a0() = psp_load_u32(SOUND_MANAGER_PTR);
  a1() = bank;
  a2() = sound;
  a3() = 0;
  for (int r = R_T0; r <= R_T3; ++r) kit::reg(r) = 0;
  psp_store_u32(kit::reg(R_SP) + 16, 0);
}
// The arguments of a look-up through the tip tables of the current set: a1 set, a2 item.
void tip_args() {
  a0() = s0();
  a1() = byte_at(MENU_CONTEXT_TIP_CURRENT_SET);
  a2() = byte_at(MENU_CONTEXT_TIP_ITEM);
}

// Frames of 32 bytes: the sound's stack word +16, s0 +20 the context, s1 +24 the buttons, ra +28.
constexpr kit::frame_layout TIP_SCREENS_FRAME{32, {{R_RA, 28}, {R_S1, 24}, {R_S0, 20}}};
}  // namespace

// One page turn of the tip on screen by left or right (s1 the buttons), with its sound; nothing
// past the first and the last page.
#define TIP_PAGE_TURN(N)                                                                      \
  do {                                                                                        \
    if ((s1() & PAD_LEFT) != 0) {                                                             \
      if (byte_at(MENU_CONTEXT_TIP_PAGE) != 0) {                                                           \
        psp_store_u8(s0() + MENU_CONTEXT_TIP_PAGE, byte_at(MENU_CONTEXT_TIP_PAGE) - 1);                                 \
        sound_args(0, 23);                                                                    \
        KIT_CALL_NOADDR(N##1, sound_effect_request);                                          \
      }                                                                                       \
    } else if ((s1() & PAD_RIGHT) != 0) {                                                     \
      if (kit::slt(byte_at(MENU_CONTEXT_TIP_PAGE), byte_at(MENU_CONTEXT_TIP_PAGES) - 1)) {                              \
        psp_store_u8(s0() + MENU_CONTEXT_TIP_PAGE, byte_at(MENU_CONTEXT_TIP_PAGE) + 1);                                 \
        sound_args(0, 23);                                                                    \
        KIT_CALL_NOADDR(N##2, sound_effect_request);                                          \
      }                                                                                       \
    }                                                                                         \
  } while (0)

// 0x08895f3c tip_popup_show_pending: a0 = MenuContext. A pending tip opens in the popup at its
// first page unless another window is open.
KIT_BODY(tip_popup_show_pending) {
  KIT_BEGIN(tip_popup_show_pending);
  KIT_FRAME_OPEN(TIP_SCREENS_FRAME);
  s0() = a0();
  s1() = a1();
  a0() = game_state();
  KIT_CALL_NOADDR(1, save_flag_6af1a_test);
  if ((v0() & 0xFF) != 1 && byte_at(MENU_CONTEXT_TIP_PENDING) != 0) {
    psp_store_u8(s0() + MENU_CONTEXT_TIP_PENDING, 0);
    psp_store_u8(s0() + MENU_CONTEXT_TIP_POPUP_STATE, byte_at(MENU_CONTEXT_TIP_POPUP_STATE) + 1);
    psp_store_u8(s0() + MENU_CONTEXT_TIP_PAGE, 0);
    tip_args();
    KIT_CALL_NOADDR(2, tip_page_count);
    psp_store_u8(s0() + MENU_CONTEXT_TIP_PAGES, v0());
    a0() = game_state();
    KIT_CALL_NOADDR(3, pause_enter);
    a0() = psp_load_u32(WORK_AREA_PTR);
    a1() = RANDOM_STREAM;
    KIT_CALL_NOADDR(4, random16);
    kit::divu(v0() & 0xFFFF, 3);
    sound_args(3, guest_regs.hi);
    KIT_CALL_NOADDR(5, sound_effect_request);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08895ffc tip_popup_input: a0 = MenuContext, a1 = buttons pressed; v0 = the popup state after
// the step (0 with tips off). Circle closes; otherwise left or right turns the page.
KIT_BODY(tip_popup_input) {
  KIT_BEGIN(tip_popup_input);
  v0() = 0;
  if (!tips_enabled()) KIT_RETURN();
  v0() = psp_load_u8(a0() + MENU_CONTEXT_TIP_POPUP_STATE);
  if (v0() != 1) KIT_RETURN();
  KIT_FRAME_OPEN(TIP_SCREENS_FRAME);
  s0() = a0();
  s1() = a1();
  if ((s1() & PAD_CIRCLE) != 0) {
    psp_store_u8(s0() + MENU_CONTEXT_TIP_POPUP_STATE, 0);
    a0() = game_state();
    KIT_CALL_NOADDR(1, pause_leave);
    sound_args(0, 20);
    KIT_CALL_NOADDR(2, sound_effect_request);
  } else {
    TIP_PAGE_TURN(3);
  }
  v0() = byte_at(MENU_CONTEXT_TIP_POPUP_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0889645c tip_popup_draw: a0 = MenuContext; the popup's window while it is open.
KIT_BODY(tip_popup_draw) {
  KIT_ENTER(tip_popup_draw);
  if (psp_load_u8(a0() + MENU_CONTEXT_TIP_POPUP_STATE) == 0) KIT_RETURN();
  a1() = 0;
  KIT_TAIL(tip_window_draw);
}

// 0x0889615c tip_list_open: a0 = MenuContext; v0 = 0 when the list opened, 1 when tips are off
// or not allowed now.
KIT_BODY(tip_list_open) {
  KIT_BEGIN(tip_list_open);
  v0() = 1;
  if (!tips_enabled()) KIT_RETURN();
  KIT_FRAME_OPEN(TIP_SCREENS_FRAME);
  s0() = a0();
  s1() = a1();
  a0() = game_state();
  a1() = 0;
  KIT_CALL_NOADDR(1, byte46_kind_switch);
  if ((v0() & 0xFF) == 1) {
    v0() = 1;
  } else {
    psp_store_u8(s0() + MENU_CONTEXT_TIP_BYTE_4349, 0);
    psp_store_u8(s0() + MENU_CONTEXT_TIP_LIST_STATE, 0);
    a0() = game_state();
    KIT_CALL_NOADDR(2, pause_enter);
    const u32 tips = byte_at(MENU_CONTEXT_TIP_SET_TIPS);
    const u32 pages = (tips + 7) >> 3;
    psp_store_u16(cursor(LIST_CURSOR_SELECTED), 0);
    psp_store_u8(cursor(LIST_CURSOR_ROWS), TIP_LIST_ROWS);
    psp_store_u8(cursor(LIST_CURSOR_ROW), 0);
    psp_store_u8(cursor(LIST_CURSOR_PAGE), 0);
    psp_store_u8(cursor(LIST_CURSOR_PAGES), pages);
    psp_store_u8(cursor(LIST_CURSOR_LAST_ROWS), tips - TIP_LIST_ROWS * pages + TIP_LIST_ROWS);
    psp_store_u32(s0() + MENU_CONTEXT_MENU_FLAGS, psp_load_u32(s0() + MENU_CONTEXT_MENU_FLAGS) & ~4u);
    v0() = 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08896228 tip_list_input: a0 = MenuContext, a1 = buttons pressed; v0 = a1 when circle or
// start closes the list, else 0.
KIT_BODY(tip_list_input) {
  KIT_BEGIN(tip_list_input);
  KIT_FRAME_OPEN(TIP_SCREENS_FRAME);
  s0() = a0();
  s1() = a1();
  v0() = 0;
  if (byte_at(MENU_CONTEXT_TIP_LIST_STATE) == 1) {  // reading a tip
    if ((s1() & PAD_CIRCLE) != 0) {
      psp_store_u8(s0() + MENU_CONTEXT_TIP_LIST_STATE, 0);
      sound_args(0, 20);
      KIT_CALL_NOADDR(1, sound_effect_request);
    } else {
      TIP_PAGE_TURN(2);
    }
    v0() = 0;
  } else if (byte_at(MENU_CONTEXT_TIP_LIST_STATE) == 0) {  // browsing
    if ((s1() & (PAD_CIRCLE | PAD_START)) != 0) {
      a0() = game_state();
      KIT_CALL_NOADDR(3, pause_leave);
      v0() = s1();
    } else if (psp_load_u8(cursor(LIST_CURSOR_PAGES)) != 0) {
      a0() = s0();
      a1() = s0() + MENU_CONTEXT_TIP_LIST_CURSOR;
      a2() = s1();
      a3() = 0;
      KIT_CALL_NOADDR(4, menu_grid_cursor_input);
      if ((s1() & PAD_CROSS) != 0) {
        a0() = s0();
        a1() = byte_at(MENU_CONTEXT_TIP_CURRENT_SET);
        a2() = psp_load_u16(cursor(LIST_CURSOR_SELECTED)) & 0xFF;
        KIT_CALL_NOADDR(5, tip_unlocked);
        if ((v0() & 0xFF) == 1) {
          psp_store_u8(s0() + MENU_CONTEXT_TIP_PAGE, 0);
          psp_store_u8(s0() + MENU_CONTEXT_TIP_ITEM, psp_load_u16(cursor(LIST_CURSOR_SELECTED)));
          tip_args();
          KIT_CALL_NOADDR(6, tip_page_count);
          psp_store_u8(s0() + MENU_CONTEXT_TIP_PAGES, v0());
          psp_store_u8(s0() + MENU_CONTEXT_TIP_LIST_STATE, byte_at(MENU_CONTEXT_TIP_LIST_STATE) + 1);
          sound_args(0, 19);
          KIT_CALL_NOADDR(7, sound_effect_request);
        } else {
          sound_args(0, 21);
          KIT_CALL_NOADDR(8, sound_effect_request);
        }
      }
      v0() = 0;
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08896484 tip_list_draw: a0 = MenuContext. The opened tip's window, or the list's frame and
// one row per tip of the page. s0 the context, s1 the item, s2 the row's y, s3 the row, s4 the
// row's colour. 96-byte frame: the layout record +16, s0 +64 .. s4 +80, ra +88. 0x08896504 is
// the row loop's head; 0x088965b0 draws the opened tip; 0x088965bc the return after ra.
constexpr kit::frame_layout TIP_LIST_DRAW_FRAME{96, {
    {R_RA, 88}, {R_S4, 80}, {R_S3, 76}, {R_S2, 72}, {R_S1, 68}, {R_S0, 64}}};
KIT_ENTRIES(tip_list_draw, inner(0x08896504), inner(0x088965b0), resume(0x088965b8), inner(0x088965bc));
KIT_BODY(tip_list_draw) {
  KIT_BEGIN(tip_list_draw);
  KIT_FRAME_OPEN(TIP_LIST_DRAW_FRAME);
  s0() = a0();
  if (byte_at(MENU_CONTEXT_TIP_LIST_STATE) == 1) goto opened;
  if (byte_at(MENU_CONTEXT_TIP_LIST_STATE) != 0) goto epilogue;
  a0() = psp_load_u32(MESSAGE_BLOCK_PTR);
  a1() = psp_load_u16(LIST_HEADING_ID);
  KIT_CALL_NOADDR(1, game_task::data_block_entry_lookup);
  a2() = v0();
  a0() = s0();
  a1() = kit::reg(R_SP) + 16;
  a3() = psp_load_u8(cursor(LIST_CURSOR_ROW));
  t0() = psp_load_u8(cursor(LIST_CURSOR_PAGE));
  t1() = psp_load_u8(cursor(LIST_CURSOR_PAGES));
  kit::reg(R_T2) = 0;
  KIT_CALL_NOADDR(2, tip_list_frame_draw);
  s1() = (psp_load_u8(cursor(LIST_CURSOR_PAGE)) * TIP_LIST_ROWS) & 0xFF;
  s2() = psp_load_u16(kit::reg(R_SP) + 16 + UI_LIST_PANEL_FIRST_LINE);
  s3() = 0;
  for (;;) {
    KIT_LABEL(0x08896504);
    a0() = s0();
    a1() = byte_at(MENU_CONTEXT_TIP_CURRENT_SET);
    a2() = s1();
    KIT_CALL_NOADDR(3, tip_unlocked);
    if ((v0() & 0xFF) == 1) {
      a0() = s0();
      a1() = byte_at(MENU_CONTEXT_TIP_CURRENT_SET);
      a2() = s1();
      KIT_CALL_NOADDR(4, tip_title_text);
      s4() = COLOUR_UNLOCKED;
    } else {
      a0() = psp_load_u32(MESSAGE_BLOCK_PTR);
      a1() = psp_load_u16(LOCKED_TIP_ID);
      KIT_CALL_NOADDR(5, game_task::data_block_entry_lookup);
      s4() = COLOUR_LOCKED;
    }
    t1() = v0();
    a0() = psp_load_u32(TEXT_SYSTEM_PTR);
    a1() = kit::sext16(psp_load_u16(kit::reg(R_SP) + 16 + UI_LIST_PANEL_TEXT_X));
    a2() = kit::sext16(s2());
    a3() = s4();
    t0() = TIP_FORMAT;
    KIT_CALL_NOADDR(6, text_printf_attr);
    s1() = (s1() + 1) & 0xFF;
    if (s1() >= byte_at(MENU_CONTEXT_TIP_SET_TIPS)) break;
    s2() = (s2() + psp_load_u16(kit::reg(R_SP) + 16 + UI_LIST_PANEL_LINE_PITCH)) & 0xFFFF;
    s3() = s3() + 1;
    if (s3() >= TIP_LIST_ROWS) break;
  }
  goto epilogue;
opened:;
  KIT_LABEL(0x088965b0);
  a0() = s0();
  a1() = 1;
  KIT_CALL(0x088965b0, tip_window_draw);
epilogue:;
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x088965bc);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x088965d8 tip_window_draw: a0 = MenuContext, a1 = mode (0 popup, 1 from the list). The tip on
// screen: frame and title, the page's text, and the window's decorations. s0 the context, s1
// the mode. 96-byte frame: the layout record +16, s0 +64, s1 +68, ra +88.
constexpr kit::frame_layout TIP_WINDOW_DRAW_FRAME{96, {{R_RA, 88}, {R_S1, 68}, {R_S0, 64}}};
KIT_BODY(tip_window_draw) {
  KIT_BEGIN(tip_window_draw);
  KIT_FRAME_OPEN(TIP_WINDOW_DRAW_FRAME);
  s0() = a0();
  s1() = a1();
  tip_args();
  KIT_CALL_NOADDR(1, tip_title_text);
  a2() = v0();
  a0() = s0();
  a1() = kit::reg(R_SP) + 16;
  a3() = byte_at(MENU_CONTEXT_TIP_PAGE);
  t0() = byte_at(MENU_CONTEXT_TIP_PAGES);
  t1() = s1();
  KIT_CALL_NOADDR(2, tip_window_frame_draw);
  a0() = psp_load_u32(TEXT_SYSTEM_PTR);
  a1() = psp_load_u8(kit::reg(R_SP) + 16 + UI_LIST_PANEL_LINE_PITCH);
  KIT_CALL_NOADDR(3, text_set_attr_351);
  tip_args();
  a3() = byte_at(MENU_CONTEXT_TIP_PAGE);
  KIT_CALL_NOADDR(4, tip_page_text);
  t1() = v0();
  a0() = psp_load_u32(TEXT_SYSTEM_PTR);
  a1() = kit::sext16(psp_load_u16(kit::reg(R_SP) + 16 + UI_LIST_PANEL_TEXT_X));
  a2() = kit::sext16(psp_load_u16(kit::reg(R_SP) + 16 + UI_LIST_PANEL_FIRST_LINE));
  a3() = 0;
  t0() = TIP_FORMAT;
  KIT_CALL_NOADDR(5, text_printf_layout_attr);
  a0() = s0();
  a1() = (psp_load_u16(kit::reg(R_SP) + 16 + UI_LIST_PANEL_X) - 64) & 0xFFFF;
  a2() = psp_load_u16(kit::reg(R_SP) + 16 + UI_LIST_PANEL_Y);
  a3() = 64;
  t0() = 64;
  t1() = 255;
  KIT_CALL_NOADDR(6, ui_text_box_draw_set64);
  a0() = s0();
  a1() = (psp_load_u16(kit::reg(R_SP) + 16 + UI_LIST_PANEL_X) - 58) & 0xFFFF;
  a2() = (psp_load_u16(kit::reg(R_SP) + 16 + UI_LIST_PANEL_Y) + 7) & 0xFFFF;
  a3() = 108;
  t0() = 180;
  KIT_CALL_NOADDR(7, ui_icon_cell_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
