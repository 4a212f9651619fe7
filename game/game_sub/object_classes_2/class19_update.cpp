// The class-0x19 element groups' per-frame update: the group's lifetime and owner tests, the
// joints kinds 6 and 8 follow, and every element's age, window, curves, motion and slot
// position through the kind's case. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"

#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"

#include <bit>

#include "game/eboot/model_world/matrix.h"
#include "game_records/eboot/game_state.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/camera_facing.h"
#include "game/game_sub/object_classes_2/class19.h"
#include "game/game_sub/object_classes_2/turn.h"

namespace game::game_sub {
namespace {

using namespace class19;

// Advances one group by a frame. It first counts the group's own life and hides it when that ends
// or, for three kinds, when the owner is gone; then it walks the elements, hiding each slot,
// ageing the element and, inside its active window, jumping to the kind's case. A case reads
// curves at the element's age and leaves an offset in the frame's acc, and the common end adds
// that to the element's position, writes the slot and shows it. The helpers read s0, s2, s4 and s5
// directly, so those registers must be set before they are used.
constexpr u32 KIND_FOLLOW_18 = 6, KIND_PLACED_18 = 7, KIND_FOLLOW_20 = 8;
// A full turn is 65536, so three of these fall one unit short. Subtypes 4, 5 and 6 come to 21844,
// 43689 and -2 after wrapping: about one third, two thirds and none.
constexpr u32 THIRD_TURN = 21845;
constexpr f32 DRIFT_WIDE = std::bit_cast<f32>(0x3CF5C290u);  // 0.03
constexpr f32 DRIFT_NARROW = std::bit_cast<f32>(0x3C23D70Bu);  // 0.01

// Frame (96 bytes): s0 (object) +0, s1 (element index) +4, s2 (element) +8, s3 (count) +12, s4
// (curve index) +16, s5 (active time) +20, s6 (curves per element) +24, s7 (first curve) +28,
// fp (the active-time list) +32, ra +36, acc +48, o +64, the state record and the kind-7 offset
// +80.
constexpr u32 FRAME = 96, ACC = 48, OFFSET = 64, SCRATCH = 80;

u32 o() { return kit::reg(R_S0); }
u32 e() { return kit::reg(R_S2); }
u32 owner() { return psp_load_u32(o() + MANAGED_OBJECT_OWNER); }
u32 sp() { return kit::reg(R_SP); }
f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }
s32 s16_at(u32 a) { return kit::as_signed(kit::sext16(psp_load_u16(a))); }
u32 kind() { return psp_load_u8(o() + MANAGED_OBJECT_VARIANT); }
// k counts from s4, so a case must finish its lookups before it moves s4 on.
u32 curve(u32 k) { return psp_load_u32(CLASS19_CURVES + 4 * kit::add(reg(R_S4), k)); }
f32 age() { return static_cast<f32>(s16_at(e() + CLASS19_ELEMENT_AGE)); }
f32 yaw() { return static_cast<f32>(s16_at(o() + MANAGED_CLASS19_YAW)); }
// v turned by the camera's axes: v.x C0 + v.y C1 + v.z C2, into out.
void by_camera(f32 x, f32 y, f32 z, f32 out[3]) {
  // The three axes lie 16 bytes apart, with the fourth word of each unused.
  const u32 c = psp_load_u32(CAMERA_PTR) + CAMERA_TO_WORLD;
  for (u32 k = 0; k < 3; ++k) {
    f32 v = x * ld(c + 4 * k) + y * ld(c + 16 + 4 * k);
    out[k] = v + z * ld(c + 32 + 4 * k);
  }
}
void set_acc(const f32 v[3]) {
  for (u32 k = 0; k < 3; ++k) st(sp() + ACC + 4 * k, v[k]);
}
// The low ten random bits give -512 to 511, and the result grows in step with age. With bits
// 0x3FF, k 0.03, age 10 and active time 50 it is 511 * 0.03 * 10 / 50 = 3.066. The active time is
// the divisor, so a drifting kind needs a nonzero one.
f32 drift(f32 k) {
  return static_cast<f32>(kit::as_signed(kit::sub(psp_load_u16(e() + CLASS19_ELEMENT_RANDOM) & 0x3FF, 512))) * k * age() /
         static_cast<f32>(kit::as_signed(reg(R_S5)));
}

}  // namespace

