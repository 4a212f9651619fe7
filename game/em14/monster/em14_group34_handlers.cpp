// The em14 handlers of groups 3 and 4 that only turn, play motions and wait: the two
// turn-then-motion approaches, the two turns in place, the plain motions (with or without the
// action start) and the wait for the playing motion. 16-byte frames, ra +12; the monster in s0
// (saved +8) where a call comes before its last use, else kept in a0. Main thread only, while
// em14 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em14.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em14/monster/em14_handler_steps.h"
#include "game/em14/monster/em14_steps.h"
#include "game_records/eboot/game_actor.h"

// Turn toward the target with motion 17 (or count the timer without one), then SECOND and
// action 0/1 once it has ended; while turning, 0/2 (mode 1) is asked whenever frame 60 is ready.
#define EM14_TURN_THEN_MOTION(F, SECOND)                                                                                                                                         \
  KIT_BODY(F) {                                                                                                                                                                  \
    KIT_BEGIN(F);                                                                                                                                                                \
    KIT_FRAME_OPEN(::game::em14::handler::handler_frame(16, EM14_M_REG, 8, 12));                                                                                                 \
    EM14_M = ::kit::reg(R_A0);                                                                                                                                                   \
    if (::game::em14::steps::step_of(EM14_M) == 0) {                                                                                                                             \
      ::game::em14::handler::start(0);                                                                                                                                           \
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM14_M, 17, 0, 0);                                                                                            \
    } else if (::game::em14::steps::step_of(EM14_M) == 1) {                                                                                                                      \
      if (psp_load_u8(EM14_M + GAME_ACTOR_APPROACH) != 0) {                                                                                                                      \
        KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_turn_toward_target_smoothed, EM14_M, ::game::em14::handler::APPROACH_TURN_STEP, ::game::em14::handler::APPROACH_FLAGS); \
        if ((::kit::reg(R_V0) & 0xFF) == 1) {                                                                                                                                    \
          KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, EM14_M, SECOND, 0, 0);                                                                                    \
          ::game::em14::steps::set_step(EM14_M, 2);                                                                                                                              \
        } else {                                                                                                                                                                 \
          KIT_CALL_NOADDR_WITH(4, ::game::em14::em14_frame60_ready_test, EM14_M);                                                                                                \
          if (::kit::reg(R_V0) != 0) MONSTER_CHANGE_ACTION_NOADDR(5, EM14_M, 0, 2, 1);                                                                                           \
        }                                                                                                                                                                        \
      } else if (::game::em14::steps::count_ran_out(EM14_M)) {                                                                                                                   \
        KIT_CALL_NOADDR_WITH(6, ::game::game_task::actor_set_motion, EM14_M, SECOND, 0, 0);                                                                                      \
        ::game::em14::steps::set_step(EM14_M, 2);                                                                                                                                \
      }                                                                                                                                                                          \
    } else if (::game::em14::steps::step_of(EM14_M) == 2 &&                                                                                                                      \
               !::game::em14::steps::layer_running(EM14_M, 0)) {                                                                                                                 \
      ::game::em14::steps::set_step(EM14_M, 3);                                                                                                                                  \
      KIT_CALL_NOADDR_WITH(7, ::game::em14::em14_enter_action_0_1, EM14_M);                                                                                                      \
    }                                                                                                                                                                            \
    KIT_FRAME_RETURN();                                                                                                                                                          \
    KIT_END();                                                                                                                                                                   \
  }

// One motion RECORD after the action start (BEGIN: actor_begin_action first), then action 0/1
// once it has ended; the monster in s0.
#define EM14_PLAIN_MOTION(F, RECORD, BEGIN)                                               \
  KIT_BODY(F) {                                                                           \
    KIT_BEGIN(F);                                                                         \
    KIT_FRAME_OPEN(::game::em14::handler::handler_frame(16, EM14_M_REG, 8, 12));          \
    EM14_M = ::kit::reg(R_A0);                                                            \
    if (::game::em14::steps::step_of(EM14_M) == 0) {                                      \
      ::game::em14::handler::start(0);                                                    \
      if (BEGIN) KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_begin_action, EM14_M);  \
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, EM14_M, RECORD, 0, 0); \
    } else if (::game::em14::steps::step_of(EM14_M) == 1 &&                               \
               !::game::em14::steps::layer_running(EM14_M, 0)) {                          \
      ::game::em14::steps::set_step(EM14_M, 2);                                           \
      KIT_CALL_NOADDR_WITH(3, ::game::em14::em14_enter_action_0_1, EM14_M);               \
    }                                                                                     \
    KIT_FRAME_RETURN();                                                                   \
    KIT_END();                                                                            \
  }

