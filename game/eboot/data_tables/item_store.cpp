// The item store (the long array of item stacks in GameState): putting items in, taking them
// out, finding them, the counts and room queries, the item flags, and the pair sort and stock
// list over item lists.
#include "game/kit/prelude.h"

#include "game/eboot/data_tables/data_tables.h"
#include "game_records/eboot/game_state.h"
#include "game/eboot/sound_driver/work_area_members.h"
#include "game_records/eboot/item_stack.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 NO_ENTRY = 0xFFFF;
constexpr u32 ITEM_FLAG_IDS = 1261;

u32 character() { return game_state() + GAME_STATE_CHARACTER; }
// Entry address from the CharacterRecord base and 4 x i.
u32 entry_at(u32 base_plus_4i) { return base_plus_4i + ITEM_STORE_FROM_CHARACTER; }
u32 entry_id(u32 entry) { return psp_load_u16(entry); }
u32 entry_count(u32 entry) { return kit::sext16(psp_load_u16(entry + ITEM_STACK_COUNT)); }
u32 carry_limit(u32 id) { return psp_load_u8(ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * id + ITEM_DATA_TABLE_STACK_LIMIT); }

// Takes from one entry: rem is the count still to take; an entry left below 1 is emptied.
u32 take_from(u32 entry, u32 rem) {
  const u32 c = entry_count(entry);
  if (!kit::slt(c, rem)) {
    psp_store_u16(entry + ITEM_STACK_COUNT, kit::sub(c, rem));
    rem = 0;
  } else {
    rem = kit::sub(rem, c);
    psp_store_u16(entry + ITEM_STACK_COUNT, 0);
  }
  if (kit::slt(entry_count(entry), 1)) psp_store_u16(entry, 0);
  return rem;
}

// The removal refusals: a negative count, item 0 and items that carry no count.
bool refused(u32 id, u32 count) {
  return (count & 0x8000) != 0 || (id & 0xFFFF) == 0 || carry_limit(id & 0xFFFF) == ITEM_DATA_TABLE_SINGLE_PIECE;
}

void capacity_args() { reg(R_A0) = game_state(); }

}  // namespace

