// The player's activity setter, the camera mode and left-shoulder queries and the kind-6
// equipment rating.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_task/object_fields/pc_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 PAIR_SET = 664, PAIR_NUMBER = 665, KIND = 488, ACTIVITY = 640, FLAGS_LO = 648, FLAGS_HI = 652;
constexpr u32 ACTION_FLAGS = 1040, PAD_HELD = 1152, PAD_WORD_3 = 1160, STATE_FLAGS = 1556, AILMENT_FLAGS = 4380;
constexpr u32 LSHOULDER_FRAMES = 1564, EQUIP_KIND = 1257, EQUIP_ID = 1258;

class PlayerActivityTest : public PcTest {
 protected:
  void SetUp() override {
    PcTest::SetUp();
    // The main executable's flag routines of the ModelObject: each call logged.
    fake_logged(eb::actor_flags_set::address, "set", [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      psp_store_u32(PC + FLAGS_LO, psp_load_u32(PC + FLAGS_LO) | kit::reg(R_A1));
    });
    fake_logged(eb::actor_flags_clear::address, "clear", [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      psp_store_u32(PC + FLAGS_LO, psp_load_u32(PC + FLAGS_LO) & ~kit::reg(R_A1));
    });
    fake_fn(eb::actor_byte_pair_equals::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      const bool same = psp_load_u8(PC + PAIR_SET) == (kit::reg(R_A1) & 0xFF) &&
                        psp_load_u8(PC + PAIR_NUMBER) == (kit::reg(R_A2) & 0xFF);
      kit::reg(R_V0) = same ? 0x101 : 0x100;  // only the low byte counts
    });
    fake_fn(eb::player_status_exempt::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      const u32 n = psp_load_u8(PC + PAIR_NUMBER);
      kit::reg(R_V0) = psp_load_u8(PC + PAIR_SET) == 0 && (n == 17 || n == 27 || n == 58) ? 1 : 0;
    });
    fake_fn(eb::player_down_event_test::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      kit::reg(R_V0) = down_event;
    });
    fake_fn(eb::actor_halfword1260_kind_check::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      kit::reg(R_V0) = kind_check;
    });
    fake_skills();
  }
  void pair(u32 set, u32 number) {
    psp_store_u8(PC + PAIR_SET, set);
    psp_store_u8(PC + PAIR_NUMBER, number);
  }
  s32 camera() {
    run(gt::player_camera_mode_query::address);
    return static_cast<s32>(reg(R_V0));
  }
  u32 rating(u32 index) {
    reg(R_A0) = PC;
    reg(R_A1) = index;
    run(gt::player_kind6_equip_rating::address);
    return reg(R_V0);
  }

  // The flag calls in call_log, each as "set n" or "clear n" (n its a1).
  std::vector<std::string> log() const {
    std::vector<std::string> out;
    for (const guest_call& c : call_log) {
      if (c.name == "set" || c.name == "clear") out.push_back(c.name + " " + std::to_string(c.arg(1)));
    }
    return out;
  }
  u32 down_event = 0, kind_check = 0;
};

TEST_F(PlayerActivityTest, TheSetterStoresTheActivityAndWritesEveryFlagInOrder) {
  struct Case {
    u32 a1, a2, a3, activity;
    std::vector<std::string> calls;
  } cases[] = {
      {0, 0, 0, 0, {"set 8", "clear 1", "clear 2"}},
      {0x8002, 0, 0, 2, {"clear 8", "clear 1", "clear 2"}},
      {0x8001, 1, 0, 1, {"clear 8", "set 1", "clear 2"}},
      {3, 0, 1, 0, {"set 8", "clear 1", "set 2"}},
      {0x102, 0x10000, 0x20000, 2, {"set 8", "clear 1", "clear 2"}},  // only the low 16 bits count
      {2, 0x8000, 0xFFFF1, 2, {"set 8", "set 1", "set 2"}},
      {0x7F01, 0, 0, 1, {"set 8", "clear 1", "clear 2"}},
  };
  for (const Case& c : cases) {
    call_log.clear();
    psp_store_u8(PC + ACTIVITY, 7);
    psp_store_u32(PC + FLAGS_LO, 0xF0);
    psp_store_u32(PC + FLAGS_HI, 0x55);
    reg(R_A0) = PC;
    reg(R_A1) = c.a1;
    reg(R_A2) = c.a2;
    reg(R_A3) = c.a3;
    run(gt::player_activity_and_flags_set::address);
    EXPECT_EQ(psp_load_u8(PC + ACTIVITY), c.activity) << std::hex << c.a1;
    EXPECT_EQ(log(), c.calls) << std::hex << c.a1 << " " << c.a2 << " " << c.a3;
    EXPECT_EQ(psp_load_u32(PC + FLAGS_HI), 0x55u);
  }
}

