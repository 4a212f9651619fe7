// em21 action handlers of the timed holds (group 0): the monster enters a held state with one to
// three motions, holds for its countdown and requests the next action of its chain (repeating the
// request while the decision byte is set); the release handlers play one closing motion and
// request action (0, 7). One hold restores hit points; the two effect holds spawn objects and
// play a joint sound while they hold, then leave for group 4. Handler frames as in em21_steps.h
// unless a comment says otherwise. Main thread only, while em21 holds the monster slot.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/em21.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em21/monster/em21_steps.h"
#include "game_records/eboot/game_actor.h"

namespace game::em21 {
namespace {

using steps::actor;
using steps::motion_ended;
using steps::set_step;
using steps::step_of;

// The last argument of the action requests: the holds and releases that stay in group 0 send 4,
// the effect holds that leave for group 4 send 3.
constexpr u32 HOLD_MODE = 4, EFFECT_MODE = 3;
constexpr u32 HOLD_MARK = 2;      // +975 and +1206 while the monster holds
constexpr u32 EFFECT_MARK = 5;    // +1520 during the effect holds
// Start value of the recovering hold's timer. The other holds write no start value in their own
// bodies and count down what they find in the step timer.
constexpr u32 RECOVER_TIME = 1800;
// The sound number goes to em21_play_sound_at_joint in a1 and the joint in a2.
constexpr u32 EFFECT_SOUND = 87, EFFECT_JOINT = 35, EFFECT_SOUND_PERIOD = 135;
constexpr u32 EFFECT_BEHAVIOUR = 34;
// Kept as the bits of the single-precision float nearest to 1.6; EM21_EFFECT_HOLD turns them back
// with bit_cast and passes the value in f12, with no numeric conversion from integer to float.
constexpr u32 EFFECT_SIZE = 0x3FCCCCCD;  // 1.6
// Copied float by float to the bottom of the effect hold's stack frame on every pass, because the
// behaviour call takes the record by guest address in a2 and cannot be given this host array.
constexpr f32 EFFECT_RECORD[3] = {0.0f, 10.0f, 200.0f};

// The effect holds' 32-byte frame: the behaviour record at +0, s0 at +24, ra at +28.
constexpr u32 EFFECT_FRAME = 32, EFFECT_RECORD_SLOT = 0, EFFECT_S0_SLOT = 24, EFFECT_RA_SLOT = 28;

// Writes +1206 only. The holds reach it through EM21_HOLD_MARKS, which sets +975 first; the
// releases call it directly, leave +975 alone and put +1206 back to 0 when their motion has ended.
inline void hold_mark() { psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, HOLD_MARK); }

// The hold's countdown, the hit points for the recovering hold: true when the hold is over.
inline bool hold_over() { return steps::count_ran_out(actor()); }

// Moves the hit points one towards the maximum from below, and straight to the maximum from at or
// above it. So 10 of 100 becomes 11, 100 of 100 stays, and 150 of 100 drops to 100 in a single
// pass.
inline void recover_one() {
  // The halfword is widened with its sign, so a stored 0xFFF6 counts as -10 and rises to -9
  // (0xFFF7). Read as unsigned it would be 65526, above a maximum of 100, and would jump to 100.
  const u32 hp = kit::sext16(psp_load_u16(actor() + GAME_ACTOR_HIT_POINTS));
  // The maximum is signed as well: 0xFFF0 is -16, so 5 hit points lie above it and the store
  // writes 0xFFF0.
  const u32 max = kit::sext16(psp_load_u16(actor() + GAME_ACTOR_HIT_POINTS_MAX));
  // The comparison is signed, while the addition works on the raw 32-bit values. The mask then
  // drops the sign extension, so -9, held as 0xFFFFFFF7, is stored as 0xFFF7.
  psp_store_u16(actor() + GAME_ACTOR_HIT_POINTS, (kit::as_signed(hp) < kit::as_signed(max) ? kit::add(hp, 1) : max) & 0xFFFF);
}

}  // namespace
}  // namespace game::em21

// Every pass of a hold starts with the marks: actor_set_byte_975 (actor, 2) and +1206 = 2.
#define EM21_HOLD_MARKS(N)                                   \
  ::kit::reg(R_A0) = ::game::em21::actor();                  \
  ::kit::reg(R_A1) = ::game::em21::HOLD_MARK;                \
  KIT_CALL_NOADDR(N, ::game::game_task::actor_set_byte_975); \
  ::game::em21::hold_mark()

