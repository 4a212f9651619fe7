// The closing sequence of action 28: an opening motion, a task object of class 36, a walk
// (motion 1016) turned toward the target's chosen sphere for up to 150 frames, then motion 1012
// turned away from it for 30. It raises the quest's closing counter once per run and answers 1
// on the frame it completes. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/companion/companion_target_chase.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 FRAME = 48;
constexpr u32 POINT = 16;  // frame slot of the sphere's world position (16 bytes)
constexpr u32 STATE_LAST = 5;  // the state table in the game's data
constexpr u32 MOTION_OPENING = 1036, MOTION_WALK = 1016, MOTION_AWAY = 1012;
constexpr u32 OPENING_FRAMES = 20, AFTER_OBJECT_FRAMES = 110, FOLLOW_FRAMES = 150, AWAY_FRAMES = 30;
constexpr u32 FINISHING = 1000;
constexpr f32 TURN = 1536.0f;

u32 state_of(u32 companion) { return psp_load_u8(companion + COMPANION_CHARACTER_ACTION_PHASE); }
void set_state(u32 companion, u32 state) { psp_store_u8(companion + COMPANION_CHARACTER_ACTION_PHASE, state); }

s32 count_down(u32 companion) {
  const u32 left = kit::sub(psp_load_u16(companion + COMPANION_CHARACTER_FRAME_COUNTER), 1);
  psp_store_u16(companion + COMPANION_CHARACTER_FRAME_COUNTER, left);
  return kit::as_signed(kit::sext16(left));
}

void start_away(u32 companion) {
  psp_store_u16(companion + COMPANION_CHARACTER_SEQUENCE_FLAG, 0);
  psp_store_u16(companion + COMPANION_CHARACTER_FRAME_COUNTER, AWAY_FRAMES);
  set_state(companion, 5);
}

}  // namespace

