// The partner ability screen: the header with the partner's name, points and page, the window of
// one page of abilities (or of the learned ones) and the description box. While it draws a page
// it decides each row's state for the screen's input and records the available abilities in the
// partner's seen mask. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/lobby_services/lobby_menu_common.h"
#include "game/game_sub/lobby_services/roster_record.h"
#include "game_records/eboot/flag_order_row.h"
#include "game_records/eboot/work_area.h"
#include "game_records/game_sub/lobby_menu_record.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/globals.h"

namespace game::game_sub {

using kit::reg;

namespace {

// Game data of the screen.
constexpr u32 DESCRIPTIONS = 0x09B05D98;   // u16 message id per ability id

// A page shows one row of the flag order table.
constexpr u32 ROWS = FLAG_ORDER_ROW_SIZE;
// Ids below this have an entry in the rule table. Larger ones skip the jump, which would otherwise
// read past the entries.
constexpr u32 RULED_IDS = 36;
constexpr u32 SLOTS = 3;
// Learned abilities and filled slots are added together for this limit, so two learned and one in
// a slot already make the partner full.
constexpr u32 FULL_COUNT = 3;
constexpr u32 ICON_SPRITE = 239;
constexpr u32 ICON_SIZE = 24;
constexpr u32 DIMMED = 0x80808080;
constexpr u32 DESCRIPTION_SHOWN = 0x20;
// This one ability depends on the partner's level and on a save flag bit that can open it whatever
// the level.
constexpr u32 GATED_ABILITY = 14;
constexpr u32 GATED_LEVEL = 7;
constexpr u32 GATE_BIT = 0x04000000;
constexpr u32 EXCLUSIVE_ABILITIES = 0x3FC00;  // abilities 10 to 17

// Text colours and row states (the input handler reads the states).
constexpr u32 COLOUR_NORMAL = 0;
constexpr u32 COLOUR_LEARNED = 5;
constexpr u32 COLOUR_GREY = 9;
// One state byte per row is stored in the menu record, and the description code further down reads
// it back to decide whether a text may be shown.
constexpr u32 STATE_PICKABLE = 0;
constexpr u32 STATE_SHOWN = 1;
constexpr u32 STATE_LOCKED = 2;

// Offsets of the 20-byte layout and of the 40-byte window record built from it.
constexpr u32 LAYOUT_BYTES = 20;
// Fields of the layout copy that are changed before the window is built from it: the row count for
// the learned list and the colour for a dimmed window.
constexpr u32 LAYOUT_ROWS = 10;
constexpr u32 LAYOUT_COLOUR = 16;
constexpr u32 WINDOW_X = 0;
constexpr u32 WINDOW_Y = 2;
constexpr u32 WINDOW_ROW_X = 12;
constexpr u32 WINDOW_ROW_Y = 14;
constexpr u32 WINDOW_PITCH = 16;
constexpr u32 WINDOW_BAR_WIDTH = 32;

// The frame (its layout is this body's own): outgoing stack arguments +0, the layout copy +16,
// the window record +40, the text buffer +80, an empty title +144, the row's values +148..+156;
// s0..s7 +160..+188, ra +196.
constexpr u32 FRAME = 200;
constexpr u32 F_LAYOUT = 16;
constexpr u32 F_WINDOW = 40;
// The line buffer has 64 bytes, up to the empty title at +144.
constexpr u32 F_TEXT = 80;
constexpr u32 F_EMPTY_TITLE = 144;
// These three values are kept in the frame because the rule entries are reached by a computed jump
// and hand their results to the common code through them.
constexpr u32 F_AVAILABLE = 148;
constexpr u32 F_PICKABLE = 152;
constexpr u32 F_REQUIRED = 156;
constexpr u32 F_S0 = 160;
constexpr u32 F_RA = 196;

u32 stack(u32 offset) { return kit::add(reg(R_SP), offset); }
u32 frame_word(u32 offset) { return psp_load_u32(stack(offset)); }
void frame_set(u32 offset, u32 value) { psp_store_u32(stack(offset), value); }
// Window fields are signed halfwords, so a position left of or above the origin keeps its sign.
u32 window_s16(u32 offset) { return kit::sext16(psp_load_u16(stack(F_WINDOW + offset))); }
// Halfwords in pairs of x and y: 0 and 1 for the box, 2 and 3 for the icon, 4 and 5 for the text.
u32 header(u32 i) { return kit::sext16(psp_load_u16(PARTNER_ABILITY_SCREEN_HEADER + 2 * i)); }
u32 text_x() { return kit::add(header(4), 16); }
u32 text_y() { return kit::add(header(5), 2); }
// Picks the signed halfword for the current language, two bytes each; language 3 reads at +6. The
// index is not checked against the table's length.
u32 language_offset(u32 table) {
  return kit::sext16(psp_load_u16(kit::add(table, kit::sll(psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_LANGUAGE), 1))));
}
// The page is a signed byte of the menu record and selects one row of the order table, so place R
// of page P is byte P * FLAG_ORDER_ROW_SIZE + R.
u32 page_id(u32 menu, u32 row) {
  const u32 page = kit::sext8(psp_load_u8(menu + LOBBY_MENU_RECORD_SECOND_ROW));
  return psp_load_u8(kit::add(FLAG_ORDER_TABLE, kit::add(kit::mul(page, FLAG_ORDER_ROW_SIZE), row)));
}
// The low word of the learned abilities and of the abilities in the partner's slots.
u32 learned_and_slotted_low(u32 partner) {
  u32 low = psp_load_u32(partner + ROSTER_RECORD_OWNED_ITEMS);
  for (u32 k = 0; k < SLOTS; ++k) {
    const u32 slot = kit::sext8(psp_load_u8(partner + ROSTER_RECORD_ORDER_ITEMS + k));
    // A negative slot is empty, and an id of 32 or more has its bit in the high word. Leaving
    // those out is enough here, as the mask tested by the caller covers bits 10 to 17.
    if (kit::as_signed(slot) >= 0 && slot < 32) low |= kit::sll(1, slot);
  }
  return low;
}
bool in_slot(u32 partner, u32 id) {
  // The slot byte is sign extended, so an empty slot becomes a value far above 255 and cannot
  // match an id read from a byte of the order table.
  for (u32 k = 0; k < SLOTS; ++k)
    if (kit::sext8(psp_load_u8(partner + ROSTER_RECORD_ORDER_ITEMS + k)) == id) return true;
  return false;
}
// Whether the 64-bit mask at AT holds the bit of the mask in s5 (low) : s6 (high).
bool holds(u32 at) {
  // The mask must have been put in s5 and s6 by ABILITY_MASK for the current id; a stale pair
  // would silently test the ability before it.
  return ((psp_load_u32(at) & reg(R_S5)) | (psp_load_u32(at + 4) & reg(R_S6))) != 0;
}

}  // namespace

