// The common frame of the task's managed-object classes: constructors and deleting destructors
// with their class tables, the spawn routines (owner test, factory failure, fields, the append to
// the manager's list) and the emitters' start routines.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "game/game_task/task_core/effect_test_fixture.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Runs the constructors, destructors, spawn routines and start routines of the six effect classes
// against faked callees, then compares the ordered trace of calls with the guest memory left
// behind. The fakes for the base class and the factories write nothing into the object, so a field
// that changed was stored by the routine under test. Tests steer the fakes through the members
// in_area, draw_flags and made, and a test that changes them inside a loop must put them back
// before the next case. run_object starts from an empty trace, while tests that set registers and
// use run clear it themselves.
class TaskEffectsTest : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    // Each row gives a callee, its name in the trace, how many argument registers to print and,
    // where there is one, the variable that supplies the result.
    trace_calls({
        {gs::managed_object_construct::address, "construct", 1},
        {gs::managed_object_destruct::address, "destruct", 2},
        {gs::managed_object_delete::address, "delete", 1},
        {gs::managed_object_init::address, "init", 1},
        {eb::actor_id666_matches_record::address, "in_area", 1, &in_area},
        {eb::model_draw_flags::address, "draw_flags", 1, &draw_flags},
        {gt::actor_request_sound::address, "sound", 7},
    });
    // The six factories share one fake, so the trace prints the factory's address to tell them
    // apart. It prints just the low byte of a1, since the kind passed there is a byte.
    for (const u32 f : std::initializer_list<u32>{gs::new_managed_class33::address, gs::new_managed_class35::address,
                                                   gs::new_managed_class3a::address, gs::new_managed_class3b::address,
                                                   gs::new_managed_class44::address, gs::new_managed_class48::address})
      fake_fn(f, [this, f] {
        trace.push_back("factory " + n(f) + " " + n(reg(R_A0)) + " " + n(reg(R_A1) & 0xFF));
        reg(R_V0) = made;
      });
    // The owner's kind. It shows up as the factory's second argument and as the index into the
    // per-kind tables, which is why later tests write at entry 80.
    psp_store_u8(OWNER + 488, 80);
  }
  u32 in_area = 1, draw_flags = 0x33, made = OBJECT;
};

TEST_F(TaskEffectsTest, ConstructorsStoreTheirTable) {
  // The class tables are 40 bytes apart, so a routine wired to its neighbour's table fails here.
  const u32 cases[][2] = {{gt::burst_emitter_construct::address, 0x089BB3B4},
                          {gt::joint_trail_emitter_construct::address, 0x089BB3DC},
                          {gt::motion_emitter_construct::address, 0x089BB404},
                          {gt::burst_emitter_3b_construct::address, 0x089BB42C},
                          {gt::burst_emitter_44_construct::address, 0x089BB454},
                          {gt::owner_model_overlay_construct::address, 0x089BB47C}};
  for (const auto& c : cases) {
    // Cleared on each round so that the table found afterwards must come from this constructor and
    // not from the one before.
    psp_store_u32(OBJECT, 0);
    run_object(c[0]);
    EXPECT_EQ(trace, Trace{"construct " + n(OBJECT)});
    EXPECT_EQ(psp_load_u32(OBJECT), c[1]);
    EXPECT_EQ(reg(R_V0), OBJECT);
  }
}

