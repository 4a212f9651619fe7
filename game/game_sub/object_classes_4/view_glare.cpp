// The view glare (area sub-record kind 6): one part of the area model drawn as a sheet 40 units
// in front of the eye, over everything and with its own 50-degree projection; its opacity
// follows the angle between the view and the area's light point and sinks while the local
// player is near its placement point. Its initialiser, start and running states, draw request,
// draw and destructor. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include <bit>
#include <cmath>

#include "game/eboot/graphics_base/camera_record.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/area_view_glare.h"
#include "game_records/game_sub/area_view_glare_placement.h"
#include "game_records/eboot/area_object.h"

namespace game::game_sub {
namespace {

u32 self() { return reg(R_S0); }
f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }
u32 sp(u32 offset) { return reg(R_SP) + offset; }

// The area object's flash modes that hide the glare.
constexpr u32 HIDDEN_MODE_A = 1, HIDDEN_MODE_B = 2;
constexpr f32 NEAR_RADIUS = 4000.0f, FADE_STEP = 0.015f, NEAR_OPACITY = 0.125f, START_OPACITY = 0.4f;
constexpr f32 SHEET_DISTANCE = -40.0f;
constexpr f32 GLARE_FOV = std::bit_cast<f32>(0x3F5F66F4u);  // 50 degrees
constexpr u32 GLARE_LAYER = 8;
constexpr u32 GE_ALPHA_ABOVE_0 = 0xDBFF0006, GE_ALPHA_FROM_80 = 0xDBFF8007;
constexpr u32 GE_DEPTH_WRITES_OFF = 0xE7000001, GE_DEPTH_WRITES_ON = 0xE7000000;
constexpr u32 GE_DEPTH_ALWAYS = 0xDE000001, GE_DEPTH_GEQUAL = 0xDE000005, GE_TEXTURE_U = 0x4A000000;
constexpr u32 GE_PROJECTION_START = 0x3E000000, GE_PROJECTION_DATA = 0x3F000000, GE_FINISH_MARK = 0x20000000;

u32 camera() { return psp_load_u32(CAMERA_PTR); }
u32 model_set() { return psp_load_u32(psp_load_u32(AREA_MANAGER_PTR)); }
u32 placement() { return psp_load_u32(self() + AREA_SUB_RECORD_PLACEMENT); }
void projection(u32 words) {
  ge_emit(GE_PROJECTION_START);
  for (u32 k = 0; k < 64; k += 4) ge_emit(GE_PROJECTION_DATA | kit::srl(psp_load_u32(words + k), 8));
}

}  // namespace

