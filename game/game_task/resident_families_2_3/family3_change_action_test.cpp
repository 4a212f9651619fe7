/*
 * Runs the change-of-action function on a simulated actor and checks the calls it makes, the pair
 * it hands to the core and the actor fields it leaves. The fixture replaces the called functions
 * with fakes that append to one event list, so a single comparison covers both which calls happen
 * and their order. Tests fill the game's jump tables themselves, write actor fields by byte
 * offset, make one request and read the fields back. Fields keep their values between requests
 * within a test, so later steps often depend on flags set earlier.
 */
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "game/game_task/resident_families_2_3/resident_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace ge = game::eboot;

namespace {

using Events = std::vector<std::string>;

constexpr u32 WORK = 0x08E00000;
// Marks table rows that expect no approach. NaN equals nothing, itself included, so it has to be
// recognised with isnan.
constexpr f32 NONE = std::numeric_limits<f32>::quiet_NaN();
// The entry for each group from 0 to 7; the last is the tail, so group 7 has no set-up.
constexpr u32 SETUPS[8] = {0x09b26674, 0x09b267c4, 0x09b26d80, 0x09b272ac,
                           0x09b275dc, 0x09b2769c, 0x09b276d4, 0x09b276e8};

class Family3ChangeTest : public ResidentTest {
 protected:
  // The base set-up runs first, and then the group table and the fakes are laid over it. Tests
  // replace single fakes later when they need effects and not just a log entry.
  void SetUp() override {
    ResidentTest::SetUp();
    for (u32 g = 0; g < 8; ++g) psp_store_u32(GROUP_SETUPS + 4 * g, SETUPS[g]);
    // Plants the work-area pointer that group 3's random timer hands on; its fake checks for this
    // value.
    psp_store_u32(0x08A631A0, WORK);
    // Logs the three arguments, so a replaced sub-action shows up in the event text.
    logged(gt::actor_change_action::address, "core", {R_A1, R_A2, R_A3});
    for (auto [a, name] : std::vector<std::pair<u32, const char*>>{{gt::actor_pick_initial_target::address, "pick"},
                           {gt::actor_reset_gauge_block::address, "reset"},
                           {gt::actor_gauge1_raise_threshold::address, "raise1"},
                           {gt::actor_gauge1_end::address, "start1"},
                           {gt::actor_reset_gauge_block_b::address, "reset_b"},
                           {gt::actor_gauge3_raise_threshold::address, "raise3"},
                           {gt::actor_gauge2_raise_threshold::address, "raise2"},
                           {gt::actor_gauge0_raise_threshold::address, "raise0"},
                           {gt::actor_gauge0_end::address, "start0"},
                           {gt::actor_gauge2_end::address, "start2"},
                           {gt::actor_gauge3_end::address, "start3"},
                           {gt::actor_gauge_dispatch::address, "gauges"},
                           {gt::actor_place_at_spawn::address, "place"},
                           {ge::actor_clear_velocity_acceleration::address, "clear"}}) {
      track(a, name);
    }
    // Checks the actor argument inside the fake and logs the second argument, as the two fakes
    // below also do.
    fake_fn(gt::actor_select_slot_triple::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("triple " + str(reg(R_A1)));
    });
    fake_fn(gt::actor_update_1908::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("bit " + str(reg(R_A1)));
    });
    fake_fn(gt::actor_set_1408_from_kind::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("slot " + str(reg(R_A1)));
    });
  }
  // One change request; events of the call.
  Events change(u32 group, u32 sub, u32 mode = 0) {
    // Drops what earlier requests logged, so the returned list belongs to this request alone.
    events.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = 0xABCD0000 | group;  // only the low halves count
    reg(R_A2) = 0x12340000 | sub;
    reg(R_A3) = 0x5600 | mode;
    // The function uses f20 for the approach offset; finding 12.5 again afterwards shows that its
    // frame restored the caller's value.
    guest_regs.f[20] = 12.5f;
    run(gt::family3_change_action::address);
    EXPECT_EQ(guest_regs.f[20], 12.5f);
    return take();
  }
  static std::string core(u32 g, u32 s, u32 m = 0) { return "core " + hex(g) + " " + hex(s) + " " + hex(m); }
  void place_target(u32 type, u32 sub, u32 player, f32 x, f32 y, f32 z) {
    // Type and parameter are 16-bit fields and the player a byte; the point is three floats from
    // +1488. The parameter matters to the function only for type 1.
    put16(1290, type);
    put16(1292, sub);
    put8(1346, player);
    putf(1488, x);
    putf(1492, y);
    putf(1496, z);
  }
};

