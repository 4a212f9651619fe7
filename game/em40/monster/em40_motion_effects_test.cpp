// The em40 per-motion frame effects: the remembered code and the compare chain, and each block's
// steps with their windows, spans, phase, flag, height and action tests, in the order they fire.
#include <set>
#include <sstream>

#include "game/em40/monster/em40_test_fixture.h"

namespace {

using namespace em40_test;
namespace em = game::em40;
namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace gt = game::game_task;

// Made-up guest addresses that the fakes can recognise. SetUp stores MANAGER and WORK_AREA behind
// the global pointers the code loads, and the fakes then check that these very values arrive as
// arguments.
constexpr u32 MANAGER = 0x08D70000;
constexpr u32 WORK_AREA = 0x08D80000;
// Returned by the joint lookup fake. The floats stored at +256, +260 and +264 are the position
// later expected in the 1052 log entry as "1,2,3".
constexpr u32 JOINT = 0x08C50000;

// Stream formatting drops trailing zeros, so 1.0f gives "1" and 0.9f gives "0.9". The expected
// strings depend on this; std::to_string would give "0.900000" and match none of them.
std::string fmt(f32 v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// Runs em40_motion_effects with the functions it calls replaced by fakes. The two animation tests
// answer from sets the test fills, and the spawn and camera fakes append an entry to the log.
// Tests compare the whole log, so a missing, extra or reordered call fails.
class MotionEffectsTest : public Em40Test {
 protected:
  void SetUp() override {
    Em40Test::SetUp();
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    // The returned lambda holds a reference to the set, so frames assigned after SetUp take effect
    // on the next call. The lookup is an exact float match on f12: a step must ask for precisely
    // the listed frame to get a 1.
    auto frames = [](std::set<f32>& answers) {
      return [&answers] {
        EXPECT_EQ(guest_regs.r[R_A0], ACTOR + GAME_ACTOR_ANIMATOR);
        EXPECT_EQ(guest_regs.r[R_A1], 0u);
        guest_regs.r[R_V0] = answers.count(guest_regs.f[12]) ? 1 : 0;
      };
    };
    fake_fn(eb::animation_frame_window_test::address, frames(crossed));
    fake_fn(eb::animation_frame_reached_test::address, frames(reached));
    fake_fn(gt::spawn_task_object_em40::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MANAGER);
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR);
      log.push_back({"task", guest_regs.r[R_A2]});
    });
    // Arguments and scale go into the entry's text because they identify the effect; the second
    // field has nothing left to carry and stays 0.
    fake_fn(gs::spawn_class14_at_entity_point::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      log.push_back({"c14 " + std::to_string(guest_regs.r[R_A1]) + " " + std::to_string(guest_regs.r[R_A2]) + " x" +
                         fmt(guest_regs.f[12]),
                     0});
    });
    fake_fn(gs::spawn_class14_at_entity_point_b::address, [this] {
      // The fifth argument must point at a 16-byte block in the caller's own stack frame, 80 bytes
      // above sp, and the block must be zeroed before the call. Changing the caller's frame layout
      // breaks this check.
      EXPECT_EQ(guest_regs.r[R_T0], guest_regs.r[R_SP] + 80);
      for (u32 i = 0; i < 16; i += 4) EXPECT_EQ(psp_load_u32(guest_regs.r[R_T0] + i), 0u);
      log.push_back({"c14b " + std::to_string(guest_regs.r[R_A1]) + " " + std::to_string(guest_regs.r[R_A2]) + " " +
                         std::to_string(guest_regs.r[R_A3]) + " x" + fmt(guest_regs.f[12]),
                     0});
    });
    fake_fn(gs::spawn_class0d_at_entity_scaled::address, [this] {
      log.push_back({"c0d " + std::to_string(guest_regs.r[R_A1]) + " " + std::to_string(guest_regs.r[R_A2]) + " x" +
                         fmt(guest_regs.f[12]),
                     0});
    });
    fake_fn(gs::spawn_class0f_on_entity::address, [this] {
      log.push_back({"c0f " + std::to_string(guest_regs.r[R_A1]) + " " + std::to_string(guest_regs.r[R_A2]) + " x" +
                         fmt(guest_regs.f[12]),
                     0});
    });
    fake_fn(gs::spawn_class0f_at_position_owned::address, [this] {
      const u32 p = guest_regs.r[R_A0];
      // The position is passed by pointer to a vector at sp + 32 in the caller's frame, so its
      // three floats are read out here, while that frame is still live.
      EXPECT_EQ(p, guest_regs.r[R_SP] + 32);
      log.push_back({"c0f at " + fmt(psp_load_float(p)) + "," + fmt(psp_load_float(p + 4)) + "," +
                         fmt(psp_load_float(p + 8)) + " " + std::to_string(guest_regs.r[R_A1]),
                     guest_regs.r[R_A2]});
    });
    fake_fn(em::em40_frame_camera_effect::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      log.push_back({"camera " + std::to_string(guest_regs.r[R_A1]), guest_regs.r[R_A2]});
    });
    noted(em::em40_landing_effect::address, "point11");
    // Hands back the raw value chosen by the test, so the caller's masking is exercised too. In
    // the table, random 3 for 1015 yields variant 1, while random 2 for 1019 and 0x10 for 1085
    // yield the lower variant: bit 0 decides.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], WORK_AREA);
      EXPECT_EQ(guest_regs.r[R_A1], 1u);
      guest_regs.r[R_V0] = random;
    });
    fake_fn(gt::behaviour_call_by_state_phase::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A1], 34u);
      EXPECT_EQ(guest_regs.f[12], 1.6f);
      const u32 v = guest_regs.r[R_A2];
      // The second field records where the vector sits relative to sp, which lets a test tell
      // apart two blocks that pass equal vectors from different stack slots.
      log.push_back({"phase " + fmt(psp_load_float(v)) + "," + fmt(psp_load_float(v + 4)) + "," +
                         fmt(psp_load_float(v + 8)),
                     v - guest_regs.r[R_SP]});
    });
    fake_fn(eb::model_joint_at::address, [] {
      EXPECT_EQ(guest_regs.r[R_A1], 35u);
      guest_regs.r[R_V0] = JOINT;
    });
    // Read at call time, so a test can change matches between two updates without installing the
    // fake again.
    fake_fn(eb::actor_id666_matches_record::address, [this] { guest_regs.r[R_V0] = matches; });
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_float(JOINT + 256, 1.0f);
    psp_store_float(JOINT + 260, 2.0f);
    psp_store_float(JOINT + 264, 3.0f);
    // With speed 1 the frames asked for equal the plain frame numbers in the table; another speed
    // scales at least the window of 1087.
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 1.0f);
  }
  // One update in motion CODE; the calls it made.
  std::vector<Call> update(u32 code) {
    // The log is emptied on each update, but guest memory is not: the remembered code, flag,
    // phase, action and marks carry over from the previous call.
    psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, code);
    log.clear();
    reg(R_A0) = ACTOR;
    reg(R_V0) = 1;  // a dirty v0: every step makes its own test
    call(em::em40_motion_effects::address);
    return log;
  }
  // Writes the whole flags word, so turning the flag off also clears the other bits.
  void flag(bool on) { psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, on ? 0x20 : 0); }
  void phase(u32 p) { psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, p); }
  // Frames for which the window test and the reached test answer yes. They are independent, so a
  // test may set combinations that a running animation would not produce, such as frame 20 reached
  // but 18 not.
  std::set<f32> crossed, reached;
  u32 random = 0, matches = 1;
};

