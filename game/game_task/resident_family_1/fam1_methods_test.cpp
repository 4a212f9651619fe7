/*
 * These tests run the family-1 routines on emulated memory with the game functions they call
 * replaced by logged fakes. A test stores actor fields at raw offsets, starts the routine through
 * call_with, then compares the recorded calls, the returned register and the changed memory with a
 * table of cases. The fakes share the fixture's answer and crossed values, which must be set
 * before the call because they are read while the routine runs. A second fixture builds on the
 * first and adds a model's part list and part records for the alpha tests.
 */
#include <set>
#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;

namespace {

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 VTABLE = 0x08C10000;
constexpr u32 SETTER = 0x08C18000;  // the class's action setter, faked
constexpr u32 GAME_STATE = 0x08B40000;
constexpr u32 MANAGER = 0x08B60000;  // the task-object manager

// A call as the expectations name it: the callee, a0-a3, f12 and f13 of its entry in call_log.
struct Call {
  // Expectations fill these fields by position, so their order has to match the initialiser lists
  // in the tests and the copy made in log().
  u32 fn, a0, a1, a2, a3;
  f32 f12, f13;
  bool operator==(const Call&) const = default;
};

class Fam1MethodsTest : public TaskCoreTest {
 protected:
  // Looked up by exact float equality, which holds because the frames used here are whole numbers.
  std::set<f32> crossed;  // the frames the window test finds passed
  // Returned as a full 32-bit v0, so a row can set bits above the low byte to check how much of it
  // the routine reads.
  u32 answer = 0;         // the byte test and the list query
  // Copied inside the fake, because the vector lies in the running routine's stack frame and may
  // be overwritten once that frame is released.
  f32 vector_seen[3] = {};

  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(ACTOR, VTABLE);
    // The actor's first word leads to this table, so an action change called through the slot at
    // +136 lands on the logged fake.
    psp_store_u32(VTABLE + 136, SETTER);
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x09C18FD0, MANAGER);
    for (const u32 fn : std::initializer_list<u32>{
             SETTER, gt::behaviour_call_by_state_phase::address, gt::spawn_task_object_16::address,
             gt::actor_base_destructor::address, ge::object_delete_noop::address,
             gs::spawn_class0d_at_entity_unit_b::address, gs::spawn_class18::address}) {
      fake_logged(fn);
    }
    // The distinctive result shows that the attach routine hands its callee's v0 back to its own
    // caller.
    fake_logged(gs::spawn_class01_on_entity::address, "", [this] {
      reg(R_V0) = 0x1234;
    });
    fake_logged(gs::spawn_class06_at_position::address, "", [this] {
      for (u32 i = 0; i < 3; ++i) vector_seen[i] = psp_load_float(reg(R_A3) + 4 * i);
    });
    fake_logged(ge::animation_frame_window_test::address, "", [this] {
      reg(R_V0) = crossed.count(guest_regs.f[12]) ? 1 : 0;
    });
    for (const u32 fn : {u32{gt::actor_test_bytes_1520_1522::address}, u32{gt::actor_near_listed_actor_test::address}}) {
      fake_logged(fn, "", [this] {
        reg(R_V0) = answer;
      });
    }
  }
  std::vector<Call> log() const {
    std::vector<Call> out;
    for (const guest_call& c : call_log) out.push_back({c.fn, c.a[0], c.a[1], c.a[2], c.a[3], c.f[0], c.f[1]});
    return out;
  }
  // Clearing the log first makes each row's expectations stand alone. The stack check catches a
  // routine that does not release the frame it opened.
  void call_with(u32 fn, u32 a0, u32 a1 = 0, u32 a2 = 0) {
    call_log.clear();
    reg(R_A0) = a0;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    run(fn);
    EXPECT_EQ(reg(R_SP), STACK_TOP);
  }
  static Call window(f32 f) { return {ge::animation_frame_window_test::address, ACTOR + 128, 0, 0, 0, f, 0}; }
  static Call linked(u32 a1, u32 a2) { return {gs::spawn_class0d_at_entity_unit_b::address, ACTOR, a1, a2, 0, 0, 0}; }
  // Compares function, a0 and the arguments named in `args` (1: a1, 2: a2, 4: a3, 8: f12, 16: f13).
  void expect_calls(const std::vector<std::pair<Call, u32>>& expected) {
    // The size is asserted first because the loop indexes log() by the expected count. A failed
    // assertion leaves only this helper; the calling test goes on with its next row.
    ASSERT_EQ(log().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      // The callee and a0 are compared for each entry; other registers count only when their bit
      // is set, since the routine may leave unrelated values in them.
      const auto& [e, args] = expected[i];
      EXPECT_EQ(log()[i].fn, e.fn) << i;
      EXPECT_EQ(log()[i].a0, e.a0) << i;
      if (args & 1) {
        EXPECT_EQ(log()[i].a1, e.a1) << i;
      }
      if (args & 2) {
        EXPECT_EQ(log()[i].a2, e.a2) << i;
      }
      if (args & 4) {
        EXPECT_EQ(log()[i].a3, e.a3) << i;
      }
      if (args & 8) {
        EXPECT_EQ(log()[i].f12, e.f12) << i;
      }
      if (args & 16) {
        EXPECT_EQ(log()[i].f13, e.f13) << i;
      }
    }
  }
};

