// Where on an entity a class-0x14 effect starts: point N of the entity (a joint, a point ahead,
// beside or behind it, on the floor or at its base height), picked by the point index and the
// caller's selector through two case tables of the overlay's data, and the point's ground code
// from its floor snap. Game thread only.
//
// Registers across the blocks: s3 the output vector, s2 the entity, s7 the point index as
// passed, s4 its low byte, s1 the selector, s0 1 when task codes may be set (the selector byte
// after the selector dispatch), s6 the caller's extra vector, fp 1 to keep the point's y, s5 the
// task code.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/class0d_point_steps.h"
#include "game/game_sub/object_classes_2/class14.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_object.h"
#include "game_records/game_sub/point_selector_cases.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

using class14::kind_in;
using class14::owner_kind_group_a;
using class14::owner_kind_group_b;

constexpr u32 POINT_INDICES = 34;
constexpr u32 NO_TASK_CODES = 0x80;  // the selector byte's bit
constexpr u32 KIND_BIG = 82;

// The frame (192 bytes): a vector +48, a joint matrix +64, s0 +8, s1..s7 +12..+36, fp +40,
// ra +44.
constexpr u32 POINT_FRAME = 192, POINT_VECTOR = 48, POINT_MATRIX = 64;

u32 sp() { return kit::reg(R_SP); }
u32 out() { return kit::reg(R_S3); }
u32 entity() { return kit::reg(R_S2); }
u32 index_byte() { return kit::reg(R_S4) & 0xFF; }
u32 selector() { return kit::reg(R_S1) & 0xFF; }
u32 kind() { return psp_load_u8(entity() + GAME_ACTOR_KIND_BYTE); }
f32 base_height() { return psp_load_float(entity() + GAME_ACTOR_GROUND_HEIGHT); }
f32 outf(u32 i) { return psp_load_float(out() + 4 * i); }
void set_out(u32 i, f32 v) { psp_store_float(out() + 4 * i, v); }

// The entity's position at its base height.
void position_at_base() {
  set_out(0, psp_load_float(entity() + GAME_ACTOR_POSITION));
  set_out(1, base_height());
  set_out(2, psp_load_float(entity() + GAME_ACTOR_POSITION + 8));
}
// The offset (x, y, z) turned by the entity's yaw, added to the output's x and z (and y).
void add_yawed(f32 x, f32 y, f32 z, bool with_y) {
  f32 d[3];
  class0d_points::yaw_offset(entity(), x, y, z, d);
  set_out(0, outf(0) + d[0]);
  if (with_y) set_out(1, outf(1) + d[1]);
  set_out(2, outf(2) + d[2]);
}
// The output's x, y, z = the frame's matrix position plus the offset through its axes.
void matrix_point(f32 x, f32 y, f32 z) {
  const u32 m = sp() + POINT_MATRIX;
  f32 d[3];
  class0d_points::frame_offset(m, x, y, z, d);
  for (u32 i = 0; i < 3; ++i) set_out(i, psp_load_float(m + 48 + 4 * i) + d[i]);
}
// The joint of kind group B (51) or of any other kind (36).
u32 axis_joint() { return owner_kind_group_b(kind()) ? 51 : 36; }
// The joint chosen by kind and selector in point_case_kind_joint, or 0 for the position; -1
// for a kind no row names.
s32 kind_joint(u32 k, u32 sel) {
  if (k == 55) return sel == 40 ? 2 : sel == 39 ? 6 : sel == 38 ? 10 : 0;
  if (kind_in(k, {65, 64, 60, 54})) return sel == 29 || sel == 25 ? 31 : 0;
  if (kind_in(k, {87, 67, 73, 66, 86, 48})) return sel == 37 ? 13 : sel == 24 ? 11 : sel == 21 ? 12 : 0;
  if (kind_in(k, {62, 61, 89, 53, 85, 52, 84, 51})) return sel == 20 ? 4 : sel == 17 ? 14 : sel == 19 ? 16 : 0;
  if (owner_kind_group_b(k)) return sel == 0 ? 31 : 19;
  return -1;
}

}  // namespace

