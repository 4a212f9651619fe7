// TaskEffect (TaskClass1)'s impact cases from 0x09b7fbc4 to 0x09b8051c and the impact's shared
// exit. The impact routine jumps to a case by the object's kind with its 80-byte frame live: s1 the
// object, s0 the point, s3 the phase, ra at +44, s4..s0 at +40..+24, f21 +20, f20 +16. A case
// plays the owner's sound and asks game_sub for effects when the object is in the current area,
// leaves follow-up task objects, and ends in the exit, which restores that frame. f20, s2 and s4
// are the cases' own. Game thread only.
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

namespace game::game_task {
namespace {

constexpr u32 AREA_FIELD = GAME_STATE_AREA_ID;
constexpr u32 SCATTER = 48;  // the blast's scattered point in the frame (16 bytes)
constexpr u32 POINT_EFFECT_KIND = 2;
constexpr u32 FRAGMENT_SPEED = 0xE000;   // +144 of the split's fragments
constexpr u32 SHARD_SPEED = 0xEAAC;      // +144 of the blast's shards

u32 object() { return kit::reg(R_S1); }
u32 owner() { return psp_load_u32(object() + TASK_OBJECT_OWNER); }
u32 owner_kind() { return psp_load_u8(owner() + GAME_ACTOR_KIND_BYTE); }
u32 kind() { return psp_load_u8(object() + TASK_OBJECT_KIND); }
u32 angle() { return psp_load_u32(object() + TASK_OBJECT_ANGLE_Y) & 0xFFFF; }
bool in_area() { return task_object_in_current_area(object()); }
u32 phase() { return kit::sext16(kit::reg(R_S3)); }
f32 bits(u32 b) { return std::bit_cast<f32>(b); }

}  // namespace

// The owner's sound ID at the object's position, its kind's sound byte and its draw mode, level
// LAST (calls N1, N2).
#define IMPACT_OWNER_SOUND(N, ID, LAST)                                                       \
  do {                                                                                        \
    kit::reg(R_A0) = owner();                                                                 \
    KIT_CALL_NOADDR(N##1, eboot::model_draw_flags);                                           \
    kit::reg(R_A3) = kit::reg(R_V0);                                                          \
    kit::reg(R_A0) = owner();                                                                 \
    kit::reg(R_A1) = (ID);                                                                    \
    kit::reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + owner_kind()));          \
    kit::reg(R_T0) = 0;                                                                       \
    kit::reg(R_T1) = object() + TASK_OBJECT_POSITION;                                         \
    kit::reg(R_T2) = (LAST);                                                                  \
    KIT_CALL_NOADDR(N##2, actor_request_sound);                                               \
  } while (0)

// A TaskClass2 of KIND at the point (call N).
#define IMPACT_CLASS2(N, KIND)                                  \
  do {                                                          \
    kit::reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);     \
    kit::reg(R_A1) = owner();                                   \
    kit::reg(R_A2) = kit::reg(R_S0);                            \
    kit::reg(R_A3) = (KIND);                                    \
    KIT_CALL_NOADDR(N, spawn_task_object_12);                   \
  } while (0)

// spawn_class11_at_position_d (point, VARIANT, owner kind, angle, 0, SIZE) (call N).
#define IMPACT_CLASS11_D(N, VARIANT, SIZE)                          \
  do {                                                              \
    kit::reg(R_A0) = kit::reg(R_S0);                                \
    kit::reg(R_A1) = (VARIANT);                                     \
    kit::reg(R_A2) = owner_kind();                                  \
    kit::reg(R_A3) = kit::sext16(angle());                          \
    kit::reg(R_T0) = 0;                                             \
    guest_regs.f[12] = (SIZE);                                      \
    KIT_CALL_NOADDR(N, game_sub::spawn_class11_at_position_d);      \
  } while (0)

// spawn_class11_at_position (point, angle, VARIANT, 0, SIZE) (call N).
#define IMPACT_CLASS11(N, VARIANT, SIZE)                            \
  do {                                                              \
    kit::reg(R_A0) = kit::reg(R_S0);                                \
    kit::reg(R_A1) = kit::sext16(angle());                          \
    kit::reg(R_A2) = (VARIANT);                                     \
    kit::reg(R_A3) = 0;                                             \
    guest_regs.f[12] = (SIZE);                                      \
    KIT_CALL_NOADDR(N, game_sub::spawn_class11_at_position);        \
  } while (0)

