// The em07 motion effects: the motion latch, every motion's rows in order with every frame
// crossed, the either-frame rows, the speed-scaled frame, the zone sequence and the misses.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em07.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em07/em07_monster.h"

namespace {

namespace em = game::em07;
namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace gt = game::game_task;

// Guest addresses, not host pointers. MONSTER is what run passes in a0, and MANAGER is what the
// spawn fakes expect in a0 through the stored manager pointer.
constexpr u32 MONSTER = 0x08C00000, MANAGER = 0x08C40000;

// Each motion's calls with every frame crossed (an either-frame row at its first frame), speed
// 1.0 and the zone sequence from 0.
const struct {
  u32 motion;
  // One token per faked call, in call order and separated by single spaces. camF,K holds a1 and
  // a2, aN holds a2, bN and zoneN hold a3, 0dN,S and 0aN,S hold an index and the float in f12, and
  // 0f stands alone because its arguments are fixed. For example, "cam146,2" is a camera request
  // with a1 = 146 and a2 = 2.
  const char* calls;
} MOTIONS[] = {
    {1001, "b38 b56 b148"},
    {1002, "cam146,2 zone0 cam178,2 cam290,2 zone1 cam382,2 a5 a6 a7 a8 0d14,0.5 0d8,0.5 0d29,0.6 0d23,0.6"},
    {1003, "cam44,2 zone0 cam154,2 cam248,2 zone1 cam366,2 a1 a2 a3 a4 b66 b34 b62 b20 0d14,0.5 0d8,0.5 0d29,0.6 0d23,0.6"},
    {1004, "cam82,2 cam196,2 cam314,2 cam426,2 a9 a10 a11 a12 b26 b60 b26 b56 0d14,0.5 0d8,0.5 0d29,0.6 0d23,0.6"},
    {1005, "cam82,2 cam196,2 cam314,2 cam426,2 a13 a14 a15 a16 b26 b60 b26 b56 0d14,0.5 0d8,0.5 0d29,0.6 0d23,0.6"},
    {1006, "cam82,2 cam170,2 a17 b100 0d14,0.5 0d23,0.6"},
    {1007, "cam380,2 cam460,2 a18 b200 0d14,0.5 0d23,0.6 a81 0f"},
    {1008, "a19 a20"},
    {1010, "cam62,2 cam106,2 cam150,2 cam210,5 cam420,2 cam476,2 cam510,2 cam546,2 a21 a22 a23 a24 a25 a26 a26 a85 0d14,0.5 0d8,0.5 0d29,0.6 0d23,0.6"},
    {1012, "b76 b66"},
    {1013, "cam76,2 cam506,2 a27 a28 a29 b10 b76 b58 0d23,0.6 0d23,0.6"},
    {1014, "cam86,2 cam154,5 cam262,2 a30 a31 a32 b44 b28 0d29,0.5 0d29,0.5"},
    {1015, "cam132,2 cam284,2 cam474,5 a33 a34 a35 a36 a37 b42 b50 b50 b18 0d14,0.8 0d8,0.8 0d29,0.6 0d23,0.6"},
    {1016, "cam30,2 cam168,2 0d29,0.5 0d23,0.6 a72 a73 a74 a75 b36 b40"},
    {1020, "cam82,2 cam166,2 a38 a39 b36 b46 0d14,0.5 0d8,0.5"},
    {1021, "b52 b50"},
    {1027, "b52 b50"},
    {1022, "cam80,2 cam140,2 a40 a41 b44 b72 0d14,0.5 0d8,0.5"},
    {1023, "cam74,2 cam158,2 a42 a43 b30 b78 0d29,0.6 0d23,0.6"},
    {1024, "cam82,2 cam166,2 cam252,2 cam336,2 a44 a45 a46 a47 b38 b122 b64 0d14,0.5 0d8,0.5 0d29,0.6 0d23,0.6"},
    {1025, "cam80,2 cam162,2 cam206,2 cam284,2 cam362,2 a48 a49 a50 a51 a76 a77 b86 b140 0d14,0.5 0d8,0.5 0d29,0.6 0d23,0.6"},
    {1026, "cam82,2 cam166,2 a52 a53 b36 b46 0d14,0.5 0d8,0.5"},
    {1028, "cam80,2 cam140,2 a54 a55 b44 b72 0d14,0.5 0d8,0.5"},
    {1029, "cam74,2 cam158,2 a56 a57 b30 b78 0d29,0.6 0d23,0.6"},
    {1030, "cam82,2 cam166,2 cam252,2 cam336,2 a58 a59 a60 a61 b38 b122 b64 0d14,0.5 0d8,0.5 0d29,0.6 0d23,0.6"},
    {1031, "cam80,2 cam162,2 cam206,2 cam284,2 cam362,2 a62 a63 a64 a65 a78 a79 b86 b140 0d14,0.5 0d8,0.5 0d29,0.6 0d23,0.6"},
    {1060, "cam86,2 cam90,2 cam144,2 cam170,5 cam218,2 a82 a83 a84 a86 0a3,1.2 0a1,1.4 0a4,1.2"},
    {1061, "cam100,2 cam174,2 cam240,2 cam326,2 0d14,0.5 0d8,0.5 0d29,0.6 0d23,0.6"},
    {1063, "cam20,2 cam24,2 cam64,2 cam104,2 cam180,2 cam214,2 0d14,0.5 0d8,0.5 0d29,0.6 0d23,0.6"},
    {1065, "cam38,2 cam164,2 cam188,2 cam292,2 0d14,0.8 0d8,0.8 0d29,0.6"},
    {1067, "cam212,2 cam340,2 cam384,2 cam422,2 cam472,2 0a0,1.2 0a1,1.4 0a2,1.2"},
    {1068, "cam90,2 cam106,2 cam180,2 a87 0d14,0.8 0d14,0.5"},
};

// %g drops trailing zeros and keeps six significant digits, so 98.0f prints as "98" and 0.6f as
// "0.6". The table strings and the searches in the tests rely on that spelling.
std::string size(f32 v) {
  char b[16];
  std::snprintf(b, sizeof b, "%g", v);
  return b;
}

// Runs the guest step against fakes that write what they were called with into two strings: tested
// gets each frame asked about, log gets each effect requested. The frame fake decides which rows
// fire, so a test sets all_crossed, crossed and answer before calling run.
class Em07MotionEffectsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em07::kit_register_module);
    // The spawn fakes compare a0 with MANAGER, so this pointer has to be in guest memory before
    // the step runs.
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    // At speed 1.0 the tested frames equal the unscaled row frames.
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 1.0f);
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      tested += (tested.empty() ? "" : " ") + size(guest_regs.f[12]);
      // The conditional binds last, so this reads as (all_crossed or a match) ? answer : 0. The
      // match is on the exact float, so a frame in crossed must equal the value after speed
      // scaling.
      reg(R_V0) = all_crossed || crossed.count(guest_regs.f[12]) ? answer : 0;
    });
    fake_fn(em::em07_camera_request_at_frame::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("cam" + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)));
    });
    fake_fn(gt::spawn_task_object_em07_a::address, [this] {
      expect_manager();
      note("a" + std::to_string(reg(R_A2)));
    });
    fake_fn(gt::spawn_task_object_em07_b::address, [this] {
      expect_manager();
      EXPECT_EQ(reg(R_A2), 71u);
      note("b" + std::to_string(reg(R_A3)));
    });
    fake_fn(gt::spawn_task_object_22::address, [this] {
      expect_manager();
      EXPECT_EQ(reg(R_A2), 4u);
      note("zone" + std::to_string(reg(R_A3)));
    });
    fake_fn(gs::spawn_class0d_at_entity_scaled::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A2), 19u);
      note("0d" + std::to_string(reg(R_A1)) + "," + size(guest_regs.f[12]));
    });
    fake_fn(gs::spawn_class0a_on_entity::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 0u);
      note("0a" + std::to_string(reg(R_A2)) + "," + size(guest_regs.f[12]));
    });
    fake_fn(gs::spawn_class0f_on_entity::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 5u);
      EXPECT_EQ(reg(R_A2), 20u);
      EXPECT_EQ(guest_regs.f[12], 1.5f);
      note("0f");
    });
  }
  void expect_manager() {
    EXPECT_EQ(reg(R_A0), MANAGER);
    EXPECT_EQ(reg(R_A1), MONSTER);
  }
  void note(const std::string& s) { log += (log.empty() ? "" : " ") + s; }
  // Clears only the host strings. The latch, zone sequence and speed stay in guest memory from one
  // run to the next, so a test that depends on them must store them itself.
  void run(u32 motion) {
    log.clear();
    tested.clear();
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, motion);
    reg(R_A0) = MONSTER;
    call(em::em07_motion_effects_step::address);
  }
  std::string log, tested;
  // Consulted only while all_crossed is false.
  std::set<f32> crossed;
  bool all_crossed = true;
  u32 answer = 1;
};

