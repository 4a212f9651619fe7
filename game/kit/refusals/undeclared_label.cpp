// Refused: a label for an entry the body does not declare in KIT_ENTRIES.
#include "game/kit/kit.h"
#include "kit_test_gen/eboot.h"

namespace game::eboot {
KIT_ENTRIES(switcher, inner(0x08804420), inner(0x08804430), inner(0x08804440));
KIT_BODY(switcher) {
  KIT_BEGIN(switcher);
  KIT_LABEL(0x08804420);
  kit::reg(R_V0) = 1;
  KIT_LABEL(0x08804430);
  kit::reg(R_V0) += 1;
#ifdef KIT_REFUSE
  KIT_LABEL(0x08804440, 0x08804118);  // middle's resume entry, at switcher's tail
#else
  KIT_LABEL(0x08804440);
#endif
  KIT_RETURN();
  KIT_END();
}
}  // namespace game::eboot
