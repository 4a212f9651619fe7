// Refused: a call with arguments is a call like any other, so its site's P+8 must be a declared
// resume entry too.
#include "game/kit/kit.h"
#include "kit_test_gen/eboot.h"

namespace game::eboot {
KIT_ENTRIES(middle, resume(0x08804118));
KIT_BODY(middle) {
  KIT_BEGIN(middle);
#ifdef KIT_REFUSE
  KIT_CALL_WITH(0x08804114, neighbour, kit::reg(R_S0), 3u);
#else
  KIT_CALL_WITH(0x08804110, neighbour, kit::reg(R_S0), 3u);
#endif
  KIT_RETURN();
  KIT_END();
}
}  // namespace game::eboot
