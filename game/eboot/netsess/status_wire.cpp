// The NetStatusRecord's wire form, written into the message being built and read back from a
// received payload, and the counter of session serials. The three single bytes travel in the
// order +84, +86, +85. Only with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_session_work.h"

namespace game::eboot {
namespace {

// The single bytes of the wire form after the session word, in their wire order.
constexpr u32 WIRE_BYTES[] = {NET_STATUS_RECORD_TEXT_REQUIRED, NET_STATUS_RECORD_MEMBERS, NET_STATUS_RECORD_MEMBER_LIMIT};

}  // namespace

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S0_S1_S2{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}, {R_S2, 0}}};

// 0x088b63a4 netsess_status_write: a0 the record (s0). Appends through the codec to the send
// buffer (s1); the stored data count is bounded to the record's 66 data bytes, so a count taken
// over from a received record never appends what lies past them. Frame 16: s2 (the tag index)
// +0, s1 +4, s0 +8, ra +12.
KIT_ENTRIES(netsess_status_write);
KIT_BODY(netsess_status_write) {
  KIT_BEGIN(netsess_status_write);
  KIT_FRAME_OPEN(FRAME16_RA_S0_S1_S2);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, netmsg_tx_buffer);
  reg(R_S1) = reg(R_V0);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(2, netmsg_put_blob8);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S0) + NET_STATUS_RECORD_DATA;
  reg(R_A2) = psp_load_u16(reg(R_S0) + NET_STATUS_RECORD_DATA_COUNT);
  if (reg(R_A2) > NET_STATUS_RECORD_DATA_ROOM) reg(R_A2) = NET_STATUS_RECORD_DATA_ROOM;
  KIT_CALL_NOADDR(3, netmsg_put_blob);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = psp_load_u32(reg(R_S0) + NET_STATUS_RECORD_HOST_WORD);
  KIT_CALL_NOADDR(4, netmsg_put_u32);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = psp_load_u8(reg(R_S0) + WIRE_BYTES[0]);
  KIT_CALL_NOADDR(5, netmsg_put_u8);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = psp_load_u8(reg(R_S0) + WIRE_BYTES[1]);
  KIT_CALL_NOADDR(6, netmsg_put_u8);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = psp_load_u8(reg(R_S0) + WIRE_BYTES[2]);
  KIT_CALL_NOADDR(7, netmsg_put_u8);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = psp_load_u16(reg(R_S0) + NET_STATUS_RECORD_SERIAL);
  KIT_CALL_NOADDR(8, netmsg_put_u16);
  for (reg(R_S2) = 0; reg(R_S2) < NET_STATUS_RECORD_TAG_SIZE; reg(R_S2) += 1) {  // the tag, a byte a call
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = psp_load_u8(reg(R_S0) + NET_STATUS_RECORD_TAG + reg(R_S2));
    KIT_CALL_NOADDR(9, netmsg_put_u8);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b6458 netsess_status_read: a0 the record (s0), a1 the read position (s1) -> v0 the
// position after the record. The data field keeps its first 66 bytes, +74 the declared count,
// and the position moves past the whole field. Frame 16 as the writer's.
KIT_ENTRIES(netsess_status_read);
KIT_BODY(netsess_status_read) {
  KIT_BEGIN(netsess_status_read);
  KIT_FRAME_OPEN(FRAME16_RA_S0_S1_S2);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, netmsg_get_addr);  // a0 the record, a1 the position, as passed
  reg(R_S1) = reg(R_V0);
  reg(R_A0) = reg(R_S0) + NET_STATUS_RECORD_DATA_COUNT;
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(2, netmsg_get_u16);
  reg(R_A0) = reg(R_S0) + NET_STATUS_RECORD_DATA;
  reg(R_A1) = NET_STATUS_RECORD_DATA_ROOM;
  reg(R_A2) = reg(R_S1);
  KIT_CALL_NOADDR(3, netmsg_get_blob);
  reg(R_S1) = reg(R_V0);
  reg(R_A0) = reg(R_S0) + NET_STATUS_RECORD_HOST_WORD;
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(4, netmsg_get_u32);
  reg(R_A0) = reg(R_S0) + WIRE_BYTES[0];
  reg(R_A1) = reg(R_V0);
  KIT_CALL_NOADDR(5, netmsg_get_u8);
  reg(R_A0) = reg(R_S0) + WIRE_BYTES[1];
  reg(R_A1) = reg(R_V0);
  KIT_CALL_NOADDR(6, netmsg_get_u8);
  reg(R_A0) = reg(R_S0) + WIRE_BYTES[2];
  reg(R_A1) = reg(R_V0);
  KIT_CALL_NOADDR(7, netmsg_get_u8);
  reg(R_A0) = reg(R_S0) + NET_STATUS_RECORD_SERIAL;
  reg(R_A1) = reg(R_V0);
  KIT_CALL_NOADDR(8, netmsg_get_u16);
  reg(R_S1) = reg(R_V0);
  for (reg(R_S2) = 0; reg(R_S2) < NET_STATUS_RECORD_TAG_SIZE; reg(R_S2) += 1) {  // the tag, a byte a call
    reg(R_A0) = reg(R_S0) + NET_STATUS_RECORD_TAG + reg(R_S2);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(9, netmsg_get_u8);
    reg(R_S1) = reg(R_V0);
  }
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b650c netsess_next_serial -> v0 the counter plus 1, kept to 16 bits.
KIT_BODY(netsess_next_serial) {
  KIT_ENTER(netsess_next_serial);
  psp_store_u16(NETWORK_SERIAL_COUNTER, psp_load_u16(NETWORK_SERIAL_COUNTER) + 1);
  reg(R_V0) = psp_load_u16(NETWORK_SERIAL_COUNTER);
  KIT_RETURN();
}

}  // namespace game::eboot
