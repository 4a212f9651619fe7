// The own 164-byte data block changed while a session runs: both own records and the own member
// entry take it, and the other consoles hear of it with message kind 8. Only with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_link_state.h"

namespace game::eboot {
namespace {

// One pass of a block copy by halfwords: a0 passes left, a1 destination, a2 source.
void copy_pass() {
  psp_store_u16(reg(R_A1), psp_load_u16(reg(R_A2)));
  psp_store_u16(reg(R_A1) + 2, psp_load_u16(reg(R_A2) + 2));
  reg(R_A1) += 4;
  reg(R_A2) += 4;
  reg(R_A0) -= 1;
}

}  // namespace

// 0x088b0c8c netsess_own_data_set: a0 the 164-byte block (s0, 2-byte aligned) -> v0 0. The send
// of kind 8 is not checked. 32-byte frame: the out record at sp+0, s0 at +24, ra at +28.
constexpr kit::frame_layout NETSESS_OWN_DATA_SET_FRAME{32, {{R_RA, 28}, {R_S0, 24}}};
KIT_ENTRIES(netsess_own_data_set, inner(0x088b0cac), inner(0x088b0cdc));
KIT_BODY(netsess_own_data_set) {
  KIT_BEGIN(netsess_own_data_set);
  KIT_FRAME_OPEN(NETSESS_OWN_DATA_SET_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = NET_MEMBER_LARGE_BLOCK / 4;
  reg(R_A1) = NET_LOBBY_LARGE;
  reg(R_A2) = reg(R_S0);
  do {
    KIT_LABEL(0x088b0cac);  // netsess_own_data_set_loop1
    copy_pass();
  } while (kit::as_signed(reg(R_A0)) > 0);
  reg(R_A0) = NET_MEMBER_LARGE_BLOCK / 4;
  reg(R_A1) = NET_LINK_STATE + NET_SESSION_CONTEXT_OWN_PROFILE;
  reg(R_A2) = reg(R_S0);
  do {
    KIT_LABEL(0x088b0cdc);  // netsess_own_data_set_loop2
    copy_pass();
  } while (kit::as_signed(reg(R_A0)) > 0);
  reg(R_A0) = NET_LINK_STATE + NET_SESSION_CONTEXT_OWN_MAC;
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(1, netsess_member_set_var160);
  reg(R_A0) = reg(R_SP);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(2, netmsg_send_host_data);
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
