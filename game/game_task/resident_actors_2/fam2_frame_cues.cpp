// The family's frame cues: a joint sound or a camera request fired in the game frame in which
// layer 0's motion passes a cue frame. Their callers call them every frame for every cue of the
// motion that plays, so each cue fires once per pass. Main thread only.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_actors_2/fam2_actions.h"
#include "game_records/eboot/globals.h"

namespace game::game_task {
namespace {

constexpr u32 MODEL_ANIMATOR = 128;
constexpr f32 NORMAL_SPEED = std::bit_cast<f32>(0x3F800000u);  // 1.0
constexpr f32 SPEED_SCALED_CUE = 2.0f;  // the one cue frame that follows the motion speed

// The cue frame as the window test takes it: frame 2 scaled by a motion speed other than 1.0.
f32 cue_frame(u32 actor, u32 frame) {
  const f32 f = static_cast<f32>(kit::as_signed(frame));
  const f32 speed = psp_load_float(actor + GAME_ACTOR_MOTION_SPEED);
  if (!(speed == NORMAL_SPEED) && f == SPEED_SCALED_CUE) return SPEED_SCALED_CUE * speed;
  return f;
}

}  // namespace

// The frame of both (the guest gives none): 32 bytes, ra at +16, s0 (the actor) at +0 and the
// values handed on in s1 (+4), s2 (+8) and s3 (+12).
constexpr kit::frame_layout FAM2_CUE_FRAME{32, {{R_RA, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};

// 0x09af10e8 fam2_joint_sound_at_frame: a0 = actor, a1 = cue frame, a2 = sound, a3 = joint,
// t0 = the sound request's further value.
KIT_BODY(fam2_joint_sound_at_frame) {
  KIT_BEGIN(fam2_joint_sound_at_frame);
  KIT_FRAME_OPEN(FAM2_CUE_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
  reg(R_S3) = reg(R_T0);
  guest_regs.f[12] = cue_frame(kit::reg(R_S0), kit::reg(R_A1)); KIT_CALL_NOADDR_WITH(1, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), MODEL_ANIMATOR), 0);
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S2);
    reg(R_A3) = reg(R_S3);
    KIT_CALL_NOADDR(2, actor_joint_sound);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af1190 fam2_camera_request_at_frame: a0 = actor, a1 = cue frame, a2 = camera request.
KIT_BODY(fam2_camera_request_at_frame) {
  KIT_BEGIN(fam2_camera_request_at_frame);
  KIT_FRAME_OPEN(FAM2_CUE_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_S1) = reg(R_A2);
  guest_regs.f[12] = cue_frame(kit::reg(R_S0), kit::reg(R_A1)); KIT_CALL_NOADDR_WITH(1, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), MODEL_ANIMATOR), 0);
  if (reg(R_V0) != 0) {
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S0);
    KIT_CALL_NOADDR(2, eboot::camera_shake_from_actor);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
