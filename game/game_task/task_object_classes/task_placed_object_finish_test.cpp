/*
 * Runs the placed object's finish, kind action, burst, retirement, joint following and group
 * counting as guest routines on an object laid out in guest memory. The fixture points the
 * object's table and the outside calls at fakes that append a line to a log, so a test checks both
 * the calls with their arguments and the bytes left behind. A test writes its fields, puts the
 * object in a0, runs the routine, then compares take() with the expected events in order. SetUp
 * puts the object in the current area, and tests move it out by storing AREA + 1.
 */
#include <string>
#include <vector>

#include "game/game_task/task_object_classes/task_object_classes_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace gs = game::game_sub;

namespace {

// The CASE_ values are code addresses that the kind-action test writes into the routine's jump
// table, so they must stay equal to the entries inside that routine.
constexpr u32 VT = 0x08CA0000, SLOT36_FN = 0x08CA1000, OUT_A_FN = 0x08CA1100, OUT_B_FN = 0x08CA1200;
constexpr u32 NODE = 0x08C5A000, SOUNDS = 0x08C94000, JOINT = 0x08C5D000, ENTITY = 0x08C5E000;
constexpr u32 CASE_SPAWN = 0x09b84548, CASE_REST = 0x09b8459c, CASE_CALL36 = 0x09b845ec, CASE_NODE = 0x09b84604;
constexpr u32 AREA = 17;

using Events = std::vector<std::string>;

class TaskPlacedObjectFinishTest : public TaskClassTest {
 protected:
  void SetUp() override {
    TaskClassTest::SetUp();
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(OBJECT, VT);
    // The offsets 36, 72 and 80 are byte offsets into the table. The routines reach these fakes
    // through the object's first word, so VT must be stored there as well.
    psp_store_u32(VT + 36, SLOT36_FN);
    psp_store_u32(VT + 72, OUT_A_FN);
    psp_store_u32(VT + 80, OUT_B_FN);
    // The current area and the object's own area start equal. Effects and sounds depend on that
    // match, so a test that wants silence changes the object's halfword at +24.
    psp_store_u16(STATE + 0x6AF0E, AREA);
    psp_store_u16(OBJECT + 24, AREA);
    logged(SLOT36_FN, "slot36", {R_A0});
    logged(OUT_A_FN, "out_a", {R_A0, R_A1});
    logged(OUT_B_FN, "out_b", {R_A0, R_A1});
    logged(gt::task_slot_free::address, "free", {R_A0, R_A1});
    logged(gt::task_object_reset_vector120::address, "reset", {R_A0});
    // The fake answers 0xA5, which must come back as the a5 in the sound line. This shows that the
    // tag result is passed on to the sound request.
    logged(gt::task_object_sound_tag::address, "tag", {R_A0}, 0xA5);
    fake_fn(gs::spawn_class0e_at_position::address, [this] {
      log("effect " + hex(reg(R_A0)) + " " + str(reg(R_A1)) + " " + std::to_string(guest_regs.f[12]));
    });
    fake_fn(game::eboot::sound_effect_request_at::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      // Logs a1 to a3, t0 to t3 and then three stack words. The stack words are joined without
      // spaces, so three zeros read as 000.
      log("sound " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)) + " " + hex(reg(R_T0)) + " " +
          str(reg(R_T1)) + " " + hex(reg(R_T2)) + " " + str(reg(R_T3)) + " " + str(psp_load_u32(reg(R_SP))) +
          str(psp_load_u32(reg(R_SP) + 4)) + str(psp_load_u32(reg(R_SP) + 8)));
    });
    fake_fn(gt::spawn_task_object_13::address, [this] {
      log("spawn13 " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + str(reg(R_A3)) + " " +
          str(reg(R_T0)) + " " + str(reg(R_T1)));
    });
  }
  // Fills a three-word state record with consecutive values, so 0x40 gives 0x40, 0x41, 0x42 and a
  // copy can be told apart word by word. Zero is special: it writes three zeros, not 0, 1, 2, to
  // make a null record.
  void set_record(u32 at, u32 first) {
    for (u32 i = 0; i < 3; ++i) psp_store_u32(at + 4 * i, first == 0 ? 0 : first + i);
  }
  std::string burst_sound() { return "sound 1 77 0 a5 0 " + hex(OBJECT + 64) + " 1 000"; }
};

