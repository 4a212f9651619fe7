// Class 0x06, the joint-attached element effect: its per-frame update. The first stage hides
// every record's slot, checks the owner and the state, runs the variant's behaviour block (a
// jump table of the overlay's data), the end rules of variant 6 or the lifetime; variant 7 then
// runs its trail, every other variant the record pass, which ages each record by its phase,
// runs the variant's record block and, in the join, its factor and colour tracks and its slot.
// Game code: only with the CPU token.
#include "game/kit/prelude.h"

#include <bit>
#include <initializer_list>

#include "kit_gen/game_sub.h"

#include "game/eboot/model_world/matrix.h"
#include "game/eboot/system_services/vfpu_inline.h"
#include "game/game_sub/managed_objects/class06.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/eboot/camera.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/managed_class06.h"

namespace game::game_sub {
namespace {

namespace mm = eboot::model_math;

// Variants 11 and up have no entry in the behaviour table; the dispatch sends them straight to
// tail with the variant in a0.
constexpr u32 BEHAVIOUR_BLOCK_COUNT = 11;
// Bounds the second jump table; a variant of 14 or more goes from the step check straight to the
// join.
constexpr u32 RECORD_BLOCK_COUNT = 14;

// Serves as the ended mark in both the object state and the record state. As a level byte, 255 is
// treated like 0 by the block that derives the lifetime.
constexpr u32 STATE_ENDING = 255;
constexpr u32 VARIANT_SPAWNER = 2, VARIANT_RULES = 6, VARIANT_TRAIL = 7;
constexpr u32 AREA_RULES = 46;

// The trail has no use for a record state, so it keeps its fast mark in that halfword: 1 for fast,
// 0 for normal.
constexpr u32 RECORD_FAST = MANAGED_CLASS06_RECORD_STATE;  // the trail's fast mark

// The 256-byte frame: f20 +8, f21 to f31 +12 to +52, s0 to s7 +56 to +84, fp +88, ra +92, the
// lifetime +108, the old state of the state-level block +112, the trail velocity or the offset
// vector +160, the trail start point +176, two work quads +192 and +208, pass value 3 +252 and
// pass value 1 +254.
constexpr u32 UPDATE_FRAME = 256;
constexpr u32 UPDATE_F20 = 8, UPDATE_F21 = 12, UPDATE_S0 = 56, UPDATE_FP = 88, UPDATE_RA = 92;
// FRAME_VELOCITY and FRAME_OFFSET can share +160 because one update runs either the trail pass or
// the record pass. A path that ran both would overwrite one with the other.
constexpr u32 FRAME_LIFETIME = 108, FRAME_OLD_STATE = 112, FRAME_VELOCITY = 160, FRAME_OFFSET = 160;
constexpr u32 FRAME_START = 176, FRAME_WORK = 192, FRAME_WORK2 = 208;
constexpr u32 FRAME_PASS_3 = 252, FRAME_PASS_1 = 254;

f32 ld(u32 address) { return psp_load_float(address); }
// The address helpers read sp, s4 and s1 at the moment of the call. obj() works only once s4 holds
// the object, and rec() follows s1 as the passes move it along the records.
u32 frame(u32 offset) { return kit::reg(R_SP) + offset; }
u32 obj(u32 field) { return kit::reg(R_S4) + field; }
u32 rec(u32 field) { return kit::reg(R_S1) + field; }
u32 owner() { return psp_load_u32(obj(MANAGED_OBJECT_OWNER)); }
u32 variant() { return psp_load_u8(obj(MANAGED_OBJECT_VARIANT)); }
u32 state() { return psp_load_u8(obj(MANAGED_CLASS06_STATE)); }
u32 counter() { return kit::sext16(psp_load_u16(obj(MANAGED_CLASS06_COUNTER))); }
// Sign extension matters here: a stored 0xFFFA reads back as -6, which is how a record waits
// before it starts.
u32 phase() { return kit::sext16(psp_load_u16(rec(MANAGED_CLASS06_RECORD_PHASE))); }
u32 record_state() { return kit::sext16(psp_load_u16(rec(MANAGED_CLASS06_RECORD_STATE))); }
// Both pass values are kept as halfwords and index tables of track pointers. Sign extension turns
// a stored 0xFFFF into 0xFFFFFFFF, the value the join tests for "no colour track".
u32 pass_1() { return kit::sext16(psp_load_u16(frame(FRAME_PASS_1))); }
u32 pass_3() { return kit::sext16(psp_load_u16(frame(FRAME_PASS_3))); }
// Replaces the factor track and colour track indexes for the current record; pass value 2, held in
// s3, stays as it is.
void set_pass(u32 one, u32 three) {
  psp_store_u16(frame(FRAME_PASS_1), one);
  psp_store_u16(frame(FRAME_PASS_3), three);
}
void set_half(u32 field, u32 value) { psp_store_u16(rec(field), value); }
// Copies four words, so the fourth word of the position quad moves along with the three
// coordinates.
void copy_object_position() {
  for (u32 c = 0; c < 16; c += 4) psp_store_u32(rec(MANAGED_CLASS06_RECORD_POSITION + c), psp_load_u32(obj(MANAGED_OBJECT_POSITION + c)));
}
// Writes the three floats at the very start of the record, the same address the join hands to
// key_lerp_vec3. A caller that wants to keep these values must bypass the join.
void set_factors(f32 f) {
  for (u32 c = 0; c < 12; c += 4) psp_store_float(rec(c), f);
}
// The pass step as the guest's float of an unsigned word.
f32 step_f() { return static_cast<f32>(kit::reg(R_S2)); }
bool in(u32 v, std::initializer_list<u32> set) {
  for (u32 x : set) {
    if (v == x) return true;
  }
  return false;
}

}  // namespace

// Hide with the end vector VECTOR: no drawing, the vector installed when not null; the update
// returns.
#define CLASS06_HIDE(N, VECTOR)                                                                     \
  do {                                                                                              \
    psp_store_u32(obj(MANAGED_OBJECT_FLAGS), psp_load_u32(obj(MANAGED_OBJECT_FLAGS)) & ~MANAGED_OBJECT_FLAG_DRAWN); \
    reg(R_A0) = (VECTOR);                                                                           \
    KIT_CALL_NOADDR(N, eboot::member_pointer_is_set);                                               \
    if (reg(R_V0) != 0) member_pointer_copy(obj(MANAGED_OBJECT_STATE), (VECTOR));                   \
    goto update_return;                                                                             \
  } while (0)

// The object at the owner's joint +42 (skipped without an owner: there is nothing to follow).
#define CLASS06_FOLLOW_JOINT(N)                                 \
  do {                                                          \
    if (owner() != 0) {                                         \
      reg(R_A0) = owner();                                      \
      reg(R_A1) = obj(MANAGED_OBJECT_POSITION);                 \
      reg(R_A2) = psp_load_u8(obj(MANAGED_CLASS06_JOINT));              \
      KIT_CALL_NOADDR(N, eboot::model_joint_position_get);      \
    }                                                           \
  } while (0)

// A variant-2 child at the owner's joint with level LEVEL and size SIZE.
#define CLASS06_SPAWN_CHILD(N, LEVEL, SIZE)         \
  do {                                              \
    reg(R_A0) = owner();                            \
    reg(R_A1) = VARIANT_SPAWNER;                    \
    reg(R_A2) = (LEVEL);                            \
    reg(R_A3) = psp_load_u8(obj(MANAGED_CLASS06_JOINT));    \
    reg(R_T0) = 0;                                  \
    freg(12) = (SIZE);                              \
    KIT_CALL_NOADDR(N, spawn_class06_at_joint);     \
  } while (0)

// animation_frame_reached_test(owner's animator, layer 0, FRAME) into v0.
#define CLASS06_REACHED(N, FRAME)                            \
  do {                                                       \
    reg(R_A0) = owner() + GAME_ACTOR_ANIMATOR;                   \
    reg(R_A1) = 0;                                           \
    freg(12) = (FRAME);                                      \
    KIT_CALL_NOADDR(N, eboot::animation_frame_reached_test); \
  } while (0)

// 0x09c62f48 class06_update (virtual +12): a0 object. The stage parts share the frame above and
// s0 owner (record index in the pass), s1 first record (the current record in the passes), s2
// pass step (the record index of the trail), s3 pass value 2, s4 object, s5 record count, s6 the
// first record, s7 the offset flag (the trail's slot mask in s0), fp the record table, and in
// the record pass the constants f20 to f31.
KIT_ENTRIES(class06_update, inner(0x09c6304c), inner(0x09c63078), inner(0x09c63174), inner(0x09c631e4),
            inner(0x09c63210), inner(0x09c63248), inner(0x09c6328c), inner(0x09c63350), inner(0x09c6343c),
            inner(0x09c63480), inner(0x09c634d4), inner(0x09c634d8), inner(0x09c63794), inner(0x09c63954),
            inner(0x09c639d8), inner(0x09c639dc), inner(0x09c63a48), inner(0x09c63e54), inner(0x09c63e68),
            inner(0x09c63ec4), inner(0x09c64130), inner(0x09c642bc), inner(0x09c645a0), inner(0x09c645a4),
            inner(0x09c646a4), inner(0x09c646bc), inner(0x09c646c0));
// The body overwrites s0 to s7, fp and f20 to f31, so each needs a save slot here, along with ra.
// The offsets run up by 4 from their base: s7 lies at 56 + 28 = 84 and f31 at 12 + 40 = 52.
constexpr kit::frame_layout CLASS06_UPDATE_FRAME{UPDATE_FRAME, {
    {R_RA, UPDATE_RA}, {R_FP, UPDATE_FP}, {R_S7, UPDATE_S0 + 28}, {R_S6, UPDATE_S0 + 24}, {R_S5, UPDATE_S0 + 20},
    {R_S4, UPDATE_S0 + 16}, {R_S3, UPDATE_S0 + 12}, {R_S2, UPDATE_S0 + 8}, {R_S1, UPDATE_S0 + 4}, {R_S0, UPDATE_S0},
    {kit::float_reg(31), UPDATE_F21 + 40}, {kit::float_reg(30), UPDATE_F21 + 36},
    {kit::float_reg(29), UPDATE_F21 + 32}, {kit::float_reg(28), UPDATE_F21 + 28},
    {kit::float_reg(27), UPDATE_F21 + 24}, {kit::float_reg(26), UPDATE_F21 + 20},
    {kit::float_reg(25), UPDATE_F21 + 16}, {kit::float_reg(24), UPDATE_F21 + 12},
    {kit::float_reg(23), UPDATE_F21 + 8}, {kit::float_reg(22), UPDATE_F21 + 4}, {kit::float_reg(21), UPDATE_F21},
    {kit::float_reg(20), UPDATE_F20}}};
// Control passes through s registers and the frame, not through locals, because the jump tables
// can enter at any of the inner labels. A block therefore has to leave s2, the pass values and the
// lifetime in the state the later stages expect.
KIT_BODY(class06_update) {
  KIT_BEGIN(class06_update);
  KIT_FRAME_OPEN(CLASS06_UPDATE_FRAME);
  // Must come before the first obj(), variant() or state(), which all address the object through
  // s4.
  reg(R_S4) = reg(R_A0);
  {
    // The object holds six records; a larger count in the data would run past it.
    const u32 n = kit::sext16(psp_load_u16(CLASS06_RECORD_COUNTS + 2 * variant()));
    // A count of 9 becomes 6. A negative count passes unchanged, and the signed loop tests then
    // treat it as no records.
    reg(R_S5) = kit::slt(MANAGED_CLASS06_MAX_RECORDS, n) ? MANAGED_CLASS06_MAX_RECORDS : n;
  }
  // This is the default from the data; the block that works from the level replaces it before the
  // lifetime check reads it.
  psp_store_u32(frame(FRAME_LIFETIME), psp_load_u16(CLASS06_UPDATE_LIFETIMES + 2 * variant()));
  // Points to one halfword step per record. Null means that the variant has no such table, and the
  // step set in s2 by its behaviour block stays in force.
  reg(R_FP) = psp_load_u32(RECORD_TABLES + 4 * variant());
  psp_store_u16(frame(FRAME_PASS_1), psp_load_u16(PASS_VALUES_1 + 2 * variant()));
  reg(R_S3) = kit::sext16(psp_load_u16(PASS_VALUES_2 + 2 * variant()));
  psp_store_u16(frame(FRAME_PASS_3), psp_load_u16(PASS_VALUES_3 + 2 * variant()));
  reg(R_S0) = owner();
  reg(R_S6) = obj(MANAGED_CLASS06_RECORDS);
  reg(R_S7) = 0;
  // Set afresh on each update; the hide paths clear it again before returning.
  psp_store_u32(obj(MANAGED_OBJECT_FLAGS), psp_load_u32(obj(MANAGED_OBJECT_FLAGS)) | MANAGED_OBJECT_FLAG_DRAWN);
  reg(R_V1) = 0;
  reg(R_A0) = obj(MANAGED_CLASS06_RECORDS);
  while (kit::slt(reg(R_V1), reg(R_S5))) {
    KIT_LABEL(0x09c6304c);  // v1 index, a0 record: its slot hidden for this frame
    // Hiding comes first so that the later passes only have to reveal. A record that is skipped,
    // ended or never reached stays hidden without further work, and a record without a slot is
    // passed over.
    if (psp_load_u32(reg(R_A0) + MANAGED_CLASS06_RECORD_SLOT) != 0) {
      const u32 slot = psp_load_u32(reg(R_A0) + MANAGED_CLASS06_RECORD_SLOT);
      psp_store_u32(slot + MANAGED_SLOT_FLAGS, psp_load_u32(slot + MANAGED_SLOT_FLAGS) | MANAGED_SLOT_HIDDEN);
    }
    reg(R_V1) = kit::add(reg(R_V1), 1);
    reg(R_A0) = kit::add(reg(R_A0), MANAGED_CLASS06_RECORD_SIZE);
  }
  KIT_LABEL(0x09c63078);  // the checks and the dispatch
  // s1 stays on the first record through the whole first stage; the variant 6 rules pass it on as
  // the start of the record list.
  reg(R_S1) = obj(MANAGED_CLASS06_RECORDS);
  // With an owner pointer and the gone flag, the object is hidden at once. With the flag but no
  // pointer, the check below only marks the state as ending, so running records can still play
  // out.
  if (reg(R_S0) != 0 && (psp_load_u32(obj(MANAGED_OBJECT_FLAGS)) & MANAGED_OBJECT_OWNER_GONE) != 0) {
    CLASS06_HIDE(1, CLASS06_UPDATE_END_OWNER_GONE);
  }
  // Ending is final here: once the state is 255, neither branch changes it, not even the trail's
  // reset to 0.
  if (state() != STATE_ENDING) {
    if ((psp_load_u32(obj(MANAGED_OBJECT_FLAGS)) & MANAGED_OBJECT_OWNER_GONE) != 0) {
      psp_store_u8(obj(MANAGED_CLASS06_STATE), STATE_ENDING);
    } else if (variant() == VARIANT_TRAIL) {
      psp_store_u8(obj(MANAGED_CLASS06_STATE), 0);
    }
  }
  // The table holds guest addresses, so its entries must match labels declared in KIT_ENTRIES.
  if (variant() < BEHAVIOUR_BLOCK_COUNT) KIT_JUMP(psp_load_u32(BEHAVIOUR_BLOCKS + 4 * variant()));
  reg(R_A0) = variant();
  goto tail;

  KIT_LABEL(0x09c63174);  // a child at update 10, following the joint
  // Moves the colour track index on by three per level, so level 2 adds 6. The sum lasts only if
  // record_turn does not reload pass value 3 from its table.
  psp_store_u16(frame(FRAME_PASS_3), kit::add(pass_3(), kit::mul(3, psp_load_u8(obj(MANAGED_CLASS06_LEVEL)))));
  if (state() == STATE_ENDING) goto join;
  // The counter advances later, at the lifetime step, so this sees the value left by the previous
  // update. Testing for equality gives one child as the counter passes 10.
  if (counter() == 10) CLASS06_SPAWN_CHILD(2, 0, ld(obj(MANAGED_OBJECT_SIZE)));
  CLASS06_FOLLOW_JOINT(3);
  goto join;

  KIT_LABEL(0x09c631e4);
  // s2 is the last phase a record runs before its end handling. A value set here holds only for
  // variants without a record table.
  reg(R_S2) = 11;
  if (state() != STATE_ENDING) CLASS06_FOLLOW_JOINT(4);
  goto join;

  KIT_LABEL(0x09c63210);  // the lifetime from the level
  reg(R_S2) = 6;
  {
    const u32 level = psp_load_u8(obj(MANAGED_CLASS06_LEVEL));
    // Level 3 gives 3 * 2 + 4 = 10 updates. Levels 0 and 255 count as 15 and give 34.
    psp_store_u32(frame(FRAME_LIFETIME), kit::add(kit::mul(level == 0 || level == STATE_ENDING ? 15 : level, 2), 4));
  }
  goto join;

  KIT_LABEL(0x09c63248);
  reg(R_S2) = 12;
  goto follow_then_sound;

  KIT_LABEL(0x09c6328c);  // the state follows the owner's level
  if (state() == STATE_ENDING || owner() == 0) goto join;
  CLASS06_FOLLOW_JOINT(5);
  // The old state is kept in the frame because the virtual call below supplies the new one, and
  // the sound depends on comparing the two.
  psp_store_u32(frame(FRAME_OLD_STATE), state());
  reg(R_A0) = owner();
  // Calls through the owner's own virtual table, which is why a null owner has to leave before
  // this point.
  KIT_CALL_TO_NOADDR(6, psp_load_u32(psp_load_u32(reg(R_A0)) + GAME_ACTOR_VT_PART_SHOWN));
  psp_store_u8(obj(MANAGED_CLASS06_STATE), reg(R_V0));
  // The timer must equal 90 exactly, so an update that sees any other value spawns nothing.
  if (psp_load_u8(owner() + GAME_ACTOR_KIND_BYTE) == 10 && kit::sext16(psp_load_u16(owner() + PLAYER_CHARACTER_KIND_TIMER)) == 90) {
    reg(R_A0) = owner();
    reg(R_A1) = 2;
    reg(R_A2) = 35;
    reg(R_A3) = 0;
    reg(R_T0) = 0;
    freg(12) = 1.0f;
    KIT_CALL_NOADDR(7, spawn_class0d_at_entity);
  }
  // Limits the state to 0, 1 or 2 before the comparison. A returned 3 while the old state was 2
  // becomes 2 and plays nothing.
  if (state() >= 3) psp_store_u8(obj(MANAGED_CLASS06_STATE), 2);
  // Plays only when the state rises: 0 to 2 sounds once, 2 to 1 is silent.
  if (psp_load_u32(frame(FRAME_OLD_STATE)) < state()) KIT_CALL_NOADDR_WITH(8, class06_play_sound, reg(R_S4), obj(MANAGED_OBJECT_POSITION));
  goto join;

  KIT_LABEL(0x09c63350);  // the trail's tracked point
  // Leaving by update_return skips the trail pass altogether, so the slots hidden at the start
  // stay hidden and the records keep their places.
  if (state() == STATE_ENDING || owner() == 0) goto update_return;
  reg(R_A0) = owner();
  KIT_CALL_NOADDR(9, eboot::actor_id666_matches_record);
  if ((reg(R_V0) & 0xFF) == 0) goto update_return;
  if (psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_SCENE_RUNNING) == 1) goto update_return;
  if ((psp_load_u32(owner() + PLAYER_CHARACTER_QUEST_FLAGS) & 0x400) != 0) goto update_return;
  KIT_CALL_NOADDR_WITH(10, eboot::model_joint_position_get, owner(), frame(FRAME_WORK),
                       psp_load_u8(obj(MANAGED_CLASS06_JOINT)));
  reg(R_A0) = owner();
  KIT_CALL_NOADDR(11, eboot::object_action0_in_17_27_58);
  // For these actions only the word at +4 comes from joint 5; the other two coordinates stay with
  // the object's own joint.
  if (reg(R_V0) == 1) {
    KIT_CALL_NOADDR_WITH(12, eboot::model_joint_position_get, owner(), frame(FRAME_WORK2), 5);
    psp_store_u32(frame(FRAME_WORK + 4), psp_load_u32(frame(FRAME_WORK2 + 4)));
  }
  for (u32 c = 0; c < 12; c += 4) {
    // The difference has to be taken before the position is overwritten on the next line. A joint
    // that moves from 100 to 104 gives 4, which the trail pass adds to each record still under
    // way.
    psp_store_float(frame(FRAME_VELOCITY + c), ld(frame(FRAME_WORK + c)) - ld(obj(MANAGED_OBJECT_POSITION + c)));
    psp_store_u32(obj(MANAGED_OBJECT_POSITION + c), psp_load_u32(frame(FRAME_WORK + c)));
  }
  KIT_CALL_NOADDR_WITH(13, eboot::model_joint_position_get, owner(), frame(FRAME_START), 2);
  // Uses the position just stored, so the start point lies 20 below the tracked point while its
  // other two coordinates come from joint 2.
  psp_store_float(frame(FRAME_START + 4), ld(obj(MANAGED_OBJECT_POSITION + 4)) - 20.0f);
  goto join;

