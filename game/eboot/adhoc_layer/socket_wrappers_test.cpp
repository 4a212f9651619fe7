// The socket wrappers on both socket libraries: stream connect, listen, accept, status, receive,
// send and close, and the datagram open, receive, send and close, with the firmware faked.
#include "game/eboot/adhoc_layer/adhoc_test_fixture.h"

namespace {

namespace eb = game::eboot;
namespace im = game::imports;

// The caller-side blocks lie 0x100 bytes apart in guest memory, so the few bytes the fakes and
// tests write through one of them do not reach the next.
constexpr u32 ADDR = 0x08B00000;    // a NetSocketAddress
constexpr u32 BUF = 0x08B00100;     // a caller's buffer
constexpr u32 PORT = 0x08B00200;    // a caller's u16
constexpr u32 STATUS = 0x08B00300;  // a NetPtpStatus
constexpr u32 WORD = 0x08B00400;    // a caller's socket word
// Guest registers are compared as u32, so a negative result is written as its two's complement:
// NEG(1) is 0xFFFFFFFF and NEG(16) is 0xFFFFFFF0.
constexpr u32 NEG(u32 v) { return 0u - v; }

// Each test selects a library through NET_SOCKET_MODE (1 is the ad hoc one, 2 the second), fakes
// the firmware functions it expects, runs a wrapper with call_with and then compares the result,
// the guest memory and the call log in seen. The datagram tests set no mode.
class SocketWrappersTest : public AdhocTest {
 protected:
  void SetUp() override {
    AdhocTest::SetUp();
    // A free table entry is one whose id reads 0xFFFFFFFF. Zero could not mark it, because 0 is a
    // valid socket id.
    for (u32 i = 0; i < NET_SOCKET_TABLE_SIZE; ++i) psp_store_u8(NET_SOCKET_TABLE + i, 0xFF);
  }
  // A firmware function that logs its arguments and answers from a list (the last one repeats).
  void answer(u32 nid, const std::string& name, std::vector<u32> results, std::function<void()> also = {}) {
    // A lambda's copied captures are const, and copying a std::function copies them too. The
    // shared pointer gives each copy the same list, so an answer used up once stays used up.
    auto left = std::make_shared<std::vector<u32>>(std::move(results));
    fake_hle(nid, [this, name, left, also] {
      // One log line is the name and five decimal registers, a0 to a3 and t0, with single spaces.
      // Registers the function does not take are logged as well, with whatever they hold, so many
      // tests compare only a prefix or a middle part of the line.
      seen.push_back(name + " " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)) + " " +
                     std::to_string(reg(R_A2)) + " " + std::to_string(reg(R_A3)) + " " + std::to_string(reg(R_T0)));
      // The hook runs while the wrapper is still inside the call, so it can read argument
      // registers and records on the wrapper's frame. Anything it puts in v0 is overwritten by the
      // next line.
      if (also) also();
      // An empty list answers 0. Otherwise the front is taken, and it is erased only while another
      // follows: {1, 0} gives 1, 0, 0 and so on.
      reg(R_V0) = left->empty() ? 0 : left->front();
      if (left->size() > 1) left->erase(left->begin());
    });
  }
  // Takes at most five arguments, the length of REGS. Registers without an argument keep the value
  // that earlier code left in them. The result is v0 after the run.
  u32 call_with(u32 address, std::vector<u32> args) {
    const int REGS[] = {R_A0, R_A1, R_A2, R_A3, R_T0};
    for (u32 i = 0; i < args.size(); ++i) reg(REGS[i]) = args[i];
    run(address);
    return reg(R_V0);
  }
  // Writes only the id, the four address bytes at +4 and the port at +20; the rest of the entry
  // keeps its 0xFF fill. The port is given already swapped: 0x214E is stored as the bytes 4E 21,
  // which is 20001 in network order.
  static void entry(u32 index, u32 id, std::vector<u32> address, u32 port_be) {
    const u32 e = NET_SOCKET_TABLE + NET_SOCKET_ENTRY_SIZE * index;
    psp_store_u32(e, id);
    for (u32 i = 0; i < 4; ++i) psp_store_u8(e + 4 + i, address[i]);
    psp_store_u16(e + 20, port_be);
  }
  // Decimal, the same form answer() logs, so addresses can be pasted into expected log lines.
  static std::string s(u32 v) { return std::to_string(v); }
};

TEST_F(SocketWrappersTest, AdhocConnectPollsWithoutWaiting) {
  psp_store_u32(NET_SOCKET_MODE, 1);
  // Any result that is not negative becomes 0, as 5 shows. 0x80410709 becomes -1, the connection
  // still pending, and the other codes go through the error mapping.
  const struct {
    u32 firmware, result;
  } CASES[] = {{0x80410709, NEG(1)}, {0, 0}, {5, 0}, {0x80410701, NEG(4)}, {0x80410715, NEG(11)}, {0x80410712, NEG(16)}};
  for (const auto& c : CASES) {
    seen.clear();
    // Installed anew for each case, so every case starts with its own one-item answer list.
    answer(im::sceNetAdhocPtpConnect::nid, "connect", {c.firmware});
    EXPECT_EQ(call_with(eb::net_socket_connect::address, {9}), c.result) << std::hex << c.firmware;
    EXPECT_EQ(seen.size(), 1u);
    // After the socket id come a timeout of 0 and the non-blocking flag 1, so the firmware returns
    // at once and the caller polls again.
    EXPECT_EQ(seen[0].substr(0, 14), "connect 9 0 1 ");
  }
}

