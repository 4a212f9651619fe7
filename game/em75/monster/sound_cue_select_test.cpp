// The em75 sound-cue timeline selection by kind.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em75.h"
#include "game_records/eboot/game_actor.h"

namespace {

namespace em = game::em75;

// Runs the selector on an actor whose kind byte is set by hand, with the four timelines replaced
// by logging fakes. Each handled kind must reach its own timeline once, with the actor and the
// kind as arguments, and other kinds must reach none.
constexpr u32 ACTOR = 0x08C00000;

class Em75SoundCueSelectTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em75::kit_register_module);
  }
};

TEST_F(Em75SoundCueSelectTest, TheKindsTimelineOnce) {
  const struct {
    u32 kind, timeline;
  } kinds[] = {{75, em::em75_sound_cue_timeline_a::address},
               {76, em::em75_sound_cue_timeline_b::address},
               {81, em::em75_sound_cue_timeline_c::address},
               {88, em::em75_sound_cue_timeline_d::address}};
  for (const auto& t : kinds) fake_logged(t.timeline, "timeline");
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.kind);
    call_log.clear();
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, k.kind);
    reg(R_A0) = ACTOR;
    call(em::em75_sound_cue_timeline_select::address);
    // Fatal on mismatch, because the next lines index the first log entry.
    ASSERT_EQ(logged_fns(), std::vector<u32>{k.timeline});
    EXPECT_EQ(call_log[0].arg(0), ACTOR);
    EXPECT_EQ(call_log[0].arg(1), k.kind);
  }
  call_log.clear();
  // 74 and 82 lie just outside the handled kinds, 0 and 255 at the byte's ends. The log is not
  // cleared between them, so one check covers all four.
  for (const u32 kind : {0u, 74u, 82u, 255u}) {
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, kind);
    reg(R_A0) = ACTOR;
    call(em::em75_sound_cue_timeline_select::address);
  }
  EXPECT_TRUE(call_log.empty());
}

}  // namespace
