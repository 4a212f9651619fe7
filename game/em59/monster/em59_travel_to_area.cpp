// The em59 monster's area travel (group 2, code 13): a flight to a point of the current area,
// then out of the area toward the destination, into the destination area and on to the next
// action. Main thread only, while em59 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em59.h"

#include "game/em59/monster/em59_flight.h"
#include "game/game_task/actor_core/actor_target.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em59/em59_monster.h"

namespace game::em59 {
namespace {

using kit::reg;
using namespace steps;

constexpr u32 FRAME = 16;
constexpr u32 RECORD_FLY = 18;
constexpr f32 TRAVEL_SPEED = 80.0f;
constexpr f32 POINT_REACHED = 1000.0f;
constexpr u32 POINT_STEER = 0xE5, OUT_STEER = 0xE1;
constexpr u32 LEG_STEPS = 900, WAIT_STEPS = 600;
constexpr u32 TRAVEL_TURN_RATE = 256;

u32 area_rect(u32 m) { return kit::add(AREA_RECTS, kit::mul(AREA_RECT_SIZE, psp_load_u16(m + GAME_ACTOR_AREA))); }

// The kind's area point table: the first word of the kind's target list.
u32 area_point_table(u32 m) {
  const u32 kind = psp_load_u8(m + GAME_ACTOR_KIND_BYTE);
  return psp_load_u32(psp_load_u32(kit::add(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_TABLE_SET, kit::mul(kind, ACTOR_KIND_PARAMS_SIZE))));
}

// The timer counted down: true while it goes on.
bool count_down(u32 m) {
  const u32 t = kit::sub(psp_load_u32(m + GAME_ACTOR_STEP_TIMER), 1);
  psp_store_u32(m + GAME_ACTOR_STEP_TIMER, t);
  return kit::as_signed(t) > 0;
}

}  // namespace

// 0x09d20c00 em59_action_travel_to_area: a0 the monster. 16-byte frame (its slots chosen here as
// the other flights'): s0 (the own block) +4, s1 (the monster) +8, ra +12.
KIT_BODY(em59_action_travel_to_area) {
  KIT_BEGIN(em59_action_travel_to_area);
  KIT_FRAME_OPEN(::game::em59::flight::flight_frame(FRAME));
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::add(kit::reg(R_A0), EM59_MONSTER_OWN_BLOCK);
  if (step_of(reg(R_S1)) == 0) {
    set_step(reg(R_S1), 1);
    set_ground(reg(R_S1), MOVING);
    clear_collision_bit(reg(R_S1));
    psp_store_u32(reg(R_S1) + EM59_MONSTER_TURN_RATE, TRAVEL_TURN_RATE);
    motion_args(reg(R_S1), RECORD_FLY);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(2, eboot::actor_clear_velocity_acceleration);
    psp_store_float(reg(R_S1) + GAME_ACTOR_FORWARD_SPEED, TRAVEL_SPEED);
    psp_store_float(reg(R_S1) + GAME_ACTOR_TARGET_Y, psp_load_float(area_rect(reg(R_S1)) + AREA_RECT_BASE));
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = area_point_table(reg(R_S1));
    KIT_CALL_NOADDR(3, game_task::actor_id_switch);
    if (reg(R_V0) == 0) {
      const u32 r = area_rect(reg(R_S1));
      psp_store_float(reg(R_S1) + GAME_ACTOR_TARGET_POINT, psp_load_float(r + AREA_RECT_EXTENT_X) * 0.5f);
      psp_store_float(reg(R_S1) + GAME_ACTOR_TARGET_POINT + 8, psp_load_float(r + AREA_RECT_EXTENT_Z) / 2.0f);
    } else {
      psp_store_float(reg(R_S1) + GAME_ACTOR_TARGET_POINT, psp_load_float(reg(R_V0)));
      psp_store_float(reg(R_S1) + GAME_ACTOR_TARGET_POINT + 8, psp_load_float(reg(R_V0) + 8));
    }
    flight::yaw_args(reg(R_S1));
    KIT_CALL_NOADDR(4, game_task::yaw_between_points);
    psp_store_u16(reg(R_S1) + GAME_ACTOR_TURN_TARGET, reg(R_V0) & 0xFFFF);
    psp_store_u32(reg(R_S1) + GAME_ACTOR_YAW, psp_load_u16(reg(R_S1) + GAME_ACTOR_TURN_TARGET));
    psp_store_u8(reg(R_S1) + EM59_MONSTER_CRUISE_FLAG, 1);
    psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, LEG_STEPS);
  } else if (step_of(reg(R_S1)) == 1) {
    EM59_STEER(1, POINT_STEER);
    if (!(geometry::horizontal_distance(reg(R_S1)) <= POINT_REACHED) && count_down(reg(R_S1))) goto done;
    set_step(reg(R_S1), 2);
    psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, LEG_STEPS);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = kit::add(reg(R_S1), GAME_ACTOR_TARGET_POINT);
    KIT_CALL_NOADDR(5, game_task::actor_area_exit_point);
  } else if (step_of(reg(R_S1)) == 2) {
    EM59_STEER(2, OUT_STEER);
    reg(R_A0) = psp_load_u16(reg(R_S1) + GAME_ACTOR_AREA);
    reg(R_A1) = kit::add(reg(R_S1), GAME_ACTOR_POSITION);
    KIT_CALL_NOADDR(6, game_sub::point_in_table_rect);
    if (reg(R_V0) == 1 && count_down(reg(R_S1))) goto done;
    set_step(reg(R_S1), 3);
  } else if (step_of(reg(R_S1)) == 3) {
    set_step(reg(R_S1), 4);
    psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, WAIT_STEPS);
    EM59_ENTER_DESTINATION(3);
  } else if (step_of(reg(R_S1)) == 4 && geometry::controlled(reg(R_S1))) {
    if (!count_down(reg(R_S1))) set_step(reg(R_S1), 3);
  }
done:
  ::game::em59::flight::ground_clamp(kit::reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em59
