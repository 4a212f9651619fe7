// Refused: an entry declared in KIT_ENTRIES that no label or call resume places (a dispatch there
// would only fail at run time).
#include "game/kit/kit.h"
#include "kit_test_gen/eboot.h"

namespace game::eboot {
KIT_ENTRIES(switcher, inner(0x08804420), inner(0x08804430), inner(0x08804440));
KIT_BODY(switcher) {
  KIT_BEGIN(switcher);
  KIT_LABEL(0x08804420);
  kit::reg(R_V0) = 1;
#ifndef KIT_REFUSE
  KIT_LABEL(0x08804430);
#endif
  kit::reg(R_V0) += 1;
  KIT_LABEL(0x08804440);
  KIT_RETURN();
  KIT_END();
}
}  // namespace game::eboot
