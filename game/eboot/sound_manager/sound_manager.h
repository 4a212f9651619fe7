// SoundManager: the game's sound-effect and music manager, the WorkArea's member at +0xC4A80
// (guest 0x08B50F80). Its parts and fields as byte offsets from its base, and the guest words
// that point into it.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/sound_manager.h"

// Guest words written by the constructors of the manager and its parts.
// SOUND_MANAGER_PTR (0x08A62D8C) lives with the other singletons in records/main_loop_globals.h.

// The sound library's data in the main executable, handed to the library at enable time.

// VoiceLayer fields used by the level and stream operations.
constexpr u32 VOICE_LAYER_MODE = 16;               // s32 output mode last set, -1 before
constexpr u32 VOICE_LAYER_STREAM_ISSUED = 344;     // u8, 1 once a stream command was issued
constexpr u32 VOICE_LAYER_STREAM_COMMAND = 348;    // six words: id, p1, p2, volume, p3, p4
constexpr u32 VOICE_LAYER_STREAM_VOLUME = 360;     // the command's volume word, 0..0x1000
constexpr u32 VOICE_LAYER_STREAM_FADE_START = 372; // u16
constexpr u32 VOICE_LAYER_STREAM_FADE_END = 374;   // u16
constexpr u32 VOICE_LAYER_STREAM_FADE_LENGTH = 376;     // u16 frames
constexpr u32 VOICE_LAYER_STREAM_FADE_REMAINING = 378;  // u16 frames

// The sound driver's output-mode words.

// Game data: the sound-group tables and the stream id table.

// VoiceLayer: the rest of its fields and the channel table.
constexpr u32 VOICE_LAYER_WORK_AREA = 0;         // u32 the library's work area
constexpr u32 VOICE_LAYER_LIBRARY_DATA = 4;      // u32 the library's data
constexpr u32 VOICE_LAYER_BANK = 8;              // s32 bank last selected, -1 before
constexpr u32 VOICE_LAYER_OUTPUT_SUSPENDED = 20; // u8
constexpr u32 VOICE_LAYER_CHANNELS = 24;         // 16 VoiceChannel records
constexpr u32 VOICE_LAYER_CHANNEL_COUNT = 16;

// VoiceChannel (20 bytes).
constexpr u32 VOICE_CHANNEL_SIZE = 20;
constexpr u32 VOICE_CHANNEL_DATA = 0;            // u32 header buffer
constexpr u32 VOICE_CHANNEL_DATA_B = 4;          // u32 third-file buffer
constexpr u32 VOICE_CHANNEL_WORK_ADDRESS = 8;    // u32 data-file buffer
constexpr u32 VOICE_CHANNEL_ID_A = 12;           // u16 header file id, 0xFFFF none
constexpr u32 VOICE_CHANNEL_ID_B = 14;           // u16 third file id
constexpr u32 VOICE_CHANNEL_ID_C = 16;           // u16 data file id
constexpr u32 VOICE_CHANNEL_FLAGS = 18;          // u16, bit 0 started
constexpr u32 VOICE_CHANNEL_STARTED = 0x0001;
constexpr u32 VOICE_CHANNEL_NO_FILE = 0xFFFF;

// The record of channel c of the VoiceLayer at `layer`.
constexpr u32 voice_channel_record(u32 layer, u32 c) { return layer + VOICE_LAYER_CHANNELS + VOICE_CHANNEL_SIZE * c; }

