// The em75 overlay's empty routine. Main thread only, while em75 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/em75.h"

namespace game::em75 {

// 0x09d3f3b0 em75_noop: returns at once.
KIT_BODY(em75_noop) {
  KIT_ENTER(em75_noop);
  KIT_RETURN();
}

}  // namespace game::em75
