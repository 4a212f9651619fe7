// The model-pose routine entered as the draw code's dispatch does, on to the start of its
// body-part passes (their loop head's first call ends the run), and the loop head itself.
#include "game/game_task/player_actions/player_actions_b_test_fixture.h"

#include <bit>
#include <cmath>

#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

constexpr u32 BODY = 0x08C00000 + 3936;  // the fixture's character + 3936
constexpr u32 MODEL_DATA = 0x08D10000;
constexpr u32 LISTS = 0x08D12000;
constexpr u32 MATERIALS = 0x08D11000;
constexpr u32 EQUIP_RECORD = 0x08D13000;
constexpr u32 JOINTS = 0x08D20000;
constexpr u32 MODEL = 0x08D30000;   // the first equipment model
constexpr u32 MODEL2 = 0x08D38000;  // the second
constexpr u32 MODEL_TABLE = 0x08D3F000;
constexpr u32 SUBMIT = 0x08D3F100;
constexpr u32 FRAME = GuestTest::STACK_TOP - 1024;

class ModelPoseTest : public PlayerActionsBTest {
 protected:
  void SetUp() override {
    PlayerActionsBTest::SetUp();
    psp_store_u32(BODY, MODEL_DATA);
    psp_store_u32(PC + 2036, EQUIP_RECORD);
    psp_store_u32(PC + 400, JOINTS);
    psp_store_u32(PC + 4240, MODEL);
    psp_store_u32(PC + 4244, MODEL2);
    psp_store_u32(MODEL, MODEL_TABLE);
    psp_store_u32(MODEL2, MODEL_TABLE);
    psp_store_u32(MODEL_TABLE + 12, SUBMIT);
    // Joint n of the skeleton: identity orientation, position (n, 2n, 3n).
    for (u32 n = 0; n < 20; ++n) {
      const u32 m = JOINTS + 592 * n + 144;
      for (u32 i = 0; i < 16; ++i) psp_store_float(m + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
      psp_store_float(m + 48, static_cast<f32>(n));
      psp_store_float(m + 52, static_cast<f32>(2 * n));
      psp_store_float(m + 56, static_cast<f32>(3 * n));
    }
    for (u32 k = 0; k < 11; ++k) psp_store_u32(POSE_KIND_CASES + 4 * k, gt::player_kind_models_submit::address);
    fake_fn(eb::save_flag_6af1a_test::address, [] { kit::reg(R_V0) = 0; });
    fake_fn(eb::object_record_step_b::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      log.push_back("step(" + hex(kit::reg(R_A1)) + "," + hex(kit::reg(R_A2)) + ")");
    });
    fake_fn(SUBMIT, [this] {
      EXPECT_EQ(kit::reg(R_A1), PC + 16);
      EXPECT_EQ(kit::reg(R_A2), FRAME + 208);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      EXPECT_EQ(guest_regs.f[13], 1.0f);
      EXPECT_EQ(guest_regs.f[14], 1.0f);
      log.push_back("submit(" + hex(kit::reg(R_A0)) + ") at " + pos(FRAME + 256));
    });
    fake_fn(eb::model_list_walk::address, [this] { log.push_back("walk(" + hex(kit::reg(R_A0)) + ")"); });
    fake_fn(eb::ge_load_world_matrix::address, [this] {
      EXPECT_EQ(kit::reg(R_A1), PC + 16);
      log.push_back("world");
    });
    // One body part: the pass's loop head asks for its entry count first, which ends the run with
    // the pose's frame and registers in place.
    psp_store_u16(MODEL_DATA + 28, 1);
    fake_fn(eb::model_record_byte16::address, [this] {
      EXPECT_EQ(kit::reg(R_A1), 0u);
      log.push_back("done");
      end_run();
    });
  }
  static std::string pos(u32 a) {
    char b[64];
    snprintf(b, sizeof b, "%g,%g,%g", static_cast<double>(psp_load_float(a)), static_cast<double>(psp_load_float(a + 4)),
             static_cast<double>(psp_load_float(a + 8)));
    return b;
  }
  void pose_record(u32 table, u32 kind, std::initializer_list<f32> values) {
    u32 i = 0;
    for (f32 v : values) psp_store_float(table + 24 * kind + 4 * i++, v);
  }
  void run(u32 kind, u32 state) {
    psp_store_u8(PC + 488, kind);
    psp_store_u16(PC + 2034, state);
    reg(R_A0) = PC;
    reg(R_SP) = STACK_TOP;
    call(gt::player_model_pose::address);
  }
  f32 f(u32 a) { return psp_load_float(a); }
  u32 joint0() { return MODEL + 336; }
};

TEST_F(ModelPoseTest, StateOneKindZeroSitsOnJoint14WithItsPoseRecord) {
  pose_record(KIND_POSE_STATE_1, 0, {1.0f, 2.0f, 3.0f, 0.0f, 0.0f, 0.0f});
  run(0, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"step(0,30)", "submit(8d30000) at 15,30,45", "walk(8d30000)", "world",
                                           "done"}));
  // The frame: joints, the turned offset, the identity and the scale matrix.
  EXPECT_EQ(psp_load_u32(FRAME + 68), JOINTS);
  EXPECT_EQ(psp_load_u32(FRAME + 72), PC + 4288);
  EXPECT_EQ(psp_load_u32(FRAME + 76), PC + 3968);
  EXPECT_EQ(pos(FRAME + 304), "1,2,3");
  EXPECT_EQ(f(FRAME + 144), 1.0f);
  EXPECT_EQ(f(FRAME + 164), 1.0f);
  EXPECT_EQ(f(FRAME + 80), 1.0f);
  EXPECT_EQ(f(FRAME + 120), 1.0f);
  // The root joint: identity at (0, 0, 0, 1).
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(f(joint0() + 4 * i), i % 5 == 0 ? 1.0f : 0.0f) << i;
  EXPECT_EQ(reg(R_S2), PC);
  EXPECT_EQ(reg(R_S1), BODY);
  EXPECT_EQ(reg(R_S7), 1u);
}

