// Refused: a frame layout that keeps a float register no caller expects back (f12, an argument):
// restoring it would undo what the body leaves there.
#include "game/kit/kit.h"
#include "kit_test_gen/eboot.h"

namespace game::eboot {
#ifdef KIT_REFUSE
inline constexpr kit::frame_layout FRAME{16, {{R_RA, 12}, {kit::float_reg(12), 8}}};
#else
inline constexpr kit::frame_layout FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
#endif
KIT_ENTRIES(middle, resume(0x08804118));
KIT_BODY(middle) {
  KIT_BEGIN(middle);
  KIT_FRAME_OPEN(FRAME);
  KIT_CALL(0x08804110, neighbour);
  KIT_FRAME_RETURN();
  KIT_END();
}
}  // namespace game::eboot
