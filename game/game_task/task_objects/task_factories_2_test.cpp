/*
 * Exercises guest functions that build task objects, typically by taking a block from a manager's
 * heap, running a constructor on it and then an initialiser. Arguments go in through guest
 * registers, and results are read back from registers, guest memory and the call log. The table
 * rows go through the fixture's shared checks; the later tests take single functions and fake just
 * the guest calls they do not want to run. Two pieces of fixture state steer the outcome and must
 * be set before the guest function runs: area_answer decides the owner test, and heap_limit makes
 * allocation fail.
 */
#include "game/game_task/task_objects/task_factories_test_fixture.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/task_object_manager.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

// The boolean tells whether the factory tests its owner before allocating, and the number after it
// is the block size in bytes. A row that names its own constructor has 0 in the next column; a
// BASE row has the object's own table address there instead. Factories can share everything but
// their entry point: em55 and em59 use one constructor and one initialiser, while 28, 28b and 30
// share size and table and differ in the initialiser.
const Member MEMBERS[] = {
    {"24", gt::spawn_task_object_24::address, 2, true, 224, gt::motion_hit_task_construct::address, 0,
     gt::motion_hit_task_init::address},
    {"em40", gt::spawn_task_object_em40::address, 2, true, 224, 0x09D2EF20, 0, 0x09D2EFB8},
    {"27", gt::spawn_task_object_27::address, 3, true, 304, gt::thrown_projectile_construct::address, 0,
     gt::thrown_projectile_init::address, 1},
    {"em54_a", gt::spawn_task_object_em54_a::address, 6, true, 736, BASE, 0x089BEB90, 0x09D1A2E0},
    {"em54_b", gt::spawn_task_object_em54_b::address, 2, true, 224, 0x09D1D050, 0, 0x09D1D0E8},
    {"em55", gt::spawn_task_object_em55::address, 2, true, 224, 0x09D1A200, 0, 0x09D1A298},
    {"em58", gt::spawn_task_object_em58::address, 2, false, 224, 0x09D258F0, 0, 0x09D25988},
    {"28", gt::spawn_task_object_28::address, 5, true, 2800, BASE, 0x089BD83C, gt::attack_effect_init::address},
    {"28b", gt::spawn_task_object_28b::address, 4, false, 2800, BASE, 0x089BD83C,
     gt::attack_effect_init_area::address},
    {"29", gt::spawn_task_object_29::address, 2, true, 224, gt::motion_bound_construct::address, 0,
     gt::motion_bound_init::address},
    {"30", gt::spawn_task_object_30::address, 6, false, 2800, BASE, 0x089BD83C,
     gt::attack_effect_init_timed::address},
    {"em54_c", gt::spawn_task_object_em54_c::address, 2, true, 224, 0x09D1D798, 0, 0x09D1D830},
    {"31", gt::spawn_task_object_31::address, 2, true, 224, gt::motion_case_construct::address, 0,
     gt::motion_case_init::address},
    {"32", gt::spawn_task_object_32::address, 3, false, 224, gt::timed_point_construct::address, 0,
     gt::timed_point_init::address},
    {"33", gt::spawn_task_object_33::address, 2, true, 288, gt::joint_segment_construct::address, 0,
     gt::joint_segment_init::address},
    {"em54_d", gt::spawn_task_object_em54_d::address, 4, true, 288, BASE, 0x089BEC5C, 0x09D1E018, 1},
    {"em59", gt::spawn_task_object_em59::address, 2, true, 224, 0x09D1A200, 0, 0x09D1A298},
    {"34", gt::spawn_task_object_34::address, 2, true, 224, gt::slot_motion_construct::address, 0,
     gt::slot_motion_init::address},
    {"em75_a", gt::spawn_task_object_em75_a::address, 2, true, 224, 0x09D4B280, 0, 0x09D4B318},
    {"em75_b", gt::spawn_task_object_em75_b::address, 2, true, 240, 0x09D4C1A0, 0, 0x09D4C240},
    {"em75_c", gt::spawn_task_object_em75_c::address, 6, true, 352, 0x09D4C9B0, 0, 0x09D4CA68, -1, 2},
    {"em75_d", gt::spawn_task_object_em75_d::address, 3, true, 240, 0x09D4EF60, 0, 0x09D4EFF8, -1, 1},
    {"em83", gt::spawn_task_object_em83::address, 2, true, 224, 0x09D2B0C0, 0, 0x09D2B158},
    {"em82", gt::spawn_task_object_em82::address, 2, true, 256, BASE, 0x089BF530, 0x09D303B8},
    {"36", gt::spawn_task_object_36::address, 2, true, 240, gt::carried_object_construct::address, 0,
     gt::carried_object_init::address},
    {"37", gt::spawn_task_object_37::address, 3, true, 304, gt::arc_projectile_construct::address, 0,
     gt::arc_projectile_init::address, -1, 1},
    {"em75_e", gt::spawn_task_object_em75_e::address, 6, true, 336, 0x09D4F970, 0, 0x09D4FA60},
};

}  // namespace

