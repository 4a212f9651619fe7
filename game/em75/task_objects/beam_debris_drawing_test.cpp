// The em75 task object E's drawing: the queue of both slots, the beam's GE words, matrix and
// model, the piece, and the shadow's alpha by height.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/em75/em75_task_object_e.h"
#include "game_records/game_sub/object_manager.h"

namespace {

namespace eb = game::eboot;
namespace gt = game::game_task;
namespace em = game::em75;
namespace vec = game::game_task::vec;

// Runs the queue and draw routines on hand-built guest memory, with the engine calls they make
// replaced by fakes that check arguments and record what they get. The fixture ties one object to
// an owner of kind 75 and to two slots. A test then sets the mode and a few fields, calls draw()
// and compares the call log, the matrix copied at the world-matrix call and the GE words written
// since the cursor was reset. The cache number returned by the loader fake decides which model and
// texture addresses are expected.
constexpr u32 OBJECT = 0x08A80000, OWNER = 0x08C00000, SLOTS = 0x08B80000, OBJECTS = 0x08D40000;
constexpr u32 CACHE = 0x08D50000, SLOT_A = 0x08B50000, SLOT_B = 0x08B50040, RENDER = 0x08D80000;
constexpr u32 GE = 0x08DA0000, BASIS = 0x08DB0000;

// log and ge() describe the latest draw, because draw() resets both. matrix keeps its old values
// when a draw makes no matrix call, so it means something only after a draw that logged "world".
class DrawingTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em75::kit_register_module);
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, SLOTS);
    psp_store_u32(OBJECT_MANAGER_PTR, OBJECTS);
    psp_store_u32(FILE_CACHE_PTR, CACHE);
    psp_store_u32(RENDER_SYSTEM_PTR, RENDER);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE);
    // The table entry and the object's owner index must agree on 1; otherwise the lookup would not
    // reach OWNER and the check for kind 75 below would fail.
    psp_store_u32(SLOTS + TASK_ACTOR_SLOTS_ACTORS + 4 * 1, OWNER);
    psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, 1);
    psp_store_u8(OWNER + GAME_ACTOR_KIND_BYTE, 75);
    psp_store_u32(OBJECT + TASK_OBJECT_DRAW_ENTRY, SLOT_A);
    psp_store_u32(OBJECT + EM75_TASK_OBJECT_E_SHADOW_SLOT, SLOT_B);
    fake_fn(eb::loader_cache_slot_find::address, [this] {
      EXPECT_EQ(reg(R_A0), CACHE);
      EXPECT_EQ(reg(R_A1), 75u);
      reg(R_V0) = cache;
    });
    fake_fn(eb::world_matrix_scale_load::address, [this] {
      // The matrix lies in the draw's own stack frame, so it is copied during the call; after the
      // return that memory no longer belongs to the draw.
      for (u32 i = 0; i < 16; ++i) matrix[i] = psp_load_float(reg(R_A0) + 4 * i);
      log.push_back("world " + std::to_string(reg(R_A1)));
    });
    fake_fn(eb::model_part_color2_set::address, [this] {
      EXPECT_EQ(reg(R_A2), 255u);
      EXPECT_EQ(reg(R_A3), 255u);
      EXPECT_EQ(reg(R_T0), 255u);
      log.push_back("colour2 " + std::to_string(reg(R_A1)));
    });
    fake_fn(eb::model_part_alpha_set::address, [this] { log.push_back("alpha " + std::to_string(reg(R_A2))); });
    fake_fn(eb::model_draw::address, [this] {
      EXPECT_EQ(reg(R_A1), 0u);
      log.push_back("draw " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A2)) + " " + std::to_string(reg(R_A3)));
    });
    fake_fn(eb::actor_joint_plus208::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A1), 31u);
      reg(R_V0) = BASIS;
    });
    // An identity joint with rows 16 bytes apart. The draw reads three floats from each row, so
    // the fourth has no effect on the result.
    for (u32 i = 0; i < 3; ++i)
      for (u32 j = 0; j < 4; ++j) psp_store_float(BASIS + 16 * i + 4 * j, i == j ? 1.0f : 0.0f);
  }
  void draw(u32 slot) {
    log.clear();
    psp_store_u32(GE_LIST_CURSOR_PTR, GE);
    reg(R_A0) = OBJECT;
    reg(R_A1) = slot;
    call(em::em75_task_e_draw::address);
  }
  std::vector<u32> ge() {
    std::vector<u32> w;
    // The draw leaves the cursor just past its last word, so the words from GE up to it are its
    // whole output in order.
    for (u32 a = GE; a < psp_load_u32(GE_LIST_CURSOR_PTR); a += 4) w.push_back(psp_load_u32(a));
    return w;
  }
  std::vector<std::string> log;
  f32 matrix[16] = {};
  u32 cache = 2;
};

