// The drop variant of class 0x0c: head, fall, landing and vanishing, placement from a joint, slot
// draw and queue.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/game_sub/managed_objects/effect_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;
namespace gt = game::game_task;

constexpr u32 GAME_STATE = 0x08D40000, TASK_MANAGER = 0x08D50000, SOUND_MANAGER = 0x08D60000, RECORD = 0x08D70000,
              CAMERA = 0x08D80000, GE_LIST = 0x08D90000, MODEL = 0x08DA0000, AUX = 0x08DA1000,
              RENDER_SYSTEM = 0x08DB0000;
constexpr u32 SLOT = 0x08D30000;  // EffectTest::SLOTS
// The area id is written both to the game state and to the object, so the object starts inside the
// current area; a case that wants it elsewhere stores AREA + 1 in the object.
constexpr u32 AREA = 0x0303;

// Drives the drop's head, step and queue on simulated memory. Calls that leave the drop code are
// replaced by fakes that check their argument registers and log a mark in events, so a test can
// compare both which effects happened and their order.
class DropTest : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x09C18FD0, TASK_MANAGER);
    psp_store_u32(0x08A62D8C, SOUND_MANAGER);
    psp_store_u32(0x089CBBE4, CAMERA);
    psp_store_u32(0x089CC000, GE_LIST);
    psp_store_u32(0x089CBFFC, RENDER_SYSTEM);
    psp_store_u16(GAME_STATE + 0x6AF0E, AREA);
    psp_store_u16(OBJECT + 512, AREA);
    // The top byte of this id, 0x0C, reaches the sound request through a shift by 24, which is why
    // the sound fake expects 12.
    psp_store_u32(OBJECT + 32, 0x0C000042);
    psp_store_u32(OBJECT + 44, MODEL);
    psp_store_u32(OBJECT + 48, AUX);
    // Bit 0 stands for an unrelated flag that must survive. The step sets the drawn bit 0x10,
    // giving 0x11, and clearing it gives 0x01 again.
    psp_store_u32(OBJECT + 72, 1);
    psp_store_u16(OBJECT + 176, 0x55);
    const u32 records[] = {0x09CE9F70, 0x09CE9F80, 0x09CE9F90, 0x09CE9FA0, 0x09CE9FB0, 0x09CE9FC0, 0x09CE9FD0};
    // Each record gets its own handler value, so a state word tells which record was installed:
    // 0x100 no slot, 0x200 step, 0x300 slot draw, 0x400 queue, 0x500 replaced, 0x600 vanished,
    // 0x700 landed time over.
    for (u32 i = 0; i < 7; ++i) put_handler(records[i], 0x100 * (i + 1));
    fake_fn(gs::id_entry_find::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), 0x55u);
      reg(R_V0) = found ? RECORD : 0;
    });
    // The class-0x0e spawn runs for real: its factory call is the mark (the heap is full).
    fake_fn(gs::new_managed_class0e::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      events.push_back(0x0E);
      reg(R_V0) = 0;
    });
    // The step makes this call whatever the area is, and hands over the object's own area
    // halfword, so the expected value is read from the object and not taken from AREA.
    fake_fn(gt::spawn_task_object_11::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK_MANAGER);
      EXPECT_EQ(reg(R_A1), SLOT + 16);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), psp_load_u16(OBJECT + 512));
      EXPECT_EQ(reg(R_T0), 0u);
      events.push_back(0x11);
    });
    fake_fn(eb::sound_effect_request_at::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      EXPECT_EQ(reg(R_A1), 1u);
      EXPECT_EQ(reg(R_A2), 116u);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_T0), 96u);
      EXPECT_EQ(reg(R_T1), 12u);
      EXPECT_EQ(reg(R_T2), SLOT + 16);
      EXPECT_EQ(reg(R_T3), 1u);
      // The last three arguments go on the stack at +0 to +8 of the step's frame, below the record
      // copy at +16, and have to be zeroed before the call.
      for (u32 k = 0; k < 12; k += 4) EXPECT_EQ(psp_load_u32(reg(R_SP) + k), 0u);
      events.push_back(116);
    });
  }
  // Puts the object in the falling phase. The slot holds the item's moving height while the
  // object's own y holds the ground, and counter is the value before the step adds one. Age and
  // flags are left as they were.
  void falling_at(f32 slot_y, f32 ground, u32 counter) {
    psp_store_u32(OBJECT + 68, SLOT);
    psp_store_float(SLOT + 20, slot_y);
    psp_store_float(OBJECT + 20, ground);
    psp_store_u8(OBJECT + 42, counter);
    psp_store_u8(OBJECT + 41, 0);
  }
  void step() {
    reg(R_A0) = OBJECT;
    run(gs::class0c_drop_step::address);
  }
  bool found = true;
  std::vector<u32> events;
};

