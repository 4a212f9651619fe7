// The em20 first handlers of group 4: four motions played to their end as new actions of the
// actor core, then the finish with its random follow-up, and the handler that does nothing. Each
// motion handler runs in the handler frame (16 bytes, s0 the actor). Main thread only, while em20
// holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/em20.h"
#include "kit_gen/game_task.h"

#include "game/em20/monster/em20_forms.h"
#include "game_records/eboot/game_actor.h"

namespace game::em20 {

using kit::reg;
using forms::set_step;
using forms::step_of;

namespace {

inline u32 actor() { return kit::reg(R_S0); }

}  // namespace

// MOTION as a new action of the actor core, to its end; then the finish with its follow-up.
#define EM20_BEGIN_MOTION_ACTION(F, MOTION)                                                         \
  KIT_BODY(F) {                                                                                     \
    KIT_BEGIN(F);                                                                                   \
    KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);                                            \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                            \
    if (step_of(actor()) == 0) {                                                                    \
      forms::begin_action(actor());                                                                 \
      KIT_CALL_NOADDR_WITH(1, game_task::actor_begin_action, ::kit::reg(R_S0));                     \
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), MOTION, 0, 0); \
    } else if (step_of(actor()) == 1 && forms::layer_ended(actor(), 0)) {                           \
      set_step(actor(), 2);                                                                         \
      KIT_CALL_NOADDR_WITH(3, em20_action_finish_random_followup, ::kit::reg(R_S0));                \
    }                                                                                               \
    KIT_FRAME_CLOSE();                                                                              \
    KIT_RETURN();                                                                                   \
    KIT_END();                                                                                      \
  }

// 0x09d258f0 em20_motion60_then_end: a0 the actor; motion 60.
EM20_BEGIN_MOTION_ACTION(em20_motion60_then_end, 60)
// 0x09d25988 em20_motion66_then_end: a0 the actor; motion 66.
EM20_BEGIN_MOTION_ACTION(em20_motion66_then_end, 66)
// 0x09d25a20 em20_motion63_then_end: a0 the actor; motion 63.
EM20_BEGIN_MOTION_ACTION(em20_motion63_then_end, 63)
// 0x09d25ab8 em20_motion64_then_end: a0 the actor; motion 64.
EM20_BEGIN_MOTION_ACTION(em20_motion64_then_end, 64)

// 0x09d25b50 em20_action_noop_d: returns at once.
KIT_BODY(em20_action_noop_d) {
  KIT_ENTER(em20_action_noop_d);
  KIT_RETURN();
}

}  // namespace game::em20
