// Small accessors that the task-object classes share: copying guest words (records, positions)
// and the area test that gates an object's effects, sounds and drawing. Game thread only.
#pragma once

#include "game/kit/prelude.h"

#include "game_records/eboot/game_state.h"
#include "game/game_task/task_objects/task_object.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"

// Copies count guest words from one address to another, first word first.
inline void task_object_copy_words(u32 to, u32 from, u32 count) {
  for (u32 i = 0; i < count; ++i) psp_store_u32(to + 4 * i, psp_load_u32(from + 4 * i));
}

// Whether the object belongs to the area the game is in now.
inline bool task_object_in_current_area(u32 object) {
  return psp_load_u16(object + TASK_OBJECT_AREA_ID) == psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID);
}

// Appends the object to the manager's list as the one added last (an object that becomes the
// only member keeps its links), and counts it.
inline void task_object_link_last(u32 object) {
  const u32 manager = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
  const u32 head = psp_load_u32(manager + TASK_OBJECT_MANAGER_HEAD);
  if (head != 0) {
    psp_store_u32(object + TASK_OBJECT_NEXT, head);
    psp_store_u32(object + TASK_OBJECT_PREV, 0);
    psp_store_u32(head + TASK_OBJECT_PREV, object);
  }
  psp_store_u32(manager + TASK_OBJECT_MANAGER_HEAD, object);
  psp_store_u32(manager + TASK_OBJECT_MANAGER_TAIL, object);
  psp_store_u32(manager + TASK_OBJECT_MANAGER_COUNT, kit::add(psp_load_u32(manager + TASK_OBJECT_MANAGER_COUNT), 1));
}