// A hold of two motions (steps 0, 1), the hold (step 2) and the repeated request (step 3).
#define EM21_HOLD_2(F, STANCE, M1, M2, GROUP, ACTION)                                                          \
  KIT_BODY(F) {                                                                                                \
    KIT_BEGIN(F);                                                                                              \
    KIT_FRAME_OPEN(::game::em21::steps::HANDLER_FRAME);                                                        \
    kit::reg(R_S0) = kit::reg(R_A0);                                                                           \
    EM21_HOLD_MARKS(1);                                                                                        \
    if (step_of(actor()) == 0) {                                                                               \
      set_step(actor(), 1);                                                                                    \
      KIT_CALL_NOADDR_WITH(2, ::game::em21::em21_action_setup, ::game::em21::steps::actor(), STANCE, 1);       \
      ::game::em21::steps::clear_open_bit(actor());                                                            \
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), M1, 0, 0);    \
    } else if (step_of(actor()) == 1) {                                                                        \
      if (motion_ended(actor())) {                                                                             \
        set_step(actor(), 2);                                                                                  \
        KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), M2, 0, 0);  \
      }                                                                                                        \
    } else if (step_of(actor()) == 2) {                                                                        \
      if (::game::em21::hold_over()) {                                                                         \
        set_step(actor(), 3);                                                                                  \
        MONSTER_CHANGE_ACTION_NOADDR(5, ::game::em21::steps::actor(), GROUP, ACTION, ::game::em21::HOLD_MODE); \
      }                                                                                                        \
    } else if (step_of(actor()) == 3) {                                                                        \
      if (::game::em21::steps::decision_set(actor())) {                                                        \
        MONSTER_CHANGE_ACTION_NOADDR(6, ::game::em21::steps::actor(), GROUP, ACTION, ::game::em21::HOLD_MODE); \
      }                                                                                                        \
    }                                                                                                          \
    KIT_FRAME_CLOSE();                                                                                         \
    KIT_RETURN();                                                                                              \
    KIT_END();                                                                                                 \
  }

// A hold of three motions (steps 0 to 2), the hold (step 3) and the repeated request (step 4).
#define EM21_HOLD_3(F, STANCE, M1, M2, M3, ACTION)                                                            \
  KIT_BODY(F) {                                                                                               \
    KIT_BEGIN(F);                                                                                             \
    KIT_FRAME_OPEN(::game::em21::steps::HANDLER_FRAME);                                                       \
    kit::reg(R_S0) = kit::reg(R_A0);                                                                          \
    EM21_HOLD_MARKS(1);                                                                                       \
    if (step_of(actor()) == 0) {                                                                              \
      set_step(actor(), 1);                                                                                   \
      KIT_CALL_NOADDR_WITH(2, ::game::em21::em21_action_setup, ::game::em21::steps::actor(), STANCE, 1);      \
      ::game::em21::steps::clear_open_bit(actor());                                                           \
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), M1, 0, 0);   \
    } else if (step_of(actor()) == 1) {                                                                       \
      if (motion_ended(actor())) {                                                                            \
        set_step(actor(), 2);                                                                                 \
        KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), M2, 0, 0); \
      }                                                                                                       \
    } else if (step_of(actor()) == 2) {                                                                       \
      if (motion_ended(actor())) {                                                                            \
        set_step(actor(), 3);                                                                                 \
        KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), M3, 0, 0); \
      }                                                                                                       \
    } else if (step_of(actor()) == 3) {                                                                       \
      if (::game::em21::hold_over()) {                                                                        \
        set_step(actor(), 4);                                                                                 \
        MONSTER_CHANGE_ACTION_NOADDR(6, ::game::em21::steps::actor(), 0, ACTION, ::game::em21::HOLD_MODE);    \
      }                                                                                                       \
    } else if (step_of(actor()) == 4) {                                                                       \
      if (::game::em21::steps::decision_set(actor())) {                                                       \
        MONSTER_CHANGE_ACTION_NOADDR(7, ::game::em21::steps::actor(), 0, ACTION, ::game::em21::HOLD_MODE);    \
      }                                                                                                       \
    }                                                                                                         \
    KIT_FRAME_CLOSE();                                                                                        \
    KIT_RETURN();                                                                                             \
    KIT_END();                                                                                                \
  }

