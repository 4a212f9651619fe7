// SoundManager: the game's sound-effect and music manager, the WorkArea's member at +0xC4A80
// (guest 0x08B50F80). Its parts and fields as byte offsets from its base, and the guest words
// that point into it.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/music_player.h"
#include "game_records/eboot/music_slot.h"
#include "game_records/eboot/sound_manager.h"
#include "game_records/eboot/voice_channel.h"
#include "game_records/eboot/voice_layer.h"
#include "game_records/eboot/voice_params.h"

// Guest words written by the constructors of the manager and its parts.
// SOUND_MANAGER_PTR (0x08A62D8C) lives with the other singletons in records/main_loop_globals.h.

// The sound library's data in the main executable, handed to the library at enable time.

// The sound driver's output-mode words.

// Game data: the sound-group tables and the stream id table.

// The record of channel c of the VoiceLayer at `layer`.
constexpr u32 voice_channel_record(u32 layer, u32 c) { return layer + VOICE_LAYER_CHANNELS + VOICE_CHANNEL_SIZE * c; }

// MusicTable (the manager's base part): two MusicPlayer records, 21 MusicSlot records and the
// work buffers of the two music streams.
constexpr u32 MUSIC_TABLE_PLAYERS = 0;             // MusicPlayer p at + 24p
constexpr u32 MUSIC_TABLE_SLOTS = 48;              // MusicSlot s at + 16s
constexpr u32 MUSIC_TABLE_STREAM_BUFFERS = 384;    // player p's at + 0x4400p
constexpr u32 MUSIC_STREAM_BUFFER_SIZE = 0x4400;

// Music stream states.
constexpr u32 MUSIC_STREAM_PLAYING = 3;       // the one state in which fades advance
constexpr u32 MUSIC_STREAM_ENDED = 5;         // this state and above: the file has ended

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