TEST_F(Family3ChangeTest, EntryRefusesUndecidedModes3And4AndHandsThePairOn) {
  // A nonzero byte makes the clearing visible: it stays 7 through the refused requests and is 0
  // after an accepted one.
  put8(1153, 7);
  EXPECT_TRUE(change(1, 2, 3).empty());
  EXPECT_TRUE(change(1, 2, 4).empty());
  EXPECT_EQ(u8_at(1153), 7u);
  EXPECT_EQ(change(9, 5, 2), (Events{core(9, 5, 2)}));  // group 8 or more: no set-up
  EXPECT_EQ(u8_at(1153), 0u);
  put8(1153, 7);
  put8(1755, 1);
  // Mode 4 passes here because +1755 is set, and the target is picked before the core runs.
  EXPECT_EQ(change(7, 3, 4), (Events{"pick", core(7, 3, 4)}));  // the group-7 word names the tail
  EXPECT_EQ(u8_at(1153), 0u);
  // The largest values that survive the argument masks reach the core whole, although no set-up
  // exists for them.
  EXPECT_EQ(change(0xFF, 0xFFFF, 0xFF), (Events{"pick", core(0xFF, 0xFFFF, 0xFF)}));
}

TEST_F(Family3ChangeTest, Group0SetUps) {
  struct Case {
    u32 sub, status;
    Events before;
    u32 recorded;
  } const cases[] = {
      {22, 0, {"triple 10000"}, 22}, {19, 1, {}, 20},         {19, 2, {}, 19},         {16, 0, {"reset"}, 16},
      {15, 0, {"raise1"}, 15},       {14, 0, {"start1"}, 14}, {13, 0, {"reset_b"}, 13}, {11, 0, {"raise3"}, 11},
      {10, 0, {"raise2"}, 10},       {9, 0, {"raise0"}, 9},   {8, 0, {"start0"}, 8},   {1, 1, {}, 2},
      {1, 0, {}, 1},                 {2, 1, {}, 2},           {20, 1, {}, 20},         {0, 1, {}, 0},
  };
  // Each row's calls must come before the core's entry. The rows for 19 and 1 are tried at status
  // 1 and at another status, to show that only 1 replaces them.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sub);
    put8(1209, c.status);
    Events want = c.before;
    want.push_back(core(0, c.recorded));
    EXPECT_EQ(change(0, c.sub), want);
  }
  // Sub-action 12 has no call to log, so its effect is checked through the byte it clears.
  put8(1522, 9);
  change(0, 12);
  EXPECT_EQ(u8_at(1522), 0u);
}

