// The forced finish of worker jobs: only a worker with a posted job is touched, the de-scramble
// worker only for a chunk bound for volatile memory; the four firmware steps in order with the
// loader object as the thread argument; a start refused while the killed thread winds down is
// retried. And the destructor's table reset and conditional free.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"

namespace {

// Guest entry addresses. The first two belong to the routines under test, and the third is
// replaced with a fake in the destructor test.
constexpr u32 RESTART = 0x0884eb00;
constexpr u32 DESTROY = 0x0884f878;
constexpr u32 OPERATOR_DELETE = 0x0890bfa4;

constexpr u32 FS = 0x08A00000;
constexpr u32 REQUEST = 0x08A50000;
// The four ids differ so that a logged event shows which worker and which kind of object was
// touched. The log prints them in decimal: 0x51 is 81 and 0x61 is 97.
constexpr u32 COPY_FLAG = 0x51;
constexpr u32 COPY_THREAD = 0x61;
constexpr u32 DESCRAMBLE_FLAG = 0x52;
constexpr u32 DESCRAMBLE_THREAD = 0x62;

namespace imports = game::imports;

// Fixture that fakes the firmware calls and appends each one to `events` in call order, so a test
// compares the whole sequence at once. Polls are not logged and show up only in the call count.
class LoaderWorkersTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(FS + FILE_SYSTEM_COPY_EVENT_FLAG, COPY_FLAG);
    psp_store_u32(FS + FILE_SYSTEM_COPY_THREAD_ID, COPY_THREAD);
    psp_store_u32(FS + FILE_SYSTEM_DESCRAMBLE_EVENT_FLAG, DESCRAMBLE_FLAG);
    psp_store_u32(FS + FILE_SYSTEM_DESCRAMBLE_THREAD_ID, DESCRAMBLE_THREAD);
    psp_store_u32(FS + FILE_SYSTEM_CURRENT_REQUEST, REQUEST);
    fake_hle(imports::sceKernelPollEventFlag::nid, [this] {
      EXPECT_EQ(reg(R_A1), 1u);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
      // Any id other than the copy flag counts as the de-scramble flag, which suffices because the
      // routine polls just these two.
      const bool posted = reg(R_A0) == COPY_FLAG ? copy_posted : descramble_posted;
      reg(R_V0) = posted ? 0 : 0x800201AFu;  // the poll's "condition not met"
    });
    fake_hle(imports::sceKernelTerminateThread::nid, [this] { log("terminate", reg(R_A0)); });
    fake_hle(imports::sceKernelClearEventFlag::nid, [this] {
      // The clear call takes the bits to keep, so ~0x01 drops the posted bit and leaves the others
      // alone.
      EXPECT_EQ(reg(R_A1), 0xFFFFFFFEu);
      log("clear", reg(R_A0));
    });
    fake_hle(imports::sceKernelSetEventFlag::nid, [this] {
      EXPECT_EQ(reg(R_A1), 0x10u);
      log("set", reg(R_A0));
    });
    fake_hle(imports::sceKernelStartThread::nid, [this] {
      EXPECT_EQ(reg(R_A1), 4u);
      // a2 points at a word in the routine's frame, so the object address is read through it. The
      // two workers use different frame words, and this check holds for both.
      EXPECT_EQ(psp_load_u32(reg(R_A2)), FS);  // the loader object as the argument
      log("start", reg(R_A0));
      // Each refusal uses up one count and answers the one code the routine retries. Once the
      // count is 0 the start succeeds.
      reg(R_V0) = refusals > 0 ? (--refusals, 0x80020197u) : 0;
    });
    fake_hle(imports::sceKernelDelayThread::nid, [this] { log("delay", reg(R_A0)); });
  }
  void log(const char* what, u32 id) { events.push_back(std::string(what) + " " + std::to_string(id)); }
  void restart() {
    reg(R_A0) = FS;
    call(RESTART);
  }
  // Describes the current chunk. The routine reads these fields only after the de-scramble poll
  // reports a posted job.
  void chunk(u32 buffer, u32 offset, u32 size) {
    psp_store_u32(REQUEST + LOADER_REQUEST_BUFFER, buffer);
    psp_store_u32(REQUEST + LOADER_REQUEST_CHUNK_OFFSET, offset);
    psp_store_u32(REQUEST + LOADER_REQUEST_CHUNK_SIZE, size);
  }
  // The events of a restart whose first start succeeds, hence no delay among them.
  static std::vector<std::string> steps(u32 flag, u32 thread) {
    return {"terminate " + std::to_string(thread), "clear " + std::to_string(flag), "set " + std::to_string(flag),
            "start " + std::to_string(thread)};
  }

  bool copy_posted = false;
  bool descramble_posted = false;
  int refusals = 0;
  std::vector<std::string> events;
};

