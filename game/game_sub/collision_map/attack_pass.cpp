// The attack resolution pass the game task runs once per frame: every target runs its virtual
// +44 first, then every object of the task-object list is tested against the other task
// objects (when active) and offered, through its owner and hit-serial filters, to the twenty
// roster actors and the four player characters. Its loops are entries of their own, so their
// state lives in s0-s4. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/collision_map/attack_records.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_actor_slots.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/task_object_manager.h"
#include "game_records/game_sub/collision_shape.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/shape_list_entry.h"

namespace game::game_sub {
namespace {

using namespace attack;

constexpr f32 REACH_BELOW = 150.0f;

// Roster actor at a slot's byte offset (4 x slot); no table means every slot is empty.
u32 slot_actor(u32 offset) {
  const u32 table = psp_load_u32(TASK_ACTOR_SLOTS_PTR);
  return table == 0 ? 0 : psp_load_u32(table + TASK_ACTOR_SLOTS_ACTORS + offset);
}

bool class_8_9_12(u32 k) { return k == 8 || k == 9 || k == 12; }

}  // namespace

// 0x09c41da0 hit_participants_prepare: the virtual +44 of every present player character (slots
// 0 to 3), then of every occupied roster slot. The player index in s0, then the slot index in
// s1 with its byte offset in s0.
constexpr kit::frame_layout HIT_PARTICIPANTS_PREPARE_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 8}}};
KIT_ENTRIES(hit_participants_prepare, inner(0x09c41db4), inner(0x09c41df8));
KIT_BODY(hit_participants_prepare) {
  KIT_BEGIN(hit_participants_prepare);
  KIT_FRAME_OPEN(HIT_PARTICIPANTS_PREPARE_FRAME);
  kit::reg(R_S0) = 0;
  KIT_LABEL(0x09c41db4);  // one player (index s0)
players:
  kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  kit::reg(R_A1) = kit::reg(R_S0);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  if (kit::reg(R_V0) != 0) {
    kit::reg(R_A0) = kit::reg(R_V0);
    KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(kit::reg(R_A0)) + GAME_ACTOR_VT_HIT_PREPARE));
  }
  kit::reg(R_S0) += 1;
  if (kit::reg(R_S0) < PLAYER_COUNT) goto players;
  kit::reg(R_S1) = 0;
  kit::reg(R_S0) = 0;
  KIT_LABEL(0x09c41df8);  // one roster slot (index s1, offset s0)
actors:
  kit::reg(R_A0) = slot_actor(kit::reg(R_S0));
  if (kit::reg(R_A0) != 0) {
    KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(kit::reg(R_A0)) + GAME_ACTOR_VT_HIT_PREPARE));
  }
  kit::reg(R_S1) += 1;
  kit::reg(R_S0) += 4;
  if (kit::reg(R_S1) < TASK_ACTOR_SLOTS_COUNT) goto actors;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c41d78 attack_resolution_pass: hit_participants_prepare, then attack_objects_resolve.
constexpr kit::frame_layout ATTACK_RESOLUTION_PASS_FRAME{16, {{R_RA, 0}}};
KIT_ENTRIES(attack_resolution_pass);
KIT_BODY(attack_resolution_pass) {
  KIT_BEGIN(attack_resolution_pass);
  KIT_FRAME_OPEN(ATTACK_RESOLUTION_PASS_FRAME);
  KIT_CALL_NOADDR(1, hit_participants_prepare);
  KIT_CALL_NOADDR(2, attack_objects_resolve);
  KIT_FRAME_RETURN();
  KIT_END();
}

