// The information panel of the equipment lists (screen kind 1): by the view, the equipment's
// icon, name in its rarity colour, box count, hint line, class label and rarity line; the two
// text records with their marker; or the detail card. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/item_list_entry.h"
#include "game_records/lobby_task/item_screen.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 TEXT_ATTR = 14, RARITY_ATTR = 12;
constexpr u32 BACK_RED = 130, BACK_GREEN = 172, BACK_BLUE = 112, BACK_ALPHA = 204;
constexpr u32 ICON_SIZE = 24, OPAQUE = 255;
constexpr u32 PLACEHOLDER_ROW = 2;
// The count line sits 16 below the name and the box count 56 to its right: a name at 30, 40 gives
// captions at 30, 56 and a count at 86, 56.
constexpr u32 COUNT_ROW = 16, COUNT_DX = 56;
constexpr u32 HINT_SPRITE = 53;
// Compared with the low half of the free slot search's answer; this value selects the full box
// format.
constexpr u32 NO_FREE_ENTRY = 0xFFFF;
constexpr u32 TEXT_PAIR_FLAG = 0x10;
constexpr u32 ENTRY_BYTES = 16;

// 96-byte frame: the layout pairs P0..P9 at +16, s0 +64 the screen, s1 +68 the entry, s2 +72
// the kind, s3 +76 the id, s4 +80 the rarity, s5 +84, ra +88.
constexpr u32 FRAME = 96, P = 16, PAIRS = 10;
// Indexes into the copied layout, one x, y pair each. HINT_SPRITE_AT is not a place on the screen
// but an offset added to HINT.
constexpr u32 BACKGROUND = 0, SIZE = 1, NAME = 2, HINT = 3, HINT_SPRITE_AT = 4, ICON = 5, RARITY = 6, CLASS = 7,
              TEXT_PAIR = 8, CARD = 9;
// Reads one signed halfword from the frame's copy, so it is valid only after the copy loop and
// while the frame is open. For the icon's y that is sp + 16 + 4 * 5 + 2 = sp + 38.
u32 pair(u32 i, u32 axis) { return kit::sext16(psp_load_u16(reg(R_SP) + P + 4 * i + 2 * axis)); }
// Cuts a sign-extended coordinate to 16 bits for the calls that are given unsigned halves; -1
// becomes 0xFFFF.
u32 half(u32 v) { return v & 0xFFFF; }

}  // namespace

// s4 = the entry's rarity (equip_kind_dispatch_b, as an unsigned byte).
#define EQUIP_RARITY(n)                                   \
  do {                                                    \
    reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);         \
    reg(R_A1) = reg(R_S2);                                \
    reg(R_A2) = reg(R_S3);                                \
    KIT_CALL_NOADDR(n, eboot::equip_kind_dispatch_b);     \
    reg(R_S4) = reg(R_V0) & 0xFF;                         \
  } while (0)

