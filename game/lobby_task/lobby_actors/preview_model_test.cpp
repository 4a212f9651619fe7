/*
 * Runs the preview model routines against a guest memory object and checks the fields they write
 * and the calls they make. Callees are replaced by fakes that append text lines to a log, so a
 * test compares call order and arguments in one go through lines(). The fixture plants what the
 * routines read indirectly: the jump table of kinds and a skeleton with its vtable. Tests then put
 * arguments in guest registers, call a routine by its address and read back memory. Where a test
 * calls more than once, object memory carries over between the calls, and some checks rely on
 * that.
 */
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/model_object.h"
#include "game_records/eboot/player_character.h"
#include "game_records/lobby_task/equip_preview_model.h"
#include "game_records/lobby_task/globals.h"

namespace lt = game::lobby_task;

namespace {

constexpr u32 OBJ = 0x08A10000;
// These three must equal the inner labels of model_params_set, because the jump table holds them
// as raw guest addresses and the routine jumps to whatever word it loads.
constexpr u32 BODY_CASE = 0x09ab542c;
constexpr u32 WEAPON_CASE = 0x09ab54fc;
constexpr u32 EXIT = 0x09ab5538;
constexpr u32 SKELETON = 0x08A30000;
constexpr u32 SKELETON_VTABLE = 0x08A31000;
constexpr u32 SKELETON_UPDATE = 0x08A32000;
constexpr u32 MODEL_DATA = 0x08A40000;
constexpr u32 MATERIALS = 0x08A50000;

// Goes through s32, so a word with the top bit set prints as negative. Expected lines use the same
// helper, which keeps both sides alike.
std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }

}  // namespace

class PreviewModelTest : public CallLinesTest {
 protected:
  // A logging fake whose line is its name and the entry registers `args` (0 = a0 .. 7 = t3).
  void logged_args(u32 address, const char* name, std::initializer_list<int> args, std::function<void()> body = {}) {
    // The list is copied into a vector because the array behind an initializer_list dies with this
    // call, while the lambda runs later, when the fake is hit.
    logged_line(
        address, name,
        [kept = std::vector<int>(args)](const guest_call& c) {
          std::string line = c.name;
          for (int i : kept) line += " " + n(c.arg(i));
          return line;
        },
        std::move(body));
  }
  // A logging fake whose line is its name and its first `args` of a0-a3.
  void logged(u32 address, const char* name, int args) {
    logged_line(address, name, [args](const guest_call& c) {
      std::string line = c.name;
      for (int i = 0; i < args; ++i) line += " " + n(c.arg(i));
      return line;
    });
  }
  void SetUp() override {
    CallLinesTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::game_sub::kit_register_module);
    register_module(lt::kit_register_module);
    logged(0x088626e4, "init", 1);
    // The fake logs and clears nothing, so reset tests can check the address, value and size
    // handed to memset but not zeroed angles or positions.
    logged(0x0880c464, "memset", 3);
    logged(0x09ab8088, "physics", 1);
    logged(0x088dad58, "effect", 2);
    logged(0x09ab8230, "weapon", 1);
    logged(0x088cf210, "records", 2);
    // This fake has to compute a real answer, since both the reset and the callback run branch on
    // v0. The three words are ORed, so a single set bit in one of them counts.
    logged_args(0x0890c3d8, "nonzero", {}, [this] {  // vec3_bits_nonzero
      const u32 a = reg(R_A0);
      reg(R_V0) = (psp_load_u32(a) | psp_load_u32(a + 4) | psp_load_u32(a + 8)) != 0 ? 1 : 0;
    });
    // member_function_pointer_call: the member it is handed in t9, which the call log does not keep
    logged_line(
        0x0890c370, "member", [](const guest_call& c) { return c.name; },
        [this] { note(" " + n(reg(R_T9) - OBJ) + " " + n(reg(R_A0) - OBJ)); });
    // The update is reached through the skeleton's vtable, so it is checked here on each pass.
    // Both matrix arguments must be the same pointer, and i % 5 == 0 picks elements 0, 5, 10 and
    // 15, the diagonal of a 4x4 identity.
    logged_args(SKELETON_UPDATE, "update", {}, [this] {
      EXPECT_EQ(reg(R_A0), SKELETON);
      EXPECT_EQ(reg(R_A1), reg(R_A2));
      for (u32 i = 0; i < 16; ++i) EXPECT_EQ(psp_load_float(reg(R_A1) + 4 * i), i % 5 == 0 ? 1.0f : 0.0f);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      EXPECT_EQ(guest_regs.f[13], 1.0f);
      EXPECT_EQ(guest_regs.f[14], 1.0f);
    });
    // Pointers are logged as offsets from the object and the skeleton, so the expected lines show
    // record offsets instead of addresses.
    logged_line(
        0x088d2e18, "chain",  // object_physics_chain_step
        [](const guest_call& c) {
          return c.name + " " + n(c.arg(1) - OBJ) + " " + n(c.arg(2) - SKELETON) + " " + n(c.arg(3) - SKELETON);
        },
        [this] { EXPECT_EQ(reg(R_A0), OBJ); });
    // Returns a pointer to the index, not the index itself; the tint routine loads one byte from
    // there.
    fake_fn(0x08862768, [this] {  // model_material_index_ptr
      EXPECT_EQ(reg(R_A0), MODEL_DATA);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 0u);
      reg(R_V0) = MODEL_DATA + 0x100;
    });
    // Kinds 0 to 4 go to the body case, 5 to the exit and 6 to the weapon case. Tests may
    // overwrite the table, as SetUp refills it before each one.
    for (u32 k = 0; k < 7; ++k) psp_store_u32(PARAMS_CASES + 4 * k, k < 5 ? BODY_CASE : (k == 6 ? WEAPON_CASE : EXIT));
    // The routine loads the skeleton's first word as its vtable and takes the update function from
    // offset 12 in it.
    psp_store_u32(SKELETON, SKELETON_VTABLE);
    psp_store_u32(SKELETON_VTABLE + 12, SKELETON_UPDATE);
  }
  // The order follows registers a1 to a3, then t0 to t3. The log is cleared first, so lines()
  // afterwards holds this call alone.
  void params(u32 kind, u32 sub, u32 model, u32 chr, u32 slot, u32 physics, u32 second) {
    clear_log();
    reg(R_A0) = OBJ;
    reg(R_A1) = kind;
    reg(R_A2) = sub;
    reg(R_A3) = model;
    reg(R_T0) = chr;
    reg(R_T1) = slot;
    reg(R_T2) = physics;
    reg(R_T3) = second;
    call(lt::model_params_set::address);
  }
  u32 placement() const { return psp_load_u8(OBJ + EQUIP_PREVIEW_MODEL_PLACEMENT); }
};

