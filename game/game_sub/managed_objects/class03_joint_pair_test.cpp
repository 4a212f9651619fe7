// Class 0x03, the joint-pair effect.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Guest addresses for the fake records, spaced so that nothing overlaps. A joint matrix takes 64
// bytes, so the 0x100 between JOINT14 and JOINT18 is ample.
constexpr u32 OBJECT = 0x08D00000;
constexpr u32 ACTOR = 0x08D10000;
constexpr u32 GAME_STATE = 0x08D20000;
constexpr u32 SLOTS = 0x08D30000;
constexpr u32 JOINT14 = 0x08D40000;
constexpr u32 JOINT18 = 0x08D40100;
constexpr u32 RENDER_SYSTEM = 0x08D50000;
constexpr u32 GE_LIST = 0x08D60000;
constexpr u32 OUT = 0x08D70000;

// Elements start at +96 and take 48 bytes, so piece 1 is at +144 and two pieces end at +192, where
// the entry index lies. Within an element: slot pointer at +0, position at +16, piece index at
// +32, blink word at +34.
u32 element(u32 i) { return OBJECT + 96 + 48 * i; }

class Class03Test : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    // These globals hold pointers. The code under test loads the address from them first, and the
    // one at 0x089CC000 moves forward as GE words are emitted.
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x089CBFFC, RENDER_SYSTEM);
    psp_store_u32(0x089CC000, GE_LIST);
    psp_store_u32(OBJECT + 12, ACTOR);
    psp_store_u16(0x09CE6360, 2);      // variant 0: two pieces
    psp_store_u16(0x09CE6360 + 2, 1);  // variant 1: one
    psp_store_u16(OBJECT + 192, 1);    // entry 1
    fake_fn(gs::new_managed_class03::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], MANAGER);
      guest_regs.r[R_V0] = OBJECT;
    });
    // Leaves the owner at slot +36, where the setup test looks for it.
    fake_fn(gs::managed_slot_set_owner::address, [] { psp_store_u32(guest_regs.r[R_A0] + 36, guest_regs.r[R_A1]); });
    fake_fn(eb::actor_id666_matches_record::address, [this] { reg(R_V0) = in_area; });
    fake_fn(eb::actor_joint_plus208::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      guest_regs.r[R_V0] = guest_regs.r[R_A1] == 14 ? JOINT14 : JOINT18;
    });
    // One answer serves both frame questions, so a test tells them apart by the frame numbers
    // gathered in frames_asked.
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      frames_asked.push_back(guest_regs.f[12]);
      reg(R_V0) = frame_reached;
    });
    // Joint 14: the identity at (100, 200, 300); joint 18: axes (2,0,0), (0,3,0), (0,0,4).
    for (u32 i = 0; i < 16; ++i) {
      // Elements 0, 5, 10 and 15 are the diagonal of a 4 x 4 matrix.
      psp_store_float(JOINT14 + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
      psp_store_float(JOINT18 + 4 * i, i % 5 == 0 ? static_cast<f32>(i / 5 + 2) : 0.0f);
    }
    // Each axis fills a 16-byte quad, so the translation is the fourth quad, from byte 48.
    psp_store_float(JOINT14 + 48, 100.0f);
    psp_store_float(JOINT14 + 52, 200.0f);
    psp_store_float(JOINT14 + 56, 300.0f);
    // The diagonal fill left 15 / 5 + 2 = 5 here. It has to be 1 because class03_update copies
    // this word into the fourth component of the piece's position.
    psp_store_float(JOINT18 + 60, 1.0f);
    // Four quads: piece 0's point (1, 2, 3) and size (1, 2, 4), then piece 1's point (5, 6, 7) and
    // size (1, 1, 1). An entry takes 64 bytes, so entry 1 starts at +64.
    const f32 ENTRY[16] = {1, 2, 3, 0, 1, 2, 4, 0, 5, 6, 7, 0, 1, 1, 1, 0};
    for (u32 i = 0; i < 16; ++i) psp_store_float(CLASS03_ENTRIES + 64 + 4 * i, ENTRY[i]);
    // Marker values for the three states: 0x6370... for no entry, 0x6380... for running and
    // 0x6390... for ended. Tests compare the object's state word with them.
    put_handler(0x09CE6370, 0x63700000);
    put_handler(0x09CE6380, 0x63800000);
    put_handler(0x09CE6390, 0x63900000);
  }
  // A full word rather than a bool, because class03_update looks at the low byte alone and a test
  // passes 0x100 to show it.
  u32 in_area = 1;
  u32 frame_reached = 0;
  std::vector<f32> frames_asked;
};

