// Class 0x04, the multi-part effect: its first state, which gives every element its defaults,
// runs the variant's element initialiser (a jump table of the overlay's data) and lends it a
// slot, and its draw hook, which queues the visible elements' slots. Game code: only with the
// CPU token.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_sub.h"

#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/managed_class04.h"
#include "game_records/game_sub/managed_class04_element.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"

namespace game::game_sub {
namespace {

// Prepares the elements of a multi-part effect and later queues them for drawing. Setup walks the
// elements once: common defaults first, then a jump chosen by the object's variant to one
// initialiser, then a shared step that asks for a slot, and after the last element a finish that
// changes the object's state. Draw walks the same array with the same per-variant count and relies
// on the slot pointer and draw mode that setup left in each element. A zero slot pointer means the
// element has nothing to draw.
constexpr u32 CLASS04_SLOT_TAG = 4;
constexpr u32 CLASS04_LAYER_PLAIN = 5, CLASS04_LAYER_TINTED = 7;
constexpr u32 PLACEMENT_JOINT = 34;
constexpr u32 VARIANT_HIGH_JOINT = 9, VARIANT_LOW_JOINT = 4;

// The setup's 128-byte frame: f20 +4, f21 to f31 +8 to +48, s0 to s5 +52 to +72, ra +76, the
// initialisers' constants 0.33 +80, 3.0 +84, 5.0 +88, 0.75 +92, the joint offset +96, the state
// constant's copy +112.
constexpr u32 SETUP_FRAME = 128;
// Saved registers are packed four bytes apart from these bases: f21 + n is at 8 + 4n and s0 + n at
// 52 + 4n.
constexpr u32 SETUP_F20 = 4, SETUP_F21 = 8, SETUP_S0 = 52, SETUP_RA = 76;
constexpr u32 FRAME_LOCAL_THIRD = 80, FRAME_LOCAL_THREE = 84, FRAME_LOCAL_FIVE = 88, FRAME_LOCAL_THREE_QUARTERS = 92;
// The offset is passed as a quad whose address has its low four bits cleared by
// class04_joint_point_world, so it must stay on a 16-byte boundary; +96 does so while sp is
// 16-byte aligned.
constexpr u32 FRAME_LOCAL_OFFSET = 96, FRAME_LOCAL_STATE = 112;

f32 ld(u32 address) { return psp_load_float(address); }
// These helpers read the guest registers at each use, so el() follows s3 as the loop advances and
// the results must not be kept across elements.
u32 el(u32 field) { return kit::reg(R_S3) + field; }
u32 obj(u32 field) { return kit::reg(R_S4) + field; }
u32 local(u32 offset) { return kit::reg(R_SP) + offset; }
u32 index() { return kit::sext16(kit::reg(R_S2)); }
// Read back from the element, so it gives the index written by the head unless the initialiser has
// already replaced it.
u32 role() { return kit::sext16(psp_load_u16(el(MANAGED_CLASS04_ELEMENT_ROLE))); }
// Multiplies in place, so several calls for one element compound.
void scale_size(f32 factor) { psp_store_float(el(MANAGED_CLASS04_ELEMENT_SIZE_FACTOR), ld(el(MANAGED_CLASS04_ELEMENT_SIZE_FACTOR)) * factor); }
// Copies all four words of the object's position. It has to come before any jitter or offset,
// which add to the element's own copy and would otherwise be overwritten.
void copy_position() {
  for (u32 c = 0; c < 16; c += 4) psp_store_u32(el(MANAGED_CLASS04_ELEMENT_POSITION + c), psp_load_u32(obj(MANAGED_OBJECT_POSITION + c)));
}
u32 owner_yaw() { return psp_load_u32(kit::reg(R_S1) + GAME_ACTOR_YAW) & 0xFFFF; }

}  // namespace

// random16 into the element field FIELD (the low 16 bits).
#define CLASS04_RANDOM_TO(N, FIELD)                 \
  do {                                              \
    KIT_CALL_NOADDR_WITH(N, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM); \
    psp_store_u16(el(FIELD), kit::reg(R_V0));       \
  } while (0)

// An axis of the element's position jittered by (random & 0x3FF) per the initialiser's rule.
#define CLASS04_JITTER_AXIS(N, AXIS, EXPR)                                                    \
  do {                                                                                        \
    KIT_CALL_NOADDR_WITH(N, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM); \
    psp_store_float(el(MANAGED_CLASS04_ELEMENT_POSITION + 4 * (AXIS)), ld(el(MANAGED_CLASS04_ELEMENT_POSITION + 4 * (AXIS))) + (EXPR)); \
  } while (0)

// 0x09c5d078 class04_draw (virtual +20): a0 object; each element's slot that is not hidden into
// layer 5 (plain) or 7 (tinted). 16-byte frame: s0 (count) +0, s1 (index) +4, s2 (element) +8,
// ra +12.
constexpr kit::frame_layout CLASS04_DRAW_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(class04_draw, inner(0x09c5d0b0), inner(0x09c5d120));
// A count of zero or less queues nothing, because the signed comparison fails at once.
KIT_BODY(class04_draw) {
  KIT_BEGIN(class04_draw);
  KIT_FRAME_OPEN(CLASS04_DRAW_FRAME);
  reg(R_S2) = reg(R_A0) + MANAGED_CLASS04_ELEMENTS;
  reg(R_S0) = kit::sext16(psp_load_u16(CLASS04_ELEMENT_COUNTS + 2 * psp_load_u8(reg(R_A0) + MANAGED_OBJECT_VARIANT)));
  reg(R_S1) = 0;
  while (kit::slt(reg(R_S1), reg(R_S0))) {
    KIT_LABEL(0x09c5d0b0);  // class04_draw_element_loop
    // The null test must come first, since the flags are read through the slot pointer and setup
    // stores zero when it gets no slot.
    if (psp_load_u32(reg(R_S2) + MANAGED_CLASS04_ELEMENT_SLOT) != 0 &&
        (psp_load_u32(psp_load_u32(reg(R_S2) + MANAGED_CLASS04_ELEMENT_SLOT) + MANAGED_SLOT_FLAGS) & MANAGED_SLOT_HIDDEN) == 0) {
      // Zero draw mode picks layer 5; any other value picks layer 7.
      MANAGED_QUEUE_SLOT(1, psp_load_u8(reg(R_S2) + MANAGED_CLASS04_ELEMENT_DRAW_MODE) == 0 ? CLASS04_LAYER_PLAIN : CLASS04_LAYER_TINTED,
                         psp_load_u32(reg(R_S2) + MANAGED_CLASS04_ELEMENT_SLOT));
    }
    reg(R_S1) = kit::add(reg(R_S1), 1);
    reg(R_S2) = kit::add(reg(R_S2), MANAGED_CLASS04_ELEMENT_SIZE);
  }
  KIT_LABEL(0x09c5d120);  // class04_draw_return
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c5d138 class04_setup_elements: a0 object; the class's first state. The element head,
// the initialisers, the slot step and the finish share the frame above and s0 count, s1 owner,
// s2 index, s3 element, s4 object, s5 0x8000 and the constants f20 to f30.
constexpr kit::frame_layout CLASS04_SETUP_ELEMENTS_FRAME{SETUP_FRAME, {
    {R_RA, SETUP_RA}, {R_S5, SETUP_S0 + 20}, {R_S4, SETUP_S0 + 16}, {R_S3, SETUP_S0 + 12}, {R_S2, SETUP_S0 + 8},
    {R_S1, SETUP_S0 + 4}, {R_S0, SETUP_S0}, {kit::float_reg(31), SETUP_F21 + 40},
    {kit::float_reg(30), SETUP_F21 + 36}, {kit::float_reg(29), SETUP_F21 + 32}, {kit::float_reg(28), SETUP_F21 + 28},
    {kit::float_reg(27), SETUP_F21 + 24}, {kit::float_reg(26), SETUP_F21 + 20}, {kit::float_reg(25), SETUP_F21 + 16},
    {kit::float_reg(24), SETUP_F21 + 12}, {kit::float_reg(23), SETUP_F21 + 8}, {kit::float_reg(22), SETUP_F21 + 4},
    {kit::float_reg(21), SETUP_F21}, {kit::float_reg(20), SETUP_F20}}};
// These addresses match the labels in the body one for one and in the same order: the head, ten
// initialisers, the slot step and the finish.
KIT_ENTRIES(class04_setup_elements, inner(0x09c5d2c4), inner(0x09c5d30c), inner(0x09c5d3c4), inner(0x09c5d3f4),
            inner(0x09c5d50c), inner(0x09c5d560), inner(0x09c5d640), inner(0x09c5d69c), inner(0x09c5d6e0),
            inner(0x09c5d778), inner(0x09c5d804), inner(0x09c5d8e0), inner(0x09c5d928));
// Call sites are numbered 1 to 30 in body order, each number used once, including those inside the
// random and jitter macros.
KIT_BODY(class04_setup_elements) {
  KIT_BEGIN(class04_setup_elements);
  KIT_FRAME_OPEN(CLASS04_SETUP_ELEMENTS_FRAME);
  reg(R_S1) = psp_load_u32(reg(R_A0) + MANAGED_OBJECT_OWNER);
  reg(R_S4) = reg(R_A0);
  psp_store_u8(obj(MANAGED_OBJECT_BYTE_41), 0);
  psp_store_u8(obj(MANAGED_OBJECT_BYTE_42), 0);
  psp_store_u16(obj(MANAGED_CLASS04_AGE), 0);
  reg(R_S0) = kit::sext16(psp_load_u16(CLASS04_ELEMENT_COUNTS + 2 * psp_load_u8(obj(MANAGED_OBJECT_VARIANT))));
  reg(R_S3) = obj(MANAGED_CLASS04_ELEMENTS);
  // The object's position is replaced here, before the loop, so that initialisers which copy it
  // place their elements at the joint. The offset in the joint's frame is (0, 0, 80) for variant 9
  // and (0, -25, 100) for variant 4.
  if (psp_load_u8(obj(MANAGED_OBJECT_VARIANT)) == VARIANT_HIGH_JOINT || psp_load_u8(obj(MANAGED_OBJECT_VARIANT)) == VARIANT_LOW_JOINT) {
    const bool high = psp_load_u8(obj(MANAGED_OBJECT_VARIANT)) == VARIANT_HIGH_JOINT;
    psp_store_float(local(FRAME_LOCAL_OFFSET), 0.0f);
    psp_store_float(local(FRAME_LOCAL_OFFSET + 4), high ? 0.0f : -25.0f);
    psp_store_float(local(FRAME_LOCAL_OFFSET + 8), high ? 80.0f : 100.0f);
    reg(R_A0) = reg(R_S4);
    // The result goes straight into the object's position; only x, y and z are written and the
    // fourth word stays.
    reg(R_A1) = obj(MANAGED_OBJECT_POSITION);
    reg(R_A2) = local(FRAME_LOCAL_OFFSET);
    reg(R_A3) = PLACEMENT_JOINT;
    KIT_CALL_NOADDR(1, class04_joint_point_world);
  }
  reg(R_S2) = 0;
  // The loop tests its condition at the bottom, so an empty variant has to leave here. It still
  // goes through the finish and changes state.
  if (!kit::slt(0, reg(R_S0))) goto finish;
  // Loaded once, ahead of the head label, because the loop returns to the head and the
  // initialisers expect these registers to hold their values across calls.
  freg(20) = 30.0f;
  freg(21) = std::bit_cast<f32>(0x3A83126Fu);  // 0.001
  freg(22) = 0.0f;
  freg(23) = 0.5f;
  freg(24) = std::bit_cast<f32>(0x3F99999Au);  // 1.2
  freg(25) = std::bit_cast<f32>(0x3E4CCCCDu);  // 0.2
  // One step above the float nearest to 0.01, which is 0x3C23D70A, so the literal 0.01f would not
  // give the same bits.
  freg(26) = std::bit_cast<f32>(0x3C23D70Bu);  // 0.01
  freg(27) = 2.0f;
  freg(28) = 6.0f;
  freg(29) = 100.0f;
  freg(30) = 1.0f;
  reg(R_S5) = 0x8000;
  psp_store_u32(local(FRAME_LOCAL_THIRD), 0x3EA8F5C3);  // 0.33
  psp_store_float(local(FRAME_LOCAL_THREE), 3.0f);
  psp_store_float(local(FRAME_LOCAL_FIVE), 5.0f);
  psp_store_float(local(FRAME_LOCAL_THREE_QUARTERS), 0.75f);

head:
  KIT_LABEL(0x09c5d2c4);  // class04_setup_element_head: element s2 at s3
  // Only the frame, role, scale and size factor get defaults here. Position, angles and draw mode
  // are left to the initialisers, and not all of them write every one.
  psp_store_u16(el(MANAGED_CLASS04_ELEMENT_FRAME), 0);
  psp_store_u16(el(MANAGED_CLASS04_ELEMENT_ROLE), reg(R_S2));
  for (u32 c = 0; c < 12; c += 4) psp_store_float(el(MANAGED_CLASS04_ELEMENT_SCALE + c), freg(30));
  psp_store_float(el(MANAGED_CLASS04_ELEMENT_SIZE_FACTOR), ld(obj(MANAGED_OBJECT_SIZE)));
  // A variant outside the table skips the initialisers and goes on to the slot step with the
  // defaults alone.
  if (psp_load_u8(obj(MANAGED_OBJECT_VARIANT)) < MANAGED_CLASS04_VARIANTS) {
    KIT_JUMP(psp_load_u32(CLASS04_INIT_CASES + 4 * psp_load_u8(obj(MANAGED_OBJECT_VARIANT))));
  }
  goto slot;

  KIT_LABEL(0x09c5d30c);  // class04_init_owner_sized
  if (index() == 0) {
    psp_store_u16(el(MANAGED_CLASS04_ELEMENT_ROLE), 0);
    CLASS04_RANDOM_TO(2, MANAGED_CLASS04_ELEMENT_ANGLES);
    CLASS04_RANDOM_TO(3, MANAGED_CLASS04_ELEMENT_ANGLES + 2);
    CLASS04_RANDOM_TO(4, MANAGED_CLASS04_ELEMENT_ANGLES + 4);
    // Replaces the default size instead of scaling it: an owner at 150 percent gives 6 x 1.5 = 9
    // here and 2 x 1.5 = 3 for the other elements.
    psp_store_float(el(MANAGED_CLASS04_ELEMENT_SIZE_FACTOR),
                    freg(28) * (static_cast<f32>(psp_load_u16(reg(R_S1) + GAME_ACTOR_SIZE_PERCENT)) / freg(29)));
    psp_store_u8(el(MANAGED_CLASS04_ELEMENT_DRAW_MODE), 0);
    psp_store_u8(el(MANAGED_CLASS04_ELEMENT_LATCH), 0);
  } else {
    psp_store_u16(el(MANAGED_CLASS04_ELEMENT_ROLE), 1);
    CLASS04_RANDOM_TO(5, MANAGED_CLASS04_ELEMENT_ANGLES + 4);
    psp_store_float(el(MANAGED_CLASS04_ELEMENT_SIZE_FACTOR),
                    freg(27) * (static_cast<f32>(psp_load_u16(reg(R_S1) + GAME_ACTOR_SIZE_PERCENT)) / freg(29)));
    psp_store_u8(el(MANAGED_CLASS04_ELEMENT_DRAW_MODE), 1);
  }
  goto slot;

  KIT_LABEL(0x09c5d3c4);  // class04_init_random_roll
  CLASS04_RANDOM_TO(6, MANAGED_CLASS04_ELEMENT_ANGLES + 4);
  psp_store_u8(el(MANAGED_CLASS04_ELEMENT_DRAW_MODE), 1);
  copy_position();
  goto slot;

  KIT_LABEL(0x09c5d3f4);  // class04_init_jittered_stagger
  // Start frames are negative and stagger by two: -2, -4, -6 for indices 0, 1, 2, stored as 16-bit
  // two's complement.
  psp_store_u16(el(MANAGED_CLASS04_ELEMENT_FRAME), kit::neg(kit::mul(2, kit::add(index(), 1))));
  CLASS04_RANDOM_TO(7, MANAGED_CLASS04_ELEMENT_ANGLES + 4);
  psp_store_u8(el(MANAGED_CLASS04_ELEMENT_DRAW_MODE), 1);
  copy_position();
  // The masked value less 512 runs from -512 to 511, so each axis moves by about -5.12 to +5.11.
  CLASS04_JITTER_AXIS(8, 0, static_cast<f32>(kit::as_signed(kit::sub(kit::reg(R_V0) & 0x3FF, 512))) * freg(26));
  CLASS04_JITTER_AXIS(9, 1, static_cast<f32>(kit::as_signed(kit::sub(kit::reg(R_V0) & 0x3FF, 512))) * freg(26));
  CLASS04_JITTER_AXIS(10, 2, static_cast<f32>(kit::as_signed(kit::sub(kit::reg(R_V0) & 0x3FF, 512))) * freg(26));
  // The factor falls by 0.2 per element: 1.2, 1.0, 0.8 and so on.
  scale_size(freg(24) - freg(25) * static_cast<f32>(kit::as_signed(index())));
  KIT_CALL_NOADDR_WITH(11, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  // Gives a byte from 75 to 106.
  psp_store_u8(el(MANAGED_CLASS04_ELEMENT_RANDOM), kit::add(75, reg(R_V0) & 0x1F));
  goto slot;

  KIT_LABEL(0x09c5d50c);  // class04_init_fifth_delayed
  // The fifth element takes role 3, the same as the fourth, but starts at frame -5.
  if (index() == 4) {
    psp_store_u16(el(MANAGED_CLASS04_ELEMENT_ROLE), 3);
    psp_store_u16(el(MANAGED_CLASS04_ELEMENT_FRAME), 0xFFFB);  // -5
  }
  CLASS04_RANDOM_TO(12, MANAGED_CLASS04_ELEMENT_ANGLES + 4);
  // The role is read after the override above, so the fifth element gets mode 1; only role 2 gets
  // mode 0.
  psp_store_u8(el(MANAGED_CLASS04_ELEMENT_DRAW_MODE), role() == 2 ? 0 : 1);
  goto slot;

  KIT_LABEL(0x09c5d560);  // class04_init_owner_yaw
  // Index 3 matches no branch, so its angles are not written here and it only receives the common
  // steps below.
  if (index() == 0) {
    psp_store_u16(el(MANAGED_CLASS04_ELEMENT_ANGLES), 0);
    psp_store_u16(el(MANAGED_CLASS04_ELEMENT_ANGLES + 2), owner_yaw());
  } else if (index() == 1) {
    psp_store_u16(el(MANAGED_CLASS04_ELEMENT_ANGLES), 0);
    psp_store_u16(el(MANAGED_CLASS04_ELEMENT_ANGLES + 2), owner_yaw());
    scale_size(ld(local(FRAME_LOCAL_THREE_QUARTERS)));
  } else if (index() == 2) {
    CLASS04_RANDOM_TO(13, MANAGED_CLASS04_ELEMENT_ANGLES + 4);
  } else if (index() == 4) {
    psp_store_u16(el(MANAGED_CLASS04_ELEMENT_FRAME), 0xFFFF);  // -1
    CLASS04_RANDOM_TO(14, MANAGED_CLASS04_ELEMENT_ANGLES + 4);
  } else if (index() == 5) {
    psp_store_u16(el(MANAGED_CLASS04_ELEMENT_FRAME), 0xFFFC);  // -4
    // Adds half the 16-bit range to the owner's yaw; the halfword store drops the carry, so 0xC000
    // + 0x8000 is kept as 0x4000.
    psp_store_u16(el(MANAGED_CLASS04_ELEMENT_ANGLES + 2), kit::add(owner_yaw(), reg(R_S5)));
    scale_size(freg(23));
  }
  psp_store_u8(el(MANAGED_CLASS04_ELEMENT_DRAW_MODE), 1);
  copy_position();
  // Applies to every element of this variant on top of the branch factors: index 1 ends at 0.75 x
  // 2 = 1.5 times the object's size, index 5 at 0.5 x 2 = 1, the others at 2.
  scale_size(freg(27));
  goto slot;

  KIT_LABEL(0x09c5d640);  // class04_init_second_delayed
  // Elements 0 and 1 share role 0, the second starting at frame -2, and element 2 moves down to
  // role 1. Later indices would keep their own number as the role.
  if (index() == 1) {
    psp_store_u16(el(MANAGED_CLASS04_ELEMENT_ROLE), 0);
    psp_store_u16(el(MANAGED_CLASS04_ELEMENT_FRAME), 0xFFFE);  // -2
  } else if (index() == 2) {
    psp_store_u16(el(MANAGED_CLASS04_ELEMENT_ROLE), 1);
  }
  CLASS04_RANDOM_TO(15, MANAGED_CLASS04_ELEMENT_ANGLES + 4);
  psp_store_u8(el(MANAGED_CLASS04_ELEMENT_DRAW_MODE), 1);
  copy_position();
  goto slot;

  KIT_LABEL(0x09c5d69c);  // class04_init_stagger_by_three
  // Start frames are 0, -3, -6 and so on, so the first element has no delay.
  psp_store_u16(el(MANAGED_CLASS04_ELEMENT_FRAME), kit::neg(kit::mul(3, index())));
  CLASS04_RANDOM_TO(16, MANAGED_CLASS04_ELEMENT_ANGLES + 4);
  psp_store_u8(el(MANAGED_CLASS04_ELEMENT_DRAW_MODE), 1);
  copy_position();
  goto slot;

  KIT_LABEL(0x09c5d6e0);  // class04_init_delay4_by_index
  psp_store_u16(el(MANAGED_CLASS04_ELEMENT_FRAME), 0xFFFC);  // -4
  copy_position();
  // Nothing in this initialiser changes the role, so it still equals the index. Roles 2 and 3 get
  // a random second angle and role 0 a random third one.
  if (role() == 3) {
    CLASS04_RANDOM_TO(17, MANAGED_CLASS04_ELEMENT_ANGLES + 2);
  } else if (role() == 2) {
    CLASS04_RANDOM_TO(18, MANAGED_CLASS04_ELEMENT_ANGLES + 2);
    // Added to the copy made above, so only this element moves and the object's position is
    // untouched.
    psp_store_float(el(MANAGED_CLASS04_ELEMENT_POSITION + 4), ld(el(MANAGED_CLASS04_ELEMENT_POSITION + 4)) + ld(local(FRAME_LOCAL_FIVE)));
  } else if (role() == 0) {
    CLASS04_RANDOM_TO(19, MANAGED_CLASS04_ELEMENT_ANGLES + 4);
  }
  psp_store_u8(el(MANAGED_CLASS04_ELEMENT_DRAW_MODE), 1);
  goto slot;

  KIT_LABEL(0x09c5d778);  // class04_init_first_tumbling
  // Role 0 is turned at random on three angles and halved in size; the others get one random angle
  // and three times the size.
  if (role() == 0) {
    CLASS04_RANDOM_TO(20, MANAGED_CLASS04_ELEMENT_ANGLES);
    CLASS04_RANDOM_TO(21, MANAGED_CLASS04_ELEMENT_ANGLES + 2);
    CLASS04_RANDOM_TO(22, MANAGED_CLASS04_ELEMENT_ANGLES + 4);
    scale_size(freg(23));
    psp_store_u8(el(MANAGED_CLASS04_ELEMENT_DRAW_MODE), 0);
  } else {
    CLASS04_RANDOM_TO(23, MANAGED_CLASS04_ELEMENT_ANGLES + 4);
    scale_size(ld(local(FRAME_LOCAL_THREE)));
    psp_store_u8(el(MANAGED_CLASS04_ELEMENT_DRAW_MODE), 1);
  }
  goto slot;

  KIT_LABEL(0x09c5d804);  // class04_init_flat_scatter
  // The head has just set the scale to 1, so the second component becomes 0.33.
  psp_store_float(el(MANAGED_CLASS04_ELEMENT_SCALE + 4), ld(el(MANAGED_CLASS04_ELEMENT_SCALE + 4)) * ld(local(FRAME_LOCAL_THIRD)));
  for (u32 c = 0; c < 12; c += 4) psp_store_float(el(MANAGED_CLASS04_ELEMENT_VELOCITY + c), freg(22));
  copy_position();
  // The random part runs from 0 to 1023, giving (0 - 0.5) x 30 = -15 up to (1.023 - 0.5) x 30 =
  // 15.69, slightly more on the positive side.
  CLASS04_JITTER_AXIS(24, 0, (static_cast<f32>(kit::reg(R_V0) & 0x3FF) * freg(21) - freg(23)) * freg(20));
  CLASS04_JITTER_AXIS(25, 1, (static_cast<f32>(kit::reg(R_V0) & 0x3FF) * freg(21) - freg(23)) * freg(20));
  CLASS04_JITTER_AXIS(26, 2, (static_cast<f32>(kit::reg(R_V0) & 0x3FF) * freg(21) - freg(23)) * freg(20));
  // The last initialiser falls through into the slot step; one added after it would need a goto
  // slot here.
  psp_store_u8(el(MANAGED_CLASS04_ELEMENT_DRAW_MODE), 1);

slot:
  KIT_LABEL(0x09c5d8e0);  // class04_setup_element_slot
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = CLASS04_SLOT_TAG;
  reg(R_A3) = OBJECT_MANAGER_SLOT_TABLE_B;
  KIT_CALL_NOADDR(27, managed_slots_alloc);
  // Stored before the test, so a failed request leaves zero in the element, which the draw and
  // kill loops skip. The loop then goes on to the next element.
  psp_store_u32(el(MANAGED_CLASS04_ELEMENT_SLOT), reg(R_V0));
  if (reg(R_V0) != 0) {
    // The slot records which element it belongs to, as the low byte of the index.
    psp_store_u8(reg(R_V0) + MANAGED_SLOT_INDEX, reg(R_S2));
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = reg(R_S4);
    KIT_CALL_NOADDR(28, managed_slot_set_owner);
  }
  // Index and element pointer must advance together, as the head takes the role from s2 but writes
  // through s3.
  reg(R_S2) = kit::sext16(kit::add(reg(R_S2), 1));
  reg(R_S3) = kit::add(reg(R_S3), MANAGED_CLASS04_ELEMENT_SIZE);
  if (kit::slt(reg(R_S2), reg(R_S0))) goto head;

finish:
  KIT_LABEL(0x09c5d928);  // class04_setup_finish
  // Reached with or without elements. The drawn flag is set before the start hook runs, so the
  // hook sees it.
  psp_store_u32(obj(MANAGED_OBJECT_FLAGS), psp_load_u32(obj(MANAGED_OBJECT_FLAGS)) | MANAGED_OBJECT_FLAG_DRAWN);
  reg(R_A0) = reg(R_S4);
  KIT_CALL_TO_NOADDR(29, psp_load_u32(psp_load_u32(reg(R_A0) + MANAGED_OBJECT_VTABLE) + MANAGED_OBJECT_VT_START_HOOK));
  // Uses the frame's local at +112 for its copy, so it has to come before the frame is closed.
  MANAGED_STATE_SET(30, reg(R_S4), CLASS04_NEXT_STATE, local(FRAME_LOCAL_STATE));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
