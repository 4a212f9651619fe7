// Group 4 of the family's resident actors' first action tree: the leaps that fly under gravity
// along a heading taken from the yaw and land in (0, 6), the one-shot motions and the two timed
// holds. Each takes a0 = actor, a1 = the family's work record (actor + 1936). Main thread only,
// while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/resident_family_1/resident_t_actions.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/family1_work.h"

namespace game::game_task {
namespace {


using resident_t::layer0_running;
using resident_t::set_step;
using resident_t::step_of;

// Frames: ra at +12, s0 = actor at +8, s1 = work record at +4.
constexpr u32 FRAME = 16, RA_SLOT = 12, S0_SLOT = 8, S1_SLOT = 4;
// Launch values of a leap, written once on step 0. RT_LEAP stores them after
// actor_clear_velocity_acceleration, so the clear cannot undo them, and step 1 leaves them to
// actor_move_and_accelerate. The move takes its angles from the work record, where step 0 saved
// the heading, so the flight does not read the heading from the yaw again.
constexpr f32 LEAP_RISE = 23.35f, LEAP_FORWARD = -27.0f, LEAP_GRAVITY = -2.0f;
// Both are frames of layer 0, the first in the take-off motion and the second in the landing
// motion. Before frame 10 a step 1 pass does nothing, not even the floor check. The landing turn
// is added once per pass, so its total depends on how many passes come before frame 26: 24 passes
// of -1365 make -32760, close to the half turn 0x8000, and 24 of 682 make 16368, close to 0x4000.
// A leap with TURN 0 skips the frame test.
constexpr f32 FLIGHT_FRAME = 10.0f, LANDING_TURN_END = 26.0f;
// Written to the ground byte on every flight pass, ahead of the move. The floor check comes after
// the move and uses <=, so a height equal to the ground height lands; that same pass then puts the
// byte back to 0, stores step 2 and starts the landing motion.
constexpr u32 AIRBORNE = 2;
constexpr u32 GAUGE2_REACTION_CLASS = 4, GAUGE2_EFFECT = 2;
// Integer arguments of the spawner, in a1 and a2; the two floats below travel in f12 and f13, so
// a3 stays free for the timer value.
constexpr u32 CLASS18_VARIANT = 1, CLASS18_PARAMETER = 14;
constexpr f32 CLASS18_SIZE = 50.0f, CLASS18_SCALE = 1.0f;

}  // namespace

// Shared by the leaps, the one-shots and the timed holds. They keep the actor and the work record
// in s0 and s1 across calls, and the calling convention makes a routine restore those registers
// for its caller; ra is saved because the routines make calls themselves.
constexpr kit::frame_layout RT_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}, {R_S1, S1_SLOT}}};

// Leaves the answer in v0, nonzero once layer 0 has reached the frame. It reads the actor from s0,
// so s0 must be set first, and it overwrites a0, a1 and f12, which is why the leap loads a0 and a1
// again before its move. It expands to several statements, so it needs braces when used under an
// if. N numbers the call within its body.
#define RT_FRAME_REACHED(N, FRAME_NUMBER)               \
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR); \
  reg(R_A1) = 0;                                        \
  freg(12) = (FRAME_NUMBER);                            \
  KIT_CALL_NOADDR(N, eboot::animation_frame_reached_test)

