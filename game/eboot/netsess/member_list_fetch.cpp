// The member list fetch for the lobby: a host asking for its own session gets its member table
// at once; any other fetch is a member-list request to the session's host, whose reply fills the
// fetched list later. And the copy-outs of the fetched list and of the last reported station
// and count. Only with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_session_work.h"

namespace game::eboot {
// 0x088b3de4 netsess_member_list_fetch: a0 the target's address (s0), a1 callback (s1), a2 user
// word (s2) -> v0 0. A sent request's callback belongs to its pending request. Frame 48: the
// header copy at +16, s0 +36, s1 +40, s2 +44, ra +12.
constexpr kit::frame_layout NETSESS_MEMBER_LIST_FETCH_FRAME{48, {{R_RA, 12}, {R_S2, 44}, {R_S1, 40}, {R_S0, 36}}};
KIT_ENTRIES(netsess_member_list_fetch);
KIT_BODY(netsess_member_list_fetch) {
  KIT_BEGIN(netsess_member_list_fetch);
  KIT_FRAME_OPEN(NETSESS_MEMBER_LIST_FETCH_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_A0) = NETWORK_FETCHED_LIST;
  reg(R_A1) = 0;
  reg(R_A2) = NET_LIST_RECORDS_SIZE;
  KIT_CALL_NOADDR(1, memset);
  if (psp_load_u8(NET_IS_HOST) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = NET_LOBBY_STATE;
    KIT_CALL_NOADDR(2, net_addr_differs);
    if (reg(R_V0) != 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(3, net_addr_is_set);
      reg(R_V0) = reg(R_V0) == 0 ? 0 : 1;
    }
    if (reg(R_V0) == 0) {  // the own session: the member table now
      KIT_CALL_NOADDR(4, netsess_member_count);
      psp_store_u8(NETWORK_FETCHED_COUNT, reg(R_V0));
      reg(R_A0) = NETWORK_FETCHED_LIST;
      reg(R_A1) = NET_HOST_MEMBERS;
      reg(R_A2) = NET_LIST_RECORDS_SIZE;
      KIT_CALL_NOADDR(5, memcpy);
      reg(R_A0) = 0;
      goto report;
    }
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, net_addr_is_set);
  reg(R_A0) = NET_CODE_EMPTY_TARGET;
  if (reg(R_V0) == 0) goto report;
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(7, netsess_member_not_live);
  reg(R_A0) = NET_CODE_NO_PEER;
  if (reg(R_V0) != 0) goto report;
  KIT_CALL_NOADDR(8, netsess_pending_free_count);
  reg(R_A0) = NET_CODE_NO_PENDING;
  if (reg(R_V0) == 0) goto report;
  reg(R_A0) = reg(R_SP) + 16;
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(9, netsess_send_list_request);
  reg(R_A0) = NET_CODE_NOT_SENT;
  if (psp_load_u8(reg(R_SP) + 16 + NET_SESSION_HEADER_CODE) == 0) goto report;
  reg(R_A0) = reg(R_SP) + 16;
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S2);
  KIT_CALL_NOADDR(10, netsess_pending_open);
  goto out;
report:
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S2);
  KIT_CALL_NOADDR(11, netsess_report_result);
out:
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b3f60 netsess_fetched_list_copy: a0 the count byte, a1 800 bytes -> v0 0. The count is
// the stored one, not the records copied. Frame 16: the slot in s0 (+0), the destination in s1
// (+4), ra at +12.
constexpr kit::frame_layout NETSESS_FETCHED_LIST_COPY_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(netsess_fetched_list_copy);
KIT_BODY(netsess_fetched_list_copy) {
  KIT_BEGIN(netsess_fetched_list_copy);
  KIT_FRAME_OPEN(NETSESS_FETCHED_LIST_COPY_FRAME);
  psp_store_u8(reg(R_A0), psp_load_u8(NETWORK_FETCHED_COUNT));
  reg(R_S1) = reg(R_A1);
  for (reg(R_S0) = 0; reg(R_S0) < NET_TABLE_SLOTS; reg(R_S0) += 1) {
    reg(R_A0) = NETWORK_FETCHED_LIST + NET_MEMBER_SIZE * reg(R_S0);
    KIT_CALL_NOADDR(1, net_addr_is_set);
    if (reg(R_V0) == 0) continue;
    for (u32 k = 0; k < NET_MEMBER_SIZE; ++k) {
      psp_store_u8(reg(R_S1) + k, psp_load_u8(NETWORK_FETCHED_LIST + NET_MEMBER_SIZE * reg(R_S0) + k));
    }
    reg(R_S1) += NET_MEMBER_SIZE;
  }
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b3ffc netsess_count_report_copy: a0 8 bytes, a1 a byte -> v0 0.
KIT_BODY(netsess_count_report_copy) {
  KIT_ENTER(netsess_count_report_copy);
  for (u32 k = 0; k < NET_ADDRESS_RECORD_SIZE; ++k) psp_store_u8(reg(R_A0) + k, psp_load_u8(NETWORK_REPORTED_ADDRESS + k));
  psp_store_u8(reg(R_A1), psp_load_u8(NETWORK_REPORTED_COUNT));
  reg(R_V0) = 0;
  KIT_RETURN();
}

}  // namespace game::eboot
