// Two movement helpers of the family's actions: the key-curve path (a height curve and a
// forward-distance curve over animation frames that set the vertical and forward speeds) and the
// route index step of the route flights. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_target.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/resident_actors_1_3/resident_actor_y.h"
#include "game/game_task/task_core/area_ids.h"
#include "game_records/game_task/kind_target_data.h"
#include "game_records/game_task/path_curve_key.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

// PathKeyCurve tables by path set: the height curves and the forward-distance curves; a key is
// {frame, value} and a key of frame 0.0 ends a curve.
constexpr f32 FALL_LIMIT = -50.0f;  // a spent height curve lowers the vertical speed down to this
constexpr u32 HEIGHT_ENDED = 2;
constexpr u32 FORWARD_ENDED = 4;
constexpr u32 PATH_SET_COUNT = 3;   // sets 0 to 2 read both curves from frame 0
constexpr u32 HEIGHT_ONLY_SET = 3;  // reads the height curve from frame 38
constexpr u32 HEIGHT_ONLY_FRAME = 38;
constexpr u32 MOVING_MODE_A = 2, MOVING_MODE_B = 4;  // the modes in which the path moves the actor

// The start of a curve's evaluation, a0 = actor: v0 = 0; true (with a1 = the curve, a2 = 1,
// v1 = 8, f4 = 0.0, f5 = the frame) when the curve exists and the frame is neither 0 nor 1.
bool curve_start(u32 table) {
  reg(R_V0) = 0;
  const u32 curve = psp_load_u32(table + 4 * psp_load_u8(reg(R_A0) + RESIDENT_ACTOR_Y_PATH_SET));
  if (curve == 0) return false;
  f32 t = 0.0f;
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ANIMATION_GATE) == 0) {
    t = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_A0) + RESIDENT_ACTOR_Y_PATH_FRAME))));
  }
  if (t == 0.0f || t == 1.0f) return false;
  reg(R_A1) = curve;
  reg(R_A2) = 1;
  reg(R_V1) = PATH_CURVE_KEY_SIZE;
  guest_regs.f[4] = 0.0f;
  guest_regs.f[5] = t;
  return true;
}

// The walk from key a2 (v1 = its offset) for the frame f5: the first key whose frame is not
// below it closes the segment, whose speed goes to SPEED; true when a key of frame 0.0 comes
// first (the curve has run out).
bool curve_walk(u32 speed) {
  for (;;) {
    const f32 k = psp_load_float(reg(R_A1) + reg(R_V1) + PATH_CURVE_KEY_FRAME);
    if (k == guest_regs.f[4]) return true;
    if (!(k < guest_regs.f[5])) break;
    reg(R_A2) = kit::add(reg(R_A2), 1);
    reg(R_V1) = kit::add(reg(R_V1), PATH_CURVE_KEY_SIZE);
  }
  const u32 key = kit::add(reg(R_A1), reg(R_V1));
  const u32 prev = kit::sub(key, PATH_CURVE_KEY_SIZE);
  const f32 span = (psp_load_float(key + PATH_CURVE_KEY_FRAME) - psp_load_float(prev + PATH_CURVE_KEY_FRAME)) / psp_load_float(reg(R_A0) + GAME_ACTOR_LAYER0_STEP);
  psp_store_float(reg(R_A0) + speed, (psp_load_float(key + PATH_CURVE_KEY_VALUE) - psp_load_float(prev + PATH_CURVE_KEY_VALUE)) / span);
  return false;
}

constexpr u32 ROUTE_RULE_CHANCE = 7;  // the irregular steps run when the random halfword AND 7 is 0
constexpr u32 KIND_34 = 34;

enum RouteRule : u32 { PLAIN, JUMP, EXCHANGE_A, EXCHANGE_B };

RouteRule route_rule(u32 area, u32 kind) {
  if (area == 223 || area == 222 || area == 212) return JUMP;
  if (kind == KIND_34 && (area == 146 || area == 145 || area == 141)) return JUMP;
  if (area == 145) return EXCHANGE_A;
  if (area == 141) return EXCHANGE_B;
  return PLAIN;
}

// The exchanges of rules A and B: the new index, or 0xFFFFFFFF for an index the rule does not list.
u32 exchange(RouteRule rule, u32 index) {
  const u32 other = rule == EXCHANGE_A ? 2 : 3;
  if (index == 4) return 1;
  if (index == other) return 0;
  if (index == 1) return 4;
  if (index == 0) return other;
  return 0xFFFFFFFFu;
}

}  // namespace

