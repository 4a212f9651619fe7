// Refused: a close that is not the open's. A frame saved by hand and closed by the form (or
// opened by one layout and restored by another) restores words its open never saved: the close
// forms take their slots from KIT_FRAME_OPEN only.
#include "game/kit/kit.h"
#include "kit_test_gen/eboot.h"

namespace game::eboot {
inline constexpr kit::frame_layout FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(middle, resume(0x08804118));
KIT_BODY(middle) {
  KIT_BEGIN(middle);
#ifdef KIT_REFUSE
  kit::frame_open(16);
  kit::save(R_RA, 4);
  kit::save(R_S0, 0);
#else
  KIT_FRAME_OPEN(FRAME);
#endif
  KIT_CALL(0x08804110, neighbour);
  KIT_FRAME_RETURN();
  KIT_END();
}
}  // namespace game::eboot
