// Refused by tools/check_game_sources.py: two labels with no guest code between. Entering at the
// second would run whatever the guest has between the two; where the guest makes them one point,
// KIT_LABEL(a, b) says so.
#include "game/kit/kit.h"
#include "kit_test_gen/eboot.h"

namespace game::eboot {
KIT_ENTRIES(switcher, inner(0x08804420), inner(0x08804430), inner(0x08804440));
KIT_BODY(switcher) {
  KIT_BEGIN(switcher);
  KIT_LABEL(0x08804420);
  kit::reg(R_V0) = 1;
  KIT_LABEL(0x08804430);  // refused: the next label follows with nothing between
  // (comments between do not count as code)
  KIT_LABEL(0x08804440);
  KIT_RETURN();
  KIT_END();
}
}  // namespace game::eboot