TEST_F(DropTest, HeadCarriesTheItemInItsSlot) {
  // The phase, fall counter and age start dirty, so the checks below prove that the head resets
  // them before its first step.
  psp_store_u8(OBJECT + 41, 3);
  psp_store_u8(OBJECT + 42, 9);
  psp_store_u16(OBJECT + 56, 4);
  for (u32 k = 0; k < 4; ++k) psp_store_float(OBJECT + 16 + 4 * k, 100.0f + k);
  psp_store_float(OWNER + 716, 50.0f);
  slot_result = SLOT;
  reg(R_A0) = OBJECT;
  run(gs::class0c_drop_head::address);
  EXPECT_EQ(psp_load_u32(OBJECT + 68), SLOT);
  EXPECT_EQ(psp_load_u8(OBJECT + 65), 1u);
  EXPECT_EQ(psp_load_u32(SLOT + 36), OBJECT);
  EXPECT_EQ(psp_load_float(SLOT + 16), 100.0f);
  // The fourth word shows that the head copies the full 16-byte position, not just x, y and z.
  EXPECT_EQ(psp_load_float(SLOT + 28), 103.0f);
  // The head must copy the position to the slot before it overwrites this y with the owner's
  // ground height; in the other order the item would start on the ground.
  EXPECT_EQ(psp_load_float(OBJECT + 20), 50.0f);
  // The first step: counter 1, a drop of 8/11.
  EXPECT_EQ(psp_load_u8(OBJECT + 42), 1u);
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 1u);
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 0u);
  EXPECT_EQ(psp_load_float(SLOT + 20), 101.0f + std::bit_cast<f32>(0xBF3A2E8Cu));
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x11u);
  EXPECT_EQ(state_word(OBJECT, 0), 0x200u);
  EXPECT_EQ(psp_load_u32(OBJECT + 516), 0x300u);
  EXPECT_EQ(psp_load_u32(OBJECT + 528), 0x400u);
}

TEST_F(DropTest, HeadWithoutASlotHides) {
  // 0x15 has the drawn bit 0x10 set along with two others. No slot is on offer here, so the head
  // clears that one bit and leaves 0x05.
  psp_store_u32(OBJECT + 72, 0x15);
  reg(R_A0) = OBJECT;
  run(gs::class0c_drop_head::address);
  ASSERT_EQ(slot_requests().size(), 1u);
  EXPECT_EQ(slot_requests()[0].table, 1u);
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x05u);
  EXPECT_EQ(state_word(OBJECT, 0), 0x100u);
  // The head leaves before it installs the draw records or writes the slot count, so both stay
  // zero.
  EXPECT_EQ(psp_load_u32(OBJECT + 516), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 65), 0u);
}

TEST_F(DropTest, TenStepsFallFortyUnits) {
  // The ground lies far below, so none of the ten steps can reach it. The counter runs from 1 to
  // 10 and its values add up to 55.
  falling_at(1000.0f, -1000.0f, 0);
  for (u32 i = 0; i < 10; ++i) step();
  EXPECT_NEAR(psp_load_float(SLOT + 20), 960.0f, 1e-3f);  // 8/11 x 55
  EXPECT_EQ(psp_load_u8(OBJECT + 42), 10u);
  EXPECT_TRUE(events.empty());
  // A NaN height never counts as below the ground.
  psp_store_float(SLOT + 20, std::bit_cast<f32>(0x7FC00000u));
  // The step goes on to the ground handling only if y is less than the ground, and a comparison
  // with NaN is false, so the item keeps falling and its record is not looked up.
  step();
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(calls(gs::id_entry_find::address), 0u);
}

