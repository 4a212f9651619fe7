// The family-3 actor's (ResidentActorC's) action groups 5 and 6: the ends of its presence (in
// place, after a fall, without a linked object) with their linked-object period and fade, the
// resolution that retires it or starts it again, the 60-frame fade-out, and the two scripted
// sequences that wait for a progress flag. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_families_2_3/family3_steps.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

using namespace family3;

// Bounds the table jump: the step is compared unsigned against this, so steps 0 to 6 reach a case
// and 7 or more goes straight to the exit.
constexpr u32 SEQUENCE_A_STEP_COUNT = 7;
constexpr u32 SEQUENCE_B_STEP_COUNT = 13;
constexpr u32 SEQUENCE_A_FLAG = 326;
constexpr u32 SEQUENCE_B_FLAG = 332;
// Lengths from here to RETIRE_FADE are counts of calls, one taken off the step timer per frame;
// the timer is loaded when a step is entered and first reduced on a later call.
constexpr u32 LONG_LINK = 1800;
constexpr u32 SHORT_LINK = 300;
constexpr u32 END_FADE = 150;
constexpr u32 RETIRE_FADE = 60;
// Cleared with its complement, so the other bits of the motion flags word survive.
constexpr u32 MOTION_FLAG_SHOWN = 0x8000;
// An upper limit for the vertical speed at the start of the fall, not a fixed speed: an actor
// already falling faster keeps its own.
constexpr f32 FALL_SPEED = -50.0f;

// Loads the argument registers for the two motion setters. The call has to follow at once, because
// other argument helpers overwrite the same registers.
void motion_args(u32 actor, u32 record) {
  reg(R_A0) = actor;
  reg(R_A1) = record;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
}
// Both animation frame tests take the animator address, a zero and the frame number, which travels
// in f12, the first float argument register. It overwrites a1, so a step number held there is lost
// after this.
void frame_test_args(u32 actor, f32 frame) {
  reg(R_A0) = kit::add(actor, GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = frame;
}
// Only the low byte of v0 is the answer. A return of 0x200 is a miss and 0x201 a hit, so testing
// the whole register would give wrong hits.
bool hit() { return (reg(R_V0) & 0xFF) != 0; }
void play_state_args(u32 actor) {
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = actor;
}
// The second argument is the mask of bits to preserve, not of those to clear: 0xFFFFFFFE drops bit
// 0 and 0xFFFFFFFD drops bit 1.
void clear_flag_bits(u32 actor, u32 keep) {
  psp_store_u32(actor + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(actor + GAME_ACTOR_COLLISION_FLAGS) & keep);
}
// The kinds given the short period here are the same ones that the linked period counts without
// asking the play state, since both use slow_kind.
u32 link_time(u32 actor) { return slow_kind(actor) ? SHORT_LINK : LONG_LINK; }
// One fade frame over `length`: the count down to 0, the opacity from it while it is 1 or more.
// True once the count is 0 or less (the opacity then keeps its last value).
bool fade(u32 actor, u32 length) {
  // The count is treated as signed, so a value below 0 is left alone and reported as finished, and
  // the count never goes further down from 0.
  const u32 count = psp_load_u32(actor + GAME_ACTOR_STEP_TIMER);
  if (kit::as_signed(count) > 0) psp_store_u32(actor + GAME_ACTOR_STEP_TIMER, kit::sub(count, 1));
  // The opacity comes from the count after the decrement. With a length and count of 150, the
  // first frame leaves 149 and stores 149 / 150 * 255 = 253 after truncation; a count of 2 leaves
  // 1 and stores 1. The frame that reaches 0 returns before the store.
  const u32 left = psp_load_u32(actor + GAME_ACTOR_STEP_TIMER);
  if (kit::as_signed(left) <= 0) return true;
  const f32 share = static_cast<f32>(kit::as_signed(left)) / static_cast<f32>(length);
  psp_store_u8(actor + GAME_ACTOR_FADE_LEVEL, kit::trunc_w(share * 255.0f) & 0xFF);
  return false;
}
// Arguments for the action change that closes the three ends: action (5, 1) in mode 4.
void end_change_args(u32 actor) {
  reg(R_A0) = actor;
  reg(R_A1) = 5;
  reg(R_A2) = 1;
  reg(R_A3) = 4;
}
// Prepares the fall that the move step then carries out. A vertical speed of -20 is brought to -50
// while -80 stays -80, and the sideways accelerations are zeroed so only the downward -10 acts.
void fall_start(u32 actor) {
  if (psp_load_float(actor + GAME_ACTOR_LIFT_A) > FALL_SPEED) psp_store_float(actor + GAME_ACTOR_LIFT_A, FALL_SPEED);
  psp_store_float(actor + GAME_ACTOR_ACCELERATION, 0.0f);
  psp_store_float(actor + GAME_ACTOR_ACCELERATION_Y, -10.0f);
  psp_store_float(actor + GAME_ACTOR_ACCELERATION_Z, 0.0f);
}
// Equality counts as landed, so an actor standing exactly at ground height ends its fall on the
// first test.
bool landed(u32 actor) {
  return psp_load_float(actor + GAME_ACTOR_POSITION_Y) <= psp_load_float(actor + GAME_ACTOR_GROUND_HEIGHT);
}
// A frame of falling can carry the actor below the ground, so the height is put back to the ground
// value once landed reports true.
void land(u32 actor) {
  psp_store_float(actor + GAME_ACTOR_POSITION_Y, psp_load_float(actor + GAME_ACTOR_GROUND_HEIGHT));
}
void place(u32 actor, f32 x, f32 y, f32 z) { vec::store3(actor + GAME_ACTOR_POSITION, {x, y, z}); }
// Reads the step from the actor again. Cases that made a call or loaded a1 for one need this, as
// a1 no longer holds the step by then.
u32 step_plus_one(u32 actor) { return kit::add(step_of(actor), 1); }
// Writes the same value to a byte and a halfword field. The sequences pass 5 on each call that
// gets past their kind check and 0 when the flag lets them finish.
void sequence_end_marks(u32 actor, u32 v) {
  psp_store_u8(actor + GAME_ACTOR_AREA_POINT_BLOCK, v);
  psp_store_u16(actor + GAME_ACTOR_SCAN_HOLD, v);
}

}  // namespace

