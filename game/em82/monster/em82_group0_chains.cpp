// The em82 monster's action group 0, second part: the timed actions and the motion chains that end
// through (0, 25) or em82_end_action, the actions that switch the kind's parameter set 1 in and out
// around motions 79 and 59, and the timed actions with object spawns that hand over to group 4.
// The actions that change the action themselves repeat the request (mode 3 or 4) on every tick of
// their last step while the control byte is set. Main thread only, while em82 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_task.h"

#include "game/em82/monster/em82_action_steps.h"
#include "game/game_task/actor_core/monster_forms.h"
#include "game_records/eboot/game_actor.h"

namespace game::em82 {
namespace {

using kit::reg;
using namespace steps;

constexpr u32 ACTION_BYTE = 2;  // GAME_ACTOR_GAUGE_EVENT while the action runs
// REGENERATE_TICKS goes into the step timer and REGENERATE_STEP is the last argument of
// actor_add_hp_periodic. Nine goes into 5,400 exactly 600 times, so at one point per nine ticks
// the phase gives at most 600 points, however high the 35% cap lies.
constexpr u32 REGENERATE_TICKS = 5400, REGENERATE_STEP = 9;
// Both are fractions of the maximum, not of the current hit points. A maximum of 2345 gives a cap
// of 820 (820.75 truncated) and a single gain of 117 (117.25 truncated).
constexpr f32 REGENERATE_SHARE = 0.35f, RECOVER_SHARE = 0.05f;
constexpr f32 HAND_OVER_FRAME = 200.0f;
// SOUND_PERIOD divides the ticks left on the step timer, not the ticks already run, so the timer's
// starting value decides when the first sound falls.
constexpr u32 SPAWN_KIND = 34, SOUND = 87, SOUND_JOINT = 35, SOUND_PERIOD = 135;
constexpr f32 SPAWN_SIZE = 1.6f;
// The vector's four words fill +16 to +31 and end exactly at the frame size, above the saved s0
// and ra. Moving one offset without the others can let the vector overwrite a saved register,
// which the caller would then get back wrong.
constexpr u32 SPAWN_FRAME = 32, SPAWN_VECTOR = 16, SPAWN_S0 = 8, SPAWN_RA = 12;  // the timed-effect frame

// A kind-scaled share of the maximum hit points, truncated.
u32 share_of_max_hp(f32 share) {
  // The 16-bit maximum is sign-extended before it is scaled, so values from 0x8000 up count as
  // negative. At 0.35, 1000 gives 350, 0xFFFF is -1 and truncates to 0, and 0xFC18 is -1000 and
  // gives -350, returned as 0xFFFFFEA2.
  return kit::trunc_w(static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(monster() + GAME_ACTOR_HIT_POINTS_MAX)))) * share);
}
// This gates only the repeated requests of a last step. The first request, made on the tick that
// enters that step, goes out whatever the control byte holds.
bool controlled() { return psp_load_u8(monster() + GAME_ACTOR_CONTROLLED) != 0; }
// The step timer lowered by one; true once it is spent.
bool count_down() {
  // The lowered value is stored before the test and compared as signed. A timer of 2 becomes 1 and
  // is not spent, 1 becomes 0 and is spent, and 0 becomes -1 and is spent at once instead of
  // wrapping into a very long wait.
  const u32 left = kit::sub(psp_load_u32(monster() + GAME_ACTOR_STEP_TIMER), 1);
  psp_store_u32(monster() + GAME_ACTOR_STEP_TIMER, left);
  return kit::as_signed(left) <= 0;
}
// The timed actions write this byte ahead of their step test, so it is also set while they wait in
// the last step. The motions toward (0, 25) write 0 on the tick they request the change and leave
// the byte alone after that.
void action_byte(u32 value) { psp_store_u8(monster() + GAME_ACTOR_GAUGE_EVENT, value); }

}  // namespace
}  // namespace game::em82

