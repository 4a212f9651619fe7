// ResidentActorA's action sets 0, 1 and 2: the single-motion actions that end in
// the actor core's decision, the signal action, the two-motion wait, the turns, the facing action
// and the two curve leaps. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include <cmath>

#include "game/game_task/resident_families_2_3/resident_2_3.h"
#include "game_records/game_task/resident_actor_a.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 LAYER0_PLAYING = 1;
// The mask value is 2, so flags of 0xF become 0xD once it is cleared. The other flags must
// survive.
constexpr u32 COLLISION_BIT_2 = 2;
constexpr f32 SIGNAL_FRAME = 40.0f;
constexpr f32 SIGNAL_RADIUS = 1000.0f;
// Guest stack layout in bytes: the saved registers sit at 4 to 15 and the 16-byte quad fills 16 to
// 31, so the two do not overlap. Enlarging either one means changing the frame size as well.
constexpr u32 SIGNAL_FRAME_SIZE = 32, SIGNAL_QUAD = 16;
// A stack frame size in bytes, not a motion frame number like SIGNAL_FRAME.
constexpr u32 FACE_FRAME = 80;
// Compared with a strict less-than on the x-z distance, so an actor exactly 100 units away is no
// longer near.
constexpr f32 FACE_NEAR = 100.0f;
// Counted in calls of the facing action after its starting call. The comparison is inclusive: 61
// calls make a long turn, 60 do not.
constexpr u32 FACE_LONG_TURN = 61;
constexpr u32 LANDING_MOTION = 5;

// Looks at bit 0 of the layer flags and ignores the rest. The actions ask this on a call after the
// one that started the motion, so the answer belongs to the new motion and not to the one before
// it.
bool layer0_ended(u32 actor) { return (psp_load_u16(actor + GAME_ACTOR_LAYER_FLAGS) & LAYER0_PLAYING) == 0; }

// Reads, masks and writes back the whole word. It works on memory and leaves the guest registers
// alone, which is why callers can still rely on a0 holding the actor afterwards.
void clear_collision_bit_2(u32 actor) {
  psp_store_u32(actor + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(actor + GAME_ACTOR_COLLISION_FLAGS) & ~COLLISION_BIT_2);
}

}  // namespace

// A single-motion action: step 0 starts the motion record (not when layer 0 already plays GUARD),
// step 1 waits for ENDED and then, with AT_END done, leaves through the actor core's decision
// (LEAVES) or stays. s0 = the actor in a 16-byte frame.
constexpr kit::frame_layout RESA_MOTION_ACTION_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
// The arguments are pasted as text after s0 is loaded, so they may read the actor through s0.
// ON_ENTRY runs on every call, whatever the step; AFTER_START runs in step 0 even when GUARD
// skipped the start; AT_END runs before the decision, so it can undo what ON_ENTRY wrote in the
// same call. A GUARD of 0 means the motion is started unconditionally. The step byte stays 1 at
// the end, so if the action is not replaced, the next call tests ENDED and acts again. Steps above
// 1 do nothing but ON_ENTRY.
#define RESA_MOTION_ACTION(F, RECORD, CLEAR_AIR, GUARD, ON_ENTRY, AFTER_START, ENDED, AT_END, LEAVES) \
  KIT_BODY(F) {                                                                                      \
    KIT_ENTER(F);                                                                                    \
    KIT_FRAME_OPEN(RESA_MOTION_ACTION_FRAME);                                                        \
    reg(R_S0) = reg(R_A0);                                                                           \
    ON_ENTRY;                                                                                        \
    if (psp_load_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES) == 0) {                                      \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 1);                                           \
      if (CLEAR_AIR) psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);                                 \
      if ((GUARD) == 0 || psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID) != (GUARD)) {               \
        reg(R_A0) = reg(R_S0);                                                                       \
        reg(R_A1) = (RECORD);                                                                        \
        reg(R_A2) = 0;                                                                               \
        reg(R_A3) = 0;                                                                               \
        KIT_CALL_NOADDR(1, actor_set_motion);                                                        \
      }                                                                                              \
      AFTER_START;                                                                                   \
    } else if (psp_load_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES) == 1 && (ENDED)) {                   \
      AT_END;                                                                                        \
      if (LEAVES) {                                                                                  \
        reg(R_A0) = reg(R_S0);                                                                       \
        KIT_CALL_NOADDR(2, resident_a_enter_action_0_1);                                             \
      }                                                                                              \
    }                                                                                                \
    KIT_FRAME_RETURN();                                                                              \
  }

