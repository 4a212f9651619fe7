// Steps the em20 reaction routines share: a start in mode 2 through the actor's start-action
// operation and a call of an actor routine, both with the actor in s1.
#pragma once

#include "game_records/eboot/game_actor.h"

// Start GROUP/SUB in mode 2 through the actor's start-action operation; N numbers the call.
#define EM20_START(N, GROUP, SUB)                                                            \
  do {                                                                                       \
    ::kit::reg(R_A0) = ::kit::reg(R_S1);                                                     \
    ::kit::reg(R_A1) = (GROUP);                                                              \
    ::kit::reg(R_A2) = (SUB);                                                                \
    ::kit::reg(R_A3) = 2;                                                                    \
    KIT_CALL_TO_NOADDR(N, psp_load_u32(psp_load_u32(::kit::reg(R_S1) + GAME_ACTOR_VTABLE) + \
                                       GAME_ACTOR_VT_ACTION_CHANGE));                        \
  } while (0)

// The actor's routine ROUTINE(actor); N numbers the call.
#define EM20_ON_ACTOR(N, ROUTINE)      \
  ::kit::reg(R_A0) = ::kit::reg(R_S1); \
  KIT_CALL_NOADDR(N, ROUTINE)
