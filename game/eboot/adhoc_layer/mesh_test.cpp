// The peer link mesh: the link table's set-up, each link's connect and listen paths with their
// retries and time-outs, and the closing step that hands the sockets to the context.
#include <map>

#include "game/eboot/adhoc_layer/adhoc_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;
namespace im = game::imports;

// A made-up guest address: SetUp stores it in the context as the leave function and binds a fake
// to it, so a call through that field ends up in seen.
constexpr u32 LEAVE_FN = 0x08C00000;
// The blocks of net_peer_links_update by link state, as the game's table gives them.
constexpr u32 STATE_BLOCKS[] = {0x088a7710, 0x088a74fc, 0x088a7534, 0x088a7580, 0x088a7618,
                                0x088a764c, 0x088a7710, 0x088a76fc, 0x088a7710};

// Runs the mesh functions against faked firmware calls. Each fake appends its call and chosen
// arguments to seen, so a test can check both what was called and in what order, while the
// *_result members set what the next calls answer. The default layout is four slots with slot 2 as
// the own one, which gives links 0 and 1 the connecting path and link 3 the listening path.
class MeshTest : public AdhocTest {
 protected:
  void SetUp() override {
    AdhocTest::SetUp();
    // net_peer_links_update jumps through this guest table, so it has to be filled before any
    // update runs. States 0, 6 and 8 share block 0x088a7710, which only moves on to the next link.
    for (u32 i = 0; i < 9; ++i) psp_store_u32(0x08931f9c + 4 * i, STATE_BLOCKS[i]);
    psp_store_u32(NET_SOCKET_MODE, 1);
    set8(NET_LAYER_CONTEXT_MODE, 1);
    set8(NET_LAYER_CONTEXT_SLOT_COUNT, 4);
    set8(NET_LAYER_CONTEXT_OWN_SLOT, 2);
    setf(NET_LAYER_CONTEXT_ROUND_TIMEOUT, 60.0f);
    set32(NET_LAYER_CONTEXT_LEAVE_FN, LEAVE_FN);
    for (u32 i = 0; i < 4; ++i) {
      // Gives every slot a distinct address: slot i holds 16 bytes counting up from 0x10 * (i +
      // 1), so slot 0 starts at 16 and slot 1 at 32. That first byte is enough to tell the slots
      // apart in the recorded open calls.
      for (u32 k = 0; k < 16; ++k) set8(NET_LAYER_CONTEXT_ADDRESSES + 16 * i + k, 0x10 * (i + 1) + k);
      set8(NET_LAYER_CONTEXT_SLOT_STATES + i, 3);
    }
    fake_fn(LEAVE_FN, [this] { seen.push_back("leave " + std::to_string(reg(R_A0))); });
    fake_ptp_stat();  // no stream socket is listed
    fake_hle(im::sceNetGetLocalEtherAddr::nid, [] { guest_regs.r[R_V0] = 0; });
    // Records the first byte of the destination address, the remote port and the local port.
    // Handles count up from open_result, so a retried open is told apart from the one before it.
    fake_hle(im::sceNetAdhocPtpOpen::nid, [this] {
      seen.push_back("open " + std::to_string(psp_load_u8(reg(R_A2))) + " " + std::to_string(reg(R_A3)) + " " +
                     std::to_string(reg(R_A1)));
      reg(R_V0) = open_result++;
    });
    // The wrappers' results as firmware answers: 0x80410709 is "not yet" (-1).
    const auto answer = [](u32 result) {
      // 0xFFFFFFFF has to be tested first, because it is negative too and would otherwise go
      // through firmware_error with the real failures.
      return result == 0xFFFFFFFF ? 0x80410709u : kit::as_signed(result) < 0 ? firmware_error(result) : result;
    };
    fake_hle(im::sceNetAdhocPtpConnect::nid, [this, answer] {
      EXPECT_EQ(reg(R_A2), 1u);  // non-blocking
      seen.push_back("connect " + std::to_string(reg(R_A0)));
      reg(R_V0) = answer(connect_result);
    });
    fake_hle(im::sceNetAdhocPtpListen::nid, [this, answer] {
      seen.push_back("listen " + std::to_string(reg(R_A1)));
      reg(R_V0) = answer(listen_result);
    });
    fake_hle(im::sceNetAdhocPtpAccept::nid, [this, answer] {
      seen.push_back("accept " + std::to_string(reg(R_A0)));
      // The update passes sp+20 for the address and sp+62 for the port, hence the distance of 42.
      EXPECT_EQ(reg(R_A2), reg(R_A1) + 42);  // the port beside the address in the frame
      EXPECT_EQ(reg(R_T0), 1u);  // non-blocking
      // The peer address is written whatever accept_result says, so a test of a failing accept
      // relies on the result alone.
      for (u32 i = 0; i < 6; ++i) psp_store_u8(reg(R_A1) + i, accept_from[i]);
      psp_store_u16(reg(R_A2), 1234);
      reg(R_V0) = answer(accept_result);
    });
    fake_hle(im::sceNetAdhocPtpClose::nid, [this] { seen.push_back("close " + std::to_string(reg(R_A0))); });
    fake_hle(im::sceNetAdhocPdpCreate::nid, [this] {
      seen.push_back("pdp " + std::to_string(reg(R_A1)));
      reg(R_V0) = 77;
    });
    accept_from = {0x40, 0x41, 0x42, 0x43, 0x44, 0x45};  // slot 3's MAC
  }
  static u32 link(u32 slot, u32 offset) { return psp_load_u32(NET_PEER_LINKS + NET_PEER_LINK_SIZE * slot + offset); }
  static f32 link_f(u32 slot, u32 offset) { return psp_load_float(NET_PEER_LINKS + NET_PEER_LINK_SIZE * slot + offset); }
  static void set_link(u32 slot, u32 offset, u32 v) { psp_store_u32(NET_PEER_LINKS + NET_PEER_LINK_SIZE * slot + offset, v); }
  // The clock goes in before the call because net_peer_links_init copies it into the links as
  // their start time, and as the attempt time of the connecting ones.
  void init(f32 clock) {
    setf(NET_LAYER_CONTEXT_CLOCK, clock);
    reg(R_A0) = NET_LAYER_CONTEXT;
    run(eb::net_peer_links_init::address);
  }
  // Returns v0: 1 once every link is in state 0, 6 or 8. A link runs one state block per call, so
  // a test needs one update for each transition.
  u32 update(f32 clock) {
    setf(NET_LAYER_CONTEXT_CLOCK, clock);
    reg(R_A0) = NET_LAYER_CONTEXT;
    run(eb::net_peer_links_update::address);
    return reg(R_V0);
  }
  // The connect step runs an update of its own first, so this call also advances every link by one
  // state.
  u32 step(f32 clock) {
    setf(NET_LAYER_CONTEXT_CLOCK, clock);
    reg(R_A0) = NET_LAYER_CONTEXT;
    run(eb::net_peer_links_connect_step::address);
    return reg(R_V0);
  }
  u32 open_result = 10;
  u32 connect_result = 0;
  u32 listen_result = 20;
  u32 accept_result = 30;
  std::vector<u32> accept_from;
};

