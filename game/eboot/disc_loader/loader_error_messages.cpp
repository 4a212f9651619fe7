// The loader's per-frame method: a pending load error is shown in the firmware's message dialog
// once no system dialog is up (the installed copy of the data is switched off first), and cleared
// on the first pass after the player has closed it. Every pass ends with the base class's step.
#include "game/kit/prelude.h"

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/input_system.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/save_manager.h"

namespace game::eboot {

using kit::reg;

namespace {

// The input and dialog objects' pointers (the main loop's globals header also defines the
// loader's pointer, which file_system.h owns, so the two are not included together).

constexpr u32 STATE_CASES = 13;
constexpr u32 NO_SECOND_ID = 0;
constexpr u32 VARIANT_FROM = 0x44;
constexpr u32 VARIANT_TO = 0x65;

}  // namespace

// 0x0884dbb8 loader_error_message_step: a0 FileSystem. Frame of 16: s0 (the format) +0, s1 (the
// second message id, 0 for none) +4, s2 (the object) +8, ra +12. The twelve cases leave the
// first id in v0 and the second in s1 for the formatting at 0x0884dd10; 0x0884dddc is the closing
// check, 0x0884de10 / 0x0884de14 the tail.
KIT_ENTRIES(loader_error_message_step, inner(0x0884dc84), inner(0x0884dc90), inner(0x0884dc9c),
            inner(0x0884dca8), inner(0x0884dcb4), inner(0x0884dcc0), inner(0x0884dccc), inner(0x0884dcd8),
            inner(0x0884dce4), inner(0x0884dcf0), inner(0x0884dcfc), inner(0x0884dd08), inner(0x0884dd10),
            inner(0x0884dddc), inner(0x0884de10), inner(0x0884de14));
KIT_BODY(loader_error_message_step) {
  KIT_BEGIN(loader_error_message_step);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_S1, 4);
  kit::save(R_S2, 8);
  kit::save(R_RA, 12);
  reg(R_S2) = reg(R_A0);
  if (psp_load_u32(reg(R_S2) + FILE_SYSTEM_ERROR_SHOWN) == 1) goto closing;
  if (psp_load_u32(reg(R_S2) + FILE_SYSTEM_ERROR_SHOWN) != 0) goto tail;
  reg(R_V1) = psp_load_u32(SAVEDATA_SYSTEM_PTR);
  if (psp_load_u8(reg(R_V1) + SAVE_MANAGER_SAVEDATA_ACTIVE) != 0) goto tail;
  if (psp_load_u8(reg(R_V1) + SAVE_MANAGER_MSG_ACTIVE) != 0) goto tail;
  if (psp_load_u32(reg(R_S2) + FILE_SYSTEM_ERROR_STATE) == 0) goto tail;
  psp_store_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_INSTALL_DATA_ON, 0);
  if (psp_load_u8(reg(R_S2) + FILE_SYSTEM_ERROR_MESSAGES_ON) == 0) goto tail;
  reg(R_V1) = psp_load_u32(reg(R_S2) + FILE_SYSTEM_ERROR_STATE);
  if (reg(R_V1) >= STATE_CASES) goto tail;
  KIT_JUMP(psp_load_u32(LOADER_ERROR_MESSAGES_STATE_TABLE + 4 * reg(R_V1)));

  KIT_LABEL(0x0884dc84);
  reg(R_V0) = 0x40;
  reg(R_S1) = 0x41;
  goto format;
  KIT_LABEL(0x0884dc90);
  reg(R_V0) = 0x40;
  reg(R_S1) = 0x42;
  goto format;
  KIT_LABEL(0x0884dc9c);
  reg(R_V0) = 0x40;
  reg(R_S1) = 0x43;
  goto format;
  KIT_LABEL(0x0884dca8);
  reg(R_V0) = 0x40;
  reg(R_S1) = NO_SECOND_ID;
  goto format;
  KIT_LABEL(0x0884dcb4);
  reg(R_V0) = 0x44;
  reg(R_S1) = 0x45;
  goto format;
  KIT_LABEL(0x0884dcc0);
  reg(R_V0) = 0x44;
  reg(R_S1) = 0x46;
  goto format;
  KIT_LABEL(0x0884dccc);
  reg(R_V0) = 0x44;
  reg(R_S1) = 0x47;
  goto format;
  KIT_LABEL(0x0884dcd8);
  reg(R_V0) = 0x44;
  reg(R_S1) = NO_SECOND_ID;
  goto format;
  KIT_LABEL(0x0884dce4);
  reg(R_V0) = 0x48;
  reg(R_S1) = 0x45;
  goto format;
  KIT_LABEL(0x0884dcf0);
  reg(R_V0) = 0x48;
  reg(R_S1) = 0x46;
  goto format;
  KIT_LABEL(0x0884dcfc);
  reg(R_V0) = 0x48;
  reg(R_S1) = 0x47;
  goto format;
  KIT_LABEL(0x0884dd08);
  reg(R_V0) = 0x48;
  reg(R_S1) = NO_SECOND_ID;

format:
  KIT_LABEL(0x0884dd10);  // the formatting: v0 first id, s1 second id
  if (psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_MESSAGE_VARIANT) != 0 && reg(R_V0) == VARIANT_FROM) {
    reg(R_V0) = VARIANT_TO;
  }
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(1, game_data_table18_record);
  reg(R_S0) = reg(R_V0);
  reg(R_A2) = DEFAULT_ARGUMENT;
  if (reg(R_S1) != NO_SECOND_ID) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(2, game_data_table18_record);
    reg(R_A2) = reg(R_V0);
  }
  reg(R_A0) = LOADER_ERROR_MESSAGES_MESSAGE_TEXT;
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(3, sprintf);
  reg(R_A0) = psp_load_u32(SAVEDATA_SYSTEM_PTR);
  reg(R_A1) = LOADER_ERROR_MESSAGES_MESSAGE_TEXT;
  KIT_CALL_NOADDR(4, msg_dialog_params_init);
  psp_store_u8(psp_load_u32(INPUT_SYSTEM_PTR) + INPUT_SYSTEM_LOCK, 1);
  psp_store_u32(reg(R_S2) + FILE_SYSTEM_ERROR_SHOWN, psp_load_u32(reg(R_S2) + FILE_SYSTEM_ERROR_SHOWN) + 1);
  goto tail;

closing:
  KIT_LABEL(0x0884dddc);  // the closing check: s2 the object
  if (psp_load_u8(psp_load_u32(SAVEDATA_SYSTEM_PTR) + SAVE_MANAGER_MSG_ACTIVE) == 0) {
    psp_store_u32(reg(R_S2) + FILE_SYSTEM_ERROR_SHOWN, 0);
    psp_store_u32(reg(R_S2) + FILE_SYSTEM_ERROR_STATE, 0);
    psp_store_u8(psp_load_u32(INPUT_SYSTEM_PTR) + INPUT_SYSTEM_LOCK, 0);
  }

tail:
  KIT_LABEL(0x0884de10, 0x0884de14);  // the common tail: s2 the object
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(5, loader_base_frame_step);
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_S2, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