TEST_F(DropTest, ReachingTheGroundFollowsTheItemsFlags) {
  struct Case {
    bool found;
    u32 flags, area;
    std::vector<u32> events;
    u32 step, phase;
    bool drawn;
  };
  // Flag 0x20 (replaced) is tested before 0x10 (lands), so 0x30 acts as 0x20. Outside the area the
  // burst and the sound are dropped, but the task object is still spawned. An item without a
  // record counts as flags 0 and vanishes, even though the record memory holds 0x30.
  const Case cases[] = {
      {true, 0x20, AREA, {0x0E, 0x11}, 0x500, 0, false},
      {true, 0x30, AREA, {0x0E, 0x11}, 0x500, 0, false},
      {true, 0x20, AREA + 1, {0x11}, 0x500, 0, false},
      {true, 0x10, AREA, {116}, 0x999, 1, true},
      {true, 0x10, AREA + 1, {}, 0x999, 1, true},
      {true, 0x00, AREA, {}, 0x600, 0, false},
      {false, 0x30, AREA, {}, 0x600, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags * 10 + (c.area - AREA));
    events.clear();
    found = c.found;
    psp_store_u16(RECORD + 4, c.flags);
    psp_store_u16(OBJECT + 512, c.area);
    // The step raises the age to 8 before it looks at the ground; landing then sets it back to 0
    // so that the landed time counts from there.
    psp_store_u16(OBJECT + 56, 7);
    // A marker for the handler already in place: landing changes the phase but installs no record,
    // so 0x999 must still be there afterwards.
    put_handler(OBJECT + 76, 0x999);
    falling_at(20.5f, 20.0f, 0);  // drops 0.727: just below
    step();
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(state_word(OBJECT, 0), c.step);
    EXPECT_EQ(psp_load_u8(OBJECT + 41), c.phase);
    EXPECT_EQ(psp_load_u32(OBJECT + 72), c.drawn ? 0x11u : 0x01u);
    if (c.phase != 0) {
      // Landing lifts the item from 19.773, where the fall left it, back to the exact ground
      // height.
      EXPECT_EQ(psp_load_float(SLOT + 20), 20.0f);
      EXPECT_EQ(psp_load_u16(OBJECT + 56), 0u);
    } else {
      EXPECT_EQ(psp_load_u16(OBJECT + 56), 8u);
    }
  }
}

TEST_F(DropTest, ReplacedItemBurstsAsKindZero) {
  // The factory hands out one object: the burst at the slot is kind 0, whose kind-8 companion
  // then finds the heap full.
  constexpr u32 BURST = 0x08D80000;
  u32 made = 0;
  fake_fn(gs::new_managed_class0e::address, [&] {
    EXPECT_EQ(reg(R_A0), MANAGER);
    reg(R_V0) = made++ == 0 ? BURST : 0;
  });
  // With the initialiser doing nothing, the burst's fields hold just what the spawn code itself
  // writes.
  fake_fn(gs::managed_object_init::address, [] {});
  // A nonzero start value, so that reading 0 later proves the kind was stored.
  psp_store_u8(BURST + 36, 0x77);
  psp_store_u16(RECORD + 4, 0x20);
  put_handler(OBJECT + 76, 0x999);
  falling_at(20.5f, 20.0f, 0);
  step();
  EXPECT_EQ(psp_load_u8(BURST + 36), 0u);
  EXPECT_EQ(made, 2u) << "kind 0 asks for its companion";
  // The replaced path does not snap to the ground, so both heights are the fallen 19.773 and not
  // 20.
  EXPECT_EQ(psp_load_float(BURST + 20), psp_load_float(SLOT + 20)) << "at the slot";
}

TEST_F(DropTest, LandedItemShowsForElevenFrames) {
  psp_store_u32(OBJECT + 68, SLOT);
  psp_store_u8(OBJECT + 41, 1);
  psp_store_u16(OBJECT + 56, 0);
  put_handler(OBJECT + 76, 0x999);
  // The step raises the age before comparing it with 11, so ages 1 to 10 stay drawn and the
  // eleventh step hides the object and installs the final record.
  for (u32 age = 1; age <= 10; ++age) {
    step();
    EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x11u) << age;
  }
  EXPECT_EQ(state_word(OBJECT, 0), 0x999u);
  step();
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x01u);
  EXPECT_EQ(state_word(OBJECT, 0), 0x700u);
  EXPECT_EQ(calls(gs::id_entry_find::address), 0u);
}

