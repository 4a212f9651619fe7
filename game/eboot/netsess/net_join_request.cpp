// The answering side of an admission: a console's join request (its two data fields) is taken
// into the member table while fewer than four members are present, a new member is published
// to the lobby, and the request is always answered with the join status. Only with the CPU
// token.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_link_state.h"

namespace game::eboot {
namespace {

constexpr u32 STATUS_TABLE_FULL = 0x8072;
constexpr u32 MODE_QUIET = 2;

}  // namespace

// 0x088af500 netsess_on_admission_request: 232-byte frame: the NetMember at sp+0, the out record at
// sp+200, s1 (the cursor) at +220, s0 (the status) at +224, ra at +228.
constexpr kit::frame_layout NETSESS_ON_ADMISSION_REQUEST_FRAME{232, {{R_RA, 228}, {R_S0, 224}, {R_S1, 220}}};
KIT_ENTRIES(netsess_on_admission_request);
KIT_BODY(netsess_on_admission_request) {
  KIT_BEGIN(netsess_on_admission_request);
  KIT_FRAME_OPEN(NETSESS_ON_ADMISSION_REQUEST_FRAME);
  reg(R_S0) = 0;
  KIT_CALL_NOADDR(1, netmsg_rx_buffer);
  reg(R_S1) = reg(R_V0);
  reg(R_A0) = reg(R_SP);
  reg(R_A1) = 0;
  reg(R_A2) = NET_MEMBER_SIZE;
  KIT_CALL_NOADDR(2, memset);
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(3, netsess_rx_sender_get);
  reg(R_A0) = reg(R_SP) + NET_MEMBER_SMALL;
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(4, netmsg_get_var18);
  reg(R_A0) = reg(R_SP) + NET_MEMBER_LARGE;
  reg(R_A1) = reg(R_V0);
  KIT_CALL_NOADDR(5, netmsg_get_var160);
  KIT_CALL_NOADDR(6, netsess_link_member_count);
  if ((reg(R_V0) & 0xFF) >= NET_MEMBER_SLOTS) {
    reg(R_S0) = STATUS_TABLE_FULL;  // also when the requester is one of the four
  } else {
    reg(R_A0) = reg(R_SP);
    KIT_CALL_NOADDR(7, netsess_member_absent);
    reg(R_S1) = reg(R_V0);  // the cursor is no longer needed
    reg(R_A0) = reg(R_SP);
    KIT_CALL_NOADDR(8, netsess_member_store);
    if (reg(R_S1) != 0 && psp_load_u8(NET_LINK_STATE) != MODE_QUIET) {
      reg(R_A0) = reg(R_SP);
      KIT_CALL_NOADDR(9, net_found_host_publish);
    }
  }
  reg(R_A0) = reg(R_SP) + 200;
  reg(R_A1) = reg(R_SP);
  reg(R_A2) = reg(R_S0);
  KIT_CALL_NOADDR(10, netmsg_send_join_answer);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
