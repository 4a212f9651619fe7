// The em14 frame cues: a sound at a joint's world position, the same sound on the tick a chosen
// layer passes a frame, the camera event on the tick layer 0 passes a frame, and the class-0x14
// spawn at point 11. Main thread only, while em14 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em14.h"

#include "game_records/eboot/model_joint.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::em14 {
namespace {

// The sound routines' 32-byte frame: the position vector at +0, s0 (the monster) +16, s1 (the
// sound) +20, s2 (the joint) +24, ra +28.
constexpr u32 SOUND_FRAME = 32, VECTOR = 0, SOUND_S0 = 16, SOUND_S1 = 20, SOUND_S2 = 24, SOUND_RA = 28;
// The sound routines' frame: the actor in s0, the sound in s1 and the joint in s2.
constexpr kit::frame_layout SOUND_LAYOUT{
    SOUND_FRAME, {{R_RA, SOUND_RA}, {R_S2, SOUND_S2}, {R_S1, SOUND_S1}, {R_S0, SOUND_S0}}};
// The camera and spawn routines' 16-byte frame: s1 +4, s0 +8, ra +12.
constexpr u32 SMALL_FRAME = 16, SMALL_S1 = 4, SMALL_S0 = 8, SMALL_RA = 12;
using kit::reg;

constexpr u32 SOUND_RANGE = 3;
constexpr u32 POINT_11 = 11;
constexpr f32 NORMAL_SPEED = 1.0f, SCALED_FRAME = 2.0f, SPAWN_SIZE = 1.0f;

// The frame a cue tests: frame 2 follows the motion speed, every other frame stands as it is.
inline f32 cue_frame(u32 m, u32 frame) {
  const f32 f = static_cast<f32>(kit::as_signed(frame));
  const f32 speed = psp_load_float(m + GAME_ACTOR_MOTION_SPEED);
  if (speed != NORMAL_SPEED && f == SCALED_FRAME) return SCALED_FRAME * speed;
  return f;
}

}  // namespace
}  // namespace game::em14

// Joint s2's world position into the frame's vector, the draw flags, then
// actor_request_sound(monster, sound s1, the kind's sound byte, flags, 0, vector, 3); its result
// is not used. N numbers the three calls (N1, N2, N3).
#define EM14_SOUND_AT_JOINT(N)                                                                   \
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);                                          \
  reg(R_A1) = reg(R_S2);                                                                         \
  KIT_CALL_NOADDR(N##1, eboot::model_joint_at);                                                  \
  for (u32 k = 0; k < 3; ++k) {                                                                  \
    psp_store_u32(reg(R_SP) + VECTOR + 4 * k, psp_load_u32(reg(R_V0) + MODEL_JOINT_WORLD_POSITION + 4 * k)); \
  }                                                                                              \
  reg(R_A0) = reg(R_S0);                                                                         \
  KIT_CALL_NOADDR(N##2, eboot::model_draw_flags);                                                \
  reg(R_A3) = reg(R_V0);                                                                         \
  reg(R_A0) = reg(R_S0);                                                                         \
  reg(R_A1) = reg(R_S1);                                                                         \
  reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE))); \
  reg(R_T0) = 0;                                                                                 \
  reg(R_T1) = kit::add(reg(R_SP), VECTOR);                                                       \
  reg(R_T2) = SOUND_RANGE;                                                                       \
  KIT_CALL_NOADDR(N##3, game_task::actor_request_sound)

// animation_frame_window_test(monster animator, LAYER, the cue frame of FRAME_): v0 as it answers.
#define EM14_FRAME_WINDOW(N, LAYER, FRAME_)                          \
  do {                                                               \
    const f32 em14_frame = cue_frame(reg(R_S0), (FRAME_));           \
    const u32 em14_layer = (LAYER);                                  \
    reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);            \
    reg(R_A1) = em14_layer;                                          \
    guest_regs.f[12] = em14_frame;                                   \
    KIT_CALL_NOADDR(N, eboot::animation_frame_window_test);          \
  } while (0)

namespace game::em14 {

// 0x09d26ca0 em14_sound_at_joint: a0 the monster, a1 the sound, a2 the joint; no result.
KIT_BODY(em14_sound_at_joint) {
  KIT_BEGIN(em14_sound_at_joint);
  KIT_FRAME_OPEN(SOUND_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  EM14_SOUND_AT_JOINT(1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d26d28 em14_layer_frame_sound_at_joint: a0 the monster, a1 the frame, a2 the sound, a3
// the joint, t0 the layer (its low byte); the joint sound on the tick that layer passes the frame.
KIT_BODY(em14_layer_frame_sound_at_joint) {
  KIT_BEGIN(em14_layer_frame_sound_at_joint);
  KIT_FRAME_OPEN(SOUND_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
  EM14_FRAME_WINDOW(1, reg(R_T0) & 0xFF, reg(R_A1));
  if (reg(R_V0) != 0) {
    EM14_SOUND_AT_JOINT(2);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d26e10 em14_motion_frame_camera_event: a0 the monster, a1 the frame, a2 the event kind;
// the camera starts that event at the monster on the tick layer 0 passes the frame.
constexpr kit::frame_layout FRAME_SMALL_FRAME_RA_S0_S1{
    SMALL_FRAME, {{R_RA, SMALL_RA}, {R_S0, SMALL_S0}, {R_S1, SMALL_S1}}};
KIT_BODY(em14_motion_frame_camera_event) {
  KIT_BEGIN(em14_motion_frame_camera_event);
  KIT_FRAME_OPEN(FRAME_SMALL_FRAME_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A2);
  EM14_FRAME_WINDOW(1, 0, reg(R_A1));
  if (reg(R_V0) != 0) {
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S0);
    KIT_CALL_NOADDR(2, eboot::record_2752_set_from_actor);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d26ea0 em14_spawn_class14_point11: a0 the monster; a class-0x14 object at its point 11
// (flags 0, size 1.0) unless the current area is area 0. The second entry of
// em14_enter_action_0_1 follows it: a jump into that routine.
constexpr kit::frame_layout FRAME_SMALL_FRAME_RA{SMALL_FRAME, {{R_RA, SMALL_RA}}};
KIT_ENTRIES(em14_spawn_class14_point11, inner(0x09d26f30));
KIT_BODY(em14_spawn_class14_point11) {
  KIT_BEGIN(em14_spawn_class14_point11);
  KIT_FRAME_OPEN(FRAME_SMALL_FRAME_RA);
  if (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID) != 0) {
    reg(R_A1) = POINT_11;
    reg(R_A2) = 0;
    guest_regs.f[12] = SPAWN_SIZE;
    KIT_CALL_NOADDR(1, game_sub::spawn_class14_at_entity_point);
  }
  KIT_FRAME_RETURN();
  KIT_LABEL(0x09d26f30);
  KIT_TAIL(em14_enter_action_0_1);
  KIT_END();
}

}  // namespace game::em14