// A leap: take-off on TAKE_OFF with the heading yaw + OFFSET (masked to 16 bits when MASKED), the
// flight from frame 10 of it until the floor, then LANDING, turning TURN a frame before its frame
// 26, and (0, 6) when it ends.
#define RT_LEAP(F, TAKE_OFF, OFFSET, MASKED, LANDING, TURN)                                                        \
  KIT_BODY(F) {                                                                                                    \
    KIT_BEGIN(F);                                                                                                  \
    KIT_FRAME_OPEN(RT_FRAME);                                                                                      \
    reg(R_S0) = reg(R_A0);                                                                                         \
    reg(R_S1) = reg(R_A1);                                                                                         \
    {                                                                                                              \
      const u32 step = step_of(reg(R_S0));                                                                         \
      if (step == 0) {                                                                                             \
        set_step(reg(R_S0), 1);                                                                                    \
        KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), TAKE_OFF, 0, 0);                                      \
        {                                                                                                          \
          const u32 heading = kit::add(psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW), (OFFSET));                        \
          psp_store_u32(reg(R_S1) + FAMILY1_WORK_MOVE_ANGLES, 0);                                                  \
          psp_store_u32(reg(R_S1) + FAMILY1_WORK_MOVE_YAW, (MASKED) ? heading & 0xFFFF : heading);          \
          psp_store_u32(reg(R_S1) + FAMILY1_WORK_MOVE_ROLL, 0);                                              \
        }                                                                                                          \
        KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, reg(R_S0));                              \
        psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, LEAP_RISE);                                                 \
        psp_store_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED, LEAP_FORWARD);                                       \
        psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION_Y, LEAP_GRAVITY);                                    \
        KIT_CALL_NOADDR_WITH(3, actor_begin_action, reg(R_S0));                                                    \
      } else if (step == 1) {                                                                                      \
        RT_FRAME_REACHED(4, FLIGHT_FRAME);                                                                         \
        if (reg(R_V0) != 0) {                                                                                      \
          psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, AIRBORNE);                                                   \
          reg(R_A0) = reg(R_S0);                                                                                   \
          reg(R_A1) = kit::add(reg(R_S1), FAMILY1_WORK_MOVE_ANGLES);                                               \
          KIT_CALL_NOADDR(5, actor_move_and_accelerate);                                                           \
          if (psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y) <=                                                 \
              psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT)) {                                              \
            set_step(reg(R_S0), 2);                                                                                \
            psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);                                                        \
            KIT_CALL_NOADDR_WITH(6, actor_set_motion, reg(R_S0), LANDING, 0, 0);                                   \
          }                                                                                                        \
        }                                                                                                          \
      } else if (step == 2) {                                                                                      \
        if ((TURN) != 0) {                                                                                         \
          RT_FRAME_REACHED(7, LANDING_TURN_END);                                                                   \
          if (reg(R_V0) == 0) {                                                                                    \
            psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, kit::add(psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW), (TURN))); \
          }                                                                                                        \
        }                                                                                                          \
        if (!layer0_running(reg(R_S0))) {                                                                          \
          KIT_CALL_TO_NOADDR_WITH(8, psp_load_u32(psp_load_u32(reg(R_S0)) + GAME_ACTOR_VT_ACTION_CHANGE), reg(R_S0), 0, 6, 0);                                                                                   \
        }                                                                                                          \
      }                                                                                                            \
    }                                                                                                              \
    KIT_FRAME_RETURN();                                                                                            \
    KIT_END();                                                                                                     \
  }

// 0x09b09ee8 leap_0_step: a0 = actor, a1 = work record.
RT_LEAP(leap_0_step, 31, 0, false, 32, 0)
// 0x09b0a030 leap_half_turn_step: a0 = actor, a1 = work record.
RT_LEAP(leap_half_turn_step, 33, 0x8000, true, 34, kit::neg(1365))
// 0x09b0a1b0 leap_minus_quarter_step: a0 = actor, a1 = work record.
RT_LEAP(leap_minus_quarter_step, 37, 0xFFFFC000, true, 38, kit::neg(682))
// 0x09b0a330 leap_plus_quarter_step: a0 = actor, a1 = work record.
RT_LEAP(leap_plus_quarter_step, 35, 0x4000, true, 36, 682)

// A motion played to its end, then rest.
#define RT_ONE_SHOT(F, RECORD)                                              \
  KIT_BODY(F) {                                                             \
    KIT_BEGIN(F);                                                           \
    KIT_FRAME_OPEN(RT_FRAME);                                               \
    reg(R_S0) = reg(R_A0);                                                  \
    reg(R_S1) = reg(R_A1);                                                  \
    {                                                                       \
      const u32 step = step_of(reg(R_S0));                                  \
      if (step == 0) {                                                      \
        set_step(reg(R_S0), 1);                                             \
        KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), RECORD, 0, 0); \
        KIT_CALL_NOADDR_WITH(2, actor_begin_action, reg(R_S0));             \
      } else if (step == 1 && !layer0_running(reg(R_S0))) {                 \
        KIT_CALL_NOADDR_WITH(3, fam1_enter_action_0_1, reg(R_S0));          \
      }                                                                     \
    }                                                                       \
    KIT_FRAME_RETURN();                                                     \
    KIT_END();                                                              \
  }