using Log = std::vector<Call>;

TEST_F(MotionEffectsTest, RememberedCodeAndTheChain) {
  // Starts from a code that differs from 1003, so the later read shows that the update stored the
  // new one.
  psp_store_u16(ACTOR + EM40_MONSTER_MOTION_COPY, 7);
  crossed = {50.0f, 120.0f};
  EXPECT_EQ(update(1003), (Log{{"camera 52", 1}, {"camera 116", 1}, {"task", 3}, {"task", 4}}));
  EXPECT_EQ(psp_load_u16(ACTOR + EM40_MONSTER_MOTION_COPY), 1003u);
  // Frames 50 and 120 still count as crossed here, so an empty log means that these codes have no
  // step on those frames, not that no frame was offered.
  for (u32 code : {1076u, 1009u, 1001u, 1112u, 999u}) EXPECT_EQ(update(code), Log{}) << code;
  // 0x8000 + 1003 is 33771, or -31765 as a signed 16-bit value. It must not be taken for 1003
  // although the low bits agree, yet the remembered copy keeps the same 16 bits.
  EXPECT_EQ(update(0x8000 + 1003), Log{});  // read back negative
  EXPECT_EQ(psp_load_u16(ACTOR + EM40_MONSTER_MOTION_COPY), 0x8000u + 1003u);
}