TEST_F(LoaderWorkersTest, IdleWorkersOnlyPolled) {
  restart();
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(hle_calls(imports::sceKernelPollEventFlag::nid), 2u);
}

TEST_F(LoaderWorkersTest, CopyWorkerRestartedWherever) {
  copy_posted = true;
  // A chunk outside the volatile range, to show that the copy worker's restart does not depend on
  // it.
  chunk(0x08900000, 0, 0x1000);
  restart();
  EXPECT_EQ(events, steps(COPY_FLAG, COPY_THREAD));
}

TEST_F(LoaderWorkersTest, DescrambleWorkerOnlyForVolatileChunks) {
  struct Case {
    u32 buffer, offset, size;
    bool restarted;
  };
  const Case CASES[] = {
      {0x08900000, 0, 0x1000, false},
      {0x08400000, 0, 0x1000, true},
      {0x08300000, 0x100000, 0x1000, true},  // buffer + offset is what is tested
      {0x087FF000, 0, 0x1000, true},         // ends at 0x08800000
      {0x087FF000, 0, 0x1001, false},        // one byte past it
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.buffer + c.offset);
    // One fixture serves the whole table, so the steps of an earlier case would otherwise remain
    // in the log.
    events.clear();
    descramble_posted = true;
    chunk(c.buffer, c.offset, c.size);
    restart();
    EXPECT_EQ(events, c.restarted ? steps(DESCRAMBLE_FLAG, DESCRAMBLE_THREAD) : std::vector<std::string>{});
  }
}

TEST_F(LoaderWorkersTest, BothBusyCopyFirst) {
  // The copy worker's four steps finish before the de-scramble flag is even polled, so the two
  // sequences must not interleave.
  copy_posted = descramble_posted = true;
  chunk(0x08400000, 0, 0x20000);
  restart();
  std::vector<std::string> expected = steps(COPY_FLAG, COPY_THREAD);
  for (const auto& s : steps(DESCRAMBLE_FLAG, DESCRAMBLE_THREAD)) expected.push_back(s);
  EXPECT_EQ(events, expected);
}

TEST_F(LoaderWorkersTest, StartRetriedWhileKilledThreadWindsDown) {
  copy_posted = true;
  // Two refusals give three starts with a delay after each of the first two. Terminate, clear and
  // set stay outside the retry loop and appear once.
  refusals = 2;
  restart();
  const std::vector<std::string> expected = {"terminate 97", "clear 81",   "set 81",    "start 97",
                                             "delay 1000",   "start 97",   "delay 1000", "start 97"};
  EXPECT_EQ(events, expected);
}

TEST_F(LoaderWorkersTest, StartGivesUpAfterASecond) {
  copy_posted = true;
  // Far more refusals than the 1000 retries allowed, so the limit ends the loop and not a
  // successful start.
  refusals = 1 << 20;
  restart();
  // The try count starts at 0 and is tested before each delay. Counts 0 to 999 each lead to a
  // delay, and the 1001st start finds 1000 and stops without one.
  EXPECT_EQ(hle_calls(imports::sceKernelStartThread::nid), 1001u);
  EXPECT_EQ(hle_calls(imports::sceKernelDelayThread::nid), 1000u);
}

TEST_F(LoaderWorkersTest, DestroyResetsTableAndFreesWhenAsked) {
  constexpr u32 OBJECT = 0x08A10000;
  struct Case {
    u32 object, flag;
    bool freed;
  };
  // Only the low halfword of the flag counts, read as signed: 0x00010000 gives 0 and 0xFFFF gives
  // -1, so neither frees. A null object returns 0 before anything is stored.
  const Case CASES[] = {
      {0, 1, false}, {OBJECT, 0, false}, {OBJECT, 0x00010000, false}, {OBJECT, 0xFFFF, false}, {OBJECT, 1, true},
  };
  fake_fn(OPERATOR_DELETE, [] { EXPECT_EQ(guest_regs.r[R_A0], 0x08A10000u); });
  u32 frees = 0;
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.flag);
    // A marker value, so the table address found afterwards must have been stored by this call.
    psp_store_u32(OBJECT, 0x12345678);
    reg(R_A0) = c.object;
    reg(R_A1) = c.flag;
    call(DESTROY);
    EXPECT_EQ(reg(R_V0), c.object);
    if (c.object != 0) {
      // Both table addresses go to the same word, so only the second, the base table, can be seen
      // here.
      EXPECT_EQ(psp_load_u32(OBJECT), 0x089BAC20u);
    }
    // A running total, because the call count of the fake is compared across the whole loop.
    frees += c.freed ? 1 : 0;
    EXPECT_EQ(calls(OPERATOR_DELETE), frees);
  }
}

}  // namespace
