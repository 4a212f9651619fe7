// The cases of the move sets' dispatches: each sets a1 to its variant (or passes a1 on as it
// came), calls one action routine with a0 unchanged and leaves through the dispatch's epilogue
// (the label `epilogue` of the body). Their calls have no site: the word after each call jumps
// to the epilogue, which no table names. Game thread only.
#pragma once

#include "game/kit/prelude.h"

#define MOVESET_CASE(CASE, N, ROUTINE, VARIANT) \
  KIT_LABEL(CASE);                              \
  kit::reg(R_A1) = (VARIANT);                   \
  KIT_CALL_NOADDR(N, ROUTINE);                  \
  goto epilogue;
#define MOVESET_CASE_PLAIN(CASE, N, ROUTINE) \
  KIT_LABEL(CASE);                           \
  KIT_CALL_NOADDR(N, ROUTINE);               \
  goto epilogue;
