// The scan, connect and disconnect operations driven through their pumps: one step per pass,
// the outcomes of the firmware and controller results, the connect's wait and peer limit, the
// order of the disconnect's steps, and what each finish hands to the completion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/netsess/net_session_context.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

// These are labels inside netsess_connect_dialog_poll. The connect fixture writes them into the
// guest's outcome table and the poll jumps to the one its controller result selects, so they must
// stay equal to the labels the poll declares.
constexpr u32 FINISHED = 0x088AE228;
constexpr u32 FAILED = 0x088AE238;
// Reaching this label changes neither phase nor step, so the next pass asks the controller again.
constexpr u32 WAIT = 0x088AE24C;

// The a0, a1 and a2 a finish function held when it tail-called the completion: the slot, then 0 or
// 0xFFFF, then the error code, which is 0 on success.
struct Finish {
  u32 slot, result, code;
};

// Base of the three operation fixtures. The pumps, dispatchers and step functions run for real on
// slots in guest memory; the completion is faked here, and each derived fixture fakes what its own
// operation calls out to.
class OperationsTest : public GuestTest {
 protected:
  // Grows for the whole test, so a loop that expects one finish per case has to clear it first.
  std::vector<Finish> finishes;
  // Written by the fakes as they are called. An entry can carry a guest value as it stood at that
  // moment, which lets a test check the order of a memory write and a call.
  std::vector<std::string> order;

  // Derived fixtures run this first and then add their own fakes and starting memory.
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    // As the real completion: the slot is free again before the callback would run.
    fake_fn(eb::netsess_op_finish::address, [this] {
      const u32 slot = reg(R_A0);
      finishes.push_back({slot, reg(R_A1), reg(R_A2)});
      // Without this the pass after a finish would find an active slot back in phase 0 and start
      // the operation over.
      psp_store_u8(slot + NET_JOB_ACTIVE, 0);
      psp_store_u8(slot + NET_JOB_PHASE, 0);
      psp_store_u8(slot + NET_JOB_STEP, 0);
    });
  }

  // A slot as the start routine leaves it: cleared, active, phase 0, step 0.
  static void start(u32 slot) {
    // Clearing the whole slot also drops the error and countdown, so a case in a loop cannot pass
    // on what the previous case left.
    for (u32 k = 0; k < NET_JOB_SIZE; ++k) psp_store_u8(slot + k, 0);
    psp_store_u8(slot + NET_JOB_ACTIVE, 1);
  }
  // Drops a slot into the middle of an operation without running the passes before it. The active
  // byte is left alone, so start() has to come first.
  static void at(u32 slot, u32 phase, u32 step) {
    psp_store_u8(slot + NET_JOB_PHASE, phase);
    psp_store_u8(slot + NET_JOB_STEP, step);
  }
  static u32 phase(u32 slot) { return psp_load_u8(slot + NET_JOB_PHASE); }
  static u32 step(u32 slot) { return psp_load_u8(slot + NET_JOB_STEP); }
  // The error is a halfword read without sign extension, so a stored 0x8003 compares equal to
  // 0x8003u.
  static u32 error(u32 slot) { return psp_load_u16(slot + NET_JOB_ERROR); }

  // One pass of the scheduler, which hands every pump a0 = 1.
  void pump(u32 pump_address) {
    // The value is no slot address. A pump that finds its slot active loads that slot into a0
    // before it dispatches, and one that relied on the incoming a0 would fail here.
    reg(R_A0) = 1;
    call(pump_address);
  }
};

// ---- Scan.

class ScanTest : public OperationsTest {
 protected:
  // What the faked firmware scan returns in v0. The start step looks at its sign alone.
  u32 scan_result = 0;
  void SetUp() override {
    OperationsTest::SetUp();
    // The entry holds the flag as the import sees it, so a clear placed after the call would be
    // logged as "scan done=1".
    fake_hle(game::imports::sceNetAdhocctlScan::nid, [this] {
      // The flag is cleared before the firmware starts the scan.
      order.push_back("scan done=" + std::to_string(psp_load_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_SCAN_DONE)));
      reg(R_V0) = scan_result;
    });
  }
  // This hides the base's pump(u32), which is why a test that picks its own pump address writes
  // OperationsTest::pump.
  void pump() { OperationsTest::pump(eb::netsess_scan_pump::address); }
};

