/*
 * Runs the routines of the class-9 task object on guest memory and checks what they leave in the
 * object, the follower and the manager's list. A case sets object bytes and argument registers,
 * runs one routine by its address, then compares memory and the event log. The calls that leave
 * the class land on fakes, and these add their arguments to the log or hand back a value the test
 * chose. Links between objects are made for real, so head, count and neighbour words can be read
 * back. Object, owner and manager keep their addresses across the cases of a loop, so each loop
 * sets again the fields its checks depend on.
 */
#include <string>
#include <vector>

#include "game/game_task/task_object_classes/task_object_classes_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

// Guest addresses for the class table's slots +36 and +40. The finish calls through the object's
// table, so the fake that logs tells which slot was chosen.
constexpr u32 VT_36 = 0x08CA0000, VT_40 = 0x08CA0100;
constexpr u32 POS = 0x08C20000;
constexpr u32 FOLLOWER = 0x08C40000;
// Both are stored behind the game's pointer words in SetUp. The code loads the pointer first, so
// these values turn up as the first argument of the sound request and of the random draw.
constexpr u32 SOUND_MANAGER = 0x08CB0000, WORK_AREA = 0x08CB8000;
// The current area. An object whose area id is 0x99 therefore counts as elsewhere, which the tests
// use to silence the spawn sound.
constexpr u32 AREA = 0x0123;

using Events = std::vector<std::string>;

