// The lobby's editor of the player's own profile title (three title words) and comment (typed on
// the on-screen keyboard); from it the player can also page through the own profile. Its two
// windows draw in title_edit_draws.cpp. Main thread, once a frame.
#include "game/kit/prelude.h"

#include "game/eboot/menu_screens/menu_sound.h"
#include "game/eboot/menu_screens_b/title_words.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/osk_system.h"

namespace game::eboot {

using kit::reg;

namespace {

// Runs the title and comment editor as a state machine held in the window's state byte. A call
// handles the buttons for the current state, then draws for the state that results, so a list
// opened in this frame is drawn in this frame. From the field row the player goes to one of two
// word lists, the comment keyboard or the profile viewer, and each of them returns to the field
// row. Choices are written straight into the record. The comment passes through a separate buffer
// while the keyboard is open, and leaving is reported through the return value alone.
constexpr u32 COMMENT_BYTES = 98;            // 49 halfwords

constexpr u32 GS_WORDS_AVAILABLE = 0x479C;  // 56-byte bit set
constexpr u32 GS_WORDS_SEEN = 0x6A504;      // 56-byte bit set
// Both bit sets have this size, so one copy of 56 bytes covers the 448 bits of each.
constexpr u32 WORD_SET_BYTES = 56;

// These values are stored in the window's state byte. PREPARE is 0, so a window whose state byte
// is zero begins by building its word list.
enum : u32 { PREPARE = 0, FIELDS = 1, WORD_LIST = 10, FIXED_WORD_LIST = 15, COMMENT_KEYBOARD = 20, VIEW = 30 };
// View pages run from 0 to 8.
constexpr u32 VIEW_PAGES = 9;
constexpr u32 SOUND_PAGE = 17, SOUND_CONFIRM = 19, SOUND_BACK = 20, SOUND_REFUSED = 21, SOUND_STEP = 23;

u32 window() { return reg(R_S3); }
// The byte is sign-extended so that stepping below 0 works: a stored 0xFF reads back as -1 and the
// "< 0" checks catch it.
u32 wbyte(u32 field) { return kit::sext8(psp_load_u8(window() + field)); }
void set_wbyte(u32 field, u32 value) { psp_store_u8(window() + field, value & 0xFF); }
bool keyboard_busy() { return psp_load_u8(psp_load_u32(OSK_SYSTEM_PTR) + OSK_SYSTEM_ACTIVE) != 0; }
// The page count of a list: (count - 1) / 7 + 1 in unsigned arithmetic, kept in a byte.
void set_pages() {
  // 14 words give 13 / 7 + 1 = 2 pages and 15 give 14 / 7 + 1 = 3. The list count must be stored
  // in the window before this is called.
  set_wbyte(
      LOBBY_LIST_WINDOW_TITLE_LIST_PAGES,
      (psp_load_u32(window() + LOBBY_LIST_WINDOW_TITLE_LIST_COUNT) - 1) / TITLE_WORD_ENTRY_PER_PAGE + 1);
}

}  // namespace

// The available words all count as seen once a word list has been opened.
#define EDITOR_WORDS_SEEN(N)                                            \
  if (psp_load_u8(window() + LOBBY_LIST_WINDOW_TITLE_LIST_SEEN) != 0) { \
    reg(R_A0) = game_state() + GS_WORDS_SEEN;                           \
    reg(R_A1) = game_state() + GS_WORDS_AVAILABLE;                      \
    reg(R_A2) = WORD_SET_BYTES;                                         \
    KIT_CALL_NOADDR(N, memcpy);                                         \
  }

// 0x088f1664 profile_title_edit_screen: a0 = the LobbyListWindow, a1 = the buttons, a2 = the own
// ProfileRecord; v0 = 0x2000 in the frame the player leaves, ORed with START while the keyboard
// is closed. s3 holds the window, s2 the buttons, s1 the record, s0 the result and s4 the field
// or the page at the frame's start.
constexpr kit::frame_layout PROFILE_TITLE_EDIT_SCREEN_FRAME{
    48, {{R_RA, 40}, {R_S5, 36}, {R_S4, 32}, {R_S3, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
// Input comes first and drawing second, with the state byte read afresh in between. The register
// s4 changes its meaning by state: the field cursor in the field row, the page on entry in the
// word lists.
KIT_BODY(profile_title_edit_screen) {
  KIT_ENTER(profile_title_edit_screen);
  KIT_FRAME_OPEN(PROFILE_TITLE_EDIT_SCREEN_FRAME);
  reg(R_S3) = reg(R_A0);
  reg(R_S2) = reg(R_A1) & 0xFFFF;
  reg(R_S1) = reg(R_A2);
  reg(R_S0) = 0;
  // This is a separate if, not the head of the chain below, so the frame that builds the list also
  // handles input as FIELDS.
  if (psp_load_u8(window() + LOBBY_LIST_WINDOW_STATE) == PREPARE) {
    reg(R_A0) = window();
    KIT_CALL_NOADDR(1, title_word_list_build);
    set_wbyte(LOBBY_LIST_WINDOW_STATE, FIELDS);
  }
  if (psp_load_u8(window() + LOBBY_LIST_WINDOW_STATE) == FIELDS) {
    // Values 0 to 2 are the three title words, which lie side by side; the comment is the field
    // below them.
    reg(R_S4) = wbyte(LOBBY_LIST_WINDOW_CURSOR);
    if (kit::as_signed(reg(R_S4)) < 3) {
      // Up and down do the same thing because there are just two rows. Coming back from the
      // comment leads to word 0, whichever word the player had left.
      if ((reg(R_S2) & (PAD_UP | PAD_DOWN)) != 0) {
        reg(R_S4) = TITLE_FIELD_COMMENT;
        KIT_CALL_NOADDR_WITH(2, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_STEP, 0, 0, 0, 0, 0, ::kit::stacked(0));
      } else if ((reg(R_S2) & PAD_LEFT) != 0) {
        reg(R_S4) = kit::sub(reg(R_S4), 1);
        // Left and right wrap among the three words and do not reach the comment: 0 goes to 2, and
        // 2 goes to 0.
        if (kit::as_signed(reg(R_S4)) < 0) reg(R_S4) = 2;
        KIT_CALL_NOADDR_WITH(3, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_STEP, 0, 0, 0, 0, 0, ::kit::stacked(0));
      } else if ((reg(R_S2) & PAD_RIGHT) != 0) {
        reg(R_S4) = kit::add(reg(R_S4), 1);
        if (reg(R_S4) == 3) reg(R_S4) = 0;
        KIT_CALL_NOADDR_WITH(4, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_STEP, 0, 0, 0, 0, 0, ::kit::stacked(0));
      }
    } else if (reg(R_S4) == TITLE_FIELD_COMMENT && (reg(R_S2) & (PAD_UP | PAD_DOWN)) != 0) {
      reg(R_S4) = 0;
      KIT_CALL_NOADDR_WITH(5, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_STEP, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
    // The moves above yield values from 0 to 3 when they start from one. These two checks bring a
    // stored cursor outside that range back into it before it is used.
    if (kit::as_signed(reg(R_S4)) < 0) reg(R_S4) = 3;
    if (kit::as_signed(reg(R_S4)) >= 4) reg(R_S4) = 0;
    set_wbyte(LOBBY_LIST_WINDOW_CURSOR, reg(R_S4));
    if ((reg(R_S2) & PAD_CROSS) != 0) {
      if (reg(R_S4) == TITLE_FIELD_COMMENT) {
        set_wbyte(LOBBY_LIST_WINDOW_STATE, COMMENT_KEYBOARD);
        // The buffer is filled with the current comment before the keyboard opens. It is copied
        // back whole once the keyboard closes, however that came about, so a buffer left untouched
        // restores the old text.
        reg(R_A0) = PROFILE_TITLE_EDITOR_COMMENT_BUFFER;
        reg(R_A1) = reg(R_S1) + RECORD_SHEET_COMMENT;
        reg(R_A2) = COMMENT_BYTES;
        KIT_CALL_NOADDR(6, memcpy);
        reg(R_A0) = psp_load_u32(OSK_SYSTEM_PTR);
        reg(R_A1) = 2;
        reg(R_A2) = 0;
        reg(R_A3) = reg(R_S1) + RECORD_SHEET_COMMENT;
        reg(R_T0) = PROFILE_TITLE_EDITOR_COMMENT_BUFFER;
        // The keyboard gets the size in 16-bit units: 98 / 2 = 49.
        reg(R_T1) = COMMENT_BYTES / 2;
        reg(R_T2) = 1;
        KIT_CALL_NOADDR(7, osk_open);
        KIT_CALL_NOADDR_WITH(8, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
      } else {
        set_wbyte(LOBBY_LIST_WINDOW_STATE,
                  reg(R_S4) == TITLE_FIELD_FIXED_WORD ? FIXED_WORD_LIST : WORD_LIST);
        // Both lists share the row and page bytes, so a newly opened list starts at the top
        // instead of where the last one was left.
        set_wbyte(LOBBY_LIST_WINDOW_ROW, 0);
        set_wbyte(LOBBY_LIST_WINDOW_PAGE, 0);
        if (reg(R_S4) == TITLE_FIELD_FIXED_WORD) {
          KIT_CALL_NOADDR(9, fixed_title_word_count);
          psp_store_u32(window() + LOBBY_LIST_WINDOW_TITLE_LIST_COUNT, reg(R_V0));
        } else {
          psp_store_u32(window() + LOBBY_LIST_WINDOW_TITLE_LIST_COUNT,
                        psp_load_u16(window() + LOBBY_LIST_WINDOW_TITLE_WORD_COUNT));
        }
        // Must follow the count stored in either branch above.
        set_pages();
        KIT_CALL_NOADDR_WITH(10, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
        // Remembers for EDITOR_WORDS_SEEN that a list was opened; the fixed list sets it too.
        psp_store_u8(window() + LOBBY_LIST_WINDOW_TITLE_LIST_SEEN, 1);
      }
    } else if ((reg(R_S2) & PAD_CIRCLE) != 0) {
      // The state stays FIELDS. The caller learns of the exit from this bit in the result.
      reg(R_S0) = PAD_CIRCLE;
      // The copy waits until the player leaves or presses START. Until then title_word_list_draw
      // is still handed the seen set as it was before.
      EDITOR_WORDS_SEEN(11);
      KIT_CALL_NOADDR_WITH(12, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
    } else if ((reg(R_S2) & PAD_SQUARE) != 0) {
      // The viewer starts on page 0 with its ready flag cleared. The cursor is reset as well,
      // because the same byte serves the field row.
      set_wbyte(LOBBY_LIST_WINDOW_STATE, VIEW);
      set_wbyte(LOBBY_LIST_WINDOW_VIEW_PAGE, 0);
      psp_store_u8(window() + LOBBY_LIST_WINDOW_VIEW_READY, 0);
      set_wbyte(LOBBY_LIST_WINDOW_CURSOR, 0);
      KIT_CALL_NOADDR_WITH(13, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
  } else if (psp_load_u8(window() + LOBBY_LIST_WINDOW_STATE) == WORD_LIST ||
             psp_load_u8(window() + LOBBY_LIST_WINDOW_STATE) == FIXED_WORD_LIST) {
    // The page on entry is kept so that the page sound further down can depend on a real change.
    reg(R_S4) = wbyte(LOBBY_LIST_WINDOW_PAGE);
    if ((reg(R_S2) & PAD_UP) != 0) {
      set_wbyte(LOBBY_LIST_WINDOW_ROW, kit::sub(wbyte(LOBBY_LIST_WINDOW_ROW), 1));
      KIT_CALL_NOADDR_WITH(14, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_STEP, 0, 0, 0, 0, 0, ::kit::stacked(0));
    } else if ((reg(R_S2) & PAD_DOWN) != 0) {
      set_wbyte(LOBBY_LIST_WINDOW_ROW, kit::add(wbyte(LOBBY_LIST_WINDOW_ROW), 1));
      KIT_CALL_NOADDR_WITH(15, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_STEP, 0, 0, 0, 0, 0, ::kit::stacked(0));
    } else if ((reg(R_S2) & PAD_LEFT) != 0) {
      set_wbyte(LOBBY_LIST_WINDOW_PAGE, kit::sub(wbyte(LOBBY_LIST_WINDOW_PAGE), 1));
    } else if ((reg(R_S2) & PAD_RIGHT) != 0) {
      set_wbyte(LOBBY_LIST_WINDOW_PAGE, kit::add(wbyte(LOBBY_LIST_WINDOW_PAGE), 1));
    }
    // Rows wrap over the full seven even on a short last page, so the cursor can stand on a line
    // without a word. The confirm code below deals with that.
    if (kit::as_signed(wbyte(LOBBY_LIST_WINDOW_ROW)) < 0) set_wbyte(LOBBY_LIST_WINDOW_ROW, 6);
    if (kit::as_signed(wbyte(LOBBY_LIST_WINDOW_ROW)) >= 7) set_wbyte(LOBBY_LIST_WINDOW_ROW, 0);
    {
      const u32 pages = psp_load_u8(window() + LOBBY_LIST_WINDOW_TITLE_LIST_PAGES);
      // With 3 pages, left from page 0 gives -1 and then 2, and right from page 2 gives 3 and then
      // 0.
      if (kit::as_signed(wbyte(LOBBY_LIST_WINDOW_PAGE)) < 0)
        set_wbyte(LOBBY_LIST_WINDOW_PAGE, kit::sub(pages, 1));
      if (kit::as_signed(wbyte(LOBBY_LIST_WINDOW_PAGE)) >= kit::as_signed(pages))
        set_wbyte(LOBBY_LIST_WINDOW_PAGE, 0);
    }
    // In a list of one page, left and right wrap back to the same page, so no sound is played.
    if (wbyte(LOBBY_LIST_WINDOW_PAGE) != reg(R_S4)) KIT_CALL_NOADDR_WITH(16, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_PAGE, 0, 0, 0, 0, 0, ::kit::stacked(0));
    // Confirming comes after the wrapping, so the row and page used below are already in range.
    if ((reg(R_S2) & PAD_CROSS) != 0) {
      if (psp_load_u8(window() + LOBBY_LIST_WINDOW_STATE) == WORD_LIST) {
        // Entries are stored page after page, seven to a page: page 2, row 3 is entry 2 * 7 + 3 =
        // 17. The word's id is the first u16 of its entry.
        const u32 id = psp_load_u16(
            window() + LOBBY_LIST_WINDOW_TITLE_WORDS +
            kit::mul(wbyte(LOBBY_LIST_WINDOW_PAGE), TITLE_WORD_ENTRY_PER_PAGE * TITLE_WORD_ENTRY_SIZE) +
            kit::mul(wbyte(LOBBY_LIST_WINDOW_ROW), TITLE_WORD_ENTRY_SIZE));
        // An empty entry is refused and the list stays open.
        if (id == TITLE_WORD_ENTRY_NONE) {
          KIT_CALL_NOADDR_WITH(17, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
        } else {
          // The list states do not move the field cursor, so it still names the title word the
          // player opened; the words are u16, hence the factor 2.
          psp_store_u16(
              reg(R_S1) + RECORD_SHEET_TITLE_WORDS + kit::mul(2, wbyte(LOBBY_LIST_WINDOW_CURSOR)),
              id);
          set_wbyte(LOBBY_LIST_WINDOW_STATE, FIELDS);
          KIT_CALL_NOADDR_WITH(18, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
        }
      } else {
        // In the fixed list the position itself is the value stored: page 1, row 2 gives 1 * 7 + 2
        // = 9. It must be below the count, so with 9 words position 9 is refused and 8 is the last
        // one accepted.
        const u32 k = kit::add(kit::mul(wbyte(LOBBY_LIST_WINDOW_PAGE), TITLE_WORD_ENTRY_PER_PAGE),
                               wbyte(LOBBY_LIST_WINDOW_ROW));
        if (kit::as_signed(k) <
            kit::as_signed(psp_load_u32(window() + LOBBY_LIST_WINDOW_TITLE_LIST_COUNT))) {
          // The fixed word is the second of the three title words, so the offset is constant.
          psp_store_u16(reg(R_S1) + RECORD_SHEET_TITLE_WORDS + 2, k);
          set_wbyte(LOBBY_LIST_WINDOW_STATE, FIELDS);
          KIT_CALL_NOADDR_WITH(19, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
        } else {
          KIT_CALL_NOADDR_WITH(20, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
        }
      }
    } else if ((reg(R_S2) & PAD_CIRCLE) != 0) {
      // Going back leaves the record's title words as they were.
      set_wbyte(LOBBY_LIST_WINDOW_STATE, FIELDS);
      KIT_CALL_NOADDR_WITH(21, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
  } else if (psp_load_u8(window() + LOBBY_LIST_WINDOW_STATE) == COMMENT_KEYBOARD) {
    // While the keyboard is active this state does nothing. The first frame that finds it closed
    // stores the comment and returns to the field row.
    if (!keyboard_busy()) {
      reg(R_A0) = reg(R_S1) + RECORD_SHEET_COMMENT;
      reg(R_A1) = PROFILE_TITLE_EDITOR_COMMENT_BUFFER;
      reg(R_A2) = COMMENT_BYTES;
      KIT_CALL_NOADDR(22, memcpy);
      // This call is given the comment inside the record, so it has to come after the copy.
      reg(R_A0) = game_state();
      reg(R_A1) = reg(R_S1) + RECORD_SHEET_COMMENT;
      reg(R_A2) = 1;
      KIT_CALL_NOADDR(23, text_game_data_lookup);
      set_wbyte(LOBBY_LIST_WINDOW_STATE, FIELDS);
    }
  } else if (psp_load_u8(window() + LOBBY_LIST_WINDOW_STATE) == VIEW) {
    if ((reg(R_S2) & PAD_L) != 0) {
      // Wraps from page 0 to page 8; the test works on the signed difference before anything is
      // stored.
      set_wbyte(LOBBY_LIST_WINDOW_VIEW_PAGE,
                kit::as_signed(kit::sub(wbyte(LOBBY_LIST_WINDOW_VIEW_PAGE), 1)) < 0
                    ? VIEW_PAGES - 1
                    : kit::sub(wbyte(LOBBY_LIST_WINDOW_VIEW_PAGE), 1));
      KIT_CALL_NOADDR_WITH(24, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_PAGE, 0, 0, 0, 0, 0, ::kit::stacked(0));
    } else if ((reg(R_S2) & PAD_R) != 0) {
      set_wbyte(LOBBY_LIST_WINDOW_VIEW_PAGE,
                kit::add(wbyte(LOBBY_LIST_WINDOW_VIEW_PAGE), 1) == VIEW_PAGES
                    ? 0
                    : kit::add(wbyte(LOBBY_LIST_WINDOW_VIEW_PAGE), 1));
      KIT_CALL_NOADDR_WITH(25, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_PAGE, 0, 0, 0, 0, 0, ::kit::stacked(0));
    } else if ((reg(R_S2) & PAD_CIRCLE) != 0) {
      set_wbyte(LOBBY_LIST_WINDOW_STATE, FIELDS);
      KIT_CALL_NOADDR_WITH(26, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
    } else {
      // Buttons not used for paging or leaving belong to the page shown. The jump skips the resets
      // below, which would otherwise put the page's cursors back to 0 on each such frame.
      reg(R_A0) = window();
      reg(R_A1) = reg(R_S2);
      reg(R_A2) = reg(R_S1);
      KIT_CALL_NOADDR(27, profile_page_input);
      goto common_end;
    }
    // Reached after L, R or circle. A newly chosen page starts with its cursors at 0, and after
    // circle the field row starts on the first title word.
    set_wbyte(LOBBY_LIST_WINDOW_CURSOR, 0);
    set_wbyte(LOBBY_LIST_WINDOW_ENTRY_CURSOR, 0);
    set_wbyte(LOBBY_LIST_WINDOW_VIEW_TOGGLE, 0);
  }
common_end:
  // Outside the state chain, so START marks the words as seen whatever the state, provided a list
  // has been opened.
  if ((reg(R_S2) & PAD_START) != 0) {
    EDITOR_WORDS_SEEN(28);
  }
  {
    // The state is read again because the code above may have changed it. In the list states the
    // list is drawn first and the edit window after it; the viewer gets whatever is not named
    // here.
    const u32 state = psp_load_u8(window() + LOBBY_LIST_WINDOW_STATE);
    if (state == WORD_LIST || state == FIXED_WORD_LIST) {
      reg(R_A0) = window();
      reg(R_A1) = game_state() + GS_WORDS_SEEN;
      KIT_CALL_NOADDR(29, title_word_list_draw);
      goto edit_window;
    }
    if (state == PREPARE || state == FIELDS || state == COMMENT_KEYBOARD) goto edit_window;
  }
  reg(R_A0) = window();
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = wbyte(LOBBY_LIST_WINDOW_VIEW_PAGE);
  KIT_CALL_NOADDR(30, profile_viewer_draw);
  goto result;
edit_window:
  reg(R_A0) = window();
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = wbyte(LOBBY_LIST_WINDOW_CURSOR);
  KIT_CALL_NOADDR(31, profile_title_edit_draw);
result:
  // The keyboard is checked again after the state code, so what counts is its condition at the end
  // of the call. START is added to the result and does not replace the circle bit; both can be
  // returned together.
  if (!keyboard_busy()) reg(R_S0) = reg(R_S0) | (reg(R_S2) & PAD_START);
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
}

#undef EDITOR_WORDS_SEEN

}  // namespace game::eboot
