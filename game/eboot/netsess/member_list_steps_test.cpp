// The host's member list distribution steps: the confirmation wait with its resends, the
// compaction that drops and tells the unconfirmed, the sending with the host's own entry kept
// locally, and the resend timer.
#include "game/eboot/netsess/netsess_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace netsess_test;

// The records start after a four-byte header, whose byte 0 is the recipient's index and byte 1 the
// count.
u32 candidate(u32 slot) { return NET_MEMBER_LIST + 4 + NET_MEMBER_SIZE * slot; }

// The steps run one call at a time on a job record in memory, and the message senders are replaced
// by log entries. The job offsets used are 12 countdown, 16 a cleared word, 20 retries, 33 phase,
// 34 step and 35 substep.
class ListStepsTest : public SessionTest {
 protected:
  const u32 job = net_job(5);
  void SetUp() override {
    SessionTest::SetUp();
    fake_addresses();
    put_mac(NET_LINK_STATE + NET_SESSION_CONTEXT_OWN_MAC, 0);
    // 0x0BCD is the 3021 seen in the log entries, which shows that the session serial is passed
    // on.
    psp_store_u16(NET_SESSION_STATUS + NET_STATUS_RECORD_SERIAL, 0x0BCD);
    // An entry holds the name, the first byte of the recipient's address (162 is 0xA2, station 2)
    // and the serial.
    auto sender = [this](const char* name) {
      return [this, name] {
        log.push_back(std::string(name) + " " + std::to_string(psp_load_u8(r(R_A1))) + " " + std::to_string(r(R_A2)));
      };
    };
    fake_fn(eb::netmsg_send_id_check::address, sender("confirm"));
    fake_fn(eb::netmsg_send_dismiss::address, sender("dismiss"));
    fake_fn(eb::netmsg_send_member_list::address, [this] {
      // A question mark is added when a2 is not the list header or a3 not the first record, so
      // matching the plain text also checks both pointers.
      log.push_back("list " + std::to_string(psp_load_u8(r(R_A1))) + " index " + std::to_string(psp_load_u8(r(R_A2))) +
                    (r(R_A2) == NET_MEMBER_LIST && r(R_A3) == candidate(0) ? "" : " ?"));
    });
    fill(job, 40, 0);
    psp_store_u8(job + 32, 1);
    psp_store_u8(job + 34, 2);
  }
  void member(u32 slot, u32 n, u32 confirmed) {
    put_mac(candidate(slot), n);
    psp_store_u8(candidate(slot) + 197, confirmed);
  }
  // One call is one tick of the job's countdown.
  void step(u32 function) {
    r(R_A0) = job;
    call(function);
  }
};

TEST_F(ListStepsTest, TheWaitMovesOnWhenTheCountMatches) {
  // With no candidates the confirmed count is 0 and equals the expected 0, so the first call moves
  // on.
  psp_store_u8(NET_LIST_TAKEN, 0);
  psp_store_u32(job + 12, 5);
  psp_store_u8(job + 35, 9);
  step(eb::netsess_list_confirm_wait::address);
  EXPECT_EQ(psp_load_u8(job + 34), 3u);
  EXPECT_EQ(psp_load_u8(job + 35), 0u);
  EXPECT_EQ(psp_load_u32(job + 12), 5u);  // the timer untouched
}