TEST_F(DrawingTest, QueueFilesBothSlotsInLayerSeven) {
  std::vector<u32> queued;
  fake_fn(eb::render_queue_insert::address, [&] {
    EXPECT_EQ(reg(R_A0), RENDER);
    EXPECT_EQ(reg(R_A1), 7u);
    EXPECT_EQ(reg(R_A3), reg(R_A2) + 32);
    EXPECT_EQ(reg(R_T0), 1u);
    queued.push_back(reg(R_A2));
  });
  int noops = 0;
  u32 noop_flag = 99;
  fake_fn(gt::task_object_noop::address, [&] {
    ++noops;
    EXPECT_EQ(reg(R_A0), OBJECT);
    noop_flag = reg(R_A1);
  });
  struct Case {
    u32 mode, flag, a_flags, b_flags;
    std::vector<u32> queued;
    u32 a_after, b_after;
  };
  // Flag bit 4 keeps a slot out of the queue: 3 becomes 7 after a pass with flag 0 and stays 3
  // after flag 1. Mode 1 leaves the shadow slot alone, neither queued nor marked. In the last case
  // SLOT_A starts at 7 and is skipped, while SLOT_B still goes through.
  const Case cases[] = {{2, 0, 3, 3, {SLOT_A, SLOT_B}, 7, 7}, {3, 1, 3, 3, {SLOT_A, SLOT_B}, 3, 3},
                        {1, 0, 3, 3, {SLOT_A}, 7, 3},          {2, 0, 7, 3, {SLOT_B}, 7, 7}};
  for (const Case& c : cases) {
    psp_store_u8(OBJECT + TASK_OBJECT_KIND, c.mode);
    psp_store_u32(SLOT_A + 4, c.a_flags);
    psp_store_u32(SLOT_B + 4, c.b_flags);
    queued.clear();
    reg(R_A0) = OBJECT;
    reg(R_A1) = c.flag;
    call(em::em75_task_e_queue::address);
    EXPECT_EQ(queued, c.queued) << c.mode;
    // The insert calls reuse a1 for the layer number, so the pass flag has to be restored from its
    // saved copy before the base's pass is called.
    EXPECT_EQ(noop_flag, c.flag);
    EXPECT_EQ(psp_load_u32(SLOT_A + 4), c.a_after);
    EXPECT_EQ(psp_load_u32(SLOT_B + 4), c.b_after);
  }
  EXPECT_EQ(noops, 4);
  // The mode is still 2 from the last case, so both fields are tested for null here, before the
  // flags behind them would be read.
  psp_store_u32(OBJECT + TASK_OBJECT_DRAW_ENTRY, 0);
  psp_store_u32(OBJECT + EM75_TASK_OBJECT_E_SHADOW_SLOT, 0);
  queued.clear();
  reg(R_A0) = OBJECT;
  reg(R_A1) = 0;
  call(em::em75_task_e_queue::address);
  EXPECT_TRUE(queued.empty());
}