constexpr u32 A1 = 1, A2 = 2, A3 = 4, F12 = 8, F13 = 16;

TEST_F(Fam1MethodsTest, AttachPassesModeOnAndEmptyMethodsChangeNothing) {
  // The incoming a1 of 0x77 must be replaced by 0, while a2 reaches the callee unchanged.
  call_with(gt::fam1_attach_class01::address, ACTOR, 0x77, 0x55);
  expect_calls({{{gs::spawn_class01_on_entity::address, ACTOR, 0, 0x55, 0, 0, 0}, A1 | A2}});
  EXPECT_EQ(reg(R_V0), 0x1234u);
  // Each word gets a value derived from its own address, so a stray write or a copy from one word
  // to another shows up.
  for (u32 a = ACTOR; a < ACTOR + 2080; a += 4) psp_store_u32(a, a ^ 0x5A5A5A5A);
  for (const u32 fn : {u32{gt::fam1_no_frame_event::address}, u32{gt::fam1_empty_method::address}}) {
    call_with(fn, ACTOR);
    EXPECT_TRUE(log().empty());
    for (u32 a = ACTOR; a < ACTOR + 2080; a += 4) ASSERT_EQ(psp_load_u32(a), a ^ 0x5A5A5A5A) << fn;
  }
}

TEST_F(Fam1MethodsTest, MotionFrameEventsFireOnTheirMotionsFrames) {
  struct Row {
    u16 motion;
    std::set<f32> crossed;
    std::vector<std::pair<Call, u32>> calls;
  };
  const Call task16 = {gt::spawn_task_object_16::address, MANAGER, ACTOR, 2, 0, 0, 0};
  const Call phase = {gt::behaviour_call_by_state_phase::address, ACTOR, 15, 0x09BDA8D0, 0, 1.0f, 0};
  // Motion 1023 tests frame 32 and then frame 22 whatever the first answer is, so either event can
  // fire alone. The other windowed motions ask only for their own frame: 1003 with frame 14 passed
  // still asks for 18 and spawns nothing.
  const std::vector<Row> rows = {
      {1044, {}, {{phase, A1 | A2 | F12}}},
      {1023, {}, {{window(32.0f), A1 | F12}, {window(22.0f), A1 | F12}}},
      {1023, {32.0f}, {{window(32.0f), A1 | F12}, {task16, A1 | A2}, {window(22.0f), A1 | F12}}},
      {1023, {22.0f}, {{window(32.0f), A1 | F12}, {window(22.0f), A1 | F12}, {linked(27, 0), A1 | A2}}},
      {1023, {22.0f, 32.0f},
       {{window(32.0f), A1 | F12}, {task16, A1 | A2}, {window(22.0f), A1 | F12}, {linked(27, 0), A1 | A2}}},
      {1010, {14.0f}, {{window(14.0f), A1 | F12}, {linked(1, 0), A1 | A2}}},
      {1009, {14.0f}, {{window(14.0f), A1 | F12}, {linked(1, 0), A1 | A2}}},
      {1008, {12.0f}, {{window(12.0f), A1 | F12}, {linked(1, 0), A1 | A2}}},
      {1004, {20.0f}, {{window(20.0f), A1 | F12}, {linked(1, 0), A1 | A2}}},
      {1003, {18.0f}, {{window(18.0f), A1 | F12}, {linked(1, 0), A1 | A2}}},
      {1010, {12.0f, 18.0f, 20.0f}, {{window(14.0f), A1 | F12}}},
      {1003, {14.0f}, {{window(18.0f), A1 | F12}}},
      {1000, {14.0f, 18.0f}, {}},
      {1005, {14.0f}, {}},
      {1045, {}, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.motion);
    psp_store_u16(ACTOR + 804, r.motion);
    crossed = r.crossed;
    call_with(gt::fam1_motion_frame_events::address, ACTOR);
    expect_calls(r.calls);
  }
}

