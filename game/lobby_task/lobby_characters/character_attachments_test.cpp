// The attachments of a village character: the kind dispatch, the area-17 prop, character 27's
// props, the held effect by scene and state, the kind-3 line with its end piece, the hand prop and
// the carried props with their release into the area.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// The constants down to EFFECT_RECORD are guest addresses picked by the test. SetUp stores some of
// them in the globals the routine reads, and the cases write character, game and scene fields
// relative to them.
constexpr u32 CHARACTER = 0x08C00000;
constexpr u32 GAME_STATE = 0x08D00000;
constexpr u32 GE_LIST = 0x08E00000;
constexpr u32 AREA_HOLDER = 0x08E10000;
constexpr u32 AREA = 0x08E11000;
constexpr u32 OBJECTS = 0x08E20000;
constexpr u32 SCENE_STATE = 0x08E40000;
constexpr u32 JOINT = 0x08E50000;       // the matrix actor_joint_plus208 answers
constexpr u32 MATERIALS = 0x08E60000;   // the effect model's MaterialRecords
constexpr u32 INDEX_LIST = 0x08E70000;  // its material index bytes
// Model and record both sit inside the OBJECTS block, so the routine has to reach them through the
// pointer stored at 0x09D19760. The record starts 0x420 bytes after the model.
constexpr u32 EFFECT_MODEL = OBJECTS + 0x19040;
constexpr u32 EFFECT_RECORD = OBJECTS + 0x19460;

using Mat = std::array<f32, 16>;
using Vec = std::array<f32, 3>;

// One model_draw call, joined with the matrix and scale pointer that the latest
// world_matrix_scale_load left behind. scale_at holds the guest address that was passed, not a
// scale value.
struct Drawn {
  u32 model, record, part;
  u32 scale_at;
  Mat matrix;
};
// One actor_joint_offset_apply call. The three vectors are copied at call time because they live
// in guest memory that may be reused. Their addresses are kept relative to the matrix, so the
// layout can be checked without knowing the stack pointer.
struct Joint {
  u32 matrix_at, joint;
  s32 offset_at, angles_at, scale_at;  // from the matrix
  Vec offset, angles, scale;
};

Mat load_mat(u32 at) {
  Mat m;
  for (u32 i = 0; i < 16; ++i) m[i] = psp_load_float(at + 4 * i);
  return m;
}
Vec load_vec(u32 at) { return {psp_load_float(at), psp_load_float(at + 4), psp_load_float(at + 8)}; }
// Builds a float from its exact bits, so an expected constant can be compared without decimal
// rounding; 0x3F555555, for example, is about 0.8333.
f32 fbits(u32 b) { return std::bit_cast<f32>(b); }

