// The em01 area change: to the kind's point of the current area (or its centre), then out of the
// area toward the destination, placed into the destination area, and the hand-over to (2, 9) on
// arrival or (2, 13) with a further area requested. The handler keeps the 16-byte frame s0 (the
// actor) +8, ra +12 and ends every call with the height raised to the floor. Main thread only,
// while em01 holds the monster slot.
#include "game/kit/prelude.h"

#include <cmath>

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em01.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em01/monster/em01_steps.h"
#include "game/game_task/actor_core/actor_target.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em01/em01_monster.h"
#include "game_records/em01/globals.h"

namespace game::em01 {
namespace {

using namespace steps;

// Each of the two steered moves gets its own 900 counts, one per call, so a move that misses its
// goal still ends on its 900th call.
constexpr u32 AIRBORNE = 2, TURN_RATE = 256, MOVE_FRAMES = 900, WAIT_FRAMES = 600;
constexpr f32 TRAVEL_SPEED = 80.0f, NEAR_POINT = 1000.0f;
// Option words for the flight update. They differ in the bit of value 4, which is set on the way
// to the point and clear on the way out.
constexpr u32 STEER_TO_POINT = 229, STEER_OUT = 225;
// NO_AREA in the requested area means there is no further area to go to.
constexpr u32 NO_AREA = 0xFFFF, MOVE_CODE = 3;

inline f32 f(u32 a) { return psp_load_float(a); }
// The record is looked up by the actor's current area at each use, so an address kept across an
// area change would point to the old area's record.
inline u32 area_record(u32 m) { return kit::add(AREA_RECTS, kit::mul(AREA_RECT_SIZE, psp_load_u16(m + GAME_ACTOR_AREA))); }
// This changes the timer as well as testing it, so it may run just once per call. The test is
// signed: a timer of 1 drops to 0 and is out, and one that starts at 0 becomes -1 and is out too.
inline bool counted_out(u32 m) {
  psp_store_u32(m + GAME_ACTOR_STEP_TIMER, kit::sub(psp_load_u32(m + GAME_ACTOR_STEP_TIMER), 1));
  return kit::as_signed(psp_load_u32(m + GAME_ACTOR_STEP_TIMER)) <= 0;
}

}  // namespace
}  // namespace game::em01

