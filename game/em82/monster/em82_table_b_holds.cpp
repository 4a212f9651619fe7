// The em82 monster's table-B hold-and-hand-over actions (a motion held until a countdown runs out
// or the motion ends, then a change of action repeated while the control byte is set) and the two
// multi-phase actions. Main thread only, while em82 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/em82/monster/em82_action_steps.h"
#include "game/game_task/actor_core/monster_forms.h"
#include "game_records/eboot/game_actor.h"

namespace game::em82 {
namespace {

using kit::reg;
using namespace steps;

// Holds a motion until a countdown is spent or the motion stops, then requests a change of action
// and repeats the request while the monster's controlled byte is set. Each action keeps its place
// in the step byte and takes one branch per call. The first request is made on the transition
// whatever the controlled byte holds; the repeats come from the last step and need it to be
// non-zero. The countdowns are lowered here but not loaded, so the length must be in its field
// before the counting step first runs.
constexpr u32 SELECTOR = 5, ACTION_BYTE = 2;
// The kind, code, size and rate are the same for both emitting actions; only the time, worked out
// by emit_time, differs from one spawn to the next.
constexpr u32 EMIT_KIND = 1, EMIT_CODE = 34;
constexpr f32 EMIT_SIZE = 150.0f, EMIT_RATE = 3.0f, PHASE_FRAME = 52.0f;
// The flag is bit 17, raised and lowered with this same mask in the motion 60 and 76 action.
// PHASE_BLEND is used for the change to motion 76 there, where the other motion starts in this
// code pass 0.
constexpr u32 SMALL_TURN_FLAG = 0x20000, PHASE_BLEND = 12;

// Gates the repeated requests in the last step. While the byte is zero the action simply waits
// there, without counting or asking again.
bool controlled() { return psp_load_u8(monster() + GAME_ACTOR_CONTROLLED) != 0; }
// Overwrites the byte without looking at it. The 97, 96 and 98 holds do this on each update, but
// the motion 95 action guards the call so that a higher value survives.
void set_selector() { psp_store_u8(monster() + GAME_ACTOR_SPECIAL_DOWN, SELECTOR); }
// Raised to 1 at the start of the 76, 97, 96 and 95 holds. Only the motion 76 action lowers it
// again at its hand-over; the others leave it at 1.
void flag_1315(u32 v) { psp_store_u8(monster() + GAME_ACTOR_FRAME_MARK, v); }
// The 32-bit countdown lowered by one; true once spent.
bool count_down() {
  // The new value is stored before it is judged. A timer of 3 gives 2, 1 and then 0, so the third
  // call reports it spent.
  const u32 left = kit::sub(psp_load_u32(monster() + GAME_ACTOR_STEP_TIMER), 1);
  psp_store_u32(monster() + GAME_ACTOR_STEP_TIMER, left);
  // The test is signed and takes in zero, so a timer that was already 0 becomes -1 and counts as
  // spent on the first call, instead of wrapping to a very long wait.
  return kit::as_signed(left) <= 0;
}
// The 16-bit countdown +1914 lowered by one; true once spent.
bool count_down_16() {
  // Masking keeps the wrapped result within the halfword: 0 minus 1 is stored as 0xFFFF and does
  // not carry higher bits into the test below.
  const u32 left = kit::sub(psp_load_u16(monster() + GAME_ACTOR_SLOT_SOURCE), 1) & 0xFFFF;
  psp_store_u16(monster() + GAME_ACTOR_SLOT_SOURCE, left);
  // The halfword is widened with its sign before the test, so 0xFFFF reads as -1 and is spent.
  // Read as 65535 it would keep the loop going. The largest count that works is therefore 0x7FFF;
  // a start of 0x8001 becomes 0x8000, which is negative and ends at once.
  return kit::as_signed(kit::sext16(left)) <= 0;
}
// trunc(layer 0's end frame / 2 + the countdown): the class-0x18 object's time.
u32 emit_time() {
  // The sum is formed as a float and cut only at the end, so a half frame is not lost early: an
  // end frame of 61 and a countdown of 100 give 30.5 + 100 = 130.5, hence 130. Both users start
  // their motion first, so the end frame read is the one in layer 0 after that start. The
  // countdown must not have been lowered yet, or the time comes out short.
  return kit::trunc_w(psp_load_float(monster() + GAME_ACTOR_LAYER0_END) / 2.0f +
                      static_cast<f32>(kit::as_signed(psp_load_u32(monster() + GAME_ACTOR_STEP_TIMER))));
}

}  // namespace
}  // namespace game::em82

