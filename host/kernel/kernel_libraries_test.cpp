/*
 * Calls the kernel's small libraries as guest code would, by function id through fw, and checks
 * the returned register, the words left in guest memory and the lines printed. The fixture brings
 * the libraries up again before each test, since locks, settings and ids are kept between calls.
 * Many output words are first filled with a 0xDEAD pattern, so a call that writes nothing cannot
 * pass on a leftover value. Tests that depend on time hold an on_moved_clock and step virtual time
 * by hand, which lets them compare exact microseconds.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/audio/sas.h"
#include "host/core/hle/firmware_imports.h"
#include "host/core/overlay_switch.h"
#include "host/graphics/ge_list.h"
#include "host/kernel/kernel_test_support.h"
#include "host/platform/time.h"
#include "host/kernel/vtimers.h"

namespace {

using namespace kernel_test;


// Output words for calls that also read or fill a record at SCRATCH; 0x400 bytes up, they stay
// clear of it.
constexpr u32 OUT_A = SCRATCH + 0x400;
constexpr u32 OUT_B = SCRATCH + 0x404;
// Start of the 0x200-byte guest block that the copy test fills, copies within and compares.
constexpr u32 DMA = 0x08A00000;
// A guest address that the copy test expects to be refused, as source and as destination.
constexpr u32 UNMAPPED = 0x0B000000;

// Adds the libraries under test to the kernel fixture. SysMem, SAS and GE are not part of
// register_kernel_libraries, so SetUp registers them itself; the fixed-answer test calls functions
// of all three.
class KernelLibraries : public KernelFixture {
 protected:
  void SetUp() override {
    // Must come first: threads and interrupts have to be up before the libraries that build on
    // them.
    KernelFixture::SetUp();
    register_kernel_libraries();
    sysmem_register();
    sas_register();
    ge_register();
  }
};

TEST_F(KernelLibraries, RegistersItsFunctionsAndInstallsTheTick) {
  // Taken after SetUp, so it also counts the functions of the fixture and of SysMem, SAS and GE;
  // only the comparison with the second count matters.
  const int before = psp_hle_entry_count();
  register_kernel_libraries();
  EXPECT_EQ(psp_hle_entry_count(), before);  // a second registration replaces, adds nothing
  // Empties the function table, so that the exact count below covers register_kernel_libraries
  // alone.
  psp_hle_reset();
  register_kernel_libraries();
  // 6 clock + 9 VTimer + 2 Kernel_Library + 10 sceAudio + 10 UtilsForUser + 3 StdioForUser +
  // 6 sceSuspendForUser + 2 LoadExecForUser + 7 ModuleMgrForUser + 11 sceUmdUser + 2 sceImpose +
  // 1 sceDmac + 1 sceRtc
  EXPECT_EQ(psp_hle_entry_count(), 70);
  // Registered again only after the count, because the reset removed it and the lookup below needs
  // it.
  sysmem_register();
  const hle_entry* e = psp_hle_find(firmware::sceKernelSetCompiledSdkVersion500_505.nid);
  ASSERT_NE(e, nullptr);
  EXPECT_STREQ(e->module, "SysMemUserForUser");
  EXPECT_STREQ(e->function, "sceKernelSetCompiledSdkVersion500_505");
  // The service's tick reaches the timers.
  on_moved_clock moved;
  move_clock(5000);
  // The handler leaves 0 in V0, and a single service is expected to run it exactly once.
  psp_register_function(0x08900400, [] { guest_regs.r[R_V0] = 0; });
  const u32 id = fw(firmware::sceKernelCreateVTimer.nid, 0, 0);
  fw(firmware::sceKernelStartVTimer.nid, id);
  vtimer_set(id, 0, 0x08900400, 0);
  // The test compares a difference, so handler runs from before this service do not matter.
  const u64 runs_before = vtimer_handlers_run();
  guest_regs.r[R_SP] = 0x09F00000;
  intr_service();
  EXPECT_EQ(vtimer_handlers_run() - runs_before, 1u);
}

// Checks the split of a 64-bit microsecond clock into whole seconds and the rest, for example
// 3,000,001 into 3 and 1. The last case fails if the high word is dropped: its low word alone is 0
// and would give 0 and 0.
TEST_F(KernelLibraries, ClockConversionsSplitAtSecondBoundaries) {
  struct Case {
    u64 clock;
    u32 seconds, us;
  };
  const Case CASES[] = {
      {0, 0, 0},
      {999999, 0, 999999},
      {1000000, 1, 0},
      {3000001, 3, 1},
      {0x100000000ull, 4294, 967296},  // high word set: 4,294,967,296 us
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.clock);
    psp_store_u32(OUT_A, 0xDEAD0001);
    psp_store_u32(OUT_B, 0xDEAD0002);
    const u32 low = static_cast<u32>(c.clock);
    const u32 high = static_cast<u32>(c.clock >> 32);
    // The wide form takes the clock by value in two arguments, low word first; the plain form
    // below takes the address of the same two words.
    EXPECT_EQ(fw(firmware::sceKernelSysClock2USWide.nid, low, high, OUT_A, OUT_B), 0u);
    EXPECT_EQ(psp_load_u32(OUT_A), c.seconds);
    EXPECT_EQ(psp_load_u32(OUT_B), c.us);

    psp_store_u32(SCRATCH, static_cast<u32>(c.clock));
    psp_store_u32(SCRATCH + 4, static_cast<u32>(c.clock >> 32));
    psp_store_u32(OUT_A, 0xDEAD0001);
    EXPECT_EQ(fw(firmware::sceKernelSysClock2US.nid, SCRATCH, OUT_A, 0), 0u);  // no µs address: only seconds
    EXPECT_EQ(psp_load_u32(OUT_A), c.seconds);
  }
  // OUT_A and OUT_B still hold 4294 and 967296 from the last case, so the zeros below show that
  // both were written.
  EXPECT_EQ(fw(firmware::sceKernelSysClock2US.nid, 0, OUT_A, OUT_B), 0u);  // no clock address reads 0
  EXPECT_EQ(psp_load_u32(OUT_A), 0u);
  EXPECT_EQ(psp_load_u32(OUT_B), 0u);

  // The high word is poisoned because a 32-bit microsecond count must still clear it.
  psp_store_u32(SCRATCH + 4, 0xDEAD0001);
  EXPECT_EQ(fw(firmware::sceKernelUSec2SysClock.nid, 123456, SCRATCH), 0u);
  EXPECT_EQ(psp_load_u32(SCRATCH), 123456u);
  EXPECT_EQ(psp_load_u32(SCRATCH + 4), 0u);
  // The 64-bit result comes back in V0 and V1; fw returns only V0, so V1 is poisoned here and
  // checked separately.
  guest_regs.r[R_V1] = 0xDEAD0001;
  EXPECT_EQ(fw(firmware::sceKernelUSec2SysClockWide.nid, 987654), 987654u);
  EXPECT_EQ(guest_regs.r[R_V1], 0u);
}

TEST_F(KernelLibraries, DmacCopiesAsAMoveAndRefusesUnmappedSpans) {
  struct Case {
    const char* what;
    u32 destination, source, size;
    u32 result;
  };
  // With a destination 4 bytes above the source, a plain ascending byte copy would overwrite bytes
  // 4 to 15 before reading them; the backward case catches a descending copy in the same way. The
  // last case has 8 of its 16 bytes inside RAM and must still be refused whole.
  const Case CASES[] = {
      {"apart", DMA + 0x100, DMA, 16, 0},
      {"overlap, forward", DMA + 4, DMA, 16, 0},
      {"overlap, backward", DMA, DMA + 4, 16, 0},
      {"size 0, even unmapped", UNMAPPED, UNMAPPED, 0, 0},
      {"destination unmapped", UNMAPPED, DMA, 16, KERR_DMAC_UNMAPPED},
      {"source unmapped", DMA, UNMAPPED, 16, KERR_DMAC_UNMAPPED},
      {"source runs past the end of RAM", DMA, RAM_BASE + RAM_SIZE - 8, 16, KERR_DMAC_UNMAPPED},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    std::vector<u8> image(0x200);
    // The values repeat only after 256 bytes and differ by 28 at a distance of 4, so a misplaced
    // copy shows.
    for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<u8>(i * 7 + 1);
    psp_mem_write(DMA, image.data(), image.size());
    std::vector<u8> expected = image;
    // Refused and empty copies leave the image as it was. The check also keeps UNMAPPED - DMA from
    // being used as an index into the vectors.
    if (c.result == 0 && c.size != 0) {
      std::memmove(&expected[c.destination - DMA], &image[c.source - DMA], c.size);
    }
    EXPECT_EQ(fw(firmware::sceDmacMemcpy.nid, c.destination, c.source, c.size), c.result);
    std::vector<u8> after(image.size());
    std::memcpy(after.data(), psp_mem_translate(DMA, after.size()), after.size());
    // The whole block is compared, not just the copied span, so a partial copy before a refusal or
    // a write outside the destination fails too.
    EXPECT_EQ(after, expected);
  }
}

TEST_F(KernelLibraries, VolatileMemoryLocksOnceUntilUnlocked) {
  EXPECT_EQ(fw(firmware::sceKernelVolatileMemLock.nid, 0, OUT_A, OUT_B), 0u);
  EXPECT_EQ(psp_load_u32(OUT_A), VOLATILE_MEM_ADDRESS);
  EXPECT_EQ(psp_load_u32(OUT_B), VOLATILE_MEM_SIZE);
  EXPECT_EQ(fw(firmware::sceKernelVolatileMemLock.nid, 0, OUT_A, OUT_B), KERR_VOLATILE_LOCKED);
  // Null output addresses do not change the answer: the lock is still held from the first call.
  EXPECT_EQ(fw(firmware::sceKernelVolatileMemTryLock.nid, 0, 0, 0), KERR_VOLATILE_LOCKED);
  EXPECT_EQ(fw(firmware::sceKernelVolatileMemUnlock.nid, 0), 0u);
  EXPECT_EQ(fw(firmware::sceKernelVolatileMemTryLock.nid, 0, 0, 0), 0u);
  suspend_reset();  // a bring-up clears the lock
  // Succeeds although the try-lock above was never unlocked, because the reset between them
  // dropped it.
  EXPECT_EQ(fw(firmware::sceKernelVolatileMemLock.nid, 0, 0, 0), 0u);
  // Either out-pointer may be null; the other is still written.
  const struct {
    u32 address_out, size_out;
  } OUTS[] = {{OUT_A, 0}, {0, OUT_B}};
  for (const auto& o : OUTS) {
    // Each round needs a free lock, since the one before it left the lock held.
    suspend_reset();
    psp_store_u32(OUT_A, 0xDEAD0001);
    psp_store_u32(OUT_B, 0xDEAD0002);
    EXPECT_EQ(fw(firmware::sceKernelVolatileMemLock.nid, 0, o.address_out, o.size_out), 0u);
    // The word whose address was passed as 0 must keep its pattern; for {OUT_A, 0}, OUT_B stays
    // 0xDEAD0002.
    EXPECT_EQ(psp_load_u32(OUT_A), o.address_out ? VOLATILE_MEM_ADDRESS : 0xDEAD0001u);
    EXPECT_EQ(psp_load_u32(OUT_B), o.size_out ? VOLATILE_MEM_SIZE : 0xDEAD0002u);
  }
}

// sceUtilityGetSystemParamInt reads these settings (its test sits with the bring-up, which
// connects the two libraries).
TEST_F(KernelLibraries, TheLanguageModeIsKept) {
  // Holds only because SetUp resets the impose settings; another test may have changed them.
  EXPECT_EQ(impose_language(), 1u);  // English until set
  EXPECT_EQ(impose_button_setting(), 1u);
  EXPECT_EQ(fw(firmware::sceImposeSetLanguageMode.nid, 3, 0), 0u);
  EXPECT_EQ(impose_language(), 3u);
  EXPECT_EQ(impose_button_setting(), 0u);
  psp_store_u32(OUT_A, 0xDEAD0001);
  psp_store_u32(OUT_B, 0xDEAD0002);
  EXPECT_EQ(fw(firmware::sceImposeGetLanguageMode.nid, OUT_A, OUT_B), 0u);
  EXPECT_EQ(psp_load_u32(OUT_A), 3u);
  EXPECT_EQ(psp_load_u32(OUT_B), 0u);
  // A second pair of values shows that a later call replaces both settings, rather than only the
  // first call counting.
  EXPECT_EQ(fw(firmware::sceImposeSetLanguageMode.nid, 4, 1), 0u);
  EXPECT_EQ(impose_language(), 4u);
  EXPECT_EQ(impose_button_setting(), 1u);
  // Null output addresses are accepted and still answer 0.
  EXPECT_EQ(fw(firmware::sceImposeGetLanguageMode.nid, 0, 0), 0u);
}

TEST_F(KernelLibraries, FixedAnswers) {
  struct Case {
    u32 nid;
    u32 v0;
  };
  const Case CASES[] = {
      {firmware::sceKernelSuspendDispatchThread.nid, 1},    // sceKernelSuspendDispatchThread
      {firmware::sceKernelResumeDispatchThread.nid, 0},    // sceKernelResumeDispatchThread
      {firmware::sceUmdGetDriveStat.nid, 0x32}, // sceUmdGetDriveStat
      {firmware::sceUmdCheckMedium.nid, 1},    // sceUmdCheckMedium
      {firmware::sceUmdWaitDriveStat.nid, 0},    {firmware::sceUmdWaitDriveStatCB.nid, 0}, {firmware::sceUmdWaitDriveStatWithTimer.nid, 0}, {firmware::sceUmdActivate.nid, 0}, {firmware::sceUmdDeactivate.nid, 0},
      {firmware::sceUmdGetErrorStat.nid, 0},    {firmware::sceUmdRegisterUMDCallBack.nid, 0}, {firmware::sceUmdUnRegisterUMDCallBack.nid, 0}, {firmware::sceKernelDcacheInvalidateRange.nid, 0}, {firmware::sceKernelDcacheWritebackRange.nid, 0},
      {firmware::sceKernelDcacheWritebackInvalidateRange.nid, 0},    {firmware::__sceSasGetOutputmode.nid, 0}, {firmware::sceKernelSetCompiledSdkVersion500_505.nid, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.nid);
    // The arguments are deliberately meaningless: these answers must not depend on them.
    EXPECT_EQ(fw(c.nid, 0xDEAD0001, 0xDEAD0002), c.v0);
  }
  psp_store_u32(SCRATCH, 0xDEAD0001);
  EXPECT_EQ(fw(firmware::sceUmdGetDiscInfo.nid, SCRATCH), 0u);
  EXPECT_EQ(psp_load_u32(SCRATCH), 8u);
  EXPECT_EQ(psp_load_u32(SCRATCH + 4), 16u);
  // The call returns the width set before it, so this first result is ignored; it only gives the
  // next two calls a known starting point. They then return 0x400 and 0x800, each the value of the
  // call before.
  fw(firmware::sceGeEdramSetAddrTranslation.nid, 0x400);  // the width a run starts with
  EXPECT_EQ(fw(firmware::sceGeEdramSetAddrTranslation.nid, 0x800), 0x400u);
  EXPECT_EQ(fw(firmware::sceGeEdramSetAddrTranslation.nid, 0), 0x800u);
}

TEST_F(KernelLibraries, ModuleLoadingIsAnsweredWithoutRunningAnything) {
  testing::internal::CaptureStderr();
  // Ids are handed out by load order, not by descriptor: the first load gets 0x00100001 and the
  // next one more. The expected values assume no load since the bring-up.
  EXPECT_EQ(fw(firmware::sceKernelLoadModuleByID.nid, 7), 0x00100001u);
  EXPECT_EQ(fw(firmware::sceKernelLoadModuleByID.nid, 8), 0x00100002u);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err,
            "skql: sceKernelLoadModuleByID(fd 7): PRX code is not run yet; returning module 0x00100001\n"
            "skql: sceKernelLoadModuleByID(fd 8): PRX code is not run yet; returning module 0x00100002\n");
}

TEST_F(KernelLibraries, LocalTimeFillsTheRecord) {
  // Poisons all 16 bytes of the record: six 16-bit fields from year to second, then a 32-bit word
  // at offset 12.
  for (u32 i = 0; i < 4; ++i) psp_store_u32(SCRATCH + 4 * i, 0xDEAD0001);
  EXPECT_EQ(fw(firmware::sceRtcGetCurrentClockLocalTime.nid, SCRATCH), 0u);
  // The clock follows the wall clock here, so only ranges can be checked. Seconds may reach 60,
  // which leaves room for a leap second.
  EXPECT_GE(psp_load_u16(SCRATCH), 2024u);
  EXPECT_GE(psp_load_u16(SCRATCH + 2), 1u);
  EXPECT_LE(psp_load_u16(SCRATCH + 2), 12u);
  EXPECT_GE(psp_load_u16(SCRATCH + 4), 1u);
  EXPECT_LE(psp_load_u16(SCRATCH + 4), 31u);
  EXPECT_LE(psp_load_u16(SCRATCH + 6), 23u);
  EXPECT_LE(psp_load_u16(SCRATCH + 8), 59u);
  EXPECT_LE(psp_load_u16(SCRATCH + 10), 60u);
  EXPECT_EQ(psp_load_u32(SCRATCH + 12), 0u);
  EXPECT_EQ(fw(firmware::sceRtcGetCurrentClockLocalTime.nid, 0), 0u);
}

// The local time and the libc times are those of the system time, not of the host's wall clock:
// forty days on in virtual time, they are forty days on.
TEST_F(KernelLibraries, TheRtcAndTheLibcTimesReadTheSystemTime) {
  register_kernel_libraries();
  on_moved_clock moved;
  // Forty days alone would leave the time of day equal to the host's; the extra 3 h 25 min 7 s
  // moves the hour, minute and second as well.
  move_clock((40ull * 86400 + 3 * 3600 + 25 * 60 + 7) * 1000000);
  const platform::local_time want = platform::local_time_at(kernel_system_time_us());
  const platform::local_time host = platform::local_time_now();
  // If both dates were equal, the checks below could not tell the system time from the host's
  // clock, so the test stops here.
  ASSERT_FALSE(want.year == host.year && want.month == host.month && want.day == host.day);
  for (u32 i = 0; i < 4; ++i) psp_store_u32(SCRATCH + 4 * i, 0xDEAD0001);
  EXPECT_EQ(fw(firmware::sceRtcGetCurrentClockLocalTime.nid, SCRATCH), 0u);
  const int fields[] = {want.year, want.month, want.day, want.hour, want.minute, want.second};
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(psp_load_u16(SCRATCH + 2 * i), static_cast<u32>(fields[i])) << i;
  // Whole seconds, rounded down, as both libc calls are expected to report them.
  const u32 seconds = static_cast<u32>(kernel_system_time_us() / 1000000);
  EXPECT_EQ(fw(firmware::sceKernelLibcTime.nid, 0), seconds);
  psp_store_u32(SCRATCH, 0xDEAD0002);
  EXPECT_EQ(fw(firmware::sceKernelLibcGettimeofday.nid, SCRATCH, 0), 0u);
  EXPECT_EQ(psp_load_u32(SCRATCH), seconds);
}

// SKQL_CLOCK_START for one test: the kernel re-read with it set, and without it at the end, so
// that the next test's clock is the wall clock again.
struct clock_start_env {
  explicit clock_start_env(const char* value) {
    // Set before threadman_init, which reads the setting; in the other order the kernel would
    // start without it.
    setenv("SKQL_CLOCK_START", value, 1);
    threadman_init();
  }
  ~clock_start_env() {
    // Removed before the kernel is initialised again, for the same reason as in the constructor.
    unsetenv("SKQL_CLOCK_START");
    threadman_init();
  }
  // Not copyable: a copy's destructor would drop the setting and restart the kernel in the middle
  // of a test.
  clock_start_env(const clock_start_env&) = delete;
  clock_start_env& operator=(const clock_start_env&) = delete;
};

// Reads the guest's local time as year, month, day, hour, minute and second, overwriting the
// record at SCRATCH. It uses EXPECT rather than ASSERT because a function that returns a value
// cannot hold a fatal assertion.
std::vector<u32> rtc_fields() {
  EXPECT_EQ(fw(firmware::sceRtcGetCurrentClockLocalTime.nid, SCRATCH), 0u);
  std::vector<u32> fields;
  for (u32 i = 0; i < 6; ++i) fields.push_back(psp_load_u16(SCRATCH + 2 * i));
  return fields;
}

// The guest's clock shows the local date-time given at its first read, whatever the host's zone
// and however long the run went before it (a slow disc's reads), and goes on in virtual time from
// there: 45 s later it is the next year's first quarter minute.
TEST_F(KernelLibraries, TheClockStartSettingStartsTheGuestsClockThereAtItsFirstRead) {
  register_kernel_libraries();
  u64 at = 0;
  // Converts the same local date-time in the host's own zone, so the microsecond comparisons below
  // hold in any zone.
  ASSERT_TRUE(platform::wall_clock_us_at({2031, 12, 31, 23, 59, 30}, &at));
  const auto system_time_wide = [] {
    // V1 is cleared before the call, so a stale high word cannot pass for part of the result.
    guest_regs.r[R_V1] = 0;
    fw(firmware::sceKernelGetSystemTimeWide.nid);
    return guest_regs.r[R_V0] | static_cast<u64>(guest_regs.r[R_V1]) << 32;
  };
  // Each way the guest reads its clock, taken as the first read after virtual time went on.
  const struct {
    const char* first;
    u64 before_us;
    u64 (*read_us)();
  } firsts[] = {
      {"local time", 0, nullptr},
      {"local time", 7'300'000, nullptr},
      {"libc time", 3'000'000, [] { return u64{fw(firmware::sceKernelLibcTime.nid, 0)} * 1000000; }},
      {"system time", 1'500'000, [] {
         guest_regs.r[R_V1] = 0;
         fw(firmware::sceKernelGetSystemTimeWide.nid);
         return guest_regs.r[R_V0] | static_cast<u64>(guest_regs.r[R_V1]) << 32;
       }},
  };
  // Each case builds its own clock_start_env, which initialises the kernel again and so makes the
  // next read a first read. A null read_us stands for the local-time call, checked by its fields.
  for (const auto& c : firsts) {
    SCOPED_TRACE(testing::Message() << c.first << " after " << c.before_us << " us");
    on_moved_clock moved;
    // Capturing starts before the setting is applied, because the constructor is what would print
    // a refusal.
    testing::internal::CaptureStderr();
    clock_start_env start("2031-12-31T23:59:30");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // Time spent before the first read must not show: after 7.3 s the local time still reads
    // 23:59:30.
    move_clock(c.before_us);
    if (c.read_us) {
      // Exact even for the libc time, which only has whole seconds, because the start itself falls
      // on a whole second.
      EXPECT_EQ(c.read_us(), at);
    } else {
      EXPECT_EQ(rtc_fields(), (std::vector<u32>{2031, 12, 31, 23, 59, 30}));
    }
    // The moment is the first read's: a read 15 s later shows 15 s more.
    move_clock(15ull * 1000000);
    EXPECT_EQ(kernel_system_time_us(), at + 15ull * 1000000);
    // Together with the 15 s above this makes 45 s: 23:59:30 becomes 00:00:15 on the first day of
    // 2032.
    move_clock(30ull * 1000000);
    EXPECT_EQ(rtc_fields(), (std::vector<u32>{2032, 1, 1, 0, 0, 15}));
    EXPECT_EQ(system_time_wide(), at + 45ull * 1000000);
    EXPECT_EQ(fw(firmware::sceKernelLibcTime.nid, 0), static_cast<u32>(at / 1000000 + 45));
  }
}

// A value of another form, or a date-time no clock shows, is refused in one line and the clock
// starts at the wall clock.
TEST_F(KernelLibraries, AClockStartThatIsNoLocalDateTimeIsRefusedAloud) {
  register_kernel_libraries();
  on_moved_clock moved;
  const char* const refused[] = {
      "2031-12-31 23:59:30",   // a space for the T
      "2031-12-31T23:59",      // no seconds
      "2031-12-31T23:59:30Z",  // a zone after it
      "+031-12-31T23:59:30",   // a sign
      "x031-12-31T23:59:30",   // a letter for a digit
      "1956816000",            // seconds since 1970
      "2031-02-30T00:00:00",   // no such day
      "2031-13-01T00:00:00",   // no such month
      "2031-12-31T24:00:00",   // no such hour
      "2031-12-31T23:60:00",   // no such minute
      "1960-01-01T00:00:00",   // before 1970
  };
  for (const char* value : refused) {
    SCOPED_TRACE(value);
    // The kernel takes its start from the wall clock while start is constructed, so that moment
    // must lie between before and after.
    const u64 before = platform::wall_clock_us();
    testing::internal::CaptureStderr();
    clock_start_env start(value);
    const std::string err = testing::internal::GetCapturedStderr();
    const u64 after = platform::wall_clock_us();
    EXPECT_EQ(err, std::string("kernel: SKQL_CLOCK_START=\"") + value +
                       "\" is not YYYY-MM-DDTHH:MM:SS (a local date-time from 1970 on): the guest's clock starts at the "
                       "wall clock\n");
    EXPECT_GE(kernel_system_time_us(), before);
    // This read comes later than after, yet cannot exceed it: under on_moved_clock, virtual time
    // stands still until it is moved.
    EXPECT_LE(kernel_system_time_us(), after);
  }
}

// Global because the overlay table takes a plain function pointer, which cannot carry a counter of
// its own.
int s_switched = 0;
void count_switch() { ++s_switched; }

TEST_F(KernelLibraries, InvalidatingTheInstructionCacheSwitchesTheOverlays) {
  constexpr u32 SLOT = 0x09A5F200;
  s_switched = 0;
  // A header followed by 0x40 bytes of filler; the same 0x40 is stored in the header's fourth
  // word.
  std::vector<u8> image(OVERLAY_HEADER_SIZE + 0x40, 0x5A);
  const u32 header[] = {OVERLAY_MAGIC, 0, 0, 0x40, 0};
  std::memcpy(image.data(), header, sizeof header);
  psp_mem_write(SLOT, image.data(), image.size());
  // The hash covers header and filler, so it has to be taken after the header is copied in, and
  // the bytes in guest memory must be the same ones.
  const overlay_table_entry table[] = {{fnv1a32(image.data(), image.size()), SLOT, "game_task.ovl", count_switch}};
  overlay_set_table(table, 1);
  // The guest's slot table must point at the image before the invalidation below, which is what
  // leads to the switch.
  psp_store_u32(OVERLAY_SLOT_TABLE + 4, SLOT);
  psp_store_u32(OVERLAY_SLOT_TABLE + 8, SLOT + 0x1000);
  // Both streams are captured only to keep the switch's output out of the test log; their text is
  // not checked.
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  EXPECT_EQ(fw(firmware::sceKernelIcacheInvalidateAll.nid), 0u);
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(s_switched, 1);
  // Empties the overlay table, since the array ends with this test and later ones must not find
  // its entry.
  overlay_set_table(nullptr, 0);
}

}  // namespace
