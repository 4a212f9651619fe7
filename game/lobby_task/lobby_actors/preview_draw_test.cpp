// The equipment preview draw: the panel's GE words and the fixed camera, the part matrix of the
// body and weapon steps (scale, turn, offsets, the camera's inverse rotation, the untouched
// translation), the skeleton loop, the pose, the material rules and the override colour, and the
// per-part step with its GE words and its two ways into the closing steps, run to the routine's
// return.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/eboot/model_world/matrix.h"
#include "game_records/eboot/model_animator.h"
#include "game_records/eboot/model_data_block.h"
#include "game_records/eboot/model_instance.h"
#include "game_records/eboot/model_joint.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/camera.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/lobby_task/equip_preview_model.h"
#include "game_records/lobby_task/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
namespace mm = game::eboot::model_math;

// Runs the whole preview draw from its real entry to its return, with the engine calls it makes
// replaced by fakes. SetUp() fills the pointers, the two tables of step addresses indexed by kind,
// and a neutral placement; each test changes a few fields and calls run(). Results are read from
// three places: the call log, the GE words from LIST up to the cursor, and the matrices and
// material colours in guest memory. Only the log and the cursor are reset by run(), so a test with
// several cases must rewrite whatever an earlier case changed.
constexpr u32 OBJ = 0x08A10000, CAMERA = 0x08A20000, RENDER = 0x08A24000, LIST = 0x08A30000;
constexpr u32 SKELETON_A = 0x08A40000, SKELETON_B = 0x08A41000, MODEL = 0x08A50000, MATERIALS = 0x08A51000;
constexpr u32 INDEX_LISTS = 0x08A52000, DESCRIPTOR = 0x08A53000;
// Layout record 3, at 64 bytes a record. The tests use its turns from offset 16, its offset at 32
// and its scale at 48.
constexpr u32 PLACEMENT = 0x09B07CD0 + 64 * 3;
// Code addresses inside the routine, not data. The tests put them into its jump tables to choose
// which step or rule a kind runs.
constexpr u32 BODY_STEP = 0x09ab5da8, WEAPON_STEP = 0x09ab5ed4, FINISH_STEP = 0x09ab60d4;
constexpr u32 FLAG_RULE = 0x09ab6254, WEAPON_RULE = 0x09ab626c, NO_RULE = 0x09ab6374;

// Printed as signed so that a difference of two addresses, such as an output buffer less sp, stays
// readable if it is negative.
std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }

// Supplies fakes that log their calls and check fixed arguments, helpers that lay out skeletons
// and parts, and the expected lines and words common to the tests.
class PreviewDrawTest : public CallLinesTest {
 protected:
  // One entry per part, indexed by the part number the routine passes. parts() must set it
  // together with the part count, or the fake would read past its end.
  std::vector<u32> material_counts = {0};
  u32 equip_tests = 0;  // answers of the three option tests, bit by test

