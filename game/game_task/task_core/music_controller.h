// MusicController: the background-music record of play (behind the guest word
// SOUND_OBJECT_PTR). Byte offsets.
#pragma once

#include "game/kit/prelude.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

constexpr u32 MUSIC_COUNTDOWN = 0x0;          // s32 frames
constexpr u32 MUSIC_STATE = 0x4;              // s32 state code
constexpr u32 MUSIC_PLAYING_TRACK = 0x8;      // u16
constexpr u32 MUSIC_JINGLE_TRACK = 0xA;       // u16 on channel 1; 0xFFFF none
constexpr u32 MUSIC_REQUESTED_TRACK = 0xC;    // u16
constexpr u32 MUSIC_VOLUME = 0x10;            // s32
constexpr u32 MUSIC_FLAGS = 0x14;             // u32 (MUSIC_FLAG_*)
constexpr u32 MUSIC_OWN_TRACK = 0x18;         // u8: 1 when the area record's own track was taken
constexpr u32 MUSIC_VARIANT = 0x19;           // u8 area variant
constexpr u32 MUSIC_VARIANT_HANDLED = 0x1A;   // u8 variant last handled
constexpr u32 MUSIC_VARIANT_TRACK_1 = 0x1C;   // u16 part 1 (slot 0x13)
constexpr u32 MUSIC_VARIANT_TRACK_2 = 0x1E;   // u16 part 2 (slot 0x14)
constexpr u32 MUSIC_PREVIOUS_REQUEST = 0x20;  // u16
constexpr u32 MUSIC_RELOAD = 0x24;            // u32 parts to reload: bit n = part n
constexpr u32 MUSIC_SCENE_TRACK = 0x28;       // u16
constexpr u32 MUSIC_FADE_IN_DELAY = 0x2A;     // s16 frames until the delayed fade-in

constexpr u32 MUSIC_FLAG_FULL_VARIANTS = 0x1;
constexpr u32 MUSIC_FLAG_AREA_LOADED = 0x4;
constexpr u32 MUSIC_FLAG_8 = 0x8;
constexpr u32 MUSIC_FLAG_SHORT_AREA_LOADED = 0x40;
constexpr u32 MUSIC_FLAG_JINGLE = 0x2;              // a jingle plays on channel 1
constexpr u32 MUSIC_FLAG_PART1_REQUESTED = 0x10;
constexpr u32 MUSIC_FLAG_PART2_REQUESTED = 0x20;
constexpr u32 MUSIC_FLAG_NO_AREA_TRACK = 0x80;
constexpr u32 MUSIC_FLAG_KEEP_JINGLE = 0x100;
constexpr u32 MUSIC_FLAG_DELAYED_FADE_IN = 0x200;   // countdown in MUSIC_FADE_IN_DELAY
constexpr u32 MUSIC_FLAG_PHASE_FADE_IN = 0x400;     // waits for the phase switch
constexpr u32 MUSIC_FLAGS_HELD_DOWN = 0x502;        // another sound holds the music down
constexpr u32 MUSIC_FLAGS_SLOTS_CHECKED = MUSIC_FLAG_AREA_LOADED | MUSIC_FLAG_8 | MUSIC_FLAG_SHORT_AREA_LOADED;
constexpr u32 MUSIC_RELOAD_ALL = 0x7;

constexpr u32 MUSIC_NO_TRACK = 0xFFFF;

namespace game::game_task {

// The music tables of game_sub's data.
constexpr u32 AREA_MUSIC_ENTRY = 4;
constexpr u32 VARIANT_ENTRY = 8;
constexpr u32 VARIANT_ENTRY_VARIANT = 2;
constexpr u32 VARIANT_ENTRY_TRACK = 4;
constexpr u32 VARIANT_ENTRY_VOLUME = 6;
constexpr u32 VARIANT_TABLE_END = 0xFFFF;

inline u32 area_base_track(u32 area) { return psp_load_u16(AREA_MUSIC_TABLE + AREA_MUSIC_ENTRY * area); }

}  // namespace game::game_task
