// The em01 group-4 actions that hand over by a request of their own: each plays its motions,
// waits for its motion's end, a countdown or a frame, asks the actor's action change for a fixed
// next action, and repeats the request while +1755 is set. 16-byte frame: s0 (the actor) +8,
// ra +12. Main thread only, while em01 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em01.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em01/monster/em01_steps.h"
#include "game_records/eboot/game_actor.h"

namespace game::em01 {
namespace {

using namespace steps;

// Doubles as the stored value and as the floor below which em01_action_motion95_to_4_13 raises the
// byte.
constexpr u32 HOLD_MARK = 5;
// Stored as a halfword on each call of the motion 65 spin, whatever the step.
constexpr u32 SCAN_HOLD_VALUE = 5;
constexpr u32 GAUGE_EVENT_RUNNING = 2;
// Up from the start of motion 60 until motion 76 takes over, in em01_action_motion60_76.
constexpr u32 SMALL_TURN_FLAG = 0x20000;
// The first two are layer-0 frames, start included and end excluded. The rate is multiplied by the
// motion speed: 936 a call at speed 1.0, 468 at 0.5.
constexpr f32 SPIN_FROM = 52.0f, SPIN_UNTIL = 122.0f, SPIN_RATE = 936.0f;
// Taken off the yaw once, on the call that finds motion 65 ended.
constexpr u32 SPIN_LAST_STEP = 8;
constexpr f32 SECOND_MOTION_FRAME = 52.0f;
// Goes in a2 of actor_set_motion, where the other motions here pass 0.
constexpr u32 SECOND_MOTION_BLEND = 12;
// Handed over in the float registers f12 and f13, apart from the integer arguments in a0 to a3.
constexpr f32 CLASS18_SIZE = 150.0f, CLASS18_SPREAD = 3.0f;
constexpr u32 CLASS18_VARIANT = 1, CLASS18_VALUE = 34;
constexpr u32 BEHAVIOUR_JOINT = 2;

// Any non-zero byte counts; while it holds, the last step keeps asking for the next action.
inline bool controlled(u32 m) { return psp_load_u8(m + GAME_ACTOR_CONTROLLED) != 0; }
// Overwrites whatever is there, larger values too: 9 becomes 5. Handlers that must keep a larger
// value compare first.
inline void hold_mark(u32 m) { psp_store_u8(m + GAME_ACTOR_SPECIAL_DOWN, HOLD_MARK); }
inline void set_gauge_event(u32 m, u32 v) { psp_store_u8(m + GAME_ACTOR_GAUGE_EVENT, v); }

// The halfword countdown +1914 lowered by one; true once it is 0 or below.
inline bool halfword_count_ran_out(u32 m) {
  // Wraps within 16 bits, so 0 becomes 0xFFFF and not a 32-bit negative number.
  const u32 t = kit::sub(psp_load_u16(m + GAME_ACTOR_SLOT_SOURCE), 1) & 0xFFFF;
  psp_store_u16(m + GAME_ACTOR_SLOT_SOURCE, t);
  // The sign has to be taken from bit 15: 2 goes to 1 and is still running, 1 goes to 0 and has
  // run out, 0 goes to 0xFFFF, which is -1, and has run out as well.
  return kit::as_signed(kit::sext16(t)) <= 0;
}

// Yields 1 or 0 for use as a condition; the kind is read again from the actor on each call.
inline u32 emitting_kind(u32 m) {
  const u32 kind = psp_load_u8(m + GAME_ACTOR_KIND_BYTE);
  return kind == 1 || kind == 42 || kind == 37;
}

}  // namespace
}  // namespace game::em01

// The request of the action (GROUP, NUMBER, MODE), again while +1755 is set.
#define EM01_REPEAT_REQUEST(N, GROUP, NUMBER, MODE) \
  if (controlled(actor())) MONSTER_CHANGE_ACTION_NOADDR(N, ::kit::reg(R_S0), GROUP, NUMBER, MODE)