  // A logging fake read as WHAT and the entry registers ARGS (a0-a3, t0-t3), in order.
  void logged(u32 address, const char* what, std::vector<int> args) {
    logged_args(address, what, std::move(args));
  }
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(game::game_sub::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(RENDER_SYSTEM_PTR, RENDER);
    psp_store_u32(GE_LIST_CURSOR_PTR, LIST);
    mm::store(CAMERA + CAMERA_TO_WORLD, mm::identity());
    // Kinds 0 to 4 take the body step and 5 and 6 the weapon step. The material rule table below
    // is split in the same way.
    for (u32 k = 0; k < 5; ++k) psp_store_u32(0x09B0F450 + 4 * k, BODY_STEP);
    psp_store_u32(0x09B0F450 + 20, WEAPON_STEP);
    psp_store_u32(0x09B0F450 + 24, WEAPON_STEP);
    for (u32 k = 0; k < 5; ++k) psp_store_u32(0x09B0F430 + 4 * k, FLAG_RULE);
    psp_store_u32(0x09B0F430 + 20, WEAPON_RULE);
    psp_store_u32(0x09B0F430 + 24, WEAPON_RULE);
    psp_store_u8(OBJ + EQUIP_PREVIEW_MODEL_PLACEMENT, 3);
    // Neutral scales of 1 here and in the sizes below keep a matrix at pure turn and translation
    // unless a test changes them.
    psp_store_float(PLACEMENT + 48, 1.0f);
    // Both sets point at the same block and materials, so a test can switch between body and
    // weapon kinds without laying out its parts again.
    for (const u32 set : {PLAYER_CHARACTER_BODY_MODEL, PLAYER_CHARACTER_WEAPON_MODEL}) {
      psp_store_u32(OBJ + set + MODEL_INSTANCE_BLOCK, MODEL);
      psp_store_u32(OBJ + set + MODEL_INSTANCE_MATERIALS, MATERIALS);
    }
    for (u32 k = 0; k < 3; ++k) psp_store_float(OBJ + PLAYER_CHARACTER_SIZE_X + 4 * k, 1.0f);
    psp_store_u32(OBJ + PLAYER_CHARACTER_DESCRIPTOR, DESCRIPTOR);
    // Twelve distinct numbers, so the closing "look 1 2 ... 12" proves that all three vectors came
    // back whole and in order.
    const f32 saved[3][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}};
    const u32 getters[3] = {eb::camera_get_position::address, eb::camera_get_target::address, eb::camera_get_up::address};
    const char* names[3] = {"eye", "target", "up"};
    for (u32 g = 0; g < 3; ++g) {
      std::vector<f32> v(saved[g], saved[g] + 4);
      const std::string name = names[g];
      // Name and vector are captured by value because the fake runs long after this loop's locals
      // are gone. The logged offset from sp pins the frame slot of each vector, which the closing
      // steps read again.
      logged_line(getters[g], "get", {}, [this, v, name] {
        EXPECT_EQ(reg(R_A0), CAMERA);
        note(" " + name + " " + n(reg(R_A1) - reg(R_SP)));
        for (u32 k = 0; k < 4; ++k) psp_store_float(reg(R_A1) + 4 * k, v[k]);
      });
    }
    logged_line(eb::camera_set_look::address, "look", {}, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      std::string line;
      for (const int r : {R_A1, R_A2, R_A3}) {
        for (u32 k = 0; k < 4; ++k) line += " " + std::to_string(static_cast<int>(psp_load_float(reg(r) + 4 * k)));
      }
      note(line);
    });
    logged_line(eb::ge_load_world_matrix::address, "world", {}, [this] {
      EXPECT_EQ(reg(R_A0), RENDER);
      // Entries 0, 5, 10 and 15 are the diagonal, so this accepts nothing but the identity.
      for (u32 k = 0; k < 16; ++k) EXPECT_EQ(psp_load_float(reg(R_A1) + 4 * k), k % 5 == 0 ? 1.0f : 0.0f) << k;
    });
    logged(eb::object_record_step_b::address, "effects", {R_A0, R_A1, R_A2});
    logged_line(eb::animator_bindings_transform::address, "pose", [](const guest_call& c) {
      return c.name + " " + n(c.arg(0) - OBJ);
    }, [this] {
      EXPECT_EQ(reg(R_A1), 0u);
      for (const int f : {12, 13, 14}) EXPECT_EQ(guest_regs.f[f], 1.0f);
    });
    logged_line(eb::animator_bindings_world_update::address, "pose_finish", [](const guest_call& c) {
      return c.name + " " + n(c.arg(0) - OBJ);
    });
    fake_fn(eb::model_record_byte16::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      // The extra bit above the low byte would turn a count of 3 into 259 if the routine used the
      // full register.
      reg(R_V0) = 0x100 | material_counts[reg(R_A1)];  // taken as a byte
    });
    fake_fn(eb::model_part_slot_ptr::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A2), 0u);
      // Each part has its own 16-byte index list, filled by parts().
      reg(R_V0) = INDEX_LISTS + 16 * reg(R_A1);
    });
    logged(eb::model_draw_posed::address, "draw", {R_A3});
    logged(eb::object_material_effect_update::address, "effect", {R_A1, R_A2, R_A3});
    const u32 tests[3] = {eb::character_equip_flag20_test::address, eb::character_equip_kind5_flag10_test::address,
                          eb::character_equip_kind1_flag80_test::address};
    for (u32 t = 0; t < 3; ++t) {
      logged_line(tests[t], "test", [t](const guest_call& c) { return c.name + " " + std::to_string(t); }, [this, t] {
        EXPECT_EQ(reg(R_A0), OBJ);
        // Bit t answers test t, so 0x5 makes tests 0 and 2 succeed and test 1 fail.
        reg(R_V0) = (equip_tests >> t) & 1;
      });
    }
  }
  void skeletons(u32 animator, std::vector<u32> records) {
    // Writes all four root slots, with zero where no record is given, so that skeletons from an
    // earlier case do not stay behind.
    for (u32 k = 0; k < 4; ++k) psp_store_u32(OBJ + animator + MODEL_ANIMATOR_ROOTS + 4 * k, k < records.size() ? records[k] : 0);
  }
  void parts(std::vector<u32> counts) {
    material_counts = counts;
    psp_store_u16(MODEL + MODEL_DATA_BLOCK_PARTS, static_cast<u16>(counts.size()));
    for (u32 p = 0; p < counts.size(); ++p) {
      // Lists start four materials apart: part 0 reads 0, 1, 2, ... and part 1 reads 4, 5, 6, ....
      // A part 0 with more than four materials therefore shares some with part 1.
      for (u32 k = 0; k < 16; ++k) psp_store_u8(INDEX_LISTS + 16 * p + k, (4 * p + k) & 0xFF);
    }
  }
  void run() {
    clear_log();
    // Each run writes from LIST again, which lets words() use fixed positions.
    psp_store_u32(GE_LIST_CURSOR_PTR, LIST);
    reg(R_A0) = OBJ;
    call(lt::preview_model_draw::address);
  }
  // Stops at the cursor even when a larger count is asked for, so a big count such as 100 means
  // the rest of the list and still reveals surplus words.
  static std::vector<u32> words(u32 from, u32 count) {
    std::vector<u32> w;
    for (u32 a = LIST + 4 * from; a < psp_load_u32(GE_LIST_CURSOR_PTR) && w.size() < count; a += 4) w.push_back(psp_load_u32(a));
    return w;
  }
  // The alpha test, scissor, depth and blend colour the routine leaves behind on every path.
  static std::vector<u32> finish_words() {
    return {0x22000000, 0xDBFF8007, 0xD4000000, 0xD50441E0, 0x23000000, 0xE0FFFFFF, 0xE7000001};
  }
  // The matrix the skeleton loop copied into a record, and so the usual way to see how a part was
  // placed.
  static mm::mat4 root(u32 record) { return mm::load(record + MODEL_JOINT_SLOT0); }
  // What each run logs before the skeletons: the camera's vectors are saved, a fixed view from z =
  // 500 towards the origin is set, and the identity is loaded as the world matrix.
  static std::vector<std::string> head() {
    return {"get eye 336", "get target 320", "get up 304", "look 0 0 500 0 0 0 0 0 0 1 0 0", "world"};
  }
  static std::vector<std::string> join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
};