// One motion RECORD, then action 0/1 once it has ended; ra alone saved, the monster kept in a0
// (each step makes one call, its last).
namespace game::em14 {
constexpr kit::frame_layout EM14_PLAIN_MOTION_RA_ONLY_FRAME{16, {{R_RA, 12}}};
}  // namespace game::em14
#define EM14_PLAIN_MOTION_RA_ONLY(F, RECORD)                               \
  KIT_BODY(F) {                                                            \
    KIT_BEGIN(F);                                                          \
    KIT_FRAME_OPEN(EM14_PLAIN_MOTION_RA_ONLY_FRAME);                       \
    if (::game::em14::steps::step_of(::kit::reg(R_A0)) == 0) {             \
      ::game::em14::steps::set_step(::kit::reg(R_A0), 1);                  \
      psp_store_u8(::kit::reg(R_A0) + GAME_ACTOR_GROUND, 0);               \
      ::game::em14::handler::clear_flag_bit_1(::kit::reg(R_A0));           \
      ::kit::reg(R_A1) = (RECORD);                                         \
      ::kit::reg(R_A2) = 0;                                                \
      ::kit::reg(R_A3) = 0;                                                \
      KIT_CALL_NOADDR(1, ::game::game_task::actor_set_motion);             \
    } else if (::game::em14::steps::step_of(::kit::reg(R_A0)) == 1 &&      \
               !::game::em14::steps::layer_running(::kit::reg(R_A0), 0)) { \
      ::game::em14::steps::set_step(::kit::reg(R_A0), 2);                  \
      KIT_CALL_NOADDR(2, ::game::em14::em14_enter_action_0_1);             \
    }                                                                      \
    KIT_FRAME_RETURN();                                                    \
    KIT_END();                                                             \
  }

namespace game::em14 {

// 0x09d233a0 psp_func_09D233A0: the turn with motion 17, then motion 100 (group 3, action 15).
EM14_TURN_THEN_MOTION(psp_func_09D233A0, 100)

// 0x09d234e0 psp_func_09D234E0: the turn with motion 17, then motion 107 (group 3, action 17).
EM14_TURN_THEN_MOTION(psp_func_09D234E0, 107)

// 0x09d23620 psp_func_09D23620: the turn in place, then motion 107 (group 3, action 27).
EM14_TURN_IN_PLACE(psp_func_09D23620, 107)

// 0x09d236d0 psp_func_09D236D0: motion 108 (group 3, action 28).
EM14_PLAIN_MOTION_RA_ONLY(psp_func_09D236D0, 108)

// 0x09d23750 psp_func_09D23750: the turn in place, then motion 109 (group 3, action 29).
EM14_TURN_IN_PLACE(psp_func_09D23750, 109)

// 0x09d23800 psp_func_09D23800: motion 111 (group 3, action 30).
EM14_PLAIN_MOTION_RA_ONLY(psp_func_09D23800, 111)

// 0x09d23880 psp_func_09D23880: motion 110 (group 3, actions 35 and 36).
EM14_PLAIN_MOTION_RA_ONLY(psp_func_09D23880, 110)

// 0x09d23900 psp_func_09D23900: the action start and motion 60 (group 4, row 0).
EM14_PLAIN_MOTION(psp_func_09D23900, 60, true)

// 0x09d23998 psp_func_09D23998: the action start and motion 66 (group 4, row 1).
EM14_PLAIN_MOTION(psp_func_09D23998, 66, true)

// 0x09d23a30 psp_func_09D23A30: the action start and motion 63 (group 4, row 2).
EM14_PLAIN_MOTION(psp_func_09D23A30, 63, true)

// 0x09d23ac8 psp_func_09D23AC8: the action start and motion 64 (group 4, row 3).
EM14_PLAIN_MOTION(psp_func_09D23AC8, 64, true)

// 0x09d24128 psp_func_09D24128: the action start and motion 113 (group 4, row 7).
EM14_PLAIN_MOTION(psp_func_09D24128, 113, true)

// 0x09d244b8 psp_func_09D244B8: the action start and motion 61 (group 4, row 10).
EM14_PLAIN_MOTION(psp_func_09D244B8, 61, true)

// 0x09d24a30 psp_func_09D24A30: the action start alone; action 0/1 once the motion already
// playing has ended (group 4, row 14). ra alone saved, the monster kept in a0.
constexpr kit::frame_layout FRAME_16_RA{16, {{R_RA, 12}}};
KIT_BODY(psp_func_09D24A30) {
  KIT_BEGIN(psp_func_09D24A30);
  KIT_FRAME_OPEN(FRAME_16_RA);
  if (steps::step_of(kit::reg(R_A0)) == 0) {
    steps::set_step(kit::reg(R_A0), 1);
    psp_store_u8(kit::reg(R_A0) + GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR(1, game_task::actor_begin_action);
  } else if (steps::step_of(kit::reg(R_A0)) == 1 && !steps::layer_running(kit::reg(R_A0), 0)) {
    steps::set_step(kit::reg(R_A0), 2);
    KIT_CALL_NOADDR(2, em14_enter_action_0_1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em14
