/*
 * Runs the guest code of the ResidentActorC setup and per-frame update against guest memory and
 * compares the calls it makes and the fields it writes. The fixture class replaces the routines
 * these call with fakes that append a text line to an event log and hand back preset answers, so a
 * test checks both the order and the arguments. A test writes actor bytes by offset, runs one
 * update and reads the log and fields back. The reaction tests also rewrite entries of the guest
 * jump tables, so that a chosen code block runs. Memory carries over from one step to the next
 * inside a test, which makes the order of the writes matter.
 */
#include "game/game_task/resident_families_2_3/resident_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;

namespace {

using Events = std::vector<std::string>;

// Guest address that SetUp writes into the reaction table for codes 0 to 18. A test which wants a
// reaction overwrites one entry with the address of another block.
constexpr u32 TAIL = 0x09b1ee14;
constexpr u32 AREA_MANAGER = 0x08DB0000;
constexpr u32 COLLISION = 0x08DC0000;

// Holds the answers of the fakes as members. The fakes capture this and read them when called, so
// a test can change an answer between two updates without installing the fake again.
class ResidentCCoreTest : public ResidentTest {
 protected:
  // One past the last table entry filled by SetUp (0 to 18). With this code the update goes from
  // the vitals to the countdown with no reaction call between.
  u32 vitals_code = 19;
  u32 flag_answer = 1;
  u32 listed = 0;
  u32 floor_answer = 0;

  void SetUp() override {
    ResidentTest::SetUp();
    for (u32 c = 0; c < 19; ++c) psp_store_u32(RESIDENT_C_CORE_REACTIONS + 4 * c, TAIL);
    psp_store_u32(0x09A4F060, AREA_MANAGER);
    psp_store_u32(AREA_MANAGER + 644, 3);
    psp_store_u16(MAP_VARIANT_TABLE + 2 * 3, 0xFFFF);  // map 3: variant 0
    psp_store_u32(0x09D1A060, COLLISION);
    // Logs the set, the action and the third argument, and does nothing else. The actor's own set
    // and action therefore stay as the test put them, and the same update can be repeated from the
    // same state.
    fake_fn(CHANGE, [this] { log("change " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3))); });
  }
  // Must run before update() in a test, since the update's callees are replaced here. Values
  // logged through the list of registers appear in hexadecimal, as in "joint a" for joint 10.
  void fake_update() {
    track(gt::actor_status_tick::address, "tick");
    track(gt::actor_update_state_flags_a::address, "flags_a");
    logged(gt::actor_status_flag_update::address, "status_flag", {R_A1, R_A2});
    fake_fn(gt::actor_kind_float_check::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("fraction");
      // The fraction goes back in f0, the guest's float result register. With 0.5 the low-health
      // limit is half of the maximum, which the numbers in the health cases rely on.
      guest_regs.f[0] = 0.5f;
    });
    track(gt::actor_update_byte_1350::address, "1350");
    track(gt::actor_adjust_1172_by_kind::address, "adjust_1172");
    track(gt::actor_adjust_1172_1324_by_kind::address, "adjust_1172_1324");
    logged(gt::actor_hp_percent_bracket::address, "bracket", {R_A1});
    fake_fn(gt::actor_update_vitals::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // The second argument has to point at the last word of a 64-byte stack frame, so this also
      // pins the frame layout of the update.
      EXPECT_EQ(reg(R_A1), STACK_TOP - 64 + 60);
      log("vitals");
      reg(R_V0) = vitals_code;
    });
    fake_fn(gs::collision_point_query::address, [this] {
      EXPECT_EQ(reg(R_A0), COLLISION);
      EXPECT_EQ(reg(R_A1), ACTOR + 512);
      EXPECT_EQ(reg(R_A2), ACTOR + 672);
      EXPECT_EQ(reg(R_A3), ACTOR + 2032);
      log("floor");
      reg(R_V0) = floor_answer;
    });
    fake_fn(gt::area_matches_listed_areas::address, [this] {
      EXPECT_EQ(reg(R_A1), u16_at(666));
      log("listed");
      reg(R_V0) = listed;
    });
    fake_fn(ge::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      log("flag " + str(reg(R_A1)));
      reg(R_V0) = flag_answer;
    });
    track(gt::actor_decision_countdown::address, "countdown");
    track(gt::actor_clear_bytes_975_1555::address, "clear");
    track(gt::resident_c_action_dispatch::address, "dispatch");
    logged(gt::actor_update_1908::address, "1908", {R_A1});
    track(gt::actor_reset_step_timer_a::address, "timer_a");
    track(gt::actor_reset_step_timer_b::address, "timer_b");
    track(gt::actor_reset_step_timer_c::address, "timer_c");
    track(gt::actor_reset_step_timer_d::address, "timer_d");
    track(gt::actor_begin_action::address, "begin");
    logged(ge::actor_flags_clear::address, "flags_clear", {R_A1});
    logged(ge::model_joint_position_get::address, "joint", {R_A2});
    // The 0x20 returned here matches the 20 in the expected sound lines.
    logged(ge::model_draw_flags::address, "draw_flags", {}, 0x20);
    logged(gt::actor_request_sound::address, "sound", {R_A1, R_A2, R_A3, R_T0, R_T2});
  }
  Events update() {
    events.clear();
    step(gt::resident_c_update::address);
    return take();
  }
  // The calls of an update without the status steps before the vitals.
  Events after_vitals() {
    // The "vitals" event itself is left out, because the flag is tested before it is set. If no
    // vitals call was logged, the result is empty.
    Events all = update();
    Events out;
    bool seen = false;
    for (const auto& e : all) {
      if (seen) out.push_back(e);
      if (e == "vitals") seen = true;
    }
    return out;
  }
};