// The eboot, game_sub and spawn calls are replaced by fakes that log their arguments into these
// vectors, so a case sets up guest memory, runs attach() and then reads the logs. The scalar
// members are the answers the fakes give.
class AttachmentsTest : public GuestTest {
 protected:
  std::vector<Drawn> drawn;
  std::vector<Joint> joints;
  std::vector<u32> joint208;
  std::vector<std::string> spawns;
  std::vector<std::array<u32, 5>> colour2;
  // Written by the matrix-load fake and copied by the draw fake. attach() does not clear it, so a
  // draw with no load before it would log the matrix of an earlier one.
  Mat pending{};
  u32 pending_scale = 0;
  f32 frame = 0.0f;  // the current frame of layer 0
  // Zero by default, so the material lists count as empty unless a case calls effect_materials.
  u32 material_count = 0;
  u32 state_byte = 0xFFFFFFFF;
  Mat joint_matrix{};

  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::lobby_task::kit_register_module);
    // The globals hold pointers, and the routine follows them to the test's blocks. The area takes
    // two steps: 0x09A4F060 leads to AREA_HOLDER, whose first word leads to AREA.
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x09A4F060, AREA_HOLDER);
    psp_store_u32(AREA_HOLDER, AREA);
    psp_store_u32(0x09D19760, OBJECTS);
    psp_store_u32(0x09B23948, SCENE_STATE);
    psp_store_u32(EFFECT_MODEL, 0x08E30000);  // its ModelData
    // The word 8 bytes into a model points at its material records, which are 16 bytes each.
    // Without it the alpha and colour writes would not land in MATERIALS.
    psp_store_u32(EFFECT_MODEL + 8, MATERIALS);
    // The scene table of the held effect: nine case entries for the scenes 84..92.
    const u32 r25 = lt::held_effect_raise_25::address, r15 = lt::held_effect_raise_15_turned::address;
    const u32 r70 = lt::held_effect_raise_70_large::address, r60 = lt::held_effect_raise_60_turned_large::address;
    const u32 r100 = lt::held_effect_raise_100_default::address;
    const u32 table[9] = {r25, r15, r70, r60, r100, r25, r15, r70, r100};
    // Entry i belongs to scene 84 + i: scene 87 takes table[3], the 60 raise, and scene 90 takes
    // table[6], the 15 raise. Scenes outside the range are covered by HeldEffectByScene.
    for (u32 i = 0; i < 9; ++i) psp_store_u32(0x09b0f4c0 + 4 * i, table[i]);
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], CHARACTER + 128);
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      // Answers 1 once the current frame is at or past the threshold in f12. With a threshold of
      // 48, frame 47 gives 0 and frame 48 gives 1.
      guest_regs.r[R_V0] = guest_regs.f[12] <= frame ? 1 : 0;
    });
    fake_fn(eb::actor_joint_offset_apply::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], CHARACTER);
      const u32 m = guest_regs.r[R_A1];
      // Logged before the matrix is overwritten below, with the vector pointers turned into signed
      // distances from the matrix.
      joints.push_back({m, guest_regs.r[R_A2], static_cast<s32>(guest_regs.r[R_A3] - m),
                        static_cast<s32>(guest_regs.r[R_T0] - m), static_cast<s32>(guest_regs.r[R_T1] - m),
                        load_vec(guest_regs.r[R_A3]),
                        load_vec(guest_regs.r[R_T0]), load_vec(guest_regs.r[R_T1])});
      // Fills the matrix with 100 to 115, a pattern that is easy to recognise: element 0 is 100
      // and the translation in elements 12 to 14 is (112, 113, 114). Later checks use these
      // numbers to prove that the joint's matrix reached the draw.
      for (u32 i = 0; i < 16; ++i) psp_store_float(guest_regs.r[R_A1] + 4 * i, 100.0f + i);
    });
    fake_fn(eb::world_matrix_scale_load::address, [this] {
      pending = load_mat(guest_regs.r[R_A0]);
      pending_scale = guest_regs.r[R_A1];
    });
    fake_fn(eb::model_draw::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      drawn.push_back({guest_regs.r[R_A0], guest_regs.r[R_A2], guest_regs.r[R_A3], pending_scale, pending});
    });
    fake_fn(eb::model_joint_position_get::address, [] {
      const u32 j = guest_regs.r[R_A2];
      // Joint 6 answers (10, 20, 30) and other joints (30, 40, 50), so a midpoint of the two
      // differs from both ends in each coordinate.
      const f32 base = j == 6 ? 10.0f : 30.0f;
      psp_store_float(guest_regs.r[R_A1], base);
      psp_store_float(guest_regs.r[R_A1] + 4, base + 10.0f);
      psp_store_float(guest_regs.r[R_A1] + 8, base + 20.0f);
      psp_store_float(guest_regs.r[R_A1] + 12, 0.0f);
    });
    fake_fn(eb::model_part_material_count::address, [this] { guest_regs.r[R_V0] = material_count; });
    fake_fn(eb::model_part_material_list::address, [] {
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      guest_regs.r[R_V0] = INDEX_LIST;
    });
    fake_fn(gs::spawn_class06_kind_at_position::address, [this] {
      const Vec p = load_vec(guest_regs.r[R_A0]);
      // Only x of the position is logged. std::to_string prints six decimals, which is why the
      // expected strings end in forms such as 77.000000.
      spawns.push_back("class06 " + std::to_string(guest_regs.r[R_A1]) + " " + std::to_string(guest_regs.f[12]) +
                       " " + std::to_string(p[0]));
    });
    fake_fn(gs::spawn_class02_at_position_random::address, [this] {
      const Vec p = load_vec(guest_regs.r[R_A3]);
      // Only y of the position is logged, because the raise changes with the scene while x and z
      // stay at the midpoint.
      spawns.push_back("class02 " + std::to_string(guest_regs.r[R_A0]) + " " + std::to_string(guest_regs.r[R_A1]) +
                       " " + std::to_string(guest_regs.r[R_A2]) + " " + std::to_string(guest_regs.f[12]) + " y " +
                       std::to_string(p[1]));
    });
    fake_fn(lt::spawn_class2e_toward_target::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A3], CHARACTER);
      const Vec p = load_vec(guest_regs.r[R_A1]);
      const Mat m = load_mat(guest_regs.r[R_A2]);
      // The argument in t0 is logged as signed, so a sign-extended halfword shows as -3. m[13] is
      // the matrix's y translation, logged next to the position's y to show that the two agree.
      spawns.push_back("class2e " + std::to_string(guest_regs.r[R_A0]) + " " +
                       std::to_string(static_cast<s32>(guest_regs.r[R_T0])) + " y " + std::to_string(p[1]) +
                       " m " + std::to_string(m[13]));
    });
    fake_fn(eb::actor_joint_plus208::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], CHARACTER);
      // Logs which joint was asked for; the answer is the same JOINT matrix for any index.
      joint208.push_back(guest_regs.r[R_A1]);
      guest_regs.r[R_V0] = JOINT;
    });
    // Really adds the four floats, since the release position is computed through this call and
    // then checked by value.
    fake_fn(eb::vec4_add::address, [] {
      for (u32 i = 0; i < 16; i += 4) {
        psp_store_float(guest_regs.r[R_A0] + i,
                        psp_load_float(guest_regs.r[R_A1] + i) + psp_load_float(guest_regs.r[R_A2] + i));
      }
    });
    fake_fn(eb::area_object_create_d::address, [this] {
      const Vec p = load_vec(guest_regs.r[R_T0]);
      spawns.push_back("area " + std::to_string(guest_regs.r[R_A1]) + " part " + std::to_string(guest_regs.r[R_A3]) +
                       " at " + std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]));
      EXPECT_EQ(guest_regs.r[R_A0], AREA_HOLDER);
      EXPECT_EQ(guest_regs.r[R_A2], CHARACTER);
      EXPECT_EQ(guest_regs.r[R_T1], JOINT);
    });
    fake_fn(eb::model_part_color2_set::address, [this] {
      colour2.push_back({guest_regs.r[R_A0], guest_regs.r[R_A1], guest_regs.r[R_A2], guest_regs.r[R_A3],
                         guest_regs.r[R_T0]});
    });
    // Hands back the full 32-bit value, which lets a case put bits above the low byte.
    fake_fn(gs::state_table_byte_get::address, [this] { guest_regs.r[R_V0] = state_byte; });
  }

  // Sets just the three fields that select an attachment: kind and id as bytes, motion as a
  // halfword. Other character fields keep what an earlier case in the same test stored.
  void character(u32 kind, u32 id, u32 motion) {
    psp_store_u8(CHARACTER + 488, kind);
    psp_store_u8(CHARACTER + 1152, id);
    psp_store_u16(CHARACTER + 804, motion);
  }
  void place(u32 area, u32 scene = 0) {
    psp_store_u16(GAME_STATE + 0x6AF0E, area);
    psp_store_u16(SCENE_STATE + 8, scene);
  }
  // Runs the routine once with empty logs, so a test can call it repeatedly and each check sees
  // the latest call alone.
  void attach() {
    drawn.clear();
    joints.clear();
    joint208.clear();
    spawns.clear();
    colour2.clear();
    // Rewinding the display-list cursor makes ge_words() count the words of this call only.
    psp_store_u32(0x089CC000, GE_LIST);
    // f20 to f22 are callee-saved in the MIPS calling convention. The three marker values must
    // come back unchanged, or a caller holding floats there would be corrupted.
    guest_regs.f[20] = 1.25f;
    guest_regs.f[21] = 2.25f;
    guest_regs.f[22] = 3.25f;
    reg(R_A0) = CHARACTER;
    call(lt::lobby_character_draw_attachments::address);
    EXPECT_EQ(guest_regs.f[20], 1.25f);
    EXPECT_EQ(guest_regs.f[21], 2.25f);
    EXPECT_EQ(guest_regs.f[22], 3.25f);
  }
  u32 ge_words() const { return (psp_load_u32(0x089CC000) - GE_LIST) / 4; }
  // Expects exactly two display-list words: command 0x17, the GE's lighting switch, with 0 and
  // then with 1. The faked draw writes no words itself, so any further word would come from the
  // routine.
  void expect_lighting_around() const {
    ASSERT_EQ(ge_words(), 2u);
    EXPECT_EQ(psp_load_u32(GE_LIST), 0x17000000u);
    EXPECT_EQ(psp_load_u32(GE_LIST + 4), 0x17000001u);
  }
  // The area's props share one model, record and scale address and differ in the part number
  // alone. The scale lies 16 bytes into the model (464 + 16 = 480), as it does for the effect
  // model.
  void expect_area_prop(const Drawn& d, u32 part) const {
    EXPECT_EQ(d.model, AREA + 464);
    EXPECT_EQ(d.record, AREA + 112);
    EXPECT_EQ(d.scale_at, AREA + 480);
    EXPECT_EQ(d.part, part);
  }
  // The effect model's materials: index byte i names record 3 - i (alpha 77 each).
  void effect_materials(u32 count) {
    material_count = count;
    for (u32 i = 0; i < 20; ++i) {
      // The order is reversed on purpose: position 0 names record 19 and position 19 names record
      // 0. Code that used the position itself as the record number would change the wrong record.
      psp_store_u8(INDEX_LIST + i, 19 - i);
      // The top byte 0x4D (77) is the alpha and the low bits hold the record's number, so an
      // untouched record can be told from a rewritten one.
      psp_store_u32(MATERIALS + 16 * i, 0x4D000000 | i);
    }
  }
  // Follows the reversed index, then reads byte 3 of the record, the alpha in a little-endian
  // colour word.
  u32 alpha_of_position(u32 j) const { return psp_load_u8(MATERIALS + 16 * (19 - j) + 3); }
};

