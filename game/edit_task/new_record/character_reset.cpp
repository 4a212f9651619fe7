// The edit task's reset of a new character: the name buffers and the character part of the saved
// game state cleared, the defaults of a character with nothing yet (the first palette colour,
// none markers in the slot tables), the starting equipment, and for a carried-over character its
// name, look, items and money; for one in the older layout its name and look. One routine with
// its loops' heads and resume points registered. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/edit_task.h"

#include "game/edit_task/new_record/character_save.h"

#include "game_records/edit_task/edit_task.h"
#include "game_records/edit_task/globals.h"
#include "game_records/edit_task/import_save_block.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/player_record.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/equip_set.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/save_op_state.h"

namespace game::edit_task {

using kit::reg;

namespace {

// 32-byte frame: s0 +16 the character part, s1 +20 the task, s2 +24, s3 +28, ra +12.
constexpr u32 FRAME = 32;
// The character part of the saved game state (a carried block is a copy of it).
constexpr u32 SAVE_BYTES = 0x6A938, NAME_BYTES = 18;
constexpr u32 CELL_COUNT = 5;
constexpr u32 RECORD_112_BYTES = 112, RECORD_112_COUNT = 5;
// The saved equipment sets (GameState EQUIP_SETS), walked from the set: its armour indices and colours.
constexpr u32 SLOT_SET_NUMBERS = in_save(GAME_STATE_EQUIP_SETS) + EQUIP_SET_ARMOUR;
constexpr u32 SLOT_SET_CELLS = in_save(GAME_STATE_EQUIP_SETS) + EQUIP_SET_COLOURS;
constexpr u32 EQUIPPED_SLOTS = 6;
// The carried block's lists.
constexpr u32 CARRY_ITEM_COUNT = 1000, CARRY_POUCH_COUNT = 24, CARRY_EQUIPMENT_COUNT = 1000;
constexpr u32 BOX_BIT_A = 0x33D, BOX_BIT_B = 0x33E;
constexpr u32 MONEY_UNIT = 100, MONEY_MAX = 99999;
constexpr u32 START_FLAG = 235, RANDOM_STREAM = 1;
// The starting equipment {kind, id}, the first piece equipped.
constexpr u32 START_KINDS[12] = {5, 5, 5, 5, 5, 5, 5, 5, 6, 6, 6, 1};
constexpr u32 START_IDS[12] = {178, 28, 48, 512, 522, 246, 99, 581, 1, 70, 116, 252};

u32 save(u32 offset) { return kit::add(reg(R_S0), offset); }
u32 task(u32 field) { return kit::add(reg(R_S1), field); }
bool imported() { return psp_load_u8(task(EDIT_TASK_IMPORT_MODE)) != 0 && psp_load_u8(task(EDIT_TASK_IMPORT_VARIANT)) != 0; }
// A cell: both 4-bit fields of byte 0 cleared, bytes 3, 2, 1 none.
void cell_reset(u32 c) {
  psp_store_u8(c, psp_load_u8(c) & 0xF0);
  psp_store_u8(c, psp_load_u8(c) & 0x0F);
  psp_store_u8(c + 3, 0xFF);
  psp_store_u8(c + 2, 0xFF);
  psp_store_u8(c + 1, 0xFF);
}

}  // namespace

// The name and the look bytes of a block: NAME_AT its name, LOOK the offset of its look bytes.
#define RESET_NAME_AND_LOOK(N, BLOCK, NAME_AT, MODEL_AT, LOOK_AT, COLOUR_AT)                                   \
  KIT_CALL_NOADDR_WITH(N##1, eboot::memcpy, task(EDIT_TASK_NAME_INPUT), kit::add(reg(BLOCK), NAME_AT), NAME_BYTES);                         \
  KIT_CALL_NOADDR_WITH(N##2, eboot::memcpy, task(EDIT_TASK_NAME), kit::add(reg(BLOCK), NAME_AT), NAME_BYTES);                               \
  psp_store_u8(save(in_save(GAME_STATE_CHARACTER + CHARACTER_RECORD_LOOKS)), psp_load_u8(kit::add(reg(BLOCK), MODEL_AT)));           \
  psp_store_u8(save(in_save(GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_VALUE_B)), psp_load_u8(kit::add(reg(BLOCK), (LOOK_AT) + 1)));   \
  psp_store_u8(save(in_save(GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_VALUE_MID)), psp_load_u8(kit::add(reg(BLOCK), (LOOK_AT) + 2))); \
  psp_store_u8(save(in_save(GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_VALUE_A)), psp_load_u8(kit::add(reg(BLOCK), (LOOK_AT) + 3)));   \
  psp_store_u32(save(in_save(GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_COLOUR)), psp_load_u32(kit::add(reg(BLOCK), COLOUR_AT)));      \
  psp_store_u8(save(in_save(GAME_STATE_CHARACTER + CHARACTER_RECORD_LOOKS_2)), psp_load_u8(kit::add(reg(BLOCK), LOOK_AT)))

// 0x09a62df0 edit_character_reset: a0 the task. The 112-byte records' loop head is 0x09a63010
// (s2 the record, s3 k), the slot sets' loop head 0x09a63108 (v1 the set, a0 j, t3 0xFFFF, v0
// 0xFF, the nibble masks t1 and a3, t0 = t2 = 0) and their cells 0x09a63118 (t4 = t5 = v1, t6
// the cell); the starting piece's addition resumes at 0x09a63198.
constexpr kit::frame_layout EDIT_CHARACTER_RESET_FRAME{
    FRAME, {{R_RA, 12}, {R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}}};
KIT_ENTRIES(edit_character_reset, inner(0x09a63010), inner(0x09a63108), inner(0x09a63118), resume(0x09a63198));
KIT_BODY(edit_character_reset) {
  KIT_BEGIN(edit_character_reset);
  KIT_FRAME_OPEN(EDIT_CHARACTER_RESET_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(game_state(), GAME_STATE_CHARACTER);
  KIT_CALL_NOADDR_WITH(1, eboot::memset, task(EDIT_TASK_NAME_INPUT), 0, NAME_BYTES);
  KIT_CALL_NOADDR_WITH(2, eboot::memset, task(EDIT_TASK_NAME), 0, NAME_BYTES);
  KIT_CALL_NOADDR_WITH(3, eboot::memset, reg(R_S0), 0, SAVE_BYTES);
  psp_store_u32(save(in_save(GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_COLOUR)), psp_load_u32(EDIT_COLOUR_PRESETS));
  for (u32 k = 0; k < CELL_COUNT; ++k) cell_reset(save(in_save(GAME_STATE_LOCAL_COLOURS) + 4 * k));
  psp_store_u32(save(in_save(GAME_STATE_ROSTER_MODE)), 0);
  reg(R_S2) = save(in_save(GAME_STATE_ROSTER_RECORDS));
  reg(R_S3) = 0;
  KIT_LABEL(0x09a63010);
records:
  KIT_CALL_NOADDR_WITH(4, eboot::memset, reg(R_S2), 0, RECORD_112_BYTES);
  reg(R_S2) = kit::add(reg(R_S2), RECORD_112_BYTES);
  reg(R_S3) = kit::add(reg(R_S3), 1);
  if (kit::slt(reg(R_S3), RECORD_112_COUNT) != 0) goto records;
  psp_store_u8(save(in_save(GAME_STATE_OWN_MEMBER_FLAG)), 0);
  psp_store_u8(save(in_save(GAME_STATE_ROLL_COUNT)), 0);
  reg(R_V0) = 0xFF;
  psp_store_u8(save(in_save(GAME_STATE_OWN_MEMBER_INDEX)), reg(R_V0));
  reg(R_V1) = game_state();
  for (u32 i = 0; i < 5; ++i) {
    psp_store_u8(kit::add(reg(R_V1), GAME_STATE_PLAYER_RECORDS + PLAYER_RECORD_ID_LIST + i), 0);
    psp_store_u8(kit::add(reg(R_V1), i < 4 ? (GAME_STATE_LOCAL_ID_LIST + 1) + i : GAME_STATE_ROSTER_SUPPRESS), 0);
  }
  for (u32 i = 0; i < 9; ++i) psp_store_u8(kit::add(reg(R_V1), GAME_STATE_PENDING_EFFECTS + i), 0);
  psp_store_u16(kit::add(reg(R_V1), GAME_STATE_PENDING_EFFECT_4), 0);
  reg(R_A0) = 0;
  reg(R_V1) = reg(R_S0);
  reg(R_T3) = 0xFFFF;
  reg(R_T1) = kit::neg(0x10);
  reg(R_A3) = kit::neg(0xF1);
  reg(R_T2) = 0;
  reg(R_T0) = kit::sll(reg(R_T2), 4);
  KIT_LABEL(0x09a63108);  // a slot set's head
slot_set:
  psp_store_u16(kit::add(reg(R_V1), in_save(GAME_STATE_EQUIP_SETS)), reg(R_T3));
  reg(R_T4) = reg(R_V1);
  reg(R_T5) = reg(R_V1);
  reg(R_T6) = 0;
  KIT_LABEL(0x09a63118);  // its five numbers and cells
cell:
  psp_store_u16(kit::add(reg(R_T4), SLOT_SET_NUMBERS), reg(R_T3));
  {
    const u32 c = kit::add(reg(R_T5), SLOT_SET_CELLS);
    psp_store_u8(c, (psp_load_u8(c) & reg(R_T1)) | reg(R_T2));
    psp_store_u8(c, (psp_load_u8(c) & reg(R_A3)) | reg(R_T0));
    psp_store_u8(c + 3, reg(R_V0));
    psp_store_u8(c + 2, reg(R_V0));
    psp_store_u8(c + 1, reg(R_V0));
  }
  reg(R_T4) = kit::add(reg(R_T4), 2);
  reg(R_T5) = kit::add(reg(R_T5), 4);
  reg(R_T6) = kit::add(reg(R_T6), 1);
  if (kit::slt(reg(R_T6), CELL_COUNT) != 0) goto cell;
  reg(R_A0) = kit::add(reg(R_A0), 1);
  reg(R_V1) = kit::add(reg(R_V1), EQUIP_SET_SIZE);
  if (kit::slt(reg(R_A0), EQUIP_SET_COUNT) != 0) goto slot_set;
  for (u32 i = 1; i < EQUIPPED_SLOTS; ++i) psp_store_u16(save(in_save(GAME_STATE_EQUIPPED_SLOTS) + 2 * i), 0xFFFF);
  if (!imported()) {
    reg(R_A0) = game_state();
    reg(R_A1) = START_KINDS[0];
    reg(R_A2) = START_IDS[0];
    reg(R_A3) = 0;
    KIT_CALL(0x09a63190, eboot::equip_box_add);  // resumes at 0x09a63198
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = game_state();
    KIT_CALL_NOADDR(5, eboot::equip_slot_assign);
    reg(R_A0) = game_state();
    KIT_CALL_NOADDR(6, eboot::equipped_copies_rebuild);
  }
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(7, eboot::save_records_699b8_init);
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(8, eboot::save_random_tables_init);
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = RANDOM_STREAM;
  KIT_CALL_NOADDR(9, eboot::random16);
  psp_store_u16(save(in_save(GAME_STATE_NEW_CHARACTER_RANDOM)), reg(R_V0));
  psp_store_u8(save(in_save(GAME_STATE_ROTATING_GIFT_STEP)), 0xFF);
  if (!imported()) {
    KIT_CALL_NOADDR_WITH(10, eboot::equip_box_add, game_state(), START_KINDS[1], START_IDS[1], 0);
    KIT_CALL_NOADDR_WITH(11, eboot::equip_box_add, game_state(), START_KINDS[2], START_IDS[2], 0);
    KIT_CALL_NOADDR_WITH(12, eboot::equip_box_add, game_state(), START_KINDS[3], START_IDS[3], 0);
    KIT_CALL_NOADDR_WITH(13, eboot::equip_box_add, game_state(), START_KINDS[4], START_IDS[4], 0);
    KIT_CALL_NOADDR_WITH(14, eboot::equip_box_add, game_state(), START_KINDS[5], START_IDS[5], 0);
    KIT_CALL_NOADDR_WITH(15, eboot::equip_box_add, game_state(), START_KINDS[6], START_IDS[6], 0);
    KIT_CALL_NOADDR_WITH(16, eboot::equip_box_add, game_state(), START_KINDS[7], START_IDS[7], 0);
    KIT_CALL_NOADDR_WITH(17, eboot::equip_box_add, game_state(), START_KINDS[8], START_IDS[8], 0);
    KIT_CALL_NOADDR_WITH(18, eboot::equip_box_add, game_state(), START_KINDS[9], START_IDS[9], 0);
    KIT_CALL_NOADDR_WITH(19, eboot::equip_box_add, game_state(), START_KINDS[10], START_IDS[10], 0);
    KIT_CALL_NOADDR_WITH(20, eboot::equip_box_add, game_state(), START_KINDS[11], START_IDS[11], 0);
  }
  reg(R_A0) = game_state();
  reg(R_A1) = START_FLAG;
  KIT_CALL_NOADDR(21, eboot::progress_flag_set);
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = RANDOM_STREAM;
  KIT_CALL_NOADDR(22, eboot::random16);
  psp_store_u16(save(in_save(GAME_STATE_RANDOM_KEPT)), reg(R_V0));
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  KIT_CALL_NOADDR(23, eboot::random_state_restore);
  if (psp_load_u8(task(EDIT_TASK_IMPORT_MODE)) == 0) goto done;
  if (psp_load_u8(task(EDIT_TASK_IMPORT_VARIANT)) != 0) {
    reg(R_S2) = psp_load_u32(kit::add(psp_load_u32(SAVEDATA_SYSTEM_PTR), SAVE_OP_STATE_IMPORT_BLOCK));
    RESET_NAME_AND_LOOK(24, R_S2, IMPORT_SAVE_BLOCK_NAME, IMPORT_SAVE_BLOCK_MODEL, IMPORT_SAVE_BLOCK_LOOKS,
                        IMPORT_SAVE_BLOCK_COLOUR);
    goto done;
  }
  reg(R_S2) = psp_load_u32(kit::add(psp_load_u32(SAVEDATA_SYSTEM_PTR), SAVE_OP_STATE_CARRY_BLOCK));
  RESET_NAME_AND_LOOK(25, R_S2, 0, in_save(GAME_STATE_CHARACTER + CHARACTER_RECORD_LOOKS), in_save(GAME_STATE_CHARACTER + CHARACTER_RECORD_LOOKS_2),
                      in_save(GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_COLOUR));
  // The two bits that enlarge the boxes first, so that the carried items fit.
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = BOX_BIT_A;
  KIT_CALL_NOADDR(26, eboot::item_flag_bit_test);
  if (reg(R_V0) != 0) {
    reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
    reg(R_A1) = BOX_BIT_A;
    KIT_CALL_NOADDR(27, eboot::item_flag_set);
  }
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = BOX_BIT_B;
  KIT_CALL_NOADDR(28, eboot::item_flag_bit_test);
  if (reg(R_V0) != 0) {
    reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
    reg(R_A1) = BOX_BIT_B;
    KIT_CALL_NOADDR(29, eboot::item_flag_set);
  }
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = kit::add(reg(R_S2), in_save(GAME_STATE_ITEM_BOX));
  reg(R_A2) = CARRY_ITEM_COUNT;
  KIT_CALL_NOADDR(30, edit_carry_item_list);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = kit::add(reg(R_S2), in_save(GAME_STATE_SAVED_POUCH));
  reg(R_A2) = CARRY_POUCH_COUNT;
  KIT_CALL_NOADDR(31, edit_carry_item_list);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = kit::add(reg(R_S2), in_save(GAME_STATE_EQUIP_BOX));
  reg(R_A2) = CARRY_EQUIPMENT_COUNT;
  KIT_CALL_NOADDR(32, edit_carry_equipment_sell);
  reg(R_V1) = kit::add(game_state(), GAME_STATE_BALANCE);
  reg(R_V0) = kit::add(psp_load_u32(reg(R_V1)), psp_load_u32(kit::add(reg(R_S2), in_save(GAME_STATE_BALANCE))));
  reg(R_V0) = static_cast<u32>(kit::as_signed(reg(R_V0)) / static_cast<s32>(MONEY_UNIT));
  psp_store_u32(reg(R_V1), kit::slt(reg(R_V0), MONEY_MAX + 1) != 0 ? reg(R_V0) : MONEY_MAX);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::edit_task