// One table row: the inputs for a single update and the exact log it must give. The sets carry no
// order, so the frames may be listed freely, but events must be in firing order.
struct Case {
  u32 code;
  std::set<f32> crossed, reached;
  bool flag;
  u32 phase, random;
  Log events;
};

// Rows sharing a code vary the conditions. For 1005, the flag, phase 4 and frame 2 reached give
// "c14 26 1"; phase 5, frame 78 reached, or a cleared flag each remove it, while "camera 60" stays
// because it depends on none of them.
TEST_F(MotionEffectsTest, BlocksFireTheirSteps) {
  // A span opens when its first frame is reached and closes when its end frame is. For 1007 with 2
  // and 20 reached, both c14 26 effects fire; adding 18 drops variant 1, whose span ends there,
  // and leaves variant 0, whose span began at 20.
  const Case cases[] = {
      {1003, {2.0f}, {}, false, 1, 0, {{"camera 52", 1}, {"camera 116", 1}, {"task", 2}}},
      {1004, {38.0f, 74.0f}, {}, false, 1, 0, {{"c14 3 0 x1", 0}, {"c14 2 0 x1", 0}}},
      {1005, {2.0f, 30.0f}, {2.0f}, true, 4, 0, {{"camera 60", 1}, {"task", 5}, {"task", 6}, {"c14 26 1 x1", 0}}},
      {1005, {}, {2.0f}, true, 5, 0, {{"camera 60", 1}}},
      {1005, {}, {2.0f, 78.0f}, true, 4, 0, {{"camera 60", 1}}},
      {1005, {}, {2.0f}, false, 4, 0, {{"camera 60", 1}}},
      {1006, {30.0f, 2.0f}, {2.0f}, true, 8, 0, {{"camera 60", 1}, {"task", 7}, {"task", 8}, {"c14 26 0 x1", 0}}},
      {1007, {18.0f, 2.0f}, {2.0f, 20.0f}, true, 0, 0, {{"task", 9}, {"task", 10}, {"c14 26 1 x1", 0}, {"c14 26 0 x1", 0}}},
      {1007, {}, {2.0f, 18.0f, 20.0f}, true, 0, 0, {{"c14 26 0 x1", 0}}},
      {1008, {2.0f, 18.0f}, {2.0f, 20.0f}, true, 0, 0, {{"task", 11}, {"task", 12}, {"c14 26 0 x1", 0}, {"c14 26 1 x1", 0}}},
      {1010, {42.0f, 2.0f, 74.0f}, {}, false, 0, 0, {{"task", 25}, {"task", 26}, {"task", 26}}},
      {1011, {52.0f, 104.0f}, {}, false, 0, 0, {{"c0d 2 7 x5", 0}}},
      {1013, {52.0f}, {}, false, 0, 0, {{"c0d 1 7 x5", 0}}},
      {1014, {}, {}, true, 20, 1, {{"c14 25 3 x1", 0}}},
      {1085, {}, {}, true, 30, 0x10, {{"c14 25 2 x1", 0}}},
      {1089, {}, {}, true, 31, 0, {}},
      {1088, {}, {}, false, 20, 0, {}},
      {1015, {86.0f}, {146.0f}, true, 8, 3, {{"c14 1 0 x1", 0}, {"c14 26 1 x1", 0}}},
      {1017, {18.0f, 72.0f, 40.0f}, {}, false, 0, 0, {{"task", 19}, {"c14 2 0 x1", 0}, {"c14 3 0 x1", 0}}},
      {1018, {156.0f, 38.0f}, {}, true, 0, 0, {{"c14 1 0 x1", 0}, {"c14 25 5 x1", 0}, {"c14 25 4 x1", 0}}},
      {1018, {38.0f}, {}, false, 0, 0, {}},
      {1019, {2.0f, 16.0f}, {18.0f}, true, 12, 2, {{"task", 13}, {"point11", 0}, {"c14 26 0 x1", 0}}},
      {1019, {2.0f, 16.0f}, {18.0f}, false, 12, 2, {{"task", 13}, {"point11", 0}}},
      {1036, {50.0f, 46.0f}, {}, false, 0, 0, {{"task", 1}, {"task", 33}}},
      {1038, {148.0f, 156.0f}, {}, false, 0, 0, {{"task", 15}, {"c14 0 0 x1", 0}}},
      {1040, {60.0f}, {}, false, 0, 0, {{"c0f 5 1 x1", 0}, {"task", 22}}},
      {1047, {30.0f}, {}, false, 0, 0, {{"task", 34}}},
      {1051, {}, {132.0f}, true, 1, 1, {{"c14 26 1 x1", 0}}},
      {1051, {}, {132.0f, 140.0f}, true, 1, 1, {}},
      {1057, {12.0f, 30.0f, 28.0f, 2.0f, 36.0f}, {}, false, 0, 0,
       {{"c14 4 0 x1", 0}, {"c14 5 0 x1", 0}, {"task", 27}, {"task", 31}, {"task", 32}}},
      {1060, {44.0f, 62.0f, 80.0f}, {}, false, 0, 0, {{"c0d 27 7 x1", 0}, {"c0d 22 7 x1", 0}, {"c14 1 128 x0.5", 0}}},
      {1061, {24.0f}, {}, false, 0, 0, {{"c0d 26 7 x1", 0}}},
      {1065, {20.0f, 128.0f, 164.0f, 60.0f}, {}, false, 0, 0, {{"c14 3 128 x1", 0}, {"c14 3 128 x0.6", 0}, {"c14 1 128 x1", 0}}},
      {1068, {270.0f}, {}, false, 0, 0, {{"c14 18 128 x0.9", 0}}},
      {1069, {26.0f}, {}, false, 0, 0, {{"camera 26", 2}, {"c14 18 128 x1", 0}}},
      {1074, {26.0f}, {}, false, 0, 0, {{"camera 26", 2}, {"c14 18 129 x1", 0}}},
      {1078, {8.0f}, {}, false, 0, 0, {{"c14 11 0 x1", 0}}},
      {1079, {174.0f}, {}, false, 0, 0, {{"task", 16}}},
      {1084, {42.0f, 80.0f}, {}, false, 0, 0, {{"c14 1 0 x1", 0}}},
      {1087, {2.0f}, {}, false, 0, 0, {{"task", 38}}},
      {1091, {34.0f, 70.0f}, {96.0f}, true, 114, 0, {{"c14 3 0 x1", 0}, {"c14 2 0 x1", 0}, {"c14 18 0 x1", 0}, {"c14 25 2 x1", 0}}},
      {1091, {}, {96.0f}, false, 19, 0, {}},
      {1091, {}, {}, true, 19, 1, {{"c14 25 3 x1", 0}}},
      {1095, {10.0f}, {4.0f}, true, 4, 0, {{"c14 11 128 x1", 0}, {"c14 26 0 x1", 0}}},
      {1096, {}, {12.0f, 24.0f, 46.0f}, true, 4, 1, {{"c14 26 1 x1", 0}}},
      {1100, {204.0f}, {282.0f}, true, 4, 0, {{"task", 35}, {"c14 26 0 x1", 0}}},
      {1101, {52.0f}, {10.0f}, true, 4, 0, {{"c14 1 128 x1", 0}, {"c14 26 0 x1", 0}}},
      {1102, {92.0f}, {10.0f}, true, 5, 1, {{"task", 24}, {"c14 26 1 x1", 0}}},
      {1104, {30.0f, 60.0f, 80.0f}, {54.0f}, true, 8, 0, {{"task", 23}, {"c0d 26 3 x4", 0}, {"c0d 20 3 x4", 0}, {"c14 26 0 x1", 0}}},
      {1106, {20.0f, 116.0f, 122.0f}, {24.0f}, true, 4, 1,
       {{"task", 18}, {"task", 24}, {"c14 3 0 x1", 0}, {"c14 26 1 x1", 0}, {"c14 26 1 x1", 0}}},
      {1109, {20.0f}, {}, false, 0, 0, {{"task", 14}, {"c0d 2 7 x3", 0}}},
      {1110, {11.0f, 39.0f, 75.0f, 82.0f, 48.0f}, {54.0f}, false, 4, 0,
       {{"task", 4}, {"task", 3}, {"task", 4}, {"c14b 1 30 27 x1", 0}, {"c14b 0 30 21 x1", 0}}},
      {1110, {}, {54.0f}, true, 4, 0, {{"c14 26 0 x1", 0}}},
      {1111, {94.0f, 7.0f, 40.0f, 95.0f, 190.0f, 24.0f, 64.0f}, {}, false, 0, 0,
       {{"task", 41}, {"task", 42}, {"task", 4}, {"task", 3}, {"task", 4}, {"task", 3}, {"c14b 1 30 27 x1", 0},
        {"c14b 0 30 21 x1", 0}}},
      {1111, {72.0f}, {10.0f}, true, 1, 1, {{"c14 26 1 x1", 0}}},
      // Single frames of several-step blocks: each step tests its own frame.
      {1003, {50.0f}, {}, false, 1, 0, {{"camera 52", 1}, {"camera 116", 1}, {"task", 3}}},
      {1007, {}, {}, true, 0, 0, {}},
      {1057, {12.0f}, {}, false, 0, 0, {{"c14 4 0 x1", 0}}},
      {1060, {}, {}, false, 0, 0, {}},
      {1060, {62.0f}, {}, false, 0, 0, {{"c0d 22 7 x1", 0}}},
      {1095, {10.0f}, {}, true, 4, 0, {{"c14 11 128 x1", 0}}},
      {1095, {}, {12.0f}, true, 4, 0, {}},
      {1110, {20.0f}, {}, false, 0, 0, {{"c14b 1 30 27 x1", 0}}},
  };
  // The fixture is set up once for the whole table, so each row must assign every input that rows
  // vary; otherwise a flag or frame from the row before would leak in. Speed and the values
  // outside the struct stay as SetUp left them.
  for (const Case& c : cases) {
    // Many rows share a code, so the phase is added to help find the failing one.
    SCOPED_TRACE(testing::Message() << c.code << " phase " << c.phase);
    crossed = c.crossed;
    reached = c.reached;
    flag(c.flag);
    phase(c.phase);
    random = c.random;
    EXPECT_EQ(update(c.code), c.events);
  }
}