// A release: its motion, then (0, 7) once it has ended, repeated while the decision byte is set.
#define EM21_RELEASE(F, MOTION)                                                                                 \
  KIT_BODY(F) {                                                                                                 \
    KIT_BEGIN(F);                                                                                               \
    KIT_FRAME_OPEN(::game::em21::steps::HANDLER_FRAME);                                                         \
    kit::reg(R_S0) = kit::reg(R_A0);                                                                            \
    if (step_of(actor()) == 0) {                                                                                \
      set_step(actor(), 1);                                                                                     \
      KIT_CALL_NOADDR_WITH(1, ::game::em21::em21_action_setup, ::game::em21::steps::actor(), 0, 0);             \
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), MOTION, 0, 0); \
      ::game::em21::hold_mark();                                                                                \
    } else if (step_of(actor()) == 1) {                                                                         \
      ::game::em21::hold_mark();                                                                                \
      if (motion_ended(actor())) {                                                                              \
        set_step(actor(), 2);                                                                                   \
        psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, 0);                                                      \
        MONSTER_CHANGE_ACTION_NOADDR(3, ::game::em21::steps::actor(), 0, 7, ::game::em21::HOLD_MODE);           \
      }                                                                                                         \
    } else if (step_of(actor()) == 2) {                                                                         \
      if (::game::em21::steps::decision_set(actor())) {                                                         \
        MONSTER_CHANGE_ACTION_NOADDR(4, ::game::em21::steps::actor(), 0, 7, ::game::em21::HOLD_MODE);           \
      }                                                                                                         \
    }                                                                                                           \
    KIT_FRAME_CLOSE();                                                                                          \
    KIT_RETURN();                                                                                               \
    KIT_END();                                                                                                  \
  }

// An effect hold: motion 97, the countdown, then (4, ACTION) with mode 3; on every pass the
// behaviour call and, on multiples of 135 of the countdown, the joint sound.
namespace game::em21 {
// The record's three floats take bytes 0 to 11 and the saved registers 24 to 31; nothing here
// writes bytes 12 to 23. A longer record would have to end below the s0 slot at 24, or it would
// overwrite the saved s0 and then the return address.
constexpr kit::frame_layout EM21_EFFECT_HOLD_FRAME{
    ::game::em21::EFFECT_FRAME, {{R_RA, ::game::em21::EFFECT_RA_SLOT}, {R_S0, ::game::em21::EFFECT_S0_SLOT}}};
}  // namespace game::em21
// The step runs first, then the behaviour call and the sound test, on every pass including the
// first and those after the request. The sound test therefore sees the timer already counted: 271
// at step 0 is silent, the next pass makes it 270 = 2 x 135 and plays. Once the timer rests at 0,
// every pass plays the sound. The remainder is signed, so -135 plays too; as unsigned it would
// leave 76. Step 1 does not wait for motion 97. The macro uses unqualified names, so expand it
// inside game::em21.
#define EM21_EFFECT_HOLD(F, ACTION)                                                                          \
  KIT_BODY(F) {                                                                                              \
    KIT_BEGIN(F);                                                                                            \
    KIT_FRAME_OPEN(EM21_EFFECT_HOLD_FRAME);                                                                  \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                                     \
    EM21_HOLD_MARKS(1);                                                                                      \
    psp_store_u8(actor() + GAME_ACTOR_SPECIAL_DOWN, ::game::em21::EFFECT_MARK);                              \
    if (step_of(actor()) == 0) {                                                                             \
      set_step(actor(), 1);                                                                                  \
      KIT_CALL_NOADDR_WITH(2, ::game::em21::em21_action_setup, ::game::em21::steps::actor(), 0, 1);          \
      ::game::em21::steps::clear_open_bit(actor());                                                          \
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 97, 0, 0);  \
    } else if (step_of(actor()) == 1) {                                                                      \
      if (::game::em21::hold_over()) {                                                                       \
        set_step(actor(), 2);                                                                                \
        MONSTER_CHANGE_ACTION_NOADDR(4, ::game::em21::steps::actor(), 4, ACTION, ::game::em21::EFFECT_MODE); \
      }                                                                                                      \
    } else if (step_of(actor()) == 2) {                                                                      \
      if (::game::em21::steps::decision_set(actor())) {                                                      \
        MONSTER_CHANGE_ACTION_NOADDR(5, ::game::em21::steps::actor(), 4, ACTION, ::game::em21::EFFECT_MODE); \
      }                                                                                                      \
    }                                                                                                        \
    for (u32 i = 0; i < 3; ++i) {                                                                            \
      psp_store_float(::kit::reg(R_SP) + ::game::em21::EFFECT_RECORD_SLOT + 4 * i,                           \
                      ::game::em21::EFFECT_RECORD[i]);                                                       \
    }                                                                                                        \
    ::kit::reg(R_A0) = actor();                                                                              \
    ::kit::reg(R_A1) = ::game::em21::EFFECT_BEHAVIOUR;                                                       \
    ::kit::reg(R_A2) = ::kit::add(::kit::reg(R_SP), ::game::em21::EFFECT_RECORD_SLOT);                       \
    ::guest_regs.f[12] = std::bit_cast<f32>(::game::em21::EFFECT_SIZE);                                      \
    KIT_CALL_NOADDR(6, ::game::game_task::behaviour_call_by_state_phase);                                    \
    if (kit::as_signed(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER)) % 135 == 0) {                          \
      ::kit::reg(R_A0) = actor();                                                                            \
      ::kit::reg(R_A1) = ::game::em21::EFFECT_SOUND;                                                         \
      ::kit::reg(R_A2) = ::game::em21::EFFECT_JOINT;                                                         \
      KIT_CALL_NOADDR(7, ::game::em21::em21_play_sound_at_joint);                                            \
    }                                                                                                        \
    KIT_FRAME_RETURN();                                                                                      \
    KIT_END();                                                                                               \
  }

