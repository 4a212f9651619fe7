// The peer watch: receipt and ready time-outs, stall counting with its limits and the roll of
// the byte counters.
#include <cmath>
#include <map>

#include "game/eboot/adhoc_layer/adhoc_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

constexpr u32 LEAVE_FN = 0x08C00000;

class UpkeepTest : public AdhocTest {
 protected:
  void SetUp() override {
    AdhocTest::SetUp();
    set8(NET_LAYER_CONTEXT_SLOT_COUNT, 3);
    set8(NET_LAYER_CONTEXT_OWN_SLOT, 1);
    set32(NET_LAYER_CONTEXT_LEAVE_FN, LEAVE_FN);
    setf(NET_LAYER_CONTEXT_RECEIPT_TIMEOUT, 20.0f);
    set32(NET_LAYER_CONTEXT_STALL_LIMIT, 15);
    for (u32 i = 0; i < 3; ++i) set32(NET_LAYER_CONTEXT_STREAM_SOCKETS + 4 * i, 40 + i);
    fake_fn(LEAVE_FN, [this] { seen.push_back("leave " + std::to_string(reg(R_A0))); });
    fake_ptp_stat();
    fake_hle(game::imports::sceNetAdhocPtpClose::nid, [] { guest_regs.r[R_V0] = 0; });
  }
  void check(f32 clock) {
    setf(NET_LAYER_CONTEXT_CLOCK, clock);
    reg(R_A0) = NET_LAYER_CONTEXT;
    reg(R_V0) = 0x77;
    run(eb::net_peer_timeout_check::address);
    EXPECT_EQ(reg(R_V0), 0u);
  }
  // One second's upkeep: the slot poll refreshes the status list from free_space (state 4
  // unless states says otherwise), which the stall test then reads.
  void tick() {
    ptp_stats.clear();
    for (const auto& [id, free] : free_space) {
      const auto st = states.find(id);
      ptp_stats[id] = PtpStat{st == states.end() || st->second.empty() ? 4u : st->second.front(), free, 0};
    }
    reg(R_A0) = NET_LAYER_CONTEXT;
    reg(R_V0) = 0x77;
    run(eb::net_link_second_tick::address);
    EXPECT_EQ(reg(R_V0), 0u);
  }
  static void states_of(std::vector<u32> s) {
    for (u32 i = 0; i < s.size(); ++i) set8(NET_LAYER_CONTEXT_SLOT_STATES + i, s[i]);
  }
  static u32 stall(u32 slot) { return psp_load_u16(NET_LAYER_CONTEXT + NET_LAYER_CONTEXT_STALL_SECONDS + 2 * slot); }
  std::map<u32, u32> free_space;
  std::map<u32, std::vector<u32>> states;  // connection states the next queries report
};

TEST_F(UpkeepTest, SilentAndOverdueMembersAreClosed) {
  const struct {
    u32 state;
    f32 receipt, ready;
    u32 seconds;
    f32 clock;
    bool closed;
  } CASES[] = {
      {3, 5.0f, 0.0f, 0, 24.9f, false}, {3, 5.0f, 0.0f, 0, 25.0f, true},  {1, 5.0f, 0.0f, 0, 25.0f, true},
      {2, 5.0f, 0.0f, 0, 30.0f, true},  {5, 5.0f, 0.0f, 0, 99.0f, false}, {0, 5.0f, 0.0f, 0, 99.0f, false},
      {4, 39.0f, 30.0f, 10, 40.0f, true}, {4, 39.0f, 30.0f, 10, 39.9f, false}, {4, 5.0f, 30.0f, 60, 25.0f, true},
      {3, NAN, 0.0f, 0, 99.0f, false},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.clock);
    SCOPED_TRACE(c.state);
    seen.clear();
    set8(NET_LAYER_CONTEXT_SLOT_STATES + 2, c.state);
    set32(NET_LAYER_CONTEXT_STREAM_SOCKETS + 8, 42);
    setf(NET_LAYER_CONTEXT_RECEIPT_TIMES + 8, c.receipt);
    setf(NET_LAYER_CONTEXT_READY_TIMES + 8, c.ready);
    set8(NET_LAYER_CONTEXT_READY_VALUES + 2, c.seconds);
    check(c.clock);
    EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_SLOT_STATES + 2), c.closed ? 6u : c.state);
    EXPECT_EQ(seen.size(), c.closed ? 1u : 0u);
  }
  // Two silent members closed in one pass.
  seen.clear();
  states_of({3, 0, 3});
  setf(NET_LAYER_CONTEXT_RECEIPT_TIMES + 0, 1.0f);
  setf(NET_LAYER_CONTEXT_RECEIPT_TIMES + 8, 1.0f);
  check(50.0f);
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_SLOT_STATES + 0), 6u);
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_SLOT_STATES + 2), 6u);
  EXPECT_EQ(seen, (std::vector<std::string>{"leave 0", "leave 2"}));
  // The own slot is never timed out; slot 0 past the count is not looked at.
  seen.clear();
  set8(NET_LAYER_CONTEXT_SLOT_STATES + 1, 3);
  setf(NET_LAYER_CONTEXT_RECEIPT_TIMES + 4, 0.0f);
  set8(NET_LAYER_CONTEXT_SLOT_COUNT, 1);
  set8(NET_LAYER_CONTEXT_OWN_SLOT, 2);
  set8(NET_LAYER_CONTEXT_SLOT_STATES + 0, 0);
  set8(NET_LAYER_CONTEXT_SLOT_STATES + 1, 3);
  check(100.0f);
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_SLOT_STATES + 1), 3u);
  set8(NET_LAYER_CONTEXT_SLOT_COUNT, 3);
  set8(NET_LAYER_CONTEXT_OWN_SLOT, 1);
  check(100.0f);
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_SLOT_STATES + 1), 3u);
}