// The owner rule and the hit-serial search of one target T in s4 for the attack in s3 with
// owner s0: skips (to SKIP) an owned attack's own owner unless the attack may hit it, then a
// target whose ring holds the attack's serial. The ring search walks a0 over the ring with the
// position in a1 and the serial in SERIAL, leaving FOUND 1 for a match; its loop head, its end
// without a match and the filters after it are the entries LOOP, MISS and AFTER.
#define ATTACK_OWNER_AND_SERIAL(N, SKIP, SERIAL, FOUND, LOOP, MISS, AFTER)                       \
  if (psp_load_u8(kit::reg(R_S3) + TASK_OBJECT_ROW_OWNER_INDEX) != NO_OWNER && kit::reg(R_S4) == kit::reg(R_S0)) { \
    kit::reg(R_A0) = kit::reg(R_S3);                                                             \
    kit::reg(R_A1) = FLAG_HITS_OWNER;                                                            \
    KIT_CALL_NOADDR(N, game_task::task_object_test_flags192);                                    \
    if (kit::reg(R_V0) == 0) goto SKIP;                                                          \
  }                                                                                              \
  kit::reg(SERIAL) = psp_load_u16(kit::reg(R_S3) + TASK_OBJECT_OBJECT_ID);                               \
  if (kit::reg(SERIAL) == NO_SERIAL) goto serial_##N##_miss;                                              \
  kit::reg(R_A0) = kit::reg(R_S4) + GAME_ACTOR_PART_HALVES;                                              \
  kit::reg(R_A1) = 0;                                                                            \
  KIT_LABEL(LOOP); /* the ring search */                                                         \
  serial_##N##_loop:                                                                                    \
  if (psp_load_u16(kit::reg(R_A0)) == kit::reg(SERIAL)) {                                        \
    kit::reg(FOUND) = 1;                                                                         \
    goto serial_##N##_after;                                                                              \
  }                                                                                              \
  kit::reg(R_A1) += 1;                                                                           \
  kit::reg(R_A0) += 2;                                                                           \
  if (kit::reg(R_A1) < TARGET_SERIAL_COUNT) goto serial_##N##_loop;                                       \
  serial_##N##_miss:                                                                                    \
  KIT_LABEL(MISS); /* no match */                                                                \
  kit::reg(FOUND) = 0;                                                                           \
  serial_##N##_after:                                                                                   \
  KIT_LABEL(AFTER); /* the filters after the search */                                           \
  if (kit::reg(FOUND) == 1) goto SKIP

// 0x09c41e58 attack_objects_resolve: every object A of the task-object list in turn (s3): its
// spent mark cleared, attack_vs_task_objects when active, then, unless an owned attack's owner
// is gone, offered to the roster actors (slot index s2, offset s1) and the player characters
// (index s2) that pass its filters; the owner in s0, the target in s4.
constexpr kit::frame_layout ATTACK_OBJECTS_RESOLVE_FRAME{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_RA, 20}}};
KIT_ENTRIES(attack_objects_resolve, inner(0x09c41e8c), inner(0x09c41f1c), inner(0x09c41fb4), inner(0x09c41fd0),
            inner(0x09c41fd4), inner(0x09c420a0), inner(0x09c420a4), inner(0x09c420b4), inner(0x09c4213c),
            inner(0x09c42158), inner(0x09c4215c), inner(0x09c421ac), inner(0x09c421b0), inner(0x09c421c0),
            inner(0x09c421cc));
