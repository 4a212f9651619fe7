// The timeline actor's destructor (null object, the delete flag's sign) and its sound step (the
// motion key, the area gate, the bank selector and timeline of each handled kind).
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// Guest addresses 0x40000 bytes apart, so the actor's fields, the highest used here being +1942,
// cannot overlap the sound manager.
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 SOUND_MANAGER = 0x08C40000;

class TimelineActorTest : public TaskCoreTest {};

TEST_F(TimelineActorTest, DestructorRestoresTheTableAndDeletesOnAPositiveFlag) {
  u32 deletes = 0;
  // The expectations run inside the fake, so they prove the order: by the time the base destructor
  // is entered the class table is back at offset 0 and the delete flag has been replaced by 0.
  fake_fn(gt::actor_base_destructor::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR), 0x089BCB48u);
  });
  fake_fn(eb::empty_leaf_0886454c::address, [&deletes, this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    ++deletes;
  });
  // The flag counts as a signed low halfword: 0x8000 is -32768 and 0xFFFF is -1, so neither
  // deletes, while 0x10001 is cut to 1 and does.
  const struct { u32 flag; u32 deletes; } rows[] = {{0, 0}, {1, 1}, {0x8000, 0}, {0x10001, 1}, {0xFFFF, 0}};
  for (const auto& r : rows) {
    deletes = 0;
    // A junk table pointer is written before each run, so a pass cannot come from the value the
    // previous row left behind.
    psp_store_u32(ACTOR, 0x12345678);
    reg(R_A0) = ACTOR;
    reg(R_A1) = r.flag;
    run(gt::timeline_actor_destruct::address);
    EXPECT_EQ(reg(R_V0), ACTOR);
    EXPECT_EQ(deletes, r.deletes) << std::hex << r.flag;
    EXPECT_EQ(calls(gt::actor_base_destructor::address) > 0, true);
  }
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  // The count is taken before the run and compared after it, so a null object must add no base
  // destructor call even with a positive flag.
  const int before = calls(gt::actor_base_destructor::address);
  run(gt::timeline_actor_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(calls(gt::actor_base_destructor::address), before);
}

class SoundStepTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(0x08A62D8C, SOUND_MANAGER);
    psp_store_u16(ACTOR + 666, 0x1234);
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // The step's 16-byte frame right below the caller's sp: ra at +12, s1 at +8, s0 at +4.
      EXPECT_EQ(reg(R_SP), GuestTest::STACK_TOP - 16);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 12), GuestTest::RETURN_POINT);
      EXPECT_EQ(reg(R_S1), ACTOR);
      EXPECT_EQ(reg(R_S0), ACTOR + 1936);
      reg(R_V0) = in_area ? 0x301 : 0x300;  // only the low byte counts
    });
    fake_fn(eb::sound_bank_select::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      EXPECT_EQ(reg(R_A1), 0x1234u);
      selector = reg(R_A2);
      // The returned bank depends on the selector (0xB1 or 0xB2), which lets a test see that the
      // stored word came from the right call.
      reg(R_V0) = 0xB0 + reg(R_A2);
    });
    for (u32 f : {u32{gt::cue_timeline_chain::address}, u32{gt::cue_timeline_switch::address}})
      fake_fn(f, [this, f] {
        EXPECT_EQ(reg(R_A0), ACTOR);
        EXPECT_EQ(reg(R_A1), ACTOR + 1936);
        timeline = f;
      });
  }
  void step(u32 kind) {
    // These preset values mean "not called": no handled kind passes selector 0xFF, and 0 is
    // neither timeline's address.
    selector = 0xFF;
    timeline = 0;
    psp_store_u8(ACTOR + 488, kind);
    // The marker stays at +1036 unless the step stores a bank there.
    psp_store_u32(ACTOR + 1036, 0xAAAA);
    reg(R_A0) = ACTOR;
    run(gt::timeline_actor_sound_step::address);
  }
  bool in_area = true;
  u32 selector = 0;
  u32 timeline = 0;
};

TEST_F(SoundStepTest, EachHandledKindGetsItsBankAndTimeline) {
  // Kinds 50 and 0 belong to neither group, so they must leave all three markers as they were.
  const struct { u32 kind, selector, timeline; } rows[] = {
      {73, 1, gt::cue_timeline_chain::address},  {66, 1, gt::cue_timeline_chain::address},
      {87, 2, gt::cue_timeline_switch::address}, {86, 2, gt::cue_timeline_switch::address},
      {67, 2, gt::cue_timeline_switch::address}, {48, 2, gt::cue_timeline_switch::address},
      {50, 0xFF, 0},                             {0, 0xFF, 0}};
  for (const auto& r : rows) {
    step(r.kind);
    EXPECT_EQ(selector, r.selector) << r.kind;
    EXPECT_EQ(timeline, r.timeline) << r.kind;
    EXPECT_EQ(psp_load_u32(ACTOR + 1036), r.timeline ? 0xB0 + r.selector : 0xAAAAu) << r.kind;
  }
}

TEST_F(SoundStepTest, MotionIsKeyedEvenOutsideTheArea) {
  // With the gate closed, kind 48 would otherwise select a bank, so the untouched markers show
  // that the gate stopped it and not the kind.
  in_area = false;
  psp_store_u16(ACTOR + 804, 1045);
  psp_store_u16(ACTOR + 1942, 1001);
  step(48);
  EXPECT_EQ(psp_load_u16(ACTOR + 1942), 1045u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1036), 0xAAAAu);
  EXPECT_EQ(timeline, 0u);
  psp_store_u16(ACTOR + 804, 0x8001);  // never equal to its sign-extended copy: stored again
  psp_store_u16(ACTOR + 1942, 0x8001);
  step(48);
  EXPECT_EQ(psp_load_u16(ACTOR + 1942), 0x8001u);
}

}  // namespace
