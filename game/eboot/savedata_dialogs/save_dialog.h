// The save dialog's own fields of the SaveDialog record (the SaveManager of save_manager.h, whose
// address is the guest word SAVEDATA_SYSTEM_PTR), the save-file buffer's layout as the dialog
// fills it, and the step's state-handler contract.
#pragma once

#include "game/eboot/savedata_dialogs/save_manager.h"
#include "host/core/types.h"
#include "game_records/eboot/globals.h"

constexpr u32 SAVE_DIALOG_RESULT_CODE = 52;       // s32, the savedata utility's result (block +28)
constexpr u32 SAVE_DIALOG_STATUS_WORD = 1508;     // s32, block +0x5CC, read when the result is 2
constexpr u32 SAVE_DIALOG_REQUEST_WORDS = 2388;   // 4 x u32 the savedata requests use
constexpr u32 SAVE_DIALOG_LAST_SLOT = 2428;       // s32, slot of the last completed save, -1 none
constexpr u32 SAVE_DIALOG_LAST_STAMP = 2432;      // 8 bytes
constexpr u32 SAVE_DIALOG_STAMP = 2440;           // 8 bytes, the save in progress
constexpr u32 SAVE_DIALOG_OPTIONS = 2448;         // u32
constexpr u32 SAVE_DIALOG_SLOT_USED = 2452;       // u8, the chosen slot holds a save
constexpr u32 SAVE_DIALOG_DAMAGED = 2453;         // u8, leads to the delete offer
constexpr u32 SAVE_DIALOG_SLOT_FILLED = 2466;     // u8
constexpr u32 SAVE_DIALOG_SKIP_QUESTION = 2467;   // u8, once
constexpr u32 SAVE_DIALOG_READ_PENDING = 2476;    // u8

constexpr u32 SAVE_OPTION_LARGE_QUESTION = 0x01;
constexpr u32 SAVE_OPTION_MUSIC = 0x08;
constexpr u32 SAVE_OPTION_SKIP_QUESTION = 0x10;
constexpr u32 SAVE_OPTION_ASK_AFTER = 0x20;
constexpr u32 SAVE_OPTION_READ_NOTICE = 0x40;
constexpr u32 SAVE_OPTION_NO_BUFFERS = 0x80;

// Step results.
constexpr u32 SAVE_RESULT_SAVED = 1;
constexpr u32 SAVE_RESULT_DECLINED = 2;
constexpr u32 SAVE_RESULT_NOT_AFTER = 4;

// The save-file buffer.
constexpr u32 SAVE_FILE_HEAD = 0;            // 14 bytes of the GameState
constexpr u32 SAVE_FILE_FLAGS = 16;          // 5 x u32
constexpr u32 SAVE_FILE_LAST_SLOT = 36;      // u32, slot + 1
constexpr u32 SAVE_FILE_SLOTS = 0x1000;
constexpr u32 SAVE_FILE_SLOT_STRIDE = 0x6B100;
constexpr u32 SAVE_FILE_SLOT_BYTES = 0x6A938;
constexpr u32 SAVE_FILE_SLOT_USED = 0x12;    // u8 of a slot, 1 when it holds a save

// The step's frame, in which every state handler runs: s2 the record, s1 the result.
constexpr u32 SAVE_STEP_FRAME = 32;
constexpr u32 SAVE_STEP_STATES = 20;
