// The spinning mesh (area record kind 16): its initialiser, the start state that draws a period,
// the running state that steps the phase, the draw queueing while it runs, the turned draw and
// the destructor. Only with the CPU token.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_sub.h"

#include "game/eboot/loader_3d/interface_pulse.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_queue.h"
#include "game/game_sub/object_classes_4/area_leaf_start.h"
#include "game/game_sub/object_classes_4/spinning_mesh.h"

namespace game::game_sub {

namespace {

namespace pulse = eboot::pulse;

constexpr f32 FULL_TURN_RADIANS = std::bit_cast<f32>(0x40C90FDBu);

u32 spinning_mesh_params(u32 self) { return psp_load_u32(self + AREA_SUB_RECORD_PLACEMENT); }

}  // namespace

// 0x09cc3480 area_spinning_mesh_init: a0 record, a1 its creation record.
KIT_ENTRIES(area_spinning_mesh_init);
KIT_BODY(area_spinning_mesh_init) {
  KIT_BEGIN(area_spinning_mesh_init);
  AREA_LEAF_INIT_OPEN(SPINNING_MESH_START_STATE);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_PLACEMENT, kit::reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc3510 area_spinning_mesh_draw: a0 record; the mesh group scaled and turned by the phase's
// share of a turn, backwards, at the creation record's point. 80-byte frame: the matrix at +0,
// s0 (record) +64, ra +68.
constexpr kit::frame_layout FRAME_OF_AREA_SPINNING_MESH_DRAW{80, {{R_S0, 64}, {R_RA, 68}}};
KIT_ENTRIES(area_spinning_mesh_draw);
KIT_BODY(area_spinning_mesh_draw) {
  KIT_BEGIN(area_spinning_mesh_draw);
  KIT_FRAME_OPEN(FRAME_OF_AREA_SPINNING_MESH_DRAW);
  kit::reg(R_S0) = kit::reg(R_A0);
  {
    const u32 params = spinning_mesh_params(kit::reg(R_S0));
    const f32 k = psp_load_float(params + AREA_SPINNING_MESH_PLACEMENT_SCALE);
    const f32 share = kit::div_s(static_cast<f32>(kit::as_signed(psp_load_u16(kit::reg(R_S0) + AREA_SPINNING_MESH_PHASE))),
                                 static_cast<f32>(kit::as_signed(psp_load_u16(kit::reg(R_S0) + AREA_SPINNING_MESH_PERIOD))));
    const f32 theta = kit::div_s((1.0f - share) * 360.0f, 360.0f) * FULL_TURN_RADIANS;
    const f32 c = pulse::vfpu_trig(pulse::VCOS, theta);
    const f32 s = pulse::vfpu_trig(pulse::VSIN, theta);
    const f32 rows[4][4] = {{k * c, 0.0f, -(k * s), 0.0f},
                            {0.0f, k, 0.0f, 0.0f},
                            {k * s, 0.0f, k * c, 0.0f},
                            {psp_load_float(params + AREA_SPINNING_MESH_PLACEMENT_POSITION),
                             psp_load_float(params + AREA_SPINNING_MESH_PLACEMENT_POSITION + 4),
                             psp_load_float(params + AREA_SPINNING_MESH_PLACEMENT_POSITION + 8), 1.0f}};
    for (u32 r = 0; r < 4; ++r) {
      for (u32 i = 0; i < 4; ++i) psp_store_float(kit::reg(R_SP) + 16 * r + 4 * i, rows[r][i]);
    }
  }
  kit::reg(R_A0) = kit::reg(R_SP);
  kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL) + 16;
  KIT_CALL_NOADDR(1, eboot::world_matrix_scaled_load);
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_SET_RECORD);
  kit::reg(R_A3) = psp_load_u8(spinning_mesh_params(kit::reg(R_S0)) + AREA_SPINNING_MESH_PLACEMENT_PART);
  KIT_CALL_NOADDR(2, eboot::model_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc3678 area_spinning_mesh_submit: a0 record; into layer 5 at the creation record's point
// while it runs (a point behind the camera is dropped).
KIT_ENTRIES(area_spinning_mesh_submit);
KIT_BODY(area_spinning_mesh_submit) {
  KIT_BEGIN(area_spinning_mesh_submit);
  AREA_LEAF_QUEUE_WHILE_RUNNING_KEEP(SPINNING_MESH_RUNNING_STATE, AREA_SPINNING_MESH_LAYER,
                                     spinning_mesh_params(kit::reg(R_S0)) + AREA_SPINNING_MESH_PLACEMENT_POSITION, 0);
  KIT_END();
}

// 0x09cc3700 area_spinning_mesh_start: a0 record; the phase restarts, a period of 200 to 327
// frames is drawn, the leaf's own slot +24 runs and the running state follows. The record lives
// in s0 (16-byte frame: s0 +0, ra +12).
KIT_ENTRIES(area_spinning_mesh_start);
KIT_BODY(area_spinning_mesh_start) {
  KIT_BEGIN(area_spinning_mesh_start);
  AREA_LEAF_START(do {
    psp_store_u16(kit::reg(R_S0) + AREA_SPINNING_MESH_PHASE, 0);
    KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(kit::reg(R_S0) + AREA_SPINNING_MESH_PERIOD, (kit::reg(R_V0) & 0x7F) + 200);
  } while (0), SPINNING_MESH_RUN_STATE);
  KIT_END();
}

// 0x09cc37a0 area_spinning_mesh_update: a0 record; the phase steps on modulo the period
// (unsigned; a period of 0 leaves the stepped value, as the divide does).
KIT_BODY(area_spinning_mesh_update) {
  KIT_ENTER(area_spinning_mesh_update);
  const u32 self = kit::reg(R_A0);
  kit::divu(kit::add(psp_load_u16(self + AREA_SPINNING_MESH_PHASE), 1), psp_load_u16(self + AREA_SPINNING_MESH_PERIOD));
  psp_store_u16(self + AREA_SPINNING_MESH_PHASE, guest_regs.hi);
  KIT_RETURN();
}

// 0x09cc37c0 area_spinning_mesh_destruct: a0 record or 0, a1 flag (ignored); v0 = a0.
KIT_BODY(area_spinning_mesh_destruct) {
  KIT_ENTER(area_spinning_mesh_destruct);
  area_leaf_destruct(SPINNING_MESH_VTABLE);
  KIT_RETURN();
}

}  // namespace game::game_sub
