// Class 0x06 per-frame update: the owner and state checks, the behaviour blocks, the lifetime,
// the end rules of variant 6, the trail of variant 7 and the record pass with its blocks,
// tracks and slots.
#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "game/game_sub/managed_objects/class06_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

constexpr u32 GAME_STATE = 0x08DA0000;
constexpr u32 CAMERA = 0x08D80000;
constexpr u32 OWNER_VTABLE = 0x08DB0000;
constexpr u32 OWNER_LEVEL = 0x08DC0000;
constexpr u32 RECORD_TABLE = 0x08DE0000;
constexpr u32 NOT_REACHED = 0x08DF0000;

// Behaviour blocks.
constexpr u32 CHILD_AT_10 = 0x09c63174, FOLLOW = 0x09c631e4, LEVEL_LIFETIME = 0x09c63210, STATE_LEVEL = 0x09c6328c,
              TRAIL = 0x09c63350, CHILD_AT_1 = 0x09c63480, JOIN = 0x09c634d4;
// Record blocks.
constexpr u32 AT_OBJECT = 0x09c63e54, RISE = 0x09c63ec4, LEVELS = 0x09c642bc;

constexpr u32 V = 4;

class Class06UpdateTest : public Class06Test {
 protected:
  void SetUp() override {
    Class06Test::SetUp();
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x089CBBE4, CAMERA);
    psp_store_u32(0x089CBFFC, 0x08D90000);
    psp_store_u32(OBJECT + 72, 0x01);
    put_handler(OBJECT + 76, 0x0A000000);
    put_handler(0x09CE9170, 0x0E100000);
    put_handler(0x09CE9180, 0x0E200000);
    put_handler(0x09CE9190, 0x0E300000);
    psp_store_u32(OWNER, OWNER_VTABLE);
    psp_store_u32(OWNER_VTABLE + 112, OWNER_LEVEL);
    for (u32 i = 0; i < 6; ++i) {
      psp_store_u32(record(i) + 32, SLOTS + 48 * i);
      psp_store_u32(SLOTS + 48 * i + 4, 3);
    }
    fake_fn(NOT_REACHED, [] { ADD_FAILURE() << "a block ran"; });
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      const u32 j = reg(R_A2);
      joints.push_back(j);
      psp_store_float(reg(R_A1), static_cast<f32>(j));
      psp_store_float(reg(R_A1) + 4, 100.0f + static_cast<f32>(j));
      psp_store_float(reg(R_A1) + 8, 200.0f + static_cast<f32>(j));
    });
    fake_fn(eb::key_lerp_vec3::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      factor_tracks.push_back({reg(R_A1), static_cast<u32>(guest_regs.f[12])});
    });
    fake_fn(eb::key_lerp_rgba::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      colour_tracks.push_back({reg(R_A1), reg(R_A2)});
      psp_store_u32(reg(R_A3), 0x11223344);
    });
    fake_fn(eb::draw_list_insert::address, [this] {
      EXPECT_EQ(reg(R_A1), 7u);
      queued.push_back(reg(R_A2));
    });
    fake_fn(eb::actor_id666_matches_record::address, [] { guest_regs.r[R_V0] = 1; });
    fake_fn(gs::new_managed_class06::address, [] { guest_regs.r[R_V0] = 0; });
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER + 128);
      reg(R_V0) = guest_regs.f[12] == 8.0f ? reached : 0;
    });
    fake_fn(eb::actor_byte_pair_equals::address, [this] {
      EXPECT_EQ(reg(R_A1), 8u);
      EXPECT_EQ(reg(R_A2), 10u);
      reg(R_V0) = pair;
    });
    for (u32 v = 0; v < 14; ++v) psp_store_u16(0x09CE8F30 + 2 * v, 1000);
    for (u32 k = 0; k < 64; ++k) {
      psp_store_u32(0x09CE82D8 + 4 * k, 0x08E00000 + k);  // factor tracks
      psp_store_u32(0x09CE8D68 + 4 * k, 0x08E10000 + k);  // colour tracks
    }
    blocks(FOLLOW, AT_OBJECT);
  }
  static void blocks(u32 behaviour, u32 record_block, u32 variant = V) {
    if (variant < 11) psp_store_u32(0x09CF9B90 + 4 * variant, behaviour);
    psp_store_u32(0x09CF9B58 + 4 * variant, record_block);
  }
  static void passes(u32 variant, u32 one, u32 two, u32 three) {
    psp_store_u16(0x09CE8F88 + 2 * variant, one);
    psp_store_u16(0x09CE8FA8 + 2 * variant, two);
    psp_store_u16(0x09CE8FC8 + 2 * variant, three);
  }
  void update() {
    reg(R_A0) = OBJECT;
    run(gs::class06_update::address);
  }
  bool hidden_object() const { return (psp_load_u32(OBJECT + 72) & 0x10) == 0; }
  static bool shown(u32 i) { return (psp_load_u32(SLOTS + 48 * i + 4) & 4) == 0; }
  static u32 object_state() { return psp_load_u8(OBJECT + 43); }

  std::vector<u32> joints, queued;
  std::vector<std::array<u32, 2>> factor_tracks, colour_tracks;
  u32 reached = 0, pair = 1;
};

