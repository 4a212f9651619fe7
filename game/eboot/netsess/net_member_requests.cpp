// The lobby's member-flag and member-list requests: the own flag set at once on the session
// host (with the recount and its broadcast) or through job 10 on a member; the host's member-
// list job (slot 5, session state 5); and the member's wait for the list (slot 6). Refusals are
// reported through the callback before the request returns. Only with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_link_state.h"

namespace game::eboot {
namespace {

constexpr u32 CODE_NOT_HOST = 0x8004;
constexpr u32 CODE_BUSY = 0x8005;
constexpr u32 CODE_HOST_NOT_LIVE = 0x8007;
constexpr u32 CODE_WRONG_STATE = 0x8021;
constexpr u32 CODE_LIST_FIXING = 0x8031;
constexpr u32 CODE_OWN_FLAG_UNSET = 0x8033;
constexpr u32 STATE_LIST_FIXING = 5;
constexpr u32 EVENT_FLAGS_CHANGED = 3;

// The requests' 40-byte frame: the out record at sp+0, s2 at +24, s1 (callback) at +28, s0
// (argument) at +32, ra at +36.
constexpr kit::frame_layout MEMBER_REQUEST_FRAME{40, {{R_RA, 36}, {R_S0, 32}, {R_S1, 28}, {R_S2, 24}}};

}  // namespace

// 0x088b1708 netsess_flag_begin: a0 flag (s2, low byte), a1 callback (s1), a2 argument (s0)
// -> v0 0.
KIT_ENTRIES(netsess_flag_begin);
KIT_BODY(netsess_flag_begin) {
  KIT_BEGIN(netsess_flag_begin);
  KIT_FRAME_OPEN(MEMBER_REQUEST_FRAME);
  reg(R_S2) = reg(R_A0) & 0xFF;
  reg(R_S1) = reg(R_A1);
  reg(R_S0) = reg(R_A2);
  reg(R_V1) = psp_load_u32(NET_SESSION_STATE);
  if (reg(R_V1) == 0 || reg(R_V1) == 1 || reg(R_V1) == 3 || reg(R_V1) == 4) {
    KIT_CALL_NOADDR_WITH(1, netsess_report_result, CODE_WRONG_STATE, reg(R_S1), reg(R_S0));
  } else if (reg(R_V1) == STATE_LIST_FIXING) {
    KIT_CALL_NOADDR_WITH(2, netsess_report_result, CODE_LIST_FIXING, reg(R_S1), reg(R_S0));
  } else if (psp_load_u8(NET_IS_HOST) != 0) {
    reg(R_A0) = NET_LOBBY_STATE;
    KIT_CALL_NOADDR(3, netsess_member_check);
    if ((reg(R_V0) & 0xFFFF) == 0) {
      reg(R_A0) = NET_LOBBY_STATE;
      reg(R_A1) = reg(R_S2);
      KIT_CALL_NOADDR(4, netsess_member_ready_set);
    }
    KIT_CALL_NOADDR(5, netsess_ready_count);
    psp_store_u8(NET_FLAGGED_MEMBER_COUNT, reg(R_V0));
    reg(R_A0) = reg(R_SP);
    reg(R_A1) = psp_load_u8(NET_FLAGGED_MEMBER_COUNT);
    KIT_CALL_NOADDR(6, netmsg_send_flag_count);
    reg(R_A0) = EVENT_FLAGS_CHANGED;
    KIT_CALL_NOADDR(7, netsess_event_raise);
    KIT_CALL_NOADDR_WITH(8, netsess_report_result, 0, reg(R_S1), reg(R_S0));
  } else {
    reg(R_A0) = NET_SESSION_STATUS;  // the session host's address
    KIT_CALL_NOADDR(9, netsess_member_not_live);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(10, netsess_report_result, CODE_HOST_NOT_LIVE, reg(R_S1), reg(R_S0));
    } else {
      psp_store_u8(NET_FLAG_REQUESTED, reg(R_S2));
      reg(R_A0) = 10;
      reg(R_A1) = netjob_flag_step::address;
      reg(R_A2) = reg(R_S1);
      reg(R_A3) = reg(R_S0);
      KIT_CALL_NOADDR(11, netsess_op_start);
      if (reg(R_V0) != 0) {
        KIT_CALL_NOADDR_WITH(12, netsess_report_result, CODE_BUSY, reg(R_S1), reg(R_S0));
      }
    }
  }
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b1888 netsess_member_list_begin: a0 callback (s1), a1 argument (s0) -> v0 0. Only on the
// session host with its own flag set; the state becomes 5 once slot 5 is claimed.
KIT_ENTRIES(netsess_member_list_begin);
KIT_BODY(netsess_member_list_begin) {
  KIT_BEGIN(netsess_member_list_begin);
  KIT_FRAME_OPEN(MEMBER_REQUEST_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  if (psp_load_u8(NET_IS_HOST) == 0) {
    KIT_CALL_NOADDR_WITH(1, netsess_report_result, CODE_NOT_HOST, reg(R_S1), reg(R_S0));
    goto done;
  }
  if (psp_load_u32(NET_SESSION_STATE) == STATE_LIST_FIXING) {
    KIT_CALL_NOADDR_WITH(2, netsess_report_result, CODE_LIST_FIXING, reg(R_S1), reg(R_S0));
    goto done;
  }
  reg(R_A0) = NET_LOBBY_STATE;
  KIT_CALL_NOADDR(3, netsess_member_ready_get);
  if (reg(R_V0) == 0) {
    KIT_CALL_NOADDR_WITH(4, netsess_report_result, CODE_OWN_FLAG_UNSET, reg(R_S1), reg(R_S0));
    goto done;
  }
  reg(R_A0) = 5;
  reg(R_A1) = netjob_member_list_step::address;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S0);
  KIT_CALL_NOADDR(5, netsess_op_start);
  if (reg(R_V0) != 0) {
    KIT_CALL_NOADDR_WITH(6, netsess_report_result, CODE_BUSY, reg(R_S1), reg(R_S0));
    goto done;
  }
  reg(R_A0) = STATE_LIST_FIXING;
  KIT_CALL_NOADDR(7, netsess_state_set);
done:
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b1968 netsess_member_list_wait_begin: a0 callback (s1), a1 argument (s0) -> v0 0; job 6.
KIT_ENTRIES(netsess_member_list_wait_begin);
KIT_BODY(netsess_member_list_wait_begin) {
  KIT_BEGIN(netsess_member_list_wait_begin);
  KIT_FRAME_OPEN(MEMBER_REQUEST_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  reg(R_A0) = 6;
  reg(R_A1) = netsess_list_wait_job::address;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S0);
  KIT_CALL_NOADDR(1, netsess_op_start);
  if (reg(R_V0) != 0) {
    KIT_CALL_NOADDR_WITH(2, netsess_report_result, CODE_BUSY, reg(R_S1), reg(R_S0));
  }
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
