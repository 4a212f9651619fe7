// Overlay data that stage modules register as code and the game never enters, where the stage is
// the only one (or the host of the ones) with those words at that address.
#include "game/kit/prelude.h"

#include "game/stages/common/stage_methods.h"
#include "kit_gen/stage034.h"

namespace game::stage034 {

// 0x09d635d0: overlay data; its words decode as a call returning to 0x09d63614.
STAGE_DATA_ENTRY_RESUMING(psp_func_09D635D0, 0x09d63614)

}  // namespace game::stage034

namespace game::stage069 {

// 0x09d63440: overlay data (stage155 registers it too).
STAGE_DATA_ENTRY(psp_func_09D63440)

}  // namespace game::stage069