// The finish: used up, not drawn, the finished state, the base node back; sub-kind 4 bursts
// (effect and sound only in the current area) and gives its marker nodes back.
TEST_F(TaskPlacedObjectFinishTest, FinishEndsTheObjectAndBurstsSubKind4) {
  // Kind and area vary together with the base node: kind 4 runs once outside the area without a
  // node and once inside with one, while kind 3 shows that neither the burst nor the marker
  // release happens for other kinds.
  const struct {
    u32 kind, node, area;
  } cases[] = {{3, NODE, AREA}, {4, 0, AREA + 1}, {4, NODE, AREA}, {3, 0, AREA}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind * 100 + c.area);
    psp_store_u8(OBJECT + 13, c.kind);
    psp_store_u16(OBJECT + 24, c.area);
    psp_store_u8(OBJECT + 20, 1);
    psp_store_u8(OBJECT + 320, 1);
    psp_store_u32(OBJECT + 132, c.node);
    // The marker records are 16 bytes apart with their node at +4. The middle one is empty, so a
    // burst must skip it and free just 100 and 300.
    psp_store_u32(OBJECT + 260 + 4, 0x100);
    psp_store_u32(OBJECT + 276 + 4, 0);
    psp_store_u32(OBJECT + 292 + 4, 0x300);
    set_record(TASK_PLACED_OBJECT_FINISH_FINISHED_RECORD, 0x40);
    reg(R_A0) = OBJECT;
    run(gt::task_placed_object_finish::address);
    Events want;
    // The base node is released before the burst's events, and a zero node causes no call to free.
    if (c.node) want.push_back("free " + hex(MANAGER) + " " + hex(NODE));
    if (c.kind == 4) {
      if (c.area == AREA) {
        want.push_back("effect " + hex(OBJECT + 64) + " 0 0.500000");
        want.push_back("tag " + hex(OBJECT));
        want.push_back(burst_sound());
      }
      // Outside the area test on purpose: the marker nodes go back even when the effect and sound
      // are skipped.
      want.push_back("free " + hex(MANAGER) + " 100");
      want.push_back("free " + hex(MANAGER) + " 300");
    }
    EXPECT_EQ(take(), want);
    EXPECT_EQ(psp_load_u8(OBJECT + 20), 0u);
    EXPECT_EQ(psp_load_u8(OBJECT + 320), 0u);
    EXPECT_EQ(psp_load_u32(OBJECT + 132), 0u);
    // The state record starts at +120, so +124 holds its second word, 0x41. Seeing it there shows
    // that more than the first word was copied.
    EXPECT_EQ(psp_load_u32(OBJECT + 124), 0x41u);
    EXPECT_EQ(psp_load_u32(OBJECT + 264), c.kind == 4 ? 0u : 0x100u);
    EXPECT_EQ(psp_load_u32(OBJECT + 296), c.kind == 4 ? 0u : 0x300u);
  }
}

TEST_F(TaskPlacedObjectFinishTest, FinishKeepsTheStateWhenTheRecordIsNull) {
  // With a null record the object keeps the 0x70 state it had before, while a non-null one would
  // replace it.
  set_record(TASK_PLACED_OBJECT_FINISH_FINISHED_RECORD, 0);
  set_record(OBJECT + 120, 0x70);
  psp_store_u8(OBJECT + 13, 0);
  reg(R_A0) = OBJECT;
  run(gt::task_placed_object_finish::address);
  EXPECT_EQ(psp_load_u32(OBJECT + 120), 0x70u);
}