// Fixture in which the routines of task_class2.cpp stay real and what they call in the engine or
// in the shared task-object code is faked where a test has to see or steer it. A test that needs
// other behaviour installs its own fake over the one from SetUp.
class TaskClass2Test : public TaskClassTest {
 protected:
  // Each allocation gets this same block, so a later follower overwrites an earlier one. 0 acts as
  // a full heap.
  u32 next_block = FOLLOWER;  // what heap_alloc hands out
  u32 random = 0;
  std::vector<u32> skills;  // the owner's skills
  void SetUp() override {
    TaskClassTest::SetUp();
    // Word 0 of the object is its table pointer. The finish needs it for its virtual calls, and
    // clear_object leaves it alone.
    psp_store_u32(OBJECT, TASK_CLASS_2_TABLE);
    psp_store_u32(TASK_CLASS_2_TABLE + 36, VT_36);
    psp_store_u32(TASK_CLASS_2_TABLE + 40, VT_40);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND_MANAGER);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u16(STATE + GAME_STATE_AREA_ID, AREA);
    fake_fn(VT_36, [this] { log("v36 " + hex(reg(R_A0))); });
    fake_fn(VT_40, [this] { log("v40 " + hex(reg(R_A0))); });
    fake_fn(eb::heap_alloc::address, [this] {
      log("alloc " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + hex(reg(R_A2)));
      reg(R_V0) = next_block;
    });
    // Really fills the block besides logging, so bytes the follower builder does not write read as
    // 0 afterwards.
    fake_fn(eb::memset::address, [this] {
      log("memset " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + hex(reg(R_A2)));
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
    });
    // Returns its second argument and logs nothing, which is why the expected lists go straight
    // from memset to construct.
    fake_fn(gt::task_object_placement::address, [this] { reg(R_V0) = reg(R_A1); });
    // Must return the object in v0: the builder takes 0 as a failed construction and links
    // nothing.
    fake_fn(gt::task_class_2_construct::address, [this] {
      log("construct " + hex(reg(R_A0)));
      psp_store_u32(reg(R_A0), TASK_CLASS_2_TABLE);
      reg(R_V0) = reg(R_A0);
    });
    fake_fn(eb::random16::address, [this] {
      log("random " + hex(reg(R_A0)) + " " + hex(reg(R_A1)));
      reg(R_V0) = random;
    });
    // The returned 0xA7 comes back as the fifth argument of the sound request, which shows that
    // the tag was passed on.
    logged(gt::task_object_sound_tag::address, "tag", {R_A0}, 0xA7);
    // Eight arguments arrive in a0 to a3 and t0 to t3; the other three are words on the caller's
    // stack at sp, sp + 4 and sp + 8. They are read at the moment of the call, while that frame
    // still exists.
    fake_fn(eb::sound_effect_request_at::address, [this] {
      const u32 sp = reg(R_SP);
      log("sound " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + hex(reg(R_A3)) + " " +
          hex(reg(R_T0)) + " " + hex(reg(R_T1)) + " " + hex(reg(R_T2)) + " " + hex(reg(R_T3)) + " " +
          hex(psp_load_u32(sp)) + hex(psp_load_u32(sp + 4)) + hex(psp_load_u32(sp + 8)));
    });
    logged(gt::task_object_set_flags192::address, "flags", {R_A0, R_A1});
    logged(gt::task_object_load_record::address, "load", {R_A0, R_A1, R_A2, R_A3});
    logged(gt::task_object_load_record_plain::address, "plain", {R_A0, R_A1, R_A2});
    logged(gt::task_object_take_serial::address, "serial", {R_A0});
    logged(gt::task_object_destruct::address, "destruct", {R_A0, R_A1});
    logged(gt::task_object_delete::address, "delete", {R_A0});
    // Answers 1 for a skill in the list and 0 otherwise; the start compares the answer with
    // exactly 1. The log keeps the order of the questions.
    fake_fn(eb::player_skill_list_contains::address, [this] {
      log("skill " + hex(reg(R_A0)) + " " + str(reg(R_A1)));
      reg(R_V0) = 0;
      for (u32 s : skills) {
        if (s == reg(R_A1)) reg(R_V0) = 1;
      }
    });
    for (u32 i = 0; i < 4; ++i) psp_store_float(POS + 4 * i, 10.0f + i);
    // Owner values with bits above the part the object keeps: slot 0x1205 is stored as the byte 5,
    // and yaw 0x14321 as the halfword 0x4321. A store of the wrong width or from the wrong field
    // would show.
    psp_store_u16(OWNER + 486, 0x1205);
    psp_store_u8(OWNER + 489, 3);
    psp_store_u32(OWNER + 500, 0x14321);
    psp_store_u16(OWNER + 666, 0x77);
  }
  // Zeroes +4 to +223, the rest of a 224-byte object, and spares the table pointer in word 0.
  void clear_object(u32 at) {
    for (u32 a = at + 4; a < at + 224; a += 4) psp_store_u32(a, 0);
  }
  void run_on(u32 address) {
    reg(R_A0) = OBJECT;
    run(address);
  }
  // A state record is three words. The routines copy one to the object's +120, unless all three
  // words are 0, in which case the object keeps the state it had.
  void set_record(u32 at, u32 a, u32 b, u32 c) {
    psp_store_u32(at, a);
    psp_store_u32(at + 4, b);
    psp_store_u32(at + 8, c);
  }
  // The expected request for a sound id: the tag a7, the address of the object's position at +64,
  // level e (14), and three zero stack words printed without spaces.
  std::string sound(u32 id) {
    return "sound " + hex(SOUND_MANAGER) + " 1 " + hex(id) + " 0 a7 0 " + hex(OBJECT + 64) + " e 000";
  }
};

