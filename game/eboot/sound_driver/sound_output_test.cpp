// The sound output: the start with its filter block and failures, the thread's passes (paused,
// rendering, filtering, the tick and the end flags), the nested pause and resume, the openers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/sound_driver/sound_filter.h"
#include "game/eboot/sound_driver/sound_output_words.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"

namespace {

namespace eb = game::eboot;
namespace im = game::imports;

// Runs the output thread, its start, pause and resume, and the openers against fakes of the calls
// they make, checking both the guest memory left behind and the exact order of calls. SetUp
// installs fakes that append a text line to one shared log. The run helper clears that log, so
// each expectation covers a single routine. Tests steer the fakes through the result fields, the
// queue of rest lengths and the pass countdown, which ends the thread's otherwise endless loop by
// raising the stop request.
class SoundOutputTest : public GuestTest {
 protected:
  std::vector<std::string> log;
  // Positive when read as signed, so creation succeeds by default; the start takes only a negative
  // result as a failed creation, but any non-zero result as a failed thread start.
  u32 create_result = 0x4000077, start_result = 0;
  // Successive answers of the rest-length fake, taken from the front; once the queue is empty the
  // answer is 0, so a drain ends at its first poll.
  std::vector<u32> rests;
  int passes = 1;  // outputs before the stop request

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    // These fakes never write v0, so the 0 an opener places there before calling its set-up
    // survives and counts as success.
    auto logged = [this](const char* name, int args) {
      return [this, name, args] {
        std::string s = name;
        const int r[] = {R_A0, R_A1, R_A2, R_A3};
        for (int i = 0; i < args; ++i) s += " " + std::to_string(reg(r[i]));
        log.push_back(s);
      };
    };
    fake_fn(eb::audio_channel_set_length::address, logged("length", 2));
    fake_fn(eb::audio_channel_set_volume::address, logged("volume", 3));
    fake_fn(eb::audio_channel_set_format::address, logged("format", 2));
    fake_fn(eb::sas_voice_slots_apply_all::address, logged("apply", 0));
    fake_fn(eb::output_filter_params_default::address, [this] {
      // Every word gets the same marker, so the set-filter fake can tell which words the start
      // replaced afterwards. The 21 words take 84 bytes from sp+16 and end at sp+100, below the
      // saved registers that begin at sp+112.
      for (u32 i = 0; i < 21; ++i) psp_store_u32(reg(R_A0) + 4 * i, 0x00800000);
    });
    fake_fn(eb::output_set_filter::address, [this] {
      std::string s = "set filter";
      for (u32 i = 0; i < 21; ++i) {
        const u32 w = psp_load_u32(reg(R_A0) + 4 * i);
        // Only words that differ from the marker are logged, as index=value.
        if (w != 0x00800000) s += " " + std::to_string(i) + "=" + std::to_string(w);
      }
      log.push_back(s);
    });
    fake_fn(eb::printf::address, [this] {
      // Only the two failure texts take a code; for the other lines a1 is a leftover and is kept
      // out of the log.
      const bool with_code = reg(R_A0) == 0x089B2554 || reg(R_A0) == 0x089B2570;
      log.push_back("printf " + std::to_string(reg(R_A0)) + (with_code ? " " + std::to_string(reg(R_A1)) : ""));
    });
    fake_fn(eb::audio_channels_reserve::address, logged("reserve", 0));
    fake_fn(eb::sas_init_256::address, logged("sas init", 0));
    fake_hle(im::sceKernelCreateThread::nid, [this] {
      log.push_back("create " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " +
                    std::to_string(reg(R_A3)) + " " + std::to_string(reg(R_T0)) + " " + std::to_string(reg(R_T1)));
      reg(R_V0) = create_result;
    });
    fake_hle(im::sceKernelStartThread::nid, [this] {
      log.push_back("start " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)));
      reg(R_V0) = start_result;
    });
    fake_fn(eb::audio_channel_rest_length::address, [this] {
      reg(R_V0) = rests.empty() ? 0 : rests.front();
      if (!rests.empty()) rests.erase(rests.begin());
      log.push_back("rest " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_V0)));
    });
    fake_hle(im::sceKernelDelayThread::nid, [this] {
      log.push_back("delay " + std::to_string(reg(R_A0)));
      // Delays count down too, so a thread that stays paused and never reaches an output still
      // gets its stop request. The test is for exactly 0, so later delays in the drain change
      // nothing.
      if (--passes == 0) psp_store_u32(OUTPUT_STOP_REQUEST, 1);
    });
    fake_hle(im::sceKernelExitThread::nid, [this] {
      log.push_back("exit");
      // Thread exit does not return on the console, so the run ends here instead of going on to
      // the frame's return.
      end_run();
    });
    fake_fn(eb::sas_render::address, [this] {
      log.push_back("render " + std::to_string(reg(R_A0) - OUTPUT_BUFFERS));
      // 512 halfwords are 256 stereo frames, or 1024 bytes: exactly one buffer, which is why the
      // second one appears in the log at offset 1024.
      for (u32 i = 0; i < 512; ++i) psp_store_u16(reg(R_A0) + 2 * i, 100);
    });
    // Derived from the tick so that a test can see whether the flags are read before or after the
    // tick is counted.
    fake_fn(eb::sas_end_flags_read::address, [this] { reg(R_V0) = 0x30 + psp_load_u32(SOUND_TICK); });
    fake_fn(eb::audio_channel_output::address, [this] {
      log.push_back("output " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " +
                    std::to_string(reg(R_A3) - OUTPUT_BUFFERS));
      if (--passes == 0) psp_store_u32(OUTPUT_STOP_REQUEST, 1);
    });
    // A distinct value per word shows where each copied word came from: word 13 holds 0x10D, which
    // is 269.
    for (u32 i = 0; i < 21; ++i) psp_store_u32(OUTPUT_FILTER_PARAMS + 4 * i, 0x100 + i);
  }
  u32 run(u32 function, u32 a0 = 0, u32 a1 = 0) {
    log.clear();
    reg(R_A0) = a0;
    reg(R_A1) = a1;
    call(function);
    return reg(R_V0);
  }
};

