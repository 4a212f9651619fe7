// The member-list job: the step routine by outcome, the step table's routing, step 0's cleared
// list and closed notice, and step 1's dismissals, checks, confirmations and count.
#include "game/eboot/netsess/session_message_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

constexpr u32 JOB = 0x09A44044;
// The records start behind the list's four-byte head.
constexpr u32 OUTGOING = NET_MEMBER_LIST + 4;

u32 host(u32 n) { return NET_HOST_MEMBERS + NET_MEMBER_SIZE * n; }
u32 outgoing(u32 n) { return OUTGOING + NET_MEMBER_SIZE * n; }

class MemberListJobTest : public SessionMessageTest {
 protected:
  void SetUp() override {
    SessionMessageTest::SetUp();
    // The run routine jumps through this table in guest memory, so the test writes it: word i is
    // the inner entry of case i.
    const u32 cases[6] = {0x088b2b5c, 0x088b2b6c, 0x088b2b7c, 0x088b2b8c, 0x088b2b9c, 0x088b2bac};
    for (u32 i = 0; i < 6; ++i) psp_store_u32(NET_MEMBER_LIST_JOB_STEP_TABLE + 4 * i, cases[i]);
    log_fn(eb::netjob_member_list_wait::address, "wait", {R_A0});
    log_fn(eb::netjob_member_list_compact::address, "compact", {R_A0});
    log_fn(eb::netjob_member_list_send::address, "send", {R_A0});
    log_fn(eb::netjob_member_list_repeat::address, "repeat", {R_A0});
    log_fn(eb::netsess_list_job_succeed::address, "succeed", {R_A0});
    log_fn(eb::netsess_list_job_fail::address, "fail", {R_A0});
    // The outgoing list's slot and confirmation, with their real effect.
    fake_fn(eb::netsess_list_add::address, [] {
      // Returns 0 for an address already listed and also for a full list, since v0 is set before
      // both searches. The duplicate search must finish first, or a repeated address would take a
      // second free slot. A free slot is one whose six address bytes are zero; it receives only
      // the eight-byte address slot, which leaves the data fields to step 1's copy loops.
      const u32 m = guest_regs.r[R_A0];
      guest_regs.r[R_V0] = 0;
      for (u32 i = 0; i < 4; ++i) {
        if (get(outgoing(i), 6) == get(m, 6)) return;
      }
      for (u32 i = 0; i < 4; ++i) {
        if (get(outgoing(i), 6) == std::vector<u8>(6, 0)) {
          put(outgoing(i), get(m, 8));
          guest_regs.r[R_V0] = outgoing(i);
          return;
        }
      }
    });
    fake_fn(eb::netsess_list_confirm::address, [this] {
      // Logs the first address byte in decimal, so the host's own 0xC1 appears as "confirm 193".
      seen.push_back("confirm " + std::to_string(psp_load_u8(reg(R_A0))));
      for (u32 i = 0; i < 4; ++i) {
        if (get(outgoing(i), 6) == get(reg(R_A0), 6)) psp_store_u8(outgoing(i) + NET_MEMBER_FLAG, 1);
      }
    });
    fill(JOB, NET_JOB_SIZE, 0);
    psp_store_u8(JOB + NET_JOB_ACTIVE, 1);
    // Makes 0xC1 the host's own address, which step 1 must neither dismiss nor send a check to.
    put(NET_LINK_STATE + NET_SESSION_CONTEXT_OWN_MAC, address(0xC1));
    psp_store_u16(NET_SESSION_STATUS + NET_STATUS_RECORD_SERIAL, 0x4321);
  }
  void pass() { run(eb::netjob_member_list_step::address); }
  // Builds a host table record whose one-byte fields depend on the slot: slot 2 gets 0x12 and
  // 0x22.
  static void host_member(u32 n, u8 id, u8 flag) {
    fill(host(n), NET_MEMBER_SIZE, 0);
    put(host(n), address(id));
    put(host(n) + NET_MEMBER_SMALL, {u8(0x10 + n)});
    psp_store_u16(host(n) + NET_MEMBER_SMALL_LENGTH, 1);
    put(host(n) + NET_MEMBER_LARGE, {u8(0x20 + n)});
    psp_store_u16(host(n) + NET_MEMBER_LARGE_LENGTH, 1);
    psp_store_u8(host(n) + NET_MEMBER_FLAG, flag);
  }
};

