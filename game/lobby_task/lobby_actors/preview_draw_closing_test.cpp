// The preview draw after its parts, entered at its inner entries inside the frame the routine's
// start leaves: the layout-17 shared part, the lead materials and the second placement of kind 5 /
// sub-kind 7, and the camera and GE state put back with the frame released.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/eboot/model_world/matrix.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
namespace mm = game::eboot::model_math;

// Runs the closing entries of the preview draw directly, without its first half. draw_from()
// builds the stack frame and registers those entries expect, then dispatches to one of them, while
// fakes stand in for the engine calls and log their order. The tests set up one model record at
// fixed guest addresses and compare the call log, the GE words and the material bytes or matrices
// left in guest memory. Each draw clears the log and rewinds the GE cursor, but other memory keeps
// its values from one draw to the next.
constexpr u32 MODEL = 0x08C00000;
constexpr u32 DATA = 0x08C40000;
constexpr u32 MATERIALS = 0x08C50000;
constexpr u32 LIST = 0x08C60000;
constexpr u32 SKELETON = 0x08C70000;
constexpr u32 DESCRIPTOR = 0x08C80000;
constexpr u32 CAMERA = 0x08C90000;
constexpr u32 OBJECTS = 0x08CA0000;
constexpr u32 RENDER = 0x08CB0000;
constexpr u32 GE_LIST = 0x08E00000;
// Preloaded into fp by draw_from(), because the entries take this word from the register.
// SecondPassPartsByRecordVariant expects it back in the GE list for a part of an opaque model.
constexpr u32 ALPHA_TEST = 0xDBFFC007;
// Stands in for the routine's start: no code lives there.
constexpr u32 ROUTINE_START = 0x08D00000;

f32 fbits(u32 b) { return std::bit_cast<f32>(b); }
std::string n(u32 v) { return std::to_string(v); }

