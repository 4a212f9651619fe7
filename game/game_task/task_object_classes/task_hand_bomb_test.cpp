/*
 * Checks the hand bomb task's routines one at a time, as code called by address on emulated
 * registers and memory. A test writes fields of the object, its owner, the manager or a node, puts
 * the arguments in the a-registers, calls run, then reads memory back. Routines called from the
 * tested code are replaced by fakes that append a line to a shared log. Calling take returns those
 * lines and empties the log, so it must follow each run whose calls are to be told apart from the
 * next one's.
 */
#include <string>
#include <vector>

#include "game/game_task/task_object_classes/task_object_classes_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;

namespace {

// SetUp puts VT in the object's first word and the two function addresses at VT + 36 and VT + 40,
// so a virtual call made by the tested code ends in a logged fake.
constexpr u32 VT = 0x08CA0000, SLOT36_FN = 0x08CA1000, SLOT40_FN = 0x08CA1100;
constexpr u32 NODE = 0x08C5A000, OLD_HEAD = 0x08C4F000;
constexpr u32 BOMB_TABLE = 0x089BD5D8;
// Jump targets for the step's case table. StepRunsTheVariantsCaseThenMovesTheNode ties each to the
// behaviour routine it must reach.
constexpr u32 CASE_HOLD = 0x09b88760, CASE_THROW = 0x09b88770, CASE_VARIANT = 0x09b88780, CASE_PLACE = 0x09b88790;

using Events = std::vector<std::string>;

class TaskHandBombTest : public TaskClassTest {
 protected:
  void SetUp() override {
    TaskClassTest::SetUp();
    psp_store_u32(OBJECT, VT);
    psp_store_u32(VT + 36, SLOT36_FN);
    psp_store_u32(VT + 40, SLOT40_FN);
    // A logged fake writes its name, then the listed registers in hex without a prefix, so the
    // expected strings below depend on both the names and the register order given here.
    logged(SLOT36_FN, "slot36", {R_A0});
    logged(gt::task_slot_free::address, "free", {R_A0, R_A1});
    logged(gt::task_object_reset_vector120::address, "reset", {R_A0});
    logged(gt::task_object_take_serial::address, "serial", {R_A0});
    logged(gt::task_object_destruct::address, "base", {R_A0, R_A1});
    logged(gt::task_object_delete::address, "delete", {R_A0});
    logged(gt::task_hand_bomb_step_hold::address, "hold", {R_A0});
    logged(gt::task_hand_bomb_step_throw::address, "throw", {R_A0});
    logged(gt::task_hand_bomb_step_throw_variant::address, "throw_variant", {R_A0});
    logged(gt::task_hand_bomb_step_place::address, "place", {R_A0});
    // Joint 6 answers (10, 20, 30) and any other index (30, 60, 90), which makes the midpoint of
    // joints 6 and 9 (20, 40, 60). Only three floats are written, so the fourth word of the
    // destination stays as the caller left it.
    fake_fn(game::eboot::model_joint_position_get::address, [this] {
      log("joint " + hex(reg(R_A0)) + " " + str(reg(R_A2)));
      const f32 base = reg(R_A2) == 6 ? 10.0f : 30.0f;
      psp_store_float(reg(R_A1), base);
      psp_store_float(reg(R_A1) + 4, base * 2.0f);
      psp_store_float(reg(R_A1) + 8, base * 3.0f);
    });
    // All nine entries get the hold target first; the three stores after the loop then override
    // variants 2, 4 and 5, so they must stay below it.
    for (u32 i = 0; i < 9; ++i) psp_store_u32(TASK_HAND_BOMB_STEP_CASES + 4 * i, CASE_HOLD);
    psp_store_u32(TASK_HAND_BOMB_STEP_CASES + 4 * 2, CASE_THROW);
    psp_store_u32(TASK_HAND_BOMB_STEP_CASES + 4 * 4, CASE_VARIANT);
    psp_store_u32(TASK_HAND_BOMB_STEP_CASES + 4 * 5, CASE_PLACE);
  }
  // A zero first word makes the whole record zero, which the tests use as "not set". Otherwise the
  // words count up, 0x500 giving 0x500, 0x501, 0x502, so a check on one word also shows that it
  // came from the right position.
  void set_record(u32 at, u32 first) {
    for (u32 i = 0; i < 3; ++i) psp_store_u32(at + 4 * i, first == 0 ? 0 : first + i);
  }
};

TEST_F(TaskHandBombTest, ConstructAndDestruct) {
  fake_fn(gt::task_object_construct::address, [this] {
    log("construct " + hex(reg(R_A0)));
    reg(R_V0) = reg(R_A0);
  });
  reg(R_A0) = OBJECT;
  run(gt::task_hand_bomb_construct::address);
  EXPECT_EQ(psp_load_u32(OBJECT), BOMB_TABLE);
  EXPECT_EQ(reg(R_V0), OBJECT);
  EXPECT_EQ(take(), Events{"construct " + hex(OBJECT)});
  // The construct run left BOMB_TABLE here. Another value is put back so that the later check
  // proves the destructor stores its own table again.
  psp_store_u32(OBJECT, VT);
  psp_store_u32(OBJECT + 132, NODE);
  reg(R_A0) = OBJECT;
  // Flag 1 asks for the memory to be released as well. The base destructor must still receive 0,
  // so that the one delete comes from this class, after the node is freed and the base has run.
  reg(R_A1) = 1;
  run(gt::task_hand_bomb_destruct::address);
  EXPECT_EQ(take(), (Events{"free " + hex(MANAGER) + " " + hex(NODE), "base " + hex(OBJECT) + " 0", "delete " + hex(OBJECT)}));
  EXPECT_EQ(psp_load_u32(OBJECT), BOMB_TABLE);
  EXPECT_EQ(psp_load_u32(OBJECT + 132), NODE);
  // A null object must return 0 and make none of the logged calls.
  reg(R_A0) = 0;
  run(gt::task_hand_bomb_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_TRUE(take().empty());
}

// The hand point: joint 6 alone for variants 4, 6 and 8; the midpoint of joints 6 and 9 raised
// 20 for the others, 20 x the scale for variant 1; the owner's three turn words follow.
TEST_F(TaskHandBombTest, FollowOwnerPlacesTheBombAtTheHand) {
  // The scale counts for variant 1 only: scale 3 gives y = 40 + 20 x 3 = 100 and scale 0 leaves
  // 40, while variant 7 with scale 5 still gets 40 + 20 = 60.
  const struct {
    u32 variant;
    f32 scale, x, y, z;
  } cases[] = {{4, 1.0f, 10, 20, 30},  {6, 1.0f, 10, 20, 30},  {8, 1.0f, 10, 20, 30}, {0, 1.0f, 20, 60, 60},
               {7, 5.0f, 20, 60, 60},  {1, 0.0f, 20, 40, 60},  {1, 3.0f, 20, 100, 60}, {9, 1.0f, 20, 60, 60}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variant);
    psp_store_u8(OBJECT + 13, c.variant);
    psp_store_float(OBJECT + 160, c.scale);
    // A marker in the fourth position word, which must survive because only x, y and z are placed.
    psp_store_float(OBJECT + 76, 7.0f);
    for (u32 i = 0; i < 3; ++i) psp_store_u32(OWNER + 496 + 4 * i, 0x100 + i);
    reg(R_A0) = OBJECT;
    reg(R_A1) = OWNER;
    run(gt::task_hand_bomb_follow_owner::address);
    Events want{"joint " + hex(OWNER) + " 6"};
    if (c.variant != 4 && c.variant != 6 && c.variant != 8) want.push_back("joint " + hex(OWNER) + " 9");
    EXPECT_EQ(take(), want);
    EXPECT_EQ(psp_load_float(OBJECT + 64), c.x);
    EXPECT_EQ(psp_load_float(OBJECT + 68), c.y);
    EXPECT_EQ(psp_load_float(OBJECT + 72), c.z);
    EXPECT_EQ(psp_load_float(OBJECT + 76), 7.0f);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u32(OBJECT + 144 + 4 * i), 0x100 + i);
  }
}

