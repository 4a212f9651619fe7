// Flight of the flying monsters: the turn delta toward the target player, and one frame of
// banked flight (roll, yaw, height and speed loss, climbing and banking motions) shaped by the
// caller's FlightParams and flag word.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_targets/actor_turning.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/flight_params.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

// The flag word's bits.
constexpr u32 FLY_BASE_YAW_STEP = 0x002;
constexpr u32 FLY_NO_VERTICAL = 0x004;
constexpr u32 FLY_NO_BANK_MOTIONS = 0x008;
constexpr u32 FLY_NO_PITCH = 0x010;
constexpr u32 FLY_SLOW_COLUMN = 0x020;
constexpr u32 FLY_DESCENT = 0x040;
constexpr u32 FLY_CLIMB_1 = 0x080;
constexpr u32 FLY_NO_DEAD_ZONE = 0x100;
constexpr u32 FLY_CLIMB_2 = 0x200;
constexpr u32 FLY_AREA_HEIGHT = 0x400;

// Frame slot of the reference height across the climb motion's start.
constexpr u32 FRAME_REFERENCE = 16;

s32 sw(u32 a) { return kit::as_signed(psp_load_u32(a)); }
u32 motion(u32 params, u32 i) { return psp_load_u16(params + FLIGHT_PARAMS_MOTIONS + 2 * i); }
bool playing(u32 actor, u32 params, u32 i) { return psp_load_u16(actor + GAME_ACTOR_MOTION_ID) == motion(params, i) + 1000; }
bool layer0_bit0(u32 actor) { return (psp_load_u16(actor + GAME_ACTOR_LAYER_FLAGS) & 1) != 0; }
// The magnitude of a bank: r itself below 0x8000 (signed), else 0x10000 - r.
u32 bank_of(u32 r) { return kit::slt(r, 0x8000) ? r : kit::sub(0x10000, r); }