// Id 27 with motion 1027 draws a prop for kind 2, so an empty result here comes from the kind
// alone.
TEST_F(AttachmentsTest, OtherKindsDrawNothing) {
  for (u32 kind : {0u, 1u, 4u, 7u}) {
    SCOPED_TRACE(kind);
    character(kind, 27, 1027);
    place(46, 92);
    attach();
    EXPECT_EQ(ge_words(), 0u);
    EXPECT_TRUE(drawn.empty());
    EXPECT_TRUE(spawns.empty());
  }
}

TEST_F(AttachmentsTest, Area17PropFromFrame48OfMotion1092) {
  const struct {
    u32 area, motion;
    f32 frame;
    bool drawn;
  } cases[] = {{17, 1092, 47.0f, false}, {17, 1092, 48.0f, true}, {17, 1093, 60.0f, false}, {18, 1092, 60.0f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame);
    character(2, 5, c.motion);
    place(c.area);
    frame = c.frame;
    attach();
    if (!c.drawn) {
      EXPECT_EQ(ge_words(), 0u);
      EXPECT_TRUE(drawn.empty());
      continue;
    }
    expect_lighting_around();
    ASSERT_EQ(drawn.size(), 1u);
    expect_area_prop(drawn[0], 70);
    EXPECT_EQ(drawn[0].matrix[0], 100.0f);  // the joint's matrix, as actor_joint_offset_apply wrote it
    ASSERT_EQ(joints.size(), 1u);
    EXPECT_EQ(joints[0].joint, 6u);
    EXPECT_EQ(joints[0].offset, (Vec{17.0f, 0.9f, 22.0f}));
    EXPECT_EQ(joints[0].angles, (Vec{fbits(0x3EBBA866), fbits(0x3E32B8C3), fbits(0x3FAE40F1)}));
    EXPECT_EQ(joints[0].scale, (Vec{1.0f, 1.0f, 1.0f}));
    // The differences are frame offsets with the matrix at 288: scale, offset and angles lie 64,
    // 80 and 96 bytes above it.
    EXPECT_EQ(joints[0].offset_at, 368 - 288);
    EXPECT_EQ(joints[0].angles_at, 384 - 288);
    EXPECT_EQ(joints[0].scale_at, 352 - 288);
  }
}

