// The model-pose routine entered as the draw code's dispatch does, on to its end in the body-part
// passes (faked: they end the run).
#include "game/game_task/player_actions/player_actions_b_fixture.h"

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
    fake_fn(gt::player_body_parts_done::address, [this] {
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
  run(11, 2);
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
  run(10, 1);
  EXPECT_EQ(log.at(3), "submit(8d38000) at 10.5,4.5,-14");
  EXPECT_EQ(f(MODEL2 + 336 + 60), 1.0f);
  EXPECT_EQ(f(FRAME + 324), 0.0f);
}

TEST_F(ModelPoseTest, BodyPartLoopHead) {
  psp_store_u16(MODEL_DATA + 28, 2);
  psp_store_u8(LISTS, 9);
  u32 count = 3;
  fake_fn(eb::model_record_byte16::address, [&count] { kit::reg(R_V0) = 0x100 | count; });
  fake_fn(eb::model_part_entry_list_address::address, [] { kit::reg(R_V0) = LISTS + kit::reg(R_A1); });
  fake_fn(gt::player_body_part_entries::address, [this] {
    log.push_back("entries(" + hex(kit::reg(R_A0)) + "," + hex(kit::reg(R_FP)) + "," + hex(kit::reg(R_S4)) + ")");
    end_run();
  });
  fake_fn(gt::player_body_part_draw::address, [this] {
    log.push_back("draw(" + hex(kit::reg(R_S5)) + ")");
    end_run();
  });
  run(0, 1);
  EXPECT_EQ(log.back(), "entries(9,3,0)");
  count = 0;
  run(0, 1);
  EXPECT_EQ(log.back(), "draw(8d12000)");
}

}  // namespace