// These tests share a suite with those that run the other table, and GoogleTest needs distinct
// names within a suite, so a new test here must not reuse a name from there. std::size keeps the
// count right when rows are added or removed.
TEST_F(TaskFactoriesTest, SecondSetMakesItsObjectsFromTheManagersHeap) {
  check_every_member_makes(MEMBERS, std::size(MEMBERS));
}

TEST_F(TaskFactoriesTest, SecondSetTestsItsOwners) { check_area_test(MEMBERS, std::size(MEMBERS)); }

TEST_F(TaskFactoriesTest, SecondSetMakesNothingWithAFullHeap) { check_full_heap(MEMBERS, std::size(MEMBERS)); }

// The factory goes by what the constructor returns in v0, not by the block it allocated: zero
// means there is no object to initialise.
TEST_F(TaskFactoriesTest, SecondSetSkipsTheInitialiserAfterAZeroConstructor) {
  check_constructor_zero(MEMBERS, std::size(MEMBERS));
}

// The order under test is base constructor, table store, initialiser. The fake constructor leaves
// the base table 0x089BD4B0 in word 0, and the fake initialiser samples that word, so 0x089BDA5C
// can only be seen if the factory replaced it in between.
TEST_F(TaskFactoriesTest, PlacedObjectGetsItsOwnTableOverTheBase) {
  // Starts at zero so that the later comparison also fails when the initialiser is never reached.
  u32 table_at_init = 0;
  fake_fn(gt::task_placed_object_construct::address, [this] {
    psp_store_u32(reg(R_A0), 0x089BD4B0);
    // Constructors hand their object back in v0, so a fake has to copy a0 there or the factory
    // would carry on with a stale value.
    reg(R_V0) = reg(R_A0);
  });
  fake_fn(gt::placed_object_init::address, [&] {
    table_at_init = psp_load_u32(reg(R_A0));
    EXPECT_EQ(reg(R_A1), OWNER);
    EXPECT_EQ(reg(R_A2), ARGS[1]);
    EXPECT_EQ(reg(R_A3), ARGS[2]);
    EXPECT_EQ(reg(R_T0), ARGS[3]);
  });
  area_answer = 0;  // no owner test
  spawn({"36b", gt::spawn_task_object_36b::address, 4, false, 336, 0, 0, 0});
  // The block is taken although area_answer is 0, which a factory with an owner test would have
  // answered with no allocation at all.
  EXPECT_EQ(allocations(), std::vector<u32>{336});
  EXPECT_EQ(table_at_init, 0x089BDA5Cu);
  // Moving the limit down to the next free address leaves no room for even one block.
  heap_limit = heap_next;
  // Replaces the earlier fake, so any call of the initialiser after the failed allocation is
  // itself the test failure.
  fake_fn(gt::placed_object_init::address, [] { ADD_FAILURE() << "initialised without a block"; });
  spawn({"36b", gt::spawn_task_object_36b::address, 4, false, 336, 0, 0, 0});
}

