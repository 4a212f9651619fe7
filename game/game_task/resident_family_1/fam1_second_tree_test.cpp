/*
 * Runs family 1's scripted dispatcher, its exit routine and the small resident methods on a
 * made-up actor, and compares the calls, registers and memory they leave. The base fixture gives
 * the actor a vtable whose action-change slot (+136) holds a logged fake, and replaces the
 * scripted routines with logged fakes too. The derived fixture adds fakes for the spawners, the
 * base destructor, the delete and the byte test. A case writes actor fields, runs a routine by
 * address and reads call_log, which must be emptied before a run whose calls are counted.
 */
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

class Fam1SecondTreeTest : public TaskCoreTest {
 protected:
  // Indexed by case entry, not by action: entry c belongs to address 0x09b02ce4 + 16 * c. The
  // zeros at 3 and 4 are the two empty actions, which are not faked and so log nothing.
  const u32 routines[11] = {gt::scripted_motion61_action::address,       gt::scripted_motion63_slide_action::address,
                            gt::scripted_motion64_watch_action::address, 0,
                            0,                                           gt::scripted_fixed_place_action::address,
                            gt::scripted_wait_flag323_action::address,   gt::scripted_flag348_sequence_action::address,
                            gt::scripted_scene_variant_dispatch::address, gt::scripted_scene_a_dispatch::address,
                            gt::scripted_scene_b_dispatch::address};

  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(ACTOR, VTABLE);
    psp_store_u32(VTABLE + 136, SETTER);
    fake_logged(SETTER);
    for (const u32 fn : routines) {
      if (fn != 0) fake_logged(fn);
    }
  }
  void call_with(u32 fn) {
    call_log.clear();
    reg(R_A0) = ACTOR;
    run(fn);
    EXPECT_EQ(reg(R_SP), STACK_TOP);
  }
};

TEST_F(Fam1SecondTreeTest, DispatcherRunsTheRoutineTheTableNames) {
  // Filled backwards, so action a lands on case 10 - a: action 0 reaches 0x09b02d84 and action 10
  // reaches 0x09b02ce4. A dispatcher that went by the action number instead of the table would
  // call the wrong routine.
  for (u32 a = 0; a < 11; ++a) psp_store_u32(SCRIPTED_CASES + 4 * a, 0x09b02ce4 + 16 * (10 - a));
  // A valid case entry just past the table, so a bound that let action 11 through would show up as
  // a logged call.
  psp_store_u32(SCRIPTED_CASES + 44, 0x09b02ce4);
  // Values derived from the address expose a stray store by the dispatcher or by an empty action.
  for (u32 a = ACTOR + 4; a < ACTOR + 2048; a += 4) psp_store_u32(a, a * 5);
  for (u32 action = 0; action < 13; ++action) {
    SCOPED_TRACE(action);
    psp_store_u8(ACTOR + 665, action);
    call_with(gt::scripted_action_dispatch::address);
    // Wraps for actions 11 and 12, so the action has to be tested before c is used as an index.
    const u32 c = 10 - action;
    if (action >= 11 || routines[c] == 0) {
      EXPECT_TRUE(call_log.empty());
    } else {
      ASSERT_EQ(call_log.size(), 1u);
      EXPECT_EQ(call_log[0].fn, routines[c]);
      EXPECT_EQ(call_log[0].a[0], ACTOR);
      EXPECT_EQ(call_log[0].a[1], SCRIPTED_CASES);
    }
    for (u32 a = ACTOR + 4; a < ACTOR + 2048; a += 4) {
      // This word holds byte 665, which the loop itself rewrites.
      if (a == ACTOR + 664) continue;
      ASSERT_EQ(psp_load_u32(a), a * 5) << a;
    }
  }
}

TEST_F(Fam1SecondTreeTest, ExitRestsInThirteenAfterFiveActions) {
  struct Row {
    u32 group, action, rest;
  };
  // The first five pairs rest in 13. The others share a group or an action number with them, such
  // as (0, 6) and (1, 10), so looking at one half of the pair is not enough.
  const Row rows[] = {{0, 10, 13}, {0, 13, 13}, {1, 6, 13}, {1, 7, 13}, {3, 2, 13}, {1, 8, 1}, {3, 3, 1},
                      {0, 1, 1},   {2, 2, 1},   {0, 6, 1},  {1, 10, 1}, {3, 6, 1},  {5, 2, 1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.group * 100 + r.action);
    psp_store_u8(ACTOR + 664, r.group);
    psp_store_u8(ACTOR + 665, r.action);
    psp_store_u8(ACTOR + 1205, 0);
    psp_store_u8(ACTOR + 640, 2);
    call_with(gt::actor_enter_action_0_1_or_0_13::address);
    ASSERT_EQ(call_log.size(), 1u);
    EXPECT_EQ(call_log[0].fn, SETTER);
    EXPECT_EQ(call_log[0].a[0], ACTOR);
    EXPECT_EQ(call_log[0].a[1], 0u);
    EXPECT_EQ(call_log[0].a[2], r.rest);
    EXPECT_EQ(call_log[0].a[3], 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1205), 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);
  }
}