TEST_F(DrawingTest, TheBeam) {
  psp_store_u8(OBJECT + TASK_OBJECT_KIND, 1);
  psp_store_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER, 18);  // a quarter turn of spin
  // The scroll goes out as the upper 24 bits of the float: 1.0 is 0x3F800000, shifted right by 8
  // it is 0x3F8000, and under the command byte 0x4B the word becomes 0x4B3F8000.
  psp_store_float(OBJECT + EM75_TASK_OBJECT_E_BEAM_SCROLL, 1.0f);
  for (u32 i = 0; i < 3; ++i) psp_store_float(OBJECT + EM75_TASK_OBJECT_E_BEAM_SCALE + 4 * i, 2.0f);
  psp_store_float(OBJECT + TASK_OBJECT_SECOND_POSITION, 5.0f);
  psp_store_float(OBJECT + TASK_OBJECT_SECOND_POSITION + 8, 6.0f);
  draw(SLOT_A);
  // Cache number 2 selects the model at 2 * 32 = 64 bytes and the texture at 2 * 16 = 32 bytes
  // into the second set.
  const u32 model = OBJECTS + OBJECT_MANAGER_SET2_MODELS + 64, texture = OBJECTS + OBJECT_MANAGER_SET2_DRAWS + 32;
  // The last two words put the texture offset back to 0 and depth writes back on; without them the
  // beam's state would carry over to whatever is drawn next.
  EXPECT_EQ(ge(), (std::vector<u32>{0xDBFF0006, 0xE7000001, 0x4B3F8000, 0x4B000000, 0xE7000000}));
  EXPECT_EQ(log, (std::vector<std::string>{"world " + std::to_string(model + 16), "colour2 0", "alpha 255",
                                           "draw " + std::to_string(model) + " " + std::to_string(texture) + " 0"}));
  const f32 five = std::bit_cast<f32>(0x3DB2B8C3u);
  const f32 cz = vec::vcos(18.0f * five), sz = vec::vsin(18.0f * five), cx = vec::vcos(-five), sx = vec::vsin(-five);
  // Rx(-5) . Rz(18 x 5) with the identity joint, times 2: row 2 is Rx's z row (0, -sx, cx) turned by Rz.
  EXPECT_NEAR(matrix[8], 2.0f * (-sx * -sz), 1e-6f);
  EXPECT_NEAR(matrix[10], 2.0f * cx, 1e-6f);
  EXPECT_EQ(matrix[0], 2.0f * (1.0f * cz + 0.0f * -sz + 0.0f * 0.0f));
  EXPECT_EQ(matrix[3], 0.0f);
  EXPECT_EQ(matrix[12], 5.0f);
  EXPECT_EQ(matrix[14], 6.0f);
  EXPECT_EQ(matrix[15], 1.0f);
  // Without the file in a cache slot only the alpha test is written.
  cache = 0xFFFFFFFF;
  // The low byte 0xFF makes the model address 0, which fails the beam's condition before the joint
  // is asked for or depth writes go off, so there is no state to restore.
  draw(SLOT_A);
  EXPECT_EQ(ge(), (std::vector<u32>{0xDBFF0006}));
  EXPECT_TRUE(log.empty());
}

TEST_F(DrawingTest, APieceAndItsShadow) {
  psp_store_u8(OBJECT + TASK_OBJECT_KIND, 3);
  psp_store_float(OBJECT + EM75_TASK_OBJECT_E_SIZE, 2.0f);
  psp_store_u8(OBJECT + EM75_TASK_OBJECT_E_OPACITY, 200);
  psp_store_float(OBJECT + TASK_OBJECT_POSITION, 1.0f);
  psp_store_float(OBJECT + TASK_OBJECT_POSITION + 4, 4000.0f);
  psp_store_u32(SLOT_A + 16, 0);
  draw(SLOT_A);
  const u32 model = OBJECTS + OBJECT_MANAGER_SET2_MODELS + 64, texture = OBJECTS + OBJECT_MANAGER_SET2_DRAWS + 32;
  EXPECT_EQ(log, (std::vector<std::string>{"world " + std::to_string(model + 16), "colour2 3", "alpha 200",
                                           "draw " + std::to_string(model) + " " + std::to_string(texture) + " 3"}));
  EXPECT_EQ(matrix[0], 2.0f);
  EXPECT_EQ(matrix[13], 4000.0f);
  // The shadow uses the first entry of the shared set, so the cache number adds no offset to these
  // addresses.
  const u32 shared = OBJECTS + OBJECT_MANAGER_SET1_MODELS, shared_tex = OBJECTS + OBJECT_MANAGER_SET1_DRAWS;
  psp_store_u32(SLOT_B + 16, 1);
  struct Case {
    f32 shadow_y;
    u32 alpha;
  };
  // The piece is at y 4000 and alpha is 255 minus 255 * height / 8000, truncated. Height 4000
  // gives 127.5, so 255 - 127 = 128. Height 7200 gives 0.9, the cap, so 229 is taken off and 26 is
  // left. At 4080 the height is -80: -2.55 truncates to -2, whose low byte is 254, which leaves 1.
  const Case cases[] = {{4000.0f, 255}, {0.0f, 128}, {-3200.0f, 26}, {4080.0f, 1}};
  for (const Case& c : cases) {
    psp_store_float(SLOT_B + 36, c.shadow_y);
    draw(SLOT_B);
    EXPECT_EQ(log, (std::vector<std::string>{"world " + std::to_string(shared + 16), "colour2 50",
                                             "alpha " + std::to_string(c.alpha),
                                             "draw " + std::to_string(shared) + " " + std::to_string(shared_tex) + " 50"}))
        << c.shadow_y;
    // The shadow is 5.5 times the piece's size: 2 * 5.5 = 11.
    EXPECT_EQ(matrix[0], 11.0f);
    EXPECT_EQ(matrix[13], c.shadow_y);
  }
  // A role other than 0 or 1 draws nothing, but the alpha test word still goes out because it is
  // written before the role is read.
  psp_store_u32(SLOT_B + 16, 2);
  draw(SLOT_B);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(ge(), (std::vector<u32>{0xDBFF0006}));
}