// The camera's point effect of kind 2 at the point (call N).
#define IMPACT_CAMERA(N)                                          \
  do {                                                            \
    kit::reg(R_A0) = psp_load_u32(CAMERA_PTR);                    \
    kit::reg(R_A1) = POINT_EFFECT_KIND;                           \
    kit::reg(R_A2) = kit::reg(R_S0);                              \
    KIT_CALL_NOADDR(N, eboot::camera_point_effect_start);         \
  } while (0)

// A class-0x14 burst at the point of SIZE (call N).
#define IMPACT_CLASS14(N, SIZE)                                       \
  do {                                                                \
    kit::reg(R_A0) = 0;                                               \
    kit::reg(R_A1) = 1;                                               \
    kit::reg(R_A2) = 30;                                              \
    kit::reg(R_A3) = 0;                                               \
    kit::reg(R_T0) = kit::reg(R_S0);                                  \
    guest_regs.f[12] = (SIZE);                                        \
    KIT_CALL_NOADDR(N, game_sub::spawn_class14_at_entity_point_b);    \
  } while (0)

// A fragment of KIND at the point with the angle s2 + TURN (call N).
#define IMPACT_FRAGMENT(N, KIND, TURN)                                 \
  do {                                                                 \
    kit::reg(R_A0) = object();                                         \
    kit::reg(R_A1) = owner();                                          \
    kit::reg(R_A2) = (KIND);                                           \
    kit::reg(R_A3) = 0;                                                \
    kit::reg(R_T0) = kit::reg(R_S0);                                   \
    kit::reg(R_T1) = FRAGMENT_SPEED;                                   \
    kit::reg(R_T2) = kit::add(kit::reg(R_S2), (TURN)) & 0xFFFF;        \
    KIT_CALL_NOADDR(N, task_class_1_spawn_child);                      \
  } while (0)

// A shard of the kind-38 blast at owner yaw + TURN (call N).
#define IMPACT_SHARD(N, TURN)                                      \
  do {                                                             \
    kit::reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);        \
    kit::reg(R_A1) = owner();                                      \
    kit::reg(R_A2) = kit::reg(R_S0);                               \
    kit::reg(R_A3) = 39;                                           \
    kit::reg(R_T0) = 0;                                            \
    kit::reg(R_T1) = SHARD_SPEED;                                  \
    kit::reg(R_T2) = (TURN);                                       \
    KIT_CALL_NOADDR(N, spawn_task_object_10);                      \
  } while (0)

// 0x09b7fbc4 task_class_1_impact_burst_a: the owner's sound 58, then the burst.
KIT_ENTRIES(task_class_1_impact_burst_a);
KIT_BODY(task_class_1_impact_burst_a) {
  KIT_BEGIN(task_class_1_impact_burst_a);
  if (in_area()) IMPACT_OWNER_SOUND(1, 58, 1);
  kit::reg(R_S2) = AREA_FIELD;
  KIT_TAIL(task_class_1_impact_burst_kind_entry);
  KIT_END();
}

// 0x09b7fc3c task_class_1_impact_burst_b: the owner's sound 37, then the burst.
KIT_ENTRIES(task_class_1_impact_burst_b);
KIT_BODY(task_class_1_impact_burst_b) {
  KIT_BEGIN(task_class_1_impact_burst_b);
  if (in_area()) IMPACT_OWNER_SOUND(1, 37, 1);
  kit::reg(R_S2) = AREA_FIELD;
  KIT_TAIL(task_class_1_impact_burst_kind_entry);
  KIT_END();
}

// 0x09b7fcac task_class_1_impact_burst_kind_entry: s2 = the area field; v1 = the kind.
KIT_BODY(task_class_1_impact_burst_kind_entry) {
  KIT_ENTER(task_class_1_impact_burst_kind_entry);
  kit::reg(R_V1) = kind();
  KIT_TAIL(task_class_1_impact_burst);
}

// 0x09b7fcb0 task_class_1_impact_burst: v1 = the kind, s2 = the GameState's area field. Two
// class-0x11 effects sized by the kind (1.5 for 26, 1.8 for 27) in the current area, and always
// the kind's TaskClass2 (46, 48 or 12). s4 keeps the kind, f20 the size.
KIT_ENTRIES(task_class_1_impact_burst);
KIT_BODY(task_class_1_impact_burst) {
  KIT_BEGIN(task_class_1_impact_burst);
  kit::reg(R_S4) = kit::reg(R_V1);
  guest_regs.f[20] = kit::reg(R_S4) == 26 ? 1.5f : (kit::reg(R_S4) == 27 ? bits(0x3FE66666) : 1.0f);
  if (psp_load_u16(kit::add(psp_load_u32(GAME_STATE_PTR), kit::reg(R_S2))) ==
      psp_load_u16(object() + TASK_OBJECT_AREA_ID)) {
    IMPACT_CLASS11(1, 16, guest_regs.f[20]);
    IMPACT_CLASS11_D(2, 15, bits(0x3F99999A) * guest_regs.f[20]);
  }
  IMPACT_CLASS2(3, kit::reg(R_S4) == 26 ? 46 : (kit::reg(R_S4) == 27 ? 48 : 12));
  KIT_TAIL(task_class_1_impact_exit);
  KIT_END();
}

