// Rotation matrices for actors: a matrix combined with a rotation about one axis, the identity,
// and 16-bit angles in radians. Leaves, reached by guest address from the monster and stage
// overlays as well; only on the guest thread that holds the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"

namespace game::game_task {
namespace {

// Rows of a matrix read as 16-byte quads: from the address rounded down to 16.
constexpr u32 QUAD_MASK = ~15u;

struct Rows3 {
  f32 m[3][3];
};

// out = rotation rows A times the input's first three rows; only the nine 3x3 floats of the
// output are written, after the whole input has been read (a0 may be a1).
void combine(u32 out, u32 in, const Rows3& a) {
  const u32 base = in & QUAD_MASK;
  f32 src[3][3];
  for (u32 k = 0; k < 3; ++k) {
    for (u32 j = 0; j < 3; ++j) src[k][j] = psp_load_float(base + 16 * k + 4 * j);
  }
  for (u32 i = 0; i < 3; ++i) {
    for (u32 j = 0; j < 3; ++j) {
      const f32 sum = a.m[i][0] * src[0][j] + a.m[i][1] * src[1][j] + a.m[i][2] * src[2][j];
      psp_store_float(out + 16 * i + 4 * j, sum);
    }
  }
}

f32 angle_sin() { return vec::vsin(guest_regs.f[12]); }
f32 angle_cos() { return vec::vcos(guest_regs.f[12]); }

}  // namespace

// 0x09ab9d50 matrix_rotate_z
KIT_BODY(matrix_rotate_z) {
  KIT_ENTER(matrix_rotate_z);
  const f32 s = angle_sin(), c = angle_cos();
  combine(kit::reg(R_A0), kit::reg(R_A1), {{{c, s, 0.0f}, {-s, c, 0.0f}, {0.0f, 0.0f, 1.0f}}});
  KIT_RETURN();
}

// 0x09ab9e00 matrix_rotate_x
KIT_BODY(matrix_rotate_x) {
  KIT_ENTER(matrix_rotate_x);
  const f32 s = angle_sin(), c = angle_cos();
  combine(kit::reg(R_A0), kit::reg(R_A1), {{{1.0f, 0.0f, 0.0f}, {0.0f, c, s}, {0.0f, -s, c}}});
  KIT_RETURN();
}

// 0x09ab9eb0 matrix_rotate_y
KIT_BODY(matrix_rotate_y) {
  KIT_ENTER(matrix_rotate_y);
  const f32 s = angle_sin(), c = angle_cos();
  combine(kit::reg(R_A0), kit::reg(R_A1), {{{c, 0.0f, -s}, {0.0f, 1.0f, 0.0f}, {s, 0.0f, c}}});
  KIT_RETURN();
}

// 0x09ab9f60 psp_func_09AB9F60 (matrix_set_identity; the name is taken by 0x09b5e9c0)
KIT_BODY(psp_func_09AB9F60) {
  KIT_ENTER(psp_func_09AB9F60);
  const u32 out = kit::reg(R_A0) & QUAD_MASK;
  for (u32 i = 0; i < 16; ++i) psp_store_float(out + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
  KIT_RETURN();
}

// 0x09ab9f78 angles16_to_radians
KIT_BODY(angles16_to_radians) {
  KIT_ENTER(angles16_to_radians);
  for (u32 k = 0; k < 3; ++k) {
    const u32 h = psp_load_u16(kit::reg(R_A1) + 4 * k);
    psp_store_float(kit::reg(R_A0) + 4 * k, static_cast<f32>(h) * vec::ANGLE_UNIT);
  }
  psp_store_u32(kit::reg(R_A0) + 12, 0);
  KIT_RETURN();
}

}  // namespace game::game_task