TEST_F(SoundOutputTest, StartSetsUpAndStartsTheThread) {
  psp_store_u8(SOUND_DRIVER_MODE_BYTE, 3);
  psp_store_u32(SOUND_DRIVER_FLAG_B, 9);
  psp_store_u32(SOUND_TICK, 5);
  // Word 14 shows 269 and not its own 270, because the start fills it from entry 13.
  const std::string filter = "set filter 1=257 2=258 3=259 4=260 5=261 6=262 7=263 13=269 14=269";
  EXPECT_EQ(run(eb::sound_output_start::address, 17, 2), create_result);
  EXPECT_EQ(log, (std::vector<std::string>{filter, "create " + std::to_string(0x089B2530) + " " + std::to_string(0x088A356C) + " 17 4096 0 0",
                                           "reserve", "sas init", "length 2 256", "volume 2 32768 32768", "format 2 0",
                                           "start " + std::to_string(create_result) + " 0 0"}));
  EXPECT_EQ(psp_load_u8(SOUND_DRIVER_MODE_BYTE), 0u);
  EXPECT_EQ(psp_load_u32(SOUND_DRIVER_FLAG_B), 0u);
  EXPECT_EQ(psp_load_u32(OUTPUT_CHANNEL), 2u);
  EXPECT_EQ(psp_load_u32(OUTPUT_THREAD_ID), create_result);
  EXPECT_EQ(psp_load_u32(SOUND_TICK), 0u);
  EXPECT_EQ(psp_load_u32(SAS_END_FLAGS), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(AUDIO_CHANNELS_OPEN_COUNT), 1u);
  EXPECT_EQ(psp_load_u32(SAS_OPEN_COUNT), 1u);
  // A bad channel: the filter still, nothing else.
  for (const u32 channel : {3u, 0xFFFFFFFFu}) {
    // Set again so that the clearing can be seen on the rejected path as well; the channel is
    // checked only after the filter has been set up.
    psp_store_u8(SOUND_DRIVER_MODE_BYTE, 1);
    EXPECT_EQ(run(eb::sound_output_start::address, 17, channel), 0xFFFFFFFFu);
    EXPECT_EQ(log, (std::vector<std::string>{filter}));
    EXPECT_EQ(psp_load_u8(SOUND_DRIVER_MODE_BYTE), 0u);
  }
  // Creation and start failures print with the code.
  create_result = 0x80020190;
  EXPECT_EQ(run(eb::sound_output_start::address, 17, 0), 0xFFFFFFFFu);
  EXPECT_EQ(std::vector<std::string>(log.end() - 3, log.end()),
            (std::vector<std::string>{"printf " + std::to_string(0x089B2544), "printf " + std::to_string(0x089B254C),
                                      "printf " + std::to_string(0x089B2554) + " " + std::to_string(0x80020190u)}));
  // The result is stored before it is tested, so the id word holds the error code after a failed
  // creation.
  EXPECT_EQ(psp_load_u32(OUTPUT_THREAD_ID), 0x80020190u);
  create_result = 8;
  start_result = 0x80020197;
  psp_store_u32(SOUND_TICK, 5);
  EXPECT_EQ(run(eb::sound_output_start::address, 17, 1), 0xFFFFFFFFu);
  EXPECT_EQ(log.back(), "printf " + std::to_string(0x089B2570) + " " + std::to_string(0x80020197u));
  // The tick is reset only after the thread has started successfully, so the 5 stays.
  EXPECT_EQ(psp_load_u32(SOUND_TICK), 5u);
  EXPECT_EQ(psp_load_u32(AUDIO_CHANNELS_OPEN_COUNT), 2u);  // opened again (not after the failed creation)
}