TEST_F(PreviewDrawTest, PanelCameraAndNoSkeletonOrPart) {
  // Slot 2 selects the rectangle 16 bytes into one table and the panel data 32 bytes into the
  // other, so a wrong stride for either changes the words below.
  psp_store_u8(OBJ + EQUIP_PREVIEW_MODEL_VIEWPORT_SLOT, 2);
  psp_store_u16(0x09B085D0 + 16, 10);   // x1
  psp_store_u16(0x09B085D0 + 18, 20);   // y1
  psp_store_u16(0x09B085D0 + 20, 470);  // x2
  psp_store_u16(0x09B085D0 + 22, 262);  // y2
  skeletons(PLAYER_CHARACTER_ANIMATOR, {});
  parts({});
  run();
  // The pose calls run once even with no skeleton and no part, and the saved camera still comes
  // back at the end.
  EXPECT_EQ(lines(), join(head(), {"pose 128", "pose_finish 128", "look 1 2 3 4 5 6 7 8 9 10 11 12"}));
  const u32 panel = 0x09B085E0 + 32;
  // A corner packs as (y << 10) | x, so (10, 20) gives 0xD400500A. The panel address is split over
  // two words, its top byte in the first and its low 24 bits in the second. These 22 words have a
  // fixed length, which is why other tests look for part words from index 22 on.
  EXPECT_EQ(words(0, 22), (std::vector<u32>{0x23000001, 0xC6000107, 0xC9000100, 0xC7000000,
                                            0xD4000000 | (20 << 10) | 10, 0xD5000000 | (262 << 10) | 470,
                                            0x1E000000, 0xDE000001, 0xDBFF0006, 0x21000001, 0xDF000032,
                                            0x10000000 | ((panel >> 24) << 16), 0x01000000 | (panel & 0xFFFFFF),
                                            0x12800118, 0x04060002, 0x21000000, 0xDBFFC007, 0xDE000005, 0x1E000001,
                                            0x22000001, 0x21000000, 0xDBFFC007}));
  EXPECT_EQ(words(22, 100), finish_words());
}

TEST_F(PreviewDrawTest, BodyPartMatrixScalesOffsetsAndTakesTheCameraTurn) {
  skeletons(PLAYER_CHARACTER_ANIMATOR, {SKELETON_A, SKELETON_B});
  parts({});
  // Sizes 2, 3 and 4 differ by axis, as do the camera scales below, so a mixed-up axis shows. For
  // y the result is 3 x 0.5 x 3 = 4.5.
  for (u32 k = 0; k < 3; ++k) psp_store_float(OBJ + PLAYER_CHARACTER_SIZE_X + 4 * k, 2.0f + k);
  psp_store_float(PLACEMENT + 48, 0.5f);
  const f32 offset[3] = {1, 2, 3}, placed[3] = {10, 20, 30}, position[3] = {100, 200, 300};
  for (u32 k = 0; k < 3; ++k) {
    psp_store_float(PLACEMENT + 32 + 4 * k, offset[k]);
    psp_store_float(OBJ + EQUIP_PREVIEW_MODEL_PLACEMENT_OFFSET + 4 * k, placed[k]);
    psp_store_float(OBJ + PLAYER_CHARACTER_POSITION_QUAD + 4 * k, position[k]);
    // The low half is zero, so the body is not turned and the expected matrix stays diagonal.
    psp_store_u32(OBJ + PLAYER_CHARACTER_ANGLES + 4 * k, 0x30000);  // only the low 16 bits count
  }
  psp_store_u8(OBJ + EQUIP_PREVIEW_MODEL_OFFSET_SCALE, 1);  // doubles only the weapon offsets
  mm::store(CAMERA + CAMERA_TO_WORLD, mm::scale(2.0f, 3.0f, 4.0f));
  run();
  for (const u32 s : {SKELETON_A, SKELETON_B}) {
    SCOPED_TRACE(s);
    const mm::mat4 m = root(s);
    // The body step adds its offsets without scaling them: 1 + 10 + 100 = 111 for x, although the
    // placement scale is 0.5. The weapon step does multiply its offsets by that scale.
    const f32 expected[16] = {2.0f * 0.5f * 2, 0, 0, 0, 0, 3.0f * 0.5f * 3, 0, 0, 0, 0, 4.0f * 0.5f * 4, 0,
                              111, 222, 333, 1};  // the translation is not turned
    for (u32 k = 0; k < 16; ++k) EXPECT_EQ(m.m[k], expected[k]) << k;
  }
  // The object's own matrix is rebuilt for each skeleton, so after the loop it equals the copy
  // held by the last one.
  for (u32 k = 0; k < 16; ++k) EXPECT_EQ(psp_load_u32(OBJ + 16 + 4 * k), psp_load_u32(SKELETON_B + 336 + 4 * k));
}