TEST_F(DropTest, OffsetPointTurnsTheOffsetByTheMatrix) {
  const u32 m = 0x08DC0000, out = 0x08DC0100, offset = 0x08DC0200;
  // Rows: x axis (0, 1, 0), y axis (-1, 0, 0), z axis (0, 0, 2), origin (10, 20, 30).
  const f32 rows[16] = {0, 1, 0, 9, -1, 0, 0, 9, 0, 0, 2, 9, 10, 20, 30, 9};
  // The 9s in the fourth column must not show up in a result, and neither the offset's fourth word
  // (77) nor the output's (55) may change. R_A0 is left unset because the routine does not read
  // it.
  for (u32 k = 0; k < 16; ++k) psp_store_float(m + 4 * k, rows[k]);
  const f32 o[4] = {3, 4, 5, 77};
  for (u32 k = 0; k < 4; ++k) psp_store_float(offset + 4 * k, o[k]);
  psp_store_float(out + 12, 55.0f);
  reg(R_A1) = out;
  reg(R_A2) = m;
  reg(R_A3) = offset;
  run(gs::class0c_offset_point::address);
  // (3, 4, 5) x M3 = 3 (0, 1, 0) + 4 (-1, 0, 0) + 5 (0, 0, 2) = (-4, 3, 10).
  const f32 turned[4] = {-4, 3, 10, 77};
  for (u32 k = 0; k < 4; ++k) EXPECT_EQ(psp_load_float(offset + 4 * k), turned[k]) << k;
  // The turned offset plus the origin: 10 - 4 = 6, 20 + 3 = 23 and 30 + 10 = 40.
  EXPECT_EQ(psp_load_float(out), 6.0f);
  EXPECT_EQ(psp_load_float(out + 4), 23.0f);
  EXPECT_EQ(psp_load_float(out + 8), 40.0f);
  EXPECT_EQ(psp_load_float(out + 12), 55.0f);
}

// Adds recording fakes for the model calls, so that one slot draw can be checked for its matrix,
// colours, part and graphics words.
class DropDrawTest : public DropTest {
 protected:
  struct Colour {
    u32 part, r, g, b;
    bool operator==(const Colour&) const = default;
  };
  void SetUp() override {
    DropTest::SetUp();
    fake_fn(eb::world_matrix_scaled_load::address, [this] {
      EXPECT_EQ(reg(R_A1), MODEL + 16);
      matrix.clear();
      // The matrix lives in the draw's stack frame, so its 16 floats are copied during the call.
      for (u32 k = 0; k < 64; k += 4) matrix.push_back(psp_load_float(reg(R_A0) + k));
    });
    fake_fn(eb::model_part_color_set::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      colours.push_back({reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)});
    });
    fake_fn(eb::model_part_color2_set::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      second = {reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)};
    });
    fake_fn(eb::model_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), AUX);
      parts.push_back(reg(R_A3));
      // Bytes of graphics words written before the model is drawn: 4 if the texture offset came
      // first, otherwise 0.
      ge_at_draw = psp_load_u32(0x089CC000) - GE_LIST;
    });
    for (u32 k = 0; k < 16; ++k) psp_store_float(OBJECT + 96 + 4 * k, 1.0f + k);
    psp_store_float(SLOT + 16, -1.0f);
    psp_store_float(SLOT + 20, -2.0f);
    psp_store_float(SLOT + 24, -3.0f);
    // Colour entry 3. The bytes are read in memory order, so this little-endian word gives red
    // 0xAA, green 0xBB and blue 0xCC.
    psp_store_u32(0x09CD35F8 + 4 * 3, 0x00CCBBAA);
  }
  void draw() {
    // Rewinds the list's write position, so that ge() returns the words of the latest draw alone.
    psp_store_u32(0x089CC000, GE_LIST);
    colours.clear();
    parts.clear();
    reg(R_A0) = OBJECT;
    reg(R_A1) = SLOT;
    run(gs::class0c_drop_slot_draw::address);
  }
  std::vector<u32> ge() const {
    std::vector<u32> words;
    for (u32 a = GE_LIST; a < psp_load_u32(0x089CC000); a += 4) words.push_back(psp_load_u32(a));
    return words;
  }
  std::vector<f32> matrix;
  std::vector<Colour> colours;
  Colour second{};
  std::vector<u32> parts;
  u32 ge_at_draw = 0;
};

