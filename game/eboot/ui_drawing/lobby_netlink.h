// The lobby's network link as the lobby screens read it: the NetlinkObject with its member
// records, the peer table and the own address, and the tables the member marks are drawn from.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"

constexpr u32 NETLINK_MEMBERS = 1404;         // NetlinkMember i at +1404 + 200 * (i & 0xFF)
constexpr u32 NETLINK_MEMBER_SIZE = 200;
constexpr u32 NETLINK_MEMBER_COUNT = 3811;    // s8: members in use, 0 or less none
constexpr u32 NETLINK_LINK_STATE = 4821;      // u8: 3 to 5 members act together
constexpr u32 NETLINK_LINK_STATE_B = 4822;    // u8

// NetlinkMember (200 bytes).
constexpr u32 NETLINK_MEMBER_ADDRESS = 0;     // 6 bytes
constexpr u32 NETLINK_MEMBER_NAME = 8;        // zero-terminated 16-bit characters
constexpr u32 NETLINK_MEMBER_WEAPON = 64;     // EquipmentRecord
constexpr u32 NETLINK_MEMBER_ARMOUR = 76;     // five EquipmentRecords, 12 bytes apart
constexpr u32 NETLINK_MEMBER_NAME_COLOUR = 136;  // u8
constexpr u32 NETLINK_MEMBER_ID_LIST = 137;   // 5 bytes
constexpr u32 NETLINK_MEMBER_OFFER_RECORD = 156;  // 16-byte identity of an offered record
constexpr u32 NETLINK_MEMBER_HELD_POINT = 172;  // u8: id + 1 of the lobby point it holds, 0 none
constexpr u32 NETLINK_MEMBER_OFFER_TARGET = 173;  // 6-byte address the offer is for
constexpr u32 NETLINK_MEMBER_OFFER_ITEM = 180;    // u16
constexpr u32 NETLINK_MEMBER_OFFER_COUNT = 182;   // s16
constexpr u32 NETLINK_MEMBER_LINK_ADDRESS = 184;  // 6 bytes
constexpr u32 NETLINK_MEMBER_MARK_FLAG = 190;     // u8: non-zero shows the wide mark
constexpr u32 NETLINK_MEMBER_STATE = 191;         // u8: 5 out, 3 and 4 draw a mark
constexpr u32 NETLINK_ADDRESS_SIZE = 6;

constexpr u32 NETLINK_PEER_ENTRIES = 80;      // 8-byte peer entries, address first
constexpr u32 NETLINK_PEER_ENTRY_SIZE = 8;

// Four-byte {red, green, blue, unused} colours of the member marks, by colour index.
constexpr u32 SPRITE_MEMBER_MARK = 139;       // blinks in member state 4
constexpr u32 SPRITE_MEMBER_MARK_WIDE = 140;
constexpr u32 MEMBER_MARK_BLINK = 0x10;       // of the frame counter: 16 frames on, 16 off

inline u32 netlink_member(u32 object, u32 index) {
  return object + NETLINK_MEMBERS + NETLINK_MEMBER_SIZE * (index & 0xFF);
}