// 0x09cbd118 view_glare_init: a0 the record, a1 its placement record.
KIT_ENTRIES(view_glare_init);
KIT_BODY(view_glare_init) {
  KIT_BEGIN(view_glare_init);
  AREA_LEAF_INIT_OPEN(VIEW_GLARE_STATE_START);
  psp_store_u32(self() + AREA_SUB_RECORD_PLACEMENT, reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cbda08 view_glare_start: the scroll from 0, opacity 0.4, the running state. 16-byte
// frame: s0 (record) +0, ra +12.
constexpr kit::frame_layout VIEW_GLARE_START_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(view_glare_start);
KIT_BODY(view_glare_start) {
  KIT_BEGIN(view_glare_start);
  KIT_FRAME_OPEN(VIEW_GLARE_START_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u16(self() + AREA_VIEW_GLARE_SCROLL, 0);
  st(self() + AREA_VIEW_GLARE_OPACITY, START_OPACITY);
  AREA_LEAF_STATE_SET(1, self(), VIEW_GLARE_STATE_RUN);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cbda88 view_glare_run: a0 the record, once a frame. 16-byte frame: s0 (record) +0, ra +12.
constexpr kit::frame_layout VIEW_GLARE_RUN_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(view_glare_run);
KIT_BODY(view_glare_run) {
  KIT_BEGIN(view_glare_run);
  KIT_FRAME_OPEN(VIEW_GLARE_RUN_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u16(self() + AREA_VIEW_GLARE_SCROLL, (psp_load_u16(self() + AREA_VIEW_GLARE_SCROLL) + 1) & 0x3FF);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  reg(R_A0) = reg(R_V0) + GAME_ACTOR_POSITION;
  reg(R_A1) = placement() + AREA_VIEW_GLARE_PLACEMENT_POINT;
  guest_regs.f[12] = NEAR_RADIUS;
  guest_regs.f[13] = -1.0f;
  guest_regs.f[14] = -1.0f;
  KIT_CALL_NOADDR(2, point_in_vertical_cylinder);
  if (reg(R_V0) != 0) {
    f32 a = ld(self() + AREA_VIEW_GLARE_OPACITY) - FADE_STEP;
    if (a < NEAR_OPACITY) a = NEAR_OPACITY;
    st(self() + AREA_VIEW_GLARE_OPACITY, a);
    goto place;
  }
  {
    // Rows 3 and 2 of the camera's to-world matrix: the eye and the view axis.
    const u32 eye = camera() + CAMERA_TO_WORLD + 48, axis = camera() + CAMERA_TO_WORLD + 32;
    const f32 dx = ld(model_set() + AREA_OBJECT_BACKDROP_DIR) - ld(eye), dy = ld(model_set() + AREA_OBJECT_BACKDROP_DIR + 4) - ld(eye + 4),
              dz = ld(model_set() + AREA_OBJECT_BACKDROP_DIR + 8) - ld(eye + 8);
    const f32 len = std::sqrt(dx * dx + dy * dy + dz * dz);
    reg(R_T9) = len < 0.001f ? 1 : 0;  // the eye at the light point counts as facing it
    if (reg(R_T9) == 0) guest_regs.f[12] = -(dx * ld(axis) + dy * ld(axis + 4) + dz * ld(axis + 8)) / len;
  }
  if (reg(R_T9) != 0) {
    reg(R_V1) = 0;
  } else {
    KIT_CALL_NOADDR(3, eboot::acosf_vfpu);
    reg(R_V1) = kit::sext16(kit::trunc_w(guest_regs.f[0] * 65536.0f / 6.2831855f + 0.5f));
  }
  {
    // The target: 0.75 facing the light point, 0.25 facing away.
    const f32 a = std::fabs(static_cast<f32>(kit::as_signed(reg(R_V1))));
    const f32 t = 0.75f - static_cast<f32>(static_cast<u32>(kit::trunc_w(a))) * (1.0f / 32768.0f) * 0.5f;
    f32 o = ld(self() + AREA_VIEW_GLARE_OPACITY);
    if (t < o) {
      o = o - FADE_STEP;
      if (o < t) o = t;
    } else {
      o = o + FADE_STEP;
      if (o > t) o = t;
    }
    st(self() + AREA_VIEW_GLARE_OPACITY, o);
  }
  place:
  for (u32 k = 0; k < 12; k += 4) {
    st(self() + AREA_VIEW_GLARE_POSITION + k,
       ld(camera() + CAMERA_TO_WORLD + 32 + k) * SHEET_DISTANCE + ld(camera() + CAMERA_TO_WORLD + 48 + k));
  }
  psp_store_u32(self() + AREA_VIEW_GLARE_POSITION + 12, psp_load_u32(camera() + CAMERA_TO_WORLD + 32 + 12));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cbd948 view_glare_queue_draw: into layer 8 while shown and the area does not hide it.
constexpr kit::frame_layout VIEW_GLARE_QUEUE_DRAW_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(view_glare_queue_draw);
KIT_BODY(view_glare_queue_draw) {
  KIT_BEGIN(view_glare_queue_draw);
  reg(R_V1) = kit::sext16(psp_load_u16(model_set() + AREA_OBJECT_FLASH_MODE));
  if (reg(R_V1) == HIDDEN_MODE_A || reg(R_V1) == HIDDEN_MODE_B) KIT_RETURN();
  KIT_FRAME_OPEN(VIEW_GLARE_QUEUE_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = self() + AREA_SUB_RECORD_HANDLER;
  reg(R_A1) = VIEW_GLARE_STATE_SHOWN;
  KIT_CALL_NOADDR(1, eboot::member_pointer_differs);
  if (reg(R_V0) == 0) {
    reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
    reg(R_A1) = GLARE_LAYER;
    reg(R_A2) = self();
    reg(R_A3) = self() + AREA_VIEW_GLARE_POSITION;
    reg(R_T0) = 0;
    KIT_CALL_NOADDR(2, eboot::draw_list_insert);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cbd1a8 view_glare_draw: a0 the record. 160-byte frame: the matrix +0, the projection +64;
// s0 (record) +128, ra +132.
constexpr kit::frame_layout VIEW_GLARE_DRAW_FRAME{160, {{R_S0, 128}, {R_RA, 132}}};
KIT_ENTRIES(view_glare_draw);
KIT_BODY(view_glare_draw) {
  KIT_BEGIN(view_glare_draw);
  KIT_FRAME_OPEN(VIEW_GLARE_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  ge_emit(GE_ALPHA_ABOVE_0);
  ge_emit(GE_DEPTH_WRITES_OFF);
  ge_emit(GE_DEPTH_ALWAYS);
  reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, eboot::ge_write_preset);
  for (u32 k = 0; k < 64; k += 4) psp_store_u32(sp(k), psp_load_u32(camera() + CAMERA_TO_WORLD + k));
  for (u32 k = 0; k < 12; k += 4) psp_store_u32(sp(48 + k), psp_load_u32(self() + AREA_VIEW_GLARE_POSITION + k));
  reg(R_A0) = sp(0);
  reg(R_A1) = psp_load_u32(self() + AREA_SUB_RECORD_MODEL) + 16;
  KIT_CALL_NOADDR(2, eboot::world_matrix_scaled_load);
  ge_emit(GE_TEXTURE_U |
          kit::srl(std::bit_cast<u32>(static_cast<f32>(psp_load_u16(self() + AREA_VIEW_GLARE_SCROLL) & 0x3FF) * 0.0009765625f), 8));
  reg(R_A0) = psp_load_u32(self() + AREA_SUB_RECORD_MODEL);
  reg(R_A1) = psp_load_u16(placement() + AREA_VIEW_GLARE_PLACEMENT_GROUP);
  reg(R_A2) = 255;
  reg(R_A3) = 255;
  reg(R_T0) = 255;
  KIT_CALL_NOADDR(3, eboot::model_part_color2_set);
  reg(R_A0) = psp_load_u32(self() + AREA_SUB_RECORD_MODEL);
  reg(R_A1) = psp_load_u16(placement() + AREA_VIEW_GLARE_PLACEMENT_GROUP);
  reg(R_A2) = kit::trunc_w(ld(self() + AREA_VIEW_GLARE_OPACITY) * 255.0f);
  KIT_CALL_NOADDR(4, eboot::model_part_alpha_set);
  guest_regs.f[12] = GLARE_FOV;
  guest_regs.f[13] = ld(camera() + CAMERA_ASPECT);
  guest_regs.f[14] = ld(camera() + CAMERA_NEAR);
  guest_regs.f[15] = ld(camera() + CAMERA_FAR);
  reg(R_A1) = sp(64);
  KIT_CALL_NOADDR(5, eboot::matrix_perspective);
  projection(sp(64));
  reg(R_A0) = psp_load_u32(self() + AREA_SUB_RECORD_MODEL);
  reg(R_A1) = 0;
  reg(R_A2) = psp_load_u32(self() + AREA_SUB_RECORD_SET_RECORD);
  reg(R_A3) = psp_load_u8(placement() + AREA_VIEW_GLARE_PLACEMENT_GROUP);
  KIT_CALL_NOADDR(6, eboot::model_draw);
  projection(camera() + CAMERA_PROJECTION);
  ge_emit(GE_TEXTURE_U);
  ge_emit(GE_DEPTH_WRITES_ON);
  ge_emit(GE_DEPTH_GEQUAL);
  ge_emit(GE_ALPHA_FROM_80);
  ge_emit(GE_FINISH_MARK);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cbddb8 view_glare_destruct: a0 the record or 0; v0 it.
KIT_BODY(view_glare_destruct) {
  KIT_ENTER(view_glare_destruct);
  area_leaf_destruct(VIEW_GLARE_VTABLE);
  KIT_RETURN();
}

}  // namespace game::game_sub
