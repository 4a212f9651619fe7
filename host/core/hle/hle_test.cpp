/*
 * Drives the firmware registry through its public calls and checks registration, dispatch by NID
 * and the exact text of its reports. A test registers handlers, calls NIDs, then compares v0, the
 * counters or the text gathered by printed. The registry and guest_regs are process-wide, so the
 * fixture resets them between tests. Within one test the counts carry on from step to step, so
 * later expected numbers depend on the earlier calls. Unregistered NIDs warn on stderr, which
 * several tests capture, either to check the text or to keep it out of the test output.
 */
#include "host/core/hle/hle.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/core/guest_regs.h"
#include "host/core/hle/firmware_imports.h"
#include "host/platform/captured_stream.h"

namespace {

// The reset also restarts the warning limit and empties the zero-return ring; without it the exact
// counts below would depend on which tests ran before.
struct HleRegistry : ::testing::Test {
  void SetUp() override {
    psp_hle_reset();
    psp_regs_clear();
  }
  void TearDown() override { psp_hle_reset(); }
};

// What a print routine writes to a stream, as text.
template <typename F>
std::string printed(F print) {
  const platform::captured_stream f;
  print(f.file());
  return f.text();
}

// The search resumes one character after each hit, so overlapping matches would count separately.
int count_of(const std::string& text, const std::string& needle) {
  int n = 0;
  for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

// The fixture does not reset this, so a test that reads it must zero it first.
int s_handler_runs = 0;
void handler_a() {
  ++s_handler_runs;
  guest_regs.r[R_V0] = 0xA;
}
// Adds 100 where handler_a adds 1, so one total tells which ran: 101 is one run of each, 2 would
// be handler_a twice.
void handler_b() {
  s_handler_runs += 100;
  guest_regs.r[R_V0] = 0xB;
}

TEST_F(HleRegistry, SecondRegistrationReplacesHandlerAndNameKeepsModuleAndCount) {
  s_handler_runs = 0;
  psp_hle_register(0xDEAD0001, "FirstModule", "firstName", handler_a);
  psp_hle_call(0xDEAD0001);
  psp_hle_register(0xDEAD0001, "SecondModule", "secondName", handler_b);
  psp_hle_call(0xDEAD0001);
  EXPECT_EQ(psp_hle_entry_count(), 1);
  const hle_entry* e = psp_hle_find(0xDEAD0001);
  ASSERT_NE(e, nullptr);
  EXPECT_STREQ(e->module, "FirstModule");
  EXPECT_STREQ(e->function, "secondName");
  EXPECT_EQ(s_handler_runs, 101);  // first handler once, then the second
  EXPECT_EQ(guest_regs.r[R_V0], 0xBu);
  // The counter went on across the replacement.
  EXPECT_EQ(printed([](std::FILE* f) { psp_hle_print_stats(f, 5); }),
            "firmware calls, busiest first:\n             2  0xDEAD0001  secondName\n");

  // Registering by NID alone passes a null name, which overwrites "secondName"; the module still
  // dates from the first registration.
  psp_hle_register_nid(0xDEAD0001, "ThirdModule", handler_a);
  EXPECT_EQ(psp_hle_find(0xDEAD0001)->function, nullptr);
  EXPECT_STREQ(psp_hle_find(0xDEAD0001)->module, "FirstModule");
}

TEST_F(HleRegistry, RegistrationsPastTheLimitAreIgnoredButReplacementsStillWork) {
  // The step of 7 keeps all 512 NIDs distinct. They fill half of the 1024 index slots, so a probe
  // for an absent NID still ends at a free slot.
  for (u32 k = 0; k < HLE_MAX_ENTRIES; ++k) psp_hle_register(0x10000000 + k * 7, "M", "f", hle_return_one);
  EXPECT_EQ(psp_hle_entry_count(), HLE_MAX_ENTRIES);
  psp_hle_register(0xDEAD0513, "M", "extra", hle_return_one);
  EXPECT_EQ(psp_hle_entry_count(), HLE_MAX_ENTRIES);
  EXPECT_EQ(psp_hle_find(0xDEAD0513), nullptr);
  // A nonzero start value shows that the unknown call itself writes the 0.
  guest_regs.r[R_V0] = 7;
  psp_hle_call(0xDEAD0513);  // unknown: v0 = 0, counted
  EXPECT_EQ(guest_regs.r[R_V0], 0u);
  EXPECT_EQ(psp_hle_unimplemented_calls(), 1u);
  // Every registered NID is still found, the last one included.
  for (u32 k = 0; k < HLE_MAX_ENTRIES; ++k) ASSERT_NE(psp_hle_find(0x10000000 + k * 7), nullptr) << k;
  // Replacement works in a full registry because register_entry looks the NID up before it tests
  // the capacity.
  psp_hle_register(0x10000000 + 511 * 7, "M", "replaced", hle_return_zero);
  EXPECT_STREQ(psp_hle_find(0x10000000 + 511 * 7)->function, "replaced");
}

TEST_F(HleRegistry, ZeroReturnRingHoldsTheNewestSixteenNewestFirst) {
  EXPECT_EQ(printed([](std::FILE* f) { psp_hle_print_zero_returns(f); }), "  (no firmware call returned zero)\n");
  psp_hle_register(0xDEAD0001, "M", "zeroFn", hle_return_zero);
  psp_hle_register(0xDEAD0002, "M", "oneFn", hle_return_one);
  // A registered entry without a name prints as "(unimplemented)" too, since the report falls back
  // to that text for any null name.
  psp_hle_register_nid(0xDEAD0003, "M", hle_return_zero);
  psp_hle_call(0xDEAD0002);  // v0 = 1: not written
  psp_hle_call(0xDEAD0001);
  psp_hle_call(0xDEAD0003);
  ::testing::internal::CaptureStderr();
  psp_hle_call(0xDEAD0004);  // unknown: written with no name
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(printed([](std::FILE* f) { psp_hle_print_zero_returns(f); }),
            "  last 3 firmware calls that returned zero (3 in total), newest first\n"
            "  (zero is also what success returns, so these are not all failures):\n"
            "    0xDEAD0004  (unimplemented)\n"
            "    0xDEAD0003  (unimplemented)\n"
            "    0xDEAD0001  zeroFn\n");
  // With the three calls above, 20 and 1 more make 24. The newest record is then in ring slot 23 &
  // 15 = 7, and the listing walks back from there, wrapping past slot 0 to slot 8.
  for (int k = 0; k < 20; ++k) psp_hle_call(0xDEAD0001);
  psp_hle_call(0xDEAD0003);
  const std::string text = printed([](std::FILE* f) { psp_hle_print_zero_returns(f); });
  EXPECT_NE(text.find("  last 16 firmware calls that returned zero (24 in total), newest first\n"), std::string::npos);
  // The four leading spaces restrict the match to record lines.
  EXPECT_EQ(count_of(text, "    0x"), 16);
  EXPECT_NE(text.find("failures):\n    0xDEAD0003  (unimplemented)\n    0xDEAD0001  zeroFn\n"), std::string::npos);
}

// Calls 1 to 8 print their own line, the ninth prints the closing line and the tenth prints
// nothing. The total is raised before the message is formed, hence "9 so far".
TEST_F(HleRegistry, UnknownNidPrintsEightTimesThenOneFurtherLine) {
  ::testing::internal::CaptureStderr();
  for (int k = 0; k < 10; ++k) psp_hle_call(0xDEAD0BAD);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(count_of(err, "tarrow: unimplemented firmware call 0xDEAD0BAD\n"), 8);
  EXPECT_EQ(count_of(err,
                     "tarrow: further unimplemented firmware calls are counted, not printed -- 9 so far, see "
                     "psp_hle_unimplemented_calls()\n"),
            1);
  EXPECT_EQ(count_of(err, "\n"), 9);  // nothing after the further line
  EXPECT_EQ(psp_hle_unimplemented_calls(), 10u);
  EXPECT_EQ(printed([](std::FILE* f) { psp_hle_print_stats(f, 40); }),
            "firmware calls, busiest first:\n            10  0xDEAD0BAD  (unimplemented)\n");
}

// The by-NID list names every unknown NID in the order of first call, however rarely it was
// called (the busiest list cuts those off), and says nothing of registered ones.
TEST_F(HleRegistry, UnimplementedListNamesEachUnknownNidWithItsCalls) {
  EXPECT_EQ(printed([](std::FILE* f) { psp_hle_print_unimplemented(f); }), "");
  psp_hle_register(0xDEAD0001, "M", "zeroFn", hle_return_zero);
  ::testing::internal::CaptureStderr();
  psp_hle_call(0x8ABADD51);
  for (int k = 0; k < 3; ++k) psp_hle_call(0x17943399);
  psp_hle_call(0xDEAD0001);
  // A repeat raises the count of the existing record, so this NID stays first although the other
  // has more calls.
  psp_hle_call(0x8ABADD51);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(printed([](std::FILE* f) { psp_hle_print_unimplemented(f); }),
            "  unimplemented 0x8ABADD51  2 calls\n"
            "  unimplemented 0x17943399  3 calls\n");
}

TEST_F(HleRegistry, UnknownTableKeepsTheFirstSixtyFourTotalCountsAll) {
  ::testing::internal::CaptureStderr();
  // Offsets 0 to 63 fill the table; the six calls for 64 to 69 reach only the total.
  for (u32 k = 0; k < 70; ++k) psp_hle_call(0xBAD00000 + k);
  psp_hle_call(0xBAD00000 + 69);  // not in the table: only the total grows
  // The last NID that got a place, so its own count rises to 2.
  psp_hle_call(0xBAD00000 + 63);
  ::testing::internal::GetCapturedStderr();
  // 70 first calls and 2 repeats.
  EXPECT_EQ(psp_hle_unimplemented_calls(), 72u);
  const std::string text = printed([](std::FILE* f) { psp_hle_print_stats(f, 100); });
  EXPECT_EQ(count_of(text, "(unimplemented)"), 64);
  EXPECT_EQ(text.find("0xBAD00040"), std::string::npos);  // the 65th distinct NID
  // The only NID with two calls leads; the rest keep their order of first call.
  EXPECT_EQ(text.find("firmware calls, busiest first:\n             2  0xBAD0003F  (unimplemented)\n"
                      "             1  0xBAD00000  (unimplemented)\n             1  0xBAD00001"),
            0u);
  // The by-NID list adds the calls the table could not hold, so its lines sum to the total.
  const std::string list = printed([](std::FILE* f) { psp_hle_print_unimplemented(f); });
  EXPECT_EQ(count_of(list, "  unimplemented 0x"), 64);
  // The table accounts for 65 calls, 64 plus one repeat, which leaves 72 - 65 = 7 for the last
  // line.
  EXPECT_NE(list.find("  unimplemented 0xBAD0003F  2 calls\n  unimplemented (NIDs past the first 64)  7 calls\n"),
            std::string::npos);
}

TEST_F(HleRegistry, StatsSortLargestFirstTiesKeepRegistrationOrder) {
  psp_hle_register(0xDEAD0001, "M", "one", hle_return_one);
  // Before any call the section says so instead of showing an empty list.
  EXPECT_EQ(printed([](std::FILE* f) { psp_hle_print_stats(f, 40); }), "  (no firmware call was made)\n");
  psp_hle_register(0xDEAD0002, "M", "two", hle_return_one);
  psp_hle_register(0xDEAD0003, "M", "three", hle_return_one);
  // Never called, so it must be missing from the list: rows are made only for registered entries
  // with a count above zero.
  psp_hle_register(0xDEAD0004, "M", "never", hle_return_one);
  struct Case {
    u32 nid;
    int calls;
  };
  // 0xDEAD0003 is called before 0xDEAD0001 with the same count, so the expected order can only
  // come from registration, not from call order.
  const Case CASES[] = {{0xDEAD0003, 2}, {0xDEAD0001, 2}, {0xDEAD0002, 5}};
  for (const Case& c : CASES)
    for (int k = 0; k < c.calls; ++k) psp_hle_call(c.nid);
  ::testing::internal::CaptureStderr();
  // Ties at 2 with registered entries and prints after them, because unknown rows are appended
  // last and the sort is stable.
  for (int k = 0; k < 2; ++k) psp_hle_call(0xDEAD0BAD);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(printed([](std::FILE* f) { psp_hle_print_stats(f, 40); }),
            "firmware calls, busiest first:\n"
            "             5  0xDEAD0002  two\n"
            "             2  0xDEAD0001  one\n"
            "             2  0xDEAD0003  three\n"
            "             2  0xDEAD0BAD  (unimplemented)\n");
  EXPECT_EQ(printed([](std::FILE* f) { psp_hle_print_stats(f, 1); }),
            "firmware calls, busiest first:\n             5  0xDEAD0002  two\n");
  // Calls were made, so asking for 0 rows leaves the bare heading, not the "no firmware call"
  // line.
  EXPECT_EQ(printed([](std::FILE* f) { psp_hle_print_stats(f, 0); }), "firmware calls, busiest first:\n");
}

// The announcement comes before the lookup and has no print limit. This NID is not registered
// here, so both calls also go on to the unimplemented path; the 1 in the text counts the other
// entry.
TEST_F(HleRegistry, AllocPartitionMemoryCallIsAnnouncedEveryTime) {
  psp_hle_register(0xDEAD0001, "M", "f", hle_return_one);
  ::testing::internal::CaptureStderr();
  psp_hle_call(0xDEAD0001);
  psp_hle_call(firmware::sceKernelAllocPartitionMemory.nid);
  psp_hle_call(firmware::sceKernelAllocPartitionMemory.nid);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(count_of(err, "psp_hle_call ENTERED for 0x237DBD4F (1 entries registered)\n"), 2);
}

TEST_F(HleRegistry, SharedHandlersSetV0) {
  // Starts from a value neither handler writes, so each check proves a store.
  guest_regs.r[R_V0] = 0x55;
  hle_return_one();
  EXPECT_EQ(guest_regs.r[R_V0], 1u);
  hle_return_zero();
  EXPECT_EQ(guest_regs.r[R_V0], 0u);
}

}  // namespace
