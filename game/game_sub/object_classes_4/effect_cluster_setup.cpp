// The effect cluster's set-up handler: the variant's pre-step places the object and draws the
// values its elements share, then every element gets the common start, its variant's own start
// and a slot, the start sound plays and the run handler is installed. The pre-steps and the
// element initialisers are blocks of this one function that the game's code tables name. Game
// thread only.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_sub.h"

#include "game/eboot/model_world/matrix.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_4/effect_cluster.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

namespace mm = eboot::model_math;

f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }
u32 sp(u32 offset) { return reg(R_SP) + offset; }

// The set-up's registers: the object in s4, the element in s3, its index in s2, the count in
// s5, the shared random pattern R in s6 and its bit cursor K in s7; the joint matrix M is the
// frame's first 64 bytes.
u32 obj() { return reg(R_S4); }
u32 el() { return reg(R_S3); }
u32 idx() { return reg(R_S2); }
u32 owner() { return psp_load_u32(obj() + MANAGED_OBJECT_OWNER); }
u32 variant() { return psp_load_u8(obj() + MANAGED_OBJECT_VARIANT); }
f32 size() { return ld(obj() + MANAGED_OBJECT_SIZE); }
u32 type() { return psp_load_u8(el() + MANAGED_CLASS29_ELEMENT_TYPE); }
void set_type(u32 t) { psp_store_u8(el() + MANAGED_CLASS29_ELEMENT_TYPE, t); }
u32 el_x() { return el() + MANAGED_CLASS29_ELEMENT_POSITION; }
u32 el_y() { return el() + MANAGED_CLASS29_ELEMENT_POSITION + 4; }
u32 el_z() { return el() + MANAGED_CLASS29_ELEMENT_POSITION + 8; }
void add_to(u32 a, f32 v) { st(a, ld(a) + v); }
s32 table_half(u32 table, u32 n) { return kit::as_signed(kit::sext16(psp_load_u16(table + 2 * n))); }
u32 table_byte(u32 table, u32 n) { return psp_load_u8(table + n); }

constexpr u32 F_MATRIX = 0;
constexpr u32 NO_OWNER = 255;
constexpr u32 F_STATE = 64;  // the handler copy
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);

// Copies all four words, w included, as raw bits. The blocks that scatter their elements add
// offsets to this copy, so they call it first; a block that leaves it out keeps whatever position
// the element had.
void copy_position() {
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(el() + MANAGED_CLASS29_ELEMENT_POSITION + k, psp_load_u32(obj() + MANAGED_OBJECT_POSITION + k));
}
// delay T(a, i): the element waits that many run frames.
void delay(u32 table) { psp_store_u16(el() + MANAGED_CLASS29_ELEMENT_COUNTER, kit::neg(kit::sext16(psp_load_u16(table + 2 * idx())))); }
// Turns degrees into the 16-bit angles used here, 65536 to a full turn, adding 0.5 and cutting off
// the fraction: 90 gives 16384. A negative angle wraps into the same 16 bits, so -90 becomes
// -16383, kept as 49153.
u32 deg(f32 degrees) { return kit::trunc_w(degrees * 65536.0f / 360.0f + 0.5f) & 0xFFFF; }
u32 bit_of_r(u32 n) { return kit::srl(reg(R_S6), n) & 1; }
// Takes bit K of R and moves the cursor on.
u32 next_bit() {
  // R holds 16 random bits, so cursor positions 16 to 31 read as 0. The mask keeps the shift
  // within a 32-bit word.
  const u32 b = bit_of_r(reg(R_S7) & 31);
  reg(R_S7) = kit::add(reg(R_S7), 1) & 0xFFFF;
  return b;
}
void spin_step(u32 value, bool negated) {
  psp_store_u16(el() + MANAGED_CLASS29_ELEMENT_SPIN_STEP, negated ? kit::neg(value) : value);
}
void copy_joint_matrix(u32 from) {
  for (u32 k = 0; k < 64; k += 4) psp_store_u32(sp(F_MATRIX + k), psp_load_u32(from + k));
}

}  // namespace

