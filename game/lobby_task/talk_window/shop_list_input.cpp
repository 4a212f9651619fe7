// One frame of input on the equipment shop's lists (the goods and the equipment box): the row and
// page cursors (the box row edited as two digits), the detail views, the box pages and the 3D
// preview of the row's piece, which is dropped whenever the selected row changes. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/menu_context.h"

namespace game::lobby_task {

using kit::reg;

namespace {

// Turns one frame's buttons into a single action on the screen record and answers with a step
// code. The selected entry and the old index are taken first, then the preview is stepped, and a
// busy preview may end the frame there. An else-if chain picks one button group, with circle ahead
// of cross and the preview keys last. Branches that do not return at once meet at the end, where
// the index is worked out again from row and page and a changed index drops the preview.
constexpr u32 PAD_CIRCLE = 0x2000, PAD_CROSS = 0x4000, PAD_UP = 0x10, PAD_DOWN = 0x40, PAD_LEFT = 0x80,
              PAD_RIGHT = 0x20, PAD_SQUARE = 0x8000, PAD_R = 0x200, PAD_L = 0x100, PAD_SELECT = 0x0001;
constexpr u32 SOUND_BOX_PAGE = 1, SOUND_VIEW = 14, SOUND_PREVIEW = 19;
// Cross refuses any state but 0, while the detail view and the preview refuse only this one, so a
// row in state 1 can still be looked at.
constexpr u32 ENTRY_EMPTY = 2;
constexpr u32 BOX_ROWS = 100, DIGITS = 10;
// The mode runs the other way round from a flag: 0 is on show and 1 is off.
constexpr u32 PREVIEW_OFF = 1, PREVIEW_SHOWN = 0;
// The frame's bytes of the box row's digits while they are edited.
constexpr u32 UNITS = 46, TENS = 47;

u32 s0() { return reg(R_S0); }
// The value is sign-extended but still unsigned, so divisions and comparisons have to go through
// as_signed.
u32 half(u32 field) { return kit::sext16(psp_load_u16(s0() + field)); }
u32 byte(u32 field) { return kit::sext8(psp_load_u8(s0() + field)); }
bool box_list() { return byte(ITEM_SCREEN_DRAW_STATE) == ITEM_SCREEN_LIST_BOX; }
u32 auto_preview() { return kit::sext8(psp_load_u8(game_state() + GAME_STATE_AUTO_PREVIEW)); }
// The entry state of the row selected when the frame began (s2).
u32 entry_state() { return kit::sext16(psp_load_u16(reg(R_S2) + ITEM_LIST_ENTRY_MARK)); }

}  // namespace

// The preview dropped: mode 1, the shown flag cleared, the request slots freed (calls N1, N2).
#define SHOP_PREVIEW_DROP(N)                                    \
  do {                                                          \
    reg(R_A0) = s0();                                           \
    reg(R_A1) = PREVIEW_OFF;                                    \
    KIT_CALL_NOADDR(N##1, equip_preview_set_mode);              \
    psp_store_u8(s0() + ITEM_SCREEN_PREVIEW_SHOWN, 0);          \
    reg(R_A0) = psp_load_u32(CHAR_QUEUE_PTR);                   \
    KIT_CALL_NOADDR(N##2, char_queue_drop_pending);             \
  } while (0)

// 0x09aa09d0 shop_list_input: a0 = the EquipShopScreen; v0 = 0 the row chosen, 1 a row that is not
// available tried, 2 nothing decided, 3 the list left. 48-byte frame: s0 the record +8, s1 the
// pad +12, s2 the entry +16, s3 the rows of the page +20, s4 the index at the start +24, ra +28;
// the box row's units and tens digits +46 and +47 while edited.
constexpr kit::frame_layout SHOP_LIST_INPUT_FRAME{
    48, {{R_S0, 8}, {R_S1, 12}, {R_S2, 16}, {R_S3, 20}, {R_S4, 24}, {R_RA, 28}}};
KIT_ENTRIES(shop_list_input);
KIT_BODY(shop_list_input) {
  KIT_BEGIN(shop_list_input);
  KIT_FRAME_OPEN(SHOP_LIST_INPUT_FRAME);
  reg(R_S0) = reg(R_A0);
  // Taken before the keys are handled, so s2 stays on the row selected at the press even if the
  // cursor moves later in the frame.
  reg(R_S2) = current_entry(s0());
  KIT_CALL_NOADDR_WITH(1, ::game::eboot::buttons_unless_blocked, ::game::game_state());
  reg(R_S1) = reg(R_V0) & 0xFFFF;
  reg(R_A0) = s0();
  KIT_CALL_NOADDR(2, list_page_rows);
  reg(R_S3) = kit::sext16(reg(R_V0) & 0xFFFF);
  reg(R_S4) = psp_load_u32(s0() + ITEM_SCREEN_INDEX);
  // Stepped before the busy test, because a held frame returns early and would otherwise skip the
  // step.
  reg(R_A0) = s0();
  KIT_CALL_NOADDR(3, equip_preview_step);
  reg(R_A0) = s0();
  KIT_CALL_NOADDR(4, equip_preview_busy);
  // With automatic preview off, a busy preview swallows the keys without a sound. With it on, the
  // keys pass even while the preview is busy.
  if (reg(R_V0) == 1 && auto_preview() == 0) {
    reg(R_V0) = STEP_RUNNING;
    goto out;
  }
  if ((reg(R_S1) & PAD_CIRCLE) != 0) {
    KIT_CALL_NOADDR_WITH(5, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_BACK);
    if (byte(ITEM_SCREEN_DETAIL_LEVEL) == 0) {
      reg(R_V0) = STEP_CANCELLED;
      goto out;
    }
    psp_store_u8(s0() + ITEM_SCREEN_DETAIL_LEVEL, kit::sub(byte(ITEM_SCREEN_DETAIL_LEVEL), 1));
    reg(R_A0) = s0();
    KIT_CALL_NOADDR(6, shop_detail_refresh);
  } else if ((reg(R_S1) & PAD_CROSS) != 0) {
    if (entry_state() != 0) {
      KIT_CALL_NOADDR_WITH(7, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_REFUSED);
      reg(R_V0) = STEP_REFUSED;
    } else {
      KIT_CALL_NOADDR_WITH(8, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_CONFIRM);
      reg(R_V0) = STEP_CONFIRMED;
    }
    goto out;
  } else if ((reg(R_S1) & (PAD_UP | PAD_DOWN)) != 0) {
    if (byte(ITEM_SCREEN_DETAIL_LEVEL) == 0) {
      if (box_list()) {
        // Up and down change the tens digit alone. Row 37 puts 3 in the stack byte; when the
        // service steps it to 4, the store below makes 37 % 10 + 4 * 10 = 47.
        psp_store_u8(reg(R_SP) + TENS, kit::as_signed(half(ITEM_SCREEN_ROW)) / kit::as_signed(DIGITS));
        KIT_CALL_NOADDR_WITH(9, eboot::menu_cursor_input, psp_load_u32(MENU_CONTEXT_PTR), kit::add(reg(R_SP), TENS),
                             reg(R_S1), DIGITS);
        psp_store_u16(s0() + ITEM_SCREEN_ROW,
                      kit::add(kit::as_signed(half(ITEM_SCREEN_ROW)) % kit::as_signed(DIGITS),
                               kit::mul(psp_load_u8(reg(R_SP) + TENS), DIGITS)) & 0xFFFF);
      } else {
        KIT_CALL_NOADDR_WITH(10, eboot::menu_cursor_input, psp_load_u32(MENU_CONTEXT_PTR),
                             kit::add(s0(), ITEM_SCREEN_ROW), reg(R_S1), reg(R_S3));
      }
    }
  } else if ((reg(R_S1) & (PAD_LEFT | PAD_RIGHT)) != 0) {
    if (byte(ITEM_SCREEN_DETAIL_LEVEL) != 0) {
      KIT_CALL_NOADDR_WITH(11, eboot::menu_context_input_b, psp_load_u32(MENU_CONTEXT_PTR),
                           kit::add(s0(), ITEM_SCREEN_DETAIL_PAGE), reg(R_S1),
                           psp_load_u8(s0() + ITEM_SCREEN_DETAIL_PAGES));
    } else if (box_list()) {
      // The units digit has no carry: row 39 gives 9, and a wrap to 0 is joined to the old tens as
      // 3 * 10 + 0, so the row becomes 30 and not 40.
      psp_store_u8(reg(R_SP) + UNITS, kit::as_signed(half(ITEM_SCREEN_ROW)) % kit::as_signed(DIGITS));
      KIT_CALL_NOADDR_WITH(12, eboot::menu_context_input_b, psp_load_u32(MENU_CONTEXT_PTR), kit::add(reg(R_SP), UNITS),
                           reg(R_S1), DIGITS);
      psp_store_u16(s0() + ITEM_SCREEN_ROW,
                    kit::add(kit::mul(kit::as_signed(half(ITEM_SCREEN_ROW)) / kit::as_signed(DIGITS), DIGITS),
                             psp_load_u8(reg(R_SP) + UNITS)) & 0xFFFF);
    } else {
      KIT_CALL_NOADDR_WITH(13, eboot::menu_context_input_b, psp_load_u32(MENU_CONTEXT_PTR),
                           kit::add(s0(), ITEM_SCREEN_PAGE), reg(R_S1), psp_load_u8(s0() + ITEM_SCREEN_PAGES));
      reg(R_A0) = s0();
      KIT_CALL_NOADDR(14, list_page_rows);
      reg(R_S3) = kit::sext16(reg(R_V0) & 0xFFFF);
      // The new page may be shorter. Row 6 on a page of 3 rows is pulled back to 3 - 1 = 2; left
      // alone, the index would point past the page's last entry.
      if (kit::as_signed(half(ITEM_SCREEN_ROW)) > kit::as_signed(kit::sub(reg(R_S3), 1))) {
        psp_store_u16(s0() + ITEM_SCREEN_ROW, kit::sub(reg(R_S3), 1) & 0xFFFF);
      }
    }
  } else if ((reg(R_S1) & PAD_SQUARE) != 0) {
    if (entry_state() != ENTRY_EMPTY) {
      KIT_CALL_NOADDR_WITH(15, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), SOUND_VIEW);
      // Buying has three levels, so square runs 0, 1, 2, 0. Otherwise there are two, and the
      // exclusive or flips between 0 and 1.
      if (byte(ITEM_SCREEN_MODE) == ITEM_SCREEN_MODE_BUY) {
        const u32 next = kit::add(byte(ITEM_SCREEN_DETAIL_LEVEL), 1);
        psp_store_u8(s0() + ITEM_SCREEN_DETAIL_LEVEL, next == 3 ? 0 : next);
      } else {
        psp_store_u8(s0() + ITEM_SCREEN_DETAIL_LEVEL, byte(ITEM_SCREEN_DETAIL_LEVEL) ^ 1);
      }
      reg(R_A0) = s0();
      KIT_CALL_NOADDR(16, shop_detail_refresh);
    }
  } else if ((reg(R_S1) & PAD_R) != 0) {
    // The page test also keeps a count of 0 out of the remainder below. From page 8 of 9 the step
    // gives 9 % 9 = 0.
    if (box_list() && kit::as_signed(half(ITEM_SCREEN_PAGES)) >= 2 && byte(ITEM_SCREEN_DETAIL_LEVEL) == 0) {
      psp_store_u16(s0() + ITEM_SCREEN_BOX_PAGE,
                    kit::as_signed(kit::add(half(ITEM_SCREEN_BOX_PAGE), 1)) % kit::as_signed(half(ITEM_SCREEN_PAGES)) &
                        0xFFFF);
      KIT_CALL_NOADDR_WITH(17, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(),
                           SOUND_BOX_PAGE);
    }
  } else if ((reg(R_S1) & PAD_L) != 0) {
    if (box_list() && kit::as_signed(half(ITEM_SCREEN_PAGES)) >= 2 && byte(ITEM_SCREEN_DETAIL_LEVEL) == 0) {
      // Adds pages - 1 instead of taking 1 away, because the signed remainder of -1 would stay
      // negative. From page 0 of 9 this gives (8 + 0) % 9 = 8.
      psp_store_u16(s0() + ITEM_SCREEN_BOX_PAGE,
                    kit::as_signed(kit::add(kit::sub(half(ITEM_SCREEN_PAGES), 1), half(ITEM_SCREEN_BOX_PAGE))) %
                            kit::as_signed(half(ITEM_SCREEN_PAGES)) &
                        0xFFFF);
      KIT_CALL_NOADDR_WITH(18, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(),
                           SOUND_BOX_PAGE);
    }
  } else if ((reg(R_S1) & PAD_SELECT) != 0 || auto_preview() != 0) {
    // With automatic preview on, frames without a handled button come through here too, not just
    // presses of Select.
    if (byte(ITEM_SCREEN_DRAW_STATE) == ITEM_SCREEN_LIST_GOODS && entry_state() != ENTRY_EMPTY &&
        (psp_load_u32(s0() + ITEM_SCREEN_FLAGS) & ITEM_SCREEN_FLAG_COMPARING) == 0) {
      reg(R_A0) = s0();
      KIT_CALL_NOADDR(19, menu_messages_idle);
      if (reg(R_V0) == 1) {
        if (auto_preview() == 0) {
          // Select sets the step and leaves the mode alone; equip_preview_step has already run, so
          // it meets the new step on the next frame. While the mode is off and the step is no
          // longer 0, another press does nothing.
          if (byte(ITEM_SCREEN_PREVIEW_MODE) == PREVIEW_OFF && byte(ITEM_SCREEN_PREVIEW_STEP) == 0) {
            KIT_CALL_NOADDR_WITH(20, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(),
                                 SOUND_PREVIEW);
            psp_store_u8(s0() + ITEM_SCREEN_PREVIEW_STEP, 1);
          } else if (byte(ITEM_SCREEN_PREVIEW_MODE) == PREVIEW_SHOWN) {
            KIT_CALL_NOADDR_WITH(21, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(),
                                 KIND_BACK);
            // Closing by Select changes the mode alone. The shown flag and the queued requests
            // wait for the drop that a changed row brings.
            reg(R_A0) = s0();
            reg(R_A1) = PREVIEW_OFF;
            KIT_CALL_NOADDR(22, equip_preview_set_mode);
          }
        } else if (psp_load_u8(s0() + ITEM_SCREEN_PREVIEW_SHOWN) == 0) {
          // The shown flag makes this run once until the next drop. The store of 1 has to follow
          // the macro, which clears the same byte.
          SHOP_PREVIEW_DROP(23);
          psp_store_u8(s0() + ITEM_SCREEN_PREVIEW_SHOWN, 1);
          psp_store_u8(s0() + ITEM_SCREEN_PREVIEW_STEP, 1);
        }
      }
    }
  }
  // The index of the row the cursor now shows.
  if (box_list()) {
    // A box page holds 100 rows, so row 5 of page 8 is entry 805.
    psp_store_u32(s0() + ITEM_SCREEN_INDEX, kit::add(half(ITEM_SCREEN_ROW), kit::mul(BOX_ROWS, half(ITEM_SCREEN_BOX_PAGE))));
  } else {
    psp_store_u32(s0() + ITEM_SCREEN_INDEX,
                  kit::add(half(ITEM_SCREEN_ROW), kit::mul(ITEM_SCREEN_PAGE_ROWS, half(ITEM_SCREEN_PAGE))));
  }
  // Comparing the index covers rows and pages alike, and a press that ends on the same row keeps
  // the preview. Clearing the shown flag lets automatic preview start again on the new row in a
  // later frame.
  if (psp_load_u32(s0() + ITEM_SCREEN_INDEX) != reg(R_S4)) SHOP_PREVIEW_DROP(24);
  reg(R_V0) = STEP_RUNNING;
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
