// The em15 climbs, drops and leaps (up to the upper height and down from it, the rise and land
// under sub-state 2, the leap by sub-state 14 or a fixed throw) and the group-3 motion actions
// that end on layer 1. The object lives in s0 and a handler's variant in s1 across the calls.
// Main thread only, while em15 is switched in.
#include "game/kit/prelude.h"

#include "kit_gen/em15.h"

#include "game/em15/monster/em15_action_kit.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em15/em15_monster.h"

namespace game::em15 {
namespace {

using namespace action;

// Runs em15 actions as small step machines: each call handles one frame, picks a branch by the
// object's step, and moves the step on when a motion, a height or a sub-state result says so. The
// step and the speeds live in the object's memory, so they carry an action from one frame to the
// next. Handlers fill the guest argument registers just before each call and read the answer from
// v0 right after it. The final step hands over to one of the action_end functions. Several
// handlers finish a frame by lifting the object back onto the ground height.
constexpr u32 IN_THE_AIR = 2;
// Written again on each frame spent at the upper height: by upper_hold, by step 3 of the climb and
// by steps 0 and 1 of the drop. The drop writes 0 instead once it leaves that height.
constexpr u32 UPPER_COUNTDOWN = 5;
constexpr u32 LANDING_KIND = 2;  // the camera record's landing kind
// Used when the approach speed comes out as zero, which would otherwise leave the object hanging.
constexpr f32 SLOW_FALL = -10.0f;
// The landing approach covers the remaining height in this many frames: 300 above the ground gives
// -10 a frame.
constexpr f32 APPROACH_FRAMES = 30.0f;
constexpr f32 APPROACH_HEIGHT = 800.0f;
// The climb stops this far below the reference height and jumps the rest; the drop jumps down by
// the same number before it falls. The climb uses it as it stands, the drop multiplies it by the
// object's size.
constexpr f32 UPPER_MARGIN = 580.0f;
constexpr f32 CLIMB_SPEED = 100.0f;
constexpr f32 CLIMB_FLOOR = 50.0f;
// Added to the vertical speed in both directions: it slows the climb and makes the drop from the
// upper height faster. The climb sets the acceleration back to 0 at its floor speed, while the
// drop keeps it until the ground.
constexpr f32 CLIMB_BRAKE = -5.0f;
constexpr f32 DROP_SPEED = -50.0f;
constexpr f32 THROW_FORWARD = 75.0f;
constexpr f32 THROW_UP = 30.0f;
constexpr f32 THROW_GRAVITY = -1.0f;
constexpr u32 SPAWN_BYTE = 12;

f32 height(u32 object) { return psp_load_float(object + GAME_ACTOR_POSITION_Y); }
f32 ground(u32 object) { return psp_load_float(object + GAME_ACTOR_GROUND_HEIGHT); }

// Only ever raises the object; at or above the ground the height is left alone, so it can run on
// any frame of a flight.
void ground_clamp(u32 object) {
  if (height(object) < ground(object)) psp_store_float(object + GAME_ACTOR_POSITION_Y, ground(object));
}

// Sets up both kinds of move call. The second argument is the address of the pitch field, not its
// value. The argument registers do not survive a guest call, so this has to run again before each
// move.
void move_args(u32 object) {
  reg(R_A0) = object;
  reg(R_A1) = kit::add(object, GAME_ACTOR_PITCH);
}

// Sets up the window test and the reached test alike: the animator, layer 0, and the frame in f12,
// the register for a first float argument.
void frame_args(u32 object, f32 frame) {
  reg(R_A0) = kit::add(object, GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = frame;
}

// Moves to step 1 before anything else, so the start branch runs once. The ground byte 0 means on
// the ground, against IN_THE_AIR.
void begin_grounded(u32 object) {
  set_step(object, 1);
  psp_store_u8(object + GAME_ACTOR_GROUND, 0);
  clear_collision_bit_2(object);
}

// For motions whose end is read from layer 1; layer0_ended is the counterpart in the other
// handlers, and the two must not be swapped.
bool layer1_ended(u32 object) { return !layer_plays(object, LAYER1_FLAGS); }

// The frame's hold at the upper height.
void upper_hold(u32 object) {
  // Runs at the top of each frame of the upper emit actions, whatever the step, so the object is
  // pinned to the reference height even after the last step.
  psp_store_u8(object + GAME_ACTOR_COUNTDOWN_1321, UPPER_COUNTDOWN);
  psp_store_float(object + GAME_ACTOR_POSITION_Y, psp_load_float(object + GAME_ACTOR_REFERENCE_HEIGHT));
}

}  // namespace

// 0x09d228d0 em15_action_rise_and_land_b
KIT_BODY(em15_action_rise_and_land_b) {
  KIT_BEGIN(em15_action_rise_and_land_b);
  KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);
  ::game::reg(R_S0) = ::game::reg(R_A0);
  // The branches form one else-if chain, so a step set in one branch is first acted on in the next
  // frame. The object is read through s0 throughout because a0 is lost at each call.
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    reg(R_A0) = reg(R_S0);
    // Motion 18 starts with blend 10 at frame 30, and the object is marked in the air at once.
    // em15_action_rise_and_land plays the same motion but waits for frame 30 before it does so.
    reg(R_A1) = 18;
    reg(R_A2) = 10;
    reg(R_A3) = 30;
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    args2(reg(R_S0), 2);
    KIT_CALL_NOADDR(2, em15_substate_set);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, IN_THE_AIR);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_SPECIAL_DOWN, 0);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);
  } else if (step_of(reg(R_S0)) == 1) {
    // The sub-state result is ignored here; only the end of the motion leads to step 2, where the
    // result starts to count.
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, em15_substate_update);
    if (layer0_ended(reg(R_S0))) set_step(reg(R_S0), 2);
  } else if (step_of(reg(R_S0)) == 2) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, em15_substate_update);
    // Both must hold in the same frame: the low byte of the result says done, and the height is
    // within 800 x size of the ground. With size 0.5 and ground 100 the limit is 500, and 500
    // itself passes. A result of 0x100 has a zero low byte and does not count.
    if ((reg(R_V0) & 0xFF) != 0 &&
        height(reg(R_S0)) <= ground(reg(R_S0)) + APPROACH_HEIGHT * psp_load_float(reg(R_S0) + GAME_ACTOR_SIZE + 4)) {
      next_step(reg(R_S0));
      motion_args(reg(R_S0), 11);
      KIT_CALL_NOADDR(5, game_task::actor_set_motion);
      // Clears what is left of the rise. It has to come before the approach speed is stored below,
      // or that speed would be wiped as well.
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(6, eboot::actor_clear_velocity_acceleration);
      // Clamping first means the distance to the ground is never negative, so the speed below is
      // either downward or zero.
      ground_clamp(reg(R_S0));
      {
        // From height 400 over ground 100 this is -300 / 30 = -10 a frame. On the ground it is 0,
        // and SLOW_FALL replaces it so that step 3 still moves down and lands. The local sits in
        // braces with no call inside; anything needed after a call belongs in s0 or s1.
        const f32 v = (ground(reg(R_S0)) - height(reg(R_S0))) / APPROACH_FRAMES;
        psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, v);
        if (v >= 0.0f) psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, SLOW_FALL);
      }
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(7, em15_clear_tilt);
    }
  } else if (step_of(reg(R_S0)) == 3) {
    move_args(reg(R_S0));
    KIT_CALL_NOADDR(8, game_task::actor_move_by_velocity);
    // The move may carry the object past the ground, so the test accepts any height at or below
    // it, and the exact ground height is stored a few lines down.
    if (height(reg(R_S0)) <= ground(reg(R_S0))) {
      next_step(reg(R_S0));
      motion_args(reg(R_S0), 19);
      KIT_CALL_NOADDR(9, game_task::actor_set_motion);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
      psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, ground(reg(R_S0)));
      // The camera record is found through a global pointer, read at the moment of landing.
      reg(R_A0) = psp_load_u32(CAMERA_PTR);
      reg(R_A1) = LANDING_KIND;
      reg(R_A2) = reg(R_S0);
      KIT_CALL_NOADDR(10, eboot::camera_shake_from_actor);
    }
  } else if (step_of(reg(R_S0)) == 4 && layer0_ended(reg(R_S0))) {
    next_step(reg(R_S0));
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(11, em15_action_end_idle);
  }
  // Runs after every branch, so also while waiting, in the ending frame and in any step past the
  // last.
  ground_clamp(reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// The frame of the handlers that keep a variant: 16 bytes, ra at +12, s0 at +8, s1 at +4.
constexpr kit::frame_layout VARIANT_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};

