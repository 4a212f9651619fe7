// The equipment shop's detail panel: the records and the page count its drawing reads for the
// selected row, and the text shown with it. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/game_state.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 VIEW_LIST = 0, VIEW_DATA = 1, VIEW_COMPARE = 2;
constexpr u32 PANEL_COMPARED = 16;
constexpr u32 COMPARE_PAGES = 9;

// The view is a signed byte. A value such as 0xFF widens to 0xFFFFFFFF and matches none of the
// three views, so the branches below leave the page fields alone.
u32 view(u32 screen) { return kit::sext8(psp_load_u8(screen + ITEM_SCREEN_DETAIL_LEVEL)); }
// Changes the comparing bit alone and writes the other flags back as they were.
void set_flag(u32 screen, bool on) {
  const u32 flags = psp_load_u32(screen + ITEM_SCREEN_FLAGS);
  psp_store_u32(screen + ITEM_SCREEN_FLAGS, on ? flags | ITEM_SCREEN_FLAG_COMPARING : flags & ~ITEM_SCREEN_FLAG_COMPARING);
}

}  // namespace

// 0x09aa0fa0 shop_detail_refresh: a0 = the EquipShopScreen; for the selected row the candidate
// record (+94) and, for goods, the equipped piece of its kind (+82), the detail page 0 and its
// page count by the view, and the text shown with it (goods only). 16-byte frame: s0 the record
// +4, s1 the entry +8, ra +12.
constexpr kit::frame_layout SHOP_DETAIL_REFRESH_FRAME{16, {{R_S0, 4}, {R_S1, 8}, {R_RA, 12}}};
KIT_ENTRIES(shop_detail_refresh);
KIT_BODY(shop_detail_refresh) {
  KIT_BEGIN(shop_detail_refresh);
  KIT_FRAME_OPEN(SHOP_DETAIL_REFRESH_FRAME);
  reg(R_S0) = reg(R_A0);
  // Kept in s1 because the buying path reads the entry again after a call, when the argument
  // registers can no longer be relied on.
  reg(R_S1) = current_entry(reg(R_S0));
  // Outside buying, the selected index counts entries of the player's equipment box, and the
  // record is copied from there. This path leaves the comparing flag and the prompt untouched.
  if (kit::sext8(psp_load_u8(reg(R_S0) + ITEM_SCREEN_MODE)) != ITEM_SCREEN_MODE_BUY) {
    {
      const u32 box = kit::add(game_state() + GAME_STATE_EQUIP_BOX,
                               kit::mul(psp_load_u32(reg(R_S0) + ITEM_SCREEN_INDEX), EQUIP_ENTRY_SIZE));
      // The target is the same record that equip_preview_build and the page counts are given
      // below, so it must be filled before the pages are counted.
      const u32 to = reg(R_S0) + ITEM_SCREEN_TEXT_B;
      psp_store_u8(to + EQUIP_ENTRY_IN_USE, psp_load_u8(box + EQUIP_ENTRY_IN_USE));
      psp_store_u8(to + EQUIP_ENTRY_KIND, psp_load_u8(box + EQUIP_ENTRY_KIND));
      psp_store_u16(to + EQUIP_ENTRY_ID, psp_load_u16(box + EQUIP_ENTRY_ID));
      psp_store_u16(to + EQUIP_ENTRY_VALUE, psp_load_u16(box + EQUIP_ENTRY_VALUE));
      for (u32 s = 0; s < EQUIP_ENTRY_SLOT_COUNT; ++s) psp_store_u16(to + EQUIP_ENTRY_SLOTS + 2 * s, psp_load_u16(box + EQUIP_ENTRY_SLOTS + 2 * s));
    }
    if (view(reg(R_S0)) == VIEW_DATA) {
      psp_store_u16(reg(R_S0) + ITEM_SCREEN_DETAIL_PAGE, 0);
      reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
      reg(R_A1) = kit::add(reg(R_S0), ITEM_SCREEN_TEXT_B);
      // With both arguments 0 the card is counted for this record alone; the buying path passes a
      // second record here.
      reg(R_A2) = 0;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(1, eboot::ui_equip_card_page_count);
      // Only the low byte of the answer is the count, and it is widened to the 16-bit field.
      psp_store_u16(reg(R_S0) + ITEM_SCREEN_DETAIL_PAGES, reg(R_V0) & 0xFF);
    } else if (view(reg(R_S0)) == VIEW_LIST) {
      // The list view has no detail pages, so both fields go to 0. In another view, such as
      // compare, this path keeps the page and count already there.
      psp_store_u16(reg(R_S0) + ITEM_SCREEN_DETAIL_PAGE, 0);
      psp_store_u16(reg(R_S0) + ITEM_SCREEN_DETAIL_PAGES, 0);
    }
    goto done;
  }
  // Both records are prepared before the view is looked at, as the data view below hands the pair
  // to the page count.
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u8(reg(R_S1) + ITEM_LIST_ENTRY_KIND);
  KIT_CALL_NOADDR(2, equipped_record_copy);
  reg(R_A0) = reg(R_S0);
  // The arguments are loaded again because the call before may have changed the registers.
  reg(R_A1) = psp_load_u8(reg(R_S1) + ITEM_LIST_ENTRY_KIND);
  reg(R_A2) = psp_load_u16(reg(R_S1) + ITEM_LIST_ENTRY_ITEM);
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(3, equip_preview_set);
  if (view(reg(R_S0)) == VIEW_COMPARE) {
    // The flag is set before the preview is built and cleared again by the other two views, so it
    // follows the view at each refresh.
    set_flag(reg(R_S0), true);
    psp_store_u16(reg(R_S0) + ITEM_SCREEN_DETAIL_PAGE, 0);
    reg(R_A0) = kit::add(lobby_context(), LOBBY_CONTEXT_POINT_SUB_RECORD);
    reg(R_A1) = psp_load_u32(reg(R_S0) + ITEM_SCREEN_OWN_PLAYER);
    reg(R_A2) = kit::add(reg(R_S0), ITEM_SCREEN_TEXT_B);
    reg(R_A3) = COMPARE_PAGES;
    KIT_CALL_NOADDR(4, equip_preview_build);
    psp_store_u16(reg(R_S0) + ITEM_SCREEN_DETAIL_PAGES, reg(R_V0) & 0xFF);
    // For cursor value 1 the piece must also pass the fit test. This comes after the count is
    // stored, because a failed test replaces that count with 0.
    if (kit::sext8(psp_load_u8(reg(R_S0) + ITEM_SCREEN_CURSOR_B)) == 1) {
      reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
      reg(R_A1) = psp_load_u32(reg(R_S0) + ITEM_SCREEN_OWN_PLAYER);
      reg(R_A2) = kit::add(reg(R_S0), ITEM_SCREEN_TEXT_B);
      KIT_CALL_NOADDR(5, eboot::equip_armour_fit_test);
      if (reg(R_V0) == 0) psp_store_u16(reg(R_S0) + ITEM_SCREEN_DETAIL_PAGES, 0);
    }
    // The compare view shows no text, so a prompt left from another view is cleared.
    psp_store_u32(reg(R_S0) + ITEM_SCREEN_PROMPT, 0);
  } else if (view(reg(R_S0)) == VIEW_DATA || view(reg(R_S0)) == VIEW_LIST) {
    set_flag(reg(R_S0), false);
    psp_store_u16(reg(R_S0) + ITEM_SCREEN_DETAIL_PAGE, 0);
    if (view(reg(R_S0)) == VIEW_DATA) {
      reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
      // The order of the two records is swapped against the box path: the equipped piece goes
      // first and the candidate is the one compared with it.
      reg(R_A1) = kit::add(reg(R_S0), ITEM_SCREEN_TEXT_A);
      reg(R_A2) = PANEL_COMPARED;
      reg(R_A3) = kit::add(reg(R_S0), ITEM_SCREEN_TEXT_B);
      KIT_CALL_NOADDR(6, eboot::ui_equip_card_page_count);
      psp_store_u16(reg(R_S0) + ITEM_SCREEN_DETAIL_PAGES, reg(R_V0) & 0xFF);
    } else {
      psp_store_u16(reg(R_S0) + ITEM_SCREEN_DETAIL_PAGES, 0);
    }
    // The title ids are two bytes each, so cursor value 3 reads at +6. The data and list views
    // share this text.
    LOBBY_SET_PROMPT(7, R_S0, SHOP_TITLE_IDS + 2 * kit::sext8(psp_load_u8(reg(R_S0) + ITEM_SCREEN_CURSOR_B)));
  }
// Both paths leave here, so the saved registers are restored in one place.
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