TEST_F(MotionEffectsTest, SpeedScaledWindowAndHeightTest) {
  psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 1.5f);
  // The window of 1087 opens at frame 2 times the speed: 2 x 1.5 = 3. So 3 fires and the unscaled
  // 2, which fires in the table at speed 1, no longer does.
  crossed = {3.0f};
  EXPECT_EQ(update(1087), (Log{{"task", 38}}));
  crossed = {2.0f};
  EXPECT_EQ(update(1087), Log{});
  psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 100.0f);
  crossed = {50.0f, 102.0f, 8.0f, 42.0f};
  // The limit is 1000 units above the ground and includes the limit itself: 1100 - 100 = 1000
  // fires, 1101 - 100 = 1001 does not. The motion speed is still 1.5 in this loop.
  for (auto [y, fires] : {std::pair<f32, bool>{1100.0f, true}, {1101.0f, false}}) {
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, y);
    const Log pair{{"c14 9 0 x1", 0}, {"c14 14 0 x1", 0}};
    // 1090 runs the pair twice, giving the order 9, 14, 9, 14 rather than 9, 9, 14, 14.
    Log both = pair;
    both.insert(both.end(), pair.begin(), pair.end());
    EXPECT_EQ(update(1090), fires ? both : Log{});
    EXPECT_EQ(update(1015), fires ? (Log{{"c14 1 0 x1", 0}}) : Log{});
    EXPECT_EQ(update(1018), fires ? (Log{{"c14 1 0 x1", 0}}) : Log{});
  }
}

