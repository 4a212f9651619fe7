// EventSceneControl: the quest's scripted event scenes (four armed slots, the play state, the
// skip votes), a member of the WorkArea whose address lies in EVENT_OBJECT_PTR; its
// EventSlot records and the EventSceneDesc / EventFadeCue records of the game's data. Byte
// offsets from each record's address.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"

constexpr u32 EVENT_SCENE_STATE = 0;         // u8: 0 idle, 1 a scene plays
constexpr u32 EVENT_SCENE_SELECTED = 1;      // u8: index of the selected slot
constexpr u32 EVENT_SCENE_SLOTS = 4;         // 4 x EventSlot
constexpr u32 EVENT_SCENE_SLOT_COUNT = 4;
constexpr u32 EVENT_SCENE_REQUESTED = 136;   // u32: 1 while a scene is selected or running
constexpr u32 EVENT_SCENE_VOTES = 152;       // u8: bit p, player p asked to skip
constexpr u32 EVENT_SCENE_SKIPPED = 153;     // u8: a skip was accepted (the long ending)
constexpr u32 EVENT_SCENE_LIST_GATE = 154;   // u8: the quest's target list began with a listed id
constexpr u32 EVENT_SCENE_STARTED = 155;     // u8: a scene started; the bank is to be reloaded
constexpr u32 EVENT_SCENE_COUNTDOWN = 156;   // s32: calls left in the long ending's countdown

// EventSlot (32 bytes).
constexpr u32 EVENT_SLOT_ARMED = 0;  // u8; the whole first word is cleared on disarming
constexpr u32 EVENT_SLOT_STEP = 1;   // u8
constexpr u32 EVENT_SLOT_DESC = 28;  // u32 EventSceneDesc
constexpr u32 EVENT_SLOT_SIZE = 32;

inline u32 event_slot_at(u32 control, u32 index) {
  return control + EVENT_SCENE_SLOTS + EVENT_SLOT_SIZE * index;
}

// EventSceneDesc (68 bytes, game data).
constexpr u32 EVENT_DESC_FLAG = 0;          // u16 progress flag: armed only while clear
constexpr u32 EVENT_DESC_AREA = 2;          // u16 area id
constexpr u32 EVENT_DESC_CAMERA = 4;        // u8 camera request id
constexpr u32 EVENT_DESC_TARGET_KIND = 5;   // u8: 0 no target object, else its kind class
constexpr u32 EVENT_DESC_FINISH_KIND = 6;   // u8 0..11
constexpr u32 EVENT_DESC_SOUND = 8;         // u16, 0 = none
constexpr u32 EVENT_DESC_FLAGS = 10;        // u8, bit 0: starts by itself
constexpr u32 EVENT_DESC_FADE_CUES = 40;    // u32 EventFadeCue list, 0 = none

// EventFadeCue (12 bytes; a step of -1 ends the list).
constexpr u32 FADE_CUE_STEP = 0;    // s32
constexpr u32 FADE_CUE_KIND = 4;    // s32: 1 fade from 255, 2 fade from 0
constexpr u32 FADE_CUE_FRAMES = 8;  // s32
constexpr u32 FADE_CUE_SIZE = 12;
