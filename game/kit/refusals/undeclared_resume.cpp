// Refused: a call site whose return address P+8 is not a declared resume entry.
#include "game/kit/kit.h"
#include "kit_test_gen/eboot.h"

namespace game::eboot {
KIT_ENTRIES(middle, resume(0x08804118));
KIT_BODY(middle) {
  KIT_BEGIN(middle);
#ifdef KIT_REFUSE
  KIT_CALL(0x08804114, neighbour);
#else
  KIT_CALL(0x08804110, neighbour);
#endif
  KIT_RETURN();
  KIT_END();
}
}  // namespace game::eboot
