// The hoverers' motion helpers and small methods: ground effects at fixed motion frames, the move by
// the yaw-turned velocity, the rise and advance key-frame curves with the step that runs them, and
// the class methods (periodic effect, forwarders, empty methods, the curve actor's destructor).
// Game code: only with the CPU token.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_angles.h"
#include "game/game_task/resident_family_5/family5_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/family5_hoverer.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {


constexpr f32 NEAR_GROUND = 300.0f;
constexpr f32 EFFECT_SIZE = 2.0f;
constexpr u32 RISE_ENDED = 2;
constexpr u32 ADVANCE_ENDED = 4;
constexpr u32 EFFECT_PERIOD = 60;
constexpr u32 VSIN = 8, VCOS = 9, TWO_OVER_PI = 5;

f32 vfpu_two_over_pi() {
  psp_vfpu_vcst(0, TWO_OVER_PI, 1);
  return std::bit_cast<f32>(psp_vfpu_read_reg(0));
}

// The ground effects of one motion code: its frames in test order, the routine, joint and type.
struct Effect {
  u32 code;
  f32 frames[3];
  u32 frame_count;
  bool near_ground;
  u32 joint, type;
};
constexpr Effect EFFECTS[] = {
    {1001, {4.0f, 84.0f, 156.0f}, 3, true, 1, 7}, {1002, {84.0f}, 1, false, 3, 7},
    {1003, {50.0f, 102.0f}, 2, true, 1, 7},       {1010, {52.0f}, 1, true, 1, 7},
    {1011, {138.0f}, 1, false, 1, 4},             {1014, {78.0f}, 1, true, 1, 7},
    {1020, {14.0f}, 1, false, 3, 7},              {1023, {164.0f}, 1, false, 3, 7},
};
const Effect* effect_of(s32 code) {
  for (const Effect& e : EFFECTS) {
    if (kit::as_signed(e.code) == code) return &e;
  }
  return nullptr;
}

// The curve step's segment: a1 the key list, a2 the key (from 1), v1 = 8 x a2, f4 = 0.0, f5 = the
// counter; the first key whose frame is 0.0 ends the curve (v0 = ENDED), else the first key at or
// past the counter gives the velocity at OFFSET as the segment's slope per game frame.
void curve_segment(u32 velocity_offset, u32 ended) {
  for (;;) {
    const f32 key = psp_load_float(reg(R_A1) + reg(R_V1));
    if (key == guest_regs.f[4]) {
      reg(R_V0) = ended;
      return;
    }
    if (!(guest_regs.f[5] > key)) break;
    reg(R_A2) = kit::add(reg(R_A2), 1);
    reg(R_V1) = kit::add(reg(R_V1), 8);
  }
  const u32 at = reg(R_A1) + reg(R_V1);
  const f32 frames = (psp_load_float(at) - psp_load_float(at - 8)) / psp_load_float(reg(R_A0) + GAME_ACTOR_LAYER0_STEP);
  psp_store_float(reg(R_A0) + velocity_offset, (psp_load_float(at + 4) - psp_load_float(at - 4)) / frames);
}

// The curve step's start: v0 = 0; false (returning 0) when the index has no curve or the counter
// is 0 or 1 (key 0's value as the velocity); else the segment's registers for key 1.
bool curve_start(u32 table, u32 velocity_offset) {
  const u32 actor = reg(R_A0);
  reg(R_A1) = psp_load_u32(table + 4 * psp_load_u8(actor + FAMILY5_HOVERER_CURVE_INDEX));
  reg(R_V0) = 0;
  if (reg(R_A1) == 0) return false;
  guest_regs.f[5] = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(actor + FAMILY5_HOVERER_CURVE_FRAME))));
  if (guest_regs.f[5] == 0.0f || guest_regs.f[5] == 1.0f) {
    psp_store_float(actor + velocity_offset, psp_load_float(reg(R_A1) + 4));
    return false;
  }
  reg(R_A2) = 1;
  reg(R_V1) = 8;
  guest_regs.f[4] = 0.0f;
  return true;
}

}  // namespace

