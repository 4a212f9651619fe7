// The em14 group-1 handlers of approach and turning: three approaches (turning toward the target
// while there is one, counting the timer while there is none), the table-driven turn, and the
// immediate end. Each handler keeps a 16-byte frame: s0 (the monster) +8, ra +12. Main thread
// only, while em14 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em14.h"

#include "game/em14/monster/em14_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em14/globals.h"

namespace game::em14 {
namespace {

using namespace steps;
inline u32& reg(int r) { return kit::reg(r); }
inline u32 monster() { return kit::reg(R_S0); }

constexpr u32 FRAME = 16, RA_SLOT = 12, S0_SLOT = 8;
constexpr u32 TURN_STEP = 64;
constexpr u32 FLAG_BIT_17 = 0x20000;  // in GAME_ACTOR_FLAG_SET_LOW


}  // namespace
}  // namespace game::em14

#define EM14_G1_OPEN()                        \
  ::kit::frame_open(::game::em14::FRAME);     \
  ::kit::save(R_RA, ::game::em14::RA_SLOT);   \
  ::kit::save(R_S0, ::game::em14::S0_SLOT);   \
  ::kit::reg(R_S0) = ::kit::reg(R_A0)

#define EM14_G1_CLOSE()                        \
  ::kit::restore(R_S0, ::game::em14::S0_SLOT); \
  ::kit::restore(R_RA, ::game::em14::RA_SLOT); \
  ::kit::frame_close(::game::em14::FRAME);     \
  KIT_RETURN()

// An approach F with motion RECORD: HANDOVER asks for 0/2 (mode 1) while frame 60 is ready;
// CLOSING plays motion 100 at the end and finishes once layer 0 ran out.
#define EM14_APPROACH(F, RECORD, HANDOVER, CLOSING)                                      \
  KIT_BODY(F) {                                                                          \
    KIT_BEGIN(F);                                                                        \
    EM14_G1_OPEN();                                                                      \
    if (::game::em14::steps::step_of(monster()) == 0) {                                 \
      ::game::em14::steps::begin(monster());                                            \
      EM14_SET_MOTION(1, monster(), RECORD);                                            \
    } else if (::game::em14::steps::step_of(monster()) == 1) {                          \
      if (psp_load_u8(monster() + GAME_ACTOR_APPROACH) != 0) {                           \
        ::kit::reg(R_A0) = monster();                                                    \
        ::kit::reg(R_A1) = ::game::em14::TURN_STEP;                                      \
        ::kit::reg(R_A2) = 1;                                                            \
        KIT_CALL_NOADDR(2, ::game::game_task::actor_turn_toward_target_smoothed);        \
        if ((::kit::reg(R_V0) & 0xFF) == 1) goto end;                                    \
        if (HANDOVER) {                                                                  \
          EM14_CALL_ON(3, monster(), em14_frame60_ready_test);                          \
          if (::kit::reg(R_V0) != 0) {                                                   \
            ::kit::reg(R_A0) = monster();                                                \
            ::kit::reg(R_A1) = 0;                                                        \
            ::kit::reg(R_A2) = 2;                                                        \
            ::kit::reg(R_A3) = 1;                                                        \
            KIT_CALL_TO_NOADDR(4, psp_load_u32(psp_load_u32(::kit::reg(R_A0)) + GAME_ACTOR_VT_ACTION_CHANGE)); \
          }                                                                              \
        }                                                                                \
      } else if (::game::em14::steps::count_ran_out(monster())) {                              \
        goto end;                                                                        \
      }                                                                                  \
    } else if (CLOSING && ::game::em14::steps::step_of(monster()) == 2 &&               \
               !::game::em14::steps::layer_running(monster(), 0)) {                     \
      ::game::em14::steps::set_step(monster(), 3);                                      \
      EM14_CALL_ON(5, monster(), em14_enter_action_0_1);                                \
    }                                                                                    \
    goto done;                                                                           \
  end:                                                                                   \
    ::game::em14::steps::set_step(monster(), 2);                                        \
    if (CLOSING) {                                                                       \
      EM14_SET_MOTION(6, monster(), 100);                                               \
    } else {                                                                             \
      EM14_CALL_ON(7, monster(), em14_enter_action_0_1);                                \
    }                                                                                    \
  done:                                                                                  \
    EM14_G1_CLOSE();                                                                     \
    KIT_END();                                                                           \
  }

namespace game::em14 {

// 0x09d21308 em14_act_approach_motion3: the approach with motion 3, no hand-over.
EM14_APPROACH(em14_act_approach_motion3, 3, false, false)

// 0x09d213d0 em14_act_to_0_1: action 0/1 at once, every call.
KIT_BODY(em14_act_to_0_1) {
  KIT_BEGIN(em14_act_to_0_1);
  KIT_TAIL(em14_enter_action_0_1);
  KIT_END();
}

// 0x09d213d8 em14_act_approach_motion17: the approach with motion 17, handing over to 0/2.
EM14_APPROACH(em14_act_approach_motion17, 17, true, false)

// 0x09d214d8 em14_act_turn_with_table: the turn the turn record describes; when done, flag bit
// 17 cleared and action 0/1.
KIT_BODY(em14_act_turn_with_table) {
  KIT_BEGIN(em14_act_turn_with_table);
  EM14_G1_OPEN();
  if (step_of(monster()) == 0) {
    begin(monster());
    reg(R_A0) = monster();
    reg(R_A1) = EM14_TURN_RECORD;
    KIT_CALL_NOADDR(1, game_task::actor_turn_with_motion_b);
  } else if (step_of(monster()) == 1) {
    reg(R_A0) = monster();
    reg(R_A1) = EM14_TURN_RECORD;
    KIT_CALL_NOADDR(2, game_task::actor_turn_with_motion);
    if ((reg(R_V0) & 0xFF) == 1) {
      set_step(monster(), 2);
      reg(R_A0) = monster();
      reg(R_A1) = FLAG_BIT_17;
      KIT_CALL_NOADDR(3, eboot::actor_flags_clear);
      EM14_CALL_ON(4, monster(), em14_enter_action_0_1);
    }
  }
  EM14_G1_CLOSE();
  KIT_END();
}

// 0x09d21580 em14_act_approach_motion17_then_100: the approach with motion 17 and the hand-over,
// closing with motion 100.
EM14_APPROACH(em14_act_approach_motion17_then_100, 17, true, true)

}  // namespace game::em14
