// The em14 action handlers of groups 1 to 3 that stay on the ground: turns with a turn record,
// approaches (plain, with the camera pulse, with motion 100 to close), the motion-103 and
// motion-104 holds, waits, the turn in place and the two spins. Each keeps its step in the step
// byte and the monster in s0; the frames are 16 bytes (s0 +8, ra +12) but for the pulsed
// approaches (32 bytes: the root-motion vector +0, s0 +24, ra +28). Main thread only, while
// em14 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em14.h"

#include "game/em14/monster/em14_handler_steps.h"
#include "game/em14/monster/em14_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em14/em14_monster.h"
#include "game_records/em14/globals.h"

namespace game::em14 {
namespace {

using namespace steps;
using handler::monster;
using handler::set_state;
using handler::start;

constexpr u32 STATE_GROUND = 0, STATE_GROUP2 = 4;
constexpr u32 FLAG_BIT_17 = 0x20000;  // the small-turn flag of the turn routines
constexpr u32 MARK = 2;               // the hold marks of the motion-103/104 handlers
constexpr u32 PULSE_FIRST = 2, PULSE_EVERY = 8;
constexpr u32 PULSE_CAMERA_KIND = 5, PULSE_SOUND = 34, PULSE_JOINT = 35;
constexpr u32 TURN_SNAP = 512;
constexpr f32 FAST_TURN_SPEED = 10.0f;

inline u32 step() { return step_of(monster()); }
inline bool motion_ended(u32 layer) { return !layer_running(monster(), layer); }

// The motion-103/104 handlers' marks: +1397 and +630 held at 2.
inline void hold_marks() {
  psp_store_u8(monster() + GAME_ACTOR_SLOPE_HOLD, MARK);
  psp_store_u8(monster() + GAME_ACTOR_ENTRY_REFUSED, MARK);
}

inline void add_to_yaw(u32 amount) {
  psp_store_u32(monster() + GAME_ACTOR_YAW, kit::add(psp_load_u32(monster() + GAME_ACTOR_YAW), amount));
}

}  // namespace
}  // namespace game::em14

// A turn with turn record RECORD in state STATE: SPEED_UP sets the motion speed 10.0 before
// every turn call, CLEAR_17 clears the small-turn flag once the turn is done; then END.
#define EM14_TURN_WITH_RECORD(F, RECORD, STATE, SPEED_UP, CLEAR_17, END)                                            \
  KIT_BODY(F) {                                                                                                     \
    KIT_BEGIN(F);                                                                                                   \
    KIT_FRAME_OPEN(::game::em14::handler::handler_frame(16, EM14_M_REG, 8, 12));                                    \
    EM14_M = ::kit::reg(R_A0);                                                                                      \
    if (::game::em14::step() == 0) {                                                                                \
      ::game::em14::handler::start(STATE);                                                                          \
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_turn_with_motion_b, EM14_M, RECORD);                         \
    } else if (::game::em14::step() == 1) {                                                                         \
      if (SPEED_UP) {                                                                                               \
        psp_store_float(::game::em14::handler::monster() + GAME_ACTOR_MOTION_SPEED,                                 \
                        ::game::em14::FAST_TURN_SPEED);                                                             \
      }                                                                                                             \
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_turn_with_motion, EM14_M, RECORD);                           \
      if ((::kit::reg(R_V0) & 0xFF) == 1) {                                                                         \
        ::game::em14::steps::set_step(::game::em14::handler::monster(), 2);                                         \
        if (CLEAR_17) KIT_CALL_NOADDR_WITH(3, ::game::eboot::actor_flags_clear, EM14_M, ::game::em14::FLAG_BIT_17); \
        KIT_CALL_NOADDR_WITH(4, END, ::kit::reg(R_S0));                                                             \
      }                                                                                                             \
    }                                                                                                               \
    KIT_FRAME_RETURN();                                                                                             \
    KIT_END();                                                                                                      \
  }

