// Hooks the kit offers the test fixture (game/kit/guest_test.cpp) and nothing else: game code
// and the runtime never set them.
#pragma once

#include "host/core/types.h"

namespace kit {

// Called when a translated body returns through an ra that no frame of the current segment
// expects, just before the return goes on as a jump there. A test fixture fails the test: a body
// under test that returns anywhere but to its caller restored ra from the wrong word, or never
// saved it across a call.
void set_stray_return_hook(void (*hook)(u32 function, u32 ra));

// Forgets what kit::not_given has said and counted, so that each test sees its own reports.
void reset_not_given();

// Starts the bounded fault lines (an untranslated function reached, an entry a body does not
// have, a body run off its end, a request into unmapped memory) afresh, so that a test reading them sees the first ones.
void reset_fault_messages();

}  // namespace kit
