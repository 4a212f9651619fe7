// Em54TaskObjectD's drawing: the resident-file search, the queue's mark, and the draw's gates,
// phase parameters, cell animation, size and matrix calls, camera facing and GPU words.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em54.h"
#include "kit_gen/game_task.h"
#include "game/game_task/task_objects/task_object.h"
#include "game_records/eboot/camera.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/em54/em54_task_object_d.h"
#include "game_records/em54/globals.h"
#include "game_records/game_sub/object_manager.h"

namespace {

namespace em = game::em54;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Each record gets its own stretch of guest memory, at least 0x10000 bytes from the next, so the
// field offsets of one do not land in another. LIST is where the display-list words are written
// and read back.
constexpr u32 OBJECT = 0x08C00000, STATE = 0x08C40000, SLOT = 0x08C50000, RENDER = 0x08C60000;
constexpr u32 CACHE = 0x08C70000, OM = 0x08C80000, CAMERA = 0x08D00000, LIST = 0x08D10000;

// The fakes stand in for the routines the draw calls and copy their arguments into members. A test
// runs one draw and compares those members and the list words; the fakes also check arguments that
// are the same in each case.
class Em54TaskObjectDDrawTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em54::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(RENDER_SYSTEM_PTR, RENDER);
    psp_store_u32(FILE_CACHE_PTR, CACHE);
    psp_store_u32(OBJECT_MANAGER_PTR, OM);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(GE_LIST_CURSOR_PTR, LIST);
    // Equal area ids open the draw's first gate. A test that wants nothing drawn changes the
    // object's id.
    psp_store_u16(STATE + GAME_STATE_AREA_ID, 2);
    psp_store_u16(OBJECT + TASK_OBJECT_AREA_ID, 2);
    fake_fn(eb::record_halfword2_match::address, [this] {
      EXPECT_EQ(reg(R_A0), CACHE);
      asked.push_back(reg(R_A1));
      // Entry 2, not 0, makes the indexing visible: phase 2 must then pass model record 2 x 32 =
      // 64 and draw record 2 x 16 = 32 bytes into their arrays.
      reg(R_V0) = reg(R_A1) == resident ? 2u : 0xFFFFFFFFu;
    });
    fake_fn(eb::game_data_lookup_entry_a::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      size_track = reg(R_A1);
      size_time = guest_regs.f[12];
      psp_store_float(reg(R_A2), 2.0f);
      psp_store_float(reg(R_A2) + 4, 3.0f);
      psp_store_float(reg(R_A2) + 8, 4.0f);
    });
    fake_fn(eb::vec3_transform_pair::address, [this] {
      EXPECT_EQ(reg(R_A2), SLOT + TASK_SLOT_POSITION);
      EXPECT_EQ(reg(R_A3), 3u);
      // Size and rotation lie in the draw's stack frame, so they are copied during the call; the
      // frame is closed by the time the test looks.
      for (u32 k = 0; k < 3; ++k) size[k] = psp_load_float(reg(R_A0) + 4 * k);
      for (u32 k = 0; k < 3; ++k) rotation[k] = psp_load_float(reg(R_A1) + 4 * k);
      // a recognisable matrix: rows (1 2 3 9) (4 5 6 9) (7 8 9 9) (10 11 12 1)
      for (u32 r = 0; r < 4; ++r)
        for (u32 c = 0; c < 4; ++c)
          psp_store_float(reg(R_T0) + 16 * r + 4 * c, r == 3 ? (c == 3 ? 1.0f : 10.0f + c) : (c == 3 ? 9.0f : 3.0f * r + c + 1));
    });
    fake_fn(eb::game_data_lookup_entry_b::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(psp_load_u32(STACK_TOP - 144 + 140), RETURN_POINT);  // ra at +140 of the draw's frame
      colour_track = reg(R_A1);
      colour_time = reg(R_A2);
      psp_store_u32(reg(R_A3), 0x11223344);
    });
    fake_fn(eb::model_draw_with_offset::address, [this] {
      models = reg(R_A0);
      draws = reg(R_A1);
      part = reg(R_A3);
      mode = reg(R_T0);
      colour = reg(R_T1);
      for (u32 k = 0; k < 16; ++k) matrix[k] = psp_load_float(reg(R_A2) + 4 * k);
      // The list length at the moment of the model call separates the words that take effect for
      // the model from those that restore state after it.
      before = words().size();
    });
    // the camera block: rows (0 1 0) (1 0 0) (0 0 2): swaps x and y and doubles z
    psp_store_float(CAMERA + CAMERA_TO_WORLD + 4, 1.0f);
    psp_store_float(CAMERA + CAMERA_TO_WORLD + 16, 1.0f);
    psp_store_float(CAMERA + CAMERA_TO_WORLD + 40, 2.0f);
    psp_store_float(OBJECT + EM54_TASK_OBJECT_D_SIZE_FACTOR, 0.5f);
    // The resident code 7 stands second, so the search has to pass over 3 first and stop before
    // the end mark.
    psp_store_u8(EM54_TASK_D_FILE_CODES, 3);
    psp_store_u8(EM54_TASK_D_FILE_CODES + 1, 7);
    psp_store_u8(EM54_TASK_D_FILE_CODES + 2, 0xFF);
  }
  std::vector<u32> words() const {
    std::vector<u32> w;
    for (u32 p = LIST; p < psp_load_u32(GE_LIST_CURSOR_PTR); p += 4) w.push_back(psp_load_u32(p));
    return w;
  }
  // Resetting the cursor and models lets several draws in one test be judged separately. The other
  // captured members keep the values of an earlier draw when this one stops at a gate.
  void draw(u32 phase, u16 counter) {
    psp_store_u8(OBJECT + EM54_TASK_OBJECT_D_PHASE, phase);
    psp_store_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER, counter);
    psp_store_u32(GE_LIST_CURSOR_PTR, LIST);
    models = 0;
    reg(R_A0) = OBJECT;
    reg(R_A1) = SLOT;
    call(em::em54_task_object_d_draw::address);
  }
  std::vector<u32> asked;
  u32 resident = 7;
  u32 size_track = 0, colour_track = 0, colour_time = 0, models = 0, draws = 0, part = 0, mode = 0, colour = 0;
  u32 before = 0;
  f32 size_time = 0, size[3] = {}, rotation[3] = {}, matrix[16] = {};
};

