// The frame the slot-item workshop's inner list builders share with their scan loops (each scan
// is a routine of its own that runs in its builder's frame and returns to the builder's caller).
#pragma once

#include "game/kit/prelude.h"
#include "game_records/lobby_task/item_list_entry.h"
#include "game_records/lobby_task/item_screen.h"

namespace game::lobby_task::slot_lists {

// 32 bytes: s1 +0, s2 +4, s3 +8, s4 +12, s5 +16, ra +20.
constexpr u32 FRAME = 32;
constexpr u32 SAVE_S1 = 0, SAVE_S2 = 4, SAVE_S3 = 8, SAVE_S4 = 12, SAVE_S5 = 16, SAVE_RA = 20;

constexpr u32 LIST_BYTES = ITEM_LIST_ENTRY_SIZE * ITEM_SCREEN_MAX_ENTRIES;

inline constexpr kit::frame_layout LIST_FRAME{
    FRAME, {{R_RA, SAVE_RA}, {R_S5, SAVE_S5}, {R_S4, SAVE_S4}, {R_S3, SAVE_S3}, {R_S2, SAVE_S2}, {R_S1, SAVE_S1}}};
// Pages of eight rows, a part-filled page counted.
inline u32 pages_of(u32 entries) { return static_cast<u32>(kit::as_signed(kit::add(entries, 7)) / 8); }

}  // namespace game::lobby_task::slot_lists
