// The random scroll part (area record kind 2): its initialiser, the start and running states that
// alternate random pauses with timed passes of a random variant, the draw queueing while it runs,
// the draw and the destructor. Only with the CPU token.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_sub.h"

#include "game/eboot/graphics_base/ge_list.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_queue.h"
#include "game/game_sub/object_classes_4/random_scroll_part.h"

namespace game::game_sub {

namespace {

u32 random_scroll_params(u32 self) { return psp_load_u32(self + AREA_SUB_RECORD_PLACEMENT); }

// The variant from the roll in v0: its low 16 bits modulo the variant count (signed; a count of
// 0 leaves the roll).
void random_scroll_pick_variant(u32 self) {
  kit::div(kit::reg(R_V0) & 0xFFFF, kit::sext16(psp_load_u16(random_scroll_params(self) + AREA_RANDOM_SCROLL_PART_PLACEMENT_VARIANTS)));
  psp_store_u16(self + AREA_RANDOM_SCROLL_PART_VARIANT, guest_regs.hi);
}

// The pause from the roll in v0: the shortest pause plus the roll modulo the spread (a spread of
// 0 leaves the roll).
void random_scroll_pick_pause(u32 self) {
  const u32 params = random_scroll_params(self);
  kit::divu(kit::reg(R_V0) & 0xFFFF, psp_load_u16(params + AREA_RANDOM_SCROLL_PART_PLACEMENT_PAUSE_SPREAD));
  psp_store_u16(self + AREA_RANDOM_SCROLL_PART_PAUSE, psp_load_u16(params + AREA_RANDOM_SCROLL_PART_PLACEMENT_PAUSE_MIN) + guest_regs.hi);
}

// The phase counter stepped on, as the halfword it is stored as.
u32 random_scroll_step_counter(u32 self) {
  psp_store_u16(self + AREA_RANDOM_SCROLL_PART_COUNTER, psp_load_u16(self + AREA_RANDOM_SCROLL_PART_COUNTER) + 1);
  return psp_load_u16(self + AREA_RANDOM_SCROLL_PART_COUNTER);
}

}  // namespace

// 0x09cbb470 random_scroll_part_init: a0 record, a1 the creator's word, a2 its placement.
KIT_ENTRIES(random_scroll_part_init);
KIT_BODY(random_scroll_part_init) {
  KIT_BEGIN(random_scroll_part_init);
  AREA_LEAF_INIT_OPEN(RANDOM_SCROLL_START_STATE);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_INIT_FLAGS, kit::reg(R_S1));
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_PLACEMENT, kit::reg(R_S2));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cbb510 random_scroll_part_draw: a0 record; the pass's variant part at the record's
// position with the v offset the phase counter gives. 80-byte frame: the matrix at +0, s0
// (record) +64, s1 (part) +68, ra +72.
constexpr kit::frame_layout RANDOM_SCROLL_PART_DRAW_FRAME{80, {{R_S0, 64}, {R_S1, 68}, {R_RA, 72}}};
KIT_ENTRIES(random_scroll_part_draw);
KIT_BODY(random_scroll_part_draw) {
  KIT_BEGIN(random_scroll_part_draw);
  KIT_FRAME_OPEN(RANDOM_SCROLL_PART_DRAW_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::add(kit::sext16(psp_load_u16(kit::reg(R_S0) + AREA_RANDOM_SCROLL_PART_VARIANT)),
                            kit::sext16(psp_load_u16(random_scroll_params(kit::reg(R_S0)) + AREA_RANDOM_SCROLL_PART_PLACEMENT_FIRST_PART))) &
                   0xFF;
  ge_emit(0xDBFF0006);
  for (u32 i = 0; i < 16; ++i) {
    psp_store_float(kit::reg(R_SP) + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
  }
  for (u32 i = 0; i < 3; ++i) {
    psp_store_u32(kit::reg(R_SP) + 48 + 4 * i, psp_load_u32(kit::reg(R_S0) + AREA_RANDOM_SCROLL_PART_POSITION + 4 * i));
  }
  kit::reg(R_A0) = kit::reg(R_SP);
  kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL) + 16;
  KIT_CALL_NOADDR(1, eboot::world_matrix_scaled_load);
  {
    const f32 v = kit::div_s(static_cast<f32>(kit::as_signed(psp_load_u16(kit::reg(R_S0) + AREA_RANDOM_SCROLL_PART_COUNTER))),
                             static_cast<f32>(kit::as_signed(
                                 psp_load_u16(random_scroll_params(kit::reg(R_S0)) + AREA_RANDOM_SCROLL_PART_PLACEMENT_PASS_LENGTH))));
    ge_emit(0x4B000000 | kit::srl(std::bit_cast<u32>(v), 8));
  }
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_SET_RECORD);
  kit::reg(R_A3) = kit::reg(R_S1);
  KIT_CALL_NOADDR(2, eboot::model_draw);
  ge_emit(0xDBFF8007);
  ge_emit(0x4B000000);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cbb6a0 random_scroll_part_queue_draw: a0 record; into layer 6 at its position while it runs.
KIT_ENTRIES(random_scroll_part_queue_draw);
KIT_BODY(random_scroll_part_queue_draw) {
  KIT_BEGIN(random_scroll_part_queue_draw);
  AREA_LEAF_QUEUE_WHILE_RUNNING(RANDOM_SCROLL_RUNNING_STATE, AREA_RANDOM_SCROLL_PART_LAYER,
                                kit::reg(R_S0) + AREA_RANDOM_SCROLL_PART_POSITION);
  KIT_END();
}

// 0x09cbb720 random_scroll_part_start: a0 record; the first variant and pause, the counters and
// position cleared, the leaf's own slot +24, then the running state. The record lives in s0
// (16-byte frame: s0 +0, ra +12).
constexpr kit::frame_layout RANDOM_SCROLL_PART_START_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(random_scroll_part_start);
KIT_BODY(random_scroll_part_start) {
  KIT_BEGIN(random_scroll_part_start);
  KIT_FRAME_OPEN(RANDOM_SCROLL_PART_START_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  random_scroll_pick_variant(kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  random_scroll_pick_pause(kit::reg(R_S0));
  psp_store_u16(kit::reg(R_S0) + AREA_RANDOM_SCROLL_PART_PHASE, AREA_RANDOM_SCROLL_PART_PHASE_PAUSE);
  psp_store_u16(kit::reg(R_S0) + AREA_RANDOM_SCROLL_PART_COUNTER, 0);
  for (u32 i = 0; i < 4; ++i) psp_store_float(kit::reg(R_S0) + AREA_RANDOM_SCROLL_PART_POSITION + 4 * i, 0.0f);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_VTABLE) + AREA_SUB_RECORD_VT_START));
  AREA_LEAF_STATE_SET(4, kit::reg(R_S0), RANDOM_SCROLL_RUN_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cbb840 random_scroll_part_run: a0 record; the phase's counter steps on, and at the phase's
// end the other phase starts with a new random variant (a pass) or pause. The record lives in
// s0 (16-byte frame: s0 +0, ra +12).
constexpr kit::frame_layout RANDOM_SCROLL_PART_RUN_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(random_scroll_part_run);
KIT_BODY(random_scroll_part_run) {
  KIT_BEGIN(random_scroll_part_run);
  KIT_FRAME_OPEN(RANDOM_SCROLL_PART_RUN_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (kit::sext16(psp_load_u16(kit::reg(R_S0) + AREA_RANDOM_SCROLL_PART_PHASE)) == AREA_RANDOM_SCROLL_PART_PHASE_PAUSE) {
    if (random_scroll_step_counter(kit::reg(R_S0)) >= psp_load_u16(kit::reg(R_S0) + AREA_RANDOM_SCROLL_PART_PAUSE)) {
      psp_store_u16(kit::reg(R_S0) + AREA_RANDOM_SCROLL_PART_PHASE, AREA_RANDOM_SCROLL_PART_PHASE_PASS);
      psp_store_u16(kit::reg(R_S0) + AREA_RANDOM_SCROLL_PART_COUNTER, 0);
      KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      random_scroll_pick_variant(kit::reg(R_S0));
    }
  } else if (kit::sext16(psp_load_u16(kit::reg(R_S0) + AREA_RANDOM_SCROLL_PART_PHASE)) == AREA_RANDOM_SCROLL_PART_PHASE_PASS) {
    if (random_scroll_step_counter(kit::reg(R_S0)) >=
        psp_load_u16(random_scroll_params(kit::reg(R_S0)) + AREA_RANDOM_SCROLL_PART_PLACEMENT_PASS_LENGTH)) {
      psp_store_u16(kit::reg(R_S0) + AREA_RANDOM_SCROLL_PART_PHASE, AREA_RANDOM_SCROLL_PART_PHASE_PAUSE);
      psp_store_u16(kit::reg(R_S0) + AREA_RANDOM_SCROLL_PART_COUNTER, 0);
      KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      random_scroll_pick_pause(kit::reg(R_S0));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cbb930 random_scroll_part_destruct: a0 record or 0, a1 flag (ignored); v0 = a0.
KIT_BODY(random_scroll_part_destruct) {
  KIT_ENTER(random_scroll_part_destruct);
  area_leaf_destruct(RANDOM_SCROLL_VTABLE);
  KIT_RETURN();
}

}  // namespace game::game_sub
