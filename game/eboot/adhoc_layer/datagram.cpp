// The ad hoc layer's datagram path: small messages wait in the datagram send queue and go out
// as one broadcast packet per flush (always looped back to the own member); received datagrams
// are attributed to their sender by address, checked for its epoch byte and a rising sequence
// number, and appended whole to the kind-2 receive queue. Runs on the game thread.
#include "game/kit/prelude.h"

#include "game/eboot/adhoc_layer/net_layer.h"

namespace game::eboot {

namespace {

constexpr u32 DATAGRAM_ROOM = 249;  // 255 minus the packet header

}  // namespace

// 0x088a7a68 net_send_queue_append: a0 context, a1 message. v0 = its length, or -2 (error 2
// noted, message dropped) when the datagram send queue is full. s1 message, s0 the queue.
constexpr kit::frame_layout NET_SEND_QUEUE_APPEND_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(net_send_queue_append) {
  KIT_BEGIN(net_send_queue_append);
  KIT_FRAME_OPEN(NET_SEND_QUEUE_APPEND_FRAME);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S0) = NET_DGRAM_SEND_QUEUE;
  kit::reg(R_A2) = kit::add(psp_load_u32(kit::reg(R_S0) + NET_BYTE_QUEUE_USED), psp_load_u8(kit::reg(R_S1)));
  if (kit::slt(psp_load_u32(kit::reg(R_S0) + NET_BYTE_QUEUE_CAPACITY), kit::reg(R_A2)) != 0) {
    kit::reg(R_A1) = 2;
    KIT_CALL_NOADDR(1, net_error_note);
  } else {
    kit::reg(R_A0) = kit::add(psp_load_u32(kit::reg(R_S0) + NET_BYTE_QUEUE_BUFFER), psp_load_u32(kit::reg(R_S0) + NET_BYTE_QUEUE_USED));
    kit::reg(R_A1) = kit::reg(R_S1);
    kit::reg(R_A2) = psp_load_u8(kit::reg(R_S1));
    KIT_CALL_NOADDR(2, memcpy);
    kit::reg(R_V0) = psp_load_u8(kit::reg(R_S1));
    psp_store_u32(kit::reg(R_S0) + NET_BYTE_QUEUE_USED, kit::add(psp_load_u32(kit::reg(R_S0) + NET_BYTE_QUEUE_USED), kit::reg(R_V0)));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a7860 net_send_flush: a0 context. Packs whole messages from the datagram send queue into
// one packet (flags 3), stamps it with the own epoch byte and the next sequence number,
// broadcasts it when another member still needs datagrams (a slot not in state 0, 5 or 6) and
// always loops the messages back. v0 = the queue bytes taken. s5 context, s0 send queue, s6
// scratch packet, s1 write position (slot index in the need scan), s2 length, s3 room, s4 taken,
// s7 need flag; the next message's header copy at sp+60.
constexpr kit::frame_layout NET_SEND_FLUSH_FRAME{
    64, {{R_RA, 44}, {R_S7, 40}, {R_S6, 36}, {R_S5, 32}, {R_S4, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_ENTRIES(net_send_flush, inner(0x088a78b0), inner(0x088a78f0), inner(0x088a7924), resume(0x088a7968),
            inner(0x088a7984));
KIT_BODY(net_send_flush) {
  KIT_BEGIN(net_send_flush);
  KIT_FRAME_OPEN(NET_SEND_FLUSH_FRAME);
  kit::reg(R_S5) = kit::reg(R_A0);
  kit::reg(R_S0) = NET_DGRAM_SEND_QUEUE;
  kit::reg(R_S7) = 0;
  kit::reg(R_S1) = 0;
  KIT_LABEL(0x088a78b0);  // the need scan
  while (kit::reg(R_S1) < psp_load_u8(kit::reg(R_S5) + NET_LAYER_CONTEXT_SLOT_COUNT)) {
    if (kit::reg(R_S1) != psp_load_u8(kit::reg(R_S5) + NET_LAYER_CONTEXT_OWN_SLOT)) {
      const u32 state = psp_load_u8(kit::reg(R_S5) + NET_LAYER_CONTEXT_SLOT_STATES + kit::reg(R_S1));
      if (state != 0 && state != 5 && state != 6) {
        kit::reg(R_S7) = 1;
        break;
      }
    }
    kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1);
  }
  KIT_LABEL(0x088a78f0);  // the packet's start
  kit::reg(R_S6) = NET_SCRATCH_PACKET;
  psp_store_u8(kit::reg(R_S6) + NET_PACKET_HEADER_FLAGS, 3);
  psp_store_u8(kit::reg(R_S6) + NET_PACKET_HEADER_SENDER, psp_load_u8(kit::reg(R_S5) + NET_LAYER_CONTEXT_OWN_SLOT));
  kit::reg(R_S2) = NET_PACKET_HEADER_SIZE;
  kit::reg(R_S3) = DATAGRAM_ROOM;
  kit::reg(R_S4) = 0;
  kit::reg(R_S1) = kit::reg(R_S6) + NET_PACKET_HEADER_SIZE;
  KIT_LABEL(0x088a7924);  // the message loop
  while (kit::slt(0, kit::reg(R_S3)) != 0 &&
         kit::slt(kit::reg(R_S4), psp_load_u32(kit::reg(R_S0) + NET_BYTE_QUEUE_USED)) != 0) {
    for (u32 k = 0; k < 4; ++k) {
      psp_store_u8(kit::reg(R_SP) + 60 + k,
                   psp_load_u8(psp_load_u32(kit::reg(R_S0) + NET_BYTE_QUEUE_BUFFER) + kit::reg(R_S4) + k));
    }
    if (kit::slt(kit::reg(R_S3), psp_load_u8(kit::reg(R_SP) + 60)) != 0) break;
    kit::reg(R_A0) = kit::reg(R_S1);
    kit::reg(R_A1) = kit::add(psp_load_u32(kit::reg(R_S0) + NET_BYTE_QUEUE_BUFFER), kit::reg(R_S4));
    kit::reg(R_A2) = psp_load_u8(kit::reg(R_SP) + 60);
    KIT_CALL(0x088a7960, memcpy);
    {
      const u32 m = psp_load_u8(kit::reg(R_SP) + 60);
      kit::reg(R_S3) = kit::sub(kit::reg(R_S3), m);
      kit::reg(R_S2) = kit::add(kit::reg(R_S2), m);
      kit::reg(R_S4) = kit::add(kit::reg(R_S4), m);
      kit::reg(R_S1) = kit::add(kit::reg(R_S1), m);
    }
  }
  KIT_LABEL(0x088a7984);  // the packet's finish, unless it is empty
  kit::reg(R_V0) = 0;
  if (kit::reg(R_S2) != NET_PACKET_HEADER_SIZE) {
    {
      const u32 own = psp_load_u8(kit::reg(R_S5) + NET_LAYER_CONTEXT_OWN_SLOT);
      const u32 seq = kit::reg(R_S5) + NET_LAYER_CONTEXT_SEQUENCES + 2 * own;
      psp_store_u8(kit::reg(R_S6) + NET_PACKET_HEADER_EPOCH, psp_load_u8(kit::reg(R_S5) + NET_LAYER_CONTEXT_EPOCHS + own));
      psp_store_u16(seq, kit::add(psp_load_u16(seq), 1) & 0xFFFF);
      kit::reg(R_A0) = psp_load_u16(seq);
    }
    KIT_CALL_NOADDR(1, net_swap16);
    psp_store_u16(kit::reg(R_S6) + NET_PACKET_HEADER_SEQUENCE, kit::reg(R_V0));
    psp_store_u8(kit::reg(R_S6) + NET_PACKET_HEADER_LENGTH, kit::reg(R_S2));
    if (kit::reg(R_S7) != 0) {
      kit::reg(R_A0) = psp_load_u32(kit::reg(R_S5) + NET_LAYER_CONTEXT_DATAGRAM_SOCKET);
      kit::reg(R_A1) = NET_BROADCAST_ADDRESS;
      kit::reg(R_A2) = NET_DATAGRAM_PORT;
      kit::reg(R_A3) = kit::reg(R_S6);
      kit::reg(R_T0) = kit::reg(R_S2);
      KIT_CALL_NOADDR(2, net_pdp_send);
      psp_store_u32(kit::reg(R_S5) + NET_LAYER_CONTEXT_DGRAM_SENT, kit::add(psp_load_u32(kit::reg(R_S5) + NET_LAYER_CONTEXT_DGRAM_SENT), kit::reg(R_S2)));
    }
    kit::reg(R_A0) = kit::reg(R_S5);
    kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + NET_BYTE_QUEUE_BUFFER);
    kit::reg(R_A2) = kit::reg(R_S4);
    kit::reg(R_A3) = 3;
    KIT_CALL_NOADDR(3, net_loopback_packet);
    if (kit::slt(0, kit::sub(psp_load_u32(kit::reg(R_S0) + NET_BYTE_QUEUE_USED), kit::reg(R_S4))) != 0) {
      kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + NET_BYTE_QUEUE_BUFFER);
      kit::reg(R_A1) = kit::add(kit::reg(R_A0), kit::reg(R_S4));
      kit::reg(R_A2) = kit::sub(psp_load_u32(kit::reg(R_S0) + NET_BYTE_QUEUE_USED), kit::reg(R_S4));
      KIT_CALL_NOADDR(4, memmove);
    }
    psp_store_u32(kit::reg(R_S0) + NET_BYTE_QUEUE_USED, kit::sub(psp_load_u32(kit::reg(R_S0) + NET_BYTE_QUEUE_USED), kit::reg(R_S4)));
    kit::reg(R_V0) = kit::reg(R_S4);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a7af0 net_packet_sequence_check: a0 context, a1 packet header. v0 = 0 to accept, -1 to
// drop: another member's packet needs its epoch byte and a sequence number above the latest.
// s2 context, s1 header, s0 sender slot.
constexpr kit::frame_layout NET_PACKET_SEQUENCE_CHECK_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(net_packet_sequence_check) {
  KIT_BEGIN(net_packet_sequence_check);
  KIT_FRAME_OPEN(NET_PACKET_SEQUENCE_CHECK_FRAME);
  kit::reg(R_S2) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S0) = psp_load_u8(kit::reg(R_S1) + NET_PACKET_HEADER_SENDER);
  kit::reg(R_V0) = 0;
  if (kit::reg(R_S0) >= psp_load_u8(kit::reg(R_S2) + NET_LAYER_CONTEXT_SLOT_COUNT)) goto done;
  if (kit::reg(R_S0) == psp_load_u8(kit::reg(R_S2) + NET_LAYER_CONTEXT_OWN_SLOT)) goto done;
  kit::reg(R_V0) = 0xFFFFFFFFu;
  if (psp_load_u8(kit::reg(R_S1) + NET_PACKET_HEADER_EPOCH) != psp_load_u8(kit::reg(R_S2) + NET_LAYER_CONTEXT_EPOCHS + kit::reg(R_S0))) {
    goto done;
  }
  kit::reg(R_A0) = psp_load_u16(kit::reg(R_S1) + NET_PACKET_HEADER_SEQUENCE);
  KIT_CALL_NOADDR(1, psp_func_088AD0F0);
  if (kit::reg(R_V0) <= psp_load_u16(kit::reg(R_S2) + NET_LAYER_CONTEXT_SEQUENCES + 2 * kit::reg(R_S0))) {
    kit::reg(R_V0) = 0xFFFFFFFFu;
    goto done;
  }
  if (psp_load_u32(kit::reg(R_S2) + NET_LAYER_CONTEXT_SEQUENCE_SUMS + 4 * kit::reg(R_S0)) < 0xFFFEFFFFu) {
    const u32 count = kit::reg(R_S2) + NET_LAYER_CONTEXT_DGRAM_ACCEPTED + 4 * kit::reg(R_S0);
    psp_store_u32(count, kit::add(psp_load_u32(count), 1));
  }
  psp_store_u16(kit::reg(R_S2) + NET_LAYER_CONTEXT_SEQUENCES + 2 * kit::reg(R_S0), kit::reg(R_V0));
  kit::reg(R_V0) = 0;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a7bdc net_datagram_receive: a0 context. Reads every waiting datagram; one from a member
// whose header describes exactly the bytes received and whose sequence check passes is appended
// to the kind-2 receive queue. v0 = 0 when none is left, -3 on a receive error (error 3), -4
// when the kind-2 queue is full (error 4). s3 context, s0 the receive record, s2 slot index,
// s1 context + 16 x slot; the source address at sp+40, the header copy at sp+56, the source
// port at sp+62.
constexpr kit::frame_layout NET_DATAGRAM_RECEIVE_FRAME{
    64, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_ENTRIES(net_datagram_receive, inner(0x088a7c00), inner(0x088a7c80), inner(0x088a7cf4), inner(0x088a7cf8),
            inner(0x088a7da4), inner(0x088a7da8));
KIT_BODY(net_datagram_receive) {
  KIT_BEGIN(net_datagram_receive);
  KIT_FRAME_OPEN(NET_DATAGRAM_RECEIVE_FRAME);
  kit::reg(R_S3) = kit::reg(R_A0);
  kit::reg(R_S0) = NET_DGRAM_RECV_RECORD;
next_datagram:
  KIT_LABEL(0x088a7c00);  // one datagram
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S3) + NET_LAYER_CONTEXT_DATAGRAM_SOCKET);
  kit::reg(R_A1) = kit::reg(R_SP) + 40;
  kit::reg(R_A2) = kit::reg(R_SP) + 62;
  kit::reg(R_A3) = psp_load_u32(kit::reg(R_S0) + NET_BYTE_QUEUE_BUFFER);
  kit::reg(R_T0) = psp_load_u32(kit::reg(R_S0) + NET_BYTE_QUEUE_CAPACITY) & 0xFFFF;
  KIT_CALL_NOADDR(1, net_pdp_recv);
  if (kit::as_signed(kit::reg(R_V0)) < 0) {
    kit::reg(R_A0) = kit::reg(R_S3);
    kit::reg(R_A1) = 3;
    kit::reg(R_A2) = kit::reg(R_V0);
    KIT_CALL_NOADDR(2, net_error_fatal);
    goto epilogue;
  }
  if (kit::reg(R_V0) == 0) goto epilogue;
  psp_store_u32(kit::reg(R_S0) + NET_BYTE_QUEUE_USED, kit::reg(R_V0));
  psp_store_u32(kit::reg(R_S3) + NET_LAYER_CONTEXT_DGRAM_RECV, kit::add(psp_load_u32(kit::reg(R_S3) + NET_LAYER_CONTEXT_DGRAM_RECV), kit::reg(R_V0)));
  if (psp_load_u8(kit::reg(R_S3) + NET_LAYER_CONTEXT_SLOT_STATES + psp_load_u8(kit::reg(R_S3) + NET_LAYER_CONTEXT_OWN_SLOT)) == 4) goto drop;
  kit::reg(R_S2) = 0;
  kit::reg(R_S1) = kit::reg(R_S3);
  KIT_LABEL(0x088a7c80);  // the sender search
  while (kit::reg(R_S2) < psp_load_u8(kit::reg(R_S3) + NET_LAYER_CONTEXT_SLOT_COUNT)) {
    if (kit::reg(R_S2) == psp_load_u8(kit::reg(R_S3) + NET_LAYER_CONTEXT_OWN_SLOT)) goto next_slot;
    KIT_LABEL(0x088a7cf8);  // compare slot s2's address
    if (psp_load_u8(kit::reg(R_S3) + NET_LAYER_CONTEXT_MODE) == 2) {
      kit::reg(R_A2) = 4;
    } else if (psp_load_u8(kit::reg(R_S3) + NET_LAYER_CONTEXT_MODE) == 1) {
      kit::reg(R_A2) = 6;
    } else {
      goto sender_found;
    }
    kit::reg(R_A0) = kit::reg(R_S1) + NET_LAYER_CONTEXT_ADDRESSES;
    kit::reg(R_A1) = kit::reg(R_SP) + 40;
    KIT_CALL_NOADDR(3, memcmp);
    if (kit::reg(R_V0) == 0) goto sender_found;
  next_slot:
    KIT_LABEL(0x088a7cf4);
    kit::reg(R_S2) = kit::add(kit::reg(R_S2), 1);
    kit::reg(R_S1) = kit::add(kit::reg(R_S1), 16);
  }
  goto drop;
sender_found:
  kit::reg(R_A0) = kit::reg(R_S3);
  kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + NET_BYTE_QUEUE_BUFFER);
  kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + NET_BYTE_QUEUE_USED);
  kit::reg(R_A3) = kit::reg(R_SP) + 56;
  KIT_CALL_NOADDR(4, net_packet_header_parse);
  if (kit::as_signed(kit::reg(R_V0)) < 1 || kit::reg(R_V0) != psp_load_u32(kit::reg(R_S0) + NET_BYTE_QUEUE_USED)) goto drop;
  kit::reg(R_A0) = kit::reg(R_S3);
  kit::reg(R_A1) = kit::reg(R_SP) + 56;
  KIT_CALL_NOADDR(5, net_packet_sequence_check);
  if (kit::as_signed(kit::reg(R_V0)) < 0) goto drop;
  kit::reg(R_A2) = kit::add(psp_load_u32(NET_KIND2_RECV_QUEUE + NET_BYTE_QUEUE_USED), psp_load_u32(kit::reg(R_S0) + NET_BYTE_QUEUE_USED));
  if (kit::slt(psp_load_u32(NET_KIND2_RECV_QUEUE + NET_BYTE_QUEUE_CAPACITY), kit::reg(R_A2)) != 0) {
    kit::reg(R_A0) = kit::reg(R_S3);
    kit::reg(R_A1) = 4;
    KIT_CALL_NOADDR(6, net_error_fatal);
    goto epilogue;
  }
  kit::reg(R_A0) = kit::add(psp_load_u32(NET_KIND2_RECV_QUEUE + NET_BYTE_QUEUE_BUFFER), psp_load_u32(NET_KIND2_RECV_QUEUE + NET_BYTE_QUEUE_USED));
  kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + NET_BYTE_QUEUE_BUFFER);
  kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + NET_BYTE_QUEUE_USED);
  KIT_CALL_NOADDR(7, memcpy);
  psp_store_u32(NET_KIND2_RECV_QUEUE + NET_BYTE_QUEUE_USED,
                kit::add(psp_load_u32(NET_KIND2_RECV_QUEUE + NET_BYTE_QUEUE_USED), psp_load_u32(kit::reg(R_S0) + NET_BYTE_QUEUE_USED)));
drop:
  KIT_LABEL(0x088a7da4);  // on to the next datagram
  goto next_datagram;
epilogue:
  KIT_LABEL(0x088a7da8);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
