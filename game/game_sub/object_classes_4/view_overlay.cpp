// The view-facing overlay (area record kind 32): its initialiser, the draw with its own
// projection, scroll and opacity, the queueing, the start and the update that follows the camera
// and fades by its place and view, and the destructor. Only with the CPU token.
#include "game/kit/prelude.h"

#include <bit>
#include <cmath>

#include "kit_gen/game_sub.h"

#include "game/eboot/graphics_base/camera_record.h"
#include "game/eboot/loader_3d/interface_pulse.h"
#include "game/eboot/model_world/matrix.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_instance.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_queue.h"
#include "game/game_sub/object_classes_4/view_overlay.h"

namespace game::game_sub {

namespace {

namespace mm = eboot::model_math;
namespace pulse = eboot::pulse;

constexpr f32 AHEAD = -40.0f;
constexpr f32 FADE_STEP = 0.02f;
constexpr f32 PI = std::bit_cast<f32>(0x40490FDBu);
constexpr f32 OVERLAY_FOV = std::bit_cast<f32>(0x3F5F66F4u);  // 50 degrees

// The update's 48-byte frame: the drawing position P at +0, the half angle of the point's radius
// at +16, s0 (record) +32, ra +44. The draw's 144-byte frame: the matrix at +0, the projection at
// +64, s0 +128, ra +140.
constexpr u32 UPDATE_FRAME = 48;
constexpr u32 AT_HALF = 16;
constexpr u32 DRAW_FRAME = 144;
constexpr u32 DRAW_PROJECTION = 64;

u32 overlay_params(u32 self) { return psp_load_u32(self + AREA_SUB_RECORD_PLACEMENT); }
u32 camera() { return psp_load_u32(CAMERA_PTR); }
u32 camera_row(u32 row) { return camera() + CAMERA_TO_WORLD + 16 * row; }
f32 param(u32 self, u32 offset) { return psp_load_float(overlay_params(self) + offset); }
f32 dx(u32 self) { return param(self, AREA_VIEW_OVERLAY_PLACEMENT_POINT) - psp_load_float(camera_row(3)); }
f32 dz(u32 self) { return param(self, AREA_VIEW_OVERLAY_PLACEMENT_POINT + 8) - psp_load_float(camera_row(3) + 8); }

void emit_projection(u32 matrix) {
  ge_emit(0x3E000000);
  for (u32 i = 0; i < 16; ++i) ge_emit(0x3F000000 | (psp_load_u32(matrix + 4 * i) >> 8));
}

// Inside the radius the opacity climbs to its maximum; outside (ANGLE, HALF) it jumps up to the
// view's target or falls toward it.
void fade(u32 self, f32 angle, f32 half) {
  const u32 at = self + AREA_VIEW_OVERLAY_OPACITY;
  const f32 top = param(self, AREA_VIEW_OVERLAY_PLACEMENT_MAX_OPACITY);
  if (psp_load_u8(self + AREA_VIEW_OVERLAY_OUTSIDE) == 0) {
    psp_store_float(at, psp_load_float(at) + FADE_STEP);
    if (psp_load_float(at) > top) psp_store_float(at, top);
    return;
  }
  f32 target = param(self, AREA_VIEW_OVERLAY_PLACEMENT_BASE_OPACITY) + top - top * (angle - half) / PI;
  if (target > top) target = top;
  if (psp_load_float(at) <= target) {
    psp_store_float(at, target);
  } else {
    psp_store_float(at, psp_load_float(at) - FADE_STEP);
    if (psp_load_float(at) < target) psp_store_float(at, target);
  }
}

}  // namespace

// 0x09ccad18 area_view_overlay_init: a0 record, a1 its creation record.
KIT_ENTRIES(area_view_overlay_init);
KIT_BODY(area_view_overlay_init) {
  KIT_BEGIN(area_view_overlay_init);
  AREA_LEAF_INIT_OPEN(VIEW_OVERLAY_START_STATE);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_PLACEMENT, kit::reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ccada8 area_view_overlay_draw: a0 record; alpha above 0 passes and preset 1 is written; the
// camera's axes at its position, a 50-degree projection, the scroll's u offset, white colours and
// its opacity; then the camera's projection, the offset, the alpha test and 0x20000000 back.
constexpr kit::frame_layout FRAME_OF_AREA_VIEW_OVERLAY_DRAW{DRAW_FRAME, {{R_S0, 128}, {R_RA, 140}}};
KIT_ENTRIES(area_view_overlay_draw);
KIT_BODY(area_view_overlay_draw) {
  KIT_BEGIN(area_view_overlay_draw);
  KIT_FRAME_OPEN(FRAME_OF_AREA_VIEW_OVERLAY_DRAW);
  kit::reg(R_S0) = kit::reg(R_A0);
  ge_emit(0xDBFF0006);
  kit::reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
  kit::reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, eboot::ge_write_preset);
  {
    mm::mat4 m = mm::identity();
    for (u32 r = 0; r < 3; ++r) {
      for (u32 i = 0; i < 3; ++i) m.at(r, i) = psp_load_float(camera_row(r) + 4 * i);
    }
    for (u32 i = 0; i < 3; ++i) m.at(3, i) = psp_load_float(kit::reg(R_S0) + AREA_VIEW_OVERLAY_POSITION + 4 * i);
    mm::store(kit::reg(R_SP), m);
  }
  kit::reg(R_A0) = kit::reg(R_SP);
  kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL) + MODEL_INSTANCE_SCALE;
  KIT_CALL_NOADDR(2, eboot::world_matrix_scaled_load);
  kit::reg(R_A0) = camera();
  kit::reg(R_A1) = kit::reg(R_SP) + DRAW_PROJECTION;
  guest_regs.f[12] = OVERLAY_FOV;
  guest_regs.f[13] = psp_load_float(camera() + CAMERA_ASPECT);
  guest_regs.f[14] = psp_load_float(camera() + CAMERA_NEAR);
  guest_regs.f[15] = psp_load_float(camera() + CAMERA_FAR);
  KIT_CALL_NOADDR(3, eboot::matrix_perspective);
  emit_projection(kit::reg(R_SP) + DRAW_PROJECTION);
  ge_emit(0x4A000000 | (std::bit_cast<u32>(kit::div_s(static_cast<f32>(psp_load_u16(kit::reg(R_S0) + AREA_VIEW_OVERLAY_SCROLL)),
                                                       static_cast<f32>(psp_load_u16(overlay_params(kit::reg(R_S0)) + AREA_VIEW_OVERLAY_PLACEMENT_PERIOD)))) >> 8));
  for (u32 call = 0; call < 2; ++call) {
    kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
    kit::reg(R_A1) = psp_load_u16(overlay_params(kit::reg(R_S0)) + AREA_VIEW_OVERLAY_PLACEMENT_GROUP);
    kit::reg(R_A2) = 255;
    kit::reg(R_A3) = 255;
    kit::reg(R_T0) = 255;
    if (call == 0) {
      KIT_CALL_NOADDR(4, eboot::model_part_color_set);
    } else {
      KIT_CALL_NOADDR(5, eboot::model_part_color2_set);
    }
  }
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = psp_load_u16(overlay_params(kit::reg(R_S0)) + AREA_VIEW_OVERLAY_PLACEMENT_GROUP);
  kit::reg(R_A2) = pulse::float_to_unsigned(psp_load_float(kit::reg(R_S0) + AREA_VIEW_OVERLAY_OPACITY) * 255.0f);
  KIT_CALL_NOADDR(6, eboot::model_part_alpha_set);
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_SET_RECORD);
  kit::reg(R_A3) = psp_load_u8(overlay_params(kit::reg(R_S0)) + AREA_VIEW_OVERLAY_PLACEMENT_GROUP);
  KIT_CALL_NOADDR(7, eboot::model_draw);
  emit_projection(camera() + CAMERA_PROJECTION);
  ge_emit(0x4A000000);
  ge_emit(0xDBFF8007);
  ge_emit(0x20000000);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ccb568 area_view_overlay_submit: a0 record; into layer 8 at its position while the running