// Each initialiser fills the object (owner fields by the table of the class), copies the
// position, registers it (class code 9, linked) and keeps its boost flag where it has one.
TEST_F(TaskClass2Test, InitialisersFillAndRegister) {
  // Expected fields per initialiser. a has no owner and d leaves out the yaw, so those read 0; b
  // takes the owner's area 0x77, while the others take the 0x44 they are passed.
  const struct {
    const char* name;
    u32 routine, kind;
    u32 owner, state, slot, area, yaw, boost;
  } cases[] = {
      {"a", gt::task_class_2_init_a::address, 5, 0, 0, 0, 0x44, 0, 1},
      {"b", gt::task_class_2_init_b::address, 5, OWNER, 3, 5, 0x77, 0x4321, 0},
      {"c", gt::task_class_2_init_c::address, 5, OWNER, 3, 5, 0x44, 0x4321, 0},
      {"d", gt::task_class_2_init_d::address, 5, OWNER, 3, 5, 0x44, 0, 1},
  };
  for (const auto& c : cases) {
    clear_object(OBJECT);
    // An empty list, so that the object must end up as both head and tail with a count of 1.
    psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD, 0);
    psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT, 0);
    // A leftover value that registration has to clear. For b and c the flag ends at 0; a and d
    // store theirs after registering, since the clearing would otherwise wipe it.
    psp_store_u8(OBJECT + 138, 9);
    psp_store_u8(OBJECT + 15, 9);  // owner fields: each initialiser sets both
    psp_store_u8(OBJECT + 21, 9);
    reg(R_A0) = OBJECT;
    if (c.routine == gt::task_class_2_init_a::address) {
      reg(R_A1) = POS;
      // The extra high bits must be dropped: the kind is kept as a byte, so 0x105 becomes 5, and
      // the area as a halfword, so 0x10044 becomes 0x44.
      reg(R_A2) = 0x100 | c.kind;
      reg(R_A3) = 0x10044;
      reg(R_T0) = 1;
    } else {
      reg(R_A1) = OWNER;
      reg(R_A2) = POS;
      reg(R_A3) = 0x100 | c.kind;
      reg(R_T0) = 0x10044;
      // Only d reads t1. It is set for b and c too, whose boost flag must still come out as 0.
      reg(R_T1) = 1;
    }
    run(c.routine);
    EXPECT_TRUE(take().empty()) << c.name;  // kind 5 makes no follower
    EXPECT_EQ(psp_load_u8(OBJECT + 12), 9u) << c.name;
    EXPECT_EQ(psp_load_u8(OBJECT + 13), c.kind) << c.name;
    EXPECT_EQ(psp_load_u32(OBJECT + 16), c.owner) << c.name;
    EXPECT_EQ(psp_load_u8(OBJECT + 15), c.state) << c.name;
    EXPECT_EQ(psp_load_u8(OBJECT + 21), c.slot) << c.name;
    EXPECT_EQ(psp_load_u16(OBJECT + 24), c.area) << c.name;
    EXPECT_EQ(psp_load_u16(OBJECT + 102), c.yaw) << c.name;
    EXPECT_EQ(psp_load_u8(OBJECT + 138), c.boost) << c.name;
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_float(OBJECT + 64 + 4 * i), 10.0f + i) << c.name;
    EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD), OBJECT) << c.name;
    EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_TAIL), OBJECT) << c.name;
    EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT), 1u) << c.name;
  }
}

// init_b keeps no owner for kinds 2, 22, 35, 41 and 56 of an owner whose state byte is 0: slot 0,
// the current area.
TEST_F(TaskClass2Test, InitBWithoutOwner) {
  next_block = 0;  // the followers of these kinds find no room
  // The owner is dropped only when both conditions hold. Kind 2 with state 1 fails the first,
  // kinds 3 and 40 with state 0 fail the second, and all three keep the owner.
  const struct {
    u32 kind, state;
    bool owned;
  } cases[] = {{2, 0, false}, {22, 0, false}, {35, 0, false}, {41, 0, false}, {56, 0, false},
               {3, 0, true},  {2, 1, true},   {40, 0, true}};
  for (const auto& c : cases) {
    clear_object(OBJECT);
    psp_store_u8(OBJECT + 15, 9);  // taken from the owner in both paths
    psp_store_u8(OBJECT + 21, 9);
    psp_store_u8(OWNER + 489, c.state);
    reg(R_A0) = OBJECT;
    reg(R_A1) = OWNER;
    reg(R_A2) = POS;
    reg(R_A3) = c.kind;
    run(gt::task_class_2_init_b::address);
    take();
    // Without an owner the initialiser writes neither the owner pointer nor the yaw; the zeros
    // expected here are the ones clear_object put there.
    EXPECT_EQ(psp_load_u32(OBJECT + 16), c.owned ? OWNER : 0u) << c.kind;
    EXPECT_EQ(psp_load_u8(OBJECT + 21), c.owned ? 5u : 0u) << c.kind;
    EXPECT_EQ(psp_load_u16(OBJECT + 24), c.owned ? 0x77u : AREA) << c.kind;
    EXPECT_EQ(psp_load_u16(OBJECT + 102), c.owned ? 0x4321u : 0u) << c.kind;
    EXPECT_EQ(psp_load_u8(OBJECT + 15), c.state) << c.kind;
  }
}