TEST_F(Class06UpdateTest, OwnerGoneHidesBeforeAnyBlock) {
  set_variant(V, 2);
  blocks(NOT_REACHED, AT_OBJECT);
  psp_store_u32(OBJECT + 72, 0x03);
  update();
  EXPECT_TRUE(hidden_object());
  EXPECT_EQ(state_word(OBJECT, 0), 0x0E100000u);
  EXPECT_FALSE(shown(0));
  EXPECT_FALSE(shown(1));
  EXPECT_TRUE(shown(2));  // past the count
  // Without an owner the request only makes the state ending: the joint is not followed.
  psp_store_u32(OBJECT + 12, 0);
  blocks(FOLLOW, AT_OBJECT);
  psp_store_u32(OBJECT + 72, 0x03);
  update();
  EXPECT_FALSE(hidden_object());
  EXPECT_EQ(object_state(), 255u);
  EXPECT_TRUE(joints.empty());
}

TEST_F(Class06UpdateTest, LifetimeHidesOnceReached) {
  set_variant(11, 0);
  psp_store_u16(0x09CE8F30 + 22, 2);
  update();
  EXPECT_FALSE(hidden_object());
  update();
  EXPECT_TRUE(hidden_object());
  EXPECT_EQ(state_word(OBJECT, 0), 0x0E300000u);
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 2u);
  // The hidden object is marked drawn again at the start of every update, then hidden again.
  update();
  EXPECT_TRUE(hidden_object());
  // The level block's lifetime: level 0 (or 255) gives 34, level 1 gives 6.
  set_variant(V, 0);
  blocks(LEVEL_LIFETIME, AT_OBJECT);
  for (u32 level : {0u, 255u, 1u}) {
    SCOPED_TRACE(level);
    psp_store_u8(OBJECT + 41, level);
    const u32 lifetime = level == 1 ? 6 : 34;
    psp_store_u16(OBJECT + 56, lifetime - 2);
    update();
    EXPECT_FALSE(hidden_object());
    update();
    EXPECT_TRUE(hidden_object());
  }
}

TEST_F(Class06UpdateTest, FollowingBlocksAndChildren) {
  set_variant(V, 0);
  psp_store_u8(OBJECT + 42, 9);
  update();
  EXPECT_EQ(joints, (std::vector<u32>{9}));
  EXPECT_EQ(psp_load_float(OBJECT + 20), 109.0f);
  // A variant-2 child at update 10 only (the counter before the lifetime step), size as is.
  blocks(CHILD_AT_10, AT_OBJECT);
  for (u32 n = 0; n < 12; ++n) {
    psp_store_u16(OBJECT + 56, n);
    update();
  }
  EXPECT_EQ(calls(gs::new_managed_class06::address), 1u);
  blocks(CHILD_AT_1, AT_OBJECT);
  for (u32 n = 0; n < 3; ++n) {
    psp_store_u16(OBJECT + 56, n);
    update();
  }
  EXPECT_EQ(calls(gs::new_managed_class06::address), 2u);
  // Ending: no child and no joint.
  joints.clear();
  psp_store_u8(OBJECT + 43, 255);
  psp_store_u16(OBJECT + 56, 1);
  update();
  EXPECT_EQ(calls(gs::new_managed_class06::address), 2u);
  EXPECT_TRUE(joints.empty());
}