namespace game::em21 {

// 0x09d1e9b0 em21_action_hold_enter: actions (0, 5) (a1 = 0) and (0, 41) (a1 = 1): motions 38
// and 34, the hold, then (0, 6) for variant 0 and (0, 42) for any other. The variant lives in s1
// across the calls (frame: s1 at +4).
KIT_BODY(em21_action_hold_enter) {
  // The same four steps as EM21_HOLD_2, written out because the action requested depends on a1.
  // Each pass runs one branch of the chain, so a step set in this pass takes effect on the next
  // one. A step above 3 does nothing but the marks.
  KIT_BEGIN(em21_action_hold_enter);
  // This layout also saves s1, which the body overwrites; the plain handler frame used by the
  // other holds here is for bodies that change only s0.
  KIT_FRAME_OPEN(::game::em21::steps::HANDLER_S1_FRAME);
  // The actor arrives in a0, which the calls below reuse for their own arguments. s0 keeps it for
  // the whole pass, since callees preserve that register under the MIPS calling convention.
  kit::reg(R_S0) = kit::reg(R_A0);
  // Has to come before the marks, which load a1 with 2: read later, the variant would be 2 for
  // each caller and action 42 would always follow. Only the low byte counts, so 0x100 is variant 0
  // and leads to action 6, while 7 leads to 42.
  reg(R_S1) = reg(R_A1) & 0xFF;
  // Runs ahead of the step test, so that waiting passes and passes after the request renew the
  // marks as well. The macro expands to four statements without braces around them and must not be
  // put under an if that has none.
  EM21_HOLD_MARKS(1);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    // Stance 0 with a last argument of 1, as in the other holds except em21_action_hold_enter_c,
    // which takes stance 1. The releases pass 0 and 0.
    KIT_CALL_NOADDR_WITH(2, ::game::em21::em21_action_setup, ::game::em21::steps::actor(), 0, 1);
    // Clears the bit of value 2 in the collision flags and leaves the rest, so 0x3 becomes 0x1.
    // The releases do not do this; they leave the flags as they find them.
    steps::clear_open_bit(actor());
    // Motion 38 is the opening one. Its end is first tested on the next pass, because the else
    // branches are skipped on this one.
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 38, 0, 0);
  } else if (step_of(actor()) == 1) {
    // While motion 38 still runs, a pass ends here with only the marks written, and the timer is
    // not touched.
    if (motion_ended(actor())) {
      set_step(actor(), 2);
      // Motion 34 accompanies the hold. Step 2 never asks whether it has ended, so the length of
      // the hold depends on the timer alone.
      KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 34, 0, 0);
    }
  } else if (step_of(actor()) == 2) {
    // The test itself counts the timer down. From 2, the first pass leaves 1 and goes on holding,
    // the second leaves 0 and ends the hold. A negative timer, such as 0xFFFFFFF0, ends it on the
    // first pass. Call it once per pass, or the hold gets shorter.
    if (hold_over()) {
      // Step 3 takes over from the next pass, so the timer is counted no further and this first
      // request is made once, whatever the decision byte holds.
      set_step(actor(), 3);
      // The variant is read from s1, since a1 has long been overwritten by the marks. a1 comes in
      // anew on each pass, so the caller has to pass the same variant throughout the hold.
      MONSTER_CHANGE_ACTION_NOADDR(5, ::game::em21::steps::actor(), 0, reg(R_S1) == 0 ? 6 : 42, HOLD_MODE);
    }
  } else if (step_of(actor()) == 3) {
    // The step stays 3, so the same request goes out again on each pass that finds the decision
    // byte set; with the byte clear, the earlier request stands. The choice between 6 and 42 must
    // match the one in step 2.
    if (steps::decision_set(actor())) MONSTER_CHANGE_ACTION_NOADDR(6, ::game::em21::steps::actor(), 0, reg(R_S1) == 0 ? 6 : 42, HOLD_MODE);
  }
  // Every step ends up here, and none returns by itself, so one frame close serves all paths. A
  // return added inside a step would have to close the frame first.
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d1eb40 em21_action_hold_release37: actions (0, 6), (0, 13), (0, 42).
EM21_RELEASE(em21_action_hold_release37, 37)

