// The em75 monster's group-2 actions that take it up, out of its area and down again: the
// motion-18 sub-state action, the descent and landing, the climb-out, the lift-off with area
// switch, the fly-out via the area centre, the turn toward the target point and the level-out.
// Each runs once a frame as its action's handler, by the step byte +469. Main thread only, while
// em75 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/em75/actions/action_forms.h"
#include "game/game_task/actor_core/actor_target.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/actor_core/monster_forms.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/em75/em75_monster.h"
#include "game_records/em75/globals.h"

namespace game::em75 {

using kit::reg;
using namespace actions;

namespace {

namespace vec = game::game_task::vec;

constexpr u32 AIRBORNE = 2, TARGET_HEIGHT_LANDING = 4;
constexpr u32 HOLD_MODE = 1;  // the flights' action changes
constexpr u32 NO_AREA = 0xFFFF;
constexpr f32 NEAR_TARGET = 1000.0f;

// The flights' frame: 16 bytes, s0 (the monster) +0, s1 (its work block) +4, s2 +8, ra +12; the
// fly-out keeps its area record in s2, the turn its a1.
constexpr u32 S2_SLOT = 8;
// The descent's frame: 32 bytes, s0 (the monster) +0, s1 (a1, the landing choice) +4, ra +12,
// the landing height of the call at +16.
constexpr u32 DESCENT_FRAME = 32, LANDING_HEIGHT = 16;
// The climb-out's frame (its step entries rely on it): 16 bytes, s0 (the work block) +4, s1 (the
// monster) +8, ra +12.
constexpr u32 CLIMB_S0_SLOT = 4, CLIMB_S1_SLOT = 8, CLIMB_STEPS = 6;

constexpr kit::frame_layout FLIGHT_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S2, S2_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
void flight_frame() {
  kit::frame<FLIGHT_FRAME>::open();
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::add(reg(R_A0), EM75_MONSTER_ACTION_WORK);
}
// The common exit: a height below the floor is lifted to it.
void lift_to_floor(u32 m, f32 floor) {
  if (psp_load_float(m + GAME_ACTOR_POSITION_Y) < floor) psp_store_float(m + GAME_ACTOR_POSITION_Y, floor);
}
void flight_exit() {
  lift_to_floor(monster(), psp_load_float(monster() + GAME_ACTOR_GROUND_HEIGHT));
  kit::frame<FLIGHT_FRAME>::close();
}
void add_step(u32 m) { set_step(m, kit::add(step_of(m), 1) & 0xFF); }
void flight_flag(u32 m, u32 v) { psp_store_u8(m + EM75_MONSTER_GROUP2_FLAG, v); }
void add_float(u32 at, f32 v) { psp_store_float(at, psp_load_float(at) + v); }
// Pitch or roll stepped back toward 0 by `rate` and cut to 16 bits; 0 stays.
void level_angle(u32 at, u32 rate) {
  const u32 a = psp_load_u32(at);
  if (a == 0) return;
  psp_store_u32(at, (kit::slt(a, 0x8000) ? kit::sub(a, rate) : kit::add(a, rate)) & 0xFFFF);
}
bool near_target(u32 m) {
  vec::Vec3 p = vec::load3(m + GAME_ACTOR_POSITION), t = vec::load3(m + GAME_ACTOR_TARGET_POINT);
  p.y = 0.0f;
  t.y = 0.0f;
  return vec::distance(p, t) <= NEAR_TARGET;
}
u32 area_record(u32 m) { return kit::add(AREA_RECTS, kit::mul(AREA_RECT_SIZE, psp_load_u16(m + GAME_ACTOR_AREA))); }

}  // namespace

// ROUTINE(M, A1) (call N).
#define EM75_ON_A1(N, ROUTINE, M, A1) \
  reg(R_A1) = (A1);                   \
  KIT_CALL_NOADDR_WITH(N, ROUTINE, M)
// actor_set_motion(M, MOTION, 0, 0) (call N).
#define EM75_MOTION_OF(N, M, MOTION) \
  reg(R_A2) = 0;                     \
  reg(R_A3) = 0;                     \
  EM75_ON_A1(N, game_task::actor_set_motion, M, MOTION)
// yaw_between_points(M, its position, its target point) (call N); the yaw in v0.
#define EM75_YAW_TO_TARGET(N, M)                              \
  reg(R_A1) = kit::add((M), GAME_ACTOR_POSITION);            \
  reg(R_A2) = kit::add((M), GAME_ACTOR_TARGET_POINT);        \
  KIT_CALL_NOADDR_WITH(N, game_task::yaw_between_points, M)
// The steer-and-move sequence for the monster M with FLAGS and RECORD (calls N0 to N2).
#define EM75_STEER_MOVE(N, M, FLAGS, RECORD)                                                      \
  EM75_YAW_TO_TARGET(N##0, M);                                                                    \
  psp_store_u16((M) + GAME_ACTOR_TURN_TARGET, reg(R_V0) & 0xFFFF);                                \
  psp_store_u16((M) + GAME_ACTOR_TURN_TARGET,                                                     \
                kit::sub(psp_load_u16((M) + GAME_ACTOR_TURN_TARGET), psp_load_u32((M) + GAME_ACTOR_YAW)) & 0xFFFF); \
  reg(R_A2) = (RECORD);                                                                           \
  EM75_ON_A1(N##1, game_task::actor_flight_steer, M, FLAGS);                                      \
  psp_store_u32((M) + EM75_MONSTER_MOVE_ANGLES, psp_load_u32((M) + GAME_ACTOR_PITCH));            \
  psp_store_u32((M) + EM75_MONSTER_MOVE_ANGLES + 4, psp_load_u32((M) + GAME_ACTOR_YAW));          \
  psp_store_u32((M) + EM75_MONSTER_MOVE_ANGLES + 8, 0);                                           \
  EM75_ON_A1(N##2, game_task::actor_move_by_velocity, M, kit::add((M), EM75_MONSTER_MOVE_ANGLES))
// The area hand-over step of the monster M from step STEP (calls N0 to N5): into the destination
// area, then (2, 13) when a next destination is waiting (taken only while +1755 is set), else
// (2, 9).
#define EM75_HAND_OVER(N, M, STEP)                                                               \
  set_step((M), kit::add((STEP), 1) & 0xFF);                                                     \
  set_timer((M), 600);                                                                           \
  KIT_CALL_NOADDR_WITH(N##0, game_task::actor_enter_destination_area, M);                        \
  if (psp_load_u16((M) + GAME_ACTOR_ROUTE_TARGET_AREA) != psp_load_u16((M) + GAME_ACTOR_DESTINATION_AREA) && \
      psp_load_u16((M) + GAME_ACTOR_ROUTE_TARGET_AREA) != NO_AREA) {                               \
    if (change_gate(M)) {                                                                        \
      const u32 next = psp_load_u16((M) + GAME_ACTOR_ROUTE_TARGET_AREA);                           \
      psp_store_u16((M) + GAME_ACTOR_DESTINATION_AREA, next);                                      \
      psp_store_u16((M) + GAME_ACTOR_REQUEST_INDEX, next);                                       \
      psp_store_u16((M) + GAME_ACTOR_REQUEST_MODE, 3);                                           \
      EM75_ON_A1(N##1, game_task::actor_copy_slots_1284_to_1290, M, kit::add((M), GAME_ACTOR_TARGET_POINT)); \
    }                                                                                            \
    MONSTER_CHANGE_ACTION_NOADDR(N##2, M, 2, 13, HOLD_MODE);                                     \
    KIT_CALL_NOADDR_WITH(N##3, eboot::menu_context_byte_1399_update,                             \
                         psp_load_u32(MENU_CONTEXT_PTR), M);                                     \
  } else {                                                                                       \
    KIT_CALL_NOADDR_WITH(N##4, eboot::menu_context_byte_1399_update,                             \
                         psp_load_u32(MENU_CONTEXT_PTR), M);                                     \
    MONSTER_CHANGE_ACTION_NOADDR(N##5, M, 2, 9, HOLD_MODE);                                      \
  }

// 0x09d2a140 em75_action_motion18_substate: a0 the monster, a1 the variant (low byte 0: motion 31
// first). Motion 18 with sub-state 3, driven from frame 60 on, then the group-2 finish (2, 14).
KIT_BODY(em75_action_motion18_substate) {
  KIT_BEGIN(em75_action_motion18_substate);
  open_handler();
  if (step_of(monster()) == 0) {
    start_fields(monster());
    if ((reg(R_S1) & 0xFF) == 0) {
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 31, 0, 0);
    } else {
      set_step(monster(), 2);
      goto motion_18;
    }
  } else if (step_of(monster()) == 1) {
    if (played_out(monster())) {
      set_step(monster(), 2);
    motion_18:
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 18, 0, 0);
      KIT_CALL_NOADDR_WITH(3, em75_substate_set, ::kit::reg(R_S0), 3);
      flight_flag(monster(), 0);
    }
  } else if (step_of(monster()) == 2) {
    EM75_FRAME_WINDOW(4, 60.0f);
    if (reg(R_V0) == 1) {
      set_step(monster(), 3);
      psp_store_u8(monster() + GAME_ACTOR_GROUND, AIRBORNE);
      KIT_CALL_NOADDR_WITH(5, em75_substate_update, monster());
    }
  } else if (step_of(monster()) == 3) {
    KIT_CALL_NOADDR_WITH(6, em75_substate_update, monster());
    if (played_out(monster())) {
      set_step(monster(), 4);
      KIT_CALL_NOADDR_WITH(7, em75_action_finish_group2, ::kit::reg(R_S0), 0);
    }
  }
  close_handler();
  KIT_RETURN();
  KIT_END();
}

// The descent's landing ending: the finish (a1 = 0) or (2, 6) (calls N0, N1).
#define EM75_LANDING_END(N)                                                     \
  if (reg(R_S1) == 0) {                                                         \
    KIT_CALL_NOADDR_WITH(N##0, ::game::em75::em75_action_finish, ::kit::reg(R_S0), 0, 0);                              \
  } else {                                                                      \
    KIT_CALL_NOADDR_WITH(N##1, em75_action_finish_group2, ::kit::reg(R_S0), 2); \
  }

// 0x09d2a2b8 em75_action_descend_land: a0 the monster, a1 the landing choice (0 the floor, else
// the target height). Down on motion 15 from the speed the loop at 0x09d2a3b4 works out, on the
// landing curve of motion 11 below 2800 above the landing height, touch-down on motion 19 (and
// 32 for kinds 75 and 81), then the ending; no call ends below the landing height.
constexpr kit::frame_layout EM75_ACTION_DESCEND_LAND_FRAME{
    DESCENT_FRAME, {{R_RA, RA_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
KIT_ENTRIES(em75_action_descend_land, inner(0x09d2a3b4));
KIT_BODY(em75_action_descend_land) {
  KIT_BEGIN(em75_action_descend_land);
  KIT_FRAME_OPEN(EM75_ACTION_DESCEND_LAND_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  psp_store_float(reg(R_SP) + LANDING_HEIGHT,
                  psp_load_float(reg(R_S0) + (reg(R_S1) == 0 ? GAME_ACTOR_GROUND_HEIGHT : GAME_ACTOR_TARGET_POINT + 4)));
  if (step_of(monster()) == 0) {
    set_step(monster(), 1);
    psp_store_u8(monster() + GAME_ACTOR_GROUND, AIRBORNE);
    clear_start_bit(monster());
    psp_store_u32(monster() + GAME_ACTOR_PITCH, 0);
    psp_store_u32(monster() + GAME_ACTOR_ROLL, 0);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 15, 0, 0);
    reg(R_A0) = monster();
    KIT_CALL_NOADDR(2, eboot::actor_clear_velocity_acceleration);
    psp_store_float(monster() + GAME_ACTOR_LIFT_A, -10.0f);
    // f0: the height left above the point 1000 over the landing height, through the loop.
    guest_regs.f[0] = psp_load_float(monster() + GAME_ACTOR_POSITION_Y) -
                      (psp_load_float(reg(R_SP) + LANDING_HEIGHT) + 1000.0f);
    if (guest_regs.f[0] > 0.0f) {
      for (;;) {
        KIT_LABEL(0x09d2a3b4);
        const f32 v = psp_load_float(monster() + GAME_ACTOR_LIFT_A) - 0.75f;
        guest_regs.f[0] = guest_regs.f[0] + v;
        psp_store_float(monster() + GAME_ACTOR_LIFT_A, v);
        if (guest_regs.f[0] <= 0.0f || v < -200.0f) break;
      }
    }
    flight_flag(monster(), 0);
    psp_store_u32(monster() + EM75_MONSTER_MOVE_ANGLES, 0);
    psp_store_u32(monster() + EM75_MONSTER_MOVE_ANGLES + 8, 0);
  } else if (step_of(monster()) == 1) {
    psp_store_u32(monster() + EM75_MONSTER_MOVE_ANGLES + 4, psp_load_u32(monster() + GAME_ACTOR_YAW));
    KIT_CALL_NOADDR_WITH(3, game_task::actor_move_by_velocity, ::kit::reg(R_S0),
                         monster() + EM75_MONSTER_MOVE_ANGLES);
    if (psp_load_float(monster() + GAME_ACTOR_LIFT_A) < -10.0f) add_float(monster() + GAME_ACTOR_LIFT_A, 0.75f);
    if (psp_load_float(monster() + GAME_ACTOR_POSITION_Y) < psp_load_float(reg(R_SP) + LANDING_HEIGHT) + 2800.0f &&
        played_out(monster())) {
      set_step(monster(), 2);
      KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 11, 0, 0);
    }
  } else if (step_of(monster()) == 2) {
    KIT_CALL_NOADDR_WITH(5, em75_table_step, ::kit::reg(R_S0), 0);
    {
      const u32 m = monster();
      const f32 h = psp_load_float(reg(R_SP) + LANDING_HEIGHT);
      if (h < psp_load_float(m + GAME_ACTOR_POSITION_Y)) goto clamp;
    }
    set_step(monster(), 3);
    KIT_CALL_NOADDR_WITH(6, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 19, 0, 0);
    psp_store_float(monster() + GAME_ACTOR_POSITION_Y, psp_load_float(reg(R_SP) + LANDING_HEIGHT));
    psp_store_u32(monster() + GAME_ACTOR_PITCH, 0);
    psp_store_u32(monster() + GAME_ACTOR_ROLL, 0);
    if (reg(R_S1) == 0) {
      psp_store_u8(monster() + GAME_ACTOR_GROUND, 0);
      reg(R_A0) = psp_load_u32(CAMERA_PTR);
      reg(R_A1) = 1;
      reg(R_A2) = monster();
      KIT_CALL_NOADDR(7, eboot::record_2752_set_from_actor);
    } else {
      psp_store_u8(monster() + GAME_ACTOR_GROUND, TARGET_HEIGHT_LANDING);
    }
  } else if (step_of(monster()) == 3) {
    if (played_out(monster())) {
      const u32 kind = kind_of(monster());
      if ((kind == 75 || kind == 81) && psp_load_u8(monster() + GAME_ACTOR_STATUS) == 0) {
        set_step(monster(), 4);
        KIT_CALL_NOADDR_WITH(8, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 32, 0, 0);
      } else {
        EM75_LANDING_END(9);
      }
    }
  } else if (step_of(monster()) == 4) {
    if (played_out(monster())) {
      EM75_LANDING_END(10);
    }
  }
clamp:
  lift_to_floor(monster(), psp_load_float(reg(R_SP) + LANDING_HEIGHT));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2ab60 em75_action_climb_out: a0 the monster. The step's code through the table at
// 0x09d62618 (s1 the monster, s0 its work block, a2 the step): the climb to the flight height of
// the area's edge point, the cruise out of the area's rectangle, the hand-over to the destination
// area and its retry; every step ends at the exit 0x09d2ae7c (f1 the floor height).
constexpr kit::frame_layout EM75_ACTION_CLIMB_OUT_FRAME{
    FRAME, {{R_RA, RA_SLOT}, {R_S1, CLIMB_S1_SLOT}, {R_S0, CLIMB_S0_SLOT}}};
KIT_ENTRIES(em75_action_climb_out, inner(0x09d2aba0), inner(0x09d2ac00), inner(0x09d2acd8), inner(0x09d2ada0),
            inner(0x09d2adac), inner(0x09d2ae68), inner(0x09d2ae7c), inner(0x09d2ae80));
KIT_BODY(em75_action_climb_out) {
  KIT_BEGIN(em75_action_climb_out);
  KIT_FRAME_OPEN(EM75_ACTION_CLIMB_OUT_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM75_MONSTER_ACTION_WORK);
  reg(R_A2) = step_of(reg(R_S1));
  if (reg(R_A2) < CLIMB_STEPS) KIT_JUMP(psp_load_u32(EM75_CLIMB_OUT_STEPS + 4 * reg(R_A2)));
  goto exit;

  KIT_LABEL(0x09d2aba0);  // step 0: the start
  set_step(reg(R_S1), 1);
  clear_start_bit(reg(R_S1));
  psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, AIRBORNE);
  EM75_MOTION_OF(1, reg(R_S1), 15);
  flight_flag(reg(R_S1), 0);
  psp_store_u32(reg(R_S1) + EM75_MONSTER_MOVE_ANGLES, 0);
  psp_store_u32(reg(R_S1) + EM75_MONSTER_MOVE_ANGLES + 8, 0);
  KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, reg(R_S1));
  psp_store_float(reg(R_S1) + GAME_ACTOR_LIFT_A, 20.0f);
  EM75_ON_A1(3, game_task::actor_area_exit_point, reg(R_S1), kit::add(reg(R_S1), GAME_ACTOR_TARGET_POINT));
  goto exit;

  KIT_LABEL(0x09d2ac00);  // step 1: the climb
  EM75_ON_A1(4, game_task::actor_move_by_velocity, reg(R_S1), kit::add(reg(R_S1), GAME_ACTOR_PITCH));
  {
    const u32 m = reg(R_S1);
    if (psp_load_float(m + GAME_ACTOR_POSITION_Y) > psp_load_float(m + GAME_ACTOR_GROUND_HEIGHT) + 500.0f &&
        psp_load_float(m + GAME_ACTOR_LIFT_A) < 100.0f)
      add_float(m + GAME_ACTOR_LIFT_A, 0.75f);
    if (!(psp_load_float(m + GAME_ACTOR_POSITION_Y) >= psp_load_float(m + GAME_ACTOR_TARGET_POINT + 4))) goto exit;
    add_step(m);
    psp_store_u8(m + GAME_ACTOR_ACTION_SUBSTEP, 0);
    psp_store_u8(m + GAME_ACTOR_GROUND, AIRBORNE);
    clear_start_bit(m);
  }
  KIT_CALL_NOADDR_WITH(5, eboot::actor_clear_velocity_acceleration, reg(R_S1));
  psp_store_float(reg(R_S1) + GAME_ACTOR_FORWARD_SPEED, 50.0f);
  EM75_MOTION_OF(6, reg(R_S1), 23);
  flight_flag(reg(R_S1), 1);
  EM75_ON_A1(7, em75_substate_set, reg(R_S1), 7);
  goto exit;

  KIT_LABEL(0x09d2acd8);  // step 2: the cruise out of the area
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_ACTION_SUBSTEP) == 0) {
    KIT_CALL_NOADDR_WITH(8, em75_substate_update, reg(R_S1));
    if (played_out(reg(R_S1))) {
      psp_store_u8(reg(R_S1) + GAME_ACTOR_ACTION_SUBSTEP,
                   kit::add(psp_load_u8(reg(R_S1) + GAME_ACTOR_ACTION_SUBSTEP), 1) & 0xFF);
      EM75_MOTION_OF(9, reg(R_S1), 14);
    }
  } else {
    EM75_STEER_MOVE(1, reg(R_S1), 1249, EM75_STEER_RECORD_A);
  }
  KIT_CALL_NOADDR_WITH(13, game_sub::point_in_table_rect, psp_load_u16(reg(R_S1) + GAME_ACTOR_AREA),
                       kit::add(reg(R_S1), GAME_ACTOR_POSITION));
  if (reg(R_V0) == 0) add_step(reg(R_S1));
  goto exit;

  KIT_LABEL(0x09d2ada0);  // step 3
  set_step(reg(R_S1), kit::add(reg(R_A2), 1) & 0xFF);
  goto exit;

  KIT_LABEL(0x09d2adac);  // step 4: the hand-over
  EM75_HAND_OVER(2, reg(R_S1), reg(R_A2));
  goto exit;

  KIT_LABEL(0x09d2ae68);  // step 5: the retry
  if (change_gate(reg(R_S1))) set_step(reg(R_S1), 4);

exit:
  KIT_LABEL(0x09d2ae7c);
  guest_regs.f[1] = psp_load_float(reg(R_S1) + GAME_ACTOR_GROUND_HEIGHT);
  KIT_LABEL(0x09d2ae80);
  lift_to_floor(reg(R_S1), guest_regs.f[1]);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2b0a0 em75_action_liftoff_area_switch: a0 the monster. Straight up by 100 a frame to the
// height of the area's edge point, then out of the area's rectangle on motion 12, into the
// destination area with the area number set to 19 (after 15) or 15, and (2, 15).
KIT_BODY(em75_action_liftoff_area_switch) {
  KIT_BEGIN(em75_action_liftoff_area_switch);
  flight_frame();
  if (step_of(monster()) == 0) {
    set_step(monster(), 1);
    clear_start_bit(monster());
    psp_store_u8(monster() + GAME_ACTOR_GROUND, AIRBORNE);
    psp_store_u32(monster() + EM75_MONSTER_SCENE_TURN, 256);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 15, 0, 0);
    psp_store_u8(monster() + GAME_ACTOR_GROUND, AIRBORNE);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, monster());
    KIT_CALL_NOADDR_WITH(3, game_task::actor_area_exit_point, ::kit::reg(R_S0),
                         kit::add(monster(), GAME_ACTOR_TARGET_POINT));
    flight_flag(monster(), 1);
  } else if (step_of(monster()) == 1) {
    reg(R_A2) = 1;
    EM75_ON_A1(4, game_task::actor_turn_toward_target, monster(), psp_load_u16(monster() + EM75_MONSTER_SCENE_TURN));
    KIT_CALL_NOADDR_WITH(5, em75_table_step, ::kit::reg(R_S0), 1);
    add_float(monster() + GAME_ACTOR_POSITION_Y, 100.0f);
    if (psp_load_float(monster() + GAME_ACTOR_POSITION_Y) >= psp_load_float(monster() + GAME_ACTOR_TARGET_POINT + 4))
      add_step(monster());
  } else if (step_of(monster()) == 2) {
    set_step(monster(), 3);
    psp_store_float(monster() + GAME_ACTOR_FORWARD_SPEED, 50.0f);
    KIT_CALL_NOADDR_WITH(6, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 12, 0, 0);
    goto out_of_the_area;
  } else if (step_of(monster()) == 3) {
  out_of_the_area:
    EM75_STEER_MOVE(7, monster(), 1249, EM75_STEER_RECORD_A);
    KIT_CALL_NOADDR_WITH(8, game_sub::point_in_table_rect, psp_load_u16(monster() + GAME_ACTOR_AREA),
                         kit::add(monster(), GAME_ACTOR_POSITION));
    if (reg(R_V0) == 0) add_step(monster());
  } else if (step_of(monster()) == 4) {
    set_step(monster(), 5);
    KIT_CALL_NOADDR_WITH(9, game_task::actor_enter_destination_area, monster());
    KIT_CALL_NOADDR_WITH(10, eboot::menu_context_byte_1399_update, psp_load_u32(MENU_CONTEXT_PTR),
                         monster());
    psp_store_u16(monster() + GAME_ACTOR_AREA, psp_load_u16(monster() + GAME_ACTOR_AREA) == 15 ? 19 : 15);
    KIT_CALL_NOADDR_WITH(11, em75_action_finish_group2, ::kit::reg(R_S0), 1);
  }
  flight_exit();
  KIT_RETURN();
  KIT_END();
}

// 0x09d2b550 em75_action_fly_out_via_centre: a0 the monster. Over the kind's point for the area
// (or the area's middle) at the area record's height, then to the area's edge point and out of
// its rectangle (each leg at most 900 frames), the hand-over to the destination area and its
// retry. s2 holds the area record of the call.
KIT_BODY(em75_action_fly_out_via_centre) {
  KIT_BEGIN(em75_action_fly_out_via_centre);
  flight_frame();
  reg(R_S2) = area_record(monster());
  if (step_of(monster()) == 0) {
    set_step(monster(), 1);
    psp_store_u8(monster() + GAME_ACTOR_GROUND, AIRBORNE);
    clear_start_bit(monster());
    psp_store_u32(monster() + EM75_MONSTER_SCENE_TURN, 256);
    KIT_CALL_NOADDR_WITH(1, eboot::actor_clear_velocity_acceleration, monster());
    psp_store_float(monster() + GAME_ACTOR_FORWARD_SPEED, 80.0f);
    psp_store_float(monster() + GAME_ACTOR_TARGET_POINT + 4, psp_load_float(reg(R_S2) + AREA_RECT_BASE));
    KIT_CALL_NOADDR_WITH(2, game_task::actor_id_switch, ::kit::reg(R_S0),
                         psp_load_u32(psp_load_u32(kit::add(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_TABLE_SET,
                                                    kit::mul(kind_of(monster()), ACTOR_KIND_PARAMS_SIZE)))));
    if (reg(R_V0) != 0) {
      psp_store_u32(monster() + GAME_ACTOR_TARGET_POINT, psp_load_u32(reg(R_V0)));
      psp_store_u32(monster() + GAME_ACTOR_TARGET_POINT + 8, psp_load_u32(reg(R_V0) + 8));
    } else {
      psp_store_float(monster() + GAME_ACTOR_TARGET_POINT,
                      psp_load_float(reg(R_S2) + AREA_RECT_EXTENT_X) * 0.5f);
      psp_store_float(monster() + GAME_ACTOR_TARGET_POINT + 8,
                      psp_load_float(reg(R_S2) + AREA_RECT_EXTENT_Z) / 2.0f);
    }
    EM75_YAW_TO_TARGET(3, monster());
    psp_store_u16(monster() + GAME_ACTOR_TURN_TARGET, reg(R_V0) & 0xFFFF);
    psp_store_u32(monster() + GAME_ACTOR_YAW, psp_load_u16(monster() + GAME_ACTOR_TURN_TARGET));
    flight_flag(monster(), 1);
    set_timer(monster(), 900);
  } else if (step_of(monster()) == 1) {
    EM75_STEER_MOVE(4, monster(), 229, EM75_STEER_RECORD_A);
    if (!near_target(monster()) && !count_down(monster())) goto exit;
    add_step(monster());
    set_timer(monster(), 900);
    KIT_CALL_NOADDR_WITH(5, game_task::actor_area_exit_point, ::kit::reg(R_S0),
                         kit::add(monster(), GAME_ACTOR_TARGET_POINT));
  } else if (step_of(monster()) == 2) {
    EM75_STEER_MOVE(6, monster(), 225, EM75_STEER_RECORD_A);
    KIT_CALL_NOADDR_WITH(7, game_sub::point_in_table_rect, psp_load_u16(monster() + GAME_ACTOR_AREA),
                         kit::add(monster(), GAME_ACTOR_POSITION));
    if (reg(R_V0) != 0 && !count_down(monster())) goto exit;
    add_step(monster());
  } else if (step_of(monster()) == 3) {
    EM75_HAND_OVER(8, monster(), 3);
  } else if (step_of(monster()) == 4) {
    if (change_gate(monster())) set_step(monster(), 3);
  }
exit:
  flight_exit();
  KIT_RETURN();
  KIT_END();
}

// 0x09d2ba98 em75_action_turn_to_point: a0 the monster, a1 1 to ease the height to 1000 above the
// target height (kept in s2). Turning toward the target point by 384 a frame for at most 150
// frames (a1 = 1: always 150), then the group-2 finish (2, 14).
KIT_BODY(em75_action_turn_to_point) {
  KIT_BEGIN(em75_action_turn_to_point);
  flight_frame();
  reg(R_S2) = reg(R_A1);
  if (step_of(monster()) == 0) {
    set_step(monster(), 1);
    clear_start_bit(monster());
    psp_store_u8(monster() + GAME_ACTOR_GROUND, AIRBORNE);
    if (psp_load_u16(monster() + GAME_ACTOR_MOTION_ID) != 1015) {
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 15, 0, 0);
    }
    psp_store_u32(monster() + EM75_MONSTER_SCENE_TURN, 384);
    EM75_YAW_TO_TARGET(2, monster());
    psp_store_u16(monster() + GAME_ACTOR_TURN_TARGET, kit::sub(reg(R_V0), psp_load_u32(monster() + GAME_ACTOR_YAW)) & 0xFFFF);
    flight_flag(monster(), 0);
    set_timer(monster(), 150);
  } else if (step_of(monster()) == 1) {
    KIT_CALL_NOADDR_WITH(3, em75_table_step, ::kit::reg(R_S0), 1);
    reg(R_A2) = 1;
    EM75_ON_A1(4, game_task::actor_turn_toward_target, monster(), psp_load_u16(monster() + EM75_MONSTER_SCENE_TURN));
    if (reg(R_S2) == 1) {
      const u32 m = monster();
      const f32 y = psp_load_float(m + GAME_ACTOR_POSITION_Y);
      psp_store_float(m + GAME_ACTOR_POSITION_Y,
                      y + ((psp_load_float(m + GAME_ACTOR_TARGET_POINT + 4) + 1000.0f) - y) /
                              static_cast<f32>(timer_of(m)));
      reg(R_V0) = 0;
    }
    {
      const u32 turned = reg(R_V0);
      if (count_down(monster()) || turned != 0) {
        set_step(monster(), 2);
        KIT_CALL_NOADDR_WITH(5, em75_action_finish_group2, ::kit::reg(R_S0), 0);
      }
    }
  }
  flight_exit();
  KIT_RETURN();
  KIT_END();
}

// 0x09d2bc08 em75_action_level_out: a0 the monster. Motion 90 with sub-state 4 while the pitch
// and roll go back to 0 at their return rates; when the sub-state has finished, motion 15 and
// (2, 1), asked again while +1755 is set.
KIT_BODY(em75_action_level_out) {
  KIT_BEGIN(em75_action_level_out);
  flight_frame();
  if (step_of(monster()) == 0) {
    set_step(monster(), 1);
    psp_store_u8(monster() + GAME_ACTOR_GROUND, AIRBORNE);
    clear_start_bit(monster());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 90, 0, 0);
    KIT_CALL_NOADDR_WITH(2, em75_substate_set, ::kit::reg(R_S0), 4);
    flight_flag(monster(), 0);
  } else if (step_of(monster()) == 1) {
    level_angle(monster() + GAME_ACTOR_PITCH, psp_load_u32(monster() + EM75_MONSTER_PITCH_RETURN_RATE));
    level_angle(monster() + GAME_ACTOR_ROLL, psp_load_u32(monster() + EM75_MONSTER_ROLL_RETURN_RATE));
    KIT_CALL_NOADDR_WITH(3, em75_substate_update, monster());
    if ((reg(R_V0) & 0xFF) != 0) {
      set_step(monster(), 2);
      KIT_CALL_NOADDR_WITH(4, eboot::actor_clear_velocity_acceleration, monster());
      KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 15, 0, 0);
      set_timer(monster(), 300);
      MONSTER_CHANGE_ACTION_NOADDR(6, monster(), 2, 1, HOLD_MODE);
    }
  } else if (step_of(monster()) == 2) {
    if (change_gate(monster())) {
      MONSTER_CHANGE_ACTION_NOADDR(7, monster(), 2, 1, HOLD_MODE);
    }
  }
  flight_exit();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em75
