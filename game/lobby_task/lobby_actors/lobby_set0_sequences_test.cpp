// Motion set 0, numbers 30 and 31: the three-motion sequence and the timed partner exchange.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/lobby_task/lobby_actors/lobby_actors_test_fixture.h"
#include "kit_gen/game_sub.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

using Call = std::array<u32, 4>;

// The tests run the two behaviours one frame at a time against faked callees and check which calls
// were made with which registers. State is written straight into guest memory at raw offsets, so a
// test can enter at a chosen step, frame or outcome without playing the frames before it. The
// fakes start no real motion, and the tests therefore set the halfword at +188 themselves to say
// whether layer 0 is still running.
constexpr u32 CAMERA = 0x08E30000;
constexpr u32 SOUNDS = 0x08E31000;
constexpr u32 SOUND_OBJECT = 0x08E32000;
constexpr u32 PARTNER = 0x08E33000;

// Holds one log per faked callee; a test that loops over cases clears the logs it compares, since
// they otherwise grow through the whole test.
class LobbySequencesTest : public LobbyActorsTest {
 protected:
  std::vector<Call> codes, restarts, pairs, partner_motions, music;
  std::vector<u32> sounds;
  u32 effects = 0, shakes = 0;
  void SetUp() override {
    LobbyActorsTest::SetUp();
    // The behaviours fetch these objects through global pointers, so distinct addresses let the
    // fakes tell which object was passed.
    psp_store_u32(0x089CBBE4, CAMERA);
    psp_store_u32(0x08A62D8C, SOUNDS);
    psp_store_u32(0x08A62D90, SOUND_OBJECT);
    // Captures a pointer to the log, so clearing the vector between cases keeps the fake working.
    // All four argument registers are stored, including ones the caller did not set.
    auto record = [](std::vector<Call>* into) {
      return [into] { into->push_back({guest_regs.r[R_A0], guest_regs.r[R_A1], guest_regs.r[R_A2], guest_regs.r[R_A3]}); };
    };
    fake_fn(eb::actor_layer_motion_code_set::address, record(&codes));
    fake_fn(lt::lobby_actor_restart::address, record(&restarts));
    fake_fn(lt::lobby_actor_set_motion_pair::address, record(&pairs));
    fake_fn(lt::lobby_obj_set_motion::address, record(&partner_motions));
    fake_fn(eb::music_fade_to::address, record(&music));
    fake_fn(eb::sound_obj_start::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], SOUND_OBJECT);
      sounds.push_back(guest_regs.r[R_A1]);
    });
    fake_fn(eb::area_music_volume_get::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], SOUND_OBJECT);
      // Differs from the 50 passed at the start of the exchange, so a recorded 77 proves that the
      // fade used this result.
      guest_regs.r[R_V0] = 77;
    });
    fake_fn(gs::spawn_class19_unit_scale::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], LOCAL);
      EXPECT_EQ(guest_regs.r[R_A1], 8u);
      ++effects;
    });
    fake_fn(eb::camera_focus_release::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], CAMERA);
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      ++shakes;
    });
  }
  // One call stands for one frame; a0 is loaded anew because the previous run may have changed it.
  void behave(u32 address, u32 c = LOCAL) {
    reg(R_A0) = c;
    run(address);
  }
  // Nonzero mode and busy values make it visible whether the end of the interaction cleared them.
  void busy() {
    psp_store_u32(LOBBY, 9);
    psp_store_u8(LOBBY + 8, 1);
  }
};

TEST_F(LobbySequencesTest, RemoteCharactersGoBackToTheDefault) {
  for (u32 address : {u32{lt::lobby_motion30_sequence::address}, u32{lt::lobby_motion31_partner_timing::address}}) {
    pairs.clear();
    // Step 1 shows that the check for the local player comes before the steps.
    psp_store_u8(OTHER + 469, 1);
    behave(address, OTHER);
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0][0], OTHER);
    EXPECT_EQ(pairs[0][1], 0u);
    EXPECT_EQ(pairs[0][2], 0u);
    EXPECT_TRUE(codes.empty());
  }
}

