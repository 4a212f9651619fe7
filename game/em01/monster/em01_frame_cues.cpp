// The em01 frame cues and point spawns: a sound at a joint, the three cues that fire on the tick
// a layer's playback passes a frame (a sound on layer 0, a sound on any layer, a camera effect),
// and the two class-0x14 spawns at points 11 and 10. Main thread only, while em01 holds the
// monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em01.h"

#include "game/em01/monster/em01_steps.h"
#include "game_records/eboot/model_joint.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::em01 {
namespace {

using namespace steps;

// The sound routines' 32-byte frame: the position vector at +0, s0 (the actor) +16, s1 (the
// cue) +20, s2 (the joint) +24, ra +28.
constexpr u32 SOUND_FRAME = 32, VECTOR = 0, SOUND_S0 = 16, SOUND_S1 = 20, SOUND_S2 = 24, SOUND_RA = 28;
constexpr kit::frame_layout SOUND_LAYOUT{
    SOUND_FRAME, {{R_RA, SOUND_RA}, {R_S2, SOUND_S2}, {R_S1, SOUND_S1}, {R_S0, SOUND_S0}}};
constexpr u32 SOUND_RANGE = 3;
constexpr f32 NORMAL_SPEED = 1.0f, SCALED_FRAME = 2.0f, SPAWN_SIZE = 1.0f;
constexpr u32 PERIOD = 5;

// The frame a cue tests: frame 2 follows the motion speed, every other frame stands as it is.
inline f32 cue_frame(u32 m, u32 frame) {
  const f32 f = static_cast<f32>(kit::as_signed(frame));
  const f32 speed = psp_load_float(m + GAME_ACTOR_MOTION_SPEED);
  if (speed != NORMAL_SPEED && f == SCALED_FRAME) return SCALED_FRAME * speed;
  return f;
}

}  // namespace
}  // namespace game::em01

// The request: joint s2's world position into the frame's vector, the draw flags, then
// actor_request_sound(actor, cue s1, the kind's sound byte, flags, joint, vector, 3). N numbers
// the three calls (N1, N2, N3).
#define EM01_SOUND_AT_JOINT(N)                                                                  \
  reg(R_A0) = kit::add(actor(), GAME_ACTOR_ANIMATOR);                                           \
  reg(R_A1) = reg(R_S2);                                                                        \
  KIT_CALL_NOADDR(N##1, eboot::model_joint_at);                                                 \
  for (u32 k = 0; k < 3; ++k) {                                                                 \
    psp_store_u32(reg(R_SP) + VECTOR + 4 * k, psp_load_u32(reg(R_V0) + MODEL_JOINT_WORLD_POSITION + 4 * k)); \
  }                                                                                             \
  reg(R_A0) = actor();                                                                          \
  KIT_CALL_NOADDR(N##2, eboot::model_draw_flags);                                               \
  reg(R_A3) = reg(R_V0);                                                                        \
  reg(R_A0) = actor();                                                                          \
  reg(R_A1) = reg(R_S1);                                                                        \
  reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE))); \
  reg(R_T0) = reg(R_S2);                                                                        \
  reg(R_T1) = kit::add(reg(R_SP), VECTOR);                                                      \
  reg(R_T2) = SOUND_RANGE;                                                                      \
  KIT_CALL_NOADDR(N##3, game_task::actor_request_sound)

namespace game::em01 {

// 0x09d2a658 em01_joint_sound: a0 the actor, a1 the cue, a2 the joint; v0 as the request left it.
KIT_BODY(em01_joint_sound) {
  KIT_BEGIN(em01_joint_sound);
  KIT_FRAME_OPEN(SOUND_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  EM01_SOUND_AT_JOINT(1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2a6f0 em01_motion_frame_sound: a0 the actor, a1 the frame, a2 the cue, a3 the joint; the
// joint sound on the tick layer 0 passes the frame. 16-byte frame: s2 +0, s1 +4, s0 +8, ra +12.
constexpr kit::frame_layout MOTION_SOUND_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}, {R_S1, 4}, {R_S2, 0}}};
KIT_BODY(em01_motion_frame_sound) {
  KIT_BEGIN(em01_motion_frame_sound);
  KIT_FRAME_OPEN(MOTION_SOUND_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
  EM01_FRAME_WINDOW(1, 0, cue_frame(actor(), reg(R_A1)));
  if (reg(R_V0) != 0) {
    reg(R_A0) = actor();
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S2);
    KIT_CALL_NOADDR(2, em01_joint_sound);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2a788 em01_fire_frame_event_at_joint: a0 the actor, a1 the frame, a2 the cue, a3 the
// joint, t0 the layer (its low byte); the joint sound on the tick that layer passes the frame.
KIT_BODY(em01_fire_frame_event_at_joint) {
  KIT_BEGIN(em01_fire_frame_event_at_joint);
  KIT_FRAME_OPEN(SOUND_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
  EM01_FRAME_WINDOW(1, reg(R_T0) & 0xFF, cue_frame(actor(), reg(R_A1)));
  if (reg(R_V0) != 0) {
    EM01_SOUND_AT_JOINT(2);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2a858 em01_motion_frame_camera_effect: a0 the actor, a1 the frame, a2 the effect; the
// camera records the effect at the actor on the tick layer 0 passes the frame. The effect lives
// in s1 across the test (saved at +4).
constexpr kit::frame_layout MOTION_CAMERA_LAYOUT{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}, {R_S1, 4}}};
KIT_BODY(em01_motion_frame_camera_effect) {
  KIT_BEGIN(em01_motion_frame_camera_effect);
  KIT_FRAME_OPEN(MOTION_CAMERA_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A2);
  EM01_FRAME_WINDOW(1, 0, cue_frame(actor(), reg(R_A1)));
  if (reg(R_V0) != 0) {
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = actor();
    KIT_CALL_NOADDR(2, eboot::record_2752_set_from_actor);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// A class-0x14 object at point POINT of the entity (flags 0, size 1.0) when WHEN holds.
// 16-byte frame: ra +12.
constexpr kit::frame_layout EM01_POINT_SPAWN_FRAME{FRAME, {{R_RA, RA_SLOT}}};
#define EM01_POINT_SPAWN(F, POINT, WHEN)                                  \
  KIT_BODY(F) {                                                          \
    KIT_BEGIN(F);                                                        \
    KIT_FRAME_OPEN(EM01_POINT_SPAWN_FRAME);                              \
    if (WHEN) {                                                          \
      reg(R_A1) = (POINT);                                               \
      reg(R_A2) = 0;                                                     \
      guest_regs.f[12] = SPAWN_SIZE;                                     \
      KIT_CALL_NOADDR(1, game_sub::spawn_class14_at_entity_point);       \
    }                                                                    \
    KIT_FRAME_RETURN();                                                  \
    KIT_END();                                                           \
  }

// 0x09d2d120 em01_spawn_class14_point11: a0 the entity; the object at point 11 unless the
// entity's area halfword is 0.
EM01_POINT_SPAWN(em01_spawn_class14_point11, 11, psp_load_u16(reg(R_A0) + GAME_ACTOR_AREA) != 0)

// 0x09d2d158 em01_spawn_class14_point10_every5: a0 the entity; the object at point 10 when the
// game's frame counter is a multiple of 5.
EM01_POINT_SPAWN(em01_spawn_class14_point10_every5, 10,
                 psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) % PERIOD == 0)

}  // namespace game::em01