// VoiceParams: the sound library's 60-byte voice parameter block, a flags word (bit k: the word
// at 4k + 4 is given) and 14 optional words.
constexpr u32 VOICE_PARAMS_SIZE = 60;
constexpr u32 VOICE_PARAMS_FLAGS = 0;
constexpr u32 VOICE_PARAMS_WORD_4 = 4;    // bit 0x1
constexpr u32 VOICE_PARAMS_WORD_12 = 12;  // bit 0x4
constexpr u32 VOICE_PARAMS_WORD_16 = 16;  // bit 0x8
constexpr u32 VOICE_PARAMS_WORD_36 = 36;  // bit 0x100
constexpr u32 VOICE_PARAMS_WORD_40 = 40;  // bit 0x200
constexpr u32 VOICE_PARAMS_WORD_48 = 48;  // bit 0x800
constexpr u32 VOICE_PARAMS_WORD_52 = 52;  // bit 0x1000
constexpr u32 VOICE_PARAMS_WORD_56 = 56;  // bit 0x2000

// MusicTable (the manager's base part): two MusicPlayer records, 21 MusicSlot records and the
// work buffers of the two music streams.
constexpr u32 MUSIC_TABLE_PLAYERS = 0;             // MusicPlayer p at + 24p
constexpr u32 MUSIC_PLAYER_SIZE = 24;
constexpr u32 MUSIC_TABLE_SLOTS = 48;              // MusicSlot s at + 16s
constexpr u32 MUSIC_SLOT_SIZE = 16;
constexpr u32 MUSIC_SLOT_COUNT = 21;
constexpr u32 MUSIC_TABLE_STREAM_BUFFERS = 384;    // player p's at + 0x4400p
constexpr u32 MUSIC_STREAM_BUFFER_SIZE = 0x4400;

// MusicPlayer (24 bytes).
constexpr u32 MUSIC_PLAYER_STREAM = 0;        // u32 the Atrac stream object, 0 none
constexpr u32 MUSIC_PLAYER_SLOT = 4;          // s32 slot being played, -1 none
constexpr u32 MUSIC_PLAYER_STATE = 8;         // s32 copy of the stream's state, -1 no stream
constexpr u32 MUSIC_PLAYER_VOLUME = 12;       // s16 0..127
constexpr u32 MUSIC_PLAYER_FADE_START = 16;   // s16
constexpr u32 MUSIC_PLAYER_FADE_TARGET = 18;  // s16
constexpr u32 MUSIC_PLAYER_FADE_LENGTH = 20;  // s16 frames
constexpr u32 MUSIC_PLAYER_FADE_LEFT = 22;    // s16 frames, 0 no fade
constexpr u32 MUSIC_STREAM_PLAYING = 3;       // the one state in which fades advance
constexpr u32 MUSIC_STREAM_ENDED = 5;         // this state and above: the file has ended

// MusicSlot (16 bytes).
constexpr u32 MUSIC_SLOT_BUFFER = 0;     // u32 in the music slot area
constexpr u32 MUSIC_SLOT_CAPACITY = 4;   // u32 bytes
constexpr u32 MUSIC_SLOT_FILE_SIZE = 8;  // u32 bytes of the file held, 0 none
constexpr u32 MUSIC_SLOT_FILE_ID = 12;   // u16, 0xFFFF none

constexpr u32 music_player_record(u32 table, u32 p) { return table + MUSIC_TABLE_PLAYERS + MUSIC_PLAYER_SIZE * p; }
constexpr u32 music_slot_record(u32 table, u32 s) { return table + MUSIC_TABLE_SLOTS + MUSIC_SLOT_SIZE * s; }

// Game data: the music slot capacities per layout row and the area sizes of the group slots.
constexpr u32 MUSIC_SIZE_ROW = 84;
constexpr u32 AREA_SIZE_ROWS = 6;
constexpr u32 AREA_SIZE_ROW = 16;
constexpr u32 MUSIC_GROUP_FIRST_SLOT = 18;    // the three group slots 18, 19, 20

