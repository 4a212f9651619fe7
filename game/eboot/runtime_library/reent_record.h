// The run-time library's shared records in guest memory: the per-user state record, the stream
// record, the glue that chains further streams behind a record and the block of exit handlers,
// with the guest word every part of the library reaches.
#pragma once

#include "game/kit/prelude.h"
#include "game_records/eboot/exit_handler_block.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/reent_record.h"
#include "game_records/eboot/stream_glue.h"
#include "game_records/eboot/stream_record.h"

namespace game::eboot {

// Guest words.
constexpr u32 THREAD_REENT_SLOT = 4;         // k0 + 4: the thread's record, 0 until start-up

}  // namespace game::eboot
