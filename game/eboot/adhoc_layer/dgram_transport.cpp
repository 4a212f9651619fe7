// The sequenced datagram transport under the session layer: outgoing datagrams queued with a
// repeat count and a byte-counting sequence number, resent at most every 250,000 us until
// their count is used up, and received datagrams taken only from listed peers and only when
// their number is new. Runs in the session layer's network pass.
#include "game/kit/prelude.h"

#include "game/eboot/adhoc_layer/net_buffers.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/net_send_record.h"

namespace game::eboot {

namespace {

constexpr u32 RESEND_INTERVAL_US = 250000;
constexpr u32 NO_ROOM = static_cast<u32>(-12);

u32 send_used() { return psp_load_u32(NET_SEND_QUEUE + NET_BYTE_QUEUE_USED); }
u32 send_store() { return psp_load_u32(NET_SEND_QUEUE + NET_BYTE_QUEUE_BUFFER); }
u32 recv_store() { return psp_load_u32(NET_RECV_BUFFER + NET_BYTE_QUEUE_BUFFER); }
u32 header(u32 offset) { return kit::reg(R_SP) + 16 + offset; }

}  // namespace

// 0x088ada44 net_dgram_queue: a1 destination MAC, a2 port, a3 payload, t0 length (low 16 bits,
// signed), t1 repeat count (0: once, unsequenced); a0 unused. v0 = the length, or -12 when the
// record does not fit. s0 length, s1 payload, s2 the MAC, s3 port, s4 repeat count; the header
// at sp+16, the sequence word at sp+48.
constexpr kit::frame_layout NET_DGRAM_QUEUE_FRAME{
    80, {{R_RA, 76}, {R_S4, 72}, {R_S3, 68}, {R_S2, 64}, {R_S1, 60}, {R_S0, 56}}};
KIT_BODY(net_dgram_queue) {
  KIT_BEGIN(net_dgram_queue);
  KIT_FRAME_OPEN(NET_DGRAM_QUEUE_FRAME);
  kit::reg(R_S0) = kit::sext16(kit::reg(R_T0) & 0xFFFF);
  if (psp_load_u32(NET_SEND_QUEUE + NET_BYTE_QUEUE_CAPACITY) <
      kit::add(kit::add(send_used(), NET_SEND_RECORD_PAYLOAD), kit::reg(R_S0))) {
    kit::reg(R_V0) = NO_ROOM;
    goto done;
  }
  kit::reg(R_S1) = kit::reg(R_A3);
  kit::reg(R_S2) = kit::reg(R_A1);
  kit::reg(R_S3) = kit::reg(R_A2);
  kit::reg(R_S4) = kit::reg(R_T1);
  psp_store_u32(header(NET_SEND_RECORD_TIME_LO), 0);
  psp_store_u32(header(NET_SEND_RECORD_TIME_HI), 0);
  kit::reg(R_A0) = header(NET_SEND_RECORD_MAC);
  kit::reg(R_A1) = kit::reg(R_S2);
  kit::reg(R_A2) = NET_MAC_SIZE;
  KIT_CALL_NOADDR(1, memcpy);
  psp_store_u16(header(NET_SEND_RECORD_PORT), kit::reg(R_S3));
  psp_store_u16(header(NET_SEND_RECORD_DATAGRAM_SIZE), kit::add(kit::reg(R_S0), NET_SEND_RECORD_SEQUENCE_SIZE));
  psp_store_u16(header(NET_SEND_RECORD_SENDS), kit::reg(R_S4) != 0 ? kit::reg(R_S4) : 1);
  kit::reg(R_A0) = kit::reg(R_S4) != 0 ? psp_load_u32(NET_PEER_TABLE + NET_PEER_ENTRY_SEQUENCE) : 0;
  KIT_CALL_NOADDR(2, psp_func_088AD12C);
  psp_store_u32(kit::reg(R_SP) + 48, kit::reg(R_V0));
  if (kit::reg(R_S4) != 0) {
    psp_store_u32(NET_PEER_TABLE + NET_PEER_ENTRY_SEQUENCE,
                  kit::add(psp_load_u32(NET_PEER_TABLE + NET_PEER_ENTRY_SEQUENCE), kit::add(kit::reg(R_S0), NET_SEND_RECORD_SEQUENCE_SIZE)));
  }
  kit::reg(R_A0) = kit::add(send_store(), send_used());
  kit::reg(R_A1) = kit::reg(R_SP) + 16;
  kit::reg(R_A2) = NET_SEND_RECORD_HEADER;
  KIT_CALL_NOADDR(3, memcpy);
  psp_store_u32(NET_SEND_QUEUE + NET_BYTE_QUEUE_USED, kit::add(send_used(), NET_SEND_RECORD_HEADER));
  kit::reg(R_A0) = kit::add(send_store(), send_used());
  kit::reg(R_A1) = kit::reg(R_SP) + 48;
  kit::reg(R_A2) = NET_SEND_RECORD_SEQUENCE_SIZE;
  KIT_CALL_NOADDR(4, memcpy);
  psp_store_u32(NET_SEND_QUEUE + NET_BYTE_QUEUE_USED, kit::add(send_used(), NET_SEND_RECORD_SEQUENCE_SIZE));
  kit::reg(R_A0) = kit::add(send_store(), send_used());
  kit::reg(R_A1) = kit::reg(R_S1);
  kit::reg(R_A2) = kit::reg(R_S0);
  KIT_CALL_NOADDR(5, memcpy);
  psp_store_u32(NET_SEND_QUEUE + NET_BYTE_QUEUE_USED, kit::add(send_used(), kit::reg(R_S0)));
  kit::reg(R_V0) = kit::reg(R_S0);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088adba4 net_dgram_flush: a0 PDP socket. Sends every queued record whose resend time has
// come (all with one time stamp), counts its sends down and removes a used-up one, moving the
// later records down. v0 = 0, a failed send's code, or -12 for a short send (the record and
// the rest then stay as they were). s0 socket, s1 offset, s2/s3 the time (low, high); the
// record's header copy at sp+16.
constexpr kit::frame_layout NET_DGRAM_FLUSH_FRAME{80, {
    {R_RA, 76}, {R_S3, 72}, {R_S2, 68}, {R_S1, 64}, {R_S0, 60}}};
KIT_ENTRIES(net_dgram_flush, inner(0x088adbf0), inner(0x088add18), inner(0x088add1c));
KIT_BODY(net_dgram_flush) {
  KIT_BEGIN(net_dgram_flush);
  KIT_FRAME_OPEN(NET_DGRAM_FLUSH_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  KIT_IMPORT_NOADDR(1, sceKernelGetSystemTimeWide);
  kit::reg(R_S2) = kit::reg(R_V0);
  kit::reg(R_S3) = kit::reg(R_V1);
  kit::reg(R_V0) = 0;
  if (kit::as_signed(send_used()) <= 0) goto done;
  kit::reg(R_S1) = 0;
  KIT_LABEL(0x088adbf0);  // the record at offset s1
  while (kit::slt(kit::reg(R_S1), send_used())) {
    kit::reg(R_A0) = kit::reg(R_SP) + 16;
    kit::reg(R_A1) = kit::add(send_store(), kit::reg(R_S1));
    kit::reg(R_A2) = NET_SEND_RECORD_HEADER;
    KIT_CALL_NOADDR(2, memcpy);
    {
      const u64 last = (static_cast<u64>(psp_load_u32(header(NET_SEND_RECORD_TIME_HI))) << 32) | psp_load_u32(header(NET_SEND_RECORD_TIME_LO));
      const u64 now = (static_cast<u64>(kit::reg(R_S3)) << 32) | kit::reg(R_S2);
      if (now < last + RESEND_INTERVAL_US) {
        kit::reg(R_S1) = kit::add(kit::reg(R_S1), kit::add(psp_load_u16(header(NET_SEND_RECORD_DATAGRAM_SIZE)), NET_SEND_RECORD_HEADER));
        continue;
      }
    }
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = header(NET_SEND_RECORD_MAC);
    kit::reg(R_A2) = psp_load_u16(header(NET_SEND_RECORD_PORT));
    kit::reg(R_A3) = kit::add(kit::add(send_store(), kit::reg(R_S1)), NET_SEND_RECORD_HEADER);
    kit::reg(R_T0) = psp_load_u16(header(NET_SEND_RECORD_DATAGRAM_SIZE));
    KIT_CALL_NOADDR(3, net_pdp_send);
    if (kit::as_signed(kit::reg(R_V0)) < 0) goto done;
    if (kit::reg(R_V0) != psp_load_u16(header(NET_SEND_RECORD_DATAGRAM_SIZE))) {
      kit::reg(R_V0) = NO_ROOM;
      goto done;
    }
    psp_store_u32(header(NET_SEND_RECORD_TIME_LO), kit::reg(R_S2));
    psp_store_u32(header(NET_SEND_RECORD_TIME_HI), kit::reg(R_S3));
    psp_store_u16(header(NET_SEND_RECORD_SENDS), kit::sub(psp_load_u16(header(NET_SEND_RECORD_SENDS)), 1));
    if (psp_load_u16(header(NET_SEND_RECORD_SENDS)) != 0) {
      kit::reg(R_A0) = kit::add(send_store(), kit::reg(R_S1));
      kit::reg(R_A1) = kit::reg(R_SP) + 16;
      kit::reg(R_A2) = NET_SEND_RECORD_HEADER;
      KIT_CALL_NOADDR(4, memcpy);
      kit::reg(R_S1) = kit::add(kit::reg(R_S1), kit::add(psp_load_u16(header(NET_SEND_RECORD_DATAGRAM_SIZE)), NET_SEND_RECORD_HEADER));
      continue;
    }
    // Used up: the later records move down over it; the offset stays.
    kit::reg(R_V1) = kit::add(kit::reg(R_S1), kit::add(psp_load_u16(header(NET_SEND_RECORD_DATAGRAM_SIZE)), NET_SEND_RECORD_HEADER));
    if (kit::slt(kit::reg(R_V1), send_used())) {
      kit::reg(R_A0) = kit::add(send_store(), kit::reg(R_S1));
      kit::reg(R_A1) = kit::add(send_store(), kit::reg(R_V1));
      kit::reg(R_A2) = kit::sub(send_used(), kit::reg(R_V1));
      KIT_CALL_NOADDR(5, memcpy);
    }
    psp_store_u32(NET_SEND_QUEUE + NET_BYTE_QUEUE_USED,
                  kit::sub(send_used(), kit::add(psp_load_u16(header(NET_SEND_RECORD_DATAGRAM_SIZE)), NET_SEND_RECORD_HEADER)));
  }
  kit::reg(R_V0) = 0;
done:
  KIT_LABEL(0x088add18);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x088add1c);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x088ad87c net_dgram_recv: a0 PDP socket, a1 6 bytes for the sender's MAC, a2 u16 for its
// port, a3 destination, t0 its capacity (low 16 bits, signed). Reads until a datagram from a
// listed peer carries an unsequenced or new number; v0 = its payload length, 0 when nothing is
// waiting, the receive's error, or -12 when the payload is longer than the capacity. A
// datagram shorter than its sequence word is dropped like a repeat. s0 socket, s1 MAC out,
// s2 port out, s3 destination, s4 capacity, s5 the peer entry, s6 its index; the sender's MAC
// at sp+16, its port at sp+24, the sequence word at sp+28.
constexpr kit::frame_layout NET_DGRAM_RECV_FRAME{
    64, {{R_RA, 60}, {R_S6, 56}, {R_S5, 52}, {R_S4, 48}, {R_S3, 44}, {R_S2, 40}, {R_S1, 36}, {R_S0, 32}}};
KIT_ENTRIES(net_dgram_recv, inner(0x088ad8cc), inner(0x088ad8d0), inner(0x088ad8fc), inner(0x088ada18));
KIT_BODY(net_dgram_recv) {
  KIT_BEGIN(net_dgram_recv);
  KIT_FRAME_OPEN(NET_DGRAM_RECV_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_A2);
  kit::reg(R_S3) = kit::reg(R_A3);
  kit::reg(R_S4) = kit::sext16(kit::reg(R_T0) & 0xFFFF);
receive:
  KIT_LABEL(0x088ad8cc);  // receive again
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_LABEL(0x088ad8d0);
  kit::reg(R_A1) = kit::reg(R_SP) + 16;
  kit::reg(R_A2) = kit::reg(R_SP) + 24;
  kit::reg(R_A3) = recv_store();
  kit::reg(R_T0) = kit::sext16(psp_load_u16(NET_RECV_BUFFER + NET_BYTE_QUEUE_CAPACITY));
  KIT_CALL_NOADDR(1, net_pdp_recv);
  if (kit::as_signed(kit::reg(R_V0)) <= 0) goto done;
  psp_store_u32(NET_RECV_BUFFER + NET_BYTE_QUEUE_USED, kit::reg(R_V0));
  kit::reg(R_S6) = 1;
  kit::reg(R_S5) = NET_PEER_TABLE + NET_PEER_ENTRY_SIZE;
  KIT_LABEL(0x088ad8fc);  // the sender among the listed peers
  for (;;) {
    if (psp_load_u16(kit::reg(R_S5) + NET_PEER_ENTRY_STATE) != NET_PEER_ENTRY_FREE) {
      kit::reg(R_A0) = kit::reg(R_S5) + NET_PEER_ENTRY_MAC;
      kit::reg(R_A1) = kit::reg(R_SP) + 16;
      kit::reg(R_A2) = NET_MAC_SIZE;
      KIT_CALL_NOADDR(2, memcmp);
      if (kit::reg(R_V0) == 0) break;
    }
    kit::reg(R_S6) = kit::add(kit::reg(R_S6), 1);
    kit::reg(R_S5) = kit::add(kit::reg(R_S5), NET_PEER_ENTRY_SIZE);
    if (kit::reg(R_S6) >= NET_PEER_ENTRY_COUNT) goto receive;  // not listed: dropped
  }
  if (kit::slt(psp_load_u32(NET_RECV_BUFFER + NET_BYTE_QUEUE_USED), NET_SEND_RECORD_SEQUENCE_SIZE)) goto receive;
  kit::reg(R_A0) = kit::reg(R_SP) + 28;
  kit::reg(R_A1) = recv_store();
  kit::reg(R_A2) = NET_SEND_RECORD_SEQUENCE_SIZE;
  KIT_CALL_NOADDR(3, memcpy);
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_SP) + 28);
  KIT_CALL_NOADDR(4, psp_func_088AD12C);
  if (kit::reg(R_V0) != 0) {
    kit::reg(R_V1) = psp_load_u16(kit::reg(R_S5) + NET_PEER_ENTRY_STATE);
    if (kit::reg(R_V1) == NET_PEER_ENTRY_LISTED) {
      psp_store_u16(kit::reg(R_S5) + NET_PEER_ENTRY_STATE, NET_PEER_ENTRY_SYNCED);
    } else if (kit::reg(R_V1) != NET_PEER_ENTRY_SYNCED || psp_load_u32(kit::reg(R_S5) + NET_PEER_ENTRY_SEQUENCE) >= kit::reg(R_V0)) {
      goto receive;  // a repeat
    }
    psp_store_u32(kit::reg(R_S5) + NET_PEER_ENTRY_SEQUENCE, kit::reg(R_V0));
  }
  kit::reg(R_A0) = kit::reg(R_S1);
  kit::reg(R_A1) = kit::reg(R_S5) + NET_PEER_ENTRY_MAC;
  kit::reg(R_A2) = NET_MAC_SIZE;
  KIT_CALL_NOADDR(5, memcpy);
  psp_store_u16(kit::reg(R_S2), psp_load_u16(kit::reg(R_SP) + 24));
  kit::reg(R_V0) = kit::sub(psp_load_u32(NET_RECV_BUFFER + NET_BYTE_QUEUE_USED), NET_SEND_RECORD_SEQUENCE_SIZE);
  if (kit::slt(kit::reg(R_S4), kit::reg(R_V0))) {
    kit::reg(R_V0) = NO_ROOM;
    goto done;
  }
  kit::reg(R_A0) = kit::reg(R_S3);
  kit::reg(R_A1) = recv_store() + NET_SEND_RECORD_SEQUENCE_SIZE;
  kit::reg(R_A2) = kit::reg(R_V0);
  kit::reg(R_S6) = kit::reg(R_V0);  // the payload length, kept across the copy
  KIT_CALL_NOADDR(6, memcpy);
  kit::reg(R_V0) = kit::reg(R_S6);
done:
  KIT_LABEL(0x088ada18);  // the shared exit
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