// 0x09b5ad80 fam5_ground_effect_at_joint: a0 = actor, a1 = joint, a2 = effect type, f12 = size
// multiplier. For the actor of the game record's area: a class-0x0d ground effect under the joint,
// on the ground height. 48 bytes: s0 actor, s1 joint, s2 type, f20 the multiplier; the position at
// sp+32.
constexpr kit::frame_layout FAM5_GROUND_EFFECT_AT_JOINT_FRAME{
    48, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}, {kit::float_reg(20), 8}}};
KIT_ENTRIES(fam5_ground_effect_at_joint);
KIT_BODY(fam5_ground_effect_at_joint) {
  KIT_BEGIN(fam5_ground_effect_at_joint);
  KIT_FRAME_OPEN(FAM5_GROUND_EFFECT_AT_JOINT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  guest_regs.f[20] = guest_regs.f[12];
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_SP) + 32;
    reg(R_A2) = reg(R_S1);
    KIT_CALL_NOADDR(2, eboot::model_joint_position_get);
    psp_store_float(reg(R_SP) + 36, psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));
    reg(R_A0) = reg(R_SP) + 32;
    reg(R_A1) = reg(R_S2) & 0xFF;
    guest_regs.f[12] = psp_load_float(reg(R_S0) + GAME_ACTOR_SIZE) * guest_regs.f[20];
    KIT_CALL_NOADDR(3, game_sub::spawn_class0d_at_position_b);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b5ae00 fam5_ground_effect_near_ground: as fam5_ground_effect_at_joint, only while the actor
// is no more than 300 above its ground height.
constexpr kit::frame_layout FAM5_GROUND_EFFECT_NEAR_GROUND_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(fam5_ground_effect_near_ground);
KIT_BODY(fam5_ground_effect_near_ground) {
  KIT_BEGIN(fam5_ground_effect_near_ground);
  KIT_FRAME_OPEN(FAM5_GROUND_EFFECT_NEAR_GROUND_FRAME);
  if (psp_load_float(reg(R_A0) + GAME_ACTOR_POSITION_Y) <=
      psp_load_float(reg(R_A0) + GAME_ACTOR_GROUND_HEIGHT) + NEAR_GROUND) {
    KIT_CALL_NOADDR(1, fam5_ground_effect_at_joint);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b5ae40 fam5_motion_ground_effects: a0 = actor. The layer-0 motion code kept in +1942; at
// the first listed frame of its motion that layer 0 crosses this frame, one ground effect.
constexpr kit::frame_layout FAM5_MOTION_GROUND_EFFECTS_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(fam5_motion_ground_effects);
KIT_BODY(fam5_motion_ground_effects) {
  KIT_BEGIN(fam5_motion_ground_effects);
  KIT_FRAME_OPEN(FAM5_MOTION_GROUND_EFFECTS_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID) != kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_LAST_MOTION))) {
    psp_store_u16(reg(R_S0) + GAME_ACTOR_LAST_MOTION, psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID));
  }
  // Which listed frame is being tested lives in the frame's free word sp+0 across the window tests.
  psp_store_u32(reg(R_SP), 0);
  while (effect_of(kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_LAST_MOTION)))) != nullptr &&
         psp_load_u32(reg(R_SP)) <
             effect_of(kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_LAST_MOTION))))->frame_count) {
    reg(R_A0) = reg(R_S0) + GAME_ACTOR_ANIMATOR;
    reg(R_A1) = 0;
    guest_regs.f[12] =
        effect_of(kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_LAST_MOTION))))->frames[psp_load_u32(reg(R_SP))];
    KIT_CALL_NOADDR(1, eboot::animation_frame_window_test);
    if (reg(R_V0) != 0) {
      const Effect& e = *effect_of(kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_LAST_MOTION))));
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = e.joint;
      reg(R_A2) = e.type;
      guest_regs.f[12] = EFFECT_SIZE;
      if (e.near_ground) {
        KIT_CALL_NOADDR(2, fam5_ground_effect_near_ground);
      } else {
        KIT_CALL_NOADDR(3, fam5_ground_effect_at_joint);
      }
      break;
    }
    psp_store_u32(reg(R_SP), kit::add(psp_load_u32(reg(R_SP)), 1));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b5b0f0 fam5_move_by_turned_velocity: a0 = actor. The position moves by the velocity turned
