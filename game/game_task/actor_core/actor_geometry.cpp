// Ground geometry of the actor core: the yaw from one point to another, on which every turning
// decision rests, and the lookup of the area point that the actor stands in.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/eboot/system_services/vfpu_inline.h"
#include "game/game_task/actor_core/actor_angles.h"
#include "game/game_task/actor_core/actor_vitals.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/task_actor_slots.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/task_point_record.h"

namespace game::game_task {
namespace {

namespace angle = actor_angle;

// Whether a point of this type (0 to 4 restrict it) admits the kind.
bool point_admits(u32 type, u32 kind) {
  static constexpr u32 ROWS[5][3] = {{16, 27, 35}, {9, 9, 9}, {12, 25, 70}, {51, 61, 84}, {51, 61, 84}};
  if (type > 4) return true;
  for (u32 k : ROWS[type]) {
    if (k == kind) return true;
  }
  return false;
}

}  // namespace

// 0x09ac8af0 yaw_between_points: a1 = point A, a2 = point B (x and z read); v0 = the 16-bit yaw
// from A towards B (0 faces +z, 0x4000 +x). Its 32-byte frame holds the difference vector at +0,
// the angle at +20 and the atan2 arguments (y at +24, x at +28).
constexpr kit::frame_layout YAW_BETWEEN_POINTS_FRAME{32, {}};
KIT_BODY(yaw_between_points) {
  KIT_ENTER(yaw_between_points);
  KIT_FRAME_OPEN(YAW_BETWEEN_POINTS_FRAME);
  const u32 sp = reg(R_SP);
  const f32 dx = psp_load_float(reg(R_A1)) - psp_load_float(reg(R_A2));
  const f32 dz = psp_load_float(reg(R_A1) + 8) - psp_load_float(reg(R_A2) + 8);
  psp_store_float(sp, dx);
  psp_store_float(sp + 4, 0.0f);
  psp_store_float(sp + 8, dz);
  psp_store_float(sp + 12, 0.0f);
  for (u32 i = 0; i < 3; ++i) psp_vfpu_lv_s(0x00 + 0x20 * i, sp + 4 * i);
  psp_vfpu_vdot(0x01, 0x00, 0x00, 3);
  const f32 q = std::bit_cast<f32>(psp_vfpu_read_reg(0x01));
  const f32 r = q == 0.0f ? 0.0f : angle::unary(angle::VRSQ, q);
  const f32 nx = angle::unary(angle::VSAT1, dx * r);
  const f32 nz = angle::unary(angle::VSAT1, dz * r);
  const f32 y = -nz;
  const f32 x = nx;
  psp_store_float(sp + 24, y);
  psp_store_float(sp + 28, x);
  const f32 theta = angle::atan2(y, x);
  psp_store_float(sp + 20, theta);
  reg(R_V0) = kit::sub(angle::angle_units(theta) & 0xFFFF, 0x4000) & 0xFFFF;
  KIT_FRAME_RETURN();
}

// 0x09ac76c8 actor_find_area_point: a0 = actor, a1 = a point to skip (0 none); v0 = 1 when the
// actor stands in a point of its area that suits its kind, whose position then goes to the target
// vector +1504. 64-byte frame saving s0-s6 at +0 to +24; across the slot loop (0x09ac7760): s0 the
// actor, s1 the point to skip, s2 the slot, s3 the TaskWorld. 0x09ac78e0 is the shared exit.
constexpr kit::frame_layout ACTOR_FIND_AREA_POINT_FRAME{
    64, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_S6, 24}}};
KIT_ENTRIES(actor_find_area_point, inner(0x09ac7760), inner(0x09ac78e0));
KIT_BODY(actor_find_area_point) {
  KIT_BEGIN(actor_find_area_point);
  KIT_FRAME_OPEN(ACTOR_FIND_AREA_POINT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S3) = word(TASK_ACTOR_SLOTS_PTR);
  if (psp_load_u8(reg(R_S3) + TASK_ACTOR_SLOTS_AREA_POINT_COUNT) == 0 || psp_load_u8(reg(R_S0) + GAME_ACTOR_AREA_POINT_BLOCK) != 0) {
    reg(R_V0) = 0;
    goto done;
  }
  reg(R_S2) = 0;
  KIT_LABEL(0x09ac7760);
  for (; reg(R_S2) < TASK_ACTOR_SLOTS_LIST_SLOTS; reg(R_S2) = reg(R_S2) + 1) {
    const u32 actor = reg(R_S0);
    const u32 p = word(reg(R_S3) + TASK_ACTOR_SLOTS_AREA_POINTS + 4 * reg(R_S2));
    if (p == 0 || p == reg(R_S1)) continue;
    if (psp_load_u16(p + TASK_POINT_RECORD_ID) != psp_load_u16(actor + MODEL_OBJECT_AREA)) continue;
    if (!point_admits(psp_load_u8(p + TASK_POINT_RECORD_STYLE), psp_load_u8(actor + GAME_ACTOR_KIND_BYTE))) continue;
    const f32 d = eboot::vfpu_inline::distance(p + TASK_POINT_RECORD_POSITION, actor + GAME_ACTOR_POSITION);
    if (d <= psp_load_float(p + TASK_POINT_RECORD_RANGE)) {
      for (u32 i = 0; i < 3; ++i) {
        psp_store_float(actor + GAME_ACTOR_STORED_POINT + 4 * i, psp_load_float(p + TASK_POINT_RECORD_POSITION + 4 * i));
      }
      psp_store_float(actor + GAME_ACTOR_STORED_POINT_W, 0.0f);
      reg(R_V0) = 1;
      goto done;
    }
  }
  reg(R_V0) = 0;
done:
  KIT_LABEL(0x09ac78e0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
