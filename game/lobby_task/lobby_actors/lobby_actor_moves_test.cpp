// The behaviours' shared routines: the set-7 move, the tally, the hold mark, the fade-in, the
// motion-427 keeper, the control step with its turn, and the remote characters' steering.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "game/lobby_task/lobby_actors/lobby_actors_test_fixture.h"
#include "kit_gen/game_sub.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

constexpr u32 VECTOR = 0x08E90000;

// Holds the fakes shared by the tests below. The two callees are replaced by recorders, so a
// routine under test never reaches the class's virtual request, and bit 4 of +1040 is not set
// behind its back.
class LobbyActorMovesTest : public LobbyActorsTest {
 protected:
  std::vector<std::array<u32, 4>> marks;
  std::vector<std::array<u32, 3>> codes;  // a1..a3 of actor_layer_motion_code_set
  void SetUp() override {
    LobbyActorsTest::SetUp();
    fake_fn(lt::obj_vcall27_mark::address, [this] {
      marks.push_back({guest_regs.r[R_A0], guest_regs.r[R_A1], guest_regs.r[R_A2], guest_regs.r[R_A3]});
    });
    fake_fn(eb::actor_layer_motion_code_set::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], LOCAL);
      codes.push_back({guest_regs.r[R_A1], guest_regs.r[R_A2], guest_regs.r[R_A3]});
    });
  }
  // Sets a0 alone; a1 to a3 keep whatever an earlier call left, so this suits routines whose one
  // argument is the character. It goes through run, which also checks that ra was restored.
  void one(u32 address, u32 c = LOCAL) {
    reg(R_A0) = c;
    run(address);
  }
};

TEST_F(LobbyActorMovesTest, MoveAndEnterSet7) {
  std::vector<int> order;
  // The fakes check memory at the moment of the call, which pins the order: the vector is already
  // at +1616 when the glide starts, and bit 4 of +1040 is still clear when the second call is
  // made.
  fake_fn(eb::actor_glide_start::address, [&order] {
    EXPECT_EQ(guest_regs.r[R_A0], LOCAL);
    EXPECT_EQ(guest_regs.r[R_A1], 20u);
    EXPECT_EQ(f(LOCAL + 1616), 7.0f);
    order.push_back(1);
  });
  fake_fn(lt::gs_mark_then_vcall27::address, [&order] {
    EXPECT_EQ(guest_regs.r[R_A0], LOCAL);
    EXPECT_EQ(guest_regs.r[R_A1], 0u);
    EXPECT_EQ(psp_load_u32(LOCAL + 1040) & 4, 0u);
    order.push_back(2);
  });
  // Writes 7, 8, 9, 10 from the aligned address. The pointer passed in is 8 bytes further on, so a
  // load that honoured it would put 9 first at +1616 instead of 7.
  for (u32 i = 0; i < 4; ++i) psp_store_float(VECTOR + 4 * i, 7.0f + i);
  psp_store_u32(LOCAL + 1040, 0x10);
  reg(R_A0) = LOCAL;
  reg(R_A1) = VECTOR + 8;  // taken rounded down to 16 bytes
  // Wider than the halfword at +800 on purpose: the upper part is dropped and 0xF00D is stored.
  reg(R_A2) = 0x2F00D;
  run(lt::lobby_actor_move_and_enter_set7::address);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(f(LOCAL + 1616 + 4 * i), 7.0f + i);
  EXPECT_EQ(psp_load_u16(LOCAL + 800), 0xF00Du);
  // Bit 4 is ORed in after both calls, 0x10 becoming 0x14, so flags that were already set survive.
  EXPECT_EQ(psp_load_u32(LOCAL + 1040), 0x14u);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(LobbyActorMovesTest, TallyStopsAtTen) {
  psp_store_u8(LOCAL + 1363, 8);
  psp_store_u32(LOCAL + 4344, 0x10);
  // From 8 the count goes to 9 with the flags untouched, then to 10 with bit 0 raised beside the
  // existing 0x10. A third call leaves both as they are.
  const struct {
    u32 count, flags;
  } after[] = {{9, 0x10}, {10, 0x11}, {10, 0x11}};
  for (const auto& a : after) {
    one(lt::lobby_actor_tally_to_ten::address);
    EXPECT_EQ(psp_load_u8(LOCAL + 1363), a.count);
    EXPECT_EQ(psp_load_u32(LOCAL + 4344), a.flags);
  }
  psp_store_u8(LOCAL + 1363, 255);  // wraps to 0: below ten
  psp_store_u32(LOCAL + 4344, 0);
  one(lt::lobby_actor_tally_to_ten::address);
  EXPECT_EQ(psp_load_u8(LOCAL + 1363), 0u);
  EXPECT_EQ(psp_load_u32(LOCAL + 4344), 0u);
}

TEST_F(LobbyActorMovesTest, HoldMarkChangesOnlyWithBit40) {
  // Without bit 0x40 the routine adds bit 4 and requests nothing. With it, bits 4 and 8 are added,
  // 0x40 becoming 0x4C, and one request goes out with set 0, number 5 and option 16.
  psp_store_u32(LOCAL + 1556, 0x100);
  one(lt::lobby_actor_action_hold_mark::address);
  EXPECT_EQ(psp_load_u32(LOCAL + 1556), 0x104u);
  EXPECT_TRUE(marks.empty());
  psp_store_u32(LOCAL + 1556, 0x40);
  one(lt::lobby_actor_action_hold_mark::address);
  EXPECT_EQ(psp_load_u32(LOCAL + 1556), 0x4Cu);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0], (std::array<u32, 4>{LOCAL, 0, 5, 16}));
}

