/*
 * Checks which action the two start routines of move set A request, and how they treat the attack
 * mark. The set number lookup, the modifier reset and the action change are faked; the last two
 * log their calls, so the order of reset and start is compared too.
 */
#include "game/game_task/object_field_cluster_3/moveset_a_test_fixture.h"
#include "game_records/eboot/player_character.h"

class MovesetAStartTest : public MovesetATest {
 protected:
  static constexpr u32 TABLE = 0x08A60000;
  static constexpr u32 CHANGE = 0x08A70000;
  static constexpr u32 SET_NUMBER = 0x09ba2d28;
  static constexpr u32 RESET_MODIFIERS = 0x09a8bb90;
  // The fake reads this at call time, so a test can change the answer between calls.
  u32 set_number = 0;
  void SetUp() override {
    MovesetATest::SetUp();
    psp_store_u32(PC, TABLE);
    psp_store_u32(TABLE + 108, CHANGE);
    fake_fn(CHANGE, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("change " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " +
                    std::to_string(reg(R_A3)));
    });
    fake_fn(SET_NUMBER, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      reg(R_V0) = set_number;
    });
    fake_fn(RESET_MODIFIERS, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("reset");
    });
  }
};

TEST_F(MovesetAStartTest, FromCommandOrButtons) {
  struct Case {
    const char* what;
    u32 set, pressed;
    u16 stamina;
    std::string started;
  };
  // The set number is tested first, then the attack button, then the evade. Set 0x102 counts as 2
  // after the mask with 0xFF, while 3 matches no set and falls through to the buttons. Stamina
  // 0x8000 is sign-extended to -32768 and so fails the minimum of 75.
  const Case CASES[] = {
      {"set 4 wins over the button", 4, 0x4001, 100, "change 1 19 4"},
      {"set 2", 0x102, 0, 0, "change 1 1 4"},  // only the low byte counts
      {"set 1", 1, 0x1, 0, "change 1 0 4"},
      {"set 3: by the buttons", 3, 0x4001, 0, "change 1 4 4"},
      {"no command, attack button", 0, 0x1, 0, "change 1 4 4"},
      {"evade with stamina 75", 0, 0x4000, 75, "change 0 28 4"},
      {"evade with stamina 74", 0, 0x4000, 74, ""},
      {"evade with a negative stamina", 0, 0x4000, 0x8000, ""},
      {"nothing pressed", 0, 0x2, 500, ""},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    // These tests call enter directly, which does not clear the log as run does.
    log.clear();
    set_number = c.set;
    psp_store_u32(PC + 1156, c.pressed);
    psp_store_u16(PC + 1370, c.stamina);
    // Neighbouring bits are set along with the mark 0x800, so clearing more than the mark would
    // show: 0x1801 becomes 0x1001.
    psp_store_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS, 0x1801);
    reg(R_A0) = PC;
    enter(0x09ba2c10);
    std::vector<std::string> want = {"reset"};
    if (!c.started.empty()) want.push_back(c.started);
    EXPECT_EQ(log, want);
    EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS), 0x1001u);  // the attack mark cleared
  }
}

TEST_F(MovesetAStartTest, MarkedActionStarts20) {
  // A set number of 4 would start action 19 if it were looked up; the marked start must ignore it.
  set_number = 4;
  psp_store_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS, 0x1);
  reg(R_A0) = PC;
  enter(0x09ba30b0);
  EXPECT_EQ(log, (std::vector<std::string>{"reset", "change 1 20 4"}));
  EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS), 0x801u);
  EXPECT_EQ(calls(SET_NUMBER), 0u);
}
