// The family-4 residents' remaining set-2 actions and the first of set 3: the walk out of the area
// into the next one, the random pause, the two motion-22 actions with their spawns (one offering
// the point entry first), motion 40/41 with its turn and spawns, motion 42/88 with its frame-30
// events, and the kind-89 condition test. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/resident_family_4/family4_action_forms.h"
#include "game_records/game_task/family4_actor.h"

namespace game::game_task {
namespace {

using namespace family4;

// Stands for "no area" in a halfword field. The step-2 choice of family4_action_exit_area has to
// rule it out before it compares two areas as real numbers.
constexpr u32 NO_AREA = 0xFFFF;
constexpr u32 TARGET_AREA = 3;
constexpr u32 EXIT_FRAMES = 300;
constexpr u32 CHANGE_FRAMES = 600;
constexpr u32 EXIT_START = 56;
constexpr f32 EXIT_SPEED = 70.0f;
constexpr f32 POINT_RADIUS = 6000.0f;
constexpr u32 POINT_KIND = 3;
constexpr u32 CONDITION = 0x20;  // in GAME_ACTOR_MOTION_FLAGS
constexpr u32 MOTION40_TURN = 96;

// The marks of the group-1 actions of this file.
void mark_held() {
  // Takes the actor from R_S0, so a body may call this only after it has copied a0 there. Bodies
  // repeat the call for as long as they want the marks kept.
  put8(GAME_ACTOR_BYTE_1555, 1);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_COUNTDOWN_698_, 2);
}
void mark_parts() {
  // In the motion-22 phase these are written only while the animation gate is 0 and frame 40 has
  // not been reached, so they stop being renewed from that frame on.
  put8(GAME_ACTOR_SLOPE_HOLD, 2);
  put8(GAME_ACTOR_ENTRY_REFUSED, 2);
}
// Loads the pointer afresh at each use, so no copy is held across calls that could change it.
u32 manager() { return psp_load_u32(TASK_OBJECT_MANAGER_PTR); }

}  // namespace

