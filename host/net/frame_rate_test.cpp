// The frame-rate rule with and without a room (a scripted hub tells the room's rate), the
// timing-word rewrite on guest memory, and the alternate bits.
#include "host/net/frame_rate.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "host/core/game_hooks.h"
#include "host/core/guest_memory.h"
#include "host/net/relay_link_test_fixture.h"

namespace {

using namespace link_test;

void set_env(const char* value) {
  if (value) {
    setenv("SKQL_FPS", value, 1);
  } else {
    unsetenv("SKQL_FPS");
  }
  // Without the reset, the rate cached by an earlier reading would hide the new value.
  fps_reset();
}

TEST(FrameRate, WantedRateFromTheEnvironmentAndTheToggle) {
  struct env_case {
    const char* value;
    int want;
  };
  // "59" and "60" sit on either side of the threshold; "60fps" passes because parsing stops at the
  // first non-digit.
  const env_case CASES[] = {{nullptr, 30}, {"60", 60}, {"75", 60}, {"59", 30}, {"abc", 30}, {"60fps", 60}, {"", 30}};
  for (const env_case& c : CASES) {
    SCOPED_TRACE(c.value ? c.value : "unset");
    set_env(c.value);
    EXPECT_EQ(fps_current(), c.want);
    EXPECT_EQ(fps_effective(), c.want);  // no room
    // Valid only after the fps_effective() call above, which sets the flag; fps_current() leaves
    // it alone.
    EXPECT_EQ(fps60_enabled(), c.want >= 60);
  }
  struct set_case {
    int rate, want;
  };
  // fps_set() overwrites the cached rate, so the environment plays no part in these cases.
  for (const set_case c : {set_case{45, 30}, {61, 60}, {60, 60}, {59, 30}, {-1, 30}, {1000, 60}}) {
    fps_set(c.rate);
    EXPECT_EQ(fps_current(), c.want) << c.rate;
  }
  set_env(nullptr);
}

u32 bits(float f) {
  u32 u;
  std::memcpy(&u, &f, 4);
  return u;
}

TEST(FrameRate, TimingWordsFollowTheEffectiveRate) {
  ASSERT_EQ(psp_mem_init(), 0);
  struct words_case {
    const char* name;
    const char* env;
    float in[3];
    float out[3];
  };
  // Rows with one word off differ from a full triple only in the last word, so a check that
  // stopped early would rewrite them.
  const words_case CASES[] = {
      {"30: the 60 triple becomes the 30 one", nullptr, {1.0f, 1.5f, 2.0f}, {2.0f, 3.0f, 4.0f}},
      {"60: the 30 triple becomes the 60 one", "60", {2.0f, 3.0f, 4.0f}, {1.0f, 1.5f, 2.0f}},
      {"30: the 30 triple stays", nullptr, {2.0f, 3.0f, 4.0f}, {2.0f, 3.0f, 4.0f}},
      {"60: 2, 3, 5 is never rewritten", "60", {2.0f, 3.0f, 5.0f}, {2.0f, 3.0f, 5.0f}},
      {"30: 2, 3, 5 is never rewritten", nullptr, {2.0f, 3.0f, 5.0f}, {2.0f, 3.0f, 5.0f}},
      {"30: a 60 triple with one word off stays", nullptr, {1.0f, 1.5f, 2.5f}, {1.0f, 1.5f, 2.5f}},
      {"60: zeros (overlay not loaded) stay", "60", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
  };
  for (const words_case& c : CASES) {
    SCOPED_TRACE(c.name);
    set_env(c.env);
    for (u32 i = 0; i < 3; ++i) psp_store_u32(FPS_TIMING_WORDS + 4 * i, bits(c.in[i]));
    // Offset 12 is just past the third word (4 * 3), so a loop running one step too far would
    // overwrite this marker.
    psp_store_u32(FPS_TIMING_WORDS + 12, 0xDEAD0001);  // the word after the three
    fps_patch_game_timing();
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u32(FPS_TIMING_WORDS + 4 * i), bits(c.out[i])) << i;
    EXPECT_EQ(psp_load_u32(FPS_TIMING_WORDS + 12), 0xDEAD0001u);
  }
  set_env(nullptr);
}

class FrameRateRoom : public LinkTest {};

TEST_F(FrameRateRoom, InARoomSixtyOnlyWhenTheRoomRunsAtSixty) {
  ASSERT_EQ(psp_mem_init(), 0);
  link_set_fps(30);  // whatever an earlier test left; choosing the rate tells the link again
  // This only clears the cached rate; the link still holds 30 until the next reading.
  set_env("60");
  // This first reading also passes 60 to the link, and it has to happen before the connection for
  // the hub to be sent 60 below.
  EXPECT_EQ(fps_effective(), 60);
  EXPECT_TRUE(fps60_enabled());
  scripted_hub h;
  ASSERT_EQ(connect_scripted(h, 0), 0);
  test_frame f;
  ASSERT_TRUE(h.recv_type(RELAY_FPS_WANTED, &f));  // the wanted rate goes after the join
  ASSERT_EQ(f.payload.size(), 1u);
  EXPECT_EQ(f.payload[0], 60);
  EXPECT_EQ(fps_effective(), 30);  // not announced yet
  EXPECT_FALSE(fps60_enabled());
  auto announce = [&](u8 rate, const char* holder) {
    // The rate is byte 0 and the holder's name fills the other 128; copying at most 127 characters
    // into the zeroed array keeps the name terminated.
    u8 p[129] = {rate};
    std::strncpy(reinterpret_cast<char*>(p + 1), holder, 127);
    ASSERT_TRUE(h.send(RELAY_FPS_ROOM, p, sizeof p));
    ASSERT_TRUE(h.barrier());
  };
  announce(30, "slow");
  EXPECT_EQ(fps_current(), 60);
  EXPECT_EQ(fps_effective(), 30);
  // Yields 1.0, 1.5 and 2.0, the 60 triple; these values are exact in binary, so the bitwise
  // comparison matches.
  for (u32 i = 0; i < 3; ++i) psp_store_u32(FPS_TIMING_WORDS + 4 * i, bits(1.0f + 0.5f * static_cast<float>(i)));
  fps_patch_game_timing();
  EXPECT_EQ(psp_load_u32(FPS_TIMING_WORDS), bits(2.0f));
  EXPECT_EQ(psp_load_u32(FPS_TIMING_WORDS + 8), bits(4.0f));
  announce(60, "");
  // The words hold 2, 3, 4 from the previous rewrite, so this pass finds the 30 triple and turns
  // it back.
  fps_patch_game_timing();  // the interrupt service pass hands the rate to the game
  EXPECT_TRUE(fps60_enabled());
  EXPECT_EQ(psp_load_u32(FPS_TIMING_WORDS), bits(1.0f));  // and its timing words follow
  fps_set(30);  // the toggle tells the hub
  ASSERT_TRUE(h.recv_type(RELAY_FPS_WANTED, &f));
  EXPECT_EQ(f.payload[0], 30);
  // The room's last announcement was 60, so the 30 here comes from the wanted rate alone, with no
  // new announcement needed.
  EXPECT_EQ(fps_effective(), 30);
  EXPECT_FALSE(fps60_enabled());
  set_env(nullptr);
}

}  // namespace
