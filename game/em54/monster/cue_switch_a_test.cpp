// The em54 first cue switch: the motion-sound step's copy of the motion number and its choice of
// switch, the dispatcher's range, bank refresh and jump, cases in call order (with the reach cue,
// the two-list case, the last case that runs into the exits), a case resumed after a call, and the
// frame-cued joint sound's speed and raise rules.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em54.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em54/em54_monster.h"
#include "game_records/em54/globals.h"

namespace {

namespace em = game::em54;
namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 ACTOR = 0x08C00000, SOUNDS = 0x08C40000;

// A cue as a case makes it: reach (1 for actor_motion_frame_sound_c) and its six arguments.
struct Cue {
  u32 reach, a1, a2, a3, t0, t1, t2;
  bool operator==(const Cue& o) const {
    return reach == o.reach && a1 == o.a1 && a2 == o.a2 && a3 == o.a3 && t0 == o.t0 && t1 == o.t1 && t2 == o.t2;
  }
};
std::ostream& operator<<(std::ostream& os, const Cue& c) {
  return os << "{" << c.reach << " " << c.a1 << " " << c.a2 << " " << c.a3 << " " << c.t0 << " " << c.t1 << " " << c.t2 << "}";
}

class Em54CueSwitchATest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em54::kit_register_module);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      reg(R_V0) = in_area;
    });
    fake_fn(eb::sound_bank_select::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      EXPECT_EQ(reg(R_A1), 0x66u);
      EXPECT_EQ(reg(R_A2), 2u);
      reg(R_V0) = 0xBA4C;
    });
    fake_fn(gt::actor_motion_frame_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_S0), ACTOR);
      EXPECT_EQ(reg(R_S1), ACTOR + EM54_MONSTER_WORK_BLOCK);
      cues.push_back({0, reg(R_A1), reg(R_A2), reg(R_A3), 0, 0, 0});
    });
    fake_fn(gt::actor_motion_frame_sound_c::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      cues.push_back({1, reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2)});
    });
    psp_store_u16(ACTOR + GAME_ACTOR_AREA, 0x66);
  }
  // The dispatcher for motion number MOTION, whose table word is ENTRY.
  void dispatch(u32 motion, u32 entry) {
    cues.clear();
    psp_store_u16(ACTOR + EM54_MONSTER_WORK_BLOCK + 64, motion);
    if (motion >= 1001 && motion < 1076) psp_store_u32(EM54_CUE_CASES_A + 4 * (motion - 1001), entry);
    reg(R_A0) = ACTOR;
    call(em::em54_sound_timeline_dispatch::address);
  }
  std::vector<Cue> cues;
  u32 in_area = 1;
};