// The kind test of group 1's actions: other kinds finish at once.
#define F4_GROUP1_ONLY(N)                                               \
  KIT_CALL_NOADDR_WITH(N##0, family4_kind_is_51_61_84, kit::reg(R_S0)); \
  if (reg(R_V0) == 0) {                                                 \
    KIT_CALL_NOADDR_WITH(N##1, family4_finish_action, kit::reg(R_S0));  \
    goto done;                                                          \
  }
// The motion-22 phase: task objects 6 at frame 2 (scaled by the motion speed) and 7 at frame 52,
// the part marks before frame 40; with the gate set only the held marks.
#define F4_MOTION22_PHASE(N)                                                                                                                                                                      \
  if (psp_load_u8(kit::reg(R_S0) + GAME_ACTOR_ANIMATION_GATE) != 0) {                                                                                                                             \
    mark_held();                                                                                                                                                                                  \
  } else {                                                                                                                                                                                        \
    guest_regs.f[12] = (motion_speed() == 1.0f ? 2.0f : 2.0f * motion_speed()); KIT_CALL_NOADDR_WITH(N##0, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0); \
    if (kit::reg(R_V0) != 0) {                                                                                                                                                                    \
      KIT_CALL_NOADDR_WITH(N##1, spawn_task_object_26, manager(), kit::reg(R_S0), 6);                                                                                                             \
    }                                                                                                                                                                                             \
    guest_regs.f[12] = (52.0f); KIT_CALL_NOADDR_WITH(N##2, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);                                                 \
    if (kit::reg(R_V0) != 0) {                                                                                                                                                                    \
      KIT_CALL_NOADDR_WITH(N##3, spawn_task_object_26, manager(), kit::reg(R_S0), 7);                                                                                                             \
    }                                                                                                                                                                                             \
    guest_regs.f[12] = (40.0f); KIT_CALL_NOADDR_WITH(N##4, eboot::animation_frame_reached_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);                                                \
    if (kit::reg(R_V0) == 0) mark_parts();                                                                                                                                                        \
  }

// 0x09b376b8 family4_action_exit_area: a0 = actor. Motion 17 from frame 56 straight toward the
// point where the area is left, until outside its rectangle or 300 frames on; then into the next
// area: onto an entry point and (2, 9, 1), or across the border into a differing requested area
// and (2, 11, 1).
KIT_BODY(family4_action_exit_area) {
  KIT_BEGIN(family4_action_exit_area);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  // Calls may overwrite a0, a1 and v0, so the actor and the variant move to s0 and s1, which MIPS
  // callees preserve. Only the low byte of the variant is kept: 0x100 counts as 0.
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  // These three writes come before the step is looked at, so they are renewed on each call,
  // including those that merely wait in step 3.
  put8(GAME_ACTOR_AREA_POINT_BLOCK, 5);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_COUNTDOWN_698_, 5);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_SCAN_HOLD, 5);
  if (step() == 0) {
    step_to(1);
    put8(GAME_ACTOR_GROUND, 2);
    put8(GAME_ACTOR_TURNING, 0);
    put8(GAME_ACTOR_FRAME_MARK, 1);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 17, 0, EXIT_START);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, kit::reg(R_S0));
    psp_store_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED, EXIT_SPEED);
    // Fills the target point that the yaw below is measured to, so it has to run before
    // yaw_between_points.
    KIT_CALL_NOADDR_WITH(3, actor_area_edge_point, kit::reg(R_S0), kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
    reg(R_A2) = kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT);
    KIT_CALL_NOADDR(4, yaw_between_points);
    psp_store_u16(reg(R_S0) + GAME_ACTOR_TURN_TARGET, reg(R_V0));
    // Reading the halfword back cuts the angle to 16 bits and clears the upper half of the yaw
    // word: a result of 0xFFFFC000 is stored as 0xC000. The actor faces the exit at once, without
    // a gradual turn.
    psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, psp_load_u16(reg(R_S0) + GAME_ACTOR_TURN_TARGET));
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, EXIT_FRAMES);
    // The walking direction is copied from the actor's own angles, so this must stay after the yaw
    // has been set; earlier, the copy would still hold the old heading. Step 1 passes this copy,
    // not the live angles, to actor_move_by_velocity.
    psp_store_u32(reg(R_S0) + FAMILY4_ACTOR_MOVE_ANGLES, psp_load_u32(reg(R_S0) + GAME_ACTOR_PITCH));
    psp_store_u32(reg(R_S0) + FAMILY4_ACTOR_MOVE_YAW, psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW));
    psp_store_u32(reg(R_S0) + FAMILY4_ACTOR_MOVE_ROLL, 0);
    goto done;
  }
  if (step() == 1) {
    // The move comes first, so the rectangle test below sees the new position and the call that
    // crosses the edge is also the one that ends the walk.
    KIT_CALL_NOADDR_WITH(5, actor_move_by_velocity, kit::reg(R_S0), kit::add(reg(R_S0), FAMILY4_ACTOR_MOVE_ANGLES));
    reg(R_A0) = psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA);
    reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
    KIT_CALL_NOADDR(6, game_sub::point_in_table_rect);
    // Both conditions must hold to go on walking. Once the point is outside, the timer is not
    // touched any more and the step advances; inside, the timer bounds the walk in case the edge
    // is never reached. The change of area itself waits for the next call.
    if ((reg(R_V0) & 0xFF) != 0 && count_down(GAME_ACTOR_STEP_TIMER)) goto done;
    step_to(kit::add(step(), 1));
    goto done;
  }
  if (step() == 2) {
    // The step moves on before either request is made, so what the request does finds the action
    // already at 3, and the wait below is what can bring it back.
    step_to(3);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, CHANGE_FRAMES);
    {
      const u32 a = psp_load_u16(reg(R_S0) + GAME_ACTOR_ROUTE_TARGET_AREA);
      const u32 b = psp_load_u16(reg(R_S0) + GAME_ACTOR_DESTINATION_AREA);
      // Crossing the border needs two real areas that differ, such as route target 5 and
      // destination 7. With 5 and 0xFFFF the destination becomes 5 and the entry point is used;
      // with 0xFFFF and 7 the destination stays 7, also by the entry point; equal values change
      // nothing.
      if (a != b && a != NO_AREA && b != NO_AREA) goto border;
      if (a != b && a != NO_AREA) psp_store_u16(reg(R_S0) + GAME_ACTOR_DESTINATION_AREA, a);
    }
    KIT_CALL_NOADDR_WITH(7, family4_place_on_area_entry, kit::reg(R_S0));
    F4_REQUEST(8, 2, 9, 1);
    goto done;
  border:
    // Entering the area comes before the new target is chosen. The route target is read again
    // afterwards, so a value changed by this call would be the one used.
    KIT_CALL_NOADDR_WITH(9, actor_enter_area_at_edge, kit::reg(R_S0));
    if (get8(GAME_ACTOR_CONTROLLED) != 0) {
      const u32 a = psp_load_u16(reg(R_S0) + GAME_ACTOR_ROUTE_TARGET_AREA);
      psp_store_u16(reg(R_S0) + GAME_ACTOR_DESTINATION_AREA, a);
      psp_store_u16(reg(R_S0) + GAME_ACTOR_REQUEST_INDEX, a);
      // Goes with the area number just stored as the index; both are written before
      // actor_target_choice_switch is called.
      psp_store_u16(reg(R_S0) + GAME_ACTOR_REQUEST_MODE, TARGET_AREA);
      KIT_CALL_NOADDR_WITH(10, actor_target_choice_switch, kit::reg(R_S0), kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT));
    }
    F4_REQUEST(11, 2, 11, 1);
    goto done;
  }
  // While the actor is controlled, the next call repeats the whole of step 2, so requests come on
  // every other call. After a controlled border crossing the two areas have been made equal, so
  // unless something changes them the repeat takes the entry-point branch. An actor that is not
  // controlled stays in step 3.
  if (step() == 3 && get8(GAME_ACTOR_CONTROLLED) != 0) step_to(2);
