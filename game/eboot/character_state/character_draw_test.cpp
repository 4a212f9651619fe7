// Drawing a player character: the slot models' pose methods, colours and draws, the colour
// modes, slot 2's tint and the draw with opacity.
#include <gtest/gtest.h>

#include "game/eboot/character_state/call_log_test_fixture.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

// Runs the character drawing routines on a character laid out by hand in guest memory, with the
// routines they call replaced by fakes. The fakes check arguments, return fixed values or add a
// line to one shared log, so comparing the log checks both the calls and their order. Effects that
// are not calls are read back from memory: the colour buffer, the material colours and the words
// written at the draw cursor. Memory is filled with a pattern first where bytes must stay
// untouched.
constexpr u32 C = 0x08B00000;
constexpr u32 GS = 0x08A80000;
constexpr u32 LIGHTS = 0x08B42000;
constexpr u32 JOINTS = 0x08C40000;   // slot k's joint array at JOINTS + 0x4000 k
constexpr u32 BODY = JOINTS;         // +400 is the body animator's joint array
constexpr u32 LIST = 0x08B50000;     // group 0's index list
constexpr u32 MATERIALS = 0x08B51000;
constexpr u32 JOINT_VT = 0x08B52000, JOINT_FN = 0x08B53000;
constexpr u32 CURSOR = 0x08B70000;

std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }
// Slot 0 has records of its own in the character, and slots 1 to 5 sit in arrays indexed by k - 1.
// Slot 2's instance is therefore at C + 2096 + 32 = C + 2128. The offsets are plain numbers, so a
// changed layout constant makes these tests fail.
u32 instance(u32 k) { return k == 0 ? C + 80 : C + 2096 + 32 * (k - 1); }
u32 animator(u32 k) { return k == 0 ? C + 128 : C + 2256 + 320 * (k - 1); }
u32 vector(u32 k) { return k == 0 ? C + 112 : C + 3856 + 16 * (k - 1); }

class CharacterDrawTest : public CallLogTest {
 protected:
  void SetUp() override {
    CallLogTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(0x089CC438, GS);
    psp_store_u32(0x08A62C58, LIGHTS);
    psp_store_u32(0x089CC000, CURSOR);
    for (u32 k = 0; k < 6; ++k) {
      // For slot 0 this is C + 128 + 272 = C + 400, the same word the draw routine loads as the
      // body joints, which is why BODY equals JOINTS.
      psp_store_u32(animator(k) + 272, JOINTS + 0x4000 * k);
      psp_store_u32(instance(k), 0x08D00000 + k);        // model data
      psp_store_u32(instance(k) + 8, MATERIALS + 0x100 * k);
    }
    // Entry 0 names material 2 and entry 1 material 3. The tint uses entry 0 and the slot colours
    // entry 1, so a mix-up would colour the wrong material.
    psp_store_u8(LIST + 0, 2);
    psp_store_u8(LIST + 1, 3);
    fake_fn(eb::model_group_index_list::address, [this] {
      // The low four bits hold the slot number that the loop above added, so the mask accepts any
      // slot's model data.
      EXPECT_EQ(reg(R_A0) & 0xFFFFFFF0, 0x08D00000u);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 0u);
      reg(R_V0) = LIST;
    });
    fake_fn(eb::slot_color_index::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      // Colour entries are not in slot order: slot 0 uses entry 0, slot 1 entry 5, and slots 2 to
      // 5 entries 1 to 4.
      const u32 map[] = {0, 5, 1, 2, 3, 4};
      reg(R_V0) = reg(R_A1) < 6 ? map[reg(R_A1)] : 5;
    });
    log_fn(eb::tick_color_cycle::address, "cycle", 0, 0, [this] { reg(R_V0) = 0xFF102030; });
  }
  u32 colour_get(u32 k, u32 out) {
    log.clear();
    reg(R_A0) = C;
    reg(R_A1) = out;
    reg(R_A2) = k;
    call(eb::character_slot_color_get::address);
    return reg(R_V0);
  }
  // Writes one 4-byte colour entry. In the selector byte the low four bits pick the palette colour
  // for mode 2, and a high half of 1 picks the cycling colour for mode 3.
  static void entry(u32 e, u32 selectors, u32 r, u32 g, u32 b) {
    psp_store_u8(C + 4304 + 4 * e, selectors);
    psp_store_u8(C + 4305 + 4 * e, r);
    psp_store_u8(C + 4306 + 4 * e, g);
    psp_store_u8(C + 4307 + 4 * e, b);
  }
};

