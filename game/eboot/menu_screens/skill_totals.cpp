// The skill totals of a character's worn equipment, kept in the MenuContext for the equipment
// screens: list A (display order, descending keys) from the character, list B (skill-id order)
// from a compare record, whose points set list A's up and down markers; and list A's page count.
#include "game/kit/prelude.h"

#include "game/eboot/menu_screens/skill_totals.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 CHARACTER_WEAPON = 1256;
constexpr u32 STATE_IN_USE = 0x80, STATE_ACTIVE = 0x01, STATE_ID1 = 0x82;
constexpr u32 MARK_ACTIVE = 3, MARK_LOWER = 2, MARK_HIGHER = 4;

// The six point bytes +4..+9 come from these slots of the record, in this order; the third is
// the pair of kinds 1 and 2 (through equip_pair_dispatch, which takes the record itself).
constexpr u32 POINT_SLOTS[6] = {1256, 1280, 0, 1304, 1316, 1268};
constexpr u32 PAIR_POINTS = 2;   // index of the pair in POINT_SLOTS
constexpr u32 ID1_SLOTS[6] = {1256, 1280, 1292, 1304, 1316, 1268};

u32 equipment() { return psp_load_u32(EQUIPMENT_DATA_PTR); }
u32 list_a(u32 ctx) { return ctx + MENU_CONTEXT_SKILL_LIST_A; }
u32 list_b(u32 ctx) { return ctx + MENU_CONTEXT_SKILL_LIST_B; }
u32 entry_at(u32 list, u32 i) { return list + SKILL_TOTAL_ENTRY_SIZE * i; }

// The weapon EquipSlot of `record` into the context's copy, field by field.
void weapon_copy(u32 ctx, u32 record) {
  const u32 from = record + CHARACTER_WEAPON, to = ctx + MENU_CONTEXT_WEAPON_COPY;
  psp_store_u8(to, psp_load_u8(from));
  psp_store_u8(to + 1, psp_load_u8(from + 1));
  for (u32 h = 2; h < 12; h += 2) psp_store_u16(to + h, psp_load_u16(from + h));
}

void entry_copy(u32 to, u32 from) {
  for (u32 b = 0; b < SKILL_TOTAL_ENTRY_SIZE; ++b) psp_store_u8(to + b, psp_load_u8(from + b));
}

bool points_all_zero(u32 entry) {
  for (u32 i = 0; i < 6; ++i) {
    if (psp_load_u8(entry + SKILL_TOTAL_ENTRY_POINTS + i) != 0) return false;
  }
  return true;
}

}  // namespace

