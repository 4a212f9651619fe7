// The game's use of the firmware's savedata utility and message dialog: the requests that fill
// their parameter blocks in the SaveManager and start them, the conversion of the game's text
// marks for the message dialog, and the per-frame driver that advances both dialogs.
#include "game/kit/prelude.h"

#include "game_records/eboot/input_system.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game/eboot/savedata_dialogs/save_manager.h"
#include "game_records/eboot/globals.h"
#include "host/core/game_hooks.h"

namespace game::eboot {

using kit::reg;

namespace {

// Each request stores a 16-byte key a byte at a time from immediates of its own code (the main
// save's key in the main request and the main load, the import savedata's in the import load).
// The bytes are the executable's, read from that code; the firmware service of this system does
// not read them. A site: the routine, the function after it, the SaveManager's register at entry.
constexpr u32 KEY_IN_MANAGER = SAVE_MANAGER_SAVEDATA_PARAMS + SAVEDATA_PARAM_BLOCK_KEY;
constexpr code_key_site MAIN_REQUEST_KEY = {"savedata_main_request", savedata_main_request::address,
                                            savedata_sizes_request::address, R_A0, KEY_IN_MANAGER};
constexpr code_key_site IMPORT_REQUEST_KEY = {"savedata_import_request", savedata_import_request::address,
                                              savedata_main_load_request::address, R_A0, KEY_IN_MANAGER};
constexpr code_key_site MAIN_LOAD_REQUEST_KEY = {"savedata_main_load_request", savedata_main_load_request::address,
                                                 import_pick_update::address, R_A0, KEY_IN_MANAGER};
constexpr u32 IMPORT_ICON_SIZE = 0x6800;
constexpr u32 IMPORT_PICTURE_SIZE = 0x34000;
constexpr u32 IMPORT_SECURE_VERSION = 3;

// The head every parameter block starts with: its size, the language, a swapped confirm
// button and the priorities of the dialog's firmware threads.
void store_utility_head(u32 block, u32 size, u32 language) {
  psp_store_u32(block + UTILITY_PARAMS_SIZE, size);
  psp_store_u32(block + UTILITY_PARAMS_LANGUAGE, language);
  psp_store_u32(block + UTILITY_PARAMS_BUTTON_SWAP, 1);
  psp_store_u32(block + UTILITY_PARAMS_GRAPHICS_PRIORITY, 50);
  psp_store_u32(block + UTILITY_PARAMS_ACCESS_PRIORITY, 52);
  psp_store_u32(block + UTILITY_PARAMS_FONT_PRIORITY, 51);
  psp_store_u32(block + UTILITY_PARAMS_SOUND_PRIORITY, 41);
}

void store_file_data(u32 file, u32 buffer, u32 size) {
  psp_store_u32(file + SAVEDATA_FILE_DATA_BUFFER, buffer);
  psp_store_u32(file + SAVEDATA_FILE_DATA_BUFFER_SIZE, size);
  psp_store_u32(file + SAVEDATA_FILE_DATA_FILE_SIZE, size);
}

// The files of a save: the data buffer and its sizes, the icon and the picture with their sizes,
// no animated icon and no sound.
void store_save_files(u32 manager, u32 block, u32 data_buffer, u32 buffer_size, u32 data_size, u32 icon_size,
                      u32 picture_size) {
  psp_store_u32(block + SAVEDATA_PARAM_BLOCK_DATA_BUFFER, data_buffer);
  psp_store_u32(block + SAVEDATA_PARAM_BLOCK_DATA_BUFFER_SIZE, buffer_size);
  psp_store_u32(block + SAVEDATA_PARAM_BLOCK_DATA_SIZE, data_size);
  store_file_data(block + SAVEDATA_PARAM_BLOCK_ICON0, psp_load_u32(manager + SAVE_MANAGER_ICON_BUFFER), icon_size);
  store_file_data(block + SAVEDATA_PARAM_BLOCK_ICON1, 0, 0);
  store_file_data(block + SAVEDATA_PARAM_BLOCK_PIC1, psp_load_u32(manager + SAVE_MANAGER_PICTURE_BUFFER), picture_size);
  store_file_data(block + SAVEDATA_PARAM_BLOCK_SND0, 0, 0);
}

// The main save written from (or read into) the save image.
void store_main_save_files(u32 manager, u32 block) {
  store_save_files(manager, block, psp_load_u32(manager + SAVE_MANAGER_IMAGE_BUFFER), SAVE_IMAGE_SIZE,
                   SAVE_IMAGE_SIZE, SAVE_ICON_SIZE, SAVE_PICTURE_SIZE);
}

void store_key(u32 block, const code_key_site& site) {
  u8 key[16];
  code_key_get(site, key);
  for (u32 k = 0; k < 16; ++k) psp_store_u8(block + SAVEDATA_PARAM_BLOCK_KEY + k, key[k]);
}

// While a system dialog is up the controller read reports an empty pad.
void lock_input(u32 active_flag) {
  psp_store_u8(active_flag, 1);
  psp_store_u8(psp_load_u32(INPUT_SYSTEM_PTR) + INPUT_SYSTEM_LOCK, 1);
}

void unlock_input(u32 active_flag) {
  psp_store_u8(active_flag, 0);
  psp_store_u8(psp_load_u32(INPUT_SYSTEM_PTR) + INPUT_SYSTEM_LOCK, 0);
}

}  // namespace

// A strcpy of the game's runtime library into the savedata block (s0 the SaveManager).
#define COPY_TEXT(N, FIELD, TEXT)                                       \
  reg(R_A0) = reg(R_S0) + SAVE_MANAGER_SAVEDATA_PARAMS + (FIELD);       \
  reg(R_A1) = (TEXT);                                                   \
  KIT_CALL_NOADDR(N, strcpy)

// memset(address, 0, bytes).
#define CLEAR_BYTES(N, ADDRESS, BYTES) \
  reg(R_A0) = (ADDRESS);               \
  reg(R_A1) = 0;                       \
  reg(R_A2) = (BYTES);                 \
  KIT_CALL_NOADDR(N, memset)

// 0x088bf858 savedata_main_request: a0 SaveManager, a1 mode; v0 = what
// sceUtilitySavedataInitStart returns. s0 the SaveManager, s1 the mode across the calls.
KIT_ENTRIES(savedata_main_request);
KIT_BODY(savedata_main_request) {
  KIT_BEGIN(savedata_main_request);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_S1, 4);
  kit::save(R_RA, 8);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  CLEAR_BYTES(1, reg(R_S0) + SAVE_MANAGER_SAVEDATA_PARAMS, SAVEDATA_PARAM_BLOCK_BYTES);
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  KIT_CALL_NOADDR(2, language_firmware_code);
  store_utility_head(reg(R_S0) + SAVE_MANAGER_SAVEDATA_PARAMS, SAVEDATA_PARAM_BLOCK_BYTES, reg(R_V0));
  psp_store_u32(reg(R_S0) + SAVE_MANAGER_SAVEDATA_PARAMS + SAVEDATA_PARAM_BLOCK_MODE, reg(R_S1));
  psp_store_u32(reg(R_S0) + SAVE_MANAGER_SAVEDATA_PARAMS + SAVEDATA_PARAM_BLOCK_OVERWRITE, 1);
  COPY_TEXT(3, SAVEDATA_PARAM_BLOCK_TITLE, SAVEDATA_TITLE_TEXT);
  COPY_TEXT(4, SAVEDATA_PARAM_BLOCK_SAVEDATA_TITLE, SAVEDATA_SAVEDATA_TITLE_TEXT);
  COPY_TEXT(5, SAVEDATA_PARAM_BLOCK_DETAIL, SAVEDATA_DETAIL_TEXT);
  psp_store_u8(reg(R_S0) + SAVE_MANAGER_SAVEDATA_PARAMS + SAVEDATA_PARAM_BLOCK_PARENTAL_LEVEL, 5);
  COPY_TEXT(6, SAVEDATA_PARAM_BLOCK_GAME_NAME, SAVEDATA_MAIN_GAME_NAME);
  COPY_TEXT(7, SAVEDATA_PARAM_BLOCK_SAVE_NAME, SAVEDATA_SAVE_NAME);
  COPY_TEXT(8, SAVEDATA_PARAM_BLOCK_FILE_NAME, SAVEDATA_DATA_FILE_NAME);
  store_main_save_files(reg(R_S0), reg(R_S0) + SAVE_MANAGER_SAVEDATA_PARAMS);
  psp_store_u32(reg(R_S0) + SAVE_MANAGER_SAVEDATA_PARAMS + SAVEDATA_PARAM_BLOCK_NEW_DATA, 0);
  store_key(reg(R_S0) + SAVE_MANAGER_SAVEDATA_PARAMS, MAIN_REQUEST_KEY);
  psp_store_u32(reg(R_S0) + SAVE_MANAGER_SAVEDATA_PARAMS + SAVEDATA_PARAM_BLOCK_SECURE_VERSION, 0);
  reg(R_A0) = reg(R_S0) + SAVE_MANAGER_SAVEDATA_PARAMS;
  KIT_IMPORT_NOADDR(9, sceUtilitySavedataInitStart);
  lock_input(reg(R_S0) + SAVE_MANAGER_SAVEDATA_ACTIVE);
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_RA, 8);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x088bfa68 savedata_sizes_request: a0 SaveManager; v0 = what sceUtilitySavedataInitStart
// returns. s0 the SaveManager across the calls.
KIT_ENTRIES(savedata_sizes_request);
KIT_BODY(savedata_sizes_request) {
  KIT_BEGIN(savedata_sizes_request);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_RA, 4);
  reg(R_S0) = reg(R_A0);
  CLEAR_BYTES(1, reg(R_S0) + SAVE_MANAGER_SAVEDATA_PARAMS, SAVEDATA_PARAM_BLOCK_BYTES);
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  KIT_CALL_NOADDR(2, language_firmware_code);
  store_utility_head(reg(R_S0) + SAVE_MANAGER_SAVEDATA_PARAMS, SAVEDATA_PARAM_BLOCK_BYTES, reg(R_V0));
  psp_store_u32(reg(R_S0) + SAVE_MANAGER_SAVEDATA_PARAMS + SAVEDATA_PARAM_BLOCK_MODE, SAVEDATA_MODE_SIZES);
  COPY_TEXT(3, SAVEDATA_PARAM_BLOCK_GAME_NAME, SAVEDATA_MAIN_GAME_NAME);
  COPY_TEXT(4, SAVEDATA_PARAM_BLOCK_SAVE_NAME, SAVEDATA_SAVE_NAME);
  COPY_TEXT(5, SAVEDATA_PARAM_BLOCK_FILE_NAME, SAVEDATA_DATA_FILE_NAME);
  store_main_save_files(reg(R_S0), reg(R_S0) + SAVE_MANAGER_SAVEDATA_PARAMS);
  CLEAR_BYTES(6, reg(R_S0) + SAVE_MANAGER_MS_FREE, SAVEDATA_MS_FREE_BYTES);
  CLEAR_BYTES(7, reg(R_S0) + SAVE_MANAGER_MS_DATA, SAVEDATA_MS_DATA_BYTES);
  CLEAR_BYTES(8, reg(R_S0) + SAVE_MANAGER_USED_SIZE, SAVEDATA_USED_SIZE_BYTES);
  psp_store_u32(reg(R_S0) + SAVE_MANAGER_SAVEDATA_PARAMS + SAVEDATA_PARAM_BLOCK_MS_FREE, reg(R_S0) + SAVE_MANAGER_MS_FREE);
  psp_store_u32(reg(R_S0) + SAVE_MANAGER_SAVEDATA_PARAMS + SAVEDATA_PARAM_BLOCK_MS_DATA, reg(R_S0) + SAVE_MANAGER_MS_DATA);
  psp_store_u32(reg(R_S0) + SAVE_MANAGER_SAVEDATA_PARAMS + SAVEDATA_PARAM_BLOCK_USED_SIZE,
                reg(R_S0) + SAVE_MANAGER_USED_SIZE);
  // The used space asked for is that of the main save.
  reg(R_A0) = reg(R_S0) + SAVE_MANAGER_MS_DATA + SAVEDATA_MS_DATA_GAME_NAME;
  reg(R_A1) = SAVEDATA_MAIN_GAME_NAME;
  KIT_CALL_NOADDR(9, strcpy);
  reg(R_A0) = reg(R_S0) + SAVE_MANAGER_MS_DATA + SAVEDATA_MS_DATA_SAVE_NAME;
  reg(R_A1) = SAVEDATA_SAVE_NAME;
  KIT_CALL_NOADDR(10, strcpy);
  reg(R_A0) = reg(R_S0) + SAVE_MANAGER_SAVEDATA_PARAMS;
  KIT_IMPORT_NOADDR(11, sceUtilitySavedataInitStart);
  lock_input(reg(R_S0) + SAVE_MANAGER_SAVEDATA_ACTIVE);
  kit::restore(R_S0, 0);
  kit::restore(R_RA, 4);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x088bfbec savedata_install_files_request: a0 SaveManager; v0 = what
