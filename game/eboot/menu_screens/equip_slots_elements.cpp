// The item panel's slot rows and weapon attribute lines: one symbol per slot position of a piece
// of equipment, the slot items set into it with their skill lines, and the weapon's attributes
// and bonus byte as the character would have them, marked against a compared weapon.
#include "game/kit/prelude.h"

#include "game/eboot/menu_screens/menu_text.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/points_pair.h"
#include "game_records/eboot/item_data_table.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/slot_item_record.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 SYMBOL_STEP = 14;
constexpr u32 ATTR_SLOTS = 9, ATTR_GREY = 10;

constexpr u32 MARK_LOWER = 2, MARK_BOOSTED = 3, MARK_HIGHER = 4;

u32 equipment() { return psp_load_u32(EQUIPMENT_DATA_PTR); }
u32 s16(u32 x) { return kit::sext16(x); }
u32 colour_attribute(u32 item) {
  return psp_load_u8(COLOUR_ATTRIBUTES + psp_load_u8(ITEM_DATA_TABLE + 24 * item + ITEM_DATA_TABLE_COLOUR));
}
// The attribute kind of type bits: the signed byte of their lowest set bit (of bits 0..15), or
// the byte before the table when none is set.
u32 attribute_kind(u32 bits) {
  u32 b = 0xFFFFFFFF;
  for (u32 i = 0; i < 16; ++i) {
    if ((bits & (1u << i)) != 0) {
      b = i;
      break;
    }
  }
  return kit::sext8(psp_load_u8(ATTRIBUTE_KINDS + b));
}

}  // namespace

// One symbol of the slot row: the message at `id_address` as the format at (s1, s2), then x on.
#define SLOT_SYMBOL(N, id_address)                \
  KIT_CALL_NOADDR_WITH(N##0, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(id_address)); \
  reg(R_A3) = reg(R_V0);                          \
  reg(R_A1) = s16(reg(R_S1));                     \
  reg(R_A2) = s16(reg(R_S2));                     \
  reg(R_A0) = text_system();                      \
  KIT_CALL_NOADDR(N##1, text_printf);             \
  reg(R_S1) = (reg(R_S1) + SYMBOL_STEP) & 0xFFFF

// 0x088229b8 equip_slot_symbols_draw: a1 an EquipSlot, a2 x, a3 y, t0 the plain flag. After the
// caption's width, a symbol per slot in use (in its item's colour unless plain), per free slot and
// per position up to three the equipment lacks. 64-byte frame: s0 +12 .. s7 +40, ra +44; the
// three slot items at sp+56. s0 is the slot, s1 x, s2 y, s3 the plain flag, s4 the slots, s5
// those in use, s6 the position. The entries: 0x08822a88 the used slots' loop, 0x08822b10 after
// it, 0x08822b30 the free slots' loop, 0x08822b78 the test before the third loop, 0x08822b84
// the absent positions' loop, 0x08822bcc the restore (ra reloaded).
constexpr kit::frame_layout EQUIP_SLOT_SYMBOLS_DRAW_FRAME{64, {}};
KIT_ENTRIES(equip_slot_symbols_draw, inner(0x08822a88), inner(0x08822b10), inner(0x08822b30),
            inner(0x08822b78), inner(0x08822b84), inner(0x08822bcc));
KIT_BODY(equip_slot_symbols_draw) {
  KIT_BEGIN(equip_slot_symbols_draw);
  KIT_FRAME_OPEN(EQUIP_SLOT_SYMBOLS_DRAW_FRAME);
  for (u32 k = 0; k < 8; ++k) kit::save(R_S0 + static_cast<int>(k), 12 + 4 * k);
  kit::save(R_RA, 44);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
  reg(R_S3) = reg(R_T0) & 0xFF;
  reg(R_A0) = equipment();
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(1, equip_slot_count);
  reg(R_S4) = reg(R_V0) & 0xFF;
  reg(R_A0) = equipment();
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(2, game_data_byte1_query);
  reg(R_S5) = reg(R_S4) - reg(R_V0);
  reg(R_A0) = equipment();
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = reg(R_SP) + 56;
  KIT_CALL_NOADDR(3, equip_slot_item_ids);
  KIT_CALL_NOADDR_WITH(4, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), ATTR_SLOTS);
  KIT_CALL_NOADDR_WITH(5, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(SLOT_CAPTION));
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = text_system();
  KIT_CALL_NOADDR(6, text_string_width);
  reg(R_S1) = (reg(R_S1) + kit::mul(7, reg(R_V0) + 1)) & 0xFFFF;
  reg(R_S6) = 0;
  if (kit::as_signed(reg(R_S5)) < 1) goto used_done;
  KIT_LABEL(0x08822a88);  // the slots in use
  while (kit::slt(reg(R_S6), reg(R_S5))) {
    if (reg(R_S3) == 0) {
      KIT_CALL_NOADDR_WITH(7, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), kit::sext8(colour_attribute(psp_load_u16(reg(R_SP) + 56 + 2 * reg(R_S6)))));
    }
    SLOT_SYMBOL(8, SLOT_USED);
    reg(R_S6) = reg(R_S6) + 1;
  }
used_done:
  KIT_LABEL(0x08822b10);
  KIT_CALL_NOADDR_WITH(9, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), ATTR_SLOTS);
  KIT_LABEL(0x08822b30);  // the free slots
  while (kit::slt(reg(R_S6), reg(R_S4))) {
    SLOT_SYMBOL(10, SLOT_FREE);
    reg(R_S6) = reg(R_S6) + 1;
  }
  KIT_LABEL(0x08822b78);
  if (!kit::slt(reg(R_S6), 3)) goto done;
  KIT_LABEL(0x08822b84);  // the positions the equipment lacks
  do {
    SLOT_SYMBOL(11, EQUIP_SLOTS_ELEMENTS_SLOT_ABSENT);
    reg(R_S6) = reg(R_S6) + 1;
  } while (kit::slt(reg(R_S6), 3));