// Holds the fakes and the guest records the closing entries read. The checks inside the fakes
// cover arguments that stay the same for each test, while values that vary go into the log line.
class DisplayModelDrawTest : public CallLinesTest {
 protected:
  std::vector<f32> world;  // the matrix world_matrix_scale_load took
  u32 material_count = 0;
  // Set inside draw_from() once the frame exists, so that the world matrix fake can tell the
  // frame's own copy from the model's matrix.
  u32 frame_sp = 0;
  f32 zoom = 1.0f;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(game::game_sub::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(0x089CBBE4, CAMERA);
    psp_store_u32(0x089CBFFC, RENDER);
    psp_store_u32(0x09D19760, OBJECTS);
    psp_store_u32(MODEL + 80, DATA);
    psp_store_u32(MODEL + 88, MATERIALS);
    // A second instance and animator sit at 3936 and 3968 beside those at 80 and 128. Both pairs
    // share one data block, material array and skeleton, so draw_from()'s offsets choose which
    // pair is in use.
    psp_store_u32(MODEL + 3936, DATA);
    psp_store_u32(MODEL + 3944, MATERIALS);
    psp_store_u32(MODEL + 128 + 272, SKELETON);
    psp_store_u32(MODEL + 3968 + 272, SKELETON);
    psp_store_u32(MODEL + 2036, DESCRIPTOR);
    // The list runs backwards, entry i naming material 7 - i. Code that used the position as the
    // material number would therefore touch the wrong records.
    for (u32 i = 0; i < 8; ++i) psp_store_u8(LIST + i, 7 - i);
    mm::store(CAMERA + 3200, mm::identity());
    logged_line(eb::camera_set_look::address, "camera", {}, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], CAMERA);
      note(" " + n(static_cast<u32>(psp_load_float(guest_regs.r[R_A1]))) + " " +
                    n(static_cast<u32>(psp_load_float(guest_regs.r[R_A2]))) + " " +
                    n(static_cast<u32>(psp_load_float(guest_regs.r[R_A3]))));
    });
    logged_line(eb::world_matrix_scale_load::address, "world", {}, [this] {
      world.clear();
      EXPECT_EQ(guest_regs.r[R_A0], frame_sp + 80);  // the frame's copy
      for (u32 i = 0; i < 16; ++i) world.push_back(psp_load_float(guest_regs.r[R_A0] + 4 * i));
      EXPECT_EQ(guest_regs.r[R_A1], OBJECTS + 0x19050);
    });
    logged_line(eb::model_draw::address, "shared part", [](const guest_call& c) {
      return c.name + " " + n(c.arg(3));
    }, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], OBJECTS + 0x19040);
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      EXPECT_EQ(guest_regs.r[R_A2], OBJECTS + 0x19460);
    });
    // The count is asked for part 0 of the data block, so material_count is the length of that
    // part's list and says nothing about later parts.
    fake_fn(eb::model_part_material_count::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], DATA);
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      guest_regs.r[R_V0] = material_count;
    });
    fake_fn(eb::model_part_material_list::address, [] {
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      guest_regs.r[R_V0] = LIST;
    });
    logged_line(eb::ge_load_world_matrix::address, "identity", {}, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], RENDER);
      EXPECT_EQ(psp_load_float(guest_regs.r[R_A1]), 1.0f);  // the frame's identity
      EXPECT_EQ(psp_load_float(guest_regs.r[R_A1] + 4), 0.0f);
    });
    logged_line(eb::object_record_step_b::address, "step", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2));
    }, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MODEL);
    });
    logged_line(eb::model_layer_frame_set::address, "frame set", [](const guest_call& c) {
      return c.name + " " + n(c.arg(0) - MODEL);
    }, [this] {
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
    });
    logged_line(eb::model_halfword288_call::address, "joints", [](const guest_call& c) {
      return c.name + " " + n(c.arg(0) - MODEL);
    });
    logged_line(eb::object_material_effect_update::address, "effects", [](const guest_call& c) {
      return c.name + " " + n(c.arg(2));
    }, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MODEL);
      EXPECT_EQ(guest_regs.r[R_A3], 32u);
    });
    logged_line(eb::model_draw_posed::address, "part", [](const guest_call& c) {
      return c.name + " " + n(c.arg(3));
    }, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MODEL + 3936);
      EXPECT_EQ(guest_regs.r[R_A1], MODEL + 3968);
      EXPECT_EQ(guest_regs.r[R_A2], MODEL + 4288);
    });
  }
  // The routine's start as these entries see it: its frame with f20, s0..s7, fp and ra, the
  // camera's saved vectors and the identity, the registers, then the jump to the entry. call()
  // then checks that the entry released that frame and put every saved register back.
  void draw_from(u32 entry, u32 instance, u32 animator) {
    clear_log();
    // Rewinding the cursor makes ge() return the words of this draw alone.
    psp_store_u32(0x089CC000, GE_LIST);
    fake_fn(ROUTINE_START, [this, entry, instance, animator] {
      // The size has to match what the entry adds back to sp. With another value the saved
      // registers would be reloaded from the wrong slots and call() would see a shifted stack.
      reg(R_SP) -= 624;
      psp_store_float(reg(R_SP) + 16, guest_regs.f[20]);
      const int saved[] = {R_S0, R_S1, R_S2, R_S3, R_S4, R_S5, R_S6, R_S7, R_FP, R_RA};
      for (u32 i = 0; i < 10; ++i) psp_store_u32(reg(R_SP) + 24 + 4 * i, reg(saved[i]));
      frame_sp = reg(R_SP);
      // Each gets a recognisable bad value with its register number in the low bits, so an entry
      // that still relied on one would work from a wild address instead of a plausible leftover.
      for (int r : {R_S1, R_S2, R_S5, R_S6}) reg(r) = 0xBAD00000 | static_cast<u32>(r);  // used by the first half
      mm::store(reg(R_SP) + 192, mm::identity());
      // Just the first component of each saved vector is set. The camera fake prints those three,
      // so "camera 1 2 3" proves that the slots at 336, 320 and 304 reach a1, a2 and a3 in that
      // order.
      psp_store_float(reg(R_SP) + 336, 1.0f);
      psp_store_float(reg(R_SP) + 320, 2.0f);
      psp_store_float(reg(R_SP) + 304, 3.0f);
      reg(R_S4) = MODEL;
      reg(R_S3) = MODEL + instance;
      reg(R_S7) = MODEL + animator;
      reg(R_S0) = SKELETON;  // as the extras leave it for the second placement
      reg(R_FP) = ALPHA_TEST;
      guest_regs.f[20] = zoom;
      // Dispatching from inside the fake keeps the ra stored in the frame as the way back, so the
      // entry's own epilogue returns to call().
      psp_dispatch(entry);
    });
    reg(R_A0) = MODEL;
    call(ROUTINE_START);
  }
  // Sets what the closing steps branch on: kind and sub-kind for the second placement, layout for
  // the shared part, the part count, and the descriptor byte that decides how many parts the
  // second pass draws.
  void model(u32 kind, u32 sub_kind, u32 layout, u32 parts, u32 record_variant) {
    psp_store_u8(MODEL + 4337, kind);
    psp_store_u8(MODEL + 4338, sub_kind);
    psp_store_u8(MODEL + 4336, layout);
    psp_store_u16(DATA + 28, parts);
    psp_store_u8(DESCRIPTOR + 5, record_variant);
  }
  u32 ge_words() const { return (psp_load_u32(0x089CC000) - GE_LIST) / 4; }
  std::vector<u32> ge() const {
    std::vector<u32> out;
    for (u32 i = 0; i < ge_words(); ++i) out.push_back(psp_load_u32(GE_LIST + 4 * i));
    return out;
  }
  // The two scissor words use the packing (y << 10) | x: 0xD50441E0 carries (272 << 10) | 480,
  // which opens the scissor to the whole screen again.
  static std::vector<u32> finish_words() {
    return {0x22000000, 0xDBFF8007, 0xD4000000, 0xD50441E0, 0x23000000, 0xE0FFFFFF, 0xE7000001};
  }
};

