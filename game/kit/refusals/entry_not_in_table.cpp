// Refused: an inner entry the symbol table does not list for the function (fix the table row).
#include "game/kit/kit.h"
#include "kit_test_gen/eboot.h"

namespace game::eboot {
#ifdef KIT_REFUSE
KIT_ENTRIES(middle, resume(0x08804118), inner(0x08804180));
#else
KIT_ENTRIES(middle, resume(0x08804118));
#endif
KIT_BODY(middle) {
  KIT_BEGIN(middle);
  KIT_CALL(0x08804110, neighbour);
  KIT_RETURN();
  KIT_END();
}
}  // namespace game::eboot