// 0x09cb30b8 class29_setup: a0 this. 128-byte frame: M +0, the handler copy +64, s0..s7 +80..+108,
// ra +112.
KIT_ENTRIES(class29_setup, inner(0x09cb31ec), inner(0x09cb3204), inner(0x09cb3238), inner(0x09cb3250),
            inner(0x09cb32f4), inner(0x09cb3328), inner(0x09cb3350), inner(0x09cb343c), inner(0x09cb3460),
            inner(0x09cb347c), inner(0x09cb3494), inner(0x09cb3498), inner(0x09cb3568), inner(0x09cb35d0),
            inner(0x09cb3624), inner(0x09cb3640), inner(0x09cb3654), inner(0x09cb371c), inner(0x09cb37b0),
            inner(0x09cb37f4), inner(0x09cb37fc), inner(0x09cb3804), inner(0x09cb3814), inner(0x09cb3820),
            inner(0x09cb3830), inner(0x09cb3864), inner(0x09cb39d8), inner(0x09cb3a64), inner(0x09cb3aec),
            inner(0x09cb3b90), inner(0x09cb3c10), inner(0x09cb3e7c), inner(0x09cb3ef0), inner(0x09cb4070),
            inner(0x09cb40d0), inner(0x09cb423c), inner(0x09cb4304), inner(0x09cb4338), inner(0x09cb433c),
            inner(0x09cb43a0), inner(0x09cb43f4), inner(0x09cb43f8));
constexpr kit::frame_layout CLASS29_SETUP_FRAME{128, {
    {R_S0, 80}, {R_S1, 84}, {R_S2, 88}, {R_S3, 92}, {R_S4, 96}, {R_S5, 100}, {R_S6, 104}, {R_S7, 108}, {R_RA, 112}}};