// The kind action by the game's table: the spawn case (and 8 or more) makes the effect in the
// current area and a kind-41 TaskClass2 with the skill flag, then rests with the node at the
// position; the rest case; the call case (virtual +36); the node case.
TEST_F(TaskPlacedObjectFinishTest, KindActionRunsTheSubKindsCase) {
  // Entries 0 to 7 are valid. Entry 8 holds a different case from the default, so if kind 8 read
  // it, the log would show slot36 instead of the spawn.
  psp_store_u32(TASK_PLACED_OBJECT_FINISH_KIND_CASES + 0, CASE_CALL36);
  psp_store_u32(TASK_PLACED_OBJECT_FINISH_KIND_CASES + 4, CASE_NODE);
  psp_store_u32(TASK_PLACED_OBJECT_FINISH_KIND_CASES + 8, CASE_REST);
  for (u32 k = 3; k < 8; ++k) psp_store_u32(TASK_PLACED_OBJECT_FINISH_KIND_CASES + 4 * k, CASE_SPAWN);
  psp_store_u32(TASK_PLACED_OBJECT_FINISH_KIND_CASES + 4 * 8, CASE_CALL36);  // past the table: never read
  // The cases form a chain: spawn goes on to rest, and rest goes on to the node step, so kind 3
  // does all of it, kind 2 the last two and kind 1 the node step alone. Kind 0 stands apart and
  // makes the virtual call. Kind 3 has no node here, so nothing is moved.
  const struct {
    u32 kind, area, node;
    bool spawn, rest, call, moved;
  } cases[] = {{8, AREA, NODE, true, true, false, true},    {9, AREA, NODE, true, true, false, true},    {200, AREA + 1, NODE, true, true, false, true},
               {3, AREA, 0, true, true, false, false},      {2, AREA, NODE, false, true, false, true},
               {0, AREA, NODE, false, false, true, false},  {1, AREA, NODE, false, false, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    psp_store_u8(OBJECT + 13, c.kind);
    psp_store_u16(OBJECT + 24, c.area);
    psp_store_u32(OBJECT + 16, OWNER);
    psp_store_u8(OBJECT + 138, 1);
    psp_store_u32(OBJECT + 132, c.node);
    // The position becomes 5, 6, 7, 8 and the node starts at zero, so a moved node shows all four
    // floats copied. The node's word at +4 starts at 7 and must read 3 after the move.
    for (u32 i = 0; i < 4; ++i) psp_store_float(OBJECT + 64 + 4 * i, 5.0f + i);
    for (u32 i = 0; i < 4; ++i) psp_store_float(NODE + 32 + 4 * i, 0.0f);
    psp_store_u32(NODE + 4, 7);
    set_record(REST_RECORD, 0x50);
    set_record(OBJECT + 120, 0x70);
    reg(R_A0) = OBJECT;
    run(gt::task_placed_object_kind_action::address);
    Events want;
    if (c.spawn) {
      // The effect depends on the area but the spawn does not: kind 200 in AREA + 1 still logs
      // spawn13, with its own area 18 and the skill flag 1 as the last two arguments.
      if (c.area == AREA) want.push_back("effect " + hex(OBJECT + 64) + " 16 2.000000");
      want.push_back("spawn13 " + hex(MANAGER) + " " + hex(OWNER) + " " + hex(OBJECT + 64) + " 41 " + str(c.area) + " 1");
    }
    if (c.call) want.push_back("slot36 " + hex(OBJECT));
    EXPECT_EQ(take(), want);
    EXPECT_EQ(psp_load_u32(OBJECT + 120), c.rest ? 0x50u : 0x70u);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_float(NODE + 32 + 4 * i), c.moved ? 5.0f + i : 0.0f);
    EXPECT_EQ(psp_load_u32(NODE + 4), c.moved ? 3u : 7u);
  }
}

// The burst on its own: a0 the object, whatever s0 holds.
TEST_F(TaskPlacedObjectFinishTest, BurstTakesTheObjectFromA0) {
  psp_store_u32(OBJECT + 260 + 4, 0x100);
  psp_store_u32(OBJECT + 276 + 4, 0x200);
  psp_store_u32(OBJECT + 292 + 4, 0);
  // s0 holds an address other than the object, so a burst that relied on its caller's s0 would log
  // wrong addresses.
  reg(R_S0) = 0x08C40000;
  reg(R_A0) = OBJECT;
  run(gt::task_placed_object_burst::address);
  EXPECT_EQ(take(), (Events{"effect " + hex(OBJECT + 64) + " 0 0.500000", "tag " + hex(OBJECT), burst_sound(),
                            "free " + hex(MANAGER) + " 100", "free " + hex(MANAGER) + " 200"}));
  EXPECT_EQ(psp_load_u32(OBJECT + 264), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 280), 0u);
}

// The retirement leaves the count of the object's group through its count-out method, then the
// default state.
TEST_F(TaskPlacedObjectFinishTest, RetireLeavesTheCount) {
  // Count kinds 1 and 2 choose the methods at +72 and +80. Kinds 0 and 3 call neither, and the
  // reset follows in every case.
  for (u32 counted : {0u, 1u, 2u, 3u}) {
    psp_store_u8(OBJECT + 139, counted);
    psp_store_u32(OBJECT + 16, OWNER);
    reg(R_A0) = OBJECT;
    run(gt::task_placed_object_retire::address);
    Events want;
    if (counted == 1) want.push_back("out_a " + hex(OBJECT) + " " + hex(OWNER));
    if (counted == 2) want.push_back("out_b " + hex(OBJECT) + " " + hex(OWNER));
    want.push_back("reset " + hex(OBJECT));
    EXPECT_EQ(take(), want) << counted;
  }
}

