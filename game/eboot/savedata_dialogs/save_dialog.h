// The save dialog's options and results (it works on the SaveManager behind the guest word
// SAVEDATA_SYSTEM_PTR and fills a SaveImage) and the step's state-handler contract.
#pragma once

#include "game/eboot/savedata_dialogs/save_manager.h"
#include "host/core/types.h"
#include "game_records/eboot/globals.h"

// Bits of SAVE_MANAGER_FLOW_FLAGS the save dialog reads.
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

// The step's frame, in which every state handler runs: s2 the record, s1 the result.
constexpr u32 SAVE_STEP_FRAME = 32;
constexpr u32 SAVE_STEP_STATES = 20;
