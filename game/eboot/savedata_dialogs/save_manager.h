// SaveManager: the game's savedata and system-dialog record (its address is the guest word
// SAVEDATA_SYSTEM_PTR of records/main_loop_globals.h), with the firmware's savedata and message-dialog parameter blocks it holds.
// Byte offsets from the record's (or the block's) start.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"

constexpr u32 SAVE_MANAGER_COUNTDOWN = 0;           // s32, frames (a flow's delay or countdown)
constexpr u32 SAVE_MANAGER_CURSOR = 4;              // u8, 1 = the first choice of a question
constexpr u32 SAVE_MANAGER_SLOT_CURSOR = 8;          // u32, highlighted slot 0..2 of the slot lists
constexpr u32 SAVE_MANAGER_STATE = 12;              // u32 state word of the running flow
constexpr u32 SAVE_MANAGER_ICON_BUFFER = 16;         // u32 address of the icon image (0x7000 bytes)
constexpr u32 SAVE_MANAGER_PICTURE_BUFFER = 20;      // u32 address of the picture (0x3E800 bytes)
constexpr u32 SAVE_MANAGER_SAVEDATA_PARAMS = 24;     // SavedataParamBlock, 1536 bytes
constexpr u32 SAVE_MANAGER_MS_FREE = 1560;           // SavedataMsFree of a SIZES request, 20 bytes
constexpr u32 SAVE_MANAGER_MS_DATA = 1580;           // SavedataMsData of a SIZES request, 64 bytes
constexpr u32 SAVE_MANAGER_USED_SIZE = 1644;         // SavedataUsedSize of a SIZES request, 28 bytes
constexpr u32 SAVE_MANAGER_MSG_PARAMS = 1672;        // MsgDialogParamBlock, 708 bytes
constexpr u32 SAVE_MANAGER_IMAGE_BUFFER = 2380;      // u32 address of the save image
constexpr u32 SAVE_MANAGER_SECOND_BUFFER = 2384;     // u32 address of the second buffer
constexpr u32 SAVE_MANAGER_SAVEDATA_ACTIVE = 2416;   // u8, 1 while the savedata utility runs
constexpr u32 SAVE_MANAGER_MSG_ACTIVE = 2417;        // u8, 1 while the message dialog runs
constexpr u32 SAVE_MANAGER_RECORD_STREAMS = 2720;    // 4 x u16, states of the record streams
constexpr u32 SAVE_MANAGER_KEYSTREAM_A = 2728;       // u32, state of keystream generator A
constexpr u32 SAVE_MANAGER_KEYSTREAM_B = 2732;       // u32, state of keystream generator B
constexpr u32 SAVE_MANAGER_FILE_LIST = 2796;         // SavedataFileList of the install listing
constexpr u32 SAVE_MANAGER_NORMAL_ENTRIES = 2832;    // 200 x 80-byte SavedataFileEntry
constexpr u32 SAVE_MANAGER_SYSTEM_ENTRIES = 18832;   // 3 x 80-byte SavedataFileEntry

constexpr u32 SAVE_IMAGE_SIZE = 0x16A100;
constexpr u32 SAVE_ICON_SIZE = 0x7000;
constexpr u32 SAVE_PICTURE_SIZE = 0x3E800;

// The head both firmware parameter blocks share.
constexpr u32 UTILITY_PARAMS_SIZE = 0;
constexpr u32 UTILITY_PARAMS_LANGUAGE = 4;
constexpr u32 UTILITY_PARAMS_BUTTON_SWAP = 8;
constexpr u32 UTILITY_PARAMS_GRAPHICS_PRIORITY = 12;
constexpr u32 UTILITY_PARAMS_ACCESS_PRIORITY = 16;
constexpr u32 UTILITY_PARAMS_FONT_PRIORITY = 20;
constexpr u32 UTILITY_PARAMS_SOUND_PRIORITY = 24;
constexpr u32 UTILITY_PARAMS_RESULT = 28;

