// The scrolling mesh set (area record kind 45): its initialiser, the start state, the counter
// step, the draw queueing while it runs, the draw at every visible point of its list and the
// destructor. Only with the CPU token.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_sub.h"

#include "game/eboot/graphics_base/ge_list.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_matrix.h"
#include "game/game_sub/object_classes_4/area_leaf_queue.h"
#include "game/game_sub/object_classes_4/scrolling_mesh_set.h"

namespace game::game_sub {

namespace {

// A point is drawn while the sphere of this radius about it is in view and nearer than the bound.
constexpr f32 POINT_RADIUS = 720.0f;
constexpr f32 POINT_FAR_BOUND = -1450.0f;
constexpr f32 V_STEP = 0.015625f;  // 1/64 of the texture a step

u32 scrolling_mesh_set_params(u32 self) { return psp_load_u32(self + AREA_SUB_RECORD_PLACEMENT); }

}  // namespace

// 0x09ccd380 area_scrolling_mesh_set_init: a0 record, a1 its creation record.
KIT_ENTRIES(area_scrolling_mesh_set_init);
KIT_BODY(area_scrolling_mesh_set_init) {
  KIT_BEGIN(area_scrolling_mesh_set_init);
  AREA_LEAF_INIT_OPEN(SCROLLING_MESH_SET_START_STATE);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_PLACEMENT, kit::reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ccd410 area_scrolling_mesh_set_draw: a0 record; the v offset for the counter, then the
// part at each point of the list whose sphere the camera sees, then both offsets back to 0.
// 80-byte frame: the matrix at +0, s0 (record) +64, s1 (the point's index) +68, ra +72. The loop
// body at 0x09ccd4d8 is entered with s0 and s1 live.
constexpr kit::frame_layout FRAME_OF_AREA_SCROLLING_MESH_SET_DRAW{80, {{R_S0, 64}, {R_S1, 68}, {R_RA, 72}}};
KIT_ENTRIES(area_scrolling_mesh_set_draw, inner(0x09ccd4d8));
KIT_BODY(area_scrolling_mesh_set_draw) {
  KIT_BEGIN(area_scrolling_mesh_set_draw);
  KIT_FRAME_OPEN(FRAME_OF_AREA_SCROLLING_MESH_SET_DRAW);
  kit::reg(R_S0) = kit::reg(R_A0);
  ge_emit(0x4A000000);
  {
    const f32 v = 1.0f - static_cast<f32>(kit::as_signed(psp_load_u16(kit::reg(R_S0) + AREA_SCROLLING_MESH_SET_COUNTER) & 63)) * V_STEP;
    ge_emit(0x4B000000 | kit::srl(std::bit_cast<u32>(v), 8));
  }
  kit::reg(R_S1) = 0;
  if (kit::slt(0, kit::sext16(psp_load_u16(scrolling_mesh_set_params(kit::reg(R_S0)) + AREA_SCROLLING_MESH_SET_PLACEMENT_POINTS))) != 0) {
    do {
      KIT_LABEL(0x09ccd4d8);  // one point of the list: s1 its index
      kit::reg(R_A0) = psp_load_u32(CAMERA_PTR);
      kit::reg(R_A1) = kit::add(psp_load_u32(scrolling_mesh_set_params(kit::reg(R_S0)) + AREA_SCROLLING_MESH_SET_PLACEMENT_LIST),
                                kit::sll(kit::reg(R_S1), 4));
      guest_regs.f[12] = POINT_RADIUS;
      guest_regs.f[13] = POINT_FAR_BOUND;
      KIT_CALL_NOADDR(1, eboot::camera_sphere_visible_far);
      if (kit::reg(R_V0) != 0) {
        area_leaf_matrix_at(kit::reg(R_SP),
                            kit::add(psp_load_u32(scrolling_mesh_set_params(kit::reg(R_S0)) + AREA_SCROLLING_MESH_SET_PLACEMENT_LIST),
                                     kit::sll(kit::reg(R_S1), 4)));
        kit::reg(R_A0) = kit::reg(R_SP);
        kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL) + 16;
        KIT_CALL_NOADDR(2, eboot::world_matrix_scaled_load);
        kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
        kit::reg(R_A1) = 0;
        kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_SET_RECORD);
        kit::reg(R_A3) = psp_load_u8(scrolling_mesh_set_params(kit::reg(R_S0)) + AREA_SCROLLING_MESH_SET_PLACEMENT_PART);
        KIT_CALL_NOADDR(3, eboot::model_draw);
      }
      kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1);
    } while (kit::slt(kit::reg(R_S1),
                      kit::sext16(psp_load_u16(scrolling_mesh_set_params(kit::reg(R_S0)) + AREA_SCROLLING_MESH_SET_PLACEMENT_POINTS))) != 0);
  }
  ge_emit(0x4A000000);
  ge_emit(0x4B000000);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ccd5e0 area_scrolling_mesh_set_submit: a0 record; into layer 5 at its sort point while it
// runs (kept at depth 0 when behind the camera).
KIT_ENTRIES(area_scrolling_mesh_set_submit);
KIT_BODY(area_scrolling_mesh_set_submit) {
  KIT_BEGIN(area_scrolling_mesh_set_submit);
  AREA_LEAF_QUEUE_WHILE_RUNNING(SCROLLING_MESH_SET_RUNNING_STATE, AREA_SCROLLING_MESH_SET_LAYER,
                                kit::reg(R_S0) + AREA_SCROLLING_MESH_SET_SORT_POINT);
  KIT_END();
}

// 0x09ccd660 area_scrolling_mesh_set_start: a0 record; the sort point at the origin and the
// counter at 0, the leaf's own slot +24 runs and the running state follows. The record lives in
// s0 (16-byte frame: s0 +0, ra +12).
constexpr kit::frame_layout FRAME_OF_AREA_SCROLLING_MESH_SET_START{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(area_scrolling_mesh_set_start);
KIT_BODY(area_scrolling_mesh_set_start) {
  KIT_BEGIN(area_scrolling_mesh_set_start);
  KIT_FRAME_OPEN(FRAME_OF_AREA_SCROLLING_MESH_SET_START);
  kit::reg(R_S0) = kit::reg(R_A0);
  for (u32 i = 0; i < 12; i += 4) psp_store_u32(kit::reg(R_S0) + AREA_SCROLLING_MESH_SET_SORT_POINT + i, 0);
  psp_store_u16(kit::reg(R_S0) + AREA_SCROLLING_MESH_SET_COUNTER, 0);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_VTABLE) + AREA_SUB_RECORD_VT_START));
  AREA_LEAF_STATE_SET(2, kit::reg(R_S0), SCROLLING_MESH_SET_RUN_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ccd6e8 area_scrolling_mesh_set_update: a0 record; the counter steps (a halfword).
KIT_BODY(area_scrolling_mesh_set_update) {
  KIT_ENTER(area_scrolling_mesh_set_update);
  psp_store_u16(kit::reg(R_A0) + AREA_SCROLLING_MESH_SET_COUNTER,
                kit::add(psp_load_u16(kit::reg(R_A0) + AREA_SCROLLING_MESH_SET_COUNTER), 1));
  KIT_RETURN();
}

// 0x09ccd6f8 area_scrolling_mesh_set_destruct: a0 record or 0, a1 flag (ignored); v0 = a0.
KIT_BODY(area_scrolling_mesh_set_destruct) {
  KIT_ENTER(area_scrolling_mesh_set_destruct);
  area_leaf_destruct(SCROLLING_MESH_SET_VTABLE);
  KIT_RETURN();
}

}  // namespace game::game_sub
