// The main executable's own player character class: construction, destruction, initialisation
// from the player's record, drawing and its small methods; and building a character's model
// from the blocks of the shared pack file.
#include "game/kit/prelude.h"

#include "game/eboot/character_state/character_values.h"
#include "game/eboot/character_state/player_character.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/model_memory.h"
#include "game_records/eboot/file_cache.h"
#include "game_records/eboot/file_cache_entry.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/model_joint.h"
#include "game_records/eboot/model_object.h"
#include "game_records/eboot/player_record.h"

namespace game::eboot {

using kit::reg;

namespace {

// Sets up, draws and tears down the main executable's player character, and builds a character's
// model from the shared pack. Construction runs the base part and installs the class's vtable;
// initialisation then fills the character with defaults, copies looks and equipment from the
// player's record and derives further values from them. Drawing writes a fixed run of command
// words to the display list and goes on through the vtable, so the object's actual class decides
// what is drawn. The model build takes four blocks from the pack, which is reached through the
// file cache and must be loaded by then.
constexpr u32 DRAW_COMMANDS[] = {0x23000001, 0xDE000005, 0xC6000107, 0x22000001, 0xDBFFC007};
constexpr u32 PACKED_COLOUR_ENTRY = 1;

constexpr u32 ALL_COLOUR_QUADS = 255;

// The shared pack file in file cache entry 8.
constexpr u32 SHARED_PACK_ENTRY = 8;
constexpr u32 HEAP_EXTRA = 16;

// The player index must already be in the character, since it selects the record: index 2 gives
// the address two PLAYER_RECORD_SIZE steps past the first record.
u32 player_record_of(u32 character) {
  return psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_RECORDS +
         PLAYER_RECORD_SIZE * psp_load_u16(character + PLAYER_CHARACTER_PLAYER_INDEX);
}

// Answers 0 until the entry's loaded flag is set. The address is worked out anew at each use, so
// callers keep no pack address across their calls; they hand the result straight to
// pack_entry_data.
u32 shared_pack() {
  const u32 e = psp_load_u32(FILE_CACHE_PTR) + FILE_CACHE_ENTRY_SIZE * SHARED_PACK_ENTRY;
  return (psp_load_u16(e + FILE_CACHE_ENTRY_FLAGS) & FILE_CACHE_ENTRY_LOADED) != 0 ? psp_load_u32(e + FILE_CACHE_ENTRY_BUFFER) : 0;
}

}  // namespace

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_S0_RA{16, {{R_S0, 0}, {R_RA, 4}}};

// 0x088dcf3c resident_player_character_construct
// s0 the object across the base constructor.
KIT_ENTRIES(resident_player_character_construct);
// Returns the object in v0 as well as filling it in, so a caller can use the answer directly.
KIT_BODY(resident_player_character_construct) {
  KIT_BEGIN(resident_player_character_construct);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, object_state_block_init);
  // Stored after the base constructor, because a vtable the base part installs would otherwise
  // replace this one.
  psp_store_u32(reg(R_S0), RESIDENT_CHARACTER_RESIDENT_VTABLE);
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_S0_S1_RA{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 8}}};

