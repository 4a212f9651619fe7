// Refused: a close part that names a layout of its own. In a body that opened its frame with
// KIT_FRAME_OPEN, the split close's parts read that open; the parts that take a layout are for a
// body whose frame a helper opened, and naming one here would restore slots the open never saved.
#include "game/kit/kit.h"
#include "game/kit/split_frame_close.h"
#include "kit_test_gen/eboot.h"

namespace game::eboot {
inline constexpr kit::frame_layout FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
inline constexpr kit::frame_layout OTHER{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_ENTRIES(middle, resume(0x08804118));
KIT_BODY(middle) {
  KIT_BEGIN(middle);
  KIT_FRAME_OPEN(FRAME);
  KIT_CALL(0x08804110, neighbour);
#ifdef KIT_REFUSE
  kit::frame_reload_ra<OTHER>();
  kit::frame_close_after_ra<OTHER>();
#else
  KIT_FRAME_RELOAD_RA();
  KIT_FRAME_CLOSE_AFTER_RA();
#endif
  KIT_RETURN();
  KIT_END();
}
}  // namespace game::eboot
