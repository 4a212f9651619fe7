// Chunk delivery: the volatile-memory range and the copy rule with and without the lock, the
// loader thread's own copy, both workers' hand-over protocol (wait start, work, clear start, set
// done), de-scrambling before hashing, and the SHA-1 steps by first and last chunk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"

namespace {

constexpr u32 RANGE = 0x0884e858;
constexpr u32 NEEDS_COPY = 0x0884e7fc;
constexpr u32 COPY_CHUNK = 0x0884e788;
constexpr u32 COPY_WORKER = 0x0884e678;
constexpr u32 DESCRAMBLE_WORKER = 0x0884e5b4;
constexpr u32 DIGEST_CHUNK = 0x0884e884;
constexpr u32 MEMCPY = 0x0880c084;
constexpr u32 KEY_SEED = 0x0884ec3c;
constexpr u32 KEY_NEXT = 0x0884ecac;
constexpr u32 SHA1_UPDATE = 0x08903a94;
constexpr u32 SHA1_FINAL = 0x08903c64;
constexpr u32 SHA1_INIT = 0x08903e60;
constexpr u32 SHA1_DIGEST = 0x089040a0;

constexpr u32 FS = 0x08A00000;
constexpr u32 SLOT = 0x08A50000;
constexpr u32 ARGS = 0x08A51000;
constexpr u32 CACHE = 0x08A52000;
constexpr u32 COMPLETION = 0x08A53000;
constexpr u32 COPY_FLAG = 0x31;
constexpr u32 DESCRAMBLE_FLAG = 0x32;

namespace imports = game::imports;

class LoaderChunksTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(0x09A4F0D0, CACHE);
    psp_store_u32(FS + FILE_SYSTEM_COPY_EVENT_FLAG, COPY_FLAG);
    psp_store_u32(FS + FILE_SYSTEM_DESCRAMBLE_EVENT_FLAG, DESCRAMBLE_FLAG);
    psp_store_u32(FS + FILE_SYSTEM_CURRENT_REQUEST, SLOT);
    psp_store_u32(ARGS, FS);
    fake_fn(MEMCPY, [this] { log("memcpy", reg(R_A0), reg(R_A1), reg(R_A2)); });
    fake_hle(imports::sceKernelDcacheWritebackAll::nid, [this] { log("writeback"); });
    fake_hle(imports::sceKernelWaitEventFlag::nid, [this] {
      EXPECT_EQ(reg(R_A1), 1u);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_T0), 0u);
      if (hand_overs-- == 0) end_run();  // the worker waits for the next chunk
      log("wait", reg(R_A0));
    });
    fake_hle(imports::sceKernelClearEventFlag::nid, [this] { log("clear", reg(R_A0), reg(R_A1)); });
    fake_hle(imports::sceKernelSetEventFlag::nid, [this] { log("set", reg(R_A0), reg(R_A1)); });
    fake_fn(KEY_SEED, [this] { log("descramble"); });
    fake_fn(KEY_NEXT, [] { guest_regs.r[R_V0] = 0; });
    fake_fn(SHA1_DIGEST, [this] { log("digest", reg(R_A0), reg(R_A1), reg(R_A2)); });
    fake_fn(SHA1_INIT, [this] { log("init", reg(R_A0)); });
    fake_fn(SHA1_UPDATE, [this] { log("update", reg(R_A0), reg(R_A1), reg(R_A2)); });
    fake_fn(SHA1_FINAL, [this] { log("final", reg(R_A0), reg(R_A1)); });
  }
  void log(const char* what, u32 a = 0, u32 b = 0, u32 c = 0) {
    std::string e = what;
    for (u32 v : {a, b, c}) {
      if (v != 0) e += " " + std::to_string(v);
    }
    events.push_back(e);
  }
  static void chunk(u32 buffer, u32 offset, u32 size) {
    psp_store_u32(SLOT + LOADER_REQUEST_BUFFER, buffer);
    psp_store_u32(SLOT + LOADER_REQUEST_CHUNK_OFFSET, offset);
    psp_store_u32(SLOT + LOADER_REQUEST_CHUNK_SIZE, size);
  }
  static void lock(bool held) { psp_store_u8(CACHE + 0x214, held ? 1 : 0); }
  u32 run(u32 function, u32 a1) {
    reg(R_A0) = FS;
    reg(R_A1) = a1;
    call(function);
    return reg(R_V0);
  }

  int hand_overs = 0;
  std::vector<std::string> events;
};

std::string str(u32 v) { return std::to_string(v); }

TEST_F(LoaderChunksTest, VolatileRangeAndCopyRule) {
  struct Case {
    u32 address, length, in_range;
  };
  const Case RANGES[] = {
      {0x08400000, 0x400000, 1}, {0x08400000, 0x400001, 0}, {0x083FFFFF, 1, 0}, {0x08500000, 0x1000, 1},
      {0x08900000, 0x1000, 0},   {0x087FFFFF, 1, 1},
  };
  for (const Case& c : RANGES) {
    SCOPED_TRACE(c.address);
    reg(R_A1) = c.address;
    reg(R_A2) = c.length;
    call(RANGE);
    EXPECT_EQ(reg(R_V0), c.in_range);
    chunk(c.address - 0x100, 0x100, c.length);
    for (bool held : {false, true}) {
      lock(held);
      EXPECT_EQ(run(NEEDS_COPY, SLOT), held || c.in_range == 0 ? 1u : 0u) << held;
    }
  }
}