TEST_F(MemberListJobTest, StepRoutineGoesByOutcomeAndStep) {
  struct Case {
    u8 active, outcome, step;
    std::vector<std::string> calls;
  };
  const std::string job = " " + std::to_string(JOB);
  // An inactive job does nothing, whatever its outcome. An active one runs its step only at
  // outcome 0; 1 and 2 go to the finishers and 3 does nothing. Step 6 is the first past the
  // six-word table and must return without a jump.
  const Case CASES[] = {
      {0, 1, 2, {}},
      {1, 1, 2, {"succeed" + job}},
      {1, 2, 2, {"fail" + job}},
      {1, 3, 2, {}},
      {1, 0, 2, {"wait" + job}},
      {1, 0, 3, {"compact" + job}},
      {1, 0, 4, {"send" + job}},
      {1, 0, 5, {"repeat" + job}},
      {1, 0, 6, {}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.active * 100 + c.outcome * 10 + c.step);
    seen.clear();
    psp_store_u8(JOB + NET_JOB_ACTIVE, c.active);
    psp_store_u8(JOB + NET_JOB_PHASE, c.outcome);
    psp_store_u8(JOB + NET_JOB_STEP, c.step);
    pass();
    EXPECT_EQ(seen, c.calls);
  }
}

TEST_F(MemberListJobTest, StepZeroClearsTheListAndSendsTheClosedNotice) {
  // 804 bytes are the four-byte head and four records of 200. The four bytes filled beyond them
  // show that the clearing stops at the end of the list.
  fill(NET_MEMBER_LIST, 804 + 4, 0xEE);
  psp_store_u8(NET_LIST_TAKEN, 7);
  pass();
  EXPECT_EQ(get(NET_MEMBER_LIST, 804), std::vector<u8>(804, 0));
  EXPECT_EQ(psp_load_u8(NET_MEMBER_LIST + 804), 0xEEu);
  EXPECT_EQ(psp_load_u8(NET_LIST_TAKEN), 0u);
  EXPECT_EQ(psp_load_u8(JOB + NET_JOB_STEP), 1u);
  EXPECT_EQ(psp_load_u32(JOB + NET_JOB_RETRIES), 3u);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(kind(sent[0]), 37u);
}

