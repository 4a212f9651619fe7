// The em82 pitch step (modes, rate, tilt limits, 16-bit reduction, the aim at the target's height)
// and the action end with its one-in-ten follow-up.
#include <gtest/gtest.h>

#include <string>

#include "game/kit/guest_test.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em82/em82_monster.h"

namespace {

namespace em = game::em82;
namespace gt = game::game_task;

constexpr u32 MONSTER = 0x08C00000, VTABLE = 0x08C10000, CHANGE = 0x08C20000;

class Em82PitchFollowUpTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em82::kit_register_module);
    psp_store_u32(MONSTER, VTABLE);
    psp_store_u32(VTABLE + GAME_ACTOR_VT_ACTION_CHANGE, CHANGE);
    psp_store_u8(MONSTER + GAME_ACTOR_TARGET_PLAYER, 2);
    fake_fn(gt::target_slot_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 2u);
      EXPECT_EQ(reg(R_A3), 0u);
      // starts at the monster's position
      EXPECT_EQ(psp_load_float(reg(R_A2)), psp_load_float(MONSTER + GAME_ACTOR_POSITION));
      EXPECT_EQ(psp_load_float(reg(R_A2) + 8), psp_load_float(MONSTER + GAME_ACTOR_POSITION + 8));
      if (write_target) {
        psp_store_float(reg(R_A2), tx);
        psp_store_float(reg(R_A2) + 4, ty);
        psp_store_float(reg(R_A2) + 8, tz);
      }
      guest_regs.f[12] = 9999.0f;
      ++lookups;
    });
    fake_fn(em::em82_end_action::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 1);
      psp_store_u16(MONSTER + GAME_ACTOR_ACTION_SEED, 5);  // a new action's value
      note("done");
    });
    fake_fn(CHANGE, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 0u);
      note("C" + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," + std::to_string(reg(R_A3)));
    });
  }
  void note(const std::string& s) { log += (log.empty() ? "" : " ") + s; }
  u32 pitch_after(u32 mode, u32 pitch, u32 rate, f32 offset = 0.0f) {
    psp_store_u32(MONSTER + GAME_ACTOR_PITCH, pitch);
    psp_store_u32(MONSTER + EM82_MONSTER_TILT_DECAY_X, rate);
    reg(R_A0) = MONSTER;
    reg(R_A1) = mode;
    reg(R_S0) = 0x50;
    reg(R_S1) = 0x51;
    guest_regs.f[12] = offset;
    call(em::em82_pitch_toward_target::address);
    EXPECT_EQ(reg(R_S0), 0x50u);
    EXPECT_EQ(reg(R_S1), 0x51u);
    return psp_load_u32(MONSTER + GAME_ACTOR_PITCH);
  }
  std::string follow_up(u32 seed) {
    log.clear();
    psp_store_u16(MONSTER + GAME_ACTOR_ACTION_SEED, seed);
    reg(R_A0) = MONSTER;
    reg(R_S1) = 0x51;
    call(em::em82_action_done_or_follow_up::address);
    EXPECT_EQ(reg(R_S1), 0x51u);
    return log;
  }
  bool write_target = true;
  f32 tx = 0.0f, ty = 0.0f, tz = 0.0f;
  int lookups = 0;
  std::string log;
};

TEST_F(Em82PitchFollowUpTest, NoTargetLeavesThePitchWord) {
  psp_store_u8(MONSTER + GAME_ACTOR_TARGET_PLAYER, 255);
  EXPECT_EQ(pitch_after(2, 0x12345, 0x40), 0x12345u);
  EXPECT_EQ(pitch_after(1, 0x12345, 0x40), 0x12345u);
  EXPECT_EQ(pitch_after(0, 0x12345, 0x40), 0x12345u);
  EXPECT_EQ(lookups, 0);
}

TEST_F(Em82PitchFollowUpTest, LevelOut) {
  EXPECT_EQ(pitch_after(2, 0x0100, 0x40), 0x00C0u);
  EXPECT_EQ(pitch_after(2, 0xFF00, 0x40), 0xFF40u);
  EXPECT_EQ(pitch_after(2, 0x0030, 0x40), 0u);       // never past the wanted pitch
  EXPECT_EQ(pitch_after(2, 0xFFD0, 0x40), 0u);
  EXPECT_EQ(pitch_after(2, 0x10100, 0x40), 0x00C0u);  // reduced to 16 bits
  EXPECT_EQ(pitch_after(2, 0x10000, 0x40), 0x10000u);  // d = 0: untouched
  EXPECT_EQ(lookups, 0);
}

