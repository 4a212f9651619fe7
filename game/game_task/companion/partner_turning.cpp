// The partner's steering toward a point of the stage: the bounded turn of its yaw toward (or
// away from) the point, and the test of whether it has reached a point record. Main thread,
// inside the frame update.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_angles.h"
#include "game/game_task/companion/partner_character.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/vec4.h"
#include "game_records/game_task/gather_point.h"

namespace game::game_task {
namespace {

namespace angle = actor_angle;

constexpr u32 FACING_WINDOW = 1281;  // yaws less than this apart count as facing
constexpr u32 QUARTER_TURN = 0x4000, THREE_QUARTERS = 0xC000, HALF_TURN = 0x8000, TURN = 0x10000;
constexpr f32 BAND_BELOW = 200.0f, BAND_ABOVE = 100.0f;  // the arrival's height band around the point
constexpr f32 ARRIVED = 100.0f, RADIUS_SHARE = 5.0f;

// The yaw units of the direction from the point to the position, in the horizontal plane: the
// vector normalised on the VFPU (its dot product, reciprocal root and saturation) and its angle
// from the VFPU's arc sine, as the actor core's yaw between two points.
u32 direction_units(f32 dx, f32 dz) {
  psp_vfpu_write_reg(0x00, std::bit_cast<u32>(dx));
  psp_vfpu_write_reg(0x20, std::bit_cast<u32>(0.0f));
  psp_vfpu_write_reg(0x40, std::bit_cast<u32>(dz));
  psp_vfpu_vdot(0x01, 0x00, 0x00, 3);
  const f32 q = std::bit_cast<f32>(psp_vfpu_read_reg(0x01));
  const f32 r = q == 0.0f ? 0.0f : angle::unary(angle::VRSQ, q);
  const f32 nx = angle::unary(angle::VSAT1, dx * r);
  const f32 nz = angle::unary(angle::VSAT1, dz * r);
  return angle::angle_units(angle::atan2(-nz, nx)) & 0xFFFF;
}

bool within(u32 target, u32 c) {
  const s32 d = kit::as_signed(kit::sub(target, c));
  return d > kit::as_signed(kit::neg(FACING_WINDOW)) && d < kit::as_signed(FACING_WINDOW);
}

}  // namespace

// 0x09a85200 companion_turn_toward_point: a0 = the partner, a1 = the point, a2 = the step (signed
// yaw units, 0 no turn), a3 = the away flag (low byte); v0 = 1 when the yaw is then within 1280
// of the target yaw. Changes only the yaw +500 and the target yaw +800.
KIT_BODY(companion_turn_toward_point) {
  KIT_ENTER(companion_turn_toward_point);
  const u32 record = reg(R_A0), point = reg(R_A1), step = reg(R_A2);
  const u32 n = direction_units(psp_load_float(record + PLAYER_CHARACTER_POSITION_QUAD) - psp_load_float(point),
                                psp_load_float(record + PLAYER_CHARACTER_Z) - psp_load_float(point + VEC4_Z));
  psp_store_u16(record + PLAYER_CHARACTER_YAW_TARGET, kit::sub(n, (reg(R_A3) & 0xFF) == 0 ? QUARTER_TURN : THREE_QUARTERS));
  const u32 target = psp_load_u16(record + PLAYER_CHARACTER_YAW_TARGET);
  u32 cur = psp_load_u32(record + PLAYER_CHARACTER_YAW);
  if (step != 0) {
    const s32 diff = kit::as_signed(kit::sub(target, cur));
    if (diff > kit::as_signed(step)) {
      cur = diff < static_cast<s32>(HALF_TURN) ? kit::add(cur, step) : kit::sub(cur, step);
    } else {
      const s32 back = kit::as_signed(kit::sub(cur, target));
      if (back <= kit::as_signed(step)) {
        cur = target;
      } else {
        cur = back < static_cast<s32>(HALF_TURN) ? kit::sub(cur, step) : kit::add(cur, step);
      }
    }
  }
  cur &= 0xFFFF;
  psp_store_u32(record + PLAYER_CHARACTER_YAW, cur);
  reg(R_V0) = within(target, cur) || within(target, cur + TURN) || within(target, cur - TURN) ? 1 : 0;
  KIT_RETURN();
}

// 0x09a850c0 partner_point_arrival_test: a0 = the partner, a1 = a point record (x, y, z, radius)
// or 0; v0 = 2 arrived, 1 within the radius while the collision holds the partner back, else 0.
KIT_BODY(partner_point_arrival_test) {
  KIT_ENTER(partner_point_arrival_test);
  const u32 record = reg(R_A0), point = reg(R_A1);
  reg(R_V0) = 0;
  if (point == 0) KIT_RETURN();
  const f32 height = psp_load_float(record + PLAYER_CHARACTER_Y), y = psp_load_float(point + VEC4_Y);
  if (!(height >= y - BAND_BELOW) || !(height < y + BAND_ABOVE)) KIT_RETURN();
  const f32 d = partner_horizontal_distance(record, point);
  const f32 radius = psp_load_float(point + GATHER_POINT_RADIUS);
  if (d <= ARRIVED || d <= radius / RADIUS_SHARE) {
    reg(R_V0) = 2;
  } else if (kit::as_signed(kit::sext16(psp_load_u16(record + COMPANION_CHARACTER_AREA_WAIT_COUNTER))) >= 1 && d <= radius) {
    reg(R_V0) = 1;
  }
  KIT_RETURN();
}

}  // namespace game::game_task
