// The session messages' payload codec: writers that append big-endian integers, raw bytes and
// length-prefixed fields at a NetMessage's write position, and readers that decode them from a
// cursor into native records and return the cursor past the field. Neither side knows where
// the payload ends (see netmsg_get_blob). Only with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_link_state.h"

namespace game::eboot {
namespace {

// Appends `count` bytes of `value`, high byte first, and advances both counters.
void put_be(u32 m, u32 value, u32 count) {
  const u32 at = m + NET_PACKET_BUFFER_PAYLOAD + psp_load_u16(m + NET_PACKET_BUFFER_WRITE_POS);
  for (u32 k = 0; k < count; ++k) psp_store_u8(at + k, value >> (8 * (count - 1 - k)));
  psp_store_u16(m + NET_PACKET_BUFFER_SEND_LENGTH, psp_load_u16(m + NET_PACKET_BUFFER_SEND_LENGTH) + count);
  psp_store_u16(m + NET_PACKET_BUFFER_WRITE_POS, psp_load_u16(m + NET_PACKET_BUFFER_WRITE_POS) + count);
}

// The 16-byte frame of the writers and readers that call: ra at +12, s0 at +8, s1 at +4, s2 at
// +0.
constexpr kit::frame_layout NET_PAYLOAD_CODEC_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}, {R_S2, 0}}};

// A field record's length can be a peer's (the readers keep the length as received), so the
// writers send at most the record's capacity: a longer length would copy whatever follows the
// record and run past the message's payload area.
u32 field_length(u32 record, u32 capacity) {
  const u32 length = psp_load_u16(record + capacity);
  return length < capacity ? length : capacity;
}

}  // namespace

// 0x088affe8 netmsg_put_u8: a0 message, a1 value (its low byte).
KIT_BODY(netmsg_put_u8) {
  KIT_ENTER(netmsg_put_u8);
  put_be(reg(R_A0), reg(R_A1), 1);
  KIT_RETURN();
}

// 0x088b0010 netmsg_put_u16: a0 message, a1 value (its low 16 bits).
KIT_BODY(netmsg_put_u16) {
  KIT_ENTER(netmsg_put_u16);
  put_be(reg(R_A0), reg(R_A1), 2);
  KIT_RETURN();
}

// 0x088b0044 netmsg_put_u32: a0 message, a1 value.
KIT_BODY(netmsg_put_u32) {
  KIT_ENTER(netmsg_put_u32);
  put_be(reg(R_A0), reg(R_A1), 4);
  KIT_RETURN();
}

