// Refused at link time: two translation units each define the body of one guest function
// (0x08804300 leaf of the kit's test tables). The test links both objects and expects the
// linker's "multiple definition".
#include "game/kit/kit.h"
#include "kit_test_gen/eboot.h"

namespace game::eboot {
KIT_BODY(leaf) {
  KIT_ENTER(leaf);
  kit::reg(R_V0) = 0;
  KIT_RETURN();
}
}  // namespace game::eboot