// Covers the first action, the fields that setup resets, the two entries that fix the keep
// argument, and the special placement. It does not use fake_update(), so it installs the fakes it
// needs itself.
TEST_F(ResidentCCoreTest, SetupChoosesTheFirstAction) {
  constexpr u32 OPERATION = 0x08C7D100;
  // Setup reaches this operation through the actor's vtable at +244, so the slot gets an address
  // of the test's own that can be tracked.
  psp_store_u32(VT + 244, OPERATION);
  // The answer is wider than 16 bits on purpose: the hit points at 740 and 1054 must end up as
  // 0x300, the low half of 0x10300.
  logged(gt::kind_value_scaled::address, "kind_value", {R_A1}, 0x10300);
  logged(gt::actor_set_motion_from_kind_table::address, "kind_motion", {R_A1, R_A2, R_A3});
  track(OPERATION, "operation");
  fake_fn(ge::progress_flag_test::address, [this] {
    log("flag " + str(reg(R_A1)));
    reg(R_V0) = flag_answer;
  });
  struct Case {
    u32 kind, keep, row, region, variant;
    Events calls;
    u32 marks, variant_after;
  };
  // Region 22 or kind 66 leads to (3, 17), the other choosing rows to (0, 1). For kind 67 the
  // variant comes from the row byte: 5 gives 2, 3 gives 0 and 0xFC gives 0xFFFF in place of the
  // preset 9. A keep value of 0x10000 still chooses an action, so its high half does not count,
  // while 1 skips both the motion and the change.
  const Case cases[] = {
      {48, 0, 0, 5, 0, {"kind_value 0", "kind_motion 1 0 0", "change 0 1 0", "operation"}, 6, 0},
      {66, 0, 0, 5, 0, {"kind_value 0", "kind_motion 23 0 0", "change 3 17 0", "operation"}, 7, 0},
      {73, 0, 0, 5, 1, {"kind_value 0", "kind_motion 1 0 0", "change 0 1 0", "operation"}, 7, 1},
      {87, 0, 0, 22, 1, {"kind_value 0", "kind_motion 23 0 0", "change 3 17 0", "operation"}, 0, 1},
      {67, 0, 0xFC, 5, 9, {"kind_value 0", "kind_motion 1 0 0", "change 0 1 0", "operation"}, 0, 0xFFFF},
      {67, 0, 5, 5, 9, {"kind_value 0", "kind_motion 1 0 0", "change 0 1 0", "operation"}, 0, 2},
      {67, 0, 3, 5, 9, {"kind_value 0", "kind_motion 1 0 0", "change 0 1 0", "operation"}, 0, 0},
      {48, 0x10000, 0, 22, 0, {"kind_value 0", "kind_motion 23 0 0", "change 3 17 0", "operation"}, 6, 0},
      {48, 1, 0, 22, 0, {"kind_value 0", "operation"}, 6, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.keep << " " << c.row << " " << c.region);
    events.clear();
    put8(488, c.kind);
    put8(1212, c.row);
    put16(1198, c.variant);
    psp_store_u8(STATE + 438032, 40);
    psp_store_u16(MAP_VARIANT_TABLE + 2 * 40, c.region);
    // From here the fields get values that differ from the expected ones, so that a zero read
    // afterwards shows that setup wrote it.
    put8(1206, 9);
    put8(640, 2);
    put8(1426, 3);
    put8(696, 0x55);
    put8(2009, 1);
    put16(2040, 5);
    put8(2043, 4);
    reg(R_A0) = ACTOR;
    reg(R_A1) = c.keep;
    run(gt::resident_c_setup::address);
    EXPECT_EQ(take(), c.calls);
    EXPECT_EQ(u8_at(1206), 0u);
    EXPECT_EQ(u8_at(640), 0u);
    EXPECT_EQ(u16_at(740), 0x300u);
    EXPECT_EQ(u16_at(1054), 0x300u);
    EXPECT_EQ(u8_at(2009), 0u);
    EXPECT_EQ(u16_at(2040), 0u);
    EXPECT_EQ(u8_at(2043), 0u);
    EXPECT_EQ(u8_at(1205), 1u);
    EXPECT_EQ(f_at(672), 1500.0f);
    EXPECT_EQ(f_at(1200), 1.0f);
    EXPECT_EQ(u16_at(1198), c.variant_after);
    // The stage byte 1426 is copied here, so a stage that is already 3 at setup does not look like
    // a new rise to the update, which compares the two.
    EXPECT_EQ(u8_at(2044), 3u);
    EXPECT_EQ(u8_at(696), c.marks);
  }
  // The keep and choose entries.
  put8(488, 48);
  // The last case left region 22 in the table. Region 5 is needed for kind 48 to get (0, 1) below.
  psp_store_u16(MAP_VARIANT_TABLE + 2 * 40, 5);
  events.clear();
  step(gt::resident_c_setup_keep_action::address);
  EXPECT_EQ(take(), (Events{"kind_value 0", "operation"}));
  step(gt::resident_c_setup_with_action::address);
  EXPECT_EQ(take(), (Events{"kind_value 0", "kind_motion 1 0 0", "change 0 1 0", "operation"}));
  // The special placement of kinds 67 and 87 in scene 10313 while flag 332 is clear.
  psp_store_u16(STATE + 438034, 10313);
  put8(488, 87);
  put16(666, 9);
  psp_store_u16(0x09CE5008 + 2 * 63, 1);  // area 63 belongs to variant 1: the counterpart
  psp_store_u16(0x09CE5220 + 2 * 63, 64);
  flag_answer = 0;
  // Position and yaw start at values other than the expected ones, so the coordinates and the zero
  // yaw below must come from the placement.
  store_pos(0.0f, 0.0f, 0.0f);
  put32(500, 0x4321);
  reg(R_A0) = ACTOR;
  reg(R_A1) = 1;
  run(gt::resident_c_setup::address);
  EXPECT_EQ(u32_at(500), 0u);  // facing yaw 0 at the special place
  EXPECT_EQ(take(), (Events{"kind_value 0", "flag 332", "operation"}));
  EXPECT_EQ(u16_at(666), 64u);
  EXPECT_EQ(f_at(512), 10100.0f);
  EXPECT_EQ(f_at(516), 1500.0f);
  EXPECT_EQ(f_at(520), 6580.0f);
  EXPECT_EQ(u8_at(640), 2u);
  EXPECT_EQ(u8_at(1321), 5u);
  // With the flag set the placement is skipped: the area stays 9 and byte 640 goes back to 0
  // instead of 2.
  flag_answer = 1;
  put16(666, 9);
  reg(R_A0) = ACTOR;
  run(gt::resident_c_setup::address);
  EXPECT_EQ(u16_at(666), 9u);
  EXPECT_EQ(u8_at(640), 0u);
}

