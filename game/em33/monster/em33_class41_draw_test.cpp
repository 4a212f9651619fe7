// The em33 class-0x41 object's drawing: the slot queued in layer 7 (nothing without a slot), and
// the slot draw's GE words, world matrix and group-84 model calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em33.h"
#include "game_records/eboot/globals.h"
#include "game_records/em33/em33_class41_object.h"
#include "game_records/game_sub/managed_object.h"

namespace {

namespace em = game::em33;
namespace eb = game::eboot;

constexpr u32 OBJECT = 0x08C10000, SLOT = 0x08C20000, MODEL = 0x08C30000, TEXTURES = 0x08C38000,
              RENDER = 0x08C40000, GE = 0x08C50000;
using Log = std::vector<std::string>;

// Runs the two draw bodies on guest memory with the engine calls they make replaced by fakes. Each
// fake checks its argument registers and logs a short name, so a test can compare the whole call
// order as one vector.
class Em33Class41DrawTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em33::kit_register_module);
    psp_store_u32(RENDER_SYSTEM_PTR, RENDER);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE);
    psp_store_u32(OBJECT + EM33_CLASS41_OBJECT_MODEL_RECORD, MODEL);
    psp_store_u32(OBJECT + EM33_CLASS41_OBJECT_TEXTURE_SET, TEXTURES);
    // The word is little-endian, so bytes 0 to 3 read 0x10, 0x20, 0x30 and 0x80: both colour calls
    // get 16, 32, 48 and the alpha call gets 128.
    psp_store_u32(OBJECT + EM33_CLASS41_OBJECT_COLOUR, 0x80302010);
    psp_store_float(OBJECT + EM33_CLASS41_OBJECT_SCALE, 2.0f);
    psp_store_float(OBJECT + EM33_CLASS41_OBJECT_SCALE + 4, 3.0f);
    psp_store_float(OBJECT + EM33_CLASS41_OBJECT_SCALE + 8, 4.0f);
    // The slot's position starts at +16; the queue call gets its address in a3 and the slot draw
    // copies it into the matrix's last column.
    psp_store_float(SLOT + 16, 100.0f);
    psp_store_float(SLOT + 20, 200.0f);
    psp_store_float(SLOT + 24, 300.0f);
    fake_fn(eb::draw_list_insert::address, [this] {
      EXPECT_EQ(reg(R_A0), RENDER);
      EXPECT_EQ(reg(R_A1), 7u);
      EXPECT_EQ(reg(R_A2), SLOT);
      EXPECT_EQ(reg(R_A3), SLOT + 16);
      EXPECT_EQ(reg(R_T0), 0u);
      note("queue");
    });
    // The matrix lies in the slot draw's own stack frame, so its 16 floats are copied out here
    // while that frame is still open.
    fake_fn(eb::world_matrix_scaled_load::address, [this] {
      EXPECT_EQ(reg(R_A1), MODEL + 16);
      for (u32 i = 0; i < 16; ++i) matrix[i] = psp_load_float(reg(R_A0) + 4 * i);
      note("matrix");
    });
    fake_fn(eb::model_set_word4::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 84u);
      EXPECT_EQ(reg(R_A2), 2u);
      note("blend");
    });
    fake_fn(eb::model_part_color_set::address, [this] { colour_call("colour"); });
    fake_fn(eb::model_part_color2_set::address, [this] { colour_call("colour2"); });
    fake_fn(eb::model_part_alpha_set::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 84u);
      note("alpha " + std::to_string(reg(R_A2)));
    });
    fake_fn(eb::model_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), TEXTURES);
      EXPECT_EQ(reg(R_A3), 84u);
      EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), GE + 8);  // the two state words before the model
      note("draw");
    });
  }
  void colour_call(const std::string& name) {
    EXPECT_EQ(reg(R_A0), MODEL);
    EXPECT_EQ(reg(R_A1), 84u);
    note(name + " " + std::to_string(reg(R_A2)) + "," + std::to_string(reg(R_A3)) + "," + std::to_string(reg(R_T0)));
  }
  void note(const std::string& s) { log.push_back(s); }
  Log log;
  f32 matrix[16] = {};
};

// The slots field is still zero for the first call, so nothing is queued. The argument register is
// loaded again before the second call because a call need not preserve it.
TEST_F(Em33Class41DrawTest, QueuedOnlyWithASlot) {
  reg(R_A0) = OBJECT;
  call(em::em33_class41_draw::address);
  EXPECT_EQ(log, Log{});
  psp_store_u32(OBJECT + MANAGED_OBJECT_SLOTS, SLOT);
  reg(R_A0) = OBJECT;
  call(em::em33_class41_draw::address);
  EXPECT_EQ(log, Log{"queue"});
}

TEST_F(Em33Class41DrawTest, SlotDrawsGroup84FlatAndAdditive) {
  // The log is cleared and the cursor rewound each round, so a repeated draw must give the same
  // calls and the same four words.
  for (int round = 0; round < 2; ++round) {
    log.clear();
    psp_store_u32(GE_LIST_CURSOR_PTR, GE);
    reg(R_A0) = OBJECT;
    reg(R_A1) = SLOT;
    call(em::em33_class41_slot_draw::address);
    EXPECT_EQ(log, (Log{"matrix", "blend", "colour 16,32,48", "colour2 16,32,48", "alpha 128", "draw"}));
    const u32 words[4] = {0xE7000001, 0xDBFF0006, 0xDBFF8007, 0xE7000000};
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u32(GE + 4 * i), words[i]) << i;
    // Four words of 4 bytes move the cursor by 16, as the faked model calls add none of their own.
    EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), GE + 16);
  }
  // Listed column by column. With scale 2, 3, 4, sine 1 and cosine 0, column 1 is (0, 3*0, 4*1)
  // and column 2 is (0, 3*-1, 4*0). The tolerance covers a cosine that is not exactly zero.
  const f32 want[16] = {2, 0, 0, 0, 0, 0, 4, 0, 0, -3, 0, 0, 100, 200, 300, 1};
  for (u32 i = 0; i < 16; ++i) EXPECT_NEAR(matrix[i], want[i], 1e-6) << i;
}

}  // namespace