// Five calls: the first starts 604, the second is held back by the running layer, the third starts
// 810, the fourth 216, and the fifth restarts the character and ends the interaction.
TEST_F(LobbySequencesTest, SequenceOfThreeMotions) {
  busy();
  psp_store_u8(LOCAL + 469, 0);
  psp_store_u16(LOCAL + 188, 1);
  behave(lt::lobby_motion30_sequence::address);
  behave(lt::lobby_motion30_sequence::address);  // 604 runs
  psp_store_u16(LOCAL + 188, 0);
  behave(lt::lobby_motion30_sequence::address);
  behave(lt::lobby_motion30_sequence::address);
  EXPECT_TRUE(restarts.empty());
  behave(lt::lobby_motion30_sequence::address);
  ASSERT_EQ(codes.size(), 3u);
  EXPECT_EQ(codes[0], (Call{LOCAL, 604, 0, 0}));
  EXPECT_EQ(codes[1], (Call{LOCAL, 810, 4, 44}));
  EXPECT_EQ(codes[2], (Call{LOCAL, 216, 6, 36}));
  ASSERT_EQ(restarts.size(), 1u);
  EXPECT_EQ(restarts[0], (Call{LOCAL, 0, 8, 0}));
  EXPECT_EQ(shakes, 1u);
  EXPECT_EQ(psp_load_u32(LOBBY), 0u);
  EXPECT_EQ(psp_load_u8(LOBBY + 8), 0u);
}

class LobbyExchangeTest : public LobbySequencesTest {
 protected:
  void SetUp() override {
    LobbySequencesTest::SetUp();
    psp_store_u32(LOCAL + 756, PARTNER);
    psp_store_float(PARTNER + 512, 0.0f);
    psp_store_float(PARTNER + 520, 100.0f);  // straight ahead along +z: facing 0
  }
  void start(u32 area = 1) {
    psp_store_u16(GAME_STATE + 0x6AF0E, area);
    psp_store_u8(LOCAL + 469, 0);
    // A nonzero counter, so that the reset to 0 by the start can be seen.
    psp_store_u16(LOCAL + 1688, 0x55);
    behave(lt::lobby_motion31_partner_timing::address);
  }
  // Runs the exchange until frame n, pressing cross there.
  void press_at(u32 n) {
    psp_store_u8(LOCAL + 469, 1);
    // The behaviour adds 1 before it judges the press: for n = 170 the counter is set to 169 and
    // the outcome is that of 170.
    psp_store_u16(LOCAL + 1688, n - 1);
    psp_store_u32(LOCAL + 1156, 0x4000);
    behave(lt::lobby_motion31_partner_timing::address);
  }
};

TEST_F(LobbyExchangeTest, Start) {
  start(139);
  EXPECT_EQ(psp_load_u8(LOCAL + 469), 1u);
  EXPECT_EQ(psp_load_u16(LOCAL + 1688), 0u);
  ASSERT_EQ(codes.size(), 1u);
  EXPECT_EQ(codes[0], (Call{LOCAL, 603, 6, 0}));
  EXPECT_EQ(sounds, (std::vector<u32>{6380}));
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0], (Call{SOUNDS, 0, 15, 50}));
  music.clear();
  // The neighbouring area number must start no fade, though the rest of the start is the same.
  start(138);
  EXPECT_TRUE(music.empty());
}

TEST_F(LobbyExchangeTest, OutcomeByTheFrameOfThePress) {
  struct Case {
    u32 n, outcome, partner_motion, step;
    bool partner_cleared;
    u32 sound;
  };
  // The frames lie on both sides of each limit: 169 and 170, 259 and 260, 267 and 268, 272 and
  // 273, 279 and 280.
  const Case cases[] = {
      {169, 0, 132, 2, false, 6388}, {170, 1, 132, 2, false, 6388}, {259, 1, 132, 2, false, 6388},
      {260, 2, 136, 2, true, 6381},  {267, 2, 136, 2, true, 6381},  {268, 4, 137, 2, true, 6381},
      {270, 4, 137, 2, true, 6381},  {272, 4, 137, 2, true, 6381},  {273, 2, 136, 2, true, 6381},
      {279, 2, 136, 2, true, 6381},  {280, 3, 135, 3, true, 6378},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    codes.clear();
    sounds.clear();
    music.clear();
    partner_motions.clear();
    // Restored for each case, as outcomes 2, 3 and 4 clear the link.
    psp_store_u32(LOCAL + 756, PARTNER);
    press_at(c.n);
    EXPECT_EQ(psp_load_u8(LOCAL + 1690), c.outcome);
    EXPECT_EQ(psp_load_u8(LOCAL + 469), c.step);
    ASSERT_EQ(partner_motions.size(), 1u);
    // The fourth register is compared with itself, because the behaviour sets no a3 for this call.
    EXPECT_EQ(partner_motions[0], (Call{PARTNER, 0, c.partner_motion, partner_motions[0][3]}));
    EXPECT_EQ(psp_load_u32(LOCAL + 756), c.partner_cleared ? 0u : PARTNER);
    EXPECT_EQ(codes.size(), c.outcome == 3 ? 0u : 1u);
    if (!codes.empty()) { EXPECT_EQ(codes[0], (Call{LOCAL, 619, 4, 0})); }
    EXPECT_EQ(sounds, (std::vector<u32>{c.sound}));
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0], (Call{SOUNDS, 0, 15, 77}));
  }
  EXPECT_EQ(effects, 1u);  // only in the frame of 267
}

