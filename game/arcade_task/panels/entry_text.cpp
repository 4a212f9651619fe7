// The two pages of an entry of the arcade's lists: the description page of the top menu's lists
// (counter, name, record line, two labelled description lines, the note of a flagged entry) and
// the detail panel (counter, name, record line, picture, the five loadouts' weapon icons, kind
// line, and the network layout's extra line). Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/arcade_task.h"

#include "game_records/arcade_task/arcade_entry.h"
#include "game_records/arcade_task/arcade_loadout.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace game::arcade_task {

using kit::reg;

namespace {

// Turns a place in the ARCADE_MSG_IDS table into the message id stored there, 2 bytes apiece: k =
// 30 reads at +60. arcade_msg_text is given the id, so the MSG_ constants, which are places, must
// go through here first.
u32 msg_id(u32 k) { return psp_load_u16(kit::add(ARCADE_MSG_IDS, kit::sll(k, 1))); }

constexpr u32 PAGE_LAYER = 11, PAGE_TEXT_LAYER = 2, TEXT_SIZE = 14, LINE_STEP = 16;
// The background runs from x 258 to 470 and from y 8 to 192, inside the PSP's 480 x 272 screen.
// The header's and the lines' places below are absolute screen positions too, so moving the panel
// means changing them with it, those of the detail panel included.
constexpr u32 PANEL_X = 258, PANEL_Y = 8, PANEL_W = 212, PANEL_H = 184, PANEL_SPRITE = 176;
constexpr u32 BRACKET_X = 324, BRACKET_Y = 16, BRACKET_SPAN = 68, BRACKET_ALPHA = 240;
// NAME_X is the middle of the panel, 258 + 212 / 2 = 364, as the name is drawn as a centred block;
// the network layout's extra line reuses it.
constexpr u32 COUNTER_X = 344, COUNTER_Y = 16, NAME_X = 364, NAME_Y = 32;
constexpr u32 RECORD_X = 300, RECORD_Y = 48, LINES_X = 273;
constexpr u32 NOTE_X = 58, NOTE_Y = 184, NOTE_ATTRIBUTE = 5;
constexpr u32 MSG_RECORD_LABEL = 5, MSG_FIRST_HEADING = 7, MSG_SECOND_HEADING = 108, MSG_NOTE = 30;
constexpr u32 STRING_NAME = 0, STRING_FIRST = 1, STRING_SECOND = 2;

}  // namespace