// Steps 1 to 6: the roll, the yaw and the descent; returns the new roll.
u32 bank_and_turn(u32 actor, u32 f, u32 params) {
  const u32 d = psp_load_u16(actor + GAME_ACTOR_TURN_TARGET);
  psp_store_u32(actor + GAME_ACTOR_TURN_LEFT, d);
  const u32 m = d < 0x8000 ? d : 0x10000 - d;
  u32 entry = 3;  // a record whose thresholds stop short of m takes its last entry
  for (u32 i = 0; i < 4; ++i) {
    if (!kit::slt(psp_load_u32(params + FLIGHT_PARAMS_LIMITS + 12 * i), m)) {
      entry = i;
      break;
    }
  }
  const bool slow = (f & FLY_SLOW_COLUMN) != 0 && psp_load_float(actor + GAME_ACTOR_FORWARD_SPEED) <= 130.0f;
  const s32 limit = sw(params + FLIGHT_PARAMS_LIMITS + 12 * entry + (slow ? 4 : 8));
  const u32 step = psp_load_u32(params + FLIGHT_PARAMS_ROLL_STEP);
  u32 r = psp_load_u32(actor + GAME_ACTOR_ROLL);
  const s32 rs = kit::as_signed(r);
  const s32 mirror = kit::as_signed(kit::sub(0x10000, static_cast<u32>(limit)));
  bool write = true;
  if (d == 0) {
    if (rs == 0) {
      write = false;
    } else if (rs <= limit) {
      r = kit::sub(r, step);
    } else if (rs < mirror) {
      write = false;
    } else {
      r = kit::add(r, step);
    }
  } else if (d <= 0x8000) {
    if (rs <= 0x4000) {
      r = kit::sub(r, kit::mul(step, 2));
    } else if (rs <= limit || rs > mirror) {
      r = kit::sub(r, step);
    } else if (rs == mirror) {
      write = false;
    } else {
      r = kit::add(r, step);
    }
  } else {
    if (rs >= 0xC000) {
      r = kit::add(r, kit::mul(step, 2));
    } else if (rs < limit || rs >= mirror) {
      r = kit::add(r, step);
    } else if (rs == limit) {
      write = false;
    } else {
      r = kit::sub(r, step);
    }
  }
  if (write) psp_store_u32(actor + GAME_ACTOR_ROLL, r);
  // The yaw step, with a bonus for a steep bank.
  u32 yaw_step = psp_load_u32(params + FLIGHT_PARAMS_YAW_STEP);
  if ((f & FLY_BASE_YAW_STEP) == 0) {
    const bool low = kit::slt(r, 0x8000) != 0;
    const u32 a = low ? r : kit::sub(0x10000, r) & 0xFFFF;
    if (low ? kit::slt(0x1000, a) != 0 : a > 0x1000) yaw_step = kit::add(yaw_step, kit::sra(kit::sub(a, 0x1000), 4));
  }
  u32 e = psp_load_u32(actor + GAME_ACTOR_TURN_LEFT);
  u32 y = psp_load_u32(actor + GAME_ACTOR_YAW);
  if (r != 0) {
    const s32 hi = (f & FLY_NO_DEAD_ZONE) != 0 ? 0x10000 : 0xF000;
    const s32 lo = (f & FLY_NO_DEAD_ZONE) != 0 ? 0 : 0x1000;
    const s32 rv = kit::as_signed(r);
    if (rv >= 0xC000 && rv <= hi) {
      if (kit::slt(yaw_step, e)) {
        y = kit::add(y, yaw_step);
        e = kit::sub(e, yaw_step);
      } else {
        y = kit::add(y, e);
        e = 0;
      }
    } else if (rv >= lo && rv <= 0x4000) {
      if (kit::slt(e, kit::sub(0x10000, yaw_step))) {
        y = kit::sub(y, yaw_step);
        e = kit::add(e, yaw_step);
      } else {
        y = kit::sub(kit::add(y, e), 0x10000);
        e = 0x10000;
      }
    }
  }
  psp_store_u32(actor + GAME_ACTOR_YAW, y & 0xFFFF);
  psp_store_u32(actor + GAME_ACTOR_TURN_LEFT, e & 0xFFFF);
  if ((f & FLY_DESCENT) != 0) {
    const u32 a = bank_of(r);
    const bool gentle = kit::slt(a, 0x1000) != 0;
    const f32 loss = gentle ? 0.1f
                            : static_cast<f32>(kit::as_signed(a)) * 360.0f * (1.0f / 65536.0f) / 360.0f * 6.2831855f;
    if ((f & FLY_NO_VERTICAL) == 0) {
      psp_store_float(actor + GAME_ACTOR_POSITION_Y, psp_load_float(actor + GAME_ACTOR_POSITION_Y) - loss);
      const f32 speed = psp_load_float(actor + GAME_ACTOR_FORWARD_SPEED);
      if (!gentle && speed >= 50.0f) psp_store_float(actor + GAME_ACTOR_FORWARD_SPEED, speed - loss);
    }
    if (psp_load_float(actor + GAME_ACTOR_POSITION_Y) < psp_load_float(actor + GAME_ACTOR_GROUND_HEIGHT)) {
      psp_store_float(actor + GAME_ACTOR_POSITION_Y, psp_load_float(actor + GAME_ACTOR_GROUND_HEIGHT));
    }
  }
  return r;
}

u32 climb_mode(u32 f) { return (f & FLY_CLIMB_1) != 0 ? 1 : (f & FLY_CLIMB_2) != 0 ? 2 : 3; }

