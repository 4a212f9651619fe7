// The edit task's converters of an older save layout's profile records, slot sets, record-id
// flags and packed 4-bit tables into the current layout of the saved game state. Plain
// field-by-field mappings with no failure path; what they do not write keeps its value. a0 is
// the task's record, passed on and not otherwise used. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/edit_task.h"

#include "game_records/edit_task/import_save_block.h"
#include "game_records/edit_task/globals.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/equip_recipe.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::edit_task {

using kit::reg;

namespace {

// Profile records: the new record in s0, the old one in s1, the task's record in s2.
constexpr u32 PROFILE_FRAME = 32;
constexpr u32 TABLE_OLD = 184, TABLE_NEW = 336, TABLE_ENTRIES = 31, TABLE_ENTRY_BYTES = 8;
constexpr u32 NEW_CODES = 52, OLD_CODES = 48, CODE_BYTES = 98;
// The slot numbers index the saved game state's equipment box (a3 is the GameState from its
// CHARACTER field on): a slot is in use while its EquipEntry's id is not 0.
constexpr u32 BOX_ENTRY_IDS = GAME_STATE_EQUIP_BOX - GAME_STATE_CHARACTER + EQUIP_ENTRY_ID;
constexpr u32 NO_SLOT = 0xFFFF;
constexpr u32 SLOT_NUMBERS = 6, SUB_ENTRIES = 5, SUB_ENTRY_BYTES = 4, FIRST_SUB_ENTRY = 12;
constexpr u32 FLAG_WORDS = 9;
constexpr u32 LEGACY_FLAG_SET = 13072;
// The position lists are the main executable's EquipRecipe tables, ended by a kind of 0xFF.
constexpr u32 LIST_END = 0xFF, NO_POSITION = 0xFFFF;

u32 at(int r, u32 offset) { return kit::add(reg(r), offset); }
void copy8(u32 to, u32 from) { psp_store_u8(at(R_S0, to), psp_load_u8(at(R_S1, from))); }
void copy16(u32 to, u32 from) { psp_store_u16(at(R_S0, to), psp_load_u16(at(R_S1, from))); }
void copy32(u32 to, u32 from) { psp_store_u32(at(R_S0, to), psp_load_u32(at(R_S1, from))); }
// Entry n of the new 31-entry table has no old entry: 7, 16 and 19 are the layout's new ones.
bool inserted(u32 n) { return n == 7 || n == 16 || n == 19; }
u32 nibble(u32 table, u32 k) { return kit::srl(psp_load_u8(kit::add(table, kit::srl(k, 1))), (k & 1) != 0 ? 4 : 0) & 0xF; }

}  // namespace