KIT_BODY(attack_objects_resolve) {
  KIT_BEGIN(attack_objects_resolve);
  KIT_FRAME_OPEN(ATTACK_OBJECTS_RESOLVE_FRAME);
  kit::reg(R_S3) = psp_load_u32(psp_load_u32(TASK_OBJECT_MANAGER_PTR) + TASK_OBJECT_MANAGER_HEAD);
  goto next_attack;
  KIT_LABEL(0x09c41e8c);  // one attack (s3)
attack:
  if (psp_load_u8(kit::reg(R_S3) + TASK_OBJECT_ROW_PHASE) == ACTIVE) {
    kit::reg(R_A0) = kit::reg(R_S3);
    KIT_CALL_NOADDR(1, attack_vs_task_objects);
  }
  kit::reg(R_S0) = 0;
  if (psp_load_u8(kit::reg(R_S3) + TASK_OBJECT_ROW_OWNER_INDEX) != NO_OWNER) {
    const u32 index = psp_load_u8(kit::reg(R_S3) + TASK_OBJECT_OWNER_INDEX);
    if (psp_load_u8(kit::reg(R_S3) + TASK_OBJECT_OWNER_STATE) == 0) {
      kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
      kit::reg(R_A1) = index;
      KIT_CALL_NOADDR(2, eboot::player_table_get);
      kit::reg(R_S0) = kit::reg(R_V0);
    } else if (index < TASK_ACTOR_SLOTS_COUNT) {
      kit::reg(R_S0) = slot_actor(4 * index);
    }
    if (kit::reg(R_S0) == 0) goto attack_done;
  }
  kit::reg(R_S2) = 0;
  kit::reg(R_S1) = 0;
  KIT_LABEL(0x09c41f1c);  // one roster slot (index s2, offset s1)
actor_slot:
  kit::reg(R_S4) = slot_actor(kit::reg(R_S1));
  if (kit::reg(R_S4) == 0) goto next_slot;
  if (psp_load_u16(kit::reg(R_S4) + GAME_ACTOR_AREA) != psp_load_u16(kit::reg(R_S3) + TASK_OBJECT_AREA_ID)) goto next_slot;
  kit::reg(R_A0) = kit::reg(R_S3);
  kit::reg(R_A1) = FLAG_NOT_ACTORS;
  KIT_CALL_NOADDR(3, game_task::task_object_test_flags192);
  if (kit::reg(R_V0) != 0) goto next_slot;
  ATTACK_OWNER_AND_SERIAL(4, next_slot, R_V1, R_V0, 0x09c41fb4, 0x09c41fd0, 0x09c41fd4);
  if (psp_load_u8(kit::reg(R_S4) + GAME_ACTOR_HIT_FLAG) != 0 || psp_load_u32(kit::reg(R_S4) + GAME_ACTOR_LAST_ATTACK) != 0)
    goto next_slot;
  {
    const u32 k = psp_load_u8(kit::reg(R_S3) + TASK_OBJECT_ATTACK_CLASS);
    const u32 t = kit::reg(R_S4);
    if (class_8_9_12(k)) {
      if (k == 9 && (psp_load_u8(t + GAME_ACTOR_GROUND) == 4 || psp_load_u8(t + GAME_ACTOR_BYTE_1555) != 0)) goto next_slot;
      if (psp_load_u8(t + GAME_ACTOR_GROUND) == 2) goto next_slot;
      if (kit::as_signed(kit::sext16(psp_load_u16(t + GAME_ACTOR_HIT_POINTS))) < 1) goto next_slot;
      if (psp_load_float(t + GAME_ACTOR_POSITION_Y) < psp_load_float(kit::reg(R_S3) + (TASK_OBJECT_POSITION + 4)) - REACH_BELOW)
        goto next_slot;
    }
  }
  kit::reg(R_A0) = kit::reg(R_S3);
  kit::reg(R_A1) = kit::reg(R_S0);
  kit::reg(R_A2) = kit::reg(R_S4);
  KIT_CALL_NOADDR(5, attack_target_offer);
next_slot:
  KIT_LABEL(0x09c420a0);  // the next slot
  kit::reg(R_S2) += 1;
  KIT_LABEL(0x09c420a4);  // the slot loop's test
  kit::reg(R_S1) += 4;
  if (kit::reg(R_S2) < TASK_ACTOR_SLOTS_COUNT) goto actor_slot;
  kit::reg(R_S2) = 0;
  KIT_LABEL(0x09c420b4);  // one player character (index s2)
player:
  kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  kit::reg(R_A1) = kit::reg(R_S2);
  KIT_CALL_NOADDR(6, eboot::player_table_get);
  kit::reg(R_S4) = kit::reg(R_V0);
  if (kit::reg(R_S4) == 0) goto next_player;
  if (psp_load_u16(kit::reg(R_S4) + GAME_ACTOR_AREA) != psp_load_u16(kit::reg(R_S3) + TASK_OBJECT_AREA_ID)) goto next_player;
  kit::reg(R_A0) = kit::reg(R_S3);
  kit::reg(R_A1) = FLAG_NOT_PLAYERS;
  KIT_CALL_NOADDR(7, game_task::task_object_test_flags192);
  if (kit::reg(R_V0) != 0) goto next_player;
  ATTACK_OWNER_AND_SERIAL(8, next_player, R_V0, R_V1, 0x09c4213c, 0x09c42158, 0x09c4215c);
  if (psp_load_u8(kit::reg(R_S4) + GAME_ACTOR_HIT_FLAG) != 0) goto next_player;
  if (class_8_9_12(psp_load_u8(kit::reg(R_S3) + TASK_OBJECT_ATTACK_CLASS))) goto next_player;
  kit::reg(R_A0) = kit::reg(R_S3);
  kit::reg(R_A1) = kit::reg(R_S0);
  kit::reg(R_A2) = kit::reg(R_S4);
  KIT_CALL_NOADDR(9, attack_target_offer);
next_player:
  KIT_LABEL(0x09c421ac);  // the next player character
  kit::reg(R_S2) += 1;
  KIT_LABEL(0x09c421b0);  // the player loop's test
  if (kit::reg(R_S2) < PLAYER_COUNT) goto player;
attack_done:
  kit::reg(R_S3) = psp_load_u32(kit::reg(R_S3) + TASK_OBJECT_NEXT);
next_attack:
  KIT_LABEL(0x09c421c0);  // the next attack, its spent mark cleared
  if (kit::reg(R_S3) != 0) {
    psp_store_u8(kit::reg(R_S3) + TASK_OBJECT_ROW_BYTE22, 0);
    goto attack;
  }
  KIT_LABEL(0x09c421cc);  // the return
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c425e0 attack_target_offer: a0 attack, a1 owner or 0, a2 target; attack_hit_test for a
// target of the current area while the attack is active. The three in s0, s1, s2.
constexpr kit::frame_layout ATTACK_TARGET_OFFER_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(attack_target_offer);
KIT_BODY(attack_target_offer) {
  KIT_BEGIN(attack_target_offer);
  KIT_FRAME_OPEN(ATTACK_TARGET_OFFER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_A2);
  kit::reg(R_A0) = kit::reg(R_S2);
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if ((kit::reg(R_V0) & 0xFF) != 0 && psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE) == ACTIVE) {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = kit::reg(R_S1);
    kit::reg(R_A2) = kit::reg(R_S2);
    KIT_CALL_NOADDR(2, attack_hit_test);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

namespace {

// attack_vs_task_objects' frame: the attack shape SA at +0 with its PreparedCapsule at +64, the
// hurt shape SB at +160 with its PreparedCapsule at +224, the contact at +320, the attack and hurt
// cursors at +336 and +340; s0 the attack, s1 its owner, s2 the object, s3 the object's owner,
// saved from +344, ra +360.
constexpr u32 VS_FRAME = 368;
constexpr u32 VS_SA = 0, VS_CA = 64, VS_SB = 160, VS_CB = 224, VS_CONTACT = 320, VS_ATTACK_CURSOR = 336,
              VS_HURT_CURSOR = 340;

u32 volume_type(u32 record) { return psp_load_u16(record + SHAPE_LIST_ENTRY_ANCHOR); }
u32 frame_cursor(u32 slot) { return psp_load_u32(kit::reg(R_SP) + slot); }

}  // namespace

// The owner of the task object in a0's register OBJECT into OWNER: the player character of its
// owner index when a player owns it, else its roster slot (none from slot 20 on). N numbers the
// call.
#define VS_OWNER(N, OBJECT, OWNER)                                                   \
  kit::reg(OWNER) = 0;                                                               \
  if (psp_load_u8(kit::reg(OBJECT) + TASK_OBJECT_OWNER_STATE) == 0) {                     \
    kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);                               \
    kit::reg(R_A1) = psp_load_u8(kit::reg(OBJECT) + TASK_OBJECT_OWNER_INDEX);             \
    KIT_CALL_NOADDR(N, eboot::player_table_get);                                     \
    kit::reg(OWNER) = kit::reg(R_V0);                                                \
  } else if (psp_load_u8(kit::reg(OBJECT) + TASK_OBJECT_OWNER_INDEX) < TASK_ACTOR_SLOTS_COUNT) { \
    kit::reg(OWNER) = slot_actor(4 * psp_load_u8(kit::reg(OBJECT) + TASK_OBJECT_OWNER_INDEX)); \
  }

// The shape of the record at the cursor in frame slot CURSOR (type in a0, address in a2),
// carried by CARRIER with owner OWNER, into SHAPE with its PreparedCapsule INFO: a group header moves
// the cursor and goes to GROUP; a joint volume without an owner is no volume and goes to NONE.
#define VS_SHAPE(N, CARRIER, OWNER, CURSOR, SHAPE, INFO, GROUP, NONE)                         \
  if (kit::reg(R_A0) == SHAPE_LIST_ENTRY_GROUP) {                                                       \
    kit::reg(R_A0) = kit::reg(CARRIER);                                                       \
    kit::reg(R_A1) = kit::reg(R_SP) + CURSOR;                                                 \
    KIT_CALL_NOADDR(N##1, attack_volume_group_skip);                                          \
    goto GROUP;                                                                               \
  }                                                                                           \
  if (kit::reg(R_A0) == SHAPE_LIST_ENTRY_BETWEEN) {                                                     \
    kit::reg(R_A3) = kit::reg(R_SP) + SHAPE;                                                  \
    kit::reg(R_A1) = kit::reg(CARRIER) + TASK_OBJECT_SECOND_POSITION;                                      \
    kit::reg(R_A0) = kit::reg(CARRIER) + TASK_OBJECT_POSITION;                                      \
    KIT_CALL_NOADDR(N##2, hit_shape_capsule_between);                                         \
  } else if (kit::reg(R_A0) == SHAPE_LIST_ENTRY_BASE_POINT) {                                               \
    kit::reg(R_A1) = kit::reg(R_A2);                                                          \
    kit::reg(R_A2) = kit::reg(R_SP) + SHAPE;                                                  \
    kit::reg(R_A0) = kit::reg(CARRIER) + TASK_OBJECT_POSITION;                                      \
    KIT_CALL_NOADDR(N##3, hit_shape_from_offset_record);                                      \
  } else {                                                                                    \
    if (kit::reg(OWNER) == 0) goto NONE;                                                      \
    kit::reg(R_A1) = kit::reg(R_A2);                                                          \
    kit::reg(R_A2) = kit::reg(R_SP) + SHAPE;                                                  \
    kit::reg(R_A0) = kit::reg(OWNER);                                                         \
    KIT_CALL_NOADDR(N##4, hit_shape_from_joint_record);                                       \
  }                                                                                           \
  if (psp_load_u32(kit::reg(R_SP) + SHAPE + COLLISION_SHAPE_KIND) == COLLISION_SHAPE_CAPSULE) {                   \
    kit::reg(R_A0) = kit::reg(R_SP) + SHAPE + COLLISION_SHAPE_P0;                                     \
    kit::reg(R_A1) = kit::reg(R_SP) + INFO;                                                   \
    KIT_CALL_NOADDR(N##5, capsule_prepare);                                                   \
  }

// 0x09c421e8 attack_vs_task_objects: a0 an active attack A. Classes 5 to 12 continue at their
// entry of the class table (which returns or runs the standard test); classes 22 to 30 strike
// nothing. Every other object of the list, of A's area, not of A's side, with hurt volumes and
// not struck yet (one of flag 0x0100 only by a player's attack or one with flag 0x0200), is
// struck (+60 = 1, +96 its owner, or 0 for an ownerless attack) by the first pair of an attack
// volume and a hurt volume that overlap.
KIT_ENTRIES(attack_vs_task_objects, inner(0x09c42234), inner(0x09c4223c), inner(0x09c422b8), inner(0x09c423a4),
            inner(0x09c42444), inner(0x09c42598), inner(0x09c425a4), inner(0x09c425b4), inner(0x09c425b8),
            inner(0x09c425c0), inner(0x09c425c4));
KIT_BODY(attack_vs_task_objects) {
  KIT_BEGIN(attack_vs_task_objects);
  kit::frame_open(VS_FRAME);
  kit::save(R_S0, 344);
  kit::save(R_RA, 360);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_A0) = psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_ATTACK_CLASS);
  if (kit::sub(kit::reg(R_A0), TASK_OBJECT_ATTACK_CLASS_CASE_FIRST) < TASK_OBJECT_ATTACK_CLASS_CASES)
    KIT_JUMP(psp_load_u32(ATTACK_PASS_CLASS_TABLE + 4 * kit::sub(kit::reg(R_A0), TASK_OBJECT_ATTACK_CLASS_CASE_FIRST)));
  goto standard;
  KIT_LABEL(0x09c42234);  // a class the table leaves out: return at once
  goto common_return;
standard:
  KIT_LABEL(0x09c4223c);  // the standard test (class in a0)
  kit::save(R_S1, 348);
  kit::save(R_S2, 352);
  kit::save(R_S3, 356);
  KIT_CALL_NOADDR(1, attack_class_in_22_30);
  if (kit::reg(R_V0) == 1) goto done;
  if (psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_ROW_TABLE_WORD) == 0) goto done;  // no attack volumes
  VS_OWNER(2, R_S0, R_S1)
  kit::reg(R_S2) = psp_load_u32(psp_load_u32(TASK_OBJECT_MANAGER_PTR) + TASK_OBJECT_MANAGER_HEAD);
  goto object_test;
  KIT_LABEL(0x09c422b8);  // one object (s2; the attack's area in a0)
object:
  if (psp_load_u16(kit::reg(R_S2) + TASK_OBJECT_AREA_ID) != kit::reg(R_A0)) goto next_object;
  if (psp_load_u8(kit::reg(R_S2) + TASK_OBJECT_OWNER_STATE) == psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_OWNER_STATE) &&
      psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_OWNER_INDEX) != NO_OWNER &&
      psp_load_u8(kit::reg(R_S2) + TASK_OBJECT_ROW_OWNER_INDEX) != NO_OWNER)
    goto next_object;
  if (psp_load_u32(kit::reg(R_S2) + TASK_OBJECT_WORD_56) == 0) goto next_object;
  if (psp_load_u8(kit::reg(R_S2) + TASK_OBJECT_STOP_REQUEST) != 0) goto next_object;
  kit::reg(R_A0) = kit::reg(R_S2);
  kit::reg(R_A1) = FLAG_PLAYER_ONLY_TARGET;
  KIT_CALL_NOADDR(3, game_task::task_object_test_flags192);
  if (kit::reg(R_V0) != 0 && psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_OWNER_STATE) != 0) {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = FLAG_STRIKES_PLAYER_ONLY;
    KIT_CALL_NOADDR(4, game_task::task_object_test_flags192);
    if (kit::reg(R_V0) == 0) goto next_object;
  }
  VS_OWNER(5, R_S2, R_S3)
  psp_store_u32(kit::reg(R_SP) + VS_ATTACK_CURSOR, psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_ROW_TABLE_WORD));
  if (volume_type(frame_cursor(VS_ATTACK_CURSOR)) == SHAPE_LIST_ENTRY_END) goto next_object;
  kit::reg(R_A2) = frame_cursor(VS_ATTACK_CURSOR);
  kit::reg(R_A0) = volume_type(kit::reg(R_A2));
  KIT_LABEL(0x09c423a4);  // one attack record (type in a0, address in a2)
