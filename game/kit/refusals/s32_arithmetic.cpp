// Refused by tools/check_game_sources.py: an add on an s32 value. Signed overflow is undefined in
// C++ where the guest wraps; the u32 form below it is accepted.
#include "game/kit/kit.h"
#include "kit_test_gen/eboot.h"

namespace game::eboot {
KIT_BODY(leaf) {
  KIT_ENTER(leaf);
  const s32 total = static_cast<s32>(kit::reg(R_A0));
  kit::reg(R_V0) = static_cast<u32>((total + 0x1FFFF) / 0x20000);  // refused
  kit::reg(R_V1) = static_cast<u32>(kit::as_signed(kit::add(kit::reg(R_A0), 0x1FFFF)) / 0x20000);
  KIT_RETURN();
}
}  // namespace game::eboot
