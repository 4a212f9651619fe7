// A function whose body cannot be written from what is known of it. Entered at any of its
// entries, it stops the run like an untranslated function does, with a message that names it and
// says why (a body missing only a part it can go on without says so with kit::not_given instead); the game's link check (tools/count_placeholders.py) counts it among the placeholders
// left and lists the reason. Included only by the sources that use it.
#pragma once

#include "game/kit/kit.h"

namespace kit {

// Reports F (its canonical name and the reason) and ends the run as a dispatch miss at `at`;
// a test's fake of F answers it as it answers a placeholder.
void untranslatable_reached(u32 function, u32 at, const char* name, const char* reason);

// A part of a body that the game's code holds but nothing gives (the steps of one of a table's
// lists, say): the body leaves that part out and goes on, and this says so once per function and
// key (the first NOT_GIVEN_KEYS of them; later ones are only counted). `what` names what is left
// out ("the cue list of motion 1002 is not given").
inline constexpr u32 NOT_GIVEN_KEYS = 1024;
void not_given(u32 function, u32 key, const char* name, const char* what);
// How often a body left something out since the start (every call, said or not).
u64 not_given_count();

}  // namespace kit

// The body of F for every entry of it. REASON is a string literal: what is missing to write the
// body. It is kept in the program beside the body (the local array `kit_untranslatable`), where
// the link check reads it.
#define KIT_UNTRANSLATABLE(F, REASON)                                               \
  KIT_BODY(F) {                                                                     \
    static constexpr char kit_untranslatable[] = REASON;                            \
    ::kit::untranslatable_reached(F::address, kit_at, #F, kit_untranslatable);      \
  }
