// The em55 monster's sound at a point carried by joint 14 (an offset from the overlay's point
// table, turned by the joint's matrix and added to its position), the frame-cued form the
// timelines' point rows use, and the empty entry before them. Main thread only, while em55 holds
// the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/em55.h"

#include "game/em55/monster/em55_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/matrix4.h"
#include "game_records/em55/globals.h"

namespace game::em55 {
namespace {

using kit::reg;

constexpr u32 POINT_JOINT = 14;
constexpr u32 POINT_SIZE = 12;
// em55_joint_point_sound's 128 bytes: s0 +0, s1 +4, s2 +8, ra +12, the matrix copy +16, the sound
// position +80, the turned offset +96, the offset +112.
constexpr u32 POINT_FRAME = 128, P_S0 = 0, P_S1 = 4, P_S2 = 8, P_RA = 12;
constexpr u32 FRAME_P_MATRIX = 16, FRAME_P_POSITION = 80, FRAME_P_TURNED = 96, FRAME_P_OFFSET = 112;
// em55_joint_point_sound_at_frame's 32 bytes: ra +28, s3 +24, s2 +20, s1 +16, s0 +12.
constexpr u32 AT_FRAME = 32, A_RA = 28, A_S3 = 24, A_S2 = 20, A_S1 = 16, A_S0 = 12;
constexpr f32 REFERENCE_SPEED = 1.0f, SCALED_FRAME = 2.0f;

u32 slot(u32 offset) { return kit::add(reg(R_SP), offset); }

}  // namespace

// 0x09d20da0 psp_func_09D20DA0: an empty entry; returns at once.
KIT_BODY(psp_func_09D20DA0) {
  KIT_ENTER(psp_func_09D20DA0);
  KIT_RETURN();
}

// 0x09d20da8 em55_joint_point_sound: a0 the monster, a1 the cue, a2 the point number, a3 the range
// class. s0 the monster, s1 the cue, s2 the range class across the calls.
constexpr kit::frame_layout EM55_JOINT_POINT_SOUND_FRAME{
    POINT_FRAME, {{R_S0, P_S0}, {R_S1, P_S1}, {R_S2, P_S2}, {R_RA, P_RA}}};
KIT_BODY(em55_joint_point_sound) {
  KIT_BEGIN(em55_joint_point_sound);
  KIT_FRAME_OPEN(EM55_JOINT_POINT_SOUND_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A3);
  {
    const u32 entry = kit::add(EM55_POINT_TABLE, kit::mul(reg(R_A2), POINT_SIZE));
    for (u32 i = 0; i < 12; i += 4) psp_store_float(slot(FRAME_P_OFFSET + i), psp_load_float(entry + i));
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = slot(FRAME_P_POSITION);
  reg(R_A2) = POINT_JOINT;
  KIT_CALL_NOADDR(1, eboot::model_joint_position_get);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = POINT_JOINT;
  KIT_CALL_NOADDR(2, eboot::actor_joint_plus208);
  for (u32 i = 0; i < MATRIX4_SIZE; i += 4) psp_store_u32(slot(FRAME_P_MATRIX + i), psp_load_u32(reg(R_V0) + i));
  {
    const f32 x = psp_load_float(slot(FRAME_P_OFFSET));
    const f32 y = psp_load_float(slot(FRAME_P_OFFSET + 4));
    const f32 z = psp_load_float(slot(FRAME_P_OFFSET + 8));
    for (u32 i = 0; i < 12; i += 4) {
      const f32 r0 = psp_load_float(slot(FRAME_P_MATRIX + i));
      const f32 r1 = psp_load_float(slot(FRAME_P_MATRIX + MATRIX4_ROW_1 + i));
      const f32 r2 = psp_load_float(slot(FRAME_P_MATRIX + MATRIX4_ROW_2 + i));
      const f32 turned = x * r0 + y * r1 + z * r2;
      psp_store_float(slot(FRAME_P_TURNED + i), turned);
      psp_store_float(slot(FRAME_P_POSITION + i), psp_load_float(slot(FRAME_P_POSITION + i)) + turned);
    }
  }
  EM55_SOUND_AT(3, reg(R_S0), reg(R_S1), slot(FRAME_P_POSITION), reg(R_S2));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d20ed8 em55_joint_point_sound_at_frame: a0 the monster, a1 the frame, a2 the cue, a3 the
// point number, t0 the range class. v0 0 when layer 0 does not cross the frame in this tick, else
// the point sound's. s3 the monster, s2 the cue, s1 the point, s0 the range class.
constexpr kit::frame_layout EM55_JOINT_POINT_SOUND_AT_FRAME_FRAME{
    AT_FRAME, {{R_RA, A_RA}, {R_S3, A_S3}, {R_S2, A_S2}, {R_S1, A_S1}, {R_S0, A_S0}}};
KIT_BODY(em55_joint_point_sound_at_frame) {
  KIT_BEGIN(em55_joint_point_sound_at_frame);
  KIT_FRAME_OPEN(EM55_JOINT_POINT_SOUND_AT_FRAME_FRAME);
  reg(R_S3) = reg(R_A0);
  reg(R_S2) = reg(R_A2);
  reg(R_S1) = reg(R_A3);
  reg(R_S0) = reg(R_T0);
  {
    const f32 frame = static_cast<f32>(kit::as_signed(reg(R_A1)));
    const f32 speed = psp_load_float(reg(R_S3) + GAME_ACTOR_MOTION_SPEED);
    guest_regs.f[12] = (speed == REFERENCE_SPEED || frame != SCALED_FRAME) ? frame : frame * speed;
  }
  reg(R_A0) = kit::add(reg(R_S3), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, eboot::animation_frame_window_test);
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_S3);
    reg(R_A1) = reg(R_S2);
    reg(R_A2) = reg(R_S1);
    reg(R_A3) = reg(R_S0);
    KIT_CALL_NOADDR(2, em55_joint_point_sound);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em55