// The linked period's step of the ends (s0 = the actor; N numbers its calls): the object kept up,
// the count advanced while the play state allows it (always for kinds 66 and 73), then the step
// after, the fade's count and the object released.
#define F3_LINKED_PERIOD(N)                                                 \
  reg(R_A0) = reg(R_S0);                                                    \
  KIT_CALL_NOADDR(N##1, actor_update_linked_object);                        \
  if (!slow_kind(reg(R_S0))) {                                              \
    play_state_args(reg(R_S0));                                             \
    KIT_CALL_NOADDR(N##2, eboot::record_kind_mode_check);                   \
    if (reg(R_V0) == 0) goto done;                                          \
  }                                                                         \
  {                                                                         \
    const u32 left = kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), 1); \
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, left);                 \
    if (kit::as_signed(left) > 0) goto done;                                \
  }                                                                         \
  set_step(reg(R_S0), step_plus_one(reg(R_S0)));                            \
  psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, END_FADE);               \
  reg(R_A0) = reg(R_S0);                                                    \
  KIT_CALL_NOADDR(N##3, actor_release_linked_object);                       \
  goto done

// The end fade (s0 = the actor): once it has run out, (5, 1) in mode 4 while decided.
#define F3_END_FADE(N)                                                          \
  if (fade(reg(R_S0), END_FADE) && psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0) { \
    end_change_args(reg(R_S0));                                                 \
    KIT_CALL_TO_NOADDR(N, resident::action_change_of(reg(R_S0)));               \
  }                                                                             \
  goto done

// 0x09b25260 family3_end_in_place: a0 = actor (s0). Motion 68 with a camera request at its frame
// 212 (kinds 48 and 86) and the linked object from frame 290; the linked period of 300 (kinds 66
// and 73) or 1800 frames, the 150-frame fade, then (5, 1) while decided.
constexpr kit::frame_layout FAMILY3_END_IN_PLACE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
// Steps are tested from 3 down to 0 and each branch leaves through done, so one call runs one step
// and a step set here starts on the next call. A step above 3 matches nothing and only the
// countdown and status below are refreshed.
KIT_BODY(family3_end_in_place) {
  KIT_ENTER(family3_end_in_place);
  KIT_FRAME_OPEN(FAMILY3_END_IN_PLACE_FRAME);
  reg(R_S0) = reg(R_A0);
  // Rewritten on every call, ahead of the step tests, so the countdown is held at 5 through all
  // steps of the end.
  psp_store_u16(reg(R_S0) + GAME_ACTOR_COUNTDOWN_698_, 5);
  // a0 still holds the actor from entry, so only a1 and a2 need loading for the status call.
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(1, actor_set_status);
  if (step_of(reg(R_S0)) == 3) {
    // The macro finishes with its own jump to done. While the actor is not decided, the count
    // rests at 0 and this step repeats without further effect.
    F3_END_FADE(2);
  }
  if (step_of(reg(R_S0)) == 2) {
    // The argument is a prefix: 3 gives the call numbers 31, 32 and 33, which must stay distinct
    // from the others in this body. The object is updated before the play state is asked, so it is
    // kept up even on frames that do not count. A count of 2 becomes 1 and waits; 1 becomes 0 and
    // moves on.
    F3_LINKED_PERIOD(3);
  }
  if (step_of(reg(R_S0)) == 1) {
    // The frame test is made for all kinds and the kind is looked at afterwards. Nothing records
    // that the camera request was made, so it is repeated on each call for which the test answers
    // yes.
    frame_test_args(reg(R_S0), 212.0f);
    KIT_CALL_NOADDR(4, eboot::animation_frame_window_test);
    if (hit() && (kind(reg(R_S0)) == 48 || kind(reg(R_S0)) == 86)) {
      reg(R_A0) = psp_load_u32(CAMERA_PTR);
      reg(R_A1) = 2;
      reg(R_A2) = reg(R_S0);
      KIT_CALL_NOADDR(5, eboot::camera_shake_from_actor);
    }
    // The substep byte guards this one: the object is created on the first hit and later hits find
    // the byte at 1 and do nothing.
    frame_test_args(reg(R_S0), 290.0f);
    KIT_CALL_NOADDR(6, eboot::animation_frame_window_test);
    if (hit() && psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP) == 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP, 1);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(7, actor_create_linked_object);
    }
    // Tested after both frame events, so an event that falls on the motion's last frame still
    // takes place before the step changes.
    if (!layer0_ended(reg(R_S0))) goto done;
    set_step(reg(R_S0), 2);
    // The period is chosen by kind at this moment, 300 or 1800, and the linked step then only
    // counts it down.
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, link_time(reg(R_S0)));
    // Bit 0 goes here and bit 1 went in step 0, so a word of 0xFFFFFFFF ends as 0xFFFFFFFC once
    // the linked period begins.
    clear_flag_bits(reg(R_S0), 0xFFFFFFFEu);
    goto done;
  }
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    // Must be 0 before step 1 runs, or a value left by an earlier action would keep the linked
    // object from being created.
    psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP, 0);
    motion_args(reg(R_S0), 68);
    KIT_CALL_NOADDR(8, actor_set_motion);
    clear_flag_bits(reg(R_S0), 0xFFFFFFFDu);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 3);
    play_state_args(reg(R_S0));
    KIT_CALL_NOADDR(9, eboot::record_sequence_step);
  }