TEST_F(Class06UpdateTest, StateFollowsTheOwnersLevel) {
  std::vector<u32> cues;
  fake_fn(gs::entity_sound_request::address, [&] { cues.push_back(reg(R_A1)); });
  std::vector<u32> levels = {2, 5, 0};
  fake_fn(OWNER_LEVEL, [&] {
    EXPECT_EQ(reg(R_A0), OWNER);
    reg(R_V0) = 0xAB00 | levels.front();
    levels.erase(levels.begin());
  });
  fake_fn(gs::spawn_class0d_at_entity::address, [] {
    EXPECT_EQ(guest_regs.r[R_A1], 2u);
    EXPECT_EQ(guest_regs.r[R_A2], 35u);
  });
  set_variant(6, 0);
  blocks(STATE_LEVEL, AT_OBJECT, 6);
  psp_store_u8(OWNER + 488, 10);
  psp_store_u16(OWNER + 804, 1009);  // kind 10 keeps its state in motion 1009
  psp_store_u16(OWNER + 1650, 90);
  update();
  EXPECT_EQ(object_state(), 2u);
  EXPECT_EQ(cues, (std::vector<u32>{14}));  // a rise plays the cue of the new level
  update();
  EXPECT_EQ(object_state(), 2u);  // 5 is capped at 2, no rise
  update();
  EXPECT_EQ(object_state(), 0u);
  EXPECT_EQ(cues.size(), 1u);
  EXPECT_EQ(calls(gs::spawn_class0d_at_entity::address), 3u);
}

TEST_F(Class06UpdateTest, StateLevelBlockWithoutOwnerDoesNothing) {
  set_variant(V, 0);
  blocks(STATE_LEVEL, AT_OBJECT);
  psp_store_u32(OBJECT + 12, 0);
  psp_store_u8(OBJECT + 43, 1);
  update();
  EXPECT_EQ(object_state(), 1u);
}

TEST_F(Class06UpdateTest, Variant1ReloadsItsTracksForEveryRecord) {
  set_variant(1, 2);
  blocks(JOIN, AT_OBJECT, 1);
  passes(1, 7, 1, 2);
  psp_store_u8(OBJECT + 41, 3);
  psp_store_u16(record(0) + 58, 1);
  psp_store_u16(record(1) + 58, 1);
  psp_store_u16(0x09CE8F88, 0x00AA);  // variant 0's pass value 1, next to variant 1's
  update();  // variant 1 sets no pass step: the records run with the caller's s2 (the fixture's seed)
  EXPECT_EQ(factor_tracks, (std::vector<std::array<u32, 2>>{{0x08E00000u + 7, 1}, {0x08E00000u + 7, 1}}));
  EXPECT_EQ(colour_tracks, (std::vector<std::array<u32, 2>>{{0x08E10000u + 5, 1}, {0x08E10000u + 5, 1}}));  // 3 + 2
}

TEST_F(Class06UpdateTest, Variant6EndRules) {
  struct Case {
    u32 area, kind, motion, pair, reached;
    bool ends;
  };
  const Case CASES[] = {
      {46, 2, 1841, 1, 0, false}, {46, 2, 1841, 0, 0, true}, {46, 2, 1842, 1, 0, false}, {46, 2, 1842, 1, 1, true},
      {46, 2, 1005, 1, 0, true},  {1, 2, 1005, 1, 0, false}, {1, 2, 1007, 1, 0, false}, {1, 2, 1008, 1, 0, true},
      {1, 10, 1420, 1, 0, false}, {1, 10, 1418, 1, 0, false}, {1, 10, 1005, 1, 0, true}, {1, 3, 1005, 1, 0, true},
  };
  set_variant(6, 0);
  blocks(JOIN, AT_OBJECT, 6);
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.area << " " << c.kind << " " << c.motion << " " << c.pair << c.reached);
    psp_store_u16(GAME_STATE + 0x6AF0E, c.area);
    psp_store_u8(OWNER + 488, c.kind);
    psp_store_u16(OWNER + 804, c.motion);
    pair = c.pair;
    reached = c.reached;
    psp_store_u8(OBJECT + 43, 1);
    update();
    EXPECT_EQ(object_state(), c.ends ? 255u : 1u);
    EXPECT_FALSE(hidden_object());
  }
  // Every motion of the two kinds' lists keeps the state.
  psp_store_u16(GAME_STATE + 0x6AF0E, 1);
  for (u32 kind : {2u, 10u}) {
    const std::vector<u32> KEPT = kind == 2 ? std::vector<u32>{1005, 1006, 1007}
                                            : std::vector<u32>{1009, 1012, 1013, 1405, 1418, 1419, 1420};
    for (u32 motion : KEPT) {
      SCOPED_TRACE(motion);
      psp_store_u8(OWNER + 488, kind);
      psp_store_u16(OWNER + 804, motion);
      psp_store_u8(OBJECT + 43, 1);
      update();
      EXPECT_EQ(object_state(), 1u);
    }
  }
  // No owner to follow: it ends as for an owner of another kind.
  psp_store_u32(OBJECT + 12, 0);
  psp_store_u8(OBJECT + 43, 1);
  update();
  EXPECT_EQ(object_state(), 255u);
  psp_store_u32(OBJECT + 12, OWNER);
  psp_store_u8(OBJECT + 43, 255);
  // Ending with every record ended (none here) hides with end vector 2.
  update();
  EXPECT_TRUE(hidden_object());
  EXPECT_EQ(state_word(OBJECT, 0), 0x0E200000u);
}

