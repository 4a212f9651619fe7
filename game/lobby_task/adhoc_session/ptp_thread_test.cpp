// The ad hoc link thread end to end against scripted firmware: the peer poll, the role by MAC,
// the listener's and the connector's exchange with the verdict, wrong peers and the deadline,
// connect retries, transfer failures, the wireless switch and the closing of every socket.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/adhoc_session.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/lobby_menu_record.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/imports.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace im = game::imports;

// START_WORD is the thread's four-byte argument block: it holds SESSION's address, and run hands
// over its size in a0 and its address in a1.
constexpr u32 SESSION = 0x09B60000, START_WORD = 0x09B61000, REGISTRY = 0x09A70000, LIST_BLOCK = 0x08D10000;
// The blocks lie 0x1000 apart on purpose: the transfer fakes work out a block's number from its
// address. BUFFER3 is a byte inside the partner menu record, where the verdict lands.
constexpr u32 BLOCK1 = 0x08D00000, BLOCK2 = 0x08D01000, BLOCK3 = 0x08D02000, BLOCK4 = 0x08D03000,
              BUFFER3 = PARTNER_MENU_STATE + LOBBY_MENU_RECORD_PARTNER_STATUS;
// Distinct ids tell the sockets apart in the log: "close 7" is the listening socket, "close 8" the
// accepted or opened one, and wrong peers get 9 and up.
constexpr u32 LISTEN_ID = 7, DATA_ID = 8;
// Both words have bit 31 set, so they are negative as signed numbers, which is how a firmware
// answer signals failure here.
constexpr u32 REFUSED = 0x80410718, TIMED_OUT = 0x80410715;
constexpr u32 FREE_THREADINFO = 0x50647530;

