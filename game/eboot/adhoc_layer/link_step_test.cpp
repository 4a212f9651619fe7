// The link state machine: the clock step, the dispatch through the game's handler table and
// each handler: start, open, connect, sync, running, resync and traffic.
#include <cmath>

#include "game/eboot/adhoc_layer/adhoc_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;
namespace im = game::imports;

// The handler block of each link state, as the game's table gives them.
constexpr u32 HANDLERS[] = {0x088a96a8, 0x088a96b4, 0x088a96cc, 0x088a9750, 0x088a97e4,
                            0x088a98b4, 0x088a98c8, 0x088a9904, 0x088a9904};

// The blocks of net_peer_links_update by peer link state.
constexpr u32 PEER_BLOCKS[] = {0x088a7710, 0x088a74fc, 0x088a7534, 0x088a7580, 0x088a7618,
                               0x088a764c, 0x088a7710, 0x088a76fc, 0x088a7710};

class LinkStepTest : public AdhocTest {
 protected:
  void SetUp() override {
    AdhocTest::SetUp();
    for (u32 i = 0; i < 9; ++i) psp_store_u32(0x08931FC0 + 4 * i, HANDLERS[i]);
    for (u32 i = 0; i < 9; ++i) psp_store_u32(0x08931f9c + 4 * i, PEER_BLOCKS[i]);
    // The clock stands still: the system time equals the stamp.
    psp_store_u32(NET_LAYER_CONTEXT + NET_LAYER_CONTEXT_CLOCK_STAMP, 1000);
    fake_hle(im::sceKernelGetSystemTimeWide::nid, [] {
      guest_regs.r[R_V0] = 1000;
      guest_regs.r[R_V1] = 0;
    }, {regs(R_V0, R_V1)});
    setf(NET_LAYER_CONTEXT_CLOCK, 10.0f);
    setf(NET_LAYER_CONTEXT_STATE_LIST_TIME, 9.5f);  // no slot-state list due
    fake_ptp_stat();  // no stream socket is listed
    fake_hle(im::sceNetAdhocPdpRecv::nid, [] { guest_regs.r[R_V0] = 0x80410709; });  // nothing waiting
    fake_hle(im::sceNetGetLocalEtherAddr::nid, [] { guest_regs.r[R_V0] = 0; });
    fake_hle_logged(im::sceNetAdhocPdpCreate::nid, "pdp", [] { guest_regs.r[R_V0] = 3; });
    fake_hle(im::sceNetAdhocPtpSend::nid, [] { guest_regs.r[R_V0] = 0; });  // all taken
    fake_hle(im::sceNetAdhocPtpClose::nid, [] { guest_regs.r[R_V0] = 0; });
    psp_store_u32(NET_CONTROL_SEND_QUEUE + NET_BYTE_QUEUE_CAPACITY, 2048);
    psp_store_u32(NET_CONTROL_SEND_QUEUE + NET_BYTE_QUEUE_BUFFER, NET_CONTROL_SEND_BUFFER);
  }
  void step(u32 state) {
    set8(NET_LAYER_CONTEXT_LINK_STATE, state);
    reg(R_A0) = NET_LAYER_CONTEXT;
    run(eb::net_link_step::address);
  }
  // A control message waiting: a flush that runs takes it.
  static void control_waiting() {
    psp_store_u32(NET_CONTROL_SEND_QUEUE, 4);
    psp_store_u8(NET_CONTROL_SEND_BUFFER, 4);
  }
  static bool flushed() { return psp_load_u32(NET_CONTROL_SEND_QUEUE) == 0; }
};

TEST_F(LinkStepTest, StatesOutsideTheTableOnlyAdvanceTheClock) {
  for (u32 state : {9u, 255u}) {
    SCOPED_TRACE(state);
    control_waiting();
    step(state);
    EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_LINK_STATE), state);
    EXPECT_FALSE(flushed());
    EXPECT_TRUE(call_log.empty());
  }
  EXPECT_EQ(hle_calls(im::sceKernelGetSystemTimeWide::nid), 2u);
}