TEST_F(DrawingTest, TheBeamTurnedByItsJointAndScaledPerAxis) {
  psp_store_u8(OBJECT + TASK_OBJECT_KIND, 1);
  psp_store_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER, 0);
  // Unequal scales show the order of the products. The scale is the right-hand factor and so
  // multiplies columns: row 1, column 2 gets 4 and row 2, column 1 gets 2. Scaling rows instead
  // would swap the two.
  const f32 scale[3] = {1.0f, 2.0f, 4.0f};
  for (u32 i = 0; i < 3; ++i) psp_store_float(OBJECT + EM75_TASK_OBJECT_E_BEAM_SCALE + 4 * i, scale[i]);
  psp_store_float(BASIS, 3.0f);  // the joint stretches the first row
  draw(SLOT_A);
  const f32 five = std::bit_cast<f32>(0x3DB2B8C3u);
  const f32 cx = vec::vcos(-five), sx = vec::vsin(-five);
  EXPECT_NEAR(matrix[0], 3.0f, 1e-6f);
  EXPECT_EQ(matrix[1], 0.0f);
  EXPECT_EQ(matrix[2], 0.0f);
  EXPECT_EQ(matrix[4], 0.0f);
  EXPECT_NEAR(matrix[5], 2.0f * cx, 1e-6f);
  EXPECT_NEAR(std::fabs(matrix[6]), 4.0f * std::fabs(sx), 1e-6f);
  EXPECT_NEAR(matrix[9], 2.0f * -sx, 1e-6f);
  EXPECT_NEAR(matrix[10], 4.0f * cx, 1e-6f);
}

TEST_F(DrawingTest, APieceTurnedAboutY) {
  psp_store_u8(OBJECT + TASK_OBJECT_KIND, 3);
  psp_store_float(OBJECT + EM75_TASK_OBJECT_E_SIZE, 2.0f);
  psp_store_u8(OBJECT + EM75_TASK_OBJECT_E_OPACITY, 200);
  psp_store_float(OBJECT + EM75_TASK_OBJECT_E_SPIN_ANGLES + 4, 0.5f);
  psp_store_u32(SLOT_A + 16, 0);
  draw(SLOT_A);
  EXPECT_NEAR(matrix[0], 2.0f * vec::vcos(0.5f), 1e-6f);
  EXPECT_NEAR(std::fabs(matrix[2]), 2.0f * vec::vsin(0.5f), 1e-6f);
  // A turn about y leaves this element at the plain size, 2; a turn about x or z would bring a
  // cosine into it.
  EXPECT_NEAR(matrix[5], 2.0f, 1e-6f);
  EXPECT_NEAR(matrix[10], 2.0f * vec::vcos(0.5f), 1e-6f);
}

}  // namespace