// 0x088dcf70 player_character_destroy
// s0 the object, s1 the delete flag across the calls.
KIT_ENTRIES(player_character_destroy);
// A null object skips all the work and comes back as 0. Otherwise the base part is destroyed first
// and the delete flag is looked at only afterwards; the object's address is returned in both
// cases.
KIT_BODY(player_character_destroy) {
  KIT_BEGIN(player_character_destroy);
  KIT_FRAME_OPEN(FRAME16_S0_S1_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (reg(R_S0) != 0) {
    // Puts this class's vtable back before the base teardown, so virtual calls made from there
    // reach this class's methods even if the object was of a derived class.
    psp_store_u32(reg(R_S0), RESIDENT_CHARACTER_RESIDENT_VTABLE);
    // The base destructor gets 0 in place of the caller's flag, which leaves the decision about
    // the second call to the test below.
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(1, object_state_block_destroy);
    // Only the low 16 bits count, read as signed: 1 makes the call, while 0, 0xFFFF (-1) and
    // 0x10000 do not.
    if (kit::as_signed(kit::sext16(reg(R_S1))) > 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(2, empty_leaf_0886454c);
    }
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088dcfcc player_character_init
// s0 the character, s1 the player's record across the calls; v1 the index of the loops at
// 0x088dd058 (the 32 cleared bytes), 0x088dd10c (the equipment entries) and 0x088dd1ec (the
// effect levels and timers).
KIT_ENTRIES(player_character_init, inner(0x088dd058), inner(0x088dd10c), inner(0x088dd1ec));
// The order matters: defaults come first, then the copies from the player's record, then values
// looked up from what was just stored. Each lookup reads its input back from the character, so
// moving a step up would feed it an old value.
KIT_BODY(player_character_init) {
  KIT_BEGIN(player_character_init);
  KIT_FRAME_OPEN(FRAME16_S0_S1_RA);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, actor_model_state_init);
  {
    const u32 r = reg(R_S0);
    psp_store_u32(r + PLAYER_CHARACTER_SENT_COLOURS, 0x80808080);
    psp_store_u32(r + PLAYER_CHARACTER_SENT_COLOURS + 4, 0x80808080);
    psp_store_u32(r + PLAYER_CHARACTER_SENT_COLOURS + 8, 0x80808080);
    psp_store_u32(r + PLAYER_CHARACTER_WORLD_LIST, 2);
    psp_store_u8(r + PLAYER_CHARACTER_BYTE_1678, 255);
    psp_store_u8(r + PLAYER_CHARACTER_ACTION_GROUP, 0);
    psp_store_u8(r + PLAYER_CHARACTER_ACTION_NUMBER, 0);
    // Copied from the fields just cleared, so the current and the previous action start out equal,
    // both 0.
    psp_store_u8(r + PLAYER_CHARACTER_PREVIOUS_SET, psp_load_u8(r + PLAYER_CHARACTER_ACTION_GROUP));
    psp_store_u8(r + PLAYER_CHARACTER_PREVIOUS_NUMBER, psp_load_u8(r + PLAYER_CHARACTER_ACTION_NUMBER));
    psp_store_u8(r + GAME_ACTOR_WEIGHT, 1);
    psp_store_u8(r + GAME_ACTOR_MARKER, 255);
    // Sets one bit and keeps the others as actor_model_state_init left them.
    psp_store_u32(r + PLAYER_CHARACTER_MAIN_FLAGS, psp_load_u32(r + PLAYER_CHARACTER_MAIN_FLAGS) | 0x400);
    psp_store_u16(r + PLAYER_CHARACTER_HEALTH_MAX, 100);
    psp_store_u16(r + PLAYER_CHARACTER_HEALTH, 100);
    psp_store_u16(r + PLAYER_CHARACTER_COUNTER_MAX, 300);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, actor_word1040_update);
  reg(R_V1) = 0;
  KIT_LABEL(0x088dd058);  // one of the 32 cleared bytes
  for (; reg(R_V1) < 32; reg(R_V1) += 1) psp_store_u8(reg(R_S0) + GAME_ACTOR_PART_DRAWN + reg(R_V1), 0);
  // The record's address stays in s1 up to the colours call; after that the routine passes the
  // game state and the player index instead.
  reg(R_S1) = player_record_of(reg(R_S0));
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_MOTION_SELECT, psp_load_u8(reg(R_S1) + PLAYER_RECORD_LOOKS));
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_SAVE_BYTE_17, psp_load_u8(reg(R_S1) + PLAYER_RECORD_LOOKS_2));
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_TINT_COLOUR, psp_load_u32(reg(R_S1) + PLAYER_RECORD_PROFILE_COLOUR));
  reg(R_V1) = 0;
  KIT_LABEL(0x088dd10c);  // one equipment entry, field by field
  for (; reg(R_V1) < PLAYER_PART_COUNT; reg(R_V1) += 1) {
    const u32 from = reg(R_S1) + PLAYER_RECORD_EQUIPMENT + EQUIP_ENTRY_SIZE * reg(R_V1);
    const u32 to = reg(R_S0) + PLAYER_CHARACTER_EQUIPMENT + EQUIP_ENTRY_SIZE * reg(R_V1);
    psp_store_u8(to + EQUIP_ENTRY_IN_USE, psp_load_u8(from + EQUIP_ENTRY_IN_USE));
    psp_store_u8(to + EQUIP_ENTRY_KIND, psp_load_u8(from + EQUIP_ENTRY_KIND));
    // The rest of an entry is copied as halfwords from EQUIP_ENTRY_ID to its end, so that stretch
    // must have an even length. The character gets its own copy, and later changes to the record
    // do not reach it by themselves.
    for (u32 o = EQUIP_ENTRY_ID; o < EQUIP_ENTRY_SIZE; o += 2) psp_store_u16(to + o, psp_load_u16(from + o));
  }
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_PART_LOAD_BYTE, psp_load_u8(reg(R_S1) + PLAYER_RECORD_PROFILE));
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_SAVE_BYTE_19, psp_load_u8(reg(R_S1) + PLAYER_RECORD_PROFILE + 1));
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_PART_DEFAULT_VALUE, psp_load_u8(reg(R_S1) + PLAYER_RECORD_PROFILE + 2));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1) + PLAYER_RECORD_COLOURS;
  reg(R_A2) = ALL_COLOUR_QUADS;
  KIT_CALL_NOADDR(3, character_byte_quads_set);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_PLAYER_INDEX);
  reg(R_A2) = 2;
  KIT_CALL_NOADDR(4, player_record140_dispatch);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_PART2_VALUE, reg(R_V0) & 0xFFFF);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_PLAYER_INDEX);
  KIT_CALL_NOADDR(5, game_data_record_byte97);
  // The low 16 bits are stored first and read back for the next two lookups: the kind byte comes
  // from this number, and so does the choice made by object_record2036_select.
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ITEM_MODEL, reg(R_V0) & 0xFFFF);
  reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
  reg(R_A1) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_ITEM_MODEL);
  KIT_CALL_NOADDR(6, equip_byte_table_get);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_KIND, reg(R_V0) & 0xFF);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_ITEM_MODEL);
  KIT_CALL_NOADDR(7, object_record2036_select);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(8, actor_byte1554_update);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_STATE_BYTE);
  KIT_CALL_NOADDR(9, object_record_list_update);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_KIND7_SWITCH, 0);
  reg(R_V1) = 0;
  KIT_LABEL(0x088dd1ec);  // one timed effect's level and timer
  // Levels are bytes and timers are halfwords, hence the doubled index. Both arrays and the mask
  // below are cleared together, so no mask bit is left on for an effect whose level and timer are
  // 0.
  for (; reg(R_V1) < 21; reg(R_V1) += 1) {
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_STATUS_BYTES_A + reg(R_V1), 0);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_STATUS_TIMERS + 2 * reg(R_V1), 0);
  }
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STATUS_MASK, 0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(10, player_stat_from_equip);
  reg(R_A0) = reg(R_S0);
  // Read after player_stat_from_equip has run and widened as a signed halfword, so a maximum of
  // 0xFFFF would be passed on as -1.
  reg(R_A1) = kit::sext16(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_GAUGE_MAX));
  KIT_CALL_NOADDR(11, equip_threshold_level);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_GAUGE_LEVEL, reg(R_V0) & 0xFF);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088dd264 player_character_noop