TEST_F(TaskFactoriesTest, TemporaryObjectRunsOnTheStackAndIsDestroyed) {
  // The callee lowers sp by a 272-byte frame and keeps the object 16 bytes above the new sp. All
  // three fakes compare against this one address, so construction, use and destruction must
  // concern the same object.
  const u32 temp = STACK_TOP - 272 + 16;
  fake_logged(gt::shot_projectile_construct::address, "construct", [&] {
    EXPECT_EQ(reg(R_A0), temp);
    reg(R_V0) = reg(R_A0);
  });
  fake_logged(gt::shot_projectile_init::address, "init", [&] {
    EXPECT_EQ(reg(R_A0), temp);
    EXPECT_EQ(reg(R_A1), OWNER);
  });
  fake_logged(gt::shot_projectile_destruct::address, "destruct", [&] {
    EXPECT_EQ(reg(R_A0), temp);
    EXPECT_EQ(reg(R_A1), 0xFFFFFFFFu);
  });
  reg(R_A0) = TASK_OBJECT_MANAGER_INSTANCE;
  reg(R_A1) = OWNER;
  run(gt::run_temporary_task_object::address);
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"construct", "init", "destruct"}));
  EXPECT_TRUE(allocations().empty());
  // The fake initialiser links nothing, so a count of zero shows that the function does not add
  // the temporary to the manager's list by itself.
  EXPECT_EQ(count(), 0u);
}

// Runs the real constructors on a scratch object inside the manager's memory. Each must return the
// object and leave its class's own table in word 0, after the base constructor has done its part.
TEST_F(TaskFactoriesTest, ClassConstructorsStoreTheirTables) {
  constexpr u32 OBJ = TASK_OBJECT_MANAGER_INSTANCE + 0x800;
  struct Case {
    u32 constructor, table;
  };
  const Case CASES[] = {{gt::task_class_2_construct::address, 0x089BD46C},
                        {gt::task_class_4_construct::address, 0x089BD6A4},
                        {gt::motion_hit_phased_construct::address, 0x089BD7B4},
                        {gt::player_bonus_construct::address, 0x089BD9D4}};
  for (const Case& c : CASES) {
    // Dirtied again for each case, because the same object is reused and the previous constructor
    // has already cleared this word; without it, only the first pass would prove anything.
    psp_store_u32(OBJ + TASK_OBJECT_DRAW_ENTRY, 0x55);
    reg(R_A0) = OBJ;
    run(c.constructor);
    EXPECT_EQ(reg(R_V0), OBJ);
    EXPECT_EQ(psp_load_u32(OBJ), c.table);
    EXPECT_EQ(psp_load_u32(OBJ + TASK_OBJECT_DRAW_ENTRY), 0u);  // the base constructor ran first
  }
}