// 0x09b7fdc4 task_class_1_impact_class04_pair: in the current area the owner's sound 29 and two
// class-0x04 effects (variants 1 and 2).
KIT_ENTRIES(task_class_1_impact_class04_pair);
KIT_BODY(task_class_1_impact_class04_pair) {
  KIT_BEGIN(task_class_1_impact_class04_pair);
  if (in_area()) {
    IMPACT_OWNER_SOUND(1, 29, 1);
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = 1;
    kit::reg(R_A2) = owner_kind();
    guest_regs.f[12] = 1.0f;
    KIT_CALL_NOADDR(2, game_sub::spawn_class04_at_position);
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = 2;
    kit::reg(R_A2) = owner_kind();
    guest_regs.f[12] = 1.0f;
    KIT_CALL_NOADDR(3, game_sub::spawn_class04_at_position);
  }
  KIT_TAIL(task_class_1_impact_exit);
  KIT_END();
}

// 0x09b7fe6c task_class_1_impact_by_phase: a class-0x11 effect by the phase (19 for 1 and 2, 20
// for 0) in the current area; phase 0 also leaves a TaskClass2 of kind 17 wherever it is.
KIT_ENTRIES(task_class_1_impact_by_phase);
KIT_BODY(task_class_1_impact_by_phase) {
  KIT_BEGIN(task_class_1_impact_by_phase);
  if (phase() <= 2) {
    if (in_area()) {
      kit::reg(R_A0) = kit::reg(R_S0);
      kit::reg(R_A1) = phase() == 0 ? 20 : 19;
      kit::reg(R_A2) = owner_kind();
      guest_regs.f[12] = 1.0f;
      KIT_CALL_NOADDR(1, game_sub::spawn_class11_at_position_b);
    }
    if (phase() == 0) IMPACT_CLASS2(2, 17);
  }
  KIT_TAIL(task_class_1_impact_exit);
  KIT_END();
}

// 0x09b7ff48 task_class_1_impact_class12_a: a class-0x12 effect (9, 1, 1) in the current area.
KIT_ENTRIES(task_class_1_impact_class12_a);
KIT_BODY(task_class_1_impact_class12_a) {
  KIT_BEGIN(task_class_1_impact_class12_a);
  if (in_area()) {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = 9;
    kit::reg(R_A2) = 1;
    kit::reg(R_A3) = 1;
    KIT_CALL_NOADDR(1, game_sub::spawn_class12_at_position);
  }
  KIT_TAIL(task_class_1_impact_exit);
  KIT_END();
}

// 0x09b7ff8c task_class_1_impact_class12_b: a class-0x12 effect (9, 7, 1) in the current area.
KIT_ENTRIES(task_class_1_impact_class12_b);
KIT_BODY(task_class_1_impact_class12_b) {
  KIT_BEGIN(task_class_1_impact_class12_b);
  if (in_area()) {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = 9;
    kit::reg(R_A2) = 7;
    kit::reg(R_A3) = 1;
    KIT_CALL_NOADDR(1, game_sub::spawn_class12_at_position);
  }
  KIT_TAIL(task_class_1_impact_exit);
  KIT_END();
}

// 0x09b7ffd0 task_class_1_impact_class12_sized: a class-0x12 effect sized by the size index
// +139 (table 0x09c015e8) in the current area.
KIT_ENTRIES(task_class_1_impact_class12_sized);
KIT_BODY(task_class_1_impact_class12_sized) {
  KIT_BEGIN(task_class_1_impact_class12_sized);
  if (in_area()) {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = 9;
    kit::reg(R_A2) = 1;
    guest_regs.f[12] = psp_load_float(VARIANT_SIZE_FACTORS + 4 * psp_load_u8(object() + TASK_EFFECT_VARIANT));
    KIT_CALL_NOADDR(1, game_sub::spawn_class12_at_position_b);
  }
  KIT_TAIL(task_class_1_impact_exit);
  KIT_END();
}