// 0x09d22b00 em15_action_climb_to_upper
// Jumps at layer-0 frame 112 and climbs, slowing from 100 to 50 a frame, to the upper height;
// variant 1 also moves forward 100 a frame.
KIT_BODY(em15_action_climb_to_upper) {
  KIT_BEGIN(em15_action_climb_to_upper);
  KIT_FRAME_OPEN(VARIANT_FRAME);
  // Both arguments are kept in saved registers because the calls below overwrite a0 and a1; the
  // variant is needed in step 1 as well as the object.
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    motion_args(reg(R_S0), 104);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    frame_args(reg(R_S0), 112.0f);
    KIT_CALL_NOADDR(2, eboot::animation_frame_window_test);
    // The window test answers only in the frame that crosses 112, so the take-off is set up once.
    // Until then the object stays on the ground with no speed stored by this action.
    if (reg(R_V0) != 0) {
      next_step(reg(R_S0));
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, IN_THE_AIR);
      // Old speeds are cleared first. The lift, the brake and variant 1's forward speed are stored
      // afterwards, because clearing later would erase them.
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(3, eboot::actor_clear_velocity_acceleration);
      psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, CLIMB_SPEED);
      psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION + 4, CLIMB_BRAKE);
      if (reg(R_S1) == 1) psp_store_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED, CLIMB_SPEED);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(4, em15_clear_tilt);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    move_args(reg(R_S0));
    KIT_CALL_NOADDR(5, game_task::actor_move_and_accelerate);
    // Ten additions of -5 bring 100 down to exactly 50, which this strict test lets pass; the
    // eleventh gives 45, which is raised to 50, and the brake is switched off. Without that the
    // climb would slow to a stop and turn into a fall.
    if (psp_load_float(reg(R_S0) + GAME_ACTOR_LIFT_A) < CLIMB_FLOOR) {
      psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, CLIMB_FLOOR);
      psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION + 4, 0.0f);
    }
    // With a reference height of 2000 the climb goes on at 1420 and stops at anything above it.
    // The height is then set straight to 2000, so the object jumps up by a little under 580 in the
    // frame that starts motion 118.
    if (height(reg(R_S0)) > psp_load_float(reg(R_S0) + GAME_ACTOR_REFERENCE_HEIGHT) - UPPER_MARGIN) {
      next_step(reg(R_S0));
      psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, psp_load_float(reg(R_S0) + GAME_ACTOR_REFERENCE_HEIGHT));
      motion_args(reg(R_S0), 118);
      KIT_CALL_NOADDR(6, game_task::actor_set_motion);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_COUNTDOWN_1321, UPPER_COUNTDOWN);
    }
  } else if (step_of(reg(R_S0)) == 3) {
    // Repeats the countdown value on each frame of the closing motion, also in the frame where
    // that motion ends and the action hands over.
    psp_store_u8(reg(R_S0) + GAME_ACTOR_COUNTDOWN_1321, UPPER_COUNTDOWN);
    if (layer0_ended(reg(R_S0))) {
      next_step(reg(R_S0));
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(7, em15_action_end_to_2_25);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// Drops 580 x size at layer-0 frame 12, then falls with growing speed onto the ground; BEGINS
// also begins the action at the start.
#define EM15_DROP_FROM_UPPER(F, BEGINS)                                                                   \
  KIT_BODY(F) {                                                                                           \
    KIT_BEGIN(F);                                                                                         \
    KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);                                                   \
    ::game::reg(R_S0) = ::game::reg(R_A0);                                                                \
    if (step_of(reg(R_S0)) == 0) {                                                                        \
      set_step(reg(R_S0), 1);                                                                             \
      clear_collision_bit_2(reg(R_S0));                                                                   \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, IN_THE_AIR);                                            \
      motion_args(reg(R_S0), 109);                                                                        \
      KIT_CALL_NOADDR(1, game_task::actor_set_motion);                                                    \
      reg(R_A0) = reg(R_S0);                                                                              \
      KIT_CALL_NOADDR(2, eboot::actor_clear_velocity_acceleration);                                       \
      psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, DROP_SPEED);                                         \
      psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION + 4, CLIMB_BRAKE);                              \
      reg(R_A0) = reg(R_S0);                                                                              \
      KIT_CALL_NOADDR(3, em15_clear_tilt);                                                                \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_COUNTDOWN_1321, UPPER_COUNTDOWN);                               \
      if (BEGINS) {                                                                                       \
        reg(R_A0) = reg(R_S0);                                                                            \
        KIT_CALL_NOADDR(8, game_task::actor_begin_action);                                                \
      }                                                                                                   \
    } else if (step_of(reg(R_S0)) == 1) {                                                                 \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_COUNTDOWN_1321, UPPER_COUNTDOWN);                               \
      frame_args(reg(R_S0), 12.0f);                                                                       \
      KIT_CALL_NOADDR(4, eboot::animation_frame_window_test);                                             \
      if (reg(R_V0) != 0) {                                                                               \
        next_step(reg(R_S0));                                                                             \
        psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y,                                                \
                        height(reg(R_S0)) - UPPER_MARGIN * psp_load_float(reg(R_S0) + GAME_ACTOR_SIZE));  \
        psp_store_u8(reg(R_S0) + GAME_ACTOR_COUNTDOWN_1321, 0);                                           \
      }                                                                                                   \
    } else if (step_of(reg(R_S0)) == 2) {                                                                 \
      move_args(reg(R_S0));                                                                               \
      KIT_CALL_NOADDR(5, game_task::actor_move_and_accelerate);                                           \
      if (height(reg(R_S0)) <= ground(reg(R_S0))) {                                                       \
        psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, ground(reg(R_S0)));                            \
        next_step(reg(R_S0));                                                                             \
        psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);                                                   \
        motion_args(reg(R_S0), 117);                                                                      \
        KIT_CALL_NOADDR(6, game_task::actor_set_motion);                                                  \
      }                                                                                                   \
    } else if (step_of(reg(R_S0)) == 3 && layer0_ended(reg(R_S0))) {                                      \
      next_step(reg(R_S0));                                                                               \
      reg(R_A0) = reg(R_S0);                                                                              \
      KIT_CALL_NOADDR(7, em15_action_end_idle);                                                           \
    }                                                                                                     \
    KIT_FRAME_RETURN();                                                                                   \
    KIT_END();                                                                                            \
  }                                                                                                       