TEST_F(Class06UpdateTest, TrailFollowsAndRestartsRecords) {
  u32 flag_word = 0;
  fake_fn(eb::object_action0_in_17_27_58::address, [] { guest_regs.r[R_V0] = 0; });
  fake_fn(eb::object_flag_word_get::address, [&flag_word] { guest_regs.r[R_V0] = flag_word; });
  set_variant(7, 4);
  blocks(TRAIL, AT_OBJECT, 7);
  psp_store_u16(record(3) + 56, 58);  // slow: + 3 restarts it
  psp_store_u16(OBJECT + 58, 1);      // the toggle: the first restart is the fast one
  psp_store_u8(OBJECT + 42, 9);
  psp_store_u16(OWNER + 1060, 0x30);  // level 3
  psp_store_u16(record(0) + 56, 57);
  psp_store_u16(record(0) + 44, 1);  // fast: + 6 reaches 60
  psp_store_u16(record(1) + 54, 236);
  psp_store_float(record(1) + 16, 1.0f);
  psp_store_u16(record(2) + 56, 10);
  psp_store_u8(OBJECT + 43, 1);  // a state from before: the trail's is 0
  next_random = 0x0F0F;
  update();
  EXPECT_EQ(joints, (std::vector<u32>{9, 2}));  // the tracked joint, then the start point's
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 3u);
  // The tracked point is joint 9; the start point joint 2 with the object's y - 20.
  EXPECT_EQ(psp_load_float(OBJECT + 16), 9.0f);
  EXPECT_EQ(psp_load_u16(record(0) + 56), 0u);
  EXPECT_EQ(psp_load_u16(record(0) + 48), 0x0F0Fu);
  EXPECT_EQ(psp_load_u16(record(0) + 44), 1u);
  EXPECT_EQ(psp_load_float(record(0) + 16), 2.0f);
  EXPECT_EQ(psp_load_float(record(0) + 20), 109.0f - 20.0f);
  EXPECT_EQ(psp_load_u16(record(1) + 54), 0u);  // 236 + 4 wraps
  EXPECT_EQ(psp_load_float(record(1) + 16), 1.0f + 9.0f);  // plus the velocity
  EXPECT_EQ(psp_load_float(record(1) + 24), 209.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 24), 209.0f);
  EXPECT_EQ(psp_load_u16(record(3) + 44), 0u);
  EXPECT_EQ(psp_load_u16(record(3) + 56), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 1u);
  EXPECT_EQ(psp_load_u16(record(2) + 56), 13u);
  for (u32 i = 0; i < 4; ++i) EXPECT_TRUE(shown(i));
  EXPECT_EQ(psp_load_float(SLOTS + 16), 2.0f);
  EXPECT_EQ(object_state(), 0u);
  // Level 1 (or 2): a fast record ages by 4, a slow one by 2.
  psp_store_u16(OWNER + 1060, 0x10);
  psp_store_u16(record(0) + 56, 0);
  psp_store_u16(record(1) + 56, 0);
  psp_store_u16(record(1) + 44, 0);
  update();
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 1u);
  EXPECT_EQ(psp_load_u16(record(0) + 56), 4u);
  EXPECT_EQ(psp_load_u16(record(1) + 56), 2u);
  // Level 0 parks every record at the start point, hidden.
  psp_store_u16(OWNER + 1060, 0);
  update();
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 0u);
  EXPECT_FALSE(shown(1));
  EXPECT_EQ(psp_load_float(record(1) + 16), 2.0f);
  // A paused trail moves nothing.
  psp_store_u8(GAME_STATE + 0x422, 1);
  psp_store_float(OBJECT + 16, -1.0f);
  update();
  EXPECT_EQ(psp_load_float(OBJECT + 16), -1.0f);
  // The owner's flag bits 2 and 1 raise the level: 4 gives 2, 6 gives 3, 2 gives 1.
  psp_store_u8(GAME_STATE + 0x422, 0);
  for (const auto& [word, level] : {std::pair{4u, 2u}, std::pair{6u, 3u}, std::pair{2u, 1u}}) {
    flag_word = word;
    update();
    EXPECT_EQ(psp_load_u8(OBJECT + 41), level) << word;
  }
}

