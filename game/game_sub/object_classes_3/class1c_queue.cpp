// Class 0x1c's draw requests, one per record kind (links or particles), which hand every shown
// record's slot to render layer 7, and the end test over its particles' phases. The record
// count is the per-kind count table's signed entry; 0 or less is an empty run. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_3/class1c.h"

namespace game::game_sub {
namespace {

constexpr u32 CLASS1C_DRAW_LAYER = 7;

u32 record_count(u32 object) {
  return kit::sext16(psp_load_u16(CLASS1C_RECORD_COUNTS + 2 * psp_load_u8(object + MANAGED_OBJECT_VARIANT)));
}

}  // namespace

// The queue walk: a0 object; BYTES the record stride, SLOT its slot word. 16-byte frame: s0
// (object) +0, s1 (index) +4, s2 (count) +8, ra +12.
constexpr kit::frame_layout CLASS1C_QUEUE_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
#define CLASS1C_QUEUE(LOOP, END, BYTES, SLOT)                                                  \
  KIT_FRAME_OPEN(CLASS1C_QUEUE_FRAME);                                                         \
  reg(R_S0) = reg(R_A0);                                                                       \
  reg(R_S2) = record_count(reg(R_S0));                                                         \
  reg(R_S1) = 0;                                                                               \
  if (kit::as_signed(reg(R_S2)) <= 0) goto queue_end;                                          \
  KIT_LABEL(LOOP); /* record s1 */                                                             \
  queue_loop:                                                                                  \
  reg(R_A2) = psp_load_u32(reg(R_S0) + MANAGED_CLASS1C_RECORDS + (BYTES) * reg(R_S1) + (SLOT)); \
  if (reg(R_A2) != 0 && (psp_load_u32(reg(R_A2) + MANAGED_SLOT_FLAGS) & MANAGED_SLOT_HIDDEN) == 0) { \
    MANAGED_QUEUE_SLOT(1, CLASS1C_DRAW_LAYER, reg(R_A2));                                      \
  }                                                                                            \
  reg(R_S1) += 1;                                                                              \
  if (kit::as_signed(reg(R_S1)) < kit::as_signed(reg(R_S2))) goto queue_loop;                  \
  KIT_LABEL(END); /* the return */                                                             \
  queue_end:                                                                                   \
  KIT_FRAME_RETURN()

// 0x09ca4d90 class1c_queue_link_slots: a0 object of kind 0 or 11.
KIT_ENTRIES(class1c_queue_link_slots, inner(0x09ca4dc8), inner(0x09ca4e10));
KIT_BODY(class1c_queue_link_slots) {
  KIT_BEGIN(class1c_queue_link_slots);
  CLASS1C_QUEUE(0x09ca4dc8, 0x09ca4e10, CLASS1C_LINK_SIZE, CLASS1C_LINK_SLOT);
  KIT_END();
}

// 0x09ca4e28 class1c_queue_particle_slots: a0 object of a particle kind.
KIT_ENTRIES(class1c_queue_particle_slots, inner(0x09ca4e60), inner(0x09ca4ea8));
KIT_BODY(class1c_queue_particle_slots) {
  KIT_BEGIN(class1c_queue_particle_slots);
  CLASS1C_QUEUE(0x09ca4e60, 0x09ca4ea8, CLASS1C_PARTICLE_SIZE, CLASS1C_PARTICLE_SLOT);
  KIT_END();
}

#undef CLASS1C_QUEUE

// 0x09ca5608 class1c_particles_all_ended: a0 object; v0 = 1 when every particle's phase is
// 255 (or there are none), else 0. A leaf: the index in v1 and the count in a1.
KIT_ENTRIES(class1c_particles_all_ended, inner(0x09ca5630), inner(0x09ca5654), inner(0x09ca5658));
KIT_BODY(class1c_particles_all_ended) {
  KIT_BEGIN(class1c_particles_all_ended);
  reg(R_A1) = record_count(reg(R_A0));
  reg(R_V1) = 0;
  if (kit::as_signed(reg(R_A1)) <= 0) goto all_ended;
  KIT_LABEL(0x09ca5630);  // particle v1
  ended_loop:
  if (psp_load_u8(reg(R_A0) + MANAGED_CLASS1C_RECORDS + CLASS1C_PARTICLE_SIZE * reg(R_V1) + CLASS1C_PARTICLE_PHASE) !=
      MANAGED_CLASS1C_PHASE_ENDED) {
    reg(R_V0) = 0;
    goto ended_return;
  }
  reg(R_V1) += 1;
  if (kit::as_signed(reg(R_V1)) < kit::as_signed(reg(R_A1))) goto ended_loop;
  KIT_LABEL(0x09ca5654);  // the answer 1
  all_ended:
  reg(R_V0) = 1;
  KIT_LABEL(0x09ca5658);  // the return
  ended_return:
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
