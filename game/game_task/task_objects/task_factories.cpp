// The first set of task-object factories: each takes its object's block from the
// TaskObjectManager's heap (16-byte aligned), clears it, constructs the object (its class's own
// constructor, or the base constructor and the class's table) and hands it to the class's
// initialiser, which fills it and links it at the head of the manager's list. A refused owner
// (not in the current area) or a full heap makes nothing. The monster classes' constructors and
// initialisers are reached by address in the monster slot and run whatever overlay is loaded
// there; their callers make sure it is the factory's own. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/task_objects/task_factory_steps.h"
#include "game_records/game_task/task_effect.h"
#include "game/game_task/task_objects/task_object.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/task_object_manager.h"
#include "game_records/game_task/deployed_object.h"
#include "game_records/game_task/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

// The monster overlays' task-object classes, at fixed addresses of the monster slot.
constexpr u32 EM02_CONSTRUCT = 0x09D28560;
constexpr u32 EM02_INIT_A = 0x09D285F8;
constexpr u32 EM02_INIT_B = 0x09D28688;
constexpr u32 EM07_CONSTRUCT = 0x09D24218;
constexpr u32 EM07_INIT_A = 0x09D242B0;
constexpr u32 EM07_INIT_B = 0x09D24348;
constexpr u32 EM07_INIT_C = 0x09D243E0;
constexpr u32 EM07_INIT_D = 0x09D24480;
constexpr u32 EM14_CONSTRUCT = 0x09D295E8;
constexpr u32 EM14_INIT = 0x09D29680;
constexpr u32 EM15_CONSTRUCT = 0x09D29D48;
constexpr u32 EM15_INIT = 0x09D29DE0;
constexpr u32 EM17_CONSTRUCT = 0x09D2B108;
constexpr u32 EM17_INIT = 0x09D2B1A0;
constexpr u32 EM20_INIT = 0x09D2FE88;
constexpr u32 EM21_CONSTRUCT = 0x09D2A548;
constexpr u32 EM21_INIT = 0x09D2A5E0;

// Tables the factories store themselves after the base constructor.

}  // namespace

// 0x09b62e48 spawn_task_object_01: (a1 owner, a2, a3), 224 bytes, no area test; the player's
// attack object.
TF_MEDIUM_OWN(spawn_task_object_01, TF_NO_AREA_TEST, 224, player_attack_object_construct, player_attack_object_init)

// 0x09b62f08 spawn_task_object_02: (a1 owner, a2 kind), area test, 224 bytes; an actor's attack.
TF_SMALL_OWN(spawn_task_object_02, TF_AREA_TEST(R_S1), 224, actor_attack_object_construct, actor_attack_object_init)

// 0x09b62fd0 spawn_task_object_03: (a1 a game_sub managed object, a2 kind), no area test; the
// attack belongs to the managed object's owner.
TF_SMALL_OWN(spawn_task_object_03, TF_NO_AREA_TEST, 224, actor_attack_object_construct,
             actor_attack_object_init_from_managed)

// 0x09b63080 spawn_task_object_04: (a1 owner, a2 position, a3 kind), no area test.
TF_MEDIUM_OWN(spawn_task_object_04, TF_NO_AREA_TEST, 224, actor_attack_object_construct, actor_attack_object_init_at)

// 0x09b63140 spawn_task_object_05: (a1 owner, a2 kind), area test; a monster's attack. v0 = the
// object, 0 when none was made (its callers read it).
TF_SMALL_OWN(spawn_task_object_05, TF_AREA_TEST(R_S1), 224, monster_attack_object_construct, monster_attack_object_init)

// 0x09b63270 spawn_task_object_em02_a: (a1 owner, a2), area test, 224 bytes, em02's class.
TF_SMALL_MONSTER(spawn_task_object_em02_a, TF_AREA_TEST(R_S1), 224, EM02_CONSTRUCT, EM02_INIT_A)

// 0x09b63338 spawn_task_object_em02_b: (a1 managed object, a2), no area test, em02's class.
TF_SMALL_MONSTER(spawn_task_object_em02_b, TF_NO_AREA_TEST, 224, EM02_CONSTRUCT, EM02_INIT_B)

