// Refused: a C++ local that lives across a guest call (a resume entry would find it unset).
#include "game/kit/kit.h"
#include "kit_test_gen/eboot.h"

namespace game::eboot {
KIT_ENTRIES(middle, resume(0x08804118));
KIT_BODY(middle) {
  KIT_BEGIN(middle);
#ifdef KIT_REFUSE
  const u32 kept = kit::reg(R_A0);
#else
  kit::reg(R_S0) = kit::reg(R_A0);
#endif
  KIT_CALL(0x08804110, neighbour);
#ifdef KIT_REFUSE
  kit::reg(R_V0) = kept;
#else
  kit::reg(R_V0) = kit::reg(R_S0);
#endif
  KIT_RETURN();
  KIT_END();
}
}  // namespace game::eboot