TEST_F(SocketWrappersTest, SecondLibraryConnectUsesTheTableEntry) {
  psp_store_u32(NET_SOCKET_MODE, 2);
  // Not in the table: -1 without a firmware call.
  EXPECT_EQ(call_with(eb::net_socket_connect::address, {9}), NEG(1));
  EXPECT_TRUE(seen.empty());
  entry(0, 8, {1, 2, 3, 4}, 0x1234);
  // The wanted id is in the last of the 16 entries, with a different socket in entry 0. The search
  // therefore has to reach the end of the table, and using the wrong entry would show up in the
  // record below.
  entry(15, 9, {10, 20, 30, 40}, 0x214E);
  std::vector<u32> record;
  // An error of 0 marks a case where the connect result is not negative and the error query must
  // not be made. With a result of -1 the error decides: 0x80010077 and 0x80010078 stay pending at
  // -1, 0x8001007F counts as connected and gives 0, and the rest are mapped.
  const struct {
    u32 result, error, want;
  } CASES[] = {{0, 0, 0},           {3, 0, 0},         {NEG(1), 0x80010077, NEG(1)}, {NEG(1), 0x80010078, NEG(1)},
               {NEG(1), 0x8001007F, 0}, {NEG(1), 0x8001006F, NEG(6)}, {NEG(1), 0x80010001, NEG(16)}};
  for (const auto& c : CASES) {
    seen.clear();
    answer(im::import_410b34aa::nid, "connect", {c.result}, [this, &record] {
      record.clear();
      // Copied byte by byte during the call, because the record belongs to the wrapper and need
      // not survive its return.
      for (u32 i = 0; i < 16; ++i) record.push_back(psp_load_u8(reg(R_A1) + i));
    });
    answer(im::import_8ca3a97e::nid, "error", {c.error});
    EXPECT_EQ(call_with(eb::net_socket_connect::address, {9}), c.want) << std::hex << c.error;
    EXPECT_EQ(seen[0].substr(0, 10), "connect 9 ");
    EXPECT_EQ(seen.size(), c.error == 0 ? 1u : 2u);
    EXPECT_EQ(record, (std::vector<u32>{0, 2, 0x4E, 0x21, 10, 20, 30, 40, 0, 0, 0, 0, 0, 0, 0, 0}));
  }
}

TEST_F(SocketWrappersTest, AdhocListenAndOpenNeedTheOwnMac) {
  psp_store_u32(NET_SOCKET_MODE, 1);
  psp_store_u16(ADDR + NET_SOCKET_ADDRESS_LOCAL_PORT, 20003);
  psp_store_u16(ADDR + NET_SOCKET_ADDRESS_REMOTE_PORT, 20001);
  // Three listens share these lists. The first stops at the failed MAC query and takes nothing
  // from the listen list; the second gets MAC 0 and listen 0x8041070A; the third repeats MAC 0 and
  // gets socket 21.
  answer(im::sceNetGetLocalEtherAddr::nid, "mac", {0x80410001, 0});
  answer(im::sceNetAdhocPtpListen::nid, "listen", {0x8041070A, 21});
  EXPECT_EQ(call_with(eb::net_socket_listen::address, {ADDR}), NEG(16));
  EXPECT_EQ(seen.size(), 1u);  // no listen after a failed MAC query
  EXPECT_EQ(call_with(eb::net_socket_listen::address, {ADDR}), NEG(16));  // 0x8041070A is not mapped
  EXPECT_EQ(call_with(eb::net_socket_listen::address, {ADDR}), 21u);
  EXPECT_EQ(seen.back().substr(0, 7), "listen ");
  // Only the tail is compared, since a0 is the address of the MAC the wrapper fetched. Then follow
  // the local port, the 8192-byte buffer and the values 250000 and 100.
  EXPECT_NE(seen.back().find(" 20003 8192 250000 100"), std::string::npos);
  // The ad hoc open leg: the same MAC rule.
  seen.clear();
  answer(im::sceNetGetLocalEtherAddr::nid, "mac", {0x80410701, 0});
  // The open takes eight arguments and the log holds five, so t1 to t3 are checked in the hook.
  // The remote MAC is passed as a pointer to the caller's address block itself, not to a copy.
  answer(im::sceNetAdhocPtpOpen::nid, "open", {0x8041070F, 12}, [this] {
    EXPECT_EQ(reg(R_A2), ADDR);
    EXPECT_EQ(reg(R_T1), 250000u);
    EXPECT_EQ(reg(R_T2), 100u);
    EXPECT_EQ(reg(R_T3), 0u);
  });
  // The MAC query's own error goes through the same mapping: 0x80410701 gives -4, and the open is
  // not reached.
  EXPECT_EQ(call_with(eb::net_stream_open::address, {ADDR}), NEG(4));
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_EQ(call_with(eb::net_stream_open::address, {ADDR}), NEG(2));
  EXPECT_EQ(call_with(eb::net_stream_open::address, {ADDR}), 12u);
  EXPECT_NE(seen.back().find(" 20003 " + s(ADDR) + " 20001 8192"), std::string::npos);
}