TEST_F(TaskEffectsTest, DestructorsDeleteOnlyForAPositiveFlag) {
  const u32 cases[][2] = {{gt::burst_emitter_destruct::address, 0x089BB3B4},
                          {gt::joint_trail_emitter_destruct::address, 0x089BB3DC},
                          {gt::motion_emitter_destruct::address, 0x089BB404},
                          {gt::burst_emitter_3b_destruct::address, 0x089BB42C},
                          {gt::burst_emitter_44_destruct::address, 0x089BB454},
                          {gt::owner_model_overlay_destruct::address, 0x089BB47C}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    // The flag is judged as a signed 16-bit value: 0xFFFF is -1, 0x8000 is -32768 and 0x10000 has
    // a low half of 0, so none of these deletes, while 1 and 0x7FFF do.
    for (const u32 flag : {1u, 0x7FFFu, 0u, 0xFFFFu, 0x8000u, 0x10000u}) {
      psp_store_u32(OBJECT, 0);
      trace.clear();
      reg(R_A0) = OBJECT;
      reg(R_A1) = flag;
      run(c[0]);
      const bool deletes = flag == 1 || flag == 0x7FFF;
      // The base destructor runs whatever the flag is, and gets 0 as its own flag rather than the
      // caller's value.
      const Trace want = deletes ? Trace{"destruct " + n(OBJECT) + " 0", "delete " + n(OBJECT)}
                                 : Trace{"destruct " + n(OBJECT) + " 0"};
      EXPECT_EQ(trace, want) << flag;
      EXPECT_EQ(psp_load_u32(OBJECT), c[1]);
      EXPECT_EQ(reg(R_V0), OBJECT);
    }
    trace.clear();
    // A null object returns before the table is stored, so even a positive flag leads to no call
    // and v0 is 0.
    reg(R_A0) = 0;
    reg(R_A1) = 1;
    run(c[0]);
    EXPECT_EQ(trace, Trace{});
    EXPECT_EQ(reg(R_V0), 0u);
  }
}

TEST_F(TaskEffectsTest, EmptyMethodsReturnAtOnce) {
  for (const u32 a : {0x09aad498u, 0x09aad4a0u, 0x09aae088u, 0x09aae090u, 0x09aaec50u, 0x09aaec58u, 0x09ab00f8u,
                      0x09ab0100u, 0x09ab0740u, 0x09ab0748u}) {
    // A marker in v0: an empty method must return without setting a result.
    reg(R_V0) = 0x1234;
    run_object(a);
    EXPECT_EQ(trace, Trace{});
    EXPECT_EQ(reg(R_V0), 0x1234u);
  }
}

TEST_F(TaskEffectsTest, SpawnsAppendToTheManagersList) {
  struct Case {
    // area_test marks the routines that ask for the area match before calling the factory; kind
    // marks those that load the owner's kind into a1 for it. The class 0x33 spawn takes other
    // arguments and has its own test below.
    u32 routine, factory;
    bool area_test, kind;
  } cases[] = {
      {gt::joint_trail_emitter_spawn::address, gs::new_managed_class35::address, true, false},
      {gt::motion_emitter_spawn::address, gs::new_managed_class3a::address, false, true},
      {gt::burst_emitter_3b_spawn::address, gs::new_managed_class3b::address, true, true},
      {gt::burst_emitter_44_spawn::address, gs::new_managed_class44::address, true, true},
      {gt::owner_model_overlay_spawn::address, gs::new_managed_class48::address, false, true},
  };
  constexpr u32 POINT = 0x08B00000;
  constexpr u32 NEWEST = 0x08C90000;
  // Four distinct words, so that a copy which stops early or repeats a word shows in the last one,
  // expected as 0x3F800003.
  for (u32 i = 0; i < 4; ++i) psp_store_u32(POINT + 4 * i, 0x3F800000 + i);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.routine);
    for (const bool empty : {true, false}) {
      for (u32 a = OBJECT; a < OBJECT + 96; a += 4) psp_store_u32(a, 0);
      // The manager's tail and count. The first round appends to an empty list, the second to a
      // list of 5 whose newest node must be linked to the object.
      psp_store_u32(MANAGER + 0x19030, empty ? 0 : NEWEST);
      psp_store_u32(MANAGER + 0x19034, empty ? 0 : 5);
      // A marker in the old node's next link. It must survive when the list is empty, because
      // nothing may then write through the old node.
      psp_store_u32(NEWEST + 8, 0x77);
      // Junk in the previous and next links. The faked init does not clear them, so the append has
      // to set both, including the 0 in an empty list.
      psp_store_u32(OBJECT + 4, 0x99);
      psp_store_u32(OBJECT + 8, 0x99);
      trace.clear();
      reg(R_A0) = OWNER;
      // Passed to every routine, though just the two burst spawns read it; for the others the
      // position must stay at zero.
      reg(R_A1) = POINT;
      run(c.routine);
      Trace want;
      if (c.area_test) want.push_back("in_area " + n(OWNER));
      want.push_back("factory " + n(c.factory) + " " + n(MANAGER) + " " + (c.kind ? "80" : "0"));
      want.push_back("init " + n(OBJECT));
      // The class 0x35 spawn loads no a1 for its factory, so the number printed there is whatever
      // the register held. That entry is left out of the comparison; the length and the final init
      // are still checked.
      if (c.kind) {
        EXPECT_EQ(trace, want);
      } else {
        ASSERT_EQ(trace.size(), want.size());
        EXPECT_EQ(trace.back(), want.back());
      }
      EXPECT_EQ(psp_load_u32(OBJECT + 12), OWNER);
      const bool with_point = c.routine == gt::burst_emitter_3b_spawn::address ||
                              c.routine == gt::burst_emitter_44_spawn::address;
      EXPECT_EQ(psp_load_u32(OBJECT + 28), with_point ? 0x3F800003u : 0u);
      EXPECT_EQ(psp_load_u32(OBJECT + 8), 0u);
      EXPECT_EQ(psp_load_u32(OBJECT + 4), empty ? 0u : NEWEST);
      EXPECT_EQ(psp_load_u32(NEWEST + 8), empty ? 0x77u : OBJECT);
      EXPECT_EQ(psp_load_u32(MANAGER + 0x19030), OBJECT);
      EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), empty ? 1u : 6u);
    }
    // A full heap and (where tested) an owner outside the area create nothing.
    for (const u32 fail : {0u, 1u}) {
      if (fail == 1 && !c.area_test) continue;
      made = fail == 0 ? 0 : OBJECT;
      // 0x100 is nonzero as a word but has a low byte of 0, so it counts as no match.
      in_area = fail == 1 ? 0x100 : 1;  // only the low byte counts
      psp_store_u32(MANAGER + 0x19030, NEWEST);
      psp_store_u32(MANAGER + 0x19034, 5);
      trace.clear();
      reg(R_A0) = OWNER;
      reg(R_A1) = POINT;
      run(c.routine);
      EXPECT_EQ(psp_load_u32(MANAGER + 0x19030), NEWEST);
      EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), 5u);
      // rfind with position 0 is a prefix test: the last call logged must not be init. The trace
      // is not empty here, since the area check or the factory has already been logged.
      EXPECT_EQ(trace.back().rfind("init", 0), std::string::npos);
      made = OBJECT;
      in_area = 1;
    }
  }
}