// The registration makes the follower of the kinds that have one at creation, linked behind the
// object; the follower copies the owner fields, area and position and gets the follower kind.
TEST_F(TaskClass2Test, RegistrationMakesTheFollower) {
  // A follower of 0 means that none is made at registration; no real follower kind is 0. Kinds 42,
  // 4 and 1 do have one, but it is made later, by the count state or the finish.
  const struct {
    u32 kind, follower;
  } cases[] = {{56, 10}, {55, 9}, {41, 10}, {38, 9}, {22, 23}, {20, 21}, {16, 9}, {15, 9}, {14, 9},
               {8, 9},   {7, 9},  {2, 10},  {0, 9},  {42, 0},  {4, 0},   {1, 0},  {5, 0}};
  for (const auto& c : cases) {
    clear_object(OBJECT);
    psp_store_u32(FOLLOWER, 0);
    clear_object(FOLLOWER);
    psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD, 0);
    psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT, 0);
    reg(R_A0) = OBJECT;
    reg(R_A1) = OWNER;
    reg(R_A2) = POS;
    reg(R_A3) = c.kind;
    reg(R_T0) = 0x66;
    run(gt::task_class_2_init_c::address);
    const Events e = take();
    if (c.follower == 0) {
      EXPECT_TRUE(e.empty()) << c.kind;
      EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT), 1u) << c.kind;
      continue;
    }
    // The heap lies at manager + 0x5000, and e0 is the 224-byte object size, the same for the
    // allocation and the clearing.
    EXPECT_EQ(e, (Events{"alloc " + hex(MANAGER + 0x5000) + " e0 10", "memset " + hex(FOLLOWER) + " 0 e0",
                         "construct " + hex(FOLLOWER)}))
        << c.kind;
    EXPECT_EQ(psp_load_u8(FOLLOWER + 12), 9u);
    EXPECT_EQ(psp_load_u8(FOLLOWER + 13), c.follower) << c.kind;
    EXPECT_EQ(psp_load_u8(FOLLOWER + 21), 5u);
    EXPECT_EQ(psp_load_u8(FOLLOWER + 15), 3u);
    EXPECT_EQ(psp_load_u32(FOLLOWER + 16), OWNER);
    EXPECT_EQ(psp_load_u16(FOLLOWER + 102), 0x4321u);
    // 0x66 is the area passed to init_c, not the owner's 0x77: the follower copies from the
    // object, so the initialiser has to fill the object before it registers it.
    EXPECT_EQ(psp_load_u16(FOLLOWER + 24), 0x66u);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_float(FOLLOWER + 64 + 4 * i), 10.0f + i);
    // A new link goes in at the head. The follower is linked before its object, so the object ends
    // up in front, with the follower as its next (+4) and itself as the follower's previous (+8).
    EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD), OBJECT);
    EXPECT_EQ(psp_load_u32(OBJECT + 4), FOLLOWER);
    EXPECT_EQ(psp_load_u32(FOLLOWER + 8), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT), 2u) << c.kind;
  }
}

// No heap room, or a constructor that gives 0: no follower, the object is linked alone.
TEST_F(TaskClass2Test, FollowerWithoutRoom) {
  // First the allocation gives 0, then it succeeds but the constructor gives 0. The order matters,
  // because the failing constructor stays installed once set.
  for (bool constructor_fails : {false, true}) {
    clear_object(OBJECT);
    psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD, 0);
    psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT, 0);
    next_block = constructor_fails ? FOLLOWER : 0;
    if (constructor_fails) fake_fn(gt::task_class_2_construct::address, [] { kit::reg(R_V0) = 0; });
    psp_store_u8(OBJECT + 13, 56);
    run_on(gt::task_class_2_register::address);
    take();
    EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT), 1u);
    EXPECT_EQ(psp_load_u32(OBJECT + 4), 0u);
    EXPECT_EQ(psp_load_u8(OBJECT + 138), 0u);
  }
}

