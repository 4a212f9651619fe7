// The ad hoc firmware's handlers as the game calls them: arguments in guest registers, records in
// guest memory, the relay link to an in-process loopback hub with raw relay clients as the other
// devices. Error codes are checked in the order the handlers test them.
#include "host/net/adhoc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "host/core/diag.h"
#include "host/core/function_table.h"
#include "host/core/guest_memory.h"
#include "host/core/guest_regs.h"
#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle.h"
#include "host/io/utility_netconf.h"
#include "host/net/adhoc_internal.h"
#include "host/net/relay_link_internal.h"
#include "host/net/relay_link_test_fixture.h"
#include "host/net/rooms.h"
#include "host/platform/scoped_temp_dir.h"

namespace {

using namespace link_test;
using namespace adhoc;

constexpr u32 MEM = 0x09000000;  // scratch guest memory for the tests' records
constexpr u32 MAC_AT = MEM, BUF = MEM + 0x100, LEN = MEM + 0x80, PORT_AT = MEM + 0x84, SRC_MAC = MEM + 0x90;
constexpr u32 BIG = MEM + 0x100000;  // 256 KB of room
constexpr u32 HANDLER = 0x08900000, HANDLER2 = 0x08900010, NOT_TRANSLATED = 0x08900020;

std::atomic<int> s_parks{0};
std::vector<std::array<u32, 3>> s_handled;
u32 s_seen_sp = 0;

void fake_thread_id() { guest_regs.r[R_V0] = 7; }
void fake_system_time() {
  guest_regs.r[R_V0] = 0x89ABCDEF;
  guest_regs.r[R_V1] = 0x01234567;
}
void handler_fn() {
  s_handled.push_back({guest_regs.r[R_A0], guest_regs.r[R_A1], guest_regs.r[R_A2]});
  s_seen_sp = guest_regs.r[R_SP];
  guest_regs.r[R_S0] = 0xDEAD;  // clobbers a register the delivery must restore
}

class Adhoc : public LinkTest {
 protected:
  void SetUp() override {
    LinkTest::SetUp();
    static const bool memory = psp_mem_init() == 0;
    ASSERT_TRUE(memory);
    psp_hle_reset();
    psp_hle_register(firmware::sceKernelGetThreadId.nid, "ThreadManForUser", "sceKernelGetThreadId", fake_thread_id);
    psp_hle_register(firmware::sceKernelGetSystemTimeWide.nid, "ThreadManForUser", "sceKernelGetSystemTimeWide",
                     fake_system_time);
    adhoc_set_hooks({[] {
                       s_parks.fetch_add(1);
                       platform::sleep_ms(1);
                     },
                     nullptr, nullptr, [] { netconf_register({adhocctl_dialog_join, adhocctl_state}); }});
    adhoc_reset();
    adhoc_register();
    net_config_load(dir_.path().c_str(), "me", "02:00:00:00:00:01", "");
    psp_register_function(HANDLER, handler_fn);
    psp_register_function(HANDLER2, handler_fn);
    s_handled.clear();
    s_parks = 0;
    guest_regs.r[R_SP] = 0x09F00008;
  }
  void TearDown() override {
    if (capturing_) ::testing::internal::GetCapturedStdout();
    adhoc_reset();
    LinkTest::TearDown();
  }
  // Starts taking standard output (the module's lines); a failure's message is taken too, so
  // only the tests that check lines take it.
  void capture() {
    ::testing::internal::CaptureStdout();
    capturing_ = true;
  }
  // Standard output since capture() or the last call.
  std::string output() {
    std::string s = ::testing::internal::GetCapturedStdout();
    ::testing::internal::CaptureStdout();
    return s;
  }