// actor_load_kind_params(monster, SET), preceded by actor_set_1604_from_kind when BOTH.
#define EM82_KIND_SET(N, SET, BOTH)                                \
  do {                                                             \
    if (BOTH) {                                                    \
      ::kit::reg(R_A0) = ::kit::reg(R_S0);                         \
      ::kit::reg(R_A1) = (SET);                                    \
      KIT_CALL_NOADDR(N##1, game_task::actor_set_1604_from_kind);  \
    }                                                              \
    ::kit::reg(R_A0) = ::kit::reg(R_S0);                           \
    ::kit::reg(R_A1) = (SET);                                      \
    KIT_CALL_NOADDR(N##2, game_task::actor_load_kind_params);      \
  } while (0)
// A timed loop: motion 38 on parameter row 1, then 34 for the step timer's ticks, then (0, NEXT).
#define EM82_TIMED_LOOP(F, NEXT)                                                          \
  KIT_BODY(F) {                                                                           \
    KIT_BEGIN(F);                                                                         \
    KIT_FRAME_OPEN(::game::em82::steps::ACTION_FRAME);                                    \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                  \
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_byte_975, ::kit::reg(R_S0), 2);          \
    action_byte(ACTION_BYTE);                                                             \
    if (step() == 0) {                                                                    \
      start_step();                                                                       \
      KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, ::kit::reg(R_S0), 38, 0, 0);   \
      EM82_KIND_SET(3, 1, false);                                                         \
    } else if (step() == 1) {                                                             \
      if (layer_ended(0)) {                                                               \
        set_step(2);                                                                      \
        KIT_CALL_NOADDR_WITH(4, game_task::actor_set_motion, ::kit::reg(R_S0), 34, 0, 0); \
      }                                                                                   \
    } else if (step() == 2) {                                                             \
      if (count_down()) {                                                                 \
        set_step(3);                                                                      \
        MONSTER_CHANGE_ACTION_NOADDR(5, ::kit::reg(R_S0), 0, NEXT, 4);                    \
      }                                                                                   \
    } else if (step() == 3 && controlled()) {                                             \
      MONSTER_CHANGE_ACTION_NOADDR(6, ::kit::reg(R_S0), 0, NEXT, 4);                      \
    }                                                                                     \
    KIT_FRAME_RETURN();                                                                   \
    KIT_END();                                                                            \
  }
// A motion toward (0, 25): RECORD on parameter row 0, with the object and sound emission at the
// start when EMITS; the action byte held at 2 until the change.
#define EM82_MOTION_TO_25(F, RECORD, EMITS)                                                 \
  KIT_BODY(F) {                                                                             \
    KIT_BEGIN(F);                                                                           \
    KIT_FRAME_OPEN(::game::em82::steps::ACTION_FRAME);                                      \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                    \
    if (step() == 0) {                                                                      \
      set_step(1);                                                                          \
      psp_store_u8(monster() + GAME_ACTOR_GROUND, 0);                                       \
      KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, ::kit::reg(R_S0), RECORD, 0, 0); \
      if (EMITS) {                                                                          \
        EM82_KIND_SET(2, 0, false);                                                         \
        action_byte(ACTION_BYTE);                                                           \
        reg(R_A0) = monster();                                                              \
        reg(R_A1) = kit::add(monster(), GAME_ACTOR_POSITION);                               \
        reg(R_A2) = 0;                                                                      \
        KIT_CALL_NOADDR(3, game_task::actor_emit_object_and_sound);                         \
      } else {                                                                              \
        action_byte(ACTION_BYTE);                                                           \
        EM82_KIND_SET(4, 0, false);                                                         \
      }                                                                                     \
    } else if (step() == 1) {                                                               \
      action_byte(ACTION_BYTE);                                                             \
      if (layer_ended(0)) {                                                                 \
        set_step(2);                                                                        \
        action_byte(0);                                                                     \
        MONSTER_CHANGE_ACTION_NOADDR(5, ::kit::reg(R_S0), 0, 25, 4);                        \
      }                                                                                     \
    } else if (step() == 2 && controlled()) {                                               \
      MONSTER_CHANGE_ACTION_NOADDR(6, ::kit::reg(R_S0), 0, 25, 4);                          \
    }                                                                                       \
    KIT_FRAME_RETURN();                                                                     \
    KIT_END();                                                                              \
  }
