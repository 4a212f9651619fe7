// Seven set-0 actions of one motion each: motions 9, 18 and 41 played once back to idle, the
// holds of motions 10 and 37 whose next action the transition check decides (or the gauge button
// action 45), motion 8 changing to action (0, 29) after twelve frames, and motion 42 turning back
// to the saved direction before action (0, 36). Main thread only, while the task overlay is
// loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/player_actions/player_action_steps.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

namespace pa = player_action;

constexpr u32 HOLD_COUNTDOWN = 2;       // PLAYER_CHARACTER_TIMER_698, every frame of motion 18
constexpr u32 HOLD_FRAMES = 15;
constexpr u32 EVENT_BUTTON = 0x4000;    // in PLAYER_CHARACTER_PAD_PRESSED
constexpr s32 GAUGE_BUTTON = 75;        // the button action needs this much gauge
constexpr u32 FLAG_STEP_MOTION = 0x1000;
constexpr u32 FLAG_TURN_MOTION = 0x2000000;
constexpr u32 TIMED_FRAMES = 12;
constexpr u32 TIMED_MODE = 0x8001;      // control mode 1, bit 3 of +648 cleared
constexpr u32 MOTION41_MODE = 0x8000;

void mark_calm(u32 pc) { psp_store_u32(pc + PLAYER_CHARACTER_MAIN_FLAGS, psp_load_u32(pc + PLAYER_CHARACTER_MAIN_FLAGS) | PLAYER_CHARACTER_MAIN_NEUTRAL_CALM); }

}  // namespace

// The later frames of the two holds: the timer runs down to 0; the local player's button with
// enough gauge takes action 45, else the transition check decides.
#define HOLD_WAIT(n)                                                                                                              \
  do {                                                                                                                            \
    if (kit::as_signed(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER)) > 0) {                                              \
      psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, kit::sub(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER), 1)); \
    }                                                                                                                             \
    if (pc_is_local(reg(R_S0))) {                                                                                                 \
      if ((psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_PAD_PRESSED) & EVENT_BUTTON) != 0 &&                                         \
          kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_COUNTER))) >= GAUGE_BUTTON) {                      \
        KIT_CALL_NOADDR_WITH(n##1, pc_set_action, reg(R_S0), 0, 45, 4);                                                           \
      } else {                                                                                                                    \
        KIT_CALL_NOADDR_WITH(n##2, player_idle_action_select, kit::reg(R_S0));                                                    \
      }                                                                                                                           \
    }                                                                                                                             \
  } while (0)

// 0x09aa04c8 action_motion9_once: a0 = character (a1 is not read). 16-byte frame: s0 (the
// character) at +8, ra at +12; so are the six below.
KIT_BODY(action_motion9_once) {
  KIT_BEGIN(action_motion9_once);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (pa::step_of(reg(R_S0)) == 0) {
    pa::set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, 0);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER, 0);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 1, 0, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 9, 0, 0);
  } else if (pa::motion_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, 4, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa0560 action_motion18_once: a0 = character (a1 is not read).
KIT_BODY(action_motion18_once) {
  KIT_BEGIN(action_motion18_once);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_TIMER_698, HOLD_COUNTDOWN);
  if (pa::step_of(reg(R_S0)) == 0) {
    pa::set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, 0);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER, 0);
    KIT_CALL_NOADDR_WITH(1, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 18, 4, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 0);
  } else if (pa::motion_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, 6, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The two holds: motion MOTION (BLEND), control mode 1, the flag FLAG raised, the 15-frame timer;
// CLEAR_LEAN clears the lean bit of +1040 first. Later frames are HOLD_WAIT's.
#define HOLD_BODY(F, MOTION, BLEND, CLEAR_LEAN, FLAG)                                                        \
  KIT_BODY(F) {                                                                                              \
    KIT_BEGIN(F);                                                                                            \
    KIT_FRAME_OPEN(player_action::FRAME16);                                                                  \
    kit::reg(R_S0) = kit::reg(R_A0);                                                                         \
    if (pa::step_of(reg(R_S0)) == 0) {                                                                       \
      pa::set_step(reg(R_S0), 1);                                                                            \
      psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER, 0);                                            \
      KIT_CALL_NOADDR_WITH(1, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), MOTION, BLEND, 0); \
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 1, 0, 0);              \
      if (CLEAR_LEAN) pa::clear_action_flags(reg(R_S0), PLAYER_CHARACTER_ACT_FLAGGED);                       \
      KIT_CALL_NOADDR_WITH(3, eboot::actor_flags_set, kit::reg(R_S0), FLAG);                                 \
      mark_calm(reg(R_S0));                                                                                  \
      psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, HOLD_FRAMES);                                   \
    } else {                                                                                                 \
      HOLD_WAIT(4);                                                                                          \
    }                                                                                                        \
    KIT_FRAME_RETURN();                                                                                      \
    KIT_END();                                                                                               \
  }

// 0x09aa0600 action_motion10_hold: a0 = character (a1 is not read).
HOLD_BODY(action_motion10_hold, 10, 8, true, FLAG_STEP_MOTION)

// 0x09aa0728 action_motion8_timed: a0 = character (a1 is not read). The counter is zeroed on
// the first frame and counted at the start of every frame, so the change comes on the twelfth
// frame after the first.
KIT_BODY(action_motion8_timed) {
  KIT_BEGIN(action_motion8_timed);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, kit::add(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER), 1));
  mark_calm(reg(R_S0));
  if (pa::step_of(reg(R_S0)) == 0) {
    pa::set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), TIMED_MODE, 0, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 8, psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID) == 37 ? 12 : 8, 0);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, 0);
  } else if (kit::as_signed(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER)) >= static_cast<s32>(TIMED_FRAMES)) {
    KIT_CALL_NOADDR_WITH(3, pc_set_action, reg(R_S0), 0, 29, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa0800 action_motion37_hold: a0 = character (a1 is not read).
HOLD_BODY(action_motion37_hold, 37, 6, false, FLAG_TURN_MOTION)

// 0x09aa0918 action_motion41_once: a0 = character (a1 is not read).
KIT_BODY(action_motion41_once) {
  KIT_BEGIN(action_motion41_once);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (pa::step_of(reg(R_S0)) == 0) {
    pa::set_step(reg(R_S0), 1);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER, 0);
    KIT_CALL_NOADDR_WITH(1, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 41, 2, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), MOTION41_MODE, 0, 0);
  } else if (pa::motion_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, 8, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa09b0 action_motion42_turn: a0 = character (a1 is not read). The chooser runs every
// frame, the first and the one that asks for (0, 36) included.
KIT_BODY(action_motion42_turn) {
  KIT_BEGIN(action_motion42_turn);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  mark_calm(reg(R_S0));
  if (pa::step_of(reg(R_S0)) == 0) {
    pa::set_step(reg(R_S0), 1);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER, 0);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_YAW, psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET));
    KIT_CALL_NOADDR_WITH(1, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 42, 0, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 0);
    KIT_CALL_NOADDR_WITH(3, eboot::actor_flags_set, kit::reg(R_S0), FLAG_TURN_MOTION);
  } else if (pa::motion_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(4, pc_set_action, reg(R_S0), 0, 36, 0);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(5, player_input_action_select);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