// Each fake checks its argument registers and appends a word to log, so a test can compare the
// whole order of calls with one expected list. The other fields script what the fakes answer.
class PtpThreadTest : public GuestTest {
 protected:
  std::vector<std::string> log;
  std::vector<u32> switch_states;  // one per pass head; 1 after the list runs out
  u32 polls_empty = 0;             // the first polls that list nobody
  u32 list_answer = 0;
  u8 own_mac[6] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55};
  u8 peer_mac[6] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x56};
  std::vector<u32> accept_answers;  // DATA_ID + n for a wrong peer n, a negative word, DATA_ID the peer
  std::vector<u32> connect_answers;
  // Counts sends and receives together, from the start of a run. The count is at least 1 when a
  // transfer compares it, so 0 fails none.
  u32 failing_transfer = 0;  // 1-based
  u64 now = 1000;
  u32 known = 1;

  // Builds a session whose four blocks are already allocated, then installs the fakes. The
  // defaults describe a good run as listener: switch on, one peer on the first poll, the right
  // peer accepted and all transfers answering 0.
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::game_sub::kit_register_module);
    register_module(game::lobby_task::kit_register_module);
    psp_store_u32(START_WORD, SESSION);
    psp_store_u32(RESOURCE_REGISTRY_PTR, REGISTRY);
    psp_store_u32(GAME_SUB_RECORDS_PTR, PARTNER_MENU_STATE);
    // Each row gives the session's offset for a block pointer, the offset for its size and the
    // guest address to store there.
    const u32 blocks[4][3] = {{ADHOC_SESSION_BLOCK1, ADHOC_SESSION_SIZE1, BLOCK1},
                              {ADHOC_SESSION_BLOCK2, ADHOC_SESSION_SIZE2, BLOCK2},
                              {ADHOC_SESSION_BLOCK3, ADHOC_SESSION_SIZE3, BLOCK3},
                              {ADHOC_SESSION_BLOCK4, ADHOC_SESSION_SIZE4, BLOCK4}};
    for (const auto& b : blocks) {
      psp_store_u32(SESSION + b[0], b[2]);
      // The two record blocks are 132 bytes and the two verdict blocks one byte, which is where
      // log entries such as "send 1 132" and "recv 4 1" come from.
      psp_store_u32(SESSION + b[1], b[2] == BLOCK1 || b[2] == BLOCK2 ? 132 : 1);
    }
    psp_store_u32(SESSION + ADHOC_SESSION_BUFFER3, BUFFER3);
    fake_hle(im::sceWlanGetSwitchState::nid, [this] {
      log.push_back("switch");
      if (switch_states.empty()) {
        reg(R_V0) = 1;
      } else {
        reg(R_V0) = switch_states.front();
        switch_states.erase(switch_states.begin());
      }
    });
    fake_hle(im::sceNetAdhocctlGetPeerList::nid, [this] {
      // The thread calls this import in two ways: a null buffer asks only for the length, and a
      // second call with the allocated block fetches the list.
      if (reg(R_A1) == 0) {
        log.push_back("poll");
        EXPECT_EQ(psp_load_u32(reg(R_A0)), 0u);  // a poll asks with an empty length
        // 304 is twice the 152 bytes that the list call fills below; a length of 0 means that
        // nobody is there yet.
        psp_store_u32(reg(R_A0), polls_empty > 0 ? 0 : 304);
        if (polls_empty > 0) --polls_empty;
      } else {
        log.push_back("list");
        EXPECT_EQ(reg(R_A1), LIST_BLOCK);
        EXPECT_EQ(psp_load_u32(reg(R_A0)), 304u);
        // The filler bytes run from 0x80 to 0xBF, while the peer's MAC bytes are at most 0x56, so
        // an address read from a wrong offset cannot match the MAC that is written at +132.
        for (u32 k = 0; k < 152; ++k) psp_store_u8(LIST_BLOCK + k, 0x80 + (k & 0x3F));
        for (u32 k = 0; k < 6; ++k) psp_store_u8(LIST_BLOCK + 132 + k, peer_mac[k]);
      }
      reg(R_V0) = list_answer;
    });
    fake_hle(im::sceKernelDelayThread::nid, [this] {
      // The delay is in microseconds, so the thread waits one second between polls and between
      // connect attempts.
      EXPECT_EQ(reg(R_A0), 1000000u);
      log.push_back("delay");
    });
    // The thread must ask for exactly the 304 bytes that the poll reported. The block returned is
    // the one the list call then has to receive.
    fake_fn(eb::res_registry_alloc::address, [this] {
      EXPECT_EQ(reg(R_A0), REGISTRY);
      EXPECT_EQ(reg(R_A1), 21u);
      EXPECT_EQ(reg(R_A2), 304u);
      log.push_back("alloc");
      reg(R_V0) = LIST_BLOCK;
    });
    // Checks the whole argument list, which runs on from a3 into t0..t2. The last argument, 0,
    // asks for a blocking socket.
    fake_hle(im::sceNetAdhocPtpListen::nid, [this] {
      EXPECT_EQ(reg(R_A0), SESSION + ADHOC_SESSION_OWN_MAC);
      EXPECT_EQ(reg(R_A1), 20004u);
      EXPECT_EQ(reg(R_A2), 5776u);
      EXPECT_EQ(reg(R_A3), 200000u);
      EXPECT_EQ(reg(R_T0), 50u);
      EXPECT_EQ(reg(R_T1), 1u);
      EXPECT_EQ(reg(R_T2), 0u);
      log.push_back("listen");
      reg(R_V0) = LISTEN_ID;
    });
    // The 64-bit time is returned in two halves, low word in v0 and high word in v1, so the
    // deadline tests can make it cross the 32-bit border.
    fake_hle(im::sceKernelGetSystemTimeWide::nid, [this] {
      log.push_back("time");
      reg(R_V0) = static_cast<u32>(now);
      reg(R_V1) = static_cast<u32>(now >> 32);
    }, {regs(R_V0, R_V1)});
    fake_hle(im::sceNetAdhocPtpAccept::nid, [this] {
      EXPECT_EQ(reg(R_A0), LISTEN_ID);
      EXPECT_EQ(reg(R_A2), reg(R_A1) + 8);  // the port's word in the frame, behind the MAC's
      psp_store_u16(reg(R_A2), 20004);
      EXPECT_EQ(reg(R_A3), 30000000u);
      EXPECT_EQ(reg(R_T0), 0u);
      log.push_back("accept");
      // One word serves as both the socket id and the error: an empty script accepts the right
      // peer, and a negative word is a failed accept.
      const u32 answer = accept_answers.empty() ? DATA_ID : accept_answers.front();
      if (!accept_answers.empty()) accept_answers.erase(accept_answers.begin());
      // For any answer but DATA_ID each MAC byte is written one too high, so the thread's
      // comparison with the listed peer must fail.
      for (u32 k = 0; k < 6; ++k) psp_store_u8(reg(R_A1) + k, peer_mac[k] + (answer == DATA_ID ? 0 : 1));
      reg(R_V0) = answer;
    });
    // Gives 0 for equal bytes and some non-zero value otherwise. The value carries no order, so
    // the thread can use this call to test equality but not to rank two addresses.
    fake_fn(eb::memcmp::address, [this] {
      EXPECT_EQ(reg(R_A2), 6u);
      u32 diff = 0;
      for (u32 k = 0; k < 6; ++k) diff |= psp_load_u8(reg(R_A0) + k) ^ psp_load_u8(reg(R_A1) + k);
      reg(R_V0) = diff;
    });
    fake_hle(im::sceNetAdhocPtpClose::nid, [this] {
      EXPECT_EQ(reg(R_A1), 0u);
      log.push_back("close " + std::to_string(reg(R_A0)));
    });
    // The connector opens from its own MAC with source port 0 towards port 20004, the port the
    // listener binds. The destination MAC must be the one taken from the peer list.
    fake_hle(im::sceNetAdhocPtpOpen::nid, [this] {
      EXPECT_EQ(reg(R_A0), SESSION + ADHOC_SESSION_OWN_MAC);
      EXPECT_EQ(reg(R_A1), 0u);
      for (u32 k = 0; k < 6; ++k) EXPECT_EQ(psp_load_u8(reg(R_A2) + k), peer_mac[k]);
      EXPECT_EQ(reg(R_A3), 20004u);
      EXPECT_EQ(reg(R_T0), 5776u);
      EXPECT_EQ(reg(R_T1), 200000u);
      EXPECT_EQ(reg(R_T2), 50u);
      EXPECT_EQ(reg(R_T3), 0u);
      log.push_back("open");
      reg(R_V0) = DATA_ID;
    });
    fake_hle(im::sceNetAdhocPtpConnect::nid, [this] {
      EXPECT_EQ(reg(R_A0), DATA_ID);
      EXPECT_EQ(reg(R_A1), 10000000u);
      EXPECT_EQ(reg(R_A2), 0u);
      log.push_back("connect");
      const u32 answer = connect_answers.empty() ? 0 : connect_answers.front();
      if (!connect_answers.empty()) connect_answers.erase(connect_answers.begin());
      reg(R_V0) = answer;
    });
    // Both transfer routines are replaced, so these tests see whole blocks and not the chunks they
    // are cut into.
    transfer(lt::ptp_send_all::address, "send");
    transfer(lt::ptp_recv_all::address, "recv");
    fake_fn(gs::peer_record_known::address, [this] {
      EXPECT_EQ(reg(R_A0), PARTNER_MENU_STATE);
      EXPECT_EQ(reg(R_A1), BLOCK2);
      log.push_back("known");
      // The bit above the low byte is deliberate noise: the thread must use just the byte, so
      // 0x100 counts as unknown and 0x101 as known.
      reg(R_V0) = 0x100 | known;
    });
    // The only copy expected here moves the one-byte verdict from the menu record into block 3,
    // which has to happen before block 3 is sent.
    fake_fn(eb::memcpy::address, [this] {
      EXPECT_EQ(reg(R_A0), BLOCK3);
      EXPECT_EQ(reg(R_A1), BUFFER3);
      EXPECT_EQ(reg(R_A2), 1u);
      log.push_back("refresh");
      psp_store_u8(reg(R_A0), psp_load_u8(reg(R_A1)));
    });
    fake_hle(im::sceKernelGetThreadId::nid, [this] {
      log.push_back("thread id");
      reg(R_V0) = 0x4321;
    });
    fake_hle(FREE_THREADINFO, [this] {
      EXPECT_EQ(reg(R_A0), 0x4321u);
      log.push_back("free info");
      reg(R_V0) = 0;
    });
    for (u32 k = 0; k < 6; ++k) psp_store_u8(SESSION + ADHOC_SESSION_OWN_MAC + k, own_mac[k]);
  }

  // Logs the direction, block number and size. BLOCK3 is 0x2000 above BLOCK1, so 0x2000 / 0x1000 +
  // 1 gives 3.
  void transfer(u32 fn, const std::string& name) {
    fake_fn(fn, [this, name] {
      EXPECT_EQ(reg(R_A0), SESSION);
      EXPECT_EQ(reg(R_A1), DATA_ID);
      const u32 block = reg(R_A2);
      log.push_back(name + " " + std::to_string((block - BLOCK1) / 0x1000 + 1) + " " + std::to_string(reg(R_A3)));
      // The entry for this transfer is already in the log, so n is its own 1-based number within
      // the run.
      const u32 n = static_cast<u32>(std::count_if(log.begin(), log.end(), [](const std::string& s) {
        return s.rfind("send", 0) == 0 || s.rfind("recv", 0) == 0;
      }));
      reg(R_V0) = n == failing_transfer ? TIMED_OUT : 0;
    });
  }
  void set_own_mac(const u8 (&mac)[6]) {
    for (u32 k = 0; k < 6; ++k) psp_store_u8(SESSION + ADHOC_SESSION_OWN_MAC + k, mac[k]);
  }
  // Clears the log but not the guest memory. A test that runs the thread again must first reset
  // the finished flag, or the thread would return at once. The answer is the exit status: 0 after
  // an exchange, 1 when the switch is off, 2 for other failures.
  u32 run() {
    log.clear();
    reg(R_A0) = 4;
    reg(R_A1) = START_WORD;
    call_as_thread_start(lt::adhoc_ptp_thread::address);
    return reg(R_V0);
  }
  u32 finished() { return psp_load_u8(SESSION + ADHOC_SESSION_THREAD_FINISHED); }
  static std::vector<std::string> cat(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  }
  // The common start of a run that finds its peer at once. The switch is read at the head of each
  // pass: the first pass polls, the second allocates the block and fetches the list.
  const std::vector<std::string> found{"switch", "poll", "switch", "alloc", "list"};
  // The last two calls of the runs that got past the finished flag, whatever their status.
  const std::vector<std::string> ending{"thread id", "free info"};
};

