// The drawer of the item box's combine screen: the box list in the state's style, then by the
// state the headings and item lines of the first and second item with the information panel,
// and for the states that show a pair or a product the combination's detail lines (the product,
// its rating, its kind and the box's count). Some title layouts of the game's data are set from
// the system language first. It only queues drawing. Main thread only, while the lobby overlay
// is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/combination_record.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/work_area.h"
#include "game_records/lobby_task/box_screen_record.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {
namespace {

// Overlay data: layouts by language and the blocks of the item lines and detail lines.
constexpr u32 KINDS = 7;
// Indexes of game-data table 0 texts, halfwords of the main executable's data.
constexpr u32 FAILED_PRODUCT = 155;
// Passed as the slot of an item line when the item under the cursor fails its check; the item id
// is passed all the same.
constexpr u32 NO_SLOT = 0xFFFF;
constexpr u32 ATTR_NORMAL = 0, ATTR_PROMPT = 3, ATTR_GREYED = 10;

// The 176-byte frame: the heading offsets +16 (7 halfwords), the title widths +32 (7 pairs of
// halfwords), the icon offsets +60 and +76, the icon's draw layout +92 (40 bytes), s0 (the menu)
// +136, s1 (the language, then the list flags) +140, s2 (an item id or count) +144, ra +148.
constexpr u32 HEADINGS = 16, WIDTHS = 32, ICON_X = 60, ICON_Y = 76, ICON_LAYOUT = 92, FRAME = 176;

// The menu record is read through s0, which the body sets from a0 before using any of these
// helpers.
u32 menu() { return reg(R_S0); }
u32 byte_of(u32 offset) { return psp_load_u8(menu() + offset); }
u32 half_of(u32 offset) { return psp_load_u16(menu() + offset); }
// The state that steers the whole drawer: 1 and 2 choose the first and second item from the box, 3
// to 5 show the pair's details, and 6 shows the rolled product.
u32 kind() { return byte_of(BOX_SCREEN_RECORD_SUB_STATE); }
u32 language() { return psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_LANGUAGE); }
// An address relative to the current stack pointer, so it is valid only between opening the frame
// and returning.
u32 frame(u32 offset) { return kit::add(reg(R_SP), offset); }
// The item id is the first halfword of a 4-byte slot, so slot 3 is read at byte 12 of the box. The
// slot is cut to 16 bits but not checked against the box's size.
u32 box_item(u32 slot) { return psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_ITEM_BOX + 4 * (slot & 0xFFFF)); }
u32 detail_line(u32 k) {
  return kit::sext16(kit::add(psp_load_u16(COMBINE_DETAIL_Y), kit::mul(k, psp_load_u32(COMBINE_DETAIL_STEP))) & 0xFFFF);
}
// The x of the value column, five column factors right of the detail x; an x of 300 and a factor
// of 8 would give 340.
u32 second_column() {
  return kit::sext16(kit::add(psp_load_u16(COMBINE_DETAIL_X), kit::mul(5, psp_load_u8(COMBINE_COLUMN_FACTOR))) & 0xFFFF);
}
u32 detail_x() { return kit::sext16(psp_load_u16(COMBINE_DETAIL_X)); }

}  // namespace

