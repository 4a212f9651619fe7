// The session layer's two static blocks by guest address: NetSessionContext at NET_LINK_STATE
// (the message machinery: the send record NetMessage and its wire header NetSessionHeader, the
// receive queue) and NetSessionData after it (the member records NetMember, the job slots NetJob
// and the NetJobResult handed to callbacks). The records' fields are in the tables; multi-byte
// fields are little-endian unless they are wire bytes. Only with the CPU token.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/net_member.h"
#include "game_records/eboot/net_session_context.h"
#include "game_records/eboot/net_session_header.h"
#include "game_records/eboot/net_packet_buffer.h"
#include "game_records/eboot/net_job.h"
#include "game_records/eboot/net_job_result.h"

// The receive queue: the head message starts at its first byte, so its payload starts 20 on.
static_assert(NET_SESSION_CONTEXT_RX_QUEUE + NET_SESSION_CONTEXT_RX_QUEUE_CAPACITY == NET_SESSION_CONTEXT_RX_FILL);
static_assert(NET_SESSION_CONTEXT_RX_FILL + 4 == NET_SESSION_CONTEXT_SIZE);  // raw: the fill word ends the block
static_assert(NET_SESSION_CONTEXT_PACKET + NET_PACKET_BUFFER_SIZE == NET_SESSION_CONTEXT_RX_HEADER_COPY);

// NetMsgKindTables: five byte tables of 40 entries in the game's data, indexed by the kind.

// The session protocol's PDP port.
constexpr u32 NETSESS_PORT = 10000;

// Field records of the payload codec: 18 or 160 bytes, then their u16 length.
constexpr u32 NET_VAR18_LENGTH = 18;
constexpr u32 NET_VAR160_LENGTH = 160;

// NetSessionData, cleared by the start-up and by every start.
static_assert(NET_LINK_STATE + NET_SESSION_CONTEXT_SIZE == NET_SESSION_DATA);
constexpr u32 NET_EVENT_COUNT = 21;

// The job record of job number `number`.
constexpr u32 net_job(u32 number) { return NET_JOBS + NET_JOB_SIZE * number; }
