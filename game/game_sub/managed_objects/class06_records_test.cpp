// Class 0x06: a record's start (scale by index, random angles), the joint placement, the sound
// cue of each variant and the destructor.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <vector>

#include "game/game_sub/managed_objects/class06.h"
#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

constexpr u32 OBJECT = 0x08D00000;
// The object's first record; the routines that take both get the object in a0 and the record in
// a1.
constexpr u32 RECORD = OBJECT + 96;
constexpr u32 OWNER = 0x08D10000;
constexpr u32 WORK_AREA = 0x08D20000;
constexpr u32 GAME_STATE = 0x08D30000;
constexpr u32 JOINT = 0x08D40000;
constexpr u32 POSITION = 0x08D50000;
constexpr u32 SOUND_MANAGER = 0x08D60000;

class Class06RecordsTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    // The guest globals through which the routines reach the work area, the game state and the
    // sound manager. They must be set before a run, as the code loads these pointers anew at each
    // use.
    psp_store_u32(0x08A631A0, WORK_AREA);
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x08A62D8C, SOUND_MANAGER);
    psp_store_u32(OBJECT + 12, OWNER);
    // The top byte of this id, 6, is what the sound request must receive in t1.
    psp_store_u32(OBJECT + 32, 0x06000042);
    // Bit 16 is set on purpose: angles are stored as 16 bits, so 0x10100 must arrive as 0x100.
    // Counting up makes the order of the draws visible.
    fake_fn(eb::random16::address, [this] { reg(R_V0) = 0x10000 | next++; });
    fake_fn(eb::sound_effect_request_at::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      EXPECT_EQ(reg(R_A1), 1u);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_T0), 96u);
      EXPECT_EQ(reg(R_T1), 6u);
      EXPECT_EQ(reg(R_T2), POSITION);
      EXPECT_EQ(reg(R_T3), 1u);
      for (u32 k = 0; k < 12; k += 4) EXPECT_EQ(psp_load_u32(reg(R_SP) + k), 0u) << k;  // three stack words
      sounds.push_back(reg(R_A2));
    });
    fake_fn(eb::object_sound_flags::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      // Only the low four bits are compared with the player index. The 0x40 would break the match
      // with player 3 if the mask were lost.
      reg(R_V0) = 0x40 | 3;
    });
  }
  u32 next = 0x100;
  std::vector<u32> sounds;
};

TEST_F(Class06RecordsTest, ScaleGrowsByIndexUpToEightTenthsOfTheSize) {
  psp_store_float(OBJECT + 60, 10.0f);
  // Scale is 10 x (0.5 + 0.05 x index). Index 6 gives 8.0, right at the limit and not capped;
  // index 7 would give 8.5, so it is cut to 8.0 and both the index and the object's counter step
  // back by one.
  const f32 SCALES[] = {5.0f, 5.5f, 6.0f, 6.5f, 7.0f, 7.5f, 8.0f, 8.0f};
  const u32 INDICES[] = {0, 1, 2, 3, 4, 5, 6, 6};
  for (u32 n = 0; n < 8; ++n) {
    SCOPED_TRACE(n);
    reg(R_A0) = OBJECT;
    reg(R_A1) = RECORD;
    run(gs::class06_record_scale_init::address);
    EXPECT_NEAR(psp_load_float(RECORD + 40), SCALES[n], 1e-5f);
    EXPECT_EQ(psp_load_u16(RECORD + 56), INDICES[n]);
    // The eighth call raises the counter from 7 to 8 and the cap takes it back to 7, so later
    // calls stay at the limit.
    EXPECT_EQ(psp_load_u16(OBJECT + 56), n == 7 ? 7u : n + 1);
  }
  EXPECT_EQ(psp_load_u16(RECORD + 50), 0x10Fu);  // the second of each call's two draws
  // Eight calls with two draws each: 16 values, 0x100 to 0x10F.
  EXPECT_EQ(next, 0x110u);
  // Any state above 1 takes the plain size. By the growing formula index 40 would ask for 2.5
  // times the size and be capped, so a scale of 10 and a counter of 41 show that neither step ran.
  for (const u32 state : {2u, 3u, 255u}) {
    psp_store_u8(OBJECT + 43, state);
    psp_store_u16(OBJECT + 56, 40);
    reg(R_A0) = OBJECT;
    reg(R_A1) = RECORD;
    run(gs::class06_record_scale_init::address);
    EXPECT_EQ(psp_load_float(RECORD + 40), 10.0f);
    EXPECT_EQ(psp_load_u16(RECORD + 60), state);
    EXPECT_EQ(psp_load_u16(OBJECT + 56), 41u);
  }
}

