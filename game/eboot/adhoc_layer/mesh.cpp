// The peer link mesh: every member slot opens one stream connection to every other (slot b
// connects to slot a < b on port 20000 + b, slot a listens there), then the datagram socket.
// The per-link state machine runs once per step of the layer's link state machine until every
// link is connected or failed. Runs on the game thread of the layer's update.
#include "game/kit/prelude.h"

#include "game/eboot/adhoc_layer/net_layer.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

namespace {

// The 9-word table of guest blocks of net_peer_links_update, indexed by the link state.
constexpr u32 PEER_LINK_STATES = 9;

constexpr f32 CONNECT_RETRY_DELAY = 1.0f;
constexpr f32 CONNECT_ATTEMPT_LIMIT = 10.0f;

f32 clock_of(u32 ctx) { return psp_load_float(ctx + NET_LAYER_CONTEXT_CLOCK); }
void set_link_state(u32 state) { psp_store_u32(kit::reg(R_S0) + NET_PEER_LINK_STATE, state); }

}  // namespace

// 0x088a73b8 net_peer_links_init: a0 context. Clears the link table and fills one record per
// slot: the own slot connected (6), slots below it waiting to connect (1), slots above it to
// listen (4). s3 context, s2 slot, s1 link record, s0 context + 16 x slot.
constexpr kit::frame_layout NET_PEER_LINKS_INIT_FRAME{32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_ENTRIES(net_peer_links_init, inner(0x088a7400));
KIT_BODY(net_peer_links_init) {
  KIT_BEGIN(net_peer_links_init);
  KIT_FRAME_OPEN(NET_PEER_LINKS_INIT_FRAME);
  kit::reg(R_S3) = kit::reg(R_A0);
  kit::reg(R_A0) = NET_PEER_LINKS;
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = NET_PEER_LINK_SIZE * NET_MAX_SLOTS;
  KIT_CALL_NOADDR(1, memset);
  kit::reg(R_S2) = 0;
  kit::reg(R_S1) = NET_PEER_LINKS;
  kit::reg(R_S0) = kit::reg(R_S3);
  if (psp_load_u8(kit::reg(R_S3) + NET_LAYER_CONTEXT_SLOT_COUNT) != 0) {
    KIT_LABEL(0x088a7400);  // one record
    do {
      kit::reg(R_A0) = kit::reg(R_S1) + NET_PEER_LINK_ADDRESS;
      kit::reg(R_A1) = kit::reg(R_S0) + NET_LAYER_CONTEXT_ADDRESSES;
      kit::reg(R_A2) = 16;
      KIT_CALL_NOADDR(2, memcpy);
      {
        const u32 own = psp_load_u8(kit::reg(R_S3) + NET_LAYER_CONTEXT_OWN_SLOT);
        const u32 clock = psp_load_u32(kit::reg(R_S3) + NET_LAYER_CONTEXT_CLOCK);
        if (kit::reg(R_S2) == own) {
          psp_store_u32(kit::reg(R_S1) + NET_PEER_LINK_STATE, 6);
        } else if (kit::slt(kit::reg(R_S2), own) != 0) {
          psp_store_u32(kit::reg(R_S1) + NET_PEER_LINK_STATE, 1);
          psp_store_u32(kit::reg(R_S1) + NET_PEER_LINK_ATTEMPT_TIME, clock);
        } else {
          psp_store_u32(kit::reg(R_S1) + NET_PEER_LINK_STATE, 4);
        }
        psp_store_u32(kit::reg(R_S1) + NET_PEER_LINK_START_TIME, clock);
        psp_store_u32(kit::reg(R_S1) + NET_PEER_LINK_SOCKET, 0xFFFFFFFFu);
      }
      kit::reg(R_S2) = kit::add(kit::reg(R_S2), 1);
      kit::reg(R_S1) = kit::add(kit::reg(R_S1), NET_PEER_LINK_SIZE);
      kit::reg(R_S0) = kit::add(kit::reg(R_S0), 16);
    } while (kit::slt(kit::reg(R_S2), psp_load_u8(kit::reg(R_S3) + NET_LAYER_CONTEXT_SLOT_COUNT)) != 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a748c net_peer_links_update: a0 context. One step of every link's state machine, each
// state's block reached through the game's table of block addresses; v0 = 1 when every link is
// settled (state 0, 6 or 8). s2 context, s1 slot, s0 link record, a2 the slot count at the loop
// head; the NetSocketAddress at sp+36, the last socket result at sp+56, the accepted peer's
// address at sp+20 and port at sp+62.
constexpr kit::frame_layout NET_PEER_LINKS_UPDATE_FRAME{64, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(net_peer_links_update, inner(0x088a74d0), inner(0x088a74fc), inner(0x088a7534), inner(0x088a7580),
            inner(0x088a7618), inner(0x088a764c), inner(0x088a76fc), resume(0x088a770c), inner(0x088a7710),
            inner(0x088a7738), inner(0x088a7770));
KIT_BODY(net_peer_links_update) {
  KIT_BEGIN(net_peer_links_update);
  KIT_FRAME_OPEN(NET_PEER_LINKS_UPDATE_FRAME);
  kit::reg(R_S2) = kit::reg(R_A0);
  psp_store_u16(kit::reg(R_S2) + NET_LAYER_CONTEXT_PTP_STATUS + NET_PTP_STATUS_REFRESH, 1);
  kit::reg(R_A0) = 0xFFFFFFFFu;
  kit::reg(R_A1) = kit::reg(R_S2) + NET_LAYER_CONTEXT_PTP_STATUS;
  KIT_CALL_NOADDR(1, net_socket_status);
  psp_store_u16(kit::reg(R_S2) + NET_LAYER_CONTEXT_PTP_STATUS + NET_PTP_STATUS_REFRESH, 0);
  kit::reg(R_S1) = 0;
  kit::reg(R_S0) = NET_PEER_LINKS;
  kit::reg(R_A2) = psp_load_u8(kit::reg(R_S2) + NET_LAYER_CONTEXT_SLOT_COUNT);
  if (kit::reg(R_A2) == 0) goto settled_check;
link_loop:
  KIT_LABEL(0x088a74d0);  // one link: its state's block
  if (psp_load_u32(kit::reg(R_S0) + NET_PEER_LINK_STATE) >= PEER_LINK_STATES) goto next_link;
  KIT_JUMP(psp_load_u32(PEER_LINK_STATE_TABLE + 4 * psp_load_u32(kit::reg(R_S0) + NET_PEER_LINK_STATE)));

  KIT_LABEL(0x088a74fc);  // state 1: wait a second before connecting
  if (psp_load_float(kit::reg(R_S0) + NET_PEER_LINK_ATTEMPT_TIME) + CONNECT_RETRY_DELAY < clock_of(kit::reg(R_S2))) {
    set_link_state(2);
    psp_store_float(kit::reg(R_S0) + NET_PEER_LINK_ATTEMPT_TIME, clock_of(kit::reg(R_S2)));
  }
  goto next_link;

  KIT_LABEL(0x088a7534);  // state 2: connect to the slot on port 20000 + own slot
  kit::reg(R_A0) = kit::reg(R_SP) + 36;
  kit::reg(R_A1) = kit::reg(R_S0) + NET_PEER_LINK_ADDRESS;
  kit::reg(R_A2) = 16;
  KIT_CALL_NOADDR(2, memcpy);
  psp_store_u16(kit::reg(R_SP) + 36 + NET_SOCKET_ADDRESS_REMOTE_PORT,
                kit::add(NET_STREAM_PORT_BASE, psp_load_u8(kit::reg(R_S2) + NET_LAYER_CONTEXT_OWN_SLOT)));
  psp_store_u16(kit::reg(R_SP) + 36 + NET_SOCKET_ADDRESS_LOCAL_PORT, 0);
  kit::reg(R_A0) = kit::reg(R_SP) + 36;
  KIT_CALL_NOADDR(3, net_stream_open);
  if (kit::as_signed(kit::reg(R_V0)) < 0) {
    set_link_state(7);
  } else {
    psp_store_u32(kit::reg(R_S0) + NET_PEER_LINK_SOCKET, kit::reg(R_V0));
    set_link_state(3);
  }
  goto next_link;

  KIT_LABEL(0x088a7580);  // state 3: connecting
  if (psp_load_float(kit::reg(R_S0) + NET_PEER_LINK_START_TIME) + psp_load_float(kit::reg(R_S2) + NET_LAYER_CONTEXT_ROUND_TIMEOUT) <
      clock_of(kit::reg(R_S2))) {
    set_link_state(7);
    goto next_link;
  }
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + NET_PEER_LINK_SOCKET);
  KIT_CALL_NOADDR(4, net_socket_connect);
  psp_store_u32(kit::reg(R_SP) + 56, kit::reg(R_V0));
  if (kit::reg(R_V0) == 0) {
    set_link_state(6);
    goto next_link;
  }
  if (kit::reg(R_V0) == 0xFFFFFFFFu &&
      clock_of(kit::reg(R_S2)) < psp_load_float(kit::reg(R_S0) + NET_PEER_LINK_ATTEMPT_TIME) + CONNECT_ATTEMPT_LIMIT) {
    goto next_link;  // still in progress
  }
  kit::reg(R_A0) = kit::reg(R_S0) + NET_PEER_LINK_SOCKET;
  KIT_CALL_NOADDR(5, net_socket_close);
  set_link_state(1);
  psp_store_float(kit::reg(R_S0) + NET_PEER_LINK_ATTEMPT_TIME, clock_of(kit::reg(R_S2)));
  goto next_link;

  KIT_LABEL(0x088a7618);  // state 4: listen on port 20000 + the peer's slot
  psp_store_u16(kit::reg(R_SP) + 36 + NET_SOCKET_ADDRESS_LOCAL_PORT, kit::add(NET_STREAM_PORT_BASE, kit::reg(R_S1)));
  kit::reg(R_A0) = kit::reg(R_SP) + 36;
  KIT_CALL_NOADDR(6, net_socket_listen);
  if (kit::as_signed(kit::reg(R_V0)) < 0) {
    set_link_state(7);
  } else {
    psp_store_u32(kit::reg(R_S0) + NET_PEER_LINK_SOCKET, kit::reg(R_V0));
    set_link_state(5);
  }
  goto next_link;

  KIT_LABEL(0x088a764c);  // state 5: listening; only the slot's own member is taken
  if (psp_load_float(kit::reg(R_S0) + NET_PEER_LINK_START_TIME) + psp_load_float(kit::reg(R_S2) + NET_LAYER_CONTEXT_ROUND_TIMEOUT) <
      clock_of(kit::reg(R_S2))) {
    set_link_state(7);
    goto next_link;
  }
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + NET_PEER_LINK_SOCKET);
  kit::reg(R_A1) = kit::reg(R_SP) + 20;
  kit::reg(R_A2) = kit::reg(R_SP) + 62;
  KIT_CALL_NOADDR(7, net_socket_accept);
  psp_store_u32(kit::reg(R_SP) + 56, kit::reg(R_V0));
  if (kit::reg(R_V0) == 0xFFFFFFFFu) goto next_link;  // nobody waiting
  if (kit::as_signed(kit::reg(R_V0)) < -1) {
    set_link_state(7);
    goto next_link;
  }
  if (psp_load_u8(kit::reg(R_S2) + NET_LAYER_CONTEXT_MODE) == 2) goto take_accepted;
  kit::reg(R_A0) = kit::reg(R_SP) + 20;
  kit::reg(R_A1) = kit::reg(R_S0) + NET_PEER_LINK_ADDRESS;
  kit::reg(R_A2) = 6;
  KIT_CALL_NOADDR(8, memcmp);
  if (kit::reg(R_V0) == 0) goto take_accepted;
  kit::reg(R_A0) = kit::reg(R_SP) + 56;  // another member: its connection is closed
  KIT_CALL_NOADDR(9, net_socket_close);
  goto next_link;
take_accepted:
  kit::reg(R_A0) = kit::reg(R_S0) + NET_PEER_LINK_SOCKET;
  KIT_CALL_NOADDR(10, net_socket_close);
  psp_store_u32(kit::reg(R_S0) + NET_PEER_LINK_SOCKET, psp_load_u32(kit::reg(R_SP) + 56));
  set_link_state(6);
  goto next_link;

  KIT_LABEL(0x088a76fc);  // state 7: failed; the socket is closed
  kit::reg(R_A0) = kit::reg(R_S0) + NET_PEER_LINK_SOCKET;
  KIT_CALL(0x088a7704, net_socket_close);
  set_link_state(8);
next_link:
  KIT_LABEL(0x088a7710);  // states 0, 6 and 8, and every block's end
  kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1);
  kit::reg(R_S0) = kit::add(kit::reg(R_S0), NET_PEER_LINK_SIZE);
  kit::reg(R_A2) = psp_load_u8(kit::reg(R_S2) + NET_LAYER_CONTEXT_SLOT_COUNT);
  if (kit::slt(kit::reg(R_S1), kit::reg(R_A2)) != 0) goto link_loop;
settled_check:
  KIT_LABEL(0x088a7738);  // every link settled?
  kit::reg(R_V0) = 1;
  for (u32 i = 0; i < psp_load_u8(kit::reg(R_S2) + NET_LAYER_CONTEXT_SLOT_COUNT); ++i) {
    const u32 state = psp_load_u32(NET_PEER_LINKS + NET_PEER_LINK_SIZE * i + NET_PEER_LINK_STATE);
    if (state != 0 && state != 6 && state != 8) {
      kit::reg(R_V0) = 0;
      break;
    }
  }
  KIT_LABEL(0x088a7770);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a7788 net_peer_links_connect_step: a0 context. Once every link is settled: failed links
// close their slots, connected ones hand their sockets to the context, and the datagram socket
// is opened on port 20001. v0 = 1 then, else 0. s4 context, s3 the update's result, s2 slot,
// s1 link record, s0 context + 4 x slot; the NetSocketAddress at sp+44.
constexpr kit::frame_layout NET_PEER_LINKS_CONNECT_STEP_FRAME{
    64, {{R_RA, 28}, {R_S4, 24}, {R_S3, 20}, {R_S2, 16}, {R_S1, 12}, {R_S0, 8}}};
KIT_ENTRIES(net_peer_links_connect_step, inner(0x088a77d0));
KIT_BODY(net_peer_links_connect_step) {
  KIT_BEGIN(net_peer_links_connect_step);
  KIT_FRAME_OPEN(NET_PEER_LINKS_CONNECT_STEP_FRAME);
  kit::reg(R_S4) = kit::reg(R_A0);
  KIT_CALL_NOADDR(1, net_peer_links_update);
  kit::reg(R_S3) = kit::reg(R_V0);
  if (kit::reg(R_S3) == 0) goto done;
  kit::reg(R_S2) = 0;
  kit::reg(R_S1) = NET_PEER_LINKS;
  kit::reg(R_S0) = kit::reg(R_S4);
  if (psp_load_u8(kit::reg(R_S4) + NET_LAYER_CONTEXT_SLOT_COUNT) != 0) {
    KIT_LABEL(0x088a77d0);  // one link
    do {
      if (psp_load_u32(kit::reg(R_S1) + NET_PEER_LINK_STATE) == 8) {
        kit::reg(R_A0) = kit::reg(R_S4);
        kit::reg(R_A1) = kit::reg(R_S2);
        kit::reg(R_A2) = 6;
        KIT_CALL_NOADDR(2, net_slot_set_state);
      } else if (psp_load_u32(kit::reg(R_S1) + NET_PEER_LINK_STATE) == 6) {
        psp_store_u32(kit::reg(R_S0) + NET_LAYER_CONTEXT_STREAM_SOCKETS, psp_load_u32(kit::reg(R_S1) + NET_PEER_LINK_SOCKET));
      }
      kit::reg(R_S2) = kit::add(kit::reg(R_S2), 1);
      kit::reg(R_S1) = kit::add(kit::reg(R_S1), NET_PEER_LINK_SIZE);
      kit::reg(R_S0) = kit::add(kit::reg(R_S0), 4);
    } while (kit::slt(kit::reg(R_S2), psp_load_u8(kit::reg(R_S4) + NET_LAYER_CONTEXT_SLOT_COUNT)) != 0);
  }
  psp_store_u16(kit::reg(R_SP) + 44 + NET_SOCKET_ADDRESS_LOCAL_PORT, NET_DATAGRAM_PORT);
  kit::reg(R_A0) = kit::reg(R_SP) + 44;
  KIT_CALL_NOADDR(3, net_pdp_open);
  psp_store_u32(kit::reg(R_S4) + NET_LAYER_CONTEXT_DATAGRAM_SOCKET, kit::reg(R_V0));
  kit::reg(R_V0) = 1;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