// sceUtilitySavedataInitStart returns. s0 the SaveManager across the calls. The pad stays live.
KIT_ENTRIES(savedata_install_files_request);
KIT_BODY(savedata_install_files_request) {
  KIT_BEGIN(savedata_install_files_request);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_RA, 4);
  reg(R_S0) = reg(R_A0);
  CLEAR_BYTES(1, reg(R_S0) + SAVE_MANAGER_SAVEDATA_PARAMS, SAVEDATA_PARAM_BLOCK_BYTES);
  CLEAR_BYTES(2, reg(R_S0) + SAVE_MANAGER_FILE_LIST, SAVEDATA_FILE_LIST_BYTES);
  // Only 4,800 of the 16,000 bytes of normal entries and 72 of the 240 of system entries: the
  // rest keep what they held where the firmware writes fewer.
  CLEAR_BYTES(3, reg(R_S0) + SAVE_MANAGER_NORMAL_ENTRIES, 4800);
  CLEAR_BYTES(4, reg(R_S0) + SAVE_MANAGER_SYSTEM_ENTRIES, 72);
  store_utility_head(reg(R_S0) + SAVE_MANAGER_SAVEDATA_PARAMS, SAVEDATA_PARAM_BLOCK_BYTES, 1);
  psp_store_u32(reg(R_S0) + SAVE_MANAGER_SAVEDATA_PARAMS + SAVEDATA_PARAM_BLOCK_MODE, SAVEDATA_MODE_FILES);
  COPY_TEXT(5, SAVEDATA_PARAM_BLOCK_GAME_NAME, SAVEDATA_INSTALL_GAME_NAME);
  COPY_TEXT(6, SAVEDATA_PARAM_BLOCK_SAVE_NAME, SAVEDATA_SAVE_NAME);
  psp_store_u32(reg(R_S0) + SAVE_MANAGER_SAVEDATA_PARAMS + SAVEDATA_PARAM_BLOCK_SECURE_VERSION, 0);
  psp_store_u32(reg(R_S0) + SAVE_MANAGER_SAVEDATA_PARAMS + SAVEDATA_PARAM_BLOCK_MULTI_STATUS, 0);
  reg(R_T0) = reg(R_S0) + SAVE_MANAGER_FILE_LIST;
  psp_store_u32(reg(R_T0) + SAVEDATA_FILE_LIST_MAX_SECURE, 0);
  psp_store_u32(reg(R_T0) + SAVEDATA_FILE_LIST_MAX_NORMAL, 200);
  psp_store_u32(reg(R_T0) + SAVEDATA_FILE_LIST_MAX_SYSTEM, 3);
  psp_store_u32(reg(R_T0) + SAVEDATA_FILE_LIST_SECURE_ENTRIES, 0);
  psp_store_u32(reg(R_T0) + SAVEDATA_FILE_LIST_NORMAL_ENTRIES, reg(R_S0) + SAVE_MANAGER_NORMAL_ENTRIES);
  psp_store_u32(reg(R_T0) + SAVEDATA_FILE_LIST_SYSTEM_ENTRIES, reg(R_S0) + SAVE_MANAGER_SYSTEM_ENTRIES);
  psp_store_u32(reg(R_S0) + SAVE_MANAGER_SAVEDATA_PARAMS + SAVEDATA_PARAM_BLOCK_FILE_LIST, reg(R_T0));
  reg(R_A0) = reg(R_S0) + SAVE_MANAGER_SAVEDATA_PARAMS;
  KIT_IMPORT_NOADDR(7, sceUtilitySavedataInitStart);
  psp_store_u8(reg(R_S0) + SAVE_MANAGER_SAVEDATA_ACTIVE, 1);
  kit::restore(R_S0, 0);
  kit::restore(R_RA, 4);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x088c14c8 savedata_import_request: a0 SaveManager (a1 non-zero, not read); v0 = what