TEST_F(SocketWrappersTest, SecondLibraryListenClosesOnEveryLaterFailure) {
  psp_store_u32(NET_SOCKET_MODE, 2);
  psp_store_u16(ADDR + NET_SOCKET_ADDRESS_LOCAL_PORT, 20001);
  std::vector<u32> record;
  // Each case lets exactly one step fail. The result is always taken from the error query, where
  // 0x8001006F maps to -6, whichever step it was.
  const struct {
    u32 fail_at;  // 0 none, 1 create, 2 first option, 3 second option, 4 bind, 5 listen
    u32 want;
  } CASES[] = {{0, 7}, {1, NEG(6)}, {2, NEG(6)}, {3, NEG(6)}, {4, NEG(6)}, {5, NEG(6)}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.fail_at);
    seen.clear();
    answer(im::import_8b7b220f::nid, "socket", {c.fail_at == 1 ? NEG(1) : 7});
    // The two option calls use up one list: fail_at 3 answers 0 and then -1. The hook checks that
    // the option value behind a3 is 1 for both.
    answer(im::import_2fe71fe7::nid, "option", {c.fail_at == 2 ? NEG(1) : 0, c.fail_at == 3 ? NEG(1) : 0},
           [this] { EXPECT_EQ(psp_load_u32(reg(R_A3)), 1u); });
    answer(im::import_1a33f9ae::nid, "bind", {c.fail_at == 4 ? NEG(1) : 0}, [this, &record] {
      record.clear();
      for (u32 i = 0; i < 16; ++i) record.push_back(psp_load_u8(reg(R_A1) + i));
    });
    answer(im::import_d10a1a7a::nid, "listen", {c.fail_at == 5 ? NEG(1) : 0});
    answer(im::import_8d7284ea::nid, "close", {});
    answer(im::import_8ca3a97e::nid, "error", {0x8001006F});
    EXPECT_EQ(call_with(eb::net_socket_listen::address, {ADDR}), c.want);
    std::vector<std::string> names;
    for (const auto& line : seen) names.push_back(line.substr(0, line.find(' ')));
    std::vector<std::string> want = {"socket", "option", "option", "bind", "listen"};
    // Cuts the full sequence after the failing call: fail_at 3 leaves socket, option, option. A
    // close follows only if a socket was created, so fail_at 1 has none, and the close comes
    // before the error query.
    want.resize(c.fail_at == 0 ? 5 : c.fail_at);
    if (c.fail_at >= 2) want.push_back("close");
    if (c.fail_at != 0) want.push_back("error");
    EXPECT_EQ(names, want);
    if (c.fail_at == 0) {
      EXPECT_EQ(seen[0].substr(0, 13), "socket 2 1 0 ");
      // Both options point at the frame's one option word, 4 bytes long.
      const std::string option = seen[1].substr(seen[1].rfind(' ', seen[1].size() - 3));
      // The log line ends in the option pointer and its length. The backward search started on the
      // pointer's last digit, so option holds " pointer 4", and reusing it for both lines proves
      // that the two calls share one pointer.
      EXPECT_EQ(option.substr(option.size() - 2), " 4");
      EXPECT_EQ(seen[1], "option 7 65535 1" + option);
      EXPECT_EQ(seen[2], "option 7 65535 4105" + option);
      EXPECT_EQ(seen[4].substr(0, 11), "listen 7 3 ");
      EXPECT_EQ(record, (std::vector<u32>{0, 2, 0x4E, 0x21, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    }
  }
}

TEST_F(SocketWrappersTest, AcceptOnBothLibraries) {
  psp_store_u32(NET_SOCKET_MODE, 1);
  answer(im::sceNetAdhocPtpAccept::nid, "accept", {0x80410709, 0x8040070E, 33});
  EXPECT_EQ(call_with(eb::net_socket_accept::address, {20, BUF, PORT}), NEG(1));
  // The caller's two buffers go straight to the firmware here, followed by timeout 0 and the
  // non-blocking flag 1.
  EXPECT_EQ(seen.back(), "accept 20 " + s(BUF) + " " + s(PORT) + " 0 1");
  EXPECT_EQ(call_with(eb::net_socket_accept::address, {20, BUF, PORT}), NEG(16));
  EXPECT_EQ(call_with(eb::net_socket_accept::address, {20, BUF, PORT}), 33u);
  // The second library: the peer's address and port into the caller's buffers and a table entry.
  psp_store_u32(NET_SOCKET_MODE, 2);
  seen.clear();
  // Serves as the hook for both the accept and the peer query. A call with a null record pointer
  // asks for no address and is left alone.
  const auto peer = [this] {
    if (reg(R_A1) == 0) return;
    const u32 rec = reg(R_A1);
    EXPECT_EQ(psp_load_u32(reg(R_A2)), 16u);
    psp_store_u32(reg(R_A2), 8);  // the length written back: each query is handed 16 again
    psp_store_u16(rec + 2, 0x224E);  // port 20002, network order
    for (u32 i = 0; i < 4; ++i) psp_store_u8(rec + 4 + i, 0xC0 + i);
  };
  // The five accepts run as follows: -1 with error 0x8001000B, -1 with error 0x80010009, 44 whose
  // peer query fails with 0x80410715, 45 stored in the table, and 46 with the table full.
  answer(im::import_db094e1b::nid, "accept", {NEG(1), NEG(1), 44, 45, 46}, peer);
  answer(im::import_e247b6d6::nid, "peer", {NEG(1), 0}, peer);
  answer(im::import_8ca3a97e::nid, "error", {0x8001000B, 0x80010009, 0x80410715});
  EXPECT_EQ(call_with(eb::net_socket_accept::address, {20, BUF, PORT}), NEG(1));   // nobody waiting
  EXPECT_EQ(call_with(eb::net_socket_accept::address, {20, BUF, PORT}), NEG(4));
  EXPECT_EQ(call_with(eb::net_socket_accept::address, {20, BUF, PORT}), NEG(11));  // the peer query failed
  EXPECT_EQ(psp_load_u32(NET_SOCKET_TABLE), 0xFFFFFFFFu);  // neither recorded nor closed
  // Occupies entry 0, so socket 45 has to go into entry 1.
  entry(0, 5, {1, 1, 1, 1}, 1);
  EXPECT_EQ(call_with(eb::net_socket_accept::address, {20, BUF, PORT}), 45u);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u8(BUF + i), 0xC0 + i);
  EXPECT_EQ(psp_load_u8(BUF + 4), 0u);  // four address bytes only
  EXPECT_EQ(psp_load_u16(PORT), 20002u);
  const u32 e = NET_SOCKET_TABLE + NET_SOCKET_ENTRY_SIZE;  // the first free entry
  EXPECT_EQ(psp_load_u32(e), 45u);
  EXPECT_EQ(psp_load_u32(e + 4), 0xC3C2C1C0u);
  // The table keeps the port in network order, 0x224E, while the caller's u16 above got 20002 in
  // host order. Connect and status use the table's form unswapped.
  EXPECT_EQ(psp_load_u16(e + 20), 0x224Eu);
  EXPECT_EQ(psp_load_u32(e + 8), 0xFFFFFFFFu);
  // A full table: the socket is still returned and nothing is written.
  for (u32 i = 0; i < 16; ++i) entry(i, 100 + i, {9, 9, 9, 9}, 9);
  EXPECT_EQ(call_with(eb::net_socket_accept::address, {20, BUF, PORT}), 46u);
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(psp_load_u32(NET_SOCKET_TABLE + NET_SOCKET_ENTRY_SIZE * i), 100 + i);
}

TEST_F(SocketWrappersTest, AdhocStatusAnswersFromTheList) {
  fake_ptp_stat();
  ptp_stats = {{0, PtpStat{3, 1, 2}}, {20, PtpStat{4, 8092, 300}}, {21, PtpStat{5, 8192, 0}}, {22, PtpStat{1, 0, 7}}};
  // Fills the three output fields with 0x7777 first, so a field the wrapper fails to write cannot
  // pass for a correct one, least of all the zeros expected after a failed lookup.
  const auto status = [this](u32 id, u32 refresh) {
    psp_store_u16(STATUS + NET_PTP_STATUS_REFRESH, refresh);
    psp_store_u16(STATUS, 0x7777);
    psp_store_u16(STATUS + NET_PTP_STATUS_FREE, 0x7777);
    psp_store_u16(STATUS + NET_PTP_STATUS_WAITING, 0x7777);
    return call_with(eb::net_socket_status::address, {id, STATUS});
  };
  const auto fields = [] {
    return std::vector<u32>{psp_load_u16(STATUS), psp_load_u16(STATUS + NET_PTP_STATUS_FREE),
                            psp_load_u16(STATUS + NET_PTP_STATUS_WAITING)};
  };
  EXPECT_EQ(status(20, 1), 0u);
  EXPECT_EQ(fields(), (std::vector<u32>{4, 8092, 300}));  // 8192 - 100 queued
  EXPECT_EQ(psp_load_u16(STATUS + NET_PTP_STATUS_REFRESH), 1u);  // left as the caller set it
  EXPECT_EQ(status(21, 0), 0u);
  EXPECT_EQ(fields(), (std::vector<u32>{0, 8192, 0}));  // state 5 reads 0
  EXPECT_EQ(status(22, 0), 0u);
  EXPECT_EQ(fields(), (std::vector<u32>{1, 0, 7}));
  EXPECT_EQ(status(0, 0), 0u);  // socket id 0 is a socket
  EXPECT_EQ(fields(), (std::vector<u32>{3, 1, 2}));
  EXPECT_EQ(status(23, 0), NEG(1));
  EXPECT_EQ(fields(), (std::vector<u32>{0, 0, 0}));
  EXPECT_EQ(hle_calls(im::sceNetAdhocGetPtpStat::nid), 1u);  // only the refresh asked
  // A negative id is not looked up, even when a record carries it.
  ptp_stats[0xFFFFFFFF] = PtpStat{4, 1, 1};
  // Puts the list into guest memory without a firmware call, so the lookups with refresh 0 see the
  // new record.
  write_ptp_list();
  EXPECT_EQ(status(0xFFFFFFFF, 0), NEG(1));
  // Without refresh the last list answers; with refresh an empty one gives -1.
  ptp_stats.clear();
  // Clearing ptp_stats changes only the fake's source. The list written earlier is still in guest
  // memory and still holds socket 20.
  EXPECT_EQ(status(20, 0), 0u);
  EXPECT_EQ(status(20, 1), NEG(1));
  EXPECT_EQ(fields(), (std::vector<u32>{0, 0, 0}));
  fake_hle(im::sceNetAdhocGetPtpStat::nid, [] { guest_regs.r[R_V0] = 0x80410711; });
  EXPECT_EQ(status(20, 1), NEG(16));
  // The walk resumed at a record: v0 its id, a1 the record.
  ptp_stats = {{20, PtpStat{2, 100, 5}}, {22, PtpStat{3, 200, 6}}};
  write_ptp_list();
  // Enters the function in the middle of its loop, with a 32-byte frame and its saved registers in
  // place. The wanted id 22 is in s1 and the first record's id 20 in v0, so the walk must step on
  // once and report state 3 with 6 bytes waiting.
  enter_at(0x088aabfc, 32, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}, [] {
    guest_regs.r[R_S1] = 22;
    guest_regs.r[R_S2] = STATUS;
    guest_regs.r[R_A1] = NET_PTP_STAT_LIST;
    guest_regs.r[R_V0] = 20;
  });
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u16(STATUS), 3u);
  EXPECT_EQ(psp_load_u16(STATUS + NET_PTP_STATUS_WAITING), 6u);
}

