// The em83 motion-key tracks: the start by track set, and tracks B and C over a key list (the
// segment speeds, the frame step, the gate, frames 0 and 1, the end of the list and its fall).
#include <gtest/gtest.h>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em83.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em83/em83_monster.h"
#include "game_records/em83/globals.h"

namespace {

namespace em = game::em83;
namespace eb = game::eboot;

// Checks the start of the em83 motion-key tracks and the per-frame steps on one shared key list. A
// test hooks the list at KEYS into the B or C table under a track set; the step takes set and
// frame from the actor, finds the segment and writes one speed, the lift for B and the forward
// speed for C. The result in v0 is 0 while the list runs, and 2 from B or 4 from C once it has
// ended.
constexpr u32 MONSTER = 0x08C00000, KEYS = 0x08D00000;

class Em83TracksTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em83::kit_register_module);
    // Pairs of frame and value: the value climbs by 20 up to frame 10 and then holds until frame
    // 20. The last pair closes the list, so frame 25 lies past its end.
    const f32 keys[][2] = {{0, 0}, {10, 20}, {20, 20}, {0, 0}};
    for (u32 k = 0; k < 4; ++k) {
      psp_store_float(KEYS + 8 * k, keys[k][0]);
      psp_store_float(KEYS + 8 * k + 4, keys[k][1]);
    }
    psp_store_float(MONSTER + GAME_ACTOR_LAYER0_STEP, 1.0f);
  }
  u32 step(u32 address, u32 set, u32 frame) {
    psp_store_u8(MONSTER + EM83_MONSTER_TRACK_SET, set);
    psp_store_u16(MONSTER + EM83_MONSTER_TRACK_FRAME, frame);
    reg(R_A0) = MONSTER;
    reg(R_V0) = 0x55;  // a stale result: every path sets its own
    call(address);
    return reg(R_V0);
  }
};

TEST_F(Em83TracksTest, StartBySet) {
  struct Case {
    u32 set;
    u32 b, c;
    u32 frame;
  };
  // Sets 0 to 2 enable B and C from frame 0, and set 3 only B, from frame 38. Set 7 enables
  // neither and keeps the seeded frame 555, yet its number is stored and the velocity cleared.
  // 0x102 acts as set 2.
  const Case cases[] = {{0, 1, 1, 0}, {1, 1, 1, 0}, {2, 1, 1, 0}, {3, 1, 0, 38}, {7, 0, 0, 555}, {0x102, 1, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    u32 cleared = 0;
    fake_fn(eb::actor_clear_velocity_acceleration::address, [&cleared] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER);
      ++cleared;
    });
    for (u32 i = 0; i < 3; ++i) psp_store_u8(MONSTER + EM83_MONSTER_TRACK_ENABLE + i, 9);
    psp_store_u16(MONSTER + EM83_MONSTER_TRACK_FRAME, 555);
    reg(R_A0) = MONSTER;
    reg(R_A1) = c.set;
    call(em::em83_track_start::address);
    EXPECT_EQ(psp_load_u8(MONSTER + EM83_MONSTER_TRACK_ENABLE), 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + EM83_MONSTER_TRACK_ENABLE + 1), c.b);
    EXPECT_EQ(psp_load_u8(MONSTER + EM83_MONSTER_TRACK_ENABLE + 2), c.c);
    EXPECT_EQ(psp_load_u8(MONSTER + EM83_MONSTER_TRACK_SET), c.set & 0xFF);
    EXPECT_EQ(psp_load_u16(MONSTER + EM83_MONSTER_TRACK_FRAME), c.frame);
    EXPECT_EQ(cleared, 1u);
  }
}

TEST_F(Em83TracksTest, TrackAIsEmpty) {
  reg(R_V0) = 5;
  reg(R_A0) = MONSTER;
  call(em::em83_track_a_step::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(Em83TracksTest, SegmentSpeeds) {
  struct Case {
    u32 frame;
    f32 step;
    f32 speed;
  };
  // The speed is the value change per frame times the layer step: 20 / 10 * 0.5 = 1.0 in the
  // fourth case. A key's own frame belongs to the segment before it, so frame 10 still gives 2.0
  // and frame 11 gives 0.0.
  const Case cases[] = {{5, 1.0f, 2.0f}, {10, 1.0f, 2.0f}, {15, 1.0f, 0.0f}, {5, 0.5f, 1.0f}, {2, 2.0f, 4.0f},
                        {20, 1.0f, 0.0f}, {11, 1.0f, 0.0f}};
  psp_store_u32(EM83_TRACK_B_LISTS + 4 * 2, KEYS);
  psp_store_u32(EM83_TRACK_C_LISTS + 4 * 2, KEYS);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    psp_store_float(MONSTER + GAME_ACTOR_LAYER0_STEP, c.step);
    // With 99.0 in both fields, the check between the two calls shows that track B leaves the
    // forward speed alone.
    psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, 99.0f);
    psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, 99.0f);
    EXPECT_EQ(step(em::em83_track_b_step::address, 2, c.frame), 0u);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_LIFT_A), c.speed);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_FORWARD_SPEED), 99.0f);
    EXPECT_EQ(step(em::em83_track_c_step::address, 2, c.frame), 0u);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_FORWARD_SPEED), c.speed);
  }
}

