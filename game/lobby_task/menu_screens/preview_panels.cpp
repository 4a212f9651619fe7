// Two panels of the list screens: the equipment preview's box with its status line, camera and
// control hints, and the detail view of one item (description, icon, name, two numbers, a fixed
// line, its requirement table and the caption). Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game/eboot/data_tables/equip_records.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/item_data_table.h"
#include "game_records/lobby_task/equip_preview_model.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/item_list_entry.h"
#include "game_records/lobby_task/item_screen.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 TEXT_ATTR = 14, OPAQUE = 255;
// One list entry, so the entry at index 1 starts 16 bytes into the list.
constexpr u32 ENTRY_BYTES = 16;
// The one preview mode that waits for a load; with other values the entry's model is looked for.
constexpr u32 LOAD_WANTED = 1;
// Colours for text_set_attr_302. Plain text uses 0, which is set again where plain text follows a
// coloured line.
constexpr u32 WAIT_COLOUR = 9, NONE_COLOUR = 2, LABEL_COLOUR = 5;
constexpr u32 BLOCK_WIDTH = 14, BLOCK_PITCH = 16;
constexpr u32 FOLLOW_PARAMETER = 16, FOLLOW_MODE = 1;
constexpr u32 HINT_PANEL_COLOUR = 0x801D3905;
constexpr u32 FIRST_ICON = 56, SECOND_ICON = 54;

// equip_preview_panel_draw's 80-byte frame: the layout pairs P0..P4 at +16, the hint offsets
// Q0..Q3 at +36, s0 +56 the screen, s1 +60 the entry, s2 +64 the hints switch, ra +68.
constexpr u32 PANEL_FRAME = 80, P = 16, Q = 36, LAYOUT_PAIRS = 5, OFFSET_PAIRS = 4;
// Reads one coordinate from the layout copies on the guest stack, so it is valid only after both
// copy loops have run. Axis 0 is x and 1 is y, and the sign is kept. pair(P, 2, 1) reads sp + 16 +
// 8 + 2. The five P pairs end at +36, where Q starts, and the four Q pairs end at +52, below the
// saved s0.
u32 pair(u32 base, u32 i, u32 axis) { return kit::sext16(psp_load_u16(reg(R_SP) + base + 4 * i + 2 * axis)); }
// Hint offsets count from P3, the hint panel's own position: with P3 at (300, 180) and Q0 at (4,
// 6) the first icon goes to (304, 186). The sum is not cut to 16 bits here; the callers mask or
// sign-extend it.
u32 hint_at(u32 q, u32 axis) { return kit::add(pair(P, 3, axis), pair(Q, q, axis)); }

// item_detail_panel_draw's 288-byte frame: the number buffer at +16, s0 +272 the screen, s1
// +276 the item, s2 +280 the label or the value's x, ra +284.
constexpr u32 DETAIL_FRAME = 288, NUMBER_BUFFER = 16;
constexpr u32 BOX_X = 12, BOX_Y = 14, BOX_PITCH = 16;  // in DETAIL_BOX
// The distances are counted from the box's x. CHAR_WIDTH turns the result of text_string_width,
// counted in characters, into a distance on the screen.
constexpr u32 ICON_SIZE = 24, ICON_MODE = 1, ICON_DROP = 8, NAME_DX = 28, RARITY_DX = 56, CHAR_WIDTH = 7;
// Reads a signed halfword of DETAIL_BOX anew at each use, so a sum made from it has to be cut to
// 16 bits again by the caller.
u32 detail(u32 field) { return kit::sext16(psp_load_u16(DETAIL_BOX + field)); }
// Needs the item in s1 and indexes by its low 16 bits only, so 0x1002D finds record 45. The index
// is not compared with the table's length.
u32 item_record() { return kit::add(ITEM_DATA_TABLE, kit::mul(ITEM_DATA_TABLE_SIZE, reg(R_S1) & 0xFFFF)); }
u32 line_y(u32 n) { return kit::sext16(kit::add(detail(BOX_Y), kit::mul(n, detail(BOX_PITCH)))); }

}  // namespace

