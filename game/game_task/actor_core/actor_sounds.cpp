// The actor's sound requests: the area-checked request with the kind's id shift, the joint sounds,
// and the frame-cued family that the monsters' sound timelines call every frame (a sound plays in
// the one game frame in which the motion passes its cue frame). The routines' descriptions give no
// frame layouts; each keeps its arguments in s-registers across its calls and its 16-byte position
// slot at the bottom of its frame (sp stays 16-byte aligned).
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vitals.h"
#include "host/core/game_hooks.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::game_task {
namespace {

constexpr u32 NO_SOUND = 0xFFFFFFFF;
constexpr u32 SOUND_BANK_1 = 1;

// The frame rule's constants: at the reference speed, or for any cue frame but the scaled one,
// the cue frame is tested as it is.
constexpr f32 REFERENCE_SPEED = 1.0f;
constexpr f32 SCALED_CUE = 2.0f;
constexpr f32 REFERENCE_SPEED_60 = 0.5f;
constexpr f32 SCALED_CUE_60 = 1.0f;

u32 kind_byte(u32 table, u32 actor) { return kit::sext8(psp_load_u8(table + psp_load_u8(actor + GAME_ACTOR_KIND_BYTE))); }
u32 sound_size_word(u32 actor) { return kit::sext16(psp_load_u16(actor + GAME_ACTOR_SOUND_SIZE)); }

// f12 = the frame to test for the cue frame (a signed integer) by the frame rule.
void cue_frame(u32 actor, u32 cue, f32 reference, f32 scaled) {
  const f32 frame = static_cast<f32>(kit::as_signed(cue));
  const f32 speed = psp_load_float(actor + GAME_ACTOR_MOTION_SPEED);
  guest_regs.f[12] = (speed == reference || frame != scaled) ? frame : scaled * speed;
}

// The id shift of the kinds whose sounds sit apart in the banks.
u32 kind_sound_shift(u32 kind) {
  if (kind == 80) return 30;
  for (u32 k : {13u, 16u, 30u, 35u, 61u, 62u}) {
    if (kind == k) return 100;
  }
  return 0;
}

// The three stack words of a positioned request at sp: the level adjustment, the size word and 0.
void request_words(u32 actor) {
  psp_store_u32(reg(R_SP), word(actor + GAME_ACTOR_SOUND_WORD_B));
  psp_store_u32(reg(R_SP) + 4, sound_size_word(actor));
  psp_store_u32(reg(R_SP) + 8, 0);
}

// The sound manager's positioned request arguments but the key (t1) and falloff (t3): s0 actor,
// s1 sound id, the slot at SLOT, the draw flags in v0. The stack words go to sp.
void positioned_arguments(u32 slot) {
  const u32 actor = reg(R_S0);
  const u32 flags = reg(R_V0);
  reg(R_A0) = word(SOUND_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(actor + GAME_ACTOR_SOUND_BANK);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = kind_byte(ACTOR_KIND_SOUND_BYTES, actor);
  reg(R_T0) = flags;
  reg(R_T2) = slot;
  request_words(actor);
}

}  // namespace

// The joint's world position into the slot at sp, then the draw flags into v0. s0 = actor,
// s2 = the joint argument (its low 16 bits, signed, name the joint).
#define JOINT_POSITION_AND_FLAGS(N)                         \
  do {                                                      \
    reg(R_A0) = reg(R_S0);                                  \
    reg(R_A1) = reg(R_SP) + (SLOT_OFFSET);                  \
    reg(R_A2) = kit::sext16(reg(R_S2));                     \
    KIT_CALL_NOADDR(N##1, eboot::model_joint_position_get); \
    reg(R_A0) = reg(R_S0);                                  \
    KIT_CALL_NOADDR(N##2, eboot::model_draw_flags);         \
  } while (0)

// 0x09acb3e0 actor_request_sound: a0 = actor, a1 = sound id (-1 none), a2 = kind sound byte,
// a3 = draw flags, t0 = sound key, t1 = position slot, t2 = falloff index; v0 = the sound
// manager's result, 0 for an actor outside the area shown or no sound. 48-byte frame: the stack
// words at +0, s0 (actor) +16, s1 (sound id) +20, s2-s6 (a2, a3, t0, t1, t2) +24 to +40, ra +44.
constexpr kit::frame_layout ACTOR_REQUEST_SOUND_FRAME{
    48, {{R_RA, 44}, {R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_S4, 32}, {R_S5, 36}, {R_S6, 40}}};
KIT_BODY(actor_request_sound) {
  KIT_BEGIN(actor_request_sound);
  KIT_FRAME_OPEN(ACTOR_REQUEST_SOUND_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S4) = reg(R_T0);
  reg(R_S5) = reg(R_T1);
  reg(R_S6) = reg(R_T2);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if ((reg(R_V0) & 0xFF) != 1 || reg(R_S1) == NO_SOUND) {
    reg(R_V0) = 0;
  } else {
    reg(R_A0) = word(SOUND_MANAGER_PTR);
    reg(R_A1) = psp_load_u8(reg(R_S0) + GAME_ACTOR_SOUND_BANK);
    reg(R_A2) = kit::add(reg(R_S1), kind_sound_shift(psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE)));
    reg(R_A3) = reg(R_S2);
    reg(R_T0) = reg(R_S3);
    reg(R_T1) = reg(R_S4);
    reg(R_T2) = reg(R_S5);
    reg(R_T3) = reg(R_S6);
    request_words(reg(R_S0));
    KIT_CALL_NOADDR(2, eboot::sound_effect_request_at);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The joint request shared by actor_joint_sound and actor_joint_sound_play: a0 = actor, a1 =
// sound id, a2 = joint, and the sound key KEY and falloff FALLOFF computed from the entry
// registers. 48-byte frame: the slot at +0, s0 (actor) +16, s1 (sound id) +20, s2 (joint) +24,
// s3 (key) +28, s4 (falloff) +32, ra +44.
#define SLOT_OFFSET 0
constexpr kit::frame_layout JOINT_REQUEST_FRAME{
    48, {{R_RA, 44}, {R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_S4, 32}}};
#define JOINT_REQUEST(N, KEY, FALLOFF)                        \
  do {                                                        \
    KIT_FRAME_OPEN(JOINT_REQUEST_FRAME);                      \
    reg(R_S0) = reg(R_A0);                                    \
    reg(R_S1) = reg(R_A1);                                    \
    reg(R_S2) = reg(R_A2);                                    \
    reg(R_S3) = (KEY);                                        \
    reg(R_S4) = (FALLOFF);                                    \
    JOINT_POSITION_AND_FLAGS(N);                              \
    reg(R_A0) = reg(R_S0);                                    \
    reg(R_A1) = reg(R_S1);                                    \
    reg(R_A2) = kind_byte(ACTOR_KIND_SOUND_BYTES, reg(R_S0)); \
    reg(R_A3) = reg(R_V0);                                    \
    reg(R_T0) = reg(R_S3);                                    \
    reg(R_T1) = reg(R_SP);                                    \
    reg(R_T2) = reg(R_S4);                                    \
    KIT_CALL_NOADDR(N##3, actor_request_sound);               \
    KIT_FRAME_CLOSE();                                        \
  } while (0)

// The cue test of the frame-cued members that go on into a joint request: a0 = actor, a1 = cue
// frame; the sound id, joint and third argument stay in s1, s2, s3 across the test. v0 = 0 and
// the frame released when the cue is not passed. CUE_OPEN stands in the body's block, so the
// body's KIT_FRAME_CLOSE releases ACTOR_SOUND_CUE_FRAME.
constexpr kit::frame_layout ACTOR_SOUND_CUE_FRAME{
    32, {{R_RA, 12}, {R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}}};
#define CUE_OPEN(N, REFERENCE, SCALED, LAYER)             \
  KIT_FRAME_OPEN(ACTOR_SOUND_CUE_FRAME);                  \
  reg(R_S0) = reg(R_A0);                                  \
  reg(R_S1) = reg(R_A2);                                  \
  reg(R_S2) = reg(R_A3);                                  \
  reg(R_S3) = reg(R_T0);                                  \
  cue_frame(reg(R_S0), reg(R_A1), (REFERENCE), (SCALED)); \
  KIT_CALL_NOADDR_WITH(N, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, LAYER)

// 0x09acb520 actor_motion_frame_sound: a0 = actor, a1 = cue frame, a2 = sound id, a3 = joint; the
// sound at the joint when layer 0 passes the cue frame. It releases its frame and goes on into
// actor_joint_sound with a3 = 0, whose key is then the joint argument.
// 0x09acb610 actor_joint_sound: a0 = actor, a1 = sound id, a2 = joint, a3 added to the joint for
// the sound key; the kind's falloff.
KIT_ENTRIES(actor_motion_frame_sound, inner(0x09acb610));
KIT_BODY(actor_motion_frame_sound) {
  KIT_BEGIN(actor_motion_frame_sound);
  CUE_OPEN(1, REFERENCE_SPEED, SCALED_CUE, 0);
  if (reg(R_V0) == 0) {
    KIT_FRAME_CLOSE();
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = 0;
  KIT_FRAME_CLOSE();
  KIT_LABEL(0x09acb610);
  JOINT_REQUEST(2, kit::add(reg(R_A2), reg(R_A3)), kind_byte(ACTOR_KIND_SOUND_FALLOFFS, reg(R_A0)));
  KIT_RETURN();
  KIT_END();
}

// 0x09acb888 actor_motion_frame_sound_ex: a0 = actor, a1 = cue frame, a2 = sound id, a3 = joint,
// t0 = falloff index; goes on into actor_joint_sound_play with a1 = a2, a2 = a3, a3 = t0.
// 0x09acb940 actor_joint_sound_play: a0 = actor, a1 = sound id, a2 = joint (also the sound key),
// a3 = falloff index.
KIT_ENTRIES(actor_motion_frame_sound_ex, inner(0x09acb940));
KIT_BODY(actor_motion_frame_sound_ex) {
  KIT_BEGIN(actor_motion_frame_sound_ex);
  CUE_OPEN(1, REFERENCE_SPEED, SCALED_CUE, 0);
  if (reg(R_V0) == 0) {
    KIT_FRAME_CLOSE();
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S3);
  KIT_FRAME_CLOSE();
  KIT_LABEL(0x09acb940);
  JOINT_REQUEST(2, reg(R_A2), reg(R_A3));
  KIT_RETURN();
  KIT_END();
}
#undef SLOT_OFFSET

// The members with a position slot of their own: the stack words at +0 of the frame, the slot at
// +16; s0 (actor), s1 (sound id), s2 (joint or key), s3 (the third argument). OWN_OPEN stands in
// the body's block, so the body's KIT_FRAME_RETURN releases ACTOR_SOUND_OWN_FRAME.
#define SLOT_OFFSET 16
constexpr kit::frame_layout ACTOR_SOUND_OWN_FRAME{
    64, {{R_RA, 60}, {R_S0, 32}, {R_S1, 36}, {R_S2, 40}, {R_S3, 44}}};
#define OWN_OPEN(N, REFERENCE, SCALED, LAYER)             \
  KIT_FRAME_OPEN(ACTOR_SOUND_OWN_FRAME);                  \
  reg(R_S0) = reg(R_A0);                                  \
  reg(R_S1) = reg(R_A2);                                  \
  reg(R_S2) = reg(R_A3);                                  \
  reg(R_S3) = reg(R_T0);                                  \
  cue_frame(reg(R_S0), reg(R_A1), (REFERENCE), (SCALED)); \
  KIT_CALL_NOADDR_WITH(N, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, LAYER)

// 0x09acb6a8 actor_motion_frame_sound_b: as actor_motion_frame_sound, through the object request
// of bank 1 (no kind shift, 0 for the kind sound byte).
KIT_BODY(actor_motion_frame_sound_b) {
  KIT_BEGIN(actor_motion_frame_sound_b);
  OWN_OPEN(1, REFERENCE_SPEED, SCALED_CUE, 0);
  if (reg(R_V0) != 0) {
    JOINT_POSITION_AND_FLAGS(2);
    reg(R_A3) = reg(R_V0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = 0;
    reg(R_T0) = reg(R_S2);
    reg(R_T1) = reg(R_SP) + SLOT_OFFSET;
    reg(R_T2) = kind_byte(ACTOR_KIND_SOUND_FALLOFFS, reg(R_S0));
    reg(R_T3) = word(reg(R_S0) + GAME_ACTOR_SOUND_WORD_B);
    psp_store_u32(reg(R_SP), sound_size_word(reg(R_S0)));
    KIT_CALL_NOADDR(3, eboot::model_object_sound_request);
  } else {
    reg(R_V0) = 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09acb798 actor_layer_frame_sound: a0 = actor, a1 = cue frame, a2 = sound id, a3 = joint,
// t0 = layer (low byte); the frame rule's constants follow the frame rate; sound key 0.
KIT_BODY(actor_layer_frame_sound) {
  KIT_BEGIN(actor_layer_frame_sound);
  OWN_OPEN(1, fps60_enabled() ? REFERENCE_SPEED_60 : REFERENCE_SPEED, fps60_enabled() ? SCALED_CUE_60 : SCALED_CUE,
           reg(R_T0) & 0xFF);
  if (reg(R_V0) != 0) {
    JOINT_POSITION_AND_FLAGS(2);
    reg(R_A3) = reg(R_V0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = kind_byte(ACTOR_KIND_SOUND_BYTES, reg(R_S0));
    reg(R_T0) = 0;
    reg(R_T1) = reg(R_SP) + SLOT_OFFSET;
    reg(R_T2) = kind_byte(ACTOR_KIND_SOUND_FALLOFFS, reg(R_S0));
    KIT_CALL_NOADDR(3, actor_request_sound);
  } else {
    reg(R_V0) = 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The members that check the area themselves and call the sound manager directly: the joint's
// position, the area check, the draw flags, then the request with t3 = FALLOFF.
#define DIRECT_JOINT_REQUEST(N, ENTRY, FALLOFF)                       \
  do {                                                                \
    reg(R_A0) = reg(R_S0);                                            \
    reg(R_A1) = reg(R_SP) + SLOT_OFFSET;                              \
    reg(R_A2) = kit::sext16(reg(R_S2));                               \
    KIT_CALL_NOADDR(N##1, eboot::model_joint_position_get);           \
    reg(R_A0) = reg(R_S0);                                            \
    KIT_CALL_NOADDR(N##2, eboot::actor_id666_matches_record);         \
    if ((reg(R_V0) & 0xFF) != 1) {                                    \
      reg(R_V0) = 0;                                                  \
      break;                                                          \
    }                                                                 \
    reg(R_A0) = reg(R_S0);                                            \
    KIT_CALL_NOADDR(N##3, eboot::model_draw_flags);                   \
    positioned_arguments(reg(R_SP) + SLOT_OFFSET);                    \
    reg(R_T1) = reg(R_S2);                                            \
    reg(R_T3) = (FALLOFF);                                            \
    KIT_CALL_NOADDR(N##4, ENTRY);                                     \
  } while (0)

// 0x09acbba8 actor_motion_frame_sound_d: a0 = actor, a1 = cue frame, a2 = sound id, a3 = joint;
// the sound manager's second positioned play, the id unshifted, the kind's falloff.
KIT_BODY(actor_motion_frame_sound_d) {
  KIT_BEGIN(actor_motion_frame_sound_d);
  OWN_OPEN(1, REFERENCE_SPEED, SCALED_CUE, 0);
  if (reg(R_V0) != 0) {
    DIRECT_JOINT_REQUEST(2, eboot::sound_play_positioned, kind_byte(ACTOR_KIND_SOUND_FALLOFFS, reg(R_S0)));
  } else {
    reg(R_V0) = 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09acbe20 actor_motion_frame_sound_with_falloff: as actor_motion_frame_sound_d with the falloff
// index of t0.
KIT_BODY(actor_motion_frame_sound_with_falloff) {
  KIT_BEGIN(actor_motion_frame_sound_with_falloff);
  OWN_OPEN(1, REFERENCE_SPEED, SCALED_CUE, 0);
  if (reg(R_V0) != 0) {
    DIRECT_JOINT_REQUEST(2, eboot::sound_play_positioned, reg(R_S3));
  } else {
    reg(R_V0) = 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09acbcd0 actor_motion_frame_sound_at_point: a0 = actor, a1 = cue frame, a2 = sound id, a3 =
// sound key, f12-f15 the point, written to the slot before the test frame takes f12.
KIT_BODY(actor_motion_frame_sound_at_point) {
  KIT_BEGIN(actor_motion_frame_sound_at_point);
  KIT_FRAME_OPEN(ACTOR_SOUND_OWN_FRAME);
  for (u32 i = 0; i < 4; ++i) psp_store_float(reg(R_SP) + SLOT_OFFSET + 4 * i, guest_regs.f[12 + i]);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
  cue_frame(reg(R_S0), reg(R_A1), REFERENCE_SPEED, SCALED_CUE);
  KIT_CALL_NOADDR_WITH(1, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, eboot::actor_id666_matches_record);
    if ((reg(R_V0) & 0xFF) != 1) {
      reg(R_V0) = 0;
    } else {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(3, eboot::model_draw_flags);
      positioned_arguments(reg(R_SP) + SLOT_OFFSET);
      reg(R_T1) = reg(R_S2);
      reg(R_T3) = kind_byte(ACTOR_KIND_SOUND_FALLOFFS, reg(R_S0));
      KIT_CALL_NOADDR(4, eboot::sound_effect_request_at);
    }
  } else {
    reg(R_V0) = 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09acb9c8 actor_motion_frame_sound_c: a0 = actor, a1 = start frame N, a2 = end frame M, a3 =
// sound id, t0 = joint, t1 = falloff index, t2 = window layer; the start request when layer 0
// passes N, then, while layer t2 stands in [N, M), the joint's position again on every fourth tick.
// v0 = the start request's result, else 0. The actor in s0, the sound id in s1, the joint in s2,
// the falloff in s3, N in s4, M in s5, the layer in s6, the result word in s7; the frame holds the
// stack words at +0, the slot at +16.
constexpr kit::frame_layout ACTOR_MOTION_FRAME_SOUND_C_FRAME{
    80, {{R_RA, 76}, {R_S0, 32}, {R_S1, 36}, {R_S2, 40}, {R_S3, 44}, {R_S4, 48}, {R_S5, 52}, {R_S6, 56}, {R_S7, 60}}};
KIT_BODY(actor_motion_frame_sound_c) {
  KIT_BEGIN(actor_motion_frame_sound_c);
  KIT_FRAME_OPEN(ACTOR_MOTION_FRAME_SOUND_C_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S4) = reg(R_A1);
  reg(R_S5) = reg(R_A2);
  reg(R_S1) = reg(R_A3);
  reg(R_S2) = reg(R_T0);
  reg(R_S3) = reg(R_T1);
  reg(R_S6) = reg(R_T2);
  reg(R_S7) = 0;
  cue_frame(reg(R_S0), reg(R_S4), REFERENCE_SPEED, SCALED_CUE);
  KIT_CALL_NOADDR_WITH(1, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
  if (reg(R_V0) != 0) {
    JOINT_POSITION_AND_FLAGS(2);
    reg(R_A3) = reg(R_V0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = kind_byte(ACTOR_KIND_SOUND_BYTES, reg(R_S0));
    reg(R_T0) = reg(R_S2);
    reg(R_T1) = reg(R_SP) + SLOT_OFFSET;
    reg(R_T2) = reg(R_S3);
    KIT_CALL_NOADDR(3, actor_request_sound);
    reg(R_S7) = reg(R_V0);
  }
  reg(R_A0) = reg(R_S0) + GAME_ACTOR_ANIMATOR;
  reg(R_A1) = reg(R_S6);
  guest_regs.f[12] = static_cast<f32>(kit::as_signed(reg(R_S4)));
  KIT_CALL_NOADDR(4, eboot::animation_frame_reached_test);
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_S0) + GAME_ACTOR_ANIMATOR;
    reg(R_A1) = reg(R_S6);
    guest_regs.f[12] = static_cast<f32>(kit::as_signed(reg(R_S5)));
    KIT_CALL_NOADDR(5, eboot::animation_frame_reached_test);
    if (reg(R_V0) == 0 && (psp_load_u16(word(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) & 3) == 0) {
      JOINT_POSITION_AND_FLAGS(6);
      reg(R_A3) = reg(R_V0);
      reg(R_A0) = word(SOUND_MANAGER_PTR);
      reg(R_A1) = psp_load_u8(reg(R_S0) + GAME_ACTOR_SOUND_BANK);
      reg(R_A2) = kind_byte(ACTOR_KIND_SOUND_BYTES, reg(R_S0));
      reg(R_T0) = reg(R_S2);
      reg(R_T1) = reg(R_SP) + SLOT_OFFSET;
      reg(R_T2) = reg(R_S3);
      reg(R_T3) = 0;
      psp_store_u32(reg(R_SP), 0);
      KIT_CALL_NOADDR(7, eboot::sound_effect_request_at_b);
    }
  }
  reg(R_V0) = reg(R_S7);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
