// Small em21 effect and sound routines that the action and motion code calls: a sound at one of
// the monster's joints, a camera request when layer 0 passes a frame, the point-11 effect, and
// three class-0x08 effects at the monster's ground height (two with a joint sound). They keep no
// state. Main thread only, while em21 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/em21.h"

#include "game_records/eboot/model_joint.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::em21 {
namespace {

constexpr u32 SOUND_PRIORITY = 3;
constexpr f32 SPEED_SCALED_FRAME = 2.0f;
constexpr u32 EFFECT_POINT = 11;
constexpr f32 EFFECT_HEIGHT_MARGIN = 100.0f, EFFECT_LIFT = 10.0f;
constexpr u32 EFFECT_JOINT = 6;

// The sound frame: the joint's position at +16, s1 (the sound) +4, s0 (the actor) +8, ra +12.
constexpr u32 SOUND_FRAME = 32, SOUND_VECTOR_SLOT = 16;
// The camera frame: s1 (the request) +4, s0 (the actor) +8, ra +12.
constexpr u32 SMALL_FRAME = 16;
// The effect frame: the position at +16, s0 (the monster) +8, ra +12.
constexpr u32 EFFECT_FRAME = 32, EFFECT_POSITION_SLOT = 16;

// The gates of a class-0x08 effect: in the current area, the frame counter's MASK bits clear, and
// (with the height gate) not lower than 100 below the ground height.
bool effect_allowed(u32 m, u32 mask, bool height_gate) {
  const u32 state = psp_load_u32(GAME_STATE_PTR);
  if (psp_load_u16(m + GAME_ACTOR_AREA) != psp_load_u16(state + GAME_STATE_AREA_ID)) return false;
  if ((psp_load_u16(state + GAME_STATE_FRAME_COUNTER) & mask) != 0) return false;
  if (height_gate && psp_load_float(m + GAME_ACTOR_POSITION_Y) <
                         psp_load_float(m + GAME_ACTOR_REFERENCE_HEIGHT) - EFFECT_HEIGHT_MARGIN) {
    return false;
  }
  return true;
}

// The effect position (x, ground height + depth + 10, z, 1.0) at `at`.
void effect_position(u32 m, u32 at) {
  psp_store_float(at, psp_load_float(m + GAME_ACTOR_POSITION));
  psp_store_float(at + 4, psp_load_float(m + GAME_ACTOR_REFERENCE_HEIGHT) + psp_load_float(m + GAME_ACTOR_DEPTH) +
                              EFFECT_LIFT);
  psp_store_float(at + 8, psp_load_float(m + GAME_ACTOR_POSITION_Z));
  psp_store_float(at + 12, 1.0f);
}

}  // namespace
}  // namespace game::em21

// A class-0x08 effect of KIND behind its gates (MASK, HEIGHT_GATE), then SOUND at joint 6 when
// SOUND is not 0; f12, the size, passes through.
namespace game::em21 {
constexpr kit::frame_layout EM21_CLASS08_EFFECT_FRAME{::game::em21::EFFECT_FRAME, {{R_RA, 12}, {R_S0, 8}}};
}  // namespace game::em21
#define EM21_CLASS08_EFFECT(F, MASK, HEIGHT_GATE, KIND, SOUND)                              \
  KIT_BODY(F) {                                                                             \
    KIT_BEGIN(F);                                                                           \
    KIT_FRAME_OPEN(EM21_CLASS08_EFFECT_FRAME);                                              \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                    \
    if (::game::em21::effect_allowed(::kit::reg(R_S0), (MASK), (HEIGHT_GATE))) {            \
      ::game::em21::effect_position(::kit::reg(R_S0),                                       \
                                    kit::add(::kit::reg(R_SP), ::game::em21::EFFECT_POSITION_SLOT)); \
      ::kit::reg(R_A0) = kit::add(::kit::reg(R_SP), ::game::em21::EFFECT_POSITION_SLOT);    \
      ::kit::reg(R_A1) = (KIND);                                                            \
      ::kit::reg(R_A2) = 0;                                                                 \
      ::kit::reg(R_A3) = 0;                                                                 \
      KIT_CALL_NOADDR(1, ::game::game_sub::spawn_class08_at_position);                      \
      if ((SOUND) != 0) {                                                                   \
        ::kit::reg(R_A0) = ::kit::reg(R_S0);                                                \
        ::kit::reg(R_A1) = (SOUND);                                                         \
        ::kit::reg(R_A2) = ::game::em21::EFFECT_JOINT;                                      \
        KIT_CALL_NOADDR(2, ::game::em21::em21_play_sound_at_joint);                         \
      }                                                                                     \
    }                                                                                       \
    KIT_FRAME_RETURN();                                                                     \
    KIT_END();                                                                              \
  }

