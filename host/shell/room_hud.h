// The room overlay and chat line: while this device is in a room, the banner, the member list,
// joins and leaves, chat lines and room frame-rate changes as notices, and SELECT opening a
// one-line chat prompt whose text goes to the room. Runs once per controller read on the guest
// thread that reads the pad.
#pragma once

#include <cstddef>
#include <string>

#include "host/core/types.h"

constexpr u32 ROOM_HUD_SELECT = 0x0001;
constexpr int ROOM_HUD_MEMBERS_DELAY = 60;  // calls from the banner to the member list
constexpr int CHAT_PROMPT_UNITS = 100;
constexpr std::size_t CHAT_TEXT_MAX_BYTES = 400;

// The button word the game gets (SELECT never reaches it in a room); while the chat prompt is
// open, 0 with both sticks centred.
u32 room_hud_frame(u32 buttons, u8* stick_x, u8* stick_y);
// "In the room: A, B" or "Nobody else is here yet".
void room_hud_members_notice();
// Every chat line the link holds, as notices.
void room_hud_pump_notices();

// UTF-16 (up to its first 0 unit) as UTF-8, surrogate pairs joined, at most 400 bytes.
std::string chat_utf8(const u16* units, int count);
// Control bytes and DEL become spaces, then both ends are trimmed; UTF-8 bytes stay.
std::string chat_sanitise(const char* text);

void room_hud_reset();  // tests