TEST_F(ModelPoseTest, FrameHoldsTheCallersRegistersAndTheVectorsFourthWords) {
  u32 saved[8];
  for (u32 i = 0; i < 8; ++i) saved[i] = reg(R_S0 + i);
  const u32 fp = reg(R_FP);
  const f32 f20 = guest_regs.f[20];
  // A quarter turn about z from the pose record: row 0 of the root becomes (0, 1, -0).
  pose_record(KIND_POSE_STATE_1, 0, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, std::bit_cast<f32>(0x3FC90FDBu)});
  run(0, 1);
  EXPECT_EQ(psp_load_u32(FRAME + 60), RETURN_POINT);
  EXPECT_EQ(psp_load_u32(FRAME + 56), fp);
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(psp_load_u32(FRAME + 24 + 4 * i), saved[i]) << i;
  EXPECT_EQ(f(FRAME + 16), f20);
  EXPECT_EQ(psp_load_u32(FRAME + 364), 0u);
  EXPECT_EQ(psp_load_u32(FRAME + 332), 0u);
  // The scratch words the vectors were assembled in, fourth word lowest.
  EXPECT_EQ(psp_load_u32(FRAME + 996), 0x3FC90FDBu);
  EXPECT_EQ(psp_load_u32(FRAME + 992), 0u);
  EXPECT_EQ(psp_load_u32(FRAME + 1008), 0u);
  EXPECT_NEAR(f(joint0() + 4), 1.0f, 1e-6f);
  EXPECT_NEAR(f(joint0() + 16), -1.0f, 1e-6f);
  EXPECT_EQ(f(joint0() + 12), 0.0f);
}

