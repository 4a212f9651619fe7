// em21 action handlers of group 4 that play one motion or a short chain, optionally hold for a
// counted time, and end through the stance-0 end or a follow-up action: the chain 75-128-138,
// the motion-96 countdown (at two entries), motion 61, the timed motion 76, the motion-95 chain
// and the timed motion 97 in its two variants. Handler frames as in em21_steps.h; the motion-97
// hold keeps its variant in s1 (s1 at +4). Main thread only, while em21 holds the monster slot.
#include "game/kit/prelude.h"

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

// Values for actor_set_byte_975: the handlers that wait on the step timer pass 4 and the motion-95
// chain passes 3, on every call rather than just at the start. Motion 97 does so for its variant 0
// alone.
constexpr u32 MARK_975_HOLD = 4, MARK_975_CHAIN = 3;
// HOLD_MARK and RAISED_MARK go to the same byte, GAME_ACTOR_SPECIAL_DOWN, and MARK_1206 to
// GAME_ACTOR_GAUGE_EVENT. RAISED_MARK must not be less than HOLD_MARK, or raise_special_mark would
// overwrite it in the next frame.
constexpr u32 HOLD_MARK = 5, RAISED_MARK = 50, MARK_1206 = 2;
constexpr u32 BEHAVIOUR_BYTE = 2;
constexpr u32 CLASS18_BYTE = 1, CLASS18_CODE = 34;
constexpr f32 CLASS18_F12 = 150.0f, CLASS18_F13 = 3.0f;

// Writes 5 whatever was there, so a higher value is lost. The motion-96 and motion-97 handlers do
// this on every call before they look at the step.
inline void special_mark() { psp_store_u8(actor() + GAME_ACTOR_SPECIAL_DOWN, HOLD_MARK); }
inline void raise_special_mark() {
  // Lifts the byte to 5 and never lowers it: 3 becomes 5, while the 50 set at the start of motion
  // 95 stays.
  if (psp_load_u8(actor() + GAME_ACTOR_SPECIAL_DOWN) < HOLD_MARK) special_mark();
}
// The countdown of +1914: true once it has run out.
inline bool slot_countdown_over() {
  // Calling this changes the count, so it must run just once per frame. The motion-96 handlers
  // call it on every frame of step 1, also on one that restarts the motion, so it counts frames
  // and not motions.
  const u32 left = kit::sub(psp_load_u16(actor() + GAME_ACTOR_SLOT_SOURCE), 1) & 0xFFFF;
  psp_store_u16(actor() + GAME_ACTOR_SLOT_SOURCE, left);
  // The 16-bit result is judged with its sign: 2 becomes 1 and goes on, 1 becomes 0 and is over,
  // and 0 wraps to 0xFFFF, which reads as -1 and is over too. Without the sign, a count of 0 would
  // start a wait of 65535 more frames.
  return kit::as_signed(kit::sext16(left)) <= 0;
}

}  // namespace
}  // namespace game::em21

// The motion-96 countdown: motion 96 restarted at each end while +1914 counts down, then (2, 23).
#define EM21_MOTION96_COUNTDOWN(F)                                                                                                     \
  KIT_BODY(F) {                                                                                                                        \
    KIT_BEGIN(F);                                                                                                                      \
    KIT_FRAME_OPEN(::game::em21::steps::HANDLER_FRAME);                                                                                \
    kit::reg(R_S0) = kit::reg(R_A0);                                                                                                   \
    ::game::em21::special_mark();                                                                                                      \
    if (step_of(actor()) == 0) {                                                                                                       \
      set_step(actor(), 1);                                                                                                            \
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 96, 0, 0);                            \
      psp_store_u8(actor() + GAME_ACTOR_FRAME_MARK, 1);                                                                                \
    } else if (step_of(actor()) == 1) {                                                                                                \
      if (motion_ended(actor())) KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 96, 0, 0); \
      if (::game::em21::slot_countdown_over()) {                                                                                       \
        set_step(actor(), 2);                                                                                                          \
        psp_store_u8(actor() + GAME_ACTOR_REACTION_1521, 0);                                                                           \
        KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 96, 0, 0);                          \
        MONSTER_CHANGE_ACTION_NOADDR(4, ::game::em21::steps::actor(), 2, 23, 4);                                                       \
      }                                                                                                                                \
    } else if (step_of(actor()) == 2) {                                                                                                \
      if (motion_ended(actor()) && ::game::em21::steps::decision_set(actor())) {                                                       \
        KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 96, 0, 0);                          \
        MONSTER_CHANGE_ACTION_NOADDR(6, ::game::em21::steps::actor(), 2, 23, 4);                                                       \
      }                                                                                                                                \
    }                                                                                                                                  \
    KIT_FRAME_CLOSE();                                                                                                                 \
    KIT_RETURN();                                                                                                                      \
    KIT_END();                                                                                                                         \
  }

