// The session layer's scan, connect and disconnect operations: the pump the operation
// scheduler calls once per frame for each active slot, the phase and step functions that
// advance an operation by at most one step per frame, and the finishing functions that hand
// the NetOpResult to the caller's callback. Only with the CPU token.
//
// The functions that make calls keep a 16-byte guest frame with ra at +12 and, where the slot
// lives across a call, s0 at +8.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_session_context.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {
namespace {

// The four-member limit: a connect that finds this many peers already there fails.
constexpr u32 CONNECT_PEER_LIMIT = 4;
// Frames the connect waits after the dialog before it fetches the peer list.
constexpr u32 CONNECT_SETTLE_FRAMES = 90;
// The game's six-word table of the connect dialog's outcomes, one per connection result.
constexpr u32 CONNECT_OUTCOMES = 6;
// The result of the shut-down step once the network is disconnected.
constexpr u32 SHUTDOWN_DISCONNECTED = 4;

u32 phase_of(u32 slot) { return psp_load_u8(slot + NET_JOB_PHASE); }
u32 step_of(u32 slot) { return psp_load_u8(slot + NET_JOB_STEP); }

void step_advance(u32 slot) { psp_store_u8(slot + NET_JOB_STEP, step_of(slot) + 1); }

void phase_set(u32 slot, u32 phase) {
  psp_store_u8(slot + NET_JOB_PHASE, phase);
  psp_store_u8(slot + NET_JOB_STEP, 0);
}

void phase_fail(u32 slot, u32 phase, u32 error) {
  phase_set(slot, phase);
  psp_store_u16(slot + NET_JOB_ERROR, error);
}

constexpr kit::frame_layout RA_FRAME{16, {{R_RA, 12}}};

constexpr kit::frame_layout SLOT_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};

}  // namespace

// ---- Scan (slot net_job(NET_JOB_GROUP_SCAN)).

