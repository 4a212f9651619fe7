// What the quick-select mode and its sub-selection share: the unmasked button words, the mode
// bit, the notice byte, the step sound and the forced-close test. Used inside the bodies of
// pc_quick_select_step and pc_sub_select_step, which keep the character in s0 and the sound
// request's stack argument at sp + 0.
#pragma once

#include "game/game_task/object_fields/player_character.h"

namespace game::game_task {

constexpr u32 PC_PRESSED_RAW = 1168;      // u32 newly pressed buttons, unmasked
constexpr u32 PC_MAIN_QUICK_SELECT = 0x1; // in PC_MAIN_FLAGS: the quick-select mode is on
constexpr u32 GAME_STATE_RELAXED_MODE = 0x6ADE5;  // s8; 1 relaxes the mode's rules
constexpr u32 PC_SELECT_SOUND_MANAGER_PTR = 0x08A62D8C;
constexpr u32 PC_SOUND_STEP = 18;

constexpr u32 PC_BUTTON_L = 0x100, PC_BUTTON_TRIANGLE = 0x1000, PC_BUTTON_CIRCLE = 0x2000;
constexpr u32 PC_BUTTON_CROSS = 0x4000, PC_BUTTON_SQUARE = 0x8000;

}  // namespace game::game_task

// Sound ID of bank 0 through the sound manager, every other argument 0.
#define PC_SELECT_SOUND(N, ID)                                           \
  kit::reg(R_A0) = psp_load_u32(PC_SELECT_SOUND_MANAGER_PTR);            \
  kit::reg(R_A1) = 0;                                                    \
  kit::reg(R_A2) = (ID);                                                 \
  kit::reg(R_A3) = 0;                                                    \
  kit::reg(R_T0) = 0;                                                    \
  kit::reg(R_T1) = 0;                                                    \
  kit::reg(R_T2) = 0;                                                    \
  kit::reg(R_T3) = 0;                                                    \
  psp_store_u32(kit::reg(R_SP), 0);                                      \
  KIT_CALL_NOADDR(N, eboot::sound_effect_request)

// v0 non-zero when the mode must close at once: the pair (2, 19), group 3 or 4, or the kind
// switch of the GameState answering 1. Tested in that order.
#define PC_SELECT_FORCED_CLOSE_TEST(N)                                                       \
  kit::reg(R_A0) = kit::reg(R_S0);                                                           \
  kit::reg(R_A1) = 2;                                                                        \
  kit::reg(R_A2) = 19;                                                                       \
  KIT_CALL_NOADDR(N##0, eboot::actor_byte_pair_equals);                                      \
  if (kit::reg(R_V0) == 0) {                                                                 \
    if (psp_load_u8(kit::reg(R_S0) + PC_ACTION_GROUP) == 3 || psp_load_u8(kit::reg(R_S0) + PC_ACTION_GROUP) == 4) { \
      kit::reg(R_V0) = 1;                                                                    \
    } else {                                                                                 \
      kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                                         \
      kit::reg(R_A1) = 1;                                                                    \
      KIT_CALL_NOADDR(N##1, eboot::byte46_kind_switch);                                      \
      kit::reg(R_V0) = kit::reg(R_V0) == 1 ? 1 : 0;                                          \
    }                                                                                        \
  }
