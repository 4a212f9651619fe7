// The item action start (the aimed item 80 and its stick edge, the state byte's actions, the
// states that start nothing) and the refusal (its sound and the call mode's state change).
#include <gtest/gtest.h>

#include "game/game_task/object_fields/pc_log_test_fixture.h"

namespace {

namespace gt = game::game_task;

// SetUp stores this in the word at 0x08A62D8C, and the refusal test expects it back as the sound
// call's first argument.
constexpr u32 SOUND_MANAGER = 0x08D10000;

class PlayerItemActionStartTest : public PcLogTest {
 protected:
  void SetUp() override {
    PcLogTest::SetUp();
    psp_store_u32(0x08A62D8C, SOUND_MANAGER);
    logged(gt::cx_object_handler_call::address, "gated", {R_A0, R_A1, R_A2, R_A3});
    logged(gt::cx_object_set_800::address, "turn", {R_A0});
    logged(gt::cx_object_update::address, "free", {R_A0, R_A1, R_A2, R_A3});
    // Nine arguments are logged: eight in a0-a3 and t0-t3, the ninth in the word at the stack
    // pointer, which is +0 of the caller's frame.
    fake_fn(game::eboot::sound_effect_request::address, [this] {
      log.push_back("sound " + num(kit::reg(R_A0)) + " " + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)) + " " +
                    num(kit::reg(R_A3)) + " " + num(kit::reg(R_T0)) + " " + num(kit::reg(R_T1)) + " " +
                    num(kit::reg(R_T2)) + " " + num(kit::reg(R_T3)) + " " + num(psp_load_u32(kit::reg(R_SP))));
    });
  }
  // Presetting +1684 to 0x7777 lets a case that starts nothing be told from one that stores an
  // item.
  void start(u32 item, u32 state, u32 stick) {
    log.clear();
    psp_store_u16(PC + 1684, 0x7777);
    psp_store_u8(PC + 640, state);
    psp_store_u16(PC + 1182, stick);
    reg(R_A0) = PC;
    reg(R_A1) = item;
    run(gt::player_item_action_start::address);
  }
};

TEST_F(PlayerItemActionStartTest, ActionByItemStateAndStick) {
  struct Case {
    u32 item, state, stick;
    bool turns;
    u32 action;  // 0: none, +1684 kept
  };
  // Stick 84 and 85 are the two sides of the aim threshold. Item 80 in state 2 takes action 12
  // when aimed, since only state 1 picks 13, but at 84 it falls through to the plain state checks
  // and starts nothing. 0x10050 masks to 0x50, which is 80.
  const Case CASES[] = {
      {80, 0, 85, true, 12},   {80, 1, 85, true, 13},  {80, 2, 127, true, 12}, {80, 0, 84, false, 25},
      {80, 1, 84, false, 89},  {80, 2, 84, false, 0},  {43, 0, 127, false, 25}, {43, 1, 127, false, 89},
      {43, 2, 0, false, 0},    {89, 0xFF, 0, false, 0},
      {0x10050, 1, 100, true, 13},  // only the low 16 bits are the item
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.item << " " << c.state << " " << c.stick);
    start(c.item, c.state, c.stick);
    std::vector<std::string> expected;
    if (c.turns) expected.push_back("turn " + num(PC));
    if (c.action != 0) expected.push_back("gated " + num(PC) + " 0 " + num(c.action) + " 12");
    // Comparing the whole log also fixes the order: the turn has to come before the request.
    EXPECT_EQ(log, expected);
    EXPECT_EQ(psp_load_u16(PC + 1684), c.action != 0 ? (c.item & 0xFFFF) : 0x7777u);
  }
}

TEST_F(PlayerItemActionStartTest, RefusalSoundAndCallMode) {
  const std::string sound = "sound " + num(SOUND_MANAGER) + " 0 21 0 0 0 0 0 0";
  // Only the low byte of the mode counts: 0x101 gives 1 and returns to the free state, while 0x100
  // gives 0 and only plays the sound.
  for (u32 mode : {0u, 1u, 2u, 0x101u, 0x100u}) {
    SCOPED_TRACE(mode);
    log.clear();
    // The 32 is the size of the refusal's frame, so this word is its +0 slot; a change of frame
    // size must be followed here.
    psp_store_u32(STACK_TOP - 32, 0xFFFFFFFF);  // the sound's ninth word is written, not left over
    reg(R_A0) = PC;
    reg(R_A1) = mode;
    run(gt::player_item_refusal::address);
    std::vector<std::string> expected = {sound};
    if ((mode & 0xFF) == 1) expected.push_back("free " + num(PC) + " 0 4 0");
    EXPECT_EQ(log, expected);
  }
}

}  // namespace