TEST_F(Em54CueSwitchATest, CasesMakeTheirCuesInOrder) {
  struct Case {
    u32 entry;
    std::vector<Cue> cues;
  };
  const Case CASES[] = {
    {0x09d2ec0c, {{0, 36, 1, 26, 0, 0, 0}, {0, 78, 1, 31, 0, 0, 0}, {0, 132, 1, 26, 0, 0, 0}, {0, 178, 1, 31, 0, 0, 0}, {0, 62, 4, 13, 0, 0, 0}, {0, 98, 4, 8, 0, 0, 0}, {0, 150, 4, 13, 0, 0, 0}, {0, 196, 4, 8, 0, 0, 0}}},
    {0x09d2f47c, {{0, 4, 50, 38, 0, 0, 0}, {0, 8, 20, 37, 0, 0, 0}, {0, 4, 11, 46, 0, 0, 0}, {0, 8, 11, 50, 0, 0, 0}, {0, 4, 13, 46, 0, 0, 0}, {0, 8, 13, 50, 0, 0, 0}, {0, 4, 22, 2, 0, 0, 0}}},
    {0x09d2fac4, {{1, 60, 190, 74, 38, 8, 0}, {0, 4, 32, 38, 0, 0, 0}, {0, 6, 15, 46, 0, 0, 0}, {0, 10, 15, 50, 0, 0, 0}, {0, 96, 14, 46, 0, 0, 0}, {0, 100, 14, 50, 0, 0, 0}, {0, 188, 8, 2, 0, 0, 0}, {0, 184, 9, 31, 0, 0, 0}, {0, 192, 2, 26, 0, 0, 0}, {0, 242, 1, 26, 0, 0, 0}, {0, 248, 1, 31, 0, 0, 0}, {0, 18, 4, 8, 0, 0, 0}, {0, 22, 3, 13, 0, 0, 0}, {0, 246, 3, 13, 0, 0, 0}, {0, 186, 22, 2, 0, 0, 0}}},
    {0x09d30158, {{1, 22, 284, 73, 38, 8, 0}, {0, 2, 11, 50, 0, 0, 0}, {0, 6, 11, 46, 0, 0, 0}}},
    {0x09d30200, {{0, 18, 14, 50, 0, 0, 0}, {0, 22, 14, 46, 0, 0, 0}}},
    {0x09d30e88, {{0, 4, 50, 38, 0, 0, 0}, {0, 12, 23, 38, 0, 0, 0}, {0, 4, 14, 50, 0, 0, 0}, {0, 86, 14, 46, 0, 0, 0}, {0, 90, 14, 50, 0, 0, 0}, {0, 122, 0, 26, 0, 0, 0}, {0, 138, 0, 31, 0, 0, 0}, {0, 84, 4, 8, 0, 0, 0}, {0, 128, 4, 8, 0, 0, 0}, {0, 94, 4, 13, 0, 0, 0}, {0, 138, 0, 13, 0, 0, 0}}},
    {0x09d30a84, {{0, 4, 85, 38, 0, 0, 0}, {0, 218, 47, 38, 0, 0, 0}, {0, 282, 46, 38, 0, 0, 0}, {0, 366, 44, 38, 0, 0, 0}, {0, 96, 23, 2, 0, 0, 0}, {0, 192, 22, 2, 0, 0, 0}, {0, 282, 23, 2, 0, 0, 0}, {0, 30, 0, 31, 0, 0, 0}, {0, 44, 1, 26, 0, 0, 0}, {0, 12, 3, 8, 0, 0, 0}, {0, 28, 4, 13, 0, 0, 0}, {0, 400, 16, 13, 0, 0, 0}, {0, 412, 7, 2, 0, 0, 0}, {0, 438, 7, 37, 0, 0, 0}}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.entry);
    dispatch(1001, c.entry);
    EXPECT_EQ(cues, c.cues);
  }
}

TEST_F(Em54CueSwitchATest, TheTwoListCaseChoosesByTheActionPair) {
  struct Case {
    u32 group, number;
    std::vector<Cue> cues;
  };
  const std::vector<Cue> FIRST = {{0, 44, 76, 38}, {0, 6, 32, 38}, {0, 54, 24, 38}, {0, 16, 0, 31},
                                  {0, 30, 1, 26},  {0, 20, 4, 8},  {0, 40, 13, 46}, {0, 44, 13, 50}};
  const std::vector<Cue> SECOND = {{0, 4, 49, 38}, {0, 40, 35, 38}, {0, 16, 0, 31}, {0, 30, 1, 26},
                                   {0, 20, 4, 8},  {0, 40, 15, 46}, {0, 44, 15, 50}};
  const Case CASES[] = {{1, 18, FIRST}, {1, 17, SECOND}, {2, 18, SECOND}, {0, 0, SECOND}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.group << "," << c.number);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, c.group);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, c.number);
    dispatch(1030, 0x09d2f790);
    EXPECT_EQ(cues, c.cues);
  }
}

TEST_F(Em54CueSwitchATest, TheDispatchersRangeAndBank) {
  for (u32 motion : {1001u, 1075u}) {
    dispatch(motion, 0x09d30200);
    EXPECT_EQ(cues.size(), 2u);
  }
  for (u32 motion : {1000u, 1076u, 0u, 0x8001u}) {
    SCOPED_TRACE(motion);
    dispatch(motion, 0);
    EXPECT_TRUE(cues.empty());
  }
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_SOUND_WORD_B), 0xBA4Cu);
  psp_store_u32(ACTOR + GAME_ACTOR_SOUND_WORD_B, 7);
  in_area = 0x100;  // only the low byte counts
  dispatch(1002, 0x09d30200);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_SOUND_WORD_B), 7u);
  EXPECT_EQ(cues.size(), 2u);  // the case still runs
}