// SavedataParamBlock.
constexpr u32 SAVEDATA_PARAMS_BYTES = 1536;
constexpr u32 SAVEDATA_PARAMS_MODE = 48;
constexpr u32 SAVEDATA_PARAMS_OVERWRITE = 56;
constexpr u32 SAVEDATA_PARAMS_GAME_NAME = 60;
constexpr u32 SAVEDATA_PARAMS_SAVE_NAME = 76;
constexpr u32 SAVEDATA_PARAMS_FILE_NAME = 100;
constexpr u32 SAVEDATA_PARAMS_DATA_BUFFER = 116;
constexpr u32 SAVEDATA_PARAMS_DATA_BUFFER_SIZE = 120;
constexpr u32 SAVEDATA_PARAMS_DATA_SIZE = 124;
constexpr u32 SAVEDATA_PARAMS_TITLE = 128;
constexpr u32 SAVEDATA_PARAMS_SAVEDATA_TITLE = 256;
constexpr u32 SAVEDATA_PARAMS_DETAIL = 384;
constexpr u32 SAVEDATA_PARAMS_PARENTAL_LEVEL = 1408;
constexpr u32 SAVEDATA_PARAMS_ICON0 = 1412;          // SavedataFileData
constexpr u32 SAVEDATA_PARAMS_ICON1 = 1428;
constexpr u32 SAVEDATA_PARAMS_PIC1 = 1444;
constexpr u32 SAVEDATA_PARAMS_SND0 = 1460;
constexpr u32 SAVEDATA_PARAMS_NEW_DATA = 1476;
constexpr u32 SAVEDATA_PARAMS_ABORT_STATUS = 1484;
constexpr u32 SAVEDATA_PARAMS_MS_FREE = 1488;
constexpr u32 SAVEDATA_PARAMS_MS_DATA = 1492;
constexpr u32 SAVEDATA_PARAMS_USED_SIZE = 1496;
constexpr u32 SAVEDATA_PARAMS_KEY = 1500;            // 16 bytes
constexpr u32 SAVEDATA_PARAMS_SECURE_VERSION = 1516;
constexpr u32 SAVEDATA_PARAMS_MULTI_STATUS = 1520;
constexpr u32 SAVEDATA_PARAMS_FILE_LIST = 1528;

constexpr u32 SAVEDATA_MODE_AUTOLOAD = 0;
constexpr u32 SAVEDATA_MODE_AUTOSAVE = 1;
constexpr u32 SAVEDATA_MODE_LISTALLDELETE = 7;
constexpr u32 SAVEDATA_MODE_SIZES = 8;
constexpr u32 SAVEDATA_MODE_FILES = 12;

// SavedataFileData (16 bytes).
constexpr u32 SAVEDATA_FILE_BUFFER = 0;
constexpr u32 SAVEDATA_FILE_BUFFER_SIZE = 4;
constexpr u32 SAVEDATA_FILE_SIZE = 8;

// SavedataMsData: the save whose used space a SIZES request reports.
constexpr u32 SAVEDATA_MS_DATA_GAME_NAME = 0;
constexpr u32 SAVEDATA_MS_DATA_SAVE_NAME = 16;
constexpr u32 SAVEDATA_MS_FREE_BYTES = 20;
constexpr u32 SAVEDATA_MS_DATA_BYTES = 64;
constexpr u32 SAVEDATA_USED_SIZE_BYTES = 28;

// SavedataFileList (36 bytes).
constexpr u32 SAVEDATA_FILE_LIST_BYTES = 36;
constexpr u32 SAVEDATA_FILE_LIST_MAX_SECURE = 0;
constexpr u32 SAVEDATA_FILE_LIST_MAX_NORMAL = 4;
constexpr u32 SAVEDATA_FILE_LIST_MAX_SYSTEM = 8;
constexpr u32 SAVEDATA_FILE_LIST_SECURE_ENTRIES = 24;
constexpr u32 SAVEDATA_FILE_LIST_NORMAL_ENTRIES = 28;
constexpr u32 SAVEDATA_FILE_LIST_SYSTEM_ENTRIES = 32;

// MsgDialogParamBlock.
constexpr u32 MSG_PARAMS_BYTES = 708;
constexpr u32 MSG_PARAMS_MODE = 52;                  // 0 error code, 1 text
constexpr u32 MSG_PARAMS_ERROR_CODE = 56;
constexpr u32 MSG_PARAMS_TEXT = 60;                  // 512 bytes, UTF-8
constexpr u32 MSG_PARAMS_TEXT_BYTES = 512;
constexpr u32 MSG_PARAMS_OPTIONS = 572;
constexpr u32 MSG_PARAMS_BUTTON = 576;

// The game's strings that the savedata requests copy in.

