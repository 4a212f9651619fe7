// The scrolling mesh (area record kind 18): its initialiser, the start state that places it and
// draws its tilt, the running state that steps the scroll, the draw queueing while it runs, the
// tilted and scrolled draw and the destructor. Only with the CPU token.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_sub.h"

#include "game/eboot/loader_3d/interface_pulse.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_queue.h"
#include "game/game_sub/object_classes_4/scrolling_mesh.h"

namespace game::game_sub {

namespace {

namespace pulse = eboot::pulse;

constexpr f32 FULL_TURN_RADIANS = std::bit_cast<f32>(0x40C90FDBu);

u32 scrolling_mesh_params(u32 self) { return psp_load_u32(self + AREA_SUB_RECORD_PLACEMENT); }

using Matrix3 = f32[3][3];

// m = m x r, for row vectors: a point is turned by m first.
void matrix3_multiply(Matrix3& m, const Matrix3& r) {
  Matrix3 out;
  for (u32 i = 0; i < 3; ++i) {
    for (u32 j = 0; j < 3; ++j) out[i][j] = m[i][0] * r[0][j] + m[i][1] * r[1][j] + m[i][2] * r[2][j];
  }
  for (u32 i = 0; i < 3; ++i) {
    for (u32 j = 0; j < 3; ++j) m[i][j] = out[i][j];
  }
}

}  // namespace

// 0x09cc3cc0 area_scrolling_mesh_init: a0 record, a1 its creation record.
KIT_ENTRIES(area_scrolling_mesh_init);
KIT_BODY(area_scrolling_mesh_init) {
  KIT_BEGIN(area_scrolling_mesh_init);
  AREA_LEAF_INIT_OPEN(SCROLLING_MESH_START_STATE);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_PLACEMENT, kit::reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc3d50 area_scrolling_mesh_draw: a0 record; the mesh group tilted about x, then y, then z
// at its place, with the texture's u offset at the phase's share of the period (put back to 0
// after). 80-byte frame: the matrix at +0, s0 (record) +64, ra +68.
constexpr kit::frame_layout FRAME_OF_AREA_SCROLLING_MESH_DRAW{80, {{R_S0, 64}, {R_RA, 68}}};
KIT_ENTRIES(area_scrolling_mesh_draw);
KIT_BODY(area_scrolling_mesh_draw) {
  KIT_BEGIN(area_scrolling_mesh_draw);
  KIT_FRAME_OPEN(FRAME_OF_AREA_SCROLLING_MESH_DRAW);
  kit::reg(R_S0) = kit::reg(R_A0);
  {
    Matrix3 m = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    for (u32 axis = 0; axis < 3; ++axis) {
      const s32 w = kit::as_signed(psp_load_u32(kit::reg(R_S0) + AREA_SCROLLING_MESH_TILT + 4 * axis));
      const f32 theta = kit::div_s(kit::div_s(static_cast<f32>(w) * 360.0f, 65536.0f), 360.0f) * FULL_TURN_RADIANS;
      const f32 c = pulse::vfpu_trig(pulse::VCOS, theta);
      const f32 s = pulse::vfpu_trig(pulse::VSIN, theta);
      const Matrix3 about_x = {{1.0f, 0.0f, 0.0f}, {0.0f, c, s}, {0.0f, -s, c}};
      const Matrix3 about_y = {{c, 0.0f, -s}, {0.0f, 1.0f, 0.0f}, {s, 0.0f, c}};
      const Matrix3 about_z = {{c, s, 0.0f}, {-s, c, 0.0f}, {0.0f, 0.0f, 1.0f}};
      matrix3_multiply(m, axis == 0 ? about_x : axis == 1 ? about_y : about_z);
    }
    for (u32 r = 0; r < 3; ++r) {
      for (u32 i = 0; i < 3; ++i) psp_store_float(kit::reg(R_SP) + 16 * r + 4 * i, m[r][i]);
      psp_store_float(kit::reg(R_SP) + 16 * r + 12, 0.0f);
    }
    for (u32 i = 0; i < 3; ++i) {
      psp_store_u32(kit::reg(R_SP) + 48 + 4 * i, psp_load_u32(kit::reg(R_S0) + AREA_SCROLLING_MESH_POSITION + 4 * i));
    }
    psp_store_float(kit::reg(R_SP) + 60, 1.0f);
  }
  kit::reg(R_A0) = kit::reg(R_SP);
  kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL) + 16;
  KIT_CALL_NOADDR(1, eboot::world_matrix_scaled_load);
  {
    const f32 u = kit::div_s(
        static_cast<f32>(kit::as_signed(psp_load_u16(kit::reg(R_S0) + AREA_SCROLLING_MESH_PHASE))),
        static_cast<f32>(kit::as_signed(psp_load_u16(scrolling_mesh_params(kit::reg(R_S0)) + AREA_SCROLLING_MESH_PLACEMENT_PERIOD))));
    ge_emit(0x4A000000 | kit::srl(std::bit_cast<u32>(u), 8));
  }
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_SET_RECORD);
  kit::reg(R_A3) = psp_load_u8(scrolling_mesh_params(kit::reg(R_S0)) + AREA_SCROLLING_MESH_PLACEMENT_PART);
  KIT_CALL_NOADDR(2, eboot::model_draw);
  ge_emit(0x4A000000);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc3fc8 area_scrolling_mesh_submit: a0 record; into layer 5 at its place while it runs (a
// place behind the camera is dropped).
KIT_ENTRIES(area_scrolling_mesh_submit);
KIT_BODY(area_scrolling_mesh_submit) {
  KIT_BEGIN(area_scrolling_mesh_submit);
  AREA_LEAF_QUEUE_WHILE_RUNNING_KEEP(SCROLLING_MESH_RUNNING_STATE, AREA_SCROLLING_MESH_LAYER,
                                     kit::reg(R_S0) + AREA_SCROLLING_MESH_POSITION, 0);
  KIT_END();
}

// 0x09cc4050 area_scrolling_mesh_start: a0 record; the place is copied from the creation
// record, a tilt of -8 to 7 is drawn for x, y and z in turn and the running state follows. The
// record lives in s0 (16-byte frame: s0 +0, ra +12).
constexpr kit::frame_layout FRAME_OF_AREA_SCROLLING_MESH_START{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(area_scrolling_mesh_start);
KIT_BODY(area_scrolling_mesh_start) {
  KIT_BEGIN(area_scrolling_mesh_start);
  KIT_FRAME_OPEN(FRAME_OF_AREA_SCROLLING_MESH_START);
  kit::reg(R_S0) = kit::reg(R_A0);
  for (u32 i = 0; i < 16; i += 4) {
    psp_store_u32(kit::reg(R_S0) + AREA_SCROLLING_MESH_POSITION + i,
                  psp_load_u32(scrolling_mesh_params(kit::reg(R_S0)) + AREA_SCROLLING_MESH_PLACEMENT_PLACE + i));
  }
  KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u32(kit::reg(R_S0) + AREA_SCROLLING_MESH_TILT, kit::sub(kit::reg(R_V0) & 0xF, 8));
  KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u32(kit::reg(R_S0) + AREA_SCROLLING_MESH_TILT + 4, kit::sub(kit::reg(R_V0) & 0xF, 8));
  KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u32(kit::reg(R_S0) + AREA_SCROLLING_MESH_TILT + 8, kit::sub(kit::reg(R_V0) & 0xF, 8));
  AREA_LEAF_STATE_SET(4, kit::reg(R_S0), SCROLLING_MESH_RUN_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc4130 area_scrolling_mesh_update: a0 record; the phase steps on modulo the creation
// record's period (unsigned; a period of 0 leaves the stepped value, as the divide does).
KIT_BODY(area_scrolling_mesh_update) {
  KIT_ENTER(area_scrolling_mesh_update);
  const u32 self = kit::reg(R_A0);
  kit::divu(kit::add(psp_load_u16(self + AREA_SCROLLING_MESH_PHASE), 1),
            psp_load_u16(scrolling_mesh_params(self) + AREA_SCROLLING_MESH_PLACEMENT_PERIOD));
  psp_store_u16(self + AREA_SCROLLING_MESH_PHASE, guest_regs.hi);
  KIT_RETURN();
}

// 0x09cc4150 area_scrolling_mesh_destruct: a0 record or 0, a1 flag (ignored); v0 = a0.
KIT_BODY(area_scrolling_mesh_destruct) {
  KIT_ENTER(area_scrolling_mesh_destruct);
  area_leaf_destruct(SCROLLING_MESH_VTABLE);
  KIT_RETURN();
}

}  // namespace game::game_sub
