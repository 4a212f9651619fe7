// The cyclic spawn point: the update's clock, window and scene hold, the point by the clock, the
// two spawns or the sprite, the sprite's frames, the queueing and the draw.
#include <gtest/gtest.h>

#include <bit>
#include <deque>
#include <string>
#include <vector>

#include "game/eboot/graphics_base/camera_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_instance.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_test_fixture.h"
#include "game/game_sub/object_classes_4/cyclic_spawner.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/quest_context.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;
namespace gt = game::game_task;

// These guest addresses lie at least 64 KB apart, so a write at a small offset from one block
// can't disturb the fields of another.
constexpr u32 RECORD = 0x08D00000;
constexpr u32 PARAMS = 0x08D10000;
constexpr u32 WORK_AREA = 0x08D20000;
constexpr u32 GE_LIST = 0x08D50000;
constexpr u32 MODEL = 0x08D60000;
constexpr u32 MODEL_SET = 0x08D70000;
constexpr u32 POINTS = 0x08D80000;
constexpr u32 PLAY = 0x08D90000;
constexpr u32 GAME_STATE = 0x08DB0000;
constexpr u32 TASK_MANAGER = 0x08DF0000;
constexpr u32 CAMERA = 0x08E00000;
constexpr u32 OLD_HANDLER = 0x0A000000;

class CyclicSpawnerTest : public AreaLeafTest {
 protected:
  void SetUp() override {
    AreaLeafTest::SetUp();
    // The whole 80-byte record gets a nonzero pattern that differs per word, such as 0x77770008 at
    // offset 8, so a field the code should have written can't pass by being zero. This fill has to
    // come before the stores below, which overwrite parts of it.
    for (u32 a = RECORD; a < RECORD + 80; a += 4) psp_store_u32(a, 0x77770000 + a - RECORD);
    for (u32 i = 0; i < 3; ++i) psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i, OLD_HANDLER + i);
    psp_store_u32(RECORD + AREA_SUB_RECORD_PLACEMENT, PARAMS);
    psp_store_u32(RECORD + AREA_SUB_RECORD_MODEL, MODEL);
    psp_store_u32(RECORD + AREA_SUB_RECORD_SET_RECORD, MODEL_SET);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(PLAY_STATE_PTR, PLAY);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, TASK_MANAGER);
    // Both bytes of the group are nonzero because the draw uses it in two ways: the blend call
    // takes the full 0x0109, the model draw just the low byte 0x09.
    psp_store_u16(PARAMS + AREA_CYCLIC_SPAWNER_PLACEMENT_GROUP, 0x0109);
    psp_store_u32(PARAMS + AREA_CYCLIC_SPAWNER_PLACEMENT_COUNT, 3);
    psp_store_u32(PARAMS + AREA_CYCLIC_SPAWNER_PLACEMENT_POINTS, POINTS);
    // Lane i of point p holds 100p + i, so point 2 is 200, 201, 202, 203 and the first lane alone
    // tells which point was taken.
    for (u32 p = 0; p < 3; ++p) {
      for (u32 i = 0; i < 4; ++i) psp_store_float(POINTS + 16 * p + 4 * i, 100.0f * static_cast<f32>(p) + static_cast<f32>(i));
    }
    // With a seed of 1, a clock difference below 300 gives point 1 rather than point 0, so code
    // that ignored the seed would pick the wrong point.
    psp_store_u8(PLAY + QUEST_CONTEXT_SEEDS, 1);
    fake_fn(eb::obj_or_linked_word16::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY);
      reg(R_V0) = reg(R_A1) == 0 ? clock_a : clock_b;
    });
    // Rolls are scripted in order. A roll that a test did not supply fails it, so tests that leave
    // the queue empty also check that no random number is drawn.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      ASSERT_FALSE(rolls.empty());
      reg(R_V0) = rolls.front();
      rolls.pop_front();
    });
    // The entry records the point's first lane as it stands during the call, which shows that the
    // point was copied into the record before the spawn.
    fake_fn(gs::spawn_class29_on_entity::address, [this] {
      EXPECT_EQ(reg(R_A0), RECORD + AREA_CYCLIC_SPAWNER_POINT);
      EXPECT_EQ(reg(R_A1), 15u);
      EXPECT_EQ(reg(R_A2), 150u);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(guest_regs.f[12], 0.7f);
      log.push_back("class29 at " + std::to_string(psp_load_float(RECORD + AREA_CYCLIC_SPAWNER_POINT)));
    });
    fake_fn(gt::spawn_task_object_32::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK_MANAGER);
      EXPECT_EQ(reg(R_A1), RECORD + AREA_CYCLIC_SPAWNER_POINT);
      EXPECT_EQ(reg(R_A2), 1u);
      EXPECT_EQ(reg(R_A3), 130u);
      log.push_back("task object");
    });
  }
  static void mode(u32 m) { psp_store_u16(PARAMS + AREA_CYCLIC_SPAWNER_PLACEMENT_MODE, m); }
  static s32 countdown() { return static_cast<s16>(psp_load_u16(RECORD + AREA_CYCLIC_SPAWNER_COUNTDOWN)); }
  // Sign extension turns the stored 0xFFFF into -1, the value of a hidden sprite.
  static s32 frame() { return static_cast<s16>(psp_load_u16(RECORD + AREA_CYCLIC_SPAWNER_FRAME)); }
  void update() {
    reg(R_A0) = RECORD;
    run(gs::area_cyclic_spawner_update::address);
  }
  u32 clock_a = 0, clock_b = 0;
  std::deque<u32> rolls;
  std::vector<std::string> log;
};

