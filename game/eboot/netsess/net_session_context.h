// NetSessionContext: the session layer's working record at a fixed guest address (the peer
// list, the member records, the own identity, the PDP socket, the outgoing packet and the
// message being handled), the NetRequest pointer word before it, and the slots of the layer's
// job table (NetJob), by job number. The records' fields are in the tables; only with the CPU
// token.
#pragma once

#include "game/eboot/netsess/net_link_state.h"
#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/net_session_context.h"
#include "game_records/eboot/net_job.h"
#include "game_records/eboot/net_job_result.h"
#include "game_records/eboot/net_session_header.h"
#include "game_records/eboot/net_packet_buffer.h"
#include "game_records/eboot/net_member.h"
#include "game_records/eboot/net_short_message.h"
#include "game_records/eboot/net_long_message.h"

static_assert(NET_LINK_STATE + NET_SESSION_CONTEXT_SIZE == 0x09A2851C,
              "the session layer's block follows NetSessionContext directly");

static_assert(net_job(NET_JOB_GROUP_SCAN) == 0x09A43FA4 && net_job(NET_JOB_DISCONNECT) == 0x09A43FF4);

// Error codes the operations report.
constexpr u32 NETSESS_ERROR_FAILED = 0x8003;
constexpr u32 NETSESS_ERROR_BUSY = 0x8005;
constexpr u32 NETSESS_ERROR_TOO_MANY_PEERS = 0x8052;

// The two decode records of name-and-data messages lie back to back and share their head, so
// one handler body serves both.
static_assert(NET_SHORT_MESSAGE + NET_SHORT_MESSAGE_SIZE == NET_RX_DATA);
static_assert(NET_SHORT_MESSAGE_NAME == NET_LONG_MESSAGE_NAME && NET_SHORT_MESSAGE_DATA == NET_LONG_MESSAGE_DATA);
