/*
 * Runs five guest routines of the resident actors against guest memory filled in by hand: a
 * descent that fades an actor in, an area hold with a height cap, a range check around home, a
 * search for a kind-80 actor and a blink of model parts. The fixtures put the tables at fixed
 * guest addresses, and each test writes the actor fields it needs by offset. Routines called from
 * the tested code are replaced by fakes that check argument registers and log a line, so a test
 * can compare both the memory left behind and the order of calls.
 */
#include <cmath>

#include "game/game_task/resident_families_2_3/resident_test_fixture.h"

namespace gt = game::game_task;
namespace ge = game::eboot;

namespace {

// Base for the area tests: the actor starts as kind 80 in area AREA, so a test only has to change
// the field whose effect it wants to see. PartsBlinkTest builds on the same setup.
class ResidentDAreaTest : public ResidentTest {
 protected:
  static constexpr u32 PLAYERS = 0x08D10000;
  static constexpr u32 SLOTS = 0x08D20000;
  static constexpr u32 HOME_LIST_WORD = 0x08D30000;
  static constexpr u32 HOME_LIST = 0x08D30100;
  static constexpr u32 HOME = 0x08D30200;
  static constexpr u32 AREA = 0x45;

  void SetUp() override {
    ResidentTest::SetUp();
    psp_store_u32(0x09A4F0C4, PLAYERS);
    psp_store_u32(0x09C121B0, SLOTS);
    put8(488, 80);
    put16(666, AREA);
    // The home list is reached through two loads: offset 344 of the kind's entry holds the address
    // of a word, and that word holds HOME_LIST. fake_home expects the final address, so a dropped
    // load fails there.
    psp_store_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * 80 + 344, HOME_LIST_WORD);
    psp_store_u32(HOME_LIST_WORD, HOME_LIST);
  }
  // Builds one player object in its own 0x1000 bytes and enters it in player_objects, from which
  // fake_players answers. The slot must be below 6, the size of that array. Bit 0 of the flags
  // word is what the area hold tests for presence.
  void player(u32 slot, u32 kind, u32 area, u32 flags) {
    const u32 p = 0x08D11000 + 0x1000 * slot;
    psp_store_u8(p + 488, kind);
    psp_store_u16(p + 666, area);
    psp_store_u32(p + 4, flags);
    player_objects[slot] = p;
  }
  void fake_players() {
    fake_fn(ge::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      log("slot " + str(reg(R_A1)));
      // An index outside the six entries answers 0, the same as an empty slot, instead of reading
      // past the host array.
      reg(R_V0) = reg(R_A1) < 6 ? player_objects[reg(R_A1)] : 0;
    });
  }
  // Installs the home lookup with a fixed answer; 0 stands for an actor without a home. A later
  // call replaces the answer, which the range test uses for its last step.
  void fake_home(u32 answer) {
    fake_fn(gt::actor_id_switch::address, [this, answer] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), HOME_LIST);
      log("home");
      reg(R_V0) = answer;
    });
  }
  void position(f32 x, f32 y, f32 z) {
    putf(512, x);
    putf(516, y);
    putf(520, z);
  }
  u32 player_objects[6] = {};
};