// 0x09b633e8 spawn_task_object_em07_a: (a1 owner, a2), area test, 240 bytes, em07's class.
TF_SMALL_MONSTER(spawn_task_object_em07_a, TF_AREA_TEST(R_S1), 240, EM07_CONSTRUCT, EM07_INIT_A)

// 0x09b634b0 spawn_task_object_em07_b: (a1 owner, a2, a3), area test, em07's class.
TF_MEDIUM_MONSTER(spawn_task_object_em07_b, TF_AREA_TEST(R_S4), 240, EM07_CONSTRUCT, EM07_INIT_B)

// 0x09b63588 spawn_task_object_em07_c: (a1 owner, a2 position, a3), area test, em07's class.
TF_MEDIUM_MONSTER(spawn_task_object_em07_c, TF_AREA_TEST(R_S4), 240, EM07_CONSTRUCT, EM07_INIT_C)

// 0x09b63660 spawn_task_object_em07_d: (a1 managed object, a2), no area test, em07's class.
TF_SMALL_MONSTER(spawn_task_object_em07_d, TF_NO_AREA_TEST, 240, EM07_CONSTRUCT, EM07_INIT_D)

// 0x09b63c58 spawn_task_object_07: (a1 owner, a2 position, a3), area test, 224 bytes; a3 goes on
// reduced to its low byte.
KIT_ENTRIES(spawn_task_object_07);
KIT_BODY(spawn_task_object_07) {
  TF_OPEN_MEDIUM(spawn_task_object_07);
  kit::reg(R_S2) &= 0xFF;
  TF_AREA_TEST(R_S4);
  TF_ALLOCATE(R_S5, 224);
  TF_CONSTRUCT(R_S5, task_record_object_construct);
  TF_ARGS_MEDIUM();
  KIT_CALL_NOADDR(6, task_record_object_init);
  TF_CLOSE_MEDIUM();
}

// 0x09b63d30 spawn_task_object_08: (a1 owner, a2..t2), area test, 592 bytes, the base and table
// 0x089bd428.
TF_MEDIUM_BASE(spawn_task_object_08, 592, TASK_EFFECT_VTABLE, task_effect_init_at_joint)

// 0x09b63e40 spawn_task_object_09: (a1 owner, a2..t3: seven arguments), as spawn_task_object_08
// with its own initialiser.
constexpr kit::frame_layout SPAWN_TASK_OBJECT_09_FRAME{
    48, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_S6, 24}, {R_S7, 28}, {R_RA, 44}}};
