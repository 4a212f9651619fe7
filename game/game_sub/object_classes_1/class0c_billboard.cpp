// The billboard variant of the class-0x0c effect (variant 1): up to three camera-facing pieces
// that fade in, hold and fade out; far from the camera two stand in the world, near it one
// becomes a screen overlay that every such effect shares through two bytes of the
// ObjectManager (the strongest alpha wins). Head, step, queue and piece draw. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/eboot/model_world/matrix.h"
#include "game_records/eboot/game_state.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/camera_facing.h"
#include "game/game_sub/object_classes_1/effect_math.h"
#include "game/game_sub/object_classes_1/class0c_records.h"
#include "game/game_sub/object_classes_1/managed_object_0c.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/camera.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/managed_object0c_sub.h"
#include "game_records/game_sub/object_manager.h"

namespace game::game_sub {
namespace {

namespace mm = eboot::model_math;
using namespace class0c;

// The billboard's near mode and piece counts.
constexpr u32 MODE_NEAR = 0;
constexpr u32 PIECES = 3, FAR_PIECES = 2;
// The point record's values by type, and its kind.
constexpr u32 POINT_KIND = 690;
// Camera.
constexpr s32 FADE_STEPS = 120, HOLD_STEPS = 450;
constexpr f32 NEAR_DISTANCE_SQUARED = 3610000.0f;  // 1,900 squared
constexpr u32 FAR_MESH = 77, NEAR_MESH = 67;
constexpr u32 QUEUE_LAYER = 7;
constexpr f32 OVERLAY_FOV = 0.872665f;  // 50 degrees
constexpr u32 GE_TEXTURE_U = 0x4A000000, GE_PROJECTION_START = 0x3E000000, GE_PROJECTION_DATA = 0x3F000000;

u32 camera() { return psp_load_u32(CAMERA_PTR); }
void set_flags(u32 object, u32 bits) { psp_store_u32(object + MANAGED_OBJECT_FLAGS, psp_load_u32(object + MANAGED_OBJECT_FLAGS) | bits); }
void clear_flags(u32 object, u32 bits) {
  psp_store_u32(object + MANAGED_OBJECT_FLAGS, psp_load_u32(object + MANAGED_OBJECT_FLAGS) & ~bits);
}
void show_slot(u32 slot, bool shown) {
  const u32 f = psp_load_u32(slot + MANAGED_SLOT_FLAGS);
  psp_store_u32(slot + MANAGED_SLOT_FLAGS, shown ? (f & ~MANAGED_SLOT_HIDDEN) : (f | MANAGED_SLOT_HIDDEN));
}
// (0, 0, z) times the camera's rotation rows, into three floats.
void camera_offset(f32 z, f32 out[3]) {
  const u32 rows = camera() + CAMERA_TO_WORLD;
  for (u32 k = 0; k < 3; ++k) {
    f32 s = 0.0f * psp_load_float(rows + 4 * k);
    s = s + 0.0f * psp_load_float(rows + 16 + 4 * k);
    out[k] = s + z * psp_load_float(rows + 32 + 4 * k);
  }
}
s32 timer(u32 object) { return kit::as_signed(kit::sext16(psp_load_u16(object + MANAGED_OBJECT0C_AGE))); }
void ge_projection(u32 words) {
  ge_emit(GE_PROJECTION_START);
  for (u32 k = 0; k < 64; k += 4) ge_emit(GE_PROJECTION_DATA | (psp_load_u32(words + k) >> 8));
}

}  // namespace

// 0x09c6c638 class0c_billboard_start: a0 the object; publishes its point in the task side's
// second table, takes a slot per piece (a piece without one is never shown), runs the step once
// and installs its records. 80-byte frame: s0 (index) +0, s1 (sub-record) +4, s2 (object) +8,
// ra +12, the record copy +16.
constexpr kit::frame_layout CLASS0C_BILLBOARD_START_FRAME{80, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(class0c_billboard_start, inner(0x09c6c6fc));
KIT_BODY(class0c_billboard_start) {
  KIT_BEGIN(class0c_billboard_start);
  KIT_FRAME_OPEN(CLASS0C_BILLBOARD_START_FRAME);
  reg(R_S2) = reg(R_A0);
  {
    const u32 o = reg(R_S2), p = o + MANAGED_OBJECT0C_TASK_POINT;
    psp_store_u16(o + MANAGED_OBJECT0C_YAW, 0);
    const u32 type = psp_load_u8(o + MANAGED_OBJECT0C_STYLE);
    if (type == 1) {
      psp_store_float(p + TASK_POINT_RECORD_RANGE, 3000.0f);
      psp_store_u8(p + TASK_POINT_RECORD_STYLE, 2);
    } else if (type == 0) {
      psp_store_float(p + TASK_POINT_RECORD_RANGE, 1500.0f);
      psp_store_u8(p + TASK_POINT_RECORD_STYLE, 1);
    }
    psp_store_u16(p + TASK_POINT_RECORD_HALF_26, POINT_KIND);
    psp_store_u16(p + TASK_POINT_RECORD_ID, psp_load_u16(o + MANAGED_OBJECT0C_OWNER_ID));
    for (u32 k = 0; k < 12; k += 4) psp_store_u32(p + TASK_POINT_RECORD_POSITION + k, psp_load_u32(o + MANAGED_OBJECT_POSITION + k));
    psp_store_float(p + TASK_POINT_RECORD_POSITION + 12, 0.0f);
  }
  reg(R_A0) = psp_load_u32(TASK_ACTOR_SLOTS_PTR);
  reg(R_A1) = reg(R_S2) + MANAGED_OBJECT0C_TASK_POINT;
  KIT_CALL_NOADDR(1, game_task::task_set2_add);
  reg(R_S0) = 0;
  reg(R_S1) = sub_at(reg(R_S2), 0);
  KIT_LABEL(0x09c6c6fc);  // piece s0, its sub-record s1
  while (kit::as_signed(reg(R_S0)) < static_cast<s32>(PIECES)) {
    reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
    reg(R_A1) = 1;
    reg(R_A2) = MANAGED_OBJECT0C_CLASS_CODE;
    reg(R_A3) = (psp_load_u32(reg(R_S2) + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT0C_FLAG_SLOTS_A) != 0 ? OBJECT_MANAGER_SLOT_TABLE_A : OBJECT_MANAGER_SLOT_TABLE_B;
    KIT_CALL_NOADDR(2, managed_slots_alloc);
    psp_store_u32(reg(R_S1) + MANAGED_OBJECT0C_SUB_SLOT, reg(R_V0));
    if (reg(R_V0) != 0) {
      psp_store_u16(reg(R_S1) + MANAGED_OBJECT0C_SUB_MODE, kit::add(reg(R_S0), 1));
      psp_store_u8(reg(R_V0) + MANAGED_SLOT_INDEX, reg(R_S0));
      reg(R_A0) = reg(R_V0);
      reg(R_A1) = reg(R_S2);
      KIT_CALL_NOADDR(3, managed_slot_set_owner);
    }
    psp_store_u16(reg(R_S1) + MANAGED_OBJECT0C_SUB_HALF_52, 0);
    psp_store_u8(reg(R_S1) + MANAGED_OBJECT0C_SUB_COUNTER, 0);
    KIT_CALL_NOADDR_WITH(4, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(reg(R_S1) + MANAGED_OBJECT0C_SUB_ROLL, reg(R_V0));
    reg(R_S0) += 1;
    reg(R_S1) += MANAGED_OBJECT0C_SUB_SIZE;
  }
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(5, class0c_billboard_step);
  CLASS0C_INSTALL_RECORDS(6, reg(R_S2), CLASS0C_BILLBOARD_STEP, CLASS0C_BILLBOARD_SLOT_DRAW, CLASS0C_BILLBOARD_QUEUE, reg(R_SP) + 16);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c6c878 class0c_billboard_step: a0 the object. Ends on request (flag bit 3); otherwise
// hides every piece, advances the fade and shows the overlay (camera within 1,900) or the two
// far pieces. 112-byte frame: the record copy +0, s0 (object) +96, ra +108. Inside, the piece
// loop keeps its index in a2 and sub-record in a3; the placements get a1 = the position, t0 =
// the camera's rotation rows, t1 = the camera and t2 = 1 when the effect is at full alpha.
constexpr kit::frame_layout CLASS0C_BILLBOARD_STEP_FRAME{112, {{R_S0, 96}, {R_RA, 108}}};
KIT_ENTRIES(class0c_billboard_step, inner(0x09c6c918), inner(0x09c6cb10), inner(0x09c6cbe8), inner(0x09c6cd40),
            inner(0x09c6cd44));
KIT_BODY(class0c_billboard_step) {
  KIT_BEGIN(class0c_billboard_step);
  KIT_FRAME_OPEN(CLASS0C_BILLBOARD_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u16(reg(R_S0) + MANAGED_OBJECT0C_YAW, kit::add(psp_load_u16(reg(R_S0) + MANAGED_OBJECT0C_YAW), 1));
  if ((psp_load_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT0C_FLAG_END) != 0) {
    clear_flags(reg(R_S0), MANAGED_OBJECT_FLAG_DRAWN);
    MANAGED_STATE_SET(1, reg(R_S0), STEP_END_REQUESTED, reg(R_SP));
    goto ret;
  }
  set_flags(reg(R_S0), MANAGED_OBJECT_FLAG_DRAWN);
  reg(R_A2) = 0;
  reg(R_A3) = sub_at(reg(R_S0), 0);
  KIT_LABEL(0x09c6c918);  // piece a2, sub-record a3: counter and hiding; then the fade
  for (; reg(R_A2) < PIECES; reg(R_A2) += 1, reg(R_A3) += MANAGED_OBJECT0C_SUB_SIZE) {
    psp_store_u8(reg(R_A3) + MANAGED_OBJECT0C_SUB_COUNTER, kit::add(psp_load_u8(reg(R_A3) + MANAGED_OBJECT0C_SUB_COUNTER), 1));
    if (psp_load_u32(reg(R_A3) + MANAGED_OBJECT0C_SUB_SLOT) != 0) show_slot(psp_load_u32(reg(R_A3) + MANAGED_OBJECT0C_SUB_SLOT), false);
  }
  {
    const u32 o = reg(R_S0), phase = psp_load_u8(o + MANAGED_OBJECT0C_PHASE);
    reg(R_T2) = 0;
    if (phase == 0) {
      psp_store_u16(o + MANAGED_OBJECT0C_AGE, kit::add(psp_load_u16(o + MANAGED_OBJECT0C_AGE), 1));
      if (timer(o) >= FADE_STEPS) {
        psp_store_u8(o + MANAGED_OBJECT0C_PHASE, 1);
        psp_store_u16(o + MANAGED_OBJECT0C_AGE, 0);
        reg(R_T2) = 1;
      }
    } else if (phase == 1) {
      psp_store_u16(o + MANAGED_OBJECT0C_AGE, kit::add(psp_load_u16(o + MANAGED_OBJECT0C_AGE), 1));
      reg(R_T2) = 1;
      if (timer(o) >= HOLD_STEPS) {
        psp_store_u8(o + MANAGED_OBJECT0C_PHASE, 2);
        psp_store_u16(o + MANAGED_OBJECT0C_AGE, FADE_STEPS);
        reg(R_T2) = 0;
      }
    } else if (phase == 2) {
      psp_store_u16(o + MANAGED_OBJECT0C_AGE, kit::sub(psp_load_u16(o + MANAGED_OBJECT0C_AGE), 1));
      if (timer(o) <= 0) reg(R_T2) = 2;  // faded out
    }
  }
  if (reg(R_T2) == 2) {
    clear_flags(reg(R_S0), MANAGED_OBJECT_FLAG_DRAWN);
    MANAGED_STATE_SET(2, reg(R_S0), STEP_FADED, reg(R_SP));
    goto ret;
  }
  reg(R_T1) = camera();
  reg(R_T0) = reg(R_T1) + CAMERA_TO_WORLD;
  reg(R_A1) = reg(R_S0) + MANAGED_OBJECT_POSITION;
  {
    const u32 cam = reg(R_T1) + CAMERA_TO_WORLD_ORIGIN, p = reg(R_A1);
    const f32 dx = psp_load_float(cam) - psp_load_float(p), dy = psp_load_float(cam + 4) - psp_load_float(p + TASK_POINT_RECORD_POSITION + 4),
              dz = psp_load_float(cam + 8) - psp_load_float(p + TASK_POINT_RECORD_POSITION + 8);
    if (dx * dx + dy * dy + dz * dz <= NEAR_DISTANCE_SQUARED) {
      reg(R_A3) = sub_at(reg(R_S0), 0);
      goto near;
    }
  }
  reg(R_A3) = sub_at(reg(R_S0), 0);
  KIT_LABEL(0x09c6cb10);  // the far pieces: a1 the position, a3 sub-record 0, t0/t1 the camera, t2 full
  for (u32 j = 0; j < FAR_PIECES; ++j) {
    const u32 sub = reg(R_A3) + MANAGED_OBJECT0C_SUB_SIZE * j;
    f32 offset[3];
    camera_offset(400.0f * static_cast<f32>(j), offset);
    psp_store_u16(sub + MANAGED_OBJECT0C_SUB_ROLL, kit::add(psp_load_u16(sub + MANAGED_OBJECT0C_SUB_ROLL), psp_load_u16(ROLL_SPEEDS + 2 * j)));
    psp_store_float(sub + MANAGED_OBJECT0C_SUB_ALPHA, reg(R_T2) != 0 ? 1.0f : static_cast<f32>(timer(reg(R_S0))) / 120.0f);
    const u32 slot = psp_load_u32(sub + MANAGED_OBJECT0C_SUB_SLOT);
    if (slot != 0) {
      psp_store_u16(sub + MANAGED_OBJECT0C_SUB_MODE, j + 1);
      for (u32 k = 0; k < 3; ++k) {
        psp_store_float(slot + MANAGED_SLOT_POSITION + 4 * k, psp_load_float(reg(R_A1) + 4 * k) + offset[k]);
      }
      show_slot(slot, true);
    }
  }
  goto ret;
near:
  KIT_LABEL(0x09c6cbe8);  // the overlay: a3 sub-record 0, t0/t1 the camera, t2 full
  {
    f32 offset[3];
    camera_offset(-1.1f * psp_load_float(reg(R_T1) + CAMERA_NEAR), offset);
    const u32 alpha = reg(R_T2) != 0 ? 255 : kit::trunc_w(static_cast<f32>(timer(reg(R_S0))) * 2.125f);
    const u32 manager = psp_load_u32(OBJECT_MANAGER_PTR);
    if (psp_load_u8(manager + OBJECT_MANAGER_STATE_A) != 0) {
      if (psp_load_u8(manager + OBJECT_MANAGER_STATE_B) < alpha) psp_store_u8(manager + OBJECT_MANAGER_STATE_B, alpha);
      goto ret;
    }
    psp_store_u8(manager + OBJECT_MANAGER_STATE_B, alpha);
    const u32 slot = psp_load_u32(reg(R_A3) + MANAGED_OBJECT0C_SUB_SLOT);
    if (slot != 0) {
      psp_store_u16(reg(R_A3) + MANAGED_OBJECT0C_SUB_MODE, MODE_NEAR);
      const u32 cam = reg(R_T1) + CAMERA_TO_WORLD_ORIGIN;
      for (u32 k = 0; k < 3; ++k) {
        psp_store_float(slot + MANAGED_SLOT_POSITION + 4 * k, psp_load_float(cam + 4 * k) + offset[k]);
      }
      show_slot(slot, true);
      psp_store_u8(manager + OBJECT_MANAGER_STATE_A, 1);
    }
  }
ret:
  KIT_LABEL(0x09c6cd40);  // the return address back
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09c6cd44);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09c6d5c8 class0c_billboard_queue: a0 the object; every shown piece into layer 7. 16-byte
// frame: s0 (index) +0, s1 (sub-record) +4, ra +12.
constexpr kit::frame_layout CLASS0C_BILLBOARD_QUEUE_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(class0c_billboard_queue, inner(0x09c6d5e0));
KIT_BODY(class0c_billboard_queue) {
  KIT_BEGIN(class0c_billboard_queue);
  KIT_FRAME_OPEN(CLASS0C_BILLBOARD_QUEUE_FRAME);
  reg(R_S0) = 0;
  reg(R_S1) = sub_at(reg(R_A0), 0);
  KIT_LABEL(0x09c6d5e0);  // piece s0, sub-record s1
  while (reg(R_S0) < PIECES) {
    {
      const u32 slot = psp_load_u32(reg(R_S1) + MANAGED_OBJECT0C_SUB_SLOT);
      reg(R_A2) = slot != 0 && (psp_load_u32(slot + MANAGED_SLOT_FLAGS) & MANAGED_SLOT_HIDDEN) == 0 ? slot : 0;
    }
    if (reg(R_A2) != 0) {
      MANAGED_QUEUE_SLOT(1, QUEUE_LAYER, reg(R_A2));
    }
    reg(R_S0) += 1;
    reg(R_S1) += MANAGED_OBJECT0C_SUB_SIZE;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c6cd50 class0c_billboard_draw (slot draw): a0 the object, a1 a piece's slot; in the
// object's area only. A far piece is mesh 77 at its scale and roll with its own alpha; the
// overlay is mesh 67 at 1.2 times the near distance with the shared alpha, a scrolled texture and
// a 50-degree projection of its own while it draws. Both face the camera in their type's colour.
// 176-byte frame: s0 (object) +4, s1 (slot) +8, s2 (sub-record) +12, s3 (mesh) +16, s4 (colour)
// +20, s5 +24, ra +28, the matrix +32, the overlay's projection +96.
constexpr kit::frame_layout CLASS0C_BILLBOARD_DRAW_FRAME{
    176, {{R_S0, 4}, {R_S1, 8}, {R_S2, 12}, {R_S3, 16}, {R_S4, 20}, {R_S5, 24}, {R_RA, 28}}};
KIT_ENTRIES(class0c_billboard_draw);
KIT_BODY(class0c_billboard_draw) {
  KIT_BEGIN(class0c_billboard_draw);
  KIT_FRAME_OPEN(CLASS0C_BILLBOARD_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (psp_load_u16(reg(R_S0) + MANAGED_OBJECT0C_OWNER_ID) != psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID)) {
    goto done;
  }
  reg(R_S2) = sub_at(reg(R_S0), psp_load_u8(reg(R_S1) + MANAGED_SLOT_INDEX));
  if (kit::sext16(psp_load_u16(reg(R_S2) + MANAGED_OBJECT0C_SUB_MODE)) != MODE_NEAR) {
    {
      const f32 k = psp_load_float(PIECE_SCALES + 4 * psp_load_u8(reg(R_S1) + MANAGED_SLOT_INDEX));
      const mm::mat4 m = mm::rotate3(mm::scale(k, k, k), mm::rot_z(effect_math::angle_radians(psp_load_u16(reg(R_S2) + MANAGED_OBJECT0C_SUB_ROLL))));
      mm::store(reg(R_SP) + 32, m);
      reg(R_S5) = effect_math::unsigned_alpha_byte(psp_load_float(reg(R_S2) + MANAGED_OBJECT0C_SUB_ALPHA));
    }
    reg(R_S3) = FAR_MESH;
  } else {
    {
      const f32 k = 1.2f * psp_load_float(camera() + CAMERA_NEAR);
      mm::store(reg(R_SP) + 32, mm::scale(k, k, k));
      reg(R_S5) = psp_load_u8(psp_load_u32(OBJECT_MANAGER_PTR) + OBJECT_MANAGER_STATE_B);
      const f32 u = static_cast<f32>(psp_load_u8(reg(R_S2) + MANAGED_OBJECT0C_SUB_COUNTER)) * (1.0f / 2048.0f);
      ge_emit(GE_TEXTURE_U | (std::bit_cast<u32>(u) >> 8));
    }
    guest_regs.f[12] = OVERLAY_FOV;
    guest_regs.f[13] = psp_load_float(camera() + CAMERA_ASPECT);
    guest_regs.f[14] = psp_load_float(camera() + CAMERA_NEAR);
    guest_regs.f[15] = psp_load_float(camera() + CAMERA_FAR);
    reg(R_A1) = reg(R_SP) + 96;
    KIT_CALL_NOADDR(1, eboot::matrix_perspective);
    ge_projection(reg(R_SP) + 96);
    reg(R_S3) = NEAR_MESH;
  }
  for (u32 k = 0; k < 3; ++k) {
    psp_store_float(reg(R_SP) + 32 + 48 + 4 * k, psp_load_float(reg(R_S1) + MANAGED_SLOT_POSITION + 4 * k));
  }
  camera_facing::face_camera(reg(R_SP) + 32);
  {
    const u32 entry = PUFF_COLOURS + 4 * psp_load_u8(reg(R_S0) + MANAGED_OBJECT0C_STYLE);
    reg(R_S4) = psp_load_u8(entry) | psp_load_u8(entry + 1) << 8 | psp_load_u8(entry + 2) << 16 | (reg(R_S5) & 0xFF) << 24;
  }
  reg(R_A0) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL);
  reg(R_A1) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_DRAW_RECORD);
  reg(R_A2) = reg(R_SP) + 32;
  reg(R_A3) = reg(R_S3);
  reg(R_T0) = 1;
  reg(R_T1) = reg(R_S4);
  KIT_CALL_NOADDR(2, eboot::model_part_draw_tinted);
  psp_store_u8(psp_load_u32(OBJECT_MANAGER_PTR) + OBJECT_MANAGER_STATE_A, 0);
  if (kit::sext16(psp_load_u16(reg(R_S2) + MANAGED_OBJECT0C_SUB_MODE)) == MODE_NEAR) ge_projection(camera() + CAMERA_PROJECTION);
  ge_emit(GE_TEXTURE_U);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