// The steering block of steps 1 and 2 with the option word OPTIONS. Numbers N0-N2.
#define EM01_AREA_STEER(N, OPTIONS)                                                                                      \
  reg(R_A0) = actor();                                                                                                   \
  reg(R_A1) = kit::add(actor(), GAME_ACTOR_POSITION);                                                                    \
  reg(R_A2) = kit::add(actor(), GAME_ACTOR_TARGET_POINT);                                                                \
  KIT_CALL_NOADDR(N##0, game_task::yaw_between_points);                                                                  \
  psp_store_u16(actor() + GAME_ACTOR_TURN_TARGET, kit::sub(reg(R_V0), psp_load_u32(actor() + GAME_ACTOR_YAW)) & 0xFFFF); \
  reg(R_A0) = actor();                                                                                                   \
  reg(R_A1) = (OPTIONS);                                                                                                 \
  reg(R_A2) = EM01_STEER_RECORD_A;                                                                                       \
  KIT_CALL_NOADDR(N##1, game_task::actor_flight_update);                                                                 \
  psp_store_u32(actor() + EM01_MONSTER_MOVE_ANGLES, psp_load_u32(actor() + GAME_ACTOR_PITCH));                           \
  psp_store_u32(actor() + EM01_MONSTER_MOVE_ANGLES + 4, psp_load_u32(actor() + GAME_ACTOR_YAW));                         \
  psp_store_u32(actor() + EM01_MONSTER_MOVE_ANGLES + 8, 0);                                                              \
  KIT_CALL_NOADDR_WITH(N##2, game_task::actor_move_by_velocity, ::kit::reg(R_S0), kit::add(actor(), EM01_MONSTER_MOVE_ANGLES))

namespace game::em01 {

using namespace steps;

// 0x09d1e8e0 em01_act_change_area
KIT_BODY(em01_act_change_area) {
  KIT_BEGIN(em01_act_change_area);
  KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  // One call runs one branch. A step stored inside a branch takes effect on the next call, while
  // the helpers called after the store already see the new value.
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    psp_store_u8(actor() + GAME_ACTOR_GROUND, AIRBORNE);
    clear_start_bit(actor());
    psp_store_u32(actor() + EM01_MONSTER_YAW_STEP, TURN_RATE);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 15, 0, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));
    psp_store_float(actor() + GAME_ACTOR_FORWARD_SPEED, TRAVEL_SPEED);
    // The height comes from the area record in both cases below, which fill in x and z alone.
    psp_store_float(actor() + GAME_ACTOR_TARGET_POINT + 4, f(area_record(actor()) + AREA_RECT_BASE));
    // Two loads lead to the table: the kind's record holds a pointer, and the first word behind it
    // is the table handed over in a1. The result in v0 is the address of a point, or 0 if there is
    // none.
    reg(R_A0) = actor();
    reg(R_A1) = psp_load_u32(psp_load_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE) +
                                          ACTOR_KIND_PARAMS_TABLE_SET));
    KIT_CALL_NOADDR(3, game_task::actor_id_switch);
    if (reg(R_V0) == 0) {
      // Half of each extent gives the centre, so an area of 3000 by 5000 yields x 1500 and z 2500.
      psp_store_float(actor() + GAME_ACTOR_TARGET_POINT, f(area_record(actor()) + AREA_RECT_EXTENT_X) * 0.5f);
      psp_store_float(actor() + GAME_ACTOR_TARGET_POINT + 8, f(area_record(actor()) + AREA_RECT_EXTENT_Z) / 2.0f);
    } else {
      // The point's own height at +4 is passed over, as the area's height is already in place.
      psp_store_float(actor() + GAME_ACTOR_TARGET_POINT, f(reg(R_V0)));
      psp_store_float(actor() + GAME_ACTOR_TARGET_POINT + 8, f(reg(R_V0) + 8));
    }
    reg(R_A0) = actor();
    reg(R_A1) = kit::add(actor(), GAME_ACTOR_POSITION);
    reg(R_A2) = kit::add(actor(), GAME_ACTOR_TARGET_POINT);
    KIT_CALL_NOADDR(4, game_task::yaw_between_points);
    // The heading is cut to 16 bits, so 0x12345 becomes 0x2345. Writing it to the yaw as well
    // makes the actor face the point at once. Here the turn target holds the heading itself,
    // whereas the steering block stores the difference from the yaw.
    psp_store_u16(actor() + GAME_ACTOR_TURN_TARGET, reg(R_V0) & 0xFFFF);
    psp_store_u32(actor() + GAME_ACTOR_YAW, reg(R_V0) & 0xFFFF);
    psp_store_u8(actor() + EM01_MONSTER_MOVE_FLAG, 1);
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, MOVE_FRAMES);
  } else if (step_of(actor()) == 1) {
    // The turn is the 16-bit difference between the wanted heading and the yaw, so 0x80 against a
    // yaw of 0x100 gives 0xFF80, a small turn back. The macro appends 0, 1 and 2 to its first
    // argument, so 5 takes the call numbers 50 to 52, which must stay unique in this body.
    EM01_AREA_STEER(5, STEER_TO_POINT);
    {
      // The distance is taken after the move and over x and z alone, so a difference in height
      // does not delay the arrival.
      const f32 dx = f(actor() + GAME_ACTOR_POSITION) - f(actor() + GAME_ACTOR_TARGET_POINT);
      const f32 dz = f(actor() + GAME_ACTOR_POSITION_Z) - f(actor() + GAME_ACTOR_TARGET_POINT + 8);
      // v0 is 1 while the point is still too far. The comparison is strict, so exactly 1000 counts
      // as arrived.
      reg(R_V0) = std::sqrt(dx * dx + dz * dz) > NEAR_POINT ? 1 : 0;
    }
    // On arrival the countdown is not evaluated and the timer keeps its value, which does no harm
    // because it is set again just below.
    if (reg(R_V0) == 0 || counted_out(actor())) {
      set_step(actor(), 2);
      psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, MOVE_FRAMES);
      // The edge point overwrites the target point, and step 2 steers toward it with the same
      // block.
      KIT_CALL_NOADDR_WITH(6, game_task::actor_area_edge_point, ::kit::reg(R_S0), kit::add(actor(), GAME_ACTOR_TARGET_POINT));
    }
  } else if (step_of(actor()) == 2) {
    EM01_AREA_STEER(7, STEER_OUT);
    reg(R_A0) = psp_load_u16(actor() + GAME_ACTOR_AREA);
    reg(R_A1) = kit::add(actor(), GAME_ACTOR_POSITION);
    KIT_CALL_NOADDR(8, game_sub::point_in_table_rect);
    // A result other than 1 counts as outside the area. When the time runs out the actor goes on
    // to the placement even if it is still inside.
    if (reg(R_V0) != 1 || counted_out(actor())) set_step(actor(), 3);
  } else if (step_of(actor()) == 3) {
    set_step(actor(), 4);
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, WAIT_FRAMES);
    KIT_CALL_NOADDR_WITH(9, game_task::actor_enter_area_at_edge, ::kit::reg(R_S0));
    {
      const u32 requested = psp_load_u16(actor() + GAME_ACTOR_ROUTE_TARGET_AREA);
      // The journey ends if the requested area is the destination itself or NO_AREA. With
      // destination 9, a request for 9 or 0xFFFF ends it and 12 carries on.
      reg(R_V1) = requested == psp_load_u16(actor() + GAME_ACTOR_DESTINATION_AREA) || requested == NO_AREA ? 1 : 0;
    }
    if (reg(R_V1) != 0) {
      reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
      reg(R_A1) = actor();
      KIT_CALL_NOADDR(10, eboot::monster_map_ping_start);
      MONSTER_CHANGE_ACTION_NOADDR(11, ::kit::reg(R_S0), 2, 9, 1);
    } else {
      // A controlled actor takes the requested area as its new destination and request index
      // before the target choice runs. An uncontrolled one keeps its old destination and still
      // changes to (2, 13).
      if (psp_load_u8(actor() + GAME_ACTOR_CONTROLLED) != 0) {
        const u32 requested = psp_load_u16(actor() + GAME_ACTOR_ROUTE_TARGET_AREA);
        psp_store_u16(actor() + GAME_ACTOR_DESTINATION_AREA, requested);
        psp_store_u16(actor() + GAME_ACTOR_REQUEST_INDEX, requested);
        psp_store_u16(actor() + GAME_ACTOR_REQUEST_MODE, MOVE_CODE);
        KIT_CALL_NOADDR_WITH(12, game_task::actor_target_choice_switch, ::kit::reg(R_S0), kit::add(actor(), GAME_ACTOR_TARGET_POINT));
      }
      MONSTER_CHANGE_ACTION_NOADDR(13, ::kit::reg(R_S0), 2, 13, 1);
      reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
      reg(R_A1) = actor();
      KIT_CALL_NOADDR(14, eboot::monster_map_ping_start);
    }
  } else if (step_of(actor()) == 4) {
    // An actor still in this handler at step 4 waits here while it is uncontrolled. Once
    // controlled it goes back to step 3, so the next call repeats the entry and the hand-over.
    if (psp_load_u8(actor() + GAME_ACTOR_CONTROLLED) != 0) set_step(actor(), 3);
  }
  // This stands outside the chain, so it also runs for a step that no branch handles.
  EM01_FLOOR_CLAMP(actor());
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em01