TEST_F(TaskEffectsTest, BurstSpawnAtAPoint) {
  constexpr u32 POINT = 0x08B00000;
  for (u32 i = 0; i < 4; ++i) psp_store_u32(POINT + 4 * i, 0x40000000 + i);
  psp_store_u32(MANAGER + 0x19030, 0);
  reg(R_A0) = POINT;
  // The owner is stored as a plain word and never followed, so any number will do. The factory's
  // trace shows 52 because a1 still holds 0x1234, whose low byte is 0x34.
  reg(R_A1) = 0x1234;
  // The variant is cut to its low byte: 0x101 is stored as 1.
  reg(R_A2) = 0x101;
  guest_regs.f[12] = 2.0f;
  run(gt::burst_emitter_spawn::address);
  EXPECT_EQ(trace, (Trace{"factory " + n(gs::new_managed_class33::address) + " " + n(MANAGER) + " 52",  // a1 as given
                          "init " + n(OBJECT)}));
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u32(OBJECT + 16 + 4 * i), 0x40000000u + i);
  EXPECT_EQ(psp_load_float(OBJECT + 100), 2.0f);
  EXPECT_EQ(psp_load_u32(OBJECT + 12), 0x1234u);
  EXPECT_EQ(psp_load_u8(OBJECT + 36), 1u);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), 1u);
}

TEST_F(TaskEffectsTest, BurstStartDrawsTwoAnglesAndPlaysTheSound) {
  // The first draw is wider than 16 bits, so the stored angle must be 0x1234, without the upper
  // part.
  randoms = {0x11234, 0x5678};
  psp_store_u8(0x089AA1C8 + 80, 0xFE);  // -2 for kind 80
  psp_store_u16(OBJECT + 58, 9);
  handler_record(0x09BB7B60, 0xAB);
  run_object(gt::effect33_start::address);
  EXPECT_EQ(psp_load_u16(OBJECT + 96), 0x1234u);
  EXPECT_EQ(psp_load_u16(OBJECT + 98), 0x5678u);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 0u);
  // The sound is requested after the hook. The kind's byte 0xFE is sign-extended to -2, printed
  // unsigned as 4294967294, and the draw flags 0x33 appear as 51. The position is passed as the
  // address of the object's own field, not as a copy.
  EXPECT_EQ(trace, (Trace{"start_hook " + n(OBJECT), "draw_flags " + n(OWNER),
                          "sound " + n(OWNER) + " 54 4294967294 51 0 " + n(OBJECT + 16) + " 1"}));
  EXPECT_EQ(handler(), 0xABu);
}

