// The plain members of the em54 action-handler family, which play one motion and end through the
// action end, and the air action end of group 2. Each handler runs once per game frame on the
// step byte: step 0 starts the motion, step 1 waits for layer 0's end. Game thread only, while
// em54 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em54.h"

#include "game/em54/monster/em54_action_steps.h"
#include "game_records/eboot/game_actor.h"

namespace game::em54 {
namespace {

using kit::reg;
using namespace steps;

constexpr u32 AIR_STATE = 2;
constexpr u32 AIR_GROUP = 2, AIR_HOVER = 2, AIR_GLIDE = 3;

}  // namespace

// A plain member: step 0 runs START (the state byte, the starting bit and the motion), step 1
// ends with the action end once layer 0's motion has ended, raising the step when RAISE.
#define EM54_PLAIN_ACTION(F, START, RAISE)                                          \
  KIT_BODY(F) {                                                                     \
    KIT_BEGIN(F);                                                                   \
    KIT_FRAME_OPEN(::game::em54::steps::HANDLER_FRAME);                             \
    kit::reg(R_S0) = kit::reg(R_A0);                                                \
    if (step_of(actor()) == 0) {                                                    \
      START;                                                                        \
    } else if (step_of(actor()) == 1 && layer_ended(actor(), 0)) {                  \
      if (RAISE) set_step(actor(), 2);                                              \
      KIT_CALL_NOADDR_WITH(2, ::game::em54::psp_func_09D211F8, EM54_ACTOR(), 0, 0); \
    }                                                                               \
    KIT_FRAME_CLOSE();                                                              \
    KIT_RETURN();                                                                   \
    KIT_END();                                                                      \
  }
// The usual start: step 1, state 0, the starting bit cleared, MOTION with the start value BLEND.
#define EM54_START_MOTION(MOTION, BLEND) \
  start(actor(), 0);                     \
  KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM54_ACTOR(), MOTION, 0, BLEND)
// The start of motion 70: the starting bit is left as it is.
#define EM54_START_70      \
  set_step(actor(), 1);    \
  set_selector(actor(), 0); \
  KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM54_ACTOR(), 70, 0, 0)
// The start of the entry to state 1: the state byte is written after the motion.
#define EM54_START_STATE_1                                                              \
  set_step(actor(), 1);                                                                 \
  clear_starting_bit(actor());                                                          \
  KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM54_ACTOR(), 11, 0, 0); \
  set_selector(actor(), 1)

// 0x09d215e8 em54_enter_state_1: action (0, 2); motion 11, then state 1.
EM54_PLAIN_ACTION(em54_enter_state_1, EM54_START_STATE_1, true)
// 0x09d21680 em54_play_motion_31: action (0, 3).
EM54_PLAIN_ACTION(em54_play_motion_31, EM54_START_MOTION(31, 0), true)
// 0x09d21ad0 em54_play_motion_34: action (0, 6); the step stays 1 after the end.
EM54_PLAIN_ACTION(em54_play_motion_34, EM54_START_MOTION(34, 0), false)
// 0x09d21b50 em54_play_motion_70: actions (0, 7) and (0, 24).
EM54_PLAIN_ACTION(em54_play_motion_70, EM54_START_70, true)
// 0x09d21bc8 em54_play_motion_70_b: action (0, 8).
EM54_PLAIN_ACTION(em54_play_motion_70_b, EM54_START_70, true)
// 0x09d22460 em54_play_motion_15: action (0, 18).
EM54_PLAIN_ACTION(em54_play_motion_15, EM54_START_MOTION(15, 0), true)
// 0x09d224e8 em54_play_motion_31_b: action (0, 19).
EM54_PLAIN_ACTION(em54_play_motion_31_b, EM54_START_MOTION(31, 0), true)
// 0x09d227c8 em54_recover_motion_17: action (0, 23); motion 17 from 146.
EM54_PLAIN_ACTION(em54_recover_motion_17, EM54_START_MOTION(17, 146), true)

// 0x09d21200 em54_air_action_end: a0 the actor, a1 the selector (byte). State 2, the done byte,
// speed 1.0, then (2, 3) for selector 1 or (2, 2) for selector 0 with a fresh seed; any other
// selector changes no action. 16-byte frame: ra +12.
constexpr kit::frame_layout EM54_AIR_ACTION_END_FRAME{FRAME, {{R_RA, RA_SLOT}}};
KIT_BODY(em54_air_action_end) {
  KIT_BEGIN(em54_air_action_end);
  KIT_FRAME_OPEN(EM54_AIR_ACTION_END_FRAME);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_GROUND, AIR_STATE);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_ACTION_END_FLAG, 1);
  psp_store_float(reg(R_A0) + GAME_ACTOR_MOTION_SPEED, 1.0f);
  {
    const u32 selector = reg(R_A1) & 0xFF;
    if (selector == 1 || selector == 0) {
      reg(R_A2) = selector == 1 ? AIR_GLIDE : AIR_HOVER;
      reg(R_A1) = AIR_GROUP;
      goto change;
    }
  }
  goto done;
change:
  KIT_CALL_NOADDR(1, game_task::actor_change_action_seeded);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em54
