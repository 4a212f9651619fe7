// The flapping flyer (area record kind 26): its initialiser, the draw of its two mirrored
// groups, the queueing, the start of a run and the flight with its strokes, bouts, sinking and
// box test, and the destructor. Only with the CPU token.
#include "game/kit/prelude.h"

#include <cmath>

#include "kit_gen/game_sub.h"

#include "game/eboot/model_world/matrix.h"
#include "game_records/eboot/model_instance.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_2/turn.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_queue.h"
#include "game/game_sub/object_classes_4/flapping_flyer.h"

namespace game::game_sub {

namespace {

namespace mm = eboot::model_math;

constexpr f32 TOP_SPEED = 4.0f;
constexpr f32 DRIFT_LIMIT = 0.8f, DRIFT_STEP = 0.05f;
constexpr u32 ROLL_SPREAD = 0x6000, ROLL_HALF = 0x3000;
constexpr u32 STROKE_SPREAD = 6144, STROKE_BASE = 8192;
constexpr f32 LOW = 200.0f, HIGH = 300.0f;
constexpr u32 TURN_STEP = 384;

// The fly's 16-byte frame: s0 (record) +0, s1 (the stroke's extra roll across its second roll)
// +4, ra +12.
constexpr u32 FLY_FRAME = 16;

u32 flyer_params(u32 self) { return psp_load_u32(self + AREA_SUB_RECORD_PLACEMENT); }
f32 fl(u32 self, u32 offset) { return psp_load_float(self + offset); }
void set(u32 self, u32 offset, f32 v) { psp_store_float(self + offset, v); }
u32 half(u32 self, u32 offset) { return psp_load_u16(self + offset); }
void set_half(u32 self, u32 offset, u32 v) { psp_store_u16(self + offset, v & 0xFFFF); }
// The roll modulo N, a signed remainder.
u32 roll_mod(u32 roll, u32 n) {
  kit::div(roll & 0xFFFF, n);
  return guest_regs.hi;
}

bool outside_box(u32 self) {
  const u32 params = flyer_params(self);
  for (u32 i = 0; i < 12; i += 4) {
    const f32 at = fl(self, AREA_FLAPPING_FLYER_POSITION + i);
    if (at < psp_load_float(params + AREA_FLAPPING_FLYER_PLACEMENT_BOX_MIN + i) || psp_load_float(params + AREA_FLAPPING_FLYER_PLACEMENT_BOX_MAX + i) < at) return true;
  }
  return false;
}

void change_speed(u32 self, u32 k) {
  const f32 v = fl(self, AREA_FLAPPING_FLYER_SPEED);
  if (k == 1 && v < TOP_SPEED) set(self, AREA_FLAPPING_FLYER_SPEED, v + 0.15f);
  if (k == 2) set(self, AREA_FLAPPING_FLYER_SPEED, v - 0.15f < 0.0f ? 0.0f : v - 0.15f);
  if (k == 3 && v < TOP_SPEED) set(self, AREA_FLAPPING_FLYER_SPEED, v + 0.2f);
  if (k == 4) set(self, AREA_FLAPPING_FLYER_SPEED, v * 0.5f);
}

void change_drift(u32 self, u32 k) {
  const f32 d = fl(self, AREA_FLAPPING_FLYER_DRIFT);
  if (k == 1 && d < DRIFT_LIMIT) set(self, AREA_FLAPPING_FLYER_DRIFT, d + DRIFT_STEP);
  if (k == 2 && d > -DRIFT_LIMIT) set(self, AREA_FLAPPING_FLYER_DRIFT, d - DRIFT_STEP);
}

// One update of a stroke: the roll moves by the rest of the way over the updates left; turning
// it down lifts the flyer.
void stroke_step(u32 self) {
  const u32 diff = kit::sext16(kit::sub(half(self, AREA_FLAPPING_FLYER_ROLL_TARGET), half(self, AREA_FLAPPING_FLYER_ROLL)));
  kit::div(diff, half(self, AREA_FLAPPING_FLYER_STROKE_LEFT));
  const u32 step = guest_regs.lo;
  if (kit::as_signed(kit::sext16(step)) < 0) {
    const f32 lift = 2.5f * (static_cast<f32>(kit::as_signed(kit::sub(step, 768))) / 1600.0f);
    set(self, AREA_FLAPPING_FLYER_POSITION + 4, fl(self, AREA_FLAPPING_FLYER_POSITION + 4) - lift * 0.6f);
  }
  set_half(self, AREA_FLAPPING_FLYER_ROLL, kit::add(half(self, AREA_FLAPPING_FLYER_ROLL), step));
  set_half(self, AREA_FLAPPING_FLYER_STROKE_LEFT, kit::sub(half(self, AREA_FLAPPING_FLYER_STROKE_LEFT), 1));
  if (half(self, AREA_FLAPPING_FLYER_STROKE_LEFT) == 0) psp_store_u8(self + AREA_FLAPPING_FLYER_STROKE_PHASE, 2);
}

// A bout counts down; straight it ends in a new choice, turning in straight flight; a turn moves
// the yaw each update.
void bout_step(u32 self, u32 mode) {
  set_half(self, AREA_FLAPPING_FLYER_BOUT_LEFT, kit::sub(half(self, AREA_FLAPPING_FLYER_BOUT_LEFT), 1));
  if (half(self, AREA_FLAPPING_FLYER_BOUT_LEFT) == 0) psp_store_u8(self + AREA_FLAPPING_FLYER_TURN_MODE, mode == 1 ? 0 : 1);
  if (mode == 2) set_half(self, AREA_FLAPPING_FLYER_YAW, kit::sub(half(self, AREA_FLAPPING_FLYER_YAW), TURN_STEP));
  if (mode == 3) set_half(self, AREA_FLAPPING_FLYER_YAW, kit::add(half(self, AREA_FLAPPING_FLYER_YAW), TURN_STEP));
}

// The sink by the roll's size, then the move along the yaw by the speed and drift.
void sink_and_move(u32 self) {
  const u32 s = kit::sext16(kit::trunc_w(std::fabs(static_cast<f32>(kit::as_signed(kit::sext16(half(self, AREA_FLAPPING_FLYER_ROLL)))))));
  set(self, AREA_FLAPPING_FLYER_POSITION + 4,
      fl(self, AREA_FLAPPING_FLYER_POSITION + 4) + -2.9f * (static_cast<f32>(kit::as_signed(kit::add(s, 4096))) / 15000.0f));
  const f32 a = turn::radians(static_cast<f32>(half(self, AREA_FLAPPING_FLYER_YAW)));
  const f32 c = mm::cos(a), sn = mm::sin(a);
  const f32 vx = fl(self, AREA_FLAPPING_FLYER_DRIFT), vz = fl(self, AREA_FLAPPING_FLYER_SPEED);
  set(self, AREA_FLAPPING_FLYER_POSITION, fl(self, AREA_FLAPPING_FLYER_POSITION) + (vx * c + vz * sn));
  set(self, AREA_FLAPPING_FLYER_POSITION + 4, fl(self, AREA_FLAPPING_FLYER_POSITION + 4) + 0.0f);
  set(self, AREA_FLAPPING_FLYER_POSITION + 8, fl(self, AREA_FLAPPING_FLYER_POSITION + 8) + (vz * c - vx * sn));
}

// A group's matrix: the even scale, rolled by ROLL radians, turned by the yaw, at the position.
void group_matrix(u32 self, u32 at, f32 roll) {
  const f32 s = psp_load_float(FLAPPING_FLYER_SCALE);
  mm::mat4 m = mm::mul(mm::mul(mm::scale(s, s, s), mm::rot_z(roll)),
                       mm::rot_y(turn::radians(static_cast<f32>(half(self, AREA_FLAPPING_FLYER_YAW)))));
  for (u32 i = 0; i < 3; ++i) m.at(3, i) = fl(self, AREA_FLAPPING_FLYER_POSITION + 4 * i);
  mm::store(at, m);
}

}  // namespace

// A group of the flyer drawn rolled by ROLL (N1, N2 number the calls, GROUP is added to the
// first group).
#define FLAPPING_FLYER_DRAW_GROUP(N1, N2, ROLL, GROUP)                                               \
  do {                                                                                               \
    group_matrix(kit::reg(R_S0), kit::reg(R_SP), (ROLL));                                            \
    kit::reg(R_A0) = kit::reg(R_SP);                                                                 \
    kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL) + MODEL_INSTANCE_SCALE;    \
    KIT_CALL_NOADDR(N1, eboot::world_matrix_scaled_load);                                            \
    kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);                           \
    kit::reg(R_A1) = 0;                                                                              \
    kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_SET_RECORD);                      \
    kit::reg(R_A3) = kit::add(kit::sext16(psp_load_u16(flyer_params(kit::reg(R_S0)) + AREA_FLAPPING_FLYER_PLACEMENT_FIRST_GROUP)), (GROUP)) & 0xFF; \
    KIT_CALL_NOADDR(N2, eboot::model_draw);                                                          \
  } while (0)