TEST_F(Class06UpdateTest, RecordPassPhasesTracksAndSlots) {
  set_variant(V, 2);
  blocks(JOIN, AT_OBJECT);
  psp_store_u32(0x09CE8F50 + 4 * V, RECORD_TABLE);
  psp_store_u16(RECORD_TABLE, 12);
  psp_store_u16(RECORD_TABLE + 2, 12);
  passes(V, 3, 1, 0xFFFF);
  psp_store_float(OBJECT + 16, 5.0f);
  psp_store_u16(record(0) + 54, 0xFFFE);  // -2: waits two updates
  psp_store_u16(record(0) + 58, 1);
  psp_store_u16(record(1) + 58, 1);
  psp_store_u16(record(1) + 52, 0x100);
  u32 drawn = 0;
  for (u32 n = 0; n < 16; ++n) {
    factor_tracks.clear();
    colour_tracks.clear();
    update();
    drawn += shown(0) ? 1 : 0;
    if (n == 0) {
      // Record 0 waits (its skip moves pass value 3 from -1 to 0), record 1 is active at phase 1.
      EXPECT_FALSE(shown(0));
      EXPECT_TRUE(shown(1));
      EXPECT_EQ(factor_tracks, (std::vector<std::array<u32, 2>>{{psp_load_u32(0x09CE82D8 + 4 * 4), 1}}));
      EXPECT_EQ(colour_tracks, (std::vector<std::array<u32, 2>>{{psp_load_u32(0x09CE8D68), 1}}));
      EXPECT_EQ(psp_load_u32(record(1) + 36), 0x11223344u);
      EXPECT_EQ(psp_load_float(SLOTS + 48 + 16), 5.0f);
      EXPECT_EQ(psp_load_u16(record(1) + 50), 0x100u);
    }
  }
  EXPECT_EQ(drawn, 12u);  // phases 1 to 12
  EXPECT_EQ(s16_at(record(0) + 44), 0);  // past its length it is only skipped
}

TEST_F(Class06UpdateTest, Variant6RecordsHoldUntilTheObjectLevel) {
  set_variant(6, 1);
  blocks(JOIN, AT_OBJECT, 6);
  psp_store_u8(OWNER + 488, 2);
  psp_store_u16(OWNER + 804, 1005);
  psp_store_u16(record(0) + 44, 2);
  psp_store_u8(OBJECT + 43, 1);
  update();
  EXPECT_EQ(s16_at(record(0) + 54), 0);  // held: the phase does not move
  EXPECT_FALSE(shown(0));
  psp_store_u8(OBJECT + 43, 2);
  for (u32 n = 0; n < 4; ++n) {
    update();
    EXPECT_TRUE(shown(0)) << n;
  }
  update();
  EXPECT_EQ(s16_at(record(0) + 44), 255);
  EXPECT_FALSE(shown(0));
}

TEST_F(Class06UpdateTest, Variant6LowRecordsRestartAfterFourteen) {
  set_variant(6, 1);
  blocks(JOIN, AT_OBJECT, 6);
  psp_store_u8(OWNER + 488, 2);
  psp_store_u16(OWNER + 804, 1005);
  u32 drawn = 0;
  for (u32 n = 0; n < 15; ++n) {
    update();
    drawn += shown(0) ? 1 : 0;
  }
  EXPECT_EQ(drawn, 15u);  // phases 1 to 14, then the restart's update still runs the block
  EXPECT_EQ(s16_at(record(0) + 54), -6);
  update();
  EXPECT_FALSE(shown(0));
}