// A transition starts when bit 0x20 of the flags at 1592 disagrees with the state remembered in
// byte 2042. Entering sets the count at 2010 to 5 and leaving sets it to 8, the two lengths that
// resident_c_transition_ratio scales to 1 (5 / 5 and 8 * 0.125).
TEST_F(ResidentCCoreTest, RaisedModeTransitionAndSounds) {
  fake_update();
  put8(488, 87);
  // A signed byte looked up by kind: 0xFD reaches the sound call sign-extended, as fffffffd.
  psp_store_u8(0x089AA1C8 + 87, 0xFD);
  pair(8, 0);
  put32(1592, 0x20);
  put8(2042, 0);
  Events got = update();
  // The update that starts the transition does not also count it down, so the full 5 is still
  // there.
  EXPECT_EQ(u16_at(2010), 5u);
  EXPECT_EQ(u8_at(2042), 1u);
  Events sounds;
  for (const auto& e : got) {
    if (e.rfind("joint", 0) == 0 || e.rfind("sound", 0) == 0) sounds.push_back(e);
  }
  EXPECT_EQ(sounds, (Events{"joint a", "sound 2e fffffffd 20 0 3"}));
  // Counting down: the second sound at 2, then nothing.
  std::vector<u32> counts;
  u32 second = 0;
  for (u32 i = 0; i < 6; ++i) {
    got = update();
    counts.push_back(u16_at(2010));
    for (const auto& e : got) {
      if (e == "joint 6") second = i + 1;
    }
  }
  EXPECT_EQ(counts, (std::vector<u32>{4, 3, 2, 1, 0, 0}));
  // The fourth update finds a count of 2, plays the sound at joint 6 and leaves 1. The count then
  // stops at 0 and does not wrap.
  EXPECT_EQ(second, 4u);
  // Leaving the mode: 8, no sound; kinds outside 67 and 87 keep the countdown.
  put32(1592, 0);
  got = update();
  EXPECT_EQ(u16_at(2010), 8u);
  EXPECT_EQ(u8_at(2042), 0u);
  for (const auto& e : got) EXPECT_NE(e.rfind("sound", 0), 0u) << e;
  // For kind 48 the same mismatch of bit and remembered state starts nothing, and the 8 left by
  // kind 87 is not counted down either.
  put8(488, 48);
  put32(1592, 0x20);
  update();
  EXPECT_EQ(u16_at(2010), 8u);
  EXPECT_EQ(u8_at(2042), 0u);
}

