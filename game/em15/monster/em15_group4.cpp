// The em15 group-4 actions: single motions to idle, the fall to the ground, the held motion
// sequence of four variants, and the holds that ask for a follow-up action (asked again every
// frame while controlled). The object lives in s0 and a variant in s1 across the calls.
// Main thread only, while em15 is switched in.
#include "game/kit/prelude.h"

#include "kit_gen/em15.h"

#include "game/em15/monster/em15_action_kit.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em15/em15_monster.h"

namespace game::em15 {
namespace {

using namespace action;

// Stored in the ground byte when the fall starts. The landing stores 0 again, the same value
// begin_hold writes for actions that start on the ground.
constexpr u32 IN_THE_AIR = 2;
// Negative is downward, so "at least this fast" means a value of -50 or lower. The gravity below
// has the same sign and adds to the fall.
constexpr f32 FALL_SPEED = -50.0f;
constexpr f32 FALL_GRAVITY = -10.0f;
// Frames of step 2 for the held sequence when no count was prepared. It goes into the step timer
// on leaving step 1, not at the start of the action.
constexpr u32 TIMED_HOLD = 120;
constexpr u32 HOLD_FLAG = 2;         // byte +1206 while a hold plays
constexpr u32 SPECIAL_DOWN_HOLD = 5;  // byte +1520 while a hold plays
// Stored once at step 0 of motion 95. It lies well above SPECIAL_DOWN_HOLD, so the later frames
// must treat 5 as a floor and not as a value to store.
constexpr u32 SPECIAL_DOWN_START = 50;
constexpr u32 EFFECT_OWNER_BYTE = 1;
constexpr u32 EFFECT_CODE = 34;
constexpr f32 EFFECT_RANGE = 150.0f;
constexpr f32 EFFECT_SCALE = 3.0f;

// Moves the object to step 1 before the calls of step 0 are made. The callers test the step in an
// if/else chain, so step 1 does its work from the next frame on and not in the same call.
void begin_hold(u32 object) {
  set_step(object, 1);
  psp_store_u8(object + GAME_ACTOR_GROUND, 0);
}

// The class-0x18 effect for half the opening motion and the prepared hold.
void effect_args(u32 object) {
  // Duration is half the end of layer 0 plus the step timer read as signed. With an end of 61 and
  // a timer of 100 it is 30.5 + 100 = 130.5, passed as 130. Both callers run this after
  // actor_set_motion, so the end is the one that call leaves behind, and the timer must hold the
  // prepared count by then.
  const f32 d = psp_load_float(object + GAME_ACTOR_LAYER0_END) / 2.0f +
                static_cast<f32>(kit::as_signed(psp_load_u32(object + GAME_ACTOR_STEP_TIMER)));
  // These are the argument registers of the spawn call that follows, so nothing that changes a0 to
  // a3, f12 or f13 may come between this helper and that call.
  reg(R_A0) = object;
  reg(R_A1) = EFFECT_OWNER_BYTE;
  reg(R_A2) = EFFECT_CODE;
  // Truncation is toward zero, and the result may be negative: an end of 61 with a timer of -40
  // gives -9.5, passed as -9.
  reg(R_A3) = kit::trunc_w(d);
  guest_regs.f[12] = EFFECT_RANGE;
  guest_regs.f[13] = EFFECT_SCALE;
}

// Lifts the byte to 5 when it is lower and leaves a higher value alone: 4 becomes 5, 40 stays 40.
// A plain store would cut the 50 written at step 0 of motion 95 down to 5 one frame later.
void raise_special_down(u32 object) {
  if (psp_load_u8(object + GAME_ACTOR_SPECIAL_DOWN) < SPECIAL_DOWN_HOLD) {
    psp_store_u8(object + GAME_ACTOR_SPECIAL_DOWN, SPECIAL_DOWN_HOLD);
  }
}

}  // namespace

// A motion begun as a new action, to its end, then idle.
#define EM15_BEGUN_MOTION_TO_IDLE(F, RECORD)                             \
  KIT_BODY(F) {                                                          \
    KIT_BEGIN(F);                                                        \
    KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);                  \
    ::game::reg(R_S0) = ::game::reg(R_A0);                               \
    if (step_of(reg(R_S0)) == 0) {                                       \
      begin_hold(reg(R_S0));                                             \
      clear_collision_bit_2(reg(R_S0));                                  \
      reg(R_A0) = reg(R_S0);                                             \
      KIT_CALL_NOADDR(1, game_task::actor_begin_action);                 \
      motion_args(reg(R_S0), RECORD);                                    \
      KIT_CALL_NOADDR(2, game_task::actor_set_motion);                   \
    } else if (step_of(reg(R_S0)) == 1 && layer0_ended(reg(R_S0))) {     \
      set_step(reg(R_S0), 2);                                            \
      reg(R_A0) = reg(R_S0);                                             \
      KIT_CALL_NOADDR(3, em15_action_end_idle);                          \
    }                                                                    \
    KIT_FRAME_RETURN();                                                  \
    KIT_END();                                                           \
  }

