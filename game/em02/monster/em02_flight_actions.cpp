// The em02 monster's flying action handlers of group 2: landing, hovering, the hover turn, the
// flights toward the target point (pitched, direct, level, with its reach mode), rising above the
// target, the descent and the ascent, the take-off along the sub-state curves, and the opening
// of the fixed-height landing. Each is a state machine over the step byte +469; all but the
// take-off end every call with the ground clamp. Main thread only.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em02.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em02/monster/em02_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em02/em02_monster.h"
#include "game_records/em02/globals.h"

namespace game::em02 {
namespace {

using steps::clear_bit_1;
using steps::timer_out;

constexpr u32 FLAG_20000 = 0x20000;
constexpr u32 TURN_STEP = 256, TURN_FLAGS = 1;
constexpr u32 CURVE_1 = 1;
constexpr u32 HOVER_TIMER = 300;
constexpr f32 SINK_SPEED = -10.0f, FAST_SINK_SPEED = -20.0f, RISE_SPEED = 10.0f;
constexpr f32 LAND_SLOWDOWN = 700.0f, DESCENT_FLOOR = 500.0f, RISE_MARGIN = 1500.0f;
constexpr f32 CLIMB_TOP = 6000.0f, FIXED_SLOWDOWN = 4284.0f, FIXED_LANDING = 3584.0f;
constexpr f32 REACH = 100.0f, CLOSE_REACH = 10.0f, LIFT = 20.0f;
constexpr u32 LIFT_BITS = 0xF000000F;  // in GAME_ACTOR_LIFTED
constexpr u32 HOLD_NUMBER = 16, HOLD_LOCKOUT = 5;
constexpr u32 SHAKE_KIND = 1;
constexpr u32 TAKE_OFF_SUBSTATE = 6;
constexpr f32 TAKE_OFF_FRAME = 134.0f;
constexpr u32 LAND_FIXED_STEPS = 6;
constexpr u32 LANDED_GROUP = 3, LANDED_NUMBER = 21, LANDED_MODE = 4;
// The flights' 64-byte frames: the position's copy +16, the target's +32, the distance +60.
constexpr u32 FROM = 16, TO = 32, DISTANCE = 60;

u32 actor() { return reg(R_S1); }
f32 height(u32 a) { return psp_load_float(a + GAME_ACTOR_POSITION_Y); }
f32 ground(u32 a) { return psp_load_float(a + GAME_ACTOR_GROUND_HEIGHT); }
void set_vy(u32 a, f32 v) { psp_store_float(a + GAME_ACTOR_LIFT_A, v); }
// The opening's first stores: step 1, bit 1 of the flag word cleared, airborne, the turn step.
void open_flight(u32 a) {
  steps::set_step(a, 1);
  clear_bit_1(a);
  psp_store_u8(a + GAME_ACTOR_GROUND, steps::AIRBORNE);
  psp_store_u32(a + EM02_MONSTER_FLIGHT_TURN_STEP, TURN_STEP);
}
void zero_pitch_and_roll_angles(u32 a) {
  psp_store_u32(a + EM02_MONSTER_MOVE_ANGLES, 0);
  psp_store_u32(a + EM02_MONSTER_MOVE_ANGLES + 8, 0);
}
void heading_to_yaw(u32 a) { psp_store_u32(a + EM02_MONSTER_MOVE_ANGLES + 4, psp_load_u32(a + GAME_ACTOR_YAW)); }
// The ground clamp: a height below the ground height becomes the ground height.
void clamp(u32 a) {
  const f32 g = ground(a);
  if (height(a) < g) psp_store_float(a + GAME_ACTOR_POSITION_Y, g);
}
// The horizontal distance to the target point on the VFPU over the frame's two work vectors.
f32 horizontal_distance(u32 a) {
  const u32 from = kit::add(reg(R_SP), FROM), to = kit::add(reg(R_SP), TO);
  constexpr u32 V_FROM = 0x00, V_TO = 0x01, V_LENGTH = 0x02, VSQRT = 7;
  for (u32 k = 0; k < 3; ++k) {
    psp_store_u32(from + 4 * k, psp_load_u32(a + GAME_ACTOR_POSITION + 4 * k));
    psp_store_u32(to + 4 * k, psp_load_u32(a + GAME_ACTOR_TARGET_POINT + 4 * k));
  }
  psp_store_float(from + 4, 0.0f);
  psp_store_float(to + 4, 0.0f);
  for (u32 k = 0; k < 3; ++k) {
    psp_vfpu_write_reg(V_FROM + 0x20 * k, psp_load_u32(from + 4 * k));
    psp_vfpu_write_reg(V_TO + 0x20 * k, psp_load_u32(to + 4 * k));
  }
  psp_vfpu_vsub(V_FROM, V_FROM, V_TO, 3);
  psp_vfpu_vdot(V_LENGTH, V_FROM, V_FROM, 3);
  psp_vfpu_vunary(VSQRT, V_LENGTH, V_LENGTH, 1);
  const f32 d = std::bit_cast<f32>(psp_vfpu_read_reg(V_LENGTH));
  psp_store_float(kit::add(reg(R_SP), DISTANCE), d);
  return d;
}
bool within_reach(u32 a, f32 d, f32 factor) { return d <= psp_load_float(a + GAME_ACTOR_FORWARD_SPEED) * factor; }

}  // namespace

// The flight's frame of `size` bytes: s0 (the own block) +4, s1 (the actor) +8, ra +12.
consteval kit::frame_layout flight_frame(u32 size) { return {size, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}}; }
// The flight to the target's 64-byte frame keeps s2 (the reach mode) +0 as well.
constexpr kit::frame_layout FLY_TO_TARGET_FRAME{64, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}, {R_S2, 0}}};
}  // namespace game::em02