// Start form 1: the start writes, the action start, then RECORD.
#define EM01_FORM1(N, RECORD)                                                  \
  begin(actor());                                                              \
  KIT_CALL_NOADDR_WITH(N##0, game_task::actor_begin_action, ::kit::reg(R_S0)); \
  KIT_CALL_NOADDR_WITH(N##1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), RECORD, 0, 0)

// actor_emit_object_and_sound(actor, its position, column 0) for kinds 1, 42 and 37.
#define EM01_KIND_EMISSION(N)                                                     \
  if (emitting_kind(actor())) {                                                   \
    reg(R_A0) = actor();                                                          \
    reg(R_A1) = kit::add(actor(), GAME_ACTOR_POSITION);                           \
    reg(R_A2) = 0;                                                                \
    KIT_CALL_NOADDR(N, game_task::actor_emit_object_and_sound);                   \
  }

// The class-0x18 spawn for half the layer-0 end frame plus the countdown.
#define EM01_CLASS18_SPAWN(N)                                                                                  \
  do {                                                                                                         \
    reg(R_A3) = kit::trunc_w(psp_load_float(actor() + GAME_ACTOR_LAYER0_END) / 2.0f +                          \
                             static_cast<f32>(kit::as_signed(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER)))); \
    reg(R_A2) = CLASS18_VALUE;                                                                                 \
    reg(R_A1) = CLASS18_VARIANT;                                                                               \
    reg(R_A0) = actor();                                                                                       \
    guest_regs.f[12] = CLASS18_SIZE;                                                                           \
    guest_regs.f[13] = CLASS18_SPREAD;                                                                         \
    KIT_CALL_NOADDR(N, game_sub::spawn_class18);                                                               \
  } while (0)

// Motion 96 looping on a halfword countdown, then action (2, 23, 4); in step 2 the request is
// repeated while +1755 is set and, when LOOPS_ON, the motion keeps looping.
#define EM01_LOOP96(F, LOOPS_ON)                                                                                                              \
  KIT_BODY(F) {                                                                                                                               \
    KIT_BEGIN(F);                                                                                                                             \
    KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);                                                                                       \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                                                                      \
    hold_mark(actor());                                                                                                                       \
    if (step_of(actor()) == 0) {                                                                                                              \
      set_step(actor(), 1);                                                                                                                   \
      psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);                                                                                           \
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 96, 0, 0);                                               \
      psp_store_u8(actor() + GAME_ACTOR_FRAME_MARK, 1);                                                                                       \
    } else if (step_of(actor()) == 1) {                                                                                                       \
      if (!layer_running(actor(), 0)) KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 96, 0, 0);               \
      if (halfword_count_ran_out(actor())) {                                                                                                  \
        set_step(actor(), 2);                                                                                                                 \
        MONSTER_CHANGE_ACTION_NOADDR(3, ::kit::reg(R_S0), 2, 23, 4);                                                                          \
      }                                                                                                                                       \
    } else if (step_of(actor()) == 2) {                                                                                                       \
      EM01_REPEAT_REQUEST(4, 2, 23, 4);                                                                                                       \
      if ((LOOPS_ON) && !layer_running(actor(), 0)) KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 96, 0, 0); \
    }                                                                                                                                         \
    KIT_FRAME_RETURN();                                                                                                                       \
    KIT_END();                                                                                                                                \
  }

