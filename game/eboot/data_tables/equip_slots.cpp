// The slot items of an equipment record (their SlotItemRecords, the slot count, fitting,
// adding, removing, the per-slot cells and record equality), the level cap, upgrade band, cost
// and rating of equipment pieces, and the trade values built on them.
#include "game/kit/prelude.h"

#include "game/eboot/data_tables/equip_records.h"
#include "game/eboot/data_tables/guest_frames.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using data_tables::restore_registers;
using data_tables::save_registers;
using kit::reg;

namespace {

u32 kind_of(u32 record) { return psp_load_u8(record + EQUIP_ENTRY_KIND); }
u32 id_of(u32 record) { return psp_load_u16(record + EQUIP_ENTRY_ID); }
u32 slot_item(u32 record, u32 j) { return psp_load_u16(record + EQUIP_ENTRY_SLOTS + 2 * j); }
void slot_item_set(u32 record, u32 j, u32 item) { psp_store_u16(record + EQUIP_ENTRY_SLOTS + 2 * j, item); }
u32 piece_record(u32 record) {
  return psp_load_u32(EQUIP_TABLE_BY_SLOT + 4 * kind_of(record)) + EQUIP_PIECE_RECORD_SIZE * id_of(record);
}
u32 slot_item_index(u32 item) {
  return psp_load_u16(ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * item + ITEM_DATA_TABLE_REQUIREMENT);
}

}  // namespace

// 0x0885e834 slot_item_record_get: a1 item id; v0 its SlotItemRecord, 0 when it has none.
KIT_BODY(slot_item_record_get) {
  KIT_ENTER(slot_item_record_get);
  const u32 index = slot_item_index(reg(R_A1) & 0xFFFF);
  reg(R_V0) = index == 0 ? 0 : SLOT_ITEM_RECORDS + SLOT_ITEM_RECORD_SIZE * index;
  KIT_RETURN();
}

// 0x0885eb34 equip_slot_count: a1 EquipSlotRecord; v0 the slot count of its data record.
KIT_BODY(equip_slot_count) {
  KIT_ENTER(equip_slot_count);
  const u32 record = reg(R_A1);
  if (kind_of(record) == 5) {
    reg(R_V0) = psp_load_u8(EQUIP_KIND5_TABLE + EQUIP_KIND5_RECORD_SIZE * id_of(record) + EQUIP_KIND5_RECORD_SLOT_COUNT);
  } else if (kind_of(record) == 6) {
    reg(R_V0) = psp_load_u8(EQUIP_KIND6_TABLE + EQUIP_KIND6_RECORD_SIZE * id_of(record) + EQUIP_KIND6_RECORD_SLOT_COUNT);
  } else {
    reg(R_V0) = psp_load_u8(piece_record(record) + EQUIP_PIECE_RECORD_SLOTS);
  }
  KIT_RETURN();
}