// The pulsed approach F of group 2 (32-byte frame): a camera pulse on the second call of step 1
// and every eighth after it, the approach (from frame 150 by the root motion alone) or the
// countdown, and the joint sound every eighth game frame.
#define EM14_PULSED_APPROACH(F)                                                                                                                                                    \
  KIT_BODY(F) {                                                                                                                                                                    \
    KIT_BEGIN(F);                                                                                                                                                                  \
    KIT_FRAME_OPEN(::game::em14::handler::handler_frame(32, EM14_M_REG, 24, 28));                                                                                                  \
    EM14_M = ::kit::reg(R_A0);                                                                                                                                                     \
    if (::game::em14::step() == 0) {                                                                                                                                               \
      ::game::em14::handler::start(::game::em14::STATE_GROUP2);                                                                                                                    \
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM14_M, 17, 0, 100);                                                                                            \
      psp_store_u16(::kit::reg(R_S0) + EM14_MONSTER_PULSE_COUNTDOWN, ::game::em14::PULSE_FIRST);                                                                                   \
    } else if (::game::em14::step() == 1) {                                                                                                                                        \
      ::game::em14::pulse_tick();                                                                                                                                                  \
      if (::game::em14::pulse_due()) {                                                                                                                                             \
        KIT_CALL_NOADDR_WITH(2, ::game::eboot::camera_shake_from_actor, psp_load_u32(CAMERA_PTR), ::game::em14::PULSE_CAMERA_KIND, EM14_M);                                        \
        psp_store_u16(::kit::reg(R_S0) + EM14_MONSTER_PULSE_COUNTDOWN, ::game::em14::PULSE_EVERY);                                                                                 \
      }                                                                                                                                                                            \
      if (psp_load_u8(::kit::reg(R_S0) + GAME_ACTOR_APPROACH) != 0) {                                                                                                              \
        EM14_FRAME_TEST(3, animation_frame_reached_test, 150.0f);                                                                                                                  \
        if ((::kit::reg(R_V0) & 0xFF) == 0) {                                                                                                                                      \
          KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_turn_toward_target_smoothed, EM14_M, ::game::em14::handler::APPROACH_TURN_STEP, ::game::em14::handler::APPROACH_FLAGS); \
        } else {                                                                                                                                                                   \
          KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_root_motion_scaled, EM14_M, ::kit::reg(R_SP));                                                                          \
          psp_store_float(::kit::reg(R_S0) + GAME_ACTOR_APPROACH_LEFT,                                                                                                             \
                          psp_load_float(::kit::reg(R_S0) + GAME_ACTOR_APPROACH_LEFT) -                                                                                            \
                              psp_load_float(::kit::reg(R_SP) + 8));                                                                                                               \
        }                                                                                                                                                                          \
        if (psp_load_float(::kit::reg(R_S0) + GAME_ACTOR_APPROACH_LEFT) <= 0.0f) {                                                                                                 \
          ::game::em14::steps::set_step(::kit::reg(R_S0), 2);                                                                                                                      \
          KIT_CALL_NOADDR_WITH(6, ::game::em14::em14_enter_action_2_1, ::kit::reg(R_S0));                                                                                          \
        }                                                                                                                                                                          \
      } else if (::game::em14::steps::count_ran_out(::kit::reg(R_S0))) {                                                                                                           \
        ::game::em14::steps::set_step(::kit::reg(R_S0), 2);                                                                                                                        \
        KIT_CALL_NOADDR_WITH(7, ::game::em14::em14_enter_action_2_1, ::kit::reg(R_S0));                                                                                            \
      }                                                                                                                                                                            \
      if (::game::em14::handler::game_frame_bits_clear(7)) {                                                                                                                       \
        KIT_CALL_NOADDR_WITH(8, ::game::em14::em14_sound_at_joint, EM14_M, ::game::em14::PULSE_SOUND, ::game::em14::PULSE_JOINT);                                                  \
      }                                                                                                                                                                            \
    }                                                                                                                                                                              \
    KIT_FRAME_RETURN();                                                                                                                                                            \
    KIT_END();                                                                                                                                                                     \
  }

