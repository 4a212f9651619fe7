// The class-0x18 ring's drawing: which slots are queued, and the camera-facing sprite.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Runs the ring's two drawing functions against a hand-built object with five slots, a model and a
// camera. The base setup describes a running ring whose owner is in the area, and each test then
// breaks one condition or fills in the fields it needs. Engine calls are faked: the fakes check
// their arguments and record what was queued or drawn, so results are read from those records.
constexpr u32 OBJECT = 0x08D00000, OWNER = 0x08D10000, SLOTS = 0x08D40000, RENDER_SYSTEM = 0x08D60000,
              CAMERA = 0x08D70000, MODEL = 0x08D80000, DRAW_RECORD = 0x08D90000;

// The 48-byte spacing keeps the flags at +4 and the position at +16 of neighbouring slots apart.
u32 slot(u32 i) { return SLOTS + 48 * i; }

class Class18DrawTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x089CBFFC, RENDER_SYSTEM);
    psp_store_u32(0x089CBBE4, CAMERA);
    fake_fn(eb::member_pointer_differs::address, [] {
      const u32 a = guest_regs.r[R_A0], b = guest_regs.r[R_A1];
      bool differ = false;
      // All three words count, so a difference in any one of them means another state.
      for (u32 k = 0; k < 12; k += 4) differ = differ || psp_load_u32(a + k) != psp_load_u32(b + k);
      guest_regs.r[R_V0] = differ ? 1 : 0;
    });
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      // Only the low byte is the answer. The extra 0x200 makes a test of the whole register fail,
      // as "no" is nonzero too.
      reg(R_V0) = in_area ? 0x201 : 0x200;
    });
    fake_fn(eb::draw_list_insert::address, [this] {
      EXPECT_EQ(reg(R_A0), RENDER_SYSTEM);
      EXPECT_EQ(reg(R_A1), 5u);
      // The fourth argument points at the slot's position, 16 bytes in.
      EXPECT_EQ(reg(R_A3), reg(R_A2) + 16);
      EXPECT_EQ(reg(R_T0), 0u);
      queued.push_back(reg(R_A2));
    });
    psp_store_u32(OBJECT + 12, OWNER);
    psp_store_u32(OBJECT + 44, MODEL);
    psp_store_u32(OBJECT + 48, DRAW_RECORD);
    // The same handler in the reference record and in the object puts the ring in its run state.
    put_handler(CLASS18_STATE_DRAW, 0x300);
    put_handler(OBJECT + 76, 0x300);
    for (u32 i = 0; i < 5; ++i) psp_store_u32(OBJECT + 120 + 4 * i, slot(i));
  }
  // v0 on entry is the opposite of what the state test must answer.
  void draw(u32 v0 = 1) {
    queued.clear();
    reg(R_V0) = v0;
    reg(R_A0) = OBJECT;
    run(gs::class18_draw::address);
  }
  bool in_area = true;
  std::vector<u32> queued;
};

TEST_F(Class18DrawTest, QueuesTheShownSlotsOfARunningRing) {
  // 0x7 and 0x3 differ only in bit 2, the hidden flag: slot 2 is skipped and slot 4 is still
  // queued.
  psp_store_u32(slot(2) + 4, 0x7);
  psp_store_u32(slot(4) + 4, 0x3);
  // +132 is 120 + 4 * 3, so entry 3 is empty; the walk must pass over it and reach slot 4.
  psp_store_u32(OBJECT + 132, 0);
  draw();
  EXPECT_EQ(queued, (std::vector<u32>{slot(0), slot(1), slot(4)}));
  // Out of the area: nothing, the object untouched.
  in_area = false;
  draw();
  EXPECT_TRUE(queued.empty());
  // Any other state (an ended ring): nothing.
  in_area = true;
  for (u32 w = 0; w < 3; ++w) {
    // Restored on each pass so that word w alone differs.
    put_handler(OBJECT + 76, 0x300);
    psp_store_u32(OBJECT + 76 + 4 * w, 0x999);
    draw(0);
    EXPECT_TRUE(queued.empty()) << w;
  }
}

TEST_F(Class18DrawTest, SpriteFacesTheCameraAtTheSlot) {
  struct Colour {
    u32 model, part, a, b, c;
  };
  std::vector<Colour> colours;
  std::vector<u32> order;
  fake_fn(eb::model_part_color2_set::address, [&] {
    order.push_back(1);
    colours.push_back({reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)});
  });
  fake_fn(eb::model_part_alpha_set::address, [&] {
    order.push_back(2);
    colours.push_back({reg(R_A0), reg(R_A1), reg(R_A2), 0, 0});
  });
  std::vector<f32> matrix;
  fake_fn(eb::world_matrix_scaled_load::address, [&] {
    order.push_back(3);
    EXPECT_EQ(reg(R_A1), MODEL + 16);
    // Copied during the call, because the matrix lives in the caller's stack frame.
    for (u32 k = 0; k < 16; ++k) matrix.push_back(psp_load_float(reg(R_A0) + 4 * k));
  });
  fake_fn(eb::model_draw::address, [&] {
    order.push_back(4);
    EXPECT_EQ(reg(R_A0), MODEL);
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(reg(R_A2), DRAW_RECORD);
    EXPECT_EQ(reg(R_A3), 118u);
  });
  for (u32 k = 0; k < 12; ++k) psp_store_float(CAMERA + 3200 + 4 * k, static_cast<f32>(k + 1));
  // The fourth component, 40, must not reach the matrix, which needs 1 there.
  for (u32 k = 0; k < 4; ++k) psp_store_float(slot(3) + 16 + 4 * k, 10.0f * static_cast<f32>(k + 1));
  psp_store_float(OBJECT + 60, 3.0f);
  reg(R_A0) = OBJECT;
  reg(R_A1) = slot(3);
  run(gs::class18_draw_slot::address);
  EXPECT_EQ(order, (std::vector<u32>{1, 2, 3, 4}));
  ASSERT_EQ(colours.size(), 2u);
  EXPECT_EQ(colours[0].model, MODEL);
  EXPECT_EQ(colours[0].part, 118u);
  EXPECT_EQ(colours[0].a, 255u);
  EXPECT_EQ(colours[0].b, 255u);
  EXPECT_EQ(colours[0].c, 255u);
  EXPECT_EQ(colours[1].model, MODEL);
  EXPECT_EQ(colours[1].part, 118u);
  EXPECT_EQ(colours[1].a, 255u);
  // Camera row 1, 2, 3 times the size 3 gives 3, 6, 9, and its fourth value 4 becomes 0; the
  // position stays unscaled.
  const std::vector<f32> want = {3, 6, 9, 0, 15, 18, 21, 0, 27, 30, 33, 0, 10, 20, 30, 1};
  EXPECT_EQ(matrix, want);
}

}  // namespace
