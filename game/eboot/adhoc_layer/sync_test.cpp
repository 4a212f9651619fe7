// The sync round: its begin, the once-a-second announcement, arrival, completion, a lone
// member and the time-out.
#include "game/eboot/adhoc_layer/adhoc_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

constexpr u32 LEAVE_FN = 0x08C00000;

class SyncTest : public AdhocTest {
 protected:
  void SetUp() override {
    AdhocTest::SetUp();
    set8(NET_LAYER_CONTEXT_SLOT_COUNT, 2);
    set8(NET_LAYER_CONTEXT_OWN_SLOT, 0);
    setf(NET_LAYER_CONTEXT_ROUND_TIMEOUT, 60.0f);
    setf(NET_LAYER_CONTEXT_SECOND_START, 10.0f);
    set32(NET_LAYER_CONTEXT_LEAVE_FN, LEAVE_FN);
    for (u32 i = 0; i < 4; ++i) set32(NET_LAYER_CONTEXT_STREAM_SOCKETS + 4 * i, 0xFFFFFFFF);
    psp_store_u32(NET_CONTROL_SEND_QUEUE + NET_BYTE_QUEUE_CAPACITY, 2048);
    psp_store_u32(NET_CONTROL_SEND_QUEUE + NET_BYTE_QUEUE_BUFFER, NET_CONTROL_SEND_BUFFER);
    fake_fn(LEAVE_FN, [this] { seen.push_back("leave " + std::to_string(reg(R_A0))); });
    fake_ptp_stat();  // no stream socket is listed; the slots have none to close
  }
  static void states(std::vector<u32> s) {
    for (u32 i = 0; i < s.size(); ++i) set8(NET_LAYER_CONTEXT_SLOT_STATES + i, s[i]);
  }
  static std::vector<u32> states() {
    std::vector<u32> s;
    for (u32 i = 0; i < ctx8(NET_LAYER_CONTEXT_SLOT_COUNT); ++i) s.push_back(ctx8(NET_LAYER_CONTEXT_SLOT_STATES + i));
    return s;
  }
  u32 step(f32 clock) {
    setf(NET_LAYER_CONTEXT_CLOCK, clock);
    reg(R_A0) = NET_LAYER_CONTEXT;
    run(eb::net_sync_round_step::address);
    return reg(R_V0);
  }
  static u32 announcements() { return psp_load_u32(NET_CONTROL_SEND_QUEUE) / 4; }
};

TEST_F(SyncTest, BeginReturnsFinishedSlotsToTheRound) {
  set8(NET_LAYER_CONTEXT_SLOT_COUNT, 4);
  states({3, 4, 5, 3});
  set32(NET_LAYER_CONTEXT_ROUND_MASK, 0xF);
  reg(R_A0) = NET_LAYER_CONTEXT;
  run(eb::net_sync_round_begin::address);
  EXPECT_EQ(states(), (std::vector<u32>{1, 4, 5, 1}));
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_ROUND_MASK), 0u);
}

TEST_F(SyncTest, TwoMembersMeetThenPassTogether) {
  states({1, 1});
  EXPECT_EQ(step(10.0f), 0u);  // not past the phase start: no announcement
  EXPECT_EQ(announcements(), 0u);
  EXPECT_EQ(step(10.5f), 0u);
  EXPECT_EQ(announcements(), 1u);
  EXPECT_EQ(psp_load_u16(NET_LAYER_CONTEXT), 1u);
  EXPECT_EQ(step(11.0f), 0u);  // 1 + 10.0 < 11.0 is false
  EXPECT_EQ(announcements(), 1u);
  EXPECT_EQ(states(), (std::vector<u32>{1, 1}));
  // The counts are made afresh: both slots in the round, neither arrived.
  EXPECT_EQ(psp_load_u16(NET_LAYER_CONTEXT + NET_LAYER_CONTEXT_ROUND_COUNT_A), 2u);
  EXPECT_EQ(psp_load_u16(NET_LAYER_CONTEXT + NET_LAYER_CONTEXT_ROUND_COUNT_B), 0u);
  set32(NET_LAYER_CONTEXT_ROUND_MASK, 2);  // slot 1 heard
  EXPECT_EQ(step(11.01f), 0u);
  EXPECT_EQ(announcements(), 2u);
  EXPECT_EQ(states(), (std::vector<u32>{2, 1}));
  set8(NET_LAYER_CONTEXT_SLOT_STATES + 1, 2);
  EXPECT_EQ(step(11.02f), 1u);
  EXPECT_EQ(states(), (std::vector<u32>{3, 3}));
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(ctx8(i), 0u) << i;
}

