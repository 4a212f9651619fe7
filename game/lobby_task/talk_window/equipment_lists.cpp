// The forge side's lists: the recipe catalogue of a group (main pieces, kinds 5 and 6; part
// pieces, kinds 0 to 4) with what each costs and whether it can be chosen now, or every position
// of the equipment box; and their refresh with the title and the remembered box position.
// Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/eboot/data_tables/equip_records.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/game_state.h"
#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game/lobby_task/talk_window/slot_lists.h"
#include "game/lobby_task/talk_window/workshop.h"
#include "game_records/eboot/equip_recipe.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/item_list_entry.h"
#include "game_records/lobby_task/item_screen.h"

namespace game::lobby_task {

using kit::reg;
using namespace workshop;

namespace {

// The builders' 80-byte frame (ours): the key record +16, the recipe's status +28, s0 the screen
// +32, s1 the box positions +36, s2 the index +40, s3 the next entry +44, s4 the entries made
// +48, s5 "the box is full" +52, s6 the recipe +56, s7 the listed kind +60, ra +64.
constexpr u32 FRAME = 80;
// The key has the layout of a 12-byte box entry, so it fills +16 to +27 and ends just below the
// status word.
constexpr u32 KEY = 16;
constexpr u32 STATUS = 28;
// A recipe with this kind byte ends the main pieces' table; the part pieces' walk goes by index
// ranges instead.
constexpr u32 END_KIND = 0xFF;
constexpr u32 NO_FREE_POSITION = 0xFFFF;
constexpr u32 NOTICE_BOX_FULL = 9;
constexpr u32 KIND_MAIN_A = 5;
constexpr u32 KIND_MAIN_B = 6;
// Main categories below this pick kind 5 by a pair of classes; from this value on the list holds
// kind 6.
constexpr u32 CLASS_CATEGORIES = 4;
// The fixed cost of a main recipe for which equip_id_over_1500 answers 1, used in place of the
// looked-up value.
constexpr u32 EXTENDED_COST = 1000;
// Status 0 keeps a recipe out of the list, 2 lets it be chosen, and another non-zero status lists
// it greyed.
constexpr u32 CAN_MAKE = 2;
constexpr u32 LIST_PAGED = 2;
// The draw state doubles as a signal: equip_list_refresh puts the box position back when it finds
// this value after the builder has run.
constexpr u32 LIST_BOX = 4;
constexpr u32 PART_TABLE = 0;  // recipe_status's selectors
constexpr u32 MAIN_TABLE = 1;
// Keeps the shift count within 0 to 31, the bits of the 32-bit fit mask.
constexpr u32 CHARACTER_BITS = 31;

// The byte is sign-extended, so 0xFF reads as 0xFFFFFFFF and matches neither group 0 nor group 1.
u32 group(u32 screen) { return kit::sext8(psp_load_u8(screen + ITEM_SCREEN_MODE)); }
// Zero selects the recipe catalogue and any other value the box list; the title and both builders
// rely on the same test.
u32 mode(u32 screen) { return kit::sext8(psp_load_u8(screen + ITEM_SCREEN_CURSOR_B)); }
// The main list uses this to index byte pairs of classes, the part list to index single kind
// bytes.
u32 category(u32 screen) { return kit::sext8(psp_load_u8(screen + ITEM_SCREEN_CURSOR_C)); }
// There is no range check here: the box loops keep i below the capacity in s1.
u32 box_record(u32 i) { return kit::add(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_EQUIP_BOX, kit::mul(i, EQUIP_ENTRY_SIZE)); }
// Filter 1 asks for bit 4, filter 2 for bit 8, and other values accept either. A piece whose fit
// byte is 8 passes filters 0 and 2 but not 1, since 8 & 4 is 0.
u32 type_mask(u32 screen) {
  const u32 filter = kit::sext8(psp_load_u8(screen + ITEM_SCREEN_TYPE_FILTER));
  return filter == 1 ? 4 : filter == 2 ? 8 : 12;
}
// Writes the kind and id alone; the rest of the key stays zero from LISTS_START. It has to run for
// each recipe before a call that takes the key, or that call would judge the previous recipe.
void key_of(u32 key, u32 recipe) {
  psp_store_u8(key + EQUIP_ENTRY_KIND, psp_load_u8(recipe + EQUIP_RECIPE_KIND));
  psp_store_u16(key + EQUIP_ENTRY_ID, psp_load_u16(recipe + EQUIP_RECIPE_ID));
}

}  // namespace

// Both builders share this frame. The saved registers hold the list's state across the many calls,
// and the area below +32 is left for the key and the status.
constexpr kit::frame_layout LISTS_FRAME{
    FRAME, {{R_RA, 64}, {R_S7, 60}, {R_S6, 56}, {R_S5, 52}, {R_S4, 48}, {R_S3, 44}, {R_S2, 40}, {R_S1, 36},
         {R_S0, 32}}};

// The start of both builders: s1 the box positions, the key cleared, s5 1 when the box has no
// free position; the catalogue mode posts the box-full notice unless +80 says not to.
#define LISTS_START(N)                                                                            \
  do {                                                                                            \
    reg(R_S0) = reg(R_A0);                                                                        \
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                                                     \
    KIT_CALL_NOADDR(N##1, eboot::record_value_times_100);                                         \
    reg(R_S1) = kit::sext16(reg(R_V0) & 0xFFFF);                                                  \
    for (u32 i = 0; i < EQUIP_ENTRY_SIZE; i += 4) psp_store_u32(reg(R_SP) + KEY + i, 0);          \
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                                                     \
    KIT_CALL_NOADDR(N##2, eboot::equip_box_first_free);                                           \
    reg(R_S5) = (reg(R_V0) & 0xFFFF) == NO_FREE_POSITION ? 1 : 0;                                 \
    reg(R_S2) = 0;                                                                                \
    reg(R_S3) = reg(R_S0) + ITEM_SCREEN_ENTRY_ARRAY;                                              \
    reg(R_S4) = 0;                                                                                \
    if (mode(reg(R_S0)) == 0 && reg(R_S5) == 1 && psp_load_u8(reg(R_S0) + ITEM_SCREEN_NO_FULL_NOTICE) == 0) { \
      reg(R_A0) = lobby_context();                                                                \
      reg(R_A1) = NOTICE_BOX_FULL;                                                                \
      KIT_CALL_NOADDR(N##3, lobby_post_msg);                                                      \
    }                                                                                             \
  } while (0)

// A listed recipe s6 (index s2): the character's bit in the fit mask, then the entry. NAME_COST
// fills +4 and +0.
#define LISTS_CHARACTER_TEST(N, skip)                                                             \
  reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);                                                   \
  reg(R_A1) = reg(R_SP) + KEY;                                                                    \
  KIT_CALL_NOADDR(N, eboot::game_data_vcall_c);                                                   \
  if ((kit::srl(reg(R_V0), psp_load_u8(psp_load_u32(reg(R_S0) + ITEM_SCREEN_OWN_PLAYER) +         \
                                       PLAYER_CHARACTER_MOTION_SELECT) & CHARACTER_BITS) & 1) == 0) \
  goto skip

// Each result goes into the entry at once, because the next call overwrites v0. The price must be
// stored before LISTS_FILL_AND_STATE, which reads it back for the funds test. N is pasted in front
// of the call numbers, so 7 gives 71 and 72.
#define LISTS_KIND_NAME_COST(N)                                                                   \
  reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);                                                   \
  reg(R_A1) = psp_load_u8(reg(R_S6) + EQUIP_RECIPE_KIND);                                         \
  reg(R_A2) = psp_load_u16(reg(R_S6) + EQUIP_RECIPE_ID);                                          \
  KIT_CALL_NOADDR(N##1, eboot::equip_kind_dispatch_a);                                            \
  psp_store_u32(reg(R_S3) + ITEM_LIST_ENTRY_RECORD, reg(R_V0));                                   \
  reg(R_A0) = reg(R_S0);                                                                          \
  reg(R_A1) = psp_load_u8(reg(R_S6) + EQUIP_RECIPE_KIND);                                         \
  reg(R_A2) = psp_load_u16(reg(R_S6) + EQUIP_RECIPE_ID);                                          \
  KIT_CALL_NOADDR(N##2, equip_half_value);                                                        \
  psp_store_u32(reg(R_S3) + ITEM_LIST_ENTRY_PRICE, reg(R_V0))

// The rest of the entry and its state: full box 1; funds below the cost 1; every line met 0.
#define LISTS_FILL_AND_STATE(N)                                                                   \
  psp_store_u16(reg(R_S3) + ITEM_LIST_ENTRY_HALF_14, reg(R_S2) & 0xFFFF);                         \
  psp_store_u16(reg(R_S3) + ITEM_LIST_ENTRY_KIND, psp_load_u8(reg(R_S6) + EQUIP_RECIPE_KIND));    \
  psp_store_u16(reg(R_S3) + ITEM_LIST_ENTRY_ITEM, psp_load_u16(reg(R_S6) + EQUIP_RECIPE_ID));     \
  psp_store_u16(reg(R_S3) + ITEM_LIST_ENTRY_MARK, ITEM_LIST_ENTRY_MARK_GREYED);                   \
  if (reg(R_S5) != 1) {                                                                           \
    reg(R_A0) = reg(R_S0);                                                                        \
    reg(R_A1) = psp_load_u32(reg(R_S3) + ITEM_LIST_ENTRY_PRICE);                                  \
    KIT_CALL_NOADDR(N, player_value_at_least);                                                    \
    if (reg(R_V0) != 0 && psp_load_u32(reg(R_SP) + STATUS) == CAN_MAKE) {                         \
      psp_store_u16(reg(R_S3) + ITEM_LIST_ENTRY_MARK, 0);                                         \
    }                                                                                             \
  }                                                                                               \
  reg(R_S4) = kit::add(reg(R_S4), 1);                                                             \
  reg(R_S3) = kit::add(reg(R_S3), ITEM_LIST_ENTRY_SIZE)

// recipe_status(equipment data, SELECTOR, s2 as s16, 0) into the frame; 0 leaves the recipe out.
#define LISTS_STATUS(N, SELECTOR, skip)                                                           \
  reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);                                                   \
  reg(R_A1) = (SELECTOR);                                                                         \
  reg(R_A2) = kit::sext16(reg(R_S2) & 0xFFFF);                                                    \
  reg(R_A3) = 0;                                                                                  \
  KIT_CALL_NOADDR(N, eboot::recipe_status);                                                       \
  psp_store_u32(reg(R_SP) + STATUS, reg(R_V0));                                                   \
  if (reg(R_V0) == 0) goto skip

// The box list: an entry per position, empty ones state 2, others 0 when IN_GROUP(kind).
#define LISTS_BOX(N, IN_GROUP)                                                                                          \
  for (reg(R_S2) = 0; kit::slt(reg(R_S2), reg(R_S1)) != 0; reg(R_S2) = kit::add(reg(R_S2), 1)) {                        \
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                                                                           \
    reg(R_A1) = reg(R_S2);                                                                                              \
    KIT_CALL_NOADDR(N##1, eboot::equip_box_slot_empty);                                                                 \
    if (reg(R_V0) == 1) {                                                                                               \
      psp_store_u16(reg(R_S3) + ITEM_LIST_ENTRY_MARK, ITEM_LIST_ENTRY_MARK_EMPTY);                                      \
    } else {                                                                                                            \
      reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);                                                                     \
      reg(R_A1) = psp_load_u8(box_record(reg(R_S2)) + EQUIP_ENTRY_KIND);                                                \
      reg(R_A2) = psp_load_u16(box_record(reg(R_S2)) + EQUIP_ENTRY_ID);                                                 \
      KIT_CALL_NOADDR(N##2, eboot::equip_kind_dispatch_a);                                                              \
      psp_store_u32(reg(R_S3) + ITEM_LIST_ENTRY_RECORD, reg(R_V0));                                                     \
      psp_store_u16(reg(R_S3) + ITEM_LIST_ENTRY_MARK,                                                                   \
                    IN_GROUP(psp_load_u8(box_record(reg(R_S2)) + EQUIP_ENTRY_KIND)) ? 0 : ITEM_LIST_ENTRY_MARK_GREYED); \
      psp_store_u32(reg(R_S3) + ITEM_LIST_ENTRY_PRICE, 0);                                                              \
      psp_store_u16(reg(R_S3) + ITEM_LIST_ENTRY_KIND, psp_load_u8(box_record(reg(R_S2)) + EQUIP_ENTRY_KIND));           \
      psp_store_u16(reg(R_S3) + ITEM_LIST_ENTRY_ITEM, psp_load_u16(box_record(reg(R_S2)) + EQUIP_ENTRY_ID));            \
    }                                                                                                                   \
    reg(R_S3) = kit::add(reg(R_S3), ITEM_LIST_ENTRY_SIZE);                                                              \
  }

// The count is the box's capacity, empty positions included, and the page number comes from the
// box rather than from pages_of. Needs s1 as LISTS_START left it.
#define LISTS_BOX_END(N)                                                                          \
  psp_store_u32(reg(R_S0) + ITEM_SCREEN_COUNT, reg(R_S1));                                        \
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                                                       \
  KIT_CALL_NOADDR(N, eboot::equip_box_page_count);                                                \
  psp_store_u16(reg(R_S0) + ITEM_SCREEN_PAGES, reg(R_V0) & 0xFFFF);                               \
  psp_store_u8(reg(R_S0) + ITEM_SCREEN_DRAW_STATE, LIST_BOX);                                     \
  set_flags(reg(R_S0), ITEM_SCREEN_FLAG_BOX_LIST);                                                \
  psp_store_u8(reg(R_S0) + ITEM_SCREEN_DRAW_STATE_B, 1);                                          \
  psp_store_u32(reg(R_S0) + ITEM_SCREEN_ENTRIES, reg(R_S0) + ITEM_SCREEN_ENTRY_ARRAY)

namespace {

// Takes the number of entries made, not of recipes walked, so recipes that were left out add no
// blank rows or pages. A catalogue with no match ends with a count of 0.
void catalogue_end(u32 screen, u32 entries) {
  psp_store_u32(screen + ITEM_SCREEN_COUNT, entries);
  psp_store_u16(screen + ITEM_SCREEN_PAGES, slot_lists::pages_of(entries) & 0xFFFF);
  psp_store_u8(screen + ITEM_SCREEN_DRAW_STATE, LIST_PAGED);
  psp_store_u8(screen + ITEM_SCREEN_DRAW_STATE_B, 0);
  psp_store_u32(screen + ITEM_SCREEN_ENTRIES, screen + ITEM_SCREEN_ENTRY_ARRAY);
}
// Handed to LISTS_BOX as its group test: a box piece that fails it keeps its row but is greyed.
bool main_piece(u32 kind) { return kind == KIND_MAIN_A || kind == KIND_MAIN_B; }
// The kind is unsigned, so one comparison covers 0 to 4. A kind of 7 or above fails both tests and
// is greyed in both groups' box lists.
bool part_piece(u32 kind) { return kind < KIND_MAIN_A; }

}  // namespace

// 0x09aa2408 equip_list_refresh: a0 the screen; the list cleared, the group's title and list
// (other groups: none), the remembered box position put back for a box list, and the equipped
// record of the display kind copied. 16-byte frame (ours): s0 the screen +0, s1 the kind +4,
// ra +8.
constexpr kit::frame_layout EQUIP_LIST_REFRESH_FRAME{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};
// The order matters: the entries are cleared before a builder fills them, the builder sets the
// draw state that decides whether the box position is put back, and the copy at the end needs the
// kind found on the way.
KIT_BODY(equip_list_refresh) {
  KIT_BEGIN(equip_list_refresh);
  KIT_FRAME_OPEN(EQUIP_LIST_REFRESH_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = reg(R_S0) + ITEM_SCREEN_ENTRY_ARRAY;
  reg(R_A1) = 0;
  // The clearing is needed because the box list writes nothing but the mark for an empty position;
  // without it, such a row would keep the record, price and ids of the list shown before.
  reg(R_A2) = slot_lists::LIST_BYTES;
  KIT_CALL_NOADDR(1, eboot::memset);
  // Kind 0 stands for groups other than 0 and 1, which get no title and no builder but still reach
  // the copy at the end.
  reg(R_S1) = 0;
  if (group(reg(R_S0)) == 0) {
    LOBBY_SET_PROMPT(2, R_S0, mode(reg(R_S0)) == 0 ? FORGE_MAIN_LIST_TEXT_ID : FORGE_MAIN_BOX_TEXT_ID);
    KIT_CALL_NOADDR_WITH(3, equip_list_build_k56, kit::reg(R_S0));
    // This builder hands back no kind, and its group mixes kinds 5 and 6, so the kind is read from
    // the first record of the character's own equipment.
    reg(R_S1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT + EQUIP_ENTRY_KIND);
  } else if (group(reg(R_S0)) == 1) {
    LOBBY_SET_PROMPT(4, R_S0, mode(reg(R_S0)) == 0 ? FORGE_PART_LIST_TEXT_ID : FORGE_PART_BOX_TEXT_ID);
    KIT_CALL_NOADDR_WITH(5, equip_list_build_k04, kit::reg(R_S0));
    // The builder's v0 has to be taken here, before another call replaces it; for a box list it is
    // 0.
    reg(R_S1) = reg(R_V0) & 0xFF;
  }
  // Read after the builders, which set it to 2 for a catalogue and 4 for a box list. When neither
  // ran, it is the value from before this call.
  if (kit::sext8(psp_load_u8(reg(R_S0) + ITEM_SCREEN_DRAW_STATE)) == LIST_BOX) {
    const u32 at = psp_load_u32(reg(R_S0) + ITEM_SCREEN_BOX_INDEX);
    psp_store_u32(reg(R_S0) + ITEM_SCREEN_INDEX, at);
    // A box page holds 100 positions: the division leaves the row in hi and the page in lo.
    // Position 257 gives row 57 on page 2. Both must be read before another division replaces
    // them.
    kit::div(at, 100);
    psp_store_u16(reg(R_S0) + ITEM_SCREEN_ROW, guest_regs.hi & 0xFFFF);
    psp_store_u16(reg(R_S0) + ITEM_SCREEN_BOX_PAGE, guest_regs.lo & 0xFFFF);
    // The page of a box list is kept in its own field above, so the catalogue's page goes back to
    // the start.
    psp_store_u16(reg(R_S0) + ITEM_SCREEN_PAGE, 0);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(6, equipped_record_copy);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa2558 equip_list_build_k56: a0 the screen; the main pieces' catalogue (categories 0..3:
// kind 5 of the category's two classes; 4 and above: kind 6), or the box list. The catalogue
// loop 0x09aa2614 (s6 the recipe, s2 its index), its end 0x09aa2814, the box list's end
// 0x09aa2954 and the return 0x09aa298c.
KIT_ENTRIES(equip_list_build_k56, inner(0x09aa2614), inner(0x09aa2814), inner(0x09aa2954), inner(0x09aa298c));
// Two counters run apart here: s2 and s6 move on for each recipe, listed or not, while s3 and s4
// move on only when an entry is made. An entry therefore keeps its recipe's index in HALF_14,
// since its row number doesn't tell it.
KIT_BODY(equip_list_build_k56) {
  KIT_BEGIN(equip_list_build_k56);
  KIT_FRAME_OPEN(LISTS_FRAME);
  // Runs ahead of the mode test because both routes need the capacity in s1 and the first entry in
  // s3.
  LISTS_START(1);
  if (mode(reg(R_S0)) != 0) goto box;
  reg(R_S6) = MAIN_RECIPES;
  KIT_LABEL(0x09aa2614);
  // Recipe and index advance together in the loop header, so each continue below keeps them in
  // step. If they parted, recipe_status would be asked about a different recipe from the one at
  // s6.
  for (; psp_load_u8(reg(R_S6) + EQUIP_RECIPE_KIND) != END_KIND;
       reg(R_S6) = kit::add(reg(R_S6), EQUIP_RECIPE_SIZE), reg(R_S2) = kit::add(reg(R_S2), 1)) {
    key_of(reg(R_SP) + KEY, reg(R_S6));
    if (kit::slt(category(reg(R_S0)), CLASS_CATEGORIES) != 0) {
      if (psp_load_u8(reg(R_S6) + EQUIP_RECIPE_KIND) != KIND_MAIN_A) continue;
      reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
      reg(R_A1) = KIND_MAIN_A;
      reg(R_A2) = psp_load_u16(reg(R_S6) + EQUIP_RECIPE_ID);
      // Gives the class byte of this kind 5 piece, to be compared with the two that the category
      // accepts.
      KIT_CALL_NOADDR(2, eboot::equip_attr_byte);
      reg(R_V0) = kit::sext8(reg(R_V0) & 0xFF);
      // Each category owns two neighbouring bytes, so category 3 accepts the classes at offsets 6
      // and 7. Both sides are sign-extended; otherwise a byte of 0xFF would be 0xFF on one side
      // and 0xFFFFFFFF on the other, and never match.
      if (reg(R_V0) != kit::sext8(psp_load_u8(kit::add(SHOP_CATEGORY_TYPES, kit::mul(2, category(reg(R_S0)))))) &&
          reg(R_V0) != kit::sext8(psp_load_u8(kit::add(SHOP_CATEGORY_TYPES + 1, kit::mul(2, category(reg(R_S0))))))) {
        continue;
      }
    } else if (psp_load_u8(reg(R_S6) + EQUIP_RECIPE_KIND) != KIND_MAIN_B) {
      continue;
    }
    // The status is parked in the frame because the calls that follow overwrite v0;
    // LISTS_FILL_AND_STATE reads it again to choose the mark.
    LISTS_STATUS(3, MAIN_TABLE, next);
    // Uses the key filled at the top of the loop. With a mask of 6, a character whose select value
    // is 1 sees the recipe (6 >> 1 is 3, bit 0 set), while one with 3 doesn't (6 >> 3 is 0).
    LISTS_CHARACTER_TEST(4, next);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u16(reg(R_S6) + EQUIP_RECIPE_ID);
    KIT_CALL_NOADDR(5, equip_id_over_1500);
    // These recipes share one message text as their name and one fixed cost, so neither the name
    // lookup nor equip_half_value is called for them.
    if (reg(R_V0) == 1) {
      reg(R_A0) = lobby_context();
      reg(R_A1) = psp_load_u16(EXTENDED_RECIPE_NAME_ID);
      KIT_CALL_NOADDR(6, lobby_msg_text);
      psp_store_u32(reg(R_S3) + ITEM_LIST_ENTRY_RECORD, reg(R_V0));
      psp_store_u32(reg(R_S3) + ITEM_LIST_ENTRY_PRICE, EXTENDED_COST);
    } else {
      LISTS_KIND_NAME_COST(7);
    }
    // Comes after both branches because it tests the funds against the price they stored. The
    // entry starts greyed and is cleared only if the box has room, the funds suffice and the
    // status is 2; a full box skips the funds call altogether.
    LISTS_FILL_AND_STATE(8);
  // Jumping here ends the pass but still runs the loop header's step, as continue does; the macros
  // take the label as their way out.
  next:;
  }
  KIT_LABEL(0x09aa2814);
  catalogue_end(reg(R_S0), reg(R_S4));
  goto out;
box:
  // Empty positions take an entry too, so a row's place in the array equals its box index. The box
  // position that equip_list_refresh puts back depends on that.
  LISTS_BOX(9, main_piece)
  KIT_LABEL(0x09aa2954);
  LISTS_BOX_END(10);
out:
  KIT_LABEL(0x09aa298c);
  // Both routes meet here, so the saved registers are restored in one place.
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09aa29b8 equip_list_build_k04: a0 the screen; v0 = the listed kind: the part pieces'
// catalogue of the category's kind within the type filter (its range of EQUIP_RECIPES), or the
// box list (kind 0). The box list's loop is 0x09aa2ca4.
KIT_ENTRIES(equip_list_build_k04, inner(0x09aa2ca4));
// Unlike the main list, this one has no end marker to look for: it walks the index range of one
// kind and works out each recipe's address from its index.
KIT_BODY(equip_list_build_k04) {
  KIT_BEGIN(equip_list_build_k04);
  KIT_FRAME_OPEN(LISTS_FRAME);
  LISTS_START(1);
  // Set before the mode test because the box route returns it unchanged.
  reg(R_S7) = 0;
  if (mode(reg(R_S0)) != 0) goto box;
  reg(R_S7) = psp_load_u8(kit::add(SHOP_CATEGORY_KINDS, category(reg(R_S0))));
  // The ranges are pairs of halfwords, first and last index, four bytes per kind: kind 2 has its
  // first at +8 and its last at +10.
  reg(R_S2) = psp_load_u16(RECIPE_KIND_RANGES + 4 * reg(R_S7));
  // The last index is included, as the loop stops only once last is below s2. A range of 10 to 12
  // visits three recipes, and one whose first exceeds its last visits none.
  for (; kit::slt(psp_load_u16(RECIPE_KIND_RANGES + 4 * reg(R_S7) + 2), reg(R_S2)) == 0;
       reg(R_S2) = kit::add(reg(R_S2), 1)) {
    reg(R_S6) = kit::add(EQUIP_RECIPES, kit::mul(reg(R_S2), EQUIP_RECIPE_SIZE));
    key_of(reg(R_SP) + KEY, reg(R_S6));
    reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
    reg(R_A1) = reg(R_SP) + KEY;
    // The returned record is read through v0 two lines down, so no call may come between.
    KIT_CALL_NOADDR(2, eboot::equip_kind_dispatch_c);
    // Being inside the range is not enough: a recipe of another kind found there is passed over.
    if (psp_load_u8(reg(R_S6) + EQUIP_RECIPE_KIND) != reg(R_S7)) continue;
    // One shared bit is enough, so a piece carrying both 4 and 8 appears under each type filter.
    if ((psp_load_u8(reg(R_V0) + EQUIP_PIECE_RECORD_FIT) & type_mask(reg(R_S0))) == 0) continue;
    // s2 is the index in the whole recipe table, not the distance from the start of the range, and
    // the status is asked for by that index.
    LISTS_STATUS(3, PART_TABLE, next);
    LISTS_CHARACTER_TEST(4, next);
    // Part pieces take this route without an id test, so the fixed cost of the main list doesn't
    // arise here.
    LISTS_KIND_NAME_COST(5);
    LISTS_FILL_AND_STATE(6);
  next:;
  }
  catalogue_end(reg(R_S0), reg(R_S4));
  goto out;
box:
  KIT_LABEL(0x09aa2ca4);
  // Kinds 5 and 6 stay visible in this list but greyed, which keeps the rows lined up with the box
  // positions.
  LISTS_BOX(7, part_piece)
  LISTS_BOX_END(8);
out:
  // Must come before the frame is closed, which gives s7 back its caller's value. Earlier would
  // not do either, as the calls above overwrite v0.
  reg(R_V0) = reg(R_S7);
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
