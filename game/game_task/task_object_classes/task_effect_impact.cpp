// TaskEffect's impact: the head that switches on the kind through the game's table, and the cases
// that make the owner's sounds, game_sub's managed effects, the loaded monster overlay's effects,
// a camera impact and the follow-up task object. Sounds and effects only for an effect in the
// current area; the follow-up in any area. Every case leaves through the impact's shared exit.
// Game thread only.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/task_objects/task_object_access.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

u32& reg(int r) { return kit::reg(r); }
f32& freg(int f) { return guest_regs.f[f]; }

// 80 bytes: ra +44, s4..s0 +40..+24, f21 +20, f20 +16; s1 the effect, s3 the mode, s0 the
// position, f20 the size, s2 the byte (a follow-up kind or a spawner's byte).
constexpr u32 FRAME = 80, RA_SLOT = 44, S0_SLOT = 24, F21_SLOT = 20, F20_SLOT = 16;
constexpr u32 KIND_COUNT = 42;
constexpr u32 MODE_GROUND = 0, MODE_OWN_POSITION = 2;
constexpr u32 IMPACT_SOUND = 37, CLUSTER_SOUND = 57;
constexpr u32 MONSTER_EFFECT = 0x09d1a298;  // the loaded monster overlay's entry +0x118
constexpr u32 OVERLAY_EFFECT_IDS[] = {1, 2, 4, 5, 3};
constexpr u32 IMPACT_CAMERA_EFFECT = 2;
constexpr u32 FOLLOW_UP_51 = 51;
constexpr u32 BIG_OWNER_KIND = 40;

u32 effect() { return reg(R_S1); }
u32 kind() { return psp_load_u8(effect() + TASK_OBJECT_KIND); }
u32 owner() { return psp_load_u32(effect() + TASK_OBJECT_OWNER); }
u32 owner_kind() { return psp_load_u8(owner() + GAME_ACTOR_KIND_BYTE); }
u32 variant() { return psp_load_u8(effect() + TASK_OBJECT_STATE_BYTE3); }
u32 pitch() { return psp_load_u32(effect() + TASK_OBJECT_ANGLE_X) & 0xFFFF; }
u32 yaw() { return psp_load_u32(effect() + TASK_OBJECT_ANGLE_Y) & 0xFFFF; }
bool in_area() { return task_object_in_current_area(effect()); }

}  // namespace

// The owner's sound ID with the parameter P (calls N1, N2).
#define IMPACT_OWNER_SOUND(N, ID, P)                                                 \
  do {                                                                               \
    reg(R_A0) = owner();                                                             \
    KIT_CALL_NOADDR(N##1, eboot::object_sound_flags);                                \
    reg(R_A3) = reg(R_V0);                                                           \
    reg(R_A0) = owner();                                                             \
    reg(R_A1) = (ID);                                                                \
    reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + owner_kind()));      \
    reg(R_T0) = 0;                                                                   \
    reg(R_T1) = kit::add(effect(), TASK_OBJECT_POSITION);                            \
    reg(R_T2) = (P);                                                                 \
    KIT_CALL_NOADDR(N##2, actor_request_sound);                                      \
  } while (0)

// The follow-up task object of KIND at the position (call N).
#define IMPACT_FOLLOW_UP(N, KIND)                               \
  do {                                                          \
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);          \
    reg(R_A1) = owner();                                        \
    reg(R_A2) = reg(R_S0);                                      \
    reg(R_A3) = (KIND);                                         \
    KIT_CALL_NOADDR(N, spawn_task_object_12);                   \
  } while (0)

// spawn_class11_at_position at the position (call N): the yaw, CODE, BYTE, SIZE.
#define IMPACT_CLASS11(N, CODE, BYTE, SIZE)                     \
  do {                                                          \
    reg(R_A0) = reg(R_S0);                                      \
    reg(R_A1) = yaw();                                          \
    reg(R_A2) = (CODE);                                         \
    reg(R_A3) = (BYTE);                                         \
    freg(12) = (SIZE);                                          \
    KIT_CALL_NOADDR(N, game_sub::spawn_class11_at_position);    \
  } while (0)

#define IMPACT_EXIT() KIT_TAIL(task_class_1_impact_exit)

// 0x09b7f490 task_effect_impact: a0 effect, a1 mode, a2 position. The kind's case, or nothing for a
// kind of 42 or more. The cases: 0x09b7f4e8 (impact_case_class0e_burst), 0x09b7f6e0
// (impact_case_class11_13), 0x09b7f77c (impact_case_class11_5_15), 0x09b7f920
// (impact_case_overlay_effects), 0x09b7fa70 (impact_case_follow_up_51) and 0x09b7fb4c
// (impact_case_sound57, which goes on into the cluster case with v1 = the kind).
KIT_ENTRIES(task_effect_impact, inner(0x09b7f4e8), inner(0x09b7f6e0), inner(0x09b7f77c), inner(0x09b7f920),
            inner(0x09b7fa70), inner(0x09b7fb4c));