TEST_F(PreviewDrawTest, BodyTurnAddsThePlacementTurnsInOrderXYZ) {
  skeletons(PLAYER_CHARACTER_ANIMATOR, {SKELETON_A});
  parts({});
  // The bit above the low 16 is dropped, leaving 0x4000.
  psp_store_u32(OBJ + PLAYER_CHARACTER_ANGLES, 0x14000);       // a quarter turn about x
  psp_store_u32(OBJ + PLAYER_CHARACTER_ANGLES + 4, 0);
  psp_store_u32(OBJ + PLAYER_CHARACTER_ANGLES + 8, 0);
  psp_store_float(PLACEMENT + 20, 0.5f);                       // y
  psp_store_float(PLACEMENT + 24, 0.25f);                      // z
  run();
  // The factor is a full turn divided by 65536, so 0x4000 units come to pi / 2. The same constant
  // is used here as a bit pattern to make the exact comparison below possible.
  const f32 ax = static_cast<f32>(0x4000) * std::bit_cast<f32>(0x38C90FDBu);
  mm::mat4 e = mm::identity();
  e = mm::rotate3(e, mm::rot_x(ax));
  e = mm::rotate3(e, mm::rot_y(0.5f));
  e = mm::rotate3(e, mm::rot_z(0.25f));
  const mm::mat4 m = root(SKELETON_A);
  // The first three rows hold the turn; the translation in the fourth is left to other tests.
  for (u32 k = 0; k < 12; ++k) EXPECT_EQ(m.m[k], e.m[k]) << k;
}

TEST_F(PreviewDrawTest, WeaponStepsTakeTheirTablesPerSkeleton) {
  psp_store_u8(OBJ + EQUIP_PREVIEW_MODEL_KIND, 5);
  psp_store_u8(OBJ + EQUIP_PREVIEW_MODEL_SUB_TYPE, 2);
  skeletons(PLAYER_CHARACTER_WEAPON_ANIMATOR, {SKELETON_A, SKELETON_B});
  parts({});
  psp_store_float(PLACEMENT + 48, 2.0f);
  for (u32 k = 0; k < 3; ++k) {
    // The table has 32 bytes per sub-type, with 16 for each of its two skeletons.
    psp_store_float(0x09B082B0 + 64 + 4 * k, 1.0f + k);         // sub-type 2, skeleton 0
    psp_store_float(0x09B082B0 + 64 + 16 + 4 * k, 10.0f + k);   // skeleton 1
    psp_store_float(PLACEMENT + 32 + 4 * k, 100.0f);
    psp_store_float(OBJ + EQUIP_PREVIEW_MODEL_PLACEMENT_OFFSET + 4 * k, 1000.0f);
    psp_store_float(OBJ + PLAYER_CHARACTER_POSITION_QUAD + 4 * k, 5.0f);
  }
  // A value of 1 doubles the table offsets before the other offsets are added.
  psp_store_u8(OBJ + EQUIP_PREVIEW_MODEL_OFFSET_SCALE, 1);
  run();
  for (u32 k = 0; k < 3; ++k) {
    // ((offset x 2) + 1000 + 100) x 2 + 5
    EXPECT_EQ(root(SKELETON_A).m[12 + k], ((1.0f + k) * 2 + 1100) * 2 + 5) << k;
    EXPECT_EQ(root(SKELETON_B).m[12 + k], ((10.0f + k) * 2 + 1100) * 2 + 5) << k;
  }
  // Kinds 5 and 6 log an effects step before the pose, which the body kinds do not.
  EXPECT_EQ(lines(), join(head(), {"effects " + n(OBJ) + " 0 32", "pose 3968", "pose_finish 3968", "look 1 2 3 4 5 6 7 8 9 10 11 12"}));
}

