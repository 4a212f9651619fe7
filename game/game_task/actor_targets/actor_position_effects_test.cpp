// Gravity, the position hold, the slot callbacks, the part level effects, the request release
// by area; and the second request form, the third drain counter, the damage point reset and the
// latch clears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Runs guest actor routines on records laid out by hand in guest memory, then checks the fields,
// flags and calls they leave behind. The fixture wires one actor to its parameter row, method
// table and the global pointers; each test fills in the fields its routine reads, runs it by
// address and reads the results back. Routines called along the way are replaced by fakes, several
// of which also check the argument registers. The case loops reuse one actor, so each pass has to
// rewrite what the previous run may have changed.
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 KIND = 30;
constexpr u32 PARAMS = ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND;
// Entry 3 of a table with 8-byte entries. The 3 is the same value SetUp stores at PARAMS + 338, so
// the two have to change together.
constexpr u32 GROUP = 0x09BCCA88 + 8 * 3;
constexpr u32 PLAYER_MANAGER = 0x08D00000;
constexpr u32 GAME_STATE = 0x08C70000;
constexpr u32 COLLISION_MAP = 0x08C78000;
constexpr u32 VT = 0x08C7C000;
// Player records lie 0x2000 apart, so player(3) is 0x08D16000.
u32 player(u32 i) { return 0x08D10000 + 0x2000 * i; }

class PositionEffectsTest : public TaskCoreTest {
 protected:
  // The base fixture is set up first, because the stores and the fake below build on it.
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u8(ACTOR + 488, KIND);
    psp_store_u8(PARAMS + 338, 3);
    psp_store_u32(ACTOR, VT);
    psp_store_u32(0x09A4F0C4, PLAYER_MANAGER);
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x09D1A060, COLLISION_MAP);
    // Gives null for an absent player. The i < 4 test comes first so that a larger index never
    // reads past present[]. The lambda captures this, so a test can change present[] after SetUp
    // and the next lookup sees it.
    fake_fn(eb::player_table_get::address, [this] {
      const u32 i = kit::reg(R_A1);
      kit::reg(R_V0) = i < 4 && present[i] ? player(i) : 0;
    });
  }
  // For routines whose only argument is the actor in a0. Tests that also pass a1 or a2 set the
  // registers themselves and call run directly.
  void on_actor(u32 address) {
    reg(R_A0) = ACTOR;
    run(address);
  }
  bool present[4] = {};
};

// Velocity takes the acceleration first and position then takes the new velocity: y 10, vy 0, ay
// -2 gives vy -2 and y 8. Reaching the floor exactly counts as landing, as in the second row,
// where 10 - 10 = 0. The last row shows that an actor far below the floor is lifted to it, from 5
// to 100.
TEST_F(PositionEffectsTest, GravityStepClampsToTheFloor) {
  // Captured by reference, so each case can move the floor without installing the fake again.
  f32 floor = 0;
  fake_fn(gs::collision_floor_height_below::address, [&] {
    EXPECT_EQ(kit::reg(R_A0), COLLISION_MAP);
    EXPECT_EQ(kit::reg(R_A1), ACTOR + 512);
    guest_regs.f[0] = floor;
  });
  const struct { f32 y, vy, ay, floor; u32 landed; f32 y_after; } cases[] = {
      {10, 0, -2, 0, 0, 8}, {10, -5, -5, 0, 1, 0}, {10, 0, -2, 8, 1, 8}, {0, 1, 0, 1, 1, 1}, {5, 0, 0, 100, 1, 100},
  };
  for (const auto& c : cases) {
    psp_store_float(ACTOR + 512, 1);
    psp_store_float(ACTOR + 516, c.y);
    psp_store_float(ACTOR + 520, 2);
    psp_store_float(ACTOR + 576, 3);
    psp_store_float(ACTOR + 580, c.vy);
    psp_store_float(ACTOR + 584, -1);
    psp_store_float(ACTOR + 592, 0.5f);
    psp_store_float(ACTOR + 596, c.ay);
    psp_store_float(ACTOR + 600, 0.25f);
    floor = c.floor;
    on_actor(gt::actor_apply_gravity::address);
    EXPECT_EQ(reg(R_V0), c.landed) << c.y << " " << c.floor;
    EXPECT_EQ(psp_load_float(ACTOR + 516), c.y_after) << c.y << " " << c.floor;
    EXPECT_EQ(psp_load_float(ACTOR + 580), c.vy + c.ay);  // the fall goes on in the velocity
    // Landing does not touch the horizontal axes. For x, 3 + 0.5 = 3.5 and 1 + 3.5 = 4.5; for z,
    // -1 + 0.25 = -0.75 and 2 - 0.75 = 1.25.
    EXPECT_EQ(psp_load_float(ACTOR + 576), 3.5f);
    EXPECT_EQ(psp_load_float(ACTOR + 584), -0.75f);
    EXPECT_EQ(psp_load_float(ACTOR + 512), 4.5f);
    EXPECT_EQ(psp_load_float(ACTOR + 520), 1.25f);
  }
}