TEST_F(Class06UpdateTest, Variant6ModeTwoRecordsRestartAfterTwelve) {
  set_variant(6, 1);
  blocks(JOIN, AT_OBJECT, 6);
  psp_store_u8(OWNER + 488, 2);
  psp_store_u16(OWNER + 804, 1005);
  psp_store_u16(record(0) + 60, 2);
  for (u32 n = 0; n < 13; ++n) update();
  EXPECT_EQ(s16_at(record(0) + 54), -6);
}

TEST_F(Class06UpdateTest, VariantsPastTheRecordTableGoStraightToTheJoin) {
  set_variant(14, 1);
  psp_store_u16(0x09CE8F30 + 2 * 14, 1000);
  psp_store_u32(0x09CF9B58 + 4 * 14, NOT_REACHED);  // the word after the 14-word table
  psp_store_u32(0x09CE8F50 + 4 * 14, RECORD_TABLE);
  psp_store_u16(RECORD_TABLE, 5);
  update();
  EXPECT_TRUE(shown(0));
  EXPECT_EQ(calls(NOT_REACHED), 0u);
}

TEST_F(Class06UpdateTest, AnEndingObjectStartsNoRecord) {
  set_variant(V, 1);
  blocks(FOLLOW, 0x09c63e68);
  psp_store_u8(OBJECT + 43, 255);
  update();
  EXPECT_EQ(s16_at(record(0) + 44), 255);
  EXPECT_FALSE(shown(0));
}

TEST_F(Class06UpdateTest, SwayPlacesAtPhaseOne) {
  set_variant(V, 2);
  blocks(JOIN, 0x09c64130);
  psp_store_u32(OBJECT + 12, 0);
  psp_store_u8(OBJECT + 43, 255);
  psp_store_u32(0x09CE8F50 + 4 * V, RECORD_TABLE);
  psp_store_u16(RECORD_TABLE, 30);
  psp_store_u16(RECORD_TABLE + 2, 30);
  psp_store_u16(record(0) + 44, 1);  // tested against the first record's state: placed
  psp_store_float(OBJECT + 16, 100.0f);
  next_random = 16 + 5;
  update();
  EXPECT_EQ(s16_at(record(0) + 44), 1);
  EXPECT_EQ(random_draws, 3u);
  EXPECT_EQ(psp_load_float(record(0) + 16), 105.0f);
  EXPECT_EQ(s16_at(record(1) + 44), 255);  // state 0 is tested against the ending object
}

TEST_F(Class06UpdateTest, SwayAcrossTheCameraRows) {
  set_variant(V, 1);
  blocks(JOIN, 0x09c64130);
  psp_store_u32(0x09CE8F50 + 4 * V, RECORD_TABLE);
  psp_store_u16(RECORD_TABLE, 30);
  for (u32 k = 0; k < 3; ++k) psp_store_float(CAMERA + 3200 + 20 * k, 1.0f);  // identity rows
  psp_store_u16(OBJECT + 56, 3);     // 4 after the lifetime step: a quarter of pi / 4 ... pi / 4
  psp_store_u16(OBJECT + 58, 0x0102);  // (2 + 15) across, (1 + 2) x 4 up
  psp_store_u16(record(0) + 54, 3);  // not phase 1: no placement
  update();
  EXPECT_NEAR(psp_load_float(SLOTS + 16), (0.70710678f - 0.5f) * 17.0f, 1e-4f);
  EXPECT_EQ(psp_load_float(SLOTS + 20), 0.5f * 12.0f);
  EXPECT_EQ(psp_load_float(SLOTS + 24), 0.0f);
}

