// TaskEffect's (TaskClass1's) impact: the head that switches on the kind through the game's table,
// and the cases that make the owner's sounds, game_sub's managed effects, the loaded monster
// overlay's effects, camera impacts and the follow-up task objects (fragments and shards among
// them). Sounds and effects only for an effect in the current area; the follow-ups in any area.
// Every case runs in the head's 80-byte frame and leaves through the shared exit, which restores
// it. Game thread only.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/task_objects/task_object_access.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/task_effect.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {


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
constexpr u32 AREA_FIELD = GAME_STATE_AREA_ID;
constexpr u32 SCATTER = 48;  // the blast's scattered point in the frame (16 bytes)
constexpr u32 POINT_EFFECT_KIND = 2;
constexpr u32 FRAGMENT_SPEED = 0xE000;   // +144 of the split's fragments
constexpr u32 SHARD_SPEED = 0xEAAC;      // +144 of the blast's shards

u32 effect() { return reg(R_S1); }
u32 kind() { return psp_load_u8(effect() + TASK_OBJECT_KIND); }
u32 owner() { return psp_load_u32(effect() + TASK_OBJECT_OWNER); }
u32 owner_kind() { return psp_load_u8(owner() + GAME_ACTOR_KIND_BYTE); }
u32 variant() { return psp_load_u8(effect() + TASK_OBJECT_STATE_BYTE3); }
u32 pitch() { return psp_load_u32(effect() + TASK_OBJECT_ANGLE_X) & 0xFFFF; }
u32 yaw() { return psp_load_u32(effect() + TASK_OBJECT_ANGLE_Y) & 0xFFFF; }
bool in_area() { return task_object_in_current_area(effect()); }
u32 phase() { return kit::sext16(reg(R_S3)); }
f32 bits(u32 b) { return std::bit_cast<f32>(b); }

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

#define IMPACT_EXIT() goto impact_exit

// 0x09b7f490 task_effect_impact: a0 effect, a1 mode (the phase), a2 position. The kind's case
// from the game's table, or nothing for a kind of 42 or more. Every case runs in this routine's
// frame and ends in the shared exit 0x09b808fc, which restores it; impact_case_sound57 goes on
// into the cluster case 0x09b7fcb0 with v1 = the kind.
constexpr kit::frame_layout FRAME_OF_TASK_EFFECT_IMPACT{
    FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}, {R_S1, S0_SLOT + 4}, {R_S2, S0_SLOT + 8}, {R_S3, S0_SLOT + 12},
            {R_S4, S0_SLOT + 16}, {kit::float_reg(21), F21_SLOT}, {kit::float_reg(20), F20_SLOT}}};
KIT_ENTRIES(task_effect_impact, inner(0x09b7f4e8), inner(0x09b7f6e0), inner(0x09b7f77c), inner(0x09b7f920),
            inner(0x09b7fa70), inner(0x09b7fb4c), inner(0x09b7fbc4), inner(0x09b7fc3c), inner(0x09b7fcac),
            inner(0x09b7fcb0), inner(0x09b7fdc4), inner(0x09b7fe6c), inner(0x09b7ff48), inner(0x09b7ff8c),
            inner(0x09b7ffd0), inner(0x09b80028), inner(0x09b8012c), inner(0x09b803f0), inner(0x09b8048c),
            inner(0x09b8051c), inner(0x09b808fc), inner(0x09b80900));