// The blocks are reached by jumping to a code address read from a game table, and they leave by a
// goto to the common part or the element tail; without it, control would run on into the next
// variant's block. Object, element, index, count, R and cursor live in s registers because they
// must survive the many calls in between, and the caller's values are restored at the end.
KIT_BODY(class29_setup) {
  KIT_BEGIN(class29_setup);
  KIT_FRAME_OPEN(CLASS29_SETUP_FRAME);
  reg(R_S4) = reg(R_A0);
  // Not ready until everything below is done. The byte becomes 1 just before the run handler is
  // installed, so both early exits leave it at 0.
  psp_store_u8(obj() + MANAGED_CLASS29_READY, 0);
  psp_store_u8(obj() + MANAGED_OBJECT_BYTE_41, 0);
  psp_store_u16(obj() + MANAGED_CLASS29_AGE, 0);
  if (owner() != 0) {
    psp_store_u8(obj() + MANAGED_CLASS29_OWNER_STATE, 0);
    // An owner that is gone ends the set-up here, before a pre-step reads its position or joints.
    // The stopped state is installed in place of the run state, and no element is filled.
    if ((psp_load_u32(obj() + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT_OWNER_GONE) != 0) {
      MANAGED_STATE_SET(1, obj(), EFFECT_CLUSTER_SETUP_STATE_STOPPED, sp(F_STATE));
      goto setup_exit;
    }
  } else {
    psp_store_u8(obj() + MANAGED_CLASS29_OWNER_STATE, NO_OWNER);
  }
  reg(R_S5) = kit::sext16(psp_load_u16(EFFECT_CLUSTER_COUNTS + 2 * variant()));
  // The check keeps the jump inside the table. A variant out of range goes on to the common part
  // without a pre-step, and its elements get only the common start, since the initialiser jump has
  // the same check.
  if (variant() >= MANAGED_CLASS29_VARIANTS) goto setup_common;
  KIT_JUMP(psp_load_u32(EFFECT_CLUSTER_SETUP_PRE_STEPS + 4 * variant()));

  KIT_LABEL(0x09cb31ec);
  KIT_CALL_NOADDR_WITH(2, eboot::model_joint_position_get, owner(), obj() + MANAGED_OBJECT_POSITION, 10);
  goto setup_common;

  KIT_LABEL(0x09cb3204);
  reg(R_A0) = owner();
  reg(R_A1) = 18;
  KIT_CALL_NOADDR(3, eboot::actor_joint_plus208);
  // The element blocks that call the start functions pass sp(F_MATRIX), so the matrix has to be
  // put into the frame by the pre-step of the same call.
  copy_joint_matrix(reg(R_V0));
  goto setup_common;

  KIT_LABEL(0x09cb3238);
  KIT_CALL_NOADDR_WITH(4, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  // One draw serves the whole cluster, cut to 16 bits. Element blocks take single bits from it, so
  // their choices are linked: elements that look at the same bit get the same answer.
  reg(R_S6) = reg(R_V0) & 0xFFFF;
  goto setup_common;

  KIT_LABEL(0x09cb3250);  // raised by the size over the owner's ground; waits for +42 to be 1 or 2
  KIT_CALL_NOADDR_WITH(5, eboot::model_joint_position_get, owner(), obj() + MANAGED_OBJECT_POSITION, 10);
  st(obj() + MANAGED_OBJECT_POSITION + 4, size() * 30.0f + ld(owner() + GAME_ACTOR_GROUND_HEIGHT));
  KIT_CALL_NOADDR_WITH(6, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  reg(R_S6) = reg(R_V0) & 0xFFFF;
  // Keeps the sub-variant as it came, because the byte itself is lowered next: 2 becomes 1 with
  // 1.8 times the size, and 1 becomes 0 with the size unchanged.
  psp_store_u8(obj() + MANAGED_OBJECT_BYTE_41, psp_load_u8(obj() + MANAGED_CLASS29_SUB_VARIANT));
  if (psp_load_u8(obj() + MANAGED_CLASS29_SUB_VARIANT) == 2) {
    psp_store_u8(obj() + MANAGED_CLASS29_SUB_VARIANT, 1);
    st(obj() + MANAGED_OBJECT_SIZE, size() * 1.8f);
  } else if (psp_load_u8(obj() + MANAGED_CLASS29_SUB_VARIANT) == 1) {
    psp_store_u8(obj() + MANAGED_CLASS29_SUB_VARIANT, 0);
  } else {
    // This path installs no state and fills no elements. The current handler stays in place, and a
    // later call begins again from the top with a fresh random draw.
    goto setup_exit;
  }
  goto setup_common;

  KIT_LABEL(0x09cb32f4);
  reg(R_A0) = owner();
  reg(R_A1) = 10;
  KIT_CALL_NOADDR(7, eboot::actor_joint_plus208);
  copy_joint_matrix(reg(R_V0));
  goto setup_common;

  KIT_LABEL(0x09cb3328);
  KIT_CALL_NOADDR_WITH(8, eboot::model_joint_position_get, owner(), obj() + MANAGED_OBJECT_POSITION, 10);
  KIT_CALL_NOADDR_WITH(9, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  reg(R_S6) = reg(R_V0) & 0xFFFF;
  goto setup_common;

  KIT_LABEL(0x09cb3350);  // in front of the owner, turned with it
  {
    // The yaw counts 65536 to a turn, so 16384 is a quarter turn. The offset of 25 in x and 120 in
    // z is rotated by it: at yaw 0 the object stands at the owner's position plus (25, 120) in x
    // and z, at 16384 at plus (120, -25).
    const f32 theta = static_cast<f32>(kit::as_signed(psp_load_u32(owner() + GAME_ACTOR_YAW))) * TWO_PI / 65536.0f;
    const f32 c = mm::cos(theta), s = mm::sin(theta);
    const f32 x = 25.0f, z = 120.0f;
    st(obj() + MANAGED_OBJECT_POSITION, ld(owner() + GAME_ACTOR_POSITION) + (x * c + z * s));
    st(obj() + MANAGED_OBJECT_POSITION + 4, ld(owner() + GAME_ACTOR_POSITION + 4) + 0.0f);
    st(obj() + MANAGED_OBJECT_POSITION + 8, ld(owner() + GAME_ACTOR_POSITION + 8) + (z * c - x * s));
    st(obj() + MANAGED_OBJECT_POSITION_W, ld(owner() + GAME_ACTOR_POSITION_W) + 0.0f);
    // Only the low 16 bits are kept. The value is a heading although it goes into the pitch field,
    // and a block below turns its element offsets about the vertical axis by that same field.
    psp_store_u16(obj() + MANAGED_CLASS29_PITCH, psp_load_u32(owner() + GAME_ACTOR_YAW));
  }
  goto setup_common;

  KIT_LABEL(0x09cb343c);
  reg(R_A0) = owner();
  KIT_CALL_NOADDR(10, game_task::player_level_table_byte);
  psp_store_u8(obj() + MANAGED_CLASS29_SUB_VARIANT, reg(R_V0));
  reg(R_A0) = owner();
  reg(R_A1) = obj() + MANAGED_OBJECT_POSITION;
  reg(R_A2) = 3;
  KIT_CALL_NOADDR(11, eboot::character_joint_world_position);
  goto setup_common;

  KIT_LABEL(0x09cb3460);
  KIT_CALL_NOADDR_WITH(12, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  reg(R_S6) = reg(R_V0) & 0xFFFF;
  // The cursor has to start at 0 here, because next_bit reads s7 as it finds it and the register
  // still holds the caller's value.
  reg(R_S7) = 0;
  goto setup_common;

  KIT_LABEL(0x09cb347c);
  KIT_CALL_NOADDR_WITH(13, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  reg(R_S6) = reg(R_V0) & 0xFFFF;
  reg(R_S7) = 0;
  goto setup_common;

setup_common:
  KIT_LABEL(0x09cb3494, 0x09cb3498);  // the pre-step that does nothing, and the common part
  reg(R_A0) = obj();
  // Called after the pre-step, so position, size and sub-variant are settled by now, and before
  // the count is tested, so a count of 0 doesn't skip it.
  KIT_CALL_NOADDR(14, class29_start_sound);
  // A zero or negative count skips the loop, yet the cluster still becomes ready and gets its run
  // handler.
  if (kit::slt(reg(R_S5), 1)) goto setup_end;
  reg(R_S2) = 0;
  reg(R_S3) = obj() + MANAGED_CLASS29_ELEMENTS;

element_loop:
  KIT_LABEL(0x09cb3568);
  psp_store_u16(el() + MANAGED_CLASS29_ELEMENT_COUNTER, 0);
  // The index is the default type. Blocks that don't set a type rely on it: when such a block
  // tests for type 1, it means the second element.
  set_type(idx());
  psp_store_u8(el() + MANAGED_CLASS29_ELEMENT_SUB_KIND, 0);
  st(el() + MANAGED_CLASS29_ELEMENT_SIZE_FACTOR, size());
  psp_store_u8(el() + MANAGED_CLASS29_ELEMENT_COLOUR_CURVE, 1);
  psp_store_u8(el() + MANAGED_CLASS29_ELEMENT_FLAT_SCALE, 1);
  // Clears six halfwords in one go: pitch, yaw and spin, then the step of each.
  for (u32 k = 0; k < 12; k += 2) psp_store_u16(el() + MANAGED_CLASS29_ELEMENT_PITCH + k, 0);
  st(el() + MANAGED_CLASS29_ELEMENT_RISE, 0.0f);
  if (variant() >= MANAGED_CLASS29_VARIANTS) goto element_tail;
  KIT_JUMP(psp_load_u32(EFFECT_CLUSTER_SETUP_INITIALISERS + 4 * variant()));

  KIT_LABEL(0x09cb35d0);  // a ring of pieces around the object
  copy_position();
  delay(0x09CF6CE8);
  if (idx() < 8) KIT_JUMP(psp_load_u32(EFFECT_CLUSTER_SETUP_RING_STEPS + 4 * idx()));
  goto ring_spinner;
  KIT_LABEL(0x09cb3624);
  KIT_CALL_NOADDR_WITH(15, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(el() + MANAGED_CLASS29_ELEMENT_SPIN, reg(R_V0));
  goto element_tail;
  KIT_LABEL(0x09cb3640);
  psp_store_u8(el() + MANAGED_CLASS29_ELEMENT_FLAT_SCALE, 0);
  st(el_y(), ld(owner() + GAME_ACTOR_GROUND_HEIGHT));
  goto element_tail;
ring_spinner:
  KIT_LABEL(0x09cb3654);
  set_type(5);
  KIT_CALL_NOADDR_WITH(16, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(el() + MANAGED_CLASS29_ELEMENT_PITCH, reg(R_V0));
  KIT_CALL_NOADDR_WITH(17, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(el() + MANAGED_CLASS29_ELEMENT_YAW, reg(R_V0));
  KIT_CALL_NOADDR_WITH(18, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(el() + MANAGED_CLASS29_ELEMENT_SPIN, reg(R_V0));
  KIT_CALL_NOADDR_WITH(19, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  // The low 12 bits give a total turn of 5461 to 9556, about 30 to 52 degrees, which is divided by
  // table entry 5: with an entry of 10, the step is 546 to 955. Bit 12 of the same draw plays no
  // part in the amount and picks the direction.
  spin_step(kit::trunc_w(static_cast<f32>((reg(R_V0) & 0xFFF) + 5461) / static_cast<f32>(table_half(0x09CF6CD8, 5))),
            (reg(R_V0) & 0x1000) != 0);
  goto element_tail;

  KIT_LABEL(0x09cb371c);
  copy_position();
  delay(0x09CF6CE8);
  if (idx() == 3) {
    set_type(4);
    psp_store_u8(el() + MANAGED_CLASS29_ELEMENT_FLAT_SCALE, 0);
    st(el_y(), ld(owner() + GAME_ACTOR_GROUND_HEIGHT));
  } else if (idx() == 2) {
    KIT_CALL_NOADDR_WITH(20, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(el() + MANAGED_CLASS29_ELEMENT_SPIN, reg(R_V0));
  }
  goto element_tail;

  KIT_LABEL(0x09cb37b0);  // layers by index; the position stays where it was
  delay(0x09CF6E50);
  if (idx() < 7) KIT_JUMP(psp_load_u32(LAYER_STEPS + 4 * idx()));
  goto element_tail;
  KIT_LABEL(0x09cb37f4);
  set_type(0);
  goto element_tail;
  KIT_LABEL(0x09cb37fc);
  set_type(1);
  goto element_tail;
  KIT_LABEL(0x09cb3804);
  set_type(2);
  st(el() + MANAGED_CLASS29_ELEMENT_RISE, 0.0f);
  goto element_tail;
  KIT_LABEL(0x09cb3814);
  set_type(3);
  goto element_tail;
  KIT_LABEL(0x09cb3820);
  set_type(4);
  st(el() + MANAGED_CLASS29_ELEMENT_RISE, 0.0f);
  goto element_tail;

  KIT_LABEL(0x09cb3830);
  set_type(table_byte(0x09CF70D8, idx()));
  KIT_CALL_NOADDR_WITH(21, class29_element_start_a, obj(), el(), sp(F_MATRIX), idx());
  goto element_tail;

  KIT_LABEL(0x09cb3864);
  copy_position();
  set_type(table_byte(0x09CF71E0, idx()));
  delay(0x09CF71E8);
  if (type() == 0) {
    KIT_CALL_NOADDR_WITH(22, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(el() + MANAGED_CLASS29_ELEMENT_SPIN, reg(R_V0));
  } else if (type() == 1) {
    psp_store_u16(el() + MANAGED_CLASS29_ELEMENT_PITCH, psp_load_u16(obj() + MANAGED_CLASS29_PITCH));
    psp_store_u16(el() + MANAGED_CLASS29_ELEMENT_YAW, psp_load_u16(obj() + MANAGED_CLASS29_YAW));
  } else if (type() == 2) {
    KIT_CALL_NOADDR_WITH(23, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(el() + MANAGED_CLASS29_ELEMENT_PITCH, kit::sub(reg(R_V0) & 0xFFF, 2048));
    KIT_CALL_NOADDR_WITH(24, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(el() + MANAGED_CLASS29_ELEMENT_YAW,
                  kit::sub(kit::add(kit::sext16(psp_load_u16(obj() + MANAGED_CLASS29_YAW)), reg(R_V0) & 0xFFF), 2048));
    KIT_CALL_NOADDR_WITH(25, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(el() + MANAGED_CLASS29_ELEMENT_SPIN, reg(R_V0));
    KIT_CALL_NOADDR_WITH(26, eboot::random_unit_float, psp_load_u32(GAME_STATE_PTR));
    // The total turn is 7282, or 40 degrees, plus a random share of 40 more. For a draw of 0.5 and
    // a table entry of 20, deg(20) is 3641, the sum is 10923, and the step is 10923 / 20 = 546.
    // The direction is the bit of R at the element's own index, so neighbours can turn
    // differently.
    spin_step(kit::trunc_w(static_cast<f32>(kit::add(deg(guest_regs.f[0] * 40.0f), 7282)) /
                           static_cast<f32>(table_half(0x09CF7200, type()))),
              bit_of_r(idx() & 31) != 0);
  }
  goto element_tail;

  KIT_LABEL(0x09cb39d8);
  copy_position();
  set_type(table_byte(0x09CF72A8, idx()));
  delay(0x09CF72B0);
  if (type() == 0) {
    add_to(el_y(), 20.0f);
    psp_store_u16(el() + MANAGED_CLASS29_ELEMENT_PITCH, 16384);
  } else {
    psp_store_u8(el() + MANAGED_CLASS29_ELEMENT_FLAT_SCALE, 0);
    add_to(el_y(), 10.0f);
  }
  goto element_tail;

  KIT_LABEL(0x09cb3a64);
  copy_position();
  KIT_CALL_NOADDR_WITH(27, eboot::random_signed_float, psp_load_u32(GAME_STATE_PTR));
  add_to(el_x(), size() * 50.0f * guest_regs.f[0]);
  KIT_CALL_NOADDR_WITH(28, eboot::random_signed_float, psp_load_u32(GAME_STATE_PTR));
  add_to(el_z(), size() * 50.0f * guest_regs.f[0]);
  // Type, spin and direction all come from the shared R, so they are the same for each element
  // here, and only x and z differ. With R = 6 the type is 0, the spin 6 and the step -91.
  set_type(reg(R_S6) & 1);
  psp_store_u16(el() + MANAGED_CLASS29_ELEMENT_SPIN, reg(R_S6));
  spin_step(91, bit_of_r(1) != 0);
  goto element_tail;

  KIT_LABEL(0x09cb3aec);
  set_type(0);
  delay(0x09CF7390);
  KIT_CALL_NOADDR_WITH(29, eboot::random_unit_float, psp_load_u32(GAME_STATE_PTR));
  st(el() + MANAGED_CLASS29_ELEMENT_SIZE_FACTOR, 0.7f * guest_regs.f[0] + 0.8f);
  KIT_CALL_NOADDR_WITH(30, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(el() + MANAGED_CLASS29_ELEMENT_SPIN, reg(R_V0));
  KIT_CALL_NOADDR_WITH(31, eboot::random_signed_float, psp_load_u32(GAME_STATE_PTR));
  // One signed draw gives speed and direction together: 0.5 with a table entry of 20 is 9 degrees,
  // a step of 1638, and a negative draw wraps to a backward step.
  psp_store_u16(el() + MANAGED_CLASS29_ELEMENT_SPIN_STEP, deg(360.0f * guest_regs.f[0] / static_cast<f32>(table_half(0x09CF7398, 0))));
  goto element_tail;

  KIT_LABEL(0x09cb3b90);
  copy_position();
  set_type(table_byte(0x09CF74B8, idx()));
  KIT_CALL_NOADDR_WITH(32, class29_element_start_b, obj(), el(), sp(F_MATRIX), idx());
  // Comes after the start function so that the table has the last word on the counter. The value
  // is stored as it stands, without the sign change that delay makes.
  if (type() == 2 || type() == 3) psp_store_u16(el() + MANAGED_CLASS29_ELEMENT_COUNTER, psp_load_u16(0x09CF74C8 + 2 * type()));
  goto element_tail;

  KIT_LABEL(0x09cb3c10);
  copy_position();
  set_type(table_byte(0x09CF7650, idx()));
  delay(0x09CF7660);
  {
    // The elements share three distances by index, so 0, 3 and 6 use the first. The offset (0, 0,
    // d) is turned by the object's heading: at 0 it adds d to z, at 16384 to x.
    const f32 d = ld(0x09CF7640 + 4 * (idx() % 3));
    const f32 theta = static_cast<f32>(psp_load_u16(obj() + MANAGED_CLASS29_PITCH)) * TWO_PI / 65536.0f;
    const f32 c = mm::cos(theta), s = mm::sin(theta);
    add_to(el_x(), 0.0f * c + d * s);
    add_to(el_y(), 0.0f);
    add_to(el_z(), d * c - 0.0f * s);
  }
  if (type() == 0) {
    psp_store_u16(el() + MANAGED_CLASS29_ELEMENT_SPIN, 16384);
    psp_store_u8(el() + MANAGED_CLASS29_ELEMENT_FLAT_SCALE, 1);
  } else if (type() == 1) {
    KIT_CALL_NOADDR_WITH(33, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u8(el() + MANAGED_CLASS29_ELEMENT_SUB_KIND, table_byte(0x09CF7560, reg(R_V0) & 1));
    KIT_CALL_NOADDR_WITH(34, eboot::random_unit_float, psp_load_u32(GAME_STATE_PTR));
    st(el() + MANAGED_CLASS29_ELEMENT_RISE, (10.0f + 10.0f * guest_regs.f[0]) / static_cast<f32>(table_half(0x09CF7678, 1)));
    KIT_CALL_NOADDR_WITH(35, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(el() + MANAGED_CLASS29_ELEMENT_SPIN, reg(R_V0));
    KIT_CALL_NOADDR_WITH(36, eboot::random_signed_float, psp_load_u32(GAME_STATE_PTR));
    // Only the low byte of entry 1 is the divisor here, while the rise above divides by the whole
    // signed entry; the two agree for entries from 1 to 255. A draw of 0.5 and an entry of 10 give
    // half a degree, a step of 91.
    psp_store_u16(el() + MANAGED_CLASS29_ELEMENT_SPIN_STEP,
                  deg(10.0f * guest_regs.f[0] / static_cast<f32>(psp_load_u16(0x09CF7678 + 2) & 0xFF)));
    psp_store_u8(el() + MANAGED_CLASS29_ELEMENT_FLAT_SCALE, 1);
  }
  goto element_tail;

  KIT_LABEL(0x09cb3e7c);
  copy_position();
  set_type(table_byte(0x09CF7898, idx()));
  delay(0x09CF78A8);
  if (type() == 0) {
    KIT_CALL_NOADDR_WITH(37, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(el() + MANAGED_CLASS29_ELEMENT_SPIN, reg(R_V0));
  }
  goto element_tail;

  KIT_LABEL(0x09cb3ef0);
  copy_position();
  set_type(table_byte(0x09CF7980, idx()));
  delay(0x09CF7988);
  if (psp_load_u8(obj() + MANAGED_CLASS29_SUB_VARIANT) == 0) {
    // Sub-variant 0 waits five frames more: a delay of 3 leaves the counter at -3, and this makes
    // it -8.
    psp_store_u16(el() + MANAGED_CLASS29_ELEMENT_COUNTER, kit::sub(psp_load_u16(el() + MANAGED_CLASS29_ELEMENT_COUNTER), 5));
  }
  KIT_CALL_NOADDR_WITH(38, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(el() + MANAGED_CLASS29_ELEMENT_SPIN, reg(R_V0));
  if (type() == 2) {
    KIT_CALL_NOADDR_WITH(39, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    // Type 2 is split at random into 2 and 3 only after the branch was chosen, so both get the
    // rise and the scatter below.
    set_type(kit::add(2, reg(R_V0) & 1));
    st(el() + MANAGED_CLASS29_ELEMENT_RISE, 0.2f);
    KIT_CALL_NOADDR_WITH(40, eboot::random_signed_float, psp_load_u32(GAME_STATE_PTR));
    add_to(el_x(), 30.0f * guest_regs.f[0]);
    KIT_CALL_NOADDR_WITH(41, eboot::random_signed_float, psp_load_u32(GAME_STATE_PTR));
    add_to(el_y(), 30.0f * guest_regs.f[0]);
    KIT_CALL_NOADDR_WITH(42, eboot::random_signed_float, psp_load_u32(GAME_STATE_PTR));
    add_to(el_z(), 30.0f * guest_regs.f[0]);
  } else if (type() == 1) {
    st(el() + MANAGED_CLASS29_ELEMENT_RISE, 2.0f);
    KIT_CALL_NOADDR_WITH(43, eboot::random_signed_float, psp_load_u32(GAME_STATE_PTR));
    add_to(el_x(), 50.0f * guest_regs.f[0]);
    KIT_CALL_NOADDR_WITH(44, eboot::random_signed_float, psp_load_u32(GAME_STATE_PTR));
    add_to(el_y(), 50.0f * guest_regs.f[0]);
    KIT_CALL_NOADDR_WITH(45, eboot::random_signed_float, psp_load_u32(GAME_STATE_PTR));
    add_to(el_z(), 50.0f * guest_regs.f[0]);
  }
  goto element_tail;

  KIT_LABEL(0x09cb4070);
  copy_position();
  delay(0x09CF7A48);
  if (type() == 1) {
    KIT_CALL_NOADDR_WITH(46, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u8(el() + MANAGED_CLASS29_ELEMENT_SUB_KIND, reg(R_V0) & 3);
  }
  goto element_tail;

  KIT_LABEL(0x09cb40d0);
  copy_position();
  set_type(table_byte(0x09CF7B78, idx()));
  delay(0x09CF7B80);
  if (type() == 3) {
    // The cursor moves only for elements tabled as type 3, so from a cursor of 0 the first of them
    // uses bit 0 of R and the second bit 1. The type becomes 3 or 4, and the rest of this branch
    // applies to both.
    set_type(kit::add(3, next_bit()));
    KIT_CALL_NOADDR_WITH(47, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(el() + MANAGED_CLASS29_ELEMENT_SPIN, reg(R_V0));
    KIT_CALL_NOADDR_WITH(48, eboot::random_signed_float, psp_load_u32(GAME_STATE_PTR));
    add_to(el_x(), size() * 50.0f * guest_regs.f[0]);
    KIT_CALL_NOADDR_WITH(49, eboot::random_signed_float, psp_load_u32(GAME_STATE_PTR));
    add_to(el_y(), (80.0f + 50.0f * guest_regs.f[0]) * size());
    KIT_CALL_NOADDR_WITH(50, eboot::random_signed_float, psp_load_u32(GAME_STATE_PTR));
    add_to(el_z(), size() * 50.0f * guest_regs.f[0]);
    KIT_CALL_NOADDR_WITH(51, eboot::random_unit_float, psp_load_u32(GAME_STATE_PTR));
    st(el() + MANAGED_CLASS29_ELEMENT_RISE, (100.0f + 50.0f * guest_regs.f[0]) / 30.0f * size());
  } else if (type() == 2) {
    psp_store_u8(el() + MANAGED_CLASS29_ELEMENT_FLAT_SCALE, 0);
  } else if (type() == 0 && idx() == 1) {
    psp_store_u16(el() + MANAGED_CLASS29_ELEMENT_PITCH, 16384);
    psp_store_u8(el() + MANAGED_CLASS29_ELEMENT_SUB_KIND, 1);
  }
  goto element_tail;

  KIT_LABEL(0x09cb423c);
  copy_position();
  // Staggers the elements four frames apart: the counters start at 0, -4, -8 and so on.
  psp_store_u16(el() + MANAGED_CLASS29_ELEMENT_COUNTER, kit::mul(kit::neg(4), idx()));
  KIT_CALL_NOADDR_WITH(52, eboot::random_signed_float, psp_load_u32(GAME_STATE_PTR));
  add_to(el_x(), size() * 15.0f * guest_regs.f[0]);
  KIT_CALL_NOADDR_WITH(53, eboot::random_signed_float, psp_load_u32(GAME_STATE_PTR));
  add_to(el_z(), size() * 15.0f * guest_regs.f[0]);
  // Each element takes two bits, this one for the type and the next, further down, for the
  // direction: from a cursor of 0, element 0 uses bits 0 and 1, element 1 bits 2 and 3. Adding or
  // moving a next_bit call shifts the choices of the elements after it.
  set_type(next_bit());
  KIT_CALL_NOADDR_WITH(54, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(el() + MANAGED_CLASS29_ELEMENT_SPIN, reg(R_V0));
  spin_step(273, next_bit() != 0);
  goto element_tail;

  KIT_LABEL(0x09cb4304);
  set_type(0);
  st(el() + MANAGED_CLASS29_ELEMENT_SIZE_FACTOR, ld(el() + MANAGED_CLASS29_ELEMENT_SIZE_FACTOR) * 1.5f);
  copy_position();
  KIT_CALL_NOADDR_WITH(55, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  // This last block runs straight on into the element tail, so a block added after it would need a
  // goto here.
  psp_store_u16(el() + MANAGED_CLASS29_ELEMENT_SPIN, reg(R_V0));

element_tail:
  KIT_LABEL(0x09cb4338);  // the element's slot
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  KIT_LABEL(0x09cb433c);
  reg(R_A1) = 1;
  reg(R_A2) = kit::srl(psp_load_u32(obj() + MANAGED_OBJECT_ID), 24);
  reg(R_A3) = (psp_load_u32(obj() + MANAGED_OBJECT_FLAGS) & EFFECT_CLUSTER_TABLE_A) != 0 ? OBJECT_MANAGER_SLOT_TABLE_A : OBJECT_MANAGER_SLOT_TABLE_B;
  KIT_CALL_NOADDR(56, managed_slots_alloc);
  psp_store_u32(el() + MANAGED_CLASS29_ELEMENT_SLOT, reg(R_V0));
  if (reg(R_V0) != 0) {
    psp_store_u8(reg(R_V0) + MANAGED_SLOT_INDEX, idx());
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = obj();
    KIT_CALL_NOADDR(57, managed_slot_set_owner);
    // The new slot starts hidden because its element may still have frames to wait; the run
    // handler shows it once the counter reaches 1. The address is read back from the element, as
    // the call before may have changed v0.
    psp_store_u32(psp_load_u32(el() + MANAGED_CLASS29_ELEMENT_SLOT) + MANAGED_SLOT_FLAGS,
                  psp_load_u32(psp_load_u32(el() + MANAGED_CLASS29_ELEMENT_SLOT) + MANAGED_SLOT_FLAGS) | MANAGED_SLOT_HIDDEN);
  }
  reg(R_S2) = kit::sext16(kit::add(reg(R_S2), 1));
  reg(R_S3) = reg(R_S3) + MANAGED_CLASS29_ELEMENT_SIZE;
  if (kit::slt(reg(R_S2), reg(R_S5))) goto element_loop;

setup_end:
  KIT_LABEL(0x09cb43a0);
  psp_store_u8(obj() + MANAGED_CLASS29_READY, 1);
  MANAGED_STATE_SET(58, obj(), STATE_SET_UP, sp(F_STATE));

setup_exit:
  KIT_LABEL(0x09cb43f4);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09cb43f8);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
