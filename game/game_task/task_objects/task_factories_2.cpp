// The second set of task-object factories (class codes 23 to 52), the temporary-object runner,
// and the small class routines the factories need: the class-2 and class-4
// constructors and the constructors and initialisers of classes 26, 27 and 48. Each factory takes
// its block from the TaskObjectManager's heap, clears, places and constructs it and hands it to
// the class's initialiser, which links it; a refused owner or a full heap makes nothing. The
// monster members reach their overlay's constructor and initialiser by address in the monster
// slot. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/task_objects/task_factory_steps.h"
#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/task_object_manager.h"
#include "game_records/game_task/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

// The monster overlays' task-object classes, at fixed addresses of the monster slot. em55 and
// em59 share the offsets +0x80 and +0x118.
constexpr u32 EM40_CONSTRUCT = 0x09D2EF20;
constexpr u32 EM40_INIT = 0x09D2EFB8;
constexpr u32 EM54_CODE29_INIT = 0x09D1A2E0;
constexpr u32 EM54_CODE30_CONSTRUCT = 0x09D1D050;
constexpr u32 EM54_CODE30_INIT = 0x09D1D0E8;
constexpr u32 EM54_CODE35_CONSTRUCT = 0x09D1D798;
constexpr u32 EM54_CODE35_INIT = 0x09D1D830;
constexpr u32 EM54_CODE39_INIT = 0x09D1E018;
constexpr u32 SLOT_CONSTRUCT_80 = 0x09D1A200;  // em55 code 31, em59 code 40
constexpr u32 SLOT_INIT_118 = 0x09D1A298;
constexpr u32 EM58_CONSTRUCT = 0x09D258F0;
constexpr u32 EM58_INIT = 0x09D25988;
constexpr u32 EM75_CODE42_CONSTRUCT = 0x09D4B280;
constexpr u32 EM75_CODE42_INIT = 0x09D4B318;
constexpr u32 EM75_CODE43_CONSTRUCT = 0x09D4C1A0;
constexpr u32 EM75_CODE43_INIT = 0x09D4C240;
constexpr u32 EM75_CODE44_CONSTRUCT = 0x09D4C9B0;
constexpr u32 EM75_CODE44_INIT = 0x09D4CA68;
constexpr u32 EM75_CODE45_CONSTRUCT = 0x09D4EF60;
constexpr u32 EM75_CODE45_INIT = 0x09D4EFF8;
constexpr u32 EM75_CODE52_CONSTRUCT = 0x09D4F970;
constexpr u32 EM75_CODE52_INIT = 0x09D4FA60;
constexpr u32 EM83_CONSTRUCT = 0x09D2B0C0;
constexpr u32 EM83_INIT = 0x09D2B158;
constexpr u32 EM82_INIT = 0x09D303B8;

// Tables the factories store after the base constructor.
constexpr u32 ATTACK_EFFECT_SIZE = 2800;

// Class tables of the constructors of this file.

constexpr u32 TEMPORARY_SIZE = 256;

// GameActor fields the initialisers copy.
constexpr u32 HALF_TURN = 0x8000;

}  // namespace

// 0x09b65130 spawn_task_object_24: (a1 owner, a2 kind), owner test, 224 bytes, code 23.
TF_SMALL_OWN(spawn_task_object_24, TF_AREA_TEST(R_S1), 224, motion_hit_task_construct, motion_hit_task_init)

// 0x09b65238 spawn_task_object_em40: (a1 owner, a2 kind), owner test, 224 bytes, em40's code 25.
TF_SMALL_MONSTER(spawn_task_object_em40, TF_AREA_TEST(R_S1), 224, EM40_CONSTRUCT, EM40_INIT)

// 0x09b65300 spawn_task_object_25: (a1 owner, a2 kind), owner test, 224 bytes, code 26.
TF_SMALL_OWN(spawn_task_object_25, TF_AREA_TEST(R_S1), 224, motion_hit_at_owner_construct, motion_hit_at_owner_init)

// 0x09b653c8 spawn_task_object_26: as spawn_task_object_25 with 256 bytes, code 27.
TF_SMALL_OWN(spawn_task_object_26, TF_AREA_TEST(R_S1), 256, motion_hit_phased_construct, motion_hit_phased_init)

