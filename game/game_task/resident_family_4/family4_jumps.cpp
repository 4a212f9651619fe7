// The family-4 residents' jumps of action set 2: the ballistic jump with its four launches, the
// drop-in that starts already falling, the jump of kinds 52/62/85 with its spawns and the very
// high jump out of the area. Each lands on the ground height with a camera request. Main thread
// only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/resident_family_4/family4_action_forms.h"
#include "game_records/game_task/family4_actor.h"

namespace game::game_task {
namespace {

using namespace family4;

constexpr u32 IN_THE_AIR = 2;    // GAME_ACTOR_GROUND while flying
constexpr u32 LANDING_SHAKE = 5; // camera requests
constexpr u32 CONTROLLED_SHAKE = 2;
constexpr f32 AIM_FRAMES = 60.0f;
constexpr f32 GRAVITY = std::bit_cast<f32>(0xC0CCCCCDu);  // -6.4
constexpr f32 SPREAD_FRAMES = 37.0f;
constexpr u32 FLIGHT_FRAMES = 150;
// Marks an empty area field; it must be ruled out before two area ids are compared as real places.
constexpr u32 NO_AREA = 0xFFFF;
constexpr u32 TARGET_AREA = 3;

f32 getf(u32 offset) { return psp_load_float(reg(R_S0) + offset); }
void setf(u32 offset, f32 v) { psp_store_float(reg(R_S0) + offset, v); }
void launch(f32 up, f32 forward, f32 gravity) {
  setf(GAME_ACTOR_LIFT_A, up);
  setf(GAME_ACTOR_FORWARD_SPEED, forward);
  setf(GAME_ACTOR_ACCELERATION_Y, gravity);
}
// The flight angles: the x angle and yaw of the moment, no roll.
void travel_angles() {
  // The flight steps pass this copy to the move instead of the live angles, so it has to be taken
  // at launch, before the first move.
  psp_store_u32(reg(R_S0) + FAMILY4_ACTOR_MOVE_ANGLES, psp_load_u32(reg(R_S0) + GAME_ACTOR_PITCH));
  psp_store_u32(reg(R_S0) + FAMILY4_ACTOR_MOVE_YAW, psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW));
  psp_store_u32(reg(R_S0) + FAMILY4_ACTOR_MOVE_ROLL, 0);
}
// Shared by the ballistic jump and the jump out of the area, which both play motion 17 up to this
// frame.
f32 take_off_frame() {
  const u32 k = kind_of(reg(R_S0));
  if (k == 53 || k == 89) return 48.0f;
  if (k == 52 || k == 62 || k == 85) return 56.0f;
  return 52.0f;
}
// Wider than kind_52_85 by kind 62. The drop-in uses both tests: kind 62 gets the blended landing
// but not the request made at the end.
bool kind_group_2() { return kind_52_85(reg(R_S0)) || kind_of(reg(R_S0)) == 62; }
// Equality counts as landed, so an actor still standing at ground height passes too; callers must
// move it first or wait until it falls.
bool on_ground() { return getf(GAME_ACTOR_POSITION_Y) <= getf(GAME_ACTOR_GROUND_HEIGHT); }

}  // namespace