  platform::scoped_temp_dir dir_;
  bool capturing_ = false;
};

// Calls a firmware function with arguments a0-a3, t0-t3: its v0.
u32 call(const hle_import& f, std::initializer_list<u32> args = {}) {
  int n = 0;
  for (const u32 a : args) {
    guest_regs.r[(n < 4 ? R_A0 : R_T0 - 4) + n] = a;
    ++n;
  }
  for (; n < 8; ++n) guest_regs.r[(n < 4 ? R_A0 : R_T0 - 4) + n] = 0;
  guest_regs.r[R_V0] = 0xDEAD0001;  // a handler that leaves v0 alone is caught
  psp_hle_call(f.nid);
  return guest_regs.r[R_V0];
}

void put_mac(u32 at, const mac_t& m) { psp_mem_write(at, m.b, 6); }
mac_t get_mac(u32 at) {
  mac_t m;
  for (int i = 0; i < 6; ++i) m.b[i] = static_cast<u8>(psp_load_u8(at + static_cast<u32>(i)));
  return m;
}
bool same(const mac_t& a, const mac_t& b) { return std::memcmp(a.b, b.b, 6) == 0; }
void deliver() { adhoc_deliver_events(); }

TEST_F(Adhoc, RegistersTheFunctionsInFirmwareOrder) {
  const u32 ORDER[] = {0x39AF39A6, 0x281928A9, 0x0BF0A3AE, 0xD7763699, 0x0C622081, 0xC69BEBCE, 0xE1D621D7,
                       0xA62C6F57, 0x6F92741B, 0xABED3790, 0xDFE53E03, 0x7F27BB5E, 0xC7C1FC57, 0x877F6D66,
                       0xFC6FC07B, 0xE08BDAC1, 0x9DF81198, 0x4DA4C788, 0x8BEA2B3E, 0x157E6225, 0x9AC2EEAC,
                       0xB9685118, 0x7A662D6B, 0x73BFD52D, 0x4D2CE199, 0x4DB1E739, 0x6332AA39, 0x91E70E35,
                       0xF88155F6, 0xE26F226E, 0x9D689E13, 0x20B317A0, 0x6402490B, 0xEC0635C1, 0x0AD043ED,
                       0x5E7F79C9, 0x34401D65, 0x08FFF7A0, 0x81AEE1BE, 0x75ECD386, 0xE162CB14, 0x8DB83FDC,
                       0x8916C003, 0x99560ABE, 0xDED9D28E, 0x362CBE8F};
  ASSERT_EQ(psp_hle_entry_count(), 2 + 46);  // after the two kernel fakes
  for (int i = 0; i < 46; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(psp_hle_entry_at(2 + i)->nid, ORDER[i]);
  }
  EXPECT_STREQ(psp_hle_find(0x0AD043ED)->function, "sceNetAdhocctlConnect");
  EXPECT_STREQ(psp_hle_find(0x4DB1E739)->module, "sceUtility");
}

TEST_F(Adhoc, InitAndPdpArgumentChecksInOrder) {
  capture();
  EXPECT_EQ(call(firmware::sceNetAdhocPdpCreate, {0, 7000, 4096, 0}), ERR_NOT_INITIALIZED);
  EXPECT_EQ(call(firmware::sceNetAdhocInit), 0u);
  EXPECT_EQ(call(firmware::sceNetAdhocInit), ERR_ALREADY_INITIALIZED);
  const u32 id = call(firmware::sceNetAdhocPdpCreate, {0, 0x10000 + 7000, 4096, 0});  // low 16 bits
  ASSERT_EQ(id, 1u);
  EXPECT_NE(output().find("adhoc: PDP socket 1 on port 7000, buffer 4096 bytes\n"), std::string::npos);
  EXPECT_EQ(call(firmware::sceNetAdhocPdpCreate, {0, 7000, 4096, 0}), ERR_PORT_IN_USE);
  put_mac(MAC_AT, mac(0x10));
  struct Case {
    const char* what;
    u32 id, mac, port, data, length, expected;
  };
  const Case CASES[] = {
      {"not a socket", 9, MAC_AT, 1, BUF, 4, ERR_INVALID_SOCKET},
      {"port 0 before a null MAC", id, 0, 0, BUF, 4, ERR_INVALID_PORT},
      {"length before a null MAC", id, 0, 1, BUF, 65524, ERR_INVALID_DATALEN},
      {"a negative length is a large one", id, MAC_AT, 1, BUF, 0xFFFFFFFF, ERR_INVALID_DATALEN},
      {"null MAC", id, 0, 1, BUF, 4, ERR_INVALID_ADDR},
      {"unmapped data", id, MAC_AT, 1, 0x100, 4, ERR_INVALID_ARG},
      {"the largest datagram", id, MAC_AT, 1, BIG, 65523, 0},
      {"nothing to send", id, MAC_AT, 1, 0, 0, 0},
      {"offline: dropped, still 0", id, MAC_AT, 0x10001, BUF, 4, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(call(firmware::sceNetAdhocPdpSend, {c.id, c.mac, c.port, c.data, c.length}), c.expected);
  }
  // Receive: the socket before the pointers; every output pointer is required.
  EXPECT_EQ(call(firmware::sceNetAdhocPdpRecv, {9, 0, 0, BUF, 0}), ERR_INVALID_SOCKET);
  for (const auto& [m, p, l] : {std::tuple{0u, PORT_AT, LEN}, {SRC_MAC, 0u, LEN}, {SRC_MAC, PORT_AT, 0u}}) {
    EXPECT_EQ(call(firmware::sceNetAdhocPdpRecv, {id, m, p, BUF, l, 0, 1}), ERR_INVALID_ARG);
  }
  EXPECT_EQ(call(firmware::sceNetAdhocPdpRecv, {id, SRC_MAC, PORT_AT, BUF, LEN, 0, 1}), ERR_WOULD_BLOCK);
  EXPECT_EQ(call(firmware::sceNetAdhocPdpDelete, {9}), ERR_INVALID_SOCKET);
  EXPECT_EQ(call(firmware::sceNetAdhocPdpDelete, {id}), 0u);
  EXPECT_EQ(call(firmware::sceNetAdhocPdpDelete, {id}), ERR_INVALID_SOCKET);
}

TEST_F(Adhoc, PdpTrafficThroughTheHub) {
  start_hub();
  auto a = member(0x10);
  ASSERT_EQ(join(), 0);
  call(firmware::sceNetAdhocInit);
  const u32 id = call(firmware::sceNetAdhocPdpCreate, {0, 7000, 65536, 0});
  // A datagram larger than the buffer: its length is told and it stays for a second call.
  ASSERT_TRUE(a->send(RELAY_PDP, traffic(mac(0x10).b, 9, OWN.b, 7000, 300, 0x33)));
  psp_store_u32(LEN, 100);
  EXPECT_EQ(call(firmware::sceNetAdhocPdpRecv, {id, SRC_MAC, PORT_AT, BUF, LEN, 0, 0}), ERR_NOT_ENOUGH_SPACE);
  EXPECT_EQ(psp_load_u32(LEN), 300u);
  EXPECT_EQ(call(firmware::sceNetAdhocPdpRecv, {id, SRC_MAC, PORT_AT, BUF, LEN, 0, 0}), 0u);
  EXPECT_EQ(psp_load_u32(LEN), 300u);
  EXPECT_TRUE(same(get_mac(SRC_MAC), mac(0x10)));
  EXPECT_EQ(psp_load_u16(PORT_AT), 9u);
  EXPECT_EQ(psp_load_u8(BUF + 299), 0x33u);
  // A length word of 0 counts as no room.
  ASSERT_TRUE(a->send(RELAY_PDP, traffic(mac(0x10).b, 9, OWN.b, 7000, 5)));
  psp_store_u32(LEN, 0);
  EXPECT_EQ(call(firmware::sceNetAdhocPdpRecv, {id, SRC_MAC, PORT_AT, BUF, LEN, 0, 0}), ERR_NOT_ENOUGH_SPACE);
  EXPECT_EQ(psp_load_u32(LEN), 5u);
  psp_store_u32(LEN, 5);
  EXPECT_EQ(call(firmware::sceNetAdhocPdpRecv, {id, SRC_MAC, PORT_AT, BUF, LEN, 0, 1}), 0u);

  // Blocking with time-out 0 waits until a datagram comes, parking meanwhile. The datagram is sent
  // once the receive has parked 10 times, whatever the pace: a receive that does not park again
  // and again gets it only when the sender gives up waiting.
  const int parks0 = s_parks.load();
  std::thread later([&] {
    wait_until([&] { return s_parks.load() - parks0 >= 10; });
    a->send(RELAY_PDP, traffic(mac(0x10).b, 9, OWN.b, 7000, 7));
  });
  psp_store_u32(LEN, 64);
  EXPECT_EQ(call(firmware::sceNetAdhocPdpRecv, {id, SRC_MAC, PORT_AT, BUF, LEN, 0, 0}), 0u);
  later.join();
  EXPECT_EQ(psp_load_u32(LEN), 7u);
  EXPECT_GE(s_parks.load() - parks0, 10);
  // A time-out ends the wait.
  const u64 start = platform::tick_ms();
  EXPECT_EQ(call(firmware::sceNetAdhocPdpRecv, {id, SRC_MAC, PORT_AT, BUF, LEN, 20000, 0}), ERR_TIMEOUT);
  EXPECT_GE(platform::tick_ms() - start, 20u);

  // Sending reaches the member with our MAC and port; the largest datagram goes whole.
  put_mac(MAC_AT, mac(0x10));
  EXPECT_EQ(call(firmware::sceNetAdhocPdpSend, {id, MAC_AT, 9, BIG, 65523}), 0u);
  test_frame f;
  ASSERT_TRUE(a->recv_type(RELAY_PDP, &f, WAIT_MS));
  EXPECT_EQ(f.payload.size(), TRAFFIC_HEADER_BYTES + 65523);
  EXPECT_EQ(traffic_header_read(f.payload.data()).src_port, 7000);
}

// A member may send an empty datagram. The game's layer reads a 0-byte datagram as nothing
// waiting, and the socket calls tell a datagram by its length, so an empty one is dropped on
// arrival (and counted) and what comes behind it is polled and read as ever.
TEST_F(Adhoc, AnEmptyDatagramHidesNothingBehindIt) {
  scripted_hub h;
  ASSERT_EQ(connect_scripted(h, 0), 0);
  call(firmware::sceNetAdhocInit);
  const u32 id = call(firmware::sceNetAdhocPdpCreate, {0, 7000, 4096, 0});
  u64 queued0 = 0, read0 = 0, dropped0 = 0;
  link_take_stats(&queued0, &read0, &dropped0, nullptr, nullptr);
  ASSERT_TRUE(h.send(RELAY_PDP, traffic(mac(0x10).b, 9, OWN.b, 7000, 0)));
  ASSERT_TRUE(h.send(RELAY_PDP, traffic(mac(0x10).b, 10, OWN.b, 7000, 5, 0x51)));
  ASSERT_TRUE(h.send(RELAY_PDP, traffic(mac(0x10).b, 11, OWN.b, 7000, 6, 0x52)));
  ASSERT_TRUE(h.barrier());
  psp_store_u32(LEN, 20);
  ASSERT_EQ(call(firmware::sceNetAdhocGetPdpStat, {LEN, BUF}), 0u);
  EXPECT_EQ(psp_load_u32(BUF + 16), 5u);  // the oldest queued datagram is the first ordinary one
  // A blocking poll and two blocking reads with time-outs: each finds its datagram at once.
  psp_store_u32(BUF, id);
  psp_store_u32(BUF + 4, POLL_RECV);
  psp_store_u32(BUF + 8, 0xFFFF);
  EXPECT_EQ(call(firmware::sceNetAdhocPollSocket, {BUF, 1, 2000000, 0}), 1u);
  EXPECT_EQ(psp_load_u32(BUF + 8), POLL_RECV);
  struct Read {
    u32 length;
    u16 port;
    u8 fill;
  };
  for (const Read& r : {Read{5, 10, 0x51}, Read{6, 11, 0x52}}) {
    SCOPED_TRACE(r.port);
    psp_store_u32(LEN, 64);
    psp_store_u8(BUF + 0x40 + r.length - 1, 0);
    EXPECT_EQ(call(firmware::sceNetAdhocPdpRecv, {id, SRC_MAC, PORT_AT, BUF + 0x40, LEN, 2000000, 0}), 0u);
    EXPECT_EQ(psp_load_u32(LEN), r.length);
    EXPECT_EQ(psp_load_u16(PORT_AT), r.port);
    EXPECT_EQ(psp_load_u8(BUF + 0x40 + r.length - 1), r.fill);
  }
  EXPECT_EQ(s_parks.load(), 0);  // neither read waited
  psp_store_u32(LEN, 64);
  EXPECT_EQ(call(firmware::sceNetAdhocPdpRecv, {id, SRC_MAC, PORT_AT, BUF + 0x40, LEN, 0, 1}), ERR_WOULD_BLOCK);
  u64 queued = 0, read = 0, dropped = 0;
  link_take_stats(&queued, &read, &dropped, nullptr, nullptr);
  EXPECT_EQ(queued - queued0, 2u);
  EXPECT_EQ(read - read0, 2u);
  EXPECT_EQ(dropped - dropped0, 1u);  // the empty one
}

TEST_F(Adhoc, PdpStatisticsSizing) {
  call(firmware::sceNetAdhocInit);
  for (u32 port : {7000u, 7001u, 7002u}) call(firmware::sceNetAdhocPdpCreate, {0, port, 1024, 0});
  EXPECT_EQ(call(firmware::sceNetAdhocGetPdpStat, {0, BUF}), ERR_INVALID_ARG);
  EXPECT_EQ(call(firmware::sceNetAdhocGetPdpStat, {LEN, 0}), 0u);
  EXPECT_EQ(psp_load_u32(LEN), 60u);
  psp_mem_write(BUF, std::vector<u8>(100, 0xEE).data(), 100);
  psp_store_u32(LEN, 30);  // room for one record
  EXPECT_EQ(call(firmware::sceNetAdhocGetPdpStat, {LEN, BUF}), 0u);
  EXPECT_EQ(psp_load_u32(LEN), 20u);
  EXPECT_EQ(psp_load_u32(BUF), 0u);
  EXPECT_EQ(psp_load_u32(BUF + 4), 1u);
  EXPECT_TRUE(same(get_mac(BUF + 8), OWN));
  EXPECT_EQ(psp_load_u16(BUF + 14), 7000u);
  EXPECT_EQ(psp_load_u32(BUF + 16), 0u);
  EXPECT_EQ(psp_load_u32(BUF + 20), 0xEEEEEEEEu);  // nothing past the record
  psp_store_u32(LEN, 60);
  EXPECT_EQ(call(firmware::sceNetAdhocGetPdpStat, {LEN, BUF}), 0u);
  EXPECT_EQ(psp_load_u32(BUF), BUF + 20);
  EXPECT_EQ(psp_load_u32(BUF + 20), BUF + 40);
  EXPECT_EQ(psp_load_u32(BUF + 40), 0u);
  EXPECT_EQ(psp_load_u16(BUF + 54), 7002u);
  // Term closes every socket, PTP too; the ids come free.
  call(firmware::sceNetAdhocPtpListen, {0, 8000, 0, 0, 0, 1});
  EXPECT_EQ(call(firmware::sceNetAdhocTerm), 0u);
  EXPECT_EQ(link_socket_kind(4), SOCKET_FREE);
  EXPECT_EQ(call(firmware::sceNetAdhocGetPdpStat, {LEN, 0}), 0u);  // works uninitialised
  EXPECT_EQ(psp_load_u32(LEN), 0u);
}

TEST_F(Adhoc, PollFlagsAndNoWaitWithoutATimeout) {
  start_hub();
  auto a = member(0x10);
  ASSERT_EQ(join(), 0);
  call(firmware::sceNetAdhocInit);
  EXPECT_EQ(call(firmware::sceNetAdhocPollSocket, {BUF, 0, 0, 1}), ERR_INVALID_ARG);
  EXPECT_EQ(call(firmware::sceNetAdhocPollSocket, {0, 1, 0, 1}), ERR_INVALID_ARG);
  const u32 pdp = call(firmware::sceNetAdhocPdpCreate, {0, 7000, 4096, 0});
  const u32 listener = call(firmware::sceNetAdhocPtpListen, {0, 7100, 0, 0, 0, 4});
  put_mac(MAC_AT, mac(0x10));
  const u32 stream = call(firmware::sceNetAdhocPtpOpen, {0, 7200, MAC_AT, 300, 0, 0, 0, 0});
  ASSERT_GT(static_cast<s32>(stream), 0);
  auto entries = [&](std::initializer_list<std::pair<u32, u32>> list) {
    u32 at = BUF;
    for (const auto& [sock, wanted] : list) {
      psp_store_u32(at, sock);
      psp_store_u32(at + 4, wanted);
      psp_store_u32(at + 8, 0xFFFF);
      at += 12;
    }
    return static_cast<u32>(list.size());
  };
  auto events = [](int i) { return psp_load_u32(BUF + 12 * static_cast<u32>(i) + 8); };
  // Nothing ready but a PDP send; blocking with time-out 0 does not wait.
  u32 n = entries({{listener, 0xFFFF}, {stream, 0xFFFF}, {99, 0xFFFF}});
  EXPECT_EQ(call(firmware::sceNetAdhocPollSocket, {BUF, n, 0, 0}), 0u);
  EXPECT_EQ(s_parks.load(), 0);
  EXPECT_EQ(events(0), 0u);
  EXPECT_EQ(events(2), 0u);
  n = entries({{pdp, 0xFFFF}, {pdp, 2}});
  EXPECT_EQ(call(firmware::sceNetAdhocPollSocket, {BUF, n, 0, 1}), 1u);
  EXPECT_EQ(events(0), 1u);
  EXPECT_EQ(events(1), 0u);
  // A blocking poll with a time-out waits for the datagram and the connection request.
  std::thread later([&] {
    platform::sleep_ms(20);
    a->send(RELAY_PDP, traffic(mac(0x10).b, 9, OWN.b, 7000, 7));
    a->send(RELAY_PTP_CONNECT, traffic(mac(0x10).b, 301, OWN.b, 7100, 0));
  });
  n = entries({{pdp, 2}, {listener, 8}});
  // The poll returns once the datagram is in; the connection request can reach the hub's relay
  // later on a loaded machine, so poll again until both are there (bounded in time, not in
  // count: a ready socket makes each poll return at once).
  u32 got = call(firmware::sceNetAdhocPollSocket, {BUF, n, 2000000, 0});
  wait_until([&] { return (got = call(firmware::sceNetAdhocPollSocket, {BUF, n, 2000000, 0})) >= 2; });
  later.join();
  EXPECT_EQ(got, 2u);
  EXPECT_EQ(events(0), 2u);
  EXPECT_EQ(events(1), 8u);
  // An established stream whose peer closed: 0x800 even when only 1 was asked, plus held bytes.
  EXPECT_EQ(call(firmware::sceNetAdhocPtpConnect, {stream, 0, 1}), ERR_WOULD_BLOCK);
  ASSERT_TRUE(a->send(RELAY_PTP_ACCEPT, traffic(mac(0x10).b, 300, OWN.b, 7200, 0)));
  ASSERT_TRUE(wait_until([&] { return call(firmware::sceNetAdhocPtpConnect, {stream, 0, 1}) == 0; }));
  n = entries({{stream, 0xFFFF}});
  EXPECT_EQ(call(firmware::sceNetAdhocPollSocket, {BUF, n, 0, 1}), 1u);
  EXPECT_EQ(events(0), 5u);
  ASSERT_TRUE(a->send(RELAY_PTP_DATA, traffic(mac(0x10).b, 300, OWN.b, 7200, 10)));
  ASSERT_TRUE(a->send(RELAY_PTP_CLOSE, traffic(mac(0x10).b, 300, OWN.b, 7200, 0)));
  ptp_stat st;
  ASSERT_TRUE(wait_until([&] { return link_ptp_info(static_cast<int>(stream), &st) == 0 && st.closed; }));
  n = entries({{stream, 1}});
  EXPECT_EQ(call(firmware::sceNetAdhocPollSocket, {BUF, n, 0, 1}), 1u);
  EXPECT_EQ(events(0), 0x800u);
  n = entries({{stream, 0xFFFF}});
  call(firmware::sceNetAdhocPollSocket, {BUF, n, 0, 1});
  EXPECT_EQ(events(0), 0x802u);
}

// A hub that stops reading while a member floods a listener past its backlog: the link answers
// every request with a refusal the hub never takes. The game's datagram sends and its poll go on
// meanwhile: no game call waits for the hub's socket, a datagram that cannot go out is dropped
// and counted, and the stalled hub still ends the link.
TEST_F(Adhoc, AHubThatStopsReadingHoldsUpNoGameCall) {
  scripted_hub h;
  ASSERT_EQ(connect_scripted(h, 0), 0);
  // Small kernel buffers at both ends: the first few thousand refusals fill them.
  platform::sock_set_buffer_sizes(h.conn(), 0, 4096);
  platform::sock_set_buffer_sizes(link_state_get().sock, 4096, 0);
  call(firmware::sceNetAdhocInit);
  const u32 pdp = call(firmware::sceNetAdhocPdpCreate, {0, 7000, 4096, 0});
  ASSERT_GT(static_cast<s32>(call(firmware::sceNetAdhocPtpListen, {0, 7100, 0, 0, 0, 1})), 0);
  // The first request fills the backlog; each later one (from another port) is refused. A chat
  // line last tells when the link has taken the whole flood. The link must take it within its
  // send time-out, which runs from the hub's last take: the flood is only as large as the drops
  // below need (a few thousand refusals fill the kernel's buffers, under a thousand more the
  // link's share), three times that, so a busy machine under wine, where each pass of the
  // receive thread costs calls to wine's server, still takes it in a small part of the time-out.
  constexpr int REQUESTS = 12000;
  constexpr std::size_t REQUEST_BYTES = RELAY_FRAME_HEADER + TRAFFIC_HEADER_BYTES;
  std::vector<u8> flood;
  for (int i = 0; i < REQUESTS; ++i) {
    const std::vector<u8> p = traffic(mac(0x10).b, static_cast<u16>(1 + i), OWN.b, 7100, 0);
    relay_frame_append(flood, RELAY_PTP_CONNECT, p.data(), p.size());
  }
  std::vector<u8> line(134 + 4, 0);
  std::memcpy(line.data() + 6, "sync", 4);
  std::memcpy(line.data() + 134, "done", 4);
  relay_frame_append(flood, RELAY_CHAT, line.data(), line.size());
  std::atomic<std::size_t> sent{0};
  std::thread flooder([&] {
    const u64 end = platform::tick_ms() + 30000;
    while (sent < flood.size() && platform::tick_ms() < end) {
      const int n = platform::sock_send_some(h.conn(), flood.data() + sent, flood.size() - sent);
      if (n > 0) {
        sent += static_cast<std::size_t>(n);
        continue;
      }
      if (n != platform::SOCK_WOULD_BLOCK) return;  // the link is gone
      platform::sock_wait_entry e;
      e.socket = h.conn();
      e.want_read = false;
      e.want_write = true;
      platform::sock_wait(&e, 1, 100);
    }
  });
  struct joiner {
    std::thread& t;
    ~joiner() { t.join(); }
  } join_flooder{flooder};
  // Far more refusals than the kernel holds are on their way before the game's calls.
  EXPECT_TRUE(wait_until([&] { return sent >= 4000 * REQUEST_BYTES; }));
  put_mac(MAC_AT, mac(0x10));
  u64 longest_send = 0;
  auto pdp_send = [&] {
    const u64 t = platform::tick_ms();
    EXPECT_EQ(call(firmware::sceNetAdhocPdpSend, {pdp, MAC_AT, 9, BUF, 64}), 0u);
    longest_send = std::max(longest_send, platform::tick_ms() - t);
  };
  pdp_send();
  pdp_send();
  // With the whole flood taken, the refusals waiting for the hub are far more than a datagram
  // may wait behind: the next two are dropped and counted.
  EXPECT_TRUE(wait_until([] {
    for (const auto& l : take_chat())
      if (l.second == "sync|done") return true;
    return false;
  }));
  u64 dropped0 = 0, dropped = 0;
  link_take_stats(nullptr, nullptr, &dropped0, nullptr, nullptr);
  pdp_send();
  pdp_send();
  link_take_stats(nullptr, nullptr, &dropped, nullptr, nullptr);
  EXPECT_EQ(dropped - dropped0, 2u);
  psp_store_u32(BUF, pdp);
  psp_store_u32(BUF + 4, POLL_RECV);
  constexpr u32 POLL_TIMEOUT_US = 5000000;
  const u64 poll_start = platform::tick_ms();
  EXPECT_EQ(call(firmware::sceNetAdhocPollSocket, {BUF, 1, POLL_TIMEOUT_US, 0}), 0u);  // nothing comes
  const u64 poll_ms = platform::tick_ms() - poll_start;
  // Each call's own time, not the span that holds the flood's handling (seconds under load):
  // each send takes microseconds and the poll its time-out, while a call that waited for the
  // hub's socket, or for a link lock held across a send to it, would wait out its send time-out.
  EXPECT_LT(longest_send, static_cast<u64>(LINK_SEND_TIMEOUT_MS) / 2);
  EXPECT_LT(poll_ms, POLL_TIMEOUT_US / 1000 + static_cast<u64>(LINK_SEND_TIMEOUT_MS) / 2);
  EXPECT_TRUE(wait_until([] { return link_connected() == 0; }, 4 * WAIT_MS));
  EXPECT_EQ(log_count("net: lost the connection to the hub"), 1);
}

TEST_F(Adhoc, PtpArgumentChecks) {
  put_mac(MAC_AT, mac(0x10));
  EXPECT_EQ(call(firmware::sceNetAdhocPtpOpen, {0, 1, MAC_AT, 300}), ERR_NOT_INITIALIZED);
  EXPECT_EQ(call(firmware::sceNetAdhocPtpListen, {0, 1}), ERR_NOT_INITIALIZED);
  call(firmware::sceNetAdhocInit);
  EXPECT_EQ(call(firmware::sceNetAdhocPtpOpen, {0, 1, 0, 0}), ERR_INVALID_ADDR);  // the MAC before the port
  EXPECT_EQ(call(firmware::sceNetAdhocPtpOpen, {0, 1, MAC_AT, 0x10000}), ERR_INVALID_PORT);
  const u32 listener = call(firmware::sceNetAdhocPtpListen, {0, 7100, 0, 0, 0, 4});
  EXPECT_EQ(call(firmware::sceNetAdhocPtpListen, {0, 7100, 0, 0, 0, 4}), ERR_PORT_IN_USE);
  const u32 opened = call(firmware::sceNetAdhocPtpOpen, {0, 7200, MAC_AT, 300});
  const u32 pdp = call(firmware::sceNetAdhocPdpCreate, {0, 7300, 1024, 0});
  psp_store_u32(LEN, 4);
  struct Case {
    const char* what;
    const hle_import& f;
    std::initializer_list<u32> args;
    u32 expected;
  };
  const Case CASES[] = {
      {"accept on a PDP socket", firmware::sceNetAdhocPtpAccept, {pdp, 0, 0, 0, 1}, ERR_INVALID_SOCKET},
      {"accept on an opened socket", firmware::sceNetAdhocPtpAccept, {opened, 0, 0, 0, 1}, ERR_NOT_LISTENED},
      {"accept with nothing pending", firmware::sceNetAdhocPtpAccept, {listener, 0, 0, 0, 1}, ERR_WOULD_BLOCK},
      {"accept times out", firmware::sceNetAdhocPtpAccept, {listener, 0, 0, 5000, 0}, ERR_TIMEOUT},
      {"connect on a listener, blocking", firmware::sceNetAdhocPtpConnect, {listener, 0, 0}, ERR_INVALID_SOCKET},
      {"connect on a listener", firmware::sceNetAdhocPtpConnect, {listener, 0, 1}, ERR_INVALID_SOCKET},
      {"connect on a PDP socket", firmware::sceNetAdhocPtpConnect, {pdp, 0, 1}, ERR_INVALID_SOCKET},
      {"send without a length word", firmware::sceNetAdhocPtpSend, {opened, BUF, 0}, ERR_INVALID_ARG},
      {"send unconnected", firmware::sceNetAdhocPtpSend, {opened, BUF, LEN}, ERR_NOT_CONNECTED},
      {"recv without a buffer", firmware::sceNetAdhocPtpRecv, {opened, 0, LEN, 0, 1}, ERR_INVALID_ARG},
      {"recv on a PDP socket", firmware::sceNetAdhocPtpRecv, {pdp, BUF, LEN, 0, 1}, ERR_INVALID_SOCKET},
      {"recv unconnected: closed at once", firmware::sceNetAdhocPtpRecv, {opened, BUF, LEN, 0, 0}, ERR_DISCONNECTED},
      {"flush", firmware::sceNetAdhocPtpFlush, {opened}, 0},
      {"flush a PDP socket", firmware::sceNetAdhocPtpFlush, {pdp}, ERR_INVALID_SOCKET},
      {"close a PDP socket", firmware::sceNetAdhocPtpClose, {pdp}, ERR_INVALID_SOCKET},
      {"statistics without a size word", firmware::sceNetAdhocGetPtpStat, {0, BUF}, ERR_INVALID_ARG},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(call(c.f, c.args), c.expected);
  }
  psp_store_u32(LEN, 0);
  EXPECT_EQ(call(firmware::sceNetAdhocPtpRecv, {opened, BUF, LEN, 0, 1}), ERR_INVALID_ARG);
  // Connecting: the request goes out; a send there is not connected yet.
  EXPECT_EQ(call(firmware::sceNetAdhocPtpConnect, {opened, 0, 1}), ERR_WOULD_BLOCK);
  psp_store_u32(LEN, 4);
  EXPECT_EQ(call(firmware::sceNetAdhocPtpSend, {opened, BUF, LEN}), ERR_NOT_CONNECTED);
  psp_store_u32(LEN, 4);
  EXPECT_EQ(call(firmware::sceNetAdhocPtpRecv, {opened, BUF, LEN, 3000, 0}), ERR_TIMEOUT);  // connecting
  // Statistics: 36-byte records, sized like the other lists; +24 is always 0.
  EXPECT_EQ(call(firmware::sceNetAdhocGetPtpStat, {LEN, 0}), 0u);
  EXPECT_EQ(psp_load_u32(LEN), 72u);
  psp_store_u32(LEN, 71);
  EXPECT_EQ(call(firmware::sceNetAdhocGetPtpStat, {LEN, BUF}), 0u);
  EXPECT_EQ(psp_load_u32(LEN), 36u);
  EXPECT_EQ(psp_load_u32(BUF), 0u);
  EXPECT_EQ(psp_load_u32(BUF + 4), listener);
  ptp_stat st;  // the record's own MAC is the link's (the one its last connection gave)
  ASSERT_EQ(link_ptp_info(static_cast<int>(listener), &st), 0);
  EXPECT_EQ(std::memcmp(psp_mem_translate(BUF + 8, 6), st.own_mac, 6), 0);
  EXPECT_EQ(psp_load_u16(BUF + 20), 7100u);
  EXPECT_EQ(psp_load_u32(BUF + 24), 0u);
  EXPECT_EQ(psp_load_u32(BUF + 32), 1u);
  EXPECT_EQ(call(firmware::sceNetAdhocPtpClose, {opened}), 0u);
  EXPECT_EQ(call(firmware::sceNetAdhocPtpClose, {listener}), 0u);
  EXPECT_EQ(call(firmware::sceNetAdhocGetPtpStat, {LEN, 0}), 0u);
  EXPECT_EQ(psp_load_u32(LEN), 0u);  // no PTP socket left
}

// A stream with a raw member: accept with its address, data both ways, and a close whose held
// bytes come first, then the closed code without waiting.
TEST_F(Adhoc, PtpStreamAcceptSendAndClose) {
  start_hub();
  auto a = member(0x10);
  ASSERT_EQ(join(), 0);
  call(firmware::sceNetAdhocInit);
  const u32 listener = call(firmware::sceNetAdhocPtpListen, {0, 7100, 0, 0, 0, 4});
  std::thread later([&] {
    platform::sleep_ms(20);
    a->send(RELAY_PTP_CONNECT, traffic(mac(0x10).b, 301, OWN.b, 7100, 0));
  });
  put_mac(SRC_MAC, mac(0));
  psp_store_u16(PORT_AT, 0);
  const u32 id = call(firmware::sceNetAdhocPtpAccept, {listener, SRC_MAC, PORT_AT, 0, 0});
  later.join();
  ASSERT_GT(static_cast<s32>(id), 0);
  EXPECT_TRUE(same(get_mac(SRC_MAC), mac(0x10)));
  EXPECT_EQ(psp_load_u16(PORT_AT), 301u);
  test_frame f;
  ASSERT_TRUE(a->recv_type(RELAY_PTP_ACCEPT, &f, WAIT_MS));

  psp_store_u32(LEN, 0);
  EXPECT_EQ(call(firmware::sceNetAdhocPtpSend, {id, BUF, LEN}), 0u);  // sends nothing
  psp_mem_write(BUF, "hello", 5);
  psp_store_u32(LEN, 5);
  EXPECT_EQ(call(firmware::sceNetAdhocPtpSend, {id, BUF, LEN}), 0u);
  EXPECT_EQ(psp_load_u32(LEN), 5u);
  ASSERT_TRUE(a->recv_type(RELAY_PTP_DATA, &f, WAIT_MS));
  EXPECT_EQ(f.payload.size(), TRAFFIC_HEADER_BYTES + 5);

  ASSERT_TRUE(a->send(RELAY_PTP_DATA, traffic(mac(0x10).b, 301, OWN.b, 7100, 12, 0x44)));
  ASSERT_TRUE(a->send(RELAY_PTP_CLOSE, traffic(mac(0x10).b, 301, OWN.b, 7100, 0)));
  ptp_stat st;
  ASSERT_TRUE(wait_until([&] { return link_ptp_info(static_cast<int>(id), &st) == 0 && st.closed; }));
  psp_store_u32(LEN, 1);
  EXPECT_EQ(call(firmware::sceNetAdhocPtpRecv, {id, BUF, LEN, 0, 0}), 0u);  // room for one byte
  EXPECT_EQ(psp_load_u32(LEN), 1u);
  psp_store_u32(LEN, 7);
  EXPECT_EQ(call(firmware::sceNetAdhocPtpRecv, {id, BUF, LEN, 0, 0}), 0u);
  EXPECT_EQ(psp_load_u32(LEN), 7u);
  psp_store_u32(LEN, 100);
  EXPECT_EQ(call(firmware::sceNetAdhocPtpRecv, {id, BUF, LEN, 0, 0}), 0u);
  EXPECT_EQ(psp_load_u32(LEN), 4u);
  EXPECT_EQ(psp_load_u8(BUF + 3), 0x44u);
  const int parks = s_parks.load();
  EXPECT_EQ(call(firmware::sceNetAdhocPtpRecv, {id, BUF, LEN, 0, 0}), ERR_DISCONNECTED);
  EXPECT_EQ(s_parks.load(), parks);
  psp_store_u32(LEN, 4);
  const u32 sent = call(firmware::sceNetAdhocPtpSend, {id, BUF, LEN});
  EXPECT_TRUE(sent == ERR_DISCONNECTED || sent == ERR_NOT_CONNECTED) << std::hex << sent;
  EXPECT_EQ(call(firmware::sceNetAdhocPtpClose, {id}), 0u);
  EXPECT_EQ(link_socket_kind(static_cast<int>(id)), SOCKET_FREE);
}

// An established stream from port 7200 to (0x10, 300) through a scripted hub, made with the
// game's calls: 0 when the hub never saw the request.
u32 scripted_stream(scripted_hub& h) {
  put_mac(MAC_AT, mac(0x10));
  const u32 id = call(firmware::sceNetAdhocPtpOpen, {0, 7200, MAC_AT, 300, 0, 0, 0, 0});
  EXPECT_EQ(call(firmware::sceNetAdhocPtpConnect, {id, 0, 1}), ERR_WOULD_BLOCK);  // the request goes
  test_frame f;
  if (!h.recv_type(RELAY_PTP_CONNECT, &f) || !h.send(RELAY_PTP_ACCEPT, traffic(mac(0x10).b, 300, OWN.b, 7200, 0)))
    return 0;
  return wait_until([&] { return call(firmware::sceNetAdhocPtpConnect, {id, 0, 1}) == 0; }) ? id : 0;
}

// Bytes waiting for the hub in the link, the stream's included.
std::size_t link_waiting() {
  link_state& s = link_state_get();
  std::lock_guard<platform::mutex> g(s.send_lock);
  return s.out.size() - s.out_begin;
}

// A stream the game offers far faster than the hub reads (16 MB, the hub taking 8 MB a second):
// every call goes, waiting for room meanwhile instead of piling the stream up in the link, and the
// hub gets every byte in order; the link stays.
TEST_F(Adhoc, AStreamFasterThanTheHubReadsKeepsItsLinkAndEveryByte) {
  scripted_hub h;
  ASSERT_EQ(connect_scripted(h, 0), 0);
  call(firmware::sceNetAdhocInit);
  const u32 id = scripted_stream(h);
  ASSERT_GT(static_cast<s32>(id), 0);
  // The hub's kernel buffer holds little of the stream, yet more than a segment (a 4 KB one
  // would have the hub read at the pace of the kernel's window probes).
  platform::sock_set_buffer_sizes(h.conn(), 0, 256 * 1024);
  constexpr u32 CALL = 64 * 1024, CALLS = 256;    // 16 MB: twice what the link ever held for a hub
  constexpr u64 TOTAL = u64{CALL} * CALLS, HUB_BYTES_PER_S = 8u << 20;
  std::atomic<u64> got{0};
  std::atomic<bool> in_order{true}, quit{false};
  std::thread hub_reader([&] {
    const u64 start = platform::tick_ms();
    u32 next = 0;  // the stream's 32-bit words count up from 0
    test_frame f;
    while (got.load() < TOTAL && !quit.load()) {
      if (got.load() * 1000 > (platform::tick_ms() - start) * HUB_BYTES_PER_S) {
        platform::sleep_ms(1);
        continue;
      }
      if (!h.recv(&f, 100) || f.type != RELAY_PTP_DATA) continue;  // pings too
      const u8* d = f.payload.data() + TRAFFIC_HEADER_BYTES;
      const std::size_t len = f.payload.size() - TRAFFIC_HEADER_BYTES;
      for (std::size_t i = 0; i + 4 <= len; i += 4) in_order = in_order.load() && le_u32(d + i) == next++;
      in_order = in_order.load() && len % 4 == 0;
      got += len;
    }
  });
  std::size_t most_waiting = 0;
  u64 longest = 0;
  u32 word = 0;
  for (u32 c = 0; c < CALLS; ++c) {
    for (u32 w = 0; w < CALL / 4; ++w) psp_store_u32(BIG + 4 * w, word++);
    psp_store_u32(LEN, CALL);
    const u64 t = platform::tick_ms();
    const u32 r = call(firmware::sceNetAdhocPtpSend, {id, BIG, LEN});
    longest = std::max(longest, platform::tick_ms() - t);
    most_waiting = std::max(most_waiting, link_waiting());
    ASSERT_EQ(r, 0u) << "call " << c << std::hex << " 0x" << r;
  }
  const bool all = wait_until([&] { return got.load() == TOTAL; }, 6 * WAIT_MS);
  quit = true;
  hub_reader.join();
  EXPECT_TRUE(all) << got.load();
  EXPECT_TRUE(in_order.load());
  EXPECT_EQ(link_connected(), 1);
  EXPECT_EQ(log_count("net: lost the connection to the hub"), 0);
  // The stream waited for room: at most the link's share and the frame that found it empty.
  EXPECT_LE(most_waiting, LINK_OUT_HELD_BYTES + RELAY_FRAME_HEADER + TRAFFIC_HEADER_BYTES + PTP_DATA_MAX);
  EXPECT_LT(longest, static_cast<u64>(LINK_SEND_TIMEOUT_MS));
}

// A PtpSend whose bytes cannot all go answers that the connection is closed, never 0.
TEST_F(Adhoc, APtpSendThatCannotGoAnswersClosed) {
  struct Case {
    const char* what;
    int hub_closes_after_ms;  // -1: the hub stays and reads nothing
    u64 at_least_ms, below_ms;
  };
  const Case CASES[] = {
      {"the hub takes nothing for the send time-out", -1, LINK_SEND_TIMEOUT_MS, 2 * LINK_SEND_TIMEOUT_MS},
      {"the connection ends while the call waits", 300, 0, LINK_SEND_TIMEOUT_MS},
  };
  call(firmware::sceNetAdhocInit);
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    clear_log();
    scripted_hub h;
    ASSERT_EQ(connect_scripted(h, 0), 0);
    const u32 id = scripted_stream(h);
    ASSERT_GT(static_cast<s32>(id), 0);
    platform::sock_set_buffer_sizes(h.conn(), 0, 4096);
    platform::sock_set_buffer_sizes(link_state_get().sock, 4096, 0);
    std::thread closer([&] {
      if (c.hub_closes_after_ms < 0) return;
      platform::sleep_ms(c.hub_closes_after_ms);
      platform::sock_shutdown(h.conn());
    });
    psp_store_u32(LEN, 256 * 1024);  // far more than the kernel's buffers and the link hold
    const u64 start = platform::tick_ms();
    EXPECT_EQ(call(firmware::sceNetAdhocPtpSend, {id, BIG, LEN}), ERR_DISCONNECTED);
    const u64 took = platform::tick_ms() - start;
    closer.join();
    EXPECT_GE(took, c.at_least_ms);
    EXPECT_LT(took, c.below_ms);
    EXPECT_EQ(psp_load_u32(LEN), 256u * 1024);  // the length word is not changed
    ASSERT_TRUE(wait_until([] { return link_connected() == 0; }));
    EXPECT_EQ(log_count("net: lost the connection to the hub"), 1);
    call(firmware::sceNetAdhocPtpClose, {id});
    link_disconnect();
  }
}

// A hub that takes nothing: datagrams wait in the link only up to its share, behind the socket's
// bound on unsent bytes; each one past that is dropped and counted. Once the hub reads again it
// gets the ones not dropped, in order, and a datagram goes again.
TEST_F(Adhoc, DatagramsPastTheUnsentBoundAreDroppedAndCounted) {
  scripted_hub h;
  ASSERT_EQ(connect_scripted(h, 0), 0);
  platform::sock_set_buffer_sizes(h.conn(), 0, 4096);
  call(firmware::sceNetAdhocInit);
  const u32 pdp = call(firmware::sceNetAdhocPdpCreate, {0, 7000, 4096, 0});
  put_mac(MAC_AT, mac(0x10));
  constexpr u32 SENT = 1000, LEN_EACH = 512;
  constexpr std::size_t FRAME = RELAY_FRAME_HEADER + TRAFFIC_HEADER_BYTES + LEN_EACH;  // 533
  constexpr std::size_t HUB_WINDOW = 64 * 1024;  // what the hub's 4,096-byte buffer takes, with room
  u64 dropped0 = 0, dropped1 = 0;
  link_take_stats(nullptr, nullptr, &dropped0, nullptr, nullptr);
  for (u32 i = 0; i < SENT; ++i) {
    psp_store_u32(BUF, 0xDA7A0000 + i);
    ASSERT_EQ(call(firmware::sceNetAdhocPdpSend, {pdp, MAC_AT, 9, BUF, LEN_EACH}), 0u);
  }
  link_take_stats(nullptr, nullptr, &dropped1, nullptr, nullptr);
  const u64 held = SENT - (dropped1 - dropped0);
  EXPECT_GE(held, LINK_OUT_HELD_BYTES / FRAME);  // the link's own share was used
  // Where the bound is a send buffer, the system may keep twice what it is asked for (Linux
  // does, and so wine's sockets, which are Linux's).
  EXPECT_LE(held, (2 * static_cast<std::size_t>(LINK_SOCKET_UNSENT_BYTES) + LINK_OUT_HELD_BYTES + HUB_WINDOW) / FRAME);
  // Each one not dropped arrives once, in the order sent; the first ones went before any drop.
  // (A kernel may take a little more now and then from a hub that reads nothing, so later ones
  // can follow the drops.)
  test_frame f;
  u32 last = 0;
  for (u32 k = 0; k < held; ++k) {
    ASSERT_TRUE(h.recv_type(RELAY_PDP, &f)) << k;
    ASSERT_EQ(f.payload.size(), TRAFFIC_HEADER_BYTES + LEN_EACH);
    const u32 number = le_u32(f.payload.data() + TRAFFIC_HEADER_BYTES);
    if (k < LINK_OUT_HELD_BYTES / FRAME) {
      EXPECT_EQ(number, 0xDA7A0000 + k);
    }
    if (k > 0) {
      EXPECT_GT(number, last);
    }
    last = number;
  }
  psp_store_u32(BUF, 0xDA7AFFFF);
  EXPECT_EQ(call(firmware::sceNetAdhocPdpSend, {pdp, MAC_AT, 9, BUF, LEN_EACH}), 0u);
  ASSERT_TRUE(h.recv_type(RELAY_PDP, &f));  // the next one that arrives is the new one
  EXPECT_EQ(le_u32(f.payload.data() + TRAFFIC_HEADER_BYTES), 0xDA7AFFFFu);
  u64 dropped2 = 0;
  link_take_stats(nullptr, nullptr, &dropped2, nullptr, nullptr);
  EXPECT_EQ(dropped2, dropped1);
  EXPECT_EQ(link_connected(), 1);
}

// Datagrams sent while the hub pauses, until the socket takes only part of one: the rest waits in
// the link, sent while the receive thread waited without asking for room, as nothing waited
// before. The send wakes the thread, which asks for room from then on, so what waits goes as soon
// as the socket takes it, not when the thread's wait ends: the hub answers the last datagram, and
// the game's poll sees the answer. Counted, not timed: the time a trial takes is the path's (on
// loopback, whose segment is larger than a 16 KB send buffer, the socket takes one segment of
// the datagram and the rest waits for the hub's delayed acknowledgement of it, about 40 ms),
// while a wake that does not come, or room the thread's wait does not hear of, leaves the wait to
// run out with the bytes still there, once in each trial.
TEST_F(Adhoc, BytesWaitingInTheLinkGoOutWithoutWaitingAPass) {
  scripted_hub h;
  ASSERT_EQ(connect_scripted(h, 0), 0);
  // A fixed buffer at the hub's end, so the pause fills it after a few datagrams (more than a
  // segment: a smaller one would have the hub read at the pace of the kernel's window probes).
  platform::sock_set_buffer_sizes(h.conn(), 0, 256 * 1024);
  call(firmware::sceNetAdhocInit);
  const u32 pdp = call(firmware::sceNetAdhocPdpCreate, {0, 7000, 65536, 0});
  put_mac(MAC_AT, mac(0x10));
  std::atomic<u32> wanted{0};  // the number of the datagram to answer; 0: the hub pauses
  std::atomic<bool> quit{false};
  std::thread hub_end([&] {
    test_frame f;
    while (!quit.load()) {
      if (wanted.load() == 0) {
        platform::sleep_ms(1);
        continue;
      }
      if (!h.recv(&f, 100) || f.type != RELAY_PDP) continue;
      if (le_u32(f.payload.data() + TRAFFIC_HEADER_BYTES) != wanted.load()) continue;
      wanted = 0;
      h.send(RELAY_PDP, traffic(mac(0x10).b, 9, OWN.b, 7000, 4));
    }
  });
  constexpr int TRIALS = 20;
  u64 total_ms = 0;
  u32 number = 0;
  const u64 waited0 = link_state_get().out_waited_passes.load();
  for (int i = 0; i < TRIALS; ++i) {
    bool waits = false;
    for (int k = 0; k < 64 && !waits; ++k) {
      psp_store_u32(BIG, ++number);
      ASSERT_EQ(call(firmware::sceNetAdhocPdpSend, {pdp, MAC_AT, 9, BIG, 65523}), 0u);
      waits = link_waiting() > 0;
    }
    ASSERT_TRUE(waits) << i;
    const u64 t = platform::tick_ms();
    wanted = number;
    psp_store_u32(BUF, pdp);
    psp_store_u32(BUF + 4, POLL_RECV);
    ASSERT_EQ(call(firmware::sceNetAdhocPollSocket, {BUF, 1, 2000000, 0}), 1u) << i;
    total_ms += platform::tick_ms() - t;
    psp_store_u32(LEN, 64);
    ASSERT_EQ(call(firmware::sceNetAdhocPdpRecv, {pdp, SRC_MAC, PORT_AT, BUF + 0x40, LEN, 0, 1}), 0u);
  }
  quit = true;
  hub_end.join();
  // A send that comes just as a wait runs out may count; a missing wake counts in every trial.
  EXPECT_LT(link_state_get().out_waited_passes.load() - waited0, static_cast<u64>(TRIALS / 4))
      << "the trials took " << total_ms << " ms";
}

// A blocking connect to a member that refuses and then accepts: the refused attempt is asked
// again while the wait lasts.
TEST_F(Adhoc, PtpConnectRetriesARefusal) {
  start_hub();
  auto a = member(0x10);
  ASSERT_EQ(join(), 0);
  call(firmware::sceNetAdhocInit);
  put_mac(MAC_AT, mac(0x10));
  const u32 id = call(firmware::sceNetAdhocPtpOpen, {0, 7200, MAC_AT, 300});
  std::atomic<int> requests{0};
  std::thread peer([&] {
    test_frame f;
    while (requests < 2 && a->recv_type(RELAY_PTP_CONNECT, &f, WAIT_MS)) {
      const u8 type = ++requests == 1 ? RELAY_PTP_REFUSE : RELAY_PTP_ACCEPT;
      a->send(type, traffic(mac(0x10).b, 300, OWN.b, 7200, 0));
    }
  });
  EXPECT_EQ(call(firmware::sceNetAdhocPtpConnect, {id, 3000000, 0}), 0u);
  peer.join();
  EXPECT_EQ(requests.load(), 2);
  EXPECT_EQ(call(firmware::sceNetAdhocPtpConnect, {id, 0, 1}), 0u);  // established: at once
  EXPECT_EQ(call(firmware::sceNetAdhocPtpConnect, {id, 1000, 0}), 0u);
}

TEST_F(Adhoc, GroupWithoutALinkAndHandlers) {
  capture();
  EXPECT_EQ(call(firmware::sceNetAdhocctlCreate, {0}), ERR_CTL_NOT_INITIALIZED);
  EXPECT_EQ(call(firmware::sceNetAdhocctlScan), ERR_CTL_NOT_INITIALIZED);
  psp_mem_write(BUF, "ADHOCID-SKQL0001", 16);
  EXPECT_EQ(call(firmware::sceNetAdhocctlInit, {0, 0, BUF}), 0u);
  EXPECT_EQ(call(firmware::sceNetAdhocctlInit, {0, 0, BUF}), ERR_CTL_ALREADY_INITIALIZED);
  EXPECT_EQ(call(firmware::sceNetAdhocctlGetAdhocId, {BUF + 32}), 0u);
  EXPECT_EQ(std::memcmp(psp_mem_translate(BUF + 32, 16), "ADHOCID-SKQL0001", 16), 0);
  // Eight slots; the ninth is refused; deleting slot 8 changes nothing.
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(call(firmware::sceNetAdhocctlAddHandler, {HANDLER, 100 + i}), i);
  EXPECT_EQ(call(firmware::sceNetAdhocctlAddHandler, {HANDLER, 0}), ERR_NOT_FOUND);
  EXPECT_EQ(call(firmware::sceNetAdhocctlDelHandler, {8}), 0u);
  for (u32 i = 1; i < 8; ++i) call(firmware::sceNetAdhocctlDelHandler, {i});
  EXPECT_EQ(call(firmware::sceNetAdhocctlAddHandler, {NOT_TRANSLATED, 0}), 1u);
  EXPECT_EQ(call(firmware::sceNetAdhocctlAddHandler, {HANDLER2, 55}), 2u);

  psp_mem_write(BUF, "GROUP001", 8);
  EXPECT_EQ(call(firmware::sceNetAdhocctlCreate, {BUF}), 0u);
  output();
  ::testing::internal::CaptureStderr();
  guest_regs.r[R_S0] = 0x1234;
  const u32 sp = guest_regs.r[R_SP];
  deliver();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "adhoc: handler 0x08900020 is not a recompiled function; removed\n");
  EXPECT_EQ(output(), "adhoc: event 1 (error 0x00000000), state 1\n");
  ASSERT_EQ(s_handled.size(), 2u);
  EXPECT_EQ(s_handled[0], (std::array<u32, 3>{1, 0, 100}));
  EXPECT_EQ(s_handled[1], (std::array<u32, 3>{1, 0, 55}));
  EXPECT_EQ(s_seen_sp, (sp - 64) & ~15u);
  EXPECT_EQ(guest_regs.r[R_S0], 0x1234u);  // the interrupted thread's registers are back
  EXPECT_EQ(guest_regs.r[R_SP], sp);
  // The removed handler's slot is free again, and no later event names it.
  EXPECT_EQ(call(firmware::sceNetAdhocctlAddHandler, {HANDLER2, 77}), 1u);
  EXPECT_EQ(call(firmware::sceNetAdhocctlDelHandler, {1}), 0u);
  psp_store_u32(LEN, 0xFF);
  call(firmware::sceNetAdhocctlGetState, {LEN});
  EXPECT_EQ(psp_load_u32(LEN), 1u);
  EXPECT_EQ(call(firmware::sceNetAdhocctlGetPeerList, {LEN, BUF}), 0u);
  EXPECT_EQ(psp_load_u32(LEN), 0u);

