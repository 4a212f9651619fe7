// The first routine of the bundled JPEG library, whose body cannot be written: it stops the run
// naming itself and why. The library's entry points run on the host's decoder (jpeg_library.cpp).
#include "game/kit/prelude.h"

#include "game/kit/untranslatable.h"

namespace game::eboot {

// 0x088de804 psp_func_088DE804
KIT_UNTRANSLATABLE(psp_func_088DE804,
                   "the first routine of the bundled JPEG library; nothing describes it and no translated code "
                   "calls it (the library's entry points run on the host's decoder)");

}  // namespace game::eboot