class ResidentMethodsTest : public Fam1SecondTreeTest {
 protected:
  u32 answer = 0;
  // Copied while the fake runs, because the vector lives in the effect's own stack frame and is
  // gone once that returns.
  f32 vector_seen[3] = {};
  void SetUp() override {
    Fam1SecondTreeTest::SetUp();
    psp_store_u32(0x089CC438, 0x08B40000);
    for (const u32 fn : std::initializer_list<u32>{gt::actor_base_destructor::address, ge::object_delete_noop::address,
                                                    gs::spawn_class18::address}) {
      fake_logged(fn);
    }
    fake_logged(gs::spawn_class01_on_entity::address, "", [this] {
      reg(R_V0) = 0x77;
    });
    fake_logged(gs::spawn_class06_at_position::address, "", [this] {
      for (u32 i = 0; i < 3; ++i) vector_seen[i] = psp_load_float(reg(R_A3) + 4 * i);
    });
    fake_logged(gt::actor_test_bytes_1520_1522::address, "", [this] {
      reg(R_V0) = answer;
    });
  }
};

TEST_F(ResidentMethodsTest, DestructorNoopAndClass01) {
  call_log.clear();
  // A null actor must give 0 and no call, even though flag 1 asks for the delete.
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  run(gt::resident_actor_family1_destructor::address);
  EXPECT_TRUE(call_log.empty());
  EXPECT_EQ(reg(R_V0), 0u);
  // 0x10000 has a low half of 0 and 0xFFFF is -1 as a signed 16-bit number; neither deletes, while
  // 1 adds a second call after the base destructor.
  for (const auto& [flags, deletes] : {std::pair<u32, bool>{0x10000, false}, {0xFFFF, false}, {1, true}}) {
    call_log.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = flags;
    run(gt::resident_actor_family1_destructor::address);
    // The base destructor is a fake here, so this vtable must come from the destructor under test.
    EXPECT_EQ(psp_load_u32(ACTOR), 0x089BC560u);
    EXPECT_EQ(call_log.size(), deletes ? 2u : 1u);
    EXPECT_EQ(call_log[0].fn, gt::actor_base_destructor::address);
    EXPECT_EQ(call_log[0].a[1], 0u);
    EXPECT_EQ(reg(R_V0), ACTOR);
    psp_store_u32(ACTOR, VTABLE);
  }
  for (u32 a = ACTOR; a < ACTOR + 64; a += 4) psp_store_u32(a + 1024, a);
  call_with(gt::actor_noop_method::address);
  EXPECT_TRUE(call_log.empty());
  call_log.clear();
  reg(R_A0) = ACTOR;
  // The 9 must be replaced by type 0, while the 4 in a2 and the fake's 0x77 in v0 pass through.
  reg(R_A1) = 9;
  reg(R_A2) = 4;
  run(gt::actor_spawn_class01_type0::address);
  ASSERT_EQ(call_log.size(), 1u);
  EXPECT_EQ(call_log[0].a[1], 0u);
  EXPECT_EQ(call_log[0].a[2], 4u);
  EXPECT_EQ(reg(R_V0), 0x77u);
}

TEST_F(ResidentMethodsTest, PeriodicEffectOnEverySixtiethValue) {
  // 65520 is 60 * 1092 and fires; 65535 leaves a remainder of 15 and does not.
  for (const u32 counter : {0u, 60u, 1u, 59u, 65520u, 65535u}) {
    SCOPED_TRACE(counter);
    psp_store_u16(0x08B40000 + 28, counter);
    call_with(gt::actor_periodic_class06_effect::address);
    if (counter % 60 != 0) {
      EXPECT_TRUE(call_log.empty());
      continue;
    }
    ASSERT_EQ(call_log.size(), 1u);
    EXPECT_EQ(call_log[0].a[1], 3u);
    EXPECT_EQ(call_log[0].a[2], 15u);
    EXPECT_EQ(call_log[0].a[3], STACK_TOP - 32 + 16);
    EXPECT_EQ(call_log[0].f[0], 1.2f);
    EXPECT_EQ(vector_seen[0], 0.0f);
    EXPECT_EQ(vector_seen[1], 50.0f);
    EXPECT_EQ(vector_seen[2], 0.0f);
  }
}

