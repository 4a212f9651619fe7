// The class-0x11 effect's set-up: the variant's placement, then each record's start values by
// the variant's record initialiser (a case table of the overlay's data), a slot for each
// record, the first update and the default state and callbacks. Every random number is a draw
// of the effects' stream, in the order the steps make them. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include <bit>

#include "game/eboot/model_world/matrix.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_2/class11.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_sub {
namespace {

using namespace class11;
namespace mm = eboot::model_math;

// Bound of the initialiser case table. A variant at or above it skips the jump and goes straight
// to the slot step.
constexpr u32 INITIALISER_VARIANTS = 34;
// The constants here are given by bit pattern so that the arithmetic starts from exactly these
// floats, with no dependence on how a decimal literal is rounded.
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);
constexpr f32 THOUSANDTH = std::bit_cast<f32>(0x3A83126Fu);
constexpr f32 F0_4 = std::bit_cast<f32>(0x3ECCCCCDu), F0_8 = std::bit_cast<f32>(0x3F4CCCCDu),
              F0_2 = std::bit_cast<f32>(0x3E4CCCCDu), F1_2 = std::bit_cast<f32>(0x3F99999Au),
              F10_3 = std::bit_cast<f32>(0x40555555u);

// The set-up's frame (80 bytes): the work vector w +0, the variant-3 parameter +16, the
// default record copy +32; s0 (object) +48, s1 (record) +52, s2 (index i) +56, s3 (count n)
// +60, ra +76.
constexpr u32 SU_FRAME = 80, SU_WORK = 0, SU_PARAM = 16, SU_LOCAL = 32;

// These accessors read the registers afresh at each use. rec() and index() mean something just
// after the records step has set s1 and s2, so the placement steps must not use them.
u32 sp() { return kit::reg(R_SP); }
u32 o() { return kit::reg(R_S0); }
u32 rec() { return kit::reg(R_S1); }
u32 index() { return kit::reg(R_S2); }
// Loaded from the object at every use, so it follows the stored pointer across calls.
u32 owner() { return psp_load_u32(o() + MANAGED_OBJECT_OWNER); }
f32 size() { return psp_load_float(o() + MANAGED_OBJECT_SIZE); }
// The low 16 bits of the last result in v0. Use it before the next call, which would replace v0.
u32 r16() { return kit::reg(R_V0) & 0xFFFF; }
// Ten random bits as thousandths: 0 gives 0.0 and 1023 gives about 1.023, so the range runs
// slightly past 1.
f32 F(u32 r) { return THOUSANDTH * static_cast<f32>(r & 0x3FF); }
// Five random bits centred on zero: -16 to 15.
s32 D(u32 r) { return kit::as_signed(kit::sub(r & 0x1F, 16)); }
// Ten random bits centred on zero, in thousandths: -0.512 to 0.511.
f32 centred_thousandths(u32 r) { return static_cast<f32>(kit::as_signed(kit::sub(r & 0x3FF, 512))) * THOUSANDTH; }
// Truncates toward zero, then keeps 16 bits. A negative angle wraps as two's complement, so -92
// becomes 0xFFA4, and a whole turn of 65536 becomes 0.
u32 round16(f32 x) { return kit::trunc_w(x) & 0xFFFF; }
// A(r, k): a small angle from the centred draw.
u32 small_angle(u32 r, f32 k) { return round16(centred_thousandths(r) * k * 65536.0f / 360.0f + 0.5f); }
// Gives an offset from -2.56 to 2.555.
f32 jitter5(u32 r) { return centred_thousandths(r) * 5.0f; }
// q: +41 quarter turns as a 16-bit angle.
u32 quadrant() { return round16(static_cast<f32>(kit::mul(psp_load_u8(o() + MANAGED_CLASS11_PARAM), 90)) * 65536.0f / 360.0f + 0.5f); }
void put_h(u32 field, u32 v) { psp_store_u16(rec() + field, v); }
void put_f(u32 field, f32 v) { psp_store_float(rec() + field, v); }
f32 get_f(u32 field) { return psp_load_float(rec() + field); }
// Copies four words as bits, not as floats, so the fourth component travels unchanged too.
void copy_quad(u32 to, u32 from) {
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(to + k, psp_load_u32(from + k));
}
void add_f(u32 field, f32 v) { put_f(field, get_f(field) + v); }
// The same three kinds that joint_offset treats as big; keep the two lists in step.
bool big_owner_kind() {
  const u32 k = psp_load_u8(o() + MANAGED_CLASS11_OWNER_KIND);
  return k == 2 || k == 36 || k == 71;
}
// Adds x, y and z of the vector at w and leaves the fourth component of the position as it was.
void move_object(u32 w) {
  for (u32 c = 0; c < 12; c += 4) {
    psp_store_float(o() + MANAGED_OBJECT_POSITION + c, psp_load_float(o() + MANAGED_OBJECT_POSITION + c) + psp_load_float(w + c));
  }
}

// The joint to start from, and how far to go along the second and third axes of that joint's
// matrix.
struct JointOffset {
  u32 joint;
  f32 y, z;
};
// Chooses the joint and offsets from the owner's kind. Variant 1 has its own set, and any other
// variant gets the second set, which the set-up uses for variant 2. The joint is the same for both
// variants in each kind; just the distances differ, for example 80 against 120 along the third
// axis by default.
JointOffset joint_offset(u32 v, u32 kind) {
  const bool big = kind == 2 || kind == 36 || kind == 71;
  if (v == 1) {
    if (big) return {51, std::bit_cast<f32>(0xC2273333u), 50.0f};
    if (kind == 63) return {19, -50.0f, 50.0f};
    if (kind == 1 || kind == 11 || kind == 37 || kind == 41 || kind == 42 || kind == 49) return {34, 0.0f, 80.0f};
    return {34, -80.0f, 80.0f};
  }
  if (big) return {51, std::bit_cast<f32>(0xC2B73333u), std::bit_cast<f32>(0x4304CCCDu)};
  if (kind == 63) return {19, -50.0f, 50.0f};
  return {34, -80.0f, 120.0f};
}

}  // namespace