// Follows one descent from step 0 to step 3. The integration fake only adds the vertical velocity
// at 580 to the height at 516, so the expected heights can be worked out by hand.
TEST_F(ResidentDAreaTest, DescentWaitsSinksFadesInAndHandsOver) {
  logged(gt::actor_set_motion::address, "motion", {R_A0, R_A1, R_A2, R_A3});
  track(ge::actor_clear_velocity_acceleration::address, "clear");
  fake_fn(ge::actor_integrate_motion::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    putf(516, f_at(516) + f_at(580));
  });
  logged(gt::enter_action_2_3_airborne::address, "enter", {R_A0});
  // The starting values are deliberately wrong: the count must be replaced, not continued, and
  // 0xFF in the flags shows that step 0 clears bit 1 alone (0xFF becomes 0xFD).
  put32(1044, 12345);
  put32(1040, 0xFF);
  put8(665, 0);
  putf(716, 0.0f);
  putf(516, 2000.0f);
  step(gt::fade_in_descent::address);
  EXPECT_EQ(take(), (std::vector<std::string>{"motion 8c00000 3 0 0", "clear"}));
  EXPECT_EQ(step_byte(), 1u);
  EXPECT_EQ(u32_at(1044), 149u);  // step 0's call counts
  EXPECT_EQ(u32_at(1040), 0xFDu);
  EXPECT_EQ(u8_at(640), 2u);
  EXPECT_EQ(u16_at(862), 10u);
  EXPECT_EQ(u16_at(698), 10u);
  EXPECT_EQ(u8_at(1204), 5u);
  // 148 calls bring the count from 149 down to 1, which is still waiting; the next one reaches 0
  // and moves to step 2 with a new count of 30.
  for (u32 i = 1; i < 149; ++i) step(gt::fade_in_descent::address);
  EXPECT_EQ(step_byte(), 1u);
  step(gt::fade_in_descent::address);  // the 149th after step 0
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(u32_at(1044), 30u);
  EXPECT_EQ(f_at(580), -10.0f);
  // 2000 above the ground: 10 from the velocity and 20 from the bound a frame, until 1000.
  std::vector<u32> fades;
  for (u32 i = 0; i < 29; ++i) {
    step(gt::fade_in_descent::address);
    fades.push_back(u8_at(560));
  }
  EXPECT_EQ(fades.front(), 8u);
  // The fade byte grows by 8 a frame here, so 29 frames give 29 * 8 = 232. The height is then 2000
  // - 870 = 1130, still over the 1000 bound, so both parts of the fall applied in each of these
  // frames.
  EXPECT_EQ(fades.back(), 232u);
  EXPECT_EQ(f_at(516), 2000.0f - 29 * 30.0f);
  EXPECT_TRUE(take().empty());
  step(gt::fade_in_descent::address);
  EXPECT_EQ(take(), (std::vector<std::string>{"enter 8c00000"}));
  EXPECT_EQ(step_byte(), 3u);
  EXPECT_EQ(u32_at(1044), 0u);
  // The handover call leaves 0 at 1204, while the following call in step 3 writes 5 again. It also
  // leaves the fade at 255, not at the 240 that one more step of 8 would give.
  EXPECT_EQ(u8_at(1204), 0u);
  EXPECT_EQ(u8_at(560), 255u);
  step(gt::fade_in_descent::address);  // step 3 does nothing
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(u8_at(1204), 5u);
  // A count already out ends the descent with 0, not a count below.
  set_step(2);
  put32(1044, 0);
  step(gt::fade_in_descent::address);
  EXPECT_EQ(take(), (std::vector<std::string>{"enter 8c00000"}));
  EXPECT_EQ(u32_at(1044), 0u);
}

// Checks a single step-2 frame at the edges of the fade and of the height bound. Integration is an
// empty fake, so a change in height can only come from the bound itself.
TEST_F(ResidentDAreaTest, DescentFadeAndHeightBounds) {
  fake_fn(ge::actor_integrate_motion::address, [] {});
  logged(gt::enter_action_2_3_airborne::address, "enter", {R_A0});
  struct Case {
    u32 fade;
    f32 y, ground;
    u32 fade_after;
    f32 y_after;
  };
  // The fade adds 8.5 and stores the truncated sum: 246 gives 254.5 and so 254, 247 gives 255.5
  // and so 255, and larger sums stop at 255. Height over the ground above 1000 costs 20 (1000.5
  // becomes 980.5), a height under the ground is lifted to it (-5 becomes 10), and NaN passes
  // through unchanged.
  const Case cases[] = {
      {0, 50.0f, 0.0f, 8, 50.0f},          {250, 50.0f, 0.0f, 255, 50.0f},   // trunc(258.5) is not below 256
      {247, 50.0f, 0.0f, 255, 50.0f},      {246, 50.0f, 0.0f, 254, 50.0f},
      {16, 1000.0f, 0.0f, 24, 1000.0f},    {16, 1000.5f, 0.0f, 24, 980.5f},  // the bound is strict
      {16, -5.0f, 10.0f, 24, 10.0f},       {16, NAN, 0.0f, 24, NAN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fade);
    SCOPED_TRACE(c.y);
    set_step(2);
    put8(665, 0);
    put32(1044, 5);
    put8(560, c.fade);
    putf(516, c.y);
    putf(716, c.ground);
    step(gt::fade_in_descent::address);
    EXPECT_EQ(u8_at(560), c.fade_after);
    if (std::isnan(c.y_after)) {
      EXPECT_TRUE(std::isnan(f_at(516)));
    } else {
      EXPECT_EQ(f_at(516), c.y_after);
    }
    EXPECT_EQ(u32_at(1044), 4u);
  }
  // A countdown already run out hands over on the first call; an action other than 0 runs no step.
  set_step(2);
  // Read as signed this is -16, so the end test has to accept counts below zero as well as zero
  // itself.
  put32(1044, 0xFFFFFFF0);
  step(gt::fade_in_descent::address);
  EXPECT_EQ(take(), (std::vector<std::string>{"enter 8c00000"}));
  set_step(0);
  put8(665, 1);
  put8(1204, 0);
  step(gt::fade_in_descent::address);
  EXPECT_EQ(step_byte(), 0u);
  EXPECT_EQ(u8_at(1204), 5u);
  EXPECT_TRUE(take().empty());
}