// 0x09d24a40 em15_action_motion60_to_idle
EM15_BEGUN_MOTION_TO_IDLE(em15_action_motion60_to_idle, 60)

// 0x09d24c50 em15_action_motion63_to_idle
EM15_BEGUN_MOTION_TO_IDLE(em15_action_motion63_to_idle, 63)

// 0x09d24ce8 em15_action_motion64_to_idle
EM15_BEGUN_MOTION_TO_IDLE(em15_action_motion64_to_idle, 64)

// 0x09d25028 em15_action_fall_to_ground
// Falls at 50 a frame or faster onto the ground, then the landing and the recovery motions.
KIT_BODY(em15_action_fall_to_ground) {
  // Step 0 sets up the fall, step 1 moves until the ground is reached, step 2 waits for landing
  // motion 78 and step 3 for recovery motion 71. One branch runs per call, so a step set here
  // takes effect on the next frame.
  KIT_BEGIN(em15_action_fall_to_ground);
  KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);
  ::game::reg(R_S0) = ::game::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    // begin_hold is not used here because it would store 0, the grounded value, in this byte.
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, IN_THE_AIR);
    clear_collision_bit_2(reg(R_S0));
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, game_task::actor_begin_action);
    motion_args(reg(R_S0), 77);
    KIT_CALL_NOADDR(2, game_task::actor_set_motion);
    // Caps the vertical speed from above: 10 and -49 both become -50, while -70 is kept, so an
    // object already falling faster is not slowed down. Because the comparison is negated, a NaN
    // speed is replaced by -50 too.
    if (!(psp_load_float(reg(R_S0) + GAME_ACTOR_LIFT_A) <= FALL_SPEED)) {
      psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, FALL_SPEED);
    }
    // The acceleration is three consecutive floats. An integer zero has the same bits as 0.0f, so
    // the first and third are cleared and the middle one gets the gravity, which leaves nothing
    // over from an earlier action.
    psp_store_u32(reg(R_S0) + GAME_ACTOR_ACCELERATION, 0);
    psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION + 4, FALL_GRAVITY);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_ACCELERATION + 8, 0);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, em15_clear_tilt);
  } else if (step_of(reg(R_S0)) == 1) {
    // The move comes before the ground test, so the frame that crosses the ground also ends the
    // fall. Testing first would leave the object below the ground for a frame.
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_PITCH);
    KIT_CALL_NOADDR(4, game_task::actor_move_and_accelerate);
    // Reaching the exact ground height counts as landed. At 100.5 over a ground of 100 the fall
    // goes on; at 60 it ends.
    if (psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y) <= psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT)) {
      set_step(reg(R_S0), 2);
      // One frame can carry the object well past the surface, so the height is set to the ground
      // itself: 60 under a ground of 100 becomes 100. Steps 2 and 3 make no move call that would
      // correct it later.
      psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
      motion_args(reg(R_S0), 78);
      KIT_CALL_NOADDR(5, game_task::actor_set_motion);
      // a0 is loaded again because the motion call before it used the argument registers and need
      // not preserve them.
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(6, eboot::actor_clear_velocity_acceleration);
    }
  } else if (step_of(reg(R_S0)) == 2 && layer0_ended(reg(R_S0))) {
    set_step(reg(R_S0), 3);
    // Motion 71 is also the closing motion of the odd variants in the held sequence.
    motion_args(reg(R_S0), 71);
    KIT_CALL_NOADDR(7, game_task::actor_set_motion);
  } else if (step_of(reg(R_S0)) == 3 && layer0_ended(reg(R_S0))) {
    // No branch handles step 4, so if this action is called again with the step unchanged it does
    // nothing, and the idle request is not repeated.
    set_step(reg(R_S0), 4);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(8, em15_action_end_idle);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(9, eboot::actor_clear_velocity_acceleration);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d24d80 em15_action_held_motion_sequence
// Opening, held and closing motions: an odd variant takes 69/70/71, an even one 74/75/72.
// Variants 2 and 3 are prepared: a class-0x18 effect for their duration, the prepared hold, and
// (0, 34, 4) at the end; any other holds for 120 frames and ends in idle.
KIT_BODY(em15_action_held_motion_sequence) {
  // Steps 0 to 2 play the opening, held and closing motions, step 3 waits for the closing one to
  // end, and step 4 is reached by the prepared variants alone. The low bit of the variant picks
  // the motions, while the exact values 2 and 3 pick the prepared behaviour.
  KIT_BEGIN(em15_action_held_motion_sequence);
  // The variant must survive the calls, so it is kept in s1. A callee has to preserve that
  // register for its caller, hence the frame with s1 in place of ACTION_FRAME.
  KIT_FRAME_OPEN(::game::em15::action::ACTION_S1_FRAME);
  ::game::reg(R_S0) = ::game::reg(R_A0);
  // Just the low byte of a1 counts: 0x102 acts as variant 2.
  reg(R_S1) = reg(R_A1) & 0xFF;
  if (step_of(reg(R_S0)) == 0) {
    begin_hold(reg(R_S0));
    clear_collision_bit_2(reg(R_S0));
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, game_task::actor_begin_action);
    motion_args(reg(R_S0), (reg(R_S1) & 1) != 0 ? 69 : 74);
    KIT_CALL_NOADDR(2, game_task::actor_set_motion);
    // The test is for 2 and 3 exactly. Variants 4 and 5 follow the parity rule for their motions
    // but get no effect and use the 120-frame hold.
    if (reg(R_S1) == 2 || reg(R_S1) == 3) {
      effect_args(reg(R_S0));
      KIT_CALL_NOADDR(3, game_sub::spawn_class18);
    }
  } else if (step_of(reg(R_S0)) == 1) {
    if (layer0_ended(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      motion_args(reg(R_S0), (reg(R_S1) & 1) != 0 ? 70 : 75);
      KIT_CALL_NOADDR(4, game_task::actor_set_motion);
      // A prepared count must stay untouched, because the effect's duration was computed from it
      // at step 0. Storing 120 here would make the effect and the hold end at different times.
      if (reg(R_S1) != 2 && reg(R_S1) != 3) psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, TIMED_HOLD);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    // Asking the timer also counts it down: with 2 left, one frame stays in the hold and the next
    // one leaves it. It must therefore be asked once per frame, and it does not run during step 1.
    if (!timer_running(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      motion_args(reg(R_S0), (reg(R_S1) & 1) != 0 ? 71 : 72);
      KIT_CALL_NOADDR(5, game_task::actor_set_motion);
    }
  } else if (step_of(reg(R_S0)) == 3) {
    if (layer0_ended(reg(R_S0))) {
      // The current action is recorded as the last one before the request or the idle call, either
      // of which may start a new action.
      psp_store_u8(reg(R_S0) + GAME_ACTOR_LAST_GROUP, psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SET));
      psp_store_u8(reg(R_S0) + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_NUMBER));
      // The prepared path moves to step 4 so that its request can be repeated. The other path
      // leaves the step at 3 and hands over to the idle call.
      if (reg(R_S1) == 2 || reg(R_S1) == 3) {
        set_step(reg(R_S0), 4);
        KIT_CALL_TO_NOADDR(6, request(reg(R_S0), 0, 34, 4));
      } else {
        reg(R_A0) = reg(R_S0);
        KIT_CALL_NOADDR(7, em15_action_end_idle);
      }
    }
  } else if (step_of(reg(R_S0)) == 4 && controlled(reg(R_S0))) {
    // The first request at step 3 goes out whether or not the object is controlled; the repeats
    // need control. The variant is not looked at again here.
    KIT_CALL_TO_NOADDR(8, request(reg(R_S0), 0, 34, 4));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d251a0 em15_action_looped_motion96_to_2_23
// Motion 96 restarted whenever it ends, until the hold counter runs out; then (2, 23, 4), asked
// again with the motion restarted in frames where it has ended while controlled.
KIT_BODY(em15_action_looped_motion96_to_2_23) {
  KIT_BEGIN(em15_action_looped_motion96_to_2_23);
  KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);
  ::game::reg(R_S0) = ::game::reg(R_A0);
  // Stored on each call, before the step is looked at, so the byte is back at 5 in all steps
  // whatever lowered it in between.
  psp_store_u8(reg(R_S0) + GAME_ACTOR_SPECIAL_DOWN, SPECIAL_DOWN_HOLD);
  if (step_of(reg(R_S0)) == 0) {
    begin_hold(reg(R_S0));
    // Unlike its neighbours, this action makes no begin-action call and leaves the collision flags
    // as they are.
    motion_args(reg(R_S0), 96);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);
  } else if (step_of(reg(R_S0)) == 1) {
    if (layer0_ended(reg(R_S0))) {
      motion_args(reg(R_S0), 96);
      KIT_CALL_NOADDR(2, game_task::actor_set_motion);
    }
    {
      // The slot-source halfword serves as the hold counter, lowered once per frame of step 1. It
      // is judged as signed 16-bit: 3 lasts three frames (2, 1, 0), while 0 becomes 0xFFFF, that
      // is -1, and ends the hold at once.
      const u32 left = kit::sub(psp_load_u16(reg(R_S0) + GAME_ACTOR_SLOT_SOURCE), 1) & 0xFFFF;
      psp_store_u16(reg(R_S0) + GAME_ACTOR_SLOT_SOURCE, left);
      if (kit::as_signed(kit::sext16(left)) <= 0) set_step(reg(R_S0), 2);
    }
    // The step is read again so that the exit work happens in the very frame the counter runs out.
    // If the motion ended in that frame too, motion 96 is set twice.
    if (step_of(reg(R_S0)) == 2) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_REACTION_1521, 0);
      motion_args(reg(R_S0), 96);
      KIT_CALL_NOADDR(3, game_task::actor_set_motion);
      KIT_CALL_TO_NOADDR(4, request(reg(R_S0), 2, 23, 4));
    }
  } else if (step_of(reg(R_S0)) == 2 && layer0_ended(reg(R_S0)) && controlled(reg(R_S0))) {
    // Control alone is not enough here: the restarted motion must also have ended, so the repeats
    // are spaced by the length of the motion instead of coming on consecutive frames.
    motion_args(reg(R_S0), 96);
    KIT_CALL_NOADDR(5, game_task::actor_set_motion);
    KIT_CALL_TO_NOADDR(6, request(reg(R_S0), 2, 23, 4));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d252e0 em15_action_timed_motion76_to_0_22
KIT_BODY(em15_action_timed_motion76_to_0_22) {
  // The count in the step timer is not set here, so whoever starts this action must have prepared
  // it. The byte-975 call before the step test and the behaviour call after it frame the work in
  // all steps, including the frame that sends the request.
  KIT_BEGIN(em15_action_timed_motion76_to_0_22);
  KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);
  ::game::reg(R_S0) = ::game::reg(R_A0);
  args2(reg(R_S0), 4);
  KIT_CALL_NOADDR(1, game_task::actor_set_byte_975);
  if (step_of(reg(R_S0)) == 0) {
    begin_hold(reg(R_S0));
    clear_collision_bit_2(reg(R_S0));
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, game_task::actor_begin_action);
    motion_args(reg(R_S0), 76);
    KIT_CALL_NOADDR(3, game_task::actor_set_motion);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);
  } else if (step_of(reg(R_S0)) == 1) {
    if (!timer_running(reg(R_S0))) {
      // The step advances before the request is made, so an unanswered request is repeated from
      // step 2 and the timer is not asked again.
      set_step(reg(R_S0), 2);
      KIT_CALL_TO_NOADDR(4, request(reg(R_S0), 0, 22, 4));
    }
  } else if (step_of(reg(R_S0)) == 2 && controlled(reg(R_S0))) {
    KIT_CALL_TO_NOADDR(5, request(reg(R_S0), 0, 22, 4));
  }
  args2(reg(R_S0), 2);
  KIT_CALL_NOADDR(6, game_task::kind_scaled_behaviour_call);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d253e0 em15_action_motion95_to_4_13
