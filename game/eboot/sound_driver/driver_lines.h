// The driver's reports: a group of three of the game's own lines, each printed through the game's
// printf with only the format's address. N is the body's number for the three calls, which have
// no sites of their own in the tables; the function using it has saved ra.
#pragma once

#include "game/kit/prelude.h"

#define SOUND_PRINT_LINES(N, FIRST, SECOND, THIRD) \
  do {                                             \
    ::kit::reg(R_A0) = (FIRST);                    \
    KIT_CALL_NOADDR(N##1, printf);                 \
    ::kit::reg(R_A0) = (SECOND);                   \
    KIT_CALL_NOADDR(N##2, printf);                 \
    ::kit::reg(R_A0) = (THIRD);                    \
    KIT_CALL_NOADDR(N##3, printf);                 \
  } while (0)