// state is installed (a position behind the camera is dropped).
KIT_ENTRIES(area_view_overlay_submit);
KIT_BODY(area_view_overlay_submit) {
  KIT_BEGIN(area_view_overlay_submit);
  AREA_LEAF_QUEUE_WHILE_RUNNING_KEEP(VIEW_OVERLAY_RUNNING_STATE, AREA_VIEW_OVERLAY_LAYER, kit::reg(R_S0) + AREA_VIEW_OVERLAY_POSITION, 0);
  KIT_END();
}

// 0x09ccb5f0 area_view_overlay_start: a0 record; the scroll from 0, inside, at the base opacity,
// the radius squared; then the running state. The record lives in s0 (16-byte frame: s0 +0,
// ra +12).
constexpr kit::frame_layout FRAME_OF_AREA_VIEW_OVERLAY_START{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(area_view_overlay_start);
KIT_BODY(area_view_overlay_start) {
  KIT_BEGIN(area_view_overlay_start);
  KIT_FRAME_OPEN(FRAME_OF_AREA_VIEW_OVERLAY_START);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u16(kit::reg(R_S0) + AREA_VIEW_OVERLAY_SCROLL, 0);
  psp_store_u8(kit::reg(R_S0) + AREA_VIEW_OVERLAY_OUTSIDE, 0);
  psp_store_u32(kit::reg(R_S0) + AREA_VIEW_OVERLAY_OPACITY, psp_load_u32(overlay_params(kit::reg(R_S0)) + AREA_VIEW_OVERLAY_PLACEMENT_BASE_OPACITY));
  {
    const f32 r = param(kit::reg(R_S0), AREA_VIEW_OVERLAY_PLACEMENT_RADIUS);
    psp_store_float(kit::reg(R_S0) + AREA_VIEW_OVERLAY_RADIUS2, r * r);
  }
  AREA_LEAF_STATE_SET(1, kit::reg(R_S0), VIEW_OVERLAY_RUN_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ccb680 area_view_overlay_update: a0 record; the position 40 ahead of the camera; the scroll
// steps on modulo its period; unless its opacities are one, it fades: inside the radius up,
// outside by the angle between the view and the point (less the radius's half angle).
constexpr kit::frame_layout FRAME_OF_AREA_VIEW_OVERLAY_UPDATE{UPDATE_FRAME, {{R_S0, 32}, {R_RA, 44}}};
KIT_ENTRIES(area_view_overlay_update);
KIT_BODY(area_view_overlay_update) {
  KIT_BEGIN(area_view_overlay_update);
  KIT_FRAME_OPEN(FRAME_OF_AREA_VIEW_OVERLAY_UPDATE);
  kit::reg(R_S0) = kit::reg(R_A0);
  for (u32 i = 0; i < 16; i += 4) psp_store_float(kit::reg(R_SP) + i, psp_load_float(camera_row(2) + i) * AHEAD);
  for (u32 i = 0; i < 12; i += 4) psp_store_float(kit::reg(R_SP) + i, psp_load_float(kit::reg(R_SP) + i) + psp_load_float(camera_row(3) + i));
  kit::divu(kit::add(psp_load_u16(kit::reg(R_S0) + AREA_VIEW_OVERLAY_SCROLL), 1), psp_load_u16(overlay_params(kit::reg(R_S0)) + AREA_VIEW_OVERLAY_PLACEMENT_PERIOD));
  psp_store_u16(kit::reg(R_S0) + AREA_VIEW_OVERLAY_SCROLL, guest_regs.hi & 0xFFFF);
  if (param(kit::reg(R_S0), AREA_VIEW_OVERLAY_PLACEMENT_BASE_OPACITY) == param(kit::reg(R_S0), AREA_VIEW_OVERLAY_PLACEMENT_MAX_OPACITY)) goto place;
  {
    const f32 d2 = dx(kit::reg(R_S0)) * dx(kit::reg(R_S0)) + dz(kit::reg(R_S0)) * dz(kit::reg(R_S0));
    if (d2 <= psp_load_float(kit::reg(R_S0) + AREA_VIEW_OVERLAY_RADIUS2)) {
      psp_store_u8(kit::reg(R_S0) + AREA_VIEW_OVERLAY_OUTSIDE, 0);
      fade(kit::reg(R_S0), 0.0f, 0.0f);
      goto place;
    }
    guest_regs.f[12] = kit::div_s(param(kit::reg(R_S0), AREA_VIEW_OVERLAY_PLACEMENT_RADIUS), std::sqrt(d2));
  }
  KIT_CALL_NOADDR(1, eboot::asinf_vfpu);
  psp_store_float(kit::reg(R_SP) + AT_HALF, guest_regs.f[0]);
  {
    const u32 self = kit::reg(R_S0);
    const f32 fx = psp_load_float(camera_row(2)), fz = psp_load_float(camera_row(2) + 8);
    const f32 d = std::sqrt(dx(self) * dx(self) + dz(self) * dz(self));
    const f32 h = std::sqrt(fx * fx + fz * fz);
    f32 c = kit::div_s(-(fx * dx(self) + fz * dz(self)), h * d);
    if (c <= -1.0f) {
      c = -1.0f;
    } else if (!(c < 1.0f)) {
      c = 1.0f;
    }
    guest_regs.f[12] = c;
  }
  KIT_CALL_NOADDR(2, eboot::acosf_vfpu);
  psp_store_u8(kit::reg(R_S0) + AREA_VIEW_OVERLAY_OUTSIDE, 1);
  fade(kit::reg(R_S0), guest_regs.f[0], psp_load_float(kit::reg(R_SP) + AT_HALF));
place:
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(kit::reg(R_S0) + AREA_VIEW_OVERLAY_POSITION + i, psp_load_u32(kit::reg(R_SP) + i));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ccb918 area_view_overlay_destruct: a0 record or 0, a1 flag (ignored); v0 = a0.
KIT_BODY(area_view_overlay_destruct) {
  KIT_ENTER(area_view_overlay_destruct);
  area_leaf_destruct(VIEW_OVERLAY_VTABLE);
  KIT_RETURN();
}

}  // namespace game::game_sub