TEST_F(CharacterDrawTest, SlotColourModes) {
  constexpr u32 OUT = 0x08B60000;
  for (u32 i = 0; i < 16; ++i) psp_store_u32(0x089B7E54 + 4 * i, 0xAB000000 + i);
  // The buffer starts as 0x55555555, so the top byte shows how much was written. Grey and the
  // entry's own colour store three bytes and leave 0x55 there, while palette and cycling colours
  // store the whole word. Selector 0x1F in mode 2 gives 0x1F & 0xF = 15, palette word 15. Selector
  // 0x2B in mode 3 has a high half of 2, so the entry's own colour is used even though the low
  // half is 11.
  struct Case {
    u32 slot, mode, selectors;
    u32 result, word;  // the buffer word after the call
    bool cycles;
  } cases[] = {
      {0, 0, 0x00, 0, 0x55555555, false},
      {0, 1, 0x00, 1, 0x55808080, false},
      {3, 2, 0x04, 1, 0xAB000004, false},
      {4, 2, 0x1F, 1, 0xAB00000F, false},
      {5, 2, 0x0B, 1, 0xFF102030, true},
      {2, 3, 0x00, 1, 0x55332211, false},
      {2, 3, 0x1B, 1, 0xFF102030, true},
      {2, 3, 0x2B, 1, 0x55332211, false},
      {0, 4, 0x00, 1, 0x55555555, false},
      {3, 255, 0x10, 1, 0x55555555, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.slot << " mode " << k.mode);
    // Agrees with the fake slot_color_index for the slots used here; slot 1 would need entry 5.
    const u32 e = k.slot == 0 ? 0 : k.slot - 1;
    // The other entries and the other slots' modes get different values, so reading the wrong one
    // changes the result.
    for (u32 i = 0; i < 5; ++i) entry(i, 0xEE, 0x99, 0x98, 0x97);
    entry(e, k.selectors, 0x11, 0x22, 0x33);
    for (u32 s = 0; s < 6; ++s) psp_store_u8(C + 4324 + s, s == k.slot ? k.mode : 9);
    psp_store_u32(OUT, 0x55555555);
    EXPECT_EQ(colour_get(k.slot, OUT), k.result);
    EXPECT_EQ(psp_load_u32(OUT), k.word);
    EXPECT_EQ(log.size(), k.cycles ? 1u : 0u);
  }
}

TEST_F(CharacterDrawTest, Slot2TintFromTheOwnColour) {
  // Products are truncated and red is the lowest byte. For 255, 100, 1 the first colour is 165.75
  // to 165 (A5), 65 (41) and 0, giving 0x0041A5. The second is each value shifted right by one:
  // 127, 50 and 0, giving 0x00327F.
  struct Case {
    u32 r, g, b, want0, want4;
  } cases[] = {
      {255, 100, 1, 0x0041A5, 0x00327F},
      {0, 2, 3, 0x010100, 0x010100},
      {40, 20, 10, 0x060D1A, 0x050A14},
  };
  for (const Case& k : cases) {
    for (u32 i = 0; i < 4; ++i) psp_store_u32(MATERIALS + 0x200 + 32 + 4 * i, 0x77777777);
    psp_store_u8(C + 1252, k.r);
    psp_store_u8(C + 1253, k.g);
    psp_store_u8(C + 1254, k.b);
    reg(R_A0) = C;
    call(eb::character_slot2_color_apply::address);
    const u32 m = MATERIALS + 0x200 + 16 * 2;  // slot 2's list entry 0 is material 2
    // Only three bytes of each colour are stored, so the fourth keeps its 0x77.
    EXPECT_EQ(psp_load_u32(m), 0x77000000 | k.want0);
    EXPECT_EQ(psp_load_u32(m + 4), 0x77000000 | k.want4);
    EXPECT_EQ(psp_load_u32(m + 8), 0x77777777u);
  }
}