// Six passes in all: one starts the scan, two wait, one sees the flag and moves to phase 1, one
// finishes, and the last finds the slot inactive.
TEST_F(ScanTest, StartsThenSucceedsOnTheEndOfScanEvent) {
  start(net_job(NET_JOB_GROUP_SCAN));
  // Were this left standing by the start step, the second pass would take it for the end of the
  // new scan.
  psp_store_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_SCAN_DONE, 1);  // left over from an earlier scan
  pump();
  EXPECT_EQ(order, std::vector<std::string>{"scan done=0"});
  EXPECT_EQ(phase(net_job(NET_JOB_GROUP_SCAN)), 0u);
  EXPECT_EQ(step(net_job(NET_JOB_GROUP_SCAN)), 1u);
  pump();  // nothing arrived yet: the scan waits, with no time-out of its own
  pump();
  EXPECT_EQ(step(net_job(NET_JOB_GROUP_SCAN)), 1u);
  EXPECT_TRUE(finishes.empty());
  psp_store_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_SCAN_DONE, 1);
  pump();
  EXPECT_EQ(phase(net_job(NET_JOB_GROUP_SCAN)), 1u);
  EXPECT_EQ(step(net_job(NET_JOB_GROUP_SCAN)), 0u);
  EXPECT_TRUE(finishes.empty());  // one step per pass
  pump();
  ASSERT_EQ(finishes.size(), 1u);
  EXPECT_EQ(finishes[0].slot, net_job(NET_JOB_GROUP_SCAN));
  EXPECT_EQ(finishes[0].result, 0u);
  EXPECT_EQ(finishes[0].code, 0u);
  pump();  // the slot is inactive now
  EXPECT_EQ(finishes.size(), 1u);
  // Six passes but one firmware call: polling reads the flag and does not ask for the scan again.
  EXPECT_EQ(hle_calls(game::imports::sceNetAdhocctlScan::nid), 1u);
}

// The cases sit on both sides of the sign bit: 0x80410D01 and 0xFFFFFFFF are negative as signed
// words and fail, while 0x7FFFFFFF is the largest value still accepted.
TEST_F(ScanTest, FirmwareRefusalFailsWith8003) {
  struct Case {
    u32 result;
    bool fails;
  } const cases[] = {{0x80410D01, true}, {0xFFFFFFFF, true}, {0, false}, {1, false}, {0x7FFFFFFF, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    finishes.clear();
    start(net_job(NET_JOB_GROUP_SCAN));
    scan_result = c.result;
    pump();
    EXPECT_EQ(phase(net_job(NET_JOB_GROUP_SCAN)), c.fails ? 2u : 0u);
    // The step is advanced to 1 before the firmware is asked. A refusal then goes through
    // phase_fail, which puts it back to 0 for the new phase.
    EXPECT_EQ(step(net_job(NET_JOB_GROUP_SCAN)), c.fails ? 0u : 1u);
    EXPECT_EQ(error(net_job(NET_JOB_GROUP_SCAN)), c.fails ? 0x8003u : 0u);
    // A refused scan sits in phase 2 and finishes in this pass. An accepted one gets its first
    // poll, which can change the phase at most and does not reach the completion.
    pump();
    if (c.fails) {
      ASSERT_EQ(finishes.size(), 1u);
      EXPECT_EQ(finishes[0].result, 0xFFFFu);
      EXPECT_EQ(finishes[0].code, 0x8003u);
    } else {
      EXPECT_TRUE(finishes.empty());
    }
  }
}

// The slot is placed at step 1 by hand because the start step would clear the done flag that the
// table sets.
TEST_F(ScanTest, FirstPollWeighsTheEndOfScanOverAControlError) {
  struct Case {
    u32 done, control_error, phase, step, error;
  } const cases[] = {
      {0, 0, 0, 1, 0},                // nothing yet: poll again
      {1, 0, 1, 0, 0},                // the scan ended
      {1, 0x80410B0A, 1, 0, 0},       // ended, even with an error recorded
      {0, 0x80410B0A, 2, 0, 0x8003},  // an error recorded earlier fails the scan
      {0, 1, 2, 0, 0x8003},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control_error + c.done);
    start(net_job(NET_JOB_GROUP_SCAN));
    at(net_job(NET_JOB_GROUP_SCAN), 0, 1);
    psp_store_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_SCAN_DONE, c.done);
    psp_store_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_CONTROL_ERROR, c.control_error);
    pump();
    EXPECT_EQ(phase(net_job(NET_JOB_GROUP_SCAN)), c.phase);
    EXPECT_EQ(step(net_job(NET_JOB_GROUP_SCAN)), c.step);
    // In the row with both inputs set the error stays 0: success goes through phase_set, which
    // does not write the error halfword.
    EXPECT_EQ(error(net_job(NET_JOB_GROUP_SCAN)), c.error);
    EXPECT_EQ(psp_load_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_CONTROL_ERROR), c.control_error);  // not cleared
  }
}