TEST_F(MotionEffectsTest, ActionConditionsAndThePhaseEffect) {
  // 1041: steps 1 and 2 only in action index 11; the task object by bit 0 of +696.
  crossed = {96.0f, 100.0f, 108.0f, 104.0f, 200.0f};
  set_action(3, 11);
  EXPECT_EQ(update(1041), (Log{{"c14b 1 30 27 x1.5", 0}, {"c14b 0 30 21 x1.5", 0}, {"task", 37}, {"c14 1 0 x1", 0},
                               {"c14 1 0 x1", 0}}));
  // The index change removes the two c14b entries, and the mark turns task 37 into 40. The two
  // closing c14 entries depend on neither.
  set_action(3, 12);
  set_byte(GAME_ACTOR_FINAL_MARKS, 1);
  EXPECT_EQ(update(1041), (Log{{"task", 40}, {"c14 1 0 x1", 0}, {"c14 1 0 x1", 0}}));
  // 1042 and 1043 at frame 30 by the index and the mark.
  crossed = {30.0f};
  // Keeps the flag-tested c14 26 step silent, so the next four results differ only in the task
  // number.
  flag(false);
  // At index 12 with the mark set, 1042 gives task 17 and 1043 gives 39. Clearing the mark turns
  // 1042 to 39, and 1043 gives 17 at index 13 with the mark clear. The camera pair comes first
  // each time.
  EXPECT_EQ(update(1042), (Log{{"camera 44", 1}, {"camera 73", 1}, {"task", 17}}));
  EXPECT_EQ(update(1043), (Log{{"camera 44", 1}, {"camera 73", 1}, {"task", 39}}));
  set_byte(GAME_ACTOR_FINAL_MARKS, 0);
  EXPECT_EQ(update(1042), (Log{{"camera 44", 1}, {"camera 73", 1}, {"task", 39}}));
  set_action(3, 13);
  EXPECT_EQ(update(1043), (Log{{"camera 44", 1}, {"camera 73", 1}, {"task", 17}}));
  flag(true);
  phase(0);
  // With no frame crossed, the task step drops out and the span step, open from frame 6, is seen
  // alone after the camera pair. Random is still 0 for both codes, so the differing last number, 0
  // for 1042 and 1 for 1043, comes from the block itself.
  crossed = {};
  reached = {6.0f};
  EXPECT_EQ(update(1042), (Log{{"camera 44", 1}, {"camera 73", 1}, {"c14 26 0 x1", 0}}));
  EXPECT_EQ(update(1043), (Log{{"camera 44", 1}, {"camera 73", 1}, {"c14 26 1 x1", 0}}));
  // 1052: the class-0x0f object at joint 35 only in action (2, 12) and for the current area.
  reached = {};
  crossed = {70.0f, 72.0f, 80.0f, 84.0f};
  // Two conditions are peeled off in turn. A failed match removes just the c0f object and leaves
  // task 22; moving to index 13 removes task 22 as well. The three c14 entries remain throughout.
  set_action(2, 12);
  EXPECT_EQ(update(1052), (Log{{"c0f at 1,2,3 4", 0}, {"task", 22}, {"c14 4 0 x1", 0}, {"c14 1 0 x1", 0}, {"c14 4 1 x1", 0}}));
  matches = 0;
  EXPECT_EQ(update(1052), (Log{{"task", 22}, {"c14 4 0 x1", 0}, {"c14 1 0 x1", 0}, {"c14 4 1 x1", 0}}));
  set_action(2, 13);
  EXPECT_EQ(update(1052), (Log{{"c14 4 0 x1", 0}, {"c14 1 0 x1", 0}, {"c14 4 1 x1", 0}}));
  // 1031 and 1034: the phase effect with (0, 10, 140) in their own frame words.
  EXPECT_EQ(update(1031), (Log{{"phase 0,10,140", 64}}));
  // Same vector as 1031, but stored 48 bytes above sp instead of 64, so the two blocks cannot be
  // merged without changing an expected offset.
  EXPECT_EQ(update(1034), (Log{{"phase 0,10,140", 48}}));
}

}  // namespace
