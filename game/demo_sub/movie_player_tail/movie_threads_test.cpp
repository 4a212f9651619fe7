// The movie player's decoder threads: the video thread's start and loop head with its clock
// limits, the display wait and the picture shown, the catch-up tick, the whole thread run in its
// one frame, and the audio thread's start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/graphics_base/graphics_system.h"
#include "game/kit/guest_test.h"
#include "game_records/demo_sub/movie_player_state.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/demo_sub.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"

namespace {

namespace ds = game::demo_sub;
namespace eb = game::eboot;
namespace im = game::imports;

constexpr u32 PLAYER = 0x09400000, ARGUMENT = 0x09500000, GFX = 0x09600000, FLAG = 0x4D;
constexpr u32 NOT_SET = 0x800201AF;

class MovieThreadsTest : public GuestTest {
 protected:
  std::vector<std::string> seen;
  int stop_after = 1;  // the stop poll reports the stop bit on this call
  int polls = 0;
  u32 decode_s0 = 0, decode_s1 = 0, decode_s2 = 0, decode_s3 = 0, decode_a1 = 0;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(ds::kit_register_module);
    psp_store_u32(ARGUMENT, PLAYER);
    psp_store_u32(GRAPHICS_SYSTEM_PTR, GFX);
    psp_store_u32(PLAYER + MOVIE_PLAYER_STATE_EVENT_FLAG, FLAG);
    psp_store_u32(PLAYER + MOVIE_PLAYER_STATE_VIDEO_STREAM, 0x33);
    auto log = [this](const char* name, int n) {
      return [this, name, n] {
        static const int order[] = {R_A0, R_A1, R_A2, R_A3, R_T0};
        std::string s = name;
        for (int i = 0; i < n; ++i) s += " " + std::to_string(static_cast<s32>(reg(order[i])));
        seen.push_back(s);
        clobber();
        reg(R_V0) = 0;
      };
    };
    fake_hle(im::sceKernelWaitEventFlag::nid, log("wait", 5));
    fake_hle(im::sceKernelClearEventFlag::nid, log("clear", 2));
    fake_hle(im::sceKernelSetEventFlag::nid, log("set", 2));
    fake_hle(im::sceKernelDelayThread::nid, [this] {
      bound();
      seen.push_back("delay " + std::to_string(reg(R_A0)));
      if (count("delay") == 2) psp_store_u32(GFX_VBLANK_IDLE_TICK, 1);
      clobber();
    });
    fake_hle(im::sceDisplaySetFrameBuf::nid, [this] {
      seen.push_back("display " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)) + " " +
                     std::to_string(reg(R_A2)) + " " + std::to_string(reg(R_A3)));
      clobber();
    });
    fake_hle(im::sceKernelPollEventFlag::nid, [this] {
      bound();
      seen.push_back("poll " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)) + " " +
                     std::to_string(reg(R_A2)) + " " + std::to_string(reg(R_A3)));
      clobber();
      reg(R_V0) = ++polls >= stop_after ? 0 : NOT_SET;
    });
    fake_hle(im::sceKernelExitThread::nid, [this] {
      seen.push_back("exit " + std::to_string(reg(R_A0)));
      end_run();
    });
    // The decode step's first call: the registers the loop head hands it.
    fake_hle(im::sceMpegGetAvcAu::nid, [this] {
      decode_s0 = reg(R_S0);
      decode_s1 = reg(R_S1);
      decode_s2 = reg(R_S2);
      decode_s3 = reg(R_S3);
      decode_a1 = reg(R_A1);
      seen.push_back("decode");
      end_run();
    });
  }
  // The firmware keeps none of the argument registers: each call's are set anew.
  void clobber() {
    for (const int r : {R_A0, R_A1, R_A2, R_A3, R_T0, R_V1}) reg(r) = 0xBAD00000u + static_cast<u32>(r);
  }
  // Every loop of the threads polls the flag or waits a pass: a thread that never ends fails.
  void bound() const {
    if (seen.size() > 1000) {
      ADD_FAILURE() << "the thread ran on past 1000 calls";
      end_run();
    }
  }
  size_t count(const std::string& prefix) const {
    size_t n = 0;
    for (const auto& s : seen) n += s.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }
  void clocks(s32 video, s32 audio) {
    psp_store_u32(PLAYER + MOVIE_PLAYER_STATE_VIDEO_CLOCK, static_cast<u32>(video));
    psp_store_u32(PLAYER + MOVIE_PLAYER_STATE_AUDIO_CLOCK, static_cast<u32>(audio));
  }
  void start_video() {
    reg(R_A0) = 4;
    reg(R_A1) = ARGUMENT;
    call_as_thread_start(ds::movie_video_thread::address);
  }
};