// Motion 98 with +1206 held at 2, then the slot triple and action (4, 13, 3).
#define EM01_MOTION98(F)                                                                        \
  KIT_BODY(F) {                                                                                 \
    KIT_BEGIN(F);                                                                               \
    KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);                                         \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                        \
    hold_mark(actor());                                                                         \
    if (step_of(actor()) == 0) {                                                                \
      begin(actor());                                                                           \
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 98, 0, 0); \
      set_gauge_event(actor(), GAUGE_EVENT_RUNNING);                                            \
    } else if (step_of(actor()) == 1) {                                                         \
      set_gauge_event(actor(), GAUGE_EVENT_RUNNING);                                            \
      if (!layer_running(actor(), 0)) {                                                         \
        set_step(actor(), 2);                                                                   \
        KIT_CALL_NOADDR_WITH(2, game_task::actor_set_slot_triple, ::kit::reg(R_S0));            \
        set_gauge_event(actor(), 0);                                                            \
        MONSTER_CHANGE_ACTION_NOADDR(3, ::kit::reg(R_S0), 4, 13, 3);                            \
      }                                                                                         \
    } else if (step_of(actor()) == 2) {                                                         \
      EM01_REPEAT_REQUEST(4, 4, 13, 3);                                                         \
    }                                                                                           \
    KIT_FRAME_RETURN();                                                                         \
    KIT_END();                                                                                  \
  }