// 0x8123 is a code the scan functions do not store themselves, so seeing it in a2 shows that it
// was read from the slot and is not a constant.
TEST_F(ScanTest, FinishErrorReportsTheSlotsCode) {
  start(net_job(NET_JOB_GROUP_SCAN));
  at(net_job(NET_JOB_GROUP_SCAN), 2, 0);
  psp_store_u16(net_job(NET_JOB_GROUP_SCAN) + NET_JOB_ERROR, 0x8123);
  pump();
  ASSERT_EQ(finishes.size(), 1u);
  EXPECT_EQ(finishes[0].slot, net_job(NET_JOB_GROUP_SCAN));
  EXPECT_EQ(finishes[0].result, 0xFFFFu);
  EXPECT_EQ(finishes[0].code, 0x8123u);
}

// ---- The pumps and step dispatchers of all three: inactive slots, phases and steps without a
// function, and each pump's own slot whatever a0 holds.

TEST_F(ScanTest, PumpsDoNothingForInactiveSlotsOrUnknownPhasesAndSteps) {
  // Both controller functions are faked so that their calls can be counted, and so that a wrong
  // dispatch would return here instead of running the controller.
  fake_fn(eb::net_conn_step::address, [] { guest_regs.r[R_V0] = 0; });
  fake_fn(eb::net_conn_shutdown_step::address, [] { guest_regs.r[R_V0] = 0; });
  // Three kinds of row: an inactive slot in a phase that would otherwise act, a phase one past the
  // pump's last (3 for scan and disconnect, 4 for connect), and a step one past the last of its
  // phase, such as 2 for the scan and 3 for the dialog.
  struct Case {
    u32 pump, slot, active, phase, step;
  } const cases[] = {
      {eb::netsess_scan_pump::address, net_job(NET_JOB_GROUP_SCAN), 0, 0, 0},
      {eb::netsess_scan_pump::address, net_job(NET_JOB_GROUP_SCAN), 0, 1, 0},
      {eb::netsess_scan_pump::address, net_job(NET_JOB_GROUP_SCAN), 1, 3, 0},
      {eb::netsess_scan_pump::address, net_job(NET_JOB_GROUP_SCAN), 1, 0, 2},
      {eb::netsess_connect_pump::address, net_job(NET_JOB_CONNECT), 0, 2, 0},
      {eb::netsess_connect_pump::address, net_job(NET_JOB_CONNECT), 1, 4, 0},
      {eb::netsess_connect_pump::address, net_job(NET_JOB_CONNECT), 1, 0, 3},
      {eb::netsess_connect_pump::address, net_job(NET_JOB_CONNECT), 1, 1, 2},
      {eb::netsess_disconnect_pump::address, net_job(NET_JOB_DISCONNECT), 0, 1, 0},
      {eb::netsess_disconnect_pump::address, net_job(NET_JOB_DISCONNECT), 1, 3, 0},
      {eb::netsess_disconnect_pump::address, net_job(NET_JOB_DISCONNECT), 1, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.slot) + " phase " + std::to_string(c.phase) + " step " + std::to_string(c.step));
    start(c.slot);
    // Has to follow start(), which sets the byte to 1.
    psp_store_u8(c.slot + NET_JOB_ACTIVE, c.active);
    at(c.slot, c.phase, c.step);
    // A marker for the connect's wait: a pass that strayed into the peer fetch would leave 4 here.
    psp_store_u32(c.slot + NET_JOB_COUNTDOWN, 5);
    OperationsTest::pump(c.pump);
    EXPECT_EQ(phase(c.slot), c.phase);
    EXPECT_EQ(step(c.slot), c.step);
    EXPECT_EQ(psp_load_u32(c.slot + NET_JOB_COUNTDOWN), 5u);
  }
  // These totals cover the whole table, so one stray call in a single row is enough to fail them.
  EXPECT_TRUE(finishes.empty());
  EXPECT_EQ(hle_calls(game::imports::sceNetAdhocctlScan::nid), 0u);
  EXPECT_EQ(calls(eb::net_conn_step::address), 0u);
  EXPECT_EQ(calls(eb::net_conn_shutdown_step::address), 0u);
}

// ---- Connect.

