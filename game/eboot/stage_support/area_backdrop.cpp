// The area's backdrop: a full-width gradient band behind the scene whose corner colours follow
// the camera's heading relative to a direction stored with the area, appended to the open GE
// list as one triangle strip, and the byte-wise colour blend it uses.
#include <bit>

#include "game/kit/prelude.h"

#include "game/eboot/graphics_base/vfpu_angles.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/eboot/stage_support/area_object.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/camera.h"

namespace game::eboot {

using kit::reg;

namespace {



// The frame of area_backdrop_draw: the quarter +92, the four blended colours +96..+108, s0 +112,
// f20 +116, ra +120.
constexpr u32 BACKDROP_FRAME = 128;
constexpr u32 BACKDROP_QUARTER = 92;
constexpr u32 BACKDROP_BLENDS = 96;

// The colour pairs of vertices 0-3 for each quarter of the heading difference, as indices of the
// colours A-H at +948.
constexpr u8 BLEND_PAIRS[4][4][2] = {
    {{0, 2}, {0, 3}, {4, 6}, {4, 7}},
    {{2, 1}, {3, 1}, {6, 5}, {7, 5}},
    {{1, 3}, {1, 2}, {5, 7}, {5, 6}},
    {{3, 0}, {2, 0}, {7, 4}, {6, 4}},
};

u32 heading(f32 y, f32 x) { return vfpu_angle::angle16(vfpu_angle::atan2_quarter(y, x)); }

}  // namespace

// 0x088cbbac backdrop_color_lerp: a0 the 4-byte result, a2 colour P, a3 colour Q, f12 t. Each
// byte is P + (int)((Q - P) x t), and the result's bytes 0 and 2 are exchanged. The result is
// assembled in a 16-byte frame.
constexpr kit::frame_layout BACKDROP_COLOR_LERP_FRAME{16, {}};
KIT_BODY(backdrop_color_lerp) {
  KIT_ENTER(backdrop_color_lerp);
  KIT_FRAME_OPEN(BACKDROP_COLOR_LERP_FRAME);
  constexpr u32 ORDER[4] = {2, 1, 0, 3};  // the byte of the blend stored at result byte k
  for (u32 k = 0; k < 4; ++k) {
    const u32 p = psp_load_u8(reg(R_A2) + ORDER[k]), q = psp_load_u8(reg(R_A3) + ORDER[k]);
    const f32 step = static_cast<f32>(kit::as_signed(q - p)) * freg(12);
    psp_store_u8(reg(R_SP) + k, kit::add(p, kit::trunc_w(step)) & 0xFF);
  }
  for (u32 k = 0; k < 4; ++k) psp_store_u8(reg(R_A0) + k, psp_load_u8(reg(R_SP) + k));
  KIT_FRAME_RETURN();
}

// Vertex v's blend into its frame slot, the quarter read from its frame slot.
#define BACKDROP_BLEND(n, v)                                                                     \
  reg(R_A0) = reg(R_SP) + BACKDROP_BLENDS + 4 * (v);                                             \
  reg(R_A2) = reg(R_S0) + AREA_OBJECT_BACKDROP_COLOURS +                                         \
              4 * BLEND_PAIRS[psp_load_u32(reg(R_SP) + BACKDROP_QUARTER)][v][0];                 \
  reg(R_A3) = reg(R_S0) + AREA_OBJECT_BACKDROP_COLOURS +                                         \
              4 * BLEND_PAIRS[psp_load_u32(reg(R_SP) + BACKDROP_QUARTER)][v][1];                 \
  freg(12) = freg(20);                                                                           \
  KIT_CALL_NOADDR(n, backdrop_color_lerp)

// 0x088cb474 area_backdrop_draw: a0 the object. Picks the quarter and the blend factor from the
// difference between the backdrop direction's heading and the camera's, blends the corner
// colours into the four band vertices, sets their y and draws them as a triangle strip with the
// caller's GE state. s0 the object, f20 the blend factor across the blends.
constexpr kit::frame_layout AREA_BACKDROP_DRAW_FRAME{BACKDROP_FRAME, {
    {R_S0, 112}, {kit::float_reg(20), 116}, {R_RA, 120}}};
KIT_ENTRIES(area_backdrop_draw);
KIT_BODY(area_backdrop_draw) {
  KIT_BEGIN(area_backdrop_draw);
  KIT_FRAME_OPEN(AREA_BACKDROP_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 camera = psp_load_u32(CAMERA_PTR);
    const u32 h1 = heading(-psp_load_float(camera + CAMERA_TO_WORLD_Z_AXIS),
                           -psp_load_float(camera + (CAMERA_TO_WORLD_Z_AXIS + 8)));
    const u32 h2 = heading(psp_load_float(reg(R_S0) + AREA_OBJECT_BACKDROP_DIR),
                           psp_load_float(reg(R_S0) + AREA_OBJECT_BACKDROP_DIR + 8));
    const u32 top = psp_load_u16(reg(R_S0) + AREA_OBJECT_BACKDROP_TOP);
    const u32 bottom = kit::trunc_w(
        static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + AREA_OBJECT_BACKDROP_BOTTOM)))) /
        448.0f * 272.0f);
    for (u32 v = 0; v < 4; ++v)
      psp_store_u16(reg(R_S0) + AREA_OBJECT_BACKDROP_VERTICES + AREA_VERTEX_SIZE * v + AREA_VERTEX_Y,
                    v < 2 ? top : bottom);
    const u32 d = (h2 - h1) & 0xFFFF;
    psp_store_u32(reg(R_SP) + BACKDROP_QUARTER, d >> 14);
    freg(20) = static_cast<f32>(kit::as_signed(d & 0x3FFF)) / 16384.0f;
  }
  BACKDROP_BLEND(1, 0);
  BACKDROP_BLEND(2, 1);
  BACKDROP_BLEND(3, 2);
  BACKDROP_BLEND(4, 3);
  for (u32 v = 0; v < 4; ++v)
    psp_store_u32(reg(R_S0) + AREA_OBJECT_BACKDROP_VERTICES + AREA_VERTEX_SIZE * v + AREA_VERTEX_COLOUR,
                  psp_load_u32(reg(R_SP) + BACKDROP_BLENDS + 4 * v));
  {
    const u32 vertices = reg(R_S0) + AREA_OBJECT_BACKDROP_VERTICES;
    ge_emit(0x1280011C);
    ge_emit(0x10000000 | ((vertices >> 8) & 0xFF0000));
    ge_emit(0x01000000 | (vertices & 0xFFFFFF));
    ge_emit(0x04040004);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef BACKDROP_BLEND

}  // namespace game::eboot