// The default own MAC ends in 0x55 and the peer's in 0x56; the smaller address takes role 1 and
// listens. Closing happens in a pass of its own, after one more switch check, with the data socket
// before the listening one.
TEST_F(PtpThreadTest, ListenerExchangesRecordsThenVerdicts) {
  EXPECT_EQ(run(), 0u);
  EXPECT_EQ(log, cat({found,
                      {"switch", "listen", "time", "accept", "send 1 132", "recv 2 132", "known", "refresh", "send 3 1",
                       "recv 4 1", "switch", "close 8", "close 7"},
                      ending}));
  EXPECT_EQ(psp_load_u8(SESSION + ADHOC_SESSION_ROLE), 1u);
  // Both bytes are 1: the verdict was stored in the menu record and then copied to block 3 for
  // sending.
  EXPECT_EQ(psp_load_u8(BUFFER3), 1u);
  EXPECT_EQ(psp_load_u8(BLOCK3), 1u);
  EXPECT_EQ(finished(), 1u);
}

TEST_F(PtpThreadTest, ConnectorReceivesFirstInEachHalf) {
  // The last byte, 0x57, is above the peer's 0x56, so this side connects. Its order mirrors the
  // listener's, so one side sends while the other receives.
  set_own_mac({0x00, 0x11, 0x22, 0x33, 0x44, 0x57});
  known = 0;
  // The old value 9 makes the final 0 prove that the thread wrote the verdict.
  psp_store_u8(BUFFER3, 9);
  EXPECT_EQ(run(), 0u);
  EXPECT_EQ(log, cat({found,
                      {"switch", "open", "connect", "recv 2 132", "send 1 132", "known", "refresh", "recv 4 1",
                       "send 3 1", "switch", "close 8"},
                      ending}));
  EXPECT_EQ(psp_load_u8(SESSION + ADHOC_SESSION_ROLE), 0u);
  EXPECT_EQ(psp_load_u8(BUFFER3), 0u);
}