  // Asking again while connected: 0 now, event 0 with the reason later; the state stays.
  s_handled.clear();
  EXPECT_EQ(call(firmware::sceNetAdhocctlCreate, {BUF}), 0u);
  EXPECT_EQ(call(firmware::sceNetAdhocctlScan), 0u);
  deliver();
  ASSERT_EQ(s_handled.size(), 4u);  // two events, the two handlers left
  EXPECT_EQ(s_handled[0], (std::array<u32, 3>{0, ERR_CTL_ALREADY_CONNECTED, 100}));
  EXPECT_EQ(adhocctl_state(), 1);
  // The parameters: channel 1, the group, own nickname and MAC.
  EXPECT_EQ(call(firmware::sceNetAdhocctlGetParameter, {BUF + 0x200}), 0u);
  EXPECT_EQ(psp_load_u32(BUF + 0x200), 1u);
  EXPECT_EQ(std::memcmp(psp_mem_translate(BUF + 0x204, 8), "GROUP001", 8), 0);
  EXPECT_STREQ(reinterpret_cast<const char*>(psp_mem_translate(BUF + 0x20C, 128)), "me");
  EXPECT_TRUE(same(get_mac(BUF + 0x200 + 140), OWN));

  // Sixteen events wait at most: of 17 refused asks, the last is lost.
  s_handled.clear();
  for (int i = 0; i < 17; ++i) EXPECT_EQ(call(firmware::sceNetAdhocctlCreate, {BUF}), 0u);
  ::testing::internal::CaptureStderr();
  deliver();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(s_handled.size(), 2u * 16);  // two handlers, 16 events
  s_handled.clear();
  EXPECT_EQ(call(firmware::sceNetAdhocctlDisconnect), 0u);
  EXPECT_EQ(adhocctl_state(), 0);  // at once
  deliver();
  ASSERT_EQ(s_handled.size(), 2u);
  EXPECT_EQ(s_handled[0][0], 2u);
  // A scan without a link: scanning, then scan finished at the next delivery.
  EXPECT_EQ(call(firmware::sceNetAdhocctlScan), 0u);
  EXPECT_EQ(call(firmware::sceNetAdhocctlScan), ERR_CTL_BUSY);
  EXPECT_EQ(call(firmware::sceNetAdhocctlCreate, {BUF}), ERR_CTL_BUSY);
  EXPECT_EQ(adhocctl_state(), 2);
  deliver();
  EXPECT_EQ(adhocctl_state(), 0);
  EXPECT_EQ(call(firmware::sceNetAdhocctlGetScanInfo, {LEN, 0}), 0u);
  EXPECT_EQ(psp_load_u32(LEN), 0u);
  EXPECT_EQ(call(firmware::sceNetAdhocctlTerm), 0u);
  EXPECT_EQ(call(firmware::sceNetAdhocctlGetState, {LEN}), ERR_CTL_NOT_INITIALIZED);
}

