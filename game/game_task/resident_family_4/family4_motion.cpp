// The family-4 residents' curve motion and area-entry placement: velocities read from the game's
// height and forward curves at the curve time, and the entry into a neighbouring area on a point
// of the kind's point list for the pair of areas, turned toward a second point and 5000 units up.
// Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_target.h"
#include "game/game_task/resident_families_2_3/resident_2_3.h"
#include "game/game_task/resident_family_4/family4_action_kit.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/vec4.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/family4_actor.h"

namespace game::game_task {
namespace {

using namespace family4;


constexpr u32 POINT_SIZE = 8;               // {f32 time, f32 value}
constexpr u32 HEIGHT_CURVE_END = 2;         // update flags
constexpr u32 FORWARD_CURVE_END = 4;
constexpr f32 FALL_STEP = 1.0f;
constexpr f32 FALL_LIMIT = -50.0f;
constexpr u32 MOVING = 2;                   // GAME_ACTOR_GROUND value in which the curves move the actor
constexpr u32 ENTRY_POINT_SIZE = 12;
constexpr f32 ENTRY_HEIGHT = 5000.0f;

// The update's frame: ra at +12, s0 = actor at +8, s1 = the flags at +4. The placement's 48
// bytes: ra at +28, s0 = actor at +24, s1 = the point list at +20, the aim point at +32.
constexpr u32 FRAME = 16, RA_SLOT = 12, S0_SLOT = 8, S1_SLOT = 4;
constexpr u32 PLACE_FRAME = 48, PLACE_RA = 28, PLACE_S0 = 24, PLACE_S1 = 20, AIM_POINT = 32;

f32 point_time(u32 list, u32 k8) { return psp_load_float(list + k8); }
f32 point_value(u32 list, u32 k8) { return psp_load_float(list + k8 + 4); }
// The velocity of the segment ending at point k (offset k8): the change of value per frame at
// the current animation step.
f32 segment_speed(u32 actor, u32 list, u32 k8) {
  const f32 step = psp_load_float(actor + GAME_ACTOR_LAYER0_STEP);
  const f32 rise = point_value(list, k8) - point_value(list, k8 - POINT_SIZE);
  const f32 run = point_time(list, k8) - point_time(list, k8 - POINT_SIZE);
  return kit::div_s(rise, kit::div_s(run, step));
}
// The curve time as the steps read it; 0 and 1 evaluate nothing.
bool curve_idle(u32 actor, f32& t) {
  t = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(actor + FAMILY4_ACTOR_CURVE_TIME))));
  return t == 0.0f || t == 1.0f;
}

// The entry point and aim point for the move into `to` from `from` (both normalised); 251 by
// health instead.
struct EntryChoice {
  u32 entry, aim;
};
EntryChoice entry_choice(u32 to, u32 from) {
  struct Row {
    u32 to, from_a, from_b, entry, aim;
  };
  constexpr u32 ANY = 0x10000;
  constexpr Row rows[] = {
      {111, 112, 112, 5, 4}, {112, 113, 113, 4, 3}, {113, 112, 116, 4, 3}, {116, 111, 119, 8, 7},
      {120, ANY, ANY, 4, 3}, {156, 157, 157, 5, 4}, {157, 158, 158, 6, 5}, {158, 160, 160, 2, 1},
      {160, 159, 159, 6, 5}, {160, 153, 153, 4, 3}, {167, 166, 166, 4, 3}, {239, 240, 244, 3, 2},
      {240, 246, 246, 6, 5}, {244, 240, 240, 3, 2}, {245, 239, 239, 8, 7}, {246, 239, 245, 5, 4},
  };
  for (const Row& r : rows) {
    if (r.to == to && (r.from_a == ANY || r.from_a == from || r.from_b == from)) return {r.entry, r.aim};
  }
  return {0, 1};
}

}  // namespace

// 0x09b328d0 family4_curve_motion_start: a0 = actor, a1 = mode (byte). Modes 0 and 1 run the
// height curve (1 from frame 24), mode 2 both curves; then the velocity and acceleration stop.
KIT_BODY(family4_curve_motion_start) {
  KIT_ENTER(family4_curve_motion_start);
  {
    const u32 a = reg(R_A0), mode = reg(R_A1) & 0xFF;
    psp_store_u8(a + FAMILY4_ACTOR_CURVE_MARK, 0);
    psp_store_u8(a + FAMILY4_ACTOR_HEIGHT_CURVE_ON, 0);
    psp_store_u8(a + FAMILY4_ACTOR_FORWARD_CURVE_ON, 0);
    psp_store_u8(a + FAMILY4_ACTOR_CURVE_MODE, mode);
    if (mode <= 2) {
      psp_store_u8(a + FAMILY4_ACTOR_HEIGHT_CURVE_ON, 1);
      psp_store_u16(a + FAMILY4_ACTOR_CURVE_TIME, mode == 1 ? 24 : 0);
      if (mode == 2) psp_store_u8(a + FAMILY4_ACTOR_FORWARD_CURVE_ON, 1);
    }
  }
  KIT_TAIL(eboot::actor_clear_velocity_acceleration);
}

