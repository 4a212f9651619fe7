// GameTask: the gameplay task's 112-byte record (built by the main executable, its address in the
// guest word MESSAGE_BLOCK_PTR), a0 of the task's start routine and of every mode. Byte offsets.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"

constexpr u32 GAME_TASK_MODE = 0x04;             // 12-byte MemberFunctionPointer: the current mode
constexpr u32 GAME_TASK_FINISHED = 0x11;         // u8: 1 ends the run
constexpr u32 GAME_TASK_NEXT_TASK = 0x18;        // u32 next-task code
constexpr u32 GAME_TASK_TARGET_AREA = 0x1C;      // u16 area id of the target or entry point
constexpr u32 GAME_TASK_TARGET_X = 0x20;         // f32
constexpr u32 GAME_TASK_TARGET_Y = 0x24;         // f32
constexpr u32 GAME_TASK_TARGET_Z = 0x28;         // f32
constexpr u32 GAME_TASK_TARGET_YAW = 0x2C;       // u16
constexpr u32 GAME_TASK_WORD_30 = 0x30;
constexpr u32 GAME_TASK_STEP = 0x34;             // u32 step of the current mode
constexpr u32 GAME_TASK_PROGRESS_RESULT = 0x38;  // u32 progress result of the scene end
constexpr u32 GAME_TASK_MSG_FILE_ID = 0x3C;      // u16 message file held; 0xFFFF none
constexpr u32 GAME_TASK_MSG_LOAD_STATE = 0x3E;   // u8: 0 idle, 1 read under way
constexpr u32 GAME_TASK_BANK_STEP = 0x40;        // u32 step of the sound-bank sequences
constexpr u32 GAME_TASK_LOAD_STEP = 0x44;        // u32 step of the loading sequences
constexpr u32 GAME_TASK_MEMBER_WAIT = 0x48;      // u32 frames of the network member wait
constexpr u32 GAME_TASK_ZONE = 0x4C;             // u32 zone record found last
constexpr u32 GAME_TASK_ENTRY_POINT = 0x50;      // u32 entry-point record {x, y, z, yaw} in use
constexpr u32 GAME_TASK_REQUESTS = 0x54;         // u32 request flags (GAME_TASK_REQUEST_*)
constexpr u32 GAME_TASK_COUNTDOWN = 0x58;        // u32
constexpr u32 GAME_TASK_LOADED = 0x5C;           // u8 loading complete
constexpr u32 GAME_TASK_END_COMMITTED = 0x5D;    // u8 end data committed
constexpr u32 GAME_TASK_WAIT_LENGTH = 0x60;      // u32
constexpr u32 GAME_TASK_WAIT_COUNTER = 0x64;     // u32
constexpr u32 GAME_TASK_FADE_ALPHA = 0x68;       // u32 fade-overlay alpha
constexpr u32 GAME_TASK_FADE_ON = 0x6C;          // u8 fade overlay on
constexpr u32 GAME_TASK_SIZE = 112;

constexpr u32 GAME_TASK_REQUEST_AREA_CHANGE = 0x1;
constexpr u32 GAME_TASK_REQUEST_SECOND_CHANGE = 0x2;  // wins over the first
constexpr u32 GAME_TASK_REQUEST_HOME_VARIANT = 0x4;
constexpr u32 GAME_TASK_REQUEST_SAME_AREA = 0x8;

constexpr u32 GAME_TASK_NO_MSG_FILE = 0xFFFF;
