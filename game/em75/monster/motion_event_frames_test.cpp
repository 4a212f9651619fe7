// The frame-cued handlers of motions 1013 to 1102: what each creates at its frames, by kind, with
// the action-pair, height and speed conditions and the order of the events in one update.
#include "game/em75/monster/motion_event_test_fixture.h"

namespace {

using namespace em75_test;
namespace em = game::em75;

// Drives the motion-event dispatcher one update at a time and compares the log of faked spawner
// calls with the expected one. A test fills `crossed` with the frames that the faked window test
// accepts, sets actor state such as the action pair, speed or height, then calls `update`, which
// clears the log, writes kind and motion code and runs the dispatcher. Actor state and `crossed`
// persist between updates, so the later checks in a test build on the earlier ones. Logs are
// compared whole, so an extra, missing or reordered event fails.
class MotionEventFramesTest : public MotionEventTest {
 protected:
  void SetUp() override {
    MotionEventTest::SetUp();
    noted(em::em75_spawn_effect11_on_entity::address, "effect11");
    logged(em::em75_spawn_class3e_on_entity::address, "class3e");
  }
  // Writes action set `g` and action number `i`; the pair stays in force for later updates until
  // it is written again.
  void pair(u32 g, u32 i) {
    set_byte(GAME_ACTOR_ACTION_SET, g);
    set_byte(GAME_ACTOR_ACTION_NUMBER, i);
  }
};

// One update's input and its expected log. `frames` is a set, so its listing order means nothing,
// while `events` must be in call order: 1041 lists 120 before 112, and only the log fixes the
// sequence.
struct Case {
  u32 code, kind;
  std::set<f32> frames;
  Log events;
};

TEST_F(MotionEventFramesTest, EventsAtTheirFramesByKind) {
  // An event's text holds the spawner's integer arguments and then its size: "c14b 0 30 19 x1.5"
  // is a1 0, a2 30, a3 19 and f12 1.5. For the task objects the second field is the task number.
  // Rows with an empty log offer frames at which that kind must stay silent, as 1100 does for kind
  // 75 at 28 and 36.
  const Case cases[] = {
      {1013, 75, {20.0f, 50.0f}, {{"c14b 0 30 19 x1.5", 0}, {"c14b 0 30 30 x1.5", 0}}},
      {1013, 81, {20.0f, 50.0f}, {}},
      {1017, 75, {50.0f, 73.0f, 99.0f}, {{"c14b 1 30 11 x1.5", 0}, {"c0d_s 19 0 x5", 0}, {"c0d_s 11 0 x5", 0}}},
      {1017, 81, {30.0f, 60.0f, 78.0f, 100.0f},
       {{"c14b 0 30 11 x0.7", 0}, {"c0d 11 0 x4.5", 0}, {"c0d 19 0 x4.5", 0}, {"c0d 11 0 x4.5", 0}}},
      {1018, 75, {60.0f}, {{"effect11", 0}, {"task07", 2}}},
      {1038, 75, {170.0f}, {{"c14 0 x1", 0}}},
      {1040, 75, {60.0f, 76.0f}, {{"task_a", 1}, {"c0d 30 4 x6", 0}}},
      {1040, 81, {60.0f}, {{"task_a", 32}}},
      {1041, 75, {90.0f, 120.0f, 112.0f}, {{"task_a", 2}, {"task_a", 3}, {"c14b 0 30 25 x1.5", 0}}},
      {1041, 81, {90.0f, 120.0f, 112.0f}, {{"task_a", 2}, {"task_a", 3}}},
      {1042, 75, {20.0f}, {{"task_a", 9}}},
      {1043, 75, {114.0f, 138.0f}, {{"task_a", 4}, {"c14 1 x1", 0}, {"task07", 5}}},
      {1043, 81, {114.0f, 138.0f}, {{"task_a", 4}}},
      {1045, 75, {46.0f, 60.0f}, {{"task_a", 15}, {"c0d 19 16 x2.5", 0}, {"task_a", 16}}},
      {1045, 81, {60.0f}, {{"task_a", 16}}},
      {1046, 75, {120.0f}, {{"task_a", 18}, {"task_a", 8}, {"task_a", 7}}},
      {1047, 75, {34.0f}, {{"c14b 0 30 2 x2", 0}, {"task_a", 10}, {"task_a", 5}}},
      {1047, 81, {34.0f}, {{"task_a", 10}, {"task_a", 5}}},
      {1048, 75, {16.0f}, {{"c0d_s 31 7 x8", 0}, {"task07", 2}}},
      {1048, 81, {16.0f}, {}},
      {1052, 75, {80.0f}, {{"c14b 0 30 3 x2", 0}}},
      {1052, 81, {80.0f}, {{"c14b 0 30 3 x1.2", 0}}},
      {1057, 75, {20.0f}, {{"c14b 0 30 3 x2", 0}, {"task07", 2}}},
      {1060, 75, {60.0f}, {{"c0d_s 3 7 x10", 0}}},
      {1060, 81, {60.0f}, {{"c0d_s 3 7 x4.5", 0}}},
      {1061, 81, {40.0f}, {{"c0d_s 2 7 x6", 0}}},
      {1065, 75, {70.0f, 68.0f}, {{"c14 0 x1", 0}}},
      {1065, 81, {70.0f}, {}},
      {1065, 81, {68.0f}, {{"c14 0 x1", 0}}},
      {1068, 75, {40.0f, 464.0f}, {{"c0d_s 20 7 x10", 0}, {"c14 0 x1", 0}}},
      {1068, 81, {40.0f, 46.0f, 464.0f}, {{"c0d_s 20 7 x6", 0}, {"c14 0 x1", 0}}},  // not 1069's frame 46
      {1069, 75, {46.0f}, {{"c0d_s 20 7 x10", 0}}},
      {1069, 81, {46.0f}, {{"c0d_s 20 7 x4.5", 0}}},
      {1074, 75, {46.0f}, {{"c0d_s 20 7 x10", 0}}},
      {1074, 81, {46.0f}, {{"c0d_s 20 7 x4.5", 0}}},
      {1078, 75, {10.0f}, {{"effect11", 0}}},
      {1095, 75, {30.0f}, {{"c0d_s 20 7 x8", 0}}},
      {1097, 75, {128.0f}, {{"c0d_s 31 7 x8", 0}}},
      {1097, 81, {128.0f}, {{"c0d_s 31 7 x5", 0}}},
      {1100, 81, {28.0f, 36.0f}, {{"c0d 30 0 x5", 0}, {"c14b 0 30 11 x1.2", 0}}},
      {1100, 81, {36.0f}, {{"c14b 0 30 11 x1.2", 0}}},
      {1100, 75, {28.0f, 36.0f}, {}},
      {1101, 81, {16.0f}, {{"c0d_s 3 7 x4.5", 0}}},
      {1101, 75, {16.0f}, {}},
      {1102, 75, {62.0f, 70.0f, 78.0f}, {{"task_a", 25}, {"task_a", 19}, {"class3e", 1}}},
      {1102, 81, {78.0f}, {{"class3e", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " kind " << c.kind);
    crossed = c.frames;
    EXPECT_EQ(update(c.code, c.kind), c.events);
    // With no frame accepted the same code and kind must log nothing, which shows that each event
    // hangs on its frame test.
    crossed = {};
    EXPECT_EQ(update(c.code, c.kind), Log{});
  }
}

TEST_F(MotionEventFramesTest, ConditionsOfThePairHeightAndSpeed) {
  // 1017 in action index 6: nothing.
  pair(0, 6);
  // Holds the frames of both kinds, 50, 73 and 99 for 75 and 30 for 81, so an empty log can only
  // come from the action pair.
  crossed = {50.0f, 73.0f, 99.0f, 30.0f};
  EXPECT_EQ(update(1017, 75), Log{});
  EXPECT_EQ(update(1017, 81), Log{});
  // 1019 at frame 2 x the speed unless in (2, 5).
  pair(0, 1);
  // At speed 0.5 the handler must ask for frame 2 x 0.5 = 1.
  psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 0.5f);
  crossed = {1.0f};
  EXPECT_EQ(update(1019), (Log{{"c0d_s 3 7 x10", 0}, {"task07", 2}}));
  // The unscaled frame 2 must not fire while the speed is still 0.5; it does once the speed is 1.
  crossed = {2.0f};
  EXPECT_EQ(update(1019), Log{});
  psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 1.0f);
  EXPECT_EQ(update(1019), (Log{{"c0d_s 3 7 x10", 0}, {"task07", 2}}));
  pair(2, 5);
  // Frame and speed are those that just fired, so only the pair (2, 5) silences it.
  EXPECT_EQ(update(1019), Log{});
  // 1038 unless in (0, 28).
  crossed = {170.0f};
  pair(0, 28);
  EXPECT_EQ(update(1038), Log{});
  // Same number in another set: 28 alone does not block the event.
  pair(2, 28);
  EXPECT_EQ(update(1038), (Log{{"c14 0 x1", 0}}));
  // 1015 and 1090: at most 1000 above +716, equality included.
  psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 200.0f);
  // Above the ground height of 200 these lie 1000, 800 and 1001, so the first is the inclusive
  // limit. The first element names the pair type that the braced others take.
  for (auto [y, fires] : {std::pair<f32, bool>{1200.0f, true}, {1000.0f, true}, {1201.0f, false}}) {
    SCOPED_TRACE(y);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, y);
    crossed = {40.0f};
    EXPECT_EQ(update(1015), fires ? (Log{{"c14 1 x1", 0}}) : Log{});
    // Both frames pass in one update, yet the two objects are expected once, not twice.
    crossed = {28.0f, 80.0f};
    EXPECT_EQ(update(1090), fires ? (Log{{"c14 9 x1", 0}, {"c14 14 x1", 0}}) : Log{});
    // Frame 80 alone must give the same two objects.
    crossed = {80.0f};
    EXPECT_EQ(update(1090), fires ? (Log{{"c14 9 x1", 0}, {"c14 14 x1", 0}}) : Log{});
  }
}

}  // namespace