// The floor's height under the output, as its y. N numbers the call.
#define C14P_FLOOR(N)                                     \
  do {                                                    \
    reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);          \
    reg(R_A1) = out();                                    \
    KIT_CALL_NOADDR(N, collision_floor_height_below);     \
    set_out(1, guest_regs.f[0]);                          \
  } while (0)

// Joint J's matrix copied into the frame. N numbers the call.
#define C14P_MATRIX(N, J)                                                                        \
  do {                                                                                           \
    reg(R_A0) = entity();                                                                        \
    reg(R_A1) = (J);                                                                             \
    KIT_CALL_NOADDR(N, eboot::actor_joint_plus208);                                              \
    for (u32 i = 0; i < 64; i += 4) psp_store_u32(sp() + POINT_MATRIX + i, psp_load_u32(reg(R_V0) + i)); \
  } while (0)

// One of the 27 one-joint cases at ADDRESS: joint J, then the keep-y join.
#define C14P_JOINT_CASE(N, ADDRESS, J) \
  KIT_LABEL(ADDRESS);                  \
  KIT_CALL_NOADDR_WITH(N, eboot::model_joint_position_get, entity(), out(), J); \
  goto keep_y

// 0x09c8fd00 entity_point_position_get: a0 the output vector, a1 the entity, a2 the point index,
// a3 the selector (bit 7: no task codes), t0 an extra vector or 0; v0 the point's ground code
// (s16) or 0. A point index of 34 or more computes nothing and only snaps the caller's vector.
constexpr kit::frame_layout ENTITY_POINT_POSITION_GET_FRAME{
    POINT_FRAME, {{R_RA, 44}, {R_FP, 40}, {R_S7, 36}, {R_S6, 32}, {R_S5, 28}, {R_S4, 24}, {R_S3, 20}, {R_S2, 16},
         {R_S1, 12}, {R_S0, 8}}};
KIT_ENTRIES(entity_point_position_get, inner(0x09c8fd94), inner(0x09c90350), inner(0x09c90380), inner(0x09c9043c),
            inner(0x09c9051c), inner(0x09c90534), inner(0x09c9054c), inner(0x09c90564), inner(0x09c9057c),
            inner(0x09c90594), inner(0x09c905ac), inner(0x09c905c4), inner(0x09c905dc), inner(0x09c905f4),
            inner(0x09c9060c), inner(0x09c90624), inner(0x09c9063c), inner(0x09c90654), inner(0x09c9066c),
            inner(0x09c90684), inner(0x09c9069c), inner(0x09c906b4), inner(0x09c906cc), inner(0x09c906e4),
            inner(0x09c906fc), inner(0x09c90714), inner(0x09c9072c), inner(0x09c90744), inner(0x09c9075c),
            inner(0x09c90774), inner(0x09c9078c), inner(0x09c907a4), inner(0x09c907a8), inner(0x09c90884),
            inner(0x09c90888), inner(0x09c9089c), inner(0x09c908d8), inner(0x09c908f4), inner(0x09c90a2c),
            inner(0x09c90b14), inner(0x09c90c64), inner(0x09c90e98), inner(0x09c90eb4), inner(0x09c90fc8),
            inner(0x09c910f8), inner(0x09c911f0), inner(0x09c912ac), inner(0x09c912b0), inner(0x09c912ec));