namespace game::em01 {

// 0x09d25ae0 em01_action_spin_motion_65: motion 65 turning the yaw down by 936 times the motion
// speed a frame in frames [52, 122); at its end 8 more and action (4, 15, 3).
KIT_BODY(em01_action_spin_motion_65) {
  KIT_BEGIN(em01_action_spin_motion_65);
  KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  // Comes before the step test, so the value is refreshed during the motion and also while the
  // request is being repeated.
  psp_store_u16(actor() + GAME_ACTOR_SCAN_HOLD, SCAN_HOLD_VALUE);
  if (step_of(actor()) == 0) {
    // Expands to several statements, so it needs the braces of its branch. Its number is pasted
    // with 0 and 1, giving calls 10 and 11, which do not collide with 2 to 5 below.
    EM01_FORM1(1, 65);
  } else if (step_of(actor()) == 1) {
    // The answer arrives in v0 and the second frame test overwrites it, which is why the two are
    // nested and not joined in one condition.
    EM01_FRAME_REACHED(2, 0, SPIN_FROM);
    if (reg(R_V0) != 0) {
      EM01_FRAME_REACHED(3, 0, SPIN_UNTIL);
      // Zero means that frame 122 is not reached yet, so the yaw still turns; from 122 on the
      // motion plays without turning.
      if (reg(R_V0) == 0) {
        // The product is cut toward zero: speed 1.25 gives 1170, and a fraction is dropped on each
        // call and not carried over.
        const u32 t = kit::trunc_w(psp_load_float(actor() + GAME_ACTOR_MOTION_SPEED) * SPIN_RATE);
        // Just the amount is masked to 16 bits; the subtraction and the stored yaw stay 32 bits
        // wide.
        psp_store_u32(actor() + GAME_ACTOR_YAW, kit::sub(psp_load_u32(actor() + GAME_ACTOR_YAW), t & 0xFFFF));
      }
    }
    // Tested outside the frame window, so the motion's end leads to the hand-over even if frame
    // 122 was never reported.
    if (!layer_running(actor(), 0)) {
      // The step is stored before the request, so a step written by the request itself is not
      // overwritten afterwards.
      set_step(actor(), 2);
      psp_store_u32(actor() + GAME_ACTOR_YAW, kit::sub(psp_load_u32(actor() + GAME_ACTOR_YAW), SPIN_LAST_STEP));
      MONSTER_CHANGE_ACTION_NOADDR(4, ::kit::reg(R_S0), 4, 15, 3);
    }
  } else if (step_of(actor()) == 2) {
    // The step stays at 2, so the request goes out once per call while +1755 is set and stops as
    // soon as it is zero.
    EM01_REPEAT_REQUEST(5, 4, 15, 3);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d264e8 em01_action_motion76_to_0_33: motion 76 on the countdown +1044, then (0, 33, 4); the
// joint-2 behaviour on every call.
KIT_BODY(em01_action_motion76_to_0_33) {
  KIT_BEGIN(em01_action_motion76_to_0_33);
  KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  // Done ahead of the step test, so it holds for the start, the countdown and the waiting step
  // alike.
  KIT_CALL_NOADDR_WITH(1, game_task::actor_set_byte_975, ::kit::reg(R_S0), 4);
  if (step_of(actor()) == 0) {
    // Gives call numbers 20 and 21; a new call in this handler must avoid these as well as 1, 3, 4
    // and 5.
    EM01_FORM1(2, 76);
  } else if (step_of(actor()) == 1) {
    // The countdown alone ends this step. The end of motion 76 is not looked at, and the motion is
    // not restarted here.
    if (count_ran_out(actor())) {
      set_step(actor(), 2);
      MONSTER_CHANGE_ACTION_NOADDR(3, ::kit::reg(R_S0), 0, 33, 4);
    }
  } else if (step_of(actor()) == 2) {
    EM01_REPEAT_REQUEST(4, 0, 33, 4);
  }
  // Placed after the branches and not inside one, so it also runs on the call that makes the
  // request, with the step already at 2.
  KIT_CALL_NOADDR_WITH(5, game_task::kind_scaled_behaviour_call, ::kit::reg(R_S0), BEHAVIOUR_JOINT);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d265e8 em01_action_motion95_to_4_13: motion 95 (an emission for kinds 1, 42, 37) with +1520
// raised to 5, then (4, 13, 3) at its end.
KIT_BODY(em01_action_motion95_to_4_13) {
  KIT_BEGIN(em01_action_motion95_to_4_13);
  KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, game_task::actor_set_byte_975, ::kit::reg(R_S0), 3);
  if (step_of(actor()) == 0) {
    EM01_FORM1(2, 95);
    // Written after the motion has been set, so a value left there by actor_set_motion would not
    // survive.
    psp_store_u8(actor() + GAME_ACTOR_FRAME_MARK, 1);
    set_gauge_event(actor(), 0);
    // Sits in step 0, so the emission happens at most once per action; for other kinds the block
    // is skipped.
    EM01_KIND_EMISSION(3);
  } else if (step_of(actor()) == 1) {
    // Raises but never lowers: 3 becomes 5, 9 stays 9. Step 0 leaves the byte alone.
    if (psp_load_u8(actor() + GAME_ACTOR_SPECIAL_DOWN) < HOLD_MARK) hold_mark(actor());
    // The motion's own end decides here, without a countdown.
    if (!layer_running(actor(), 0)) {
      set_step(actor(), 2);
      MONSTER_CHANGE_ACTION_NOADDR(4, ::kit::reg(R_S0), 4, 13, 3);
    }
  } else if (step_of(actor()) == 2) {
    // Repeated while waiting, so the floor also holds until the next action takes over.
    if (psp_load_u8(actor() + GAME_ACTOR_SPECIAL_DOWN) < HOLD_MARK) hold_mark(actor());
    EM01_REPEAT_REQUEST(5, 4, 13, 3);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d26750 em01_action_loop96_hold_2_23: motion 96 looping toward (2, 23, 4).
EM01_LOOP96(em01_action_loop96_hold_2_23, true)

// 0x09d26878 em01_action_motion97_to_4_17: motion 97 on the countdown +1044, then the slot triple
// and (4, 17, 3); the joint-2 behaviour on every call.
KIT_BODY(em01_action_motion97_to_4_17) {
  KIT_BEGIN(em01_action_motion97_to_4_17);
  KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  // Unconditional, unlike the raise for motion 95: a larger value is brought down to 5 on each
  // call.
  hold_mark(actor());
  KIT_CALL_NOADDR_WITH(1, game_task::actor_set_byte_975, ::kit::reg(R_S0), 4);
  if (step_of(actor()) == 0) {
    // Step and ground byte are written directly instead of through begin(), so flag bit 1 is left
    // as it was.
    set_step(actor(), 1);
    psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
    // The motion is set before the action start here, the reverse of EM01_FORM1; the two orders
    // should not be merged without checking what the action start reads.
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 97, 0, 0);
    KIT_CALL_NOADDR_WITH(3, game_task::actor_begin_action, ::kit::reg(R_S0));
    psp_store_u8(actor() + GAME_ACTOR_FRAME_MARK, 1);
  } else if (step_of(actor()) == 1) {
    // Lowers the 32-bit step timer, not the halfword count that the motion 96 loops use.
    if (count_ran_out(actor())) {
      set_step(actor(), 2);
      // Comes before the request, so the triple is in place when the action changes. The repeats
      // in step 2 do not set it again.
      KIT_CALL_NOADDR_WITH(4, game_task::actor_set_slot_triple, ::kit::reg(R_S0));
      MONSTER_CHANGE_ACTION_NOADDR(5, ::kit::reg(R_S0), 4, 17, 3);
    }
  } else if (step_of(actor()) == 2) {
    EM01_REPEAT_REQUEST(6, 4, 17, 3);
  }
  // No branch returns early, so this runs once on each call, whichever step was handled.
  KIT_CALL_NOADDR_WITH(7, game_task::kind_scaled_behaviour_call, ::kit::reg(R_S0), BEHAVIOUR_JOINT);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d26b10 em01_action_loop96_hold_2_23_b: the same as em01_action_loop96_hold_2_23.
EM01_LOOP96(em01_action_loop96_hold_2_23_b, true)

// 0x09d26c38 em01_action_motion98_to_4_13_b: motion 98 toward (4, 13, 3).
EM01_MOTION98(em01_action_motion98_to_4_13_b)

// 0x09d26d30 em01_action_motion98_to_4_13: motion 98 toward (4, 13, 3).
EM01_MOTION98(em01_action_motion98_to_4_13)

// 0x09d26e28 em01_action_class18_motions69_71: motions 69 (with the class-0x18 spawn), 70 on the
// countdown, 71 to its end, then (0, 34, 4).
KIT_BODY(em01_action_class18_motions69_71) {
  KIT_BEGIN(em01_action_class18_motions69_71);
  KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  // Steps 0 to 3 play the three motions and step 4 repeats the request; one call handles at most
  // one step.
  if (step_of(actor()) == 0) {
    EM01_FORM1(1, 69);
    // Has to follow the motion start, since it reads the layer-0 end frame. With an end frame of
    // 45 and a timer of 100 the count passed is 22.5 + 100, cut to 122.
    EM01_CLASS18_SPAWN(2);
  } else if (step_of(actor()) == 1) {
    // Motion 69 must end first. The timer is not lowered during this step, so the countdown starts
    // with motion 70.
    if (!layer_running(actor(), 0)) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 70, 0, 0);
    }
  } else if (step_of(actor()) == 2) {
    // Motion 70 lasts as long as the timer, whether or not layer 0 is still running.
    if (count_ran_out(actor())) {
      // Stored before motion 71 is set, so the next call already waits for the closing motion.
      set_step(actor(), 3);
      KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 71, 0, 0);
    }
  } else if (step_of(actor()) == 3) {
    // The timer no longer counts here; the closing motion is played out in full before the
    // request.
    if (!layer_running(actor(), 0)) {
      set_step(actor(), 4);
      MONSTER_CHANGE_ACTION_NOADDR(5, ::kit::reg(R_S0), 0, 34, 4);
    }
  } else if (step_of(actor()) == 4) {
    // Reached from the call after the first request, so the two never fall in the same call.
    EM01_REPEAT_REQUEST(6, 0, 34, 4);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d26fb8 em01_action_class18_motion97: motion 97 with the class-0x18 spawn on the countdown,
// then the slot triple and (4, 22, 3).
KIT_BODY(em01_action_class18_motion97) {
  KIT_BEGIN(em01_action_class18_motion97);
  KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  // Written on each call, ahead of the step test, so the byte is back at 5 even if something
  // lowered it in between.
  hold_mark(actor());
  if (step_of(actor()) == 0) {
    // As with the other motion 97 action, begin() is not used and flag bit 1 keeps its value.
    set_step(actor(), 1);
    psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 97, 0, 0);
    KIT_CALL_NOADDR_WITH(2, game_task::actor_begin_action, ::kit::reg(R_S0));
    psp_store_u8(actor() + GAME_ACTOR_FRAME_MARK, 1);
    // Last in the start sequence, because it uses the end frame and the timer as they stand after
    // the motion and the action start.
    EM01_CLASS18_SPAWN(3);
  } else if (step_of(actor()) == 1) {
    // The same timer that went into the spawn's count is lowered from the next call on, so it must
    // not be reset between the two.
    if (count_ran_out(actor())) {
      set_step(actor(), 2);
      // Set once, before the first request; the step is already 2 by then.
      KIT_CALL_NOADDR_WITH(4, game_task::actor_set_slot_triple, ::kit::reg(R_S0));
      MONSTER_CHANGE_ACTION_NOADDR(5, ::kit::reg(R_S0), 4, 22, 3);
    }
  } else if (step_of(actor()) == 2) {
    // Leaves the slot triple alone and just asks again for the same action.
    EM01_REPEAT_REQUEST(6, 4, 22, 3);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d270e0 em01_action_loop96_to_2_23: motion 96 looping toward (2, 23, 4), no longer looping
// once it has asked.
EM01_LOOP96(em01_action_loop96_to_2_23, false)

// 0x09d271e0 em01_action_motion60_76: motion 60 with the small-turn flag (an emission for kinds 1,
// 42, 37), motion 76 (blend 12) from frame 52 with the flag cleared, then (0, 35, 4) on the
// countdown.
KIT_BODY(em01_action_motion60_76) {
  KIT_BEGIN(em01_action_motion60_76);
  KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  // Runs on each call, including step 3, where the handler does little more than wait.
  KIT_CALL_NOADDR_WITH(1, game_task::actor_set_byte_1522_to_5, ::kit::reg(R_S0));
  if (step_of(actor()) == 0) {
    EM01_FORM1(2, 60);
    // Set after motion 60 has started. The matching clear is in step 1, so an added way out of
    // step 1 needs its own clear.
    KIT_CALL_NOADDR_WITH(3, eboot::actor_flags_set, ::kit::reg(R_S0), SMALL_TURN_FLAG);
    EM01_KIND_EMISSION(4);
  } else if (step_of(actor()) == 1) {
    // Frame 52 of motion 60 starts the change; the motion's end is not tested in this step.
    EM01_FRAME_REACHED(5, 0, SECOND_MOTION_FRAME);
    if (reg(R_V0) != 0) {
      set_step(actor(), 2);
      reg(R_A0) = actor();
      reg(R_A1) = 76;
      // The blend is not zero here, so this call fills its argument registers one by one; all four
      // must be set before the call.
      reg(R_A2) = SECOND_MOTION_BLEND;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(6, game_task::actor_set_motion);
      // Follows the start of motion 76, and happens on this one call because the step is already
      // 2.
      KIT_CALL_NOADDR_WITH(7, eboot::actor_flags_clear, ::kit::reg(R_S0), SMALL_TURN_FLAG);
    }
  } else if (step_of(actor()) == 2) {
    // The timer is first lowered here, so the time spent in motion 60 does not shorten the count.
    if (count_ran_out(actor())) {
      set_step(actor(), 3);
      MONSTER_CHANGE_ACTION_NOADDR(8, ::kit::reg(R_S0), 0, 35, 4);
    }
  } else if (step_of(actor()) == 3) {
    // Step 3 is this handler's last: the request for (0, 35, 4) is repeated while +1755 is set,
    // and the step is not advanced here.
    EM01_REPEAT_REQUEST(9, 0, 35, 4);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em01