// 0x09b65490 spawn_task_object_27: (a1 owner, a2 kind as its low byte, a3), owner test, 304
// bytes, code 28.
KIT_ENTRIES(spawn_task_object_27);
KIT_BODY(spawn_task_object_27) {
  TF_OPEN_MEDIUM(spawn_task_object_27);
  kit::reg(R_S3) &= 0xFF;
  TF_AREA_TEST(R_S4);
  TF_ALLOCATE(R_S5, 304);
  TF_CONSTRUCT(R_S5, thrown_projectile_construct);
  TF_ARGS_MEDIUM();
  KIT_CALL_NOADDR(6, thrown_projectile_init);
  TF_CLOSE_MEDIUM();
}

// 0x09b65568 spawn_task_object_em54_a: (a1 owner, a2 joint, a3 kind, t0, t1, t2), owner test,
// 736 bytes, em54's code 29 over the resident table.
KIT_ENTRIES(spawn_task_object_em54_a);
KIT_BODY(spawn_task_object_em54_a) {
  TF_OPEN_MEDIUM(spawn_task_object_em54_a);
  TF_AREA_TEST(R_S4);
  TF_ALLOCATE(R_S5, 736);
  TF_CONSTRUCT_BASE(R_S5, EM54_CODE29_TABLE);
  TF_ARGS_MEDIUM();
  TF_INIT_AT(EM54_CODE29_INIT);
  TF_CLOSE_MEDIUM();
}

// 0x09b65678 spawn_task_object_em54_b: (a1 owner, a2 kind), owner test, 224 bytes, em54's code 30.
TF_SMALL_MONSTER(spawn_task_object_em54_b, TF_AREA_TEST(R_S1), 224, EM54_CODE30_CONSTRUCT, EM54_CODE30_INIT)

// 0x09b65740 spawn_task_object_em55: (a1 owner, a2 kind), owner test, 224 bytes, em55's code 31.
TF_SMALL_MONSTER(spawn_task_object_em55, TF_AREA_TEST(R_S1), 224, SLOT_CONSTRUCT_80, SLOT_INIT_118)

// 0x09b65808 spawn_task_object_em58: (a1 owner, a2 kind), no owner test, 224 bytes, em58's code 32.
TF_SMALL_MONSTER(spawn_task_object_em58, TF_NO_AREA_TEST, 224, EM58_CONSTRUCT, EM58_INIT)

// 0x09b658b8 spawn_task_object_28: (a1 owner, a2 kind, a3, t0, t1), owner test, 2,800 bytes,
// code 33 over its table.
TF_MEDIUM_INLINE(spawn_task_object_28, TF_AREA_TEST(R_S4), ATTACK_EFFECT_SIZE, ATTACK_EFFECT_TABLE, attack_effect_init)

// 0x09b659b8 spawn_task_object_28b: (a1 actor, a2 area, a3, t0), no owner test, code 33 persistent.
TF_MEDIUM_INLINE(spawn_task_object_28b, TF_NO_AREA_TEST, ATTACK_EFFECT_SIZE, ATTACK_EFFECT_TABLE,
                 attack_effect_init_area)

// 0x09b65a90 spawn_task_object_29: (a1 owner, a2 kind), owner test, 224 bytes, code 34.
TF_SMALL_OWN(spawn_task_object_29, TF_AREA_TEST(R_S1), 224, motion_bound_construct, motion_bound_init)

// 0x09b65b58 spawn_task_object_30: (a1 owner, a2 kind, a3, t0, t1, t2), no owner test, code 33
// with its tag.
TF_MEDIUM_INLINE(spawn_task_object_30, TF_NO_AREA_TEST, ATTACK_EFFECT_SIZE, ATTACK_EFFECT_TABLE,
                 attack_effect_init_timed)

// 0x09b65c50 spawn_task_object_em54_c: (a1 owner, a2 kind), owner test, 224 bytes, em54's code 35.
TF_SMALL_MONSTER(spawn_task_object_em54_c, TF_AREA_TEST(R_S1), 224, EM54_CODE35_CONSTRUCT, EM54_CODE35_INIT)

// 0x09b65d18 spawn_task_object_31: (a1 owner, a2 kind), owner test, 224 bytes, code 36.
TF_SMALL_OWN(spawn_task_object_31, TF_AREA_TEST(R_S1), 224, motion_case_construct, motion_case_init)

// 0x09b65de0 spawn_task_object_32: (a1 a position, a2 kind, a3), no owner test, 224 bytes, code 37.
TF_MEDIUM_OWN(spawn_task_object_32, TF_NO_AREA_TEST, 224, timed_point_construct, timed_point_init)

// 0x09b65ea0 spawn_task_object_33: (a1 owner, a2 kind), owner test, 288 bytes, code 38.
TF_SMALL_OWN(spawn_task_object_33, TF_AREA_TEST(R_S1), 288, joint_segment_construct, joint_segment_init)