TEST_F(PreviewModelTest, ResetReturnsToTheRestState) {
  for (u32 i = 0; i < 4; ++i) psp_store_u16(OBJ + MODEL_OBJECT_MOTION_IDS + 2 * i, 7);
  psp_store_u8(OBJ + EQUIP_PREVIEW_MODEL_OVERRIDE_SWITCH, 1);
  for (u32 i = 0; i < 4; ++i) psp_store_float(OBJ + EQUIP_PREVIEW_MODEL_PLACEMENT_OFFSET + 4 * i, 3.0f);
  for (u32 i = 0; i < 3; ++i) psp_store_u32(OBJ + MODEL_OBJECT_CALLBACK + 4 * i, 0x100 + i);
  // Guards the end of the colour fill: a loop running one word too far would overwrite this
  // pattern.
  psp_store_u32(OBJ + MODEL_OBJECT_SENT_COLOURS + 12, 0x5A5A5A5A);  // the word after the three
  // The default record all zero: the callback stays.
  reg(R_A0) = OBJ;
  call(lt::preview_model_reset::address);
  EXPECT_EQ(lines(), (std::vector<std::string>{"init " + n(OBJ), "memset " + n(OBJ + 496) + " 0 16",
                                           "memset " + n(OBJ + 512) + " 0 16", "memset " + n(OBJ + 528) + " 0 16",
                                           "nonzero"}));
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_float(OBJ + MODEL_OBJECT_SCALE + 4 * i), 1.0f);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u16(OBJ + MODEL_OBJECT_MOTION_IDS + 2 * i), 0u);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u32(OBJ + MODEL_OBJECT_SENT_COLOURS + 4 * i), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(OBJ + MODEL_OBJECT_SENT_COLOURS + 12), 0x5A5A5A5Au);
  EXPECT_EQ(psp_load_u8(OBJ + EQUIP_PREVIEW_MODEL_OVERRIDE_SWITCH), 0u);
  EXPECT_EQ(psp_load_u8(OBJ + MODEL_OBJECT_BYTE560), 255u);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u32(OBJ + EQUIP_PREVIEW_MODEL_PLACEMENT_OFFSET + 4 * i), 0u);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u32(OBJ + MODEL_OBJECT_CALLBACK + 4 * i), 0x100 + i);
  // A default record with one word set replaces it.
  psp_store_u32(DEFAULT_CALLBACK + 8, 0x09AB0000);
  reg(R_A0) = OBJ;
  call(lt::preview_model_reset::address);
  EXPECT_EQ(psp_load_u32(OBJ + MODEL_OBJECT_CALLBACK), 0u);
  EXPECT_EQ(psp_load_u32(OBJ + MODEL_OBJECT_CALLBACK + 4), 0u);
  EXPECT_EQ(psp_load_u32(OBJ + MODEL_OBJECT_CALLBACK + 8), 0x09AB0000u);
}