TEST_F(PtpThreadTest, MacsCompareByteByByteFromTheFirst) {
  struct Case {
    u8 own[6];
    u32 role;
  };
  // The second and third cases fix the direction: 0x01 in the first byte decides although the rest
  // are 0, and 0x10 against 0x11 in the second decides although 0xFF follows.
  const Case cases[] = {{{0x00, 0x11, 0x22, 0x33, 0x44, 0x56}, 0},   // equal: both connect
                        {{0x01, 0x00, 0x00, 0x00, 0x00, 0x00}, 0},   // first byte larger
                        {{0x00, 0x10, 0xFF, 0xFF, 0xFF, 0xFF}, 1},   // second byte smaller
                        {{0x00, 0x11, 0x22, 0x33, 0x44, 0x55}, 1}};  // last byte smaller
  for (const Case& c : cases) {
    set_own_mac(c.own);
    psp_store_u8(SESSION + ADHOC_SESSION_THREAD_FINISHED, 0);
    EXPECT_EQ(run(), 0u);
    EXPECT_EQ(psp_load_u8(SESSION + ADHOC_SESSION_ROLE), c.role);
    EXPECT_EQ(std::count(log.begin(), log.end(), "listen"), c.role == 1 ? 1 : 0);
  }
}

// The thread ends by returning: through the ra it was started with, across all its calls.
TEST_F(PtpThreadTest, ReturnsThroughTheRaItWasStartedWith) {
  reg(R_A0) = 4;
  reg(R_A1) = START_WORD;
  // Uses the plain call where run uses call_as_thread_start, so the routine has to come back
  // through the caller's ra. The fresh fixture's log needs no clearing.
  call(lt::adhoc_ptp_thread::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(log, cat({found,
                      {"switch", "listen", "time", "accept", "send 1 132", "recv 2 132", "known", "refresh", "send 3 1",
                       "recv 4 1", "switch", "close 8", "close 7"},
                      ending}));
}

// Not even the switch is read, and the status is 0.
TEST_F(PtpThreadTest, AFinishedFlagAtTheStartEndsAtOnce) {
  psp_store_u8(SESSION + ADHOC_SESSION_THREAD_FINISHED, 1);
  EXPECT_EQ(run(), 0u);
  EXPECT_TRUE(log.empty());
}

TEST_F(PtpThreadTest, NoPeerAfterElevenPolls) {
  polls_empty = 100;
  EXPECT_EQ(run(), 2u);
  std::vector<std::string> want{"switch"};
  for (u32 k = 0; k < 11; ++k) {
    want.push_back("poll");
    // Eleven polls have ten waits between them: after the last empty poll the thread goes straight
    // to its closing pass.
    if (k < 10) want.push_back("delay");
  }
  want.push_back("switch");
  EXPECT_EQ(log, cat({want, ending}));
  EXPECT_EQ(hle_calls(im::sceNetAdhocPtpListen::nid) + hle_calls(im::sceNetAdhocPtpOpen::nid), 0u);
}

TEST_F(PtpThreadTest, APeerOnTheLastPollIsTaken) {
  // Ten empty answers use up the first ten polls, and the eleventh still counts.
  polls_empty = 10;
  EXPECT_EQ(run(), 0u);
  EXPECT_EQ(std::count(log.begin(), log.end(), "poll"), 11);
}

TEST_F(PtpThreadTest, PeerListErrorsEndWithoutSockets) {
  // The length query already fails, so neither the allocation nor the list call follows; the
  // second switch check belongs to the closing pass.
  list_answer = 0x80410B01;
  EXPECT_EQ(run(), 2u);
  EXPECT_EQ(log, cat({{"switch", "poll", "switch"}, ending}));
}

// With no block to fill, the list call must not be made, and the run ends with status 2 as if
// nobody were there.
TEST_F(PtpThreadTest, ARegistryWithoutRoomIsAnEmptyList) {
  fake_fn(eb::res_registry_alloc::address, [this] {
    log.push_back("alloc");
    reg(R_V0) = 0;
  });
  EXPECT_EQ(run(), 2u);
  EXPECT_EQ(log, cat({{"switch", "poll", "switch", "alloc", "switch"}, ending}));
}

TEST_F(PtpThreadTest, WrongPeersAreClosedUntilTheDeadline) {
  // Sockets 9 and 10 carry a wrong MAC and are closed one by one; the third accept falls back to
  // DATA_ID.
  accept_answers = {DATA_ID + 1, DATA_ID + 2};
  EXPECT_EQ(run(), 0u);
  EXPECT_EQ(std::count(log.begin(), log.end(), "accept"), 3);
  EXPECT_EQ(std::count(log.begin(), log.end(), "close 9"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "close 10"), 1);

  // The deadline is 30 s after the listen, carried into the high word.
  now = 0xFFFFFFF0ull;
  accept_answers = {DATA_ID + 1};
  fake_hle(im::sceKernelGetSystemTimeWide::nid, [this] {
    log.push_back("time");
    // The first reading sets the deadline and later ones return exactly that moment, which already
    // counts as expired. Socket 9 is then closed in the closing pass, after the switch check.
    const u64 t = std::count(log.begin(), log.end(), "time") == 1 ? now : now + 30000000;
    reg(R_V0) = static_cast<u32>(t);
    reg(R_V1) = static_cast<u32>(t >> 32);
  }, {regs(R_V0, R_V1)});
  psp_store_u8(SESSION + ADHOC_SESSION_THREAD_FINISHED, 0);
  EXPECT_EQ(run(), 2u);
  EXPECT_EQ(log, cat({found, {"switch", "listen", "time", "accept", "time", "switch", "close 9", "close 7"}, ending}));
}

TEST_F(PtpThreadTest, WrongPeerJustBeforeTheDeadlineIsRetried) {
  now = 0x1FFFFFFF0ull;
  accept_answers = {DATA_ID + 1};
  fake_hle(im::sceKernelGetSystemTimeWide::nid, [this] {
    log.push_back("time");
    // One microsecond short of the deadline the thread must accept again. The start has a high
    // word of 1, and the carry takes the deadline's to 2.
    const u64 t = std::count(log.begin(), log.end(), "time") == 1 ? now : now + 30000000 - 1;
    reg(R_V0) = static_cast<u32>(t);
    reg(R_V1) = static_cast<u32>(t >> 32);
  }, {regs(R_V0, R_V1)});
  EXPECT_EQ(run(), 0u);
  EXPECT_EQ(std::count(log.begin(), log.end(), "accept"), 2);
}

TEST_F(PtpThreadTest, ListenAndAcceptFailuresCloseWhatIsOpen) {
  // A failed accept leaves just the listening socket to close; in the second half the listen
  // itself fails, so nothing is closed.
  accept_answers = {TIMED_OUT};
  EXPECT_EQ(run(), 2u);
  EXPECT_EQ(log, cat({found, {"switch", "listen", "time", "accept", "switch", "close 7"}, ending}));

  fake_hle(im::sceNetAdhocPtpListen::nid, [this] {
    log.push_back("listen");
    reg(R_V0) = 0x80410701;
  });
  psp_store_u8(SESSION + ADHOC_SESSION_THREAD_FINISHED, 0);
  EXPECT_EQ(run(), 2u);
  EXPECT_EQ(log, cat({found, {"switch", "listen", "switch"}, ending}));
}

TEST_F(PtpThreadTest, RefusedConnectsAreRetriedFiveTimes) {
  set_own_mac({0xFF, 0, 0, 0, 0, 0});
  // The first try and five retries make six opens and six closes. There are only five delays,
  // because the last refusal ends the run without a wait.
  connect_answers = {REFUSED, REFUSED, REFUSED, REFUSED, REFUSED, REFUSED};
  EXPECT_EQ(run(), 2u);
  EXPECT_EQ(std::count(log.begin(), log.end(), "open"), 6);
  EXPECT_EQ(std::count(log.begin(), log.end(), "delay"), 5);
  EXPECT_EQ(std::count(log.begin(), log.end(), "close 8"), 6);
  EXPECT_EQ(std::count(log.begin(), log.end(), "connect"), 6);

  // A success on the sixth and last try is still accepted.
  connect_answers = {REFUSED, REFUSED, REFUSED, REFUSED, REFUSED, 0};
  psp_store_u8(SESSION + ADHOC_SESSION_THREAD_FINISHED, 0);
  EXPECT_EQ(run(), 0u);
  EXPECT_EQ(std::count(log.begin(), log.end(), "open"), 6);
}

TEST_F(PtpThreadTest, OtherConnectFailuresEndAtOnce) {
  set_own_mac({0xFF, 0, 0, 0, 0, 0});
  // Only the refused answer is retried: these two lead to the closing pass with no delay and no
  // second open.
  for (u32 answer : {TIMED_OUT, 0x8041070Bu}) {
    connect_answers = {answer};
    psp_store_u8(SESSION + ADHOC_SESSION_THREAD_FINISHED, 0);
    EXPECT_EQ(run(), 2u);
    EXPECT_EQ(log, cat({found, {"switch", "open", "connect", "switch", "close 8"}, ending}));
  }
  // A failed open gives no socket, so neither connect nor close may follow.
  fake_hle(im::sceNetAdhocPtpOpen::nid, [this] {
    log.push_back("open");
    reg(R_V0) = 0x80410712;
  });
  psp_store_u8(SESSION + ADHOC_SESSION_THREAD_FINISHED, 0);
  EXPECT_EQ(run(), 2u);
  EXPECT_EQ(log, cat({found, {"switch", "open", "switch"}, ending}));
}

TEST_F(PtpThreadTest, AFailedTransferClosesAndFails) {
  // As listener the transfers are send 1, recv 2, send 3 and recv 4. Each is made to fail in turn,
  // and none may follow the failed one.
  for (u32 failing : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(failing);
    failing_transfer = failing;
    psp_store_u8(SESSION + ADHOC_SESSION_THREAD_FINISHED, 0);
    EXPECT_EQ(run(), 2u);
    const u32 transfers = static_cast<u32>(std::count_if(log.begin(), log.end(), [](const std::string& s) {
      return s.rfind("send", 0) == 0 || s.rfind("recv", 0) == 0;
    }));
    EXPECT_EQ(transfers, failing);
    // The record lookup lies between the second and third transfer, so it is reached only when the
    // failure comes at the third or fourth.
    EXPECT_EQ(std::count(log.begin(), log.end(), "known"), failing >= 3 ? 1 : 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "close 8"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "close 7"), 1);
  }
}

