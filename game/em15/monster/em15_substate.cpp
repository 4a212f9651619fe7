// The em15 movement curves: the sub-state block (two keyed speed curves per sub-state, armed by
// an initialiser and stepped once a frame by the count), the frame-keyed vertical curve of layer
// 0, and the kind point query that picks a destination from the kind's point table.
// Points are 8-byte {key, value} pairs; a scan keeps its point address in t0, the time in f0 and
// 0.0 in f2 across its loop head. Main thread only, while em15 is switched in.
#include <cmath>

#include "game/kit/prelude.h"

#include "kit_gen/em15.h"

#include "game/em15/monster/em15_action_kit.h"
#include "game/game_task/actor_core/actor_target.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game_records/eboot/move_curve_key.h"
#include "game_records/game_task/kind_target_data.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em15/em15_monster.h"
#include "game_records/em15/globals.h"
#include "game_records/eboot/vec4.h"

namespace game::em15 {
namespace {

using namespace action;

constexpr u32 SUB_STATE_COUNT = 16;
constexpr u32 CURVE_A_ENDED = 2;
constexpr u32 CURVE_B_ENDED = 4;
constexpr f32 FALL_FLOOR = -50.0f;
constexpr u32 CANDIDATE_STRIDE = 24;
constexpr u32 RESULT_POINTS = 48;
constexpr u32 POINT3_SIZE = 12;
constexpr f32 FAR_POINT = 1000.0f;

f32 key(u32 point) { return psp_load_float(point + MOVE_CURVE_KEY_FRAME); }
f32 value(u32 point) { return psp_load_float(point + MOVE_CURVE_KEY_VALUE); }

// The scan's stop test: at or before the key (a NaN stops too).
bool stops_at(f32 t, f32 k) { return !(t > k); }

// The slope of the segment that ends at `point`: the change of value over the frames the
// segment lasts at layer 0's frame step.
f32 slope(u32 object, u32 point) {
  const f32 frames = (key(point) - key(point - MOVE_CURVE_KEY_SIZE)) / psp_load_float(object + GAME_ACTOR_LAYER0_STEP);
  return (value(point) - value(point - MOVE_CURVE_KEY_SIZE)) / frames;
}

// The rotation record: x angle 0, the yaw, z angle 0.
void rotation_from_yaw(u32 object) {
  psp_store_u32(object + EM15_MONSTER_ROTATION, 0);
  psp_store_u32(object + EM15_MONSTER_ROTATION + 4, psp_load_u32(object + GAME_ACTOR_YAW));
  psp_store_u32(object + EM15_MONSTER_ROTATION + 8, 0);
  reg(R_A0) = object;
  reg(R_A1) = kit::add(object, EM15_MONSTER_ROTATION);
}

}  // namespace

// 0x09d1e608 em15_substate_set
// The initialisers run with v0 = the sub-state block and end by clearing the velocity.
KIT_ENTRIES(em15_substate_set, inner(0x09d1e644), inner(0x09d1e658), inner(0x09d1e66c), inner(0x09d1e684),
            inner(0x09d1e69c), inner(0x09d1e6b0), inner(0x09d1e6c8), inner(0x09d1e6d8), inner(0x09d1e6ec),
            inner(0x09d1e6fc), inner(0x09d1e714), inner(0x09d1e728));
KIT_BODY(em15_substate_set) {
  KIT_BEGIN(em15_substate_set);
  {
    const u32 object = reg(R_A0);
    psp_store_u8(object + EM15_MONSTER_HOOK_SWITCH, 0);
    psp_store_u8(object + EM15_MONSTER_CURVE_A_ARMED, 0);
    psp_store_u8(object + EM15_MONSTER_CURVE_B_ARMED, 0);
    psp_store_u8(object + EM15_MONSTER_SUB_STATE, reg(R_A1) & 0xFF);
    reg(R_V0) = kit::add(object, EM15_MONSTER_SUB_STATE_BLOCK);
    const u32 s = psp_load_u8(object + EM15_MONSTER_SUB_STATE);
    if (s >= SUB_STATE_COUNT) KIT_JUMP(0x09d1e728);
    KIT_JUMP(psp_load_u32(EM15_SUBSTATE_INITIALISERS + 4 * s));
  }
#define EM15_SUBSTATE_INIT(ENTRY, A, B, COUNT)                                                              \
  KIT_LABEL(ENTRY);                                                                                         \
  psp_store_u8(reg(R_V0) + (EM15_MONSTER_CURVE_A_ARMED - EM15_MONSTER_SUB_STATE_BLOCK), A);                 \
  psp_store_u8(reg(R_V0) + (EM15_MONSTER_CURVE_B_ARMED - EM15_MONSTER_SUB_STATE_BLOCK), B);                 \
  psp_store_u16(reg(R_V0) + (EM15_MONSTER_CURVE_COUNT - EM15_MONSTER_SUB_STATE_BLOCK), COUNT);              \
  KIT_TAIL(eboot::actor_clear_velocity_acceleration)
  EM15_SUBSTATE_INIT(0x09d1e644, 1, 0, 38);
  EM15_SUBSTATE_INIT(0x09d1e658, 1, 0, 30);
  EM15_SUBSTATE_INIT(0x09d1e66c, 1, 1, 60);
  EM15_SUBSTATE_INIT(0x09d1e684, 1, 1, 76);
  EM15_SUBSTATE_INIT(0x09d1e69c, 1, 1, 0);
  EM15_SUBSTATE_INIT(0x09d1e6b0, 1, 1, 92);
  EM15_SUBSTATE_INIT(0x09d1e6c8, 1, 0, 0);
  EM15_SUBSTATE_INIT(0x09d1e6d8, 1, 0, 44);
  EM15_SUBSTATE_INIT(0x09d1e6ec, 1, 0, 0);
  EM15_SUBSTATE_INIT(0x09d1e6fc, 1, 1, 78);
  EM15_SUBSTATE_INIT(0x09d1e714, 1, 1, 30);
#undef EM15_SUBSTATE_INIT
  // No curve, the count left as it is (also the path of a sub-state of 16 or more).
  KIT_LABEL(0x09d1e728);
  KIT_TAIL(eboot::actor_clear_velocity_acceleration);
  KIT_END();
}

// 0x09d1e730 psp_func_09D1E730
// The sub-state hook: nothing to do, answers 0.
KIT_BODY(psp_func_09D1E730) {
  KIT_ENTER(psp_func_09D1E730);
  reg(R_V0) = 0;
  KIT_RETURN();
}

// 0x09d1e900 psp_func_09D1E900
// The vertical-speed curve step: 0, or 2 at its end marker (a fall or a restart).
KIT_ENTRIES(psp_func_09D1E900, inner(0x09d1e96c), inner(0x09d1ea28));
KIT_BODY(psp_func_09D1E900) {
  KIT_BEGIN(psp_func_09D1E900);
  reg(R_V0) = 0;
  reg(R_T0) = psp_load_u32(EM15_CURVE_A_TABLE + 4 * psp_load_u8(reg(R_A0) + EM15_MONSTER_SUB_STATE));
  if (reg(R_T0) == 0) KIT_JUMP(0x09d1ea28);
  guest_regs.f[0] = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_A0) + EM15_MONSTER_CURVE_COUNT))));
  guest_regs.f[2] = 0.0f;
  if (guest_regs.f[0] == 0.0f || guest_regs.f[0] == 1.0f) KIT_JUMP(0x09d1ea28);
  reg(R_T0) = kit::add(reg(R_T0), MOVE_CURVE_KEY_SIZE);
  for (;;) {
    KIT_LABEL(0x09d1e96c);
    if (stops_at(guest_regs.f[0], key(reg(R_T0))) || key(reg(R_T0)) <= guest_regs.f[2]) break;
    reg(R_T0) = kit::add(reg(R_T0), MOVE_CURVE_KEY_SIZE);
  }
  {
    const u32 object = reg(R_A0);
    const f32 k = key(reg(R_T0));
    if (k == guest_regs.f[2]) {
      const f32 vy = psp_load_float(object + GAME_ACTOR_LIFT_A);
      if (vy > FALL_FLOOR) psp_store_float(object + GAME_ACTOR_LIFT_A, vy - 1.0f);
      reg(R_V0) = CURVE_A_ENDED;
    } else if (k < guest_regs.f[2]) {
      psp_store_u16(object + EM15_MONSTER_CURVE_COUNT, 0);
      psp_store_float(object + GAME_ACTOR_LIFT_A, 0.0f);
      reg(R_V0) = CURVE_A_ENDED;
    } else {
      psp_store_float(object + GAME_ACTOR_LIFT_A, slope(object, reg(R_T0)));
    }
  }
  KIT_LABEL(0x09d1ea28);
  KIT_RETURN();
  KIT_END();
}