TEST_F(PreviewModelTest, ParamsAreStoredAndTheBodyCaseSetsThePlacement) {
  params(3, 4, 0x1234, 0x56, 1, 0x78, 0x9ABC);
  EXPECT_EQ(psp_load_u8(OBJ + EQUIP_PREVIEW_MODEL_KIND), 3u);
  EXPECT_EQ(psp_load_u8(OBJ + EQUIP_PREVIEW_MODEL_SUB_TYPE), 4u);
  EXPECT_EQ(psp_load_u16(OBJ + EQUIP_PREVIEW_MODEL_MODEL_ID), 0x1234u);
  EXPECT_EQ(psp_load_u8(OBJ + PLAYER_CHARACTER_MOTION_SELECT), 0x56u);
  EXPECT_EQ(psp_load_u8(OBJ + EQUIP_PREVIEW_MODEL_VIEWPORT_SLOT), 1u);
  EXPECT_EQ(psp_load_u8(OBJ + EQUIP_PREVIEW_MODEL_PHYSICS_OPTION), 0x78u);
  EXPECT_EQ(psp_load_u16(OBJ + EQUIP_PREVIEW_MODEL_SECONDARY_ID), 0x9ABCu);
  EXPECT_EQ(placement(), 4u);
  EXPECT_TRUE(lines().empty());
  // Kinds 7 and above: stored, nothing more.
  for (const u32 kind : {7u, 8u, 255u, 0x100u + 7}) {
    psp_store_u8(OBJ + EQUIP_PREVIEW_MODEL_PLACEMENT, 99);
    params(kind, 4, 1, 2, 0, 3, 4);
    EXPECT_EQ(psp_load_u8(OBJ + EQUIP_PREVIEW_MODEL_KIND), kind & 0xFF);
    EXPECT_EQ(placement(), 99u);
    EXPECT_TRUE(lines().empty());
  }
  // A table word leading to the exit.
  psp_store_u8(OBJ + EQUIP_PREVIEW_MODEL_PLACEMENT, 99);
  params(5, 4, 1, 2, 0, 3, 4);
  EXPECT_EQ(placement(), 99u);
}

TEST_F(PreviewModelTest, HangingSubTypeSettlesItsChainsFiftyTimes) {
  const struct {
    // Slot 1 gives placement 17; other slots fall back to the sub-type, 2. Kinds 0 and 4 are the
    // ends of the range that uses the body animator.
    u32 kind, slot, placement, animator;
  } cases[] = {{0, 1, 17, PLAYER_CHARACTER_ANIMATOR}, {4, 0, 2, PLAYER_CHARACTER_ANIMATOR},
               {2, 2, 2, PLAYER_CHARACTER_ANIMATOR}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind * 10 + c.slot);
    // Offset 272 in the animator holds the skeleton pointer that the pre-roll loads once, before
    // its first pass.
    psp_store_u32(OBJ + c.animator + 272, SKELETON);
    params(c.kind, 2, 1, 2, c.slot, 3, 4);
    EXPECT_EQ(placement(), c.placement);
    std::vector<std::string> want = {"physics " + n(OBJ)};
    for (u32 i = 0; i < 50; ++i) {
      want.push_back("update");
      // The anchors are the world matrices of joints 3 and 1. With a 592-byte joint and its matrix
      // at 208, 3 * 592 + 208 = 1984 and 592 + 208 = 800.
      want.push_back("chain " + n(c.animator) + " 1984 800");
    }
    EXPECT_EQ(lines(), want);
  }
  // The weapon set's animator for a weapon kind sent to the body case.
  for (u32 k = 0; k < 7; ++k) psp_store_u32(PARAMS_CASES + 4 * k, BODY_CASE);
  psp_store_u32(OBJ + PLAYER_CHARACTER_WEAPON_ANIMATOR + 272, SKELETON);
  params(5, 2, 1, 2, 0, 3, 4);
  // One physics line plus 50 pairs of update and chain makes 101, and index 2 is the first chain
  // line.
  ASSERT_EQ(lines().size(), 101u);
  EXPECT_EQ(lines()[2], "chain " + n(PLAYER_CHARACTER_WEAPON_ANIMATOR) + " 1984 800");
}

