// The placement of a joint-trail point (class 0x05): its base matrix from the owner's joint 14
// or 18, turned and scaled by the mode and the owner's entry, and its local offset. Game code:
// only with the CPU token.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_sub.h"

#include "game/eboot/model_world/matrix.h"
#include "game/game_sub/managed_objects/class05_trail.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

namespace mm = eboot::model_math;

constexpr u32 PLACEMENT_ENTRY_SIZE = 64;
constexpr u32 JOINT_14_BIT = 0x800;
constexpr u32 JOINT_14 = 14, JOINT_18 = 18;
constexpr u32 MODE_JOINT14_ONLY = 1;
constexpr f32 PI = std::bit_cast<f32>(0x40490FDBu);
constexpr f32 STRETCH_MODES_5_6 = 2.1f;
constexpr f32 STRETCH_MODE_4 = 1.5f;

f32 ld(u32 address) { return psp_load_float(address); }

// Whether slot i of an object with an entry takes the joint-14 variant.
bool joint14_variant(u32 object, u32 i) {
  const u32 mode = psp_load_u8(object + MANAGED_OBJECT_VARIANT);
  return mode == MODE_JOINT14_ONLY || (mode == CLASS05_MODE_PERMANENT && (i & 0xFFFF) == 0);
}

// out = out . R on the axes taken as columns: axis j = sum over k of axis k x R[k][j].
void turn_axes(u32 out, const f32 r[3][3]) {
  f32 axes[3][3];
  for (u32 k = 0; k < 3; ++k) {
    for (u32 c = 0; c < 3; ++c) axes[k][c] = ld(out + 16 * k + 4 * c);
  }
  for (u32 j = 0; j < 3; ++j) {
    for (u32 c = 0; c < 3; ++c) psp_store_float(out + 16 * j + 4 * c, axes[0][c] * r[0][j] + axes[1][c] * r[1][j] + axes[2][c] * r[2][j]);
  }
}
void half_turn_z(u32 out) {
  const f32 c = mm::cos(PI), s = mm::sin(PI);
  const f32 r[3][3] = {{c, -s, 0.0f}, {s, c, 0.0f}, {0.0f, 0.0f, 1.0f}};
  turn_axes(out, r);
}
void half_turn_y(u32 out) {
  const f32 c = mm::cos(PI), s = mm::sin(PI);
  const f32 r[3][3] = {{c, 0.0f, s}, {0.0f, 1.0f, 0.0f}, {-s, 0.0f, c}};
  turn_axes(out, r);
}
void scale_axis(u32 out, u32 axis, f32 factor) {
  for (u32 c = 0; c < 3; ++c) psp_store_float(out + 16 * axis + 4 * c, ld(out + 16 * axis + 4 * c) * factor);
}

}  // namespace

// 0x09c60b50 class05_slot_offset: a0 object, a1 out quad, a2 slot index; the entry's offset of
// the slot's variant, or the mode's offset (x, y, z only) without an entry.
KIT_BODY(class05_slot_offset) {
  KIT_ENTER(class05_slot_offset);
  {
    const u32 entry = kit::sext16(psp_load_u16(reg(R_A0) + MANAGED_CLASS05_ENTRY_INDEX));
    if (entry != 0xFFFFFFFF) {
      const u32 from = PLACEMENT_ENTRIES + kit::mul(entry, PLACEMENT_ENTRY_SIZE) + (joint14_variant(reg(R_A0), reg(R_A2)) ? 0 : 32);
      for (u32 i = 0; i < 16; i += 4) psp_store_u32(reg(R_A1) + i, psp_load_u32(from + i));
    } else {
      const u32 from = MODE_OFFSETS + 12 * psp_load_u8(reg(R_A0) + MANAGED_OBJECT_VARIANT);
      for (u32 i = 0; i < 12; i += 4) psp_store_u32(reg(R_A1) + i, psp_load_u32(from + i));
    }
  }
  KIT_RETURN();
}

// 0x09c60728 class05_slot_matrix: a0 object, a1 out (4 x 4), a2 slot index; the owner's joint
// matrix of the slot's variant, turned and scaled. 176-byte frame: s0 (object) +144, s1 (out)
// +148, s2 (index) +152, ra +172.
constexpr kit::frame_layout CLASS05_SLOT_MATRIX_FRAME{176, {{R_RA, 172}, {R_S2, 152}, {R_S1, 148}, {R_S0, 144}}};
KIT_BODY(class05_slot_matrix) {
  KIT_BEGIN(class05_slot_matrix);
  KIT_FRAME_OPEN(CLASS05_SLOT_MATRIX_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  {
    const u32 entry = kit::sext16(psp_load_u16(reg(R_S0) + MANAGED_CLASS05_ENTRY_INDEX));
    const u32 mode = psp_load_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT);
    const u32 owner = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER);
    if (entry != 0xFFFFFFFF) {
      reg(R_A1) = joint14_variant(reg(R_S0), reg(R_S2)) ? JOINT_14 : JOINT_18;
    } else if (mode == 5 || mode == 6) {
      reg(R_A1) = JOINT_14;
    } else if (mode == 4) {
      reg(R_A1) = JOINT_18;
    } else {
      reg(R_A1) = (psp_load_u32(owner + PLAYER_CHARACTER_MAIN_FLAGS) & JOINT_14_BIT) != 0 ? JOINT_14 : JOINT_18;
    }
    reg(R_A0) = owner;
  }
  KIT_CALL_NOADDR(1, eboot::actor_joint_plus208);
  for (u32 i = 0; i < 64; i += 4) psp_store_u32(reg(R_S1) + i, psp_load_u32(reg(R_V0) + i));
  {
    const u32 entry = kit::sext16(psp_load_u16(reg(R_S0) + MANAGED_CLASS05_ENTRY_INDEX));
    const u32 mode = psp_load_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT);
    if (entry != 0xFFFFFFFF) {
      const bool j14 = joint14_variant(reg(R_S0), reg(R_S2));
      if (!j14) half_turn_z(reg(R_S1));
      const u32 sc = PLACEMENT_ENTRIES + kit::mul(entry, PLACEMENT_ENTRY_SIZE) + (j14 ? 16 : 48);
      for (u32 axis = 0; axis < 3; ++axis) scale_axis(reg(R_S1), axis, ld(sc + 4 * axis));
    } else if (mode == 5 || mode == 6) {
      scale_axis(reg(R_S1), 2, STRETCH_MODES_5_6);
    } else if (mode == 4) {
      half_turn_y(reg(R_S1));
      scale_axis(reg(R_S1), 2, STRETCH_MODE_4);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
