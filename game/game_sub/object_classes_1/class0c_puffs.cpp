// The puff variants of the class-0x0c effect: variant 6, one rising camera-facing piece for 60
// frames; variant 5, five pieces started five frames apart and restarted while the object is
// young, with its sounds. Head, step, sound, slot draw and queue. Game thread only.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_sub.h"

#include "game_records/eboot/game_state.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/camera_facing.h"
#include "game/game_sub/object_classes_1/effect_math.h"
#include "game/game_sub/object_classes_1/class0c_records.h"
#include "game/game_sub/object_classes_1/managed_object_0c.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/managed_object0c_sub.h"

namespace game::game_sub {
namespace {

using namespace class0c;

// The puffs' piece counts, lives and spans.
constexpr u32 SINGLE_PIECES = 1, CLOUD_PIECES = 5;
constexpr s32 SINGLE_LIFE = 60, CLOUD_LIFE = 126, SINGLE_SPAN = 60, CLOUD_SPAN = 21;
constexpr u32 SINGLE_CURVES = 2, CLOUD_CURVES = 0;
constexpr u32 SOUND_START = 38, SOUND_REPEAT = 39, SOUND_BANK = 1, SOUND_LEVEL = 96;
constexpr u32 PART_SINGLE = 74, PART_CLOUD = 72, SRT_ORDER = 3;
constexpr u32 GE_DEPTH_WRITES_OFF = 0xE7000001, GE_DEPTH_WRITES_ON = 0xE7000000;
constexpr u32 QUEUE_LAYER = 7;
constexpr u32 DOUBLE_1_6_HIGH = 0x3FF99999, DOUBLE_1_6_LOW = 0x9999999A;

bool single(u32 object) { return psp_load_u8(object + MANAGED_OBJECT_VARIANT) == MANAGED_OBJECT0C_VARIANT_PUFF_PAIR; }
s32 object_age(u32 object) { return kit::as_signed(kit::sext16(psp_load_u16(object + MANAGED_OBJECT0C_AGE))); }
s32 piece_age(u32 sub) { return kit::as_signed(kit::sext16(psp_load_u16(sub + MANAGED_OBJECT0C_SUB_AGE))); }
void copy_quad(u32 to, u32 from) {
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(to + k, psp_load_u32(from + k));
}

}  // namespace

// 0x09c6ee58 class0c_puff_sound: a0 the object, a1 which (0: the start sound 38, 1: the repeat
// 39); variant 5 only. 32-byte frame: the request's stack words +0, ra +28.
constexpr kit::frame_layout CLASS0C_PUFF_SOUND_FRAME{32, {{R_RA, 28}}};
KIT_ENTRIES(class0c_puff_sound);
KIT_BODY(class0c_puff_sound) {
  KIT_BEGIN(class0c_puff_sound);
  KIT_FRAME_OPEN(CLASS0C_PUFF_SOUND_FRAME);
  if (psp_load_u8(reg(R_A0) + MANAGED_OBJECT_VARIANT) != MANAGED_OBJECT0C_VARIANT_PUFF) goto done;
  {
    const u32 which = reg(R_A1) & 0xFF;
    if (which > 1) goto done;
    const u32 object = reg(R_A0);
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = SOUND_BANK;
    reg(R_A2) = which == 0 ? SOUND_START : SOUND_REPEAT;
    reg(R_A3) = 0;
    reg(R_T0) = SOUND_LEVEL;
    reg(R_T1) = psp_load_u32(object + MANAGED_OBJECT_ID) >> 24;
    reg(R_T2) = object + MANAGED_OBJECT_POSITION;
    reg(R_T3) = 1;
    for (u32 k = 0; k < 12; k += 4) psp_store_u32(reg(R_SP) + k, 0);
  }
  KIT_CALL_NOADDR(1, eboot::sound_effect_request_at);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c6e2d8 class0c_puff_head: a0 the object; the start sound (variant 5), every piece's start
// values and slot, the first step and the records. 64-byte frame: s0 to s5 +0 to +20, f20 to
// f22 +24 to +32, ra +36, the record copy +48. The piece loop keeps the count in s2, the index
// in s3, the sub-record in s4, the object in s5, 0.6, 0.001 and 0.3 in f20 to f22 and the double
// 1.6 in s0 (high word) and s1 (low word).
constexpr kit::frame_layout CLASS0C_PUFF_HEAD_FRAME{64, {
    {R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {kit::float_reg(20), 24},
    {kit::float_reg(21), 28}, {kit::float_reg(22), 32}, {R_RA, 36}}};
KIT_ENTRIES(class0c_puff_head, inner(0x09c6e37c), inner(0x09c6e4bc));
KIT_BODY(class0c_puff_head) {
  KIT_BEGIN(class0c_puff_head);
  KIT_FRAME_OPEN(CLASS0C_PUFF_HEAD_FRAME);
  reg(R_S5) = reg(R_A0);
  psp_store_u16(reg(R_S5) + MANAGED_OBJECT0C_AGE, 0);
  psp_store_u16(reg(R_S5) + MANAGED_OBJECT0C_YAW, 0);
  if (single(reg(R_S5))) {
    reg(R_S2) = SINGLE_PIECES;
  } else {
    reg(R_A0) = reg(R_S5);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(1, class0c_puff_sound);
    reg(R_S2) = CLOUD_PIECES;
  }
  guest_regs.f[20] = std::bit_cast<f32>(0x3F19999Au);  // 0.6
  guest_regs.f[21] = std::bit_cast<f32>(0x3A83126Fu);  // 0.001
  guest_regs.f[22] = std::bit_cast<f32>(0x3E99999Au);  // 0.3
  reg(R_S0) = DOUBLE_1_6_HIGH;
  reg(R_S1) = DOUBLE_1_6_LOW;
  reg(R_S3) = 0;
  reg(R_S4) = sub_at(reg(R_S5), 0);
  KIT_LABEL(0x09c6e37c);  // piece s3 of s2, sub-record s4
  while (kit::as_signed(kit::sext16(reg(R_S3))) < kit::as_signed(reg(R_S2))) {
    if (single(reg(R_S5))) {
      psp_store_u16(reg(R_S4) + MANAGED_OBJECT0C_SUB_AGE, 0);
      KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      psp_store_u16(reg(R_S4) + MANAGED_OBJECT0C_SUB_ANGLE, reg(R_V0));
      KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      psp_store_u16(reg(R_S4) + MANAGED_OBJECT0C_SUB_SPIN, kit::sub(reg(R_V0) & 0x1FF, 256));
      psp_store_float(reg(R_S4) + MANAGED_OBJECT0C_SUB_FADE, guest_regs.f[22]);
      KIT_CALL_NOADDR_WITH(4, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      guest_regs.f[12] = static_cast<f32>(kit::as_signed(reg(R_V0) & 0x3FF)) * guest_regs.f[21] * guest_regs.f[20];
      KIT_CALL_NOADDR(5, eboot::__extendsfdf2);
      reg(R_A2) = reg(R_V0);
      reg(R_A3) = reg(R_V1);
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = reg(R_S0);
      KIT_CALL_NOADDR(6, eboot::__adddf3);
      reg(R_A0) = reg(R_V0);
      reg(R_A1) = reg(R_V1);
      KIT_CALL_NOADDR(7, eboot::__truncdfsf2);
      psp_store_float(reg(R_S4) + MANAGED_OBJECT0C_SUB_SIZE_FACTOR, guest_regs.f[0]);
    } else {
      psp_store_u16(reg(R_S4) + MANAGED_OBJECT0C_SUB_AGE, kit::mul(reg(R_S3), 0xFFFFFFFB));  // -5 x i
      KIT_CALL_NOADDR_WITH(8, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      psp_store_u16(reg(R_S4) + MANAGED_OBJECT0C_SUB_ANGLE, reg(R_V0));
    }
    copy_quad(reg(R_S4) + MANAGED_OBJECT0C_SUB_POSITION, reg(R_S5) + MANAGED_OBJECT_POSITION);
    reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
    reg(R_A1) = 1;
    reg(R_A2) = MANAGED_OBJECT0C_CLASS_CODE;
    reg(R_A3) = (psp_load_u32(reg(R_S5) + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT0C_FLAG_SLOTS_A) != 0 ? OBJECT_MANAGER_SLOT_TABLE_A : OBJECT_MANAGER_SLOT_TABLE_B;
    KIT_CALL_NOADDR(9, managed_slots_alloc);
    psp_store_u32(reg(R_S4) + MANAGED_OBJECT0C_SUB_SLOT, reg(R_V0));
    if (reg(R_V0) != 0) {
      psp_store_u8(reg(R_V0) + MANAGED_SLOT_INDEX, reg(R_S3));
      reg(R_A0) = reg(R_V0);
      reg(R_A1) = reg(R_S5);
      KIT_CALL_NOADDR(10, managed_slot_set_owner);
    }
    reg(R_S3) = kit::sext16(kit::add(reg(R_S3), 1));
    reg(R_S4) += MANAGED_OBJECT0C_SUB_SIZE;
  }
  KIT_LABEL(0x09c6e4bc);  // the first step and the records: s5 the object
  reg(R_A0) = reg(R_S5);
  KIT_CALL_NOADDR(11, class0c_puff_step);
  CLASS0C_INSTALL_RECORDS(12, reg(R_S5), CLASS0C_PUFFS_STEP, CLASS0C_PUFFS_SLOT_DRAW, CLASS0C_PUFFS_QUEUE, reg(R_SP) + 48);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c6e5d8 class0c_puff_step: a0 the object. The repeat sound every 20 frames before 90
// (variant 5), the age, the end past the object's life, then every piece: waiting, born (variant
// 5 sizes and fades it by the object's age), run out (restarted five frames later while the
// object is younger than 105) or shown along its curves, rising and turning. 112-byte frame: the
// record copy +0, s0 to s7 +16 to +44, f20 to f31 +48 to +92, ra +96. The hide loop keeps its
// cursor in s1, the count in a1 and the index in a2; the piece loop its index in s0, cursor in
// s1, curve pair in s2, count in s3, span in s4 and the object in s5.
constexpr kit::frame_layout CLASS0C_PUFF_STEP_FRAME{112, {
    {R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_S4, 32}, {R_S5, 36}, {R_S6, 40}, {R_S7, 44},
    {kit::float_reg(20), 48}, {kit::float_reg(21), 52}, {kit::float_reg(22), 56}, {kit::float_reg(23), 60},
    {kit::float_reg(24), 64}, {kit::float_reg(25), 68}, {kit::float_reg(26), 72}, {kit::float_reg(27), 76},
    {kit::float_reg(28), 80}, {kit::float_reg(29), 84}, {kit::float_reg(30), 88}, {kit::float_reg(31), 92},
    {R_RA, 96}}};
KIT_ENTRIES(class0c_puff_step, inner(0x09c6e730), inner(0x09c6e75c), inner(0x09c6e7e4), inner(0x09c6eab4),
            inner(0x09c6eab8));
KIT_BODY(class0c_puff_step) {
  KIT_BEGIN(class0c_puff_step);
  KIT_FRAME_OPEN(CLASS0C_PUFF_STEP_FRAME);
  reg(R_S5) = reg(R_A0);
  psp_store_u32(reg(R_S5) + MANAGED_OBJECT_FLAGS, psp_load_u32(reg(R_S5) + MANAGED_OBJECT_FLAGS) | MANAGED_OBJECT_FLAG_DRAWN);
  if (single(reg(R_S5))) {
    reg(R_S3) = SINGLE_PIECES, reg(R_S4) = SINGLE_SPAN, reg(R_S2) = SINGLE_CURVES, reg(R_S6) = SINGLE_LIFE;
  } else {
    reg(R_S3) = CLOUD_PIECES, reg(R_S4) = CLOUD_SPAN, reg(R_S2) = CLOUD_CURVES, reg(R_S6) = CLOUD_LIFE;
    if (object_age(reg(R_S5)) < 90 && object_age(reg(R_S5)) % 20 == 0) {
      reg(R_A0) = reg(R_S5);
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(1, class0c_puff_sound);
    }
  }
  psp_store_u16(reg(R_S5) + MANAGED_OBJECT0C_AGE, kit::add(psp_load_u16(reg(R_S5) + MANAGED_OBJECT0C_AGE), 1));
  if (object_age(reg(R_S5)) > kit::as_signed(reg(R_S6))) {
    psp_store_u32(reg(R_S5) + MANAGED_OBJECT_FLAGS,
                  psp_load_u32(reg(R_S5) + MANAGED_OBJECT_FLAGS) & ~MANAGED_OBJECT_FLAG_DRAWN);
    MANAGED_STATE_SET(2, reg(R_S5), CLASS0C_PUFFS_STEP_ENDED, reg(R_SP));
    goto ret;
  }
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = 0;
  reg(R_S1) = sub_at(reg(R_S5), 0);
  KIT_LABEL(0x09c6e730);  // hide piece a2 of a1, cursor s1
  for (; kit::as_signed(reg(R_A2)) < kit::as_signed(reg(R_A1)); reg(R_A2) += 1, reg(R_S1) += MANAGED_OBJECT0C_SUB_SIZE) {
    const u32 slot = psp_load_u32(reg(R_S1) + MANAGED_OBJECT0C_SUB_SLOT);
    if (slot != 0) psp_store_u32(slot + MANAGED_SLOT_FLAGS, psp_load_u32(slot + MANAGED_SLOT_FLAGS) | MANAGED_SLOT_HIDDEN);
  }
  KIT_LABEL(0x09c6e75c);  // the piece loop: s5 the object, a1 the count
  reg(R_S3) = reg(R_A1);
  reg(R_S4) = single(reg(R_S5)) ? SINGLE_SPAN : CLOUD_SPAN;
  reg(R_S2) = single(reg(R_S5)) ? SINGLE_CURVES : CLOUD_CURVES;
  reg(R_S0) = 0;
  reg(R_S1) = sub_at(reg(R_S5), 0);
  KIT_LABEL(0x09c6e7e4);  // piece s0 of s3, cursor s1, span s4
  while (kit::as_signed(kit::sext16(reg(R_S0))) < kit::as_signed(reg(R_S3))) {
    psp_store_u16(reg(R_S1) + MANAGED_OBJECT0C_SUB_AGE, kit::add(psp_load_u16(reg(R_S1) + MANAGED_OBJECT0C_SUB_AGE), 1));
    if (piece_age(reg(R_S1)) <= 0) goto next;
    if (piece_age(reg(R_S1)) == 1 && psp_load_u8(reg(R_S5) + MANAGED_OBJECT_VARIANT) == MANAGED_OBJECT0C_VARIANT_PUFF) {
      {
        const s32 age = object_age(reg(R_S5));
        const f32 f_age = static_cast<f32>(age);
        psp_store_float(reg(R_S1) + MANAGED_OBJECT0C_SUB_SIZE_FACTOR, age < 50 ? f_age / 50.0f * 4.0f + 4.0f : 8.0f);
        f32 fade = 1.0f;
        if (age >= 90) {
          fade = 1.0f - static_cast<f32>(kit::as_signed(kit::sub(static_cast<u32>(age), 90))) / 15.0f;
          if (fade < 0.0f) fade = 0.0f;
        }
        psp_store_float(reg(R_S1) + MANAGED_OBJECT0C_SUB_FADE, fade);
      }
      KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      psp_store_u16(reg(R_S1) + MANAGED_OBJECT0C_SUB_ANGLE, reg(R_V0));
      KIT_CALL_NOADDR_WITH(4, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      {
        const f32 r = static_cast<f32>(kit::as_signed(kit::sub(reg(R_V0) & 0x3FF, 512)));
        psp_store_u16(reg(R_S1) + MANAGED_OBJECT0C_SUB_SPIN, kit::trunc_w(r * std::bit_cast<f32>(0x3B03126Fu) * 65536.0f / 360.0f + 0.5f));
      }
      copy_quad(reg(R_S1) + MANAGED_OBJECT0C_SUB_POSITION, reg(R_S5) + MANAGED_OBJECT_POSITION);
    } else if (piece_age(reg(R_S1)) > kit::as_signed(reg(R_S4))) {
      if (psp_load_u8(reg(R_S5) + MANAGED_OBJECT_VARIANT) == MANAGED_OBJECT0C_VARIANT_PUFF && object_age(reg(R_S5)) < 105) {
        psp_store_u16(reg(R_S1) + MANAGED_OBJECT0C_SUB_AGE, 0xFFFC);
      }
      goto next;
    }
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = psp_load_u32(CLASS0C_PUFFS_CURVES + 4 * reg(R_S2));
    reg(R_A2) = reg(R_S1) + MANAGED_OBJECT0C_SUB_KEY_SCALE;
    guest_regs.f[12] = static_cast<f32>(piece_age(reg(R_S1)));
    KIT_CALL_NOADDR(5, eboot::key_lerp_vec3);
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = psp_load_u32(CLASS0C_PUFFS_CURVES + 4 * (reg(R_S2) + 1));
    reg(R_A2) = reg(R_S1) + MANAGED_OBJECT0C_SUB_ALPHA;
    guest_regs.f[12] = static_cast<f32>(piece_age(reg(R_S1)));
    KIT_CALL_NOADDR(6, eboot::key_lerp_scalar);
    psp_store_float(reg(R_S1) + MANAGED_OBJECT0C_SUB_ALPHA, psp_load_float(reg(R_S1) + MANAGED_OBJECT0C_SUB_FADE) * psp_load_float(reg(R_S1) + MANAGED_OBJECT0C_SUB_ALPHA));
    if (single(reg(R_S5))) {
      KIT_CALL_NOADDR_WITH(7, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      {
        const f32 r = static_cast<f32>(kit::as_signed(reg(R_V0) & 0x3FF));
        const u32 y = reg(R_S1) + MANAGED_OBJECT0C_SUB_POSITION + 4;
        psp_store_float(y, psp_load_float(y) + (std::bit_cast<f32>(0x3983126Fu) * r + 0.5f) * psp_load_float(reg(R_S1) + MANAGED_OBJECT0C_SUB_SIZE_FACTOR));
      }
    } else {
      const u32 y = reg(R_S1) + MANAGED_OBJECT0C_SUB_POSITION + 4;
      psp_store_float(y, psp_load_float(y) + 40.0f * psp_load_float(reg(R_S1) + MANAGED_OBJECT0C_SUB_SIZE_FACTOR) / 21.0f);
    }
    psp_store_u16(reg(R_S1) + MANAGED_OBJECT0C_SUB_ANGLE, kit::add(psp_load_u16(reg(R_S1) + MANAGED_OBJECT0C_SUB_ANGLE), psp_load_u16(reg(R_S1) + MANAGED_OBJECT0C_SUB_SPIN)));
    {
      const u32 slot = psp_load_u32(reg(R_S1) + MANAGED_OBJECT0C_SUB_SLOT);
      if (slot != 0) {
        copy_quad(slot + MANAGED_SLOT_POSITION, reg(R_S1) + MANAGED_OBJECT0C_SUB_POSITION);
        psp_store_u32(slot + MANAGED_SLOT_FLAGS, psp_load_u32(slot + MANAGED_SLOT_FLAGS) & ~MANAGED_SLOT_HIDDEN);
      }
    }
  next:
    reg(R_S0) = kit::sext16(kit::add(reg(R_S0), 1));
    reg(R_S1) += MANAGED_OBJECT0C_SUB_SIZE;
  }
ret:
  KIT_LABEL(0x09c6eab4);  // the return address back
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09c6eab8);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09c6eb10 class0c_puff_slot_draw (slot draw): a0 the object, a1 a piece's slot; the piece
// facing the camera, turned by its angle, scaled by its key scale and size, at its alpha, with
// depth writes off: variant 6 part 74 in white, variant 5 part 72 in its style's colour.
// 128-byte frame: the scale +0, the angles +16, the matrix +32, s0 (object) +96, s1 (slot)
// +100, s2 (piece) +104, s3 (part) +108, s4 (colour) +112, ra +116.
constexpr kit::frame_layout CLASS0C_PUFF_SLOT_DRAW_FRAME{
    128, {{R_S0, 96}, {R_S1, 100}, {R_S2, 104}, {R_S3, 108}, {R_S4, 112}, {R_RA, 116}}};
KIT_ENTRIES(class0c_puff_slot_draw);
KIT_BODY(class0c_puff_slot_draw) {
  KIT_BEGIN(class0c_puff_slot_draw);
  KIT_FRAME_OPEN(CLASS0C_PUFF_SLOT_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = sub_at(reg(R_S0), psp_load_u8(reg(R_S1) + MANAGED_SLOT_INDEX));
  for (u32 k = 0; k < 12; k += 4) {
    psp_store_float(reg(R_SP) + k, psp_load_float(reg(R_S2) + MANAGED_OBJECT0C_SUB_KEY_SCALE + k) * psp_load_float(reg(R_S2) + MANAGED_OBJECT0C_SUB_SIZE_FACTOR));
  }
  psp_store_float(reg(R_SP) + 24, effect_math::angle_radians(psp_load_u16(reg(R_S2) + MANAGED_OBJECT0C_SUB_ANGLE)));
  reg(R_A0) = reg(R_SP);
  reg(R_A1) = reg(R_SP) + 16;
  reg(R_A2) = reg(R_S1) + MANAGED_SLOT_POSITION;
  reg(R_A3) = SRT_ORDER;
  reg(R_T0) = reg(R_SP) + 32;
  KIT_CALL_NOADDR(1, eboot::transform_matrix_compose);
  {
    const u32 alpha = effect_math::unsigned_alpha_byte(psp_load_float(reg(R_S2) + MANAGED_OBJECT0C_SUB_ALPHA));
    if (single(reg(R_S0))) {
      reg(R_S3) = PART_SINGLE;
      reg(R_S4) = 0x00FFFFFF | alpha << 24;
    } else {
      const u32 entry = PUFF_COLOURS + 4 * psp_load_u8(reg(R_S0) + MANAGED_OBJECT0C_STYLE);
      reg(R_S3) = PART_CLOUD;
      reg(R_S4) = psp_load_u8(entry) | psp_load_u8(entry + 1) << 8 | psp_load_u8(entry + 2) << 16 | alpha << 24;
    }
  }
  camera_facing::face_camera(reg(R_SP) + 32);
  ge_emit(GE_DEPTH_WRITES_OFF);
  reg(R_A0) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL);
  reg(R_A1) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_DRAW_RECORD);
  reg(R_A2) = reg(R_SP) + 32;
  reg(R_A3) = reg(R_S3);
  reg(R_T0) = 1;
  reg(R_T1) = reg(R_S4);
  KIT_CALL_NOADDR(2, eboot::model_part_draw_tinted);
  ge_emit(GE_DEPTH_WRITES_ON);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c6ed50 class0c_puff_queue: a0 the object; the slot of every shown piece into layer 7.
// 16-byte frame: s0 (count) +0, s1 (index) +4, s2 (sub-record) +8, ra +12.
constexpr kit::frame_layout CLASS0C_PUFF_QUEUE_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(class0c_puff_queue, inner(0x09c6ed8c), inner(0x09c6edd8));
KIT_BODY(class0c_puff_queue) {
  KIT_BEGIN(class0c_puff_queue);
  KIT_FRAME_OPEN(CLASS0C_PUFF_QUEUE_FRAME);
  reg(R_S0) = single(reg(R_A0)) ? SINGLE_PIECES : CLOUD_PIECES;
  reg(R_S1) = 0;
  reg(R_S2) = sub_at(reg(R_A0), 0);
  KIT_LABEL(0x09c6ed8c);  // piece s1 of s0, sub-record s2
  while (kit::as_signed(kit::sext16(reg(R_S1))) < kit::as_signed(reg(R_S0))) {
    {
      const u32 slot = psp_load_u32(reg(R_S2) + MANAGED_OBJECT0C_SUB_SLOT);
      reg(R_A2) = slot != 0 && (psp_load_u32(slot + MANAGED_SLOT_FLAGS) & MANAGED_SLOT_HIDDEN) == 0 ? slot : 0;
    }
    if (reg(R_A2) != 0) {
      MANAGED_QUEUE_SLOT(1, QUEUE_LAYER, reg(R_A2));
    }
    reg(R_S1) = kit::sext16(kit::add(reg(R_S1), 1));
    reg(R_S2) += MANAGED_OBJECT0C_SUB_SIZE;
  }
  KIT_LABEL(0x09c6edd8);  // the return
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