TEST_F(SoundOutputTest, ThreadPassesAlternateBuffersAndCountTheTick) {
  psp_store_u32(OUTPUT_CHANNEL, 1);
  // The word a paused pass reads for its delay, in microseconds: 5 ms here.
  psp_store_u32(0x089B258C, 5000);
  psp_store_u32(OUTPUT_PAUSE_DEPTH, 1);
  passes = 4;  // one paused pass (its delay counts), then three outputs
  // The first delay un-pauses.
  fake_hle(im::sceKernelDelayThread::nid, [this] {
    log.push_back("delay " + std::to_string(reg(R_A0)));
    psp_store_u32(OUTPUT_PAUSE_DEPTH, 0);
    // No stop request is raised here, so the output fake must bring the count to 0: 4 becomes 3 at
    // the paused pass, then 2, 1 and 0 at the three outputs.
    --passes;
  });
  rests = {5, 0};
  run(eb::sound_output_thread::address);
  // The paused pass still applies the voices' changes but leaves the buffer index alone, so
  // rendering begins at offset 0 and then alternates.
  EXPECT_EQ(log, (std::vector<std::string>{"apply", "delay 5000", "apply", "render 0", "output 1 32768 32768 0", "apply", "render 1024",
                                           "output 1 32768 32768 1024", "apply", "render 0", "output 1 32768 32768 0", "rest 0 5",
                                           "delay 1000", "rest 0 0", "exit"}));
  EXPECT_EQ(psp_load_u32(SOUND_TICK), 3u);
  // The third pass reads the flags while the tick is still 2, then counts it to 3.
  EXPECT_EQ(psp_load_u32(SAS_END_FLAGS), 0x30u + 2);
  EXPECT_EQ(psp_load_u16(OUTPUT_BUFFERS), 100u);  // unfiltered
  // A stop request before the first pass: only the drain.
  psp_store_u32(OUTPUT_STOP_REQUEST, 1);
  run(eb::sound_output_thread::address);
  EXPECT_EQ(log, (std::vector<std::string>{"rest 0 0", "exit"}));
}