// 0x09d22d30 em15_action_drop_from_upper
EM15_DROP_FROM_UPPER(em15_action_drop_from_upper, false)

// 0x09d24ad8 em15_action_drop_from_upper_b
EM15_DROP_FROM_UPPER(em15_action_drop_from_upper_b, true)

// 0x09d23898 em15_action_leap_and_land
// Variant 0 leaps under sub-state 14, any other by a fixed throw; it lands from layer-0 frame 78
// on and ends when layer 1's motion does.
KIT_BODY(em15_action_leap_and_land) {
  KIT_BEGIN(em15_action_leap_and_land);
  KIT_FRAME_OPEN(VARIANT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (step_of(reg(R_S0)) == 0) {
    // Variant and object are both needed in later branches, so they stay in s1 and s0 while the
    // argument registers are reused below.
    begin_grounded(reg(R_S0));
    motion_args(reg(R_S0), 106);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    // Either way the leap is only prepared here: neither the sub-state update nor the move is
    // called before frame 78, so the object stays in place during the run-up.
    if (reg(R_S1) == 0) {
      args2(reg(R_S0), 14);
      KIT_CALL_NOADDR(2, em15_substate_set);
    } else {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(3, eboot::actor_clear_velocity_acceleration);
      // Stored after the clearing call, which would otherwise remove the throw. The speeds wait in
      // the object until step 1 makes the first move.
      psp_store_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED, THROW_FORWARD);
      psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, THROW_UP);
      psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION + 4, THROW_GRAVITY);
    }
  } else if (step_of(reg(R_S0)) == 1) {
    frame_args(reg(R_S0), 78.0f);
    KIT_CALL_NOADDR(4, eboot::animation_frame_window_test);
    // The crossing frame also makes the first update or move, so no frame is lost at take-off.
    // Landing is not looked at until step 2, which keeps the ground under the start from ending
    // the leap at once.
    if (reg(R_V0) != 0) {
      next_step(reg(R_S0));
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, IN_THE_AIR);
      if (reg(R_S1) == 0) {
        reg(R_A0) = reg(R_S0);
        KIT_CALL_NOADDR(5, em15_substate_update);
      } else {
        move_args(reg(R_S0));
        KIT_CALL_NOADDR(6, game_task::actor_move_and_accelerate);
      }
    }
  } else if (step_of(reg(R_S0)) == 2) {
    // Each variant reduces its own sign of being on the way down to 0 or 1 in v0, so one landing
    // test serves both. Variant 0 takes the low byte of the sub-state result.
    if (reg(R_S1) == 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(7, em15_substate_update);
      reg(R_V0) = (reg(R_V0) & 0xFF) != 0 ? 1 : 0;
    } else {
      move_args(reg(R_S0));
      KIT_CALL_NOADDR(8, game_task::actor_move_and_accelerate);
      // Only a falling object may land. With a lift of 30 and -1 added each time, the speed is 0
      // after thirty additions, which does not count yet, and -1 after thirty-one.
      reg(R_V0) = psp_load_float(reg(R_S0) + GAME_ACTOR_LIFT_A) < 0.0f ? 1 : 0;
    }
    // Being at or under the ground is not enough during the rise. The height is not corrected
    // here; the clamp at the end of the same frame puts an object that went too low onto the
    // ground.
    if (reg(R_V0) != 0 && height(reg(R_S0)) <= ground(reg(R_S0))) {
      next_step(reg(R_S0));
      motion_args(reg(R_S0), 107);
      KIT_CALL_NOADDR(9, game_task::actor_set_motion);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    }
  } else if (step_of(reg(R_S0)) == 3 && layer1_ended(reg(R_S0))) {
    next_step(reg(R_S0));
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(10, em15_action_end_idle);
  }
  ground_clamp(reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// A motion to the end of layer 1, then idle.
#define EM15_MOTION_TO_IDLE_ON_LAYER1(F, RECORD)                        \
  KIT_BODY(F) {                                                         \
    KIT_BEGIN(F);                                                       \
    KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);                 \
    ::game::reg(R_S0) = ::game::reg(R_A0);                              \
    if (step_of(reg(R_S0)) == 0) {                                      \
      begin_action(reg(R_S0), RECORD);                                  \
      KIT_CALL_NOADDR(1, game_task::actor_set_motion);                  \
    } else if (step_of(reg(R_S0)) == 1 && layer1_ended(reg(R_S0))) {    \
      set_step(reg(R_S0), 2);                                           \
      reg(R_A0) = reg(R_S0);                                            \
      KIT_CALL_NOADDR(2, em15_action_end_idle);                         \
    }                                                                   \
    KIT_FRAME_RETURN();                                                 \
    KIT_END();                                                          \
  }