TEST_F(Family3ChangeTest, Group1EntriesSetTheOffsetAndTheStatusAlternative) {
  struct Case {
    u32 entry, kind, status, recorded;
    f32 offset;  // NaN: the tail without the approach
  } const cases[] = {
      {0x09b267f0, 1, 1, 20, NONE}, {0x09b26808, 1, 1, 21, NONE}, {0x09b26820, 1, 1, 22, NONE},
      {0x09b26838, 1, 1, 23, NONE}, {0x09b26850, 1, 1, 30, NONE}, {0x09b26850, 1, 0, 5, NONE},
      {0x09b26868, 1, 1, 18, 300.0f}, {0x09b26868, 1, 0, 5, 300.0f}, {0x09b26888, 1, 1, 19, -400.0f},
      {0x09b268a8, 1, 1, 5, -400.0f}, {0x09b268b4, 1, 1, 5, 300.0f}, {0x09b268b4, 66, 0, 5, 300.0f * 0.66f},
      {0x09b268b4, 73, 0, 5, 300.0f * 0.66f}, {0x09b268ec, 1, 0, 5, -400.0f}, {0x09b268f8, 1, 0, 5, 700.0f},
      {0x09b26904, 1, 0, 5, 450.0f}, {0x09b26904, 66, 0, 5, 200.0f}, {0x09b26904, 73, 0, 5, 200.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(hex(c.entry) + " kind " + str(c.kind));
    // Every entry in turn is put into slot 5, so one sub-action reaches them all without depending
    // on the real table's order.
    psp_store_u32(GROUP1_SETUPS + 4 * 5, c.entry);
    put8(488, c.kind);
    put8(1209, c.status);
    // A decided approach to an own point 1000 away: the way left shows the offset.
    put8(1755, 1);
    logged(gt::actor_pick_initial_target::address, "pick", {});
    // Type 7 has the offset taken off without needing a player. At 1000 units no offset used here
    // reaches the lower limit, so the way left is exactly 1000 less the offset.
    place_target(7, 0, 0, 1000.0f, 0.0f, 0.0f);
    store_pos(0.0f, 0.0f, 0.0f);
    // Values an approach would overwrite: if -5 and 9 are still there, the entry went straight to
    // the tail.
    putf(1900, -5.0f);
    put8(1591, 9);
    EXPECT_EQ(change(1, 5), (Events{"pick", core(1, c.recorded)}));
    if (std::isnan(c.offset)) {
      EXPECT_EQ(f_at(1900), -5.0f);
      EXPECT_EQ(u8_at(1591), 9u);
    } else {
      EXPECT_EQ(f_at(1900), 1000.0f - c.offset);
      EXPECT_EQ(u8_at(1591), 1u);
    }
  }
  // Sub-action 30 is the first one past the table; the flag keeps the 1 left by the last row
  // above.
  put8(1755, 0);
  EXPECT_EQ(change(1, 30), (Events{core(1, 30)}));  // past the table
  EXPECT_EQ(u8_at(1591), 1u);
}

TEST_F(Family3ChangeTest, ApproachSetUp) {
  // Group 1 entry 0x09b26888 (offset -400) and group 2's sub-action 2 (offset 0, timer 600).
  psp_store_u32(GROUP1_SETUPS + 4 * 3, 0x09b26888);
  // Moving the point to x = 300 separates the two paths. Undecided rows must show a way based on
  // 300, while decided rows use the stored distance and must not call this.
  fake_fn(gt::actor_resolve_target_point::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), ACTOR + 1488);
    putf(1488, 300.0f);  // the refreshed point
    log("refresh");
  });
  // Each row gives the target and actor state first, then the expected flag, way and timer. With
  // type 0 and the decision flag set, the timer is half of 180 plus the seed modulo 120: seed 119
  // gives 299 / 2 = 149, and seed 120 wraps round to 90.
  struct Case {
    u32 group, sub, decided, type, sub_type, player, kind, seed;
    f32 distance;
    u32 flag;
    f32 left;
    u32 timer;
    bool refreshed;
  } const cases[] = {
      // Undecided: the point is refreshed, no timer.
      {1, 3, 0, 0, 0, 0, 1, 0, 500.0f, 0, -5.0f, 77, false},
      {1, 3, 0, 1, 0, 2, 1, 0, 500.0f, 1, 700.0f, 77, true},  // refreshed 300 away, +400
      {1, 3, 0, 1, 0, 0xFF, 1, 0, 500.0f, 0, 1000.0f, 77, true},
      {1, 3, 0, 1, 1, 2, 1, 0, 500.0f, 1, 300.0f, 77, true},  // another sub-type: not reduced
      {1, 3, 0, 7, 0, 0, 1, 0, 500.0f, 1, 700.0f, 77, true},
      {1, 3, 0, 3, 0, 0, 1, 0, 500.0f, 1, 300.0f, 77, true},
      // Decided: the stored point, a timer of the way.
      {1, 3, 1, 0, 0, 0, 1, 0, 500.0f, 0, 1000.0f, 90, false},
      {1, 3, 1, 0, 0, 0, 1, 119, 500.0f, 0, 1000.0f, 149, false},
      {1, 3, 1, 0, 0, 0, 66, 120, 500.0f, 0, 1000.0f, 90, false},
      {1, 3, 1, 1, 0, 2, 1, 0, 500.0f, 1, 900.0f, 128, false},  // 900 / 7
      {1, 3, 1, 1, 0, 0xFF, 1, 0, 500.0f, 0, 1000.0f, 77, false},
      {1, 3, 1, 7, 0, 0, 66, 0, 500.0f, 1, 900.0f, 250, false},
      {1, 3, 1, 7, 0, 0, 73, 0, 500.0f, 1, 900.0f, 250, false},
      {1, 3, 1, 5, 0, 0, 1, 0, 20.9f, 1, 20.9f, 2, false},
      {2, 2, 1, 7, 0, 0, 1, 0, 20.9f, 1, 20.9f, 2, false},
      {2, 2, 1, 7, 0, 0, 66, 0, 20.9f, 1, 20.9f, 600, false},
      {2, 10, 1, 7, 0, 0, 73, 0, 500.0f, 1, 500.0f, 600, false},
      {2, 10, 1, 1, 0, 3, 1, 0, 500.0f, 1, 500.0f, 71, false},
      {2, 2, 0, 1, 0, 3, 1, 0, 500.0f, 1, 300.0f, 77, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(str(c.group) + "/" + str(c.sub) + " type " + str(c.type) + " kind " + str(c.kind));
    put8(1755, c.decided);
    logged(gt::actor_pick_initial_target::address, "pick", {});
    place_target(c.type, c.sub_type, c.player, c.distance, 0.0f, 0.0f);
    store_pos(0.0f, 0.0f, 0.0f);
    put8(488, c.kind);
    put16(802, c.seed);
    put8(1591, 9);
    putf(1900, -5.0f);
    // A timer still at 77 afterwards means that the path did not set one.
    put32(1044, 77);
    Events want;
    // The expected list is built in call order: pick for a decided actor, refresh for an undecided
    // one with a target, then the core.
    if (c.decided) want.push_back("pick");
    if (c.refreshed) want.push_back("refresh");
    want.push_back(core(c.group, c.sub));
    EXPECT_EQ(change(c.group, c.sub), want);
    EXPECT_EQ(u8_at(1591), c.flag);
    EXPECT_FLOAT_EQ(f_at(1900), c.left);
    EXPECT_EQ(u32_at(1044), c.timer);
  }
  // Closer than the offset (300 with 300): never below 0.
  psp_store_u32(GROUP1_SETUPS + 4 * 3, 0x09b26868);
  put8(1755, 1);
  place_target(1, 0, 1, 250.0f, 0.0f, 0.0f);
  put8(488, 1);
  change(1, 3);
  // Compares bits, so the clamped way must be positive zero; the timer made from it is 0 too.
  EXPECT_EQ(fbits(1900), 0u);
  EXPECT_EQ(u32_at(1044), 0u);
  // The distance is over all three axes.
  place_target(7, 0, 0, 3.0f, 4.0f, 12.0f);
  store_pos(0.0f, 0.0f, 0.0f);
  // Group 2's sub-action 2 has offset 0, so the bare distance of 13 shows up.
  change(2, 2);
  EXPECT_FLOAT_EQ(f_at(1900), 13.0f);
}

