// Refused: two calls without a site sharing one number in one body (their synthetic return
// addresses would be one).
#include "game/kit/kit.h"
#include "kit_test_gen/eboot.h"
#include "kit_test_gen/imports.h"

namespace game::eboot {
KIT_BODY(noaddr_caller) {
  KIT_BEGIN(noaddr_caller);
  KIT_CALL_NOADDR(1, leaf);
  KIT_IMPORT_NOADDR(2, sceKnown);
#ifdef KIT_REFUSE
  KIT_CALL_TO_NOADDR(1, kit::reg(R_V0));
#else
  KIT_CALL_TO_NOADDR(3, kit::reg(R_V0));
#endif
  KIT_RETURN();
  KIT_END();
}
}  // namespace game::eboot