// Spawns the object with whole-number arguments in a0 to a3 and the two floats in f12 and f13. N
// is the call number and must differ from the others in the same body. The wrapping loop makes the
// expansion one statement, so it can follow an if. It uses the file's short names and has to be
// expanded inside game::em82.
#define EM82_EMIT_CLASS18(N)                          \
  do {                                                \
    reg(R_A3) = emit_time();                          \
    reg(R_A0) = monster();                            \
    reg(R_A1) = EMIT_KIND;                            \
    reg(R_A2) = EMIT_CODE;                            \
    guest_regs.f[12] = EMIT_SIZE;                     \
    guest_regs.f[13] = EMIT_RATE;                     \
    KIT_CALL_NOADDR(N, game_sub::spawn_class18);      \
  } while (0)
// A motion-97 hold: FIRST_975 writes +975 first, EMITS spawns the class-0x18 object, the request
// (4, INDEX, 3) after the slot triple.
#define EM82_TIMED_97(F, INDEX, WRITES_975, EMITS)                                                \
  KIT_BODY(F) {                                                                                   \
    KIT_BEGIN(F);                                                                                 \
    KIT_FRAME_OPEN(::game::em82::steps::ACTION_FRAME);                                            \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                          \
    set_selector();                                                                               \
    if (WRITES_975) KIT_CALL_NOADDR_WITH(1, game_task::actor_set_byte_975, monster(), 4);         \
    if (step() == 0) {                                                                            \
      set_step(1);                                                                                \
      psp_store_u8(monster() + GAME_ACTOR_GROUND, 0);                                             \
      KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, ::kit::reg(R_S0), 97, 0, 0);           \
      if (EMITS) {                                                                                \
        KIT_CALL_NOADDR_WITH(3, game_task::actor_begin_action, monster());                        \
        flag_1315(1);                                                                             \
        EM82_EMIT_CLASS18(4);                                                                     \
      } else {                                                                                    \
        flag_1315(1);                                                                             \
        KIT_CALL_NOADDR_WITH(5, game_task::actor_begin_action, monster());                        \
      }                                                                                           \
    } else if (step() == 1) {                                                                     \
      if (count_down()) {                                                                         \
        set_step(2);                                                                              \
        KIT_CALL_NOADDR_WITH(6, game_task::actor_set_slot_triple, monster());                     \
        MONSTER_CHANGE_ACTION_NOADDR(7, ::kit::reg(R_S0), 4, INDEX, 3);                           \
      }                                                                                           \
    } else if (step() == 2 && controlled()) {                                                     \
      MONSTER_CHANGE_ACTION_NOADDR(8, ::kit::reg(R_S0), 4, INDEX, 3);                             \
    }                                                                                             \
    if (WRITES_975) KIT_CALL_NOADDR_WITH(9, game_task::kind_scaled_behaviour_call, monster(), 2); \
    KIT_FRAME_RETURN();                                                                           \
    KIT_END();                                                                                    \
  }
