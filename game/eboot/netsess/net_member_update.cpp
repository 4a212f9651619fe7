// The last member update and the lobby's readers of received results: a member's new large
// field kept in the one NetMemberUpdate record (and in the host's member table on the session
// host) with session event 18, the member list received from the session host, and the
// flagged-member count. Only with the CPU token.
#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"

#include "game/eboot/netsess/net_link_state.h"

namespace game::eboot {
namespace {

constexpr u32 EVENT_MEMBER_UPDATE = 18;
constexpr u32 UPDATE_LARGE = NET_MEMBER_UPDATE + 8;  // the 164-byte block
constexpr u32 RECEIVED_LIST_SIZE = 804;
constexpr u32 MODE_MEMBER_LIST = 2;

}  // namespace

// 0x088b1668 netsess_member_update_store: a0 the sender's 8-byte slot (s1), a1 the 164-byte
// block (s0). 16-byte frame: ra at +12, s0 at +8, s1 at +4.
constexpr kit::frame_layout NETSESS_MEMBER_UPDATE_STORE_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};
KIT_ENTRIES(netsess_member_update_store, inner(0x088b16a0), inner(0x088b16cc));
KIT_BODY(netsess_member_update_store) {
  KIT_BEGIN(netsess_member_update_store);
  KIT_FRAME_OPEN(NETSESS_MEMBER_UPDATE_STORE_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  if (psp_load_u8(NET_IS_HOST) != 0) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(1, netsess_member_data_set);  // the host member table's record
  }
  reg(R_A0) = 4;
  reg(R_A1) = NET_MEMBER_UPDATE;
  do {
    KIT_LABEL(0x088b16a0);  // netsess_member_update_store_loop1: the address slot
    psp_store_u8(reg(R_A1), psp_load_u8(reg(R_S1)));
    psp_store_u8(reg(R_A1) + 1, psp_load_u8(reg(R_S1) + 1));
    reg(R_S1) += 2;
    reg(R_A1) += 2;
    reg(R_A0) -= 1;
  } while (kit::as_signed(reg(R_A0)) > 0);
  reg(R_A0) = NET_MEMBER_LARGE_BLOCK / 4;
  reg(R_A1) = UPDATE_LARGE;
  do {
    KIT_LABEL(0x088b16cc);  // netsess_member_update_store_loop2: the block
    psp_store_u16(reg(R_A1), psp_load_u16(reg(R_S0)));
    psp_store_u16(reg(R_A1) + 2, psp_load_u16(reg(R_S0) + 2));
    reg(R_S0) += 4;
    reg(R_A1) += 4;
    reg(R_A0) -= 1;
  } while (kit::as_signed(reg(R_A0)) > 0);
  reg(R_A0) = EVENT_MEMBER_UPDATE;
  KIT_CALL_NOADDR(2, netsess_message_done);  // the event, or the answer of a request
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b19cc netsess_member_list_get: a0 destination of 804 bytes -> v0 0; the session mode
// becomes 2, also when no list has been received.
KIT_ENTRIES(netsess_member_list_get, inner(0x088b19d8));
KIT_BODY(netsess_member_list_get) {
  KIT_BEGIN(netsess_member_list_get);
  reg(R_V1) = RECEIVED_LIST_SIZE / 4;
  reg(R_A1) = NET_RECEIVED_LIST;
  do {
    KIT_LABEL(0x088b19d8);  // netsess_member_list_get_loop
    psp_store_u32(reg(R_A0), psp_load_u32(reg(R_A1)));
    reg(R_A0) += 4;
    reg(R_A1) += 4;
    reg(R_V1) -= 1;
  } while (kit::as_signed(reg(R_V1)) > 0);
  psp_store_u8(NET_LINK_STATE, MODE_MEMBER_LIST);
  reg(R_V0) = 0;
  KIT_RETURN();
  KIT_END();
}

// 0x088b1a04 netsess_flag_count_get: a0 destination byte -> v0 0.
KIT_BODY(netsess_flag_count_get) {
  KIT_ENTER(netsess_flag_count_get);
  psp_store_u8(reg(R_A0), psp_load_u8(NET_FLAGGED_MEMBER_COUNT));
  reg(R_V0) = 0;
  KIT_RETURN();
}

}  // namespace game::eboot