// Everything of a profile record from +32 on (steps shared by the full and the tail converter).
#define PROFILE_FROM_32(N)                                            \
  KIT_CALL_NOADDR_WITH(N##1, eboot::memcpy, at(R_S0, 32), at(R_S1, 32), 10); \
  copy32(48, 44);                                                     \
  KIT_CALL_NOADDR_WITH(N##2, eboot::memcpy, at(R_S0, NEW_CODES), at(R_S1, OLD_CODES), CODE_BYTES); \
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                           \
  reg(R_A1) = at(R_S0, NEW_CODES);                                    \
  reg(R_A2) = 1;                                                      \
  KIT_CALL_NOADDR(N##3, eboot::text_filter_words);                    \
  copy8(150, 146);                                                    \
  copy8(151, 147);                                                    \
  copy8(152, 148);                                                    \
  psp_store_u16(at(R_S0, 154), psp_load_u8(at(R_S1, 149)));           \
  psp_store_u16(at(R_S0, 156), psp_load_u8(at(R_S1, 150)));           \
  psp_store_u16(at(R_S0, 158), psp_load_u8(at(R_S1, 151)));           \
  copy32(160, 152);                                                   \
  psp_store_u32(at(R_S0, 164), 0);                                    \
  KIT_CALL_NOADDR_WITH(N##4, eboot::memcpy, at(R_S0, 168), at(R_S1, 156), 24); \
  copy32(328, 180);                                                   \
  psp_store_u32(at(R_S0, 332), 0);                                    \
  reg(R_A0) = reg(R_S2);                                              \
  reg(R_A1) = at(R_S0, TABLE_NEW);                                    \
  reg(R_A2) = at(R_S1, TABLE_OLD);                                    \
  KIT_CALL_NOADDR(N##5, edit_convert_profile_table31);                \
  KIT_CALL_NOADDR_WITH(N##6, eboot::memcpy, at(R_S0, 584), at(R_S1, 408), 8)

constexpr kit::frame_layout PROFILE_LAYOUT{PROFILE_FRAME, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};

// 0x09a64920 edit_convert_profile: a1 the new 4,216-byte record, a2 the old 1,336-byte one.
// 32-byte frame: s0 +16 the new record, s1 +20 the old one, s2 +24 the task's record, ra +28.
KIT_BODY(edit_convert_profile) {
  KIT_ENTER(edit_convert_profile);
  KIT_FRAME_OPEN(PROFILE_LAYOUT);
  reg(R_S2) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  KIT_CALL_NOADDR_WITH(1, eboot::memcpy, at(R_S0, 0), at(R_S1, 0), 18);
  copy16(18, 18);
  copy16(20, 20);
  KIT_CALL_NOADDR_WITH(2, eboot::memcpy, at(R_S0, 22), at(R_S1, 22), 10);
  PROFILE_FROM_32(3);
  KIT_FRAME_RETURN();
}

// 0x09a64a40 edit_convert_profile_tail: the same from +32 on; the new record's first 32 bytes
// keep their value. The frame as edit_convert_profile's.
KIT_BODY(edit_convert_profile_tail) {
  KIT_ENTER(edit_convert_profile_tail);
  KIT_FRAME_OPEN(PROFILE_LAYOUT);
  reg(R_S2) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  PROFILE_FROM_32(1);
  KIT_FRAME_RETURN();
}

// 0x09a64b30 edit_convert_profile_table31: a1 the new 31-entry table, a2 the old 28-entry one;
// entries 7, 16 and 19 are new and zero-filled, the old ones fill the rest in order. 32-byte
// frame: s0 +16 the new entry, s1 +20 the old entry, s2 +24 n, ra +28; 0x09a64b50 is the loop's
// head.
constexpr kit::frame_layout EDIT_CONVERT_PROFILE_TABLE31_FRAME{
    PROFILE_FRAME, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_ENTRIES(edit_convert_profile_table31, inner(0x09a64b50));
KIT_BODY(edit_convert_profile_table31) {
  KIT_BEGIN(edit_convert_profile_table31);
  KIT_FRAME_OPEN(EDIT_CONVERT_PROFILE_TABLE31_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = 0;
  KIT_LABEL(0x09a64b50);
entry:
  if (inserted(reg(R_S2))) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    reg(R_A2) = TABLE_ENTRY_BYTES;
    KIT_CALL_NOADDR(1, eboot::memset);
  } else {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = TABLE_ENTRY_BYTES;
    KIT_CALL_NOADDR(2, eboot::memcpy);
    reg(R_S1) = kit::add(reg(R_S1), TABLE_ENTRY_BYTES);
  }
  reg(R_S0) = kit::add(reg(R_S0), TABLE_ENTRY_BYTES);
  reg(R_S2) = kit::add(reg(R_S2), 1);
  if (reg(R_S2) < TABLE_ENTRIES) goto entry;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a64688 edit_import_id_flags: a1 the old save image. Every set bit of its 288-bit set sets
// the record-id flag the overlay's id table names for it. 32-byte frame: s0 +16 the set's
// word address, s1 +20 the word index, s2 +24 the bit, s3 +12 the word, ra +28; 0x09a646b0 is
// the word loop's head, 0x09a646b4 the bit loop's.
constexpr kit::frame_layout EDIT_IMPORT_ID_FLAGS_FRAME{
    PROFILE_FRAME, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}, {R_S3, 12}}};
KIT_ENTRIES(edit_import_id_flags, inner(0x09a646b0), inner(0x09a646b4));
KIT_BODY(edit_import_id_flags) {
  KIT_BEGIN(edit_import_id_flags);
  KIT_FRAME_OPEN(EDIT_IMPORT_ID_FLAGS_FRAME);
  reg(R_S0) = kit::add(reg(R_A1), LEGACY_FLAG_SET);
  reg(R_S1) = 0;
  KIT_LABEL(0x09a646b0);
word:
  reg(R_S3) = psp_load_u32(kit::add(reg(R_S0), kit::sll(reg(R_S1), 2)));
  reg(R_S2) = 0;
  KIT_LABEL(0x09a646b4);
bit:
  if ((kit::srl(reg(R_S3), reg(R_S2)) & 1) != 0) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = psp_load_u16(kit::add(EDIT_IMPORT_FLAG_IDS, kit::sll(kit::add(kit::sll(reg(R_S1), 5), reg(R_S2)), 1)));
    KIT_CALL_NOADDR(1, eboot::record_id_flag_set);
  }
  reg(R_S2) = kit::add(reg(R_S2), 1);
  if (reg(R_S2) < 32) goto bit;
  reg(R_S1) = kit::add(reg(R_S1), 1);
  if (reg(R_S1) < FLAG_WORDS) goto word;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a64718 edit_convert_slot_set: a1 the new 32-byte set, a2 the old 12-byte one, a3 the saved
// game state, t0 the old save image. Slot numbers of empty slots become none; every sub-entry
// takes the old image's shared value. A leaf: v1 the slot index from the loop's head 0x09a64750.
KIT_ENTRIES(edit_convert_slot_set, inner(0x09a64750));
KIT_BODY(edit_convert_slot_set) {
  KIT_BEGIN(edit_convert_slot_set);
  reg(R_V1) = 0;
  KIT_LABEL(0x09a64750);
slot:
  reg(R_V0) = psp_load_u16(kit::add(reg(R_A2), kit::sll(reg(R_V1), 1)));
  if (reg(R_V0) != NO_SLOT &&
      psp_load_u16(kit::add(reg(R_A3), kit::add(BOX_ENTRY_IDS, kit::mul(EQUIP_ENTRY_SIZE, reg(R_V0))))) == 0)
    reg(R_V0) = NO_SLOT;
  psp_store_u16(kit::add(reg(R_A1), kit::sll(reg(R_V1), 1)), reg(R_V0));
  reg(R_V1) = kit::add(reg(R_V1), 1);
  if (reg(R_V1) < SLOT_NUMBERS) goto slot;
  for (u32 e = 0; e < SUB_ENTRIES; ++e) {
    const u32 sub = kit::add(reg(R_A1), FIRST_SUB_ENTRY + SUB_ENTRY_BYTES * e);
    psp_store_u8(sub, psp_load_u8(kit::add(reg(R_T0), IMPORT_SAVE_BLOCK_CELL_VALUE)) & 0xF);
    for (u32 b = 1; b < SUB_ENTRY_BYTES; ++b) psp_store_u8(sub + b, 0xFF);
  }
  KIT_RETURN();
  KIT_END();
}

// 0x09a651a0 edit_remap_nibble_table: a1 the position list, a2 the new packed table, a3 the old
// one. Each list entry's old position's 4-bit value is ORed into the new entry of the list's
// order. A leaf: a1 the list entry and v1 the new position from the loop's head 0x09a651b4;
// 0x09a65250 the return.
KIT_ENTRIES(edit_remap_nibble_table, inner(0x09a651b4), inner(0x09a65250));
KIT_BODY(edit_remap_nibble_table) {
  KIT_BEGIN(edit_remap_nibble_table);
  if (psp_load_u8(reg(R_A1)) == LIST_END) goto done;
  reg(R_V1) = 0;
  KIT_LABEL(0x09a651b4);
entry:
  reg(R_V0) = psp_load_u16(kit::add(reg(R_A1), EQUIP_RECIPE_OLD_POSITION));
  if (reg(R_V0) != NO_POSITION) {
    const u32 to = kit::add(reg(R_A2), kit::srl(reg(R_V1), 1));
    psp_store_u8(to, psp_load_u8(to) | kit::sll(nibble(reg(R_A3), reg(R_V0)), (reg(R_V1) & 1) != 0 ? 4 : 0));
  }
  reg(R_A1) = kit::add(reg(R_A1), EQUIP_RECIPE_SIZE);
  reg(R_V1) = kit::add(reg(R_V1), 1) & 0xFFFF;
  if (psp_load_u8(reg(R_A1)) != LIST_END) goto entry;
  KIT_LABEL(0x09a65250);
done:
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::edit_task