TEST_F(TaskHandBombTest, InitTakesTheOwnersFieldsAndLinks) {
  psp_store_u32(MANAGER + 0x502c, OLD_HEAD);
  psp_store_u32(MANAGER + 0x5034, 2);
  psp_store_u16(OWNER + 486, 0x0104);
  psp_store_u8(OWNER + 489, 3);
  psp_store_u32(OWNER + 500, 0x12345678);
  psp_store_u16(OWNER + 666, 77);
  // Nonzero bytes planted so that the zeros expected after init show real clearing.
  psp_store_u8(OWNER + 829, 9);
  psp_store_u8(OWNER + 1016, 9);
  psp_store_u8(OBJECT + 117, 9);
  reg(R_A0) = OBJECT;
  reg(R_A1) = OWNER;
  // Only the low byte of the kind is kept: 0x206 is stored as variant 6, which is also why the log
  // holds joint 6 without joint 9.
  reg(R_A2) = 0x206;
  run(gt::task_hand_bomb_init::address);
  EXPECT_EQ(take(), Events{"joint " + hex(OWNER) + " 6"});
  EXPECT_EQ(psp_load_u8(OBJECT + 12), 14u);
  EXPECT_EQ(psp_load_u8(OBJECT + 13), 6u);
  EXPECT_EQ(psp_load_u8(OBJECT + 21), 4u);
  EXPECT_EQ(psp_load_u8(OBJECT + 15), 3u);
  EXPECT_EQ(psp_load_u32(OBJECT + 16), OWNER);
  // The low half of the owner's word 0x12345678 at +500.
  EXPECT_EQ(psp_load_u16(OBJECT + 102), 0x5678u);
  EXPECT_EQ(psp_load_u16(OBJECT + 24), 77u);
  EXPECT_EQ(psp_load_float(OBJECT + 64), 10.0f);
  EXPECT_EQ(psp_load_u8(OBJECT + 117), 0u);
  EXPECT_EQ(psp_load_u8(OWNER + 829), 0u);
  EXPECT_EQ(psp_load_u8(OWNER + 1016), 0u);
  // Linking works both ways: the new object's +4 names the old entry, whose +8 points back. The
  // manager's word then moves to the new object and its count goes from 2 to 3.
  EXPECT_EQ(psp_load_u32(OBJECT + 4), OLD_HEAD);
  EXPECT_EQ(psp_load_u32(OLD_HEAD + 8), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x502c), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x5034), 3u);
}