// While held, the actor is put back at the position stored from 528 on and keeps bit 0x80 at 1592.
// When released, it keeps its own position, loses that bit and goes on to the height cap, which
// shows as one home lookup. Another kind is left untouched.
TEST_F(ResidentDAreaTest, AreaHoldWaitsForAPlayerThenCapsTheHeight) {
  fake_players();
  psp_store_float(HOME + 4, 100.0f);
  struct Case {
    u32 kind, status, stopped, current_area;
    u32 players;  // slot i counts when bit i is set; bit 4: slot 2 is of kind 12, bit 5: slot 3 absent
    bool held, capped_call;
  };
  // The hold needs status 1 and no counting player in the area. A stopped flag releases it only
  // together with a matching current area: 0x99 with the flag, or AREA without it, still holds.
  const Case cases[] = {
      {80, 1, 0, 0, 0, true, false},   {80, 1, 0, 0, 0x1, false, true},  {80, 1, 0, 0, 0x8, false, true},
      {80, 1, 0, 0, 0x10, true, false}, {80, 1, 0, 0, 0x20, true, false}, {80, 0, 0, 0, 0, false, true},
      {80, 1, 1, AREA, 0, false, true}, {80, 1, 1, 0x99, 0, true, false}, {80, 1, 0, AREA, 0, true, false},
      {79, 1, 0, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.status << " " << c.stopped << " " << c.players);
    events.clear();
    // Every slot is first filled with a present player in another area, so data from the previous
    // case cannot decide this one; the mask then moves single players into AREA.
    for (u32 s = 0; s < 4; ++s) player(s, 1, 0x99, 1);
    if (c.players & 0x1) player(0, 1, AREA, 1);
    // Flags 0x3 have bit 0 set plus another bit and count as present, whereas 0xFFFFFFFE has
    // everything but bit 0 and does not. Together they show that only bit 0 is tested.
    if (c.players & 0x8) player(3, 1, AREA, 0x3);
    if (c.players & 0x10) player(2, 12, AREA, 1);
    if (c.players & 0x20) player(3, 1, AREA, 0xFFFFFFFE);
    player_objects[1] = 0;  // an empty slot
    put8(488, c.kind);
    put8(1209, c.status);
    psp_store_u8(STATE + 1058, c.stopped);
    psp_store_u16(STATE + 438030, c.current_area);
    put32(1592, 0x80 | 0x100);
    position(1.0f, 2.0f, 3.0f);
    putf(528, 4.0f);
    putf(532, 5.0f);
    putf(536, 6.0f);
    fake_home(HOME);
    step(gt::kind80_area_hold::address);
    if (c.kind != 80) {
      EXPECT_EQ(u32_at(1592), 0x180u);
      EXPECT_TRUE(events.empty());
      continue;
    }
    EXPECT_EQ(u32_at(1592), c.held ? 0x180u : 0x100u);
    EXPECT_EQ(f_at(512), c.held ? 4.0f : 1.0f);
    EXPECT_EQ(f_at(516), c.held ? 5.0f : 2.0f);
    EXPECT_EQ(f_at(520), c.held ? 6.0f : 3.0f);
    // The player search is skipped when the status or the stopped area already releases the actor.
    // Otherwise it visits all four slots, even when slot 0 has matched, so four log lines are
    // expected in either outcome.
    const bool looped = c.status == 1 && !(c.stopped && c.current_area == AREA);
    size_t n = 0;
    if (looped) {
      ASSERT_GE(events.size(), 4u);
      for (u32 s = 0; s < 4; ++s) EXPECT_EQ(events[n++], "slot " + str(s));
    }
    EXPECT_EQ(events.size(), n + (c.capped_call ? 1 : 0));
  }
}

