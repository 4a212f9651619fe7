// The edit camera's framing: the eye and target of each framing and the two ways they reach the
// camera.
#include <bit>
#include <utility>

#include "game/edit_task/character_edit/edit_test_fixture.h"

namespace {

using namespace edit_test;

constexpr u32 CAMERA = 0x090E0000, MODEL = 0x09200000;

// The joint lookup and both camera calls are replaced by fakes that log their arguments to seen.
// The cases therefore check two things: the vectors left in the task's memory and the log line of
// the call that received them.
class CameraFrameTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    psp_store_u32(CAMERA_PTR, CAMERA);
    put(MODEL + MODEL_OBJECT_POSITION, {100.0f, 20.0f, -50.0f, 1.0f});
    // Writes x, y and z only and leaves the fourth word alone, so a test can tell whether the
    // target's old w survives the head framing.
    fake_fn(eb::model_joint_position_get::address, [this] {
      seen.push_back("joint " + signed_text(reg(R_A0)) + " " + signed_text(reg(R_A1)) + " " + signed_text(reg(R_A2)));
      psp_store_float(reg(R_A1), 7.5f);
      psp_store_float(reg(R_A1) + 4, 160.0f);
      psp_store_float(reg(R_A1) + 8, -2.0f);
    });
    for (const auto& [address, name] : {std::pair<u32, const char*>{eb::camera_goal_set::address, "goals"},
                                        {eb::camera_set_and_compute::address, "at_once"}}) {
      const std::string n = name;
      fake_fn(address, [this, n] {
        // f12 is logged as its raw bits, so the comparison is exact and does not depend on how a
        // float prints.
        seen.push_back(n + " " + signed_text(reg(R_A0)) + " " + signed_text(reg(R_A1)) + " " + signed_text(reg(R_A2)) +
                       " " + std::to_string(std::bit_cast<u32>(guest_regs.f[12])));
      });
    }
  }
  void put(u32 at, std::vector<f32> v) {
    for (u32 i = 0; i < v.size(); ++i) psp_store_float(at + 4 * i, v[i]);
  }
  std::vector<f32> get(u32 at) const {
    std::vector<f32> v;
    for (u32 i = 0; i < 4; ++i) v.push_back(psp_load_float(at + 4 * i));
    return v;
  }
  // Clears the log but not the vectors: eye and target carry over from one call to the next unless
  // a test rewrites them.
  void frame(u32 framing, u32 apply) {
    seen.clear();
    reg(R_A0) = TASK;
    reg(R_A1) = MODEL;
    reg(R_A2) = framing;
    reg(R_A3) = apply;
    call(et::edit_camera_frame::address);
  }
  std::vector<f32> eye() const { return get(TASK + EDIT_TASK_CAMERA_EYE); }
  std::vector<f32> target() const { return get(TASK + EDIT_TASK_CAMERA_TARGET); }
  std::string camera(const char* name) const {
    return std::string(name) + " " + signed_text(CAMERA) + " " + signed_text(TASK + EDIT_TASK_CAMERA_EYE) + " " +
           signed_text(TASK + EDIT_TASK_CAMERA_TARGET) + " " + std::to_string(0x3F759E28u);
  }
};

TEST_F(CameraFrameTest, EachFramingSetsTheEyeAndTarget) {
  // Body framing from the model at (100, 20, -50): target x is 100 - 150 = -50 and y is 20 + 90 =
  // 110. The eye copies that and moves 300 along z, to 250. The w of 1 comes along because four
  // words are copied.
  frame(0, 0);
  EXPECT_EQ(target(), (std::vector<f32>{-50.0f, 110.0f, -50.0f, 1.0f}));
  EXPECT_EQ(eye(), (std::vector<f32>{-50.0f, 110.0f, 250.0f, 1.0f}));
  EXPECT_EQ(seen, (Log{camera("goals")}));
  frame(2, 0x10000);  // only the low halves count
  EXPECT_EQ(target(), (std::vector<f32>{100.0f, 110.0f, -50.0f, 1.0f}));
  EXPECT_EQ(eye(), (std::vector<f32>{100.0f, 110.0f, 150.0f, 1.0f}));
  EXPECT_EQ(seen, (Log{camera("goals")}));
  // A w of 3 differs from the model's 1 left by the calls before, so finding 3 in both vectors
  // shows that it was kept in the target and then copied to the eye.
  put(TASK + EDIT_TASK_CAMERA_TARGET + 12, {3.0f});
  // The low half of 0x20001 is 1, the head framing. The faked joint (7.5, 160, -2) gives target x
  // 7.5 - 30 = -22.5, then eye y 160 + 15 = 175 and z -2 + 80 = 78.
  frame(0x20001, 0);
  EXPECT_EQ(target(), (std::vector<f32>{-22.5f, 160.0f, -2.0f, 3.0f}));  // the joint's w stays
  EXPECT_EQ(eye(), (std::vector<f32>{-22.5f, 175.0f, 78.0f, 3.0f}));
  EXPECT_EQ(seen, (Log{"joint " + signed_text(MODEL) + " " + signed_text(TASK + EDIT_TASK_CAMERA_TARGET) + " 20",
                       camera("goals")}));
}

TEST_F(CameraFrameTest, AnotherFramingKeepsTheVectorsAndAnotherModeCallsNoCamera) {
  put(TASK + EDIT_TASK_CAMERA_TARGET, {1.0f, 2.0f, 3.0f, 4.0f});
  put(TASK + EDIT_TASK_CAMERA_EYE, {5.0f, 6.0f, 7.0f, 8.0f});
  // Sign extension turns 0xFFFF into -1 and 0x8000 into -32768. Neither matches a framing, yet the
  // camera still gets the unchanged vectors.
  for (u32 framing : {3u, 0xFFFFu, 0x8000u}) {
    frame(framing, 0);
    EXPECT_EQ(target(), (std::vector<f32>{1.0f, 2.0f, 3.0f, 4.0f}));
    EXPECT_EQ(eye(), (std::vector<f32>{5.0f, 6.0f, 7.0f, 8.0f}));
    EXPECT_EQ(seen, (Log{camera("goals")}));
  }
  frame(3, 0xFFFF);  // -1: at once, the matrices rebuilt
  EXPECT_EQ(seen, (Log{camera("at_once")}));
  frame(3, 0xFFFFFFFF);
  EXPECT_EQ(seen, (Log{camera("at_once")}));
  // 0xFFFE becomes -2, next to the at-once value of -1, and must not be taken for it. The framing
  // is still written to the task although no camera call follows.
  for (u32 apply : {1u, 2u, 0xFFFEu, 0x7FFFu}) {
    frame(0, apply);
    EXPECT_TRUE(seen.empty()) << apply;
    EXPECT_EQ(target(), (std::vector<f32>{-50.0f, 110.0f, -50.0f, 1.0f}));
  }
}

}  // namespace