// 0x09ae9028 fam2_motion_path_start: a0 = actor, a1 = path set (low byte).
KIT_BODY(fam2_motion_path_start) {
  KIT_ENTER(fam2_motion_path_start);
  const u32 actor = reg(R_A0);
  const u32 set = reg(R_A1) & 0xFF;
  psp_store_u8(actor + RESIDENT_ACTOR_Y_PATH_PRESTEP, 0);
  psp_store_u8(actor + RESIDENT_ACTOR_Y_PATH_VERTICAL, 0);
  psp_store_u8(actor + RESIDENT_ACTOR_Y_PATH_FORWARD, 0);
  psp_store_u8(actor + RESIDENT_ACTOR_Y_PATH_SET, set);
  if (set < PATH_SET_COUNT) {
    psp_store_u8(actor + RESIDENT_ACTOR_Y_PATH_VERTICAL, 1);
    psp_store_u8(actor + RESIDENT_ACTOR_Y_PATH_FORWARD, 1);
    psp_store_u16(actor + RESIDENT_ACTOR_Y_PATH_FRAME, 0);
  } else if (set == HEIGHT_ONLY_SET) {
    psp_store_u8(actor + RESIDENT_ACTOR_Y_PATH_VERTICAL, 1);
    psp_store_u16(actor + RESIDENT_ACTOR_Y_PATH_FRAME, HEIGHT_ONLY_FRAME);
  }
  KIT_TAIL(eboot::actor_clear_velocity_acceleration);
}

// 0x09ae90b0 fam2_path_prestep: v0 = 0.
KIT_BODY(fam2_path_prestep) {
  KIT_ENTER(fam2_path_prestep);
  reg(R_V0) = 0;
  KIT_RETURN();
}

// 0x09ae90b8 fam2_path_vertical_speed: a0 = actor; v0 = 0, or 2 once the height curve has run out.
KIT_BODY(fam2_path_vertical_speed) {
  KIT_ENTER(fam2_path_vertical_speed);
  if (curve_start(PATH_HEIGHT_CURVES)) KIT_TAIL(fam2_path_vertical_segment);
  KIT_RETURN();
}

// 0x09ae9134 fam2_path_vertical_segment: the key walk of fam2_path_vertical_speed, entered by its
// jump (a1 = curve, a2 = key index, v1 = 8 x index, f4 = 0.0, f5 = frame, v0 = 0).
KIT_ENTRIES(fam2_path_vertical_segment, inner(0x09ae91d0));
KIT_BODY(fam2_path_vertical_segment) {
  KIT_BEGIN(fam2_path_vertical_segment);
  if (curve_walk(GAME_ACTOR_LIFT_A)) {
    reg(R_V0) = HEIGHT_ENDED;
    const f32 vy = psp_load_float(reg(R_A0) + GAME_ACTOR_LIFT_A);
    if (vy > FALL_LIMIT) psp_store_float(reg(R_A0) + GAME_ACTOR_LIFT_A, vy - 1.0f);
  }
  KIT_LABEL(0x09ae91d0);  // fam2_path_vertical_return
  KIT_RETURN();
  KIT_END();
}

// 0x09ae91d8 fam2_path_forward_speed: a0 = actor; v0 = 0, or 4 once the forward curve has run out.
KIT_BODY(fam2_path_forward_speed) {
  KIT_ENTER(fam2_path_forward_speed);
  if (curve_start(PATH_FORWARD_CURVES)) KIT_TAIL(fam2_path_forward_segment);
  KIT_RETURN();
}

// 0x09ae9254 fam2_path_forward_segment: the key walk of fam2_path_forward_speed; a spent curve
// keeps the last forward speed.
KIT_ENTRIES(fam2_path_forward_segment, inner(0x09ae92c8));
KIT_BODY(fam2_path_forward_segment) {
  KIT_BEGIN(fam2_path_forward_segment);
  if (curve_walk(GAME_ACTOR_FORWARD_SPEED)) reg(R_V0) = FORWARD_ENDED;
  KIT_LABEL(0x09ae92c8);  // fam2_path_forward_return
  KIT_RETURN();
  KIT_END();
}