TEST_F(UpkeepTest, StallCountsFollowTheSendBuffer) {
  const struct {
    u32 stall, prev, sent, free;
    u32 want;
    bool closed;
  } CASES[] = {
      {14, 100, 0, 100, 15, true},        // no progress: 15 reaches the limit
      {14, 100, 0, 101, 13, false},       // progress: down by one
      {0, 100, 0, 200, 0, false},         // stays 0
      {0xFFFF, 100, 0, 50, 0xFFFF, false},  // stays at the top (the limit is far)
      {9, 8000, 0, 8186, 0, false},       // at most 6 bytes waiting
      {9, 8000, 0, 8185, 8, false},       // drained from 8000 to 8185 free
      {9, 8185, 0, 8185, 10, false},      // no change
      {5, 0, 0, 10, 4, false},            // a first upkeep counts as progress
      {5, 300, 250, 60, 4, false},        // 300 - 250 < 60
      {5, 300, 250, 50, 6, false},
      {5, 100, 200, 50, 4, false},        // a signed difference: -100 < 50
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.free);
    SCOPED_TRACE(c.stall);
    seen.clear();
    set8(NET_LAYER_CONTEXT_SLOT_STATES + 0, 3);
    set32(NET_LAYER_CONTEXT_STREAM_SOCKETS, 40);
    if (c.stall == 0xFFFF) {
      set32(NET_LAYER_CONTEXT_STALL_LIMIT, 0x10000);
    } else {
      set32(NET_LAYER_CONTEXT_STALL_LIMIT, 15);
    }
    psp_store_u16(NET_LAYER_CONTEXT + NET_LAYER_CONTEXT_STALL_SECONDS, c.stall);
    psp_store_u16(NET_LAYER_CONTEXT + NET_LAYER_CONTEXT_FREE_SPACE, c.prev);
    set32(NET_LAYER_CONTEXT_SENT_SECOND, c.sent);
    free_space = {{40, c.free}};
    tick();
    EXPECT_EQ(stall(0), c.want);
    EXPECT_EQ(psp_load_u16(NET_LAYER_CONTEXT + NET_LAYER_CONTEXT_FREE_SPACE), c.free);
    EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_SLOT_STATES + 0), c.closed ? 6u : 3u);
  }
  // A stream not established at the stall test keeps its count and free space.
  set32(NET_LAYER_CONTEXT_STALL_LIMIT, 15);
  psp_store_u16(NET_LAYER_CONTEXT + NET_LAYER_CONTEXT_STALL_SECONDS, 5);
  psp_store_u16(NET_LAYER_CONTEXT + NET_LAYER_CONTEXT_FREE_SPACE, 100);
  // (the stall test entered for slot 0 with the list showing it connecting)
  ptp_stats = {{40, PtpStat{3, 50, 0}}};
  write_ptp_list();
  enter_at(0x088a90c8, 32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}, [] {
    guest_regs.r[R_S3] = NET_LAYER_CONTEXT;
    guest_regs.r[R_S2] = 0;
    guest_regs.r[R_S1] = NET_LAYER_CONTEXT;
    guest_regs.r[R_S0] = NET_LAYER_CONTEXT;
  });
  EXPECT_EQ(stall(0), 5u);
  EXPECT_EQ(psp_load_u16(NET_LAYER_CONTEXT + NET_LAYER_CONTEXT_FREE_SPACE), 100u);
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_SLOT_STATES + 0), 3u);
  // A limit of 0 closes every established stream; a slot without one keeps its count.
  set32(NET_LAYER_CONTEXT_STALL_LIMIT, 0);
  set8(NET_LAYER_CONTEXT_SLOT_STATES + 2, 3);
  set32(NET_LAYER_CONTEXT_STREAM_SOCKETS + 8, 42);
  psp_store_u16(NET_LAYER_CONTEXT + NET_LAYER_CONTEXT_STALL_SECONDS + 4, 7);
  free_space = {{42, 8192}};
  set8(NET_LAYER_CONTEXT_SLOT_STATES + 0, 3);
  set32(NET_LAYER_CONTEXT_STREAM_SOCKETS, 0xFFFFFFFF);
  psp_store_u16(NET_LAYER_CONTEXT + NET_LAYER_CONTEXT_STALL_SECONDS, 3);
  tick();
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_SLOT_STATES + 2), 6u);
  EXPECT_EQ(stall(0), 3u);
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_SLOT_STATES + 0), 3u);
}

TEST_F(UpkeepTest, CountersRollOnceASecond) {
  set32(NET_LAYER_CONTEXT_SENT_SECOND, 100);
  set32(NET_LAYER_CONTEXT_RECV_SECOND, 200);
  set32(NET_LAYER_CONTEXT_SENT_TOTAL, 1000);
  set32(NET_LAYER_CONTEXT_RECV_TOTAL, 2000);
  tick();
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_SENT_SECOND), 0u);
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_RECV_SECOND), 0u);
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_SENT_LAST), 100u);
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_RECV_LAST), 200u);
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_SENT_TOTAL), 1100u);
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_RECV_TOTAL), 2200u);
  // Without slots the counters still roll.
  set8(NET_LAYER_CONTEXT_SLOT_COUNT, 0);
  set32(NET_LAYER_CONTEXT_SENT_SECOND, 5);
  tick();
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_SENT_LAST), 5u);
}

}  // namespace