TEST_F(MovieThreadsTest, VideoThreadStartsThenStopsAtTheHead) {
  start_video();
  EXPECT_EQ(seen, (std::vector<std::string>{"wait 77 2 0 0 0", "poll 77 8 0 0", "set 77 128", "exit 0"}));
}

TEST_F(MovieThreadsTest, VideoPassByClockDifference) {
  struct Case {
    s32 d;
    u32 pass;
  };
  for (const Case c : {Case{6005, 1}, Case{0, 1}, Case{-6005, 1}, Case{-6006, 2}}) {
    SCOPED_TRACE(c.d);
    seen.clear();
    polls = 0;
    stop_after = 99;
    clocks(c.d, 0);
    start_video();
    EXPECT_EQ(seen, (std::vector<std::string>{"wait 77 2 0 0 0", "poll 77 8 0 0", "wait 77 256 0 0 0",
                                              "clear 77 -257", "decode"}));
    EXPECT_EQ(decode_s2, c.pass);
    EXPECT_EQ(decode_s1, PLAYER);
    EXPECT_EQ(decode_s3, 0u);
    EXPECT_EQ(decode_s0, 0u);
    EXPECT_EQ(decode_a1, 0x33u);
    EXPECT_EQ(psp_load_u32(STACK_TOP - 48 + 44), 0u);  // the decoder's status word
  }
}

TEST_F(MovieThreadsTest, VideoThreadFrameKeepsItsRegisters) {
  u32 sp = 0;
  std::vector<u32> saved;
  fake_hle(im::sceMpegGetAvcAu::nid, [&] {
    sp = reg(R_SP);
    for (u32 off = 12; off <= 28; off += 4) saved.push_back(psp_load_u32(sp + off));
    end_run();
  });
  stop_after = 99;
  reg(R_S0) = 0x50;
  reg(R_S1) = 0x51;
  reg(R_S2) = 0x52;
  reg(R_S3) = 0x53;
  for (u32 off = 12; off <= 28; off += 4) psp_store_u32(STACK_TOP - 48 + off, 0xEEEE);  // a dirty stack
  start_video();
  EXPECT_EQ(sp, STACK_TOP - 48);
  EXPECT_EQ(saved, (std::vector<u32>{0x50, 0x51, 0x52, 0x53, 0}));  // ra: a thread starts with 0
}

TEST_F(MovieThreadsTest, PassDecodesIntoTheBufferOfS3) {
  stop_after = 99;
  reg(R_S1) = PLAYER;
  reg(R_S3) = 0x201;  // buffer 1 in the low byte
  call_as_thread_start(ds::movie_video_loop_reload::address);
  EXPECT_EQ(decode_s0, 0x88000u);
}

TEST_F(MovieThreadsTest, VideoAheadOfTheSoundWaitsForTheNextTick) {
  stop_after = 2;
  clocks(6006, 0);
  start_video();
  EXPECT_EQ(seen, (std::vector<std::string>{"wait 77 2 0 0 0", "poll 77 8 0 0", "wait 77 256 0 0 0", "clear 77 -257",
                                            "poll 77 8 0 0", "set 77 128", "exit 0"}));
}

TEST_F(MovieThreadsTest, PictureShownAfterTheDisplayWait) {
  psp_store_u32(PLAYER + MOVIE_PLAYER_STATE_FRAME_BUFFERS, 0x04012345);
  reg(R_S1) = PLAYER;
  reg(R_S2) = 0x101;  // pass mode 1 in the low byte
  reg(R_S3) = 0x201;  // buffer 1
  call_as_thread_start(ds::movie_video_wait_display::address);
  const u32 buffer = 0x04014000 + 0x88000;  // rounded up to 8 KiB, then picture 1
  EXPECT_EQ(seen, (std::vector<std::string>{"delay 100", "delay 100", "display " + std::to_string(buffer) + " 512 3 1",
                                            "poll 77 8 0 0", "set 77 128", "exit 0"}));
  EXPECT_EQ(psp_load_u8(PLAYER + MOVIE_PLAYER_STATE_SHOWN_BUFFER), 1u);
  EXPECT_EQ(psp_load_u8(GFX + GRAPHICS_SYSTEM_SWAP_SUPPRESSED), 1u);
  EXPECT_EQ(reg(R_S3), 0x200u);  // the low byte flipped
}

TEST_F(MovieThreadsTest, NoWaitWhenTheDisplayIsReady) {
  psp_store_u32(GFX_VBLANK_IDLE_TICK, 5);
  reg(R_S1) = PLAYER;
  reg(R_S2) = 1;
  reg(R_S3) = 0;
  call_as_thread_start(ds::movie_video_wait_display::address);
  EXPECT_EQ(count("delay"), 0u);
  EXPECT_EQ(reg(R_S3), 1u);
}

