// The effect-timeline entries and the small effect and sound routines.
#include "game/kit/guest_test.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_families_2_3/resident_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;
using Events = std::vector<std::string>;

// Calls the entry that picks a dispatcher by kind, the periodic effect and the small effect, sound
// and condition routines directly, and checks what they pass on. Each test writes the actor's
// fields by raw offset, loads the argument registers, runs one routine and compares the event log
// filled by the fakes. The argument registers are set again before a further call, because a call
// may change them.
constexpr u32 CAMERA = 0x08E20000;

// The answers for the record match, the 53/89 kind test and the crossed frame are plain fields, so
// a test can set each one without having to build the actor or record state behind it.
class TimelinesTest : public ResidentTest {
 protected:
  u32 matches = 1;
  u32 kind53 = 0;
  // Compared exactly with the frame in f12. A test that wants no crossing sets a number that no
  // row asks for.
  f32 window_frame = -1.0f;

  void SetUp() override {
    ResidentTest::SetUp();
    // The frame cue loads the camera from this cell and passes it in a0, which is why the log
    // shows 8e20000 there.
    psp_store_u32(0x089CBBE4, CAMERA);
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      reg(R_V0) = matches;
    });
    fake_fn(gt::family4_kind_is_53_89::address, [this] { reg(R_V0) = kind53; });
    logged(gs::spawn_class1c_on_entity_wrapper::address, "class1c", {R_A0, R_A1}, 0, {12});
    logged(eb::record_2752_set_from_actor::address, "camera", {R_A0, R_A1, R_A2});
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      log("window " + fstr(guest_regs.f[12]));
      reg(R_V0) = guest_regs.f[12] == window_frame ? 1 : 0;
    });
  }
};

TEST_F(TimelinesTest, SelectByKindHandsTheActorToItsFamilysDispatcher) {
  logged(gt::motion_cue_set_c::address, "c", {R_A0});
  logged(gt::motion_cue_set_b::address, "b", {R_A0});
  logged(gt::sound_cue_dispatch_1::address, "a", {R_A0});
  struct Row {
    u32 kind;
    const char* dispatcher;
  };
  // Kinds 51, 61 and 70 all reach the last branch, so a kind without a test of its own gets
  // dispatcher a. The motion code differs in each row, for example 1063 for kind 53, so an id left
  // over from the row before cannot pass.
  for (const Row& r : {Row{53, "c 8c00000"}, Row{89, "c 8c00000"}, Row{62, "b 8c00000"}, Row{85, "b 8c00000"},
                       Row{52, "b 8c00000"}, Row{51, "a 8c00000"}, Row{61, "a 8c00000"}, Row{70, "a 8c00000"}}) {
    put8(488, r.kind);
    put16(804, 1010 + r.kind);
    step(gt::fam4_timeline_select_by_kind::address);
    EXPECT_EQ(u16_at(2004), 1010 + r.kind);
    EXPECT_EQ(take(), Events{r.dispatcher}) << r.kind;
  }
}

TEST_F(TimelinesTest, PeriodicEffectFiresInTheActorsRhythm) {
  const u32 r = gt::fam4_timeline_periodic_effect::address;
  put32(1592, 0x20);
  putf(544, 1.5f);
  struct Row {
    u32 id, kind53, slot, counter, flags;
    Events events;
  };
  // The phase is twice the slot. Slot 3 gives 6, which matches counters 6 and 0x16 modulo 16 but
  // not 7; slot 8 gives 16, which a remainder below 16 cannot equal. In the 45-frame rhythm slot 2
  // gives 4, and 49 modulo 45 is 4. The remaining rows drop the rage bit, use the unlisted id
  // 1002, or add another flag beside the bit.
  for (const Row& row : {Row{1087, 1, 3, 6, 0x20, {"class1c 8c00000 27 f12=1"}}, Row{1087, 1, 3, 0x16, 0x20, {"class1c 8c00000 27 f12=1"}},
                         Row{1087, 1, 3, 7, 0x20, {}}, Row{1087, 1, 8, 16, 0x20, {}},
                         Row{1001, 0, 0, 90, 0x20, {"class1c 8c00000 7 f12=1.5"}}, Row{1001, 0, 0, 91, 0x20, {}},
                         Row{1001, 0, 0, 90, 0, {}}, Row{1002, 0, 0, 90, 0x20, {}}, Row{1062, 0, 2, 49, 0x20, {"class1c 8c00000 7 f12=1.5"}},
                         Row{1044, 0, 0, 45, 0x21, {"class1c 8c00000 7 f12=1.5"}}}) {
    kind53 = row.kind53;
    put16(486, row.slot);
    frame(row.counter);
    put32(1592, row.flags);
    reg(R_A0) = ACTOR;
    reg(R_A1) = row.id;
    call(r);
    EXPECT_EQ(take(), row.events) << row.id << " " << row.counter;
  }
}

