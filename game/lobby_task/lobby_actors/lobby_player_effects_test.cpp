// The lobby player character's motion effects: motion 250's burst and pieces, its frame-446 and
// frame-360 effects, motions 1415 and 1418, and the hand-over to the main executable's step.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "game/lobby_task/lobby_actors/lobby_actors_test_fixture.h"
#include "kit_gen/game_sub.h"
#include "game_records/lobby_task/globals.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// These tests run the guest routine lobby_player_motion_effects against fakes of the functions it
// calls and check which effects it starts for a given motion code and frame. SetUp seeds guest
// memory and installs the fakes, which check fixed arguments as calls arrive and append a short
// text to order. Each test sets the answers of the fakes through fields such as window_hit,
// reached and draws, then calls effects() and compares order, pieces and window_frames. The random
// draws are scripted, so the expected positions can be worked out by hand.
constexpr u32 OBJECTS = 0x08E20000;
constexpr u32 AREAS = 0x08E21000;

// One spawn_class21 call with its four vectors copied out of guest memory, because the call itself
// passes only their addresses.
struct Piece {
  u32 part;
  std::array<f32, 4> position, rotation, scale, spin;
};

class LobbyEffectsTest : public LobbyActorsTest {
 protected:
  std::vector<std::string> order;
  std::vector<Piece> pieces;
  // effects() does not clear this list, so it grows across runs within one test; order, pieces and
  // window_frames start empty on each run.
  std::vector<std::array<f32, 4>> class02_at;  // the positions spawn_class02_at was handed
  // Values random16 hands out, front first. A test must queue them in exactly the order the
  // routine draws them.
  std::deque<u32> draws;
  std::vector<f32> window_frames;
  // Left at 0 it matches none of the frames these tests see asked (36, 50, 98, 198, 446), so every
  // window test answers no.
  u32 window_hit = 0;  // frame that the window test answers 1 for
  u32 reached = 0, matches = 1;
  void SetUp() override {
    LobbyActorsTest::SetUp();
    psp_store_u32(0x09D19760, OBJECTS);
    psp_store_u32(0x09A4F060, AREAS);
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], LOCAL + 128);
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      window_frames.push_back(guest_regs.f[12]);
      guest_regs.r[R_V0] = static_cast<u32>(guest_regs.f[12]) == window_hit;
    });
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(guest_regs.f[12], 360.0f);
      guest_regs.r[R_V0] = reached;
    });
    fake_fn(eb::actor_id666_matches_record::address, [this] { guest_regs.r[R_V0] = matches; });
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], WORK_AREA);
      EXPECT_EQ(guest_regs.r[R_A1], 1u);
      // A draw beyond the script fails here and leaves v0 unset, which points to a changed number
      // of draws.
      ASSERT_FALSE(draws.empty());
      guest_regs.r[R_V0] = draws.front();
      draws.pop_front();
    });
    fake_fn(gs::spawn_class02_at::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A1], 7u);
      // Only the low half of the word at LOCAL + 500 is expected: SetUp stores 0x12345 there, so
      // 0x2345 arrives.
      EXPECT_EQ(guest_regs.r[R_A2], 0x2345u);
      const u32 at = guest_regs.r[R_A0];
      class02_at.push_back({f(at), f(at + 4), f(at + 8), f(at + 12)});
      order.push_back("class02 " + std::to_string(f(guest_regs.r[R_A0])) + " " + std::to_string(f(guest_regs.r[R_A0] + 8)));
    });
    fake_fn(eb::area_rec_create_j::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], AREAS);
      EXPECT_EQ(guest_regs.r[R_A1], 4u);
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      EXPECT_EQ(guest_regs.r[R_A3], BURST_RECORD);
      EXPECT_EQ(guest_regs.f[12], 0.6f);
      order.push_back("area");
    });
    fake_fn(gs::spawn_class21::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], 4173u);
      EXPECT_EQ(guest_regs.r[R_A1], OBJECTS + 0x19040);
      EXPECT_EQ(guest_regs.r[R_A2], OBJECTS + 0x19460);
      EXPECT_EQ(guest_regs.r[R_T0], 13u);
      // The first eight arguments come in a0..a3 and t0..t3; the remaining four lie on the guest
      // stack from sp, the spin vector's address being the one at sp + 4.
      const u32 sp = guest_regs.r[R_SP];
      EXPECT_EQ(psp_load_u32(sp), 0x09b07bc0u);
      EXPECT_EQ(psp_load_u32(sp + 8), 0x09b07be8u);
      EXPECT_EQ(psp_load_u32(sp + 12), 0x09b07c20u);
      Piece p{guest_regs.r[R_A3], {}, {}, {}, {}};
      for (u32 i = 0; i < 4; ++i) {
        p.position[i] = f(guest_regs.r[R_T1] + 4 * i);
        p.rotation[i] = f(guest_regs.r[R_T2] + 4 * i);
        p.scale[i] = f(guest_regs.r[R_T3] + 4 * i);
        p.spin[i] = f(psp_load_u32(sp + 4) + 4 * i);
      }
      pieces.push_back(p);
      order.push_back("piece");
    });
    fake_fn(gs::spawn_class0d_at_entity::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], LOCAL);
      EXPECT_EQ(guest_regs.r[R_A1], 18u);
      EXPECT_EQ(guest_regs.r[R_A3], 0u);
      order.push_back("class0d " + std::to_string(guest_regs.r[R_A2]) + " " + std::to_string(guest_regs.r[R_T0]) + " " +
                      std::to_string(guest_regs.f[12]));
    });
    fake_fn(gs::spawn_class06_at_joint::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], LOCAL);
      EXPECT_EQ(guest_regs.r[R_A1], 2u);
      EXPECT_EQ(guest_regs.r[R_A2], 15u);
      EXPECT_EQ(guest_regs.r[R_A3], 18u);
      EXPECT_EQ(guest_regs.r[R_T0], 0x09b07c50u);
      EXPECT_EQ(guest_regs.f[12], 0.8f);
      order.push_back("class06");
    });
    fake_fn(gs::player_motion_effects::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], LOCAL);
      order.push_back("main");
    });
    psp_store_u32(LOCAL + 500, 0x12345);
    // The burst centre becomes (10, 20, 30, 40). The three floats after it scale the random spread
    // per axis: the divisor is 8 times the value, truncated, and 4 times the value is subtracted
    // to centre the result.
    for (u32 i = 0; i < 4; ++i) psp_store_float(BURST_RECORD + 4 * i, 10.0f * (i + 1));
    psp_store_float(BURST_RECORD + 16, 2.0f);   // spread x: 16
    psp_store_float(BURST_RECORD + 20, 0.1f);   // spread y: 0.8 truncates to 0
    // Spread z: the divisor is 40 and 20 is subtracted.
    psp_store_float(BURST_RECORD + 24, 5.0f);
  }
  void effects(u32 code) {
    order.clear();
    pieces.clear();
    window_frames.clear();
    psp_store_u16(LOCAL + 1668, code);
    reg(R_A0) = LOCAL;
    // Junk in a1 and a3 makes a call that forgot to set them fail the exact argument checks in the
    // fakes.
    reg(R_A1) = 0xA1A1;
    reg(R_A3) = 0xA3A3;
    // The routine must give f20..f30 back unchanged, so each gets its own value here and is
    // compared after the run.
    for (u32 i = 20; i < 31; ++i) guest_regs.f[i] = 100.0f + i;
    run(lt::lobby_player_motion_effects::address);
    for (u32 i = 20; i < 31; ++i) EXPECT_EQ(guest_regs.f[i], 100.0f + i);
  }
};