TEST_F(ListStepsTest, TheWaitResendsToTheUnconfirmedUpToItsRetries) {
  member(0, 1, 1);
  member(1, 2, 0);
  member(3, 4, 0);
  psp_store_u8(NET_LIST_TAKEN, 3);
  psp_store_u32(job + 12, 60);
  psp_store_u32(job + 20, 3);
  std::vector<u32> sends;
  u32 run = 0;
  // The bound of 1000 only keeps a step that never moves on from hanging the test.
  while (psp_load_u8(job + 34) == 2 && run < 1000) {
    ++run;
    const size_t before = log.size();
    step(eb::netsess_list_confirm_wait::address);
    if (log.size() != before) sends.push_back(run);
  }
  // The timer expires when it falls below zero, so a start value of 60 takes 61 calls. Three
  // retries give sends at 61, 122 and 183, and the expiry at 244 finds no retries left and moves
  // on.
  EXPECT_EQ(sends, (std::vector<u32>{61, 122, 183}));
  EXPECT_EQ(run, 244u);
  // Three rounds to the two unconfirmed members; station 1 has confirmed and is not asked again.
  EXPECT_EQ(log.size(), 6u);
  EXPECT_EQ(log[0], "confirm 162 3021");
  EXPECT_EQ(log[1], "confirm 164 3021");
  // More confirmed than expected: the count never matches.
  fill(job, 40, 0);
  psp_store_u8(job + 34, 2);
  member(1, 2, 1);
  member(3, 4, 1);
  // Three are confirmed against an expected two. The comparison is for equality, so only the timer
  // can end this wait, and the zeroed countdown expires on the first call.
  psp_store_u8(NET_LIST_TAKEN, 2);
  step(eb::netsess_list_confirm_wait::address);  // retries 0: the first expiry moves on
  EXPECT_EQ(psp_load_u8(job + 34), 3u);
}

TEST_F(ListStepsTest, CompactionKeepsTheConfirmedInOrderAndDismissesTheRest) {
  // The filler makes it visible later that a kept record moves with its whole body and that freed
  // slots are really zeroed.
  fill(candidate(0), 800, 0x44);
  member(0, 1, 1);
  member(1, 2, 0);
  member(2, 3, 1);
  member(3, 4, 0);  // dismissed after the last kept one: its address must not follow it
  psp_store_u8(NET_MEMBER_LIST, 9);
  psp_store_u8(NET_MEMBER_LIST + 2, 9);
  psp_store_u32(job + 16, 0x11111111);
  psp_store_u8(job + 35, 7);
  step(eb::netsess_list_compact::address);
  // The dismissals go out in slot order and carry the addresses from the copy made before the list
  // was cleared.
  EXPECT_EQ(log, (std::vector<std::string>{"dismiss 162 3021", "dismiss 164 3021"}));
  EXPECT_EQ(psp_load_u8(job + 34), 3u);
  EXPECT_EQ(psp_load_u32(job + 20), 3u);
  EXPECT_EQ(psp_load_u32(job + 12), 5u);
  EXPECT_EQ(psp_load_u32(job + 16), 0u);
  EXPECT_EQ(psp_load_u8(job + 35), 0u);
  EXPECT_EQ(psp_load_u8(NET_MEMBER_LIST), 0u);
  EXPECT_EQ(psp_load_u8(NET_MEMBER_LIST + 1), 2u);
  EXPECT_EQ(psp_load_u8(NET_MEMBER_LIST + 2), 0u);
  EXPECT_EQ(bytes_at(candidate(0), 6), mac6(1));
  EXPECT_EQ(psp_load_u8(candidate(0) + 196), 0u);
  // Station 3 moves from slot 2 to slot 1, and its index byte at 196 is rewritten to match the new
  // place.
  EXPECT_EQ(bytes_at(candidate(1), 6), mac6(3));
  EXPECT_EQ(psp_load_u8(candidate(1) + 196), 1u);
  EXPECT_EQ(psp_load_u8(candidate(1) + 100), 0x44u);
  EXPECT_TRUE(all_zero(candidate(2), 400));
}