namespace game::em21 {

// 0x09d23ef0 em21_action_motion_chain_timed: action (4, 7): motions 75, 128 and 138, a hold for
// the step timer, then (4, 21) with mode 3.
KIT_BODY(em21_action_motion_chain_timed) {
  // One step is handled per call: the branches form a single else-if chain, so a step set here is
  // first acted on in the next call. The step timer is tested in step 3 alone, so the time spent
  // in motions 75 and 128 does not shorten the hold.
  KIT_BEGIN(em21_action_motion_chain_timed);
  KIT_FRAME_OPEN(::game::em21::steps::HANDLER_FRAME);
  // The copy into s0 comes first because calls may overwrite a0, while s0 keeps its value across
  // them under the MIPS calling convention.
  kit::reg(R_S0) = kit::reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_byte_975, actor(), MARK_975_HOLD);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    steps::clear_open_bit(actor());
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 75, 0, 0);
    KIT_CALL_NOADDR_WITH(3, ::game::em21::em21_action_setup, ::game::em21::steps::actor(), 0, 0);
    KIT_CALL_NOADDR_WITH(4, game_task::actor_begin_action, ::game::em21::steps::actor());
  } else if (step_of(actor()) == 1) {
    if (motion_ended(actor())) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 128, 0, 0);
    }
  } else if (step_of(actor()) == 2) {
    if (motion_ended(actor())) {
      set_step(actor(), 3);
      KIT_CALL_NOADDR_WITH(6, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 138, 0, 0);
    }
  } else if (step_of(actor()) == 3) {
    // The hold ends by the timer alone; whether motion 138 has ended is not asked.
    if (steps::count_ran_out(actor())) {
      // The step is written before the change, so whatever the change does to the step stands. If
      // the actor is still in this action on the next call, step 4 waits for decision_set and asks
      // again.
      set_step(actor(), 4);
      MONSTER_CHANGE_ACTION_NOADDR(7, ::game::em21::steps::actor(), 4, 21, 3);
    }
    KIT_CALL_NOADDR_WITH(8, ::game::game_task::kind_scaled_behaviour_call, actor(), ::game::em21::BEHAVIOUR_BYTE);
  } else if (step_of(actor()) == 4) {
    KIT_CALL_NOADDR_WITH(9, ::game::game_task::kind_scaled_behaviour_call, actor(), ::game::em21::BEHAVIOUR_BYTE);
    if (steps::decision_set(actor())) MONSTER_CHANGE_ACTION_NOADDR(10, ::game::em21::steps::actor(), 4, 21, 3);
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d24080 em21_action_motion96_countdown: actions (4, 8) and (4, 27).
EM21_MOTION96_COUNTDOWN(em21_action_motion96_countdown)

// 0x09d24648 em21_action_motion96_countdown_b: action (4, 13), the same code.
EM21_MOTION96_COUNTDOWN(em21_action_motion96_countdown_b)

// 0x09d24378 em21_action_motion61_end0: action (4, 10): motion 61, then the idle loop.
KIT_BODY(em21_action_motion61_end0) {
  KIT_BEGIN(em21_action_motion61_end0);
  KIT_FRAME_OPEN(::game::em21::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  // Written on every call, before the step is looked at, so the mark is set to 2 even after the
  // end has been asked for.
  psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, MARK_1206);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    steps::clear_open_bit(actor());
    KIT_CALL_NOADDR_WITH(1, game_task::actor_begin_action, ::game::em21::steps::actor());
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 61, 0, 0);
  } else if (step_of(actor()) == 1) {
    if (motion_ended(actor())) {
      set_step(actor(), 2);
      // Step 2 has no branch, so the end is asked for once and not repeated.
      KIT_CALL_NOADDR_WITH(3, em21_end_action_stance0, ::game::em21::steps::actor());
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d24410 em21_action_motion76_timed: action (4, 11): motion 76 for the step timer, then
// (0, 20) with mode 4; the behaviour call on every call.
KIT_BODY(em21_action_motion76_timed) {
  KIT_BEGIN(em21_action_motion76_timed);
  KIT_FRAME_OPEN(::game::em21::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_byte_975, actor(), MARK_975_HOLD);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    KIT_CALL_NOADDR_WITH(2, ::game::em21::em21_action_setup, ::game::em21::steps::actor(), 0, 0);
    steps::clear_open_bit(actor());
    KIT_CALL_NOADDR_WITH(3, game_task::actor_begin_action, ::game::em21::steps::actor());
    KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 76, 0, 0);
  } else if (step_of(actor()) == 1) {
    if (steps::count_ran_out(actor())) {
      set_step(actor(), 2);
      MONSTER_CHANGE_ACTION_NOADDR(5, ::game::em21::steps::actor(), 0, 20, 4);
    }
  } else if (step_of(actor()) == 2) {
    if (steps::decision_set(actor())) MONSTER_CHANGE_ACTION_NOADDR(6, ::game::em21::steps::actor(), 0, 20, 4);
  }
  // Outside the step chain, so it also runs in step 0 and after a change was asked for; the chain
  // 75-128-138 makes this call in steps 3 and 4 alone.
  KIT_CALL_NOADDR_WITH(7, ::game::game_task::kind_scaled_behaviour_call, actor(), ::game::em21::BEHAVIOUR_BYTE);
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d24518 em21_action_motion95_chain: action (4, 12): motion 95, then (4, 13) with mode 3.
KIT_BODY(em21_action_motion95_chain) {
  KIT_BEGIN(em21_action_motion95_chain);
  KIT_FRAME_OPEN(::game::em21::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_byte_975, actor(), MARK_975_CHAIN);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    steps::clear_open_bit(actor());
    KIT_CALL_NOADDR_WITH(2, game_task::actor_begin_action, ::game::em21::steps::actor());
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 95, 0, 0);
    // These three bytes are stored after the calls, so nothing those calls write can replace them
    // in this frame.
    psp_store_u8(actor() + GAME_ACTOR_FRAME_MARK, 1);
    // Starts at 50, and the later steps keep it from staying under 5. Action (4, 13), which
    // follows, writes 5 on its first call, so the higher value does not outlast the hand-over.
    psp_store_u8(actor() + GAME_ACTOR_SPECIAL_DOWN, RAISED_MARK);
    psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, 0);
  } else if (step_of(actor()) == 1) {
    raise_special_mark();
    if (motion_ended(actor())) {
      set_step(actor(), 2);
      MONSTER_CHANGE_ACTION_NOADDR(4, ::game::em21::steps::actor(), 4, 13, 3);
    }
  } else if (step_of(actor()) == 2) {
    // Step 2 can last for several calls, so the floor of 5 is kept up while it waits.
    raise_special_mark();
    if (steps::decision_set(actor())) MONSTER_CHANGE_ACTION_NOADDR(5, ::game::em21::steps::actor(), 4, 13, 3);
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d24788 em21_action_motion97_timed: actions (4, 14) (a1 = 0) and (4, 28) (a1 = 1): motion 97
// for the step timer (variant 1 with a class-0x18 object), then (4, 8) or (4, 27) with mode 3.
KIT_BODY(em21_action_motion97_timed) {
  // Variant 0 sets byte 975, makes the behaviour call and goes to (4, 8); variant 1 spawns the
  // object instead and goes to (4, 27). The checks on the variant are not exact opposites: a value
  // of 2 would skip both byte 975 and the spawn, yet make the behaviour call and go to (4, 8).
  KIT_BEGIN(em21_action_motion97_timed);
  KIT_FRAME_OPEN(::game::em21::steps::HANDLER_S1_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  // Only the low byte counts, so 0x101 selects variant 1. It is kept in s1 because a1 need not
  // outlast the calls, and that is why this handler opens the frame with room for s1.
  reg(R_S1) = reg(R_A1) & 0xFF;
  if (reg(R_S1) == 0) KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_byte_975, actor(), MARK_975_HOLD);
  special_mark();
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    KIT_CALL_NOADDR_WITH(2, ::game::em21::em21_action_setup, ::game::em21::steps::actor(), 0, 0);
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 97, 0, 0);
    psp_store_u8(actor() + GAME_ACTOR_FRAME_MARK, 1);
    KIT_CALL_NOADDR_WITH(4, game_task::actor_begin_action, ::game::em21::steps::actor());
    if (reg(R_S1) == 1) {
      reg(R_A0) = actor();
      reg(R_A1) = CLASS18_BYTE;
      reg(R_A2) = CLASS18_CODE;
      // Half of the layer value plus the step timer, cut towards zero: 61 and 30 give 30.5 + 30 =
      // 60.5, so 60. The timer is read with its sign, and before step 1 has begun to count it
      // down.
      reg(R_A3) = kit::trunc_w(psp_load_float(actor() + GAME_ACTOR_LAYER0_END) / 2.0f +
                               static_cast<f32>(kit::as_signed(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER))));
      guest_regs.f[12] = CLASS18_F12;
      guest_regs.f[13] = CLASS18_F13;
      // This call form is given no arguments, so the six registers above must be loaded directly
      // before it; another call in between could overwrite them.
      KIT_CALL_NOADDR(5, game_sub::spawn_class18);
    }
  } else if (step_of(actor()) == 1) {
    if (steps::count_ran_out(actor())) {
      set_step(actor(), 2);
      // Done on the timed end only; the repeated request in step 2 leaves it out.
      KIT_CALL_NOADDR_WITH(6, game_task::actor_set_slot_triple, ::game::em21::steps::actor());
      MONSTER_CHANGE_ACTION_NOADDR(7, ::game::em21::steps::actor(), 4, reg(R_S1) == 1 ? 27 : 8, 3);
    }
  } else if (step_of(actor()) == 2) {
    if (steps::decision_set(actor())) MONSTER_CHANGE_ACTION_NOADDR(8, ::game::em21::steps::actor(), 4, reg(R_S1) == 1 ? 27 : 8, 3);
  }
  if (reg(R_S1) != 1) KIT_CALL_NOADDR_WITH(9, ::game::game_task::kind_scaled_behaviour_call, actor(), ::game::em21::BEHAVIOUR_BYTE);
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em21
