// The em40 frame-cued sounds and small effects: a sound at a joint (on a frame passed or not), a
// sound over a frame span with a periodic follow-up request, a camera effect on a frame, and the
// effects and tests that the action handlers and the game's data reach. Guest code: only with the
// CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/em40.h"

#include "game/em40/monster/em40_forms.h"
#include "game/game_task/actor_core/monster_forms.h"
#include "game_records/eboot/model_joint.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::em40 {

using kit::reg;

namespace {

// The joint-sound routines: a 32-byte frame, the saves below the return address, the position
// vector at +16.
constexpr u32 SOUND_FRAME = 32, SOUND_S0 = 0, SOUND_S1 = 4, SOUND_S2 = 8, SOUND_RA = 12, SOUND_VECTOR = 16;
// The span: a 64-byte frame, the outgoing stack word at +0, the vector at +48.
constexpr u32 SPAN_FRAME = 64, SPAN_RA = 12, SPAN_S0 = 16, SPAN_VECTOR = 48;
constexpr kit::frame_layout SPAN_LAYOUT{SPAN_FRAME,
                                        {{R_RA, SPAN_RA}, {R_S0, SPAN_S0}, {R_S1, SPAN_S0 + 4}, {R_S2, SPAN_S0 + 8},
                                         {R_S3, SPAN_S0 + 12}, {R_S4, SPAN_S0 + 16}, {R_S5, SPAN_S0 + 20},
                                         {R_S6, SPAN_S0 + 24}}};
// The small routines: a 16-byte frame with ra at +12, or 32 bytes with a vector at +16.
constexpr u32 SMALL_FRAME = 16, SMALL_S0 = 0, SMALL_S1 = 4, SMALL_RA = 12;
constexpr u32 VECTOR_FRAME = 32, VECTOR_S0 = 0, VECTOR_RA = 12, VECTOR_AT = 16;

constexpr u32 JOINT_SOUND_LAST = 3;   // the last value of the plain joint requests
constexpr u32 SPAN_PERIOD_MASK = 3;   // the follow-up request on every fourth counter value
constexpr u32 CLASS06_PERIOD = 60;
constexpr u32 POINT11 = 11;
constexpr u32 REACTION_GAUGE_EVENT = 10;
constexpr u32 REACTION_GAUGE_BIT = 0x08;

// The frame rule: the integer frame as a float, frame 2 scaled by the motion speed unless it is
// exactly 1.0.
f32 rule_frame(u32 actor, u32 frame) {
  const f32 f = static_cast<f32>(kit::as_signed(frame));
  const f32 speed = psp_load_float(actor + GAME_ACTOR_MOTION_SPEED);
  return (speed != 1.0f && f == 2.0f) ? 2.0f * speed : f;
}
u32 kind_sound_byte(u32 actor) {
  return kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + psp_load_u8(actor + GAME_ACTOR_KIND_BYTE)));
}

}  // namespace

// animation_frame_window_test(s0 + 128, LAYER, FRAME): v0 non-zero when the frame is passed.
#define EM40_FRAME_PASSED(N, LAYER, FRAME)                   \
  guest_regs.f[12] = (FRAME);                               \
  reg(R_A1) = (LAYER);                                      \
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);     \
  KIT_CALL_NOADDR(N, eboot::animation_frame_window_test)

// The position of joint JOINT of s0 into the vector at sp + VECTOR, then the sound flags in v0.
#define EM40_JOINT_POSITION(N1, N2, JOINT, VECTOR)                                       \
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);                                 \
  reg(R_A1) = (JOINT);                                                                  \
  KIT_CALL_NOADDR(N1, eboot::model_joint_at);                                           \
  for (u32 i = 0; i < 12; i += 4)                                                       \
    psp_store_u32(kit::add(reg(R_SP), (VECTOR) + i), psp_load_u32(reg(R_V0) + MODEL_JOINT_WORLD_POSITION + i)); \
  reg(R_A0) = reg(R_S0);                                                                \
  KIT_CALL_NOADDR(N2, eboot::object_sound_flags)

// Sound s1 at joint s2 of s0 with last value 3: v0 of the request.
#define EM40_JOINT_REQUEST(N1, N2, N3)                        \
  EM40_JOINT_POSITION(N1, N2, reg(R_S2), SOUND_VECTOR);       \
  reg(R_A3) = reg(R_V0);                                      \
  reg(R_A0) = reg(R_S0);                                      \
  reg(R_A1) = reg(R_S1);                                      \
  reg(R_A2) = kind_sound_byte(reg(R_S0));                     \
  reg(R_T0) = 0;                                              \
  reg(R_T1) = kit::add(reg(R_SP), SOUND_VECTOR);              \
  reg(R_T2) = JOINT_SOUND_LAST;                               \
  KIT_CALL_NOADDR(N3, game_task::actor_request_sound)

