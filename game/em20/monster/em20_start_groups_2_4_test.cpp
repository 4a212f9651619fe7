// The em20 start routines of groups 2, 3 and 4: each case block's preparation (destination
// points, target players, counters from distances, gauge steps) and the commit it ends in.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em20.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/em20/em20_monster.h"
#include "game_records/em20/globals.h"

namespace {

namespace em = game::em20;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Runs the start routines on an actor in guest memory, with the routines they call replaced by
// fakes that check arguments and log the call. The fixture points the overlay's tables at the case
// blocks, so a sub number picks the block under test. start() clears the records, loads the
// registers and calls the routine. The fakes also supply results: a point or player place written
// by a fake is what the routine then measures its counter from. Tests seed the actor's fields
// first, then compare call order, committed action and the fields left behind.
constexpr u32 ACTOR = monster_test::MONSTER, VTABLE = 0x08C10000, AREA_HOOK = 0x08C20000, START = 0x08C28000;
constexpr u32 WORK_AREA = 0x08A10000, GAME_STATE = 0x08A00000, PLAYERS = 0x08A20000, PLAYER = 0x08A30000;
constexpr u32 CHANGE = gt::actor_change_action::address, CHOOSE = gt::actor_target_choice_switch::address;
constexpr u32 CLEAR_VELOCITY = eb::actor_clear_velocity_acceleration::address;
constexpr u32 YAW = gt::actor_target_yaw_update::address, PLAYER_GET = eb::player_table_get::address,
              SLOT_POSITION = gt::target_slot_position_get::address, FAR_POINT = em::em20_pick_far_waypoint::address;
constexpr u32 G0_END = gt::actor_gauge0_end::address, G2_END = gt::actor_gauge2_end::address,
              G3_END = gt::actor_gauge3_end::address, G0_RAISE = gt::actor_gauge0_raise_threshold::address,
              G1_RAISE = gt::actor_gauge1_raise_threshold::address, G2_RAISE = gt::actor_gauge2_raise_threshold::address,
              G3_RAISE = gt::actor_gauge3_raise_threshold::address, DISPATCH = gt::actor_gauge_dispatch::address,
              LEVEL = gt::actor_update_1908::address;

// Entry addresses in block order: block b sits at index b - 1, which the start helpers rely on
// when they turn a block number into a sub.
constexpr u32 G2_BLOCKS[9] = {0x09d1bcec, 0x09d1bd1c, 0x09d1bdf8, 0x09d1be54, 0x09d1be64,
                              0x09d1bea4, 0x09d1c00c, 0x09d1c058, 0x09d1c0e0};
constexpr u32 G3_BLOCKS[8] = {0x09d1c1d8, 0x09d1c1e8, 0x09d1c214, 0x09d1c220,
                              0x09d1c33c, 0x09d1c3c4, 0x09d1c3dc, 0x09d1c3fc};
constexpr u32 G4_BLOCKS[12] = {0x09d1c4f0, 0x09d1c500, 0x09d1c514, 0x09d1c524, 0x09d1c534, 0x09d1c544,
                               0x09d1c554, 0x09d1c568, 0x09d1c578, 0x09d1c588, 0x09d1c598, 0x09d1c5a0};

// Holds the arguments a1 to a3 of an action change. The same three slots also carry the request
// index, mode and param in chosen, so there the field names do not apply.
struct Change {
  u32 group, sub, mode;
  bool operator==(const Change&) const = default;
};

// Shared by all three groups. The fake for the action change checks the stack against the frame
// size that start() was given, so a wrong size there fails in the fake and not in the test body.
class Em20StartGroups24Test : public monster_test::MonsterTest {
 protected:
  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em20::kit_register_module, VTABLE, START);
    psp_store_u32(VTABLE + GAME_ACTOR_VT_AREA_MOVED, AREA_HOOK);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    // Entry 0 holds the no-variant mark, so area 0 maps to itself. A test that uses another area
    // number sets that entry too.
    psp_store_u16(MAP_VARIANT_TABLE, 0xFFFF);
    // The blocks repeat until the table is full, so the first 9 subs reach blocks 1 to 9 in order
    // and a later one wraps: sub 9 is block 1 again.
    for (u32 i = 0; i < 25; ++i) psp_store_u32(EM20_GROUP2_STARTS + 4 * i, G2_BLOCKS[i % 9]);
    for (u32 i = 0; i < 62; ++i) psp_store_u32(EM20_GROUP3_STARTS + 4 * i, G3_BLOCKS[i % 8]);
    // The table starts at sub 11, so its 14 entries serve subs 11 to 24; the last two wrap to
    // blocks 1 and 2.
    for (u32 i = 0; i < 14; ++i) psp_store_u32(EM20_GROUP4_STARTS + 4 * i, G4_BLOCKS[i % 12]);
    fake_logged(CHANGE, "", [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // The commit has to run before the frame is released, so the stack pointer is still lowered
      // by the full frame: 96, 160 or 16 bytes.
      EXPECT_EQ(reg(R_SP), GuestTest::STACK_TOP - frame) << "inside the start's frame";
      // All three groups save ra at +12 whatever their frame size, so one offset serves them all.
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 12), GuestTest::RETURN_POINT) << "the saved ra";
      changes.push_back({reg(R_A1), reg(R_A2), reg(R_A3)});
    });
    fake_logged(CHOOSE, "", [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + GAME_ACTOR_TARGET_POINT);
      // Copied at the moment of the call, which proves the routine stored its request before
      // asking for a point.
      chosen = {psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_INDEX), psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_MODE),
                psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_PARAM)};
      // The point is written here, during the call, so a counter measured before the call would
      // use the old point and miss the expected value.
      set_point(choose_to[0], choose_to[1], choose_to[2]);
    });
    fake_logged(FAR_POINT, "", [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      set_point(choose_to[0], choose_to[1], choose_to[2]);
    });
    for (u32 fn : {AREA_HOOK, CLEAR_VELOCITY, YAW, G0_END, G2_END, G3_END, G0_RAISE, G1_RAISE, G2_RAISE, G3_RAISE,
                   DISPATCH}) {
      fake_logged(fn, "", [this, fn] {
        EXPECT_EQ(reg(R_A0), ACTOR);
        // Zeroing the speed makes the order visible: a cruise speed stored before this call would
        // be lost, and the division by it would have no valid divisor.
        if (fn == CLEAR_VELOCITY) psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 0.0f);
      });
    }
    fake_logged(LEVEL, "", [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 1u);
    });
    // Reached through the actor's vtable. It is not logged, so tests find it in starts and not in
    // logged_fns().
    fake_fn(START, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      starts.push_back({reg(R_A1), reg(R_A2), reg(R_A3)});
    });
    fake_logged(PLAYER_GET, "", [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      EXPECT_EQ(reg(R_A1), psp_load_u8(ACTOR + GAME_ACTOR_TARGET_PLAYER));
      // Zero stands for an empty player slot and sends group 3's block 4 down its early commit.
      reg(R_V0) = player;
    });
    fake_logged(SLOT_POSITION, "", [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), psp_load_u8(ACTOR + GAME_ACTOR_TARGET_PLAYER));
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_LT(reg(R_A2), GuestTest::STACK_TOP);
      // The vector must lie above the first 16 bytes of the frame, where s0, s1, s2 and ra are
      // saved; a lower address would overwrite them.
      EXPECT_GE(reg(R_A2), GuestTest::STACK_TOP - 160 + 16) << "in the frame's scratch space";
      psp_store_float(reg(R_A2), player_at[0]);
      psp_store_float(reg(R_A2) + 4, player_at[1]);
      psp_store_float(reg(R_A2) + 8, player_at[2]);
    });
    set_position(0, 0, 0);
  }

  void set_position(f32 x, f32 y, f32 z) {
    psp_store_float(ACTOR + GAME_ACTOR_POSITION, x);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION + 4, y);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION + 8, z);
  }
  void set_point(f32 x, f32 y, f32 z) {
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT, x);
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 4, y);
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8, z);
  }
  // Clears the logs but neither chosen nor the actor's fields, so a step timer from an earlier
  // start carries over. Tests that expect no store put a known value there first.
  void start(u32 routine, u32 f, u32 sub, u32 mode) {
    frame = f;
    changes.clear();
    starts.clear();
    call_log.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = sub;
    reg(R_A2) = mode;
    // A speed other than 1.0 shows that the routine stores the normal speed itself, even for subs
    // outside its table, because the store comes before the range check.
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 0.5f);
    call(routine);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED), 1.0f);
  }
  // block b (1 based) of each group's table
  void start2(u32 block, u32 mode = 1) { start(em::em20_start_group2::address, 96, block - 1, mode); }
  void start3(u32 block, u32 mode = 1) { start(em::em20_start_group3::address, 160, block - 1, mode); }
  // Block 1 is sub 11, so block 12 is sub 22.
  void start4(u32 block, u32 mode = 1) { start(em::em20_start_group4::address, 16, 11 + block - 1, mode); }
  void controlled(bool on) { psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, on); }
  u32 count() const { return psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER); }

  std::vector<Change> changes, starts;
  Change chosen{};
  // Set these before start(): the fakes copy them into the guest while the routine runs.
  f32 choose_to[3] = {0, 0, 0}, player_at[3] = {0, 0, 0};
  u32 frame = 96, player = 0;
};

