// The run-time library's shared records in guest memory: the per-user state record, the stream
// record, the glue that chains further streams behind a record, the block of exit handlers and
// the thread's context area (k0) through which every part of the library finds its state record.
#pragma once

#include "game/kit/prelude.h"
#include "game_records/eboot/exit_handler_block.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/reent_record.h"
#include "game_records/eboot/stream_glue.h"
#include "game_records/eboot/stream_record.h"
#include "game_records/eboot/thread_context_area.h"
