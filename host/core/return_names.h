// How the diagnostics name a return address: a call without a site by the call its mark stands
// for. Any thread may ask: it reads the function table and the program's call mark rows.
#pragma once

#include <cstddef>

#include "host/core/types.h"

// A return address as lines print it: "0x08804444", or, for the odd mark a call without a site
// leaves (no guest code lives there), the call it marks: "call 3 of 0x088A2490", by the rows of
// the bodies registered now; one mark that two bodies' calls leave names both ("call 1500 of
// 0x08900100 or call 1308 of 0x08900400"). A mark the program has no row of is named by the
// nearest body below it (only a guess where another body lies between), and one with no body
// within reach as "the mark 0x08890155 of a call without a site".
void describe_return(u32 ra, char* out, std::size_t size);