TEST_F(PlayerActivityTest, TheCameraModeOfTheHunterKinds) {
  psp_store_u32(PC + ACTION_FLAGS, 0x8);
  psp_store_u32(PC + STATE_FLAGS, 0x8000);
  struct Case {
    u32 kind, set, number;
    s32 mode;
  } cases[] = {
      {1, 0, 0, 1}, {5, 1, 0, 1}, {1, 1, 4, 1}, {5, 1, 5, 1}, {1, 1, 1, 1}, {1, 1, 2, 1},
      {1, 1, 3, 0}, {5, 0, 1, 0}, {1, 2, 0, 0}, {2, 0, 0, -1}, {0, 1, 1, -1}, {9, 1, 1, -1},
  };
  for (const Case& c : cases) {
    psp_store_u8(PC + KIND, c.kind);
    pair(c.set, c.number);
    reg(R_A0) = PC;
    EXPECT_EQ(camera(), c.mode) << c.kind << " (" << c.set << ", " << c.number << ")";
  }
  // Without bit 0x8000 of the state flags, or bit 0x8 of the action flags, there is no mode.
  psp_store_u8(PC + KIND, 1);
  pair(0, 0);
  psp_store_u32(PC + STATE_FLAGS, 0x7FFF);
  reg(R_A0) = PC;
  EXPECT_EQ(camera(), -1);
  psp_store_u32(PC + STATE_FLAGS, 0x8000);
  psp_store_u32(PC + ACTION_FLAGS, 0xFFFFFFF7);
  reg(R_A0) = PC;
  EXPECT_EQ(camera(), -1);
}

TEST_F(PlayerActivityTest, TheCameraModeOfKind10) {
  psp_store_u8(PC + KIND, 10);
  psp_store_u32(PC + ACTION_FLAGS, 0x8);
  psp_store_u32(PC + PAD_HELD, 0x200);
  const u32 listed[] = {1, 9, 11, 15, 19, 5, 7, 0, 14, 8, 10, 18};
  for (u32 n : listed) {
    pair(1, n);
    reg(R_A0) = PC;
    EXPECT_EQ(camera(), 1) << n;
  }
  struct Case {
    u32 set, number;
    s32 mode;
  } cases[] = {{0, 17, -1}, {0, 27, -1}, {0, 58, -1}, {0, 3, 0}, {1, 2, 0}, {1, 17, 0}, {0, 18, 0}};
  for (const Case& c : cases) {
    pair(c.set, c.number);
    reg(R_A0) = PC;
    EXPECT_EQ(camera(), c.mode) << "(" << c.set << ", " << c.number << ")";
  }
  // The right shoulder up, the ailment bit 0x8 or action set 6: no mode, whatever the pair.
  pair(1, 1);
  psp_store_u32(PC + PAD_HELD, 0xFFFFFDFF);
  reg(R_A0) = PC;
  EXPECT_EQ(camera(), -1);
  psp_store_u32(PC + PAD_HELD, 0x200);
  psp_store_u32(PC + AILMENT_FLAGS, 0x8);
  reg(R_A0) = PC;
  EXPECT_EQ(camera(), -1);
  psp_store_u32(PC + AILMENT_FLAGS, 0xFFFFFFF7);
  reg(R_A0) = PC;
  EXPECT_EQ(camera(), 1);
  pair(6, 1);
  reg(R_A0) = PC;
  EXPECT_EQ(camera(), -1);
  EXPECT_EQ(calls(eb::player_status_exempt::address), 7u);
}

