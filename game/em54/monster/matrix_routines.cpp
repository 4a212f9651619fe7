// The em54 overlay's own 3D helpers: turning a matrix's 3 x 3 block about one axis (the rotation
// on the left: out = R x in), the identity, and a triple of game angles in radians. Leaves; game
// thread only, while em54 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/em54.h"

#include "game/eboot/loader_3d/interface_pulse.h"

namespace game::em54 {
namespace {

using kit::reg;

f32 sine(f32 radians) { return eboot::pulse::vfpu_trig(eboot::pulse::VSIN, radians); }
f32 cosine(f32 radians) { return eboot::pulse::vfpu_trig(eboot::pulse::VCOS, radians); }

// out = R x in on the upper 3 x 3 block, the input read whole first; row 3 and column 3 untouched.
void rotate(u32 out, u32 in, const f32 r[3][3]) {
  f32 m[3][3];
  for (u32 i = 0; i < 3; ++i)
    for (u32 j = 0; j < 3; ++j) m[i][j] = psp_load_float(in + 16 * i + 4 * j);
  for (u32 i = 0; i < 3; ++i)
    for (u32 j = 0; j < 3; ++j) psp_store_float(out + 16 * i + 4 * j, r[i][0] * m[0][j] + r[i][1] * m[1][j] + r[i][2] * m[2][j]);
}

}  // namespace

// 0x09d1fb40 em54_matrix_rotate_z: a0 out, a1 in, f12 the angle in radians.
KIT_BODY(em54_matrix_rotate_z) {
  KIT_ENTER(em54_matrix_rotate_z);
  {
    const f32 c = cosine(guest_regs.f[12]), s = sine(guest_regs.f[12]);
    const f32 r[3][3] = {{c, s, 0.0f}, {-s, c, 0.0f}, {0.0f, 0.0f, 1.0f}};
    rotate(reg(R_A0), reg(R_A1), r);
  }
  KIT_RETURN();
}

// 0x09d1fbf0 em54_matrix_rotate_x: a0 out, a1 in, f12 the angle in radians.
KIT_BODY(em54_matrix_rotate_x) {
  KIT_ENTER(em54_matrix_rotate_x);
  {
    const f32 c = cosine(guest_regs.f[12]), s = sine(guest_regs.f[12]);
    const f32 r[3][3] = {{1.0f, 0.0f, 0.0f}, {0.0f, c, s}, {0.0f, -s, c}};
    rotate(reg(R_A0), reg(R_A1), r);
  }
  KIT_RETURN();
}

// 0x09d1fca0 em54_matrix_rotate_y: a0 out, a1 in, f12 the angle in radians.
KIT_BODY(em54_matrix_rotate_y) {
  KIT_ENTER(em54_matrix_rotate_y);
  {
    const f32 c = cosine(guest_regs.f[12]), s = sine(guest_regs.f[12]);
    const f32 r[3][3] = {{c, 0.0f, -s}, {0.0f, 1.0f, 0.0f}, {s, 0.0f, c}};
    rotate(reg(R_A0), reg(R_A1), r);
  }
  KIT_RETURN();
}

// 0x09d1fd50 em54_matrix_identity: a0 the matrix; all 16 floats.
KIT_BODY(em54_matrix_identity) {
  KIT_ENTER(em54_matrix_identity);
  for (u32 i = 0; i < 4; ++i)
    for (u32 j = 0; j < 4; ++j) psp_store_float(reg(R_A0) + 16 * i + 4 * j, i == j ? 1.0f : 0.0f);
  KIT_RETURN();
}

// 0x09d1fd68 em54_angles_to_radians: a0 out (four floats), a1 three angle words (their low
// halfwords, unsigned); out[3] = 0.
KIT_BODY(em54_angles_to_radians) {
  KIT_ENTER(em54_angles_to_radians);
  for (u32 k = 0; k < 3; ++k)
    psp_store_float(reg(R_A0) + 4 * k,
                    static_cast<f32>(psp_load_u16(reg(R_A1) + 4 * k)) * eboot::pulse::ANGLE16_TO_RADIANS);
  psp_store_float(reg(R_A0) + 12, 0.0f);
  KIT_RETURN();
}

}  // namespace game::em54