KIT_ENTRIES(spawn_task_object_09);
KIT_BODY(spawn_task_object_09) {
  KIT_BEGIN(spawn_task_object_09);
  KIT_FRAME_OPEN(SPAWN_TASK_OBJECT_09_FRAME);
  TF_KEEP_MEDIUM();
  kit::reg(R_S7) = kit::reg(R_T3);
  TF_AREA_TEST(R_S4);
  TF_ALLOCATE(R_S5, 592);
  TF_CONSTRUCT_BASE(R_S5, TASK_EFFECT_VTABLE);
  TF_ARGS_MEDIUM();
  kit::reg(R_T3) = kit::reg(R_S7);
  KIT_CALL_NOADDR(6, task_effect_init_at_joint_ex);
tf_done:
  kit::reg(R_V0) = kit::reg(R_S5);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b63f60 spawn_task_object_10: (a1 owner, a2..t2), as spawn_task_object_08 with its own
// initialiser.
TF_MEDIUM_BASE(spawn_task_object_10, 592, TASK_EFFECT_VTABLE, task_effect_init_at_point)

// 0x09b64070 spawn_task_object_11: (a1 owner, a2..t0), no area test, 224 bytes, task class 2.
TF_MEDIUM_OWN(spawn_task_object_11, TF_NO_AREA_TEST, 224, task_class_2_construct, task_class_2_init_a)

// 0x09b64140 spawn_task_object_12: (a1 owner, a2 position, a3 type), task class 2.
TF_MEDIUM_OWN(spawn_task_object_12, TF_NO_AREA_TEST, 224, task_class_2_construct, task_class_2_init_b)

// 0x09b64200 spawn_task_object_12b: (a1 owner, a2 position, a3 type, t0 area), task class 2.
TF_MEDIUM_OWN(spawn_task_object_12b, TF_NO_AREA_TEST, 224, task_class_2_construct, task_class_2_init_c)

// 0x09b642d0 spawn_task_object_13: (a1 owner, a2 position, a3 type, t0 area, t1), task class 2.
TF_MEDIUM_OWN(spawn_task_object_13, TF_NO_AREA_TEST, 224, task_class_2_construct, task_class_2_init_d)

// 0x09b643b0 spawn_item_task_object: (a1 owner, a2 position, a3 kind, t0), no area test, 336 bytes.
TF_MEDIUM_OWN(spawn_item_task_object, TF_NO_AREA_TEST, 336, task_placed_object_construct, task_placed_object_init)

// 0x09b64480 spawn_task_object_14: (a1 owner, a2), no area test, 224 bytes, the base and table
// 0x089bd504.
KIT_ENTRIES(spawn_task_object_14);
KIT_BODY(spawn_task_object_14) {
  TF_OPEN_SMALL(spawn_task_object_14);
  TF_ALLOCATE(R_S2, 224);
  TF_CONSTRUCT_BASE(R_S2, TASK_OBJECT_14_TABLE);
  TF_ARGS_SMALL();
  KIT_CALL_NOADDR(6, task_motion_record_object_init);
  TF_CLOSE_SMALL();
}

// 0x09b64538 spawn_task_object_15: (a1 owner, a2), no area test, 224 bytes.
TF_SMALL_OWN(spawn_task_object_15, TF_NO_AREA_TEST, 224, task_placed_trap_construct, task_placed_trap_init)

// 0x09b645e8 spawn_task_object_16: (a1 owner, a2), area test, 224 bytes.
TF_SMALL_OWN(spawn_task_object_16, TF_AREA_TEST(R_S1), 224, task_motion_watch_object_construct,
             task_motion_watch_object_init)

// 0x09b646b0 spawn_task_object_17: (a1 owner, a2), area test, 224 bytes.
TF_SMALL_OWN(spawn_task_object_17, TF_AREA_TEST(R_S1), 224, task_hand_bomb_construct, task_hand_bomb_init)

// 0x09b64778 spawn_task_object_18: (a1 owner, a2), area test, 224 bytes.
TF_SMALL_OWN(spawn_task_object_18, TF_AREA_TEST(R_S1), 224, task_motion_link_object_construct,
             task_motion_link_object_init)

// 0x09b64840 spawn_task_object_em15: (a1 owner, a2), area test, 224 bytes, em15's class.
TF_SMALL_MONSTER(spawn_task_object_em15, TF_AREA_TEST(R_S1), 224, EM15_CONSTRUCT, EM15_INIT)

// 0x09b64908 spawn_task_object_em20: (a1 owner, a2), area test, 256 bytes, the base and em20's
// table, then em20's initialiser.
KIT_ENTRIES(spawn_task_object_em20);
KIT_BODY(spawn_task_object_em20) {
  TF_OPEN_SMALL(spawn_task_object_em20);
  TF_AREA_TEST(R_S1);
  TF_ALLOCATE(R_S2, 256);
  TF_CONSTRUCT_BASE(R_S2, EM20_TASK_VTABLE);
  TF_ARGS_SMALL();
  TF_INIT_AT(EM20_INIT);
  TF_CLOSE_SMALL();
}

// 0x09b649d8 spawn_task_object_em14: (a1 owner, a2), area test, 224 bytes, em14's class.
TF_SMALL_MONSTER(spawn_task_object_em14, TF_AREA_TEST(R_S1), 224, EM14_CONSTRUCT, EM14_INIT)

// 0x09b64aa0 spawn_task_object_em17: (a1 owner, a2), area test, 224 bytes, em17's class.
TF_SMALL_MONSTER(spawn_task_object_em17, TF_AREA_TEST(R_S1), 224, EM17_CONSTRUCT, EM17_INIT)

// 0x09b64b68 spawn_task_object_em21: (a1 owner, a2), area test, 224 bytes, em21's class.
TF_SMALL_MONSTER(spawn_task_object_em21, TF_AREA_TEST(R_S1), 224, EM21_CONSTRUCT, EM21_INIT)

// 0x09b64c30 spawn_task_object_19: (a1 owner, a2), area test, 224 bytes.
TF_SMALL_OWN(spawn_task_object_19, TF_AREA_TEST(R_S1), 224, task_motion_bound_object_construct,
             task_motion_bound_object_init)

// 0x09b63210 spawn_task_object_38_static: (a1 owner, a2 kind, a3 mode). No heap object of its own:
// a DeployedObject built in the frame (+16..+271, not cleared) is the context that
// spawn_task_object_38 needs; it makes the real object, and the temporary is destroyed with a flag
// of -1. a1-a3 live in s0-s2.
constexpr kit::frame_layout SPAWN_TASK_OBJECT_38_STATIC_FRAME{
    16 + DEPLOYED_OBJECT_SIZE, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(spawn_task_object_38_static);
KIT_BODY(spawn_task_object_38_static) {
  KIT_BEGIN(spawn_task_object_38_static);
  KIT_FRAME_OPEN(SPAWN_TASK_OBJECT_38_STATIC_FRAME);
  kit::reg(R_S0) = kit::reg(R_A1);
  kit::reg(R_S1) = kit::reg(R_A2);
  kit::reg(R_S2) = kit::reg(R_A3);
  kit::reg(R_A0) = kit::reg(R_SP) + 16;
  KIT_CALL_NOADDR(1, deployed_object_construct);
  kit::reg(R_A0) = kit::reg(R_SP) + 16;
  kit::reg(R_A1) = kit::reg(R_S0);
  kit::reg(R_A2) = kit::reg(R_S1);
  kit::reg(R_A3) = kit::reg(R_S2);
  KIT_CALL_NOADDR(2, spawn_task_object_38);
  kit::reg(R_A0) = kit::reg(R_SP) + 16;
  kit::reg(R_A1) = 0xFFFFFFFF;
  KIT_CALL_NOADDR(3, deployed_object_destruct);
  KIT_FRAME_RETURN();
  KIT_END();
}

namespace {

constexpr u32 KIND_GIVEN = 0x80;       // in a2: the kind is a2 & 0x7f
constexpr u32 KIND_TABLE_FIRST = 15;
constexpr u32 KIND_TABLE_COUNT = 17;
constexpr u32 SHOT_SIZE = 320;
constexpr u32 CLASS4_SIZE = 240;
// spawn_objects_by_kind's frame.
constexpr u32 BY_KIND_FRAME = 80;
constexpr u32 BY_KIND_POINT = 48;   // 16 bytes
constexpr u32 BY_KIND_ANGLES = 64;  // 8 bytes

}  // namespace

// 0x09b63710 spawn_objects_by_kind: a1 owner, a2 kind byte (bit 7: the kind is a2 & 0x7f, else
// the owner's byte +1372), a3 joint, t0 mode (0..2), f12 the shot's scale. For an owner in the
// current area, one or two game_sub effects chosen by the kind (kinds 15..31 through the kind
// table in the overlay's data, every other kind the default code); then on every path the
// shared tail spawn_task_object_06 makes the 320-byte shot. The pieces share one 80-byte frame:
// s0 +24 .. s4 +40, ra +44, f20 +16, f21 +20, a point at +48 and two angles at +64. s4 the
// owner, s3 a2 as received, s2 the joint, s1 the mode, s0 the kind (the shot's block in the
// tail), f21 the scale, f20 the first effect's size (0.5 or 1.0).
constexpr kit::frame_layout SPAWN_OBJECTS_BY_KIND_FRAME{
    BY_KIND_FRAME, {{R_RA, 44}, {R_S4, 40}, {R_S3, 36}, {R_S2, 32}, {R_S1, 28}, {R_S0, 24}, {kit::float_reg(21), 20},
                    {kit::float_reg(20), 16}}};
KIT_ENTRIES(spawn_objects_by_kind, inner(0x09b637e4), inner(0x09b6385c), inner(0x09b63898), inner(0x09b638d4),
            inner(0x09b6390c), inner(0x09b63948), inner(0x09b63984), inner(0x09b639c0), inner(0x09b639fc),
            inner(0x09b63a50), inner(0x09b63aa4), inner(0x09b63afc), inner(0x09b63b38), resume(0x09b63b84));
KIT_BODY(spawn_objects_by_kind) {
  KIT_BEGIN(spawn_objects_by_kind);
  KIT_FRAME_OPEN(SPAWN_OBJECTS_BY_KIND_FRAME);
  kit::reg(R_S3) = kit::reg(R_A2);
  kit::reg(R_S2) = kit::reg(R_A3);
  guest_regs.f[21] = guest_regs.f[12];
  kit::reg(R_S4) = kit::reg(R_A1);
  kit::reg(R_S1) = kit::reg(R_T0);
  kit::reg(R_S0) = (kit::reg(R_A2) & KIND_GIVEN) != 0 ? kit::reg(R_A2) & 0x7F
                                                      : psp_load_u8(kit::reg(R_S4) + PLAYER_CHARACTER_BOUND_CATEGORY);
  kit::reg(R_A0) = kit::reg(R_S4);
  KIT_CALL_NOADDR(1, eboot::actor_halfword1260_kind_check);
  guest_regs.f[20] = ((kit::reg(R_V0) & 0xFF) == 1 || kit::reg(R_S1) == 2) ? 0.5f : 1.0f;
  kit::reg(R_A0) = kit::reg(R_S4);
  KIT_CALL_NOADDR(2, eboot::actor_id666_matches_record);
  if ((kit::reg(R_V0) & 0xFF) != 1) goto shot;
  kit::reg(R_A3) = 1;
  kit::reg(R_V1) = kit::sub(kit::reg(R_S0), KIND_TABLE_FIRST);
  if (kit::reg(R_V1) < KIND_TABLE_COUNT) KIT_JUMP(psp_load_u32(TASK_FACTORIES_KIND_TABLE + 4 * kit::reg(R_V1)));
  KIT_LABEL(0x09b637e4);  // the default code
  kit::reg(R_A0) = kit::reg(R_S4);
  kit::reg(R_A1) = kit::reg(R_S2);
  kit::reg(R_A2) = 0;
  guest_regs.f[12] = guest_regs.f[20];
  KIT_CALL_NOADDR(3, game_sub::spawn_class12_on_entity_b);
  kit::reg(R_A0) = kit::reg(R_S4);
  KIT_CALL_NOADDR(4, eboot::actor_halfword1260_kind_check);
  guest_regs.f[12] = (1.0f); KIT_CALL_NOADDR_WITH(5, game_sub::spawn_class12_on_entity, kit::reg(R_S4), kit::reg(R_S2), 1, ((kit::reg(R_V0) & 0xFF) == 1 || kit::reg(R_S1) == 2) ? 1 : 0);
  goto shot;
  KIT_LABEL(0x09b6385c);
  guest_regs.f[12] = (guest_regs.f[20]); KIT_CALL_NOADDR_WITH(6, game_sub::spawn_class12_on_entity, kit::reg(R_S4), kit::reg(R_S2), 5, 0);
  guest_regs.f[12] = (1.0f); KIT_CALL_NOADDR_WITH(7, game_sub::spawn_class12_on_entity, kit::reg(R_S4), kit::reg(R_S2), 6, 0);
  goto shot;
  KIT_LABEL(0x09b63898);
  guest_regs.f[12] = (guest_regs.f[20]); KIT_CALL_NOADDR_WITH(8, game_sub::spawn_class12_on_entity, kit::reg(R_S4), kit::reg(R_S2), 5, 3);
  guest_regs.f[12] = (1.0f); KIT_CALL_NOADDR_WITH(9, game_sub::spawn_class12_on_entity, kit::reg(R_S4), kit::reg(R_S2), 6, 3);
  goto shot;
  KIT_LABEL(0x09b638d4);  // no variant of its own: the a3 = 1 set before the table's jump
  kit::reg(R_A0) = kit::reg(R_S4);
  kit::reg(R_A1) = kit::reg(R_S2);
  kit::reg(R_A2) = 5;
  guest_regs.f[12] = guest_regs.f[20];
  KIT_CALL_NOADDR(10, game_sub::spawn_class12_on_entity);
  guest_regs.f[12] = (1.0f); KIT_CALL_NOADDR_WITH(11, game_sub::spawn_class12_on_entity, kit::reg(R_S4), kit::reg(R_S2), 6, 1);
  goto shot;
  KIT_LABEL(0x09b6390c);
  guest_regs.f[12] = (guest_regs.f[20]); KIT_CALL_NOADDR_WITH(12, game_sub::spawn_class12_on_entity, kit::reg(R_S4), kit::reg(R_S2), 5, 2);
  guest_regs.f[12] = (1.0f); KIT_CALL_NOADDR_WITH(13, game_sub::spawn_class12_on_entity, kit::reg(R_S4), kit::reg(R_S2), 6, 2);
  goto shot;
  KIT_LABEL(0x09b63948);
  guest_regs.f[12] = (guest_regs.f[20]); KIT_CALL_NOADDR_WITH(14, game_sub::spawn_class12_on_entity, kit::reg(R_S4), kit::reg(R_S2), 5, 8);
  guest_regs.f[12] = (1.0f); KIT_CALL_NOADDR_WITH(15, game_sub::spawn_class12_on_entity, kit::reg(R_S4), kit::reg(R_S2), 6, 8);
  goto shot;
  KIT_LABEL(0x09b63984);
  guest_regs.f[12] = (guest_regs.f[20]); KIT_CALL_NOADDR_WITH(16, game_sub::spawn_class12_on_entity, kit::reg(R_S4), kit::reg(R_S2), 5, 6);
  guest_regs.f[12] = (1.0f); KIT_CALL_NOADDR_WITH(17, game_sub::spawn_class12_on_entity, kit::reg(R_S4), kit::reg(R_S2), 6, 6);
  goto shot;
  KIT_LABEL(0x09b639c0);
  guest_regs.f[12] = (guest_regs.f[20]); KIT_CALL_NOADDR_WITH(18, game_sub::spawn_class12_on_entity, kit::reg(R_S4), kit::reg(R_S2), 5, 7);
  guest_regs.f[12] = (1.0f); KIT_CALL_NOADDR_WITH(19, game_sub::spawn_class12_on_entity, kit::reg(R_S4), kit::reg(R_S2), 6, 7);
  goto shot;
  KIT_LABEL(0x09b639fc);
  guest_regs.f[12] = (guest_regs.f[20]); KIT_CALL_NOADDR_WITH(20, game_sub::spawn_class12_on_entity, kit::reg(R_S4), kit::reg(R_S2), 5, 9);
  KIT_CALL_NOADDR_WITH(21, shot_muzzle_point, kit::reg(R_SP) + BY_KIND_POINT, kit::reg(R_S4), kit::reg(R_SP) + BY_KIND_ANGLES, kit::reg(R_S2));
  guest_regs.f[12] = (0.25f); KIT_CALL_NOADDR_WITH(22, game_sub::spawn_class0f_at_position_for, kit::reg(R_SP) + BY_KIND_POINT, 8, 1, psp_load_u16(kit::reg(R_S4) + PLAYER_CHARACTER_YAW), kit::reg(R_S4));
  goto shot;
  KIT_LABEL(0x09b63a50);
  guest_regs.f[12] = (guest_regs.f[20]); KIT_CALL_NOADDR_WITH(23, game_sub::spawn_class12_on_entity, kit::reg(R_S4), kit::reg(R_S2), 5, 10);
  KIT_CALL_NOADDR_WITH(24, shot_muzzle_point, kit::reg(R_SP) + BY_KIND_POINT, kit::reg(R_S4), kit::reg(R_SP) + BY_KIND_ANGLES, kit::reg(R_S2));
  guest_regs.f[12] = (0.25f); KIT_CALL_NOADDR_WITH(25, game_sub::spawn_class0f_at_position_for, kit::reg(R_SP) + BY_KIND_POINT, 9, 1, psp_load_u16(kit::reg(R_S4) + PLAYER_CHARACTER_YAW), kit::reg(R_S4));
  goto shot;
  KIT_LABEL(0x09b63aa4);
  guest_regs.f[12] = (guest_regs.f[20]); KIT_CALL_NOADDR_WITH(26, game_sub::spawn_class12_on_entity, kit::reg(R_S4), kit::reg(R_S2), 5, 11);
  KIT_CALL_NOADDR_WITH(27, shot_muzzle_point, kit::reg(R_SP) + BY_KIND_POINT, kit::reg(R_S4), kit::reg(R_SP) + BY_KIND_ANGLES, kit::reg(R_S2));
  guest_regs.f[12] = (0.4f); KIT_CALL_NOADDR_WITH(28, game_sub::spawn_class0f_at_position_for, kit::reg(R_SP) + BY_KIND_POINT, 2, 1, psp_load_u16(kit::reg(R_S4) + PLAYER_CHARACTER_YAW), kit::reg(R_S4));
  goto shot;
  KIT_LABEL(0x09b63afc);
  guest_regs.f[12] = (guest_regs.f[20]); KIT_CALL_NOADDR_WITH(29, game_sub::spawn_class12_on_entity, kit::reg(R_S4), kit::reg(R_S2), 5, 12);
  guest_regs.f[12] = (1.0f); KIT_CALL_NOADDR_WITH(30, game_sub::spawn_class12_on_entity, kit::reg(R_S4), kit::reg(R_S2), 6, 12);
  goto shot;
  KIT_LABEL(0x09b63b38);  // runs on into the tail
  guest_regs.f[12] = (guest_regs.f[20]); KIT_CALL_NOADDR_WITH(31, game_sub::spawn_class12_on_entity, kit::reg(R_S4), kit::reg(R_S2), 5, 13);
  KIT_CALL_NOADDR_WITH(32, shot_muzzle_point, kit::reg(R_SP) + BY_KIND_POINT, kit::reg(R_S4), kit::reg(R_SP) + BY_KIND_ANGLES, kit::reg(R_S2));
  kit::reg(R_A0) = kit::reg(R_SP) + BY_KIND_POINT;
  kit::reg(R_A1) = 12;
  kit::reg(R_A2) = 1;
  kit::reg(R_A3) = kit::reg(R_S4);
  guest_regs.f[12] = 0.4f;
  // The call runs on into spawn_task_object_06, the shot, with the frame above in place.
  KIT_CALL(0x09b63b7c, game_sub::spawn_class29_on_entity);
shot:
  kit::reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR) + TASK_OBJECT_MANAGER_HEAP;
  kit::reg(R_A1) = SHOT_SIZE;
  kit::reg(R_A2) = TASK_OBJECT_ALIGNMENT;
  KIT_CALL_NOADDR(34, eboot::heap_alloc);
  kit::reg(R_S0) = kit::reg(R_V0);
  if (kit::reg(R_S0) == 0) goto done;
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = SHOT_SIZE;
  KIT_CALL_NOADDR(35, eboot::memset);
  kit::reg(R_A0) = SHOT_SIZE;
  kit::reg(R_A1) = kit::reg(R_S0);
  KIT_CALL_NOADDR(36, task_object_placement);
  if (kit::reg(R_V0) == 0) goto done;
  kit::reg(R_A0) = kit::reg(R_V0);
  KIT_CALL_NOADDR(37, shot_construct);
  if (kit::reg(R_V0) == 0) goto done;
  kit::reg(R_A0) = kit::reg(R_V0);
  kit::reg(R_A1) = kit::reg(R_S4);
  kit::reg(R_A2) = kit::reg(R_S3);
  kit::reg(R_A3) = kit::reg(R_S2);
  kit::reg(R_T0) = kit::reg(R_S1) != 0 ? 1 : 0;
  guest_regs.f[12] = guest_regs.f[21];
  KIT_CALL_NOADDR(38, shot_init);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// The counted factories' loop step: a 240-byte block from the manager's heap into BLOCK, cleared
// and placed, constructed as task class 4; v0 the object or 0.
#define COUNTED_MAKE(N, BLOCK)                                                       \
  kit::reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR) + TASK_OBJECT_MANAGER_HEAP; \
  kit::reg(R_A1) = CLASS4_SIZE;                                                      \
  kit::reg(R_A2) = TASK_OBJECT_ALIGNMENT;                                            \
  KIT_CALL_NOADDR(N##1, eboot::heap_alloc);                                          \
  kit::reg(BLOCK) = kit::reg(R_V0);                                                  \
  if (kit::reg(BLOCK) != 0) {                                                        \
    kit::reg(R_A0) = kit::reg(BLOCK);                                                \
    kit::reg(R_A1) = 0;                                                              \
    kit::reg(R_A2) = CLASS4_SIZE;                                                    \
    KIT_CALL_NOADDR(N##2, eboot::memset);                                            \
    kit::reg(R_A0) = CLASS4_SIZE;                                                    \
    kit::reg(R_A1) = kit::reg(BLOCK);                                                \
    KIT_CALL_NOADDR(N##3, task_object_placement);                                    \
    if (kit::reg(R_V0) != 0) {                                                       \
      kit::reg(R_A0) = kit::reg(R_V0);                                               \
      KIT_CALL_NOADDR(N##4, task_class_4_construct);                                 \
    }                                                                                \
  }                                                                                  \
  if (kit::reg(BLOCK) == 0) kit::reg(R_V0) = 0

// 0x09b64cf8 spawn_task_object_20: a1 owner, a2 flag byte (a low byte of 0 makes two objects, any
// other one); each gets task_class_4_init_a(object, a1, a2, its index). A failed block skips that
// index only. s3 a1, s2 a2, s0 the count, s1 the index, s4 the block.
constexpr kit::frame_layout SPAWN_TASK_OBJECT_20_FRAME{
    32, {{R_RA, 28}, {R_S4, 24}, {R_S3, 20}, {R_S2, 16}, {R_S1, 12}, {R_S0, 8}}};
KIT_ENTRIES(spawn_task_object_20, inner(0x09b64d44), inner(0x09b64dd4));
KIT_BODY(spawn_task_object_20) {
  KIT_BEGIN(spawn_task_object_20);
  KIT_FRAME_OPEN(SPAWN_TASK_OBJECT_20_FRAME);
  kit::reg(R_S3) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_A2);
  kit::reg(R_S0) = (kit::reg(R_A2) & 0xFF) != 0 ? 1 : 2;
  kit::reg(R_S1) = 0;
  KIT_LABEL(0x09b64d44);  // the loop head
loop_head:
  COUNTED_MAKE(1, R_S4);
  if (kit::reg(R_V0) != 0) {
    kit::reg(R_A0) = kit::reg(R_V0);
    kit::reg(R_A1) = kit::reg(R_S3);
    kit::reg(R_A2) = kit::reg(R_S2);
    kit::reg(R_A3) = kit::reg(R_S1);
    KIT_CALL_NOADDR(2, task_class_4_init_a);
  }
  kit::reg(R_S1) += 1;
  if (kit::as_signed(kit::reg(R_S1)) < kit::as_signed(kit::reg(R_S0))) goto loop_head;
  KIT_LABEL(0x09b64dd4);  // the epilogue
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b64df8 spawn_task_object_21: a1 owner, a2 kind byte (low byte 8: two objects, 2: four, else
// one), a3, t0; each gets task_class_4_init_b(object, a1, a2, a3, t0, its index). s5 a1, s4 a2, s3
// a3, s6 t0, s0 the count, s2 the index, s1 the block. Its epilogue is task_factory_epilogue_s0s6,
// which other factories of the same frame jump to.
constexpr kit::frame_layout SPAWN_TASK_OBJECT_21_FRAME{
    32, {{R_RA, 28}, {R_S6, 24}, {R_S5, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(spawn_task_object_21, inner(0x09b64e70), inner(0x09b64f08));
KIT_BODY(spawn_task_object_21) {
  KIT_BEGIN(spawn_task_object_21);
  KIT_FRAME_OPEN(SPAWN_TASK_OBJECT_21_FRAME);
  kit::reg(R_S5) = kit::reg(R_A1);
  kit::reg(R_S4) = kit::reg(R_A2);
  kit::reg(R_S3) = kit::reg(R_A3);
  kit::reg(R_S6) = kit::reg(R_T0);
  kit::reg(R_S0) = (kit::reg(R_A2) & 0xFF) == 8 ? 2 : (kit::reg(R_A2) & 0xFF) == 2 ? 4 : 1;
  kit::reg(R_S2) = 0;
  KIT_LABEL(0x09b64e70);  // the loop head
loop_head:
  COUNTED_MAKE(1, R_S1);
  if (kit::reg(R_V0) != 0) {
    kit::reg(R_A0) = kit::reg(R_V0);
    kit::reg(R_A1) = kit::reg(R_S5);
    kit::reg(R_A2) = kit::reg(R_S4);
    kit::reg(R_A3) = kit::reg(R_S3);
    kit::reg(R_T0) = kit::reg(R_S6);
    kit::reg(R_T1) = kit::reg(R_S2);
    KIT_CALL_NOADDR(2, task_class_4_init_b);
  }
  kit::reg(R_S2) += 1;
  if (kit::as_signed(kit::reg(R_S2)) < kit::as_signed(kit::reg(R_S0))) goto loop_head;
  KIT_LABEL(0x09b64f08);  // task_factory_epilogue_s0s6
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
