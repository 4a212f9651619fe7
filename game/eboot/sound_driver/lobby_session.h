// LobbySession: the work-area member of ad hoc multiplayer in the lobby and the arcade (its
// address in the guest word LOBBY_SESSION_PTR), its LobbyPeer table entries, the PeerExchange
// and PeerDelivery link records, and the PeerSlotList the lobby task keeps. Byte offsets.
#pragma once

#include "host/core/types.h"

constexpr u32 LOBBY_ACTIVE = 4;                // u8: 0 = the frame does nothing
constexpr u32 LOBBY_FIRST_NAME = 5;            // 12-byte string
constexpr u32 LOBBY_SECOND_NAME = 17;          // at most 8 characters
constexpr u32 LOBBY_SECOND_NAME_END = 25;      // u8, always 0
constexpr u32 LOBBY_OPEN_BLOCK = 32;           // SessionOpenBlock, 188 bytes
constexpr u32 LOBBY_OPEN_BLOCK_SIZE = 188;
constexpr u32 LOBBY_OPEN_INFO_LENGTH = 50;     // u16, 18
constexpr u32 LOBBY_OPEN_DATA = 56;            // 160 bytes
constexpr u32 LOBBY_OPEN_BYTE_4822 = 214;      // u8 copy of +4822
constexpr u32 LOBBY_OPEN_STATE = 215;          // u8 copy of the state
constexpr u32 LOBBY_OPEN_DATA_LENGTH = 216;    // u16: 160 with data, else 0
constexpr u32 LOBBY_OPEN_DATA_AREA = 160;
constexpr u32 LOBBY_JOIN_LIST = 220;           // 16-byte entries beginning with an address
constexpr u32 LOBBY_JOIN_ENTRY_SIZE = 16;
constexpr u32 LOBBY_PEERS = 1404;              // LobbyPeer x 4, current
constexpr u32 LOBBY_PREVIOUS_PEERS = 2204;     // LobbyPeer x 4, as at the end of the last frame
constexpr u32 LOBBY_PEER_TABLE_SIZE = 800;
constexpr u32 LOBBY_PEER_COUNT = 3811;         // s8
constexpr u32 LOBBY_PREVIOUS_COUNT = 3812;     // s8
constexpr u32 LOBBY_SEND_BLOCK = 3816;         // SessionSendBlock
constexpr u32 LOBBY_SEND_FIRST_LENGTH = 3834;  // u16, 18
constexpr u32 LOBBY_SEND_SECOND = 3840;        // 66 bytes
constexpr u32 LOBBY_SEND_SECOND_LENGTH = 3906; // u16, 66
constexpr u32 LOBBY_SEND_VALUE = 3912;         // u32
constexpr u32 LOBBY_SEND_BYTE = 3916;          // u8
constexpr u32 LOBBY_SEND_DATA = 3920;
constexpr u32 LOBBY_SELECTION = 4776;          // 18 bytes
constexpr u32 LOBBY_SELECTION_LENGTH = 4794;   // u16, 18
constexpr u32 LOBBY_REQUEST_FLAGS = 4800;      // u32, bit n per request
constexpr u32 LOBBY_WORD_4804 = 4804;          // u32
constexpr u32 LOBBY_TARGET_ADDRESS = 4808;     // 8 bytes
constexpr u32 LOBBY_TIMER = 4816;              // s32 frames
constexpr u32 LOBBY_TIMER_ENABLE = 4820;       // u8
constexpr u32 LOBBY_STATE = 4821;              // u8
constexpr u32 LOBBY_BYTE_4822 = 4822;          // u8
constexpr u32 LOBBY_RECORD_COUNT = 4824;       // s8
constexpr u32 LOBBY_RECORDS = 4828;            // SessionListRecord x 4, 100 bytes each
constexpr u32 LOBBY_RECORD_SIZE = 100;
constexpr u32 LOBBY_BYTE_5228 = 5228;          // u8
constexpr u32 LOBBY_BYTE_5229 = 5229;          // u8
constexpr u32 LOBBY_BYTE_5230 = 5230;          // u8
constexpr u32 LOBBY_EXCHANGE_ALLOWED = 6900;   // u8, non-zero lets an exchange begin
constexpr u32 LOBBY_REQUEST_STATUS = 6904;     // u32: the status code of a failed request
constexpr u32 LOBBY_WLAN_OFF = 6908;           // u8
constexpr u32 LOBBY_EXCHANGE = 6912;           // PeerExchange
constexpr u32 LOBBY_DELIVERY_A = 6952;         // PeerDelivery
constexpr u32 LOBBY_DELIVERY_B = 6984;         // PeerDelivery

constexpr u32 LOBBY_FLAG_TARGET_SET = 0x200;

// LobbyPeer (200 bytes).
constexpr u32 LOBBY_PEER_SIZE = 200;
constexpr u32 LOBBY_PEER_FOLLOWS = 184;        // 6-byte address of the followed peer
constexpr u32 LOBBY_PEER_BYTE_190 = 190;       // u8
constexpr u32 LOBBY_PEER_STATE = 191;          // u8
constexpr u32 ADDRESS_SIZE = 6;

// PeerExchange (40 bytes).
constexpr u32 EXCHANGE_ACTIVE = 0;    // u8
constexpr u32 EXCHANGE_BUFFER = 4;    // u32
constexpr u32 EXCHANGE_PHASE = 8;     // u32: 0 waiting to begin, 1 running
constexpr u32 EXCHANGE_AWAITING = 12; // u8
constexpr u32 EXCHANGE_TIMER = 16;    // s32
constexpr u32 EXCHANGE_COUNTER = 20;  // s32, the data of every round
constexpr u32 EXCHANGE_ADDRESS = 24;  // 6 bytes, then two that travel with it
constexpr u32 EXCHANGE_STATUS = 32;   // u32: 1 running, 0 done, 2 failed, 3 not begun
constexpr u32 EXCHANGE_RESENDS = 36;  // s8
constexpr u32 EXCHANGE_ROUNDS = 37;
constexpr u32 EXCHANGE_MESSAGE_TYPE = 4;

// PeerDelivery (32 bytes).
constexpr u32 DELIVERY_ACTIVE = 0;    // u8
constexpr u32 DELIVERY_PENDING = 1;   // u8
constexpr u32 DELIVERY_RESENDS = 2;   // s8
constexpr u32 DELIVERY_ADDRESS = 3;   // 6 bytes
constexpr u32 DELIVERY_PHASE = 12;    // u32: 0 not sent, 1 sent
constexpr u32 DELIVERY_TIMER = 16;    // s32
constexpr u32 DELIVERY_STATUS = 20;   // u32: 0 ended, 2 failed
constexpr u32 DELIVERY_TYPE = 24;     // u32
constexpr u32 DELIVERY_DATA = 28;     // u32

constexpr u32 LINK_RESEND_FRAMES = 150;
constexpr u32 LINK_RESENDS = 5;

// PeerSlotList: four 8-byte slots {6-byte address, 2 bytes}; slot 0 the local player.
constexpr u32 PEER_SLOT_SIZE = 8;
constexpr u32 PEER_SLOTS = 4;