// about the vertical axis by the yaw (read as a signed word); 32 bytes of VFPU scratch.
constexpr kit::frame_layout FAM5_MOVE_BY_TURNED_VELOCITY_FRAME{32, {}};
KIT_BODY(fam5_move_by_turned_velocity) {
  KIT_ENTER(fam5_move_by_turned_velocity);
  const u32 actor = reg(R_A0);
  KIT_FRAME_OPEN(FAM5_MOVE_BY_TURNED_VELOCITY_FRAME);
  const u32 sp = reg(R_SP);
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(sp + i, psp_load_u32(actor + GAME_ACTOR_VELOCITY + i));
  const f32 degrees = static_cast<f32>(kit::as_signed(psp_load_u32(actor + GAME_ACTOR_YAW))) * 360.0f * (1.0f / 65536.0f);
  psp_store_float(sp + 12, degrees / 360.0f * 6.2831855f);
  const f32 quarter_turns = psp_load_float(sp + 12) * vfpu_two_over_pi();
  const f32 s = actor_angle::unary(VSIN, quarter_turns);
  const f32 c = actor_angle::unary(VCOS, quarter_turns);
  const f32 x = psp_load_float(sp);
  const f32 z = psp_load_float(sp + 8);
  psp_store_float(sp, c * x + s * z);
  psp_store_float(sp + 8, c * z - s * x);
  psp_store_float(actor + GAME_ACTOR_POSITION, psp_load_float(actor + GAME_ACTOR_POSITION) + psp_load_float(sp));
  psp_store_float(actor + GAME_ACTOR_POSITION_Y, psp_load_float(actor + GAME_ACTOR_POSITION_Y) + psp_load_float(sp + 4));
  psp_store_float(actor + GAME_ACTOR_POSITION_Z, psp_load_float(actor + GAME_ACTOR_POSITION_Z) + psp_load_float(sp + 8));
  KIT_FRAME_RETURN();
}

// 0x09b5b1b0 fam5_curve_setup: a0 = actor, a1 = curve index. Index 0 switches both curves on from
// counter 0; any other leaves them off. Ends in actor_clear_velocity_acceleration.
KIT_BODY(fam5_curve_setup) {
  KIT_ENTER(fam5_curve_setup);
  const u32 actor = reg(R_A0);
  psp_store_u8(actor + FAMILY5_HOVERER_CURVE_MARK, 0);
  psp_store_u8(actor + FAMILY5_HOVERER_RISE_CURVE_ON, 0);
  psp_store_u8(actor + FAMILY5_HOVERER_ADVANCE_CURVE_ON, 0);
  psp_store_u8(actor + FAMILY5_HOVERER_CURVE_INDEX, reg(R_A1));
  if (psp_load_u8(actor + FAMILY5_HOVERER_CURVE_INDEX) == 0) {
    psp_store_u8(actor + FAMILY5_HOVERER_RISE_CURVE_ON, 1);
    psp_store_u8(actor + FAMILY5_HOVERER_ADVANCE_CURVE_ON, 1);
    psp_store_u16(actor + FAMILY5_HOVERER_CURVE_FRAME, 0);
  }
  KIT_TAIL(eboot::actor_clear_velocity_acceleration);
}

// 0x09b5b1f0 fam5_curve_rise_step: a0 = actor. Velocity y from the rise curve at the counter; v0 =
// 2 once the curve has ended, else 0. The key search runs on in fam5_curve_rise_segment.
KIT_BODY(fam5_curve_rise_step) {
  KIT_ENTER(fam5_curve_rise_step);
  if (curve_start(RISE_CURVES, GAME_ACTOR_LIFT_A)) KIT_TAIL(fam5_curve_rise_segment);
  KIT_TAIL(fam5_curve_rise_return);
}

