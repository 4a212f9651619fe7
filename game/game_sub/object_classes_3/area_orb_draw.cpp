// The area orb's per-slot draw: the spinning orb with its flipbook of materials, tinted by the
// area's colour, and while a flash shows, a camera-facing flash part drawn 400 units toward
// the camera with depth writes off. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include <cmath>

#include "game_records/eboot/game_state.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game/eboot/stage_support/area_manager.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/camera_facing.h"
#include "game/game_sub/object_classes_3/area_orb.h"
#include "game_records/eboot/camera.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/model_material.h"
#include "game_records/eboot/model_instance.h"

namespace game::game_sub {
namespace {

using namespace area_orb;

// The frame (176 bytes): scale +0, rotation +16, matrix +32, flash scale +96, flash colour
// +112, flash point +116; s0 (this) +136, s1 (slot) +140, s2 (model record) +144, s3 (material
// count) +148, s4 (material list) +152, s5 (k) +156, ra +172.
constexpr u32 FRAME = 176;
constexpr u32 F_SCALE = 0, F_ROTATION = 16, F_MATRIX = 32, F_FLASH_SCALE = 96, F_FLASH_COLOUR = 112, F_POINT = 116;

constexpr u32 FLASH_PART = 91, FLASH_RENDER_MODE = 2;
constexpr f32 FLASH_TOWARD_CAMERA = 400.0f;
// GE words around the flash: depth writes off, then the blend and depth writes on again.
constexpr u32 GE_DEPTH_WRITES_OFF = 0xE7000001, GE_DEPTH_WRITES_ON = 0xE7000000, GE_BLEND_ALPHA = 0xDF000032;

u32 frame(u32 offset) { return reg(R_SP) + offset; }
u32 area_entry() {
  return POSE_ACTIONS_AREA_TABLE + AREA_ORB_ENTRY_SIZE * psp_load_u16(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_AREA_NUMBER);
}

}  // namespace

// 0x09ca6bc8 area_orb_draw_slot: a0 this, a1 its slot.
constexpr kit::frame_layout FRAME_OF_AREA_ORB_DRAW_SLOT{
    FRAME, {{R_S0, 136}, {R_S1, 140}, {R_S2, 144}, {R_S3, 148}, {R_S4, 152}, {R_S5, 156}, {R_RA, 172}}};
KIT_ENTRIES(area_orb_draw_slot, inner(0x09ca6d2c), inner(0x09ca6d74));
KIT_BODY(area_orb_draw_slot) {
  KIT_BEGIN(area_orb_draw_slot);
  KIT_FRAME_OPEN(FRAME_OF_AREA_ORB_DRAW_SLOT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL);
  for (u32 k = 0; k < 12; k += 4) psp_store_float(frame(F_SCALE + k), psp_load_float(reg(R_S0) + MANAGED_OBJECT_SIZE));
  psp_store_float(frame(F_SCALE + 12), 0.0f);
  psp_store_float(frame(F_ROTATION), 0.0f);
  psp_store_float(frame(F_ROTATION + 4),
                  static_cast<f32>(psp_load_u16(reg(R_S0) + AREA_ORB_SPIN)) * 360.0f / 65536.0f / 360.0f * 6.2831855f);
  psp_store_float(frame(F_ROTATION + 8), 0.0f);
  reg(R_A0) = frame(F_SCALE);
  reg(R_A1) = frame(F_ROTATION);
  reg(R_A2) = reg(R_S1) + MANAGED_SLOT_POSITION;
  reg(R_A3) = 2;
  reg(R_T0) = frame(F_MATRIX);
  KIT_CALL_NOADDR(1, eboot::transform_matrix_compose);
  reg(R_A0) = frame(F_MATRIX);
  reg(R_A1) = reg(R_S2) + MODEL_INSTANCE_SCALE;
  KIT_CALL_NOADDR(2, eboot::world_matrix_scaled_load);
  reg(R_A0) = psp_load_u32(reg(R_S2) + MODEL_INSTANCE_BLOCK);
  reg(R_A1) = MODEL_GROUP;
  KIT_CALL_NOADDR(3, eboot::model_record_byte16);
  reg(R_S3) = reg(R_V0);
  reg(R_A0) = psp_load_u32(reg(R_S2) + MODEL_INSTANCE_BLOCK);
  reg(R_A1) = MODEL_GROUP;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(4, eboot::model_part_slot_ptr);
  reg(R_S4) = reg(R_V0);
  if (kit::as_signed(reg(R_S3)) < 2) goto tint;
  reg(R_S5) = 1;
  KIT_LABEL(0x09ca6d2c);  // the flipbook: material k shows while its two updates last
  flipbook:
  psp_store_u8(psp_load_u32(reg(R_S2) + MODEL_INSTANCE_MATERIALS) + MODEL_MATERIAL_SIZE * psp_load_u8(reg(R_S4) + reg(R_S5)) +
                   MODEL_MATERIAL_ALPHA,
               reg(R_S5) == (psp_load_u8(reg(R_S0) + AREA_ORB_FLIPBOOK) >> 1) + 1 ? 255 : 0);
  reg(R_S5) += 1;
  if (kit::as_signed(reg(R_S5)) < kit::as_signed(reg(R_S3))) goto flipbook;
  KIT_LABEL(0x09ca6d74);  // the area's colour and the orb
  tint:
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = MODEL_GROUP;
  reg(R_A2) = psp_load_u8(area_entry() + AREA_ORB_ENTRY_GROUP_FLAG);
  KIT_CALL_NOADDR(5, eboot::model_part_fog_set);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = MODEL_GROUP;
  reg(R_A2) = psp_load_u8(area_entry() + AREA_ORB_ENTRY_COLOUR);
  reg(R_A3) = psp_load_u8(area_entry() + AREA_ORB_ENTRY_COLOUR + 1);
  reg(R_T0) = psp_load_u8(area_entry() + AREA_ORB_ENTRY_COLOUR + 2);
  KIT_CALL_NOADDR(6, eboot::model_part_color2_set);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = MODEL_GROUP;
  reg(R_A2) = psp_load_u8(area_entry() + AREA_ORB_ENTRY_COLOUR);
  reg(R_A3) = psp_load_u8(area_entry() + AREA_ORB_ENTRY_COLOUR + 1);
  reg(R_T0) = psp_load_u8(area_entry() + AREA_ORB_ENTRY_COLOUR + 2);
  KIT_CALL_NOADDR(7, eboot::model_part_color_set);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 0;
  reg(R_A2) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_DRAW_RECORD);
  reg(R_A3) = MODEL_GROUP;
  KIT_CALL_NOADDR(8, eboot::model_draw);
  if (psp_load_u8(reg(R_S0) + AREA_ORB_FLASH) == 0 || psp_load_u8(reg(R_S0) + AREA_ORB_COOL_DOWN) != 0) goto draw_end;