TEST_F(Class06RecordsTest, ANanSizeIsNotCapped) {
  psp_store_float(OBJECT + 60, NAN);
  psp_store_u8(OBJECT + 43, 0);
  psp_store_u16(OBJECT + 56, 9);
  reg(R_A0) = OBJECT;
  reg(R_A1) = RECORD;
  run(gs::class06_record_scale_init::address);
  // An ordered comparison with NaN is false, so the index is not taken back. A normal size at
  // index 9 would reach 0.95 of the size, be capped and leave 8 here and 9 in the counter. Turning
  // the comparison round into a negated one would change this.
  EXPECT_EQ(psp_load_u16(RECORD + 56), 9u);
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 10u);
}

TEST_F(Class06RecordsTest, SeedsResetDrawsThreeAngles) {
  psp_store_u16(RECORD + 54, 0xFFF0);
  // The routine reads only a1, so a0 is left unset.
  reg(R_A1) = RECORD;
  run(gs::class06_record_seeds_reset::address);
  EXPECT_EQ(psp_load_u16(RECORD + 54), 0u);
  EXPECT_EQ(psp_load_u16(RECORD + 46), 0x100u);
  EXPECT_EQ(psp_load_u16(RECORD + 48), 0x101u);
  EXPECT_EQ(psp_load_u16(RECORD + 50), 0x102u);
}

TEST_F(Class06RecordsTest, PlacedAtTheJointLocalPoint) {
  fake_fn(eb::actor_joint_plus208::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], OWNER);
    EXPECT_EQ(guest_regs.r[R_A1], 9u);
    guest_regs.r[R_V0] = JOINT;
  });
  // Axes X = (0, 1, 0), Y = (1, 0, 0), Z = (0, 0, 2); translation (100, 200, 300).
  psp_store_float(JOINT + 4, 1.0f);
  psp_store_float(JOINT + 16, 1.0f);
  psp_store_float(JOINT + 40, 2.0f);
  psp_store_float(JOINT + 48, 100.0f);
  psp_store_float(JOINT + 52, 200.0f);
  psp_store_float(JOINT + 56, 300.0f);
  psp_store_u8(OBJECT + 42, 9);
  // A marker in the word after z: the placement writes three components and must not touch a
  // fourth.
  psp_store_u32(OBJECT + 28, 0x12345678);
  reg(R_A0) = OBJECT;
  run(gs::class06_place_at_joint_offset::address);
  EXPECT_EQ(psp_load_float(OBJECT + 16), 110.0f);  // 100 + 10 x Y.x
  EXPECT_EQ(psp_load_float(OBJECT + 20), 245.0f);  // 200 + 45 x X.y
  EXPECT_EQ(psp_load_float(OBJECT + 24), 364.0f);  // 300 + 32 x 2
  EXPECT_EQ(psp_load_u32(OBJECT + 28), 0x12345678u);
}

TEST_F(Class06RecordsTest, EachVariantsCue) {
  struct Case {
    u32 variant, network, local;
    std::vector<u32> ids;
  };
  // The two network cases differ only in the local player: the faked flags give 3, so player 3
  // gets cue 57 and player 2 gets 155.
  const Case CASES[] = {
      {9, 0, 0, {34}}, {5, 0, 0, {34}}, {13, 0, 0, {35}}, {12, 0, 0, {35}}, {3, 0, 0, {35}},
      {0, 0, 0, {57}}, {0, 1, 3, {57}}, {0, 1, 2, {155}}, {1, 0, 0, {}}, {7, 0, 0, {}}, {14, 0, 0, {}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.variant * 100 + c.network * 10 + c.local);
    sounds.clear();
    psp_store_u8(OBJECT + 36, c.variant);
    // Bit 0 of this flags word selects the network branch of variant 0.
    psp_store_u32(WORK_AREA + 0xF7A57C, c.network);
    psp_store_u8(GAME_STATE + 40, c.local);
    reg(R_A0) = OBJECT;
    reg(R_A1) = POSITION;
    run(gs::class06_play_sound::address);
    EXPECT_EQ(sounds, c.ids);
  }
  EXPECT_EQ(calls(eb::object_sound_flags::address), 2u);  // only in network play
}

