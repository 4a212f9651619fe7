/*
 * Runs the arc projectile's guest routines one at a time against fake callees, then checks the
 * guest memory they wrote and the calls they made, in order. SetUp lays out the object, its owner
 * and its function table, and installs fakes that write into one shared event log. A test sets the
 * object's fields and the answers the fakes will give, calls go to run one routine, and compares
 * the returned log. The tests follow the object's life from construction through init, start and
 * release to flight and landing.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/game_task/task_object_classes/task_object_classes_test_fixture.h"

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

namespace {

using Events = std::vector<std::string>;

constexpr u32 OTHER = 0x08C20000;  // an object already in the manager's list
constexpr u32 SLOT = 0x08C30000;   // the TaskSlot the allocator hands out
constexpr u32 WORK = 0x08C40000;
constexpr u32 MAP = 0x08C50000;

// The fakes read slot, release, ground and the two queues when they are called, so a test can
// change an answer between two runs without installing the fake again.
class ArcProjectileTest : public TaskClassTest {
 protected:
  static constexpr u32 VT = 0x08CA0000;
  static constexpr u32 VT_36 = 0x08CA1000;
  // Zero here makes the allocator report that no slot is free.
  u32 slot = SLOT;
  // Answer of the release check: 0 lets the projectile go, 1 holds it for another frame, and
  // anything else refuses it.
  u32 release = 0;
  f32 ground = 0.0f;
  // Both queues are used up from the front, one value per call, and an empty queue answers 0. A
  // test that runs start again must therefore refill them if it needs other values.
  std::vector<u32> draws;
  std::vector<f32> fractions;
  void SetUp() override {
    TaskClassTest::SetUp();
    // The object needs a function table before start runs, because start calls through the pointer
    // at +36 of it. That pointer leads to the fake that logs v36.
    psp_store_u32(OBJECT, VT);
    psp_store_u32(VT + 36, VT_36);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(COLLISION_MAP_PTR, MAP);
    psp_store_u32(OBJECT + 16, OWNER);
    fake_fn(VT_36, [this] { log("v36 " + hex(reg(R_A0))); });
    logged(gt::task_object_construct::address, "construct", {R_A0});
    logged(gt::task_object_destruct::address, "destruct", {R_A0, R_A1});
    logged(gt::task_object_delete::address, "delete", {R_A0});
    logged(gt::task_object_take_serial::address, "serial", {R_A0});
    logged(gt::task_object_install_default_state::address, "default", {R_A0});
    logged(gt::task_slot_free::address, "free", {R_A0, R_A1});
    fake_fn(gt::task_slot_alloc::address, [this] {
      log("alloc " + hex(reg(R_A0)));
      reg(R_V0) = slot;
    });
    // Start depends on a side effect of this call: the byte at +38 picks the row of the word table
    // at 0x09c0b848. The fixed 3 makes it read 0x09c0b848 + 12.
    fake_fn(gt::task_object_load_record::address, [this] {
      log("load " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + hex(reg(R_A3)));
      psp_store_u8(reg(R_A0) + 38, 3);
    });
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      EXPECT_EQ(reg(R_A1), 1u);
      log("rnd");
      reg(R_V0) = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.erase(draws.begin());
    });
    fake_fn(eb::random_unit_fraction::address, [this] {
      log("fraction");
      guest_regs.f[0] = fractions.empty() ? 0.0f : fractions.front();
      if (!fractions.empty()) fractions.erase(fractions.begin());
    });
    fake_fn(gt::actor_release_check::address, [this] {
      log("release " + hex(reg(R_A0)));
      reg(R_V0) = release;
    });
    // The words at +224 and +232 are the x and z steps that flight adds to the position each
    // frame.
    fake_fn(gt::arc_projectile_launch::address, [this] {
      log("launch " + hex(reg(R_A0)) + " " + hex(reg(R_A1)));
      psp_store_float(OBJECT + 224, 3.0f);
      psp_store_float(OBJECT + 232, -4.0f);
    });
    logged(gt::arc_projectile_effects::address, "effects", {R_A0});
    // The log line carries no arguments, so the map and the two vector addresses are checked here
    // on every call.
    fake_fn(gs::collision_probe_a::address, [this] {
      EXPECT_EQ(reg(R_A0), MAP);
      EXPECT_EQ(reg(R_A1), OBJECT + 64);
      EXPECT_EQ(reg(R_A2), OBJECT + 80);
      log("probe");
      guest_regs.f[0] = ground;
    });
    // The size travels in float register f12, and to_string prints six decimals, which is why the
    // expected lines end in 1.000000 or 2.000000.
    fake_fn(gt::spawn_managed_effect_at_point::address, [this] {
      log("effect " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + std::to_string(guest_regs.f[12]));
    });
    logged(gt::spawn_task_object_12::address, "spawn12", {R_A0, R_A1, R_A2, R_A3});
  }
  // The log is emptied first, so the result holds just this run's calls. The default arguments are
  // recognisable filler: a routine that passes on a register it did not set shows a1a1, a2a2 or
  // a3a3 in the log.
  Events go(u32 address, u32 a1 = 0xA1A1, u32 a2 = 0xA2A2, u32 a3 = 0xA3A3) {
    events.clear();
    reg(R_A0) = OBJECT;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    reg(R_A3) = a3;
    run(address);
    return take();
  }
  // Writes a three-word record whose first word is the tag. One non-zero word is enough for the
  // record to count as present, while a tag of 0 makes it all zero, which the routines treat as
  // nothing to install.
  void constant(u32 at, u32 tag) {
    psp_store_u32(at, tag);
    psp_store_u32(at + 4, 0);
    psp_store_u32(at + 8, 0);
  }
  // Reads just the first word of the installed state, which is enough to tell the tags apart.
  u32 state() { return psp_load_u32(OBJECT + 120); }
  u32 u8_at(u32 o) { return psp_load_u8(OBJECT + o); }
  u32 u16_at(u32 o) { return psp_load_u16(OBJECT + o); }
  f32 fl(u32 o) { return psp_load_float(OBJECT + o); }
};

TEST_F(ArcProjectileTest, ConstructAndDestruct) {
  EXPECT_EQ(go(gt::arc_projectile_construct::address), (Events{"construct 8c00000"}));
  EXPECT_EQ(psp_load_u32(OBJECT), 0x089bdab0u);
  EXPECT_EQ(reg(R_V0), OBJECT);
  // Clearing the table pointer shows that the destructor writes it again itself.
  psp_store_u32(OBJECT, 0);
  psp_store_u32(OBJECT + 132, SLOT);
  EXPECT_EQ(go(gt::arc_projectile_destruct::address, 1),
            (Events{"free 8c80000 8c30000", "destruct 8c00000 0", "delete 8c00000"}));
  EXPECT_EQ(psp_load_u32(OBJECT), 0x089bdab0u);
  EXPECT_EQ(reg(R_V0), OBJECT);
  psp_store_u32(OBJECT + 132, 0);  // no slot: none freed
  // The delete flag is judged by its low halfword as a signed number: 0x1FFFF is positive as a
  // word, but its low half is 0xFFFF, or -1, so delete is not called.
  EXPECT_EQ(go(gt::arc_projectile_destruct::address, 0x1FFFF), (Events{"destruct 8c00000 0"}));
  events.clear();
  // A null object returns 0 with no calls, even with the delete flag set.
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  run(gt::arc_projectile_destruct::address);
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(reg(R_V0), 0u);
  // The end: record state 0, its state.
  constant(0x09c0b8c8, 0x5501);
  psp_store_u8(OBJECT + 20, 2);
  EXPECT_TRUE(go(gt::arc_projectile_end::address).empty());
  EXPECT_EQ(u8_at(20), 0u);
  EXPECT_EQ(state(), 0x5501u);
}

TEST_F(ArcProjectileTest, InitTakesTheOwnerAndTheFlight) {
  // The source values are wider than their targets, to pin the truncation: 0x0105 arrives as the
  // byte 5, and 0x2ABCD as the halfword 0xABCD.
  psp_store_u16(OWNER + 486, 0x0105);
  psp_store_u8(OWNER + 489, 1);
  psp_store_u32(OWNER + 500, 0x2ABCD);
  psp_store_u16(OWNER + 666, 0x0707);
  psp_store_u16(OWNER + 804, 1234);
  psp_store_u8(OWNER + 829, 9);
  psp_store_u8(OWNER + 1016, 9);
  // These fields start with junk, so the checks below can tell the ones init clears from the ones
  // it leaves alone.
  psp_store_u8(OBJECT + 117, 5);
  psp_store_u16(OBJECT + 194, 0x99);
  psp_store_u32(OBJECT + 148, 0x98);
  psp_store_u16(OBJECT + 246, 77);
  psp_store_u8(OBJECT + 13, 7);  // the variant and the owner replace these
  psp_store_u32(OBJECT + 16, 0);
  // The manager's list has its head at 0x502c, its tail at 0x5030 and its count at 0x5034. Head
  // and tail both name OTHER here.
  psp_store_u32(MANAGER + 0x502c, OTHER);
  psp_store_u32(MANAGER + 0x5030, OTHER);
  psp_store_u32(MANAGER + 0x5034, 2);
  guest_regs.f[12] = 12.5f;
  // The variant is the low byte of 0x300, so 0, and the halfword at +244 keeps 0x2345 of 0x12345.
  EXPECT_TRUE(go(gt::arc_projectile_init::address, OWNER, 0x300, 0x12345).empty());
  EXPECT_EQ(u8_at(12), 51u);
  EXPECT_EQ(u8_at(13), 0u);
  EXPECT_EQ(u8_at(21), 5u);
  EXPECT_EQ(u8_at(15), 1u);
  EXPECT_EQ(psp_load_u32(OBJECT + 16), OWNER);
  EXPECT_EQ(u16_at(102), 0xABCDu);
  EXPECT_EQ(u16_at(24), 0x0707u);
  EXPECT_EQ(u8_at(117), 0u);
  // Init also writes to the owner: both of these bytes go from 9 to 0.
  EXPECT_EQ(psp_load_u8(OWNER + 829), 0u);
  EXPECT_EQ(psp_load_u8(OWNER + 1016), 0u);
  EXPECT_EQ(u16_at(244), 0x2345u);
  EXPECT_EQ(fl(240), 12.5f);
  EXPECT_EQ(u16_at(246), 0u);
  EXPECT_EQ(u16_at(194), 0x99u);  // neither the motion code nor the angle words
  EXPECT_EQ(psp_load_u32(OBJECT + 148), 0x98u);
  // The object goes in at the head: its link at +4 names the old head, the old head's link at +8
  // names the object, the tail stays and the count goes from 2 to 3.
  EXPECT_EQ(psp_load_u32(MANAGER + 0x502c), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x5030), OTHER);
  EXPECT_EQ(psp_load_u32(OBJECT + 4), OTHER);
  EXPECT_EQ(psp_load_u32(OTHER + 8), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x5034), 3u);
}

TEST_F(ArcProjectileTest, StartTakesASlotARowAndSpins) {
  constant(0x09c0b888, 0x5601);  // the slot's callback record
  constant(0x09c0b898, 0x5602);
  psp_store_u32(0x09c0b848 + 4 * 3, 0xAB07);
  psp_store_u8(OBJECT + 13, 2);
  psp_store_u8(OBJECT + 20, 1);
  // Each fraction f gives a spin rate in 65536ths of a turn, from 3.5 + 2.5f degrees for the first
  // and 4 + 3f for the second. With f = 0.5 the first is 4.75 degrees, 864.71 units, and adding
  // 0.5 before truncation gives 865. The size is 2.0 only when bit 0x20 is set, so 0xFFFFFFDF, all
  // bits but that one, still gives 1.0.
  struct Case {
    u32 flags;
    f32 size;
    f32 f1, f2;
    u32 rate1, rate2;
  } const cases[] = {
      {0, 1.0f, 0.0f, 0.0f, 637, 728},              // 3.5 and 4.0 degrees
      {0x20, 2.0f, 1.023f, 1.023f, 1103, 1287},     // 6.0575 and 7.069 degrees
      {0xFFFFFFDF, 1.0f, 0.5f, 0.5f, 865, 1001},    // (4.75 and 5.5 degrees) x 65536 / 360 + 0.5
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(hex(c.flags));
    psp_store_u32(OWNER + 1592, c.flags);
    draws = {0x1111, 0x2222};
    fractions = {c.f1, c.f2};
    // The order matters: the record must be loaded before its row byte is used, and both 16-bit
    // draws come before both fractions, so the queues map to fields in a fixed way.
    EXPECT_EQ(go(gt::arc_projectile_start::address),
              (Events{"alloc 8c80000", "load 8c00000 8c10000 3 9c0b880", "rnd", "rnd", "fraction", "fraction",
                      "serial 8c00000", "v36 8c00000"}));
    EXPECT_EQ(fl(296), c.size);
    EXPECT_EQ(u8_at(20), 0u);
    EXPECT_EQ(psp_load_u32(OBJECT + 132), SLOT);
    EXPECT_EQ(psp_load_u32(SLOT + 48), OBJECT);
    EXPECT_EQ(psp_load_u32(SLOT + 52), 0x5601u);
    EXPECT_EQ(psp_load_u32(OBJECT + 52), 0xAB07u);
    EXPECT_EQ(u16_at(288), 0x1111u);
    EXPECT_EQ(u16_at(290), 0x2222u);
    EXPECT_EQ(u16_at(292), c.rate1);
    EXPECT_EQ(u16_at(294), c.rate2);
    EXPECT_EQ(state(), 0x5602u);
  }
  // A zero callback record leaves the slot as the allocator gave it.
  constant(0x09c0b888, 0);
  // The slot's words are preset to values start would overwrite if it installed the record.
  psp_store_u32(SLOT + 48, 0);
  psp_store_u32(SLOT + 52, 0x77);
  fractions = {0.0f, 0.0f};
  go(gt::arc_projectile_start::address);
  EXPECT_EQ(psp_load_u32(SLOT + 48), 0u);
  EXPECT_EQ(psp_load_u32(SLOT + 52), 0x77u);
  // No free slot: the default state and nothing more.
  slot = 0;
  psp_store_u32(OBJECT + 120, 0x7777);
  // The size flag is set again to show that the size is written even when no slot is found.
  psp_store_u32(OWNER + 1592, 0x20);
  EXPECT_EQ(go(gt::arc_projectile_start::address), (Events{"alloc 8c80000", "default 8c00000"}));
  EXPECT_EQ(psp_load_u32(OBJECT + 132), 0u);
  EXPECT_EQ(fl(296), 2.0f);
  EXPECT_EQ(state(), 0x7777u);
}

TEST_F(ArcProjectileTest, RunPublishesThePosition) {
  for (u32 i = 0; i < 4; ++i) psp_store_float(OBJECT + 64 + 4 * i, 1.5f + i);
  psp_store_u32(OBJECT + 132, SLOT);
  psp_store_u8(OBJECT + 137, 7);  // a phase that does nothing
  for (u32 variant : {0u, 1u}) {
    SCOPED_TRACE(variant);
    psp_store_u8(OBJECT + 13, variant);
    // All low bits are set, so the expected 0xFB proves that bit 2 alone is cleared.
    psp_store_u32(SLOT + 4, 0xFF);
    EXPECT_TRUE(go(gt::arc_projectile_run::address).empty());
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_float(SLOT + 32 + 4 * i), 1.5f + i);
    EXPECT_EQ(psp_load_u32(SLOT + 4), 0xFBu);
  }
  // Variant 0 runs the flight step (here waiting for the owner's release); others never do.
  psp_store_u8(OBJECT + 137, 0);
  release = 1;
  psp_store_u8(OBJECT + 13, 0);
  EXPECT_EQ(go(gt::arc_projectile_run::address), (Events{"release 8c10000"}));
  psp_store_u8(OBJECT + 13, 3);
  EXPECT_TRUE(go(gt::arc_projectile_run::address).empty());
  // Without a slot nothing is published.
  psp_store_u32(OBJECT + 132, 0);
  psp_store_u32(SLOT + 32, 0);
  go(gt::arc_projectile_run::address);
  EXPECT_EQ(psp_load_u32(SLOT + 32), 0u);
}

TEST_F(ArcProjectileTest, ReleaseLaunchesOrRefuses) {
  constant(0x09c0b8a8, 0x5701);
  // Held: the test runs again next frame.
  release = 1;
  psp_store_u32(OBJECT + 120, 0x7777);
  EXPECT_EQ(go(gt::arc_projectile_step::address), (Events{"release 8c10000"}));
  EXPECT_EQ(u8_at(137), 0u);
  EXPECT_EQ(state(), 0x7777u);
  // Refused (-1, or any answer but 0 and 1).
  for (u32 r : {0xFFFFFFFFu, 2u}) {
    // Neither answer moves the phase from 0, but both replace the state, unlike a hold.
    release = r;
    psp_store_u32(OBJECT + 120, 0x7777);
    EXPECT_EQ(go(gt::arc_projectile_step::address), (Events{"release 8c10000"}));
    EXPECT_EQ(u8_at(137), 0u);
    EXPECT_EQ(state(), 0x5701u);
  }
  // Released: in flight, its start speed by the truncated x position's low three bits.
  release = 0;
  // The low three bits 0 to 3 give 23.5 and 4 to 7 give 26.5. For instance 12.9 truncates to 12,
  // whose low bits are 4. A negative x truncates toward zero, so -3.7 becomes -3, whose low bits
  // in two's complement are 5.
  for (auto [x, rise] : {std::pair{10.5f, 23.5f}, {12.9f, 26.5f}, {-3.7f, 26.5f}, {3.99f, 23.5f}, {7.0f, 26.5f}}) {
    SCOPED_TRACE(x);
    psp_store_u8(OBJECT + 137, 0);
    psp_store_float(OBJECT + 64, x);
    psp_store_float(OBJECT + 164, 0.0f);
    psp_store_float(OBJECT + 180, 0.0f);
    EXPECT_EQ(go(gt::arc_projectile_step::address), (Events{"release 8c10000", "launch 8c00000 8c10000"}));
    EXPECT_EQ(u8_at(137), 1u);
    EXPECT_EQ(fl(164), rise);
    EXPECT_EQ(fl(180), -1.0f);
  }
  // A variant other than 0 gets no start speed (its pull all the same).
  psp_store_u8(OBJECT + 13, 1);
  psp_store_u8(OBJECT + 137, 0);
  psp_store_float(OBJECT + 164, 5.0f);
  go(gt::arc_projectile_step::address);
  EXPECT_EQ(fl(164), 5.0f);
  EXPECT_EQ(fl(180), -1.0f);
  // Other phases: nothing at all.
  psp_store_u8(OBJECT + 137, 2);
  EXPECT_TRUE(go(gt::arc_projectile_step::address).empty());
}

TEST_F(ArcProjectileTest, FlightLandsBelowTheGround) {
  constant(0x09c0b8b8, 0x5801);
  // A landing needs this area number to match the halfword at +24 of the object.
  psp_store_u16(STATE + 0x6AF0E, 4);
  struct Case {
    f32 rise;
    u32 landing_frame;
    f32 peak;
  } const cases[] = {{23.5f, 24, 184.6f}, {26.5f, 26, 225.4f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rise);
    psp_store_u8(OBJECT + 13, 0);
    psp_store_u8(OBJECT + 137, 1);
    psp_store_u16(OBJECT + 24, 4);
    psp_store_float(OBJECT + 296, 1.0f);
    psp_store_float(OBJECT + 64, 0.0f);
    psp_store_float(OBJECT + 68, 0.0f);
    psp_store_float(OBJECT + 72, 0.0f);
    psp_store_float(OBJECT + 224, 3.0f);
    psp_store_float(OBJECT + 232, -4.0f);
    psp_store_float(OBJECT + 164, c.rise);
    psp_store_float(OBJECT + 180, -1.0f);
    psp_store_u32(OBJECT + 120, 0x7777);
    ground = 0.0f;
    f32 peak = 0.0f;
    u32 frame = 0;
    // The tag 0x7777 stays until landing installs its state. The bound of 60 ends the loop if that
    // does not happen, and the frame check then fails.
    while (state() == 0x7777u && frame < 60) {
      ++frame;
      const Events e = go(gt::arc_projectile_step::address);
      peak = std::max(peak, fl(68));
      if (frame == 1) { EXPECT_EQ(fl(68), c.rise); }
      if (state() == 0x7777u) { ASSERT_EQ(e, (Events{"effects 8c00000", "probe"})); }
      else EXPECT_EQ(e, (Events{"effects 8c00000", "probe", "effect 8c00040 8c10000 0 1.000000",
                                "spawn12 8c80000 8c10000 8c00040 2f"}));
    }
    EXPECT_EQ(frame, c.landing_frame);
    EXPECT_NEAR(peak, c.peak, 0.05f);
    EXPECT_LT(fl(68), 0.0f);
    EXPECT_EQ(fl(64), 3.0f * frame);
    EXPECT_EQ(fl(72), -4.0f * frame);
  }
  // The first heights of the 23.5 flight: the height moves by the velocity of the frame before.
  psp_store_float(OBJECT + 68, 0.0f);
  psp_store_float(OBJECT + 164, 23.5f);
  psp_store_float(OBJECT + 180, -1.0f);
  psp_store_u32(OBJECT + 120, 0x7777);
  // Ground far below keeps the six steps free of a landing. The phase is still 1 from the loop
  // above.
  ground = -1000.0f;
  // Each frame adds the velocity to the height, the pull to the velocity, and -0.15 to the pull.
  // So 23.5 is followed by 23.5 + 22.5 = 46.0, then by 46.0 + 21.35 = 67.35.
  for (f32 h : {23.5f, 46.0f, 67.35f, 87.4f, 106.0f, 123.0f}) {
    go(gt::arc_projectile_step::address);
    EXPECT_NEAR(fl(68), h, 0.001f);
  }
  EXPECT_NEAR(fl(180), -1.0f - 6 * 0.15f, 0.0001f);
}

TEST_F(ArcProjectileTest, LandingBySizeAreaAndVariant) {
  constant(0x09c0b8b8, 0x5801);
  psp_store_u16(STATE + 0x6AF0E, 4);
  ground = 10.0f;
  // Velocity and pull are zeroed on each call because a step changes them. With no velocity the
  // height stays at y for the comparison with the ground at 10.
  auto land = [&](u32 variant, u32 area, f32 size, f32 y) {
    psp_store_u8(OBJECT + 13, variant);
    psp_store_u8(OBJECT + 137, 1);
    psp_store_u16(OBJECT + 24, area);
    psp_store_float(OBJECT + 296, size);
    psp_store_float(OBJECT + 68, y);
    psp_store_float(OBJECT + 164, 0.0f);
    psp_store_float(OBJECT + 180, 0.0f);
    psp_store_u32(OBJECT + 120, 0x7777);
    return go(gt::arc_projectile_step::address);
  };
  // Size 2.0 changes the effect's argument from 0 to 1 and the spawned kind from 2f to 34.
  EXPECT_EQ(land(0, 4, 2.0f, 9.0f), (Events{"effects 8c00000", "probe", "effect 8c00040 8c10000 1 2.000000",
                                            "spawn12 8c80000 8c10000 8c00040 34"}));
  EXPECT_EQ(state(), 0x5801u);
  // Another area, another variant, at the ground itself, or a NaN height: no landing.
  EXPECT_EQ(land(0, 5, 1.0f, 9.0f), (Events{"effects 8c00000", "probe"}));
  EXPECT_EQ(state(), 0x7777u);
  EXPECT_EQ(land(1, 4, 1.0f, 9.0f), (Events{"effects 8c00000", "probe"}));
  EXPECT_EQ(land(0, 4, 1.0f, 10.0f), (Events{"effects 8c00000", "probe"}));
  // Every ordered comparison with NaN is false, so the height does not count as below the ground.
  EXPECT_EQ(land(0, 4, 1.0f, std::numeric_limits<f32>::quiet_NaN()), (Events{"effects 8c00000", "probe"}));
  EXPECT_EQ(state(), 0x7777u);
  // An all-zero landed state installs nothing (the effects are made all the same).
  constant(0x09c0b8b8, 0);
  EXPECT_EQ(land(0, 4, 1.0f, 9.0f).size(), 4u);
  EXPECT_EQ(state(), 0x7777u);
}

}  // namespace
