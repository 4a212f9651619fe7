// The member list message, kind 32: the session host sends each member the final list (the
// addressee's own index, the count and the member records with their list indices), and a
// member stores what it receives by the index each entry carries and sets the list-received
// byte. Only with the CPU token.
#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/net_member_list.h"

#include "game/eboot/netsess/net_link_state.h"
#include "game/eboot/netsess/net_message_builder.h"

namespace game::eboot {
namespace {

constexpr u32 KIND_MEMBER_LIST = 32;
constexpr u32 LIST_RECORDS = 4;    // 4 NetMember

}  // namespace

// 0x088b2854 netmsg_send_member_list: a0 out record, a1 the addressee's address (s2), a2 the
// list head (s3), a3 the first of the head's count of records (s4) -> v0 the send's result. The
// entry index lives in s5.
KIT_ENTRIES(netmsg_send_member_list, inner(0x088b28d4), inner(0x088b293c), inner(0x088b2964));
KIT_BODY(netmsg_send_member_list) {
  KIT_BEGIN(netmsg_send_member_list);
  NETMSG_BUILDER_BEGIN();
  NETMSG_BUILDER_START(1, reg(R_S2), KIND_MEMBER_LIST);
  KIT_CALL_NOADDR_WITH(1, netmsg_put_u8, kit::reg(R_S1), psp_load_u8(reg(R_S3) + NET_MEMBER_LIST_OWN_INDEX));
  KIT_CALL_NOADDR_WITH(2, netmsg_put_u8, kit::reg(R_S1), psp_load_u8(reg(R_S3) + NET_MEMBER_LIST_COUNT));
  reg(R_S5) = 0;
  while (reg(R_S5) < psp_load_u8(reg(R_S3) + NET_MEMBER_LIST_COUNT)) {  // the count read again each time
    KIT_LABEL(0x088b28d4);  // netmsg_send_member_list_entries
    KIT_CALL_NOADDR_WITH(3, netmsg_put_u8, kit::reg(R_S1), psp_load_u8(reg(R_S4) + NET_MEMBER_SIZE * reg(R_S5) + NET_MEMBER_LIST_INDEX));
    KIT_CALL_NOADDR_WITH(4, netmsg_put_blob8, kit::reg(R_S1), reg(R_S4) + NET_MEMBER_SIZE * reg(R_S5));
    KIT_CALL_NOADDR_WITH(5, netmsg_put_var18, kit::reg(R_S1), reg(R_S4) + NET_MEMBER_SIZE * reg(R_S5) + NET_MEMBER_SMALL);
    KIT_CALL_NOADDR_WITH(6, netmsg_put_var160, kit::reg(R_S1), reg(R_S4) + NET_MEMBER_SIZE * reg(R_S5) + NET_MEMBER_LARGE);
    reg(R_S5) += 1;
  }
  NETMSG_BUILDER_SEND(0x088b293c);
  NETMSG_BUILDER_OUT(0x088b2964);  // netmsg_send_member_list_out_loop, then the return
  KIT_END();
}

// 0x088b29a4 netsess_on_member_list: handles received kind 32. Records are placed by the index
// each entry carries; an index of 4 or more would name a record past the list, so such an
// entry is read into a scratch record and dropped. 224-byte frame: the entry's index byte at
// sp+0, the scratch NetMember at sp+8, s2 (the record) at +212, s1 (entry count so far) at +216,
// s0 (the cursor) at +220, ra at +208.
constexpr kit::frame_layout NETSESS_ON_MEMBER_LIST_FRAME{224, {{R_RA, 208}, {R_S2, 212}, {R_S1, 216}, {R_S0, 220}}};
KIT_ENTRIES(netsess_on_member_list, inner(0x088b29f4), inner(0x088b2a88));
KIT_BODY(netsess_on_member_list) {
  KIT_BEGIN(netsess_on_member_list);
  KIT_FRAME_OPEN(NETSESS_ON_MEMBER_LIST_FRAME);
  KIT_CALL_NOADDR(1, netmsg_rx_buffer);
  reg(R_A0) = NET_RECEIVED_LIST + NET_MEMBER_LIST_OWN_INDEX;
  reg(R_A1) = reg(R_V0);
  KIT_CALL_NOADDR(2, netmsg_get_u8);
  reg(R_A0) = NET_RECEIVED_LIST + NET_MEMBER_LIST_COUNT;
  reg(R_A1) = reg(R_V0);
  KIT_CALL_NOADDR(3, netmsg_get_u8);
  reg(R_S0) = reg(R_V0);
  reg(R_S1) = 0;
  while (reg(R_S1) < psp_load_u8(NET_RECEIVED_LIST + NET_MEMBER_LIST_COUNT)) {
    KIT_LABEL(0x088b29f4);  // netsess_on_member_list_entries
    reg(R_A0) = reg(R_SP);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(4, netmsg_get_u8);
    reg(R_S0) = reg(R_V0);
    {
      const u32 index = psp_load_u8(reg(R_SP));
      reg(R_S2) = index < NET_MEMBER_SLOTS ? NET_RECEIVED_LIST + LIST_RECORDS + NET_MEMBER_SIZE * index
                                           : reg(R_SP) + 8;
      psp_store_u8(reg(R_S2) + NET_MEMBER_LIST_INDEX, index);
    }
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(5, netmsg_get_addr);
    reg(R_A0) = reg(R_S2) + NET_MEMBER_SMALL;
    reg(R_A1) = reg(R_V0);
    KIT_CALL_NOADDR(6, netmsg_get_var18);
    reg(R_A0) = reg(R_S2) + NET_MEMBER_LARGE;
    reg(R_A1) = reg(R_V0);
    KIT_CALL_NOADDR(7, netmsg_get_var160);
    reg(R_S0) = reg(R_V0);
    reg(R_S1) += 1;
  }
  KIT_LABEL(0x088b2a88);  // netsess_on_member_list_done
  psp_store_u8(NET_LIST_RECEIVED, 1);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
