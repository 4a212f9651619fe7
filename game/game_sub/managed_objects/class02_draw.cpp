// The drawing of class 0x02: the queueing of its one slot and the draw of one model part at the
// slot, by one of nine cases that the variant picks through a jump table of the overlay's data
// (scale, turns, camera facing, part, texture offsets, tint), ending in a common tail. Game
// code: only with the CPU token, inside the render pass.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_sub.h"

#include "game/eboot/model_world/matrix.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game/game_sub/managed_objects/class02.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/eboot/camera.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

namespace mm = eboot::model_math;

// Puts the object's slot into the render queue, and draws one model part at that slot.
// class02_draw_element jumps to a case by variant, and the case leaves its results for the shared
// tail: the local matrix and texture offsets in the stack frame, the part in s2, the blend in s3
// and the colour in s4 to s7. The tail adds the position, hands everything to the model calls and
// falls into the reset of the GE state. The small helpers work on the same frame through sp and
// s0, so they are valid only after the frame is open and s0 holds the object.
constexpr u32 CLASS02_DRAW_CASE_COUNT = 13;

// The low byte of an alpha test word is the comparison, 7 for at least and 6 for greater, and the
// byte above it is the reference: 0x80, 0xC0 or 0. GE_ALPHA_HALF is also the state that the reset
// puts back.
constexpr u32 GE_ALPHA_HALF = 0xDBFF8007;
constexpr u32 GE_ALPHA_THREE_QUARTERS = 0xDBFFC007;
constexpr u32 GE_ALPHA_ABOVE_ZERO = 0xDBFF0006;
// These commands take the upper 24 bits of a float as their operand, so the bare command word sets
// an offset of 0.
constexpr u32 GE_TEXTURE_U = 0x4A000000;
constexpr u32 GE_TEXTURE_V = 0x4B000000;

constexpr u32 BLEND_NORMAL = 1, BLEND_ADDITIVE = 2;
// Both selectors are negative as signed words, which keeps them apart from the group numbers that
// share s4, where 0 and up index the colour table.
constexpr u32 COLOUR_KEYED = 0xFFFFFFFE;  // -2: the four bytes in the frame
constexpr u32 COLOUR_SET = 0xFFFFFFFF;    // -1: the case's own colour

// The bit patterns fix the exact single-precision values, so the angles do not depend on how a
// decimal constant is rounded.
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);
constexpr f32 PI = std::bit_cast<f32>(0x40490FDBu);
constexpr f32 ROLL_75_DEGREES = std::bit_cast<f32>(0x3FA78D36u);

// The 272-byte frame: L at +112 (four rows), the scale vector +176, s0 (object) +224, s1 (slot)
// +228, s2 (part) +232, s3 (blend) +236, s4 (colour selector, then alpha) +240, s5-s7 (c0-c2)
// +244 to +252, ra +256, V +260, U +264, the keyed colour bytes +268.
constexpr u32 FRAME_SIZE = 272;
constexpr u32 FRAME_L = 112, FRAME_SCALE = 176, FRAME_V = 260, FRAME_U = 264, FRAME_COLOUR = 268;

f32 ld(u32 address) { return psp_load_float(address); }
// Gives the address of a field, not its value. It follows s0, which must still hold the object
// after each guest call.
u32 obj(u32 field) { return kit::reg(R_S0) + field; }
// The halfword is sign-extended but carried as unsigned, so a caller has to go through as_signed
// before it divides or converts to float.
u32 age() { return kit::sext16(psp_load_u16(obj(MANAGED_CLASS02_AGE))); }
// Signed division truncates toward zero: ages 6 and 7 both give 3, and a part chosen by it changes
// every second step of the age.
u32 half_age() { return static_cast<u32>(kit::as_signed(age()) / 2); }

// 65536 units make a full turn, and the mask drops whole turns. For example 0x4000 is 90 degrees,
// or a quarter of TWO_PI. The chain of divisions should keep its order, since another order can
// round differently.
f32 radians(u32 halfword) { return static_cast<f32>(halfword & 0xFFFF) * 360.0f / 65536.0f / 360.0f * TWO_PI; }

