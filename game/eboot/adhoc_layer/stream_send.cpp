// Stream packets of the ad hoc layer: one packet per flush from the head of a send queue, with
// the slot-state list when it is due, sent to every other open slot; game data is looped back
// into the own receive queue. Runs on the game thread of the layer's update.
#include "game/kit/prelude.h"

#include "game/eboot/adhoc_layer/net_layer.h"

namespace game::eboot {

// 0x088a7f6c net_slots_poll: refreshes the stream status list and closes (state 6) every slot
// whose connection is no longer established; v0 = 1. s2 context, s1 slot, s0 context + 4 x slot.
constexpr kit::frame_layout NET_SLOTS_POLL_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(net_slots_poll, inner(0x088a7fac));
KIT_BODY(net_slots_poll) {
  KIT_BEGIN(net_slots_poll);
  KIT_FRAME_OPEN(NET_SLOTS_POLL_FRAME);
  kit::reg(R_S2) = kit::reg(R_A0);
  psp_store_u16(kit::reg(R_S2) + NET_LAYER_CONTEXT_PTP_STATUS + NET_PTP_STATUS_REFRESH, 1);
  kit::reg(R_A0) = 0xFFFFFFFFu;
  kit::reg(R_A1) = kit::reg(R_S2) + NET_LAYER_CONTEXT_PTP_STATUS;
  KIT_CALL_NOADDR(1, net_socket_status);
  psp_store_u16(kit::reg(R_S2) + NET_LAYER_CONTEXT_PTP_STATUS + NET_PTP_STATUS_REFRESH, 0);
  kit::reg(R_S1) = 0;
  kit::reg(R_S0) = kit::reg(R_S2);
  if (psp_load_u8(kit::reg(R_S2) + NET_LAYER_CONTEXT_SLOT_COUNT) != 0) {
    KIT_LABEL(0x088a7fac);
    do {
      kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + NET_LAYER_CONTEXT_STREAM_SOCKETS);
      if (kit::as_signed(kit::reg(R_A0)) >= 0) {
        kit::reg(R_A1) = kit::reg(R_S2) + NET_LAYER_CONTEXT_PTP_STATUS;
        KIT_CALL_NOADDR(2, net_socket_status);
        if (kit::as_signed(kit::reg(R_V0)) >= 0 &&
            kit::sext16(psp_load_u16(kit::reg(R_S2) + NET_LAYER_CONTEXT_PTP_STATUS + NET_PTP_STATUS_STATE)) != 4) {
          kit::reg(R_A0) = kit::reg(R_S2);
          kit::reg(R_A1) = kit::reg(R_S1);
          kit::reg(R_A2) = 6;
          KIT_CALL_NOADDR(3, net_slot_set_state);
        }
      }
      kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1);
      kit::reg(R_S0) = kit::add(kit::reg(R_S0), 4);
    } while (kit::slt(kit::reg(R_S1), psp_load_u8(kit::reg(R_S2) + NET_LAYER_CONTEXT_SLOT_COUNT)) != 0);
  }
  kit::reg(R_V0) = 1;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a8048 net_loopback_packet: a0 context, a1 payload, a2 length, a3 flags byte. Appends a
