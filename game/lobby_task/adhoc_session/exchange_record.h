// The member-wise copy of a 112-byte exchange record (a RosterRecord): every member is copied, the
// alignment gaps +23 and +45..+47 are not, so a destination keeps its own bytes there.
#pragma once

#include "game/kit/prelude.h"

namespace game::lobby_task::exchange_record {

constexpr bool is_gap(u32 offset) { return offset == 23 || (offset >= 45 && offset < 48); }

// Copies the members in bytes [begin, end) of the record.
inline void copy_members(u32 to, u32 from, u32 begin, u32 end) {
  for (u32 b = begin; b < end; ++b)
    if (!is_gap(b)) psp_store_u8(to + b, psp_load_u8(from + b));
}

}  // namespace game::lobby_task::exchange_record
