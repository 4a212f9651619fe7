// The show-select task overlay: its one function is the task entry, which returns at once. A
// task whose handler it is stays in its TaskManager slot until something else ends it.
#include "game/kit/prelude.h"

#include "kit_gen/show_select.h"

namespace game::show_select {

// 0x09a5f240 show_select_task_entry
KIT_BODY(show_select_task_entry) {
  KIT_ENTER(show_select_task_entry);
  KIT_RETURN();
}

}  // namespace game::show_select