// Looks up a text by the index stored at INDEX_ADDRESS and draws it in the given layout. The
// result moves from v0 to a2 before the draw call's other arguments are set. N is pasted with 0
// and 1 to number the two calls, so 95 makes 950 and 951, clear of the plain numbers 1 to 51.
#define TITLE_LINE(N, LAYOUT, INDEX_ADDRESS)                                               \
  KIT_CALL_NOADDR_WITH(N##0, eboot::game_data_table0_record, psp_load_u32(GAME_STATE_PTR), \
                       psp_load_u16(INDEX_ADDRESS));                                       \
  reg(R_A2) = reg(R_V0);                                                                   \
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                              \
  reg(R_A1) = (LAYOUT);                                                                    \
  reg(R_A3) = 255;                                                                         \
  KIT_CALL_NOADDR(N##1, eboot::ui_text_line_draw)

// The prompt over the item line being chosen: at the heading offset of the language plus three
// line steps.
#define CHOOSE_PROMPT_LINE(N, X_ADDRESS, Y_ADDRESS, STEP_ADDRESS)                                   \
  KIT_CALL_NOADDR_WITH(N##0, eboot::game_data_table0_record, psp_load_u32(GAME_STATE_PTR),          \
                       psp_load_u16(COMBINE_CHOOSE_PROMPT_ID));                                     \
  reg(R_T1) = reg(R_V0);                                                                            \
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);                                                        \
  reg(R_A1) = kit::sext16(kit::add(kit::add(psp_load_u16(frame(HEADINGS + 2 * language())),         \
                                            kit::mul(3, psp_load_u32(STEP_ADDRESS))),               \
                                   psp_load_u16(X_ADDRESS)) & 0xFFFF);                              \
  reg(R_A2) = kit::sext16(psp_load_u16(Y_ADDRESS));                                                 \
  reg(R_A3) = ATTR_PROMPT;                                                                          \
  reg(R_T0) = TEXT_FORMAT;                                                                          \
  KIT_CALL_NOADDR(N##1, eboot::text_printf_attr)

// 0x09ae3d30 item_box_combine_draw: a0 the menu; the parts through the cases of the table at
// 0x09b0fbe8 (0x09ae3e18 the information panel, 0x09ae3e90 the second item, 0x09ae4020 the first
// item, 0x09ae420c the detail lines).
constexpr kit::frame_layout ITEM_BOX_COMBINE_DRAW_FRAME{
    FRAME, {{R_S0, 136}, {R_S1, 140}, {R_S2, 144}, {R_RA, 148}}};
// The inner addresses match the KIT_LABEL lines in the body; the jump through the case table goes
// to one of these parts.
KIT_ENTRIES(item_box_combine_draw, inner(0x09ae3e18), inner(0x09ae3e90), inner(0x09ae4020), inner(0x09ae420c));
// The parts stand in the order panel, second item, first item, details, and control falls through
// from the entry that the table picks. Entering at the second item therefore also draws the first,
// while entering at the first skips the second. Moving a part would change what the parts before
// it draw.
KIT_BODY(item_box_combine_draw) {
  KIT_BEGIN(item_box_combine_draw);
  KIT_FRAME_OPEN(ITEM_BOX_COMBINE_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  // Copies 14 bytes, one halfword for each of seven languages. The prompt lines index this copy by
  // language, so it must be filled before the jump, and the language must be 0 to 6.
  for (u32 k = 0; k < 14; k += 2) psp_store_u16(frame(HEADINGS + k), psp_load_u16(COMBINE_HEADING_X_BY_LANGUAGE + k));
  reg(R_S1) = 0;
  // The dialog's bit goes into the list flags first; states 1 and 2 add their own bit to it,
  // giving 0x900 or 0x1100 with a dialog and 0x800 or 0x1000 without.
  if (byte_of(BOX_SCREEN_RECORD_SELECT_DIALOG) != 0) {
    reg(R_S1) = 256;
    reg(R_A0) = menu();
    KIT_CALL_NOADDR(1, box_caption_draw);
  }
  if (kind() == 1) {
    reg(R_S1) |= 0x800;
  } else if (kind() == 2) {
    reg(R_S1) |= 0x1000;
  } else {
    // A plain assignment: outside states 1 and 2 the list gets 0x2020 whether or not a dialog is
    // open.
    reg(R_S1) = 0x2020;
  }
  reg(R_A0) = menu();
  reg(R_A1) = kit::sext16(half_of(BOX_SCREEN_RECORD_ITEM_CURSOR));
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(2, box_list_draw);
  // The case table is read for states 0 to 6. A larger state would index past those entries, so it
  // goes straight to the details, where it draws nothing.
  if (kind() >= KINDS) goto detail;
  KIT_JUMP(psp_load_u32(COMBINE_KIND_CASES + 4 * kind()));

  KIT_LABEL(0x09ae3e18);  // the information panel
  if (byte_of(BOX_SCREEN_RECORD_ERROR) == 2) {
    KIT_CALL_NOADDR_WITH(3, box_help_line_draw, menu(), 5,
                         psp_load_u16(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_ENTRY_CODE), 0xFFFFFFFF);
  } else if (byte_of(BOX_SCREEN_RECORD_ERROR) <= 1) {
    KIT_CALL_NOADDR_WITH(4, box_help_line_draw, menu(), 1,
                         psp_load_u16(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_ENTRY_CODE), 0xFFFFFFFF);
  }
  // State 3 goes on to draw both items under the panel; other states that enter at the panel skip
  // to the details.
  if (kind() != 3) goto detail;

  KIT_LABEL(0x09ae3e90);  // the second item
  TITLE_LINE(95, COMBINE_SECOND_TITLE, COMBINE_SECOND_HEADING_ID);
  // In state 2 the second item is still being chosen, so the line follows the box cursor and
  // carries a prompt. In other states the item was settled earlier and comes from the stored slot
  // and id.
  if (kind() == 2) {
    CHOOSE_PROMPT_LINE(6, COMBINE_SECOND_X, COMBINE_SECOND_Y, COMBINE_SECOND_STEP);
    // Held in s2 because the id is needed again after the check below has overwritten the argument
    // registers.
    reg(R_S2) = box_item(half_of(BOX_SCREEN_RECORD_ITEM_CURSOR));
    reg(R_A0) = menu();
    reg(R_A1) = half_of(BOX_SCREEN_RECORD_GIFT_ITEM_A);
    reg(R_A2) = reg(R_S2);
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(7, item_pair_combinable);
    // The check's answer is still in v0 and is read while these arguments are built, so no call
    // may come between. A result other than 1 swaps the slot for NO_SLOT. The line stands one step
    // below the y base.
    KIT_CALL_NOADDR_WITH(8, item_line_draw, menu(), kit::sext16(psp_load_u16(COMBINE_SECOND_X)),
                         kit::sext16(kit::add(psp_load_u16(COMBINE_SECOND_Y), psp_load_u32(COMBINE_SECOND_STEP)) & 0xFFFF),
                         reg(R_V0) == 1 ? half_of(BOX_SCREEN_RECORD_ITEM_CURSOR) : NO_SLOT, reg(R_S2), 0);
  } else {
    KIT_CALL_NOADDR_WITH(9, item_line_draw, menu(), kit::sext16(psp_load_u16(COMBINE_SECOND_X)),
                         kit::sext16(kit::add(psp_load_u16(COMBINE_SECOND_Y), psp_load_u32(COMBINE_SECOND_STEP)) & 0xFFFF),
                         half_of(BOX_SCREEN_RECORD_GIFT_SLOT_B), half_of(BOX_SCREEN_RECORD_GIFT_ITEM_B), 1);
  }

  KIT_LABEL(0x09ae4020);  // the first item
  TITLE_LINE(10, COMBINE_FIRST_TITLE, FIRST_HEADING);
  // The same split as for the second item, with state 1 as the choosing one. The check here takes
  // the slot and its item, since there is no partner yet.
  if (kind() == 1) {
    CHOOSE_PROMPT_LINE(11, COMBINE_FIRST_X, COMBINE_FIRST_Y, COMBINE_FIRST_STEP);
    reg(R_S2) = box_item(half_of(BOX_SCREEN_RECORD_ITEM_CURSOR));
    reg(R_A0) = half_of(BOX_SCREEN_RECORD_ITEM_CURSOR);
    reg(R_A1) = reg(R_S2);
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(12, item_present);
    KIT_CALL_NOADDR_WITH(13, item_line_draw, menu(), kit::sext16(psp_load_u16(COMBINE_FIRST_X)),
                         kit::sext16(kit::add(psp_load_u16(COMBINE_FIRST_Y), psp_load_u32(COMBINE_FIRST_STEP)) & 0xFFFF),
                         reg(R_V0) == 1 ? half_of(BOX_SCREEN_RECORD_ITEM_CURSOR) : NO_SLOT, reg(R_S2), 0);
  } else {
    KIT_CALL_NOADDR_WITH(14, item_line_draw, menu(), kit::sext16(psp_load_u16(COMBINE_FIRST_X)),
                         kit::sext16(kit::add(psp_load_u16(COMBINE_FIRST_Y), psp_load_u32(COMBINE_FIRST_STEP)) & 0xFFFF),
                         half_of(BOX_SCREEN_RECORD_GIFT_SLOT_A), half_of(BOX_SCREEN_RECORD_GIFT_ITEM_A), 1);
  }
  // The later states have their help line from the panel part, so this one is kept to the states
  // up to 2. An open dialog changes the help line from 0 to 5 and leaves out the menu table text.
  if (kind() <= 2) {
    if (byte_of(BOX_SCREEN_RECORD_SELECT_DIALOG) == 0) {
      KIT_CALL_NOADDR_WITH(15, box_help_line_draw, menu(), 0,
                           psp_load_u16(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_ENTRY_CODE), 0xFFFFFFFF);
      reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(16, eboot::menu_table_text_draw);
    } else {
      KIT_CALL_NOADDR_WITH(17, box_help_line_draw, menu(), 5,
                           psp_load_u16(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_ENTRY_CODE), 0xFFFFFFFF);
    }
  }

detail:
  KIT_LABEL(0x09ae420c);  // the detail lines
  // Copies 28 bytes, seven pairs of halfwords, one pair per language.
  for (u32 k = 0; k < 28; k += 2) psp_store_u16(frame(WIDTHS + k), psp_load_u16(COMBINE_TITLE_WIDTHS + k));
  // Takes the second halfword of the language's pair, for language 2 the one at byte 4 * 2 + 2 =
  // 10, and adds 156; a stored -20 gives 136. The sum goes into the shared title layout, so it
  // must be written before the detail title is drawn.
  psp_store_u16(COMBINE_DETAIL_TITLE_WIDTH, kit::add(kit::sext16(psp_load_u16(frame(WIDTHS + 4 * language() + 2))), 156));
  // State 6 has its own lines and is sorted out first. Of the rest, states 3 to 5 go on and the
  // others end here with no detail drawn.
  if (kind() == 6) goto single_item;
  if (kind() < 3 || kind() > 5) goto done;
  if (kind() == 3) {
    // The product's header.
    for (u32 k = 0; k < 14; k += 2) {
      // Both offset tables hold one halfword per language, copied side by side in one loop.
      psp_store_u16(frame(ICON_X + k), psp_load_u16(COMBINE_ICON_X_BY_LANGUAGE + k));
      psp_store_u16(frame(ICON_Y + k), psp_load_u16(COMBINE_ICON_Y_BY_LANGUAGE + k));
    }
    // The x offset is subtracted from 158 and the y offset added to 9: offsets of 10 and 4 put the
    // icon at 148 and 13. Both go into the shared layout before the next call, which gets that
    // layout as its source.
    psp_store_u16(COMBINE_PRODUCT_ICON, kit::sub(158, psp_load_u16(frame(ICON_X + 2 * language()))));
    psp_store_u16(COMBINE_PRODUCT_ICON_Y, kit::add(psp_load_u16(frame(ICON_Y + 2 * language())), 9));
    reg(R_A0) = frame(ICON_LAYOUT);
    reg(R_A1) = COMBINE_PRODUCT_ICON;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    reg(R_T0) = 0;
    KIT_CALL_NOADDR(18, eboot::ui_layout_copy_offset);
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    // The panel is drawn from the frame's copy of the layout, with the menu's choice byte passed
    // along.
    reg(R_A1) = frame(ICON_LAYOUT);
    reg(R_A2) = 0;
    reg(R_A3) = byte_of(BOX_SCREEN_RECORD_CHOICE);
    reg(R_T0) = 255;
    reg(R_T1) = 0;
    KIT_CALL_NOADDR(19, eboot::ui_list_panel_draw);
    KIT_CALL_NOADDR_WITH(20, eboot::game_data_table0_record, psp_load_u32(GAME_STATE_PTR),
                         psp_load_u16(COMBINE_PRODUCT_HEADING_ID));
    reg(R_T1) = reg(R_V0);
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    // The heading's position comes from halfwords 12 and 14 of the frame's copy, so this read
    // depends on the layout call above. The copy lies on the stack and outlasts the calls in
    // between.
    reg(R_A1) = kit::sext16(psp_load_u16(frame(ICON_LAYOUT + 12)));
    reg(R_A2) = kit::sext16(psp_load_u16(frame(ICON_LAYOUT + 14)));
    // An error greys the heading; without one it has the normal attribute.
    reg(R_A3) = byte_of(BOX_SCREEN_RECORD_ERROR) == 0 ? ATTR_NORMAL : ATTR_GREYED;
    reg(R_T0) = TEXT_FORMAT;
    KIT_CALL_NOADDR(21, eboot::text_printf_attr);
  }
  TITLE_LINE(22, COMBINE_DETAIL_TITLE, COMBINE_DETAIL_HEADING_ID);
  // This branch fills the same four lines as the learned case but never reads the pair record. The
  // rating line has its own placeholder text, and the other three share one.
  if (byte_of(BOX_SCREEN_RECORD_PAIR_UNLEARNED) != 0) {
    // Not learned yet: the placeholders, greyed.
    KIT_CALL_NOADDR_WITH(23, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), ATTR_GREYED);
    KIT_CALL_NOADDR_WITH(24, eboot::game_data_table0_record, psp_load_u32(GAME_STATE_PTR),
                         psp_load_u16(HIDDEN_TEXT_ID));
    KIT_CALL_NOADDR_WITH(25, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR), detail_x(), detail_line(1),
                         TEXT_FORMAT, reg(R_V0));
    KIT_CALL_NOADDR_WITH(26, eboot::game_data_table0_record, psp_load_u32(GAME_STATE_PTR),
                         psp_load_u16(COMBINE_UNKNOWN_VALUE_ID));
    KIT_CALL_NOADDR_WITH(27, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR), second_column(), detail_line(2),
                         TEXT_FORMAT, reg(R_V0));
    KIT_CALL_NOADDR_WITH(28, eboot::game_data_table0_record, psp_load_u32(GAME_STATE_PTR),
                         psp_load_u16(HIDDEN_TEXT_ID));
    KIT_CALL_NOADDR_WITH(29, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR), second_column(), detail_line(3),
                         TEXT_FORMAT, reg(R_V0));
    KIT_CALL_NOADDR_WITH(30, eboot::game_data_table0_record, psp_load_u32(GAME_STATE_PTR),
                         psp_load_u16(HIDDEN_TEXT_ID));
    KIT_CALL_NOADDR_WITH(31, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR), second_column(), detail_line(4),
                         TEXT_FORMAT, reg(R_V0));
    goto done;
  }
  // The printing calls below pass no attribute, so it is set beforehand; the placeholder branch
  // leaves the greyed one behind.
  KIT_CALL_NOADDR_WITH(32, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), ATTR_NORMAL);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  // The pair record is followed without a null check, so a state from 3 to 5 with the unlearned
  // byte at zero needs a valid pointer in the menu.
  reg(R_A1) = psp_load_u16(psp_load_u32(menu() + BOX_SCREEN_RECORD_PAIR_RECORD) + COMBINATION_RECORD_RESULT_ITEM);
  KIT_CALL_NOADDR(33, eboot::game_data_table1_record);
  KIT_CALL_NOADDR_WITH(34, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR), detail_x(), detail_line(1), TEXT_FORMAT,
                       reg(R_V0));
  reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
  reg(R_A1) = psp_load_u32(menu() + BOX_SCREEN_RECORD_PAIR_RECORD);
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(35, eboot::combination_record_rate);
  // The rating is the low byte taken as signed: 0x64 gives 100 and 0xFF gives -1. It stays in s2
  // because both the grade call and the print further down need it.
  reg(R_S2) = kit::sext8(reg(R_V0) & 0xFF);
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(36, eboot::combination_rate_grade);
  // The grade indexes a byte table of text attributes, so the rating's look follows its grade.
  KIT_CALL_NOADDR_WITH(37, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR),
                       psp_load_u8(kit::add(RATING_ATTRIBUTES, reg(R_V0))));
  KIT_CALL_NOADDR_WITH(38, eboot::game_data_table0_record, psp_load_u32(GAME_STATE_PTR),
                       psp_load_u16(COMBINE_RATING_FORMAT_ID));
  // The format string is itself a game text, looked up just before, and the rating is its
  // argument.
  KIT_CALL_NOADDR_WITH(39, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR), second_column(), detail_line(2),
                       reg(R_V0), reg(R_S2));
  // Puts the normal attribute back, or the kind name would be printed in the rating's.
  KIT_CALL_NOADDR_WITH(40, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), ATTR_NORMAL);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = psp_load_u32(menu() + BOX_SCREEN_RECORD_PAIR_RECORD);
  KIT_CALL_NOADDR(41, eboot::record_kind_name_text);
  KIT_CALL_NOADDR_WITH(42, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR), second_column(), detail_line(3),
                       TEXT_FORMAT, reg(R_V0));
  reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
  reg(R_A1) = half_of(BOX_SCREEN_RECORD_SHOWN_PRODUCT);
  // The total for the shown product is left in v0 and moves to t1 below; setting the registers in
  // between makes no call, so it is still intact there.
  KIT_CALL_NOADDR(43, eboot::item_store_total);
  reg(R_A0) = menu();
  reg(R_A1) = second_column();
  reg(R_A2) = detail_line(4);
  reg(R_A3) = 0;
  reg(R_T0) = half_of(BOX_SCREEN_RECORD_SHOWN_PRODUCT);
  reg(R_T1) = reg(R_V0);
  KIT_CALL_NOADDR(44, item_count_draw);
  goto done;