done:
  KIT_FRAME_RETURN();
}

// 0x09b25518 family3_end_resolve: a0 = actor (s0). On step 0: life phase 2 when the play state's
// record refuses, else motion 35 of the kind's table and action (7, 0).
constexpr kit::frame_layout FAMILY3_END_RESOLVE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
// Neither outcome writes the step here, and a step other than 0 makes the call do nothing. What
// follows depends on the life phase or on the action change.
KIT_BODY(family3_end_resolve) {
  KIT_ENTER(family3_end_resolve);
  KIT_FRAME_OPEN(FAMILY3_END_RESOLVE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    play_state_args(reg(R_S0));
    KIT_CALL_NOADDR(1, eboot::record_mode46_value);
    // The whole register is tested here, unlike the frame tests, so any non-zero answer leads to
    // the restart.
    if (reg(R_V0) == 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_MODE, 2);
    } else {
      motion_args(reg(R_S0), 35);
      KIT_CALL_NOADDR(2, actor_set_motion_from_kind_table);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 7;
      reg(R_A2) = 0;
      reg(R_A3) = 0;
      // The routine called is looked up from the actor, not fixed, so the address must be fetched
      // while s0 is valid.
      KIT_CALL_TO_NOADDR(3, resident::action_change_of(reg(R_S0)));
    }
  }
  KIT_FRAME_RETURN();
}