// The follower builder on its own: the follower of the kind linked in front; nothing for a kind
// without one (and its frame keeps every saved register).
TEST_F(TaskClass2Test, SpawnFollowerDirectly) {
  for (u32 kind : {56u, 5u}) {
    clear_object(OBJECT);
    clear_object(FOLLOWER);
    // The object is already in the list here, as it is when a late follower is made, so the
    // follower becomes the new head and points to the object at +4, the reverse of the order at
    // registration.
    psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD, OBJECT);
    psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT, 1);
    psp_store_u8(OBJECT + 13, kind);
    run_on(gt::task_class_2_spawn_follower::address);
    take();
    EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD), kind == 56 ? FOLLOWER : OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT), kind == 56 ? 2u : 1u);
    EXPECT_EQ(psp_load_u8(FOLLOWER + 13), kind == 56 ? 10u : 0u);
    EXPECT_EQ(psp_load_u32(FOLLOWER + 4), kind == 56 ? OBJECT : 0u);
  }
}

// The spawn sound by kind, in the current area only; kind 7 plays only on odd draws.
TEST_F(TaskClass2Test, SpawnSound) {
  // An id of 0 means silence. Kind 7 plays on draw 3 and stays silent on draw 4, both inside the
  // area.
  const struct {
    u32 kind, area, random, id;
  } cases[] = {{15, AREA, 0, 78}, {14, AREA, 0, 78}, {8, AREA, 0, 78},  {7, AREA, 3, 78},  {7, AREA, 4, 0},
               {56, AREA, 0, 79}, {41, AREA, 0, 79}, {22, AREA, 0, 79}, {2, AREA, 0, 79},  {55, AREA, 0, 77},
               {38, AREA, 0, 77}, {34, AREA, 0, 77}, {20, AREA, 0, 77}, {16, AREA, 0, 77}, {0, AREA, 0, 77},
               {5, AREA, 0, 0},   {15, 0x99, 0, 0},  {7, 0x99, 1, 0}};
  for (const auto& c : cases) {
    psp_store_u8(OBJECT + 13, c.kind);
    psp_store_u16(OBJECT + 24, c.area);
    random = c.random;
    run_on(gt::task_class_2_play_spawn_sound::address);
    Events expected;
    // The area is tested before the draw, so kind 7 logs a draw inside the area whether it is odd
    // or even, and none outside.
    if (c.kind == 7 && c.area == AREA) expected.push_back("random " + hex(WORK_AREA) + " 1");
    if (c.id != 0) {
      expected.push_back("tag " + hex(OBJECT));
      expected.push_back(sound(c.id));
    }
    EXPECT_EQ(take(), expected) << c.kind << " " << c.area;
  }
}