TEST_F(ModelPoseTest, StateZeroUsesJoint18AndMotion413ItsOwnTable) {
  pose_record(KIND_POSE_STATE_0, 2, {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
  pose_record(KIND_POSE_MOTION_413, 2, {0.0f, 0.0f, 4.0f, 0.0f, 0.0f, 0.0f});
  run(2, 0);
  EXPECT_EQ(log.at(1), "submit(8d30000) at 19,36,54");
  log.clear();
  psp_store_u16(PC + 804, 413);
  run(2, 0);
  EXPECT_EQ(log.at(1), "submit(8d30000) at 18,36,58");
}

TEST_F(ModelPoseTest, StateTwoKindFourCopiesJoint9AndTurnsByJoint10) {
  // Joint 10 turned a quarter about z: its x row is (0, 1, 0).
  const u32 j10 = JOINTS + 592 * 10 + 144;
  psp_store_float(j10, 0.0f);
  psp_store_float(j10 + 4, 1.0f);
  psp_store_float(j10 + 16, -1.0f);
  psp_store_float(j10 + 20, 0.0f);
  pose_record(KIND_POSE_STATE_2, 4, {2.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
  run(4, 2);
  EXPECT_EQ(log.at(1), "submit(8d30000) at 9,20,27");
}

TEST_F(ModelPoseTest, StateTwoKindThreeScalesTheRootAndFlattensJointTwo) {
  for (u32 i = 0; i < 12; i += 4) psp_store_float(MODEL + 1568 + i, 7.0f);
  run(3, 2);
  EXPECT_FLOAT_EQ(f(joint0()), 0.9f);
  EXPECT_FLOAT_EQ(f(joint0() + 20), 0.9f);
  EXPECT_FLOAT_EQ(f(joint0() + 40), 0.9f);
  EXPECT_EQ(f(joint0() + 60), 1.0f);
  EXPECT_FLOAT_EQ(f(FRAME + 100), 0.9f);
  EXPECT_EQ(f(MODEL + 1520), 1.0f);
  EXPECT_EQ(f(MODEL + 1540), 1.0f);
  EXPECT_EQ(psp_load_u32(MODEL + 1560), 0x3EE66666u);
  EXPECT_EQ(pos(MODEL + 1568), "7,7,7");
  EXPECT_EQ(f(MODEL + 1580), 1.0f);
  // Second model for kind 3: joint 17, offset (-18, 2, -14).
  EXPECT_EQ(log.at(3), "submit(8d38000) at -1,36,37");
}

TEST_F(ModelPoseTest, KindElevenSkipsTheCaseTable) {
  psp_store_u32(POSE_KIND_CASES + 4 * 0, 0);  // never read for kind 11
  psp_store_float(MODEL + 2112, 2.0f);
  run(11, 2);
  EXPECT_EQ(f(MODEL + 2112), 2.0f);  // no kind case ran
  EXPECT_FLOAT_EQ(f(joint0()), 0.8f);
  EXPECT_EQ(log.back(), "done");
}

TEST_F(ModelPoseTest, KindFiveInStateTwoFollowsTheCurvesOfItsMotion) {
  psp_store_u16(PC + 804, 1010);
  fake_fn(eb::motion_curve_vector::address, [this] {
    EXPECT_EQ(kit::reg(R_A0), PC);
    log.push_back("curve(" + hex(kit::reg(R_A1)) + "," + hex(kit::reg(R_A2) - FRAME) + ")");
    psp_store_float(kit::reg(R_A2), 90.0f);
    psp_store_float(kit::reg(R_A2) + 4, 0.0f);
    psp_store_float(kit::reg(R_A2) + 8, 0.0f);
  });
  run(5, 2);
  EXPECT_EQ(log.at(0), "curve(89ae210,160)");
  EXPECT_EQ(log.at(1), "curve(89ae170,140)");
  EXPECT_EQ(psp_load_u32(FRAME + 320), std::bit_cast<u32>(1.5707964f));
  // Kind 5 in state 2: joint 3 diag(1, 0, 3), joint 2 diag(1, 1, 0.5), each at its position.
  EXPECT_EQ(pos(MODEL + 2112) + " " + pos(MODEL + 2128) + " " + pos(MODEL + 2144), "1,0,0 0,0,0 0,0,3");
  EXPECT_EQ(pos(MODEL + 1520) + " " + pos(MODEL + 1536) + " " + pos(MODEL + 1552), "1,0,0 0,1,0 0,0,0.5");
  // The gate byte set: the state-2 pose record, no curve.
  log.clear();
  psp_store_u8(PC + 190, 1);
  pose_record(KIND_POSE_STATE_2, 5, {0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f});
  run(5, 2);
  EXPECT_EQ(log.at(1), "submit(8d30000) at 10,21,30");
}

TEST_F(ModelPoseTest, JointTwoScaleCaseByMotion) {
  psp_store_u32(POSE_KIND_CASES + 4 * 2, 0x09a942f4);
  for (u32 i = 0; i < 12; i += 4) psp_store_float(MODEL + 1568 + i, 5.0f);
  psp_store_u16(PC + 804, 1018);
  psp_store_u8(PC + 190, 1);
  run(2, 1);
  EXPECT_EQ(psp_load_u32(MODEL + 1560), 0x3EE66666u);
  EXPECT_EQ(pos(MODEL + 1568), "5,5,5");
  EXPECT_EQ(reg(R_S3), MODEL + 1520);
  psp_store_u8(PC + 190, 0);
  fake_fn(gt::player_motion_curve_value::address, [this] {
    log.push_back("value(" + hex(kit::reg(R_A1)) + ")");
    guest_regs.f[0] = 0.25f;
  }, {regs(R_V0)});
  log.clear();
  run(2, 1);
  EXPECT_EQ(log.at(0), "value(89ae390)");
  EXPECT_EQ(f(MODEL + 1560), 0.25f);
}

TEST_F(ModelPoseTest, SecondModelOfKindTen) {
  for (u32 i = 0; i < 16; ++i) psp_store_float(MODEL2 + 336 + 4 * i, 5.0f);
  run(10, 1);
  EXPECT_EQ(log.at(3), "submit(8d38000) at 10.5,4.5,-14");
  // Reset to the identity, then only the first three floats of rows 0-2 turned.
  for (u32 r = 0; r < 3; ++r) EXPECT_EQ(f(MODEL2 + 336 + 16 * r + 12), 0.0f) << r;
  EXPECT_EQ(pos(MODEL2 + 336 + 48), "0,0,0");
  EXPECT_NEAR(f(MODEL2 + 336 + 8), std::sin(0.0f), 1e-6f);
  EXPECT_EQ(f(MODEL2 + 336 + 60), 1.0f);
  EXPECT_EQ(f(FRAME + 324), 0.0f);
}

TEST_F(ModelPoseTest, BodyPartLoopHead) {
  psp_store_u16(MODEL_DATA + 28, 2);
  psp_store_u32(BODY + 8, MATERIALS);
  psp_store_u8(LISTS, 9);
  psp_store_u8(PC + 560, 0xC8);
  u32 count = 3;
  fake_fn(eb::model_record_byte16::address, [&count] { kit::reg(R_V0) = 0x100 | count; });
  fake_fn(eb::model_part_entry_list_address::address, [] { kit::reg(R_V0) = LISTS + kit::reg(R_A1); });
  // The part's draw begins with the save-flag test (the submit asked it first): there the
  // entries are done (s4 = the count).
  u32 flag_tests = 0;
  fake_fn(eb::save_flag_6af1a_test::address, [this, &flag_tests] {
    kit::reg(R_V0) = 0;
    if (++flag_tests % 2 == 1) return;
    log.push_back("draw(" + hex(kit::reg(R_FP)) + "," + hex(kit::reg(R_S4)) + "," + hex(kit::reg(R_S5)) + ")");
    end_run();
  });
  psp_store_u8(MATERIALS + 16 * 9 + 3, 0x77);
  run(0, 1);
  EXPECT_EQ(log.back(), "draw(3,3," + hex(LISTS + 3) + ")");  // the count's low byte, each entry walked
  EXPECT_EQ(psp_load_u8(MATERIALS + 16 * 9 + 3), 0xC8u);        // entry 9 took the character's alpha
  count = 0;
  psp_store_u8(MATERIALS + 16 * 9 + 3, 0x77);
  run(0, 1);
  EXPECT_EQ(log.back(), "draw(0,0," + hex(LISTS) + ")");  // no entries: straight to the draw
  EXPECT_EQ(psp_load_u8(MATERIALS + 16 * 9 + 3), 0x77u);
}

// A body model without parts: both passes are skipped and the routine returns, its frame released
// and the caller's registers restored.
TEST_F(ModelPoseTest, NoBodyPartsReturnsAtOnce) {
  psp_store_u16(MODEL_DATA + 28, 0);
  run(0, 1);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "world");  // no loop head asked for an entry count
  EXPECT_EQ(reg(R_SP), STACK_TOP);
}

// The kind cases, reached through the case table of the character's kind (state 1, so the flag
// test reads the posed flag).
class PoseCaseTest : public ModelPoseTest {
 protected:
  void SetUp() override {
    ModelPoseTest::SetUp();
    fake_fn(gt::player_motion_curve_value::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      log.push_back("value(" + hex(kit::reg(R_A1)) + ")");
      guest_regs.f[0] = value;
    }, {regs(R_V0)});
    fake_fn(eb::motion_curve_vector::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      log.push_back("vector(" + hex(kit::reg(R_A1)) + "," + hex(kit::reg(R_A2) - FRAME) + ")");
      for (u32 i = 0; i < 3; ++i) psp_store_float(kit::reg(R_A2) + 4 * i, vector[i]);
    });
    fake_fn(eb::motion_curve_pair::address, [this] {
      log.push_back("pair(" + hex(kit::reg(R_A1)) + "," + hex(kit::reg(R_A2) - FRAME) + "," +
                    hex(kit::reg(R_A3) - FRAME) + ")");
      psp_store_float(kit::reg(R_A2), 4.0f);
      psp_store_float(kit::reg(R_A3), 5.0f);
    });
    fake_fn(gt::player_countdown_track_sample::address, [this] {
      log.push_back("track(" + hex(kit::reg(R_A1)) + "," + hex(kit::reg(R_A2) - FRAME) + ")");
      for (u32 i = 0; i < 3; ++i) psp_store_float(kit::reg(R_A2) + 4 * i, vector[i]);
    });
    fake_fn(eb::save_flag_6af1a_test::address, [this] {
      v0_at_submit = kit::reg(R_V0);
      kit::reg(R_V0) = 0;
    });
    // Joints 2, 3 and 4 of the model at (1, 2, 3), (4, 5, 6) and (7, 8, 9).
    for (u32 j = 2; j <= 4; ++j) {
      for (u32 i = 0; i < 3; ++i) psp_store_float(MODEL + 336 + 592 * j + 48 + 4 * i, static_cast<f32>(3 * j - 5 + i));
    }
  }
  void run_case(u32 entry, u32 kind, u32 motion_code) {
    psp_store_u32(POSE_KIND_CASES + 4 * kind, entry);
    psp_store_u16(PC + 804, motion_code);
    log.clear();
    run(kind, 1);
  }
  // Joint j's matrix as "d0,d1,d2 at p" when it is a pure diagonal, else its first rows.
  std::string joint(u32 j) {
    const u32 m = MODEL + 336 + 592 * j;
    return pos(m) + "/" + pos(m + 16) + "/" + pos(m + 32) + " at " + pos(m + 48);
  }
  std::vector<std::string> calls_only() {
    std::vector<std::string> out;
    for (const auto& e : log) {
      if (e.rfind("value", 0) == 0 || e.rfind("vector", 0) == 0 || e.rfind("pair", 0) == 0 || e.rfind("track", 0) == 0)
        out.push_back(e);
    }
    return out;
  }
  void posed(bool on) { psp_store_u32(PC + 1040, on ? 8 : 0); }
  u32 v0_at_submit = 0;
  f32 value = 0.5f;
  f32 vector[3] = {0.0f, 0.0f, 0.0f};
};

TEST_F(PoseCaseTest, JointThreeUniformScale) {
  psp_store_u16(PC + 1650, 59);
  run_case(0x09a93e00, 7, 1);
  EXPECT_EQ(joint(3), "1,0,0/0,1,0/0,0,1 at 4,5,6");
  EXPECT_EQ(reg(R_S3), MODEL + 2112);
  psp_store_u16(PC + 1650, 60);
  run_case(0x09a93e00, 7, 1);
  EXPECT_EQ(joint(3), "1.5,0,0/0,1.5,0/0,0,1.5 at 4,5,6");
  psp_store_u16(PC + 1650, 0x8000);
  run_case(0x09a93e00, 7, 1);
  EXPECT_EQ(joint(3), "1,0,0/0,1,0/0,0,1 at 4,5,6");
  run_case(0x09a93e00, 7, 1404);
  EXPECT_EQ(calls_only(), std::vector<std::string>{"value(89ae3f0)"});
  EXPECT_EQ(joint(3), "0.5,0,0/0,0.5,0/0,0,0.5 at 4,5,6");
  run_case(0x09a93e00, 7, 1406);
  EXPECT_EQ(calls_only(), std::vector<std::string>{"value(89ae3c0)"});
  psp_store_u8(PC + 190, 1);
  run_case(0x09a93e00, 7, 1406);
  EXPECT_TRUE(calls_only().empty());
  EXPECT_EQ(joint(3), "1.5,0,0/0,1.5,0/0,0,1.5 at 4,5,6");
}

TEST_F(PoseCaseTest, JointsTwoAndThreeScale) {
  psp_store_u8(PC + 190, 1);
  run_case(0x09a93f0c, 2, 1017);
  EXPECT_TRUE(calls_only().empty());
  EXPECT_EQ(joint(2), "1,0,0/0,1,0/0,0,1 at 1,2,3");
  EXPECT_EQ(joint(3), "2.6,0,0/0,1,0/0,0,2.5 at 4,5,6");
  run_case(0x09a93f0c, 2, 1410);
  EXPECT_EQ(joint(3), "1,0,0/0,1,0/0,0,1 at 4,5,6");
  EXPECT_EQ(psp_load_u32(FRAME + 296), 0x3F3AE148u);
  // Motion 413 gated keeps the base vector: the posed one while the flag test holds.
  posed(true);
  run_case(0x09a93f0c, 2, 413);
  EXPECT_EQ(joint(3), "2.6,0,0/0,1,0/0,0,2.5 at 4,5,6");
  EXPECT_EQ(psp_load_u32(MODEL + 1560), 0x3F3AE148u);
  // Any other motion: z2 by the flag test alone.
  run_case(0x09a93f0c, 2, 1);
  EXPECT_EQ(f(MODEL + 1560), 1.0f);
  posed(false);
  run_case(0x09a93f0c, 2, 1);
  EXPECT_EQ(psp_load_u32(MODEL + 1560), 0x3F3AE148u);
  // Ungated: the curve, then the pair into x and z; y from the base vector.
  psp_store_u8(PC + 190, 0);
  const struct { u32 motion; const char* curve; const char* pair; } rows[] = {
      {1017, "value(89ae4c0)", "pair(89ae630,110,118)"}, {1003, "value(89ae480)", "pair(89ae5e8,110,118)"},
      {1410, "value(89ae500)", "pair(89ae678,110,118)"}, {1431, "value(89ae448)", "pair(89ae5a0,110,118)"},
      {1002, "value(89ae448)", "pair(89ae5a0,110,118)"}, {413, "value(89ae420)", "pair(89ae528,110,118)"},
  };
  for (const auto& r : rows) {
    run_case(0x09a93f0c, 2, r.motion);
    EXPECT_EQ(calls_only(), (std::vector<std::string>{r.curve, r.pair})) << r.motion;
    EXPECT_EQ(joint(2), "1,0,0/0,1,0/0,0,0.5 at 1,2,3") << r.motion;
    EXPECT_EQ(joint(3), "4,0,0/0,1,0/0,0,5 at 4,5,6") << r.motion;
  }
  // Kind 7 takes z2 from the flag test although the curve was read.
  run_case(0x09a93f0c, 7, 1017);
  EXPECT_EQ(calls_only().size(), 2u);
  EXPECT_EQ(psp_load_u32(MODEL + 1560), 0x3F3AE148u);
  posed(true);
  run_case(0x09a93f0c, 7, 1017);
  EXPECT_EQ(f(MODEL + 1560), 1.0f);
}

TEST_F(PoseCaseTest, JointTwoScaleByMotionTable) {
  const struct { u32 motion; u32 table; u32 gated_bits; } rows[] = {
      {1018, 0x089ae390, 0x3EE66666u}, {1009, 0x089ae338, 0x3F800000u}, {1003, 0x089ae308, 0x3F800000u},
      {1010, 0x089ae368, 0x3EE66666u}, {1002, 0x089ae2d8, 0x3EE66666u}, {413, 0x089ae2b0, 0x3EE66666u},
  };
  for (const auto& r : rows) {
    psp_store_u8(PC + 190, 0);
    run_case(0x09a942f4, 2, r.motion);
    EXPECT_EQ(calls_only(), std::vector<std::string>{"value(" + hex(r.table) + ")"});
    EXPECT_EQ(joint(2), "1,0,0/0,1,0/0,0,0.5 at 1,2,3");
    psp_store_u8(PC + 190, 1);
    run_case(0x09a942f4, 2, r.motion);
    EXPECT_TRUE(calls_only().empty());
    EXPECT_EQ(psp_load_u32(MODEL + 1560), r.gated_bits) << r.motion;
  }
  run_case(0x09a942f4, 2, 1);
  EXPECT_EQ(psp_load_u32(MODEL + 1560), 0x3EE66666u);
  posed(true);
  run_case(0x09a942f4, 2, 1);
  EXPECT_EQ(f(MODEL + 1560), 1.0f);
}

TEST_F(PoseCaseTest, JointTurnsAndTheMirroredJointFour) {
  // No motion of the table and the flag test false: joint 2 at 180 degrees about x.
  run_case(0x09a944bc, 2, 1);
  EXPECT_EQ(reg(R_S3), MODEL + 1520);
  EXPECT_EQ(guest_regs.f[3], 0.0f);
  EXPECT_NEAR(f(MODEL + 1520 + 20), -1.0f, 1e-6f);
  EXPECT_NEAR(f(MODEL + 1520 + 40), -1.0f, 1e-6f);
  EXPECT_EQ(pos(MODEL + 1568), "1,2,3");
  EXPECT_EQ(joint(3), "1,0,-0/0,1,0/0,0,1 at 4,5,6");
  posed(true);
  run_case(0x09a944bc, 2, 1);
  EXPECT_EQ(f(MODEL + 1520 + 20), 1.0f);
  // The timer positive: the fixed angles, or the vector curve for motion 1408.
  psp_store_u16(PC + 1650, 1);
  run_case(0x09a944bc, 2, 1);
  EXPECT_EQ(pos(FRAME + 320), "69,-43,-30");
  vector[0] = 90.0f;
  run_case(0x09a944bc, 2, 1408);
  EXPECT_EQ(calls_only(), std::vector<std::string>{"vector(89af444,140)"});
  EXPECT_NEAR(f(MODEL + 2112 + 24), 1.0f, 1e-6f);  // joint 3 a quarter turn about x
  // The GameState bit wins over the timer.
  psp_store_u32(GAME_STATE + 438036, 1);
  run_case(0x09a944bc, 2, 1408);
  EXPECT_TRUE(calls_only().empty());
  EXPECT_EQ(joint(3), "1,0,-0/0,1,0/0,0,1 at 4,5,6");
  psp_store_u32(GAME_STATE + 438036, 0);
  // The countdown: its track.
  psp_store_u16(PC + 1650, 0);
  psp_store_u16(PC + 1552, 1);
  run_case(0x09a944bc, 2, 1);
  EXPECT_EQ(calls_only(), std::vector<std::string>{"track(89af4a4,140)"});
  // Placement 2 mirrors x and z into joint 4.
  psp_store_u8(EQUIP_RECORD + 5, 2);
  vector[0] = 90.0f;
  vector[2] = 0.0f;
  run_case(0x09a944bc, 2, 1);
  EXPECT_EQ(pos(FRAME + 320), "-90,0,-0");
  EXPECT_NEAR(f(MODEL + 2112 + 24), 1.0f, 1e-6f);
  EXPECT_NEAR(f(MODEL + 2704 + 24), -1.0f, 1e-6f);
  EXPECT_EQ(pos(MODEL + 2704 + 48), "7,8,9");
  // The gated and curve angles of joint 2.
  psp_store_u16(PC + 1552, 0);
  psp_store_u8(EQUIP_RECORD + 5, 0);
  const struct { u32 motion; u32 table; f32 gated; } rows[] = {
      {1404, 0x089af3c4, 0.0f}, {1009, 0x089af36c, 0.0f}, {1003, 0x089af36c, 0.0f},
      {1010, 0x089af3a4, 180.0f}, {1002, 0x089af33c, 180.0f}, {413, 0x089af2ec, 180.0f},
  };
  for (const auto& r : rows) {
    psp_store_u8(PC + 190, 0);
    value = 90.0f;
    run_case(0x09a944bc, 2, r.motion);
    EXPECT_EQ(calls_only(), std::vector<std::string>{"value(" + hex(r.table) + ")"});
    EXPECT_NEAR(f(MODEL + 1520 + 24), 1.0f, 1e-6f) << r.motion;
    psp_store_u8(PC + 190, 1);
    run_case(0x09a944bc, 2, r.motion);
    EXPECT_NEAR(f(MODEL + 1520 + 20), r.gated == 0.0f ? 1.0f : -1.0f, 1e-6f) << r.motion;
  }
}

TEST_F(PoseCaseTest, JointTwoTurnByTheFactorRecord) {
  psp_store_float(SUBKIND10_DEGREES + 0, 90.0f);
  psp_store_float(SUBKIND10_DEGREES + 4, 180.0f);
  // Motion 1408 gated: factor +0 times 0.7096774, z scale 2.7.
  psp_store_u8(PC + 190, 1);
  run_case(0x09a94a88, 2, 1408);
  EXPECT_TRUE(calls_only().empty());
  EXPECT_EQ(f(FRAME + 320), 90.0f * std::bit_cast<f32>(0x3F35AD6Bu));
  EXPECT_EQ(joint(3), "1,0,0/0,1,0/0,0,2.7 at 4,5,6");
  EXPECT_EQ(reg(R_S3), 0u);
  // Ungated: two curves, selector 1 (factor +4).
  psp_store_u8(PC + 190, 0);
  value = 0.5f;
  run_case(0x09a94a88, 2, 1408);
  EXPECT_EQ(calls_only(), (std::vector<std::string>{"value(89af694)", "value(89af90c)"}));
  EXPECT_EQ(f(FRAME + 320), 90.0f);
  EXPECT_EQ(reg(R_S3), 1u);
  EXPECT_NEAR(f(MODEL + 1520 + 24), 1.0f, 1e-6f);
  EXPECT_EQ(joint(3), "1,0,0/0,1,0/0,0,0.5 at 4,5,6");
  // Placement 3: the angle's own curve replaces the product.
  psp_store_u8(EQUIP_RECORD + 5, 3);
  run_case(0x09a94a88, 2, 1408);
  EXPECT_EQ(calls_only(), (std::vector<std::string>{"value(89af694)", "value(89af90c)", "value(89af754)"}));
  EXPECT_EQ(f(FRAME + 320), 0.5f);
  psp_store_u8(EQUIP_RECORD + 5, 0);
  // The table's other rows.
  const struct { u32 motion; u32 fraction, z; u32 selector; } rows[] = {
      {1418, 0x089af70c, 0x089af95c, 1}, {1415, 0x089af6d4, 0x089af934, 1}, {1405, 0x089af66c, 0x089af8d4, 1},
      {1014, 0x089af634, 0x089af8a4, 0}, {1012, 0x089af5fc, 0x089af87c, 0}, {1005, 0x089af5a4, 0x089af84c, 0},
      {1003, 0x089af54c, 0x089af81c, 0}, {1010, 0x089af514, 0x089af7ec, 0}, {1002, 0x089af514, 0x089af7ec, 0},
  };
  for (const auto& r : rows) {
    run_case(0x09a94a88, 2, r.motion);
    EXPECT_EQ(calls_only(), (std::vector<std::string>{"value(" + hex(r.fraction) + ")", "value(" + hex(r.z) + ")"}));
    EXPECT_EQ(f(FRAME + 320), 0.5f * (r.selector ? 180.0f : 90.0f)) << r.motion;
  }
  run_case(0x09a94a88, 2, 1009);
  EXPECT_EQ(f(FRAME + 320), 180.0f * std::bit_cast<f32>(0x3F46318Cu));
  EXPECT_EQ(f(FRAME + 296), 2.35f);
  run_case(0x09a94a88, 2, 1);
  EXPECT_EQ(f(FRAME + 320), 0.0f);
  posed(true);
  run_case(0x09a94a88, 2, 1);
  EXPECT_EQ(f(FRAME + 320), 90.0f);
  // Gated: 1003 and 1005 a fraction of 1, 1002 none, the others by the flag test.
  psp_store_u8(PC + 190, 1);
  const struct { u32 motion; bool on; f32 angle; } gated_rows[] = {
      {1003, false, 90.0f}, {1005, false, 90.0f}, {1002, true, 0.0f}, {1, true, 90.0f}, {1, false, 0.0f},
  };
  for (const auto& r : gated_rows) {
    posed(r.on);
    run_case(0x09a94a88, 2, r.motion);
    EXPECT_EQ(f(FRAME + 320), r.angle) << r.motion;
  }
}

TEST_F(PoseCaseTest, ScaleAndRestTurn) {
  psp_store_float(0x089af9d0 + 16, 0.0f);
  // Gated, motion 1401, not bound, kind 2: (0.8, 1, 3) with the flag test, else the zero turn too.
  psp_store_u8(PC + 190, 1);
  posed(true);
  run_case(0x09a95040, 2, 1401);
  EXPECT_EQ(joint(3), "0.8,0,0/0,1,0/0,0,3 at 4,5,6");
  EXPECT_EQ(v0_at_submit, MODEL + 2112);
  posed(false);
  run_case(0x09a95040, 2, 1401);
  EXPECT_EQ(joint(3), "-0.5,0,0/0,1,0/0,0,3 at 4,5,6");
  // Kind 5: y and z, never x.
  run_case(0x09a95040, 5, 1401);
  EXPECT_EQ(joint(3), "1,0,0/0,0.4,0/0,0,2.2 at 4,5,6");
  posed(true);
  run_case(0x09a95040, 5, 1401);
  EXPECT_EQ(joint(3), "1,0,0/0,0.55,0/0,0,2 at 4,5,6");
  run_case(0x09a95040, 5, 1003);
  EXPECT_EQ(joint(3), "1,0,0/0,1,0/0,0,1 at 4,5,6");
  // Ungated: the z curve first, then the second into y (kind 5) or x.
  psp_store_u8(PC + 190, 0);
  value = 0.25f;
  const struct { u32 motion, bound, kind; std::vector<std::string> calls; const char* joint3; } rows[] = {
      {1401, 0, 5, {"value(89ad838)", "value(89ad8b8)"}, "1,0,0/0,0.25,0/0,0,0.25 at 4,5,6"},
      {1401, 0, 2, {"value(89ad878)", "value(89ad8d8)"}, "0.25,0,0/0,1,0/0,0,0.25 at 4,5,6"},
      {1405, 0, 5, {"value(89ad9b8)", "value(89ada38)"}, "1,0,0/0,0.25,0/0,0,0.25 at 4,5,6"},
      {1405, 0, 2, {"value(89ad9f8)", "value(89ada58)"}, "0.25,0,0/0,1,0/0,0,0.25 at 4,5,6"},
      {1405, 1, 5, {"value(89ada78)", "value(89adae8)"}, "1,0,0/0,0.25,0/0,0,0.25 at 4,5,6"},
      {1405, 1, 2, {"value(89adab0)", "value(89adb18)"}, "0.25,0,0/0,1,0/0,0,0.25 at 4,5,6"},
      {1408, 0, 5, {"value(89adb48)", "value(89adb88)"}, "1,0,0/0,0.25,0/0,0,0.25 at 4,5,6"},
      {1408, 0, 2, {"value(89adb48)", "value(89adb88)"}, "0.25,0,0/0,1,0/0,0,0.25 at 4,5,6"},
      {1404, 0, 5, {"value(89ad8f8)", "value(89ad978)"}, "1,0,0/0,0.25,0/0,0,0.25 at 4,5,6"},
      {1404, 0, 2, {"value(89ad938)", "value(89ad998)"}, "0.25,0,0/0,1,0/0,0,0.25 at 4,5,6"},
  };
  for (const auto& r : rows) {
    psp_store_u8(PC + 1660, r.bound);
    run_case(0x09a95040, r.kind, r.motion);
    EXPECT_EQ(calls_only(), r.calls) << r.motion << " " << r.kind;
    EXPECT_EQ(joint(3), r.joint3) << r.motion << " " << r.kind;
  }
  // Kind 1's vector curves turn joint 2 after its rest turn.
  psp_store_u8(PC + 1660, 0);
  psp_store_u32(0x089af9d0, 0x08E01000);
  psp_store_u32(0x089af9d0 + 4, 0x08E02000);
  vector[0] = std::bit_cast<f32>(0x3FC90FDBu);  // a quarter turn in radians
  vector[2] = 0.0f;
  const struct { u32 motion; std::vector<std::string> calls; } kind1[] = {
      {1423, {"vector(8e01000,140)", "value(89adc68)", "value(89adca0)"}},
      {1002, {"vector(8e01000,140)", "value(89adc68)", "value(89adca0)"}},
      {1003, {"vector(8e02000,140)", "value(89add68)"}},
      {1009, {"vector(8e02000,140)", "value(89add40)", "value(89add68)"}},
  };
  for (const auto& r : kind1) {
    run_case(0x09a95040, 1, r.motion);
    EXPECT_EQ(calls_only(), r.calls) << r.motion;
    EXPECT_NEAR(f(MODEL + 1520 + 24), 1.0f, 1e-6f) << r.motion;
    // The last curve scales x; every motion but 1003 takes a z curve first.
    EXPECT_EQ(joint(3), r.motion == 1003 ? "0.25,0,0/0,1,0/0,0,1 at 4,5,6" : "0.25,0,0/0,1,0/0,0,0.25 at 4,5,6")
        << r.motion;
  }
  run_case(0x09a95040, 2, 1423);
  EXPECT_TRUE(calls_only().empty());
  EXPECT_EQ(joint(3), "1,0,0/0,1,0/0,0,1 at 4,5,6");
  // Other motions: the zero turn without the flag test, the fixed scale when bound.
  posed(false);
  run_case(0x09a95040, 2, 1);
  EXPECT_EQ(joint(3), "-0.5,0,0/0,1,0/0,0,3 at 4,5,6");
  posed(true);
  run_case(0x09a95040, 2, 1);
  EXPECT_EQ(joint(3), "1,0,0/0,1,0/0,0,1 at 4,5,6");
  psp_store_u8(PC + 1660, 1);
  run_case(0x09a95040, 2, 1);
  EXPECT_EQ(joint(3), "0.8,0,0/0,1,0/0,0,3 at 4,5,6");
  run_case(0x09a95040, 5, 1);  // kind 5's fixed scale is y and z
  EXPECT_EQ(joint(3), "1,0,0/0,0.55,0/0,0,2 at 4,5,6");
  psp_store_u8(PC + 1660, 1);
  // Kind 5 never gets the rest turn of joint 2.
  psp_store_float(0x089af9d0 + 16, std::bit_cast<f32>(0x3FC90FDBu));
  run_case(0x09a95040, 5, 1);
  EXPECT_EQ(pos(MODEL + 1520 + 16), "0,1,0");
  run_case(0x09a95040, 2, 1);
  EXPECT_NEAR(f(MODEL + 1520 + 24), 1.0f, 1e-6f);
}

TEST_F(ModelPoseTest, KindsSixAndTenTakeThePlacementRecords) {
  psp_store_u8(EQUIP_RECORD + 5, 1);
  // Kind 10, state 1: offset +16 and angles +32 of record 1 (80 bytes), on joint 14.
  const u32 k10 = SUBKIND10_DEGREES + 80;
  psp_store_float(k10 + 16 + 8, 5.0f);
  psp_store_float(k10 + 32 + 8, std::bit_cast<f32>(0x3FC90FDBu));
  run(10, 1);
  EXPECT_EQ(log.at(1), "submit(8d30000) at 14,28,47");
  EXPECT_NEAR(f(joint0() + 4), 1.0f, 1e-6f);
  // Kind 6, state 1: the record's joint, offset +16, angles +32 (144 bytes).
  const u32 k6 = KIND6_PLACEMENTS + 144;
  psp_store_u16(k6, 3);
  psp_store_float(k6 + 16, 2.0f);
  psp_store_float(k6 + 32 + 8, std::bit_cast<f32>(0x3FC90FDBu));
  // The second model: the record's second joint, offset +48 and angles +64 outside state 2.
  psp_store_u16(k6 + 2, 5);
  psp_store_float(k6 + 48 + 4, 1.0f);
  psp_store_float(k6 + 64, 0.5f);
  psp_store_float(k6 + 64 + 4, 0.25f);
  psp_store_float(k6 + 64 + 8, 0.125f);
  u32 sequence = 1;
  fake_fn(gt::player_kind_sequence_dispatch::address, [&sequence, this] {
    EXPECT_EQ(kit::reg(R_A0), PC);
    EXPECT_EQ(kit::reg(R_A1), 1u);
    kit::reg(R_V0) = 0xFFFF0000 | sequence;
  });
  log.clear();
  run(6, 1);
  EXPECT_EQ(log.at(1), "submit(8d30000) at 5,6,9");
  EXPECT_NEAR(f(joint0() + 4), 1.0f, 1e-6f);
  EXPECT_EQ(log.at(3), "submit(8d38000) at 5,11,15");
  EXPECT_EQ(pos(FRAME + 476), "0.125,0.25,0.5");
  EXPECT_EQ(pos(FRAME + 320), "0.5,0.25,0.125");
  EXPECT_EQ(reg(R_S7), 1u);
  // In sequence state 2 the second model sits on joint 9 with +112 and +128.
  psp_store_float(k6 + 112, 1.0f);
  sequence = 2;
  log.clear();
  run(6, 1);
  EXPECT_EQ(log.at(3), "submit(8d38000) at 10,18,27");
  EXPECT_EQ(reg(R_S7), 2u);
}

TEST_F(ModelPoseTest, KindFourSecondModelAndTheStepArgument) {
  psp_store_u8(PC + 1554, 4);
  run(4, 1);
  EXPECT_EQ(log.at(0), "step(4,20)");
  EXPECT_EQ(log.at(3), "submit(8d38000) at -4,36.2,56");
  EXPECT_EQ(log.at(4), "walk(8d38000)");
  for (u32 k : {0u, 1u, 2u, 5u, 7u, 8u}) {
    log.clear();
    run(k, 1);
    EXPECT_EQ(log.size(), 5u) << k;  // the first model only
  }
}

TEST_F(ModelPoseTest, KindFiveCurveTablesByMotion) {
  fake_fn(eb::motion_curve_vector::address, [this] { log.push_back("curve(" + hex(kit::reg(R_A1)) + ")"); });
  const struct { u32 motion, offsets, angles; } rows[] = {
      {1010, 0x089ae210, 0x089ae170}, {1009, 0x089ae0d0, 0x089ae030}, {1003, 0x089adf70, 0x089adeb0},
      {1002, 0x089ade20, 0x089add90}, {1422, 0x089ade20, 0x089add90}, {1423, 0x089ade20, 0x089add90},
  };
  for (const auto& r : rows) {
    psp_store_u16(PC + 804, r.motion);
    log.clear();
    run(5, 2);
    EXPECT_EQ(log.at(0), "curve(" + hex(r.offsets) + ")") << r.motion;
    EXPECT_EQ(log.at(1), "curve(" + hex(r.angles) + ")") << r.motion;
  }
  psp_store_u16(PC + 804, 1011);
  log.clear();
  run(5, 2);
  EXPECT_EQ(log.at(0), "step(0,30)");
}

TEST_F(ModelPoseTest, KindTenInStateTwoAndKindNinesSecondModel) {
  const u32 k10 = SUBKIND10_DEGREES;
  psp_store_float(k10 + 48 + 4, 3.0f);
  psp_store_float(k10 + 64 + 8, std::bit_cast<f32>(0x3FC90FDBu));
  run(10, 2);
  EXPECT_EQ(log.at(1), "submit(8d30000) at 10,23,30");
  EXPECT_NEAR(f(joint0() + 4), 0.8f, 1e-6f);
  // Kind 9: joint 17, the matrix reset and the angles kept at sp+320.
  for (u32 i = 0; i < 16; ++i) psp_store_float(MODEL2 + 336 + 4 * i, 5.0f);
  log.clear();
  run(9, 1);
  EXPECT_EQ(log.at(3), "submit(8d38000) at -1,36,37");
  EXPECT_EQ(f(FRAME + 324), 3.0019665f);
  EXPECT_EQ(pos(MODEL2 + 336 + 48), "0,0,0");
}

}  // namespace