// Every adhocctl handler's checks in their order: the module state first (Join's null pointer
// comes before it), then each pointer it needs; the handler and id calls need no set-up.
TEST_F(Adhoc, AdhocctlArgumentChecksInOrder) {
  struct Case {
    const char* what;
    const hle_import& f;
    std::initializer_list<u32> args;
    u32 expected;
  };
  put_mac(MAC_AT, mac(0x10));
  const Case BEFORE_INIT[] = {
      {"Join with a null record, before the state", firmware::sceNetAdhocctlJoin, {0}, ERR_CTL_INVALID_ARG},
      {"Join", firmware::sceNetAdhocctlJoin, {BUF}, ERR_CTL_NOT_INITIALIZED},
      {"Create", firmware::sceNetAdhocctlCreate, {BUF}, ERR_CTL_NOT_INITIALIZED},
      {"Connect", firmware::sceNetAdhocctlConnect, {0}, ERR_CTL_NOT_INITIALIZED},
      {"Disconnect", firmware::sceNetAdhocctlDisconnect, {}, ERR_CTL_NOT_INITIALIZED},
      {"Scan", firmware::sceNetAdhocctlScan, {}, ERR_CTL_NOT_INITIALIZED},
      {"GetState, state before pointer", firmware::sceNetAdhocctlGetState, {0}, ERR_CTL_NOT_INITIALIZED},
      {"GetScanInfo", firmware::sceNetAdhocctlGetScanInfo, {0, 0}, ERR_CTL_NOT_INITIALIZED},
      {"GetPeerList", firmware::sceNetAdhocctlGetPeerList, {0, 0}, ERR_CTL_NOT_INITIALIZED},
      {"GetPeerInfo", firmware::sceNetAdhocctlGetPeerInfo, {0, 0, 0}, ERR_CTL_NOT_INITIALIZED},
      {"GetNameByAddr", firmware::sceNetAdhocctlGetNameByAddr, {0, 0}, ERR_CTL_NOT_INITIALIZED},
      {"GetAddrByName", firmware::sceNetAdhocctlGetAddrByName, {0, 0, 0}, ERR_CTL_NOT_INITIALIZED},
      {"GetParameter", firmware::sceNetAdhocctlGetParameter, {0}, ERR_CTL_NOT_INITIALIZED},
      {"GetAdhocId", firmware::sceNetAdhocctlGetAdhocId, {BUF}, ERR_CTL_NOT_INITIALIZED},
      {"AddHandler needs no set-up", firmware::sceNetAdhocctlAddHandler, {HANDLER, 1}, 0},
      {"DelHandler neither", firmware::sceNetAdhocctlDelHandler, {0}, 0},
      {"Term neither", firmware::sceNetAdhocctlTerm, {}, 0},
  };
  for (const Case& c : BEFORE_INIT) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(call(c.f, c.args), c.expected);
  }
  ASSERT_EQ(call(firmware::sceNetAdhocctlInit, {0, 0, 0}), 0u);
  psp_store_u32(LEN, 0);
  const Case AFTER_INIT[] = {
      {"Join with a null record", firmware::sceNetAdhocctlJoin, {0}, ERR_CTL_INVALID_ARG},
      {"GetState without a word", firmware::sceNetAdhocctlGetState, {0}, ERR_CTL_INVALID_ARG},
      {"GetScanInfo without a size word", firmware::sceNetAdhocctlGetScanInfo, {0, BUF}, ERR_CTL_INVALID_ARG},
      {"GetPeerList without a size word", firmware::sceNetAdhocctlGetPeerList, {0, BUF}, ERR_CTL_INVALID_ARG},
      {"GetPeerInfo without a MAC", firmware::sceNetAdhocctlGetPeerInfo, {0, 0, BUF}, ERR_CTL_INVALID_ARG},
      {"GetPeerInfo without a buffer", firmware::sceNetAdhocctlGetPeerInfo, {MAC_AT, 0, 0}, ERR_CTL_INVALID_ARG},
      {"GetPeerInfo, nobody with that MAC", firmware::sceNetAdhocctlGetPeerInfo, {MAC_AT, 0, BUF}, ERR_NOT_FOUND},
      {"GetNameByAddr without a MAC", firmware::sceNetAdhocctlGetNameByAddr, {0, BUF}, ERR_CTL_INVALID_ARG},
      {"GetNameByAddr without a buffer", firmware::sceNetAdhocctlGetNameByAddr, {MAC_AT, 0}, ERR_CTL_INVALID_ARG},
      {"GetNameByAddr, nobody with that MAC", firmware::sceNetAdhocctlGetNameByAddr, {MAC_AT, BUF}, ERR_NOT_FOUND},
      {"GetAddrByName without a name", firmware::sceNetAdhocctlGetAddrByName, {0, LEN, 0}, ERR_CTL_INVALID_ARG},
      {"GetAddrByName without a size word", firmware::sceNetAdhocctlGetAddrByName, {BUF, 0, 0}, ERR_CTL_INVALID_ARG},
      {"GetAddrByName, nobody of that name", firmware::sceNetAdhocctlGetAddrByName, {BUF, LEN, 0}, 0},
      {"GetParameter without a buffer", firmware::sceNetAdhocctlGetParameter, {0}, ERR_CTL_INVALID_ARG},
      {"GetAdhocId without a buffer writes nothing", firmware::sceNetAdhocctlGetAdhocId, {0}, 0},
  };
  for (const Case& c : AFTER_INIT) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(call(c.f, c.args), c.expected);
  }
  EXPECT_EQ(psp_load_u32(LEN), 0u);  // no peer of that name: an empty list
}