// The pitch toward the target point into the movement angles.
#define EM02_PITCH(N)                                             \
  do {                                                            \
    kit::reg(R_A0) = actor();                                     \
    kit::reg(R_A1) = kit::add(actor(), EM02_MONSTER_MOVE_ANGLES); \
    guest_regs.f[12] = 0.0f;                                      \
    guest_regs.f[13] = 0.0f;                                      \
    KIT_CALL_NOADDR(N, game_task::actor_angle_to_point);          \
  } while (0)
// The movement yaw straight toward the target point.
#define EM02_YAW_TO_TARGET(N)                                                \
  do {                                                                       \
    kit::reg(R_A0) = actor();                                                \
    kit::reg(R_A1) = kit::add(actor(), GAME_ACTOR_POSITION);                 \
    kit::reg(R_A2) = kit::add(actor(), GAME_ACTOR_TARGET_POINT);             \
    KIT_CALL_NOADDR(N, game_task::yaw_between_points);                       \
    psp_store_u32(actor() + EM02_MONSTER_MOVE_ANGLES + 4, kit::reg(R_V0));   \
  } while (0)

namespace game::em02 {

// 0x09d20490 em02_action_land: a0 the actor. Sinks at 10 a frame, at 20 from 700 above the
// ground, touches down (motion 12, the camera effect 1), plays motion 8 and then (0, 1).
// 16-byte frame.
KIT_BODY(em02_action_land) {
  KIT_BEGIN(em02_action_land);
  KIT_FRAME_OPEN(flight_frame(16));
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::add(kit::reg(R_A0), EM02_MONSTER_OWN_BLOCK);
  if (steps::step_of(actor()) == 0) {
    steps::set_step(actor(), 1);
    psp_store_u8(actor() + GAME_ACTOR_GROUND, steps::AIRBORNE);
    clear_bit_1(actor());
    psp_store_u32(actor() + GAME_ACTOR_PITCH, 0);
    psp_store_u32(actor() + GAME_ACTOR_ROLL, 0);
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, actor(), 11, 0, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, actor());
    set_vy(actor(), SINK_SPEED);
    psp_store_u8(actor() + EM02_MONSTER_FLIGHT_MARK, 0);
    zero_pitch_and_roll_angles(actor());
  } else if (steps::step_of(actor()) == 1) {
    heading_to_yaw(actor());
    KIT_CALL_NOADDR_WITH(3, game_task::actor_move_by_velocity, actor(), kit::add(actor(), EM02_MONSTER_MOVE_ANGLES));
    if (height(actor()) < ground(actor()) + LAND_SLOWDOWN) {
      steps::set_step(actor(), 2);
      set_vy(actor(), FAST_SINK_SPEED);
    }
  } else if (steps::step_of(actor()) == 2) {
    heading_to_yaw(actor());
    KIT_CALL_NOADDR_WITH(4, game_task::actor_move_by_velocity, actor(), kit::add(actor(), EM02_MONSTER_MOVE_ANGLES));
    if (height(actor()) <= ground(actor())) {
      steps::set_step(actor(), 3);
      KIT_CALL_NOADDR_WITH(5, game_task::actor_set_motion, actor(), 12, 0, 0);
      psp_store_float(actor() + GAME_ACTOR_POSITION_Y, ground(actor()));
      psp_store_u32(actor() + GAME_ACTOR_PITCH, 0);
      psp_store_u32(actor() + GAME_ACTOR_ROLL, 0);
      psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
      reg(R_A0) = psp_load_u32(CAMERA_PTR);
      reg(R_A1) = SHAKE_KIND;
      reg(R_A2) = actor();
      KIT_CALL_NOADDR(6, eboot::record_2752_set_from_actor);
    }
  } else if (steps::step_of(actor()) == 3) {
    if (!steps::layer0_running(actor())) {
      steps::set_step(actor(), 4);
      KIT_CALL_NOADDR_WITH(7, game_task::actor_set_motion, actor(), 8, 0, 0);
    }
  } else if (steps::step_of(actor()) == 4) {
    if (!steps::layer0_running(actor())) {
      steps::set_step(actor(), 5);
      KIT_CALL_NOADDR_WITH(8, em02_action_finish, actor());
    }
  }
  clamp(actor());
  KIT_FRAME_RETURN();
  KIT_END();
}

