// The em54 group G scripted actions: the motion-97 action with its periodic effect, and the three
// scripts at fixed points of the area (the descent from its hanging point, the flight along its
// legs and drops, the ground action) that end on progress flags 336, 328 and 338.
// Guest code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/em54.h"

#include "game/em54/monster/em54_action_steps.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em54/em54_monster.h"
#include "game_records/em54/globals.h"

namespace game::em54 {

using kit::reg;
using steps::layer_ended;
using steps::set_step;
using steps::step_of;

namespace {

constexpr u32 AIRBORNE = 2;
constexpr u32 BEHAVIOUR_CODE = 34;
constexpr f32 BEHAVIOUR_SCALE = 1.6f;
constexpr f32 BEHAVIOUR_POINT[3] = {0.0f, 10.0f, 140.0f};
constexpr u32 KIND_ROW = 1;
constexpr u32 DESCENT_STEPS = 9, FLIGHT_STEPS = 10, GROUND_STEPS = 7;
constexpr u32 DESCENT_FLAG = 336, FLIGHT_FLAG = 328, GROUND_FLAG = 338;
constexpr f32 HANG_SPEED = -10.0f, FLIGHT_SPEED = 80.0f, DROP_FLOOR = 500.0f, NEAR_LEG_END = 100.0f;
constexpr u32 CLASS28_TYPE = 15;

inline void marks(u32 a) { steps::script_marks(a, steps::SCRIPT_MARK); }
// The leg's end: its countdown run out (counted on every call) or the target point near.
inline bool leg_over(u32 a, f32 d) {
  const bool out = steps::counted_out(a);
  return out || d <= NEAR_LEG_END;
}

}  // namespace

namespace {

// The motion-97 action's frame: the effect's point (three floats), s0, ra.
constexpr u32 M97_FRAME = 32, M97_POINT = 16, M97_S0 = 0, M97_RA = 28;

}  // namespace

// 0x09d29410 em54_act_g04: a0 the actor. Motion 97 with the kind's row 1 and gauge 1 closed; one
// sequence count at its end; on every call the bytes of +1206 .. +1522 set and the periodic
// effect at (0.0, 10.0, 140.0).
constexpr kit::frame_layout EM54_ACT_G04_FRAME{M97_FRAME, {{R_RA, M97_RA}, {R_S0, M97_S0}}};
KIT_BODY(em54_act_g04) {
  KIT_BEGIN(em54_act_g04);
  KIT_FRAME_OPEN(EM54_ACT_G04_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, game_task::actor_init_bytes_1206_1522, EM54_ACTOR(), 0);
  if (step_of(steps::actor()) == 0) {
    set_step(steps::actor(), 1);
    steps::clear_starting_bit(steps::actor());
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, EM54_ACTOR(), 97, 0, 0);
    KIT_CALL_NOADDR_WITH(3, game_task::actor_load_kind_params, EM54_ACTOR(), KIND_ROW);
    KIT_CALL_NOADDR_WITH(4, game_task::actor_gauge1_end, EM54_ACTOR());
    KIT_CALL_NOADDR_WITH(5, game_task::actor_clear_halfwords_1108_1220, EM54_ACTOR());
  } else if (step_of(steps::actor()) == 1) {
    if (layer_ended(steps::actor(), 0)) {
      set_step(steps::actor(), 2);
      reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
      reg(R_A1) = steps::actor();
      KIT_CALL_NOADDR(6, eboot::record_sequence_step_b);
    }
  }
  for (u32 k = 0; k < 3; ++k) psp_store_float(reg(R_SP) + M97_POINT + 4 * k, BEHAVIOUR_POINT[k]);
  reg(R_A0) = steps::actor();
  reg(R_A1) = BEHAVIOUR_CODE;
  reg(R_A2) = kit::add(reg(R_SP), M97_POINT);
  guest_regs.f[12] = BEHAVIOUR_SCALE;
  KIT_CALL_NOADDR(7, game_task::behaviour_call_by_state_phase);
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef EM54_ACTOR
#define EM54_ACTOR() ::kit::reg(R_S1)

// The script's end: the marks cleared, then the action end, which returns into the finish at
// SITE + 8.
#define EM54_SCRIPT_END(SITE)                      \
  steps::script_marks(EM54_ACTOR(), 0);            \
  reg(R_A0) = EM54_ACTOR();                        \
  reg(R_A1) = 0;                                   \
  reg(R_A2) = 0;                                   \
  KIT_CALL(SITE, psp_func_09D211F8)

// 0x09d29508 em54_act_g05: a0 the actor. The scripted descent: hung at (9329.0, 3000.0, 9973.0)
// for 200 calls, lowered at -10.0 to the height 100.0, held 170 calls, set down with kind-table
// motion 17, kind-table motions 60 (from frame 146) and 47 (from frame 200, the joint-39 effects
// at 36), motion 48 (a class-28 object at frame 104 of motion 47) and 31, the end on flag 336.
KIT_ENTRIES(em54_act_g05, inner(0x09d29554), inner(0x09d295e8), inner(0x09d29608), inner(0x09d29668),
            inner(0x09d296bc), inner(0x09d29700), inner(0x09d29768), inner(0x09d297e0), inner(0x09d29814),
            inner(0x09d29858), inner(0x09d2985c));
KIT_BODY(em54_act_g05) {
  KIT_BEGIN(em54_act_g05);
  EM54_TABLE_HEAD(marks(reg(R_A0)), EM54_DESCENT_SCRIPT_STEPS, DESCENT_STEPS, descent_finish);

  KIT_LABEL(0x09d29554);  // the hanging point
  EM54_SCRIPT_START(10, AIRBORNE, 11);
  psp_store_u32(EM54_ACTOR() + GAME_ACTOR_STEP_TIMER, 200);
  steps::set_air_state(EM54_ACTOR(), 0);
  KIT_CALL_NOADDR_WITH(1, eboot::actor_clear_velocity_acceleration, EM54_ACTOR());
  psp_store_float(EM54_ACTOR() + GAME_ACTOR_LIFT_A, HANG_SPEED);
  steps::place(EM54_ACTOR(), 9329.0f, 3000.0f, 9973.0f, 0xFC00);
  steps::aim(EM54_ACTOR(), 9329.0f, 100.0f, 9973.0f);
  goto descent_finish;

  KIT_LABEL(0x09d295e8);  // the hang
  if (steps::counted_out(EM54_ACTOR())) EM54_ADVANCE();
  goto descent_finish;

  KIT_LABEL(0x09d29608);  // lowered to the target height
  KIT_CALL_NOADDR_WITH(2, game_task::actor_move_by_velocity, EM54_ACTOR(),
                       kit::add(EM54_ACTOR(), GAME_ACTOR_PITCH));
  if (psp_load_float(EM54_ACTOR() + GAME_ACTOR_POSITION_Y) <= psp_load_float(EM54_ACTOR() + GAME_ACTOR_TARGET_Y)) {
    EM54_ADVANCE();
    psp_store_u32(EM54_ACTOR() + GAME_ACTOR_STEP_TIMER, 170);
    steps::place(EM54_ACTOR(), 9329.0f, 100.0f, 9973.0f, 0xFC00);
  }
  goto descent_finish;

  KIT_LABEL(0x09d29668);  // the hold, then set down
  if (steps::counted_out(EM54_ACTOR())) {
    EM54_ADVANCE();
    KIT_CALL_NOADDR_WITH(3, game_task::actor_set_motion_from_kind_table, EM54_ACTOR(), 17, 0, 0);
    steps::place(EM54_ACTOR(), 9329.0f, 0.0f, 9973.0f, 0xFC00);
  }
  goto descent_finish;

  KIT_LABEL(0x09d296bc);  // kind-table motion 60 from frame 146
  EM54_FRAME_REACHED(4, 146.0f);
  if (reg(R_V0) != 0) {
    EM54_ADVANCE();
    KIT_CALL_NOADDR_WITH(5, game_task::actor_set_motion_from_kind_table, EM54_ACTOR(), 60, 0, 0);
    steps::set_selector(EM54_ACTOR(), 0);
  }
  goto descent_finish;

  KIT_LABEL(0x09d29700);  // the joint-39 effects, kind-table motion 47 from frame 200
  EM54_FRAME_CROSSED(6, 36.0f);
  if (reg(R_V0) != 0) {
    KIT_CALL_NOADDR_WITH(7, em54_spawn_effects_near_joint39, EM54_ACTOR());
  }
  EM54_FRAME_REACHED(8, 200.0f);
  if (reg(R_V0) != 0) {
    EM54_ADVANCE();
    KIT_CALL_NOADDR_WITH(9, game_task::actor_set_motion_from_kind_table, EM54_ACTOR(), 47, 0, 0);
  }
  goto descent_finish;

  KIT_LABEL(0x09d29768);  // the class-28 object, then motion 48
  EM54_FRAME_CROSSED(11, 104.0f);
  if (reg(R_V0) != 0) {
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    reg(R_A1) = EM54_ACTOR();
    reg(R_A2) = CLASS28_TYPE;
    reg(R_A3) = 0;
    reg(R_T0) = 0;
    reg(R_T1) = 0;
    KIT_CALL_NOADDR(12, game_task::spawn_task_object_28);
  }
  if (layer_ended(EM54_ACTOR(), 0)) {
    EM54_ADVANCE();
    KIT_CALL_NOADDR_WITH(13, ::game::game_task::actor_set_motion, EM54_ACTOR(), 48, 0, 0);
  }
  goto descent_finish;

  KIT_LABEL(0x09d297e0);  // motion 31
  if (layer_ended(EM54_ACTOR(), 0)) {
    EM54_ADVANCE();
    KIT_CALL_NOADDR_WITH(14, ::game::game_task::actor_set_motion, EM54_ACTOR(), 31, 0, 0);
  }
  goto descent_finish;

  KIT_LABEL(0x09d29814);  // the end on flag 336
  KIT_CALL_NOADDR_WITH(15, eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), DESCENT_FLAG);
  if (steps::low_byte_is_1(reg(R_V0))) {
    EM54_ADVANCE();
    EM54_SCRIPT_END(0x09d29850);
  }
  EM54_TABLE_RETURN_TAIL(descent_finish, 0x09d2985c);
  KIT_END();
}

