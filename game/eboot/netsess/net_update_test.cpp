// The per-frame update: what runs with the session active or not, with a control error and in
// session state 2; the receive loop; and the peer watch's departures and stored list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/netsess/net_session_context.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

constexpr u32 LIST = NET_LINK_STATE + NET_SESSION_CONTEXT_PEER_ADDR_LIST;

class UpdateTest : public GuestTest {
 protected:
  std::vector<std::string> order;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    fake_fn(eb::memset::address, [] {
      for (u32 k = 0; k < guest_regs.r[R_A2]; ++k) psp_store_u8(guest_regs.r[R_A0] + k, guest_regs.r[R_A1]);
    });
    fake_fn(eb::memcpy::address, [] {
      for (u32 k = 0; k < guest_regs.r[R_A2]; ++k) {
        psp_store_u8(guest_regs.r[R_A0] + k, psp_load_u8(guest_regs.r[R_A1] + k));
      }
    });
    fake_fn(eb::memcmp::address, [] {
      guest_regs.r[R_V0] = 0;
      for (u32 k = 0; k < guest_regs.r[R_A2]; ++k) {
        const u32 a = psp_load_u8(guest_regs.r[R_A0] + k), b = psp_load_u8(guest_regs.r[R_A1] + k);
        if (a != b) {
          guest_regs.r[R_V0] = a - b;
          break;
        }
      }
    });
  }
  void note(u32 address, const char* name) {
    fake_fn(address, [this, name] { order.push_back(name); });
  }
};

TEST_F(UpdateTest, RunsTheStepsTheStateAllows) {
  note(eb::net_dgram_flush::address, "flush");
  note(eb::netsess_error_event_once::address, "error");
  note(eb::netsess_op_run_all::address, "ops");
  note(eb::netsess_lobby_watch::address, "lobby");
  note(eb::netsess_lobby_timer::address, "timer");
  note(eb::netsess_request_resend::address, "resend");
  // The receive queue runs for real over the ad hoc receive: each pending datagram is one
  // all-zero message addressed to this console (whose address is zero here) from another one.
  u32 pending = 0, socket = 0;
  fake_fn(eb::net_dgram_recv::address, [&] {
    socket = reg(R_A0);
    order.push_back("recv");
    reg(R_V0) = 0;
    if (pending == 0) return;
    --pending;
    for (u32 k = 0; k < 6; ++k) psp_store_u8(reg(R_A1) + k, 1 + k);
    psp_store_u16(reg(R_A2), 10000);  // a datagram from another port would be dropped
    for (u32 k = 0; k < 20; ++k) psp_store_u8(reg(R_A3) + k, 0);
    reg(R_V0) = 20;
  });
  // The router and the peer watch run for real: the header copy and the peer-list fetch show
  // them (an all-zero packet is dropped, an unchanged list ends the watch).
  fake_fn(eb::memcpy::address, [&] {
    order.push_back(reg(R_A1) == 0x09A20618 ? "route" : "copy");
    for (u32 k = 0; k < reg(R_A2); ++k) psp_store_u8(reg(R_A0) + k, psp_load_u8(reg(R_A1) + k));
  });
  // The peer-list fetch runs for real; its firmware call shows the watch (and fails, so the
  // list stays as it was).
  fake_hle(game::imports::sceNetAdhocctlGetPeerList::nid, [&] {
    order.push_back("watch");
    reg(R_V0) = 0x80410B08;
  });
  using V = std::vector<std::string>;
  struct Case {
    u32 active, socket, control_error, reported, state;
    V expected;
  } const cases[] = {
      {1, 5, 0, 0, 1, {"flush", "recv", "route", "recv", "route", "recv", "watch", "timers", "ops", "lobby", "timer",
                       "resend"}},
      {0, 5, 0, 0, 1, {"flush", "timers", "ops", "lobby", "timer", "resend"}},  // the watch needs the session active
      {1, 0, 0, 0, 1, {"flush", "watch", "timers", "ops", "lobby", "timer", "resend"}},
      {0, 5, 7, 0, 1, {"flush", "error", "ops", "lobby", "timer", "resend"}},
      {0, 5, 0, 1, 3, {"flush", "ops", "lobby", "timer", "resend"}},
      {0, 5, 0, 0, 2, {"flush", "timers"}},
      {1, 5, 0, 0, 2, {"flush", "recv", "route", "recv", "route", "recv", "watch", "timers"}},
      {0, 5, 7, 0, 2, {"flush"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.active) + " " + std::to_string(c.socket) + " " + std::to_string(c.control_error) +
                 " " + std::to_string(c.reported) + " " + std::to_string(c.state));
    order.clear();
    pending = 2;
    psp_store_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_FRAME_FLAG, 1);
    psp_store_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_ACTIVE, c.active);
    psp_store_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_PDP_SOCKET, c.socket);
    psp_store_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_CONTROL_ERROR, c.control_error);
    psp_store_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_ERROR_REPORTED, c.reported);
    psp_store_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_STATE, c.state);
    // The heartbeat tick runs for real: with the session active (its switch word) it counts its
    // countdowns down, which shows that it ran; an inactive one changes nothing to show.
    psp_store_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_ANNOUNCE_COUNTDOWN, 10);
    psp_store_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_SWEEP_COUNTDOWN, 10);
    V expected;
    bool ticked = false;
    for (const std::string& step : c.expected) {
      if (step == "timers") {
        ticked = true;
      } else {
        expected.push_back(step);
      }
    }
    reg(R_V0) = 0x55;
    call(eb::netsess_update::address);
    EXPECT_EQ(order, expected);
    EXPECT_EQ(psp_load_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_ANNOUNCE_COUNTDOWN), ticked && c.active != 0 ? 9u : 10u);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_EQ(psp_load_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_FRAME_FLAG), 0u);
    if (c.active != 0 && c.socket != 0) {
      EXPECT_EQ(socket, c.socket);
    }
  }
}