TEST_F(LobbyActorMovesTest, FadeInCountsDownRevealsAndRaises) {
  // Bit 4 of the flags word hides the character. It is cleared once the countdown stands at 0 and
  // the gate byte is 0, and while it is set the level does not rise. The reveal happens in the
  // same call as the last count: 1 drops to 0, flags 0x5 become 0x1 and the level already gains
  // 16. A countdown of 0xFFFFFFFF is neither decremented nor treated as finished. The rise
  // saturates, so 239 gives 255 and 255 stays there instead of wrapping.
  struct Case {
    const char* what;
    u32 countdown, gate, flags, level;
    u32 countdown_after, flags_after, level_after;
  };
  const Case cases[] = {
      {"reveal on the last count", 1, 0, 0x5, 0, 0, 0x1, 16},
      {"counting", 5, 0, 0x4, 100, 4, 0x4, 100},
      {"hold", 0xFFFFFFFF, 0, 0x4, 100, 0xFFFFFFFF, 0x4, 100},
      {"gate closed", 0, 1, 0x4, 100, 0, 0x4, 100},
      {"238", 0, 0, 0, 238, 0, 0, 254},
      {"239", 0, 0, 0, 239, 0, 0, 255},
      {"255", 0, 0, 0, 255, 0, 0, 255},
      {"shown already, counting", 3, 1, 0, 10, 2, 0, 26},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    psp_store_u32(LOCAL + 4336, c.countdown);
    psp_store_u8(LOCAL + 190, c.gate);
    psp_store_u32(LOCAL + 4, c.flags);
    psp_store_u8(LOCAL + 560, c.level);
    one(lt::lobby_actor_fade_in_step::address);
    EXPECT_EQ(psp_load_u32(LOCAL + 4336), c.countdown_after);
    EXPECT_EQ(psp_load_u32(LOCAL + 4), c.flags_after);
    EXPECT_EQ(psp_load_u8(LOCAL + 560), c.level_after);
  }
}

class LobbyMotionKeepTest : public LobbyActorMovesTest {
 protected:
  // What the faked random16 returns in v0; a test sets it before the call to choose the branch.
  u32 draw = 0;
  u32 spawns = 0;
  void SetUp() override {
    LobbyActorMovesTest::SetUp();
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], WORK_AREA);
      EXPECT_EQ(guest_regs.r[R_A1], 1u);
      guest_regs.r[R_V0] = draw;
    });
    fake_fn(gs::spawn_class06_at_position::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], LOCAL);
      EXPECT_EQ(guest_regs.r[R_A1], 4u);
      EXPECT_EQ(guest_regs.r[R_A2], 20u);
      // The position must be handed over as a copy in the routine's own stack frame, at sp + 16,
      // not as a pointer to the global vector. The four words differ, so a swapped or missing
      // component shows.
      EXPECT_EQ(guest_regs.r[R_A3], guest_regs.r[R_SP] + 16);
      for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u32(guest_regs.r[R_A3] + 4 * i), 0x41000000u + i);
      EXPECT_EQ(guest_regs.f[12], 0.6f);
      ++spawns;
    });
    for (u32 i = 0; i < 4; ++i) psp_store_u32(0x09B07C60 + 4 * i, 0x41000000 + i);
  }
  void keep(u32 mode, u32 code, bool running) {
    psp_store_u16(LOCAL + 804, code);
    // Bit 0 of +188 is what says the layer still runs. Bit 0x10 is set in both values, so a test
    // of the whole halfword against zero would take a finished layer for a running one.
    psp_store_u16(LOCAL + 188, running ? 0x11 : 0x10);
    reg(R_A0) = LOCAL;
    reg(R_A1) = mode;
    run(lt::lobby_actor_motion427_keep::address);
  }
};