// Every path leaves through here, because the frame opened at the top has to be closed again.
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b378d8 family4_action_pause_random: a0 = actor. Motion 4 for 1 to 16 frames by the action's
// random value, then the held state.
KIT_BODY(family4_action_pause_random) {
  KIT_BEGIN(family4_action_pause_random);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  // Both marks are made before the kind test, so they are also set for a kind that is then
  // finished at once.
  mark_held();
  put8(GAME_ACTOR_FRAME_MARK, 1);
  // Pastes its argument into the call numbers, so 1 yields calls 10 and 11, and jumps to done, a
  // label that each body using it must have.
  F4_GROUP1_ONLY(1);
  if (step() == 0) {
    step_to(1);
    put8(GAME_ACTOR_GROUND, 0);
    put8(GAME_ACTOR_TURNING, 0);
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 4, 0, 0);
    // The low four bits give 0 to 15 and the added 1 makes that 1 to 16, so the pause is never
    // empty: a seed of 0x1234 gives 4 + 1 = 5.
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, kit::add(psp_load_u16(reg(R_S0) + GAME_ACTOR_ACTION_SEED) & 15, 1));
  } else if (step() == 1 && !count_down(GAME_ACTOR_STEP_TIMER)) {
    // Moving to step 2 first keeps the finish from being repeated: later calls renew the marks but
    // match neither branch.
    step_to(2);
    KIT_CALL_NOADDR_WITH(3, family4_finish_action_b, kit::reg(R_S0));
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b379a8 family4_action_motion22_point_entry: a0 = actor. One frame of motion 4 offering the
// point entry (radius 6000) to the task's table, then motion 22 with its spawns, then the finish.
KIT_BODY(family4_action_motion22_point_entry) {
  KIT_BEGIN(family4_action_motion22_point_entry);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  F4_GROUP1_ONLY(1);
  if (step() == 0) {
    step_to(1);
    put8(GAME_ACTOR_TURNING, 0);
    put8(GAME_ACTOR_GROUND, 0);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 1);
    // Uses 10 where mark_held would write 1, with the same countdown of 2. The next call, in step
    // 1, goes through mark_held and brings the byte to 1.
    put8(GAME_ACTOR_BYTE_1555, 10);
    psp_store_u16(reg(R_S0) + GAME_ACTOR_COUNTDOWN_698_, 2);
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 4, 0, 0);
    // The byte is signed: 0 and 0x80 to 0xFF (negative) allow the entry, while 1 to 0x7F skip it.
    // The motion and the steps that follow are the same either way.
    if (kit::as_signed(kit::sext8(get8(GAME_ACTOR_PART_STATE))) <= 0) {
      const u32 entry = kit::add(reg(R_S0), FAMILY4_ACTOR_POINTER_ENTRY);
      // Copies x, y and z as raw words, which keeps their exact bits; 1.0 then follows as the
      // fourth component.
      for (u32 i = 0; i < 12; i += 4) psp_store_u32(entry + i, psp_load_u32(reg(R_S0) + GAME_ACTOR_POSITION + i));
      psp_store_float(entry + 12, 1.0f);
      psp_store_float(reg(R_S0) + FAMILY4_ACTOR_POINT_RADIUS, POINT_RADIUS);
      psp_store_u16(reg(R_S0) + FAMILY4_ACTOR_POINT_AREA, psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA));
      psp_store_u8(reg(R_S0) + FAMILY4_ACTOR_POINT_KIND, POINT_KIND);
      reg(R_A0) = psp_load_u32(TASK_ACTOR_SLOTS_PTR);
      // The table is given the address of the entry inside the actor, so position, radius, area
      // and kind are filled in before the call. The byte set after it records that an entry was
      // made.
      reg(R_A1) = entry;
      KIT_CALL_NOADDR(3, task_set0_add);
      put8(FAMILY4_ACTOR_POINTER_ENTERED, 1);
    }
  } else if (step() == 1) {
    mark_held();
    // Step 0 set the timer to 1, so motion 22 starts on the first call that arrives here.
    if (!count_down(GAME_ACTOR_STEP_TIMER)) {
      step_to(2);
      KIT_CALL_NOADDR_WITH(4, actor_set_motion, kit::reg(R_S0), 22, 0, 0);
      put8(GAME_ACTOR_FRAME_MARK, 1);
    }
  } else if (step() == 2) {
    // Expands to calls 50 to 54. Only the first spawn's frame follows the motion speed: at 1.5 it
    // moves from 2 to 3, while 40 and 52 stay as they are. With the animation gate set, neither
    // object is spawned.
    F4_MOTION22_PHASE(5);
    // Tested after the phase, so a spawn that falls due on the last frame still happens before the
    // finish.
    if (ended()) {
      step_to(3);
      put8(GAME_ACTOR_FRAME_MARK, 0);
      KIT_CALL_NOADDR_WITH(6, family4_finish_action, kit::reg(R_S0));
    }
  }
  // Written at every step for the accepted kinds, even once the action has finished; a kind turned
  // away by the test jumps past it.
  put8(GAME_ACTOR_HIT_LOCKOUT, 2);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b37c18 family4_action_motion22_timed: a0 = actor. Motion 4 while the behaviour timer it