TEST_F(LobbyExchangeTest, WithoutAPressItEndsAtThreeHundred) {
  psp_store_u8(LOCAL + 469, 1);
  // The first call counts to 261, so the loop passes the effect frame 267 once and stops at 299,
  // still waiting.
  psp_store_u16(LOCAL + 1688, 260);
  // A button bit other than cross, which must not end the exchange.
  psp_store_u32(LOCAL + 1156, 0x2000);
  for (u32 n = 261; n < 300; ++n) {
    behave(lt::lobby_motion31_partner_timing::address);
    ASSERT_EQ(psp_load_u8(LOCAL + 469), 1u) << n;
  }
  EXPECT_EQ(effects, 1u);
  behave(lt::lobby_motion31_partner_timing::address);
  EXPECT_EQ(psp_load_u8(LOCAL + 469), 3u);
  EXPECT_EQ(psp_load_u8(LOCAL + 1690), 3u);
  // step 3 rests
  sounds.clear();
  behave(lt::lobby_motion31_partner_timing::address);
  EXPECT_TRUE(sounds.empty());
}

// The first case tells yaw and target apart: from yaw 0x1000 the step is -819 and 0x2000 becomes
// 0x1CCD, while measuring from the target would give -1638 and 0x199A.
TEST_F(LobbyExchangeTest, TurnsAFifthTowardThePartner) {
  const struct {
    f32 px, pz;
    u32 yaw, target, after;
  } cases[] = {
      {0.0f, 100.0f, 0x1000, 0x2000, 0x1CCD},     // d = -0x1000: -819
      {100.0f, 0.0f, 0x0000, 0x0000, 0x0CCC},     // toward +x: 0x4000, d/5 = 3276
      {0.0f, 0.0f, 0x0000, 0x1111, 0x1111 + 0x0CCC},  // on the partner: theta 0, a = 0x4000
  };
  for (const auto& c : cases) {
    psp_store_float(PARTNER + 512, c.px);
    psp_store_float(PARTNER + 520, c.pz);
    psp_store_u32(LOCAL + 500, c.yaw);
    psp_store_u16(LOCAL + 800, c.target);
    psp_store_u8(LOCAL + 469, 1);
    // Counter 0 and no button keep the call in the waiting step, where the turn is made.
    psp_store_u16(LOCAL + 1688, 0);
    psp_store_u32(LOCAL + 1156, 0);
    behave(lt::lobby_motion31_partner_timing::address);
    EXPECT_EQ(psp_load_u16(LOCAL + 800), c.after) << c.px << " " << c.pz;
  }
}

TEST_F(LobbyExchangeTest, EndAfterTheClosingMotion) {
  // Outcome 3 is left out because it goes to step 3 and does not reach this ending.
  for (u32 outcome : {0u, 1u, 2u, 4u}) {
    SCOPED_TRACE(outcome);
    restarts.clear();
    shakes = 0;
    busy();
    psp_store_u8(LOCAL + 469, 2);
    psp_store_u8(LOCAL + 1690, outcome);
    // While layer 0 runs, step 2 must wait; the second call, with the halfword at 0, does the
    // restart.
    psp_store_u16(LOCAL + 188, 1);
    behave(lt::lobby_motion31_partner_timing::address);
    EXPECT_TRUE(restarts.empty());
    psp_store_u16(LOCAL + 188, 0);
    behave(lt::lobby_motion31_partner_timing::address);
    ASSERT_EQ(restarts.size(), 1u);
    EXPECT_EQ(restarts[0], (Call{LOCAL, 0, 8, 0}));
    // Outcomes 2 and 4 restart the character but leave mode 9 and the busy byte 1 in place.
    const bool ends = outcome != 2 && outcome != 4;
    EXPECT_EQ(shakes, ends ? 1u : 0u);
    EXPECT_EQ(psp_load_u32(LOBBY), ends ? 0u : 9u);
    EXPECT_EQ(psp_load_u8(LOBBY + 8), ends ? 0u : 1u);
  }
  restarts.clear();
  psp_store_u8(LOCAL + 469, 5);  // 4 or more as 2
  behave(lt::lobby_motion31_partner_timing::address);
  EXPECT_EQ(restarts.size(), 1u);
}

}  // namespace