class ConnectTest : public OperationsTest {
 protected:
  // The controller's answer for the next poll. Tests change it between passes to steer the dialog.
  u32 conn_result = 0;
  // How many nodes the faked firmware list holds.
  u32 peers = 0;
  // Counts size calls only, so a fetch that asks for the size and then for the nodes adds one.
  u32 fetches = 0;
  void SetUp() override {
    OperationsTest::SetUp();
    // Logs a0 relative to the connect parameter block, so "dialog 0" means the block's own address
    // was passed.
    fake_fn(eb::net_conn_begin_dialog::address, [this] {
      order.push_back("dialog " + std::to_string(reg(R_A0) - NET_JOIN_TARGET));
    });
    fake_fn(eb::net_conn_step::address, [this] { reg(R_V0) = conn_result; });
    // The peer-list fetch runs for real over the firmware's list: `peers` nodes whose
    // addresses start 0x10, 0x11, ...; the size call shows when the fetch happens and that the
    // list and the count were cleared before it.
    fake_hle(game::imports::sceNetAdhocctlGetPeerList::nid, [this] {
      const u32 length = reg(R_A0), buffer = reg(R_A1);
      reg(R_V0) = 0;
      // A null buffer asks for the size alone. The answer is 152 bytes a node, so three peers give
      // 456.
      if (buffer == 0) {
        ++fetches;
        // The count and the list bytes are ORed together, so the log says "dirty 0" only if both
        // were cleared before the firmware was asked.
        u32 dirty = psp_load_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_PEER_COUNT);
        for (u32 k = 0; k < NET_SESSION_CONTEXT_PEER_ADDR_LIST_SIZE; ++k) dirty |= psp_load_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_PEER_ADDR_LIST + k);
        order.push_back("fetch dirty " + std::to_string(dirty));
        psp_store_u32(length, 152 * peers);
        return;
      }
      for (u32 k = 0; k < peers; ++k) {
        // The first word links to the next node and is 0 in the last. With three peers the links
        // are buffer + 152, buffer + 304 and 0.
        psp_store_u32(buffer + 152 * k, k + 1 < peers ? buffer + 152 * (k + 1) : 0);
        // This one byte tells the nodes apart, and the peer-limit test looks for it in the
        // session's own list.
        psp_store_u8(buffer + 152 * k + 132, 0x10 + k);
      }
      psp_store_u32(length, 152 * peers);
    });
    fake_fn(eb::net_peer_table_sync::address, [] {});
    fake_fn(eb::memset::address, [] {
      for (u32 k = 0; k < guest_regs.r[R_A2]; ++k) psp_store_u8(guest_regs.r[R_A0] + k, guest_regs.r[R_A1]);
    });
    // The game's outcomes: results 1 and 2 finish the dialog, 3 fails it, 0, 4 and 5 wait.
    const u32 outcomes[6] = {WAIT, FINISHED, FINISHED, FAILED, WAIT, WAIT};
    // The guest table has one word per result. The poll compares the result with 6 before it
    // reads, so nothing past these entries is used as a jump target.
    for (u32 r = 0; r < 6; ++r) psp_store_u32(CONNECT_OUTCOME_TABLE + 4 * r, outcomes[r]);
    // Stale contents for the fetch to clear: 0xEE in the list and a count of 9, which is itself
    // above the peer limit.
    for (u32 k = 0; k < NET_SESSION_CONTEXT_PEER_ADDR_LIST_SIZE; ++k) psp_store_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_PEER_ADDR_LIST + k, 0xEE);
    psp_store_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_PEER_COUNT, 9);
  }
  void pump() { OperationsTest::pump(eb::netsess_connect_pump::address); }
  // Runs the connect through its dialog into the peer phase's countdown.
  void through_dialog() {
    // Takes three passes and leaves the slot in phase 1, step 0, with the countdown at 90.
    start(net_job(NET_JOB_CONNECT));
    pump();  // starts the dialog
    // Setting this after the first pass is early enough, because the start step does not ask the
    // controller for a result.
    conn_result = 2;
    pump();  // the dialog finished
    pump();  // sets the countdown
  }
};

// The full path takes 97 passes: one to open the dialog, one busy, one finished, one to set the
// countdown, 90 of waiting, one to fetch, one to change phase and one to finish.
TEST_F(ConnectTest, DialogThenWaitThenPeersThenSuccess) {
  peers = 3;
  start(net_job(NET_JOB_CONNECT));
  pump();
  EXPECT_EQ(order, std::vector<std::string>{"dialog 0"});
  EXPECT_EQ(step(net_job(NET_JOB_CONNECT)), 1u);
  conn_result = 0;  // busy
  pump();
  EXPECT_EQ(step(net_job(NET_JOB_CONNECT)), 1u);
  conn_result = 2;
  pump();
  EXPECT_EQ(step(net_job(NET_JOB_CONNECT)), 2u);
  EXPECT_EQ(phase(net_job(NET_JOB_CONNECT)), 0u);
  pump();
  EXPECT_EQ(phase(net_job(NET_JOB_CONNECT)), 1u);
  // The phase change has to reset the step. With the dialog's 2 left in place, the peer dispatcher
  // would match neither of its steps and the connect would stand still.
  EXPECT_EQ(step(net_job(NET_JOB_CONNECT)), 0u);
  EXPECT_EQ(psp_load_u32(net_job(NET_JOB_CONNECT) + NET_JOB_COUNTDOWN), 90u);
  // 90 passes count down to 0; the 91st fetches.
  for (u32 n = 0; n < 90; ++n) pump();
  // The fetch tests the decremented value for being negative, so 0 still waits. Pass 90 stores 0,
  // and pass 91 stores 0xFFFFFFFF, which is -1 as a signed word, and fetches.
  EXPECT_EQ(psp_load_u32(net_job(NET_JOB_CONNECT) + NET_JOB_COUNTDOWN), 0u);
  EXPECT_EQ(fetches, 0u);
  EXPECT_EQ(step(net_job(NET_JOB_CONNECT)), 0u);
  pump();
  EXPECT_EQ(fetches, 1u);
  EXPECT_EQ(order.back(), "fetch dirty 0");
  EXPECT_EQ(psp_load_u32(net_job(NET_JOB_CONNECT) + NET_JOB_COUNTDOWN), 0xFFFFFFFFu);
  EXPECT_EQ(phase(net_job(NET_JOB_CONNECT)), 1u);
  EXPECT_EQ(step(net_job(NET_JOB_CONNECT)), 1u);
  // Three peers are under the limit, so the fetch left the slot at step 1, and this pass only
  // raises the phase from 1 to 2.
  pump();
  EXPECT_EQ(phase(net_job(NET_JOB_CONNECT)), 2u);
  EXPECT_EQ(step(net_job(NET_JOB_CONNECT)), 0u);
  EXPECT_TRUE(finishes.empty());
  pump();
  ASSERT_EQ(finishes.size(), 1u);
  EXPECT_EQ(finishes[0].slot, net_job(NET_JOB_CONNECT));
  EXPECT_EQ(finishes[0].result, 0u);
  EXPECT_EQ(finishes[0].code, 0u);
  // Polling the dialog many times or once must not open it again.
  EXPECT_EQ(calls(eb::net_conn_begin_dialog::address), 1u);
}