TEST_F(SocketWrappersTest, SecondLibraryStatusMatchesAddressAndPort) {
  psp_store_u32(NET_SOCKET_MODE, 2);
  // The state switch jumps through a table of eleven code addresses, 12 bytes apart, one for each
  // state from 0 to 10. It must be in guest memory before the first lookup that finds a record.
  for (u32 k = 0; k < 11; ++k) psp_store_u32(0x08931FE4 + 4 * k, 0x088aaad8 + 12 * k);
  entry(3, 9, {10, 20, 30, 40}, 0x214E);
  // Two records: the first differs in the port, the second matches.
  const u32 r0 = NET_PTP_STAT_LIST, r1 = NET_PTP_STAT_LIST + 40;
  // Records form a chain through their first word, and 0 ends it. The second one lies 40 bytes
  // after the first although 576 bytes for 16 records means 36 each, so the walk has to follow the
  // link. Address and port are compared in the byte order the table uses.
  const auto record = [](u32 r, u32 next, u32 port, u32 state) {
    psp_store_u32(r, next);
    psp_store_u32(r + 4, 100);  // queued
    psp_store_u32(r + 8, 60);   // waiting
    for (u32 i = 0; i < 4; ++i) psp_store_u8(r + 16 + i, 10 * (i + 1));
    psp_store_u16(r + 22, port);
    psp_store_u16(r + 24, state);
  };
  // The word behind a0 goes in as the room available and comes back as the bytes used. It must
  // read 576 again at the second refresh, although the first left 80 in it.
  answer(im::import_b3888ad4::nid, "stat", {0, NEG(1)}, [] {
    EXPECT_EQ(psp_load_u32(guest_regs.r[R_A0]), 576u);  // the list's room: 16 records
    psp_store_u32(guest_regs.r[R_A0], 80);
  });
  for (u32 state = 0; state <= 12; ++state) {
    // Same address but port 0x224E instead of 0x214E. A match on the address alone would stop here
    // and report state 4 in every round.
    record(r0, r1, 0x224E, 4);
    record(r1, 0, 0x214E, state);
    psp_store_u16(STATUS + NET_PTP_STATUS_REFRESH, 0);
    psp_store_u16(STATUS, 0x7777);
    EXPECT_EQ(call_with(eb::net_socket_status::address, {9, STATUS}), 0u) << state;
    // States 0 to 10 come back unchanged; 11 and 12 lie beyond the switch and read 0.
    EXPECT_EQ(psp_load_u16(STATUS), state < 11 ? state : 0u) << state;
    // The free space is the 8192-byte buffer less the 100 bytes queued.
    EXPECT_EQ(psp_load_u16(STATUS + NET_PTP_STATUS_FREE), 8092u);
    EXPECT_EQ(psp_load_u16(STATUS + NET_PTP_STATUS_WAITING), 60u);
  }
  EXPECT_TRUE(seen.empty());
  // Socket id 0 is looked up like any other.
  entry(4, 0, {10, 20, 30, 40}, 0x214E);
  record(r1, 0, 0x214E, 2);
  EXPECT_EQ(call_with(eb::net_socket_status::address, {0, STATUS}), 0u);
  EXPECT_EQ(psp_load_u16(STATUS), 2u);
  // A refresh; a failed one gives -1 (not a mapped code).
  psp_store_u16(STATUS + NET_PTP_STATUS_REFRESH, 1);
  EXPECT_EQ(call_with(eb::net_socket_status::address, {9, STATUS}), 0u);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NE(seen[0].find(" " + s(NET_PTP_STAT_LIST) + " "), std::string::npos);
  EXPECT_EQ(call_with(eb::net_socket_status::address, {9, STATUS}), NEG(1));
  // No record with the entry's address and port, and no entry at all.
  psp_store_u16(STATUS + NET_PTP_STATUS_REFRESH, 0);
  record(r1, 0, 0x234E, 4);
  EXPECT_EQ(call_with(eb::net_socket_status::address, {9, STATUS}), NEG(1));
  EXPECT_EQ(psp_load_u16(STATUS + NET_PTP_STATUS_FREE), 0u);
  EXPECT_EQ(call_with(eb::net_socket_status::address, {8, STATUS}), NEG(1));
  // A negative id is not looked up, not even against a free entry's 0xFF bytes.
  record(r1, 0, 0xFFFF, 4);
  for (u32 i = 0; i < 4; ++i) psp_store_u8(r1 + 16 + i, 0xFF);
  // By id alone 0xFFFFFFFF would match free entry 0, and that entry's 0xFF bytes would then match
  // the record just written. Only the check for a negative id gives -1.
  EXPECT_EQ(call_with(eb::net_socket_status::address, {0xFFFFFFFF, STATUS}), NEG(1));
}

