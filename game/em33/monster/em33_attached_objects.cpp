// The em33 monster's attached objects (two class-0x07 objects and its class-0x01 object) and the
// rotation of its joints 24 and 25 about the x axis by the tick counter (none in action set 5).
// Main thread only, while the em33 overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/em33.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/eboot/model_joint.h"
#include "game_records/eboot/joint_pose.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::em33 {
namespace {

using kit::reg;

constexpr u32 ATTACHED_FRAME = 16, A_RA = 12, A_S0 = 8;
constexpr u32 CLASS01_VARIANT = 4;
// em33_joint_rotation_update's 96 bytes: the matrix +16..+79, the angle word +92 (joint 24) and
// +88 (joint 25); s1 +4, s0 (the monster) +8, ra +12.
constexpr u32 ROTATION_FRAME = 96, R_S1_SLOT = 4, R_S0_SLOT = 8, R_RA_SLOT = 12, MATRIX = 16;
constexpr u32 STILL_SET = 5;
constexpr u32 ANGLE_STEP = 4096;  // 22.5 degrees
constexpr struct {
  u32 joint, offset, angle_slot;
} ROTATED[] = {{24, 0, 92}, {25, 5, 88}};

u32 frame_at(u32 offset) { return kit::add(reg(R_SP), offset); }
void matrix_row(u32 row, f32 a, f32 b, f32 c, f32 d) {
  const f32 v[4] = {a, b, c, d};
  for (u32 i = 0; i < 4; ++i) psp_store_float(frame_at(MATRIX + 16 * row + 4 * i), v[i]);
}

}  // namespace

// 0x09d1e370 em33_spawn_attached_objects: a0 the monster. 16-byte frame: s0 (the monster) +8,
// ra +12.
constexpr kit::frame_layout FRAME_ATTACHED_FRAME_RA_S0{ATTACHED_FRAME, {{R_RA, A_RA}, {R_S0, A_S0}}};
KIT_BODY(em33_spawn_attached_objects) {
  KIT_BEGIN(em33_spawn_attached_objects);
  KIT_FRAME_OPEN(FRAME_ATTACHED_FRAME_RA_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, game_sub::spawn_class07_for_actor);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(2, game_sub::spawn_class07_for_actor);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = CLASS01_VARIANT;
  KIT_CALL_NOADDR(3, game_sub::spawn_class01_on_entity);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1e3b0 em33_joint_rotation_update: a0 the monster. Joint 24 turns by -n and joint 25 by
// 5 - n steps of 22.5 degrees about x (n the low 4 bits of the tick counter); both stand unturned
// in action set 5. Only the rotation rows of the joints' matrices are written.
constexpr kit::frame_layout FRAME_ROTATION_FRAME_RA_S0_S1{
    ROTATION_FRAME, {{R_RA, R_RA_SLOT}, {R_S0, R_S0_SLOT}, {R_S1, R_S1_SLOT}}};
KIT_BODY(em33_joint_rotation_update) {
  KIT_BEGIN(em33_joint_rotation_update);
  KIT_FRAME_OPEN(FRAME_ROTATION_FRAME_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  for (reg(R_S1) = 0; reg(R_S1) < 2; reg(R_S1) = kit::add(reg(R_S1), 1)) {
    matrix_row(0, 1.0f, 0.0f, 0.0f, 0.0f);
    matrix_row(1, 0.0f, 1.0f, 0.0f, 0.0f);
    matrix_row(2, 0.0f, 0.0f, 1.0f, 0.0f);
    matrix_row(3, 0.0f, 0.0f, 0.0f, 1.0f);
    reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
    reg(R_A1) = ROTATED[reg(R_S1)].joint;
    KIT_CALL_NOADDR(1, eboot::model_joint_at);
    for (u32 i = 0; i < 12; i += 4) {
      psp_store_float(frame_at(MATRIX + 48 + i), psp_load_float(reg(R_V0) + MODEL_JOINT_LOCAL_TRANSLATION + i));
    }
    if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SET) != STILL_SET) {
      const u32 n = psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) & 0xF;
      const u32 units = kit::mul(kit::sub(ROTATED[reg(R_S1)].offset, n), ANGLE_STEP);
      const f32 theta = static_cast<f32>(kit::as_signed(units)) * 360.0f / 65536.0f / 360.0f * 6.2831855f;
      psp_store_float(frame_at(ROTATED[reg(R_S1)].angle_slot), theta);
      const f32 s = game_task::vec::vsin(theta), c = game_task::vec::vcos(theta);
      matrix_row(1, 0.0f, c, s, 0.0f);
      matrix_row(2, 0.0f, -s, c, 0.0f);
    }
    for (u32 row = 0; row < 3; ++row) {
      for (u32 i = 0; i < 12; i += 4) {
        psp_store_float(reg(R_V0) + MODEL_JOINT_SLOT0 + JOINT_POSE_LOCAL + 16 * row + i, psp_load_float(frame_at(MATRIX + 16 * row + i)));
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em33