TEST_F(MeshTest, InitPairsSlotsAroundTheOwnSlot) {
  // Fills four records and four bytes more with a marker, so that stale data would show in the
  // records and a clear that runs too far would show behind them.
  for (u32 i = 0; i < NET_PEER_LINK_SIZE * 4 + 4; ++i) psp_store_u8(NET_PEER_LINKS + i, 0x77);
  init(3.5f);
  const u32 STATES[] = {1, 1, 6, 4};
  for (u32 i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(link(i, NET_PEER_LINK_STATE), STATES[i]);
    EXPECT_EQ(link_f(i, NET_PEER_LINK_START_TIME), 3.5f);
    // Only the links below the own slot get an attempt time; the others keep the zero from the
    // memset.
    EXPECT_EQ(link_f(i, NET_PEER_LINK_ATTEMPT_TIME), i < 2 ? 3.5f : 0.0f);
    EXPECT_EQ(link(i, NET_PEER_LINK_SOCKET), 0xFFFFFFFFu);
    EXPECT_EQ(psp_load_u8(NET_PEER_LINKS + NET_PEER_LINK_SIZE * i + NET_PEER_LINK_ADDRESS), 0x10 * (i + 1));
    EXPECT_EQ(psp_load_u8(NET_PEER_LINKS + NET_PEER_LINK_SIZE * i + NET_PEER_LINK_ADDRESS + 15), 0x10 * (i + 1) + 15);
  }
  EXPECT_EQ(psp_load_u8(NET_PEER_LINKS + NET_PEER_LINK_SIZE * 4), 0x77u);
  // The table is cleared before the slot count is looked at, so with no slots the records are all
  // zero, and the socket reads 0 rather than 0xFFFFFFFF.
  set8(NET_LAYER_CONTEXT_SLOT_COUNT, 0);
  init(1.0f);
  EXPECT_EQ(link(0, NET_PEER_LINK_STATE), 0u);
  EXPECT_EQ(link(0, NET_PEER_LINK_SOCKET), 0u);
}