KIT_BODY(player_character_noop) {
  KIT_ENTER(player_character_noop);
  KIT_RETURN();
}

// 0x088dd26c player_character_draw
// s0 the character, s1 the drawing-support object across the calls.
KIT_ENTRIES(player_character_draw);
// The drawing-support object prepares for this character first, then the command words go out,
// then the virtual draws run, and the support object finishes last. Both pointers live in saved
// registers because each call may change the argument registers.
KIT_BODY(player_character_draw) {
  KIT_BEGIN(player_character_draw);
  KIT_FRAME_OPEN(FRAME16_S0_S1_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u32(LIGHT_SET_PTR);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(1, draw_env_prepare);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(2, model_set_float12);
  {
    const u32 cursor = psp_load_u32(GE_LIST_CURSOR_PTR);
    for (u32 i = 0; i < 5; ++i) psp_store_u32(cursor + 4 * i, DRAW_COMMANDS[i]);
    // The cursor moves past the 5 words of 4 bytes before the virtual draw runs, so commands added
    // there follow these instead of overwriting them. A change to the length of DRAW_COMMANDS
    // needs the loop bound and this 20 changed with it.
    psp_store_u32(GE_LIST_CURSOR_PTR, cursor + 20);
  }
  reg(R_A0) = reg(R_S0);
  // The first word of the character is its vtable, and the method is looked up there at each draw.
  KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(reg(R_S0)) + PLAYER_CHARACTER_VT_DRAW));
  // The flags are read after the main draw, so a change the draw makes to this bit takes effect in
  // the same frame.
  if ((psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & PLAYER_CHARACTER_MAIN_EXTRA_DRAW) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_TO_NOADDR(4, psp_load_u32(psp_load_u32(reg(R_S0)) + PLAYER_CHARACTER_VT_EXTRA_DRAW));
  }
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(5, iterate_entries_176);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = PACKED_COLOUR_ENTRY;
  KIT_CALL_NOADDR(6, color_entry_pack);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088dd3a8 player_character_member_call