// 0x09b65f68 spawn_task_object_em54_d: (a1 owner, a2 kind as its low byte, a3, t0), owner test,
// 288 bytes, em54's code 39 over the resident table.
KIT_ENTRIES(spawn_task_object_em54_d);
KIT_BODY(spawn_task_object_em54_d) {
  TF_OPEN_MEDIUM(spawn_task_object_em54_d);
  kit::reg(R_S3) &= 0xFF;
  TF_AREA_TEST(R_S4);
  TF_ALLOCATE(R_S5, 288);
  TF_CONSTRUCT_BASE(R_S5, EM54_CODE39_TABLE);
  TF_ARGS_MEDIUM();
  TF_INIT_AT(EM54_CODE39_INIT);
  TF_CLOSE_MEDIUM();
}

// 0x09b66058 spawn_task_object_em59: (a1 owner, a2 kind), owner test, 224 bytes, em59's code 40
// at the slot offsets em55 uses too.
TF_SMALL_MONSTER(spawn_task_object_em59, TF_AREA_TEST(R_S1), 224, SLOT_CONSTRUCT_80, SLOT_INIT_118)

// 0x09b66120 spawn_task_object_34: (a1 owner, a2 kind), owner test, 224 bytes, code 41.
TF_SMALL_OWN(spawn_task_object_34, TF_AREA_TEST(R_S1), 224, slot_motion_construct, slot_motion_init)

// 0x09b661e8 spawn_task_object_em75_a: (a1 owner, a2 kind), owner test, 224 bytes, em75's code 42.
TF_SMALL_MONSTER(spawn_task_object_em75_a, TF_AREA_TEST(R_S1), 224, EM75_CODE42_CONSTRUCT, EM75_CODE42_INIT)

// 0x09b662b0 spawn_task_object_em75_b: (a1 owner, a2 kind), owner test, 240 bytes, em75's code 43.
TF_SMALL_MONSTER(spawn_task_object_em75_b, TF_AREA_TEST(R_S1), 240, EM75_CODE43_CONSTRUCT, EM75_CODE43_INIT)

// 0x09b66378 spawn_task_object_em75_c: (a1 owner, a2, a3 kind, t0, t1, t2, f12, f13), owner test,
// 352 bytes, em75's code 44.
KIT_ENTRIES(spawn_task_object_em75_c);
KIT_BODY(spawn_task_object_em75_c) {
  TF_OPEN_FLOAT(spawn_task_object_em75_c);
  TF_AREA_TEST(R_S4);
  TF_ALLOCATE(R_S5, 352);
  TF_CONSTRUCT_AT(R_S5, EM75_CODE44_CONSTRUCT);
  TF_ARGS_FLOAT();
  TF_INIT_AT(EM75_CODE44_INIT);
  TF_CLOSE_FLOAT();
}

// 0x09b664a0 spawn_task_object_em75_d: (a1 owner, a2 position, a3 flag, f12), owner test, 240
// bytes, em75's code 45.
KIT_ENTRIES(spawn_task_object_em75_d);
KIT_BODY(spawn_task_object_em75_d) {
  TF_OPEN_FLOAT(spawn_task_object_em75_d);
  TF_AREA_TEST(R_S4);
  TF_ALLOCATE(R_S5, 240);
  TF_CONSTRUCT_AT(R_S5, EM75_CODE45_CONSTRUCT);
  TF_ARGS_FLOAT();
  TF_INIT_AT(EM75_CODE45_INIT);
  TF_CLOSE_FLOAT();
}

// 0x09b66588 spawn_task_object_em83: (a1 owner, a2 kind), owner test, 224 bytes, em83's code 46.
TF_SMALL_MONSTER(spawn_task_object_em83, TF_AREA_TEST(R_S1), 224, EM83_CONSTRUCT, EM83_INIT)

// 0x09b66650 spawn_task_object_em82: (a1 owner, a2 kind), owner test, 256 bytes, em82's code 47
// over the resident table.
KIT_ENTRIES(spawn_task_object_em82);
KIT_BODY(spawn_task_object_em82) {
  TF_OPEN_SMALL(spawn_task_object_em82);
  TF_AREA_TEST(R_S1);
  TF_ALLOCATE(R_S2, 256);
  TF_CONSTRUCT_BASE(R_S2, EM82_TABLE);
  TF_ARGS_SMALL();
  TF_INIT_AT(EM82_INIT);
  TF_CLOSE_SMALL();
}