// A hold keeps bit 0x80 of the word at +1592 and copies x and z from +528 and +536. Without a hold
// the bit is cleared and the position stays.
TEST_F(PositionEffectsTest, PositionHoldWhileNoPlayerIsNear) {
  psp_store_u16(GAME_STATE + 0x6AF0E, 7);
  struct P { bool present; u32 kind, area, flags; };
  struct Case { const char* what; u32 status, hold_off, actor_area; std::vector<P> ps; u32 a1, a2; bool held; };
  // Only `here` prevents the hold: `away` is in area 8 rather than 7, `idle` has flag bit 0 clear,
  // and `kind12` is passed over for its kind.
  const P away{true, 1, 8, 1}, here{true, 1, 7, 1}, idle{true, 1, 7, 0}, kind12{true, 12, 7, 1}, none{false, 0, 0, 0};
  // In "the current action", 0x10005 and 0x20006 match the stored bytes 5 and 6, so the high bits
  // of the arguments do not count. In "another argument" the 5 matches but the 7 does not, and the
  // hold stays: both have to match to end it.
  const Case cases[] = {
      {"nobody near", 1, 0, 7, {away, none, none, idle}, 3, 4, true},
      {"a player near", 1, 0, 7, {away, none, here, none}, 3, 4, false},
      {"kind 12 near", 1, 0, 7, {kind12, none, none, none}, 3, 4, true},
      {"status 0", 0, 0, 7, {none, none, none, none}, 3, 4, false},
      {"held off in the area", 1, 1, 7, {none, none, none, none}, 3, 4, false},
      {"held off elsewhere", 1, 1, 9, {none, none, none, none}, 3, 4, true},
      {"the current action", 1, 0, 7, {none, none, none, none}, 0x10005, 0x20006, false},
      {"another argument", 1, 0, 7, {none, none, none, none}, 5, 7, true},
  };
  for (const auto& c : cases) {
    // The fields are written for absent players too, so that nothing from the previous case
    // remains in their records.
    for (u32 i = 0; i < 4; ++i) {
      present[i] = c.ps[i].present;
      psp_store_u8(player(i) + 488, c.ps[i].kind);
      psp_store_u16(player(i) + 666, c.ps[i].area);
      psp_store_u32(player(i) + 4, c.ps[i].flags);
    }
    psp_store_u8(ACTOR + 1209, c.status);
    psp_store_u8(GAME_STATE + 1058, c.hold_off);
    psp_store_u16(ACTOR + 666, c.actor_area);
    psp_store_u8(ACTOR + 664, 5);
    psp_store_u8(ACTOR + 665, 6);
    // Bit 0 is set beside 0x80 to show that ending the hold clears the one bit alone.
    psp_store_u32(ACTOR + 1592, 0x81);
    for (u32 i = 0; i < 3; ++i) psp_store_float(ACTOR + 512 + 4 * i, 1);
    psp_store_float(ACTOR + 528, 10);
    psp_store_float(ACTOR + 532, 20);
    psp_store_float(ACTOR + 536, 30);
    reg(R_A0) = ACTOR;
    reg(R_A1) = c.a1;
    reg(R_A2) = c.a2;
    run(gt::actor_status_flag_update::address);
    EXPECT_EQ(psp_load_u32(ACTOR + 1592), c.held ? 0x81u : 0x01u) << c.what;
    EXPECT_EQ(psp_load_float(ACTOR + 512), c.held ? 10.0f : 1.0f) << c.what;
    // The height is left alone even in a hold, although +532 offers 20.
    EXPECT_EQ(psp_load_float(ACTOR + 516), 1.0f) << c.what;
    EXPECT_EQ(psp_load_float(ACTOR + 520), c.held ? 30.0f : 1.0f) << c.what;
  }
}

