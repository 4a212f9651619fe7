// The scrolling area part (area record kind 0): its initialiser, the start and running states
// that count the texture scroll frames, the draw queueing while it runs and its destructor. Only
// with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_queue.h"
#include "game/game_sub/object_classes_4/area_leaf_start.h"
#include "game/game_sub/object_classes_4/scroll_part.h"

namespace game::game_sub {

namespace {

void scroll_part_clear(u32 self) {
  psp_store_u16(self + AREA_SCROLL_PART_U_COUNTER, 0);
  psp_store_u16(self + AREA_SCROLL_PART_V_COUNTER, 0);
}

}  // namespace

// 0x09cba4e0 scroll_part_init: a0 record, a1 its placement.
KIT_ENTRIES(scroll_part_init);
KIT_BODY(scroll_part_init) {
  KIT_BEGIN(scroll_part_init);
  AREA_LEAF_INIT_OPEN(SCROLL_PART_START_STATE);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_PLACEMENT, kit::reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cba9e8 scroll_part_queue_draw: a0 record; into layer 7 at the placement's position, only
// while the running state is installed.
KIT_ENTRIES(scroll_part_queue_draw);
KIT_BODY(scroll_part_queue_draw) {
  KIT_BEGIN(scroll_part_queue_draw);
  AREA_LEAF_QUEUE_WHILE_RUNNING(SCROLL_PART_RUNNING_STATE, AREA_SCROLL_PART_LAYER,
                                psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_PLACEMENT) + AREA_SCROLL_PART_PLACEMENT_POSITION);
  KIT_END();
}

// 0x09cbaa70 scroll_part_start: a0 record; the counters restart, the leaf's own slot +24 runs
// and the running state follows.
KIT_ENTRIES(scroll_part_start);
KIT_BODY(scroll_part_start) {
  KIT_BEGIN(scroll_part_start);
  AREA_LEAF_START(scroll_part_clear(kit::reg(R_S0)), SCROLL_PART_RUN_STATE);
  KIT_END();
}

// 0x09cbaaf0 scroll_part_run: a0 record; each counter steps on modulo its period (signed; a
// period of 0 keeps the stepped value, as the divide leaves it).
KIT_BODY(scroll_part_run) {
  KIT_ENTER(scroll_part_run);
  const u32 self = kit::reg(R_A0);
  const u32 placement = psp_load_u32(self + AREA_SUB_RECORD_PLACEMENT);
  kit::div(psp_load_u16(self + AREA_SCROLL_PART_U_COUNTER) + 1,
           kit::sext16(psp_load_u16(placement + AREA_SCROLL_PART_PLACEMENT_U_PERIOD)));
  psp_store_u16(self + AREA_SCROLL_PART_U_COUNTER, guest_regs.hi);
  kit::div(psp_load_u16(self + AREA_SCROLL_PART_V_COUNTER) + 1,
           kit::sext16(psp_load_u16(placement + AREA_SCROLL_PART_PLACEMENT_V_PERIOD)));
  psp_store_u16(self + AREA_SCROLL_PART_V_COUNTER, guest_regs.hi);
  KIT_RETURN();
}

// 0x09cbab30 scroll_part_destruct: a0 record or 0, a1 flag (ignored); v0 = a0.
KIT_BODY(scroll_part_destruct) {
  KIT_ENTER(scroll_part_destruct);
  area_leaf_destruct(SCROLL_PART_VTABLE);
  KIT_RETURN();
}

}  // namespace game::game_sub