namespace game::em21 {

// 0x09d27d70 em21_play_sound_at_joint: a0 the actor, a1 the sound, a2 the joint; the sound at the
// joint's world position with the kind's level byte.
constexpr kit::frame_layout FRAME_SOUND_FRAME_RA_S0_S1{SOUND_FRAME, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};
KIT_BODY(em21_play_sound_at_joint) {
  KIT_BEGIN(em21_play_sound_at_joint);
  KIT_FRAME_OPEN(FRAME_SOUND_FRAME_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = reg(R_A2);
  KIT_CALL_NOADDR(1, eboot::model_joint_at);
  for (u32 k = 0; k < 3; ++k) {
    psp_store_u32(kit::add(reg(R_SP), SOUND_VECTOR_SLOT + 4 * k), psp_load_u32(reg(R_V0) + MODEL_JOINT_WORLD_POSITION + 4 * k));
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, eboot::object_sound_flags);
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE)));
  reg(R_T0) = 0;
  reg(R_T1) = kit::add(reg(R_SP), SOUND_VECTOR_SLOT);
  reg(R_T2) = SOUND_PRIORITY;
  KIT_CALL_NOADDR(3, game_task::actor_request_sound);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d27df8 em21_camera_request_at_frame: a0 the actor, a1 the frame, a2 the request; frame 2
// is scaled by a motion speed other than 1.0.
constexpr kit::frame_layout FRAME_SMALL_FRAME_RA_S0_S1{SMALL_FRAME, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};
KIT_BODY(em21_camera_request_at_frame) {
  KIT_BEGIN(em21_camera_request_at_frame);
  KIT_FRAME_OPEN(FRAME_SMALL_FRAME_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A2);
  guest_regs.f[12] = static_cast<f32>(kit::as_signed(reg(R_A1)));
  if (psp_load_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED) != 1.0f && guest_regs.f[12] == SPEED_SCALED_FRAME) {
    guest_regs.f[12] = guest_regs.f[12] * psp_load_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED);
  }
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, eboot::animation_frame_window_test);
  if (reg(R_V0) != 0) {
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S0);
    KIT_CALL_NOADDR(2, eboot::camera_shake_from_actor);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d28458 em21_effect_point11: a0 the entity; the class-0x14 effect at its point 11.
KIT_BODY(em21_effect_point11) {
  KIT_ENTER(em21_effect_point11);
  reg(R_A1) = EFFECT_POINT;
  reg(R_A2) = 0;
  guest_regs.f[12] = 1.0f;
  KIT_TAIL(game_sub::spawn_class14_at_entity_point);
}

// 0x09d28470 em21_effect_kind2_with_sound: every fourth frame, not too far below the ground.
EM21_CLASS08_EFFECT(em21_effect_kind2_with_sound, 0x3, true, 2, 27)

// 0x09d28560 em21_effect_kind5_with_sound: in the current area only.
EM21_CLASS08_EFFECT(em21_effect_kind5_with_sound, 0x0, false, 5, 30)

// 0x09d28620 em21_effect_kind4: every eighth frame, not too far below the ground; no sound.
EM21_CLASS08_EFFECT(em21_effect_kind4, 0x7, true, 4, 0)

}  // namespace game::em21
