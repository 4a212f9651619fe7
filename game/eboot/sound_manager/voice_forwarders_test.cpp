// The voice-layer forwarders: which library operation or switch they reach, with what.
#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/sound_manager/sound_manager.h"
#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/sound_manager.h"

namespace {

namespace eb = game::eboot;

// Runs the forwarders on the guest with the library functions behind them faked, then compares
// which fake was reached and with which argument words. The forwarders' values go in from a1
// upward and reach the library moved down to a0 upward. A switch value, in t0, a2 or a3 depending
// on the forwarder, picks between two library operations. The fakes record calls in order, so the
// tests also fix their sequence and number.
constexpr u32 LAYER = SOUND_MANAGER_ADDRESS + SOUND_MANAGER_VOICE_LAYER;

class VoiceForwardersTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    // voice_layer_construct normally stores this pointer; no layer is constructed in these tests,
    // so SetUp writes it.
    psp_store_u32(VOICE_LAYER_PTR, LAYER);
  }
};

TEST_F(VoiceForwardersTest, OpByT0PicksTheOperation) {
  callee_words a, b;
  fake_logged(eb::snd_stop_filtered::address, "", [this] { reg(R_V0) = 1; });
  a.bind(call_log, eb::snd_stop_filtered::address, 3);
  fake_logged(eb::psp_func_0889EE80::address, "", [this] { reg(R_V0) = 2; });
  b.bind(call_log, eb::psp_func_0889EE80::address, 3);
  for (u32 t0 : {0u, 1u, 0xFFFFFFFFu}) {
    // A marker that must not turn up in either log: the forwarder drops a0 and moves a1 to a3 down
    // into a0 to a2.
    reg(R_A0) = 0x12345678;
    reg(R_A1) = 0x11;
    reg(R_A2) = 0x22;
    reg(R_A3) = 0x33;
    reg(R_T0) = t0;
    call(eb::voice_op_by_t0::address);
    // Each fake leaves its own v0, so this also shows that the callee's result comes back
    // unchanged.
    EXPECT_EQ(reg(R_V0), t0 != 0 ? 2u : 1u) << t0;
  }
  EXPECT_EQ(a, (std::vector<std::vector<u32>>{{0x11, 0x22, 0x33}}));
  EXPECT_EQ(b, (std::vector<std::vector<u32>>{{0x11, 0x22, 0x33}, {0x11, 0x22, 0x33}}));
}

TEST_F(VoiceForwardersTest, SwitchesReachTheLibraryThroughTheVoiceLayer) {
  std::vector<std::vector<u32>> got;
  for (u32 f : {u32{eb::snd_kill_sound::address}, u32{eb::snd_stop_sound::address}, u32{eb::snd_kill_channel::address},
                u32{eb::snd_stop_channel::address}})
    fake_fn(f, [this, &got, f] { got.push_back({f, reg(R_A0)}); });
  // A zero in a1 suppresses the call even though the switch in a2 is on.
  reg(R_A1) = 0;
  reg(R_A2) = 1;
  call(eb::voice_call_if_nonzero::address);
  EXPECT_TRUE(got.empty());
  reg(R_A1) = 0x4001;
  reg(R_A2) = 1;
  call(eb::voice_call_if_nonzero::address);
  reg(R_A1) = 0x4001;
  reg(R_A2) = 0;
  call(eb::voice_call_if_nonzero::address);
  reg(R_A1) = 5;
  reg(R_A2) = 0;
  call(eb::voice_channel_toggle_call::address);
  EXPECT_EQ(got, (std::vector<std::vector<u32>>{{eb::snd_kill_sound::address, 0x4001},
                                                {eb::snd_stop_sound::address, 0x4001},
                                                {eb::snd_stop_channel::address, 5}}));
}

TEST_F(VoiceForwardersTest, RangeSwitchesEachChannelInclusive) {
  callee_arg_list channels;
  fake_logged(eb::snd_kill_channel::address);
  channels.bind(call_log, eb::snd_kill_channel::address, 0);
  struct Case {
    u32 first, last;
    std::vector<u32> want;
  };
  // The last case ends where the channel wraps to 0 (the guest's loop would not end).
  const Case cases[] = {{3, 3, {3}}, {2, 5, {2, 3, 4, 5}}, {5, 2, {}}, {0xFFFFFFFE, 0xFFFFFFFF, {0xFFFFFFFE, 0xFFFFFFFF}}};
  for (const Case& c : cases) {
    channels.clear();
    reg(R_A1) = c.first;
    reg(R_A2) = c.last;
    reg(R_A3) = 1;
    call(eb::voice_channel_toggle_range::address);
    EXPECT_EQ(channels, c.want) << c.first << ".." << c.last;
  }
  // The switch reaches every channel of the range: 0 stops them.
  callee_arg_list stopped;
  fake_logged(eb::snd_stop_channel::address);
  stopped.bind(call_log, eb::snd_stop_channel::address, 0);
  channels.clear();
  reg(R_A1) = 6;
  reg(R_A2) = 7;
  reg(R_A3) = 0;
  call(eb::voice_channel_toggle_range::address);
  EXPECT_TRUE(channels.empty());
  EXPECT_EQ(stopped, (std::vector<u32>{6, 7}));
  // Unsigned: a first channel above 0x7FFFFFFF and a small last one is an empty range.
  channels.clear();
  // A signed compare would read this as -2147483648, which is below 1, and the loop would run
  // through some two billion channels.
  reg(R_A1) = 0x80000000;
  reg(R_A2) = 1;
  reg(R_A3) = 1;
  call(eb::voice_channel_toggle_range::address);
  EXPECT_TRUE(channels.empty());
}

}  // namespace
