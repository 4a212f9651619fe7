// Class 0x04, the multi-part effect: its per-frame state. The update counts the age, ends the
// effect past the variant's lifetime, runs the variant's case (most follow the owner's motion)
// and then the element loop, whose per-variant element cases drive each element from curves,
// from the owner's animation or by falling, and commit it to its slot. Also the routines the
// class shares: the scatter of four elements over a point table and the two element restarts.
// Game code: only with the CPU token.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_sub.h"

#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/managed_class04.h"
#include "game_records/game_sub/managed_class04_element.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/eboot/camera.h"
#include "game_records/game_sub/scatter_point.h"

namespace game::game_sub {
namespace {

// Advances one multi-part effect by a frame and writes the result to its slots. class04_update
// ages the object, then either sets an end state and returns or runs the variant's update case
// and, after it, one element case per element. The cases share registers: s1 is the curve cursor,
// s2 the span, and s5 the mode a leader leaves for the followers behind it. An element case ends
// at the commit, which shows the slot, or at next or inactive, which leave it hidden. The scatter
// and the restarts rewrite elements in place for these cases.
constexpr u32 SCATTERED_ELEMENTS = 4;

// These two variants take their limit from the object's own lifetime field, which the timed
// spawner fills, instead of the per-variant table.
constexpr u32 VARIANT_OWN_LIFETIME_A = 3, VARIANT_OWN_LIFETIME_B = 8;
// Written into the role of a falling element once it has landed. It stops that element's
// processing and is what the all-done case counts.
constexpr u32 ROLE_FINISHED = 255;
constexpr u32 SPAWN_AGE = 10, SPAWN_VARIANT = 27;
constexpr u32 LEADER_JOINT = 3;
constexpr u32 LANDING_SOUND = 30, LANDING_SOUND_VOLUME = 96;
constexpr u32 VOICE_END = 7;

// The 352-byte frame: f20 to f31 +8 to +52, s0 to s7 +56 to +84, fp +88, ra +92, the element
// count +108, the offset vector +112, a state constant's copy +128, the size value +344, the
// alpha scratch +348.
constexpr u32 UPDATE_FRAME = 352;
constexpr u32 UPDATE_F20 = 8, UPDATE_S0 = 56, UPDATE_FP = 88, UPDATE_RA = 92;
constexpr u32 FRAME_COUNT = 108, FRAME_OFFSET = 112, FRAME_STATE = 128, FRAME_SIZE_VALUE = 344, FRAME_ALPHA = 348;

f32 ld(u32 address) { return psp_load_float(address); }
// Follows s3, so it means the current element just while the element loop runs; before the loop s3
// is element 0.
u32 el(u32 field) { return kit::reg(R_S3) + field; }
u32 obj(u32 field) { return kit::reg(R_S4) + field; }
u32 frame(u32 offset) { return kit::reg(R_SP) + offset; }
// Read from the object on each use, so it needs no register of its own across calls.
u32 variant() { return psp_load_u8(obj(MANAGED_OBJECT_VARIANT)); }
u32 count() { return kit::sext16(psp_load_u32(frame(FRAME_COUNT))); }
u32 role() { return kit::sext16(psp_load_u16(el(MANAGED_CLASS04_ELEMENT_ROLE))); }
// Signed 16 bits held in a u32. Negative values are start delays, so order tests must go through
// kit::slt; a plain < would take -2 for a huge number.
u32 counter() { return kit::sext16(psp_load_u16(el(MANAGED_CLASS04_ELEMENT_FRAME))); }
f32 counter_f() { return static_cast<f32>(kit::as_signed(counter())); }
// Used as a divisor. The cases that divide have already checked 0 < counter <= span, so the span
// is at least 1 there.
f32 span_f() { return static_cast<f32>(kit::as_signed(kit::reg(R_S2))); }
// The update cases that follow the owner test this before they read the owner's motion through s6.
bool end_requested() { return (psp_load_u32(obj(MANAGED_OBJECT_FLAGS)) & MANAGED_OBJECT_OWNER_GONE) != 0; }
u32 owner_motion() { return psp_load_u16(kit::reg(R_S6) + GAME_ACTOR_MOTION_ID); }
void clear_drawn() { psp_store_u32(obj(MANAGED_OBJECT_FLAGS), psp_load_u32(obj(MANAGED_OBJECT_FLAGS)) & ~MANAGED_OBJECT_FLAG_DRAWN); }
void set_offset(f32 x, f32 y, f32 z) {
  psp_store_float(frame(FRAME_OFFSET), x);
  psp_store_float(frame(FRAME_OFFSET + 4), y);
  psp_store_float(frame(FRAME_OFFSET + 8), z);
}
// Copied as four words, so the fourth keeps its exact bits whatever it holds.
void copy_object_position() {
  for (u32 c = 0; c < 16; c += 4) psp_store_u32(el(MANAGED_CLASS04_ELEMENT_POSITION + c), psp_load_u32(obj(MANAGED_OBJECT_POSITION + c)));
}
// The angle wraps at 16 bits, so sixteen steps of 0x1000 bring it back to its start.
void spin_z() { psp_store_u16(el(MANAGED_CLASS04_ELEMENT_ANGLES + 4), kit::add(psp_load_u16(el(MANAGED_CLASS04_ELEMENT_ANGLES + 4)), 0x1000)); }
// A follower's size vector from the update case's size value S: (S, S, S, 0).
void size_from_value() {
  // The size value is written by the age-curve update case alone, so a variant whose element case
  // calls this must also use that update case.
  for (u32 c = 0; c < 12; c += 4) psp_store_float(el(MANAGED_CLASS04_ELEMENT_SCALE + c), ld(frame(FRAME_SIZE_VALUE)));
  // f29 is the loop's 0.0 constant, so this must not run before the element loop has loaded it.
  psp_store_float(el(MANAGED_CLASS04_ELEMENT_SCALE + 12), freg(29));
}

}  // namespace

// The end of the effect from an update case: no more drawing, the end state CONSTANT.
#define CLASS04_END(N, CONSTANT)                                    \
  do {                                                              \
    clear_drawn();                                                  \
    MANAGED_STATE_SET(N, reg(R_S4), (CONSTANT), frame(FRAME_STATE)); \
  } while (0)

// The size curve at the cursor s1, at the element's counter, into its size vector; s1 + 1.
#define CLASS04_SIZE_CURVE(N)                                              \
  do {                                                                     \
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                         \
    reg(R_A1) = psp_load_u32(CLASS04_CURVES + 4 * reg(R_S1));              \
    reg(R_A2) = el(MANAGED_CLASS04_ELEMENT_SCALE);                                 \
    freg(12) = counter_f();                                                \
    KIT_CALL_NOADDR(N, eboot::key_lerp_vec3);                              \
    reg(R_S1) = kit::add(reg(R_S1), 1);                                    \
  } while (0)

// The alpha curve at the cursor s1 into byte +82 (value x 255, truncated); s1 + 1.
#define CLASS04_ALPHA_CURVE(N)                                                             \
  do {                                                                                     \
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                                         \
    reg(R_A1) = psp_load_u32(CLASS04_CURVES + 4 * reg(R_S1));                              \
    reg(R_A2) = frame(FRAME_ALPHA);                                                        \
    freg(12) = counter_f();                                                                \
    KIT_CALL_NOADDR(N, eboot::key_lerp_scalar);                                            \
    psp_store_u8(el(MANAGED_CLASS04_ELEMENT_ALPHA), kit::trunc_w(ld(frame(FRAME_ALPHA)) * freg(30))); \
    reg(R_S1) = kit::add(reg(R_S1), 1);                                                    \
  } while (0)

// animation_frame_reached_test(owner's animator, layer 0, FRAME) into v0.
#define CLASS04_REACHED(N, FRAME)                         \
  do {                                                    \
    reg(R_A0) = reg(R_S6) + GAME_ACTOR_ANIMATOR;              \
    reg(R_A1) = 0;                                        \
    freg(12) = (FRAME);                                   \
    KIT_CALL_NOADDR(N, eboot::animation_frame_reached_test); \
  } while (0)

// A shown leader: new angles every fourth frame, then at the owner's joint 3; drawn.
#define CLASS04_LEADER(N)                                                   \
  do {                                                                      \
    if (!kit::slt(counter(), 4)) {                                          \
      psp_store_u16(el(MANAGED_CLASS04_ELEMENT_FRAME), 0);                          \
      KIT_CALL_NOADDR_WITH(N##1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM); \
      psp_store_u16(el(MANAGED_CLASS04_ELEMENT_ANGLES), reg(R_V0));                 \
      KIT_CALL_NOADDR_WITH(N##2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM); \
      psp_store_u16(el(MANAGED_CLASS04_ELEMENT_ANGLES + 2), reg(R_V0));             \
      KIT_CALL_NOADDR_WITH(N##3, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM); \
      psp_store_u16(el(MANAGED_CLASS04_ELEMENT_ANGLES + 4), reg(R_V0));             \
    }                                                                       \
    reg(R_A0) = reg(R_S4);                                                  \
    reg(R_A1) = el(MANAGED_CLASS04_ELEMENT_POSITION);                               \
    reg(R_A2) = frame(FRAME_OFFSET);                                        \
    reg(R_A3) = LEADER_JOINT;                                               \
    KIT_CALL_NOADDR(N##4, class04_joint_point_world);                       \
  } while (0)

// 0x09c5d9e8 class04_update: a0 object; the per-frame state. The cases, the element loop, its
// element cases and tails share the frame above and s0 cursor stride, s1 curve cursor, s2
// span, s3 element, s4 object, s5 follower mode, s6 owner, s7 element index, fp the span
// table, and from the element loop on the constants f20 to f31.
KIT_ENTRIES(class04_update, inner(0x09c5db78), inner(0x09c5dcc8), inner(0x09c5dcd0), inner(0x09c5ddec),
            inner(0x09c5de18), inner(0x09c5df34), inner(0x09c5df4c), inner(0x09c5df70), inner(0x09c5df74),
            inner(0x09c5dfe4), inner(0x09c5e114), inner(0x09c5e214), inner(0x09c5e314), inner(0x09c5e40c),
            inner(0x09c5e410), inner(0x09c5e47c), inner(0x09c5e508), inner(0x09c5e5c0), inner(0x09c5e710),
            inner(0x09c5e850), inner(0x09c5e8e8), inner(0x09c5e95c), inner(0x09c5e9d0), inner(0x09c5ea80),
            inner(0x09c5eb90), inner(0x09c5ebd8), inner(0x09c5ecf0), inner(0x09c5edf4), inner(0x09c5eee0),
            inner(0x09c5efac), inner(0x09c5efcc), inner(0x09c5efd0), inner(0x09c5f008), inner(0x09c5f00c),
            inner(0x09c5f024), inner(0x09c5f028));
// Lists every callee-saved register the body writes, s0 to s7, fp and f20 to f31, together with
// ra. A further one used in the body needs a place here as well.
constexpr kit::frame_layout CLASS04_UPDATE_FRAME{UPDATE_FRAME, {
    {R_RA, UPDATE_RA}, {R_FP, UPDATE_FP}, {R_S7, UPDATE_S0 + 28}, {R_S6, UPDATE_S0 + 24}, {R_S5, UPDATE_S0 + 20},
    {R_S4, UPDATE_S0 + 16}, {R_S3, UPDATE_S0 + 12}, {R_S2, UPDATE_S0 + 8}, {R_S1, UPDATE_S0 + 4}, {R_S0, UPDATE_S0},
    {kit::float_reg(31), UPDATE_F20 + 44}, {kit::float_reg(30), UPDATE_F20 + 40},
    {kit::float_reg(29), UPDATE_F20 + 36}, {kit::float_reg(28), UPDATE_F20 + 32},
    {kit::float_reg(27), UPDATE_F20 + 28}, {kit::float_reg(26), UPDATE_F20 + 24},
    {kit::float_reg(25), UPDATE_F20 + 20}, {kit::float_reg(24), UPDATE_F20 + 16},
    {kit::float_reg(23), UPDATE_F20 + 12}, {kit::float_reg(22), UPDATE_F20 + 8}, {kit::float_reg(21), UPDATE_F20 + 4},
    {kit::float_reg(20), UPDATE_F20}}};
// The two case tables hold guest addresses, and KIT_JUMP lands on the KIT_LABEL with that address.
// A label's address therefore has to stay as it is, and the source order of the cases matters just
// where one runs into the code below it.
KIT_BODY(class04_update) {
  KIT_BEGIN(class04_update);
  KIT_FRAME_OPEN(CLASS04_UPDATE_FRAME);
  // The position spawner stores 0 as the owner, so s6 can be null. The landing code tests for that
  // before it reads the owner.
  reg(R_S6) = psp_load_u32(reg(R_A0) + MANAGED_OBJECT_OWNER);
  reg(R_S4) = reg(R_A0);
  psp_store_u32(frame(FRAME_COUNT), kit::sext16(psp_load_u16(CLASS04_ELEMENT_COUNTS + 2 * variant())));
  reg(R_V1) = kit::sext16(psp_load_u16(CLASS04_LIFETIMES + 2 * variant()));  // the limit
  // Zero when the variant has no span table; the element loop then handles s1 and s2 differently.
  reg(R_FP) = psp_load_u32(CLASS04_SPANS + 4 * variant());
  reg(R_S1) = kit::sext16(psp_load_u16(CLASS04_CURVE_FIRST + 2 * variant()));
  reg(R_S0) = kit::sext16(psp_load_u16(CLASS04_CURVE_STEP + 2 * variant()));
  reg(R_S3) = obj(MANAGED_CLASS04_ELEMENTS);
  if (variant() == VARIANT_OWN_LIFETIME_A || variant() == VARIANT_OWN_LIFETIME_B) {
    // The limit is signed. A stored 0xFFA6 is -90, which is below an age of 1, so such an effect
    // ends in its first update.
    reg(R_V1) = kit::sext16(psp_load_u16(obj(MANAGED_CLASS04_LIFETIME)));
  }
  // The age rises before the test, and the effect ends when the limit is below the age: with a
  // limit of 100, ages 1 to 100 run and 101 ends it.
  psp_store_u16(obj(MANAGED_CLASS04_AGE), kit::add(psp_load_u16(obj(MANAGED_CLASS04_AGE)), 1));
  if (kit::slt(reg(R_V1), kit::sext16(psp_load_u16(obj(MANAGED_CLASS04_AGE))))) {
    CLASS04_END(1, END_BY_AGE);
    // The epilogue label lies behind the reload of ra in update_return, so this path has to reload
    // ra itself before it jumps there.
    KIT_FRAME_RELOAD_RA();
    goto epilogue;
  }
  // A variant past the table has no update case and goes straight to its elements.
  if (variant() < MANAGED_CLASS04_VARIANTS) KIT_JUMP(psp_load_u32(CLASS04_UPDATE_CASES + 4 * variant()));
  goto run_elements;

  KIT_LABEL(0x09c5db78);  // class04_update_case_motion_1114
  if (end_requested()) {
    CLASS04_END(2, END_1114_REQUESTED);
  } else if (owner_motion() == 1114) {
    // Called on each frame that this case runs, so the four followers get new points, angles and
    // size factors every frame.
    KIT_CALL_NOADDR_WITH(3, class04_scatter_elements, reg(R_S4), reg(R_S3));
    goto run_elements;
  } else {
    CLASS04_END(4, END_1114_FAILED);
  }
  // Both ends above arrive here, while the running path has already left. The owner's sound flags
  // go into a2 of the voice call, so they have to be fetched first.
  reg(R_A0) = reg(R_S6);
  KIT_CALL_NOADDR(5, eboot::object_sound_flags);
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = VOICE_END;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(6, eboot::voice_op_by_t0);
  goto update_return;

  KIT_LABEL(0x09c5dcc8);  // class04_update_set_param22
  // Serves as the span of all elements in a variant without a span table, since the element loop
  // then leaves s2 alone.
  reg(R_S2) = 22;
  goto run_elements;

  KIT_LABEL(0x09c5dcd0);  // class04_update_case_joint34
  if (end_requested()) {
    CLASS04_END(7, END_JOINT34_REQUESTED);
    goto update_return;
  }
  if (owner_motion() != 1047) {
    CLASS04_END(8, END_JOINT34_FAILED);
    goto update_return;
  }
  set_offset(0.0f, -25.0f, 100.0f);
  // Moves the object itself onto the owner's joint. Element cases that copy the object's position
  // then follow the joint; the offset left in the frame is cleared before each element.
  KIT_CALL_NOADDR_WITH(9, class04_joint_point_world, reg(R_S4), obj(MANAGED_OBJECT_POSITION),
                       frame(FRAME_OFFSET), 34);
  goto run_elements;

  KIT_LABEL(0x09c5ddec);  // class04_update_case_spawn_at_10
  // Tests for equality, and the age rises by one per update, so the extra effect appears once and
  // not on each later frame.
  if (kit::sext16(psp_load_u16(obj(MANAGED_CLASS04_AGE))) == SPAWN_AGE) {
    reg(R_A0) = obj(MANAGED_OBJECT_POSITION);
    reg(R_A1) = SPAWN_VARIANT;
    freg(12) = 1.0f;
    KIT_CALL_NOADDR(10, spawn_class0d_at_position);
  }
  goto run_elements;

  KIT_LABEL(0x09c5de18);  // class04_update_case_joint23
  if (end_requested()) {
    CLASS04_END(11, END_JOINT23_REQUESTED);
    goto update_return;
  }
  // Compares with the motion code that the timed spawner stored, so the effect ends as soon as the
  // owner changes to another motion.
  if (owner_motion() != psp_load_u16(obj(MANAGED_CLASS04_OWNER_MOTION))) {
    CLASS04_END(12, END_JOINT23_FAILED);
    goto update_return;
  }
  set_offset(0.0f, 14.0f, 24.0f);
  KIT_CALL_NOADDR_WITH(13, class04_joint_point_world, reg(R_S4), obj(MANAGED_OBJECT_POSITION),
                       frame(FRAME_OFFSET), 23);
  goto run_elements;

  KIT_LABEL(0x09c5df34);  // class04_update_case_all_done: v1 finished, a1 element, a0 count
  // Stops at the first element that has not finished, so v1 reaches the count just when all have.
  // With a count of 0 the test below fails at once and the effect ends.
  reg(R_V1) = 0;
  reg(R_A1) = reg(R_S3);
  reg(R_A0) = count();
  while (kit::slt(reg(R_V1), reg(R_A0))) {
    KIT_LABEL(0x09c5df4c);  // class04_update_count_done_loop
    if (kit::sext16(psp_load_u16(reg(R_A1) + MANAGED_CLASS04_ELEMENT_ROLE)) != ROLE_FINISHED) break;
    reg(R_V1) = kit::add(reg(R_V1), 1);
    reg(R_A1) = kit::add(reg(R_A1), MANAGED_CLASS04_ELEMENT_SIZE);
  }
  KIT_LABEL(0x09c5df70);  // class04_update_count_done_end
  reg(R_A0) = count();
  KIT_LABEL(0x09c5df74);  // class04_update_test_all_done: v1 finished, a0 count
  if (kit::slt(reg(R_V1), reg(R_A0))) goto run_elements;
  CLASS04_END(14, END_ALL_DONE);
  goto update_return;

  KIT_LABEL(0x09c5dfe4);  // class04_update_case_curve
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = CLASS04_AGE_CURVE;
  reg(R_A2) = frame(FRAME_SIZE_VALUE);
  // The curve is read at the object's age, not at an element's counter, so leader and followers
  // share one size per frame.
  freg(12) = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(obj(MANAGED_CLASS04_AGE)))));
  KIT_CALL_NOADDR(15, eboot::key_lerp_scalar);
  if (end_requested()) {
    CLASS04_END(16, END_CURVE_REQUESTED);
    goto update_return;
  }
  // Both motions keep the effect going; the sized element case then treats 1106 on its own and
  // waits for a frame of it.
  if (owner_motion() != 1106 && owner_motion() != 1107) {
    CLASS04_END(17, END_CURVE_FAILED);
    goto update_return;
  }
  KIT_CALL_NOADDR_WITH(18, class04_scatter_elements, reg(R_S4), reg(R_S3));
  goto run_elements;

  KIT_LABEL(0x09c5e114);  // class04_update_case_motion_1003
  // This case and the two after it, for motions 1112 and 1047, have the same steps and differ in
  // the motion number and the end states.
  if (end_requested()) {
    CLASS04_END(19, END_1003_REQUESTED);
    goto update_return;
  }
  if (owner_motion() != 1003) {
    CLASS04_END(20, END_1003_FAILED);
    goto update_return;
  }
  KIT_CALL_NOADDR_WITH(21, class04_scatter_elements, reg(R_S4), reg(R_S3));
  goto run_elements;

  KIT_LABEL(0x09c5e214);  // class04_update_case_motion_1112
  if (end_requested()) {
    CLASS04_END(22, END_1112_REQUESTED);
    goto update_return;
  }
  if (owner_motion() != 1112) {
    CLASS04_END(23, END_1112_FAILED);
    goto update_return;
  }
  KIT_CALL_NOADDR_WITH(24, class04_scatter_elements, reg(R_S4), reg(R_S3));
  goto run_elements;

  KIT_LABEL(0x09c5e314);  // class04_update_case_motion_1047
  if (end_requested()) {
    CLASS04_END(25, END_1047_REQUESTED);
    goto update_return;
  }
  if (owner_motion() != 1047) {
    CLASS04_END(26, END_1047_FAILED);
    goto update_return;
  }
  // The last update case has no jump and runs on into the element loop.
  KIT_CALL_NOADDR_WITH(27, class04_scatter_elements, reg(R_S4), reg(R_S3));

run_elements:
  KIT_LABEL(0x09c5e40c);  // class04_update_run_elements
  reg(R_V1) = count();
  KIT_LABEL(0x09c5e410);  // class04_update_elements_start: v1 the count
  // The entry below run_elements expects the count in v1. Zero or a negative count returns here,
  // before the float constants are loaded.
  reg(R_S7) = 0;
  if (!kit::slt(0, reg(R_V1))) goto update_return;
  // Loaded once, as callee-saved registers keep their values across the calls in the loop. They
  // are set after the update case, so update cases must not use them. 182, 172, 110, 100, 70 and
  // 115 are animation frames that the leader cases wait for.
  freg(20) = 182.0f;
  freg(21) = 172.0f;
  freg(22) = 110.0f;
  freg(23) = 100.0f;
  freg(24) = 70.0f;
  freg(25) = std::bit_cast<f32>(0x3E99999Au);  // 0.3
  freg(26) = -8.0f;
  freg(27) = 50.0f;
  freg(28) = 20.0f;
  freg(29) = 0.0f;
  freg(30) = 255.0f;
  freg(31) = 115.0f;

element_loop:
  KIT_LABEL(0x09c5e47c);  // class04_update_element_loop: element s7 at s3
  reg(R_V1) = psp_load_u32(el(MANAGED_CLASS04_ELEMENT_SLOT));
  if (reg(R_V1) != 0) {
    // Each slot starts the frame hidden and just the commit shows it again, so a case hides its
    // element simply by skipping the commit.
    psp_store_u32(reg(R_V1) + MANAGED_SLOT_FLAGS, psp_load_u32(reg(R_V1) + MANAGED_SLOT_FLAGS) | MANAGED_SLOT_HIDDEN);
  }
  // Counted before the case runs. An element starting at -2 goes to -1, then 0, and first passes a
  // 0 < counter test in its third update.
  psp_store_u16(el(MANAGED_CLASS04_ELEMENT_FRAME), kit::add(psp_load_u16(el(MANAGED_CLASS04_ELEMENT_FRAME)), 1));
  // With a span table each element gets its own span and the cursor s1 runs on from element to
  // element. Without one, s1 goes back to the variant's first curve, so the elements share curves,
  // and s2 keeps what the update case left.
  if (reg(R_FP) != 0) {
    reg(R_S2) = kit::sext16(psp_load_u16(reg(R_FP) + 2 * reg(R_S7)));
  } else {
    reg(R_S1) = kit::sext16(psp_load_u16(CLASS04_CURVE_FIRST + 2 * variant()));
  }
  // The commit adds this vector to the position. Clearing it keeps the offset of an earlier
  // element or of the update case from moving this one.
  for (u32 c = 0; c < 16; c += 4) psp_store_u32(frame(FRAME_OFFSET + c), 0);
  // v1 still holds the slot read above, which is why this can enter at commit; cases that make
  // calls enter at commit_load to read it again.
  if (variant() >= MANAGED_CLASS04_VARIANTS) goto commit;
  KIT_JUMP(psp_load_u32(CLASS04_ELEMENT_CASES + 4 * variant()));

  KIT_LABEL(0x09c5e508);  // class04_case_joint3_from_frame115
  // Followers take their mode from s5, which the role 0 element sets in the same pass, so the
  // leader has to come before its followers. Here s5 = 0 gives draw mode 1 and a nonzero s5 gives
  // 2.
  if (role() != 0) {
    psp_store_u8(el(MANAGED_CLASS04_ELEMENT_DRAW_MODE), (reg(R_S5) & 0xFF) == 0 ? 1 : 2);
    goto commit_load;
  }
  CLASS04_REACHED(28, freg(31));
  // Until frame 115 the leader skips its commit and stays hidden, while its followers are still
  // shown, in mode 2.
  if (reg(R_V0) == 0) {
    reg(R_S5) = 1;
    goto next;
  }
  reg(R_S5) = 0;
  CLASS04_LEADER(29);
  goto commit_load;

  KIT_LABEL(0x09c5e5c0);  // class04_case_track_alpha_sink
  // Active for counters 1 to s2: with a span of 8 these are eight frames. Outside them the element
  // is hidden and the cursor passes over its curves.
  if (!kit::slt(0, counter()) || kit::slt(reg(R_S2), counter())) goto inactive;
  CLASS04_SIZE_CURVE(30);
  CLASS04_ALPHA_CURVE(31);
  // Role 0 is moved 20 units along the third row of the camera-to-world matrix, the other two rows
  // being multiplied by 0. This goes into the offset, so it does not add up from frame to frame.
  if (role() == 0) {
    const u32 k = psp_load_u32(CAMERA_PTR) + CAMERA_TO_WORLD;
    for (u32 c = 0; c < 3; ++c) {
      psp_store_float(frame(FRAME_OFFSET + 4 * c), freg(29) * ld(k + 4 * c) + freg(29) * ld(k + 16 + 4 * c) + freg(28) * ld(k + 32 + 4 * c));
    }
  } else {
    // The active window has as many frames as the span, so steps of 50 / span sink the element by
    // 50 units in all.
    psp_store_float(el(MANAGED_CLASS04_ELEMENT_POSITION + 4), ld(el(MANAGED_CLASS04_ELEMENT_POSITION + 4)) - freg(27) / span_f());
  }
  goto commit_load;

  KIT_LABEL(0x09c5e710);  // class04_case_track_alpha_rise
  if (!kit::slt(0, counter()) || kit::slt(reg(R_S2), counter())) goto inactive;
  CLASS04_SIZE_CURVE(32);
  CLASS04_ALPHA_CURVE(33);
  // The whole climb is the random byte times the object's size: a byte of 80 at size 2 rises 160
  // units, spread evenly over the span.
  psp_store_float(el(MANAGED_CLASS04_ELEMENT_POSITION + 4),
                  ld(el(MANAGED_CLASS04_ELEMENT_POSITION + 4)) +
                      ld(obj(MANAGED_OBJECT_SIZE)) * (static_cast<f32>(psp_load_u8(el(MANAGED_CLASS04_ELEMENT_RANDOM))) / span_f()));
  goto commit_load;

  KIT_LABEL(0x09c5e850);  // class04_case_track_cycle_at_object
  if (!kit::slt(0, counter())) goto inactive;
  if (kit::slt(reg(R_S2), counter())) {
    reg(R_A0) = reg(R_S4);
    reg(R_A1) = reg(R_S3);
    // Starts the element's next cycle. Role 3 comes back with -1, so the counter has to be tested
    // again: it is hidden now and in the next update, and shows when it reaches 1.
    KIT_CALL_NOADDR(34, class04_element_restart_by_role);
    if (!kit::slt(0, counter())) goto inactive;
  }
  CLASS04_SIZE_CURVE(35);
  // Copied on each frame, since an update case may have moved the object.
  copy_object_position();
  goto commit_load;

  KIT_LABEL(0x09c5e8e8);  // class04_case_track
  if (!kit::slt(0, counter()) || kit::slt(reg(R_S2), counter())) goto inactive;
  CLASS04_SIZE_CURVE(36);
  goto commit_load;

  KIT_LABEL(0x09c5e95c);  // class04_case_track_twin: the code of class04_case_track again
  if (!kit::slt(0, counter()) || kit::slt(reg(R_S2), counter())) goto inactive;
  CLASS04_SIZE_CURVE(37);
  goto commit_load;

  KIT_LABEL(0x09c5e9d0);  // class04_case_track_flicker_spin
  if (!kit::slt(0, counter()) || kit::slt(reg(R_S2), counter())) goto inactive;
  CLASS04_SIZE_CURVE(38);
  // Role 1 turns by a steady step and role 0 jumps to a random angle each frame; other roles keep
  // their angle.
  if (role() == 1) {
    spin_z();
  } else if (role() == 0) {
    KIT_CALL_NOADDR_WITH(39, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(el(MANAGED_CLASS04_ELEMENT_ANGLES + 4), reg(R_V0));
  }
  goto commit_load;

  KIT_LABEL(0x09c5ea80);  // class04_case_track_alpha_spin
  if (!kit::slt(0, counter()) || kit::slt(reg(R_S2), counter())) goto inactive;
  CLASS04_SIZE_CURVE(40);
  CLASS04_ALPHA_CURVE(41);
  if (role() == 0) spin_z();
  goto commit_load;

  KIT_LABEL(0x09c5eb90);  // class04_case_cycle_at_object
  if (!kit::slt(0, counter())) goto inactive;
  if (kit::slt(reg(R_S2), counter())) {
    reg(R_A0) = reg(R_S4);
    reg(R_A1) = reg(R_S3);
    // This restart sets the counter to 1 whatever the role, so no second test of the counter is
    // needed before the commit.
    KIT_CALL_NOADDR(42, class04_element_restart_rescale);
  }
  copy_object_position();
  goto commit_load;

  KIT_LABEL(0x09c5ebd8);  // class04_case_falling_burst
  // A landed element skips the commit, so it stays hidden for the rest of the effect.
  if (role() == ROLE_FINISHED) goto next;
  // The speed changes before the move. From rest the y steps are -8, -16 and -24, which makes -48
  // after three frames.
  psp_store_float(el(MANAGED_CLASS04_ELEMENT_VELOCITY + 4), ld(el(MANAGED_CLASS04_ELEMENT_VELOCITY + 4)) + freg(26));
  for (u32 c = 0; c < 12; c += 4) {
    psp_store_float(el(MANAGED_CLASS04_ELEMENT_POSITION + c), ld(el(MANAGED_CLASS04_ELEMENT_POSITION + c)) + ld(el(MANAGED_CLASS04_ELEMENT_VELOCITY + c)));
  }
  reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
  reg(R_A1) = el(MANAGED_CLASS04_ELEMENT_POSITION);
  reg(R_A2) = 0;
  // Takes the new position and leaves the floor height in f0, which the comparison reads next; no
  // other call may come between them.
  KIT_CALL_NOADDR(43, collision_probe_a);
  kit::fpu_compare(14, ld(el(MANAGED_CLASS04_ELEMENT_POSITION + 4)), freg(0));  // c.ole.s: y <= floor
  // Still above the floor, so the element is drawn in flight. An unordered comparison, as with
  // NaN, also counts as not landed.
  if (!kit::fpu_condition()) goto commit_load;
  // Put exactly on the floor first, because the sound and the two new effects below use this
  // position.
  psp_store_float(el(MANAGED_CLASS04_ELEMENT_POSITION + 4), freg(0));
  // The sound needs an owner that is still there and whose kind byte matches the one stored at the
  // spawn. The two effects below are made whether or not it plays.
  if (!end_requested() && reg(R_S6) != 0 &&
      psp_load_u8(reg(R_S6) + GAME_ACTOR_KIND_BYTE) == psp_load_u8(obj(MANAGED_CLASS04_KIND))) {
    reg(R_A0) = reg(R_S6);
    reg(R_A1) = LANDING_SOUND;
    reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + psp_load_u8(reg(R_S6) + GAME_ACTOR_KIND_BYTE)));
    reg(R_A3) = LANDING_SOUND_VOLUME;
    // The top byte of the id is the class: 0x04000123 gives 4.
    reg(R_T0) = psp_load_u32(obj(MANAGED_OBJECT_ID)) >> 24;
    reg(R_T1) = el(MANAGED_CLASS04_ELEMENT_POSITION);
    reg(R_T2) = 1;
    KIT_CALL_NOADDR(44, game_task::actor_request_sound);
  }
  // The landing is replaced by two new effects of this class, variants 1 and 2, with the stored
  // kind and 0.3 of the size, so 10 becomes 3. The spawner masks the low four bits of the address,
  // so the element's position has to lie on a 16-byte boundary.
  reg(R_A0) = el(MANAGED_CLASS04_ELEMENT_POSITION);
  reg(R_A1) = 1;
  reg(R_A2) = psp_load_u8(obj(MANAGED_CLASS04_KIND));
  freg(12) = freg(25) * ld(obj(MANAGED_OBJECT_SIZE));
  KIT_CALL_NOADDR(45, spawn_class04_at_position);
  reg(R_A0) = el(MANAGED_CLASS04_ELEMENT_POSITION);
  reg(R_A1) = 2;
  reg(R_A2) = psp_load_u8(obj(MANAGED_CLASS04_KIND));
  // Set again because f12 is an argument register that the first call may change.
  freg(12) = freg(25) * ld(obj(MANAGED_OBJECT_SIZE));
  KIT_CALL_NOADDR(46, spawn_class04_at_position);
  // Without this mark the element would land again on the next frame and spawn two more effects.
  // It also lets the all-done case end the effect.
  psp_store_u16(el(MANAGED_CLASS04_ELEMENT_ROLE), ROLE_FINISHED);
  goto next;

  KIT_LABEL(0x09c5ecf0);  // class04_case_joint3_motion1106_sized
  if (role() != 0) {
    psp_store_u8(el(MANAGED_CLASS04_ELEMENT_DRAW_MODE), (reg(R_S5) & 0xFF) == 0 ? 1 : 2);
    size_from_value();
    goto commit_load;
  }
  // Only motion 1106 makes the leader wait, for frame 70. In another motion that the update case
  // allows, it shows at once.
  if (owner_motion() == 1106) {
    CLASS04_REACHED(47, freg(24));
    if (reg(R_V0) == 0) {
      reg(R_S5) = 1;
      goto next;
    }
  }
  reg(R_S5) = 0;
  CLASS04_LEADER(48);
  size_from_value();
  goto commit_load;

  KIT_LABEL(0x09c5edf4);  // class04_case_joint3_frames100_110
  if (role() != 0) {
    // The follower mode is s5 + 1: 1 with the leader in its final stage, 2 while it is hidden and
    // 3 in between.
    psp_store_u8(el(MANAGED_CLASS04_ELEMENT_DRAW_MODE), kit::add(reg(R_S5) & 0xFF, 1));
    goto commit_load;
  }
  CLASS04_REACHED(49, freg(23));
  // The latch skips the wait, so once frame 110 has been seen the leader stays shown even if the
  // test for frame 100 fails later.
  if (reg(R_V0) == 0 && psp_load_u8(el(MANAGED_CLASS04_ELEMENT_LATCH)) == 0) {
    reg(R_S5) = 1;
    goto next;
  }
  CLASS04_REACHED(50, freg(22));
  // Between frames 100 and 110 s5 is 2. From 110 on it is 0, and the latch keeps it there for the
  // rest of the element's life.
  if (reg(R_V0) != 0 || psp_load_u8(el(MANAGED_CLASS04_ELEMENT_LATCH)) != 0) {
    psp_store_u8(el(MANAGED_CLASS04_ELEMENT_LATCH), 1);
    reg(R_S5) = 0;
  } else {
    reg(R_S5) = 2;
  }
  CLASS04_LEADER(51);
  goto commit_load;

  KIT_LABEL(0x09c5eee0);  // class04_case_joint3_frames172_182
  if (role() != 0) {
    psp_store_u8(el(MANAGED_CLASS04_ELEMENT_DRAW_MODE), kit::add(reg(R_S5) & 0xFF, 1));
    goto commit_load;
  }
  // The same three stages at frames 172 and 182, but with no latch: the stage follows the two
  // tests anew on each frame.
  CLASS04_REACHED(52, freg(21));
  if (reg(R_V0) == 0) {
    reg(R_S5) = 1;
    goto next;
  }
  CLASS04_REACHED(53, freg(20));
  reg(R_S5) = reg(R_V0) != 0 ? 0 : 2;
  CLASS04_LEADER(54);
  goto commit_load;

  KIT_LABEL(0x09c5efac);  // class04_case_followers_mode2
  // The leader has no condition here and is committed with the rest; its s5 of 1 gives the
  // followers behind it draw mode 2.
  if (role() == 0) {
    reg(R_S5) = 1;
  } else {
    psp_store_u8(el(MANAGED_CLASS04_ELEMENT_DRAW_MODE), kit::add(reg(R_S5) & 0xFF, 1));
  }

commit_load:
  KIT_LABEL(0x09c5efcc);  // class04_element_commit_load
  reg(R_V1) = psp_load_u32(el(MANAGED_CLASS04_ELEMENT_SLOT));
commit:
  KIT_LABEL(0x09c5efd0);  // class04_element_commit: v1 the slot
  if (reg(R_V1) != 0) {
    for (u32 c = 0; c < 12; c += 4) {
      // The sum goes to the slot alone, so the element's own position stays free of the offset.
      // The fourth word is copied below without it.
      psp_store_float(reg(R_V1) + MANAGED_SLOT_POSITION + c, ld(el(MANAGED_CLASS04_ELEMENT_POSITION + c)) + ld(frame(FRAME_OFFSET + c)));
    }
    psp_store_u32(reg(R_V1) + MANAGED_SLOT_POSITION + 12, psp_load_u32(el(MANAGED_CLASS04_ELEMENT_POSITION + 12)));
    // Takes back the hiding done at the top of the loop; no other step shows a slot.
    psp_store_u32(reg(R_V1) + MANAGED_SLOT_FLAGS, psp_load_u32(reg(R_V1) + MANAGED_SLOT_FLAGS) & ~MANAGED_SLOT_HIDDEN);
  }
  goto next;

inactive:  // waiting or over: the cursor moves by the stride, the slot stays hidden
  // An active element moves s1 by one for each curve it reads, two when it has size and alpha. The
  // stride must equal that number, or the elements behind would read the wrong curves.
  reg(R_S1) = kit::add(reg(R_S1), reg(R_S0));

next:
  KIT_LABEL(0x09c5f008);  // class04_element_next
  // s7 picks the element's span and s3 its memory, so both have to advance together on every way
  // through the loop.
  reg(R_S7) = kit::sext16(kit::add(reg(R_S7), 1));
  KIT_LABEL(0x09c5f00c);  // class04_element_loop_test
  reg(R_S3) = kit::add(reg(R_S3), MANAGED_CLASS04_ELEMENT_SIZE);
  if (kit::slt(reg(R_S7), count())) goto element_loop;

update_return:
  KIT_LABEL(0x09c5f024);  // class04_update_return
  KIT_FRAME_RELOAD_RA();
epilogue:
  KIT_LABEL(0x09c5f028);  // class04_update_epilogue
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09c5f1a8 class04_scatter_elements: a0 object, a1 element 0; the four elements after it take
// four distinct points of the ten-point table, a random angle and a scale about the point's.
// 48-byte frame: s0 (object) +4, s1 (element) +8, s2 (k) +12, s3 (repeat count t) +16,
// s4 (j) +20, s5 (point record) +24, ra +28, the i16 marks +32, the i16 picks +40.
constexpr kit::frame_layout CLASS04_SCATTER_ELEMENTS_FRAME{48, {
    {R_RA, 28}, {R_S5, 24}, {R_S4, 20}, {R_S3, 16}, {R_S2, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(class04_scatter_elements, inner(0x09c5f1dc), inner(0x09c5f24c), inner(0x09c5f288), inner(0x09c5f28c),
            inner(0x09c5f29c), inner(0x09c5f2b8), inner(0x09c5f2bc), inner(0x09c5f2cc), inner(0x09c5f314));
// Draws without repeats: pick k is first a rank among the 10 - k points still free, then is moved
// up past the points already taken. After picks 3 and 4, a third draw of 3 goes to 4 because 3 is
// taken, then to 5 because 4 is. The result cannot pass 9, as the rank is at most 9 - k and there
// are k earlier picks.
KIT_BODY(class04_scatter_elements) {
  KIT_BEGIN(class04_scatter_elements);
  KIT_FRAME_OPEN(CLASS04_SCATTER_ELEMENTS_FRAME);
  reg(R_S0) = reg(R_A0);
  // Starts at the element after the leader and writes four in a row without looking at the element
  // count, so the object must have room for five.
  reg(R_S1) = kit::add(reg(R_A1), MANAGED_CLASS04_ELEMENT_SIZE);
  reg(R_S2) = 0;
  for (;;) {
    KIT_LABEL(0x09c5f1dc);  // one element: pick k among the 10 - k points left
    KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    // hi holds the remainder. The divisor goes from 10 down to 7, so it is never zero.
    kit::divu(reg(R_V0) & 0xFFFF, SCATTER_POINT_COUNT - reg(R_S2));
    psp_store_u16(frame(40 + 2 * reg(R_S2)), guest_regs.hi);
    reg(R_S4) = 0;
    while (reg(R_S4) < reg(R_S2)) {
      KIT_LABEL(0x09c5f24c);  // clear the mark of pick j
      // A mark says that an earlier pick has been counted for the current k, so the marks must
      // start clear for each new element.
      psp_store_u16(frame(32 + 2 * reg(R_S4)), 0);
      reg(R_S4) = kit::add(reg(R_S4), 1);
    }
    // One pass is not enough, because moving up can bring pick k onto a pick that was above it
    // before. Each earlier pick counts once thanks to its mark, so the loop ends after at most k +
    // 1 passes.
    do {
      KIT_LABEL(0x09c5f288);  // a pass over the earlier picks
      reg(R_S3) = 0;
      KIT_LABEL(0x09c5f28c);  // j = 0
      reg(R_S4) = 0;
      while (reg(R_S4) < reg(R_S2)) {
        KIT_LABEL(0x09c5f29c);  // pick j not marked and not above pick k: marked and counted
        if (psp_load_u16(frame(32 + 2 * reg(R_S4))) == 0 &&
            !kit::slt(kit::sext16(psp_load_u16(frame(40 + 2 * reg(R_S2)))), kit::sext16(psp_load_u16(frame(40 + 2 * reg(R_S4)))))) {
          psp_store_u16(frame(32 + 2 * reg(R_S4)), 1);
          reg(R_S3) = kit::add(reg(R_S3), 1);
        }
        reg(R_S4) = kit::add(reg(R_S4), 1);
      }
      KIT_LABEL(0x09c5f2b8);  // pick k moves past the points counted
      psp_store_u16(frame(40 + 2 * reg(R_S2)), kit::add(psp_load_u16(frame(40 + 2 * reg(R_S2))), reg(R_S3)));
      KIT_LABEL(0x09c5f2bc);  // until a pass counts none
      reg(R_V1) = reg(R_S3);
    } while (reg(R_V1) != 0);
    KIT_LABEL(0x09c5f2cc);  // the element takes point pick k
    reg(R_S5) = SCATTER_POINTS + SCATTER_POINT_SIZE * psp_load_u16(frame(40 + 2 * reg(R_S2)));
    psp_store_u8(reg(R_S1) + MANAGED_CLASS04_ELEMENT_SCATTER, psp_load_u16(frame(40 + 2 * reg(R_S2))));
    // The draws share one stream, in the order pick, angle, scale; a changed order would give
    // other effects from the same stream.
    KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(reg(R_S1) + MANAGED_CLASS04_ELEMENT_ANGLES + 4, reg(R_V0));
    KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    KIT_LABEL(0x09c5f314);  // the scale about the point's, the position on the owner
    // The low ten bits give a factor from 0.9 to 0.9 + 0.0002 x 1023 = 1.1046 on the point's own
    // scale.
    psp_store_float(reg(R_S1) + MANAGED_CLASS04_ELEMENT_SIZE_FACTOR,
                    ld(reg(R_S5) + SCATTER_POINT_SCALE) * (0.9f + 0.0002f * static_cast<f32>(reg(R_V0) & 0x3FF)));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1) + MANAGED_CLASS04_ELEMENT_POSITION;
    reg(R_A2) = reg(R_S5) + SCATTER_POINT_VECTOR;
    // Each point names the owner's joint it belongs to, and the call turns its vector into a world
    // position stored in the element.
    reg(R_A3) = kit::sext16(psp_load_u16(reg(R_S5) + SCATTER_POINT_JOINT));
    KIT_CALL_NOADDR(4, class04_joint_point_world);
    reg(R_S2) = kit::add(reg(R_S2), 1);
    reg(R_S1) = kit::add(reg(R_S1), MANAGED_CLASS04_ELEMENT_SIZE);
    if (reg(R_S2) >= SCATTERED_ELEMENTS) break;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c5f418 class04_element_restart_by_role: a1 element; counter 1 (role 3: -1, a wait) and a
// new spin angle, by role; roles from 4 keep both. 16-byte frame: s0 (element) +8, ra +12.
constexpr kit::frame_layout CLASS04_ELEMENT_RESTART_BY_ROLE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(class04_element_restart_by_role) {
  KIT_BEGIN(class04_element_restart_by_role);
  KIT_FRAME_OPEN(CLASS04_ELEMENT_RESTART_BY_ROLE_FRAME);
  reg(R_S0) = reg(R_A1);
  {
    // Sign-extended into a u32, so a negative role becomes a large number and fails the tests
    // below, as roles from 4 do.
    const u32 r = kit::sext16(psp_load_u16(reg(R_S0) + MANAGED_CLASS04_ELEMENT_ROLE));
    if (r < 3) psp_store_u16(reg(R_S0) + MANAGED_CLASS04_ELEMENT_FRAME, 1);
    if (r == 3) psp_store_u16(reg(R_S0) + MANAGED_CLASS04_ELEMENT_FRAME, 0xFFFF);
  }
  // Roles 0, 2 and 3 get a new angle. Role 1 restarts its counter but keeps the angle it had.
  if (kit::sext16(psp_load_u16(reg(R_S0) + MANAGED_CLASS04_ELEMENT_ROLE)) < 4 &&
      kit::sext16(psp_load_u16(reg(R_S0) + MANAGED_CLASS04_ELEMENT_ROLE)) != 1) {
    KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(reg(R_S0) + MANAGED_CLASS04_ELEMENT_ANGLES + 4, reg(R_V0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c5f4b8 class04_element_restart_rescale: a1 element; counter 1, new angles (role 0 all
// three) and for other roles a new size of 1.2 to 1.8138. 16-byte frame: s0 (element) +8, ra +12.
constexpr kit::frame_layout CLASS04_ELEMENT_RESTART_RESCALE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(class04_element_restart_rescale) {
  KIT_BEGIN(class04_element_restart_rescale);
  KIT_FRAME_OPEN(CLASS04_ELEMENT_RESTART_RESCALE_FRAME);
  reg(R_S0) = reg(R_A1);
  psp_store_u16(reg(R_S0) + MANAGED_CLASS04_ELEMENT_FRAME, 1);
  // Role 0 is turned on all three axes and keeps its size factor; the other roles change just the
  // third angle and the size.
  if (psp_load_u16(reg(R_S0) + MANAGED_CLASS04_ELEMENT_ROLE) == 0) {
    KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(reg(R_S0) + MANAGED_CLASS04_ELEMENT_ANGLES, reg(R_V0));
    KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(reg(R_S0) + MANAGED_CLASS04_ELEMENT_ANGLES + 2, reg(R_V0));
    KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(reg(R_S0) + MANAGED_CLASS04_ELEMENT_ANGLES + 4, reg(R_V0));
  } else {
    KIT_CALL_NOADDR_WITH(4, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(reg(R_S0) + MANAGED_CLASS04_ELEMENT_ANGLES + 4, reg(R_V0));
    KIT_CALL_NOADDR_WITH(5, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    // Uses the low ten bits of a second draw, so the size does not depend on the angle's value:
    // 512 gives 1.2 + 0.3072 = 1.5072.
    psp_store_float(reg(R_S0) + MANAGED_CLASS04_ELEMENT_SIZE_FACTOR, 1.2f + 0.0006f * static_cast<f32>(reg(R_V0) & 0x3FF));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
