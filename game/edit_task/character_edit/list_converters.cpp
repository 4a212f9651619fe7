// The carry-over's list converters: the item box of the older layout with its ids translated,
// a carried item list kept, sold or dropped by the items' kinds, the equipment copied entry by
// entry with the attached items returned, one equipped slot matched in the new box, and a list
// of equipment turned into money, and the older layout's equipment converted in place (model
// swaps, id limits, items translated, what has no counterpart sold). Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/edit_task.h"
#include "kit_gen/eboot.h"

#include "game_records/eboot/item_data_table.h"
#include "game_records/eboot/item_stack.h"
#include "game_records/edit_task/globals.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/globals.h"

namespace game::edit_task {

using kit::reg;

namespace {

// The converters' frames: ra +28 and s0 up to the converter's last kept register from +4 on.
constexpr kit::frame_layout CONVERTER_FRAME_S2{32, {{R_RA, 28}, {R_S0, 4}, {R_S1, 8}, {R_S2, 12}}};
constexpr kit::frame_layout CONVERTER_FRAME_S3{32, {{R_RA, 28}, {R_S0, 4}, {R_S1, 8}, {R_S2, 12}, {R_S3, 16}}};
constexpr kit::frame_layout CONVERTER_FRAME_S4{
    32, {{R_RA, 28}, {R_S0, 4}, {R_S1, 8}, {R_S2, 12}, {R_S3, 16}, {R_S4, 20}}};
constexpr u32 ATTACHED = 3, KINDS = 7;
constexpr u32 NO_SLOT = 0xFFFF, BOX_ENTRIES = 1000, BOX_OFFSET = 0xA8;  // the box in the CharacterSave

void box_add_args(u32 id, u32 count) {
  reg(R_A0) = game_state();
  reg(R_A1) = id;
  reg(R_A2) = count;
  reg(R_A3) = NO_SLOT;  // no preferred slot
}

}  // namespace

// 0x09a64000 edit_import_item_box
KIT_ENTRIES(edit_import_item_box, inner(0x09a6402c), inner(0x09a64060));
KIT_BODY(edit_import_item_box) {
  KIT_BEGIN(edit_import_item_box);
  KIT_FRAME_OPEN(CONVERTER_FRAME_S3);
  reg(R_S3) = reg(R_A0);  // the task
  reg(R_S0) = reg(R_A1);  // the stack
  reg(R_S2) = reg(R_A2);  // the count
  reg(R_S1) = 0;
  if (kit::as_signed(reg(R_S2)) <= 0) KIT_JUMP(0x09a64060);
  do {
    KIT_LABEL(0x09a6402c);  // one stack a pass, empty ones too
    reg(R_A0) = reg(R_S3);
    reg(R_A1) = psp_load_u16(reg(R_S0));
    KIT_CALL_NOADDR(1, edit_item_id_convert);
    box_add_args(reg(R_V0), psp_load_u16(reg(R_S0) + ITEM_STACK_COUNT));
    KIT_CALL_NOADDR(2, eboot::item_store_put);
    reg(R_S0) = kit::add(reg(R_S0), ITEM_STACK_SIZE);
    reg(R_S1) = kit::add(reg(R_S1), 1);
  } while (kit::slt(reg(R_S1), reg(R_S2)));
  KIT_LABEL(0x09a64060);  // the return
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a64080 edit_carry_item_list
KIT_ENTRIES(edit_carry_item_list, inner(0x09a640a4), inner(0x09a640ec), inner(0x09a64128), inner(0x09a64144),
            inner(0x09a64148), inner(0x09a64154));
KIT_BODY(edit_carry_item_list) {
  KIT_BEGIN(edit_carry_item_list);
  KIT_FRAME_OPEN(CONVERTER_FRAME_S2);
  reg(R_S0) = reg(R_A1);  // the stack
  reg(R_S2) = reg(R_A2);  // the count
  reg(R_S1) = 0;
  if (kit::as_signed(reg(R_S2)) <= 0) KIT_JUMP(0x09a64154);
  do {
    KIT_LABEL(0x09a640a4);  // the item's kind picks the treatment
    {
      const u32 kind = psp_load_u8(ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * psp_load_u16(reg(R_S0)) + ITEM_DATA_TABLE_RARITY);
      if (kind < KINDS) KIT_JUMP(psp_load_u32(EDIT_CARRY_KIND_TABLE + 4 * kind));
    }
    goto next;
    KIT_LABEL(0x09a640ec);  // store: the box, the rest to the pouch
    box_add_args(psp_load_u16(reg(R_S0)), psp_load_u16(reg(R_S0) + ITEM_STACK_COUNT));
    KIT_CALL_NOADDR(1, eboot::item_store_put);
    if ((reg(R_V0) & 0xFFFF) != 0) {
      reg(R_A2) = kit::sext16(reg(R_V0));
      reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
      reg(R_A1) = psp_load_u16(reg(R_S0));
      KIT_CALL_NOADDR(2, eboot::saved_pouch_add);
    }
    goto next;
    KIT_LABEL(0x09a64128);  // sell: unit value times count
    reg(R_A0) = game_state();
    reg(R_A1) = kit::mul(psp_load_u32(ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * psp_load_u16(reg(R_S0)) + ITEM_DATA_TABLE_SELL_PRICE),
                         kit::sext16(psp_load_u16(reg(R_S0) + ITEM_STACK_COUNT)));
    KIT_CALL_NOADDR(3, eboot::balance_add_clamped);
    goto next;
    // Drop: nothing, on into the loop's test.
    KIT_LABEL(0x09a64144, 0x09a64148);
  next:
    reg(R_S0) = kit::add(reg(R_S0), ITEM_STACK_SIZE);
    reg(R_S1) = kit::add(reg(R_S1), 1);
  } while (kit::slt(reg(R_S1), reg(R_S2)));
  KIT_LABEL(0x09a64154);  // the return
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a64170 edit_import_equipment_copy
KIT_ENTRIES(edit_import_equipment_copy, inner(0x09a641a4), inner(0x09a641e0), inner(0x09a64224));
KIT_BODY(edit_import_equipment_copy) {
  KIT_BEGIN(edit_import_equipment_copy);
  KIT_FRAME_OPEN(CONVERTER_FRAME_S4);
  reg(R_S0) = reg(R_A1);  // the destination entry
  reg(R_S1) = reg(R_A2);  // the source entry
  reg(R_S3) = reg(R_A3);  // the count
  reg(R_S2) = 0;
  if (kit::as_signed(reg(R_S3)) <= 0) KIT_JUMP(0x09a64224);
  do {
    KIT_LABEL(0x09a641a4);  // a used entry with an id is copied, its attached items left as they were
    if (psp_load_u8(reg(R_S1) + EQUIP_ENTRY_IN_USE) != 0 && psp_load_u16(reg(R_S1) + EQUIP_ENTRY_ID) != 0) {
      psp_store_u8(reg(R_S0) + EQUIP_ENTRY_IN_USE, psp_load_u8(reg(R_S1) + EQUIP_ENTRY_IN_USE));
      psp_store_u8(reg(R_S0) + EQUIP_ENTRY_KIND, psp_load_u8(reg(R_S1) + EQUIP_ENTRY_KIND));
      psp_store_u16(reg(R_S0) + EQUIP_ENTRY_ID, psp_load_u16(reg(R_S1) + EQUIP_ENTRY_ID));
      psp_store_u16(reg(R_S0) + EQUIP_ENTRY_VALUE, psp_load_u16(reg(R_S1) + EQUIP_ENTRY_VALUE));
    }
    reg(R_S4) = 0;
    do {
      KIT_LABEL(0x09a641e0);  // the attached items go back as items, copied or not
      if (psp_load_u16(reg(R_S1) + EQUIP_ENTRY_SLOTS + 2 * reg(R_S4)) != 0) {
        box_add_args(psp_load_u16(reg(R_S1) + EQUIP_ENTRY_SLOTS + 2 * reg(R_S4)), 1);
        KIT_CALL_NOADDR(1, eboot::item_store_put);
      }
      reg(R_S4) = kit::add(reg(R_S4), 1);
    } while (reg(R_S4) < ATTACHED);
    reg(R_S0) = kit::add(reg(R_S0), EQUIP_ENTRY_SIZE);
    reg(R_S1) = kit::add(reg(R_S1), EQUIP_ENTRY_SIZE);
    reg(R_S2) = kit::add(reg(R_S2), 1);
  } while (kit::slt(reg(R_S2), reg(R_S3)));
  KIT_LABEL(0x09a64224);  // the return
  KIT_FRAME_RETURN();
  KIT_END();
}

namespace {

// edit_import_equipment_convert's frame: the sale's record at +16, s0..s7 at +28..+56, ra +60.
constexpr u32 SALE_RECORD = 16;
constexpr kit::frame_layout CONVERT_FRAME{64, {{R_RA, 60}, {R_S0, 28}, {R_S1, 32}, {R_S2, 36}, {R_S3, 40},
                                                      {R_S4, 44}, {R_S5, 48}, {R_S6, 52}, {R_S7, 56}}};
constexpr u32 NO_COUNTERPART = 0xFFFF;

// The model swap list of an equipment kind for the new model: its address and its pairs, or
// none (kinds 5, 6 and others).
struct SwapList {
  u32 address, pairs;
};
SwapList swap_list(u32 kind, bool model0) {
  if (kind == 0) return model0 ? SwapList{EDIT_SWAP_0_MODEL0, 25} : SwapList{EDIT_SWAP_0_MODEL1, 22};
  if (kind == 1) return model0 ? SwapList{EDIT_SWAP_1_MODEL0, 20} : SwapList{EDIT_SWAP_1_MODEL1, 20};
  if (kind == 2) return model0 ? SwapList{EDIT_SWAP_2_MODEL0, 20} : SwapList{EDIT_SWAP_2_MODEL1, 20};
  if (kind == 3) return model0 ? SwapList{EDIT_SWAP_3_MODEL0, 20} : SwapList{EDIT_SWAP_3_MODEL1, 20};
  if (kind == 4) return model0 ? SwapList{EDIT_SWAP_4_MODEL0, 22} : SwapList{EDIT_SWAP_4_MODEL1, 20};
  return SwapList{0, 0};
}

}  // namespace

// 0x09a64248 edit_import_equipment_convert
KIT_ENTRIES(edit_import_equipment_convert, inner(0x09a642a0), inner(0x09a643c4), inner(0x09a64438),
            inner(0x09a6448c), inner(0x09a64498), inner(0x09a6449c), inner(0x09a644a0), inner(0x09a644f4),
            inner(0x09a644fc), inner(0x09a64504), inner(0x09a6450c), inner(0x09a64514), inner(0x09a6451c),
            inner(0x09a64524), inner(0x09a64528), inner(0x09a6452c), inner(0x09a64540), inner(0x09a6454c));
KIT_BODY(edit_import_equipment_convert) {
  KIT_BEGIN(edit_import_equipment_convert);
  KIT_FRAME_OPEN(CONVERT_FRAME);
  reg(R_S3) = reg(R_A0);         // the task
  reg(R_S0) = reg(R_A1);         // the entry
  reg(R_S2) = reg(R_A2);         // the count
  reg(R_S4) = reg(R_A3) & 0xFF;  // the source model
  reg(R_S5) = reg(R_T0) & 0xFF;  // the new model
  reg(R_S6) = reg(R_T1);         // the sell flag
  reg(R_S1) = 0;
  if (kit::as_signed(reg(R_S2)) <= 0) KIT_JUMP(0x09a6454c);
  do {
    KIT_LABEL(0x09a642a0);  // one entry; without an id it is left as it is
    if (psp_load_u16(reg(R_S0) + EQUIP_ENTRY_ID) == 0) goto next;
    if (reg(R_S4) == reg(R_S5)) goto attached;
    {
      const SwapList list = swap_list(psp_load_u8(reg(R_S0) + EQUIP_ENTRY_KIND), reg(R_S5) == 0);
      reg(R_T2) = list.address;  // the pair
      reg(R_T3) = list.pairs;    // the pairs left
    }
    KIT_LABEL(0x09a643c4);  // the pair search: the first old id equal to the entry's
    while (reg(R_T3) != 0) {
      if (psp_load_u16(reg(R_T2)) == psp_load_u16(reg(R_S0) + EQUIP_ENTRY_ID)) {
        if (psp_load_u16(reg(R_T2) + 2) != NO_COUNTERPART) {
          psp_store_u16(reg(R_S0) + EQUIP_ENTRY_ID, psp_load_u16(reg(R_T2) + 2));
          goto attached;
        }
        if (reg(R_S6) == 0) goto attached;  // kept with its old id
        goto sale;
      }
      KIT_LABEL(0x09a6448c);  // the search's step
      reg(R_T2) = kit::add(reg(R_T2), 4);
      reg(R_T3) = kit::sub(reg(R_T3), 1);
    }
    goto attached;
  sale:
    KIT_LABEL(0x09a64438);  // no counterpart for the new model: sold, its items returned
    psp_store_u8(reg(R_SP) + SALE_RECORD + EQUIP_ENTRY_KIND, psp_load_u8(reg(R_S0) + EQUIP_ENTRY_KIND));
    psp_store_u16(reg(R_SP) + SALE_RECORD + EQUIP_ENTRY_ID, psp_load_u16(reg(R_S0) + EQUIP_ENTRY_ID));
    psp_store_u16(reg(R_SP) + SALE_RECORD + EQUIP_ENTRY_VALUE, psp_load_u16(reg(R_S0) + EQUIP_ENTRY_VALUE));
    for (u32 i = 0; i < ATTACHED; ++i) psp_store_u16(reg(R_SP) + SALE_RECORD + EQUIP_ENTRY_SLOTS + 2 * i, 0);
    reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
    reg(R_A1) = reg(R_SP) + SALE_RECORD;
    KIT_CALL_NOADDR(1, eboot::equip_trade_value);
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = game_state();
    KIT_CALL_NOADDR(2, eboot::balance_add_clamped);
    for (reg(R_S7) = 0; reg(R_S7) < ATTACHED; reg(R_S7) = kit::add(reg(R_S7), 1)) {
      if (psp_load_u16(reg(R_S0) + EQUIP_ENTRY_SLOTS + 2 * reg(R_S7)) == 0) continue;
      reg(R_A0) = reg(R_S3);
      reg(R_A1) = psp_load_u16(reg(R_S0) + EQUIP_ENTRY_SLOTS + 2 * reg(R_S7));
      KIT_CALL_NOADDR(3, edit_item_id_convert);
      box_add_args(reg(R_V0), 1);
      KIT_CALL_NOADDR(4, eboot::item_store_put);
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    reg(R_A2) = EQUIP_ENTRY_SIZE;
    KIT_CALL_NOADDR(5, eboot::memset);
  attached:
    KIT_LABEL(0x09a64498);  // the attached items' ids translated
    reg(R_S7) = 0;
    KIT_LABEL(0x09a6449c);
    reg(R_T4) = reg(R_S0) + EQUIP_ENTRY_SLOTS;
    KIT_LABEL(0x09a644a0);  // s7 the item, then the kind's limit
    while (reg(R_S7) < ATTACHED) {
      if (psp_load_u16(reg(R_S0) + EQUIP_ENTRY_SLOTS + 2 * reg(R_S7)) != 0) {
        reg(R_A0) = reg(R_S3);
        reg(R_A1) = psp_load_u16(reg(R_S0) + EQUIP_ENTRY_SLOTS + 2 * reg(R_S7));
        KIT_CALL_NOADDR(6, edit_item_id_convert);
        psp_store_u16(reg(R_S0) + EQUIP_ENTRY_SLOTS + 2 * reg(R_S7), reg(R_V0));
      }
      reg(R_S7) = kit::add(reg(R_S7), 1);
    }
    // A kind of 7 or more has no limit of its own: its id is kept.
    if (psp_load_u8(reg(R_S0) + EQUIP_ENTRY_KIND) < KINDS)
      KIT_JUMP(psp_load_u32(EDIT_LIMIT_TABLE + 4 * psp_load_u8(reg(R_S0) + EQUIP_ENTRY_KIND)));
    goto next;
    KIT_LABEL(0x09a644f4);
    reg(R_V1) = 311;
    goto limit;
    KIT_LABEL(0x09a644fc);
    reg(R_V1) = 326;
    goto limit;
    KIT_LABEL(0x09a64504);
    reg(R_V1) = 310;
    goto limit;
    KIT_LABEL(0x09a6450c);
    reg(R_V1) = 304;
    goto limit;
    KIT_LABEL(0x09a64514);
    reg(R_V1) = 302;
    goto limit;
    KIT_LABEL(0x09a6451c);
    reg(R_V1) = 600;
    goto limit;
    KIT_LABEL(0x09a64524);
    reg(R_V1) = 170;
  limit:
    KIT_LABEL(0x09a64528);  // v1 the kind's limit
    reg(R_A1) = reg(R_V1);
    KIT_LABEL(0x09a6452c);  // ids at the limit or above are cleared, the rest of the entry kept
    if (psp_load_u16(reg(R_S0) + EQUIP_ENTRY_ID) >= reg(R_A1)) psp_store_u16(reg(R_S0) + EQUIP_ENTRY_ID, 0);
  next:
    KIT_LABEL(0x09a64540);  // the next entry
    reg(R_S0) = kit::add(reg(R_S0), EQUIP_ENTRY_SIZE);
    reg(R_S1) = kit::add(reg(R_S1), 1);
  } while (kit::slt(reg(R_S1), reg(R_S2)));
  KIT_LABEL(0x09a6454c);  // the return
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a64580 edit_import_equipped_slot
KIT_BODY(edit_import_equipped_slot) {
  KIT_ENTER(edit_import_equipped_slot);
  const u32 dst = reg(R_A1), src = reg(R_A2), index_out = reg(R_A3), index = reg(R_T1);
  // An index past the box is taken as not found: the slot stays empty.
  const u32 box = kit::add(kit::add(reg(R_T0), BOX_OFFSET), kit::mul(EQUIP_ENTRY_SIZE, index));
  if (psp_load_u16(src + EQUIP_ENTRY_ID) == 0 || index >= BOX_ENTRIES) {
    psp_store_u16(index_out, NO_SLOT);
  } else if (psp_load_u8(box + EQUIP_ENTRY_KIND) == psp_load_u8(src + EQUIP_ENTRY_KIND) &&
             psp_load_u16(box + EQUIP_ENTRY_ID) == psp_load_u16(src + EQUIP_ENTRY_ID) &&
             psp_load_u16(box + EQUIP_ENTRY_VALUE) == psp_load_u16(src + EQUIP_ENTRY_VALUE)) {
    psp_store_u8(dst + EQUIP_ENTRY_KIND, psp_load_u8(box + EQUIP_ENTRY_KIND));
    psp_store_u16(dst + EQUIP_ENTRY_ID, psp_load_u16(box + EQUIP_ENTRY_ID));
    psp_store_u16(dst + EQUIP_ENTRY_VALUE, psp_load_u16(box + EQUIP_ENTRY_VALUE));
    psp_store_u16(index_out, index);
  } else {
    psp_store_u16(index_out, NO_SLOT);
  }
  KIT_RETURN();
}

// 0x09a64600 edit_carry_equipment_sell
KIT_ENTRIES(edit_carry_equipment_sell, inner(0x09a64630), inner(0x09a64660));
KIT_BODY(edit_carry_equipment_sell) {
  KIT_BEGIN(edit_carry_equipment_sell);
  KIT_FRAME_OPEN(CONVERTER_FRAME_S2);
  reg(R_S0) = reg(R_A1);  // the entry
  reg(R_S2) = reg(R_A2);  // the count
  reg(R_S1) = 0;
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(1, eboot::progress_level_set_max);  // the valuation at level 14
  if (kit::as_signed(reg(R_S2)) <= 0) KIT_JUMP(0x09a64660);
  do {
    KIT_LABEL(0x09a64630);  // every entry, used or not
    reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(2, eboot::equip_trade_value);
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = game_state();
    KIT_CALL_NOADDR(3, eboot::balance_add_clamped);
    reg(R_S0) = kit::add(reg(R_S0), EQUIP_ENTRY_SIZE);
    reg(R_S1) = kit::add(reg(R_S1), 1);
  } while (kit::slt(reg(R_S1), reg(R_S2)));
  KIT_LABEL(0x09a64660);  // the end: the level back to 0, not to what it was
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(4, eboot::progress_level_clear);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::edit_task