TEST_F(MeshTest, FourMembersConnectOnTheirPairPorts) {
  init(0.0f);
  const u32 lists = hle_calls(im::sceNetAdhocGetPtpStat::nid);
  EXPECT_EQ(update(0.5f), 0u);  // slot 3 starts listening at once
  EXPECT_EQ(seen, (std::vector<std::string>{"listen 20003"}));
  // The pass begins with a fresh socket list; the refresh request is withdrawn after it.
  EXPECT_EQ(hle_calls(im::sceNetAdhocGetPtpStat::nid), lists + 1);
  EXPECT_EQ(psp_load_u16(NET_LAYER_CONTEXT + NET_LAYER_CONTEXT_PTP_STATUS + NET_PTP_STATUS_REFRESH), 0u);
  EXPECT_EQ(link(3, NET_PEER_LINK_STATE), 5u);
  EXPECT_EQ(link(0, NET_PEER_LINK_STATE), 1u);  // 0.0 + 1.0 < 0.5 is false
  seen.clear();
  // 0.0 + 1.0 < 1.25 moves links 0 and 1 to state 2, but their open waits for the next update.
  // Link 3 accepts handle 30, whose six address bytes match slot 3, and it replaces listener 20.
  EXPECT_EQ(update(1.25f), 0u);
  EXPECT_EQ(link(0, NET_PEER_LINK_STATE), 2u);
  EXPECT_EQ(link_f(0, NET_PEER_LINK_ATTEMPT_TIME), 1.25f);
  EXPECT_EQ(seen, (std::vector<std::string>{"accept 20", "close 20"}));  // slot 3's member, listener closed
  EXPECT_EQ(link(3, NET_PEER_LINK_STATE), 6u);
  EXPECT_EQ(link(3, NET_PEER_LINK_SOCKET), 30u);
  seen.clear();
  EXPECT_EQ(update(1.5f), 0u);
  // 16 and 32 are the first address bytes of slots 0 and 1. Both use remote port 20000 + own slot
  // 2, and local port 0.
  EXPECT_EQ(seen, (std::vector<std::string>{"open 16 20002 0", "open 32 20002 0"}));
  EXPECT_EQ(link(0, NET_PEER_LINK_SOCKET), 10u);
  EXPECT_EQ(link(1, NET_PEER_LINK_SOCKET), 11u);
  EXPECT_EQ(link(1, NET_PEER_LINK_STATE), 3u);
  seen.clear();
  // Both connects succeed in the step's own update, so the links are settled and the hand-over and
  // the datagram socket follow in the same call.
  EXPECT_EQ(step(1.75f), 1u);
  EXPECT_EQ(seen, (std::vector<std::string>{"connect 10", "connect 11", "pdp 20001"}));
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_STREAM_SOCKETS + 0), 10u);
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_STREAM_SOCKETS + 4), 11u);
  // The own link counts as connected (6) but never had a socket, so its initial 0xFFFFFFFF is what
  // gets copied.
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_STREAM_SOCKETS + 8), 0xFFFFFFFFu);  // the own slot
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_STREAM_SOCKETS + 12), 30u);
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_DATAGRAM_SOCKET), 77u);
}

