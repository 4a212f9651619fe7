// sceRtc: the current local time. The handler runs on the CPU token holder.
#pragma once

#include "host/core/types.h"

void rtc_register();