// The cap lies 500 above home, here at 100 + 500 = 600, and is strict. Above it the actor returns
// to its stored height at 532, not to 600, and only if that is lower: 700 with 650 stored gives
// 650, with 710 stored it stays 700. NaN also takes the stored height, and without a home nothing
// changes.
TEST_F(ResidentDAreaTest, HeightCapAboveHome) {
  psp_store_float(HOME + 4, 100.0f);
  // Status 0 skips the player search, so this test needs no player fake.
  put8(1209, 0);
  struct Case {
    u32 home;
    f32 y, start_y, y_after;
  };
  const Case cases[] = {
      {HOME, 599.0f, 0.0f, 599.0f},   {HOME, 700.0f, 650.0f, 650.0f}, {HOME, 700.0f, 710.0f, 700.0f},
      {HOME, 600.0f, 0.0f, 600.0f},   {HOME, 600.5f, 0.0f, 0.0f},     {HOME, 700.0f, 700.0f, 700.0f},
      {0, 700.0f, 650.0f, 700.0f},    {HOME, NAN, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    fake_home(c.home);
    putf(516, c.y);
    putf(532, c.start_y);
    step(gt::kind80_area_hold::address);
    EXPECT_EQ(f_at(516), c.y_after);
  }
}

// An actor at least 5000 from home gets bit 0x10 at 1592 and bit 0x80 at 1211, both added to what
// was there. Kind, control, area and the mask at 1283 are tested before the home lookup, and the
// status bits are asked for only once the distance is reached, which the expected log pins down.
TEST_F(ResidentDAreaTest, RangeCheckMarksAnActorFarFromHome) {
  psp_store_float(HOME + 0, 1000.0f);
  psp_store_float(HOME + 4, 0.0f);
  psp_store_float(HOME + 8, 0.0f);
  struct Case {
    u32 kind, controlled, area, mask1283;
    f32 x;
    u32 status_bit, mark1325, mark1315;
    bool asks_home, tests_bits, marks;
  };
  // Home is at x = 1000, so 6000 and -4000 are both exactly 5000 away and are marked, while 5999
  // is not. NaN fails the comparison and leaves the actor unmarked.
  const Case cases[] = {
      {80, 1, AREA, 0, 6000.0f, 0, 0, 0, true, true, true},   // exactly 5000
      {80, 1, AREA, 0, 5999.0f, 0, 0, 0, true, false, false},
      {80, 1, AREA, 0, -4000.0f, 0, 0, 0, true, true, true},
      {80, 1, AREA, 0, NAN, 0, 0, 0, true, false, false},
      {80, 1, AREA, 0, 9000.0f, 1, 0, 0, true, true, false},
      {80, 1, AREA, 0, 9000.0f, 0, 1, 0, true, true, false},
      {80, 1, AREA, 0, 9000.0f, 0, 0, 1, true, true, false},
      {79, 1, AREA, 0, 9000.0f, 0, 0, 0, false, false, false},
      {80, 0, AREA, 0, 9000.0f, 0, 0, 0, false, false, false},
      {80, 1, 0x46, 0, 9000.0f, 0, 0, 0, false, false, false},
      {80, 1, AREA, 2, 9000.0f, 0, 0, 0, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.x << " " << c.status_bit << c.mark1325 << c.mark1315);
    events.clear();
    put8(488, c.kind);
    // Kind 79 gets the same home list, so its case fails on the kind alone and not for want of a
    // home.
    psp_store_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * 79 + 344, HOME_LIST_WORD);
    put8(1755, c.controlled);
    psp_store_u16(STATE + 438030, c.area);
    put8(1283, c.mask1283);
    put8(1325, c.mark1325);
    put8(1315, c.mark1315);
    put32(1592, 0x1);
    put8(1211, 0x2);
    position(c.x, 0.0f, 0.0f);
    fake_home(HOME);
    logged(gt::actor_status_bits_test::address, "bits", {R_A0, R_A1}, c.status_bit);
    step(gt::kind80_range_check::address);
    std::vector<std::string> want;
    if (c.asks_home) want.push_back("home");
    if (c.tests_bits) want.push_back("bits 8c00000 80");
    EXPECT_EQ(events, want);
    EXPECT_EQ(u32_at(1592), c.marks ? 0x11u : 0x1u);
    EXPECT_EQ(u8_at(1211), c.marks ? 0x82u : 0x2u);
    if (c.asks_home && !std::isnan(c.x)) {
      // The routine works in a 48-byte stack frame: home's x is expected at offset 16 and the
      // distance at 44. NaN is left out because it never compares equal.
      EXPECT_EQ(psp_load_float(STACK_TOP - 48 + 16), 1000.0f);
      EXPECT_EQ(psp_load_float(STACK_TOP - 48 + 44), std::fabs(c.x - 1000.0f));
    }
  }
  // The distance runs over all three axes.
  events.clear();
  put8(488, 80);
  psp_store_u16(STATE + 438030, AREA);
  put8(1283, 0);
  put8(1325, 0);
  put8(1315, 0);
  position(1000.0f + 3000.0f, 4000.0f, 0.0f);  // 5000 by y and x together
  logged(gt::actor_status_bits_test::address, "bits", {R_A0, R_A1}, 0);
  step(gt::kind80_range_check::address);
  EXPECT_EQ(u32_at(1592), 0x11u);
  // The z axis on its own: 4999 stays unmarked and 5000 is marked, with the flags cleared
  // beforehand so an earlier mark cannot hide a miss.
  position(1000.0f, 0.0f, 4999.0f);
  put32(1592, 0);
  step(gt::kind80_range_check::address);
  EXPECT_EQ(u32_at(1592), 0u);
  position(1000.0f, 0.0f, 5000.0f);
  step(gt::kind80_range_check::address);
  EXPECT_EQ(u32_at(1592), 0x10u);
  fake_home(0);  // no home: nothing
  put32(1592, 0);
  step(gt::kind80_range_check::address);
  EXPECT_EQ(u32_at(1592), 0u);
}