// Motion 62, then the end.
#define EM82_MOTION_62(F)                                                               \
  KIT_BODY(F) {                                                                         \
    KIT_BEGIN(F);                                                                       \
    KIT_FRAME_OPEN(::game::em82::steps::ACTION_FRAME);                                  \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                \
    if (step() == 0) {                                                                  \
      set_step(1);                                                                      \
      psp_store_u8(monster() + GAME_ACTOR_GROUND, 0);                                   \
      KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, ::kit::reg(R_S0), 62, 0, 0); \
    } else if (step() == 1 && layer_ended(0)) {                                         \
      EM82_END(2);                                                                      \
    }                                                                                   \
    KIT_FRAME_RETURN();                                                                 \
    KIT_END();                                                                          \
  }
// Motion 97 on parameter row 1 for the step timer's ticks, then (4, NEXT) in mode 3; the
// class-0x06 spawn request every tick and sound 87 at joint 35 on the timer's multiples of 135.
// 32-byte frame: the spawn vector +16, s0 +8, ra +12.
namespace game::em82 {
// The layout has a name because the commas inside its braces would split it into several arguments
// if it were written straight into a macro call.
constexpr kit::frame_layout EM82_TIMED_EFFECT_FRAME{SPAWN_FRAME, {{R_RA, SPAWN_RA}, {R_S0, SPAWN_S0}}};
}  // namespace game::em82
// The step chain comes first, then the spawn and sound part runs in every step, even on the tick
// that requests the change. The timer is read as found and must be loaded before the action
// starts. The remainder is signed and left in hi: from 270, the sound falls on the start tick, at
// 135 and at 0. Step 2 no longer lowers the timer, so at 0 the sound is requested on each further
// tick.
#define EM82_TIMED_EFFECT(F, NEXT)                                                            \
  KIT_BODY(F) {                                                                               \
    KIT_BEGIN(F);                                                                             \
    KIT_FRAME_OPEN(EM82_TIMED_EFFECT_FRAME);                                                  \
    reg(R_S0) = reg(R_A0);                                                                    \
    psp_store_u8(monster() + GAME_ACTOR_SPECIAL_DOWN, 5);                                     \
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_byte_975, ::kit::reg(R_S0), 2);              \
    action_byte(ACTION_BYTE);                                                                 \
    if (step() == 0) {                                                                        \
      start_step();                                                                           \
      KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, ::kit::reg(R_S0), 97, 0, 0);       \
      EM82_KIND_SET(3, 1, false);                                                             \
    } else if (step() == 1) {                                                                 \
      if (count_down()) {                                                                     \
        set_step(2);                                                                          \
        MONSTER_CHANGE_ACTION_NOADDR(4, ::kit::reg(R_S0), 4, NEXT, 3);                        \
      }                                                                                       \
    } else if (step() == 2 && controlled()) {                                                 \
      MONSTER_CHANGE_ACTION_NOADDR(5, ::kit::reg(R_S0), 4, NEXT, 3);                          \
    }                                                                                         \
    psp_store_u32(reg(R_SP) + SPAWN_VECTOR, 0);                                               \
    psp_store_float(reg(R_SP) + SPAWN_VECTOR + 4, 10.0f);                                     \
    psp_store_float(reg(R_SP) + SPAWN_VECTOR + 8, 140.0f);                                    \
    psp_store_u32(reg(R_SP) + SPAWN_VECTOR + 12, 0);                                          \
    reg(R_A0) = monster();                                                                    \
    reg(R_A1) = SPAWN_KIND;                                                                   \
    reg(R_A2) = kit::add(reg(R_SP), SPAWN_VECTOR);                                            \
    guest_regs.f[12] = SPAWN_SIZE;                                                            \
    KIT_CALL_NOADDR(6, game_task::behaviour_call_by_state_phase);                             \
    kit::div(psp_load_u32(monster() + GAME_ACTOR_STEP_TIMER), SOUND_PERIOD);                  \
    if (guest_regs.hi == 0) {                                                                 \
      reg(R_A0) = monster();                                                                  \
      reg(R_A1) = SOUND;                                                                      \
      reg(R_A2) = SOUND_JOINT;                                                                \
      reg(R_A3) = 0;                                                                          \
      KIT_CALL_NOADDR(7, game_task::actor_joint_sound);                                       \
    }                                                                                         \
    KIT_FRAME_RETURN();                                                                       \
    KIT_END();                                                                                \
  }