// The counters are signed halfwords: 0xFFFF and 0x8000 are negative and make no call, while 1, 5
// and 0x7FFF do, which gives slots 0, 3 and 6.
TEST_F(PositionEffectsTest, SlotCountersAboveZeroCallBack) {
  auto slots = [this] { return args_of(0x08F00000, 1); };
  psp_store_u32(VT + 232, 0x08F00000);
  fake_logged(0x08F00000, "slot_callback", [&] {
    EXPECT_EQ(kit::reg(R_A0), ACTOR);
  });
  const u32 counters[8] = {1, 0, 0xFFFF, 5, 0, 0, 0x7FFF, 0x8000};
  for (u32 i = 0; i < 8; ++i) psp_store_u16(ACTOR + 952 + 2 * i, counters[i]);
  psp_store_u16(ACTOR + 968, 9);  // past the eight
  on_actor(gt::actor_slot_counter_callbacks::address);
  EXPECT_EQ(slots(), (std::vector<u32>{0, 3, 6}));
  run(gt::psp_func_09AD4BC8::address);
}

// Form b raises the request only when the halfword at +658 is zero. Form a also raises it when bit
// 0x8000 is set, so 0x8000 and 0x8010 pass in a and are held in b, and 1 is held in both.
TEST_F(PositionEffectsTest, SecondRequestFormIsHeldByAnyHalfword658) {
  fake_fn(gt::actor_run_check_chain::address, [] { kit::reg(R_V0) = 0; });
  psp_store_u16(GAME_STATE + 0x6AF0E, 7);
  psp_store_u16(ACTOR + 666, 7);
  psp_store_u8(ACTOR + 1755, 1);
  for (u32 hold : {0u, 0x8000u, 0x8010u, 1u}) {
    for (u32 address : {u32{gt::actor_update_state_flags_a::address}, u32{gt::actor_update_state_flags_b::address}}) {
      psp_store_u16(ACTOR + 658, hold);
      psp_store_u32(ACTOR + 1592, 0);
      psp_store_u8(ACTOR + 1211, 0);
      on_actor(address);
      const bool a = address == gt::actor_update_state_flags_a::address;
      const bool raises = hold == 0 || (a && (hold & 0x8000) != 0);
      EXPECT_EQ(psp_load_u32(ACTOR + 1592), raises ? 0x10u : 0u) << hold << " " << a;
      EXPECT_EQ(psp_load_u8(ACTOR + 1211), raises ? 0x80u : 0u) << hold << " " << a;
    }
  }
  // The deferral counts down in the second form too.
  psp_store_u16(ACTOR + 658, 0);
  // Set once, outside the loop, because the count has to carry over between calls: three calls use
  // up the 3 and the fourth raises the flag.
  psp_store_u8(ACTOR + 1398, 3);
  for (int i = 0; i < 4; ++i) {
    psp_store_u32(ACTOR + 1592, 0);
    on_actor(gt::actor_update_state_flags_b::address);
    EXPECT_EQ(psp_load_u32(ACTOR + 1592), i == 3 ? 0x10u : 0u) << i;
  }
}

