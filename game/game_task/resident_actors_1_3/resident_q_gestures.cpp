// ResidentActorQ's idle, facing and gesture actions: the idle gesture loop, the conversation
// gesture of motion 12, the turn toward the home point and the one-shot gesture. Three of them
// end their frame with the talk check: an idle actor starts the talk (0, 3) when the local
// player is in reach and asks for a conversation. Main thread only, while the task overlay is
// loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game/game_task/actor_targets/actor_steps.h"
#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/resident_actors_1_3/resident_actor_q.h"

namespace game::game_task {
namespace {

// Every handler: the actor in s0, the local player record (0 none) in s1.
constexpr int ACTOR = R_S0;
constexpr int PLAYER = R_S1;

constexpr u32 TALK_MINOR = 3;
constexpr u32 FACE_HOME_DONE_MINOR = 11;
constexpr u32 FACE_HOME_MOTION_CODE = 1013;
constexpr u32 TURN_STEP_MAX = 128;

u32 step_of(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_STATE_BYTES); }
void set_step(u32 actor, u32 s) { psp_store_u8(actor + GAME_ACTOR_STATE_BYTES, s); }
bool motion_over(u32 actor) { return (psp_load_u16(actor + GAME_ACTOR_LAYER_FLAGS) & LAYER0_PLAYING) == 0; }
u32 lock_of(u32 player) { return player == 0 ? 0 : psp_load_u8(player + PLAYER_CHARACTER_NO_START_MENU); }
// timer := timer - 1, stored; v = the new value read signed.
s32 count_down(u32 actor) {
  psp_store_u32(actor + GAME_ACTOR_STEP_TIMER, kit::sub(psp_load_u32(actor + GAME_ACTOR_STEP_TIMER), 1));
  return kit::as_signed(psp_load_u32(actor + GAME_ACTOR_STEP_TIMER));
}

}  // namespace

// The 16-byte frame of every handler: ra at +12, s1 at +8, s0 at +4 (the guest gives no
// layout); the local player record fetched into s1.
constexpr kit::frame_layout Q_HANDLER_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
#define Q_HANDLER_OPEN()                                                                  \
  KIT_FRAME_OPEN(Q_HANDLER_FRAME);                                                        \
  reg(ACTOR) = reg(R_A0);                                                                 \
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);                                           \
  reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);        \
  KIT_CALL_NOADDR(90, eboot::player_table_get);                                           \
  reg(PLAYER) = reg(R_V0)


