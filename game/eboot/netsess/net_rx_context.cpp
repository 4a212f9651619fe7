// The received-header accessors of the session layer: copies of the sender slot and of the raw
// wire header of the message being handled, the class, status-flag and sequence comparisons
// and the flags getter. Handlers call them before they return to the receive loop, which
// decodes the next header over these fields. Only with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_link_state.h"

namespace game::eboot {
namespace {

// The copy loop both copies share: a2 pairs of bytes from a3 to a0, run at least once; a0 and a3
// end past the copied bytes and a2 at 0.
void copy_pairs() {
  do {
    psp_store_u8(reg(R_A0), psp_load_u8(reg(R_A3)));
    psp_store_u8(reg(R_A0) + 1, psp_load_u8(reg(R_A3) + 1));
    reg(R_A3) += 2;
    reg(R_A0) += 2;
    reg(R_A2) -= 1;
  } while (kit::as_signed(reg(R_A2)) >= 1);
}

}  // namespace

// 0x088aef64 netsess_rx_sender_get: a0 destination of 8 bytes.
KIT_ENTRIES(netsess_rx_sender_get, inner(0x088aef70));
KIT_BODY(netsess_rx_sender_get) {
  KIT_BEGIN(netsess_rx_sender_get);
  reg(R_A3) = NET_LINK_STATE + NET_SESSION_CONTEXT_RX_SENDER;
  reg(R_A2) = 4;
  KIT_LABEL(0x088aef70);  // netsess_rx_sender_get_loop
  copy_pairs();
  KIT_RETURN();
  KIT_END();
}

// 0x088aef98 netsess_rx_header_get: a0 destination of 20 bytes.
KIT_ENTRIES(netsess_rx_header_get, inner(0x088aefa4));
KIT_BODY(netsess_rx_header_get) {
  KIT_BEGIN(netsess_rx_header_get);
  reg(R_A3) = NET_LINK_STATE + NET_SESSION_CONTEXT_RX_HEADER_COPY;
  reg(R_A2) = 10;
  KIT_LABEL(0x088aefa4);  // netsess_rx_header_get_loop
  copy_pairs();
  KIT_RETURN();
  KIT_END();
}

// 0x088aefcc netsess_rx_class_differs: a0 class (its low byte) -> v0 1 when it differs.
KIT_BODY(netsess_rx_class_differs) {
  KIT_ENTER(netsess_rx_class_differs);
  reg(R_V0) = (reg(R_A0) & 0xFF) != psp_load_u16(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_KIND) ? 1 : 0;
  KIT_RETURN();
}

// 0x088aefe4 netsess_rx_status_flag_differs: a0 flag (its low byte) -> v0 1 when it differs.
KIT_BODY(netsess_rx_status_flag_differs) {
  KIT_ENTER(netsess_rx_status_flag_differs);
  reg(R_V0) = (reg(R_A0) & 0xFF) != psp_load_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_FAILED) ? 1 : 0;
  KIT_RETURN();
}

// 0x088aeffc netsess_rx_flags_get -> v0 the received flags word.
KIT_BODY(netsess_rx_flags_get) {
  KIT_ENTER(netsess_rx_flags_get);
  reg(R_V0) = psp_load_u16(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_STATUS);
  KIT_RETURN();
}

// 0x088af008 netsess_rx_seq_differs: a0 sequence number (its low 16 bits) -> v0 1 when it differs.
KIT_BODY(netsess_rx_seq_differs) {
  KIT_ENTER(netsess_rx_seq_differs);
  reg(R_V0) = (reg(R_A0) & 0xFFFF) != psp_load_u16(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_SEQUENCE) ? 1 : 0;
  KIT_RETURN();
}

}  // namespace game::eboot