// A looped motion-96 hold on the 16-bit countdown, then (2, 23, 4); AGAIN restarts the motion at the
// hand-over and in the waiting step.
#define EM82_LOOPED_96(F, AGAIN)                                                                 \
  KIT_BODY(F) {                                                                                  \
    KIT_BEGIN(F);                                                                                \
    KIT_FRAME_OPEN(::game::em82::steps::ACTION_FRAME);                                           \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                         \
    set_selector();                                                                              \
    if (step() == 0) {                                                                           \
      set_step(1);                                                                               \
      psp_store_u8(monster() + GAME_ACTOR_GROUND, 0);                                            \
      KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, ::kit::reg(R_S0), 96, 0, 0);          \
      flag_1315(1);                                                                              \
    } else if (step() == 1) {                                                                    \
      if (layer_ended(0)) KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, ::kit::reg(R_S0), \
                                               96, 0, 0);                                        \
      if (count_down_16()) {                                                                     \
        set_step(2);                                                                             \
        if (AGAIN) KIT_CALL_NOADDR_WITH(3, game_task::actor_set_motion, ::kit::reg(R_S0), 96, 0, \
                                        0);                                                      \
        MONSTER_CHANGE_ACTION_NOADDR(4, ::kit::reg(R_S0), 2, 23, 4);                             \
      }                                                                                          \
    } else if (step() == 2) {                                                                    \
      if (AGAIN) {                                                                               \
        if (layer_ended(0) && controlled()) {                                                    \
          KIT_CALL_NOADDR_WITH(5, game_task::actor_set_motion, ::kit::reg(R_S0), 96, 0, 0);      \
          MONSTER_CHANGE_ACTION_NOADDR(6, ::kit::reg(R_S0), 2, 23, 4);                           \
        }                                                                                        \
      } else if (controlled()) {                                                                 \
        MONSTER_CHANGE_ACTION_NOADDR(7, ::kit::reg(R_S0), 2, 23, 4);                             \
      }                                                                                          \
    }                                                                                            \
    KIT_FRAME_RETURN();                                                                          \
    KIT_END();                                                                                   \
  }
// Motion 98 until it stops, then the slot triple and (4, 13, 3).
#define EM82_MOTION_98(F)                                                               \
  KIT_BODY(F) {                                                                         \
    KIT_BEGIN(F);                                                                       \
    KIT_FRAME_OPEN(::game::em82::steps::ACTION_FRAME);                                  \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                \
    set_selector();                                                                     \
    if (step() == 0) {                                                                  \
      set_step(1);                                                                      \
      psp_store_u8(monster() + GAME_ACTOR_GROUND, 0);                                   \
      clear_flag_bit_1();                                                               \
      KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, ::kit::reg(R_S0), 98, 0, 0); \
      psp_store_u8(monster() + GAME_ACTOR_GAUGE_EVENT, ACTION_BYTE);                    \
    } else if (step() == 1) {                                                           \
      psp_store_u8(monster() + GAME_ACTOR_GAUGE_EVENT, ACTION_BYTE);                    \
      if (layer_ended(0)) {                                                             \
        set_step(2);                                                                    \
        KIT_CALL_NOADDR_WITH(2, game_task::actor_set_slot_triple, monster());           \
        psp_store_u8(monster() + GAME_ACTOR_GAUGE_EVENT, 0);                            \
        MONSTER_CHANGE_ACTION_NOADDR(3, ::kit::reg(R_S0), 4, 13, 3);                    \
      }                                                                                 \
    } else if (step() == 2 && controlled()) {                                           \
      MONSTER_CHANGE_ACTION_NOADDR(4, ::kit::reg(R_S0), 4, 13, 3);                      \
    }                                                                                   \
    KIT_FRAME_RETURN();                                                                 \
    KIT_END();                                                                          \
  }