// The curve k of the element's run at its age: a vector into DEST (N numbers the call).
#define C19_VECTOR(N, K, DEST)                                \
  do {                                                        \
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                 \
    reg(R_A1) = curve(K);                                     \
    reg(R_A2) = (DEST);                                       \
    guest_regs.f[12] = age();                                 \
    KIT_CALL_NOADDR(N, eboot::key_lerp_vec3);                 \
  } while (0)
#define C19_SCALAR(N, K, DEST)                                \
  do {                                                        \
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                 \
    reg(R_A1) = curve(K);                                     \
    reg(R_A2) = (DEST);                                       \
    guest_regs.f[12] = age();                                 \
    KIT_CALL_NOADDR(N, eboot::key_lerp_scalar);               \
  } while (0)
// The group hides: the drawn bit cleared and the end record in; the update returns.
#define C19_HIDE(N, RECORD)                                                                              \
  do {                                                                                                   \
    psp_store_u32(o() + MANAGED_OBJECT_FLAGS, psp_load_u32(o() + MANAGED_OBJECT_FLAGS) & ~MANAGED_OBJECT_FLAG_DRAWN); \
    MANAGED_STATE_SET(N, o(), (RECORD), sp() + SCRATCH);                                                 \
    goto leave;                                                                                          \
  } while (0)
// Overwrites the group's position with a point given in the joint's axes. The joint is asked of
// the owner, so the owner-gone test has to come before this.
#define C19_GROUP_AT_JOINT(N, JOINT, OX, OY, OZ)                                  \
  do {                                                                            \
    reg(R_A0) = owner();                                                          \
    reg(R_A1) = (JOINT);                                                          \
    KIT_CALL_NOADDR(N, eboot::actor_joint_plus208);                               \
    joint_point(reg(R_V0), (OX), (OY), (OZ), o() + MANAGED_OBJECT_POSITION);      \
  } while (0)

// 0x09c990a8 class19_update: a0 object.
KIT_ENTRIES(class19_update, inner(0x09c994e4), inner(0x09c996a8), inner(0x09c99894), inner(0x09c99a2c),
            inner(0x09c99c1c), inner(0x09c99c98), inner(0x09c99ca8), inner(0x09c99d60), inner(0x09c99e44),
            inner(0x09c99e54), inner(0x09c99e58), inner(0x09c99ea0), inner(0x09c99ea4), inner(0x09c99eb8),
            inner(0x09c99ebc));