namespace game::em82 {

// 0x09d1df60 em82_action_regenerate_timed: a0 the monster (0, 18). Motion 32 on parameter row 1,
// then motion 31 for 5,400 ticks while the hit points trickle up to 35% of the maximum (one every
// ninth counter tick), then (0, 23).
KIT_BODY(em82_action_regenerate_timed) {
  // One call is one tick. The place in the sequence is kept in the monster's step byte and step
  // timer, so nothing has to survive in the body between calls.
  KIT_BEGIN(em82_action_regenerate_timed);
  // The frame opened here is closed by the single KIT_FRAME_RETURN at the bottom. The branches
  // fall through to it, and a plain return from one of them would skip the restore of the saved
  // registers.
  KIT_FRAME_OPEN(::game::em82::steps::ACTION_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  // This runs before the step test, so the value 2 is put back on each tick, including those spent
  // waiting in step 3.
  KIT_CALL_NOADDR_WITH(1, game_task::actor_set_byte_975, ::kit::reg(R_S0), 2);
  // It is written again on each tick, so a change made to the byte between two ticks does not last
  // while this action runs.
  action_byte(ACTION_BYTE);
  // The else-if chain runs at most one step per tick. A step stored inside a branch is therefore
  // acted on at the next call, not in this one.
  if (step() == 0) {
    // start_step also moves the step on to 1, so this branch runs once per start of the action.
    start_step();
    KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, ::kit::reg(R_S0), 32, 0, 0);
    // The macro pastes a digit onto its call number, so 3 stands for calls 31 and 32. With false
    // as the last argument only 32 runs, which loads the parameters and leaves
    // actor_set_1604_from_kind out.
    EM82_KIND_SET(3, 1, false);
    // The timer is loaded here but first lowered in step 2, so the time motion 32 takes is not
    // taken off the 5,400 ticks.
    psp_store_u32(monster() + GAME_ACTOR_STEP_TIMER, REGENERATE_TICKS);
  } else if (step() == 1) {
    // Until layer 0 reports its end this step does nothing more, so motion 32 always plays out
    // before hit points are added.
    if (layer_ended(0)) {
      set_step(2);
      // The end of motion 31 is not looked at anywhere in this action. Step 2 lasts as long as the
      // timer does.
      KIT_CALL_NOADDR_WITH(4, game_task::actor_set_motion, ::kit::reg(R_S0), 31, 0, 0);
    }
  } else if (step() == 2) {
    // The arguments are the monster, the amount 1, the cap and the period. The cap is worked out
    // again on each tick, so a change of the maximum during the phase takes effect at once.
    reg(R_A0) = monster();
    reg(R_A1) = 1;
    reg(R_A2) = share_of_max_hp(REGENERATE_SHARE);
    reg(R_A3) = REGENERATE_STEP;
    // The call comes before the timer is lowered, so the last tick of the phase still makes it: a
    // timer loaded with 5,400 gives 5,400 calls.
    KIT_CALL_NOADDR(5, game_task::actor_add_hp_periodic);
    if (count_down()) {
      // The step is stored before the change request, so anything the change handler writes to the
      // step byte is not overwritten here. If the action stays in place, the next tick finds step
      // 3 and adds no more hit points.
      set_step(3);
      reg(R_A0) = monster();
      // This happens once, on the tick that ends the phase. The repeated requests of step 3 do not
      // clear the byte again.
      KIT_CALL_NOADDR(6, game_task::actor_clear_byte_1350);
      // The request goes through the change entry of the monster's own function table, with group
      // 0, action 23 and mode 4 as its arguments.
      MONSTER_CHANGE_ACTION_NOADDR(7, ::kit::reg(R_S0), 0, 23, 4);
    }
  } else if (step() == 3 && controlled()) {
    // The step stays at 3, so the same request goes out on each tick until another action takes
    // over or the control byte is cleared.
    MONSTER_CHANGE_ACTION_NOADDR(8, ::kit::reg(R_S0), 0, 23, 4);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1e2a8 em82_action_timed_loop_to_24 (0, 20) and 0x09d1e788 em82_action_timed_loop_to_28
// (0, 27): a0 the monster.
EM82_TIMED_LOOP(em82_action_timed_loop_to_24, 24)
EM82_TIMED_LOOP(em82_action_timed_loop_to_28, 28)

// 0x09d1e3e0 em82_action_motion_33_emit (0, 23), 0x09d1e4d8 em82_action_motion_37_emit (0, 24) and
// 0x09d1e8c0 em82_action_motion_37_to_25 (0, 28): a0 the monster.
EM82_MOTION_TO_25(em82_action_motion_33_emit, 33, true)
EM82_MOTION_TO_25(em82_action_motion_37_emit, 37, true)
EM82_MOTION_TO_25(em82_action_motion_37_to_25, 37, false)

// 0x09d1e5d0 em82_action_motion_62 (0, 25) and 0x09d1ece8 em82_action_motion_62_b ((0, 8),
// (0, 34), (0, 36)): a0 the monster.
EM82_MOTION_62(em82_action_motion_62)
EM82_MOTION_62(em82_action_motion_62_b)

// 0x09d1ec68 em82_action_layer1_motion_100: a0 the monster (0, 33). Motion 100, ended with layer 1.
KIT_BODY(em82_action_layer1_motion_100) {
  // The end test asks about layer 1, so layer 0 ending first does not finish this action. That is
  // the difference from the motion 62 actions, which wait for layer 0.
  KIT_BEGIN(em82_action_layer1_motion_100);
  KIT_FRAME_OPEN(::game::em82::steps::ACTION_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step() == 0) {
    // The standard start does the step change and the start of the motion together, so the next
    // tick already goes to the end test.
    EM82_STANDARD_START(1, 100);
  } else if (step() == 1 && layer_ended(1)) {
    // Afterwards the step is 2, which no branch here matches, so the end is requested only once.
    EM82_END(2);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1e0d8 em82_action_motion_79_to_40: a0 the monster (0, 19). Motion 79 on parameter set 1,
// handed over to (0, 40) at layer 0's frame 200.
KIT_BODY(em82_action_motion_79_to_40) {
  // This is the first half of a pair. It leaves parameter set 1 loaded when it hands over, and
  // em82_action_motion_59_restore_kind, the action at (0, 40), puts set 0 back.
  KIT_BEGIN(em82_action_motion_79_to_40);
  KIT_FRAME_OPEN(::game::em82::steps::ACTION_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  // The value is 3 here, not the 2 of the timed actions, and it is set again on each tick. The
  // action at (0, 40) writes the 0 that undoes it.
  KIT_CALL_NOADDR_WITH(1, game_task::actor_set_byte_975, ::kit::reg(R_S0), 3);
  if (step() == 0) {
    start_step();
    KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, ::kit::reg(R_S0), 79, 0, 0);
    // With true as the last argument both calls run, 31 and then 32, each with set 1. Whoever
    // undoes this has to make both calls with set 0.
    EM82_KIND_SET(3, 1, true);
  } else if (step() == 1) {
    // The test gets layer 0 and the frame number as a float and leaves its answer in v0. The
    // answer has to be read before another call is made, since that call may overwrite v0.
    EM82_FRAME_TEST(4, eboot::animation_frame_window_test, 0, HAND_OVER_FRAME);
    if (reg(R_V0) != 0) {
      // Once the step is 2 the frame is not tested again, so the repeated requests no longer
      // depend on where the motion stands.
      set_step(2);
      MONSTER_CHANGE_ACTION_NOADDR(5, ::kit::reg(R_S0), 0, 40, 4);
    }
  } else if (step() == 2 && controlled()) {
    MONSTER_CHANGE_ACTION_NOADDR(6, ::kit::reg(R_S0), 0, 40, 4);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1e1e8 em82_action_motion_59_restore_kind: a0 the monster (0, 40). Parameter set 0 back at
// once; once the playing motion has ended, motion 59, then the end.
KIT_BODY(em82_action_motion_59_restore_kind) {
  // This action makes no actor_set_byte_975 call, so the 0 stored in step 0 is not overwritten on
  // later ticks.
  KIT_BEGIN(em82_action_motion_59_restore_kind);
  KIT_FRAME_OPEN(::game::em82::steps::ACTION_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step() == 0) {
    // Only the step is set, not the full start_step, so the ground byte keeps the value the
    // previous action left.
    set_step(1);
    psp_store_u8(monster() + GAME_ACTOR_REACTION_CLASS, 0);
    // Both calls run here as 11 and 12 with set 0, the counterpart of the pair made with set 1
    // when motion 79 starts.
    EM82_KIND_SET(1, 0, true);
  } else if (step() == 1) {
    // The motion waited for is the one that was playing when this action began, after (0, 19) that
    // is motion 79. Even if it has already ended, motion 59 starts on the second tick at the
    // earliest.
    if (layer_ended(0)) {
      set_step(2);
      // Step 2 watches the same layer. If layer 0 still reported the end of the old motion on the
      // next tick, the action would end without waiting for motion 59.
      KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, ::kit::reg(R_S0), 59, 0, 0);
    }
  } else if (step() == 2 && layer_ended(0)) {
    EM82_END(3);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1e640 em82_action_recover_plain: a0 the monster (0, 26). Motions 79 and 59 on parameter set
// 1; at the start of 59 the gauge +1172 filled to its limit and 5% of the maximum hit points added;
// set 0 back and the end once 59 has ended.
KIT_BODY(em82_action_recover_plain) {
  // This does in one action what (0, 19) and (0, 40) do as a pair, but it lets motion 79 play to
  // its end instead of leaving it at frame 200, and adds the recovery between the motions.
  KIT_BEGIN(em82_action_recover_plain);
  KIT_FRAME_OPEN(::game::em82::steps::ACTION_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  // It runs ahead of the step test, so on the closing tick the byte first becomes 3 and the 0
  // stored further down is what remains.
  KIT_CALL_NOADDR_WITH(1, game_task::actor_set_byte_975, ::kit::reg(R_S0), 3);
  if (step() == 0) {
    start_step();
    KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, ::kit::reg(R_S0), 79, 0, 0);
    EM82_KIND_SET(3, 1, true);
  } else if (step() == 1) {
    if (layer_ended(0)) {
      set_step(2);
      KIT_CALL_NOADDR_WITH(4, game_task::actor_set_motion, ::kit::reg(R_S0), 59, 0, 0);
      // The gauge is copied from its limit, not added to: with a limit of 999, a gauge of 5
      // becomes 999. It happens on the one tick that starts motion 59, so it is not refilled while
      // that motion plays.
      psp_store_u32(monster() + GAME_ACTOR_COUNTER_A, psp_load_u32(monster() + GAME_ACTOR_COUNTER_A_LIMIT));
      reg(R_A0) = monster();
      // The share is truncated, so a small maximum gains nothing: 19 gives 0.95, which becomes 0.
      reg(R_A1) = share_of_max_hp(RECOVER_SHARE);
      KIT_CALL_NOADDR(5, game_task::actor_add_hp_clamped);
    }
  } else if (step() == 2 && layer_ended(0)) {
    // Step 3 matches no branch, so the closing work below is done once even if this action is
    // called again.
    set_step(3);
    psp_store_u8(monster() + GAME_ACTOR_REACTION_CLASS, 0);
    EM82_KIND_SET(6, 0, true);
    reg(R_A0) = monster();
    // The end comes last, so the class byte and parameter set 0 are already back in place when
    // em82_end_action runs.
    KIT_CALL_NOADDR(7, em82_end_action);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1e9a8 em82_action_timed_effect_to_4_18 (0, 29) and 0x09d1eb08
// em82_action_timed_effect_to_4_19 (0, 31): a0 the monster.
EM82_TIMED_EFFECT(em82_action_timed_effect_to_4_18, 18)
EM82_TIMED_EFFECT(em82_action_timed_effect_to_4_19, 19)

}  // namespace game::em82