TEST_F(AttachmentsTest, Character27HandPropOnly) {
  for (u32 motion : {1027u, 1028u}) {
    character(2, 27, motion);
    place(46);
    // Stage 3 adds part 38 in motion 1000. Setting it here shows that motions 1027 and 1028 ignore
    // the stage.
    psp_store_u8(GAME_STATE + 0x6A382, 3);
    attach();
    expect_lighting_around();
    ASSERT_EQ(drawn.size(), 1u);
    expect_area_prop(drawn[0], 16);
    ASSERT_EQ(joints.size(), 1u);
    EXPECT_EQ(joints[0].joint, 11u);
    EXPECT_EQ(joints[0].offset, (Vec{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(joints[0].scale, (Vec{fbits(0x3F555555), fbits(0x3F555555), fbits(0x3F555555)}));
    EXPECT_EQ(joints[0].offset_at, 528 - 560);  // the frame's vectors below the matrix
    EXPECT_EQ(joints[0].angles_at, 544 - 560);
    EXPECT_EQ(joints[0].scale_at, 512 - 560);
    EXPECT_TRUE(spawns.empty());
  }
}

// Part 16 is drawn in every case, and always last. In motion 1000 the stages 1 to 3 put part 35 +
// stage before it, so stage 2 gives 37. Stages 0 and 4 add nothing, and neither do the four other
// motions, whatever their stage.
TEST_F(AttachmentsTest, Character27PlacedPropAndStageParts) {
  const struct {
    u32 motion, stage, clock;
    std::vector<u32> parts;
    // The spawn needs stage 3 in motion 1000 and a suitable clock. 0x40 triggers it while 0x41 and
    // 0x30 do not; 0x30 is a multiple of 16, so a period of 16 is ruled out.
    bool spawn;
  } cases[] = {
      {1026, 3, 0, {16}, false}, {1011, 2, 0, {16}, false},      {1085, 1, 0, {16}, false},
      {1025, 3, 0, {16}, false}, {1000, 0, 0, {16}, false},      {1000, 4, 0, {16}, false},
      {1000, 1, 0, {36, 16}, false}, {1000, 2, 0, {37, 16}, false}, {1000, 3, 0x40, {38, 16}, true},
      {1000, 3, 0x41, {38, 16}, false}, {1000, 3, 0x30, {38, 16}, false},
  };
  // The spawn's position is read from this address, and the marker 77 must turn up as x in the
  // logged string.
  psp_store_float(0x09b08630, 77.0f);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.motion * 100 + c.stage);
    character(2, 27, c.motion);
    place(46);
    psp_store_u8(GAME_STATE + 0x6A382, c.stage);
    psp_store_u16(GAME_STATE + 28, c.clock);
    attach();
    expect_lighting_around();
    ASSERT_EQ(drawn.size(), c.parts.size());
    for (size_t i = 0; i < drawn.size(); ++i) expect_area_prop(drawn[i], c.parts[i]);
    // Here the prop stands at a fixed place in the world, so no joint may be consulted, unlike in
    // motions 1027 and 1028.
    EXPECT_TRUE(joints.empty());
    const Mat& placed = drawn.back().matrix;
    // A turn about the y axis: row 0 is (cos, 0, -sin) and row 2 starts with sin. The tolerance
    // covers the sine and cosine; the translation is constant and compared exactly.
    EXPECT_NEAR(placed[0], std::cos(2.7733281f), 1e-5);
    EXPECT_NEAR(placed[2], -std::sin(2.7733281f), 1e-5);
    EXPECT_NEAR(placed[8], std::sin(2.7733281f), 1e-5);
    EXPECT_EQ(placed[5], 1.0f);
    EXPECT_EQ(placed[12], 10546.0f);
    EXPECT_EQ(placed[13], -29.0f);
    EXPECT_EQ(placed[14], 10498.0f);
    EXPECT_EQ(placed[15], 1.0f);
    if (c.parts.size() == 2) {
      // The stage part is drawn untransformed, before the placed prop's matrix is loaded.
      const Mat identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
      EXPECT_EQ(drawn[0].matrix, identity);
    }
    EXPECT_EQ(spawns, c.spawn ? std::vector<std::string>{"class06 2 3.000000 77.000000"} : std::vector<std::string>{});
  }
}

// Motion 1016 shows the effect at once and motion 1036 from frame 62, both only while the state
// byte at 471 is 0 or 1. Motion 1017 shows nothing even at frame 99.
TEST_F(AttachmentsTest, HeldEffectGate) {
  const struct {
    u32 motion;
    f32 frame;
    u32 state;
    bool drawn;
  } cases[] = {{1016, 0, 0, true},   {1016, 0, 1, true},  {1016, 0, 2, false}, {1016, 0, 3, false},
               {1036, 61, 0, false}, {1036, 62, 0, true}, {1017, 99, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.motion * 10 + c.state);
    character(2, 5, c.motion);
    place(46, 50);
    frame = c.frame;
    psp_store_u8(CHARACTER + 471, c.state);
    attach();
    // The held effect leaves the lighting switch alone, so it writes no display-list words, unlike
    // the area props.
    EXPECT_EQ(ge_words(), 0u);
    EXPECT_EQ(drawn.size(), c.drawn ? 1u : 0u);
    // State 1 also gives a single spawn here, because scene 50 has no class2e release.
    EXPECT_EQ(spawns.size(), c.drawn ? 1u : 0u);
  }
}

TEST_F(AttachmentsTest, HeldEffectByScene) {
  // midpoint of (10, 20, 30) and (30, 40, 50): (20, 30, 40)
  const struct {
    u32 scene;
    // Both heights are the midpoint's y of 30 plus a raise. Scene 84 draws at 30 + 25 = 55, and
    // scene 86 draws at 30 + 70 = 100 but spawns at 30 + 120 = 150. turn is in radians: scene 85
    // uses minus a quarter turn, scene 87 minus a twelfth.
    f32 scale, turn, draw_y, spawn_scale;
    u32 a0, a1;
    f32 spawn_y;
  } cases[] = {
      {84, 1.0f, 0.0f, 55.0f, 0.5f, 0xC000, 0, 55.0f},
      {85, 1.0f, fbits(0xBFC90FDB), 45.0f, 1.0f, 0x8000, 0x4000, 45.0f},
      {86, 3.0f, 0.0f, 100.0f, 0.5f, 0xC000, 0, 150.0f},
      {87, 3.0f, fbits(0xBF060A92), 90.0f, 2.0f, 0x5555, 0x4000, 90.0f},
      {88, 4.5f, 0.0f, 130.0f, 0.5f, 0xC000, 0, 200.0f},
      {83, 4.5f, 0.0f, 130.0f, 0.5f, 0xC000, 0, 200.0f},
      {93, 4.5f, 0.0f, 130.0f, 0.5f, 0xC000, 0, 200.0f},
      {0, 4.5f, 0.0f, 130.0f, 0.5f, 0xC000, 0, 200.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    character(2, 5, 1016);
    place(46, c.scene);
    psp_store_u8(CHARACTER + 471, 0);
    attach();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].model, EFFECT_MODEL);
    EXPECT_EQ(drawn[0].record, EFFECT_RECORD);
    EXPECT_EQ(drawn[0].scale_at, EFFECT_MODEL + 16);
    EXPECT_EQ(drawn[0].part, 55u);
    const Mat& m = drawn[0].matrix;
    // Uniform scale combined with a turn about the z axis. For scene 85 this gives m[0] near 0,
    // m[1] near -1 and m[4] near 1; z is only scaled, so m[10] is exact.
    EXPECT_NEAR(m[0], c.scale * std::cos(c.turn), 1e-5);
    EXPECT_NEAR(m[1], c.scale * std::sin(c.turn), 1e-5);
    EXPECT_NEAR(m[4], -c.scale * std::sin(c.turn), 1e-5);
    EXPECT_EQ(m[10], c.scale);
    EXPECT_EQ(m[12], 20.0f);
    EXPECT_EQ(m[13], c.draw_y);
    EXPECT_EQ(m[14], 40.0f);
    ASSERT_EQ(spawns.size(), 1u);
    EXPECT_EQ(spawns[0], "class02 " + std::to_string(c.a0) + " " + std::to_string(c.a1) + " 2 " +
                             std::to_string(c.spawn_scale) + " y " + std::to_string(c.spawn_y));
  }
}

