// The call forms the action routines of the 21-action set share, as statement macros over the
// character in a callee-saved register: the task-object record, the frame-crossing test, the
// contact check, the stick test, the follow-up request, the cancel window step and the standard
// follow-up choice from the buffered face-button command. Each takes the body's NOADDR number n
// (and appends a digit where it makes two calls). Main thread only, while the task overlay is
// loaded.
#pragma once

#include "game/kit/prelude.h"

#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/player_actions/player_action_steps.h"
#include "game/game_task/task_objects/task_object.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task::set21 {

constexpr u32 CONTACT_RECOIL_ACTION = 8;    // the recoil the contact check requests
constexpr u32 STICK_RIGHT = 0x800000;       // the side the standard choice asks about
constexpr u32 STICK_LEFT = 0x200000;

// The turn direction a command latches in PLAYER_CHARACTER_STEP_TIMER (0: no turn).
constexpr u32 TURN_RIGHT = 1;
constexpr u32 TURN_LEFT = 2;
constexpr u32 TURN_STEP = 0x2000;           // an eighth of a turn

// The follow-up chosen into +470 by the standard choice (0 = none yet).
constexpr u32 CHOICE_NONE = 0;
constexpr u32 CHOICE_OWN = 1;        // command 2: the routine's own request
constexpr u32 CHOICE_FOLLOWUP_0 = 2;  // command 1, stick not to the right
constexpr u32 CHOICE_FOLLOWUP_1 = 3;  // command 1, stick to the right
constexpr u32 CHOICE_FOLLOWUP_3 = 4;  // command 3

inline u32 substep_of(u32 pc) { return psp_load_u8(pc + PLAYER_CHARACTER_ACTION_BYTE_470); }
inline void set_substep(u32 pc, u32 v) { psp_store_u8(pc + PLAYER_CHARACTER_ACTION_BYTE_470, v); }

// The latched turn: the 32-bit yaw less (left) or plus (right) an eighth of a turn, unwrapped,
// and its low 16 bits kept at +800; no turn latched leaves both alone.
inline void turn_by_latch(u32 pc) {
  const u32 turn = psp_load_u32(pc + PLAYER_CHARACTER_STEP_TIMER);
  if (turn != TURN_LEFT && turn != TURN_RIGHT) return;
  const u32 yaw = psp_load_u32(pc + PLAYER_CHARACTER_YAW);
  const u32 turned = turn == TURN_LEFT ? kit::sub(yaw, TURN_STEP) : kit::add(yaw, TURN_STEP);
  psp_store_u32(pc + PLAYER_CHARACTER_YAW, turned);
  psp_store_u16(pc + PLAYER_CHARACTER_YAW_TARGET, turned & 0xFFFF);
}

}  // namespace game::game_task::set21

// player_contact_reaction (character, 8): v0 1 when the recoil replaced the action.
#define S21_CONTACT(n, CH) \
  KIT_CALL_NOADDR_WITH(n, ::game::game_task::player_contact_reaction, kit::reg(CH), ::game::game_task::set21::CONTACT_RECOIL_ACTION)

// player_cancel_window_step (character, F).
#define S21_CANCEL(n, CH, F) KIT_CALL_NOADDR_WITH(n, ::game::game_task::player_cancel_window_step, kit::reg(CH), F)

// The standard follow-up choice into +470 from the buffered command +4384: 2 gives 1, 3 gives
// 4, 1 gives 3 with the stick to the right (player_stick_direction_test (character, 0x800000))
// and 2 without; any other command leaves +470 as it is.
#define S21_STANDARD_CHOICE(n, CH)                                                                              \
  do {                                                                                                          \
    namespace s21_ = ::game::game_task::set21;                                                                  \
    const u32 s21_command = psp_load_u32(kit::reg(CH) + PLAYER_CHARACTER_STATE_4384);                           \
    if (s21_command == 2) {                                                                                     \
      s21_::set_substep(kit::reg(CH), s21_::CHOICE_OWN);                                                        \
    } else if (s21_command == 3) {                                                                              \
      s21_::set_substep(kit::reg(CH), s21_::CHOICE_FOLLOWUP_3);                                                 \
    } else if (s21_command == 1) {                                                                              \
      KIT_CALL_NOADDR_WITH(n, ::game::game_task::player_stick_direction_test, kit::reg(CH), s21_::STICK_RIGHT); \
      s21_::set_substep(kit::reg(CH), (kit::reg(R_V0) & 0xFF) != 0 ? s21_::CHOICE_FOLLOWUP_1                    \
                                                                   : s21_::CHOICE_FOLLOWUP_0);                  \
    }                                                                                                           \
  } while (0)

// The turn direction latched with command 2: right when the stick test (0x800000) answers 1,
// else left when the stick test (0x200000) does, else PLAYER_CHARACTER_STEP_TIMER stays as it is.
#define S21_LATCH_TURN(n, CH)                                                                                       \
  do {                                                                                                              \
    namespace s21_ = ::game::game_task::set21;                                                                      \
    KIT_CALL_NOADDR_WITH(n##0, ::game::game_task::player_stick_direction_test, kit::reg(CH), s21_::STICK_RIGHT);    \
    if ((kit::reg(R_V0) & 0xFF) != 0) {                                                                             \
      psp_store_u32(kit::reg(CH) + PLAYER_CHARACTER_STEP_TIMER, s21_::TURN_RIGHT);                                  \
    } else {                                                                                                        \
      KIT_CALL_NOADDR_WITH(n##1, ::game::game_task::player_stick_direction_test, kit::reg(CH), s21_::STICK_LEFT);   \
      if ((kit::reg(R_V0) & 0xFF) != 0) psp_store_u32(kit::reg(CH) + PLAYER_CHARACTER_STEP_TIMER, s21_::TURN_LEFT); \
    }                                                                                                               \
  } while (0)

// STMT while the frame lies in [FROM, BELOW): frame >= FROM and not frame >= BELOW, the second
// test made only when the first holds. NOADDR numbers n0 and n1.
#define S21_IN_WINDOW(n, CH, FROM, BELOW, STMT)                                                                                                         \
  do {                                                                                                                                                  \
    guest_regs.f[12] = (FROM); KIT_CALL_NOADDR_WITH(n##0, ::game::eboot::animation_frame_reached_test, kit::reg(CH) + PLAYER_CHARACTER_ANIMATOR, 0);    \
    if ((kit::reg(R_V0) & 0xFF) != 0) {                                                                                                                 \
      guest_regs.f[12] = (BELOW); KIT_CALL_NOADDR_WITH(n##1, ::game::eboot::animation_frame_reached_test, kit::reg(CH) + PLAYER_CHARACTER_ANIMATOR, 0); \
      if ((kit::reg(R_V0) & 0xFF) == 0) { STMT; }                                                                                                       \
    }                                                                                                                                                   \
  } while (0)
