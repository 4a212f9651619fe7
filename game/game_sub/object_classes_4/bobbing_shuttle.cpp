// The bobbing shuttle (area record kind 23): its initialiser, draw, queueing, the start of a run,
// the travel with its bob and arrival test, and the destructor. Only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/eboot/model_world/matrix.h"
#include "game_records/eboot/model_instance.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_2/turn.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_queue.h"
#include "game/game_sub/object_classes_4/area_yaw.h"
#include "game/game_sub/object_classes_4/bobbing_shuttle.h"

namespace game::game_sub {

namespace {

namespace mm = eboot::model_math;

constexpr f32 STEP = 10.0f;
constexpr f32 ARRIVAL_RADIUS = 100.0f;
constexpr f32 NO_HEIGHT_TEST = -1.0f;
constexpr u32 BOB_HALF_PERIOD_BASE = 48;

u32 shuttle_params(u32 self) { return psp_load_u32(self + AREA_SUB_RECORD_PLACEMENT); }
u32 from_point(u32 self) { return shuttle_params(self) + AREA_BOBBING_SHUTTLE_PLACEMENT_POINTS + 16 * psp_load_u8(self + AREA_BOBBING_SHUTTLE_FROM); }
u32 to_point(u32 self) {
  return shuttle_params(self) + AREA_BOBBING_SHUTTLE_PLACEMENT_POINTS + 16 * (1 - psp_load_u8(self + AREA_BOBBING_SHUTTLE_FROM));
}
f32 yaw_radians(u32 self) { return turn::radians(static_cast<f32>(psp_load_u16(self + AREA_BOBBING_SHUTTLE_YAW))); }

// One step toward the far point along the yaw, then the drawn position bobbed.
void travel_step(u32 self) {
  const f32 a = yaw_radians(self);
  const f32 c = mm::cos(a), s = mm::sin(a);
  const f32 step[3] = {0.0f * c + STEP * s, 0.0f, STEP * c - 0.0f * s};
  for (u32 i = 0; i < 3; ++i) {
    psp_store_float(self + AREA_BOBBING_SHUTTLE_BASE + 4 * i, psp_load_float(self + AREA_BOBBING_SHUTTLE_BASE + 4 * i) + step[i]);
  }
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(self + AREA_BOBBING_SHUTTLE_POSITION + i, psp_load_u32(self + AREA_BOBBING_SHUTTLE_BASE + i));
  const f32 share = kit::div_s(static_cast<f32>(psp_load_u16(self + AREA_BOBBING_SHUTTLE_PHASE)),
                               static_cast<f32>(2 * psp_load_u8(self + AREA_BOBBING_SHUTTLE_HALF_PERIOD)));
  const f32 bob = mm::sin(share * 360.0f / 360.0f * turn::TWO_PI) * psp_load_float(self + AREA_BOBBING_SHUTTLE_AMPLITUDE);
  psp_store_float(self + AREA_BOBBING_SHUTTLE_POSITION + 4, psp_load_float(self + AREA_BOBBING_SHUTTLE_POSITION + 4) + bob);
}

}  // namespace

// 0x09cc6a98 area_bobbing_shuttle_init: a0 record, a1 its creation record; a random first
// direction.
KIT_ENTRIES(area_bobbing_shuttle_init);
KIT_BODY(area_bobbing_shuttle_init) {
  KIT_BEGIN(area_bobbing_shuttle_init);
  AREA_LEAF_INIT_OPEN(BOBBING_SHUTTLE_START_STATE);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_PLACEMENT, kit::reg(R_S1));
  KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u8(kit::reg(R_S0) + AREA_BOBBING_SHUTTLE_FROM, kit::reg(R_V0) & 1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc6b50 area_bobbing_shuttle_draw: a0 record; turned about y by its yaw at its drawn
// position, the mesh group of its step. 80-byte frame: the matrix at +0, s0 (record) +64, ra +68.
constexpr kit::frame_layout FRAME_OF_AREA_BOBBING_SHUTTLE_DRAW{80, {{R_S0, 64}, {R_RA, 68}}};
KIT_ENTRIES(area_bobbing_shuttle_draw);
KIT_BODY(area_bobbing_shuttle_draw) {
  KIT_BEGIN(area_bobbing_shuttle_draw);
  KIT_FRAME_OPEN(FRAME_OF_AREA_BOBBING_SHUTTLE_DRAW);
  kit::reg(R_S0) = kit::reg(R_A0);
  {
    mm::mat4 m = mm::rot_y(yaw_radians(kit::reg(R_S0)));
    for (u32 i = 0; i < 3; ++i) m.at(3, i) = psp_load_float(kit::reg(R_S0) + AREA_BOBBING_SHUTTLE_POSITION + 4 * i);
    mm::store(kit::reg(R_SP), m);
  }
  kit::reg(R_A0) = kit::reg(R_SP);
  kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL) + MODEL_INSTANCE_SCALE;
  KIT_CALL_NOADDR(1, eboot::world_matrix_scaled_load);
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_SET_RECORD);
  kit::reg(R_A3) = kit::add(kit::sext16(psp_load_u16(shuttle_params(kit::reg(R_S0)) + AREA_BOBBING_SHUTTLE_PLACEMENT_FIRST_GROUP)),
                            psp_load_u8(kit::reg(R_S0) + AREA_BOBBING_SHUTTLE_STEP)) & 0xFF;
  KIT_CALL_NOADDR(2, eboot::model_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc6c88 area_bobbing_shuttle_submit: a0 record; into layer 5 at its drawn position while the
// running state is installed (a position behind the camera is dropped).
KIT_ENTRIES(area_bobbing_shuttle_submit);
KIT_BODY(area_bobbing_shuttle_submit) {
  KIT_BEGIN(area_bobbing_shuttle_submit);
  AREA_LEAF_QUEUE_WHILE_RUNNING_KEEP(BOBBING_SHUTTLE_RUNNING_STATE, AREA_BOBBING_SHUTTLE_LAYER,
                                     kit::reg(R_S0) + AREA_BOBBING_SHUTTLE_POSITION, 0);
  KIT_END();
}

// 0x09cc6d10 area_bobbing_shuttle_start: a0 record; the direction turns, then four rolls: the
// bob's amplitude, its phase, the drawn height's offset and its half period; the run starts at
// its near point facing the far one; the leaf's own slot +24, then the travel state. The record
// lives in s0 (16-byte frame: s0 +0, ra +12).
constexpr kit::frame_layout FRAME_OF_AREA_BOBBING_SHUTTLE_START{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(area_bobbing_shuttle_start);
KIT_BODY(area_bobbing_shuttle_start) {
  KIT_BEGIN(area_bobbing_shuttle_start);
  KIT_FRAME_OPEN(FRAME_OF_AREA_BOBBING_SHUTTLE_START);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u8(kit::reg(R_S0) + AREA_BOBBING_SHUTTLE_FROM, psp_load_u8(kit::reg(R_S0) + AREA_BOBBING_SHUTTLE_FROM) == 0 ? 1 : 0);
  KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_float(kit::reg(R_S0) + AREA_BOBBING_SHUTTLE_AMPLITUDE,
                  (static_cast<f32>(kit::as_signed(kit::reg(R_V0) & 0x3FF)) * 0.001f + 0.5f) * 25.0f);
  KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(kit::reg(R_S0) + AREA_BOBBING_SHUTTLE_PHASE, kit::reg(R_V0) & 0xFFFF);
  for (u32 i = 0; i < 16; i += 4) {
    psp_store_u32(kit::reg(R_S0) + AREA_BOBBING_SHUTTLE_BASE + i, psp_load_u32(from_point(kit::reg(R_S0)) + i));
  }
  KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_float(kit::reg(R_S0) + AREA_BOBBING_SHUTTLE_POSITION + 4,
                  static_cast<f32>(kit::as_signed(kit::sub(kit::reg(R_V0) & 0xFF, 128))));
  psp_store_u16(kit::reg(R_S0) + AREA_BOBBING_SHUTTLE_YAW,
                area_yaw::toward(psp_load_float(to_point(kit::reg(R_S0))) - psp_load_float(from_point(kit::reg(R_S0))),
                                 psp_load_float(to_point(kit::reg(R_S0)) + 8) - psp_load_float(from_point(kit::reg(R_S0)) + 8)));
  KIT_CALL_NOADDR_WITH(4, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u8(kit::reg(R_S0) + AREA_BOBBING_SHUTTLE_HALF_PERIOD, kit::add(kit::reg(R_V0) & 0x1F, BOB_HALF_PERIOD_BASE));
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_TO_NOADDR(5, psp_load_u32(psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_VTABLE) + AREA_SUB_RECORD_VT_START));
  AREA_LEAF_STATE_SET(6, kit::reg(R_S0), BOBBING_SHUTTLE_TRAVEL_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc7080 area_bobbing_shuttle_travel: a0 record; the phase and step move on; within 100
// units (horizontally) of the far point it arms the arrived state, else it travels and bobs. The
// record lives in s0 (16-byte frame: s0 +0, ra +12).
constexpr kit::frame_layout FRAME_OF_AREA_BOBBING_SHUTTLE_TRAVEL{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(area_bobbing_shuttle_travel);
KIT_BODY(area_bobbing_shuttle_travel) {
  KIT_BEGIN(area_bobbing_shuttle_travel);
  KIT_FRAME_OPEN(FRAME_OF_AREA_BOBBING_SHUTTLE_TRAVEL);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u16(kit::reg(R_S0) + AREA_BOBBING_SHUTTLE_PHASE, kit::add(psp_load_u16(kit::reg(R_S0) + AREA_BOBBING_SHUTTLE_PHASE), 1) & 0xFFFF);
  psp_store_u8(kit::reg(R_S0) + AREA_BOBBING_SHUTTLE_STEP, kit::add(psp_load_u8(kit::reg(R_S0) + AREA_BOBBING_SHUTTLE_STEP), 1) & 3);
  kit::reg(R_A0) = kit::reg(R_S0) + AREA_BOBBING_SHUTTLE_POSITION;
  kit::reg(R_A1) = to_point(kit::reg(R_S0));
  guest_regs.f[12] = ARRIVAL_RADIUS;
  guest_regs.f[13] = NO_HEIGHT_TEST;
  guest_regs.f[14] = NO_HEIGHT_TEST;
  KIT_CALL_NOADDR(1, point_in_vertical_cylinder);
  if (kit::reg(R_V0) == 1) {
    AREA_LEAF_STATE_SET(2, kit::reg(R_S0), BOBBING_SHUTTLE_ARRIVED_STATE);
  } else {
    travel_step(kit::reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc72f8 area_bobbing_shuttle_destruct: a0 record or 0, a1 flag (ignored); v0 = a0.
KIT_BODY(area_bobbing_shuttle_destruct) {
  KIT_ENTER(area_bobbing_shuttle_destruct);
  area_leaf_destruct(BOBBING_SHUTTLE_VTABLE);
  KIT_RETURN();
}

}  // namespace game::game_sub