TEST_F(MovieThreadsTest, CatchUpSetsTheTickAgain) {
  for (u32 v1 : {2u, 0u}) {
    SCOPED_TRACE(v1);
    seen.clear();
    polls = 0;
    reg(R_S1) = PLAYER;
    reg(R_V1) = v1;
    call_as_thread_start(ds::movie_video_after_frame::address);
    EXPECT_EQ(seen, (std::vector<std::string>{"set 77 256", "poll 77 8 0 0", "set 77 128", "exit 0"}));
  }
  seen.clear();
  polls = 0;
  reg(R_S2) = 0x301;  // the pass mode, 1 in the low byte
  call_as_thread_start(ds::movie_video_after_present::address);
  EXPECT_EQ(seen, (std::vector<std::string>{"poll 77 8 0 0", "set 77 128", "exit 0"}));
}

// The thread is one routine: from its start through a picture shown, the next pass and the end
// of the data it runs in the frame it opened, never entering a step as a routine of its own
// (the fixture fails a test whose code enters one with the frame still open).
TEST_F(MovieThreadsTest, WholeVideoThreadRunsInItsOneFrame) {
  constexpr u32 NO_DATA = 0x80618001;
  const u32 frame = STACK_TOP - 48;
  std::vector<u32> sps;
  int units = 0;
  psp_store_u32(GFX_VBLANK_IDLE_TICK, 1);
  psp_store_u32(PLAYER + MOVIE_PLAYER_STATE_FRAME_BUFFERS, 0x04000000);
  psp_store_u32(PLAYER + MOVIE_PLAYER_STATE_VIDEO_AU_PTS, 0xFFFFFFFF);
  clocks(0, 0);
  fake_hle(im::sceMpegGetAvcAu::nid, [&] {
    sps.push_back(reg(R_SP));
    seen.push_back("unit");
    reg(R_V0) = ++units == 1 ? 0 : NO_DATA;  // one picture, then the stream has run out
  });
  fake_hle(im::sceMpegAvcDecode::nid, [&] {
    sps.push_back(reg(R_SP));
    seen.push_back("decode " + std::to_string(psp_load_u32(reg(R_A3))));
    psp_store_u32(reg(R_T0), 1);  // a whole picture came out
    reg(R_V0) = 0;
  });
  fake_hle(im::sceMpegAvcDecodeStop::nid, [&] {
    sps.push_back(reg(R_SP));
    seen.push_back("decode_stop " + std::to_string(psp_load_u32(reg(R_A2))));
    psp_store_u32(reg(R_A3), 0);
    reg(R_V0) = 0;
  });
  // The stop bit never; the all-in bit once asked (the reader has put the whole stream in).
  fake_hle(im::sceKernelPollEventFlag::nid, [this] {
    bound();
    seen.push_back("poll " + std::to_string(reg(R_A1)));
    reg(R_V0) = reg(R_A1) == 4 ? 0 : NOT_SET;
  });
  start_video();
  EXPECT_EQ(seen, (std::vector<std::string>{"wait 77 2 0 0 0", "poll 8", "wait 77 256 0 0 0", "clear 77 -257",
                                            "unit", "decode " + std::to_string(0x04000000),
                                            "display " + std::to_string(0x04000000) + " 512 3 1", "poll 8",
                                            "wait 77 256 0 0 0", "clear 77 -257", "unit", "poll 4",
                                            "decode_stop " + std::to_string(0x04000000 + 0x88000), "set 77 128",
                                            "exit 0"}));
  EXPECT_EQ(sps, (std::vector<u32>{frame, frame, frame, frame}));
  EXPECT_EQ(psp_load_u8(PLAYER + MOVIE_PLAYER_STATE_SHOWN_BUFFER), 0u);  // no last picture recorded
  EXPECT_EQ(psp_load_u32(PLAYER + MOVIE_PLAYER_STATE_VIDEO_CLOCK), 3003u);
}

TEST_F(MovieThreadsTest, AudioThreadStart) {
  u32 s0 = 0, s1 = 0, s2 = 9;
  stop_after = 99;
  fake_hle(im::sceMpegGetAtracAu::nid, [&] {
    s0 = reg(R_S0);
    s1 = reg(R_S1);
    s2 = reg(R_S2);
    end_run();
  });
  reg(R_A0) = 4;
  reg(R_A1) = ARGUMENT;
  reg(R_A2) = 0xBAD2;
  reg(R_A3) = 0xBAD3;
  reg(R_T0) = 0xBAD4;
  call_as_thread_start(ds::movie_audio_thread::address);
  EXPECT_EQ(seen, (std::vector<std::string>{"wait 77 2 0 0 0", "poll 77 8 0 0"}));
  EXPECT_EQ(s0, PLAYER);
  EXPECT_EQ(s1, 1u);
  EXPECT_EQ(s2, 0u);
}

}  // namespace
