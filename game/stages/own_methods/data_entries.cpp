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

namespace game::stage021 {

// 0x09d63480: overlay data (stage184 registers it too); its words decode as two calls, returning
// to 0x09d63490 and 0x09d634a0.
STAGE_DATA_ENTRY_RESUMING_TWICE(psp_func_09D63480, 0x09d63490, 0x09d634a0)
// 0x09d634f8, 0x09d63528, 0x09d63720, 0x09d63740: overlay data.
STAGE_DATA_ENTRY(psp_func_09D634F8)
STAGE_DATA_ENTRY(psp_func_09D63528)
STAGE_DATA_ENTRY(psp_func_09D63720)
STAGE_DATA_ENTRY(psp_func_09D63740)

}  // namespace game::stage021

namespace game::stage254 {

// 0x09d635d0, 0x09d63610, 0x09d63710, 0x09d63810: overlay data.
STAGE_DATA_ENTRY(psp_func_09D635D0)
STAGE_DATA_ENTRY(psp_func_09D63610)
STAGE_DATA_ENTRY(psp_func_09D63710)
STAGE_DATA_ENTRY(psp_func_09D63810)

}  // namespace game::stage254

namespace game::stage222 {

// 0x09d634f0, 0x09d63b40: overlay data.
STAGE_DATA_ENTRY(psp_func_09D634F0)
STAGE_DATA_ENTRY(psp_func_09D63B40)

}  // namespace game::stage222