TEST_F(LinkStepTest, StartAndOpenSetUpThePeerLinks) {
  step(0);
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_LINK_STATE), 1u);
  set8(NET_LAYER_CONTEXT_SLOT_COUNT, 2);
  set8(NET_LAYER_CONTEXT_OWN_SLOT, 0);
  step(1);
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_LINK_STATE), 2u);
  EXPECT_EQ(psp_load_u32(NET_PEER_LINKS + NET_PEER_LINK_SIZE + NET_PEER_LINK_STATE), 4u);  // slot 1 listens
}

TEST_F(LinkStepTest, ConnectStartsASyncPhaseOnceTheLinksAreSettled) {
  set8(NET_LAYER_CONTEXT_SLOT_COUNT, 3);
  for (u32 i = 0; i < 3; ++i) psp_store_u32(NET_PEER_LINKS + NET_PEER_LINK_SIZE * i, i == 0 ? 1 : 6);
  for (u32 i = 0; i < 4; ++i) setf(NET_LAYER_CONTEXT_RECEIPT_TIMES + 4 * i, 1.0f);
  setf(NET_LAYER_CONTEXT_SECOND_START, 2.0f);
  step(2);  // slot 0 still waiting
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_LINK_STATE), 2u);
  EXPECT_EQ(ctxf(NET_LAYER_CONTEXT_SECOND_START), 2.0f);
  EXPECT_EQ(ctxf(NET_LAYER_CONTEXT_RECEIPT_TIMES), 1.0f);
  psp_store_u32(NET_PEER_LINKS, 8);
  set8(NET_LAYER_CONTEXT_SLOT_STATES, 3);
  for (u32 i = 0; i < 8; ++i) set8(i, 0x33);
  step(2);
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_LINK_STATE), 3u);
  EXPECT_EQ(ctxf(NET_LAYER_CONTEXT_SECOND_START), 10.0f);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(ctxf(NET_LAYER_CONTEXT_RECEIPT_TIMES + 4 * i), 10.0f) << i;
  EXPECT_EQ(ctxf(NET_LAYER_CONTEXT_RECEIPT_TIMES + 12), 1.0f);
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(ctx8(i), 0u) << i;
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_SLOT_STATES), 6u);  // the failed link's slot closed
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_DATAGRAM_SOCKET), 3u);
}

TEST_F(LinkStepTest, ConnectEnteredInItsLoop) {
  set8(NET_LAYER_CONTEXT_SLOT_COUNT, 2);
  const std::vector<std::pair<int, u32>> saves = {{R_RA, 12}, {R_S0, 8}};
  enter_at(0x088a9708, 16, saves, [] {
    guest_regs.r[R_S0] = NET_LAYER_CONTEXT;
    guest_regs.r[R_V0] = 1;
  });
  EXPECT_EQ(ctxf(NET_LAYER_CONTEXT_RECEIPT_TIMES), 0.0f);
  EXPECT_EQ(ctxf(NET_LAYER_CONTEXT_RECEIPT_TIMES + 4), 10.0f);
  EXPECT_EQ(psp_load_u16(NET_LAYER_CONTEXT), 0u);  // the header cleared at the end
}

TEST_F(LinkStepTest, SyncEndsInRunningOrStopsOnAnError) {
  // Two members, the other not heard yet: the round goes on.
  set8(NET_LAYER_CONTEXT_SLOT_COUNT, 2);
  set8(NET_LAYER_CONTEXT_SLOT_STATES, 1);
  set8(NET_LAYER_CONTEXT_SLOT_STATES + 1, 1);
  set32(NET_LAYER_CONTEXT_STREAM_SOCKETS + 4, 0xFFFFFFFF);
  setf(NET_LAYER_CONTEXT_SECOND_START, 20.0f);
  control_waiting();
  step(3);
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_LINK_STATE), 3u);
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_SLOT_STATES), 1u);
  EXPECT_TRUE(flushed());
  // Alone: the round ends at once and the link runs.
  set8(NET_LAYER_CONTEXT_SLOT_COUNT, 1);
  step(3);
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_SLOT_STATES), 3u);
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_LINK_STATE), 4u);
  EXPECT_EQ(ctxf(NET_LAYER_CONTEXT_SECOND_START), 10.0f);
  EXPECT_EQ(ctxf(NET_LAYER_CONTEXT_MINUTE_START), 10.0f);
  // An error noted before or during the receive pump: link state 7, no round, no flush.
  call_log.clear();
  control_waiting();
  set32(NET_LAYER_CONTEXT_NOTED_ERROR, 2);
  step(3);
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_LINK_STATE), 7u);
  EXPECT_TRUE(call_log.empty());
  EXPECT_FALSE(flushed());
  set32(NET_LAYER_CONTEXT_NOTED_ERROR, 0);
  fake_hle(im::sceNetAdhocPdpRecv::nid, [] { guest_regs.r[R_V0] = firmware_error(static_cast<u32>(-6)); });  // fatal
  step(3);
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_LINK_STATE), 7u);
  EXPECT_TRUE(call_log.empty());
  EXPECT_FALSE(flushed());
}

