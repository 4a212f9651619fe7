// The em01 overlay's own matrix routines: the identity, 16-bit angles in radians, the rotations
// about Y, X and Z (each pre-multiplying the upper-left 3 x 3 block through an 80-byte scratch
// frame), and the forward step of 10 units along or against the heading built from them. Main
// thread only, while em01 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/em01.h"

#include "game/em01/monster/em01_steps.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/eboot/game_actor.h"

namespace game::em01 {
namespace {

using namespace steps;
namespace vec = game::game_task::vec;

// The rotations' 80-byte frame: the scratch 4 x 4 matrix at +0, the angle at +76.
constexpr u32 ROTATE_FRAME = 80, SCRATCH = 0, ANGLE_SLOT = 76;
// The rotation routines' scratch frame keeps no register.
constexpr kit::frame_layout ROTATE_LAYOUT{ROTATE_FRAME, {}};
// The forward step's 160-byte frame: s0 +8, ra +12, the angle triple at +16, its radians at +32,
// the step vector at +48 and the direction matrix at +64.
constexpr u32 STEP_FRAME = 160, TRIPLE = 16, RADIANS = 32, STEP_VECTOR = 48, DIRECTION = 64;
constexpr f32 STEP_LENGTH = 10.0f;
constexpr u32 HALF_TURN = 0x8000;

struct Rotation {
  f32 r[3][3];
};

void store_identity(u32 at) {
  for (u32 i = 0; i < 16; ++i) psp_store_float(at + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
}

// The rotation with the angle at f12: R into the scratch matrix (its 4 x 4 form), then R times
// the source's 3 x 3 block into the destination's, the source read whole first.
void rotate(u32 out, u32 in, Rotation (*rows)(f32 c, f32 s)) {
  const f32 angle = guest_regs.f[12];
  psp_store_float(kit::reg(R_SP) + ANGLE_SLOT, angle);
  const Rotation r = rows(vec::vcos(angle), vec::vsin(angle));
  for (u32 i = 0; i < 4; ++i) {
    for (u32 j = 0; j < 4; ++j) {
      const f32 v = i < 3 && j < 3 ? r.r[i][j] : (i == j ? 1.0f : 0.0f);
      psp_store_float(kit::reg(R_SP) + SCRATCH + 16 * i + 4 * j, v);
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

Rotation about_y(f32 c, f32 s) { return {{{c, 0.0f, -s}, {0.0f, 1.0f, 0.0f}, {s, 0.0f, c}}}; }
Rotation about_x(f32 c, f32 s) { return {{{1.0f, 0.0f, 0.0f}, {0.0f, c, s}, {0.0f, -s, c}}}; }
Rotation about_z(f32 c, f32 s) { return {{{c, s, 0.0f}, {-s, c, 0.0f}, {0.0f, 0.0f, 1.0f}}}; }

}  // namespace
}  // namespace game::em01

// A rotation routine: the scratch frame with the identity, then the rotation ROWS. APPLY places
// the entry that follows the head.
#define EM01_ROTATION(F, ROWS, APPLY)                             \
  KIT_BODY(F) {                                                   \
    KIT_BEGIN(F);                                                 \
    KIT_FRAME_OPEN(ROTATE_LAYOUT);                                \
    store_identity(kit::reg(R_SP) + SCRATCH);                     \
    APPLY                                                         \
    rotate(kit::reg(R_A0), kit::reg(R_A1), ROWS);                 \
    KIT_FRAME_RETURN();                                           \
    KIT_END();                                                    \
  }

// A rotation of the step's direction matrix in place by the radians at RADIANS + OFFSET.
#define EM01_ROTATE_DIRECTION(N, ROUTINE, OFFSET)                                      \
  do {                                                                                 \
    kit::reg(R_A0) = kit::add(kit::reg(R_SP), DIRECTION);                              \
    kit::reg(R_A1) = kit::reg(R_A0);                                                   \
    guest_regs.f[12] = psp_load_float(kit::reg(R_SP) + RADIANS + (OFFSET));            \
    KIT_CALL_NOADDR(N, ROUTINE);                                                       \
  } while (0)

namespace game::em01 {

// 0x09d24150 em01_step_forward_10: a0 the actor, a1 the direction (0 along the heading, else
// against it); the position moved 10 in x and z by the rotation of the yaw.
constexpr kit::frame_layout FRAME_STEP_FRAME_RA_S0{STEP_FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
KIT_BODY(em01_step_forward_10) {
  KIT_BEGIN(em01_step_forward_10);
  KIT_FRAME_OPEN(FRAME_STEP_FRAME_RA_S0);
  reg(R_S0) = reg(R_A0);
  const u32 yaw = psp_load_u32(actor() + GAME_ACTOR_YAW);
  psp_store_u32(reg(R_SP) + TRIPLE, 0);
  psp_store_u32(reg(R_SP) + TRIPLE + 4, (reg(R_A1) & 0xFF) == 0 ? yaw : kit::add(yaw, HALF_TURN) & 0xFFFF);
  psp_store_u32(reg(R_SP) + TRIPLE + 8, 0);
  psp_store_float(reg(R_SP) + STEP_VECTOR, 0.0f);
  psp_store_float(reg(R_SP) + STEP_VECTOR + 4, 0.0f);
  psp_store_float(reg(R_SP) + STEP_VECTOR + 8, STEP_LENGTH);
  reg(R_A0) = kit::add(reg(R_SP), RADIANS);
  reg(R_A1) = kit::add(reg(R_SP), TRIPLE);
  KIT_CALL_NOADDR(1, em01_angles16_to_radians);
  reg(R_A0) = kit::add(reg(R_SP), DIRECTION);
  KIT_CALL_NOADDR(2, em01_matrix_identity);
  EM01_ROTATE_DIRECTION(3, em01_matrix_rotate_y, 4);
  EM01_ROTATE_DIRECTION(4, em01_matrix_rotate_x, 0);
  EM01_ROTATE_DIRECTION(5, em01_matrix_rotate_z, 8);
  for (u32 j = 0; j < 3; j += 2) {
    f32 d = 0.0f;
    for (u32 k = 0; k < 3; ++k) {
      const f32 term = psp_load_float(reg(R_SP) + STEP_VECTOR + 4 * k) *
                       psp_load_float(reg(R_SP) + DIRECTION + 16 * k + 4 * j);
      d = k == 0 ? term : d + term;
    }
    psp_store_float(actor() + GAME_ACTOR_POSITION + 4 * j, psp_load_float(actor() + GAME_ACTOR_POSITION + 4 * j) + d);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d24270 em01_matrix_rotate_z: a0 the destination, a1 the source, f12 the angle in radians.
EM01_ROTATION(em01_matrix_rotate_z, about_z, )

// 0x09d24320 em01_matrix_rotate_x: a0 the destination, a1 the source, f12 the angle in radians.
EM01_ROTATION(em01_matrix_rotate_x, about_x, )

// 0x09d243d0 em01_matrix_rotate_y: a0 the destination, a1 the source, f12 the angle in radians.
// 0x09d243ec (em01_matrix_rotate_y_apply) follows the head: the frame made, the identity stored.
KIT_ENTRIES(em01_matrix_rotate_y, inner(0x09d243ec));
EM01_ROTATION(em01_matrix_rotate_y, about_y, KIT_LABEL(0x09d243ec);)

// 0x09d24480 em01_matrix_identity: a0 the matrix; the 4 x 4 identity.
KIT_BODY(em01_matrix_identity) {
  KIT_ENTER(em01_matrix_identity);
  store_identity(kit::reg(R_A0));
  KIT_RETURN();
}

// 0x09d24498 em01_angles16_to_radians: a0 the four-float destination, a1 the three angle words;
// each low halfword times 2 pi / 65536, and 0 in the fourth word.
KIT_BODY(em01_angles16_to_radians) {
  KIT_ENTER(em01_angles16_to_radians);
  for (u32 k = 0; k < 3; ++k) {
    psp_store_float(kit::reg(R_A0) + 4 * k, static_cast<f32>(psp_load_u16(kit::reg(R_A1) + 4 * k)) * vec::ANGLE_UNIT);
  }
  psp_store_u32(kit::reg(R_A0) + 12, 0);
  KIT_RETURN();
}

}  // namespace game::em01