TEST_F(PreviewDrawTest, WeaponTurnsByModelId) {
  psp_store_u8(OBJ + EQUIP_PREVIEW_MODEL_KIND, 6);
  psp_store_u8(OBJ + EQUIP_PREVIEW_MODEL_SUB_TYPE, 1);
  skeletons(PLAYER_CHARACTER_WEAPON_ANIMATOR, {SKELETON_A, SKELETON_B});
  parts({});
  psp_store_u32(OBJ + PLAYER_CHARACTER_ANGLES + 4, 0x4000);  // a quarter turn about y
  psp_store_u32(OBJ + PLAYER_CHARACTER_ANGLES + 8, 0x2000);  // and an eighth about z
  // Nonzero for the second skeleton alone, so id 77 must give its two skeletons different turns
  // about z.
  psp_store_float(0x09B08150 + 32 + 16 + 8, 0.5f);            // sub-type 1, skeleton 1: z
  psp_store_float(0x09B08600 + 4, 0.75f);                     // model 536, skeleton 0: y
  psp_store_float(0x09B08600 + 8, 0.3f);                      // and z
  const f32 quarter = static_cast<f32>(0x4000) * std::bit_cast<f32>(0x38C90FDBu);
  const f32 eighth = static_cast<f32>(0x2000) * std::bit_cast<f32>(0x38C90FDBu);
  // Three sources of turn are covered. Id 77 adds the sub-type table to the object's angles, 536
  // takes its own table and ignores both of these, and 224 adds one fixed turn to the object's
  // angles for both skeletons, leaving out the 0.5 of the sub-type table.
  const struct {
    u32 id;
    f32 x0, y0, z0, x1, y1, z1;
  } CASES[] = {
      {77, 0, quarter, eighth, 0, quarter, eighth + 0.5f},
      {536, 0, 0.75f, 0.3f, 0, 0, 0},  // the object's own turn is dropped
      {224, std::bit_cast<f32>(0x3FECCE68u), quarter + std::bit_cast<f32>(0xBFA31565u),
       eighth + std::bit_cast<f32>(0x3F860A92u), std::bit_cast<f32>(0x3FECCE68u),
       quarter + std::bit_cast<f32>(0xBFA31565u), eighth + std::bit_cast<f32>(0x3F860A92u)},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.id);
    psp_store_u16(OBJ + EQUIP_PREVIEW_MODEL_MODEL_ID, c.id);
    run();
    const f32 turns[2][3] = {{c.x0, c.y0, c.z0}, {c.x1, c.y1, c.z1}};
    const u32 records[2] = {SKELETON_A, SKELETON_B};
    for (u32 s = 0; s < 2; ++s) {
      mm::mat4 e = mm::identity();
      e = mm::rotate3(e, mm::rot_x(turns[s][0]));
      e = mm::rotate3(e, mm::rot_y(turns[s][1]));
      e = mm::rotate3(e, mm::rot_z(turns[s][2]));
      // Exact equality works because the reference adds the angles in single precision and applies
      // them in the same x, y, z order.
      for (u32 k = 0; k < 12; ++k) EXPECT_EQ(root(records[s]).m[k], e.m[k]) << s << " " << k;
    }
  }
}

TEST_F(PreviewDrawTest, AStepThatLeavesTheTranslationPlacesThePartAtThePosition) {
  // Kind 7 lies past the seven table entries and so falls to the finish by itself, while kind 0
  // gets there through the table entry replaced below.
  for (const u32 kind : {7u, 0u}) {
    SCOPED_TRACE(kind);
    psp_store_u8(OBJ + EQUIP_PREVIEW_MODEL_KIND, kind);
    psp_store_u32(0x09B0F450, FINISH_STEP);  // kind 0 straight to the finish
    // Kind 7 reads the weapon animator and kind 0 the body's, so both need the skeleton.
    skeletons(PLAYER_CHARACTER_WEAPON_ANIMATOR, {SKELETON_A});
    skeletons(PLAYER_CHARACTER_ANIMATOR, {SKELETON_A});
    parts({});
    for (u32 k = 0; k < 3; ++k) {
      psp_store_float(OBJ + PLAYER_CHARACTER_POSITION_QUAD + 4 * k, 7.0f + k);
      // Large enough to be unmistakable in the result if the finish step added the placement
      // offset.
      psp_store_float(OBJ + EQUIP_PREVIEW_MODEL_PLACEMENT_OFFSET + 4 * k, 1000.0f);
    }
    psp_store_u32(OBJ + PLAYER_CHARACTER_ANGLES, 0x4000);
    run();
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(root(SKELETON_A).m[12 + k], 7.0f + k);
    for (u32 k = 0; k < 12; ++k) EXPECT_EQ(root(SKELETON_A).m[k], k % 5 == 0 ? 1.0f : 0.0f) << k;  // not turned
  }
}

