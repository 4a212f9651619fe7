// The family-1 resident actor's frame-cued sound at a joint: when layer 0's motion passes the
// cue's frame during this game frame, a sound effect placed at the joint's world position, with
// the actor's own request word +1032 and the sound id moved by 32 for the half-size actors.
// Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::game_task {
namespace {

constexpr f32 SPEED_AUTHORED = 1.0f;
constexpr f32 SCALED_CUE_FRAME = 2.0f;  // only this cue frame follows the motion speed
constexpr f32 HALF_SIZE = 0.5f;
constexpr u32 HALF_SIZE_SOUND_SHIFT = 32;
constexpr u32 VECTOR = 16;  // the joint position's four floats in the frame

}  // namespace

// 0x09b05678 actor_frame_sound_at_joint: a0 = actor, a1 = cue frame (integer), a2 = sound id,
// a3 = joint index; v0 = 0 when the frame is not passed, else actor_request_sound's answer.
// 48-byte frame (chosen: the vector at +16, s0 = actor +32, s1 = sound id +36, s2 = joint index
// +40, ra +44).
constexpr kit::frame_layout ACTOR_FRAME_SOUND_AT_JOINT_FRAME{48, {{R_S0, 32}, {R_S1, 36}, {R_S2, 40}, {R_RA, 44}}};
KIT_ENTRIES(actor_frame_sound_at_joint);
KIT_BODY(actor_frame_sound_at_joint) {
  KIT_BEGIN(actor_frame_sound_at_joint);
  KIT_FRAME_OPEN(ACTOR_FRAME_SOUND_AT_JOINT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
  {
    f32 f = static_cast<f32>(kit::as_signed(reg(R_A1)));
    const f32 speed = psp_load_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED);
    if (speed != SPEED_AUTHORED && f == SCALED_CUE_FRAME) f = SCALED_CUE_FRAME * speed;
    reg(R_A0) = reg(R_S0) + GAME_ACTOR_ANIMATOR;
    reg(R_A1) = 0;
    guest_regs.f[12] = f;
  }
  KIT_CALL_NOADDR(1, eboot::animation_frame_window_test);
  if (reg(R_V0) != 0) {  // else v0 = 0 already, the answer
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_SP) + VECTOR;
    reg(R_A2) = kit::sext16(reg(R_S2) & 0xFFFF);
    KIT_CALL_NOADDR(2, eboot::model_joint_position_get);
    if (psp_load_float(reg(R_S0) + GAME_ACTOR_SIZE) == HALF_SIZE) reg(R_S1) = kit::add(reg(R_S1), HALF_SIZE_SOUND_SHIFT);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, eboot::model_draw_flags);
    reg(R_A3) = reg(R_V0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE)));
    reg(R_T0) = reg(R_S2);
    reg(R_T1) = reg(R_SP) + VECTOR;
    reg(R_T2) = psp_load_u32(reg(R_S0) + GAME_ACTOR_SOUND_WORD_A);
    KIT_CALL_NOADDR(4, actor_request_sound);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