// sceUtilitySavedataInitStart returns. An AUTOLOAD of the import savedata into the second
// buffer. s0 the SaveManager across the calls.
KIT_ENTRIES(savedata_import_request);
KIT_BODY(savedata_import_request) {
  KIT_BEGIN(savedata_import_request);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_RA, 4);
  reg(R_S0) = reg(R_A0);
  CLEAR_BYTES(1, reg(R_S0) + SAVE_MANAGER_SAVEDATA_PARAMS, SAVEDATA_PARAM_BLOCK_BYTES);
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  KIT_CALL_NOADDR(2, language_firmware_code);
  store_utility_head(reg(R_S0) + SAVE_MANAGER_SAVEDATA_PARAMS, SAVEDATA_PARAM_BLOCK_BYTES, reg(R_V0));
  psp_store_u32(reg(R_S0) + SAVE_MANAGER_SAVEDATA_PARAMS + SAVEDATA_PARAM_BLOCK_MODE, SAVEDATA_MODE_AUTOLOAD);
  COPY_TEXT(3, SAVEDATA_PARAM_BLOCK_GAME_NAME, IMPORT_GAME_NAME);
  COPY_TEXT(4, SAVEDATA_PARAM_BLOCK_SAVE_NAME, SAVEDATA_SAVE_NAME);
  COPY_TEXT(5, SAVEDATA_PARAM_BLOCK_FILE_NAME, IMPORT_DATA_FILE_NAME);
  store_save_files(reg(R_S0), reg(R_S0) + SAVE_MANAGER_SAVEDATA_PARAMS,
                   psp_load_u32(reg(R_S0) + SAVE_MANAGER_SECOND_BUFFER), IMPORT_IMAGE_SIZE, 0, IMPORT_ICON_SIZE,
                   IMPORT_PICTURE_SIZE);
  psp_store_u32(reg(R_S0) + SAVE_MANAGER_SAVEDATA_PARAMS + SAVEDATA_PARAM_BLOCK_NEW_DATA, 0);
  store_key(reg(R_S0) + SAVE_MANAGER_SAVEDATA_PARAMS, IMPORT_REQUEST_KEY);
  psp_store_u32(reg(R_S0) + SAVE_MANAGER_SAVEDATA_PARAMS + SAVEDATA_PARAM_BLOCK_SECURE_VERSION, IMPORT_SECURE_VERSION);
  reg(R_A0) = reg(R_S0) + SAVE_MANAGER_SAVEDATA_PARAMS;
  KIT_IMPORT_NOADDR(6, sceUtilitySavedataInitStart);
  lock_input(reg(R_S0) + SAVE_MANAGER_SAVEDATA_ACTIVE);
  kit::restore(R_S0, 0);
  kit::restore(R_RA, 4);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x088c1694 savedata_main_load_request: a0 SaveManager; v0 = what sceUtilitySavedataInitStart
