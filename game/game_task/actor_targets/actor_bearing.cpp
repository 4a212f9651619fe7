// Bearing tracking: a four-angle turn chain (a head or neck) that follows the bearing of the
// target player or of a stored point under a four-state follower with a variable turn step.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_angles.h"
#include "game/game_task/actor_targets/actor_turning.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/vec4.h"
#include "game_records/game_task/actor_turn_params.h"

namespace game::game_task {
namespace {

constexpr u32 PLAYER_POSITION = 512;

u32 turn_params(u32 actor) {
  return psp_load_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * psp_load_u8(actor + GAME_ACTOR_KIND_BYTE) +
                      ACTOR_KIND_PARAMS_TURN);
}
// Which side of `fol` the angle v lies on: 2 the high side from a low fol, 1 the low side from a
// high fol, 0 the same side (0x8000 belongs to both halves).
u32 side_code(u32 v, u32 fol) {
  if (fol < 0x8001 && v >= 0x8000) return 2;
  if (v < 0x8001 && fol >= 0x8000) return 1;
  return 0;
}

// The follower: measures the bearing (mode non-zero), steps the state and the followed
// bearing, and leaves the chain's step in a1 and its bearing in a2.
void follow_bearing(u32 actor, u32 point, u32 mode) {
  const u32 params = turn_params(actor);
  const u32 base = psp_load_u16(params + ACTOR_TURN_PARAMS_BASE);
  const u32 max = psp_load_u16(params + ACTOR_TURN_PARAMS_MAX);
  const u32 change = psp_load_u16(params + ACTOR_TURN_PARAMS_CHANGE);
  const u32 band = psp_load_u16(params + ACTOR_TURN_PARAMS_BAND);
  if (mode == 0) {
    psp_store_u16(actor + GAME_ACTOR_BEARING, 0);
    psp_store_u16(actor + GAME_ACTOR_HELD, 0);
    psp_store_u8(actor + GAME_ACTOR_FOLLOWER, 0);
  } else {
    const f32 r = psp_load_float(params + ACTOR_TURN_PARAMS_FRONT);
    const f32 fx = psp_load_float(actor + GAME_ACTOR_POSITION) + r * psp_load_float(actor + GAME_ACTOR_FORWARD_X);
    const f32 fz = psp_load_float(actor + GAME_ACTOR_POSITION_Z) + r * psp_load_float(actor + GAME_ACTOR_FORWARD_Z);
    f32 dx = fx - psp_load_float(point);
    f32 dz = fz - psp_load_float(point + VEC4_Z);
    const f32 sum = dx * dx + dz * dz;
    if (sum != 0.0f) {
      const f32 k = actor_angle::unary(actor_angle::VRSQ, sum);
      dx = dx * k;
      dz = dz * k;
    } else {
      dx = 0.0f;
      dz = 0.0f;
    }
    const u32 a = actor_angle::angle_units(actor_angle::atan2(-dz, dx)) & 0xFFFF;
    psp_store_u16(actor + GAME_ACTOR_BEARING, kit::sub(kit::sub(a, 0x4000), psp_load_u32(actor + GAME_ACTOR_YAW)));
    if (psp_load_u8(actor + GAME_ACTOR_FOLLOWER) == 0) psp_store_u8(actor + GAME_ACTOR_FOLLOWER, 1);
  }
  const u32 rel = psp_load_u16(actor + GAME_ACTOR_BEARING);
  u32 fol = psp_load_u16(actor + GAME_ACTOR_FOLLOWED);
  const u32 state = psp_load_u8(actor + GAME_ACTOR_FOLLOWER);
  const u32 delta = (rel - fol) & 0xFFFF;
  const u32 off = delta < 0x8001 ? delta : 0x10000 - delta;
  u32 step = psp_load_u16(actor + GAME_ACTOR_TURN_STEP);
  bool held = false;  // the followed target is the held bearing
  u32 chain = rel;
  u32 d = delta;
  if (state == 0 || state == 1 || state == 3) {
    psp_store_u16(actor + GAME_ACTOR_HELD, rel);
    psp_store_u16(actor + GAME_ACTOR_TURN_STEP, base);
    step = base;
    if (state == 1) {
      if (psp_load_u8(actor + GAME_ACTOR_KIND_BYTE) == 59 && off < 3641) {
        step = 0;
      } else if (off >= (band >> 2)) {
        psp_store_u8(actor + GAME_ACTOR_FOLLOWER, 2);
      } else if (off >= (band >> 3)) {
        psp_store_u8(actor + GAME_ACTOR_FOLLOWER, 3);
      }
    } else if (state == 3) {
      if (delta == 0) {
        psp_store_u8(actor + GAME_ACTOR_FOLLOWER, 1);
        step = 0;
      } else if (off >= (band >> 2)) {
        psp_store_u8(actor + GAME_ACTOR_FOLLOWER, 2);
      }
    }
  } else if (state == 2) {
    const u32 hold = psp_load_u16(actor + GAME_ACTOR_HELD);
    u32 t = step;
    bool settle = false;
    if (side_code(hold, fol) == side_code(rel, fol)) {
      psp_store_u16(actor + GAME_ACTOR_HELD, rel);
      if (off >= band) {
        if (t < max) t = t + change;
      } else if (off >= (band >> 2)) {
        const u32 goal = off >= (band >> 1) ? max >> 1 : 3 * (max >> 3);
        if (t < goal) {
          t = t + change;
        } else if (t > goal) {
          t = kit::sub(t, change);
        }
      } else {
        settle = true;
      }
    } else {
      held = true;
      chain = hold;
      d = (hold - fol) & 0xFFFF;
      settle = true;
    }
    if (settle) {
      if (t > (max >> 2)) {
        t = kit::sub(t, change);
      } else {
        t = base;
        psp_store_u8(actor + GAME_ACTOR_FOLLOWER, 3);
        psp_store_u16(actor + GAME_ACTOR_HELD, rel);
        chain = rel;
      }
    }
    psp_store_u16(actor + GAME_ACTOR_TURN_STEP, t);
    step = psp_load_u16(actor + GAME_ACTOR_TURN_STEP);
  }
  // A state outside 0-3 keeps the stored step and steps the followed bearing with it.
  const u32 target = held ? psp_load_u16(actor + GAME_ACTOR_HELD) : psp_load_u16(actor + GAME_ACTOR_BEARING);
  const u32 k = side_code(target, fol);
  const bool snap = ((d + step) & 0xFFFF) < 2 * step;
  if (k == 0) {
    if (snap) {
      fol = psp_load_u16(actor + GAME_ACTOR_BEARING);
    } else {
      fol = d < 0x8000 ? fol + step : kit::sub(fol, step);
    }
  } else {
    const bool near = (target < band && fol > 0x10000 - band) || (fol < band && target > 0x10000 - band);
    if (near && snap) {
      fol = psp_load_u16(actor + GAME_ACTOR_BEARING);
    } else {
      fol = k == 1 ? fol + step : kit::sub(fol, step);
    }
  }
  psp_store_u16(actor + GAME_ACTOR_FOLLOWED, fol);
  reg(R_A0) = actor;
  reg(R_A1) = step;
  reg(R_A2) = chain;
}

// One chain angle's move toward its share p (positive direction) or 0x10000 - p (negative).
u32 chain_move(u32 f, u32 p, u32 s, bool positive) {
  if (positive) {
    const u32 t = p;
    u32 d;
    if (f < 0x8001) {
      d = t - f < 0x10000 ? t - f : (f - t) & 0xFFFF;
    } else {
      const u32 e = t - f + 0x10000;
      d = e < 0x10000 ? e : (f - t) & 0xFFFF;
    }
    if (d <= s) return t;
    if (t < f && f < 0x8000) return f - s;
    return f + s;
  }
  const u32 t = 0x10000 - p;
  const u32 c = t - f;
  const u32 d = c < 0x8000 ? c : (p + f) & 0xFFFF;
  if (d <= s) return t & 0xFFFF;
  if (f < t && f >= 0x8001) return f + s;
  return f - s;
}

}  // namespace