// The climb bands with the climb motion playing: the height change and the speed step.
void climb(u32 actor, u32 f, u32 params, f32 ref) {
  const u32 mode = climb_mode(f);
  const f32 h = psp_load_float(actor + GAME_ACTOR_POSITION_Y);
  const f32 target = psp_load_float(actor + GAME_ACTOR_TARGET_Y);
  f32 rise = 0.0f, speed_step = 1.0f;
  bool banded = true;
  if (mode == 1 ? h <= ref + 1000.0f : h <= target) {
    rise = 5.0f;
  } else if (mode != 3 && h <= ref + 1500.0f) {
    rise = 3.0f;
    speed_step = 0.5f;
  } else if (mode != 3 && h <= ref + 2000.0f) {
    rise = 2.0f;
    speed_step = 0.5f;
  } else if (mode != 3 && h <= ref + 2100.0f) {
    rise = 1.0f;
  } else {
    banded = false;
  }
  if (banded) psp_store_float(actor + GAME_ACTOR_POSITION_Y, h + rise);
  const f32 speed = psp_load_float(actor + GAME_ACTOR_FORWARD_SPEED);
  if (speed < psp_load_float(params + FLIGHT_PARAMS_CLIMB_SPEED_CAP)) {
    psp_store_float(actor + GAME_ACTOR_FORWARD_SPEED, speed + speed_step);
  }
}

// The banking motion to start for roll r, or 0xFFFFFFFF for none.
u32 bank_motion(u32 actor, u32 params, u32 r) {
  const s32 rv = kit::as_signed(r);
  u32 start, unless;
  if (rv < 0x8000) {
    if (rv > sw(params + FLIGHT_PARAMS_BANK_LARGE)) {
      start = 0, unless = 2;
    } else if (rv > sw(params + FLIGHT_PARAMS_BANK_MEDIUM)) {
      start = 1, unless = 3;
    } else {
      start = 1, unless = 1;
    }
  } else if (rv < sw(params + FLIGHT_PARAMS_BANK_LARGE_NEG)) {
    start = 2, unless = 4;
  } else if (rv < sw(params + FLIGHT_PARAMS_BANK_MEDIUM_NEG)) {
    start = 3, unless = 5;
  } else {
    start = 1, unless = 1;
  }
  return playing(actor, params, unless) ? 0xFFFFFFFF : motion(params, start);
}

}  // namespace

