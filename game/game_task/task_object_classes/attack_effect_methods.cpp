// AttackEffect (class code 33), its frame-side methods: the three initialisers and the list
// registration, the destructor, the hit record's row, the draw queueing of the records'
// drawables and the draw handler, the stop with its drawable release, the forwarding defaults
// and the class's own square-root and arc-tangent leaves. Game thread only (the leaves use the
// guest VFPU register S000).
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_angles.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game/game_task/task_objects/task_object_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/attack_effect_object.h"
#include "game_records/game_task/attack_effect_element.h"
#include "game_records/game_task/chain_segment.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 CHAIN_KIND_A = 15;  // and 16
constexpr u32 AREA_KIND = 8;
constexpr u32 SCENE_KIND = 12, SCENE_VARIANT_STEP = 24;
constexpr u32 ELEMENT_LAYER = 5, RAISED_LAYER = 7;

// The initialisers' frame: s0 object +0, s1 owner +4, s2 +8, s3 +12, s4 +16, ra +28 (32 bytes).
constexpr kit::frame_layout INIT_FRAME{32, {{R_RA, 28}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
// The releasers' frame: s0 object +0, s1 the index +4, s2 the count +8, ra +12 (16 bytes).
constexpr kit::frame_layout ELEMENT_LOOP_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};

bool chain_kind(u32 kind) { return kit::sub(kind, CHAIN_KIND_A) < 2; }
u32 record_count(u32 object) {
  return kit::sext16(psp_load_u16(RECORD_COUNTS + 2 * psp_load_u8(object + TASK_OBJECT_KIND)));
}
// The drawable word of record I: a segment's for the chain kinds, else an element's.
u32 drawable_of(u32 object, u32 i, bool segments) {
  return segments ? kit::add(kit::add(object, ATTACK_EFFECT_OBJECT_SEGMENTS), kit::mul(ATTACK_EFFECT_OBJECT_SEGMENT_SIZE, i)) + CHAIN_SEGMENT_SLOT
                  : kit::add(kit::add(object, ATTACK_EFFECT_OBJECT_ELEMENTS), kit::mul(ATTACK_EFFECT_OBJECT_ELEMENT_SIZE, i)) +
                        ATTACK_EFFECT_ELEMENT_SLOT;
}

}  // namespace

