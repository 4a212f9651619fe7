// The information panel of the equipment lists with materials (screen kind 2): the material view
// (the equipment with one line per required item of its material record) or the equipment
// panel's three views, whose summary adds a second hint for an entry with materials and shows
// equipment ids above 1500 with a fixed rarity and text. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game/kit/split_frame_close.h"

#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/item_list_entry.h"
#include "game_records/lobby_task/item_screen.h"

namespace game::lobby_task {

using kit::reg;

namespace {

// The main executable's material records: RequirementRecord26s (slots at +4: MAIN_RECIPES,
// EQUIP_RECIPES) and RequirementRecord28s (slots at +0: MAIN_UPGRADES, CLASS10_UPGRADES,
// LEVEL_TIER_UPGRADES).
constexpr u32 RECORD26_BYTES = 26, RECORD28_BYTES = 28, RECORD26_SLOTS = 4, SLOTS = 4, SLOT_BYTES = 4;
// Tested in the screen's flags before the view byte is read, so while this bit is set the view
// byte has no effect.
constexpr u32 MATERIAL_VIEW = 0x20;
constexpr u32 TEXT_ATTR = 14, RARITY_ATTR = 12;
constexpr u32 ICON_SIZE = 24, OPAQUE = 255;
// Value of the entry's mark that ends the summary right after its background.
constexpr u32 PLACEHOLDER_ROW = 2;
// FIXED_RARITY is zero-based like the looked-up rarity; the summary prints it plus one, so 4
// appears as 5.
constexpr u32 WEAPON_KIND = 5, FIXED_RARITY = 4;
// COUNT_ROW and COUNT_DX are offsets from the NAME pair, while LINE_PITCH is the step between
// material slots.
constexpr u32 COUNT_ROW = 16, COUNT_DX = 56, LINE_PITCH = 16;
constexpr u32 FIRST_HINT_SPRITE = 53, SECOND_HINT_SPRITE = 55;
constexpr u32 NO_FREE_ENTRY = 0xFFFF;
// Joined to the card style by OR, so style 3 is passed on as 19.
constexpr u32 TEXT_PAIR_FLAG = 0x10;
constexpr u32 ENTRY_BYTES = 16;

// 144-byte frame: the layout pairs P0..P18 at +16, s0..s7 at +96..+124, ra +128.
constexpr u32 FRAME = 144, P = 16, PAIRS = 19, SAVE_S0 = 96, SAVE_RA = 128;
// Indices into the copied layout. SIZE, BOX_SIZE and SHADE_SIZE are extents; HINT_SPRITE_AT counts
// from HINT, SECOND_HINT_SPRITE_AT from SECOND_HINT, and BOX_ICON, BOX_NAME and BOX_LINES from
// BOX; the others are screen positions. The 19 pairs fill 76 bytes, +16 to +91 of the frame, just
// below the saved registers at +96, so there is no room for a twentieth pair to grow into beyond
// +95.
constexpr u32 BACKGROUND = 0, SIZE = 1, NAME = 2, HINT = 3, HINT_SPRITE_AT = 4, ICON = 5, RARITY = 6, CLASS = 7,
              SECOND_HINT = 8, SECOND_HINT_SPRITE_AT = 9, TEXT_PAIR = 10, BOX = 11, BOX_SIZE = 12, BOX_ICON = 13,
              BOX_NAME = 14, BOX_LINES = 15, SHADE = 16, SHADE_SIZE = 17, CARD = 18;
// Reads the copy in the stack frame, so it is valid only while the frame is open and the copy loop
// has run. Axis 0 is x and 1 is y; the sign extension lets an offset be negative.
u32 pair(u32 i, u32 axis) { return kit::sext16(psp_load_u16(reg(R_SP) + P + 4 * i + 2 * axis)); }
// Cuts a coordinate to an unsigned halfword for the drawing calls; the text calls get
// sign-extended values instead.
u32 half(u32 v) { return v & 0xFFFF; }
// Reads through s0, which must already hold the screen.
u32 s8_of(u32 offset) { return kit::sext8(psp_load_u8(reg(R_S0) + offset)); }

}  // namespace

// The text colour of the rarity (s6) (calls N1, N2).
#define MATERIAL_RARITY_COLOUR(n)                                                       \
  do {                                                                                  \
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                         \
    reg(R_A1) = reg(R_S6);                                                              \
    KIT_CALL_NOADDR(n##1, eboot::ui_byte_table_get);                                    \
    KIT_CALL_NOADDR_WITH(n##2, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), \
                         kit::sext8(reg(R_V0) & 0xFF));                                 \
  } while (0)

// text_printf(TextSystem, x, y, the plain format, the message at ID) (calls N1, N2).
#define MATERIAL_MESSAGE_TEXT(n, x, y, ID)                \
  do {                                                    \
    reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);           \
    reg(R_A1) = psp_load_u16(ID);                         \
    KIT_CALL_NOADDR(n##1, lobby_msg_text);                \
    reg(R_T0) = reg(R_V0);                                \
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);            \
    reg(R_A1) = (x);                                      \
    reg(R_A2) = (y);                                      \
    reg(R_A3) = SCREEN_TEXT_FORMAT;                       \
    KIT_CALL_NOADDR(n##2, eboot::text_printf);            \
  } while (0)

// The equipment's icon at (x, y).
#define MATERIAL_ICON(n, x, y)                            \
  do {                                                    \
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);           \
    reg(R_A1) = reg(R_S2);                                \
    reg(R_A2) = reg(R_S3);                                \
    reg(R_A3) = half(x);                                  \
    reg(R_T0) = half(y);                                  \
    reg(R_T1) = ICON_SIZE;                                \
    reg(R_T2) = ICON_SIZE;                                \
    reg(R_T3) = OPAQUE;                                   \
    psp_store_u32(reg(R_SP), 0);                          \
    KIT_CALL_NOADDR(n, eboot::ui_equip_icon_draw);        \
  } while (0)

// A filled rectangle at pair AT of the size at pair BY.
#define MATERIAL_FILL(n, AT, BY, red, green, blue, alpha) \
  do {                                                    \
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);           \
    reg(R_A1) = half(pair(AT, 0));                        \
    reg(R_A2) = half(pair(AT, 1));                        \
    reg(R_A3) = half(pair(BY, 0));                        \
    reg(R_T0) = half(pair(BY, 1));                        \
    reg(R_T1) = (red);                                    \
    reg(R_T2) = (green);                                  \
    reg(R_T3) = (blue);                                   \
    psp_store_u32(reg(R_SP), (alpha));                    \
    KIT_CALL_NOADDR(n, eboot::ui_fill_rect_8888);         \
  } while (0)