// The save image (SAVE_MANAGER_IMAGE_BUFFER): the game's data, six sealed records and the
// trailer with the save stamp, the digest and the scrambler's seed word.
constexpr u32 SAVE_IMAGE_RECORDS = 0x142300;        // 6 x SAVE_IMAGE_RECORD_BYTES
constexpr u32 SAVE_IMAGE_RECORD_BYTES = 0x6810;
constexpr u32 SAVE_IMAGE_RECORD_COUNT = 6;
constexpr u32 SAVE_IMAGE_TRAILER = 0x16A0DC;        // 36 bytes: word, stamp, digest, seed
constexpr u32 SAVE_IMAGE_TRAILER_BYTES = 36;
constexpr u32 SAVE_IMAGE_STAMP = 0x16A0E0;          // 2 x u32
constexpr u32 SAVE_IMAGE_DIGEST = 0x16A0E8;         // 20 bytes of SHA-1
constexpr u32 SAVE_IMAGE_SEED = 0x16A0FC;           // u32 keystream starting value
constexpr u32 SAVE_IMAGE_DIGESTED_BYTES = 0x16A0F0;

// SealedRecord: four plain 16-bit seeds, then size, digest and payload combined with the streams.
constexpr u32 SEALED_RECORD_SEEDS = 0;
constexpr u32 SEALED_RECORD_SIZE = 8;
constexpr u32 SEALED_RECORD_DIGEST = 12;
constexpr u32 SEALED_RECORD_PAYLOAD = 32;
constexpr u32 SEALED_RECORD_BLOCK_BYTES = 0x6800;   // the block a record decodes into

// The save check and its worker threads.
constexpr u32 SAVE_MANAGER_EXPECTED_STAMP = 2432;    // 2 x u32, the stamp a loaded image must carry
constexpr u32 SAVE_MANAGER_WRITTEN_STAMP = 2440;     // 2 x u32, the stamp of the save under way
constexpr u32 SAVE_MANAGER_RECORD_NAMES = 2480;      // 6 x 40 bytes
constexpr u32 SAVE_MANAGER_RECORD_NAME_BYTES = 40;
constexpr u32 SAVE_MANAGER_SEAL_THREAD = 19072;      // u32 id of the last seal worker
constexpr u32 SAVE_MANAGER_VERIFY_THREAD = 19076;    // u32 id of the last verify worker
constexpr u32 SAVE_MANAGER_WORKER_BUSY = 19080;      // u8, 1 from a worker's start to its end
constexpr u32 SAVE_MANAGER_CHECK_RESULT = 19081;     // u8, the last check's result
constexpr u32 SAVE_MANAGER_CHECK_MODE = 19082;       // u8, names-only flag of the check
constexpr u32 SAVE_MANAGER_CHECK_IMAGE = 19084;      // u32 address of the image to check

// The block whose word checksum block_checksum_verify tests (SAVE_MANAGER_SECOND_BUFFER).
constexpr u32 CHECKED_BLOCK_WORDS = 115708;
constexpr u32 CHECKED_BLOCK_SUM = 0x70FF4;

// The memory stick and the install-data listing.
constexpr u32 SAVE_MANAGER_MEMSTICK_CALLBACK = 2420;  // u32 callback id
constexpr u32 SAVE_MANAGER_MEMSTICK_PRESENT = 2424;   // u8, 1 while a memory stick is in
constexpr u32 SAVE_MANAGER_NORMAL_FOUND = 2812;       // SavedataFileList: normal files found
constexpr u32 SAVE_MANAGER_SYSTEM_FOUND = 2816;       // SavedataFileList: system files found
constexpr u32 SAVE_MANAGER_NORMAL_ENTRY_LIST = 2824;  // SavedataFileList: address of the normal entries
constexpr u32 SAVEDATA_FILE_ENTRY_BYTES = 80;
constexpr u32 SAVEDATA_FILE_ENTRY_SIZE_LOW = 8;
constexpr u32 SAVEDATA_FILE_ENTRY_SIZE_HIGH = 12;

