// The circling flyer (area record kind 9): the start state that draws the circle, the flying
// state that moves the part along it, the draw queueing while it flies, the yawed and banked draw
// and the destructor (its initialiser is the family's, with the area records' own operations).
// Only with the CPU token.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_sub.h"

#include "game/eboot/loader_3d/interface_pulse.h"
#include "game/eboot/model_world/matrix.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_queue.h"
#include "game/game_sub/object_classes_4/circling_flyer.h"

namespace game::game_sub {

namespace {

namespace pulse = eboot::pulse;
namespace mm = eboot::model_math;

constexpr f32 FULL_TURN_RADIANS = std::bit_cast<f32>(0x40C90FDBu);
constexpr f32 ARC_PER_FRAME = 33.0f;
constexpr f32 ANGLE_UNITS = 65536.0f;
constexpr f32 QUARTER_TURN = std::bit_cast<f32>(0x3FC90FDBu);        // pi / 2
constexpr f32 THREE_QUARTER_TURN = std::bit_cast<f32>(0x4096CBE4u);  // 3 pi / 2
constexpr f32 BANK_RADIANS = std::bit_cast<f32>(0x3E32B8C2u);        // 10 degrees

u32 circling_flyer_params(u32 self) { return psp_load_u32(self + AREA_SUB_RECORD_PLACEMENT); }

f32 angle_radians(u32 self) {
  return static_cast<f32>(psp_load_u16(self + AREA_CIRCLING_FLYER_ANGLE)) * FULL_TURN_RADIANS / ANGLE_UNITS;
}

// One centre coordinate: the base plus the roll modulo the truncated range (the roll itself for
// a range of 0).
void circling_flyer_centre(u32 self, u32 axis, u32 roll) {
  const u32 params = circling_flyer_params(self);
  kit::divu(roll, pulse::float_to_unsigned(psp_load_float(params + AREA_CIRCLING_FLYER_PLACEMENT_CENTRE_RANGE + 4 * axis)));
  psp_store_float(self + AREA_CIRCLING_FLYER_CENTRE + 4 * axis,
                  psp_load_float(params + AREA_CIRCLING_FLYER_PLACEMENT_BASE_CENTRE + 4 * axis) +
                      static_cast<f32>(kit::as_signed(guest_regs.hi)));
}

// The start's 16-byte frame: the radius at +0, s0 (record) +4, ra +12.
constexpr u32 START_RADIUS = 0;

}  // namespace

// 0x09cbf070 area_circling_flyer_draw: a0 record; the part scaled evenly, yawed a quarter turn
// (three for a shrinking angle) past its angle on the circle, at its position and banked 10
// degrees into the turn. 80-byte frame: the matrix at +0, s0 (record) +64, ra +68.
constexpr kit::frame_layout FRAME_OF_AREA_CIRCLING_FLYER_DRAW{80, {{R_S0, 64}, {R_RA, 68}}};
KIT_ENTRIES(area_circling_flyer_draw);
KIT_BODY(area_circling_flyer_draw) {
  KIT_BEGIN(area_circling_flyer_draw);
  KIT_FRAME_OPEN(FRAME_OF_AREA_CIRCLING_FLYER_DRAW);
  kit::reg(R_S0) = kit::reg(R_A0);
  {
    // Rows in memory are the columns of the turn the guest builds for column vectors, so each
    // left product there is a right product here.
    const u32 self = kit::reg(R_S0);
    const bool shrinking = psp_load_u8(self + AREA_CIRCLING_FLYER_DIRECTION) != 0;
    const f32 s = psp_load_float(circling_flyer_params(self) + AREA_CIRCLING_FLYER_PLACEMENT_SCALE);
    mm::mat4 w = mm::mul(mm::scale(s, s, s), mm::rot_y(angle_radians(self)));
    w = mm::rotate3(w, mm::rot_y(shrinking ? THREE_QUARTER_TURN : QUARTER_TURN));
    for (u32 i = 0; i < 3; ++i) w.at(3, i) = psp_load_float(self + AREA_CIRCLING_FLYER_POSITION + 4 * i);
    mm::mat4 banked = mm::rotate3(mm::rot_z(shrinking ? BANK_RADIANS : -BANK_RADIANS), w);
    for (u32 i = 0; i < 4; ++i) banked.at(3, i) = w.at(3, i);
    mm::store(kit::reg(R_SP), banked);
  }
  kit::reg(R_A0) = kit::reg(R_SP);
  kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL) + 16;
  KIT_CALL_NOADDR(1, eboot::world_matrix_scaled_load);
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_SET_RECORD);
  kit::reg(R_A3) = psp_load_u8(circling_flyer_params(kit::reg(R_S0)) + AREA_CIRCLING_FLYER_PLACEMENT_PART);
  KIT_CALL_NOADDR(2, eboot::model_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cbf3c8 area_circling_flyer_submit: a0 record; into layer 5 at the creation record's base
// centre while it flies (kept at depth 0 behind the camera).
KIT_ENTRIES(area_circling_flyer_submit);
KIT_BODY(area_circling_flyer_submit) {
  KIT_BEGIN(area_circling_flyer_submit);
  AREA_LEAF_QUEUE_WHILE_RUNNING(CIRCLING_FLYER_RUNNING_STATE, AREA_CIRCLING_FLYER_LAYER,
                                circling_flyer_params(kit::reg(R_S0)) + AREA_CIRCLING_FLYER_PLACEMENT_BASE_CENTRE);
  KIT_END();
}

// 0x09cbf450 area_circling_flyer_start: a0 record; six rolls in turn: the centre's x, y and z,
// the radius (and from it the step that covers 33 units of arc a frame), the start angle and the
// direction; then the flying state.
constexpr kit::frame_layout FRAME_OF_AREA_CIRCLING_FLYER_START{16, {{R_S0, 4}, {R_RA, 12}}};
KIT_ENTRIES(area_circling_flyer_start);
KIT_BODY(area_circling_flyer_start) {
  KIT_BEGIN(area_circling_flyer_start);
  KIT_FRAME_OPEN(FRAME_OF_AREA_CIRCLING_FLYER_START);
  kit::reg(R_S0) = kit::reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  circling_flyer_centre(kit::reg(R_S0), 0, kit::reg(R_V0));
  KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  circling_flyer_centre(kit::reg(R_S0), 1, kit::reg(R_V0));
  KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  circling_flyer_centre(kit::reg(R_S0), 2, kit::reg(R_V0));
  KIT_CALL_NOADDR_WITH(4, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  {
    const u32 params = circling_flyer_params(kit::reg(R_S0));
    kit::div(kit::reg(R_V0), psp_load_u16(params + AREA_CIRCLING_FLYER_PLACEMENT_RADIUS_RANGE));
    const f32 radius = psp_load_float(params + AREA_CIRCLING_FLYER_PLACEMENT_RADIUS) + static_cast<f32>(kit::as_signed(guest_regs.hi));
    psp_store_float(kit::reg(R_SP) + START_RADIUS, radius);
    psp_store_u16(kit::reg(R_S0) + AREA_CIRCLING_FLYER_STEP,
                  kit::trunc_w(kit::div_s(ARC_PER_FRAME, FULL_TURN_RADIANS * radius) * ANGLE_UNITS) & 0xFFFF);
  }
  KIT_CALL_NOADDR_WITH(5, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(kit::reg(R_S0) + AREA_CIRCLING_FLYER_ANGLE, kit::reg(R_V0) & 0xFFFF);
  psp_store_float(kit::reg(R_S0) + AREA_CIRCLING_FLYER_OFFSET, 0.0f);
  psp_store_float(kit::reg(R_S0) + AREA_CIRCLING_FLYER_OFFSET + 4, 0.0f);
  psp_store_u32(kit::reg(R_S0) + AREA_CIRCLING_FLYER_OFFSET + 8, psp_load_u32(kit::reg(R_SP) + START_RADIUS));
  psp_store_float(kit::reg(R_S0) + AREA_CIRCLING_FLYER_OFFSET + 12, 0.0f);
  KIT_CALL_NOADDR_WITH(6, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  if ((kit::reg(R_V0) & 1) != 0) {
    psp_store_u8(kit::reg(R_S0) + AREA_CIRCLING_FLYER_DIRECTION, 0);
  } else {
    psp_store_u16(kit::reg(R_S0) + AREA_CIRCLING_FLYER_STEP, kit::neg(psp_load_u16(kit::reg(R_S0) + AREA_CIRCLING_FLYER_STEP)) & 0xFFFF);
    psp_store_u8(kit::reg(R_S0) + AREA_CIRCLING_FLYER_DIRECTION, 1);
  }
  AREA_LEAF_STATE_SET(7, kit::reg(R_S0), CIRCLING_FLYER_FLY_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cbf708 area_circling_flyer_fly: a0 record; the angle steps on (wrapping at a turn) and the
// position becomes the centre plus the offset turned by it about the vertical axis.
KIT_BODY(area_circling_flyer_fly) {
  KIT_ENTER(area_circling_flyer_fly);
  const u32 self = kit::reg(R_A0);
  psp_store_u16(self + AREA_CIRCLING_FLYER_ANGLE,
                kit::add(psp_load_u16(self + AREA_CIRCLING_FLYER_ANGLE), psp_load_u16(self + AREA_CIRCLING_FLYER_STEP)) & 0xFFFF);
  const f32 theta = angle_radians(self);
  const f32 c = mm::cos(theta);
  const f32 s = mm::sin(theta);
  const f32 x = psp_load_float(self + AREA_CIRCLING_FLYER_OFFSET);
  const f32 y = psp_load_float(self + AREA_CIRCLING_FLYER_OFFSET + 4);
  const f32 z = psp_load_float(self + AREA_CIRCLING_FLYER_OFFSET + 8);
  const f32 turned[3] = {x * c + z * s, y, z * c - x * s};
  for (u32 i = 0; i < 3; ++i) {
    psp_store_float(self + AREA_CIRCLING_FLYER_POSITION + 4 * i,
                    psp_load_float(self + AREA_CIRCLING_FLYER_CENTRE + 4 * i) + turned[i]);
  }
  psp_store_u32(self + AREA_CIRCLING_FLYER_POSITION + 12, psp_load_u32(self + AREA_CIRCLING_FLYER_CENTRE + 12));
  KIT_RETURN();
}

// 0x09cbf7e8 area_circling_flyer_destruct: a0 record or 0, a1 flag (ignored); v0 = a0.
KIT_BODY(area_circling_flyer_destruct) {
  KIT_ENTER(area_circling_flyer_destruct);
  area_leaf_destruct(CIRCLING_FLYER_VTABLE);
  KIT_RETURN();
}

}  // namespace game::game_sub