// Peers as 8-byte entries; 0 ends a list.
void put_list(u32 at, std::initializer_list<u32> peers) {
  for (u32 k = 0; k < 144; ++k) psp_store_u8(at + k, 0);
  u32 i = 0;
  for (const u32 p : peers) {
    for (u32 k = 0; k < 6; ++k) psp_store_u8(at + 8 * i + k, p + k);
    ++i;
  }
}

TEST_F(UpdateTest, PeerWatchSettlesDeparturesAndStoresTheNewList) {
  constexpr u32 A = 0x10, B = 0x20, C = 0x30;
  std::vector<u32> fresh;
  bool fetch_fails = false;
  // The peer-list fetch runs for real over the firmware's list of the `fresh` addresses.
  fake_hle(game::imports::sceNetAdhocctlGetPeerList::nid, [&] {
    const u32 length = reg(R_A0), buffer = reg(R_A1);
    reg(R_V0) = fetch_fails ? 0x80410B08 : 0;
    psp_store_u32(length, 152 * fresh.size());
    if (buffer == 0) return;
    for (u32 i = 0; i < fresh.size(); ++i) {
      psp_store_u32(buffer + 152 * i, i + 1 < fresh.size() ? buffer + 152 * (i + 1) : 0);
      for (u32 k = 0; k < 6; ++k) psp_store_u8(buffer + 152 * i + 132 + k, fresh[i] + k);
    }
  });
  fake_fn(eb::net_peer_table_sync::address, [] {});
  // The member table's lookups and removal run for real on the table in the context; a
  // removal shows as the clear of its slot.
  fake_fn(eb::memset::address, [&] {
    const u32 to = reg(R_A0);
    if (to >= NET_LINK_STATE + NET_SESSION_CONTEXT_MEMBERS && to < NET_LINK_STATE + NET_SESSION_CONTEXT_MEMBERS + 4 * NET_MEMBER_SIZE) {
      order.push_back("remove " + std::to_string(psp_load_u8(to)));
    }
    for (u32 k = 0; k < reg(R_A2); ++k) psp_store_u8(to + k, reg(R_A1));
  });
  fake_fn(eb::net_peer_clear::address, [] {});  // the roster's removal
  fake_fn(eb::netsess_peer_departed::address,
          [&] { order.push_back("left " + std::to_string(psp_load_u8(reg(R_A0)))); });
  using V = std::vector<std::string>;
  struct Case {
    const char* name;
    std::vector<u32> stored, fresh, members;
    u32 stored_count, state, active;
    bool fails;
    V expected;
    std::vector<u32> after;
  } const cases[] = {
      {"A left", {A, B}, {B}, {A, B}, 2, 1, 1, false, {"remove 16", "left 16"}, {B}},
      {"reordered", {A, B}, {B, A}, {A, B}, 2, 1, 1, false, {}, {B, A}},
      {"first list", {}, {A, B}, {A}, 0, 1, 1, false, {}, {A, B}},
      {"all gone", {A, B, C}, {}, {A, C}, 3, 1, 1, false, {"remove 16", "left 16", "remove 48", "left 48"}, {}},
      {"fetch failed", {A}, {}, {A}, 1, 1, 1, true, {"remove 16", "left 16"}, {}},
      {"not a member", {A, B}, {B}, {B}, 2, 1, 1, false, {}, {B}},
      {"state 2", {A, B}, {B}, {A, B}, 2, 2, 1, false, {"remove 16"}, {B}},
      {"unchanged", {A, B}, {A, B}, {A, B}, 7, 1, 1, false, {}, {A, B}},
      {"inactive", {A, B}, {B}, {A, B}, 2, 1, 0, false, {}, {A, B}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    order.clear();
    put_list(LIST, {});
    for (u32 i = 0; i < c.stored.size(); ++i) {
      for (u32 k = 0; k < 6; ++k) psp_store_u8(LIST + 8 * i + k, c.stored[i] + k);
    }
    psp_store_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_PEER_COUNT, c.stored_count);
    fresh = c.fresh;
    for (u32 k = 0; k < 4 * NET_MEMBER_SIZE; ++k) psp_store_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_MEMBERS + k, 0);
    for (u32 i = 0; i < c.members.size(); ++i) {
      for (u32 k = 0; k < 6; ++k) psp_store_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_MEMBERS + NET_MEMBER_SIZE * i + k, c.members[i] + k);
    }
    fetch_fails = c.fails;
    psp_store_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_STATE, c.state);
    psp_store_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_ACTIVE, c.active);
    // Stale bytes where the fresh list is built.
    for (u32 k = 0; k < 160; ++k) psp_store_u8(STACK_TOP - 160 + k, 0xCC);
    call(eb::netsess_peer_watch::address);
    EXPECT_EQ(order, c.expected);
    const bool stored = c.active != 0 && c.name != std::string("unchanged");
    EXPECT_EQ(psp_load_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_PEER_COUNT), stored ? c.after.size() : c.stored_count);
    for (u32 i = 0; i < 18; ++i) {
      const u32 want = i < c.after.size() ? c.after[i] : 0;
      for (u32 k = 0; k < 8; ++k) {
        EXPECT_EQ(psp_load_u8(LIST + 8 * i + k), want != 0 && k < 6 ? want + k : 0u) << i << " " << k;
      }
    }
  }
}

