// LobbySession: the work-area member of ad hoc multiplayer in the lobby and the arcade (its
// address in the guest word LOBBY_SESSION_PTR), with its LobbyPeer table entries and the
// PeerExchange and PeerDelivery link records (all in the record tables), the links' resend rule
// and the PeerSlotList the lobby task keeps.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/session_member.h"
#include "game_records/eboot/net_session.h"
#include "game_records/eboot/peer_delivery.h"
#include "game_records/eboot/peer_exchange.h"
#include "game_records/eboot/peer_slot_entry.h"

// Bytes of an ad hoc peer address.
constexpr u32 ADDRESS_SIZE = 6;

constexpr u32 LINK_RESEND_FRAMES = 150;
constexpr u32 LINK_RESENDS = 5;

// PeerSlotList: PEER_SLOT_ENTRY_COUNT PeerSlotEntry records; slot 0 the local player.