TEST_F(PlayerActivityTest, TheLeftShoulderTap) {
  struct Case {
    s32 mode;
    u32 state_flags, down;
    u32 frames, pad;
    u32 tap;
  } cases[] = {
      {1, 0x8000, 0, 9, 0x100, 1},            // the GameState mode opens the gate
      {0, 0x7FFF, 0, 9, 0x100, 1},            // so does a clear bit 0x8000
      {0, 0x8000, 1, 0, 0x100, 1},            // or a down event
      {0, 0x8000, 0, 0, 0x100, 0},            // gate closed
      {2, 0x8000, 0x100, 0, 0x100, 1},        // the whole answer counts, not its low byte
      {-1, 0x8000, 0, 0, 0x100, 0},
      {1, 0, 0, 10, 0x100, 0},                // held ten frames: no longer a tap
      {1, 0, 0, 0xFFFFFFFF, 0x100, 1},        // the count is signed
      {1, 0, 0, 0x80000000, 0x100, 1},
      {1, 0, 0, 3, 0xFEFF, 0},                // the left shoulder is up
  };
  for (const Case& c : cases) {
    psp_store_u8(GAME_STATE + 0x6ADE5, static_cast<u8>(c.mode));
    psp_store_u32(PC + STATE_FLAGS, c.state_flags);
    psp_store_u32(PC + LSHOULDER_FRAMES, c.frames);
    psp_store_u32(PC + PAD_WORD_3, c.pad);
    down_event = c.down;
    reg(R_A0) = PC;
    run(gt::player_lshoulder_tap_test::address);
    EXPECT_EQ(reg(R_V0), c.tap) << c.mode << " " << std::hex << c.state_flags << " " << c.down << " " << c.frames;
  }
}

TEST_F(PlayerActivityTest, TheKind6EquipmentRating) {
  psp_store_u8(PC + EQUIP_KIND, 6);
  psp_store_u16(PC + EQUIP_ID, 3);
  struct Case {
    u32 base, record;
    std::vector<u32> skills;
    u32 kind_check, rating;
  } cases[] = {
      {12, 0, {217}, 0, 2},       // 12 - 1 = 11, the record not asked
      {11, 50, {217}, 1, 1},      // 10
      {9, 20, {}, 0, 0},          // clamped to 0
      {13, 2, {}, 0, 2},          // 11
      {13, 3, {}, 0, 1},          // 10
      {13, 2, {}, 1, 1},          // 10 with the kind check
      {13, 2, {}, 2, 2},          // only an answer of 1 counts
      {17, 0, {54, 53}, 0, 2},    // 13: with 54, 53 is not asked
      {16, 0, {54}, 1, 2},        // 11
      {15, 0, {54}, 1, 1},        // 10
      {13, 0, {53}, 0, 2},        // 11
      {12, 0, {53}, 0, 1},        // 10
      {10, 0, {53}, 1, 0},        // 7
      {9, 0, {}, 0, 1},
      {8, 0, {}, 0, 0},
      {255, 0, {}, 0, 2},         // an unsigned base
      {20, 200, {}, 0, 0},        // an unsigned record byte
  };
  for (const Case& c : cases) {
    psp_store_u8(RATING_BASE_TABLE + 2 * 0x41, c.base);
    psp_store_u8(RATING_BASE_TABLE + 2 * 0x41 + 1, 99);  // the entries' second bytes are not read
    psp_store_u8(EQUIP_KIND6_TABLE + 28 * 3 + 11, c.record);
    skills = {c.skills.begin(), c.skills.end()};
    kind_check = c.kind_check;
    EXPECT_EQ(rating(0x7741), c.rating) << c.base << " " << c.record;
  }
}

TEST_F(PlayerActivityTest, OnlyKind6EquipmentIsRated) {
  for (u32 kind : {0u, 5u, 7u, 255u}) {
    psp_store_u8(PC + EQUIP_KIND, kind);
    EXPECT_EQ(rating(0), 2u) << kind;
  }
  EXPECT_EQ(calls(eb::player_skill_list_contains::address), 0u);
}

}  // namespace