TEST_F(LobbyMotionKeepTest, MotionByModeCodeAndLayerEnd) {
  // Mode 0 starts 427 whenever the layer has ended, whatever the code. Modes 2 and 3 leave a
  // foreign code such as 5 alone, move from 427 to 428 on a matching draw even before the layer
  // ends, and return from 428 to 427 when it ends. Draws 0x0080 and 0x1F00 match while 0x0081 does
  // not, so the low bits decide and those higher bits are ignored.
  struct Case {
    u32 mode, code;
    bool running;
    u32 draw;
    int started;  // -1 none
  };
  const Case cases[] = {
      {0, 5, true, 0, -1},       {0, 5, false, 0, 427},    {0, 427, false, 0, 427},
      {2, 5, false, 0, -1},      {2, 5, true, 0, -1},      {2, 427, true, 0x0080, 428},
      {2, 427, true, 0x0081, -1}, {2, 428, true, 0, -1},   {2, 428, false, 0, 427},
      {3, 427, false, 0x1F00, 428},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.code << " " << c.running << " " << c.draw);
    codes.clear();
    draw = c.draw;
    // 31 is not 0, 10 or 20 modulo 60, which keeps the object spawn out of this test; the check
    // after the loop relies on it.
    psp_store_u16(GAME_STATE + 28, 31);
    keep(c.mode, c.code, c.running);
    if (c.started < 0) {
      EXPECT_TRUE(codes.empty());
    } else {
      ASSERT_EQ(codes.size(), 1u);
      EXPECT_EQ(codes[0], (std::array<u32, 3>{static_cast<u32>(c.started), 0, 0}));
    }
  }
  EXPECT_EQ(spawns, 0u);
}

TEST_F(LobbyMotionKeepTest, ObjectThreeTimesInSixtyFrames) {
  // 65520 is 60 * 1092 and must spawn. Read as a signed halfword it would be -16 and miss, so the
  // counter has to be loaded unsigned. 65535 leaves 15 and must not spawn.
  for (u32 frame : {0u, 10u, 20u, 60u, 70u, 80u, 65520u, 30u, 40u, 50u, 1u, 59u, 65535u}) {
    spawns = 0;
    psp_store_u16(GAME_STATE + 28, frame);
    keep(1, 427, true);
    EXPECT_EQ(spawns, (frame % 60 == 0 || frame % 60 == 10 || frame % 60 == 20) ? 1u : 0u) << frame;
  }
}

class LobbyControlStepTest : public LobbyActorMovesTest {
 protected:
  constexpr static u32 INFO_MENU = 0x08E20000;
  u32 flag = 0;
  void SetUp() override {
    LobbyActorMovesTest::SetUp();
    psp_store_u32(0x09B0FF80, INFO_MENU);
    fake_fn(lt::lobby_ctx42_object_flag::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], INFO_MENU);
      guest_regs.r[R_V0] = flag;
    });
    fake_fn(lt::lobby_player_control_update::address, [] { EXPECT_EQ(guest_regs.r[R_A0], LOCAL); });
  }
};