TEST_F(ResidentCCoreTest, FloorGaugesAndLowHealth) {
  fake_update();
  pair(8, 0);
  psp_store_u8(STATE + 438032, 40);
  struct Case {
    u32 kind, region, stage_variant, mark1325, raised;
    Events steps;
  };
  // In region 4 the byte at 1170 is read as signed: 1 selects the first pair of steps, while 0 and
  // 0xFF (-1) select the other adjustment. A mark of 1 at 1325 stops the steps but 2 does not, and
  // the raised mode stops them for kind 87. Region 28 counts for kind 87 and not for kind 86.
  const Case cases[] = {
      {87, 28, 0, 0, 0, {"1350", "adjust_1172"}},       {67, 29, 0, 0, 0, {"1350", "adjust_1172"}},
      {87, 4, 1, 0, 0, {"1350", "adjust_1172"}},        {87, 4, 0, 0, 0, {"adjust_1172_1324"}},
      {87, 4, 0xFF, 0, 0, {"adjust_1172_1324"}},        {86, 6, 0, 0, 0, {"1350", "adjust_1172_1324"}},
      {48, 3, 0, 0, 0, {"1350", "adjust_1172"}},        {48, 26, 0, 0, 0, {"1350", "adjust_1172"}},
      {86, 27, 0, 0, 0, {"1350", "adjust_1172"}},       {86, 28, 0, 0, 0, {}},
      {87, 6, 0, 0, 0, {}},                             {87, 5, 0, 0, 0, {}},
      {87, 28, 0, 1, 0, {}},                            {87, 28, 0, 2, 0, {"1350", "adjust_1172"}},
      {87, 28, 0, 0, 1, {}},                            {12, 28, 0, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " r" << c.region << " " << c.stage_variant << c.mark1325 << c.raised);
    put8(488, c.kind);
    psp_store_u16(MAP_VARIANT_TABLE + 2 * 40, c.region);
    put8(1170, c.stage_variant);
    put8(1325, c.mark1325);
    put32(1592, c.raised ? 0x20 : 0);
    // Kept equal to the raised bit, so that no mode transition starts and mixes its own calls into
    // the log.
    put8(2042, c.raised);
    // The actor's area 7 differs from the current area 8, which sends kinds 67 and 87 to the
    // listed-area query rather than the floor query.
    put16(666, 7);
    psp_store_u16(STATE + 438030, 8);
    const Events got = update();
    Events steps;
    for (const auto& e : got) {
      if (e == "1350" || e.rfind("adjust", 0) == 0) steps.push_back(e);
    }
    EXPECT_EQ(steps, c.steps);
    const bool p = c.kind == 67 || c.kind == 87;
    size_t i = 0;
    while (i < got.size() && got[i] != "listed") ++i;
    EXPECT_EQ(i < got.size(), p);
  }
  // The floor query in the current area; the listed-area rule elsewhere.
  put8(488, 67);
  put16(666, 8);
  // The low byte decides: 0x101 sets the mark at 2045 and 0x200 clears it, although both answers
  // are nonzero.
  floor_answer = 0x101;
  update();
  EXPECT_EQ(u8_at(2045), 1u);
  floor_answer = 0x200;
  update();
  EXPECT_EQ(u8_at(2045), 0u);
  put16(666, 7);
  // An arbitrary height, so that the 1500 read below must have been written by the listed-area
  // path.
  putf(672, 9.0f);
  listed = 1;
  update();
  EXPECT_EQ(u8_at(2045), 1u);
  EXPECT_EQ(f_at(672), 1500.0f);
  // An answer of 2 counts as no match, so the test is for exactly 1 and not for nonzero.
  listed = 2;
  update();
  EXPECT_EQ(u8_at(2045), 0u);
  put8(488, 48);
  put8(2045, 9);
  update();
  EXPECT_EQ(u8_at(2045), 0u);
  // The low-health flag against the maximum times the kind's fraction (0.5 here).
  struct Hp {
    u32 kind, hp, max;
    u32 flag;
  };
  // The flag needs hit points strictly below the limit: with a maximum of 100 the limit is 50, so
  // 49 sets it and 50 does not. The limit is cut to a whole number: 3 * 0.5 becomes 1, and 1 is
  // not below 1. Hit points are signed, so 0xFFFF is -1 and sets the flag. Kind 66 leaves the
  // preset 9 untouched.
  for (const Hp h : {Hp{48, 49, 100, 1}, Hp{48, 50, 100, 0}, Hp{87, 0xFFFF, 3, 1}, Hp{87, 1, 3, 0},
                     Hp{66, 1, 100, 9}}) {
    SCOPED_TRACE(h.hp);
    put8(488, h.kind);
    put16(740, h.hp);
    put16(1054, h.max);
    put8(2009, 9);
    update();
    EXPECT_EQ(u8_at(2009), h.flag);
  }
}