TEST_F(SoundOutputTest, OutputFilterWhenSwitchedOn) {
  psp_store_u8(SOUND_DRIVER_MODE_BYTE, 1);
  // SetUp's small integers would read as floats of almost zero, so the fields this test depends on
  // get real values.
  sound_filter::store_f(OUTPUT_FILTER_PARAMS + FILTER_PARAMS_GAIN, 1.0f);
  sound_filter::store_f(OUTPUT_FILTER_PARAMS + FILTER_PARAMS_CLAMP_UPPER, 150.0f);
  sound_filter::store_f(OUTPUT_FILTER_PARAMS + FILTER_PARAMS_CLAMP_LOWER, -150.0f);
  sound_filter::store_f(OUTPUT_FILTER_PARAMS + FILTER_PARAMS_WINDOW_TOP, 1e9f);
  sound_filter::store_f(OUTPUT_FILTER_PARAMS + FILTER_PARAMS_WINDOW_BOTTOM, -1e9f);
  sound_filter::store_f(OUTPUT_FILTER_PARAMS + FILTER_PARAMS_COEFFICIENT_MAX, 1.0f);
  for (u32 j = 0; j < 4; ++j) sound_filter::store_f(OUTPUT_FILTER_STATE + FILTER_STATE_COEFFICIENTS + 4 * j, 1.0f);
  passes = 1;
  run(eb::sound_output_thread::address);
  EXPECT_EQ(psp_load_u16(OUTPUT_BUFFERS), 100u);      // no history yet
  // Byte 8 is the left sample of the third frame, the fifth halfword in the buffer.
  EXPECT_EQ(psp_load_u16(OUTPUT_BUFFERS + 8), 150u);  // 100 + 100, clamped
}

TEST_F(SoundOutputTest, PausesNestAndOpenersCount) {
  psp_store_u32(OUTPUT_CHANNEL, 1);
  rests = {3, 0};
  run(eb::sound_output_pause::address);
  // The poll goes to channel 0 although the output channel is 1.
  EXPECT_EQ(log, (std::vector<std::string>{"rest 0 3", "delay 1000", "rest 0 0"}));
  run(eb::sound_output_pause::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u32(OUTPUT_PAUSE_DEPTH), 2u);
  run(eb::sound_output_resume::address);
  // Resume tests the depth before lowering it, so going from 2 to 1 programs nothing; the next
  // call finds 1 and does.
  EXPECT_TRUE(log.empty());
  run(eb::sound_output_resume::address);
  EXPECT_EQ(log, (std::vector<std::string>{"length 1 256", "volume 1 32768 32768", "format 1 0"}));
  EXPECT_EQ(psp_load_u32(OUTPUT_PAUSE_DEPTH), 0u);
  run(eb::sound_output_resume::address);
  EXPECT_EQ(psp_load_u32(OUTPUT_PAUSE_DEPTH), 0xFFFFFFFFu);
  run(eb::sound_output_pause::address);
  // This pause only brings -1 back to 0, and the drain runs only when the new depth is 1.
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u32(OUTPUT_PAUSE_DEPTH), 0u);
  // The openers: a failing set-up leaves the count; later calls only count.
  fake_fn(eb::audio_channels_reserve::address, [this] { reg(R_V0) = 1; });
  // The opener returns its own code in place of the set-up's 1.
  EXPECT_EQ(run(eb::audio_channels_open::address), 0x80000014u);
  EXPECT_EQ(psp_load_u32(AUDIO_CHANNELS_OPEN_COUNT), 0u);
  fake_fn(eb::audio_channels_reserve::address, [this] { reg(R_V0) = 0; });
  EXPECT_EQ(run(eb::audio_channels_open::address), 0u);
  fake_fn(eb::audio_channels_reserve::address, [this] { reg(R_V0) = 1; });
  // With the count already 1 the failing set-up is not called, so the open succeeds.
  EXPECT_EQ(run(eb::audio_channels_open::address), 0u);
  EXPECT_EQ(psp_load_u32(AUDIO_CHANNELS_OPEN_COUNT), 2u);
  fake_fn(eb::sas_init_256::address, [this] { reg(R_V0) = 0x80420101; });
  EXPECT_EQ(run(eb::sas_open::address), 0x80000016u);
  EXPECT_EQ(psp_load_u32(SAS_OPEN_COUNT), 0u);
  fake_fn(eb::sas_init_256::address, [this] { reg(R_V0) = 0; });
  // The failed attempt left the count at 0, so this call runs the set-up again.
  EXPECT_EQ(run(eb::sas_open::address), 0u);
  EXPECT_EQ(psp_load_u32(SAS_OPEN_COUNT), 1u);
}

}  // namespace