// found runs, then motion 22 with its spawns, then the held marks cleared and the finish.
KIT_BODY(family4_action_motion22_timed) {
  KIT_BEGIN(family4_action_motion22_timed);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  F4_GROUP1_ONLY(1);
  // Unlike the other timed actions here, this step does not set the timer: whoever starts the
  // action must have left the wanted delay in it.
  if (step() == 0) {
    step_to(1);
    put8(GAME_ACTOR_TURNING, 0);
    put8(GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 4, 0, 0);
    mark_held();
    mark_parts();
    put8(GAME_ACTOR_FRAME_MARK, 1);
  } else if (step() == 1) {
    mark_held();
    // The test comes before the decrement, so zero takes a call of its own: from 3, three calls
    // count down to 0 and the fourth starts motion 22. The signed comparison makes 0 or a negative
    // value start it on the first call.
    const u32 t = psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER);
    if (kit::as_signed(t) > 0) {
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, kit::sub(t, 1));
    } else {
      step_to(2);
      KIT_CALL_NOADDR_WITH(3, actor_set_motion, kit::reg(R_S0), 22, 0, 0);
    }
  } else if (step() == 2) {
    F4_MOTION22_PHASE(4);
    if (ended()) {
      step_to(3);
      // Drops what mark_held set instead of letting it linger after the action, which
      // family4_action_motion22_point_entry does not do at its end.
      put8(GAME_ACTOR_BYTE_1555, 0);
      psp_store_u16(reg(R_S0) + GAME_ACTOR_COUNTDOWN_698_, 0);
      put8(GAME_ACTOR_HIT_LOCKOUT, 0);
      put8(GAME_ACTOR_FRAME_MARK, 0);
      KIT_CALL_NOADDR_WITH(5, family4_finish_action, kit::reg(R_S0));
    }
  }
  put8(GAME_ACTOR_HIT_LOCKOUT, 2);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b44a38 f4a_kind89_flag_test: a0 = actor; v0 = 1 for kind 89 with the condition flag set.