KIT_BODY(class19_update) {
  // Loop state stays in guest registers and the frame, not in C++ locals, so it is still there
  // when control arrives at a label through the case table.
  KIT_BEGIN(class19_update);
  kit::frame_open(FRAME);
  kit::save(R_S0, 0);
  kit::save(R_S1, 4);
  kit::save(R_S2, 8);
  kit::save(R_S3, 12);
  kit::save(R_S4, 16);
  kit::save(R_S5, 20);
  kit::save(R_S6, 24);
  kit::save(R_S7, 28);
  kit::save(R_FP, 32);
  kit::save(R_RA, 36);
  reg(R_S0) = reg(R_A0);
  reg(R_S3) = element_count(o());
  reg(R_S7) = kit::sext16(psp_load_u16(CLASS19_FIRST_CURVES + 2 * kind()));
  reg(R_S6) = kit::sext16(psp_load_u16(CURVES_PER_ELEMENT + 2 * kind()));
  // Zero means the kind has no list; this choice also decides how the curve index moves between
  // elements.
  reg(R_FP) = psp_load_u32(ACTIVE_TIME_LISTS + 4 * kind());
  // Set on entry each frame; the hiding paths clear it again, so they must run after this.
  psp_store_u32(o() + MANAGED_OBJECT_FLAGS, psp_load_u32(o() + MANAGED_OBJECT_FLAGS) | MANAGED_OBJECT_FLAG_DRAWN);
  // Counted before the test, so a lifetime of 5 gives four live updates from a counter of 0, and
  // the fifth hides the group.
  psp_store_u16(o() + MANAGED_CLASS19_COUNTER, kit::add(psp_load_u16(o() + MANAGED_CLASS19_COUNTER), 1));
  // The counter is compared as signed 16 bits but the lifetime as unsigned, so a lifetime above
  // 32767 has no end.
  if (!(s16_at(o() + MANAGED_CLASS19_COUNTER) < static_cast<s32>(psp_load_u16(CLASS19_LIFETIMES + 2 * kind())))) C19_HIDE(1, STATE_END_LIFETIME);
  if (kind() == KIND_FOLLOW_18) {
    if ((psp_load_u32(o() + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT_OWNER_GONE) != 0) C19_HIDE(2, STATE_END_OWNER_6);
    C19_GROUP_AT_JOINT(3, 18, -8.0f, 0.0f, 70.0f);
  } else if (kind() == KIND_PLACED_18) {
    // This kind tests its owner each frame but does not move the group; its elements take their
    // places from the joint later, one by one.
    if ((psp_load_u32(o() + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT_OWNER_GONE) != 0) C19_HIDE(4, STATE_END_OWNER_7);
  } else if (kind() == KIND_FOLLOW_20) {
    if ((psp_load_u32(o() + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT_OWNER_GONE) != 0) C19_HIDE(5, STATE_END_OWNER_8);
    C19_GROUP_AT_JOINT(6, 20, 0.0f, 40.0f, 0.0f);
  }
  // The loop tests at its bottom, so an empty group has to leave here. Kinds 6 and 8 have already
  // been moved by then.
  if (kit::as_signed(reg(R_S3)) < 1) goto leave;
  reg(R_S4) = reg(R_S7);
  reg(R_S1) = 0;
  reg(R_S2) = o() + MANAGED_CLASS19_ELEMENTS;

element:
  KIT_LABEL(0x09c994e4);  // one element: s1 its index, s2 it, s4 the curve index
  {
    // Hidden first and shown again only at the element's end, so a waiting or expired element
    // needs no further work to stay out of sight.
    const u32 slot = psp_load_u32(e() + CLASS19_ELEMENT_SLOT);
    if (slot != 0) psp_store_u32(slot + MANAGED_SLOT_FLAGS, psp_load_u32(slot + MANAGED_SLOT_FLAGS) | MANAGED_SLOT_HIDDEN);
  }
  if (reg(R_FP) == 0) {
    // Without a list the elements share one run of curves, so the index restarts for each. With a
    // list it carries on, giving each element its own run.
    reg(R_S4) = reg(R_S7);
    reg(R_S5) = psp_load_u16(ACTIVE_TIMES + 2 * kind());
  } else {
    reg(R_S5) = psp_load_u16(reg(R_FP) + 2 * reg(R_S1));
  }
  psp_store_u16(e() + CLASS19_ELEMENT_AGE, kit::add(psp_load_u16(e() + CLASS19_ELEMENT_AGE), 1));
  // An age of 0 or less is a delay: a start at -1 becomes 0 here and waits, and the next update
  // shows it at age 1.
  if (s16_at(e() + CLASS19_ELEMENT_AGE) <= 0) goto skip;
  // The first visible frame skips the expiry test below, so an element shows once even if its
  // active time is 0.
  if (s16_at(e() + CLASS19_ELEMENT_AGE) == 1) {
    if (kind() == KIND_PLACED_18) {
      MANAGED_RANDOM(7);
      // x falls in -24 to 7, y in -8 to 7 and z in 38 to 101. A draw of 0x3F gives x = 31 - 16 - 8
      // = 7.
      st(sp() + SCRATCH, -8.0f + static_cast<f32>(kit::as_signed(kit::sub(reg(R_V0) & 0x1F, 16))));
      MANAGED_RANDOM(8);
      st(sp() + SCRATCH + 4, static_cast<f32>(kit::as_signed(kit::sub(reg(R_V0) & 0xF, 8))));
      MANAGED_RANDOM(9);
      st(sp() + SCRATCH + 8, static_cast<f32>(kit::as_signed(kit::sub(reg(R_V0) & 0x3F, 32))) + 70.0f);
      reg(R_A0) = owner();
      reg(R_A1) = 18;
      KIT_CALL_NOADDR(10, eboot::actor_joint_plus208);
      // Done at age 1 only, so the element stays where it was put while the joint moves on.
      joint_point(reg(R_V0), ld(sp() + SCRATCH), ld(sp() + SCRATCH + 4), ld(sp() + SCRATCH + 8), e() + CLASS19_ELEMENT_POSITION);
    }
  } else if (kit::as_signed(reg(R_S5)) < s16_at(e() + CLASS19_ELEMENT_AGE)) {
    goto skip;
  }
  // Cleared for each element: some cases set no offset and the turning case adds to what is here,
  // so an old value would shift the next slot.
  for (u32 k = 0; k < 12; k += 4) st(sp() + ACC + k, 0.0f);
  // A kind past the table has no case; its elements still spin and are placed at their own
  // positions.
  if (kind() < MANAGED_CLASS19_KINDS) KIT_JUMP(psp_load_u32(CLASS19_UPDATE_KIND_CASES + 4 * kind()));
  goto spin_step;

  KIT_LABEL(0x09c996a8);  // turning offsets, a third of a turn apart for subtypes 4 to 6
  C19_VECTOR(11, 0, e() + CLASS19_ELEMENT_SCALE);
  C19_VECTOR(12, 1, sp() + OFFSET);
  {
    const u32 sub = psp_load_u16(e() + CLASS19_ELEMENT_SUBTYPE);
    const u32 yaw16 = kit::sext16(psp_load_u16(o() + MANAGED_CLASS19_YAW));
    const u32 angle = sub >= 4 && sub <= 6 ? kit::add(kit::mul(sub, THIRD_TURN), yaw16) : yaw16;
    // Turned in place, in the group's yaw: at a quarter turn (1, 10, 10) becomes (10, 10, -1).
    turn::about_y(sp() + OFFSET, static_cast<f32>(kit::as_signed(angle)));
    for (u32 k = 0; k < 12; k += 4) st(sp() + ACC + k, ld(sp() + ACC + k) + ld(sp() + OFFSET + k));
  }
  C19_SCALAR(13, 2, e() + CLASS19_ELEMENT_ALPHA);
  // The step equals the number of curves this case reads. In a kind with a list it has to agree
  // with s6, which is added for skipped elements.
  reg(R_S4) = kit::add(reg(R_S4), 3);
  goto spin_step;

  KIT_LABEL(0x09c99894);  // a drift across the view
  C19_VECTOR(14, 0, e() + CLASS19_ELEMENT_SCALE);
  C19_VECTOR(15, 1, sp() + OFFSET);
  turn::about_y(sp() + OFFSET, yaw());
  {
    f32 v[3];
    // The drift runs along the camera's first axis while the curve's offset follows the group's
    // yaw, so the two are turned apart and then added.
    by_camera(drift(DRIFT_WIDE), 0.0f, 0.0f, v);
    for (u32 k = 0; k < 3; ++k) v[k] = v[k] + ld(sp() + OFFSET + 4 * k);
    set_acc(v);
  }
  reg(R_S4) = kit::add(reg(R_S4), 2);
  goto spin_step;

  KIT_LABEL(0x09c99a2c);  // a narrow drift, scaled with the group
  C19_VECTOR(16, 0, e() + CLASS19_ELEMENT_SCALE);
  C19_VECTOR(17, 1, sp() + OFFSET);
  turn::about_y(sp() + OFFSET, yaw());
  C19_SCALAR(18, 2, e() + CLASS19_ELEMENT_ALPHA);
  {
    f32 v[3];
    by_camera(drift(DRIFT_NARROW), 0.0f, 0.0f, v);
    // The size scales drift and offset together but not the element's position: with size 2.0, a
    // drift of 1.022 and an offset of 10, x moves by 22.044.
    for (u32 k = 0; k < 3; ++k) v[k] = (v[k] + ld(sp() + OFFSET + 4 * k)) * ld(o() + MANAGED_OBJECT_SIZE);
    set_acc(v);
  }
  reg(R_S4) = kit::add(reg(R_S4), 3);
  goto spin_step;

  KIT_LABEL(0x09c99c1c);  // a row toward the viewer
  C19_VECTOR(19, 0, e() + CLASS19_ELEMENT_SCALE);
  {
    f32 v[3];
    // Elements stand 5 apart along the camera's third axis, so element 0 is on the spot and
    // element 3 is 15 away.
    by_camera(0.0f, 0.0f, 5.0f * static_cast<f32>(kit::as_signed(reg(R_S1))), v);
    set_acc(v);
  }
  reg(R_S4) = kit::add(reg(R_S4), 1);
  goto spin_step;

  KIT_LABEL(0x09c99c98);  // at the group, then a fading row
  // Copies all four words, then runs on into the next case, which adds the row offset on top.
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(e() + CLASS19_ELEMENT_POSITION + k, psp_load_u32(o() + MANAGED_OBJECT_POSITION + k));
  KIT_LABEL(0x09c99ca8);  // a fading row toward the viewer
  C19_VECTOR(20, 0, e() + CLASS19_ELEMENT_SCALE);
  C19_SCALAR(21, 1, e() + CLASS19_ELEMENT_ALPHA);
  {
    f32 v[3];
    by_camera(0.0f, 0.0f, 5.0f * static_cast<f32>(kit::as_signed(reg(R_S1))), v);
    set_acc(v);
  }
  reg(R_S4) = kit::add(reg(R_S4), 2);
  goto spin_step;

  KIT_LABEL(0x09c99d60);  // rising and swaying
  C19_VECTOR(22, 0, e() + CLASS19_ELEMENT_SCALE);
  {
    // 2048 a frame makes a full turn in 32 frames; at counter 8 the angle is 16384, a quarter
    // turn, with sine 1.
    const u32 theta = kit::mul(static_cast<u32>(s16_at(o() + MANAGED_CLASS19_COUNTER)), 2048);
    const f32 s = turn::sin_of(static_cast<f32>(kit::as_signed(theta)));
    // The rise is kept in the element and adds up, 25 after 20 frames. The sway goes only into
    // acc, so it does not pile up.
    st(e() + CLASS19_ELEMENT_POSITION + 4, ld(e() + CLASS19_ELEMENT_POSITION + 4) + 1.25f);
    f32 v[3];
    // The width is 15 to 30 and the sine is shifted by a half, so the sway leans to one side: from
    // -1.5 to 0.5 times the width.
    by_camera((s - 0.5f) * static_cast<f32>((psp_load_u16(e() + CLASS19_ELEMENT_RANDOM) & 0xF) + 15), 0.0f, 0.0f, v);
    set_acc(v);
  }
  reg(R_S4) = kit::add(reg(R_S4), 1);
  goto spin_step;

  KIT_LABEL(0x09c99e44);  // at the group
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(e() + CLASS19_ELEMENT_POSITION + k, psp_load_u32(o() + MANAGED_OBJECT_POSITION + k));
  goto spin_step;

  KIT_LABEL(0x09c99e54);  // nothing more
spin_step:
  // The step travels in a0 because the label below takes it from there.
  reg(R_A0) = psp_load_u16(e() + CLASS19_ELEMENT_SPIN_STEP);
  KIT_LABEL(0x09c99e58);  // the element's end: the spin by a0 and the slot at the position + acc
  // The spin wraps at 16 bits, 0xFF80 + 0x100 = 0x0080, and moves on even when the element has no
  // slot.
  psp_store_u16(e() + CLASS19_ELEMENT_SPIN, kit::add(psp_load_u16(e() + CLASS19_ELEMENT_SPIN), reg(R_A0)));
  {
    const u32 slot = psp_load_u32(e() + CLASS19_ELEMENT_SLOT);
    if (slot != 0) {
      for (u32 k = 0; k < 12; k += 4) {
        st(slot + MANAGED_SLOT_POSITION + k, ld(e() + CLASS19_ELEMENT_POSITION + k) + ld(sp() + ACC + k));
      }
      psp_store_u32(slot + MANAGED_SLOT_POSITION + 12, psp_load_u32(e() + CLASS19_ELEMENT_POSITION + 12));
      // Shown only after the new position is in.
      psp_store_u32(slot + MANAGED_SLOT_FLAGS, psp_load_u32(slot + MANAGED_SLOT_FLAGS) & ~MANAGED_SLOT_HIDDEN);
    }
  }
  goto next;
skip:
  // A skipped element read no curves, so its whole run is stepped over: with first curve 4 and two
  // per element, element 1 still starts at 6. Shown elements jump past this, having moved the
  // index themselves.
  reg(R_S4) = kit::add(reg(R_S4), reg(R_S6));
next:
  KIT_LABEL(0x09c99ea0);  // the loop step
  reg(R_S2) += CLASS19_ELEMENT_SIZE;
  KIT_LABEL(0x09c99ea4);
  // The index moves together with the element pointer in s2, since the list and the row offsets
  // use the one and the fields the other.
  reg(R_S1) = kit::add(reg(R_S1), 1) & 0xFFFF;
  if (kit::as_signed(reg(R_S1)) < kit::as_signed(reg(R_S3))) goto element;

leave:
  KIT_LABEL(0x09c99eb8);  // the update's return
  // The offsets mirror the saves at the top. The hiding paths end here too, so the caller's
  // registers come back on each way out.
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_S2, 8);
  kit::restore(R_S3, 12);
  kit::restore(R_S4, 16);
  KIT_LABEL(0x09c99ebc);
  kit::restore(R_S5, 20);
  kit::restore(R_S6, 24);
  kit::restore(R_S7, 28);
  kit::restore(R_FP, 32);
  // Read through sp, so it has to come before the frame is closed.
  kit::restore(R_RA, 36);
  kit::frame_close(FRAME);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