TEST_F(Em82PitchFollowUpTest, TiltLimits) {
  EXPECT_EQ(pitch_after(2, 0x3000, 0x40), 0x2FC0u);  // lowering below 0x3001
  EXPECT_EQ(pitch_after(2, 0x3001, 0x40), 0x3001u);  // refused
  EXPECT_EQ(pitch_after(2, 0x13001, 0x40), 0x2FC1u);  // the whole word compared: 0x13001 is past 0xD001
  EXPECT_EQ(pitch_after(2, 0xD000, 0x40), 0xD040u);  // raising from 0xD000
  EXPECT_EQ(pitch_after(2, 0xCFFF, 0x40), 0xCFFFu);  // refused
  EXPECT_EQ(pitch_after(1, 0xD001, 0x40), 0xD000u);  // lowering from 0xD001
  EXPECT_EQ(pitch_after(1, 0xD040, 0x40), 0xD000u);
  EXPECT_EQ(pitch_after(1, 0x2FF0, 0x40), 0x2FB0u);
  EXPECT_EQ(pitch_after(2, 0xFFFFFFF0u, 0x40), 0u);  // negative word: raising allowed
  EXPECT_EQ(pitch_after(2, 0x2FF0, 0x4000), 0u);      // one step carries it to the wanted pitch
  EXPECT_EQ(pitch_after(2, 0x18000, 0x40), 0x7FC0u);  // d = 0x8000 lowers
}

TEST_F(Em82PitchFollowUpTest, TiltUpStopsAtD000) {
  u32 pitch = 0;
  int steps = 0;
  while (true) {
    const u32 next = pitch_after(1, pitch, 0x40);
    if (next == pitch) break;
    if (steps == 0) { EXPECT_EQ(next, 0xFFC0u); }
    if (steps == 1) { EXPECT_EQ(next, 0xFF80u); }
    pitch = next;
    ++steps;
    ASSERT_LT(steps, 1000);
  }
  EXPECT_EQ(pitch, 0xD000u);
  EXPECT_EQ(steps, 0x3000 / 0x40);
}

TEST_F(Em82PitchFollowUpTest, FollowsTheTarget) {
  psp_store_float(MONSTER + GAME_ACTOR_POSITION, 10.0f);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION + 4, 20.0f);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION + 8, 30.0f);
  // level with the monster (the offset counted): wanted pitch 0
  tx = 110.0f;
  ty = -80.0f;
  tz = 30.0f;
  EXPECT_EQ(pitch_after(0, 0x0100, 0x40, 100.0f), 0x00C0u);
  EXPECT_EQ(lookups, 1);
  // the aim point above by as much as the distance: 45 degrees up, pitch -0x2000
  ty = 20.0f;
  const u32 up = pitch_after(0, 0, 0x8000, 100.0f);
  EXPECT_GE(up, 0xDFFFu);
  EXPECT_LE(up, 0xE001u);
  EXPECT_EQ(pitch_after(0, up, 0x40, 100.0f), up);  // reached: no change
  // below: the pitch grows positive
  ty = 20.0f;
  const u32 down = pitch_after(0, 0, 0x8000, -100.0f);
  EXPECT_GE(down, 0x1FFFu);
  EXPECT_LE(down, 0x2001u);
  EXPECT_EQ(pitch_after(0, 0, 0x40, -100.0f), 0x40u);
  // steeper than 45 degrees: the normalised pair keeps the ratio, atan(2) = 0x2D1C units
  ty = 20.0f;
  const u32 steep = pitch_after(0, 0, 0x8000, 200.0f);
  EXPECT_GE(steep, 0xD2E2u);
  EXPECT_LE(steep, 0xD2E6u);
  // far below (wanted about 0x3604): raising from 0x3000 is refused, from 0x2FFF it is made
  EXPECT_EQ(pitch_after(0, 0x3000, 0x40, -400.0f), 0x3000u);
  EXPECT_EQ(pitch_after(0, 0x2FFF, 0x40, -400.0f), 0x303Fu);
  // no target position written: the vector stays at the monster, level
  write_target = false;
  EXPECT_EQ(pitch_after(0, 0x0100, 0x40, 0.0f), 0x00C0u);
}

TEST_F(Em82PitchFollowUpTest, FollowUpOneInTen) {
  EXPECT_EQ(follow_up(9), "done C3,48,1");
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 0u);
  EXPECT_EQ(follow_up(109), "done C3,48,1");
  EXPECT_EQ(follow_up(0), "done C3,48,1");
  EXPECT_EQ(follow_up(10), "done");
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 1u);
  EXPECT_EQ(follow_up(65535), "done");  // remainder 35
  EXPECT_EQ(follow_up(210), "done");
}

}  // namespace