// s0 the character across the test.
KIT_ENTRIES(player_character_member_call);
// Calls the member function pointer stored in the character, if one is set. The pointer takes up
// three words, and vec3_bits_nonzero is used simply to ask whether they are not all zero.
KIT_BODY(player_character_member_call) {
  KIT_BEGIN(player_character_member_call);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = reg(R_S0) + MODEL_OBJECT_CALLBACK;
  KIT_CALL_NOADDR(1, vec3_bits_nonzero);
  if (reg(R_V0) == 1) {
    reg(R_A0) = reg(R_S0);
    // The pointer's address travels in t9, outside the normal argument registers, which leaves a0
    // for the object the method is called on.
    reg(R_T9) = reg(R_S0) + MODEL_OBJECT_CALLBACK;
    KIT_CALL_NOADDR(2, member_function_pointer_call);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088dd3e4 player_character_layers_apply
KIT_BODY(player_character_layers_apply) {
  // Jumps on with the argument registers untouched, so actor_layers_apply sees the caller's
  // arguments and returns straight to that caller; no frame is needed.
  KIT_ENTER(player_character_layers_apply);
  KIT_TAIL(actor_layers_apply);
}

// 0x088dc1f0 character_model_build_from_pack
// Across the calls: s0 the character, s1 block 1, s2 the model buffer D, s3 the section's copy
// address T, s4 the section's size L and then block 0, s5 block 2.
constexpr kit::frame_layout CHARACTER_MODEL_BUILD_FROM_PACK_FRAME{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_RA, 24}}};
KIT_ENTRIES(character_model_build_from_pack);
// Block 1 gives the model, block 0 the skeleton, block 2 a record list and block 3 the address
// kept as the character's file. The heap blocks allocated for the first three are handed to the
// setup calls and not freed here. The character's scale must be set beforehand, because the
// skeleton is built with it.
KIT_BODY(character_model_build_from_pack) {
  KIT_BEGIN(character_model_build_from_pack);
  KIT_FRAME_OPEN(CHARACTER_MODEL_BUILD_FROM_PACK_FRAME);
  // The character arrives in a1; a0 is overwritten without being read.
  reg(R_S0) = reg(R_A1);
  reg(R_A0) = shared_pack();
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, pack_entry_data);
  reg(R_S1) = reg(R_V0);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(2, model_header_u16_30);
  reg(R_A0) = psp_load_u32(MEMORY_OBJECT_PTR) + MODEL_MEMORY_HEAP;
  // The buffer takes 16 bytes for each unit of the header count just fetched and 8 for each unit
  // of the halfword at 28: counts of 10 and 3 give 160 + 24 = 184 bytes.
  reg(R_A1) = (reg(R_V0) & 0xFFFF) * 16 + psp_load_u16(reg(R_S1) + 28) * 8;
  reg(R_A2) = HEAP_EXTRA;
  KIT_CALL_NOADDR(3, heap_alloc);
  reg(R_S2) = reg(R_V0);
  reg(R_A0) = shared_pack();
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(4, pack_entry_data);
  reg(R_S1) = reg(R_V0);
  reg(R_A0) = psp_load_u32(MEMORY_OBJECT_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(5, model_buffer_address);
  reg(R_S3) = reg(R_V0);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(6, model_data_tail_size);
  reg(R_S4) = reg(R_V0);
  // The DMA copy below reads and writes main memory without going through the CPU cache. Data
  // still waiting in the cache must be written out first, or the copy would pick up old bytes, and
  // dropping the cached lines keeps stale ones from hiding the result.
  KIT_IMPORT_NOADDR(7, sceKernelDcacheWritebackInvalidateAll);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(8, model_data_section_ptr);
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = reg(R_V0);
  reg(R_A2) = reg(R_S4);
  KIT_IMPORT_NOADDR(9, sceDmacMemcpy);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S1);
  // The model gets the address of the copied section here, while a2 still points at block 1
  // itself.
  reg(R_A3) = reg(R_S3);
  KIT_CALL_NOADDR(10, model_setup_at_80);
  reg(R_A0) = shared_pack();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(11, pack_entry_data);
  // Reuses s4, which is free again because the section size was last needed for the DMA copy.
  reg(R_S4) = reg(R_V0);
  reg(R_A0) = psp_load_u32(MEMORY_OBJECT_PTR) + MODEL_MEMORY_HEAP;
  // The unsigned shift leaves just the top bit of the first word, 0 or 1, and that is taken off
  // the count in the second word: a count of 20 with the bit set makes room for 19 joints.
  reg(R_A1) = (psp_load_u32(reg(R_S4) + 4) - (psp_load_u32(reg(R_S4)) >> 31)) * MODEL_JOINT_SIZE;
  reg(R_A2) = HEAP_EXTRA;
  KIT_CALL_NOADDR(12, heap_alloc);
  reg(R_A0) = reg(R_S0) + PLAYER_CHARACTER_ANIMATOR;
  reg(R_A1) = reg(R_V0);
  reg(R_A2) = reg(R_S4);
  // The three scale values go in f12 to f14, the float argument registers, alongside the pointers
  // in a0 to a2.
  guest_regs.f[12] = psp_load_float(reg(R_S0) + GAME_ACTOR_SCALE);
  guest_regs.f[13] = psp_load_float(reg(R_S0) + GAME_ACTOR_SCALE + 4);
  guest_regs.f[14] = psp_load_float(reg(R_S0) + GAME_ACTOR_SCALE + 8);
  KIT_CALL_NOADDR(13, model_skeleton_build_chunked);
  reg(R_A0) = shared_pack();
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(14, pack_entry_data);
  reg(R_S5) = reg(R_V0);
  reg(R_A0) = psp_load_u32(MEMORY_OBJECT_PTR) + MODEL_MEMORY_HEAP;
  // 32 bytes for each record counted by the word at 8, so 5 records need 160 bytes.
  reg(R_A1) = psp_load_u32(reg(R_S5) + 8) * 32;
  reg(R_A2) = HEAP_EXTRA;
  KIT_CALL_NOADDR(15, heap_alloc);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_V0);
  reg(R_A2) = reg(R_S5);
  KIT_CALL_NOADDR(16, model_record_list_bind_at_112);
  reg(R_A0) = shared_pack();
  reg(R_A1) = 3;
  KIT_CALL_NOADDR(17, pack_entry_data);
  // Block 3 gets no heap room or setup call; its address is stored just as pack_entry_data returns
  // it.
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_FILE, reg(R_V0));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