TEST_F(Em54TaskObjectDDrawTest, TheFirstResidentFileOfTheList) {
  call(em::em54_first_resident_file::address);
  EXPECT_EQ(reg(R_V0), 2u);
  EXPECT_EQ(asked, (std::vector<u32>{3, 7}));
  // No code in the list equals 9, so the loop runs to the end mark and falls through to -1.
  resident = 9;
  call(em::em54_first_resident_file::address);
  EXPECT_EQ(reg(R_V0), 0xFFFFFFFFu);
  asked.clear();
  psp_store_u8(EM54_TASK_D_FILE_CODES, 0xFF);
  // With the end mark first no lookup runs. The 5 left in v0 shows that the -1 is written by the
  // search itself and is not a leftover.
  reg(R_V0) = 5;
  call(em::em54_first_resident_file::address);
  EXPECT_EQ(reg(R_V0), 0xFFFFFFFFu);
  EXPECT_TRUE(asked.empty());
}

TEST_F(Em54TaskObjectDDrawTest, ThePhasesModelsPartsTracksAndWords) {
  struct Case {
    u32 phase;
    u16 counter;
    u32 models, draws, part, mode, size_track, colour_track;
    // The texture-offset words expected ahead of the depth word: u then v for phase 1, none for
    // the other phases.
    std::vector<u32> cells;
  };
  // Counter 6 gives column 6 & 3 = 2, so u = 0.5, and row 6 / 4 = 1, so v = 0.25. A GE float
  // argument is the float's upper 24 bits, hence the shift by 8 under the command byte. For -6 the
  // division truncates towards zero, giving row -1 and not -2.
  const Case CASES[] = {
      {0, 5, OM + OBJECT_MANAGER_SET1_MODELS, OM + OBJECT_MANAGER_SET1_DRAWS, 81, 2, EM54_TASK_D_SIZE_TRACK_0,
       EM54_TASK_D_COLOUR_TRACK_0, {}},
      {1, 6, OM + OBJECT_MANAGER_SET1_MODELS, OM + OBJECT_MANAGER_SET1_DRAWS, 78, 2, EM54_TASK_D_SIZE_TRACK_1,
       EM54_TASK_D_COLOUR_TRACK_1, {0x4A000000 | (0x3F000000 >> 8), 0x4B000000 | (0x3E800000 >> 8)}},
      {1, 0, OM + OBJECT_MANAGER_SET1_MODELS, OM + OBJECT_MANAGER_SET1_DRAWS, 78, 2, EM54_TASK_D_SIZE_TRACK_1,
       EM54_TASK_D_COLOUR_TRACK_1, {0x4A000000, 0x4B000000}},
      {1, 0xFFFA, OM + OBJECT_MANAGER_SET1_MODELS, OM + OBJECT_MANAGER_SET1_DRAWS, 78, 2, EM54_TASK_D_SIZE_TRACK_1,
       EM54_TASK_D_COLOUR_TRACK_1,  // b = -6: u = (-6 & 3) x 0.25 = 0.5, v = -1 x 0.25
       {0x4A000000 | (0x3F000000 >> 8), 0x4B000000 | (std::bit_cast<u32>(-0.25f) >> 8)}},
      {2, 3, OM + OBJECT_MANAGER_SET2_MODELS + 64, OM + OBJECT_MANAGER_SET2_DRAWS + 32, 1, 1,
       EM54_TASK_D_SIZE_TRACK_2, EM54_TASK_D_COLOUR_TRACK_2, {}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.phase << " " << c.counter);
    draw(c.phase, c.counter);
    EXPECT_EQ(models, c.models);
    EXPECT_EQ(draws, c.draws);
    EXPECT_EQ(part, c.part);
    EXPECT_EQ(mode, c.mode);
    EXPECT_EQ(size_track, c.size_track);
    EXPECT_EQ(colour_track, c.colour_track);
    // The counter is a signed halfword: 0xFFFA reaches the size lookup as -6.0 and the colour
    // lookup as 0xFFFFFFFA.
    EXPECT_EQ(size_time, static_cast<f32>(static_cast<s16>(c.counter)));
    EXPECT_EQ(colour_time, static_cast<u32>(static_cast<s32>(static_cast<s16>(c.counter))));
    EXPECT_EQ(colour, 0x11223344u);
    std::vector<u32> expected = c.cells;
    expected.push_back(0xE7000001);
    EXPECT_EQ(before, expected.size());
    // Both texture offsets go back to zero and depth writes back on after the model, in each
    // phase, so phase 1's cell does not carry over to whatever is drawn next.
    expected.insert(expected.end(), {0x4B000000, 0x4A000000, 0xE7000000});
    EXPECT_EQ(words(), expected);
  }
}