// The start: flags and row loader by kind, row index kind + 1, the row's word, counter 0, a
// serial and the start state.
TEST_F(TaskClass2Test, StartFlagsAndRowByKind) {
  // Kinds 15, 14 and 8 are left out because they also ask for skills, which would add events to
  // the three expected. Kinds 5 and 57 match no list: they get flags 0 and the loader that takes
  // the owner.
  const struct {
    u32 kind, flags;
    bool plain;
  } cases[] = {{36, 0x84, false},  {27, 0x80, false}, {49, 0x400, false}, {13, 0x400, false}, {23, 0x400, true},
               {21, 0x400, true},  {10, 0x400, true}, {9, 0x400, true},   {7, 0x4, false},    {51, 0x200, false},
               {34, 0x4, true},    {33, 0x4, true},   {38, 0x4, true},    {16, 0x4, true},
               {42, 0x200, false}, {1, 0x200, false}, {4, 0x200, false},  {6, 0, true},       {56, 0x4, true},
               {35, 0x4, true},    {0, 0x4, true},    {2, 0x4, true},     {5, 0, false},      {57, 0, false}};
  psp_store_u16(OBJECT + 24, 0x99);  // no sound
  // Each word holds its own index, so the value found at +52 tells which one was picked: the 6
  // stored at +38 must give 0x7706.
  for (u32 i = 0; i < 16; ++i) psp_store_u32(CLASS2_WORDS + 4 * i, 0x7700 + i);
  set_record(CLASS2_START, 0x51, 0x52, 0x53);
  for (const auto& c : cases) {
    psp_store_u8(OBJECT + 13, c.kind);
    psp_store_u32(OBJECT + 16, OWNER);
    psp_store_u8(OBJECT + 38, 6);
    psp_store_u16(OBJECT + 194, 17);
    psp_store_u32(OBJECT + 56, 5);
    set_record(OBJECT + 120, 0, 0, 0);
    run_on(gt::task_class_2_start::address);
    const std::string load = c.plain ? "plain " + hex(OBJECT) + " " + hex(c.kind + 1) + " 9c02c68"
                                     : "load " + hex(OBJECT) + " " + hex(OWNER) + " " + hex(c.kind + 1) + " 9c02c68";
    EXPECT_EQ(take(), (Events{"flags " + hex(OBJECT) + " " + hex(c.flags), load, "serial " + hex(OBJECT)}))
        << c.kind;
    EXPECT_EQ(psp_load_u32(OBJECT + 52), 0x7706u);
    EXPECT_EQ(psp_load_u32(OBJECT + 56), 0u);
    EXPECT_EQ(psp_load_u16(OBJECT + 194), 0u);
    // The middle word of the start record, which shows that the record was copied to +120.
    EXPECT_EQ(psp_load_u32(OBJECT + 124), 0x52u);
  }
  // With an all-zero start record the object must keep the 1, 2, 3 it had.
  set_record(CLASS2_START, 0, 0, 0);
  set_record(OBJECT + 120, 1, 2, 3);
  run_on(gt::task_class_2_start::address);
  EXPECT_EQ(psp_load_u32(OBJECT + 124), 2u);
}

// Kinds 15, 14 and 8 scale row bytes +42 and +30 by the owner's skill: 1.5 for skill 184, else 2
// for skill 185; a product of 0 is 1, 256 or more is 255.
TEST_F(TaskClass2Test, StartScalesBySkill) {
  psp_store_u16(OBJECT + 24, 0x99);
  const struct {
    u32 kind;
    std::vector<u32> skills;
    u32 b42, b30, r42, r30;
    // Skill 184 is asked first, and 185 only if the owner lacks it, so an owner with both gets 1.5
    // and a single question.
    Events asked;
  } cases[] = {
      {8, {184}, 0, 101, 1, 151, {"skill " + hex(OWNER) + " 184"}},
      {15, {184, 185}, 170, 171, 255, 255, {"skill " + hex(OWNER) + " 184"}},
      {14, {185}, 127, 200, 254, 255, {"skill " + hex(OWNER) + " 184", "skill " + hex(OWNER) + " 185"}},
      {8, {185}, 128, 0, 255, 1, {"skill " + hex(OWNER) + " 184", "skill " + hex(OWNER) + " 185"}},
      {8, {}, 7, 9, 7, 9, {"skill " + hex(OWNER) + " 184", "skill " + hex(OWNER) + " 185"}},
      {7, {184}, 7, 9, 7, 9, {}},
  };
  // The loader leaves the object alone, so the row bytes set in the loop reach the scaling as they
  // are.
  fake_fn(gt::task_object_load_record::address, [] {});
  for (const auto& c : cases) {
    skills = c.skills;
    psp_store_u8(OBJECT + 13, c.kind);
    psp_store_u32(OBJECT + 16, OWNER);
    psp_store_u8(OBJECT + 42, c.b42);
    psp_store_u8(OBJECT + 30, c.b30);
    psp_store_u8(OBJECT + 138, 0);
    run_on(gt::task_class_2_start::address);
    Events asked;
    // The start also logs its flags and serial calls; only the skill questions matter here.
    for (const auto& e : take()) {
      if (e.rfind("skill", 0) == 0) asked.push_back(e);
    }
    EXPECT_EQ(asked, c.asked) << c.kind;
    EXPECT_EQ(psp_load_u8(OBJECT + 42), c.r42) << c.kind << " " << c.b42;
    EXPECT_EQ(psp_load_u8(OBJECT + 30), c.r30) << c.kind << " " << c.b30;
  }
}

