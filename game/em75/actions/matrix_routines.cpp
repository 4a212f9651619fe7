// The em75 overlay's own orientation routines: the identity, 16-bit angles in radians, and the
// rotations about Z, X and Y, each pre-multiplying the upper-left 3 x 3 block of a matrix
// through an 80-byte scratch frame with the VFPU's sine and cosine. Main thread only, while
// em75 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/em75.h"

#include "game/game_task/actor_core/actor_vectors.h"

namespace game::em75 {
namespace {

namespace vec = game::game_task::vec;

// The rotations' 80-byte frame: the rotation as a 4 x 4 matrix at +0, the angle at +76.
constexpr u32 ROTATE_FRAME = 80, SCRATCH = 0, ANGLE_SLOT = 76;
constexpr kit::frame_layout ROTATE_LAYOUT{ROTATE_FRAME, {}};  // scratch only: nothing saved

struct Rotation {
  f32 r[3][3];
};

void store_identity(u32 at) {
  for (u32 i = 0; i < 16; ++i) psp_store_float(at + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
}

// R (built from the angle at f12) into the scratch frame, then R times the source's 3 x 3 block
// into the destination's, the source read whole first so that the two may be one matrix.
void rotate(u32 out, u32 in, Rotation (*rows)(f32 c, f32 s)) {
  const f32 angle = guest_regs.f[12];
  psp_store_float(kit::reg(R_SP) + ANGLE_SLOT, angle);
  const Rotation r = rows(vec::vcos(angle), vec::vsin(angle));
  for (u32 i = 0; i < 4; ++i) {
    for (u32 j = 0; j < 4; ++j) {
      psp_store_float(kit::reg(R_SP) + SCRATCH + 16 * i + 4 * j, i < 3 && j < 3 ? r.r[i][j] : (i == j ? 1.0f : 0.0f));
    }
  }
  f32 a[3][3];
  for (u32 k = 0; k < 3; ++k) {
    for (u32 j = 0; j < 3; ++j) a[k][j] = psp_load_float(in + 16 * k + 4 * j);
  }
  for (u32 i = 0; i < 3; ++i) {
    for (u32 j = 0; j < 3; ++j) {
      psp_store_float(out + 16 * i + 4 * j, r.r[i][0] * a[0][j] + r.r[i][1] * a[1][j] + r.r[i][2] * a[2][j]);
    }
  }
}

Rotation about_z(f32 c, f32 s) { return {{{c, s, 0.0f}, {-s, c, 0.0f}, {0.0f, 0.0f, 1.0f}}}; }
Rotation about_x(f32 c, f32 s) { return {{{1.0f, 0.0f, 0.0f}, {0.0f, c, s}, {0.0f, -s, c}}}; }
Rotation about_y(f32 c, f32 s) { return {{{c, 0.0f, -s}, {0.0f, 1.0f, 0.0f}, {s, 0.0f, c}}}; }

}  // namespace

// A rotation routine: a0 the destination, a1 the source, f12 the angle in radians.
#define EM75_ROTATION(F, ROWS)                    \
  KIT_BODY(F) {                                   \
    KIT_ENTER(F);                                 \
    KIT_FRAME_OPEN(ROTATE_LAYOUT);                \
    rotate(kit::reg(R_A0), kit::reg(R_A1), ROWS); \
    KIT_FRAME_RETURN();                           \
  }

// 0x09d28f90 em75_matrix_rotate_z
EM75_ROTATION(em75_matrix_rotate_z, about_z)
// 0x09d29040 em75_matrix_rotate_x
EM75_ROTATION(em75_matrix_rotate_x, about_x)
// 0x09d290f0 em75_matrix_rotate_y
EM75_ROTATION(em75_matrix_rotate_y, about_y)

// 0x09d291a0 em75_matrix_identity: a0 the matrix; the 4 x 4 identity.
KIT_BODY(em75_matrix_identity) {
  KIT_ENTER(em75_matrix_identity);
  store_identity(kit::reg(R_A0));
  KIT_RETURN();
}

// 0x09d291b8 em75_angles_to_radians: a0 the four-float destination, a1 the three angle words;
// each low halfword times 2 pi / 65536, and 0 in the fourth word.
KIT_BODY(em75_angles_to_radians) {
  KIT_ENTER(em75_angles_to_radians);
  for (u32 k = 0; k < 3; ++k) {
    psp_store_float(kit::reg(R_A0) + 4 * k, static_cast<f32>(psp_load_u16(kit::reg(R_A1) + 4 * k)) * vec::ANGLE_UNIT);
  }
  psp_store_u32(kit::reg(R_A0) + 12, 0);
  KIT_RETURN();
}

}  // namespace game::em75