TEST_F(CyclicSpawnerTest, StartWaits300Frames) {
  put_handler(CYCLIC_SPAWNER_RUN_STATE, 0x0B000000);
  reg(R_A0) = RECORD;
  run(gs::area_cyclic_spawner_start::address);
  EXPECT_EQ(countdown(), 300);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER), 0x0B000000u);
}

// The event comes when the countdown is out, the clock's bits 4 to 6 are clear and no scene
// holds it; the point is (seed + difference / 300) mod 3.
TEST_F(CyclicSpawnerTest, TheEventWaitsForTheCountdownTheWindowAndTheScene) {
  mode(0);
  struct Case {
    u32 countdown, a, b, scene;
    s32 want_countdown;
    u32 point;  // 9: no event
  };
  // The window tests a - b against 0x70, so 16 frames of each 128 are open. A countdown that is
  // out stays at 0 while the event is blocked, so it can fire on the first open frame. In the last
  // row, flooring -128 / 300 to -1 would give point 0, and so would an unsigned division (14316557
  // + 1, mod 3); point 1 therefore proves signed division toward zero.
  const Case cases[] = {
      {2, 1000, 100, 0, 1, 9},          // counting
      {1, 1000 + 15, 1000, 0, 300, 1},  // difference 15: window open; (1 + 0) mod 3
      {1, 1000 + 16, 1000, 0, 0, 9},    // bit 4: closed, back to 0
      {1, 1000 + 64, 1000, 0, 0, 9},    // bit 6
      {0, 1000 + 600, 1000, 0, 0, 9},   // 600 = 0x258: bit 6 set
      {1, 1000 + 640, 1000, 0, 300, 0},  // 640 = 0x280: open; (1 + 2) mod 3
      {1, 1000 + 15, 1000, 1, 0, 9},     // a scene holds it: the countdown stays out
      {0, 1000, 1000 + 128, 0, 300, 1},  // -128 / 300 = 0 (toward zero)
  };
  for (const Case& c : cases) {
    log.clear();
    psp_store_u16(RECORD + AREA_CYCLIC_SPAWNER_COUNTDOWN, c.countdown);
    psp_store_u8(GAME_STATE + GAME_STATE_SCENE_RUNNING, c.scene);
    clock_a = c.a;
    clock_b = c.b;
    // Overwriting the first lane keeps a point left by an earlier row from passing as a fresh
    // copy.
    psp_store_float(RECORD + AREA_CYCLIC_SPAWNER_POINT, -1.0f);
    update();
    EXPECT_EQ(countdown(), c.want_countdown) << c.a - c.b;
    if (c.point == 9) {
      EXPECT_TRUE(log.empty()) << c.a - c.b;
    } else {
      // The comparison covers order and number: one class-0x29 object first, then one task object.
      EXPECT_EQ(log, (std::vector<std::string>{"class29 at " + std::to_string(100.0f * static_cast<f32>(c.point)), "task object"}));
      for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_float(RECORD + AREA_CYCLIC_SPAWNER_POINT + 4 * i), 100.0f * static_cast<f32>(c.point) + static_cast<f32>(i));
    }
  }
}

