// The link thread's chunked PTP transfers: chunk sizes, short chunks, the flush, empty and
// negative sizes, and firmware failures part-way.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
namespace im = game::imports;

constexpr u32 SESSION = 0x09B60000, DATA = 0x08C00000, SOCKET = 0x21;
constexpr u32 TIMEOUT = 10000000;
constexpr u32 TIMED_OUT = 0x80410715, NOT_CONNECTED = 0x8041070B;

// The receive fake serves bytes from stream and the send fake collects them in sent, so a test can
// compare the data as well as the chunk lengths in asked.
class PtpTransferTest : public GuestTest {
 protected:
  // What the peer sends, consumed by the receive fake; what the send fake took.
  std::vector<u8> stream, sent;
  std::vector<u32> asked;   // the length word at each transfer call
  u32 short_chunk = 0;      // when not 0, each transfer moves at most this many bytes
  u32 fail_at = 0;          // the 1-based transfer call that fails (0: none)
  u32 fail_word = TIMED_OUT;
  u32 flush_answer = 0;
  // The stack pointer before the call; check_transfer derives the routine's frame size from it.
  u32 entry_sp = 0;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::lobby_task::kit_register_module);
    fake_fn(eb::memcpy::address, [this] {
      for (u32 k = 0; k < reg(R_A2); ++k) psp_store_u8(reg(R_A0) + k, psp_load_u8(reg(R_A1) + k));
    });
    // The length word works both ways: it holds the size asked for on entry and the size really
    // moved on return, and the routine must count down by the latter.
    fake_hle(im::sceNetAdhocPtpRecv::nid, [this] {
      check_transfer();
      if (failing()) return;
      u32 n = psp_load_u32(reg(R_A2));
      if (short_chunk != 0 && n > short_chunk) n = short_chunk;
      // An exhausted stream answers success with 0 bytes, and the receive loop would then ask
      // again without end, so a test must supply at least as many bytes as it requests.
      if (n > stream.size()) n = static_cast<u32>(stream.size());
      for (u32 k = 0; k < n; ++k) psp_store_u8(reg(R_A1) + k, stream[k]);
      stream.erase(stream.begin(), stream.begin() + n);
      psp_store_u32(reg(R_A2), n);
      reg(R_V0) = 0;
    });
    fake_hle(im::sceNetAdhocPtpSend::nid, [this] {
      check_transfer();
      if (failing()) return;
      u32 n = psp_load_u32(reg(R_A2));
      if (short_chunk != 0 && n > short_chunk) n = short_chunk;
      for (u32 k = 0; k < n; ++k) sent.push_back(psp_load_u8(reg(R_A1) + k));
      psp_store_u32(reg(R_A2), n);
      reg(R_V0) = 0;
    });
    fake_hle(im::sceNetAdhocPtpFlush::nid, [this] {
      EXPECT_EQ(reg(R_A0), SOCKET);
      EXPECT_EQ(reg(R_A1), TIMEOUT);
      EXPECT_EQ(reg(R_A2), 0u);
      reg(R_V0) = flush_answer;
    });
  }

  // Must run before failing(), because the entry it adds to asked is what numbers the call.
  void check_transfer() {
    EXPECT_EQ(reg(R_SP), entry_sp - 1488);  // the routines' 1,488-byte frame holds the chunk
    EXPECT_EQ(reg(R_A0), SOCKET);
    EXPECT_EQ(reg(R_A3), TIMEOUT);
    EXPECT_EQ(reg(R_T0), 0u);
    EXPECT_NE(reg(R_A1), reg(R_A2));
    asked.push_back(psp_load_u32(reg(R_A2)));
  }
  // Compares the number of logged calls with fail_at. On a match it sets the error and moves no
  // data, leaving the length word as it was.
  bool failing() {
    if (fail_at == 0 || asked.size() != fail_at) return false;
    reg(R_V0) = fail_word;
    return true;
  }

  static std::vector<u8> pattern(u32 n) {
    std::vector<u8> v(n);
    // k * 7 + 1 alone would repeat every 256 bytes. The k / 251 term breaks that: byte 0 is 1 but
    // byte 256 is 2, so a chunk copied to a wrong place shows up.
    for (u32 k = 0; k < n; ++k) v[k] = static_cast<u8>(k * 7 + 1 + k / 251);
    return v;
  }
  void run(u32 fn, u32 size) {
    reg(R_A0) = SESSION;
    reg(R_A1) = SOCKET;
    reg(R_A2) = DATA;
    reg(R_A3) = size;
    entry_sp = reg(R_SP);
    call(fn);
  }
  std::vector<u8> data(u32 n) {
    std::vector<u8> v(n);
    for (u32 k = 0; k < n; ++k) v[k] = psp_load_u8(DATA + k);
    return v;
  }
};