TEST_F(Em54CueSwitchATest, ACaseResumedAfterItsSecondCall) {
  // 0x09d2fc04's second call returns to its entry + 40: the last nine cues follow
  dispatch(1010, 0x09d2fc04 + 40);
  ASSERT_EQ(cues.size(), 9u);
  EXPECT_EQ(cues[0], (Cue{0, 4, 22, 2}));
  EXPECT_EQ(cues[8], (Cue{0, 132, 4, 13}));
}

TEST_F(Em54CueSwitchATest, TheStepCopiesTheMotionAndChoosesTheSwitch) {
  fake_fn(em::em54_cue_switch_b::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), ACTOR + EM54_MONSTER_WORK_BLOCK);
  });
  for (u32 kind : {64u, 65u}) {
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, kind);
    psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, 1040);
    psp_store_u16(ACTOR + EM54_MONSTER_WORK_BLOCK + 64, 1039);
    reg(R_A0) = ACTOR;
    call(em::em54_motion_sound_update::address);
    EXPECT_EQ(psp_load_u16(ACTOR + EM54_MONSTER_WORK_BLOCK + 64), 1040u);
  }
  EXPECT_EQ(calls(em::em54_cue_switch_b::address), 2u);
  psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 54);
  psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, 1001);
  psp_store_u32(EM54_CUE_CASES_A, 0x09d30230);
  cues.clear();
  reg(R_A0) = ACTOR;
  call(em::em54_motion_sound_update::address);
  EXPECT_EQ(psp_load_u16(ACTOR + EM54_MONSTER_WORK_BLOCK + 64), 1001u);  // the new motion plays at once
  EXPECT_EQ(cues, (std::vector<Cue>{{0, 20, 14, 50}, {0, 24, 14, 46}}));
  EXPECT_EQ(calls(em::em54_cue_switch_b::address), 2u);
}

TEST_F(Em54CueSwitchATest, TheFrameCuedJointSound) {
  bool crossed = true;
  f32 tested = 0;
  fake_fn(eb::animation_frame_window_test::address, [&] {
    EXPECT_EQ(reg(R_A0), ACTOR + GAME_ACTOR_ANIMATOR);
    EXPECT_EQ(reg(R_A1), 0u);
    tested = guest_regs.f[12];
    reg(R_V0) = crossed ? 1 : 0;
  });
  u32 played = 0xFFFF;
  fake_fn(gt::actor_joint_sound::address, [&] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A3), 0u);
    played = reg(R_A1);
    reg(R_V0) = 0x5A;
  });
  struct Case {
    f32 speed;
    u32 frame;
    f32 tested;
    u32 floor, joint, cue, played;
  };
  const Case CASES[] = {
      {1.0f, 2, 2.0f, 0, 38, 1, 1},    {1.5f, 2, 3.0f, 0, 38, 1, 1},     {1.5f, 4, 4.0f, 0, 38, 1, 1},
      {0.5f, 2, 1.0f, 0, 38, 1, 1},    {1.0f, 10, 10.0f, 1, 26, 1, 101}, {1.0f, 10, 10.0f, 1, 13, 5, 105},
      {1.0f, 10, 10.0f, 1, 31, 6, 6},  {1.0f, 10, 10.0f, 1, 8, 21, 21},  {1.0f, 10, 10.0f, 1, 26, 22, 122},
      {1.0f, 10, 10.0f, 1, 38, 1, 1},  {1.0f, 10, 10.0f, 2, 13, 1, 1},   {1.0f, 10, 10.0f, 1, 8, 0xFFFFFFFF, 99},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.speed << " " << c.frame << " " << c.joint << " " << c.cue);
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, c.speed);
    psp_store_u8(ACTOR + EM54_MONSTER_WORK_BLOCK + 7, c.floor);
    reg(R_A0) = ACTOR;
    reg(R_A1) = c.frame;
    reg(R_A2) = c.cue;
    reg(R_A3) = c.joint;
    call(em::em54_motion_frame_sound::address);
    EXPECT_EQ(tested, c.tested);
    EXPECT_EQ(played, c.played);
    EXPECT_EQ(reg(R_V0), 0x5Au);
  }
  crossed = false;
  played = 0xFFFF;
  reg(R_A0) = ACTOR;
  reg(R_A1) = 5;
  call(em::em54_motion_frame_sound::address);
  EXPECT_EQ(played, 0xFFFFu);
  EXPECT_EQ(reg(R_V0), 0u);
}

}  // namespace