// Fills a statement slot of the macro above without effect; the macro supplies the semicolon.
#define RESA_NOTHING ((void)0)
// Expands inside the action body, so it needs s0 to hold the actor and is evaluated afresh on each
// call in step 1.
#define RESA_LAYER0_ENDED layer0_ended(reg(R_S0))

// 0x09b16fa0 resident_a_set0_no_action
KIT_BODY(resident_a_set0_no_action) {
  // Calls nothing and leaves the step byte alone, so an actor in this action stays as it is until
  // something else changes its action.
  KIT_ENTER(resident_a_set0_no_action);
  KIT_RETURN();
}

// 0x09b16fa8 resident_a_set0_hold_motion1: once motion 1 has stopped, asks for a decision on
// every call without leaving the action.
RESA_MOTION_ACTION(resident_a_set0_hold_motion1, 1, true, 1001, RESA_NOTHING, RESA_NOTHING, RESA_LAYER0_ENDED,
                   psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 1), false)
// 0x09b17020 resident_a_set0_motion50
RESA_MOTION_ACTION(resident_a_set0_motion50, 50, true, 0, RESA_NOTHING, RESA_NOTHING, RESA_LAYER0_ENDED, RESA_NOTHING,
                   true)
// 0x09b171d0 resident_a_set0_motion52_a
RESA_MOTION_ACTION(resident_a_set0_motion52_a, 52, true, 0, RESA_NOTHING, RESA_NOTHING, RESA_LAYER0_ENDED,
                   RESA_NOTHING, true)
// 0x09b17248 resident_a_set0_motion11_a
RESA_MOTION_ACTION(resident_a_set0_motion11_a, 11, true, 0, RESA_NOTHING, RESA_NOTHING, RESA_LAYER0_ENDED,
                   RESA_NOTHING, true)
// 0x09b172b8 resident_a_set0_motion39_a
RESA_MOTION_ACTION(resident_a_set0_motion39_a, 39, true, 0, RESA_NOTHING,
                   psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1), RESA_LAYER0_ENDED, RESA_NOTHING, true)
// 0x09b174c0 resident_a_set0_motion39_b: +1206 is 2 on every call of the action, 0 at its end.
RESA_MOTION_ACTION(resident_a_set0_motion39_b, 39, true, 0, psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 2),
                   RESA_NOTHING, RESA_LAYER0_ENDED, psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 0), true)
// 0x09b17540 resident_a_set0_motion42: ends when the hold time has run out, whatever the motion.
RESA_MOTION_ACTION(resident_a_set0_motion42, 42, true, 1042, RESA_NOTHING, RESA_NOTHING,
                   psp_load_u16(reg(R_S0) + GAME_ACTOR_HOLD_TIME) == 0, RESA_NOTHING, true)
// 0x09b175b8 resident_a_set0_motion11_b
RESA_MOTION_ACTION(resident_a_set0_motion11_b, 11, false, 0, RESA_NOTHING, RESA_NOTHING, RESA_LAYER0_ENDED,
                   RESA_NOTHING, true)
// 0x09b17628 resident_a_set0_motion12
RESA_MOTION_ACTION(resident_a_set0_motion12, 12, false, 0, RESA_NOTHING, RESA_NOTHING, RESA_LAYER0_ENDED,
                   RESA_NOTHING, true)
// 0x09b17698 resident_a_set0_motion52_b
RESA_MOTION_ACTION(resident_a_set0_motion52_b, 52, true, 0, RESA_NOTHING, RESA_NOTHING, RESA_LAYER0_ENDED,
                   RESA_NOTHING, true)
// 0x09b17708 resident_a_set0_motion52_c
RESA_MOTION_ACTION(resident_a_set0_motion52_c, 52, true, 0, RESA_NOTHING, RESA_NOTHING, RESA_LAYER0_ENDED,
                   RESA_NOTHING, true)
// 0x09b17ae8 resident_a_set1_motion8
RESA_MOTION_ACTION(resident_a_set1_motion8, 8, true, 0, RESA_NOTHING, RESA_NOTHING, RESA_LAYER0_ENDED, RESA_NOTHING,
                   true)