// 0x09b32938 family4_curve_height_step: a0 = actor; v0 = 2 once the height curve is past its end
// (free fall on a time of 0.0, a stop on a negative time), else 0 with the vertical velocity of
// the segment under the curve time.
KIT_ENTRIES(family4_curve_height_step, inner(0x09b329a4), inner(0x09b32a60));
KIT_BODY(family4_curve_height_step) {
  KIT_BEGIN(family4_curve_height_step);
  reg(R_V0) = 0;
  reg(R_A2) = kit::add(reg(R_A0), FAMILY4_ACTOR_FAMILY_BLOCK);
  reg(R_A1) = psp_load_u32(HEIGHT_CURVES + 4 * psp_load_u8(reg(R_A0) + FAMILY4_ACTOR_CURVE_MODE));
  if (reg(R_A1) == 0) goto done;
  if (curve_idle(reg(R_A0), freg(5))) goto done;
  freg(4) = 0.0f;
  reg(R_A3) = 1;
  reg(R_V1) = POINT_SIZE;
  KIT_LABEL(0x09b329a4);  // family4_curve_height_search
search:
  {
    const f32 x = point_time(reg(R_A1), reg(R_V1));
    kit::fpu_compare(7, freg(5), x);  // c.ule: t <= x or unordered
    if (!kit::fpu_condition() && freg(4) < x) {
      reg(R_A3) = kit::add(reg(R_A3), 1);
      reg(R_V1) = kit::add(reg(R_V1), POINT_SIZE);
      goto search;
    }
    const u32 vy = reg(R_A0) + GAME_ACTOR_LIFT_A;
    if (x == 0.0f) {
      if (psp_load_float(vy) > FALL_LIMIT) psp_store_float(vy, psp_load_float(vy) - FALL_STEP);
      reg(R_V0) = HEIGHT_CURVE_END;
    } else if (x < 0.0f) {
      psp_store_u16(reg(R_A0) + FAMILY4_ACTOR_CURVE_TIME, 0);
      psp_store_float(vy, 0.0f);
      reg(R_V0) = HEIGHT_CURVE_END;
    } else {
      psp_store_float(vy, segment_speed(reg(R_A0), reg(R_A1), reg(R_V1)));
      reg(R_V0) = 0;
    }
  }
done:
  KIT_LABEL(0x09b32a60);  // family4_curve_height_return
  KIT_RETURN();
  KIT_END();
}

// 0x09b32a68 family4_curve_forward_step: a0 = actor; v0 = 4 once the forward curve reaches a time
// of 0.0 (the forward velocity kept), else 0 with the forward velocity of the segment.
KIT_ENTRIES(family4_curve_forward_step, inner(0x09b32ad4), inner(0x09b32b48));
KIT_BODY(family4_curve_forward_step) {
  KIT_BEGIN(family4_curve_forward_step);
  reg(R_V0) = 0;
  reg(R_A1) = psp_load_u32(FAMILY4_MOTION_FORWARD_CURVES + 4 * psp_load_u8(reg(R_A0) + FAMILY4_ACTOR_CURVE_MODE));
  if (reg(R_A1) == 0) goto done;
  if (curve_idle(reg(R_A0), freg(5))) goto done;
  freg(4) = 0.0f;
  reg(R_A2) = 1;
  reg(R_V1) = POINT_SIZE;
  KIT_LABEL(0x09b32ad4);  // family4_curve_forward_search
search:
  {
    const f32 x = point_time(reg(R_A1), reg(R_V1));
    kit::fpu_compare(7, freg(5), x);
    if (!kit::fpu_condition() && x != freg(4)) {
      reg(R_A2) = kit::add(reg(R_A2), 1);
      reg(R_V1) = kit::add(reg(R_V1), POINT_SIZE);
      goto search;
    }
    if (x == 0.0f) {
      reg(R_V0) = FORWARD_CURVE_END;
    } else {
      psp_store_float(reg(R_A0) + GAME_ACTOR_FORWARD_SPEED, segment_speed(reg(R_A0), reg(R_A1), reg(R_V1)));
      reg(R_V0) = 0;
    }
  }
done:
  KIT_LABEL(0x09b32b48);  // family4_curve_forward_return
  KIT_RETURN();
  KIT_END();
}

// 0x09b32b50 family4_curve_motion_update: a0 = actor; v0 = the end flags of the curves that run.
// The curve time advances by the animation step; in the moving mode the actor moves along its yaw.
constexpr kit::frame_layout FAMILY4_CURVE_MOTION_UPDATE_FRAME{
    FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}, {R_S1, S1_SLOT}}};
