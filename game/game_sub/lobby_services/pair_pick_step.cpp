// One frame of the pair-pick dialog: the pad moves the cursor and pages, records the two picks,
// confirms the pair and, where the pair costs a fee, the payment; then the list, the picks, the
// confirmation and the payment prompt are drawn. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/lobby_services/lobby_menu_common.h"
#include "game/game_sub/lobby_services/roster_record.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/work_area.h"
#include "game_records/game_sub/lobby_roster.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_task/globals.h"

namespace game::game_sub {

using kit::reg;

namespace {

// The frame: the layout shifts' copy, the eight line ids, the title, the payment window's element
// record and the payment text, then the saved registers.
constexpr u32 FRAME = 416;
// The areas are packed in order: seven shift words fill +16 to +44, eight halfword ids +48 to +64,
// the title has 32 bytes up to +96, the element record 20 bytes, and the payment text 256 bytes up
// to the saved registers at +384. Enlarging one means moving all those after it.
constexpr u32 SHIFTS = 16;
constexpr u32 LINE_IDS = 48;
constexpr u32 TITLE = 64;
constexpr u32 PAYMENT_ELEMENT = 96;
constexpr u32 PAYMENT_TEXT = 128;

// Entries offered by member 0's level (the s8 at OFFERED_BY_LEVEL + level).
constexpr u32 SHIFT_PAIRS = 7;
// The dialog's UI element records and the halfwords the layout shift writes into them.
// The entries' names by group row, and the dialog's own message ids.

constexpr u32 LINES = 8;
// Two pages of eight lines; also the bound on positions read from the list order when the lines
// are drawn.
constexpr u32 ENTRIES = 16;
// The fewest offered entries that need a second page, since eight still fit on the first.
constexpr u32 PAGED = 9;
constexpr u32 DRAW_LAYER = 9;
constexpr u32 GLYPH = 14;
constexpr u32 ALPHA = 255;
constexpr u32 ATTR_PLAIN = 0;
constexpr u32 ATTR_NO_PICK = 3;
constexpr u32 ATTR_PICKED = 5;
constexpr u32 ATTR_GREY = 10;
constexpr u32 COLOUR_CHOICE = 0x8000C040;
constexpr u32 COLOUR_DIMMED = 0x80808080;
// Read as signed this is -1, so the title panel's arguments can test for a missing pick with a
// plain "less than 0".
constexpr u32 NO_PICK = 0xFFFFFFFFu;

constexpr u32 BUTTON_UP = 0x10;
constexpr u32 BUTTON_DOWN = 0x40;
// Two buttons in one mask: with only two pages, either of them flips to the other page.
constexpr u32 BUTTON_PAGE = 0xA0;
constexpr u32 BUTTON_VERTICAL = 0x50;
constexpr u32 SOUND_PAID = 8;

// The steps run 0 (first pick), 1 (second pick), 2 (confirm the pair) and 3 (confirm the payment,
// entered only when the fee is not 0).
constexpr u32 STEP_PAIR = 2;
constexpr u32 STEP_PAYMENT = 3;

// Works only once s0 holds the roster. The helpers built on it read memory at each call, so a
// field changed by the input half is seen at its new value by the drawing half.
u32 roster(u32 field) { return kit::add(reg(R_S0), field); }
u32 field(u32 f) { return psp_load_u32(roster(f)); }
void set_field(u32 f, u32 v) { psp_store_u32(roster(f), v); }
u32 stack(u32 offset) { return kit::add(reg(R_SP), offset); }
// Used for decisions and the payment choice, while cursor, page and prompt moves in the earlier
// steps test repeat().
u32 pressed() { return psp_load_u32(PAD_PRESSED_WORD); }
// The loaded word is itself tested as a button mask; it is not followed as an address.
u32 repeat() { return psp_load_u32(PAD_LATCHED_PTR); }
// Entry word K of the list order.
u32 order(u32 k) { return field(kit::add(LOBBY_ROSTER_LIST_ORDER, kit::sll(k, 2))); }
// Each group row holds 16 halfwords (32 bytes), indexed by the entry word and not by its position
// in the list. Row 2, entry 3 is read at 2 * 32 + 3 * 2 = 70 bytes into the table.
u32 name_id(u32 entry) {
  return psp_load_u16(kit::add(kit::add(PAIR_PICK_STEP_ENTRY_NAMES, kit::sll(field(LOBBY_ROSTER_GROUP_ROW), 5)), kit::sll(entry, 1)));
}

}  // namespace

// 0x09c1cb38 pair_pick_step: a0 the LobbyRoster; v0 = -1 when the player left the dialog, 1 when
// the pair is picked (and paid where it costs), else 0 after the frame's drawing. 416-byte
// frame: the layout shifts +16, the line ids +48, the title +64, the payment element +96 and
// text +128; s0 (the roster) +384, s1 (the entries offered) +388, s2 (the fee) +392, s3 (the
// line) +396, s4 (the payment text) +400, ra +408. The loops of the drawing start at 0x09c1cf58
// (the shifts), 0x09c1d038 (the line ids) and 0x09c1d1a0 (the lines); 0x09c1d5f8 returns v0 as
// set.
constexpr kit::frame_layout PAIR_PICK_STEP_FRAME{
    FRAME, {{R_RA, 408}, {R_S4, 400}, {R_S3, 396}, {R_S2, 392}, {R_S1, 388}, {R_S0, 384}}};
KIT_ENTRIES(pair_pick_step, inner(0x09c1cf58), inner(0x09c1d038), inner(0x09c1d1a0), inner(0x09c1d5f8));
// Input is handled before the drawing, so a press shows in the same frame. The three exits with -1
// or 1 jump to done and draw nothing.
KIT_BODY(pair_pick_step) {
  KIT_BEGIN(pair_pick_step);
  KIT_FRAME_OPEN(PAIR_PICK_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  // The number of entries offered, kept in s1 because it must survive the calls: it gates paging,
  // limits what can be picked, and decides which lines are empty and grey.
  reg(R_S1) = kit::sext8(psp_load_u8(
      kit::add(OFFERED_BY_LEVEL, kit::sext8(psp_load_u8(roster_member(0) + ROSTER_RECORD_LEVEL)))));
  // The joined members are counted anew each frame and priced at once, so the fee shown and the
  // fee charged in a frame are the same s2. A count outside 1..5 gives 0, which makes the pair
  // free.
  KIT_CALL_NOADDR(1, roster_count_state3);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, pair_pick_cost);
  reg(R_S2) = reg(R_V0);
  // Paging comes before the step's own input, so a pick made in the same frame uses the new page.
  // It is shut off in the payment step, where left and right move the choice instead. The cursor
  // keeps its line.
  if (field(LOBBY_ROSTER_PICK_STEP) != STEP_PAYMENT && !kit::slt(reg(R_S1), PAGED) && (repeat() & BUTTON_PAGE) != 0) {
    KIT_CALL_NOADDR_WITH(3, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), MENU_SOUND_MOVE);
    set_field(LOBBY_ROSTER_PICK_PAGE, field(LOBBY_ROSTER_PICK_PAGE) ^ 1);
  }
  // One step's input is handled per frame: the branch is chosen from this value, and a step stored
  // inside it takes effect in the next frame's input.
  reg(R_V1) = field(LOBBY_ROSTER_PICK_STEP);
  if (reg(R_V1) == 0 || reg(R_V1) == 1) {
    if ((repeat() & BUTTON_UP) != 0) {
      KIT_CALL_NOADDR_WITH(4, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), MENU_SOUND_MOVE);
      reg(R_V1) = kit::sub(field(LOBBY_ROSTER_PICK_LINE), 1);
      // Wraps over all eight lines, however many are offered: 0 - 1 is below 0 and becomes 7. The
      // cursor may therefore rest on an empty line.
      set_field(LOBBY_ROSTER_PICK_LINE, kit::slt(reg(R_V1), 0) ? LINES - 1 : reg(R_V1));
    } else if ((repeat() & BUTTON_DOWN) != 0) {
      KIT_CALL_NOADDR_WITH(5, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), MENU_SOUND_MOVE);
      reg(R_V1) = kit::add(field(LOBBY_ROSTER_PICK_LINE), 1);
      set_field(LOBBY_ROSTER_PICK_LINE, reg(R_V1) == LINES ? 0 : reg(R_V1));
    } else if ((pressed() & MENU_BUTTON_CROSS) != 0) {
      reg(R_V1) = kit::add(kit::sll(field(LOBBY_ROSTER_PICK_PAGE), 3), field(LOBBY_ROSTER_PICK_LINE));
      // A press on an empty line does nothing and makes no sound. With 10 entries offered,
      // position 9 is accepted and position 10 is ignored.
      if (kit::slt(reg(R_V1), reg(R_S1))) {
        // The same entry can't be picked twice. Entry words are compared, not positions, because
        // the first pick was stored as an entry word.
        if (field(LOBBY_ROSTER_PICK_STEP) == 1 && order(reg(R_V1)) == field(LOBBY_ROSTER_FIRST_PICK)) {
          KIT_CALL_NOADDR_WITH(6, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR),
                               MENU_SOUND_REFUSED);
        } else {
          // The position moves to a saved register before the sound call, since v1 need not
          // survive it.
          reg(R_S3) = reg(R_V1);
          KIT_CALL_NOADDR_WITH(7, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR),
                               MENU_SOUND_ACCEPT);
          if (field(LOBBY_ROSTER_PICK_STEP) == 0) {
            set_field(LOBBY_ROSTER_FIRST_PICK, order(reg(R_S3)));
          } else {
            set_field(LOBBY_ROSTER_SECOND_PICK, order(reg(R_S3)));
            // The confirmation that follows opens on choice 0, whatever an earlier prompt left
            // behind.
            set_field(LOBBY_ROSTER_CHOICE, 0);
          }
          // Goes from 0 to 1 after the first pick and from 1 to STEP_PAIR after the second.
          set_field(LOBBY_ROSTER_PICK_STEP, kit::add(field(LOBBY_ROSTER_PICK_STEP), 1));
        }
      }
    } else if ((pressed() & MENU_BUTTON_CIRCLE) != 0) {
      KIT_CALL_NOADDR_WITH(8, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), MENU_SOUND_BACK);
      // Backing out of step 0 leaves the dialog; from step 1 it only drops the first pick and
      // returns to step 0.
      if (field(LOBBY_ROSTER_PICK_STEP) == 0) {
        reg(R_V0) = 0xFFFFFFFFu;
        goto done;
      }
      set_field(LOBBY_ROSTER_FIRST_PICK, NO_PICK);
      set_field(LOBBY_ROSTER_PICK_STEP, 0);
    }
  } else if (reg(R_V1) == STEP_PAIR) {
    if ((repeat() & BUTTON_VERTICAL) != 0) {
      KIT_CALL_NOADDR_WITH(9, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), MENU_SOUND_MOVE);
      // Up and down act alike, as the prompt has two choices.
      set_field(LOBBY_ROSTER_CHOICE, field(LOBBY_ROSTER_CHOICE) ^ 1);
    } else if ((pressed() & MENU_BUTTON_CROSS) != 0 && field(LOBBY_ROSTER_CHOICE) == 0) {
      KIT_CALL_NOADDR_WITH(10, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR),
                           MENU_SOUND_ACCEPT);
      // Without a fee the pair is final here. The step returns to 0 but both picks stay in the
      // roster, where pair_outcome_sign reads them.
      if (reg(R_S2) == 0) {
        set_field(LOBBY_ROSTER_PICK_STEP, 0);
        reg(R_V0) = 1;
        goto done;
      }
      set_field(LOBBY_ROSTER_PICK_STEP, STEP_PAYMENT);
      set_field(LOBBY_ROSTER_CHOICE, 0);
    } else if ((pressed() & MENU_BUTTON_CROSS) != 0) {
      KIT_CALL_NOADDR_WITH(11, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), MENU_SOUND_BACK);
      reg(R_A0) = reg(R_S0);
      // Declining the pair starts over: both picks, the page and the cursor are cleared and the
      // group row is counted again. The circle button below is milder and drops only the second
      // pick.
      KIT_CALL_NOADDR(12, pair_pick_reset);
    } else if ((pressed() & MENU_BUTTON_CIRCLE) != 0) {
      KIT_CALL_NOADDR_WITH(13, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), MENU_SOUND_BACK);
      set_field(LOBBY_ROSTER_SECOND_PICK, NO_PICK);
      set_field(LOBBY_ROSTER_PICK_STEP, 1);
    }
  } else if (reg(R_V1) == STEP_PAYMENT) {
    if ((pressed() & MENU_BUTTON_LEFT) != 0) {
      // The move sound plays only when the choice really changes, so pressing left on choice 0 is
      // silent.
      if (field(LOBBY_ROSTER_CHOICE) != 0) {
        KIT_CALL_NOADDR_WITH(14, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR),
                             MENU_SOUND_MOVE);
        set_field(LOBBY_ROSTER_CHOICE, 0);
      }
    } else if ((pressed() & MENU_BUTTON_RIGHT) != 0) {
      if (field(LOBBY_ROSTER_CHOICE) != 1) {
        KIT_CALL_NOADDR_WITH(15, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR),
                             MENU_SOUND_MOVE);
        set_field(LOBBY_ROSTER_CHOICE, 1);
      }
    } else if ((pressed() & MENU_BUTTON_CROSS) != 0 && field(LOBBY_ROSTER_CHOICE) == 0) {
      KIT_CALL_NOADDR_WITH(16, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR),
                           MENU_SOUND_ACCEPT);
      KIT_CALL_NOADDR_WITH(17, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), SOUND_PAID);
      reg(R_A0) = roster_game_state();
      // The fee is taken by adding its negative: a fee of 300 is passed as -300. This is the only
      // place in the dialog that changes the balance.
      reg(R_A1) = kit::neg(reg(R_S2));
      KIT_CALL_NOADDR(18, eboot::balance_add_clamped);
      set_field(LOBBY_ROSTER_PICK_STEP, 0);
      reg(R_V0) = 1;
      goto done;
    } else if ((pressed() & MENU_BUTTON_CROSS) != 0) {
      KIT_CALL_NOADDR_WITH(19, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), MENU_SOUND_BACK);
      // Declining the payment goes back one step with both picks kept, and the pair prompt opens
      // on choice 0 again.
      set_field(LOBBY_ROSTER_PICK_STEP, STEP_PAIR);
      set_field(LOBBY_ROSTER_CHOICE, 0);
    } else if ((pressed() & MENU_BUTTON_CIRCLE) != 0) {
      KIT_CALL_NOADDR_WITH(20, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), MENU_SOUND_BACK);
      // Circle takes two presses to leave: the first moves the choice from 0 to 1, the second
      // returns to the pair prompt.
      if (field(LOBBY_ROSTER_CHOICE) == 0) {
        set_field(LOBBY_ROSTER_CHOICE, 1);
      } else {
        set_field(LOBBY_ROSTER_PICK_STEP, STEP_PAIR);
        set_field(LOBBY_ROSTER_CHOICE, 0);
      }
    }
  }

  // The drawing: the layout shift of the language (v1 the pair copied, a0 the copy).
  reg(R_V1) = 0;
  // The test sits at the end of the loop, so v1 runs from 0 to 6 and the copy ends just below the
  // line ids.
  reg(R_A0) = stack(SHIFTS);
  for (;;) {
    KIT_LABEL(0x09c1cf58);
    psp_store_u32(kit::add(reg(R_A0), kit::sll(reg(R_V1), 2)), psp_load_u32(kit::add(SHIFT_TABLE, kit::sll(reg(R_V1), 2))));
    reg(R_V1) = kit::add(reg(R_V1), 1);
    if (reg(R_V1) == SHIFT_PAIRS) break;
  }
  {
    // One word per language, dx in the low half and dy in the high half, both signed. The language
    // must be 0..6 to stay within the copy.
    const u32 pair = kit::add(stack(SHIFTS), kit::sll(psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_LANGUAGE), 2));
    const u32 dx = kit::sext16(psp_load_u16(pair));
    const u32 dy = kit::sext16(psp_load_u16(pair + 2));
    // The prompt grows leftwards while its right edge stays at 306: dx = 10 gives x 200 and width
    // 106. The text likewise ends at 300. The values start from constants each frame, so shifts
    // don't add up.
    psp_store_u16(PROMPT, kit::sub(210, dx) & 0xFFFF);
    psp_store_u16(PAIR_PICK_STEP_PROMPT_WIDTH, kit::add(dx, 96) & 0xFFFF);
    psp_store_u16(PROMPT_Y, kit::sub(218, dy) & 0xFFFF);
    psp_store_u16(PROMPT_TEXT_X, kit::sub(216, dx) & 0xFFFF);
    psp_store_u16(PROMPT_TEXT_WIDTH, kit::add(dx, 84) & 0xFFFF);
  }
  // The page's line ids: page 1 from entry word 8 on; lines past the entries offered are empty.
  reg(R_A1) = kit::sll(field(LOBBY_ROSTER_PICK_PAGE), 3);
  // The number of filled lines on this page. With 12 entries offered, page 0 has 8 and page 1 has
  // 12 - 8 = 4; with fewer than 8, page 1 would have none.
  reg(R_A2) = field(LOBBY_ROSTER_PICK_PAGE) == 0 ? (kit::slt(reg(R_S1), LINES) ? reg(R_S1) : LINES)
                                                 : (kit::slt(reg(R_S1), LINES) ? 0 : kit::sub(reg(R_S1), LINES));
  reg(R_V1) = 0;
  for (;;) {
    KIT_LABEL(0x09c1d038);
    // Entry words are turned into message ids here; the line loop below fetches the texts by these
    // ids, empty lines included.
    psp_store_u16(kit::add(stack(LINE_IDS), kit::sll(reg(R_V1), 1)),
                  kit::slt(reg(R_V1), reg(R_A2)) ? name_id(order(kit::add(reg(R_A1), reg(R_V1)))) : psp_load_u16(MESSAGE_EMPTY_LINE));
    reg(R_V1) = kit::add(reg(R_V1), 1);
    if (reg(R_V1) == LINES) break;
  }
  psp_store_u8(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_DRAW_LAYER, DRAW_LAYER);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(21, eboot::text_set_layer);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(22, eboot::ui_emit_2d_state);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = GLYPH;
  reg(R_A2) = GLYPH;
  KIT_CALL_NOADDR(23, eboot::text_set_attr_pair);
  // The title, centred on the list window.
  KIT_CALL_NOADDR_WITH(24, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR),
                       psp_load_u16(PAIR_PICK_STEP_MESSAGE_TITLE));
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = stack(TITLE);
  KIT_CALL_NOADDR(25, eboot::sprintf);
  reg(R_A0) = roster_game_state();
  reg(R_A1) = stack(TITLE);
  // The centre of the window: its x plus half its width, an odd width rounding down.
  reg(R_A2) = kit::add(kit::srl(psp_load_u16(LIST_WINDOW_WIDTH), 1), psp_load_u16(LIST_WINDOW_X));
  reg(R_A3) = GLYPH;
  KIT_CALL_NOADDR(26, eboot::text_x_centered);
  psp_store_u16(LIST_TITLE_X, kit::sub(reg(R_V0), 12) & 0xFFFF);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = LIST_WINDOW_X;
  reg(R_A2) = stack(TITLE);
  // The cursor's line is passed while either pick is missing. Once both are made, -1 takes its
  // place, as the list no longer accepts a pick.
  reg(R_A3) = kit::slt(field(LOBBY_ROSTER_FIRST_PICK), 0) || kit::slt(field(LOBBY_ROSTER_SECOND_PICK), 0)
                  ? field(LOBBY_ROSTER_PICK_LINE)
                  : 0xFFFFFFFFu;
  reg(R_T0) = ALPHA;
  reg(R_T1) = 1;
  KIT_CALL_NOADDR(27, eboot::ui_list_panel_draw);
  // The same threshold as the paging input, so the page is shown only where it can be turned.
  if (!kit::slt(reg(R_S1), PAGED)) {
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = LIST_WINDOW_X;
    reg(R_A2) = field(LOBBY_ROSTER_PICK_PAGE);
    reg(R_A3) = 2;
    reg(R_T0) = 0;
    reg(R_T1) = 0;
    KIT_CALL_NOADDR(28, eboot::ui_number_text_draw);
  }
  // The eight lines: greyed past the entries offered and, with both picks made, all but them.
  reg(R_S3) = 0;
  for (;;) {
    KIT_LABEL(0x09c1d1a0);
    reg(R_V1) = kit::add(kit::sll(field(LOBBY_ROSTER_PICK_PAGE), 3), reg(R_S3));
    // With page 0 or 1 the position is at most 8 + 7 = 15, so each line passes; the test keeps
    // reads of the list order within its 16 entries.
    if (kit::slt(reg(R_V1), ENTRIES)) {
      // This test must come first: a position past the offered entries is grey whatever its entry
      // word holds.
      if (!kit::slt(reg(R_V1), reg(R_S1))) {
        reg(R_S4) = ATTR_GREY;
      } else if (order(reg(R_V1)) == field(LOBBY_ROSTER_FIRST_PICK) || order(reg(R_V1)) == field(LOBBY_ROSTER_SECOND_PICK)) {
        reg(R_S4) = ATTR_PICKED;
      } else if (field(LOBBY_ROSTER_FIRST_PICK) == NO_PICK || field(LOBBY_ROSTER_SECOND_PICK) == NO_PICK) {
        // While a pick is still open, the other offered entries stay plain to show that they can
        // be chosen.
        reg(R_S4) = ATTR_PLAIN;
      } else {
        reg(R_S4) = ATTR_GREY;
      }
      KIT_CALL_NOADDR_WITH(29, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR),
                           psp_load_u16(kit::add(stack(LINE_IDS), kit::sll(reg(R_S3), 1))));
      // The text is taken out of v0 first, to be the fifth argument. The line counter and
      // attribute sit in s3 and s4 so that they outlast the text call.
      reg(R_T0) = reg(R_V0);
      reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
      reg(R_A1) = kit::sext16(psp_load_u16(LIST_LINE_X));
      // The y of a line is the first line's y plus the line number times the step, cut to 16 bits.
      reg(R_A2) = kit::add(psp_load_u16(LIST_LINE_Y), kit::mul(reg(R_S3), psp_load_u16(LIST_LINE_STEP))) & 0xFFFF;
      reg(R_A3) = reg(R_S4);
      KIT_CALL_NOADDR(30, eboot::text_printf_attr);
    }
    reg(R_S3) = kit::add(reg(R_S3), 1);
    if (reg(R_S3) == LINES) break;
  }
  // The two picks under their labels; a pick not yet made ends the drawing with its placeholder.
  KIT_CALL_NOADDR_WITH(31, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR),
                       psp_load_u16(MESSAGE_FIRST_LABEL));
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = FIRST_LABEL;
  reg(R_A3) = ALPHA;
  KIT_CALL_NOADDR(32, eboot::ui_text_line_draw);
  if (field(LOBBY_ROSTER_FIRST_PICK) == NO_PICK) {
    KIT_CALL_NOADDR_WITH(33, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR),
                         psp_load_u16(MESSAGE_NO_PICK));
    // v0 still holds the text fetched by the call just before, so no other call may come between
    // the two.
    KIT_CALL_NOADDR_WITH(34, eboot::text_printf_attr, psp_load_u32(TEXT_SYSTEM_PTR),
                         kit::sext16(psp_load_u16(FIRST_PICK_X)),
                         kit::add(psp_load_u16(FIRST_PICK_Y), psp_load_u32(FIRST_PICK_DY)) & 0xFFFF,
                         ATTR_NO_PICK, reg(R_V0));
    // Without a first pick neither the second label nor the prompt is drawn, but the value box
    // still is and the frame still returns 0.
    goto box;
  }
  KIT_CALL_NOADDR_WITH(35, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR),
                       name_id(field(LOBBY_ROSTER_FIRST_PICK)));
  KIT_CALL_NOADDR_WITH(36, eboot::text_printf_attr, psp_load_u32(TEXT_SYSTEM_PTR),
                       kit::sext16(psp_load_u16(FIRST_PICK_X)),
                       kit::add(psp_load_u16(FIRST_PICK_Y), psp_load_u32(FIRST_PICK_DY)) & 0xFFFF, ATTR_PLAIN,
                       reg(R_V0));
  KIT_CALL_NOADDR_WITH(37, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR),
                       psp_load_u16(MESSAGE_SECOND_LABEL));
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = SECOND_LABEL;
  reg(R_A3) = ALPHA;
  KIT_CALL_NOADDR(38, eboot::ui_text_line_draw);
  if (field(LOBBY_ROSTER_SECOND_PICK) == NO_PICK) {
    KIT_CALL_NOADDR_WITH(39, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR),
                         psp_load_u16(MESSAGE_NO_PICK));
    KIT_CALL_NOADDR_WITH(40, eboot::text_printf_attr, psp_load_u32(TEXT_SYSTEM_PTR),
                         kit::sext16(psp_load_u16(SECOND_PICK_X)),
                         kit::add(psp_load_u16(SECOND_PICK_Y), psp_load_u32(SECOND_PICK_DY)) & 0xFFFF,
                         ATTR_NO_PICK, reg(R_V0));
    goto box;
  }
  KIT_CALL_NOADDR_WITH(41, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR),
                       name_id(field(LOBBY_ROSTER_SECOND_PICK)));
  KIT_CALL_NOADDR_WITH(42, eboot::text_printf_attr, psp_load_u32(TEXT_SYSTEM_PTR),
                       kit::sext16(psp_load_u16(SECOND_PICK_X)),
                       kit::add(psp_load_u16(SECOND_PICK_Y), psp_load_u32(SECOND_PICK_DY)) & 0xFFFF,
                       ATTR_PLAIN, reg(R_V0));
  // The two-way prompt; in the payment step dimmed, with the payment window.
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = PROMPT;
  reg(R_A2) = 0;
  reg(R_T0) = ALPHA;
  reg(R_T1) = 1;
  if (field(LOBBY_ROSTER_PICK_STEP) != STEP_PAYMENT) {
    // The colour lives in the prompt's own record, so it has to be stored before the panel is
    // drawn, and on both paths, or the other step's colour would remain.
    psp_store_u32(PROMPT_COLOUR, COLOUR_CHOICE);
    reg(R_A3) = field(LOBBY_ROSTER_CHOICE);
    KIT_CALL_NOADDR(43, eboot::ui_list_panel_draw);
    goto box;
  }
  psp_store_u32(PROMPT_COLOUR, COLOUR_DIMMED);
  // A fixed 0, because the choice field now belongs to the payment window and must not move the
  // prompt behind it.
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(44, eboot::ui_list_panel_draw);
  {
    // The payment window's record is rebuilt on the stack each frame. Its 224 and 209 are repeated
    // as the position of the payment text below, so the two places must change together.
    const u32 e = stack(PAYMENT_ELEMENT);
    psp_store_u16(e + 0, 216);
    psp_store_u16(e + 2, 200);
    psp_store_u16(e + 4, 256);
    psp_store_u16(e + 6, 64);
    psp_store_u8(e + 8, GLYPH);
    psp_store_u8(e + 9, GLYPH);
    psp_store_u8(e + 10, 0);
    psp_store_u8(e + 11, 0);
    psp_store_u16(e + 12, 224);
    psp_store_u16(e + 14, 209);
    psp_store_u32(e + 16, 16);
  }
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = stack(PAYMENT_ELEMENT);
  // No text is passed here, unlike the label calls: the payment text is composed afterwards and
  // drawn by its own call.
  reg(R_A2) = 0;
  reg(R_A3) = ALPHA;
  KIT_CALL_NOADDR(45, eboot::ui_text_line_draw);
  // The payment text with its last "$" replaced by the fee.
  KIT_CALL_NOADDR_WITH(46, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR),
                       psp_load_u16(MESSAGE_PAYMENT));
  // The original text is kept because printing the fee into the copy overwrites the "$" and ends
  // the string there. What follows the "$" can then only come from the original.
  reg(R_S4) = reg(R_V0);
  reg(R_A0) = stack(PAYMENT_TEXT);
  reg(R_A1) = reg(R_S4);
  KIT_CALL_NOADDR(47, eboot::strcpy);
  reg(R_A0) = stack(PAYMENT_TEXT);
  reg(R_A1) = '$';
  KIT_CALL_NOADDR(48, eboot::strrchr);
  // A text without "$" is shown as it was copied, with no fee in it.
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = FEE_FORMAT;
    reg(R_A2) = reg(R_S2);
    KIT_CALL_NOADDR(49, eboot::sprintf);
    // The same search in the original finds the matching "$", and the 1 added below skips it. For
    // "Pay $ now?" and a fee printed as 300, the copy is "Pay 300" and gains " now?".
    reg(R_A0) = reg(R_S4);
    reg(R_A1) = '$';
    KIT_CALL_NOADDR(50, eboot::strrchr);
    reg(R_A1) = kit::add(reg(R_V0), 1);
    reg(R_A0) = stack(PAYMENT_TEXT);
    KIT_CALL_NOADDR(51, eboot::strcat);
  }
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = 224;
  reg(R_A2) = 209;
  reg(R_A3) = ATTR_PLAIN;
  reg(R_T0) = stack(PAYMENT_TEXT);
  KIT_CALL_NOADDR(52, eboot::text_printf_attr);
  reg(R_A0) = roster_game_state();
  // The choice, 0 or 1, selects one of two record ids; the record found for it becomes the
  // argument of the option format, so the text drawn follows the choice.
  reg(R_A1) = psp_load_u16(kit::add(CHOICE_RECORD_IDS, kit::sll(field(LOBBY_ROSTER_CHOICE), 1)));
  KIT_CALL_NOADDR(53, eboot::game_data_table0_record);
  reg(R_T0) = reg(R_V0);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = 320;
  reg(R_A2) = 241;
  reg(R_A3) = OPTION_FORMAT;
  KIT_CALL_NOADDR(54, eboot::text_printf_layout);
box:
  // The counter the fee is paid from.
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(55, eboot::value_box_draw);
  // Set after the last call, which may overwrite v0; 0 tells the caller that the dialog is still
  // open.
  reg(R_V0) = 0;
done:
  // The early exits arrive with v0 already set to -1 or 1, so nothing from here on may change it
  // before the frame is closed.
  KIT_LABEL(0x09c1d5f8);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
