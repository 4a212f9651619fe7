// Family5ActorA's flight movement: one frame of flight in the actor's own frame, the velocity
// limits, the height band above the target point and the hover bob, a small spring whose speed
// moves the real height. Leaves; main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/family5_actor_a.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 ALTITUDE_RECORD_SIZE = 8;
constexpr u32 AIRBORNE = 2;
constexpr f32 BAND_LOW = 20.0f;
constexpr f32 BAND_HIGH = 60.0f;
constexpr f32 BOB_SPEED_LIMIT = 7.5f;
constexpr f32 BOB_REACH = 50.0f;

f32 load(u32 a, u32 o) { return psp_load_float(a + o); }
void store(u32 a, u32 o, f32 v) { psp_store_float(a + o, v); }
u32 seed_bits(u32 a, u32 mask) { return kit::srl(psp_load_u16(a + GAME_ACTOR_ACTION_SEED), 8) & mask; }

}  // namespace

// 0x09b4e2f0 f5a_move_in_facing_frame: a0 = actor. The velocity grows by the acceleration, then
// moves the position turned by the yaw; v0 = -1 when the height had to be raised to the floor.
// The step vector lies in the 32-byte frame.
constexpr kit::frame_layout F5A_MOVE_IN_FACING_FRAME_FRAME{32, {}};
KIT_BODY(f5a_move_in_facing_frame) {
  KIT_ENTER(f5a_move_in_facing_frame);
  KIT_FRAME_OPEN(F5A_MOVE_IN_FACING_FRAME_FRAME);
  {
    const u32 a = reg(R_A0);
    for (u32 i = 0; i < 12; i += 4) {
      store(a, GAME_ACTOR_VELOCITY + i, load(a, GAME_ACTOR_VELOCITY + i) + load(a, GAME_ACTOR_ACCELERATION + i));
    }
    const f32 yaw = static_cast<f32>(kit::as_signed(psp_load_u32(a + GAME_ACTOR_YAW)));
    const f32 theta = yaw * 360.0f * (1.0f / 65536.0f) / 360.0f * 6.2831855f;
    const f32 s = vec::vsin(theta), c = vec::vcos(theta);
    const f32 lateral = load(a, GAME_ACTOR_VELOCITY), vertical = load(a, GAME_ACTOR_LIFT_A),
              forward = load(a, GAME_ACTOR_FORWARD_SPEED);
    const vec::Vec3 step = {c * lateral + s * forward, vertical, c * forward - s * lateral};
    vec::store3(reg(R_SP) + 16, step);
    psp_store_u32(reg(R_SP) + 28, psp_load_u32(a + GAME_ACTOR_VELOCITY_W));
    store(a, GAME_ACTOR_POSITION, load(a, GAME_ACTOR_POSITION) + step.x);
    store(a, GAME_ACTOR_POSITION_Y, load(a, GAME_ACTOR_POSITION_Y) + step.y);
    store(a, GAME_ACTOR_POSITION_Z, load(a, GAME_ACTOR_POSITION_Z) + step.z);
    reg(R_V0) = 0;
    if (load(a, GAME_ACTOR_POSITION_Y) < load(a, GAME_ACTOR_GROUND_HEIGHT)) {
      store(a, GAME_ACTOR_POSITION_Y, load(a, GAME_ACTOR_GROUND_HEIGHT));
      reg(R_V0) = 0xFFFFFFFFu;
    }
  }
  KIT_FRAME_RETURN();
}

// 0x09b4e3c8 f5a_limit_velocity: a0 = actor, a1 = three limits {lateral, vertical, forward}. A
// component beyond its limit is set to it (with its sign) and its acceleration to 0.
KIT_BODY(f5a_limit_velocity) {
  KIT_ENTER(f5a_limit_velocity);
  for (u32 i = 0; i < 12; i += 4) {
    const f32 limit = psp_load_float(reg(R_A1) + i);
    const f32 v = load(reg(R_A0), GAME_ACTOR_VELOCITY + i);
    if (!(vec::fabs(v) > limit)) continue;
    store(reg(R_A0), GAME_ACTOR_VELOCITY + i, v > 0.0f ? limit : -limit);
    store(reg(R_A0), GAME_ACTOR_ACCELERATION + i, 0.0f);
  }
  KIT_RETURN();
}

// 0x09b4e4c8 f5a_altitude_band_control: a0 = actor, a1 = altitude mode (low byte; 0 = by the
// set-up variant). The vertical acceleration of the mode's record below and above the band 20..60
// over the target point, damping inside it, and the vertical speed limited to the record's maximum.
KIT_BODY(f5a_altitude_band_control) {
  KIT_ENTER(f5a_altitude_band_control);
  {
    const u32 a = reg(R_A0);
    u32 mode = reg(R_A1) & 0xFF;
    if (mode == 0) mode = kit::sext16(psp_load_u16(a + GAME_ACTOR_SIZE_VARIANT)) == 1 ? 2 : 0;
    const u32 rec = ALTITUDE_RECORDS + ALTITUDE_RECORD_SIZE * mode;
    const f32 ref = load(a, GAME_ACTOR_TARGET_Y);
    const f32 y = load(a, GAME_ACTOR_POSITION_Y);
    if (y < ref + BAND_LOW) {
      store(a, GAME_ACTOR_ACCELERATION_Y, psp_load_float(rec));
    } else if (y > ref + BAND_HIGH) {
      store(a, GAME_ACTOR_ACCELERATION_Y, -psp_load_float(rec));
    } else {
      store(a, GAME_ACTOR_ACCELERATION_Y, 0.0f);
      store(a, GAME_ACTOR_LIFT_A, load(a, GAME_ACTOR_LIFT_A) * 0.8f);
    }
    const f32 max = psp_load_float(rec + 4);
    if (load(a, GAME_ACTOR_LIFT_A) > max) store(a, GAME_ACTOR_LIFT_A, max);
    if (load(a, GAME_ACTOR_LIFT_A) < -max) store(a, GAME_ACTOR_LIFT_A, -max);
  }
  KIT_RETURN();
}