TEST_F(DisplayModelDrawTest, FinishRestoresCameraAndState) {
  model(0, 0, 3, 0, 0);
  draw_from(lt::model_parts_drawn::address, 80, 128);
  EXPECT_EQ(lines(), std::vector<std::string>{"camera 1 2 3"});
  EXPECT_EQ(ge(), finish_words());
}

TEST_F(DisplayModelDrawTest, Layout17SharedPart) {
  model(0, 0, 17, 0, 0);
  // Added to the layout index to give the fourth draw argument: 17 + 3 is the 20 in the expected
  // log line.
  psp_store_u8(MODEL + 1248, 3);
  psp_store_float(0x09b08620, 5.0f);
  psp_store_float(0x09b08628, 8.0f);
  // Clears the layout's own turn about y, leaving the object's angle as the one turn applied to
  // the offset.
  psp_store_float(0x09b07cd0 + 64 * 17 + 20, 0.0f);
  psp_store_u32(MODEL + 500, 0x4000);  // a quarter turn: (0, 5, 8) -> (8, 5, 0)
  mm::mat4 w = mm::identity();
  w.at(3, 0) = 100.0f;
  w.at(3, 1) = 200.0f;
  w.at(3, 2) = 300.0f;
  mm::store(MODEL + 16, w);
  draw_from(lt::model_parts_drawn::address, 80, 128);
  EXPECT_EQ(lines(), (std::vector<std::string>{"world", "shared part 20", "camera 1 2 3"}));
  ASSERT_EQ(world.size(), 16u);
  // x is 100 + 8 and z is 300 + 0. Both pass through the sine and cosine of a quarter turn and so
  // need a tolerance, while y is 200 + 5 and is not touched by the turn.
  EXPECT_NEAR(world[12], 108.0f, 1e-4);
  EXPECT_EQ(world[13], 205.0f);
  EXPECT_NEAR(world[14], 300.0f, 1e-4);
  // The turn moves the offset alone; the rows of the matrix stay as the model had them.
  EXPECT_EQ(world[0], 1.0f);
  EXPECT_EQ(psp_load_float(MODEL + 16 + 48), 100.0f);  // only the frame copy moves
  psp_store_u8(MODEL + 1248, 250);
  draw_from(lt::model_draw_extras::address, 80, 128);  // v1 is not 17 here: no shared part
  EXPECT_EQ(lines(), std::vector<std::string>{"camera 1 2 3"});
}

