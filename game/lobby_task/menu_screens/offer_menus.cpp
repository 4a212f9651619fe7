// The item offer conversation's list input, the taking of one piece of the chosen item, and the
// confirmation text with the chosen item worked into the talk page. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/player_character.h"
#include "game_records/lobby_task/held_item_row.h"
#include "game_records/lobby_task/offer_screen.h"
#include "game_records/lobby_task/offer_text_buffer.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 SOUND_ACCEPT = 19, SOUND_BACK = 20, SOUND_REFUSED = 21;
constexpr u32 PAD_CROSS = 0x4000, PAD_CIRCLE = 0x2000;
constexpr u32 ROWS_A_PAGE = 8;
constexpr u32 MARK = '#';

u32 cursor(u32 record) { return kit::sext8(psp_load_u8(record + OFFER_SCREEN_CURSOR)); }
u32 entry(u32 record, u32 i) {
  return kit::add(kit::add(record, OFFER_SCREEN_ENTRIES), kit::mul(i, HELD_ITEM_ROW_SIZE));
}
// Bytes of the zero-terminated guest string at ADDRESS, counted up to LIMIT.
u32 length_up_to(u32 address, u32 limit) {
  u32 n = 0;
  while (n < limit && psp_load_u8(address + n) != 0) ++n;
  return n;
}

}  // namespace