attack_record:
  VS_SHAPE(6, R_S0, R_S1, VS_ATTACK_CURSOR, VS_SA, VS_CA, attack_end_test, advance_attack)
  psp_store_u32(kit::reg(R_SP) + VS_HURT_CURSOR, psp_load_u32(kit::reg(R_S2) + TASK_OBJECT_WORD_56));
hurt_test:
  if (volume_type(frame_cursor(VS_HURT_CURSOR)) == SHAPE_LIST_ENTRY_END) goto advance_attack;
  kit::reg(R_A2) = frame_cursor(VS_HURT_CURSOR);
  kit::reg(R_A0) = volume_type(kit::reg(R_A2));
  KIT_LABEL(0x09c42444);  // one hurt record (type in a0, address in a2)
  VS_SHAPE(7, R_S2, R_S3, VS_HURT_CURSOR, VS_SB, VS_CB, hurt_test, advance_hurt)
  {
    const bool a_capsule = psp_load_u32(kit::reg(R_SP) + VS_SA + COLLISION_SHAPE_KIND) == COLLISION_SHAPE_CAPSULE;
    const bool b_capsule = psp_load_u32(kit::reg(R_SP) + VS_SB + COLLISION_SHAPE_KIND) == COLLISION_SHAPE_CAPSULE;
    kit::reg(R_A2) = kit::reg(R_SP) + VS_CONTACT;
    if (a_capsule && b_capsule) {
      kit::reg(R_A0) = kit::reg(R_SP) + VS_CA;
      kit::reg(R_A1) = kit::reg(R_SP) + VS_CB;
      KIT_CALL_NOADDR(8, capsule_capsule_contact);
    } else if (a_capsule) {
      kit::reg(R_A0) = kit::reg(R_SP) + VS_CA;
      kit::reg(R_A1) = kit::reg(R_SP) + VS_SB + COLLISION_SHAPE_P0;
      guest_regs.f[12] = psp_load_float(kit::reg(R_SP) + VS_SB + COLLISION_SHAPE_RADIUS);
      KIT_CALL_NOADDR(9, capsule_sphere_contact);
    } else if (b_capsule) {
      kit::reg(R_A0) = kit::reg(R_SP) + VS_SA + COLLISION_SHAPE_P0;
      kit::reg(R_A1) = kit::reg(R_SP) + VS_CB;
      guest_regs.f[12] = psp_load_float(kit::reg(R_SP) + VS_SA + COLLISION_SHAPE_RADIUS);
      KIT_CALL_NOADDR(10, sphere_capsule_contact);
    } else {
      kit::reg(R_A0) = kit::reg(R_SP) + VS_SA + COLLISION_SHAPE_P0;
      kit::reg(R_A1) = kit::reg(R_SP) + VS_SB + COLLISION_SHAPE_P0;
      guest_regs.f[12] = psp_load_float(kit::reg(R_SP) + VS_SA + COLLISION_SHAPE_RADIUS);
      guest_regs.f[13] = psp_load_float(kit::reg(R_SP) + VS_SB + COLLISION_SHAPE_RADIUS);
      KIT_CALL_NOADDR(11, sphere_sphere_contact);
    }
  }
  if ((kit::reg(R_V0) & 0xFF) == 1) {
    psp_store_u8(kit::reg(R_S2) + TASK_OBJECT_STOP_REQUEST, 1);
    psp_store_u32(kit::reg(R_S2) + TASK_OBJECT_STRUCK_BY,
                  psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_OWNER_INDEX) == NO_OWNER ? 0 : kit::reg(R_S3));
    goto next_object;
  }