TEST_F(DisplayModelDrawTest, OnlyKind5SubKind7IsDrawnTwice) {
  material_count = 4;
  // The high byte is the kind and the low byte the sub-kind. The other four pairs miss on one or
  // both halves, so a test of just one half would be caught.
  for (u32 kind_sub : {0x0507u, 0x0506u, 0x0607u, 0x0007u, 0x0505u}) {
    model(kind_sub >> 8, kind_sub & 0xFF, 3, 2, 1);
    for (u32 m = 0; m < 8; ++m) psp_store_u8(MATERIALS + 16 * m + 3, 0x77);
    draw_from(lt::model_parts_drawn::address, 3936, 3968);
    // With two parts the second placement logs four set-up lines, an effects and a part line for
    // each part, and the camera: 4 + 2 x 2 + 1 = 9. Other pairs log the camera alone.
    EXPECT_EQ(lines().size(), kind_sub == 0x0507 ? 9u : 1u) << kind_sub;
    EXPECT_EQ(psp_load_u8(MATERIALS + 16 * 7 + 3), kind_sub == 0x0507 ? 0u : 0x77u);
  }
}

TEST_F(DisplayModelDrawTest, LeadMaterialsHiddenThenSecondPlacement) {
  model(5, 7, 3, 3, 1);
  // The counts cover an empty list, one that ends before the three hidden entries are used up, and
  // one that reaches past them.
  for (u32 count : {0u, 2u, 5u}) {
    SCOPED_TRACE(count);
    material_count = count;
    for (u32 m = 0; m < 8; ++m) psp_store_u8(MATERIALS + 16 * m + 3, 0x77);
    draw_from(lt::model_parts_drawn::address, 3936, 3968);
    for (u32 i = 0; i < 8; ++i) {
      // Positions 0 to 2 get alpha 0 and later ones 255, up to the count. With count 5, materials
      // 7, 6 and 5 are hidden, 4 and 3 are shown, and 2, 1 and 0 keep 0x77.
      EXPECT_EQ(psp_load_u8(MATERIALS + 16 * (7 - i) + 3), i >= count ? 0x77u : (i < 3 ? 0u : 255u)) << i;
    }
    EXPECT_EQ(lines(), (std::vector<std::string>{"identity", "step 0 32", "frame set 3968", "joints 3968", "effects 0",
                                             "part 0", "effects 1", "part 1", "effects 2", "part 2",
                                             "camera 1 2 3"}));
  }
}

TEST_F(DisplayModelDrawTest, SecondPassPartsByRecordVariant) {
  psp_store_u8(MODEL + 560, 255);
  // Record variant 0 limits the second pass to part 0 although the model has three parts. Variant
  // 1 lets it run through the part count.
  model(5, 7, 3, 3, 0);
  draw_from(lt::model_second_placement::address, 3936, 3968);
  EXPECT_EQ(lines(), (std::vector<std::string>{"identity", "step 0 32", "frame set 3968", "joints 3968", "effects 0",
                                           "part 0", "camera 1 2 3"}));
  // A model with 255 at offset 560 gets two more words per part than one with 254, which is why
  // the next list has just the first pair, once for each of its two parts.
  std::vector<u32> words = {0x4A000000, 0x4B000000, 0x21000000, ALPHA_TEST};
  for (u32 w : finish_words()) words.push_back(w);
  EXPECT_EQ(ge(), words);
  psp_store_u8(MODEL + 560, 254);
  model(5, 7, 3, 2, 1);
  draw_from(lt::model_second_placement::address, 3936, 3968);
  words = {0x4A000000, 0x4B000000, 0x4A000000, 0x4B000000};
  for (u32 w : finish_words()) words.push_back(w);
  EXPECT_EQ(ge(), words);
  // Without parts the placement is still posed and the camera still restored, since these steps
  // lie outside the part loop.
  model(5, 7, 3, 0, 1);
  draw_from(lt::model_second_placement::address, 3936, 3968);
  EXPECT_EQ(lines(), (std::vector<std::string>{"identity", "step 0 32", "frame set 3968", "joints 3968",
                                           "camera 1 2 3"}));
}

