// What the quick-select mode and its sub-selection share: the unmasked button words, the mode
// bit, the notice byte, the step sound and the forced-close test. Used inside the bodies of
// pc_quick_select_step and pc_sub_select_step, which keep the character in s0 and the sound
// request's stack argument at sp + 0.
#pragma once

#include "game/game_task/object_fields/player_character.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {

}  // namespace game::game_task

// v0 non-zero when the mode must close at once: the pair (2, 19), group 3 or 4, or the kind
// switch of the GameState answering 1. Tested in that order.
#define PC_SELECT_FORCED_CLOSE_TEST(N)                                                       \
  kit::reg(R_A0) = kit::reg(R_S0);                                                           \
  kit::reg(R_A1) = 2;                                                                        \
  kit::reg(R_A2) = 19;                                                                       \
  KIT_CALL_NOADDR(N##0, eboot::actor_byte_pair_equals);                                      \
  if (kit::reg(R_V0) == 0) {                                                                 \
    if (psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_GROUP) == 3 || psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_GROUP) == 4) { \
      kit::reg(R_V0) = 1;                                                                    \
    } else {                                                                                 \
      kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                                         \
      kit::reg(R_A1) = 1;                                                                    \
      KIT_CALL_NOADDR(N##1, eboot::byte46_kind_switch);                                      \
      kit::reg(R_V0) = kit::reg(R_V0) == 1 ? 1 : 0;                                          \
    }                                                                                        \
  }