// Scene 50 uses the default raise, 30 + 100 = 130. From frame 62 up to but not including 120,
// motion 1036 draws 10 lower, at 120.
TEST_F(AttachmentsTest, HeldEffectLowerBetweenFrames62And120) {
  character(2, 5, 1036);
  place(46, 50);
  const struct {
    f32 frame, draw_y;
  } cases[] = {{62.0f, 120.0f}, {119.0f, 120.0f}, {120.0f, 130.0f}};
  for (const auto& c : cases) {
    frame = c.frame;
    attach();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].matrix[13], c.draw_y) << c.frame;
  }
}

TEST_F(AttachmentsTest, HeldEffectMaterialSwitches) {
  character(2, 5, 1016);
  const struct {
    // With a count of 4 the scene decides position 2: 255 in scene 92, 0 in scene 90. With a count
    // of 2 only positions 0 and 1 are written, and with 1 or 0 not even position 0 changes, so the
    // old 0x4D must remain.
    u32 scene, count;
    std::vector<u32> alphas;  // of positions 0..
  } cases[] = {{92, 4, {255, 0, 255, 0}}, {90, 4, {255, 0, 0, 0}}, {92, 2, {255, 0, 0x4D}}, {92, 1, {0x4D, 0x4D}},
               {92, 0, {0x4D}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene * 10 + c.count);
    effect_materials(c.count);
    place(46, c.scene);
    attach();
    for (u32 j = 0; j < c.alphas.size(); ++j) EXPECT_EQ(alpha_of_position(j), c.alphas[j]) << j;
    EXPECT_EQ(psp_load_u32(MATERIALS + 16 * 19) & 0xFFFFFF, 19u);  // only the alpha byte changes
  }
}