// The text colour of the entry's rarity (calls N1..N3).
#define EQUIP_RARITY_COLOUR(n)                            \
  do {                                                    \
    EQUIP_RARITY(n##1);                                   \
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);           \
    reg(R_A1) = reg(R_S4);                                \
    KIT_CALL_NOADDR(n##2, eboot::ui_byte_table_get);      \
    reg(R_A1) = kit::sext8(reg(R_V0) & 0xFF);             \
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);            \
    KIT_CALL_NOADDR(n##3, eboot::text_set_attr_302);      \
  } while (0)

// 0x09a837e0 equip_info_panel_draw: a0 = the screen. The layout copy's loop head 0x09a83824
// takes a0 the pairs left, a1 the destination, a2 the source. A placeholder row shows the
// background only; a view past 2 draws nothing.
constexpr kit::frame_layout EQUIP_INFO_PANEL_DRAW_FRAME{
    FRAME, {{R_S0, 64}, {R_S1, 68}, {R_S2, 72}, {R_S3, 76}, {R_S4, 80}, {R_S5, 84}, {R_RA, 88}}};
KIT_ENTRIES(equip_info_panel_draw, inner(0x09a83824));
// Copies the layout into the frame, finds the selected entry, then branches on the view. The
// screen, entry, kind and id stay in s0 to s3 because the calls in between may change the argument
// and result registers. All paths leave through `done`, which restores the saved registers.
KIT_BODY(equip_info_panel_draw) {
  KIT_BEGIN(equip_info_panel_draw);
  KIT_FRAME_OPEN(EQUIP_INFO_PANEL_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = PAIRS;
  reg(R_A1) = kit::add(reg(R_SP), P);
  reg(R_A2) = EQUIP_PANEL_LAYOUT;
  for (;;) {
    KIT_LABEL(0x09a83824);
    // One word carries a whole x, y pair, so ten rounds fill sp + 16 to sp + 55, short of the
    // first saved register at +64. The loop's state stays in a0 to a2 because its head is also
    // declared as an entry.
    psp_store_u32(reg(R_A1), psp_load_u32(reg(R_A2)));
    reg(R_A1) = kit::add(reg(R_A1), 4);
    reg(R_A2) = kit::add(reg(R_A2), 4);
    reg(R_A0) = kit::sub(reg(R_A0), 1);
    if (reg(R_A0) == 0) break;
  }
  // Entries are 16 bytes each, so index 2 selects the one at +32.
  reg(R_S1) = kit::add(psp_load_u32(reg(R_S0) + ITEM_SCREEN_ENTRIES), kit::mul(ENTRY_BYTES, psp_load_u32(reg(R_S0) + ITEM_SCREEN_INDEX)));
  reg(R_S2) = psp_load_u16(reg(R_S1) + ITEM_LIST_ENTRY_HALF_10);
  reg(R_S3) = psp_load_u16(reg(R_S1) + ITEM_LIST_ENTRY_ITEM);
  // Set before the view is looked at, so all views start from attribute 14, and a view that draws
  // nothing still makes this call.
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = TEXT_ATTR;
  reg(R_A2) = TEXT_ATTR;
  KIT_CALL_NOADDR(1, eboot::text_set_attr_pair);
  {
    // The byte is signed: 0xFF is -1 and ends at `done`, just as 3 does.
    const u32 view = kit::sext8(psp_load_u8(reg(R_S0) + ITEM_SCREEN_DETAIL_LEVEL));
    if (view == 1) goto text_pair;
    if (view == 2) goto card;
    if (view != 0) goto done;
  }
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = half(pair(BACKGROUND, 0));
  reg(R_A2) = half(pair(BACKGROUND, 1));
  reg(R_A3) = half(pair(SIZE, 0));
  reg(R_T0) = half(pair(SIZE, 1));
  reg(R_T1) = BACK_RED;
  reg(R_T2) = BACK_GREEN;
  reg(R_T3) = BACK_BLUE;
  // The first eight arguments go in a0 to t3 and the ninth at the bottom of the frame, which is
  // why the layout copy starts only at +16.
  psp_store_u32(reg(R_SP), BACK_ALPHA);
  KIT_CALL_NOADDR(2, eboot::ui_fill_rect_8888);
  // Tested after the fill, so a placeholder row keeps its background and loses everything that
  // follows.
  if (kit::sext16(psp_load_u16(reg(R_S1) + ITEM_LIST_ENTRY_MARK)) == PLACEHOLDER_ROW) goto done;
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S3);
  reg(R_A3) = half(pair(ICON, 0));
  reg(R_T0) = half(pair(ICON, 1));
  reg(R_T1) = ICON_SIZE;
  reg(R_T2) = ICON_SIZE;
  reg(R_T3) = OPAQUE;
  // The ninth argument again; the slot still holds the background's alpha unless it is overwritten
  // here.
  psp_store_u32(reg(R_SP), 0);
  KIT_CALL_NOADDR(3, eboot::ui_equip_icon_draw);

  // The name in its rarity colour, then the count captions and the box count below it.
  EQUIP_RARITY_COLOUR(4);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = pair(NAME, 0);
  reg(R_A2) = pair(NAME, 1);
  reg(R_A3) = SCREEN_TEXT_FORMAT;
  reg(R_T0) = psp_load_u32(reg(R_S1) + ITEM_LIST_ENTRY_RECORD);
  KIT_CALL_NOADDR(5, eboot::text_printf);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  // Back to colour 0, or the captions and the box count would take the name's rarity colour.
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(6, eboot::text_set_attr_302);
  KIT_CALL_NOADDR_WITH(7, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(POUCH_CAPTION_MSG_ID));
  // The first caption is kept in s5 because the second lookup returns in v0 as well. Once the
  // captions are printed, s5 is reused for the box count.
  reg(R_S5) = reg(R_V0);
  KIT_CALL_NOADDR_WITH(8, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(BOX_CAPTION_MSG_ID));
  reg(R_T1) = reg(R_V0);
  reg(R_T0) = reg(R_S5);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = pair(NAME, 0);
  // The sum is cut back to a signed halfword, so it stays in the same range as the layout's own
  // coordinates.
  reg(R_A2) = kit::sext16(kit::add(pair(NAME, 1), COUNT_ROW));
  reg(R_A3) = QUANTITY_FORMAT;
  KIT_CALL_NOADDR(9, eboot::text_printf);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S3);
  KIT_CALL_NOADDR(10, equip_box_count);
  reg(R_S5) = reg(R_V0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(11, eboot::equip_box_free_slot);
  // Only the low half of the answer counts: 0x1FFFF selects the full format, while 0xFFFE is still
  // a slot.
  reg(R_A3) = (reg(R_V0) & 0xFFFF) == NO_FREE_ENTRY ? BOX_COUNT_FULL_FORMAT : BOX_COUNT_FORMAT;
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = kit::sext16(kit::add(pair(NAME, 0), COUNT_DX));
  reg(R_A2) = kit::sext16(kit::add(pair(NAME, 1), COUNT_ROW));
  reg(R_T0) = reg(R_S5);
  KIT_CALL_NOADDR(12, eboot::text_printf_layout);

  // The hint line, the class label and the rarity line.
  KIT_CALL_NOADDR_WITH(13, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(HINT_BAR_MSG_ID));
  reg(R_T0) = reg(R_V0);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = pair(HINT, 0);
  reg(R_A2) = pair(HINT, 1);
  reg(R_A3) = SCREEN_TEXT_FORMAT;
  KIT_CALL_NOADDR(14, eboot::text_printf);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  // The sprite is placed relative to the hint text: a hint at 50, 200 with offset 6, 1 puts it at
  // 56, 201. Moving the hint in the layout moves both.
  reg(R_A1) = half(kit::add(pair(HINT, 0), pair(HINT_SPRITE_AT, 0)));
  reg(R_A2) = half(kit::add(pair(HINT, 1), pair(HINT_SPRITE_AT, 1)));
  reg(R_A3) = HINT_SPRITE;
  KIT_CALL_NOADDR(15, eboot::ui_sprite_draw);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S3);
  reg(R_A3) = half(pair(CLASS, 0));
  reg(R_T0) = half(pair(CLASS, 1));
  KIT_CALL_NOADDR(16, eboot::equip_class_label_draw);
  EQUIP_RARITY_COLOUR(17);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = RARITY_ATTR;
  reg(R_A2) = RARITY_ATTR;
  KIT_CALL_NOADDR(18, eboot::text_set_attr_pair);
  EQUIP_RARITY(19);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  // Despite its name, this global holds a halfword record number; the record it leads to is the
  // format used for the rarity line.
  reg(R_A1) = psp_load_u16(ITEM_GRADE_FORMAT);
  KIT_CALL_NOADDR(20, eboot::game_data_table0_record);
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = pair(RARITY, 0);
  reg(R_A2) = pair(RARITY, 1);
  // Rarity counts from 0 inside the game and from 1 on the screen, so 3 is shown as 4.
  reg(R_T0) = kit::add(reg(R_S4), 1);
  KIT_CALL_NOADDR(21, eboot::text_printf_layout);
  goto done;

text_pair:
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = kit::add(reg(R_S0), ITEM_SCREEN_TEXT_A);
  reg(R_A2) = kit::add(reg(R_S0), ITEM_SCREEN_TEXT_B);
  reg(R_A3) = pair(TEXT_PAIR, 0);
  reg(R_T0) = pair(TEXT_PAIR, 1);
  // The style is sign-extended before the flag is added: 0x8003 becomes -32765, and with 0x10 set
  // -32749.
  reg(R_T1) = kit::sext16(psp_load_u16(reg(R_S0) + ITEM_SCREEN_CARD_STYLE)) | TEXT_PAIR_FLAG;
  reg(R_T2) = 0;
  KIT_CALL_NOADDR(22, eboot::text_pair_marker_draw);
  goto done;

card:
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = psp_load_u32(reg(R_S0) + ITEM_SCREEN_OWN_PLAYER);
  reg(R_A2) = pair(CARD, 0);
  reg(R_A3) = pair(CARD, 1);
  // The same style field as in the text pair view, but without the flag. This path then runs on
  // into `done`.
  reg(R_T0) = kit::sext16(psp_load_u16(reg(R_S0) + ITEM_SCREEN_CARD_STYLE));
  KIT_CALL_NOADDR(23, eboot::equip_detail_card_draw);

done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