TEST_F(LoaderChunksTest, LoaderThreadCopyOrCompletion) {
  chunk(0x08900000, 0x40, 0x800);
  psp_store_u32(SLOT + LOADER_REQUEST_COMPLETION_WORD, COMPLETION);
  run(COPY_CHUNK, SLOT);
  EXPECT_EQ(events, (std::vector<std::string>{"memcpy " + str(0x08900040) + " " + str(FS + 0x9300) + " 2048", "writeback"}));
  EXPECT_EQ(psp_load_u32(COMPLETION), 0u);
  events.clear();
  chunk(0x08500000, 0, 0x800);  // volatile memory without the lock: reported complete, not copied
  run(COPY_CHUNK, SLOT);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(psp_load_u32(COMPLETION), 1u);
  psp_store_u32(SLOT + LOADER_REQUEST_COMPLETION_WORD, 0);
  run(COPY_CHUNK, SLOT);
  EXPECT_TRUE(events.empty());
}

TEST_F(LoaderChunksTest, CopyWorkerHandOvers) {
  chunk(0x08500000, 0x20000, 0x20000);
  lock(true);
  hand_overs = 1;
  reg(R_A0) = 4;
  reg(R_A1) = ARGS;
  call(COPY_WORKER);
  const std::vector<std::string> expected = {
      "wait " + str(COPY_FLAG),
      "memcpy " + str(0x08520000) + " " + str(FS + 0x9300) + " " + str(0x20000),
      "writeback",
      "clear " + str(COPY_FLAG) + " " + str(0xFFFFFFFE),
      "set " + str(COPY_FLAG) + " 16",
  };
  EXPECT_EQ(events, expected);
  // Without the lock the chunk is left alone, and the hand-over still finishes.
  events.clear();
  lock(false);
  hand_overs = 1;
  reg(R_A1) = ARGS;
  call(COPY_WORKER);
  EXPECT_EQ(events, (std::vector<std::string>{"wait " + str(COPY_FLAG), "clear " + str(COPY_FLAG) + " " + str(0xFFFFFFFE),
                                              "set " + str(COPY_FLAG) + " 16"}));
}

TEST_F(LoaderChunksTest, DescrambleWorkerDescramblesThenHashes) {
  struct Case {
    u32 descramble, digest, buffer;
    std::vector<std::string> work;
  };
  const std::string update = "update " + str(FS + FILE_SYSTEM_DIGEST_CONTEXT) + " " + str(0x08900000) + " 4";
  const Case CASES[] = {
      {1, 1, 0x08900000, {"descramble", update}},
      {0, 1, 0x08900000, {update}},
      {1, 0, 0x08900000, {"descramble"}},
      {1, 1, 0x08500000, {}},  // volatile memory without the lock
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.descramble * 10 + c.digest);
    events.clear();
    chunk(c.buffer, 0, 4);
    psp_store_u8(SLOT + LOADER_REQUEST_FIRST_CHUNK, 0);
    psp_store_u8(SLOT + LOADER_REQUEST_LAST_CHUNK, 0);
    psp_store_u8(SLOT + LOADER_REQUEST_FIRST_CHUNK, 1);  // the keys are seeded: the de-scrambler's mark
    psp_store_u8(SLOT + LOADER_REQUEST_DESCRAMBLE, c.descramble);
    psp_store_u8(SLOT + LOADER_REQUEST_DIGEST_CHECK, c.digest);
    hand_overs = 1;
    reg(R_A0) = 4;
    reg(R_A1) = ARGS;
    call(DESCRAMBLE_WORKER);
    std::vector<std::string> expected = {"wait " + str(DESCRAMBLE_FLAG)};
    for (const auto& w : c.work) expected.push_back(w == update ? "init " + str(FS + FILE_SYSTEM_DIGEST_CONTEXT) : w);
    if (!c.work.empty() && c.work.back() == update) expected.push_back(update);
    expected.push_back("clear " + str(DESCRAMBLE_FLAG) + " " + str(0xFFFFFFFE));
    expected.push_back("set " + str(DESCRAMBLE_FLAG) + " 16");
    EXPECT_EQ(events, expected);
  }
}

TEST_F(LoaderChunksTest, DigestStepsByFirstAndLast) {
  const std::string ctx = str(FS + FILE_SYSTEM_DIGEST_CONTEXT);
  const std::string digest = str(FS + FILE_SYSTEM_DIGEST);
  const std::string data = str(0x08900100) + " 64";
  chunk(0x08900000, 0x100, 64);
  struct Case {
    u32 first, last;
    std::vector<std::string> steps;
  };
  const Case CASES[] = {
      {1, 1, {"digest " + data + " " + digest}},
      {1, 0, {"init " + ctx, "update " + ctx + " " + data}},
      {0, 0, {"update " + ctx + " " + data}},
      {0, 1, {"update " + ctx + " " + data, "final " + ctx + " " + digest}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.first * 10 + c.last);
    events.clear();
    psp_store_u8(SLOT + LOADER_REQUEST_FIRST_CHUNK, c.first);
    psp_store_u8(SLOT + LOADER_REQUEST_LAST_CHUNK, c.last);
    run(DIGEST_CHUNK, SLOT);
    EXPECT_EQ(events, c.steps);
  }
}

}  // namespace