// 0x09d1ea30 psp_func_09D1EA30
// The forward-speed curve step: 0, or 4 at its end marker; negative keys are passed over.
KIT_ENTRIES(psp_func_09D1EA30, inner(0x09d1ea9c), inner(0x09d1eb10));
KIT_BODY(psp_func_09D1EA30) {
  KIT_BEGIN(psp_func_09D1EA30);
  reg(R_V0) = 0;
  reg(R_T0) = psp_load_u32(EM15_CURVE_B_TABLE + 4 * psp_load_u8(reg(R_A0) + EM15_MONSTER_SUB_STATE));
  if (reg(R_T0) == 0) KIT_JUMP(0x09d1eb10);
  guest_regs.f[0] = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_A0) + EM15_MONSTER_CURVE_COUNT))));
  guest_regs.f[2] = 0.0f;
  if (guest_regs.f[0] == 0.0f || guest_regs.f[0] == 1.0f) KIT_JUMP(0x09d1eb10);
  reg(R_T0) = kit::add(reg(R_T0), MOVE_CURVE_KEY_SIZE);
  for (;;) {
    KIT_LABEL(0x09d1ea9c);
    if (stops_at(guest_regs.f[0], key(reg(R_T0))) || key(reg(R_T0)) == guest_regs.f[2]) break;
    reg(R_T0) = kit::add(reg(R_T0), MOVE_CURVE_KEY_SIZE);
  }
  if (key(reg(R_T0)) == guest_regs.f[2]) {
    reg(R_V0) = CURVE_B_ENDED;
  } else {
    psp_store_float(reg(R_A0) + GAME_ACTOR_FORWARD_SPEED, slope(reg(R_A0), reg(R_T0)));
  }
  KIT_LABEL(0x09d1eb10);
  KIT_RETURN();
  KIT_END();
}