TEST_F(MeshTest, StalledConnectsRetryAndTimeOut) {
  set8(NET_LAYER_CONTEXT_SLOT_COUNT, 2);
  set8(NET_LAYER_CONTEXT_OWN_SLOT, 1);
  init(0.0f);
  // 0.0 + 1.0 < 1.5 moves the link to state 2 and stamps attempt time 1.5. The open in the next
  // update leaves that stamp alone, so the ten-second limit runs from 1.5.
  update(1.5f);
  update(2.0f);  // connecting since 2.0 (attempt time 1.5)
  EXPECT_EQ(link(0, NET_PEER_LINK_STATE), 3u);
  connect_result = 0xFFFFFFFF;
  update(11.0f);  // 11.0 < 1.5 + 10.0: still in progress
  EXPECT_EQ(link(0, NET_PEER_LINK_STATE), 3u);
  seen.clear();
  update(11.5f);  // not below 11.5: closed, back to waiting
  EXPECT_EQ(seen, (std::vector<std::string>{"connect 10", "close 10"}));
  EXPECT_EQ(link(0, NET_PEER_LINK_STATE), 1u);
  EXPECT_EQ(link_f(0, NET_PEER_LINK_ATTEMPT_TIME), 11.5f);
  // Any other result closes at once.
  update(13.0f);
  // The second call at the same clock is needed: the first only goes from waiting to state 2, and
  // this one opens handle 11.
  update(13.0f);
  // A negative result other than -1 skips the attempt limit: only half a second after the stamp at
  // 13.0, the socket is closed and the link goes back to waiting.
  connect_result = static_cast<u32>(-6);
  seen.clear();
  update(13.5f);
  EXPECT_EQ(seen, (std::vector<std::string>{"connect 11", "close 11"}));
  // The link time-out counts from the start: 0.0 + 60.0 < 60.5 fails the link, then it is closed.
  update(15.0f);
  update(15.0f);
  EXPECT_EQ(link(0, NET_PEER_LINK_STATE), 3u);
  seen.clear();
  // The time-out is checked before the connect call, so nothing is recorded. State 7 is not yet
  // settled, so the result stays 0 until the next update closes the socket and sets state 8.
  EXPECT_EQ(update(60.5f), 0u);
  EXPECT_EQ(link(0, NET_PEER_LINK_STATE), 7u);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(update(60.5f), 1u);
  EXPECT_EQ(seen, (std::vector<std::string>{"close 12"}));
  EXPECT_EQ(link(0, NET_PEER_LINK_STATE), 8u);
  // The connect step marks the failed member closed.
  seen.clear();
  EXPECT_EQ(step(61.0f), 1u);
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_SLOT_STATES + 0), 6u);
  // Handle 12 was already closed by the update above. The close and leave seen here come from
  // net_slot_set_state, which the step calls for a link in state 8.
  EXPECT_EQ(seen, (std::vector<std::string>{"close 0", "leave 0", "pdp 20001"}));
}