// Walks the six table entries and two results outside them. The range check is unsigned, so
// 0xFFFFFFFF counts as a large number and waits like 6; it does not index below the table.
TEST_F(ConnectTest, ControllerResultsFollowTheGamesTable) {
  struct Case {
    u32 result, phase, step, error;
  } const cases[] = {
      {0, 0, 1, 0},       // wait
      {1, 0, 2, 0},       // finished
      {2, 0, 2, 0},       // finished
      {3, 3, 0, 0x8003},  // failed
      {4, 0, 1, 0},       // wait
      {5, 0, 1, 0},       // wait
      {6, 0, 1, 0},       // past the table: no outcome
      {0xFFFFFFFF, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    start(net_job(NET_JOB_CONNECT));
    at(net_job(NET_JOB_CONNECT), 0, 1);
    conn_result = c.result;
    pump();
    EXPECT_EQ(phase(net_job(NET_JOB_CONNECT)), c.phase);
    EXPECT_EQ(step(net_job(NET_JOB_CONNECT)), c.step);
    EXPECT_EQ(error(net_job(NET_JOB_CONNECT)), c.error);
  }
}

// The cases straddle the limit: 3 is the highest count that succeeds and 4 the lowest that fails.
TEST_F(ConnectTest, FourOrMorePeersFailWith8052) {
  struct Case {
    u32 peers;
    bool fails;
  } const cases[] = {{0, false}, {3, false}, {4, true}, {5, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.peers);
    finishes.clear();
    peers = c.peers;
    through_dialog();
    // 90 passes bring the countdown to 0 and one more fetches, which leaves the slot at phase 1,
    // step 1 or already in phase 3.
    for (u32 n = 0; n < 91; ++n) pump();
    EXPECT_EQ(psp_load_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_PEER_COUNT), c.peers);
    if (c.peers > 0) {
      // List entries are 8 bytes apart, so with five peers the last one is at offset 32 and starts
      // with 0x14. Zero peers are skipped because there is no last entry to look at.
      EXPECT_EQ(psp_load_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_PEER_ADDR_LIST + 8 * (c.peers - 1)), 0x10u + c.peers - 1);
    }
    EXPECT_EQ(phase(net_job(NET_JOB_CONNECT)), c.fails ? 3u : 1u);
    EXPECT_EQ(error(net_job(NET_JOB_CONNECT)), c.fails ? 0x8052u : 0u);
    // Success needs both passes, one to change phase and one to finish. A failure finishes in the
    // first, and the second then finds the slot inactive, so one finish is expected either way.
    pump();
    pump();
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0].result, c.fails ? 0xFFFFu : 0u);
    EXPECT_EQ(finishes[0].code, c.fails ? 0x8052u : 0u);
  }
}

// A failed dialog goes from phase 0 straight to phase 3, so the second pass already finishes.
TEST_F(ConnectTest, FailedDialogReportsItsCode) {
  start(net_job(NET_JOB_CONNECT));
  at(net_job(NET_JOB_CONNECT), 0, 1);
  conn_result = 3;
  pump();
  pump();
  ASSERT_EQ(finishes.size(), 1u);
  EXPECT_EQ(finishes[0].slot, net_job(NET_JOB_CONNECT));
  EXPECT_EQ(finishes[0].result, 0xFFFFu);
  EXPECT_EQ(finishes[0].code, 0x8003u);
  // The failure path skips phase 1, so the peer list is not asked for.
  EXPECT_EQ(fetches, 0u);
}

