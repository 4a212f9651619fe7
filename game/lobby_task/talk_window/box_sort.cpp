// The storage box's sort: the item box merged into full stacks and ordered by item, the equipment
// box ordered by the pieces' sort key in a Shell sort, both built in the screen record's work list
// and written back, with the equipped and saved box indices moved to their pieces' new places.
// Guest thread of the lobby task only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/kit/split_frame_close.h"

#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/equip_set.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/item_data_table.h"
#include "game_records/eboot/item_stack.h"
#include "game_records/lobby_task/box_screen_record.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {
namespace {

constexpr u32 NO_INDEX = 0xFFFF;
constexpr u32 UNSTACKED = 255;
constexpr u32 STACK_LIMIT = 99;

constexpr u32 WEAPON_KIND = 5;
constexpr u32 SET_SLOTS = 6;

void copy_entry(u32 to, u32 from) {
  psp_store_u8(to + 0, psp_load_u8(from + 0));
  psp_store_u8(to + 1, psp_load_u8(from + 1));
  for (u32 i = 2; i < EQUIP_ENTRY_SIZE; i += 2) psp_store_u16(to + i, psp_load_u16(from + i));
}

}  // namespace

// 0x09ae87a0 equip_box_find_equal: a1 = the first record of an array, a2 = the record sought;
// v0 = the index of the first in-use record equal to it, 0xFFFF when none. s0 = the array,
// s1 = the record, s2 = the count, s3 = the index.
constexpr kit::frame_layout EQUIP_BOX_FIND_EQUAL_FRAME{
    32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_ENTRIES(equip_box_find_equal, inner(0x09ae87ec), inner(0x09ae883c));
KIT_BODY(equip_box_find_equal) {
  KIT_BEGIN(equip_box_find_equal);
  KIT_FRAME_OPEN(EQUIP_BOX_FIND_EQUAL_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(1, eboot::record_value_times_100);
  reg(R_S2) = kit::sext16(reg(R_V0));
  reg(R_V0) = NO_INDEX;
  if (psp_load_u8(reg(R_S1) + EQUIP_ENTRY_IN_USE) == 0 || !kit::slt(0, reg(R_S2))) goto done;
  reg(R_S3) = 0;
  KIT_LABEL(0x09ae87ec);  // entry s3
search:
  if (psp_load_u8(kit::add(reg(R_S0), kit::mul(reg(R_S3), EQUIP_ENTRY_SIZE)) + EQUIP_ENTRY_IN_USE) != 0) {
    reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
    reg(R_A1) = kit::add(reg(R_S0), kit::mul(reg(R_S3), EQUIP_ENTRY_SIZE));
    reg(R_A2) = reg(R_S1);
    KIT_CALL_NOADDR(2, eboot::equip_record_equal);
    if ((reg(R_V0) & 0xFF) == 1) {
      reg(R_V0) = reg(R_S3) & 0xFFFF;
      goto done;
    }
  }
  reg(R_S3) = kit::add(reg(R_S3), 1);
  if (kit::slt(reg(R_S3), reg(R_S2))) goto search;
  reg(R_V0) = NO_INDEX;
  KIT_LABEL(0x09ae883c);  // v0 = the result
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae8858 equip_records_shell_sort: a0 handed to the key, a1 = the first record, a2 = the
// count; ascending sort keys, gaps 3h + 1. s0 = the array, s1 = the count, s2 = the gap, s3 = i,
// s4 = j, s5 = the held record's key, s6 = a0; the held record at sp+0.
constexpr kit::frame_layout EQUIP_RECORDS_SHELL_SORT_FRAME{
    48, {{R_RA, 44}, {R_S6, 40}, {R_S5, 36}, {R_S4, 32}, {R_S3, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_ENTRIES(equip_records_shell_sort, inner(0x09ae88a4), inner(0x09ae88e0), inner(0x09ae8908), inner(0x09ae8974),
            inner(0x09ae89d4), inner(0x09ae89d8), inner(0x09ae8a34));
KIT_BODY(equip_records_shell_sort) {
  KIT_BEGIN(equip_records_shell_sort);
  KIT_FRAME_OPEN(EQUIP_RECORDS_SHELL_SORT_FRAME);
  reg(R_S6) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  if (reg(R_S1) < 2) goto done;
  reg(R_S2) = 1;
  KIT_LABEL(0x09ae88a4);  // the first gap
gap:
  reg(R_S2) = kit::add(kit::mul(reg(R_S2), 3), 1);
  if (reg(R_S2) < reg(R_S1)) goto gap;
  reg(R_S2) = reg(R_S2) / 3;
  KIT_LABEL(0x09ae88e0);  // a pass with gap s2
pass:
  if (reg(R_S2) < 1) goto done;
  reg(R_S3) = reg(R_S2);
  KIT_LABEL(0x09ae8908);  // record i = s3
record:
  if (reg(R_S3) >= reg(R_S1)) goto next_gap;
  copy_entry(reg(R_SP), kit::add(reg(R_S0), kit::mul(reg(R_S3), EQUIP_ENTRY_SIZE)));
  reg(R_A0) = reg(R_S6);
  reg(R_A1) = reg(R_SP);
  KIT_CALL_NOADDR(1, equip_sort_key);
  reg(R_S5) = reg(R_V0);
  reg(R_S4) = kit::sub(reg(R_S3), reg(R_S2));
  KIT_LABEL(0x09ae8974);  // the shift: record j = s4
shift:
  if (kit::as_signed(reg(R_S4)) >= 0) {
    reg(R_A0) = reg(R_S6);
    reg(R_A1) = kit::add(reg(R_S0), kit::mul(reg(R_S4), EQUIP_ENTRY_SIZE));
    KIT_CALL_NOADDR(2, equip_sort_key);
    if (reg(R_V0) > reg(R_S5)) {
      copy_entry(kit::add(reg(R_S0), kit::mul(kit::add(reg(R_S4), reg(R_S2)), EQUIP_ENTRY_SIZE)),
                 kit::add(reg(R_S0), kit::mul(reg(R_S4), EQUIP_ENTRY_SIZE)));
      reg(R_S4) = kit::sub(reg(R_S4), reg(R_S2));
      goto shift;
    }
  }
  KIT_LABEL(0x09ae89d4);  // the held record into place j + gap
  copy_entry(kit::add(reg(R_S0), kit::mul(kit::add(reg(R_S4), reg(R_S2)), EQUIP_ENTRY_SIZE)), reg(R_SP));
  KIT_LABEL(0x09ae89d8);  // the next record
  reg(R_S3) = kit::add(reg(R_S3), 1);
  goto record;
next_gap:
  reg(R_S2) = reg(R_S2) / 3;
  goto pass;
  KIT_LABEL(0x09ae8a34);  // the return
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae8a88 equip_sort_key: a1 = an EquipRecord; v0 = its sort key: the kind's base or the
// data record's order value and attribute term, the low attribute bits, the filled decoration
// slots and 32 x the id. s0 = the record, s1 = the key so far, s2 = its data record.
constexpr kit::frame_layout EQUIP_SORT_KEY_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(equip_sort_key) {
  KIT_BEGIN(equip_sort_key);
  KIT_FRAME_OPEN(EQUIP_SORT_KEY_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(1, eboot::equip_entry_record);
  reg(R_S2) = reg(R_V0);
  {
    const u32 kind = psp_load_u8(reg(R_S0) + EQUIP_ENTRY_KIND);
    const u32 base = psp_load_u32(KIND_BASES + 4 * kind);
    const u32 low_bits = kit::mul(psp_load_u16(reg(R_S0) + EQUIP_ENTRY_VALUE) & 7, 4);
    if (base != 0) {
      reg(R_S1) = kit::add(kit::add(base, low_bits), kit::sll(psp_load_u16(reg(R_S2) + 28), 15));
    } else if (kind == WEAPON_KIND) {
      reg(R_S1) = kit::sll(psp_load_u8(reg(R_S2) + 21), 15);
    } else {
      reg(R_S1) = kit::add(low_bits, kit::sll(psp_load_u16(reg(R_S2) + 14), 15));
    }
    reg(R_V1) = base;
  }
  if (reg(R_V1) == 0) {
    reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
    reg(R_A1) = psp_load_u8(reg(R_S0) + EQUIP_ENTRY_KIND);
    reg(R_A2) = psp_load_u16(reg(R_S0) + EQUIP_ENTRY_ID);
    KIT_CALL_NOADDR(2, eboot::equip_attr_byte);
    reg(R_S1) = kit::add(reg(R_S1), psp_load_u32(ATTRIBUTE_TERMS + 4 * (reg(R_V0) & 0xFF)));
  }
  reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(3, eboot::equip_used_slot_count);
  reg(R_S1) = kit::add(reg(R_S1), reg(R_V0));
  reg(R_V0) = kit::add(kit::mul(psp_load_u16(reg(R_S0) + EQUIP_ENTRY_ID), 32), reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae7660 item_list_add: a1 = a list of item slots, a2 = the item id, a3 = the count, t0 =
// the slots; v0 = the count left unplaced. Stackable items fill the slots of their id up to 99
// first. t1 = the slot, t2 = the count still to place, t3 = the stacking flag.
KIT_ENTRIES(item_list_add, inner(0x09ae76c8), inner(0x09ae7728), inner(0x09ae7730), inner(0x09ae7758));
KIT_BODY(item_list_add) {
  KIT_BEGIN(item_list_add);
  reg(R_A2) &= 0xFFFF;
  reg(R_T2) = reg(R_A3) & 0xFFFF;
  reg(R_T3) = psp_load_u8(ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * reg(R_A2) + 3) != UNSTACKED ? 1 : 0;
  if (reg(R_T3) == 0) goto place;
  if (reg(R_T2) > STACK_LIMIT) reg(R_T2) = STACK_LIMIT;
  reg(R_T1) = 0;
  KIT_LABEL(0x09ae76c8);  // the merge pass: slot t1
merge:
  if (reg(R_T1) < reg(R_T0)) {
    const u32 slot = kit::add(reg(R_A1), kit::mul(reg(R_T1), ITEM_STACK_SIZE));
    const s32 count = kit::as_signed(kit::sext16(psp_load_u16(slot + 2)));
    if (psp_load_u16(slot) == reg(R_A2) && count >= 0 && count < static_cast<s32>(STACK_LIMIT)) {
      const u32 room = kit::sub(STACK_LIMIT, static_cast<u32>(count));
      if (room >= reg(R_T2)) {
        psp_store_u16(slot + 2, kit::add(static_cast<u32>(count), reg(R_T2)));
        reg(R_V0) = 0;
        goto done;
      }
      psp_store_u16(slot + 2, STACK_LIMIT);
      reg(R_T2) = kit::sub(reg(R_T2), room);
    }
    reg(R_T1) = kit::add(reg(R_T1), 1);
    goto merge;
  }
  KIT_LABEL(0x09ae7728);  // the choice of the place pass
place:
  reg(R_T1) = 0;
  KIT_LABEL(0x09ae7730);  // the place pass: slot t1
find_empty:
  if (reg(R_T1) < reg(R_T0)) {
    const u32 slot = kit::add(reg(R_A1), kit::mul(reg(R_T1), ITEM_STACK_SIZE));
    if (psp_load_u16(slot) == 0) {
      psp_store_u16(slot, reg(R_A2));
      psp_store_u16(slot + 2, reg(R_T2));
      reg(R_V0) = 0;
      goto done;
    }
    reg(R_T1) = kit::add(reg(R_T1), 1);
    goto find_empty;
  }
  reg(R_V0) = reg(R_T2);
  KIT_LABEL(0x09ae7758);  // v0 = the count left
done:
  KIT_RETURN();
  KIT_END();
}

// 0x09ae74b0 box_sort_build: a0 = the BoxScreenRecord, a1 = the box kind (0 the item box); v0 =
// the sorted work list, or the item box itself when a stack found no place. s0 = the record,
// s1 = the kind, s2 = the entries, s3 = the index, s4 = the used count.
constexpr kit::frame_layout BOX_SORT_BUILD_FRAME{
    32, {{R_RA, 28}, {R_S4, 24}, {R_S3, 20}, {R_S2, 16}, {R_S1, 12}, {R_S0, 8}}};
KIT_ENTRIES(box_sort_build, inner(0x09ae7518), inner(0x09ae7560), inner(0x09ae7580), inner(0x09ae75a0),
            inner(0x09ae7638));
KIT_BODY(box_sort_build) {
  KIT_BEGIN(box_sort_build);
  KIT_FRAME_OPEN(BOX_SORT_BUILD_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFF;
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(1, eboot::record_value_times_100);
  reg(R_S2) = kit::sext16(reg(R_V0));
  reg(R_S3) = 0;
  reg(R_S4) = 0;
  if (reg(R_S1) != 0) goto equipment;
  reg(R_A0) = reg(R_S0) + BOX_SCREEN_RECORD_WORK_LIST;
  reg(R_A1) = 0;
  reg(R_A2) = kit::mul(reg(R_S2), ITEM_STACK_SIZE);
  KIT_CALL(0x09ae7510, eboot::memset);  // resumes at the loop over item slot s3 of the box
items:
  if (kit::slt(reg(R_S3), reg(R_S2))) {
    reg(R_V1) = kit::add(game_state() + GAME_STATE_ITEM_BOX, kit::mul(reg(R_S3), ITEM_STACK_SIZE));
    if (psp_load_u16(reg(R_V1)) != 0) {
      reg(R_A1) = reg(R_S0) + BOX_SCREEN_RECORD_WORK_LIST;
      reg(R_A2) = psp_load_u16(reg(R_V1));
      reg(R_A3) = psp_load_u16(reg(R_V1) + EQUIP_ENTRY_ID);
      reg(R_T0) = reg(R_S2);
      KIT_CALL_NOADDR(3, item_list_add);
      if ((reg(R_V0) & 0xFFFF) != 0) {
        reg(R_V0) = game_state() + GAME_STATE_ITEM_BOX;
        goto done;
      }
    }
    reg(R_S3) = kit::add(reg(R_S3), 1);
    goto items;
  }
  KIT_LABEL(0x09ae7560);  // the used slots at the front: s4
used:
  if (kit::slt(reg(R_S4), reg(R_S2)) &&
      psp_load_u16(kit::add(reg(R_S0) + BOX_SCREEN_RECORD_WORK_LIST, kit::mul(reg(R_S4), ITEM_STACK_SIZE))) != 0) {
    reg(R_S4) = kit::add(reg(R_S4), 1);
    goto used;
  }
  KIT_LABEL(0x09ae7580);  // the sort of the s4 used slots, and the return
  reg(R_A0) = reg(R_S0) + BOX_SCREEN_RECORD_WORK_LIST;
  reg(R_A1) = reg(R_S4);
  KIT_CALL_NOADDR(6, eboot::item_pairs_sort);
  reg(R_V0) = reg(R_S0) + BOX_SCREEN_RECORD_WORK_LIST;
  goto done;
equipment:
  KIT_LABEL(0x09ae75a0);  // equipment record s3 of the box
  if (kit::slt(reg(R_S3), reg(R_S2))) {
    reg(R_V1) = kit::add(game_state() + GAME_STATE_EQUIP_BOX, kit::mul(reg(R_S3), EQUIP_ENTRY_SIZE));
    if (psp_load_u8(reg(R_V1) + EQUIP_ENTRY_IN_USE) != 0) {
      copy_entry(kit::add(reg(R_S0) + BOX_SCREEN_RECORD_WORK_LIST, kit::mul(reg(R_S4), EQUIP_ENTRY_SIZE)), reg(R_V1));
      reg(R_S4) = kit::add(reg(R_S4), 1);
    }
    reg(R_S3) = kit::add(reg(R_S3), 1);
    goto equipment;
  }
  reg(R_A0) = kit::add(reg(R_S0) + BOX_SCREEN_RECORD_WORK_LIST, kit::mul(reg(R_S4), EQUIP_ENTRY_SIZE));
  reg(R_A1) = 0;
  reg(R_A2) = kit::mul(kit::sub(reg(R_S2), reg(R_S4)), EQUIP_ENTRY_SIZE);
  KIT_CALL_NOADDR(4, eboot::memset);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S0) + BOX_SCREEN_RECORD_WORK_LIST;
  reg(R_A2) = reg(R_S4);
  KIT_CALL_NOADDR(5, equip_records_shell_sort);
  reg(R_V0) = reg(R_S0) + BOX_SCREEN_RECORD_WORK_LIST;
  KIT_LABEL(0x09ae7638);  // v0 = the list
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae71d8 box_sort_commit: a0 = the BoxScreenRecord, a1 = the box kind. The sorted list
// written back; for the equipment box the equipped and saved indices first moved to their
// pieces' places in it. s0 = the record, s1 = the list, s2 = the entries, s3 = the index,
// s4 = the set, s5 = the kind.
constexpr kit::frame_layout BOX_SORT_COMMIT_FRAME{
    32, {{R_RA, 28}, {R_S5, 24}, {R_S4, 20}, {R_S3, 16}, {R_S2, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(box_sort_commit, inner(0x09ae723c), inner(0x09ae73a4), inner(0x09ae73dc), inner(0x09ae7438),
            inner(0x09ae7480), inner(0x09ae7484));
KIT_BODY(box_sort_commit) {
  KIT_BEGIN(box_sort_commit);
  KIT_FRAME_OPEN(BOX_SORT_COMMIT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S5) = reg(R_A1) & 0xFF;
  reg(R_A1) = reg(R_S5);
  KIT_CALL_NOADDR(1, box_sort_build);
  reg(R_S1) = reg(R_V0);
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(2, eboot::record_value_times_100);
  reg(R_S2) = kit::sext16(reg(R_V0));
  reg(R_S3) = 0;
  if (reg(R_S5) != 0) goto equipment;
  KIT_LABEL(0x09ae723c);  // item slot s3
items:
  if (kit::slt(reg(R_S3), reg(R_S2))) {
    const u32 from = kit::add(reg(R_S1), kit::mul(reg(R_S3), ITEM_STACK_SIZE));
    const u32 to = kit::add(game_state() + GAME_STATE_ITEM_BOX, kit::mul(reg(R_S3), ITEM_STACK_SIZE));
    psp_store_u16(to, psp_load_u16(from));
    psp_store_u16(to + 2, psp_load_u16(from + 2));
    reg(R_S3) = kit::add(reg(R_S3), 1);
    goto items;
  }
  goto done;
equipment:
  reg(R_S4) = 0xFFFFFFFF;  // the equipped indices first, then set s4's six
  KIT_LABEL(0x09ae73a4);  // the indices of set s4
set:
  reg(R_S3) = 0;
  KIT_LABEL(0x09ae73dc);  // index s3 of the set
index:
  reg(R_V1) = reg(R_S4) == 0xFFFFFFFF ? game_state() + GAME_STATE_EQUIPPED_SLOTS
                                      : kit::add(game_state() + GAME_STATE_EQUIP_SETS,
                                                 kit::mul(reg(R_S4), EQUIP_SET_SIZE));
  if (psp_load_u16(kit::add(reg(R_V1), reg(R_S3))) != NO_INDEX) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = kit::add(game_state() + GAME_STATE_EQUIP_BOX,
                         kit::mul(psp_load_u16(kit::add(reg(R_V1), reg(R_S3))), EQUIP_ENTRY_SIZE));
    KIT_CALL_NOADDR(3, equip_box_find_equal);
    reg(R_V1) = reg(R_S4) == 0xFFFFFFFF ? game_state() + GAME_STATE_EQUIPPED_SLOTS
                                        : kit::add(game_state() + GAME_STATE_EQUIP_SETS,
                                                   kit::mul(reg(R_S4), EQUIP_SET_SIZE));
    psp_store_u16(kit::add(reg(R_V1), reg(R_S3)), reg(R_V0));
  }
  reg(R_S3) = kit::add(reg(R_S3), 2);
  if (reg(R_S3) < 2 * SET_SLOTS) goto index;
  reg(R_S4) = kit::add(reg(R_S4), 1);
  if (reg(R_S4) < EQUIP_SET_COUNT) goto set;
  reg(R_S3) = 0;
  KIT_LABEL(0x09ae7438);  // record s3 back into the box
copy:
  if (kit::slt(reg(R_S3), reg(R_S2))) {
    copy_entry(kit::add(game_state() + GAME_STATE_EQUIP_BOX, kit::mul(reg(R_S3), EQUIP_ENTRY_SIZE)),
               kit::add(reg(R_S1), kit::mul(reg(R_S3), EQUIP_ENTRY_SIZE)));
    reg(R_S3) = kit::add(reg(R_S3), 1);
    goto copy;
  }
done:
  KIT_LABEL(0x09ae7480);  // the return
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09ae7484);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
