// The actor particle effect's (class 0x1f) draw request: by its kind's case from the jump
// table, every particle's slot (shown ones only, or all of them), the object's single slot for
// the local player's own effect, or its three piece slots, go to the render system's layers.
// Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game_records/eboot/game_state.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/camera_facing.h"
#include "game/game_sub/object_classes_3/actor_particle_effect.h"
#include "game/kit/split_frame_close.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

constexpr u32 PARTICLE_DRAW_LAYER = 7, CLASS1F_SLOT_LAYER = 5;

u32 record_count() { return psp_load_u8(reg(R_S0) + ACTOR_PARTICLE_EFFECT_RECORD_COUNT); }
bool hidden(u32 slot) { return (psp_load_u32(slot + MANAGED_SLOT_FLAGS) & MANAGED_SLOT_HIDDEN) != 0; }

}  // namespace

// A slot into a layer of the render system at the slot's position; SITE is the call's.
#define CLASS1F_QUEUE_SLOT(SITE, LAYER)                   \
  reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);            \
  reg(R_A1) = (LAYER);                                    \
  reg(R_A3) = reg(R_A2) + MANAGED_SLOT_POSITION;          \
  reg(R_T0) = 0;                                          \
  KIT_CALL(SITE, eboot::draw_list_insert)

// A particle case: s1 the index, s2 the record; the count is read again after each record.
#define CLASS1F_QUEUE_PARTICLES(CASE, BODY, SITE, STEP, SHOWN_ONLY, N)                    \
  KIT_LABEL(CASE);                                                                        \
  if (record_count() == 0) goto queue_exit;                                               \
  reg(R_S1) = 0;                                                                          \
  reg(R_S2) = reg(R_S0) + ACTOR_PARTICLE_EFFECT_RECORDS;                                  \
  KIT_LABEL(BODY); /* record s1 at s2 */                                                  \
  body_##N:                                                                               \
  reg(R_A2) = psp_load_u32(reg(R_S2) + CLASS1F_PARTICLE_SLOT);                            \
  if (reg(R_A2) == 0) goto step_##N;                                                      \
  if ((SHOWN_ONLY) && hidden(reg(R_A2))) goto step_##N;                                   \
  KIT_CALL_WITH(SITE, eboot::draw_list_insert, psp_load_u32(RENDER_SYSTEM_PTR), PARTICLE_DRAW_LAYER, ::kit::reg(R_A2), reg(R_A2) + MANAGED_SLOT_POSITION, 0);                                       \
  KIT_LABEL(STEP);                                                                        \
  step_##N:                                                                               \
  reg(R_S1) += 1;                                                                         \
  reg(R_S2) += CLASS1F_PARTICLE_SIZE;                                                    \
  if (reg(R_S1) < record_count()) goto body_##N;                                          \
  goto queue_exit

// 0x09ca8e60 class1f_queue_slots: a0 object. 16-byte frame: s0 (object) +0, s1 (index) +4,
// s2 (record or slot) +8, ra +12.
KIT_ENTRIES(class1f_queue_slots, inner(0x09ca8ea8), inner(0x09ca8eb4), resume(0x09ca8ed8), inner(0x09ca8edc),
            inner(0x09ca8ef8), inner(0x09ca8f04), resume(0x09ca8f3c), inner(0x09ca8f40), inner(0x09ca8f5c),
            resume(0x09ca8f9c), resume(0x09ca8fc4), inner(0x09ca8fcc), inner(0x09ca8fd4), resume(0x09ca9014),
            inner(0x09ca9018), inner(0x09ca9030), inner(0x09ca903c), resume(0x09ca9074), inner(0x09ca9078),
            inner(0x09ca9094), inner(0x09ca90a0), resume(0x09ca90d8), inner(0x09ca90dc), inner(0x09ca90f8),
            inner(0x09ca9104), resume(0x09ca913c), inner(0x09ca9140), inner(0x09ca9154), inner(0x09ca9158));
constexpr kit::frame_layout CLASS1F_QUEUE_SLOTS_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_BODY(class1f_queue_slots) {
  KIT_BEGIN(class1f_queue_slots);
  KIT_FRAME_OPEN(CLASS1F_QUEUE_SLOTS_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT) >= ACTOR_PARTICLE_EFFECT_KINDS) goto queue_exit;
  KIT_JUMP(psp_load_u32(CLASS1F_QUEUE_CASES + 4 * psp_load_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT)));

  CLASS1F_QUEUE_PARTICLES(0x09ca8ea8, 0x09ca8eb4, 0x09ca8ed0, 0x09ca8edc, false, a);
  CLASS1F_QUEUE_PARTICLES(0x09ca8ef8, 0x09ca8f04, 0x09ca8f34, 0x09ca8f40, true, b);

  KIT_LABEL(0x09ca8f5c);  // the object's own slot, for the local player's own effect
  if (psp_load_u32(reg(R_S0) + MANAGED_OBJECT_SLOTS) == 0) goto queue_exit;
  if (psp_load_u16(psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER) + GAME_ACTOR_TASK_SLOT) !=
      psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX)) {
    goto queue_exit;
  }
  reg(R_A0) = psp_load_u32(CAMERA_PTR);
  reg(R_A1) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER);
  KIT_CALL(0x09ca8f94, eboot::camera_actor_flags_check);
  if ((reg(R_V0) & 0xFF) != 0) goto queue_exit;
  reg(R_A2) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_SLOTS);
  KIT_CALL_WITH(0x09ca8fbc, eboot::draw_list_insert, psp_load_u32(RENDER_SYSTEM_PTR), CLASS1F_SLOT_LAYER, ::kit::reg(R_A2), reg(R_A2) + MANAGED_SLOT_POSITION, 0);
  goto queue_exit;

  KIT_LABEL(0x09ca8fcc);  // the three piece slots
  reg(R_S1) = 0;
  KIT_LABEL(0x09ca8fd4);  // piece s1
  pieces:
  reg(R_A2) = psp_load_u32(reg(R_S0) + ACTOR_PARTICLE_EFFECT_PIECES + 4 * reg(R_S1));
  if (reg(R_A2) == 0 || hidden(reg(R_A2))) goto piece_step;
  KIT_CALL_WITH(0x09ca900c, eboot::draw_list_insert, psp_load_u32(RENDER_SYSTEM_PTR), CLASS1F_SLOT_LAYER, ::kit::reg(R_A2), reg(R_A2) + MANAGED_SLOT_POSITION, 0);
  KIT_LABEL(0x09ca9018);
  piece_step:
  reg(R_S1) += 1;
  if (reg(R_S1) < ACTOR_PARTICLE_EFFECT_PIECE_COUNT) goto pieces;
  goto queue_exit;

  CLASS1F_QUEUE_PARTICLES(0x09ca9030, 0x09ca903c, 0x09ca906c, 0x09ca9078, true, e);
  CLASS1F_QUEUE_PARTICLES(0x09ca9094, 0x09ca90a0, 0x09ca90d0, 0x09ca90dc, true, f);
  CLASS1F_QUEUE_PARTICLES(0x09ca90f8, 0x09ca9104, 0x09ca9134, 0x09ca9140, true, g);

  KIT_LABEL(0x09ca9154);  // the exit: ra, then the rest
  queue_exit:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09ca9158);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

#undef CLASS1F_QUEUE_SLOT
#undef CLASS1F_QUEUE_PARTICLES

}  // namespace game::game_sub