// Steps BASE and BASE + 1 of the motion-104 hold (motion 104 kept when it already plays; the
// marks held before frame 100 while the gate is open), ending with action 0/1 at BASE + 2.
// N numbers its calls N0 to N2.
#define EM14_MOTION104_HOLD(N, BASE)                                                          \
  if (::game::em14::step() == (BASE)) {                                                       \
    ::game::em14::steps::set_step(::kit::reg(R_S0), (BASE) + 1);                              \
    ::game::em14::handler::clear_flag_bit_1();                                                \
    if (psp_load_u16(::kit::reg(R_S0) + GAME_ACTOR_MOTION_ID) != 1104) {                      \
      KIT_CALL_NOADDR_WITH(N##0, ::game::game_task::actor_set_motion, EM14_M, 104, 0, 0);     \
      ::game::em14::handler::set_state(::game::em14::STATE_GROUP2);                           \
    } else {                                                                                  \
      ::game::em14::handler::set_state(                                                       \
          ::game::em14::steps::gate_open(::kit::reg(R_S0)) ? 0 : ::game::em14::STATE_GROUP2); \
    }                                                                                         \
    psp_store_u8(::kit::reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);                                \
  } else if (::game::em14::step() == (BASE) + 1) {                                            \
    if (!::game::em14::steps::gate_open(::kit::reg(R_S0))) {                                  \
      ::game::em14::handler::set_state(::game::em14::STATE_GROUP2);                           \
    } else {                                                                                  \
      ::game::em14::handler::set_state(0);                                                    \
      EM14_FRAME_TEST(N##1, animation_frame_reached_test, 100.0f);                            \
      if ((::kit::reg(R_V0) & 0xFF) == 0) ::game::em14::hold_marks();                         \
    }                                                                                         \
    if (::game::em14::motion_ended(0)) {                                                      \
      ::game::em14::steps::set_step(::kit::reg(R_S0), (BASE) + 2);                            \
      psp_store_u8(::kit::reg(R_S0) + GAME_ACTOR_FRAME_MARK, 0);                              \
      KIT_CALL_NOADDR_WITH(N##2, ::game::em14::em14_enter_action_0_1, ::kit::reg(R_S0));      \
    }                                                                                         \
  }

namespace game::em14 {
namespace {

inline void pulse_tick() {
  psp_store_u16(monster() + EM14_MONSTER_PULSE_COUNTDOWN,
                kit::sub(psp_load_u16(monster() + EM14_MONSTER_PULSE_COUNTDOWN), 1) & 0xFFFF);
}
inline bool pulse_due() { return psp_load_u16(monster() + EM14_MONSTER_PULSE_COUNTDOWN) == 0; }

}  // namespace

// 0x09d216c8 em14_turn_with_record_a: the turn of record A; the small-turn flag cleared at the end.
EM14_TURN_WITH_RECORD(em14_turn_with_record_a, EM14_TURN_RECORD_A, STATE_GROUND, false, true,
                      em14_enter_action_0_1)

// 0x09d21770 em14_approach_motion10: the approach with motion 10.
EM14_APPROACH(em14_approach_motion10, 10, false, false)

// 0x09d21838 em14_face_point_motion54: motion 54 while the yaw turns 512 per call toward the
// point; from frame 60 on the action ends once layer 1 has run out.
KIT_BODY(em14_face_point_motion54) {
  KIT_BEGIN(em14_face_point_motion54);
  KIT_FRAME_OPEN(::game::em14::handler::handler_frame(16, EM14_M_REG, 8, 12));
  EM14_M = ::kit::reg(R_A0);
  if (step() == 0) {
    start(STATE_GROUND);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM14_M, 54, 0, 0);
    KIT_CALL_NOADDR_WITH(2, game_task::yaw_between_points, EM14_M, kit::add(monster(), GAME_ACTOR_POSITION), kit::add(monster(), GAME_ACTOR_TARGET_POINT));
    psp_store_u16(monster() + EM14_MONSTER_TURN_YAW, reg(R_V0) & 0xFFFF);
  } else if (step() == 1) {
    {
      const u32 target = psp_load_u16(monster() + EM14_MONSTER_TURN_YAW);
      const u32 yaw = psp_load_u32(monster() + GAME_ACTOR_YAW);
      const u32 d = kit::sub(target, yaw) & 0xFFFF;
      if ((kit::add(d, TURN_SNAP) & 0xFFFF) < 2 * TURN_SNAP) {
        psp_store_u32(monster() + GAME_ACTOR_YAW, target);
      } else {
        psp_store_u32(monster() + GAME_ACTOR_YAW,
                      (d < 0x8000 ? kit::add(yaw, TURN_SNAP) : kit::sub(yaw, TURN_SNAP)) & 0xFFFF);
      }
    }
    EM14_FRAME_TEST(3, animation_frame_reached_test, 60.0f);
    if ((reg(R_V0) & 0xFF) != 0) set_step(monster(), 2);
  } else if (step() == 2 && motion_ended(1)) {
    set_step(monster(), 3);
    KIT_CALL_NOADDR_WITH(4, em14_enter_action_0_1, monster());
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d21968 em14_approach_then_motion100: the approach with motion 17 and the hand-over to 0/2,
// closing with motion 100.
EM14_APPROACH(em14_approach_then_motion100, 17, true, true)

// 0x09d21ab0 em14_motion103_marked_after_100: motion 103 (kept when it plays), the marks from
// frame 100 on, action 2/1 once it has ended.
KIT_BODY(em14_motion103_marked_after_100) {
  KIT_BEGIN(em14_motion103_marked_after_100);
  KIT_FRAME_OPEN(::game::em14::handler::handler_frame(16, EM14_M_REG, 8, 12));
  EM14_M = ::kit::reg(R_A0);
  if (step() == 0) {
    set_step(monster(), 1);
    handler::clear_flag_bit_1();
    if (psp_load_u16(monster() + GAME_ACTOR_MOTION_ID) != 1103) KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM14_M, 103, 0, 0);
    psp_store_u8(monster() + GAME_ACTOR_FRAME_MARK, 1);
    set_state(STATE_GROUND);
  } else if (step() == 1) {
    EM14_FRAME_TEST(2, animation_frame_reached_test, 100.0f);
    if ((reg(R_V0) & 0xFF) != 0) hold_marks();
    if (motion_ended(0)) {
      set_step(monster(), 2);
      psp_store_u8(monster() + GAME_ACTOR_FRAME_MARK, 0);
      KIT_CALL_NOADDR_WITH(3, em14_enter_action_2_1, monster());
    }
  }
  psp_store_u8(monster() + GAME_ACTOR_HIT_LOCKOUT, MARK);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d21b90 em14_motion1_wait_flag1755: motion 1; action 2/1 once it has ended while the
// controlled byte is set.
KIT_BODY(em14_motion1_wait_flag1755) {
  KIT_BEGIN(em14_motion1_wait_flag1755);
  KIT_FRAME_OPEN(::game::em14::handler::handler_frame(16, EM14_M_REG, 8, 12));
  EM14_M = ::kit::reg(R_A0);
  if (step() == 0) {
    start(STATE_GROUP2);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM14_M, 1, 0, 0);
  } else if (step() == 1 && psp_load_u8(monster() + GAME_ACTOR_CONTROLLED) != 0 && motion_ended(0)) {
    set_step(monster(), 2);
    KIT_CALL_NOADDR_WITH(2, em14_enter_action_2_1, monster());
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d21c20 em14_motion104_marked_before_100: the motion-104 hold, then action 0/1.
KIT_BODY(em14_motion104_marked_before_100) {
  KIT_BEGIN(em14_motion104_marked_before_100);
  KIT_FRAME_OPEN(::game::em14::handler::handler_frame(16, EM14_M_REG, 8, 12));
  EM14_M = ::kit::reg(R_A0);
  EM14_MOTION104_HOLD(1, 0)
  psp_store_u8(monster() + GAME_ACTOR_HIT_LOCKOUT, MARK);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d21d30 em14_turn_with_record_b: the turn of record B, then action 2/1.
EM14_TURN_WITH_RECORD(em14_turn_with_record_b, EM14_TURN_RECORD_B, STATE_GROUP2, false, false,
                      em14_enter_action_2_1)

// 0x09d21dd0 em14_approach_pulsed: the pulsed approach of group 2 row 4.
EM14_PULSED_APPROACH(em14_approach_pulsed)

// 0x09d21f60 em14_approach_motion3: motion 3 and the approach; a completed approach sets the
// timer to 1, so the countdown that follows ends the action in the same call.
KIT_BODY(em14_approach_motion3) {
  KIT_BEGIN(em14_approach_motion3);
  KIT_FRAME_OPEN(::game::em14::handler::handler_frame(16, EM14_M_REG, 8, 12));
  EM14_M = ::kit::reg(R_A0);
  if (step() == 0) {
    start(STATE_GROUP2);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM14_M, 3, 0, 0);
  } else if (step() == 1) {
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_turn_toward_target_smoothed, EM14_M, ::game::em14::handler::APPROACH_TURN_STEP, ::game::em14::handler::APPROACH_FLAGS);
    if ((reg(R_V0) & 0xFF) == 1) handler::set_countdown(1);
    if (count_ran_out(monster())) {
      set_step(monster(), 2);
      KIT_CALL_NOADDR_WITH(3, em14_enter_action_2_1, monster());
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d22220 em14_approach_camera_pulsed: motion 17 from frame 100; the camera pulse with the
// joint sound, then the approach or the countdown.
KIT_BODY(em14_approach_camera_pulsed) {
  KIT_BEGIN(em14_approach_camera_pulsed);
  KIT_FRAME_OPEN(::game::em14::handler::handler_frame(16, EM14_M_REG, 8, 12));
  EM14_M = ::kit::reg(R_A0);
  if (step() == 0) {
    start(STATE_GROUP2);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM14_M, 17, 0, 100);
    psp_store_u16(monster() + EM14_MONSTER_PULSE_COUNTDOWN, PULSE_FIRST);
  } else if (step() == 1) {
    pulse_tick();
    if (pulse_due()) {
      KIT_CALL_NOADDR_WITH(2, ::game::eboot::camera_shake_from_actor, psp_load_u32(CAMERA_PTR), PULSE_CAMERA_KIND, EM14_M);
      psp_store_u16(monster() + EM14_MONSTER_PULSE_COUNTDOWN, PULSE_EVERY);
      KIT_CALL_NOADDR_WITH(3, em14_sound_at_joint, EM14_M, PULSE_SOUND, PULSE_JOINT);
    }
    if (psp_load_u8(monster() + GAME_ACTOR_APPROACH) != 0) {
      KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_turn_toward_target_smoothed, EM14_M, ::game::em14::handler::APPROACH_TURN_STEP, ::game::em14::handler::APPROACH_FLAGS);
      if ((reg(R_V0) & 0xFF) == 1) {
        set_step(monster(), 2);
        KIT_CALL_NOADDR_WITH(5, em14_enter_action_2_1, monster());
      }
    } else if (count_ran_out(monster())) {
      set_step(monster(), 2);
      KIT_CALL_NOADDR_WITH(6, em14_enter_action_2_1, monster());
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d22478 em14_motion1_wait90: motion 1 for 90 calls, then action 2/1.
KIT_BODY(em14_motion1_wait90) {
  KIT_BEGIN(em14_motion1_wait90);
  KIT_FRAME_OPEN(::game::em14::handler::handler_frame(16, EM14_M_REG, 8, 12));
  EM14_M = ::kit::reg(R_A0);
  if (step() == 0) {
    start(STATE_GROUP2);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM14_M, 1, 0, 0);
    handler::set_countdown(90);
  } else if (step() == 1 && count_ran_out(monster())) {
    set_step(monster(), 2);
    KIT_CALL_NOADDR_WITH(2, em14_enter_action_2_1, monster());
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d22bc8 em14_delayed_motion104: a1's low byte picks the wait from the delay table; after it
// the motion-104 hold, ending at step 4.
KIT_BODY(em14_delayed_motion104) {
  KIT_BEGIN(em14_delayed_motion104);
  KIT_FRAME_OPEN(::game::em14::handler::handler_frame(16, EM14_M_REG, 8, 12));
  EM14_M = ::kit::reg(R_A0);
  if (step() == 0) {
    set_step(monster(), 1);
    handler::set_countdown(kit::sext8(psp_load_u8(EM14_DELAY_FRAMES + (reg(R_A1) & 0xFF))));
    if (count_ran_out(monster())) set_step(monster(), 2);
  } else if (step() == 1) {
    if (count_ran_out(monster())) set_step(monster(), 2);
  } else
    EM14_MOTION104_HOLD(1, 2)
  psp_store_u8(monster() + GAME_ACTOR_HIT_LOCKOUT, MARK);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d22d28 em14_fast_turn_with_record_b: the turn of record B at motion speed 10.
EM14_TURN_WITH_RECORD(em14_fast_turn_with_record_b, EM14_TURN_RECORD_B, STATE_GROUP2, true, false,
                      em14_enter_action_2_1)

// 0x09d22dd0 em14_approach_pulsed_b: the pulsed approach of group 2 row 19.
EM14_PULSED_APPROACH(em14_approach_pulsed_b)

// 0x09d22f60 em14_fast_turn_with_record_b2: the turn of record B at motion speed 10 (row 20).
EM14_TURN_WITH_RECORD(em14_fast_turn_with_record_b2, EM14_TURN_RECORD_B, STATE_GROUP2, true, false,
                      em14_enter_action_2_1)

// 0x09d23008 em14_turn_in_place_then_motion36: the turn in place, then motion 36.
EM14_TURN_IN_PLACE(em14_turn_in_place_then_motion36, 36)

// 0x09d230b8 em14_motion36_flagged: motion 36 with bit 1 of the flag word set for its length.
KIT_BODY(em14_motion36_flagged) {
  KIT_BEGIN(em14_motion36_flagged);
  KIT_FRAME_OPEN(::game::em14::handler::handler_frame(16, EM14_M_REG, 8, 12));
  EM14_M = ::kit::reg(R_A0);
  if (step() == 0) {
    set_step(monster(), 1);
    set_state(STATE_GROUND);
    psp_store_u32(monster() + GAME_ACTOR_COLLISION_FLAGS,
                  psp_load_u32(monster() + GAME_ACTOR_COLLISION_FLAGS) | FLAG_WORD_BIT_1);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM14_M, 36, 0, 0);
  } else if (step() == 1 && motion_ended(0)) {
    handler::clear_flag_bit_1();
    set_step(monster(), 2);
    reg(R_A0) = monster();
    KIT_CALL_NOADDR(2, psp_func_09D26F30);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d23148 em14_spin_motion42: two rounds of motion 42, the yaw word 512 up per call; then
// action 0/1.
KIT_BODY(em14_spin_motion42) {
  KIT_BEGIN(em14_spin_motion42);
  KIT_FRAME_OPEN(::game::em14::handler::handler_frame(16, EM14_M_REG, 8, 12));
  EM14_M = ::kit::reg(R_A0);
  if (step() == 0) {
    start(STATE_GROUND);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM14_M, 42, 0, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_timer_update, EM14_M, 0);
  } else if (step() == 1) {
    add_to_yaw(512);
    if (motion_ended(1)) {
      set_step(monster(), 2);
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, EM14_M, 42, 0, 0);
    }
  } else if (step() == 2) {
    add_to_yaw(512);
    if (motion_ended(1)) {
      set_step(monster(), 3);
      reg(R_A0) = monster();
      KIT_CALL_NOADDR(4, psp_func_09D26F30);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d23240 em14_spin_motion116: two rounds of motion 116, each turning 864 per call from the
// crossing of frame 15 until layer 1 has run out; then action 0/1.
KIT_BODY(em14_spin_motion116) {
  KIT_BEGIN(em14_spin_motion116);
  KIT_FRAME_OPEN(::game::em14::handler::handler_frame(16, EM14_M_REG, 8, 12));
  EM14_M = ::kit::reg(R_A0);
  if (step() == 0) {
    start(STATE_GROUND);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM14_M, 116, 0, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_timer_update, EM14_M, 0);
  } else if (step() == 1 || step() == 3) {
    EM14_FRAME_TEST(3, animation_frame_window_test, 15.0f);
    if (reg(R_V0) != 0) set_step(monster(), kit::add(step(), 1));
  } else if (step() == 2) {
    add_to_yaw(864);
    if (motion_ended(1)) {
      set_step(monster(), 3);
      KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, EM14_M, 116, 0, 0);
    }
  } else if (step() == 4) {
    add_to_yaw(864);
    if (motion_ended(1)) {
      set_step(monster(), 5);
      reg(R_A0) = monster();
      KIT_CALL_NOADDR(5, psp_func_09D26F30);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em14
