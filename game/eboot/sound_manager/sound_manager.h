// SoundManager: the game's sound-effect and music manager, the WorkArea's member at +0xC4A80
// (guest 0x08B50F80). Its parts and fields as byte offsets from its base, and the guest words
// that point into it.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/area_size_row.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/music_controller.h"
#include "game_records/eboot/music_player.h"
#include "game_records/eboot/music_size_row.h"
#include "game_records/eboot/music_slot.h"
#include "game_records/eboot/music_stream.h"
#include "game_records/eboot/music_table.h"
#include "game_records/eboot/sound_bank_set_request.h"
#include "game_records/eboot/sound_manager.h"
#include "game_records/eboot/sound_record_group_request.h"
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

constexpr u32 music_player_record(u32 table, u32 p) { return table + MUSIC_TABLE_PLAYERS + MUSIC_PLAYER_SIZE * p; }
constexpr u32 music_slot_record(u32 table, u32 s) { return table + MUSIC_TABLE_SLOTS + MUSIC_SLOT_SIZE * s; }

// The FileSystem's virtual operations that the sound manager uses (offsets in its table).
