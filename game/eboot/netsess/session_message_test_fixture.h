#pragma once
// The message tests' fixture: the session core fixture with the game's kind tables filled in
// (kind k carries the code 0x10+k, k), a default target, the ad hoc layer's queue faked to keep
// every datagram, and helpers for the message being handled and the session events raised.
#include "game/kit/call_rows_test_fixture.h"
#include "game/eboot/netsess/session_core_test_fixture.h"

class SessionMessageTest : public SessionCoreTest {
 protected:
  static inline const std::vector<u8> DEFAULT_TARGET = {0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5};
  std::vector<std::vector<u8>> sent;
  u32 queue_result = 0;  // 0: the queue takes the datagram
  callee_arg_list events;

  void SetUp() override {
    SessionCoreTest::SetUp();
    for (u32 k = 0; k < 40; ++k) {
      psp_store_u8(NETMSG_KIND_CODE_HIGH + k, 0x10 + k);
      psp_store_u8(NETMSG_KIND_CODE_LOW + k, k);
      psp_store_u8(NETMSG_KIND_KIND + k, 1);
      psp_store_u8(NETMSG_KIND_SEND_CLASS + k, 1);
      psp_store_u8(NETMSG_KIND_CLASS + k, 16);
    }
    put(NETSESS_DEFAULT_TARGET, DEFAULT_TARGET);
    fake_fn(game::eboot::net_send_queue_push::address, [this] {
      sent.push_back(get(reg(R_A3), reg(R_T0)));
      reg(R_V0) = queue_result == 0 ? reg(R_T0) : queue_result;
    });
    fake_logged(game::eboot::netsess_event_raise::address);
    events.bind(call_log, game::eboot::netsess_event_raise::address, 0);
    // The session status record's small accessors, with their real effect.
    fake_fn(game::eboot::netsess_mac_is_not_host::address, [] {
      guest_regs.r[R_V0] = get(guest_regs.r[R_A0], 6) != get(NET_SESSION_STATUS, 6) ? 1 : 0;
    });
    fake_fn(game::eboot::netsess_code_differs::address, [] {
      guest_regs.r[R_V0] = (guest_regs.r[R_A0] & 0xFFFF) != psp_load_u16(NET_SESSION_STATUS + NET_STATUS_RECORD_SERIAL) ? 1 : 0;
    });
    fake_fn(game::eboot::netsess_state_set::address, [] { psp_store_u32(NET_SESSION_STATE, guest_regs.r[R_A0]); });
    log_fn(game::eboot::netsess_slot_id_add::address, "roster add");  // the roster's own
    log_fn(game::eboot::net_peer_clear::address, "roster remove");
  }

  // The kind of a sent datagram (its code's low byte), its target, flags and payload.
  static u32 kind(const std::vector<u8>& d) { return d[3]; }
  static std::vector<u8> target(const std::vector<u8>& d) { return {d.begin() + 10, d.begin() + 16}; }
  static u32 flags(const std::vector<u8>& d) { return (d[8] << 8) | d[9]; }
  static u32 length(const std::vector<u8>& d) { return (d[4] << 8) | d[5]; }
  static std::vector<u8> payload(const std::vector<u8>& d) { return {d.begin() + 20, d.end()}; }

  // A length-prefixed field of n bytes first, first + 1, ...
  static std::vector<u8> field(u32 n, u8 first) {
    std::vector<u8> f = {u8(n >> 8), u8(n)};
    for (u32 k = 0; k < n; ++k) f.push_back(u8(first + k));
    return f;
  }
  static std::vector<u8> cat(std::vector<std::vector<u8>> parts) {
    std::vector<u8> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  }

  // The message being handled: its sender, payload and status flag.
  static void received(const std::vector<u8>& sender, const std::vector<u8>& bytes, bool flagged = false) {
    put(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_SENDER, sender);
    put(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_SENDER + 6, {0x5A, 0x5B});
    put(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_QUEUE + NET_SESSION_HEADER_SIZE, bytes);
    psp_store_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_FAILED, flagged ? 0xFF : 0);
  }

  // A member slot of the table with an address {id, 2, 3, 4, 5, 6}.
  static u32 member(u32 n) { return NET_LINK_STATE + NET_SESSION_CONTEXT_MEMBERS + NET_MEMBER_SIZE * n; }
  static std::vector<u8> address(u8 id) { return {id, 2, 3, 4, 5, 6}; }
  static void occupy(u32 n, u8 id) {
    fill(member(n), NET_MEMBER_SIZE, 0);
    put(member(n), address(id));
  }
};
