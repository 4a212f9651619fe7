// The link of the record objects (motion-bound, motion-case, timed point, joint segment) and of
// the carried and placed objects: the new object goes to the head of the TaskObjectManager's
// list; the tail is set only when the list was empty; the count goes up by one. Game thread only.
#pragma once

#include "game/kit/prelude.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/task_object_manager.h"

namespace game::game_task {

inline void record_object_link(u32 object) {
  const u32 manager = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
  const u32 head = psp_load_u32(manager + TASK_OBJECT_MANAGER_HEAD);
  if (head != 0) {
    psp_store_u32(object + TASK_OBJECT_NEXT, head);
    psp_store_u32(object + TASK_OBJECT_PREV, 0);
    psp_store_u32(head + TASK_OBJECT_PREV, object);
  } else {
    psp_store_u32(manager + TASK_OBJECT_MANAGER_TAIL, object);
  }
  psp_store_u32(manager + TASK_OBJECT_MANAGER_HEAD, object);
  psp_store_u32(manager + TASK_OBJECT_MANAGER_COUNT, kit::add(psp_load_u32(manager + TASK_OBJECT_MANAGER_COUNT), 1));
}

}  // namespace game::game_task