// The mask of ability ID into s5 (low) : s6 (high); N numbers the call.
#define ABILITY_MASK(N, ID)                       \
  reg(R_A0) = 1;                                  \
  reg(R_A1) = 0;                                  \
  reg(R_A2) = (ID);                               \
  KIT_CALL_NOADDR(N, eboot::u64_shift_left);      \
  reg(R_S5) = reg(R_V0);                          \
  reg(R_S6) = reg(R_V1)

// 0x09c24730 partner_ability_screen_draw: a0 the PartnerMenuState (the LobbyMenuRecord). s0 the
// menu, s1 the partner (+500), s2 the row or table position, s3 the row's y, s4 the ability id,
// s5:s6 its mask, s7 the full flag. A row's rule entry (by the rule table) adjusts its available,
// pickable and required-level values in the frame and joins 0x09c24d5c.
constexpr kit::frame_layout PARTNER_ABILITY_SCREEN_DRAW_FRAME{
    FRAME, {{R_RA, F_RA}, {R_S7, F_S0 + 28}, {R_S6, F_S0 + 24}, {R_S5, F_S0 + 20}, {R_S4, F_S0 + 16}, {R_S3, F_S0 + 12},
         {R_S2, F_S0 + 8}, {R_S1, F_S0 + 4}, {R_S0, F_S0}}};
// The inner addresses match the KIT_LABEL points in the loop below. The rule table in guest memory
// holds such addresses, so the labels and this list have to stay in step.
KIT_ENTRIES(partner_ability_screen_draw, inner(0x09c24be4), inner(0x09c24bec), inner(0x09c24bf0),
            inner(0x09c24cc8), inner(0x09c24ce4), inner(0x09c24cec), inner(0x09c24cf4), inner(0x09c24cfc),
            inner(0x09c24d04), inner(0x09c24d20), inner(0x09c24d28), inner(0x09c24d30), inner(0x09c24d38),
            inner(0x09c24d40), inner(0x09c24d48), inner(0x09c24d50), inner(0x09c24d58), inner(0x09c24d5c));
