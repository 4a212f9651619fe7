// sceImpose: the system language and the confirm-button setting. Handlers run on the CPU token
// holder.
#pragma once

#include "host/core/types.h"

// The settings back to English and cross-confirm, as a run starts with them.
void impose_reset();
// The settings the game last set (English and cross-confirm until then).
u32 impose_language();
u32 impose_button_setting();
void impose_register();
