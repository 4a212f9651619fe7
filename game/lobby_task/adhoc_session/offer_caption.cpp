// The exchange screen's caption box: its template text with the chosen entry's price in place of
// the template's last '$', and the item name inside the box's right edge when the caption flags
// ask for it. It only queues drawing. Game thread, inside the lobby's frame.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/member_list_entry.h"
#include "game_records/lobby_task/member_list_menu.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 BUFFER = 16, BUFFER_SIZE = 256;  // the frame's text buffer
constexpr u32 PRICE_MARK = '$', OPAQUE = 255, TEXT_SIZE = 14, NAME_INSET = 8, NAME_RISE = 22;
constexpr u32 SHOW_ITEM_NAME = 0x1;  // in MEMBER_LIST_MENU_FLAGS
constexpr u32 BOX_X = 0, BOX_Y = 2, BOX_W = 4, BOX_H = 6;

u32 screen() { return reg(R_S0); }
u32 box(u32 field) { return psp_load_u16(EXCHANGE_CAPTION_BOX + field); }

}  // namespace

// 0x09af21f8 offer_caption_draw: a0 the exchange screen; nothing without a caption template. A
// 288-byte frame: the text buffer +16, s0 (the screen) +272, s1 (the price) +276, s2 (the item's
// name text) +280, ra +284.
constexpr kit::frame_layout OFFER_CAPTION_DRAW_FRAME{
    BUFFER + BUFFER_SIZE + 16, {{R_S0, 272}, {R_S1, 276}, {R_S2, 280}, {R_RA, 284}}};
KIT_BODY(offer_caption_draw) {
  KIT_ENTER(offer_caption_draw);
  KIT_FRAME_OPEN(OFFER_CAPTION_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u32(kit::add(screen() + MEMBER_LIST_MENU_ENTRIES,
                                    kit::mul(MEMBER_LIST_ENTRY_SIZE, kit::sext8(psp_load_u8(screen() + MEMBER_LIST_MENU_LIST_CURSOR)))) +
                           MEMBER_LIST_ENTRY_PRICE);
  if (psp_load_u32(screen() + MEMBER_LIST_MENU_PROMPT) == 0) goto leave;
  reg(R_A0) = reg(R_SP) + BUFFER;
  reg(R_A1) = psp_load_u32(screen() + MEMBER_LIST_MENU_PROMPT);
  KIT_CALL_NOADDR(1, eboot::strcpy);
  reg(R_A0) = reg(R_SP) + BUFFER;
  reg(R_A1) = PRICE_MARK;
  KIT_CALL_NOADDR(2, eboot::strrchr);
  if (reg(R_V0) != 0) {
    // The price ends the text at the last '$'; the template's rest after it follows.
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = EXCHANGE_CAPTION_PRICE_FORMAT;
    reg(R_A2) = reg(R_S1);
    KIT_CALL_NOADDR(3, eboot::sprintf);
    reg(R_A0) = psp_load_u32(screen() + MEMBER_LIST_MENU_PROMPT);
    reg(R_A1) = PRICE_MARK;
    KIT_CALL_NOADDR(4, eboot::strrchr);
    reg(R_A1) = kit::add(reg(R_V0), 1);
    reg(R_A0) = reg(R_SP) + BUFFER;
    KIT_CALL_NOADDR(5, eboot::strcat);
  }
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = EXCHANGE_CAPTION_BOX;
  reg(R_A2) = reg(R_SP) + BUFFER;
  reg(R_A3) = OPAQUE;
  KIT_CALL_NOADDR(6, eboot::ui_text_line_draw);
  if ((psp_load_u16(screen() + MEMBER_LIST_MENU_FLAGS) & SHOW_ITEM_NAME) == 0) goto leave;
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u16(kit::add(CHOICE_RECORD_IDS,
                                    kit::mul(2, kit::sext8(psp_load_u8(screen() + MEMBER_LIST_MENU_CAPTION_ITEM)))));
  KIT_CALL_NOADDR(7, eboot::game_data_table0_record);
  reg(R_S2) = reg(R_V0);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = kit::sub(kit::add(box(BOX_X), box(BOX_W)), NAME_INSET) & 0xFFFF;
  reg(R_A3) = TEXT_SIZE;
  KIT_CALL_NOADDR(8, eboot::text_x_right_aligned);
  reg(R_A1) = reg(R_V0) & 0xFFFF;
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A2) = kit::sub(kit::add(box(BOX_Y), box(BOX_H)), NAME_RISE) & 0xFFFF;
  reg(R_A3) = EXCHANGE_MENU_FORMAT;
  reg(R_T0) = reg(R_S2);
  KIT_CALL_NOADDR(9, eboot::text_printf_layout);

leave:
  KIT_FRAME_RETURN();
}

}  // namespace game::lobby_task
