// The em75 sound-cue timeline selection by kind.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em75.h"
#include "game_records/eboot/game_actor.h"

namespace {

namespace em = game::em75;

constexpr u32 ACTOR = 0x08C00000;

class Em75SoundCueSelectTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em75::kit_register_module);
  }
};

TEST_F(Em75SoundCueSelectTest, TheKindsTimelineOnce) {
  const std::pair<u32, u32> kinds[] = {{75, em::em75_sound_cue_timeline_a::address},
                                       {76, em::em75_sound_cue_timeline_b::address},
                                       {81, em::em75_sound_cue_timeline_c::address},
                                       {88, em::em75_sound_cue_timeline_d::address}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.first);
    std::vector<u32> seen;
    for (const auto& t : kinds)
      fake_fn(t.second, [&seen, t] {
        EXPECT_EQ(kit::reg(R_A0), ACTOR);
        EXPECT_EQ(kit::reg(R_A1), t.first);
        seen.push_back(t.first);
      });
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, k.first);
    reg(R_A0) = ACTOR;
    call(em::em75_sound_cue_timeline_select::address);
    EXPECT_EQ(seen, std::vector<u32>{k.first});
  }
  u32 any = 0;
  for (const auto& t : kinds) fake_fn(t.second, [&any] { ++any; });
  for (const u32 kind : {0u, 74u, 82u, 255u}) {
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, kind);
    reg(R_A0) = ACTOR;
    call(em::em75_sound_cue_timeline_select::address);
  }
  EXPECT_EQ(any, 0u);
}

}  // namespace