TEST_F(Adhoc, PeersThroughTheLink) {
  // A group joined alone before the room, and left: the groups after it are the link's.
  ASSERT_EQ(call(firmware::sceNetAdhocctlInit, {0, 0, 0}), 0u);
  EXPECT_EQ(call(firmware::sceNetAdhocctlCreate, {0}), 0u);
  deliver();
  EXPECT_EQ(adhocctl_state(), 1);
  EXPECT_EQ(call(firmware::sceNetAdhocctlDisconnect), 0u);
  deliver();
  start_hub();
  auto a = member(0x10);
  auto b = member(0x11);
  ASSERT_EQ(join(), 0);
  call(firmware::sceNetAdhocctlAddHandler, {HANDLER, 9});
  const u8 group[8] = {'G', 'R', 'P'};
  test_frame joined;
  ASSERT_TRUE(a->send(RELAY_GROUP_JOIN, group, 8));
  ASSERT_TRUE(a->recv_type(RELAY_GROUP_JOINED, &joined, WAIT_MS));
  ASSERT_TRUE(b->send(RELAY_GROUP_JOIN, group, 8));
  ASSERT_TRUE(b->recv_type(RELAY_GROUP_JOINED, &joined, WAIT_MS));
  // A scan finds the room's group with the first member to join it as its host.
  EXPECT_EQ(call(firmware::sceNetAdhocctlScan), 0u);
  EXPECT_EQ(adhocctl_state(), 2);
  ASSERT_TRUE(wait_until([] {
    adhoc_deliver_events();
    return adhocctl_state() == 0;
  }));
  EXPECT_EQ(call(firmware::sceNetAdhocctlGetScanInfo, {LEN, 0}), 0u);
  EXPECT_EQ(psp_load_u32(LEN), 28u);
  psp_store_u32(LEN, 28 + 27);  // room for one record
  psp_mem_write(BUF, std::string(64, '\xAA').data(), 64);
  EXPECT_EQ(call(firmware::sceNetAdhocctlGetScanInfo, {LEN, BUF}), 0u);
  EXPECT_EQ(psp_load_u32(LEN), 28u);
  EXPECT_EQ(psp_load_u32(BUF), 0u);
  EXPECT_EQ(psp_load_u32(BUF + 4), 1u);  // channel
  EXPECT_EQ(std::memcmp(psp_mem_translate(BUF + 8, 8), group, 8), 0);
  EXPECT_TRUE(same(get_mac(BUF + 16), mac(0x10)));
  EXPECT_EQ(psp_load_u16(BUF + 22), 0u);
  EXPECT_EQ(psp_load_u32(BUF + 24), 0u);  // mode
  EXPECT_EQ(psp_load_u8(BUF + 28), 0xAAu);  // nothing past the record

  psp_mem_write(BUF, group, 8);
  EXPECT_EQ(call(firmware::sceNetAdhocctlConnect, {BUF}), 0u);
  EXPECT_EQ(adhocctl_state(), 0);  // until the hub confirms
  ASSERT_TRUE(wait_until([] {
    adhoc_deliver_events();
    return adhocctl_state() == 1;
  }));
  ASSERT_TRUE(wait_until([] {
    link_member p[LINK_MAX_MEMBERS];
    return link_peers(p, LINK_MAX_MEMBERS) == 2;
  }));
  EXPECT_EQ(call(firmware::sceNetAdhocctlGetPeerList, {LEN, 0}), 0u);
  EXPECT_EQ(psp_load_u32(LEN), 304u);
  psp_store_u32(LEN, 152);  // room for one of the two
  EXPECT_EQ(call(firmware::sceNetAdhocctlGetPeerList, {LEN, BUF}), 0u);
  EXPECT_EQ(psp_load_u32(LEN), 152u);
  EXPECT_EQ(psp_load_u32(BUF), 0u);
  const mac_t first = get_mac(BUF + 132);
  EXPECT_TRUE(same(first, mac(0x10)) || same(first, mac(0x11)));
  EXPECT_EQ(psp_load_u32(BUF + 140), 1024u);
  EXPECT_EQ(psp_load_u32(BUF + 144), 0x89ABCDEFu);
  EXPECT_EQ(psp_load_u32(BUF + 148), 0x01234567u);
  // Names by address (own included) and addresses by name (own never).
  put_mac(MAC_AT, mac(0x11));
  EXPECT_EQ(call(firmware::sceNetAdhocctlGetNameByAddr, {MAC_AT, BUF + 0x400}), 0u);
  EXPECT_STREQ(reinterpret_cast<const char*>(psp_mem_translate(BUF + 0x400, 128)), "m17");
  put_mac(MAC_AT, OWN);
  EXPECT_EQ(call(firmware::sceNetAdhocctlGetNameByAddr, {MAC_AT, BUF + 0x400}), 0u);
  EXPECT_STREQ(reinterpret_cast<const char*>(psp_mem_translate(BUF + 0x400, 128)), "me");
  put_mac(MAC_AT, mac(0x77));
  EXPECT_EQ(call(firmware::sceNetAdhocctlGetNameByAddr, {MAC_AT, BUF + 0x400}), ERR_NOT_FOUND);
  EXPECT_EQ(call(firmware::sceNetAdhocctlGetPeerInfo, {MAC_AT, 0, BUF}), ERR_NOT_FOUND);
  EXPECT_EQ(call(firmware::sceNetAdhocctlGetPeerInfo, {0, 0, BUF}), ERR_CTL_INVALID_ARG);
  put_mac(MAC_AT, mac(0x10));
  EXPECT_EQ(call(firmware::sceNetAdhocctlGetPeerInfo, {MAC_AT, 0, BUF + 0x600}), 0u);
  EXPECT_STREQ(reinterpret_cast<const char*>(psp_mem_translate(BUF + 0x604, 128)), "m16");
  psp_mem_write(BUF + 0x800, "m16", 4);
  EXPECT_EQ(call(firmware::sceNetAdhocctlGetAddrByName, {BUF + 0x800, LEN, 0}), 0u);
  EXPECT_EQ(psp_load_u32(LEN), 152u);
  psp_mem_write(BUF + 0x800, "me", 3);
  EXPECT_EQ(call(firmware::sceNetAdhocctlGetAddrByName, {BUF + 0x800, LEN, 0}), 0u);
  EXPECT_EQ(psp_load_u32(LEN), 0u);
  // The parameters name the group's host (of its members, the first in the room) in place of
  // this device's MAC.
  EXPECT_EQ(call(firmware::sceNetAdhocctlGetParameter, {BUF + 0xA00}), 0u);
  EXPECT_EQ(std::memcmp(psp_mem_translate(BUF + 0xA04, 8), group, 8), 0);
  EXPECT_TRUE(same(get_mac(BUF + 0xA00 + 140), mac(0x10)));
  EXPECT_STREQ(reinterpret_cast<const char*>(psp_mem_translate(BUF + 0xA0C, 128)), "me");

  // Leaving the room while in the group: the next delivery gives event 2.
  s_handled.clear();
  link_disconnect();
  deliver();
  ASSERT_FALSE(s_handled.empty());
  EXPECT_EQ(s_handled.back(), (std::array<u32, 3>{2, 0, 9}));
  EXPECT_EQ(adhocctl_state(), 0);
}