// 0x09ad8880 actor_flight_update: a0 = actor, a1 = flag word, a2 = FlightParams. One frame of
// banked flight toward the turn delta +1898. The guest gives no frame layout; 32 bytes: ra at
// +28, the reference height at +16, s3 (the roll) at +12, s2 (the params) at +8, s1 (the
// flags) at +4, s0 (the actor) at +0.
constexpr kit::frame_layout ACTOR_FLIGHT_UPDATE_FRAME{32, {{R_RA, 28}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(actor_flight_update) {
  KIT_BEGIN(actor_flight_update);
  KIT_FRAME_OPEN(ACTOR_FLIGHT_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = bank_and_turn(reg(R_S0), reg(R_S1), reg(R_S2));
  if ((reg(R_S1) & FLY_NO_VERTICAL) == 0) {
    {
      const u32 actor = reg(R_S0);
      const u32 area = psp_load_u16(actor + GAME_ACTOR_AREA);
      const f32 base = psp_load_float(AREA_RECTS + AREA_RECT_SIZE * area + AREA_RECT_BASE);
      f32 ref = base;
      if ((reg(R_S1) & FLY_AREA_HEIGHT) != 0) {
        const f32 v = psp_load_float(AREA_HEIGHTS + 4 * area) - 2000.0f;
        if (!(v < base)) ref = v;
      }
      psp_store_float(reg(R_SP) + FRAME_REFERENCE, ref);
      reg(R_A0) = actor;
      reg(R_A2) = 0;
      reg(R_A3) = 0;
      if (!playing(actor, reg(R_S2), 0)) {
        const f32 h = psp_load_float(actor + GAME_ACTOR_POSITION_Y);
        const bool low = climb_mode(reg(R_S1)) == 3 ? h <= psp_load_float(actor + GAME_ACTOR_TARGET_Y) : h <= ref + 2000.0f;
        reg(R_V0) = low || psp_load_float(actor + GAME_ACTOR_FORWARD_SPEED) <= psp_load_float(reg(R_S2) + FLIGHT_PARAMS_CLIMB_SPEED)
                        ? 1
                        : 0;
        reg(R_A1) = motion(reg(R_S2), 0);
      } else {
        reg(R_V0) = layer0_bit0(actor) ? 2 : 3;
        reg(R_A1) = motion(reg(R_S2), 1);
      }
    }
    if (reg(R_V0) == 1) {
      KIT_CALL_NOADDR(1, actor_set_motion);
    } else if (reg(R_V0) != 0) {
      if (reg(R_V0) == 3) KIT_CALL_NOADDR(2, actor_set_motion);
      climb(reg(R_S0), reg(R_S1), reg(R_S2), psp_load_float(reg(R_SP) + FRAME_REFERENCE));
    }
  }
  if ((reg(R_S1) & FLY_NO_BANK_MOTIONS) == 0 && !playing(reg(R_S0), reg(R_S2), 0) && !layer0_bit0(reg(R_S0))) {
    reg(R_A1) = bank_motion(reg(R_S0), reg(R_S2), reg(R_S3));
    if (reg(R_A1) != 0xFFFFFFFF) {
      reg(R_A0) = reg(R_S0);
      reg(R_A2) = 0;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(3, actor_set_motion);
    }
  }
  if ((reg(R_S1) & FLY_NO_PITCH) == 0) {
    const u32 p = psp_load_u32(reg(R_S0) + GAME_ACTOR_PITCH);
    if (p != 0) {
      const u32 step = psp_load_u32(reg(R_S2) + FLIGHT_PARAMS_PITCH_STEP);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_PITCH, (kit::slt(p, 0x8000) ? kit::sub(p, step) : kit::add(p, step)) & 0xFFFF);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad9470 actor_turn_delta_to_target_player: a0 = actor. +1898 = the yaw from the actor's
// world position to the target player's, less the actor's yaw. The guest gives no frame layout;
// 48 bytes: ra at +44, s1 (the player) at +36, s0 (the actor) at +32, the target's position at
// +0 and in world coordinates at +16.
constexpr kit::frame_layout ACTOR_TURN_DELTA_TO_TARGET_PLAYER_FRAME{48, {{R_RA, 44}, {R_S1, 36}, {R_S0, 32}}};
KIT_BODY(actor_turn_delta_to_target_player) {
  KIT_BEGIN(actor_turn_delta_to_target_player);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_TARGET_PLAYER) == TARGET_NONE) KIT_RETURN();
  KIT_FRAME_OPEN(ACTOR_TURN_DELTA_TO_TARGET_PLAYER_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = psp_load_u8(reg(R_A0) + GAME_ACTOR_TARGET_PLAYER);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  if (reg(R_V0) != 0) {
    reg(R_S1) = reg(R_V0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u8(reg(R_S0) + GAME_ACTOR_TARGET_PLAYER);
    reg(R_A2) = reg(R_SP);
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(2, player_slots_position_scan);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_SP) + 16;
    reg(R_A2) = psp_load_u16(reg(R_S1) + GAME_ACTOR_AREA);
    reg(R_A3) = reg(R_SP);
    KIT_CALL_NOADDR(3, eboot::area_point_to_world);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S0) + GAME_ACTOR_WORLD_POSITION;
    reg(R_A2) = reg(R_SP) + 16;
    KIT_CALL_NOADDR(4, yaw_between_points);
    psp_store_u16(reg(R_S0) + GAME_ACTOR_TURN_TARGET, reg(R_V0));
    psp_store_u16(reg(R_S0) + GAME_ACTOR_TURN_TARGET,
                  kit::sub(psp_load_u16(reg(R_S0) + GAME_ACTOR_TURN_TARGET), psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW)));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
