// ResidentActorA's periodic effect, timed reaction and empty method, and the frame-cued sound at a
// joint that the action code of other actors calls once per frame for each of its cues. Main
// thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_joint.h"
#include "game/game_task/resident_families_2_3/resident_forms.h"

namespace game::game_task {
namespace {

constexpr u32 CUE_FRAME = 32, CUE_VECTOR = 16;
constexpr u32 CUE_SOUND_T2 = 5;

// Set 4's reaction: action 1 in the air, 5 otherwise.
constexpr u32 reaction_in_set4(u32 air) { return air == 2 ? 1 : 5; }

}  // namespace

// 0x09b1c980 resident_a_periodic_effect_spawn
RESIDENT_PERIODIC_EFFECT(resident_a_periodic_effect_spawn, 14, 20.0f, 1.2f)

// 0x09b1c9e0 resident_a_timed_reaction_start
RESIDENT_TIMED_REACTION(resident_a_timed_reaction_start, 14, 50.0f, true, reaction_in_set4)

// 0x09b1cad0 resident_a_empty_method
KIT_BODY(resident_a_empty_method) {
  KIT_ENTER(resident_a_empty_method);
  KIT_RETURN();
}

// 0x09b1c898 fire_frame_event_at_joint: a0 = actor (s0), a1 = the cue frame as an integer,
// a2 = sound number (s1), a3 = joint (s2); v0 = the sound request's answer, 0 when the motion
// does not pass the frame on this step. A cue at frame 2 is scaled by the motion speed.
constexpr kit::frame_layout FIRE_FRAME_EVENT_AT_JOINT_FRAME{CUE_FRAME, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}, {R_S2, 0}}};
KIT_BODY(fire_frame_event_at_joint) {
  KIT_ENTER(fire_frame_event_at_joint);
  KIT_FRAME_OPEN(FIRE_FRAME_EVENT_AT_JOINT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
  {
    f32 frame = static_cast<f32>(kit::as_signed(reg(R_A1)));
    const f32 speed = psp_load_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED);
    if (speed != 1.0f && frame == 2.0f) frame = 2.0f * speed;
    guest_regs.f[12] = frame;
  }
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, eboot::animation_frame_window_test);
  if (reg(R_V0) == 0) goto done;
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(2, eboot::model_joint_at);
  for (u32 i = 0; i < 12; i += 4) {
    psp_store_u32(reg(R_SP) + CUE_VECTOR + i, psp_load_u32(reg(R_V0) + MODEL_JOINT_WORLD_POSITION + i));
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, eboot::model_draw_flags);
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE)));
  reg(R_T0) = 0;
  reg(R_T1) = kit::add(reg(R_SP), CUE_VECTOR);
  reg(R_T2) = CUE_SOUND_T2;
  KIT_CALL_NOADDR(4, actor_request_sound);
done:
  KIT_FRAME_RETURN();
}

}  // namespace game::game_task
