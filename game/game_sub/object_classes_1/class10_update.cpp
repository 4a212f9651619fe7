// The sprite pieces' (class 0x10) per-frame update: the object's owner, lifetime and finish
// tests, the emission timeline of kinds 0 and 16, and the element walk: the first switch by
// kind, the element step (delay, placement at the owner's joint or launch, duration, curves
// and random variants) and the second phase (frame list, placement case by kind, shown).
// The cases are entered through the overlay's kind tables. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include <bit>

#include "game/eboot/model_world/matrix.h"
#include "game_records/eboot/game_state.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/camera_facing.h"
#include "game/game_sub/object_classes_1/class10.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

using namespace class10;
namespace mm = eboot::model_math;

// Compared with the owner's GAME_ACTOR_MODE byte, and just for objects that have a joint.
constexpr u32 OWNER_FINISHED = 3;
// Used when kind 14's heading is negative. It becomes the duration too, so a timer of 1000 is
// still shown and 1001 is not.
constexpr u32 KIND14_LIFETIME = 1000;
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);

// The update's frame (304 bytes): the state record copy +0, the joint point P +16, the launch
// velocity +32, the alpha curve's value +48, the timeline's index +52 and value +56, the
// emission position +64; s0 (object) +256, s1 (element) +260, s2 (index k) +264, s3 (count n)
// +268, s4 (curve index c) +272, s5 (duration D) +276, s6 (stride s) +280, s7 (lifetime L)
// +284, ra +300.
constexpr u32 UP_FRAME = 304, UP_STATE = 0, UP_POINT = 16, UP_VELOCITY = 32, UP_VALUE = 48, UP_MATCH = 52,
              UP_MATCH_VALUE = 56, UP_EMIT = 64;

// These accessors read the guest registers afresh on each call, so e() and index() follow the walk
// as soon as s1 and s2 are advanced. Don't hold their results across the end of an element.
u32 sp() { return kit::reg(R_SP); }
u32 object() { return kit::reg(R_S0); }
u32 e() { return kit::reg(R_S1); }
u32 index() { return kit::reg(R_S2); }
s32 sv(u32 v) { return kit::as_signed(kit::sext16(v)); }
// Sign-extended because a start delay is stored as a negative count: 0xFFFD is -3. The result is
// still a u32, so callers apply as_signed before they compare or convert it.
u32 timer() { return kit::sext16(psp_load_u16(e() + CLASS10_ELEMENT_TIMER)); }
// The low ten bits moved around zero: 0 gives -512, 512 gives 0 and 1023 gives 511.
f32 centred(u32 r) { return static_cast<f32>(kit::as_signed(kit::sub(r & 1023, 512))); }
void hide_object() {
  psp_store_u32(object() + MANAGED_OBJECT_FLAGS, psp_load_u32(object() + MANAGED_OBJECT_FLAGS) & ~MANAGED_OBJECT_FLAG_DRAWN);
}
// Taken by an element that is still delayed or has run out. It reads no curves, but the index
// still has to move on for the elements after it: from 2 with a stride of 3 it goes to 5.
void add_stride() { reg(R_S4) = kit::sext16(kit::add(reg(R_S4), reg(R_S6))); }
void add_curve(u32 n) { reg(R_S4) = kit::sext16(kit::add(reg(R_S4), n)); }
u32 curve(u32 i) { return psp_load_u32(CLASS10_UPDATE_CURVES + 4 * kit::sext16(i)); }
// The low 16 bits of v x 255 truncated toward zero (the guest's conversion of 2^31 and more:
// less 2^31, then ORed with 0xFFFF8000).
u32 alpha_halfword(f32 v) {
  const f32 x = v * 255.0f;
  // trunc_w yields a signed word, so a value of 2^31 or more is first brought into its range.
  if (x >= 2147483648.0f) return (kit::trunc_w(x - 2147483648.0f) | 0xFFFF8000u) & 0xFFFF;
  return kit::trunc_w(x) & 0xFFFF;
}
// The alpha damped by f: the u16 as a float times f, truncated to an unsigned integer.
void damp_alpha(f32 f) {
  // An alpha of 100 damped by 0.8 becomes 80, and 1 becomes 0. The result is stored back, so the
  // damping compounds from frame to frame (100, 80, 64) wherever no alpha curve rewrites the alpha
  // first.
  const f32 x = static_cast<f32>(psp_load_u16(e() + CLASS10_ELEMENT_ALPHA)) * f;
  psp_store_u16(e() + CLASS10_ELEMENT_ALPHA, x >= 2147483648.0f ? kit::trunc_w(x - 2147483648.0f) | 0x80000000u : kit::trunc_w(x));
}
// Adds to the stored height, so the element climbs further on each frame. With base 3.5 and step
// 0.003 one call adds between 3.5 and 6.569.
void rise(u32 r, f32 base, f32 step) {
  psp_store_float(e() + CLASS10_ELEMENT_VECTOR + 4, (base + static_cast<f32>(r & 0x3FF) * step) + psp_load_float(e() + CLASS10_ELEMENT_VECTOR + 4));
}
// The slot at the element's position plus (0, 0, z) in the camera's axes.
void slot_at_camera_offset(u32 slot, f32 z) {
  // The matrix rows lie 16 bytes apart; the row at +32 is the one that z scales.
  const u32 c = psp_load_u32(CAMERA_PTR) + CAMERA_TO_WORLD;
  for (u32 k = 0; k < 3; ++k) {
    const f32 offset = 0.0f * psp_load_float(c + 4 * k) + 0.0f * psp_load_float(c + 16 + 4 * k) +
                       z * psp_load_float(c + 32 + 4 * k);
    // The offset goes to the slot alone. The element keeps its own position, so the offset does
    // not pile up over the frames.
    psp_store_float(slot + MANAGED_SLOT_POSITION + 4 * k, psp_load_float(e() + CLASS10_ELEMENT_VECTOR + 4 * k) + offset);
  }
}
void slot_at_element(u32 slot) {
  for (u32 k = 0; k < 12; k += 4) psp_store_u32(slot + MANAGED_SLOT_POSITION + k, psp_load_u32(e() + CLASS10_ELEMENT_VECTOR + k));
}
// Takes the object's position as a point in the joint's axes and writes the result to out. It
// needs an owner as well as a joint; both callers test the joint byte first.
void put_point(u32 out) {
  class10::joint_point(joint_matrix(psp_load_u32(object() + MANAGED_OBJECT_OWNER), psp_load_u8(object() + MANAGED_CLASS10_JOINT)),
                       object() + MANAGED_OBJECT_POSITION, out);
}
u32 timeline(u32 flags) {
  const u32 mode = flags & MANAGED_CLASS10_MODE_MASK;
  // Modes without a table of their own share TIMELINE_OTHER, including those for which the
  // emission is later refused.
  return mode == MANAGED_CLASS10_MODE_0 ? TIMELINE_MODE_0 : (mode == MANAGED_CLASS10_MODE_3 ? TIMELINE_MODE_3 : TIMELINE_OTHER);
}

}  // namespace

