// The em75 sounds at a joint: one played now at the joint's world position, and one played only in
// the update in which layer 0 steps across a given frame. Guest code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/em75.h"

#include "game_records/eboot/model_joint.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::em75 {

using kit::reg;

namespace {

// The frame sound's 16-byte frame and the joint sound's 32-byte one: s0 +0, s1 +4, s2 +8, ra +12;
// the joint sound's position vector at +16.
constexpr u32 SOUND_FRAME = 16, JOINT_FRAME = 32, S0_SLOT = 0, S1_SLOT = 4, S2_SLOT = 8, RA_SLOT = 12, VECTOR = 16;
constexpr u32 REQUEST_LAST = 3;  // t2 of the joint sound's request

consteval kit::frame_layout sound_frame(u32 size) {
  return {size, {{R_RA, RA_SLOT}, {R_S2, S2_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
}

}  // namespace

// 0x09d36b58 em75_fire_frame_event_at_joint: a0 the actor, a1 the sound, a2 the joint; v0 the
// result of the sound request at the joint's world position.
KIT_BODY(em75_fire_frame_event_at_joint) {
  KIT_BEGIN(em75_fire_frame_event_at_joint);
  KIT_FRAME_OPEN(sound_frame(JOINT_FRAME));
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(1, eboot::model_joint_at);
  for (u32 i = 0; i < 12; i += 4) {
    psp_store_u32(kit::add(reg(R_SP), VECTOR + i), psp_load_u32(reg(R_V0) + MODEL_JOINT_WORLD_POSITION + i));
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, eboot::object_sound_flags);
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE)));
  reg(R_T0) = reg(R_S2);
  reg(R_T1) = kit::add(reg(R_SP), VECTOR);
  reg(R_T2) = REQUEST_LAST;
  KIT_CALL_NOADDR(3, game_task::actor_request_sound);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d36bf0 em75_frame_sound_at_joint: a0 the actor, a1 the frame (an integer), a2 the sound, a3
// the joint; the joint sound when layer 0 crosses the frame in this update (frame 2 scaled by a
// motion speed other than 1.0); v0 0 when it does not, else the request's result.
KIT_BODY(em75_frame_sound_at_joint) {
  KIT_BEGIN(em75_frame_sound_at_joint);
  KIT_FRAME_OPEN(sound_frame(SOUND_FRAME));
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
  guest_regs.f[12] = static_cast<f32>(kit::as_signed(reg(R_A1)));
  if (psp_load_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED) != 1.0f && guest_regs.f[12] == 2.0f) {
    guest_regs.f[12] = guest_regs.f[12] * psp_load_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED);
  }
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, eboot::animation_frame_window_test);
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S2);
    KIT_CALL_NOADDR(2, em75_fire_frame_event_at_joint);
  } else {
    reg(R_V0) = 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em75