// packet {length + 6, flags, own slot, 0xFF, 0xFFFF} with the payload to the kind-2 receive
// queue; v0 = 0, or -4 (error 4 noted) when it does not fit. The header is built at sp+0;
// s0 payload, s1 length, s2 where the packet goes.
constexpr kit::frame_layout NET_LOOPBACK_PACKET_FRAME{32, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_BODY(net_loopback_packet) {
  KIT_BEGIN(net_loopback_packet);
  {
    const u32 used = psp_load_u32(NET_KIND2_RECV_QUEUE + NET_BYTE_QUEUE_USED);
    const u32 needed = kit::add(kit::add(used, 6), kit::reg(R_A2));
    if (kit::slt(psp_load_u32(NET_KIND2_RECV_QUEUE + NET_BYTE_QUEUE_CAPACITY), needed) != 0) {
      kit::reg(R_A1) = 4;
      kit::reg(R_A2) = needed;
      KIT_TAIL(net_error_note);
    }
  }
  KIT_FRAME_OPEN(NET_LOOPBACK_PACKET_FRAME);
  kit::reg(R_S0) = kit::reg(R_A1);
  kit::reg(R_S1) = kit::reg(R_A2);
  {
    const u32 sp = kit::reg(R_SP);
    psp_store_u8(sp + NET_PACKET_HEADER_LENGTH, kit::add(kit::reg(R_S1), 6) & 0xFF);
    psp_store_u8(sp + NET_PACKET_HEADER_FLAGS, kit::reg(R_A3) & 0xFF);
    psp_store_u8(sp + NET_PACKET_HEADER_SENDER, psp_load_u8(kit::reg(R_A0) + NET_LAYER_CONTEXT_OWN_SLOT));
    psp_store_u8(sp + NET_PACKET_HEADER_EPOCH, 0xFF);
    psp_store_u16(sp + NET_PACKET_HEADER_SEQUENCE, 0xFFFF);
    kit::reg(R_S2) = kit::add(psp_load_u32(NET_KIND2_RECV_QUEUE + NET_BYTE_QUEUE_BUFFER),
                              psp_load_u32(NET_KIND2_RECV_QUEUE + NET_BYTE_QUEUE_USED));
    kit::reg(R_A0) = kit::reg(R_S2);
    kit::reg(R_A1) = sp;
    kit::reg(R_A2) = NET_PACKET_HEADER_SIZE;
  }
  KIT_CALL_NOADDR(1, memcpy);
  kit::reg(R_A0) = kit::reg(R_S2) + NET_PACKET_HEADER_SIZE;
  kit::reg(R_A1) = kit::reg(R_S0);
  kit::reg(R_A2) = kit::reg(R_S1);
  KIT_CALL_NOADDR(2, memcpy);
  psp_store_u32(NET_KIND2_RECV_QUEUE + NET_BYTE_QUEUE_USED,
                kit::add(psp_load_u32(NET_KIND2_RECV_QUEUE + NET_BYTE_QUEUE_USED), psp_load_u8(kit::reg(R_SP) + NET_PACKET_HEADER_LENGTH)));
  kit::reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a812c net_flush_queue: a0 context, a1 send queue, a2 flags (selector in the low nibble).
// Sends the datagram queue, polls the slots, then packs the head of the queue (and the
// slot-state list when due) into one packet sent to every other open slot. v0 = queue bytes
// consumed. s5 context, s4 queue, fp flags, s7 stall flag, s2 packet, s1 space left (slot index
// in the stall test), s6 packet length, s0 write pointer (context + 4 x slot in the loops over
// slots), s3 bytes consumed; the flags word at sp+56, the current message header at sp+60.
constexpr kit::frame_layout NET_FLUSH_QUEUE_FRAME{
    64, {{R_RA, 44}, {R_FP, 40}, {R_S7, 36}, {R_S6, 32}, {R_S5, 28}, {R_S4, 24}, {R_S3, 20}, {R_S2, 16}, {R_S1, 12},
         {R_S0, 8}}};
KIT_ENTRIES(net_flush_queue, inner(0x088a8188), inner(0x088a81e0), inner(0x088a8280), inner(0x088a82a0),
            inner(0x088a82c0), resume(0x088a8328), inner(0x088a8344), inner(0x088a839c), inner(0x088a8404),
            inner(0x088a8484));
KIT_BODY(net_flush_queue) {
  KIT_BEGIN(net_flush_queue);
  KIT_FRAME_OPEN(NET_FLUSH_QUEUE_FRAME);
  kit::reg(R_S5) = kit::reg(R_A0);
  kit::reg(R_S4) = kit::reg(R_A1);
  kit::reg(R_FP) = kit::reg(R_A2);
  psp_store_u32(kit::reg(R_SP) + 56, kit::reg(R_A2));
  KIT_CALL_NOADDR(1, net_send_flush);
  kit::reg(R_A0) = kit::reg(R_S5);
  KIT_CALL_NOADDR(2, net_slots_poll);
  psp_store_u16(kit::reg(R_S5) + NET_LAYER_CONTEXT_PTP_STATUS + NET_PTP_STATUS_REFRESH, 0);
  kit::reg(R_S7) = 0;
  kit::reg(R_S1) = 0;
  kit::reg(R_S0) = kit::reg(R_S5);
  if (psp_load_u8(kit::reg(R_S5) + NET_LAYER_CONTEXT_SLOT_COUNT) == 0) goto packet_start;
  // The stall test: a connected socket with bytes still waiting in its send buffer.
  KIT_LABEL(0x088a8188);
  do {
    kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + NET_LAYER_CONTEXT_STREAM_SOCKETS);
    if (kit::as_signed(kit::reg(R_A0)) >= 0) {
      kit::reg(R_A1) = kit::reg(R_S5) + NET_LAYER_CONTEXT_PTP_STATUS;
      KIT_CALL_NOADDR(3, net_socket_status);
      if (kit::as_signed(kit::reg(R_V0)) >= 0 &&
          kit::sext16(psp_load_u16(kit::reg(R_S5) + NET_LAYER_CONTEXT_PTP_STATUS + NET_PTP_STATUS_STATE)) == 4 &&
          psp_load_u16(kit::reg(R_S5) + NET_LAYER_CONTEXT_PTP_STATUS + NET_PTP_STATUS_FREE) < 0x2000) {
        kit::reg(R_S7) = 1;
        goto packet_start;
      }
    }
    kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1);
    kit::reg(R_S0) = kit::add(kit::reg(R_S0), 4);
  } while (kit::slt(kit::reg(R_S1), psp_load_u8(kit::reg(R_S5) + NET_LAYER_CONTEXT_SLOT_COUNT)) != 0);
packet_start:
  KIT_LABEL(0x088a81e0);
  kit::reg(R_S2) = NET_SCRATCH_PACKET;
  psp_store_u8(kit::reg(R_S2) + NET_PACKET_HEADER_FLAGS, kit::reg(R_FP) & 0x0F);
  psp_store_u8(kit::reg(R_S2) + NET_PACKET_HEADER_SENDER, psp_load_u8(kit::reg(R_S5) + NET_LAYER_CONTEXT_OWN_SLOT));
  kit::reg(R_S6) = NET_PACKET_HEADER_SIZE;
  kit::reg(R_S1) = 249;
  kit::reg(R_S3) = 0;
  kit::reg(R_S0) = kit::reg(R_S2) + NET_PACKET_HEADER_SIZE;
  {
    const f32 last = psp_load_float(kit::reg(R_S5) + NET_LAYER_CONTEXT_STATE_LIST_TIME);
    const f32 now = psp_load_float(kit::reg(R_S5) + NET_LAYER_CONTEXT_CLOCK);
    const bool waiting = kit::as_signed(psp_load_u32(kit::reg(R_S4) + NET_BYTE_QUEUE_USED)) > 0;
    if (!((last + 1.0f < now && waiting) || last + 2.0f < now)) goto messages;
  }
  kit::reg(R_S1) = 245;
  kit::reg(R_A0) = 0;
  kit::reg(R_V0) = kit::reg(R_S5);
  if (psp_load_u8(kit::reg(R_S5) + NET_LAYER_CONTEXT_SLOT_COUNT) != 0) {
    KIT_LABEL(0x088a8280);  // the slot-state list
    do {
      psp_store_u8(kit::reg(R_S0) + kit::reg(R_A0), psp_load_u8(kit::reg(R_V0) + NET_LAYER_CONTEXT_SLOT_STATES));
      kit::reg(R_A0) = kit::add(kit::reg(R_A0), 1);
      kit::reg(R_V0) = kit::add(kit::reg(R_S5), kit::reg(R_A0));
    } while (kit::slt(kit::reg(R_A0), psp_load_u8(kit::reg(R_S5) + NET_LAYER_CONTEXT_SLOT_COUNT)) != 0);
  }
  psp_store_u8(kit::reg(R_S2) + NET_PACKET_HEADER_FLAGS, psp_load_u8(kit::reg(R_S2) + NET_PACKET_HEADER_FLAGS) | 0x10);
  kit::reg(R_S6) = NET_PACKET_HEADER_SIZE + 4;
  kit::reg(R_S0) = kit::reg(R_S2) + NET_PACKET_HEADER_SIZE + 4;
messages:
  KIT_LABEL(0x088a82a0);  // the message loop's test
  while (kit::slt(0, kit::reg(R_S1)) != 0 &&
         kit::slt(kit::reg(R_S3), psp_load_u32(kit::reg(R_S4) + NET_BYTE_QUEUE_USED)) != 0) {
    kit::reg(R_V0) = psp_load_u32(kit::reg(R_S4) + NET_BYTE_QUEUE_BUFFER);
    KIT_LABEL(0x088a82c0);
    for (u32 k = 0; k < 4; ++k) {
      psp_store_u8(kit::reg(R_SP) + 60 + k, psp_load_u8(kit::reg(R_V0) + kit::reg(R_S3) + k));
    }
    if (kit::slt(kit::reg(R_S1), psp_load_u8(kit::reg(R_SP) + 60)) != 0) break;
    if (kit::reg(R_S7) == 1 && psp_load_u8(kit::reg(R_SP) + 61) == 1) {
      kit::reg(R_S3) = kit::add(kit::reg(R_S3), psp_load_u8(kit::reg(R_SP) + 60));  // dropped
      continue;
    }
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = kit::add(kit::reg(R_V0), kit::reg(R_S3));
    kit::reg(R_A2) = psp_load_u8(kit::reg(R_SP) + 60);
    KIT_CALL(0x088a8320, memcpy);
    {
      const u32 length = psp_load_u8(kit::reg(R_SP) + 60);
      kit::reg(R_S1) = kit::sub(kit::reg(R_S1), length);
      kit::reg(R_S6) = kit::add(kit::reg(R_S6), length);
      kit::reg(R_S0) = kit::add(kit::reg(R_S0), length);
      kit::reg(R_S3) = kit::add(kit::reg(R_S3), length);
    }
  }
  kit::reg(R_V0) = NET_PACKET_HEADER_SIZE;
  KIT_LABEL(0x088a8344);  // the header's finish, unless the packet is empty
  if (kit::reg(R_S6) == kit::reg(R_V0)) {
    kit::reg(R_V0) = 0;
    goto epilogue;
  }
  {
    const u32 epoch = kit::reg(R_S5) + NET_LAYER_CONTEXT_EPOCHS + psp_load_u8(kit::reg(R_S5) + NET_LAYER_CONTEXT_OWN_SLOT);
    psp_store_u8(epoch, kit::add(psp_load_u8(epoch), 1) & 0xFF);
    psp_store_u8(kit::reg(R_S2) + NET_PACKET_HEADER_EPOCH, psp_load_u8(epoch));
  }
  kit::reg(R_A0) = 0;
  KIT_CALL_NOADDR(4, net_swap16);
  psp_store_u16(kit::reg(R_S2) + NET_PACKET_HEADER_SEQUENCE, kit::reg(R_V0));
  psp_store_u16(kit::reg(R_S5) + NET_LAYER_CONTEXT_SEQUENCES + 2 * psp_load_u8(kit::reg(R_S5) + NET_LAYER_CONTEXT_OWN_SLOT), 0);
  psp_store_u8(kit::reg(R_S2) + NET_PACKET_HEADER_LENGTH, kit::reg(R_S6));
  kit::reg(R_S0) = 0;
  kit::reg(R_S1) = kit::reg(R_S5);
  if (psp_load_u8(kit::reg(R_S5) + NET_LAYER_CONTEXT_SLOT_COUNT) != 0) {
    KIT_LABEL(0x088a839c);  // the send loop
    do {
      const u32 state = psp_load_u8(kit::reg(R_S5) + NET_LAYER_CONTEXT_SLOT_STATES + kit::reg(R_S0));
      if (kit::reg(R_S0) != psp_load_u8(kit::reg(R_S5) + NET_LAYER_CONTEXT_OWN_SLOT) && state != 6 && state != 0) {
        kit::reg(R_A0) = psp_load_u32(kit::reg(R_S1) + NET_LAYER_CONTEXT_STREAM_SOCKETS);
        kit::reg(R_A1) = kit::reg(R_S2);
        kit::reg(R_A2) = kit::reg(R_S6);
        KIT_CALL_NOADDR(5, net_socket_send);
        if (kit::reg(R_V0) != kit::reg(R_S6)) {
          kit::reg(R_A0) = kit::reg(R_S5);
          kit::reg(R_A1) = kit::reg(R_S0);
          kit::reg(R_A2) = 6;
          KIT_CALL_NOADDR(6, net_slot_set_state);
        }
      }
      kit::reg(R_S0) = kit::add(kit::reg(R_S0), 1);
      kit::reg(R_S1) = kit::add(kit::reg(R_S1), 4);
    } while (kit::slt(kit::reg(R_S0), psp_load_u8(kit::reg(R_S5) + NET_LAYER_CONTEXT_SLOT_COUNT)) != 0);
  }
  KIT_LABEL(0x088a8404);  // bookkeeping
  {
    const u32 now = psp_load_u32(kit::reg(R_S5) + NET_LAYER_CONTEXT_CLOCK);
    psp_store_u32(kit::reg(R_S5) + NET_LAYER_CONTEXT_SENT_SECOND,
                  kit::add(psp_load_u32(kit::reg(R_S5) + NET_LAYER_CONTEXT_SENT_SECOND), kit::reg(R_S6)));
    psp_store_u32(kit::reg(R_S5) + NET_LAYER_CONTEXT_LAST_SEND_TIME, now);
    if ((psp_load_u8(NET_SCRATCH_PACKET + NET_PACKET_HEADER_FLAGS) & 0x10) != 0) {
      psp_store_u32(kit::reg(R_S5) + NET_LAYER_CONTEXT_STATE_LIST_TIME, now);
    }
  }
  kit::reg(R_V0) = 0;
  if (kit::reg(R_S3) == 0) goto epilogue;
  if (psp_load_u32(kit::reg(R_SP) + 56) == 2) {
    kit::reg(R_A0) = kit::reg(R_S5);
    kit::reg(R_A1) = psp_load_u32(kit::reg(R_S4) + NET_BYTE_QUEUE_BUFFER);
    kit::reg(R_A2) = kit::reg(R_S3);
    kit::reg(R_A3) = kit::reg(R_FP);
    KIT_CALL_NOADDR(7, net_loopback_packet);
  }
  if (kit::slt(0, kit::sub(psp_load_u32(kit::reg(R_S4) + NET_BYTE_QUEUE_USED), kit::reg(R_S3))) != 0) {
    kit::reg(R_A0) = psp_load_u32(kit::reg(R_S4) + NET_BYTE_QUEUE_BUFFER);
    kit::reg(R_A1) = kit::add(kit::reg(R_A0), kit::reg(R_S3));
    kit::reg(R_A2) = kit::sub(psp_load_u32(kit::reg(R_S4) + NET_BYTE_QUEUE_USED), kit::reg(R_S3));
    KIT_CALL_NOADDR(8, memmove);
  }
  psp_store_u32(kit::reg(R_S4) + NET_BYTE_QUEUE_USED, kit::sub(psp_load_u32(kit::reg(R_S4) + NET_BYTE_QUEUE_USED), kit::reg(R_S3)));
  kit::reg(R_V0) = kit::reg(R_S3);
epilogue:
  KIT_LABEL(0x088a8484);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