// Mode 1: the event starts a sprite of 0.80 to 1.19 at frame 0; it shows 16 frames, then hides.
TEST_F(CyclicSpawnerTest, TheSpriteShowsSixteenFramesThenHides) {
  mode(1);
  psp_store_u16(RECORD + AREA_CYCLIC_SPAWNER_FRAME, 0xFFFF);
  psp_store_u16(RECORD + AREA_CYCLIC_SPAWNER_COUNTDOWN, 1);
  // Equal clocks give a difference of 0, which leaves the window open.
  clock_a = clock_b = 0;
  // The roll is 159, and 159 mod 40 = 39, giving 0.80 + 0.39 = 1.19. A roll above 39 shows that it
  // is reduced before use.
  rolls = {39 + 40 * 3};
  update();
  // The update that starts the sprite does not also advance it, so frame 0 is shown.
  EXPECT_EQ(frame(), 0);
  EXPECT_FLOAT_EQ(psp_load_float(RECORD + AREA_CYCLIC_SPAWNER_SIZE), 1.19f);
  EXPECT_TRUE(log.empty());
  for (s32 n = 1; n <= 15; ++n) {
    update();
    ASSERT_EQ(frame(), n);
  }
  update();
  EXPECT_EQ(frame(), -1);
  // A hidden sprite must stay at -1; counting on from there would reach 0 and show it again.
  update();
  EXPECT_EQ(frame(), -1);
  // Another mode only restarts the countdown.
  mode(2);
  // The countdown stands at 283 after the 17 updates since the event, so it is set to 1 to bring
  // the next event at once.
  psp_store_u16(RECORD + AREA_CYCLIC_SPAWNER_COUNTDOWN, 1);
  psp_store_u16(RECORD + AREA_CYCLIC_SPAWNER_FRAME, 3);
  update();
  EXPECT_EQ(countdown(), 300);
  EXPECT_EQ(frame(), 3);
  EXPECT_TRUE(log.empty());
}

// A list without points has no point to take: the event is skipped and the countdown restarts.
TEST_F(CyclicSpawnerTest, AListWithoutPointsSkipsTheEvent) {
  mode(0);
  // The count is the divisor of the point's modulo, so 0 has to be caught before the division. The
  // clocks are equal by default, so the window is open and can't be the cause of the skip.
  psp_store_u32(PARAMS + AREA_CYCLIC_SPAWNER_PLACEMENT_COUNT, 0);
  psp_store_u16(RECORD + AREA_CYCLIC_SPAWNER_COUNTDOWN, 1);
  psp_store_float(RECORD + AREA_CYCLIC_SPAWNER_POINT, -1.0f);
  update();
  EXPECT_EQ(countdown(), 300);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_float(RECORD + AREA_CYCLIC_SPAWNER_POINT), -1.0f);
}

TEST_F(CyclicSpawnerTest, QueuesOnlyAShowingSprite) {
  // SetUp put this same value in the record's handler, so the record matches the running state.
  put_handler(CYCLIC_SPAWNER_RUNNING_STATE, OLD_HANDLER);
  fake_queue(RECORD, CYCLIC_SPAWNER_RUNNING_STATE);
  // Frames 0 and 15 are the ends of the shown range. The last case has a valid frame but mode 0,
  // so the frame alone is not enough to queue the sprite.
  for (const auto& [m, f, queued] : {std::tuple{1u, 0u, true}, std::tuple{1u, 15u, true}, std::tuple{1u, 0xFFFFu, false}, std::tuple{0u, 3u, false}}) {
    mode(m);
    psp_store_u16(RECORD + AREA_CYCLIC_SPAWNER_FRAME, f);
    const std::vector<Queued> want = queued ? std::vector<Queued>{{7, RECORD + AREA_CYCLIC_SPAWNER_POINT, 0}} : std::vector<Queued>{};
    EXPECT_EQ(queue(gs::area_cyclic_spawner_submit::address, RECORD), want) << m << " " << f;
  }
}