TEST_F(Em07MotionEffectsTest, EveryMotionsRowsInOrder) {
  for (const auto& m : MOTIONS) {
    // Motions 1002 and 1003 each advance the sequence by two, so without this reset 1003 would log
    // zone2 and zone3 instead of zone0 and zone1.
    psp_store_u8(MONSTER + EM07_MONSTER_ZONE_SEQUENCE, 0);
    run(m.motion);
    EXPECT_EQ(log, m.calls) << m.motion;
  }
  // The last value has the low bits of 1001 with the top bit set, so a lookup that masked that bit
  // would wrongly produce the rows of 1001.
  for (u32 none : {1009u, 1011u, 1017u, 1040u, 1062u, 1064u, 1066u, 1069u, 0x8000u + 1001u}) {
    run(none);
    EXPECT_EQ(log, "") << none;
  }
}

TEST_F(Em07MotionEffectsTest, MotionLatch) {
  // 7 is an arbitrary non-zero marker: it survives when the motion equals the latch and becomes 0
  // when the motion differs.
  psp_store_u8(MONSTER + EM07_MONSTER_MOTION_CHANGE_BYTE, 7);
  psp_store_u16(MONSTER + EM07_MONSTER_EFFECT_MOTION, 1012);
  run(1012);
  EXPECT_EQ(psp_load_u8(MONSTER + EM07_MONSTER_MOTION_CHANGE_BYTE), 7u);
  run(1008);
  EXPECT_EQ(psp_load_u8(MONSTER + EM07_MONSTER_MOTION_CHANGE_BYTE), 0u);
  EXPECT_EQ(psp_load_u16(MONSTER + EM07_MONSTER_EFFECT_MOTION), 1008u);
  // The previous run left 0 here, so the marker is stored again to make another clear visible.
  psp_store_u8(MONSTER + EM07_MONSTER_MOTION_CHANGE_BYTE, 7);
  run(0x8000 + 1008);  // never equal to the signed latch
  EXPECT_EQ(psp_load_u8(MONSTER + EM07_MONSTER_MOTION_CHANGE_BYTE), 0u);
  EXPECT_EQ(log, "");
}

