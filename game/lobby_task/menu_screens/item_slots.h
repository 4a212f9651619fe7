// What the item-slot conversation's routines share: its step answers, the placing mode and the
// level of an ItemSlot of GameState. Include after the kit headers in a source of namespace
// game::lobby_task. Game thread only.
#pragma once

#include "game/kit/prelude.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/item_slot.h"

namespace game::lobby_task::item_slots {

// The answers of the conversation's input steps.
inline constexpr u32 INPUT_DONE = 0, INPUT_RUNNING = 2, INPUT_CANCELLED = 3;
// TalkFlow's mode while an item of a special kind is placed.
inline constexpr u32 MODE_PLACE = 0;

inline u32 level(u32 slot) {
  return psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_DRAW_RECORDS + ITEM_SLOT_SIZE * slot + ITEM_SLOT_LEVEL);
}

}  // namespace game::lobby_task::item_slots