// ---- Disconnect.

class DisconnectTest : public OperationsTest {
 protected:
  // What the shut-down step answers in v0; 4 is the one value that lets the disconnect go on.
  u32 shutdown_result = 0;
  void SetUp() override {
    OperationsTest::SetUp();
    // The entry records which word a0 points at and whether the session still counted as active
    // when the socket was closed.
    fake_fn(eb::net_pdp_close::address, [this] {
      order.push_back("close " + std::to_string(reg(R_A0) - NET_LINK_STATE) + " active " +
                      std::to_string(psp_load_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_ACTIVE)));
      // Follows the rule for the close: a negative id is left as it is, any other is replaced by
      // -1.
      if (kit::as_signed(psp_load_u32(reg(R_A0))) >= 0) psp_store_u32(reg(R_A0), 0xFFFFFFFF);
    });
    fake_fn(eb::net_conn_request_shutdown::address, [this] {
      order.push_back("shutdown active " + std::to_string(psp_load_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_ACTIVE)));
    });
    fake_fn(eb::net_conn_shutdown_step::address, [this] { reg(R_V0) = shutdown_result; });
    // An active session with an open socket, so that both writes of the start step show up as
    // changes.
    psp_store_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_ACTIVE, 1);
    psp_store_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_PDP_SOCKET, 3);
  }
  void pump() { OperationsTest::pump(eb::netsess_disconnect_pump::address); }
};

// Both log entries read "active 1", while the word is 0 after the pass: the close and the
// shut-down request come first and the session's activity ends last.
TEST_F(DisconnectTest, ClosesRequestsShutdownThenWaitsForDisconnected) {
  start(net_job(NET_JOB_DISCONNECT));
  pump();
  const std::vector<std::string> expected = {"close " + std::to_string(NET_SESSION_CONTEXT_PDP_SOCKET) + " active 1",
                                             "shutdown active 1"};
  EXPECT_EQ(order, expected);
  EXPECT_EQ(psp_load_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_ACTIVE), 0u);
  EXPECT_EQ(psp_load_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_PDP_SOCKET), 0xFFFFFFFFu);
  EXPECT_EQ(step(net_job(NET_JOB_DISCONNECT)), 1u);
  // The neighbours 3 and 5 and the large 0xFFFFFFFF show that the poll tests for exactly 4. A "4
  // or more" test would let the last two through.
  for (const u32 r : {0u, 1u, 3u, 5u, 0xFFFFFFFFu}) {
    shutdown_result = r;
    pump();
    EXPECT_EQ(step(net_job(NET_JOB_DISCONNECT)), 1u) << r;
  }
  shutdown_result = 4;
  pump();
  EXPECT_EQ(step(net_job(NET_JOB_DISCONNECT)), 2u);
  EXPECT_EQ(phase(net_job(NET_JOB_DISCONNECT)), 0u);
  pump();
  EXPECT_EQ(phase(net_job(NET_JOB_DISCONNECT)), 1u);
  EXPECT_EQ(step(net_job(NET_JOB_DISCONNECT)), 0u);
  EXPECT_TRUE(finishes.empty());
  pump();
  ASSERT_EQ(finishes.size(), 1u);
  EXPECT_EQ(finishes[0].slot, net_job(NET_JOB_DISCONNECT));
  EXPECT_EQ(finishes[0].result, 0u);
  EXPECT_EQ(finishes[0].code, 0u);
  // The request belongs to the start step. The waiting passes call the shut-down step and do not
  // repeat it.
  EXPECT_EQ(calls(eb::net_conn_request_shutdown::address), 1u);
}

TEST_F(DisconnectTest, FailurePhaseReportsAFixed8003) {
  start(net_job(NET_JOB_DISCONNECT));
  at(net_job(NET_JOB_DISCONNECT), 2, 0);
  // Differs from the expected 0x8003 on purpose: a finish that read the slot, as the scan and
  // connect ones do, would report 0x8052.
  psp_store_u16(net_job(NET_JOB_DISCONNECT) + NET_JOB_ERROR, 0x8052);
  pump();
  ASSERT_EQ(finishes.size(), 1u);
  EXPECT_EQ(finishes[0].slot, net_job(NET_JOB_DISCONNECT));
  EXPECT_EQ(finishes[0].result, 0xFFFFu);
  EXPECT_EQ(finishes[0].code, 0x8003u);
}

// ---- The frames: every calling function keeps ra (and s0 where it holds the slot or record)
// in its own frame while it calls out; a chain through the pump and step holds one frame each.

