// Refused by tools/check_game_sources.py: a C++ switch inside a body would capture the kit's
// resume labels.
#include "game/kit/kit.h"
#include "kit_test_gen/eboot.h"

namespace game::eboot {
KIT_ENTRIES(middle, resume(0x08804118));
KIT_BODY(middle) {
  KIT_BEGIN(middle);
  switch (kit::reg(R_A0)) {  // "switch" in this comment alone would not count
    case 1:
      KIT_CALL(0x08804110, neighbour);
  }
  KIT_RETURN();
  KIT_END();
}
}  // namespace game::eboot
