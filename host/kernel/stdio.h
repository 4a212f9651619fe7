// StdioForUser: the standard input, output and error handles (0, 1, 2). Handlers run on the CPU
// token holder.
#pragma once

#include "host/core/types.h"

void stdio_register();
