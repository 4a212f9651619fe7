/*
 * Drives the time-sliced document build and the text lookup on guest memory, with the build step,
 * the clock and the time conversion replaced by fakes. A test queues the step's answers and sets
 * the clock's tick, begins a build and runs slices, then checks the status record, the running
 * flag and the logged calls. Time moves only when the clock is read, so the number of steps in a
 * slice follows exactly from the tick. The call log grows across slices until a test clears it.
 */
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/download_task.h"

#include "game_records/download_task/globals.h"

namespace dl = game::download_task;
namespace im = game::imports;

class DocBuildTest : public GuestTest {
 protected:
  std::vector<u32> results;  // the build step's answers in turn (the last one repeats)
  // The start lies 4096 microseconds below the 32-bit limit. With the default tick of 5000 the
  // second reading is 0x100000388, so the low word has wrapped and the elapsed time is right only
  // if the subtraction borrows from the high word.
  u64 now = 0x00000000FFFFF000ull;  // the system clock in microseconds
  u64 tick = 5000;                   // how far it moves between two readings
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(dl::kit_register_module);
    fake_fn(game::eboot::memset::address, [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
    });
    // With no answers queued the step reports 0. Otherwise the front answer is used up unless it
    // is the last, so a single entry stands for a step that keeps giving the same status.
    fake_logged(dl::dl_doc_build_step::address, "step", [this] {
      reg(R_V0) = results.empty() ? 0 : results.front();
      if (results.size() > 1) results.erase(results.begin());
    });
    // The reading is returned before the clock moves on, low word in v0 and high word in v1. The
    // first reading of a slice is therefore its start time, and the n-th one after it lies n ticks
    // later.
    fake_hle_logged(im::sceKernelGetSystemTimeWide::nid, "clock", [this] {
      reg(R_V0) = static_cast<u32>(now);
      reg(R_V1) = static_cast<u32>(now >> 32);
      now += tick;
    }, {regs(R_V0, R_V1)});
    // The 64-bit time comes in a0 and a1 and is split into whole seconds and the microseconds left
    // over, which the slice then turns into milliseconds itself.
    fake_hle(im::sceKernelSysClock2USWide::nid, [this] {
      const u64 us = (static_cast<u64>(reg(R_A1)) << 32) | reg(R_A0);
      if (reg(R_A2) != 0) psp_store_u32(reg(R_A2), static_cast<u32>(us / 1000000));
      if (reg(R_A3) != 0) psp_store_u32(reg(R_A3), static_cast<u32>(us % 1000000));
      reg(R_V0) = 0;
    });
  }
  void begin(u32 source) {
    reg(R_A0) = source;
    call(dl::dl_doc_build_begin::address);
  }
  // The default argument 0x77 is 119 in decimal, the last number of the logged step lines.
  u32 slice(u32 arg = 0x77) {
    reg(R_A0) = arg;
    call(dl::dl_doc_build_slice::address);
    return reg(R_V0);
  }
  int steps() {
    int n = 0;
    for (const auto& l : log()) n += l.rfind("step", 0) == 0 ? 1 : 0;
    return n;
  }
  // The clock readings and build steps in order: "clock", or "step <a0> <a1> <a2>".
  std::vector<std::string> log() const {
    std::vector<std::string> out;
    for (const guest_call& c : call_log)
      out.push_back(c.name == "step" ? "step " + std::to_string(c.arg(0)) + " " + std::to_string(c.arg(1)) + " " +
                                           std::to_string(c.arg(2))
                                     : c.name);
    return out;
  }
};

TEST_F(DocBuildTest, IdleSliceDoesNothing) {
  EXPECT_EQ(slice(), 0u);
  psp_store_u32(DL_DOC_BUILD_RUNNING, 2);  // only 1 means running
  EXPECT_EQ(slice(), 0u);
  // An empty log shows that the slice leaves before its first clock reading, not just before the
  // step.
  EXPECT_TRUE(call_log.empty());
}