// The turn toward (AWAY 0) or away from (1) the target's sphere. The game would read a missing
// sphere record; without one the turn is skipped.
#define CLOSING_TURN(N, AWAY)                                                                             \
  if (psp_load_u32(reg(R_S0) + COMPANION_CHARACTER_TARGET_INFO) != 0) {                                   \
    reg(R_A0) = reg(R_S0);                                                                                \
    reg(R_A1) = reg(R_S2);                                                                                \
    reg(R_A2) = psp_load_u32(reg(R_S0) + COMPANION_CHARACTER_TARGET_INFO);                                \
    reg(R_A3) = kit::reg(R_SP) + POINT;                                                                   \
    KIT_CALL_NOADDR(N##1, actor_part_position);                                                           \
    reg(R_A0) = reg(R_S0);                                                                                \
    reg(R_A1) = kit::reg(R_SP) + POINT;                                                                   \
    reg(R_A2) = kit::trunc_w(psp_load_float(reg(R_S0) + COMPANION_CHARACTER_MOTION_SPEED_FACTOR) * TURN); \
    reg(R_A3) = AWAY;                                                                                     \
    KIT_CALL_NOADDR(N##2, companion_turn_toward_point);                                                   \
  }

// a0 = companion; v0 = 1 on the frame the sequence completes. s0 holds the companion, s1 the
// completion flag and s2 the target across the states.
// 0x09a812c0 target_sequence_step
constexpr kit::frame_layout TARGET_SEQUENCE_STEP_FRAME{FRAME, {{R_RA, 44}, {R_S0, 40}, {R_S1, 36}, {R_S2, 32}}};
KIT_ENTRIES(target_sequence_step, inner(0x09a8130c), inner(0x09a81338), inner(0x09a81384), inner(0x09a813d4),
            inner(0x09a813e8), inner(0x09a81514), inner(0x09a81554), inner(0x09a81588), inner(0x09a81640),
            inner(0x09a81648), inner(0x09a8164c));
KIT_BODY(target_sequence_step) {
  KIT_BEGIN(target_sequence_step);
  KIT_FRAME_OPEN(TARGET_SEQUENCE_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  if (state_of(reg(R_S0)) > STATE_LAST) goto out_of_range;
  KIT_JUMP(psp_load_u32(COMPANION_CLOSING_SEQUENCE_STATES + 4 * state_of(reg(R_S0))));
  goto result;

  KIT_LABEL(0x09a8130c);  // state 0: the opening motion
  KIT_CALL_NOADDR_WITH(1, companion_set_motion, reg(R_S0), MOTION_OPENING, 4, 0);
  psp_store_u16(reg(R_S0) + COMPANION_CHARACTER_FRAME_COUNTER, OPENING_FRAMES);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ACTION_TIMER, FINISHING);
  set_state(reg(R_S0), 1);
  goto result;

  KIT_LABEL(0x09a81338);  // state 1: the window opens with the task object
  if (count_down(reg(R_S0)) <= 0) {
    psp_store_u16(reg(R_S0) + COMPANION_CHARACTER_FRAME_COUNTER, AFTER_OBJECT_FRAMES);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ACTION_TIMER, 0);
    psp_store_u16(reg(R_S0) + COMPANION_CHARACTER_SEQUENCE_FLAG, 1);
    set_state(reg(R_S0), 2);
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    reg(R_A1) = reg(R_S0);
    reg(R_A2) = TASK_OBJECT_VARIANT;
    KIT_CALL_NOADDR(2, spawn_task_object_36);
  }
  goto result;

  KIT_LABEL(0x09a81384);  // state 2: the walk, counted once per run
  if (count_down(reg(R_S0)) > 0) goto result;
  psp_store_u16(reg(R_S0) + COMPANION_CHARACTER_FRAME_COUNTER, FOLLOW_FRAMES);
  KIT_CALL_NOADDR_WITH(3, companion_set_motion, reg(R_S0), MOTION_WALK, 4, 0);
  reg(R_V1) = psp_load_u32(PLAY_STATE_PTR);
  psp_store_u8(reg(R_V1) + QUEST_CONTEXT_CLOSINGS, kit::add(psp_load_u8(reg(R_V1) + QUEST_CONTEXT_CLOSINGS), 1));
  set_state(reg(R_S0), 3);
  goto result;

  KIT_LABEL(0x09a813d4);  // state 3: following the target, turned toward its sphere
  CHASE_SEARCH(0x09a813e8);
  if (reg(R_S2) == 0) goto stop_following;
  KIT_CALL_NOADDR_WITH(4, target_listed_action_test, reg(R_S0), reg(R_S2));
  if ((reg(R_V0) & 0xFF) == 1) goto stop_following;
  KIT_CALL_NOADDR_WITH(5, companion_reject_plain_target, reg(R_S0), reg(R_S2));
  if ((reg(R_V0) & 0xFF) == 1) goto stop_following;
  KIT_CALL_NOADDR_WITH(6, companion_reject_marked_target, reg(R_S0), reg(R_S2));
  if ((reg(R_V0) & 0xFF) == 1) goto stop_following;
  if (count_down(reg(R_S0)) <= 0) {
    KIT_CALL_NOADDR_WITH(7, companion_set_motion, reg(R_S0), MOTION_AWAY, 4, 0);
    start_away(reg(R_S0));
  } else {
    CLOSING_TURN(8, 0);
  }
  goto result;

stop_following:  // the target gone or rejected: a wait before turning away
  psp_store_u16(reg(R_S0) + COMPANION_CHARACTER_FRAME_COUNTER, AWAY_FRAMES);
  set_state(reg(R_S0), 4);
  goto result;

  KIT_LABEL(0x09a81514);  // state 4: the wait
  if (count_down(reg(R_S0)) > 0) goto result;
  KIT_CALL_NOADDR_WITH(9, companion_set_motion, reg(R_S0), MOTION_AWAY, 4, 0);
  start_away(reg(R_S0));
  goto result;

  KIT_LABEL(0x09a81554);  // state 5: turned away from the sphere, to the end
  if (count_down(reg(R_S0)) <= 0) {
    set_state(reg(R_S0), 0);
    reg(R_S1) = 1;
  }
  CHASE_SEARCH(0x09a81588);
  if (reg(R_S2) != 0) {
    KIT_CALL_NOADDR_WITH(10, companion_reject_plain_target, reg(R_S0), reg(R_S2));
    if (reg(R_V0) == 0) {
      KIT_CALL_NOADDR_WITH(11, companion_reject_marked_target, reg(R_S0), reg(R_S2));
      if (reg(R_V0) == 0) {
        CLOSING_TURN(12, 1);
      }
    }
  }
  goto result;

out_of_range:
  KIT_LABEL(0x09a81640);  // any other state: reset, completed
  set_state(reg(R_S0), 0);
  reg(R_S1) = 1;

result:
  KIT_LABEL(0x09a81648);
  reg(R_V0) = reg(R_S1);
  KIT_LABEL(0x09a8164c);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