TEST_F(LobbyEffectsTest, OtherCodesOnlyHandOver) {
  effects(5);
  EXPECT_EQ(order, (std::vector<std::string>{"main"}));
  EXPECT_TRUE(window_frames.empty());
}

TEST_F(LobbyEffectsTest, BurstAtFrame98Or198) {
  // n = 7 + 5 % 3 = 9 area records; m = 5 + (3 & 1) = 6 pieces, seven draws each
  draws = {5, 3};
  for (int i = 0; i < 6; ++i) {
    // Within a piece the second draw feeds y, the third x, the fourth the rotation, the fifth z,
    // the sixth the scale and the last picks the part.
    for (u32 d : {0xFFFFu, 7u, 21u, 0x4000u, 25u, 49u, static_cast<u32>(i)}) draws.push_back(d);
  }
  // Frame 98 answers no and 198 yes, so the burst comes from the second question.
  window_hit = 198;
  effects(250);
  EXPECT_TRUE(draws.empty());
  // One class02 effect, nine area records, six pieces and the hand-over make 17 entries: areas at
  // 1 to 9, pieces at 10 to 15, main at 16.
  ASSERT_EQ(order.size(), 1u + 9 + 6 + 1);
  EXPECT_EQ(order[0], "class02 10.000000 30.000000");
  EXPECT_EQ(order[1], "area");
  EXPECT_EQ(order[10], "piece");
  EXPECT_EQ(order.back(), "main");
  ASSERT_EQ(pieces.size(), 6u);
  const Piece& p = pieces[0];
  EXPECT_EQ(p.position[0], 10.0f + 5.0f - 8.0f);  // 21 % 16, 4 x 2.0
  EXPECT_EQ(p.position[1], 20.0f + 7.0f - 0.4f);  // a zero divisor leaves 7
  // 25 % 40 is 25, less 4 x 5.0, which leaves 5.
  EXPECT_EQ(p.position[2], 30.0f + 5.0f);
  EXPECT_EQ(p.position[3], 0.0f);
  // 0x4000 is a quarter of 65536, so the angle is 90 degrees, turned into about 1.5708 radians.
  // The factors stay in this order because the comparison is exact and float rounding depends on
  // it.
  EXPECT_EQ(p.rotation[2], 16384.0f * 360.0f / 65536.0f / 360.0f * 6.2831855f);
  EXPECT_EQ(p.spin[2], 1.0f * 0.1f * 360.0f / 65536.0f / 360.0f * 6.2831855f);
  EXPECT_EQ(p.scale[0], 1.0f + 49.0f * 0.01f);
  EXPECT_EQ(p.scale[3], 0.0f);
  // The last draw of each piece is its index, so 0 gives part 94 and 1 gives part 72.
  EXPECT_EQ(pieces[0].part, 94u);
  EXPECT_EQ(pieces[1].part, 72u);
  EXPECT_EQ(window_frames, (std::vector<f32>{98.0f, 198.0f, 446.0f}));
}