// returns. An AUTOLOAD of the main savedata into the second buffer, the save image untouched;
// the language is always 1. s0 the SaveManager across the calls.
KIT_ENTRIES(savedata_main_load_request);
KIT_BODY(savedata_main_load_request) {
  KIT_BEGIN(savedata_main_load_request);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_RA, 4);
  reg(R_S0) = reg(R_A0);
  CLEAR_BYTES(1, reg(R_S0) + SAVE_MANAGER_SAVEDATA_PARAMS, SAVEDATA_PARAM_BLOCK_BYTES);
  store_utility_head(reg(R_S0) + SAVE_MANAGER_SAVEDATA_PARAMS, SAVEDATA_PARAM_BLOCK_BYTES, 1);
  psp_store_u32(reg(R_S0) + SAVE_MANAGER_SAVEDATA_PARAMS + SAVEDATA_PARAM_BLOCK_MODE, SAVEDATA_MODE_AUTOLOAD);
  COPY_TEXT(2, SAVEDATA_PARAM_BLOCK_GAME_NAME, SAVEDATA_MAIN_GAME_NAME);
  COPY_TEXT(3, SAVEDATA_PARAM_BLOCK_SAVE_NAME, SAVEDATA_SAVE_NAME);
  COPY_TEXT(4, SAVEDATA_PARAM_BLOCK_FILE_NAME, SAVEDATA_DATA_FILE_NAME);
  store_save_files(reg(R_S0), reg(R_S0) + SAVE_MANAGER_SAVEDATA_PARAMS,
                   psp_load_u32(reg(R_S0) + SAVE_MANAGER_SECOND_BUFFER), SAVE_IMAGE_SIZE, 0, SAVE_ICON_SIZE,
                   SAVE_PICTURE_SIZE);
  psp_store_u32(reg(R_S0) + SAVE_MANAGER_SAVEDATA_PARAMS + SAVEDATA_PARAM_BLOCK_NEW_DATA, 0);
  store_key(reg(R_S0) + SAVE_MANAGER_SAVEDATA_PARAMS, MAIN_LOAD_REQUEST_KEY);
  psp_store_u32(reg(R_S0) + SAVE_MANAGER_SAVEDATA_PARAMS + SAVEDATA_PARAM_BLOCK_SECURE_VERSION, 0);
  reg(R_A0) = reg(R_S0) + SAVE_MANAGER_SAVEDATA_PARAMS;
  KIT_IMPORT_NOADDR(5, sceUtilitySavedataInitStart);
  lock_input(reg(R_S0) + SAVE_MANAGER_SAVEDATA_ACTIVE);
  kit::restore(R_S0, 0);
  kit::restore(R_RA, 4);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x088bfe54 msg_dialog_error_start: a0 SaveManager, a1 error code; v0 = what
