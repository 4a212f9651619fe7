/*
 * Runs the group 5 and group 6 dispatchers of the family-3 actor against routines replaced by
 * logging fakes. The test sets the action pair, go runs a dispatcher, and the log shows which
 * routine was reached and the value it got in a1. Sub-actions past the last routine must leave the
 * log empty.
 */
#include "game/game_task/resident_families_2_3/resident_test_fixture.h"

namespace gt = game::game_task;

namespace {

using Events = std::vector<std::string>;

class Family3Dispatch56Test : public ResidentTest {
 protected:
  Events go(u32 address) {
    events.clear();
    // a1 starts as a marker, so a logged sub-action must have been put there by the dispatcher.
    reg(R_A0) = ACTOR;
    reg(R_A1) = 0xA1A1;
    run(address);
    return take();
  }
  // The routines the dispatchers reach, logged by name.
  void fake_routines(const std::vector<std::pair<u32, std::string>>& routines) {
    for (auto [address, name] : routines) {
      fake_fn(address, [this, name] {
        EXPECT_EQ(reg(R_A0), ACTOR);
        log(name + " " + str(reg(R_A1)));
      });
    }
  }
};

TEST_F(Family3Dispatch56Test, Groups5And6CompareTheSubAction) {
  fake_routines({{gt::family3_end_in_place::address, "end0"},
                 {gt::family3_end_resolve::address, "resolve"},
                 {gt::family3_end_after_fall::address, "end2"},
                 {gt::family3_fade_out_and_retire::address, "fade"},
                 {gt::family3_group6_resume::address, "resume"},
                 {gt::family3_scripted_sequence_a::address, "seq_a"},
                 {gt::family3_scripted_sequence_b::address, "seq_b"},
                 {gt::family3_end_without_object::address, "end4"}});
  const std::vector<std::string> five = {"end0", "resolve", "end2"};
  for (u32 kind : {66u, 73u, 67u}) {
    for (u32 sub = 0; sub < 5; ++sub) {
      SCOPED_TRACE(str(kind) + " " + str(sub));
      pair(5, sub);
      put8(488, kind);
      put16(698, 7);
      put16(862, 7);
      // The bound is tested before five is indexed, so sub-actions 3 and 4 never read past its
      // three names.
      EXPECT_EQ(go(gt::family3_group5_dispatch::address), sub < 3 ? Events{five[sub] + " " + str(sub)} : Events{});
      // Kind 67 keeps the 7 stored above, while 66 and 73 end with 10 in both halfwords, even for
      // sub-actions 3 and 4, which reach no routine.
      const u32 want = kind == 67 ? 7 : 10;
      EXPECT_EQ(u16_at(698), want);
      EXPECT_EQ(u16_at(862), want);
    }
  }
  const std::vector<std::string> six = {"fade", "resume", "seq_a", "seq_b", "end4"};
  for (u32 sub : {0u, 1u, 2u, 3u, 4u, 5u, 255u}) {
    pair(6, sub);
    EXPECT_EQ(go(gt::family3_group6_dispatch::address), sub < 5 ? Events{six[sub] + " " + str(sub)} : Events{});
  }
}

}  // namespace