// 0x09b255a0 family3_end_after_fall: a0 = actor (s0). Motion 66 and the fall to the ground,
// motion 67 to its end with the linked object, the linked period, the fade, then (5, 1) while
// decided.
constexpr kit::frame_layout FAMILY3_END_AFTER_FALL_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
// Laid out like family3_end_in_place with one more step in front for the fall: 0 starts it, 1
// falls, 2 plays the landing motion, 3 is the linked period and 4 the fade. The step after the
// linked period comes from adding one, which is why the same macros fit both.
KIT_BODY(family3_end_after_fall) {
  KIT_ENTER(family3_end_after_fall);
  KIT_FRAME_OPEN(FAMILY3_END_AFTER_FALL_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_COUNTDOWN_698_, 5);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(1, actor_set_status);
  if (step_of(reg(R_S0)) == 4) {
    F3_END_FADE(2);
  }
  if (step_of(reg(R_S0)) == 3) {
    F3_LINKED_PERIOD(3);
  }
  if (step_of(reg(R_S0)) == 2) {
    // The object is created when motion 67 ends, not at a frame within it, so no substep guard is
    // needed: the step changes in the same call.
    if (!layer0_ended(reg(R_S0))) goto done;
    set_step(reg(R_S0), 3);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, actor_create_linked_object);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, link_time(reg(R_S0)));
    clear_flag_bits(reg(R_S0), 0xFFFFFFFEu);
    goto done;
  }
  if (step_of(reg(R_S0)) == 1) {
    // The move comes first and the ground test uses its result, so the landing is handled on the
    // very frame in which the ground is reached.
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_PITCH);
    KIT_CALL_NOADDR(5, actor_move_and_accelerate);
    if (!landed(reg(R_S0))) goto done;
    set_step(reg(R_S0), 2);
    land(reg(R_S0));
    // The ground byte was set to 2 when the fall began and returns to 0 with the landing.
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    motion_args(reg(R_S0), 67);
    KIT_CALL_NOADDR(6, actor_set_motion);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(7, eboot::actor_clear_velocity_acceleration);
    goto done;
  }
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP, 0);
    motion_args(reg(R_S0), 66);
    KIT_CALL_NOADDR(8, actor_set_motion);
    clear_flag_bits(reg(R_S0), 0xFFFFFFFDu);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 2);
    play_state_args(reg(R_S0));
    KIT_CALL_NOADDR(9, eboot::record_sequence_step);
    // Runs after the motion and play state calls, so the speed and accelerations stored here are
    // the ones step 1 starts from.
    fall_start(reg(R_S0));
  }
done:
  KIT_FRAME_RETURN();
}

// 0x09b258f0 family3_fade_out_and_retire: a0 = actor (s0). A 60-frame fade; at its end the play
// state's record reset, the life phase advanced and the shown bit of +1592 cleared (again on every
// later call). 0x09b259e8 family3_group6_resume: the return to (0, 1) as a jump.
constexpr kit::frame_layout FAMILY3_FADE_OUT_AND_RETIRE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
// The second address is a separate way into the body. It skips the frame opening and goes directly
// to the jump at the end.
KIT_ENTRIES(family3_fade_out_and_retire, inner(0x09b259e8));
KIT_BODY(family3_fade_out_and_retire) {
  KIT_BEGIN(family3_fade_out_and_retire);
  KIT_FRAME_OPEN(FAMILY3_FADE_OUT_AND_RETIRE_FRAME);
  reg(R_S0) = reg(R_A0);
  // The step stays at 1 after the fade has run out, so the closing work below repeats per call;
  // the life phase then rises by one each time, for example 3, 4, 5.
  if (step_of(reg(R_S0)) == 1) {
    if (fade(reg(R_S0), RETIRE_FADE)) {
      play_state_args(reg(R_S0));
      KIT_CALL_NOADDR(1, eboot::record_sequence_reset);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_MODE, kit::add(psp_load_u8(reg(R_S0) + GAME_ACTOR_MODE), 1));
      // A word of 0xFFFFFFFF becomes 0xFFFF7FFF.
      psp_store_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS,
                    psp_load_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) & ~MOTION_FLAG_SHOWN);
    }
  } else if (step_of(reg(R_S0)) == 0) {
    // This call only loads the count; the opacity is first written on the next one, at 59 / 60 *
    // 255 = 250.
    set_step(reg(R_S0), 1);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, RETIRE_FADE);
  }
  KIT_FRAME_RETURN();

  // No stack frame is open on this path, so it must leave by a jump and not through the frame
  // return above. The target then returns to this routine's caller.
  KIT_LABEL(0x09b259e8);
  KIT_TAIL(family3_enter_action_0_1);
  KIT_END();
}