TEST_F(SyncTest, LoneMembersAndBystandersEndTheRoundAtOnce) {
  set8(NET_LAYER_CONTEXT_SLOT_COUNT, 1);
  states({1});
  psp_store_u16(NET_LAYER_CONTEXT + 2, 7);
  EXPECT_EQ(step(50.0f), 1u);
  EXPECT_EQ(states(), (std::vector<u32>{3}));
  EXPECT_EQ(announcements(), 0u);
  EXPECT_EQ(psp_load_u16(NET_LAYER_CONTEXT + 2), 0u);
  // Others in states 0, 4, 5, 6 count neither way: the own slot arrives and passes.
  set8(NET_LAYER_CONTEXT_SLOT_COUNT, 4);
  states({1, 0, 5, 6});
  EXPECT_EQ(step(10.0f), 1u);
  EXPECT_EQ(states(), (std::vector<u32>{3, 0, 5, 6}));
  states({1, 4, 4, 4});
  EXPECT_EQ(step(10.0f), 1u);
  EXPECT_EQ(states(), (std::vector<u32>{3, 4, 4, 4}));
}

TEST_F(SyncTest, TimeOutClosesTheMissing) {
  set8(NET_LAYER_CONTEXT_SLOT_COUNT, 3);
  set8(NET_LAYER_CONTEXT_OWN_SLOT, 1);
  states({1, 2, 1});
  EXPECT_EQ(step(70.0f), 0u);  // 60.0 + 10.0 < 70.0 is false
  EXPECT_EQ(states(), (std::vector<u32>{1, 2, 1}));
  EXPECT_EQ(step(70.5f), 1u);
  EXPECT_EQ(states(), (std::vector<u32>{6, 3, 6}));
  EXPECT_EQ(seen, (std::vector<std::string>{"leave 0", "leave 2"}));
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(ctx8(i), 0u) << i;
  // An arrived member passes and the own slot passes whatever its state.
  states({2, 4, 1});
  seen.clear();
  set32(NET_LAYER_CONTEXT_ROUND_MASK, 0);
  EXPECT_EQ(step(70.5f), 1u);
  EXPECT_EQ(states(), (std::vector<u32>{3, 3, 6}));
}

TEST_F(SyncTest, LoopHeadsResumeWithTheirRegisters) {
  // The arrival count entered for slot 1 (own slot 0): slot 1 waiting and unheard, so the own
  // slot does not arrive; the round goes on.
  states({1, 1});
  const std::vector<std::pair<int, u32>> saves = {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}};
  enter_at(0x088a9444, 16, saves, [] {
    guest_regs.r[R_S1] = NET_LAYER_CONTEXT;
    guest_regs.r[R_A3] = 1;
    guest_regs.r[R_V0] = 0;
    guest_regs.r[R_A1] = 1;
    guest_regs.r[R_A2] = 2;
    psp_store_float(NET_LAYER_CONTEXT + NET_LAYER_CONTEXT_CLOCK, 10.0f);
  });
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(states(), (std::vector<u32>{1, 1}));
  // The time-out loop entered at slot 1: slot 0 is left as it was.
  states({1, 1});
  enter_at(0x088a95c0, 16, saves, [] {
    guest_regs.r[R_S1] = NET_LAYER_CONTEXT;
    guest_regs.r[R_S0] = 1;
  });
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(states(), (std::vector<u32>{1, 6}));
}

}  // namespace