TEST_F(ListStepsTest, CompactionOfAFullListEndsAtTheLastRecord) {
  // Each kept record is copied whole and no further: the fourth ends where the list does, and
  // the expected-confirmation count behind it stays.
  for (u32 slot = 0; slot < 4; ++slot) member(slot, slot + 1, 1);
  // This byte lies directly behind the fourth record and the expected count follows it, so a copy
  // running one word too far would change both.
  psp_store_u8(NET_LIST_TAKEN - 1, 0x5A);
  psp_store_u8(NET_LIST_TAKEN, 3);
  step(eb::netsess_list_compact::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u8(NET_MEMBER_LIST + 1), 4u);
  for (u32 slot = 0; slot < 4; ++slot) {
    EXPECT_EQ(bytes_at(candidate(slot), 6), mac6(slot + 1)) << slot;
    EXPECT_EQ(psp_load_u8(candidate(slot) + 196), slot);
  }
  EXPECT_EQ(candidate(4), NET_LIST_TAKEN - 1);
  EXPECT_EQ(psp_load_u8(NET_LIST_TAKEN - 1), 0x5Au);
  EXPECT_EQ(psp_load_u8(NET_LIST_TAKEN), 3u);
}

TEST_F(ListStepsTest, SendingGoesToEveryMemberAndTheHostKeepsItsOwn) {
  // With a count of 0 nothing is sent and the local list stays as it was, but the step still
  // advances.
  psp_store_u8(NET_MEMBER_LIST + 1, 0);
  fill(NET_RECEIVED_LIST, 804, 0xEE);
  step(eb::netsess_list_send::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u8(NET_RECEIVED_LIST), 0xEEu);
  EXPECT_EQ(psp_load_u8(job + 34), 3u);
  member(0, 1, 1);
  member(1, 0, 1);  // the host itself
  member(2, 3, 1);
  psp_store_u8(NET_MEMBER_LIST + 1, 3);
  step(eb::netsess_list_send::address);
  // The index in the list header is rewritten before each send, so each recipient is told its own
  // position. Index 1 is missing here because that entry is the host's.
  EXPECT_EQ(log, (std::vector<std::string>{"list 161 index 0", "list 163 index 2"}));
  EXPECT_EQ(psp_load_u8(NET_RECEIVED_LIST), 1u);
  EXPECT_EQ(psp_load_u8(NET_RECEIVED_LIST + 1), 3u);
  // Only the index and count bytes of the header are copied; the two bytes after them keep their
  // old content.
  EXPECT_EQ(bytes_at(NET_RECEIVED_LIST + 2, 2), (std::vector<u8>{0xEE, 0xEE}));
  // The full 800 bytes are copied whatever the count, here including the unused fourth slot.
  EXPECT_EQ(bytes_at(NET_RECEIVED_LIST + 4, 800), bytes_at(candidate(0), 800));
}

TEST_F(ListStepsTest, TheResendTimerRepeatsTheSendingThenEndsPhaseZero) {
  psp_store_u8(job + 34, 5);
  psp_store_u32(job + 12, 5);
  psp_store_u32(job + 20, 3);
  std::vector<u32> back_to_four;
  for (u32 run = 1; run <= 40 && psp_load_u8(job + 33) == 0; ++run) {
    step(eb::netsess_list_resend_timer::address);
    if (psp_load_u8(job + 34) == 4) {
      back_to_four.push_back(run);
      psp_store_u8(job + 34, 5);  // the sending step moves on at once
    }
  }
  // A countdown of 5 expires on the sixth call. The retries go from 3 to 2 at call 6 and to 1 at
  // call 12, each time back to step 4; at call 18 they reach 0 and the phase ends instead.
  EXPECT_EQ(back_to_four, (std::vector<u32>{6, 12}));
  EXPECT_EQ(psp_load_u8(job + 33), 1u);
  EXPECT_EQ(psp_load_u8(job + 34), 0u);
  fake_fn(eb::netsess_op_finish::address, [this] {
    // The values are masked to the widths compared here, so the failure's 0xFFFF shows as 255;
    // 32820 is 0x8034.
    log.push_back("end " + std::to_string(r(R_A1) & 0xFF) + " " + std::to_string(r(R_A2) & 0xFFFF));
  });
  step(eb::netsess_list_job_succeed::address);
  step(eb::netsess_list_job_fail::address);
  EXPECT_EQ(log, (std::vector<std::string>{"end 0 0", "end 255 32820"}));
}

}  // namespace
