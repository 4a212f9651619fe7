// The exchange screen's command menu: the list with its cursor, the six-step animation between the
// list and the chosen command's box (both ways), or that box alone. It only queues drawing. Game
// thread, inside the lobby's frame.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/member_list_menu.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 LAYOUT = 16, LAYOUT_HALVES = 14;  // the frame's copy of the layout table
constexpr u32 LIST_X = 0, LIST_Y = 1, LIST_W = 2, BOX_H = 3, ROW_STEP = 4, TEXT_DX = 5, TEXT_DY = 6, CHOSEN_X = 7,
              CHOSEN_Y = 8, CHOSEN_W = 9, CHOSEN_H = 10, CHOSEN_TEXT_X = 11, CHOSEN_TEXT_Y = 12, SLIDE = 13;
constexpr u32 STATE_LIST = 1, STATE_OPEN = 2, STATE_CLOSE = 3, STEPS = 6, SECOND_COMMAND = 1;
constexpr u32 TEXT_SIZE = 14, UNAVAILABLE = 9;
constexpr u32 CURSOR_SPRITE = 142, CURSOR_DX = 12, CURSOR_GREEN = 192, CURSOR_BLUE = 64;

u32 screen() { return reg(R_S0); }
u32 layout(u32 i) { return psp_load_u16(reg(R_SP) + LAYOUT + 2 * i); }
s32 count() { return kit::as_signed(kit::sext8(psp_load_u8(screen() + MEMBER_LIST_MENU_VIEW_LINES))); }
u32 cursor() { return kit::sext8(psp_load_u8(screen() + MEMBER_LIST_MENU_VIEW)); }
f32 as_float(u32 v) { return static_cast<f32>(kit::as_signed(v)); }
// The moving box's way from `from` toward `to` after level sixths, and where it then stands.
f32 delta(u32 from, u32 to) { return kit::div_s(as_float(kit::sub(to, from)), 6.0f) * as_float(reg(R_S3)); }
f32 moved(u32 from, u32 to) { return as_float(from) + delta(from, to); }

}  // namespace

// s4 := the text of command COMMAND.
#define COMMAND_TEXT(N, COMMAND)                                                           \
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);                                              \
  reg(R_A1) = psp_load_u16(kit::add(EXCHANGE_COMMAND_IDS, kit::mul(2, (COMMAND))));       \
  KIT_CALL_NOADDR(N, lobby_msg_text);                                                      \
  reg(R_S4) = reg(R_V0)

// 0x09af1840 exchange_menu_draw: a0 the exchange screen. A 80-byte frame: the layout copy +16,
// s0 (the screen) +48, s1 (the command) +52, s2 (its row offset) +56, s3 (the animation level) +60,
// s4 (the command's text) +64, ra +68.
constexpr kit::frame_layout EXCHANGE_MENU_DRAW_FRAME{
    80, {{R_S0, 48}, {R_S1, 52}, {R_S2, 56}, {R_S3, 60}, {R_S4, 64}, {R_RA, 68}}};