  KIT_LABEL(0x09c6343c);
  // Falls through into the shared tail, which the block with step 12 reaches by a jump.
  reg(R_S2) = 4;
follow_then_sound:
  if (state() != STATE_ENDING) {
    CLASS06_FOLLOW_JOINT(14);
    // Comes after the joint is followed so that the sound gets this update's position. The counter
    // is still 0 only until the lifetime step first raises it.
    if (counter() == 0) KIT_CALL_NOADDR_WITH(15, class06_play_sound, reg(R_S4), obj(MANAGED_OBJECT_POSITION));
  }
  goto join;

  KIT_LABEL(0x09c63480);  // a large child at update 1, following the joint
  reg(R_S2) = 10;
  if (state() != STATE_ENDING) {
    // The child gets four times this object's size, so size 1.5 spawns one of 6.
    if (counter() == 1) CLASS06_SPAWN_CHILD(16, STATE_ENDING, ld(obj(MANAGED_OBJECT_SIZE)) * 4.0f);
    CLASS06_FOLLOW_JOINT(17);
  }

join:
  KIT_LABEL(0x09c634d4);
  // The blocks make calls that use a0, so the variant is loaded again for the tests at tail.
  reg(R_A0) = variant();
tail:
  KIT_LABEL(0x09c634d8);  // a0 the variant
  if (reg(R_A0) == VARIANT_RULES) goto variant6_rules;
  if (reg(R_A0) == VARIANT_TRAIL) goto trail_level;
  // Variants 6 and 7 branch off before this, so their counter is not advanced here and the data's
  // lifetime does not end them.
  reg(R_A0) = counter();
  goto lifetime;

variant6_rules:
  // An ending variant 6 object lives on until class06_records_all_ended reports a nonzero result;
  // until then the record pass keeps running the remaining records.
  if (state() == STATE_ENDING) {
    reg(R_A0) = reg(R_S4);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S5);
    KIT_CALL_NOADDR(18, class06_records_all_ended);
    if (reg(R_V0) != 0) CLASS06_HIDE(19, END_RECORDS_DONE);
    goto record_pass;
  }
  if (owner() == 0) {
    // Nothing to follow: the effect ends as for an owner of another kind.
    psp_store_u8(obj(MANAGED_CLASS06_STATE), STATE_ENDING);
  } else if (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID) == AREA_RULES) {
    reg(R_A0) = owner();
    reg(R_A1) = 8;
    reg(R_A2) = 10;
    KIT_CALL_NOADDR(20, eboot::actor_byte_pair_equals);
    // In this area the owner's kind is not looked at. Motion 1841 keeps the effect going, 1842
    // keeps it until frame 8 is reached, and any other motion ends it, as does a failed byte pair
    // test.
    if (reg(R_V0) != 1) {
      psp_store_u8(obj(MANAGED_CLASS06_STATE), STATE_ENDING);
    } else if (psp_load_u16(owner() + GAME_ACTOR_MOTION_ID) == 1841) {
    } else if (psp_load_u16(owner() + GAME_ACTOR_MOTION_ID) == 1842) {
      CLASS06_REACHED(21, 8.0f);
      if (reg(R_V0) != 0) psp_store_u8(obj(MANAGED_CLASS06_STATE), STATE_ENDING);
    } else {
      psp_store_u8(obj(MANAGED_CLASS06_STATE), STATE_ENDING);
    }
  } else if (psp_load_u8(owner() + GAME_ACTOR_KIND_BYTE) == 2) {
    // The effect lasts only while the owner stays in one of the listed motions; the first update
    // that finds another one marks it as ending.
    if (!in(psp_load_u16(owner() + GAME_ACTOR_MOTION_ID), {1005, 1006, 1007})) psp_store_u8(obj(MANAGED_CLASS06_STATE), STATE_ENDING);
  } else if (psp_load_u8(owner() + GAME_ACTOR_KIND_BYTE) == 10) {
    if (!in(psp_load_u16(owner() + GAME_ACTOR_MOTION_ID), {1009, 1012, 1013, 1405, 1418, 1419, 1420})) {
      psp_store_u8(obj(MANAGED_CLASS06_STATE), STATE_ENDING);
    }
  } else {
    psp_store_u8(obj(MANAGED_CLASS06_STATE), STATE_ENDING);
  }
  goto record_pass;