// The boost: flag 1 and one of its kinds raise +30 by half (255 at most, 0 stays 0); the start
// runs it after the row.
TEST_F(TaskClass2Test, BoostStrength) {
  // 180 x 1.5 = 270 is held at 255, and 3 x 1.5 = 4.5 is cut to 4. The flag must be exactly 1, so
  // 2 changes nothing, and kinds 1 and 34 are not among the boosted ones.
  const struct {
    u32 kind, flag, before, after;
  } cases[] = {{0, 1, 180, 255}, {0, 1, 100, 150}, {0, 1, 0, 0},    {56, 1, 171, 255}, {55, 1, 2, 3},
               {41, 1, 3, 4},    {35, 1, 10, 15},  {33, 1, 10, 15}, {38, 1, 10, 15},   {22, 1, 10, 15},
               {20, 1, 10, 15},  {2, 1, 10, 15},   {0, 2, 10, 10},  {0, 0, 10, 10},    {1, 1, 10, 10},
               {34, 1, 10, 10}};
  for (const auto& c : cases) {
    psp_store_u8(OBJECT + 13, c.kind);
    psp_store_u8(OBJECT + 138, c.flag);
    psp_store_u8(OBJECT + 30, c.before);
    run_on(gt::task_class_2_boost_strength::address);
    EXPECT_EQ(psp_load_u8(OBJECT + 30), c.after) << c.kind << " " << c.flag << " " << c.before;
  }
  // Kind 0 loads its row through the plain loader. The 100 set below must come out of the whole
  // start as 150, raised once.
  fake_fn(gt::task_object_load_record_plain::address, [] {});
  psp_store_u16(OBJECT + 24, 0x99);
  psp_store_u8(OBJECT + 13, 0);
  psp_store_u8(OBJECT + 138, 1);
  psp_store_u8(OBJECT + 30, 100);
  run_on(gt::task_class_2_start::address);
  EXPECT_EQ(psp_load_u8(OBJECT + 30), 150u);
}

// The count state: 40 frames (80 for kinds 19, 26, 36) before the counted state; the late-follower
// kinds with row byte 1 at 0 make their follower at once and take the followed state.
TEST_F(TaskClass2Test, CountLife) {
  set_record(CLASS2_COUNTED, 0xC1, 0, 0);
  set_record(CLASS2_FOLLOWED, 0xF1, 0, 0);
  // The state is left when the count goes above the limit, so from 0 it takes 41 or 81 calls.
  // Kinds 42 and 1 are late-follower kinds; their nonzero row byte 1 is what makes them count.
  const struct {
    u32 kind, hold, calls;
  } counted[] = {{5, 0, 41}, {19, 0, 81}, {26, 3, 81}, {36, 0, 81}, {42, 1, 41}, {1, 2, 41}};
  for (const auto& c : counted) {
    psp_store_u8(OBJECT + 13, c.kind);
    psp_store_u16(OBJECT + 194, 0);
    set_record(OBJECT + 120, 1, 2, 3);
    u32 n = 0;
    // The first state word stays 1 until a record is taken. The bound of 200 turns a state that
    // never ends into a failed check instead of a hang.
    while (psp_load_u32(OBJECT + 120) == 1 && n < 200) {
      psp_store_u8(OBJECT + 29, c.hold);
      run_on(gt::task_class_2_count_life::address);
      ++n;
    }
    EXPECT_EQ(n, c.calls) << c.kind;
    EXPECT_EQ(psp_load_u32(OBJECT + 120), 0xC1u) << c.kind;
    EXPECT_EQ(psp_load_u8(OBJECT + 29), 0u) << c.kind;
    EXPECT_TRUE(take().empty()) << c.kind;
  }
  for (u32 kind : {42u, 1u, 4u, 18u, 24u, 45u}) {
    psp_store_u8(OBJECT + 13, kind);
    psp_store_u8(OBJECT + 29, 0);
    psp_store_u16(OBJECT + 194, 7);
    run_on(gt::task_class_2_count_life::address);
    const Events e = take();
    // Kinds 18, 24 and 45 take the late path but have no follower kind, so the builder returns
    // before allocating. They still move to the followed state, and the counter keeps its 7 on
    // this path.
    const bool has_follower = kind == 42 || kind == 1 || kind == 4;
    EXPECT_EQ(e.size(), has_follower ? 3u : 0u) << kind;
    EXPECT_EQ(psp_load_u32(OBJECT + 120), 0xF1u) << kind;
    EXPECT_EQ(psp_load_u16(OBJECT + 194), 7u) << kind;
  }
  // A counter above 0x7fff reads negative and counts on.
  psp_store_u8(OBJECT + 13, 5);
  // One more makes 0xFFF1, which is -15 as a signed halfword and so below the limit of 40.
  psp_store_u16(OBJECT + 194, 0xFFF0);
  set_record(OBJECT + 120, 1, 2, 3);
  run_on(gt::task_class_2_count_life::address);
  EXPECT_EQ(psp_load_u32(OBJECT + 120), 1u);
  EXPECT_EQ(psp_load_u16(OBJECT + 194), 0xFFF1u);
  // An all-zero counted record keeps the handler but clears row byte 1.
  set_record(CLASS2_COUNTED, 0, 0, 0);
  // 40 + 1 is above the limit, so this single call leaves the count.
  psp_store_u16(OBJECT + 194, 40);
  psp_store_u8(OBJECT + 29, 4);
  run_on(gt::task_class_2_count_life::address);
  EXPECT_EQ(psp_load_u32(OBJECT + 120), 1u);
  EXPECT_EQ(psp_load_u8(OBJECT + 29), 0u);
}

