// What every sound-cue timeline says of a motion whose cue list (or part of it) it does not hold:
// the cues it has play, and the kit says once per timeline and motion that the rest is left out
// ("the cue list of motion 1002 is not given"). The motion itself runs on, as in the game; only
// its sounds are missing. Only with the CPU token.
#pragma once

#include "game/kit/prelude.h"

#include "game/kit/untranslatable.h"

inline void cue_list_not_known(u32 timeline, const char* name, u32 motion) {
  const u32 motion_code = motion;
  static constexpr char HEAD[] = "the cue list of motion ";
  static constexpr char TAIL[] = " is not given";
  char reason[sizeof(HEAD) + 5 + sizeof(TAIL)];
  u32 n = 0;
  for (u32 i = 0; HEAD[i] != 0; ++i) reason[n++] = HEAD[i];
  char digits[5];
  u32 k = 0;
  do {
    digits[k++] = static_cast<char>('0' + motion % 10);
    motion /= 10;
  } while (motion != 0 && k < 5);
  while (k > 0) reason[n++] = digits[--k];
  for (const char c : TAIL) reason[n++] = c;
  kit::not_given(timeline, motion_code, name, reason);
}