TEST_F(Em07MotionEffectsTest, EitherFrameRowsTestOnUntilTheFirstHit) {
  all_crossed = false;
  run(1010);
  const std::string all = tested;
  // With no hit, all three alternatives are asked in turn.
  EXPECT_NE(all.find("98 424 540"), std::string::npos) << all;
  crossed = {98.0f};
  run(1010);
  // A hit on 98 ends the row, so 424 no longer follows it.
  EXPECT_EQ(tested.find("98 424"), std::string::npos);
  // Only the last alternative hits, which must still spawn the effect.
  crossed = {540.0f};
  run(1010);
  EXPECT_NE(log.find("0d"), std::string::npos) << log;
}

TEST_F(Em07MotionEffectsTest, NothingWithoutHits) {
  all_crossed = false;
  run(1008);
  EXPECT_EQ(log, "");
  // The low byte of 0x100 is zero, so a check of that byte alone would miss the hit.
  answer = 0x100;  // any non-zero answer is a hit
  all_crossed = true;
  run(1008);
  EXPECT_NE(log, "");
}

TEST_F(Em07MotionEffectsTest, ZoneSequenceRunsModuloFour) {
  const struct {
    // The first zone row passes the stored value unreduced, and each row then stores value + 1
    // modulo 4. From 255 the first row passes 255 and stores 0, and the second stores 1.
    u32 before, passed, after;
  } cases[] = {{0, 0, 2}, {3, 3, 1}, {2, 2, 0}, {7, 7, 1}, {255, 255, 1}};
  for (const auto& c : cases) {
    psp_store_u8(MONSTER + EM07_MONSTER_ZONE_SEQUENCE, c.before);
    run(1002);  // two zone rows
    EXPECT_NE(log.find("zone" + std::to_string(c.passed)), std::string::npos) << c.before << ": " << log;
    EXPECT_EQ(psp_load_u8(MONSTER + EM07_MONSTER_ZONE_SEQUENCE), c.after) << c.before;
  }
}

TEST_F(Em07MotionEffectsTest, SpeedScaledFrames) {
  const struct {
    f32 speed;
    // The row frame 2 times the speed: 2 * 0.5 = 1 and 2 * 2.0 = 4.
    const char* frame;
  } cases[] = {{1.0f, "2"}, {0.5f, "1"}, {2.0f, "4"}};
  for (const auto& c : cases) {
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, c.speed);
    // Nothing hits here, because the check reads the frames asked about and not the effects.
    all_crossed = false;
    crossed = {};
    run(1007);
    // The spaces around both strings force a whole-token match, so "2" is not found inside "212",
    // and the first and last tokens can still match.
    EXPECT_NE((" " + tested + " ").find(std::string(" ") + c.frame + " "), std::string::npos) << c.speed << ": " << tested;
  }
}

}  // namespace
