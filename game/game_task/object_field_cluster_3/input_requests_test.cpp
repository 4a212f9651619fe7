/*
 * Runs the three request bodies on a character in emulated memory, with the functions they call
 * replaced by fakes. Each fake appends its name and arguments to one ordered log, so a case checks
 * which request was made, its arguments, and that the reset came before it. Inputs go in as raw
 * fields of the character, and results come back through the log, the word at +4380 and, for the
 * kind-9 step, v0.
 */
#include "game/game_task/player_actions/player_actions_test_fixture.h"

namespace gt = game::game_task;

namespace {

using Lines = std::vector<std::string>;

class InputRequestsTest : public PlayerActionTest {
 protected:
  void SetUp() override {
    PlayerActionTest::SetUp();
    pc_logged(gt::object_reset_4372_and_flag::address, "reset_4372", {});
    fake_fn(gt::player_stick_direction_test::address, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("stick " + num(reg(R_A1)));
      // Read when the fake runs, so a case can set the member just before its tick. The whole word
      // is returned, which lets 0x100 show that the caller masks the answer to its low byte.
      reg(R_V0) = stick;
    });
    fake_fn(gt::player_followup_request::address, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("followup " + num(reg(R_A1)) + " " + num(reg(R_A2)));
    });
    // The action request checks that it is asked for this character.
    fake_fn(VT_FN + 108 * 0x10, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("action " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " + num(reg(R_A3)));
      // The kind-9 step has to load v0 with 1 after the request; if it passed this value through,
      // its result check would fail.
      reg(R_V0) = 0xDEAD0002;  // the request's answer is not the caller's
    });
  }
  void input(u32 command, u32 pressed, u32 counter) {
    psp_store_u32(PC + 4384, command);
    psp_store_u32(PC + 1156, pressed);
    psp_store_u16(PC + 1370, counter);
    // Bit 0x800 starts set among other set bits: 0xFFFF & ~0x800 = 0xF7FF, so the later check also
    // catches a clear that touches its neighbours.
    psp_store_u32(PC + 4380, 0xFFFF);
  }
  u32 quest() const { return psp_load_u32(PC + 4380); }

  u32 stick = 0;
};

TEST_F(InputRequestsTest, NeutralAttackByCommand) {
  struct Case {
    // alternative drives bit 0x10 of +1040, which the neutral choice does not read; varying it
    // must leave the expected lines unchanged.
    u32 command, pressed, counter, stick, alternative;
    Lines expected;
  };
  const Case cases[] = {
      {3, 0x4000, 80, 0, 0, {"reset_4372", "followup 2 0"}},  // cross not looked at
      {3, 0, 0, 0, 1, {"reset_4372", "followup 2 0"}},
      {2, 0x4000, 80, 1, 1, {"reset_4372", "action 1 0 4"}},  // whatever stick and bit 0x10
      {1, 0, 0, 0, 0, {"reset_4372", "stick 0x800000", "followup 0 0"}},
      {1, 0, 0, 0x100, 0, {"reset_4372", "stick 0x800000", "followup 0 0"}},  // only the low byte
      {1, 0, 0, 0x1, 0, {"reset_4372", "stick 0x800000", "followup 1 0"}},
      {0, 0x4000, 75, 0, 0, {"reset_4372", "action 0 28 4"}},  // the evade
      {0, 0x4000, 74, 0, 0, {"reset_4372"}},
      {0, 0x4000, 0x8000, 0, 0, {"reset_4372"}},                // -32768: signed
      {0, 0xBFFF, 300, 0, 0, {"reset_4372"}},                   // no cross
      {0x103, 0x4000, 75, 0, 0, {"reset_4372", "action 0 28 4"}},  // the whole word: no command
      {4, 0, 75, 0, 0, {"reset_4372"}},
  };
  for (const Case& c : cases) {
    input(c.command, c.pressed, c.counter);
    psp_store_u32(PC + 1040, c.alternative ? 0x10 : 0);
    stick = c.stick;
    tick(gt::player_neutral_attack_select::address);
    // The expected lines cover a single run, so the log has to be empty when each tick begins.
    EXPECT_EQ(log, c.expected) << c.command << " " << c.counter;
    EXPECT_EQ(quest(), 0xF7FFu);
  }
}

TEST_F(InputRequestsTest, RequestOf4Or18ByTheFlag) {
  // 0x100 has a zero low byte yet gives 18, because the flag is compared as a whole word.
  for (const auto& [flag, number] : {std::pair{0u, 4u}, {1u, 18u}, {0x100u, 18u}, {0xFFFFFFFFu, 18u}}) {
    psp_store_u32(PC + 4380, 0x801);
    tick(gt::player_request_action_4_or_18::address, flag);
    EXPECT_EQ(log, (Lines{"reset_4372", "action 1 " + std::to_string(number) + " 4"})) << flag;
    EXPECT_EQ(quest(), 0x1u);
  }
}

TEST_F(InputRequestsTest, Kind9CommandStep) {
  struct Case {
    u32 command, cooldown, shots, capacity, result;
    Lines expected;
  };
  const Case cases[] = {
      {3, 0, 0, 0, 1, {"reset_4372", "action 1 3 12"}},
      {3, 1, 0, 0, 1, {"reset_4372", "action 1 19 12"}},
      {3, 0xFFFF, 0, 0, 1, {"reset_4372", "action 1 19 12"}},  // negative counts as set
      {2, 5, 0, 0, 1, {"reset_4372", "action 1 2 12"}},
      {1, 0, 2, 3, 1, {"reset_4372", "action 1 5 12"}},
      {1, 0, 3, 3, 0, {"reset_4372"}},  // full
      {1, 0, 0x80, 0x7F, 0, {"reset_4372"}},  // unsigned bytes
      {1, 0, 0x7F, 0x80, 1, {"reset_4372", "action 1 5 12"}},
      {0, 0, 0, 3, 0, {"reset_4372"}},
      {0x102, 0, 0, 3, 0, {"reset_4372"}},  // the whole word
  };
  for (const Case& c : cases) {
    // Pressed buttons and counter stay 0 since this step decides without them.
    input(c.command, 0, 0);
    psp_store_u16(PC + 1650, c.cooldown);
    psp_store_u8(PC + 1660, c.shots);
    psp_store_u8(PC + 1661, c.capacity);
    tick(gt::player_kind9_command_action::address);
    EXPECT_EQ(log, c.expected) << c.command << " " << c.shots;
    // With command 1 and 3 of 3, 3 < 3 fails, so nothing is requested and v0 is 0.
    EXPECT_EQ(reg(R_V0), c.result) << c.command << " " << c.shots;
    EXPECT_EQ(quest(), 0xF7FFu);
  }
}

}  // namespace