TEST_F(LobbyControlStepTest, GatesTheControlUpdate) {
  // A busy lobby stops both the turn and the update. Mode 24, or mode 42 with the object flag up,
  // replaces the update with a plain turn. The flag is judged by its low byte: 0x101 counts as up,
  // 0x100 as down. The last case would turn the local player, but a character that is not local is
  // left untouched.
  struct Case {
    const char* what;
    u32 c, mode, busy, flag;
    bool turned, controlled;
  };
  const Case cases[] = {
      {"free", LOCAL, 0, 0, 0, false, true},
      {"busy", LOCAL, 0, 1, 0, false, false},
      {"turn-only mode", LOCAL, 24, 0, 0, true, false},
      {"object flag", LOCAL, 42, 0, 0x101, true, false},
      {"flag low byte 0", LOCAL, 42, 0, 0x100, false, true},
      {"not local", OTHER, 24, 0, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    psp_store_u32(LOBBY, c.mode);
    psp_store_u8(LOBBY + 8, c.busy);
    flag = c.flag;
    // The left-turn bit is held in each case, so a turn shows as one step of 0x400: 0x10000
    // becomes 0xFC00.
    psp_store_u32(c.c + 1152, 0x800000);
    psp_store_u32(c.c + 500, 0x10000);
    // The call counter runs on across the cases, so each one compares the difference.
    const u32 before = calls(lt::lobby_player_control_update::address);
    one(lt::lobby_player_control_step::address, c.c);
    EXPECT_EQ(psp_load_u32(c.c + 500), c.turned ? 0xFC00u : 0x10000u);
    EXPECT_EQ(calls(lt::lobby_player_control_update::address) - before, c.controlled ? 1u : 0u);
  }
}

TEST_F(LobbyActorMovesTest, TurnStepLeftFirst) {
  // One step is 0x400, and left (0x800000) wins when right (0x200000) is held too. The word at
  // +500 is not wrapped to 16 bits: 0xFFFF goes to 0x103FF and 0x100 to 0xFFFFFD00, while +800
  // receives the low halfword.
  const struct {
    u32 held, yaw, after;
  } cases[] = {
      {0x800000, 0x10000, 0x0FC00}, {0x200000, 0xFFFF, 0x103FF}, {0xA00000, 0x2000, 0x1C00}, {0x400000, 7, 7},
      {0x800000, 0x100, 0xFFFFFD00},
  };
  for (const auto& c : cases) {
    psp_store_u32(LOCAL + 1152, c.held);
    psp_store_u32(LOCAL + 500, c.yaw);
    // A marker value: it must survive when neither turn bit is held, since the halfword is written
    // together with a turn and not refreshed otherwise.
    psp_store_u16(LOCAL + 800, 0x5555);
    one(lt::lobby_actor_turn_step::address);
    EXPECT_EQ(psp_load_u32(LOCAL + 500), c.after) << std::hex << c.held;
    EXPECT_EQ(psp_load_u16(LOCAL + 800), c.after == c.yaw ? 0x5555u : (c.after & 0xFFFF));
  }
}

class LobbySteerTest : public LobbyActorMovesTest {
 protected:
  std::vector<u32> pairs;  // the number of each lobby_actor_set_motion_pair
  void SetUp() override {
    LobbyActorMovesTest::SetUp();
    fake_fn(lt::lobby_actor_set_motion_pair::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], OTHER);
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      pairs.push_back(guest_regs.r[R_A2]);
    });
    fake_fn(eb::actor_flags_set::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], OTHER);
      EXPECT_EQ(guest_regs.r[R_A1], 0x20000u);
    });
  }
  // The target dist away from the character at (10, 5, 20), along +x.
  void steer(u32 number, f32 dist, u32 glide = 0) {
    pairs.clear();
    psp_store_u8(OTHER + 665, number);
    psp_store_float(OTHER + 512, 10.0f);
    psp_store_float(OTHER + 516, 5.0f);
    psp_store_float(OTHER + 520, 20.0f);
    psp_store_float(OTHER + 1616, 10.0f + dist);
    // The target's height is far off on purpose. If it entered the distance, even the 0.5 cases
    // would measure over 300 and start the run pair.
    psp_store_float(OTHER + 1620, -300.0f);
    psp_store_float(OTHER + 1624, 20.0f);
    psp_store_u16(OTHER + 1648, glide);
    psp_store_u16(OTHER + 800, 0x7777);
    one(lt::lobby_remote_actor_steer::address, OTHER);
  }
  u32 yaw() { return psp_load_u16(OTHER + 800); }
};

TEST_F(LobbySteerTest, MotionModeOneOnlyFades) {
  psp_store_u8(OTHER + 640, 1);
  psp_store_u32(OTHER + 4336, 5);
  // Number 0 at this distance would otherwise get pair 2 and a turn, so the absence of both shows
  // that motion mode 1 leaves before the steering.
  steer(0, 500.0f);
  EXPECT_EQ(psp_load_u32(OTHER + 4336), 4u);  // the fade-in step ran
  EXPECT_TRUE(pairs.empty());
  EXPECT_EQ(yaw(), 0x7777u);
  EXPECT_EQ(f(OTHER + 1620), -300.0f);
  EXPECT_EQ(calls(eb::actor_flags_set::address), 0u);
}

