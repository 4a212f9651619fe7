// Messages to the sound driver: the queue's ring of 72-byte slots and its state words, the
// request and reply buffers of the delivery, and the serial numbers the messages carry.
#pragma once

#include "game/kit/prelude.h"
#include "game_records/eboot/engine_command.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/sound_message_slot.h"

// Message kinds.
constexpr u32 SOUND_MESSAGE_QUEUED = 1;
constexpr u32 SOUND_MESSAGE_QUEUED_COUNTED = 2;  // counted apart in MESSAGE_QUEUE_KIND2_COUNT
constexpr u32 SOUND_MESSAGE_STATUS = 100;        // delivered at once, reply copied
constexpr u32 SOUND_MESSAGE_START = 777;         // delivered at once

// The most bytes a message carries.
constexpr u32 SOUND_MESSAGE_PAYLOAD_MAX = 64;

// Slots of the ring.
constexpr u32 SOUND_MESSAGE_QUEUE_SLOTS = 64;

constexpr u32 MESSAGE_REPLY_COPY_SIZE = 20;

// The delivery's buffers: one pair for kind 100, one shared by kinds 1, 2 and 777.
constexpr u32 SOUND_STATUS_REPLY_SIZE = 32;
constexpr u32 SOUND_REQUEST_SIZE = 64;
constexpr u32 SOUND_COMMAND_REPLY_SIZE = 64;

