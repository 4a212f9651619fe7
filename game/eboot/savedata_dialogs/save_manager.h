// The records of the SaveManager's flows (the firmware's parameter blocks, the save images and
// their sealed records, all in the tables) and the modes, flags and results the flows use.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/checked_block.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/import_image.h"
#include "game_records/eboot/import_image_character.h"
#include "game_records/eboot/msg_dialog_param_block.h"
#include "game_records/eboot/save_image.h"
#include "game_records/eboot/save_manager.h"
#include "game_records/eboot/savedata_file_data.h"
#include "game_records/eboot/savedata_file_entry.h"
#include "game_records/eboot/savedata_file_list.h"
#include "game_records/eboot/savedata_ms_data.h"
#include "game_records/eboot/savedata_ms_free.h"
#include "game_records/eboot/savedata_param_block.h"
#include "game_records/eboot/savedata_used_size.h"
#include "game_records/eboot/sealed_record.h"
#include "game_records/eboot/utility_params.h"

// The save image is SaveImage, the import image ImportImage; the sizes of the extra files.
constexpr u32 SAVE_ICON_SIZE = 0x7000;
constexpr u32 SAVE_PICTURE_SIZE = 0x3E800;

// Modes of SAVEDATA_PARAM_BLOCK_MODE.
constexpr u32 SAVEDATA_MODE_AUTOLOAD = 0;
constexpr u32 SAVEDATA_MODE_AUTOSAVE = 1;
constexpr u32 SAVEDATA_MODE_LISTALLDELETE = 7;
constexpr u32 SAVEDATA_MODE_SIZES = 8;
constexpr u32 SAVEDATA_MODE_FILES = 12;

// Bits of SAVE_MANAGER_FLOW_FLAGS.
constexpr u32 FLOW_FLAG_MUSIC_FADE = 0x8;   // fade the music out during a save
constexpr u32 FLOW_FLAG_PICK_AT_ONCE = 2;   // the load flow copies the character on confirmation
constexpr u32 FLOW_FLAG_SECOND_WORDING = 4;  // the settings save's other first question

// Savedata results the flows tell apart.
constexpr u32 SAVEDATA_RESULT_ABORTED = 2;
constexpr u32 SAVEDATA_NO_DATA = 0x80110307;
constexpr u32 SAVEDATA_BROKEN = 0x80110306;
constexpr u32 SAVEDATA_BROKEN_B = 0x80110309;
constexpr u32 SAVEDATA_FULL = 0x80110383;
constexpr u32 SAVEDATA_NO_SAVE_FOLDER = 0x801103C7;