// Returns a copy of the matrix in the frame; a change to it takes effect only through store_local.
mm::mat4 local() { return mm::load(kit::reg(R_SP) + FRAME_L); }
void store_local(const mm::mat4& l) { mm::store(kit::reg(R_SP) + FRAME_L, l); }

// L = the identity with the scale vector on its diagonal.
void local_from_scale() {
  const u32 s = kit::reg(R_SP) + FRAME_SCALE;
  // Overwrites all of L, so it must run after the scale vector is final and before the first turn.
  store_local(mm::scale(ld(s), ld(s + 4), ld(s + 8)));
}
void set_scale(f32 x, f32 y, f32 z) {
  const u32 s = kit::reg(R_SP) + FRAME_SCALE;
  psp_store_float(s, x);
  psp_store_float(s + 4, y);
  psp_store_float(s + 8, z);
  psp_store_float(s + 12, 1.0f);
}
// Each turn is combined with what L already holds, so the order of the calls in a case is the
// order of its rotations and cannot be swapped freely.
void turn(const mm::mat4& r) { store_local(mm::rotate3(local(), r)); }
// L3 x K, K the camera's view rows; the fourth floats of rows 0-2 are kept.
void face_camera() {
  const u32 k = psp_load_u32(CAMERA_PTR) + CAMERA_TO_WORLD;
  const mm::mat4 l = local();
  // The result starts as a copy and is kept apart from l, because each product needs the whole old
  // row and writing in place would spoil the later columns.
  mm::mat4 out = l;
  for (u32 i = 0; i < 3; ++i) {
    for (u32 j = 0; j < 3; ++j) {
      out.at(i, j) = l.at(i, 0) * ld(k + 4 * j) + l.at(i, 1) * ld(k + 16 + 4 * j) + l.at(i, 2) * ld(k + 32 + 4 * j);
    }
  }
  store_local(out);
}
void offsets(f32 u, f32 v) {
  psp_store_float(kit::reg(R_SP) + FRAME_U, u);
  psp_store_float(kit::reg(R_SP) + FRAME_V, v);
}
// Selects the case's own colour in s4, which stops the tail from loading s5 to s7 out of the
// table. A case may lower those three afterwards.
void white() {
  kit::reg(R_S4) = COLOUR_SET;
  kit::reg(R_S5) = 255;
  kit::reg(R_S6) = 255;
  kit::reg(R_S7) = 255;
}

}  // namespace