// 0x09b66720 spawn_task_object_35: (a1 owner, a2 kind), owner test, 224 bytes, code 48. v0 = the
// object, 0 when none was made (its caller reads it).
TF_SMALL_OWN(spawn_task_object_35, TF_AREA_TEST(R_S1), 224, player_bonus_construct, player_bonus_init)

// 0x09b667f0 spawn_task_object_36: (a1 owner, a2 kind), owner test, 240 bytes, code 49.
TF_SMALL_OWN(spawn_task_object_36, TF_AREA_TEST(R_S1), 240, carried_object_construct, carried_object_init)

// 0x09b668b8 spawn_task_object_36b: (a1 owner, a2 position, a3 kind, t0 area), no owner test,
// 336 bytes: the placed-object base constructor, then code 50's table.
KIT_ENTRIES(spawn_task_object_36b);
KIT_BODY(spawn_task_object_36b) {
  TF_OPEN_MEDIUM(spawn_task_object_36b);
  TF_ALLOCATE(R_S5, 336);
  TF_CONSTRUCT(R_S5, task_placed_object_construct);
  psp_store_u32(kit::reg(R_S5) + TASK_OBJECT_VTABLE, PLACED_OBJECT_TABLE);
  TF_ARGS_MEDIUM();
  KIT_CALL_NOADDR(6, placed_object_init);
  TF_CLOSE_MEDIUM();
}

// 0x09b66990 spawn_task_object_37: (a1 owner, a2 kind, a3, f12), owner test, 304 bytes, code 51.
KIT_ENTRIES(spawn_task_object_37);
KIT_BODY(spawn_task_object_37) {
  TF_OPEN_FLOAT(spawn_task_object_37);
  TF_AREA_TEST(R_S4);
  TF_ALLOCATE(R_S5, 304);
  TF_CONSTRUCT(R_S5, arc_projectile_construct);
  TF_ARGS_FLOAT();
  KIT_CALL_NOADDR(6, arc_projectile_init);
  TF_CLOSE_FLOAT();
}

// 0x09b66a78 spawn_task_object_em75_e: (a1 owner, a2 kind, a3, t0, t1, t2), owner test, 336
// bytes, em75's code 52.
TF_MEDIUM_MONSTER(spawn_task_object_em75_e, TF_AREA_TEST(R_S4), 336, EM75_CODE52_CONSTRUCT, EM75_CODE52_INIT)

// 0x09b651f8 run_temporary_task_object: a1 actor. A 256-byte object in the frame (+16..+271, not
// cleared), constructed, run on the actor and destroyed with a flag of -1; nothing of it is linked
// or left. a1 lives in s0.
constexpr kit::frame_layout RUN_TEMPORARY_TASK_OBJECT_FRAME{16 + TEMPORARY_SIZE, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(run_temporary_task_object);
KIT_BODY(run_temporary_task_object) {
  KIT_BEGIN(run_temporary_task_object);
  KIT_FRAME_OPEN(RUN_TEMPORARY_TASK_OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A1);
  kit::reg(R_A0) = kit::reg(R_SP) + 16;
  KIT_CALL_NOADDR(1, shot_projectile_construct);
  kit::reg(R_A0) = kit::reg(R_SP) + 16;
  kit::reg(R_A1) = kit::reg(R_S0);
  KIT_CALL_NOADDR(2, shot_projectile_init);
  kit::reg(R_A0) = kit::reg(R_SP) + 16;
  kit::reg(R_A1) = 0xFFFFFFFF;
  KIT_CALL_NOADDR(3, shot_projectile_destruct);
  KIT_FRAME_RETURN();
  KIT_END();
}

// A class constructor of this stretch: the base constructor, then the class's table; v0 = the
// object. The object lives in s0.
constexpr kit::frame_layout CLASS_CONSTRUCT_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
#define CLASS_CONSTRUCT(F, TABLE)                                  \
  KIT_ENTRIES(F);                                                  \
  KIT_BODY(F) {                                                    \
    KIT_BEGIN(F);                                                  \
    KIT_FRAME_OPEN(CLASS_CONSTRUCT_FRAME);                         \
    kit::reg(R_S0) = kit::reg(R_A0);                               \
    KIT_CALL_NOADDR(1, task_object_construct);                     \
    psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_VTABLE, (TABLE));   \
    kit::reg(R_V0) = kit::reg(R_S0);                               \
    KIT_FRAME_RETURN();                                            \
    KIT_END();                                                     \
  }