TEST_F(PreviewDrawTest, PartsAreDrawnWithTheirResetWordsAndOpaqueExtras) {
  skeletons(PLAYER_CHARACTER_ANIMATOR, {});
  parts({0, 0, 0});
  // 255 and 254 sit on either side of the opaque test: three parts give 3 x 5 words in the first
  // case and 3 x 3 in the second, followed by the seven closing words.
  for (const u8 alpha : {255, 254}) {
    SCOPED_TRACE(alpha);
    psp_store_u8(OBJ + PLAYER_CHARACTER_DRAW_ALPHA, alpha);
    run();
    EXPECT_EQ(lines(), join(head(), {"pose 128", "pose_finish 128", "draw 0", "draw 1", "draw 2", "look 1 2 3 4 5 6 7 8 9 10 11 12"}));
    std::vector<u32> per_part = {0x4A000000, 0x4B000000, 0xE0FFFFFF};
    if (alpha == 255) {
      per_part.push_back(0x21000000);
      per_part.push_back(0xDBFFC007);
    }
    std::vector<u32> all;
    for (u32 p = 0; p < 3; ++p) all.insert(all.end(), per_part.begin(), per_part.end());
    for (const u32 w : finish_words()) all.push_back(w);
    EXPECT_EQ(words(22, 100), all);
  }
}

TEST_F(PreviewDrawTest, DrawUsesTheActiveSetsInstanceAnimatorAndBlock) {
  // Replaces the shorter draw log from SetUp() so that the instance, animator and block arguments
  // can be seen as offsets from the object.
  logged_line(eb::model_draw_posed::address, "draw", [](const guest_call& c) {
    return c.name + " " + n(c.arg(0) - OBJ) + " " + n(c.arg(1) - OBJ) + " " + n(c.arg(2) - OBJ) + " " + n(c.arg(3));
  });
  skeletons(PLAYER_CHARACTER_ANIMATOR, {});
  skeletons(PLAYER_CHARACTER_WEAPON_ANIMATOR, {});
  parts({0});
  run();
  // The last line is the camera being restored, so the draw of the single part is the one before
  // it.
  EXPECT_EQ(lines()[lines().size() - 2], "draw 80 128 112 0");
  for (const u32 kind : {5u, 6u}) {
    psp_store_u8(OBJ + EQUIP_PREVIEW_MODEL_KIND, kind);
    run();
    EXPECT_EQ(lines()[lines().size() - 2], "draw 3936 3968 4288 0") << kind;
  }
}

TEST_F(PreviewDrawTest, Kind5SubType7LeavesTheLaterPartsToTheSecondPlacement) {
  psp_store_u8(OBJ + EQUIP_PREVIEW_MODEL_KIND, 5);
  psp_store_u8(OBJ + EQUIP_PREVIEW_MODEL_SUB_TYPE, 7);
  // With no material rule and a bare finish step, the effect lines in the log can come from the
  // second placement alone.
  psp_store_u32(0x09B0F430 + 20, NO_RULE);
  psp_store_u32(0x09B0F450 + 20, FINISH_STEP);
  skeletons(PLAYER_CHARACTER_WEAPON_ANIMATOR, {SKELETON_A});
  parts({0, 0, 0});
  const std::vector<std::string> second = {"world", "effects " + n(OBJ) + " 0 32", "pose 3968", "pose_finish 3968"};
  const struct {
    u8 split;
    // The split byte moves parts between the passes. At 1 the first pass stops after part 0 and
    // the second draws all three; at 0 the first draws all three and the second repeats part 0.
    std::vector<std::string> first_pass, second_pass;
  } CASES[] = {{1, {"draw 0"}, {"effect 0 0 32", "draw 0", "effect 0 1 32", "draw 1", "effect 0 2 32", "draw 2"}},
               {0, {"draw 0", "draw 1", "draw 2"}, {"effect 0 0 32", "draw 0"}}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.split);
    psp_store_u8(DESCRIPTOR + 5, c.split);
    run();
    std::vector<std::string> expected = join(head(), {"effects " + n(OBJ) + " 0 32", "pose 3968", "pose_finish 3968"});
    // The second placement starts by loading the identity again and posing the weapon a second
    // time, so its set-up lines stand between the two groups of draws.
    expected = join(join(join(expected, c.first_pass), second), c.second_pass);
    expected.push_back("look 1 2 3 4 5 6 7 8 9 10 11 12");
    EXPECT_EQ(lines(), expected);
  }
}

