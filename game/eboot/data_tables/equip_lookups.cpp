// Equipment lookups by class (0-4 the five EquipRecord tables in slot order, 5 and 6 the weapon
// tables): record addresses, bytes, words and text records; and the maps between equipment kinds
// and slots.
#include "game/kit/prelude.h"

#include "game/eboot/data_tables/data_tables.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/high_id_bytes.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 CLASSES = 7;
constexpr u32 CLASS_TABLES[CLASSES] = {0x08973834, 0x08963254, 0x08967674, 0x0896B814,
                                       0x0896F84C, EQUIP_KIND5_TABLE, EQUIP_KIND6_TABLE};
constexpr u32 CLASS_RECORD_SIZES[CLASSES] = {
    EQUIP_PIECE_RECORD_SIZE, EQUIP_PIECE_RECORD_SIZE, EQUIP_PIECE_RECORD_SIZE, EQUIP_PIECE_RECORD_SIZE,
    EQUIP_PIECE_RECORD_SIZE, EQUIP_KIND5_RECORD_SIZE, EQUIP_KIND6_RECORD_SIZE};
constexpr u32 NO_WORD = 9999999;

u32 class_record(u32 cls, u32 id) { return CLASS_TABLES[cls] + CLASS_RECORD_SIZES[cls] * id; }
// A field of a class's record: the EquipPieceRecord's for classes 0-4, the weapon record's for 5
// and 6.
u32 class_field(u32 cls, u32 table, u32 kind5, u32 kind6) { return cls < 5 ? table : cls == 5 ? kind5 : kind6; }

// A case of equip_class_byte_get: the id in a0.
void class_byte_case(u32 cls) {
  reg(R_V0) = psp_load_u8(class_record(cls, reg(R_A0) & 0xFFFF) +
                          class_field(cls, EQUIP_PIECE_RECORD_CLASS_BYTE, EQUIP_KIND5_RECORD_CLASS_BYTE,
                                      EQUIP_KIND6_RECORD_CLASS_BYTE));
}

// A case of equip_entry_record: the entry at a1.
void entry_case(u32 cls) { reg(R_V0) = class_record(cls, psp_load_u16(reg(R_A1) + EQUIP_ITEM_ENTRY_ID)); }

// A case of equip_word_get: the id in a2.
void word_case(u32 cls) {
  reg(R_V0) = psp_load_u32(class_record(cls, reg(R_A2) & 0xFFFF) +
                           class_field(cls, EQUIP_PIECE_RECORD_PRICE, EQUIP_KIND5_RECORD_WORD, EQUIP_KIND6_RECORD_WORD));
}

// A case of equip_text_record: the class's text table with a0 = GameState, a1 = the id in a2.
void text_case_args() {
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = reg(R_A2);
}

}  // namespace

// 0x0885c83c equip_class_byte_get: a1 class, a2 id; v0 byte +5 of the EquipRecord or +2 of the
// weapon record; 0 for an id of 1501 or more or a class above 6. The cases read the id in a0.
KIT_ENTRIES(equip_class_byte_get, inner(0x0885c87c), inner(0x0885c89c), inner(0x0885c8bc),
            inner(0x0885c8dc), inner(0x0885c8fc), inner(0x0885c91c), inner(0x0885c93c),
            inner(0x0885c960));
KIT_BODY(equip_class_byte_get) {
  KIT_BEGIN(equip_class_byte_get);
  reg(R_V0) = 0;
  if ((reg(R_A2) & 0xFFFF) >= HIGH_ID_BYTES_FIRST) goto done;
  if ((reg(R_A1) & 0xFF) >= CLASSES) goto done;
  reg(R_A0) = reg(R_A2) & 0xFFFF;
  KIT_JUMP(psp_load_u32(CLASS_BYTE_JUMPS + 4 * (reg(R_A1) & 0xFF)));
  KIT_LABEL(0x0885c87c);
  class_byte_case(0);
  goto done;
  KIT_LABEL(0x0885c89c);
  class_byte_case(1);
  goto done;
  KIT_LABEL(0x0885c8bc);
  class_byte_case(2);
  goto done;
  KIT_LABEL(0x0885c8dc);
  class_byte_case(3);
  goto done;
  KIT_LABEL(0x0885c8fc);
  class_byte_case(4);
  goto done;
  KIT_LABEL(0x0885c91c);
  class_byte_case(5);
  goto done;
  KIT_LABEL(0x0885c93c);
  class_byte_case(6);
done:
  KIT_LABEL(0x0885c960);
  KIT_RETURN();
  KIT_END();
}

// 0x0885c968 equip_text_record: a1 class, a2 id; v0 the item's text record through the
// class's message table, 0 for a class above 6. 16-byte frame, ra +12; 0x0885ca44 reloads ra,
// 0x0885ca48 drops the frame and returns.
constexpr kit::frame_layout EQUIP_TEXT_RECORD_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(equip_text_record, inner(0x0885c998), inner(0x0885c9b0), inner(0x0885c9c8),
            inner(0x0885c9e0), inner(0x0885c9f8), inner(0x0885ca10), inner(0x0885ca28),
            inner(0x0885ca44), inner(0x0885ca48));