TEST_F(Class06RecordsTest, VariantSixCuesTheLevelThroughTheOwner) {
  std::vector<u32> cues;
  fake_fn(gs::entity_sound_request::address, [&] {
    EXPECT_EQ(reg(R_A0), OWNER);
    EXPECT_EQ(reg(R_A2), 0u);
    EXPECT_EQ(reg(R_A3), POSITION);
    EXPECT_EQ(reg(R_T0), 1u);
    EXPECT_EQ(reg(R_T1), 10u);
    cues.push_back(reg(R_A1));
  });
  psp_store_u8(OBJECT + 36, 6);
  // The cue is 12 plus the level for levels 0 to 2; level 3 is past the range and requests
  // nothing.
  for (const u32 level : {0u, 1u, 2u, 3u}) {
    psp_store_u8(OBJECT + 43, level);
    reg(R_A0) = OBJECT;
    reg(R_A1) = POSITION;
    run(gs::class06_play_sound::address);
  }
  EXPECT_EQ(cues, (std::vector<u32>{12, 13, 14}));
  psp_store_u32(OBJECT + 12, 0);  // no owner: no cue
  psp_store_u8(OBJECT + 43, 0);
  reg(R_A0) = OBJECT;
  reg(R_A1) = POSITION;
  run(gs::class06_play_sound::address);
  EXPECT_EQ(cues.size(), 3u);
  EXPECT_TRUE(sounds.empty());
}

TEST_F(Class06RecordsTest, TracksSkipMovesTheIndexesOn) {
  constexpr u32 PASS1 = 0x08D70000, PASS3 = 0x08D70004;
  struct Case {
    u32 pass1, step, cycle, pass3;
    u32 after1, after3;
  };
  // Sums wrap at 16 bits: 0xFFFF + 2 gives 1, and a step of 0xFFFFFFFF acts as -1, so 2 becomes 1.
  // The third index moves only when the cycle is nonzero, and then by 1 whatever the cycle's
  // value, as 5 shows with 9 to 10.
  const Case CASES[] = {{5, 3, 0, 7, 8, 7}, {0xFFFF, 2, 1, 0xFFFF, 1, 0}, {2, 0xFFFFFFFF, 5, 9, 1, 10}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.pass1);
    psp_store_u16(PASS1, c.pass1);
    psp_store_u16(PASS3, c.pass3);
    psp_store_u16(RECORD + 58, c.cycle);
    reg(R_A1) = RECORD;
    reg(R_A2) = PASS1;
    reg(R_A3) = c.step;
    reg(R_T0) = PASS3;
    run(gs::class06_record_tracks_skip::address);
    EXPECT_EQ(psp_load_u16(PASS1), c.after1);
    EXPECT_EQ(psp_load_u16(PASS3), c.after3);
  }
}

TEST_F(Class06RecordsTest, DestructorRestoresTheClassTable) {
  // The class table must already be back in the object's first word when the base destructor is
  // entered.
  fake_fn(gs::managed_object_destruct::address, [] { EXPECT_EQ(psp_load_u32(OBJECT), CLASS06_VTABLE); });
  reg(R_A0) = OBJECT;
  reg(R_A1) = 1;
  run(gs::class06_destruct::address);
  EXPECT_EQ(reg(R_V0), OBJECT);
  // A null object returns 0 without reaching the base destructor, so the call count stays at 1.
  reg(R_A0) = 0;
  run(gs::class06_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(calls(gs::managed_object_destruct::address), 1u);
}

}  // namespace