// 0x09b926c8 attack_effect_destruct: a0 object or 0, a1 flag. The class's table, its own slot and
// the records' drawables given back, the base destructor, the delete for a positive flag. v0 =
// a0.
KIT_ENTRIES(attack_effect_destruct);
KIT_BODY(attack_effect_destruct) {
  KIT_BEGIN(attack_effect_destruct);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (reg(R_S0) != 0) {
    psp_store_u32(reg(R_S0) + TASK_OBJECT_VTABLE, ATTACK_EFFECT_TABLE);
    if (psp_load_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY) != 0) {
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      reg(R_A1) = psp_load_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY);
      KIT_CALL_NOADDR(1, task_slot_free);
    }
    reg(R_A0) = reg(R_S0);
    if (chain_kind(psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND))) {
      KIT_CALL_NOADDR(2, attack_effect_release_segment_slots);
    } else {
      KIT_CALL_NOADDR(3, attack_effect_release_element_slots);
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(4, task_object_destruct);
    if (kit::as_signed(kit::sext16(reg(R_S1))) > 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(5, task_object_delete);
    }
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b92780 attack_effect_init: a0 object, a1 owner, a2 kind, a3 variant, t0 pitch, t1 yaw
// offset (halfwords). Registered (untimed unless a chain kind), kind 12's variant raised by 24
// during an event scene, the owner's kind, the angles (the yaw on the owner's facing), seed and
// area.
KIT_ENTRIES(attack_effect_init);
KIT_BODY(attack_effect_init) {
  KIT_BEGIN(attack_effect_init);
  KIT_FRAME_OPEN(INIT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_T0) & 0xFFFF;
  reg(R_S3) = reg(R_T1) & 0xFFFF;
  reg(R_A2) = kit::sext8(reg(R_A2));
  reg(R_A3) = reg(R_A3) & 0xFF;
  if (chain_kind(reg(R_A2) & 0xFF)) {
    KIT_CALL_NOADDR(1, attack_effect_register);
  } else {
    KIT_CALL_NOADDR(2, attack_effect_register_untimed);
  }
  {
    const u32 o = reg(R_S0), owner = reg(R_S1);
    if (psp_load_u8(o + TASK_OBJECT_KIND) == SCENE_KIND &&
        psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_SCENE_RUNNING) == 1) {
      psp_store_u8(o + ATTACK_EFFECT_OBJECT_VARIANT, kit::add(psp_load_u8(o + ATTACK_EFFECT_OBJECT_VARIANT), SCENE_VARIANT_STEP));
    }
    psp_store_u16(o + ATTACK_EFFECT_OBJECT_OWNER_KIND, psp_load_u8(owner + GAME_ACTOR_KIND_BYTE));
    psp_store_u32(o + TASK_OBJECT_ANGLE_X, reg(R_S2));
    psp_store_u32(o + TASK_OBJECT_ANGLE_Y, kit::add(reg(R_S3), psp_load_u32(owner + GAME_ACTOR_YAW)));
    psp_store_u16(o + TASK_OBJECT_SEED, psp_load_u16(owner + GAME_ACTOR_ACTION_SEED));
    psp_store_u16(o + TASK_OBJECT_AREA_ID, psp_load_u16(owner + GAME_ACTOR_AREA));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b92860 attack_effect_init_area: a0 object, a1 owner, a2 area id, a3 pitch, t0 yaw
// (halfwords). Kind 8 variant 0, kept through the purge, in the given area, its yaw as given.
KIT_ENTRIES(attack_effect_init_area);
KIT_BODY(attack_effect_init_area) {
  KIT_BEGIN(attack_effect_init_area);
  KIT_FRAME_OPEN(INIT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2) & 0xFFFF;
  reg(R_S3) = reg(R_A3) & 0xFFFF;
  reg(R_S4) = reg(R_T0) & 0xFFFF;
  reg(R_A2) = AREA_KIND;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(1, attack_effect_register_untimed);
  {
    const u32 o = reg(R_S0), owner = reg(R_S1);
    psp_store_u16(o + ATTACK_EFFECT_OBJECT_OWNER_KIND, psp_load_u8(owner + GAME_ACTOR_KIND_BYTE));
    psp_store_u32(o + TASK_OBJECT_ANGLE_X, reg(R_S3));
    psp_store_u32(o + TASK_OBJECT_ANGLE_Y, reg(R_S4));
    psp_store_u16(o + TASK_OBJECT_SEED, psp_load_u16(owner + GAME_ACTOR_ACTION_SEED));
    psp_store_u8(o + TASK_OBJECT_PERSISTENT, 1);
    psp_store_u16(o + TASK_OBJECT_AREA_ID, reg(R_S2));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b928e8 attack_effect_init_timed: attack_effect_init's six arguments and t2 the lifetime,
// which it stores for every kind.
KIT_ENTRIES(attack_effect_init_timed);
KIT_BODY(attack_effect_init_timed) {
  KIT_BEGIN(attack_effect_init_timed);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_S1) = reg(R_T2);
  KIT_CALL_NOADDR(1, attack_effect_init);
  psp_store_u16(reg(R_S0) + ATTACK_EFFECT_OBJECT_LIFETIME, reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b92920 attack_effect_draw_slot: a0 object, a1 drawable. In the current area on to the
// segment or element drawing of the object's layout.
KIT_BODY(attack_effect_draw_slot) {
  KIT_ENTER(attack_effect_draw_slot);
  if (psp_load_u16(reg(R_A0) + TASK_OBJECT_AREA_ID) !=
      psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID)) {
    KIT_RETURN();
  }
  if (chain_kind(psp_load_u8(reg(R_A0) + TASK_OBJECT_KIND))) KIT_TAIL(attack_effect_draw_segment);
  KIT_TAIL(attack_effect_draw_element);
}

// 0x09b92988 attack_effect_queue_drawables: a0 object, a1 flag. Every record's drawable not yet
// marked goes into render layer 7 (segments; elements with byte +90 set) or 5, marked when the
// flag is 0; then the base's empty version. 32 bytes: s0 object +0, s1 the record +4, s2 the
// count +8, s3 the flag +12, ra +28. The loops' entries keep the same registers.
constexpr kit::frame_layout ATTACK_EFFECT_QUEUE_DRAWABLES_FRAME{
    32, {{R_RA, 28}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(attack_effect_queue_drawables, inner(0x09b929ec), inner(0x09b92a7c), inner(0x09b92a80),
            inner(0x09b92a8c), inner(0x09b92aec), inner(0x09b92af0));
KIT_BODY(attack_effect_queue_drawables) {
  KIT_BEGIN(attack_effect_queue_drawables);
  KIT_FRAME_OPEN(ATTACK_EFFECT_QUEUE_DRAWABLES_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S3) = reg(R_A1) & 0xFF;
  reg(R_S2) = record_count(reg(R_S0));
  reg(R_S1) = 0;
  if (chain_kind(psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND))) goto segments;
  for (;;) {
    KIT_LABEL(0x09b929ec);  // the element loop
    if (kit::as_signed(reg(R_S1)) >= kit::as_signed(reg(R_S2))) break;
    reg(R_A2) = psp_load_u32(drawable_of(reg(R_S0), reg(R_S1), false));
    if (reg(R_A2) != 0 && (psp_load_u32(reg(R_A2) + TASK_SLOT_FLAGS) & TASK_SLOT_QUEUED) == 0) {
      reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
      reg(R_A1) = psp_load_u8(kit::sub(drawable_of(reg(R_S0), reg(R_S1), false), ATTACK_EFFECT_ELEMENT_SLOT) +
                              ATTACK_EFFECT_ELEMENT_LAYER) != 0
                      ? RAISED_LAYER
                      : ELEMENT_LAYER;
      reg(R_A3) = kit::add(reg(R_A2), TASK_SLOT_POSITION);
      reg(R_T0) = 0;
      KIT_CALL_NOADDR(1, eboot::render_layer_insert);
      if (reg(R_S3) == 0) {
        const u32 slot = psp_load_u32(drawable_of(reg(R_S0), reg(R_S1), false));
        psp_store_u32(slot + TASK_SLOT_FLAGS, psp_load_u32(slot + TASK_SLOT_FLAGS) | TASK_SLOT_QUEUED);
      }
    }
    reg(R_S1) = kit::add(reg(R_S1), 1);
  }
  goto tail;
segments:
  KIT_LABEL(0x09b92a7c);  // the segment path
  reg(R_S1) = 0;
  KIT_LABEL(0x09b92a80);
  if (kit::as_signed(reg(R_S2)) < 1) goto tail;
  for (;;) {
    KIT_LABEL(0x09b92a8c);  // the segment loop
    if (kit::as_signed(reg(R_S1)) >= kit::as_signed(reg(R_S2))) break;
    reg(R_A2) = psp_load_u32(drawable_of(reg(R_S0), reg(R_S1), true));
    if (reg(R_A2) != 0 && (psp_load_u32(reg(R_A2) + TASK_SLOT_FLAGS) & TASK_SLOT_QUEUED) == 0) {
      reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
      reg(R_A1) = RAISED_LAYER;
      reg(R_A3) = kit::add(reg(R_A2), TASK_SLOT_POSITION);
      reg(R_T0) = 0;
      KIT_CALL_NOADDR(2, eboot::render_layer_insert);
      if (reg(R_S3) == 0) {
        const u32 slot = psp_load_u32(drawable_of(reg(R_S0), reg(R_S1), true));
        psp_store_u32(slot + TASK_SLOT_FLAGS, psp_load_u32(slot + TASK_SLOT_FLAGS) | TASK_SLOT_QUEUED);
      }
    }
    reg(R_S1) = kit::add(reg(R_S1), 1);
  }
tail:
  KIT_LABEL(0x09b92aec);  // the common tail
  reg(R_A0) = reg(R_S0);
  KIT_LABEL(0x09b92af0);
  reg(R_A1) = reg(R_S3);
  KIT_FRAME_CLOSE();
  KIT_TAIL(task_object_noop);
  KIT_END();
}

// 0x09b92b20 attack_effect_register: a0 object, a1 owner, a2 kind, a3 variant. Class code 33,
// kind, variant and the owner's fields; linked at the head of the manager's list.
KIT_BODY(attack_effect_register) {
  KIT_ENTER(attack_effect_register);
  {
    const u32 o = reg(R_A0), owner = reg(R_A1);
    psp_store_u8(o + TASK_OBJECT_CLASS_CODE, ATTACK_EFFECT_OBJECT_CODE);
    psp_store_u8(o + TASK_OBJECT_KIND, reg(R_A2));
    psp_store_u8(o + ATTACK_EFFECT_OBJECT_VARIANT, reg(R_A3));
    psp_store_u32(o + TASK_OBJECT_OWNER, owner);
    psp_store_u8(o + TASK_OBJECT_OWNER_STATE, psp_load_u8(owner + GAME_ACTOR_CATEGORY));
    psp_store_u8(o + TASK_OBJECT_OWNER_INDEX, psp_load_u16(owner + GAME_ACTOR_TASK_SLOT) & 0xFF);
    psp_store_u16(o + TASK_OBJECT_OWNER_YAW, psp_load_u32(owner + GAME_ACTOR_YAW));
    task_object_link_last(o);
  }
  KIT_RETURN();
}

// 0x09b92b90 attack_effect_register_untimed: as attack_effect_register, then no lifetime (-1).
KIT_ENTRIES(attack_effect_register_untimed);
KIT_BODY(attack_effect_register_untimed) {
  KIT_BEGIN(attack_effect_register_untimed);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  KIT_CALL_NOADDR(1, attack_effect_register);
  psp_store_u16(reg(R_S0) + ATTACK_EFFECT_OBJECT_LIFETIME, 0xFFFF);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b92bc0 attack_effect_select_hit_record: a0 object, a1 owner. The kind's first row, plus
// the variant except for kinds 12 and 14, on to the row load.
KIT_BODY(attack_effect_select_hit_record) {
  KIT_ENTER(attack_effect_select_hit_record);
  {
    const u32 kind = psp_load_u8(reg(R_A0) + TASK_OBJECT_KIND);
    const u32 offset = (kind == 14 || kind == 12) ? 0 : psp_load_u8(reg(R_A0) + ATTACK_EFFECT_OBJECT_VARIANT);
    reg(R_A2) = kit::add(kit::sext16(psp_load_u16(ATTACK_EFFECT_METHODS_FIRST_ROWS + 2 * kind)), offset);
    reg(R_A3) = HIT_ROWS;
  }
  KIT_TAIL(task_object_load_record);
}

// 0x09b97ab0 math_sqrtf_b: f0 = the VFPU square root of f12 (0 for 0 or less).
KIT_BODY(math_sqrtf_b) {
  KIT_ENTER(math_sqrtf_b);
  guest_regs.f[0] = vec::vsqrt(guest_regs.f[12]);
  KIT_RETURN();
}

// 0x09b97ad8 math_atan2f_b: f0 = atan2(f12, f13) in radians from the VFPU's quarter-turn arc
// sine; atan2(0, x) is 0 for x >= 0 and pi for x < 0.
KIT_BODY(math_atan2f_b) {
  KIT_ENTER(math_atan2f_b);
  guest_regs.f[0] = actor_angle::atan2(guest_regs.f[12], guest_regs.f[13]);
  KIT_RETURN();
}

// The drawables of the object in s0 given back, record s1 of count s2 (SEGMENTS: the chain's),
// from the loop head L.
#define ATTACK_EFFECT_RELEASE(L, SEGMENTS)                                                    \
  KIT_FRAME_OPEN(ELEMENT_LOOP_FRAME);                                                         \
  reg(R_S0) = reg(R_A0);                                                                      \
  reg(R_S2) = record_count(reg(R_S0));                                                        \
  reg(R_S1) = 0;                                                                              \
  for (;;) {                                                                                  \
    KIT_LABEL(L);                                                                             \
    if (kit::as_signed(reg(R_S1)) >= kit::as_signed(reg(R_S2))) break;                        \
    if (psp_load_u32(drawable_of(reg(R_S0), reg(R_S1), SEGMENTS)) != 0) {                     \
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);                                      \
      reg(R_A1) = psp_load_u32(drawable_of(reg(R_S0), reg(R_S1), SEGMENTS));                  \
      KIT_CALL_NOADDR(1, task_slot_free);                                                     \
      psp_store_u32(drawable_of(reg(R_S0), reg(R_S1), SEGMENTS), 0);                          \
    }                                                                                         \
    reg(R_S1) = kit::sext16(kit::add(reg(R_S1), 1));                                          \
  }                                                                                           \
  KIT_FRAME_RETURN()

// 0x09b97c48 attack_effect_release_element_slots: a0 object; every element's drawable given
// back and cleared (the loop at 0x09b97c80).
KIT_ENTRIES(attack_effect_release_element_slots, inner(0x09b97c80));
KIT_BODY(attack_effect_release_element_slots) {
  KIT_BEGIN(attack_effect_release_element_slots);
  ATTACK_EFFECT_RELEASE(0x09b97c80, false);
  KIT_END();
}

// 0x09b97cc8 attack_effect_release_segment_slots: a0 object; every segment's drawable given back
// and cleared (the loop at 0x09b97d00).
KIT_ENTRIES(attack_effect_release_segment_slots, inner(0x09b97d00));
KIT_BODY(attack_effect_release_segment_slots) {
  KIT_BEGIN(attack_effect_release_segment_slots);
  ATTACK_EFFECT_RELEASE(0x09b97d00, true);
  KIT_END();
}

// 0x09b97d48 attack_effect_stop: a0 object. Its own slot and the records' drawables given back,
// the sound manager's level byte cleared for kinds 2, 3, 10 and 13, no more hits, the stopped
// state.
KIT_ENTRIES(attack_effect_stop);
KIT_BODY(attack_effect_stop) {
  KIT_BEGIN(attack_effect_stop);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (psp_load_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY) != 0) {
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    reg(R_A1) = psp_load_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY);
    KIT_CALL_NOADDR(1, task_slot_free);
    psp_store_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY, 0);
  }
  reg(R_A0) = reg(R_S0);
  if (chain_kind(psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND))) {
    KIT_CALL_NOADDR(2, attack_effect_release_segment_slots);
  } else {
    KIT_CALL_NOADDR(3, attack_effect_release_element_slots);
  }
  {
    const u32 kind = psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND);
    reg(R_S1) = (kind == 13 || kind == 10 || kind == 3 || kind == 2) ? 1 : 0;
  }
  if (reg(R_S1) != 0) {
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    KIT_CALL_NOADDR(4, eboot::sound_level_byte_set_b);
  }
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  TASK_OBJECT_STATE_IF_SET(5, STOPPED_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b97e58 attack_effect_reset_state: on to the base's default state.
KIT_BODY(attack_effect_reset_state) {
  KIT_ENTER(attack_effect_reset_state);
  KIT_TAIL(task_object_clear_state);
}

// 0x09b97e60 attack_effect_forward_slot36: on to virtual +36.
TASK_OBJECT_FORWARD(attack_effect_forward_slot36, TASK_OBJECT_VIRTUAL_SLOT36)
// 0x09b97e70 attack_effect_forward_slot40_a: on to virtual +40.
TASK_OBJECT_FORWARD(attack_effect_forward_slot40_a, TASK_OBJECT_VIRTUAL_SLOT40)
// 0x09b97e80 attack_effect_forward_slot40_b: on to virtual +40.
TASK_OBJECT_FORWARD(attack_effect_forward_slot40_b, TASK_OBJECT_VIRTUAL_SLOT40)
// 0x09b97e90 attack_effect_forward_slot40_c: on to virtual +40.
TASK_OBJECT_FORWARD(attack_effect_forward_slot40_c, TASK_OBJECT_VIRTUAL_SLOT40)
// 0x09b97ea0 attack_effect_noop.
TASK_OBJECT_EMPTY(attack_effect_noop)

}  // namespace game::game_task
