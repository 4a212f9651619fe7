// The fixture the session layer's tests share: the run-time library's memory routines, the
// message codec and the received-message accessors faked over the guest's own buffers (a sent
// message is kept as its wire bytes), the address tests, a log of the faked neighbours called,
// and callbacks that keep the NetJobResult they were handed.
#pragma once
#include "game_records/eboot/globals.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/eboot/netsess/net_session_work.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace netsess_test {

namespace eb = game::eboot;

// The codec's fields and the receive path's copy of the message being handled.
// The codec's per-kind tables and default target in game data.

// Guest addresses the tests give callbacks and job handlers.
constexpr u32 CALLBACK = 0x08A00000;
// Separate from CALLBACK, so a test can have a result callback and an event handler installed
// together.
constexpr u32 CALLBACK_B = 0x08A00040;

// Wire fields are big-endian while the guest's own halfword loads are not: bytes 0x12, 0x34 give
// 0x1234.
inline u32 be16(u32 at) { return (psp_load_u8(at) << 8) | psp_load_u8(at + 1); }

inline void fill(u32 at, u32 count, u32 value) {
  for (u32 k = 0; k < count; ++k) psp_store_u8(at + k, value);
}

inline void put_bytes(u32 at, const std::vector<u8>& bytes) {
  for (u32 k = 0; k < bytes.size(); ++k) psp_store_u8(at + k, bytes[k]);
}

// Returns a snapshot, so later guest writes to the same buffer do not change what a test compares.
inline std::vector<u8> bytes_at(u32 at, u32 count) {
  std::vector<u8> out(count);
  for (u32 k = 0; k < count; ++k) out[k] = static_cast<u8>(psp_load_u8(at + k));
  return out;
}

// An 8-byte address record 0xA0+n, 0xB0, ..., so that different n give different MACs.
inline std::vector<u8> mac(u32 n) {
  // Only bytes 0 and 5 depend on n; the last two are fixed and nonzero, which shows whether a copy
  // took the whole record or just the MAC.
  return {static_cast<u8>(0xA0 + n), 0xB1, 0xC2, 0xD3, 0xE4, static_cast<u8>(0xF0 + n), 0x77, 0x88};
}

// The MAC part alone, for comparison with a message's target, which has no room for the two
// trailing bytes.
inline std::vector<u8> mac6(u32 n) {
  std::vector<u8> m = mac(n);
  m.resize(NET_ADDRESS_RECORD_MAC_SIZE);
  return m;
}

inline void put_mac(u32 at, u32 n) { put_bytes(at, mac(n)); }

inline bool all_zero(u32 at, u32 count) {
  for (u32 k = 0; k < count; ++k) {
    if (psp_load_u8(at + k) != 0) return false;
  }
  return true;
}

// Offsets into wire are four less than offsets into the guest message, because the message's first
// four bytes are bookkeeping and are not transmitted.
struct Sent {
  u32 kind;
  std::vector<u8> wire;  // the 20 header bytes and the payload, as transmitted
  // The halfword that netmsg_set_flags stores at message bytes 12 and 13, high byte first.
  u32 word() const { return (wire[8] << 8) | wire[9]; }
  std::vector<u8> target() const { return {wire.begin() + 10, wire.begin() + 16}; }
  std::vector<u8> payload() const { return {wire.begin() + 20, wire.end()}; }
};

// Fields read from a 20-byte NetJobResult; rest_zero says whether all the bytes outside these
// three fields were zero.
struct Result {
  u32 word, result, code;
  bool rest_zero;
};