// sceUtilityMsgDialogInitStart returns. s0 the SaveManager, s1 the code across the calls.
KIT_ENTRIES(msg_dialog_error_start);
KIT_BODY(msg_dialog_error_start) {
  KIT_BEGIN(msg_dialog_error_start);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_S1, 4);
  kit::save(R_RA, 8);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  CLEAR_BYTES(1, reg(R_S0) + SAVE_MANAGER_MSG_PARAMS, MSG_DIALOG_PARAM_BLOCK_BYTES);
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  KIT_CALL_NOADDR(2, language_firmware_code);
  store_utility_head(reg(R_S0) + SAVE_MANAGER_MSG_PARAMS, MSG_DIALOG_PARAM_BLOCK_BYTES, reg(R_V0));
  psp_store_u32(reg(R_S0) + SAVE_MANAGER_MSG_PARAMS + MSG_DIALOG_PARAM_BLOCK_MODE, 0);
  psp_store_u32(reg(R_S0) + SAVE_MANAGER_MSG_PARAMS + MSG_DIALOG_PARAM_BLOCK_ERROR_CODE, reg(R_S1));
  psp_store_u32(reg(R_S0) + SAVE_MANAGER_MSG_PARAMS + MSG_DIALOG_PARAM_BLOCK_OPTIONS, 0);
  reg(R_A0) = reg(R_S0) + SAVE_MANAGER_MSG_PARAMS;
  KIT_IMPORT_NOADDR(3, sceUtilityMsgDialogInitStart);
  lock_input(reg(R_S0) + SAVE_MANAGER_MSG_ACTIVE);
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_RA, 8);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x088bfef8 msg_dialog_params_init: a0 SaveManager, a1 the text; v0 = what
// sceUtilityMsgDialogInitStart returns. s0 the SaveManager, s1 the text across the calls. The
// mark conversion that follows runs on t0 = the SaveManager and t1 = the text cursor.
KIT_ENTRIES(msg_dialog_params_init);
KIT_BODY(msg_dialog_params_init) {
  KIT_BEGIN(msg_dialog_params_init);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_S1, 4);
  kit::save(R_RA, 8);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  CLEAR_BYTES(1, reg(R_S0) + SAVE_MANAGER_MSG_PARAMS, MSG_DIALOG_PARAM_BLOCK_BYTES);
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  KIT_CALL_NOADDR(2, language_firmware_code);
  store_utility_head(reg(R_S0) + SAVE_MANAGER_MSG_PARAMS, MSG_DIALOG_PARAM_BLOCK_BYTES, reg(R_V0));
  psp_store_u32(reg(R_S0) + SAVE_MANAGER_MSG_PARAMS + MSG_DIALOG_PARAM_BLOCK_MODE, 1);
  // A text of 512 bytes or more fills the field unterminated; the options word ends it.
  reg(R_A0) = reg(R_S0) + SAVE_MANAGER_MSG_PARAMS + MSG_DIALOG_PARAM_BLOCK_TEXT;
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = MSG_DIALOG_PARAM_BLOCK_TEXT_BYTES;
  KIT_CALL_NOADDR(3, strncpy);
  psp_store_u32(reg(R_S0) + SAVE_MANAGER_MSG_PARAMS + MSG_DIALOG_PARAM_BLOCK_OPTIONS, 0);
  reg(R_T0) = reg(R_S0);
  reg(R_T1) = reg(R_S0) + SAVE_MANAGER_MSG_PARAMS + MSG_DIALOG_PARAM_BLOCK_TEXT;
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_RA, 8);
  kit::frame_close(16);
  KIT_TAIL(msg_dialog_text_convert_start);
  KIT_END();
}