// ---- group 2

TEST_F(Em20StartGroups24Test, Group2SubsOf25OrMoreChangeNoAction) {
  // 25 is the first value past the table. Group 2 then leaves without a commit, whereas groups 3
  // and 4 commit such a sub unprepared.
  start(em::em20_start_group2::address, 96, 25, 1);
  EXPECT_TRUE(changes.empty());
  start(em::em20_start_group2::address, 96, 0x10000, 1);  // low halfword 0: block 1
  // The table index uses the low halfword, but the commit passes the whole register, so the upper
  // half survives.
  EXPECT_EQ(changes, (std::vector<Change>{{2, 0x10000, 1}}));
}

TEST_F(Em20StartGroups24Test, Group2Block1FastControlledTakesSub18) {
  struct Case {
    bool controlled;
    f32 speed;
    u32 sub;
  };
  // The limit is inclusive, 49.9 staying on sub 0 and 50.0 moving to 18, and speed has no effect
  // on an uncontrolled actor.
  for (const Case& c : {Case{true, 49.9f, 0}, Case{true, 50.0f, 18}, Case{false, 80.0f, 0}}) {
    SCOPED_TRACE(c.speed);
    controlled(c.controlled);
    psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, c.speed);
    // 9 is neither the 4 of block 2 nor the 1 of block 8, so running on into another block's mark
    // would show.
    psp_store_u8(ACTOR + EM20_MONSTER_GROUP2_MARK, 9);
    start2(1, 3);
    EXPECT_EQ(changes, (std::vector<Change>{{2, c.sub, 3}}));
    EXPECT_EQ(psp_load_u8(ACTOR + EM20_MONSTER_GROUP2_MARK), 9u) << "block 1 alone";
  }
}

