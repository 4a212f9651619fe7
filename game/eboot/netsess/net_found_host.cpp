// Found-host notices: the two handlers that store a new member hand its record here, which goes
// to the lobby's found-host slot with session events 5 and 7; a member's empty message goes on to
// the departure handling. Only with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_link_state.h"
#include "game/kit/split_frame_close.h"

namespace game::eboot {
namespace {

constexpr u32 EVENT_HOST_FOUND = 5;
constexpr u32 EVENT_HOST_DATA = 7;

// 16-byte frame: ra at +12, s0 (the record) at +8.
constexpr kit::frame_layout PUBLISH_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};

// One step of the slot copy: a0 steps left, a1 destination, s0 source, two words each.
void copy_step() {
  psp_store_u32(reg(R_A1), psp_load_u32(reg(R_S0)));
  psp_store_u32(reg(R_A1) + 4, psp_load_u32(reg(R_S0) + 4));
  reg(R_S0) += 8;
  reg(R_A1) += 8;
  reg(R_A0) -= 1;
}

}  // namespace

// The publisher's body (two copies of one routine at two guest addresses): a record with an
// all-zero address changes nothing; ra is restored before the shared return.
#define NET_FOUND_HOST_PUBLISH(LOOP, RET)     \
  KIT_FRAME_OPEN(PUBLISH_FRAME);              \
  reg(R_S0) = reg(R_A0);                      \
  KIT_CALL_NOADDR(1, net_addr_is_set);        \
  if (reg(R_V0) != 0) {                       \
    reg(R_A0) = NET_MEMBER_SIZE / 8;          \
    reg(R_A1) = NET_FOUND_HOST;               \
    do {                                      \
      KIT_LABEL(LOOP);                        \
      copy_step();                            \
    } while (kit::as_signed(reg(R_A0)) > 0);  \
    reg(R_A0) = EVENT_HOST_FOUND;             \
    KIT_CALL_NOADDR(2, netsess_event_raise);  \
    reg(R_A0) = EVENT_HOST_DATA;              \
    KIT_CALL_NOADDR(3, netsess_event_raise);  \
  }                                           \
  KIT_FRAME_RELOAD_RA();      \
  KIT_LABEL(RET);                             \
  KIT_FRAME_CLOSE_AFTER_RA(); \
  KIT_RETURN()

// 0x088b12e8 net_found_host_publish: a0 a 200-byte NetMember, word-aligned.
KIT_ENTRIES(net_found_host_publish, inner(0x088b1310), inner(0x088b1344));
KIT_BODY(net_found_host_publish) {
  KIT_BEGIN(net_found_host_publish);
  NET_FOUND_HOST_PUBLISH(0x088b1310, 0x088b1344);
  KIT_END();
}

// 0x088b1350 net_found_host_publish_b: the same routine, called from the information answer.
KIT_ENTRIES(net_found_host_publish_b, inner(0x088b1378), inner(0x088b13ac));
KIT_BODY(net_found_host_publish_b) {
  KIT_BEGIN(net_found_host_publish_b);
  NET_FOUND_HOST_PUBLISH(0x088b1378, 0x088b13ac);
  KIT_END();
}

// 0x088b1584 net_host_lost_forward: every register passed on to the departure handling, which
// returns to our caller.
KIT_BODY(net_host_lost_forward) {
  KIT_ENTER(net_host_lost_forward);
  KIT_TAIL(netsess_peer_departed);
}

}  // namespace game::eboot