TEST_F(LobbyEffectsTest, OneBurstWhenBothFramesAreCrossed) {
  // Zero draws give the smallest burst: 7 area records and 5 pieces.
  draws = {0, 0};
  for (int i = 0; i < 5; ++i) {
    for (int d = 0; d < 7; ++d) draws.push_back(0);
  }
  window_hit = 98;
  effects(250);
  EXPECT_EQ(window_frames, (std::vector<f32>{98.0f, 446.0f}));  // 198 not asked
  EXPECT_EQ(pieces.size(), 5u);
}

TEST_F(LobbyEffectsTest, Frame446AndTheRepeatedFrame360Effect) {
  window_hit = 446;
  reached = 0;
  // No draws are queued, so a burst started by mistake would also fail in the random16 fake.
  effects(250);
  EXPECT_EQ(order, (std::vector<std::string>{"class0d 21 " + std::to_string(0x09b07c40) + " 0.500000", "main"}));
  window_hit = 0;
  reached = 1;
  for (u32 counter : {0u, 8u, 32u, 40u, 1u, 16u, 4u}) {
    psp_store_u16(GAME_STATE + 28, counter);
    effects(250);
    // The mask tests bits 0, 1, 2 and 4 but not bit 3, so the effect repeats at counts 0 and 8 of
    // every 32: 40 is 32 + 8 and passes, while 16 and 4 do not.
    const bool repeats = (counter & 0x17) == 0;
    const std::vector<std::string> expected = repeats ? std::vector<std::string>{"class06", "main"}
                                                      : std::vector<std::string>{"main"};
    EXPECT_EQ(order, expected) << counter;
  }
}

TEST_F(LobbyEffectsTest, Motions1415And1418) {
  // The direction at +48 is (0.5, 0, 0.25) and the position at +512 is (1, 3, 2), so 120 units
  // ahead gives x = 1 + 60 = 61 and z = 2 + 30 = 32.
  psp_store_float(LOCAL + 48, 0.5f);
  psp_store_float(LOCAL + 52, 0.0f);
  psp_store_float(LOCAL + 56, 0.25f);
  psp_store_float(LOCAL + 512, 1.0f);
  psp_store_float(LOCAL + 520, 2.0f);
  psp_store_float(LOCAL + 516, 3.0f);
  psp_store_float(LOCAL + 524, 1.0f);
  window_hit = 50;
  effects(1415);
  EXPECT_EQ(order, (std::vector<std::string>{"class02 61.000000 32.000000", "main"}));
  ASSERT_EQ(class02_at.size(), 1u);
  EXPECT_EQ(class02_at[0], (std::array<f32, 4>{61.0f, 3.0f, 32.0f, 1.0f}));  // 120 ahead, the character's w
  // The frame window still answers yes, so the failed record match alone must stop the effect.
  matches = 0;
  effects(1415);
  EXPECT_EQ(order, (std::vector<std::string>{"main"}));
  window_hit = 36;
  // matches is still 0 here, which shows that motion 1418 does not depend on the record match.
  effects(1418);
  EXPECT_EQ(order, (std::vector<std::string>{"class0d 24 0 0.300000", "main"}));
  window_hit = 0;
  effects(1418);
  EXPECT_EQ(order, (std::vector<std::string>{"main"}));
}

}  // namespace
