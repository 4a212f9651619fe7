// The em33 monster's motion-chain, hop, timed-hold and leap actions: one to three motions one
// after the other, a wait for the approach or the step timer between two motions, a hop under
// gravity with a rest, a held motion that asks for action (0, 10), and the ballistic leap toward
// the target point's height that lands on the floor found under the monster. Main thread only,
// while the em33 overlay is loaded.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/em33.h"

#include "game/em33/monster/em33_actions.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em33/em33_monster.h"

namespace game::em33 {
namespace {

namespace vec = ::game::game_task::vec;

constexpr u32 CLEAR_BIT_1 = 0xFFFFFFFD;
constexpr u32 APPROACH_TURN_LIMIT = 64;
constexpr u32 APPROACH_OPTIONS = 1;
constexpr u32 IN_THE_AIR = 2;
constexpr u32 HOP_REST_FRAMES = 90;
constexpr f32 HOP_LIFT = 17.0f;
constexpr f32 HOP_DRIFT = -20.0f;
constexpr u32 HOP_GRAVITY = 0xC01851EC;  // -2.38
constexpr u32 HOP_DRAG = 0x3DE147AE;     // 0.11
constexpr u32 HOLD_REACTION_CLASS = 4;
constexpr u32 HOLD_BEHAVIOUR = 2;
constexpr u32 HOLD_NEXT_INDEX = 10;
constexpr u32 HOLD_NEXT_MODE = 4;
constexpr f32 LEAP_FORWARD = 100.0f;
constexpr f32 LEAP_GRAVITY = -10.0f;
constexpr f32 LEAP_RISE = 1000.0f;
constexpr f32 HOP_UP = 75.0f;
constexpr f32 HOP_FORWARD = 50.0f;
constexpr f32 LEAP_FREEZE_FRAME = 36.0f;

// The leap's 64-byte frame: ra +28, s2 +24, s1 +20, s0 +16; the distance's copies at +32, +48.
constexpr u32 LEAP_FRAME = 64;
constexpr u32 LEAP_RA = 28, LEAP_S2 = 24, LEAP_S1 = 20, LEAP_S0 = 16;
constexpr u32 LEAP_POSITION_COPY = 32, LEAP_TARGET_COPY = 48;

u32 step_of(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_STATE_BYTES); }
bool stopped_of(u32 actor) { return (psp_load_u16(actor + GAME_ACTOR_LAYER_FLAGS) & 1) == 0; }
u32 actor() { return reg(R_S0); }
u32 step() { return step_of(actor()); }
void set_step(u32 s) { psp_store_u8(actor() + GAME_ACTOR_STATE_BYTES, s); }
bool stopped() { return stopped_of(actor()); }
void motion_args(u32 actor, u32 record, u32 start) {
  reg(R_A0) = actor;
  reg(R_A1) = record;
  reg(R_A2) = 0;
  reg(R_A3) = start;
}
void change_args(u32 index, u32 mode) {
  reg(R_A0) = actor();
  reg(R_A1) = 0;
  reg(R_A2) = index;
  reg(R_A3) = mode;
}
u32 change_method() { return psp_load_u32(psp_load_u32(actor() + GAME_ACTOR_VTABLE) + GAME_ACTOR_VT_ACTION_CHANGE); }
void store_f(u32 a, f32 v) { psp_store_float(a, v); }
f32 load_f(u32 a) { return psp_load_float(a); }

}  // namespace

// A chain member without a frame of s0: first motion R1, then (R2 from frame S2, or the end),
// then the end. R2 = 0 names a one-motion member.
constexpr kit::frame_layout EM33_CHAIN_FRAME{16, {{R_RA, 12}}};
#define EM33_CHAIN(F, R1, R2, S2)                                                \
  KIT_BODY(F) {                                                                  \
    KIT_BEGIN(F);                                                                \
    KIT_FRAME_OPEN(EM33_CHAIN_FRAME);                                            \
    if (step_of(reg(R_A0)) == 0) {                                               \
      psp_store_u8(reg(R_A0) + GAME_ACTOR_STATE_BYTES, 1);                       \
      motion_args(reg(R_A0), (R1), 0);                                           \
      KIT_CALL_NOADDR(1, game_task::actor_set_motion);                           \
    } else if (step_of(reg(R_A0)) == 1 && stopped_of(reg(R_A0))) {               \
      psp_store_u8(reg(R_A0) + GAME_ACTOR_STATE_BYTES, 2);                       \
      if ((R2) != 0) {                                                           \
        motion_args(reg(R_A0), (R2), (S2));                                      \
        KIT_CALL_NOADDR(2, game_task::actor_set_motion);                         \
      } else {                                                                   \
        KIT_CALL_NOADDR(3, em33_return_to_rest);                                 \
      }                                                                          \
    } else if ((R2) != 0 && step_of(reg(R_A0)) == 2 && stopped_of(reg(R_A0))) {  \
      psp_store_u8(reg(R_A0) + GAME_ACTOR_STATE_BYTES, 3);                       \
      KIT_CALL_NOADDR(4, em33_return_to_rest);                                   \
    }                                                                            \
    KIT_FRAME_RETURN();                                                          \
    KIT_END();                                                                   \
  }