TEST_F(AttachmentsTest, HeldEffectReleaseByScene) {
  // scenes 88 and 92 take the last row (draw y 130, spawn y 200), 89 raises by 25, 90 by 15
  const struct {
    u32 scene;
    std::string release, spawn;
  } cases[] = {{92, "class2e 1 -3 y 130.000000 m 130.000000", "class02 49152 0 2 0.500000 y 200.000000"},
               {88, "class2e 0 -3 y 130.000000 m 130.000000", "class02 49152 0 2 0.500000 y 200.000000"},
               {89, "class2e 0 -3 y 55.000000 m 55.000000", "class02 49152 0 2 0.500000 y 55.000000"},
               {90, "", "class02 32768 16384 2 1.000000 y 45.000000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    character(2, 5, 1016);
    place(46, c.scene);
    // As a signed halfword this is -3, and it must reach class2e sign-extended rather than as
    // 65533.
    psp_store_u16(CHARACTER + 1280, 0xFFFD);
    psp_store_u8(CHARACTER + 471, 1);
    attach();
    EXPECT_EQ(drawn.size(), 1u);
    std::vector<std::string> expected;
    // The release comes before the regular class02 spawn, and the comparison below fixes that
    // order.
    if (!c.release.empty()) expected.push_back(c.release);
    expected.push_back(c.spawn);
    EXPECT_EQ(spawns, expected);
    // The state moves from 1 to 2 even in scene 90, which releases nothing. That is what makes the
    // effect end after this one call.
    EXPECT_EQ(psp_load_u8(CHARACTER + 471), 2u);
    attach();  // state 2: nothing more
    EXPECT_TRUE(drawn.empty());
    EXPECT_TRUE(spawns.empty());
  }
}

// The line of motion 1089: heading 0, the character at (1000, 0, 2000).
class LineTest : public AttachmentsTest {
 protected:
  void SetUp() override {
    AttachmentsTest::SetUp();
    character(3, 5, 1089);
    place(46);
    psp_store_float(CHARACTER + 512, 1000.0f);
    psp_store_float(CHARACTER + 520, 2000.0f);
    psp_store_u32(CHARACTER + 500, 0);
    // Each colour word carries its own index in the low bits, so a material's new value tells
    // which table entry it was copied from.
    for (u32 r = 0; r < 24; ++r) psp_store_u32(0x09b08640 + 4 * r, 0xC0000000 | r);
    effect_materials(0);
  }
  // Arranges the joint matrix so that the point the routine derives from it is exactly (x, y, z).
  void hand_at(f32 x, f32 y, f32 z) {
    for (u32 i = 0; i < 16; ++i) psp_store_float(JOINT + 4 * i, 0.0f);
    psp_store_float(JOINT + 48, x);
    psp_store_float(JOINT + 52, y);
    // The routine adds 10 along row 2, so the translation is stored 10 short in z: a hand at z
    // 2045 needs 2035 here.
    psp_store_float(JOINT + 56, z - 10.0f);
    psp_store_float(JOINT + 40, 1.0f);  // row 2 = (0, 0, 1): Q = translation + (0, 0, 10)
  }
};

TEST_F(LineTest, LineAndEndPiece) {
  // P1 = (1000 - 22.5, 75, 2000 + 100); beta = a quarter turn back, P2 = P1 + (0, 0, -55)
  hand_at(977.5f, 175.0f, 2045.0f);  // straight above P2
  attach();
  EXPECT_EQ(ge_words(), 0u);
  ASSERT_EQ(colour2.size(), 1u);
  // The colour call comes once, for the line's part 60 alone; the end piece gets its colours
  // through the material records.
  EXPECT_EQ(colour2[0], (std::array<u32, 5>{EFFECT_MODEL, 60, 114, 113, 98}));
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].part, 60u);
  EXPECT_EQ(drawn[0].model, EFFECT_MODEL);
  EXPECT_EQ(drawn[0].record, EFFECT_RECORD);
  EXPECT_EQ(drawn[0].scale_at, EFFECT_MODEL + 16);
  const Mat& line = drawn[0].matrix;
  EXPECT_NEAR(line[12], 977.5f, 1e-3);
  EXPECT_NEAR(line[13], 75.0f, 1e-3);
  EXPECT_NEAR(line[14], 2045.0f, 1e-3);
  EXPECT_NEAR(line[5], 1.0f, 1e-6);  // no tilt: row 1 stays (0, 1, 0)
  EXPECT_NEAR(line[0], 0.0f, 1e-6);  // turned a quarter: row 0 = (cos b, 0, -sin b) = (0, 0, 1)
  EXPECT_NEAR(line[2], 1.0f, 1e-6);
  EXPECT_EQ(drawn[1].part, 58u);  // the game_sub state is not 1
  const Mat& end = drawn[1].matrix;
  EXPECT_NEAR(end[12], 977.5f, 1e-3);
  EXPECT_NEAR(end[14], 2100.0f, 1e-3);
  // The end piece reuses the line's rotation rows unchanged and differs in the translation alone,
  // so exact equality holds.
  for (u32 i = 0; i < 12; ++i) EXPECT_EQ(end[i], line[i]) << i;
  EXPECT_TRUE(joints.empty());
  EXPECT_EQ(joint208, std::vector<u32>{6});
}