KIT_BODY(equip_text_record) {
  KIT_BEGIN(equip_text_record);
  KIT_FRAME_OPEN(EQUIP_TEXT_RECORD_FRAME);
  reg(R_V0) = 0;
  if ((reg(R_A1) & 0xFF) < CLASSES) KIT_JUMP(psp_load_u32(TEXT_JUMPS + 4 * (reg(R_A1) & 0xFF)));
  goto done;
  KIT_LABEL(0x0885c998);
  text_case_args();
  KIT_CALL_NOADDR(1, game_data_table15_record);
  goto done;
  KIT_LABEL(0x0885c9b0);
  text_case_args();
  KIT_CALL_NOADDR(2, game_data_table7_record);
  goto done;
  KIT_LABEL(0x0885c9c8);
  text_case_args();
  KIT_CALL_NOADDR(3, game_data_table9_record);
  goto done;
  KIT_LABEL(0x0885c9e0);
  text_case_args();
  KIT_CALL_NOADDR(4, game_data_table11_record);
  goto done;
  KIT_LABEL(0x0885c9f8);
  text_case_args();
  KIT_CALL_NOADDR(5, game_data_table13_record);
  goto done;
  KIT_LABEL(0x0885ca10);
  text_case_args();
  KIT_CALL_NOADDR(6, game_data_table3_record);
  goto done;
  KIT_LABEL(0x0885ca28);
  text_case_args();
  KIT_CALL_NOADDR(7, game_data_table5_record);
done:
  KIT_LABEL(0x0885ca44);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x0885ca48);
  KIT_FRAME_RELEASE();
  KIT_RETURN();
  KIT_END();
}

// 0x0885ca50 equip_entry_record: a1 an EquipItemEntry; v0 its record in its class's table, 0
// for a class above 6. The cases read the entry at a1.
KIT_ENTRIES(equip_entry_record, inner(0x0885ca7c), inner(0x0885ca9c), inner(0x0885cabc),
            inner(0x0885cadc), inner(0x0885cafc), inner(0x0885cb1c), inner(0x0885cb3c),
            inner(0x0885cb60));
KIT_BODY(equip_entry_record) {
  KIT_BEGIN(equip_entry_record);
  reg(R_V0) = 0;
  if (psp_load_u8(reg(R_A1) + EQUIP_ITEM_ENTRY_CLASS) < CLASSES)
    KIT_JUMP(psp_load_u32(ENTRY_JUMPS + 4 * psp_load_u8(reg(R_A1) + EQUIP_ITEM_ENTRY_CLASS)));
  goto done;
  KIT_LABEL(0x0885ca7c);
  entry_case(0);
  goto done;
  KIT_LABEL(0x0885ca9c);
  entry_case(1);
  goto done;
  KIT_LABEL(0x0885cabc);
  entry_case(2);
  goto done;
  KIT_LABEL(0x0885cadc);
  entry_case(3);
  goto done;
  KIT_LABEL(0x0885cafc);
  entry_case(4);
  goto done;
  KIT_LABEL(0x0885cb1c);
  entry_case(5);
  goto done;
  KIT_LABEL(0x0885cb3c);
  entry_case(6);
done:
  KIT_LABEL(0x0885cb60);
  KIT_RETURN();
  KIT_END();
}

// 0x0885cb68 equip_record_by_slot: a1 slot, a2 id (sign-extended); v0 the slot's table + 40 x
// id. Neither is bounded.
KIT_BODY(equip_record_by_slot) {
  KIT_ENTER(equip_record_by_slot);
  reg(R_V0) = psp_load_u32(EQUIP_TABLE_BY_SLOT + 4 * (reg(R_A1) & 0xFF)) +
              kit::mul(EQUIP_PIECE_RECORD_SIZE, kit::sext16(reg(R_A2)));
  KIT_RETURN();
}

// 0x0885cb98 equip_word_get: a1 class, a2 id; v0 word +8 of the EquipRecord or +4 of the weapon
// record, 9,999,999 for a class above 6. The cases read the id in a2.
KIT_ENTRIES(equip_word_get, inner(0x0885cbc4), inner(0x0885cbe8), inner(0x0885cc0c),
            inner(0x0885cc30), inner(0x0885cc54), inner(0x0885cc78), inner(0x0885cc9c),
            inner(0x0885ccc8));