TEST_F(ResidentCCoreTest, RaisedUpkeepAndCountdown) {
  fake_update();
  put8(488, 87);
  pair(5, 0);
  // Bit 0 is set beside the raised bit to show that the update clears 0x20 and leaves the other
  // bit alone.
  put32(1592, 0x21);
  put8(2042, 1);
  put8(1450, 1);
  put16(2040, 3);
  update();
  EXPECT_EQ(u32_at(1592), 1u);
  EXPECT_EQ(u16_at(2040), 2u);
  pair(8, 0);
  put32(1592, 0x20);
  put16(1388, 0);
  update();
  EXPECT_EQ(u16_at(1388), 1800u);
  put32(1592, 0);
  put8(2042, 0);
  // Read as a signed halfword, it reaches the bracket call as fffffff0. That call comes before the
  // vitals, so it is missing from the four events counted next and has to be looked for in the
  // whole log.
  put16(1392, 0xFFF0);
  EXPECT_EQ(after_vitals().size(), 0u + 4u);  // countdown, clear, dispatch, 1908
  Events got = update();
  bool bracket = false;
  for (const auto& e : got) bracket = bracket || e == "bracket fffffff0";
  EXPECT_TRUE(bracket);
  // With both part counts at 0 the bracket call is not made at all.
  put8(1450, 0);
  put8(1458, 0);
  got = update();
  for (const auto& e : got) EXPECT_NE(e.rfind("bracket", 0), 0u);
  // As a signed value this is -1. The countdown runs only while positive, so the field must stay
  // as it is.
  put16(2040, 0xFFFF);
  update();
  EXPECT_EQ(u16_at(2040), 0xFFFFu);
}