TEST_F(UpdateTest, PeerAbsentComparesAllEighteenEntries) {
  constexpr u32 L = 0x08B60000, ADDR = 0x08B70000;
  put_list(L, {});
  for (u32 k = 0; k < 6; ++k) psp_store_u8(L + 8 * 17 + k, 0x40 + k);  // the last entry
  struct Case {
    u32 first, v0;
  } const cases[] = {{0x40, 0}, {0x41, 1}, {0x00, 0}};  // an all-zero address matches an empty entry
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    for (u32 k = 0; k < 6; ++k) psp_store_u8(ADDR + k, c.first == 0 ? 0 : c.first + k);
    reg(R_A0) = ADDR;
    reg(R_A1) = L;
    call(eb::netsess_peer_absent::address);
    EXPECT_EQ(reg(R_V0), c.v0);
  }
  // net_addr_differs runs for real, one memcmp per entry: 18, the first empty one, 18.
  EXPECT_EQ(calls(eb::memcmp::address), 18u + 1u + 18u);
}

TEST_F(UpdateTest, PeerListChangedIsAnyByteOfTheFullList) {
  constexpr u32 L1 = 0x08B60000, L2 = 0x08B61000;
  for (const u32 at : {0u, 6u, 143u, 144u}) {
    SCOPED_TRACE(at);
    put_list(L1, {0x10});
    put_list(L2, {0x10});
    psp_store_u8(L2 + at, 0x77);
    reg(R_A0) = L1;
    reg(R_A1) = L2;
    call(eb::netsess_peer_list_changed::address);
    EXPECT_EQ(reg(R_V0), at < 144 ? 1u : 0u);
  }
}

}  // namespace