  ge_emit(GE_DEPTH_WRITES_OFF);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = FLASH_SCALES;
  reg(R_A2) = frame(F_FLASH_SCALE);
  guest_regs.f[12] = static_cast<f32>(psp_load_u8(reg(R_S0) + AREA_ORB_FLASH));
  KIT_CALL_NOADDR(9, eboot::key_lerp_vec2);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = FLASH_COLOURS;
  reg(R_A2) = psp_load_u8(reg(R_S0) + AREA_ORB_FLASH);
  reg(R_A3) = frame(F_FLASH_COLOUR);
  KIT_CALL_NOADDR(10, eboot::key_lerp_rgba);
  {
    // Toward the camera's eye, by 400 units along the unit direction (none when at the eye).
    const u32 eye = psp_load_u32(CAMERA_PTR) + CAMERA_TO_WORLD_ORIGIN;
    const u32 at = reg(R_S1) + MANAGED_SLOT_POSITION;
    f32 d[3];
    for (u32 k = 0; k < 3; ++k) d[k] = psp_load_float(eye + 4 * k) - psp_load_float(at + 4 * k);
    if (d[0] != 0.0f || d[1] != 0.0f || d[2] != 0.0f) {
      const f32 length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
      for (f32& c : d) c = c / length;
    }
    for (u32 k = 0; k < 3; ++k) psp_store_float(frame(F_POINT + 4 * k), psp_load_float(at + 4 * k) + FLASH_TOWARD_CAMERA * d[k]);
    psp_store_u32(frame(F_POINT + 12), psp_load_u32(at + 12));
  }
  reg(R_A0) = frame(F_FLASH_SCALE);
  reg(R_A1) = frame(F_ROTATION);
  reg(R_A2) = frame(F_POINT);
  reg(R_A3) = 0;
  reg(R_T0) = frame(F_MATRIX);
  KIT_CALL_NOADDR(11, eboot::transform_matrix_compose);
  camera_facing::face_camera(frame(F_MATRIX));
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_DRAW_RECORD);
  reg(R_A2) = frame(F_MATRIX);
  reg(R_A3) = FLASH_PART;
  reg(R_T0) = FLASH_RENDER_MODE;
  reg(R_T1) = psp_load_u32(frame(F_FLASH_COLOUR));
  KIT_CALL_NOADDR(12, eboot::model_part_draw_tinted);
  ge_emit(GE_BLEND_ALPHA);
  ge_emit(GE_DEPTH_WRITES_ON);
  draw_end:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
