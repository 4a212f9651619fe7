// The em59 monster's backstep (group 1, code 5): motion 9, and between layer-0 frames 44 and 82
// a move of 139.46706 straight backward along its facing, turned by the overlay's own matrix
// routines (identity, the three axis rotations and 16-bit angles in radians), which compute what
// the core's do. Main thread only, while em59 holds the monster slot.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em59.h"

#include "game/em59/monster/em59_steps.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/eboot/game_actor.h"

namespace game::em59 {
namespace {

using kit::reg;
using namespace steps;
namespace vec = game_task::vec;

// The backstep's 160-byte frame, its slots chosen here: the matrix at +16 (64 bytes), the angle
// triple at +80, the radians at +96, the offset point at +112, the turned offset at +128, s0 (the
// monster) +152, ra +156.
constexpr u32 FRAME = 160, MATRIX = 16, ANGLES = 80, RADIANS = 96, OFFSET = 112, TURNED = 128;
constexpr u32 S0_SLOT = 152, RA_SLOT = 156;
constexpr u32 RECORD = 9;
constexpr f32 MOVE_FROM = 44.0f, MOVE_UNTIL = 82.0f;
constexpr f32 BACKWARD = std::bit_cast<f32>(0xC30B7791u);  // -139.46706
constexpr u32 ROTATE_FRAME = 80;  // the rotation routines' stack for their temporary matrix and angle
constexpr kit::frame_layout ROTATE_LAYOUT{ROTATE_FRAME, {}};  // nothing saved

struct Rows3 {
  f32 m[3][3];
};

// dst's 3x3 part = R x src's 3x3 part, the whole of src read first (dst may be src).
void rotate(u32 dst, u32 src, const Rows3& r) {
  f32 in[3][3];
  for (u32 k = 0; k < 3; ++k) {
    for (u32 j = 0; j < 3; ++j) in[k][j] = psp_load_float(src + 16 * k + 4 * j);
  }
  for (u32 i = 0; i < 3; ++i) {
    for (u32 j = 0; j < 3; ++j) {
      psp_store_float(dst + 16 * i + 4 * j, r.m[i][0] * in[0][j] + r.m[i][1] * in[1][j] + r.m[i][2] * in[2][j]);
    }
  }
}

f32 sin_of_f12() { return vec::vsin(guest_regs.f[12]); }
f32 cos_of_f12() { return vec::vcos(guest_regs.f[12]); }

void rotate_args(u32 sp, u32 axis) {
  reg(R_A0) = kit::add(sp, MATRIX);
  reg(R_A1) = kit::add(sp, MATRIX);
  guest_regs.f[12] = psp_load_float(sp + RADIANS + 4 * axis);
}

void frame_test_args(u32 m, f32 frame) {
  reg(R_A0) = kit::add(m, GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = frame;
}

}  // namespace

// 0x09d1f810 em59_matrix_rotate_z: a0 dst, a1 src, f12 the angle in radians.
KIT_BODY(em59_matrix_rotate_z) {
  KIT_ENTER(em59_matrix_rotate_z);
  KIT_FRAME_OPEN(ROTATE_LAYOUT);
  const f32 s = sin_of_f12(), c = cos_of_f12();
  rotate(reg(R_A0), reg(R_A1), {{{c, s, 0.0f}, {-s, c, 0.0f}, {0.0f, 0.0f, 1.0f}}});
  KIT_FRAME_RETURN();
}

// 0x09d1f8c0 em59_matrix_rotate_x: a0 dst, a1 src, f12 the angle in radians.
KIT_BODY(em59_matrix_rotate_x) {
  KIT_ENTER(em59_matrix_rotate_x);
  KIT_FRAME_OPEN(ROTATE_LAYOUT);
  const f32 s = sin_of_f12(), c = cos_of_f12();
  rotate(reg(R_A0), reg(R_A1), {{{1.0f, 0.0f, 0.0f}, {0.0f, c, s}, {0.0f, -s, c}}});
  KIT_FRAME_RETURN();
}

// 0x09d1f970 em59_matrix_rotate_y: a0 dst, a1 src, f12 the angle in radians.
KIT_BODY(em59_matrix_rotate_y) {
  KIT_ENTER(em59_matrix_rotate_y);
  KIT_FRAME_OPEN(ROTATE_LAYOUT);
  const f32 s = sin_of_f12(), c = cos_of_f12();
  rotate(reg(R_A0), reg(R_A1), {{{c, 0.0f, -s}, {0.0f, 1.0f, 0.0f}, {s, 0.0f, c}}});
  KIT_FRAME_RETURN();
}

// 0x09d1fa20 em59_matrix_identity: a0 dst.
KIT_BODY(em59_matrix_identity) {
  KIT_ENTER(em59_matrix_identity);
  for (u32 i = 0; i < 16; ++i) psp_store_float(reg(R_A0) + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
  KIT_RETURN();
}

// 0x09d1fa38 em59_angles16_to_radians: a0 dst (four floats), a1 the angle triple.
KIT_BODY(em59_angles16_to_radians) {
  KIT_ENTER(em59_angles16_to_radians);
  for (u32 k = 0; k < 3; ++k) {
    psp_store_float(reg(R_A0) + 4 * k, static_cast<f32>(psp_load_u16(reg(R_A1) + 4 * k)) * vec::ANGLE_UNIT);
  }
  psp_store_u32(reg(R_A0) + 12, 0);
  KIT_RETURN();
}

// 0x09d1f648 em59_action_backstep: a0 the monster.
constexpr kit::frame_layout EM59_ACTION_BACKSTEP_FRAME{
    FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
KIT_BODY(em59_action_backstep) {
  KIT_BEGIN(em59_action_backstep);
  KIT_FRAME_OPEN(EM59_ACTION_BACKSTEP_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    begin_motion(reg(R_S0), RECORD);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  } else if (step_of(reg(R_S0)) == 1) {
    frame_test_args(reg(R_S0), MOVE_FROM);
    KIT_CALL_NOADDR(2, eboot::animation_frame_reached_test);
    if (reg(R_V0) != 0) {
      frame_test_args(reg(R_S0), MOVE_UNTIL);
      KIT_CALL_NOADDR(3, eboot::animation_frame_reached_test);
      if (reg(R_V0) == 0) {
        set_ground(reg(R_S0), MOVING);
        psp_store_u32(reg(R_SP) + ANGLES, 0);
        psp_store_u32(reg(R_SP) + ANGLES + 4, psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW));
        psp_store_u32(reg(R_SP) + ANGLES + 8, 0);
        reg(R_A0) = kit::add(reg(R_SP), RADIANS);
        reg(R_A1) = kit::add(reg(R_SP), ANGLES);
        KIT_CALL_NOADDR(4, em59_angles16_to_radians);
        reg(R_A0) = kit::add(reg(R_SP), MATRIX);
        KIT_CALL_NOADDR(5, em59_matrix_identity);
        rotate_args(reg(R_SP), 1);
        KIT_CALL_NOADDR(6, em59_matrix_rotate_y);
        rotate_args(reg(R_SP), 0);
        KIT_CALL_NOADDR(7, em59_matrix_rotate_x);
        rotate_args(reg(R_SP), 2);
        KIT_CALL_NOADDR(8, em59_matrix_rotate_z);
        {
          // The offset (0, 0, -139.46706, 1) times the matrix: x M[0] + y M[1] + z M[2] + w M[3].
          const u32 sp = reg(R_SP), m = sp + MATRIX;
          const f32 p[4] = {0.0f, 0.0f, BACKWARD, 1.0f};
          for (u32 j = 0; j < 4; ++j) psp_store_float(sp + OFFSET + 4 * j, p[j]);
          for (u32 j = 0; j < 4; ++j) {
            f32 sum = 0.0f;
            for (u32 k = 0; k < 4; ++k) sum = sum + psp_load_float(sp + OFFSET + 4 * k) * psp_load_float(m + 16 * k + 4 * j);
            psp_store_float(sp + TURNED + 4 * j, sum);
          }
          psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION, psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION) + psp_load_float(sp + TURNED));
          psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Z,
                          psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Z) + psp_load_float(sp + TURNED + 8));
        }
      } else {
        set_ground(reg(R_S0), 0);
      }
    } else {
      set_ground(reg(R_S0), 0);
    }
    if (layer_ran_out(reg(R_S0), 1)) {
      set_ground(reg(R_S0), 0);
      set_step(reg(R_S0), 2);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(9, em59_return_to_idle);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em59