// Only the memory routines are faked by default. A test calls fake_addresses, fake_codec and
// fake_received for the groups it wants replaced; the fakes share the link state in guest memory,
// so data written by one is seen by the others.
class SessionTest : public GuestTest {
 protected:
  // One list for neighbours, callbacks, events and sends, so a test can check their order relative
  // to each other.
  std::vector<std::string> log;
  std::vector<Sent> sent;
  std::vector<Result> results;
  // What the faked netmsg_send returns in v0; set it nonzero before the call to exercise a failed
  // send.
  u32 send_result = 0;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    fake_memory();
    // The stack dirty, so that a frame record the code leaves unset shows; and no access to an
    // unmapped address, so that a pointer argument left unset shows.
    fill(STACK_TOP - STACK_DIRT, STACK_DIRT, 0xEE);
    // Taken last, so accesses made during set-up are not counted against the test.
    bad_accesses = psp_bad_access_count();
  }

  void TearDown() override {
    // Checked before the base class tears down, so only accesses since the end of SetUp count.
    EXPECT_EQ(psp_bad_access_count(), bad_accesses) << "guest accesses to unmapped addresses";
    GuestTest::TearDown();
  }

  static constexpr u32 STACK_DIRT = 0x4000;
  u64 bad_accesses = 0;

  static u32& r(int n) { return guest_regs.r[n]; }

  // A neighbour that only logs "name a0" (and runs `then`, e.g. to set v0).
  void log_fn(u32 address, const std::string& name, std::function<void()> then = {}) {
    // The name and the action are captured by value because the fake runs long after this call has
    // returned. The argument is logged before the action, which may therefore overwrite a0;
    // without an action v0 keeps its old value.
    fake_fn(address, [this, name, then] {
      log.push_back(name + " " + std::to_string(r(R_A0)));
      if (then) then();
    });
  }

  // A callback at `address` that keeps the NetJobResult it is handed.
  void result_callback(u32 address = CALLBACK) {
    fake_fn(address, [this] {
      const u32 at = r(R_A0);
      // Covers bytes 0 to 7, 13 to 15 and 18 to 19, which are the gaps around the word at 8, the
      // byte at 12 and the halfword at 16. A record built on the dirty stack without being cleared
      // has 0xEE there and fails this.
      const bool zero = all_zero(at, 8) && all_zero(at + 13, 3) && all_zero(at + 18, 2);
      results.push_back({psp_load_u32(at + 8), psp_load_u8(at + 12), psp_load_u16(at + 16), zero});
      log.push_back("callback " + std::to_string(psp_load_u16(at + 16)));
    });
  }

  // The game's handler for a session event, logging "event n".
  void event_handler(u32 event, u32 word = 0) {
    // Both tables hold one word per event, so event 3 uses offset 12. Every event registered this
    // way shares CALLBACK_B, and the number logged comes from the record handed over, not from
    // this parameter.
    psp_store_u32(NET_EVENT_LISTENERS + 4 * event, CALLBACK_B);
    psp_store_u32(NET_EVENT_ARGUMENTS + 4 * event, word);
    fake_fn(CALLBACK_B, [this] { log.push_back("event " + std::to_string(psp_load_u16(r(R_A0) + 16))); });
  }

  void fake_memory() {
    // The memset and memcpy fakes leave v0 untouched, so code under test gets no destination
    // pointer back from them.
    fake_fn(eb::memset::address, [] {
      for (u32 k = 0; k < r(R_A2); ++k) psp_store_u8(r(R_A0) + k, r(R_A1));
    });
    fake_fn(eb::memcpy::address, [] {
      for (u32 k = 0; k < r(R_A2); ++k) psp_store_u8(r(R_A0) + k, psp_load_u8(r(R_A1) + k));
    });
    fake_fn(eb::memcmp::address, [] {
      r(R_V0) = 0;
      for (u32 k = 0; k < r(R_A2); ++k) {
        const u32 a = psp_load_u8(r(R_A0) + k), b = psp_load_u8(r(R_A1) + k);
        if (a != b) {
          // The bytes compare as unsigned, and the sign follows the C convention: 0xFFFFFFFF is -1
          // to the guest.
          r(R_V0) = a < b ? 0xFFFFFFFF : 1;
          break;
        }
      }
    });
  }

  void fake_addresses() {
    // Only the MAC bytes decide: a record whose MAC is zero counts as unset even if its trailing
    // bytes are not.
    fake_fn(eb::net_addr_is_set::address, [] { r(R_V0) = all_zero(r(R_A0), NET_ADDRESS_RECORD_MAC_SIZE) ? 0 : 1; });
    // Compares with the own MAC in the link state, so a test has to store one there before relying
    // on this answer.
    fake_fn(eb::net_addr_is_not_own::address, [] { r(R_V0) = differs(r(R_A0), NET_LINK_STATE + NET_SESSION_CONTEXT_OWN_MAC); });
    fake_fn(eb::net_addr_differs::address, [] { r(R_V0) = differs(r(R_A0), r(R_A1)); });
  }

  // Returns 1 for different and 0 for equal, the same sense as the guest functions it stands in
  // for.
  static u32 differs(u32 a, u32 b) {
    for (u32 k = 0; k < NET_ADDRESS_RECORD_MAC_SIZE; ++k) {
      if (psp_load_u8(a + k) != psp_load_u8(b + k)) return 1;
    }
    return 0;
  }

  // The message keeps its payload size at +0 and its write position at +2, both in guest byte
  // order, with the payload from +24. Appending 0x1234 as two bytes at position 3 stores 0x12 at
  // +27 and 0x34 at +28, then raises both counters by 2.
  static void append(u32 message, u32 value, u32 count) {
    const u32 at = message + 24 + psp_load_u16(message + 2);
    for (u32 k = 0; k < count; ++k) psp_store_u8(at + k, value >> (8 * (count - 1 - k)));
    psp_store_u16(message, psp_load_u16(message) + count);
    psp_store_u16(message + 2, psp_load_u16(message + 2) + count);
  }

  static void append_field(u32 message, u32 from, u32 count) {
    // A two-byte length goes before the data, so an 8-byte field takes 10 bytes of payload.
    append(message, count, 2);
    for (u32 k = 0; k < count; ++k) append(message, psp_load_u8(from + k), 1);
  }

  // The codec over the guest's send buffer, as its Parts give it.
  void fake_codec() {
    fake_fn(eb::netmsg_tx_buffer::address, [] { r(R_V0) = NET_LINK_STATE + NET_SESSION_CONTEXT_PACKET; });
    fake_fn(eb::netmsg_set_peer::address, [] {
      // Only the low byte of a0 is tested. The chosen address is parked in the context, and
      // netmsg_init copies it from there into the header, so the peer must be set before the
      // message is initialised.
      const u32 from = (r(R_A0) & 0xFF) != 0 ? r(R_A1) : NETSESS_DEFAULT_TARGET;
      for (u32 k = 0; k < NET_ADDRESS_RECORD_MAC_SIZE; ++k) psp_store_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_TX_DEST + k, psp_load_u8(from + k));
    });
    fake_fn(eb::netmsg_init::address, [] {
      const u32 m = r(R_A0), kind = r(R_A1) & 0xFFFF;
      // The whole payload area is cleared and both counters reset, so nothing from the previous
      // message in this shared buffer survives.
      fill(m + 24, 768, 0);
      psp_store_u16(m, 0);
      psp_store_u16(m + 2, 0);
      for (u32 k = 0; k < NET_ADDRESS_RECORD_MAC_SIZE; ++k) psp_store_u8(m + 14 + k, psp_load_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_TX_DEST + k));
      psp_store_u8(m + 4, 0);
      // The class comes from the per-kind table in guest memory and decides below where the
      // sequence number is taken from.
      psp_store_u8(m + 5, psp_load_u8(NETMSG_KIND_CLASS + kind));
      psp_store_u8(m + 6, 0);
      psp_store_u8(m + 7, kind);  // the test's type code: the kind itself
      psp_store_u8(m + 20, 0);
      psp_store_u8(m + 21, 0);
      // A reply repeats the sequence number of the received header, so receive() must have run
      // first, and the send counter does not move.
      if (psp_load_u8(m + 5) == NET_CLASS_REPLY) {
        psp_store_u8(m + 10, psp_load_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_HEADER_COPY + 6));
        psp_store_u8(m + 11, psp_load_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_HEADER_COPY + 7));
      } else {
        // Other classes advance the counter before using it: from 0x00FF it becomes 0x0100 and the
        // header gets 0x01, 0x00.
        psp_store_u16(NET_LINK_STATE + NET_SESSION_CONTEXT_TX_SEQUENCE, psp_load_u16(NET_LINK_STATE + NET_SESSION_CONTEXT_TX_SEQUENCE) + 1);
        psp_store_u8(m + 10, psp_load_u16(NET_LINK_STATE + NET_SESSION_CONTEXT_TX_SEQUENCE) >> 8);
        psp_store_u8(m + 11, psp_load_u16(NET_LINK_STATE + NET_SESSION_CONTEXT_TX_SEQUENCE));
      }
      psp_store_u8(m + 12, 0);
      psp_store_u8(m + 13, 0);
      psp_store_u8(m + 22, 0xFF);
      psp_store_u8(m + 23, 0xFF);
    });
    fake_fn(eb::netmsg_set_flags::address, [] {
      // Initialising the message zeroes these two bytes, so the flags have to be set after it.
      psp_store_u8(r(R_A0) + 12, r(R_A1) >> 8);
      psp_store_u8(r(R_A0) + 13, r(R_A1));
    });
    fake_fn(eb::netmsg_put_u8::address, [] { append(r(R_A0), r(R_A1), 1); });
    fake_fn(eb::netmsg_put_u16::address, [] { append(r(R_A0), r(R_A1), 2); });
    fake_fn(eb::netmsg_put_u32::address, [] { append(r(R_A0), r(R_A1), 4); });
    fake_fn(eb::netmsg_put_blob::address, [] { append_field(r(R_A0), r(R_A1), r(R_A2) & 0xFFFF); });
    fake_fn(eb::netmsg_put_blob8::address, [] { append_field(r(R_A0), r(R_A1), 8); });
    // The record carries its own length in the halfword behind its 18 data bytes; that length is
    // what goes on the wire.
    fake_fn(eb::netmsg_put_var18::address, [] { append_field(r(R_A0), r(R_A1), psp_load_u16(r(R_A1) + 18)); });
    fake_fn(eb::netmsg_put_var160::address,
            [] { append_field(r(R_A0), r(R_A1), psp_load_u16(r(R_A1) + 160)); });
    // Writes the current position into the header high byte first, so it has to follow the last
    // put or the length comes out short.
    fake_fn(eb::netmsg_set_length::address, [] {
      psp_store_u8(r(R_A0) + 8, psp_load_u16(r(R_A0) + 2) >> 8);
      psp_store_u8(r(R_A0) + 9, psp_load_u16(r(R_A0) + 2));
    });
    fake_fn(eb::netmsg_send::address, [this] {
      const u32 m = r(R_A0);
      // The capture starts at +4 and takes the 20 header bytes plus the payload size at +0. The
      // bytes are copied out at once, since the next message reuses the buffer. The kind is
      // readable from byte 7 only because the faked netmsg_init stores it there unchanged.
      sent.push_back({psp_load_u8(m + 7), bytes_at(m + 4, 20 + psp_load_u16(m))});
      log.push_back("send " + std::to_string(psp_load_u8(m + 7)));
      r(R_V0) = send_result;
    });
  }

  // The readers and the received message's accessors.
  void fake_received() {
    // The payload just behind the queued header, which is also where receive() puts its bytes.
    fake_fn(eb::netmsg_rx_buffer::address, [] { r(R_V0) = NET_LINK_STATE + NET_SESSION_CONTEXT_RX_QUEUE + NET_SESSION_HEADER_SIZE; });
    // Each reader takes the destination in a0 and returns the address after the field it consumed,
    // so the calls chain through v0.
    fake_fn(eb::netmsg_get_u8::address, [] {
      psp_store_u8(r(R_A0), psp_load_u8(r(R_A1)));
      r(R_V0) = r(R_A1) + 1;
    });
    fake_fn(eb::netmsg_get_u16::address, [] {
      psp_store_u16(r(R_A0), be16(r(R_A1)));
      r(R_V0) = r(R_A1) + 2;
    });
    fake_fn(eb::netmsg_get_u32::address, [] {
      psp_store_u32(r(R_A0), (be16(r(R_A1)) << 16) | be16(r(R_A1) + 2));
      r(R_V0) = r(R_A1) + 4;
    });
    // Here the size limit is in a1 and the source in a2; the other readers have a fixed limit and
    // take the source in a1.
    fake_fn(eb::netmsg_get_blob::address, [] { r(R_V0) = get_field(r(R_A0), r(R_A1) & 0xFFFF, r(R_A2)); });
    fake_fn(eb::netmsg_get_addr::address, [] { r(R_V0) = get_field(r(R_A0), 6, r(R_A1)); });
    fake_fn(eb::netmsg_get_var18::address, [] {
      // The length is stored as received, while at most 18 bytes are copied, so the data cannot
      // run over it. A field of length 25 stores 25, copies 18 and advances by 27.
      psp_store_u16(r(R_A0) + 18, be16(r(R_A1)));
      r(R_V0) = get_field(r(R_A0), 18, r(R_A1));
    });
    fake_fn(eb::netmsg_get_var160::address, [] {
      psp_store_u16(r(R_A0) + 160, be16(r(R_A1)));
      r(R_V0) = get_field(r(R_A0), 160, r(R_A1));
    });
    // Copies the full 8-byte record, including the two bytes behind the MAC.
    fake_fn(eb::netsess_rx_sender_get::address, [] {
      for (u32 k = 0; k < 8; ++k) psp_store_u8(r(R_A0) + k, psp_load_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_SENDER + k));
    });
    fake_fn(eb::netsess_rx_header_get::address, [] {
      for (u32 k = 0; k < 20; ++k) psp_store_u8(r(R_A0) + k, psp_load_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_HEADER_COPY + k));
    });
    // As with the address tests, 1 means different and 0 means a match; only the low byte of a0
    // takes part.
    fake_fn(eb::netsess_rx_class_differs::address,
            [] { r(R_V0) = (r(R_A0) & 0xFF) != psp_load_u16(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_KIND) ? 1 : 0; });
    fake_fn(eb::netsess_rx_status_flag_differs::address,
            [] { r(R_V0) = (r(R_A0) & 0xFF) != psp_load_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_FAILED) ? 1 : 0; });
    fake_fn(eb::netsess_rx_flags_get::address, [] { r(R_V0) = psp_load_u16(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_STATUS); });
    fake_fn(eb::netsess_rx_seq_differs::address,
            [] { r(R_V0) = (r(R_A0) & 0xFFFF) != psp_load_u16(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_SEQUENCE) ? 1 : 0; });
  }

  static u32 get_field(u32 to, u32 limit, u32 from) {
    const u32 n = be16(from);
    // The limit bounds what is stored, not what is consumed: the returned address skips the whole
    // field, so the next read stays aligned with the wire.
    for (u32 k = 0; k < n && k < limit; ++k) psp_store_u8(to + k, psp_load_u8(from + 2 + k));
    return from + 2 + n;
  }

  // A received message: its class, sequence number, header word (the flag follows its top bit),
  // sender and payload; the resend mark is byte 17 of the received header.
  static void receive(u32 klass, u32 sequence, u32 word, u32 sender, const std::vector<u8>& payload,
                      u32 resend = 0) {
    // The same values go into the decoded fields and into the header copy, because the accessors
    // read the former while netmsg_init and netsess_rx_header_get read the latter.
    psp_store_u16(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_KIND, klass);
    psp_store_u16(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_SEQUENCE, sequence);
    psp_store_u16(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_STATUS, word);
    // A word of 0x8001 gives the flag 0xFF and 0x0001 gives 0, so a test cannot set the two
    // inconsistently.
    psp_store_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_FAILED, (word & 0x8000) != 0 ? 0xFF : 0);
    fill(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_HEADER_COPY, 20, 0);
    psp_store_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_HEADER_COPY + 1, klass);
    // High byte first at the same header offsets a sent message uses, which lets a reply copy
    // these two bytes directly.
    psp_store_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_HEADER_COPY + 6, sequence >> 8);
    psp_store_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_HEADER_COPY + 7, sequence);
    psp_store_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_HEADER_COPY + 8, word >> 8);
    psp_store_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_HEADER_COPY + 9, word);
    psp_store_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_HEADER_COPY + 17, resend);
    put_mac(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_SENDER, sender);
    // Clearing first means that a read past a short payload finds zeros, not the remains of an
    // earlier message.
    fill(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_QUEUE + NET_SESSION_HEADER_SIZE, 768, 0);
    put_bytes(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_QUEUE + NET_SESSION_HEADER_SIZE, payload);
  }
};

}  // namespace netsess_test