// AreaMusic (44 bytes at manager + SOUND_MANAGER_AREA_MUSIC).
constexpr u32 AREA_MUSIC_COUNTDOWN = 0;     // s32
constexpr u32 AREA_MUSIC_STATE = 4;         // s32 the game task's area-music state
constexpr u32 AREA_MUSIC_PLAYING_FILE = 8;  // u16
constexpr u32 AREA_MUSIC_JINGLE_FILE = 10;  // u16, 0xFFFF none
constexpr u32 AREA_MUSIC_AREA_FILE = 12;    // u16
constexpr u32 AREA_MUSIC_VOLUME = 16;       // s32 0..127
constexpr u32 AREA_MUSIC_FLAGS = 20;        // u32
constexpr u32 AREA_MUSIC_TASK_FLAG = 24;    // u8
constexpr u32 AREA_MUSIC_TASK_BYTE = 25;    // u8
constexpr u32 AREA_MUSIC_BYTE_26 = 26;      // u8
constexpr u32 AREA_MUSIC_EXTRA_FILES = 28;  // 3 x u16
constexpr u32 AREA_MUSIC_WORD_36 = 36;      // u32
constexpr u32 AREA_MUSIC_HALF_42 = 42;      // u16
constexpr u32 AREA_MUSIC_FLAG_1 = 0x1;
constexpr u32 AREA_MUSIC_JINGLE = 0x2;       // a jingle is under way on player 1
constexpr u32 AREA_MUSIC_TASK_FLAGS = 0x30;  // kept for the game task
constexpr u32 AREA_MUSIC_HOLD_JINGLE = 0x100;
constexpr u32 AREA_MUSIC_DUCKED = 0x400;

// The load request blocks beyond the channel form.
constexpr u32 SOUND_LOAD_LIST_HEADER_IDS = 0x8B2C;  // list form: 4 x u16
constexpr u32 SOUND_LOAD_LIST_DATA_IDS = 0x8B34;    // 4 x u16
constexpr u32 SOUND_LOAD_LIST_THIRD_ID = 0x8B3C;    // u16
constexpr u32 SOUND_LOAD_LIST_CHANNEL = 0x8B3E;     // s16
constexpr u32 SOUND_LOAD_LIST_COUNT = 0x8B40;       // s32
constexpr u32 SOUND_LOAD_LIST_HEADERS = 0x8B44;     // 4 x u32 where the headers were placed
constexpr u32 SOUND_LOAD_SLOT_FILE = 0x8B2C;        // slot form: u16 file id
constexpr u32 SOUND_LOAD_SLOT_INDEX = 0x8B2E;       // s16 music slot
constexpr u32 SOUND_LOAD_SLOT_MODE = 0x8B30;        // u8 read mode
constexpr u32 SOUND_GROUP_FILES = 0x8B54;           // 3 x u16
constexpr u32 SOUND_GROUP_SLOTS = 0x8B5A;           // 3 x s16
constexpr u32 SOUND_GROUP_MODE = 0x8B60;            // u8 read mode
// The slot table of four bank-set slots, column by column; at SOUND_MANAGER_BANK_SET_REQUEST
// and at SOUND_MANAGER_BANK_SET_WANTED.
constexpr u32 BANK_SLOTS_HEADER_IDS = 0;   // 4 x u16, 0xFFFF none
constexpr u32 BANK_SLOTS_DATA_IDS = 8;     // 4 x u16
constexpr u32 BANK_SLOTS_THIRD_IDS = 16;   // 4 x u16
constexpr u32 BANK_SLOTS_CHANNELS = 24;    // 4 x s16
constexpr u32 BANK_SLOTS_TAGS = 32;        // 4 x u8
constexpr u32 BANK_SLOT_COUNT = 4;
constexpr u32 SOUND_BANK_SET_COUNT = 0x8B88;   // s32 end of the range, -1 cleared
constexpr u32 SOUND_BANK_SET_FIRST = 0x8B8C;   // s32 0: from slot 0, else from bank_slot_count
constexpr u32 SOUND_BANK_SET_SINGLE = 0x8B90;  // s32 the slot of a single-slot request

// The FileSystem's virtual operations that the sound manager uses (offsets in its table).