TEST_F(Class03Test, SpawnerTakesTableAAndThePlayerNumber) {
  // The slot number is read as 16 bits but stored as a byte, so 0x0305 arrives as 5.
  psp_store_u16(ACTOR + 486, 0x0305);
  // Wipes the owner written by SetUp, so the later check proves that the spawner stored it.
  psp_store_u32(OBJECT + 12, 0);
  reg(R_A0) = ACTOR;
  reg(R_A1) = 1;
  run(gs::spawn_class03_on_entity::address);
  EXPECT_EQ(psp_load_u8(OBJECT + 36), 1u);
  EXPECT_EQ(psp_load_u32(OBJECT + 12), ACTOR);
  EXPECT_EQ(psp_load_u8(OBJECT + 64), 5u);
  // Bit 4 is the one class03_setup later reads to choose slot table A.
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x05u);
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_TAIL), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 1u);
  EXPECT_EQ(calls(eb::actor_id666_matches_record::address), 0u);  // no id test
  // A null actor returns before the allocation, so the call count stays at 1 from the first run.
  reg(R_A0) = 0;
  run(gs::spawn_class03_on_entity::address);
  EXPECT_EQ(calls(gs::new_managed_class03::address), 1u);
}

TEST_F(Class03Test, SetupFindsTheEntryAndTakesASlotPerPiece) {
  struct Case {
    u32 flags, kind, key;
    u32 handler, slots;
  };
  // Bit 2 of the flags means the owner is gone, and bit 4 selects table A. The failing rows cover
  // a lost owner, an actor of another kind and a key that is not listed.
  const Case CASES[] = {
      {0x05, 6, 30, 0x63800000, 2}, {0x01, 6, 30, 0x63800000, 2}, {0x07, 6, 30, 0x63700000, 0},
      {0x05, 5, 30, 0x63700000, 0}, {0x05, 6, 31, 0x63700000, 0},
  };
  // Key 30 stands at index 1, which is the entry index expected below; 31 is absent, so its lookup
  // gives -1.
  const u16 KEYS[] = {10, 30, 0xFFFF};
  for (u32 i = 0; i < 3; ++i) psp_store_u16(0x09CE5440 + 2 * i, KEYS[i]);
  slot_result = SLOTS;
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.flags * 1000 + c.kind * 100 + c.key);
    slot_requests.clear();
    psp_store_u32(OBJECT + 72, c.flags);
    psp_store_u8(ACTOR + 488, c.kind);
    psp_store_u16(ACTOR + 1332, c.key);
    // Filler, so that the 1 left by SetUp cannot pass for a lookup result.
    psp_store_u16(OBJECT + 192, 0x7777);
    psp_store_u8(OBJECT + 41, 9);
    psp_store_u8(OBJECT + 42, 9);
    psp_store_u16(OBJECT + 56, 9);
    psp_store_u8(SLOTS + 32, 9);
    reg(R_A0) = OBJECT;
    run(gs::class03_setup::address);
    EXPECT_EQ(state_word(OBJECT, 0), c.handler);
    EXPECT_EQ(psp_load_u8(OBJECT + 41), 0u);
    EXPECT_EQ(psp_load_u8(OBJECT + 42), 0u);
    EXPECT_EQ(psp_load_u16(OBJECT + 56), 0u);  // the age starts at 0
    ASSERT_EQ(slot_requests.size(), c.slots);
    for (const auto& r : slot_requests.all()) {
      EXPECT_EQ(r.tag, 3u);
      EXPECT_EQ(r.table, (c.flags & 4) != 0 ? 1u : 0u);
    }
    if (c.slots != 0) {
      EXPECT_EQ(psp_load_u16(OBJECT + 192), 1u);
      // The blink word starts as index & 1, which puts the two pieces in opposite phases.
      EXPECT_EQ(psp_load_u16(element(0) + 34), 0u);
      EXPECT_EQ(psp_load_u16(element(1) + 32), 1u);
      EXPECT_EQ(psp_load_u16(element(1) + 34), 1u);
      EXPECT_EQ(psp_load_u32(element(1)), SLOTS);
      EXPECT_EQ(psp_load_u32(SLOTS + 36), OBJECT);
      EXPECT_EQ(psp_load_u8(SLOTS + 32), 1u);  // both pieces got this slot: the last index
    } else if ((c.flags & 2) == 0) {
      // The failed lookup's -1 is stored before it is tested. With the owner gone, setup leaves
      // before the lookup and the word is not written, hence the condition on bit 2.
      EXPECT_EQ(psp_load_u16(OBJECT + 192), 0xFFFFu);
    }
  }
}