// 0x09b17b60 resident_a_set1_motion9
RESA_MOTION_ACTION(resident_a_set1_motion9, 9, false, 0, RESA_NOTHING, RESA_NOTHING, RESA_LAYER0_ENDED, RESA_NOTHING,
                   true)
// 0x09b17bd8 resident_a_set1_motion10
RESA_MOTION_ACTION(resident_a_set1_motion10, 10, true, 0, RESA_NOTHING, RESA_NOTHING, RESA_LAYER0_ENDED,
                   RESA_NOTHING, true)

// 0x09b17090 resident_a_set0_signal_motion51: a0 = actor (s0). From frame 40 of motion 51 the
// actor's SignalRecord is entered in the signal table on every call; the end of the motion takes
// every copy out again and leaves the action.
constexpr kit::frame_layout RESIDENT_A_SET0_SIGNAL_MOTION51_FRAME{
    SIGNAL_FRAME_SIZE, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
// Step 0 starts the motion and step 1 does the rest: refresh and enter the record while the frame
// test holds, then check for the end of the motion. Both parts can happen in one call, in that
// order, so a record entered on the last call is also removed on it. Other step values do nothing.
KIT_BODY(resident_a_set0_signal_motion51) {
  KIT_ENTER(resident_a_set0_signal_motion51);
  KIT_FRAME_OPEN(RESIDENT_A_SET0_SIGNAL_MOTION51_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 step = psp_load_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES);
    if (step == 0) {
      // The step is advanced before the motion starts, so the start happens once per run of the
      // action.
      psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 1);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
      // a0 still holds the actor from entry, since nothing has been called yet; only the remaining
      // arguments are loaded.
      reg(R_A1) = 51;
      reg(R_A2) = 0;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(1, actor_set_motion);
      // Leaves before the frame and end tests, which first apply on the next call.
      goto done;
    }
    if (step != 1) goto done;
  }
  // The test takes the animator embedded in the actor, not the actor itself, with 0 in a1 and the
  // frame number as a float in f12.
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = SIGNAL_FRAME;
  KIT_CALL_NOADDR(2, eboot::animation_frame_reached_test);
  if (reg(R_V0) != 0) {
    // Kept in s1 because the record address is used both to fill the record and as the argument of
    // the add.
    reg(R_S1) = kit::add(reg(R_S0), RESIDENT_ACTOR_A_SIGNAL_RECORD);
    {
      // The position is built as four words on the guest stack and then copied into the record.
      // The fourth word is set to 0, so a stale value there does not survive.
      const u32 quad = kit::add(reg(R_SP), SIGNAL_QUAD);
      // Copies x, y and z as raw words, so their bit patterns arrive unchanged.
      for (u32 i = 0; i < 12; i += 4) psp_store_u32(quad + i, psp_load_u32(reg(R_S0) + GAME_ACTOR_POSITION + i));
      psp_store_u32(quad + 12, 0);
      for (u32 i = 0; i < 16; i += 4) psp_store_u32(reg(R_S1) + i, psp_load_u32(quad + i));
    }
    // Radius, area and category are written before the add, so the table call sees a complete
    // record. The area is read from the actor again each time and follows it if it changes.
    psp_store_float(reg(R_S0) + RESIDENT_ACTOR_A_SIGNAL_RADIUS, SIGNAL_RADIUS);
    psp_store_u16(reg(R_S0) + RESIDENT_ACTOR_A_SIGNAL_AREA, psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA));
    psp_store_u8(reg(R_S0) + RESIDENT_ACTOR_A_SIGNAL_CATEGORY, 0);
    // The table address is read from the global at each use, here and for the removal, and is not
    // kept between calls.
    reg(R_A0) = psp_load_u32(TASK_ACTOR_SLOTS_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(3, slot_table_add);
    // Remembers that at least one add was made, which is what the end of the motion checks before
    // it removes anything.
    psp_store_u8(reg(R_S0) + RESIDENT_ACTOR_A_SIGNAL_ENTERED, 1);
  }
  // Reached whether or not the frame test held, so a motion that stops before frame 40 still ends
  // the action.
  if (!layer0_ended(reg(R_S0))) goto done;
  // Without an earlier add there is nothing to take out and the removal is skipped. Clearing the
  // byte afterwards lets the next run of the action start from a clean state.
  if (psp_load_u8(reg(R_S0) + RESIDENT_ACTOR_A_SIGNAL_ENTERED) != 0) {
    reg(R_A0) = psp_load_u32(TASK_ACTOR_SLOTS_PTR);
    reg(R_A1) = kit::add(reg(R_S0), RESIDENT_ACTOR_A_SIGNAL_RECORD);
    KIT_CALL_NOADDR(4, slot_table_remove);
    psp_store_u8(reg(R_S0) + RESIDENT_ACTOR_A_SIGNAL_ENTERED, 0);
  }
  // a0 is loaded again because the calls above may have overwritten it.
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, resident_a_enter_action_0_1);
done:
  KIT_FRAME_RETURN();
}