// A chain member that begins an action after its first motion (actor in s0).
#define EM33_BEGIN_CHAIN(F, R1, R2)                              \
  KIT_BODY(F) {                                                  \
    KIT_BEGIN(F);                                                \
    KIT_FRAME_OPEN(EM33_HANDLER_FRAME);                          \
    kit::reg(R_S0) = kit::reg(R_A0);                             \
    if (step() == 0) {                                           \
      set_step(1);                                               \
      motion_args(actor(), (R1), 0);                             \
      KIT_CALL_NOADDR(1, game_task::actor_set_motion);           \
      reg(R_A0) = actor();                                       \
      KIT_CALL_NOADDR(2, game_task::actor_begin_action);         \
    } else if (step() == 1 && stopped()) {                       \
      set_step(2);                                               \
      if ((R2) != 0) {                                           \
        motion_args(actor(), (R2), 0);                           \
        KIT_CALL_NOADDR(3, game_task::actor_set_motion);         \
      } else {                                                   \
        reg(R_A0) = actor();                                     \
        KIT_CALL_NOADDR(4, em33_return_to_rest);                 \
      }                                                          \
    } else if ((R2) != 0 && step() == 2 && stopped()) {          \
      set_step(3);                                               \
      reg(R_A0) = actor();                                       \
      KIT_CALL_NOADDR(5, em33_return_to_rest);                   \
    }                                                            \
    KIT_FRAME_RETURN();                                          \
    KIT_END();                                                   \
  }

// 0x09d1c180 em33_action_play_38: record 38.
EM33_CHAIN(em33_action_play_38, 38, 0, 0)
// 0x09d1c1f0 em33_action_play_17_14: record 17, then 14 from frame 26.
EM33_CHAIN(em33_action_play_17_14, 17, 14, 26)
// 0x09d1c298 em33_action_play_20_24: record 20, then 24 from frame 8.
EM33_CHAIN(em33_action_play_20_24, 20, 24, 8)
// 0x09d1ce58 em33_action_play_60: record 60 and the begin of an action.
EM33_BEGIN_CHAIN(em33_action_play_60, 60, 0)
// 0x09d1ced8 em33_action_play_61: record 61 and the begin of an action.
EM33_BEGIN_CHAIN(em33_action_play_61, 61, 0)
// 0x09d1d1f8 em33_action_play_65_64: records 65 and 64 with the begin of an action.
EM33_BEGIN_CHAIN(em33_action_play_65_64, 65, 64)

// The approach-wait pair: record 43 (+640 cleared before it, or after it when LATE), the wait
// for the approach or the step timer, record 45, the end.
#define EM33_APPROACH_WAIT(F, LATE)                                                     \
  KIT_BODY(F) {                                                                         \
    KIT_BEGIN(F);                                                                       \
    KIT_FRAME_OPEN(EM33_HANDLER_FRAME);                                                 \
    kit::reg(R_S0) = kit::reg(R_A0);                                                    \
    if (step() == 0) {                                                                  \
      set_step(1);                                                                      \
      if (!(LATE)) psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);                        \
      motion_args(actor(), 43, 0);                                                      \
      KIT_CALL_NOADDR(1, game_task::actor_set_motion);                                  \
      if (LATE) psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);                           \
      psp_store_u32(actor() + GAME_ACTOR_COLLISION_FLAGS,                               \
                    psp_load_u32(actor() + GAME_ACTOR_COLLISION_FLAGS) & CLEAR_BIT_1);  \
    } else if (step() == 1) {                                                           \
      if (psp_load_u8(actor() + GAME_ACTOR_APPROACH) != 0) {                            \
        reg(R_A0) = actor();                                                            \
        reg(R_A1) = APPROACH_TURN_LIMIT;                                                \
        reg(R_A2) = APPROACH_OPTIONS;                                                   \
        KIT_CALL_NOADDR(2, game_task::actor_turn_toward_target_smoothed);               \
        if (reg(R_V0) != 1) goto done;                                                  \
      } else {                                                                          \
        psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER,                                  \
                      kit::sub(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER), 1));      \
        if (kit::as_signed(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER)) > 0) goto done; \
      }                                                                                 \
      if (stopped()) {                                                                  \
        motion_args(actor(), 45, 0);                                                    \
        KIT_CALL_NOADDR(3, game_task::actor_set_motion);                                \
        set_step(kit::add(step(), 1));                                                  \
      }                                                                                 \
    } else if (step() == 2 && stopped()) {                                              \
      set_step(3);                                                                      \
      reg(R_A0) = actor();                                                              \
      KIT_CALL_NOADDR(4, em33_return_to_rest);                                          \
    }                                                                                   \
  done:                                                                                 \
    KIT_FRAME_RETURN();                                                                 \
    KIT_END();                                                                          \
  }

