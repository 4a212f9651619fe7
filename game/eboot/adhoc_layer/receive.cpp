// The ad hoc layer's receive side: each slot's stream cut into packets, per-slot bookkeeping
// from the packet headers, the two receive queues they are sorted into, the queue drain and the
// walk of a packet's messages to their handlers. Runs on the game thread of the layer's update.
#include "game/kit/prelude.h"

#include "game/eboot/adhoc_layer/net_layer.h"
#include "game/kit/split_frame_close.h"

namespace game::eboot {

namespace {

// The 6-byte packet header copy in the 48-byte frames of the parsing functions.
constexpr u32 HEADER_LOCAL = 40;
// The 4-byte message header copy in net_packet_dispatch's 64-byte frame.
constexpr u32 MESSAGE_LOCAL = 60;

u32 local_u8(u32 offset) { return psp_load_u8(kit::reg(R_SP) + offset); }

}  // namespace

// A frame several routines below open.
constexpr kit::frame_layout FRAME48_RA_S3_S2_S1_S0{48, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};

// 0x088a8c78 net_packet_header_parse: a0 context, a1 bytes, a2 count (signed), a3 header copy or
// 0. v0 = the packet's length (7 to 255) when a whole packet with payload is there, 0 when more
// is needed or the length byte is below 6 (error 5 recorded), -6 for a packet without payload.
// s3 context, s2 bytes, s1 count left, s0 header copy.
KIT_ENTRIES(net_packet_header_parse, inner(0x088a8cac), inner(0x088a8d58));
KIT_BODY(net_packet_header_parse) {
  KIT_BEGIN(net_packet_header_parse);
  KIT_FRAME_OPEN(FRAME48_RA_S3_S2_S1_S0);
  kit::reg(R_S3) = kit::reg(R_A0);
  kit::reg(R_S2) = kit::reg(R_A1);
  kit::reg(R_S1) = kit::reg(R_A2);
  kit::reg(R_S0) = kit::reg(R_A3);
  kit::reg(R_V0) = 0;
  if (kit::slt(kit::reg(R_S1), NET_PACKET_HEADER_SIZE) != 0) goto epilogue;
  KIT_LABEL(0x088a8cac);  // the header copy
  kit::reg(R_A0) = kit::reg(R_SP) + HEADER_LOCAL;
  kit::reg(R_A1) = kit::reg(R_S2);
  kit::reg(R_A2) = NET_PACKET_HEADER_SIZE;
  KIT_CALL_NOADDR(1, memcpy);
  kit::reg(R_S1) = kit::sub(kit::reg(R_S1), NET_PACKET_HEADER_SIZE);
  if (local_u8(HEADER_LOCAL) < NET_PACKET_HEADER_SIZE) {
    kit::reg(R_A0) = kit::reg(R_S3);
    kit::reg(R_A1) = 5;
    kit::reg(R_A2) = local_u8(HEADER_LOCAL);
    KIT_CALL_NOADDR(2, net_error_fatal);
    kit::reg(R_V0) = 0;
    goto epilogue;
  }
  if (local_u8(HEADER_LOCAL) == NET_PACKET_HEADER_SIZE) {
    kit::reg(R_V0) = static_cast<u32>(-6);
    goto epilogue;
  }
  kit::reg(R_V0) = 0;
  if (kit::slt(kit::reg(R_S1), local_u8(HEADER_LOCAL) - NET_PACKET_HEADER_SIZE) != 0) goto epilogue;
  if (kit::reg(R_S0) != 0) {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = kit::reg(R_SP) + HEADER_LOCAL;
    kit::reg(R_A2) = NET_PACKET_HEADER_SIZE;
    KIT_CALL_NOADDR(3, memcpy);
  }
  kit::reg(R_V0) = local_u8(HEADER_LOCAL);
epilogue:
  KIT_LABEL(0x088a8d58);  // the shared epilogue
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a8b98 net_peer_packet_note: a0 context, a1 packet header. For another member's slot:
// its first and latest epoch bytes, the running sum of its sequence numbers (stopping at
// 0xFFFEFFFF) and its latest sequence number. v0 = 0. s0 context, s1 slot.
constexpr kit::frame_layout NET_PEER_PACKET_NOTE_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(net_peer_packet_note) {
  KIT_BEGIN(net_peer_packet_note);
  KIT_FRAME_OPEN(NET_PEER_PACKET_NOTE_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = psp_load_u8(kit::reg(R_A1) + NET_PACKET_HEADER_SENDER);
  if (kit::reg(R_S1) < psp_load_u8(kit::reg(R_S0) + NET_LAYER_CONTEXT_SLOT_COUNT) &&
      kit::reg(R_S1) != psp_load_u8(kit::reg(R_S0) + NET_LAYER_CONTEXT_OWN_SLOT)) {
    const u32 epoch = psp_load_u8(kit::reg(R_A1) + NET_PACKET_HEADER_EPOCH);
    if (psp_load_u8(kit::reg(R_S0) + NET_LAYER_CONTEXT_FIRST_EPOCHS + kit::reg(R_S1)) == 0) {
      psp_store_u8(kit::reg(R_S0) + NET_LAYER_CONTEXT_FIRST_EPOCHS + kit::reg(R_S1), epoch);
    }
    psp_store_u8(kit::reg(R_S0) + NET_LAYER_CONTEXT_EPOCHS + kit::reg(R_S1), epoch);
    const u32 sum = kit::reg(R_S0) + NET_LAYER_CONTEXT_SEQUENCE_SUMS + 4 * kit::reg(R_S1);
    if (psp_load_u32(sum) < 0xFFFEFFFFu) {
      psp_store_u32(sum, kit::add(psp_load_u32(sum), psp_load_u16(kit::reg(R_S0) + NET_LAYER_CONTEXT_SEQUENCES + 2 * kit::reg(R_S1))));
    }
    kit::reg(R_A0) = psp_load_u16(kit::reg(R_A1) + NET_PACKET_HEADER_SEQUENCE);
    KIT_CALL_NOADDR(1, psp_func_088AD0F0);
    psp_store_u16(kit::reg(R_S0) + NET_LAYER_CONTEXT_SEQUENCES + 2 * kit::reg(R_S1), kit::reg(R_V0));
  }
  kit::reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a8d74 net_queue_drain: a0 context, a1 receive queue. Hands every whole packet to
// net_packet_dispatch and removes them; v0 = 0, or -1 (queue unchanged) when a dispatch failed.
// s3 context, s2 queue, s1 offset; the packet header copy at sp+40.
KIT_ENTRIES(net_queue_drain, inner(0x088a8d98), inner(0x088a8e20));
KIT_BODY(net_queue_drain) {
  KIT_BEGIN(net_queue_drain);
  KIT_FRAME_OPEN(FRAME48_RA_S3_S2_S1_S0);
  kit::reg(R_S3) = kit::reg(R_A0);
  kit::reg(R_S2) = kit::reg(R_A1);
  kit::reg(R_S1) = 0;
  KIT_LABEL(0x088a8d98);  // the packet loop
  for (;;) {
    kit::reg(R_A0) = kit::reg(R_S3);
    kit::reg(R_A1) = kit::add(psp_load_u32(kit::reg(R_S2) + NET_BYTE_QUEUE_BUFFER), kit::reg(R_S1));
    kit::reg(R_A2) = kit::sub(psp_load_u32(kit::reg(R_S2) + NET_BYTE_QUEUE_USED), kit::reg(R_S1));
    kit::reg(R_A3) = kit::reg(R_SP) + HEADER_LOCAL;
    KIT_CALL_NOADDR(1, net_packet_header_parse);
    if (kit::as_signed(kit::reg(R_V0)) < 0) {
      kit::reg(R_S1) = kit::add(kit::reg(R_S1), NET_PACKET_HEADER_SIZE);
      continue;
    }
    if (kit::reg(R_V0) == 0) break;
    kit::reg(R_T0) = kit::sub(kit::reg(R_V0), NET_PACKET_HEADER_SIZE) & 0xFF;
    kit::reg(R_A0) = kit::reg(R_S3);
    kit::reg(R_A1) = local_u8(HEADER_LOCAL + NET_PACKET_HEADER_SENDER);
    kit::reg(R_A2) = local_u8(HEADER_LOCAL + NET_PACKET_HEADER_FLAGS);
    kit::reg(R_A3) = kit::add(psp_load_u32(kit::reg(R_S2) + NET_BYTE_QUEUE_BUFFER), kit::reg(R_S1)) + NET_PACKET_HEADER_SIZE;
    KIT_CALL_NOADDR(2, net_packet_dispatch);
    if (kit::as_signed(kit::reg(R_V0)) < 0) {
      kit::reg(R_V0) = 0xFFFFFFFFu;
      goto epilogue;
    }
    kit::reg(R_S1) = kit::add(kit::reg(R_S1), local_u8(HEADER_LOCAL + NET_PACKET_HEADER_LENGTH));
  }
  psp_store_u32(kit::reg(R_S2) + NET_BYTE_QUEUE_USED, kit::sub(psp_load_u32(kit::reg(R_S2) + NET_BYTE_QUEUE_USED), kit::reg(R_S1)));
  if (kit::as_signed(psp_load_u32(kit::reg(R_S2) + NET_BYTE_QUEUE_USED)) > 0) {
    kit::reg(R_A0) = psp_load_u32(kit::reg(R_S2) + NET_BYTE_QUEUE_BUFFER);
    kit::reg(R_A1) = kit::add(kit::reg(R_A0), kit::reg(R_S1));
    kit::reg(R_A2) = psp_load_u32(kit::reg(R_S2) + NET_BYTE_QUEUE_USED);
    KIT_CALL_NOADDR(3, memmove);
  }
  kit::reg(R_V0) = 0;
epilogue:
  KIT_LABEL(0x088a8e20);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a8e3c net_receive_pump: a0 context. Receives datagrams, polls the slots, then reads at
// most 255 bytes from each other open slot's stream and sorts its whole packets into the kind-2
// (selector 2) or the general receive queue. v0 = 0, or -4 when a queue overflowed (error 4).
// s5 context, s4 slot, s3 the slot's stream queue, s6 its socket word, s1 offset in the stream,
// s2 the receive queue of the current packet; the packet header copy at sp+40.
constexpr kit::frame_layout NET_RECEIVE_PUMP_FRAME{48, {
    {R_RA, 28}, {R_S6, 24}, {R_S5, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(net_receive_pump, inner(0x088a8e88), inner(0x088a8f40), inner(0x088a9040), inner(0x088a9044),
            inner(0x088a9060));
KIT_BODY(net_receive_pump) {
  KIT_BEGIN(net_receive_pump);
  KIT_FRAME_OPEN(NET_RECEIVE_PUMP_FRAME);
  kit::reg(R_S5) = kit::reg(R_A0);
  KIT_CALL_NOADDR(1, net_datagram_receive);
  kit::reg(R_A0) = kit::reg(R_S5);
  KIT_CALL_NOADDR(2, net_slots_poll);
  kit::reg(R_V0) = 0;
  if (psp_load_u8(kit::reg(R_S5) + NET_LAYER_CONTEXT_SLOT_COUNT) == 0) goto leave;
  kit::reg(R_S4) = 0;
  kit::reg(R_S3) = NET_SLOT_STREAM_QUEUES;
  kit::reg(R_S6) = kit::reg(R_S5) + NET_LAYER_CONTEXT_STREAM_SOCKETS;
slot_loop:
  KIT_LABEL(0x088a8e88);  // the slot loop
  if (kit::reg(R_S4) == psp_load_u8(kit::reg(R_S5) + NET_LAYER_CONTEXT_OWN_SLOT)) goto next_slot;
  if (psp_load_u8(kit::reg(R_S5) + NET_LAYER_CONTEXT_SLOT_STATES + kit::reg(R_S4)) == 6) goto next_slot;
  if (psp_load_u8(kit::reg(R_S5) + NET_LAYER_CONTEXT_SLOT_STATES + kit::reg(R_S4)) == 0) goto next_slot;
  kit::reg(R_A2) = NET_SLOT_STREAM_BUFFER_SIZE;
  if (kit::slt(psp_load_u32(kit::reg(R_S3) + NET_BYTE_QUEUE_CAPACITY),
               kit::add(psp_load_u32(kit::reg(R_S3) + NET_BYTE_QUEUE_USED), NET_SLOT_STREAM_BUFFER_SIZE)) != 0) {
    kit::reg(R_A2) = kit::sub(psp_load_u32(kit::reg(R_S3) + NET_BYTE_QUEUE_CAPACITY), psp_load_u32(kit::reg(R_S3) + NET_BYTE_QUEUE_USED));
  }
  if (kit::reg(R_A2) == 0) goto next_slot;
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S6));
  kit::reg(R_A1) = kit::add(psp_load_u32(kit::reg(R_S3) + NET_BYTE_QUEUE_BUFFER), psp_load_u32(kit::reg(R_S3) + NET_BYTE_QUEUE_USED));
  KIT_CALL_NOADDR(3, net_socket_recv);
  if (kit::as_signed(kit::reg(R_V0)) < 0) {
    kit::reg(R_A0) = kit::reg(R_S5);
    kit::reg(R_A1) = kit::reg(R_S4);
    kit::reg(R_A2) = 6;
    KIT_CALL_NOADDR(4, net_slot_set_state);
    goto next_slot;
  }
  if (kit::reg(R_V0) == 0) goto next_slot;
  psp_store_u32(kit::reg(R_S3) + NET_BYTE_QUEUE_USED, kit::add(psp_load_u32(kit::reg(R_S3) + NET_BYTE_QUEUE_USED), kit::reg(R_V0)));
  psp_store_u32(kit::reg(R_S5) + NET_LAYER_CONTEXT_RECV_SECOND, kit::add(psp_load_u32(kit::reg(R_S5) + NET_LAYER_CONTEXT_RECV_SECOND), kit::reg(R_V0)));
  psp_store_u32(kit::reg(R_S5) + NET_LAYER_CONTEXT_RECEIPT_TIMES + 4 * psp_load_u8(kit::reg(R_S5) + NET_LAYER_CONTEXT_OWN_SLOT),
                psp_load_u32(kit::reg(R_S5) + NET_LAYER_CONTEXT_CLOCK));
  kit::reg(R_S1) = 0;
packet_loop:
  KIT_LABEL(0x088a8f40);  // the packet loop
  kit::reg(R_A0) = kit::reg(R_S5);
  kit::reg(R_A1) = kit::add(psp_load_u32(kit::reg(R_S3) + NET_BYTE_QUEUE_BUFFER), kit::reg(R_S1));
  kit::reg(R_A2) = kit::sub(psp_load_u32(kit::reg(R_S3) + NET_BYTE_QUEUE_USED), kit::reg(R_S1));
  kit::reg(R_A3) = kit::reg(R_SP) + HEADER_LOCAL;
  KIT_CALL_NOADDR(5, net_packet_header_parse);
  if (kit::as_signed(kit::reg(R_V0)) < 0) {
    kit::reg(R_S1) = kit::add(kit::reg(R_S1), NET_PACKET_HEADER_SIZE);
    goto packet_loop;
  }
  if (kit::reg(R_V0) == 0) {
    psp_store_u32(kit::reg(R_S3) + NET_BYTE_QUEUE_USED, kit::sub(psp_load_u32(kit::reg(R_S3) + NET_BYTE_QUEUE_USED), kit::reg(R_S1)));
    if (kit::as_signed(psp_load_u32(kit::reg(R_S3) + NET_BYTE_QUEUE_USED)) > 0) {
      kit::reg(R_A0) = psp_load_u32(kit::reg(R_S3) + NET_BYTE_QUEUE_BUFFER);
      kit::reg(R_A1) = kit::add(kit::reg(R_A0), kit::reg(R_S1));
      kit::reg(R_A2) = psp_load_u32(kit::reg(R_S3) + NET_BYTE_QUEUE_USED);
      KIT_CALL_NOADDR(6, memmove);
    }
    goto next_slot;
  }
  kit::reg(R_A0) = kit::reg(R_S5);
  kit::reg(R_A1) = kit::reg(R_SP) + HEADER_LOCAL;
  KIT_CALL_NOADDR(7, net_peer_packet_note);
  kit::reg(R_S2) = (local_u8(HEADER_LOCAL + NET_PACKET_HEADER_FLAGS) & 0x0F) == 2 ? NET_KIND2_RECV_QUEUE : NET_GENERAL_RECV_QUEUE;
  kit::reg(R_A2) = kit::add(psp_load_u32(kit::reg(R_S2) + NET_BYTE_QUEUE_USED), local_u8(HEADER_LOCAL + NET_PACKET_HEADER_LENGTH));
  if (kit::slt(psp_load_u32(kit::reg(R_S2) + NET_BYTE_QUEUE_CAPACITY), kit::reg(R_A2)) != 0) {
    kit::reg(R_A0) = kit::reg(R_S5);
    kit::reg(R_A1) = 4;
    KIT_CALL_NOADDR(8, net_error_fatal);
    goto leave;
  }
  kit::reg(R_A0) = kit::add(psp_load_u32(kit::reg(R_S2) + NET_BYTE_QUEUE_BUFFER), psp_load_u32(kit::reg(R_S2) + NET_BYTE_QUEUE_USED));
  kit::reg(R_A1) = kit::add(psp_load_u32(kit::reg(R_S3) + NET_BYTE_QUEUE_BUFFER), kit::reg(R_S1));
  kit::reg(R_A2) = local_u8(HEADER_LOCAL + NET_PACKET_HEADER_LENGTH);
  KIT_CALL_NOADDR(9, memcpy);
  kit::reg(R_A0) = kit::reg(R_S5);
  kit::reg(R_A1) = local_u8(HEADER_LOCAL + NET_PACKET_HEADER_SENDER);
  kit::reg(R_A2) = local_u8(HEADER_LOCAL + NET_PACKET_HEADER_FLAGS);
  kit::reg(R_A3) =
      kit::add(psp_load_u32(kit::reg(R_S2) + NET_BYTE_QUEUE_BUFFER), psp_load_u32(kit::reg(R_S2) + NET_BYTE_QUEUE_USED)) + NET_PACKET_HEADER_SIZE;
  KIT_CALL_NOADDR(10, net_packet_states_note);
  psp_store_u32(kit::reg(R_S2) + NET_BYTE_QUEUE_USED,
                kit::add(psp_load_u32(kit::reg(R_S2) + NET_BYTE_QUEUE_USED), local_u8(HEADER_LOCAL + NET_PACKET_HEADER_LENGTH)));
  kit::reg(R_S1) = kit::add(kit::reg(R_S1), local_u8(HEADER_LOCAL + NET_PACKET_HEADER_LENGTH));
  goto packet_loop;
next_slot:
  KIT_LABEL(0x088a9040);  // the slot loop's tail
  kit::reg(R_V0) = psp_load_u8(kit::reg(R_S5) + NET_LAYER_CONTEXT_SLOT_COUNT);
  KIT_LABEL(0x088a9044);
  kit::reg(R_S4) = kit::add(kit::reg(R_S4), 1);
  kit::reg(R_S3) = kit::add(kit::reg(R_S3), NET_BYTE_QUEUE_SIZE);
  kit::reg(R_S6) = kit::add(kit::reg(R_S6), 4);
  if (kit::slt(kit::reg(R_S4), kit::reg(R_V0)) != 0) goto slot_loop;
  kit::reg(R_V0) = 0;
leave:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x088a9060);  // the shared epilogue, ra already reloaded
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x088a8988 net_packet_dispatch: a0 context, a1 sender slot, a2 packet flags, a3 payload, t0
// payload length (low bytes). Walks the messages of a packet from an open slot (not 0, 5 or 6),
// each copied whole to the scratch record, to the handler of the packet's selector: 1 control,
// 2 and 3 the game's messages, 0 none. v0 = 0, or -5 (malformed) / -12 (handler failed).
// s5 context, s4 slot, fp flags, s0 selector, s7 first message, s6 message bytes, s2 offset,
// s3 the scratch record; v0 = s6 - s2 at the message loop; the message header copy at sp+60.
constexpr kit::frame_layout NET_PACKET_DISPATCH_FRAME{
    64, {{R_RA, 44}, {R_FP, 40}, {R_S7, 36}, {R_S6, 32}, {R_S5, 28}, {R_S4, 24}, {R_S3, 20}, {R_S2, 16}, {R_S1, 12},
         {R_S0, 8}}};
KIT_ENTRIES(net_packet_dispatch, inner(0x088a8a60), inner(0x088a8b68));
KIT_BODY(net_packet_dispatch) {
  KIT_BEGIN(net_packet_dispatch);
  KIT_FRAME_OPEN(NET_PACKET_DISPATCH_FRAME);
  kit::reg(R_S5) = kit::reg(R_A0);
  kit::reg(R_S4) = kit::reg(R_A1);
  kit::reg(R_S7) = kit::reg(R_A3);
  kit::reg(R_S2) = 0;
  kit::reg(R_S3) = NET_SCRATCH_PACKET;
  kit::reg(R_V0) = 0;
  if ((kit::reg(R_S4) & 0xFF) >= psp_load_u8(kit::reg(R_S5) + NET_LAYER_CONTEXT_SLOT_COUNT)) goto epilogue;
  {
    const u32 state = psp_load_u8(kit::reg(R_S5) + NET_LAYER_CONTEXT_SLOT_STATES + (kit::reg(R_S4) & 0xFF));
    if (state == 6 || state == 5 || state == 0) goto epilogue;
  }
  kit::reg(R_FP) = kit::reg(R_A2) & 0xFF;
  if ((kit::reg(R_FP) >> 4) == 0) {
    kit::reg(R_S6) = kit::reg(R_T0) & 0xFF;
  } else {
    if ((kit::reg(R_T0) & 0xFF) <= 4) goto epilogue;  // only the slot-state list
    kit::reg(R_S7) = kit::add(kit::reg(R_S7), 4);
    kit::reg(R_S6) = kit::sub(kit::reg(R_T0), 4) & 0xFF;
  }
  if (kit::reg(R_S6) == 0) goto epilogue;
  kit::reg(R_S0) = kit::reg(R_FP) & 0x0F;
  kit::reg(R_V0) = kit::reg(R_S6);
message_loop:
  KIT_LABEL(0x088a8a60);  // net_message_loop
  if (kit::slt(kit::reg(R_V0), 4) != 0) {
    kit::reg(R_V0) = 0;
    goto epilogue;
  }
  kit::reg(R_A0) = kit::reg(R_SP) + MESSAGE_LOCAL;
  kit::reg(R_A1) = kit::add(kit::reg(R_S7), kit::reg(R_S2));
  kit::reg(R_A2) = 4;
  KIT_CALL_NOADDR(1, memcpy);
  if (local_u8(MESSAGE_LOCAL) < 4) {
    kit::reg(R_A0) = kit::reg(R_S5);
    kit::reg(R_A1) = 5;
    kit::reg(R_A2) = local_u8(MESSAGE_LOCAL);
    KIT_CALL_NOADDR(2, net_error_fatal);
    goto epilogue;
  }
  kit::reg(R_A0) = kit::reg(R_S3);
  kit::reg(R_A1) = kit::add(kit::reg(R_S7), kit::reg(R_S2));
  kit::reg(R_A2) = local_u8(MESSAGE_LOCAL);
  KIT_CALL_NOADDR(3, memcpy);
  kit::reg(R_A0) = kit::reg(R_S5);
  kit::reg(R_A1) = kit::reg(R_S4);
  kit::reg(R_A2) = kit::reg(R_S3);
  if (kit::reg(R_S0) == 3 || kit::reg(R_S0) == 2) {
    KIT_CALL_NOADDR(4, net_user_message);
  } else if (kit::reg(R_S0) == 1) {
    KIT_CALL_NOADDR(5, net_control_message);
  } else if (kit::reg(R_S0) == 0) {
    goto next_message;
  } else {
    kit::reg(R_A1) = 5;
    kit::reg(R_A2) = kit::reg(R_FP);
    KIT_CALL_NOADDR(6, net_error_fatal);
    goto epilogue;
  }
  if (kit::as_signed(kit::reg(R_V0)) < 0) {
    kit::reg(R_A0) = kit::reg(R_S5);
    kit::reg(R_A1) = 12;
    kit::reg(R_A2) = kit::reg(R_V0);
    KIT_CALL_NOADDR(7, net_error_fatal);
    goto epilogue;
  }
next_message:
  kit::reg(R_S2) = kit::add(kit::reg(R_S2), local_u8(MESSAGE_LOCAL));
  if (kit::slt(kit::reg(R_S2), kit::reg(R_S6)) != 0) {
    kit::reg(R_V0) = kit::sub(kit::reg(R_S6), kit::reg(R_S2));
    goto message_loop;
  }
  kit::reg(R_V0) = 0;
epilogue:
  KIT_LABEL(0x088a8b68);  // the shared epilogue
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