TEST_F(Em20StartGroups24Test, Group2Block2ChoosesAPointAndCountsItsFlatDistance) {
  controlled(true);
  // The low bits of 0x1237 are 0111, so & 3 gives index 3, which differs from the mode and param
  // of 2 and exposes swapped stores.
  psp_store_u16(ACTOR + GAME_ACTOR_ACTION_SEED, 0x1237);
  choose_to[0] = 100.0f;
  choose_to[1] = 345.0f;  // any height difference
  // The heights differ by 415. If they counted, the distance would be about 427 and the counter 12
  // instead of 3.
  set_position(0, -70.0f, 0);
  start2(2, 1);
  EXPECT_EQ(psp_load_u8(ACTOR + EM20_MONSTER_GROUP2_MARK), 4u);
  EXPECT_EQ(chosen, (Change{3, 2, 2}));  // seed & 3, 2, 2
  EXPECT_EQ(count(), 3u);                 // trunc(100 x 1.5 / 50)
  EXPECT_EQ(changes, (std::vector<Change>{{2, 1, 1}}));
}

TEST_F(Em20StartGroups24Test, Group2Block2SkipsThePointUncontrolledOrNetworkedMode0) {
  struct Case {
    bool controlled;
    u32 flags, mode;
    bool chooses;
  };
  // The skip needs the network bit together with a mode whose low byte is 0, so 0x100 skips like 0
  // does, while flags of 2 leave the bit clear and choose.
  const Case cases[] = {{false, 0, 1, false}, {true, 1, 0, false}, {true, 1, 0x100, false},
                        {true, 1, 1, true},   {true, 0, 0, true},  {true, 2, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.controlled << " " << c.flags << " " << c.mode);
    controlled(c.controlled);
    psp_store_u32(WORK_AREA + WORK_AREA_FLAGS, c.flags);
    psp_store_u8(ACTOR + EM20_MONSTER_GROUP2_MARK, 0);
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 77);
    start2(2, c.mode);
    EXPECT_EQ(psp_load_u8(ACTOR + EM20_MONSTER_GROUP2_MARK), 4u);
    EXPECT_EQ(logged_fns().front() == CHOOSE, c.chooses);
    // The chosen point equals the position, so choosing gives a count of 0, and a surviving 77
    // means that nothing was stored.
    EXPECT_EQ(count(), c.chooses ? 0u : 77u);
    EXPECT_EQ(changes, (std::vector<Change>{{2, 1, c.mode}}));
  }
}