TEST_F(TimelinesTest, ClassDAtAJointStandsOnTheGroundHeight) {
  fake_fn(eb::model_joint_position_get::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    log("joint " + str(reg(R_A2)));
    psp_store_float(reg(R_A1), 10.0f);
    // The joint's height of 99 must not reach the spawner, which should see the ground height of
    // 5.
    psp_store_float(reg(R_A1) + 4, 99.0f);
    psp_store_float(reg(R_A1) + 8, 30.0f);
  });
  fake_fn(gs::spawn_class0d_at_position_b::address, [this] {
    log("class0d " + fstr(psp_load_float(reg(R_A0))) + " " + fstr(psp_load_float(reg(R_A0) + 4)) + " " +
        fstr(psp_load_float(reg(R_A0) + 8)) + " " + hex(reg(R_A1)) + " " + fstr(guest_regs.f[12]));
  });
  putf(716, 5.0f);
  putf(544, 2.0f);
  reg(R_A0) = ACTOR;
  reg(R_A1) = 16;
  // Only the low byte is the object type, so 0x107 arrives as 7. The size is 2 times 3.5, also 7.
  reg(R_A2) = 0x107;
  guest_regs.f[12] = 3.5f;
  call(gt::spawn_class0d_at_actor_joint::address);
  EXPECT_EQ(take(), (Events{"joint 16", "class0d 10 5 30 7 7"}));
  // The low byte of 0x100 is 0, which counts as no match. The routine then leaves before it asks
  // for the joint.
  matches = 0x100;
  reg(R_A0) = ACTOR;
  call(gt::spawn_class0d_at_actor_joint::address);
  EXPECT_TRUE(take().empty());
}

TEST_F(TimelinesTest, JointSoundUsesTheKindsLevelAndTheDrawFlags) {
  constexpr u32 JOINT = 0x08E60000;
  fake_fn(eb::model_joint_at::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR + 128);
    EXPECT_EQ(reg(R_A1), 19u);
    reg(R_V0) = JOINT;
  });
  // The joint's position is read from three floats at +256 of the address that model_joint_at
  // returns.
  psp_store_float(JOINT + 256, 1.0f);
  psp_store_float(JOINT + 260, 2.0f);
  psp_store_float(JOINT + 264, 3.0f);
  fake_fn(eb::object_sound_flags::address, [this] { reg(R_V0) = 0x60; });
  fake_fn(gt::actor_request_sound::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    log("sound " + hex(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + hex(reg(R_A3)) + " " + hex(reg(R_T0)) + " " +
        fstr(psp_load_float(reg(R_T1))) + " " + fstr(psp_load_float(reg(R_T1) + 4)) + " " +
        fstr(psp_load_float(reg(R_T1) + 8)) + " " + hex(reg(R_T2)));
  });
  put8(488, 52);
  // The kind's sound byte is signed: 0xFE for kind 52 arrives in a2 as fffffffe, that is -2. Sound
  // 81 appears in the log as hexadecimal 51.
  psp_store_u8(0x089AA1C8 + 52, 0xFE);
  reg(R_A0) = ACTOR;
  reg(R_A1) = 81;
  reg(R_A2) = 19;
  call(gt::psp_func_09B41820::address);
  EXPECT_EQ(take(), Events{"sound 51 fffffffe 60 0 1 2 3 6"});
}

TEST_F(TimelinesTest, FrameCueScalesOnlyFrameTwo) {
  struct Row {
    f32 speed;
    u32 frame;
    const char* tested;
  };
  // Frame 4 keeps its value at speed 1.5, while frame 2 becomes 3, and 1 at speed 0.5. The
  // argument is a signed word, so 0xFFFFFFFE is tested as -2 and is not scaled.
  for (const Row& r : {Row{1.5f, 4, "window 4"}, Row{1.5f, 2, "window 3"}, Row{1.0f, 2, "window 2"},
                       Row{0.5f, 2, "window 1"}, Row{2.0f, 0xFFFFFFFE, "window -2"}}) {
    putf(1200, r.speed);
    window_frame = -100.0f;
    reg(R_A0) = ACTOR;
    reg(R_A1) = r.frame;
    reg(R_A2) = 5;
    call(gt::actor_frame_cue_record_2752::address);
    EXPECT_EQ(take(), Events{r.tested}) << r.speed << " " << r.frame;
  }
  putf(1200, 1.5f);
  window_frame = 3.0f;
  reg(R_A0) = ACTOR;
  reg(R_A1) = 2;
  reg(R_A2) = 5;
  call(gt::actor_frame_cue_record_2752::address);
  EXPECT_EQ(take(), (Events{"window 3", "camera 8e20000 5 8c00000"}));
}

TEST_F(TimelinesTest, PartFourRequestsConditionTwoForKinds51And84) {
  logged(gt::actor_halfword_1910_update::address, "request", {R_A0, R_A1});
  struct Row {
    u32 kind, part, counter, flags;
    bool requests;
  };
  // The part is taken as a signed byte, so 0x104 counts as part 4. The other rows each break one
  // condition: the kind, the part, a counter of 0, or flags 0xFD, which lack bit 2.
  for (const Row& r : {Row{51, 4, 1, 2, true}, Row{84, 4, 3, 0xFF, true}, Row{84, 0x104, 3, 2, true},
                       Row{52, 4, 1, 2, false}, Row{51, 3, 1, 2, false}, Row{51, 4, 0, 2, false},
                       Row{51, 4, 1, 0xFD, false}}) {
    put8(488, r.kind);
    put8(1442, r.counter);
    put8(948, r.flags);
    reg(R_A0) = ACTOR;
    reg(R_A1) = r.part;
    call(gt::fam4_part4_update_1910::address);
    EXPECT_EQ(take(), r.requests ? Events{"request 8c00000 2"} : Events{}) << r.kind << " " << r.part;
  }
  call(gt::gt_empty_routine::address);
}

}  // namespace
