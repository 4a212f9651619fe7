// Small steps every em07 source shares: the register alias and the monster's virtual
// change_action call (a0 monster, a1 group, a2 number, a3 mode). Only with the CPU token.
#pragma once

#include "game_records/eboot/game_actor.h"

namespace game::em07::steps {

inline u32& reg(int r) { return kit::reg(r); }

}  // namespace game::em07::steps

// Starts (group, number, mode) through the monster's own change_action (its virtual table +136),
// with the monster in `who`; N numbers the call without a site.
#define EM07_ENTER(N, who, group, number, mode)                                                   \
  do {                                                                                            \
    kit::reg(R_A0) = (who);                                                                       \
    kit::reg(R_A1) = (group);                                                                     \
    kit::reg(R_A2) = (number);                                                                    \
    kit::reg(R_A3) = (mode);                                                                      \
    KIT_CALL_TO_NOADDR(N, psp_load_u32(psp_load_u32(kit::reg(R_A0)) + GAME_ACTOR_VT_ACTION_CHANGE)); \
  } while (0)