TEST_F(Class06UpdateTest, Variant12DrawsTowardTheCamera) {
  fake_fn(eb::camera_get_position::address, [] {
    for (u32 c = 0; c < 16; c += 4) psp_store_u32(guest_regs.r[R_A1] + c, 0);
  });
  fake_fn(eb::camera_get_target::address, [] {
    for (u32 c = 0; c < 16; c += 4) psp_store_u32(guest_regs.r[R_A1] + c, 0);
    psp_store_float(guest_regs.r[R_A1] + 8, 100.0f);
  });
  set_variant(12, 2);
  blocks(FOLLOW, RISE, 12);
  psp_store_u16(RECORD_TABLE + 2, 25);
  psp_store_u16(record(1) + 44, 1);
  psp_store_u16(record(1) + 54, 5);
  psp_store_u32(OBJECT + 12, 0);
  psp_store_u32(0x09CE8F50 + 48, RECORD_TABLE);
  psp_store_u16(RECORD_TABLE, 25);
  psp_store_float(record(0) + 16, 10.0f);
  psp_store_float(record(0) + 24, 50.0f);
  psp_store_u16(record(0) + 54, 5);
  update();
  EXPECT_EQ(psp_load_float(record(0) + 20), 1.0f);  // size 1 x 25 / 25
  EXPECT_EQ(psp_load_float(SLOTS + 16), 10.0f);
  EXPECT_EQ(psp_load_float(SLOTS + 20), 1.0f);
  EXPECT_EQ(psp_load_float(SLOTS + 24), 10.0f);  // 40 toward the camera
  EXPECT_EQ(psp_load_float(record(1) + 20), 45.0f / 25.0f);
  EXPECT_EQ(psp_load_float(SLOTS + 48 + 24), -60.0f);
}

TEST_F(Class06UpdateTest, LevelBlockQueuesDirectly) {
  set_variant(V, 1);
  blocks(FOLLOW, LEVELS);
  psp_store_u32(0x09CE8F50 + 4 * V, RECORD_TABLE);
  psp_store_u16(RECORD_TABLE, 30);
  psp_store_u16(record(0) + 44, 1);
  psp_store_u16(record(0) + 54, 1);
  psp_store_u8(OBJECT + 42, 9);
  update();
  EXPECT_EQ(queued, (std::vector<u32>{SLOTS}));
  EXPECT_FALSE(shown(0));  // the draw hook must not queue it again
  EXPECT_EQ(psp_load_float(record(0) + 0), 2.0f * 1.5f / 30.0f);
  EXPECT_EQ(psp_load_float(SLOTS + 16), 9.0f);  // the object, at joint 9
  // Record state 2 follows joint 18 and takes tracks 18 and 53.
  passes(V, 0, 1, 0);
  psp_store_u16(record(0) + 44, 2);
  psp_store_u16(record(0) + 58, 1);
  update();
  EXPECT_EQ(joints.back(), 18u);
  EXPECT_EQ(factor_tracks.back()[0], psp_load_u32(0x09CE82D8 + 4 * 18));
  EXPECT_EQ(colour_tracks.back()[0], psp_load_u32(0x09CE8D68 + 4 * 53));
  EXPECT_TRUE(shown(0));
  // Record state 1 with the object state 2: tracks 17 and 52 at the object.
  psp_store_u16(record(0) + 44, 1);
  psp_store_u8(OBJECT + 43, 2);
  update();
  EXPECT_EQ(factor_tracks.back()[0], 0x08E00000u + 17);
  EXPECT_EQ(colour_tracks.back()[0], 0x08E10000u + 52);
  EXPECT_EQ(psp_load_float(record(0) + 16), 9.0f);
  // Record state 0 past phase 1: mode 1 takes colour track 50, mode 0 track 49.
  psp_store_u16(record(0) + 44, 0);
  for (u32 mode : {1u, 0u}) {
    psp_store_u16(record(0) + 60, mode);
    psp_store_float(record(0) + 16, -1.0f);
    update();
    EXPECT_EQ(psp_load_float(record(0) + 16), 9.0f);  // at the object
    EXPECT_EQ(factor_tracks.back()[0], 0x08E00000u + 15);
    EXPECT_EQ(colour_tracks.back()[0], 0x08E10000u + (mode == 1 ? 50 : 49));
  }
  // Record state 0 at phase 1: the scale start (two draws) takes the object state 2 as its mode,
  // and mode 2 follows joint 18 with tracks 16 and 51.
  psp_store_u16(record(0) + 44, 0);
  psp_store_u16(record(0) + 54, 0);
  psp_store_u8(OBJECT + 43, 2);
  joints.clear();
  random_draws = 0;
  update();
  EXPECT_EQ(random_draws, 2u);
  EXPECT_EQ(factor_tracks.back()[0], 0x08E00000u + 16);
  EXPECT_EQ(colour_tracks.back()[0], 0x08E10000u + 51);
  EXPECT_EQ(joints.back(), 18u);
}

