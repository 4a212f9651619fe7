// sceUmdUser: a game disc that is always present and readable. Handlers run on the CPU token
// holder.
#pragma once

#include "host/core/types.h"

void umd_register();