TEST_F(Fam1MethodsTest, EmitterFiresOnEverySixtiethCounterValue) {
  // 65520 is 60 x 1092, the largest multiple that fits 16 bits; read as signed it would be -16 and
  // not fire. 65535 leaves a remainder of 15.
  for (const u32 counter : {0u, 60u, 120u, 65520u, 1u, 59u, 61u, 65535u}) {
    SCOPED_TRACE(counter);
    psp_store_u16(GAME_STATE + 28, counter);
    call_with(gt::fam1_emit_every_60_frames::address, ACTOR);
    if (counter % 60 != 0) {
      EXPECT_TRUE(log().empty());
      continue;
    }
    // The expected a3 fixes the routine's stack layout: a 32-byte frame with the vector at +16.
    // Changing that frame means changing this value.
    expect_calls({{{gs::spawn_class06_at_position::address, ACTOR, 3, 14, STACK_TOP - 32 + 16, 1.2f, 0},
                   A1 | A2 | A3 | F12}});
    EXPECT_EQ(vector_seen[0], 0.0f);
    EXPECT_EQ(vector_seen[1], 20.0f);
    EXPECT_EQ(vector_seen[2], 0.0f);
  }
}

TEST_F(Fam1MethodsTest, ReactionSpawnsItsEffectAndEntersGroupFourWhenFree) {
  constexpr u32 KIND = 7;
  psp_store_u8(ACTOR + 488, KIND);
  // The halfword is copied unchanged to the actor's +1220 but reaches the effect spawn
  // sign-extended, as 0xFFFFFFF0.
  psp_store_u16(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND + ACTOR_KIND_PARAMS_HOLD_TIME, 0xFFF0);  // -16
  struct Row {
    u32 controlled, bytes_answer, gauge, ground;
    bool enters;
    u32 action;
  };
  // Entry needs a nonzero control byte, a zero low byte in the query's answer (0x100 passes) and
  // bit 3 of the gauge byte clear (0xF7 passes, 0x08 and 0xFF do not). Ground value 2 selects
  // action 1; 0 and 1 select action 5.
  const Row rows[] = {
      {1, 0, 0, 2, true, 1},   {1, 0, 0, 0, true, 5},     {1, 0, 0xF7, 1, true, 5}, {1, 0x100, 0, 2, true, 1},
      {0, 0, 0, 2, false, 0},  {1, 1, 0, 2, false, 0},    {1, 0, 0x08, 2, false, 0}, {1, 0, 0xFF, 0, false, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.controlled * 1000 + r.bytes_answer * 100 + r.gauge);
    psp_store_u8(ACTOR + 1755, r.controlled);
    psp_store_u8(ACTOR + 1314, r.gauge);
    psp_store_u8(ACTOR + 640, r.ground);
    psp_store_u8(ACTOR + 1205, 3);
    psp_store_u8(ACTOR + 1206, 0);
    psp_store_u16(ACTOR + 1220, 0);
    answer = r.bytes_answer;
    call_with(gt::fam1_react_enter_group4::address, ACTOR);
    EXPECT_EQ(psp_load_u8(ACTOR + 1206), 10u);
    EXPECT_EQ(psp_load_u16(ACTOR + 1220), 0xFFF0u);
    std::vector<std::pair<Call, u32>> calls = {
        {{gs::spawn_class18::address, ACTOR, 2, 14, 0xFFFFFFF0, 50.0f, 1.0f}, A1 | A2 | A3 | F12 | F13}};
    // The query is expected even in the rows where the gauge byte then blocks entry, so it comes
    // before that test; without control it is not made.
    if (r.controlled) calls.push_back({{gt::actor_test_bytes_1520_1522::address, ACTOR, 0, 0, 0, 0, 0}, 0});
    if (r.enters) calls.push_back({{SETTER, ACTOR, 4, r.action, 2, 0, 0}, A1 | A2 | A3});
    expect_calls(calls);
    // The seeded 3 must survive when the group is not entered, and become 0 when it is.
    EXPECT_EQ(psp_load_u8(ACTOR + 1205), r.enters ? 0u : 3u);
  }
}

