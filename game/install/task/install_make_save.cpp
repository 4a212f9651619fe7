// The creation of the install's save data (state 13 of install_state_update): once the icon and
// picture reads are done, the parameter record for MAKEDATASECURE with the names, texts, both
// pictures and the game's key, and the savedata utility started on it. Runs in the state
// update's 64-byte frame, s1 the task, s0 its result (left 0). Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"
#include "kit_gen/install.h"

#include "game/install/task/install_work.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/savedata_file_data.h"
#include "game_records/install/globals.h"
#include "game_records/install/install_task_work.h"
#include "host/core/game_hooks.h"

namespace game::install {

using kit::reg;
using work::fs;
using work::record;
using work::task;

namespace {

constexpr u32 MODE_MAKE_SECURE = 13;
constexpr u32 ICON_SIZE = 0x7000, PICTURE_SIZE = 256000;
constexpr u32 SAVEDATA_TITLE_CAPACITY = 128;
constexpr u32 PARENTAL_LEVEL = 5, MULTI_STATUS_SINGLE = 1;
// The handler stores the save data's key a byte at a time from immediates of its own code, so
// the bytes are the overlay's, read from that code as it lies loaded (code_key_get): the task in
// s1 at its entry, the key in the parameter record, the next handler where its code ends.
constexpr code_key_site KEY_SITE = {"install_state_make_save", install_state_make_save::address,
                                    install_state_make_wait::address, R_S1,
                                    INSTALL_TASK_WORK_PARAMS + SAVEDATA_PARAM_BLOCK_KEY};

void strcpy_args(u32 member, u32 text) {
  reg(R_A0) = kit::add(work::params(), member);
  reg(R_A1) = text;
}
void file_data(u32 member, u32 buffer, u32 size) {
  const u32 d = kit::add(work::params(), member);
  psp_store_u32(d + SAVEDATA_FILE_DATA_BUFFER, buffer);
  psp_store_u32(d + SAVEDATA_FILE_DATA_BUFFER_SIZE, size);
  psp_store_u32(d + SAVEDATA_FILE_DATA_FILE_SIZE, size);
}

}  // namespace

// 0x09a6055c install_state_make_save
KIT_ENTRIES(install_state_make_save);
KIT_BODY(install_state_make_save) {
  KIT_BEGIN(install_state_make_save);
  reg(R_A0) = fs();
  KIT_CALL_TO_NOADDR(1, psp_load_u32(kit::add(psp_load_u32(reg(R_A0)), FILE_SYSTEM_VT_IS_BUSY)));
  // The reads of files 14 and 13 are still pending: try again next frame.
  if (reg(R_V0) != 0) KIT_TAIL(install_update_tail_reload);
  psp_store_u8(kit::add(fs(), FILE_SYSTEM_DATA_SCRAMBLED), 0);
  work::clear_params_args();
  KIT_CALL_NOADDR(2, eboot::memset);
  work::params_head(MODE_MAKE_SECURE);
  strcpy_args(SAVEDATA_PARAM_BLOCK_GAME_NAME, INSTALL_GAME_NAME);
  KIT_CALL_NOADDR(3, eboot::strcpy);
  strcpy_args(SAVEDATA_PARAM_BLOCK_SAVE_NAME, INSTALL_SAVE_NAME);
  KIT_CALL_NOADDR(4, eboot::strcpy);
  strcpy_args(SAVEDATA_PARAM_BLOCK_FILE_NAME, INSTALL_FILE_NAME);
  KIT_CALL_NOADDR(5, eboot::strcpy);
  // The creation carries no data: the copy writes the files afterwards.
  psp_store_u32(kit::add(work::params(), SAVEDATA_PARAM_BLOCK_DATA_BUFFER), 0);
  psp_store_u32(kit::add(work::params(), SAVEDATA_PARAM_BLOCK_DATA_BUFFER_SIZE), 0);
  psp_store_u32(kit::add(work::params(), SAVEDATA_PARAM_BLOCK_DATA_SIZE), 0);
  strcpy_args(SAVEDATA_PARAM_BLOCK_TITLE, INSTALL_TITLE);
  KIT_CALL_NOADDR(6, eboot::strcpy);
  reg(R_A0) = psp_load_u32(TEXT_DECODER_PTR);
  reg(R_A1) = kit::add(work::params(), SAVEDATA_PARAM_BLOCK_SAVEDATA_TITLE);
  reg(R_A2) = SAVEDATA_TITLE_CAPACITY;
  reg(R_A3) = INSTALL_SAVEDATA_TITLE;
  KIT_CALL_NOADDR(7, eboot::text_convert_copy);
  strcpy_args(SAVEDATA_PARAM_BLOCK_DETAIL, INSTALL_DETAIL);
  KIT_CALL_NOADDR(8, eboot::strcpy);
  {
    const u32 p = work::params();
    psp_store_u8(p + SAVEDATA_PARAM_BLOCK_PARENTAL_LEVEL, PARENTAL_LEVEL);
    file_data(SAVEDATA_PARAM_BLOCK_ICON0, psp_load_u32(task() + INSTALL_TASK_WORK_ICON_BUFFER), ICON_SIZE);
    file_data(SAVEDATA_PARAM_BLOCK_ICON1, 0, 0);
    file_data(SAVEDATA_PARAM_BLOCK_PIC1, psp_load_u32(task() + INSTALL_TASK_WORK_PICTURE_BUFFER), PICTURE_SIZE);
    file_data(SAVEDATA_PARAM_BLOCK_SND0, 0, 0);
    u8 key[16];
    code_key_get(KEY_SITE, key);
    for (u32 k = 0; k < 16; ++k) psp_store_u8(p + SAVEDATA_PARAM_BLOCK_KEY + k, key[k]);
    psp_store_u32(p + SAVEDATA_PARAM_BLOCK_SECURE_VERSION, 0);
    psp_store_u32(p + SAVEDATA_PARAM_BLOCK_MULTI_STATUS, MULTI_STATUS_SINGLE);
  }
  work::param_copy_args();
  KIT_CALL_NOADDR(9, savedata_param_copy);
  reg(R_A0) = kit::add(record(), SAVE_MANAGER_SAVEDATA_PARAMS);
  KIT_IMPORT_NOADDR(10, sceUtilitySavedataInitStart);
  psp_store_u8(kit::add(record(), SAVE_MANAGER_SAVEDATA_ACTIVE), 1);
  work::set_state(14);
  KIT_TAIL(install_update_tail_reload);
  KIT_END();
}

}  // namespace game::install