// The axis at FIELD moves by (r mod M) - M / 2, one draw. N numbers the call.
#define C11_SPREAD(N, FIELD, M)                                                               \
  KIT_CALL_NOADDR_WITH(N, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM); \
  add_f((FIELD), static_cast<f32>(kit::as_signed(kit::sub(r16() % (M), (M) / 2))))

// The jittered copy of the object's position: x, y and z each move by -50..49. N, N+1, N+2.
#define C11_JITTERED_COPY(N0, N1, N2)                                                         \
  copy_quad(rec() + CLASS11_RECORD_POSITION, o() + MANAGED_OBJECT_POSITION);                               \
  KIT_CALL_NOADDR_WITH(N0, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);             \
  add_f(CLASS11_RECORD_POSITION, static_cast<f32>(r16() % 100) - 50.0f);                                    \
  KIT_CALL_NOADDR_WITH(N1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);             \
  add_f(CLASS11_RECORD_POSITION + 4, static_cast<f32>(r16() % 100) - 50.0f);                                \
  KIT_CALL_NOADDR_WITH(N2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);             \
  add_f(CLASS11_RECORD_POSITION + 8, static_cast<f32>(r16() % 100) - 50.0f)

// 0x09c7f6d8 class11_setup: a0 the object.
constexpr kit::frame_layout CLASS11_SETUP_FRAME{SU_FRAME, {{R_S0, 48}, {R_S1, 52}, {R_S2, 56}, {R_S3, 60}, {R_RA, 76}}};
// The addresses that the initialiser case table can jump to, plus the finish. Each one has a
// KIT_LABEL in the body, so adding or removing a label means changing this list too.
KIT_ENTRIES(class11_setup, inner(0x09c800f4), inner(0x09c80114), inner(0x09c801e8), inner(0x09c8022c),
            inner(0x09c80334), inner(0x09c80458), inner(0x09c80550), inner(0x09c80564), inner(0x09c80588),
            inner(0x09c805ac), inner(0x09c805d4), inner(0x09c80604), inner(0x09c80634), inner(0x09c806a4),
            inner(0x09c807bc), inner(0x09c8085c), inner(0x09c80888), inner(0x09c808d4), inner(0x09c809a0),
            inner(0x09c80aac), inner(0x09c80b90), inner(0x09c80cfc), inner(0x09c80e74), inner(0x09c80ff0),
            inner(0x09c81024), inner(0x09c81058), inner(0x09c81078), inner(0x09c810a4), inner(0x09c810d0),
            inner(0x09c8127c));
// Runs in three stages. The variant first picks a placement step, which may move the object, fill
// the work vector or draw random numbers. Then a loop gives each record its start values through
// the case table and allocates its slot. Finally the first update runs and the default state and
// callbacks are set. The state shared between stages lives in s0 to s3 and on the frame: the work
// vector and the variant 3 parameter.
KIT_BODY(class11_setup) {
  KIT_BEGIN(class11_setup);
  KIT_FRAME_OPEN(CLASS11_SETUP_FRAME);
  reg(R_S0) = reg(R_A0);
  // The record count from the variant's table. Variant 3 replaces it below.
  reg(R_S3) = table_count(o());
  // Must be cleared before the placement: the heading step reads x from it, and two initialisers
  // copy it into the record whether or not a placement step filled it.
  for (u32 c = 0; c < 16; c += 4) psp_store_float(sp() + SU_WORK + c, 0.0f);
  // Stays 0 except for variant 3, and the initialiser that stores it does so without checking the
  // variant.
  psp_store_u32(sp() + SU_PARAM, 0);
  psp_store_u8(o() + MANAGED_CLASS11_SETUP_BYTE, 0);
  {
    // Variants not named here need no placement and go straight to the records.
    const u32 v = variant(o());
    if (v == 0) goto heading;
    if (v == 1 || v == 2) goto owner_joint;
    if (v == 3) {
      const u32 n = psp_load_u8(o() + MANAGED_CLASS11_PARAM);
      // A parameter of 0 means one record; otherwise held_count turns it into the count.
      reg(R_S3) = n == 0 ? 1 : held_count(n);
      // The order of these three stores matters. The joint word is saved to the frame with its
      // sign, then overwritten by the age, and the age is cleared last. Any other order would lose
      // one of the two values.
      psp_store_u32(sp() + SU_PARAM, kit::sext16(psp_load_u16(o() + MANAGED_CLASS11_JOINT)));
      psp_store_u16(o() + MANAGED_CLASS11_JOINT, psp_load_u16(o() + MANAGED_CLASS11_AGE));
      psp_store_u16(o() + MANAGED_CLASS11_AGE, 0);
      goto records;
    }
    if (v == 6) goto random_joint_word;
    if (v == 7) goto owner_point;
    if (v == 12) goto joint_axis;
    if (v == 14) {
      // The size is doubled before the records are made, so initialisers that scale by size() see
      // the doubled value.
      psp_store_u8(o() + MANAGED_CLASS11_OWNER_KIND, psp_load_u8(owner() + GAME_ACTOR_KIND_BYTE));
      psp_store_float(o() + MANAGED_OBJECT_SIZE, size() * 2.0f);
      goto records;
    }
    if (v == 18) goto random_byte;
    // Both variants scatter the object, but variant 22 goes on to draw the random bit as well,
    // while variant 23 goes straight to the records.
    if (v == 22 || v == 23) goto scatter;
    if (v == 25 || v == 30 || v == 33) goto random_bit;
    goto records;
  }
heading:
  {
    // The joint word serves here as a signed 16-bit angle, taken through degrees to radians:
    // 0x4000 gives 90 degrees and then half of pi. The braces around these locals are needed,
    // because C++ forbids a goto that jumps past an initialised variable into its scope.
    const f32 theta = (360.0f * static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(o() + MANAGED_CLASS11_JOINT)))) * (1.0f / 65536.0f)) /
                      360.0f * TWO_PI;
    const f32 c = mm::cos(theta), s = mm::sin(theta);
    const u32 w = sp() + SU_WORK;
    // x is still the 0 stored at the start, so this turns the vector (0, 0, 50) about y. At 90
    // degrees the object moves by (50, 0, 0). The offset stays in the work vector for the
    // initialisers that copy it.
    const f32 x = psp_load_float(w), z = 50.0f;
    psp_store_float(w, x * c + z * s);
    psp_store_float(w + 8, z * c - x * s);
    move_object(w);
  }
  goto records;