KIT_BODY(task_effect_impact) {
  KIT_BEGIN(task_effect_impact);
  kit::frame_open(FRAME);
  kit::save(R_RA, RA_SLOT);
  for (u32 i = 0; i < 5; ++i) kit::save(R_S0 + static_cast<int>(i), S0_SLOT + 4 * i);
  psp_store_float(kit::add(reg(R_SP), F21_SLOT), freg(21));
  psp_store_float(kit::add(reg(R_SP), F20_SLOT), freg(20));
  reg(R_S1) = reg(R_A0);
  reg(R_S3) = reg(R_A1);
  reg(R_S0) = reg(R_A2);
  reg(R_A1) = kind();
  if (reg(R_A1) >= KIND_COUNT) IMPACT_EXIT();
  KIT_JUMP(psp_load_u32(IMPACT_CASES + 4 * reg(R_A1)));

  KIT_LABEL(0x09b7f4e8);  // impact_case_class0e_burst
  if (kind() == 11 || kind() == 12) {
    freg(20) = 2.25f;
    reg(R_S2) = 18;
  } else {
    freg(20) = variant() == 0 ? 1.5f : 2.15f;
    reg(R_S2) = variant() == 0 ? 1 : 4;
    if (owner_kind() == BIG_OWNER_KIND) {
      freg(20) = freg(20) * 1.5f;
      reg(R_S2) = 42;
    }
  }
  if (in_area()) {
    IMPACT_OWNER_SOUND(31, IMPACT_SOUND, 14);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 1;
    freg(12) = freg(20) * 0.15f;
    KIT_CALL_NOADDR(2, game_sub::spawn_class0e_at_position);
    IMPACT_CLASS11(3, 4, 0, freg(20) * 0.15f);
    IMPACT_CLASS11(4, 9, 0, freg(20));
  }
  if (reg(R_S3) == MODE_OWN_POSITION) {
    IMPACT_FOLLOW_UP(5, reg(R_S2));
    IMPACT_EXIT();
  }
  if (reg(R_S3) != MODE_GROUND) IMPACT_EXIT();
  if (kind() != 24 && in_area()) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = yaw();
    freg(12) = freg(20);
    KIT_CALL_NOADDR(6, game_sub::spawn_debris_burst);
    IMPACT_CLASS11(7, 11, 0, freg(20));
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = IMPACT_CAMERA_EFFECT;
    reg(R_A2) = reg(R_S0);
    KIT_CALL_NOADDR(8, eboot::camera_shake_start_at);
  }
  IMPACT_FOLLOW_UP(9, reg(R_S2));
  IMPACT_EXIT();

  KIT_LABEL(0x09b7f6e0);  // impact_case_class11_13
  if (!in_area()) IMPACT_EXIT();
  if ((psp_load_u16(effect() + TASK_OBJECT_FRAME_COUNTER) & 2) != 0) IMPACT_OWNER_SOUND(32, IMPACT_SOUND, 1);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 13;
  reg(R_A2) = owner_kind();
  freg(12) = 1.0f;
  KIT_CALL_NOADDR(11, game_sub::spawn_class11_at_position_b);
  IMPACT_EXIT();

  KIT_LABEL(0x09b7f77c);  // impact_case_class11_5_15
  if (in_area()) IMPACT_OWNER_SOUND(33, IMPACT_SOUND, 1);
  freg(20) = kind() == 25 ? 1.5f : 1.0f;
  reg(R_S2) = kind() == 25 ? 1 : 0;
  if (in_area()) {
    IMPACT_CLASS11(13, 5, reg(R_S2), freg(20));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 15;
    reg(R_A2) = owner_kind();
    reg(R_A3) = yaw();
    reg(R_T0) = reg(R_S2);
    freg(12) = freg(20) * std::bit_cast<f32>(0x3FB33333u);  // 1.4
    KIT_CALL_NOADDR(14, game_sub::spawn_class11_at_position_c);  // 0x09c7f4f0: with a yaw and a byte
  }
  if (kind() == 25) {
    IMPACT_FOLLOW_UP(15, variant() == 1 ? 45 : 44);
  } else {
    IMPACT_FOLLOW_UP(16, variant() == 1 ? 24 : 11);
  }
  IMPACT_EXIT();

  KIT_LABEL(0x09b7f920);  // impact_case_overlay_effects
  if (in_area()) IMPACT_OWNER_SOUND(34, IMPACT_SOUND, 1);
  freg(20) = kind() == 40 ? 2.0f : 1.0f;
  reg(R_S2) = kind() == 40 ? 54 : 50;
  if (in_area()) {
    for (reg(R_S4) = 0; reg(R_S4) < 5; reg(R_S4) = kit::add(reg(R_S4), 1)) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = OVERLAY_EFFECT_IDS[reg(R_S4)];
      reg(R_A2) = pitch();
      reg(R_A3) = yaw();
      freg(12) = freg(20);
      KIT_CALL_TO_NOADDR(18, MONSTER_EFFECT);
    }
  }
  IMPACT_FOLLOW_UP(19, reg(R_S2) & 0xFF);
  IMPACT_EXIT();

  KIT_LABEL(0x09b7fa70);  // impact_case_follow_up_51
  if (in_area()) IMPACT_OWNER_SOUND(35, IMPACT_SOUND, 1);
  IMPACT_FOLLOW_UP(21, FOLLOW_UP_51);
  IMPACT_EXIT();

  KIT_LABEL(0x09b7fb4c);  // impact_case_sound57
  reg(R_S2) = GAME_STATE_AREA_ID;
  if (in_area()) IMPACT_OWNER_SOUND(36, CLUSTER_SOUND, 1);
  reg(R_V1) = kind();
  KIT_TAIL(task_class_1_impact_burst);
  KIT_END();
}

}  // namespace game::game_task