// Hides the object, installs the state V and returns. N numbers the call.
#define CLASS10_END(N, V)                                      \
  do {                                                         \
    hide_object();                                             \
    MANAGED_STATE_SET(N, object(), (V), sp() + UP_STATE);      \
    goto leave;                                                \
  } while (0)

// The vector curve I into the element's size at its timer. N numbers the call.
#define CLASS10_VECTOR_CURVE(N, I)                                                          \
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                                                 \
  reg(R_A1) = curve(I);                                                                     \
  reg(R_A2) = e() + CLASS10_ELEMENT_SIZE_VECTOR;                                                                 \
  guest_regs.f[12] = static_cast<f32>(kit::as_signed(timer()));                             \
  KIT_CALL_NOADDR(N, eboot::key_lerp_vec3)

// The alpha curve I into the element's alpha. N numbers the call.
#define CLASS10_ALPHA_CURVE(N, I)                                                           \
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                                                 \
  reg(R_A1) = curve(I);                                                                     \
  reg(R_A2) = sp() + UP_VALUE;                                                              \
  guest_regs.f[12] = static_cast<f32>(kit::as_signed(timer()));                             \
  KIT_CALL_NOADDR(N, eboot::key_lerp_scalar);                                               \
  psp_store_u16(e() + CLASS10_ELEMENT_ALPHA, alpha_halfword(psp_load_float(sp() + UP_VALUE)))

// The spin of the element in s1 by its variant. N numbers the call.
#define CLASS10_SPIN(N)                                                                     \
  reg(R_A0) = object();                                                                     \
  reg(R_A1) = kit::sext16(psp_load_u16(e() + CLASS10_ELEMENT_VARIANT));                                   \
  KIT_CALL_NOADDR(N, class10_spin_step);                                                    \
  psp_store_u16(e() + CLASS10_ELEMENT_SPIN, kit::add(psp_load_u16(e() + CLASS10_ELEMENT_SPIN), reg(R_V0)))

// 0x09c7d418 class10_update: a0 the object.
constexpr kit::frame_layout CLASS10_UPDATE_FRAME{UP_FRAME, {
    {R_S0, 256}, {R_S1, 260}, {R_S2, 264}, {R_S3, 268}, {R_S4, 272}, {R_S5, 276}, {R_S6, 280}, {R_S7, 284},
    {R_RA, 300}}};
// The kind tables hold guest addresses, and KIT_JUMP continues at whichever one it reads. Each
// address here has its KIT_LABEL in the body, and the two sets must stay matched.
KIT_ENTRIES(class10_update, inner(0x09c7d870), inner(0x09c7dc8c), inner(0x09c7dca4), inner(0x09c7dcd8),
            inner(0x09c7dd28), inner(0x09c7dd40), inner(0x09c7dd50), inner(0x09c7dd54), inner(0x09c7e668),
            inner(0x09c7e698), inner(0x09c7e6d0), inner(0x09c7e720), inner(0x09c7e7b0), inner(0x09c7e840),
            inner(0x09c7ea98), inner(0x09c7ec9c), inner(0x09c7ee00), inner(0x09c7ee10), inner(0x09c7ee24),
            inner(0x09c7ee3c), inner(0x09c7ee40));