// 0x09b4e090 f5a_hover_bob_init: a0 = actor. The swing restarts 15..24 (by the action's random
// value) up when the actor is low, down when it is high, else in the random value's direction.
KIT_BODY(f5a_hover_bob_init) {
  KIT_ENTER(f5a_hover_bob_init);
  {
    const u32 a = reg(R_A0);
    const f32 m = static_cast<f32>(kit::as_signed(kit::add(15, kit::mul(3, seed_bits(a, 3)))));
    const f32 y = load(a, GAME_ACTOR_POSITION_Y), floor = load(a, GAME_ACTOR_GROUND_HEIGHT);
    f32 offset;
    if (y > floor + 300.0f) {
      offset = m;
    } else if (!(y > floor + 60.0f)) {
      offset = -m;
    } else {
      offset = (psp_load_u16(a + GAME_ACTOR_ACTION_SEED) & 0x8000) != 0 ? m : -m;
    }
    store(a, FAMILY5_ACTOR_A_BOB_OFFSET, offset);
    store(a, FAMILY5_ACTOR_A_BOB_SPEED, 0.0f);
    store(a, FAMILY5_ACTOR_A_BOB_ACCELERATION, 0.0f);
    store(a, FAMILY5_ACTOR_A_HOVER_WEIGHT_TARGET, 1.0f);
    store(a, FAMILY5_ACTOR_A_HOVER_WEIGHT, 0.0f);
  }
  KIT_RETURN();
}

// 0x09b4e128 f5a_hover_bob_steer: a0 = actor. Unless the acceleration already points back to the
// centre, the speed is limited and the acceleration turned back with the larger of its random
// magnitude and the braking that stops the swing within the reach of 50.
KIT_BODY(f5a_hover_bob_steer) {
  KIT_ENTER(f5a_hover_bob_steer);
  {
    const u32 a = reg(R_A0);
    const f32 offset = load(a, FAMILY5_ACTOR_A_BOB_OFFSET);
    const f32 product = offset * load(a, FAMILY5_ACTOR_A_BOB_ACCELERATION);
    if (!(product >= 0.0f)) KIT_RETURN();
    if (load(a, FAMILY5_ACTOR_A_BOB_SPEED) > BOB_SPEED_LIMIT) store(a, FAMILY5_ACTOR_A_BOB_SPEED, BOB_SPEED_LIMIT);
    if (load(a, FAMILY5_ACTOR_A_BOB_SPEED) < -BOB_SPEED_LIMIT) store(a, FAMILY5_ACTOR_A_BOB_SPEED, -BOB_SPEED_LIMIT);
    const f32 speed = load(a, FAMILY5_ACTOR_A_BOB_SPEED);
    f32 magnitude = 0.512f + 0.007f * static_cast<f32>(kit::as_signed(seed_bits(a, 31)));
    const f32 braking = 1.05f * kit::div_s(speed * speed, (BOB_REACH - vec::fabs(offset)) * 2.0f);
    if (magnitude < braking) magnitude = braking;
    store(a, FAMILY5_ACTOR_A_BOB_ACCELERATION, speed + offset > 0.0f ? -magnitude : magnitude);
  }
  KIT_RETURN();
}

// 0x09b4e260 f5a_hover_bob_step: a0 = actor. The weight eases toward its target in the air (0 on
// the ground); the swing moves on and its speed, weighted, moves the height, never below the floor.
KIT_BODY(f5a_hover_bob_step) {
  KIT_ENTER(f5a_hover_bob_step);
  {
    const u32 a = reg(R_A0);
    if (psp_load_u8(a + GAME_ACTOR_GROUND) == AIRBORNE) {
      const f32 w = load(a, FAMILY5_ACTOR_A_HOVER_WEIGHT);
      store(a, FAMILY5_ACTOR_A_HOVER_WEIGHT, w + (load(a, FAMILY5_ACTOR_A_HOVER_WEIGHT_TARGET) - w) * 0.25f);
    } else {
      psp_store_u32(a + FAMILY5_ACTOR_A_HOVER_WEIGHT, 0);
    }
    const f32 speed = load(a, FAMILY5_ACTOR_A_BOB_SPEED) + load(a, FAMILY5_ACTOR_A_BOB_ACCELERATION);
    store(a, FAMILY5_ACTOR_A_BOB_SPEED, speed);
    store(a, FAMILY5_ACTOR_A_BOB_OFFSET, load(a, FAMILY5_ACTOR_A_BOB_OFFSET) + speed);
    store(a, GAME_ACTOR_POSITION_Y, load(a, GAME_ACTOR_POSITION_Y) + load(a, FAMILY5_ACTOR_A_HOVER_WEIGHT) * speed);
    if (load(a, GAME_ACTOR_POSITION_Y) < load(a, GAME_ACTOR_GROUND_HEIGHT)) {
      store(a, GAME_ACTOR_POSITION_Y, load(a, GAME_ACTOR_GROUND_HEIGHT));
    }
  }
  KIT_RETURN();
}

}  // namespace game::game_task
