// The kind-79 class's death: on the ground, falling, the body with its linked object, the fade
// and what follows.
#include "game/game_task/resident_family_5/fam5_k79_test_fixture.h"

namespace {

using namespace fam5_flight_test;

// The log of a run that does nothing beyond the common start: the status call with a1 = a2 = 0.
// Both dying routines make that call before they look at the step, so the call log of each of
// their runs begins with it; the after-death routine does not make it.
const Log START = {"status 0 0"};

class Fam5K79DeathTest : public Fam5K79Test {
 protected:
  void SetUp() override {
    Fam5K79Test::SetUp();
    // The falling routine jumps to an address it reads from game data, so the table must hold that
    // routine's own entry labels before a run. The index is the step: step 0 starts the fall, step
    // 6 fades.
    const u32 steps[7] = {0x09b55bbc, 0x09b55c44, 0x09b55cac, 0x09b55ce4, 0x09b55d1c, 0x09b55d50, 0x09b55de0};
    for (u32 i = 0; i < 7; ++i) psp_store_u32(0x09C0F7F8 + 4 * i, steps[i]);
    // The re-entry table has six slots but three distinct tails: variants 0 and 3, 1 and 4, 2 and
    // 5 share one.
    const u32 tails[6] = {0x09b55f64, 0x09b55f9c, 0x09b55fd8, 0x09b55f64, 0x09b55f9c, 0x09b55fd8};
    for (u32 i = 0; i < 6; ++i) psp_store_u32(0x09C0F818 + 4 * i, tails[i]);
  }
  static Log started(Log rest) {
    rest.insert(rest.begin(), START.begin(), START.end());
    return rest;
  }
  // Runs one step with both hold halfwords zeroed first, so the 10s found afterwards must come
  // from this very run. The holds are renewed on each run, even at a step that has no work.
  Log run_step(u32 routine) {
    psp_store_u16(ACTOR + 862, 0);
    psp_store_u16(ACTOR + 698, 0);
    const Log l = update(routine);
    EXPECT_EQ(psp_load_u16(ACTOR + 862), 10u);
    EXPECT_EQ(psp_load_u16(ACTOR + 698), 10u);
    return l;
  }
};

TEST_F(Fam5K79DeathTest, OnTheGround) {
  const u32 die = gt::fam5_k79_die_on_ground::address;
  // The body starts at 50 over ground at 20; step 0 copies the ground height into the position, so
  // the height drops to 20 at once, without a fall.
  place(50.0f, 20.0f);
  psp_store_u8(ACTOR + 640, 2);
  st(ACTOR + 1200, 0.5f);
  EXPECT_EQ(run_step(die), started({"motion 68 0 0", "rseq"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(mode(), 0u);
  EXPECT_EQ(height(), 20.0f);
  EXPECT_EQ(ld(ACTOR + 1200), 1.0f);
  // Layer 0 has not ended yet, so step 1 stays where it is and no linked object is created.
  EXPECT_EQ(run_step(die), START);
  end_layer0();
  EXPECT_EQ(run_step(die), started({"link+"}));
  EXPECT_EQ(timer(), 2400u);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(run_step(die), started({"link~"}));
  EXPECT_EQ(timer(), 2399u);
  linked_left = 0;  // used up: another kind's wait ends at once
  EXPECT_EQ(run_step(die), started({"link~", "link-"}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(timer(), 100u);
  EXPECT_EQ(run_step(die), START);
  EXPECT_EQ(psp_load_u8(ACTOR + 560), 252u);  // 99 / 100 * 255
  EXPECT_EQ(ld(ACTOR + 1200), 0.0f);
  // Step 4 has no branch: once past the fade only the common start still runs.
  set_step(4);
  EXPECT_EQ(run_step(die), START);
}

TEST_F(Fam5K79DeathTest, AKind79BodyWaitsTheFullTime) {
  psp_store_u8(ACTOR + 488, 79);
  set_step(2);
  // As a signed value this is -1, which would end another kind's wait at once. Kind 79 ignores it
  // and counts 3, 2, 1; the run that takes the timer from 1 to 0 releases the object.
  linked_left = 0xFFFFFFFF;
  for (const u32 t : {3u, 2u}) {
    set_timer(t);
    EXPECT_EQ(run_step(gt::fam5_k79_die_on_ground::address), started({"link~"}));
    EXPECT_EQ(timer(), t - 1);
  }
  set_timer(1);
  EXPECT_EQ(run_step(gt::fam5_k79_die_on_ground::address), started({"link~", "link-"}));
  EXPECT_EQ(step(), 3u);
  psp_store_u8(ACTOR + 488, 80);
  linked_left = 5;
  set_step(2);
  set_timer(1);
  EXPECT_EQ(run_step(gt::fam5_k79_die_on_ground::address), started({"link~", "link-"}));  // its time is up
}

TEST_F(Fam5K79DeathTest, TheFadeAndItsEnd) {
  struct Case {
    u32 timer, controlled;
    u32 opacity, left;
    Log log;
  };
  // The timer is lowered before it is used and the opacity is truncated: 2 becomes 1, and 1 / 100
  // * 255 = 2.55 is stored as 2. The preset opacity 7 shows where nothing is written. The last
  // timer is -16 when read as signed, so it is not lowered and counts as finished.
  const Case CASES[] = {
      {100, 0, 252, 99, {}},
      {2, 0, 2, 1, {}},
      {1, 0, 7, 0, {}},           // t reaches 0: no write
      {0, 1, 7, 0, {"req 5 2 4"}},
      {0xFFFFFFF0, 1, 7, 0xFFFFFFF0, {"req 5 2 4"}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.timer);
    set_step(3);
    set_timer(c.timer);
    psp_store_u8(ACTOR + 560, 7);
    psp_store_u8(ACTOR + 1755, c.controlled);
    psp_store_u32(ACTOR + 1592, 0x18000);
    EXPECT_EQ(run_step(gt::fam5_k79_die_on_ground::address), started(c.log));
    EXPECT_EQ(psp_load_u8(ACTOR + 560), c.opacity);
    EXPECT_EQ(timer(), c.left);
    // The unsigned test "above 100" picks out the negative timer. At the end only bit 0x8000 is
    // cleared, so 0x18000 becomes 0x10000.
    EXPECT_EQ(psp_load_u32(ACTOR + 1592), c.left == 0 || c.left > 100 ? 0x10000u : 0x18000u);
    EXPECT_EQ(step(), 3u);
  }
}

TEST_F(Fam5K79DeathTest, Falling) {
  const u32 die = gt::fam5_k79_die_falling::address;
  // Stands in for the real movement by adding the vertical speed at +580 to the height. The word
  // set at +500 must have reached +1972, inside the vector passed in a1, by the time of the call.
  fake_fn(gt::actor_move_and_accelerate::address, [this] {
    actor_arg();
    EXPECT_EQ(reg(R_A1), ACTOR + 1968);
    EXPECT_EQ(psp_load_u32(ACTOR + 1972), 0x4000u);
    add("move");
    st(ACTOR + 516, ld(ACTOR + 516) + ld(ACTOR + 580));
  });
  psp_store_u32(ACTOR + 500, 0x4000);
  st(ACTOR + 1200, 0.5f);
  EXPECT_EQ(run_step(die), started({"begin", "motion 69 0 0", "clearva", "rseq"}));
  EXPECT_EQ(mode(), 2u);
  EXPECT_EQ(ld(ACTOR + 580), -5.0f);
  EXPECT_EQ(ld(ACTOR + 596), -1.0f);
  EXPECT_EQ(ld(ACTOR + 1200), 1.0f);
  // At -5 a run the height goes 6, 1, -4: the first run stays in the air, the second passes the
  // ground, and the height is set back to 0.
  place(6.0f, 0.0f);
  EXPECT_EQ(run_step(die), started({"move"}));
  EXPECT_EQ(run_step(die), started({"move", "motion 70 0 0", "clearva"}));
  EXPECT_EQ(height(), 0.0f);
  EXPECT_EQ(mode(), 0u);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(run_step(die), START);
  // Ended once, layer 0 stays ended here, so the next three runs each advance a step.
  end_layer0();
  EXPECT_EQ(run_step(die), started({"motion 64 0 0"}));
  EXPECT_EQ(run_step(die), started({"motion 68 0 0"}));
  EXPECT_EQ(run_step(die), started({"link+"}));
  EXPECT_EQ(timer(), 2400u);
  linked_left = 0;
  EXPECT_EQ(run_step(die), started({"link~", "link-"}));
  EXPECT_EQ(step(), 6u);
  psp_store_u8(ACTOR + 1755, 1);
  set_timer(1);
  EXPECT_EQ(run_step(die), started({"req 5 2 4"}));
  // Step 7 is the first past the table; the bound check skips the jump.
  set_step(7);
  EXPECT_EQ(run_step(die), START);
  set_step(1);
  // Comparisons with NaN are false, so the landing condition is not met and step 1 repeats.
  place(std::nanf(""), 0.0f);
  EXPECT_EQ(run_step(die), started({"move"}));  // never lands
  EXPECT_EQ(step(), 1u);
}

// The fall keeps the actor in s1 and the family block (actor + 1936) in s0 while its calls run.
TEST_F(Fam5K79DeathTest, TheFallsRegisters) {
  u32 s0 = 0, s1 = 0;
  fake_fn(gt::actor_set_status::address, [&s0, &s1] {
    s0 = guest_regs.r[R_S0];
    s1 = guest_regs.r[R_S1];
  });
  // Step 9 lies outside the table, so the status call is the only one made, and it comes after
  // both registers are set.
  set_step(9);
  update(gt::fam5_k79_die_falling::address);
  EXPECT_EQ(s0, ACTOR + 1936);
  EXPECT_EQ(s1, ACTOR);
}

TEST_F(Fam5K79DeathTest, AfterDeath) {
  struct Case {
    u32 step, goes_on, kind;
    u32 variant;
    Log log;
    u32 mode;
  };
  // A step other than 0 does nothing, and a refusal only sets the mode byte to 2. Kind 79 never
  // reads the variant. For other kinds, 6 is past the table and 0xFFFF sign-extends to a huge
  // unsigned value, so both fall to the third tail, which asks for (1, 8) without setting a
  // motion.
  const Case CASES[] = {
      {1, 1, 79, 0, {}, 1},
      {0, 0, 79, 0, {}, 2},
      {0, 1, 79, 0, {"kindmotion 1 0 0", "req 0 1 0"}, 1},
      {0, 1, 80, 0, {"kindmotion 15 0 0", "req 0 8 0"}, 1},
      {0, 1, 80, 1, {"kindmotion 1 0 0", "req 0 1 0"}, 1},
      {0, 1, 80, 2, {"req 1 8 0"}, 1},
      {0, 1, 80, 6, {"req 1 8 0"}, 1},
      {0, 1, 80, 0xFFFF, {"req 1 8 0"}, 1},  // negative: the third tail
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.variant);
    set_step(c.step);
    goes_on = c.goes_on;
    psp_store_u8(ACTOR + 488, c.kind);
    psp_store_u16(ACTOR + 1198, c.variant);
    psp_store_u8(ACTOR + 468, 1);
    EXPECT_EQ(update(gt::fam5_k79_after_death::address), c.log);
    EXPECT_EQ(psp_load_u8(ACTOR + 468), c.mode);
  }
}

}  // namespace