TEST_F(Em20StartGroups24Test, Group2Block3CruisesFromRest) {
  // Truncation comes before the multiplication: 59.9 / 20 = 2.995 becomes 2, then 6. Multiplying
  // first would give 8.
  for (auto [d, want] : {std::pair{59.9f, 6u}, std::pair{60.0f, 9u}, std::pair{0.0f, 0u}}) {
    SCOPED_TRACE(d);
    psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 5.0f);
    set_point(0, d, 0);  // three elements: the height counts
    start2(3);
    EXPECT_EQ(logged_fns(), (std::vector<u32>{CLEAR_VELOCITY, CHANGE}));
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), 20.0f);
    EXPECT_EQ(count(), want);
  }
}

TEST_F(Em20StartGroups24Test, Group2Blocks4And5StartSub0UnlessInPointMode3) {
  controlled(true);
  psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_MODE, 2);
  start2(5, 7);
  EXPECT_TRUE(changes.empty());
  // The mode passed is a fixed 1, not the caller's 7, and the block leaves without its own commit
  // since the vtable call already changes the action.
  EXPECT_EQ(starts, (std::vector<Change>{{2, 0, 1}}));
  // Block 4 runs the area hook and continues into block 5, so the outcome must match the start
  // above.
  start2(4, 7);
  EXPECT_EQ(logged_fns().front(), AREA_HOOK);
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(starts, (std::vector<Change>{{2, 0, 1}}));
  // Request mode 3 keeps the block's own sub, 4, and the caller's mode.
  psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_MODE, 3);
  start2(5, 7);
  EXPECT_TRUE(starts.empty());
  EXPECT_EQ(changes, (std::vector<Change>{{2, 4, 7}}));
  psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_MODE, 2);
  // Mode 2 alone is not enough: without control the block commits normally.
  controlled(false);
  start2(5, 7);
  EXPECT_TRUE(starts.empty());
  EXPECT_EQ(changes, (std::vector<Change>{{2, 4, 7}}));
}