// Turned a quarter the line runs along x: its start lies 55 short of the end piece in x alone.
TEST_F(LineTest, TheEndPieceSitsAtTheFarEndOfATurnedLine) {
  // 0x4000 is a quarter turn in units where 0x10000 is a full one.
  psp_store_u32(CHARACTER + 500, 0x4000);
  // An arbitrary hand position off the vertical: it tilts the line, but the distance between the
  // two translations must not change.
  hand_at(500.0f, 175.0f, 500.0f);
  attach();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_NEAR(drawn[1].matrix[12] - drawn[0].matrix[12], 55.0f, 1e-3);
  EXPECT_EQ(drawn[1].matrix[13], drawn[0].matrix[13]);
  EXPECT_NEAR(drawn[1].matrix[14], drawn[0].matrix[14], 1e-3);
}

TEST_F(LineTest, HandBelowTiltsHalfATurn) {
  // This hand is 100 below P2 (75 - 100 = -25), so the tilt is pi and the middle element of row 1
  // becomes cos(pi) = -1.
  hand_at(977.5f, -25.0f, 2045.0f);
  attach();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_NEAR(drawn[0].matrix[5], -1.0f, 1e-5);  // row 1 = (0, cos pi, sin pi)
}

TEST_F(LineTest, EndPieceColouring) {
  hand_at(977.5f, 175.0f, 2045.0f);
  const struct {
    u32 variant, state, part, row;
  } cases[] = {{2, 0xFFFFFFFF, 19, 1}, {2, 0, 19, 1}, {0, 1, 19, 1}, {0, 0x101, 19, 1}, {0, 0xFFFFFFFF, 58, 0},
               {1, 2, 58, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variant * 1000 + c.state);
    psp_store_u8(CHARACTER + 1275, c.variant);
    state_byte = c.state;
    effect_materials(3);
    attach();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1].part, c.part);
    // Rows start two words apart, so row 1 gives positions 0, 1 and 2 the table words 2, 3 and 4.
    // The whole colour word is replaced, alpha included.
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u32(MATERIALS + 16 * (19 - i)), 0xC0000000u | (2 * c.row + i));
    EXPECT_EQ(psp_load_u32(MATERIALS + 16 * 16), 0x4D000010u);  // position 3 keeps its colour
  }
}

// The counts lie at and just past multiples of 8, plus the extremes, to catch a copy that skips,
// repeats or overruns an entry at such a boundary. At most 19 of the 20 records are in use, so at
// least one is left to reveal an overrun.
TEST_F(LineTest, EveryEndPieceMaterialOnce) {
  hand_at(977.5f, 175.0f, 2045.0f);
  for (u32 count : {0u, 1u, 8u, 9u, 16u, 17u, 19u}) {
    SCOPED_TRACE(count);
    // Refilled on each pass, since the previous count has already recoloured some records.
    effect_materials(count);
    attach();
    ASSERT_EQ(drawn.size(), 2u);
    for (u32 i = 0; i < 20; ++i) {
      // Positions below the count take table word i and the rest keep their own tag. With a count
      // of 9, position 8 becomes 0xC0000008 and position 9 stays 0x4D00000A.
      EXPECT_EQ(psp_load_u32(MATERIALS + 16 * (19 - i)), i < count ? (0xC0000000u | i) : (0x4D000000u | (19 - i)))
          << i;
    }
  }
}

TEST_F(AttachmentsTest, Kind3HandPropAndOtherMotions) {
  character(3, 5, 1068);
  place(46);
  attach();
  expect_lighting_around();
  ASSERT_EQ(drawn.size(), 1u);
  expect_area_prop(drawn[0], 29);
  EXPECT_EQ(drawn[0].matrix[0], 100.0f);
  ASSERT_EQ(joints.size(), 1u);
  EXPECT_EQ(joints[0].joint, 11u);
  EXPECT_EQ(joints[0].scale, (Vec{1.0f, 1.0f, 1.0f}));
  EXPECT_EQ(joints[0].offset, (Vec{0.0f, 0.0f, 0.0f}));
  EXPECT_EQ(joints[0].angles, (Vec{0.0f, 0.0f, 0.0f}));
  // Several of these sit right beside motions that do draw (1018 to 1020, 1086 and 1089), so a
  // range check off by one would show up.
  for (u32 motion : {1000u, 1017u, 1021u, 1087u, 1090u}) {
    character(3, 5, motion);
    attach();
    EXPECT_EQ(ge_words(), 0u) << motion;
    EXPECT_TRUE(drawn.empty());
  }
}

TEST_F(AttachmentsTest, FrameWindowProp) {
  character(3, 5, 1086);
  psp_store_u8(CHARACTER + 470, 4);
  const struct {
    f32 frame;
    bool shown;
  } cases[] = {{39.0f, false}, {40.0f, true}, {203.0f, true}, {204.0f, false}};
  for (const auto& c : cases) {
    frame = c.frame;
    attach();
    if (!c.shown) {
      EXPECT_EQ(ge_words(), 0u) << c.frame;
      continue;
    }
    expect_lighting_around();
    ASSERT_EQ(drawn.size(), 1u);
    expect_area_prop(drawn[0], 41);
    const Mat identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    EXPECT_EQ(drawn[0].matrix, identity);
  }
}