// 0x09cc8400 area_flapping_flyer_init: a0 record, a1 its creation record.
KIT_ENTRIES(area_flapping_flyer_init);
KIT_BODY(area_flapping_flyer_init) {
  KIT_BEGIN(area_flapping_flyer_init);
  AREA_LEAF_INIT_OPEN(FLAPPING_FLYER_START_STATE);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_PLACEMENT, kit::reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc8490 area_flapping_flyer_draw: a0 record; the first group rolled by its roll, the second
// by the opposite. 80-byte frame: the matrix at +0, s0 (record) +64, ra +68.
constexpr kit::frame_layout FRAME_OF_AREA_FLAPPING_FLYER_DRAW{80, {{R_S0, 64}, {R_RA, 68}}};
KIT_ENTRIES(area_flapping_flyer_draw);
KIT_BODY(area_flapping_flyer_draw) {
  KIT_BEGIN(area_flapping_flyer_draw);
  KIT_FRAME_OPEN(FRAME_OF_AREA_FLAPPING_FLYER_DRAW);
  kit::reg(R_S0) = kit::reg(R_A0);
  FLAPPING_FLYER_DRAW_GROUP(1, 2, turn::radians(static_cast<f32>(half(kit::reg(R_S0), AREA_FLAPPING_FLYER_ROLL))), 0);
  FLAPPING_FLYER_DRAW_GROUP(3, 4, -turn::radians(static_cast<f32>(half(kit::reg(R_S0), AREA_FLAPPING_FLYER_ROLL))), 1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc8810 area_flapping_flyer_submit: a0 record; into layer 5 at its position while the
// running state is installed (a position behind the camera is dropped).
KIT_ENTRIES(area_flapping_flyer_submit);
KIT_BODY(area_flapping_flyer_submit) {
  KIT_BEGIN(area_flapping_flyer_submit);
  AREA_LEAF_QUEUE_WHILE_RUNNING_KEEP(FLAPPING_FLYER_RUNNING_STATE, AREA_FLAPPING_FLYER_LAYER,
                                     kit::reg(R_S0) + AREA_FLAPPING_FLYER_POSITION, 0);
  KIT_END();
}

// 0x09cc8898 area_flapping_flyer_start: a0 record; at its base point with a random offset on
// each axis that has a width (no roll for one without), at rest, choosing its stroke and bout,
// with a random roll of -12,288 to 12,287; the leaf's own slot +24, then the flying state. The
// axis waits in s1 across its roll (16-byte frame: s0 (record) +0, s1 +4, ra +12).
constexpr kit::frame_layout FRAME_OF_AREA_FLAPPING_FLYER_START{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(area_flapping_flyer_start);
KIT_BODY(area_flapping_flyer_start) {
  KIT_BEGIN(area_flapping_flyer_start);
  KIT_FRAME_OPEN(FRAME_OF_AREA_FLAPPING_FLYER_START);
  kit::reg(R_S0) = kit::reg(R_A0);
  for (u32 i = 0; i < 16; i += 4) {
    psp_store_u32(kit::reg(R_S0) + AREA_FLAPPING_FLYER_POSITION + i, psp_load_u32(flyer_params(kit::reg(R_S0)) + AREA_FLAPPING_FLYER_PLACEMENT_BASE + i));
  }
  for (kit::reg(R_S1) = 0; kit::reg(R_S1) < 12; kit::reg(R_S1) = kit::add(kit::reg(R_S1), 4)) {
    if (psp_load_u32(flyer_params(kit::reg(R_S0)) + AREA_FLAPPING_FLYER_PLACEMENT_SPREAD + kit::reg(R_S1)) == 0) continue;
    KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    {
      const u32 width = psp_load_u32(flyer_params(kit::reg(R_S0)) + AREA_FLAPPING_FLYER_PLACEMENT_SPREAD + kit::reg(R_S1));
      const u32 offset = kit::sub(roll_mod(kit::reg(R_V0), width), kit::sra(width, 1));
      set(kit::reg(R_S0), AREA_FLAPPING_FLYER_POSITION + kit::reg(R_S1),
          fl(kit::reg(R_S0), AREA_FLAPPING_FLYER_POSITION + kit::reg(R_S1)) + static_cast<f32>(kit::as_signed(offset)));
    }
  }
  set(kit::reg(R_S0), AREA_FLAPPING_FLYER_DRIFT, 0.0f);
  set(kit::reg(R_S0), AREA_FLAPPING_FLYER_SPEED, 0.0f);
  psp_store_u8(kit::reg(R_S0) + AREA_FLAPPING_FLYER_STROKE_PHASE, 0);
  psp_store_u8(kit::reg(R_S0) + AREA_FLAPPING_FLYER_TURN_MODE, 0);
  KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set_half(kit::reg(R_S0), AREA_FLAPPING_FLYER_ROLL, kit::sub(roll_mod(kit::reg(R_V0), ROLL_SPREAD), ROLL_HALF));
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_VTABLE) + AREA_SUB_RECORD_VT_START));
  AREA_LEAF_STATE_SET(4, kit::reg(R_S0), FLAPPING_FLYER_FLY_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc8a48 area_flapping_flyer_fly: a0 record; outside its box it installs the outside state
// (and flies on); its speed and drift wander; the stroke and the turn bout take their step; it
// sinks by its roll and moves along its yaw.
constexpr kit::frame_layout FRAME_OF_AREA_FLAPPING_FLYER_FLY{FLY_FRAME, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(area_flapping_flyer_fly);
KIT_BODY(area_flapping_flyer_fly) {
  KIT_BEGIN(area_flapping_flyer_fly);
  KIT_FRAME_OPEN(FRAME_OF_AREA_FLAPPING_FLYER_FLY);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (outside_box(kit::reg(R_S0))) AREA_LEAF_STATE_SET(1, kit::reg(R_S0), FLAPPING_FLYER_OUTSIDE_STATE);
  KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  change_speed(kit::reg(R_S0), roll_mod(kit::reg(R_V0), 5));
  KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  change_drift(kit::reg(R_S0), roll_mod(kit::reg(R_V0), 3));
  if (psp_load_u8(kit::reg(R_S0) + AREA_FLAPPING_FLYER_STROKE_PHASE) == 0) {
    psp_store_u8(kit::reg(R_S0) + AREA_FLAPPING_FLYER_STROKE_PHASE, 1);
    KIT_CALL_NOADDR_WITH(4, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    kit::reg(R_S1) = roll_mod(kit::reg(R_V0), STROKE_SPREAD);
    KIT_CALL_NOADDR_WITH(5, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    {
      const u32 self = kit::reg(R_S0);
      u32 n = kit::add(roll_mod(kit::reg(R_V0), 3), 2);
      const f32 y = fl(self, AREA_FLAPPING_FLYER_POSITION + 4);
      if (y < LOW) {
        n = kit::sub(n, 1);
      } else if (y > HIGH) {
        n = kit::add(n, 1);
      }
      set_half(self, AREA_FLAPPING_FLYER_STROKE_LEFT, n);
      set_half(self, AREA_FLAPPING_FLYER_ROLL_TARGET, kit::as_signed(kit::sext16(half(self, AREA_FLAPPING_FLYER_ROLL))) < 0
                                                     ? kit::add(STROKE_BASE, kit::reg(R_S1))
                                                     : kit::sub(kit::neg(STROKE_BASE), kit::reg(R_S1)));
    }
  } else if (psp_load_u8(kit::reg(R_S0) + AREA_FLAPPING_FLYER_STROKE_PHASE) == 1) {
    stroke_step(kit::reg(R_S0));
  } else if (psp_load_u8(kit::reg(R_S0) + AREA_FLAPPING_FLYER_STROKE_PHASE) == 2) {
    psp_store_u8(kit::reg(R_S0) + AREA_FLAPPING_FLYER_STROKE_PHASE, 0);
  }
  if (psp_load_u8(kit::reg(R_S0) + AREA_FLAPPING_FLYER_TURN_MODE) == 0) {
    KIT_CALL_NOADDR_WITH(6, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    set_half(kit::reg(R_S0), AREA_FLAPPING_FLYER_BOUT_LEFT, kit::add(roll_mod(kit::reg(R_V0), 20), 10));
    KIT_CALL_NOADDR_WITH(7, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u8(kit::reg(R_S0) + AREA_FLAPPING_FLYER_TURN_MODE, kit::add(roll_mod(kit::reg(R_V0), 3), 1));
    bout_step(kit::reg(R_S0), 1);
  } else if (psp_load_u8(kit::reg(R_S0) + AREA_FLAPPING_FLYER_TURN_MODE) <= 3) {
    bout_step(kit::reg(R_S0), psp_load_u8(kit::reg(R_S0) + AREA_FLAPPING_FLYER_TURN_MODE));
  }
  sink_and_move(kit::reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc90f8 area_flapping_flyer_destruct: a0 record or 0, a1 flag (ignored); v0 = a0.
KIT_BODY(area_flapping_flyer_destruct) {
  KIT_ENTER(area_flapping_flyer_destruct);
  area_leaf_destruct(FLAPPING_FLYER_VTABLE);
  KIT_RETURN();
}

}  // namespace game::game_sub