TEST_F(Em20StartGroups24Test, Group2Block6PicksThePointByTheHighTargetFlag) {
  struct Case {
    u32 flags, map, kind;
    Change want;
  };
  const Case cases[] = {
      {0, 28, 6, {9, 2, 0}},           // flag clear: the index is left alone
      {0x200, 28, 6, {1, 2, 3}},       {0x200, 28, 38, {1, 2, 3}},
      {0x200, 28, 20, {0, 2, 3}},      {0x200, 6, 6, {0, 2, 3}},
  };
  controlled(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.flags << " map " << c.map << " kind " << c.kind);
    psp_store_u8(GAME_STATE + GAME_STATE_AREA_NUMBER, 3);
    // Area 3 reads the halfword at offset 2 x 3 = 6, so the case's map number replaces the area
    // number.
    psp_store_u16(MAP_VARIANT_TABLE + 6, c.map);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, c.kind);
    psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, c.flags);
    // 9 and 7 are values the block never stores: the index must stay 9 with the flag clear, while
    // the param must be replaced in both branches.
    psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_INDEX, 9);
    psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_PARAM, 7);
    start2(6);
    EXPECT_EQ(chosen, c.want);
    EXPECT_EQ(logged_fns(), (std::vector<u32>{CHOOSE, AREA_HOOK, CHANGE}));
    EXPECT_EQ(count(), 500u);
  }
  // the map number itself when the variant table has none for it
  psp_store_u16(MAP_VARIANT_TABLE + 2 * 28, 0xFFFF);
  psp_store_u8(GAME_STATE + GAME_STATE_AREA_NUMBER, 28);
  psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 6);
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0x200);
  start2(6);
  EXPECT_EQ(chosen, (Change{1, 2, 3}));
  // Losing control drops the point choice, but the counter and the area hook still run.
  controlled(false);
  start2(6);
  EXPECT_EQ(logged_fns(), (std::vector<u32>{AREA_HOOK, CHANGE}));
  EXPECT_EQ(count(), 500u);
}

TEST_F(Em20StartGroups24Test, Group2Block7HighTargetSelection) {
  controlled(true);
  psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_INDEX, 5);
  psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_MODE, 6);
  psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_PARAM, 7);
  start2(7);
  EXPECT_EQ(chosen, (Change{5, 6, 7}));  // unchanged with the flag clear
  EXPECT_EQ(count(), 500u);
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0x200);
  start2(7);
  EXPECT_EQ(chosen, (Change{0, 2, 3}));
  controlled(false);
  // Cleared so that the 500 below must come from this uncontrolled start and not from the one
  // before.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 0);
  start2(7);
  EXPECT_EQ(logged_fns(), (std::vector<u32>{CHANGE}));
  EXPECT_EQ(count(), 500u);
}

TEST_F(Em20StartGroups24Test, Group2Block8MarksThenCountsTheFlatDistance) {
  // The flat distance is the 200 along z; with the height of 500 included the counter would be 16.
  set_point(0, 500.0f, 200.0f);
  controlled(false);
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 77);
  start2(8);
  EXPECT_EQ(psp_load_u8(ACTOR + EM20_MONSTER_GROUP2_MARK), 1u);
  EXPECT_EQ(count(), 77u);
  controlled(true);
  start2(8);
  EXPECT_EQ(count(), 6u);  // trunc(200 x 1.5 / 50)
  EXPECT_EQ(changes, (std::vector<Change>{{2, 7, 1}}));
}

TEST_F(Em20StartGroups24Test, Group2Block9CountsAtItsSpeed) {
  controlled(true);
  set_point(0, 59.9f, 0);
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, -3.0f);
  start2(9);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), 20.0f);
  EXPECT_EQ(count(), 2u);  // trunc(2.995)
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 0.0f);
  start2(9);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), 20.0f);
  // A positive speed below 20 is kept, so the count is 59.9 / 10 = 5.99, truncated to 5.
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 10.0f);
  start2(9);
  EXPECT_EQ(count(), 5u);
  controlled(false);
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, -1.0f);
  start2(9);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), 20.0f);
  // The speed is still replaced without control, but the count is not: a recount at 20 would have
  // given 2.
  EXPECT_EQ(count(), 5u);
  EXPECT_EQ(changes, (std::vector<Change>{{2, 8, 1}}));
}

