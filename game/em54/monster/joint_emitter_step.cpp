// The joint emitter's step (managed-object class 0x32, code in em54): while its owner stays in the
// motion it was handed, one class-0x21 effect at each of the owner's frames 52 to 62, at the joint
// plus a per-emission offset and turned by a random angle; the end state after the last. Game
// thread only, while em54 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/em54.h"

#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em54/em54_joint_emitter.h"
#include "game_records/em54/globals.h"

namespace game::em54 {
namespace {

using kit::reg;

// 224 bytes: the spawn's stack arguments +0/+4, ra +28, s1 (the object) +24, s0 (the owner) +20;
// the scale quad +32, rotation quad +48, position quad +64, the end-state copy +88, emission i's
// rotation words at +180 - 16i .. +192 - 16i, the motion-state copy +196, the scale words +208..+220.
constexpr u32 STEP_FRAME = 224, STEP_RA = 28, STEP_S1 = 24, STEP_S0 = 20;
constexpr u32 SCALE_QUAD = 32, ROTATION_QUAD = 48, POSITION_QUAD = 64, END_COPY = 88;
constexpr u32 MOTION_COPY = 196, SCALE_WORDS = 208;
constexpr u32 ONE_BITS = 0x3F800000;
constexpr u32 EFFECT_FLAGS = 0x218D, EFFECT_VALUE = 10;
constexpr f32 TWO_PI = 6.2831855f;
// Matrix 0, column 0: its four singles by row, and the column as a quad.
constexpr u32 S000 = 0x00, S010 = 0x20, S020 = 0x40, S030 = 0x60, C000 = 0x00;

inline u32 owner() { return reg(R_S0); }
// The four words at X, Y, Z, W through the VFPU's column 0 into the quad at TO.
inline void quad(u32 x, u32 y, u32 z, u32 w, u32 to) {
  psp_vfpu_lv_s(S000, x);
  psp_vfpu_lv_s(S010, y);
  psp_vfpu_lv_s(S020, z);
  psp_vfpu_lv_s(S030, w);
  psp_vfpu_sv_q(C000, to);
}
inline f32 random_angle(f32 r) { return TWO_PI * ((r * 360.0f / 65536.0f) / 360.0f); }
inline void rotation_quad(u32 i, f32 angle) {
  const u32 sp = reg(R_SP);
  psp_store_u32(sp + 188 - 16 * i, 0);
  psp_store_u32(sp + 192 - 16 * i, 0);
  psp_store_float(sp + 184 - 16 * i, angle);
  quad(sp + 192 - 16 * i, sp + 188 - 16 * i, sp + 184 - 16 * i, sp + 180 - 16 * i, sp + ROTATION_QUAD);
}
inline void spawn_arguments() {
  reg(R_A0) = EFFECT_FLAGS;
  reg(R_A1) = psp_load_u32(reg(R_S1) + MANAGED_OBJECT_MODEL);
  reg(R_A2) = psp_load_u32(reg(R_S1) + MANAGED_OBJECT_DRAW_RECORD);
  reg(R_A3) = 0;
  reg(R_T0) = EFFECT_VALUE;
  reg(R_T1) = kit::add(reg(R_SP), POSITION_QUAD);
  reg(R_T2) = kit::add(reg(R_SP), ROTATION_QUAD);
  reg(R_T3) = kit::add(reg(R_SP), SCALE_QUAD);
}
// The state record copied to the frame at AT; installed by the caller when it is set.
inline void copy_state(u32 record, u32 at) {
  for (u32 k = 0; k < 3; ++k) psp_store_u32(reg(R_SP) + at + 4 * k, psp_load_u32(record + 4 * k));
  reg(R_A0) = kit::add(reg(R_SP), at);
}
inline void install_state(u32 at) {
  for (u32 k = 0; k < 3; ++k) psp_store_u32(reg(R_S1) + MANAGED_OBJECT_STATE + 4 * k, psp_load_u32(reg(R_SP) + at + 4 * k));
}

}  // namespace

// 0x09d34368 joint_emitter_step: a0 the object.
constexpr kit::frame_layout JOINT_EMITTER_STEP_FRAME{
    STEP_FRAME, {{R_RA, STEP_RA}, {R_S1, STEP_S1}, {R_S0, STEP_S0}}};
KIT_ENTRIES(joint_emitter_step, resume(0x09d343f8), inner(0x09d34418), inner(0x09d3441c), resume(0x09d3442c), resume(0x09d3444c), resume(0x09d34460), resume(0x09d34474), inner(0x09d34488), inner(0x09d3449c), resume(0x09d34534), inner(0x09d34538), resume(0x09d34548), resume(0x09d34568), resume(0x09d3457c), resume(0x09d34590), inner(0x09d345a4), inner(0x09d345b8), resume(0x09d34650), inner(0x09d34654), resume(0x09d34664), resume(0x09d34684), resume(0x09d34698), resume(0x09d346ac), inner(0x09d346c0), inner(0x09d346d4), resume(0x09d3476c), inner(0x09d34770), resume(0x09d34780), resume(0x09d347a0), resume(0x09d347b4), resume(0x09d347c8), inner(0x09d347dc), inner(0x09d347f0), resume(0x09d34888), inner(0x09d3488c), resume(0x09d3489c), resume(0x09d348bc), resume(0x09d348d0), resume(0x09d348e4), inner(0x09d348f8), inner(0x09d3490c), resume(0x09d349a4), inner(0x09d349a8), resume(0x09d349b8), resume(0x09d349d8), resume(0x09d349ec), resume(0x09d34a00), inner(0x09d34a14), inner(0x09d34a28), resume(0x09d34ac0), resume(0x09d34aec), inner(0x09d34b0c), inner(0x09d34b10));
KIT_BODY(joint_emitter_step) {
  KIT_BEGIN(joint_emitter_step);
  KIT_FRAME_OPEN(JOINT_EMITTER_STEP_FRAME);
  psp_store_u32(reg(R_SP) + SCALE_WORDS + 4, ONE_BITS);
  psp_store_u32(reg(R_SP) + SCALE_WORDS + 8, ONE_BITS);
  psp_store_u32(reg(R_SP) + SCALE_WORDS + 12, ONE_BITS);
  psp_store_u32(reg(R_SP) + SCALE_WORDS, 0);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = psp_load_u32(reg(R_A0) + MANAGED_OBJECT_OWNER);
  quad(reg(R_SP) + SCALE_WORDS + 12, reg(R_SP) + SCALE_WORDS + 8, reg(R_SP) + SCALE_WORDS + 4, reg(R_SP) + SCALE_WORDS,
       reg(R_SP) + SCALE_QUAD);
  if (kit::sext16(psp_load_u16(reg(R_S1) + EM54_JOINT_EMITTER_MOTION)) != psp_load_u16(owner() + GAME_ACTOR_MOTION_ID)) {
    copy_state(EM54_EMITTER_MOTION_STATE, MOTION_COPY);
    KIT_CALL(0x09d343f0, eboot::vec3_bits_nonzero);  // resumes at 0x09d343f8
    if (reg(R_V0) != 0) install_state(MOTION_COPY);
  }
  KIT_LABEL(0x09d34418);  // the emissions
  goto emission_0;
emission_0:
  KIT_LABEL(0x09d3441c);  // emission 0: frame 52
  guest_regs.f[12] = 52.0f;
  reg(R_A0) = kit::add(owner(), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  KIT_CALL(0x09d34424, eboot::animation_frame_window_test);  // resumes at 0x09d3442c
  if ((reg(R_V0) & 0xFF) != 1) goto emission_1;
  reg(R_A0) = owner();
  reg(R_A1) = kit::add(reg(R_SP), POSITION_QUAD);
  reg(R_A2) = kit::sext16(psp_load_u16(reg(R_S1) + EM54_JOINT_EMITTER_JOINT));
  KIT_CALL(0x09d34444, eboot::model_joint_position_get);  // resumes at 0x09d3444c
  reg(R_A0) = kit::add(reg(R_SP), POSITION_QUAD);
  reg(R_A1) = reg(R_A0);
  reg(R_A2) = kit::add(EM54_EMITTER_OFFSET_QUADS, 0);
  KIT_CALL(0x09d34458, eboot::vec4_add);  // resumes at 0x09d34460
  psp_store_u32(reg(R_SP) + 180, 0);
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = 1;
  KIT_CALL(0x09d3446c, eboot::random16);  // resumes at 0x09d34474
  if ((reg(R_V0) >> 31) == 0) {
    guest_regs.f[0] = static_cast<f32>(reg(R_V0));
    goto angle_0;
  }
  KIT_LABEL(0x09d34488);  // a value with the top bit set: halved, converted, doubled
  {
    const f32 half = static_cast<f32>((reg(R_V0) >> 1) | (reg(R_V0) & 1));
    guest_regs.f[0] = half + half;
  }
angle_0:
  KIT_LABEL(0x09d3449c);
  rotation_quad(0, random_angle(guest_regs.f[0]));
  psp_store_u32(reg(R_SP) + 0, EM54_EMITTER_EFFECT_DATA + 0);
  psp_store_u32(reg(R_SP) + 4, EM54_EMITTER_EFFECT_DATA + 40);
  spawn_arguments();
  KIT_CALL(0x09d3452c, game_sub::spawn_class21_b);  // resumes at 0x09d34534
  goto emission_1;  // the next emission
emission_1:
  KIT_LABEL(0x09d34538);  // emission 1: frame 54
  guest_regs.f[12] = 54.0f;
  reg(R_A0) = kit::add(owner(), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  KIT_CALL(0x09d34540, eboot::animation_frame_window_test);  // resumes at 0x09d34548
  if ((reg(R_V0) & 0xFF) != 1) goto emission_2;
  reg(R_A0) = owner();
  reg(R_A1) = kit::add(reg(R_SP), POSITION_QUAD);
  reg(R_A2) = kit::sext16(psp_load_u16(reg(R_S1) + EM54_JOINT_EMITTER_JOINT));
  KIT_CALL(0x09d34560, eboot::model_joint_position_get);  // resumes at 0x09d34568
  reg(R_A0) = kit::add(reg(R_SP), POSITION_QUAD);
  reg(R_A1) = reg(R_A0);
  reg(R_A2) = kit::add(EM54_EMITTER_OFFSET_QUADS, 16);
  KIT_CALL(0x09d34574, eboot::vec4_add);  // resumes at 0x09d3457c
  psp_store_u32(reg(R_SP) + 164, 0);
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = 1;
  KIT_CALL(0x09d34588, eboot::random16);  // resumes at 0x09d34590
  if ((reg(R_V0) >> 31) == 0) {
    guest_regs.f[0] = static_cast<f32>(reg(R_V0));
    goto angle_1;
  }
  KIT_LABEL(0x09d345a4);  // a value with the top bit set: halved, converted, doubled
  {
    const f32 half = static_cast<f32>((reg(R_V0) >> 1) | (reg(R_V0) & 1));
    guest_regs.f[0] = half + half;
  }
angle_1:
  KIT_LABEL(0x09d345b8);
  rotation_quad(1, random_angle(guest_regs.f[0]));
  psp_store_u32(reg(R_SP) + 0, EM54_EMITTER_EFFECT_DATA + 80);
  psp_store_u32(reg(R_SP) + 4, EM54_EMITTER_EFFECT_DATA + 120);
  spawn_arguments();
  KIT_CALL(0x09d34648, game_sub::spawn_class21_b);  // resumes at 0x09d34650
  goto emission_2;  // the next emission
emission_2:
  KIT_LABEL(0x09d34654);  // emission 2: frame 56
  guest_regs.f[12] = 56.0f;
  reg(R_A0) = kit::add(owner(), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  KIT_CALL(0x09d3465c, eboot::animation_frame_window_test);  // resumes at 0x09d34664
  if ((reg(R_V0) & 0xFF) != 1) goto emission_3;
  reg(R_A0) = owner();
  reg(R_A1) = kit::add(reg(R_SP), POSITION_QUAD);
  reg(R_A2) = kit::sext16(psp_load_u16(reg(R_S1) + EM54_JOINT_EMITTER_JOINT));
  KIT_CALL(0x09d3467c, eboot::model_joint_position_get);  // resumes at 0x09d34684
  reg(R_A0) = kit::add(reg(R_SP), POSITION_QUAD);
  reg(R_A1) = reg(R_A0);
  reg(R_A2) = kit::add(EM54_EMITTER_OFFSET_QUADS, 32);
  KIT_CALL(0x09d34690, eboot::vec4_add);  // resumes at 0x09d34698
  psp_store_u32(reg(R_SP) + 148, 0);
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = 1;
  KIT_CALL(0x09d346a4, eboot::random16);  // resumes at 0x09d346ac
  if ((reg(R_V0) >> 31) == 0) {
    guest_regs.f[0] = static_cast<f32>(reg(R_V0));
    goto angle_2;
  }
  KIT_LABEL(0x09d346c0);  // a value with the top bit set: halved, converted, doubled
  {
    const f32 half = static_cast<f32>((reg(R_V0) >> 1) | (reg(R_V0) & 1));
    guest_regs.f[0] = half + half;
  }
angle_2:
  KIT_LABEL(0x09d346d4);
  rotation_quad(2, random_angle(guest_regs.f[0]));
  psp_store_u32(reg(R_SP) + 0, EM54_EMITTER_EFFECT_DATA + 160);
  psp_store_u32(reg(R_SP) + 4, EM54_EMITTER_EFFECT_DATA + 200);
  spawn_arguments();
  KIT_CALL(0x09d34764, game_sub::spawn_class21_b);  // resumes at 0x09d3476c
  goto emission_3;  // the next emission
emission_3:
  KIT_LABEL(0x09d34770);  // emission 3: frame 58
  guest_regs.f[12] = 58.0f;
  reg(R_A0) = kit::add(owner(), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  KIT_CALL(0x09d34778, eboot::animation_frame_window_test);  // resumes at 0x09d34780
  if ((reg(R_V0) & 0xFF) != 1) goto emission_4;
  reg(R_A0) = owner();
  reg(R_A1) = kit::add(reg(R_SP), POSITION_QUAD);
  reg(R_A2) = kit::sext16(psp_load_u16(reg(R_S1) + EM54_JOINT_EMITTER_JOINT));
  KIT_CALL(0x09d34798, eboot::model_joint_position_get);  // resumes at 0x09d347a0
  reg(R_A0) = kit::add(reg(R_SP), POSITION_QUAD);
  reg(R_A1) = reg(R_A0);
  reg(R_A2) = kit::add(EM54_EMITTER_OFFSET_QUADS, 48);
  KIT_CALL(0x09d347ac, eboot::vec4_add);  // resumes at 0x09d347b4
  psp_store_u32(reg(R_SP) + 132, 0);
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = 1;
  KIT_CALL(0x09d347c0, eboot::random16);  // resumes at 0x09d347c8
  if ((reg(R_V0) >> 31) == 0) {
    guest_regs.f[0] = static_cast<f32>(reg(R_V0));
    goto angle_3;
  }
  KIT_LABEL(0x09d347dc);  // a value with the top bit set: halved, converted, doubled
  {
    const f32 half = static_cast<f32>((reg(R_V0) >> 1) | (reg(R_V0) & 1));
    guest_regs.f[0] = half + half;
  }
angle_3:
  KIT_LABEL(0x09d347f0);
  rotation_quad(3, random_angle(guest_regs.f[0]));
  psp_store_u32(reg(R_SP) + 0, EM54_EMITTER_EFFECT_DATA + 240);
  psp_store_u32(reg(R_SP) + 4, EM54_EMITTER_EFFECT_DATA + 280);
  spawn_arguments();
  KIT_CALL(0x09d34880, game_sub::spawn_class21_b);  // resumes at 0x09d34888
  goto emission_4;  // the next emission
emission_4:
  KIT_LABEL(0x09d3488c);  // emission 4: frame 60
  guest_regs.f[12] = 60.0f;
  reg(R_A0) = kit::add(owner(), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  KIT_CALL(0x09d34894, eboot::animation_frame_window_test);  // resumes at 0x09d3489c
  if ((reg(R_V0) & 0xFF) != 1) goto emission_5;
  reg(R_A0) = owner();
  reg(R_A1) = kit::add(reg(R_SP), POSITION_QUAD);
  reg(R_A2) = kit::sext16(psp_load_u16(reg(R_S1) + EM54_JOINT_EMITTER_JOINT));
  KIT_CALL(0x09d348b4, eboot::model_joint_position_get);  // resumes at 0x09d348bc
  reg(R_A0) = kit::add(reg(R_SP), POSITION_QUAD);
  reg(R_A1) = reg(R_A0);
  reg(R_A2) = kit::add(EM54_EMITTER_OFFSET_QUADS, 64);
  KIT_CALL(0x09d348c8, eboot::vec4_add);  // resumes at 0x09d348d0
  psp_store_u32(reg(R_SP) + 116, 0);
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = 1;
  KIT_CALL(0x09d348dc, eboot::random16);  // resumes at 0x09d348e4
  if ((reg(R_V0) >> 31) == 0) {
    guest_regs.f[0] = static_cast<f32>(reg(R_V0));
    goto angle_4;
  }
  KIT_LABEL(0x09d348f8);  // a value with the top bit set: halved, converted, doubled
  {
    const f32 half = static_cast<f32>((reg(R_V0) >> 1) | (reg(R_V0) & 1));
    guest_regs.f[0] = half + half;
  }
angle_4:
  KIT_LABEL(0x09d3490c);
  rotation_quad(4, random_angle(guest_regs.f[0]));
  psp_store_u32(reg(R_SP) + 0, EM54_EMITTER_EFFECT_DATA + 320);
  psp_store_u32(reg(R_SP) + 4, EM54_EMITTER_EFFECT_DATA + 360);
  spawn_arguments();
  KIT_CALL(0x09d3499c, game_sub::spawn_class21_b);  // resumes at 0x09d349a4
  goto emission_5;  // the next emission
emission_5:
  KIT_LABEL(0x09d349a8);  // emission 5: frame 62
  guest_regs.f[12] = 62.0f;
  reg(R_A0) = kit::add(owner(), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  KIT_CALL(0x09d349b0, eboot::animation_frame_window_test);  // resumes at 0x09d349b8
  if ((reg(R_V0) & 0xFF) != 1) goto age;
  reg(R_A0) = owner();
  reg(R_A1) = kit::add(reg(R_SP), POSITION_QUAD);
  reg(R_A2) = kit::sext16(psp_load_u16(reg(R_S1) + EM54_JOINT_EMITTER_JOINT));
  KIT_CALL(0x09d349d0, eboot::model_joint_position_get);  // resumes at 0x09d349d8
  reg(R_A0) = kit::add(reg(R_SP), POSITION_QUAD);
  reg(R_A1) = reg(R_A0);
  reg(R_A2) = kit::add(EM54_EMITTER_OFFSET_QUADS, 80);
  KIT_CALL(0x09d349e4, eboot::vec4_add);  // resumes at 0x09d349ec
  psp_store_u32(reg(R_SP) + 100, 0);
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = 1;
  KIT_CALL(0x09d349f8, eboot::random16);  // resumes at 0x09d34a00
  if ((reg(R_V0) >> 31) == 0) {
    guest_regs.f[0] = static_cast<f32>(reg(R_V0));
    goto angle_5;
  }
  KIT_LABEL(0x09d34a14);  // a value with the top bit set: halved, converted, doubled
  {
    const f32 half = static_cast<f32>((reg(R_V0) >> 1) | (reg(R_V0) & 1));
    guest_regs.f[0] = half + half;
  }
angle_5:
  KIT_LABEL(0x09d34a28);
  rotation_quad(5, random_angle(guest_regs.f[0]));
  psp_store_u32(reg(R_SP) + 0, EM54_EMITTER_EFFECT_DATA + 400);
  psp_store_u32(reg(R_SP) + 4, EM54_EMITTER_EFFECT_DATA + 440);
  spawn_arguments();
  KIT_CALL(0x09d34ab8, game_sub::spawn_class21_b);  // resumes at 0x09d34ac0
  copy_state(EM54_EMITTER_END_STATE, END_COPY);
  KIT_CALL(0x09d34ae4, eboot::vec3_bits_nonzero);  // resumes at 0x09d34aec
  if (reg(R_V0) != 0) install_state(END_COPY);
age:
  KIT_LABEL(0x09d34b0c);  // the age
  reg(R_V1) = psp_load_u16(reg(R_S1) + MANAGED_OBJECT_HALF_56);
  KIT_LABEL(0x09d34b10);
  psp_store_u16(reg(R_S1) + MANAGED_OBJECT_HALF_56, kit::add(reg(R_V1), 1) & 0xFFFF);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em54
