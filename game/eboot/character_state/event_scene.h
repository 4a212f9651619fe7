// EventSceneControl: the quest's scripted event scenes (four armed slots, the play state, the
// skip votes), a member of the WorkArea whose address lies in EVENT_OBJECT_PTR; its
// EventSlot records and the EventSceneDesc / EventFadeCue records of the game's data.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/event_fade_cue.h"
#include "game_records/eboot/event_scene_control.h"
#include "game_records/eboot/event_scene_desc.h"
#include "game_records/eboot/event_slot.h"

inline u32 event_slot_at(u32 control, u32 index) {
  return control + EVENT_SCENE_CONTROL_SLOTS + EVENT_SLOT_SIZE * index;
}