TEST_F(MeshTest, ListenersTakeOnlyTheirMember) {
  set8(NET_LAYER_CONTEXT_SLOT_COUNT, 2);
  set8(NET_LAYER_CONTEXT_OWN_SLOT, 0);
  init(0.0f);
  update(0.0f);
  EXPECT_EQ(seen, (std::vector<std::string>{"listen 20001"}));
  // Only the fifth byte differs from slot 1's address (0x44 for 0x24), so the comparison has to go
  // beyond the leading bytes. The stranger's handle 30 is closed while listener 20 stays open for
  // the right member.
  accept_from = {0x20, 0x21, 0x22, 0x23, 0x44, 0x25};  // not slot 1's MAC
  seen.clear();
  update(1.0f);
  EXPECT_EQ(seen, (std::vector<std::string>{"accept 20", "close 30"}));
  EXPECT_EQ(link(1, NET_PEER_LINK_STATE), 5u);
  EXPECT_EQ(link(1, NET_PEER_LINK_SOCKET), 20u);
  accept_result = 0xFFFFFFFF;  // nobody waiting
  seen.clear();
  update(2.0f);
  EXPECT_EQ(seen, (std::vector<std::string>{"accept 20"}));
  EXPECT_EQ(link(1, NET_PEER_LINK_STATE), 5u);
  // accept_from still holds the wrong address, so taking handle 31 shows that mode 2 skips the
  // comparison.
  set8(NET_LAYER_CONTEXT_MODE, 2);  // mode 2 takes any connection
  accept_result = 31;
  seen.clear();
  update(3.0f);
  EXPECT_EQ(seen, (std::vector<std::string>{"accept 20", "close 20"}));
  EXPECT_EQ(link(1, NET_PEER_LINK_SOCKET), 31u);
  EXPECT_EQ(link(1, NET_PEER_LINK_STATE), 6u);
  // An accept failure or a failed listen fails the link.
  set_link(1, NET_PEER_LINK_STATE, 5);
  accept_result = static_cast<u32>(-2);
  update(4.0f);
  EXPECT_EQ(link(1, NET_PEER_LINK_STATE), 7u);
  set_link(1, NET_PEER_LINK_STATE, 4);
  listen_result = static_cast<u32>(-4);
  update(4.0f);
  EXPECT_EQ(link(1, NET_PEER_LINK_STATE), 7u);
  // A listener past the time-out fails.
  set_link(1, NET_PEER_LINK_STATE, 5);
  // 0.0 + 60.0 < 60.5 fails the link before accept is tried, so the -2 still held in accept_result
  // plays no part.
  update(60.5f);
  EXPECT_EQ(link(1, NET_PEER_LINK_STATE), 7u);
}

TEST_F(MeshTest, FailedOpenFailsTheLinkAndStatesOutsideTheTableAreLeft) {
  set8(NET_LAYER_CONTEXT_SLOT_COUNT, 2);
  set8(NET_LAYER_CONTEXT_OWN_SLOT, 1);
  init(0.0f);
  update(1.5f);
  fake_hle(im::sceNetAdhocPtpOpen::nid, [] { guest_regs.r[R_V0] = 0x80410707; });
  update(1.5f);
  EXPECT_EQ(link(0, NET_PEER_LINK_STATE), 7u);
  // 9 is the first value past the nine-entry table. The update skips the jump and leaves the state
  // as it is, yet it does not count as settled, so the result is 0. State 0 is passed over as well
  // but does count as settled.
  set_link(0, NET_PEER_LINK_STATE, 9);
  EXPECT_EQ(update(2.0f), 0u);
  EXPECT_EQ(link(0, NET_PEER_LINK_STATE), 9u);
  set_link(0, NET_PEER_LINK_STATE, 0);
  EXPECT_EQ(update(2.0f), 1u);
}

// With no slots both link loops are skipped and the result is 1 at once. With only the own slot,
// its link starts out settled and hands over 0xFFFFFFFF.
TEST_F(MeshTest, ConnectStepWithoutMembersOpensTheDatagramSocket) {
  set8(NET_LAYER_CONTEXT_SLOT_COUNT, 0);
  init(0.0f);
  EXPECT_EQ(step(0.0f), 1u);
  EXPECT_EQ(seen, (std::vector<std::string>{"pdp 20001"}));
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_DATAGRAM_SOCKET), 77u);
  set8(NET_LAYER_CONTEXT_SLOT_COUNT, 1);
  set8(NET_LAYER_CONTEXT_OWN_SLOT, 0);
  init(0.0f);
  EXPECT_EQ(step(0.0f), 1u);
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_STREAM_SOCKETS), 0xFFFFFFFFu);
  // Not settled: nothing else happens.
  set8(NET_LAYER_CONTEXT_SLOT_COUNT, 2);
  init(0.0f);
  seen.clear();
  EXPECT_EQ(step(0.0f), 0u);
  EXPECT_EQ(seen, (std::vector<std::string>{"listen 20001"}));
}

}  // namespace