// Runs the real initialisers for two objects per case, checking both the fields copied from the
// owner and the links in the manager's list.
TEST_F(TaskFactoriesTest, ClassInitialisersFillTheOwnerFieldsAndLink) {
  constexpr u32 A = TASK_OBJECT_MANAGER_INSTANCE + 0x800, B = TASK_OBJECT_MANAGER_INSTANCE + 0x900;
  // The index is expected to be 4, the low byte of 0x0104, so the 1 in the upper byte must not
  // leak into it.
  psp_store_u16(OWNER + 486, 0x0104);
  psp_store_u8(OWNER + 489, 2);
  psp_store_u32(OWNER + 496, 0x11111111);
  // Serves two checks: the Y angle takes the whole word, while the yaw takes just the low half,
  // 0xF000, so the 1 above it must be dropped there.
  psp_store_u32(OWNER + 500, 0x0001F000);
  psp_store_u32(OWNER + 504, 0x33333333);
  psp_store_u32(OWNER + 508, 0x44444444);  // past the three angle words: not copied
  psp_store_u16(OWNER + 666, 77);
  struct Case {
    u32 init, code, kind, yaw;
    bool angles;
  };
  // Which kinds turn the yaw by half a circle depends on the class. Code 26 turns 9 and 37 but not
  // 10 or 30; code 27 turns 9, 18, 20 and 30 but not 37. Kind 30 and kind 37 therefore behave in
  // opposite ways in the two classes, and their lists must not be merged.
  const Case CASES[] = {
      {gt::motion_hit_at_owner_init::address, 26, 9, 0x7000, true},  // 0xF000 + 0x8000, low half
      {gt::motion_hit_at_owner_init::address, 26, 37, 0x7000, true},
      {gt::motion_hit_at_owner_init::address, 26, 30, 0xF000, true},
      {gt::motion_hit_at_owner_init::address, 26, 10, 0xF000, true},
      {gt::motion_hit_phased_init::address, 27, 9, 0x7000, true},
      {gt::motion_hit_phased_init::address, 27, 18, 0x7000, true},
      {gt::motion_hit_phased_init::address, 27, 20, 0x7000, true},
      {gt::motion_hit_phased_init::address, 27, 30, 0x7000, true},
      {gt::motion_hit_phased_init::address, 27, 37, 0xF000, true},
      {gt::player_bonus_init::address, 48, 0x1FF & 0xFF, 0xF000, false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.code << " " << c.kind);
    // Empties the list between cases, since A and B are reused and would otherwise be linked a
    // second time behind their old selves.
    psp_store_u32(TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_HEAD, 0);
    psp_store_u32(TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_COUNT, 0);
    for (u32 o : {A, B}) {
      // Wipes what the previous case wrote, so a field that matches was written by this run. A and
      // B lie 256 bytes apart, so clearing 224 bytes of one does not touch the other.
      for (u32 i = 0; i < 224; i += 4) psp_store_u32(o + i, 0);
      // A nonzero marker in the owner: the initialisers that copy the angles must clear it, and
      // the player bonus one must leave 0xEE standing.
      psp_store_u8(OWNER + 829, 0xEE);
      reg(R_A0) = o;
      reg(R_A1) = OWNER;
      // The extra bit 8 shows that the kind is stored as a byte: 9 goes in as 0x109 and comes back
      // as 9, and the last case goes in as 0x1FF and comes back as 0xFF.
      reg(R_A2) = 0x100 | c.kind;
      run(c.init);
      EXPECT_EQ(psp_load_u8(o + TASK_OBJECT_CLASS_CODE), c.code);
      EXPECT_EQ(psp_load_u8(o + TASK_OBJECT_KIND), c.kind);
      EXPECT_EQ(psp_load_u32(o + TASK_OBJECT_OWNER), OWNER);
      EXPECT_EQ(psp_load_u8(o + TASK_OBJECT_OWNER_INDEX), 4u);
      EXPECT_EQ(psp_load_u8(o + TASK_OBJECT_OWNER_STATE), 2u);
      EXPECT_EQ(psp_load_u16(o + TASK_OBJECT_OWNER_YAW), c.yaw);
      EXPECT_EQ(psp_load_u16(o + TASK_OBJECT_AREA_ID), 77u);
      EXPECT_EQ(psp_load_u32(o + TASK_OBJECT_ANGLE_X), c.angles ? 0x11111111u : 0u);
      EXPECT_EQ(psp_load_u32(o + TASK_OBJECT_ANGLE_Y), c.angles ? 0x0001F000u : 0u);
      EXPECT_EQ(psp_load_u32(o + TASK_OBJECT_ANGLE_Y + 4), c.angles ? 0x33333333u : 0u);
      EXPECT_EQ(psp_load_u32(o + TASK_OBJECT_ANGLE_Y + 8), 0u);
      EXPECT_EQ(psp_load_u8(OWNER + 829), c.angles ? 0u : 0xEEu);
      EXPECT_EQ(psp_load_u32(TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_TAIL), o);
    }
    // New objects go in front, so B, linked second, is listed first, and linking it must also have
    // written B into A's PREV field.
    EXPECT_EQ(listed(), (std::vector<u32>{B, A}));
    EXPECT_EQ(count(), 2u);
    EXPECT_EQ(psp_load_u32(A + TASK_OBJECT_PREV), B);
  }
}