TEST_F(Em54TaskObjectDDrawTest, SizeRotationAndTheCameraFacing) {
  psp_store_u16(OBJECT + EM54_TASK_OBJECT_D_SPIN, 0xC000);  // -16384: a quarter turn back
  draw(0, 1);
  EXPECT_EQ(size[0], 1.0f);  // x and y times the size factor, z not
  EXPECT_EQ(size[1], 1.5f);
  EXPECT_EQ(size[2], 4.0f);
  EXPECT_EQ(rotation[0], 0.0f);
  EXPECT_EQ(rotation[1], 0.0f);
  // A full turn is 65536, so -16384 comes to about -1.5708 radians. The expected value repeats the
  // draw's order of factors.
  EXPECT_FLOAT_EQ(rotation[2], -16384.0f * 360.0f / 65536.0f / 360.0f * 6.2831855f);
  // block rows x the camera block: (1 2 3) -> (2 1 6), (4 5 6) -> (5 4 12), (7 8 9) -> (8 7 18)
  const f32 expected[16] = {2, 1, 6, 9, 5, 4, 12, 9, 8, 7, 18, 9, 10, 11, 12, 1};
  // The fourth column (9 9 9 1) and the last row (10 11 12 1) come through unchanged, since only
  // the upper 3 x 3 block is multiplied and stored back.
  for (u32 k = 0; k < 16; ++k) EXPECT_FLOAT_EQ(matrix[k], expected[k]) << k;
}

