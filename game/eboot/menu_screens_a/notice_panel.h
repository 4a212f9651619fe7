// NoticePanelState: the record of the end-of-activity notice sequence and its result pages,
// behind the guest word NOTICE_PANEL_STATE_PTR. Pages reuse +164 to +174 with meanings of their
// own; byte offsets from the record's address.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"

constexpr u32 NOTICE_PANEL_STEP = 164;         // s16: 0 opening delay, 1 waiting, 2+ closed
constexpr u32 NOTICE_PANEL_CLEARED = 166;      // s16, cleared at set-up
constexpr u32 NOTICE_PANEL_DELAY = 168;        // s16, opening delay in frames
constexpr u32 NOTICE_PANEL_COUNTDOWN = 170;    // s16, frames left (shown as frames / 30)
constexpr u32 NOTICE_PANEL_TIMER_172 = 172;    // s16, the timed pages' countdown
constexpr u32 NOTICE_PANEL_BUSY = 193;         // u8, 1 until the opening jingle has ended
constexpr u32 NOTICE_PANEL_SOUND_STARTED = 194;  // u8
constexpr u32 NOTICE_PANEL_SOUND_DELAY = 195;  // u8, frames before the jingle starts
constexpr u32 NOTICE_PANEL_AWARDS_LOW = 248;   // u32, awards 0-31 granted by the last check
constexpr u32 NOTICE_PANEL_AWARDS_HIGH = 252;  // u32, awards 32-63
constexpr u32 NOTICE_PANEL_PRESET_KIND = 284;   // u32, the kind byte of the preset the arcade's entry-select screen took
constexpr u32 NOTICE_PANEL_PLAYER_SLOT = 296;  // s32, the player slot of the arcade entry's loadout in play

constexpr u32 NOTICE_PANEL_COUNTDOWN_FRAMES = 900;  // 30 seconds
constexpr u32 NOTICE_PANEL_DELAY_FRAMES = 10;
constexpr u32 NOTICE_PANEL_CONFIRM_BELOW = 811;     // the confirm button counts below this countdown

// The item tally the idle settle credits from (also the record's).
constexpr u32 NOTICE_PANEL_TALLY_COUNT = 36;   // s32 entries in the tally
constexpr u32 NOTICE_PANEL_TALLY = 40;         // {u16 item id, s16 count} entries; an id of 0 ends them
constexpr u32 NOTICE_PANEL_TALLY_ENTRY = 4;