// 0x09b261d8 family3_end_without_object: a0 = actor (s0). Motions 33 and 31, the countdown of 1800
// frames advanced while the play state allows it, the 150-frame fade, then (5, 1) while decided.
constexpr kit::frame_layout FAMILY3_END_WITHOUT_OBJECT_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
// Steps are tested from 3 down to 0 and one is run per call, as in the other ends. The call before
// the tests is made on every frame, whatever the step.
KIT_BODY(family3_end_without_object) {
  KIT_ENTER(family3_end_without_object);
  KIT_FRAME_OPEN(FAMILY3_END_WITHOUT_OBJECT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, actor_init_bytes_1206_1522);
  if (step_of(reg(R_S0)) == 3) {
    F3_END_FADE(2);
  }
  if (step_of(reg(R_S0)) == 2) {
    // The play state is asked for all kinds here; there is no exemption for kinds 66 and 73 as in
    // the linked period. A refusal leaves the count as it is, so the 1800 frames are those on
    // which it agreed.
    play_state_args(reg(R_S0));
    KIT_CALL_NOADDR(3, eboot::record_kind_mode_check);
    if (reg(R_V0) == 0) goto done;
    {
      const u32 left = kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), 1);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, left);
      if (kit::as_signed(left) > 0) goto done;
    }
    set_step(reg(R_S0), 3);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, END_FADE);
    goto done;
  }
  if (step_of(reg(R_S0)) == 1) {
    // When motion 33 is over, motion 31 is started and the count loaded in step 0 begins to run on
    // the next call.
    if (!layer0_ended(reg(R_S0))) goto done;
    set_step(reg(R_S0), 2);
    motion_args(reg(R_S0), 31);
    KIT_CALL_NOADDR(4, actor_set_motion);
    play_state_args(reg(R_S0));
    KIT_CALL_NOADDR(5, eboot::record_sequence_step_b);
    goto done;
  }
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    motion_args(reg(R_S0), 33);
    KIT_CALL_NOADDR(6, actor_set_motion);
    // Loaded here but not touched in step 1, so the length of motion 33 is not taken out of the
    // 1800 frames.
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, LONG_LINK);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(7, actor_gauge1_end);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(8, actor_clear_halfwords_1108_1220);
  }
done:
  KIT_FRAME_RETURN();
}

// 0x09b259f0 family3_scripted_sequence_a: a0 = actor (s0). Kinds 48 and 86: placed in the area,
// motion 35 for 180 frames, motion 48 three times, motions 34, 53, 52 and 52, then (0, 1) once
// progress flag 326 is set. The step cases are entered from the step table with a1 = the step.
constexpr kit::frame_layout FAMILY3_SCRIPTED_SEQUENCE_A_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
// One address for each of the seven steps, in table order, followed by the shared exit. They must
// match the addresses held in the step table, because the jump goes by those.
KIT_ENTRIES(family3_scripted_sequence_a, inner(0x09b25a60), inner(0x09b25ae8), inner(0x09b25b28),
            inner(0x09b25be0), inner(0x09b25c18), inner(0x09b25c50), inner(0x09b25c88), inner(0x09b25cb8));