TEST_F(MemberListJobTest, StepOneDismissesChecksAndConfirms) {
  host_member(0, 0xA0, 0);  // unflagged: dismissed
  host_member(1, 0xC1, 1);  // the host itself, flagged: confirmed at once
  host_member(2, 0xA2, 1);  // flagged: checked
  // Distinct bytes expose a copy that is shifted or repeats a part. In the large block the values
  // pass 0xFF and wrap, 0x60 + 163 giving 0x03, but 164 values still don't repeat within a byte's
  // range.
  for (u32 k = 0; k < 22; ++k) psp_store_u8(host(2) + NET_MEMBER_SMALL + k, 0x40 + k);  // each byte its own
  for (u32 k = 0; k < 164; ++k) psp_store_u8(host(2) + NET_MEMBER_LARGE + k, 0x60 + k);
  host_member(3, 0xA2, 1);  // already in the list: not taken again
  // The 9s below are leftovers that step 1 has to reset to 0 before the next step uses the job
  // record.
  psp_store_u8(JOB + NET_JOB_STEP, 1);
  psp_store_u8(JOB + NET_JOB_SUBSTEP, 9);
  psp_store_u32(JOB + NET_JOB_WORD_16, 9);
  pass();
  // Slots are visited in order: slot 0 gets the dismissal, slot 1 is confirmed without a message,
  // slot 2 gets the check, and slot 3 is skipped because its address is already listed. Both
  // messages carry the serial 0x4321 high byte first.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(kind(sent[0]), 36u);
  EXPECT_EQ(target(sent[0]), address(0xA0));
  EXPECT_EQ(payload(sent[0]), (std::vector<u8>{0x43, 0x21}));
  EXPECT_EQ(kind(sent[1]), 30u);
  EXPECT_EQ(target(sent[1]), address(0xA2));
  EXPECT_EQ(payload(sent[1]), (std::vector<u8>{0x43, 0x21}));
  EXPECT_EQ(seen, (std::vector<std::string>{"confirm 193"}));
  // Counts 0xC1 and 0xA2; the repeated 0xA2 in slot 3 adds nothing.
  EXPECT_EQ(psp_load_u8(NET_LIST_TAKEN), 2u);
  EXPECT_EQ(psp_load_u8(outgoing(0)), 0xC1u);
  EXPECT_EQ(psp_load_u8(outgoing(0) + NET_MEMBER_FLAG), 1u);
  EXPECT_EQ(get(outgoing(1) + NET_MEMBER_SMALL, 22), get(host(2) + NET_MEMBER_SMALL, 22));
  EXPECT_EQ(get(outgoing(1) + NET_MEMBER_LARGE, 164), get(host(2) + NET_MEMBER_LARGE, 164));
  // The host's record is flagged, but the copy does not carry that over: a checked member stays
  // unconfirmed in the outgoing list.
  EXPECT_EQ(psp_load_u8(outgoing(1) + NET_MEMBER_FLAG), 0u);
  EXPECT_EQ(get(outgoing(2), 6), std::vector<u8>(6, 0));
  EXPECT_EQ(psp_load_u8(JOB + NET_JOB_STEP), 2u);
  EXPECT_EQ(psp_load_u32(JOB + NET_JOB_COUNTDOWN), 60u);
  EXPECT_EQ(psp_load_u8(JOB + NET_JOB_SUBSTEP), 0u);
  EXPECT_EQ(psp_load_u32(JOB + NET_JOB_WORD_16), 0u);
}

TEST_F(MemberListJobTest, StepOneWithAnEmptyTableSendsNothing) {
  psp_store_u8(JOB + NET_JOB_STEP, 1);
  // The old count must be overwritten even when no member is taken.
  psp_store_u8(NET_LIST_TAKEN, 5);
  host_member(2, 0xC1, 0);  // the host's own unflagged record is not dismissed
  pass();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(psp_load_u8(NET_LIST_TAKEN), 0u);
  EXPECT_EQ(psp_load_u8(JOB + NET_JOB_STEP), 2u);
}

TEST_F(MemberListJobTest, CaseEntriesRunTheirStep) {
  // Entering at case 4 skips the run routine's opening, so the test supplies what that would have
  // set up: the 16-byte frame with ra and s0 saved, and the job record in s0, from which the case
  // loads a0.
  enter_at(0x088b2b9c, 16, {{R_RA, 12}, {R_S0, 8}}, [] { guest_regs.r[R_S0] = JOB; });
  EXPECT_EQ(seen, (std::vector<std::string>{"send " + std::to_string(JOB)}));
}

// Entered on their own (not only under the run routine, which restores s0 itself), each step
// routine hands back the caller's s0 and ra.
TEST_F(MemberListJobTest, StepRoutinesKeepTheCallersRegisters) {
  for (const u32 routine : {u32{eb::netjob_member_list_run::address}, u32{eb::netjob_member_list_begin::address},
                            u32{eb::netjob_member_list_collect::address}}) {
    SCOPED_TRACE(routine);
    // Begin and collect each advance the step byte. It is put back to 0 so that no pass depends on
    // the one before, and the run routine goes to step 0.
    psp_store_u8(JOB + NET_JOB_STEP, 0);
    reg(R_A0) = JOB;
    run(routine);
  }
}

}  // namespace