TEST_F(TaskHandBombTest, ResetGivesTheGrowTime) {
  // Runs past both ends of the 4 to 8 range, so 3 and 9 pin its limits.
  for (u32 v = 0; v < 12; ++v) {
    psp_store_u8(OBJECT + 13, v);
    psp_store_u8(OBJECT + 20, 1);
    // The scale that variant 1 uses for its lift in follow_owner; after a reset it is 0, so the
    // lift starts from nothing.
    psp_store_float(OBJECT + 160, 2.0f);
    reg(R_A0) = OBJECT;
    run(gt::task_hand_bomb_reset::address);
    EXPECT_EQ(psp_load_u16(OBJECT + 194), v >= 4 && v <= 8 ? 10u : 30u) << v;
    EXPECT_EQ(psp_load_u16(OBJECT + 196), 340u);
    EXPECT_EQ(psp_load_u8(OBJECT + 20), 0u);
    EXPECT_EQ(psp_load_float(OBJECT + 160), 0.0f);
  }
}

// The start: a node for every variant but 8, drawing for the bomb when the draw record is set;
// without a free node only the default state. Then a serial, the step when set and virtual +36.
TEST_F(TaskHandBombTest, StartTakesANodeASerialAndTheStep) {
  const struct {
    u32 variant, node;
    bool draw, step;
  } cases[] = {{0, NODE, true, true}, {3, NODE, false, false}, {8, NODE, true, true}, {2, 0, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variant);
    // Installed anew on each pass, with the case captured by value, so that the allocator hands
    // out this case's node or 0.
    fake_fn(gt::task_slot_alloc::address, [this, c] {
      log("alloc " + hex(reg(R_A0)));
      reg(R_V0) = c.node;
    });
    psp_store_u8(OBJECT + 13, c.variant);
    psp_store_u32(OBJECT + 132, 0);
    set_record(TASK_HAND_BOMB_DRAW_RECORD, c.draw ? 0x500 : 0);
    set_record(TASK_HAND_BOMB_STEP_RECORD, c.step ? 0x600 : 0);
    set_record(OBJECT + 120, 0x700);
    psp_store_u32(NODE + 48, 0);
    set_record(NODE + 52, 0x800);
    // The draw record fills +52, +56 and +60; this marker catches a copy that runs one word too
    // far.
    psp_store_u32(NODE + 64, 0xFEED);  // the next slot's first word
    reg(R_A0) = OBJECT;
    run(gt::task_hand_bomb_start::address);
    EXPECT_EQ(psp_load_u32(NODE + 64), 0xFEEDu);
    Events want;
    if (c.variant != 8) want.push_back("alloc " + hex(MANAGER));
    if (c.variant != 8 && c.node == 0) {
      // Without a node the start stops here: no serial, no virtual +36 and no step record, so the
      // state words keep their 0x700 values.
      want.push_back("reset " + hex(OBJECT));
    } else {
      want.push_back("serial " + hex(OBJECT));
      want.push_back("slot36 " + hex(OBJECT));
    }
    EXPECT_EQ(take(), want);
    EXPECT_EQ(psp_load_u16(OBJECT + 196), 340u);
    const bool drawn = c.variant != 8 && c.node != 0 && c.draw;
    EXPECT_EQ(psp_load_u32(OBJECT + 132), c.variant == 8 ? 0u : c.node);
    EXPECT_EQ(psp_load_u32(NODE + 48), drawn ? OBJECT : 0u);
    EXPECT_EQ(psp_load_u32(NODE + 60), drawn ? 0x502u : 0x802u);
    // Variant 8 asks for no node, so its missing node does not keep the step from being installed.
    const bool stepped = (c.variant == 8 || c.node != 0) && c.step;
    EXPECT_EQ(psp_load_u32(OBJECT + 124), stepped ? 0x601u : 0x701u);
  }
}