// 0x09c5a608 class02_draw (virtual +20): a0 object; its slot into the render queue at layer
// +96. 16-byte frame: ra +12.
constexpr kit::frame_layout CLASS02_DRAW_FRAME{16, {{R_RA, 12}}};
KIT_BODY(class02_draw) {
  KIT_BEGIN(class02_draw);
  KIT_FRAME_OPEN(CLASS02_DRAW_FRAME);
  // An object without a slot queues nothing.
  if (psp_load_u32(reg(R_A0) + MANAGED_OBJECT_SLOTS) != 0) {
    reg(R_A1) = psp_load_u8(reg(R_A0) + MANAGED_CLASS02_RENDER_LAYER);
    reg(R_A2) = psp_load_u32(reg(R_A0) + MANAGED_OBJECT_SLOTS);
    reg(R_A3) = reg(R_A2) + MANAGED_SLOT_POSITION;
    reg(R_T0) = 0;
    // a0 is replaced last, since the loads above still reach the object through it.
    reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
    KIT_CALL_NOADDR(1, eboot::draw_list_insert);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// kind_group(+64) into the colour selector s4.
#define CLASS02_KIND_TINT(N)                             \
  do {                                                   \
    reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);        \
    reg(R_A1) = psp_load_u8(obj(MANAGED_CLASS02_KIND));          \
    KIT_CALL_NOADDR(N, kind_group);                      \
    reg(R_S4) = reg(R_V0);                               \
  } while (0)

// 0x09c59438 class02_draw_element (virtual +16): a0 object, a1 slot. The cases and the tail
// share the frame above. Variants from 13 have no case: they draw nothing and only restore the
// GE state (the guest would draw with whatever its registers held).
constexpr kit::frame_layout CLASS02_DRAW_ELEMENT_FRAME{
    FRAME_SIZE, {{R_RA, 256}, {R_S7, 252}, {R_S6, 248}, {R_S5, 244}, {R_S4, 240}, {R_S3, 236}, {R_S2, 232}, {R_S1, 228},
         {R_S0, 224}}};
// The jump table holds guest addresses, so each inner entry here needs a KIT_LABEL of the same
// address in the body for the jump to land on.
KIT_ENTRIES(class02_draw_element, inner(0x09c594a0), inner(0x09c59700), inner(0x09c59908), inner(0x09c59b18),
            inner(0x09c59cc8), inner(0x09c59dfc), inner(0x09c59f28), inner(0x09c59fe4), inner(0x09c5a1f4),
            inner(0x09c5a370));
KIT_BODY(class02_draw_element) {
  KIT_BEGIN(class02_draw_element);
  KIT_FRAME_OPEN(CLASS02_DRAW_ELEMENT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  // Zero offsets and normal blending are the defaults. A case that sets neither relies on them, so
  // they have to be stored before the jump.
  offsets(0.0f, 0.0f);
  reg(R_S3) = BLEND_NORMAL;
  // The bound is checked before the table is indexed: variant 12 reads the last entry, and 13 goes
  // straight to the reset.
  if (psp_load_u8(obj(MANAGED_OBJECT_VARIANT)) < CLASS02_DRAW_CASE_COUNT) {
    KIT_JUMP(psp_load_u32(CLASS02_DRAW_CASES + 4 * psp_load_u8(obj(MANAGED_OBJECT_VARIANT))));
  }
  goto reset;

  KIT_LABEL(0x09c594a0);  // class02_draw_case_scroll
  ge_emit(GE_ALPHA_HALF);
  set_scale(1.0f, 1.0f, 1.0f);
  // Variant 0 keeps a scale of 1. Another variant has its vector passed to the guest call in the
  // frame, and this must happen before local_from_scale reads the vector.
  if (psp_load_u8(obj(MANAGED_OBJECT_VARIANT)) != 0) {
    reg(R_A1) = reg(R_SP) + FRAME_SCALE;
    KIT_CALL_NOADDR(1, vec_scale_by_0_3);
  }
  local_from_scale();
  // The two bytes form one 16-bit angle with +42 as the high half: 0x40 and 0x80 give 0x4080,
  // about 90.7 degrees.
  turn(mm::rot_z(radians(psp_load_u8(obj(MANAGED_OBJECT_BYTE_42)) * 256 + psp_load_u8(obj(MANAGED_OBJECT_BYTE_43)))));
  turn(mm::rot_y(radians(psp_load_u16(obj(MANAGED_CLASS02_ANGLE)))));
  reg(R_S2) = half_age();
  offsets(0.0f, static_cast<f32>(psp_load_u8(obj(MANAGED_OBJECT_VARIANT))) * 0.125f);
  if (psp_load_u8(obj(MANAGED_OBJECT_VARIANT)) == 0) {
    white();
  } else {
    CLASS02_KIND_TINT(2);
  }
  goto tail;

  KIT_LABEL(0x09c59700);  // class02_draw_case_stretched
  ge_emit(GE_ALPHA_HALF);
  // The z axis gets seven times the scale of the other two: a size of 2 gives 0.2, 0.2 and 1.4.
  set_scale(0.1f * ld(obj(MANAGED_OBJECT_SIZE)), 0.1f * ld(obj(MANAGED_OBJECT_SIZE)), 0.7f * ld(obj(MANAGED_OBJECT_SIZE)));
  local_from_scale();
  turn(mm::rot_z(radians(psp_load_u16(obj(MANAGED_CLASS02_ANGLE)))));
  // A byte angle is shifted into the high half of the 16-bit range, so it turns in 256 steps of
  // about 1.4 degrees.
  turn(mm::rot_x(radians(psp_load_u8(obj(MANAGED_OBJECT_BYTE_42)) << 8)));
  turn(mm::rot_y(radians(psp_load_u8(obj(MANAGED_OBJECT_BYTE_43)) << 8)));
  reg(R_S2) = half_age();
  offsets(0.75f, 0.25f);
  white();
  goto tail;

  KIT_LABEL(0x09c59908);  // class02_draw_case_turned3
  ge_emit(GE_ALPHA_THREE_QUARTERS);
  set_scale(ld(obj(MANAGED_OBJECT_SIZE)), ld(obj(MANAGED_OBJECT_SIZE)), ld(obj(MANAGED_OBJECT_SIZE)));
  local_from_scale();
  turn(mm::rot_z(radians(psp_load_u8(obj(MANAGED_OBJECT_BYTE_42)) << 8)));
  turn(mm::rot_x(radians(psp_load_u8(obj(MANAGED_OBJECT_BYTE_43)) << 8)));
  turn(mm::rot_y(radians(psp_load_u16(obj(MANAGED_CLASS02_ANGLE)))));
  reg(R_S2) = kit::add(half_age(), 97);
  // A nonzero byte +41 leaves the zero offsets stored on entry.
  if (psp_load_u8(obj(MANAGED_OBJECT_BYTE_41)) == 0) offsets(0.75f, 0.25f);
  CLASS02_KIND_TINT(3);
  goto tail;

  KIT_LABEL(0x09c59b18);  // class02_draw_case_facing_roll
  ge_emit(GE_ALPHA_ABOVE_ZERO);
  {
    // Only the value 1 selects the full size with additive blending and white. Any other value
    // draws at 0.3 of the size with normal blending and the kind's tint.
    const bool flagged = psp_load_u8(obj(MANAGED_OBJECT_BYTE_42)) == 1;
    const f32 s = flagged ? ld(obj(MANAGED_OBJECT_SIZE)) : 0.3f * ld(obj(MANAGED_OBJECT_SIZE));
    set_scale(s, s, s);
    local_from_scale();
    // The roll goes into L before the camera rows are multiplied in; the opposite order would give
    // a different matrix.
    turn(mm::rot_z(radians(psp_load_u16(obj(MANAGED_CLASS02_ANGLE)))));
    face_camera();
    reg(R_S2) = kit::add(half_age(), 27);
    if (flagged) {
      offsets(0.125f, 0.0f);
      reg(R_S3) = BLEND_ADDITIVE;
      white();
      goto tail;
    }
  }
  CLASS02_KIND_TINT(4);
  goto tail;

  KIT_LABEL(0x09c59cc8);  // class02_draw_case_yaw
  ge_emit(GE_ALPHA_HALF);
  set_scale(ld(obj(MANAGED_OBJECT_SIZE)), ld(obj(MANAGED_OBJECT_SIZE)), ld(obj(MANAGED_OBJECT_SIZE)));
  local_from_scale();
  turn(mm::rot_y(radians(psp_load_u16(obj(MANAGED_CLASS02_ANGLE)))));
  reg(R_S2) = psp_load_u8(obj(MANAGED_OBJECT_VARIANT)) == 5 ? 53 : 76;
  // The V offset slides by 0.125 over 24 steps of the age, so age 6 gives 0.03125.
  offsets(0.0f, static_cast<f32>(kit::as_signed(age())) * (0.125f / 24.0f));
  white();
  goto tail;

  KIT_LABEL(0x09c59dfc);  // class02_draw_case_keyed_scale
  ge_emit(GE_ALPHA_ABOVE_ZERO);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = KEYED_SCALES;
  reg(R_A2) = reg(R_SP) + FRAME_SCALE;
  // The key position is a float, so an odd age falls between two whole positions: age 7 asks for
  // 3.5, where half_age would give 3.
  guest_regs.f[12] = static_cast<f32>(kit::as_signed(age())) / 2.0f;
  KIT_CALL_NOADDR(5, eboot::key_lerp_vec3);
  for (u32 i = 0; i < 12; i += 4) {
    // The size is multiplied into the interpolated vector in place: (1, 2, 3) with size 2 becomes
    // (2, 4, 6) before the matrix is built.
    psp_store_float(reg(R_SP) + FRAME_SCALE + i, ld(reg(R_SP) + FRAME_SCALE + i) * ld(obj(MANAGED_OBJECT_SIZE)));
  }
  local_from_scale();
  face_camera();
  reg(R_S2) = kit::add(psp_load_u8(obj(MANAGED_OBJECT_BYTE_42)), 32);
  offsets(0.25f, 0.0f);
  reg(R_S3) = BLEND_ADDITIVE;
  white();
  goto tail;

  KIT_LABEL(0x09c59f28);  // class02_draw_case_facing
  ge_emit(GE_ALPHA_ABOVE_ZERO);
  set_scale(ld(obj(MANAGED_OBJECT_SIZE)), ld(obj(MANAGED_OBJECT_SIZE)), ld(obj(MANAGED_OBJECT_SIZE)));
  local_from_scale();
  face_camera();
  reg(R_S2) = 39;
  white();
  goto tail;

  KIT_LABEL(0x09c59fe4);  // class02_draw_case_grey
  ge_emit(GE_ALPHA_HALF);
  set_scale(ld(obj(MANAGED_OBJECT_SIZE)), ld(obj(MANAGED_OBJECT_SIZE)), ld(obj(MANAGED_OBJECT_SIZE)));
  local_from_scale();
  turn(mm::rot_x(radians(psp_load_u8(obj(MANAGED_OBJECT_BYTE_43)) << 8)));
  turn(mm::rot_y(radians(psp_load_u16(obj(MANAGED_CLASS02_ANGLE)))));
  turn(mm::rot_z(radians(psp_load_u8(obj(MANAGED_OBJECT_BYTE_42)) << 8)));
  reg(R_S2) = kit::add(half_age(), 134);
  white();
  // Variant 9 keeps the 255 set by white, 10 drops to 95 and the remaining one drops to 191. s4 is
  // untouched, so the tail accepts these values as they are.
  if (psp_load_u8(obj(MANAGED_OBJECT_VARIANT)) == 10) {
    reg(R_S5) = reg(R_S6) = reg(R_S7) = 95;
  } else if (psp_load_u8(obj(MANAGED_OBJECT_VARIANT)) != 9) {
    reg(R_S5) = reg(R_S6) = reg(R_S7) = 191;
  }
  goto tail;

  KIT_LABEL(0x09c5a1f4);  // class02_draw_case_keyed_colour
  ge_emit(GE_ALPHA_ABOVE_ZERO);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = KEYED_COLOURS;
  // This call takes a whole key position, so the half age is truncated: age 7 asks for 3.
  reg(R_A2) = kit::trunc_w(static_cast<f32>(kit::as_signed(age())) / 2.0f);
  reg(R_A3) = reg(R_SP) + FRAME_COLOUR;
  KIT_CALL_NOADDR(6, eboot::key_lerp_rgba);
  set_scale(ld(obj(MANAGED_OBJECT_SIZE)), ld(obj(MANAGED_OBJECT_SIZE)), ld(obj(MANAGED_OBJECT_SIZE)));
  local_from_scale();
  turn(mm::rot_z(ROLL_75_DEGREES));
  face_camera();
  reg(R_S2) = 0;
  reg(R_S3) = BLEND_ADDITIVE;
  // The colour bytes stay in the frame until the tail loads them. There is no jump here, so this
  // case has to remain directly in front of the tail.
  reg(R_S4) = COLOUR_KEYED;

tail:
  KIT_LABEL(0x09c5a370);  // class02_draw_tail
  {
    mm::mat4 l = local();
    // The position is written after all scaling and turning, so those steps cannot move the part
    // away from its slot.
    for (u32 j = 0; j < 3; ++j) l.at(3, j) = ld(reg(R_S1) + MANAGED_SLOT_POSITION + 4 * j);
    store_local(l);
  }
  // The shift keeps the upper 24 bits of the float: 0.125 is 0x3E000000 and yields 0x4A3E0000.
  ge_emit(GE_TEXTURE_U | (psp_load_u32(reg(R_SP) + FRAME_U) >> 8));
  ge_emit(GE_TEXTURE_V | (psp_load_u32(reg(R_SP) + FRAME_V) >> 8));
  // The keyed selector needs its own test first. It is negative too, and the other branch would
  // leave s5 to s7 as they were.
  if (reg(R_S4) == COLOUR_KEYED) {
    reg(R_S5) = psp_load_u8(reg(R_SP) + FRAME_COLOUR);
    reg(R_S6) = psp_load_u8(reg(R_SP) + FRAME_COLOUR + 1);
    reg(R_S7) = psp_load_u8(reg(R_SP) + FRAME_COLOUR + 2);
    // s4 changes its meaning here from selector to alpha, so it is loaded last in the keyed
    // branch, and the other branch sets it to 255 only after its table lookup.
    reg(R_S4) = psp_load_u8(reg(R_SP) + FRAME_COLOUR + 3);
  } else {
    if (kit::as_signed(reg(R_S4)) >= 0) {
      // Each group takes four bytes of the table and the first three are used: group 6 reads
      // offsets 24 to 26.
      reg(R_S5) = psp_load_u8(COLOUR_GROUP_TABLE + 4 * reg(R_S4));
      reg(R_S6) = psp_load_u8(COLOUR_GROUP_TABLE + 4 * reg(R_S4) + 1);
      reg(R_S7) = psp_load_u8(COLOUR_GROUP_TABLE + 4 * reg(R_S4) + 2);
    }
    reg(R_S4) = 255;
  }
  reg(R_A0) = reg(R_SP) + FRAME_L;
  reg(R_A1) = psp_load_u32(obj(MANAGED_OBJECT_MODEL)) + 16;
  KIT_CALL_NOADDR(7, eboot::world_matrix_scaled_load);
  reg(R_A0) = psp_load_u32(obj(MANAGED_OBJECT_MODEL));
  // The part setters get 16 bits of the part number while model_draw gets 8, so the two agree only
  // for parts up to 255.
  reg(R_A1) = reg(R_S2) & 0xFFFF;
  reg(R_A2) = reg(R_S3);
  KIT_CALL_NOADDR(8, eboot::model_set_word4);
  reg(R_A0) = psp_load_u32(obj(MANAGED_OBJECT_MODEL));
  reg(R_A1) = reg(R_S2) & 0xFFFF;
  reg(R_A2) = reg(R_S5);
  reg(R_A3) = reg(R_S6);
  reg(R_T0) = reg(R_S7);
  KIT_CALL_NOADDR(9, eboot::model_part_color2_set);
  reg(R_A0) = psp_load_u32(obj(MANAGED_OBJECT_MODEL));
  reg(R_A1) = reg(R_S2) & 0xFFFF;
  reg(R_A2) = reg(R_S4);
  KIT_CALL_NOADDR(10, eboot::model_part_alpha_set);
  reg(R_A0) = psp_load_u32(obj(MANAGED_OBJECT_MODEL));
  reg(R_A1) = 0;
  reg(R_A2) = psp_load_u32(obj(MANAGED_OBJECT_DRAW_RECORD));
  reg(R_A3) = reg(R_S2) & 0xFF;
  KIT_CALL_NOADDR(11, eboot::model_draw);
  // Variant 0 draws the same part a second time. Only the matrix is loaded again; the blend,
  // colour and alpha calls are not repeated.
  if (psp_load_u8(obj(MANAGED_OBJECT_VARIANT)) == 0) {
    {
      // Half a turn about z: Rz(pi) x L3 (the rows of L3 are mixed, rows 0 and 1 reversed).
      const mm::mat4 r = mm::rot_z(PI);
      const mm::mat4 l = local();
      mm::mat4 out = l;
      // Row 3 is left out, so the second copy keeps the slot's position. A diagonal of (1, 1, 1)
      // becomes (-1, -1, 1).
      for (u32 i = 0; i < 3; ++i) {
        for (u32 j = 0; j < 3; ++j) out.at(i, j) = r.at(i, 0) * l.at(0, j) + r.at(i, 1) * l.at(1, j) + r.at(i, 2) * l.at(2, j);
      }
      store_local(out);
    }
    reg(R_A0) = reg(R_SP) + FRAME_L;
    reg(R_A1) = psp_load_u32(obj(MANAGED_OBJECT_MODEL)) + 16;
    KIT_CALL_NOADDR(12, eboot::world_matrix_scaled_load);
    reg(R_A0) = psp_load_u32(obj(MANAGED_OBJECT_MODEL));
    reg(R_A1) = 0;
    reg(R_A2) = psp_load_u32(obj(MANAGED_OBJECT_DRAW_RECORD));
    reg(R_A3) = reg(R_S2) & 0xFF;
    KIT_CALL_NOADDR(13, eboot::model_draw);
  }
reset:
  // Every path through the function ends here, so zero texture offsets and the half alpha test are
  // back in force before the frame is closed.
  ge_emit(GE_TEXTURE_U);
  ge_emit(GE_TEXTURE_V);
  ge_emit(GE_ALPHA_HALF);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