TEST_F(LinkStepTest, RunningKeepsItsSecondAndMinuteClocks) {
  const struct {
    f32 second, minute;
    bool tick, reset;
  } CASES[] = {{9.0f, 0.0f, true, false}, {9.5f, 0.0f, false, false}, {9.0f, -50.0f, true, true},
               {NAN, NAN, false, false}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.second);
    call_log.clear();
    control_waiting();
    setf(NET_LAYER_CONTEXT_SECOND_START, c.second);
    setf(NET_LAYER_CONTEXT_MINUTE_START, c.minute);
    set32(NET_LAYER_CONTEXT_SENT_TOTAL, 5);
    set32(NET_LAYER_CONTEXT_SENT_SECOND, 7);
    set32(NET_LAYER_CONTEXT_SENT_LAST, 0);
    step(4);
    EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_SENT_LAST), c.tick ? 7u : 0u);  // the second's upkeep rolled the counters
    EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_SENT_TOTAL), c.reset ? 0u : c.tick ? 12u : 5u);
    if (c.tick) {
      EXPECT_EQ(ctxf(NET_LAYER_CONTEXT_SECOND_START), 10.0f);
    }
    if (c.reset) {
      EXPECT_EQ(ctxf(NET_LAYER_CONTEXT_MINUTE_START), 10.0f);
    }
    EXPECT_TRUE(flushed());
    EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_LINK_STATE), 4u);
  }
  // A silent member is closed by the time-out check on the running pass.
  set8(NET_LAYER_CONTEXT_SLOT_COUNT, 2);
  set8(NET_LAYER_CONTEXT_OWN_SLOT, 0);
  set8(NET_LAYER_CONTEXT_SLOT_STATES + 1, 3);
  set32(NET_LAYER_CONTEXT_STREAM_SOCKETS + 4, 0xFFFFFFFF);
  setf(NET_LAYER_CONTEXT_RECEIPT_TIMEOUT, 5.0f);
  setf(NET_LAYER_CONTEXT_RECEIPT_TIMES + 4, 5.0f);
  set32(NET_LAYER_CONTEXT_LEAVE_FN, 0x08C00000);
  fake_logged(0x08C00000, "leave");
  step(4);
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_SLOT_STATES + 1), 6u);
  // An error from the receive pump: link state 7, no upkeep and no flush.
  fake_hle(im::sceNetAdhocPdpRecv::nid, [] { guest_regs.r[R_V0] = firmware_error(static_cast<u32>(-6)); });
  control_waiting();
  setf(NET_LAYER_CONTEXT_SECOND_START, 0.0f);
  set32(NET_LAYER_CONTEXT_SENT_SECOND, 7);
  set32(NET_LAYER_CONTEXT_SENT_LAST, 0);
  step(4);
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_LINK_STATE), 7u);
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_SENT_LAST), 0u);
  EXPECT_FALSE(flushed());
}

TEST_F(LinkStepTest, ResyncAndTraffic) {
  set8(NET_LAYER_CONTEXT_SLOT_COUNT, 1);
  set8(NET_LAYER_CONTEXT_SLOT_STATES, 3);
  set32(NET_LAYER_CONTEXT_ROUND_MASK, 0xF);
  step(5);
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_LINK_STATE), 3u);
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_SLOT_STATES), 1u);  // a new round
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_ROUND_MASK), 0u);
  control_waiting();
  step(6);
  EXPECT_TRUE(flushed());
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_LINK_STATE), 6u);
  control_waiting();
  set32(NET_LAYER_CONTEXT_FATAL_ERROR, 4);
  step(6);
  EXPECT_FALSE(flushed());
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_LINK_STATE), 6u);  // unchanged by an error
  step(7);
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_LINK_STATE), 7u);
}

}  // namespace
