// The tumbling piece (area record kind 21): its initialiser, the draw with its texture phase,
// the queueing, the start that places it at random and the drift that tumbles it, and the
// destructor. Only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/eboot/model_world/matrix.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game_records/eboot/model_instance.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_queue.h"
#include "game/game_sub/object_classes_4/tumbling_piece.h"

#include <bit>

namespace game::game_sub {

namespace {

namespace mm = eboot::model_math;

constexpr f32 FULL_TURN_RADIANS = std::bit_cast<f32>(0x40C90FDBu);
constexpr f32 SCALE = 1.5f;
constexpr f32 SPIN_X_KEEP = 0.95f, SPIN_Z_KEEP = 0.975f;
constexpr f32 DAMP_X = 0.6f, DAMP_Y = 0.25f, DAMP_Z = 0.7f;

u32 piece_params(u32 self) { return psp_load_u32(self + AREA_SUB_RECORD_PLACEMENT); }
f32 fl(u32 self, u32 offset) { return psp_load_float(self + offset); }
void set(u32 self, u32 offset, f32 v) { psp_store_float(self + offset, v); }
f32 signed_float(u32 x) { return static_cast<f32>(kit::as_signed(x)); }
f32 radians(f32 angle) { return angle * 360.0f * (1.0f / 65536.0f) / 360.0f * FULL_TURN_RADIANS; }

// A box coordinate: the corner plus the roll masked by the truncated mask.
void place_axis(u32 self, u32 axis, u32 roll) {
  const u32 params = piece_params(self);
  set(self, AREA_TUMBLING_PIECE_POSITION + 4 * axis,
      psp_load_float(params + AREA_TUMBLING_PIECE_PLACEMENT_CORNER + 4 * axis) +
          signed_float(roll & kit::trunc_w(psp_load_float(params + AREA_TUMBLING_PIECE_PLACEMENT_MASKS + 4 * axis))));
}

// After the three kicks: the angles turn, the matrix is rebuilt and the piece pushed, damped and
// moved; true when it is below height 0.
bool tumble(u32 self) {
  set(self, AREA_TUMBLING_PIECE_ANGLES, fl(self, AREA_TUMBLING_PIECE_ANGLES) + fl(self, AREA_TUMBLING_PIECE_SPIN_X));
  set(self, AREA_TUMBLING_PIECE_ANGLES + 8, fl(self, AREA_TUMBLING_PIECE_ANGLES + 8) + fl(self, AREA_TUMBLING_PIECE_SPIN_Z));
  mm::mat4 b = mm::scale(SCALE, SCALE, SCALE);
  b = mm::mul(mm::rot_x(radians(fl(self, AREA_TUMBLING_PIECE_ANGLES))), b);
  b = mm::mul(mm::rot_y(radians(fl(self, AREA_TUMBLING_PIECE_ANGLES + 4))), b);
  b = mm::mul(mm::rot_z(radians(fl(self, AREA_TUMBLING_PIECE_ANGLES + 8))), b);
  mm::store(self + AREA_TUMBLING_PIECE_MATRIX, b);
  const f32 k = psp_load_float(piece_params(self) + AREA_TUMBLING_PIECE_PLACEMENT_PUSH);
  for (u32 i = 0; i < 3; ++i) set(self, AREA_TUMBLING_PIECE_VELOCITY + 4 * i, fl(self, AREA_TUMBLING_PIECE_VELOCITY + 4 * i) + k * b.at(i, 1));
  set(self, AREA_TUMBLING_PIECE_VELOCITY, fl(self, AREA_TUMBLING_PIECE_VELOCITY) * DAMP_X);
  set(self, AREA_TUMBLING_PIECE_VELOCITY + 4, fl(self, AREA_TUMBLING_PIECE_VELOCITY + 4) * DAMP_Y);
  set(self, AREA_TUMBLING_PIECE_VELOCITY + 8, fl(self, AREA_TUMBLING_PIECE_VELOCITY + 8) * DAMP_Z);
  const f32 vx = fl(self, AREA_TUMBLING_PIECE_VELOCITY), vy = fl(self, AREA_TUMBLING_PIECE_VELOCITY + 4),
            vz = fl(self, AREA_TUMBLING_PIECE_VELOCITY + 8);
  for (u32 j = 0; j < 3; ++j) {
    const f32 d = vx * b.at(0, j) + vy * b.at(1, j) + vz * b.at(2, j);
    set(self, AREA_TUMBLING_PIECE_POSITION + 4 * j, fl(self, AREA_TUMBLING_PIECE_POSITION + 4 * j) + d);
  }
  return fl(self, AREA_TUMBLING_PIECE_POSITION + 4) < 0.0f;
}

}  // namespace

// 0x09cc5898 area_tumbling_piece_init: a0 record, a1 its creation record.
KIT_ENTRIES(area_tumbling_piece_init);
KIT_BODY(area_tumbling_piece_init) {
  KIT_BEGIN(area_tumbling_piece_init);
  AREA_LEAF_INIT_OPEN(TUMBLING_PIECE_START_STATE);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_PLACEMENT, kit::reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc5928 area_tumbling_piece_draw: a0 record; the texture's u offset by its phase, its matrix
// at its position, then the u offset back to 0. 16-byte frame: s0 (record) +0, ra +12.
constexpr kit::frame_layout FRAME_OF_AREA_TUMBLING_PIECE_DRAW{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(area_tumbling_piece_draw);
KIT_BODY(area_tumbling_piece_draw) {
  KIT_BEGIN(area_tumbling_piece_draw);
  KIT_FRAME_OPEN(FRAME_OF_AREA_TUMBLING_PIECE_DRAW);
  kit::reg(R_S0) = kit::reg(R_A0);
  ge_emit(0x4A000000 | (std::bit_cast<u32>(static_cast<f32>(psp_load_u16(kit::reg(R_S0) + AREA_TUMBLING_PIECE_PHASE)) * 0.25f) >> 8));
  for (u32 i = 0; i < 12; i += 4) {
    psp_store_u32(kit::reg(R_S0) + AREA_TUMBLING_PIECE_MATRIX + 48 + i, psp_load_u32(kit::reg(R_S0) + AREA_TUMBLING_PIECE_POSITION + i));
  }
  kit::reg(R_A0) = kit::reg(R_S0) + AREA_TUMBLING_PIECE_MATRIX;
  kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL) + MODEL_INSTANCE_SCALE;
  KIT_CALL_NOADDR(1, eboot::world_matrix_scaled_load);
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_SET_RECORD);
  kit::reg(R_A3) = psp_load_u8(piece_params(kit::reg(R_S0)) + AREA_TUMBLING_PIECE_PLACEMENT_PART);
  KIT_CALL_NOADDR(2, eboot::model_draw);
  ge_emit(0x4A000000);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc5a18 area_tumbling_piece_submit: a0 record; into layer 5 at its position while the
// running state is installed (a position behind the camera is dropped).
KIT_ENTRIES(area_tumbling_piece_submit);
KIT_BODY(area_tumbling_piece_submit) {
  KIT_BEGIN(area_tumbling_piece_submit);
  AREA_LEAF_QUEUE_WHILE_RUNNING_KEEP(TUMBLING_PIECE_RUNNING_STATE, AREA_TUMBLING_PIECE_LAYER,
                                     kit::reg(R_S0) + AREA_TUMBLING_PIECE_POSITION, 0);
  KIT_END();
}

// 0x09cc5aa0 area_tumbling_piece_start: a0 record; seven rolls: the texture phase, the point of
// the box, the three angles (z, y, x); at rest; the leaf's own slot +24, then the drift state.
// The record lives in s0 (16-byte frame: s0 +0, ra +12).
constexpr kit::frame_layout FRAME_OF_AREA_TUMBLING_PIECE_START{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(area_tumbling_piece_start);
KIT_BODY(area_tumbling_piece_start) {
  KIT_BEGIN(area_tumbling_piece_start);
  KIT_FRAME_OPEN(FRAME_OF_AREA_TUMBLING_PIECE_START);
  kit::reg(R_S0) = kit::reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(kit::reg(R_S0) + AREA_TUMBLING_PIECE_PHASE, kit::reg(R_V0) & 3);
  KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  place_axis(kit::reg(R_S0), 0, kit::reg(R_V0));
  KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  place_axis(kit::reg(R_S0), 1, kit::reg(R_V0));
  KIT_CALL_NOADDR_WITH(4, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  place_axis(kit::reg(R_S0), 2, kit::reg(R_V0));
  psp_store_u16(kit::reg(R_S0) + AREA_TUMBLING_PIECE_HALF_56, 0);
  for (u32 i = 0; i < 16; i += 4) psp_store_float(kit::reg(R_S0) + AREA_TUMBLING_PIECE_VELOCITY + i, 0.0f);
  KIT_CALL_NOADDR_WITH(5, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set(kit::reg(R_S0), AREA_TUMBLING_PIECE_ANGLES + 8, signed_float(kit::reg(R_V0)));
  KIT_CALL_NOADDR_WITH(6, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set(kit::reg(R_S0), AREA_TUMBLING_PIECE_ANGLES + 4, signed_float(kit::reg(R_V0)));
  KIT_CALL_NOADDR_WITH(7, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set(kit::reg(R_S0), AREA_TUMBLING_PIECE_ANGLES, signed_float(kit::reg(R_V0)));
  set(kit::reg(R_S0), AREA_TUMBLING_PIECE_WORD_108, 0.0f);
  set(kit::reg(R_S0), AREA_TUMBLING_PIECE_SPIN_X, 0.0f);
  set(kit::reg(R_S0), AREA_TUMBLING_PIECE_SPIN_Z, 0.0f);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_TO_NOADDR(8, psp_load_u32(psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_VTABLE) + AREA_SUB_RECORD_VT_START));
  AREA_LEAF_STATE_SET(9, kit::reg(R_S0), TUMBLING_PIECE_DRIFT_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc5cf0 area_tumbling_piece_drift: a0 record; the spin rates decay to whole units and take
// their kicks, the y angle walks at random, then the tumble; sunk below height 0 it installs the
// sunk state. The record lives in s0 (16-byte frame: s0 +0, ra +12).
constexpr kit::frame_layout FRAME_OF_AREA_TUMBLING_PIECE_DRIFT{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(area_tumbling_piece_drift);
KIT_BODY(area_tumbling_piece_drift) {
  KIT_BEGIN(area_tumbling_piece_drift);
  KIT_FRAME_OPEN(FRAME_OF_AREA_TUMBLING_PIECE_DRIFT);
  kit::reg(R_S0) = kit::reg(R_A0);
  set(kit::reg(R_S0), AREA_TUMBLING_PIECE_SPIN_X, signed_float(kit::trunc_w(fl(kit::reg(R_S0), AREA_TUMBLING_PIECE_SPIN_X) * SPIN_X_KEEP)));
  set(kit::reg(R_S0), AREA_TUMBLING_PIECE_SPIN_Z, signed_float(kit::trunc_w(fl(kit::reg(R_S0), AREA_TUMBLING_PIECE_SPIN_Z) * SPIN_Z_KEEP)));
  KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set(kit::reg(R_S0), AREA_TUMBLING_PIECE_SPIN_X,
      fl(kit::reg(R_S0), AREA_TUMBLING_PIECE_SPIN_X) + signed_float(kit::sub(kit::reg(R_V0) & 0xFF, 128)));
  KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set(kit::reg(R_S0), AREA_TUMBLING_PIECE_SPIN_Z,
      fl(kit::reg(R_S0), AREA_TUMBLING_PIECE_SPIN_Z) + signed_float(kit::sub(kit::reg(R_V0) & 0x3F, 32)));
  KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set(kit::reg(R_S0), AREA_TUMBLING_PIECE_ANGLES + 4,
      fl(kit::reg(R_S0), AREA_TUMBLING_PIECE_ANGLES + 4) + signed_float(kit::sub(kit::reg(R_V0) & 0x1F, 15)));
  if (tumble(kit::reg(R_S0))) AREA_LEAF_STATE_SET(4, kit::reg(R_S0), TUMBLING_PIECE_SUNK_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc61b8 area_tumbling_piece_destruct: a0 record or 0, a1 flag (ignored); v0 = a0.
KIT_BODY(area_tumbling_piece_destruct) {
  KIT_ENTER(area_tumbling_piece_destruct);
  area_leaf_destruct(TUMBLING_PIECE_VTABLE);
  KIT_RETURN();
}

}  // namespace game::game_sub
