// The frame handlers of motions 1103 to 1121 under the second motion-frame dispatcher: what each
// creates at its frames, by kind and by the action byte, the offset vector they hand to the
// class-0x14 spawner, the smaller class-0x0d object of a final-marked actor, and the codes with no
// events.
#include "game/em75/monster/motion_event_test_fixture.h"

namespace {

using namespace em75_test;
namespace em = game::em75;

class MotionFramesBTest : public MotionEventTest {
 protected:
  void SetUp() override {
    MotionEventTest::SetUp();
    logged(em::em75_spawn_class3e_on_entity::address, "class3e");
    // These handlers keep the zeroed offset at +112 of the dispatcher's frame.
    fake_fn(game::game_sub::spawn_class14_at_entity_point_b::address, [this] {
      // Checks the address as well as the contents: the handler must pass its own block in the
      // dispatcher's frame, with all four words zero. Motion 1119 can spawn twice in one step, at
      // 32.0 and 34.0, and the second call would then find the 0xFFFFFFFF left by the first if the
      // block were zeroed only once.
      EXPECT_EQ(guest_regs.r[R_T0], guest_regs.r[R_SP] + 112);
      for (u32 i = 0; i < 16; i += 4) EXPECT_EQ(psp_load_u32(guest_regs.r[R_T0] + i), 0u);
      for (u32 i = 0; i < 16; i += 4) psp_store_u32(guest_regs.r[R_T0] + i, 0xFFFFFFFF);  // left dirty
      // Puts a1, a2, a3 and the size into the text, so c14b 0 30 19 x1.5 reads as a1 = 0, point
      // kind 30, byte 19 and size 1.5.
      log.push_back({"c14b " + std::to_string(guest_regs.r[R_A1]) + " " + std::to_string(guest_regs.r[R_A2]) + " " +
                         std::to_string(guest_regs.r[R_A3]) + " x" + fmt(guest_regs.f[12]),
                     0});
    });
  }
};

// The frames are a set, so their order in a row means nothing. The events are compared in the
// order in which the handler makes them.
struct Case {
  u32 code, kind;
  std::set<f32> frames;
  Log events;
};

// Runs each row twice, with its frames crossed and with none, so an event that doesn't wait for
// its frame fails the second check.
TEST_F(MotionFramesBTest, EventsAtTheirFramesByKind) {
  // In 1108 the test at 14.0 comes before the one at 8.0, so the effect is listed ahead of the
  // task object. Motions 1109 and 1110 share the handler of 1111. The last four codes have no
  // events and are given frames at which other motions do act.
  const Case cases[] = {
      {1103, 75, {62.0f, 70.0f, 80.0f}, {{"task_a", 26}, {"task_a", 20}, {"class3e", 0}}},
      {1103, 81, {80.0f}, {{"class3e", 0}}},
      {1103, 75, {0.0f}, {}},  // nothing of 1104's after 1103's last test
      {1104, 75, {124.0f}, {{"task_a", 23}}},
      {1107, 81, {44.0f}, {{"c0d_s 3 7 x4", 0}}},
      {1107, 75, {44.0f}, {}},
      {1108, 81, {14.0f, 8.0f}, {{"c0d 11 4 x5", 0}, {"task_a", 21}}},
      {1108, 75, {14.0f, 8.0f}, {{"task_a", 21}}},
      {1109, 81, {44.0f}, {{"c0d_s 3 7 x4", 0}}},
      {1110, 81, {44.0f}, {{"c0d_s 3 7 x4", 0}}},
      {1110, 75, {44.0f}, {}},
      {1111, 81, {44.0f}, {{"c0d_s 3 7 x4", 0}}},
      {1111, 75, {44.0f}, {}},
      {1112, 81, {14.0f, 8.0f}, {{"c0d 19 4 x5", 0}, {"task_a", 22}}},
      {1112, 75, {14.0f, 8.0f}, {{"task_a", 22}}},
      {1115, 81, {8.0f}, {{"c14b 0 30 19 x1.5", 0}}},
      {1115, 75, {8.0f}, {}},
      {1116, 81, {8.0f}, {{"c14b 0 30 11 x1.5", 0}}},
      {1116, 75, {8.0f}, {}},
      {1117, 81, {28.0f, 36.0f}, {{"c0d 25 0 x5", 0}, {"c14b 0 30 19 x1.2", 0}}},
      {1117, 81, {36.0f}, {{"c14b 0 30 19 x1.2", 0}}},
      {1117, 75, {28.0f, 36.0f}, {}},
      {1118, 81, {16.0f}, {{"c0d_s 3 7 x4.5", 0}}},
      {1118, 75, {16.0f}, {}},
      {1120, 81, {8.0f, 16.0f}, {{"c0d_s 3 7 x4.5", 0}, {"task07", 2}}},
      {1120, 75, {8.0f, 16.0f}, {{"task07", 2}}},
      {1121, 75, {16.0f}, {{"c0d_s 43 7 x6.6", 0}, {"task_a", 24}}},
      {1121, 81, {16.0f}, {{"c0d_s 43 7 x6.6", 0}, {"task_a", 24}}},
      {1105, 81, {8.0f, 16.0f, 44.0f}, {}},
      {1106, 81, {8.0f, 16.0f, 44.0f}, {}},
      {1113, 81, {8.0f, 16.0f, 44.0f}, {}},
      {1114, 81, {8.0f, 16.0f, 44.0f}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " kind " << c.kind);
    crossed = c.frames;
    EXPECT_EQ(update(c.code, c.kind), c.events);
    crossed = {};
    EXPECT_EQ(update(c.code, c.kind), Log{});
  }
}

// 24 and 26 lie on either side of the one action number that counts, 25. The events follow the
// code's order of 32.0, 52.0 and 34.0. Kind 75 gets only the three objects of 34.0, and without
// that frame kind 81 gets only its own two effects.
TEST_F(MotionFramesBTest, Motion1119FiresOnlyInActionNumber25) {
  crossed = {32.0f, 52.0f, 34.0f};
  for (u32 number : {24u, 26u, 0u}) {
    SCOPED_TRACE(number);
    set_byte(GAME_ACTOR_ACTION_NUMBER, number);
    EXPECT_EQ(update(1119, 81), Log{});
  }
  set_byte(GAME_ACTOR_ACTION_NUMBER, 25);
  EXPECT_EQ(update(1119, 81), (Log{{"c14b 0 30 30 x0.9", 0}, {"c0d 9 0 x3.5", 0}, {"c14b 0 30 2 x2", 0}, {"task_a", 10}, {"task_a", 28}}));
  EXPECT_EQ(update(1119, 75), (Log{{"c14b 0 30 2 x2", 0}, {"task_a", 10}, {"task_a", 28}}));
  crossed = {32.0f, 52.0f};
  EXPECT_EQ(update(1119, 81), (Log{{"c14b 0 30 30 x0.9", 0}, {"c0d 9 0 x3.5", 0}}));
}

// 0xFF and 0xFE differ in bit 0 alone, so that bit decides between the sizes; 5.28 is 0.8 times
// 6.6. Task object 24 follows either way.
TEST_F(MotionFramesBTest, AFinalMarkedActorGetsTheSmallerObjectOf1121) {
  crossed = {16.0f};
  for (auto [marks, size] : {std::pair<u32, const char*>{1, "x5.28"}, {0xFF, "x5.28"}, {0xFE, "x6.6"}}) {
    SCOPED_TRACE(marks);
    set_byte(GAME_ACTOR_FINAL_MARKS, marks);
    EXPECT_EQ(update(1121, 81), (Log{{std::string("c0d_s 43 7 ") + size, 0}, {"task_a", 24}}));
  }
}

}  // namespace