// 0x09b5b264 fam5_curve_rise_segment: the rise curve's key search (registers of curve_segment);
// leaves through 0x09b5b2d8 (fam5_curve_rise_return).
KIT_ENTRIES(fam5_curve_rise_segment, inner(0x09b5b2d8));
KIT_BODY(fam5_curve_rise_segment) {
  KIT_BEGIN(fam5_curve_rise_segment);
  curve_segment(GAME_ACTOR_LIFT_A, RISE_ENDED);
  KIT_LABEL(0x09b5b2d8);
  KIT_RETURN();
  KIT_END();
}

// 0x09b5b2e0 fam5_curve_advance_step: as the rise step with the advance curve, velocity z and 4.
KIT_BODY(fam5_curve_advance_step) {
  KIT_ENTER(fam5_curve_advance_step);
  if (curve_start(ADVANCE_CURVES, GAME_ACTOR_FORWARD_SPEED)) KIT_TAIL(fam5_curve_advance_segment);
  KIT_TAIL(fam5_curve_advance_return);
}

// 0x09b5b354 fam5_curve_advance_segment: the advance curve's key search; leaves through 0x09b5b3c8
// (fam5_curve_advance_return).
KIT_ENTRIES(fam5_curve_advance_segment, inner(0x09b5b3c8));
KIT_BODY(fam5_curve_advance_segment) {
  KIT_BEGIN(fam5_curve_advance_segment);
  curve_segment(GAME_ACTOR_FORWARD_SPEED, ADVANCE_ENDED);
  KIT_LABEL(0x09b5b3c8);
  KIT_RETURN();
  KIT_END();
}

// 0x09b5b3d0 fam5_curve_motion_step: a0 = actor. The switched-on curve steps (their results ORed
// into v0), the counter advanced by layer 0's whole frames, and in flight the move by the velocity.
constexpr kit::frame_layout FAM5_CURVE_MOTION_STEP_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(fam5_curve_motion_step);
KIT_BODY(fam5_curve_motion_step) {
  KIT_BEGIN(fam5_curve_motion_step);
  KIT_FRAME_OPEN(FAM5_CURVE_MOTION_STEP_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S0) = reg(R_A0) + FAMILY5_HOVERER_BLOCK;
  reg(R_S1) = 0;
  if (psp_load_u8(reg(R_S2) + FAMILY5_HOVERER_RISE_CURVE_ON) != 0) {
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(1, fam5_curve_rise_step);
    reg(R_S1) |= reg(R_V0);
  }
  if (psp_load_u8(reg(R_S2) + FAMILY5_HOVERER_ADVANCE_CURVE_ON) != 0) {
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(2, fam5_curve_advance_step);
    reg(R_S1) |= reg(R_V0);
  }
  psp_store_u16(reg(R_S2) + FAMILY5_HOVERER_CURVE_FRAME,
                kit::add(kit::sext16(psp_load_u16(reg(R_S2) + FAMILY5_HOVERER_CURVE_FRAME)),
                         kit::trunc_w(psp_load_float(reg(R_S2) + GAME_ACTOR_LAYER0_STEP))));
  if (psp_load_u8(reg(R_S2) + GAME_ACTOR_GROUND) == 2) {
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = reg(R_S2) + GAME_ACTOR_PITCH;
    KIT_CALL_NOADDR(3, actor_move_and_accelerate);
  }
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// A class-0x01 game_sub object tied to the actor with type byte 0 (a jump, a2 as received).
#define FAM5_SPAWN_CLASS01_TYPE0(F)                 \
  KIT_BODY(F) {                                     \
    KIT_ENTER(F);                                   \
    reg(R_A1) = 0;                                  \
    KIT_TAIL(game_sub::spawn_class01_on_entity);    \
  }
// A jump to the kind's set-up calls with every register as received.
#define FAM5_KIND_SETUP_JUMP(F)                     \
  KIT_BODY(F) {                                     \
    KIT_ENTER(F);                                   \
    KIT_TAIL(actor_kind_setup_virtual_calls);       \
  }
// Every 60th game frame a class-0x06 effect for the actor at the vector (X, Y, Z) (its fourth word
// left as the frame holds it), byte B and size S. 32 bytes: ra at +12, the vector at +16.
constexpr kit::frame_layout FAM5_PERIODIC_EFFECT_FRAME{32, {{R_RA, 12}}};
#define FAM5_PERIODIC_EFFECT(F, X, Y, Z, B, S)                                      \
  KIT_ENTRIES(F);                                                                   \
  KIT_BODY(F) {                                                                     \
    KIT_BEGIN(F);                                                                   \
    KIT_FRAME_OPEN(FAM5_PERIODIC_EFFECT_FRAME);                                     \
    kit::divu(psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER), EFFECT_PERIOD); \
    if (guest_regs.hi == 0) {                                                       \
      psp_store_float(reg(R_SP) + 16, X);                                           \
      psp_store_float(reg(R_SP) + 20, Y);                                           \
      psp_store_float(reg(R_SP) + 24, Z);                                           \
      reg(R_A1) = 3;                                                                \
      reg(R_A2) = B;                                                                \
      reg(R_A3) = reg(R_SP) + 16;                                                   \
      guest_regs.f[12] = S;                                                         \
      KIT_CALL_NOADDR(1, game_sub::spawn_class06_at_position);                      \
    }                                                                               \
    KIT_FRAME_RETURN();                                                             \
    KIT_END();                                                                      \
  }

