// Refused: a guest call outside a translated function's body.
#include "game/kit/kit.h"
#include "kit_test_gen/eboot.h"

namespace game::eboot {
void helper() {
#ifdef KIT_REFUSE
  KIT_CALL(0x08804110, neighbour);
#endif
}
}  // namespace game::eboot