// Points reaction code 9 at one block after another and checks the calls made between the vitals
// and the countdown, where the common tail begins.
TEST_F(ResidentCCoreTest, Reactions) {
  fake_update();
  struct Case {
    u32 block, kind, set, action, air;
    Events want;
  };
  // An empty list means that the block leaves the actor alone, often because it is already in an
  // action that the block would give, such as (4, 12). An air value of 2 turns many ground
  // reactions into (4, 12), but for block 0x09b1e7d0 kind 66 still gets (4, 0).
  const Case cases[] = {
      {0x09b1e4ac, 48, 0, 0, 2, {"change 5 2 2"}},
      {0x09b1e4ac, 48, 0, 0, 0, {"change 5 0 2"}},
      {0x09b1e4f8, 48, 4, 12, 0, {}},
      {0x09b1e4f8, 48, 4, 11, 0, {"change 4 12 2"}},
      {0x09b1e53c, 48, 4, 12, 0, {}},
      {0x09b1e53c, 48, 5, 12, 0, {"timer_a", "change 4 4 2"}},
      {0x09b1e58c, 48, 0, 0, 0, {"change 6 4 2"}},
      {0x09b1e5b8, 48, 4, 12, 0, {}},
      {0x09b1e5b8, 48, 4, 1, 0, {"timer_c", "change 0 8 2"}},
      {0x09b1e608, 48, 3, 14, 0, {"change 0 15 2"}},
      {0x09b1e608, 48, 3, 13, 0, {"change 0 9 2"}},
      {0x09b1e660, 48, 0, 0, 0, {"change 4 13 2"}},
      {0x09b1e684, 87, 0, 0, 0, {}},
      {0x09b1e684, 48, 0, 0, 0, {"change 4 6 2"}},
      {0x09b1e6a0, 66, 0, 0, 0, {"change 4 7 2"}},
      {0x09b1e788, 48, 0, 0, 0, {"change 4 0 2"}},
      {0x09b1e788, 48, 0, 0, 2, {"change 4 12 2"}},
      {0x09b1e784, 48, 0, 0, 0, {"change 4 0 2"}},
      {0x09b1e7d0, 87, 0, 0, 2, {"change 4 12 2"}},
      {0x09b1e7d0, 48, 0, 0, 2, {"change 4 12 2"}},
      {0x09b1e7d0, 66, 0, 0, 2, {"change 4 0 2"}},
      {0x09b1e7d0, 87, 0, 0, 0, {"change 4 0 2"}},
      {0x09b1e908, 48, 0, 0, 0, {"change 4 2 2"}},
      {0x09b1e954, 48, 0, 0, 2, {"change 4 12 2"}},
      {0x09b1e954, 48, 0, 0, 0, {"change 4 3 2"}},
      {0x09b1ec18, 48, 0, 0, 2, {"change 4 12 2"}},
      {0x09b1edd4, 66, 0, 0, 0, {}},
      {0x09b1edd4, 48, 0, 0, 0, {"timer_d", "change 4 8 2"}},
      {0x09b1ed30, 48, 4, 12, 0, {}},
      {0x09b1ed30, 48, 4, 10, 0, {}},
      {0x09b1ed30, 48, 4, 9, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.block << std::dec << " k" << c.kind << " " << c.set << ","
                                    << c.action << " air " << c.air);
    vitals_code = 9;
    psp_store_u32(RESIDENT_C_CORE_REACTIONS + 4 * 9, c.block);
    put8(488, c.kind);
    pair(c.set, c.action);
    put8(640, c.air);
    put8(1555, 0);
    put8(1588, 1);
    Events got = after_vitals();
    Events reaction;
    for (const auto& e : got) {
      if (e == "countdown") break;
      reaction.push_back(e);
    }
    EXPECT_EQ(reaction, c.want);
  }
}

