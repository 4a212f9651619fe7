// The language and online settings of the WorkArea: the firmware's system language turned into
// the game's language index once at start-up, and the online bit with its FileSystem mirror.
#include "game/kit/prelude.h"

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"

#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {
namespace {

constexpr u32 SYSTEM_PARAM_LANGUAGE = 8;
constexpr u32 ONLINE_BIT = 1;

// The firmware's language value to the game's index; everything else (Japanese and English
// among it) is 1.
u32 game_language_index(u32 firmware) {
  if (firmware == 2) return 3;
  if (firmware == 3) return 4;
  if (firmware == 4) return 2;
  if (firmware == 5) return 5;
  return 1;
}

}  // namespace

// 0x08890718 system_language_read: a0 = WorkArea (s1). 32-byte frame: ra +12, s1 +8, s0 +4,
// the parameter's value at +28.
KIT_BODY(system_language_read) {
  KIT_BEGIN(system_language_read);
  kit::frame_open(32);
  kit::save(R_RA, 12);
  kit::save(R_S1, 8);
  kit::save(R_S0, 4);
  reg(R_S1) = reg(R_A0);
  reg(R_A0) = SYSTEM_PARAM_LANGUAGE;
  reg(R_A1) = reg(R_SP) + 28;
  KIT_IMPORT_NOADDR(1, sceUtilityGetSystemParamInt);
  reg(R_S0) = reg(R_V0) != 0 ? 1 : game_language_index(psp_load_u32(reg(R_SP) + 28));
  psp_store_u32(reg(R_S1) + WORK_AREA_LANGUAGE, reg(R_S0));
  psp_store_u32(NET_GAME_LANGUAGE, reg(R_S0));
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(2, language_apply);
  psp_store_u8(LANGUAGE_COPY_BYTE, static_cast<u8>(reg(R_S0)));
  kit::restore(R_S0, 4);
  kit::restore(R_S1, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(32);
  KIT_RETURN();
  KIT_END();
}

// 0x088906a8 online_flag_set: a0 = WorkArea. Leaf.
KIT_BODY(online_flag_set) {
  KIT_ENTER(online_flag_set);
  psp_store_u32(kit::reg(R_A0) + WORK_AREA_FLAGS, psp_load_u32(kit::reg(R_A0) + WORK_AREA_FLAGS) | ONLINE_BIT);
  psp_store_u8(psp_load_u32(FILE_SYSTEM_PTR) + FILE_SYSTEM_ERROR_MESSAGES_ON, 0);
  KIT_RETURN();
}

// 0x088906dc online_flag_clear: a0 = WorkArea. Leaf.
KIT_BODY(online_flag_clear) {
  KIT_ENTER(online_flag_clear);
  psp_store_u32(kit::reg(R_A0) + WORK_AREA_FLAGS, psp_load_u32(kit::reg(R_A0) + WORK_AREA_FLAGS) & ~ONLINE_BIT);
  psp_store_u8(psp_load_u32(FILE_SYSTEM_PTR) + FILE_SYSTEM_ERROR_MESSAGES_ON, 1);
  KIT_RETURN();
}

}  // namespace game::eboot
