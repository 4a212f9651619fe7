// The announcement job, pass by pass: the quick success outside mode 1, the own record alone in
// the member table and one announcement, the 92-pass timeout, an answer (also in the expiry's
// pass) and a failed send, and the shared outcome entry.
#include "game/eboot/netsess/session_message_test_fixture.h"

namespace {

namespace eb = game::eboot;

constexpr u32 JOB = 0x09A4401C;

class AnnounceJobTest : public SessionMessageTest {
 protected:
  std::vector<std::string> finishes;
  void SetUp() override {
    SessionMessageTest::SetUp();
    // The job runner's finish: frees the slot and reports result and code.
    fake_fn(eb::netsess_op_finish::address, [this] {
      EXPECT_EQ(reg(R_A0), JOB);
      psp_store_u8(JOB + NET_JOB_ACTIVE, 0);
      finishes.push_back(std::to_string(reg(R_A1) & 0xFFFF) + " " + std::to_string(reg(R_A2) & 0xFFFF));
    });
    fill(JOB, NET_JOB_SIZE, 0);
    psp_store_u8(JOB + NET_JOB_ACTIVE, 1);
    fill(NET_LOBBY_STATE, 196, 0x33);
    put(NET_LOBBY_STATE, address(0xC1));
    psp_store_u16(NET_LOBBY_STATE + NET_MEMBER_SMALL_LENGTH, 2);
    psp_store_u16(NET_LOBBY_STATE + NET_MEMBER_LARGE_LENGTH, 1);
  }
  void pass() { run(eb::netjob_announce_step::address); }
  static u32 outcome() { return psp_load_u8(JOB + NET_JOB_PHASE); }
  static u32 step() { return psp_load_u8(JOB + NET_JOB_STEP); }
};

TEST_F(AnnounceJobTest, OutsideModeOneSucceedsWithoutSending) {
  for (const u8 mode : {0, 2}) {
    SCOPED_TRACE(int(mode));
    SetUp();
    finishes.clear();
    psp_store_u8(NET_LINK_STATE, mode);
    occupy(2, 0xA2);
    psp_store_u8(NET_ANNOUNCE_REPLIED, 1);
    pass();
    EXPECT_EQ(outcome(), 1u);
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(psp_load_u8(NET_LINK_STATE), 1u);
    EXPECT_EQ(psp_load_u8(NET_ANNOUNCE_REPLIED), 0u);
    EXPECT_TRUE(finishes.empty());
    pass();
    EXPECT_EQ(finishes, (std::vector<std::string>{"0 0"}));
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(psp_load_u8(member(2)), 0xA2u);
  }
}

TEST_F(AnnounceJobTest, UnansweredAnnouncementSucceedsInThe92ndPass) {
  psp_store_u8(NET_LINK_STATE, 1);
  occupy(2, 0xA2);
  psp_store_u8(NETMSG_KIND_CODE_LOW + 5, 0);  // only the code's high byte tells a send
  pass();
  EXPECT_EQ(psp_load_u8(JOB + NET_JOB_PHASE), 0u);
  psp_store_u8(NET_LINK_STATE, 3);  // the expiry sets mode 1 again
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0][2], 0x10 + 5);  // kind 5's code, 0x1500
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u32(JOB + NET_JOB_COUNTDOWN), 90u);
  // Only the own record is a member: bytes 0-29 and 32-195 of it, 30-31 and 196-199 zero.
  std::vector<u8> own = get(NET_LOBBY_STATE, 196);
  own[30] = own[31] = 0;
  own.insert(own.end(), {0, 0, 1, 0});  // list index, flag, seen, lost
  EXPECT_EQ(get(member(0), 200), own);
  EXPECT_EQ(get(member(2), 6), std::vector<u8>(6, 0));
  u32 passes = 1;
  while (finishes.empty() && passes < 200) {
    pass();
    ++passes;
  }
  EXPECT_EQ(passes, 92u);
  EXPECT_EQ(finishes, (std::vector<std::string>{"0 0"}));
  EXPECT_EQ(psp_load_u8(NET_LINK_STATE), 1u);
  EXPECT_EQ(sent.size(), 1u);
  pass();  // a free slot does nothing
  EXPECT_EQ(finishes.size(), 1u);
}