// The status line of the message at ID, centred on P2.
#define PANEL_STATUS_LINE(n, ID)                                                                  \
  do {                                                                                            \
    KIT_CALL_NOADDR_WITH(n##1, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(ID)); \
    reg(R_A3) = reg(R_V0);                                                                        \
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                                   \
    reg(R_A1) = pair(P, 2, 0);                                                                    \
    reg(R_A2) = pair(P, 2, 1);                                                                    \
    reg(R_T0) = BLOCK_WIDTH;                                                                      \
    reg(R_T1) = BLOCK_PITCH;                                                                      \
    KIT_CALL_NOADDR(n##2, eboot::ui_text_block_centred_draw);                                     \
  } while (0)

// A hint of the hint panel: its icon at offset I, its message at ID printed at offset T.
#define PANEL_HINT(n, I, sprite, ID, T)                                                           \
  do {                                                                                            \
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                                   \
    reg(R_A1) = hint_at(I, 0) & 0xFFFF;                                                           \
    reg(R_A2) = hint_at(I, 1) & 0xFFFF;                                                           \
    reg(R_A3) = (sprite);                                                                         \
    KIT_CALL_NOADDR(n##1, eboot::ui_sprite_draw);                                                 \
    KIT_CALL_NOADDR_WITH(n##2, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(ID)); \
    reg(R_T0) = reg(R_V0);                                                                        \
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);                                                    \
    reg(R_A1) = kit::sext16(hint_at(T, 0));                                                       \
    reg(R_A2) = kit::sext16(hint_at(T, 1));                                                       \
    reg(R_A3) = SCREEN_TEXT_FORMAT;                                                               \
    KIT_CALL_NOADDR(n##3, eboot::text_printf);                                                    \
  } while (0)

// 0x09a85b90 equip_preview_panel_draw: a0 = the screen. The preview box; for a list with
// entries the waiting line while a load is wanted, else the camera on the model of an entry
// that has one (or the line for one that has none), and the hint panel. The layout copies' loop
// heads 0x09a85bbc and 0x09a85bec take a0 the pairs left, a1 the destination, a2 the source.
constexpr kit::frame_layout EQUIP_PREVIEW_PANEL_DRAW_FRAME{
    PANEL_FRAME, {{R_S0, 56}, {R_S1, 60}, {R_S2, 64}, {R_RA, 68}}};
// The two inner addresses are those of the KIT_LABELs at the copy loops below, so the two places
// have to change together.
KIT_ENTRIES(equip_preview_panel_draw, inner(0x09a85bbc), inner(0x09a85bec));
KIT_BODY(equip_preview_panel_draw) {
  KIT_BEGIN(equip_preview_panel_draw);
  KIT_FRAME_OPEN(EQUIP_PREVIEW_PANEL_DRAW_FRAME);
  // The screen moves to s0 at once, because a0 becomes the loop counter on the next line.
  reg(R_S0) = reg(R_A0);
  // Each pair is one word, so this copies 20 bytes to sp + 16.
  reg(R_A0) = LAYOUT_PAIRS;
  reg(R_A1) = kit::add(reg(R_SP), P);
  reg(R_A2) = PREVIEW_PANEL_LAYOUT;
  // The count is tested after the copy, so it has to start at 1 or more; a start at 0 would wrap
  // around and run on far past the frame.
  for (;;) {
    KIT_LABEL(0x09a85bbc);
    psp_store_u32(reg(R_A1), psp_load_u32(reg(R_A2)));
    reg(R_A1) = kit::add(reg(R_A1), 4);
    reg(R_A2) = kit::add(reg(R_A2), 4);
    reg(R_A0) = kit::sub(reg(R_A0), 1);
    if (reg(R_A0) == 0) break;
  }
  // The second copy puts 16 bytes at sp + 36, right behind the first. Both have to be finished
  // before pair or hint_at is used.
  reg(R_A0) = OFFSET_PAIRS;
  reg(R_A1) = kit::add(reg(R_SP), Q);
  reg(R_A2) = PREVIEW_HINT_OFFSETS;
  for (;;) {
    KIT_LABEL(0x09a85bec);
    psp_store_u32(reg(R_A1), psp_load_u32(reg(R_A2)));
    reg(R_A1) = kit::add(reg(R_A1), 4);
    reg(R_A2) = kit::add(reg(R_A2), 4);
    reg(R_A0) = kit::sub(reg(R_A0), 1);
    if (reg(R_A0) == 0) break;
  }
  // The box is drawn before the count is tested, so it appears for an empty list as well.
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = pair(P, 0, 0);
  reg(R_A2) = pair(P, 0, 1);
  reg(R_A3) = pair(P, 1, 0);
  reg(R_T0) = pair(P, 1, 1);
  reg(R_T1) = OPAQUE;
  KIT_CALL_NOADDR(1, eboot::ui_text_draw_style64);
  // An empty list has no entry to read, so the function leaves before it forms the entry's
  // address.
  if (psp_load_u32(reg(R_S0) + ITEM_SCREEN_COUNT) == 0) goto done;
  // The address stays in s1 across the calls below. The index is used as it stands and has to lie
  // within the list.
  reg(R_S1) = kit::add(psp_load_u32(reg(R_S0) + ITEM_SCREEN_ENTRIES), kit::mul(ENTRY_BYTES, psp_load_u32(reg(R_S0) + ITEM_SCREEN_INDEX)));
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = TEXT_ATTR;
  reg(R_A2) = TEXT_ATTR;
  KIT_CALL_NOADDR(2, eboot::text_set_attr_pair);
  KIT_CALL_NOADDR_WITH(3, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  reg(R_S2) = 0;
  if (psp_load_u8(reg(R_S0) + ITEM_SCREEN_PREVIEW_MODE) == LOAD_WANTED) {
    // With the install data flag set, a wanted load shows no waiting line. The entry's model is
    // not looked for either, and control goes straight on to the hint panel.
    if (psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_INSTALL_DATA_ON) != 0) {
      reg(R_S2) = 1;
    } else {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(4, menu_messages_idle);
      // Exactly 1 from menu_messages_idle gives the plain colour; 0, 2 or another value gives the
      // waiting colour.
      KIT_CALL_NOADDR_WITH(5, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR),
                           reg(R_V0) == 1 ? 0 : WAIT_COLOUR);
      // The macro joins 1 and 2 to the number given here, so its calls are 61 and 62, apart from
      // the plain numbers used in this body.
      PANEL_STATUS_LINE(6, PREVIEW_WAIT_MSG_ID);
      // Leaves out the hint panel: while the line waits, only the box and the line are shown.
      goto done;
    }
  } else {
    reg(R_S2) = 1;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u16(reg(R_S1) + ITEM_LIST_ENTRY_ITEM);
    // The two questions work as an "or" through v0. When the first answers nonzero the second is
    // skipped and its answer stays in v0 for the test below, so no other call may come in between.
    KIT_CALL_NOADDR(7, equip_id_over_1500);
    if (reg(R_V0) == 0) {
      reg(R_A0) = reg(R_S0);
      // Loads only the low byte of the halfword: 0x0105 passes 5.
      reg(R_A1) = psp_load_u8(reg(R_S1) + ITEM_LIST_ENTRY_HALF_10);
      reg(R_A2) = psp_load_u16(reg(R_S1) + ITEM_LIST_ENTRY_ITEM);
      KIT_CALL_NOADDR(8, preview_slot_blocked);
    }
    // Zero means that neither question objected, so the entry has a model for the camera to
    // follow.
    if (reg(R_V0) == 0) {
      reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
      reg(R_A1) = FOLLOW_PARAMETER;
      reg(R_A2) = psp_load_u32(reg(R_S0) + ITEM_SCREEN_PREVIEW_MODEL);
      reg(R_A3) = FOLLOW_MODE;
      KIT_CALL_NOADDR(9, eboot::camera_follow_actor);
    } else {
      KIT_CALL_NOADDR_WITH(10, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), NONE_COLOUR);
      PANEL_STATUS_LINE(11, PREVIEW_NONE_MSG_ID);
      // Goes back to the plain colour, because the hint texts are printed next and set no colour
      // themselves.
      KIT_CALL_NOADDR_WITH(12, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
    }
  }
  // P3 serves twice, as the panel's position here and as the base of the hints in hint_at, so
  // moving it moves panel and hints together. The panel is drawn first and the hints after it.
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = pair(P, 3, 0);
  reg(R_A2) = pair(P, 3, 1);
  reg(R_A3) = pair(P, 4, 0);
  reg(R_T0) = pair(P, 4, 1);
  reg(R_T1) = HINT_PANEL_COLOUR;
  reg(R_T2) = 0;
  KIT_CALL_NOADDR(13, eboot::ui_panel_draw_chain);
  // The first hint takes Q0 for its icon and Q1 for its text; the second takes Q2 and Q3.
  PANEL_HINT(14, 0, FIRST_ICON, PREVIEW_HINT_MSG_ID, 1);
  // Only the value 1 in the model's byte picks the second message, whose id lies one halfword on;
  // 0 and 2 both pick the first. The model pointer is read even for an entry that has no model, so
  // it has to be readable on that path too.
  PANEL_HINT(15, 2, SECOND_ICON,
             psp_load_u8(psp_load_u32(reg(R_S0) + ITEM_SCREEN_PREVIEW_MODEL) + EQUIP_PREVIEW_MODEL_OFFSET_SCALE) == 1
                 ? PREVIEW_TOGGLE_MSG_IDS + 2
                 : PREVIEW_TOGGLE_MSG_IDS,
             3);
// The early exits jump here instead of returning, so that the frame opened at the top is closed on
// each path.
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a85f38 item_detail_panel_draw: a0 = the screen, a1 = the item. The item's description box,
// icon and name, the first number of its requirement record and its rarity (from 1, in the
// rarity's colour), the fixed line, the requirement table and the caption below it.
constexpr kit::frame_layout ITEM_DETAIL_PANEL_DRAW_FRAME{
    DETAIL_FRAME, {{R_S0, 272}, {R_S1, 276}, {R_S2, 280}, {R_RA, 284}}};
KIT_ENTRIES(item_detail_panel_draw);
KIT_BODY(item_detail_panel_draw) {
  KIT_BEGIN(item_detail_panel_draw);
  KIT_FRAME_OPEN(ITEM_DETAIL_PANEL_DRAW_FRAME);
  // Screen and item stay in s0 and s1 across all the calls. The item keeps its 32 bits there: the
  // lookups and the icon get it whole, while item_record and the requirement table cut it to 16
  // bits.
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = reg(R_S1);
  // The description comes from table 1 and the name, further down, from table 2, both under the
  // same item number.
  KIT_CALL_NOADDR(1, eboot::game_data_table1_record);
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = DETAIL_BOX;
  reg(R_A3) = 0xFFFFFFFF;
  reg(R_T0) = OPAQUE;
  reg(R_T1) = 0;
  KIT_CALL_NOADDR(2, eboot::ui_icon_draw_by_kind);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = TEXT_ATTR;
  reg(R_A2) = TEXT_ATTR;
  KIT_CALL_NOADDR(3, eboot::text_set_attr_pair);
  KIT_CALL_NOADDR_WITH(4, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = reg(R_S1);
  // The icon takes its position as unsigned halfwords, while the text calls take theirs
  // sign-extended. The icon sits 8 below the box's y.
  reg(R_A2) = detail(BOX_X) & 0xFFFF;
  reg(R_A3) = kit::add(detail(BOX_Y), ICON_DROP) & 0xFFFF;
  reg(R_T0) = ICON_SIZE;
  reg(R_T1) = ICON_SIZE;
  reg(R_T2) = ICON_MODE;
  reg(R_T3) = OPAQUE;
  KIT_CALL_NOADDR(5, eboot::ui_equip_record_draw);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(6, eboot::game_data_table2_record);
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  // The 24 wide icon starts at the box's x, so a distance of 28 leaves a gap of 4 before the name.
  reg(R_A1) = kit::sext16(kit::add(detail(BOX_X), NAME_DX));
  reg(R_A2) = line_y(0);
  KIT_CALL_NOADDR(7, eboot::text_printf_layout);

  // The first number: its label, then the value after the label's width.
  KIT_CALL_NOADDR_WITH(8, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(DETAIL_FIRST_LABEL_ID));
  // The label is needed twice, to print it and to measure it. Afterwards s2 is used again for the
  // value's x.
  reg(R_S2) = reg(R_V0);
  KIT_CALL_NOADDR_WITH(9, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), LABEL_COLOUR);
  KIT_CALL_NOADDR_WITH(10, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR), kit::sext16(detail(BOX_X)), line_y(3),
                       reg(R_S2));
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(11, eboot::text_string_width);
  // The value starts one character behind the label: with x 30 and a label of 4 characters this
  // gives 30 + 7 * 5 = 65. An empty label still leaves one character free.
  reg(R_S2) = kit::add(detail(BOX_X), kit::mul(CHAR_WIDTH, kit::add(reg(R_V0), 1)));
  // The item's record holds only an index; the number shown is the first byte of the requirement
  // record it points to. The text goes into the buffer in this frame.
  KIT_CALL_NOADDR_WITH(12, lobby_format_value, psp_load_u32(LOBBY_OBJECT_PTR),
                       psp_load_u8(kit::add(
                           SLOT_ITEM_RECORDS,
                           kit::mul(SLOT_ITEM_RECORD_SIZE, psp_load_u16(item_record() + ITEM_DATA_TABLE_REQUIREMENT)))),
                       kit::add(reg(R_SP), NUMBER_BUFFER));
  KIT_CALL_NOADDR_WITH(13, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  // Has to print before the rarity is formatted, because that reuses the same buffer.
  KIT_CALL_NOADDR_WITH(14, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR), kit::sext16(reg(R_S2)), line_y(3),
                       kit::add(reg(R_SP), NUMBER_BUFFER));

  // The rarity, from 1, in its colour.
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u16(RARITY_LABEL_INDEX);
  KIT_CALL_NOADDR(15, eboot::game_data_table0_record);
  reg(R_S2) = reg(R_V0);
  KIT_CALL_NOADDR_WITH(16, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), LABEL_COLOUR);
  KIT_CALL_NOADDR_WITH(17, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR), kit::sext16(detail(BOX_X)), line_y(4),
                       reg(R_S2));
  // The stored rarity counts from 0, so 6 is shown as 7. The colour lookup below uses the stored
  // value without the 1.
  KIT_CALL_NOADDR_WITH(18, lobby_format_value, psp_load_u32(LOBBY_OBJECT_PTR),
                       kit::add(psp_load_u8(item_record() + ITEM_DATA_TABLE_RARITY), 1),
                       kit::add(reg(R_SP), NUMBER_BUFFER));
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = psp_load_u8(item_record() + ITEM_DATA_TABLE_RARITY);
  KIT_CALL_NOADDR(19, eboot::ui_byte_table_get);
  // The colour is taken as a signed byte: 0xF3 sets -13, not 243.
  KIT_CALL_NOADDR_WITH(20, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), kit::sext8(reg(R_V0) & 0xFF));
  // The rarity stands at a fixed distance from the box's x, whatever the width of its label.
  KIT_CALL_NOADDR_WITH(21, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR),
                       kit::sext16(kit::add(detail(BOX_X), RARITY_DX)), line_y(4), kit::add(reg(R_SP), NUMBER_BUFFER));

  // The index of this line comes from a global and not from the item, so the text does not change
  // with the item.
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u16(FIXED_LINE_INDEX);
  KIT_CALL_NOADDR(22, eboot::game_data_table0_record);
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = DETAIL_LINE_BOX;
  reg(R_A3) = OPAQUE;
  KIT_CALL_NOADDR(23, eboot::ui_text_line_draw);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1) & 0xFFFF;
  reg(R_A2) = psp_load_u16(DETAIL_TABLE_POSITION);
  // The rise is a full word and may be negative. The sum wraps and is then cut to 16 bits: 100 +
  // 0xFFFFFFF6 gives 90.
  reg(R_A3) = kit::add(psp_load_u16(DETAIL_TABLE_POSITION + 2), psp_load_u32(DETAIL_TABLE_RISE)) & 0xFFFF;
  reg(R_T0) = 1;
  KIT_CALL_NOADDR(24, material_table_draw);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(25, screen_caption_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