// The header is common to both views. The page view then decides and draws row by row, while the
// learned view lists the owned abilities only. Both end at the description box, which is reached
// with the id in s4 or, for a locked row, with a null text.
KIT_BODY(partner_ability_screen_draw) {
  KIT_BEGIN(partner_ability_screen_draw);
  KIT_FRAME_OPEN(PARTNER_ABILITY_SCREEN_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u32(reg(R_S0) + LOBBY_MENU_RECORD_SERVED_VISITOR);

  // The header: box, icon, title and the partner kind's name.
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = 16;
  reg(R_A2) = 2;
  reg(R_A3) = header(0);
  reg(R_T0) = header(1);
  reg(R_T1) = 255;
  KIT_CALL_NOADDR(1, eboot::ui_text_box_draw_set64);
  // The sprite number is the ninth argument. The eight registers a0 to t3 are taken, so it goes
  // into the first stack word of the frame.
  psp_store_u32(reg(R_SP), ICON_SPRITE);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = kit::add(header(2), 16);
  reg(R_A2) = kit::add(header(3), 2);
  reg(R_A3) = ICON_SIZE;
  reg(R_T0) = ICON_SIZE;
  reg(R_T1) = 255;
  reg(R_T2) = 255;
  reg(R_T3) = 255;
  KIT_CALL_NOADDR(2, eboot::ui_sprite_draw_rgb);
  KIT_CALL_NOADDR_WITH(3, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), COLOUR_NORMAL);
  KIT_CALL_NOADDR_WITH(4, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR),
                       psp_load_u16(LABEL_MARK_MSG_ID));
  KIT_CALL_NOADDR_WITH(5, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR), text_x(), text_y(),
                       CHOICE_FORMAT, reg(R_V0));
  KIT_CALL_NOADDR_WITH(6, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR),
                       psp_load_u16((kit::add(LOBBY_NAME_IDS, kit::sll(psp_load_u8(reg(R_S1) + ROSTER_RECORD_NAME_NUMBER), 1)))));
  // The name starts 14 to the right of the mark drawn just before, on the same line.
  KIT_CALL_NOADDR_WITH(7, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR), kit::add(text_x(), 14), text_y(),
                       CHOICE_FORMAT, reg(R_V0));
  // The layout is copied into the frame since its colour and row count may be changed below, and
  // the shared original must keep its values for the next frame.
  for (u32 o = 0; o < LAYOUT_BYTES; ++o) psp_store_u8(stack(F_LAYOUT + o), psp_load_u8(WINDOW_LAYOUT + o));
  // A nonzero sub-state dims the window in either view, because both build it from this copy.
  if (psp_load_u8(reg(R_S0) + LOBBY_MENU_RECORD_SUB_STATE) != 0) psp_store_u32(stack(F_LAYOUT + LAYOUT_COLOUR), DIMMED);

  if (psp_load_u8(reg(R_S0) + LOBBY_MENU_RECORD_VARIANT) != 0) goto learned;

  // One page of abilities: the window with an empty title bar.
  psp_store_u8(stack(F_EMPTY_TITLE), 0);
  reg(R_A0) = stack(F_WINDOW);
  reg(R_A1) = stack(F_LAYOUT);
  // An empty string, not a null pointer, is what makes the window keep its title bar; the learned
  // view passes zero instead.
  reg(R_A2) = stack(F_EMPTY_TITLE);
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(8, eboot::ui_layout_copy_offset);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = stack(F_WINDOW);
  reg(R_A2) = stack(F_EMPTY_TITLE);
  reg(R_A3) = psp_load_u8(reg(R_S0) + LOBBY_MENU_RECORD_CURSOR);
  reg(R_T0) = 255;
  reg(R_T1) = 0;
  KIT_CALL_NOADDR(9, eboot::tip_list_frame_draw);
  // The 64-bit mask is passed in the register pair a2 and a3, low word first; a0 and a1 are not
  // set for this call.
  reg(R_A2) = psp_load_u32(reg(R_S1) + ROSTER_RECORD_OWNED_ITEMS);
  reg(R_A3) = psp_load_u32(reg(R_S1) + ROSTER_RECORD_OWNED_ITEMS + 4);
  KIT_CALL_NOADDR(10, mask_count36);
  {
    // Slots with a negative byte are empty and do not count. The result is kept in s7 for the
    // whole loop, so a full partner has no pickable row on the page.
    u32 count = reg(R_V0);
    for (u32 k = 0; k < SLOTS; ++k)
      if (kit::as_signed(kit::sext8(psp_load_u8(reg(R_S1) + ROSTER_RECORD_ORDER_ITEMS + k))) >= 0) count = kit::add(count, 1);
    reg(R_S7) = count >= FULL_COUNT ? 1 : 0;
  }
  KIT_CALL_NOADDR_WITH(11, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), COLOUR_LEARNED);
  KIT_CALL_NOADDR_WITH(12, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR),
                       psp_load_u16(POINTS_MESSAGE));
  KIT_CALL_NOADDR_WITH(13, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR),
                       kit::add(kit::add(text_x(), 126), language_offset(PARTNER_ABILITY_SCREEN_LABEL_OFFSETS)),
                       text_y(), CHOICE_FORMAT, reg(R_V0));
  KIT_CALL_NOADDR_WITH(14, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR),
                       psp_load_u16(UNIT_MESSAGE));
  // The unit text is the sixth argument. It is moved to t1 before the next call line sets a0 to t0
  // and the call replaces v0.
  reg(R_T1) = reg(R_V0);
  // The language's value offset is subtracted here, whereas the label's offset above was added.
  KIT_CALL_NOADDR_WITH(15, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR),
                       kit::sub(kit::add(text_x(), 126), language_offset(VALUE_OFFSETS)),
                       kit::add(text_y(), 14), NUMBER_AND_UNIT,
                       psp_load_u32(reg(R_S1) + ROSTER_RECORD_VISITOR_POINTS));
  KIT_CALL_NOADDR_WITH(16, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), COLOUR_NORMAL);
  // The page is stored from 0 and shown from 1.
  KIT_CALL_NOADDR_WITH(17, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR), kit::add(text_x(), 154),
                       kit::add(text_y(), 42), PAGE_FORMAT,
                       kit::add(kit::sext8(psp_load_u8(reg(R_S0) + LOBBY_MENU_RECORD_SECOND_ROW)), 1));
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = window_s16(WINDOW_X);
  reg(R_A2) = kit::add(window_s16(WINDOW_Y), 8);
  reg(R_A3) = window_s16(WINDOW_BAR_WIDTH);
  reg(R_T0) = 240;
  KIT_CALL_NOADDR(18, eboot::ui_highlight_bar_pulse_draw);

  reg(R_S3) = window_s16(WINDOW_ROW_Y);
  for (reg(R_S2) = 0; reg(R_S2) < ROWS; reg(R_S2) = kit::add(reg(R_S2), 1)) {
    reg(R_S4) = page_id(reg(R_S0), reg(R_S2));
    // Builds the mask with a call, so s5 and s6 are valid for this row until the next pass.
    ABILITY_MASK(19, reg(R_S4));
    // Defaults for an id without a special rule: available, pickable and no required level. They
    // must be set for each row, or the previous row's rule would carry over.
    frame_set(F_AVAILABLE, 1);
    frame_set(F_PICKABLE, 1);
    frame_set(F_REQUIRED, 0);
    if (reg(R_S4) >= RULED_IDS) goto rule_done;
    // The word in the table is the address of one of the labels below. The entries end at the
    // common code, either by a goto or by running into it.
    KIT_JUMP(psp_load_u32(kit::add(PARTNER_ABILITY_SCREEN_RULES, kit::sll(reg(R_S4), 2))));

    // Not available by any rule of its own. The common code can still show it if the seen mask
    // already has its bit.
    KIT_LABEL(0x09c24be4);
    frame_set(F_AVAILABLE, 0);
    goto rule_done;
    // Starts as unavailable and runs on into the next entry, which can open it again only for the
    // gated ability.
    KIT_LABEL(0x09c24bec);
    frame_set(F_AVAILABLE, 0);
    KIT_LABEL(0x09c24bf0);
    if (reg(R_S4) == GATED_ABILITY) {
      // The level byte counts from 0, so 5 means level 6 and stays locked, while 6 means level 7
      // and passes. The flag is tested afterwards and therefore overrides the level.
      if (kit::slt(kit::add(psp_load_u8(reg(R_S1) + ROSTER_RECORD_VISITOR_LEVEL), 1), GATED_LEVEL)) frame_set(F_AVAILABLE, 0);
      if ((psp_load_u32(roster_game_state() + GAME_STATE_SAVE_FLAG_LAST) & GATE_BIT) != 0) frame_set(F_AVAILABLE, 1);
    }
    // One ability of this group, learned or waiting in a slot, stops the others from being picked.
    // They remain available, so their names are still drawn.
    if ((learned_and_slotted_low(reg(R_S1)) & EXCLUSIVE_ABILITIES) != 0) frame_set(F_PICKABLE, 0);
    goto rule_done;
    KIT_LABEL(0x09c24cc8);
    // The growth value is compared as a signed halfword; exactly 6000 is enough.
    if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S1) + ROSTER_RECORD_GROWTH_VALUE))) < 6000) frame_set(F_AVAILABLE, 0);
    goto rule_done;
    KIT_LABEL(0x09c24ce4);
    // This entry and most of those after it only set a level. It is compared further down with the
    // level byte plus one, so 18 is met from a stored 17 on.
    frame_set(F_REQUIRED, 18);
    goto rule_done;
    KIT_LABEL(0x09c24cec);
    frame_set(F_REQUIRED, 5);
    goto rule_done;
    KIT_LABEL(0x09c24cf4);
    frame_set(F_REQUIRED, 10);
    goto rule_done;
    KIT_LABEL(0x09c24cfc);
    frame_set(F_REQUIRED, 17);
    goto rule_done;
    KIT_LABEL(0x09c24d04);
    if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S1) + ROSTER_RECORD_GROWTH_VALUE))) < 4500) frame_set(F_AVAILABLE, 0);
    goto rule_done;
    KIT_LABEL(0x09c24d20);
    frame_set(F_REQUIRED, 6);
    goto rule_done;
    KIT_LABEL(0x09c24d28);
    frame_set(F_REQUIRED, 13);
    goto rule_done;
    KIT_LABEL(0x09c24d30);
    frame_set(F_REQUIRED, 8);
    goto rule_done;
    KIT_LABEL(0x09c24d38);
    frame_set(F_REQUIRED, 12);
    goto rule_done;
    KIT_LABEL(0x09c24d40);
    frame_set(F_REQUIRED, 15);
    goto rule_done;
    KIT_LABEL(0x09c24d48);
    frame_set(F_REQUIRED, 14);
    goto rule_done;
    KIT_LABEL(0x09c24d50);
    frame_set(F_REQUIRED, 20);
    goto rule_done;
    KIT_LABEL(0x09c24d58);
    frame_set(F_REQUIRED, 9);
  rule_done:
    KIT_LABEL(0x09c24d5c);
    {
      const u32 partner = reg(R_S1);
      // This check has to come before the seen mask is updated, otherwise an ability whose level
      // is not reached would be recorded as seen. A requirement of 0 cannot fail.
      if (kit::slt(kit::add(psp_load_u8(partner + ROSTER_RECORD_VISITOR_LEVEL), 1), frame_word(F_REQUIRED))) frame_set(F_AVAILABLE, 0);
      if (frame_word(F_AVAILABLE) != 0) {
        // Drawing thus changes the partner's record. Once the bit is set, the branch below keeps
        // the ability available even if its rule later fails, for example after the growth value
        // drops.
        psp_store_u32(partner + ROSTER_RECORD_UNLOCKED, psp_load_u32(partner + ROSTER_RECORD_UNLOCKED) | reg(R_S5));
        psp_store_u32(partner + ROSTER_RECORD_UNLOCKED + 4, psp_load_u32(partner + ROSTER_RECORD_UNLOCKED + 4) | reg(R_S6));
      } else if (holds(partner + ROSTER_RECORD_UNLOCKED)) {
        frame_set(F_AVAILABLE, 1);
      }
      const u32 cost = psp_load_u8(kit::add(ITEM_PRICES, reg(R_S4)));
      u32 colour = COLOUR_NORMAL, state = STATE_PICKABLE;
      // The order of the tests matters: a learned ability is marked as such before availability,
      // slots, points or the limit are looked at.
      if (holds(partner + ROSTER_RECORD_OWNED_ITEMS)) {
        colour = COLOUR_LEARNED;
        state = STATE_SHOWN;
      } else if (frame_word(F_AVAILABLE) == 0) {
        colour = COLOUR_GREY;
        state = STATE_LOCKED;
      } else if (in_slot(partner, reg(R_S4)) || reg(R_S7) != 0 ||
                 psp_load_u32(partner + ROSTER_RECORD_VISITOR_POINTS) < cost || frame_word(F_PICKABLE) == 0) {
        // The name stays readable but the row cannot be picked: it is already in a slot, the
        // partner is full, the points are below the cost, or the group rule forbids it. Points
        // equal to the cost suffice.
        colour = COLOUR_GREY;
        state = STATE_SHOWN;
      }
      // The state is indexed by the place on the page, so it describes the page drawn last.
      psp_store_u8(kit::add(reg(R_S0) + LOBBY_MENU_RECORD_BLOCKED_PLACES, reg(R_S2)), state);
      // The colour goes straight into the argument register; only a0 is still to be set before the
      // call.
      reg(R_A1) = colour;
    }
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    KIT_CALL_NOADDR(20, eboot::text_set_attr_302);
    if (frame_word(F_AVAILABLE) != 0) {
      reg(R_A0) = roster_game_state();
      reg(R_A1) = psp_load_u16(kit::add(FLAG_NAME_IDS, kit::sll(reg(R_S4), 1)));
      KIT_CALL_NOADDR(21, eboot::game_data_table0_record);
      reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
      reg(R_A1) = window_s16(WINDOW_ROW_X);
      reg(R_A2) = reg(R_S3);
      reg(R_A3) = reg(R_V0);
      KIT_CALL_NOADDR(22, eboot::text_printf);
    } else {
      KIT_CALL_NOADDR_WITH(23, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR),
                           psp_load_u16(POINT_SHOP_OFFER_DRAW_LOCKED_MESSAGE));
      // The same text fills eight arguments, six in a2 to t3 and two in the first stack words, so
      // the locked message is repeated eight times in place of the name.
      reg(R_A2) = reg(R_V0);
      reg(R_A3) = reg(R_V0);
      reg(R_T0) = reg(R_V0);
      reg(R_T1) = reg(R_V0);
      reg(R_T2) = reg(R_V0);
      reg(R_T3) = reg(R_V0);
      psp_store_u32(stack(0), reg(R_V0));
      psp_store_u32(stack(4), reg(R_V0));
      reg(R_A0) = stack(F_TEXT);
      reg(R_A1) = EIGHT_STRINGS;
      KIT_CALL_NOADDR(24, eboot::sprintf);
      KIT_CALL_NOADDR_WITH(25, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR), window_s16(WINDOW_ROW_X),
                           reg(R_S3), CHOICE_FORMAT, stack(F_TEXT));
    }
    KIT_CALL_NOADDR_WITH(26, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR),
                         psp_load_u16(UNIT_MESSAGE));
    reg(R_T1) = reg(R_V0);
    // The price is drawn for locked rows too, 140 to the right of the name and in the colour set
    // above.
    KIT_CALL_NOADDR_WITH(27, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR),
                         kit::add(window_s16(WINDOW_ROW_X), 140), reg(R_S3), NUMBER_AND_UNIT,
                         psp_load_u8(kit::add(ITEM_PRICES, reg(R_S4))));
    reg(R_S3) = kit::add(reg(R_S3), window_s16(WINDOW_PITCH));
  }
  if ((psp_load_u8(reg(R_S0) + LOBBY_MENU_RECORD_DISPLAY_FLAGS) & DESCRIPTION_SHOWN) == 0) goto done;
  reg(R_S2) = psp_load_u8(reg(R_S0) + LOBBY_MENU_RECORD_CURSOR);
  // A locked row must not reveal what it is, so the box is drawn with a null text instead of the
  // description.
  if (psp_load_u8(kit::add(reg(R_S0) + LOBBY_MENU_RECORD_BLOCKED_PLACES, reg(R_S2))) == STATE_LOCKED) {
    reg(R_A2) = 0;
    goto description;
  }
  // The id is looked up again because the loop left s4 at the last row of the page, not at the
  // cursor's row.
  reg(R_S4) = page_id(reg(R_S0), reg(R_S2));
  goto described;