// 0x08826f80 skill_totals_page_count: a0 the MenuContext, a1 entries per page. 1 for an empty
// list A, else (n - 1) / a1 + 1 (signed) as a byte. At the counting loop 0x08826f88 v1 walks
// the entries and v0 counts. A leaf.
KIT_ENTRIES(skill_totals_page_count, inner(0x08826f88));
KIT_BODY(skill_totals_page_count) {
  KIT_BEGIN(skill_totals_page_count);
  reg(R_V1) = list_a(reg(R_A0));
  reg(R_V0) = 0;
  KIT_LABEL(0x08826f88);  // the counting loop
  while (reg(R_V0) < SKILL_TOTAL_ENTRY_LIST_ENTRIES && psp_load_u8(reg(R_V1) + SKILL_TOTAL_ENTRY_STATE) != 0) {
    reg(R_V0) = reg(R_V0) + 1;
    reg(R_V1) = reg(R_V1) + SKILL_TOTAL_ENTRY_SIZE;
  }
  if (reg(R_V0) == 0) {
    reg(R_V0) = 1;
  } else {
    kit::div(reg(R_V0) - 1, reg(R_A1));
    reg(R_V0) = (guest_regs.lo + 1) & 0xFF;
  }
  KIT_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME32{32, {{R_S0, 4}, {R_S1, 8}, {R_S2, 12}, {R_S3, 16}, {R_S4, 20}, {R_RA, 28}}};

// 0x08826fcc skill_totals_rebuild: a0 the MenuContext, a1 the character record, a2 a compare
// record T or 0. The weapon copy, list B from T (ids 2..99), list A cleared and filled from the
// character (ids 1..99). 32-byte frame: s0 +4 (the context), s1 +8 (the record), s2 +12 (T),
// s3 +16 (the skill id), s4 +20 (the current entry), s5 +24 (entries filled), ra +28. The
// entries: 0x08827044 list B's loop head, 0x088270a0 and 0x088270b4 the clear of its rest (set-up
// and loop head), 0x088270f8 and 0x088270fc the clear of list A (set-up and loop head),
// 0x0882714c the insertion loop's head.
constexpr kit::frame_layout SKILL_TOTALS_REBUILD_FRAME{
    32, {{R_S0, 4}, {R_S1, 8}, {R_S2, 12}, {R_S3, 16}, {R_S4, 20}, {R_S5, 24}, {R_RA, 28}}};
KIT_ENTRIES(skill_totals_rebuild, inner(0x08827044), inner(0x088270a0), inner(0x088270b4),
            inner(0x088270f8), inner(0x088270fc), inner(0x0882714c));
KIT_BODY(skill_totals_rebuild) {
  KIT_BEGIN(skill_totals_rebuild);
  KIT_FRAME_OPEN(SKILL_TOTALS_REBUILD_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  weapon_copy(reg(R_S0), reg(R_S1));
  if (reg(R_S2) == 0) goto list_a_clear;
  reg(R_S3) = 2;
  reg(R_S4) = list_b(reg(R_S0));
  reg(R_S5) = 0;
  KIT_LABEL(0x08827044);  // list B: one entry per skill with points
  while (reg(R_S3) < 100) {
    psp_store_u8(reg(R_S4) + SKILL_TOTAL_ENTRY_SKILL, reg(R_S3));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S2);
    reg(R_A2) = reg(R_S4);
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(1, skill_total_entry_fill);
    if (reg(R_V0) == 1) {
      reg(R_S5) = reg(R_S5) + 1;
      reg(R_S4) = reg(R_S4) + SKILL_TOTAL_ENTRY_SIZE;
      if (reg(R_S5) >= SKILL_TOTAL_ENTRY_LIST_ENTRIES) break;
    }
    reg(R_S3) = reg(R_S3) + 1;
  }
  KIT_LABEL(0x088270a0);  // the rest of list B is free
  reg(R_V1) = reg(R_S5);
  KIT_LABEL(0x088270b4);
  for (; reg(R_V1) < SKILL_TOTAL_ENTRY_LIST_ENTRIES; reg(R_V1) = reg(R_V1) + 1) {
    psp_store_u8(entry_at(list_b(reg(R_S0)), reg(R_V1)) + SKILL_TOTAL_ENTRY_STATE, 0);
  }
  if (psp_load_u16(reg(R_S0) + MENU_CONTEXT_WEAPON_COPY + 2) == 0) weapon_copy(reg(R_S0), reg(R_S2));
list_a_clear:
  KIT_LABEL(0x088270f8);  // list A emptied
  reg(R_V1) = 0;
  KIT_LABEL(0x088270fc);
  for (; reg(R_V1) < SKILL_TOTAL_ENTRY_LIST_ENTRIES; reg(R_V1) = reg(R_V1) + 1) {
    psp_store_u8(entry_at(list_a(reg(R_S0)), reg(R_V1)) + SKILL_TOTAL_ENTRY_STATE, 0);
  }
  reg(R_S3) = 1;
  KIT_LABEL(0x0882714c);  // list A filled in skill-id order
  while (reg(R_S3) < 100) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S3);
    reg(R_A3) = reg(R_S2);
    KIT_CALL_NOADDR(2, skill_total_insert_sorted);
    reg(R_S3) = reg(R_S3) + 1;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08827194 skill_total_entry_fill: a0 the MenuContext, a1 a record, a2 an entry E (+3 the
// skill id), a3 the compare flag. The six points, the sum, the active state and markers, the
// key, and with the flag the markers against list B. v0 = 1 when filled, 0 without points (E
// then keeps its other bytes). 32-byte frame: s0 +4 (the context), s1 +8 (the record), s2 +12
// (E), s3 +16 (the flag), s4 +20 (the point being fetched), ra +28. The entries: 0x088273a4 the
// key's sum part (the markers set), 0x088273d0 the search of list B, 0x08827414 and 0x08827420
// the comparison with the found entry (set-up and loop head), 0x0882742c the marking by sign,
// 0x08827460 the shared return of 1.
KIT_ENTRIES(skill_total_entry_fill, inner(0x088273a4), inner(0x088273d0), inner(0x08827414),
            inner(0x08827420), inner(0x0882742c), inner(0x08827460));
KIT_BODY(skill_total_entry_fill) {
  KIT_BEGIN(skill_total_entry_fill);
  if (psp_load_u8(reg(R_A2) + SKILL_TOTAL_ENTRY_SKILL) == 1) KIT_TAIL(skill_total_entry_fill_id1);
  KIT_FRAME_OPEN(FRAME32);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  for (reg(R_S4) = 0; reg(R_S4) < 6; reg(R_S4) = reg(R_S4) + 1) {
    reg(R_A0) = equipment();
    reg(R_A2) = psp_load_u8(reg(R_S2) + SKILL_TOTAL_ENTRY_SKILL);
    if (reg(R_S4) == PAIR_POINTS) {
      reg(R_A1) = reg(R_S1);
      KIT_CALL_NOADDR(1, equip_pair_dispatch);
    } else {
      reg(R_A1) = reg(R_S1) + POINT_SLOTS[reg(R_S4)];
      KIT_CALL_NOADDR(2, equip_kind_dispatch_d);
    }
    psp_store_u8(reg(R_S2) + SKILL_TOTAL_ENTRY_POINTS + reg(R_S4), reg(R_V0));
  }
  if (points_all_zero(reg(R_S2))) {
    reg(R_V0) = 0;
    goto out;
  }
  {
    u32 sum = 0;
    for (u32 i = 0; i < 6; ++i) sum = kit::add(sum, psp_load_u8(reg(R_S2) + SKILL_TOTAL_ENTRY_POINTS + i));
    psp_store_u8(reg(R_S2) + SKILL_TOTAL_ENTRY_STATE, STATE_IN_USE);
    psp_store_u8(reg(R_S2) + SKILL_TOTAL_ENTRY_SUM, sum);
  }
  reg(R_S4) = 0;  // the key
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = psp_load_u8(reg(R_S2) + SKILL_TOTAL_ENTRY_SKILL);
  KIT_CALL_NOADDR(3, player_skill_value_get);
  if (reg(R_V0) != 0) {
    psp_store_u8(reg(R_S2) + SKILL_TOTAL_ENTRY_STATE, psp_load_u8(reg(R_S2) + SKILL_TOTAL_ENTRY_STATE) | STATE_ACTIVE);
    reg(R_S4) = 0x8000;
    for (u32 i = 0; i < 7; ++i) psp_store_u8(reg(R_S2) + SKILL_TOTAL_ENTRY_MARKS + i, MARK_ACTIVE);
  } else {
    for (u32 i = 0; i < 7; ++i) psp_store_u8(reg(R_S2) + SKILL_TOTAL_ENTRY_MARKS + i, 0);
  }
  KIT_LABEL(0x088273a4);  // the key: active, then the sum's rank, then the id
  {
    const u32 sum = kit::sext8(psp_load_u8(reg(R_S2) + SKILL_TOTAL_ENTRY_SUM));
    const u32 rank = kit::as_signed(sum) >= 0 ? kit::add(sum, 128) : kit::neg(sum);
    const u32 key = kit::add(kit::add(reg(R_S4), kit::mul(rank, 128)), psp_load_u8(reg(R_S2) + SKILL_TOTAL_ENTRY_SKILL));
    psp_store_u16(reg(R_S2) + SKILL_TOTAL_ENTRY_KEY, key);
  }
  if (reg(R_S3) == 0) goto filled;
  reg(R_V1) = list_b(reg(R_S0));
  reg(R_A0) = 0;
  KIT_LABEL(0x088273d0);  // the search of list B for the same skill
  for (; reg(R_A0) < SKILL_TOTAL_ENTRY_LIST_ENTRIES; reg(R_A0) = reg(R_A0) + 1, reg(R_V1) = reg(R_V1) + SKILL_TOTAL_ENTRY_SIZE) {
    if (psp_load_u8(reg(R_V1) + SKILL_TOTAL_ENTRY_STATE) == 0) break;
    if (psp_load_u8(reg(R_V1) + SKILL_TOTAL_ENTRY_SKILL) == psp_load_u8(reg(R_S2) + SKILL_TOTAL_ENTRY_SKILL)) goto found;
  }
  reg(R_A0) = 0;
  KIT_LABEL(0x0882742c);  // absent from list B: marked by the sign of each point
  for (; reg(R_A0) < 6; reg(R_A0) = reg(R_A0) + 1) {
    const s32 p = kit::as_signed(kit::sext8(psp_load_u8(reg(R_S2) + SKILL_TOTAL_ENTRY_POINTS + reg(R_A0))));
    if (p > 0) psp_store_u8(reg(R_S2) + SKILL_TOTAL_ENTRY_MARKS + reg(R_A0), MARK_HIGHER);
    if (p < 0) psp_store_u8(reg(R_S2) + SKILL_TOTAL_ENTRY_MARKS + reg(R_A0), MARK_LOWER);
  }
  goto filled;
found:
  KIT_LABEL(0x08827414);  // against the compare record's entry
  reg(R_A0) = 0;
  KIT_LABEL(0x08827420);
  for (; reg(R_A0) < 6; reg(R_A0) = reg(R_A0) + 1) {
    const s32 b = kit::as_signed(kit::sext8(psp_load_u8(reg(R_V1) + SKILL_TOTAL_ENTRY_POINTS + reg(R_A0))));
    const s32 e = kit::as_signed(kit::sext8(psp_load_u8(reg(R_S2) + SKILL_TOTAL_ENTRY_POINTS + reg(R_A0))));
    if (b < e) psp_store_u8(reg(R_S2) + SKILL_TOTAL_ENTRY_MARKS + reg(R_A0), MARK_HIGHER);
    if (e < b) psp_store_u8(reg(R_S2) + SKILL_TOTAL_ENTRY_MARKS + reg(R_A0), MARK_LOWER);
  }
filled:
  KIT_LABEL(0x08827460);
  reg(R_V0) = 1;
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0882747c skill_total_entry_fill_id1: a1 a record, a2 the entry. The entry of skill id 1:
// +4..+9 = 1 where the slot's value for id 1 is positive, state 0x82, sum and key 0; v0 = 0 when
// no slot gives it. 16-byte frame: s0 +0 (the record), s1 +4 (the entry), s2 +8 (the slot
// index), ra +12.
constexpr kit::frame_layout FRAME_OF_SKILL_TOTAL_ENTRY_FILL_ID1{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(skill_total_entry_fill_id1);
KIT_BODY(skill_total_entry_fill_id1) {
  KIT_BEGIN(skill_total_entry_fill_id1);
  KIT_FRAME_OPEN(FRAME_OF_SKILL_TOTAL_ENTRY_FILL_ID1);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  for (reg(R_S2) = 0; reg(R_S2) < 6; reg(R_S2) = reg(R_S2) + 1) {
    reg(R_A0) = equipment();
    reg(R_A1) = reg(R_S0) + ID1_SLOTS[reg(R_S2)];
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(1, equip_kind_dispatch_d);
    psp_store_u8(reg(R_S1) + SKILL_TOTAL_ENTRY_POINTS + reg(R_S2), kit::as_signed(kit::sext8(reg(R_V0))) > 0 ? 1 : 0);
  }
  if (points_all_zero(reg(R_S1))) {
    reg(R_V0) = 0;
  } else {
    psp_store_u8(reg(R_S1) + SKILL_TOTAL_ENTRY_STATE, STATE_ID1);
    psp_store_u8(reg(R_S1) + SKILL_TOTAL_ENTRY_SUM, 0);
    psp_store_u16(reg(R_S1) + SKILL_TOTAL_ENTRY_KEY, 0);
    reg(R_V0) = 1;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088275b0 skill_total_insert_sorted: a0 the MenuContext, a1 the record, a2 the skill id, a3
// the compare flag. Fills a local entry L (sp+28) and inserts it into list A in front of the
// first entry whose key is not above its own; dropped when list A is full. 48-byte frame: s0 +0
// (the context), s1 +4 (the scan entry P), s2 +8 (the first free entry F), s3 +12 (entries
// scanned), ra +16. The fill resumes at 0x088275e4; 0x08827600 is the free-entry search,
// 0x0882762c the scan's set-up, 0x08827654 its head, 0x08827688 the store into a free P,
// 0x088276b0 and 0x088276d0 the shift down (set-up and loop head), 0x08827704 the copy of one
// shifted entry, 0x08827724 the store of L after the shift, 0x08827734 the next scan entry,
// 0x0882773c and 0x08827740 the return.
constexpr kit::frame_layout SKILL_TOTAL_INSERT_SORTED_FRAME{48, {
    {R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 16}}};
KIT_ENTRIES(skill_total_insert_sorted, resume(0x088275e4), inner(0x08827600), inner(0x0882762c),
            inner(0x08827654), inner(0x08827688), inner(0x088276b0), inner(0x088276d0),
            inner(0x08827704), inner(0x08827724), inner(0x08827734), inner(0x0882773c),
            inner(0x08827740));
KIT_BODY(skill_total_insert_sorted) {
  KIT_BEGIN(skill_total_insert_sorted);
  KIT_FRAME_OPEN(SKILL_TOTAL_INSERT_SORTED_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_SP) + 28 + SKILL_TOTAL_ENTRY_SKILL, reg(R_A2));
  reg(R_A2) = reg(R_SP) + 28;
  KIT_CALL(0x088275dc, skill_total_entry_fill);
  if (reg(R_V0) != 1) goto out;
  reg(R_S2) = list_a(reg(R_S0));
  reg(R_S3) = 0;
  KIT_LABEL(0x08827600);  // the first free entry F
  for (; reg(R_S3) < SKILL_TOTAL_ENTRY_LIST_ENTRIES; reg(R_S3) = reg(R_S3) + 1, reg(R_S2) = reg(R_S2) + SKILL_TOTAL_ENTRY_SIZE) {
    if (psp_load_u8(reg(R_S2) + SKILL_TOTAL_ENTRY_STATE) == 0) break;
  }
  if (reg(R_S3) >= SKILL_TOTAL_ENTRY_LIST_ENTRIES) goto out;  // full: L is dropped
  KIT_LABEL(0x0882762c);
  reg(R_S1) = list_a(reg(R_S0));
  KIT_LABEL(0x08827654);  // the scan for L's place
  for (;;) {
    if (psp_load_u8(reg(R_S1) + SKILL_TOTAL_ENTRY_STATE) == 0) {
      KIT_LABEL(0x08827688);  // a free entry: L goes here
      entry_copy(reg(R_S1), reg(R_SP) + 28);
      goto out;
    }
    if (psp_load_u16(reg(R_SP) + 28 + SKILL_TOTAL_ENTRY_KEY) >= psp_load_u16(reg(R_S1) + SKILL_TOTAL_ENTRY_KEY)) {
      KIT_LABEL(0x088276b0);  // the entries P .. F - 1 one place down, the last first
      reg(R_V1) = reg(R_S2);
      KIT_LABEL(0x088276d0);
      while (reg(R_V1) != reg(R_S1)) {
        KIT_LABEL(0x08827704);
        entry_copy(reg(R_V1), reg(R_V1) - SKILL_TOTAL_ENTRY_SIZE);
        reg(R_V1) = reg(R_V1) - SKILL_TOTAL_ENTRY_SIZE;
      }
      KIT_LABEL(0x08827724);
      entry_copy(reg(R_S1), reg(R_SP) + 28);
      goto out;
    }
    KIT_LABEL(0x08827734);
    reg(R_S1) = reg(R_S1) + SKILL_TOTAL_ENTRY_SIZE;
  }
out:
  KIT_LABEL(0x0882773c);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x08827740);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