TEST_F(DisplayModelDrawTest, SecondPlacementMatrixById) {
  // layout 3: offset (1, 2, 3), scale 2; the scale vector (1, 1, 1); position (1000, 0, 500)
  for (u32 i = 0; i < 3; ++i) {
    psp_store_float(0x09b07cd0 + 64 * 3 + 32 + 4 * i, 1.0f + i);
    psp_store_float(MODEL + 544 + 4 * i, 1.0f);
    psp_store_float(MODEL + 4352 + 4 * i, 10.0f);
  }
  psp_store_float(0x09b07cd0 + 64 * 3 + 48, 2.0f);
  psp_store_float(MODEL + 512, 1000.0f);
  psp_store_float(MODEL + 520, 500.0f);
  // Table entry of sub-kind 7 for the second skeleton, the fallback for an id without an offset of
  // its own, such as 100 below.
  psp_store_float(0x09b082b0 + 32 * 7 + 16, -1.0f);
  psp_store_float(0x09b082b0 + 32 * 7 + 20, -2.0f);
  psp_store_float(0x09b082b0 + 32 * 7 + 24, -3.0f);
  // Overwritten by the first draw if the finished matrix is copied into the skeleton.
  psp_store_u32(SKELETON + 336, 0xDEADBEEF);
  const struct {
    u32 id;
    f32 ox, oy, oz;
  } cases[] = {{224, -50, -50, 0}, {378, -75, -55, 10}, {379, -80, -70, 10}, {353, -84, -60, 2},
               {388, -84, -60, 2}, {515, -84, -60, 2},  {100, -1, -2, -3}};
  for (f32 z : {1.0f, 2.0f}) {
    // draw_from() passes this in f20. It scales the id's offset but not the pan or the layout
    // offset: for id 224, x is (-50 + 11) x 2 + 1000 = 922 at zoom 1 and (-100 + 11) x 2 + 1000 =
    // 822 at zoom 2.
    zoom = z;
    for (const auto& c : cases) {
      SCOPED_TRACE(c.id);
      model(5, 7, 3, 0, 1);
      psp_store_u16(MODEL + 4340, c.id);
      draw_from(lt::model_second_placement::address, 3936, 3968);
      // ((offset x zoom) + pan + layout offset) x layout scale + position
      EXPECT_EQ(psp_load_float(MODEL + 64), (c.ox * z + 10.0f + 1.0f) * 2.0f + 1000.0f);
      EXPECT_EQ(psp_load_float(MODEL + 68), (c.oy * z + 10.0f + 2.0f) * 2.0f + 0.0f);
      EXPECT_EQ(psp_load_float(MODEL + 72), (c.oz * z + 10.0f + 3.0f) * 2.0f + 500.0f);
      for (u32 i = 0; i < 16; ++i) EXPECT_EQ(psp_load_u32(SKELETON + 336 + 4 * i), psp_load_u32(MODEL + 16 + 4 * i));
    }
  }
}

TEST_F(DisplayModelDrawTest, SecondPlacementRotation) {
  model(5, 7, 3, 0, 1);
  psp_store_float(0x09b07cd0 + 64 * 3 + 48, 1.0f);
  for (u32 i = 0; i < 3; ++i) psp_store_float(MODEL + 544 + 4 * i, 1.0f);
  psp_store_u32(MODEL + 496, 0x10000);  // wraps to 0
  psp_store_u32(MODEL + 500, 0);
  psp_store_u32(MODEL + 504, 0);
  psp_store_u16(MODEL + 4340, 378);  // (pi/2, 0, 70 degrees)
  draw_from(lt::model_second_placement::address, 3936, 3968);
  // The reference is built in the order x, y, z and compared exactly, so a different order or a
  // different rounding of the angles fails.
  mm::mat4 expected = mm::scale(1.0f, 1.0f, 1.0f);
  expected = mm::rotate3(expected, mm::rot_x(fbits(0x3FC90FDB)));
  expected = mm::rotate3(expected, mm::rot_y(0.0f));
  expected = mm::rotate3(expected, mm::rot_z(fbits(0x3F9C61AB)));
  for (u32 i = 0; i < 12; ++i) EXPECT_EQ(psp_load_float(MODEL + 16 + 4 * i), expected.m[i]) << i;
  // the camera's rows turn the axes: a swap of x and y
  mm::mat4 swap{};
  // This matrix is its own inverse, so the expected result is the earlier rows with their first
  // two columns exchanged.
  swap.at(0, 1) = swap.at(1, 0) = swap.at(2, 2) = swap.at(3, 3) = 1.0f;
  mm::store(CAMERA + 3200, swap);
  draw_from(lt::model_second_placement::address, 3936, 3968);
  for (u32 r = 0; r < 3; ++r) {
    EXPECT_EQ(psp_load_float(MODEL + 16 + 16 * r), expected.at(r, 1));
    EXPECT_EQ(psp_load_float(MODEL + 16 + 16 * r + 4), expected.at(r, 0));
  }
}

}  // namespace
