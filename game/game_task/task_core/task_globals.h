// Guest words of the main executable and of game_sub that hold the objects the task works on.
// Kept in the overlay's namespace so that they never clash with the main executable's own headers.
#pragma once

#include "host/core/types.h"

namespace game::game_task {

constexpr u32 PLAY_STATUS_PTR = 0x08A62C7C;
constexpr u32 MODEL_OBJECT_PTR = 0x08A62C58;  // its u16 +348 receives the area id
constexpr u32 AREA_MANAGER_PTR = 0x09A4F060;  // word +0: the current stage object
constexpr u32 PLAYER_MANAGER_PTR = 0x09A4F0C4;
constexpr u32 TASK_OBJECT_MANAGER_PTR = 0x09C18FD0;
constexpr u32 OBJECT_MANAGER_PTR = 0x09D19760;  // game_sub's managed objects
constexpr u32 EVENT_OBJECT_PTR = 0x09A4F06C;    // its EVENT_OBJECT_EVENT is non-zero during a sequence
constexpr u32 MENU_CONTEXT_OBJECT_PTR = 0x089CBBEC;
constexpr u32 GFX_SYSTEM_PTR = 0x08A62C40;
constexpr u32 MEMORY_OBJECT_PTR = 0x08A62C5C;  // a game heap at +MEMORY_OBJECT_HEAP
constexpr u32 MUSIC_CONTROLLER_PTR = 0x08A62D90;
constexpr u32 TASK_SOUND_MANAGER_PTR = 0x08A62D8C;  // the SoundManager
constexpr u32 TASK_ITEM_STORAGE_PTR = 0x08A62C50;   // the item-storage object
constexpr u32 TASK_TALLY_LIST_PTR = 0x08A62CB4;     // the ItemTallyList
constexpr u32 TASK_CAMERA_PTR = 0x089CBBE4;         // the camera object

constexpr u32 MEMORY_OBJECT_HEAP = 0x80000;

constexpr u32 AREA_MANAGER_STAGE = 0x0;
constexpr u32 EVENT_OBJECT_EVENT = 0x88;
constexpr u32 STAGE_VT_AREA_START = 36;

}  // namespace game::game_task