KIT_BODY(f4a_kind89_flag_test) {
  KIT_ENTER(f4a_kind89_flag_test);
  // Reads the actor from a0, not s0, and answers exactly 0 or 1, which the callers rely on when
  // they compare with 1. Another kind gives 0 even with the flag set.
  reg(R_V0) = kind_of(reg(R_A0)) == 89 && (psp_load_u32(reg(R_A0) + GAME_ACTOR_MOTION_FLAGS) & CONDITION) != 0 ? 1 : 0;
  KIT_RETURN();
}

// 0x09b37ff8 family4_action_motion40_41: a0 = actor. Motion 40 turning toward the target until
// frame 40, task objects 18, 24 and 1 at frames 36, 64 and 86, then motion 41 and the finish;
// other kinds than 51/61/84 finish at once.
KIT_BODY(family4_action_motion40_41) {
  KIT_BEGIN(family4_action_motion40_41);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  F4_GROUP1_ONLY(1);
  if (step() == 0) {
    step_to(1);
    put8(GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 40, 0, 0);
  } else if (step() == 1) {
    // The turn is made on each call until this test first answers non-zero, so the actor follows a
    // moving target early on and then keeps its heading for the rest of the motion.
    guest_regs.f[12] = (40.0f); KIT_CALL_NOADDR_WITH(3, eboot::animation_frame_reached_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if (reg(R_V0) == 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = MOTION40_TURN;
      reg(R_A2) = 0;
      KIT_CALL_NOADDR(4, actor_turn_toward_target);
    }
    // The three spawn tests are separate, not a chain: if one call passes more than one of the
    // frames, each of them still gets its object.
    guest_regs.f[12] = (36.0f); KIT_CALL_NOADDR_WITH(5, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(6, spawn_task_object_26, manager(), kit::reg(R_S0), 18);
    }
    guest_regs.f[12] = (64.0f); KIT_CALL_NOADDR_WITH(7, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(8, spawn_task_object_26, manager(), kit::reg(R_S0), 24);
    }
    guest_regs.f[12] = (86.0f); KIT_CALL_NOADDR_WITH(9, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if (reg(R_V0) != 0) {
      // The call numbers go from 9 to 20 because F4_GROUP1_ONLY(1) already takes 10 and 11 in this
      // body.
      KIT_CALL_NOADDR_WITH(20, spawn_task_object_26, manager(), kit::reg(R_S0), 1);
    }
    // Comes after the spawn tests, since starting motion 41 replaces the animation whose frames
    // they look at.
    if (ended()) {
      step_to(2);
      KIT_CALL_NOADDR_WITH(21, actor_set_motion, kit::reg(R_S0), 41, 0, 0);
    }
  } else if (step() == 2 && ended()) {
    // Step 3 has no branch, so later calls do nothing and the finish is made once.
    step_to(3);
    KIT_CALL_NOADDR_WITH(22, family4_finish_action, kit::reg(R_S0));
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b381a8 family4_action_motion42_88: a0 = actor, a1 = variant (1 long). Motion 42 held 20 or
// 40 frames, then motion 88 with a task object at frame 20 and the variant's and condition's
// frame-30 events (skipped while the control query answers non-zero), then the finish.
KIT_BODY(family4_action_motion42_88) {
  KIT_BEGIN(family4_action_motion42_88);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  if (step() == 0) {
    step_to(1);
    put8(GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 42, 0, 0);
    // Only variant 1 gets the long hold; any other value, not just 0, gets 20.
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, reg(R_S1) == 1 ? 40 : 20);
    goto done;
  }
  if (step() == 1) {
    if (!count_down(GAME_ACTOR_STEP_TIMER)) {
      step_to(2);
      KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 88, 0, 0);
    }
    goto done;
  }
  // Steps 0 and 1 have already left, so this turns away step 3 and beyond, where the action is
  // over.
  if (step() != 2) goto done;
  guest_regs.f[12] = (20.0f); KIT_CALL_NOADDR_WITH(3, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
  if (reg(R_V0) != 0) {
    KIT_CALL_NOADDR_WITH(4, f4a_kind89_flag_test, kit::reg(R_S0));
    // Kind 89 with the condition flag gets object 47, everything else object 2. The variant plays
    // no part at this frame.
    KIT_CALL_NOADDR_WITH(5, spawn_task_object_26, manager(), kit::reg(R_S0), (reg(R_V0) & 0xFF) == 1 ? 47 : 2);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(6, virtual_of(reg(R_S0), GAME_ACTOR_VT_CONTROL_QUERY));
  // Goes to end_test, not done: the query suppresses the frame-30 events, but the end of the
  // motion still has to be noticed or the action would never finish.
  if ((reg(R_V0) & 0xFF) != 0) goto end_test;
  guest_regs.f[12] = (30.0f); KIT_CALL_NOADDR_WITH(7, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
  if (reg(R_V0) == 0) goto end_test;
  KIT_CALL_NOADDR_WITH(8, f4a_kind89_flag_test, kit::reg(R_S0));
  // The lighter outcome needs both a variant other than 1 and no flag: shake 3 with object 25.
  // Either one alone is enough for the heavier branch below.
  if (reg(R_S1) != 1 && reg(R_V0) != 1) {
    KIT_CALL_NOADDR_WITH(9, eboot::camera_shake_from_actor, psp_load_u32(CAMERA_PTR), 3, kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(10, spawn_task_object_26, manager(), kit::reg(R_S0), 25);
    goto end_test;
  }
  // Variant 1 together with the flag gives object 48; just one of them gives 8. The flag is still
  // in v0 from f4a_kind89_flag_test, so no call may be put between that test and this line.
  KIT_CALL_NOADDR_WITH(11, spawn_task_object_26, manager(), kit::reg(R_S0), reg(R_S1) == 1 && reg(R_V0) == 1 ? 48 : 8);
  KIT_CALL_NOADDR_WITH(12, eboot::camera_shake_from_actor, psp_load_u32(CAMERA_PTR), 5, kit::reg(R_S0));
  // Asks the second kind test only when the first says no; a kind that fails both has already had
  // its object and shake but gets no task object 23.
  KIT_CALL_NOADDR_WITH(13, family4_kind_is_51_61_84, kit::reg(R_S0));
  if (reg(R_V0) != 1) {
    KIT_CALL_NOADDR_WITH(14, family4_kind_is_53_89, kit::reg(R_S0));
    if (reg(R_V0) != 1) goto end_test;
  }
  reg(R_A0) = manager();
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(15, spawn_task_object_23);
end_test:
  // Reached from all the branches of step 2, so the finish does not depend on which events ran,
  // and events due on the last frame come before it.
  if (ended()) {
    step_to(3);
    KIT_CALL_NOADDR_WITH(16, family4_finish_action, kit::reg(R_S0));
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