TEST_F(OperationsTest, CallingFunctionsKeepTheirFrames) {
  // One row for one frame under test. The function is entered directly and a probe stands at
  // something it reaches, which is the firmware import if nid is not 0 and the guest function
  // callee otherwise.
  struct Case {
    const char* name;
    // depth is how far sp lies below its entry value at the probe, counting nested frames. top is
    // the size of the entered function's own frame, and ra_at and s0_at are offsets from that
    // frame's base.
    u32 function, callee, nid, depth, top, ra_at, s0_at, a0;
    // The state to prepare before the call. A slot of 0 means the function works on no operation
    // slot.
    u32 slot, phase, step, countdown, request_busy;
  };
  // Marks a frame that saves no s0, for which the s0 check is skipped.
  constexpr u32 NONE = 0xFFFFFFFF;
  constexpr u32 REQUEST = 0x08B00000;
  const u32 scan = game::imports::sceNetAdhocctlScan::nid;
  const u32 peer_list = game::imports::sceNetAdhocctlGetPeerList::nid;
  // Rows on the same chain differ by one frame. The scan import is 48 bytes down from the pump, 32
  // from the step and 16 from the start. Functions that tail-call add nothing, so the dialog start
  // leaves the connect pump's depth at 32. The peer fetch gives 2,768 + 16 = 2,784, and 2,800 when
  // entered through its step.
  const Case cases[] = {
      {"scan pump", eb::netsess_scan_pump::address, 0, scan, 48, 16, 12, NONE, 1, net_job(NET_JOB_GROUP_SCAN), 0, 0, 0, 0},
      {"scan step", eb::netsess_scan_step::address, 0, scan, 32, 16, 12, NONE, net_job(NET_JOB_GROUP_SCAN),
       net_job(NET_JOB_GROUP_SCAN), 0, 0, 0, 0},
      {"scan start", eb::netsess_scan_op_start::address, 0, scan, 16, 16, 12, 8, net_job(NET_JOB_GROUP_SCAN),
       net_job(NET_JOB_GROUP_SCAN), 0, 0, 0, 0},
      {"scan finish", eb::netsess_scan_pump::address, eb::netsess_op_finish::address, 0, 16, 16, 12, NONE, 1,
       net_job(NET_JOB_GROUP_SCAN), 1, 0, 0, 0},
      {"connect pump", eb::netsess_connect_pump::address, eb::net_conn_begin_dialog::address, 0, 32, 16, 12,
       NONE, 1, net_job(NET_JOB_CONNECT), 0, 0, 0, 0},
      {"dialog step", eb::netsess_connect_dialog_step::address, eb::net_conn_step::address, 0, 32, 16, 12, NONE,
       net_job(NET_JOB_CONNECT), net_job(NET_JOB_CONNECT), 0, 1, 0, 0},
      {"dialog poll", eb::netsess_connect_dialog_poll::address, eb::net_conn_step::address, 0, 16, 16, 12, 8,
       net_job(NET_JOB_CONNECT), net_job(NET_JOB_CONNECT), 0, 1, 0, 0},
      // The fetch runs for real: the probe is its firmware call, below its 2,768-byte frame.
      {"peers step", eb::netsess_connect_peers_step::address, 0, peer_list, 2800, 16, 12, NONE,
       net_job(NET_JOB_CONNECT), net_job(NET_JOB_CONNECT), 1, 0, 0, 0},
      {"peers fetch", eb::netsess_connect_peers_fetch::address, 0, peer_list, 2784, 16, 12, 8,
       net_job(NET_JOB_CONNECT), net_job(NET_JOB_CONNECT), 1, 0, 0, 0},
      {"disconnect pump", eb::netsess_disconnect_pump::address, eb::net_pdp_close::address, 0, 48, 16, 12, NONE,
       1, net_job(NET_JOB_DISCONNECT), 0, 0, 0, 0},
      {"disconnect step", eb::netsess_disconnect_step::address, eb::net_pdp_close::address, 0, 32, 16, 12, NONE,
       net_job(NET_JOB_DISCONNECT), net_job(NET_JOB_DISCONNECT), 0, 0, 0, 0},
      {"disconnect close", eb::netsess_disconnect_start::address, eb::net_pdp_close::address, 0, 16, 16, 12,
       NONE, net_job(NET_JOB_DISCONNECT), net_job(NET_JOB_DISCONNECT), 0, 0, 0, 0},
      {"disconnect shutdown", eb::netsess_disconnect_start::address, eb::net_conn_request_shutdown::address, 0,
       16, 16, 12, NONE, net_job(NET_JOB_DISCONNECT), net_job(NET_JOB_DISCONNECT), 0, 0, 0, 0},
      {"disconnect poll", eb::netsess_disconnect_poll::address, eb::net_conn_shutdown_step::address, 0, 16, 16,
       12, 8, net_job(NET_JOB_DISCONNECT), net_job(NET_JOB_DISCONNECT), 0, 1, 0, 0},
      {"request shutdown", eb::net_request_start_shutdown::address, eb::net_conn_request_shutdown::address, 0,
       16, 16, 12, 8, REQUEST, 0, 0, 0, 0, 0},
      {"request update", eb::net_request_update::address, eb::net_conn_step::address, 0, 16, 16, 12, 8, REQUEST,
       0, 0, 0, 0, 1},
      {"short handler", eb::netsess_recv_short_event8::address, eb::netsess_msg_deliver::address, 0, 16, 16, 12,
       8, 0, 0, 0, 0, 0, 0},
      // The send runs for real: the probe sits in the queue, below the send's own 32-byte frame.
      {"broadcast", eb::netsess_broadcast_type10::address, eb::net_send_queue_push::address, 0, 48, 16, 12, 8,
       0x08B30000, 0, 0, 0, 0, 0},
      {"update", eb::netsess_update::address, eb::net_dgram_flush::address, 0, 16, 16, 12, 8, 0, 0, 0, 0, 0, 0},
      {"direct send", eb::netsess_send_type12::address, eb::net_send_queue_push::address, 0, 80, 48, 40, 20,
       0x08B30000, 0, 0, 0, 0, 0},
  };
  // Whatever the other neighbours are asked, they answer "nothing happened".
  for (const u32 a : std::initializer_list<u32>{eb::netsess_rx_payload::address, eb::memset::address, eb::memcpy::address, eb::netsess_rx_sender_copy::address,
                      eb::netsess_read_name::address, eb::netsess_read_be16::address, eb::netsess_read_blob::address,
                      eb::netsess_tx_packet::address, eb::netsess_tx_set_dest::address, eb::netsess_tx_begin::address,
                      eb::netsess_tx_put_name::address, eb::netsess_tx_put_blob::address,
                      eb::netsess_tx_set_length::address, eb::net_conn_request_shutdown::address,
                      eb::net_conn_step::address, eb::net_conn_shutdown_step::address, eb::net_pdp_close::address,
                      eb::netsess_timers_update::address, eb::netsess_op_run_all::address,
                      eb::netsess_lobby_watch::address, eb::netsess_lobby_timer::address,
                      eb::netsess_request_resend::address}) {
    // As a controller result this value is past the outcome table, and as a shut-down result it is
    // not 4, so neither poll advances on it.
    fake_fn(a, [] { guest_regs.r[R_V0] = 0x08C00000; });
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.slot != 0) {
      start(c.slot);
      at(c.slot, c.phase, c.step);
      psp_store_u32(c.slot + NET_JOB_COUNTDOWN, c.countdown);
    }
    // Written for each row, so the 1 that the request update row sets does not carry over into the
    // next.
    psp_store_u8(REQUEST + 12, c.request_busy);
    // Stale words where the frames go, so a slot never written shows.
    for (u32 k = 0; k < 0x100; k += 4) psp_store_u32(STACK_TOP - 0x100 + k, 0xCCCCCCCC);
    // Taken before the call because a function that saves s0 goes on to use the register itself.
    // The saved word must be this earlier value.
    const u32 s0 = reg(R_S0);
    const u32 entry_sp = reg(R_SP);
    u32 sp = 0, ra = 0xFFFF, saved_s0 = 0;
    bool reached = false;
    // Runs in place of the callee, while the frames above it are still open. It finds the saved
    // words from the entry sp, so nested frames do not shift them.
    const auto probe = [&] {
      reached = true;
      sp = reg(R_SP);
      // For the usual frame this is entry_sp - 16 + 12, four bytes below the entry sp; for the
      // direct send it is entry_sp - 48 + 40, eight below.
      ra = psp_load_u32(entry_sp - c.top + c.ra_at);
      if (c.s0_at != NONE) saved_s0 = psp_load_u32(entry_sp - c.top + c.s0_at);
      // Negative for the scan import and past the table for the connection controller, so neither
      // reads it as success.
      reg(R_V0) = 0xFFFFFFFF;  // no outcome, nothing found
    };
    if (c.nid != 0) {
      fake_hle(c.nid, probe);
    } else {
      fake_fn(c.callee, probe);
    }
    reg(R_A0) = c.a0;
    reg(R_A1) = 0x08B34000;  // the direct send's destination address (zero bytes)
    reg(R_A2) = 0x08B30000;  // and its payload
    call(c.function);
    // Stops before the comparisons below, which would mean nothing with sp and ra still at their
    // starting values.
    ASSERT_TRUE(reached);
    // A frame added, dropped or resized anywhere between the entry and the probe changes this
    // distance.
    EXPECT_EQ(sp, entry_sp - c.depth);
    EXPECT_EQ(ra, GuestTest::RETURN_POINT);  // call() enters with its return point
    if (c.s0_at != NONE) {
      EXPECT_EQ(saved_s0, s0);
    }
  }
}

}  // namespace