// 0x088b0084 netmsg_put_bytes: a0 message (s0), a1 source, a2 count (s1); the copy takes the
// count's low 16 bits, the counters add the whole count as 16-bit sums.
KIT_ENTRIES(netmsg_put_bytes);
KIT_BODY(netmsg_put_bytes) {
  KIT_BEGIN(netmsg_put_bytes);
  KIT_FRAME_OPEN(NET_PAYLOAD_CODEC_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A2);
  reg(R_A0) = reg(R_S0) + NET_PACKET_BUFFER_PAYLOAD + psp_load_u16(reg(R_S0) + NET_PACKET_BUFFER_WRITE_POS);
  reg(R_A2) = reg(R_S1) & 0xFFFF;
  KIT_CALL_NOADDR(1, memcpy);
  psp_store_u16(reg(R_S0) + NET_PACKET_BUFFER_SEND_LENGTH, psp_load_u16(reg(R_S0) + NET_PACKET_BUFFER_SEND_LENGTH) + reg(R_S1));
  psp_store_u16(reg(R_S0) + NET_PACKET_BUFFER_WRITE_POS, psp_load_u16(reg(R_S0) + NET_PACKET_BUFFER_WRITE_POS) + reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// A length-prefixed field: the length in s2 (read once), the message in s0, the source in s1.
#define NETMSG_PUT_FIELD()                 \
  reg(R_A0) = reg(R_S0);                   \
  reg(R_A1) = reg(R_S2);                   \
  KIT_CALL_NOADDR(1, netmsg_put_u16);      \
  reg(R_A0) = reg(R_S0);                   \
  reg(R_A1) = reg(R_S1);                   \
  reg(R_A2) = reg(R_S2);                   \
  KIT_CALL_NOADDR(2, netmsg_put_bytes)

// 0x088b00dc netmsg_put_blob: a0 message, a1 source, a2 length.
KIT_ENTRIES(netmsg_put_blob);
KIT_BODY(netmsg_put_blob) {
  KIT_BEGIN(netmsg_put_blob);
  KIT_FRAME_OPEN(NET_PAYLOAD_CODEC_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  NETMSG_PUT_FIELD();
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b0240 netmsg_put_blob8: a0 message, a1 source of 8 bytes.
KIT_ENTRIES(netmsg_put_blob8);
KIT_BODY(netmsg_put_blob8) {
  KIT_BEGIN(netmsg_put_blob8);
  KIT_FRAME_OPEN(NET_PAYLOAD_CODEC_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = 8;
  NETMSG_PUT_FIELD();
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b0284 netmsg_put_var18: a0 message, a1 18-byte field record.
KIT_ENTRIES(netmsg_put_var18);
KIT_BODY(netmsg_put_var18) {
  KIT_BEGIN(netmsg_put_var18);
  KIT_FRAME_OPEN(NET_PAYLOAD_CODEC_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = field_length(reg(R_S1), NET_VAR18_LENGTH);
  NETMSG_PUT_FIELD();
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b02c8 netmsg_put_var160: a0 message, a1 160-byte field record.
KIT_ENTRIES(netmsg_put_var160);
KIT_BODY(netmsg_put_var160) {
  KIT_BEGIN(netmsg_put_var160);
  KIT_FRAME_OPEN(NET_PAYLOAD_CODEC_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = field_length(reg(R_S1), NET_VAR160_LENGTH);
  NETMSG_PUT_FIELD();
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b03bc netmsg_get_u8: a0 destination, a1 cursor -> v0 cursor + 1.
KIT_BODY(netmsg_get_u8) {
  KIT_ENTER(netmsg_get_u8);
  psp_store_u8(reg(R_A0), psp_load_u8(reg(R_A1)));
  reg(R_V0) = reg(R_A1) + 1;
  KIT_RETURN();
}

// 0x088b03cc netmsg_get_u16: a0 destination (a native u16, stored by bytes), a1 cursor -> v0
// cursor + 2.
KIT_BODY(netmsg_get_u16) {
  KIT_ENTER(netmsg_get_u16);
  psp_store_u8(reg(R_A0) + 1, psp_load_u8(reg(R_A1)));
  psp_store_u8(reg(R_A0), psp_load_u8(reg(R_A1) + 1));
  reg(R_V0) = reg(R_A1) + 2;
  KIT_RETURN();
}

// 0x088b03e4 netmsg_get_u32: a0 destination (a native u32, stored by bytes), a1 cursor -> v0
// cursor + 4.
KIT_BODY(netmsg_get_u32) {
  KIT_ENTER(netmsg_get_u32);
  for (u32 k = 0; k < 4; ++k) psp_store_u8(reg(R_A0) + 3 - k, psp_load_u8(reg(R_A1) + k));
  reg(R_V0) = reg(R_A1) + 4;
  KIT_RETURN();
}

// 0x088b040c netmsg_get_blob: a0 destination, a1 capacity (its low 16 bits), a2 cursor -> v0
// the cursor past the whole field as sent; at most the capacity reaches the destination.
KIT_ENTRIES(netmsg_get_blob);
KIT_BODY(netmsg_get_blob) {
  KIT_BEGIN(netmsg_get_blob);
  KIT_FRAME_OPEN(NET_PAYLOAD_CODEC_FRAME);
  reg(R_S0) = reg(R_A2);                                                  // the cursor
  reg(R_S1) = (psp_load_u8(reg(R_S0)) << 8) | psp_load_u8(reg(R_S0) + 1);  // raw: L as sent
  reg(R_A2) = reg(R_S1) <= (reg(R_A1) & 0xFFFF) ? reg(R_S1) : reg(R_A1) & 0xFFFF;
  if (reg(R_A2) != 0) {
    reg(R_A1) = reg(R_S0) + NET_PACKET_BUFFER_WRITE_POS;
    KIT_CALL_NOADDR(1, memcpy);
  }
  reg(R_V0) = reg(R_S0) + 2 + reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b0318 netmsg_get_addr: a0 destination of 6 bytes, a1 cursor; goes on into the blob
// reader with a capacity of 6.
KIT_ENTRIES(netmsg_get_addr);
KIT_BODY(netmsg_get_addr) {
  KIT_BEGIN(netmsg_get_addr);
  reg(R_A2) = reg(R_A1);
  reg(R_A1) = 6;
  KIT_TAIL(netmsg_get_blob);
  KIT_END();
}

constexpr kit::frame_layout NETMSG_GET_FIELD_FRAME{24, {{R_RA, 20}, {R_S0, 16}, {R_S1, 12}}};
// A field record's reader: the length as received goes to R + LENGTH_AT, at most CAPACITY bytes
// to R. 24-byte frame: the u16 length at sp+0, s1 (the cursor) at +12, s0 (R) at +16, ra at +20.
#define NETMSG_GET_FIELD(CAPACITY, LENGTH_AT)                      \
  KIT_FRAME_OPEN(NETMSG_GET_FIELD_FRAME);                          \
  reg(R_S0) = reg(R_A0);                                           \
  reg(R_S1) = reg(R_A1);                                           \
  reg(R_A0) = reg(R_SP);                                           \
  KIT_CALL_NOADDR(1, netmsg_get_u16);                              \
  psp_store_u16(reg(R_S0) + (LENGTH_AT), psp_load_u16(reg(R_SP))); \
  reg(R_A0) = reg(R_S0);                                           \
  reg(R_A1) = (CAPACITY);                                          \
  reg(R_A2) = reg(R_S1);                                           \
  KIT_CALL_NOADDR(2, netmsg_get_blob);                             \
  KIT_FRAME_RETURN()

// 0x088b0324 netmsg_get_var18: a0 18-byte field record, a1 cursor -> v0 the cursor past it.
KIT_ENTRIES(netmsg_get_var18);
KIT_BODY(netmsg_get_var18) {
  KIT_BEGIN(netmsg_get_var18);
  NETMSG_GET_FIELD(NET_VAR18_LENGTH, NET_VAR18_LENGTH);
  KIT_END();
}

// 0x088b0370 netmsg_get_var160: a0 160-byte field record, a1 cursor -> v0 the cursor past it.
KIT_ENTRIES(netmsg_get_var160);
KIT_BODY(netmsg_get_var160) {
  KIT_BEGIN(netmsg_get_var160);
  NETMSG_GET_FIELD(NET_VAR160_LENGTH, NET_VAR160_LENGTH);
  KIT_END();
}

}  // namespace game::eboot
