// The class-0x13 billboard: one mesh facing the camera at a joint of its owner, shown while one
// of the owner's two state bytes is set (with an after-phase when they clear) or, for the timed
// kind, for 60 frames; its two spawners, start and update handlers, draw, slot draw and
// destructor. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include <bit>

#include "game_records/eboot/game_state.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game_records/eboot/model_object.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/camera_facing.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/managed_class13.h"

namespace game::game_sub {
namespace {

constexpr u32 CLASS13_CODE = 0x13;
// ManagedClass13 (96 bytes; the base's fields keep their names).
// The owner's action byte that hides a following billboard, and its closing mode.
constexpr u32 OWNER_ACTION_HIDES = 3, OWNER_CLOSING = 2;
// Game data.
constexpr u32 TRACK_TIME_LIMIT = 15, SHOWN_FRAMES = 60, QUEUE_LAYER = 5;
constexpr u32 GE_ALPHA_TEST_ANY = 0xDBFF0006, GE_ALPHA_TEST_HALF = 0xDBFF8007;
constexpr f32 SCALE0_FACTOR = 1.5f;

u32 sp() { return kit::reg(R_SP); }
u32 o() { return kit::reg(R_S0); }
u32 owner() { return psp_load_u32(o() + MANAGED_OBJECT_OWNER); }
u32 timer() { return kit::sext16(psp_load_u16(o() + MANAGED_CLASS13_TIMER)); }
f32 clamped_time() {
  const u32 t = timer();
  return static_cast<f32>(kit::as_signed(kit::as_signed(t) > kit::as_signed(TRACK_TIME_LIMIT) ? TRACK_TIME_LIMIT : t));
}

}  // namespace

// Installs the record constant C into +76 when it is not empty; the copy goes through the frame
// at sp + 0. N numbers the call.
#define CLASS13_STATE(N, C) MANAGED_STATE_SET(N, o(), (C), sp())

// Hides the object with the record C and leaves. N numbers the call.
#define CLASS13_HIDE(N, C)                                                                    \
  do {                                                                                        \
    psp_store_u32(o() + MANAGED_OBJECT_FLAGS, psp_load_u32(o() + MANAGED_OBJECT_FLAGS) & ~MANAGED_OBJECT_FLAG_DRAWN); \
    CLASS13_STATE(N, C);                                                                      \
    goto leave;                                                                               \
  } while (0)

// The spawners: a0 the owner or 0, a1 the joint, a2 the variant; FOLLOW 1 or 0. 32-byte frame
// (ours): s0 (object) +0, s1 (owner) +4, s2 (joint) +8, s3 (variant) +12, ra +28.
constexpr kit::frame_layout CLASS13_SPAWN_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 28}}};
#define CLASS13_SPAWN(FOLLOW)                                                \
  do {                                                                       \
    if (reg(R_A0) == 0) KIT_RETURN();                                        \
    KIT_FRAME_OPEN(CLASS13_SPAWN_FRAME);                                     \
    reg(R_S1) = reg(R_A0);                                                   \
    reg(R_S2) = reg(R_A1);                                                   \
    reg(R_S3) = reg(R_A2);                                                   \
    reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);                            \
    KIT_CALL_NOADDR(1, new_managed_class13);                                 \
    if (reg(R_V0) != 0) {                                                    \
      reg(R_S0) = reg(R_V0);                                                 \
      reg(R_A0) = o();                                                       \
      KIT_CALL_NOADDR(2, managed_object_init);                               \
      psp_store_u8(o() + MANAGED_OBJECT_VARIANT, reg(R_S3) & 0xFF);          \
      psp_store_u8(o() + MANAGED_CLASS13_FOLLOW, (FOLLOW));                  \
      psp_store_u16(o() + MANAGED_CLASS13_JOINT, reg(R_S2));                 \
      psp_store_u32(o() + MANAGED_OBJECT_OWNER, reg(R_S1));                  \
      managed_object_append(o());                                            \
    }                                                                        \
    KIT_FRAME_RETURN();                                                      \
  } while (0)

// 0x09c898e0 managed_object_spawn_class_a: the billboard that follows its owner's state bytes.
KIT_ENTRIES(managed_object_spawn_class_a);
KIT_BODY(managed_object_spawn_class_a) {
  KIT_BEGIN(managed_object_spawn_class_a);
  CLASS13_SPAWN(1);
  KIT_END();
}

// 0x09c899b8 managed_object_spawn_class_a_timed: the billboard shown for 60 frames.
KIT_ENTRIES(managed_object_spawn_class_a_timed);
KIT_BODY(managed_object_spawn_class_a_timed) {
  KIT_BEGIN(managed_object_spawn_class_a_timed);
  CLASS13_SPAWN(0);
  KIT_END();
}

