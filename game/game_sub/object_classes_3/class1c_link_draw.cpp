// Class 0x1c's link draw: one link of a kind-0 or kind-11 chain, drawn with a part of the
// loaded monster pack of the owner's kind, facing the camera or along the link's direction,
// with its colour (faded along a kind-0 chain) and its texture cell, depth writes off for the
// draw. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include <bit>

#include "game/eboot/model_world/matrix.h"
#include "game_records/eboot/file_cache.h"
#include "game_records/eboot/file_cache_entry.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game/eboot/system_services/vfpu_scalar.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/camera_facing.h"
#include "game/game_sub/object_classes_3/class1c.h"

namespace game::game_sub {
namespace {

// The frame (320 bytes): the world matrix +0, scale +64, angles +80, the colour word +96, the
// part +100, the render mode +104; s0 (object) +288, s1 (slot) +292, s2 (link) +296, s3 (pack)
// +300, s4 (model record) +304, s5 (texture record) +308, s6 +312, ra +316.
constexpr u32 FRAME = 320;
constexpr u32 F_MATRIX = 0, F_SCALE = 64, F_ANGLES = 80, F_COLOUR = 96, F_PART = 100, F_MODE = 104;

constexpr u32 GE_DEPTH_WRITES_OFF = 0xE7000001, GE_DEPTH_WRITES_ON = 0xE7000000;
constexpr u32 GE_TEXTURE_U = 0x4A000000, GE_TEXTURE_V = 0x4B000000;

// The inline arc tangent and square root work in S010, their constants in S030.
constexpr eboot::vfpu_scalar::Scratch V{0x01, 0x03};

u32 frame(u32 offset) { return reg(R_SP) + offset; }
u32 link(u32 offset) { return reg(R_S2) + offset; }
f32 radians(f32 units) { return units * 360.0f / 65536.0f / 360.0f * 6.2831855f; }
u32 angle_units(f32 theta) { return kit::trunc_w(theta * 65536.0f / 6.2831855f + 0.5f) & 0xFFFF; }
u32 offset_word(u32 command, f32 offset) { return command | kit::sra(std::bit_cast<u32>(offset), 8); }

// M's rotation block times R (row-vector matrices), the translation row kept.
void turn(const f32 r[3][3]) {
  f32 out[3][3];
  for (u32 i = 0; i < 3; ++i) {
    for (u32 j = 0; j < 3; ++j) {
      f32 s = psp_load_float(frame(F_MATRIX + 16 * i)) * r[0][j];
      s = s + psp_load_float(frame(F_MATRIX + 16 * i + 4)) * r[1][j];
      s = s + psp_load_float(frame(F_MATRIX + 16 * i + 8)) * r[2][j];
      out[i][j] = s;
    }
  }
  for (u32 i = 0; i < 3; ++i) {
    for (u32 j = 0; j < 3; ++j) psp_store_float(frame(F_MATRIX + 16 * i + 4 * j), out[i][j]);
  }
}
void turn_pitch_yaw(f32 pitch, f32 yaw) {
  const f32 cp = eboot::model_math::cos(pitch), sp = eboot::model_math::sin(pitch);
  const f32 rx[3][3] = {{1.0f, 0.0f, 0.0f}, {0.0f, cp, sp}, {0.0f, -sp, cp}};
  turn(rx);
  const f32 cy = eboot::model_math::cos(yaw), sy = eboot::model_math::sin(yaw);
  const f32 ry[3][3] = {{cy, 0.0f, -sy}, {0.0f, 1.0f, 0.0f}, {sy, 0.0f, cy}};
  turn(ry);
}

// Pitch and yaw (radians) along the link's direction +96: the pitch from the rise over the
// level length, the yaw from the level direction plus a quarter turn after the 16-bit cut.
struct Facing {
  f32 pitch, yaw;
};
Facing along_direction() {
  const f32 vx = psp_load_float(link(CLASS1C_LINK_DIRECTION_OLD));
  const f32 vy = psp_load_float(link(CLASS1C_LINK_DIRECTION_OLD + 4));
  const f32 vz = psp_load_float(link(CLASS1C_LINK_DIRECTION_OLD + 8));
  const f32 h = V.unary(eboot::vfpu_scalar::VSQRT, vx * vx + vz * vz);
  const f32 pitch = radians(static_cast<f32>(angle_units(eboot::vfpu_scalar::atan2_radians(V, -vy, h))));
  f32 nx = vx, nz = vz;
  if (nx != 0.0f || nz != 0.0f) {
    nx = vx / h;
    nz = vz / h;
  }
  const f32 yaw = radians(static_cast<f32>(angle_units(eboot::vfpu_scalar::atan2_radians(V, -nz, nx)) + 0x4000));
  return {pitch, yaw};
}

void choose(u32 part, u32 mode) {
  psp_store_u32(frame(F_PART), part);
  psp_store_u32(frame(F_MODE), mode);
}
void frame_v_offset() {
  ge_emit(offset_word(GE_TEXTURE_V, static_cast<f32>(psp_load_u16(link(CLASS1C_LINK_FRAMES)) & 15) / 16.0f));
}

}  // namespace

// The link's matrix: scale, the spin about z, the slot's position. SITE is the call's.
#define CLASS1C_LINK_MATRIX(SITE)                                                              \
  psp_store_float(frame(F_ANGLES), 0.0f);                                                      \
  psp_store_float(frame(F_ANGLES + 4), 0.0f);                                                  \
  psp_store_float(frame(F_ANGLES + 8), radians(static_cast<f32>(psp_load_u16(link(CLASS1C_LINK_SPIN))))); \
  reg(R_A0) = frame(F_SCALE);                                                                  \
  reg(R_A1) = frame(F_ANGLES);                                                                 \
  reg(R_A2) = reg(R_S1) + MANAGED_SLOT_POSITION;                                               \
  reg(R_A3) = 3;                                                                               \
  reg(R_T0) = frame(F_MATRIX);                                                                 \
  KIT_CALL(SITE, eboot::transform_matrix_compose)

// 0x09ca2870 class1c_link_draw: a0 object (kind 0 or 11), a1 the slot of the link to draw.
constexpr kit::frame_layout FRAME_OF_CLASS1C_LINK_DRAW{
    FRAME, {{R_S0, 288}, {R_S1, 292}, {R_S2, 296}, {R_S3, 300}, {R_S4, 304}, {R_S5, 308}, {R_S6, 312}, {R_RA, 316}}};
KIT_ENTRIES(class1c_link_draw, resume(0x09ca28c0), resume(0x09ca2900), resume(0x09ca29c4), resume(0x09ca31b0),
            resume(0x09ca38b0));
KIT_BODY(class1c_link_draw) {
  KIT_BEGIN(class1c_link_draw);
  KIT_FRAME_OPEN(FRAME_OF_CLASS1C_LINK_DRAW);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_S0) + MANAGED_CLASS1C_RECORDS + CLASS1C_LINK_SIZE * psp_load_u8(reg(R_S1) + MANAGED_SLOT_INDEX);
  reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
  reg(R_A1) = psp_load_u8(reg(R_S0) + MANAGED_CLASS1C_OWNER_KIND);
  KIT_CALL(0x09ca28b8, eboot::key_slot_index_get);
  if (reg(R_V0) == 0xFFFFFFFF) goto link_end;  // the pack is not loaded
  reg(R_S3) = reg(R_V0);
  reg(R_S4) = psp_load_u32(OBJECT_MANAGER_PTR) + OBJECT_MANAGER_SET2_MODELS + 32 * reg(R_S3);
  reg(R_S5) = psp_load_u32(OBJECT_MANAGER_PTR) + OBJECT_MANAGER_SET2_DRAWS + 16 * reg(R_S3);
  reg(R_A0) = reg(R_S0);
  KIT_CALL(0x09ca28f8, class1c_level_factor);
  for (u32 k = 0; k < 12; k += 4) {
    psp_store_float(frame(F_SCALE + k), psp_load_float(link(CLASS1C_LINK_SIZE_FACTOR)) * psp_load_float(link(CLASS1C_LINK_SCALE + k)) *
                                            guest_regs.f[0]);
  }
  if (psp_load_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT) != MANAGED_CLASS1C_KIND_LINKS_A) goto kind11;

  CLASS1C_LINK_MATRIX(0x09ca29bc);
  {
    // The alpha fades by an eighth of a half per link along the chain.
    const f32 fade = 1.0f - static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(link(CLASS1C_LINK_INDEX))))) / 8.0f * 0.5f;
    psp_store_u32(frame(F_COLOUR), psp_load_u32(link(CLASS1C_LINK_COLOUR)));
    psp_store_u8(frame(F_COLOUR + 3), kit::trunc_w(fade * static_cast<f32>(psp_load_u8(link(CLASS1C_LINK_COLOUR + 3)))));
  }
  if ((psp_load_u16(link(CLASS1C_LINK_LIFE)) & CLASS1C_LINK_STYLED) == 0) {
    camera_facing::face_camera(frame(F_MATRIX));
    choose(1, 1);
  } else if (psp_load_u16(link(CLASS1C_LINK_INDEX)) != 0) {
    // A tail link: a cell of the 4 x 4 atlas by its frame mod 15.
    camera_facing::face_camera(frame(F_MATRIX));
    kit::div(kit::sext16(psp_load_u16(link(CLASS1C_LINK_FRAMES))), 15);
    ge_emit(offset_word(GE_TEXTURE_U, static_cast<f32>(kit::as_signed(guest_regs.hi & 3)) * 0.25f));
    ge_emit(offset_word(GE_TEXTURE_V, static_cast<f32>(kit::as_signed(kit::sra(guest_regs.hi, 2))) * 0.25f));
    choose(0, 2);
  } else {
    const Facing facing = along_direction();
    turn_pitch_yaw(facing.pitch, facing.yaw);
    frame_v_offset();
    choose(2, 2);
  }
  goto submit;

  kind11:
  CLASS1C_LINK_MATRIX(0x09ca31a8);
  psp_store_u32(frame(F_COLOUR), psp_load_u32(link(CLASS1C_LINK_COLOUR)));
  {
    const Facing facing = along_direction();
    if (psp_load_u16(link(CLASS1C_LINK_INDEX)) == 0) {
      turn_pitch_yaw(facing.pitch, facing.yaw);
      frame_v_offset();
      choose(4, 2);
    } else {
      turn_pitch_yaw(facing.pitch + radians(static_cast<f32>(psp_load_u16(link(CLASS1C_LINK_EXTRA_PITCH)))),
                     facing.yaw + radians(static_cast<f32>(psp_load_u16(link(CLASS1C_LINK_EXTRA_YAW)))));
      choose(9, 1);
    }
  }

  submit:
  ge_emit(GE_DEPTH_WRITES_OFF);
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = reg(R_S5);
  reg(R_A2) = frame(F_MATRIX);
  reg(R_A3) = psp_load_u32(frame(F_PART));
  reg(R_T0) = psp_load_u32(frame(F_MODE));
  reg(R_T1) = psp_load_u32(frame(F_COLOUR));
  KIT_CALL(0x09ca38a8, eboot::model_part_draw_tinted);
  ge_emit(GE_DEPTH_WRITES_ON);
  ge_emit(GE_TEXTURE_U);
  ge_emit(GE_TEXTURE_V);
  link_end:
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef CLASS1C_LINK_MATRIX

}  // namespace game::game_sub