// 0x088adf58 netsess_scan_pump: phase 0 works, 1 succeeds, 2 fails; other phases nothing.
KIT_ENTRIES(netsess_scan_pump);
KIT_BODY(netsess_scan_pump) {
  KIT_BEGIN(netsess_scan_pump);
  KIT_FRAME_OPEN(RA_FRAME);
  if (psp_load_u8(net_job(NET_JOB_GROUP_SCAN) + NET_JOB_ACTIVE) != 0) {
    reg(R_V1) = phase_of(net_job(NET_JOB_GROUP_SCAN));
    reg(R_A0) = net_job(NET_JOB_GROUP_SCAN);
    if (reg(R_V1) == 0) {
      KIT_CALL_NOADDR(1, netsess_scan_step);
    } else if (reg(R_V1) == 1) {
      KIT_CALL_NOADDR(2, netsess_scan_finish_ok);
    } else if (reg(R_V1) == 2) {
      KIT_CALL_NOADDR(3, netsess_scan_finish_error);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088adfd4 netsess_scan_step: a0 slot; step 0 starts the scan, step 1 polls it.
KIT_ENTRIES(netsess_scan_step);
KIT_BODY(netsess_scan_step) {
  KIT_BEGIN(netsess_scan_step);
  KIT_FRAME_OPEN(RA_FRAME);
  reg(R_V1) = step_of(reg(R_A0));
  if (reg(R_V1) == 0) {
    KIT_CALL_NOADDR(1, netsess_scan_op_start);
  } else if (reg(R_V1) == 1) {
    KIT_CALL_NOADDR(2, netsess_scan_poll);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088ae020 netsess_scan_op_start: a0 slot. The scan-done flag is cleared before the firmware
// is asked, so only an end-of-scan event of this scan can set it.
KIT_ENTRIES(netsess_scan_op_start);
KIT_BODY(netsess_scan_op_start) {
  KIT_BEGIN(netsess_scan_op_start);
  KIT_FRAME_OPEN(SLOT_FRAME);
  reg(R_S0) = reg(R_A0);
  step_advance(reg(R_S0));
  psp_store_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_SCAN_DONE, 0);
  KIT_IMPORT_NOADDR(1, sceNetAdhocctlScan);
  if (kit::as_signed(reg(R_V0)) < 0) phase_fail(reg(R_S0), 2, NETSESS_ERROR_FAILED);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088ae074 netsess_scan_poll: a0 slot. The end of the scan wins over a control error; the
// error word is not cleared here.
KIT_BODY(netsess_scan_poll) {
  KIT_ENTER(netsess_scan_poll);
  if (psp_load_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_SCAN_DONE) != 0) {
    phase_set(reg(R_A0), 1);
  } else if (psp_load_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_CONTROL_ERROR) != 0) {
    phase_fail(reg(R_A0), 2, NETSESS_ERROR_FAILED);
  }
  KIT_RETURN();
}

// 0x088ae0bc netsess_scan_finish_ok: a0 slot.
KIT_BODY(netsess_scan_finish_ok) {
  KIT_ENTER(netsess_scan_finish_ok);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_TAIL(netsess_op_finish);
}

// 0x088ae0c8 netsess_scan_finish_error: a0 slot; reports the slot's error code.
KIT_BODY(netsess_scan_finish_error) {
  KIT_ENTER(netsess_scan_finish_error);
  reg(R_A1) = 0xFFFF;
  reg(R_A2) = psp_load_u16(reg(R_A0) + NET_JOB_ERROR);
  KIT_TAIL(netsess_op_finish);
}

// ---- Connect (slot net_job(NET_JOB_CONNECT)).

// 0x088ae0d4 netsess_connect_pump: phase 0 the dialog, 1 the peer check, 2 succeeds, 3 fails.
KIT_ENTRIES(netsess_connect_pump);
KIT_BODY(netsess_connect_pump) {
  KIT_BEGIN(netsess_connect_pump);
  KIT_FRAME_OPEN(RA_FRAME);
  if (psp_load_u8(net_job(NET_JOB_CONNECT) + NET_JOB_ACTIVE) != 0) {
    reg(R_V1) = phase_of(net_job(NET_JOB_CONNECT));
    reg(R_A0) = net_job(NET_JOB_CONNECT);
    if (reg(R_V1) == 0) {
      KIT_CALL_NOADDR(1, netsess_connect_dialog_step);
    } else if (reg(R_V1) == 1) {
      KIT_CALL_NOADDR(2, netsess_connect_peers_step);
    } else if (reg(R_V1) == 2) {
      KIT_CALL_NOADDR(3, netsess_connect_finish_ok);
    } else if (reg(R_V1) == 3) {
      KIT_CALL_NOADDR(4, netsess_connect_finish_error);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088ae16c netsess_connect_dialog_step: a0 slot; step 0 starts the dialog, 1 polls it, 2
// ends the phase.
KIT_ENTRIES(netsess_connect_dialog_step);
KIT_BODY(netsess_connect_dialog_step) {
  KIT_BEGIN(netsess_connect_dialog_step);
  KIT_FRAME_OPEN(RA_FRAME);
  reg(R_V1) = step_of(reg(R_A0));
  if (reg(R_V1) == 0) {
    KIT_CALL_NOADDR(1, netsess_connect_dialog_start);
  } else if (reg(R_V1) == 1) {
    KIT_CALL_NOADDR(2, netsess_connect_dialog_poll);
  } else if (reg(R_V1) == 2) {
    KIT_CALL_NOADDR(3, netsess_connect_dialog_done);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088ae1d4 netsess_connect_dialog_start: a0 slot; runs on into the connection controller's
// dialog start with the connect parameter block.
KIT_BODY(netsess_connect_dialog_start) {
  KIT_ENTER(netsess_connect_dialog_start);
  step_advance(reg(R_A0));
  reg(R_A0) = NET_JOIN_TARGET;
  KIT_TAIL(net_conn_begin_dialog);
}

// 0x088ae1ec netsess_connect_dialog_poll: a0 slot (s0). One step of the connection
// controller; the game's table picks the outcome entry for results 0-5, and a result of 6 or
// more waits.
KIT_ENTRIES(netsess_connect_dialog_poll, inner(0x088ae228), inner(0x088ae238), inner(0x088ae24c),
            inner(0x088ae250));
KIT_BODY(netsess_connect_dialog_poll) {
  KIT_BEGIN(netsess_connect_dialog_poll);
  KIT_FRAME_OPEN(SLOT_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, net_conn_step);
  if (reg(R_V0) < CONNECT_OUTCOMES) KIT_JUMP(psp_load_u32(CONNECT_OUTCOME_TABLE + 4 * reg(R_V0)));
  goto done;
  KIT_LABEL(0x088ae228);  // the dialog finished: the next pass ends the phase
  step_advance(reg(R_S0));
  goto done;
  KIT_LABEL(0x088ae238);  // the dialog failed
  phase_fail(reg(R_S0), 3, NETSESS_ERROR_FAILED);
  goto done;
  // Waiting has no step of its own: the entry runs straight into the return.
  KIT_LABEL(0x088ae24c, 0x088ae250);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088ae25c netsess_connect_dialog_done: a0 slot.
KIT_BODY(netsess_connect_dialog_done) {
  KIT_ENTER(netsess_connect_dialog_done);
  phase_set(reg(R_A0), 1);
  psp_store_u32(reg(R_A0) + NET_JOB_COUNTDOWN, CONNECT_SETTLE_FRAMES);
  KIT_RETURN();
}

// 0x088ae274 netsess_connect_peers_step: a0 slot; step 0 waits and checks the peers, 1 moves
// on to success.
KIT_ENTRIES(netsess_connect_peers_step);
KIT_BODY(netsess_connect_peers_step) {
  KIT_BEGIN(netsess_connect_peers_step);
  KIT_FRAME_OPEN(RA_FRAME);
  reg(R_V1) = step_of(reg(R_A0));
  if (reg(R_V1) == 0) {
    KIT_CALL_NOADDR(1, netsess_connect_peers_fetch);
  } else if (reg(R_V1) == 1) {
    KIT_CALL_NOADDR(2, netsess_op_next_phase);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088ae2c0 netsess_connect_peers_fetch: a0 slot (s0). Counts the countdown down and, once
// it goes negative, fetches the peer list; a session with four or more peers already there
// fails. A failed fetch leaves the count 0, so the connect then succeeds.
KIT_ENTRIES(netsess_connect_peers_fetch);
KIT_BODY(netsess_connect_peers_fetch) {
  KIT_BEGIN(netsess_connect_peers_fetch);
  KIT_FRAME_OPEN(SLOT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = kit::sub(psp_load_u32(reg(R_S0) + NET_JOB_COUNTDOWN), 1);
  psp_store_u32(reg(R_S0) + NET_JOB_COUNTDOWN, reg(R_V0));
  if (kit::as_signed(reg(R_V0)) < 0) {
    step_advance(reg(R_S0));
    for (u32 k = 0; k < NET_SESSION_CONTEXT_PEER_ADDR_LIST_SIZE; k += 4) {
      psp_store_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_PEER_ADDR_LIST + k, 0);
    }
    psp_store_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_PEER_COUNT, 0);
    reg(R_A0) = NET_LINK_STATE + NET_SESSION_CONTEXT_PEER_ADDR_LIST;
    reg(R_A1) = NET_LINK_STATE + NET_SESSION_CONTEXT_PEER_COUNT;
    KIT_CALL_NOADDR(1, net_peer_list_fetch);
    if (psp_load_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_PEER_COUNT) >= CONNECT_PEER_LIMIT) {
      phase_fail(reg(R_S0), 3, NETSESS_ERROR_TOO_MANY_PEERS);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088ae354 netsess_op_next_phase: a0 slot.
KIT_BODY(netsess_op_next_phase) {
  KIT_ENTER(netsess_op_next_phase);
  phase_set(reg(R_A0), phase_of(reg(R_A0)) + 1);
  KIT_RETURN();
}

// 0x088ae368 netsess_connect_finish_ok: a0 slot.
KIT_BODY(netsess_connect_finish_ok) {
  KIT_ENTER(netsess_connect_finish_ok);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_TAIL(netsess_op_finish);
}

// 0x088ae374 netsess_connect_finish_error: a0 slot; reports the slot's error code.
KIT_BODY(netsess_connect_finish_error) {
  KIT_ENTER(netsess_connect_finish_error);
  reg(R_A1) = 0xFFFF;
  reg(R_A2) = psp_load_u16(reg(R_A0) + NET_JOB_ERROR);
  KIT_TAIL(netsess_op_finish);
}

// ---- Disconnect (slot net_job(NET_JOB_DISCONNECT)).

// 0x088ae380 netsess_disconnect_pump: phase 0 works, 1 succeeds, 2 fails.
KIT_ENTRIES(netsess_disconnect_pump);
KIT_BODY(netsess_disconnect_pump) {
  KIT_BEGIN(netsess_disconnect_pump);
  KIT_FRAME_OPEN(RA_FRAME);
  if (psp_load_u8(net_job(NET_JOB_DISCONNECT) + NET_JOB_ACTIVE) != 0) {
    reg(R_V1) = phase_of(net_job(NET_JOB_DISCONNECT));
    reg(R_A0) = net_job(NET_JOB_DISCONNECT);
    if (reg(R_V1) == 0) {
      KIT_CALL_NOADDR(1, netsess_disconnect_step);
    } else if (reg(R_V1) == 1) {
      KIT_CALL_NOADDR(2, netsess_disconnect_finish_ok);
    } else if (reg(R_V1) == 2) {
      KIT_CALL_NOADDR(3, netsess_disconnect_finish_error);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088ae3fc netsess_disconnect_step: a0 slot; step 0 closes and asks for the shut-down, 1
// waits for it, 2 ends the phase.
KIT_ENTRIES(netsess_disconnect_step);
KIT_BODY(netsess_disconnect_step) {
  KIT_BEGIN(netsess_disconnect_step);
  KIT_FRAME_OPEN(RA_FRAME);
  reg(R_V1) = step_of(reg(R_A0));
  if (reg(R_V1) == 0) {
    KIT_CALL_NOADDR(1, netsess_disconnect_start);
  } else if (reg(R_V1) == 1) {
    KIT_CALL_NOADDR(2, netsess_disconnect_poll);
  } else if (reg(R_V1) == 2) {
    KIT_CALL_NOADDR(3, netsess_disconnect_done);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088ae464 netsess_disconnect_start: a0 slot. Closes the session's PDP socket (the close
// skips a negative id and stores -1), asks for the shut-down and ends the session's activity.
KIT_ENTRIES(netsess_disconnect_start);
KIT_BODY(netsess_disconnect_start) {
  KIT_BEGIN(netsess_disconnect_start);
  KIT_FRAME_OPEN(RA_FRAME);
  step_advance(reg(R_A0));
  reg(R_A0) = NET_LINK_STATE + NET_SESSION_CONTEXT_PDP_SOCKET;
  KIT_CALL_NOADDR(1, net_pdp_close);
  KIT_CALL_NOADDR(2, net_conn_request_shutdown);
  psp_store_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_ACTIVE, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088ae4a0 netsess_disconnect_poll: a0 slot (s0). Done once the shut-down reports the
// network disconnected; the rest of the shut-down is not waited for.
KIT_ENTRIES(netsess_disconnect_poll);
KIT_BODY(netsess_disconnect_poll) {
  KIT_BEGIN(netsess_disconnect_poll);
  KIT_FRAME_OPEN(SLOT_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, net_conn_shutdown_step);
  if (reg(R_V0) == SHUTDOWN_DISCONNECTED) step_advance(reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088ae4ec netsess_disconnect_done: a0 slot.
KIT_BODY(netsess_disconnect_done) {
  KIT_ENTER(netsess_disconnect_done);
  phase_set(reg(R_A0), 1);
  KIT_RETURN();
}

// 0x088ae4fc netsess_disconnect_finish_ok: a0 slot.
KIT_BODY(netsess_disconnect_finish_ok) {
  KIT_ENTER(netsess_disconnect_finish_ok);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_TAIL(netsess_op_finish);
}

// 0x088ae508 netsess_disconnect_finish_error: a0 slot; the code is fixed, the slot's error
// word is not read.
KIT_BODY(netsess_disconnect_finish_error) {
  KIT_ENTER(netsess_disconnect_finish_error);
  reg(R_A1) = 0xFFFF;
  reg(R_A2) = NETSESS_ERROR_FAILED;
  KIT_TAIL(netsess_op_finish);
}

}  // namespace game::eboot
