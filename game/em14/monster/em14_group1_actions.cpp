// The em14 group-1 handlers of approach and turning: three approaches (turning toward the target
// while there is one, counting the timer while there is none), the table-driven turn, and the
// immediate end. Each handler keeps a 16-byte frame: s0 (the monster) +8, ra +12. Main thread
// only, while em14 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em14.h"

#include "game/em14/monster/em14_handler_steps.h"
#include "game/em14/monster/em14_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em14/globals.h"

namespace game::em14 {
namespace {

using namespace steps;
inline u32 monster() { return kit::reg(R_S0); }

constexpr u32 FRAME = 16, RA_SLOT = 12, S0_SLOT = 8;
constexpr u32 FLAG_BIT_17 = 0x20000;  // in GAME_ACTOR_FLAG_SET_LOW

}  // namespace
}  // namespace game::em14

namespace game::em14 {

constexpr kit::frame_layout G1_FRAME{
    ::game::em14::FRAME, {{R_RA, ::game::em14::RA_SLOT}, {R_S0, ::game::em14::S0_SLOT}}};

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
  KIT_FRAME_OPEN(G1_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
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
      KIT_CALL_NOADDR_WITH(4, em14_enter_action_0_1, monster());
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d21580 em14_act_approach_motion17_then_100: the approach with motion 17 and the hand-over,
// closing with motion 100.
EM14_APPROACH(em14_act_approach_motion17_then_100, 17, true, true)

}  // namespace game::em14
