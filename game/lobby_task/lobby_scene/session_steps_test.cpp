// The network-session step sequences, the session interrupt check and the local session flag.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game_records/eboot/net_session.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;

// Drives the lobby's session sequences one call at a time, each call standing for one frame,
// against faked session and sound routines. The progress lives in guest memory: a step byte in the
// lobby context, which the four sequences share, and request bits in the session, which a fake
// sets and the test clears to let a sequence move on. A sequence answers 2 while it runs and
// another value when it ends. The last tests cover the member byte, the interrupt check and the
// local flag, which read the same context and session fields.
constexpr u32 SESSION = 0x08C00000, WORK = 0x08D00000, SOUNDS = 0x08E00000;
// One code address for each of steps 0 to 6; SetUp copies them into the guest table through which
// sequence a picks its step.
constexpr u32 SEQUENCE_A_CASES[] = {0x09a7c064, 0x09a7c080, 0x09a7c0a0, 0x09a7c0bc,
                                    0x09a7c0dc, 0x09a7c0f8, 0x09a7c14c};

class SessionStepsTest : public CallLinesTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(lt::kit_register_module);
    psp_store_u32(LOBBY_SESSION_PTR, SESSION);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    for (u32 i = 0; i < 7; ++i) psp_store_u32(SESSION_SEQUENCE_A_CASES + 4 * i, SEQUENCE_A_CASES[i]);
    // Session operations as the session layer starts them: each sets its bit.
    const struct {
      u32 address, bit;
      const char* name;
    } requests[] = {{eb::session_request_800::address, 0x800, "800"},
                    {eb::session_request_1000::address, 0x1000, "1000"},
                    {eb::session_request_2000::address, 0x2000, "2000"},
                    {eb::session_request_4000::address, 0x4000, "4000"}};
    for (const auto& r : requests) {
      // The fake captures r by value because the requests array is gone once SetUp returns, while
      // the fake runs later, inside the tests.
      logged_line(r.address, keep_name(r.name), {}, [this, r] {
        EXPECT_EQ(reg(R_A0), SESSION);
        // OR keeps bits that are already pending, so an operation stays busy until
        // finish_operations clears the whole word.
        psp_store_u32(SESSION + NET_SESSION_REQUESTS, psp_load_u32(SESSION + NET_SESSION_REQUESTS) | r.bit);
        reg(R_V0) = 0xA5A5;  // the request's own result, which the sequences do not pass on
      });
    }
    // The log line carries the third argument, so a request with a2 = 31 reads "cue 31".
    logged_line(eb::sound_effect_request::address, "cue", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      EXPECT_EQ(reg(R_A1), 3u);
      for (u32 r : {R_A3, R_T0, R_T1, R_T2, R_T3}) EXPECT_EQ(reg(r), 0u);
      // The first eight integer arguments travel in a0 to t3, so the ninth is read from the top of
      // the stack.
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
    });
    fake_fn(eb::voice_query_positive::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      EXPECT_EQ(reg(R_A1), 3u);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
      reg(R_V0) = voice;
    });
  }
  // Fills the result and the unused argument registers with recognisable junk, so a routine that
  // forgets to set v0, or reads an argument it was not given, does not pass by finding a zero.
  u32 run(u32 address) {
    reg(R_A0) = LOBBY_STATICS_OBJECT;
    for (u32 r : {R_V0, R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3}) reg(r) = 0xBAD00000 | r;
    call(address);
    return reg(R_V0);
  }
  u32 step() const { return psp_load_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_SESSION_STEP); }
  void finish_operations() { psp_store_u32(SESSION + NET_SESSION_REQUESTS, 0); }
  // What the voice query answers: 1 while the cue still plays, 0 once it is over.
  u32 voice = 1;
};

TEST_F(SessionStepsTest, SequenceARunsItsSevenStepsThroughTheCaseTable) {
  // Step 0 issues request 800 and moves to step 1 in the same call.
  EXPECT_EQ(run(lt::session_sequence_a::address), 2u);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(run(lt::session_sequence_a::address), 2u);  // still busy: nothing
  EXPECT_EQ(step(), 1u);
  finish_operations();
  EXPECT_EQ(run(lt::session_sequence_a::address), 2u);  // step 2 and its request in one frame
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(run(lt::session_sequence_a::address), 2u);  // busy again: step 3 waits
  EXPECT_EQ(step(), 3u);
  finish_operations();
  // Steps 3 and 4 also share a frame: the wait ends, request 4000 goes out and the step lands on
  // 5.
  EXPECT_EQ(run(lt::session_sequence_a::address), 2u);
  EXPECT_EQ(step(), 5u);
  EXPECT_EQ(run(lt::session_sequence_a::address), 2u);  // the cue waits for the session
  EXPECT_EQ(step(), 5u);
  finish_operations();
  voice = 0;  // the cue's own frame never ends the sequence
  EXPECT_EQ(run(lt::session_sequence_a::address), 2u);
  EXPECT_EQ(step(), 6u);
  voice = 1;
  EXPECT_EQ(run(lt::session_sequence_a::address), 2u);  // the cue still plays
  voice = 0;
  // The end puts the step back to 0, so the next call would start the sequence afresh.
  EXPECT_EQ(run(lt::session_sequence_a::address), 0u);
  EXPECT_EQ(step(), 0u);
  // Each request appears once although several frames were spent waiting, so waiting frames must
  // not issue it again.
  EXPECT_EQ(lines(), (std::vector<std::string>{"800", "2000", "4000", "cue 31"}));
}