// What must outlast a label or a call is kept in the guest registers or the guest frame, not in
// C++ locals, because control can arrive at a label through a table jump. The braces keep the few
// locals clear of the gotos. s4, s5 and s6 are shared by the whole walk: a change made for one
// element stays in force for the next unless something sets it again.
KIT_BODY(class10_update) {
  KIT_BEGIN(class10_update);
  KIT_FRAME_OPEN(CLASS10_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 k = kind(object());
    reg(R_S7) = table16(CLASS10_UPDATE_LIFETIMES, k);
    reg(R_S4) = table16(CLASS10_UPDATE_FIRST_CURVES, k);
    reg(R_S5) = table16(CLASS10_UPDATE_DURATIONS, k);
    reg(R_S3) = table16(CLASS10_COUNTS, k);
    reg(R_S6) = table16(CLASS10_UPDATE_STRIDES, k);
  }
  // An object without an owner skips both tests and lives until its lifetime runs out.
  if (psp_load_u32(object() + MANAGED_OBJECT_OWNER) != 0) {
    // Tested before the owner is handed to the match call, so a released owner is not looked at.
    if ((psp_load_u32(object() + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT_OWNER_GONE) != 0) {
      CLASS10_END(1, CLASS10_UPDATE_STATE_OWNER_RELEASED);
    }
    reg(R_A0) = psp_load_u32(object() + MANAGED_OBJECT_OWNER);
    KIT_CALL_NOADDR(2, eboot::actor_id666_matches_record);
    // Just the low byte of the answer counts: 0x100 means no match. Ending here comes before the
    // ageing, so the age stays as it was.
    if ((reg(R_V0) & 0xFF) == 0) CLASS10_END(3, STATE_OWNER_AWAY);
  }
  // Set again on each update that passes the owner tests; the end paths below clear it once more.
  psp_store_u32(object() + MANAGED_OBJECT_FLAGS, psp_load_u32(object() + MANAGED_OBJECT_FLAGS) | MANAGED_OBJECT_FLAG_DRAWN);
  if (kind(object()) == 14) {
    reg(R_S7) = kit::sext16(psp_load_u16(object() + MANAGED_CLASS10_HEADING));
    // The age goes back to 0 on each update and is 1 after the step below, so with a negative
    // heading the object does not expire.
    if (kit::as_signed(reg(R_S7)) < 0) {
      reg(R_S7) = KIND14_LIFETIME;
      psp_store_u16(object() + MANAGED_CLASS10_AGE, 0);
    }
    // The duration follows the lifetime, replacing the one from the table.
    reg(R_S5) = reg(R_S7);
  } else if (kind(object()) == 13) {
    // A negative heading is not replaced for this kind: an age of 1 already exceeds it and the
    // object ends.
    reg(R_S7) = kit::sext16(psp_load_u16(object() + MANAGED_CLASS10_HEADING));
  }
  {
    const u32 age = kit::sext16(kit::add(psp_load_u16(object() + MANAGED_CLASS10_AGE), 1));
    psp_store_u16(object() + MANAGED_CLASS10_AGE, age);
    // Strictly greater, so with a lifetime of 5 the object is drawn at ages 1 to 5 and ends at 6.
    if (kit::as_signed(reg(R_S7)) < kit::as_signed(age)) CLASS10_END(4, CLASS10_UPDATE_STATE_EXPIRED);
  }
  // The joint byte comes first, so the owner's mode is read just for objects tied to a joint.
  if (psp_load_u8(object() + MANAGED_CLASS10_JOINT) != MANAGED_CLASS10_NO_JOINT &&
      (psp_load_u8(psp_load_u32(object() + MANAGED_OBJECT_OWNER) + GAME_ACTOR_MODE) == OWNER_FINISHED ||
       (psp_load_u32(object() + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT_OWNER_GONE) != 0)) {
    const u32 k = kind(object());
    if (k == 3 || k == 4) CLASS10_END(5, STATE_OWNER_FINISHED);
    // These kinds are not ended with their owner. Marking the elements stops the emission timeline
    // and keeps an element from being placed or shown on its first active frame, while the object
    // itself goes on to its lifetime.
    if (k == 0 || k == 8 || k == 9 || k == 16 || k == 17) {
      for (u32 i = 0; kit::as_signed(i) < kit::as_signed(reg(R_S3)); ++i) psp_store_u16(element_at(object(), i) + CLASS10_ELEMENT_VARIANT, CLASS10_ELEMENT_FINISHED);
    }
  }
  if (kind(object()) != 0 && kind(object()) != 16) goto elements;

  KIT_LABEL(0x09c7d870);  // the emission timeline of kinds 0 and 16
  // Element 0 stands for the whole object here and is read even when the count is 0.
  if (psp_load_u16(element_at(object(), 0) + CLASS10_ELEMENT_VARIANT) == CLASS10_ELEMENT_FINISHED) goto elements;
  {
    const u32 flags = psp_load_u8(object() + MANAGED_CLASS10_FLAGS);
    // Without the MODE_0 bit the timeline runs ten frames late: an entry for frame 0 fires at age
    // 10.
    const u32 age = (flags & MANAGED_CLASS10_MODE_0) != 0 ? psp_load_u16(object() + MANAGED_CLASS10_AGE) : kit::sub(psp_load_u16(object() + MANAGED_CLASS10_AGE), 10);
    u32 i = 0;
    // An entry is two halfwords, the frame and a value. The first match wins, so a second entry
    // for the same frame does not fire.
    for (u32 at = timeline(flags);; at += 4, ++i) {
      const u32 frame = kit::sext16(psp_load_u16(at));
      // The end test has to precede the match: in the delayed modes age 9 gives -1, which equals
      // the end mark.
      if (frame == kit::neg(1)) goto elements;
      if (frame == kit::sext16(age)) {
        psp_store_u32(sp() + UP_MATCH, i);
        psp_store_u32(sp() + UP_MATCH_VALUE, kit::sext16(psp_load_u16(at + 2)));
        break;
      }
    }
  }
  if (psp_load_u8(object() + MANAGED_CLASS10_JOINT) == MANAGED_CLASS10_NO_JOINT) goto elements;
  put_point(sp() + UP_POINT);
  // The sound belongs to the first entry alone, so a timeline with several emissions plays it
  // once.
  if (psp_load_u32(sp() + UP_MATCH) == 0 &&
      psp_load_u8(psp_load_u32(object() + MANAGED_OBJECT_OWNER) + GAME_ACTOR_CATEGORY) == 1 &&
      (psp_load_u8(object() + MANAGED_CLASS10_FLAGS) & MANAGED_CLASS10_MODE_MASK) != MANAGED_CLASS10_MODE_0) {
    reg(R_A0) = object();
    reg(R_A1) = sp() + UP_POINT;
    KIT_CALL_NOADDR(6, class10_play_sound);
  }
  {
    const u32 flags = psp_load_u8(object() + MANAGED_CLASS10_FLAGS);
    const f32 g = psp_load_float(CLASS10_SIZE_TABLE + 4 * (flags & MANAGED_CLASS10_SIZE_INDEX_MASK));
    const f32 value = static_cast<f32>(kit::as_signed(psp_load_u32(sp() + UP_MATCH_VALUE)));
    // The value counts in tenths. A table scale of 0.75, an object size of 2 and a value of 10
    // give 1.5.
    psp_store_float(sp() + UP_VALUE, (g * psp_load_float(object() + MANAGED_OBJECT_SIZE)) * (value * 0.1f));
    // Size index 0 alone takes the further factor from float_0_3_get.
    if ((flags & MANAGED_CLASS10_SIZE_INDEX_MASK) != 0) goto emit;
  }
  reg(R_A0) = object();
  KIT_CALL_NOADDR(7, float_0_3_get);
  psp_store_float(sp() + UP_VALUE, psp_load_float(sp() + UP_VALUE) * guest_regs.f[0]);
emit:
  {
    const u32 mode = psp_load_u8(object() + MANAGED_CLASS10_FLAGS) & MANAGED_CLASS10_MODE_MASK;
    // Any other mode emits nothing, although its timeline has matched and its sound may already
    // have been played above.
    if (mode != MANAGED_CLASS10_MODE_3 && mode != MANAGED_CLASS10_MODE_0 && mode != 0) goto elements;
    reg(R_A3) = mode == MANAGED_CLASS10_MODE_3 ? 3 : (mode == MANAGED_CLASS10_MODE_0 ? 0 : 2);
  }
  for (u32 k = 0; k < 12; k += 4) psp_store_u32(sp() + UP_EMIT + k, psp_load_u32(sp() + UP_POINT + k));
  reg(R_A0) = psp_load_u32(object() + MANAGED_OBJECT_OWNER);
  reg(R_A1) = psp_load_u16(object() + MANAGED_CLASS10_HEADING);
  reg(R_A2) = 3;
  reg(R_T0) = sp() + UP_EMIT;
  guest_regs.f[12] = psp_load_float(sp() + UP_VALUE);
  KIT_CALL_NOADDR(8, spawn_class02_on_entity);

elements:
  // This comes after the timeline, so kinds 0 and 16 can emit even with a count of 0.
  if (kit::as_signed(reg(R_S3)) < 1) goto leave;
  reg(R_S2) = 0;
  reg(R_S1) = element_at(object(), 0);
element:
  {
    // Each slot starts the frame hidden and is revealed at the shown label alone, so every path
    // that goes straight to the end of the element leaves it hidden.
    const u32 slot = psp_load_u32(e() + CLASS10_ELEMENT_SLOT);
    if (slot != 0) psp_store_u32(slot + MANAGED_SLOT_FLAGS, psp_load_u32(slot + MANAGED_SLOT_FLAGS) | MANAGED_SLOT_HIDDEN);
  }
  // The bound guards the table read; a kind beyond it goes straight to the element step.
  if (kind(object()) < MANAGED_CLASS10_KINDS) KIT_JUMP(psp_load_u32(CLASS10_UPDATE_FIRST_CASES + 4 * kind(object())));
  goto step;

  KIT_LABEL(0x09c7dc8c);  // the kind's first curve
  // Without this reset the index would run on from the element before; with it all elements read
  // the same curves.
  reg(R_S4) = table16(CLASS10_UPDATE_FIRST_CURVES, kind(object()));
  goto step;
  KIT_LABEL(0x09c7dca4);  // element 2 a stride on, for four frames
  reg(R_S4) = table16(CLASS10_UPDATE_FIRST_CURVES, kind(object()));
  if (index() == 2) {
    reg(R_S4) = kit::sext16(kit::add(reg(R_S4), reg(R_S6)));
    // Nothing puts the duration back, so elements after this one also run for four frames, though
    // their curve index is reset above.
    reg(R_S5) = 4;
  }
  goto step;
  KIT_LABEL(0x09c7dcd8);  // five frames; a variant a stride on
  reg(R_S5) = 5;
  reg(R_S4) = table16(CLASS10_UPDATE_FIRST_CURVES, kind(object()));
  if (psp_load_u16(e() + CLASS10_ELEMENT_VARIANT) != 0) reg(R_S4) = kit::sext16(kit::add(reg(R_S4), reg(R_S6)));
  goto step;
  KIT_LABEL(0x09c7dd28);  // from element 1 on: stride 2, five frames
  if (index() != 0) {
    // Element 0 has used the table's stride and duration by now. From here on, skipped elements
    // move the curve index by 2.
    reg(R_S6) = 2;
    reg(R_S5) = 5;
  }
  goto step;
  KIT_LABEL(0x09c7dd40);  // a negative heading starts every element at once
  // The step below makes this 1 on each frame, so the element is held at its first active frame
  // for as long as the heading stays negative.
  if (sv(psp_load_u16(object() + MANAGED_CLASS10_HEADING)) < 0) psp_store_u16(e() + CLASS10_ELEMENT_TIMER, 0);
  goto step;
  KIT_LABEL(0x09c7dd50, 0x09c7dd54);  // no first step; the element step
step:
  {
    const u32 t = kit::sext16(kit::add(psp_load_u16(e() + CLASS10_ELEMENT_TIMER), 1));
    psp_store_u16(e() + CLASS10_ELEMENT_TIMER, t);
    // A timer of -3 passes through -2, -1 and 0 unseen and becomes active at 1, on the fourth
    // update.
    if (kit::as_signed(t) <= 0) {
      add_stride();
      goto ended;
    }
    if (t != 1) goto duration;
    const u32 k = kind(object());
    // These kinds are not placed at the joint; they go on to the duration test even on their first
    // active frame.
    if (k == 2 || k == 5 || k == 6 || k == 14 || k == 15) goto duration;
    // Without a joint there is no point to start from, and the element keeps the vector it already
    // has.
    if (psp_load_u8(object() + MANAGED_CLASS10_JOINT) == MANAGED_CLASS10_NO_JOINT) goto curves;
    if (psp_load_u16(e() + CLASS10_ELEMENT_VARIANT) == CLASS10_ELEMENT_FINISHED) goto ended;
    put_point(sp() + UP_POINT);
    if (k == 0 || k == 16) goto launch;
    // Kinds 9 and 17 take the joint point as it is, kind 8 adds its own offset to it, and the
    // kinds left over fall through to the scatter below.
    if (k == 8 || k == 9 || k == 17) {
      for (u32 c = 0; c < 12; c += 4) psp_store_u32(e() + CLASS10_ELEMENT_VECTOR + c, psp_load_u32(sp() + UP_POINT + c));
      if (k != 8) goto curves;
      goto offset8;
    }
  }
  // One draw each for x, y and z, in that order. The draws come from one shared stream, so adding,
  // dropping or swapping one changes every later result. The scatter runs from -2.048 to 2.044,
  // with y raised by 10.
  KIT_CALL_NOADDR_WITH(9, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_float(e() + CLASS10_ELEMENT_VECTOR, psp_load_float(sp() + UP_POINT) + 0.004f * centred(reg(R_V0)));
  KIT_CALL_NOADDR_WITH(10, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_float(e() + CLASS10_ELEMENT_VECTOR + 4, (psp_load_float(sp() + UP_POINT + 4) + 0.004f * centred(reg(R_V0))) + 10.0f);
  KIT_CALL_NOADDR_WITH(11, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_float(e() + CLASS10_ELEMENT_VECTOR + 8, psp_load_float(sp() + UP_POINT + 8) + 0.004f * centred(reg(R_V0)));
  goto curves;
offset8:
  // A wider scatter for kind 8: x within -20.48 to 20.44 and y within -10.24 to 10.22. z moves by
  // a fixed 3 and takes no draw.
  KIT_CALL_NOADDR_WITH(12, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_float(e() + CLASS10_ELEMENT_VECTOR, psp_load_float(e() + CLASS10_ELEMENT_VECTOR) + 0.04f * centred(reg(R_V0)));
  KIT_CALL_NOADDR_WITH(13, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_float(e() + CLASS10_ELEMENT_VECTOR + 4, psp_load_float(e() + CLASS10_ELEMENT_VECTOR + 4) + 0.02f * centred(reg(R_V0)));
  psp_store_float(e() + CLASS10_ELEMENT_VECTOR + 8, psp_load_float(e() + CLASS10_ELEMENT_VECTOR + 8) + 3.0f);
  goto curves;
launch:
  {
    // The slot gets the starting point here because the element's vector is about to hold a
    // velocity instead of a position; the flight case then moves the slot step by step.
    const u32 slot = psp_load_u32(e() + CLASS10_ELEMENT_SLOT);
    if (slot != 0) {
      for (u32 c = 0; c < 12; c += 4) psp_store_u32(slot + MANAGED_SLOT_POSITION + c, psp_load_u32(sp() + UP_POINT + c));
    }
  }
  KIT_CALL_NOADDR_WITH(14, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_float(sp() + UP_VELOCITY, 0.02f * centred(reg(R_V0)));
  KIT_CALL_NOADDR_WITH(15, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_float(sp() + UP_VELOCITY + 4, 0.02f * centred(reg(R_V0)));
  KIT_CALL_NOADDR_WITH(16, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  // Between 30 and 35.115 before the scaling, so the launch is mostly along z and the heading
  // turns it afterwards.
  psp_store_float(sp() + UP_VELOCITY + 8, 30.0f + 0.005f * static_cast<f32>(reg(R_V0) & 1023));
  psp_store_u32(sp() + UP_VELOCITY + 12, psp_load_u32(object() + MANAGED_OBJECT_POSITION_W));
  // x and y are kept across the scaling, so only z is shrunk
  psp_store_u32(sp() + UP_MATCH, psp_load_u32(sp() + UP_VELOCITY));
  // The two match cells serve as scratch here. The timeline is done with them by now and writes
  // them again before it next reads them.
  psp_store_u32(sp() + UP_MATCH_VALUE, psp_load_u32(sp() + UP_VELOCITY + 4));
  reg(R_A0) = object();
  reg(R_A1) = sp() + UP_VELOCITY;
  KIT_CALL_NOADDR(17, vec_scale_by_0_3);
  psp_store_u32(sp() + UP_VELOCITY, psp_load_u32(sp() + UP_MATCH));
  psp_store_u32(sp() + UP_VELOCITY + 4, psp_load_u32(sp() + UP_MATCH_VALUE));
  KIT_CALL_NOADDR_WITH(18, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  // The launch also draws a starting frame of 0 to 3 and then a full 16-bit spin, which makes five
  // draws in all.
  psp_store_u16(e() + CLASS10_ELEMENT_FRAME, reg(R_V0) & 3);
  KIT_CALL_NOADDR_WITH(19, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(e() + CLASS10_ELEMENT_SPIN, reg(R_V0));
  for (u32 c = 0; c < 16; c += 4) psp_store_u32(e() + CLASS10_ELEMENT_VECTOR + c, psp_load_u32(sp() + UP_VELOCITY + c));
  {
    // A full turn is 65536, so a heading of 0x4000 is 90 degrees, a quarter of TWO_PI.
    const f32 a = TWO_PI * ((static_cast<f32>(sv(psp_load_u16(object() + MANAGED_CLASS10_HEADING))) * 360.0f / 65536.0f) / 360.0f);
    // Both are read before either is written, since each result needs the two old values. At
    // 0x4000 the old z becomes x and the old x, negated, becomes z; y is not turned.
    const f32 x = psp_load_float(e() + CLASS10_ELEMENT_VECTOR), z = psp_load_float(e() + CLASS10_ELEMENT_VECTOR + 8);
    const f32 c = mm::cos(a), s = mm::sin(a);
    psp_store_float(e() + CLASS10_ELEMENT_VECTOR, c * x + s * z);
    psp_store_float(e() + CLASS10_ELEMENT_VECTOR + 8, c * z - s * x);
  }
  goto curves;
duration:
  if (kit::as_signed(reg(R_S5)) < kit::as_signed(timer())) {
    if (kind(object()) == 13) {
      // Kind 13 starts over instead of staying ended. A variant of 7 gives 60 - 63 = -3, a fresh
      // delay; a variant of 0 gives 60. The element also returns to the object's position.
      psp_store_u16(e() + CLASS10_ELEMENT_TIMER, kit::sub(60, kit::mul(9, psp_load_u8(object() + MANAGED_CLASS10_VARIANT))));
      for (u32 c = 0; c < 16; c += 4) psp_store_u32(e() + CLASS10_ELEMENT_VECTOR + c, psp_load_u32(object() + MANAGED_OBJECT_POSITION + c));
    }
    add_stride();
    goto ended;
  }
curves:
  {
    // Kind 14 reads no curves at all, so its size and alpha stay as they were set, apart from what
    // the placement cases do to them.
    const u32 k = kind(object());
    if (k == 14) goto slot_check;
    if (k == 6 || k == 5 || k == 2) goto variant_curve;
    if (k == 0 || k == 9 || k == 12 || k == 13 || k == 16 || k == 17) goto two_curves;
  }
  CLASS10_VECTOR_CURVE(20, reg(R_S4));
  CLASS10_ALPHA_CURVE(21, kit::add(reg(R_S4), 1));
  // An element that runs uses two curves here, whereas a skipped one moves on by the stride; the
  // two need not be equal.
  add_curve(2);
  if (psp_load_u16(CLASS10_UPDATE_FRAME_LIST) == 0xFFFF) goto slot_check;
  goto frame_list;
two_curves:
  CLASS10_VECTOR_CURVE(22, reg(R_S4));
  CLASS10_ALPHA_CURVE(23, kit::add(reg(R_S4), 1));
  add_curve(2);
  goto slot_check;
variant_curve:
  // This group reads the size curve alone and moves on by one. Element 0 of kind 6 therefore
  // leaves the index at 3 when it started at 2, and element 1 then reads 3 and 4.
  CLASS10_VECTOR_CURVE(24, reg(R_S4));
  add_curve(1);
  if (kind(object()) == 6) {
    if (index() == 0) {
      KIT_CALL_NOADDR_WITH(25, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      psp_store_u16(e() + CLASS10_ELEMENT_SPIN, reg(R_V0));
      KIT_CALL_NOADDR_WITH(26, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      // Masked to the unsigned halfword before the remainder, so the variant is 0 to 2. Spin and
      // variant are drawn afresh on each active frame, spin first.
      psp_store_u16(e() + CLASS10_ELEMENT_VARIANT, (reg(R_V0) & 0xFFFF) % 3);
    } else {
      CLASS10_ALPHA_CURVE(27, reg(R_S4));
      add_curve(1);
    }
  } else if (kind(object()) == 5) {
    // Here the variant is drawn before the spin, unlike kinds 2 and 6, and runs from 1 to 3.
    if (sv(index()) >= 3) {
      KIT_CALL_NOADDR_WITH(28, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      psp_store_u16(e() + CLASS10_ELEMENT_VARIANT, (reg(R_V0) & 0xFFFF) % 3 + 1);
      KIT_CALL_NOADDR_WITH(29, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      psp_store_u16(e() + CLASS10_ELEMENT_SPIN, reg(R_V0));
    }
  } else if (index() == 2) {
    KIT_CALL_NOADDR_WITH(30, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(e() + CLASS10_ELEMENT_SPIN, reg(R_V0));
    KIT_CALL_NOADDR_WITH(31, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(e() + CLASS10_ELEMENT_VARIANT, (reg(R_V0) & 0xFFFF) % 3);
  }
  goto slot_check;

  KIT_LABEL(0x09c7e668);  // the frame list
frame_list:
  for (u32 at = CLASS10_UPDATE_FRAME_LIST;; at += 2) {
    const u32 entry = psp_load_u16(at);
    if (entry == 0xFFFF) break;
    // The list holds timer values. The first match moves the frame on by one and ends the search,
    // so a value listed twice still counts once.
    if (entry == psp_load_u16(e() + CLASS10_ELEMENT_TIMER)) {
      psp_store_u16(e() + CLASS10_ELEMENT_FRAME, kit::add(psp_load_u16(e() + CLASS10_ELEMENT_FRAME), 1));
      break;
    }
  }
  KIT_LABEL(0x09c7e698);  // the slot check
slot_check:
  // An element without a slot has still run its timer and curves; there is just nothing to place
  // or show.
  if (psp_load_u32(e() + CLASS10_ELEMENT_SLOT) == 0) goto ended;
  if (kind(object()) >= MANAGED_CLASS10_KINDS) goto shown;
  KIT_JUMP(psp_load_u32(CLASS10_UPDATE_PLACEMENT_CASES + 4 * kind(object())));

  KIT_LABEL(0x09c7e6d0);  // flight: the velocity bent by the rise, the slot moved by it
  {
    const u32 slot = psp_load_u32(e() + CLASS10_ELEMENT_SLOT);
    // The rise goes into the velocity before the move, so it acts in the same frame. A y velocity
    // of 2 and a rise of -0.5 take a slot from 10 to 11.5.
    psp_store_float(e() + CLASS10_ELEMENT_VECTOR + 4, psp_load_float(e() + CLASS10_ELEMENT_VECTOR + 4) + psp_load_float(e() + CLASS10_ELEMENT_RISE));
    for (u32 c = 0; c < 12; c += 4) {
      psp_store_float(slot + MANAGED_SLOT_POSITION + c,
                      psp_load_float(slot + MANAGED_SLOT_POSITION + c) + psp_load_float(e() + CLASS10_ELEMENT_VECTOR + c));
    }
  }
  goto shown;

  KIT_LABEL(0x09c7e720);  // along the view, further with the index
  goto along_view;
  KIT_LABEL(0x09c7e7b0);
along_view:
  // Element 0 lies 15 from its own position and element 1 lies 20.
  slot_at_camera_offset(psp_load_u32(e() + CLASS10_ELEMENT_SLOT), static_cast<f32>(kit::as_signed(kit::add(kit::mul(5, index()), 15))));
  goto shown;

  KIT_LABEL(0x09c7e840);  // indices 6-8 shrink and fade; a random rise from 3.5
  {
    const u32 k = index();
    // The 0.8 also falls to indices outside 6 to 8, but the test below keeps it from being used
    // for them.
    const f32 f = k == 8 ? 0.4f : (k == 7 ? 0.6f : 0.8f);
    if (k == 6 || k == 7 || k == 8) {
      for (u32 c = 0; c < 12; c += 4) psp_store_float(e() + CLASS10_ELEMENT_SIZE_VECTOR + c, psp_load_float(e() + CLASS10_ELEMENT_SIZE_VECTOR + c) * f);
      damp_alpha(f);
    }
  }
  // Drawn for every element that gets here, damped or not.
  KIT_CALL_NOADDR_WITH(32, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  rise(reg(R_V0), 3.5f, 0.003f);
  slot_at_element(psp_load_u32(e() + CLASS10_ELEMENT_SLOT));
  goto shown;

  KIT_LABEL(0x09c7ea98);  // indices 4-6 fade; spin; a random rise from 2.0
  {
    const u32 k = index();
    if (k == 4 || k == 5 || k == 6) damp_alpha(k == 6 ? 0.4f : (k == 5 ? 0.6f : 0.8f));
  }
  // The step is added in 16 bits and wraps: 65500 + 273 gives 237.
  CLASS10_SPIN(33);
  KIT_CALL_NOADDR_WITH(34, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  rise(reg(R_V0), 2.0f, 0.001f);
  slot_at_element(psp_load_u32(e() + CLASS10_ELEMENT_SLOT));
  goto shown;

  KIT_LABEL(0x09c7ec9c);  // spin; kind 12 fades; against the view; a random rise from 3.0
  CLASS10_SPIN(35);
  // Kind 12 has had its alpha set by the curve in this same frame, so the tenth does not compound:
  // 102 gives 10 each time.
  if (kind(object()) == 12) damp_alpha(0.1f);
  KIT_CALL_NOADDR_WITH(36, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_float(e() + CLASS10_ELEMENT_VECTOR + 4, (static_cast<f32>(reg(R_V0) & 0x3FF) * 0.001f + 3.0f) + psp_load_float(e() + CLASS10_ELEMENT_VECTOR + 4));
  // Element 0 stays at its own position and element 1 is set back by 5.
  slot_at_camera_offset(psp_load_u32(e() + CLASS10_ELEMENT_SLOT), static_cast<f32>(kit::as_signed(kit::sub(0, kit::mul(5, index())))));
  goto shown;

  KIT_LABEL(0x09c7ee00);  // at the object
  for (u32 c = 0; c < 16; c += 4) {
    psp_store_u32(psp_load_u32(e() + CLASS10_ELEMENT_SLOT) + MANAGED_SLOT_POSITION + c, psp_load_u32(object() + MANAGED_OBJECT_POSITION + c));
  }
  KIT_LABEL(0x09c7ee10);  // the end of the element: shown
shown:
  {
    // Not tested for zero again: the slot check lies before every placement case.
    const u32 slot = psp_load_u32(e() + CLASS10_ELEMENT_SLOT);
    psp_store_u32(slot + MANAGED_SLOT_FLAGS, psp_load_u32(slot + MANAGED_SLOT_FLAGS) & ~MANAGED_SLOT_HIDDEN);
  }
ended:
  // s1 and s2 have to advance together, since the cases choose by index while they write through
  // s1.
  reg(R_S1) = kit::add(reg(R_S1), CLASS10_ELEMENT_SIZE);
  KIT_LABEL(0x09c7ee24);  // the loop test
  reg(R_S2) = kit::sext16(kit::add(reg(R_S2), 1));
  if (kit::as_signed(reg(R_S2)) < kit::as_signed(reg(R_S3))) goto element;
leave:
  KIT_LABEL(0x09c7ee3c);  // the return
  // The return address is reloaded apart from the other saved registers because an inner entry
  // lies between the two steps.
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09c7ee40);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