// 0x09d1eca8 em21_action_hold_effect19: action (0, 8), then (4, 19).
EM21_EFFECT_HOLD(em21_action_hold_effect19, 19)

// 0x09d1ee00 em21_action_hold_effect20: action (0, 10), then (4, 20).
EM21_EFFECT_HOLD(em21_action_hold_effect20, 20)

// 0x09d1ef58 em21_action_hold_enter_b: action (0, 12): motions 38 and 34, then (0, 13).
EM21_HOLD_2(em21_action_hold_enter_b, 0, 38, 34, 0, 13)

// 0x09d1f090 em21_action_hold_enter_c: action (0, 14) in stance 1: motions 75, 128 and 137, then
// (0, 15).
EM21_HOLD_3(em21_action_hold_enter_c, 1, 75, 128, 137, 15)

// 0x09d1f200 em21_action_hold_release124: actions (0, 15), (0, 17).
EM21_RELEASE(em21_action_hold_release124, 124)

// 0x09d1f2e0 em21_action_hold_enter_d: action (0, 16): motions 75, 128 and 137, then (0, 17).
EM21_HOLD_3(em21_action_hold_enter_d, 0, 75, 128, 137, 17)

// 0x09d1f450 em21_action_hold_recover: action (0, 18): motions 32 and 31, a hold of 1800 passes
// that restores one hit point a pass, then (0, 19).
KIT_BODY(em21_action_hold_recover) {
  // Follows the steps of EM21_HOLD_2 with three additions: step 0 sets the timer itself, each pass
  // of step 2 restores a hit point, and the end of the hold calls actor_clear_byte_1350 before the
  // request.
  KIT_BEGIN(em21_action_hold_recover);
  KIT_FRAME_OPEN(::game::em21::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  // The marks are renewed on every pass, also in step 3 after the request has gone out. This call
  // overwrites a1, which this handler does not read.
  EM21_HOLD_MARKS(1);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    KIT_CALL_NOADDR_WITH(2, ::game::em21::em21_action_setup, ::game::em21::steps::actor(), 0, 1);
    // As in the other holds, this comes after the setup and before the motion, and takes only the
    // bit of value 2 out of the collision flags.
    steps::clear_open_bit(actor());
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 32, 0, 0);
    // Stored after the setup and motion calls, so 1800 stands whatever they leave in the timer.
    // Step 1 does not count, so all 1800 passes are still ahead when step 2 begins, however long
    // motion 32 takes.
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, RECOVER_TIME);
  } else if (step_of(actor()) == 1) {
    // No hit points come back during motion 32; recovery starts on the pass after this step has
    // seen the motion end.
    if (motion_ended(actor())) {
      set_step(actor(), 2);
      // Motion 31 belongs to the hold, and step 2 does not wait for it to end.
      KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 31, 0, 0);
    }
  } else if (step_of(actor()) == 2) {
    // Comes before the countdown test so that the last pass recovers too. With the timer at 1 and
    // 3 of 100 hit points, this pass stores 4 and then ends the hold. A full hold thus gives back
    // up to 1800 points.
    recover_one();
    // The hold lasts its full time even when the hit points reach the maximum early; the remaining
    // passes just store the maximum again.
    if (hold_over()) {
      set_step(actor(), 3);
      // Made once, when the hold ends and ahead of the request. Step 3 repeats the request without
      // it.
      KIT_CALL_NOADDR_WITH(5, game_task::actor_clear_byte_1350, ::game::em21::steps::actor());
      MONSTER_CHANGE_ACTION_NOADDR(6, ::game::em21::steps::actor(), 0, 19, HOLD_MODE);
    }
  } else if (step_of(actor()) == 3) {
    // Only the request is repeated here: the hit points and the timer keep the values that the
    // hold left them.
    if (steps::decision_set(actor())) MONSTER_CHANGE_ACTION_NOADDR(7, ::game::em21::steps::actor(), 0, 19, HOLD_MODE);
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d1f5b0 em21_action_hold_release33: action (0, 19).
EM21_RELEASE(em21_action_hold_release33, 33)

}  // namespace game::em21