// ---- group 3

TEST_F(Em20StartGroups24Test, Group3Sub62CommitsUnprepared) {
  start(em::em20_start_group3::address, 160, 62, 2);
  EXPECT_EQ(logged_fns(), (std::vector<u32>{CHANGE}));
  EXPECT_EQ(changes, (std::vector<Change>{{3, 62, 2}}));
}

TEST_F(Em20StartGroups24Test, Group3Blocks1To3) {
  start3(1, 4);
  EXPECT_EQ(logged_fns(), (std::vector<u32>{YAW, CHANGE}));
  EXPECT_EQ(changes, (std::vector<Change>{{3, 0, 4}}));
  // 50 is the largest size that counts as small and moves sub 1 to 1 + 5 = 6; 51 keeps the sub.
  for (auto [size, sub] : {std::pair{50u, 6u}, std::pair{51u, 1u}}) {
    SCOPED_TRACE(size);
    psp_store_u16(ACTOR + GAME_ACTOR_SIZE_PERCENT, size);
    start3(2, 4);
    EXPECT_EQ(logged_fns(), (std::vector<u32>{YAW, CHANGE}));
    EXPECT_EQ(changes, (std::vector<Change>{{3, sub, 4}}));
  }
  start3(3);
  EXPECT_EQ(count(), 1800u);
  EXPECT_EQ(changes, (std::vector<Change>{{3, 2, 1}}));
}

TEST_F(Em20StartGroups24Test, Group3Block2SubWrapsAtAHalfword) {
  psp_store_u16(ACTOR + GAME_ACTOR_SIZE_PERCENT, 10);
  // Index 9 wraps to block 2 in the repeated table. The sum is masked to a halfword, so 9 + 5
  // commits as 14 without the upper half.
  start(em::em20_start_group3::address, 160, 0xFFFF0009, 1);  // low half 9: block 2
  EXPECT_EQ(changes, (std::vector<Change>{{3, 14, 1}}));
}

TEST_F(Em20StartGroups24Test, Group3Block4ClampsTheApproachToTheTargetPlayer) {
  psp_store_u8(ACTOR + GAME_ACTOR_TARGET_PLAYER, 2);
  player = PLAYER;
  struct Case {
    f32 away, want;
  };
  // One distance lies below the range, one above and one inside it; the inside one must pass
  // unchanged.
  for (const Case& c : {Case{1000.0f, 2500.0f}, Case{7000.0f, 5000.0f}, Case{3000.0f, 3000.0f}}) {
    SCOPED_TRACE(c.away);
    player_at[0] = c.away;
    player_at[1] = 999.0f;  // the height is not part of the flat distance
    player_at[2] = 0.0f;
    start3(4);
    EXPECT_EQ(logged_fns(), (std::vector<u32>{YAW, PLAYER_GET, SLOT_POSITION, CHANGE}));
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_APPROACH_LEFT), c.want);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_TARGET_OBJECT), PLAYER);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT), c.away);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT + 4), 999.0f);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT + 12), 1.0f);
  }
}

TEST_F(Em20StartGroups24Test, Group3Block4WithoutAPlayerApproaches2500) {
  // Marks the old target: the empty slot must commit before either the target object or the target
  // point is replaced.
  psp_store_u32(ACTOR + GAME_ACTOR_TARGET_OBJECT, 0x1234);
  set_point(5, 6, 7);
  player = 0;
  start3(4);
  EXPECT_EQ(logged_fns(), (std::vector<u32>{YAW, PLAYER_GET, CHANGE}));
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_APPROACH_LEFT), 2500.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_TARGET_OBJECT), 0x1234u);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT), 5.0f);
}