TEST_F(Em54TaskObjectDDrawTest, NothingElsewhereOrWithoutTheFile) {
  psp_store_u16(OBJECT + TASK_OBJECT_AREA_ID, 3);
  draw(0, 1);
  EXPECT_TRUE(words().empty());
  psp_store_u16(OBJECT + TASK_OBJECT_AREA_ID, 2);
  resident = 9;
  // Phase 2 gives up when the search's low byte is 0xFF. That test comes before the first list
  // write, so no half-finished state is left in the list.
  draw(2, 1);
  EXPECT_TRUE(words().empty());
  EXPECT_EQ(models, 0u);
  draw(1, 1);  // phases 0 and 1 need no file
  EXPECT_NE(models, 0u);
}

TEST_F(Em54TaskObjectDDrawTest, TheQueueMarksOncePerUpdate) {
  std::vector<u32> queued;
  fake_fn(eb::camera_project_point::address, [&] {
    EXPECT_EQ(reg(R_A0), RENDER);
    EXPECT_EQ(reg(R_A2), SLOT);
    EXPECT_EQ(reg(R_A1), 7u);
    EXPECT_EQ(reg(R_A3), SLOT + TASK_SLOT_POSITION);
    queued.push_back(reg(R_A2));
  });
  u32 noop_a1 = 0xFF;
  fake_fn(gt::task_object_noop::address, [&] { noop_a1 = reg(R_A1); });
  psp_store_u32(OBJECT + TASK_OBJECT_DRAW_ENTRY, SLOT);
  // Bit 4 is the queued mark. Starting from 3 shows that marking keeps the other bits: 3 | 4 = 7.
  psp_store_u32(SLOT + TASK_SLOT_FLAGS, 3);
  // The second call finds the mark set and skips the queueing, so one entry results from two
  // calls.
  for (u32 a1 : {0u, 0u}) {
    reg(R_A0) = OBJECT;
    reg(R_A1) = a1;
    call(em::em54_task_object_d_queue_draw::address);
  }
  EXPECT_EQ(queued.size(), 1u);
  EXPECT_EQ(psp_load_u32(SLOT + TASK_SLOT_FLAGS), 7u);
  psp_store_u32(SLOT + TASK_SLOT_FLAGS, 3);
  // A nonzero byte queues without marking, so both calls add an entry and the total goes from 1 to
  // 3. 0x201 is cut to its low byte, which is why the base receives 1.
  for (u32 a1 : {1u, 0x201u}) {
    reg(R_A0) = OBJECT;
    reg(R_A1) = a1;
    call(em::em54_task_object_d_queue_draw::address);
  }
  EXPECT_EQ(queued.size(), 3u);
  EXPECT_EQ(noop_a1, 1u);
  // Without a slot nothing is queued and no flags are touched, yet the base's version still runs
  // with the byte passed on.
  psp_store_u32(OBJECT + TASK_OBJECT_DRAW_ENTRY, 0);
  reg(R_A0) = OBJECT;
  reg(R_A1) = 0;
  call(em::em54_task_object_d_queue_draw::address);
  EXPECT_EQ(queued.size(), 3u);
  EXPECT_EQ(noop_a1, 0u);
}

}  // namespace