// The leg of the scripted flight: the move by the angle triple, then the countdown on every call;
// true once it has run out or the target point is within 100.0 in the XZ plane.
#define EM54_LEG(N)                                                        \
  KIT_CALL_NOADDR_WITH(N, game_task::actor_move_by_velocity, EM54_ACTOR(), \
                       kit::add(EM54_ACTOR(), GAME_ACTOR_PITCH));          \
  if (leg_over(EM54_ACTOR(), steps::horizontal_distance(EM54_ACTOR())))

// The drop of the scripted flight: motion 11 from (13917.0, 2000.0, 10375.0) at -10.0.
#define EM54_DROP_START(N)                                                                 \
  KIT_CALL_NOADDR_WITH(N##0, ::game::game_task::actor_set_motion, EM54_ACTOR(), 11, 0, 0); \
  steps::place(EM54_ACTOR(), 13917.0f, 2000.0f, 10375.0f, 0xB000);                         \
  KIT_CALL_NOADDR_WITH(N##1, eboot::actor_clear_velocity_acceleration, EM54_ACTOR());      \
  psp_store_float(EM54_ACTOR() + GAME_ACTOR_LIFT_A, HANG_SPEED)

// 0x09d29870 em54_act_g06: a0 the actor. The scripted flight: motion 12 at 80.0 from
// (7146.0, 2000.0, 11034.0) after 180 calls along two legs (within 100.0 or 300 calls each), two
// drops from 2000.0 to 500.0, motion 13 on curve set 1 at (13690.0, 200.0, 10845.0), the last leg
// toward (8488.0, 200.0, 9339.0), motion 14 on curve set 2, motion 11, and the end on flag 328
// (repeated while the flag stays set: the step does not move on).
KIT_ENTRIES(em54_act_g06, inner(0x09d298bc), inner(0x09d29958), inner(0x09d29980), inner(0x09d29a58),
            inner(0x09d29b30), inner(0x09d29bb0), inner(0x09d29c2c), inner(0x09d29ccc), inner(0x09d29d7c),
            inner(0x09d29dc0), inner(0x09d29df8), inner(0x09d29dfc));
KIT_BODY(em54_act_g06) {
  KIT_BEGIN(em54_act_g06);
  EM54_TABLE_HEAD(marks(reg(R_A0)), EM54_FLIGHT_SCRIPT_STEPS, FLIGHT_STEPS, flight_finish);

  KIT_LABEL(0x09d298bc);  // the start in the air
  EM54_SCRIPT_START(10, AIRBORNE, 12);
  steps::set_air_state(EM54_ACTOR(), 0);
  KIT_CALL_NOADDR_WITH(1, eboot::actor_clear_velocity_acceleration, EM54_ACTOR());
  psp_store_float(EM54_ACTOR() + GAME_ACTOR_FORWARD_SPEED, FLIGHT_SPEED);
  steps::place(EM54_ACTOR(), 7146.0f, 2000.0f, 11034.0f, 0x5800);
  steps::aim(EM54_ACTOR(), 9740.0f, 2000.0f, 9360.0f);
  psp_store_u32(EM54_ACTOR() + GAME_ACTOR_STEP_TIMER, 180);
  goto flight_finish;

  KIT_LABEL(0x09d29958);  // the hold
  if (steps::counted_out(EM54_ACTOR())) {
    EM54_ADVANCE();
    psp_store_u32(EM54_ACTOR() + GAME_ACTOR_STEP_TIMER, 300);
  }
  goto flight_finish;

  KIT_LABEL(0x09d29980);  // the first leg
  EM54_LEG(2) {
    EM54_ADVANCE();
    steps::place(EM54_ACTOR(), 9740.0f, 2000.0f, 9360.0f, 0x3000);
    steps::aim(EM54_ACTOR(), 13806.0f, 2000.0f, 11045.0f);
    psp_store_u32(EM54_ACTOR() + GAME_ACTOR_STEP_TIMER, 300);
  }
  goto flight_finish;

  KIT_LABEL(0x09d29a58);  // the second leg
  EM54_LEG(3) {
    EM54_ADVANCE();
    EM54_DROP_START(4);
  }
  goto flight_finish;

  KIT_LABEL(0x09d29b30);  // the first drop
  KIT_CALL_NOADDR_WITH(5, game_task::actor_move_by_velocity, EM54_ACTOR(),
                       kit::add(EM54_ACTOR(), GAME_ACTOR_PITCH));
  if (psp_load_float(EM54_ACTOR() + GAME_ACTOR_POSITION_Y) <= DROP_FLOOR) {
    EM54_ADVANCE();
    EM54_DROP_START(6);
  }
  goto flight_finish;

  KIT_LABEL(0x09d29bb0);  // the second drop
  KIT_CALL_NOADDR_WITH(7, game_task::actor_move_by_velocity, EM54_ACTOR(),
                       kit::add(EM54_ACTOR(), GAME_ACTOR_PITCH));
  if (psp_load_float(EM54_ACTOR() + GAME_ACTOR_POSITION_Y) <= DROP_FLOOR) {
    EM54_ADVANCE();
    KIT_CALL_NOADDR_WITH(8, ::game::game_task::actor_set_motion, EM54_ACTOR(), 13, 0, 0);
    KIT_CALL_NOADDR_WITH(9, em54_move_curves_start, EM54_ACTOR(), 1);
    steps::place(EM54_ACTOR(), 13690.0f, 200.0f, 10845.0f, 0xB000);
  }
  goto flight_finish;

  KIT_LABEL(0x09d29c2c);  // the curves, then toward the last target point
  KIT_CALL_NOADDR_WITH(11, em54_move_curves_step, EM54_ACTOR());
  if (layer_ended(EM54_ACTOR(), 0)) {
    EM54_ADVANCE();
    psp_store_float(EM54_ACTOR() + GAME_ACTOR_VELOCITY, 0.0f);
    psp_store_float(EM54_ACTOR() + GAME_ACTOR_LIFT_A, 0.0f);
    KIT_CALL_NOADDR_WITH(12, eboot::actor_clear_acceleration, EM54_ACTOR());
    psp_store_float(EM54_ACTOR() + GAME_ACTOR_FORWARD_SPEED, FLIGHT_SPEED);
    KIT_CALL_NOADDR_WITH(13, ::game::game_task::actor_set_motion, EM54_ACTOR(), 12, 0, 0);
    steps::aim(EM54_ACTOR(), 8488.0f, 200.0f, 9339.0f);
    KIT_CALL_NOADDR_WITH(14, ::game::game_task::yaw_between_points, EM54_ACTOR(),
                         ::kit::add(EM54_ACTOR(), GAME_ACTOR_POSITION),
                         ::kit::add(EM54_ACTOR(), GAME_ACTOR_TARGET_POINT));
    psp_store_u32(EM54_ACTOR() + GAME_ACTOR_YAW, reg(R_V0) & 0xFFFF);
    psp_store_u32(EM54_ACTOR() + GAME_ACTOR_STEP_TIMER, 300);
  }
  goto flight_finish;

  KIT_LABEL(0x09d29ccc);  // the last leg
  EM54_LEG(15) {
    EM54_ADVANCE();
    KIT_CALL_NOADDR_WITH(16, ::game::game_task::actor_set_motion, EM54_ACTOR(), 14, 0, 0);
    KIT_CALL_NOADDR_WITH(17, em54_move_curves_start, EM54_ACTOR(), 2);
  }
  goto flight_finish;

  KIT_LABEL(0x09d29d7c);  // the curves, then motion 11
  KIT_CALL_NOADDR_WITH(18, em54_move_curves_step, EM54_ACTOR());
  if (layer_ended(EM54_ACTOR(), 0)) {
    EM54_ADVANCE();
    KIT_CALL_NOADDR_WITH(19, ::game::game_task::actor_set_motion, EM54_ACTOR(), 11, 0, 0);
  }
  goto flight_finish;

  KIT_LABEL(0x09d29dc0);  // the end on flag 328
  KIT_CALL_NOADDR_WITH(20, eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), FLIGHT_FLAG);
  if (steps::low_byte_is_1(reg(R_V0))) {
    EM54_SCRIPT_END(0x09d29df0);
  }
  EM54_TABLE_RETURN_TAIL(flight_finish, 0x09d29dfc);
  KIT_END();
}

namespace {

// The ground script's frame saves only the actor's register, s1, with ra.
constexpr u32 GROUND_FRAME = 16, GROUND_S1 = 8, GROUND_RA = 12;

}  // namespace

// 0x09d29e10 em54_act_g07: a0 the actor. The scripted ground action: motion 38 at
// (11600.0, -20.0, 13000.0) for 180 calls, motion 39 on the second call that sees it ended, motion
// 59 at (10018.0, 0.0, 11470.0) at its end, motion 60 (100 blend frames) on the second call that
// sees that ended (a class-0x27 effect at its frame 56), and from frame 230 of motion 60 the end
// on flag 338.
KIT_ENTRIES(em54_act_g07, inner(0x09d29e54), inner(0x09d29ec4), inner(0x09d29eec), inner(0x09d29f34),
            inner(0x09d29f90), inner(0x09d2a004), inner(0x09d2a030), inner(0x09d2a074), inner(0x09d2a078));
constexpr kit::frame_layout EM54_ACT_G07_FRAME{GROUND_FRAME, {{R_RA, GROUND_RA}, {R_S1, GROUND_S1}}};
KIT_BODY(em54_act_g07) {
  KIT_BEGIN(em54_act_g07);
  KIT_FRAME_OPEN(EM54_ACT_G07_FRAME);
  reg(R_S1) = reg(R_A0);
  marks(EM54_ACTOR());
  reg(R_A2) = step_of(EM54_ACTOR());
  if (reg(R_A2) >= GROUND_STEPS) goto ground_finish;
  KIT_JUMP(psp_load_u32(kit::add(EM54_GROUND_SCRIPT_STEPS, kit::mul(4, reg(R_A2)))));

  KIT_LABEL(0x09d29e54);  // motion 38 at the first point
  EM54_SCRIPT_START(10, 0, 38);
  psp_store_u32(EM54_ACTOR() + GAME_ACTOR_STEP_TIMER, 180);
  KIT_CALL_NOADDR_WITH(1, eboot::actor_clear_velocity_acceleration, EM54_ACTOR());
  steps::place(EM54_ACTOR(), 11600.0f, -20.0f, 13000.0f, 0x6800);
  goto ground_finish;

  KIT_LABEL(0x09d29ec4);  // the hold
  if (steps::counted_out(EM54_ACTOR())) {
    EM54_ADVANCE();
    psp_store_u32(EM54_ACTOR() + GAME_ACTOR_STEP_TIMER, 2);
  }
  goto ground_finish;

  KIT_LABEL(0x09d29eec);  // motion 39 on the second ended call
  if (layer_ended(EM54_ACTOR(), 0) && steps::counted_out(EM54_ACTOR())) {
    EM54_ADVANCE();
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, EM54_ACTOR(), 39, 0, 0);
  }
  goto ground_finish;

  KIT_LABEL(0x09d29f34);  // motion 59 at the second point
  if (layer_ended(EM54_ACTOR(), 0)) {
    EM54_ADVANCE();
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, EM54_ACTOR(), 59, 0, 0);
    psp_store_u32(EM54_ACTOR() + GAME_ACTOR_STEP_TIMER, 2);
    steps::place(EM54_ACTOR(), 10018.0f, 0.0f, 11470.0f, 0xB000);
  }
  goto ground_finish;

  KIT_LABEL(0x09d29f90);  // the effect at frame 56, motion 60 on the second ended call
  EM54_FRAME_CROSSED(4, 56.0f);
  if (reg(R_V0) != 0) {
    KIT_CALL_NOADDR_WITH(5, game_sub::spawn_class27_on_entity, EM54_ACTOR(), 0);
  }
  if (layer_ended(EM54_ACTOR(), 0) && steps::counted_out(EM54_ACTOR())) {
    EM54_ADVANCE();
    KIT_CALL_NOADDR_WITH(6, ::game::game_task::actor_set_motion, EM54_ACTOR(), 60, 0, 100);
  }
  goto ground_finish;

  KIT_LABEL(0x09d2a004);  // from frame 230
  EM54_FRAME_REACHED(7, 230.0f);
  if (reg(R_V0) != 0) EM54_ADVANCE();
  goto ground_finish;

  KIT_LABEL(0x09d2a030);  // the end on flag 338
  KIT_CALL_NOADDR_WITH(8, eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), GROUND_FLAG);
  if (steps::low_byte_is_1(reg(R_V0))) {
    EM54_ADVANCE();
    EM54_SCRIPT_END(0x09d2a06c);
  }
ground_finish:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d2a078);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

#undef EM54_ACTOR
#define EM54_ACTOR() ::game::em54::steps::actor()

}  // namespace game::em54