// The panel's header of both entry pages: the background, the brackets of a list of two or
// more, the counter (s1 the entry), the name and the record line; ID receives the entry's id,
// s1 the record line's text (the entry number is not needed after the counter).
#define PAGE_HEADER(N, ID)                                                                                                        \
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                                                                     \
  reg(R_A1) = 1;                                                                                                                  \
  KIT_CALL_NOADDR(N##3, eboot::ge_texfilter_emit);                                                                                \
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                                                                     \
  reg(R_A1) = PANEL_X;                                                                                                            \
  reg(R_A2) = PANEL_Y;                                                                                                            \
  reg(R_A3) = PANEL_W;                                                                                                            \
  reg(R_T0) = PANEL_H;                                                                                                            \
  reg(R_T1) = PANEL_SPRITE;                                                                                                       \
  KIT_CALL_NOADDR(N##4, eboot::ui_sprite_draw_at);                                                                                \
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                                                                     \
  reg(R_A1) = 0;                                                                                                                  \
  KIT_CALL_NOADDR(N##5, eboot::ge_texfilter_emit);                                                                                \
  if (kit::slt(psp_load_u32(kit::add(reg(R_S0), ARCADE_TASK_SHOWN_COUNT)), 2) == 0) {                                             \
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                                                                   \
    reg(R_A1) = BRACKET_X;                                                                                                        \
    reg(R_A2) = BRACKET_Y;                                                                                                        \
    reg(R_A3) = BRACKET_SPAN;                                                                                                     \
    reg(R_T0) = BRACKET_ALPHA;                                                                                                    \
    KIT_CALL_NOADDR(N##6, eboot::ui_highlight_bar_pulse_draw);                                                                    \
  }                                                                                                                               \
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);                                                                                      \
  reg(R_A1) = TEXT_SIZE;                                                                                                          \
  reg(R_A2) = TEXT_SIZE;                                                                                                          \
  KIT_CALL_NOADDR(N##7, eboot::text_set_attr_pair);                                                                               \
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);                                                                                      \
  reg(R_A1) = COUNTER_X;                                                                                                          \
  reg(R_A2) = COUNTER_Y;                                                                                                          \
  reg(R_A3) = ARCADE_PAGE_COUNTER_FORMAT;                                                                                         \
  reg(R_T0) = kit::add(reg(R_S1), 1);                                                                                             \
  reg(R_T1) = psp_load_u32(kit::add(reg(R_S0), ARCADE_TASK_SHOWN_COUNT));                                                         \
  KIT_CALL_NOADDR(N##8, eboot::text_printf);                                                                                      \
  ID = psp_load_u16(kit::add(psp_load_u32(kit::add(reg(R_S0), ARCADE_TASK_SHOWN_LIST)), kit::sll(reg(R_S1), 1)));                 \
  reg(R_A0) = reg(R_S0);                                                                                                          \
  reg(R_A1) = (ID);                                                                                                               \
  reg(R_A2) = STRING_NAME;                                                                                                        \
  KIT_CALL_NOADDR(N##9, arcade_entry_string);                                                                                     \
  reg(R_A3) = reg(R_V0);                                                                                                          \
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                                                                     \
  reg(R_A1) = NAME_X;                                                                                                             \
  reg(R_A2) = NAME_Y;                                                                                                             \
  reg(R_T0) = TEXT_SIZE;                                                                                                          \
  reg(R_T1) = LINE_STEP;                                                                                                          \
  KIT_CALL_NOADDR(N##10, eboot::ui_text_block_centred_draw);                                                                      \
  reg(R_A0) = reg(R_S0);                                                                                                          \
  reg(R_A1) = (ID);                                                                                                               \
  KIT_CALL_NOADDR(N##11, arcade_entry_find);                                                                                      \
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                                                                                       \
  reg(R_A1) = psp_load_u16(kit::add(RECORD_RANK_IDS, kit::sll(psp_load_u8(kit::add(reg(R_V0), ARCADE_ENTRY_RECORD_INDEX)), 1)));  \
  KIT_CALL_NOADDR(N##12, eboot::game_data_table0_record);                                                                         \
  reg(R_S1) = reg(R_V0);                                                                                                          \
  reg(R_A0) = reg(R_S0);                                                                                                          \
  reg(R_A1) = msg_id(MSG_RECORD_LABEL);                                                                                           \
  KIT_CALL_NOADDR(N##13, arcade_msg_text);                                                                                        \
  reg(R_A3) = ARCADE_LABELLED_LINE_FORMAT;                                                                                        \
  reg(R_T0) = reg(R_V0);                                                                                                          \
  reg(R_T1) = reg(R_S1);                                                                                                          \
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);                                                                                      \
  reg(R_A1) = RECORD_X;                                                                                                           \
  reg(R_A2) = RECORD_Y;                                                                                                           \
  KIT_CALL_NOADDR(N##14, eboot::text_printf)

// 0x09a69a78 arcade_entry_text_draw: a0 the task, a1 the entry (low byte, signed); s2 the id,
// s1 the entry, s0 the task.
constexpr kit::frame_layout ENTRY_TEXT_DRAW_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
// Draws the page in one pass from the header down, then the note if the entry is flagged. s0 and
// s2 keep the task and the id to the end, since the later fetches need them. The entry must lie
// inside the task's shown list, as it is used as an index without being compared with the count.
KIT_BODY(arcade_entry_text_draw) {
  KIT_ENTER(arcade_entry_text_draw);
  KIT_FRAME_OPEN(ENTRY_TEXT_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  // Keeps the low byte as a signed number: 0x105 becomes 5, 0x80 becomes -128. Entries from 0 to
  // 127 can be reached; a negative one would index before the list's start.
  reg(R_S1) = kit::sext8(reg(R_A1) & 0xFF);
  psp_store_u8(kit::add(psp_load_u32(MENU_CONTEXT_PTR), MENU_CONTEXT_DRAW_LAYER), PAGE_LAYER);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = PAGE_TEXT_LAYER;
  KIT_CALL_NOADDR(1, eboot::text_set_layer);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(2, eboot::ui_emit_2d_state);
  // The 3 is pasted in front of the macro's call numbers, giving 33 to 39 and 310 to 314, apart
  // from the plain 1, 2 and 15 to 26 used here. Inside, the id is read from the list before s1
  // changes from the entry number to the record line's text, so after this line only s2 identifies
  // the entry. The 14 x 14 text size set in it is not set again for the lines below.
  PAGE_HEADER(3, reg(R_S2));
  // Each fetch leaves its text in v0 and the next call takes it from there, so a call put between
  // the two would lose it.
  KIT_CALL_NOADDR_WITH(15, arcade_msg_text, reg(R_S0), msg_id(MSG_FIRST_HEADING));
  // The y values step by 16: the heading at 80, its text at 96, then an empty row at 112 before
  // the second pair at 128 and 144.
  KIT_CALL_NOADDR_WITH(16, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR), LINES_X, 80, reg(R_V0));
  KIT_CALL_NOADDR_WITH(17, arcade_entry_string, reg(R_S0), reg(R_S2), STRING_FIRST);
  KIT_CALL_NOADDR_WITH(18, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR), LINES_X, 96, reg(R_V0));
  KIT_CALL_NOADDR_WITH(19, arcade_msg_text, reg(R_S0), msg_id(MSG_SECOND_HEADING));
  KIT_CALL_NOADDR_WITH(20, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR), LINES_X, 128, reg(R_V0));
  KIT_CALL_NOADDR_WITH(21, arcade_entry_string, reg(R_S0), reg(R_S2), STRING_SECOND);
  KIT_CALL_NOADDR_WITH(22, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR), LINES_X, 144, reg(R_V0));
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = reg(R_S2);
  // The flag is looked up in the game state by the entry's id, not by its place in the list, so
  // the note follows the entry when the list's order changes.
  KIT_CALL_NOADDR(23, eboot::record_id_flag_test);
  if (reg(R_V0) != 0) {
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    // Set only after the other lines are drawn, so on this page the attribute is meant for the
    // note alone. It is not set back here.
    reg(R_A1) = NOTE_ATTRIBUTE;
    KIT_CALL_NOADDR(24, eboot::text_set_attr_302);
    KIT_CALL_NOADDR_WITH(25, arcade_msg_text, reg(R_S0), msg_id(MSG_NOTE));
    reg(R_A3) = reg(R_V0);
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = NOTE_X;
    reg(R_A2) = NOTE_Y;
    KIT_CALL_NOADDR(26, eboot::text_printf_layout);
  }
  KIT_FRAME_RETURN();
}

namespace {

constexpr u32 PICTURE_X = 320, PICTURE_Y = 74, NET_PICTURE_Y = 66;
// The icons' x positions are 316 + 20 i: 316, 336, 356, 376 and 396 for the five loadouts.
constexpr u32 ICONS_X = 316, ICON_STEP = 20, ICONS_Y = 152, NET_ICONS_Y = 136;
constexpr u32 KIND_X = 300, KIND_Y = 172, NET_KIND_Y = 156, EXTRA_Y = 172;
// Bounds the icon loop. The records are walked from the address arcade_entry_data returns, so five
// of them must lie there in a row.
constexpr u32 LOADOUTS = 5;
// Each colour takes four bytes, so the two fill bytes 40 to 47, the end of the 48-byte frame,
// clear of the saved ra at 28.
constexpr u32 MARKED = 44, UNMARKED = 40;  // the colours' places in the frame
// MSG_KINDS and MSG_EXTRA_LINES are the first places of two runs in ARCADE_MSG_IDS; a byte from
// the entry is added to reach its line. Kind 2 reads place 281.
constexpr u32 MSG_KIND_LABEL = 6, MSG_KINDS = 279, MSG_EXTRA_LINES = 410;

// Reads the id from the list again on each use, through s3, the entry number already doubled into
// a byte offset: entry 3 reads at +6. It depends on s0 and s3 alone, which is why it still works
// after s1 and s2 have been given other uses. s3 must not change before its last use.
u32 shown_id() {
  return psp_load_u16(kit::add(psp_load_u32(kit::add(reg(R_S0), ARCADE_TASK_SHOWN_LIST)), reg(R_S3)));
}
u32 frame(u32 offset) { return kit::add(reg(R_SP), offset); }

}  // namespace

// The detail panel's first part: header, picture at PICTURE_Y, the loadouts and the two colours
// of the layout (MARKED_AT, UNMARKED_AT); then the icon loop at ROW from loadout 0.
constexpr kit::frame_layout DETAIL_FRAME{
    48, {{R_RA, 28}, {R_S5, 24}, {R_S4, 20}, {R_S3, 16}, {R_S2, 12}, {R_S1, 8}, {R_S0, 4}}};
// Registers change roles here. s3 is computed before PAGE_HEADER because the header overwrites s1
// with a text. s2 is the id during the header and the found entry record afterwards, and s1 ends
// as the x of the first icon. s5 starts at the address arcade_entry_data returns, the record of
// loadout 0. The colours are copied into the frame before the loop, so each pass only picks one of
// two addresses.
#define DETAIL_HEADER(N, PICTURE_Y_, MARKED_AT, UNMARKED_AT)                      \
  KIT_FRAME_OPEN(DETAIL_FRAME);                                                   \
  reg(R_S0) = reg(R_A0);                                                          \
  reg(R_S1) = kit::sext8(reg(R_A1) & 0xFF);                                       \
  reg(R_S3) = kit::sll(reg(R_S1), 1);                                             \
  PAGE_HEADER(N##0, reg(R_S2));                                                   \
  reg(R_A0) = reg(R_S0);                                                          \
  reg(R_A1) = shown_id();                                                         \
  KIT_CALL_NOADDR(N##5, arcade_entry_find);                                       \
  reg(R_S2) = reg(R_V0);                                                          \
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                                       \
  reg(R_A1) = psp_load_u8(kit::add(reg(R_S2), ARCADE_ENTRY_PICTURES));            \
  KIT_CALL_NOADDR(N##6, eboot::group_first_kind);                                 \
  reg(R_A3) = reg(R_V0) & 0xFF;                                                   \
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                     \
  reg(R_A1) = PICTURE_X;                                                          \
  reg(R_A2) = (PICTURE_Y_);                                                       \
  KIT_CALL_NOADDR(N##7, eboot::ui_icon_cell_framed_draw);                         \
  reg(R_A0) = reg(R_S0);                                                          \
  reg(R_A1) = shown_id();                                                         \
  KIT_CALL_NOADDR(N##8, arcade_entry_data);                                       \
  reg(R_S5) = reg(R_V0);                                                          \
  for (u32 i = 0; i < 4; ++i) {                                                   \
    psp_store_u8(frame(MARKED + i), psp_load_u8(kit::add((MARKED_AT), i)));       \
    psp_store_u8(frame(UNMARKED + i), psp_load_u8(kit::add((UNMARKED_AT), i)));   \
  }                                                                               \
  reg(R_S4) = 0;                                                                  \
  reg(R_S1) = ICONS_X

// One pass of the icon loop at ICONS_Y_: the loadout's weapon in the marked or unmarked colour.
#define DETAIL_ICON(N, ICONS_Y_)                                                  \
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                                       \
  reg(R_A1) = shown_id();                                                         \
  reg(R_A2) = reg(R_S4);                                                          \
  KIT_CALL_NOADDR(N##1, eboot::id_grid_bit_test);                                 \
  reg(R_T1) = frame(reg(R_V0) != 0 ? MARKED : UNMARKED);                          \
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                     \
  reg(R_A1) = psp_load_u8(kit::add(reg(R_S5), ARCADE_LOADOUT_EQUIPMENT + 1));     \
  reg(R_A2) = kit::sext16(psp_load_u16(kit::add(reg(R_S5), ARCADE_LOADOUT_EQUIPMENT + 2))); \
  reg(R_A3) = reg(R_S1) & 0xFFFF;                                                 \
  reg(R_T0) = (ICONS_Y_);                                                         \
  KIT_CALL_NOADDR(N##2, eboot::ui_equip_icon_draw_16);                            \
  reg(R_S4) = kit::add(reg(R_S4), 1);                                             \
  reg(R_S5) = kit::add(reg(R_S5), ARCADE_LOADOUT_SIZE);                           \
  reg(R_S1) = kit::add(reg(R_S1), ICON_STEP)

// The kind line at KIND_Y_.
#define DETAIL_KIND(N, KIND_Y_)                                                   \
  KIT_CALL_NOADDR_WITH(N##1, arcade_msg_text, reg(R_S0), msg_id((kit::add(MSG_KINDS, psp_load_u8(kit::add(reg(R_S2), ARCADE_ENTRY_KIND)))))); \
  reg(R_S1) = reg(R_V0);                                                          \
  KIT_CALL_NOADDR_WITH(N##2, arcade_msg_text, reg(R_S0), msg_id(MSG_KIND_LABEL)); \
  reg(R_T0) = reg(R_V0);                                                          \
  reg(R_T1) = reg(R_S1);                                                          \
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);                                      \
  reg(R_A1) = KIND_X;                                                             \
  reg(R_A2) = (KIND_Y_);                                                          \
  reg(R_A3) = ARCADE_LABELLED_LINE_FORMAT;                                        \
  KIT_CALL_NOADDR(N##3, eboot::text_printf)

// 0x09a693f8 arcade_entry_detail_draw: a0 the task, a1 the entry (low byte, signed); the local
// layout. 48-byte frame: ra +28, s5..s0 +24..+4; the marked colour at +44, the unmarked at +40.
// 0x09a69638 arcade_entry_equip_row, the icon loop's head: s0 the task, s1 the icon's x, s2 the
// entry, s3 2 i, s4 the loadout, s5 its record.
KIT_ENTRIES(arcade_entry_detail_draw, inner(0x09a69638));
// Unlike the description page, this one sets no draw layer or text layer and does not call
// ui_emit_2d_state, so it draws with what is set on entry. The frame is opened inside
// DETAIL_HEADER and closed by KIT_FRAME_RETURN, so the two belong together.
KIT_BODY(arcade_entry_detail_draw) {
  KIT_BEGIN(arcade_entry_detail_draw);
  // The marked colour is read at +0 of the table and the unmarked one at +8; the four bytes
  // between them are skipped. The 1 gives the page header's calls numbers beginning with 10 and
  // the macro's own calls 15 to 18, which keeps them apart from the loop's 21 and 22 and the kind
  // line's 31 to 33.
  DETAIL_HEADER(1, PICTURE_Y, ARCADE_DETAIL_COLOURS, ARCADE_DETAIL_COLOURS + 8);
  // An entry here skips the header, so besides the registers the frame must be open, with both
  // colours at its places 40 and 44.
  KIT_LABEL(0x09a69638);  // arcade_entry_equip_row
  do {
    // The bit test takes the entry's id and the loadout number, and its result picks which
    // colour's address goes to the draw. The weapon comes from the loadout's equipment, a byte at
    // +1 and a signed halfword at +2. Then s4, s5 and s1 advance together, since they describe one
    // loadout: its number, its record and its icon's x. Moving one without the others would pair a
    // weapon with the wrong mark or place.
    DETAIL_ICON(2, ICONS_Y);
  } while (kit::slt(reg(R_S4), LOADOUTS) != 0);
  // The kind's text is fetched first and kept in s1, because fetching the label replaces v0; s1 is
  // free once the icon loop is done. The label is then passed ahead of the kind. s2 must still
  // hold the entry record, from which the kind byte is read.
  DETAIL_KIND(3, KIND_Y);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a69710 arcade_entry_detail_draw_net: the network layout, 8 and 16 pixels higher, with the
// extra line where the local layout has its kind line. 0x09a69950 arcade_entry_equip_row_net is
// its icon loop's head, with the registers of the local one.
KIT_ENTRIES(arcade_entry_detail_draw_net, inner(0x09a69950));
// Runs the same three macros as the local layout with other heights and its own colour table, then
// adds one centred line. A change in one of the macros therefore shows in both layouts.
KIT_BODY(arcade_entry_detail_draw_net) {
  KIT_BEGIN(arcade_entry_detail_draw_net);
  DETAIL_HEADER(1, NET_PICTURE_Y, ARCADE_DETAIL_NET_COLOURS, ARCADE_DETAIL_NET_COLOURS + 8);
  KIT_LABEL(0x09a69950);  // arcade_entry_equip_row_net
  do {
    DETAIL_ICON(2, NET_ICONS_Y);
  } while (kit::slt(reg(R_S4), LOADOUTS) != 0);
  DETAIL_KIND(3, NET_KIND_Y);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = shown_id();
  // The record comes back in v0, and its extra-line byte is read while the next call's arguments
  // are built, before arcade_msg_text replaces v0. A byte of 3 gives place 410 + 3 = 413 in the id
  // table.
  KIT_CALL_NOADDR(4, arcade_entry_find);
  KIT_CALL_NOADDR_WITH(5, arcade_msg_text, reg(R_S0),
                       msg_id((kit::add(MSG_EXTRA_LINES, psp_load_u8(kit::add(reg(R_V0), ARCADE_ENTRY_EXTRA_LINE))))));
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = NAME_X;
  reg(R_A2) = EXTRA_Y;
  reg(R_T0) = TEXT_SIZE;
  reg(R_T1) = LINE_STEP;
  KIT_CALL_NOADDR(6, eboot::ui_text_block_centred_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::arcade_task