// 0x09d1eb18 em15_substate_update
// The result is kept in s1 across the calls.
constexpr kit::frame_layout FRAME_16_RA_S0_S1{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(em15_substate_update) {
  KIT_BEGIN(em15_substate_update);
  KIT_FRAME_OPEN(FRAME_16_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  if (psp_load_u8(reg(R_S0) + EM15_MONSTER_HOOK_SWITCH) != 0) {
    KIT_CALL_NOADDR(1, psp_func_09D1E730);
    reg(R_S1) = reg(R_V0) & 0xFF;
  }
  if (psp_load_u8(reg(R_S0) + EM15_MONSTER_CURVE_A_ARMED) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, psp_func_09D1E900);
    reg(R_S1) = (reg(R_S1) | reg(R_V0)) & 0xFF;
  }
  if (psp_load_u8(reg(R_S0) + EM15_MONSTER_CURVE_B_ARMED) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, psp_func_09D1EA30);
    reg(R_S1) = (reg(R_S1) | reg(R_V0)) & 0xFF;
  }
  psp_store_u16(reg(R_S0) + EM15_MONSTER_CURVE_COUNT,
                kit::add(psp_load_u16(reg(R_S0) + EM15_MONSTER_CURVE_COUNT),
                         kit::trunc_w(psp_load_float(reg(R_S0) + GAME_ACTOR_LAYER0_STEP))) & 0xFFFF);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_GROUND) == 2) {
    rotation_from_yaw(reg(R_S0));
    KIT_CALL_NOADDR(4, game_task::actor_move_and_accelerate);
  }
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1e500 em15_frame_curve_move
// The curve's time is layer 0's current frame; a gated layer or no curve moves nothing.
constexpr kit::frame_layout FRAME_16_RA{16, {{R_RA, 12}}};
KIT_ENTRIES(em15_frame_curve_move, inner(0x09d1e570), inner(0x09d1e5e4));
KIT_BODY(em15_frame_curve_move) {
  KIT_BEGIN(em15_frame_curve_move);
  KIT_FRAME_OPEN(FRAME_16_RA);
  reg(R_T0) = psp_load_u32(EM15_FRAME_CURVES + 4 * reg(R_A1));
  reg(R_V1) = kit::add(reg(R_A0), EM15_MONSTER_SUB_STATE_BLOCK);
  if (reg(R_T0) == 0 || psp_load_u8(reg(R_A0) + GAME_ACTOR_ANIMATION_GATE) != 0) {
    KIT_FRAME_RETURN();
  }
  guest_regs.f[0] = psp_load_float(reg(R_A0) + GAME_ACTOR_LAYER0_FRAME);
  guest_regs.f[2] = 0.0f;
  if (guest_regs.f[0] == 0.0f || guest_regs.f[0] == 1.0f) {
    psp_store_float(reg(R_A0) + GAME_ACTOR_LIFT_A, value(reg(R_T0)));
    KIT_JUMP(0x09d1e5e4);
  }
  reg(R_T0) = kit::add(reg(R_T0), MOVE_CURVE_KEY_SIZE);
  for (;;) {
    KIT_LABEL(0x09d1e570);
    if (stops_at(guest_regs.f[0], key(reg(R_T0))) || key(reg(R_T0)) == guest_regs.f[2]) break;
    reg(R_T0) = kit::add(reg(R_T0), MOVE_CURVE_KEY_SIZE);
  }
  if (key(reg(R_T0)) != guest_regs.f[2]) {
    psp_store_float(reg(R_A0) + GAME_ACTOR_LIFT_A, slope(reg(R_A0), reg(R_T0)));
  }
  KIT_LABEL(0x09d1e5e4);
  rotation_from_yaw(reg(R_A0));
  KIT_CALL_NOADDR(1, game_task::actor_move_by_velocity);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1e738 em15_kind_point_query
// The measuring loop keeps the candidate number in a2, the nearest in a3 and its distance in
// f2; the point table stays in s1 and the out vector in s0.
constexpr kit::frame_layout FRAME_16_RA_S0_S1_S2{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(em15_kind_point_query, inner(0x09d1e7c8), inner(0x09d1e8e4));
KIT_BODY(em15_kind_point_query) {
  KIT_BEGIN(em15_kind_point_query);
  KIT_FRAME_OPEN(FRAME_16_RA_S0_S1_S2);
  reg(R_S2) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  {
    const u32 kind = psp_load_u8(reg(R_S2) + GAME_ACTOR_KIND_BYTE);
    const u32 switches = psp_load_u32(
        kit::add(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_TABLE_SET,
                 kit::mul(kind, ACTOR_KIND_PARAMS_SIZE)));
    reg(R_A1) = psp_load_u32(switches + KIND_TARGET_DATA_ROUTE_TABLE);
  }
  KIT_CALL_NOADDR(1, game_task::actor_id_switch);
  reg(R_S1) = reg(R_V0);
  if (reg(R_S1) == 0) {
    psp_store_float(reg(R_S0), FAR_POINT);
    psp_store_float(reg(R_S0) + VEC4_Y, 0.0f);
    psp_store_float(reg(R_S0) + VEC4_Z, FAR_POINT);
    reg(R_V0) = 0;
    KIT_JUMP(0x09d1e8e4);
  }
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  for (;;) {
    KIT_LABEL(0x09d1e7c8);
    {
      const u32 point = kit::add(reg(R_S1), kit::mul(reg(R_A2), CANDIDATE_STRIDE));
      const f32 dx = psp_load_float(reg(R_S2) + GAME_ACTOR_POSITION) - psp_load_float(point);
      const f32 dz = psp_load_float(reg(R_S2) + GAME_ACTOR_POSITION_Z) - psp_load_float(point + 8);
      const f32 d = std::sqrt(dx * dx + 0.0f * 0.0f + dz * dz);
      if (reg(R_A2) == 0) {
        guest_regs.f[2] = d;
      } else if (!(guest_regs.f[2] <= d)) {
        reg(R_A3) = reg(R_A2);
        guest_regs.f[2] = d;
      }
    }
    reg(R_A2) = reg(R_A2) + 1;
    if (reg(R_A2) >= 4) break;
  }
  {
    const u32 chosen = kit::add(reg(R_S1), RESULT_POINTS + POINT3_SIZE * ((reg(R_A3) + 1) & 3));
    psp_store_float(reg(R_S0), psp_load_float(chosen));
    psp_store_float(reg(R_S0) + VEC4_Y, psp_load_float(chosen + 4));
    psp_store_float(reg(R_S0) + VEC4_Z, psp_load_float(chosen + 8));
  }
  reg(R_V0) = reg(R_A3);
  KIT_LABEL(0x09d1e8e4);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em15