TEST_F(ResidentCCoreTest, ReactionsWithCountsAnglesAndSelectors) {
  fake_update();
  // Runs one update with the given code pointed at the block and returns the calls of the
  // reaction. It also stops at "clear", because the tail can skip the countdown.
  auto react = [&](u32 block, u32 code = 9) {
    vitals_code = code;
    psp_store_u32(RESIDENT_C_CORE_REACTIONS + 4 * code, block);
    Events got = after_vitals();
    Events reaction;
    for (const auto& e : got) {
      if (e == "countdown" || e == "clear") break;
      reaction.push_back(e);
    }
    return reaction;
  };
  pair(0, 0);
  put8(640, 0);
  // Part counts: group P's threshold is 1, every other kind's 2.
  struct Part {
    u32 block, kind, count;
    const char* want;
  };
  // Kind 87 changes action from a count of 1 and kind 48 from 2, while kind 66 stays with (4, 1)
  // even at 5.
  for (const Part p : {Part{0x09b1e9a0, 87, 0, "change 4 1 2"}, Part{0x09b1e9a0, 87, 1, "change 4 11 2"},
                       Part{0x09b1e9a0, 48, 1, "change 4 1 2"}, Part{0x09b1e9a0, 48, 2, "change 4 15 2"},
                       Part{0x09b1e9a0, 66, 5, "change 4 1 2"}, Part{0x09b1eadc, 67, 1, "change 4 14 2"},
                       Part{0x09b1eadc, 86, 2, "change 4 16 2"}, Part{0x09b1eadc, 86, 1, "change 4 1 2"}}) {
    SCOPED_TRACE(testing::Message() << std::hex << p.block << std::dec << " " << p.kind << " " << p.count);
    put8(488, p.kind);
    // The counter that the block does not read is set to 0, so the result depends on one count
    // alone.
    put8(1450, p.block == 0x09b1e9a0 ? p.count : 0);
    put8(1458, p.block == 0x09b1eadc ? p.count : 0);
    EXPECT_EQ(react(p.block), (Events{p.want}));
  }
  put8(1450, 0);
  put8(1458, 0);
  put8(640, 2);
  EXPECT_EQ(react(0x09b1e9a0), (Events{"change 4 12 2"}));
  put8(640, 0);
  // Stage 2 of group P: (4, 5).
  put8(488, 67);
  put8(1426, 2);
  EXPECT_EQ(react(0x09b1e7d0), (Events{"change 4 5 2"}));
  put8(1426, 0);
  // The hit angle: up to half a turn ahead (4, 10), beyond it (4, 9).
  for (auto [dir, want] : {std::pair<u32, const char*>{0x9000, "change 4 10 2"}, {0x9001, "change 4 9 2"},
                           {0x0FFF, "change 4 10 2"}}) {
    // With the yaw at 0x1000, a direction of 0x9000 is 0x8000 ahead and still gives (4, 10), and
    // 0x9001 is one step too far. 0x0FFF is one step behind and lands on the (4, 10) side, so the
    // difference acts as -1 and not as 0xFFFF.
    put32(500, 0x1000);
    put16(864, dir);
    EXPECT_EQ(react(0x09b1ed30), (Events{"timer_b", want}));
  }
  // The clearing reaction on the ground clears the decision request after the change.
  put8(1205, 1);
  EXPECT_EQ(react(0x09b1ec18), (Events{"change 4 0 2"}));
  EXPECT_EQ(u8_at(1205), 0u);
  // Reaction code 15 on the 4-6 path stops there; another code goes on to the selector switch.
  put8(488, 48);
  put8(640, 2);
  psp_store_u32(RESIDENT_C_CORE_REACTIONS + 4 * 15, 0x09b1e6a0);
  EXPECT_TRUE(react(0x09b1e6a0, 15).empty());
  // Points the eight selector cases at the block that gives (4, 13), so that this action shows the
  // switch was reached.
  for (u32 s = 0; s < 8; ++s) psp_store_u32(RESIDENT_C_CORE_SELECTOR_CASES + 4 * s, 0x09b1e660);
  put8(646, 3);
  EXPECT_EQ(react(0x09b1e6a0, 14), (Events{"flags_clear 20000", "change 4 13 2"}));
  put8(640, 0);
  // On the ground, a zero in byte 1588 also leads to the selector switch. With 1 there, the same
  // block gave (4, 7) to kind 66 in the Reactions test.
  put8(1588, 0);
  EXPECT_EQ(react(0x09b1e6a0, 14), (Events{"flags_clear 20000", "change 4 13 2"}));
  // Selector 8 is past the eight cases, so the table is not used and the airborne action (4, 12)
  // follows.
  put8(646, 8);
  put8(640, 2);
  EXPECT_EQ(react(0x09b1e74c), (Events{"flags_clear 20000", "change 4 12 2"}));
  // The hit sound of group Q and the restart of action (0, 3).
  put8(488, 86);
  put8(1588, 1);
  pair(0, 3);
  // Both fields start at 0 so that the 30 and the 1 below show the restart's writes. Kind 87
  // restarts without the sound, and action (0, 4) does not restart.
  put16(2040, 0);
  put8(1205, 0);
  EXPECT_EQ(react(0x09b1ec64), (Events{"draw_flags", "sound 2d 0 20 0 3", "begin"}));
  EXPECT_EQ(u16_at(2040), 30u);
  EXPECT_EQ(u8_at(1205), 1u);
  put8(488, 87);
  EXPECT_EQ(react(0x09b1ec64), (Events{"begin"}));
  pair(0, 4);
  EXPECT_TRUE(react(0x09b1ec64).empty());
}