// 0x09b80f00 task_class_2_construct: a0 object; class 2's table. v0 = a0.
CLASS_CONSTRUCT(task_class_2_construct, TASK_CLASS_2_TABLE)

// 0x09b89268 task_class_4_construct: a0 object; class 4's table. v0 = a0.
CLASS_CONSTRUCT(task_class_4_construct, TASK_CLASS_4_TABLE)

// 0x09b8f850 motion_hit_phased_construct: a0 object; class 27's table. v0 = a0.
CLASS_CONSTRUCT(motion_hit_phased_construct, TASK_CODE27_TABLE)

// 0x09b9d018 player_bonus_construct: a0 object; class 48's table. v0 = a0.
CLASS_CONSTRUCT(player_bonus_construct, TASK_CODE48_TABLE)

namespace {

// What every initialiser of these classes does with its owner and kind: class code, kind,
// owner, its player slot, state byte, yaw and area, then the link at the head of the manager's
// list. The yaw may be given turned.
void init_from_owner(u32 object, u32 owner, u32 kind, u32 code, u32 yaw) {
  psp_store_u8(object + TASK_OBJECT_CLASS_CODE, code);
  psp_store_u8(object + TASK_OBJECT_KIND, kind);
  psp_store_u32(object + TASK_OBJECT_OWNER, owner);
  psp_store_u8(object + TASK_OBJECT_OWNER_INDEX, psp_load_u16(owner + PLAYER_CHARACTER_PLAYER_INDEX) & 0xFF);
  psp_store_u8(object + TASK_OBJECT_OWNER_STATE, psp_load_u8(owner + PLAYER_CHARACTER_CATEGORY));
  psp_store_u16(object + TASK_OBJECT_OWNER_YAW, yaw);
  psp_store_u16(object + TASK_OBJECT_AREA_ID, psp_load_u16(owner + PLAYER_CHARACTER_AREA));
}

void plain_init(u32 code) {
  const u32 object = kit::reg(R_A0);
  const u32 owner = kit::reg(R_A1);
  init_from_owner(object, owner, kit::reg(R_A2) & 0xFF, code, psp_load_u32(owner + PLAYER_CHARACTER_YAW));
  task_object_link_last(object);
}

// The initialiser of the classes bound to the owner's motion (a0 object, a1 owner, a2 kind):
// the owner's fields with its yaw turned by half a turn when TURNED, its three angle words at
// +144..+152 and its byte +829 cleared; linked.
void init_bound_to_motion(u32 code, bool turned) {
  const u32 object = kit::reg(R_A0);
  const u32 owner = kit::reg(R_A1);
  init_from_owner(object, owner, kit::reg(R_A2) & 0xFF, code, psp_load_u32(owner + PLAYER_CHARACTER_YAW) + (turned ? HALF_TURN : 0));
  for (u32 i = 0; i < 12; i += 4) psp_store_u32(object + TASK_OBJECT_ANGLE_X + i, psp_load_u32(owner + PLAYER_CHARACTER_ANGLES + i));
  psp_store_u8(owner + PLAYER_CHARACTER_FOLLOWUP_ASKED, 0);
  task_object_link_last(object);
}

}  // namespace

// 0x09b8f198 motion_hit_at_owner_init: a0 object, a1 owner, a2 kind; class code 26, the owner's
// fields (its yaw turned by half a turn for kinds 9, 35, 36 and 37), its three angle words copied
// to +144..+152, its byte +829 cleared; linked.
KIT_BODY(motion_hit_at_owner_init) {
  KIT_ENTER(motion_hit_at_owner_init);
  const u32 kind = kit::reg(R_A2) & 0xFF;
  init_bound_to_motion(26, kind == 9 || kind == 35 || kind == 36 || kind == 37);
  KIT_RETURN();
}

// 0x09b8f8e8 motion_hit_phased_init: the same for class code 27, whose turned kinds are 9, 18, 20
// and 30.
KIT_BODY(motion_hit_phased_init) {
  KIT_ENTER(motion_hit_phased_init);
  const u32 kind = kit::reg(R_A2) & 0xFF;
  init_bound_to_motion(27, kind == 9 || kind == 18 || kind == 20 || kind == 30);
  KIT_RETURN();
}

// 0x09b9d0b0 player_bonus_init: a0 object, a1 owner, a2 kind; class code 48 and the owner's
// fields; linked.
KIT_BODY(player_bonus_init) {
  KIT_ENTER(player_bonus_init);
  plain_init(48);
  KIT_RETURN();
}

}  // namespace game::game_task