// 0x088bffa8 msg_dialog_text_mark_step: one step of the mark conversion at the cursor t1 (three
// non-zero bytes there); t0 the SaveManager. "~12" counts as "~11"; "~10" becomes the trade
// mark sign, "~11" the registered sign and a space, each in the mark's own three bytes.
KIT_BODY(msg_dialog_text_mark_step) {
  KIT_ENTER(msg_dialog_text_mark_step);
  const u32 cursor = reg(R_T1);
  const bool mark = psp_load_u8(cursor) == '~' && psp_load_u8(cursor + 1) == '1';
  if (mark && psp_load_u8(cursor + 2) == '2') psp_store_u8(cursor + 2, '1');
  if (mark && psp_load_u8(cursor + 2) == '0') {
    psp_store_u8(cursor, 0xE2);
    psp_store_u8(cursor + 1, 0x84);
    psp_store_u8(cursor + 2, 0xA2);
    reg(R_T1) = cursor + 3;
  } else {
    if (mark && psp_load_u8(cursor + 2) == '1') {
      psp_store_u8(cursor, 0xC2);
      psp_store_u8(cursor + 1, 0xAE);
      psp_store_u8(cursor + 2, ' ');
    }
    reg(R_T1) = cursor + 1;
  }
  KIT_TAIL(msg_dialog_text_convert_start);
}