TEST_F(Em20StartGroups24Test, Group3Block5FarWaypointWhenControlled) {
  choose_to[2] = 400.0f;
  start3(5);
  EXPECT_EQ(logged_fns(), (std::vector<u32>{CHANGE}));
  controlled(true);
  start3(5);
  EXPECT_EQ(logged_fns(), (std::vector<u32>{FAR_POINT, CHANGE}));
  EXPECT_EQ(count(), 12u);  // trunc(400 x 1.5 / 50)
}

TEST_F(Em20StartGroups24Test, Group3Blocks6To8ApproachTheTargetPoint) {
  psp_store_u8(ACTOR + GAME_ACTOR_TARGET_PLAYER, 0xFF);
  psp_store_u8(ACTOR + GAME_ACTOR_APPROACH, 1);
  start3(7);
  EXPECT_EQ(count(), 150u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_APPROACH), 0u);
  EXPECT_EQ(changes, (std::vector<Change>{{3, 6, 1}}));
  psp_store_u8(ACTOR + GAME_ACTOR_TARGET_PLAYER, 1);
  // The count would be 33 even with the height included, since 107.4 / 30 also truncates to 3, so
  // the stored distance of 95 is what proves the flat measure.
  set_point(0, 50.0f, 95.0f);
  start3(7);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_APPROACH), 1u);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_APPROACH_LEFT), 95.0f);
  EXPECT_EQ(count(), 33u);  // trunc(3.17) + 30
  // Block 6 continues into blocks 7 and 8 after choosing the sub, hence the same 33 for both
  // sizes.
  for (auto [size, sub] : {std::pair{50u, 6u}, std::pair{51u, 5u}}) {
    SCOPED_TRACE(size);
    psp_store_u16(ACTOR + GAME_ACTOR_SIZE_PERCENT, size);
    start3(6);
    EXPECT_EQ(changes, (std::vector<Change>{{3, sub, 1}}));
    EXPECT_EQ(count(), 33u);
  }
}

// ---- group 4

TEST_F(Em20StartGroups24Test, Group4SubsOutside11To24CommitUnprepared) {
  // Subtracting 11 from a low halfword below it wraps to a huge unsigned value, so one comparison
  // rejects both sides; 25 gives 14, the table's length. 0x1000A has low half 10 but is committed
  // whole.
  for (u32 sub : {0u, 10u, 25u, 0x1000Au}) {
    SCOPED_TRACE(sub);
    start(em::em20_start_group4::address, 16, sub, 5);
    EXPECT_EQ(logged_fns(), (std::vector<u32>{CHANGE}));
    EXPECT_EQ(changes, (std::vector<Change>{{4, sub, 5}}));
  }
}

TEST_F(Em20StartGroups24Test, Group4BlocksRunTheirGaugeStep) {
  // Listed by block number, with 0 for block 12, which goes straight to the commit.
  const u32 want[12] = {G2_END, DISPATCH, G2_END, G2_RAISE, G0_RAISE, G1_RAISE, LEVEL, G3_END, G3_END, G3_RAISE,
                        DISPATCH, 0};
  for (u32 b = 1; b <= 12; ++b) {
    SCOPED_TRACE(b);
    // Both fields are reset on each pass to values that blocks 2 and 7 change, so a store from any
    // other block would be noticed.
    psp_store_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN, 0);
    psp_store_u8(ACTOR + EM20_MONSTER_REACT_SWITCH, 1);
    start4(b, 2);
    std::vector<u32> calls;
    if (want[b - 1] != 0) calls.push_back(want[b - 1]);
    calls.push_back(CHANGE);
    EXPECT_EQ(logged_fns(), calls);
    EXPECT_EQ(changes, (std::vector<Change>{{4, 10 + b, 2}}));
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN), b == 2 ? 50u : 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + EM20_MONSTER_REACT_SWITCH), b == 7 ? 0u : 1u);
  }
}

}  // namespace