// A hub that confirms the group without end: the first events are printed whole, the rest only
// counted (for the run report), and every one still reaches the handlers. Reset counts afresh.
TEST_F(Adhoc, EventLinesAreBoundedUnderAHubsFlood) {
  capture();
  ASSERT_EQ(call(firmware::sceNetAdhocctlInit, {0, 0, 0}), 0u);
  call(firmware::sceNetAdhocctlAddHandler, {HANDLER, 9});
  scripted_hub h;
  ASSERT_EQ(connect_scripted(h, 0), 0);
  const u8 group[8] = {'G', 'R', 'P'};
  psp_mem_write(BUF, group, 8);
  ASSERT_EQ(call(firmware::sceNetAdhocctlCreate, {BUF}), 0u);
  test_frame f;
  ASSERT_TRUE(h.recv_type(RELAY_GROUP_JOIN, &f));
  std::vector<u8> joined(group, group + 8);
  joined.insert(joined.end(), {0x02, 0, 0, 0, 0, 0x10});
  std::vector<u8> frames;
  for (int i = 0; i < LINK_EVENTS; ++i) relay_frame_append(frames, RELAY_GROUP_JOINED, joined.data(), joined.size());
  const std::size_t frame_bytes = frames.size() / LINK_EVENTS;
  // Up to the limit in steps that fit the link's event ring, so that none is lost: each of them
  // is printed.
  u64 sent = 0;
  while (sent < EVENT_LINES_MAX) {
    const u64 n = std::min<u64>(LINK_EVENTS, EVENT_LINES_MAX - sent);
    ASSERT_TRUE(h.send_raw(frames.data(), frame_bytes * n));
    ASSERT_TRUE(h.barrier());
    deliver();
    sent += n;
    ASSERT_EQ(s_handled.size(), sent);
  }
  std::string out = output();
  const std::string line = "adhoc: event 1 (error 0x00000000), state 1\n";
  std::string expected;
  for (u64 i = 0; i < EVENT_LINES_MAX; ++i) expected += line;
  EXPECT_EQ(out, expected);

  // 100,000 more while the game delivers as it runs: whatever the ring kept is delivered, and
  // nothing more is printed.
  constexpr int FLOOD = 100000;
  std::vector<u8> flood;
  for (int i = 0; i < FLOOD / LINK_EVENTS; ++i) flood.insert(flood.end(), frames.begin(), frames.end());
  std::atomic<bool> flooding{true};
  std::thread sender([&] {
    EXPECT_TRUE(h.send_raw(flood.data(), flood.size()));
    flooding = false;
  });
  const u64 end = platform::tick_ms() + WAIT_MS;
  while (flooding && platform::tick_ms() < end) deliver();
  sender.join();
  ASSERT_TRUE(h.barrier());
  deliver();
  const u64 delivered = s_handled.size();
  EXPECT_GT(delivered, EVENT_LINES_MAX);
  EXPECT_LE(delivered, EVENT_LINES_MAX + FLOOD);
  for (const auto& e : s_handled) ASSERT_EQ(e, (std::array<u32, 3>{1, 0, 9}));
  EXPECT_EQ(output(), "");
  // The run report counts them all.
  std::FILE* report = std::fopen((dir_.path() + "/counts.txt").c_str(), "w+");
  ASSERT_NE(report, nullptr);
  diag_print_counts(report);
  std::rewind(report);
  char text[4096] = {};
  text[std::fread(text, 1, sizeof text - 1, report)] = 0;
  std::fclose(report);
  const char* at = std::strstr(text, "  adhocctl events ");
  ASSERT_NE(at, nullptr) << text;
  unsigned long long counted = 0, printed = 0;
  ASSERT_EQ(std::sscanf(at, " adhocctl events %llu (%llu printed)", &counted, &printed), 2) << text;
  EXPECT_EQ(counted, delivered);
  EXPECT_EQ(printed, EVENT_LINES_MAX);

  // A reset module prints its events again.
  adhoc_reset();
  link_disconnect();
  ASSERT_EQ(call(firmware::sceNetAdhocctlInit, {0, 0, 0}), 0u);
  ASSERT_EQ(call(firmware::sceNetAdhocctlCreate, {BUF}), 0u);
  deliver();
  EXPECT_EQ(output(), line);
}

