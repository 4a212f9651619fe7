// ResidentActorP's joint pose: the class's four joint-angle pairs turn the local matrices of the
// joints 37, 38, 39 and 16, first about X and then about Y, after their +400 vectors are reset.
// Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/resident_actors_1_3/resident_actor_p.h"

namespace game::game_task {
namespace {

constexpr u32 JOINT_SIZE = 592;
constexpr u32 JOINT_LOCAL = 336;   // 4 rows of 4 floats; row 3 the translation
constexpr u32 POSED_JOINTS[4] = {37, 38, 39, 16};
constexpr u32 ANGLE_SLOTS = 16;    // the eight converted angles in the frame, x then y per joint
constexpr f32 UNIT_TO_DEGREES = 360.0f;
constexpr f32 ONE_OVER_65536 = std::bit_cast<f32>(0x37800000u);
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);  // 6.2831855
constexpr u32 VCST_2_OVER_PI = 5;

u32 joint(u32 actor, u32 i) { return psp_load_u32(actor + GAME_ACTOR_JOINTS) + JOINT_SIZE * POSED_JOINTS[i]; }
// A 16-bit angle in radians, as the game converts it.
f32 radians(u32 h) { return static_cast<f32>(kit::as_signed(h)) * UNIT_TO_DEGREES * ONE_OVER_65536 / UNIT_TO_DEGREES * TWO_PI; }
// Cosine and sine of r through the VFPU: r in quarter turns, then vrot's [cos, sin].
void cos_sin(f32 r, f32& c, f32& s) {
  psp_vfpu_vcst(0x02, VCST_2_OVER_PI, 1);
  psp_vfpu_write_reg(0x00, std::bit_cast<u32>(r * std::bit_cast<f32>(psp_vfpu_read_reg(0x02))));
  psp_vfpu_vrot(0x01, 0x00, 2, 0 | (1 << 2));
  c = std::bit_cast<f32>(psp_vfpu_read_reg(0x01));
  s = std::bit_cast<f32>(psp_vfpu_read_reg(0x21));
}
// Rows 0 to 2 of a joint's local matrix turned about X (y, z) or Y (x, z); fourth floats 0.0.
void turn_rows(u32 j, f32 r, bool about_x) {
  f32 c, s;
  cos_sin(r, c, s);
  for (u32 row = 0; row < 3; ++row) {
    const u32 m = j + JOINT_LOCAL + 16 * row;
    const f32 x = psp_load_float(m), y = psp_load_float(m + 4), z = psp_load_float(m + 8);
    if (about_x) {
      psp_store_float(m + 4, c * y - s * z);
      psp_store_float(m + 8, s * y + c * z);
    } else {
      psp_store_float(m, c * x + s * z);
      psp_store_float(m + 8, -s * x + c * z);
    }
    psp_store_float(m + 12, 0.0f);
  }
}

}  // namespace

// 0x09ae6678 resident_p_pose_joints: a0 = the actor. 48-byte frame: ra at +12, s1 (the joint
// number) at +8, s0 (the actor) at +4, the angles in radians at +16 to +44.
constexpr kit::frame_layout RESIDENT_P_POSE_JOINTS_FRAME{48, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(resident_p_pose_joints) {
  KIT_BEGIN(resident_p_pose_joints);
  KIT_FRAME_OPEN(RESIDENT_P_POSE_JOINTS_FRAME);
  reg(R_S0) = reg(R_A0);
  for (reg(R_S1) = 0; reg(R_S1) < 4; reg(R_S1) += 1) {
    reg(R_A0) = joint(reg(R_S0), reg(R_S1));
    guest_regs.f[12] = 1.0f;
    guest_regs.f[13] = 1.0f;
    guest_regs.f[14] = 1.0f;
    KIT_CALL_NOADDR(1, eboot::joint_set_vec400);
  }
  for (u32 k = 0; k < 8; ++k) {
    psp_store_float(reg(R_SP) + ANGLE_SLOTS + 4 * k,
                    radians(psp_load_u16(reg(R_S0) + RESIDENT_ACTOR_P_JOINT_ANGLES + 2 * k)));
  }
  for (u32 i = 0; i < 4; ++i) turn_rows(joint(reg(R_S0), i), psp_load_float(reg(R_SP) + ANGLE_SLOTS + 8 * i), true);
  for (u32 i = 0; i < 4; ++i) turn_rows(joint(reg(R_S0), i), psp_load_float(reg(R_SP) + ANGLE_SLOTS + 8 * i + 4), false);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