TEST_F(PtpTransferTest, ReceiveCutsTheRecordIntoChunks) {
  struct Case {
    u32 size;
    std::vector<u32> asked;
  };
  // 1444 still fits one chunk, while 1445 needs a second call for its last byte.
  const Case cases[] = {{1, {1}}, {132, {132}}, {1443, {1443}}, {1444, {1444}}, {1445, {1444, 1}}, {2888, {1444, 1444}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    asked.clear();
    // Five extra bytes stand for the next record and must still be in the stream afterwards.
    stream = pattern(c.size + 5);
    run(lt::ptp_recv_all::address, c.size);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(data(c.size), pattern(c.size));
    EXPECT_EQ(stream.size(), 5u);  // never reads into the next record
    // The sizes rise from case to case, so the byte behind the record has not been written by an
    // earlier one.
    EXPECT_EQ(psp_load_u8(DATA + c.size), 0u);
  }
}

TEST_F(PtpTransferTest, ShortReceivesAskForTheRestBehindWhatArrived) {
  stream = pattern(300);
  short_chunk = 100;
  run(lt::ptp_recv_all::address, 250);
  EXPECT_EQ(reg(R_V0), 0u);
  // Each call moves 100 bytes, so the remainder falls from 250 to 150 and then to 50.
  EXPECT_EQ(asked, (std::vector<u32>{250, 150, 50}));
  EXPECT_EQ(data(250), pattern(250));
}

TEST_F(PtpTransferTest, EmptyReceiveRetriesWithTheSameLength) {
  stream = pattern(10);
  short_chunk = 0;
  // The first answer carries nothing: the next call asks for the whole record again.
  fake_hle(im::sceNetAdhocPtpRecv::nid, [this] {
    check_transfer();
    // This fake does not consume the stream, so the second call gets all ten bytes from the start.
    const u32 n = asked.size() == 1 ? 0 : psp_load_u32(reg(R_A2));
    for (u32 k = 0; k < n; ++k) psp_store_u8(reg(R_A1) + k, stream[k]);
    psp_store_u32(reg(R_A2), n);
    reg(R_V0) = 0;
  });
  run(lt::ptp_recv_all::address, 10);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(asked, (std::vector<u32>{10, 10}));
  EXPECT_EQ(data(10), pattern(10));
}

TEST_F(PtpTransferTest, ReceiveOfNothingCallsNoFirmware) {
  // The size is taken as signed: 0xFFFFFFFF is -1 and 0x80000000 the lowest value, and both count
  // as nothing to receive.
  for (u32 size : {0u, 0xFFFFFFFFu, 0x80000000u}) {
    run(lt::ptp_recv_all::address, size);
    EXPECT_EQ(reg(R_V0), 0u);
  }
  EXPECT_EQ(hle_calls(im::sceNetAdhocPtpRecv::nid), 0u);
}

TEST_F(PtpTransferTest, ReceiveFailureKeepsWhatArrivedBefore) {
  stream = pattern(3000);
  fail_at = 2;
  run(lt::ptp_recv_all::address, 2000);
  EXPECT_EQ(reg(R_V0), TIMED_OUT);
  // 2000 - 1444 leaves 556 for the second call. It fails, so the first chunk stays in place and
  // nothing is written behind it.
  EXPECT_EQ(asked, (std::vector<u32>{1444, 556}));
  EXPECT_EQ(data(1444), pattern(1444));
  EXPECT_EQ(psp_load_u8(DATA + 1444), 0u);
}

TEST_F(PtpTransferTest, SendCutsTheDataIntoChunksAndFlushes) {
  struct Case {
    u32 size;
    std::vector<u32> asked;
  };
  // 3000 bytes go as 1444 + 1444 + 112.
  const Case cases[] = {{1, {1}}, {132, {132}}, {1444, {1444}}, {1445, {1444, 1}}, {2888, {1444, 1444}}, {3000, {1444, 1444, 112}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    asked.clear();
    sent.clear();
    const std::vector<u8> bytes = pattern(c.size);
    for (u32 k = 0; k < c.size; ++k) psp_store_u8(DATA + k, bytes[k]);
    // The call counter runs on through all cases, so each case checks that it grew by exactly one:
    // one flush after the last chunk, not one per chunk.
    const u32 flushes = hle_calls(im::sceNetAdhocPtpFlush::nid);
    run(lt::ptp_send_all::address, c.size);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(sent, bytes);
    EXPECT_EQ(hle_calls(im::sceNetAdhocPtpFlush::nid), flushes + 1);
  }
}

TEST_F(PtpTransferTest, ShortSendsResendTheRest) {
  const std::vector<u8> bytes = pattern(250);
  for (u32 k = 0; k < 250; ++k) psp_store_u8(DATA + k, bytes[k]);
  short_chunk = 100;
  run(lt::ptp_send_all::address, 250);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(asked, (std::vector<u32>{250, 150, 50}));
  // Joined together, the three partial sends give the data once, with no byte repeated or skipped.
  EXPECT_EQ(sent, bytes);
}

TEST_F(PtpTransferTest, SendOfNothingStillFlushes) {
  for (u32 size : {0u, 0xFFFFFFFFu}) {
    // With nothing to send, the flush answer alone decides the result, so its error must come
    // through.
    flush_answer = NOT_CONNECTED;
    run(lt::ptp_send_all::address, size);
    EXPECT_EQ(reg(R_V0), NOT_CONNECTED);
    flush_answer = 0;
    run(lt::ptp_send_all::address, size);
    EXPECT_EQ(reg(R_V0), 0u);
  }
  EXPECT_EQ(hle_calls(im::sceNetAdhocPtpSend::nid), 0u);
  EXPECT_EQ(hle_calls(im::sceNetAdhocPtpFlush::nid), 4u);
}

TEST_F(PtpTransferTest, SendFailureStopsBeforeTheFlush) {
  for (u32 k = 0; k < 3000; ++k) psp_store_u8(DATA + k, 1);
  fail_at = 2;
  fail_word = NOT_CONNECTED;
  run(lt::ptp_send_all::address, 3000);
  EXPECT_EQ(reg(R_V0), NOT_CONNECTED);
  // The failure at the second chunk stops the third, and the data is not flushed.
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_EQ(hle_calls(im::sceNetAdhocPtpFlush::nid), 0u);
}

TEST_F(PtpTransferTest, PositiveFlushAnswersCountAsSuccess) {
  // The routine turns a non-negative flush answer into 0, so callers see 12 as plain success.
  flush_answer = 12;
  psp_store_u8(DATA, 9);
  run(lt::ptp_send_all::address, 1);
  EXPECT_EQ(reg(R_V0), 0u);
}

}  // namespace