TEST_F(ResidentMethodsTest, ReactionSpawnsThenEntersFourFiveWhenFree) {
  struct Row {
    u32 kind, controlled, bytes, gauge;
    u16 motion;
    bool tests, clears, enters;
    f32 size;
  };
  // The three flags say how far the reaction gets. An uncontrolled actor stops before the byte
  // test; 0x101 stops right after it, because the low byte alone is compared with 1; gauge bit
  // 0x08 stops before the end flag is cleared, motions 1063 and 1064 after that. The last row uses
  // near misses, byte 2, gauge 0xF7 and motion 1065, and goes through.
  const Row rows[] = {
      {70, 1, 0, 0, 1000, true, true, true, 100.0f},  {71, 1, 0, 0, 1000, true, true, true, 50.0f},
      {71, 0, 0, 0, 1000, false, false, false, 50.0f}, {71, 1, 0x101, 0, 1000, true, false, false, 50.0f},
      {71, 1, 0, 0x08, 1000, true, false, false, 50.0f}, {71, 1, 0, 0, 1063, true, true, false, 50.0f},
      {71, 1, 0, 0, 1064, true, true, false, 50.0f},   {71, 1, 2, 0xF7, 1065, true, true, true, 50.0f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.kind * 1000 + r.motion);
    psp_store_u8(ACTOR + 488, r.kind);
    // A hold time with its top bit set is stored as 0xFFFE but reaches the spawner sign-extended,
    // as 0xFFFFFFFE.
    psp_store_u16(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * r.kind + ACTOR_KIND_PARAMS_HOLD_TIME, 0xFFFE);
    psp_store_u8(ACTOR + 1755, r.controlled);
    psp_store_u8(ACTOR + 1314, r.gauge);
    psp_store_u16(ACTOR + 804, r.motion);
    // 7 tells a flag left alone from one cleared to 0.
    psp_store_u8(ACTOR + 1205, 7);
    answer = r.bytes;
    call_with(gt::actor_spawn_class18_enter_action_4_5::address);
    EXPECT_EQ(psp_load_u8(ACTOR + 1206), 10u);
    EXPECT_EQ(psp_load_u16(ACTOR + 1220), 0xFFFEu);
    ASSERT_FALSE(call_log.empty());
    EXPECT_EQ(call_log[0].fn, gs::spawn_class18::address);
    EXPECT_EQ(call_log[0].a[1], 2u);
    EXPECT_EQ(call_log[0].a[2], 15u);
    EXPECT_EQ(call_log[0].a[3], 0xFFFFFFFEu);
    EXPECT_EQ(call_log[0].f[0], r.size);
    EXPECT_EQ(call_log[0].f[1], 1.5f);
    EXPECT_EQ(call_log.size(), 1u + (r.tests ? 1 : 0) + (r.enters ? 1 : 0));
    if (r.enters) {
      EXPECT_EQ(call_log.back().fn, SETTER);
      EXPECT_EQ(call_log.back().a[1], 4u);
      EXPECT_EQ(call_log.back().a[2], 5u);
      EXPECT_EQ(call_log.back().a[3], 0u);
    }
    EXPECT_EQ(psp_load_u8(ACTOR + 1205), r.clears ? 0u : 7u);
  }
}

TEST_F(ResidentMethodsTest, StateQueryAnswersItsThreeQuestions) {
  psp_store_u8(ACTOR + 2017, 0x5A);
  for (const auto& [motion, playing] : {std::pair<u16, u32>{1063, 1}, {1064, 1}, {1062, 0}, {1065, 0}}) {
    psp_store_u16(ACTOR + 804, motion);
    reg(R_A0) = ACTOR;
    reg(R_A1) = 0x302;  // the low byte: question 2
    run(gt::actor_state_query::address);
    EXPECT_EQ(reg(R_V0), playing);
  }
  reg(R_A0) = ACTOR;
  reg(R_A1) = 1;
  run(gt::actor_state_query::address);
  EXPECT_EQ(reg(R_V0), 0x5Au);
  reg(R_A1) = 3;
  run(gt::actor_state_query::address);
  EXPECT_EQ(reg(R_V0), 0u);
  struct Row {
    u16 id, alias_present, alias;
    u8 variant;
    u32 cls;
  };
  // Area 112 answers 3 with a nonzero stage variant and 1 without. When the present word is set,
  // the alias is classed in place of the id: 40 answers 2 through 33, and 500 answers 3 through
  // 112.
  const Row rows[] = {{112, 0, 0, 1, 3}, {112, 0, 0, 0, 1}, {33, 0, 0, 0, 2},   {254, 0, 0, 0, 1}, {34, 0, 0, 0, 1},
                      {35, 0, 0, 0, 0},  {40, 1, 33, 0, 2}, {40, 1, 0xFFFF, 0, 0}, {93, 0, 99, 0, 1}, {0xFFFF, 0, 0, 0, 0},
                      {500, 1, 112, 1, 3}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.id);
    psp_store_u16(ACTOR + 666, r.id);
    // 0xFFFF gets no entry in the two tables indexed by id; a store for it would land almost 128
    // KB past their start.
    if (r.id != 0xFFFF) {
      psp_store_u16(0x09CE5008 + 2 * r.id, r.alias_present);
      psp_store_u16(0x09CE5220 + 2 * r.id, r.alias);
    }
    psp_store_u8(ACTOR + 1170, r.variant);
    reg(R_A0) = ACTOR;
    // The low byte is 0, so this is question 0 despite the bit above it.
    reg(R_A1) = 0x100;
    run(gt::actor_state_query::address);
    EXPECT_EQ(reg(R_V0), r.cls);
  }
}

}  // namespace