owner_joint:
  // The kind must be stored before joint_offset is called, since both lookups read it back from
  // the object.
  psp_store_u8(o() + MANAGED_CLASS11_OWNER_KIND, psp_load_u8(owner() + GAME_ACTOR_KIND_BYTE));
  reg(R_A0) = owner();
  reg(R_A1) = joint_offset(variant(o()), psp_load_u8(o() + MANAGED_CLASS11_OWNER_KIND)).joint;
  KIT_CALL_NOADDR(1, eboot::actor_joint_plus208);
  {
    // Looks up the same entry again, from the object's stored fields, now for the distances. v0
    // still holds the joint call's result and is read before any other call.
    const JointOffset j = joint_offset(variant(o()), psp_load_u8(o() + MANAGED_CLASS11_OWNER_KIND));
    const u32 q = reg(R_V0), w = sp() + SU_WORK;
    // Combines the joint's second axis at +16 and third at +32. For kind 63 the object moves by
    // -50 along the second and 50 along the third.
    for (u32 c = 0; c < 12; c += 4) psp_store_float(w + c, j.y * psp_load_float(q + 16 + c) + j.z * psp_load_float(q + 32 + c));
    move_object(w);
    // The joint word now holds the owner's height, truncated to a whole number, and no longer what
    // the creator stored there.
    psp_store_u16(o() + MANAGED_CLASS11_JOINT, kit::trunc_w(psp_load_float(owner() + GAME_ACTOR_POSITION_Y)));
  }
  goto records;
owner_point:
  // A result of 1 places the object at the owner's joint; anything else marks the set-up byte with
  // 255 instead. Both paths fall through to the next step, so variant 7 also draws a random joint
  // word.
  reg(R_A0) = o();
  KIT_CALL_NOADDR(2, class11_owner_action_matches);
  if (reg(R_V0) == 1) {
    reg(R_A0) = o();
    KIT_CALL_NOADDR(3, class11_place_at_owner_joint);
  } else {
    psp_store_u8(o() + MANAGED_CLASS11_SETUP_BYTE, 255);
  }