TEST_F(SocketWrappersTest, ReceiveNeverWaits) {
  psp_store_u32(NET_SOCKET_MODE, 1);
  psp_store_u8(BUF, 0x5A);
  // The hook sets the length word to 100 on every call, even when the answer is an error. The
  // first call must still return 0, so the length counts only after a result of 0.
  answer(im::sceNetAdhocPtpRecv::nid, "recv", {0x80410709, 0, 0x8041070C, 0x80410711},
         [] { psp_store_u32(guest_regs.r[R_A2], 100); });
  EXPECT_EQ(call_with(eb::net_socket_recv::address, {20, BUF, 0x10064}), 0u);  // nothing waiting
  EXPECT_EQ(seen.back().substr(0, 9 + s(BUF).size()), "recv 20 " + s(BUF) + " ");
  EXPECT_NE(seen.back().find(" 0 1"), std::string::npos);
  EXPECT_EQ(psp_load_u8(BUF), 0x5Au);
  EXPECT_EQ(call_with(eb::net_socket_recv::address, {20, BUF, 256}), 100u);
  EXPECT_EQ(call_with(eb::net_socket_recv::address, {20, BUF, 256}), NEG(6));
  EXPECT_EQ(call_with(eb::net_socket_recv::address, {20, BUF, 256}), NEG(16));
  // The size's low 16 bits, sign-extended, in the length word.
  u32 asked = 0;
  fake_hle(im::sceNetAdhocPtpRecv::nid, [&asked] {
    asked = psp_load_u32(guest_regs.r[R_A2]);
    guest_regs.r[R_V0] = 0x80410709;
  });
  // 0x10064 keeps its low half 0x0064, which is 100. 0x18000 keeps 0x8000, whose top bit is the
  // sign, so the length word becomes 0xFFFF8000.
  call_with(eb::net_socket_recv::address, {20, BUF, 0x10064});
  EXPECT_EQ(asked, 100u);
  call_with(eb::net_socket_recv::address, {20, BUF, 0x18000});
  EXPECT_EQ(asked, 0xFFFF8000u);
  // The second library: a zero-byte receive is a closed connection.
  psp_store_u32(NET_SOCKET_MODE, 2);
  seen.clear();
  // Nothing waiting is -1 with error 0x8001000B and becomes 0. That leaves a real zero-byte
  // receive to be told apart as -6, and 40 is returned as the byte count.
  answer(im::import_cda85c99::nid, "recv", {NEG(1), NEG(1), 0, 40});
  answer(im::import_8ca3a97e::nid, "error", {0x8001000B, 0x80010068});
  EXPECT_EQ(call_with(eb::net_socket_recv::address, {20, BUF, 0x10064}), 0u);
  EXPECT_EQ(seen[0], "recv 20 " + s(BUF) + " 100 0 1");
  EXPECT_EQ(call_with(eb::net_socket_recv::address, {20, BUF, 256}), NEG(6));
  EXPECT_EQ(call_with(eb::net_socket_recv::address, {20, BUF, 256}), NEG(6));
  EXPECT_EQ(call_with(eb::net_socket_recv::address, {20, BUF, 256}), 40u);
}