// 0x08853abc item_store_put: a0 GameState, a1 item, a2 count, a3 preferred entry (0xFFFF none);
// v0 = the count that found no place. The count is cut to the stack limit L (255 for items
// without a count, which are never stacked, else 99). s0 the count left, s1 the item, s2 the
// CharacterRecord, s3 the preferred entry; the scan (0x08853bbc) has a0 the entry, t0 the item,
// t1 the entries left, v1 L; 0x08853c28 has a0 the store, 0x08853c2c v0 = N and 0x08853c34
// (the empty-entry search) a0 the entry and a1 the entries left; N stays in t2 from the
// capacity call on; 0x08853c6c returns v0.
constexpr kit::frame_layout ITEM_STORE_PUT_FRAME{32, {{R_RA, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(item_store_put, inner(0x08853bbc), inner(0x08853c28), inner(0x08853c2c), inner(0x08853c34),
            inner(0x08853c6c));
KIT_BODY(item_store_put) {
  KIT_BEGIN(item_store_put);
  KIT_FRAME_OPEN(ITEM_STORE_PUT_FRAME);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_S0) = reg(R_A2) & 0xFFFF;
  reg(R_S3) = reg(R_A3) & 0xFFFF;
  reg(R_S2) = reg(R_A0) + GAME_STATE_CHARACTER;
  KIT_CALL_NOADDR(1, record_value_times_100);
  reg(R_T2) = kit::sext16(reg(R_V0));  // N
  reg(R_V1) = carry_limit(reg(R_S1)) == ITEM_DATA_TABLE_SINGLE_PIECE ? ITEM_DATA_TABLE_SINGLE_PIECE : ITEM_STORE_STACK;
  if (reg(R_V1) < reg(R_S0)) reg(R_S0) = reg(R_V1);
  if (reg(R_V1) == ITEM_DATA_TABLE_SINGLE_PIECE) goto empty_search;
  if (reg(R_S3) != NO_ENTRY) {
    const u32 e = entry_at(reg(R_S2) + 4 * reg(R_S3));
    if (entry_id(e) == reg(R_S1)) {
      const u32 room = kit::sub(reg(R_V1), entry_count(e));
      if (!kit::slt(room, reg(R_S0))) {
        psp_store_u16(e + ITEM_STACK_COUNT, kit::add(entry_count(e), reg(R_S0)));
        goto stored;
      }
      psp_store_u16(e + ITEM_STACK_COUNT, reg(R_V1));
      reg(R_S0) = kit::sub(reg(R_S0), room);
    }
  }
  reg(R_A0) = entry_at(reg(R_S2));
  reg(R_T0) = reg(R_S1);
  reg(R_T1) = reg(R_T2);
  KIT_LABEL(0x08853bbc);
  for (; kit::slt(0, reg(R_T1)); reg(R_A0) += 4, reg(R_T1) -= 1) {
    if (entry_id(reg(R_A0)) != reg(R_T0) || !kit::slt(entry_count(reg(R_A0)), reg(R_V1))) continue;
    const u32 room = kit::sub(reg(R_V1), entry_count(reg(R_A0)));
    if (!kit::slt(room, reg(R_S0))) {
      psp_store_u16(reg(R_A0) + ITEM_STACK_COUNT, kit::add(entry_count(reg(R_A0)), reg(R_S0)));
      goto stored;
    }
    psp_store_u16(reg(R_A0) + ITEM_STACK_COUNT, reg(R_V1));
    reg(R_S0) = kit::sub(reg(R_S0), room);
  }
empty_search:
  KIT_LABEL(0x08853c28);
  reg(R_A0) = entry_at(reg(R_S2));
  reg(R_V0) = reg(R_T2);
  KIT_LABEL(0x08853c2c);
  reg(R_A1) = reg(R_V0);
  if (reg(R_V0) == 0) goto left_over;
  KIT_LABEL(0x08853c34);
  for (; kit::slt(0, reg(R_A1)); reg(R_A0) += 4, reg(R_A1) -= 1) {
    if (entry_id(reg(R_A0)) != 0) continue;
    psp_store_u16(reg(R_A0), reg(R_S1));
    psp_store_u16(reg(R_A0) + ITEM_STACK_COUNT, reg(R_S0));
    goto stored;
  }
left_over:
  reg(R_V0) = reg(R_S0);
  goto done;
stored:
  reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(2, record_bit_6ac54_set);
  reg(R_V0) = 0;
done:
  KIT_LABEL(0x08853c6c);
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S2_S1_S0{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};

// 0x0885b9e0 item_store_remove: a1 item, a2 count; v0 = the count not taken (0 also for the
// refusals). Entries from the first. s0 the CharacterRecord, s1 the item, s2 the count passed;
// the loop (0x0885ba70) has t0 the capacity, t1 4 x i, t2 i, v0 the count still to take;
// 0x0885bae8 returns v0.
KIT_ENTRIES(item_store_remove, inner(0x0885ba70), inner(0x0885bae8));
KIT_BODY(item_store_remove) {
  KIT_BEGIN(item_store_remove);
  KIT_FRAME_OPEN(FRAME16_RA_S2_S1_S0);
  reg(R_V0) = 0;
  if (refused(reg(R_A1), reg(R_A2))) goto done;
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_S2) = reg(R_A2);
  reg(R_S0) = character();
  capacity_args();
  KIT_CALL_NOADDR(1, record_value_times_100);
  reg(R_T0) = kit::sext16(reg(R_V0));
  reg(R_V0) = kit::sext16(reg(R_S2));
  reg(R_T1) = 0;
  reg(R_T2) = 0;
  KIT_LABEL(0x0885ba70);
  for (; kit::slt(reg(R_T2), reg(R_T0)); reg(R_T1) += 4, reg(R_T2) += 1) {
    const u32 e = entry_at(reg(R_S0) + reg(R_T1));
    if (entry_id(e) != reg(R_S1)) continue;
    reg(R_V0) = take_from(e, reg(R_V0));
    if (kit::slt(reg(R_V0), 1)) {
      reg(R_V0) = 0;
      break;
    }
  }
done:
  KIT_LABEL(0x0885bae8);
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME32_RA{32, {{R_RA, 28}}};

// 0x0885bb00 item_store_remove_at: a1 item, a2 count, a3 entry (0xFFFF none); v0 as
// item_store_remove. The chosen entry first (when it holds some of the item), the rest from
// the last entry back. s5 a0, s4 a1, s3 the count passed, s0 it signed, s1 the CharacterRecord,
// s2 the item, s6 the entry; the backward scan (0x0885bc6c) has t0 4 x i, t1 i, a2 the count
// still to take; 0x0885bce0 returns a2 through 0x0885bce4, which returns v0.
constexpr kit::frame_layout ITEM_STORE_REMOVE_AT_FRAME{
    32, {{R_RA, 28}, {R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_S6, 24}}};
KIT_ENTRIES(item_store_remove_at, inner(0x0885bc6c), inner(0x0885bce0), inner(0x0885bce4));
KIT_BODY(item_store_remove_at) {
  KIT_BEGIN(item_store_remove_at);
  KIT_FRAME_OPEN(ITEM_STORE_REMOVE_AT_FRAME);
  reg(R_V0) = 0;
  if (refused(reg(R_A1), reg(R_A2))) goto done;
  reg(R_S5) = reg(R_A0);
  reg(R_S4) = reg(R_A1);
  reg(R_S3) = reg(R_A2);
  reg(R_S0) = kit::sext16(reg(R_A2));
  reg(R_S2) = reg(R_A1) & 0xFFFF;
  reg(R_S6) = reg(R_A3) & 0xFFFF;
  reg(R_S1) = character();
  capacity_args();
  KIT_CALL_NOADDR(1, record_value_times_100);
  reg(R_T1) = kit::sext16(reg(R_V0));  // the capacity until the scan counts down from it
  if (reg(R_S6) != NO_ENTRY) {
    reg(R_A0) = reg(R_S5);
    reg(R_A1) = reg(R_S4);
    reg(R_A3) = NO_ENTRY;
    {
      const u32 e = entry_at(reg(R_S1) + 4 * reg(R_S6));
      if (entry_count(e) == 0 || entry_id(e) != reg(R_S2)) {
        reg(R_A2) = reg(R_S3);
        goto again;
      }
      reg(R_A2) = take_from(e, reg(R_S0));
    }
    if (kit::slt(reg(R_A2), 1)) goto result;
  again:
    KIT_CALL_NOADDR(2, item_store_remove_at);
    goto done;
  }
  reg(R_A2) = reg(R_S0);
  reg(R_T1) -= 1;
  reg(R_T0) = 4 * reg(R_T1);
  KIT_LABEL(0x0885bc6c);
  for (; !kit::slt(reg(R_T1), 0); reg(R_T1) -= 1, reg(R_T0) -= 4) {
    const u32 e = entry_at(reg(R_S1) + reg(R_T0));
    if (entry_id(e) != reg(R_S2)) continue;
    reg(R_A2) = take_from(e, reg(R_A2));
    if (!kit::slt(0, reg(R_A2))) {
      reg(R_V0) = 0;
      goto done;
    }
  }
result:
  KIT_LABEL(0x0885bce0);
  reg(R_V0) = reg(R_A2);
done:
  KIT_LABEL(0x0885bce4);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0885bd0c item_store_find: a1 item; v0 = the first entry holding some of it, or 0xFFFF.
// The capacity is asked again after each entry. s0 the item, s1 i, s2 the entry's base + 4 x i;
// the loop (0x0885bd50) has v0 the entry's item; 0x0885bd94 returns v0.
KIT_ENTRIES(item_store_find, inner(0x0885bd50), inner(0x0885bd94));
KIT_BODY(item_store_find) {
  KIT_BEGIN(item_store_find);
  KIT_FRAME_OPEN(FRAME16_RA_S2_S1_S0);
  reg(R_S0) = reg(R_A1) & 0xFFFF;
  reg(R_V0) = NO_ENTRY;
  if (reg(R_S0) == NO_ENTRY) goto done;
  reg(R_S1) = 0;
  reg(R_S2) = character();
  capacity_args();
  KIT_CALL_NOADDR(1, record_value_times_100);
  if (kit::slt(kit::sext16(reg(R_V0)), 1)) {
    reg(R_V0) = NO_ENTRY;
    goto done;
  }
  reg(R_V0) = entry_id(entry_at(reg(R_S2)));
  KIT_LABEL(0x0885bd50);
  for (;;) {
    if (reg(R_V0) == reg(R_S0) && kit::slt(0, entry_count(entry_at(reg(R_S2))))) {
      reg(R_V0) = reg(R_S1);
      break;
    }
    reg(R_S1) += 1;
    reg(R_S2) += 4;
    capacity_args();
    KIT_CALL_NOADDR(2, record_value_times_100);
    if (!kit::slt(reg(R_S1), kit::sext16(reg(R_V0)))) {
      reg(R_V0) = NO_ENTRY;
      break;
    }
    reg(R_V0) = entry_id(entry_at(reg(R_S2)));
  }
done:
  KIT_LABEL(0x0885bd94);
  KIT_FRAME_RETURN();
  KIT_END();
}

// The queries keep s0 +4, s1 +8 and ra +12 of a 16-byte frame around the capacity call.
namespace {
constexpr kit::frame_layout QUERY_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
}  // namespace

// 0x0885c290 item_store_first_count: a1 item; v0 = the count of its first entry (999 for an
// item without a count), 0 when none. s0 the CharacterRecord, s1 the item; the loop
// (0x0885c2c8) has a0 the capacity, a1 the base + 4 x i, a2 i, v1 the item; 0x0885c324 answers
// 0 and 0x0885c32c returns.
KIT_ENTRIES(item_store_first_count, inner(0x0885c2c8), inner(0x0885c324), inner(0x0885c32c));
KIT_BODY(item_store_first_count) {
  KIT_BEGIN(item_store_first_count);
  KIT_FRAME_OPEN(QUERY_FRAME);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_S0) = character();
  capacity_args();
  KIT_CALL_NOADDR(1, record_value_times_100);
  reg(R_A0) = kit::sext16(reg(R_V0));
  if (!kit::slt(0, reg(R_A0))) goto none;
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = 0;
  reg(R_V1) = reg(R_S1);
  KIT_LABEL(0x0885c2c8);
  for (; kit::slt(reg(R_A2), reg(R_A0)); reg(R_A1) += 4, reg(R_A2) += 1) {
    if (entry_id(entry_at(reg(R_A1))) != reg(R_V1)) continue;
    reg(R_V0) = carry_limit(reg(R_V1)) == ITEM_DATA_TABLE_SINGLE_PIECE ? ITEM_STORE_NO_COUNT_TOTAL : entry_count(entry_at(reg(R_A1)));
    goto done;
  }
none:
  KIT_LABEL(0x0885c324);
  reg(R_V0) = 0;
done:
  KIT_LABEL(0x0885c32c);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0885c33c item_store_total: a1 item; v0 = the sum of its counts (999 for an item without a
// count), 0 for no capacity. The loop (0x0885c394) has s0 the base + 4 x i, a0 255, a1 the
// item's carry limit's address, a2 the item, a3 the capacity, t0 i, v0 the sum; 0x0885c3c8
// returns.
KIT_ENTRIES(item_store_total, inner(0x0885c394), inner(0x0885c3c8));
KIT_BODY(item_store_total) {
  KIT_BEGIN(item_store_total);
  KIT_FRAME_OPEN(QUERY_FRAME);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_S0) = character();
  capacity_args();
  KIT_CALL_NOADDR(1, record_value_times_100);
  reg(R_A3) = kit::sext16(reg(R_V0));
  reg(R_V0) = 0;
  reg(R_A0) = ITEM_DATA_TABLE_SINGLE_PIECE;
  reg(R_A2) = reg(R_S1);
  reg(R_A1) = ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * reg(R_A2) + ITEM_DATA_TABLE_STACK_LIMIT;
  reg(R_T0) = 0;
  KIT_LABEL(0x0885c394);
  for (; kit::slt(reg(R_T0), reg(R_A3)); reg(R_S0) += 4, reg(R_T0) += 1) {
    if (entry_id(entry_at(reg(R_S0))) != reg(R_A2)) continue;
    if (psp_load_u8(reg(R_A1)) == reg(R_A0)) {
      reg(R_V0) = ITEM_STORE_NO_COUNT_TOTAL;
      break;
    }
    reg(R_V0) = kit::add(reg(R_V0), entry_count(entry_at(reg(R_S0))));
  }
  KIT_LABEL(0x0885c3c8);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0885c3dc item_store_free_room: a1 item; v0 = the room for it over the whole store (99 per
// empty entry, the rest of its own stacks), 0 for item 0 and items without a count. The loop
// (0x0885c44c) has s0 the item, s1 the base + 4 x i, a0 99, a1 the capacity, a2 i, v0 the room;
// 0x0885c484 returns.
KIT_ENTRIES(item_store_free_room, inner(0x0885c44c), inner(0x0885c484));
KIT_BODY(item_store_free_room) {
  KIT_BEGIN(item_store_free_room);
  KIT_FRAME_OPEN(QUERY_FRAME);
  reg(R_S0) = reg(R_A1) & 0xFFFF;
  reg(R_V0) = 0;
  if (reg(R_S0) == 0 || carry_limit(reg(R_S0)) == ITEM_DATA_TABLE_SINGLE_PIECE) goto done;
  reg(R_S1) = character();
  capacity_args();
  KIT_CALL_NOADDR(1, record_value_times_100);
  reg(R_A1) = kit::sext16(reg(R_V0));
  reg(R_V0) = 0;
  reg(R_A0) = ITEM_STORE_STACK;
  reg(R_A2) = 0;
  KIT_LABEL(0x0885c44c);
  for (; kit::slt(reg(R_A2), reg(R_A1)); reg(R_S1) += 4, reg(R_A2) += 1) {
    const u32 id = entry_id(entry_at(reg(R_S1)));
    if (id == reg(R_S0)) {
      reg(R_V0) = kit::add(reg(R_V0), kit::sub(reg(R_A0), entry_count(entry_at(reg(R_S1)))));
    } else if (id == 0) {
      reg(R_V0) = kit::add(reg(R_V0), reg(R_A0));
    }
  }
done:
  KIT_LABEL(0x0885c484);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0885c498 item_store_room_capped: a1 item; v0 = how many more of it fit, at most its stack
// limit L (255 for items without a count, else 99); -1 for item 0. Frame: s0 +0, s1 +4, s2 +8,
// ra +12. The scan (0x0885c518) has s0 the CharacterRecord, s1 the item, s2 a1, a0 255, a1 r,
// a2 the entries left, a3 the entry, v0 L; 0x0885c568 answers L - r and 0x0885c56c returns.
KIT_ENTRIES(item_store_room_capped, inner(0x0885c518), inner(0x0885c568), inner(0x0885c56c));
KIT_BODY(item_store_room_capped) {
  KIT_BEGIN(item_store_room_capped);
  KIT_FRAME_OPEN(FRAME16_RA_S2_S1_S0);
  reg(R_S2) = reg(R_A1);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_V0) = 0xFFFFFFFF;
  if (reg(R_S1) == 0) goto done;
  reg(R_S0) = character();
  capacity_args();
  KIT_CALL_NOADDR(1, record_value_times_100);
  reg(R_A2) = kit::sext16(reg(R_V0));
  reg(R_A0) = ITEM_DATA_TABLE_SINGLE_PIECE;
  reg(R_V0) = carry_limit(reg(R_S1)) == ITEM_DATA_TABLE_SINGLE_PIECE ? ITEM_DATA_TABLE_SINGLE_PIECE : ITEM_STORE_STACK;
  reg(R_A1) = reg(R_V0);
  if (kit::slt(reg(R_A2), 1)) {
    reg(R_V0) = 0;
    goto done;
  }
  reg(R_A3) = entry_at(reg(R_S0));
  KIT_LABEL(0x0885c518);
  for (; kit::slt(0, reg(R_A2)); reg(R_A3) += 4, reg(R_A2) -= 1) {
    const u32 id = entry_id(reg(R_A3));
    if (id == 0) goto done;
    if (id != reg(R_S1) || reg(R_V0) == reg(R_A0)) continue;
    reg(R_A1) = kit::sub(reg(R_A1), kit::sub(ITEM_STORE_STACK, entry_count(reg(R_A3))));
    if (kit::slt(reg(R_A1), 1)) goto done;
  }
  KIT_LABEL(0x0885c568);
  reg(R_V0) = kit::sub(reg(R_V0), reg(R_A1));
done:
  KIT_LABEL(0x0885c56c);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0885c580 pouch_slot_item_data: a1 pouch slot; v0 = the ItemDataTable record of its item.
// 16-byte frame, ra +12.
constexpr kit::frame_layout POUCH_SLOT_ITEM_DATA_FRAME{16, {{R_RA, 12}}};
KIT_BODY(pouch_slot_item_data) {
  KIT_BEGIN(pouch_slot_item_data);
  KIT_FRAME_OPEN(POUCH_SLOT_ITEM_DATA_FRAME);
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(1, pouch_slot_ptr);
  reg(R_V0) = ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * psp_load_u16(reg(R_V0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0885c5bc item_flag_set: a1 item; its item flag set (a tail call).
KIT_BODY(item_flag_set) {
  KIT_ENTER(item_flag_set);
  reg(R_A0) = character();
  KIT_TAIL(item_flag_bit_set);
}

// 0x0885c5cc item_flag_test: a1 item; v0 = its item flag, 0 for ids past the flags (a tail call).
KIT_BODY(item_flag_test) {
  KIT_ENTER(item_flag_test);
  if ((reg(R_A1) & 0xFFFF) >= ITEM_FLAG_IDS) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  reg(R_A0) = character();
  KIT_TAIL(item_flag_bit_test);
}

// 0x0885c6f0 item_word22_nonzero: a1 item; v0 = 1 when the u16 +22 of its record is not 0.
KIT_BODY(item_word22_nonzero) {
  KIT_ENTER(item_word22_nonzero);
  reg(R_V0) = psp_load_u16(ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * (reg(R_A1) & 0xFFFF) + ITEM_DATA_TABLE_REQUIREMENT) != 0 ? 1 : 0;
  KIT_RETURN();
}

// 0x0885c5dc item_pairs_sort: a0 pairs {u16 key, i16 value}, a1 n; a Shell sort (gaps 1, 4, 13,
// ...) ascending by key, equal keys by descending value. s0 i (saved at +12), v1 the gap, t8
// pair i, t9 j, t7 pair j, t6 pair j + gap, t5 4 x gap, t3 a0 + 4 x gap, t0/t2 the held key,
// a3/t1 the held value, t4 the multiplier of the division by 3.
constexpr kit::frame_layout ITEM_PAIRS_SORT_FRAME{16, {{R_S0, 12}}};
KIT_ENTRIES(item_pairs_sort, inner(0x0885c5f4), inner(0x0885c608), inner(0x0885c62c), inner(0x0885c640),
            inner(0x0885c664), inner(0x0885c6ac), inner(0x0885c6b0), inner(0x0885c6cc), inner(0x0885c6e8));
KIT_BODY(item_pairs_sort) {
  KIT_BEGIN(item_pairs_sort);
  KIT_FRAME_OPEN(ITEM_PAIRS_SORT_FRAME);
  reg(R_V1) = 1;
  if (reg(R_A1) < 2) goto first_gap;
  KIT_LABEL(0x0885c5f4);
  do {
    reg(R_V1) = kit::add(kit::mul(3, reg(R_V1)), 1);
  } while (reg(R_V1) < reg(R_A1));
first_gap:
  KIT_LABEL(0x0885c608);
  reg(R_T4) = 0x55555556;
  reg(R_V1) = static_cast<u32>(kit::as_signed(reg(R_V1)) / 3);
  while (kit::slt(0, reg(R_V1))) {
    if (reg(R_V1) >= reg(R_A1)) goto next_gap;
    reg(R_T5) = 4 * reg(R_V1);
    reg(R_T3) = reg(R_A0) + reg(R_T5);
    KIT_LABEL(0x0885c62c);
    reg(R_S0) = reg(R_V1);
    reg(R_T8) = reg(R_T3);
    KIT_LABEL(0x0885c640);
    for (; reg(R_S0) < reg(R_A1); reg(R_S0) += 1, reg(R_T8) += 4) {
      reg(R_T0) = psp_load_u16(reg(R_T8));
      reg(R_A3) = kit::sext16(psp_load_u16(reg(R_T8) + 2));
      reg(R_T2) = reg(R_T0);
      reg(R_T1) = reg(R_A3);
      reg(R_T9) = reg(R_S0) - reg(R_V1);
      reg(R_T7) = reg(R_T8) - reg(R_T5);
      KIT_LABEL(0x0885c664);
      while (!kit::slt(reg(R_T9), 0)) {
        const u32 key = psp_load_u16(reg(R_T7)), value = kit::sext16(psp_load_u16(reg(R_T7) + 2));
        if (!(reg(R_T2) < key || (reg(R_T2) == key && kit::slt(value, reg(R_T1))))) break;
        reg(R_T6) = reg(R_T7) + reg(R_T5);
        psp_store_u16(reg(R_T6), key);
        psp_store_u16(reg(R_T6) + 2, value);
        reg(R_T9) -= reg(R_V1);
        reg(R_T7) -= reg(R_T5);
      }
      KIT_LABEL(0x0885c6ac);
      reg(R_T6) = reg(R_T7) + reg(R_T5);
      KIT_LABEL(0x0885c6b0);
      psp_store_u16(reg(R_T6), reg(R_T2));
      psp_store_u16(reg(R_T6) + 2, reg(R_T1));
    }
  next_gap:
    KIT_LABEL(0x0885c6cc);
    reg(R_V1) = static_cast<u32>(kit::as_signed(reg(R_V1)) / 3);
  }
  KIT_LABEL(0x0885c6e8);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0885c75c item_stock_list_build: a1 n item ids, a2 n, a3 the rows {id, pouch-copy count,
// store total}; v0 = the rows written, for the items held anywhere. Frame: s0 +4 .. s5 +24, ra
// +28; s5 n, s4 the rows, s3 the ids done, s2 the id, s1 the next row, s0 the pouch-copy count.
// 0x0885c794 is the loop, 0x0885c7f0 returns the row count.
KIT_ENTRIES(item_stock_list_build, inner(0x0885c794), inner(0x0885c7f0));
KIT_BODY(item_stock_list_build) {
  KIT_BEGIN(item_stock_list_build);
  KIT_FRAME_OPEN(FRAME32_RA);
  for (u32 i = 0; i < 6; ++i) kit::save(R_S0 + i, 4 + 4 * i);
  reg(R_S5) = reg(R_A2);
  reg(R_S4) = 0;
  reg(R_S3) = 0;
  reg(R_S2) = reg(R_A1);
  reg(R_S1) = reg(R_A3);
  kit::save(R_A0, 0);  // handed to both look-ups, which do not read it
  KIT_LABEL(0x0885c794);
  while (kit::slt(reg(R_S3), reg(R_S5))) {
    kit::restore(R_A0, 0);
    reg(R_A1) = psp_load_u16(reg(R_S2));
    KIT_CALL_NOADDR(1, record_pair_table_lookup);
    reg(R_S0) = reg(R_V0);
    kit::restore(R_A0, 0);
    reg(R_A1) = psp_load_u16(reg(R_S2));
    KIT_CALL_NOADDR(2, item_store_total);
    if (kit::slt(0, kit::add(kit::sext16(reg(R_S0)), reg(R_V0)))) {
      psp_store_u16(reg(R_S1), psp_load_u16(reg(R_S2)));
      psp_store_u16(reg(R_S1) + 2, reg(R_S0));
      psp_store_u16(reg(R_S1) + 4, reg(R_V0));
      reg(R_S1) += 6;
      reg(R_S4) += 1;
    }
    reg(R_S2) += 2;
    reg(R_S3) += 1;
  }
  KIT_LABEL(0x0885c7f0);
  reg(R_V0) = reg(R_S4);
  for (u32 i = 0; i < 6; ++i) kit::restore(R_S0 + i, 4 + 4 * i);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