// Follows the update past the reaction: the scene hooks, the countdown and dispatch, and the
// bookkeeping of stage and part counts that leads to the 1908 call.
TEST_F(ResidentCCoreTest, TailStoryHooksAndPartBookkeeping) {
  fake_update();
  pair(0, 0);
  // Area 0x70 stands for 149 under variant 0; area 0x71 for 63.
  psp_store_u16(0x09CE5008 + 2 * 0x70, 1);
  psp_store_u16(0x09CE5220 + 2 * 0x70, 149);
  psp_store_u16(0x09CE5008 + 2 * 0x71, 1);
  psp_store_u16(0x09CE5220 + 2 * 0x71, 63);
  struct Case {
    u32 scene, kind, flag, area, current, stopped, set;
    Events tail;
  };
  // A hook needs its scene, its kinds, a clear flag and the right area after the variant look-up.
  // The change then also needs the actor to be in the current area, byte 1058 of the state to be 1
  // and the set not to be 6 already. When only these last conditions fail, there is no change but
  // the countdown is still skipped.
  const Case cases[] = {
      {10210, 48, 0, 0x70, 0x70, 1, 0, {"flag 326", "change 6 2 1", "clear"}},
      {10210, 86, 0, 0x70, 0x70, 1, 6, {"flag 326", "clear"}},
      {10210, 86, 0, 0x70, 0x71, 1, 0, {"flag 326", "clear"}},
      {10210, 86, 0, 0x70, 0x70, 0, 0, {"flag 326", "clear"}},
      {10210, 86, 1, 0x70, 0x70, 1, 0, {"flag 326", "countdown", "clear"}},
      {10210, 86, 0, 0x71, 0x71, 1, 0, {"flag 326", "countdown", "clear"}},
      {10210, 87, 0, 0x70, 0x70, 1, 0, {"countdown", "clear"}},
      {10313, 87, 0, 0x71, 0x71, 1, 0, {"flag 332", "change 6 3 1", "clear"}},
      {10313, 67, 0, 0xFFFF, 0xFFFF, 1, 0, {"flag 332", "countdown", "clear"}},
      {10313, 48, 0, 0x71, 0x71, 1, 0, {"countdown", "clear"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scene << " " << c.kind << " " << c.flag << " " << c.area << " " << c.set);
    psp_store_u16(STATE + 438034, c.scene);
    put8(488, c.kind);
    flag_answer = c.flag;
    put16(666, c.area);
    psp_store_u16(STATE + 438030, c.current);
    psp_store_u8(STATE + 1058, c.stopped);
    pair(c.set, 0);
    put8(1450, 0);
    put8(1458, 0);
    put8(1426, 0);
    put8(2044, 0);
    const Events got = after_vitals();
    // Compares the start of the log with the expected calls, as dispatch and later events follow.
    // The min keeps the range valid when fewer events were logged.
    Events tail(got.begin(), got.begin() + std::min<size_t>(got.size(), c.tail.size()));
    EXPECT_EQ(tail, c.tail);
  }
  // Scene 0 turns the hooks off, so the remaining checks see the plain countdown, clear and
  // dispatch.
  psp_store_u16(STATE + 438034, 0);
  // Group Q: the 1908 bit once both counts are 2 or more.
  put8(488, 48);
  put8(1450, 2);
  put8(1458, 2);
  EXPECT_EQ(after_vitals(), (Events{"countdown", "clear", "dispatch", "1908 2"}));
  put8(1458, 1);
  EXPECT_EQ(after_vitals(), (Events{"countdown", "clear", "dispatch"}));
  // The second dispatch after a change.
  put8(1207, 1);
  EXPECT_EQ(after_vitals(), (Events{"countdown", "clear", "dispatch", "dispatch"}));
  EXPECT_EQ(u8_at(1207), 0u);
  // Group P: the stage's rise to 2 counted once, by variant.
  struct Stage {
    u32 kind, variant, reached_before;
    Events calls;
    u32 rearm;
  };
  // The 1908 value is the variant plus 1 (2 gives 3, 0 gives 1), and variant 0xFFFF makes no call.
  // The countdown at 1360 is set to 1800 when the reached count becomes 1. When it goes from 1 to
  // 2 the preset 7 stays, in line with the limit of 2 in resident_c_kind_setup.
  for (const Stage& s : {Stage{67, 2, 0, {"1908 3"}, 1800}, Stage{67, 1, 1, {"1908 2"}, 7},
                        Stage{87, 0, 0, {"1908 1"}, 1800}, Stage{87, 0xFFFF, 0, {}, 1800}}) {
    SCOPED_TRACE(s.variant);
    put8(488, s.kind);
    put16(1198, s.variant);
    // Stage 2 over a remembered 1 is the rise. The update copies the stage to 2044, so the
    // repeated update below finds no difference.
    put8(1426, 2);
    put8(2044, 1);
    put8(2043, s.reached_before);
    put16(1360, 7);
    put8(1153, 0);
    put8(696, 0);
    put8(1450, 0);
    put8(1458, 0);
    Events want{"countdown", "clear", "dispatch"};
    want.insert(want.end(), s.calls.begin(), s.calls.end());
    EXPECT_EQ(after_vitals(), want);
    EXPECT_EQ(u8_at(2044), 2u);
    EXPECT_EQ(u8_at(2043), s.reached_before + 1);
    EXPECT_EQ(u16_at(1360), s.rearm);
    EXPECT_EQ(u8_at(1153), 1u);
    EXPECT_EQ(u8_at(696), 1u);
    EXPECT_EQ(after_vitals(), (Events{"countdown", "clear", "dispatch"}));  // no second rise
  }
  // The part counts.
  for (auto [kind, want] : {std::pair<u32, const char*>{67, "1908 4"}, {87, "1908 2"}}) {
    put8(488, kind);
    put8(1426, 0);
    put8(2044, 0);
    put8(696, 0);
    put8(1450, 1);
    put8(1458, 0);
    EXPECT_EQ(after_vitals(), (Events{"countdown", "clear", "dispatch", want}));
    EXPECT_EQ(u8_at(696), 2u);
    put8(1450, 0);
    put8(1458, 1);
    after_vitals();
    // The bits in 696 add up: the first count left 2 and the second adds 4, giving 6, since the
    // byte is not cleared between the two updates.
    EXPECT_EQ(u8_at(696), 6u);
  }
}

}  // namespace