single_item:
  // The rolled product: its name, its count (1 after a failure) and the box's count.
  reg(R_S2) = half_of(BOX_SCREEN_RECORD_ROLLED_PRODUCT);
  // The title index is a halfword counted from FIRST_HEADING: number 8, at byte 16, for the failed
  // product and number 7, at byte 14, for any other.
  TITLE_LINE(45, COMBINE_DETAIL_TITLE, FIRST_HEADING + 2 * (reg(R_S2) == FAILED_PRODUCT ? 8 : 7));
  KIT_CALL_NOADDR_WITH(46, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), ATTR_NORMAL);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(47, eboot::game_data_table1_record);
  KIT_CALL_NOADDR_WITH(48, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR), detail_x(), detail_line(1), TEXT_FORMAT,
                       reg(R_V0));
  KIT_CALL_NOADDR_WITH(49, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR), second_column(), detail_line(3),
                       ITEM_COUNT_FORMAT, reg(R_S2) == FAILED_PRODUCT ? 1 : byte_of(BOX_SCREEN_RECORD_PRODUCT_COUNT));
  reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(50, eboot::item_store_total);
  reg(R_A0) = menu();
  reg(R_A1) = second_column();
  reg(R_A2) = detail_line(4);
  reg(R_A3) = 0;
  reg(R_T0) = reg(R_S2);
  reg(R_T1) = reg(R_V0);
  KIT_CALL_NOADDR(51, item_count_draw);
// The shared exit: it restores the saved registers and gives back the frame, so every early way
// out must jump here and not return directly.
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef TITLE_LINE
#undef CHOOSE_PROMPT_LINE

}  // namespace game::lobby_task
