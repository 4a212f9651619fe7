// The two end hooks of the em82 motion-event handler's common end: each returns at once and
// changes nothing. Main thread only, while em82 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/em82.h"

namespace game::em82 {

// 0x09d2cab8 em82_end_hook_1: a0 the actor; returns at once.
KIT_BODY(em82_end_hook_1) {
  KIT_ENTER(em82_end_hook_1);
  KIT_RETURN();
}

// 0x09d2cac0 em82_end_hook_2: a0 the actor; returns at once.
KIT_BODY(em82_end_hook_2) {
  KIT_ENTER(em82_end_hook_2);
  KIT_RETURN();
}

}  // namespace game::em82