KIT_BODY(family3_scripted_sequence_a) {
  KIT_BEGIN(family3_scripted_sequence_a);
  KIT_FRAME_OPEN(FAMILY3_SCRIPTED_SEQUENCE_A_FRAME);
  reg(R_S0) = reg(R_A0);
  // Other kinds leave before the marks are written, so their fields keep their values.
  if (kind(reg(R_S0)) != 48 && kind(reg(R_S0)) != 86) {
    KIT_CALL_NOADDR(1, family3_enter_action_0_1);
    goto exit;
  }
  sequence_end_marks(reg(R_S0), 5);
  // The step goes into a1 before the jump, and the cases that add one to a1 rely on it.
  reg(R_A1) = step_of(reg(R_S0));
  // Table entries are 4 bytes, so step 2 reads the address at offset 8.
  if (reg(R_A1) < SEQUENCE_A_STEP_COUNT) KIT_JUMP(psp_load_u32(FAMILY3_GROUPS_5_6_SEQUENCE_A_STEPS + 4 * reg(R_A1)));
  goto exit;

  KIT_LABEL(0x09b25a60);
  set_step(reg(R_S0), kit::add(reg(R_A1), 1));
  // Counts the restarts of motion 48 in step 2, so it has to begin at 0.
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP, 0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  // Held at 0 across the size and status calls and set to 1 after the placement.
  psp_store_u8(reg(R_S0) + GAME_ACTOR_BYTE_1555, 0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, actor_reset_size_percent);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(3, actor_set_status);
  place(reg(R_S0), 10335.0f, 0.0f, 9788.0f);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, 0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_SLOPE_HOLD, 2);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ENTRY_REFUSED, 2);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_BYTE_1555, 1);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_COUNTDOWN_698_, 2);
  // Step 1 lowers this before testing it, so its 180th call brings it to 0 and moves on.
  psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 180);
  motion_args(reg(R_S0), 35);
  KIT_CALL_NOADDR(4, actor_set_motion);
  goto exit;

  KIT_LABEL(0x09b25ae8);
  {
    const u32 left = kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), 1);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, left);
    if (kit::as_signed(left) > 0) goto exit;
  }
  set_step(reg(R_S0), step_plus_one(reg(R_S0)));
  motion_args(reg(R_S0), 48);
  KIT_CALL_NOADDR(5, actor_set_motion);
  // Both bytes are stored again on leaving the wait, so they are 2 from here even if something
  // changed them during the 180 frames.
  psp_store_u8(reg(R_S0) + GAME_ACTOR_SLOPE_HOLD, 2);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ENTRY_REFUSED, 2);
  goto exit;

  KIT_LABEL(0x09b25b28);
  // Step 1 started the first play. Substeps 0 and 1 each restart the motion at frame 100, and at
  // substep 2 the third play is cut at frame 46 by motion 34. A substep above 2 matches neither
  // branch and the step waits.
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP) < 2) {
    frame_test_args(reg(R_S0), 100.0f);
    KIT_CALL_NOADDR(6, eboot::animation_frame_reached_test);
    if (!hit()) goto exit;
    psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP, kit::add(psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP), 1));
    motion_args(reg(R_S0), 48);
    KIT_CALL_NOADDR(7, actor_set_motion);
  } else if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP) == 2) {
    frame_test_args(reg(R_S0), 46.0f);
    KIT_CALL_NOADDR(8, eboot::animation_frame_reached_test);
    if (!hit()) goto exit;
    set_step(reg(R_S0), step_plus_one(reg(R_S0)));
    motion_args(reg(R_S0), 34);
    KIT_CALL_NOADDR(9, actor_set_motion);
  }
  goto exit;

  KIT_LABEL(0x09b25be0);
  if (!layer0_ended(reg(R_S0))) goto exit;
  // a1 must still be the step here; a frame test added above this would overwrite it, and
  // step_plus_one would then be needed.
  set_step(reg(R_S0), kit::add(reg(R_A1), 1));
  motion_args(reg(R_S0), 53);
  KIT_CALL_NOADDR(10, actor_set_motion);
  goto exit;

  KIT_LABEL(0x09b25c18);
  if (!layer0_ended(reg(R_S0))) goto exit;
  set_step(reg(R_S0), kit::add(reg(R_A1), 1));
  motion_args(reg(R_S0), 52);
  KIT_CALL_NOADDR(11, actor_set_motion);
  goto exit;

  KIT_LABEL(0x09b25c50);
  // Motion 52 is started a second time once its first play has ended, and the next step no longer
  // waits for a motion.
  if (!layer0_ended(reg(R_S0))) goto exit;
  set_step(reg(R_S0), kit::add(reg(R_A1), 1));
  motion_args(reg(R_S0), 52);
  KIT_CALL_NOADDR(12, actor_set_motion);
  goto exit;

  KIT_LABEL(0x09b25c88);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = SEQUENCE_A_FLAG;
  KIT_CALL_NOADDR(13, eboot::progress_flag_test);
  // The low byte has to be exactly 1. A return of 0x100 therefore counts as not set, and the step
  // asks again on the next call.
  if ((reg(R_V0) & 0xFF) != 1) goto exit;
  // Undoes the 5 written at the top of this same call, so the marks are 0 when the action starts
  // again at (0, 1).
  sequence_end_marks(reg(R_S0), 0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(14, family3_enter_action_0_1);

exit:
  KIT_LABEL(0x09b25cb8);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b25cc8 family3_scripted_sequence_b: a0 = actor (s0). Kinds 67 and 87: placed high in the
// area facing a point it heads for, the drop and the fall to the ground, a chain of motions, then
// (0, 1) once progress flag 332 is set. The step cases are entered with a1 = the step and a2 = 5;
// f20 holds the distance to the point in step 1.
constexpr kit::frame_layout FAMILY3_SCRIPTED_SEQUENCE_B_FRAME{
    80, {{R_RA, 28}, {R_S0, 24}, {kit::float_reg(20), 16}}};
// Thirteen step addresses in order and then the shared exit. A step added or moved has to be
// changed here, in the step table and in the step count together.
KIT_ENTRIES(family3_scripted_sequence_b, inner(0x09b25d3c), inner(0x09b25dfc), inner(0x09b25ec8),
            inner(0x09b25f14), inner(0x09b25f6c), inner(0x09b25fa4), inner(0x09b25fec), inner(0x09b26034),
            inner(0x09b2606c), inner(0x09b260b0), inner(0x09b260ec), inner(0x09b26124), inner(0x09b26190),
            inner(0x09b261c0));
KIT_BODY(family3_scripted_sequence_b) {
  KIT_BEGIN(family3_scripted_sequence_b);
  KIT_FRAME_OPEN(FAMILY3_SCRIPTED_SEQUENCE_B_FRAME);
  reg(R_S0) = reg(R_A0);
  if (kind(reg(R_S0)) != 67 && kind(reg(R_S0)) != 87) {
    KIT_CALL_NOADDR(1, family3_enter_action_0_1);
    goto exit;
  }
  sequence_end_marks(reg(R_S0), 5);
  reg(R_A1) = step_of(reg(R_S0));
  // Steps 1 and 2 store this register into the byte at 1321, so it has to be loaded before the
  // jump.
  reg(R_A2) = 5;
  if (reg(R_A1) < SEQUENCE_B_STEP_COUNT) KIT_JUMP(psp_load_u32(SEQUENCE_B_STEPS + 4 * reg(R_A1)));
  goto exit;

  KIT_LABEL(0x09b25d3c);
  set_step(reg(R_S0), kit::add(reg(R_A1), 1));
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP, 0);
  // Matches the raised placement below; step 3 sets the byte to 0 on landing.
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 2);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_BYTE_1555, 0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, actor_reset_size_percent);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(3, actor_set_status);
  place(reg(R_S0), 10100.0f, 1500.0f, 6580.0f);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, 0);
  // The point has the same height as the placement, so the heading and the distance depend on x
  // and z alone. The actor starts about 2589 units away: 2500 in x and 673 in z.
  vec::store3(reg(R_S0) + GAME_ACTOR_TARGET_POINT, {7600.0f, 1500.0f, 7253.0f});
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
  reg(R_A2) = kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT);
  KIT_CALL_NOADDR(4, yaw_between_points);
  // Only the low 16 bits of the returned heading are kept, so 0xABCD1234 is stored as 0x1234.
  psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, reg(R_V0) & 0xFFFF);
  psp_store_float(reg(R_S0) + GAME_ACTOR_REFERENCE_HEIGHT, 1500.0f);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_COUNTDOWN_1321, 5);
  motion_args(reg(R_S0), 12);
  KIT_CALL_NOADDR(5, actor_set_motion_from_kind_table);
  // The longest time step 1 may take to reach the point; arriving near it ends the step earlier.
  psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 300);
  goto exit;

  KIT_LABEL(0x09b25dfc);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_COUNTDOWN_1321, reg(R_A2));
  {
    const u32 a = reg(R_S0);
    // The height difference is fixed at 0, so being above or below the point does not count as
    // distance.
    const vec::Vec3 d = {psp_load_float(a + GAME_ACTOR_POSITION) - psp_load_float(a + GAME_ACTOR_TARGET_POINT), 0.0f,
                         psp_load_float(a + GAME_ACTOR_POSITION_Z) - psp_load_float(a + GAME_ACTOR_TARGET_POINT + 8)};
    // Kept in f20 because it is needed after the heading call; the frame layout saves and restores
    // that register for the caller.
    guest_regs.f[20] = vec::vsqrt(vec::dot(d, d));
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
  reg(R_A2) = kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT);
  KIT_CALL_NOADDR(6, yaw_between_points);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, reg(R_V0) & 0xFFFF);
  {
    const u32 left = kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), 1);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, left);
    // The step goes on when either the count has run out or the distance is 150 or less. The
    // distance was measured before this frame's heading update, from the same position.
    if (kit::as_signed(left) > 0 && !(guest_regs.f[20] <= 150.0f)) goto exit;
  }
  set_step(reg(R_S0), step_plus_one(reg(R_S0)));
  psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 100);
  motion_args(reg(R_S0), 59);
  KIT_CALL_NOADDR(7, actor_set_motion);
  reg(R_A0) = reg(R_S0);
  // The clearing call comes before the two stores; in the other order it could wipe the speed and
  // acceleration meant for the fall.
  KIT_CALL_NOADDR(8, eboot::actor_clear_velocity_acceleration);
  psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, -50.0f);
  psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION_Y, -5.0f);
  goto exit;

  KIT_LABEL(0x09b25ec8);
  // Held at 5 while the step waits for frame 108, then set to 0 at the drop.
  psp_store_u8(reg(R_S0) + GAME_ACTOR_COUNTDOWN_1321, reg(R_A2));
  frame_test_args(reg(R_S0), 108.0f);
  KIT_CALL_NOADDR(9, eboot::animation_frame_window_test);
  if (!hit()) goto exit;
  set_step(reg(R_S0), step_plus_one(reg(R_S0)));
  // A single jump downwards by 400, for example from 1500 to 1100, before the frame by frame fall
  // of step 3 begins from the lower height.
  psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y) - 400.0f);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_COUNTDOWN_1321, 0);
  goto exit;

  KIT_LABEL(0x09b25f14);
  // Same order as the fall in family3_end_after_fall: move, compare with the ground, then correct
  // the height so an overshoot does not remain.
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_PITCH);
  KIT_CALL_NOADDR(10, actor_move_and_accelerate);
  if (!landed(reg(R_S0))) goto exit;
  land(reg(R_S0));
  set_step(reg(R_S0), step_plus_one(reg(R_S0)));
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  motion_args(reg(R_S0), 11);
  KIT_CALL_NOADDR(11, actor_set_motion);
  // A fixed facing replaces the heading towards the point, which has no further use after the
  // landing.
  psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, 0xD400);
  goto exit;

  KIT_LABEL(0x09b25f6c);
  if (!layer0_ended(reg(R_S0))) goto exit;
  set_step(reg(R_S0), kit::add(reg(R_A1), 1));
  motion_args(reg(R_S0), 52);
  KIT_CALL_NOADDR(12, actor_set_motion);
  goto exit;

  KIT_LABEL(0x09b25fa4);
  // Motion 52 is restarted at frame 40 without waiting for its end. The second play is then left
  // at frame 170 for motion 42.
  frame_test_args(reg(R_S0), 40.0f);
  KIT_CALL_NOADDR(13, eboot::animation_frame_window_test);
  if (!hit()) goto exit;
  // a1 was zeroed for the frame test, so the step is read from the actor again.
  set_step(reg(R_S0), step_plus_one(reg(R_S0)));
  motion_args(reg(R_S0), 52);
  KIT_CALL_NOADDR(14, actor_set_motion);
  goto exit;

  KIT_LABEL(0x09b25fec);
  frame_test_args(reg(R_S0), 170.0f);
  KIT_CALL_NOADDR(15, eboot::animation_frame_window_test);
  if (!hit()) goto exit;
  set_step(reg(R_S0), step_plus_one(reg(R_S0)));
  motion_args(reg(R_S0), 42);
  KIT_CALL_NOADDR(16, actor_set_motion);
  goto exit;

  KIT_LABEL(0x09b26034);
  if (!layer0_ended(reg(R_S0))) goto exit;
  set_step(reg(R_S0), kit::add(reg(R_A1), 1));
  motion_args(reg(R_S0), 40);
  KIT_CALL_NOADDR(17, actor_set_motion);
  goto exit;

  KIT_LABEL(0x09b2606c);
  // Motion 40 is left at this frame for motion 81, where the steps on either side wait for a
  // motion's end.
  frame_test_args(reg(R_S0), 96.0f);
  KIT_CALL_NOADDR(18, eboot::animation_frame_reached_test);
  if (!hit()) goto exit;
  set_step(reg(R_S0), step_plus_one(reg(R_S0)));
  motion_args(reg(R_S0), 81);
  KIT_CALL_NOADDR(19, actor_set_motion);
  goto exit;

  KIT_LABEL(0x09b260b0);
  if (!layer0_ended(reg(R_S0))) goto exit;
  set_step(reg(R_S0), kit::add(reg(R_A1), 1));
  motion_args(reg(R_S0), 44);
  KIT_CALL_NOADDR(20, actor_set_motion);
  // Motion 44 is held by this count and not by its own length: the next step's 40th call starts
  // motion 43.
  psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 40);
  goto exit;

  KIT_LABEL(0x09b260ec);
  {
    const u32 left = kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), 1);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, left);
    if (kit::as_signed(left) > 0) goto exit;
  }
  set_step(reg(R_S0), step_plus_one(reg(R_S0)));
  motion_args(reg(R_S0), 43);
  KIT_CALL_NOADDR(21, actor_set_motion);
  goto exit;

  KIT_LABEL(0x09b26124);
  // The flag is not asked before motion 43 has ended. If it is already set, the sequence finishes
  // at once; otherwise motion 1 plays while step 12 asks on each call.
  if (!layer0_ended(reg(R_S0))) goto exit;
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = SEQUENCE_B_FLAG;
  KIT_CALL_NOADDR(22, eboot::progress_flag_test);
  if ((reg(R_V0) & 0xFF) == 1) goto finish;
  set_step(reg(R_S0), step_plus_one(reg(R_S0)));
  motion_args(reg(R_S0), 1);
  KIT_CALL_NOADDR(23, actor_set_motion);
  goto exit;

  KIT_LABEL(0x09b26190);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = SEQUENCE_B_FLAG;
  KIT_CALL_NOADDR(24, eboot::progress_flag_test);
  if ((reg(R_V0) & 0xFF) != 1) goto exit;
// Shared by steps 11 and 12, so both ways of finding the flag set clear the marks and start the
// action again in the same manner.
finish:
  sequence_end_marks(reg(R_S0), 0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(25, family3_enter_action_0_1);

exit:
  KIT_LABEL(0x09b261c0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