// 0x09ae92d0 fam2_motion_path_step: a0 = actor; v0 = the curves that have run out (2 height,
// 4 forward). The curves are read at the frame the previous step left; the frame then advances by
// layer 0's step, and in modes 2 and 4 the actor moves. s1 keeps the result across the calls.
constexpr kit::frame_layout FAM2_MOTION_PATH_STEP_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(fam2_motion_path_step) {
  KIT_BEGIN(fam2_motion_path_step);
  KIT_FRAME_OPEN(FAM2_MOTION_PATH_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  if (psp_load_u8(reg(R_S0) + RESIDENT_ACTOR_Y_PATH_PRESTEP) != 0) {
    KIT_CALL_NOADDR(1, fam2_path_prestep);
    reg(R_S1) = reg(R_V0);
  }
  if (psp_load_u8(reg(R_S0) + RESIDENT_ACTOR_Y_PATH_VERTICAL) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, fam2_path_vertical_speed);
    reg(R_S1) = (reg(R_S1) | reg(R_V0)) & 0xFF;
  }
  if (psp_load_u8(reg(R_S0) + RESIDENT_ACTOR_Y_PATH_FORWARD) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, fam2_path_forward_speed);
    reg(R_S1) = (reg(R_S1) | reg(R_V0)) & 0xFF;
  }
  psp_store_u16(reg(R_S0) + RESIDENT_ACTOR_Y_PATH_FRAME,
                kit::add(psp_load_u16(reg(R_S0) + RESIDENT_ACTOR_Y_PATH_FRAME),
                         kit::trunc_w(psp_load_float(reg(R_S0) + GAME_ACTOR_LAYER0_STEP))));
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_GROUND) == MOVING_MODE_A ||
      psp_load_u8(reg(R_S0) + GAME_ACTOR_GROUND) == MOVING_MODE_B) {
    psp_store_u32(reg(R_S0) + RESIDENT_ACTOR_Y_MOVE_PITCH, 0);
    psp_store_u32(reg(R_S0) + RESIDENT_ACTOR_Y_MOVE_YAW, psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW));
    psp_store_u32(reg(R_S0) + RESIDENT_ACTOR_Y_MOVE_ROLL, 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), RESIDENT_ACTOR_Y_MOVE_PITCH);
    KIT_CALL_NOADDR(4, actor_move_and_accelerate);
  }
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae8ca0 fam2_route_index_step: a0 = actor, a1 = direction (low byte: 0 forward, else
// backward). Steps the route index +1294 by one, after the irregular jump or exchange of a few
// areas, and wraps it below the point count of the area's route record. 16-byte frame, ra at
// +12, the actor in s0 (+0).
constexpr kit::frame_layout FAM2_ROUTE_INDEX_STEP_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_ENTRIES(fam2_route_index_step, inner(0x09ae8ff4));
KIT_BODY(fam2_route_index_step) {
  KIT_BEGIN(fam2_route_index_step);
  KIT_FRAME_OPEN(FAM2_ROUTE_INDEX_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 actor = reg(R_S0);
    const u32 index_at = actor + GAME_ACTOR_CURRENT_INDEX;
    const u32 area = psp_load_u16(actor + GAME_ACTOR_AREA);
    const u32 translated = area == AREA_NONE ? AREA_NONE : area_canonical_id(area);
    const RouteRule rule = route_rule(translated, psp_load_u8(actor + GAME_ACTOR_KIND_BYTE));
    const bool irregular = (psp_load_u16(actor + GAME_ACTOR_ACTION_SEED) & ROUTE_RULE_CHANCE) == 0;
    if (rule == JUMP && irregular) {
      psp_store_u16(index_at, kit::add(psp_load_u16(index_at), 2));
      psp_store_u16(index_at, psp_load_u16(index_at) & 3);
    } else if ((rule == EXCHANGE_A || rule == EXCHANGE_B) && irregular) {
      const u32 swapped = exchange(rule, psp_load_u16(index_at));
      if (swapped != 0xFFFFFFFFu) {
        psp_store_u16(index_at, swapped);
        KIT_FRAME_RETURN();
      }
    }
    const u32 index = psp_load_u16(index_at);
    psp_store_u16(index_at, (reg(R_A1) & 0xFF) == 0 ? kit::add(index, 1) : kit::sub(index, 1));
    const u32 kind_record = psp_load_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_TABLE_SET +
                                         ACTOR_KIND_PARAMS_SIZE * psp_load_u8(actor + GAME_ACTOR_KIND_BYTE));
    reg(R_A0) = actor;
    reg(R_A1) = psp_load_u32(kind_record + KIND_TARGET_DATA_ROUTE_TABLE);
    reg(R_A2) = kit::sext16(psp_load_u16(actor + GAME_ACTOR_AREA));
  }
  KIT_CALL_NOADDR(1, area_table_lookup);
  if (reg(R_V0) != 0) {
    reg(R_A0) = psp_load_u16(reg(R_S0) + GAME_ACTOR_CURRENT_INDEX);
    reg(R_A1) = kit::sext16(psp_load_u16(reg(R_V0) + AREA_SWITCH_ENTRY_COUNT));
    // 0x09ae8ff4 fam2_route_index_wrap, the wrap loop (a0 = index, a1 = count, v0 = the route
    // record): the count taken off while the index is not below it. A count of 0 would never
    // bring the index below it: such a route gives index 0, as an area without a record does.
    KIT_LABEL(0x09ae8ff4);  // fam2_route_index_wrap
    const u32 index_at = reg(R_S0) + GAME_ACTOR_CURRENT_INDEX;
    if (reg(R_A1) == 0) {
      psp_store_u16(index_at, 0);
    } else {
      while (psp_load_u16(index_at) >= reg(R_A1)) {
        psp_store_u16(index_at, kit::sub(psp_load_u16(index_at), reg(R_A1)));
      }
    }
  } else {
    psp_store_u16(reg(R_S0) + GAME_ACTOR_CURRENT_INDEX, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