TEST_F(SocketWrappersTest, SendReportsAShortTransfer) {
  psp_store_u32(NET_SOCKET_MODE, 1);
  u32 taken = 100;
  u32 result = 0;
  // Written by hand because the size travels through a word behind a2: the wrapper puts the wanted
  // length there and the firmware replaces it with the length it took.
  fake_hle(im::sceNetAdhocPtpSend::nid, [this, &taken, &result] {
    EXPECT_EQ(reg(R_A3), 0u);
    EXPECT_EQ(reg(R_T0), 0u);
    seen.push_back("send " + s(reg(R_A0)) + " " + s(psp_load_u32(reg(R_A2))));
    psp_store_u32(reg(R_A2), taken);
    reg(R_V0) = result;
  });
  EXPECT_EQ(call_with(eb::net_socket_send::address, {20, BUF, 0x10064}), 100u);
  EXPECT_EQ(seen.back(), "send 20 100");
  taken = 40;
  // 40 of 100 bytes taken is an error, -12, and not a partial count.
  EXPECT_EQ(call_with(eb::net_socket_send::address, {20, BUF, 100}), NEG(12));
  result = 0x8041070B;  // not connected
  // Here the length taken equals the length asked, 40, yet the result is -6: the firmware's error
  // is looked at before the lengths.
  EXPECT_EQ(call_with(eb::net_socket_send::address, {20, BUF, 40}), NEG(6));
  psp_store_u32(NET_SOCKET_MODE, 2);
  seen.clear();
  answer(im::import_7aa671bc::nid, "send", {100, 40, 0, NEG(1)});
  answer(im::import_8ca3a97e::nid, "error", {0x80410715});
  EXPECT_EQ(call_with(eb::net_socket_send::address, {20, BUF, 100}), 100u);
  // The call has four arguments. The logged t0 is not one of them, so it is compared with what the
  // register still holds.
  EXPECT_EQ(seen[0], "send 20 " + s(BUF) + " 100 0 " + s(reg(R_T0)));
  EXPECT_EQ(call_with(eb::net_socket_send::address, {20, BUF, 100}), NEG(12));
  EXPECT_EQ(call_with(eb::net_socket_send::address, {20, BUF, 100}), NEG(12));
  EXPECT_EQ(call_with(eb::net_socket_send::address, {20, BUF, 100}), NEG(11));
  EXPECT_EQ(call_with(eb::net_socket_send::address, {20, BUF, 0}), NEG(11));  // the last answer again
}

