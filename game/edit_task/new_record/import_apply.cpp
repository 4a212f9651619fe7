// The edit task's import of a character saved in the older layout: its flag block and bit lists
// translated, its equipment converted, copied and partly sold, its items and pouch with
// translated ids, the equipped slots, and the saved game state's other records converted or
// copied. A straight sequence run once in the commit step. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/edit_task.h"

#include "game/edit_task/new_record/character_save.h"

#include "game_records/edit_task/globals.h"
#include "game_records/edit_task/import_flag_block.h"
#include "game_records/edit_task/import_save_block.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/save_op_state.h"

namespace game::edit_task {

using kit::reg;

namespace {

// s0 the task, s1 the import block, s2 the character part, s3 the loop counter, s4 the flag
// block or a second counter, s5 a source word.
constexpr kit::frame_layout EDIT_IMPORT_APPLY_FRAME{
    48, {{R_RA, 40}, {R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_S4, 32}, {R_S5, 36}}};
// Bits 0 to 12 without bit 10; the other bits of the source word are dropped.
constexpr u32 FLAG_MASK = 0x1BFF;
constexpr u32 FLAG_BITS = 54;
// Offsets named OLD count from the import block, those named NEW from the character part. The old
// box's 800 entries of 12 bytes fill 0x2580 bytes and end at 0x2630, where the old items begin.
constexpr u32 EQUIPPED_FIRST = 0x0C, EQUIPPED_OTHERS = 0x18, OLD_BOX = 0xB0, OLD_BOX_COUNT = 800, NEW_BOX = 0xA8;
constexpr u32 OLD_ITEMS = 0x2630, OLD_ITEM_COUNT = 800, POUCH_SLOTS = 24;
constexpr u32 OLD_BITS_A = 0x333A, NEW_BITS_A = 0x3FCC, BITS_A = 172, OLD_BITS_B = 0x337A, NEW_BITS_B = 0x400C, BITS_B = 55;
constexpr u32 NEW_EQUIPPED = 0x20, NEW_EQUIPPED_INDICES = 0x4020, EQUIPPED_SLOTS = 6;
constexpr u32 ENTRY_BYTES = 12;
constexpr u32 NAME_CODES = 0x6A874, OLD_NAME_CODES = 0x338A, NAME_CODE_BYTES = 98;
constexpr u32 OLD_SLOT_SETS = 0x370C, NEW_SLOT_SETS = 0x4334, SLOT_SET_COUNT = 10;
// 48 old records of 0x538 bytes run from 0x3784 to 0x13204, the source offset of the profile tail
// below.
constexpr u32 OLD_PROFILES = 0x3784, NEW_PROFILES = 0x45B8, PROFILE_COUNT = 48, OLD_PROFILE_BYTES = 0x538;
constexpr u32 NEW_PROFILE_BYTES = 0x1078;
constexpr u32 ITEM_WORDS = 32;
constexpr u32 BOX_BIT_A = 0x33D, BOX_BIT_B = 0x33E;
constexpr u32 CELLS = 0x6A79E, CELL_COUNT = 5;

// Valid only once s1 holds the import block; cs() needs s2 in the same way, so neither register
// may be reused during the sequence.
u32 src(u32 offset) { return kit::add(reg(R_S1), offset); }
u32 cs(u32 offset) { return kit::add(reg(R_S2), offset); }
// The destination offset comes first, in the character part, and the source offset second, in the
// import block.
void copy8(u32 to, u32 from) { psp_store_u8(cs(to), psp_load_u8(src(from))); }
void copy16(u32 to, u32 from) { psp_store_u16(cs(to), psp_load_u16(src(from))); }
void copy32(u32 to, u32 from) { psp_store_u32(cs(to), psp_load_u32(src(from))); }
// Bits count from the lowest bit of each byte: bit 10 is mask 0x04 in byte 1. It only sets, so a
// bit already present in the array stays.
void set_byte_bit(u32 array, u32 bit) {
  const u32 at = kit::add(array, kit::srl(bit, 3));
  psp_store_u8(at, psp_load_u8(at) | kit::sll(1, bit & 7));
}
bool byte_bit(u32 array, u32 bit) { return (kit::srl(psp_load_u8(kit::add(array, kit::srl(bit, 3))), bit & 7) & 1) != 0; }

}  // namespace

// 0x09a63568 edit_import_apply: a0 the task. The loops' heads: the flag bits 0x09a635e4, the
// cleared flags 0x09a636f8, the equipment's start 0x09a6371c, the pouch 0x09a6379c, the first bit
// list 0x09a637d8, the second 0x09a6388c, the slot sets 0x09a63a74, the profiles 0x09a63aac, and
// the item bits' word 0x09a63e98 and bit 0x09a63ea8.
KIT_ENTRIES(edit_import_apply, inner(0x09a635e4), inner(0x09a636f8), inner(0x09a6371c), inner(0x09a6379c),
            inner(0x09a637d8), inner(0x09a6388c), inner(0x09a63a74), inner(0x09a63aac), inner(0x09a63e98),
            inner(0x09a63ea8));
// Works through the import in a fixed order, with s0, s1 and s2 kept throughout and s3 to s5
// reused from loop to loop. The equipment conversion has to come before the steps that read the
// same entries, and the clearing steps come after the merges they correct. It returns no status.
KIT_BODY(edit_import_apply) {
  KIT_BEGIN(edit_import_apply);
  KIT_FRAME_OPEN(EDIT_IMPORT_APPLY_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S4) = psp_load_u32(kit::add(psp_load_u32(SAVEDATA_SYSTEM_PTR), SAVE_OP_STATE_IMPORT_FLAGS));
  reg(R_S1) = psp_load_u32(kit::add(psp_load_u32(SAVEDATA_SYSTEM_PTR), SAVE_OP_STATE_IMPORT_BLOCK));
  reg(R_S2) = kit::add(game_state(), GAME_STATE_CHARACTER);
  // The first two flag words are merged with OR, so flags already set in the game state survive.
  for (u32 w = 0; w < 8; w += 4) {
    const u32 to = kit::add(game_state(), GAME_STATE_FLAG_WORDS + w);
    psp_store_u32(to, psp_load_u32(to) | psp_load_u32(kit::add(reg(R_S4), w)));
  }
  reg(R_S3) = 0;
  KIT_LABEL(0x09a635e4);  // a flag block bit
flag_bit:
  // The table gives the new bit number for each old one as a signed byte; a negative entry means
  // the old bit is not carried over.
  reg(R_V0) = kit::sext8(psp_load_u8(kit::add(EDIT_IMPORT_FLAG_BITS, reg(R_S3))));
  // The shift relies on just the low five bits of s3 counting: old bit 40 is bit 8 of the second
  // word.
  if (kit::slt(reg(R_V0), 0) == 0 &&
      (kit::srl(psp_load_u32(kit::add(reg(R_S4), kit::add(IMPORT_FLAG_BLOCK_BITS, kit::sll(kit::srl(reg(R_S3), 5),
                                                                                           2)))), reg(R_S3)) & 1) != 0) {
    // Translated bits go after the two words merged above, hence the 8. A new number of 37 lands
    // in bit 5 of the word at +12.
    const u32 to = kit::add(game_state(), kit::add((GAME_STATE_FLAG_WORDS + 8), kit::sll(kit::srl(reg(R_V0), 5), 2)));
    psp_store_u32(to, psp_load_u32(to) | kit::sll(1, reg(R_V0)));
  }
  reg(R_S3) = kit::add(reg(R_S3), 1);
  if (kit::slt(reg(R_S3), FLAG_BITS) != 0) goto flag_bit;
  reg(R_V1) = kit::add(game_state(), GAME_STATE_SAVE_FLAG_LAST);
  psp_store_u32(reg(R_V1), psp_load_u32(reg(R_V1)) | (psp_load_u32(kit::add(reg(R_S4), IMPORT_FLAG_BLOCK_MASKED)) & FLAG_MASK));
  copy16(0x18, 0x66);
  copy32(0x6924C, 0x68);
  copy32(0x69250, 0x6C);
  // The 64 bytes from 0x68 end at 0xA8, exactly where the new box starts.
  KIT_CALL_NOADDR_WITH(1, eboot::memcpy, cs(0x68), src(0x70), 64);
  // A list of flag numbers ended by a negative word; the test before the loop covers an empty
  // list. It runs after the merges, so a flag touched by both ends cleared.
  reg(R_S3) = EDIT_IMPORT_CLEARED_FLAGS;
  if (kit::slt(psp_load_u32(reg(R_S3)), 0) != 0) goto equipment;
  KIT_LABEL(0x09a636f8);  // a cleared flag
cleared:
  reg(R_A0) = game_state();
  reg(R_A1) = psp_load_u32(reg(R_S3));
  KIT_CALL_NOADDR(2, eboot::progress_flag_clear);
  reg(R_S3) = kit::add(reg(R_S3), 4);
  if (kit::slt(psp_load_u32(reg(R_S3)), 0) == 0) goto cleared;
  KIT_LABEL(0x09a6371c);  // the equipment
equipment:
  // The three conversions take 1, 5 and 800 entries of the import block and are given no
  // destination. The box copy and the equipped slots below read those same addresses, so they must
  // stay after this. The last argument is 1 for the box and 0 for the equipped entries.
  KIT_CALL_NOADDR_WITH(3, edit_import_equipment_convert, reg(R_S0), src(EQUIPPED_FIRST), 1,
                       psp_load_u8(src(IMPORT_SAVE_BLOCK_MODEL)),
                       psp_load_u8(cs(in_save(GAME_STATE_CHARACTER + CHARACTER_RECORD_LOOKS))), 0);
  KIT_CALL_NOADDR_WITH(4, edit_import_equipment_convert, reg(R_S0), src(EQUIPPED_OTHERS), 5,
                       psp_load_u8(src(IMPORT_SAVE_BLOCK_MODEL)),
                       psp_load_u8(cs(in_save(GAME_STATE_CHARACTER + CHARACTER_RECORD_LOOKS))), 0);
  KIT_CALL_NOADDR_WITH(5, edit_import_equipment_convert, reg(R_S0), src(OLD_BOX), OLD_BOX_COUNT,
                       psp_load_u8(src(IMPORT_SAVE_BLOCK_MODEL)),
                       psp_load_u8(cs(in_save(GAME_STATE_CHARACTER + CHARACTER_RECORD_LOOKS))), 1);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = cs(NEW_BOX);
  reg(R_A2) = src(OLD_BOX);
  reg(R_A3) = OLD_BOX_COUNT;
  KIT_CALL_NOADDR(6, edit_import_equipment_copy);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = src(OLD_ITEMS);
  reg(R_A2) = OLD_ITEM_COUNT;
  KIT_CALL_NOADDR(7, edit_import_item_box);
  reg(R_S3) = 0;
  KIT_LABEL(0x09a6379c);  // a pouch slot
// A pouch slot is 4 bytes: the id in the first halfword is translated, the second halfword is
// copied as it is.
pouch:
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u16(src(kit::add(IMPORT_SAVE_BLOCK_POUCH, kit::sll(reg(R_S3), 2))));
  KIT_CALL_NOADDR(8, edit_item_id_convert);
  psp_store_u16(cs(kit::add(in_save(GAME_STATE_SAVED_POUCH), kit::sll(reg(R_S3), 2))), reg(R_V0));
  copy16(kit::add(in_save(GAME_STATE_SAVED_POUCH) + 2, kit::sll(reg(R_S3), 2)), kit::add(IMPORT_SAVE_BLOCK_POUCH + 2,
                                                                                         kit::sll(reg(R_S3), 2)));
  reg(R_S3) = kit::add(reg(R_S3), 1);
  if (kit::slt(reg(R_S3), POUCH_SLOTS) != 0) goto pouch;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(9, edit_import_id_flags);
  reg(R_S3) = 0;
  KIT_LABEL(0x09a637d8);  // a bit of the first list
// Here the loop runs over the new bit numbers and the record's byte names the old bit to test. If
// it returns 10 for s3 = 3, old bit 10 decides new bit 3.
bit_a:
  reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
  reg(R_A1) = reg(R_S3);
  KIT_CALL_NOADDR(10, eboot::combination_record_byte8);
  if (byte_bit(src(OLD_BITS_A), reg(R_V0) & 0xFF)) set_byte_bit(cs(NEW_BITS_A), reg(R_S3));
  reg(R_S3) = kit::add(reg(R_S3), 1);
  if (kit::slt(reg(R_S3), BITS_A) != 0) goto bit_a;
  reg(R_S3) = 0;
  KIT_LABEL(0x09a6388c);  // a bit of the second list
bit_b:
  // The opposite direction from the first list: the loop runs over the old bits, and the halfword
  // table gives the new position of a set one.
  if (byte_bit(src(OLD_BITS_B), reg(R_S3)))
    set_byte_bit(cs(NEW_BITS_B), psp_load_u16(kit::add(EDIT_IMPORT_SECOND_BITS, kit::sll(reg(R_S3), 1))));
  reg(R_S3) = kit::add(reg(R_S3), 1);
  if (kit::slt(reg(R_S3), BITS_B) != 0) goto bit_b;
  copy32(0x4018, 0x3384);
  copy8(0x401C, 0x3388);
  copy8(0x401D, 0x3389);
  KIT_CALL_NOADDR_WITH(11, eboot::memcpy, cs(NAME_CODES), src(OLD_NAME_CODES), NAME_CODE_BYTES);
  reg(R_A0) = game_state();
  reg(R_A1) = cs(NAME_CODES);
  reg(R_A2) = 1;
  // Works on the copied codes in the character part, so it has to follow the memcpy.
  KIT_CALL_NOADDR(12, eboot::text_filter_words);
  // Slot 2 reads the entry at 0x24 of the import block, writes the one at 0x38 of the character
  // part, and passes the address of its new index, 0x4024, along with the value of its old index.
  for (reg(R_S3) = 0; reg(R_S3) < EQUIPPED_SLOTS; reg(R_S3) = kit::add(reg(R_S3), 1)) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = cs(kit::add(NEW_EQUIPPED, kit::mul(ENTRY_BYTES, reg(R_S3))));
    reg(R_A2) = src(kit::add(EQUIPPED_FIRST, kit::mul(ENTRY_BYTES, reg(R_S3))));
    reg(R_A3) = cs(kit::add(NEW_EQUIPPED_INDICES, kit::sll(reg(R_S3), 1)));
    reg(R_T0) = reg(R_S2);
    reg(R_T1) = psp_load_u16(src(kit::add(IMPORT_SAVE_BLOCK_EQUIPPED_INDICES, kit::sll(reg(R_S3), 1))));
    KIT_CALL_NOADDR(13, edit_import_equipped_slot);
  }
  copy16(0x401E, 0x33F8);
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  KIT_CALL_NOADDR(14, eboot::random_state_restore);
  // Four old blocks of 0x9C bytes go into new ones spaced 0xB4 apart from 0x402C, in another
  // order: old 0, 1, 2 and 3 become new 2, 1, 3 and 0. The last 0x18 bytes of each new block are
  // not written here.
  KIT_CALL_NOADDR_WITH(15, eboot::memcpy, cs(0x4194), src(0x33FA), 0x9C);
  KIT_CALL_NOADDR_WITH(16, eboot::memcpy, cs(0x40E0), src(0x3496), 0x9C);
  KIT_CALL_NOADDR_WITH(17, eboot::memcpy, cs(0x4248), src(0x3532), 0x9C);
  KIT_CALL_NOADDR_WITH(18, eboot::memcpy, cs(0x402C), src(0x35CE), 0x9C);
  KIT_CALL_NOADDR_WITH(19, eboot::memcpy, cs(0x42FC), src(0x366C), 0x20);
  reg(R_S3) = 0;
  KIT_LABEL(0x09a63a74);  // a slot set
// A set grows from 12 to 32 bytes, so set 9 goes from 0x3778 to 0x4454.
slot_set:
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = cs(kit::add(NEW_SLOT_SETS, kit::sll(reg(R_S3), 5)));
  reg(R_A2) = src(kit::add(OLD_SLOT_SETS, kit::mul(ENTRY_BYTES, reg(R_S3))));
  reg(R_A3) = reg(R_S2);
  reg(R_T0) = reg(R_S1);
  KIT_CALL_NOADDR(20, edit_convert_slot_set);
  reg(R_S3) = kit::add(reg(R_S3), 1);
  if (kit::slt(reg(R_S3), SLOT_SET_COUNT) != 0) goto slot_set;
  reg(R_S3) = 0;
  KIT_LABEL(0x09a63aac);  // a profile record
// Each record grows from 0x538 to 0x1078 bytes, so source and destination need their own strides.
// The destination span up to the tail at 0x672B8 is 96 records long, and this loop writes the
// first 48.
profile:
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = cs(kit::add(NEW_PROFILES, kit::mul(NEW_PROFILE_BYTES, reg(R_S3))));
  reg(R_A2) = src(kit::add(OLD_PROFILES, kit::mul(OLD_PROFILE_BYTES, reg(R_S3))));
  KIT_CALL_NOADDR(21, edit_convert_profile);
  reg(R_S3) = kit::add(reg(R_S3), 1);
  if (kit::slt(reg(R_S3), PROFILE_COUNT) != 0) goto profile;
  KIT_CALL_NOADDR_WITH(22, edit_convert_profile_tail, reg(R_S0), cs(0x672B8), src(0x13204));
  KIT_CALL_NOADDR_WITH(23, edit_convert_member_group, reg(R_S0), cs(0x69254), src(0x368C));
  copy16(0x69230, 0x1373C);
  copy8(0x69232, 0x1373E);
  copy8(0x6A79B, 0x1373F);
  copy8(0x6A79C, 0x13740);
  copy32(0x69248, 0x13744);
  KIT_CALL_NOADDR_WITH(24, edit_convert_id_list_record, reg(R_S0), cs(0x69D98), src(0x13748));
  // This copy and the next two read one unbroken source run, 0x138F0 to 0x139D7, but write to
  // separate places.
  KIT_CALL_NOADDR_WITH(25, eboot::memcpy, cs(0x6A064), src(0x138F0), 0x20);
  KIT_CALL_NOADDR_WITH(26, eboot::memcpy, cs(0x69EE4), src(0x13910), 0xC0);
  KIT_CALL_NOADDR_WITH(27, eboot::memcpy, cs(0x6A09C), src(0x139D0), 7);
  copy8(0x6A14A, 0x13A2C);
  copy8(0x6A79D, 0x13A2D);
  // All five cells take the same source nibble. The first store clears the high half and the
  // second replaces the low half: a cell of 0xA7 with a source of 0x35 becomes 0x07, then 0x05.
  // The three bytes after it become 0xFF.
  for (u32 k = 0; k < CELL_COUNT; ++k) {
    const u32 c = cs(CELLS + 4 * k);
    psp_store_u8(c, psp_load_u8(c) & 0x0F);
    psp_store_u8(c, (psp_load_u8(c) & 0xF0) | (psp_load_u8(src(IMPORT_SAVE_BLOCK_CELL_VALUE)) & 0x0F));
    for (u32 b = 1; b < 4; ++b) psp_store_u8(c + b, 0xFF);
  }
  copy8(0x6A14B, 0x13A2F);
  // Item bit n is the n-th of the 1,024, set or not: s4 the word, s3 the bit, s5 n.
  reg(R_S4) = 0;
  reg(R_S5) = 0;
  KIT_LABEL(0x09a63e98);  // a source word
item_word:
  reg(R_S3) = 0;
  KIT_LABEL(0x09a63ea8);  // a source bit
item_bit:
  // Word 2, bit 3 is item 67. Its number is translated before the new bit is set, so the bits
  // cannot be copied as whole words.
  if ((kit::srl(psp_load_u32(src(kit::add(IMPORT_SAVE_BLOCK_ITEM_BITS, kit::sll(reg(R_S4), 2)))), reg(R_S3)) & 1) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S5);
    KIT_CALL_NOADDR(28, edit_item_id_convert);
    // The translated id is taken from v0 as the argument for the next call.
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(29, eboot::item_flag_bit_set);
  }
  // Advances for clear bits too, otherwise later items would get the wrong number.
  reg(R_S5) = kit::add(reg(R_S5), 1);
  reg(R_S3) = kit::add(reg(R_S3), 1);
  if (kit::slt(reg(R_S3), 32) != 0) goto item_bit;
  reg(R_S4) = kit::add(reg(R_S4), 1);
  if (kit::slt(reg(R_S4), ITEM_WORDS) != 0) goto item_word;
  // The older layout's boxes hold 800: the two bits that enlarge them end cleared.
  KIT_CALL_NOADDR_WITH(30, eboot::item_flag_clear, reg(R_S2), BOX_BIT_A);
  // Both clears have to stay after the item loop, which could set either bit again from a
  // translated id.
  KIT_CALL_NOADDR_WITH(31, eboot::item_flag_clear, reg(R_S2), BOX_BIT_B);
  // The three tables share one routine and differ in the recipe list given to it; their
  // destinations are not in source order.
  KIT_CALL_NOADDR_WITH(32, edit_remap_nibble_table, reg(R_S0), MAIN_RECIPES, cs(0x6A598), src(0x13AB0));
  KIT_CALL_NOADDR_WITH(33, edit_remap_nibble_table, reg(R_S0), EQUIP_RECIPES, cs(0x6A14C), src(0x13B78));
  KIT_CALL_NOADDR_WITH(34, edit_remap_nibble_table, reg(R_S0), ITEM_RECIPES, cs(0x6A737), src(0x13E98));
  // These 12 bytes end at 0x13EF0, where the final word is read.
  KIT_CALL_NOADDR_WITH(35, eboot::memcpy, cs(0x69234), src(0x13EE4), 12);
  copy32(0x69244, 0x13EF0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::edit_task
