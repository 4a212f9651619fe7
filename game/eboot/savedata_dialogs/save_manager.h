// The firmware's savedata and message-dialog parameter blocks the SaveManager
// (game_records/eboot/save_manager.h) holds, the save image and its sealed records.
// Byte offsets from the block's start.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/msg_dialog_param_block.h"
#include "game_records/eboot/save_manager.h"
#include "game_records/eboot/savedata_file_entry.h"
#include "game_records/eboot/savedata_file_list.h"
#include "game_records/eboot/savedata_param_block.h"
#include "game_records/eboot/sealed_record.h"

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

// Modes of SAVEDATA_PARAM_BLOCK_MODE.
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

// The block whose word checksum block_checksum_verify tests (SAVE_MANAGER_SECOND_BUFFER).
constexpr u32 CHECKED_BLOCK_WORDS = 115708;
constexpr u32 CHECKED_BLOCK_SUM = 0x70FF4;

// Bits of SAVE_MANAGER_FLOW_FLAGS.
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