TEST_F(PreviewDrawTest, ThePartStepHandsTheLayoutIndexToTheExtras) {
  // Kind 5 / sub-kind 7 stopping after part 0 at the turning layout: the shared part is drawn.
  psp_store_u8(OBJ + EQUIP_PREVIEW_MODEL_KIND, 5);
  psp_store_u8(OBJ + EQUIP_PREVIEW_MODEL_SUB_TYPE, 7);
  psp_store_u8(OBJ + EQUIP_PREVIEW_MODEL_PLACEMENT, 17);
  // Makes the first pass leave the part loop early, which is the way into the extras under test.
  // The layout index has to survive that jump for the shared part to be drawn.
  psp_store_u8(DESCRIPTOR + 5, 1);
  psp_store_u32(0x09B0F430 + 20, NO_RULE);
  psp_store_u32(0x09B0F450 + 20, FINISH_STEP);
  skeletons(PLAYER_CHARACTER_WEAPON_ANIMATOR, {SKELETON_A});
  parts({0, 0});
  psp_store_u32(0x09D19760, 0x08A60000);  // the object manager
  // The part sits at the object's place moved by (0, a, b), turned with the object (here not).
  psp_store_float(SHARED_PART_A, 2.0f);
  psp_store_float(SHARED_PART_B, 3.0f);
  logged_line(eb::world_matrix_scale_load::address, "shared", {}, [this] {
    // The translation is the fourth row, 48 bytes into a matrix. The object's angles are zero
    // here, so the offset (0, 2, 3) is added as it stands.
    const u32 t = reg(R_A0) + 48, place = OBJ + PLAYER_CHARACTER_ORIENTATION_ROWS + 48;
    EXPECT_EQ(psp_load_float(t), psp_load_float(place));
    EXPECT_EQ(psp_load_float(t + 4), psp_load_float(place + 4) + 2.0f);
    EXPECT_EQ(psp_load_float(t + 8), psp_load_float(place + 8) + 3.0f);
  });
  logged(eb::model_draw::address, "shared_draw", {R_A3});
  run();
  const std::string effects = "effects " + n(OBJ) + " 0 32";
  // The shared part comes after the first pass and before the identity that opens the second
  // placement. Its last argument is the bare layout index 17, as nothing is added to it here.
  EXPECT_EQ(lines(), join(head(), {effects, "pose 3968", "pose_finish 3968", "draw 0", "shared", "shared_draw 17", "world",
                               effects, "pose 3968", "pose_finish 3968", "effect 0 0 32", "draw 0", "effect 0 1 32",
                               "draw 1", "look 1 2 3 4 5 6 7 8 9 10 11 12"}));
}

TEST_F(PreviewDrawTest, FlagRuleHidesFlaggedMaterialsAndTheOverrideColoursPosition1) {
  skeletons(PLAYER_CHARACTER_ANIMATOR, {});
  parts({3, 2});
  // Part 0 lists materials 0, 1, 2; part 1 lists 4, 5.
  for (u32 m = 0; m < 8; ++m) {
    psp_store_u32(MATERIALS + 16 * m, 0x11223344);
    psp_store_u32(MATERIALS + 16 * m + 4, 0x55667788);
    // Flag 1 goes to one material at position 0 and one at position 1, so hiding can be seen both
    // alone and together with the override. The value 2 checks that the rule does not take just
    // any nonzero flag.
    psp_store_u8(MATERIALS + 16 * m + 8, m == 0 || m == 5 ? 1 : (m == 2 ? 2 : 0));
  }
  psp_store_u32(OBJ + EQUIP_PREVIEW_MODEL_OVERRIDE_COLOUR, 0xAABBCCDD);
  psp_store_u8(OBJ + EQUIP_PREVIEW_MODEL_OVERRIDE_SWITCH, 1);
  run();
  // Hiding clears the top byte and keeps the other three: 0x11223344 becomes 0x00223344.
  EXPECT_EQ(psp_load_u32(MATERIALS), 0x00223344u);               // flagged: alpha 0
  EXPECT_EQ(psp_load_u32(MATERIALS + 16), 0xAABBCCDDu);          // position 1 of part 0
  EXPECT_EQ(psp_load_u32(MATERIALS + 16 + 4), 0xAABBCCDDu);
  EXPECT_EQ(psp_load_u32(MATERIALS + 32), 0x11223344u);          // flag 2 is no flag
  EXPECT_EQ(psp_load_u32(MATERIALS + 64), 0x11223344u);          // position 0 of part 1
  // The override runs after the flag rule and replaces the whole word, alpha included, so a
  // flagged material at position 1 does not stay hidden.
  EXPECT_EQ(psp_load_u32(MATERIALS + 80), 0xAABBCCDDu);          // position 1 of part 1, flagged then coloured
  EXPECT_EQ(psp_load_u32(MATERIALS + 80 + 4), 0xAABBCCDDu);
  EXPECT_EQ(lines(), join(head(), {"pose 128", "pose_finish 128", "draw 0", "draw 1", "look 1 2 3 4 5 6 7 8 9 10 11 12"}));
  // The switch off, or a weapon kind: no colour.
  for (const u32 kind : {0u, 5u}) {
    SCOPED_TRACE(kind);
    psp_store_u8(OBJ + EQUIP_PREVIEW_MODEL_KIND, kind);
    // Kind 0 gets switch value 2 and kind 5 gets 1, so each case breaks exactly one of the two
    // conditions.
    psp_store_u8(OBJ + EQUIP_PREVIEW_MODEL_OVERRIDE_SWITCH, kind == 0 ? 2 : 1);
    // Keeps the weapon rule from writing an alpha into the colour checked below.
    psp_store_u32(0x09B0F430 + 20, NO_RULE);
    psp_store_u32(MATERIALS + 16, 0x01020304);
    run();
    EXPECT_EQ(psp_load_u32(MATERIALS + 16), 0x01020304u);
  }
}