// Status 0 drains by the first word, 30, and status 2 by the second, 5: 40 becomes 10, and 20
// becomes 15.
TEST_F(PositionEffectsTest, ThirdDrainCounter) {
  psp_store_u32(0x09BC7F58, 30);
  psp_store_u32(0x09BC7F5C, 5);
  // Running out sets the latch and the notice, but a latch already set gives no second notice. A
  // zero group byte empties the counter without either. 0xFFFFFFF0 counts as -16, so it runs out
  // instead of draining as a huge number.
  const struct { u32 group, status, before, latch, after, latch_after, notice; } cases[] = {
      {1, 0, 40, 0, 10, 0, 0}, {1, 0, 20, 0, 0, 1, 1}, {1, 2, 20, 0, 15, 0, 0}, {0, 0, 20, 0, 0, 0, 0},
      {1, 0, 20, 1, 0, 1, 0},  {1, 0, 0xFFFFFFF0, 0, 0, 1, 1},
  };
  for (const auto& c : cases) {
    psp_store_u8(GROUP + 3, c.group);
    psp_store_u8(ACTOR + 1209, c.status);
    psp_store_u32(ACTOR + 1180, c.before);
    psp_store_u8(ACTOR + 1322, c.latch);
    psp_store_u8(ACTOR + 1354, 0);
    on_actor(gt::actor_kind_table_update::address);
    EXPECT_EQ(psp_load_u32(ACTOR + 1180), c.after) << c.before;
    EXPECT_EQ(psp_load_u8(ACTOR + 1322), c.latch_after) << c.before;
    EXPECT_EQ(psp_load_u8(ACTOR + 1354), c.notice) << c.before;
  }
}

// The order of the flag clears matters: bit 0x20 is gone before the method at VT + 140 runs, while
// 0x400 is still visible to it and is cleared afterwards. Bits 0x80000000 and 1 survive.
TEST_F(PositionEffectsTest, DamagePointResetAndClears) {
  constexpr u32 RECORD = 0x08C90000;
  u32 flags_at_method = 0;
  psp_store_u32(VT + 140, 0x08F00100);
  fake_fn(0x08F00100, [&] {
    EXPECT_EQ(kit::reg(R_A0), ACTOR);
    flags_at_method = psp_load_u32(ACTOR + 1592);
  });
  // The second pass has a null record pointer, for which the points become 0xFFFF instead of the
  // record's first halfword.
  for (u32 record : {RECORD, 0u}) {
    psp_store_u32(PARAMS + 428, record);
    psp_store_u16(RECORD, 0x0123);
    psp_store_u16(ACTOR + 1390, 55);
    psp_store_u16(ACTOR + 1388, 66);
    psp_store_u32(ACTOR + 1592, 0x80000421);
    on_actor(gt::actor_damage_points_reset::address);
    EXPECT_EQ(psp_load_u16(ACTOR + 1392), record ? 0x0123u : 0xFFFFu);
    EXPECT_EQ(psp_load_u16(ACTOR + 1390), 0u);
    EXPECT_EQ(psp_load_u16(ACTOR + 1388), 0u);
    EXPECT_EQ(flags_at_method, 0x80000401u);
    EXPECT_EQ(psp_load_u32(ACTOR + 1592), 0x80000001u);
  }
  const struct { u32 address; std::vector<u32> cleared; } clears[] = {
      {gt::actor_clear_byte_1350::address, {1350}},
      {gt::actor_clear_bytes_1324_1352::address, {1324, 1352, 975}},
      {gt::actor_clear_bytes_1323_1353::address, {1323, 1353, 975}},
  };
  for (const auto& c : clears) {
    // Every watched byte starts at 7, so clearing one too many fails as surely as missing one.
    for (u32 off : {975u, 1323u, 1324u, 1350u, 1352u, 1353u}) psp_store_u8(ACTOR + off, 7);
    on_actor(c.address);
    for (u32 off : {975u, 1323u, 1324u, 1350u, 1352u, 1353u}) {
      const bool cleared = std::find(c.cleared.begin(), c.cleared.end(), off) != c.cleared.end();
      EXPECT_EQ(psp_load_u8(ACTOR + off), cleared ? 0u : 7u) << off;
    }
  }
}