// The step runs the variant's case from the table (9 and above: the held behaviour), then the
// node takes the whole position quad and loses bit 0x4.
TEST_F(TaskHandBombTest, StepRunsTheVariantsCaseThenMovesTheNode) {
  // Variant 200 lies far outside the nine entries and must fall back to hold instead of reading
  // past the table. The cases with node 0 show that the behaviour still runs and NODE is left
  // alone.
  const struct {
    u32 variant;
    const char* behaviour;
    u32 node;
  } cases[] = {{0, "hold", NODE}, {2, "throw", NODE}, {4, "throw_variant", NODE}, {5, "place", NODE},
               {9, "hold", NODE}, {200, "hold", 0},   {5, "place", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variant);
    psp_store_u8(OBJECT + 13, c.variant);
    psp_store_u32(OBJECT + 132, c.node);
    for (u32 i = 0; i < 4; ++i) psp_store_float(OBJECT + 64 + 4 * i, 1.0f + i);
    for (u32 i = 0; i < 4; ++i) psp_store_float(NODE + 32 + 4 * i, 0.0f);
    psp_store_u32(NODE + 4, 0xFF);
    reg(R_A0) = OBJECT;
    run(gt::task_hand_bomb_step::address);
    EXPECT_EQ(take(), Events{std::string(c.behaviour) + " " + hex(OBJECT)});
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_float(NODE + 32 + 4 * i), c.node ? 1.0f + i : 0.0f);
    // Bit 0x4 alone is dropped: 0xFF becomes 0xFB.
    EXPECT_EQ(psp_load_u32(NODE + 4), c.node ? 0xFBu : 0xFFu);
  }
}

TEST_F(TaskHandBombTest, EndClearsTheFlagAndInstallsTheEndState) {
  for (bool set : {true, false}) {
    psp_store_u8(OBJECT + 20, 1);
    set_record(END_RECORD, set ? 0x900 : 0);
    set_record(OBJECT + 120, 0x700);
    reg(R_A0) = OBJECT;
    run(gt::task_hand_bomb_end::address);
    EXPECT_EQ(psp_load_u8(OBJECT + 20), 0u);
    // The third state word tells the outcomes apart: 0x902 when the end record is copied, 0x702
    // when an unset record leaves the old state. The flag at +20 is cleared in both.
    EXPECT_EQ(psp_load_u32(OBJECT + 128), set ? 0x902u : 0x702u);
  }
}

TEST_F(TaskHandBombTest, SmallMethodsForward) {
  // Logs a1 and a2 too, to show that the forwarders pass all three arguments on unchanged.
  fake_fn(SLOT40_FN, [this] { log("slot40 " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + hex(reg(R_A2))); });
  for (u32 f : std::vector<u32>{gt::task_hand_bomb_call40_a::address, gt::task_hand_bomb_call40_b::address,
                gt::task_hand_bomb_call40_c::address, gt::task_hand_bomb_call40_d::address}) {
    reg(R_A0) = OBJECT;
    reg(R_A1) = 0x11;
    reg(R_A2) = 0x22;
    run(f);
    EXPECT_EQ(take(), Events{"slot40 " + hex(OBJECT) + " 11 22"});
  }
  reg(R_A0) = OBJECT;
  run(gt::task_hand_bomb_reset_vector::address);
  EXPECT_EQ(take(), Events{"reset " + hex(OBJECT)});
  run(gt::task_hand_bomb_noop::address);
  EXPECT_TRUE(take().empty());
}

}  // namespace