// 0x09b80028 task_class_1_impact_quake_burst: in the current area the owner's sound 37, the
// camera's point effect, a class-0x0e effect at the object itself and a class-0x11 effect; always
// a TaskClass2 of kind 25.
KIT_ENTRIES(task_class_1_impact_quake_burst);
KIT_BODY(task_class_1_impact_quake_burst) {
  KIT_BEGIN(task_class_1_impact_quake_burst);
  if (in_area()) IMPACT_OWNER_SOUND(1, 37, 1);
  if (in_area()) {
    IMPACT_CAMERA(2);
    kit::reg(R_A0) = object() + TASK_OBJECT_POSITION;
    kit::reg(R_A1) = 0;
    guest_regs.f[12] = 1.5f;
    KIT_CALL_NOADDR(3, game_sub::spawn_class0e_at_position_b);
    IMPACT_CLASS11_D(4, 15, bits(0x3FE66667));
  }
  IMPACT_CLASS2(5, 25);
  KIT_TAIL(task_class_1_impact_exit);
  KIT_END();
}

// 0x09b8012c task_class_1_impact_split: in the current area the camera's point effect, a
// class-0x1c effect, the owner's sound 23 (level 14) and for kind 32 a small class-0x14 burst;
// then by kind: 32 a large burst and four kind-33 fragments a quarter turn apart, 30 and 34 two
// kind-31 fragments and a small burst, 15 three kind-16 fragments. s2 keeps the angle.
KIT_ENTRIES(task_class_1_impact_split);
KIT_BODY(task_class_1_impact_split) {
  KIT_BEGIN(task_class_1_impact_split);
  if (in_area()) {
    IMPACT_CAMERA(1);
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = 5;
    kit::reg(R_A2) = owner_kind();
    guest_regs.f[12] = 1.0f;
    KIT_CALL_NOADDR(2, game_sub::spawn_class1c_at_position);
    IMPACT_OWNER_SOUND(3, 23, 14);
    if (kind() == 32) IMPACT_CLASS14(4, 3.0f);
  }
  kit::reg(R_S2) = angle();
  if (kind() == 32) {
    IMPACT_CLASS14(5, 5.0f);
    IMPACT_FRAGMENT(6, 33, 0);
    IMPACT_FRAGMENT(7, 33, 0x4000);
    IMPACT_FRAGMENT(8, 33, 0x8000);
    IMPACT_FRAGMENT(9, 33, 0xC000);
  } else if (kind() == 30 || kind() == 34) {
    IMPACT_FRAGMENT(10, 31, 0x3000);
    IMPACT_FRAGMENT(11, 31, 0xD000);
    IMPACT_CLASS14(12, 3.0f);
  } else if (kind() == 15) {
    IMPACT_FRAGMENT(13, 16, 0);
    IMPACT_FRAGMENT(14, 16, 0x6000);
    IMPACT_FRAGMENT(15, 16, 0xA000);
  }
  KIT_TAIL(task_class_1_impact_exit);
  KIT_END();
}

// 0x09b803f0 task_class_1_impact_class1c_a: in the current area a class-0x1c effect (14) at the
// angle, and on phase 0 the owner's sound 61.
KIT_ENTRIES(task_class_1_impact_class1c_a);
KIT_BODY(task_class_1_impact_class1c_a) {
  KIT_BEGIN(task_class_1_impact_class1c_a);
  if (in_area()) {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = kit::sext16(angle());
    kit::reg(R_A2) = 14;
    kit::reg(R_A3) = owner_kind();
    guest_regs.f[12] = 1.0f;
    KIT_CALL_NOADDR(1, game_sub::managed_object_spawn_class_c);
    if (phase() == 0) IMPACT_OWNER_SOUND(2, 61, 1);
  }
  KIT_TAIL(task_class_1_impact_exit);
  KIT_END();
}

// 0x09b8048c task_class_1_impact_class1c_b: in the current area the owner's sound 28 and a
// class-0x1c effect (30, size 2.0) at the angle.
KIT_ENTRIES(task_class_1_impact_class1c_b);
KIT_BODY(task_class_1_impact_class1c_b) {
  KIT_BEGIN(task_class_1_impact_class1c_b);
  if (in_area()) {
    IMPACT_OWNER_SOUND(1, 28, 1);
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = kit::sext16(angle());
    kit::reg(R_A2) = 30;
    kit::reg(R_A3) = owner_kind();
    guest_regs.f[12] = 2.0f;
    KIT_CALL_NOADDR(2, game_sub::managed_object_spawn_class_c);
  }
  KIT_TAIL(task_class_1_impact_exit);
  KIT_END();
}