// 0x09a83bd8 equip_material_panel_draw: a0 = the screen. s0 the screen, s1 the entry, s2 its kind,
// s3 its id, s4 its material record (0 none), s5 the record's first slot, s6 the rarity, s7 the
// material line's y. Entries: 0x09a83c2c the layout copy's loop head (a0 the pairs left, a1 the
// destination, a2 the source); 0x09a83ec4 the material loop of a RequirementRecord28 and
// 0x09a83f30 of a RequirementRecord26, with 0x09a83f10 choosing between the latter and the
// exit; 0x09a83f7c the views (a0 the view byte); 0x09a843ac reloads ra and 0x09a843b0 closes.
constexpr kit::frame_layout EQUIP_MATERIAL_PANEL_DRAW_FRAME{
    FRAME, {{R_RA, SAVE_RA}, {R_S0, SAVE_S0}, {R_S1, SAVE_S0 + 4}, {R_S2, SAVE_S0 + 8}, {R_S3, SAVE_S0 + 12},
            {R_S4, SAVE_S0 + 16}, {R_S5, SAVE_S0 + 20}, {R_S6, SAVE_S0 + 24}, {R_S7, SAVE_S0 + 28}}};
// Each inner address has its KIT_LABEL in the body. Execution that enters at one finds its state
// in registers and the frame, so a value needed past a label must live there and not in a C++
// local.
KIT_ENTRIES(equip_material_panel_draw, inner(0x09a83c2c), inner(0x09a83ec4), inner(0x09a83f10), inner(0x09a83f30),
            inner(0x09a83f7c), inner(0x09a843ac), inner(0x09a843b0));