TEST_F(Em83TracksTest, NoChangeAtFrames0And1OrWithTheGate) {
  psp_store_u32(EM83_TRACK_B_LISTS + 4 * 1, KEYS);
  psp_store_u32(EM83_TRACK_C_LISTS + 4 * 1, KEYS);
  struct Case {
    u32 frame, gate;
  };
  const Case cases[] = {{0, 0}, {1, 0}, {5, 1}, {5, 0x80}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    psp_store_u8(MONSTER + GAME_ACTOR_ANIMATION_GATE, c.gate);
    psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, 99.0f);
    psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, 99.0f);
    EXPECT_EQ(step(em::em83_track_b_step::address, 1, c.frame), 0u);
    EXPECT_EQ(step(em::em83_track_c_step::address, 1, c.frame), 0u);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_LIFT_A), 99.0f);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_FORWARD_SPEED), 99.0f);
  }
  psp_store_u8(MONSTER + GAME_ACTOR_ANIMATION_GATE, 0);
  // Read as unsigned, 65535 would lie past the list and return 2. The gate has to be cleared
  // first, because the last case left it at 0x80.
  EXPECT_EQ(step(em::em83_track_b_step::address, 1, 0xFFFF), 0u);  // frame -1: before key 1
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_LIFT_A), 2.0f);
}

TEST_F(Em83TracksTest, EndOfTheList) {
  psp_store_u32(EM83_TRACK_B_LISTS + 4 * 0, KEYS);
  psp_store_u32(EM83_TRACK_C_LISTS + 4 * 0, KEYS);
  struct Case {
    f32 before, after;
  };
  // Past the end, track B lowers the lift by 1.0 while it is above -50.0. The limit is tested
  // before the subtraction, so -49.5 still goes to -50.5, while -50.0 and -60.0 stay.
  const Case cases[] = {{-49.5f, -50.5f}, {-50.0f, -50.0f}, {3.0f, 2.0f}, {-60.0f, -60.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, c.before);
    psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, 7.0f);
    EXPECT_EQ(step(em::em83_track_b_step::address, 0, 25), 2u);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_LIFT_A), c.after);
    EXPECT_EQ(step(em::em83_track_c_step::address, 0, 25), 4u);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_FORWARD_SPEED), 7.0f);
  }
  psp_store_u32(MONSTER + GAME_ACTOR_LIFT_A, 0x7FC00000);  // not a number: left
  EXPECT_EQ(step(em::em83_track_b_step::address, 0, 25), 2u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_LIFT_A), 0x7FC00000u);
}

TEST_F(Em83TracksTest, SetWithoutAList) {
  psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, 3.0f);
  psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, 3.0f);
  // Frame 25 gives 2 or 4 on the shared list, so the 0 shows that a set without a list doesn't
  // count as ended.
  EXPECT_EQ(step(em::em83_track_b_step::address, 4, 25), 0u);
  EXPECT_EQ(step(em::em83_track_c_step::address, 4, 25), 0u);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_LIFT_A), 3.0f);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_FORWARD_SPEED), 3.0f);
}

TEST_F(Em83TracksTest, UnorderedKeyEndsTheSearch) {
  psp_store_u32(KEYS + 8, 0x7FC00000);  // key 1's frame not a number: the segment from key 0
  psp_store_u32(EM83_TRACK_B_LISTS, KEYS);
  psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, 3.0f);
  EXPECT_EQ(step(em::em83_track_b_step::address, 0, 15), 0u);
  // Frame 15 would normally fall in the second segment. Here the speed divides by a NaN length, so
  // the check is only that the old 3.0, bits 0x40400000, has been overwritten.
  EXPECT_NE(psp_load_u32(MONSTER + GAME_ACTOR_LIFT_A), 0x40400000u);
}

}  // namespace