TEST_F(CharacterDrawTest, SlotModelsArePosedColouredAndDrawn) {
  // Slot methods: 0 source, 1 matrix, 2 joint 4 then matrix, 3 none, 4 joint 4 (too few joints), 5 source.
  const u32 methods[] = {0x088cef2c, 0x088cef48, 0x088cef68, 0x088cefb8, 0x088cef68, 0x088cef2c};
  // The draw routine jumps through this table to a label inside its own body, so the entries must
  // be those inner addresses and not functions.
  for (u32 k = 0; k < 6; ++k) psp_store_u32(POSE_METHODS + 4 * k, methods[k]);
  // Joint 4 is the fifth joint, so 5 is the smallest count for which its own step runs. Slot 4
  // gets 4 joints and must skip that step but still be posed.
  psp_store_u32(animator(2) + 292, 5);
  psp_store_u32(animator(4) + 292, 4);
  // The joint method is found through the joint's first word and then +12 in the table it points
  // to.
  psp_store_u32(JOINTS + 0x4000 * 2 + 4 * 592, JOINT_VT);
  psp_store_u32(JOINT_VT + 12, JOINT_FN);
  for (u32 s = 0; s < 6; ++s) psp_store_u8(C + 4324 + s, 1);  // grey everywhere
  psp_store_u8(C + 4324 + 3, 0);                              // slot 3 keeps its colours
  // Covers materials 0 to 3 of each slot, 16 bytes each, so writes to a neighbouring material show
  // up.
  for (u32 k = 0; k < 6; ++k)
    for (u32 i = 0; i < 64; i += 4) psp_store_u32(MATERIALS + 0x100 * k + i, 0x66666666);
  u32 matrix_sp = 0;
  log_fn(eb::joint_tree_pose_from_source::address, "source", 3, C);
  log_fn(eb::joint_tree_pose_from_source_with_matrix::address, "matrix", 3, C, [&] {
    matrix_sp = reg(R_T0);
    // The matrix lives in the draw routine's stack frame, so it is checked during the call.
    // Elements 0, 5, 10 and 15 are the diagonal.
    for (u32 i = 0; i < 16; ++i) EXPECT_EQ(psp_load_float(reg(R_T0) + 4 * i), i % 5 == 0 ? 1.0f : 0.0f) << i;
  });
  log_fn(JOINT_FN, "joint4", 2, JOINTS + 0x4000 * 2 + 4 * 592, [this] {
    EXPECT_EQ(guest_regs.f[12], 1.0f);
    EXPECT_EQ(guest_regs.f[13], 1.0f);
    EXPECT_EQ(guest_regs.f[14], 1.0f);
  });
  log_fn(eb::model_draw_groups::address, "draw", 3, 0, [this] {
    // The instance in a0 differs for each slot, so it is added to the log line to be compared
    // there.
    log.back() += " on " + n(reg(R_A0));
  });
  reg(R_A0) = C;
  call(eb::character_slot_models_draw::address);
  auto joints = [](u32 k) { return n(JOINTS + 0x4000 * k); };
  auto draw = [](u32 k) { return "draw " + n(animator(k)) + " " + n(vector(k)) + " " + n(C + 16) + " on " + n(instance(k)); };
  // Each slot is posed before it is drawn, and joint 4's step comes before slot 2's pose. Slot 3
  // has no pose step and logs only its draw.
  EXPECT_EQ(log, (Log{"source " + joints(0) + " " + n(BODY) + " 0", draw(0),
                      "matrix " + joints(1) + " " + n(BODY) + " 1", draw(1),
                      "joint4 " + n(BODY + 20 * 592 + 208) + " " + n(BODY + 20 * 592 + 144),
                      "matrix " + joints(2) + " " + n(BODY) + " 2", draw(2),
                      draw(3),
                      "matrix " + joints(4) + " " + n(BODY) + " 4", draw(4),
                      "source " + joints(5) + " " + n(BODY) + " 5", draw(5)}));
  for (u32 k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    // Slot 1 is left out by the routine although its mode is 1; slot 3 is left out because mode 0
    // gives no colour.
    const bool grey = k != 1 && k != 3;
    const u32 m = MATERIALS + 0x100 * k + 16 * 3;  // list entry 1 is material 3
    EXPECT_EQ(psp_load_u32(m), grey ? 0x66808080u : 0x66666666u);
    EXPECT_EQ(psp_load_u32(m + 4), grey ? 0x66808080u : 0x66666666u);
    EXPECT_EQ(psp_load_u32(m + 8), 0x66666666u);
    EXPECT_EQ(psp_load_u32(MATERIALS + 0x100 * k + 32), 0x66666666u);
  }
  // Shows that the matrix callback ran, as its checks would otherwise be skipped unnoticed.
  EXPECT_NE(matrix_sp, 0u);
}