// Puts the object in the state a successful setup leaves: a slot per piece, and piece 1 starting
// with its blink bit set.
class Class03UpdateTest : public Class03Test {
 protected:
  void SetUp() override {
    Class03Test::SetUp();
    // Includes the drawn bit, 0x10, so a test that expects the pair hidden also proves that the
    // update clears it.
    psp_store_u32(OBJECT + 72, 0x15);
    psp_store_u16(ACTOR + 804, 1019);
    psp_store_u32(element(0), SLOTS);
    psp_store_u32(element(1), SLOTS + 48);
    psp_store_u16(element(1) + 32, 1);
    psp_store_u16(element(1) + 34, 1);
  }
  bool drawn() { return (psp_load_u32(OBJECT + 72) & MANAGED_OBJECT_FLAG_DRAWN) != 0; }
  void update() {
    reg(R_A0) = OBJECT;
    run(gs::class03_update::address);
  }
};

TEST_F(Class03UpdateTest, MotionDecidesWhetherThePairIsDrawn) {
  struct Case {
    u32 motion, flags1060, reached;
    bool drawn;
  };
  // Without 0x8000 the motion must be 1019 and frame 22 not yet reached. With 0x8000 that gate is
  // skipped, but 1018 still waits for frame 32, and 60 and 61 stay hidden. So {1018, 0x8000, 1}
  // asks about frame 32, gets yes and is drawn, while {1018, 0, 1} stops at the first gate.
  const Case CASES[] = {
      {1019, 0, 0, true},       {1019, 0, 1, false},     {1018, 0, 1, false},  {5, 0, 0, false},
      {5, 0x8000, 0, true},     {1018, 0x8000, 1, true}, {1018, 0x8000, 0, false},
      {60, 0x8000, 0, false},   {61, 0x8000, 0, false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.motion * 10 + c.reached);
    frames_asked.clear();
    psp_store_u16(ACTOR + 804, c.motion);
    psp_store_u16(ACTOR + 1060, c.flags1060);
    frame_reached = c.reached;
    update();
    EXPECT_EQ(drawn(), c.drawn);
    if (c.flags1060 == 0 && c.motion == 1019) {
      // Exactly one question: motion 1019 does not go on to the frame 32 test.
      EXPECT_EQ(frames_asked, std::vector<f32>{22.0f});
    }
    if (c.flags1060 != 0 && c.motion == 1018) {
      EXPECT_EQ(frames_asked, std::vector<f32>{32.0f});
    }
  }
}

