// The drop variant of the class-0x0c effect (variant 4): the item an actor held at its hand falls
// with a growing speed to the owner's ground, then lands (a sound and a short landing sprite),
// or vanishes leaving a class-0x0e effect and a task object, or simply vanishes, as its
// HeldItemRecord says. Head, step, placement from a joint, slot draw and queue. Game thread only.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_sub.h"

#include "game/eboot/model_world/matrix.h"
#include "game_records/eboot/game_state.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/camera_facing.h"
#include "game/game_sub/object_classes_1/class0c_records.h"
#include "game/game_sub/object_classes_1/managed_object_0c.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/eboot/camera.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/vec4.h"

namespace game::game_sub {
namespace {

namespace mm = eboot::model_math;
using namespace class0c;

constexpr f32 FALL_FACTOR = std::bit_cast<f32>(0xBF3A2E8Cu);  // -8/11
constexpr s32 LANDED_FRAMES = 11;
constexpr u32 LANDING_SOUND = 116, SOUND_BANK = 1, SOUND_LEVEL = 96;
// The SoundManager's word (main_loop_globals.h holds it too, beside a second RenderSystem word).
constexpr u32 PART_LARGE = 41, PART_SMALL = 133, PART_LANDED = 119;
constexpr u32 GE_SMALL_ITEM_V = 0x4B3D8000;  // texture V offset 0.0625
constexpr u32 GE_TEXTURE_U = 0x4A000000, GE_TEXTURE_V = 0x4B000000;
constexpr u32 QUEUE_LAYER = 5;
constexpr u32 NO_PART = 0xFFFFFFFF;

void clear_drawn(u32 object) {
  psp_store_u32(object + MANAGED_OBJECT_FLAGS, psp_load_u32(object + MANAGED_OBJECT_FLAGS) & ~MANAGED_OBJECT_FLAG_DRAWN);
}
bool in_current_area(u32 object) {
  return psp_load_u16(object + MANAGED_OBJECT0C_OWNER_ID) == psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID);
}
u32 rgb(u32 r, u32 g, u32 b) { return r | g << 8 | b << 16; }

}  // namespace

// 0x09c6db38 class0c_drop_head: a0 the object; one slot that carries the falling item from the
// object's position while the object's y becomes the owner's ground height; the step once, then
// the records. 32-byte frame: the record copy +0, s0 (object) +16, ra +28.
constexpr kit::frame_layout CLASS0C_DROP_HEAD_FRAME{32, {{R_S0, 16}, {R_RA, 28}}};
KIT_ENTRIES(class0c_drop_head);
KIT_BODY(class0c_drop_head) {
  KIT_BEGIN(class0c_drop_head);
  KIT_FRAME_OPEN(CLASS0C_DROP_HEAD_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + MANAGED_OBJECT0C_PHASE, 0);
  psp_store_u8(reg(R_S0) + MANAGED_OBJECT0C_STYLE, 0);
  psp_store_u16(reg(R_S0) + MANAGED_OBJECT0C_AGE, 0);
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = MANAGED_OBJECT0C_CLASS_CODE;
  reg(R_A3) = (psp_load_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT0C_FLAG_SLOTS_A) != 0 ? OBJECT_MANAGER_SLOT_TABLE_A : OBJECT_MANAGER_SLOT_TABLE_B;
  KIT_CALL_NOADDR(1, managed_slots_alloc);
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_SLOTS, reg(R_V0));
  if (reg(R_V0) == 0) {
    clear_drawn(reg(R_S0));
    MANAGED_STATE_SET(2, reg(R_S0), CLASS0C_DROP_STEP_NO_SLOT, reg(R_SP));
    goto done;
  }
  psp_store_u8(reg(R_S0) + MANAGED_OBJECT_SLOT_COUNT, 1);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(3, managed_slot_set_owner);
  {
    const u32 o = reg(R_S0), slot = psp_load_u32(o + MANAGED_OBJECT_SLOTS);
    for (u32 k = 0; k < 16; k += 4) psp_store_u32(slot + MANAGED_SLOT_POSITION + k, psp_load_u32(o + MANAGED_OBJECT_POSITION + k));
    psp_store_float(o + MANAGED_OBJECT_POSITION + 4,
                    psp_load_float(psp_load_u32(o + MANAGED_OBJECT_OWNER) + GAME_ACTOR_GROUND_HEIGHT));
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, class0c_drop_step);
  CLASS0C_INSTALL_RECORDS(5, reg(R_S0), CLASS0C_DROP_STEP, CLASS0C_DROP_SLOT_DRAW, CLASS0C_DROP_QUEUE, reg(R_SP));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c6dd10 class0c_drop_step: a0 the object. A landed item shows for 11 frames; a falling one