// 0x09b17338 resident_a_set0_motion43_44_wait: a0 = actor (s0), a1 = variant (s1). Motions 43 and
// 44, the countdown, then the mode-4 change to (0, 8), or (0, 14) for variant 1, asked again on
// every call once the actor core's flag is set.
constexpr kit::frame_layout RESIDENT_A_SET0_MOTION43_44_WAIT_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
// Step 0 plays motion 43, step 1 waits for it and starts motion 44, step 2 counts the timer down
// and makes the first request, and step 3 repeats the request while the actor core's flag is set.
// Motion 44 itself is not waited for; the timer decides. The timer is only counted down here, so
// it must hold its start value before step 2.
KIT_BODY(resident_a_set0_motion43_44_wait) {
  KIT_ENTER(resident_a_set0_motion43_44_wait);
  KIT_FRAME_OPEN(RESIDENT_A_SET0_MOTION43_44_WAIT_FRAME);
  reg(R_S0) = reg(R_A0);
  // The variant must be saved before a1 is reused for the constant 2 on the next line.
  reg(R_S1) = reg(R_A1);
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(1, actor_set_byte_975);
  // Written on each call, in any step, and not cleared again by this action.
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 2);
  {
    const u32 step = psp_load_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES);
    if (step == 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 1);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 43;
      reg(R_A2) = 0;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(2, actor_set_motion);
      // Set once, with the start of motion 43; this action does not reset it.
      psp_store_u8(reg(R_S0) + RESIDENT_ACTOR_A_BLINK_HOLD, 1);
      goto done;
    }
    if (step == 1) {
      // While motion 43 still plays, the step stays 1 and the call ends. Otherwise motion 44
      // starts here and the countdown begins on the next call.
      if (layer0_ended(reg(R_S0))) {
        psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 2);
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = 44;
        reg(R_A2) = 0;
        reg(R_A3) = 0;
        KIT_CALL_NOADDR(3, actor_set_motion);
      }
      goto done;
    }
    if (step == 2) {
      // Counts down before testing: a timer of 2 becomes 1 and waits, and 1 becomes 0 and asks in
      // the same call.
      const u32 left = kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), 1);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, left);
      // The signed test makes a timer that is already 0 or negative ask at once: 0 wraps to
      // 0xFFFFFFFF, which reads as -1. An unsigned test would wait for billions of calls.
      if (kit::as_signed(left) > 0) goto done;
      // The step moves on before the request, so if the action is not changed, later calls take
      // the step 3 path and do not count down again.
      psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 3);
      // Jumps past the flag test below, so the first request is made whatever the actor core's
      // flag says.
      goto ask;
    }
    if (step != 3 || psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) == 0) goto done;
  }
ask:
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  // The whole register is compared with 0, so any nonzero variant, even 0x100, selects action 14.
  reg(R_A2) = reg(R_S1) == 0 ? 8 : 14;
  reg(R_A3) = 4;
  // The target function is looked up from the actor at the time of the call, so the change goes
  // through whatever function this actor uses.
  KIT_CALL_TO_NOADDR(4, resident::action_change_of(reg(R_S0)));
done:
  KIT_FRAME_RETURN();
}