// 0x09a93e48 offer_list_input: a0 = the OfferTalkRecord; v0 = 0 a held row accepted, 3 backed
// out, 2 nothing decided (an empty row refused, or the cursor moved within the page). 32-byte
// frame: s0 the record +24, ra +28.
constexpr kit::frame_layout OFFER_LIST_INPUT_FRAME{32, {{R_S0, 24}, {R_RA, 28}}};
KIT_ENTRIES(offer_list_input);
KIT_BODY(offer_list_input) {
  KIT_BEGIN(offer_list_input);
  KIT_FRAME_OPEN(OFFER_LIST_INPUT_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, ::game::eboot::buttons_unless_blocked, ::game::game_state());
  if ((reg(R_V0) & PAD_CROSS) != 0) {
    if (kit::as_signed(cursor(reg(R_S0))) < kit::as_signed(psp_load_u32(reg(R_S0) + OFFER_SCREEN_ENTRY_COUNT))) {
      KIT_CALL_NOADDR_WITH(2, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_ACCEPT, 0, 0, 0, 0, 0, ::kit::stacked(0));
      reg(R_V0) = STEP_CONFIRMED;
    } else {
      KIT_CALL_NOADDR_WITH(3, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
      reg(R_V0) = STEP_RUNNING;
    }
  } else if ((reg(R_V0) & PAD_CIRCLE) != 0) {
    KIT_CALL_NOADDR_WITH(4, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
    reg(R_V0) = STEP_CANCELLED;
  } else {
    // The rows of whole pages: the entry count rounded up to a multiple of 8.
    const u32 count = psp_load_u32(reg(R_S0) + OFFER_SCREEN_ENTRY_COUNT);
    const u32 pages = kit::as_signed(kit::add(count, ROWS_A_PAGE - 1)) / kit::as_signed(ROWS_A_PAGE);
    reg(R_A3) = kit::mul(pages, ROWS_A_PAGE) & 0xFF;
    reg(R_A2) = reg(R_V0);
    reg(R_A1) = kit::add(reg(R_S0), OFFER_SCREEN_CURSOR);
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    KIT_CALL_NOADDR(5, eboot::menu_paged_cursor_input);
    reg(R_V0) = STEP_RUNNING;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a93f80 offer_take_one: a0 = the record; the chosen entry's item kept in +8 and one piece of
// it taken, from the stored pouch list (then the live pouch refreshed) when the entry counted any
// there, else from the item box. 16-byte frame: ra +12.
constexpr kit::frame_layout OFFER_TAKE_ONE_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(offer_take_one);
KIT_BODY(offer_take_one) {
  KIT_BEGIN(offer_take_one);
  KIT_FRAME_OPEN(OFFER_TAKE_ONE_FRAME);
  psp_store_u16(reg(R_A0) + OFFER_SCREEN_ITEM, psp_load_u16(entry(reg(R_A0), cursor(reg(R_A0))) + HELD_ITEM_ROW_ITEM));
  if (psp_load_u16(entry(reg(R_A0), cursor(reg(R_A0))) + HELD_ITEM_ROW_POUCH_COUNT) != 0) {
    reg(R_A1) = psp_load_u16(reg(R_A0) + OFFER_SCREEN_ITEM);
    reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
    reg(R_A2) = 0xFFFFFFFF;
    KIT_CALL_NOADDR(1, eboot::saved_pouch_add);
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX);
    KIT_CALL_NOADDR(2, eboot::player_table_get);
    reg(R_A0) = reg(R_V0);
    KIT_CALL_NOADDR(3, eboot::pouch_load_copy);
  } else {
    reg(R_A1) = psp_load_u16(reg(R_A0) + OFFER_SCREEN_ITEM);
    reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(4, eboot::item_store_remove);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a940a8 offer_confirm_text: a0 = the record; the current page's text with its last "#"
// replaced by the chosen entry's item (through OFFER_ITEM_FORMAT), composed in OFFER_TEXT_BUFFER
// and shown whole with the page's kind and the current option; the window's busy flag kept in
// LobbyContext +58. The text is kept within the buffer: a page text that does not fit is cut at
// its end, and so is the rest appended after the item. 32-byte frame: s0 the record +12, s1 the
// LobbyContext +16, s2 the page text +20, s3 the page kind +24, ra +28.
constexpr kit::frame_layout OFFER_CONFIRM_TEXT_FRAME{
    32, {{R_S0, 12}, {R_S1, 16}, {R_S2, 20}, {R_S3, 24}, {R_RA, 28}}};
KIT_ENTRIES(offer_confirm_text);
KIT_BODY(offer_confirm_text) {
  KIT_BEGIN(offer_confirm_text);
  KIT_FRAME_OPEN(OFFER_CONFIRM_TEXT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = lobby_context();
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = psp_load_u16(reg(R_S1) + LOBBY_CONTEXT_TALK_PAGE);
  KIT_CALL_NOADDR(1, talk_page_text);
  reg(R_S2) = reg(R_V0);
  psp_store_u32(reg(R_S1) + LOBBY_CONTEXT_TALK_PAGE_TEXT, reg(R_S2));
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = psp_load_u16(reg(R_S1) + LOBBY_CONTEXT_TALK_PAGE);
  KIT_CALL_NOADDR(2, talk_page_kind);
  reg(R_S3) = reg(R_V0);
  if (length_up_to(reg(R_S2), OFFER_TEXT_BUFFER_SIZE) < OFFER_TEXT_BUFFER_SIZE) {
    reg(R_A0) = OFFER_TEXT_BUFFER;
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(3, eboot::strcpy);
  } else {
    for (u32 i = 0; i < OFFER_TEXT_BUFFER_SIZE - 1; ++i) psp_store_u8(OFFER_TEXT_BUFFER + i, psp_load_u8(reg(R_S2) + i));
    psp_store_u8(OFFER_TEXT_BUFFER + OFFER_TEXT_BUFFER_SIZE - 1, 0);
  }
  reg(R_A0) = OFFER_TEXT_BUFFER;
  reg(R_A1) = MARK;
  KIT_CALL_NOADDR(4, eboot::strrchr);
  if (reg(R_V0) != 0) {
    psp_store_u32(reg(R_SP), reg(R_V0));  // the "#" of the buffer, kept across the record lookup
    reg(R_A0) = game_state();
    reg(R_A1) = psp_load_u16(entry(reg(R_S0), cursor(reg(R_S0))) + HELD_ITEM_ROW_ITEM);
    KIT_CALL_NOADDR(5, eboot::game_data_table1_record);
    reg(R_A2) = reg(R_V0);
    reg(R_A1) = OFFER_ITEM_FORMAT;
    reg(R_A0) = psp_load_u32(reg(R_SP));
    KIT_CALL_NOADDR(6, eboot::sprintf);
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = MARK;
    KIT_CALL_NOADDR(7, eboot::strrchr);
    {
      const u32 rest = kit::add(reg(R_V0), 1);
      const u32 used = length_up_to(OFFER_TEXT_BUFFER, OFFER_TEXT_BUFFER_SIZE);
      if (used + length_up_to(rest, OFFER_TEXT_BUFFER_SIZE) < OFFER_TEXT_BUFFER_SIZE) {
        reg(R_A0) = OFFER_TEXT_BUFFER;
        reg(R_A1) = rest;
        KIT_CALL_NOADDR(8, eboot::strcat);
      } else if (used < OFFER_TEXT_BUFFER_SIZE) {
        u32 at = used;
        for (u32 i = 0; at < OFFER_TEXT_BUFFER_SIZE - 1; ++i, ++at) psp_store_u8(OFFER_TEXT_BUFFER + at, psp_load_u8(rest + i));
        psp_store_u8(OFFER_TEXT_BUFFER + OFFER_TEXT_BUFFER_SIZE - 1, 0);
      }
    }
  }
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = OFFER_TEXT_BUFFER;
  reg(R_A2) = 0xFFFFFFFF;
  reg(R_A3) = reg(R_S3);
  reg(R_T0) = kit::sext8(psp_load_u8(reg(R_S1) + LOBBY_CONTEXT_TALK_CHOICE));
  KIT_CALL_NOADDR(9, eboot::ui_text_reveal_update);
  psp_store_u8(reg(R_S1) + LOBBY_CONTEXT_TALK_BUSY, reg(R_V0) & 0xFF);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