TEST_F(Class03UpdateTest, OwnerStatesThatHideThePair) {
  struct Case {
    u32 owner_flags, area, state_byte, action;
  };
  // One cause per row: the hidden flag, a match result whose low byte is 0, the scene byte at 1,
  // and action sets 2 and 6.
  const Case CASES[] = {{4, 1, 0, 0}, {0, 0x100, 0, 0}, {0, 1, 1, 0}, {0, 1, 0, 2}, {0, 1, 0, 6}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.owner_flags + c.area + c.state_byte * 7 + c.action * 11);
    psp_store_u32(ACTOR + 4, c.owner_flags);
    in_area = c.area;
    psp_store_u8(GAME_STATE + 1058, c.state_byte);
    psp_store_u8(ACTOR + 664, c.action);
    update();
    EXPECT_FALSE(drawn());
  }
  // Near misses: action set 3 and scene byte 2 do not hide the pair, since the code compares with
  // exact values.
  psp_store_u8(ACTOR + 664, 3);
  psp_store_u32(ACTOR + 4, 0);
  in_area = 1;
  psp_store_u8(GAME_STATE + 1058, 2);
  update();
  EXPECT_TRUE(drawn());
}

TEST_F(Class03UpdateTest, PiecesBlinkAndFollowTheirJoints) {
  update();
  // The flip comes before the slot copy, so piece 0 goes from 0 to 1 and is shown by this very
  // update.
  EXPECT_EQ(psp_load_u16(element(0) + 34), 1u);
  EXPECT_EQ(psp_load_u16(element(1) + 34), 0u);
  // Piece 0: point (1 + 10, 2, 3); mode 0 turns joint 14's identity columns (x, y, z) into
  // (x, -z, y), sized (1, 2, 4): quads (1, 0, 0), (0, 0, 2), (0, -4, 0). Dots with the point:
  // 11, 6, -8; plus (100, 200, 300).
  EXPECT_NEAR(psp_load_float(element(0) + 16), 111.0f, 1e-4f);
  EXPECT_NEAR(psp_load_float(element(0) + 20), 206.0f, 1e-4f);
  EXPECT_NEAR(psp_load_float(element(0) + 24), 292.0f, 1e-4f);
  EXPECT_NEAR(psp_load_float(SLOTS + 16), 111.0f, 1e-4f);
  EXPECT_EQ(psp_load_float(SLOTS + 48 + 16), 0.0f);  // piece 1 is hidden: its slot stays
  // Piece 1: point (5 - 10, 6, 7); joint 18's columns (2,0,0), (0,3,0), (0,0,4) turned into
  // (-x, -z, -y): (-2, 0, 0), (0, 0, -3), (0, -4, 0), sized (1, 1, 1). Dots: 10, -21, -24, plus (0,0,0).
  EXPECT_NEAR(psp_load_float(element(1) + 16), 10.0f, 1e-4f);
  EXPECT_NEAR(psp_load_float(element(1) + 20), -21.0f, 1e-4f);
  EXPECT_NEAR(psp_load_float(element(1) + 24), -24.0f, 1e-4f);
  EXPECT_EQ(psp_load_float(element(1) + 28), 1.0f);
  // The second flip shows piece 1 again, and only then does its position reach its slot.
  update();
  EXPECT_NEAR(psp_load_float(SLOTS + 48 + 16), 10.0f, 1e-4f);
}

TEST_F(Class03UpdateTest, EndRequestSwitchesToTheEndState) {
  // The usual 0x15 plus the owner-gone bit, 2. The drawn bit is cleared before that bit is tested,
  // which leaves 0x07.
  psp_store_u32(OBJECT + 72, 0x17);
  update();
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x07u);
  EXPECT_EQ(state_word(OBJECT, 0), 0x63900000u);
  // The update leaves before it consults the owner.
  EXPECT_EQ(calls(eb::actor_id666_matches_record::address), 0u);
}

TEST_F(Class03Test, ElementMatrixModes) {
  // A fill pattern that reveals whether the call wrote to the output.
  for (u32 a = OUT; a < OUT + 64; a += 4) psp_store_u32(a, 0xEEEEEEEE);
  reg(R_A0) = OBJECT;
  reg(R_A1) = OUT;
  reg(R_A2) = element(1);
  psp_store_u16(element(1) + 32, 1);
  reg(R_A3) = 2;  // writes nothing
  run(gs::class03_element_matrix::address);
  EXPECT_EQ(psp_load_u32(OUT), 0xEEEEEEEEu);
  reg(R_A0) = OBJECT;
  reg(R_A1) = OUT;
  reg(R_A2) = element(1);
  reg(R_A3) = 0x101;  // the mode is a byte: 1, the joint's matrix as it is
  run(gs::class03_element_matrix::address);
  for (u32 i = 0; i < 16; ++i) {
    EXPECT_EQ(psp_load_u32(OUT + 4 * i), psp_load_u32(JOINT18 + 4 * i)) << i;
  }
}