// 0x09b09e68 one_shot_motion30_step: a0 = actor.
RT_ONE_SHOT(one_shot_motion30_step, 30)
// 0x09b0a4b0 one_shot_motion42_step: a0 = actor.
RT_ONE_SHOT(one_shot_motion42_step, 42)

// 0x09b0a530 timed_motion47_step: a0 = actor. Ends gauge 2 on motion 47, held for whatever the
// timer holds, then (0, 11) in mode 4; the reaction class and the kind's effect on every frame.
KIT_BODY(timed_motion47_step) {
  KIT_BEGIN(timed_motion47_step);
  KIT_FRAME_OPEN(RT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  // a0 still holds the actor from the caller, so only a1 is loaded. The call stands before the
  // step test and therefore runs on every pass, also after the timer has run out.
  reg(R_A1) = GAUGE2_REACTION_CLASS;
  KIT_CALL_NOADDR(1, actor_set_byte_975);
  {
    // The step is read once, so the pass that stores 1 does not go on into the countdown; the
    // timer is first touched on the next pass.
    const u32 step = step_of(reg(R_S0));
    if (step == 0) {
      set_step(reg(R_S0), 1);
      KIT_CALL_NOADDR_WITH(2, actor_set_motion, reg(R_S0), 47, 0, 0);
      KIT_CALL_NOADDR_WITH(3, actor_gauge2_end, reg(R_S0));
      KIT_CALL_NOADDR_WITH(4, actor_begin_action, reg(R_S0));
    } else if (step == 1 && resident_t::count_down(reg(R_S0))) {
      // Storing 2 first ends the countdown for good, and a step that the action change may write
      // is not overwritten afterwards.
      set_step(reg(R_S0), 2);
      // The handler comes from the table that the actor's first word points to, so the actor's own
      // class decides how the change to (0, 11) is carried out.
      KIT_CALL_TO_NOADDR_WITH(5, psp_load_u32(psp_load_u32(reg(R_S0)) + GAME_ACTOR_VT_ACTION_CHANGE), reg(R_S0), 0, 11, 4);
    }
  }
  // The calls above may have changed a0, so the actor is taken from s0 again. This also runs on
  // the pass that has just changed the action.
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = GAUGE2_EFFECT;
  KIT_CALL_NOADDR(6, kind_scaled_behaviour_call);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b0a5e8 timed_class18_spawn_step: a0 = actor. Motion 42 with one class-0x18 object that takes
// the timer's start value; (0, 16) when the timer runs out.
KIT_BODY(timed_class18_spawn_step) {
  KIT_BEGIN(timed_class18_spawn_step);
  KIT_FRAME_OPEN(RT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  {
    const u32 step = step_of(reg(R_S0));
    if (step == 0) {
      set_step(reg(R_S0), 1);
      // Clears the byte that the leaps set to AIRBORNE, so an actor that enters from a flight does
      // not stay marked as flying during the hold.
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
      KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 42, 0, 0);
      // The argument registers are loaded only now because the motion call used them for its own
      // arguments.
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = CLASS18_VARIANT;
      reg(R_A2) = CLASS18_PARAMETER;
      // Only the low 16 bits of the timer are passed, as a signed value: 0x00010032 gives 50, and
      // 0x0000FFF0 gives 0xFFFFFFF0, which is -16. The timer word itself is not changed, so the
      // countdown works on the full value.
      reg(R_A3) = kit::sext16(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER));
      freg(12) = CLASS18_SIZE;
      freg(13) = CLASS18_SCALE;
      // Runs on step 0 only, so one hold makes one object however many passes it lasts.
      KIT_CALL_NOADDR(2, game_sub::spawn_class18);
    } else if (step == 1 && resident_t::count_down(reg(R_S0))) {
      // As in the other hold, the step is stored before the handler runs; later passes on step 2
      // do nothing at all.
      set_step(reg(R_S0), 2);
      KIT_CALL_TO_NOADDR_WITH(3, psp_load_u32(psp_load_u32(reg(R_S0)) + GAME_ACTOR_VT_ACTION_CHANGE), reg(R_S0), 0, 16, 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