TEST_F(TaskFactoriesTest, TheMotionPhasedFactoryMakesAClass27ObjectOf256Bytes) {
  // Constructor and initialiser are this part's own: the object comes out whole and linked.
  psp_store_u32(OWNER + 500, 0x0001F000);
  call_log.clear();
  const u32 first = heap_next;
  spawn({"26", gt::spawn_task_object_26::address, 2, true, 256, 0, 0, 0});
  EXPECT_EQ(allocations(), std::vector<u32>{256});
  EXPECT_EQ(listed(), std::vector<u32>{first});
  EXPECT_EQ(psp_load_u8(first + TASK_OBJECT_CLASS_CODE), 27u);
  EXPECT_EQ(psp_load_u32(first), 0x089BD7B4u);
  EXPECT_EQ(psp_load_u8(first + TASK_OBJECT_KIND), ARGS[1] & 0xFF);
  // From here the owner test refuses. The log is cleared so that the empty allocation list speaks
  // for this spawn alone, and the count of 1 is the object made before.
  area_answer = 0;
  call_log.clear();
  spawn({"26", gt::spawn_task_object_26::address, 2, true, 256, 0, 0, 0});
  EXPECT_TRUE(allocations().empty());
  EXPECT_EQ(count(), 1u);
}

TEST_F(TaskFactoriesTest, MembersWithTheseClassesLinkTheirObjects) {
  // spawn_task_object_25 (the code-26 initialiser here) and spawn_task_object_35 (constructor and
  // initialiser here): the objects they make are linked with their class codes.
  fake_fn(gt::motion_hit_at_owner_construct::address, [this] {
    psp_store_u32(reg(R_A0), 0x089BD770);
    reg(R_V0) = reg(R_A0);
  });
  const u32 first = heap_next;
  spawn({"25", gt::spawn_task_object_25::address, 2, true, 224, 0, 0, 0});
  // A junk value in v0, so that the pointer checked below has to come from the factory.
  reg(R_V0) = 0x1234;
  spawn({"35", gt::spawn_task_object_35::address, 2, true, 224, 0, 0, 0});
  // The fake heap hands out consecutive blocks, so the second object starts 224 bytes after the
  // first.
  const u32 second = first + 224;
  EXPECT_EQ(reg(R_V0), second);  // 35 returns its object
  EXPECT_EQ(listed(), (std::vector<u32>{second, first}));
  EXPECT_EQ(psp_load_u8(first + TASK_OBJECT_CLASS_CODE), 26u);
  EXPECT_EQ(psp_load_u32(first), 0x089BD770u);
  EXPECT_EQ(psp_load_u8(second + TASK_OBJECT_CLASS_CODE), 48u);
  EXPECT_EQ(psp_load_u32(second), 0x089BD9D4u);
  EXPECT_EQ(psp_load_u8(second + TASK_OBJECT_KIND), ARGS[1] & 0xFF);
  area_answer = 0;
  spawn({"25", gt::spawn_task_object_25::address, 2, true, 224, 0, 0, 0});
  reg(R_V0) = 0x1234;
  spawn({"35", gt::spawn_task_object_35::address, 2, true, 224, 0, 0, 0});
  // The refused factory has to return zero on purpose; leaving v0 alone would show 0x1234.
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(count(), 2u);
  // The owner test must pass again, or the spawn would stop there and never reach the full heap.
  area_answer = 1;
  heap_limit = heap_next;
  spawn({"35", gt::spawn_task_object_35::address, 2, true, 224, 0, 0, 0});
  EXPECT_EQ(reg(R_V0), 0u);
}