TEST_F(PtpThreadTest, SwitchOffClosesBothSocketsWithStatusOne) {
  // On the listener, after a wrong peer: the next pass head finds the switch off.
  switch_states = {1, 1, 1, 0};
  accept_answers = {DATA_ID + 1};
  EXPECT_EQ(run(), 1u);
  EXPECT_EQ(log, cat({found, {"switch", "listen", "time", "accept", "time", "close 9", "switch", "close 7"}, ending}));

  // Off before the first pass: no poll at all.
  switch_states = {0};
  psp_store_u8(SESSION + ADHOC_SESSION_THREAD_FINISHED, 0);
  EXPECT_EQ(run(), 1u);
  EXPECT_EQ(log, cat({{"switch"}, ending}));
}

TEST_F(PtpThreadTest, SwitchOffWhileClosingKeepsTheStatus) {
  // An exchanged run whose closing pass finds the switch off ends with status 1; a failed one,
  // already closing, keeps its 2.
  switch_states = {1, 1, 1, 0};
  EXPECT_EQ(run(), 1u);
  failing_transfer = 1;
  switch_states = {1, 1, 1, 0};
  psp_store_u8(SESSION + ADHOC_SESSION_THREAD_FINISHED, 0);
  // The failed transfer has set status 2 before the fourth switch check reads 0.
  EXPECT_EQ(run(), 2u);  // already closing: the failure's status stays
}

}  // namespace