TEST_F(Family3ChangeTest, SideStepSetUpPutsThePointBesideTheActor) {
  // Converts the low 16 bits of each angle with 2 pi / 65536, so 0x4000 becomes a quarter turn.
  // The products feed the rotation fakes below.
  fake_fn(gt::angles16_to_radians::address, [this] {
    for (u32 k = 0; k < 3; ++k) {
      psp_store_float(reg(R_A0) + 4 * k,
                      static_cast<f32>(psp_load_u16(reg(R_A1) + 4 * k)) * std::bit_cast<f32>(0x38C90FDBu));
    }
    psp_store_u32(reg(R_A0) + 12, 0);
    log("angles");
  });
  fake_fn(0x09b217d8, [this] {
    // Every fifth of the 16 floats is on the diagonal, which makes an identity matrix for the
    // rotations to start from.
    for (u32 i = 0; i < 16; ++i) psp_store_float(reg(R_A0) + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
    log("identity");
  });
  // The rotations as their contract states them (row b = sum R[b][c] * row c).
  auto rotate = [this](const char* name, int axis) {
    // One helper installs all three rotation fakes. The inner lambda copies the name and axis
    // because it runs long after the helper has returned.
    fake_fn(axis == 0   ? u32{gt::matrix_rotate_x::address}
            : axis == 1 ? u32{gt::matrix_rotate_y::address}
                        : u32{gt::matrix_rotate_z::address},
            [this, name, axis] {
              EXPECT_EQ(reg(R_A0), reg(R_A1));
              const f32 s = std::sin(guest_regs.f[12]), c = std::cos(guest_regs.f[12]);
              f32 r[3][3];
              if (axis == 0) {
                f32 m[3][3] = {{1, 0, 0}, {0, c, s}, {0, -s, c}};
                std::memcpy(r, m, sizeof r);
              } else if (axis == 1) {
                f32 m[3][3] = {{c, 0, -s}, {0, 1, 0}, {s, 0, c}};
                std::memcpy(r, m, sizeof r);
              } else {
                f32 m[3][3] = {{c, s, 0}, {-s, c, 0}, {0, 0, 1}};
                std::memcpy(r, m, sizeof r);
              }
              // The function passes the same matrix as source and destination, so the source is
              // read out in full before any element is written.
              f32 src[3][3], dst[3][3];
              for (u32 b = 0; b < 3; ++b)
                for (u32 e = 0; e < 3; ++e) src[b][e] = psp_load_float(reg(R_A1) + 16 * b + 4 * e);
              for (u32 b = 0; b < 3; ++b)
                for (u32 e = 0; e < 3; ++e) dst[b][e] = r[b][0] * src[0][e] + r[b][1] * src[1][e] + r[b][2] * src[2][e];
              for (u32 b = 0; b < 3; ++b)
                for (u32 e = 0; e < 3; ++e) psp_store_float(reg(R_A0) + 16 * b + 4 * e, dst[b][e]);
              log(std::string(name) + " " + fstr(guest_regs.f[12]));
            });
  };
  rotate("x", 0);
  rotate("y", 1);
  rotate("z", 2);
  struct Case {
    u32 entry, kind, yaw;
    f32 x, z, left;
    u32 timer;
  } const cases[] = {
      {0x09b26c1c, 66, 0, -600.0f, 0.0f, 600.0f, 600},
      {0x09b26c1c, 1, 0, -600.0f, 0.0f, 600.0f, 85},
      {0x09b26bf8, 73, 0, 300.0f, 0.0f, 300.0f, 600},
      {0x09b26c04, 1, 0, -300.0f, 0.0f, 300.0f, 42},
      {0x09b26c10, 1, 0x10000 + 0x4000, 0.0f, 600.0f, 600.0f, 85},  // a quarter turn: row 0 is (0, 0, 1)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(hex(c.entry) + " kind " + str(c.kind));
    // Slot 7 is rewritten for each row, so sub-action 7 reaches every side-step entry.
    psp_store_u32(GROUP1_SETUPS + 4 * 7, c.entry);
    put8(488, c.kind);
    // The last row's yaw is 0x14000. Its upper half is ignored by the conversion, which leaves a
    // quarter turn and moves the 600 units from x to z.
    put32(500, c.yaw);
    // A position away from the origin shows that the offset is added to the actor's place and not
    // stored alone.
    store_pos(10.0f, 20.0f, 30.0f);
    put8(1591, 1);
    const Events e = change(1, 7);
    // Six events are expected: the angle conversion, the matrix start, the three rotations and the
    // core.
    EXPECT_EQ(e.size(), 6u);
    EXPECT_EQ(e.front(), "angles");
    EXPECT_EQ(e[1], "identity");
    // The y angle changes with the row, so only its name is compared; x and z must be turned by
    // exactly 0.
    EXPECT_EQ(e[2].substr(0, 2), "y ");
    EXPECT_EQ(e[3], "x 0");
    EXPECT_EQ(e[4], "z 0");
    EXPECT_EQ(e.back(), core(1, 7));
    // The sines and cosines leave small rounding errors, hence the tolerance.
    EXPECT_NEAR(f_at(1488), 10.0f + c.x, 1e-3);
    EXPECT_NEAR(f_at(1492), 20.0f, 1e-3);
    EXPECT_NEAR(f_at(1496), 30.0f + c.z, 1e-3);
    EXPECT_NEAR(f_at(1900), c.left, 1e-3);
    EXPECT_EQ(u8_at(1591), 0u);
    EXPECT_EQ(u32_at(1044), c.timer);
  }
}

TEST_F(Family3ChangeTest, Group2VariantsAndItsOwnChanges) {
  // Sub-actions 14, 13, 12 record their variant.
  for (auto [sub, variant] : {std::pair{14u, 2u}, {13u, 1u}, {12u, 0u}}) {
    // The four fields start at values that the set-up must change. From 0xFF, the marks may lose
    // bit 0 and nothing else.
    put16(1198, 7);
    put8(1426, 3);
    put8(2044, 3);
    put8(696, 0xFF);
    EXPECT_EQ(change(2, sub), (Events{"slot 2", core(2, sub)}));
    EXPECT_EQ(u16_at(1198), variant);
    EXPECT_EQ(u8_at(1426), 0u);
    EXPECT_EQ(u8_at(2044), 0u);
    EXPECT_EQ(u8_at(696), 0xFEu);
  }
  // Sub-action 9: the variant choice, in mode 1 through the class's slot.
  EXPECT_EQ(change(2, 9), (Events{core(2, 9)}));  // undecided: the change goes ahead
  put8(1755, 1);
  logged(gt::actor_pick_initial_target::address, "pick", {});
  // The seeds sit on both sides of each threshold: after variant 2, seed 160 leaves 60 and gives
  // 12, while 161 leaves 61 and gives 13. Stages 0 and 1 give 3 whatever the kind or seed.
  struct Case {
    u32 stage, kind, previous, seed, sub;
  } const cases[] = {
      {1, 87, 0, 0, 3},    {0, 1, 2, 0, 3},     {2, 87, 0, 0, 12},   {2, 1, 2, 160, 12}, {2, 1, 2, 161, 13},
      {2, 1, 1, 50, 12},   {2, 1, 1, 51, 14},   {2, 1, 0, 75, 14},   {2, 1, 0, 76, 13},  {5, 1, 0, 199, 13},
      {2, 1, 2, 99, 13},   {2, 1, 0, 0, 14},    {2, 1, 1, 0, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(str(c.stage) + " " + str(c.kind) + " " + str(c.previous) + " " + str(c.seed));
    put8(1426, c.stage);
    put8(488, c.kind);
    put16(1198, c.previous);
    put16(802, c.seed);
    // No core entry follows, because the function hands over to the actor's slot and leaves
    // without recording 9 itself.
    EXPECT_EQ(change(2, 9), (Events{"pick", "change 2 " + str(c.sub) + " 1"}));
  }
  // Sub-action 4: to (0, 19) unless the floor flag is set or the actor is undecided.
  EXPECT_EQ(change(2, 4), (Events{"pick", "change 0 19 1"}));
  // Sets the floor flag, which holds sub-action 4 back even for a decided actor.
  put8(2045, 1);
  EXPECT_EQ(change(2, 4), (Events{"pick", core(2, 4)}));
  put8(2045, 0);
  put8(1755, 0);
  EXPECT_EQ(change(2, 4), (Events{core(2, 4)}));
  // Sub-actions 11 and 8: the flag cleared and a way of at least 1000.
  fake_fn(ge::actor_flags_clear::address, [this] { log("unflag " + hex(reg(R_A1))); });
  // Ways below, at and above 1000 show that the limit only raises.
  for (f32 given : {400.0f, 1000.0f, 2500.0f}) {
    fake_fn(gt::actor_approach_begin::address, [this, given] {
      EXPECT_EQ(reg(R_A1), 2u);
      EXPECT_EQ(guest_regs.f[12], 1000.0f);
      EXPECT_EQ(guest_regs.f[13], 400.0f);
      putf(1900, given);
      log("way");
    });
    for (u32 sub : {11u, 8u}) {
      // The flag must be cleared before the approach begins. No pick appears, as +1755 was reset
      // to 0 above.
      EXPECT_EQ(change(2, sub), (Events{"unflag 20000", "way", core(2, sub)}));
      EXPECT_EQ(f_at(1900), given < 1000.0f ? 1000.0f : given);
    }
  }
  EXPECT_EQ(change(2, 5), (Events{core(2, 5)}));
}

TEST_F(Family3ChangeTest, Group3TimersAndDashes) {
  put8(1755, 1);
  logged(gt::actor_pick_initial_target::address, "pick", {});
  // 35: the approach with 300 (198 for kinds 66 and 73).
  for (auto [kind, left] : {std::pair{1u, 700.0f}, {66u, 1000.0f - 198.0f}}) {
    // Sub-action 35 shares group 1's approach code, so an own point 1000 away leaves 700, or 802
    // for kind 66.
    place_target(7, 0, 0, 1000.0f, 0.0f, 0.0f);
    store_pos(0.0f, 0.0f, 0.0f);
    put8(488, kind);
    change(3, 35);
    EXPECT_FLOAT_EQ(f_at(1900), left);
  }
  // 17: random timers by kind.
  u32 roll = 0;
  // Returns the current row's roll through a reference, so one fake serves the whole table.
  fake_fn(ge::random16::address, [this, &roll] {
    EXPECT_EQ(reg(R_A0), WORK);
    EXPECT_EQ(reg(R_A1), 1u);
    log("roll");
    reg(R_V0) = roll;
  });
  // The timer is the remainder plus a base, times 30: kind 67 with 65362 leaves 2 of 5 and gives
  // 12 * 30 = 360; kind 73 with 20 leaves 0 of 20 and gives 600. Kind 1 rolls nothing and keeps
  // 77.
  struct Case {
    u32 kind, roll, timer;
    bool rolls;
  } const cases[] = {
      {86, 0, 300, true}, {48, 4, 420, true},  {87, 7, 360, true},   {67, 65362, 360, true},
      {66, 19, 1170, true}, {73, 20, 600, true}, {66, 45, 750, true}, {1, 4, 77, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    put8(488, c.kind);
    roll = c.roll;
    put32(1044, 77);
    put8(1205, 3);
    put8(1204, 0);
    Events want = {"pick"};
    if (c.rolls) want.push_back("roll");
    want.push_back(core(3, 17));
    EXPECT_EQ(change(3, 17), want);
    EXPECT_EQ(u32_at(1044), c.timer);
    EXPECT_EQ(u8_at(1205), 0u);
    EXPECT_EQ(u8_at(1204), 5u);
  }
  // Undecided, the timer stays at 77, yet the byte at +1204 still becomes 5.
  put8(1755, 0);
  put32(1044, 77);
  put8(488, 86);
  EXPECT_EQ(change(3, 17), (Events{core(3, 17)}));
  EXPECT_EQ(u32_at(1044), 77u);
  EXPECT_EQ(u8_at(1204), 5u);
  // 28 to 30: the dash's speed toward the point over the variant's time.
  psp_store_float(DASH_TIMES, 10.0f);
  psp_store_float(DASH_TIMES + 4, 20.0f);
  psp_store_float(DASH_TIMES + 8, 40.0f);
  struct Dash {
    u32 sub, type, sub_type, player;
    f32 px, py, pz;
    u32 flag;
    f32 left, vx, vz;
  } const dashes[] = {
      {28, 7, 0, 0, 300.0f, 0.0f, 400.0f, 1, 500.0f, 30.0f, 40.0f},
      {29, 7, 0, 0, 1500.0f, 0.0f, 2000.0f, 1, 1000.0f, 30.0f, 40.0f},  // 2500 away: held at 1000
      {30, 1, 0, 2, -600.0f, 0.0f, 0.0f, 1, 600.0f, -15.0f, 0.0f},
      {28, 7, 0, 0, 0.0f, 500.0f, 0.0f, 1, 500.0f, 0.0f, 0.0f},  // straight above: no direction
      {28, 0, 0, 0, 300.0f, 0.0f, 400.0f, 0, 0.0f, 0.0f, 0.0f},
      {28, 1, 0, 0xFF, 300.0f, 0.0f, 400.0f, 0, 0.0f, 0.0f, 0.0f},
  };
  for (const Dash& d : dashes) {
    SCOPED_TRACE(str(d.sub) + " " + fstr(d.px));
    place_target(d.type, d.sub_type, d.player, d.px, d.py, d.pz);
    store_pos(0.0f, 0.0f, 0.0f);
    // Nonzero speeds beforehand prove the clearing: the rows without a target must end at 0 and
    // not at 9.
    putf(576, 9.0f);
    putf(580, 9.0f);
    putf(584, 9.0f);
    // Replaces the plain logging fake with one that really zeroes the fields, since the function
    // relies on that for the y speed and for its early exits.
    fake_fn(ge::actor_clear_velocity_acceleration::address, [this] {
      for (u32 o = 576; o <= 604; o += 4) put32(o, 0);
      log("clear");
    });
    // The actor is still undecided from the step above, so no pick is logged; the dashes do not
    // depend on that flag.
    EXPECT_EQ(change(3, d.sub), (Events{"clear", core(3, d.sub)}));
    EXPECT_EQ(u8_at(1591), d.flag);
    EXPECT_FLOAT_EQ(f_at(1900), d.left);
    EXPECT_NEAR(f_at(576), d.vx, 1e-3);
    EXPECT_EQ(fbits(580), 0u);
    EXPECT_NEAR(f_at(584), d.vz, 1e-3);
  }
  EXPECT_EQ(change(3, 18), (Events{core(3, 18)}));
}

TEST_F(Family3ChangeTest, Group4To6SetUps) {
  const u32 entries[4] = {0x09b2760c, 0x09b2761c, 0x09b2762c, 0x09b2763c};
  // The first four slots get the real entries and the other nine the tail, so sub-action 16 is
  // inside the table but does nothing more.
  for (u32 i = 0; i < 13; ++i) psp_store_u32(GROUP4_SETUPS + 4 * i, i < 4 ? entries[i] : 0x09b276e8);
  EXPECT_EQ(change(4, 4), (Events{"start2", core(4, 4)}));
  EXPECT_EQ(change(4, 5), (Events{"gauges", core(4, 5)}));
  EXPECT_EQ(change(4, 6), (Events{"start3", core(4, 6)}));
  EXPECT_EQ(change(4, 16), (Events{core(4, 16)}));
  EXPECT_EQ(change(4, 3), (Events{core(4, 3)}));  // (3 - 4) as 16 bits is out of range
  EXPECT_EQ(change(4, 17), (Events{core(4, 17)}));
  // The fourth entry counts +1401; from the second use on it marks +696 (and bit 1 for 48, 86).
  for (u32 kind : {48u, 86u, 1u}) {
    SCOPED_TRACE(kind);
    put8(488, kind);
    // The use count restarts for each kind, so the first call ends at 1 and leaves the marks at
    // 0x80.
    put8(1401, 0);
    put8(696, 0x80);
    EXPECT_EQ(change(4, 7), (Events{"gauges", core(4, 7)}));
    EXPECT_EQ(u8_at(1401), 1u);
    EXPECT_EQ(u8_at(696), 0x80u);
    Events second = {"gauges"};
    if (kind != 1) second.push_back("bit 1");
    second.push_back(core(4, 7));
    EXPECT_EQ(change(4, 7), second);
    // A third use behaves like the second: the mark and the extra call follow from a count of 2 or
    // more, not from reaching 2.
    EXPECT_EQ(change(4, 7), second);
    EXPECT_EQ(u8_at(1401), 3u);
    EXPECT_EQ(u8_at(696), 0x81u);
  }
  put8(1401, 0x7F);  // signed: 0x80 is negative, no mark
  put8(696, 0);
  change(4, 7);
  EXPECT_EQ(u8_at(696), 0u);
  // Group 5: sub-action 1 places the actor when the record allows it.
  for (u32 allowed : {0u, 1u}) {
    // The fake's result decides the outcome: 0 logs no placing, 1 logs it between the query and
    // the core.
    fake_fn(ge::record_mode46_value::address, [this, allowed] {
      EXPECT_EQ(reg(R_A0), PLAY);
      EXPECT_EQ(reg(R_A1), ACTOR);
      log("record");
      reg(R_V0) = allowed;
    });
    Events want = {"record"};
    if (allowed) want.push_back("place");
    want.push_back(core(5, 1));
    EXPECT_EQ(change(5, 1), want);
  }
  EXPECT_EQ(change(5, 2), (Events{core(5, 2)}));
  // Group 6: 16 is recorded as 0.
  EXPECT_EQ(change(6, 16), (Events{core(6, 0)}));
  // Its neighbour 15 passes unchanged, so the replacement is tied to 16 alone.
  EXPECT_EQ(change(6, 15), (Events{core(6, 15)}));
}

}  // namespace