TEST_F(DocBuildTest, BeginKeepsARunningBuild) {
  // The 5 is a marker: it turns to 0 only if begin really resets the step's phase, which tells an
  // accepted begin from an ignored one.
  psp_store_u8(DL_DOC_BUILD_STATE, 5);
  begin(0x08A00000);
  EXPECT_EQ(psp_load_u32(DL_DOC_SOURCE), 0x08A00000u);
  EXPECT_EQ(psp_load_u32(DL_DOC_BUILD_RUNNING), 1u);
  EXPECT_EQ(psp_load_u8(DL_DOC_BUILD_STATE), 0u);
  psp_store_u8(DL_DOC_BUILD_STATE, 5);
  begin(0x08B00000);
  EXPECT_EQ(psp_load_u32(DL_DOC_SOURCE), 0x08A00000u);
  EXPECT_EQ(psp_load_u8(DL_DOC_BUILD_STATE), 5u);
  // stopped: the next begin takes the new text
  psp_store_u32(DL_DOC_BUILD_STATUS, 0xFFFFFFFF);
  // The record was filled with 0xFF bytes, so the check for 0 covers all four bytes that the stop
  // clears and not just the status halfword.
  call(dl::dl_doc_build_stop::address);
  EXPECT_EQ(psp_load_u32(DL_DOC_BUILD_RUNNING), 0u);
  EXPECT_EQ(psp_load_u32(DL_DOC_BUILD_STATUS), 0u);
  EXPECT_EQ(psp_load_u8(DL_DOC_BUILD_STATE), 5u);  // the stop leaves the step's phase
  begin(0x08B00000);
  EXPECT_EQ(psp_load_u32(DL_DOC_SOURCE), 0x08B00000u);
  EXPECT_EQ(psp_load_u8(DL_DOC_BUILD_STATE), 0u);
}

TEST_F(DocBuildTest, FinishedStatusesEndTheBuild) {
  // 0x10002 shows that the step's answer is cut to 16 bits before it is compared: it counts as 2
  // and ends the build.
  for (const u32 status : {2u, 3u, 0x10002u}) {
    SCOPED_TRACE(status);
    call_log.clear();
    begin(0x08A00000);
    results = {status};
    EXPECT_EQ(slice(), DL_DOC_BUILD_STATUS);
    // Only the start reading appears, since a finishing status skips the time check.
    EXPECT_EQ(log(), (std::vector<std::string>{"clock", "step " + std::to_string(0x08A00000) + " 1 119"}));
    EXPECT_EQ(psp_load_u16(DL_DOC_BUILD_STATUS), status & 0xFFFF);
    EXPECT_EQ(psp_load_u32(DL_DOC_BUILD_RUNNING), 0u);
  }
}

TEST_F(DocBuildTest, UnfinishedStepsRunForTwentyMilliseconds) {
  begin(0x08A00000);
  results = {1};
  EXPECT_EQ(slice(), DL_DOC_BUILD_STATUS);
  // start, then a reading after every step: 5, 10, 15, 20 ms
  EXPECT_EQ(steps(), 4);
  EXPECT_EQ(psp_load_u16(DL_DOC_BUILD_STATUS), 1u);
  EXPECT_EQ(psp_load_u32(DL_DOC_BUILD_RUNNING), 1u);
  call_log.clear();
  results = {0};
  // After one step 19999 microseconds truncate to 19 ms, which is below 20, so a second step runs;
  // then 39998 gives 39 ms and the slice ends.
  tick = 19999;
  EXPECT_EQ(slice(), DL_DOC_BUILD_STATUS);  // a fresh budget
  EXPECT_EQ(steps(), 2);
  EXPECT_EQ(psp_load_u16(DL_DOC_BUILD_STATUS), 0u);
  call_log.clear();
  tick = 25000;  // one step takes the whole budget
  EXPECT_EQ(slice(), DL_DOC_BUILD_STATUS);
  EXPECT_EQ(steps(), 1);
}

TEST_F(DocBuildTest, SecondsCountModuloAThousand) {
  begin(0x08A00000);
  results = {1, 1, 2};
  // The seconds are taken modulo 1000 before they are scaled, so the two readings after the start
  // give 1 ms and 2 ms. The slice goes on until the third step answers 2.
  tick = 1000000000ull + 1000;  // 1000 s and 1 ms: reads as 1 ms
  EXPECT_EQ(slice(), DL_DOC_BUILD_STATUS);
  EXPECT_EQ(steps(), 3);
  EXPECT_EQ(psp_load_u16(DL_DOC_BUILD_STATUS), 2u);
  call_log.clear();
  begin(0x08A00000);
  results = {1};
  // Here the seconds must count: the 18 ms part alone would be under the budget and a second step
  // would run.
  tick = 999000 + 19000;  // 1.018 s: 1000 + 18 ms, enough
  EXPECT_EQ(slice(), DL_DOC_BUILD_STATUS);
  EXPECT_EQ(steps(), 1);
}