// The two turn-on-the-spot actions: the record's turning motions until the actor faces its target.
constexpr kit::frame_layout RESA_TURN_ACTION_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
// Step 0 hands the record to actor_turn_with_motion_b, and step 1 hands the same record to
// actor_turn_with_motion on each call until the low byte of its answer is exactly 1. An answer of
// 2 or 0x100 keeps turning, and 0x101 ends the turn. a0 still holds the actor for both turn calls
// but is loaded again for the decision. The step stays 1 at the end.
#define RESA_TURN_ACTION(F, RECORD)                             \
  KIT_BODY(F) {                                                 \
    KIT_ENTER(F);                                               \
    KIT_FRAME_OPEN(RESA_TURN_ACTION_FRAME);                     \
    reg(R_S0) = reg(R_A0);                                      \
    if (psp_load_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES) == 0) { \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 1);      \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);           \
      clear_collision_bit_2(reg(R_S0));                         \
      reg(R_A1) = (RECORD);                                     \
      KIT_CALL_NOADDR(1, actor_turn_with_motion_b);             \
    } else if (psp_load_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES) == 1) { \
      reg(R_A1) = (RECORD);                                     \
      KIT_CALL_NOADDR(2, actor_turn_with_motion);               \
      if ((reg(R_V0) & 0xFF) == 1) {                            \
        reg(R_A0) = reg(R_S0);                                  \
        KIT_CALL_NOADDR(3, resident_a_enter_action_0_1);        \
      }                                                         \
    }                                                           \
    KIT_FRAME_RETURN();                                         \
  }

// 0x09b178c0 resident_a_set1_turn_a
RESA_TURN_ACTION(resident_a_set1_turn_a, TURN_RECORD_A)
// 0x09b17c50 resident_a_set1_turn_b
RESA_TURN_ACTION(resident_a_set1_turn_b, TURN_RECORD_B)

// 0x09b17958 resident_a_set1_face_target: a0 = actor (s0). Motion 2 while turning smoothly; when
// the turn rests, a long turn made near the start point leads into set 2's leap.
constexpr kit::frame_layout RESIDENT_A_SET1_FACE_TARGET_FRAME{FACE_FRAME, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
// Step 0 starts the motion, notes the start point and zeroes the call count. Step 1 counts the
// call, turns the actor a little and waits for the turn to report rest. Then it makes one of two
// exits: the change to set 2, or the actor core's decision.
KIT_BODY(resident_a_set1_face_target) {
  KIT_ENTER(resident_a_set1_face_target);
  KIT_FRAME_OPEN(RESIDENT_A_SET1_FACE_TARGET_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 step = psp_load_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES);
    if (step == 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 1);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
      clear_collision_bit_2(reg(R_S0));
      reg(R_A1) = 2;
      reg(R_A2) = 0;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(1, actor_set_motion);
      // The start x and z are copied as raw words. Height is left out, so moving up or down does
      // not count as leaving the start point.
      psp_store_u32(reg(R_S0) + RESIDENT_ACTOR_A_TURN_START_X, psp_load_u32(reg(R_S0) + GAME_ACTOR_POSITION));
      psp_store_u32(reg(R_S0) + RESIDENT_ACTOR_A_TURN_START_Z, psp_load_u32(reg(R_S0) + GAME_ACTOR_POSITION_Z));
      psp_store_u16(reg(R_S0) + RESIDENT_ACTOR_A_TURN_FRAMES, 0);
      goto done;
    }
    if (step != 1) goto done;
  }
  // Counted before the turn, so the call on which the turn comes to rest is included: rest on the
  // first call after the start gives 1.
  psp_store_u16(reg(R_S0) + RESIDENT_ACTOR_A_TURN_FRAMES,
                kit::add(psp_load_u16(reg(R_S0) + RESIDENT_ACTOR_A_TURN_FRAMES), 1));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 64;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(2, actor_turn_toward_target_smoothed);
  // Only the low byte of the answer counts, and it must be exactly 1; 0x100 means the turn goes
  // on.
  if ((reg(R_V0) & 0xFF) != 1) goto done;
  // With the flag clear, time and distance are not looked at and the actor goes straight to the
  // decision.
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0) {
    const f32 dx = psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION) - psp_load_float(reg(R_S0) + RESIDENT_ACTOR_A_TURN_START_X);
    const f32 dz =
        psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Z) - psp_load_float(reg(R_S0) + RESIDENT_ACTOR_A_TURN_START_Z);
    // Offsets of 60 and 80 give exactly 100, which is not near; 60 and 79 give about 99.2, which
    // is.
    const f32 d = std::sqrt(dx * dx + dz * dz);
    // The 16-bit count is sign-extended before the comparison, so a count that has passed 0x7FFF
    // reads as negative and no longer passes as a long turn.
    if (d < FACE_NEAR &&
        kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + RESIDENT_ACTOR_A_TURN_FRAMES))) >=
            static_cast<s32>(FACE_LONG_TURN)) {
      // Asks for set 2, action 0, in mode 4.
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 2;
      reg(R_A2) = 0;
      reg(R_A3) = 4;
      KIT_CALL_TO_NOADDR(3, resident::action_change_of(reg(R_S0)));
      // Skips the decision below, so a finished turn makes one request and not two.
      goto done;
    }
  }
  // Taken when the flag is clear, the actor has moved 100 units or more, or the turn was short.
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, resident_a_enter_action_0_1);
done:
  KIT_FRAME_RETURN();
}

