/*
 * Runs shot_queue_draw_entries and shot_draw against emulated memory in which the engine's queue,
 * matrix and model calls are replaced by fakes. The fakes log each call and keep the matrices and
 * part numbers they receive, while GE commands land in a scratch list at GE. SetUp prepares a shot
 * that skips its trail and draws part 40; each test then changes a few bytes, runs a routine and
 * compares the log, the stored angles and the GE words. Calls, matrices and parts pile up between
 * runs, so they must be cleared before the next comparison; draw() does this itself.
 */
#include <string>

#include "game/game_task/task_objects/shot/shot_object.h"
#include "game/game_task/task_objects/task_objects_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/task_object_manager.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

constexpr u32 SHOT = TASK_OBJECT_MANAGER_INSTANCE + 0x400;
constexpr u32 OM = 0x08A50000;
constexpr u32 GE = 0x08A70000;
constexpr u32 KIND = 4;

u32 slot(u32 i) { return TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_SLOTS + 64 * i; }
u32 kind_record(u32 field) { return SHOT_KINDS + SHOT_KIND_RECORD_SIZE * KIND + field; }

}  // namespace

class ShotDrawTest : public TaskObjectsTest {
 protected:
  // The calls in call_log as the test reads them.
  std::vector<std::string> calls_made() const {
    // Keeps only the argument each test cares about: the layer for a queue call, the part for a
    // draw, the value for alpha. For colour2 just the first of its three components is kept.
    std::vector<std::string> out;
    for (const guest_call& c : call_log) {
      if (c.name == "queue") out.push_back("queue " + std::to_string(c.arg(1)));
      if (c.name == "draw") out.push_back("draw " + std::to_string(c.arg(3)));
      if (c.name == "alpha") out.push_back("alpha " + std::to_string(c.arg(2)));
      if (c.name == "colour")
        out.push_back("colour " + std::to_string(c.arg(2)) + "," + std::to_string(c.arg(3)) + "," +
                      std::to_string(c.arg(4)));
      if (c.name == "colour2") out.push_back("colour2 " + std::to_string(c.arg(2)));
    }
    return out;
  }
  // One 16-float matrix per world_matrix_scale_load call, in call order.
  std::vector<std::vector<f32>> matrices;
  std::vector<u32> parts;  // the part (a1) of every part setting
  void SetUp() override {
    TaskObjectsTest::SetUp();
    // Base from which shot_draw derives the model (+0x19040) and texture (+0x19460) addresses that
    // the draw fake checks.
    psp_store_u32(0x09D19760, OM);
    psp_store_u32(0x089CC000, GE);
    psp_store_u8(SHOT + 13, KIND);
    // The shot's area must equal the game state's, or shot_draw returns before drawing anything.
    psp_store_u16(SHOT + 24, 12);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 12);
    // Trail stage 2 is past both trail stages (0 and 1), so only the model is drawn by default.
    psp_store_u8(SHOT + 278, 2);
    psp_store_u8(kind_record(1), 40);
    psp_store_u8(kind_record(2), 0xFF);  // colour entry -1
    // The colour index is sign-extended and scaled by 3, so 0xFF gives -3 and the colour is read
    // from the three bytes just before the table.
    psp_store_u8(0x09BFED58 - 3, 10);
    psp_store_u8(0x09BFED58 - 2, 20);
    psp_store_u8(0x09BFED58 - 1, 30);
    fake_logged(eb::draw_queue_insert_by_depth::address, "queue");
    fake_fn(eb::world_matrix_scale_load::address, [this] {
      // Copied during the call because the matrix lives in the routine's stack frame, where a
      // second trail pass overwrites it.
      std::vector<f32> m;
      for (u32 i = 0; i < 16; ++i) m.push_back(psp_load_float(reg(R_A0) + 4 * i));
      matrices.push_back(m);
    });
    fake_logged(eb::model_draw::address, "draw", [this] {
      EXPECT_EQ(reg(R_A0), OM + 0x19040);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), OM + 0x19460);
    });
    fake_logged(eb::model_part_alpha_set::address, "alpha", [this] {
      parts.push_back(reg(R_A1));
    });
    fake_logged(eb::model_part_color_set::address, "colour", [this] {
      parts.push_back(reg(R_A1));
    });
    fake_logged(eb::model_part_color2_set::address, "colour2", [this] {
      parts.push_back(reg(R_A1));
    });
  }
  void draw() {
    call_log.clear();
    matrices.clear();
    parts.clear();
    // Each GE write advances this cursor by 4, so it is rewound to make every run's first command
    // land at GE.
    psp_store_u32(0x089CC000, GE);
    reg(R_A0) = SHOT;
    reg(R_A1) = slot(0);
    run(gt::shot_draw::address);
  }
};

TEST_F(ShotDrawTest, QueueMarksWithAZeroFlag) {
  // +300 holds the second entry and +132 the first; the second is queued first, hence layer 7
  // before layer 5.
  psp_store_u32(SHOT + 300, slot(1));
  psp_store_u32(SHOT + 132, slot(0));
  // Flags 3 leave the queued bit (4) clear; marking turns them into 3 | 4 = 7.
  psp_store_u32(slot(0) + 4, 3);
  psp_store_u32(slot(1) + 4, 3);
  reg(R_A0) = SHOT;
  reg(R_A1) = 0x201;  // a non-zero flag byte: queued, not marked
  run(gt::shot_queue_draw_entries::address);
  EXPECT_EQ(calls_made(), (std::vector<std::string>{"queue 7", "queue 5"}));
  EXPECT_EQ(psp_load_u32(slot(0) + 4), 3u);
  call_log.clear();
  reg(R_A0) = SHOT;
  reg(R_A1) = 0x300;  // the low byte is 0: marked
  run(gt::shot_queue_draw_entries::address);
  EXPECT_EQ(calls_made().size(), 2u);
  EXPECT_EQ(psp_load_u32(slot(0) + 4), 7u);
  EXPECT_EQ(psp_load_u32(slot(1) + 4), 7u);
  call_log.clear();
  reg(R_A0) = SHOT;
  reg(R_A1) = 0;
  run(gt::shot_queue_draw_entries::address);
  // Both entries still carry the queued bit from the previous run, so neither is inserted again.
  EXPECT_TRUE(calls_made().empty());
}