TEST_F(Fam1MethodsTest, ListQueryAsksOnlyForSelectorOne) {
  psp_store_float(ACTOR + 1616, 321.5f);
  struct Row {
    u32 selector, answer, result;
    bool asks;
  };
  // Only the low byte counts on both sides: selector 0x301 asks and 0x100 does not, while answer
  // 0x201 gives 1. An answer of 2 gives 0, so the test is for equality with 1, not for nonzero.
  const Row rows[] = {{1, 1, 1, true},     {0x301, 1, 1, true}, {1, 0x201, 1, true}, {1, 0, 0, true},
                      {1, 2, 0, true},     {0, 1, 0, false},    {2, 1, 0, false},    {0x100, 1, 0, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.selector);
    answer = r.answer;
    // A stale nonzero v0 shows that the routine writes its 0 even when it makes no query.
    reg(R_V0) = 0x55;
    call_with(gt::fam1_listed_actor_near::address, ACTOR, r.selector);
    EXPECT_EQ(reg(R_V0), r.result);
    if (r.asks) {
      expect_calls({{{gt::actor_near_listed_actor_test::address, ACTOR, 1, 1, 0, 321.5f, 0}, A1 | A2 | F12}});
    } else {
      EXPECT_TRUE(log().empty());
    }
  }
}

TEST_F(Fam1MethodsTest, DestroyStoresTheClassTableAndDeletesForPositiveFlags) {
  // A null actor returns 0 and reaches neither the base destructor nor the delete.
  call_with(gt::fam1_destroy::address, 0, 1);
  EXPECT_TRUE(log().empty());
  EXPECT_EQ(reg(R_V0), 0u);
  // The flags are judged as a signed low halfword: 0x8000 and 0xFFFF are negative and 0x10000 is
  // zero, so none deletes, while 0xFFFF0002 counts as 2 and does.
  for (const auto& [flags, deletes] : {std::pair<u32, bool>{0, false}, {0xFFFF, false}, {0x10000, false},
                                       {0x8000, false}, {1, true}, {0x7FFF, true}, {0xFFFF0002, true}}) {
    SCOPED_TRACE(flags);
    // Cleared for each row, so a table address left by the row before cannot satisfy the check.
    psp_store_u32(ACTOR, 0);
    call_with(gt::fam1_destroy::address, ACTOR, flags);
    EXPECT_EQ(psp_load_u32(ACTOR), 0x089BC65Cu);
    std::vector<std::pair<Call, u32>> calls = {{{gt::actor_base_destructor::address, ACTOR, 0, 0, 0, 0, 0}, A1}};
    if (deletes) calls.push_back({{ge::object_delete_noop::address, ACTOR, 0, 0, 0, 0, 0}, 0});
    expect_calls(calls);
    EXPECT_EQ(reg(R_V0), ACTOR);
  }
}

class Fam1PartAlphaTest : public Fam1MethodsTest {
 protected:
  static constexpr u32 MODEL = 0x08D00000, LIST = 0x08D10000, PARTS = 0x08D20000;
  static constexpr u32 KEEP2 = 0x09b0e540, KEEP1 = 0x09b0e56c, KEEP3 = 0x09b0e598, KEEP0 = 0x09b0e5c4;
  u32 parts_in_group = 12;