KIT_BODY(entity_point_position_get) {
  KIT_BEGIN(entity_point_position_get);
  KIT_FRAME_OPEN(ENTITY_POINT_POSITION_GET_FRAME);
  reg(R_S3) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  reg(R_S7) = reg(R_A2);
  reg(R_S4) = reg(R_A2) & 0xFF;
  reg(R_S6) = reg(R_T0);
  reg(R_FP) = 0;
  reg(R_S5) = 0;
  if ((reg(R_A3) & NO_TASK_CODES) != 0) {
    reg(R_S0) = 0;
    reg(R_S1) = reg(R_A3) & 0x7F;
  } else {
    reg(R_S0) = 1;
    reg(R_S1) = reg(R_A3) & 0xFF;
  }
  if (index_byte() < POINT_INDICES) KIT_JUMP(psp_load_u32(CLASS14_POINT_POINT_CASES + 4 * index_byte()));
  goto tail_join;

  KIT_LABEL(0x09c8fd94);  // point_case_kind_joint
  if (psp_load_u8(entity() + GAME_ACTOR_CATEGORY) != 1) {
    KIT_CALL_NOADDR_WITH(1, eboot::model_joint_position_get, entity(), out(), 0);
    goto tail_join;
  }
  if (kind_joint(kind(), selector()) >= 0) {
    if (kind_joint(kind(), selector()) == 0) {
      position_at_base();
      goto tail_join;
    }
    KIT_CALL_NOADDR_WITH(2, eboot::model_joint_position_get, entity(), out(),
                         static_cast<u32>(kind_joint(kind(), selector())));
    set_out(1, base_height());
    goto tail_join;
  }
  if (selector() == 9) {
    KIT_CALL_NOADDR_WITH(3, eboot::model_joint_position_get, entity(), out(), 4);
    set_out(1, base_height());
  } else {
    position_at_base();
  }
  if (reg(R_S0) == 1 && (kind() == 88 || kind() == 76 || owner_kind_group_a(kind())) &&
      (index_byte() == 11 || index_byte() == 9 || index_byte() == 1)) {
    reg(R_A0) = kind();
    KIT_CALL_NOADDR(4, kind_in_set_a);
    {
      const bool in_set = (reg(R_V0) & 0xFF) != 0;
      if (index_byte() == 11) reg(R_S5) = !in_set ? 38 : kind() == KIND_BIG ? 53 : 45;
      if (index_byte() == 9) reg(R_S5) = in_set ? 46 : 39;
      if (index_byte() == 1) reg(R_S5) = in_set ? 44 : 33;
    }
  }
  goto tail_join;

  KIT_LABEL(0x09c90350);  // point_case_by_selector
  reg(R_S0) = selector();
  if (kit::sub(selector(), POINT_SELECTOR_CASES_FIRST) < POINT_SELECTOR_CASES_COUNT) {
    KIT_JUMP(psp_load_u32(CLASS14_POINT_SELECTOR_CASES + POINT_SELECTOR_CASES_CASES + 4 * kit::sub(selector(), POINT_SELECTOR_CASES_FIRST)));
  }
  reg(R_V0) = 2;
  goto joint20_or_26;

  KIT_LABEL(0x09c90380);  // point_case_joint10_ahead
  KIT_CALL_NOADDR_WITH(5, eboot::model_joint_position_get, entity(), out(), 10);
  add_yawed(0.0f, 0.0f, 20.0f, false);
  goto keep_y;

  KIT_LABEL(0x09c9043c);  // point_case_side
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(out() + i, psp_load_u32(entity() + GAME_ACTOR_POSITION + i));
  add_yawed(index_byte() == 2 ? -85.0f : 85.0f, 0.0f, 0.0f, true);
  reg(R_FP) = 1;
  goto keep_y;

  // point_case_joint: one joint each.
  C14P_JOINT_CASE(6, 0x09c9051c, 2);
  C14P_JOINT_CASE(7, 0x09c90534, 30);
  C14P_JOINT_CASE(8, 0x09c9054c, 25);
  C14P_JOINT_CASE(9, 0x09c90564, 2);
  C14P_JOINT_CASE(10, 0x09c9057c, 1);
  C14P_JOINT_CASE(11, 0x09c90594, 23);
  C14P_JOINT_CASE(12, 0x09c905ac, 9);
  C14P_JOINT_CASE(13, 0x09c905c4, 27);
  C14P_JOINT_CASE(14, 0x09c905dc, 14);
  C14P_JOINT_CASE(15, 0x09c905f4, 6);
  C14P_JOINT_CASE(16, 0x09c9060c, 10);
  C14P_JOINT_CASE(17, 0x09c90624, 8);
  C14P_JOINT_CASE(18, 0x09c9063c, 13);
  C14P_JOINT_CASE(19, 0x09c90654, 26);
  C14P_JOINT_CASE(20, 0x09c9066c, 31);
  C14P_JOINT_CASE(21, 0x09c90684, 39);
  C14P_JOINT_CASE(22, 0x09c9069c, 18);
  C14P_JOINT_CASE(23, 0x09c906b4, 10);
  C14P_JOINT_CASE(24, 0x09c906cc, 6);
  C14P_JOINT_CASE(25, 0x09c906e4, 13);
  C14P_JOINT_CASE(26, 0x09c906fc, 31);
  C14P_JOINT_CASE(27, 0x09c90714, 41);
  C14P_JOINT_CASE(28, 0x09c9072c, 23);
  C14P_JOINT_CASE(29, 0x09c90744, 6);
  C14P_JOINT_CASE(30, 0x09c9075c, 9);
  C14P_JOINT_CASE(31, 0x09c90774, 8);
  C14P_JOINT_CASE(32, 0x09c9078c, 16);

  KIT_LABEL(0x09c907a4);  // point_case_selector_default
  reg(R_V0) = 2;
joint20_or_26:
  KIT_LABEL(0x09c907a8);  // point_case_joint20_or_26
  if (index_byte() != 2) {
    KIT_CALL_NOADDR_WITH(33, eboot::model_joint_position_get, entity(), out(), 20);
    goto keep_y;
  }
  KIT_CALL_NOADDR_WITH(34, eboot::model_joint_position_get, entity(), out(), 26);
  if (reg(R_S0) == 2) add_yawed(0.0f, 0.0f, -50.0f, false);
keep_y:
  KIT_LABEL(0x09c90884);  // point_join_keep_y
  reg(R_V0) = reg(R_FP) & 0xFF;
  KIT_LABEL(0x09c90888);  // point_join_base_y
  if (reg(R_V0) == 0) set_out(1, base_height());
  goto tail_join;

  KIT_LABEL(0x09c9089c);  // point_case_joint21_or_27_base
  KIT_CALL_NOADDR_WITH(35, eboot::model_joint_position_get, entity(), out(), selector() == 0 ? 21 : 27);
  set_out(1, base_height());
  goto tail_join;

  KIT_LABEL(0x09c908d8);  // point_case_joint27_base
  KIT_CALL_NOADDR_WITH(36, eboot::model_joint_position_get, entity(), out(), 27);
  set_out(1, base_height());
  goto tail_join;

  KIT_LABEL(0x09c908f4);  // point_case_ahead60_floor
  KIT_CALL_NOADDR_WITH(37, eboot::model_joint_position_get, entity(), out(),
                       index_byte() == 6 && kind_in(selector(), {54, 60, 64, 65}) ? 38 : 35);
  add_yawed(0.0f, 0.0f, 60.0f, true);
  C14P_FLOOR(38);
  goto tail_join;

  KIT_LABEL(0x09c90a2c);  // point_case_ahead30_floor
  KIT_CALL_NOADDR_WITH(39, eboot::model_joint_position_get, entity(), out(), 35);
  add_yawed(0.0f, 0.0f, 30.0f, true);
  C14P_FLOOR(40);
  goto tail_join;

  KIT_LABEL(0x09c90b14);  // point_case_ahead80_random_floor: x in the frame across the draw of z
  KIT_CALL_NOADDR_WITH(41, eboot::model_joint_position_get, entity(), out(), 35);
  KIT_CALL_NOADDR_WITH(42, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_float(sp() + POINT_VECTOR, 0.1f * static_cast<f32>(kit::as_signed(kit::sub(reg(R_V0) & 0x3FF, 512))));
  KIT_CALL_NOADDR_WITH(43, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  add_yawed(psp_load_float(sp() + POINT_VECTOR), 0.0f,
            80.0f + 0.1f * static_cast<f32>(kit::as_signed(kit::sub(reg(R_V0) & 0x3FF, 512))), false);
  C14P_FLOOR(44);
  set_out(1, outf(1) - 5.0f);
  goto tail_join;

  KIT_LABEL(0x09c90c64);  // point_case_kind_joint_floor
  if (selector() == 48 || selector() == 11) {
    KIT_CALL_NOADDR_WITH(45, eboot::model_joint_position_get, entity(), out(), selector() == 48 ? 25 : 30);
    C14P_FLOOR(46);
    goto tail_join;
  }
  if (owner_kind_group_a(kind())) {
    KIT_CALL_NOADDR_WITH(47, eboot::model_joint_position_get, entity(), out(), 41);
    C14P_FLOOR(48);
    if (reg(R_S0) != 0) {
      reg(R_A0) = kind();
      KIT_CALL_NOADDR(49, kind_in_set_a);
      reg(R_S5) = (reg(R_V0) & 0xFF) != 0 ? 48 : 32;
    }
  } else if (owner_kind_group_b(kind())) {
    KIT_CALL_NOADDR_WITH(50, eboot::model_joint_position_get, entity(), out(), 1);
    C14P_FLOOR(51);
  }
  goto tail_join;

  KIT_LABEL(0x09c90e98);  // point_case_position_base
  position_at_base();
  goto tail_join;

  KIT_LABEL(0x09c90eb4);  // point_case_joint_axis80
  C14P_MATRIX(52, axis_joint());
  matrix_point(0.0f, 0.0f, 80.0f * psp_load_float(entity() + MODEL_OBJECT_AXIS_FACTOR));
  goto tail_join;

  KIT_LABEL(0x09c90fc8);  // point_case_joint_axis50
  C14P_MATRIX(53, axis_joint());
  if (owner_kind_group_b(kind())) {
    matrix_point(0.0f, -23.7f, 151.9f);
  } else {
    matrix_point(0.0f, 0.0f, 50.0f * psp_load_float(entity() + MODEL_OBJECT_AXIS_FACTOR));
  }
  goto tail_join;

  KIT_LABEL(0x09c910f8);  // point_case_joint2_side65
  C14P_MATRIX(54, 2);
  {
    f32 d[3];
    class0d_points::yaw_offset(entity(), selector() == 0 ? -65.0f : 65.0f, 0.0f, 0.0f, d);
    set_out(0, psp_load_float(sp() + POINT_MATRIX + 48) + d[0]);
    set_out(2, psp_load_float(sp() + POINT_MATRIX + 56) + d[2]);
    set_out(1, base_height());
  }
  goto tail_join;

  KIT_LABEL(0x09c911f0);  // point_case_extra_offset
  if (entity() == 0) {
    for (u32 i = 0; i < 16; i += 4) psp_store_u32(out() + i, psp_load_u32(reg(R_S6) + i));
    goto tail_join;
  }
  KIT_CALL_NOADDR_WITH(55, eboot::model_joint_position_get, entity(), out(), selector());
  {
    f32 d[3];
    const u32 x = reg(R_S6);
    class0d_points::yaw_offset(entity(), psp_load_float(x), psp_load_float(x + 4), psp_load_float(x + 8), d);
    for (u32 i = 0; i < 3; ++i) set_out(i, outf(i) + d[i]);
    psp_store_u32(out() + 12, psp_load_u32(x + 12));
    set_out(1, base_height());
  }

tail_join:
  KIT_LABEL(0x09c912ac);  // point_join_tail
  reg(R_A2) = reg(R_S7);
  KIT_LABEL(0x09c912b0);  // point_tail: the floor snap, the task object
  reg(R_A0) = entity();
  reg(R_A1) = out();
  KIT_CALL_NOADDR(56, point_floor_snap);
  reg(R_S0) = kit::sext16(reg(R_V0));
  if (reg(R_S0) != 0 && kit::sext16(reg(R_S5)) != 0) {
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    reg(R_A1) = entity();
    reg(R_A2) = out();
    reg(R_A3) = kit::sext16(reg(R_S5));
    KIT_CALL_NOADDR(57, game_task::spawn_task_object_04);
  }
  KIT_LABEL(0x09c912ec);  // the result and the return
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