// 0x09d23c98 em15_action_motion35_to_idle
EM15_MOTION_TO_IDLE_ON_LAYER1(em15_action_motion35_to_idle, 35)

// 0x09d23d18 em15_action_motion113_to_idle
EM15_MOTION_TO_IDLE_ON_LAYER1(em15_action_motion113_to_idle, 113)

// 0x09d23ba0 em15_action_motion112
// a1 = 1 attaches a class-0x04 object from layer-0 frame 2 on; a2 non-zero starts the motion
// with blend 14 at frame 126.
KIT_BODY(em15_action_motion112) {
  KIT_BEGIN(em15_action_motion112);
  KIT_FRAME_OPEN(VARIANT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (step_of(reg(R_S0)) == 0) {
    {
      // a2 must be read before begin_action, which fills the argument registers for the call
      // below. The late start then overrides just the blend and the start frame and keeps the
      // object and motion.
      const bool late_start = reg(R_A2) != 0;
      begin_action(reg(R_S0), 112);
      if (late_start) {
        reg(R_A2) = 14;
        reg(R_A3) = 126;
      }
    }
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  } else if (step_of(reg(R_S0)) == 1) {
    if (reg(R_S1) == 1) {
      // The reached test stays true after the frame has passed, so a late start at frame 126 still
      // attaches the object. A window test would miss frame 2, which such a start never crosses.
      frame_args(reg(R_S0), 2.0f);
      KIT_CALL_NOADDR(2, eboot::animation_frame_reached_test);
      if (reg(R_V0) != 0) {
        // Leaving step 1 makes sure the object is attached once only.
        next_step(reg(R_S0));
        args2(reg(R_S0), SPAWN_BYTE);
        KIT_CALL_NOADDR(3, game_sub::spawn_class04_on_entity);
      }
    }
    // Checked in the same frame as the attachment above. If layer 1 has already ended, the step
    // goes from 1 to 2 and on to 3 in one call, and the action ends without another wait. With a1
    // other than 1 this is the only way out of step 1.
    if (layer1_ended(reg(R_S0))) {
      next_step(reg(R_S0));
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(4, em15_action_end_idle);
    }
  } else if (step_of(reg(R_S0)) == 2 && layer1_ended(reg(R_S0))) {
    set_step(reg(R_S0), 3);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(5, em15_action_end_idle);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// At the upper height: motion 110, then a world object on the ground below with its sound and
// motion 111, then (2, 25). The point lives in the 48-byte frame at +16 (ra at +44, s0 at +40).
constexpr kit::frame_layout EM15_UPPER_EMIT_FRAME{48, {{R_RA, 44}, {R_S0, 40}}};
// upper_hold comes first, so the object stays at the reference height while the emitted point uses
// the ground height instead: an object at x 10, z 20 over ground 100 emits at (10, 100, 20). The
// fourth word is copied as raw bits. The point sits on the guest stack at +16 to +31, below the
// saved registers, and is only valid until this frame returns. Step 1 waits for motion 110 and
// step 2 for motion 111, both on layer 1. Locals are kept in braces that close before the call.
#define EM15_UPPER_EMIT(F)                                                          \
  KIT_BODY(F) {                                                                     \
    KIT_BEGIN(F);                                                                   \
    KIT_FRAME_OPEN(EM15_UPPER_EMIT_FRAME);                                          \
    reg(R_S0) = reg(R_A0);                                                          \
    upper_hold(reg(R_S0));                                                          \
    if (step_of(reg(R_S0)) == 0) {                                                  \
      set_step(reg(R_S0), 1);                                                       \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, IN_THE_AIR);                      \
      clear_collision_bit_2(reg(R_S0));                                             \
      motion_args(reg(R_S0), 110);                                                  \
      KIT_CALL_NOADDR(1, game_task::actor_set_motion);                              \
    } else if (step_of(reg(R_S0)) == 1) {                                           \
      if (layer1_ended(reg(R_S0))) {                                                \
        {                                                                           \
          const u32 p = kit::add(reg(R_SP), 16);                                    \
          psp_store_float(p, psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION));      \
          psp_store_float(p + 4, ground(reg(R_S0)));                                \
          psp_store_float(p + 8, psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Z));\
          psp_store_u32(p + 12, psp_load_u32(reg(R_S0) + GAME_ACTOR_POSITION_W));\
          reg(R_A0) = reg(R_S0);                                                    \
          reg(R_A1) = p;                                                            \
          reg(R_A2) = 0;                                                            \
        }                                                                           \
        KIT_CALL_NOADDR(2, game_task::actor_emit_object_and_sound);                 \
        next_step(reg(R_S0));                                                       \
        motion_args(reg(R_S0), 111);                                                \
        KIT_CALL_NOADDR(3, game_task::actor_set_motion);                            \
      }                                                                             \
    } else if (step_of(reg(R_S0)) == 2 && layer1_ended(reg(R_S0))) {                \
      set_step(reg(R_S0), 3);                                                       \
      reg(R_A0) = reg(R_S0);                                                        \
      KIT_CALL_NOADDR(4, em15_action_end_to_2_25);                                  \
    }                                                                               \
    KIT_FRAME_RETURN();                                                             \
    KIT_END();                                                                      \
  }                                                                                 

// 0x09d23a88 em15_action_upper_emit_object
EM15_UPPER_EMIT(em15_action_upper_emit_object)

// 0x09d24928 em15_action_upper_emit_object_b
EM15_UPPER_EMIT(em15_action_upper_emit_object_b)

}  // namespace game::em15
