// The equipment box's queries and the saved sets' references: entries counted, walked and
// indexed by kind filter, and the box indices of the equipped pieces and the twenty sets kept in
// step when two entries change places or one goes away. Guest thread of the lobby task only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/talk_window/equipment_box.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/equip_set.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {
namespace {

constexpr u32 NO_INDEX = 0xFFFF;
constexpr u32 SET_SLOTS = 6;

u32 set_address(u32 s) { return game_state() + GAME_STATE_EQUIP_SETS + EQUIP_SET_SIZE * s; }

// The exchange of A and B in one stored index.
void swap_ref(u32 at, u32 a, u32 b) {
  const u32 v = psp_load_u16(at);
  if (v == a) {
    psp_store_u16(at, b);
  } else if (v == b) {
    psp_store_u16(at, a);
  }
}

}  // namespace

// 0x09aea558 equip_box_count_kind: a1 = the kind filter; v0 = the matching entries of the box.
// s0 = the filter, s1 = the capacity; t0 = the index, v1 = the count.
constexpr kit::frame_layout EQUIP_BOX_COUNT_KIND_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(equip_box_count_kind, inner(0x09aea598), inner(0x09aea5dc), inner(0x09aea618));
KIT_BODY(equip_box_count_kind) {
  KIT_BEGIN(equip_box_count_kind);
  KIT_FRAME_OPEN(EQUIP_BOX_COUNT_KIND_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(1, eboot::record_value_times_100);
  reg(R_S1) = kit::sext16(reg(R_V0));
  reg(R_V1) = 0;
  if (!kit::slt(0, reg(R_S1))) goto done;
  reg(R_T0) = 0;
  KIT_LABEL(0x09aea598);  // entry t0
entry:
  if (equip_box::matches(equip_box::entry(reg(R_T0)), reg(R_S0))) reg(R_V1) = kit::add(reg(R_V1), 1);
  KIT_LABEL(0x09aea5dc);  // the next entry
  reg(R_T0) = kit::add(reg(R_T0), 1);
  if (kit::slt(reg(R_T0), reg(R_S1))) goto entry;
  KIT_LABEL(0x09aea618);  // v1 = the count
done:
  reg(R_V0) = reg(R_V1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aea638 equip_box_next_of_kind: a1 = the kind filter, a2 = the cursor word (a box index);
// v0 = the next matching entry (the cursor then one past it), or 0. s0 = the filter, s1 = the
// cursor word, s2 = the capacity; t0 = the index.
constexpr kit::frame_layout EQUIP_BOX_NEXT_OF_KIND_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(equip_box_next_of_kind, inner(0x09aea694), inner(0x09aea6f0), inner(0x09aea740), inner(0x09aea744),
            inner(0x09aea748));
KIT_BODY(equip_box_next_of_kind) {
  KIT_BEGIN(equip_box_next_of_kind);
  KIT_FRAME_OPEN(EQUIP_BOX_NEXT_OF_KIND_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(1, eboot::record_value_times_100);
  reg(R_S2) = kit::sext16(reg(R_V0));
  reg(R_T0) = psp_load_u32(reg(R_S1));
  // A cursor outside 0..capacity-1 (a negative one too) names no box entry.
  if (kit::as_signed(reg(R_T0)) < 0 || !kit::slt(reg(R_T0), reg(R_S2))) goto none;
  KIT_LABEL(0x09aea694);  // entry t0
entry:
  psp_store_u32(reg(R_S1), kit::add(psp_load_u32(reg(R_S1)), 1));
  if (equip_box::matches(equip_box::entry(reg(R_T0)), reg(R_S0))) goto found;
  KIT_LABEL(0x09aea6f0);  // the next entry
  reg(R_T0) = kit::add(reg(R_T0), 1);
  if (reg(R_T0) != reg(R_S2)) goto entry;
  goto none;
  KIT_LABEL(0x09aea740);  // found: entry t0
found:
  reg(R_V0) = equip_box::entry(reg(R_T0));
  goto done;
  KIT_LABEL(0x09aea744);  // nothing
none:
  reg(R_V0) = 0;
  KIT_LABEL(0x09aea748);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aea760 equip_box_index_at: a1 = the list category, a2 = the position n; v0 = the box index
// of the n-th matching entry (the last one for n out of range), 0xFFFF when none matches.
// s0 = the filter, s1 = n, s2 = the count, s3 = the step; the cursor word at sp+0.
constexpr kit::frame_layout EQUIP_BOX_INDEX_AT_FRAME{
    32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_ENTRIES(equip_box_index_at, inner(0x09aea7b0), inner(0x09aea7d8));
KIT_BODY(equip_box_index_at) {
  KIT_BEGIN(equip_box_index_at);
  KIT_FRAME_OPEN(EQUIP_BOX_INDEX_AT_FRAME);
  reg(R_S0) = psp_load_u32(BOX_CATEGORY_FILTERS + 4 * reg(R_A1));
  reg(R_S1) = reg(R_A2);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(1, equip_box_count_kind);
  reg(R_S2) = reg(R_V0);
  if (!kit::slt(0, reg(R_S2))) {
    reg(R_V0) = NO_INDEX;
    goto done;
  }
  psp_store_u32(reg(R_SP), 0);
  reg(R_S3) = 0;
  KIT_LABEL(0x09aea7b0);  // step s3
step:
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = reg(R_SP);
  KIT_CALL_NOADDR(2, equip_box_next_of_kind);
  if (reg(R_S3) != reg(R_S1)) {
    reg(R_S3) = kit::add(reg(R_S3), 1);
    if (kit::slt(reg(R_S3), reg(R_S2))) goto step;
  }
  KIT_LABEL(0x09aea7d8);  // the cursor names the entry after the one found
  reg(R_V0) = kit::sub(psp_load_u32(reg(R_SP)), 1) & 0xFFFF;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aea800 equip_box_swap_refs: a1 = box index A, a2 = box index B. Every equipped and saved
// index that named A names B and the other way round. t0 = the set, t1 = the halfword offset.
KIT_ENTRIES(equip_box_swap_refs, inner(0x09aea8d8), inner(0x09aea8fc));
KIT_BODY(equip_box_swap_refs) {
  KIT_BEGIN(equip_box_swap_refs);
  reg(R_A1) &= 0xFFFF;
  reg(R_A2) &= 0xFFFF;
  for (u32 k : {1u, 2u, 3u, 4u, 5u, 0u}) {
    swap_ref(game_state() + GAME_STATE_EQUIPPED_SLOTS + 2 * k, reg(R_A1), reg(R_A2));
  }
  reg(R_T0) = 0;
  KIT_LABEL(0x09aea8d8);  // set t0
set:
  reg(R_T1) = 0;
  KIT_LABEL(0x09aea8fc);  // halfword t1 of set t0
slot:
  swap_ref(kit::add(set_address(reg(R_T0)), reg(R_T1)), reg(R_A1), reg(R_A2));
  reg(R_T1) = kit::add(reg(R_T1), 2);
  if (reg(R_T1) < 2 * SET_SLOTS) goto slot;
  reg(R_T0) = kit::add(reg(R_T0), 1);
  if (reg(R_T0) < EQUIP_SET_COUNT) goto set;
  KIT_RETURN();
  KIT_END();
}

// 0x09aea948 equip_sets_drop_ref: a1 = box index X, a2 bit 0 = test only. The sets' references
// to X cleared (a set whose weapon it is emptied); v0 = 1 when a set named it. t0 = the set,
// t1 = the armour halfword, v0 = the result.
KIT_ENTRIES(equip_sets_drop_ref, inner(0x09aea96c), inner(0x09aea9a8), inner(0x09aea9dc), inner(0x09aea9ec));
KIT_BODY(equip_sets_drop_ref) {
  KIT_BEGIN(equip_sets_drop_ref);
  reg(R_A1) &= 0xFFFF;
  reg(R_V0) = 0;
  reg(R_T0) = 0;
  KIT_LABEL(0x09aea96c);  // set t0
set:
  if (psp_load_u16(set_address(reg(R_T0)) + EQUIP_SET_WEAPON) == reg(R_A1)) {
    reg(R_V0) = 1;
    if ((reg(R_A2) & 1) != 0) goto done;
    for (u32 i = 0; i < 2 * SET_SLOTS; i += 2) psp_store_u16(set_address(reg(R_T0)) + i, NO_INDEX);
    goto next;
  }
  reg(R_T1) = EQUIP_SET_ARMOUR;
  KIT_LABEL(0x09aea9a8);  // armour halfword t1
armour:
  if (psp_load_u16(kit::add(set_address(reg(R_T0)), reg(R_T1))) == reg(R_A1)) {
    reg(R_V0) = 1;
    if ((reg(R_A2) & 1) != 0) goto done;
    psp_store_u16(kit::add(set_address(reg(R_T0)), reg(R_T1)), NO_INDEX);
    goto next;
  }
  reg(R_T1) = kit::add(reg(R_T1), 2);
  if (reg(R_T1) < 2 * SET_SLOTS) goto armour;
  KIT_LABEL(0x09aea9dc);  // the next set
next:
  reg(R_T0) = kit::add(reg(R_T0), 1);
  if (reg(R_T0) < EQUIP_SET_COUNT) goto set;
  KIT_LABEL(0x09aea9ec);  // v0 = the result
done:
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