// Gathers the entry, its material record and its rarity first, because the material view and the
// summary both use them, then branches on the flag and the view byte. Every path ends at finish,
// where the frame is closed.
KIT_BODY(equip_material_panel_draw) {
  KIT_BEGIN(equip_material_panel_draw);
  KIT_FRAME_OPEN(EQUIP_MATERIAL_PANEL_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = PAIRS;
  reg(R_A1) = kit::add(reg(R_SP), P);
  reg(R_A2) = EQUIP_MATERIAL_PANEL_LAYOUT;
  // Copies one word per round, which is one x and y pair. The count is tested after the copy, so
  // it must start above 0.
  for (;;) {
    KIT_LABEL(0x09a83c2c);
    psp_store_u32(reg(R_A1), psp_load_u32(reg(R_A2)));
    reg(R_A1) = kit::add(reg(R_A1), 4);
    reg(R_A2) = kit::add(reg(R_A2), 4);
    reg(R_A0) = kit::sub(reg(R_A0), 1);
    if (reg(R_A0) == 0) break;
  }
  // Entries are 16 bytes apart: index 1 gives the list's address plus 16.
  reg(R_S1) = kit::add(psp_load_u32(reg(R_S0) + ITEM_SCREEN_ENTRIES), kit::mul(ENTRY_BYTES, psp_load_u32(reg(R_S0) + ITEM_SCREEN_INDEX)));
  // A byte load from a halfword field: it takes the low byte as the kind and ignores the high one,
  // so 0x103 gives kind 3.
  reg(R_S2) = psp_load_u8(reg(R_S1) + ITEM_LIST_ENTRY_HALF_10);
  reg(R_S3) = psp_load_u16(reg(R_S1) + ITEM_LIST_ENTRY_ITEM);

  // The material record: a RequirementRecord26 in sub-mode 0/x by +14, else a
  // RequirementRecord28 (by the equipment id for 0/1, by +14 for the others).
  reg(R_S4) = 0;
  // s5 doubles as the record type: it stays 0 for a RequirementRecord28 and for no record, and the
  // material view picks its loop by it.
  reg(R_S5) = 0;
  if (s8_of(ITEM_SCREEN_CURSOR_B) == 0) {
    // Entry value 4 selects the record 104 bytes into the table, and its slots start at byte 108.
    // This branch cannot leave s4 at 0, so such an entry has the second hint in its summary.
    reg(R_S4) = kit::add(s8_of(ITEM_SCREEN_MODE) == 0 ? MAIN_RECIPES : EQUIP_RECIPES,
                         kit::mul(RECORD26_BYTES, psp_load_u16(reg(R_S1) + ITEM_LIST_ENTRY_HALF_14)));
    reg(R_S5) = kit::add(reg(R_S4), RECORD26_SLOTS);
  } else if (s8_of(ITEM_SCREEN_MODE) != 0) {
    reg(R_S4) = kit::add(LEVEL_TIER_UPGRADES, kit::mul(RECORD28_BYTES, psp_load_u16(reg(R_S1) + ITEM_LIST_ENTRY_HALF_14)));
  } else if (reg(R_S2) == WEAPON_KIND) {
    // Here the equipment id is the index and not the entry's own record number: id 12 lies 336
    // bytes into the table.
    reg(R_S4) = kit::add(MAIN_UPGRADES, kit::mul(RECORD28_BYTES, reg(R_S3)));
  } else {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S2);
    reg(R_A2) = reg(R_S3);
    KIT_CALL_NOADDR(1, equip_attr_is_10);
    // Any other answer leaves s4 at 0, which later means no material lines and no second hint.
    if (reg(R_V0) == 1) reg(R_S4) = kit::add(CLASS10_UPGRADES, kit::mul(RECORD28_BYTES, reg(R_S3)));
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S3);
  KIT_CALL_NOADDR(2, equip_id_over_1500);
  // Ids above 1500 skip the equipment data lookup and take the constant instead.
  if (reg(R_V0) == 1) {
    reg(R_S6) = FIXED_RARITY;
  } else {
    reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
    reg(R_A1) = reg(R_S2);
    reg(R_A2) = reg(R_S3);
    KIT_CALL_NOADDR(3, eboot::equip_kind_dispatch_b);
    // Only the low byte of the result counts: 0x102 becomes rarity 2.
    reg(R_S6) = reg(R_V0) & 0xFF;
  }
  // Set before the views split, so it holds for the text of both; the summary changes it to 12
  // just before its last line.
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = TEXT_ATTR;
  reg(R_A2) = TEXT_ATTR;
  KIT_CALL_NOADDR(4, eboot::text_set_attr_pair);
  if ((psp_load_u32(reg(R_S0) + ITEM_SCREEN_FLAGS) & MATERIAL_VIEW) == 0) {
    // The view byte travels in a0 because the views label is an entry of its own that expects it
    // there.
    reg(R_A0) = s8_of(ITEM_SCREEN_DETAIL_LEVEL);
    goto views;
  }

  // The material view: the shade and the box, the name in its rarity colour, the icon, the lines.
  MATERIAL_FILL(5, SHADE, SHADE_SIZE, 32, 32, 32, 160);
  // The box comes after the shade and before the name, icon and lines, which are placed relative
  // to it.
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = half(pair(BOX, 0));
  reg(R_A2) = half(pair(BOX, 1));
  reg(R_A3) = half(pair(BOX_SIZE, 0));
  reg(R_T0) = half(pair(BOX_SIZE, 1));
  reg(R_T1) = OPAQUE;
  KIT_CALL_NOADDR(6, eboot::ui_text_draw_style64);
  MATERIAL_RARITY_COLOUR(7);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  // The sum is cut back to a signed halfword: box x 300 and name offset 40 give 340.
  reg(R_A1) = kit::sext16(kit::add(pair(BOX, 0), pair(BOX_NAME, 0)));
  reg(R_A2) = kit::sext16(kit::add(pair(BOX, 1), pair(BOX_NAME, 1)));
  reg(R_A3) = SCREEN_TEXT_FORMAT;
  // The entry's record word is handed over as the argument of the text format, so it has to point
  // at the name.
  reg(R_T0) = psp_load_u32(reg(R_S1) + ITEM_LIST_ENTRY_RECORD);
  KIT_CALL_NOADDR(8, eboot::text_printf);
  MATERIAL_ICON(9, kit::add(pair(BOX, 0), pair(BOX_ICON, 0)), kit::add(pair(BOX, 1), pair(BOX_ICON, 1)));
  // Back to colour 0, so that the rarity colour of the name does not carry over to the material
  // lines.
  KIT_CALL_NOADDR_WITH(10, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  // Without a record the view ends here, with the box, name and icon drawn.
  if (reg(R_S4) == 0) goto finish;
  // y of the first slot: box y 20 and line offset 40 give 60, so the four slots lie at 60, 76, 92
  // and 108.
  reg(R_S7) = kit::add(pair(BOX, 1), pair(BOX_LINES, 1));
  if (reg(R_S5) == 0) {
    reg(R_S5) = reg(R_S4);
    for (;;) {
      KIT_LABEL(0x09a83ec4);
      // A slot is an item halfword followed by a count halfword; item 0 marks it empty.
      if (psp_load_u16(reg(R_S5)) != 0) {
        reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
        reg(R_A1) = kit::sext16(kit::add(pair(BOX, 0), pair(BOX_LINES, 0)));
        reg(R_A2) = kit::sext16(reg(R_S7));
        reg(R_A3) = kit::sext16(psp_load_u16(reg(R_S5)));
        // The count is passed signed, so 0xFFFF arrives as -1.
        reg(R_T0) = kit::sext16(psp_load_u16(reg(R_S5) + 2));
        KIT_CALL_NOADDR(11, eboot::material_line_draw);
      }
      // Advances for an empty slot too, so a slot keeps its row and a gap stays visible.
      reg(R_S7) = kit::add(reg(R_S7), LINE_PITCH);
      reg(R_S5) = kit::add(reg(R_S5), SLOT_BYTES);
      // Stops 16 bytes after the record's start. The test is for equality, which works because s5
      // starts at s4 and moves in steps of 4; the rest of the record is not read as slots.
      if (reg(R_S5) == kit::add(reg(R_S4), SLOTS * SLOT_BYTES)) break;
    }
    goto finish;
  }
  KIT_LABEL(0x09a83f10);
  // Falling in from above, s5 is not 0; the test decides for execution that enters at this label.
  if (reg(R_S5) == 0) goto finish;
  // The same drawing as the loop above, kept apart because it has its own entry address and a
  // different end.
  for (;;) {
    KIT_LABEL(0x09a83f30);
    if (psp_load_u16(reg(R_S5)) != 0) {
      reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
      reg(R_A1) = kit::sext16(kit::add(pair(BOX, 0), pair(BOX_LINES, 0)));
      reg(R_A2) = kit::sext16(reg(R_S7));
      reg(R_A3) = kit::sext16(psp_load_u16(reg(R_S5)));
      reg(R_T0) = kit::sext16(psp_load_u16(reg(R_S5) + 2));
      KIT_CALL_NOADDR(12, eboot::material_line_draw);
    }
    reg(R_S7) = kit::add(reg(R_S7), LINE_PITCH);
    reg(R_S5) = kit::add(reg(R_S5), SLOT_BYTES);
    // The slots start 4 bytes into this record, so the end is at s4 + 20, after four rounds.
    if (reg(R_S5) == kit::add(reg(R_S4), RECORD26_SLOTS + SLOTS * SLOT_BYTES)) break;
  }
  goto finish;

views:
  KIT_LABEL(0x09a83f7c);
  // A view byte other than 0, 1 and 2 draws nothing and goes to the exit.
  if (reg(R_A0) == 1) goto text_pair;
  if (reg(R_A0) == 2) goto card;
  if (reg(R_A0) != 0) goto finish;
  // Filled before the test below, so an empty list or a placeholder row still shows the panel's
  // background.
  MATERIAL_FILL(13, BACKGROUND, SIZE, 130, 172, 112, 204);
  if (kit::sext16(psp_load_u16(reg(R_S1) + ITEM_LIST_ENTRY_MARK)) == PLACEHOLDER_ROW ||
      psp_load_u32(reg(R_S0) + ITEM_SCREEN_COUNT) == 0)
    goto finish;
  MATERIAL_ICON(14, pair(ICON, 0), pair(ICON, 1));
  MATERIAL_RARITY_COLOUR(15);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = pair(NAME, 0);
  reg(R_A2) = pair(NAME, 1);
  reg(R_A3) = SCREEN_TEXT_FORMAT;
  reg(R_T0) = psp_load_u32(reg(R_S1) + ITEM_LIST_ENTRY_RECORD);
  KIT_CALL_NOADDR(16, eboot::text_printf);
  KIT_CALL_NOADDR_WITH(17, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  reg(R_A1) = psp_load_u16(POUCH_CAPTION_MSG_ID);
  KIT_CALL_NOADDR(18, lobby_msg_text);
  // The next call returns in v0 as well, so the first caption is kept in s7. That register is free
  // here, since the line position it otherwise holds belongs to the material view.
  reg(R_S7) = reg(R_V0);
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  reg(R_A1) = psp_load_u16(BOX_CAPTION_MSG_ID);
  KIT_CALL_NOADDR(19, lobby_msg_text);
  reg(R_T1) = reg(R_V0);
  reg(R_T0) = reg(R_S7);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = pair(NAME, 0);
  // One row below the name: y 40 becomes 56.
  reg(R_A2) = kit::sext16(kit::add(pair(NAME, 1), COUNT_ROW));
  reg(R_A3) = QUANTITY_FORMAT;
  KIT_CALL_NOADDR(20, eboot::text_printf);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S3);
  KIT_CALL_NOADDR(21, equip_id_over_1500);
  if (reg(R_V0) == 1) {
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    // On the caption row, 56 to the right of the name: x 30 becomes 86. The box count in the other
    // branch uses the same place.
    reg(R_A1) = kit::sext16(kit::add(pair(NAME, 0), COUNT_DX));
    reg(R_A2) = kit::sext16(kit::add(pair(NAME, 1), COUNT_ROW));
    reg(R_A3) = FIXED_COUNT_FORMAT;
    reg(R_T0) = FIXED_COUNT_TEXT;
    KIT_CALL_NOADDR(22, eboot::text_printf);
  } else {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S2);
    reg(R_A2) = reg(R_S3);
    KIT_CALL_NOADDR(23, equip_box_count);
    // Kept in s7 across the free slot call, which overwrites v0.
    reg(R_S7) = reg(R_V0);
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    KIT_CALL_NOADDR(24, eboot::equip_box_free_slot);
    // The count is printed either way; a free slot answer of 0xFFFF in the low halfword merely
    // picks the format for a full box.
    reg(R_A3) = (reg(R_V0) & 0xFFFF) == NO_FREE_ENTRY ? BOX_COUNT_FULL_FORMAT : BOX_COUNT_FORMAT;
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = kit::sext16(kit::add(pair(NAME, 0), COUNT_DX));
    reg(R_A2) = kit::sext16(kit::add(pair(NAME, 1), COUNT_ROW));
    reg(R_T0) = reg(R_S7);
    KIT_CALL_NOADDR(25, eboot::text_printf_layout);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S3);
  KIT_CALL_NOADDR(26, equip_id_over_1500);
  // Ids above 1500 get neither the first hint nor the class label.
  if (reg(R_V0) == 0) {
    // The macro appends a digit to its number, so 27 becomes calls 271 and 272, clear of the plain
    // numbers, which end at 38.
    MATERIAL_MESSAGE_TEXT(27, pair(HINT, 0), pair(HINT, 1), HINT_BAR_MSG_ID);
    // The sprite is placed from the hint text: 50 and 200 with offsets 6 and 1 give 56 and 201.
    KIT_CALL_NOADDR_WITH(28, eboot::ui_sprite_draw, psp_load_u32(MENU_CONTEXT_PTR),
                         half(kit::add(pair(HINT, 0), pair(HINT_SPRITE_AT, 0))),
                         half(kit::add(pair(HINT, 1), pair(HINT_SPRITE_AT, 1))), FIRST_HINT_SPRITE);
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = reg(R_S2);
    reg(R_A2) = reg(R_S3);
    reg(R_A3) = half(pair(CLASS, 0));
    reg(R_T0) = half(pair(CLASS, 1));
    KIT_CALL_NOADDR(29, eboot::equip_class_label_draw);
  }
  // Depends on the record alone and not on the id test above, so an id above 1500 with a record
  // also gets this hint.
  if (reg(R_S4) != 0) {
    KIT_CALL_NOADDR_WITH(30, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
    MATERIAL_MESSAGE_TEXT(31, pair(SECOND_HINT, 0), pair(SECOND_HINT, 1), MATERIAL_HINT_MSG_ID);
    KIT_CALL_NOADDR_WITH(32, eboot::ui_sprite_draw, psp_load_u32(MENU_CONTEXT_PTR),
                         half(kit::add(pair(SECOND_HINT, 0), pair(SECOND_HINT_SPRITE_AT, 0))),
                         half(kit::add(pair(SECOND_HINT, 1), pair(SECOND_HINT_SPRITE_AT, 1))), SECOND_HINT_SPRITE);
  }
  // Set again because the colour went back to 0 after the name.
  MATERIAL_RARITY_COLOUR(33);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = RARITY_ATTR;
  reg(R_A2) = RARITY_ATTR;
  KIT_CALL_NOADDR(34, eboot::text_set_attr_pair);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u16(ITEM_GRADE_FORMAT);
  KIT_CALL_NOADDR(35, eboot::game_data_table0_record);
  // The record found in the game data is itself the format of the rarity line.
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = pair(RARITY, 0);
  reg(R_A2) = pair(RARITY, 1);
  // Rarity is stored from 0 and shown from 1: 2 prints as 3.
  reg(R_T0) = kit::add(reg(R_S6), 1);
  KIT_CALL_NOADDR(36, eboot::text_printf_layout);
  // Attribute 12 and the rarity colour are not set back here, so text drawn after the summary has
  // to set its own.
  goto finish;

text_pair:
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  // Both texts lie inside the screen object, so their addresses are passed and no pointer is
  // loaded.
  reg(R_A1) = kit::add(reg(R_S0), ITEM_SCREEN_TEXT_A);
  reg(R_A2) = kit::add(reg(R_S0), ITEM_SCREEN_TEXT_B);
  reg(R_A3) = pair(TEXT_PAIR, 0);
  reg(R_T0) = pair(TEXT_PAIR, 1);
  reg(R_T1) = kit::sext16(psp_load_u16(reg(R_S0) + ITEM_SCREEN_CARD_STYLE)) | TEXT_PAIR_FLAG;
  reg(R_T2) = 0;
  KIT_CALL_NOADDR(37, eboot::text_pair_marker_draw);
  goto finish;

card:
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = psp_load_u32(reg(R_S0) + ITEM_SCREEN_OWN_PLAYER);
  reg(R_A2) = pair(CARD, 0);
  reg(R_A3) = pair(CARD, 1);
  // The same style field as in the text pair view, but without the flag.
  reg(R_T0) = kit::sext16(psp_load_u16(reg(R_S0) + ITEM_SCREEN_CARD_STYLE));
  KIT_CALL_NOADDR(38, eboot::equip_detail_card_draw);

finish:
  // The reload of ra and the rest of the close are separate steps because each has an entry;
  // entering at the second requires ra to be restored already.
  KIT_LABEL(0x09a843ac);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a843b0);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