// A curve leap: the take-off motion and the curves, airborne from the take-off frame with one
// leap step a call, landing with motion 5 once a curve has run out at or below the ground, then
// the decision when the landing motion has ended. s0 = actor (16-byte frame, s1 kept).
constexpr kit::frame_layout RESA_CURVE_LEAP_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
// Step 0 starts the take-off motion and sets up the curve, step 1 flies and step 2 waits for the
// landing motion. The ground byte goes from 0 to 2 just before each leap step and back to 0 on
// landing. Landing needs both a nonzero low byte from the leap step and a height at or below the
// ground. The height test is written as a negated <=, so a NaN height keeps the actor in the air.
// With MARKS, the frame mark is set at the start and cleared on landing; without it the byte is
// left alone.
#define RESA_CURVE_LEAP(F, TAKE_OFF, CURVE, FRAME, MARKS)                                         \
  KIT_BODY(F) {                                                                                   \
    KIT_ENTER(F);                                                                                 \
    KIT_FRAME_OPEN(RESA_CURVE_LEAP_FRAME);                                                        \
    reg(R_S0) = reg(R_A0);                                                                        \
    {                                                                                             \
      const u32 step = psp_load_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES);                           \
      if (step == 0) {                                                                            \
        psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 1);                                      \
        psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);                                           \
        clear_collision_bit_2(reg(R_S0));                                                         \
        reg(R_A1) = (TAKE_OFF);                                                                   \
        reg(R_A2) = 0;                                                                            \
        reg(R_A3) = 0;                                                                            \
        KIT_CALL_NOADDR(1, actor_set_motion);                                                     \
        reg(R_A0) = reg(R_S0);                                                                    \
        reg(R_A1) = (CURVE);                                                                      \
        KIT_CALL_NOADDR(2, resident_a_leap_setup);                                                \
        if (MARKS) psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);                            \
        goto done;                                                                                \
      }                                                                                           \
      if (step == 2) {                                                                            \
        if (layer0_ended(reg(R_S0))) {                                                            \
          reg(R_A0) = reg(R_S0);                                                                  \
          KIT_CALL_NOADDR(3, resident_a_enter_action_0_1);                                        \
        }                                                                                         \
        goto done;                                                                                \
      }                                                                                           \
      if (step != 1) goto done;                                                                   \
    }                                                                                             \
    reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);                                         \
    reg(R_A1) = 0;                                                                                \
    guest_regs.f[12] = (FRAME);                                                                   \
    KIT_CALL_NOADDR(4, eboot::animation_frame_reached_test);                                      \
    if (reg(R_V0) == 0) goto done;                                                                \
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 2);                                               \
    reg(R_A0) = reg(R_S0);                                                                        \
    KIT_CALL_NOADDR(5, resident_a_leap_step);                                                     \
    if ((reg(R_V0) & 0xFF) == 0) goto done;                                                       \
    if (!(psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y) <=                                    \
          psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT))) {                                \
      goto done;                                                                                  \
    }                                                                                             \
    psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, kit::add(psp_load_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES), 1)); \
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);                                               \
    reg(R_A0) = reg(R_S0);                                                                        \
    reg(R_A1) = LANDING_MOTION;                                                                   \
    reg(R_A2) = 0;                                                                                \
    reg(R_A3) = 0;                                                                                \
    KIT_CALL_NOADDR(6, actor_set_motion);                                                         \
    if (MARKS) psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 0);                                \
  done:                                                                                           \
    KIT_FRAME_RETURN();                                                                           \
  }

// 0x09b17d80 resident_a_set2_leap_a: both curves (number 2), airborne from frame 10.
RESA_CURVE_LEAP(resident_a_set2_leap_a, 3, 2, 10.0f, true)
// 0x09b17eb8 resident_a_set2_leap_b: the vertical curve (number 3), airborne from frame 22.
RESA_CURVE_LEAP(resident_a_set2_leap_b, 4, 3, 22.0f, false)

}  // namespace game::game_task
