// A peer gone from the ad hoc group: its id kept for event 6, the known session it hosted
// dropped (and the current session lost when it was its host in state 2), and on the host its
// member removal with the broadcasts of the new counts. Only with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/member_removal.h"
#include "game/eboot/netsess/net_session_work.h"

namespace game::eboot {
// 0x088b7350 netsess_peer_departed: a0 the departed peer's id (s0). Frame 48: the senders'
// header copy at +16, s0 at +36, s1 at +40, ra at +44. The registered points: the id's copy,
// the known-session host path, its removal, the member test, the member device's path, the
// host's member removal where the marked-member count's call returns, the host path's last event
// and the return path.
constexpr kit::frame_layout NETSESS_PEER_DEPARTED_FRAME{48, {{R_RA, 44}, {R_S1, 40}, {R_S0, 36}}};
KIT_ENTRIES(netsess_peer_departed, inner(0x088b7384), inner(0x088b7408), inner(0x088b7438),
            inner(0x088b749c), inner(0x088b751c), inner(0x088b753c), resume(0x088b7564),
            inner(0x088b7568));
KIT_BODY(netsess_peer_departed) {
  KIT_BEGIN(netsess_peer_departed);
  KIT_FRAME_OPEN(NETSESS_PEER_DEPARTED_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = NET_FOUND_HOST;
  reg(R_A1) = 0;
  reg(R_A2) = NET_MEMBER_SIZE;
  KIT_CALL_NOADDR(1, memset);
  reg(R_V1) = 0;
  do {
    KIT_LABEL(0x088b7384);  // the id, two bytes a pass (v1)
    psp_store_u8(NET_FOUND_HOST + 2 * reg(R_V1), psp_load_u8(reg(R_S0) + 2 * reg(R_V1)));
    psp_store_u8(NET_FOUND_HOST + 2 * reg(R_V1) + 1, psp_load_u8(reg(R_S0) + 2 * reg(R_V1) + 1));
    reg(R_V1) += 1;
  } while (reg(R_V1) < NET_ADDRESS_RECORD_SIZE / 2);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, netsess_info_missing);
  if (reg(R_V0) != 0) goto member_test;
  KIT_LABEL(0x088b7408);  // the host of a known session
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, netsess_mac_is_not_host);
  if (reg(R_V0) == 0 && psp_load_u32(NET_SESSION_STATE) == NET_STATE_IN_SESSION) {
    reg(R_A0) = NET_STATE_LOST;
    KIT_CALL_NOADDR(4, netsess_state_set);
    reg(R_A0) = NET_EVENT_SESSION_LOST;
    KIT_CALL_NOADDR(5, netsess_event_raise);
  }
  KIT_LABEL(0x088b7438);  // the known session's removal
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, netsess_info_remove);
  if (reg(R_V0) != 0) {
    for (u32 k = 0; k < NET_ADDRESS_RECORD_SIZE; ++k) psp_store_u8(NET_CLOSED_SENDER + k, psp_load_u8(reg(R_S0) + k));
    reg(R_A0) = NET_EVENT_SESSION_DROPPED;
    KIT_CALL_NOADDR(7, netsess_event_raise);
  }
event6:
  reg(R_A0) = NET_EVENT_PEER_DEPARTED;
  KIT_CALL_NOADDR(8, netsess_event_raise);
  goto out;
member_test:
  KIT_LABEL(0x088b751c);  // not a member: event 6 alone
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(9, netsess_member_missing);
  if (reg(R_V0) != 0) goto event6;
  if (psp_load_u8(NET_IS_HOST) == 0) {
    KIT_LABEL(0x088b753c);  // a member device: events 16 and 6, nothing sent
    reg(R_A0) = NETWORK_NOTICED_PEER;
    reg(R_A1) = 0;
    reg(R_A2) = NET_MEMBER_SIZE;
    KIT_CALL_NOADDR(10, memset);
    for (u32 k = 0; k < NET_ADDRESS_RECORD_SIZE; ++k) psp_store_u8(NETWORK_NOTICED_PEER + k, psp_load_u8(reg(R_S0) + k));
    reg(R_A0) = NET_EVENT_MEMBER_LEFT;
    KIT_CALL_NOADDR(11, netsess_event_raise);
    goto event6;
  }
  NETSESS_MEMBER_REMOVAL(2, R_S0, 16, NETSESS_REMOVAL_DEPARTURE, 0x088b7494);
  reg(R_A0) = NET_EVENT_PEER_DEPARTED;
  KIT_CALL(0x088b755c, netsess_event_raise);
out:
  KIT_LABEL(0x088b7568);  // the return path
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