TEST_F(AnnounceJobTest, AnswerFailsTheJobWith8072) {
  psp_store_u8(NET_LINK_STATE, 1);
  pass();
  psp_store_u8(NET_ANNOUNCE_REPLIED, 1);
  pass();
  EXPECT_EQ(outcome(), 2u);
  EXPECT_EQ(step(), 0u);
  EXPECT_TRUE(finishes.empty());
  pass();
  EXPECT_EQ(finishes, (std::vector<std::string>{"65535 32882"}));
  EXPECT_EQ(psp_load_u8(NET_ANNOUNCE_REPLIED), 1u);
}

TEST_F(AnnounceJobTest, AnswerInTheExpirysPassStillWins) {
  psp_store_u8(NET_LINK_STATE, 3);
  psp_store_u8(JOB + NET_JOB_STEP, 1);
  psp_store_u32(JOB + NET_JOB_COUNTDOWN, 0);
  psp_store_u8(NET_ANNOUNCE_REPLIED, 1);
  pass();
  EXPECT_EQ(outcome(), 2u);
  EXPECT_EQ(psp_load_u16(JOB + NET_JOB_ERROR), 0x8072u);
  EXPECT_EQ(psp_load_u8(NET_LINK_STATE), 3u);
  EXPECT_TRUE(finishes.empty());
}

TEST_F(AnnounceJobTest, CountdownAtZeroWaitsOneMorePass) {
  psp_store_u8(JOB + NET_JOB_STEP, 1);
  psp_store_u32(JOB + NET_JOB_COUNTDOWN, 1);
  pass();
  EXPECT_TRUE(finishes.empty());
  EXPECT_EQ(psp_load_u32(JOB + NET_JOB_COUNTDOWN), 0u);
  pass();
  EXPECT_EQ(finishes.size(), 1u);
}

TEST_F(AnnounceJobTest, FailedSendFailsTheJobWith8003) {
  psp_store_u8(NET_LINK_STATE, 1);
  queue_result = 0xFFFFFFF4;
  pass();
  EXPECT_EQ(outcome(), 2u);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(psp_load_u16(JOB + NET_JOB_ERROR), 0x8003u);
  pass();
  EXPECT_EQ(finishes, (std::vector<std::string>{"65535 32771"}));
}

TEST_F(AnnounceJobTest, InactiveSlotAndUnknownOutcomeDoNothing) {
  psp_store_u8(JOB + NET_JOB_ACTIVE, 0);
  pass();
  psp_store_u8(JOB + NET_JOB_ACTIVE, 1);
  psp_store_u8(JOB + NET_JOB_PHASE, 3);
  pass();
  psp_store_u8(JOB + NET_JOB_PHASE, 0);
  psp_store_u8(JOB + NET_JOB_STEP, 2);
  pass();
  EXPECT_TRUE(finishes.empty());
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(psp_load_u8(JOB + NET_JOB_STEP), 2u);
}

TEST_F(AnnounceJobTest, OutcomeEntrySetsOutcomeStepAndMode) {
  psp_store_u8(JOB + NET_JOB_STEP, 1);
  enter_at(0x088b116c, 240, {{R_RA, 236}, {R_S0, 232}}, [] {
    guest_regs.r[R_S0] = JOB;
    guest_regs.r[R_A0] = 2;
  });
  EXPECT_EQ(outcome(), 2u);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(psp_load_u8(NET_LINK_STATE), 2u);
}

// Entered on its own (the run routine restores s0 itself), the first step hands back the
// caller's s0 and ra.
TEST_F(AnnounceJobTest, FirstStepKeepsTheCallersRegisters) {
  psp_store_u8(NET_LINK_STATE, 0);
  reg(R_A0) = JOB;
  run(eb::netjob_announce_begin::address);
  EXPECT_EQ(outcome(), 1u);
}

}  // namespace