// Mask bit n selects part n, whose level byte is at +1410 + 8 * n. The first row that agrees in
// kind group, part and level is applied, and later ones are ignored.
TEST_F(PositionEffectsTest, PartLevelEffectsApplyTheFirstFittingRow) {
  constexpr u32 MATRIX = 0x08C94000;
  u32 in_area = 1;
  std::vector<std::string> log;
  fake_fn(eb::actor_id666_matches_record::address, [&] { kit::reg(R_V0) = in_area; });
  // Stands in for the group test so that row kind 0x40 fits the actor and 0x41 does not.
  fake_fn(gt::actor_kinds_same_group::address, [&] {
    EXPECT_EQ(kit::reg(R_A1), KIND);
    kit::reg(R_V0) = kit::reg(R_A2) == 0x40 ? 1 : 0;
  });
  fake_fn(eb::actor_joint_plus208::address, [&] {
    log.push_back("joint " + std::to_string(static_cast<s32>(kit::reg(R_A1))));
    kit::reg(R_V0) = MATRIX;
  });
  fake_fn(gs::spawn_class02_on_entity::address, [&] {
    EXPECT_EQ(kit::reg(R_A0), ACTOR);
    EXPECT_EQ(kit::reg(R_A1), 0u);
    EXPECT_EQ(kit::reg(R_A2), 10u);
    EXPECT_EQ(kit::reg(R_A3), 0u);
    EXPECT_EQ(guest_regs.f[12], 1.0f);
    const u32 p = kit::reg(R_T0);
    EXPECT_EQ(psp_load_float(p + 12), 0.0f);
    log.push_back("spawn " + std::to_string(static_cast<int>(psp_load_float(p))) + " " +
                  std::to_string(static_cast<int>(psp_load_float(p + 4))) + " " +
                  std::to_string(static_cast<int>(psp_load_float(p + 8))));
  });
  // actor_update_1908 runs for real: the condition shows in +1908; no mark records.
  psp_store_u8(0x09BCFBF0, 255);
  psp_store_u32(0x08A62C7C, 0x08C98000);
  // The joint matrix: axes X = (2,0,0), Y = (0,3,0), Z = (0,0,4), translation (100, 200, 300).
  const f32 m[16] = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 100, 200, 300, 1};
  for (u32 i = 0; i < 16; ++i) psp_store_float(MATRIX + 4 * i, m[i]);
  // Fills one 32-byte row. A joint or condition of 0xFFFF means none.
  const auto row = [](u32 n, u32 kind, u32 part, u32 level, u32 flag, u32 joint, u32 condition, f32 x) {
    const u32 r = PART_LEVEL_ROWS + 32 * n;
    psp_store_u8(r, kind);
    psp_store_u8(r + 1, part);
    psp_store_u8(r + 2, level);
    psp_store_u8(r + 3, flag);
    psp_store_u16(r + 4, joint);
    psp_store_u16(r + 6, condition);
    psp_store_float(r + 16, x);
    psp_store_float(r + 20, 1);
    psp_store_float(r + 24, 1);
  };
  row(0, 0x41, 2, 3, 1, 5, 9, 1);     // another kind class
  row(1, 0x40, 2, 4, 1, 5, 9, 1);     // another level
  row(2, 0x40, 2, 3, 0, 7, 11, 10);   // fits part 2 at level 3
  row(3, 0x40, 2, 3, 1, 8, 12, 1);    // fits too, but comes later
  row(10, 0x40, 5, 1, 1, 0xFFFF, 0xFFFF, 1);  // part 5: no joint, no condition
  row(61, 0x40, 6, 1, 1, 3, 0xFFFF, 1);       // the last row
  row(62, 0x40, 7, 1, 1, 3, 13, 1);           // past the table
  psp_store_u8(ACTOR + 1410 + 16, 3);
  psp_store_u8(ACTOR + 1410 + 40, 1);
  psp_store_u8(ACTOR + 1410 + 48, 1);
  psp_store_u8(ACTOR + 1410 + 56, 1);
  // Clears the log and both result fields first, so that each call's effects are seen alone.
  const auto effects = [&](u32 mask) {
    log.clear();
    psp_store_u8(ACTOR + 1153, 0);
    psp_store_u16(ACTOR + 1908, 0);
    reg(R_A0) = ACTOR;
    reg(R_A1) = mask;
    run(gt::actor_part_level_effects::address);
  };
  // Row 2 puts its offset (10, 1, 1) through the joint matrix: 10 * 2 + 100 = 120, 1 * 3 + 200 =
  // 203, 1 * 4 + 300 = 304. Its condition 11 sets bit 11 at +1908, and its zero flag leaves +1153
  // clear.
  effects(0x104);
  EXPECT_EQ(log, (std::vector<std::string>{"joint 7", "spawn 120 203 304"}));
  EXPECT_EQ(psp_load_u16(ACTOR + 1908), 1u << 11);
  EXPECT_EQ(psp_load_u8(ACTOR + 1153), 0u);
  // Row 10 has no joint, so nothing is looked up or spawned, yet its flag still sets +1153.
  effects(0x20);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u16(ACTOR + 1908), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1153), 1u);
  // Selects parts 6 and 7. Row 61 spawns, but row 62 lies beyond the 62 rows searched, so part 7
  // adds nothing.
  effects(0xC0);
  EXPECT_EQ(log, (std::vector<std::string>{"joint 3", "spawn 102 203 304"}));
  EXPECT_EQ(psp_load_u16(ACTOR + 1908), 0u);
  effects(0);
  EXPECT_TRUE(log.empty());
  in_area = 0;
  effects(0xFF);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u8(ACTOR + 1153), 0u);
}

