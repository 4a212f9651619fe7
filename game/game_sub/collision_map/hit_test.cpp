// The hit test of one attack against one target and the hit applied to a player character:
// attack volume by attack volume, the target's body spheres (a player character) or its
// kind's hit zones through the zone filter (a monster); the first overlap stores the hit
// direction, applies the hit and runs the attack's hit effects. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game_records/eboot/game_state.h"
#include "game/game_sub/collision_map/attack_records.h"
#include "game/game_sub/collision_map/shape_math.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_sub/collision_shape.h"
#include "game_records/game_sub/prepared_capsule.h"
#include "game_records/game_sub/shape_list_entry.h"
#include "game_records/eboot/body_sphere.h"

namespace game::game_sub {
namespace {

using namespace attack;
using shape_math::Vec;
namespace sm = shape_math;

constexpr u32 ACTION_GUARDED = 3;  // a player character's action byte: hit only by class 13
constexpr u32 CLASS_GUARD_BREAK = 13;

// attack_hit_test's frame: the attack shape SA at +0 with its PreparedCapsule at +64, the zone
// shape SZ at +160 with its PreparedCapsule at +224, the contact H at +320, the player hit point P
// at +336, the attack and zone cursors at +352 and +356; s0 the attack, s1 the attacker, s2 the
// target, s3 the body sphere index, saved from +360, ra +376.
constexpr u32 HT_FRAME = 384;
constexpr u32 HT_SA = 0, HT_CA = 64, HT_SZ = 160, HT_CZ = 224, HT_CONTACT = 320, HT_POINT = 336,
              HT_ATTACK_CURSOR = 352, HT_ZONE_CURSOR = 356;

u32 sp() { return kit::reg(R_SP); }
u32 slot(u32 offset) { return psp_load_u32(sp() + offset); }
void set_slot(u32 offset, u32 v) { psp_store_u32(sp() + offset, v); }
u32 volume_type(u32 record) { return psp_load_u16(record + SHAPE_LIST_ENTRY_ANCHOR); }
bool capsule(u32 shape) { return psp_load_u32(sp() + shape + COLLISION_SHAPE_KIND) == COLLISION_SHAPE_CAPSULE; }
// The one point that stands for a shape: a capsule's midpoint, a sphere's centre.
u32 stand_in(u32 shape, u32 info) { return sp() + (capsule(shape) ? info + PREPARED_CAPSULE_CENTRE : shape + COLLISION_SHAPE_P0); }
u32 target_byte(u32 offset) { return psp_load_u8(kit::reg(R_S2) + offset); }

}  // namespace

// The pair test of the attack shape SA against the shape at SHAPE (its PreparedCapsule at INFO), the
// contact into H: v0 1 on an overlap. N numbers the calls.
#define HIT_PAIR_TEST(N, SHAPE, INFO)                                          \
  kit::reg(R_A2) = kit::reg(R_SP) + HT_CONTACT;                                \
  if (capsule(HT_SA) && capsule(SHAPE)) {                                      \
    kit::reg(R_A0) = kit::reg(R_SP) + HT_CA;                                   \
    kit::reg(R_A1) = kit::reg(R_SP) + INFO;                                    \
    KIT_CALL_NOADDR(N##1, capsule_capsule_contact);                            \
  } else if (capsule(HT_SA)) {                                                 \
    kit::reg(R_A0) = kit::reg(R_SP) + HT_CA;                                   \
    kit::reg(R_A1) = kit::reg(R_SP) + SHAPE + COLLISION_SHAPE_P0;                      \
    guest_regs.f[12] = psp_load_float(kit::reg(R_SP) + SHAPE + COLLISION_SHAPE_RADIUS);  \
    KIT_CALL_NOADDR(N##2, capsule_sphere_contact);                             \
  } else if (capsule(SHAPE)) {                                                 \
    kit::reg(R_A0) = kit::reg(R_SP) + HT_SA + COLLISION_SHAPE_P0;                      \
    kit::reg(R_A1) = kit::reg(R_SP) + INFO;                                    \
    guest_regs.f[12] = psp_load_float(kit::reg(R_SP) + HT_SA + COLLISION_SHAPE_RADIUS);  \
    KIT_CALL_NOADDR(N##3, sphere_capsule_contact);                             \
  } else {                                                                     \
    kit::reg(R_A0) = kit::reg(R_SP) + HT_SA + COLLISION_SHAPE_P0;                      \
    kit::reg(R_A1) = kit::reg(R_SP) + SHAPE + COLLISION_SHAPE_P0;                      \
    guest_regs.f[12] = psp_load_float(kit::reg(R_SP) + HT_SA + COLLISION_SHAPE_RADIUS);  \
    guest_regs.f[13] = psp_load_float(kit::reg(R_SP) + SHAPE + COLLISION_SHAPE_RADIUS);  \
    KIT_CALL_NOADDR(N##4, sphere_sphere_contact);                              \
  }

// The hit direction from the target-side point P to the attack-side point Q, then the hit
// effects; APPLY applies the hit in between. N numbers the calls.
#define HIT_FOUND(N, P, APPLY)                                                 \
  kit::reg(R_A0) = kit::reg(R_S0);                                             \
  kit::reg(R_A1) = kit::reg(R_S2);                                             \
  kit::reg(R_A2) = (P);                                                        \
  kit::reg(R_A3) = stand_in(HT_SA, HT_CA);                                     \
  KIT_CALL_NOADDR(N##1, hit_direction_store);                                  \
  APPLY                                                                        \
  kit::reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);                           \
  kit::reg(R_A1) = kit::reg(R_S0);                                             \
  kit::reg(R_A2) = kit::reg(R_S1);                                             \
  kit::reg(R_A3) = kit::reg(R_S2);                                             \
  kit::reg(R_T0) = kit::reg(R_SP) + HT_CONTACT;                                \
  KIT_CALL_NOADDR(N##2, hit_effects_spawn);                                    \
  goto done

// 0x09c42650 attack_hit_test: a0 attack, a1 attacker (whose joints carry the joint volumes),
// a2 target. The first overlap of an attack volume with a body sphere of a player character,
// or with a hit zone of a monster's kind that passes the zone filter, stores the hit direction,
// applies the hit and runs the hit effects. A joint volume without an attacker is no volume.
KIT_ENTRIES(attack_hit_test, inner(0x09c426e4), inner(0x09c4277c), inner(0x09c428ac), inner(0x09c428e8),
            inner(0x09c42c60), inner(0x09c42c64), inner(0x09c42c70), inner(0x09c42c80), inner(0x09c42c84));
KIT_BODY(attack_hit_test) {
  KIT_BEGIN(attack_hit_test);
  kit::frame_open(HT_FRAME);
  kit::save(R_S0, 360);
  kit::save(R_S1, 364);
  kit::save(R_S2, 368);
  kit::save(R_S3, 372);
  kit::save(R_RA, 376);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_A2);
  if (psp_load_u16(kit::reg(R_S2) + GAME_ACTOR_SCAN_HOLD) != 0) goto done;
  set_slot(HT_ATTACK_CURSOR, psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_ROW_TABLE_WORD));
  if (slot(HT_ATTACK_CURSOR) == 0) goto done;
  if (target_byte(GAME_ACTOR_CATEGORY) == 0) {
    const bool guard_break = psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_ATTACK_CLASS) == CLASS_GUARD_BREAK;
    if ((target_byte(GAME_ACTOR_ACTION_SET) == ACTION_GUARDED) != guard_break) goto done;
  }
  goto end_test;
  KIT_LABEL(0x09c426e4);  // the attack volume at the cursor
attack_volume:
  kit::reg(R_A2) = slot(HT_ATTACK_CURSOR);
  if (volume_type(kit::reg(R_A2)) == SHAPE_LIST_ENTRY_GROUP) {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = kit::reg(R_SP) + HT_ATTACK_CURSOR;
    KIT_CALL_NOADDR(1, attack_volume_group_skip);
    goto end_test;
  }
  kit::reg(R_A1) = kit::reg(R_A2);
  if (volume_type(kit::reg(R_A1)) == SHAPE_LIST_ENTRY_BETWEEN) {
    kit::reg(R_A2) = kit::reg(R_A1);
    kit::reg(R_A3) = kit::reg(R_SP) + HT_SA;
    kit::reg(R_A0) = kit::reg(R_S0) + TASK_OBJECT_POSITION;
    kit::reg(R_A1) = kit::reg(R_S0) + TASK_OBJECT_SECOND_POSITION;
    KIT_CALL_NOADDR(2, hit_shape_capsule_between);
  } else if (volume_type(kit::reg(R_A1)) == SHAPE_LIST_ENTRY_BASE_POINT) {
    kit::reg(R_A2) = kit::reg(R_SP) + HT_SA;
    kit::reg(R_A0) = kit::reg(R_S0) + TASK_OBJECT_POSITION;
    KIT_CALL_NOADDR(3, hit_shape_from_offset_record);
  } else {
    if (kit::reg(R_S1) == 0) goto next_volume;
    kit::reg(R_A2) = kit::reg(R_SP) + HT_SA;
    kit::reg(R_A0) = kit::reg(R_S1);
    KIT_CALL_NOADDR(4, hit_shape_from_joint_record);
  }
  if (capsule(HT_SA)) {
    kit::reg(R_A0) = kit::reg(R_SP) + HT_SA + COLLISION_SHAPE_P0;
    kit::reg(R_A1) = kit::reg(R_SP) + HT_CA;
    KIT_CALL_NOADDR(5, capsule_prepare);
  }
  if (target_byte(GAME_ACTOR_CATEGORY) != 0) goto zones;
  kit::reg(R_S3) = 0;
  KIT_LABEL(0x09c4277c);  // body sphere s3 of the player character
body_sphere:
  kit::reg(R_A1) = kit::reg(R_S2) + PLAYER_CHARACTER_UPPER_MIDPOINT + BODY_SPHERE_SIZE * kit::reg(R_S3);
  kit::reg(R_A2) = kit::reg(R_SP) + HT_CONTACT;
  if (capsule(HT_SA)) {
    kit::reg(R_A0) = kit::reg(R_SP) + HT_CA;
    guest_regs.f[12] = psp_load_float(kit::reg(R_A1) + BODY_SPHERE_RADIUS);
    KIT_CALL_NOADDR(6, capsule_sphere_contact);
  } else {
    kit::reg(R_A0) = kit::reg(R_SP) + HT_SA + COLLISION_SHAPE_P0;
    guest_regs.f[12] = psp_load_float(kit::reg(R_SP) + HT_SA + COLLISION_SHAPE_RADIUS);
    guest_regs.f[13] = psp_load_float(kit::reg(R_A1) + BODY_SPHERE_RADIUS);
    KIT_CALL_NOADDR(7, sphere_sphere_contact);
  }
  if ((kit::reg(R_V0) & 0xFF) == 1) {
    {
      const Vec c0 = sm::load(kit::reg(R_S2) + PLAYER_CHARACTER_UPPER_MIDPOINT), c1 = sm::load(kit::reg(R_S2) + PLAYER_CHARACTER_LOWER_MIDPOINT);
      const Vec half = sm::scale(sm::sub(c0, c1), 0.5f);
      sm::store(kit::reg(R_SP) + HT_POINT, sm::with_w(sm::add(sm::load(kit::reg(R_S2) + GAME_ACTOR_POSITION), half), 0.0f));
    }
    HIT_FOUND(8, kit::reg(R_SP) + HT_POINT,
              kit::reg(R_A0) = kit::reg(R_S0);
              kit::reg(R_A1) = kit::reg(R_S1);
              kit::reg(R_A2) = kit::reg(R_S2);
              kit::reg(R_A3) = kit::reg(R_SP) + HT_CONTACT;
              KIT_CALL_NOADDR(83, player_hit_apply););
  }
  kit::reg(R_S3) += 1;
  if (kit::reg(R_S3) < 2) goto body_sphere;
  goto next_volume;
zones:
  KIT_LABEL(0x09c428ac);  // the monster's hit-zone list
  set_slot(HT_ZONE_CURSOR, psp_load_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * target_byte(GAME_ACTOR_KIND_BYTE) + ACTOR_KIND_PARAMS_ZONES));
  if (volume_type(slot(HT_ZONE_CURSOR)) == SHAPE_LIST_ENTRY_END) goto zones_done;
  KIT_LABEL(0x09c428e8);  // the hit zone at the zone cursor
zone:
  kit::reg(R_A1) = slot(HT_ZONE_CURSOR);
  if (volume_type(kit::reg(R_A1)) == SHAPE_LIST_ENTRY_GROUP) {
    kit::reg(R_A0) = kit::reg(R_S2);
    kit::reg(R_A1) = kit::reg(R_SP) + HT_ZONE_CURSOR;
    KIT_CALL_NOADDR(9, hit_volume_group_skip);
    if (volume_type(slot(HT_ZONE_CURSOR)) == SHAPE_LIST_ENTRY_END) goto zones_done;
    goto zone;
  }
  kit::reg(R_A2) = kit::reg(R_SP) + HT_SZ;
  if (volume_type(kit::reg(R_A1)) == SHAPE_LIST_ENTRY_BETWEEN || volume_type(kit::reg(R_A1)) == SHAPE_LIST_ENTRY_BASE_POINT) {
    kit::reg(R_A0) = kit::reg(R_S2) + GAME_ACTOR_POSITION;
    KIT_CALL_NOADDR(10, hit_shape_from_offset_record);
  } else {
    kit::reg(R_A0) = kit::reg(R_S2);
    KIT_CALL_NOADDR(11, hit_shape_from_joint_record);
  }
  // The zone filter, in its order.
  if ((psp_load_u8(slot(HT_ZONE_CURSOR) + SHAPE_LIST_ENTRY_ZONE_PART_BITS) & 0x2) != 0) {
    if (target_byte(GAME_ACTOR_BYTE_1589) == 0) goto next_zone;
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = FLAG_PART_COUNTER;
    KIT_CALL_NOADDR(12, game_task::task_object_test_flags192);
    if (kit::reg(R_V0) == 0) goto next_zone;
  }
  {
    const u32 z = slot(HT_ZONE_CURSOR), a = kit::reg(R_S0);
    const u32 k = psp_load_u8(a + TASK_OBJECT_ATTACK_CLASS);
    const u32 fa = psp_load_u8(z + SHAPE_LIST_ENTRY_ZONE_FLAGS_A), fb = psp_load_u8(z + SHAPE_LIST_ENTRY_ZONE_FLAGS_B), parts = psp_load_u8(z + SHAPE_LIST_ENTRY_ZONE_PART_BITS);
    const bool marked_1755 = target_byte(GAME_ACTOR_CONTROLLED) != 0;
    if ((parts & 0x8) != 0 && target_byte(GAME_ACTOR_BYTE_1588) == 0) goto next_zone;
    if ((fb & 0x4) != 0 || (psp_load_u8(z + SHAPE_LIST_ENTRY_ZONE_NEVER) & 0x1) != 0) goto next_zone;
    if ((fa & 0x4) != 0 && (!marked_1755 || (k != 8 && k != 12))) goto next_zone;
    if ((fb & 0x2) != 0 && (!marked_1755 || k != 9)) goto next_zone;
    if ((k == 8 || k == 12) && ((fa & 0x1) == 0 || !marked_1755)) goto next_zone;
    if (k == 9 && ((fb & 0x1) == 0 || !marked_1755)) goto next_zone;
    kit::reg(R_A0) = k;
  }
  KIT_CALL_NOADDR(13, attack_class_in_22_30);
  {
    const u32 z = slot(HT_ZONE_CURSOR), a = kit::reg(R_S0);
    const u32 k = psp_load_u8(a + TASK_OBJECT_ATTACK_CLASS);
    if (kit::reg(R_V0) == 1 && (psp_load_u8(z + SHAPE_LIST_ENTRY_ZONE_FLAGS_A) & 0x2) == 0) goto next_zone;
    if (k == 30 && target_byte(GAME_ACTOR_REACTION_CLASS) == 2) goto next_zone;
    if ((psp_load_u8(z + SHAPE_LIST_ENTRY_ZONE_FLAGS_B) & 0x8) != 0 && psp_load_u16(a + TASK_OBJECT_ELEMENT_FLAGS) != 8) goto next_zone;
  }
  if (capsule(HT_SZ)) {
    kit::reg(R_A0) = kit::reg(R_SP) + HT_SZ + COLLISION_SHAPE_P0;
    kit::reg(R_A1) = kit::reg(R_SP) + HT_CZ;
    KIT_CALL_NOADDR(14, capsule_prepare);
  }
  HIT_PAIR_TEST(15, HT_SZ, HT_CZ)
  if ((kit::reg(R_V0) & 0xFF) == 1) {
    HIT_FOUND(16, stand_in(HT_SZ, HT_CZ),
              kit::reg(R_A0) = kit::reg(R_S0);
              kit::reg(R_A1) = kit::reg(R_S1);
              kit::reg(R_A2) = kit::reg(R_S2);
              kit::reg(R_A3) = slot(HT_ATTACK_CURSOR);
              kit::reg(R_T0) = slot(HT_ZONE_CURSOR);
              kit::reg(R_T1) = kit::reg(R_SP) + HT_CONTACT;
              KIT_CALL_NOADDR(163, monster_hit_apply););
  }
next_zone:
  set_slot(HT_ZONE_CURSOR, slot(HT_ZONE_CURSOR) + SHAPE_LIST_ENTRY_SIZE);
  if (volume_type(slot(HT_ZONE_CURSOR)) != SHAPE_LIST_ENTRY_END) goto zone;
zones_done:
  KIT_LABEL(0x09c42c60);  // the zones ended: the attack cursor again
  kit::reg(R_V1) = slot(HT_ATTACK_CURSOR);
  goto advance;
next_volume:
  kit::reg(R_V1) = slot(HT_ATTACK_CURSOR);
advance:
  KIT_LABEL(0x09c42c64);  // the next attack volume (the cursor in v1)
  set_slot(HT_ATTACK_CURSOR, kit::reg(R_V1) + SHAPE_LIST_ENTRY_SIZE);
end_test:
  KIT_LABEL(0x09c42c70);  // the attack list's end test
  if (volume_type(slot(HT_ATTACK_CURSOR)) != SHAPE_LIST_ENTRY_END) goto attack_volume;
done:
  KIT_LABEL(0x09c42c80);  // the return
  kit::restore(R_S3, 372);
  kit::restore(R_S2, 368);
  KIT_LABEL(0x09c42c84);
  kit::restore(R_S1, 364);
  kit::restore(R_S0, 360);
  kit::restore(R_RA, 376);
  kit::frame_close(HT_FRAME);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