trail_level:
  if (owner() == 0) goto update_return;
  {
    // Bits 4 and 5 become a level from 0 to 3, so 0x20 gives 2.
    const u32 bits = psp_load_u16(owner() + PLAYER_CHARACTER_MIRROR_BITS) & 0x30;
    psp_store_u8(obj(MANAGED_CLASS06_LEVEL), bits >> 4);
  }
  reg(R_A0) = owner();
  KIT_CALL_NOADDR(22, eboot::object_flag_word_get);
  {
    const u32 bits = reg(R_V0) & 6;
    // Bits 1 and 2 of the flag word give a second level from 0 to 3, which is merged by OR: a 1
    // from the mirror bits and a 2 from here make 3.
    const u32 more = bits == 6 ? 3 : (bits == 4 ? 2 : (bits == 2 ? 1 : 0));
    psp_store_u8(obj(MANAGED_CLASS06_LEVEL), psp_load_u8(obj(MANAGED_CLASS06_LEVEL)) | more);
  }
  // The loop below tests at its end, so an empty or negative count has to leave first.
  if (!kit::slt(0, reg(R_S5))) goto update_return;
  reg(R_S2) = 0;
  reg(R_S1) = obj(MANAGED_CLASS06_RECORDS);
  // s0 gives up the owner here and holds the mask that clears the hidden bit; owner() still works
  // because it reads the object.
  reg(R_S0) = ~MANAGED_SLOT_HIDDEN;
  do {
    KIT_LABEL(0x09c63794);  // the trail pass: record s2 at s1
    {
      const u32 level = psp_load_u8(obj(MANAGED_CLASS06_LEVEL));
      const bool fast = record_state() == 1;
      // At level 0 the record waits at the start point. The jump passes over the slot code, so it
      // remains hidden.
      if (level == 0) {
        for (u32 c = 0; c < 12; c += 4) psp_store_u32(rec(MANAGED_CLASS06_RECORD_POSITION + c), psp_load_u32(frame(FRAME_START + c)));
        goto trail_next;
      }
      if (level == 3) {
        set_half(MANAGED_CLASS06_RECORD_PHASE, kit::add(phase(), 4));
        // The index is the record's age, and it restarts on reaching 60. From 0 that takes 20
        // updates at level 3, or 10 when fast; at levels 1 and 2 it takes 30, or 15 when fast.
        set_half(MANAGED_CLASS06_RECORD_INDEX, kit::add(psp_load_u16(rec(MANAGED_CLASS06_RECORD_INDEX)), fast ? 6 : 3));
      } else if (level == 1 || level == 2) {
        set_half(MANAGED_CLASS06_RECORD_PHASE, kit::add(phase(), 2));
        set_half(MANAGED_CLASS06_RECORD_INDEX, kit::add(psp_load_u16(rec(MANAGED_CLASS06_RECORD_INDEX)), fast ? 4 : 2));
      }
    }
    // The phase returns to 0 without keeping a remainder: both 240 and 241 become 0.
    if (!kit::slt(phase(), 240)) set_half(MANAGED_CLASS06_RECORD_PHASE, 0);
    if (psp_load_u16(rec(MANAGED_CLASS06_RECORD_INDEX)) < 60) {
      for (u32 c = 0; c < 12; c += 4) {
        psp_store_float(rec(MANAGED_CLASS06_RECORD_POSITION + c), ld(rec(MANAGED_CLASS06_RECORD_POSITION + c)) + ld(frame(FRAME_VELOCITY + c)));
      }
    } else {
      // The toggle belongs to the object, so restarts of all its records share it. Starting from
      // 0, the first restart gives 1 and a normal record, the second reaches 2, resets to 0 and
      // gives a fast one.
      psp_store_u16(obj(MANAGED_CLASS06_TOGGLE), kit::add(psp_load_u16(obj(MANAGED_CLASS06_TOGGLE)), 1));
      if (!kit::slt(kit::sext16(psp_load_u16(obj(MANAGED_CLASS06_TOGGLE))), 2)) {
        psp_store_u16(obj(MANAGED_CLASS06_TOGGLE), 0);
        set_half(RECORD_FAST, 1);
      } else {
        set_half(RECORD_FAST, 0);
      }
      KIT_CALL_NOADDR_WITH(23, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      set_half(MANAGED_CLASS06_RECORD_ANGLE_Y, reg(R_V0));
      set_half(MANAGED_CLASS06_RECORD_INDEX, 0);
      for (u32 c = 0; c < 12; c += 4) psp_store_u32(rec(MANAGED_CLASS06_RECORD_POSITION + c), psp_load_u32(frame(FRAME_START + c)));
    }
    if (psp_load_u32(rec(MANAGED_CLASS06_RECORD_SLOT)) != 0) {
      const u32 slot = psp_load_u32(rec(MANAGED_CLASS06_RECORD_SLOT));
      // The slot takes the position only after the move or restart above, and is revealed last.
      for (u32 c = 0; c < 16; c += 4) psp_store_u32(slot + MANAGED_SLOT_POSITION + c, psp_load_u32(rec(MANAGED_CLASS06_RECORD_POSITION + c)));
      psp_store_u32(slot + MANAGED_SLOT_FLAGS, psp_load_u32(slot + MANAGED_SLOT_FLAGS) & reg(R_S0));
    }
  trail_next:
    reg(R_S2) = kit::sext16(kit::add(reg(R_S2), 1));
    reg(R_S1) = kit::add(reg(R_S1), MANAGED_CLASS06_RECORD_SIZE);
  } while (kit::slt(reg(R_S2), reg(R_S5)));
  goto update_return;

lifetime:
  KIT_LABEL(0x09c63954);  // a0 the update counter
  // The new count is stored before the test. With a lifetime of 34 and a counter starting at 0,
  // the 34th update stores 34 and hides the object without a record pass.
  psp_store_u16(obj(MANAGED_CLASS06_COUNTER), kit::add(reg(R_A0), 1));
  if (!kit::slt(counter(), psp_load_u32(frame(FRAME_LIFETIME)))) CLASS06_HIDE(24, END_LIFETIME);

record_pass:
  KIT_LABEL(0x09c639d8);
  reg(R_V1) = reg(R_S5);
  KIT_LABEL(0x09c639dc);  // v1 the record count
  if (!kit::slt(0, reg(R_V1))) goto update_return;
  // From here s0 is the record index, no longer the owner, and s1 starts over from the first
  // record.
  reg(R_S0) = 0;
  reg(R_S1) = reg(R_S6);
  // These constants sit in registers that calls preserve, so one load serves every record. The
  // record blocks read them by number, so changing one changes each formula that uses it.
  freg(20) = 30.0f;
  freg(21) = 1.5f;
  freg(22) = 0.0f;
  freg(23) = 0.5f;
  freg(24) = std::bit_cast<f32>(0x40C90FDBu);  // 2 pi
  freg(25) = 65536.0f;
  freg(26) = 360.0f;
  freg(27) = -60.0f;
  freg(28) = 45.0f;
  freg(29) = -40.0f;
  freg(30) = 50.0f;
  freg(31) = 25.0f;
  reg(R_A0) = variant();

record_turn:
  KIT_LABEL(0x09c63a48);  // record s0 at s1, a0 the variant
  // Reloading both pass values on each turn gives every record of variant 1 the same tracks; the
  // level picks the colour track, with level 2 taking the entry two past the base.
  if (reg(R_A0) == 1) {
    psp_store_u16(frame(FRAME_PASS_1), psp_load_u16(PASS_VALUES_1 + 2 * reg(R_A0)));
    psp_store_u16(frame(FRAME_PASS_3), kit::add(psp_load_u8(obj(MANAGED_CLASS06_LEVEL)), psp_load_u16(PASS_VALUES_3 + 2 * reg(R_A0))));
  } else if (reg(R_A0) == VARIANT_RULES) {
    // The object state decides how each kind of record runs. State 2 records wait until the object
    // reaches 2; state 1 records restart their phase when the object moves to 1 and again to 2,
    // with the mode remembering which restart has been done. Without the mode the phase would
    // return to 0 on every turn.
    const u32 rs = record_state(), os = state(), mode = psp_load_u16(rec(MANAGED_CLASS06_RECORD_MODE));
    if (rs == 2) {
      if (os < 2) goto skip;
      reg(R_S2) = 4;
    } else if (rs == 1) {
      if (os == 2) {
        if (mode == 1) {
          set_half(MANAGED_CLASS06_RECORD_PHASE, 0);
          set_half(MANAGED_CLASS06_RECORD_MODE, 2);
        }
        reg(R_S2) = 6;
      } else if (os == 1) {
        if (mode == 0) {
          set_half(MANAGED_CLASS06_RECORD_PHASE, 0);
          set_half(MANAGED_CLASS06_RECORD_MODE, 1);
        }
        reg(R_S2) = 30;
      } else if (os == 0) {
        reg(R_S2) = 30;
      } else {
        goto end_record;
      }
    } else if (rs == 0) {
      reg(R_S2) = mode == 0 || mode == 1 ? 14 : 12;
    }
  } else if (reg(R_FP) != 0) {
    // Pass values are not reloaded on this path, so they carry on from one record to the next and
    // give each its own tracks.
    reg(R_S2) = psp_load_u16(reg(R_FP) + 2 * reg(R_S0));
  } else {
    // Without a table, all records share the step from the behaviour block and begin at the same
    // track indexes.
    psp_store_u16(frame(FRAME_PASS_1), psp_load_u16(PASS_VALUES_1 + 2 * reg(R_A0)));
    psp_store_u16(frame(FRAME_PASS_3), psp_load_u16(PASS_VALUES_3 + 2 * reg(R_A0)));
  }
  // A phase of zero or less is a delay. From -6 the next six updates are skipped, and the seventh
  // runs the record at phase 1.
  set_half(MANAGED_CLASS06_RECORD_PHASE, kit::add(phase(), 1));
  if (!kit::slt(0, phase())) goto skip;
  if (record_state() == STATE_ENDING) goto skip;
  // A step of 14 lets phases 1 to 14 through; 15 goes on to the end handling below. The phase is
  // already known to be positive, so the unsigned comparison is valid.
  if ((reg(R_S2) & 0xFFFF) >= phase()) goto record_block;
  if (variant() == VARIANT_SPAWNER) {
    KIT_CALL_NOADDR_WITH(25, class06_record_respawn, reg(R_S4), reg(R_S1), 1);
    goto skip;
  }
  if (variant() == 9) {
    KIT_CALL_NOADDR_WITH(26, class06_record_seeds_reset, reg(R_S4), reg(R_S1), reg(R_A2));
    goto record_block;
  }
  // For the remaining variants a record past its step is simply no longer revealed; its phase goes
  // on counting.
  if (variant() != VARIANT_RULES) goto skip;
  {
    const u32 rs = record_state(), os = state();
    if (rs == 2) goto end_record;
    if (rs == 1) {
      if (os >= 2) goto end_record;
      // Holds the record at its last phase: with step 30, the next turn counts to 31 and is set
      // back to 30 until the object state reaches 2.
      set_half(MANAGED_CLASS06_RECORD_PHASE, reg(R_S2));
    } else if (rs == 0) {
      // Starts the record again after a pause, six skipped updates while the object state is below
      // 2 and four otherwise.
      set_half(MANAGED_CLASS06_RECORD_PHASE, os < 2 ? 0xFFFA : 0xFFFC);  // -6, -4
    }
  }

record_block:
  if (variant() >= RECORD_BLOCK_COUNT) goto join_record;
  KIT_JUMP(psp_load_u32(CLASS06_UPDATE_RECORD_BLOCKS + 4 * variant()));

  KIT_LABEL(0x09c63e54);  // at the object
  copy_object_position();
  goto join_record;

  KIT_LABEL(0x09c63e68);  // a fresh start at phase 1
  if (phase() == 1) {
    // An ending object starts no new cycle, but records already past phase 1 are left to finish.
    if (state() == STATE_ENDING) goto end_record;
    KIT_CALL_NOADDR_WITH(27, class06_record_respawn, reg(R_S4), reg(R_S1), 0);
  }
  goto join_record;

  KIT_LABEL(0x09c63ec4);  // chained to the world at phase 1, rising or toward the camera
  if (phase() == 1) {
    if (state() == STATE_ENDING) goto end_record;
    if (record_state() == 0) KIT_CALL_NOADDR_WITH(28, class06_record_to_world, reg(R_S4), reg(R_S1), reg(R_S0));
  }
  if (variant() == 12) {
    // Fetches the two points whose difference gives the viewing direction, with the camera
    // position in the first work quad and its target in the second.
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = frame(FRAME_WORK);
    KIT_CALL_NOADDR(29, eboot::camera_get_position);
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = frame(FRAME_WORK2);
    KIT_CALL_NOADDR(30, eboot::camera_get_target);
    {
      f32 d[4], length2 = 0.0f;
      for (u32 c = 0; c < 4; ++c) {
        d[c] = ld(frame(FRAME_WORK2 + 4 * c)) - ld(frame(FRAME_WORK + 4 * c));
        length2 = length2 + d[c] * d[c];
      }
      // A camera whose target equals its position would give a zero length; the factor 0 then
      // yields a zero offset instead of a division by zero.
      const f32 inv = length2 == 0.0f ? 0.0f : eboot::vfpu_inline::unary(eboot::vfpu_inline::VRSQ, length2);
      const bool low = record_state() == 0;
      // The direction runs from the camera to its target, so a negative pull moves the record
      // toward the camera, by 40 for state 0 and 60 for the others.
      const f32 pull = low ? freg(29) : freg(27);
      for (u32 c = 0; c < 4; ++c) {
        f32 n = d[c] * inv;
        n = n > 1.0f ? 1.0f : (n < -1.0f ? -1.0f : n);  // the VFPU's [-1, 1] saturation
        psp_store_float(frame(FRAME_OFFSET + 4 * c), n * pull);
      }
      reg(R_S7) = 1;
      // Spreads a rise of 25 or 45 times the size over the step: size 2 with step 10 and state 0
      // adds 2 * 25 / 10 = 5 per update. The step check ensures a step of at least 1 here, so the
      // division holds.
      psp_store_float(rec(MANAGED_CLASS06_RECORD_POSITION + 4),
                      ld(rec(MANAGED_CLASS06_RECORD_POSITION + 4)) + ld(obj(MANAGED_OBJECT_SIZE)) * ((low ? freg(31) : freg(28)) / step_f()));
    }
  } else if (variant() == 3 || variant() == 13) {
    psp_store_float(rec(MANAGED_CLASS06_RECORD_POSITION + 4),
                    ld(rec(MANAGED_CLASS06_RECORD_POSITION + 4)) +
                        ld(obj(MANAGED_OBJECT_SIZE)) * ((record_state() == 0 ? freg(31) : freg(30)) / step_f()));
  }
  goto join_record;

  KIT_LABEL(0x09c64130);  // a sway across the camera, placed at phase 1
  if (record_state() < 2) {
    const u32 n = counter();
    // The constants reduce to counter / 32 of a full turn, so counter 8 is a quarter turn with a
    // sine of 1.
    const f32 angle = static_cast<f32>(kit::as_signed(kit::mul(n, 2048))) * freg(26) / freg(25) / freg(26) * freg(24);
    const f32 s = mm::sin(angle);
    // One halfword holds two settings: the low four bits give a width of 15 to 30, bits 8 and 9 a
    // rise of 2 to 5. For 0x0203 these are 18 and 4; at size 1 and counter 8, x is 0.5 * 18 = 9
    // and y is 0.5 * 4 * 8 = 16.
    const u32 h = kit::sext16(psp_load_u16(obj(MANAGED_CLASS06_TOGGLE)));
    const f32 size = ld(obj(MANAGED_OBJECT_SIZE));
    const f32 x = (s - freg(23)) * (static_cast<f32>(kit::as_signed(kit::add(h & 15, 15))) * size);
    const f32 y = freg(23) * size * static_cast<f32>(kit::as_signed(kit::mul(kit::add(kit::sra(h, 8) & 3, 2), n)));
    const f32 z = freg(22);
    const u32 k = psp_load_u32(CAMERA_PTR) + CAMERA_TO_WORLD;
    // Turns the sway from camera axes into world axes, so that it runs across the view whichever
    // way the camera faces.
    for (u32 c = 0; c < 3; ++c) {
      psp_store_float(frame(FRAME_OFFSET + 4 * c), x * ld(k + 4 * c) + y * ld(k + 16 + 4 * c) + z * ld(k + 32 + 4 * c));
    }
    reg(R_S7) = 1;
  }
  if (phase() == 1) {
    // A state 0 record looks at the object's state, while the others look at the first record, so
    // they stop starting once that one has ended.
    if (record_state() == 0 ? state() == STATE_ENDING
                            : kit::sext16(psp_load_u16(reg(R_S6) + MANAGED_CLASS06_RECORD_STATE)) == STATE_ENDING) {
      goto end_record;
    }
    reg(R_A0) = reg(R_S4);
    reg(R_A1) = reg(R_S6);
    reg(R_A2) = reg(R_S0);
    KIT_CALL_NOADDR(31, class06_record_place);
  }
  goto join_record;

  KIT_LABEL(0x09c642bc);  // three levels of the object state
  if (phase() == 1) {
    if (state() == STATE_ENDING) goto end_record;
    if (record_state() == 0) KIT_CALL_NOADDR_WITH(32, class06_record_scale_init, reg(R_S4), reg(R_S1), reg(R_A2));
  }
  if (record_state() == 2) {
    // Selects factor track 18 and colour track 53 for the join.
    set_pass(18, 53);
    if (state() == STATE_ENDING) goto end_record;
    // Writes the joint straight into the record; without an owner the record keeps its last
    // position.
    if (owner() != 0) KIT_CALL_NOADDR_WITH(33, eboot::model_joint_position_get, owner(), rec(MANAGED_CLASS06_RECORD_POSITION), 18);
    goto join_record;
  }
  if (record_state() == 1) {
    if (state() == 2) {
      set_pass(17, 52);
      copy_object_position();
      goto join_record;
    }
    if (state() >= 3) goto join_record;
    // Grows by 1.5 over 30 phases. Object state 0 runs from 0 up to 1.5 and state 1 carries on
    // from there to 3, so phase 10 gives 0.5 or 2.
    set_factors((state() == 1 ? freg(21) : freg(22)) + static_cast<f32>(kit::as_signed(phase())) * freg(21) / freg(20));
    // The direct queue: drawn at the object now, so the draw hook must not queue it again.
    if (psp_load_u32(rec(MANAGED_CLASS06_RECORD_SLOT)) != 0) {
      for (u32 c = 0; c < 12; c += 4) {
        psp_store_u32(psp_load_u32(rec(MANAGED_CLASS06_RECORD_SLOT)) + MANAGED_SLOT_POSITION + c, psp_load_u32(obj(MANAGED_OBJECT_POSITION + c)));
      }
      MANAGED_QUEUE_SLOT(34, 7, psp_load_u32(rec(MANAGED_CLASS06_RECORD_SLOT)));
    }
    // Bypasses the join, which would run the factor track over the values just set and clear the
    // slot's hidden bit.
    goto skip;
  }
  if (record_state() == 0) {
    if (psp_load_u16(rec(MANAGED_CLASS06_RECORD_MODE)) == 2) {
      set_pass(16, 51);
      if (state() != STATE_ENDING && owner() != 0) KIT_CALL_NOADDR_WITH(35, eboot::model_joint_position_get, owner(), rec(MANAGED_CLASS06_RECORD_POSITION), 18);
    } else {
      // Mode 1 takes colour track 50 and mode 0 takes 49; both share factor track 15.
      set_pass(15, psp_load_u16(rec(MANAGED_CLASS06_RECORD_MODE)) == 1 ? 50 : 49);
      copy_object_position();
    }
  }

join_record:
  KIT_LABEL(0x09c645a0);
  reg(R_V1) = reg(R_S3);
  KIT_LABEL(0x09c645a4);  // the join: v1 pass value 2
  // Pass value 2 acts as a switch: zero or less leaves the record's factors untouched.
  if (kit::slt(0, reg(R_V1))) {
    reg(R_A1) = psp_load_u32(FACTOR_TRACKS + 4 * pass_1());
    // The index moves on after use, so that the next record takes the next track unless its turn
    // reloads the value.
    psp_store_u16(frame(FRAME_PASS_1), kit::add(pass_1(), 1));
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A2) = reg(R_S1);
    freg(12) = static_cast<f32>(kit::as_signed(phase()));
    KIT_CALL_NOADDR(36, eboot::key_lerp_vec3);
  }
  // The sum is stored as a halfword, so the angle wraps round at 65536 by itself.
  set_half(MANAGED_CLASS06_RECORD_ANGLE_Z, kit::add(psp_load_u16(rec(MANAGED_CLASS06_RECORD_ANGLE_Z)), psp_load_u16(rec(MANAGED_CLASS06_RECORD_STEP))));
  // Both conditions are needed: the record must have its colour cycle on, and an index of -1 must
  // never reach the pointer table.
  if (psp_load_u16(rec(MANAGED_CLASS06_RECORD_COLOUR_CYCLE)) != 0 && pass_3() != 0xFFFFFFFF) {
    reg(R_A1) = psp_load_u32(CLASS06_UPDATE_COLOUR_TRACKS + 4 * pass_3());
    psp_store_u16(frame(FRAME_PASS_3), kit::add(pass_3(), 1));
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A2) = phase();
    reg(R_A3) = rec(MANAGED_CLASS06_RECORD_COLOUR);
    KIT_CALL_NOADDR(37, eboot::key_lerp_rgba);
  }
  if (psp_load_u32(rec(MANAGED_CLASS06_RECORD_SLOT)) != 0) {
    const u32 slot = psp_load_u32(rec(MANAGED_CLASS06_RECORD_SLOT));
    for (u32 c = 0; c < 16; c += 4) psp_store_u32(slot + MANAGED_SLOT_POSITION + c, psp_load_u32(rec(MANAGED_CLASS06_RECORD_POSITION + c)));
    // The offset goes into the slot only. Adding it to the record would make it build up from
    // update to update.
    if (reg(R_S7) != 0) {
      for (u32 c = 0; c < 12; c += 4) {
        psp_store_float(slot + MANAGED_SLOT_POSITION + c, ld(rec(MANAGED_CLASS06_RECORD_POSITION + c)) + ld(frame(FRAME_OFFSET + c)));
      }
      // Cleared after use so that the next record is not shifted by this record's offset.
      reg(R_S7) = 0;
    }
    psp_store_u32(slot + MANAGED_SLOT_FLAGS, psp_load_u32(slot + MANAGED_SLOT_FLAGS) & ~MANAGED_SLOT_HIDDEN);
  }
  goto next_record;