KIT_BODY(family4_curve_motion_update) {
  KIT_BEGIN(family4_curve_motion_update);
  KIT_FRAME_OPEN(FAMILY4_CURVE_MOTION_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  if (psp_load_u8(reg(R_S0) + FAMILY4_ACTOR_HEIGHT_CURVE_ON) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, family4_curve_height_step);
    reg(R_S1) |= reg(R_V0);
  }
  if (psp_load_u8(reg(R_S0) + FAMILY4_ACTOR_FORWARD_CURVE_ON) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, family4_curve_forward_step);
    reg(R_S1) |= reg(R_V0);
  }
  psp_store_u16(reg(R_S0) + FAMILY4_ACTOR_CURVE_TIME,
                kit::add(psp_load_u16(reg(R_S0) + FAMILY4_ACTOR_CURVE_TIME),
                         kit::trunc_w(psp_load_float(reg(R_S0) + GAME_ACTOR_LAYER0_STEP))));
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_GROUND) == MOVING) {
    psp_store_u32(reg(R_S0) + FAMILY4_ACTOR_MOVE_ANGLES, 0);
    psp_store_u32(reg(R_S0) + FAMILY4_ACTOR_MOVE_YAW, psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW));
    psp_store_u32(reg(R_S0) + FAMILY4_ACTOR_MOVE_ROLL, 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), FAMILY4_ACTOR_MOVE_ANGLES);
    KIT_CALL_NOADDR(3, actor_move_and_accelerate);
  }
  reg(R_V0) = reg(R_S1) & 0xFF;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b32c08 family4_place_on_area_entry: a0 = actor, its destination in +736. The destination
// becomes its area; it stands 5000 units above the entry point of the kind's point list for the
// pair of areas, facing the aim point (the fallback point of the area manager's area, facing 0,
// when the kind has no list for the area).
constexpr kit::frame_layout FAMILY4_PLACE_ON_AREA_ENTRY_FRAME{
    PLACE_FRAME, {{R_RA, PLACE_RA}, {R_S0, PLACE_S0}, {R_S1, PLACE_S1}}};
KIT_BODY(family4_place_on_area_entry) {
  KIT_BEGIN(family4_place_on_area_entry);
  KIT_FRAME_OPEN(FAMILY4_PLACE_ON_AREA_ENTRY_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_PREVIOUS_AREA, psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA));
  psp_store_u16(reg(R_S0) + GAME_ACTOR_AREA, psp_load_u16(reg(R_S0) + GAME_ACTOR_DESTINATION_AREA));
  {
    const u32 kind = kind_of(reg(R_S0));
    reg(R_A1) = psp_load_u32(
        kit::add(psp_load_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * kind + ACTOR_KIND_PARAMS_TABLE_SET), 4));
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A2) = psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA);
  KIT_CALL_NOADDR(1, area_table_lookup);
  reg(R_S1) = reg(R_V0) == 0 ? 0 : psp_load_u32(reg(R_V0) + 4);
  if (reg(R_S1) == 0) {
    const u32 fallback =
        START_PLACEMENTS + 16 * psp_load_u16(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_AREA_NUMBER);
    for (u32 i = 0; i < 12; i += 4) psp_store_u32(reg(R_S0) + GAME_ACTOR_POSITION + i, psp_load_u32(fallback + i));
    psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, 0);
    goto raise;
  }
  if (resident::area_base_id(psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA)) == 251) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, actor_kind_hp_fraction);
    reg(R_V0) = low_health(reg(R_S0), freg(0)) ? 0x40000 : 0x1;  // (entry << 16) | aim
  } else {
    const EntryChoice c = entry_choice(resident::area_base_id(psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA)),
                                       resident::area_base_id(psp_load_u16(reg(R_S0) + GAME_ACTOR_PREVIOUS_AREA)));
    reg(R_V0) = (c.entry << 16) | c.aim;
  }
  {
    const u32 entry = kit::add(reg(R_S1), ENTRY_POINT_SIZE * (reg(R_V0) >> 16));
    const u32 aim = kit::add(reg(R_S1), ENTRY_POINT_SIZE * (reg(R_V0) & 0xFFFF));
    for (u32 i = 0; i < 12; i += 4) psp_store_u32(reg(R_S0) + GAME_ACTOR_POSITION + i, psp_load_u32(entry + i));
    psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_W, 0.0f);
    const u32 point = kit::add(reg(R_SP), AIM_POINT);
    for (u32 i = 0; i < 12; i += 4) psp_store_u32(point + i, psp_load_u32(aim + i));
    psp_store_float(point + VEC4_W, 0.0f);
    reg(R_A2) = point;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
  KIT_CALL_NOADDR(3, yaw_between_points);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, reg(R_V0) & 0xFFFF);
raise:
  psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y) + ENTRY_HEIGHT);
  for (u32 i = 0; i < 16; i += 4) {
    psp_store_u32(reg(R_S0) + GAME_ACTOR_FRAME_START + i, psp_load_u32(reg(R_S0) + GAME_ACTOR_POSITION + i));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