// On the joint: the offset as a row vector times the joint's axes, plus the translation, 50 up;
// w is not written.
TEST_F(TaskPlacedObjectFinishTest, FollowJointPlacesTheObjectOnTheJoint) {
  fake_fn(game::eboot::actor_joint_plus208::address, [this] {
    log("joint " + hex(reg(R_A0)) + " " + hex(reg(R_A1)));
    reg(R_V0) = JOINT;
  });
  // Rows are the x, y and z axes, then the translation. Offset (1, 2, 3) gives x = -2 + 100 = 98,
  // y = 1 + 200 + 50 = 251 and z = 6 + 300 = 306. With rows and columns swapped, x would be 102
  // and y 249, so the matrix catches that mistake.
  const f32 m[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 2, 0, 100, 200, 300, 1};
  for (u32 i = 0; i < 16; ++i) psp_store_float(JOINT + 4 * i, m[i]);
  psp_store_u32(OBJECT + 228, ENTITY);
  // The joint index is a signed halfword: 0xFFFE must reach the lookup as fffffffe, not as 65534.
  psp_store_u16(OBJECT + 256, 0xFFFE);
  psp_store_float(OBJECT + 76, 9.0f);
  const struct {
    f32 ox, oy, oz, x, y, z;
  } cases[] = {{0, 0, 0, 100, 250, 300}, {1, 2, 3, 98, 251, 306}};
  for (const auto& c : cases) {
    psp_store_float(OBJECT + 240, c.ox);
    psp_store_float(OBJECT + 244, c.oy);
    psp_store_float(OBJECT + 248, c.oz);
    reg(R_A0) = OBJECT;
    run(gt::task_placed_object_follow_joint::address);
    EXPECT_EQ(take(), Events{"joint " + hex(ENTITY) + " fffffffe"});
    EXPECT_EQ(psp_load_float(OBJECT + 64), c.x);
    EXPECT_EQ(psp_load_float(OBJECT + 68), c.y);
    EXPECT_EQ(psp_load_float(OBJECT + 72), c.z);
    EXPECT_EQ(psp_load_float(OBJECT + 76), 9.0f);
  }
}

// Only the local player's object counts, in its group with its count kind; counting out wraps.
TEST_F(TaskPlacedObjectFinishTest, CountsPerGroup) {
  // Counting needs the owner's halfword at +486 to equal this byte. With 4 against 1 both counters
  // and the object's count kind stay 0, and with 1 against 1 they change.
  psp_store_u8(STATE + 40, 1);
  psp_store_u16(OWNER + 486, 4);
  reg(R_A0) = OBJECT;
  reg(R_A1) = OWNER;
  run(gt::task_placed_object_count_in_a::address);
  run(gt::task_placed_object_count_in_b::address);
  EXPECT_EQ(psp_load_u8(STATE + 908), 0u);
  EXPECT_EQ(psp_load_u8(STATE + 910), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 139), 0u);
  psp_store_u16(OWNER + 486, 1);
  run(gt::task_placed_object_count_in_a::address);
  EXPECT_EQ(psp_load_u8(STATE + 908), 1u);
  EXPECT_EQ(psp_load_u8(OBJECT + 139), 1u);
  // The second count-in replaces the count kind 1 with 2 but leaves the first counter at 1.
  run(gt::task_placed_object_count_in_b::address);
  EXPECT_EQ(psp_load_u8(STATE + 910), 1u);
  EXPECT_EQ(psp_load_u8(OBJECT + 139), 2u);
  // Two count-outs take the byte from 1 to 0 and then to 0xFF. They work although the count kind
  // is now 2, and the other counter is untouched.
  run(gt::task_placed_object_count_out_a::address);
  run(gt::task_placed_object_count_out_a::address);
  EXPECT_EQ(psp_load_u8(STATE + 908), 0xFFu);
  EXPECT_EQ(psp_load_u8(STATE + 910), 1u);
  run(gt::task_placed_object_count_out_b::address);
  EXPECT_EQ(psp_load_u8(STATE + 910), 0u);
  // Counting out lowers the counter but does not clear the object's count kind.
  EXPECT_EQ(psp_load_u8(OBJECT + 139), 2u);
}

}  // namespace