// 0x0885e878 slot_item_fits_equip: a1 EquipSlotRecord, a2 item id; v0 1 when the item may be
// attached. 16-byte frame, s0 +0 the record, s1 +4 the SlotItemRecord, ra +12.
KIT_BODY(slot_item_fits_equip) {
  KIT_BEGIN(slot_item_fits_equip);
  kit::frame_open(16);
  save_registers(12, 0, 2);
  reg(R_S0) = reg(R_A1);
  reg(R_A1) = reg(R_A2);
  KIT_CALL_NOADDR(1, slot_item_record_get);
  reg(R_S1) = reg(R_V0);
  reg(R_V0) = 0;
  if (reg(R_S1) != 0) {
    const u32 kind = kind_of(reg(R_S0));
    const u32 fit = psp_load_u8(reg(R_S1) + SLOT_ITEM_RECORD_KIND_MASK);
    if (kind == 6) {
      reg(R_V0) = (fit >> 1) & 1;
    } else if (kind == 5) {
      reg(R_V0) = fit & 1;
    } else if (kind < 5) {
      reg(R_A1) = kind;
      reg(R_A2) = kit::sext16(id_of(reg(R_S0)));
      KIT_CALL_NOADDR(2, equip_piece_record_get);
      reg(R_V0) = (psp_load_u8(reg(R_V0) + EQUIP_PIECE_RECORD_FIT) & 0x0C & psp_load_u8(reg(R_S1) + SLOT_ITEM_RECORD_KIND_MASK)) != 0 ? 1 : 0;
    }
  }
  restore_registers(12, 0, 2);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x0885e950 equip_slot_item_add: a1 EquipSlotRecord, a2 item id; written to the first empty
// slot, nothing when all three are filled.
KIT_BODY(equip_slot_item_add) {
  KIT_ENTER(equip_slot_item_add);
  for (u32 j = 0; j < EQUIP_ENTRY_SLOT_COUNT; ++j) {
    if (slot_item(reg(R_A1), j) == 0) {
      slot_item_set(reg(R_A1), j, reg(R_A2));
      break;
    }
  }
  KIT_RETURN();
}

// 0x0885e9f8 equip_slot_item_remove: a1 EquipSlotRecord, a2 slot 0-2; the slot is emptied and
// the others packed to the front in their order.
KIT_BODY(equip_slot_item_remove) {
  KIT_ENTER(equip_slot_item_remove);
  const u32 r = reg(R_A1);
  psp_store_u16(r + EQUIP_ENTRY_SLOTS + 2 * reg(R_A2), 0);
  if (slot_item(r, 0) != 0 || slot_item(r, 1) != 0 || slot_item(r, 2) != 0) {
    if (slot_item(r, 0) == 0) {
      const u32 from = slot_item(r, 1) != 0 ? 1 : 2;
      slot_item_set(r, 0, slot_item(r, from));
      slot_item_set(r, from, 0);
    }
    if (slot_item(r, 1) == 0 && slot_item(r, 2) != 0) {
      slot_item_set(r, 1, slot_item(r, 2));
      slot_item_set(r, 2, 0);
    }
  }
  KIT_RETURN();
}

// 0x0885ea08 equip_slot_cells_expand: a1 EquipSlotRecord, a2 three u16 cells; each slot item is
// written once per slot it takes, up to the third cell. 32-byte frame, s0-s4 from +0, ra +20:
// s0 the record, s1 the cells, s2 the slot, s3 the cell cursor, s4 the copies left.
KIT_BODY(equip_slot_cells_expand) {
  KIT_BEGIN(equip_slot_cells_expand);
  kit::frame_open(32);
  save_registers(20, 0, 5);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  for (u32 c = 0; c < 3; ++c) psp_store_u16(reg(R_S1) + 2 * c, 0);
  reg(R_S3) = 0;
  for (reg(R_S2) = 0; reg(R_S2) < EQUIP_ENTRY_SLOT_COUNT; reg(R_S2) += 1) {
    reg(R_A1) = slot_item(reg(R_S0), reg(R_S2));
    if (reg(R_A1) == 0) continue;
    KIT_CALL_NOADDR(1, slot_item_record_get);
    reg(R_S4) = reg(R_V0) == 0 ? 0 : kit::sext8(psp_load_u8(reg(R_V0) + SLOT_ITEM_RECORD_SLOTS_TAKEN));
    while (kit::slt(0, reg(R_S4)) && reg(R_S3) < 3) {
      psp_store_u16(reg(R_S1) + 2 * reg(R_S3), slot_item(reg(R_S0), reg(R_S2)));
      reg(R_S3) += 1;
      reg(R_S4) -= 1;
    }
  }
  restore_registers(20, 0, 5);
  kit::frame_close(32);
  KIT_RETURN();
  KIT_END();
}

// 0x0885eea4 equip_record_equal: a1, a2 two EquipSlotRecords; v0 1 when the kind and the five
// halfwords from +2 agree (byte +0 is not compared).
KIT_BODY(equip_record_equal) {
  KIT_ENTER(equip_record_equal);
  u32 equal = kind_of(reg(R_A1)) == kind_of(reg(R_A2)) ? 1 : 0;
  for (u32 at = 2; equal != 0 && at < EQUIP_ENTRY_SIZE; at += 2)
    equal = psp_load_u16(reg(R_A1) + at) == psp_load_u16(reg(R_A2) + at) ? 1 : 0;
  reg(R_V0) = equal;
  KIT_RETURN();
}

namespace {

// The progress test of the level routines: game_state_level_at_least(GameState, 14).
void progress14_args() {
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = 14;
}
u32 threshold(u32 piece, u32 i) { return psp_load_u8(piece + EQUIP_PIECE_RECORD_THRESHOLDS + i); }

}  // namespace

// 0x0885ef20 equip_piece_level_cap: a1 EquipSlotRecord; v0 the highest level the piece may
// reach, 0-63; 0 for kinds 5 and above. 16-byte frame, s0 +0 the piece, s1 +4 the largest
// threshold, ra +12.
KIT_BODY(equip_piece_level_cap) {
  KIT_BEGIN(equip_piece_level_cap);
  kit::frame_open(16);
  save_registers(12, 0, 2);
  reg(R_V0) = 0;
  if (kind_of(reg(R_A1)) < 5) {
    reg(R_S0) = piece_record(reg(R_A1));
    reg(R_S1) = 0;
    for (u32 i = 0; i < 6; ++i) {
      if (threshold(reg(R_S0), i) > reg(R_S1)) reg(R_S1) = threshold(reg(R_S0), i);
    }
    progress14_args();
    KIT_CALL_NOADDR(1, game_state_level_at_least);
    if (reg(R_V0) == 1 && threshold(reg(R_S0), 6) > reg(R_S1)) reg(R_S1) = threshold(reg(R_S0), 6);
    if (reg(R_S1) != 0) reg(R_S1) = (reg(R_S1) - 1) & 0xFF;
    reg(R_V0) = reg(R_S1) >= 64 ? 63 : reg(R_S1);
  }
  restore_registers(12, 0, 2);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x0885f068 equip_piece_upgrade_band: a1 EquipSlotRecord; v0 the band 0-6 of the next level,
// -1 past the cap or with cap 0; 0 for kinds 5 and above. 16-byte frame, s0 +0 the record, s1
// +4 the next level, ra +12.
KIT_BODY(equip_piece_upgrade_band) {
  KIT_BEGIN(equip_piece_upgrade_band);
  kit::frame_open(16);
  save_registers(12, 0, 2);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = (psp_load_u16(reg(R_S0) + EQUIP_ENTRY_VALUE) + 1) & 0xFF;
  reg(R_V0) = 0;
  if (kind_of(reg(R_S0)) >= 5) goto done;
  KIT_CALL_NOADDR(1, equip_piece_level_cap);
  if (reg(R_V0) < reg(R_S1) || reg(R_V0) == 0) {
    reg(R_V0) = 0xFFFFFFFF;
    goto done;
  }
  for (u32 i = 0; i < 5; ++i) {
    if (reg(R_S1) < threshold(piece_record(reg(R_S0)), i)) {
      reg(R_V0) = i;
      goto done;
    }
  }
  progress14_args();
  KIT_CALL_NOADDR(2, game_state_level_at_least);
  if (reg(R_V0) == 0) {
    reg(R_V0) = 5;
  } else {
    reg(R_V0) = reg(R_S1) < threshold(piece_record(reg(R_S0)), 5) ? 5 : 6;
  }
done:
  restore_registers(12, 0, 2);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x0885f194 equip_piece_upgrade_cost: a1 EquipSlotRecord; v0 price x factor + addend of the
// next level's band, truncated; 0 without a band or for kinds 5 and above. 16-byte frame, f20
// +0 the price, ra +12.
KIT_BODY(equip_piece_upgrade_cost) {
  KIT_BEGIN(equip_piece_upgrade_cost);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  psp_store_float(reg(R_SP) + 0, guest_regs.f[20]);
  reg(R_V0) = 0;
  if (kind_of(reg(R_A1)) < 5) {
    guest_regs.f[20] = static_cast<f32>(psp_load_u32(piece_record(reg(R_A1)) + EQUIP_PIECE_RECORD_PRICE));
    KIT_CALL_NOADDR(1, equip_piece_upgrade_band);
    if (kit::slt(reg(R_V0), 0)) {
      reg(R_V0) = 0;
    } else {
      const u32 band = UPGRADE_BAND_FACTORS + 8 * reg(R_V0);
      const f32 product = guest_regs.f[20] * psp_load_float(band);
      reg(R_V0) = kit::trunc_w(product + psp_load_float(band + 4));
    }
  }
  guest_regs.f[20] = psp_load_float(reg(R_SP) + 0);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x0885eaa4 equip_piece_rating: a1 EquipSlotRecord; v0 the base rating + 2 x the level held to
// the cap, 0 for id 0. 16-byte frame, s0 +0 the record, ra +12.
KIT_BODY(equip_piece_rating) {
  KIT_BEGIN(equip_piece_rating);
  kit::frame_open(16);
  save_registers(12, 0, 1);
  reg(R_S0) = reg(R_A1);
  reg(R_V0) = 0;
  if (id_of(reg(R_S0)) != 0) {
    KIT_CALL_NOADDR(1, equip_piece_level_cap);
    const u32 level = psp_load_u8(reg(R_S0) + EQUIP_ENTRY_VALUE);
    const u32 held = level < reg(R_V0) ? level : reg(R_V0);
    reg(R_V0) = (psp_load_u8(piece_record(reg(R_S0)) + EQUIP_PIECE_RECORD_RATING) + 2 * held) & 0xFFFF;
  }
  restore_registers(12, 0, 1);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x0885ee48 equip_slot_items_value: a1 EquipSlotRecord; v0 the sum of its three slot items'
// values, 0 for id 0.
KIT_BODY(equip_slot_items_value) {
  KIT_ENTER(equip_slot_items_value);
  u32 sum = 0;
  if (id_of(reg(R_A1)) != 0) {
    for (u32 j = 0; j < EQUIP_ENTRY_SLOT_COUNT; ++j) {
      const u32 item = slot_item(reg(R_A1), j);
      if (item != 0) sum = kit::add(sum, psp_load_u32(ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * item + ITEM_DATA_TABLE_SELL_PRICE));
    }
  }
  reg(R_V0) = sum;
  KIT_RETURN();
}

// 0x0885ebc8 equip_piece_trade_value: a1 EquipSlotRecord of kind 0-4; v0 half its price and
// the upgrade costs of the levels it reached, plus its slot items' value. 56-byte frame: the
// record's working copy at +16, s0-s4 from +28 (s0 the context, s1 the record, s2 the sum, s3
// the cap, s4 the level step), ra +48.
KIT_BODY(equip_piece_trade_value) {
  static constexpr u32 FRAME_COPY = 16;
  KIT_BEGIN(equip_piece_trade_value);
  kit::frame_open(56);
  save_registers(48, 28, 5);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_V0) = 0;
  if (id_of(reg(R_S1)) == 0) goto done;
  reg(R_S2) = psp_load_u32(piece_record(reg(R_S1)) + EQUIP_PIECE_RECORD_PRICE);
  KIT_CALL_NOADDR(1, equip_piece_level_cap);
  reg(R_S3) = reg(R_V0);
  if (reg(R_S3) != 0) {
    for (u32 b = 0; b < EQUIP_ENTRY_SIZE; b += 2)
      psp_store_u16(reg(R_SP) + FRAME_COPY + b, psp_load_u16(reg(R_S1) + b));
    for (reg(R_S4) = 0;
         reg(R_S4) < psp_load_u16(reg(R_S1) + EQUIP_ENTRY_VALUE) && reg(R_S4) <= reg(R_S3);
         reg(R_S4) += 1) {
      psp_store_u16(reg(R_SP) + FRAME_COPY + EQUIP_ENTRY_VALUE, reg(R_S4));
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_SP) + FRAME_COPY;
      KIT_CALL_NOADDR(2, equip_piece_upgrade_cost);
      reg(R_S2) = kit::add(reg(R_S2), reg(R_V0));
    }
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(3, equip_slot_items_value);
  reg(R_V0) = kit::add(reg(R_S2) >> 1, reg(R_V0));
done:
  restore_registers(48, 28, 5);
  kit::frame_close(56);
  KIT_RETURN();
  KIT_END();
}

// 0x0885ecf4 equip_kind56_trade_value: a1 EquipSlotRecord of kind 5 or 6; v0 half its price
// (with the level steps' costs for classes 1 and 5) plus its slot items' value. 32-byte frame,
// s0-s4 from +0 (s0 the context, s1 the record, s2 the sum, s3 the level, s4 the step), ra +20.
KIT_BODY(equip_kind56_trade_value) {
  KIT_BEGIN(equip_kind56_trade_value);
  kit::frame_open(32);
  save_registers(20, 0, 5);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_V0) = 0;
  if (id_of(reg(R_S1)) == 0) goto done;
  reg(R_A0) = psp_load_u32(0x08A62C54);
  reg(R_A1) = kind_of(reg(R_S1));
  reg(R_A2) = id_of(reg(R_S1));
  KIT_CALL_NOADDR(1, equip_attr_byte);
  if (reg(R_V0) == 1 || reg(R_V0) == 5) {
    reg(R_S2) = psp_load_u32(EQUIP_KIND6_TABLE + EQUIP_KIND6_RECORD_SIZE * id_of(reg(R_S1)) + EQUIP_KIND6_RECORD_WORD);
    reg(R_S3) = psp_load_u16(reg(R_S1) + EQUIP_ENTRY_VALUE) & 15;
    for (reg(R_S4) = 0; reg(R_S4) < reg(R_S3); reg(R_S4) += 1) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = kind_of(reg(R_S1));
      reg(R_A2) = id_of(reg(R_S1));
      reg(R_A3) = reg(R_S4);
      KIT_CALL_NOADDR(2, equip_kind6_scaled_value);
      reg(R_S2) = kit::add(reg(R_S2), reg(R_V0));
    }
  } else if (kind_of(reg(R_S1)) == 6) {
    reg(R_S2) = psp_load_u32(EQUIP_KIND6_TABLE + EQUIP_KIND6_RECORD_SIZE * id_of(reg(R_S1)) + EQUIP_KIND6_RECORD_WORD);
  } else if (kind_of(reg(R_S1)) == 5) {
    reg(R_S2) = psp_load_u32(EQUIP_KIND5_TABLE + EQUIP_KIND5_RECORD_SIZE * id_of(reg(R_S1)) + EQUIP_KIND5_RECORD_WORD);
  } else {
    reg(R_S2) = 0;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(3, equip_slot_items_value);
  reg(R_V0) = kit::add(reg(R_S2) >> 1, reg(R_V0));
done:
  restore_registers(20, 0, 5);
  kit::frame_close(32);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