KIT_BODY(exchange_menu_draw) {
  KIT_ENTER(exchange_menu_draw);
  KIT_FRAME_OPEN(EXCHANGE_MENU_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  for (u32 i = 0; i < LAYOUT_HALVES; ++i) psp_store_u16(reg(R_SP) + LAYOUT + 2 * i, psp_load_u16(EXCHANGE_MENU_LAYOUT + 2 * i));
  reg(R_A0) = text_system();
  reg(R_A1) = TEXT_SIZE;
  reg(R_A2) = TEXT_SIZE;
  KIT_CALL_NOADDR(1, eboot::text_set_attr_pair);
  KIT_CALL_NOADDR_WITH(2, eboot::text_set_attr_302, text_system(), 0);
  {
    const u32 state = kit::sext8(psp_load_u8(screen() + MEMBER_LIST_MENU_STEP));
    const u32 counter = kit::sext16(psp_load_u16(screen() + MEMBER_LIST_MENU_PAUSE));
    if (state == STATE_CLOSE) {
      reg(R_S3) = kit::sext16(counter);
      goto animation;
    }
    if (state == STATE_OPEN) {
      reg(R_S3) = kit::sext16(kit::trunc_w(static_cast<f32>(STEPS) - as_float(counter)));
      goto animation;
    }
    if (state != STATE_LIST) goto chosen;
  }

  // The list, a box and a line per command, and the cursor beside the current one.
  reg(R_S2) = 0;
  for (reg(R_S1) = 0; kit::as_signed(reg(R_S1)) < count(); reg(R_S1) = kit::add(reg(R_S1), 1)) {
    reg(R_V0) = 1;
    if (reg(R_S1) == SECOND_COMMAND) {
      KIT_CALL_NOADDR_WITH(3, exchange_available, screen());
    }
    KIT_CALL_NOADDR_WITH(4, eboot::text_set_attr_302, text_system(), (reg(R_V0) & 0xFF) == 0 ? UNAVAILABLE : 0);
    KIT_CALL_NOADDR_WITH(5, eboot::ui_capped_bar_draw, psp_load_u32(MENU_CONTEXT_PTR), layout(LIST_X),
                         kit::add(layout(LIST_Y), reg(R_S2)) & 0xFFFF, layout(LIST_W), layout(BOX_H));
    COMMAND_TEXT(6, reg(R_S1));
    KIT_CALL_NOADDR_WITH(7, eboot::text_printf, text_system(), kit::sext16(kit::add(layout(LIST_X), layout(TEXT_DX))),
                         kit::sext16(kit::add(kit::add(layout(LIST_Y), layout(TEXT_DY)), reg(R_S2))),
                         EXCHANGE_MENU_FORMAT, reg(R_S4));
    reg(R_S2) = kit::add(reg(R_S2), layout(ROW_STEP));
  }
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = kit::sub(layout(LIST_X), CURSOR_DX) & 0xFFFF;
  reg(R_A2) = kit::mul(kit::add(cursor(), 1), layout(ROW_STEP)) & 0xFFFF;  // not from the list's top
  reg(R_A3) = 0;
  reg(R_T0) = CURSOR_GREEN;
  reg(R_T1) = CURSOR_BLUE;
  reg(R_T2) = CURSOR_SPRITE;
  reg(R_T3) = 0;
  KIT_CALL_NOADDR(8, eboot::ui_sprite_draw_rgb_flip);
  goto leave;

animation:
  // The chosen command's box moves between its row and the chosen-command box while the other
  // commands slide sideways.
  reg(R_S2) = 0;
  for (reg(R_S1) = 0; kit::as_signed(reg(R_S1)) < count(); reg(R_S1) = kit::add(reg(R_S1), 1)) {
    reg(R_V0) = 1;
    if (reg(R_S1) == SECOND_COMMAND) {
      KIT_CALL_NOADDR_WITH(9, exchange_available, screen());
    }
    KIT_CALL_NOADDR_WITH(10, eboot::text_set_attr_302, text_system(),
                         (reg(R_V0) & 0xFF) == 0 && cursor() != SECOND_COMMAND ? UNAVAILABLE : 0);
    COMMAND_TEXT(11, reg(R_S1));
    if (reg(R_S1) != cursor()) {
      KIT_CALL_NOADDR_WITH(12, eboot::ui_capped_bar_draw, psp_load_u32(MENU_CONTEXT_PTR),
                           kit::add(layout(LIST_X), kit::mul(reg(R_S3), layout(SLIDE))) & 0xFFFF,
                           kit::add(layout(LIST_Y), reg(R_S2)) & 0xFFFF, layout(LIST_W), layout(BOX_H));
      KIT_CALL_NOADDR_WITH(13, eboot::text_printf, text_system(),
                           kit::sext16(kit::add(kit::add(layout(LIST_X), kit::mul(reg(R_S3), layout(SLIDE))), layout(TEXT_DX))),
                           kit::sext16(kit::add(kit::add(layout(LIST_Y), reg(R_S2)), layout(TEXT_DY))),
                           EXCHANGE_MENU_FORMAT, reg(R_S4));
    } else {
      KIT_CALL_NOADDR_WITH(14, eboot::ui_capped_bar_draw, psp_load_u32(MENU_CONTEXT_PTR),
                           kit::trunc_w(moved(layout(LIST_X), layout(CHOSEN_X))) & 0xFFFF,
                           kit::trunc_w(moved(kit::add(layout(LIST_Y), reg(R_S2)), layout(CHOSEN_Y))) & 0xFFFF,
                           kit::trunc_w(moved(layout(LIST_W), layout(CHOSEN_W))) & 0xFFFF, layout(BOX_H));
      {
        const u32 y = kit::add(layout(LIST_Y), reg(R_S2));
        const f32 dy = delta(y, layout(CHOSEN_Y));
        reg(R_A1) = kit::trunc_w(as_float(layout(TEXT_DX)) + moved(layout(LIST_X), layout(CHOSEN_X)));
        reg(R_A2) = kit::trunc_w(as_float(kit::add(layout(TEXT_DY), y)) + dy);
      }
      reg(R_A0) = text_system();
      reg(R_A3) = EXCHANGE_MENU_FORMAT;
      reg(R_T0) = reg(R_S4);
      KIT_CALL_NOADDR(15, eboot::text_printf);
    }
    reg(R_S2) = kit::add(reg(R_S2), layout(ROW_STEP));
  }
  goto leave;

chosen:
  KIT_CALL_NOADDR_WITH(16, eboot::ui_capped_bar_draw, psp_load_u32(MENU_CONTEXT_PTR), layout(CHOSEN_X),
                       layout(CHOSEN_Y), layout(CHOSEN_W), layout(CHOSEN_H));
  COMMAND_TEXT(17, cursor());
  KIT_CALL_NOADDR_WITH(18, eboot::text_printf, text_system(), kit::sext16(layout(CHOSEN_TEXT_X)),
                       kit::sext16(layout(CHOSEN_TEXT_Y)), EXCHANGE_MENU_FORMAT, reg(R_S4));

leave:
  KIT_FRAME_RETURN();
}

#undef COMMAND_TEXT

}  // namespace game::lobby_task
