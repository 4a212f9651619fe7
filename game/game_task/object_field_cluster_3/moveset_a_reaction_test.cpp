/*
 * Runs the reaction resolver once per reaction kind and compares the calls it logs, its result in
 * v0 and the character fields it may change. The action change goes through a function table set
 * up here, into a logging fake. A row's frame is stored before resolve(), which resets the other
 * fields the checks read.
 */
#include "game/game_task/object_field_cluster_3/moveset_a_test_fixture.h"
#include "game_records/eboot/player_character.h"

class MovesetAReactionTest : public MovesetATest {
 protected:
  static constexpr u32 TABLE = 0x08A60000;
  static constexpr u32 CHANGE = 0x08A70000;
  void SetUp() override {
    fake_resolver = false;
    MovesetATest::SetUp();
    psp_store_u32(PC, TABLE);
    psp_store_u32(TABLE + 108, CHANGE);
    fake_fn(CHANGE, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("change " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " +
                    std::to_string(reg(R_A3)));
    });
  }
  void resolve(u8 kind, u32 keep) {
    // The values 5 and 6 are non-zero so that clearing +828 and +918 is visible, and +1130 starts
    // at 0 so that the rewind's 2 is.
    psp_store_u8(PC + 919, kind);
    psp_store_u8(PC + 828, 5);
    psp_store_u8(PC + 918, 6);
    psp_store_u8(PC + 1130, 0);
    psp_store_u32(PC + PLAYER_CHARACTER_MAIN_FLAGS, 0x801);
    psp_store_u16(PC + PLAYER_CHARACTER_MOTION_ID, 1406);
    // Junk in a2 and a3 proves that the zeros in "spawn 15 0 0" and "change 1 3 0" are set by the
    // resolver.
    reg(R_A2) = 0xDEAD0002;
    reg(R_A3) = 0xDEAD0003;
    run(0x09ba31e8, keep);
  }
};

TEST_F(MovesetAReactionTest, ByReactionKind) {
  struct Case {
    u8 kind;
    u32 keep;
    f32 frame;
    std::vector<std::string> want;
    u32 v0, flags;
    u8 cleared;  // 1: +828 and +918 cleared
    u8 rewound;
  };
  // The log prints a3 unsigned, so -1 appears as 4294967295. The frame is cut to 16 bits and
  // sign-extended: 39,998 - 65,536 = -25,538, printed as 4294941758.
  const Case CASES[] = {
      {0, 0, 10, {"spawn 15 0 0"}, 0, 0x801, 0, 0},
      {1, 0, 10, {"change 1 3 0"}, 0, 0x001, 1, 0},
      {1, 1, 10, {"change 1 3 0"}, 0, 0x801, 1, 0},
      {1, 2, 10, {"change 1 3 0"}, 0, 0x801, 1, 0},                   // any non-zero flag keeps
      {2, 0, 10.5f, {"motion 1406 0 8"}, 1, 0x801, 0, 2},              // 8.5 truncated
      {3, 0, 1.5f, {"motion 1406 0 0"}, 1, 0x801, 0, 2},               // -0.5 truncates to 0
      {2, 0, 0.5f, {"motion 1406 0 4294967295"}, 1, 0x801, 0, 2},      // -1.5: -1
      {2, 1, 40000.0f, {"motion 1406 0 4294941758"}, 1, 0x801, 0, 2},  // 39,998 = 0x9C3E: -25,538
      {4, 0, 10, {}, 0, 0x801, 0, 0},
      {255, 0, 10, {}, 0, 0x801, 0, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(::testing::Message() << int(c.kind) << " " << c.keep << " " << c.frame);
    psp_store_float(PC + 144, c.frame);
    resolve(c.kind, c.keep);
    EXPECT_EQ(log, c.want);
    EXPECT_EQ(reg(R_V0), c.v0);
    EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_MAIN_FLAGS), c.flags);
    EXPECT_EQ(psp_load_u8(PC + 828), c.cleared ? 0u : 5u);
    EXPECT_EQ(psp_load_u8(PC + 918), c.cleared ? 0u : 6u);
    // The kind byte is read but not consumed.
    EXPECT_EQ(psp_load_u8(PC + 919), c.kind);
    EXPECT_EQ(psp_load_u8(PC + 1130), c.rewound);
  }
}