KIT_BODY(equip_word_get) {
  KIT_BEGIN(equip_word_get);
  reg(R_V0) = NO_WORD;
  if ((reg(R_A1) & 0xFF) < CLASSES) KIT_JUMP(psp_load_u32(WORD_JUMPS + 4 * (reg(R_A1) & 0xFF)));
  goto done;
  KIT_LABEL(0x0885cbc4);
  word_case(0);
  goto done;
  KIT_LABEL(0x0885cbe8);
  word_case(1);
  goto done;
  KIT_LABEL(0x0885cc0c);
  word_case(2);
  goto done;
  KIT_LABEL(0x0885cc30);
  word_case(3);
  goto done;
  KIT_LABEL(0x0885cc54);
  word_case(4);
  goto done;
  KIT_LABEL(0x0885cc78);
  word_case(5);
  goto done;
  KIT_LABEL(0x0885cc9c);
  word_case(6);
done:
  KIT_LABEL(0x0885ccc8);
  KIT_RETURN();
  KIT_END();
}

// 0x0885ccd0 equip_byte_table_get: a1 weapon value; v0 its byte.
KIT_BODY(equip_byte_table_get) {
  KIT_ENTER(equip_byte_table_get);
  reg(R_V0) = psp_load_u8(EQUIP_CLASS_BYTES + (reg(R_A1) & 0xFFFF));
  KIT_RETURN();
}

// 0x0885cce8 equip_entry_byte_table_get: a1 an EquipItemEntry; v0 the byte of its weapon value
// (entry 0 for the classes without one). 16-byte frame, ra +12.
constexpr kit::frame_layout FRAME_OF_EQUIP_ENTRY_BYTE_TABLE_GET{16, {{R_RA, 12}}};
KIT_BODY(equip_entry_byte_table_get) {
  KIT_BEGIN(equip_entry_byte_table_get);
  KIT_FRAME_OPEN(FRAME_OF_EQUIP_ENTRY_BYTE_TABLE_GET);
  KIT_CALL_NOADDR(1, weapon_entry_value_get);
  reg(R_V0) = psp_load_u8(EQUIP_CLASS_BYTES + reg(R_V0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0885cd18 equip_attr_byte: a1 class, a2 id; v0 the byte of ids of 1501 and above whatever
// the class, else the weapon value's byte for classes 5 and 6, else 0.
KIT_BODY(equip_attr_byte) {
  KIT_ENTER(equip_attr_byte);
  const u32 id = reg(R_A2) & 0xFFFF;
  const u32 cls = reg(R_A1) & 0xFF;
  if (id >= HIGH_ID_BYTES_FIRST) {
    reg(R_V0) = psp_load_u8(HIGH_ID_BYTES - HIGH_ID_BYTES_FIRST + id);
  } else if (cls == 5 || cls == 6) {
    reg(R_V0) = psp_load_u8(EQUIP_CLASS_BYTES + psp_load_u16(class_record(cls, id)));
  } else {
    reg(R_V0) = 0;
  }
  KIT_RETURN();
}

// 0x0885cdb8 equip_class5_byte19_get: a1 an EquipItemEntry; v0 byte +19 of its class-5 weapon
// record, 0 for id 0 or another class.
KIT_BODY(equip_class5_byte19_get) {
  KIT_ENTER(equip_class5_byte19_get);
  const u32 id = psp_load_u16(reg(R_A1) + EQUIP_ITEM_ENTRY_ID);
  if (id == 0 || psp_load_u8(reg(R_A1) + EQUIP_ITEM_ENTRY_CLASS) != 5) {
    reg(R_V0) = 0;
  } else {
    reg(R_V0) = psp_load_u8(class_record(5, id) + EQUIP_KIND5_RECORD_BYTE_19);
  }
  KIT_RETURN();
}

// 0x0885ce00 equip_class_info_byte0: a1 class (unbounded); v0 the class's first info byte.
KIT_BODY(equip_class_info_byte0) {
  KIT_ENTER(equip_class_info_byte0);
  reg(R_V0) = psp_load_u8(CLASS_INFO + kit::mul(2, reg(R_A1)));
  KIT_RETURN();
}

// 0x0885ce1c equip_class_info_byte1: a1 class (unbounded); v0 the class's second info byte.
KIT_BODY(equip_class_info_byte1) {
  KIT_ENTER(equip_class_info_byte1);
  reg(R_V0) = psp_load_u8(CLASS_INFO + 1 + kit::mul(2, reg(R_A1)));
  KIT_RETURN();
}

// 0x08856ca0 equip_slot_to_kind: a1 slot; v0 its kind (slots 0-4 hold kinds 0, 2, 3, 4, 5;
// anything else gives 0).
KIT_BODY(equip_slot_to_kind) {
  KIT_ENTER(equip_slot_to_kind);
  const u32 slot = reg(R_A1) & 0xFF;
  reg(R_V0) = slot == 0 || slot >= EQUIP_SLOTS ? 0 : slot + 1;
  KIT_RETURN();
}

// 0x08856d14 equip_kind_to_slot: a1 kind; v0 its slot, 5 (none) for kind 1 and above 5.
KIT_BODY(equip_kind_to_slot) {
  KIT_ENTER(equip_kind_to_slot);
  const u32 kind = reg(R_A1) & 0xFF;
  reg(R_V0) = kind == 0 ? 0 : kind == 1 || kind > 5 ? EQUIP_SLOTS : kind - 1;
  KIT_RETURN();
}

}  // namespace game::eboot