TEST_F(CharacterDrawTest, DrawWithOpacityWrapsTheDrawingSteps) {
  constexpr u32 VT = 0x08B80000;
  psp_store_u32(C, VT);
  psp_store_u32(VT + 76, 0x08B81000);
  psp_store_u32(VT + 120, 0x08B82000);
  psp_store_u32(VT + 80, 0x08B83000);
  log_fn(0x08B81000, "draw76", 0, C);
  log_fn(0x08B82000, "draw120", 0, C);
  log_fn(0x08B83000, "draw80", 0, C);
  log_fn(eb::light_set_prepare_for_object::address, "prepare", 1, LIGHTS);
  log_fn(eb::model_set_float12::address, "float12", 1, LIGHTS);
  log_fn(eb::iterate_entries_176::address, "entries", 0, LIGHTS);
  log_fn(eb::color_entry_pack::address, "pack", 1, LIGHTS);
  // The step at +120 depends on flag 0x400 alone: 0xFFFFFBFF sets every other bit and must not run
  // it. Any opacity but 255 takes the four-word setup, with the opacity in the low byte of the
  // last word, so 254 gives 0x5D0000FE.
  struct Case {
    u32 opacity, flags;
    std::vector<u32> words;
    Log calls;
  } cases[] = {
      {255, 0x400, {0x21000000, 0xDBFFC007}, {"draw76", "draw120", "draw80"}},
      {254, 0x000, {0x21000001, 0xDF000032, 0xDBFF0006, 0x5D0000FE}, {"draw76", "draw80"}},
      {0, 0xFFFFFBFF, {0x21000001, 0xDF000032, 0xDBFF0006, 0x5D000000}, {"draw76", "draw80"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.opacity);
    // Each run moves the cursor forward, so it is put back for the word comparison to start at
    // CURSOR.
    psp_store_u32(0x089CC000, CURSOR);
    psp_store_u8(C + 560, k.opacity);
    psp_store_u32(C + 1556, k.flags);
    log.clear();
    reg(R_A0) = C;
    call(eb::character_draw_with_opacity::address);
    Log want = {"prepare " + n(C), "float12 " + n(C)};
    want.insert(want.end(), k.calls.begin(), k.calls.end());
    want.push_back("entries");
    want.push_back("pack 1");
    EXPECT_EQ(log, want);
    std::vector<u32> words = k.words;
    // The same three closing words follow whichever setup was used. The faked steps emit nothing,
    // so opacity 255 gives 2 + 3 = 5 words and the cursor ends at CURSOR + 20.
    words.insert(words.end(), {0x5D0000FF, 0x21000000, 0xDBFFC007});
    EXPECT_EQ(psp_load_u32(0x089CC000), CURSOR + 4 * words.size());
    for (u32 i = 0; i < words.size(); ++i) EXPECT_EQ(psp_load_u32(CURSOR + 4 * i), words[i]) << i;
  }
}

}  // namespace
