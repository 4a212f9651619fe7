// The kind-79 class's per-frame update: ticks, countdown, reactions and the action run twice after
// a change.
#include "game/game_task/resident_family_5/fam5_k79_test_fixture.h"

namespace {

using namespace fam5_flight_test;

// The reaction entries in address order; the test's table sends code i to entry i.
const u32 REACTION_ENTRIES[8] = {0x09b56130, 0x09b5617c, 0x09b561bc, 0x09b56208,
                                 0x09b56254, 0x09b56278, 0x09b562a8, 0x09b56308};
// What every update logs before any reaction. The 0 and 1 are the a1 and a2 that the update passes
// to the status flag call.
const Log TICKS = {"tick", "flags", "statusflags 0 1", "vitals"};

class Fam5K79UpdateTest : public Fam5K79Test {
 protected:
  void SetUp() override {
    Fam5K79Test::SetUp();
    // Spreads eight entries over 19 words, so code 8 is entry 0 again and code 18 is entry 2.
    for (u32 i = 0; i < 19; ++i) psp_store_u32(0x09C0F830 + 4 * i, REACTION_ENTRIES[i % 8]);
    fake_fn(gt::fam5_k79_action_dispatch::address, [this] {
      actor_arg();
      add("run");
      // Lets a test have the action itself ask for a change, once per run for as many runs as it
      // sets.
      if (change_in_run > 0) {
        --change_in_run;
        psp_store_u8(ACTOR + 1207, 1);
      }
    });
    fake_fn(CHANGE, [this] {
      actor_arg();
      add("req " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)));
      // Raises the flag that the update tests after its first run, so each requested change leads
      // to a second run.
      psp_store_u8(ACTOR + 1207, 1);
    });
  }
  Log frame_log(u32 code) {
    vitals = code;
    return update(gt::fam5_k79_update::address);
  }
  static Log with(Log a, const Log& b) {
    // The first log is taken by value, so appending to it leaves the shared TICKS as it was.
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
  u32 change_in_run = 0;
};

TEST_F(Fam5K79UpdateTest, NoReactionRunsTheActionOnce) {
  // 19 is the first code past the table. 0x113 is masked to its low byte, which is 19 too, so the
  // higher bits must not matter.
  for (u32 code : {19u, 200u, 255u, 0x113u}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(frame_log(code), with(TICKS, {"1912", "clear975", "run"}));
  }
  // Both runs raise the flag, yet the update tests it only once and clears it after the second
  // run, so there is no third run and +1207 ends at 0.
  change_in_run = 2;  // a change by the first run runs once more; the second's waits a frame
  EXPECT_EQ(frame_log(255), with(TICKS, {"1912", "clear975", "run", "run"}));
  EXPECT_EQ(psp_load_u8(ACTOR + 1207), 0u);
}

// The update keeps the family block (actor + 1936) in s1 while its calls run.
TEST_F(Fam5K79UpdateTest, TheFamilyBlockIsInS1) {
  u32 seen = 0;
  // Takes the place of the logging fake and reads s1 at a call made after the reactions.
  fake_fn(gt::actor_countdown_1912_tick::address, [&seen] { seen = guest_regs.r[R_S1]; });
  frame_log(255);
  EXPECT_EQ(seen, ACTOR + 1936);
}

TEST_F(Fam5K79UpdateTest, TheCountdownStopsAtZero) {
  psp_store_u16(ACTOR + 1948, 2);
  frame_log(255);
  EXPECT_EQ(psp_load_u16(ACTOR + 1948), 1u);
  frame_log(255);
  // The third update starts from 0 and must leave it there; without the zero test the halfword
  // would wrap to 65535.
  frame_log(255);
  EXPECT_EQ(psp_load_u16(ACTOR + 1948), 0u);
}

TEST_F(Fam5K79UpdateTest, Reactions) {
  struct Case {
    u32 code, action, sub, mode, kind;
    Log reaction;
  };
  const Case CASES[] = {
      {0, 0, 0, 2, 0, {"req 5 1 2"}},
      {8, 0, 0, 0, 0, {"req 5 0 2"}},
      {1, 0, 0, 0, 0, {"req 4 4 2"}},
      {1, 4, 4, 0, 0, {}},
      {1, 4, 5, 0, 0, {"req 4 4 2"}},
      {2, 0, 0, 0, 0, {"timer_a", "req 4 3 2"}},
      {2, 4, 4, 0, 0, {}},
      {2, 4, 5, 0, 0, {"timer_a", "req 4 3 2"}},
      {3, 1, 4, 0, 0, {"timer_c", "req 0 9 2"}},
      {3, 4, 4, 0, 0, {}},
      {4, 4, 4, 0, 0, {"req 4 1 2"}},
      {5, 0, 0, 0, 0, {"req 4 1 2", "1408 0"}},
      {6, 0, 0, 2, 80, {"req 4 1 2"}},
      {6, 0, 0, 0, 80, {"req 4 0 2"}},
      {6, 0, 0, 2, 79, {}},
      {7, 0, 0, 0, 0, {"timer_b", "req 4 5 2"}},
      {7, 4, 3, 0, 0, {"timer_b", "req 4 5 2"}},
      {7, 4, 4, 0, 0, {}},
      {7, 4, 5, 0, 0, {}},
      {18, 0, 0, 0, 0, {"timer_a", "req 4 3 2"}},  // word 18 is the third entry in this table
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.code);
    psp_store_u8(ACTOR + 664, c.action);
    psp_store_u8(ACTOR + 665, c.sub);
    psp_store_u8(ACTOR + 640, c.mode);
    psp_store_u8(ACTOR + 488, c.kind);
    // Starts the action-end byte at 3, so the update's clearing of it can be told from leaving it
    // alone.
    psp_store_u8(ACTOR + 1205, 3);
    psp_store_u8(ACTOR + 1207, 0);
    // Every reaction listed that is not empty holds a change request, which sets +1207, so the
    // action must then run twice; an empty one leaves a single run.
    const bool changes = !c.reaction.empty();
    EXPECT_EQ(frame_log(c.code),
              with(with(TICKS, c.reaction), changes ? Log{"1912", "clear975", "run", "run"} : Log{"1912", "clear975", "run"}));
    EXPECT_EQ(psp_load_u8(ACTOR + 1207), 0u);
    // Only code 6 with a kind other than 79 clears the byte, right after its change request; all
    // other cases keep the 3.
    EXPECT_EQ(psp_load_u8(ACTOR + 1205), c.code == 6 && c.kind != 79 ? 0u : 3u);
  }
}

}  // namespace