random_joint_word:
  KIT_CALL_NOADDR_WITH(4, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(o() + MANAGED_CLASS11_JOINT, reg(R_V0));
  goto records;
joint_axis:
  reg(R_A0) = owner();
  // The joint number is signed, so it is sign-extended before the call.
  reg(R_A1) = kit::sext16(psp_load_u16(o() + MANAGED_CLASS11_JOINT));
  KIT_CALL_NOADDR(5, eboot::actor_joint_plus208);
  {
    const u32 q = reg(R_V0), w = sp() + SU_WORK, p = o() + MANAGED_OBJECT_POSITION;
    // The third float of the owner's size, times 50, gives the distance along the joint's third
    // axis.
    const f32 length = psp_load_float(owner() + GAME_ACTOR_SIZE + 8) * 50.0f;
    // This must run before the position is overwritten below: the work vector takes the old
    // position plus the offset, and is the one place where that point is kept.
    for (u32 c = 0; c < 12; c += 4) psp_store_float(w + c, psp_load_float(p + c) + length * psp_load_float(q + 32 + c));
    // The parameter byte covers a full turn in 256 steps: 64 becomes 16384, which is 90 degrees.
    const f32 theta = (static_cast<f32>(kit::mul(psp_load_u8(o() + MANAGED_CLASS11_PARAM), 256)) * 360.0f / 65536.0f) / 360.0f * TWO_PI;
    const f32 co = mm::cos(theta), si = mm::sin(theta);
    for (u32 c = 0; c < 12; c += 4) {
      // The position fields now hold ten times the joint's third axis, turned toward the second by
      // theta. At theta 0 that is simply 10 * the third axis.
      psp_store_float(p + c, 10.0f * (co * psp_load_float(q + 32 + c) - si * psp_load_float(q + 16 + c)));
    }
    psp_store_u8(o() + MANAGED_CLASS11_OWNER_KIND, psp_load_u8(owner() + GAME_ACTOR_KIND_BYTE));
  }
  goto records;
random_byte:
  KIT_CALL_NOADDR_WITH(6, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  // Stores the low byte of the draw, 0 to 255.
  psp_store_u8(o() + MANAGED_CLASS11_SETUP_BYTE, reg(R_V0));
  goto records;
scatter:
  if (variant(o()) == 22) {
    KIT_CALL_NOADDR_WITH(7, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    // Each axis takes one draw and moves by -50 to 49: a remainder of 0 gives -50 and 99 gives 49.
    // The draws go x, y, z.
    psp_store_float(o() + MANAGED_OBJECT_POSITION, psp_load_float(o() + MANAGED_OBJECT_POSITION) + static_cast<f32>(kit::as_signed(kit::sub(r16() % 100, 50))));
    KIT_CALL_NOADDR_WITH(8, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_float(o() + MANAGED_OBJECT_POSITION + 4, psp_load_float(o() + MANAGED_OBJECT_POSITION + 4) + static_cast<f32>(kit::as_signed(kit::sub(r16() % 100, 50))));
    KIT_CALL_NOADDR_WITH(9, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_float(o() + MANAGED_OBJECT_POSITION + 8, psp_load_float(o() + MANAGED_OBJECT_POSITION + 8) + static_cast<f32>(kit::as_signed(kit::sub(r16() % 100, 50))));
    goto random_bit;
  }
  // Variant 23 scatters less, by -10 to 9 on each axis, and doesn't take the random bit.
  KIT_CALL_NOADDR_WITH(10, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_float(o() + MANAGED_OBJECT_POSITION, psp_load_float(o() + MANAGED_OBJECT_POSITION) + static_cast<f32>(kit::as_signed(kit::sub(r16() % 20, 10))));
  KIT_CALL_NOADDR_WITH(11, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_float(o() + MANAGED_OBJECT_POSITION + 4, psp_load_float(o() + MANAGED_OBJECT_POSITION + 4) + static_cast<f32>(kit::as_signed(kit::sub(r16() % 20, 10))));
  KIT_CALL_NOADDR_WITH(12, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_float(o() + MANAGED_OBJECT_POSITION + 8, psp_load_float(o() + MANAGED_OBJECT_POSITION + 8) + static_cast<f32>(kit::as_signed(kit::sub(r16() % 20, 10))));
  goto records;
random_bit:
  KIT_CALL_NOADDR_WITH(13, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  // Keeps one bit, so the byte is 0 or 1. Control then falls into the records step.
  psp_store_u8(o() + MANAGED_CLASS11_SETUP_BYTE, reg(R_V0) & 1);

records:
  // Cleared for every variant. Variant 3 has already moved its incoming age to the joint word, so
  // nothing it needs is lost.
  psp_store_u16(o() + MANAGED_CLASS11_AGE, 0);
  reg(R_S2) = 0;
  reg(R_S1) = record_at(o(), 0);
  // With no records the loop is skipped, but the finish still runs its update and sets the state
  // and callbacks.
  if (kit::as_signed(reg(R_S3)) <= 0) goto finish;
record:
  // The default value is the record's own number, which some initialisers replace with a random
  // one. The draw code reads this field as the flavour; the link from slot to record uses index()
  // instead, so replacing it here doesn't break that link.
  put_h(CLASS11_RECORD_INDEX, index());
  // The table holds one code address per variant, and each initialiser ends at the slot step.
  // Several variants may share an initialiser, so a change to one can affect more than one effect.
  if (variant(o()) < INITIALISER_VARIANTS) KIT_JUMP(psp_load_u32(CLASS11_SETUP_INITIALISERS + 4 * variant(o())));
  goto tail;

  KIT_LABEL(0x09c800f4);
  put_h(CLASS11_RECORD_AGE, 0);
  // Every draw advances the shared stream. Adding, dropping or swapping one changes all the values
  // drawn after it, here and in whatever uses the stream next.
  KIT_CALL_NOADDR_WITH(20, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  put_h(CLASS11_RECORD_SPIN, reg(R_V0));
  put_f(CLASS11_RECORD_SIZE_FACTOR, 1.0f);
  goto tail;

  KIT_LABEL(0x09c80114);
  // Works in pairs: records 0 and 1 get flavour 0 and age 0, records 2 and 3 get flavour 1 and age
  // -2.
  if (index() < 2) {
    put_h(CLASS11_RECORD_INDEX, 0);
    put_h(CLASS11_RECORD_AGE, 0);
  } else if (index() < 4) {
    put_h(CLASS11_RECORD_INDEX, 1);
    put_h(CLASS11_RECORD_AGE, kit::neg(2));
  }
  KIT_CALL_NOADDR_WITH(21, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  // Gives 1.0 to about 1.51 times the object's size.
  put_f(CLASS11_RECORD_SIZE_FACTOR, (0.5f * F(reg(R_V0)) + 1.0f) * size());
  KIT_CALL_NOADDR_WITH(22, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  put_h(CLASS11_RECORD_VALUE, reg(R_V0));
  KIT_CALL_NOADDR_WITH(23, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  put_h(CLASS11_RECORD_SPIN, reg(R_V0));
  KIT_CALL_NOADDR_WITH(24, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  // A byte centred on zero, -128 to 127, stored as a 16-bit value.
  put_h(CLASS11_RECORD_ANGLE, kit::sub(reg(R_V0) & 0xFF, 128));
  goto tail;

  KIT_LABEL(0x09c801e8);
  // The first record starts at age 0 and the others one step behind, at -1.
  put_h(CLASS11_RECORD_AGE, index() == 0 ? 0 : kit::neg(1));
  KIT_CALL_NOADDR_WITH(25, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  put_h(CLASS11_RECORD_SPIN, reg(R_V0));
  put_f(CLASS11_RECORD_SIZE_FACTOR, 0.0f);
  copy_quad(rec() + CLASS11_RECORD_POSITION, o() + MANAGED_OBJECT_POSITION);
  goto tail;

  KIT_LABEL(0x09c8022c);
  put_h(CLASS11_RECORD_AGE, 0);
  KIT_CALL_NOADDR_WITH(26, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  put_h(CLASS11_RECORD_SPIN, reg(R_V0));
  // The joint word that variant 3 saved on the frame, cut back to 16 bits; 0 for other variants.
  put_h(CLASS11_RECORD_VALUE, psp_load_u32(sp() + SU_PARAM));
  // Sets a base that the next store multiplies, so this line has to come first.
  put_f(CLASS11_RECORD_SIZE_FACTOR, big_owner_kind() ? 1.5f : 1.0f);
  KIT_CALL_NOADDR_WITH(27, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  // The first record grows by 1.0 to 2.023 and the others by 1.0 to about 2.53. On a base of 1.5
  // the largest factor is about 3.8.
  put_f(CLASS11_RECORD_SIZE_FACTOR, (index() == 0 ? F(reg(R_V0)) + 1.0f : 1.5f * F(reg(R_V0)) + 1.0f) * get_f(CLASS11_RECORD_SIZE_FACTOR));
  KIT_CALL_NOADDR_WITH(28, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  // The first record's angle runs from -128 to 127, and the others spread twice as wide, from -256
  // to 255.
  put_h(CLASS11_RECORD_ANGLE, index() == 0 ? kit::sub(reg(R_V0) & 0xFF, 128) : kit::sub(reg(R_V0) & 0x1FF, 256));
  goto tail;

  KIT_LABEL(0x09c80334);
  // Start ages are staggered by two: -5, -7, -9 and so on.
  put_h(CLASS11_RECORD_AGE, kit::neg(kit::add(kit::mul(2, index()), 5)));
  KIT_CALL_NOADDR_WITH(29, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  put_h(CLASS11_RECORD_SPIN, reg(R_V0));
  KIT_CALL_NOADDR_WITH(30, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  // The draw is at most about half a degree either way. In 16-bit angle units that is -92 to 93.
  put_h(CLASS11_RECORD_ANGLE, small_angle(reg(R_V0), 1.0f));
  KIT_CALL_NOADDR_WITH(31, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  put_f(CLASS11_RECORD_SIZE_FACTOR, (0.5f * F(reg(R_V0)) + 1.0f) * size());
  KIT_CALL_NOADDR_WITH(32, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  // x and y each move by -16 to 15 times the object's size. These are offsets from zero, not from
  // the object's position.
  put_f(CLASS11_RECORD_POSITION, size() * static_cast<f32>(D(reg(R_V0))));
  KIT_CALL_NOADDR_WITH(33, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  put_f(CLASS11_RECORD_POSITION + 4, size() * static_cast<f32>(D(reg(R_V0))));
  // Each record sits 10 further back than the one before, so record 3 is at -30.
  put_f(CLASS11_RECORD_POSITION + 8, -10.0f * static_cast<f32>(kit::as_signed(index())));
  goto tail;

  KIT_LABEL(0x09c80458);
  // Start ages are staggered by five: -4, -9, -14 and so on.
  put_h(CLASS11_RECORD_AGE, kit::neg(kit::add(kit::mul(5, index()), 4)));
  put_h(CLASS11_RECORD_INDEX, index());
  KIT_CALL_NOADDR_WITH(34, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  put_h(CLASS11_RECORD_SPIN, reg(R_V0));
  KIT_CALL_NOADDR_WITH(35, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  put_f(CLASS11_RECORD_SIZE_FACTOR, (0.5f * F(reg(R_V0)) + 1.0f) * size());
  KIT_CALL_NOADDR_WITH(36, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  put_h(CLASS11_RECORD_ANGLE, small_angle(reg(R_V0), 2.0f));
  KIT_CALL_NOADDR_WITH(37, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  // x falls between about -3.41 and 3.41: the centred draw doubled, times ten thirds. y and z are
  // fixed.
  put_f(CLASS11_RECORD_POSITION, F10_3 * (centred_thousandths(reg(R_V0)) * 2.0f));
  put_f(CLASS11_RECORD_POSITION + 4, 7.5f);
  put_f(CLASS11_RECORD_POSITION + 8, 0.0f);
  goto tail;

  KIT_LABEL(0x09c80550);
  put_h(CLASS11_RECORD_AGE, 0);
  put_h(CLASS11_RECORD_SPIN, 0);
  put_f(CLASS11_RECORD_SIZE_FACTOR, 1.0f);
  put_f(CLASS11_RECORD_SCALAR, 1.0f);
  goto tail;

  KIT_LABEL(0x09c80564);
  put_h(CLASS11_RECORD_AGE, 0);
  KIT_CALL_NOADDR_WITH(38, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  put_h(CLASS11_RECORD_SPIN, reg(R_V0));
  put_f(CLASS11_RECORD_SIZE_FACTOR, 1.0f);
  put_f(CLASS11_RECORD_SCALAR, 1.0f);
  goto tail;

  KIT_LABEL(0x09c80588);
  // Each record starts one step later than the last: 0, -1, -2.
  put_h(CLASS11_RECORD_AGE, kit::neg(index()));
  KIT_CALL_NOADDR_WITH(39, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  put_h(CLASS11_RECORD_SPIN, reg(R_V0));
  goto tail;

  KIT_LABEL(0x09c805ac);
  put_h(CLASS11_RECORD_AGE, kit::neg(2));
  put_f(CLASS11_RECORD_POSITION, psp_load_float(o() + MANAGED_OBJECT_POSITION));
  put_f(CLASS11_RECORD_POSITION + 4, psp_load_float(o() + MANAGED_OBJECT_POSITION + 4) + 2.0f);
  put_f(CLASS11_RECORD_POSITION + 8, psp_load_float(o() + MANAGED_OBJECT_POSITION + 8));
  goto tail;

  KIT_LABEL(0x09c805d4);
  // One 16-bit start age per record, so the table needs at least as many entries as the record
  // count.
  put_h(CLASS11_RECORD_AGE, psp_load_u16(START_AGES_A + 2 * index()));
  put_f(CLASS11_RECORD_SIZE_FACTOR, F1_2 * size());
  goto tail;

  KIT_LABEL(0x09c80604);
  put_h(CLASS11_RECORD_AGE, 0);
  KIT_CALL_NOADDR_WITH(40, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  put_h(CLASS11_RECORD_SPIN, reg(R_V0));
  put_f(CLASS11_RECORD_SIZE_FACTOR, 0.0f);
  // What this holds depends on the placement: an offset after the heading and owner joint steps, a
  // point after the joint axis step, and zeros when no step filled it.
  copy_quad(rec() + CLASS11_RECORD_POSITION, sp() + SU_WORK);
  goto tail;

  KIT_LABEL(0x09c80634);
  put_h(CLASS11_RECORD_AGE, 0);
  KIT_CALL_NOADDR_WITH(41, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  // Replaces the record's number with a random flavour from 0 to 3.
  put_h(CLASS11_RECORD_INDEX, reg(R_V0) & 3);
  put_h(CLASS11_RECORD_SPIN, 0);
  KIT_CALL_NOADDR_WITH(42, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  // Gives 0.8 to about 1.21 times the object's size.
  put_f(CLASS11_RECORD_SIZE_FACTOR, (F0_4 * F(reg(R_V0)) + F0_8) * size());
  copy_quad(rec() + CLASS11_RECORD_POSITION, o() + MANAGED_OBJECT_POSITION);
  goto tail;

  KIT_LABEL(0x09c806a4);
  put_h(CLASS11_RECORD_AGE, 0);
  KIT_CALL_NOADDR_WITH(43, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  put_h(CLASS11_RECORD_INDEX, reg(R_V0) & 1);
  KIT_CALL_NOADDR_WITH(44, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  put_h(CLASS11_RECORD_SPIN, reg(R_V0));
  KIT_CALL_NOADDR_WITH(45, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  put_f(CLASS11_RECORD_SIZE_FACTOR, (F0_4 * F(reg(R_V0)) + F0_8) * size());
  KIT_CALL_NOADDR_WITH(46, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  // Each axis is the object's own plus -2.56 to 2.555. The fourth component isn't written, unlike
  // in the initialisers that use copy_quad.
  put_f(CLASS11_RECORD_POSITION, psp_load_float(o() + MANAGED_OBJECT_POSITION) + jitter5(reg(R_V0)));
  KIT_CALL_NOADDR_WITH(47, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  put_f(CLASS11_RECORD_POSITION + 4, psp_load_float(o() + MANAGED_OBJECT_POSITION + 4) + jitter5(reg(R_V0)));
  KIT_CALL_NOADDR_WITH(48, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  put_f(CLASS11_RECORD_POSITION + 8, psp_load_float(o() + MANAGED_OBJECT_POSITION + 8) + jitter5(reg(R_V0)));
  goto tail;

  KIT_LABEL(0x09c807bc);
  put_h(CLASS11_RECORD_AGE, psp_load_u16(START_AGES_B + 2 * index()));
  put_h(CLASS11_RECORD_INDEX, 0);
  // The first record keeps flavour 0 and makes no draw; the others get 1 to 6. The number of draws
  // therefore depends on the index.
  if (index() != 0) {
    KIT_CALL_NOADDR_WITH(49, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    put_h(CLASS11_RECORD_INDEX, r16() % 6 + 1);
  }
  put_h(CLASS11_RECORD_SPIN, 0);
  copy_quad(rec() + CLASS11_RECORD_POSITION, o() + MANAGED_OBJECT_POSITION);
  KIT_CALL_NOADDR_WITH(50, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  put_f(CLASS11_RECORD_SIZE_FACTOR, (F0_4 * F(reg(R_V0)) + F0_8) * size());
  goto tail;

  KIT_LABEL(0x09c8085c);
  put_h(CLASS11_RECORD_AGE, 0);
  KIT_CALL_NOADDR_WITH(51, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  put_h(CLASS11_RECORD_SPIN, reg(R_V0));
  copy_quad(rec() + CLASS11_RECORD_POSITION, o() + MANAGED_OBJECT_POSITION);
  goto tail;

  KIT_LABEL(0x09c80888);
  put_h(CLASS11_RECORD_AGE, 0);
  KIT_CALL_NOADDR_WITH(52, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  put_h(CLASS11_RECORD_SPIN, reg(R_V0));
  KIT_CALL_NOADDR_WITH(53, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  // Gives 0.8 to about 1.005, with no use of the object's size.
  put_f(CLASS11_RECORD_SIZE_FACTOR, F(reg(R_V0)) * F0_2 + F0_8);
  goto tail;

  KIT_LABEL(0x09c808d4);
  put_h(CLASS11_RECORD_AGE, kit::neg(kit::mul(3, index())));
  KIT_CALL_NOADDR_WITH(54, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  put_h(CLASS11_RECORD_SPIN, reg(R_V0));
  put_f(CLASS11_RECORD_SIZE_FACTOR, 0.0f);
  // The copy must come before the three draws, which then shift x, y and z by -16 to 15 from the
  // copied values.
  copy_quad(rec() + CLASS11_RECORD_POSITION, sp() + SU_WORK);
  KIT_CALL_NOADDR_WITH(55, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  add_f(CLASS11_RECORD_POSITION, static_cast<f32>(D(reg(R_V0))));
  KIT_CALL_NOADDR_WITH(56, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  add_f(CLASS11_RECORD_POSITION + 4, static_cast<f32>(D(reg(R_V0))));
  KIT_CALL_NOADDR_WITH(57, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  add_f(CLASS11_RECORD_POSITION + 8, static_cast<f32>(D(reg(R_V0))));
  goto tail;

  KIT_LABEL(0x09c809a0);
  // Start ages are staggered by three: 0, -3, -6.
  put_h(CLASS11_RECORD_AGE, kit::neg(kit::mul(3, index())));
  KIT_CALL_NOADDR_WITH(58, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  put_h(CLASS11_RECORD_INDEX, reg(R_V0) & 3);
  put_h(CLASS11_RECORD_SPIN, 0);
  KIT_CALL_NOADDR_WITH(59, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  put_f(CLASS11_RECORD_SIZE_FACTOR, (F0_4 * F(reg(R_V0)) + F0_8) * size());
  copy_quad(rec() + CLASS11_RECORD_POSITION, o() + MANAGED_OBJECT_POSITION);
  KIT_CALL_NOADDR_WITH(60, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  add_f(CLASS11_RECORD_POSITION, static_cast<f32>(D(reg(R_V0))));
  KIT_CALL_NOADDR_WITH(61, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  add_f(CLASS11_RECORD_POSITION + 4, static_cast<f32>(D(reg(R_V0))));
  KIT_CALL_NOADDR_WITH(62, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  add_f(CLASS11_RECORD_POSITION + 8, static_cast<f32>(D(reg(R_V0))));
  goto tail;

  KIT_LABEL(0x09c80aac);
  put_h(CLASS11_RECORD_AGE, 0);
  KIT_CALL_NOADDR_WITH(63, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  // Builds a flavour from 0 to 3 out of two draws: the first gives the bit worth 2 and the second,
  // below, the bit worth 1. Two odd draws give 3.
  put_h(CLASS11_RECORD_INDEX, (reg(R_V0) & 1) * 2);
  KIT_CALL_NOADDR_WITH(64, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  put_h(CLASS11_RECORD_INDEX, psp_load_u16(rec() + CLASS11_RECORD_INDEX) + (reg(R_V0) & 1));
  put_h(CLASS11_RECORD_SPIN, 0);
  copy_quad(rec() + CLASS11_RECORD_POSITION, o() + MANAGED_OBJECT_POSITION);
  KIT_CALL_NOADDR(65, eboot::random_unit_float);
  // The float comes back in f0, so it has to be read before the next call.
  put_f(CLASS11_RECORD_SIZE_FACTOR, guest_regs.f[0] + 0.5f);
  // x and z each move by -150 to 149, while y keeps the object's height.
  C11_SPREAD(66, CLASS11_RECORD_POSITION, 300);
  C11_SPREAD(67, CLASS11_RECORD_POSITION + 8, 300);
  goto tail;

  KIT_LABEL(0x09c80b90);
  put_h(CLASS11_RECORD_AGE, 0);
  KIT_CALL_NOADDR_WITH(68, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  put_h(CLASS11_RECORD_SPIN, reg(R_V0));
  put_f(CLASS11_RECORD_SIZE_FACTOR, 50.0f);
  KIT_CALL_NOADDR_WITH(69, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  // A base of 30 degrees per parameter step plus up to a quarter turn at random. A parameter of 2
  // gives 60 degrees, or 10923, and so an angle from 10923 to 27306.
  put_h(CLASS11_RECORD_ANGLE, kit::add(reg(R_V0) & 0x3FFF,
                          round16(static_cast<f32>(kit::mul(psp_load_u8(o() + MANAGED_CLASS11_PARAM), 30)) * 65536.0f / 360.0f + 0.5f)));
  KIT_CALL_NOADDR_WITH(70, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  put_h(CLASS11_RECORD_INDEX, reg(R_V0) & 1);
  KIT_CALL_NOADDR(71, eboot::random_unit_float);
  put_f(CLASS11_RECORD_SCALAR, F0_4 * guest_regs.f[0] + F0_8);
  copy_quad(rec() + CLASS11_RECORD_POSITION, o() + MANAGED_OBJECT_POSITION);
  // Each axis moves by -50 to 49 from the position copied just above.
  C11_SPREAD(72, CLASS11_RECORD_POSITION, 100);
  C11_SPREAD(73, CLASS11_RECORD_POSITION + 4, 100);
  C11_SPREAD(74, CLASS11_RECORD_POSITION + 8, 100);
  goto tail;

  KIT_LABEL(0x09c80cfc);  // jittered at the object, size 30
  put_h(CLASS11_RECORD_AGE, 0);
  KIT_CALL_NOADDR_WITH(75, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  put_h(CLASS11_RECORD_SPIN, reg(R_V0));
  put_f(CLASS11_RECORD_SIZE_FACTOR, 30.0f);
  // Joins the steps shared with the next initialiser; the two differ just in the size factor.
  goto quadrant_jitter;
  KIT_LABEL(0x09c80e74);  // the same, sized from the overlay's data
  put_h(CLASS11_RECORD_AGE, 0);
  KIT_CALL_NOADDR_WITH(76, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  put_h(CLASS11_RECORD_SPIN, reg(R_V0));
  put_f(CLASS11_RECORD_SIZE_FACTOR, psp_load_float(SIZE_2));
quadrant_jitter:
  KIT_CALL_NOADDR_WITH(77, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  // The parameter picks the quarter turn and the draw a place within it. A parameter of 1 gives
  // 16384 to 32767, and 4 wraps back to the same range as 0.
  put_h(CLASS11_RECORD_ANGLE, kit::add(quadrant(), reg(R_V0) & 0x3FFF));
  KIT_CALL_NOADDR_WITH(78, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  put_h(CLASS11_RECORD_INDEX, reg(R_V0) & 1);
  KIT_CALL_NOADDR(79, eboot::random_unit_float);
  put_f(CLASS11_RECORD_SCALAR, F0_4 * guest_regs.f[0] + F0_8);
  C11_JITTERED_COPY(80, 81, 82);
  goto tail;

  KIT_LABEL(0x09c80ff0);
  // Two case table addresses lead to one set of steps, and both labels must stay because the table
  // may hold either.
  goto random_size;
  KIT_LABEL(0x09c81024);
random_size:
  put_h(CLASS11_RECORD_AGE, 0);
  KIT_CALL_NOADDR_WITH(83, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  put_h(CLASS11_RECORD_SPIN, reg(R_V0));
  KIT_CALL_NOADDR(84, eboot::random_unit_float);
  put_f(CLASS11_RECORD_SIZE_FACTOR, guest_regs.f[0] * F0_2 + F0_8);
  goto tail;

  KIT_LABEL(0x09c81058);
  put_h(CLASS11_RECORD_AGE, 0);
  put_f(CLASS11_RECORD_SIZE_FACTOR, 1.0f);
  KIT_CALL_NOADDR_WITH(85, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  // Any 16-bit angle, so the whole turn is covered. This initialiser leaves the spin as it is.
  put_h(CLASS11_RECORD_ANGLE, reg(R_V0));
  goto tail;

  KIT_LABEL(0x09c81078);  // the record and the object rise by 10
  put_h(CLASS11_RECORD_AGE, 0);
  put_f(CLASS11_RECORD_SIZE_FACTOR, 1.0f);
  add_f(CLASS11_RECORD_POSITION + 4, 10.0f);
  // This runs once per record, so the object rises by 10 for each record that is set up.
  psp_store_float(o() + MANAGED_OBJECT_POSITION + 4, psp_load_float(o() + MANAGED_OBJECT_POSITION + 4) + 10.0f);
  goto tail;

  KIT_LABEL(0x09c810a4);  // the record and the object rise by the overlay's value
  put_h(CLASS11_RECORD_AGE, 0);
  put_f(CLASS11_RECORD_SIZE_FACTOR, 1.0f);
  {
    // Read once, so the record and the object rise by the same amount.
    const f32 rise = psp_load_float(RISE_7);
    add_f(CLASS11_RECORD_POSITION + 4, rise);
    psp_store_float(o() + MANAGED_OBJECT_POSITION + 4, psp_load_float(o() + MANAGED_OBJECT_POSITION + 4) + rise);
  }
  goto tail;

  KIT_LABEL(0x09c810d0);  // jittered at the object, size 0..299
  put_h(CLASS11_RECORD_AGE, 0);
  KIT_CALL_NOADDR_WITH(86, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  put_h(CLASS11_RECORD_SPIN, reg(R_V0));
  KIT_CALL_NOADDR_WITH(87, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  // A whole number from 0 to 299, used as the size with no scaling by the object's size.
  put_f(CLASS11_RECORD_SIZE_FACTOR, static_cast<f32>(r16() % 300));
  KIT_CALL_NOADDR_WITH(88, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  put_h(CLASS11_RECORD_ANGLE, kit::add(quadrant(), reg(R_V0) & 0x3FFF));
  C11_JITTERED_COPY(89, 90, 91);

tail:
  // Every initialiser ends here. It asks the object manager for one slot of this class.
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = MANAGED_CLASS11_CLASS_CODE;
  reg(R_A3) = OBJECT_MANAGER_SLOT_TABLE_B;
  KIT_CALL_NOADDR(92, managed_slots_alloc);
  // Stored even when the allocation failed, so a record without a slot holds 0.
  psp_store_u32(rec() + CLASS11_RECORD_SLOT, reg(R_V0));
  if (reg(R_V0) != 0) {
    // The draw code finds its record from this byte, so it must be the loop's index and not the
    // flavour, which an initialiser may have changed.
    psp_store_u8(reg(R_V0) + MANAGED_SLOT_INDEX, index());
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = o();
    KIT_CALL_NOADDR(93, managed_slot_set_owner);
  }
  // The index and the record pointer advance together; rec() is right just while both move by one
  // record each time round.
  reg(R_S2) = kit::sext16(kit::add(reg(R_S2), 1));
  reg(R_S1) = kit::add(reg(R_S1), CLASS11_RECORD_SIZE);
  // Both sides are compared as signed 16-bit values, so the count has to fit in that range.
  if (kit::as_signed(reg(R_S2)) < kit::as_signed(kit::sext16(reg(R_S3)))) goto record;

  KIT_LABEL(0x09c8127c);  // the finish: the first update, the default state and callbacks
finish:
  reg(R_A0) = o();
  // The update runs before the state and callbacks below are set, and after all the records have
  // their start values and slots.
  KIT_CALL_NOADDR(94, class11_update);
  MANAGED_STATE_SET(95, o(), STATE_DEFAULT, sp() + SU_LOCAL);
  // Copies the default to the frame, tests that copy, and stores it in the object just when it is
  // set. If it isn't, the object keeps the callback it already had.
  member_pointer_copy(sp() + SU_LOCAL, CALLBACK_A_DEFAULT);
  reg(R_A0) = sp() + SU_LOCAL;
  KIT_CALL_NOADDR(96, eboot::member_pointer_is_set);
  if (reg(R_V0) != 0) member_pointer_copy(o() + MANAGED_CLASS11_CALLBACK_A, sp() + SU_LOCAL);
  // The same steps for the second callback, reusing the frame copy, so the first must be stored
  // before this line.
  member_pointer_copy(sp() + SU_LOCAL, CALLBACK_B_DEFAULT);
  reg(R_A0) = sp() + SU_LOCAL;
  KIT_CALL_NOADDR(97, eboot::member_pointer_is_set);
  if (reg(R_V0) != 0) member_pointer_copy(o() + MANAGED_CLASS11_CALLBACK_B, sp() + SU_LOCAL);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