TEST_F(ShotDrawTest, ModelAlongTheFlightColouredByTheKind) {
  psp_store_float(slot(0) + 32, 1.0f);
  psp_store_float(slot(0) + 36, 2.0f);
  psp_store_float(slot(0) + 40, 3.0f);
  psp_store_float(SHOT + 168, 1.0f);  // flying along +z: no turn
  draw();
  EXPECT_EQ(calls_made(), (std::vector<std::string>{"alpha 255", "colour 10,20,30", "colour2 10", "draw 40",
                                                  "colour 255,255,255"}));
  // Alpha, colour, second colour and the final reset to white must all address the part being
  // drawn, since the model is shared.
  EXPECT_EQ(parts, (std::vector<u32>{40, 40, 40, 40}));
  EXPECT_EQ(psp_load_u32(SHOT + 144), 0u);
  EXPECT_EQ(psp_load_u32(SHOT + 148), 0u);
  ASSERT_EQ(matrices.size(), 1u);
  EXPECT_EQ(matrices[0][0], 1.0f);
  // Elements 12 to 14 are the translation, taken from the draw entry's position and not from the
  // shot's.
  EXPECT_EQ(matrices[0][12], 1.0f);
  EXPECT_EQ(matrices[0][14], 3.0f);
  // Without the flipbook, the only GE words are the two texture offset resets after the draw.
  EXPECT_EQ(psp_load_u32(GE), 0x4A000000u);
  EXPECT_EQ(psp_load_u32(GE + 4), 0x4B000000u);
  psp_store_float(SHOT + 164, -1.0f);  // straight down: a quarter turn of pitch
  psp_store_float(SHOT + 168, 0.0f);
  draw();
  // Pitch is atan2(-vy, horizontal speed) = atan2(1, 0), a quarter of the 0x10000 full turn.
  EXPECT_EQ(psp_load_u32(SHOT + 144), 0x4000u);
  EXPECT_EQ(psp_load_u32(SHOT + 148), 0u);
  psp_store_float(SHOT + 160, 1.0f);  // level, half way between +x and +z: an eighth of a turn of yaw
  psp_store_float(SHOT + 164, 0.0f);
  psp_store_float(SHOT + 168, 1.0f);
  draw();
  EXPECT_EQ(psp_load_u32(SHOT + 144), 0u);
  EXPECT_EQ(psp_load_u32(SHOT + 148), 0x2000u);
  psp_store_u8(SHOT + 240, 1);  // kept angles stay
  psp_store_u32(SHOT + 144, 0x1234);
  draw();
  EXPECT_EQ(psp_load_u32(SHOT + 144), 0x1234u);
}

TEST_F(ShotDrawTest, TrailStagesAndTheArea) {
  psp_store_u8(SHOT + 278, 0);
  draw();
  EXPECT_EQ(calls_made(), (std::vector<std::string>{"draw 89", "draw 89"}));  // the trail alone
  ASSERT_EQ(matrices.size(), 2u);
  EXPECT_NEAR(matrices[1][0], -1.0f, 1e-6f);  // the second pass turned half about z
  EXPECT_NEAR(matrices[1][5], -1.0f, 1e-6f);
  psp_store_u8(SHOT + 278, 1);
  draw();
  EXPECT_EQ(calls_made().front(), "draw 89");
  EXPECT_EQ(calls_made().back(), "colour 255,255,255");
  // This flag overrides the trail stage, which is still 1 here.
  psp_store_u8(SHOT + 224, 1);  // no trail
  draw();
  EXPECT_EQ(calls_made().front(), "alpha 255");
  psp_store_u8(SHOT + 224, 0);
  // Part 255 ends the routine after the trail, before any colour is set.
  psp_store_u8(kind_record(1), 255);  // no part: the trail only
  draw();
  EXPECT_EQ(calls_made(), (std::vector<std::string>{"draw 89", "draw 89"}));
  psp_store_u16(SHOT + 24, 13);
  draw();
  EXPECT_TRUE(calls_made().empty());
}

TEST_F(ShotDrawTest, FlipbookRunsFifteenFrames) {
  psp_store_u8(kind_record(1), 98);
  // Frame 14 is the last one drawn: 98 + 14 = part 112. At 15 the routine leaves before its first
  // GE write.
  psp_store_u16(SHOT + 194, 14);
  draw();
  EXPECT_EQ(psp_load_u32(GE), 0x4A3F0000u);
  EXPECT_EQ(psp_load_u32(GE + 4), 0x4B3EC000u);
  EXPECT_EQ(psp_load_u32(GE + 8), 0xDBFF8007u);
  // Index 3 follows the alpha, colour and colour2 calls.
  EXPECT_EQ(calls_made()[3], "draw 112");
  ASSERT_EQ(matrices.size(), 1u);
  EXPECT_NEAR(matrices[0][0], 2.25f, 1e-6f);
  psp_store_u16(SHOT + 194, 15);
  draw();
  EXPECT_TRUE(calls_made().empty());
}