TEST_F(DropDrawTest, FallingItemByItsSizeClass) {
  struct Case {
    bool found;
    u32 size_class, colour, part;
    std::vector<u32> ge;
    Colour first;
  };
  // Size class 2 picks part 41, and 0 and 1 share part 133, with class 0 also shifting the
  // texture. The missing record falls back to size class 0 and colour entry 0, ignoring the 2 and
  // 3 stored in memory.
  const Case cases[] = {
      {true, 2, 3, 41, {0x4A000000, 0x4B000000}, {41, 0xAA, 0xBB, 0xCC}},
      {true, 1, 3, 133, {0x4A000000, 0x4B000000}, {133, 0xAA, 0xBB, 0xCC}},
      {true, 0, 3, 133, {0x4B3D8000, 0x4A000000, 0x4B000000}, {133, 0xAA, 0xBB, 0xCC}},
      {false, 2, 3, 133, {0x4B3D8000, 0x4A000000, 0x4B000000}, {133, 0x11, 0x22, 0x33}},
  };
  psp_store_u32(0x09CD35F8, 0x00332211);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size_class);
    found = c.found;
    psp_store_u8(RECORD + 2, c.size_class);
    psp_store_u8(RECORD + 3, c.colour);
    draw();
    EXPECT_EQ(parts, std::vector<u32>{c.part});
    EXPECT_EQ(ge(), c.ge);
    // The texture shift has to precede the draw and the two resets have to follow it, or the shift
    // would miss this item or leak into later drawing.
    EXPECT_EQ(ge_at_draw, c.ge.size() == 3 ? 4u : 0u);
    EXPECT_EQ(colours, (std::vector<Colour>{c.first, {c.part, 255, 255, 255}}));
    EXPECT_EQ(second, (Colour{c.part, 128, 128, 128}));
    // The hold pose, now at the slot's place.
    ASSERT_EQ(matrix.size(), 16u);
    EXPECT_EQ(matrix[0], 1.0f);
    EXPECT_EQ(matrix[11], 12.0f);
    EXPECT_EQ(matrix[12], -1.0f);
    EXPECT_EQ(matrix[14], -3.0f);
    // The slot's place replaces three words of the hold matrix, so the fourth word of that row
    // keeps its 16.
    EXPECT_EQ(matrix[15], 16.0f);
    EXPECT_EQ(psp_load_float(OBJECT + 96 + 52), -2.0f);
  }
  // A size class the table should not hold draws nothing but resets the offsets.
  found = true;
  psp_store_u8(RECORD + 2, 3);
  draw();
  EXPECT_TRUE(parts.empty());
  EXPECT_EQ(ge(), (std::vector<u32>{0x4A000000, 0x4B000000}));
}

TEST_F(DropDrawTest, LandedSpriteFacesTheCamera) {
  psp_store_u8(OBJECT + 41, 1);
  // The sprite rows swap x and z.
  psp_store_float(CAMERA + 3264 + 8, 1.0f);
  psp_store_float(CAMERA + 3280 + 4, 1.0f);
  psp_store_float(CAMERA + 3296, 1.0f);
  draw();
  EXPECT_EQ(parts, std::vector<u32>{119});
  EXPECT_EQ(colours, (std::vector<Colour>{{119, 238, 220, 168}, {119, 255, 255, 255}}));
  // The 1.5 scale carried through the swapped rows. The last row is the slot's position, which the
  // turn towards the camera must leave alone.
  const std::vector<f32> expected = {0, 0, 1.5f, 0, 0, 1.5f, 0, 0, 1.5f, 0, 0, 0, -1, -2, -3, 1};
  EXPECT_EQ(matrix, expected);
  EXPECT_EQ(ge(), (std::vector<u32>{0x4A000000, 0x4B000000}));
  EXPECT_EQ(calls(gs::id_entry_find::address), 0u);
}

TEST_F(DropDrawTest, OtherAreaDrawsNothingButStillQueues) {
  psp_store_u16(OBJECT + 512, AREA + 1);
  draw();
  EXPECT_TRUE(parts.empty());
  // The area test comes before everything else in the draw, so not even the texture resets are
  // written.
  EXPECT_TRUE(ge().empty());
  psp_store_u32(OBJECT + 68, SLOT);
  fake_fn(eb::draw_list_insert::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], RENDER_SYSTEM);
    EXPECT_EQ(guest_regs.r[R_A1], 5u);
    EXPECT_EQ(guest_regs.r[R_A2], SLOT);
    EXPECT_EQ(guest_regs.r[R_A3], SLOT + 16);
    EXPECT_EQ(guest_regs.r[R_T0], 0u);
    // The queue ends in a tail call, so this answer must come back unchanged as its own result.
    guest_regs.r[R_V0] = 1;
  });
  reg(R_A0) = OBJECT;
  run(gs::class0c_drop_queue::address);
  EXPECT_EQ(reg(R_V0), 1u);
}

}  // namespace