namespace game::em82 {

// 0x09d26800 em82_timed_motion_76_action: a0 the monster. Motion 76 for the countdown, then
// (0, 34, 4); +975 at 4 and the kind's behaviour call every update.
KIT_BODY(em82_timed_motion_76_action) {
  KIT_BEGIN(em82_timed_motion_76_action);
  KIT_FRAME_OPEN(::game::em82::steps::ACTION_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  // This runs ahead of the step check, so the byte is set again on each update, including those
  // spent waiting after the hand-over.
  KIT_CALL_NOADDR_WITH(1, game_task::actor_set_byte_975, monster(), 4);
  if (step() == 0) {
    start_step();
    KIT_CALL_NOADDR_WITH(2, game_task::actor_begin_action, monster());
    KIT_CALL_NOADDR_WITH(3, game_task::actor_set_motion, ::kit::reg(R_S0), 76, 0, 0);
    // Marks the hold as running; the matching 0 is written when the countdown is spent.
    flag_1315(1);
  } else if (step() == 1) {
    // The countdown is not touched in step 0, so a timer of 3 leads to the request on the fourth
    // update of the action: one for setup and three for counting.
    if (count_down()) {
      // The step moves on before the request, so a step written by the change of action is not
      // replaced by 2. If the request does not take effect, step 2 is where it is tried again.
      set_step(2);
      flag_1315(0);
      MONSTER_CHANGE_ACTION_NOADDR(4, ::kit::reg(R_S0), 0, 34, 4);
    }
  } else if (step() == 2 && controlled()) {
    // The same three numbers as the first request. Change both together, or a repeated request
    // would lead to a different action.
    MONSTER_CHANGE_ACTION_NOADDR(5, ::kit::reg(R_S0), 0, 34, 4);
  }
  // It comes after the step logic and outside it, so it also runs on the update that requested the
  // new action and then acts on the state that request left.
  KIT_CALL_NOADDR_WITH(6, game_task::kind_scaled_behaviour_call, monster(), 2);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d26b78 em82_timed_motion_97_action and 0x09d271e0 em82_timed_motion_97_emit_action: a0 the
// monster.
EM82_TIMED_97(em82_timed_motion_97_action, 17, true, false)
EM82_TIMED_97(em82_timed_motion_97_emit_action, 23, false, true)

// 0x09d26a38 em82_looped_motion_96_action_a, 0x09d26c88 em82_looped_motion_96_action_b and
// 0x09d27308 em82_looped_motion_96_action_c: a0 the monster.
EM82_LOOPED_96(em82_looped_motion_96_action_a, true)
EM82_LOOPED_96(em82_looped_motion_96_action_b, true)
EM82_LOOPED_96(em82_looped_motion_96_action_c, false)

// 0x09d26908 em82_motion_95_handover_action: a0 the monster. Motion 95 with the selector raised to
// 5 at the least; when it stops (4, 13, 3).
KIT_BODY(em82_motion_95_handover_action) {
  KIT_BEGIN(em82_motion_95_handover_action);
  KIT_FRAME_OPEN(::game::em82::steps::ACTION_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  // Set on each update as in the motion 76 action, but with 3 instead of 4, and with no closing
  // behaviour call.
  KIT_CALL_NOADDR_WITH(1, game_task::actor_set_byte_975, monster(), 3);
  if (step() == 0) {
    start_step();
    KIT_CALL_NOADDR_WITH(2, game_task::actor_begin_action, monster());
    KIT_CALL_NOADDR_WITH(3, game_task::actor_set_motion, ::kit::reg(R_S0), 95, 0, 0);
    flag_1315(1);
    // Clears the byte once at the start. The motion 98 holds use the same byte differently: they
    // keep it at 2 while the motion plays and clear it only at the end.
    psp_store_u8(monster() + GAME_ACTOR_GAUGE_EVENT, 0);
  } else if (step() == 1 || step() == 2) {
    // Works as a lower bound: 0 becomes 5, while 7 is kept. The byte is read with its sign, so
    // 0xFF counts as -1 and is raised to 5 as well.
    if (kit::slt(kit::sext8(psp_load_u8(monster() + GAME_ACTOR_SPECIAL_DOWN)), SELECTOR)) set_selector();
    if (step() == 1) {
      // The length of this hold is the length of motion 95; no countdown is read, so whatever the
      // timer holds makes no difference here.
      if (layer_ended(0)) {
        set_step(2);
        MONSTER_CHANGE_ACTION_NOADDR(4, ::kit::reg(R_S0), 4, 13, 3);
      }
    } else if (controlled()) {
      // The motion is not started again for a repeat, so the monster stays on what layer 0 last
      // held while the request is renewed.
      MONSTER_CHANGE_ACTION_NOADDR(5, ::kit::reg(R_S0), 4, 13, 3);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d26dc8 em82_motion_98_handover_action_a and 0x09d26ec0 em82_motion_98_handover_action_b: a0
// the monster.
EM82_MOTION_98(em82_motion_98_handover_action_a)
EM82_MOTION_98(em82_motion_98_handover_action_b)

// 0x09d27050 em82_three_motion_emit_action: a0 the monster. Motion 69 with a class-0x18 object,
// motion 70 for the countdown, motion 71, then (0, 36, 4).
KIT_BODY(em82_three_motion_emit_action) {
  KIT_BEGIN(em82_three_motion_emit_action);
  KIT_FRAME_OPEN(::game::em82::steps::ACTION_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step() == 0) {
    start_step();
    KIT_CALL_NOADDR_WITH(1, game_task::actor_begin_action, monster());
    KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, ::kit::reg(R_S0), 69, 0, 0);
    // Spawned once, because step 0 is left in the same update. The timer is first lowered in step
    // 2, so the object gets the full hold time: with an end frame of 40 and a countdown of 100 it
    // gets 20 + 100 = 120.
    EM82_EMIT_CLASS18(3);
  } else if (step() == 1) {
    // Waiting for motion 69 costs nothing from the countdown, which therefore measures motion 70
    // alone.
    if (layer_ended(0)) {
      set_step(2);
      KIT_CALL_NOADDR_WITH(4, game_task::actor_set_motion, ::kit::reg(R_S0), 70, 0, 0);
    }
  } else if (step() == 2) {
    // Motion 70 ends on the countdown and not on its own length, so it is cut off if it is longer.
    // A timer of 1 or less starts motion 71 on the first update of this step.
    if (count_down()) {
      set_step(3);
      KIT_CALL_NOADDR_WITH(5, game_task::actor_set_motion, ::kit::reg(R_S0), 71, 0, 0);
    }
  } else if (step() == 3) {
    // Motion 71 plays to its end before the request, so the change of action never interrupts it
    // from here.
    if (layer_ended(0)) {
      set_step(4);
      MONSTER_CHANGE_ACTION_NOADDR(6, ::kit::reg(R_S0), 0, 36, 4);
    }
  } else if (step() == 4 && controlled()) {
    // Only the request is repeated. The motions and the spawned object belong to earlier steps and
    // are not started again.
    MONSTER_CHANGE_ACTION_NOADDR(7, ::kit::reg(R_S0), 0, 36, 4);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d27408 em82_motion_60_76_action: a0 the monster. Motion 60 with flag bit 17 raised until
// layer 0's frame 52, then motion 76 (blend 12) for the countdown, then (0, 8, 4); the second
// selector at 5 every update.
KIT_BODY(em82_motion_60_76_action) {
  KIT_BEGIN(em82_motion_60_76_action);
  KIT_FRAME_OPEN(::game::em82::steps::ACTION_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  // Done before the step check, so the byte is back at 5 before any branch runs, also in the last
  // waiting step.
  KIT_CALL_NOADDR_WITH(1, game_task::actor_set_byte_1522_to_5, monster());
  if (step() == 0) {
    start_step();
    KIT_CALL_NOADDR_WITH(2, game_task::actor_begin_action, monster());
    KIT_CALL_NOADDR_WITH(3, game_task::actor_set_motion, ::kit::reg(R_S0), 60, 0, 0);
    // The flag is raised after the begin call and the motion start, so neither of them can undo
    // it. It then stays up through step 1, until the change to motion 76.
    reg(R_A0) = monster();
    reg(R_A1) = SMALL_TURN_FLAG;
    KIT_CALL_NOADDR(4, eboot::actor_flags_set);
  } else if (step() == 1) {
    // Asks whether layer 0 has reached frame 52, with the answer in v0. Motion 60 is therefore
    // left at that frame and is not played to its end.
    EM82_FRAME_TEST(5, eboot::animation_frame_reached_test, 0, PHASE_FRAME);
    if (reg(R_V0) != 0) {
      set_step(2);
      // The arguments are loaded one by one because this start needs a blend of 12, where the
      // short form used elsewhere passes 0.
      reg(R_A0) = monster();
      reg(R_A1) = 76;
      reg(R_A2) = PHASE_BLEND;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(6, game_task::actor_set_motion);
      // a0 and a1 are loaded again because the motion call need not preserve argument registers.
      // The mask must equal the one used in step 0, otherwise bit 17 would stay raised during
      // motion 76.
      reg(R_A0) = monster();
      reg(R_A1) = SMALL_TURN_FLAG;
      KIT_CALL_NOADDR(7, eboot::actor_flags_clear);
    }
  } else if (step() == 2) {
    // Counting starts on the update after motion 76 begins, so the frames spent in motion 60 are
    // not taken from it. With a timer of 2, the request follows on the second update of this step.
    if (count_down()) {
      set_step(3);
      MONSTER_CHANGE_ACTION_NOADDR(8, ::kit::reg(R_S0), 0, 8, 4);
    }
  } else if (step() == 3 && controlled()) {
    // Waits in step 3 with the flag already lowered and the timer no longer changing, so repeated
    // requests have no side effect on either.
    MONSTER_CHANGE_ACTION_NOADDR(9, ::kit::reg(R_S0), 0, 8, 4);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em82