TEST_F(TaskEffectsTest, StartRoutines) {
  // Class 0x35: the clock at zero, the hook, the run record.
  psp_store_float(OBJECT + 96, 5.0f);
  handler_record(0x09BB7E08, 0x35);
  run_object(gt::effect35_start::address);
  EXPECT_EQ(psp_load_u32(OBJECT + 96), 0u);
  EXPECT_EQ(trace, Trace{"start_hook " + n(OBJECT)});
  EXPECT_EQ(handler(), 0x35u);
  // Class 0x3B: the point's height from the owner's ground, then the record, then the hook.
  psp_store_float(OWNER + 716, -12.5f);
  psp_store_u16(OBJECT + 56, 4);
  psp_store_u32(OBJECT + 84, 0);
  handler_record(0x09BB8688, 0x3B);
  // From here on the hook logs the handler it finds instead of the object, which makes the order
  // of install and hook visible: 59 is 0x3B, and 68 further down is 0x44.
  fake_fn(START_HOOK, [this] { trace.push_back("start_hook " + n(handler())); });
  run_object(gt::effect3b_start::address);
  EXPECT_EQ(psp_load_float(OBJECT + 20), -12.5f);
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 0u);
  EXPECT_EQ(trace, Trace{"start_hook 59"});  // the record was in place before the hook
  // Class 0x44: both counters, the record, the hook.
  psp_store_u16(OBJECT + 56, 4);
  psp_store_u16(OBJECT + 58, 4);
  handler_record(0x09BB87C0, 0x44);
  run_object(gt::effect44_start::address);
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 0u);
  EXPECT_EQ(trace, Trace{"start_hook 68"});
  // An all-zero record leaves the handler as it was.
  psp_store_u32(0x09BB87C0 + 8, 0);
  run_object(gt::effect44_start::address);
  EXPECT_EQ(handler(), 0x44u);
}

TEST_F(TaskEffectsTest, MotionEmitterStartScalesByTheKindsBaseSize) {
  // An owner of size 150 over a base size of 100 gives 1.5, stored in the first three floats; the
  // fourth is set to 0.
  psp_store_float(OWNER + 544, 150.0f);
  psp_store_float(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * 80 + ACTOR_KIND_PARAMS_REFERENCE_SIZE, 100.0f);
  // The two records get different values so that the handler shows which path was taken: 0xC0 for
  // the run, 0xB0 for the hold.
  handler_record(0x09BB82C0, 0xC0);
  handler_record(0x09BB82B0, 0xB0);
  psp_store_u16(OBJECT + 56, 7);
  // Fills all four floats first, so the 0 expected in the fourth must be a real store.
  pattern_fill(OBJECT + 96, 16);
  run_object(gt::effect3a_start::address);
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 0u);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_float(OBJECT + 96 + 4 * i), 1.5f);
  EXPECT_EQ(psp_load_u32(OBJECT + 108), 0u);
  EXPECT_EQ(trace, Trace{"start_hook " + n(OBJECT)});
  EXPECT_EQ(handler(), 0xC0u);
  // The hold bit: only the held record; counter, scale and hook untouched.
  psp_store_u32(OBJECT + 72, 3);
  psp_store_u16(OBJECT + 56, 7);
  psp_store_float(OBJECT + 96, 9.0f);
  run_object(gt::effect3a_start::address);
  EXPECT_EQ(trace, Trace{});
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 7u);
  EXPECT_EQ(psp_load_float(OBJECT + 96), 9.0f);
  EXPECT_EQ(handler(), 0xB0u);
  // A base size of zero is not guarded against.
  psp_store_u32(OBJECT + 72, 1);
  psp_store_float(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * 80 + ACTOR_KIND_PARAMS_REFERENCE_SIZE, 0.0f);
  run_object(gt::effect3a_start::address);
  // 150 divided by 0.0 is infinity in floating point, and it is stored as the scale without a
  // trap.
  EXPECT_TRUE(std::isinf(psp_load_float(OBJECT + 96)));
}

}  // namespace