// A release needs the pending byte to be 1 and the code to equal the group's first byte, 4. With
// no list that is enough; with a list, the status must also be nonzero and the area must match an
// entry, directly or through its alias.
TEST_F(PositionEffectsTest, RequestReleaseByArea) {
  constexpr u32 LIST = 0x08C90000;
  psp_store_u8(GROUP, 4);
  psp_store_u16(LIST, 5);
  psp_store_u16(LIST + 2, 20);
  psp_store_u16(LIST + 4, 0xFFFF);
  psp_store_u16(0x09CE5008 + 2 * 5, 1);
  psp_store_u16(0x09CE5220 + 2 * 5, 9);   // 5 stands for 9
  psp_store_u16(0x09CE5008 + 2 * 6, 1);
  psp_store_u16(0x09CE5220 + 2 * 6, 9);   // and so does 6
  psp_store_u16(0x09CE5008 + 2 * 20, 1);
  // An alias of 0xFFFF means none, so area 20 is compared under its own number.
  psp_store_u16(0x09CE5220 + 2 * 20, 0xFFFF);
  struct Case { const char* what; u32 pending, code, list, status, area; bool released; };
  // Area 6 is not listed but shares alias 9 with the listed 5, so it matches, as does 9 itself.
  // LIST + 4 points straight at the 0xFFFF terminator: an empty list matches no area, unlike a
  // null list, which releases in any status.
  const Case cases[] = {
      {"no list", 1, 4, 0, 0, 3, true},
      {"listed", 1, 4, LIST, 1, 5, true},
      {"the same alias", 1, 4, LIST, 1, 6, true},
      {"the alias itself", 1, 4, LIST, 1, 9, true},
      {"without an alias", 1, 4, LIST, 1, 20, true},
      {"unlisted", 1, 4, LIST, 1, 7, false},
      {"status 0", 1, 4, LIST, 0, 5, false},
      {"empty list", 1, 4, LIST + 4, 1, 5, false},
      {"another code", 1, 3, 0, 1, 5, false},
      {"not pending", 2, 4, 0, 1, 5, false},
  };
  for (const auto& c : cases) {
    psp_store_u8(ACTOR + 1348, c.pending);
    psp_store_u8(ACTOR + 1349, c.code);
    psp_store_u8(ACTOR + 1341, 0x90);
    psp_store_u8(ACTOR + 1350, 1);
    psp_store_u32(PARAMS + 424, c.list);
    psp_store_u8(ACTOR + 1209, c.status);
    psp_store_u16(ACTOR + 666, c.area);
    on_actor(gt::actor_request_release_by_area::address);
    // A release zeroes all four bytes together; a refusal leaves all four as they were.
    EXPECT_EQ(psp_load_u8(ACTOR + 1348), c.released ? 0u : c.pending) << c.what;
    EXPECT_EQ(psp_load_u8(ACTOR + 1349), c.released ? 0u : c.code) << c.what;
    EXPECT_EQ(psp_load_u8(ACTOR + 1341), c.released ? 0u : 0x90u) << c.what;
    EXPECT_EQ(psp_load_u8(ACTOR + 1350), c.released ? 0u : 1u) << c.what;
  }
}

}  // namespace