TEST_F(SessionStepsTest, UnknownStepsAnswerRunningAndChangeNothing) {
  // 7 is the first value past the case table; 0x80 and 0xFF would turn negative if the step byte
  // were read as signed and could slip under an upper bound check.
  for (u32 s : {7u, 0x80u, 0xFFu}) {
    for (u32 routine : std::initializer_list<u32>{lt::session_sequence_a::address, lt::session_sequence_b::address,
                        lt::session_sequence_c::address, lt::session_sequence_d::address}) {
      // Stored again before each run because all four sequences use this one byte.
      psp_store_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_SESSION_STEP, s);
      EXPECT_EQ(run(routine), 2u);
      EXPECT_EQ(step(), s);
    }
  }
  EXPECT_TRUE(lines().empty());
  // Steps 3 and above are unknown to sequences b and d, 3 to sequence c.
  psp_store_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_SESSION_STEP, 2);
  EXPECT_EQ(run(lt::session_sequence_b::address), 2u);
  EXPECT_EQ(run(lt::session_sequence_d::address), 2u);
  psp_store_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_SESSION_STEP, 3);
  EXPECT_EQ(run(lt::session_sequence_c::address), 2u);
  EXPECT_EQ(step(), 3u);
}

TEST_F(SessionStepsTest, SequenceBMarksItsWaitAndEndsWithTheDoneCue) {
  // Bits 0, 1 and 0x400 are set; starting the sequence clears bit 0 alone, leaving 0x402.
  psp_store_u32(SESSION + NET_SESSION_EVENTS, 0x403);
  EXPECT_EQ(run(lt::session_sequence_b::address), 2u);
  EXPECT_EQ(psp_load_u32(SESSION + NET_SESSION_EVENTS), 0x402u);
  EXPECT_EQ(psp_load_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_SESSION_BUSY), 1u);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(run(lt::session_sequence_b::address), 2u);
  finish_operations();
  // The voice is still 1 here: sequence b requests its cue and ends in the same frame, unlike a
  // and c, which wait for theirs.
  EXPECT_EQ(run(lt::session_sequence_b::address), 0u);
  EXPECT_EQ(psp_load_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_SESSION_BUSY), 0u);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(lines(), (std::vector<std::string>{"800", "cue 30"}));
}

TEST_F(SessionStepsTest, SequenceCWaitsForTheSessionThenForItsCue) {
  EXPECT_EQ(run(lt::session_sequence_c::address), 2u);
  EXPECT_EQ(run(lt::session_sequence_c::address), 2u);
  EXPECT_EQ(step(), 1u);
  finish_operations();
  // The cue goes out in this frame and the step moves to 2, where the sequence stays until the
  // voice query answers 0.
  EXPECT_EQ(run(lt::session_sequence_c::address), 2u);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(run(lt::session_sequence_c::address), 2u);
  voice = 0;
  EXPECT_EQ(run(lt::session_sequence_c::address), 0u);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(lines(), (std::vector<std::string>{"4000", "cue 31"}));
  EXPECT_EQ(psp_load_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_SESSION_BUSY), 0u);
}

TEST_F(SessionStepsTest, SequenceDReportsTheSessionsOutcome) {
  // A result byte of 0 ends the sequence with 1 and a nonzero one with 0; 0x80 shows that the
  // whole byte counts, not just bit 0.
  for (u32 outcome : {0u, 1u, 0x80u}) {
    // The log is compared whole on each pass, so lines from the previous outcome have to go first.
    clear_log();
    psp_store_u8(SESSION + NET_SESSION_RESULT, outcome);
    EXPECT_EQ(run(lt::session_sequence_d::address), 2u);
    EXPECT_EQ(psp_load_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_SESSION_BUSY), 1u);
    EXPECT_EQ(run(lt::session_sequence_d::address), 2u);
    finish_operations();
    EXPECT_EQ(run(lt::session_sequence_d::address), outcome == 0 ? 1u : 0u);
    EXPECT_EQ(psp_load_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_SESSION_BUSY), 0u);
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(lines(), (std::vector<std::string>{"1000"}));
  }
}