done:
  kit::restore(R_RA, 44);
  KIT_LABEL(0x08822bcc);
  for (u32 k = 0; k < 8; ++k) kit::restore(R_S0 + static_cast<int>(k), 12 + 4 * k);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08822bf4 slot_item_skill_rows: a1 an item id. The rows its skill lines take, two a row: 0, 1
// or 2 (0 for id 0). 16-byte frame: ra +12; the counting loop 0x08822c24 walks the data's skill
// ids with v1 and counts in a0.
constexpr kit::frame_layout SLOT_ITEM_SKILL_ROWS_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(slot_item_skill_rows, inner(0x08822c24));
KIT_BODY(slot_item_skill_rows) {
  KIT_BEGIN(slot_item_skill_rows);
  KIT_FRAME_OPEN(SLOT_ITEM_SKILL_ROWS_FRAME);
  reg(R_V0) = 0;
  if ((reg(R_A1) & 0xFFFF) == 0) goto out;
  reg(R_A1) = reg(R_A1) & 0xFFFF;
  reg(R_A0) = equipment();
  KIT_CALL_NOADDR(1, slot_item_data_get);
  reg(R_V1) = reg(R_V0) + SLOT_ITEM_RECORD_POINTS;
  reg(R_A0) = 0;
  KIT_LABEL(0x08822c24);  // the leading skill ids
  while (reg(R_A0) < 4 && psp_load_u8(reg(R_V1)) != 0) {
    reg(R_A0) = reg(R_A0) + 1;
    reg(R_V1) = reg(R_V1) + 2;
  }
  reg(R_V0) = (reg(R_A0) + 1) >> 1;
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// text_printf_attr(TextSystem, x, y, attribute, "%s", text).
#define SLOT_TEXT(N, x, y, attribute, text) KIT_CALL_NOADDR_WITH(N, text_printf_attr, psp_load_u32(TEXT_SYSTEM_PTR), s16(x), s16(y), attribute, UI_FORMAT_ONE_STRING, text)
// One chosen slot item k (0 or 1): its data, name and colour into the work slots.
#define SLOT_CHOOSE(N, k, item)                                          \
  reg(R_S4) = (item);                                                    \
  reg(R_A0) = equipment();                                               \
  reg(R_A1) = reg(R_S4);                                                 \
  KIT_CALL_NOADDR(N##0, slot_item_data_get);                             \
  psp_store_u32(reg(R_SP) + 104 + 4 * (k), reg(R_V0));                   \
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                              \
  reg(R_A1) = reg(R_S4);                                                 \
  KIT_CALL_NOADDR(N##1, game_data_table1_record);                        \
  psp_store_u32(reg(R_SP) + 92 + 4 * (k), reg(R_V0));                    \
  psp_store_u8(reg(R_SP) + 100 + (k), colour_attribute(reg(R_S4)))

// 0x08822c58 equip_slot_items_draw: a0 the context, a1 an EquipSlot, a2 x, a3 y, t0 the
// selection mode, t1 flags (bit 3 dimmed). Up to two slot items that fit the panel, each with its
// symbol, name and skill lines in two columns; or the free slots' line when none is chosen; or
// the message for equipment without slots. 112-byte frame: s0 +8, s1 +12 .. s7 +36, fp +40, ra
// +44; the attribute at sp+56, x at sp+60, x + 14 at sp+52, the current name's slot at sp+64,
// the free count's texts at sp+84 and sp+76, the names at sp+92 and sp+96, the colours at sp+100
// and sp+101, the items' data at sp+104 and sp+108. s0 is the context, s1 the slot, s2 x, s3 y,
// s5 the attribute; at 0x08822d1c (the three slots) s6 is the slot word, s7 the combination and
// fp its factor; at 0x08822f34 (the chosen items) s6 is the item, s4 its data; at 0x0882302c
// (its skill lines) s7 is the line; 0x08823144 and 0x08823148 the return.
constexpr kit::frame_layout EQUIP_SLOT_ITEMS_DRAW_FRAME{112, {{R_S0, 8}}};
KIT_ENTRIES(equip_slot_items_draw, inner(0x08822d1c), inner(0x08822f34), inner(0x0882302c),
            inner(0x08823144), inner(0x08823148));
KIT_BODY(equip_slot_items_draw) {
  KIT_BEGIN(equip_slot_items_draw);
  KIT_FRAME_OPEN(EQUIP_SLOT_ITEMS_DRAW_FRAME);
  for (u32 k = 1; k < 8; ++k) kit::save(R_S0 + static_cast<int>(k), 8 + 4 * k);
  kit::save(R_FP, 40);
  kit::save(R_RA, 44);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2) & 0xFFFF;
  reg(R_S3) = reg(R_A3) & 0xFFFF;
  reg(R_S4) = reg(R_T0) & 0xFF;  // the mode, until the items are chosen
  reg(R_S5) = (reg(R_T1) & 0x8) != 0 ? ATTR_GREY : 0;
  reg(R_A0) = equipment();
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(1, equip_slot_count);
  if ((reg(R_V0) & 0xFF) == 0) {
    KIT_CALL_NOADDR_WITH(2, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(SLOT_NONE));
    SLOT_TEXT(3, reg(R_S2), reg(R_S3), reg(R_S5), reg(R_V0));
    goto out;
  }
  reg(R_S6) = 0;
  reg(R_S7) = 0;
  reg(R_FP) = 1;
  KIT_LABEL(0x08822d1c);  // the rows of the three slot items
  for (; reg(R_S6) < 3; reg(R_S6) = reg(R_S6) + 1, reg(R_FP) = reg(R_FP) * 3) {
    reg(R_A1) = psp_load_u16(reg(R_S1) + 6 + 2 * reg(R_S6));
    if (reg(R_A1) == 0) continue;
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, slot_item_skill_rows);
    reg(R_S7) = reg(R_S7) + kit::mul(reg(R_V0), reg(R_FP));
  }
  psp_store_u32(reg(R_SP) + 104, 0);
  psp_store_u32(reg(R_SP) + 108, 0);
  {
    const u32 choice = psp_load_u8(SLOT_CHOICES + reg(R_S7));
    reg(R_S6) = reg(R_S4) == 0 ? (choice & 3) : 0x100 | (choice >> 4);  // 0x100: by the high nibble
  }
  if (reg(R_S6) == 2) {
    SLOT_CHOOSE(5, 1, psp_load_u16(reg(R_S1) + 8));
    SLOT_CHOOSE(6, 0, psp_load_u16(reg(R_S1) + 6));
  } else if (reg(R_S6) == 1) {
    SLOT_CHOOSE(7, 0, psp_load_u16(reg(R_S1) + 6));
  } else if (reg(R_S6) > 0x100) {
    SLOT_CHOOSE(8, 0, psp_load_u16(reg(R_S1) + 6 + 2 * (reg(R_S6) & 0xFF)));
  }
  if (reg(R_S5) != 0) {
    psp_store_u8(reg(R_SP) + 100, ATTR_GREY);
    psp_store_u8(reg(R_SP) + 101, ATTR_GREY);
  }
  psp_store_u8(reg(R_SP) + 56, reg(R_S5));
  psp_store_u16(reg(R_SP) + 60, reg(R_S2));
  psp_store_u32(reg(R_SP) + 52, reg(R_S2) + SYMBOL_STEP);
  psp_store_u32(reg(R_SP) + 64, reg(R_SP) + 92);
  reg(R_S6) = 0;
  KIT_LABEL(0x08822f34);  // the chosen items
  for (; reg(R_S6) < 2; reg(R_S6) = reg(R_S6) + 1) {
    reg(R_S4) = psp_load_u32(reg(R_SP) + 104 + 4 * reg(R_S6));
    if (reg(R_S4) == 0) {
      if (reg(R_S6) == 1) goto out;
      reg(R_A0) = equipment();
      reg(R_A1) = reg(R_S1);
      KIT_CALL_NOADDR(9, game_data_byte1_query);
      reg(R_A2) = reg(R_V0);
      reg(R_A1) = ONE_QUANTITY_FORMAT;
      reg(R_A0) = reg(R_SP) + 84;
      KIT_CALL_NOADDR(10, sprintf);
      reg(R_A0) = reg(R_SP) + 76;
      reg(R_A1) = reg(R_SP) + 84;
      KIT_CALL_NOADDR(11, strcpy);
      KIT_CALL_NOADDR_WITH(12, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(SLOT_FREE_LINE));
      reg(R_T0) = reg(R_V0);
      reg(R_T1) = reg(R_SP) + 76;
      reg(R_A3) = reg(R_S5);
      reg(R_A1) = s16(reg(R_S2));
      reg(R_A2) = s16(reg(R_S3));
      reg(R_A0) = text_system();
      KIT_CALL_NOADDR(13, text_printf_attr);
      goto out;
    }
    KIT_CALL_NOADDR_WITH(14, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(SLOT_USED));
    SLOT_TEXT(15, reg(R_S2), reg(R_S3), kit::sext8(psp_load_u8(reg(R_SP) + 100 + reg(R_S6))), reg(R_V0));
    SLOT_TEXT(16, psp_load_u32(reg(R_SP) + 52), reg(R_S3), reg(R_S5), psp_load_u32(psp_load_u32(reg(R_SP) + 64)));
    reg(R_S3) = (reg(R_S3) + 16) & 0xFFFF;
    reg(R_S7) = 0;
    KIT_LABEL(0x0882302c);  // the item's skill lines, two a row
    for (; reg(R_S7) < 4; reg(R_S7) = reg(R_S7) + 1) {
      reg(R_FP) = psp_load_u8(reg(R_S4) + SLOT_ITEM_RECORD_POINTS + POINTS_PAIR_SIZE * reg(R_S7) + POINTS_PAIR_KEY);  // the skill
      if (reg(R_FP) == 0) break;
      KIT_CALL_NOADDR_WITH(17, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16((NAME_TEXT_IDS + 2 * reg(R_FP))));
      KIT_CALL_NOADDR_WITH(18, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), s16(reg(R_S2) + 120 * (reg(R_S7) & 1)), s16(reg(R_S3) + 16 * (reg(R_S7) >> 1)), UI_FORMAT_ONE_STRING, reg(R_V0));
      if (reg(R_FP) == 1) continue;
      KIT_CALL_NOADDR_WITH(19, text_set_position, psp_load_u32(TEXT_SYSTEM_PTR), s16(reg(R_S2) + 120 * (reg(R_S7) & 1) + 70), s16(reg(R_S3) + 16 * (reg(R_S7) >> 1)));
      KIT_CALL_NOADDR_WITH(20, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(POINTS_LABEL));
      reg(R_A2) = reg(R_V0);
      reg(R_A3) = kit::sext8(psp_load_u8(reg(R_S4) + SLOT_ITEM_RECORD_POINTS + POINTS_PAIR_SIZE * reg(R_S7) + POINTS_PAIR_POINTS));
      reg(R_A1) = FORMAT_POINTS;
      reg(R_A0) = text_system();
      KIT_CALL_NOADDR(21, text_printf_here);
    }
    reg(R_S3) = (reg(R_S3) + 16 * ((reg(R_S7) + 1) >> 1)) & 0xFFFF;
    psp_store_u32(reg(R_SP) + 64, psp_load_u32(reg(R_SP) + 64) + 4);
  }
out:
  KIT_LABEL(0x08823144);
  kit::restore(R_RA, 44);
  KIT_LABEL(0x08823148);
  kit::restore(R_FP, 40);
  for (u32 k = 1; k < 8; ++k) kit::restore(R_S0 + static_cast<int>(k), 8 + 4 * k);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08823174 weapon_element_from_data: a1 the character, a2 an EquipSlot, a3, t0 and t1 the
// addresses of the u16 value, kind and bonus byte. The kind from the data record (kind 5: the
// element, else the status; other kinds: byte +17 when the attribute byte is 10), -1 for none,
// the bonus byte, and for a kind the character's value of it. 32-byte frame: s0 +4 .. s5 +24, ra
// +28: s0 the character, s1 the slot, s2 .. s4 the three addresses, s5 the data record.
constexpr kit::frame_layout WEAPON_ELEMENT_FROM_DATA_FRAME{
    32, {{R_S0, 4}, {R_S1, 8}, {R_S2, 12}, {R_S3, 16}, {R_S4, 20}, {R_S5, 24}, {R_RA, 28}}};
KIT_ENTRIES(weapon_element_from_data);
KIT_BODY(weapon_element_from_data) {
  KIT_BEGIN(weapon_element_from_data);
  KIT_FRAME_OPEN(WEAPON_ELEMENT_FROM_DATA_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
  reg(R_S3) = reg(R_T0);
  reg(R_S4) = reg(R_T1);
  psp_store_u16(reg(R_S3), 0xFFFF);
  reg(R_A0) = equipment();
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(1, equip_kind_dispatch_c);
  reg(R_S5) = reg(R_V0);
  if (psp_load_u8(reg(R_S1) + 1) == 5) {
    psp_store_u16(reg(R_S4), psp_load_u8(reg(R_S5) + 12));
    if (psp_load_u8(reg(R_S5) + 14) != 0) {
      psp_store_u16(reg(R_S3), psp_load_u8(reg(R_S5) + 14) - 1);
    } else if (psp_load_u8(reg(R_S5) + 16) != 0) {
      psp_store_u16(reg(R_S3), psp_load_u8(reg(R_S5) + 16) + 4);
    }
  } else {
    psp_store_u16(reg(R_S4), psp_load_u8(reg(R_S5) + 10));
    reg(R_A0) = equipment();
    reg(R_A1) = psp_load_u8(reg(R_S1) + 1);
    reg(R_A2) = psp_load_u16(reg(R_S1) + 2);
    KIT_CALL_NOADDR(2, equip_attr_byte);
    if ((reg(R_V0) & 0xFF) == 10 && psp_load_u8(reg(R_S5) + 17) != 0) {
      psp_store_u16(reg(R_S3), psp_load_u8(reg(R_S5) + 17) - 1);
    }
  }
  reg(R_V1) = s16(psp_load_u16(reg(R_S3)));
  if (kit::as_signed(reg(R_V1)) >= 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u8(ATTRIBUTE_SELECTORS + reg(R_V1));
    KIT_CALL_NOADDR(3, object_byte1257_vcall);
    psp_store_u16(reg(R_S2), reg(R_V0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08823960 element_boost_active: a1 the character, a2 an attribute kind (s16). Elements (0..4)
// are boosted by flag 0x2000 or skill 68, status effects by skill 67 or saved entry 9; v0 is the
// answer of the test that decided (1 when boosted), 0 for no kind. 16-byte frame: s0 +8 (the
// character), ra +12.
constexpr kit::frame_layout ELEMENT_BOOST_ACTIVE_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(element_boost_active);
KIT_BODY(element_boost_active) {
  KIT_BEGIN(element_boost_active);
  KIT_FRAME_OPEN(ELEMENT_BOOST_ACTIVE_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_V1) = s16(reg(R_A2));
  reg(R_V0) = 0;
  if (kit::as_signed(reg(R_V1)) < 0) goto out;
  reg(R_A0) = reg(R_S0);
  if (kit::as_signed(reg(R_V1)) < 5) {
    reg(R_A1) = 0x2000;
    KIT_CALL_NOADDR(1, object_flag_word_test);
    if ((reg(R_V0) & 0xFF) == 1) goto out;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 68;
    KIT_CALL_NOADDR(2, player_skill_list_contains);
  } else {
    reg(R_A1) = 67;
    KIT_CALL_NOADDR(3, player_skill_list_contains);
    if ((reg(R_V0) & 0xFF) == 1) goto out;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 9;
    KIT_CALL_NOADDR(4, player_save_list_contains);
  }
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

namespace {

// Work slots of equip_element_lines_draw's frame.
constexpr u32 EL_NAME_MARK_1 = 50, EL_BONUS_NAME_MARK = 51;   // u8
constexpr u32 EL_VALUE_2B = 52, EL_KIND_2B = 56, EL_VALUE_2A = 60, EL_Y = 62, EL_X = 66;
constexpr u32 EL_TEXT_2 = 68, EL_TEXT_1 = 108;                 // 40-byte texts
constexpr u32 EL_BONUS_B = 148, EL_VALUE_1B = 150, EL_KIND_1B = 152;
constexpr u32 EL_BONUS_A = 154, EL_VALUE_1A = 156, EL_KIND_1A = 158;

u32 slot16(u32 offset) { return s16(psp_load_u16(reg(R_SP) + offset)); }
// The value mark of `value` against the other weapon's `other` (signed 16-bit): 4 when the
// other is smaller, 2 when larger, else `mark` as it was.
u32 compared_mark(u32 mark, u32 value, u32 other) {
  if (kit::slt(other, value)) return MARK_HIGHER;
  if (kit::slt(value, other)) return MARK_LOWER;
  return mark;
}

}  // namespace

// The rest of a WeaponAttributeRecord R (in s5) once its first kind is stored: the second kind,
// then both values for the character (s4) from the base values.
#define EL_RECORD_ATTRIBUTES(N, value1, kind2_store, value2)                       \
  kind2_store(attribute_kind(psp_load_u16(reg(R_S5) + 6)));                        \
  reg(R_A0) = reg(R_S4);                                                           \
  reg(R_A1) = psp_load_u16(reg(R_S5) + 2);                                         \
  reg(R_A2) = s16(psp_load_u16(reg(R_S5) + 4));                                    \
  KIT_CALL_NOADDR(N##0, player_element_value);                                     \
  psp_store_u16(reg(R_SP) + (value1), reg(R_V0));                                  \
  reg(R_A0) = reg(R_S4);                                                           \
  reg(R_A1) = psp_load_u16(reg(R_S5) + 6);                                         \
  reg(R_A2) = s16(psp_load_u16(reg(R_S5) + 8));                                    \
  KIT_CALL_NOADDR(N##1, player_element_value);                                     \
  psp_store_u16(reg(R_SP) + (value2), reg(R_V0))
#define EL_KIND_2A_STORE(kind) reg(R_S7) = (kind)
#define EL_KIND_2B_STORE(kind) psp_store_u16(reg(R_SP) + EL_KIND_2B, (kind))
// weapon_element_from_data(context, character, slot, value, kind, bonus) and the record lookup.
#define EL_WEAPON(N, slot, value1, kind1, bonus)   \
  reg(R_A0) = reg(R_S3);                           \
  reg(R_A1) = reg(R_S4);                           \
  reg(R_A2) = (slot);                              \
  reg(R_A3) = reg(R_SP) + (value1);                \
  reg(R_T0) = reg(R_SP) + (kind1);                 \
  reg(R_T1) = reg(R_SP) + (bonus);                 \
  KIT_CALL_NOADDR(N##0, weapon_element_from_data); \
  reg(R_A0) = equipment();                         \
  reg(R_A1) = (slot);                              \
  KIT_CALL_NOADDR(N##1, data_record10_dispatch)
// One attribute line from y: the value text into `text`, then the line with the name.
#define EL_LINE(N, kind, value_mark, value, text, name_mark)                                   \
  KIT_CALL_NOADDR_WITH(N##0, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16((PANEL_TEXTS + 2 * (kit::as_signed(kind) < 5 ? 11 : 12)))); \
  reg(R_A0) = reg(R_SP) + (text);                                                              \
  reg(R_A1) = reg(R_V0);                                                                       \
  reg(R_A2) = kit::sext8(value_mark);                                                          \
  reg(R_A3) = (value);                                                                         \
  KIT_CALL_NOADDR(N##1, sprintf);                                                              \
  KIT_CALL_NOADDR_WITH(N##2, text_set_position, psp_load_u32(TEXT_SYSTEM_PTR), slot16(EL_X), slot16(EL_Y)); \
  KIT_CALL_NOADDR_WITH(N##3, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(ATTRIBUTE_LINE)); \
  reg(R_S5) = reg(R_V0);                                                                       \
  KIT_CALL_NOADDR_WITH(N##4, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16((ATTRIBUTE_NAMES + 2 * (kind)))); \
  reg(R_A3) = reg(R_V0);                                                                       \
  reg(R_A1) = reg(R_S5);                                                                       \
  reg(R_A2) = kit::sext8(name_mark);                                                           \
  reg(R_T0) = reg(R_SP) + (text);                                                              \
  reg(R_A0) = text_system();                                                                   \
  KIT_CALL_NOADDR(N##5, text_printf_layout_noxy);                                              \
  psp_store_u16(reg(R_SP) + EL_Y, psp_load_u16(reg(R_SP) + EL_Y) + 15)

// 0x088232a0 equip_element_lines_draw: a0 the MenuContext (its +1328 the character), a1 a
// weapon EquipSlot A, a2 x, a3 y, t0 a weapon B to compare with or 0. Up to two attribute lines
// and the bonus line of A as the character would have it, marked 3 where a skill boosts it and 4
// or 2 against B's. 160-byte frame: s0 +8, s1 +12 .. s7 +36, fp +40, ra +44; the work slots
// above. s0 and s1 are the value marks of the attributes, s2 the second's name mark, fp the bonus
// line's value mark, s7 A's second kind, s3 the context, s4 the character, s5 A (then the record),
// s6 B. The entries: 0x08823370 and 0x088233c4 A's bit scans, 0x0882342c after A, 0x08823514
// and 0x08823568 B's bit scans, 0x088235d8 B without a record, 0x088235dc the comparison,
// 0x0882373c the drawing and the return.
constexpr kit::frame_layout EQUIP_ELEMENT_LINES_DRAW_FRAME{
    160, {{R_S0, 8}, {R_S1, 12}, {R_S2, 16}, {R_S3, 20}, {R_S4, 24}, {R_S5, 28}, {R_S6, 32}, {R_S7, 36}, {R_FP, 40},
         {R_RA, 44}}};
KIT_ENTRIES(equip_element_lines_draw, inner(0x08823370), inner(0x088233c4), inner(0x0882342c),
            inner(0x08823514), inner(0x08823568), inner(0x088235d8), inner(0x088235dc),
            inner(0x0882373c));
KIT_BODY(equip_element_lines_draw) {
  KIT_BEGIN(equip_element_lines_draw);
  KIT_FRAME_OPEN(EQUIP_ELEMENT_LINES_DRAW_FRAME);
  reg(R_S3) = reg(R_A0);
  reg(R_S5) = reg(R_A1);
  psp_store_u16(reg(R_SP) + EL_X, reg(R_A2));
  psp_store_u16(reg(R_SP) + EL_Y, reg(R_A3));
  reg(R_S6) = reg(R_T0);
  reg(R_S4) = psp_load_u32(reg(R_S3) + MENU_CONTEXT_PLAYER);
  KIT_CALL_NOADDR_WITH(1, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 14, 14);
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = reg(R_S4);
  KIT_CALL_NOADDR(2, equip_backup_save);
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = reg(R_S4);
  reg(R_A2) = reg(R_S5);
  KIT_CALL_NOADDR(3, equip_preview_weapon_apply);
  EL_WEAPON(4, reg(R_S5), EL_VALUE_1A, EL_KIND_1A, EL_BONUS_A);
  reg(R_S7) = 0xFFFFFFFF;
  if (reg(R_V0) != 0xFFFFFFFF) {
    reg(R_A0) = equipment();
    reg(R_A1) = reg(R_V0);
    KIT_CALL_NOADDR(5, data_record10_get);
    reg(R_S5) = reg(R_V0);
    KIT_LABEL(0x08823370);  // A's first type bits
    psp_store_u16(reg(R_SP) + EL_KIND_1A, attribute_kind(psp_load_u16(reg(R_S5) + 2)));
    KIT_LABEL(0x088233c4);  // and its second
    EL_RECORD_ATTRIBUTES(6, EL_VALUE_1A, EL_KIND_2A_STORE, EL_VALUE_2A);
  }
  KIT_LABEL(0x0882342c);  // A done
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = reg(R_S4);
  KIT_CALL_NOADDR(7, equip_backup_restore);
  reg(R_S0) = 0;
  reg(R_S1) = 0;
  reg(R_S2) = 0;
  reg(R_FP) = 0;
  psp_store_u8(reg(R_SP) + EL_NAME_MARK_1, 0);
  psp_store_u8(reg(R_SP) + EL_BONUS_NAME_MARK, 0);
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = reg(R_S4);
  reg(R_A2) = slot16(EL_KIND_1A);
  KIT_CALL_NOADDR(8, element_boost_active);
  if (reg(R_V0) == 1) {
    reg(R_S0) = MARK_BOOSTED;
    psp_store_u8(reg(R_SP) + EL_NAME_MARK_1, MARK_BOOSTED);
  }
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = reg(R_S4);
  reg(R_A2) = reg(R_S7);
  KIT_CALL_NOADDR(9, element_boost_active);
  if (reg(R_V0) == 1) {
    reg(R_S1) = MARK_BOOSTED;
    reg(R_S2) = MARK_BOOSTED;
  }
  if (reg(R_S6) == 0) goto draw;
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = reg(R_S4);
  reg(R_A2) = reg(R_S6);
  KIT_CALL_NOADDR(10, equip_preview_weapon_apply);
  EL_WEAPON(11, reg(R_S6), EL_VALUE_1B, EL_KIND_1B, EL_BONUS_B);
  if (reg(R_V0) == 0xFFFFFFFF) goto b_without_record;
  reg(R_A0) = equipment();
  reg(R_A1) = reg(R_V0);
  KIT_CALL_NOADDR(12, data_record10_get);
  reg(R_S5) = reg(R_V0);
  KIT_LABEL(0x08823514);  // B's first type bits
  psp_store_u16(reg(R_SP) + EL_KIND_1B, attribute_kind(psp_load_u16(reg(R_S5) + 2)));
  KIT_LABEL(0x08823568);  // and its second
  EL_RECORD_ATTRIBUTES(13, EL_VALUE_1B, EL_KIND_2B_STORE, EL_VALUE_2B);
  goto compare;
b_without_record:
  KIT_LABEL(0x088235d8);
  psp_store_u16(reg(R_SP) + EL_KIND_2B, 0xFFFF);
compare:
  KIT_LABEL(0x088235dc);  // B's marks
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = reg(R_S4);
  KIT_CALL_NOADDR(14, equip_backup_restore);
  {
    const u32 kind1a = slot16(EL_KIND_1A), kind1b = slot16(EL_KIND_1B), kind2b = slot16(EL_KIND_2B);
    if (kit::as_signed(kind1a) >= 0) {
      if (kind1b == kind1a) {
        reg(R_S0) = compared_mark(reg(R_S0), slot16(EL_VALUE_1A), slot16(EL_VALUE_1B));
      } else if (kind2b == kind1a) {
        reg(R_S0) = compared_mark(reg(R_S0), slot16(EL_VALUE_1A), slot16(EL_VALUE_2B));
      } else {
        reg(R_S0) = MARK_HIGHER;
        psp_store_u8(reg(R_SP) + EL_NAME_MARK_1, MARK_HIGHER);
      }
    }
    if (kit::as_signed(reg(R_S7)) >= 0) {
      if (kind1b == reg(R_S7)) {
        reg(R_S1) = compared_mark(reg(R_S1), slot16(EL_VALUE_2A), slot16(EL_VALUE_1B));
      } else if (kind2b == reg(R_S7)) {
        reg(R_S1) = compared_mark(reg(R_S1), slot16(EL_VALUE_2A), slot16(EL_VALUE_2B));
      } else {
        reg(R_S1) = MARK_HIGHER;
        reg(R_S2) = MARK_HIGHER;
      }
    }
    const u32 bonus_a = slot16(EL_BONUS_A), bonus_b = slot16(EL_BONUS_B);
    if (kit::as_signed(bonus_a) > 0) {
      if (kit::as_signed(bonus_b) > 0) {
        reg(R_FP) = kit::slt(bonus_b, bonus_a) ? MARK_HIGHER : (kit::slt(bonus_a, bonus_b) ? MARK_LOWER : 0);
      } else {
        reg(R_FP) = MARK_HIGHER;
        psp_store_u8(reg(R_SP) + EL_BONUS_NAME_MARK, MARK_HIGHER);
      }
    }
  }
draw:
  KIT_LABEL(0x0882373c);  // the lines
  if (kit::as_signed(slot16(EL_KIND_1A)) >= 0) {
    EL_LINE(15, slot16(EL_KIND_1A), reg(R_S0), slot16(EL_VALUE_1A), EL_TEXT_1,
            psp_load_u8(reg(R_SP) + EL_NAME_MARK_1));
  }
  if (kit::as_signed(reg(R_S7)) >= 0) {
    EL_LINE(16, reg(R_S7), reg(R_S1), slot16(EL_VALUE_2A), EL_TEXT_2, reg(R_S2));
  }
  if (psp_load_u16(reg(R_SP) + EL_BONUS_A) != 0) {
    KIT_CALL_NOADDR_WITH(17, text_set_position, psp_load_u32(TEXT_SYSTEM_PTR), slot16(EL_X), slot16(EL_Y));
    KIT_CALL_NOADDR_WITH(18, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(BONUS_LINE));
    reg(R_A1) = reg(R_V0);
    reg(R_A2) = kit::sext8(psp_load_u8(reg(R_SP) + EL_BONUS_NAME_MARK));
    reg(R_A3) = kit::sext8(reg(R_FP));
    reg(R_T0) = slot16(EL_BONUS_A);
    reg(R_A0) = text_system();
    KIT_CALL_NOADDR(19, text_printf_layout_noxy);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