// The landing of the jump and the drop-in: on the ground height, the next step, the shake and
// motion 20 (blended over 8 for kinds 52/62/85).
#define F4_LAND(N)                                                                                                     \
  setf(GAME_ACTOR_POSITION_Y, getf(GAME_ACTOR_GROUND_HEIGHT));                                                         \
  step_to(kit::add(step(), 1));                                                                                        \
  put8(GAME_ACTOR_GROUND, 0);                                                                                          \
  KIT_CALL_NOADDR_WITH(N##0, eboot::camera_shake_from_actor, psp_load_u32(CAMERA_PTR), LANDING_SHAKE, kit::reg(R_S0)); \
  KIT_CALL_NOADDR_WITH(N##1, actor_set_motion, kit::reg(R_S0), 20, kind_group_2() ? 8 : 0, 0)

// 0x09b36190 family4_action_jump: a0 = actor, a1 = launch (2 aimed at the target point in 60
// frames, 1 high, else normal; kinds 52/62/85 their own unless aimed). Motion 17 to the take-off,
// 18 from the top of the arc, 20 after the landing.
KIT_BODY(family4_action_jump) {
  KIT_BEGIN(family4_action_jump);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  // The branches form one chain, so a step set in one of them first acts on the next call. Steps
  // run from 0 to 5, and at 5 no branch matches, which makes further calls harmless repeats.
  if (step() == 0) {
    step_to(1);
    put8(GAME_ACTOR_GROUND, 0);
    put8(GAME_ACTOR_TURNING, 0);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 17, 0, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, kit::reg(R_S0));
  } else if (step() == 1) {
    guest_regs.f[12] = (take_off_frame()); KIT_CALL_NOADDR_WITH(3, eboot::animation_frame_reached_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if (reg(R_V0) != 0) {
      put8(GAME_ACTOR_FRAME_MARK, 1);
      put8(GAME_ACTOR_GROUND, IN_THE_AIR);
      step_to(2);
      // The aimed launch is tested before the kind, so kinds 52/62/85 can aim as well. For those
      // kinds launches 0 and 1 come out the same.
      if (reg(R_S1) == 2) {
        // Must be stored before the lift is worked out, because that formula reads it back.
        setf(GAME_ACTOR_ACCELERATION_Y, GRAVITY);
        const f32 dy = getf(GAME_ACTOR_TARGET_Y) - getf(GAME_ACTOR_POSITION_Y);
        // Solves height = lift * t + gravity * t * t / 2 for t = 60. With a target 120 higher, the
        // lift is 120 / 60 + 6.4 * 0.5 * 60 = 194, and 194 * 60 - 3.2 * 3600 gives the 120 back.
        setf(GAME_ACTOR_LIFT_A, kit::div_s(dy, AIM_FRAMES) - getf(GAME_ACTOR_ACCELERATION_Y) * 0.5f * AIM_FRAMES);
        // Both heights are set to 0 so that the length is purely horizontal; the vertical part is
        // already in the lift. Offsets of 300 and 400 give 500 / 60, about 8.3 per frame.
        const vec::Vec3 d = vec::sub({getf(GAME_ACTOR_TARGET_POINT), 0.0f, getf(GAME_ACTOR_TARGET_POINT + 8)},
                                     {getf(GAME_ACTOR_POSITION), 0.0f, getf(GAME_ACTOR_POSITION_Z)});
        setf(GAME_ACTOR_FORWARD_SPEED, kit::div_s(vec::vsqrt(vec::dot(d, d)), AIM_FRAMES));
      } else if (kind_group_2()) {
        // At one gravity step per frame, the climb lasts 80 / 4 = 20 frames here, 150 / 5 = 30 for
        // the high launch and 105 / 6.4, about 16, for the normal one.
        launch(80.0f, 45.0f, -4.0f);
      } else if (reg(R_S1) == 1) {
        launch(150.0f, 45.0f, -5.0f);
      } else {
        launch(105.0f, 30.0f, GRAVITY);
      }
      travel_angles();
    }
  } else if (step() == 2) {
    KIT_CALL_NOADDR_WITH(4, actor_move_and_accelerate, kit::reg(R_S0), kit::add(kit::reg(R_S0), FAMILY4_ACTOR_MOVE_ANGLES));
    // The lift falling to zero or below marks the top of the arc. The ground is not tested during
    // the climb, so take-off at ground height cannot count as a landing.
    if (getf(GAME_ACTOR_LIFT_A) <= 0.0f) {
      KIT_CALL_NOADDR_WITH(5, actor_set_motion, kit::reg(R_S0), 18, 0, 0);
      step_to(3);
    }
  } else if (step() == 3) {
    KIT_CALL_NOADDR_WITH(6, actor_move_and_accelerate, kit::reg(R_S0), kit::add(kit::reg(R_S0), FAMILY4_ACTOR_MOVE_ANGLES));
    if (on_ground()) {
      // Moves on to step 4 by adding one to the current step, so the macro must run while the step
      // is still 3.
      F4_LAND(7);
    }
  } else if (step() == 4 && ended()) {
    // The mark set at take-off is held through the whole landing motion and dropped just before
    // the finish.
    put8(GAME_ACTOR_FRAME_MARK, 0);
    step_to(5);
    KIT_CALL_NOADDR_WITH(8, family4_finish_action, kit::reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b37478 family4_action_drop_in: a0 = actor. Falling from the start (the kind's motion 18),
// the landing, then the finish (kinds 52/85 aiming at their target kind 2 when controlled).
KIT_BODY(family4_action_drop_in) {
  KIT_BEGIN(family4_action_drop_in);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  if (step() == 0) {
    step_to(1);
    put8(GAME_ACTOR_GROUND, IN_THE_AIR);
    put8(GAME_ACTOR_TURNING, 0);
    put8(GAME_ACTOR_FRAME_MARK, 1);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 18;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(1, actor_set_motion_from_kind_table);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, kit::reg(R_S0));
    // A negative lift means the fall is under way at once, so there is no climbing step and the
    // ground is tested from the next call on.
    setf(GAME_ACTOR_LIFT_A, -30.0f);
    setf(GAME_ACTOR_FORWARD_SPEED, 0.0f);
    setf(GAME_ACTOR_ACCELERATION_Y, -4.7f);
    travel_angles();
    if (kind_51_84(reg(R_S0)) || kind_53_89(reg(R_S0))) {
      // This action takes no launch argument, so the saved register is free to carry the area over
      // the call; a temporary register need not survive it.
      reg(R_S1) = psp_load_u16(reg(R_S0) + GAME_ACTOR_PREVIOUS_AREA);  // kept across the reset
      KIT_CALL_NOADDR_WITH(3, actor_begin_action, kit::reg(R_S0));
      psp_store_u16(reg(R_S0) + GAME_ACTOR_PREVIOUS_AREA, reg(R_S1));
    }
  } else if (step() == 1) {
    KIT_CALL_NOADDR_WITH(4, actor_move_and_accelerate, kit::reg(R_S0), kit::add(kit::reg(R_S0), FAMILY4_ACTOR_MOVE_ANGLES));
    if (on_ground()) {
      F4_LAND(5);
    }
  } else if (step() == 2 && ended()) {
    step_to(3);
    put8(GAME_ACTOR_FRAME_MARK, 0);
    // The request is written before the finish call, so it is already in place when the action
    // ends.
    if (kind_52_85(reg(R_S0)) && get8(GAME_ACTOR_CONTROLLED) != 0) {
      psp_store_u16(reg(R_S0) + GAME_ACTOR_REQUEST_MODE, 2);
      psp_store_u16(reg(R_S0) + GAME_ACTOR_REQUEST_PARAM, 0);
      psp_store_u16(reg(R_S0) + GAME_ACTOR_REQUEST_INDEX, 0);
    }
    KIT_CALL_NOADDR_WITH(6, family4_finish_action, kit::reg(R_S0));
  }
  // Reached by every path through the action, so the value is renewed on each call, whatever the
  // step.
  put8(GAME_ACTOR_HIT_LOCKOUT, 2);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b365a0 family4_action_jump_52_62_85: a0 = actor, a1 = launch 0-4. Motion 48 to frame 26, the
// launch (0-2 scaled by a small size, 4 spread over the distance), a task object at frame 50 of
// the flight, motion 49 after the landing; other kinds finish at once.
KIT_BODY(family4_action_jump_52_62_85) {
  KIT_BEGIN(family4_action_jump_52_62_85);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  KIT_CALL_NOADDR_WITH(1, family4_kind_is_52_62_85, kit::reg(R_S0));
  if (reg(R_V0) == 0) {
    KIT_CALL_NOADDR_WITH(2, family4_finish_action, kit::reg(R_S0));
    goto done;
  }
  // Steps here are 0 wind-up, 1 waiting for take-off, 2 the whole flight and 3 the landing motion;
  // climb and fall share one step because motion 48 plays through both.
  if (step() == 0) {
    step_to(1);
    put8(GAME_ACTOR_GROUND, 0);
    put8(GAME_ACTOR_TURNING, 0);
    KIT_CALL_NOADDR_WITH(3, actor_set_motion, kit::reg(R_S0), 48, 0, 0);
    KIT_CALL_NOADDR_WITH(4, eboot::actor_clear_velocity_acceleration, kit::reg(R_S0));
  } else if (step() == 1) {
    guest_regs.f[12] = (26.0f); KIT_CALL_NOADDR_WITH(5, eboot::animation_frame_reached_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if (reg(R_V0) != 0) {
      step_to(2);
      put8(GAME_ACTOR_GROUND, IN_THE_AIR);
      const u32 v = reg(R_S1);
      // Launch 1 and any value above 4 fall through to 44. Launch 4 divides the remaining distance
      // by 37, so 740 left gives 20 per frame.
      const f32 forward = v == 0 ? 4.0f : v == 2 ? 76.0f : v == 3 ? 75.0f
                        : v == 4 ? kit::div_s(getf(GAME_ACTOR_APPROACH_LEFT), SPREAD_FRAMES) : 44.0f;
      setf(GAME_ACTOR_FORWARD_SPEED, forward);
      if (v == 3) {
        setf(GAME_ACTOR_LIFT_A, 30.0f);
        setf(GAME_ACTOR_ACCELERATION_Y, -1.0f);
      } else if (v == 4) {
        setf(GAME_ACTOR_LIFT_A, 100.0f);
        setf(GAME_ACTOR_ACCELERATION_Y, -5.5f);
      } else {
        // Lift and gravity shrink by the same factor, which keeps the air time and scales the
        // height. At size 0.5 they are 35 and -2.75, and 2 * 35 / 2.75 equals 2 * 70 / 5.5, about
        // 25 frames. Sizes of 1 and above are not scaled, nor is the forward speed.
        const f32 s = getf(GAME_ACTOR_SIZE + 4);
        setf(GAME_ACTOR_LIFT_A, s < 1.0f ? 70.0f * s : 70.0f);
        setf(GAME_ACTOR_ACCELERATION_Y, s < 1.0f ? -5.5f * s : -5.5f);
        // Has to follow the scaled values, since it overwrites them: kind 62 gets a lower,
        // unscaled arc for launches 1 and 2 but keeps the scaled one for launch 0.
        if (kind_of(reg(R_S0)) == 62 && (v == 1 || v == 2)) {
          setf(GAME_ACTOR_LIFT_A, 50.0f);
          setf(GAME_ACTOR_ACCELERATION_Y, -5.5f);
        }
      }
      travel_angles();
      put8(GAME_ACTOR_FRAME_MARK, 1);
    }
  } else if (step() == 2) {
    // Motion 48 is not restarted at take-off, so frame 50 comes 24 frames after the launch at 26.
    // The test precedes the move and landing, while that motion is still the current one.
    guest_regs.f[12] = (50.0f); KIT_CALL_NOADDR_WITH(6, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if (reg(R_V0) != 0) {
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      reg(R_A1) = reg(R_S0);
      reg(R_A2) = reg(R_S1) == 4 ? 43 : 33;
      KIT_CALL_NOADDR(7, spawn_task_object_26);
    }
    // The move comes before the ground test, because at take-off the actor may still be at ground
    // height and would land at once.
    KIT_CALL_NOADDR_WITH(8, actor_move_and_accelerate, kit::reg(R_S0), kit::add(kit::reg(R_S0), FAMILY4_ACTOR_MOVE_ANGLES));
    if (on_ground()) {
      setf(GAME_ACTOR_POSITION_Y, getf(GAME_ACTOR_GROUND_HEIGHT));
      step_to(3);
      put8(GAME_ACTOR_GROUND, 0);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_TO_NOADDR(9, virtual_of(reg(R_S0), GAME_ACTOR_VT_CONTROL_QUERY));
      // Just the low byte of the answer counts. An answer of 1 picks camera request 2 in place of
      // 5, which is why the shared landing macro is not used here.
      if ((reg(R_V0) & 0xFF) == 1) {
        KIT_CALL_NOADDR_WITH(10, eboot::camera_shake_from_actor, psp_load_u32(CAMERA_PTR), CONTROLLED_SHAKE, kit::reg(R_S0));
      } else {
        KIT_CALL_NOADDR_WITH(11, eboot::camera_shake_from_actor, psp_load_u32(CAMERA_PTR), LANDING_SHAKE, kit::reg(R_S0));
      }
      KIT_CALL_NOADDR_WITH(12, actor_set_motion, kit::reg(R_S0), 49, 0, 0);
      // Launch 4 spawns a second object on touching down, after its object 43 in flight; the other
      // launches spawn nothing at landing.
      if (reg(R_S1) == 4) {
        reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
        reg(R_A1) = reg(R_S0);
        reg(R_A2) = 44;
        KIT_CALL_NOADDR(13, spawn_task_object_26);
      }
    }
  } else if (step() == 3 && ended()) {
    step_to(4);
    KIT_CALL_NOADDR_WITH(14, family4_finish_action, kit::reg(R_S0));
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b371e8 family4_action_jump_to_other_area: a0 = actor. Motion 17 to the take-off, 150 frames
// of a very high flight, then the move into the destination area: onto an entry point and
// (2, 9, 1), or across the border into a differing requested area and (2, 11, 1).
KIT_BODY(family4_action_jump_to_other_area) {
  KIT_BEGIN(family4_action_jump_to_other_area);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  if (step() == 0) {
    step_to(1);
    put8(GAME_ACTOR_GROUND, 0);
    put8(GAME_ACTOR_TURNING, 0);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 17, 0, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, kit::reg(R_S0));
  } else if (step() == 1) {
    guest_regs.f[12] = (take_off_frame()); KIT_CALL_NOADDR_WITH(3, eboot::animation_frame_reached_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if (reg(R_V0) != 0) {
      step_to(2);
      put8(GAME_ACTOR_FRAME_MARK, 1);
      put8(GAME_ACTOR_GROUND, IN_THE_AIR);
      // The climb takes 230 / 1.55, about 148 frames, so the 150-frame timer runs out near the
      // top, some 17000 up and 70 * 150 = 10500 forward. The flight ends by count, without a
      // ground test.
      launch(230.0f, 70.0f, -1.55f);
      travel_angles();
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, FLIGHT_FRAMES);
    }
  } else if (step() == 2) {
    KIT_CALL_NOADDR_WITH(4, actor_move_and_accelerate, kit::reg(R_S0), kit::add(kit::reg(R_S0), FAMILY4_ACTOR_MOVE_ANGLES));
    if (count_down(GAME_ACTOR_STEP_TIMER)) goto done;
    step_to(3);
    {
      // The enclosing braces end the scope of a and b before the labels, since C++ forbids the
      // earlier goto done to jump past their initialisation into their scope.
      const u32 a = psp_load_u16(reg(R_S0) + GAME_ACTOR_ROUTE_TARGET_AREA);
      const u32 b = psp_load_u16(reg(R_S0) + GAME_ACTOR_DESTINATION_AREA);
      // The border route needs two real, different areas, such as 5 and 7. With 5 and 0xFFFF the
      // next line copies 5 into the destination; with equal areas or no route target the
      // destination stays as it is. These cases use an entry point.
      if (a != b && a != NO_AREA && b != NO_AREA) goto border;
      if (a != b && a != NO_AREA) psp_store_u16(reg(R_S0) + GAME_ACTOR_DESTINATION_AREA, a);
    }
    KIT_CALL_NOADDR_WITH(5, family4_place_on_area_entry, kit::reg(R_S0));
    F4_REQUEST(6, 2, 9, 1);
    goto done;
  border:
    KIT_CALL_NOADDR_WITH(7, actor_enter_area_at_edge, kit::reg(R_S0));
    if (get8(GAME_ACTOR_CONTROLLED) != 0) {
      const u32 a = psp_load_u16(reg(R_S0) + GAME_ACTOR_ROUTE_TARGET_AREA);
      // A controlled actor gets the route target both as its destination and as the index of a
      // mode 3 request, all stored before the target choice runs. An uncontrolled one keeps its
      // destination.
      psp_store_u16(reg(R_S0) + GAME_ACTOR_DESTINATION_AREA, a);
      psp_store_u16(reg(R_S0) + GAME_ACTOR_REQUEST_INDEX, a);
      psp_store_u16(reg(R_S0) + GAME_ACTOR_REQUEST_MODE, TARGET_AREA);
      KIT_CALL_NOADDR_WITH(8, actor_target_choice_switch, kit::reg(R_S0), kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT));
    }
    F4_REQUEST(9, 2, 11, 1);
  } else if (step() == 3 && get8(GAME_ACTOR_CONTROLLED) != 0) {
    // Returns to the flight step without reloading the timer, so the next call moves the actor and
    // tests the spent count again.
    step_to(2);
  }
done:
  // Placed after the label so that the early exit during the flight renews the value too.
  put8(GAME_ACTOR_HIT_LOCKOUT, 2);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