// Motion number 10 on LAYER (id 1010 + 200 x LAYER, no blend) unless the layer shows it already.
#define EM02_HOVER_LAYER(N, LAYER)                                                               \
  do {                                                                                           \
    if (psp_load_u16(actor() + GAME_ACTOR_MOTION_ID + 2 * (LAYER)) != 1010 + 200 * (LAYER)) {    \
      kit::reg(R_A0) = actor();                                                                  \
      kit::reg(R_A1) = 1010 + 200 * (LAYER);                                                     \
      kit::reg(R_A2) = 0;                                                                        \
      kit::reg(R_A3) = 0;                                                                        \
      kit::reg(R_T0) = (LAYER);                                                                  \
      KIT_CALL_NOADDR(N, game_task::actor_set_layer_motion);                                     \
    }                                                                                            \
  } while (0)

// 0x09d20678 em02_action_hover: a0 the actor. Hovers on height curve 1 under the anchor height
// taken at the start for the action timer, then (2, 2). 32-byte frame.
KIT_BODY(em02_action_hover) {
  KIT_BEGIN(em02_action_hover);
  KIT_FRAME_OPEN(flight_frame(32));
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::add(kit::reg(R_A0), EM02_MONSTER_OWN_BLOCK);
  if (steps::step_of(actor()) == 0) {
    open_flight(actor());
    EM02_HOVER_LAYER(1, 0);
    EM02_HOVER_LAYER(2, 1);
    EM02_HOVER_LAYER(3, 2);
    psp_store_u8(actor() + EM02_MONSTER_FLIGHT_MARK, 0);
    for (u32 k = 0; k < 3; ++k) {
      psp_store_u32(actor() + EM02_MONSTER_HOVER_ANCHOR + 4 * k, psp_load_u32(actor() + GAME_ACTOR_POSITION + 4 * k));
    }
    psp_store_float(actor() + EM02_MONSTER_HOVER_ANCHOR + 12, 1.0f);
  } else if (steps::step_of(actor()) == 1 || steps::step_of(actor()) == 2) {
    KIT_CALL_NOADDR_WITH(4, em02_move_with_curve, actor(), CURVE_1);
    {
      const f32 cap = psp_load_float(actor() + EM02_MONSTER_HOVER_ANCHOR + 4);
      if (height(actor()) >= cap) psp_store_float(actor() + GAME_ACTOR_POSITION_Y, cap);
    }
    if (steps::step_of(actor()) == 1 && timer_out(actor())) {
      steps::set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(5, em02_action_finish_to_2_2, actor(), 0);
    }
  }
  clamp(actor());
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d20838 em02_action_hover_turn: a0 the actor, a1 non-zero to start from rest. Hovers on
// height curve 1 while it turns toward the target, until the turn is made or 300 frames have
// passed; then (2, 2). 16-byte frame: s0 (the own block) +0, s1 (a1) +4, s2 (the actor) +8,
// ra +12.
constexpr kit::frame_layout FRAME_16_RA_S0_S1_S2{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(em02_action_hover_turn) {
  KIT_BEGIN(em02_action_hover_turn);
  KIT_FRAME_OPEN(FRAME_16_RA_S0_S1_S2);
  reg(R_S2) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM02_MONSTER_OWN_BLOCK);
  reg(R_S1) = reg(R_A1);
  if (steps::step_of(reg(R_S2)) == 0) {
    open_flight(reg(R_S2));
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = 10;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    psp_store_u8(reg(R_S2) + EM02_MONSTER_FLIGHT_MARK, 0);
    psp_store_u32(reg(R_S2) + GAME_ACTOR_STEP_TIMER, HOVER_TIMER);
    if (reg(R_S1) != 0) {
      reg(R_A0) = reg(R_S2);
      KIT_CALL_NOADDR(2, eboot::actor_clear_velocity_acceleration);
    }
  } else if (steps::step_of(reg(R_S2)) == 1) {
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = CURVE_1;
    KIT_CALL_NOADDR(3, em02_move_with_curve);
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = psp_load_u32(reg(R_S2) + EM02_MONSTER_FLIGHT_TURN_STEP) & 0xFFFF;
    reg(R_A2) = TURN_FLAGS;
    KIT_CALL_NOADDR(4, game_task::actor_turn_toward_target);
    {
      const u32 r = reg(R_V0) & 0xFF;
      if (timer_out(reg(R_S2)) || r != 0) {
        steps::set_step(reg(R_S2), 2);
        reg(R_A0) = reg(R_S2);
        reg(R_A1) = 0;
        KIT_CALL_NOADDR(5, em02_action_finish_to_2_2);
      }
    }
  } else if (steps::step_of(reg(R_S2)) == 2) {
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = CURVE_1;
    KIT_CALL_NOADDR(6, em02_move_with_curve);
  }
  clamp(reg(R_S2));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d20960 em02_action_fly_to_target_pitched: a0 the actor. Turns toward the target, climbs or
// sinks by the pitch toward it and flies until within 100 frames of travel or the timer runs
// out; then (2, 2). 64-byte frame.
KIT_BODY(em02_action_fly_to_target_pitched) {
  KIT_BEGIN(em02_action_fly_to_target_pitched);
  KIT_FRAME_OPEN(flight_frame(64));
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::add(kit::reg(R_A0), EM02_MONSTER_OWN_BLOCK);
  if (steps::step_of(actor()) == 0) {
    open_flight(actor());
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, actor(), 10, 0, 0);
    psp_store_u8(actor() + EM02_MONSTER_FLIGHT_MARK, 0);
    psp_store_u32(actor() + EM02_MONSTER_MOVE_ANGLES + 8, 0);
  } else if (steps::step_of(actor()) == 1) {
    KIT_CALL_NOADDR_WITH(2, em02_move_with_curve, actor(), CURVE_1);
    KIT_CALL_NOADDR_WITH(3, game_task::actor_turn_toward_target, actor(), psp_load_u32(actor() + EM02_MONSTER_FLIGHT_TURN_STEP) & 0xFFFF, TURN_FLAGS);
    heading_to_yaw(actor());
    EM02_PITCH(4);
    KIT_CALL_NOADDR_WITH(5, game_task::actor_move_by_velocity, actor(), kit::add(actor(), EM02_MONSTER_MOVE_ANGLES));
    {
      const f32 d = horizontal_distance(actor());
      if (timer_out(actor()) || within_reach(actor(), d, REACH)) {
        steps::set_step(actor(), 2);
        KIT_CALL_NOADDR_WITH(6, em02_action_finish_to_2_2, actor(), 0);
      }
    }
  } else if (steps::step_of(actor()) == 2) {
    KIT_CALL_NOADDR_WITH(7, em02_move_with_curve, actor(), CURVE_1);
  }
  clamp(actor());
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d20af0 em02_action_rise_above_target: a0 the actor. Climbs straight up at 10 a frame toward
// the target until 1500 above its height or the timer runs out; then (2, 2). 32-byte frame.
KIT_BODY(em02_action_rise_above_target) {
  KIT_BEGIN(em02_action_rise_above_target);
  KIT_FRAME_OPEN(flight_frame(32));
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::add(kit::reg(R_A0), EM02_MONSTER_OWN_BLOCK);
  if (steps::step_of(actor()) == 0) {
    open_flight(actor());
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, actor(), 10, 0, 0);
    psp_store_u8(actor() + EM02_MONSTER_FLIGHT_MARK, 0);
    zero_pitch_and_roll_angles(actor());
    KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, actor());
    set_vy(actor(), RISE_SPEED);
  } else if (steps::step_of(actor()) == 1) {
    EM02_YAW_TO_TARGET(3);
    KIT_CALL_NOADDR_WITH(4, game_task::actor_move_by_velocity, actor(), kit::add(actor(), EM02_MONSTER_MOVE_ANGLES));
    if (timer_out(actor()) || height(actor()) > psp_load_float(actor() + GAME_ACTOR_TARGET_Y) + RISE_MARGIN) {
      steps::set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(5, eboot::actor_clear_velocity_acceleration, actor());
      KIT_CALL_NOADDR_WITH(6, em02_action_finish_to_2_2, actor(), 0);
    }
  }
  clamp(actor());
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d20c20 em02_action_fly_to_target_direct: a0 the actor. Flies along the movement yaw and
// pitch straight toward the target (its own yaw unturned) until within 100 frames of travel or
// the timer runs out; then (2, 2). 64-byte frame.
KIT_BODY(em02_action_fly_to_target_direct) {
  KIT_BEGIN(em02_action_fly_to_target_direct);
  KIT_FRAME_OPEN(flight_frame(64));
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::add(kit::reg(R_A0), EM02_MONSTER_OWN_BLOCK);
  if (steps::step_of(actor()) == 0) {
    open_flight(actor());
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, actor(), 10, 0, 0);
    psp_store_u8(actor() + EM02_MONSTER_FLIGHT_MARK, 0);
    zero_pitch_and_roll_angles(actor());
  } else if (steps::step_of(actor()) == 1) {
    KIT_CALL_NOADDR_WITH(2, em02_move_with_curve, actor(), CURVE_1);
    EM02_YAW_TO_TARGET(3);
    EM02_PITCH(4);
    KIT_CALL_NOADDR_WITH(5, game_task::actor_move_by_velocity, actor(), kit::add(actor(), EM02_MONSTER_MOVE_ANGLES));
    {
      const f32 d = horizontal_distance(actor());
      if (timer_out(actor()) || within_reach(actor(), d, REACH)) {
        steps::set_step(actor(), 2);
        KIT_CALL_NOADDR_WITH(6, em02_action_finish_to_2_2, actor(), 0);
      }
    }
  } else if (steps::step_of(actor()) == 2) {
    KIT_CALL_NOADDR_WITH(7, em02_move_with_curve, actor(), CURVE_1);
  }
  clamp(actor());
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d20db8 em02_action_descend: a0 the actor. Sinks at 10 a frame toward the target until 500
// above the ground or the timer runs out; then (2, 2). 32-byte frame.
KIT_BODY(em02_action_descend) {
  KIT_BEGIN(em02_action_descend);
  KIT_FRAME_OPEN(flight_frame(32));
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::add(kit::reg(R_A0), EM02_MONSTER_OWN_BLOCK);
  if (steps::step_of(actor()) == 0) {
    open_flight(actor());
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, actor(), 10, 0, 0);
    psp_store_u8(actor() + EM02_MONSTER_FLIGHT_MARK, 0);
    zero_pitch_and_roll_angles(actor());
    KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, actor());
    set_vy(actor(), SINK_SPEED);
  } else if (steps::step_of(actor()) == 1) {
    EM02_YAW_TO_TARGET(3);
    KIT_CALL_NOADDR_WITH(4, game_task::actor_move_by_velocity, actor(), kit::add(actor(), EM02_MONSTER_MOVE_ANGLES));
    if (timer_out(actor()) || height(actor()) <= ground(actor()) + DESCENT_FLOOR) {
      steps::set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(5, eboot::actor_clear_velocity_acceleration, actor());
      KIT_CALL_NOADDR_WITH(6, em02_action_finish_to_2_2, actor(), 0);
    }
  }
  clamp(actor());
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d20ee8 em02_action_ascend: a0 the actor. Climbs at 10 a frame toward the target up to the
// height 6000; then (2, 2). 32-byte frame.
KIT_BODY(em02_action_ascend) {
  KIT_BEGIN(em02_action_ascend);
  KIT_FRAME_OPEN(flight_frame(32));
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::add(kit::reg(R_A0), EM02_MONSTER_OWN_BLOCK);
  if (steps::step_of(actor()) == 0) {
    open_flight(actor());
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, actor(), 10, 0, 0);
    psp_store_u8(actor() + EM02_MONSTER_FLIGHT_MARK, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, actor());
    set_vy(actor(), RISE_SPEED);
    zero_pitch_and_roll_angles(actor());
  } else if (steps::step_of(actor()) == 1) {
    EM02_YAW_TO_TARGET(3);
    KIT_CALL_NOADDR_WITH(4, game_task::actor_move_by_velocity, actor(), kit::add(actor(), EM02_MONSTER_MOVE_ANGLES));
    if (height(actor()) >= CLIMB_TOP) {
      steps::set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(5, eboot::actor_clear_velocity_acceleration, actor());
      KIT_CALL_NOADDR_WITH(6, em02_action_finish_to_2_2, actor(), 0);
    }
  }
  clamp(actor());
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d21000 em02_action_fly_to_target_level: a0 the actor. Turns toward the target and flies on
// height curve 1 until within 100 frames of travel or the timer runs out; then (2, 2). 64-byte
// frame.
KIT_BODY(em02_action_fly_to_target_level) {
  KIT_BEGIN(em02_action_fly_to_target_level);
  KIT_FRAME_OPEN(flight_frame(64));
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::add(kit::reg(R_A0), EM02_MONSTER_OWN_BLOCK);
  if (steps::step_of(actor()) == 0) {
    open_flight(actor());
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, actor(), 10, 0, 0);
    psp_store_u8(actor() + EM02_MONSTER_FLIGHT_MARK, 0);
    zero_pitch_and_roll_angles(actor());
  } else if (steps::step_of(actor()) == 1) {
    KIT_CALL_NOADDR_WITH(2, em02_move_with_curve, actor(), CURVE_1);
    KIT_CALL_NOADDR_WITH(3, game_task::actor_turn_toward_target, actor(), psp_load_u32(actor() + EM02_MONSTER_FLIGHT_TURN_STEP) & 0xFFFF, TURN_FLAGS);
    heading_to_yaw(actor());
    KIT_CALL_NOADDR_WITH(4, game_task::actor_move_by_velocity, actor(), kit::add(actor(), EM02_MONSTER_MOVE_ANGLES));
    {
      const f32 d = horizontal_distance(actor());
      if (timer_out(actor()) || within_reach(actor(), d, REACH)) {
        steps::set_step(actor(), 2);
        KIT_CALL_NOADDR_WITH(5, em02_action_finish_to_2_2, actor(), 0);
      }
    }
  } else if (steps::step_of(actor()) == 2) {
    KIT_CALL_NOADDR_WITH(6, em02_move_with_curve, actor(), CURVE_1);
  }
  clamp(actor());
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d21180 em02_action_fly_to_target: a0 the actor, a1 the reach mode (0: within 100 frames of
// travel, else 10). The pitched flight with a lift of 20 while any of the lift bits is set; in
// action number 16 it holds +1216 at 5. 64-byte frame: s2 (a1) +0, s0 (the own block) +4, s1
// (the actor) +8, ra +12.
KIT_BODY(em02_action_fly_to_target) {
  KIT_BEGIN(em02_action_fly_to_target);
  KIT_FRAME_OPEN(FLY_TO_TARGET_FRAME);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::add(kit::reg(R_A0), EM02_MONSTER_OWN_BLOCK);
  reg(R_S2) = reg(R_A1);
  if (steps::number_of(actor()) == HOLD_NUMBER) psp_store_u8(actor() + GAME_ACTOR_HIT_LOCKOUT, HOLD_LOCKOUT);
  if (steps::step_of(actor()) == 0) {
    open_flight(actor());
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, actor(), 10, 0, 0);
    psp_store_u8(actor() + EM02_MONSTER_FLIGHT_MARK, 0);
    psp_store_u32(actor() + EM02_MONSTER_MOVE_ANGLES + 8, 0);
  } else if (steps::step_of(actor()) == 1) {
    KIT_CALL_NOADDR_WITH(2, em02_move_with_curve, actor(), CURVE_1);
    KIT_CALL_NOADDR_WITH(3, game_task::actor_turn_toward_target, actor(), psp_load_u32(actor() + EM02_MONSTER_FLIGHT_TURN_STEP) & 0xFFFF, TURN_FLAGS);
    heading_to_yaw(actor());
    EM02_PITCH(4);
    KIT_CALL_NOADDR_WITH(5, game_task::actor_move_by_velocity, actor(), kit::add(actor(), EM02_MONSTER_MOVE_ANGLES));
    {
      const f32 d = horizontal_distance(actor());
      if ((psp_load_u32(actor() + GAME_ACTOR_LIFTED) & LIFT_BITS) != 0) {
        psp_store_float(actor() + GAME_ACTOR_POSITION_Y, height(actor()) + LIFT);
      }
      const f32 factor = reg(R_S2) == 0 ? REACH : CLOSE_REACH;
      if (timer_out(actor()) || within_reach(actor(), d, factor)) {
        steps::set_step(actor(), 2);
        KIT_CALL_NOADDR_WITH(6, em02_action_finish_to_2_2, actor(), 0);
      }
    }
  } else if (steps::step_of(actor()) == 2) {
    KIT_CALL_NOADDR_WITH(7, em02_move_with_curve, actor(), CURVE_1);
  }
  clamp(actor());
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d21370 em02_action_take_off: a0 the actor. Motion 9 with the sub-state 6 curves; from frame
// 134 the curve movement carries it until a curve ends, then it climbs at 10 a frame to 6000;
// then (2, 2). No ground clamp. 32-byte frame.
KIT_BODY(em02_action_take_off) {
  KIT_BEGIN(em02_action_take_off);
  KIT_FRAME_OPEN(flight_frame(32));
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::add(kit::reg(R_A0), EM02_MONSTER_OWN_BLOCK);
  if (steps::step_of(actor()) == 0) {
    steps::set_step(actor(), 1);
    psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
    clear_bit_1(actor());
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, actor(), 9, 0, 0);
    reg(R_A0) = actor();
    reg(R_A1) = TAKE_OFF_SUBSTATE;
    KIT_CALL_NOADDR(2, em02_substate_set);
    psp_store_u8(actor() + EM02_MONSTER_FLIGHT_MARK, 0);
  } else if (steps::step_of(actor()) == 1) {
    reg(R_A0) = kit::add(actor(), GAME_ACTOR_ANIMATOR);
    reg(R_A1) = 0;
    guest_regs.f[12] = TAKE_OFF_FRAME;
    KIT_CALL_NOADDR(3, eboot::animation_frame_window_test);
    if (reg(R_V0) != 0) {
      steps::set_step(actor(), 2);
      psp_store_u8(actor() + GAME_ACTOR_GROUND, steps::AIRBORNE);
      KIT_CALL_NOADDR_WITH(4, em02_move_on_curves, actor());
    }
  } else if (steps::step_of(actor()) == 2) {
    KIT_CALL_NOADDR_WITH(5, em02_move_on_curves, actor());
    if (reg(R_V0) != 0) {
      steps::set_step(actor(), 3);
      KIT_CALL_NOADDR_WITH(6, eboot::actor_clear_velocity_acceleration, actor());
      set_vy(actor(), RISE_SPEED);
    }
  } else if (steps::step_of(actor()) == 3) {
    EM02_YAW_TO_TARGET(7);
    KIT_CALL_NOADDR_WITH(8, game_task::actor_move_by_velocity, actor(), kit::add(actor(), EM02_MONSTER_MOVE_ANGLES));
    if (height(actor()) >= CLIMB_TOP) {
      steps::set_step(actor(), 4);
      KIT_CALL_NOADDR_WITH(9, eboot::actor_clear_velocity_acceleration, actor());
      KIT_CALL_NOADDR_WITH(10, em02_action_finish_to_2_2, actor(), 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d214d8 em02_action_land_fixed: a0 the actor. Opens the 16-byte frame its step entries share
// (s0 the own block +4, s1 the actor +8, ra +12) and jumps to the step's entry with a2 the step;
// from step 6 on only the shared exit's ground clamp.
constexpr kit::frame_layout FRAME_16_RA_S0_S1{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(em02_action_land_fixed, inner(0x09d21518), inner(0x09d2157c), inner(0x09d215c4), inner(0x09d2163c),
            inner(0x09d21670), inner(0x09d216ac), inner(0x09d216d0), inner(0x09d216d4));
KIT_BODY(em02_action_land_fixed) {
  KIT_BEGIN(em02_action_land_fixed);
  KIT_FRAME_OPEN(FRAME_16_RA_S0_S1);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM02_MONSTER_OWN_BLOCK);
  reg(R_A2) = steps::step_of(reg(R_A0));
  if (reg(R_A2) >= LAND_FIXED_STEPS) goto landing_exit;
  KIT_JUMP(psp_load_u32(EM02_LAND_FIXED_STEPS + 4 * reg(R_A2)));

  // 0x09d21518 em02_action_land_fixed_step0: step 0 of the fixed-height landing, in its frame with
  // s1 = a0 = the actor and a2 the step: motion 11, sinking at 10 a frame, flag 0x20000 set.
  KIT_LABEL(0x09d21518);  // em02_action_land_fixed_step0
  steps::set_step(actor(), kit::add(reg(R_A2), 1) & 0xFF);
  psp_store_u8(actor() + GAME_ACTOR_GROUND, steps::AIRBORNE);
  clear_bit_1(actor());
  psp_store_u32(actor() + GAME_ACTOR_PITCH, 0);
  psp_store_u32(actor() + GAME_ACTOR_ROLL, 0);
  KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, actor(), 11, 0, 0);
  KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, actor());
  set_vy(actor(), SINK_SPEED);
  psp_store_u8(actor() + EM02_MONSTER_FLIGHT_MARK, 0);
  reg(R_A0) = actor();
  reg(R_A1) = FLAG_20000;
  KIT_CALL_NOADDR(3, eboot::actor_flags_set);
  zero_pitch_and_roll_angles(actor());
  goto landing_exit;

  // 0x09d2157c em02_action_land_fixed_step1: steps 1 to 5 of the fixed-height landing, in the
  // landing's frame (s0 the own block +4, s1 the actor +8, ra +12). Step 1 sinks at 10 a frame to
  // 4284, then at 20 (step 2, 0x09d215c4) to 3584, where it lands with motion 12 and the camera
  // effect 1; motion 8 follows (step 3, 0x09d2163c), then (3, 21) in mode 4 (step 4, 0x09d21670),
  // asked again while +1755 is set (step 5, 0x09d216ac). All leave through 0x09d216d0, which
  // loads the ground height into f1 for the clamp at 0x09d216d4 and closes the frame.
  KIT_LABEL(0x09d2157c);  // em02_action_land_fixed_step1
  heading_to_yaw(actor());
  KIT_CALL_NOADDR_WITH(4, game_task::actor_move_by_velocity, actor(), kit::add(actor(), EM02_MONSTER_MOVE_ANGLES));
  if (!(height(actor()) < FIXED_SLOWDOWN)) {
    guest_regs.f[1] = ground(actor());
    goto ground_clamp;
  }
  steps::set_step(actor(), kit::add(steps::step_of(actor()), 1) & 0xFF);
  set_vy(actor(), FAST_SINK_SPEED);
  goto landing_exit;

  KIT_LABEL(0x09d215c4);  // step 2
  heading_to_yaw(actor());
  KIT_CALL_NOADDR_WITH(5, game_task::actor_move_by_velocity, actor(), kit::add(actor(), EM02_MONSTER_MOVE_ANGLES));
  if (height(actor()) <= FIXED_LANDING) {
    steps::set_step(actor(), 3);
    KIT_CALL_NOADDR_WITH(6, game_task::actor_set_motion, actor(), 12, 0, 0);
    psp_store_float(actor() + GAME_ACTOR_POSITION_Y, FIXED_LANDING);
    psp_store_u32(actor() + GAME_ACTOR_PITCH, 0);
    psp_store_u32(actor() + GAME_ACTOR_ROLL, 0);
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = SHAKE_KIND;
    reg(R_A2) = actor();
    KIT_CALL_NOADDR(7, eboot::record_2752_set_from_actor);
  }
  goto landing_exit;

  KIT_LABEL(0x09d2163c);  // step 3
  if (!steps::layer0_running(actor())) {
    steps::set_step(actor(), 4);
    KIT_CALL_NOADDR_WITH(8, game_task::actor_set_motion, actor(), 8, 0, 0);
  }
  goto landing_exit;

  KIT_LABEL(0x09d21670);  // step 4
  if (!steps::layer0_running(actor())) {
    steps::set_step(actor(), 5);
    MONSTER_CHANGE_ACTION_NOADDR(9, actor(), LANDED_GROUP, LANDED_NUMBER, LANDED_MODE);
  }
  goto landing_exit;

  KIT_LABEL(0x09d216ac);  // step 5
  if (psp_load_u8(actor() + GAME_ACTOR_CONTROLLED) != 0) MONSTER_CHANGE_ACTION_NOADDR(10, actor(), LANDED_GROUP, LANDED_NUMBER, LANDED_MODE);

landing_exit:
  KIT_LABEL(0x09d216d0);
  guest_regs.f[1] = ground(actor());
ground_clamp:
  KIT_LABEL(0x09d216d4);  // f1 the ground height
  if (height(actor()) < guest_regs.f[1]) psp_store_float(actor() + GAME_ACTOR_POSITION_Y, guest_regs.f[1]);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em02