// The table has 20 pointers at offset 0x1220, and a candidate must match in kind and area. Mode 2
// then accepts it as it is, mode 0 rejects set 3 action 6, and mode 1 accepts only that pair.
TEST_F(ResidentDAreaTest, PresenceOfAKind80ActorInTheArea) {
  constexpr u32 OTHER = 0x08C40000;
  struct Case {
    u32 slot, kind, area, set, action, mode, want;
  };
  const Case cases[] = {
      {7, 80, AREA, 0, 0, 2, 1},   {7, 80, AREA, 3, 6, 0, 0},   {7, 80, AREA, 3, 5, 0, 1},
      {7, 80, AREA, 3, 6, 1, 1},   {7, 80, AREA, 3, 5, 1, 0},   {7, 80, AREA, 3, 5, 3, 0},
      {7, 80, AREA, 3, 5, 0x100, 1},  // only the low byte of the mode counts
      {19, 80, AREA, 0, 0, 2, 1},  {7, 79, AREA, 0, 0, 2, 0},   {7, 80, 0x46, 0, 0, 2, 0},
      {20, 80, AREA, 0, 0, 2, 0},  // past the table
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.slot << " " << c.kind << " " << c.mode);
    // Clears one entry more than the table holds, because the last case writes slot 20 to show
    // that it is not read.
    for (u32 i = 0; i < 21; ++i) psp_store_u32(SLOTS + 0x1220 + 4 * i, 0);
    psp_store_u32(SLOTS + 0x1220 + 4 * c.slot, OTHER);
    psp_store_u8(OTHER + 488, c.kind);
    psp_store_u16(OTHER + 666, c.area);
    psp_store_u8(OTHER + 664, c.set);
    psp_store_u8(OTHER + 665, c.action);
    reg(R_A0) = ACTOR;
    reg(R_A1) = c.mode;
    run(gt::kind80_actor_in_area_test::address);
    EXPECT_EQ(reg(R_V0), c.want);
  }
  // The first match ends the search, the caller itself included.
  for (u32 i = 0; i < 20; ++i) psp_store_u32(SLOTS + 0x1220 + 4 * i, 0);
  // The caller in slot 2 has pair 3/5 and the other actor in slot 3 has 3/6. Mode 0 accepts the
  // caller; mode 1 rejects it and answers 0 although slot 3 would fit, so the search stops at the
  // first match in kind and area, whatever the mode then decides.
  psp_store_u32(SLOTS + 0x1220 + 4 * 2, ACTOR);
  psp_store_u32(SLOTS + 0x1220 + 4 * 3, OTHER);
  psp_store_u8(OTHER + 488, 80);
  psp_store_u16(OTHER + 666, AREA);
  pair(3, 5);
  psp_store_u8(OTHER + 664, 3);
  psp_store_u8(OTHER + 665, 6);
  reg(R_A0) = ACTOR;
  reg(R_A1) = 0;
  run(gt::kind80_actor_in_area_test::address);
  EXPECT_EQ(reg(R_V0), 1u);
  reg(R_A1) = 1;
  run(gt::kind80_actor_in_area_test::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

// Adds a model, a part list and draw records to the area setup. Positions 2 to 4 of a part list
// follow a nine-frame phase; the other positions of the first eight follow the current motion.
class PartsBlinkTest : public ResidentDAreaTest {
 protected:
  static constexpr u32 MODEL = 0x08D40000;
  static constexpr u32 LIST = 0x08D40100;
  static constexpr u32 DRAWN = 0x08D50000;
  static constexpr u32 PHASE = 0x09b14a08, HIDE_3_4 = 0x09b14a30, HIDE_2_3 = 0x09b14a5c, HIDE_2_4 = 0x09b14a88,
                       HIDE_PAIR = 0x09b14a8c, BY_MOTION = 0x09b14ab4;
  u32 reached = 0;

  void SetUp() override {
    ResidentDAreaTest::SetUp();
    put32(80, MODEL);
    put32(88, DRAWN);
    put8(488, 3);
    put8(560, 200);
    const u32 positions[8] = {BY_MOTION, BY_MOTION, PHASE, PHASE, PHASE, BY_MOTION, BY_MOTION, BY_MOTION};
    for (u32 i = 0; i < 8; ++i) psp_store_u32(0x09C0E1A8 + 4 * i, positions[i]);
    // Only phases 0 to 6 have an entry. Phases 7 and 8 lie past the table and are expected to hide
    // positions 2 and 4, like phases 3 and 4.
    const u32 phases[7] = {HIDE_3_4, HIDE_3_4, HIDE_3_4, HIDE_2_4, HIDE_2_4, HIDE_2_3, HIDE_2_3};
    for (u32 i = 0; i < 7; ++i) psp_store_u32(0x09C0E188 + 4 * i, phases[i]);
    fake_fn(ge::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(guest_regs.f[12], 72.0f);
      reg(R_V0) = reached;
    });
  }
  // Blinks a group of `count` entries listed in reverse drawn order; the alpha of each position.
  std::vector<u32> blink(u32 count, u32 group = 5) {
    fake_fn(ge::model_record_byte16::address, [this, count, group] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), kit::sext16(group));
      reg(R_V0) = count;
    });
    fake_fn(ge::model_record_entry_address::address, [this, group] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), kit::sext16(group));
      EXPECT_EQ(reg(R_A2), 0u);
      reg(R_V0) = LIST;
    });
    for (u32 i = 0; i < 16; ++i) {
      // Position i names draw record 15 - i, so code that used the position itself as the record
      // index would change the wrong alpha byte. 0x77 marks records that were never written.
      psp_store_u8(LIST + i, 15 - i);
      psp_store_u8(DRAWN + 16 * i + 3, 0x77);
    }
    reg(R_A0) = ACTOR;
    // The upper half of the group argument is filled with junk; the model lookups must still
    // receive the low half, sign-extended, so 0xFFFF arrives as -1.
    reg(R_A1) = 0xABCD0000 | group;
    run(gt::parts_blink::address);
    std::vector<u32> a;
    for (u32 p = 0; p < count && p < 16; ++p) a.push_back(psp_load_u8(DRAWN + 16 * (15 - p) + 3));
    return a;
  }
};