TEST_F(Adhoc, NetworkDialogAndQueries) {
  capture();
  // Not an ad hoc action: finishes on the second status call with result 1. No group: the
  // block an earlier test left in guest memory may name one.
  psp_store_u32(BUF + 48, 3);
  psp_store_u32(BUF + 52, 0);
  psp_store_u32(BUF + 28, 0xFF);
  EXPECT_EQ(call(firmware::sceUtilityNetconfShutdownStart), ERR_DIALOG_STATE);
  EXPECT_EQ(call(firmware::sceUtilityNetconfInitStart, {0}), ERR_CTL_INVALID_ARG);
  output();
  EXPECT_EQ(call(firmware::sceUtilityNetconfInitStart, {BUF}), 0u);
  EXPECT_EQ(output(), "netconf: action 3, group \"\" (not an ad hoc action)\n");
  EXPECT_EQ(call(firmware::sceUtilityNetconfInitStart, {BUF}), ERR_DIALOG_STATE);
  EXPECT_EQ(call(firmware::sceUtilityNetconfShutdownStart), ERR_DIALOG_STATE);  // still starting
  EXPECT_EQ(call(firmware::sceUtilityNetconfGetStatus), 1u);
  EXPECT_EQ(call(firmware::sceUtilityNetconfGetStatus), 2u);
  EXPECT_EQ(psp_load_u32(BUF + 28), 1u);
  EXPECT_EQ(call(firmware::sceUtilityNetconfGetStatus), 3u);
  EXPECT_EQ(call(firmware::sceUtilityNetconfShutdownStart), 0u);
  EXPECT_EQ(call(firmware::sceUtilityNetconfGetStatus), 4u);
  EXPECT_EQ(call(firmware::sceUtilityNetconfGetStatus), 0u);

  // Action 2 without a link: joined alone once the event is delivered.
  psp_store_u32(BUF + 48, 2);
  psp_store_u32(BUF + 52, BUF + 0x100);
  psp_mem_write(BUF + 0x100, "GRP2\0\0\0\0", 8);
  EXPECT_EQ(call(firmware::sceUtilityNetconfInitStart, {BUF}), 0u);
  EXPECT_EQ(output(), "netconf: action 2, group \"GRP2\"\n");
  EXPECT_EQ(call(firmware::sceUtilityNetconfGetStatus), 1u);
  EXPECT_EQ(call(firmware::sceUtilityNetconfGetStatus), 2u);
  EXPECT_EQ(call(firmware::sceUtilityNetconfGetStatus), 2u);  // not joined yet
  deliver();
  EXPECT_EQ(adhocctl_state(), 1);
  EXPECT_EQ(call(firmware::sceUtilityNetconfGetStatus), 2u);
  EXPECT_EQ(psp_load_u32(BUF + 28), 0u);
  EXPECT_EQ(call(firmware::sceUtilityNetconfGetStatus), 3u);
  EXPECT_EQ(call(firmware::sceUtilityNetconfShutdownStart), 0u);
  call(firmware::sceUtilityNetconfGetStatus);
  // Again while connected: no new join, done at once.
  EXPECT_EQ(call(firmware::sceUtilityNetconfInitStart, {BUF}), 0u);
  call(firmware::sceUtilityNetconfGetStatus);
  EXPECT_EQ(call(firmware::sceUtilityNetconfGetStatus), 2u);
  EXPECT_EQ(call(firmware::sceUtilityNetconfGetStatus), 3u);

  // The MAC and the console id come from the net settings.
  EXPECT_EQ(call(firmware::sceNetGetLocalEtherAddr, {MAC_AT}), 0u);
  EXPECT_TRUE(same(get_mac(MAC_AT), OWN));
  EXPECT_EQ(call(firmware::sceWlanGetEtherAddr, {0}), 0u);
  EXPECT_EQ(call(firmware::sceWlanGetSwitchState), 1u);
  EXPECT_EQ(call(firmware::sceOpenPSIDGetOpenPSID, {BUF + 0x200}), 0u);
  EXPECT_EQ(std::memcmp(psp_mem_translate(BUF + 0x200, 10), "SKQLRECOMP", 10), 0);
  EXPECT_TRUE(same(get_mac(BUF + 0x20A), OWN));
  psp_store_u32(LEN, 0xFFFF);
  psp_store_u32(LEN + 4, 0x1234);
  EXPECT_EQ(call(firmware::sceNetAdhocGetSocketAlert, {0, LEN, LEN + 4}), 0u);
  EXPECT_EQ(psp_load_u32(LEN), 0u);
  EXPECT_EQ(psp_load_u32(LEN + 4), 0x1234u);  // only the alert word
  EXPECT_EQ(call(firmware::sceNetAdhocGetSocketAlert, {0, 0}), 0u);
}

