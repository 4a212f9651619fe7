// The session host's side of a member's flag report (kind 28): checks, the stored flag, the
// recount with its kind-35 broadcast and session event 3, and always the flag reply (kind 29)
// whose flags word carries the result; and the member's handling of that reply. Only with the
// CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_link_state.h"
#include "game/eboot/netsess/net_message_builder.h"

namespace game::eboot {
namespace {

constexpr u32 KIND_FLAG_REPLY = 29;
constexpr u32 CODE_NOT_HOST = 0x8000;
constexpr u32 CODE_NOT_MEMBER = 0x8021;
constexpr u32 CODE_LIST_FIXING = 0x8031;
constexpr u32 STATE_LIST_FIXING = 5;
constexpr u32 EVENT_FLAGS_CHANGED = 3;
constexpr u32 ROSTER_FLAG_REPLY = 2;  // the roster's header record of the last flag reply

// The handler's 80-byte frame: the sender's slot at sp+0, the id at sp+8, the flag at sp+10, the
// header copy at sp+12, the kind-35 out record at sp+32, s0 at +64, s2 at +68, s1 (the code) at
// +72, ra at +76. The kind-29 out record reuses the header copy's place.
constexpr u32 HANDLER_FRAME = 80;
constexpr u32 ID_AT = 8;
constexpr u32 FLAG_AT = 10;
constexpr u32 HEADER_AT = 12;
constexpr u32 COUNT_OUT_AT = 32;

}  // namespace

// 0x088b1db0 netsess_on_flag: handles kind 28 on the session host.
constexpr kit::frame_layout NETSESS_ON_FLAG_FRAME{HANDLER_FRAME, {{R_RA, 76}, {R_S1, 72}, {R_S2, 68}, {R_S0, 64}}};
KIT_ENTRIES(netsess_on_flag);
KIT_BODY(netsess_on_flag) {
  KIT_BEGIN(netsess_on_flag);
  KIT_FRAME_OPEN(NETSESS_ON_FLAG_FRAME);
  KIT_CALL_NOADDR(1, netmsg_rx_buffer);
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = reg(R_SP);
  reg(R_A1) = 0;
  reg(R_A2) = 8;
  KIT_CALL_NOADDR(2, memset);
  reg(R_S1) = 0;
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(3, netsess_rx_sender_get);
  reg(R_A0) = reg(R_SP) + ID_AT;  // read, not used
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(4, netmsg_get_u16);
  reg(R_A0) = reg(R_SP) + FLAG_AT;
  reg(R_A1) = reg(R_V0);
  KIT_CALL_NOADDR(5, netmsg_get_u8);
  reg(R_A0) = reg(R_SP) + HEADER_AT;
  KIT_CALL_NOADDR(6, netsess_rx_header_get);
  if (psp_load_u8(reg(R_SP) + HEADER_AT + NET_PACKET_BUFFER_HEADER + NET_SESSION_HEADER_RESEND - NET_PACKET_BUFFER_HEADER) != 0) {
    // A resent report: whether the last reply already answered it changes nothing here.
    reg(R_A0) = ROSTER_FLAG_REPLY;
    reg(R_A1) = reg(R_SP);
    reg(R_A2) = reg(R_SP) + HEADER_AT;
    KIT_CALL_NOADDR(7, net_peer_record_matches);
  }
  if (psp_load_u8(NET_IS_HOST) == 0) {
    reg(R_S1) = CODE_NOT_HOST;
  } else {
    reg(R_A0) = reg(R_SP);
    KIT_CALL_NOADDR(8, netsess_member_missing);
    if (reg(R_V0) != 0) {
      reg(R_S1) = CODE_NOT_MEMBER;
    } else if (psp_load_u32(NET_SESSION_STATE) == STATE_LIST_FIXING) {
      reg(R_S1) = CODE_LIST_FIXING;
    }
  }
  if (reg(R_S1) == 0) {
    reg(R_A0) = reg(R_SP);
    reg(R_A1) = psp_load_u8(reg(R_SP) + FLAG_AT);
    KIT_CALL_NOADDR(9, netsess_member_check);
    reg(R_S1) = reg(R_V0) & 0xFFFF;
  }
  if (reg(R_S1) == 0) {
    reg(R_A0) = reg(R_SP);
    reg(R_A1) = psp_load_u8(reg(R_SP) + FLAG_AT);
    KIT_CALL_NOADDR(10, netsess_member_ready_set);
    KIT_CALL_NOADDR(11, netsess_ready_count);
    psp_store_u8(NET_FLAGGED_MEMBER_COUNT, reg(R_V0));
    reg(R_A0) = reg(R_SP) + COUNT_OUT_AT;
    reg(R_A1) = psp_load_u8(NET_FLAGGED_MEMBER_COUNT);
    KIT_CALL_NOADDR(12, netmsg_send_flag_count);
    reg(R_A0) = EVENT_FLAGS_CHANGED;
    KIT_CALL_NOADDR(13, netsess_event_raise);
  }
  reg(R_A0) = reg(R_SP) + HEADER_AT;
  reg(R_A1) = reg(R_SP);
  reg(R_A2) = reg(R_S1);
  KIT_CALL_NOADDR(14, netmsg_send_flag_reply);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b1f2c netmsg_send_flag_reply: a0 out record, a1 the sender's address (s2), a2 the code
// (s3) -> v0 the send's result. A reply that went out becomes header record 2 of the sender's
// roster entry.
KIT_ENTRIES(netmsg_send_flag_reply, inner(0x088b1fb0), inner(0x088b1fe4), inner(0x088b1fe8));
KIT_BODY(netmsg_send_flag_reply) {
  KIT_BEGIN(netmsg_send_flag_reply);
  NETMSG_BUILDER_BEGIN();
  NETMSG_BUILDER_START(1, reg(R_S2), KIND_FLAG_REPLY);
  KIT_CALL_NOADDR_WITH(1, netmsg_set_flags, kit::reg(R_S1), reg(R_S3));
  NETMSG_BUILDER_SEND(0x088b1fb0);  // netmsg_send_flag_reply_loop
  if (reg(R_V0) == 0) {
    reg(R_A0) = ROSTER_FLAG_REPLY;
    reg(R_A1) = reg(R_S2);
    reg(R_A2) = reg(R_SP);
    KIT_CALL_NOADDR(2, net_peer_record_store);
    reg(R_V0) = 0;
  }
  KIT_LABEL(0x088b1fe4);  // netmsg_send_flag_reply_out
  NETMSG_BUILDER_OUT(0x088b1fe8);
  KIT_END();
}

// 0x088b1da8 netsess_on_flag_reply: handles kind 29 on the member; the answer completes the
// pending kind-28 request.
KIT_BODY(netsess_on_flag_reply) {
  KIT_ENTER(netsess_on_flag_reply);
  reg(R_A0) = 0;
  KIT_TAIL(netsess_message_done);
}

}  // namespace game::eboot