// 0x09c89a90 class13_slot_draw: a0 the object, a1 its slot. Only for an owner of the current
// area: the look's mesh, opaque white, facing the camera at the slot with the scale of the
// variant's track. 112-byte frame (ours): the matrix +0, the scale +64, s0 (object) +80,
// s1 (slot) +84, ra +92.
constexpr kit::frame_layout CLASS13_SLOT_DRAW_FRAME{112, {{R_S0, 80}, {R_S1, 84}, {R_RA, 92}}};
KIT_ENTRIES(class13_slot_draw);
KIT_BODY(class13_slot_draw) {
  KIT_BEGIN(class13_slot_draw);
  KIT_FRAME_OPEN(CLASS13_SLOT_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A0) = owner();
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if ((reg(R_V0) & 0xFF) == 0) goto leave;
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A2) = sp() + 64;
  if (psp_load_u8(o() + MANAGED_OBJECT_VARIANT) == 0) {
    reg(R_A1) = SCALE0_TRACK;
    guest_regs.f[12] = clamped_time();
    KIT_CALL_NOADDR(2, eboot::key_lerp_vec3);
    for (u32 k = 0; k < 12; k += 4) psp_store_float(sp() + 64 + k, psp_load_float(sp() + 64 + k) * SCALE0_FACTOR);
  } else {
    reg(R_A1) = psp_load_u8(o() + MANAGED_OBJECT_VARIANT) == 2 ? SCALE2_TRACK : CLASS13_SCALE_TRACK;
    guest_regs.f[12] = static_cast<f32>(kit::as_signed(timer()));
    KIT_CALL_NOADDR(3, eboot::key_lerp_vec3);
  }
  {
    const u32 c = psp_load_u32(CAMERA_PTR) + CAMERA_TO_WORLD;
    for (u32 r = 0; r < 3; ++r) {
      const f32 s = psp_load_float(sp() + 64 + 4 * r);
      for (u32 k = 0; k < 3; ++k) psp_store_float(sp() + 16 * r + 4 * k, psp_load_float(c + 16 * r + 4 * k) * s);
      psp_store_float(sp() + 16 * r + 12, 0.0f);
    }
    for (u32 k = 0; k < 3; ++k) psp_store_float(sp() + 48 + 4 * k, psp_load_float(reg(R_S1) + MANAGED_SLOT_POSITION + 4 * k));
    psp_store_float(sp() + 60, 1.0f);
  }
  reg(R_A0) = sp();
  reg(R_A1) = psp_load_u32(o() + MANAGED_OBJECT_MODEL) + 16;
  KIT_CALL_NOADDR(4, eboot::world_matrix_scaled_load);
  ge_emit(GE_ALPHA_TEST_ANY);
  reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_MODEL);
  reg(R_A1) = psp_load_u16(LOOK_MESHES + 2 * psp_load_u8(o() + MANAGED_CLASS13_LOOK));
  reg(R_A2) = 255;
  KIT_CALL_NOADDR(5, eboot::model_part_alpha_set);
  reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_MODEL);
  reg(R_A1) = psp_load_u16(LOOK_MESHES + 2 * psp_load_u8(o() + MANAGED_CLASS13_LOOK));
  reg(R_A2) = 255;
  reg(R_A3) = 255;
  reg(R_T0) = 255;
  KIT_CALL_NOADDR(6, eboot::model_part_color2_set);
  reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_MODEL);
  reg(R_A1) = 0;
  reg(R_A2) = psp_load_u32(o() + MANAGED_OBJECT_DRAW_RECORD);
  reg(R_A3) = psp_load_u16(LOOK_MESHES + 2 * psp_load_u8(o() + MANAGED_CLASS13_LOOK)) & 0xFF;
  KIT_CALL_NOADDR(7, eboot::model_draw);
  ge_emit(GE_ALPHA_TEST_HALF);
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c89ce8 class13_draw: a0 the object; its shown slot into layer 5 while the object runs the
// queued record. 32-byte frame (ours): s0 (object) +16, ra +28.
constexpr kit::frame_layout CLASS13_DRAW_FRAME{32, {{R_S0, 16}, {R_RA, 28}}};
KIT_ENTRIES(class13_draw);
KIT_BODY(class13_draw) {
  KIT_BEGIN(class13_draw);
  KIT_FRAME_OPEN(CLASS13_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = o() + MANAGED_OBJECT_STATE;
  reg(R_A1) = STATE_QUEUED;
  KIT_CALL_NOADDR(1, eboot::member_pointer_differs);
  if (reg(R_V0) == 0) {
    const u32 slot = psp_load_u32(o() + MANAGED_OBJECT_SLOTS);
    if (slot != 0 && (psp_load_u32(slot + MANAGED_SLOT_FLAGS) & MANAGED_SLOT_HIDDEN) == 0) {
      MANAGED_QUEUE_SLOT(2, QUEUE_LAYER, slot);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c89d88 class13_start: a0 the object; the variant's look and timer and one slot, or, with
// the hide request already set, only the hidden start record. 32-byte frame (ours): the record
// copy +0, s0 (object) +16, ra +28.
constexpr kit::frame_layout CLASS13_START_FRAME{32, {{R_S0, 16}, {R_RA, 28}}};
KIT_ENTRIES(class13_start);
KIT_BODY(class13_start) {
  KIT_BEGIN(class13_start);
  KIT_FRAME_OPEN(CLASS13_START_FRAME);
  reg(R_S0) = reg(R_A0);
  if ((psp_load_u32(o() + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT_OWNER_GONE) != 0) {
    CLASS13_STATE(1, STATE_START_HIDDEN);
    goto leave;
  }
  {
    const u32 v = psp_load_u8(o() + MANAGED_OBJECT_VARIANT);
    if (v <= 2) {
      psp_store_u8(o() + MANAGED_CLASS13_LOOK, v == 0 ? 0 : (v == 1 ? 3 : 2));
      psp_store_u16(o() + MANAGED_CLASS13_TIMER, v == 0 ? TRACK_TIME_LIMIT : 0);
    }
  }
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = CLASS13_CODE;
  reg(R_A3) = OBJECT_MANAGER_SLOT_TABLE_B;
  KIT_CALL_NOADDR(2, managed_slots_alloc);
  psp_store_u32(o() + MANAGED_OBJECT_SLOTS, reg(R_V0));
  if (reg(R_V0) != 0) {
    psp_store_u8(reg(R_V0) + MANAGED_SLOT_INDEX, 0);
    psp_store_u8(o() + MANAGED_OBJECT_SLOT_COUNT, 1);
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = o();
    KIT_CALL_NOADDR(3, managed_slot_set_owner);
  }
  CLASS13_STATE(4, CLASS13_STATE_RUN);
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c89ee8 class13_update: a0 the object. Five reasons hide it; otherwise the slot goes to
// the owner's joint plus the owner kind's offset (turned by the joint), with the after-phase
// offset while a following billboard fades out, or to the joint plus the timed offset along the
// camera. 96-byte frame (ours): the record copy +0, the joint point +16, the offset base +32,
// s0 (object) +48, s1 (the turning rows) +52, s2 (the extra offset) +56, ra +60.
constexpr kit::frame_layout CLASS13_UPDATE_FRAME{96, {{R_S0, 48}, {R_S1, 52}, {R_S2, 56}, {R_RA, 60}}};
KIT_ENTRIES(class13_update);
KIT_BODY(class13_update) {
  KIT_BEGIN(class13_update);
  KIT_FRAME_OPEN(CLASS13_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  if ((psp_load_u32(o() + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT_OWNER_GONE) != 0) {
    CLASS13_HIDE(1, STATE_HIDE_REQUEST);
  }
  if (psp_load_u8(owner() + GAME_ACTOR_MODE) == OWNER_CLOSING) CLASS13_HIDE(2, STATE_OWNER_CLOSING);
  if (psp_load_u8(o() + MANAGED_CLASS13_FOLLOW) != 0 && psp_load_u8(owner() + MODEL_OBJECT_ACTION) == OWNER_ACTION_HIDES) {
    CLASS13_HIDE(3, STATE_OWNER_ACTION);
  }
  if ((psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FLAGS) & 1) != 0 && psp_load_u8(o() + MANAGED_OBJECT_VARIANT) == 2) {
    reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
    KIT_CALL_NOADDR(4, object_get_word108);
    if (kit::as_signed(reg(R_V0)) >= 3) CLASS13_HIDE(5, STATE_GATE);
  }
  psp_store_u32(o() + MANAGED_OBJECT_FLAGS, psp_load_u32(o() + MANAGED_OBJECT_FLAGS) | MANAGED_OBJECT_FLAG_DRAWN);
  {
    const u32 slot = psp_load_u32(o() + MANAGED_OBJECT_SLOTS);
    if (slot != 0) psp_store_u32(slot + MANAGED_SLOT_FLAGS, psp_load_u32(slot + MANAGED_SLOT_FLAGS) | MANAGED_SLOT_HIDDEN);
  }
  for (u32 k = 0; k < 12; k += 4) psp_store_float(sp() + 32 + k, 0.0f);
  if (psp_load_u8(o() + MANAGED_CLASS13_FOLLOW) == 0) {
    psp_store_u16(o() + MANAGED_CLASS13_TIMER, kit::add(timer(), 1));
    if (kit::as_signed(timer()) > kit::as_signed(SHOWN_FRAMES)) CLASS13_HIDE(6, CLASS13_STATE_TIMED_OUT);
    reg(R_A0) = owner();
    reg(R_A1) = sp() + 16;
    reg(R_A2) = kit::sext16(psp_load_u16(o() + MANAGED_CLASS13_JOINT));
    KIT_CALL_NOADDR(7, eboot::model_joint_position_get);
    reg(R_S1) = psp_load_u32(CAMERA_PTR) + CAMERA_TO_WORLD;
    reg(R_S2) = psp_load_u32(TIMED_OFFSET_PTR);
    goto place;
  }
  {
    const u32 s = kit::sext8(psp_load_u8(owner() + GAME_ACTOR_TARGET_MARK)) != 0
                      ? 2
                      : (kit::sext8(psp_load_u8(owner() + GAME_ACTOR_BYTE_1402)) != 0 ? 1 : 0);
    if (s != 0) {
      psp_store_u8(o() + MANAGED_CLASS13_LOOK, s);
      psp_store_u16(o() + MANAGED_CLASS13_TIMER, 0);
    } else if (psp_load_u8(o() + MANAGED_CLASS13_LOOK) != 0) {
      psp_store_u16(o() + MANAGED_CLASS13_TIMER, kit::add(timer(), 1));
      if (kit::as_signed(timer()) > kit::as_signed(SHOWN_FRAMES)) {
        psp_store_u16(o() + MANAGED_CLASS13_TIMER, SHOWN_FRAMES);
        psp_store_u8(o() + MANAGED_CLASS13_LOOK, 0);
        goto leave;
      }
      reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      reg(R_A1) = AFTER_OFFSET_TRACK;
      reg(R_A2) = sp() + 32;
      guest_regs.f[12] = clamped_time();
      KIT_CALL_NOADDR(8, eboot::key_lerp_vec3);
    } else {
      psp_store_u16(o() + MANAGED_CLASS13_TIMER, SHOWN_FRAMES);
      psp_store_u8(o() + MANAGED_CLASS13_LOOK, 0);
      goto leave;
    }
  }
  reg(R_A0) = owner();
  reg(R_A1) = sp() + 16;
  reg(R_A2) = kit::sext16(psp_load_u16(o() + MANAGED_CLASS13_JOINT));
  KIT_CALL_NOADDR(9, eboot::model_joint_position_get);
  reg(R_A0) = owner();
  reg(R_A1) = kit::sext16(psp_load_u16(o() + MANAGED_CLASS13_JOINT));
  KIT_CALL_NOADDR(10, eboot::actor_joint_plus208);
  reg(R_S1) = reg(R_V0);
  reg(R_S2) = psp_load_u32(KIND_OFFSETS + 4 * psp_load_u8(owner() + MODEL_OBJECT_KIND));
place:
  {
    f32 v[3];
    for (u32 k = 0; k < 3; ++k) v[k] = psp_load_float(sp() + 32 + 4 * k) + psp_load_float(reg(R_S2) + 4 * k);
    const u32 slot = psp_load_u32(o() + MANAGED_OBJECT_SLOTS);
    if (slot != 0) {
      for (u32 k = 0; k < 3; ++k) {
        const f32 r = (v[0] * psp_load_float(reg(R_S1) + 4 * k) + v[1] * psp_load_float(reg(R_S1) + 16 + 4 * k)) +
                      v[2] * psp_load_float(reg(R_S1) + 32 + 4 * k);
        psp_store_float(slot + MANAGED_SLOT_POSITION + 4 * k, psp_load_float(sp() + 16 + 4 * k) + r);
      }
      psp_store_u32(slot + MANAGED_SLOT_FLAGS, psp_load_u32(slot + MANAGED_SLOT_FLAGS) & ~MANAGED_SLOT_HIDDEN);
    }
  }
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c8a3d0 class13_destruct: a0 the object or 0, a1 the flag (s16); v0 = a0.
KIT_ENTRIES(class13_destruct);
KIT_BODY(class13_destruct) {
  KIT_BEGIN(class13_destruct);
  MANAGED_CLASS_DESTRUCT(CLASS13_VTABLE);
  KIT_END();
}

}  // namespace game::game_sub