TEST_F(SessionStepsTest, MemberByteComesFromTheSessionsRecordForTheLobbyState) {
  static constexpr u32 RECORD = 0x08C10000;
  fake_fn(eb::net_lobby_state_get::address, [] { kit::reg(R_V0) = NET_LOBBY_STATE; });
  fake_fn(eb::net_state_byte4824_call::address, [] {
    EXPECT_EQ(kit::reg(R_A0), SESSION);
    EXPECT_EQ(kit::reg(R_A1), NET_LOBBY_STATE);
    kit::reg(R_V0) = RECORD;
  });
  psp_store_u8(RECORD + 86, 0xC3);
  // A different value in the neighbouring byte exposes an offset that is one too low; 0xC3 has its
  // top bit set, so the expected result also rules out sign extension.
  psp_store_u8(RECORD + 85, 0x11);
  EXPECT_EQ(run(lt::session_member_byte86::address), 0xC3u);
}

// The switch needs bit 0 of the work flags, a clear busy byte, a state other than 5 and event bit
// 0x400. It then clears 0x600 from the events, so 0x601 becomes 0x001, while 0x201 neither
// triggers it nor changes.
TEST_F(SessionStepsTest, InterruptCheckSwitchesToMode17OnlyWhenNothingHoldsIt) {
  const struct {
    u32 work_flags, busy, state, events, result, events_after, mode_after;
  } cases[] = {
      {1, 0, 4, 0x601, 1, 0x001, 17},
      {1, 0, 4, 0x400, 1, 0x000, 17},
      {3, 0, 0, 0x401, 1, 0x001, 17},
      {0, 0, 4, 0x601, 0, 0x601, 9},   // not in network play
      {1, 1, 4, 0x601, 0, 0x601, 9},   // a sequence waits on the session
      {1, 0, 5, 0x601, 0, 0x601, 9},   // the session closes
      {1, 0, 4, 0x201, 0, 0x201, 9},   // no interrupt pending
  };
  for (const auto& c : cases) {
    psp_store_u32(WORK + WORK_AREA_FLAGS, c.work_flags);
    psp_store_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_SESSION_BUSY, c.busy);
    psp_store_u8(SESSION + NET_SESSION_CURRENT_STATE, c.state);
    psp_store_u32(SESSION + NET_SESSION_EVENTS, c.events);
    // Mode 9 is only a starting value different from 17, so an unwanted switch shows.
    psp_store_u32(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MODE, 9);
    EXPECT_EQ(run(lt::lobby_session_interrupt_check::address), c.result);
    EXPECT_EQ(psp_load_u32(SESSION + NET_SESSION_EVENTS), c.events_after);
    EXPECT_EQ(psp_load_u32(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MODE), c.mode_after);
  }
}

TEST_F(SessionStepsTest, LocalFlagStandsInForTheSessionOutsideNetworkPlay) {
  // Every bit but bit 0 is set, which proves that bit 0 alone means network play.
  psp_store_u32(WORK + WORK_AREA_FLAGS, 0xFFFFFFFE);
  run(lt::lobby_local_flag_set::address);
  EXPECT_EQ(psp_load_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_LOCAL_FLAG), 1u);
  for (u32 state = 0; state < 8; ++state) {
    psp_store_u8(SESSION + NET_SESSION_CURRENT_STATE, state);
    EXPECT_EQ(run(lt::lobby_flag_or_mode_3to5::address), 1u) << state;
  }
  run(lt::lobby_local_flag_clear::address);
  EXPECT_EQ(psp_load_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_LOCAL_FLAG), 0u);
  // State 4 would answer 1 in network play, so the 0 here shows that only the local flag is
  // consulted.
  psp_store_u8(SESSION + NET_SESSION_CURRENT_STATE, 4);
  EXPECT_EQ(run(lt::lobby_flag_or_mode_3to5::address), 0u);
  // Any nonzero flag is turned into exactly 1.
  psp_store_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_LOCAL_FLAG, 0x40);
  EXPECT_EQ(run(lt::lobby_flag_or_mode_3to5::address), 1u);

  // In network play the flag routines do nothing and the session state answers.
  psp_store_u32(WORK + WORK_AREA_FLAGS, 1);
  // 7 is a value neither routine writes, so a store by either set or clear would be noticed. It
  // also stays nonzero during the loop below, where the zeros for states 0 to 2, 6 and 7 prove
  // that the flag is ignored.
  psp_store_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_LOCAL_FLAG, 7);
  run(lt::lobby_local_flag_set::address);
  EXPECT_EQ(psp_load_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_LOCAL_FLAG), 7u);
  run(lt::lobby_local_flag_clear::address);
  EXPECT_EQ(psp_load_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_LOCAL_FLAG), 7u);
  for (u32 state = 0; state < 8; ++state) {
    psp_store_u8(SESSION + NET_SESSION_CURRENT_STATE, state);
    EXPECT_EQ(run(lt::lobby_flag_or_mode_3to5::address), (state >= 3 && state <= 5) ? 1u : 0u) << state;
  }
}

}  // namespace