TEST_F(DocBuildTest, StatusFourOrMoreIsNotRecorded) {
  begin(0x08A00000);
  results = {1};
  slice();
  // A status of 7 leaves the polling loop like a finishing one, but the slice then returns 0 and
  // touches neither the record nor the running flag.
  results = {7};
  EXPECT_EQ(slice(), 0u);
  EXPECT_EQ(steps(), 5);  // four steps of the first slice, one of this
  EXPECT_EQ(psp_load_u16(DL_DOC_BUILD_STATUS), 1u);
  EXPECT_EQ(psp_load_u32(DL_DOC_BUILD_RUNNING), 1u);
  // The status is stored as a halfword, so the upper half of the 4-byte record must keep this
  // marker.
  psp_store_u16(DL_DOC_BUILD_STATUS + 2, 0xABCD);
  results = {3};
  EXPECT_EQ(slice(), DL_DOC_BUILD_STATUS);
  EXPECT_EQ(psp_load_u16(DL_DOC_BUILD_STATUS + 2), 0xABCDu);
}

TEST_F(DocBuildTest, TextsByLanguageAndGroup) {
  const struct {
    u32 language, group, index, table;
  } CASES[] = {
      {0, 2, 0, DL_TEXTS_DEFAULT_G2},  {1, 3, 1, DL_TEXTS_DEFAULT_G3}, {6, 7, 42, DL_TEXTS_DEFAULT_G7},
      {0xFFFFFFFF, 8, 2, DL_TEXTS_DEFAULT_G8}, {2, 2, 3, DL_TEXTS_LANG2_G2}, {2, 8, 0, DL_TEXTS_LANG2_G8},
      {3, 7, 5, DL_TEXTS_LANG3_G7},    {3, 3, 0, DL_TEXTS_LANG3_G3},   {4, 8, 1, DL_TEXTS_LANG4_G8},
      {4, 2, 6, DL_TEXTS_LANG4_G2},    {5, 3, 0, DL_TEXTS_LANG5_G3},   {5, 7, 30, DL_TEXTS_LANG5_G7},
      {2, 7, 1, DL_TEXTS_LANG2_G7},    {3, 2, 2, DL_TEXTS_LANG3_G2},   {4, 7, 0, DL_TEXTS_LANG4_G7},
      {5, 8, 2, DL_TEXTS_LANG5_G8},    {5, 2, 4, DL_TEXTS_LANG5_G2},   {4, 3, 0, DL_TEXTS_LANG4_G3},
      {2, 3, 0, DL_TEXTS_LANG2_G3},    {3, 8, 1, DL_TEXTS_LANG3_G8},   {1, 2, 1, DL_TEXTS_DEFAULT_G2},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::to_string(c.language) + " " + std::to_string(c.group));
    // The stored word is made from the table's address and the index, so a lookup in the wrong
    // table or at the wrong item normally yields another value.
    psp_store_u32(c.table + 4 * c.index, 0x09A00000 + c.table % 0x10000 + c.index);
    psp_store_u32(DL_TEXT_LANGUAGE, c.language);
    reg(R_A0) = c.group;
    reg(R_A1) = c.index;
    call(dl::dl_table_word_by_mode::address);
    EXPECT_EQ(reg(R_V0), 0x09A00000 + c.table % 0x10000 + c.index);
  }
  // 0x102 has 2 as its low byte: the group is compared as a whole word, so it does not pass for
  // group 2. The language makes no difference for an unknown group.
  for (const u32 group : {0u, 1u, 4u, 9u, 0x102u}) {
    for (const u32 language : {0u, 2u, 5u}) {
      psp_store_u32(DL_TEXT_LANGUAGE, language);
      reg(R_A0) = group;
      reg(R_A1) = 0;
      call(dl::dl_table_word_by_mode::address);
      EXPECT_EQ(reg(R_V0), 0u);
    }
  }
}