TEST_F(SocketWrappersTest, CloseWritesMinusOneOnce) {
  // Both closes answer with an error, yet the wrapper is expected to return 0 and set the word to
  // -1: the firmware's result does not reach the caller.
  answer(im::sceNetAdhocPtpClose::nid, "ptp_close", {0x80410701});
  answer(im::import_805502dd::nid, "sock_close", {NEG(1)});
  for (u32 mode : {1u, 2u}) {
    psp_store_u32(NET_SOCKET_MODE, mode);
    psp_store_u32(WORD, 0xFFFFFFFF);
    EXPECT_EQ(call_with(eb::net_socket_close::address, {WORD}), 0u);
    // Any negative word counts as already closed, not just -1. No firmware call is made and the
    // word keeps its value.
    psp_store_u32(WORD, 0x80000000);
    EXPECT_EQ(call_with(eb::net_socket_close::address, {WORD}), 0u);
    EXPECT_EQ(psp_load_u32(WORD), 0x80000000u);
  }
  EXPECT_TRUE(seen.empty());
  psp_store_u32(NET_SOCKET_MODE, 1);
  psp_store_u32(WORD, 0);
  EXPECT_EQ(call_with(eb::net_socket_close::address, {WORD}), 0u);
  EXPECT_EQ(psp_load_u32(WORD), 0xFFFFFFFFu);
  EXPECT_EQ(seen[0].substr(0, 12), "ptp_close 0 ");
  EXPECT_EQ(seen[0].substr(12, 1), "0");
  // The second library frees the first entry with the id, even one of two.
  psp_store_u32(NET_SOCKET_MODE, 2);
  entry(2, 9, {1, 2, 3, 4}, 5);
  entry(7, 9, {1, 2, 3, 4}, 5);
  seen.clear();
  psp_store_u32(WORD, 9);
  EXPECT_EQ(call_with(eb::net_socket_close::address, {WORD}), 0u);
  EXPECT_EQ(psp_load_u32(NET_SOCKET_TABLE + 2 * NET_SOCKET_ENTRY_SIZE), 0xFFFFFFFFu);
  // Freeing an entry resets only its id. The address bytes 1, 2, 3, 4 stay and read back as the
  // little-endian word 0x04030201.
  EXPECT_EQ(psp_load_u32(NET_SOCKET_TABLE + 2 * NET_SOCKET_ENTRY_SIZE + 4), 0x04030201u);
  EXPECT_EQ(psp_load_u32(NET_SOCKET_TABLE + 7 * NET_SOCKET_ENTRY_SIZE), 9u);
  EXPECT_EQ(psp_load_u32(WORD), 0xFFFFFFFFu);
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].substr(0, 13), "sock_close 9 ");
  // Not in the table (the last entry searched too): still closed.
  entry(7, 0xFFFFFFFF, {1, 2, 3, 4}, 5);
  entry(15, 11, {1, 2, 3, 4}, 5);
  psp_store_u32(WORD, 11);
  call_with(eb::net_socket_close::address, {WORD});
  EXPECT_EQ(psp_load_u32(NET_SOCKET_TABLE + 15 * NET_SOCKET_ENTRY_SIZE), 0xFFFFFFFFu);
  psp_store_u32(WORD, 12);
  call_with(eb::net_socket_close::address, {WORD});
  // Sockets 9, 11 and 12 each reached the firmware once, although 12 had no table entry.
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(psp_load_u32(WORD), 0xFFFFFFFFu);
}