// The sound routines' frame: ra, s0 (the actor), s1 and s2.
constexpr kit::frame_layout SOUND_LAYOUT{
    SOUND_FRAME, {{R_RA, SOUND_RA}, {R_S0, SOUND_S0}, {R_S1, SOUND_S1}, {R_S2, SOUND_S2}}};

// 0x09d2bdb0 em40_joint_sound: a0 the actor, a1 the sound, a2 the joint; v0 of the request.
KIT_BODY(em40_joint_sound) {
  KIT_BEGIN(em40_joint_sound);
  KIT_FRAME_OPEN(SOUND_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  EM40_JOINT_REQUEST(1, 2, 3);
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d2be38 em40_layer_frame_sound: a0 the actor, a1 the frame, a2 the sound, a3 the joint, t0
// the layer (low 8 bits); v0 0 when the frame is not passed, else that of the request.
KIT_BODY(em40_layer_frame_sound) {
  KIT_BEGIN(em40_layer_frame_sound);
  KIT_FRAME_OPEN(SOUND_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
  EM40_FRAME_PASSED(1, reg(R_T0) & 0xFF, rule_frame(reg(R_S0), reg(R_A1)));
  if (reg(R_V0) == 0) {
    reg(R_V0) = 0;
  } else {
    EM40_JOINT_REQUEST(2, 3, 4);
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d2bf20 em40_frame_sound_span: a0 the actor, a1 the frame F, a2 the end frame E, a3 the
// sound, t0 the joint, t1 the value p, t2 the layer L. The sound when layer 0 passes F, and while
// layer L stands in [F, E) on every fourth counter value the bank's positioned request.
KIT_BODY(em40_frame_sound_span) {
  KIT_BEGIN(em40_frame_sound_span);
  KIT_FRAME_OPEN(SPAN_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);  // F
  reg(R_S2) = reg(R_A2);  // E
  reg(R_S3) = reg(R_A3);  // the sound
  reg(R_S4) = reg(R_T0);  // the joint
  reg(R_S5) = reg(R_T1);  // p
  reg(R_S6) = reg(R_T2);  // L
  EM40_FRAME_PASSED(1, 0, rule_frame(reg(R_S0), reg(R_S1)));
  if (reg(R_V0) != 0) {
    EM40_JOINT_POSITION(2, 3, reg(R_S4), SPAN_VECTOR);
    reg(R_A3) = reg(R_V0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S3);
    reg(R_A2) = kind_sound_byte(reg(R_S0));
    reg(R_T0) = 0;
    reg(R_T1) = kit::add(reg(R_SP), SPAN_VECTOR);
    reg(R_T2) = reg(R_S5);
    KIT_CALL_NOADDR(4, game_task::actor_request_sound);
  }
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = reg(R_S6);
  guest_regs.f[12] = static_cast<f32>(kit::as_signed(reg(R_S1)));
  KIT_CALL_NOADDR(5, eboot::animation_frame_reached_test);
  if ((reg(R_V0) & 0xFF) == 0) goto done;
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = reg(R_S6);
  guest_regs.f[12] = static_cast<f32>(kit::as_signed(reg(R_S2)));
  KIT_CALL_NOADDR(6, eboot::animation_frame_reached_test);
  if ((reg(R_V0) & 0xFF) != 0) goto done;
  if ((psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) & SPAN_PERIOD_MASK) != 0) goto done;
  EM40_JOINT_POSITION(7, 8, reg(R_S4), SPAN_VECTOR);
  reg(R_T0) = reg(R_S4);
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(reg(R_S0) + GAME_ACTOR_SOUND_BANK);
  reg(R_A2) = kind_sound_byte(reg(R_S0));
  reg(R_T1) = kit::add(reg(R_SP), SPAN_VECTOR);
  reg(R_T2) = reg(R_S5);
  reg(R_T3) = 0;
  psp_store_u32(reg(R_SP), 0);
  KIT_CALL_NOADDR(9, eboot::sound_effect_request_at_b);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2c118 em40_frame_camera_effect: a0 the actor, a1 the frame, a2 the camera-effect code;
// the effect at the actor when layer 0 passes the frame.
constexpr kit::frame_layout EM40_FRAME_CAMERA_EFFECT_FRAME{
    SMALL_FRAME, {{R_RA, SMALL_RA}, {R_S0, SMALL_S0}, {R_S1, SMALL_S1}}};
KIT_BODY(em40_frame_camera_effect) {
  KIT_BEGIN(em40_frame_camera_effect);
  KIT_FRAME_OPEN(EM40_FRAME_CAMERA_EFFECT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A2);
  EM40_FRAME_PASSED(1, 0, rule_frame(reg(R_S0), reg(R_A1)));
  if (reg(R_V0) != 0) {
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S0);
    KIT_CALL_NOADDR(2, eboot::camera_shake_from_actor);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2c1a8 em40_landing_effect: a0 the actor; the class-0x14 object at point 11 while an area
// is shown.
constexpr kit::frame_layout EM40_LANDING_EFFECT_FRAME{VECTOR_FRAME, {{R_RA, VECTOR_RA}}};
KIT_BODY(em40_landing_effect) {
  KIT_BEGIN(em40_landing_effect);
  KIT_FRAME_OPEN(EM40_LANDING_EFFECT_FRAME);
  if (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID) != 0) {
    reg(R_A1) = POINT11;
    reg(R_A2) = 0;
    guest_regs.f[12] = 1.0f;
    KIT_CALL_NOADDR(1, game_sub::spawn_class14_at_entity_point);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2c240 em40_periodic_class06_spawn: a0 the owner; the class-0x06 object 100 above it on
// every sixtieth counter value.
constexpr kit::frame_layout EM40_PERIODIC_CLASS06_SPAWN_FRAME{
    VECTOR_FRAME, {{R_RA, VECTOR_RA}, {R_S0, VECTOR_S0}}};
KIT_BODY(em40_periodic_class06_spawn) {
  KIT_BEGIN(em40_periodic_class06_spawn);
  KIT_FRAME_OPEN(EM40_PERIODIC_CLASS06_SPAWN_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) % CLASS06_PERIOD == 0) {
    psp_store_float(kit::add(reg(R_SP), VECTOR_AT), 0.0f);
    psp_store_float(kit::add(reg(R_SP), VECTOR_AT + 4), 100.0f);
    psp_store_float(kit::add(reg(R_SP), VECTOR_AT + 8), 0.0f);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 3;
    reg(R_A2) = 34;
    reg(R_A3) = kit::add(reg(R_SP), VECTOR_AT);
    guest_regs.f[12] = 2.0f;
    KIT_CALL_NOADDR(1, game_sub::spawn_class06_at_position);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2c2a0 em40_status10_reaction: a0 the actor. Gauge event 10 with the kind's hold time and
// its class-0x18 object, then, for a controlled actor that is free and whose gauge 2 is not full,
// the reaction action (4, 9) on the ground mode 2 or (4, 10) in mode 2.
constexpr kit::frame_layout EM40_STATUS10_REACTION_FRAME{
    SMALL_FRAME, {{R_RA, SMALL_RA}, {R_S0, SMALL_S0}}};
KIT_BODY(em40_status10_reaction) {
  KIT_BEGIN(em40_status10_reaction);
  KIT_FRAME_OPEN(EM40_STATUS10_REACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, REACTION_GAUGE_EVENT);
  reg(R_A3) = kit::sext16(psp_load_u16(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) +
                                       ACTOR_KIND_PARAMS_HOLD_TIME));
  psp_store_u16(reg(R_S0) + GAME_ACTOR_HOLD_TIME, reg(R_A3) & 0xFFFF);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 2;
  reg(R_A2) = 34;
  guest_regs.f[12] = 150.0f;
  guest_regs.f[13] = 3.0f;
  KIT_CALL_NOADDR(1, game_sub::spawn_class18);
  if (!forms::controlled(reg(R_S0))) goto done;
  KIT_CALL_NOADDR_WITH(2, game_task::actor_test_bytes_1520_1522, ::kit::reg(R_S0));
  if ((reg(R_V0) & 0xFF) == 1) goto done;
  if ((psp_load_u8(reg(R_S0) + GAME_ACTOR_GAUGE_FULL) & REACTION_GAUGE_BIT) != 0) goto done;
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 0);
  MONSTER_CHANGE_ACTION_NOADDR(3, reg(R_S0), 4, forms::movement_mode(reg(R_S0)) == 2 ? 9 : 10, 2);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2c398 psp_func_09D2C398: returns at once.
KIT_BODY(psp_func_09D2C398) {
  KIT_ENTER(psp_func_09D2C398);
  KIT_RETURN();
}

// 0x09d2c3a0 psp_func_09D2C3A0: continues into the part-record setup with its registers.
KIT_BODY(psp_func_09D2C3A0) {
  KIT_ENTER(psp_func_09D2C3A0);
  KIT_TAIL(game_task::actor_init_damage_gauges);
}

// 0x09d2c3a8 em40_free_state_test: a0 the actor; v0 1 when it is not in one of the held group-4
// actions, not on the ground mode 2 and its part state is 0.
KIT_BODY(em40_free_state_test) {
  KIT_ENTER(em40_free_state_test);
  const u32 a = reg(R_A0);
  reg(R_V0) = 0;
  if (forms::action_group(a) == 4) {
    for (u32 n : {12u, 13u, 14u, 17u, 18u, 19u}) {
      if (forms::action_number(a) == n) KIT_RETURN();
    }
  }
  if (forms::movement_mode(a) == 2) KIT_RETURN();
  reg(R_V0) = psp_load_u8(a + GAME_ACTOR_PART_STATE) == 0 ? 1 : 0;
  KIT_RETURN();
}

}  // namespace game::em40