TEST_F(PreviewModelTest, WeaponCaseFillsTheWeaponFields) {
  psp_store_u8(OBJ + PLAYER_CHARACTER_STATE_BYTE, 4);
  params(6, 3, 0x0222, 9, 0, 1, 0x00A0);
  // The character's kind field takes the sub-type, 3, while the preview kind, 6, lands in the
  // equip kind.
  EXPECT_EQ(psp_load_u8(OBJ + PLAYER_CHARACTER_KIND), 3u);
  EXPECT_EQ(psp_load_u8(OBJ + PLAYER_CHARACTER_EQUIP_KIND), 6u);
  EXPECT_EQ(psp_load_u16(OBJ + PLAYER_CHARACTER_EQUIP_ID), 0x0222u);
  EXPECT_EQ(psp_load_u16(OBJ + PLAYER_CHARACTER_WEAPON_OPTIONS), 0x00A0u);
  EXPECT_EQ(placement(), 9u);  // 3 + 6
  EXPECT_EQ(lines(), (std::vector<std::string>{"effect " + n(OBJ) + " " + n(0x0222), "weapon " + n(OBJ),
                                           "records " + n(OBJ) + " 4"}));
}

TEST_F(PreviewModelTest, TintPaintsTheFirstMaterialOfPartZero) {
  const struct {
    u32 kind, model;
  } sets[] = {{0, PLAYER_CHARACTER_BODY_MODEL}, {4, PLAYER_CHARACTER_BODY_MODEL}, {5, PLAYER_CHARACTER_WEAPON_MODEL}};
  for (const auto& s : sets) {
    SCOPED_TRACE(s.kind);
    // Both model pointers are cleared and just the expected one set, so picking the wrong model
    // passes 0 to the index fake and fails its check.
    psp_store_u32(OBJ + PLAYER_CHARACTER_BODY_MODEL, 0);
    psp_store_u32(OBJ + PLAYER_CHARACTER_WEAPON_MODEL, 0);
    psp_store_u32(OBJ + s.model, MODEL_DATA);
    psp_store_u32(OBJ + s.model + 8, MATERIALS);
    psp_store_u8(OBJ + EQUIP_PREVIEW_MODEL_KIND, s.kind);
    psp_store_u8(MODEL_DATA + 0x100, 3);  // part 0's first material is entry 3
    const u32 e = MATERIALS + 16 * 3;
    for (u32 i = 0; i < 8; ++i) psp_store_u8(e + i, 0xEE);
    reg(R_A0) = OBJ;
    reg(R_A1) = 0x7F0A64FF;  // red 255, green 100, blue 10, alpha 0x7F
    call(lt::model_tint_set::address);
    EXPECT_EQ(psp_load_u32(OBJ + PLAYER_CHARACTER_TINT_COLOUR), 0x7F0A64FFu);
    // 255 * 0.65 = 165.75 gives 165 and 10 * 0.65 = 6.5 gives 6; the shift turns 255 into 127.
    // Bytes 3 and 7 are the alphas and must keep the 0xEE fill.
    const u32 want[8] = {165, 65, 6, 0xEE, 127, 50, 5, 0xEE};  // x 0.65 truncated, then halved
    for (u32 i = 0; i < 8; ++i) EXPECT_EQ(psp_load_u8(e + i), want[i]) << i;
  }
}

TEST_F(PreviewModelTest, ColourAndOverrideSetters) {
  reg(R_A0) = OBJ;
  reg(R_A1) = 0xFF808080;
  call(lt::preview_model_colour_set::address);
  EXPECT_EQ(psp_load_u32(OBJ + EQUIP_PREVIEW_MODEL_OVERRIDE_COLOUR), 0xFF808080u);
  reg(R_A0) = OBJ;
  // The value is wider than a byte on purpose: the low byte 1 is stored, and the neighbouring byte
  // must stay 0.
  reg(R_A1) = 0x101;
  call(lt::preview_model_override_set::address);
  EXPECT_EQ(psp_load_u8(OBJ + EQUIP_PREVIEW_MODEL_OVERRIDE_SWITCH), 1u);
  EXPECT_EQ(psp_load_u8(OBJ + EQUIP_PREVIEW_MODEL_OVERRIDE_SWITCH + 1), 0u);
}

TEST_F(PreviewModelTest, CallbackRunsOnlyWhenSet) {
  reg(R_A0) = OBJ;
  call(lt::preview_model_callback_run::address);
  EXPECT_EQ(lines(), std::vector<std::string>{"nonzero"});
  clear_log();
  // Setting the middle word alone shows that the callback counts as present whichever word is
  // nonzero. The member line then gives t9 as the record's offset in the object, and a0 as offset
  // 0, the object itself.
  psp_store_u32(OBJ + MODEL_OBJECT_CALLBACK + 4, 0xFFFFFFFF);
  reg(R_A0) = OBJ;
  call(lt::preview_model_callback_run::address);
  EXPECT_EQ(lines(), (std::vector<std::string>{"nonzero", "member " + n(MODEL_OBJECT_CALLBACK) + " 0"}));
}