// 0x09b8051c task_class_1_impact_blast: in the current area the owner's sound 37 (level 14), the
// kind's follow-ups (38: a TaskClass2 of 57 and four shards; 36, 37: a TaskClass2 of 53) and six
// class-0x11 effects and a scattered class-0x08 one sized by the kind's scale f (f20). The shared
// exit of the impact cases follows as its inner entries.
KIT_ENTRIES(task_class_1_impact_blast, inner(0x09b808fc), inner(0x09b80900));
KIT_BODY(task_class_1_impact_blast) {
  KIT_BEGIN(task_class_1_impact_blast);
  if (in_area()) IMPACT_OWNER_SOUND(1, 37, 14);
  if (!in_area()) goto impact_exit;
  // A kind without a scale of its own gets 1.0, not whatever f20 held.
  guest_regs.f[20] = 1.0f;
  if (kind() == 38) {
    IMPACT_CLASS2(2, 57);
    guest_regs.f[20] = bits(0x3F99999A);
    if (psp_load_u8(object() + TASK_EFFECT_LEVEL) == 0) {
      IMPACT_SHARD(3, 0x2000);
      IMPACT_SHARD(4, 0x6000);
      IMPACT_SHARD(5, 0xA000);
      IMPACT_SHARD(6, 0xE000);
    } else {
      IMPACT_SHARD(7, 0);
      IMPACT_SHARD(8, 0x4000);
      IMPACT_SHARD(9, 0x8000);
      IMPACT_SHARD(10, 0xC000);
    }
  } else if (kind() == 36 || kind() == 37) {
    IMPACT_CLASS2(31, 53);
    guest_regs.f[20] = bits(0x3FA66666);
  }
  IMPACT_CLASS11(32, 34, guest_regs.f[20]);
  IMPACT_CLASS11_D(33, 24, guest_regs.f[20]);
  for (kit::reg(R_S2) = 0; kit::reg(R_S2) <= 8; kit::reg(R_S2) = kit::add(kit::reg(R_S2), 4)) {
    kit::reg(R_A0) = object() + TASK_OBJECT_POSITION;
    kit::reg(R_A1) = 25;
    kit::reg(R_A2) = owner_kind();
    kit::reg(R_A3) = kit::reg(R_S2);
    guest_regs.f[12] = guest_regs.f[20];
    KIT_CALL_NOADDR(34, game_sub::spawn_class11_at_position_c);
  }
  IMPACT_CLASS11_D(35, 27, guest_regs.f[20]);
  // The class-0x08 effect scattered within -100..99 of the point in x and z.
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(kit::reg(R_SP) + SCATTER + i, psp_load_u32(kit::reg(R_S0) + i));
  kit::reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  kit::reg(R_A1) = 1;
  KIT_CALL_NOADDR(36, eboot::random16);
  psp_store_float(kit::reg(R_SP) + SCATTER, psp_load_float(kit::reg(R_SP) + SCATTER) +
                                                static_cast<f32>(kit::as_signed(kit::sub(kit::reg(R_V0) % 200, 100))));
  kit::reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  kit::reg(R_A1) = 1;
  KIT_CALL_NOADDR(37, eboot::random16);
  psp_store_float(kit::reg(R_SP) + SCATTER + 8, psp_load_float(kit::reg(R_SP) + SCATTER + 8) +
                                                    static_cast<f32>(kit::as_signed(kit::sub(kit::reg(R_V0) % 200, 100))));
  kit::reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  kit::reg(R_A1) = 1;
  KIT_CALL_NOADDR(38, eboot::random16);
  guest_regs.f[12] = (static_cast<f32>(kit::reg(R_V0) % 100) / 100.0f * bits(0x3ECCCCCD) + bits(0x3F4CCCCD)) *
                     (guest_regs.f[20] * 10.0f);
  kit::reg(R_A0) = kit::reg(R_SP) + SCATTER;
  kit::reg(R_A1) = 9;
  kit::reg(R_A2) = 1;
  kit::reg(R_A3) = 0;
  KIT_CALL_NOADDR(39, game_sub::spawn_class08_at_position);
impact_exit:
  KIT_LABEL(0x09b808fc);  // task_class_1_impact_exit
  kit::restore(R_RA, 44);
  KIT_LABEL(0x09b80900);  // task_class_1_impact_exit_restore
  kit::restore(R_S4, 40);
  kit::restore(R_S3, 36);
  kit::restore(R_S2, 32);
  kit::restore(R_S1, 28);
  kit::restore(R_S0, 24);
  guest_regs.f[21] = psp_load_float(kit::reg(R_SP) + 20);
  guest_regs.f[20] = psp_load_float(kit::reg(R_SP) + 16);
  kit::frame_close(80);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