// 0x088c002c msg_dialog_text_convert_start: the head of the mark conversion (t0 the SaveManager,
// t1 the cursor): a further step while the three bytes at the cursor are all non-zero, else the
// start of the dialog; v0 = what sceUtilityMsgDialogInitStart returns. s0 the SaveManager
// across the start.
KIT_ENTRIES(msg_dialog_text_convert_start);
KIT_BODY(msg_dialog_text_convert_start) {
  KIT_BEGIN(msg_dialog_text_convert_start);
  if (psp_load_u8(reg(R_T1)) != 0 && psp_load_u8(reg(R_T1) + 1) != 0 && psp_load_u8(reg(R_T1) + 2) != 0) {
    KIT_TAIL(msg_dialog_text_mark_step);
  }
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_RA, 4);
  reg(R_S0) = reg(R_T0);
  reg(R_A0) = reg(R_S0) + SAVE_MANAGER_MSG_PARAMS;
  KIT_IMPORT_NOADDR(1, sceUtilityMsgDialogInitStart);
  lock_input(reg(R_S0) + SAVE_MANAGER_MSG_ACTIVE);
  kit::restore(R_S0, 0);
  kit::restore(R_RA, 4);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x088c0084 system_dialog_frame: a0 SaveManager. Advances the savedata utility, then the