KIT_BODY(task_effect_impact) {
  KIT_BEGIN(task_effect_impact);
  KIT_FRAME_OPEN(FRAME_OF_TASK_EFFECT_IMPACT);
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
    KIT_CALL_NOADDR_WITH(5, spawn_task_object_12, psp_load_u32(TASK_OBJECT_MANAGER_PTR), owner(), reg(R_S0), reg(R_S2));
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
  KIT_CALL_NOADDR_WITH(9, spawn_task_object_12, psp_load_u32(TASK_OBJECT_MANAGER_PTR), owner(), reg(R_S0), reg(R_S2));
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
    KIT_CALL_NOADDR_WITH(15, spawn_task_object_12, psp_load_u32(TASK_OBJECT_MANAGER_PTR), owner(), reg(R_S0), variant() == 1 ? 45 : 44);
  } else {
    KIT_CALL_NOADDR_WITH(16, spawn_task_object_12, psp_load_u32(TASK_OBJECT_MANAGER_PTR), owner(), reg(R_S0), variant() == 1 ? 24 : 11);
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
  KIT_CALL_NOADDR_WITH(19, spawn_task_object_12, psp_load_u32(TASK_OBJECT_MANAGER_PTR), owner(), reg(R_S0), reg(R_S2) & 0xFF);
  IMPACT_EXIT();

  KIT_LABEL(0x09b7fa70);  // impact_case_follow_up_51
  if (in_area()) IMPACT_OWNER_SOUND(35, IMPACT_SOUND, 1);
  KIT_CALL_NOADDR_WITH(21, spawn_task_object_12, psp_load_u32(TASK_OBJECT_MANAGER_PTR), owner(), reg(R_S0), FOLLOW_UP_51);
  IMPACT_EXIT();

  KIT_LABEL(0x09b7fb4c);  // impact_case_sound57
  reg(R_S2) = GAME_STATE_AREA_ID;
  if (in_area()) IMPACT_OWNER_SOUND(36, CLUSTER_SOUND, 1);
  reg(R_V1) = kind();
  goto cluster;

  KIT_LABEL(0x09b7fbc4);  // task_class_1_impact_burst_a
  // The owner's sound 58, then the burst.
  if (in_area()) IMPACT_OWNER_SOUND(1001, 58, 1);
  reg(R_S2) = AREA_FIELD;
  goto burst_kind_entry;

  KIT_LABEL(0x09b7fc3c);  // task_class_1_impact_burst_b
  // The owner's sound 37, then the burst.
  if (in_area()) IMPACT_OWNER_SOUND(1101, 37, 1);
  reg(R_S2) = AREA_FIELD;
burst_kind_entry:;
  KIT_LABEL(0x09b7fcac);  // task_class_1_impact_burst_kind_entry
  // S2 = the area field; v1 = the kind.
  reg(R_V1) = kind();
cluster:;
  KIT_LABEL(0x09b7fcb0);  // task_class_1_impact_burst
  // V1 = the kind, s2 = the GameState's area field. Two class-0x11 effects sized by the kind (1.5
  // for 26, 1.8 for 27) in the current area, and always the kind's TaskClass2 (46, 48 or 12). s4
  // keeps the kind, f20 the size.
  reg(R_S4) = reg(R_V1);
  guest_regs.f[20] = reg(R_S4) == 26 ? 1.5f : (reg(R_S4) == 27 ? bits(0x3FE66666) : 1.0f);
  if (psp_load_u16(kit::add(psp_load_u32(GAME_STATE_PTR), reg(R_S2))) ==
      psp_load_u16(effect() + TASK_OBJECT_AREA_ID)) {
    guest_regs.f[12] = (guest_regs.f[20]); KIT_CALL_NOADDR_WITH(1301, game_sub::spawn_class11_at_position, reg(R_S0), kit::sext16(yaw()), 16, 0);
    guest_regs.f[12] = (bits(0x3F99999A) * guest_regs.f[20]); KIT_CALL_NOADDR_WITH(1302, game_sub::spawn_class11_at_position_d, reg(R_S0), 15, owner_kind(), kit::sext16(yaw()), 0);
  }
  KIT_CALL_NOADDR_WITH(1303, spawn_task_object_12, psp_load_u32(TASK_OBJECT_MANAGER_PTR), owner(), reg(R_S0), reg(R_S4) == 26 ? 46 : (reg(R_S4) == 27 ? 48 : 12));
  goto impact_exit;

  KIT_LABEL(0x09b7fdc4);  // task_class_1_impact_class04_pair
  // In the current area the owner's sound 29 and two class-0x04 effects (variants 1 and 2).
  if (in_area()) {
    IMPACT_OWNER_SOUND(1401, 29, 1);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 1;
    reg(R_A2) = owner_kind();
    guest_regs.f[12] = 1.0f;
    KIT_CALL_NOADDR(1402, game_sub::spawn_class04_at_position);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 2;
    reg(R_A2) = owner_kind();
    guest_regs.f[12] = 1.0f;
    KIT_CALL_NOADDR(1403, game_sub::spawn_class04_at_position);
  }
  goto impact_exit;

  KIT_LABEL(0x09b7fe6c);  // task_class_1_impact_by_phase
  // A class-0x11 effect by the phase (19 for 1 and 2, 20 for 0) in the current area; phase 0 also
  // leaves a TaskClass2 of kind 17 wherever it is.
  if (phase() <= 2) {
    if (in_area()) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = phase() == 0 ? 20 : 19;
      reg(R_A2) = owner_kind();
      guest_regs.f[12] = 1.0f;
      KIT_CALL_NOADDR(1501, game_sub::spawn_class11_at_position_b);
    }
    if (phase() == 0) KIT_CALL_NOADDR_WITH(1502, spawn_task_object_12, psp_load_u32(TASK_OBJECT_MANAGER_PTR), owner(), reg(R_S0), 17);
  }
  goto impact_exit;

  KIT_LABEL(0x09b7ff48);  // task_class_1_impact_class12_a
  // A class-0x12 effect (9, 1, 1) in the current area.
  if (in_area()) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 9;
    reg(R_A2) = 1;
    reg(R_A3) = 1;
    KIT_CALL_NOADDR(1601, game_sub::spawn_class12_at_position);
  }
  goto impact_exit;

  KIT_LABEL(0x09b7ff8c);  // task_class_1_impact_class12_b
  // A class-0x12 effect (9, 7, 1) in the current area.
  if (in_area()) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 9;
    reg(R_A2) = 7;
    reg(R_A3) = 1;
    KIT_CALL_NOADDR(1701, game_sub::spawn_class12_at_position);
  }
  goto impact_exit;

  KIT_LABEL(0x09b7ffd0);  // task_class_1_impact_class12_sized
  // A class-0x12 effect sized by the size index +139 (table 0x09c015e8) in the current area.
  if (in_area()) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 9;
    reg(R_A2) = 1;
    guest_regs.f[12] = psp_load_float(VARIANT_SIZE_FACTORS + 4 * psp_load_u8(effect() + TASK_EFFECT_VARIANT));
    KIT_CALL_NOADDR(1801, game_sub::spawn_class12_at_position_b);
  }
  goto impact_exit;

  KIT_LABEL(0x09b80028);  // task_class_1_impact_quake_burst
  // In the current area the owner's sound 37, the camera's point effect, a class-0x0e effect at the
  // object itself and a class-0x11 effect; always a TaskClass2 of kind 25.
  if (in_area()) IMPACT_OWNER_SOUND(1901, 37, 1);
  if (in_area()) {
    KIT_CALL_NOADDR_WITH(1902, eboot::camera_point_effect_start, psp_load_u32(CAMERA_PTR), POINT_EFFECT_KIND, reg(R_S0));
    reg(R_A0) = effect() + TASK_OBJECT_POSITION;
    reg(R_A1) = 0;
    guest_regs.f[12] = 1.5f;
    KIT_CALL_NOADDR(1903, game_sub::spawn_class0e_at_position_b);
    guest_regs.f[12] = (bits(0x3FE66667)); KIT_CALL_NOADDR_WITH(1904, game_sub::spawn_class11_at_position_d, reg(R_S0), 15, owner_kind(), kit::sext16(yaw()), 0);
  }
  KIT_CALL_NOADDR_WITH(1905, spawn_task_object_12, psp_load_u32(TASK_OBJECT_MANAGER_PTR), owner(), reg(R_S0), 25);
  goto impact_exit;

  KIT_LABEL(0x09b8012c);  // task_class_1_impact_split
  // In the current area the camera's point effect, a class-0x1c effect, the owner's sound 23 (level
  // 14) and for kind 32 a small class-0x14 burst; then by kind: 32 a large burst and four kind-33
  // fragments a quarter turn apart, 30 and 34 two kind-31 fragments and a small burst, 15 three
  // kind-16 fragments. s2 keeps the angle.
  if (in_area()) {
    KIT_CALL_NOADDR_WITH(2001, eboot::camera_point_effect_start, psp_load_u32(CAMERA_PTR), POINT_EFFECT_KIND, reg(R_S0));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 5;
    reg(R_A2) = owner_kind();
    guest_regs.f[12] = 1.0f;
    KIT_CALL_NOADDR(2002, game_sub::spawn_class1c_at_position);
    IMPACT_OWNER_SOUND(2003, 23, 14);
    if (kind() == 32) { guest_regs.f[12] = (3.0f); KIT_CALL_NOADDR_WITH(2004, game_sub::spawn_class14_at_entity_point_b, 0, 1, 30, 0, reg(R_S0)); }
  }
  reg(R_S2) = yaw();
  if (kind() == 32) {
    guest_regs.f[12] = (5.0f); KIT_CALL_NOADDR_WITH(2005, game_sub::spawn_class14_at_entity_point_b, 0, 1, 30, 0, reg(R_S0));
    KIT_CALL_NOADDR_WITH(2006, task_class_1_spawn_child, effect(), owner(), 33, 0, reg(R_S0), FRAGMENT_SPEED, kit::add(reg(R_S2), (0)) & 0xFFFF);
    KIT_CALL_NOADDR_WITH(2007, task_class_1_spawn_child, effect(), owner(), 33, 0, reg(R_S0), FRAGMENT_SPEED, kit::add(reg(R_S2), (0x4000)) & 0xFFFF);
    KIT_CALL_NOADDR_WITH(2008, task_class_1_spawn_child, effect(), owner(), 33, 0, reg(R_S0), FRAGMENT_SPEED, kit::add(reg(R_S2), (0x8000)) & 0xFFFF);
    KIT_CALL_NOADDR_WITH(2009, task_class_1_spawn_child, effect(), owner(), 33, 0, reg(R_S0), FRAGMENT_SPEED, kit::add(reg(R_S2), (0xC000)) & 0xFFFF);
  } else if (kind() == 30 || kind() == 34) {
    KIT_CALL_NOADDR_WITH(2010, task_class_1_spawn_child, effect(), owner(), 31, 0, reg(R_S0), FRAGMENT_SPEED, kit::add(reg(R_S2), (0x3000)) & 0xFFFF);
    KIT_CALL_NOADDR_WITH(2011, task_class_1_spawn_child, effect(), owner(), 31, 0, reg(R_S0), FRAGMENT_SPEED, kit::add(reg(R_S2), (0xD000)) & 0xFFFF);
    guest_regs.f[12] = (3.0f); KIT_CALL_NOADDR_WITH(2012, game_sub::spawn_class14_at_entity_point_b, 0, 1, 30, 0, reg(R_S0));
  } else if (kind() == 15) {
    KIT_CALL_NOADDR_WITH(2013, task_class_1_spawn_child, effect(), owner(), 16, 0, reg(R_S0), FRAGMENT_SPEED, kit::add(reg(R_S2), (0)) & 0xFFFF);
    KIT_CALL_NOADDR_WITH(2014, task_class_1_spawn_child, effect(), owner(), 16, 0, reg(R_S0), FRAGMENT_SPEED, kit::add(reg(R_S2), (0x6000)) & 0xFFFF);
    KIT_CALL_NOADDR_WITH(2015, task_class_1_spawn_child, effect(), owner(), 16, 0, reg(R_S0), FRAGMENT_SPEED, kit::add(reg(R_S2), (0xA000)) & 0xFFFF);
  }
  goto impact_exit;

  KIT_LABEL(0x09b803f0);  // task_class_1_impact_class1c_a
  // In the current area a class-0x1c effect (14) at the angle, and on phase 0 the owner's sound 61.
  if (in_area()) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::sext16(yaw());
    reg(R_A2) = 14;
    reg(R_A3) = owner_kind();
    guest_regs.f[12] = 1.0f;
    KIT_CALL_NOADDR(2101, game_sub::managed_object_spawn_class_c);
    if (phase() == 0) IMPACT_OWNER_SOUND(2102, 61, 1);
  }
  goto impact_exit;

  KIT_LABEL(0x09b8048c);  // task_class_1_impact_class1c_b
  // In the current area the owner's sound 28 and a class-0x1c effect (30, size 2.0) at the angle.
  if (in_area()) {
    IMPACT_OWNER_SOUND(2201, 28, 1);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::sext16(yaw());
    reg(R_A2) = 30;
    reg(R_A3) = owner_kind();
    guest_regs.f[12] = 2.0f;
    KIT_CALL_NOADDR(2202, game_sub::managed_object_spawn_class_c);
  }
  goto impact_exit;

  KIT_LABEL(0x09b8051c);  // task_class_1_impact_blast
  // In the current area the owner's sound 37 (level 14), the kind's follow-ups (38: a TaskClass2 of
  // 57 and four shards; 36, 37: a TaskClass2 of 53) and six class-0x11 effects and a scattered
  // class-0x08 one sized by the kind's scale f (f20).
  if (in_area()) IMPACT_OWNER_SOUND(2301, 37, 14);
  if (!in_area()) goto impact_exit;
  // A kind without a scale of its own gets 1.0, not whatever f20 held.
  guest_regs.f[20] = 1.0f;
  if (kind() == 38) {
    KIT_CALL_NOADDR_WITH(2302, spawn_task_object_12, psp_load_u32(TASK_OBJECT_MANAGER_PTR), owner(), reg(R_S0), 57);
    guest_regs.f[20] = bits(0x3F99999A);
    if (psp_load_u8(effect() + TASK_EFFECT_LEVEL) == 0) {
      KIT_CALL_NOADDR_WITH(2303, spawn_task_object_10, psp_load_u32(TASK_OBJECT_MANAGER_PTR), owner(), reg(R_S0), 39, 0, SHARD_SPEED, 0x2000);
      KIT_CALL_NOADDR_WITH(2304, spawn_task_object_10, psp_load_u32(TASK_OBJECT_MANAGER_PTR), owner(), reg(R_S0), 39, 0, SHARD_SPEED, 0x6000);
      KIT_CALL_NOADDR_WITH(2305, spawn_task_object_10, psp_load_u32(TASK_OBJECT_MANAGER_PTR), owner(), reg(R_S0), 39, 0, SHARD_SPEED, 0xA000);
      KIT_CALL_NOADDR_WITH(2306, spawn_task_object_10, psp_load_u32(TASK_OBJECT_MANAGER_PTR), owner(), reg(R_S0), 39, 0, SHARD_SPEED, 0xE000);
    } else {
      KIT_CALL_NOADDR_WITH(2307, spawn_task_object_10, psp_load_u32(TASK_OBJECT_MANAGER_PTR), owner(), reg(R_S0), 39, 0, SHARD_SPEED, 0);
      KIT_CALL_NOADDR_WITH(2308, spawn_task_object_10, psp_load_u32(TASK_OBJECT_MANAGER_PTR), owner(), reg(R_S0), 39, 0, SHARD_SPEED, 0x4000);
      KIT_CALL_NOADDR_WITH(2309, spawn_task_object_10, psp_load_u32(TASK_OBJECT_MANAGER_PTR), owner(), reg(R_S0), 39, 0, SHARD_SPEED, 0x8000);
      KIT_CALL_NOADDR_WITH(2310, spawn_task_object_10, psp_load_u32(TASK_OBJECT_MANAGER_PTR), owner(), reg(R_S0), 39, 0, SHARD_SPEED, 0xC000);
    }
  } else if (kind() == 36 || kind() == 37) {
    KIT_CALL_NOADDR_WITH(2331, spawn_task_object_12, psp_load_u32(TASK_OBJECT_MANAGER_PTR), owner(), reg(R_S0), 53);
    guest_regs.f[20] = bits(0x3FA66666);
  }
  guest_regs.f[12] = (guest_regs.f[20]); KIT_CALL_NOADDR_WITH(2332, game_sub::spawn_class11_at_position, reg(R_S0), kit::sext16(yaw()), 34, 0);
  guest_regs.f[12] = (guest_regs.f[20]); KIT_CALL_NOADDR_WITH(2333, game_sub::spawn_class11_at_position_d, reg(R_S0), 24, owner_kind(), kit::sext16(yaw()), 0);
  for (reg(R_S2) = 0; reg(R_S2) <= 8; reg(R_S2) = kit::add(reg(R_S2), 4)) {
    reg(R_A0) = effect() + TASK_OBJECT_POSITION;
    reg(R_A1) = 25;
    reg(R_A2) = owner_kind();
    reg(R_A3) = reg(R_S2);
    guest_regs.f[12] = guest_regs.f[20];
    KIT_CALL_NOADDR(2334, game_sub::spawn_class11_at_position_c);
  }
  guest_regs.f[12] = (guest_regs.f[20]); KIT_CALL_NOADDR_WITH(2335, game_sub::spawn_class11_at_position_d, reg(R_S0), 27, owner_kind(), kit::sext16(yaw()), 0);
  // The class-0x08 effect scattered within -100..99 of the point in x and z.
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(reg(R_SP) + SCATTER + i, psp_load_u32(reg(R_S0) + i));
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(2336, eboot::random16);
  psp_store_float(reg(R_SP) + SCATTER, psp_load_float(reg(R_SP) + SCATTER) +
                                            static_cast<f32>(kit::as_signed(kit::sub(reg(R_V0) % 200, 100))));
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(2337, eboot::random16);
  psp_store_float(reg(R_SP) + SCATTER + 8, psp_load_float(reg(R_SP) + SCATTER + 8) +
                                                static_cast<f32>(kit::as_signed(kit::sub(reg(R_V0) % 200, 100))));
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(2338, eboot::random16);
  guest_regs.f[12] = (static_cast<f32>(reg(R_V0) % 100) / 100.0f * bits(0x3ECCCCCD) + bits(0x3F4CCCCD)) *
                     (guest_regs.f[20] * 10.0f);
  reg(R_A0) = reg(R_SP) + SCATTER;
  reg(R_A1) = 9;
  reg(R_A2) = 1;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(2339, game_sub::spawn_class08_at_position);
impact_exit:;
  KIT_LABEL(0x09b808fc);  // task_class_1_impact_exit
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09b80900);  // task_class_1_impact_exit_restore
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
