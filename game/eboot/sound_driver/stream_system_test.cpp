// The stream player's set-up: both semaphores, the cleared table, the master volume clamp and
// the order of the steps around the API semaphore.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/sound_driver/stream_system.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"

namespace {

namespace eb = game::eboot;
namespace im = game::imports;

// Runs the stream player's set-up routines with the semaphore imports, memset and
// audio_channels_open faked. Each fake appends a line with its arguments to events, and two of
// them add the current value of a global, so one comparison of the list proves both the calls and
// what had been stored by then. The routines under test run for real and call one another; run()
// passes a0 and returns v0.
class StreamSystemTest : public GuestTest {
 protected:
  std::vector<std::string> events;
  u32 next_uid = 0x100;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    // Uids count up from next_uid, so in the set-up the Atrac semaphore gets 256 and the API
    // semaphore 257, and later events show which one was used.
    fake_hle(im::sceKernelCreateSema::nid, [this] {
      EXPECT_EQ(reg(R_A0), 0x089B243Cu);
      events.push_back("create " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " +
                       std::to_string(reg(R_A3)) + " " + std::to_string(reg(R_T0)));
      reg(R_V0) = next_uid++;
    });
    fake_hle(im::sceKernelWaitSema::nid, [this] {
      events.push_back("wait " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)) + " " +
                       std::to_string(reg(R_A2)));
      // A distinctive code, so the test can tell that the routine passes the import's own v0 back.
      reg(R_V0) = 0x800201A2;
    });
    fake_hle(im::sceKernelSignalSema::nid, [this] {
      // Logging the priority at this moment shows that it is still 0 when the semaphore is
      // released, hence stored afterwards.
      events.push_back("signal " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)) + " prio " +
                       std::to_string(psp_load_u32(STREAM_THREAD_PRIORITY)));
      reg(R_V0) = 0x800201A3;
    });
    fake_fn(eb::memset::address, [this] {
      events.push_back("memset " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)) + " " +
                       std::to_string(reg(R_A2)));
      // The fake really fills the memory, because the set-up test reads the table back word by
      // word.
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
    });
    fake_fn(eb::audio_channels_open::address, [this] {
      // Recording the volume here proves it was set before the channels were opened. The failing
      // result returned next must not stop the set-up.
      events.push_back("channels volume " + std::to_string(psp_load_u32(STREAM_MASTER_VOLUME)));
      reg(R_V0) = 0xFFFFFFFF;
    });
  }
  u32 run(u32 address, u32 a0 = 0) {
    reg(R_A0) = a0;
    call(address);
    return reg(R_V0);
  }
};

TEST_F(StreamSystemTest, MasterVolumeIsClampedAndTheOldOneReturned) {
  struct Case {
    u32 in, stored;
  };
  // Carries the value stored by one case into the next, where it is the expected return value.
  u32 before = 0x55;
  psp_store_u32(STREAM_MASTER_VOLUME, before);
  // The comparison is signed: 0xFFFFFFFB is -5 and 0x80000000 the lowest value, so both give 0,
  // where an unsigned clamp would give 127.
  for (const Case& c : {Case{0xFFFFFFFB, 0}, Case{200, 127}, Case{64, 64}, Case{127, 127}, Case{128, 127},
                        Case{0, 0}, Case{0x80000000, 0}, Case{0x7FFFFFFF, 127}, Case{1, 1}}) {
    EXPECT_EQ(run(eb::stream_set_master_volume::address, c.in), before) << c.in;
    EXPECT_EQ(psp_load_u32(STREAM_MASTER_VOLUME), c.stored) << c.in;
    before = c.stored;
  }
}

TEST_F(StreamSystemTest, SemaphoreRoutinesTakeTheUidWord) {
  constexpr u32 WORD = 0x08C00010;
  EXPECT_EQ(run(eb::sema_create_binary::address, WORD), 0x100u);
  EXPECT_EQ(psp_load_u32(WORD), 0x100u);
  next_uid = 0x80020190;  // a failure is stored as it is
  EXPECT_EQ(run(eb::sema_create_binary::address, WORD), 0x80020190u);
  EXPECT_EQ(psp_load_u32(WORD), 0x80020190u);
  psp_store_u32(WORD, 42);
  EXPECT_EQ(run(eb::sema_wait_one::address, WORD), 0x800201A2u);
  EXPECT_EQ(run(eb::sema_signal_one::address, WORD), 0x800201A3u);
  EXPECT_EQ(events, (std::vector<std::string>{"create 256 1 1 0", "create 256 1 1 0", "wait 42 1 0",
                                              "signal 42 1 prio 0"}));
}

TEST_F(StreamSystemTest, InitSetsUpThePlayerUnderTheApiSemaphore) {
  // 2064 bytes is the size of all four records together, the same count the memset event shows.
  for (u32 i = 0; i < 2064; i += 4) psp_store_u32(MUSIC_STREAMS + i, 0xABABABAB);
  psp_store_u32(STREAM_ERROR_CALLBACK, 0x08886898);
  psp_store_u32(STREAM_MASTER_VOLUME, 3);
  run(eb::stream_system_init::address, 17);
  EXPECT_EQ(psp_load_u32(ATRAC_SEMA), 0x100u);
  EXPECT_EQ(psp_load_u32(STREAM_API_SEMA), 0x101u);
  EXPECT_EQ(events, (std::vector<std::string>{"create 256 1 1 0", "create 256 1 1 0", "wait 257 1 0",
                                              "memset 161534560 0 2064", "channels volume 127",
                                              "signal 257 1 prio 0"}));
  for (u32 i = 0; i < 2064; i += 4) ASSERT_EQ(psp_load_u32(MUSIC_STREAMS + i), 0u) << i;
  EXPECT_EQ(psp_load_u32(STREAM_ERROR_CALLBACK), 0u);
  EXPECT_EQ(psp_load_u32(STREAM_MASTER_VOLUME), 127u);
  EXPECT_EQ(psp_load_u32(STREAM_THREAD_PRIORITY), 17u);
}

}  // namespace