// The sprite faces the camera at its size; frame t picks cell (t mod 4, t div 4) of the sheet.
TEST_F(CyclicSpawnerTest, DrawFacesTheCameraWithItsFramesCell) {
  // The index skips the fourth word of each row: i = 5 goes to word 6, row 1 lane 2, with value 6.
  // Row 3 receives 10, 11, 12, which the draw must replace with the point.
  for (u32 i = 0; i < 12; ++i) psp_store_float(CAMERA + CAMERA_YAW_MATRIX + 4 * (i / 3 * 4 + i % 3), static_cast<f32>(i + 1));
  // The 99s must not reach the result, where the fourth lane of these rows has to be 0.
  for (u32 r = 0; r < 3; ++r) psp_store_float(CAMERA + CAMERA_YAW_MATRIX + 16 * r + 12, 99.0f);
  psp_store_float(RECORD + AREA_CYCLIC_SPAWNER_SIZE, 0.5f);
  for (u32 i = 0; i < 3; ++i) psp_store_float(RECORD + AREA_CYCLIC_SPAWNER_POINT + 4 * i, 10.0f * static_cast<f32>(i + 1));
  std::vector<f32> m;
  fake_line(eb::model_set_word4::address, "blend", 0, [&] {
    EXPECT_EQ(reg(R_A0), MODEL);
    EXPECT_EQ(reg(R_A1), 0x0109u);
    EXPECT_EQ(reg(R_A2), 2u);
  });
  fake_line(eb::world_matrix_scaled_load::address, "matrix", 0, [&] {
    EXPECT_EQ(reg(R_A1), MODEL + MODEL_INSTANCE_SCALE);
    m.clear();
    // The matrix is copied during the call, since the memory behind A0 may be reused once the draw
    // goes on.
    for (u32 i = 0; i < 16; ++i) m.push_back(psp_load_float(reg(R_A0) + 4 * i));
  });
  fake_line(eb::model_draw::address, "draw", 0, [&] {
    EXPECT_EQ(reg(R_A0), MODEL);
    EXPECT_EQ(reg(R_A2), MODEL_SET);
    EXPECT_EQ(reg(R_A3), 0x09u);
  });
  // Frame 5 is cell (1, 1) and frame 15 is cell (3, 3); a cell is a quarter of the sheet wide and
  // high, hence 0.25 and 0.75.
  for (const auto& [t, u, v] : {std::tuple{5u, 0.25f, 0.25f}, std::tuple{15u, 0.75f, 0.75f}, std::tuple{0u, 0.0f, 0.0f}}) {
    clear_lines();
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    psp_store_u16(RECORD + AREA_CYCLIC_SPAWNER_FRAME, t);
    reg(R_A0) = RECORD;
    run(gs::area_cyclic_spawner_draw::address);
    EXPECT_EQ(lines(), (std::vector<std::string>{"blend", "matrix", "draw"}));
    std::vector<u32> words;
    for (u32 a = GE_LIST; a < psp_load_u32(GE_LIST_CURSOR_PTR); a += 4) words.push_back(psp_load_u32(a));
    // A GE float argument is the upper 24 bits of the value, so 0.25 (0x3E800000) becomes
    // 0x4A3E8000. The texture offsets return to 0 at the end, or later models would be drawn with
    // shifted textures.
    EXPECT_EQ(words, (std::vector<u32>{0xDBFF0006, 0x4A000000 | (std::bit_cast<u32>(u) >> 8), 0x4B000000 | (std::bit_cast<u32>(v) >> 8),
                                       0x4A000000, 0x4B000000, 0xDBFF8007})) << t;
  }
  ASSERT_EQ(m.size(), 16u);
  for (u32 r = 0; r < 3; ++r) {
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(m[4 * r + i], 0.5f * static_cast<f32>(3 * r + i + 1));
    EXPECT_EQ(m[4 * r + 3], 0.0f);
  }
  EXPECT_EQ(m[12], 10.0f);
  EXPECT_EQ(m[13], 20.0f);
  EXPECT_EQ(m[14], 30.0f);
  EXPECT_EQ(m[15], 1.0f);
}

TEST_F(CyclicSpawnerTest, InitAndDestructorFollowTheFamily) {
  put_handler(CYCLIC_SPAWNER_START_STATE, 0x0C000000);
  reg(R_A0) = RECORD;
  // This address differs from the one SetUp stored, so the check below can tell that init wrote
  // it.
  reg(R_A1) = PARAMS + 0x40;
  run(gs::area_cyclic_spawner_init::address);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_PLACEMENT), PARAMS + 0x40);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER), 0x0C000000u);
  reg(R_A0) = RECORD;
  run(gs::area_cyclic_spawner_destruct::address);
  // After destruction the first word holds the base node's vtable.
  EXPECT_EQ(psp_load_u32(RECORD), AREA_RECORD_NODE_VTABLE);
}

}  // namespace