end_record:
  // Falls through to skip, so a record that ends still passes its track indexes on before the next
  // one runs.
  set_half(MANAGED_CLASS06_RECORD_STATE, STATE_ENDING);
skip:
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = reg(R_S1);
  // Both pass values go by address, which lets the callee change the indexes that the following
  // records read.
  reg(R_A2) = frame(FRAME_PASS_1);
  reg(R_A3) = reg(R_S3);
  reg(R_T0) = frame(FRAME_PASS_3);
  KIT_CALL_NOADDR(38, class06_record_tracks_skip);

next_record:
  // Both the join and the skip path meet here. s1 must move before the label below, because code
  // entering there expects it already on the next record.
  reg(R_S1) = kit::add(reg(R_S1), MANAGED_CLASS06_RECORD_SIZE);
  KIT_LABEL(0x09c646a4);  // the next record (s1 already moved on)
  reg(R_S0) = kit::sext16(kit::add(reg(R_S0), 1));
  if (kit::slt(reg(R_S0), reg(R_S5))) {
    reg(R_A0) = variant();
    goto record_turn;
  }

update_return:
  KIT_LABEL(0x09c646bc);
  // ra is reloaded ahead of the epilogue label, since an entry at that label expects it to be in
  // place already.
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09c646c0);  // the epilogue
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
