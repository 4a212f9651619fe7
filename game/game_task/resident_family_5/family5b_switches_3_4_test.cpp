// Family5ActorB's action-set switches 3 and 4: every case entry reaches its routine with its
// variant, and numbers past the table do nothing.
#include "game/game_task/resident_family_5/fam5_flight_test_fixture.h"

namespace {

using namespace fam5_flight_test;

// Runs both switches against tables the test writes itself, which ties each entry address to the
// routine behind it. The tests hand check a list in action-number order; it installs table words
// and fakes first, then steps the number and compares the log after each run. A log line joins the
// routine's address with a1, so a wrong jump and a wrong variant both show.
struct Case {
  u32 entry, routine, a1;
};

class Family5bSwitches34Test : public Fam5FlightTest {
 protected:
  // Loads the table at `table` with the cases' entries, fakes their routines and runs `sw` for
  // every number up to two past the table.
  void check(u32 sw, u32 table, const std::vector<Case>& cases) {
    for (u32 i = 0; i < cases.size(); ++i) {
      psp_store_u32(table + 4 * i, cases[i].entry);
      const u32 r = cases[i].routine;
      // Several cases share a routine, so its fake is simply installed again with the same body;
      // the logged a1 is what tells such cases apart.
      fake_fn(r, [this, r] {
        actor_arg();
        add(std::to_string(r) + " " + n(reg(R_A1)));
      });
    }
    for (u32 i = 0; i < cases.size() + 2; ++i) {
      SCOPED_TRACE(i);
      // The last pass uses 255, the largest byte, so set 3 is tried with 0 to 14, then 15, then
      // 255; the last two must leave the log empty.
      psp_store_u8(ACTOR + 665, i == cases.size() + 1 ? 255 : i);
      log.clear();
      reg(R_A0) = ACTOR;
      // A recognisable value, 0xDEAD0005, that entries without a variant must hand on untouched.
      reg(R_A1) = K + 5;
      call(sw);
      EXPECT_EQ(log, i < cases.size() ? Log{std::to_string(cases[i].routine) + " " + n(cases[i].a1)} : Log{});
    }
  }
  static constexpr u32 K = 0xDEAD0000;  // a1 as the entry leaves it
};

TEST_F(Family5bSwitches34Test, Set3CasesReachTheirRoutines) {
  check(gt::family5b_action_set3_switch::address, 0x09C0F778,
        {{0x09b54e14, gt::family5b_play_motion_21::address, K + 5},
         {0x09b54e24, gt::family5b_release_action::address, 0},
         {0x09b54e34, gt::family5b_leap_action::address, K + 5},
         {0x09b54e44, gt::family5b_jump_action::address, 0},
         {0x09b54e54, gt::family5b_jump_action::address, 1},
         {0x09b54e64, gt::family5b_jump_action::address, 2},
         {0x09b54e74, gt::family5b_play_motion_14::address, K + 5},
         {0x09b54e84, gt::family5b_release_action::address, 1},
         {0x09b54e94, gt::family5b_release_action::address, 2},
         {0x09b54ea4, gt::family5b_release_action::address, 3},
         {0x09b54eb4, gt::family5b_summon_action::address, 0},
         {0x09b54ec4, gt::family5b_summon_action::address, 1},
         {0x09b54ed4, gt::family5b_cued_release_action::address, 0},
         {0x09b54ee4, gt::family5b_cued_release_action::address, 1},
         {0x09b54ef4, gt::family5b_cued_release_action::address, 2}});
}

TEST_F(Family5bSwitches34Test, Set4CasesReachTheirRoutines) {
  check(gt::family5b_action_set4_switch::address, 0x09C0F7E0,
        {{0x09b558d4, gt::family5b_face_back_motion_60::address, K + 5},
         {0x09b558e4, gt::family5b_summon_sequence::address, K + 5},
         {0x09b558f4, gt::family5b_play_motion_60::address, K + 5},
         {0x09b55904, gt::family5b_timed_motions_65_66::address, K + 5},
         {0x09b55914, gt::family5b_drop_and_land::address, K + 5},
         {0x09b55924, gt::family5b_class18_effect_action::address, K + 5}});
}

}  // namespace