// drops by its fall counter times 8/11 and, below the ground, lands, is replaced or vanishes.
// 48-byte frame: the sound's stack words +0, the record copy +16, s0 (object) +32, s1 (the held
// item's flags) +36, ra +44.
constexpr kit::frame_layout CLASS0C_DROP_STEP_FRAME{48, {{R_S0, 32}, {R_S1, 36}, {R_RA, 44}}};
KIT_ENTRIES(class0c_drop_step);
KIT_BODY(class0c_drop_step) {
  KIT_BEGIN(class0c_drop_step);
  KIT_FRAME_OPEN(CLASS0C_DROP_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 o = reg(R_S0);
    psp_store_u16(o + MANAGED_OBJECT0C_AGE, kit::add(psp_load_u16(o + MANAGED_OBJECT0C_AGE), 1));
    psp_store_u8(o + MANAGED_OBJECT0C_STYLE, kit::add(psp_load_u8(o + MANAGED_OBJECT0C_STYLE), 1));
    psp_store_u32(o + MANAGED_OBJECT_FLAGS, psp_load_u32(o + MANAGED_OBJECT_FLAGS) | MANAGED_OBJECT_FLAG_DRAWN);
  }
  if (psp_load_u8(reg(R_S0) + MANAGED_OBJECT0C_PHASE) != 0) {
    if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + MANAGED_OBJECT0C_AGE))) < LANDED_FRAMES) goto done;
    clear_drawn(reg(R_S0));
    MANAGED_STATE_SET(1, reg(R_S0), STEP_LANDED_OVER, reg(R_SP) + 16);
    goto done;
  }
  {
    const u32 o = reg(R_S0), slot = psp_load_u32(o + MANAGED_OBJECT_SLOTS);
    const f32 y = psp_load_float(slot + MANAGED_SLOT_POSITION + 4) +
                  static_cast<f32>(psp_load_u8(o + MANAGED_OBJECT0C_STYLE)) * FALL_FACTOR;
    psp_store_float(slot + MANAGED_SLOT_POSITION + 4, y);
    if (!(y < psp_load_float(o + MANAGED_OBJECT_POSITION + 4))) goto done;
  }
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  reg(R_A1) = psp_load_u16(reg(R_S0) + MANAGED_OBJECT0C_HELD_ITEM);
  KIT_CALL_NOADDR(2, id_entry_find);
  reg(R_S1) = reg(R_V0) != 0 ? psp_load_u16(reg(R_V0) + HELD_ITEM_RECORD_FLAGS) : 0;
  if ((reg(R_S1) & HELD_ITEM_RECORD_FLAG_REPLACED) != 0) {
    clear_drawn(reg(R_S0));
    MANAGED_STATE_SET(3, reg(R_S0), STEP_REPLACED, reg(R_SP) + 16);
    if (in_current_area(reg(R_S0))) {
      reg(R_A0) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_SLOTS) + MANAGED_SLOT_POSITION;
      reg(R_A1) = 0;
      guest_regs.f[12] = 1.0f;
      KIT_CALL_NOADDR(4, spawn_class0e_at_position);
    }
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    reg(R_A1) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_SLOTS) + MANAGED_SLOT_POSITION;
    reg(R_A2) = 0;
    reg(R_A3) = psp_load_u16(reg(R_S0) + MANAGED_OBJECT0C_OWNER_ID);
    reg(R_T0) = 0;
    KIT_CALL_NOADDR(5, game_task::spawn_task_object_11);
  } else if ((reg(R_S1) & HELD_ITEM_RECORD_FLAG_LANDS) != 0) {
    {
      const u32 o = reg(R_S0), slot = psp_load_u32(o + MANAGED_OBJECT_SLOTS);
      psp_store_float(slot + MANAGED_SLOT_POSITION + 4, psp_load_float(o + MANAGED_OBJECT_POSITION + 4));
      psp_store_u16(o + MANAGED_OBJECT0C_AGE, 0);
      psp_store_u8(o + MANAGED_OBJECT0C_PHASE, kit::add(psp_load_u8(o + MANAGED_OBJECT0C_PHASE), 1));
    }
    if (in_current_area(reg(R_S0))) {
      reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
      reg(R_A1) = SOUND_BANK;
      reg(R_A2) = LANDING_SOUND;
      reg(R_A3) = 0;
      reg(R_T0) = SOUND_LEVEL;
      reg(R_T1) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_ID) >> 24;
      reg(R_T2) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_SLOTS) + MANAGED_SLOT_POSITION;
      reg(R_T3) = 1;
      for (u32 k = 0; k < 12; k += 4) psp_store_u32(reg(R_SP) + k, 0);
      KIT_CALL_NOADDR(6, eboot::sound_effect_request_at);
    }
  } else {
    clear_drawn(reg(R_S0));
    MANAGED_STATE_SET(7, reg(R_S0), STEP_VANISHED, reg(R_SP) + 16);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c6edf0 class0c_offset_point: a0 not used, a1 the output point, a2 a 4 x 4 matrix, a3 an
// offset; the offset turned by the matrix's 3 x 3 part is written back over it (its fourth word
// kept) and the output's x, y, z become the matrix's translation plus it.
KIT_ENTRIES(class0c_offset_point);
KIT_BODY(class0c_offset_point) {
  KIT_ENTER(class0c_offset_point);
  const u32 out = reg(R_A1), m = reg(R_A2), o = reg(R_A3);
  const f32 ox = psp_load_float(o), oy = psp_load_float(o + VEC4_Y), oz = psp_load_float(o + VEC4_Z);
  f32 turned[3];
  for (u32 k = 0; k < 3; ++k) {
    f32 s = ox * psp_load_float(m + 4 * k);
    s = s + oy * psp_load_float(m + 16 + 4 * k);
    turned[k] = s + oz * psp_load_float(m + 32 + 4 * k);
  }
  for (u32 k = 0; k < 3; ++k) psp_store_float(o + 4 * k, turned[k]);
  for (u32 k = 0; k < 3; ++k) psp_store_float(out + 4 * k, psp_load_float(m + 48 + 4 * k) + turned[k]);
  KIT_RETURN();
}

// 0x09c6e020 class0c_drop_slot_draw (slot draw): a0 the object, a1 its slot; in the object's
// area only. Falling: the item's mesh in its hold pose at the slot (the pose keeps that place);
// landed: a camera-facing landing sprite. The part is left white with a grey second colour.
// 96-byte frame: the matrix +0, s0 (object) +64, s1 (slot) +68, s2 (part) +72, s3 (colour) +76,
// ra +80.
constexpr kit::frame_layout CLASS0C_DROP_SLOT_DRAW_FRAME{
    96, {{R_S0, 64}, {R_S1, 68}, {R_S2, 72}, {R_S3, 76}, {R_RA, 80}}};
KIT_ENTRIES(class0c_drop_slot_draw);
KIT_BODY(class0c_drop_slot_draw) {
  KIT_BEGIN(class0c_drop_slot_draw);
  KIT_FRAME_OPEN(CLASS0C_DROP_SLOT_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (!in_current_area(reg(R_S0))) goto done;
  if (psp_load_u8(reg(R_S0) + MANAGED_OBJECT0C_PHASE) == 0) {
    {
      const u32 o = reg(R_S0), hold = o + MANAGED_OBJECT0C_HOLD_MATRIX;
      for (u32 k = 0; k < 12; k += 4) psp_store_u32(hold + 48 + k, psp_load_u32(reg(R_S1) + MANAGED_SLOT_POSITION + k));
      for (u32 k = 0; k < 64; k += 4) psp_store_u32(reg(R_SP) + k, psp_load_u32(hold + k));
    }
    reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
    reg(R_A1) = psp_load_u16(reg(R_S0) + MANAGED_OBJECT0C_HELD_ITEM);
    KIT_CALL_NOADDR(1, id_entry_find);
    {
      const u32 record = reg(R_V0);
      const u32 size_class = record != 0 ? psp_load_u8(record + HELD_ITEM_RECORD_SIZE_CLASS) : 0;
      const u32 entry = LISTED_COLOURS + 4 * (record != 0 ? psp_load_u8(record + HELD_ITEM_RECORD_COLOUR) : 0);
      reg(R_S3) = rgb(psp_load_u8(entry), psp_load_u8(entry + 1), psp_load_u8(entry + 2));
      // A size class the table should not hold selects no part: nothing is drawn.
      reg(R_S2) = size_class == 2 ? PART_LARGE : size_class <= 1 ? PART_SMALL : NO_PART;
      if (size_class == 0) ge_emit(GE_SMALL_ITEM_V);
    }
  } else {
    {
      mm::mat4 l = mm::scale(1.5f, 1.5f, 1.5f);
      for (u32 k = 0; k < 3; ++k) l.at(3, k) = psp_load_float(reg(R_S1) + MANAGED_SLOT_POSITION + 4 * k);
      mm::store(reg(R_SP), l);
      camera_facing::face_camera_rows(reg(R_SP), CAMERA_YAW_MATRIX);
    }
    reg(R_S2) = PART_LANDED;
    reg(R_S3) = rgb(238, 220, 168);
  }
  if (reg(R_S2) != NO_PART) {
    reg(R_A0) = reg(R_SP);
    reg(R_A1) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL) + 16;
    KIT_CALL_NOADDR(2, eboot::world_matrix_scaled_load);
    reg(R_A0) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL);
    reg(R_A1) = reg(R_S2);
    reg(R_A2) = reg(R_S3) & 0xFF, reg(R_A3) = reg(R_S3) >> 8 & 0xFF, reg(R_T0) = reg(R_S3) >> 16 & 0xFF;
    KIT_CALL_NOADDR(3, eboot::model_part_color_set);
    reg(R_A0) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL);
    reg(R_A1) = reg(R_S2);
    reg(R_A2) = 128, reg(R_A3) = 128, reg(R_T0) = 128;
    KIT_CALL_NOADDR(4, eboot::model_part_color2_set);
    reg(R_A0) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL);
    reg(R_A1) = 0;
    reg(R_A2) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_DRAW_RECORD);
    reg(R_A3) = reg(R_S2) & 0xFF;
    KIT_CALL_NOADDR(5, eboot::model_draw);
    reg(R_A0) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL);
    reg(R_A1) = reg(R_S2);
    reg(R_A2) = 255, reg(R_A3) = 255, reg(R_T0) = 255;
    KIT_CALL_NOADDR(6, eboot::model_part_color_set);
  }
  ge_emit(GE_TEXTURE_U);
  ge_emit(GE_TEXTURE_V);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c6e2b8 class0c_drop_queue: a0 the object; its slot into layer 5; v0 the queue's answer.
KIT_ENTRIES(class0c_drop_queue);
KIT_BODY(class0c_drop_queue) {
  KIT_BEGIN(class0c_drop_queue);
  reg(R_A2) = psp_load_u32(reg(R_A0) + MANAGED_OBJECT_SLOTS);
  reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
  reg(R_A1) = QUEUE_LAYER;
  reg(R_A3) = reg(R_A2) + MANAGED_SLOT_POSITION;
  reg(R_T0) = 0;
  KIT_TAIL(eboot::draw_list_insert);
  KIT_END();
}

}  // namespace game::game_sub