TEST_F(PreviewDrawTest, WeaponRuleShowsAndHidesBySubTypeAndOptions) {
  psp_store_u8(OBJ + EQUIP_PREVIEW_MODEL_KIND, 6);
  skeletons(PLAYER_CHARACTER_WEAPON_ANIMATOR, {});
  parts({5, 3});
  struct Case {
    const char* name;
    u32 sub_type, answers;
    std::vector<u32> alphas;  // materials 0..4 of part 0, then 4..6 of part 1 (list 4, 5, 6)
    std::vector<std::string> tests;
  };
  // For sub-types 5 and 1, test 0 decides position 1 of part 0, and test 1 or test 2 decides
  // position 2. A failed test hides the material and a passed one leaves it as it was. In
  // "sub-type 1 closed" the answer 0x2 sets just the bit of test 1, which that sub-type does not
  // ask.
  const Case CASES[] = {
      {"sub-type 7", 7, 0, {255, 255, 255, 0, 0, 255, 255, 255}, {}},
      {"sub-type 5 closed", 5, 0, {0x77, 0, 0, 0x77, 0x77, 0x77, 0x77, 0x77}, {"test 0", "test 1"}},
      {"sub-type 5 open", 5, 0x3, {0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77}, {"test 0", "test 1"}},
      {"sub-type 1 closed", 1, 0x2, {0x77, 0, 0, 0x77, 0x77, 0x77, 0x77, 0x77}, {"test 0", "test 2"}},
      {"sub-type 1 open", 1, 0x5, {0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77}, {"test 0", "test 2"}},
      {"sub-type 3", 3, 0, {0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77}, {}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    psp_store_u8(OBJ + EQUIP_PREVIEW_MODEL_SUB_TYPE, c.sub_type);
    psp_store_u8(OBJ + PLAYER_CHARACTER_STATE_BYTE, 4);
    equip_tests = c.answers;
    // 0x77 is neither of the alphas the rule writes, so an untouched material can be told from a
    // shown or hidden one.
    for (u32 m = 0; m < 16; ++m) psp_store_u8(MATERIALS + 16 * m + 3, 0x77);
    run();
    const u32 order[8] = {0, 1, 2, 3, 4, 4, 5, 6};
    for (u32 k = 0; k < 8; ++k) {
      // Part 1's list starts at material 4, which part 0 wrote last: its later value wins.
      if (k == 4) continue;
      EXPECT_EQ(psp_load_u8(MATERIALS + 16 * order[k] + 3), c.alphas[k]) << k;
    }
    std::vector<std::string> expected = head();
    for (const std::string& line : {"effects " + n(OBJ) + " 4 32", std::string("pose 3968"), std::string("pose_finish 3968")}) {
      expected.push_back(line);
    }
    for (u32 p = 0; p < 2; ++p) {
      for (u32 k = 0; k < (p == 0 ? 5u : 3u); ++k) {
        // The option tests belong to part 0, so positions 1 and 2 of part 1 log no test. Where one
        // is asked, it comes before the effect call for the same material.
        if (p == 0 && (k == 1 || k == 2)) {
          for (const auto& t : c.tests) {
            if ((k == 1) == (t == "test 0")) expected.push_back(t);
          }
        }
        // Here the effect call is made once for each material, with the state byte 4 passed on,
        // and the part is drawn after its last material.
        expected.push_back("effect 4 " + std::to_string(p) + " 32");
      }
      expected.push_back("draw " + std::to_string(p));
    }
    expected.push_back("look 1 2 3 4 5 6 7 8 9 10 11 12");
    EXPECT_EQ(lines(), expected);
  }
}

TEST_F(PreviewDrawTest, KindsOutsideTheTablesRunNoRuleButTheLoop) {
  // 7 is the first kind past the tables and 9 lies further out; neither may be used to index them.
  for (const u32 kind : {7u, 9u}) {
    SCOPED_TRACE(kind);
    psp_store_u8(OBJ + EQUIP_PREVIEW_MODEL_KIND, kind);
    skeletons(PLAYER_CHARACTER_WEAPON_ANIMATOR, {SKELETON_A});
    parts({2});
    // This flag would clear the alpha under the body rule, so the surviving 0x77 shows that no
    // such rule ran.
    psp_store_u8(MATERIALS + 8, 1);
    psp_store_u8(MATERIALS + 3, 0x77);
    psp_store_u8(OBJ + EQUIP_PREVIEW_MODEL_OVERRIDE_SWITCH, 1);
    run();
    EXPECT_EQ(psp_load_u8(MATERIALS + 3), 0x77u);
    // Such kinds still use the weapon animator for the pose, but without the effects step that
    // kinds 5 and 6 log before it.
    EXPECT_EQ(lines(), join(head(), {"pose 3968", "pose_finish 3968", "draw 0", "look 1 2 3 4 5 6 7 8 9 10 11 12"}));
  }
}

}  // namespace