// Motion 95 to its end with the special-down byte kept at 5 or more, then (4, 13, 3).
KIT_BODY(em15_action_motion95_to_4_13) {
  KIT_BEGIN(em15_action_motion95_to_4_13);
  KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);
  ::game::reg(R_S0) = ::game::reg(R_A0);
  // The value is 3 here, where the motion 76 action and variant 0 of motion 97 pass 4.
  args2(reg(R_S0), 3);
  KIT_CALL_NOADDR(1, game_task::actor_set_byte_975);
  if (step_of(reg(R_S0)) == 0) {
    begin_hold(reg(R_S0));
    clear_collision_bit_2(reg(R_S0));
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, game_task::actor_begin_action);
    motion_args(reg(R_S0), 95);
    KIT_CALL_NOADDR(3, game_task::actor_set_motion);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_SPECIAL_DOWN, SPECIAL_DOWN_START);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, HOLD_FLAG);
  } else if (step_of(reg(R_S0)) == 1) {
    raise_special_down(reg(R_S0));
    // Rewritten on each frame of step 1, so the flag holds even if something else clears it
    // between frames. In the last frame it is set here and cleared again below, which leaves 0.
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, HOLD_FLAG);
    if (layer0_ended(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 0);
      KIT_CALL_TO_NOADDR(4, request(reg(R_S0), 4, 13, 3));
    }
  } else if (step_of(reg(R_S0)) == 2) {
    // The floor is kept up before the control test, so the byte stays at 5 or more while the
    // request waits, even for an object that is not controlled.
    raise_special_down(reg(R_S0));
    if (controlled(reg(R_S0))) KIT_CALL_TO_NOADDR(5, request(reg(R_S0), 4, 13, 3));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d25528 em15_action_timed_motion97_to_4
// Motion 97 for the prepared count, then the slot triple and (4, 21, 3) for variant 1, (4, 10, 3)
// for any other; variant 1 has the class-0x18 effect, variant 0 the reaction class and both
// variants other than 1 the scaled behaviour call.
KIT_BODY(em15_action_timed_motion97_to_4) {
  // The low byte of a1 is the variant, so 0x101 acts as 1. As with motion 76, the count in the
  // step timer must be prepared before step 0; variant 1 also builds its effect duration from it.
  KIT_BEGIN(em15_action_timed_motion97_to_4);
  KIT_FRAME_OPEN(::game::em15::action::ACTION_S1_FRAME);
  ::game::reg(R_S0) = ::game::reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFF;
  if (reg(R_S1) == 0) {
    args2(reg(R_S0), 4);
    KIT_CALL_NOADDR(1, game_task::actor_set_byte_975);
  }
  psp_store_u8(reg(R_S0) + GAME_ACTOR_SPECIAL_DOWN, SPECIAL_DOWN_HOLD);
  if (step_of(reg(R_S0)) == 0) {
    begin_hold(reg(R_S0));
    // The motion is set before the begin-action call, the reverse of the other actions here, and
    // the tests check this order.
    motion_args(reg(R_S0), 97);
    KIT_CALL_NOADDR(2, game_task::actor_set_motion);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, game_task::actor_begin_action);
    if (reg(R_S1) == 1) {
      // With a layer end of 20 and a count of 5, the duration is 10 + 5 = 15.
      effect_args(reg(R_S0));
      KIT_CALL_NOADDR(4, game_sub::spawn_class18);
    }
  } else if (step_of(reg(R_S0)) == 1) {
    if (!timer_running(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      reg(R_A0) = reg(R_S0);
      // Done once, on leaving the hold and ahead of the first request. The repeats in step 2 send
      // the request alone.
      KIT_CALL_NOADDR(5, game_task::actor_set_slot_triple);
      KIT_CALL_TO_NOADDR(6, request(reg(R_S0), 4, reg(R_S1) == 1 ? 21 : 10, 3));
    }
  } else if (step_of(reg(R_S0)) == 2 && controlled(reg(R_S0))) {
    KIT_CALL_TO_NOADDR(7, request(reg(R_S0), 4, reg(R_S1) == 1 ? 21 : 10, 3));
  }
  // The condition is "not 1", so variant 2 gets this call although it skipped the byte-975 call,
  // which is for variant 0 alone.
  if (reg(R_S1) != 1) {
    args2(reg(R_S0), 2);
    KIT_CALL_NOADDR(8, game_task::kind_scaled_behaviour_call);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d256f0 em15_action_motion98_to_4_13
KIT_BODY(em15_action_motion98_to_4_13) {
  // The exit to (4, 13, 3) matches motion 95, but the special-down byte is held at exactly 5 with
  // a plain store, and neither the begin-action call nor the frame mark is made.
  KIT_BEGIN(em15_action_motion98_to_4_13);
  KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);
  ::game::reg(R_S0) = ::game::reg(R_A0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_SPECIAL_DOWN, SPECIAL_DOWN_HOLD);
  if (step_of(reg(R_S0)) == 0) {
    begin_hold(reg(R_S0));
    clear_collision_bit_2(reg(R_S0));
    motion_args(reg(R_S0), 98);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, HOLD_FLAG);
  } else if (step_of(reg(R_S0)) == 1) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, HOLD_FLAG);
    if (layer0_ended(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      // Clears the flag stored a few lines above in this same frame, so the hold flag does not
      // outlast the motion.
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 0);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(2, game_task::actor_set_slot_triple);
      KIT_CALL_TO_NOADDR(3, request(reg(R_S0), 4, 13, 3));
    }
  } else if (step_of(reg(R_S0)) == 2 && controlled(reg(R_S0))) {
    KIT_CALL_TO_NOADDR(4, request(reg(R_S0), 4, 13, 3));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em15