// The fields the save, settings-save, load and character-pick flows keep.
constexpr u32 SAVE_MANAGER_SAVEDATA_RESULT = SAVE_MANAGER_SAVEDATA_PARAMS + UTILITY_PARAMS_RESULT;  // s32
constexpr u32 SAVE_MANAGER_ABORT_STATUS = SAVE_MANAGER_SAVEDATA_PARAMS + SAVEDATA_PARAMS_ABORT_STATUS;  // s32
constexpr u32 SAVE_MANAGER_MS_FREE_RECORD = SAVE_MANAGER_SAVEDATA_PARAMS + SAVEDATA_PARAMS_MS_FREE;  // u32 address
constexpr u32 SAVE_MANAGER_PICKED_IMPORT_RECORD = 2388;  // u32 address of the picked import record
constexpr u32 SAVE_MANAGER_PICKED_MAIN_RECORD = 2392;    // u32 address of the picked main record
constexpr u32 SAVE_MANAGER_IMPORT_HEADER = 2396;         // u32 address of the import image's field +12
constexpr u32 SAVE_MANAGER_MAIN_HEADER = 2400;           // u32 address of the main image's field +16
constexpr u32 SAVE_MANAGER_DETAILS_PANEL = 2404;         // u8, 1 = text details instead of 3D previews
constexpr u32 SAVE_MANAGER_SAVED_RECORD = 2428;          // s32 index 0..2 of the character in play, -1 none
constexpr u32 SAVE_MANAGER_FLOW_FLAGS = 2448;            // u32 flags given to resource_block_setup
constexpr u32 SAVE_MANAGER_BROKEN_IMAGE = 2453;          // u8, the settings save asks to delete
constexpr u32 SAVE_MANAGER_PREVIEW_STEP = 2456;          // s32 step of preview_setup_step
constexpr u32 SAVE_MANAGER_FRAME_COUNTER = 2460;         // s32 frames of the load flow's hand-over
constexpr u32 SAVE_MANAGER_PREVIEW_YAW = 2464;           // u16 fixed yaw of the shown preview, 0 = turn to 0
constexpr u32 SAVE_MANAGER_IMAGE_PREPARED = 2466;        // u8, 1 once an image holds a used record
constexpr u32 SAVE_MANAGER_SKIP_QUESTION = 2467;         // u8, the save flow starts without its question
constexpr u32 SAVE_MANAGER_LAST_RESULT = 2472;           // s32 savedata result kept for the message wait
constexpr u32 SAVE_MANAGER_FOUND_FLAG = 2476;            // u8, import data found / confirm after a load

constexpr u32 FLOW_FLAG_MUSIC_FADE = 0x8;   // fade the music out during a save
constexpr u32 FLOW_FLAG_PICK_AT_ONCE = 2;   // the load flow copies the character on confirmation
constexpr u32 FLOW_FLAG_SECOND_WORDING = 4;  // the settings save's other first question

// The main save image's header and character records.
constexpr u32 SAVE_IMAGE_SETTINGS = 0;          // 14-byte SettingsBlock
constexpr u32 SAVE_IMAGE_SETTINGS_BYTES = 14;
constexpr u32 SAVE_IMAGE_FLAG_WORDS = 16;       // 5 x u32 shared flag words
constexpr u32 SAVE_IMAGE_FLAG_WORD_COUNT = 5;
constexpr u32 SAVE_IMAGE_FLAG_BYTES = 20;
constexpr u32 SAVE_IMAGE_LAST_RECORD = 36;      // u32 index of the record saved last, plus 1
constexpr u32 SAVE_IMAGE_CHARACTERS = 4096;     // 3 character records
constexpr u32 SAVE_IMAGE_CHARACTER_STRIDE = 0x6B100;
constexpr u32 SAVE_IMAGE_CHARACTER_BYTES = 436536;  // what a record holds of GameState's character data
constexpr u32 SAVE_IMAGE_CHARACTER_STATUS = 18;  // u8 of a record, 1 = used
constexpr u32 SAVE_IMAGE_CHARACTER_COUNT = 3;

// The import save image (the other savedata kind, read only).
constexpr u32 IMPORT_IMAGE_LAST_RECORD = 32;     // u32 index of the record used last, plus 1
constexpr u32 IMPORT_IMAGE_HEADER_FIELD = 12;    // the header field the character pick hands over
constexpr u32 IMPORT_IMAGE_CHARACTER_STRIDE = 0x15000;
constexpr u32 IMPORT_IMAGE_CHARACTER_STATUS = 0;  // u8 of a record, 1 = used

// Savedata results the flows tell apart.
constexpr u32 SAVEDATA_RESULT_ABORTED = 2;
constexpr u32 SAVEDATA_NO_DATA = 0x80110307;
constexpr u32 SAVEDATA_BROKEN = 0x80110306;
constexpr u32 SAVEDATA_BROKEN_B = 0x80110309;
constexpr u32 SAVEDATA_FULL = 0x80110383;
constexpr u32 SAVEDATA_NO_SAVE_FOLDER = 0x801103C7;