TEST_F(SocketWrappersTest, DatagramOpenAndClose) {
  psp_store_u16(ADDR + NET_SOCKET_ADDRESS_LOCAL_PORT, 10000);
  // Again a failed MAC query ends the open early and leaves the create list untouched, so the
  // second call is the one that meets 0x8041070A and the third gets socket 6.
  answer(im::sceNetGetLocalEtherAddr::nid, "mac", {0x80410712, 0});
  answer(im::sceNetAdhocPdpCreate::nid, "create", {0x8041070A, 6});
  EXPECT_EQ(call_with(eb::net_pdp_open::address, {ADDR}), NEG(16));
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_EQ(call_with(eb::net_pdp_open::address, {ADDR}), NEG(16));
  EXPECT_EQ(call_with(eb::net_pdp_open::address, {ADDR}), 6u);
  // The name and its space take 7 characters, so the search from there finds the end of a0, the
  // MAC's address, which is not compared. Port, buffer size and a zero follow; t0 is not an
  // argument.
  EXPECT_EQ(seen.back().substr(seen.back().find(' ', 7)), " 10000 8192 0 " + s(reg(R_T0)));
  seen.clear();
  answer(im::sceNetAdhocPdpDelete::nid, "delete", {0x80410701});
  psp_store_u32(WORD, 0xFFFFFFFF);
  EXPECT_EQ(call_with(eb::net_pdp_close::address, {WORD}), 0u);
  EXPECT_TRUE(seen.empty());
  // Socket id 0 is open and gets deleted. The delete fails with 0x80410701, and the wrapper still
  // returns 0 and writes -1.
  psp_store_u32(WORD, 0);
  EXPECT_EQ(call_with(eb::net_pdp_close::address, {WORD}), 0u);
  EXPECT_EQ(psp_load_u32(WORD), 0xFFFFFFFFu);
  EXPECT_EQ(seen[0].substr(0, 11), "delete 0 0 ");
}

TEST_F(SocketWrappersTest, DatagramReceiveAndSend) {
  for (u32 i = 0; i < 6; ++i) psp_store_u8(BUF + i, 0x5A);
  u32 result = 0x80410709;
  u32 size = 0;
  // The fake fills in MAC, port and length on every call, whatever result it gives. The untouched
  // BUF after the first two calls shows that the MAC arrives in a buffer of the wrapper's own and
  // is copied out only on success, while the port and data pointers are the caller's.
  fake_hle(im::sceNetAdhocPdpRecv::nid, [this, &result, &size] {
    EXPECT_EQ(reg(R_A0), 4u);
    EXPECT_EQ(reg(R_A2), PORT);
    EXPECT_EQ(reg(R_A3), BUF + 16);
    EXPECT_EQ(reg(R_T1), 0u);
    EXPECT_EQ(reg(R_T2), 1u);
    size = psp_load_u32(reg(R_T0));
    for (u32 i = 0; i < 6; ++i) psp_store_u8(reg(R_A1) + i, 0xA0 + i);
    psp_store_u16(reg(R_A2), 20001);
    psp_store_u32(reg(R_T0), 33);
    reg(R_V0) = result;
  });
  const std::vector<u32> args = {4, BUF, PORT, BUF + 16, 0x10100};
  EXPECT_EQ(call_with(eb::net_pdp_recv::address, args), 0u);
  EXPECT_EQ(size, 256u);
  EXPECT_EQ(psp_load_u8(BUF), 0x5Au);  // nothing waiting: the MAC is not written
  result = 0x80400706;                 // too long for the buffer
  EXPECT_EQ(call_with(eb::net_pdp_recv::address, {4, BUF, PORT, BUF + 16, 0x18000}), NEG(12));
  EXPECT_EQ(size, 0xFFFF8000u);
  EXPECT_EQ(psp_load_u8(BUF), 0x5Au);
  result = 0;
  // With result 0 the return value is the 33 the firmware wrote to the length word, not the 256
  // asked for.
  EXPECT_EQ(call_with(eb::net_pdp_recv::address, args), 33u);
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(psp_load_u8(BUF + i), 0xA0 + i);
  EXPECT_EQ(psp_load_u16(PORT), 20001u);
  // Send: the MAC copied to the frame, the length sign-extended from 16 bits.
  for (u32 i = 0; i < 6; ++i) psp_store_u8(ADDR + i, 0xB0 + i);
  u32 send_result = 0;
  fake_hle(im::sceNetAdhocPdpSend::nid, [this, &send_result] {
    EXPECT_NE(reg(R_A1), ADDR);
    for (u32 i = 0; i < 6; ++i) EXPECT_EQ(psp_load_u8(reg(R_A1) + i), 0xB0 + i);
    seen.push_back("send " + s(reg(R_A0)) + " " + s(reg(R_A2)) + " " + s(reg(R_A3)) + " " + s(reg(R_T0)) + " " +
                   s(reg(R_T1)) + " " + s(reg(R_T2)));
    reg(R_V0) = send_result;
  });
  // Sets the last two argument registers to a value other than 0, so the zeros in the log can only
  // have been put there by the wrapper.
  reg(R_T1) = 9;
  reg(R_T2) = 9;
  // The firmware answers 0 and the wrapper returns the length it sent: 0x10014 keeps 0x0014, which
  // is 20. In the same way 0x8000 comes back sign-extended as 0xFFFF8000, which a caller would
  // read as negative.
  EXPECT_EQ(call_with(eb::net_pdp_send::address, {4, ADDR, 10000, BUF, 0x10014}), 20u);
  EXPECT_EQ(seen.back(), "send 4 10000 " + s(BUF) + " 20 0 0");
  EXPECT_EQ(call_with(eb::net_pdp_send::address, {4, ADDR, 10000, BUF, 0x8000}), 0xFFFF8000u);
  send_result = 0x80410705;
  EXPECT_EQ(call_with(eb::net_pdp_send::address, {4, ADDR, 10000, BUF, 20}), NEG(16));
  send_result = 0x80410701;
  EXPECT_EQ(call_with(eb::net_pdp_send::address, {4, ADDR, 10000, BUF, 20}), NEG(4));
}

}  // namespace