advance_hurt:
  psp_store_u32(kit::reg(R_SP) + VS_HURT_CURSOR, frame_cursor(VS_HURT_CURSOR) + SHAPE_LIST_ENTRY_SIZE);
  goto hurt_test;
advance_attack:
  KIT_LABEL(0x09c42598);  // the next attack record
  psp_store_u32(kit::reg(R_SP) + VS_ATTACK_CURSOR, frame_cursor(VS_ATTACK_CURSOR) + SHAPE_LIST_ENTRY_SIZE);
attack_end_test:
  KIT_LABEL(0x09c425a4);  // the attack list's end test
  kit::reg(R_A2) = frame_cursor(VS_ATTACK_CURSOR);
  kit::reg(R_A0) = volume_type(kit::reg(R_A2));
  if (kit::reg(R_A0) != SHAPE_LIST_ENTRY_END) goto attack_record;
next_object:
  KIT_LABEL(0x09c425b4);  // the next object
  kit::reg(R_S2) = psp_load_u32(kit::reg(R_S2) + TASK_OBJECT_NEXT);
object_test:
  KIT_LABEL(0x09c425b8);  // the object loop's test
  kit::reg(R_A0) = psp_load_u16(kit::reg(R_S0) + TASK_OBJECT_AREA_ID);
  if (kit::reg(R_S2) != 0) goto object;
done:
  KIT_LABEL(0x09c425c0);  // the return of the standard test
  kit::restore(R_S1, 348);
  kit::restore(R_S2, 352);
  kit::restore(R_S3, 356);
common_return:
  KIT_LABEL(0x09c425c4);  // the common return path
  kit::restore(R_S0, 344);
  kit::restore(R_RA, 360);
  kit::frame_close(VS_FRAME);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
