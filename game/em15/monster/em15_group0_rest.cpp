// The em15 group-0 handlers built on one or two motions: the restoring actions (motions 79 and
// 59 under kind row 1, a twentieth of the hit points back), the timed actions that hold a motion
// for the count in the action timer and then ask for their successor, and the single-motion
// actions. The object lives in s0 across the calls. Main thread only, while em15 is switched in.
#include "game/kit/prelude.h"

#include "kit_gen/em15.h"

#include "game/em15/monster/em15_action_kit.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::em15 {
namespace {

using namespace action;

// Runs each action as a small state machine: a body reads the object's step, does the work of that
// one step and returns, so a step stored now is first acted on at the next call. Arguments travel
// in the guest registers a0 to a3 and f12 and answers come back in v0, so an argument helper must
// run directly before the call it serves. A step is left when layer 0 ends or crosses a frame, or,
// in the timed bodies, when the action timer has run down. The new step is stored before the idle
// call or the successor request that goes with it.
constexpr u32 REACTION_CLASS_RESTORE = 3;
// Passed to actor_set_byte_975 by the two-motion and emitting holds at every call, whatever the
// step, where the two restores and the motion 79 handover pass 3.
constexpr u32 REACTION_CLASS_HOLD = 2;
// Added by the cued restore at every call, not once per action: 100 calls ask for 22200 in all,
// before any clamping by the callee.
constexpr u32 RESTORE_RAISE_1176 = 222;
// Applied to the hit-point maximum by hp_fraction, which reads it as a signed 16-bit value and
// drops the fraction: 1000 gives 50, 20 gives 1 and 19 gives 0.
constexpr f32 RESTORE_FRACTION = 0.05f;
// Gives the limit argument of the regeneration step, truncated in the same way: a maximum of 1001
// gives 500. It is worked out again at every step-2 call, so a changed maximum counts from the
// next one.
constexpr f32 REGEN_CAP_FRACTION = 0.5f;
// Stored in the step timer in step 0 but first counted in step 2, so the opening motion uses up
// none of it. The 9000th call of step 2 still regenerates and then requests the successor.
constexpr u32 REGEN_FRAMES = 9000;
// Crossing this frame is what triggers the handover; if motion 79 ends without the window test
// reporting the crossing, the handler stays in step 1.
constexpr f32 HANDOVER_FRAME = 200.0f;
constexpr u32 EMIT_KIND = 34;
constexpr f32 EMIT_SIZE = 1.6f;
constexpr u32 EMIT_SOUND = 89;
// Compared by remainder, so a count of 0 is a multiple too: a hold started with 300 sounds at 270,
// 135 and 0.
constexpr u32 EMIT_SOUND_PERIOD = 135;
// Shared by the cue sound and the sound of the emitting holds, so a change here moves both.
constexpr u32 SOUND_JOINT = 35;
constexpr u32 HOLD_FLAG = 2;         // byte +1206 while a hold plays
constexpr u32 SPECIAL_DOWN_HOLD = 5;  // byte +1520 while an emitting hold plays

// The frame cues of the cued restore: each row fires once, at the first of its frames that
// layer 0 crosses in this frame.
struct CueRow {
  // Number of valid entries at the front of frames. The unused ones are zero from the initialiser,
  // and a loop that ran over them would test frame 0 as a cue.
  u32 count;
  f32 frames[5];
  // These go to the spawn call in a1 and a2, while size goes in f12.
  u32 point, flags;
  f32 size;
};
// Rows fire from top to bottom, whatever their frame numbers, and the sound is tied to index 0, so
// a row put in front of the first would take the sound over. Frame 170 stands in the first and
// sixth rows: one crossing spawns at point 7 with size 5.0 and again at point 15 with size 1.0.
constexpr CueRow CUE_ROWS[] = {
    {5, {56.0f, 108.0f, 126.0f, 138.0f, 170.0f}, 7, 0, 5.0f},  // with sound 38 at joint 35 first
    {2, {210.0f, 218.0f}, 7, 0, 2.5f},
    {1, {52.0f}, 8, 0, 1.0f},
    {2, {106.0f, 130.0f}, 6, 0, 1.0f},
    {1, {124.0f}, 6, 1, 1.0f},
    {1, {170.0f}, 15, 0, 1.0f},
    {1, {192.0f}, 16, 0, 1.0f},
};
// Kept by hand beside the table. If it is too small the last rows are never tested; if it is too
// large the loop reads past the array.
constexpr u32 CUE_ROW_COUNT = 7;
constexpr u32 CUE_SOUND = 38;

// The emission position of the emitting holds: a quad on the stack frame at +16.
constexpr u32 EMIT_VECTOR = 16;

// Loads the arguments of the frame window test: the animator inside the object, layer 0, and the
// frame as a float in f12, which takes up no integer register. It makes no call itself; the caller
// reads v0 after the test.
void window_args(u32 object, f32 frame) {
  reg(R_A0) = kit::add(object, GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = frame;
}

// Overwrites all four integer argument registers, so it has to come before the arguments of a
// later call are loaded, not between them.
void joint_sound_args(u32 object, u32 sound) {
  reg(R_A0) = object;
  reg(R_A1) = sound;
  reg(R_A2) = SOUND_JOINT;
  reg(R_A3) = 0;
}

}  // namespace

// 0x09d1f528 em15_action_restore_cued
// s1 = the cue row and s2 = the frame within it while the cues are tested.
constexpr kit::frame_layout FRAME_32_RA_S0_S1_S2{32, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
// Plays motion 79 with its cues in step 1 and motion 59 in step 2, then ends in idle. It differs
// from em15_action_restore in more than the cues: it makes the 1176 addition at every call and
// clears bytes 1323 and 1353 at the end, where the other fills the 1172 counter and clears 1324
// and 1352 at the change of motion. The larger frame saves s1 and s2, which the loops need across
// their calls.
KIT_BODY(em15_action_restore_cued) {
  KIT_BEGIN(em15_action_restore_cued);
  KIT_FRAME_OPEN(FRAME_32_RA_S0_S1_S2);
  reg(R_S0) = reg(R_A0);
  // Stands before the step test, so the class is renewed even in step 3, when the idle call has
  // already been made.
  args2(reg(R_S0), REACTION_CLASS_RESTORE);
  KIT_CALL_NOADDR(1, game_task::actor_set_byte_975);
  if (step_of(reg(R_S0)) == 0) {
    // Moves the step to 1 and leaves the registers ready for actor_set_motion, so no other call
    // may come between the two.
    begin_action(reg(R_S0), 79);
    KIT_CALL_NOADDR(2, game_task::actor_set_motion);
    // Row 1 is chosen here for both kind calls and stays through motions 79 and 59; the end of
    // step 2 goes back to row 0. The arguments are loaded again for each call because a callee may
    // overwrite a0 and a1.
    args2(reg(R_S0), 1);
    KIT_CALL_NOADDR(3, game_task::actor_set_1604_from_kind);
    args2(reg(R_S0), 1);
    KIT_CALL_NOADDR(4, game_task::actor_load_kind_params);
  } else if (step_of(reg(R_S0)) == 1) {
    // The indices are kept in s1 and s2 rather than in temporaries, since the window test, the
    // sound and the spawn are all called inside the loops. When nothing is crossed, all 13 frames
    // of the table are tested in one call.
    for (reg(R_S1) = 0; reg(R_S1) < CUE_ROW_COUNT; reg(R_S1) = reg(R_S1) + 1) {
      for (reg(R_S2) = 0; reg(R_S2) < CUE_ROWS[reg(R_S1)].count; reg(R_S2) = reg(R_S2) + 1) {
        window_args(reg(R_S0), CUE_ROWS[reg(R_S1)].frames[reg(R_S2)]);
        KIT_CALL_NOADDR(5, eboot::animation_frame_window_test);
        if (reg(R_V0) != 0) {
          // The sound goes first and uses a0 to a3, so the spawn arguments can only be loaded
          // after it.
          if (reg(R_S1) == 0) {
            joint_sound_args(reg(R_S0), CUE_SOUND);
            KIT_CALL_NOADDR(6, game_task::actor_joint_sound);
          }
          reg(R_A0) = reg(R_S0);
          reg(R_A1) = CUE_ROWS[reg(R_S1)].point;
          reg(R_A2) = CUE_ROWS[reg(R_S1)].flags;
          guest_regs.f[12] = CUE_ROWS[reg(R_S1)].size;
          KIT_CALL_NOADDR(7, game_sub::spawn_class14_at_entity_point);
          // Leaves the frame loop only. A row with two crossed frames, such as 56 and 108 in one
          // call, therefore fires once, and the rows below it are still tested.
          break;
        }
      }
    }
    // Asked after the cues, so that a cue crossed in the very call in which the motion ends still
    // fires. From step 2 on the table is not read.
    if (layer0_ended(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      motion_args(reg(R_S0), 59);
      KIT_CALL_NOADDR(8, game_task::actor_set_motion);
      // Added once, because the step has already moved to 2. With a maximum from 0 to 19 the
      // amount is 0.
      args2(reg(R_S0), hp_fraction(reg(R_S0), RESTORE_FRACTION));
      KIT_CALL_NOADDR(9, game_task::actor_add_hp_clamped);
    }
  } else if (step_of(reg(R_S0)) == 2 && layer0_ended(reg(R_S0))) {
    // No branch handles step 3, so if this body is called again after the idle call, the closing
    // calls are not repeated.
    set_step(reg(R_S0), 3);
    // Puts both kind calls back to row 0 before idle is entered, reversing the choice made in step
    // 0.
    args2(reg(R_S0), 0);
    KIT_CALL_NOADDR(10, game_task::actor_set_1604_from_kind);
    args2(reg(R_S0), 0);
    KIT_CALL_NOADDR(11, game_task::actor_load_kind_params);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(12, game_task::actor_clear_bytes_1323_1353);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(13, em15_action_end_idle);
  }
  // Lies outside the step chain and so runs in every step: after the start in step 0, after the
  // idle call on the closing step, and again in step 3.
  args2(reg(R_S0), RESTORE_RAISE_1176);
  KIT_CALL_NOADDR(14, game_task::actor_add_clamped_1176);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d20138 em15_action_restore
KIT_BODY(em15_action_restore) {
  KIT_BEGIN(em15_action_restore);
  KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);
  ::game::reg(R_S0) = ::game::reg(R_A0);
  // The path is the same as in the cued restore, steps 0 to 3 with motions 79 and 59, so a change
  // to the shared steps has to be weighed for both bodies.
  args2(reg(R_S0), REACTION_CLASS_RESTORE);
  KIT_CALL_NOADDR(1, game_task::actor_set_byte_975);
  if (step_of(reg(R_S0)) == 0) {
    begin_action(reg(R_S0), 79);
    KIT_CALL_NOADDR(2, game_task::actor_set_motion);
    args2(reg(R_S0), 1);
    KIT_CALL_NOADDR(3, game_task::actor_set_1604_from_kind);
    args2(reg(R_S0), 1);
    KIT_CALL_NOADDR(4, game_task::actor_load_kind_params);
  } else if (step_of(reg(R_S0)) == 1) {
    // Until layer 0 ends, step 1 makes no call beyond the class byte above; the motion change, the
    // counter and the hit points all wait for this one moment.
    if (layer0_ended(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      motion_args(reg(R_S0), 59);
      KIT_CALL_NOADDR(5, game_task::actor_set_motion);
      // The counter's own limit is passed as the amount, so a single clamped addition is enough to
      // fill it: a limit of 0x1234 adds 0x1234.
      args2(reg(R_S0), psp_load_u32(reg(R_S0) + GAME_ACTOR_COUNTER_A_LIMIT));
      KIT_CALL_NOADDR(6, game_task::actor_add_clamped_1172);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(7, game_task::actor_clear_bytes_1324_1352);
      // The same twentieth as in the cued restore, so a maximum of 400 adds 20, once per action.
      args2(reg(R_S0), hp_fraction(reg(R_S0), RESTORE_FRACTION));
      KIT_CALL_NOADDR(8, game_task::actor_add_hp_clamped);
    }
  } else if (step_of(reg(R_S0)) == 2 && layer0_ended(reg(R_S0))) {
    // Stored before the closing calls, so they are made once. Unlike the cued restore, no bytes
    // are cleared here; that was done when motion 59 began.
    set_step(reg(R_S0), 3);
    args2(reg(R_S0), 0);
    KIT_CALL_NOADDR(9, game_task::actor_set_1604_from_kind);
    args2(reg(R_S0), 0);
    KIT_CALL_NOADDR(10, game_task::actor_load_kind_params);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(11, em15_action_end_idle);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1f920 em15_action_motion79_to_0_40
// Motion 79 up to frame 200, then action (0, 40, 4), asked again while the control flag is set.
KIT_BODY(em15_action_motion79_to_0_40) {
  KIT_BEGIN(em15_action_motion79_to_0_40);
  KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);
  ::game::reg(R_S0) = ::game::reg(R_A0);
  args2(reg(R_S0), REACTION_CLASS_RESTORE);
  KIT_CALL_NOADDR(1, game_task::actor_set_byte_975);
  if (step_of(reg(R_S0)) == 0) {
    // Starts exactly as the restores do, but no hit points or counters are changed later on, and
    // kind row 1 is not set back before the successor is requested.
    begin_action(reg(R_S0), 79);
    KIT_CALL_NOADDR(2, game_task::actor_set_motion);
    args2(reg(R_S0), 1);
    KIT_CALL_NOADDR(3, game_task::actor_set_1604_from_kind);
    args2(reg(R_S0), 1);
    KIT_CALL_NOADDR(4, game_task::actor_load_kind_params);
  } else if (step_of(reg(R_S0)) == 1) {
    window_args(reg(R_S0), HANDOVER_FRAME);
    KIT_CALL_NOADDR(5, eboot::animation_frame_window_test);
    // Takes only the answer 1 as a crossing, while the cue loop accepts any non-zero value. A
    // change to what the window test returns would touch the two differently.
    if (reg(R_V0) == 1) {
      // Stored before the request, so that it cannot overwrite a step that the request itself
      // might set. If the action stays selected, the next call goes to the repeating branch.
      set_step(reg(R_S0), 2);
      KIT_CALL_TO_NOADDR(6, request(reg(R_S0), 0, 40, 4));
    }
  } else if (step_of(reg(R_S0)) == 2 && controlled(reg(R_S0))) {
    // The first request above ignores the control flag; the repeats made here depend on it, and
    // without it step 2 waits.
    KIT_CALL_TO_NOADDR(7, request(reg(R_S0), 0, 40, 4));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1fa30 em15_action_motion59_to_idle
// Lets the running motion finish under kind row 0, then plays motion 59 and ends in idle.
KIT_BODY(em15_action_motion59_to_idle) {
  KIT_BEGIN(em15_action_motion59_to_idle);
  KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);
  ::game::reg(R_S0) = ::game::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    // The step is stored directly instead of through begin_action, because no motion starts here:
    // the one already playing carries on, and the ground byte is left as it was.
    set_step(reg(R_S0), 1);
    args2(reg(R_S0), 0);
    KIT_CALL_NOADDR(1, game_task::actor_set_1604_from_kind);
    args2(reg(R_S0), 0);
    KIT_CALL_NOADDR(2, game_task::actor_load_kind_params);
  } else if (step_of(reg(R_S0)) == 1) {
    // This is the end of the motion that was playing when the action began, not of one started by
    // this body, so if it has already ended, motion 59 starts on the second call.
    if (layer0_ended(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      motion_args(reg(R_S0), 59);
      KIT_CALL_NOADDR(3, game_task::actor_set_motion);
    }
  } else if (step_of(reg(R_S0)) == 2 && layer0_ended(reg(R_S0))) {
    // Idle is entered without another kind call, since row 0 has been in force since step 0.
    set_step(reg(R_S0), 3);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, em15_action_end_idle);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The two-motion timed holds: an opening motion to its end, then the held motion for the count
// (9000 and a slow regeneration toward half the hit points where PERIOD is non-zero), then the
// successor (0, INDEX, 4), asked again while the control flag is set. CLEAR_1350 clears the
// low-health latch before the first request.
#define EM15_TIMED_HOLD(F, OPENING, HELD, PERIOD, INDEX, CLEAR_1350)                 \
  KIT_BODY(F) {                                                                     \
    KIT_BEGIN(F);                                                                   \
    KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);                             \
    ::game::reg(R_S0) = ::game::reg(R_A0);                                          \
    args2(reg(R_S0), REACTION_CLASS_HOLD);                                          \
    KIT_CALL_NOADDR(1, game_task::actor_set_byte_975);                              \
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, HOLD_FLAG);                    \
    if (step_of(reg(R_S0)) == 0) {                                                  \
      begin_action(reg(R_S0), OPENING);                                             \
      KIT_CALL_NOADDR(2, game_task::actor_set_motion);                              \
      args2(reg(R_S0), 1);                                                          \
      KIT_CALL_NOADDR(3, game_task::actor_load_kind_params);                        \
      if (PERIOD != 0) psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, REGEN_FRAMES); \
    } else if (step_of(reg(R_S0)) == 1) {                                           \
      if (layer0_ended(reg(R_S0))) {                                                \
        set_step(reg(R_S0), 2);                                                     \
        motion_args(reg(R_S0), HELD);                                               \
        KIT_CALL_NOADDR(4, game_task::actor_set_motion);                            \
      }                                                                             \
    } else if (step_of(reg(R_S0)) == 2) {                                           \
      if (PERIOD != 0) {                                                            \
        reg(R_A0) = reg(R_S0);                                                      \
        reg(R_A1) = 1;                                                              \
        reg(R_A2) = hp_fraction(reg(R_S0), REGEN_CAP_FRACTION);                     \
        reg(R_A3) = PERIOD;                                                         \
        KIT_CALL_NOADDR(5, game_task::actor_hp_regen_step);                         \
      }                                                                             \
      if (!timer_running(reg(R_S0))) {                                              \
        set_step(reg(R_S0), 3);                                                     \
        if (CLEAR_1350) {                                                           \
          reg(R_A0) = reg(R_S0);                                                    \
          KIT_CALL_NOADDR(6, game_task::actor_clear_byte_1350);                     \
        }                                                                           \
        KIT_CALL_TO_NOADDR(7, request(reg(R_S0), 0, INDEX, 4));                     \
      }                                                                             \
    } else if (step_of(reg(R_S0)) == 3 && controlled(reg(R_S0))) {                  \
      KIT_CALL_TO_NOADDR(8, request(reg(R_S0), 0, INDEX, 4));                       \
    }                                                                               \
    KIT_FRAME_RETURN();                                                             \
    KIT_END();                                                                      \
  }

// 0x09d1fae8 em15_action_timed_regen_to_0_23
EM15_TIMED_HOLD(em15_action_timed_regen_to_0_23, 32, 31, 12, 23, true)

// 0x09d1fc60 em15_action_timed_to_0_24
EM15_TIMED_HOLD(em15_action_timed_to_0_24, 38, 34, 0, 24, false)

// 0x09d1fd98 em15_action_timed_regen_to_0_24
EM15_TIMED_HOLD(em15_action_timed_regen_to_0_24, 39, 34, 5, 24, false)

// 0x09d20288 em15_action_timed_to_0_28
EM15_TIMED_HOLD(em15_action_timed_to_0_28, 38, 34, 0, 28, false)

// The emitting holds: motion 97 for the count, then the successor (4, INDEX, 3); in every frame
// the state-phase emission and, on counts that are multiples of 135, a joint sound.
// The emission vector lives in the 48-byte frame at +16 (ra at +44, s0 at +40).
constexpr kit::frame_layout EM15_EMITTING_HOLD_FRAME{48, {{R_RA, 44}, {R_S0, 40}}};
// The emission and the sound test follow the step chain, so they run in every step, even an
// unhandled one. The sound test sees the timer after this call's countdown: a count of 136 is
// lowered to 135 and sounds at once. Step 2 no longer counts, so a timer resting at 0 sounds at
// every call until the successor takes over. The division is signed and its remainder is read from
// hi: -135 leaves 0 and sounds, -134 does not. The vector is written anew at each call because it
// lives in the stack frame.
#define EM15_EMITTING_HOLD(F, INDEX)                                                  \
  KIT_BODY(F) {                                                                       \
    KIT_BEGIN(F);                                                                     \
    KIT_FRAME_OPEN(EM15_EMITTING_HOLD_FRAME);                                         \
    reg(R_S0) = reg(R_A0);                                                            \
    args2(reg(R_S0), REACTION_CLASS_HOLD);                                            \
    KIT_CALL_NOADDR(1, game_task::actor_set_byte_975);                                \
    psp_store_u8(reg(R_S0) + GAME_ACTOR_SPECIAL_DOWN, SPECIAL_DOWN_HOLD);             \
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, HOLD_FLAG);                      \
    if (step_of(reg(R_S0)) == 0) {                                                    \
      begin_action(reg(R_S0), 97);                                                    \
      KIT_CALL_NOADDR(2, game_task::actor_set_motion);                                \
      args2(reg(R_S0), 1);                                                            \
      KIT_CALL_NOADDR(3, game_task::actor_load_kind_params);                          \
    } else if (step_of(reg(R_S0)) == 1) {                                             \
      if (!timer_running(reg(R_S0))) {                                                \
        set_step(reg(R_S0), 2);                                                       \
        KIT_CALL_TO_NOADDR(4, request(reg(R_S0), 4, INDEX, 3));                       \
      }                                                                               \
    } else if (step_of(reg(R_S0)) == 2 && controlled(reg(R_S0))) {                    \
      KIT_CALL_TO_NOADDR(5, request(reg(R_S0), 4, INDEX, 3));                         \
    }                                                                                 \
    {                                                                                 \
      const u32 vector = kit::add(reg(R_SP), EMIT_VECTOR);                            \
      psp_store_float(vector, 0.0f);                                                  \
      psp_store_float(vector + 4, 10.0f);                                             \
      psp_store_float(vector + 8, 140.0f);                                            \
      reg(R_A0) = reg(R_S0);                                                          \
      reg(R_A1) = EMIT_KIND;                                                          \
      reg(R_A2) = vector;                                                             \
      guest_regs.f[12] = EMIT_SIZE;                                                   \
    }                                                                                 \
    KIT_CALL_NOADDR(6, game_task::behaviour_call_by_state_phase);                     \
    kit::div(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), EMIT_SOUND_PERIOD);     \
    if (guest_regs.hi == 0) {                                                         \
      joint_sound_args(reg(R_S0), EMIT_SOUND);                                        \
      KIT_CALL_NOADDR(7, game_task::actor_joint_sound);                               \
    }                                                                                 \
    KIT_FRAME_RETURN();                                                               \
    KIT_END();                                                                        \
  }

// 0x09d203c0 em15_action_timed_emit_to_4_15
EM15_EMITTING_HOLD(em15_action_timed_emit_to_4_15, 15)

// 0x09d20520 em15_action_timed_emit_to_4_16
EM15_EMITTING_HOLD(em15_action_timed_emit_to_4_16, 16)

// 0x09d20680 em15_action_timed_to_3_13
// Motion 1 for the count, then action (3, 13, 1), asked again while the control flag is set.
KIT_BODY(em15_action_timed_to_3_13) {
  KIT_BEGIN(em15_action_timed_to_3_13);
  KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);
  ::game::reg(R_S0) = ::game::reg(R_A0);
  // Both fields are written in every step, including those no branch handles, so a value stored
  // there between two calls lasts only until the next one.
  psp_store_u8(reg(R_S0) + GAME_ACTOR_AREA_POINT_BLOCK, 5);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_SCAN_HOLD, 2);
  if (step_of(reg(R_S0)) == 0) {
    // No kind row is loaded in this body, unlike in the other timed ones, so the row already in
    // force stays.
    begin_action(reg(R_S0), 1);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  } else if (step_of(reg(R_S0)) == 1) {
    // Asking also counts: 2 becomes 1 and the hold goes on, 1 becomes 0 and it ends, and a start
    // at 0 or below ends it at once. A second query in the same call would shorten the hold.
    if (!timer_running(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      KIT_CALL_TO_NOADDR(2, request(reg(R_S0), 3, 13, 1));
    }
  } else if (step_of(reg(R_S0)) == 2 && controlled(reg(R_S0))) {
    // Repeats the request of step 1 with the same three values; the two must be changed together,
    // or a repeat would ask for a different action.
    KIT_CALL_TO_NOADDR(3, request(reg(R_S0), 3, 13, 1));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// A motion to its end, then idle; WITH_FLAGS also clears collision bit 2 at the start.
#define EM15_MOTION_TO_IDLE(F, RECORD, WITH_FLAGS)                    \
  KIT_BODY(F) {                                                       \
    KIT_BEGIN(F);                                                     \
    KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);               \
    ::game::reg(R_S0) = ::game::reg(R_A0);                            \
    if (step_of(reg(R_S0)) == 0) {                                    \
      set_step(reg(R_S0), 1);                                         \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);                 \
      if (WITH_FLAGS) clear_collision_bit_2(reg(R_S0));               \
      motion_args(reg(R_S0), RECORD);                                 \
      KIT_CALL_NOADDR(1, game_task::actor_set_motion);                \
    } else if (step_of(reg(R_S0)) == 1 && layer0_ended(reg(R_S0))) {  \
      set_step(reg(R_S0), 2);                                         \
      reg(R_A0) = reg(R_S0);                                          \
      KIT_CALL_NOADDR(2, em15_action_end_idle);                       \
    }                                                                 \
    KIT_FRAME_RETURN();                                               \
    KIT_END();                                                        \
  }

// 0x09d1f8a0 em15_action_motion51_to_idle
EM15_MOTION_TO_IDLE(em15_action_motion51_to_idle, 51, true)

// 0x09d1ff08 em15_action_motion62_to_idle
EM15_MOTION_TO_IDLE(em15_action_motion62_to_idle, 62, false)

// A motion under kind row 0 to its end, holding the gauge-event byte at 2, then action (0, 25, 4),
// asked again while the control flag is set.
#define EM15_MOTION_TO_0_25(F, RECORD)                                            \
  KIT_BODY(F) {                                                                   \
    KIT_BEGIN(F);                                                                 \
    KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);                           \
    ::game::reg(R_S0) = ::game::reg(R_A0);                                        \
    if (step_of(reg(R_S0)) == 0) {                                                \
      set_step(reg(R_S0), 1);                                                     \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);                             \
      motion_args(reg(R_S0), RECORD);                                             \
      KIT_CALL_NOADDR(1, game_task::actor_set_motion);                            \
      args2(reg(R_S0), 0);                                                        \
      KIT_CALL_NOADDR(2, game_task::actor_load_kind_params);                      \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, HOLD_FLAG);                \
    } else if (step_of(reg(R_S0)) == 1) {                                         \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, HOLD_FLAG);                \
      if (layer0_ended(reg(R_S0))) {                                              \
        set_step(reg(R_S0), 2);                                                   \
        psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 0);                      \
        KIT_CALL_TO_NOADDR(3, request(reg(R_S0), 0, 25, 4));                      \
      }                                                                           \
    } else if (step_of(reg(R_S0)) == 2 && controlled(reg(R_S0))) {                \
      KIT_CALL_TO_NOADDR(4, request(reg(R_S0), 0, 25, 4));                        \
    }                                                                             \
    KIT_FRAME_RETURN();                                                           \
    KIT_END();                                                                    \
  }

// 0x09d1ff78 em15_action_motion33_to_0_25
EM15_MOTION_TO_0_25(em15_action_motion33_to_0_25, 33)

// 0x09d20058 em15_action_motion37_to_0_25
EM15_MOTION_TO_0_25(em15_action_motion37_to_0_25, 37)

}  // namespace game::em15
