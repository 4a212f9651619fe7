/*
 * Drives the watch and pulse-effect actions one call at a time through their step byte, comparing
 * the events each call produces. SetUp fakes the routines they call, and these fakes check their
 * arguments and log, while the player lookup answers from the fixture's player array. Steps carry
 * over between calls inside a test, so the order of the go lines matters: a call that starts a
 * motion also raises the step which the next call runs.
 */
#include "game/game_task/resident_families_2_3/resident_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace ge = game::eboot;

namespace {

using Events = std::vector<std::string>;

constexpr u32 PLAYERS = 0x08E60000;

class Family5bWatchTest : public ResidentTest {
 protected:
  // A zero entry is an empty slot; make_player fills one, and the fake lookup returns 0 for slots
  // outside the array.
  u32 player[6] = {};

  void SetUp() override {
    ResidentTest::SetUp();
    psp_store_u32(0x09A4F0C4, PLAYERS);
    fake_fn(ge::kind_tally_build::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY);
      EXPECT_EQ(reg(R_A1), PLAY + 1208);
      log("refresh");
    });
    fake_fn(ge::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      const s32 slot = kit::as_signed(reg(R_A1));
      reg(R_V0) = slot >= 0 && slot < 6 ? player[slot] : 0;
    });
    fake_fn(CHANGE, [this] { log("change " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3))); });
    fake_fn(gt::actor_set_byte_975::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 2u);
      log("mark975");
    });
    fake_fn(gt::behaviour_call_by_state_phase::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 10u);
      EXPECT_EQ(guest_regs.f[12], 0.6f);
      log("phase " + fstr(psp_load_float(reg(R_A2))) + " " + fstr(psp_load_float(reg(R_A2) + 4)) + " " +
          fstr(psp_load_float(reg(R_A2) + 8)));
    });
  }
  Events go(u32 address) {
    events.clear();
    reg(R_A0) = ACTOR;
    run(address);
    return take();
  }
  void make_player(u32 slot, u32 id, u32 flags, f32 z) {
    const u32 p = 0x08E70000 + 0x1000 * slot;
    psp_store_u32(p + 4, flags);
    psp_store_u16(p + 666, id);
    psp_store_float(p + 512, 0.0f);
    psp_store_float(p + 516, 0.0f);
    psp_store_float(p + 520, z);
    player[slot] = p;
  }
};

TEST_F(Family5bWatchTest, WatchForPlayers) {
  const u32 w = gt::family5b_watch_for_players::address;
  set_step(0);
  EXPECT_EQ(go(w), (Events{"motion 15 0 0"}));
  EXPECT_EQ(u8_at(1397), 2u);
  EXPECT_EQ(u8_at(630), 2u);
  EXPECT_EQ(u8_at(1555), 1u);
  EXPECT_EQ(u16_at(698), 10u);
  EXPECT_EQ(u8_at(1204), 5u);
  // Undecided: nothing, not even the refresh.
  put8(1755, 0);
  EXPECT_TRUE(go(w).empty());
  put8(1755, 1);
  // Players: the group, the exclusion bit, strictly closer than the variant's distance.
  psp_store_float(WATCH_DISTANCES + 4, 100.0f);
  put8(1170, 1);
  put16(666, 7);
  store_pos(0.0f, 0.0f, 0.0f);
  make_player(0, 7, 0, 50.0f);
  make_player(1, 7, 0, 100.0f);   // exactly the distance
  make_player(2, 8, 0, 10.0f);    // another group
  make_player(3, 7, 4, 10.0f);    // excluded
  make_player(4, 7, 0, 10.0f);    // beyond the four slots
  // Only slot 0 qualifies, so there is a single request: the comparison is strict, and the loop
  // stops after slot 3.
  EXPECT_EQ(go(w), (Events{"refresh", "change 3 6 4"}));
  make_player(3, 7, 3, 10.0f);
  player[0] = 0;  // an empty slot does not stop the loop
  // Flags 3 lack the exclusion bit 0x4, so slot 3 counts now and gives the one request.
  EXPECT_EQ(go(w), (Events{"refresh", "change 3 6 4"}));
  make_player(0, 7, 0, 99.0f);
  // The loop does not stop at the first close player: slots 0 and 3 each make their own request.
  EXPECT_EQ(go(w), (Events{"refresh", "change 3 6 4", "change 3 6 4"}));
  // Variant 2 never reacts to players.
  put8(1170, 2);
  put16(862, 0);
  EXPECT_EQ(go(w), (Events{"refresh"}));
  // +862 was zeroed before the call, so the 10 shows that the path without a reaction ran.
  EXPECT_EQ(u16_at(862), 10u);
  // Kind 79 waits for the state counter.
  put8(488, 79);
  struct Case {
    u32 a, b, wait;
    bool reacts;
  } const cases[] = {{10, 5, 5, true}, {10, 6, 5, false}, {5, 10, 100, true}, {3, 3, 0, true}, {3, 3, 0xFF, true}};
  // The difference a - b is taken in 16 bits and the wait is a signed byte: 10 - 6 = 4 falls short
  // of 5, 5 - 10 wraps to 65531 and passes 100, and 0xFF is -1, which a difference of 0 already
  // meets.
  for (const Case& c : cases) {
    psp_store_u16(PLAY + 1142, c.a);
    psp_store_u16(PLAY + 1322, c.b);
    put8(1170, c.wait);
    put16(862, 0);
    EXPECT_EQ(go(w), c.reacts ? (Events{"refresh", "change 3 6 4"}) : (Events{"refresh"})) << c.a << " " << c.b;
    EXPECT_EQ(u16_at(862), c.reacts ? 0u : 10u);
  }
  set_step(2);
  EXPECT_TRUE(go(w).empty());
}

TEST_F(Family5bWatchTest, PulseEffectThenChange) {
  const u32 p = gt::family5b_pulse_effect_then_change::address;
  set_step(0);
  put8(1206, 0);
  EXPECT_EQ(go(p), (Events{"mark975", "motion 67 0 0"}));
  EXPECT_EQ(u8_at(1206), 2u);
  playing(true);
  EXPECT_EQ(go(p), (Events{"mark975"}));
  playing(false);
  EXPECT_EQ(go(p), (Events{"mark975", "motion 62 0 0"}));
  put32(1044, 2);
  EXPECT_EQ(go(p), (Events{"mark975", "phase 0 0 10"}));
  // The countdown drops after the effect call, so 2 gives two effect calls; the second reaches 0,
  // raises the step to 3 and makes the request.
  EXPECT_EQ(go(p), (Events{"mark975", "phase 0 0 10", "change 0 10 4"}));
  EXPECT_EQ(step_byte(), 3u);
  put8(1755, 0);
  EXPECT_EQ(go(p), (Events{"mark975"}));
  put8(1755, 1);
  EXPECT_EQ(go(p), (Events{"mark975", "change 0 10 4"}));
  set_step(2);
  // The countdown is compared as signed: -16 becomes -17, so the request follows after a single
  // effect call.
  put32(1044, 0xFFFFFFF0);
  EXPECT_EQ(go(p), (Events{"mark975", "phase 0 0 10", "change 0 10 4"}));
  set_step(4);
  EXPECT_EQ(go(p), (Events{"mark975"}));
}

}  // namespace