TEST_F(Adhoc, TraceLinesAreBounded) {
  capture();
  trace_set(true);
  call(firmware::sceNetAdhocInit);
  const u32 pdp = call(firmware::sceNetAdhocPdpCreate, {0, 7000, 1024, 0});
  output();
  guest_regs.r[R_V0] = 0x5555;
  trace("x %d", 1);
  EXPECT_EQ(guest_regs.r[R_V0], 0x5555u);  // the thread id call leaves v0 as it was
  std::string out = output();
  EXPECT_NE(out.find(" ms [thread 7]: x 1\n"), std::string::npos) << out;
  EXPECT_EQ(out.rfind("adhoc ", 0), 0u);
  call(firmware::sceNetAdhocPdpRecv, {pdp, SRC_MAC, PORT_AT, BUF, LEN, 0, 1});
  EXPECT_NE(output().find("PdpRecv id 1: nothing (nonblocking)\n"), std::string::npos);
  EXPECT_EQ(call(firmware::sceNetAdhocPdpRecv, {pdp, SRC_MAC, PORT_AT, BUF, LEN, 2000, 0}), ERR_TIMEOUT);
  out = output();
  EXPECT_NE(out.find("PdpRecv id 1: waiting up to 2000 us\n"), std::string::npos) << out;
  EXPECT_NE(out.find("PdpRecv id 1: timed out\n"), std::string::npos) << out;
  for (int i = 0; i < 6000; ++i) trace("line");
  out = output();
  int lines = 0;
  for (char c : out) lines += c == '\n';
  EXPECT_EQ(lines, 5001 - 4);  // four printed before
  trace_set(false);
}

}  // namespace