// message dialog, each while its active flag is set; a dialog seen idle clears its flag and the
// input lock. v0 keeps what the last firmware call returned. s0 the SaveManager across the calls.
KIT_ENTRIES(system_dialog_frame);
KIT_BODY(system_dialog_frame) {
  KIT_BEGIN(system_dialog_frame);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_RA, 4);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + SAVE_MANAGER_SAVEDATA_ACTIVE) != 0) {
    KIT_IMPORT_NOADDR(1, sceUtilitySavedataGetStatus);
    if (reg(R_V0) == 2) {
      reg(R_A0) = 2;
      KIT_IMPORT_NOADDR(2, sceUtilitySavedataUpdate);
    } else if (reg(R_V0) == 3) {
      KIT_IMPORT_NOADDR(3, sceUtilitySavedataShutdownStart);
    } else if (reg(R_V0) == 0) {
      unlock_input(reg(R_S0) + SAVE_MANAGER_SAVEDATA_ACTIVE);
    }
  }
  if (psp_load_u8(reg(R_S0) + SAVE_MANAGER_MSG_ACTIVE) != 0) {
    KIT_IMPORT_NOADDR(4, sceUtilityMsgDialogGetStatus);
    if (reg(R_V0) == 2) {
      reg(R_A0) = 2;
      KIT_IMPORT_NOADDR(5, sceUtilityMsgDialogUpdate);
    } else if (reg(R_V0) == 3) {
      KIT_IMPORT_NOADDR(6, sceUtilityMsgDialogShutdownStart);
    } else if (reg(R_V0) == 0) {
      unlock_input(reg(R_S0) + SAVE_MANAGER_MSG_ACTIVE);
    }
  }
  kit::restore(R_S0, 0);
  kit::restore(R_RA, 4);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