// 0x09b5b478 fam5_spawn_class01_type0 (and 0x09b5cdd0).
FAM5_SPAWN_CLASS01_TYPE0(fam5_spawn_class01_type0)
FAM5_SPAWN_CLASS01_TYPE0(psp_func_09B5CDD0)
// 0x09b5b480 fam5_kind_setup_jump (and 0x09b5cdc8).
FAM5_KIND_SETUP_JUMP(fam5_kind_setup_jump)
FAM5_KIND_SETUP_JUMP(psp_func_09B5CDC8)
// 0x09b5b488 fam5_periodic_effect_06: at (0, 25, 45), byte 19, size 0.7.
FAM5_PERIODIC_EFFECT(fam5_periodic_effect_06, 0.0f, 25.0f, 45.0f, 19, 0.7f)
// 0x09b5cd40 (the periodic effect of the second class): at (0, 10, 0), byte 11, size 1.0.
FAM5_PERIODIC_EFFECT(psp_func_09B5CD40, 0.0f, 10.0f, 0.0f, 11, 1.0f)

// 0x09b5b4f0 fam5_empty_method (and 0x09b5b4f8, 0x09b5b508, 0x09b5cdb0, 0x09b5cdb8, 0x09b5cdc0).
FAMILY5_EMPTY(fam5_empty_method)
FAMILY5_EMPTY(psp_func_09B5B4F8)
FAMILY5_EMPTY(psp_func_09B5B508)
FAMILY5_EMPTY(psp_func_09B5CDB0)
FAMILY5_EMPTY(psp_func_09B5CDB8)
FAMILY5_EMPTY(psp_func_09B5CDC0)

// 0x09b5b500 fam5_return_zero_method: v0 = 0.
KIT_BODY(fam5_return_zero_method) {
  KIT_ENTER(fam5_return_zero_method);
  reg(R_V0) = 0;
  KIT_RETURN();
}

// 0x09b5cda0 (an empty method of the second class); its second entry 0x09b5cda8 answers 0.
KIT_ENTRIES(psp_func_09B5CDA0, inner(0x09b5cda8));
KIT_BODY(psp_func_09B5CDA0) {
  KIT_BEGIN(psp_func_09B5CDA0);
  KIT_RETURN();
  KIT_LABEL(0x09b5cda8);
  reg(R_V0) = 0;
  KIT_RETURN();
  KIT_END();
}

// 0x09b5b510 fam5_curve_actor_destroy: a0 = object (may be 0), a1 = delete flag. The curve actor's
// virtual table back, the base torn down, the release hook for a flag above 0 (16-bit); v0 = a0.
FAMILY5_DESTRUCTOR(fam5_curve_actor_destroy, CURVE_ACTOR_VTABLE, R_S1, R_S0)

}  // namespace game::game_task