  void SetUp() override {
    Fam1MethodsTest::SetUp();
    psp_store_u32(ACTOR + 80, MODEL);
    psp_store_u32(ACTOR + 88, PARTS);
    for (u32 i = 0; i < 16; ++i) psp_store_u8(LIST + i, 15 - i);  // position i is part 15 - i
    // Indexed by the counter modulo 98; the digit in each KEEP name is the list position that
    // stays visible. Phases 8 to 97 lie past the table and keep position 0.
    const u32 cases[8] = {KEEP1, KEEP3, KEEP0, KEEP2, KEEP2, KEEP1, KEEP3, KEEP0};
    for (u32 p = 0; p < 8; ++p) psp_store_u32(CYCLE_CASES + 4 * p, cases[p]);
    fake_logged(ge::model_record_byte16::address, "", [this] {
      // The extra bit lies above the low byte, so a routine that used the whole register would see
      // 268 parts instead of 12.
      reg(R_V0) = parts_in_group | 0x100;  // a byte
    });
    fake_logged(ge::model_part_slot_ptr::address, "", [this] {
      reg(R_V0) = LIST;
    });
  }
  // Goes through the reversed list: position 0 is part 15, whose alpha is at PARTS + 243. A
  // routine that took positions for part numbers would change the wrong records.
  u32 alpha_at(u32 position) const { return psp_load_u8(PARTS + 16 * (15 - position) + 3); }
  void run_alpha(u32 group) {
    // The 0x77 fill marks untouched bytes, which tells a part that was skipped from one hidden
    // with alpha 0.
    for (u32 i = 0; i < 16; ++i) psp_store_u32(PARTS + 16 * i, 0x77777777);
    call_with(gt::fam1_update_part_alpha::address, ACTOR, group);
  }
};

TEST_F(Fam1PartAlphaTest, OneOfTheFirstFourKeepsTheAlphaOnTheCycle) {
  psp_store_u8(ACTOR + 560, 200);
  struct Row {
    u32 counter, departed;
    u16 motion;
    u32 kept;
    bool tenth_shown;
  };
  // A nonzero departed byte overrides the cycle: counter 1 would keep position 3, yet the row
  // expects 1. The tenth part shows for motions 1040 and 1045 but not for 1041 or 1000.
  const Row rows[] = {
      {0, 0, 1000, 1, false},   {98 * 3 + 1, 0, 1040, 3, true}, {2, 0, 1045, 0, true},  {3, 0, 1041, 2, false},
      {7, 0, 1000, 0, false},   {8, 0, 1000, 0, false},         {97, 0, 1040, 0, true}, {98 + 5, 0, 1000, 1, false},
      {1, 1, 1000, 1, false},   {0xFFFF, 2, 1000, 1, false},    {0xFFFF, 0, 1000, 0, false},  // 65535 mod 98 = 71
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.counter);
    psp_store_u16(GAME_STATE + 28, r.counter);
    psp_store_u8(ACTOR + 2066, r.departed);
    psp_store_u16(ACTOR + 804, r.motion);
    run_alpha(0xFFFF);  // group -1, passed on sign-extended
    ASSERT_EQ(log().size(), 2u);
    EXPECT_EQ(log()[0].a0, MODEL);
    EXPECT_EQ(log()[0].a1, 0xFFFFFFFFu);
    EXPECT_EQ(log()[1].a0, MODEL);
    EXPECT_EQ(log()[1].a1, 0xFFFFFFFFu);
    EXPECT_EQ(log()[1].a2, 0u);
    for (u32 i = 0; i < 12; ++i) {
      SCOPED_TRACE(i);
      // Position 5 is hidden in every row, whatever the counter or the motion.
      bool hidden = i == 5 || (i < 4 && i != r.kept) || (i == 9 && !r.tenth_shown);
      EXPECT_EQ(alpha_at(i), hidden ? 0u : 200u);
      EXPECT_EQ(psp_load_u8(PARTS + 16 * (15 - i)), 0x77u);  // only byte 3 is written
    }
    for (u32 i = 12; i < 16; ++i) EXPECT_EQ(alpha_at(i), 0x77u) << i;
  }
}

TEST_F(Fam1PartAlphaTest, ShortGroupsStopAtTheirCount) {
  psp_store_u8(ACTOR + 560, 90);
  psp_store_u16(GAME_STATE + 28, 50);  // keeps position 0
  // The counts fall on both sides of the special positions: 5 leaves position 5 unwritten and 6
  // hides it, 9 and 10 do the same for position 9, and 0 must write nothing.
  for (const u32 n : {0u, 1u, 5u, 6u, 9u, 10u}) {
    SCOPED_TRACE(n);
    parts_in_group = n;
    run_alpha(3);
    for (u32 i = 0; i < 16; ++i) {
      const bool hidden = i == 5 || (i >= 1 && i <= 3) || i == 9;
      EXPECT_EQ(alpha_at(i), i >= n ? 0x77u : hidden ? 0u : 90u) << i;
    }
  }
}

}  // namespace