// 0x09d1bd88 em33_action_approach_wait_a: +640 cleared before record 43.
EM33_APPROACH_WAIT(em33_action_approach_wait_a, false)
// 0x09d1beb8 em33_action_approach_wait_b: +640 cleared right after record 43.
EM33_APPROACH_WAIT(em33_action_approach_wait_b, true)

// 0x09d1cf58 em33_action_hop: a1 = the variant (1 also clears +1206). A leap under gravity in
// the frame of the facing, the landing on the ground below, 90 frames of rest and a recovery.
// 16-byte frame: ra +12, s2 (the actor) +8, s1 (the variant) +4, s0 (the move angles) +0.
constexpr kit::frame_layout FRAME_16_RA_S0_S1_S2{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(em33_action_hop) {
  KIT_BEGIN(em33_action_hop);
  KIT_FRAME_OPEN(FRAME_16_RA_S0_S1_S2);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S0) = kit::add(reg(R_A0), EM33_MONSTER_MOVE_ANGLE_X);
  if (step_of(reg(R_S2)) == 0) {
    psp_store_u8(reg(R_S2) + GAME_ACTOR_STATE_BYTES, 1);
    motion_args(reg(R_S2), 62, 0);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    if ((reg(R_S1) & 0xFFFF) == 1) psp_store_u8(reg(R_S2) + GAME_ACTOR_GAUGE_EVENT, 0);
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(2, eboot::actor_clear_velocity_acceleration);
    store_f(reg(R_S2) + GAME_ACTOR_VELOCITY, 0.0f);
    store_f(reg(R_S2) + GAME_ACTOR_LIFT_A, HOP_LIFT);
    store_f(reg(R_S2) + GAME_ACTOR_FORWARD_SPEED, HOP_DRIFT);
    store_f(reg(R_S2) + GAME_ACTOR_ACCELERATION + 4, std::bit_cast<f32>(HOP_GRAVITY));
    store_f(reg(R_S2) + GAME_ACTOR_ACCELERATION + 8, std::bit_cast<f32>(HOP_DRAG));
    psp_store_u8(reg(R_S2) + GAME_ACTOR_GROUND, IN_THE_AIR);
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(3, game_task::actor_begin_action);
    psp_store_u32(reg(R_S2) + EM33_MONSTER_MOVE_ANGLE_X, 0);
    psp_store_u32(reg(R_S2) + EM33_MONSTER_MOVE_ANGLE_Z, 0);
  } else if (step_of(reg(R_S2)) == 1) {
    psp_store_u32(reg(R_S2) + EM33_MONSTER_MOVE_ANGLE_Y, psp_load_u32(reg(R_S2) + GAME_ACTOR_YAW));
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(4, game_task::actor_move_and_accelerate);
    // the drag along z stops once the drift has reached or crossed zero
    if (!(load_f(reg(R_S2) + GAME_ACTOR_ACCELERATION + 8) * load_f(reg(R_S2) + GAME_ACTOR_FORWARD_SPEED) < 0.0f)) {
      store_f(reg(R_S2) + GAME_ACTOR_ACCELERATION + 8, 0.0f);
    }
    if (load_f(reg(R_S2) + GAME_ACTOR_POSITION_Y) <= load_f(reg(R_S2) + GAME_ACTOR_GROUND_HEIGHT)) {
      psp_store_u8(reg(R_S2) + GAME_ACTOR_STATE_BYTES, 2);
      psp_store_u8(reg(R_S2) + GAME_ACTOR_GROUND, 0);
      motion_args(reg(R_S2), 63, 0);
      KIT_CALL_NOADDR(5, game_task::actor_set_motion);
      psp_store_u32(reg(R_S2) + GAME_ACTOR_STEP_TIMER, HOP_REST_FRAMES);
    }
  } else if (step_of(reg(R_S2)) == 2) {
    psp_store_u32(reg(R_S2) + GAME_ACTOR_STEP_TIMER, kit::sub(psp_load_u32(reg(R_S2) + GAME_ACTOR_STEP_TIMER), 1));
    if (kit::as_signed(psp_load_u32(reg(R_S2) + GAME_ACTOR_STEP_TIMER)) <= 0) {
      psp_store_u8(reg(R_S2) + GAME_ACTOR_STATE_BYTES, 3);
      motion_args(reg(R_S2), 64, 0);
      KIT_CALL_NOADDR(6, game_task::actor_set_motion);
    }
  } else if (step_of(reg(R_S2)) == 3 && stopped_of(reg(R_S2))) {
    psp_store_u8(reg(R_S2) + GAME_ACTOR_STATE_BYTES, 4);
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(7, em33_return_to_rest);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1d100 em33_action_timed_hold: record 68 held with the kind-scaled behaviour every frame
// until the step timer has run out; then action (0, 10) in mode 4, asked again while +1755 is
// set.
KIT_BODY(em33_action_timed_hold) {
  KIT_BEGIN(em33_action_timed_hold);
  KIT_FRAME_OPEN(EM33_HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_A1) = HOLD_REACTION_CLASS;
  KIT_CALL_NOADDR(1, game_task::actor_set_byte_975);
  if (step() == 0) {
    set_step(1);
    motion_args(actor(), 68, 0);
    KIT_CALL_NOADDR(2, game_task::actor_set_motion);
    psp_store_u8(actor() + GAME_ACTOR_FRAME_MARK, 1);
    reg(R_A0) = actor();
    KIT_CALL_NOADDR(3, game_task::actor_begin_action);
  } else if (step() == 1) {
    reg(R_A0) = actor();
    reg(R_A1) = HOLD_BEHAVIOUR;
    KIT_CALL_NOADDR(4, game_task::kind_scaled_behaviour_call);
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, kit::sub(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER), 1));
    if (kit::as_signed(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER)) <= 0) {
      set_step(kit::add(step(), 1));
      change_args(HOLD_NEXT_INDEX, HOLD_NEXT_MODE);
      KIT_CALL_TO_NOADDR(5, change_method());
    }
  } else if (step() == 2 && psp_load_u8(actor() + GAME_ACTOR_CONTROLLED) != 0) {
    change_args(HOLD_NEXT_INDEX, HOLD_NEXT_MODE);
    KIT_CALL_TO_NOADDR(6, change_method());
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1b9f0 em33_action_leap_to_point: take-off motion 20 and a flight toward the target
// point's height (or a fixed hop), frozen at frame 36, landing on the floor with motion 14.
// 64-byte frame: s2 = the actor, s0 = the move angles, s1 = moved in this call.
constexpr kit::frame_layout FRAME_LEAP_FRAME_RA_S0_S1_S2{
    LEAP_FRAME, {{R_RA, LEAP_RA}, {R_S2, LEAP_S2}, {R_S1, LEAP_S1}, {R_S0, LEAP_S0}}};
KIT_BODY(em33_action_leap_to_point) {
  KIT_BEGIN(em33_action_leap_to_point);
  KIT_FRAME_OPEN(FRAME_LEAP_FRAME_RA_S0_S1_S2);
  reg(R_S2) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM33_MONSTER_MOVE_ANGLE_X);
  if (step_of(reg(R_S2)) == 0) {
    psp_store_u8(reg(R_S2) + GAME_ACTOR_STATE_BYTES, 1);
    psp_store_u8(reg(R_S2) + GAME_ACTOR_GROUND, 0);
    motion_args(reg(R_S2), 20, 0);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(2, eboot::actor_clear_velocity_acceleration);
    psp_store_u32(reg(R_S2) + EM33_MONSTER_MOVE_ANGLE_X, 0);
    psp_store_u32(reg(R_S2) + EM33_MONSTER_MOVE_ANGLE_Z, 0);
    {
      const u32 a = reg(R_S2);
      const f32 y = load_f(a + GAME_ACTOR_POSITION_Y);
      const f32 target_y = load_f(a + GAME_ACTOR_TARGET_POINT + 4);
      if (y < target_y || y != y || target_y != target_y) {
        // the x-z distance over copies with y = 0
        const u32 p = kit::add(reg(R_SP), LEAP_POSITION_COPY);
        const u32 t = kit::add(reg(R_SP), LEAP_TARGET_COPY);
        for (u32 i = 0; i < 16; i += 4) {
          psp_store_u32(p + i, psp_load_u32(a + GAME_ACTOR_POSITION + i));
          psp_store_u32(t + i, psp_load_u32(a + GAME_ACTOR_TARGET_POINT + i));
        }
        store_f(p + 4, 0.0f);
        store_f(t + 4, 0.0f);
        const f32 d = vec::distance(vec::load3(p), vec::load3(t));
        store_f(a + GAME_ACTOR_FORWARD_SPEED, LEAP_FORWARD);
        store_f(a + GAME_ACTOR_ACCELERATION + 4, LEAP_GRAVITY);
        const u32 frames = kit::trunc_w(d / load_f(a + GAME_ACTOR_FORWARD_SPEED));
        psp_store_u32(a + GAME_ACTOR_STEP_TIMER, frames);
        if (frames == 0) {
          // Under one move away the vertical speed would divide by zero and the monster would
          // rise for ever: it takes the fixed hop instead.
          store_f(a + GAME_ACTOR_LIFT_A, HOP_UP);
          store_f(a + GAME_ACTOR_FORWARD_SPEED, HOP_FORWARD);
        } else {
          const f32 tf = static_cast<f32>(kit::as_signed(frames));
          store_f(a + GAME_ACTOR_LIFT_A,
                  ((LEAP_RISE + load_f(a + GAME_ACTOR_TARGET_POINT + 4)) - load_f(a + GAME_ACTOR_POSITION_Y)) / tf -
                      (load_f(a + GAME_ACTOR_ACCELERATION + 4) * tf) / 2.0f);
        }
      } else {
        store_f(a + GAME_ACTOR_LIFT_A, HOP_UP);
        store_f(a + GAME_ACTOR_ACCELERATION + 4, LEAP_GRAVITY);
        store_f(a + GAME_ACTOR_FORWARD_SPEED, HOP_FORWARD);
      }
    }
  } else if (step_of(reg(R_S2)) == 1) {
    reg(R_S1) = 0;
    if (stopped_of(reg(R_S2))) {
      psp_store_u8(reg(R_S2) + GAME_ACTOR_GROUND, IN_THE_AIR);
      reg(R_S1) = 1;
      psp_store_u32(reg(R_S2) + EM33_MONSTER_MOVE_ANGLE_Y, psp_load_u32(reg(R_S2) + GAME_ACTOR_YAW));
      reg(R_A0) = reg(R_S2);
      reg(R_A1) = reg(R_S0);
      KIT_CALL_NOADDR(3, game_task::actor_move_and_accelerate);
    }
    reg(R_A0) = kit::add(reg(R_S2), GAME_ACTOR_ANIMATOR);
    reg(R_A1) = 0;
    guest_regs.f[12] = LEAP_FREEZE_FRAME;
    KIT_CALL_NOADDR(4, eboot::animation_frame_reached_test);
    if (reg(R_V0) != 0) store_f(reg(R_S2) + GAME_ACTOR_MOTION_SPEED, 0.0f);
    reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
    reg(R_A1) = reg(R_S2);
    reg(R_A2) = kit::add(reg(R_S2), GAME_ACTOR_POSITION);
    reg(R_A3) = kit::add(reg(R_S2), GAME_ACTOR_GROUND_HEIGHT);
    KIT_CALL_NOADDR(5, game_sub::collision_floor_height_for_actor);
    if (reg(R_S1) != 0 &&
        load_f(reg(R_S2) + GAME_ACTOR_POSITION_Y) <= load_f(reg(R_S2) + GAME_ACTOR_GROUND_HEIGHT)) {
      psp_store_u8(reg(R_S2) + GAME_ACTOR_STATE_BYTES, 2);
      psp_store_u8(reg(R_S2) + GAME_ACTOR_GROUND, 0);
      psp_store_u32(reg(R_S2) + GAME_ACTOR_POSITION_Y, psp_load_u32(reg(R_S2) + GAME_ACTOR_GROUND_HEIGHT));
      store_f(reg(R_S2) + GAME_ACTOR_MOTION_SPEED, 1.0f);
      motion_args(reg(R_S2), 14, 10);
      reg(R_A2) = 4;
      KIT_CALL_NOADDR(6, game_task::actor_set_motion);
    }
  } else if (step_of(reg(R_S2)) == 2 && stopped_of(reg(R_S2))) {
    psp_store_u8(reg(R_S2) + GAME_ACTOR_STATE_BYTES, 3);
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(7, em33_return_to_rest);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em33
