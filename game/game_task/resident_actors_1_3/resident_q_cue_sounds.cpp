// ResidentActorQ's two frame-cued sound routines: on the game frame in which animation layer 0
// passes the cue frame, a sound at the body (after the voice call) or at a joint. Main thread
// only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_action.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_joint.h"

namespace game::game_task {
namespace {

constexpr u32 BODY_JOINT_ARGUMENT = 16;
constexpr u32 SOUND_MODE = 15;
constexpr u32 VECTOR_SLOT = 32;      // the joint position in the 48-byte frame

// f12 = the cue frame as a float, scaled by the motion speed only when the speed is not 1.0 and
// the frame is exactly 2; a0/a1 = the animator and layer 0 for the window test.
void frame_test_arguments(u32 actor, u32 frame) {
  f32 f = static_cast<f32>(kit::as_signed(frame));
  const f32 speed = psp_load_float(actor + GAME_ACTOR_MOTION_SPEED);
  if (speed != 1.0f && f == 2.0f) f = f * speed;
  guest_regs.f[12] = f;
  reg(R_A0) = actor + GAME_ACTOR_ANIMATOR;
  reg(R_A1) = 0;
}

}  // namespace

// 0x09afbe50 resident_q_cue_sound_at_body: a0 = the actor, a1 = the cue frame, a2 = the sound;
// v0 = the request's result, or 0 when the frame is not passed. The guest gives no frame layout;
// 16 bytes: ra at +12, s1 (the sound) at +8, s0 (the actor) at +4.
constexpr kit::frame_layout RESIDENT_Q_CUE_SOUND_AT_BODY_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(resident_q_cue_sound_at_body) {
  KIT_BEGIN(resident_q_cue_sound_at_body);
  KIT_FRAME_OPEN(RESIDENT_Q_CUE_SOUND_AT_BODY_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A2);
  frame_test_arguments(reg(R_S0), reg(R_A1));
  KIT_CALL_NOADDR(1, eboot::animation_frame_window_test);
  if (reg(R_V0) == 0) goto done;
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, eboot::model_draw_flags);
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(reg(R_S0) + GAME_ACTOR_SOUND_BANK);
  reg(R_A3) = BODY_JOINT_ARGUMENT;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(3, eboot::voice_op_by_t0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, eboot::model_draw_flags);
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE)));
  reg(R_T0) = BODY_JOINT_ARGUMENT;
  reg(R_T1) = reg(R_S0) + GAME_ACTOR_POSITION;
  reg(R_T2) = SOUND_MODE;
  KIT_CALL_NOADDR(5, actor_request_sound);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09afbd70 resident_q_cue_sound_at_joint: a0 = the actor, a1 = the cue frame, a2 = the sound, a3
// = the joint; v0 = the request's result, or 0. The frame holds the request's stack word at +0, the
// joint position at +32; the guest gives the rest no layout: ra at +44, s2 (the joint) at +24, s1
// (the sound) at +20, s0 (the actor) at +16.
constexpr kit::frame_layout RESIDENT_Q_CUE_SOUND_AT_JOINT_FRAME{48, {{R_RA, 44}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_BODY(resident_q_cue_sound_at_joint) {
  KIT_BEGIN(resident_q_cue_sound_at_joint);
  KIT_FRAME_OPEN(RESIDENT_Q_CUE_SOUND_AT_JOINT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
  frame_test_arguments(reg(R_S0), reg(R_A1));
  KIT_CALL_NOADDR(1, eboot::animation_frame_window_test);
  if (reg(R_V0) == 0) goto done;
  reg(R_A0) = reg(R_S0) + GAME_ACTOR_ANIMATOR;
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(2, eboot::model_joint_at);
  for (u32 i = 0; i < 12; i += 4) {
    psp_store_float(reg(R_SP) + VECTOR_SLOT + i, psp_load_float(reg(R_V0) + MODEL_JOINT_WORLD_POSITION + i));
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, eboot::model_draw_flags);
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = 0;
  reg(R_T0) = reg(R_S2);
  reg(R_T1) = reg(R_SP) + VECTOR_SLOT;
  reg(R_T2) = SOUND_MODE;
  reg(R_T3) = 0;
  psp_store_u32(reg(R_SP), 0);
  KIT_CALL_NOADDR(4, eboot::actor_sound_request_in_area);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