// 0x09ad51e0 actor_track_target_bearing: a0 = actor. Follows the target player, the stored
// point or (no target) straight ahead. The guest gives no frame layout; 32 bytes: ra at +28, s0
// (the actor) at +24, the target's position at +0.
constexpr kit::frame_layout ACTOR_TRACK_TARGET_BEARING_FRAME{32, {{R_RA, 28}, {R_S0, 24}}};
KIT_BODY(actor_track_target_bearing) {
  KIT_BEGIN(actor_track_target_bearing);
  KIT_FRAME_OPEN(ACTOR_TRACK_TARGET_BEARING_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  if (reg(R_V0) != 0) {
    if ((psp_load_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS) & GAME_ACTOR_TRACKS_TARGET) == 0 ||
        (psp_load_u8(reg(R_S0) + GAME_ACTOR_TRACK_STORED) == 0 &&
         psp_load_u8(reg(R_S0) + GAME_ACTOR_TARGET_PLAYER) == TARGET_NONE)) {
      reg(R_A1) = reg(R_V0) + PLAYER_POSITION;
      reg(R_A0) = reg(R_S0);
      reg(R_A2) = 0;
      KIT_CALL_NOADDR(2, actor_track_point_bearing);
    } else if (psp_load_u8(reg(R_S0) + GAME_ACTOR_TRACK_STORED) != 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S0) + GAME_ACTOR_TRACK_POINT;
      reg(R_A2) = 1;
      KIT_CALL_NOADDR(3, actor_track_point_bearing);
    } else {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = psp_load_u8(reg(R_S0) + GAME_ACTOR_TARGET_PLAYER);
      reg(R_A2) = reg(R_SP);
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(4, player_slots_position_scan);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_SP);
      reg(R_A2) = 1;
      KIT_CALL_NOADDR(5, actor_track_point_bearing);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad52c8 actor_track_point_bearing: a0 = actor, a1 = point, a2 = mode (0 no target). The
// guest gives no frame layout; 16 bytes: ra at +12, s0 (the actor) at +0.
constexpr kit::frame_layout ACTOR_TRACK_POINT_BEARING_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(actor_track_point_bearing) {
  KIT_BEGIN(actor_track_point_bearing);
  KIT_FRAME_OPEN(ACTOR_TRACK_POINT_BEARING_FRAME);
  reg(R_S0) = reg(R_A0);
  follow_bearing(reg(R_A0), reg(R_A1), reg(R_A2));
  KIT_CALL_NOADDR(1, actor_turn_chain_update);
  for (u32 i = 0; i < 4; ++i) {
    const u32 at = reg(R_S0) + GAME_ACTOR_CHAIN + 4 * i;
    psp_store_u32(at, psp_load_u32(at) & 0xFFFF);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad5bf0 actor_turn_chain_update: a0 = actor, a1 = turn amount, a2 = target angle. Splits
// the target into four capped shares and moves each chain angle one step toward its share.
KIT_BODY(actor_turn_chain_update) {
  KIT_ENTER(actor_turn_chain_update);
  const u32 actor = reg(R_A0);
  const u32 a = reg(R_A1);
  const u32 params = turn_params(actor);
  const u32 t = reg(R_A2) & 0xFFFF;
  const u32 m = t <= 0x8000 ? t : 0x10000 - t;
  const bool positive = t < 0x8000;
  u32 steps[4], shares[4];
  for (u32 i = 0; i < 4; ++i) {
    steps[i] = (kit::srl(a, i + 1) + kit::srl(a, 6)) & 0xFFFF;
    shares[i] = ((m >> (i + 1)) + (m >> 6)) & 0xFFFF;
  }
  for (u32 i = 0; i < 4; ++i) {
    const u32 limit = psp_load_u16(params + ACTOR_TURN_PARAMS_LIMITS + 2 * i);
    if (shares[i] > limit) {
      if (i < 3) shares[i + 1] = shares[i + 1] + (shares[i] - limit);
      shares[i] = limit;
    }
  }
  for (u32 i = 0; i < 4; ++i) {
    const u32 at = actor + GAME_ACTOR_CHAIN + 4 * i;
    psp_store_u32(at, chain_move(psp_load_u32(at), shares[i], steps[i], positive));
  }
  KIT_RETURN();
}

}  // namespace game::game_task