TEST_F(LobbySteerTest, PairsByNumberAndDistance) {
  // Number 0 starts pair 1 beyond 20 and pair 2 beyond 150, both limits exclusive. Number 1 stops
  // with pair 0 below 1.0 and goes over to 2 beyond 150. Number 2 drops to 1 below 150 once the
  // halfword at +1648 reaches 19, and this is tested before arrival: at 0.5 a value of 19 gives
  // pair 1, while 7 gives pair 4. Numbers 5 to 8 and 13 are left alone at any of the tested
  // distances.
  struct Case {
    u32 number;
    f32 dist;
    u32 glide;
    int pair;  // -1 none
    bool turned;
  };
  const Case cases[] = {
      {0, 20.0f, 0, -1, false},   {0, 20.5f, 0, 1, true},     {0, 150.0f, 0, 1, true},   {0, 150.5f, 0, 2, true},
      {3, 30.0f, 0, 1, true},     {1, 0.999f, 5, 0, false},   {1, 1.0f, 0, -1, true},    {1, 150.0f, 0, -1, true},
      {1, 150.5f, 0, 2, true},    {2, 149.0f, 19, 1, false},  {2, 149.0f, 18, -1, true}, {2, 150.0f, 19, -1, true},
      {2, 0.5f, 7, 4, false},     {2, 0.5f, 19, 1, false},    {5, 500.0f, 0, -1, false}, {6, 500.0f, 0, -1, false},
      {7, 500.0f, 0, -1, false},  {8, 500.0f, 0, -1, false},  {13, 500.0f, 0, -1, false}, {12, 500.0f, 0, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.number << " at " << c.dist << " glide " << c.glide);
    steer(c.number, c.dist, c.glide);
    if (c.pair < 0) {
      EXPECT_TRUE(pairs.empty());
    } else {
      ASSERT_EQ(pairs.size(), 1u);
      EXPECT_EQ(pairs[0], static_cast<u32>(c.pair));
    }
    EXPECT_EQ(yaw(), c.turned ? 0x4000u : 0x7777u);
    EXPECT_EQ(f(OTHER + 1620), 5.0f);  // measured in the ground plane
    // The two arrival pairs also reset the halfword at +1648, here from 5 and from 7.
    if (c.pair == 0 || c.pair == 4) { EXPECT_EQ(psp_load_u16(OTHER + 1648), 0u); }
  }
  // The flag call is made once per steering pass, including the passes that neither turn nor
  // change the pair.
  EXPECT_EQ(calls(eb::actor_flags_set::address), std::size(cases));
}

TEST_F(LobbySteerTest, YawTowardTheTarget) {
  // Yaw 0 points along +z and a full circle is 0x10000, so +x is 0x4000. The -x case gives 0xC001,
  // one unit past three quarters; the value is pinned exactly, so a different rounding of the
  // angle fails here.
  const struct {
    f32 dx, dz;
    u32 yaw;
  } cases[] = {{0.0f, 100.0f, 0}, {100.0f, 0.0f, 0x4000}, {0.0f, -100.0f, 0x8000}, {-100.0f, 0.0f, 0xC001}};
  for (const auto& c : cases) {
    psp_store_u8(OTHER + 665, 0);
    psp_store_float(OTHER + 512, 0.0f);
    psp_store_float(OTHER + 520, 0.0f);
    psp_store_float(OTHER + 1616, c.dx);
    psp_store_float(OTHER + 1624, c.dz);
    one(lt::lobby_remote_actor_steer::address, OTHER);
    EXPECT_EQ(yaw(), c.yaw) << c.dx << " " << c.dz;
  }
}

TEST_F(LobbySteerTest, NotANumberDistance) {
  psp_store_u8(OTHER + 665, 1);
  // Comparisons with NaN are false, so the limits must be written as "greater than" and "less
  // than" tests. A negated form, such as not being within 20, would start pair 1 for number 0.
  psp_store_float(OTHER + 512, NAN);
  one(lt::lobby_remote_actor_steer::address, OTHER);
  EXPECT_TRUE(pairs.empty());  // not arrived, not beyond running: only the turn
  psp_store_u8(OTHER + 665, 0);
  one(lt::lobby_remote_actor_steer::address, OTHER);
  EXPECT_TRUE(pairs.empty());
}

}  // namespace