// F is the actor's fade byte and H is hidden. Counter modulo 9 picks the phase for positions 2 to
// 4, and the counter's parity drives the motion rule: 19 is phase 1 and odd, so 3 and 4 are hidden
// by phase and 7 by parity.
TEST_F(PartsBlinkTest, ChaseAndMotionRules) {
  constexpr u32 F = 200, H = 0;
  struct Case {
    u32 counter, motion, kind, reached;
    std::vector<u32> want;
  };
  const Case cases[] = {
      // phase 0 (HIDE_3_4 shows 2); even frame, a parity motion: 1, 5, 6 hidden.
      {18, 1001, 3, 0, {F, H, F, H, H, H, H, F}},
      // phase 1, odd frame: 7 hidden.
      {19, 1032, 3, 0, {F, F, F, H, H, F, F, H}},
      // phase 3 (HIDE_2_4 shows 3), an unlisted motion: 6 and 7 hidden.
      {3, 1004, 3, 0, {F, F, H, F, H, F, H, H}},
      // phase 5 (HIDE_2_3 shows 4).
      {5, 1004, 3, 0, {F, F, H, H, F, F, H, H}},
      // phase 7 (16): hidden at 2 and 4.
      {16, 1010, 3, 0, {F, H, H, F, H, H, H, F}},
      // phase 8 (17): the same, odd frame.
      {17, 1010, 3, 0, {F, F, H, F, H, F, F, H}},
      // motion 1012 before frame 72: 6, 7; from it: the parity rule.
      {18, 1012, 3, 0, {F, F, F, H, H, F, H, H}},
      {18, 1012, 3, 1, {F, H, F, H, H, H, H, F}},
      {19, 1012, 3, 1, {F, F, F, H, H, F, F, H}},
      // kind 80: every motion position hidden.
      {19, 1032, 80, 0, {H, H, F, H, H, H, H, H}},
      // 65535 is phase 6 of the nine (odd), 0 is phase 0 (even).
      {65535, 1004, 3, 0, {F, F, H, H, F, F, H, H}},
      {0, 1004, 3, 0, {F, F, F, H, H, F, H, H}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.counter << " " << c.motion << " " << c.kind);
    frame(c.counter);
    put16(804, c.motion);
    put8(488, c.kind);
    reached = c.reached;
    EXPECT_EQ(blink(8), c.want);
  }
}

// Covers list sizes at and beyond the limits: a count of 0 or -1 writes no record, and positions 8
// and 9, past the eight-entry table, are simply shown.
TEST_F(PartsBlinkTest, CountsFadeAndPositionsPastTheTable) {
  frame(18);
  put16(804, 1001);
  EXPECT_TRUE(blink(0).empty());
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(psp_load_u8(DRAWN + 16 * i + 3), 0x77u) << i;
  // A negative count (a byte above 127 read signed by nobody: the count is the answer as given).
  blink(0xFFFFFFFF);
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(psp_load_u8(DRAWN + 16 * i + 3), 0x77u) << i;
  const std::vector<u32> ten = blink(10, 0xFFFF);
  EXPECT_EQ(ten[8], 200u);
  EXPECT_EQ(ten[9], 200u);
  EXPECT_EQ(ten[1], 0u);
  put8(560, 0);
  for (u32 a : blink(10)) EXPECT_EQ(a, 0u);
  // A shown part copies the actor's fade byte and not a fixed opaque value, so 9 comes back as 9.
  put8(560, 9);
  const std::vector<u32> one = blink(1);
  EXPECT_EQ(one, (std::vector<u32>{9}));
}

}  // namespace
