// The GameState's dated event log: ten EventLogEntry records, newest first, and the use counters
// whose every tenth step is logged.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/event_log_entry.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/quest_context.h"

constexpr u32 EVENT_LOG_ENTRIES = 10;