TEST_F(AttachmentsTest, CarriedPropByFrame) {
  // The release adds the shift to the joint's translation (1, 2, 3): (-8, 21, -16) becomes (-7,
  // 23, -13), the position in the frame 71 row.
  psp_store_float(JOINT + 48, 1.0f);
  psp_store_float(JOINT + 52, 2.0f);
  psp_store_float(JOINT + 56, 3.0f);
  const struct {
    u32 motion;
    f32 frame;
    // The halfword at 1270 marks the prop as released. Frames before the prop appears clear it,
    // the release sets it, and while it is set the late frames draw and release nothing, so one
    // playing of the motion releases once.
    u32 flag;
    s32 part;  // -1: none drawn
    // The shift changes in steps with the frame: in motion 1018 it is (28, 6, -15) at frame 13,
    // (17, 43, -15) at 17 and (-8, 21, -16) at 70.
    Vec shift;
    // On the release frame the prop is still drawn in the hand while the area object is created;
    // the carried copy disappears from the next call on.
    const char* release;
    u32 flag_after;
  } cases[] = {
      {1018, 12, 1, -1, {}, nullptr, 0},
      {1018, 13, 1, 28, {28, 6, -15}, nullptr, 1},
      {1018, 17, 0, 28, {17, 43, -15}, nullptr, 0},
      {1018, 70, 0, 28, {-8, 21, -16}, nullptr, 0},
      {1018, 71, 0, 28, {-8, 21, -16}, "area 1 part 28 at -7.000000,23.000000,-13.000000", 1},
      {1018, 90, 1, -1, {}, nullptr, 1},
      {1019, 9, 1, -1, {}, nullptr, 0},
      {1019, 10, 0, 28, {20, 0, -14}, nullptr, 0},
      {1019, 28, 0, 28, {-7, 13, -12}, nullptr, 0},
      {1019, 75, 0, 28, {-7, 13, -12}, "area 2 part 28 at -6.000000,15.000000,-9.000000", 1},
      {1020, 12, 0, -1, {}, nullptr, 0},
      {1020, 13, 0, 28, {29, 5, 0}, nullptr, 0},
      {1020, 24, 0, 28, {-16, 22, -4}, nullptr, 0},
      {1020, 48, 0, 28, {-17, 21, 2}, nullptr, 0},
      {1020, 76, 0, 28, {-17, 21, 2}, "area 3 part 28 at -16.000000,23.000000,5.000000", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.motion * 1000 + static_cast<u32>(c.frame));
    character(3, 5, c.motion);
    // The part drawn is 26 plus this byte, so 2 gives part 28.
    psp_store_u8(CHARACTER + 470, 2);
    psp_store_u16(CHARACTER + 1270, c.flag);
    frame = c.frame;
    attach();
    EXPECT_EQ(psp_load_u16(CHARACTER + 1270), c.flag_after);
    EXPECT_EQ(spawns, c.release ? std::vector<std::string>{c.release} : std::vector<std::string>{});
    // Joint 9's matrix is fetched through actor_joint_plus208 only for a release; the drawn prop
    // gets its matrix from actor_joint_offset_apply.
    EXPECT_EQ(joint208, c.release ? std::vector<u32>{9} : std::vector<u32>{});
    if (c.part < 0) {
      EXPECT_EQ(ge_words(), 0u);
      EXPECT_TRUE(drawn.empty());
      EXPECT_TRUE(joints.empty());
      continue;
    }
    expect_lighting_around();
    ASSERT_EQ(drawn.size(), 1u);
    expect_area_prop(drawn[0], static_cast<u32>(c.part));
    ASSERT_EQ(joints.size(), 1u);
    EXPECT_EQ(joints[0].joint, 9u);
    EXPECT_EQ(joints[0].offset, (Vec{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(joints[0].angles, (Vec{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(joints[0].scale, (Vec{1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(drawn[0].matrix[12], 112.0f + c.shift[0]);  // the joint matrix's translation + the shift
    EXPECT_EQ(drawn[0].matrix[13], 113.0f + c.shift[1]);
    EXPECT_EQ(drawn[0].matrix[14], 114.0f + c.shift[2]);
    EXPECT_EQ(drawn[0].matrix[0], 100.0f);
  }
}

TEST_F(AttachmentsTest, CarriedPropPartPastAByte) {
  character(3, 5, 1020);
  // 26 + 240 = 266 no longer fits in a byte. The draw receives the low byte, 10, while the area
  // object receives the full 266.
  psp_store_u8(CHARACTER + 470, 240);  // part 266
  psp_store_u16(CHARACTER + 1270, 0);
  // Past the release point with the flag clear, so one call both draws and releases.
  frame = 80.0f;
  attach();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].part, 10u);  // 266 & 0xFF
  ASSERT_EQ(spawns.size(), 1u);
  // The first 16 characters end just after the part number, which leaves the position out of the
  // comparison.
  EXPECT_EQ(spawns[0].substr(0, 16), "area 3 part 266 ");
}

}  // namespace