TEST_F(Class06UpdateTest, Variant2PastItsLengthDelaysTheRecord) {
  set_variant(2, 1);
  blocks(FOLLOW, NOT_REACHED, 2);
  psp_store_u32(0x09CE8F50 + 8, RECORD_TABLE);
  psp_store_u16(RECORD_TABLE, 0);  // a step of 0: past its length at phase 1
  update();
  EXPECT_EQ(s16_at(record(0) + 54), -2);  // the respawn's delay: state 0 + 4 < 15
  EXPECT_FALSE(shown(0));
}

TEST_F(Class06UpdateTest, TracksRunOnAcrossRecordsAndTheChildBlockRaisesTheColourTrack) {
  set_variant(V, 2);
  blocks(CHILD_AT_10, AT_OBJECT);
  psp_store_u32(0x09CE8F50 + 4 * V, RECORD_TABLE);
  psp_store_u16(RECORD_TABLE, 12);
  psp_store_u16(RECORD_TABLE + 2, 12);
  passes(V, 3, 1, 2);
  psp_store_u8(OBJECT + 41, 2);  // level 2: the colour tracks start 3 x 2 further on
  psp_store_u16(record(0) + 58, 1);
  psp_store_u16(record(1) + 58, 1);
  update();
  // With a record table the pass values go on from one record to the next.
  EXPECT_EQ(factor_tracks, (std::vector<std::array<u32, 2>>{{0x08E00000u + 3, 1}, {0x08E00000u + 4, 1}}));
  EXPECT_EQ(colour_tracks, (std::vector<std::array<u32, 2>>{{0x08E10000u + 8, 1}, {0x08E10000u + 9, 1}}));
}

TEST_F(Class06UpdateTest, RecordsWithoutATableReloadTheirTracks) {
  set_variant(V, 2);
  blocks(JOIN, AT_OBJECT);
  passes(V, 3, 1, 2);
  psp_store_u16(record(0) + 58, 1);
  psp_store_u16(record(1) + 58, 1);
  update();
  EXPECT_EQ(factor_tracks, (std::vector<std::array<u32, 2>>{{0x08E00000u + 3, 1}, {0x08E00000u + 3, 1}}));
  EXPECT_EQ(colour_tracks, (std::vector<std::array<u32, 2>>{{0x08E10000u + 2, 1}, {0x08E10000u + 2, 1}}));
}

TEST_F(Class06UpdateTest, Variants3And13RiseBySizeOverTheStep) {
  for (u32 v : {3u, 13u}) {
    SCOPED_TRACE(v);
    set_variant(v, 2);
    blocks(FOLLOW, RISE, v);
    psp_store_u32(OBJECT + 12, 0);
    psp_store_u32(0x09CE8F50 + 4 * v, RECORD_TABLE);
    psp_store_u16(RECORD_TABLE, 25);
    psp_store_u16(RECORD_TABLE + 2, 25);
    psp_store_float(OBJECT + 60, 2.0f);
    for (u32 i = 0; i < 2; ++i) {
      psp_store_u16(record(i) + 44, i);
      psp_store_u16(record(i) + 54, 5);
      psp_store_float(record(i) + 20, 10.0f);
    }
    update();
    EXPECT_EQ(psp_load_float(record(0) + 20), 12.0f);  // state 0: 2 x 25 / 25
    EXPECT_EQ(psp_load_float(record(1) + 20), 14.0f);  // otherwise 2 x 50 / 25
    EXPECT_EQ(psp_load_float(SLOTS + 48 + 20), 14.0f);
  }
}

TEST_F(Class06UpdateTest, TrailTakesJointFivesHeightInTheListedActions) {
  fake_fn(eb::object_action0_in_17_27_58::address, [this] {
    EXPECT_EQ(reg(R_A0), OWNER);
    reg(R_V0) = 1;
  });
  fake_fn(eb::object_flag_word_get::address, [] { guest_regs.r[R_V0] = 0; });
  set_variant(7, 1);
  blocks(TRAIL, AT_OBJECT, 7);
  psp_store_u8(OBJECT + 42, 9);
  update();
  EXPECT_EQ(joints, (std::vector<u32>{9, 5, 2}));
  EXPECT_EQ(psp_load_float(OBJECT + 16), 9.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 20), 105.0f);  // joint 5's height
  EXPECT_EQ(psp_load_float(OBJECT + 24), 209.0f);
}

}  // namespace