learned:
  // The learned abilities, in table order: the window sized to their count, without a title.
  reg(R_A2) = psp_load_u32(reg(R_S1) + ROSTER_RECORD_OWNED_ITEMS);
  reg(R_A3) = psp_load_u32(reg(R_S1) + ROSTER_RECORD_OWNED_ITEMS + 4);
  KIT_CALL_NOADDR(28, mask_count36);
  // The window takes its height from the number of learned abilities, so the count has to be
  // stored before the record is built from the layout.
  psp_store_u16(stack(F_LAYOUT + LAYOUT_ROWS), reg(R_V0));
  reg(R_A0) = stack(F_WINDOW);
  reg(R_A1) = stack(F_LAYOUT);
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(29, eboot::ui_layout_copy_offset);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = stack(F_WINDOW);
  reg(R_A2) = 0;
  reg(R_A3) = psp_load_u8(reg(R_S0) + LOBBY_MENU_RECORD_CURSOR);
  reg(R_T0) = 255;
  reg(R_T1) = 0;
  KIT_CALL_NOADDR(30, eboot::tip_list_frame_draw);
  reg(R_S3) = window_s16(WINDOW_ROW_Y);
  // Walks the whole order table and not just one page, which is why this view shows no page
  // number.
  for (reg(R_S2) = 0; reg(R_S2) < FLAG_ORDER_ROW_TABLE_ENTRIES; reg(R_S2) = kit::add(reg(R_S2), 1)) {
    reg(R_S4) = psp_load_u8(kit::add(FLAG_ORDER_TABLE, reg(R_S2)));
    ABILITY_MASK(31, reg(R_S4));
    // An ability that is not learned is skipped without moving y, so the rows follow each other
    // without gaps.
    if (!holds(reg(R_S1) + ROSTER_RECORD_OWNED_ITEMS)) continue;
    reg(R_A0) = roster_game_state();
    reg(R_A1) = psp_load_u16(kit::add(FLAG_NAME_IDS, kit::sll(reg(R_S4), 1)));
    KIT_CALL_NOADDR(32, eboot::game_data_table0_record);
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = window_s16(WINDOW_ROW_X);
    reg(R_A2) = reg(R_S3);
    reg(R_A3) = reg(R_V0);
    KIT_CALL_NOADDR(33, eboot::text_printf);
    reg(R_S3) = kit::add(reg(R_S3), window_s16(WINDOW_PITCH));
  }
  if ((psp_load_u8(reg(R_S0) + LOBBY_MENU_RECORD_DISPLAY_FLAGS) & DESCRIPTION_SHOWN) == 0) goto done;
  // The learned ability the cursor counts to; past the last one, the table's last id. s7 counts.
  reg(R_S7) = 0;
  // The cursor counts learned abilities, not table positions, so the same filter is applied again.
  // With the cursor at 2, two learned ones are passed and the third ends the search with its id in
  // s4.
  for (reg(R_S2) = 0; reg(R_S2) < FLAG_ORDER_ROW_TABLE_ENTRIES; reg(R_S2) = kit::add(reg(R_S2), 1)) {
    reg(R_S4) = psp_load_u8(kit::add(FLAG_ORDER_TABLE, reg(R_S2)));
    ABILITY_MASK(34, reg(R_S4));
    if (!holds(reg(R_S1) + ROSTER_RECORD_OWNED_ITEMS)) continue;
    if (reg(R_S7) == psp_load_u8(reg(R_S0) + LOBBY_MENU_RECORD_CURSOR)) break;
    reg(R_S7) = kit::add(reg(R_S7), 1);
  }
  // Reaching the end means the cursor lies past the learned ones, as with an empty list. The id is
  // then set to the table's last entry.
  if (reg(R_S2) == FLAG_ORDER_ROW_TABLE_ENTRIES) reg(R_S4) = psp_load_u8(FLAG_ORDER_TABLE + FLAG_ORDER_ROW_TABLE_ENTRIES - 1);

described:
  // Both views arrive here with the ability id in s4, which selects its description message.
  KIT_CALL_NOADDR_WITH(35, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR),
                       psp_load_u16((kit::add(DESCRIPTIONS, kit::sll(reg(R_S4), 1)))));
  reg(R_A2) = reg(R_V0);
description:
  // A jump straight to this label must have set a2, as the locked row does with zero; the
  // remaining arguments are filled in here.
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = DESCRIPTION_BOX;
  reg(R_A3) = 255;
  KIT_CALL_NOADDR(36, eboot::ui_text_line_draw);

done:
  // Restores the saved registers listed in the frame layout, so leaving early has to go through
  // this point as well.
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef ABILITY_MASK

}  // namespace game::game_sub