TEST_F(Class03Test, DrawQueuesShownPiecesAndDrawElementBracketsDepthWrites) {
  std::vector<u32> queued;
  fake_fn(eb::draw_list_insert::address, [&] {
    EXPECT_EQ(reg(R_A1), 7u);
    EXPECT_EQ(reg(R_T0), 0u);
    queued.push_back(reg(R_A2));
  });
  psp_store_u32(element(0), SLOTS);
  psp_store_u16(element(0) + 34, 1);
  psp_store_u32(element(1), SLOTS + 48);
  // Bit 0 alone decides: the blink word is nonzero and the slot is present, yet the piece is not
  // queued.
  psp_store_u16(element(1) + 34, 2);
  reg(R_A0) = OBJECT;
  run(gs::class03_draw::address);
  EXPECT_EQ(queued, std::vector<u32>{SLOTS});

  u32 drawn_part = 0;
  fake_fn(eb::model_part_draw_tinted::address, [&] {
    EXPECT_EQ(reg(R_A0), 0x08DA0000u);
    EXPECT_EQ(reg(R_A1), 0x08DB0000u);
    EXPECT_EQ(reg(R_T0), 1u);
    EXPECT_EQ(reg(R_T1), 0x3F000000u);
    EXPECT_EQ(psp_load_float(reg(R_A2) + 48), 7.0f);  // the slot's position replaces the joint's
    EXPECT_EQ(psp_load_float(reg(R_A2) + 56), 9.0f);
    // Only x, y and z are replaced by the slot's position; this 1 is still the joint's.
    EXPECT_EQ(psp_load_float(reg(R_A2) + 60), 1.0f);
    // The second diagonal value of joint 18. Mode 0 would have turned that axis to (0, 0, -3) and
    // left about 0 here.
    EXPECT_EQ(psp_load_float(reg(R_A2) + 20), 3.0f);  // joint 18's matrix, mode 1
    drawn_part = reg(R_A3);
  });
  psp_store_u32(OBJECT + 44, 0x08DA0000);
  psp_store_u32(OBJECT + 48, 0x08DB0000);
  psp_store_u32(0x09CE6368, 0x3F000000);
  // The slot's index byte leads to element 1, whose own index word, set next, then selects joint
  // 18.
  psp_store_u8(SLOTS + 48 + 32, 1);
  psp_store_u16(element(1) + 32, 1);
  psp_store_float(SLOTS + 48 + 16, 7.0f);
  psp_store_float(SLOTS + 48 + 24, 9.0f);
  reg(R_A0) = OBJECT;
  reg(R_A1) = SLOTS + 48;
  run(gs::class03_draw_element::address);
  EXPECT_EQ(drawn_part, 59u);
  EXPECT_EQ(psp_load_u32(GE_LIST), 0xE7000001u);
  EXPECT_EQ(psp_load_u32(GE_LIST + 4), 0xE7000000u);
  // Two words of 4 bytes were emitted, so the list pointer has moved by 8.
  EXPECT_EQ(psp_load_u32(0x089CC000), GE_LIST + 8);
}

TEST_F(Class03Test, KillReturnsTheSlotsThenKills) {
  std::vector<u32> freed;
  fake_fn(gs::managed_slots_free::address, [&] { freed.push_back(reg(R_A1)); });
  // Piece 0 is given no slot here, so class03_kill passes over it and frees one slot.
  psp_store_u32(element(1), SLOTS + 48);
  psp_store_u32(OBJECT + 72, 0x11);
  reg(R_A0) = OBJECT;
  run(gs::class03_kill::address);
  EXPECT_EQ(freed, std::vector<u32>{SLOTS + 48});
  // The base kill still runs after the slots are returned; its trace is bit 1 going out, from 0x11
  // to 0x10.
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x10u);
}

}  // namespace