// The finish: virtual +36 for kinds 19 and 36; the late-follower kinds make their follower, then
// virtual +40; all others virtual +40.
TEST_F(TaskClass2Test, Finish) {
  // Kind 18 makes nothing because it has no follower kind, and kind 56 because its follower
  // belongs to registration. Only kind 42 allocates, and it does so before the virtual call.
  const struct {
    u32 kind;
    Events events;
  } cases[] = {
      {19, {"v36 " + hex(OBJECT)}},
      {36, {"v36 " + hex(OBJECT)}},
      {42,
       {"alloc " + hex(MANAGER + 0x5000) + " e0 10", "memset " + hex(FOLLOWER) + " 0 e0", "construct " + hex(FOLLOWER),
        "v40 " + hex(OBJECT)}},
      {18, {"v40 " + hex(OBJECT)}},
      {5, {"v40 " + hex(OBJECT)}},
      {56, {"v40 " + hex(OBJECT)}},
  };
  for (const auto& c : cases) {
    psp_store_u8(OBJECT + 13, c.kind);
    run_on(gt::task_class_2_finish::address);
    EXPECT_EQ(take(), c.events) << c.kind;
  }
  // The block still holds the follower of kind 42, since no later case allocates.
  EXPECT_EQ(psp_load_u8(FOLLOWER + 13), 43u);
}

// The destructor: the class's table back, the base destructor with flag 0, the delete for a
// positive s16 flag; a null object returns 0.
TEST_F(TaskClass2Test, Destruct) {
  // 0x8000 is negative as a signed halfword, so the base destructor runs but the delete does not.
  const struct {
    u32 object, flag;
    Events events;
  } cases[] = {{OBJECT, 1, {"destruct " + hex(OBJECT) + " 0", "delete " + hex(OBJECT)}},
               {OBJECT, 0x8000, {"destruct " + hex(OBJECT) + " 0"}},
               {0, 1, {}}};
  for (const auto& c : cases) {
    // A marker in place of the table pointer: a real object must get its class table back, while
    // the null call must leave the marker untouched.
    psp_store_u32(OBJECT, 0x1234);
    reg(R_A0) = c.object;
    reg(R_A1) = c.flag;
    run(gt::task_class_2_destruct::address);
    EXPECT_EQ(take(), c.events);
    EXPECT_EQ(reg(R_V0), c.object);
    EXPECT_EQ(psp_load_u32(OBJECT), c.object ? TASK_CLASS_2_TABLE : 0x1234u);
  }
}

}  // namespace