// The talk check (calls N1, N2).
#define Q_TALK_CHECK(N)                                                                   \
  reg(R_A0) = reg(ACTOR);                                                                 \
  KIT_CALL_NOADDR(N##1, resident_q_player_in_reach);                                      \
  if (reg(R_V0) == 1 && psp_load_u8(reg(PLAYER) + PLAYER_CHARACTER_NO_START_MENU) != 0) { \
    KIT_CALL_NOADDR_WITH(N##2, actor_change_action_seeded, reg(ACTOR), 0, TALK_MINOR);    \
  }

// 0x09afb718 resident_q_idle_gestures: a0 = the actor. Motion 5 for a random time, then motion 6
// once or motion 1 for a random time, over and over; the talk check on every frame.
KIT_BODY(resident_q_idle_gestures) {
  KIT_BEGIN(resident_q_idle_gestures);
  Q_HANDLER_OPEN();
  if (step_of(reg(ACTOR)) == 0) {
    set_step(reg(ACTOR), 1);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(ACTOR), 5, 4, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    psp_store_u32(reg(ACTOR) + GAME_ACTOR_STEP_TIMER, reg(R_V0) & 0xBF);
  } else if (step_of(reg(ACTOR)) == 1) {
    if (count_down(reg(ACTOR)) <= 0) {
      KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
      if ((reg(R_V0) & 1) == 0) {
        set_step(reg(ACTOR), 3);
        KIT_CALL_NOADDR_WITH(4, actor_set_motion, reg(ACTOR), 6, 4, 0);
      } else {
        set_step(reg(ACTOR), 2);
        KIT_CALL_NOADDR_WITH(5, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
        psp_store_u32(reg(ACTOR) + GAME_ACTOR_STEP_TIMER, reg(R_V0) & 0xBF);
        KIT_CALL_NOADDR_WITH(6, actor_set_motion, reg(ACTOR), 1, 4, 0);
      }
    }
  } else if (step_of(reg(ACTOR)) == 2) {
    if (count_down(reg(ACTOR)) <= 0) set_step(reg(ACTOR), 0);
  } else if (step_of(reg(ACTOR)) == 3) {
    if (motion_over(reg(ACTOR))) set_step(reg(ACTOR), 0);
  }
  Q_TALK_CHECK(7);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09afb8b8 resident_q_reply_gesture_m12: a0 = the actor. Motion 12, then motion 1, the prompt
// updated on every frame, until the conversation ends (no player counts as ended).
KIT_BODY(resident_q_reply_gesture_m12) {
  KIT_BEGIN(resident_q_reply_gesture_m12);
  Q_HANDLER_OPEN();
  if (step_of(reg(ACTOR)) == 0) {
    set_step(reg(ACTOR), 1);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(ACTOR), 12, 6, 0);
    psp_store_u8(reg(ACTOR) + RESIDENT_ACTOR_Q_GESTURE_PLAYING, 1);
    reg(R_A0) = reg(ACTOR);
    KIT_CALL_NOADDR(2, resident_q_prompt_update);
  } else if (step_of(reg(ACTOR)) == 1) {
    psp_store_u8(reg(ACTOR) + RESIDENT_ACTOR_Q_GESTURE_PLAYING, 1);
    reg(R_A0) = reg(ACTOR);
    KIT_CALL_NOADDR(3, resident_q_prompt_update);
    if (motion_over(reg(ACTOR))) {
      set_step(reg(ACTOR), 2);
      KIT_CALL_NOADDR_WITH(4, actor_set_motion, reg(ACTOR), 1, 2, 0);
    }
  } else if (step_of(reg(ACTOR)) == 2) {
    psp_store_u8(reg(ACTOR) + RESIDENT_ACTOR_Q_GESTURE_PLAYING, 0);
    reg(R_A0) = reg(ACTOR);
    KIT_CALL_NOADDR(5, resident_q_prompt_update);
    if (lock_of(reg(PLAYER)) == 0) {
      KIT_CALL_NOADDR_WITH(6, resident_q_return_to_rest, reg(ACTOR), 0, 2, 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09afb9d0 resident_q_face_home: a0 = the actor. Motion 13 and a turn of at most 128 units a
// frame toward the home point for 120 to 247 frames, then the action (0, 11).
KIT_BODY(resident_q_face_home) {
  KIT_BEGIN(resident_q_face_home);
  Q_HANDLER_OPEN();
  if (step_of(reg(ACTOR)) == 0) {
    set_step(reg(ACTOR), 1);
    KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    psp_store_u32(reg(ACTOR) + GAME_ACTOR_STEP_TIMER, (reg(R_V0) & 0x7F) + 120);
    if (psp_load_u16(reg(ACTOR) + GAME_ACTOR_MOTION_ID) != FACE_HOME_MOTION_CODE) {
      KIT_CALL_NOADDR_WITH(2, actor_set_motion, reg(ACTOR), 13, 6, 0);
    }
  } else if (step_of(reg(ACTOR)) == 1) {
    if (kit::slt(0, psp_load_u32(reg(ACTOR) + GAME_ACTOR_STEP_TIMER))) count_down(reg(ACTOR));
    if (!kit::slt(0, psp_load_u32(reg(ACTOR) + GAME_ACTOR_STEP_TIMER))) {
      KIT_CALL_NOADDR_WITH(3, actor_change_action_seeded, reg(ACTOR), 0, FACE_HOME_DONE_MINOR);
    } else {
      reg(R_A0) = reg(ACTOR);
      reg(R_A1) = reg(ACTOR) + GAME_ACTOR_POSITION;
      reg(R_A2) = reg(ACTOR) + RESIDENT_ACTOR_Q_HOME_POSITION;
      KIT_CALL_NOADDR(4, yaw_between_points);
      {
        const u32 target = reg(R_V0) & 0xFFFF;
        psp_store_u32(reg(ACTOR) + GAME_ACTOR_TURN_GOAL, target);
        const u32 yaw = psp_load_u32(reg(ACTOR) + GAME_ACTOR_YAW);
        const u32 d = kit::sub(target, yaw) & 0xFFFF;
        const u32 distance = d < 0x8000 ? d : 0x10000 - d;
        const u32 turn = distance < TURN_STEP_MAX ? distance : TURN_STEP_MAX;
        const u32 turned = d < 0x8000 ? kit::add(yaw, turn) : kit::sub(yaw, turn);
        psp_store_u32(reg(ACTOR) + GAME_ACTOR_YAW, turned);
        psp_store_u16(reg(ACTOR) + GAME_ACTOR_HOME_YAW, turned & 0xFFFF);
      }
    }
    Q_TALK_CHECK(5);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09afbb80 resident_q_one_shot_gesture: a0 = the actor. Motion 14 once, then the rest; the
// talk check on every frame after the first.
KIT_BODY(resident_q_one_shot_gesture) {
  KIT_BEGIN(resident_q_one_shot_gesture);
  Q_HANDLER_OPEN();
  if (step_of(reg(ACTOR)) == 0) {
    set_step(reg(ACTOR), 1);
    psp_store_u32(reg(ACTOR) + GAME_ACTOR_STEP_TIMER, 0);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(ACTOR), 14, 4, 0);
  } else if (step_of(reg(ACTOR)) == 1) {
    if (motion_over(reg(ACTOR))) {
      KIT_CALL_NOADDR_WITH(2, resident_q_return_to_rest, reg(ACTOR), 0, 4, 0);
    }
    Q_TALK_CHECK(3);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
