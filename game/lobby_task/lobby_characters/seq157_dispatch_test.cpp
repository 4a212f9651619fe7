#include "game/lobby_task/lobby_characters/char_test_fixture.h"

#include "game_records/lobby_task/globals.h"

namespace lt = game::lobby_task;

// The step routines of the table are faked by address; each checks the frame the dispatch opened
// (s0 at +8 and ra at +12 of 16 bytes) and leaves by the shared exit's placeholder, faked as the
// exit does: a0 the step, the frame released.
class Seq157DispatchTest : public CharTest {
 protected:
  static constexpr u32 STEP_ROUTINE = 0x08B50000;

  void SetUp() override {
    CharTest::SetUp();
    table(SEQ157_STEPS, std::vector<u32>(25, 0));
    fake_fn(STEP_ROUTINE, [this] {
      EXPECT_EQ(reg(R_S0), CHAR);
      EXPECT_EQ(reg(R_A1), u32{SEQ157_STEPS});
      EXPECT_EQ(reg(R_V1), STEP_ROUTINE);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 8), saved_s0);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 12), GuestTest::RETURN_POINT);
      log.push_back("step " + n(step()));
      leave();
    });
    fake_fn(lt::psp_func_09AD3EF0::address, [this] {
      log.push_back("exit");
      leave();
    });
    fake_fn(lt::lobby_seq157_turn_entry::address, [this] {
      log.push_back("turn entry");
      leave();
    });
    fake_fn(lt::lobby_seq157_turn_steps::address, [this] {
      log.push_back("turn v1 " + n(reg(R_V1)));
      leave();
    });
    fake_fn(lt::scene_rec_init_b::address, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
      log.push_back("scene " + n(reg(R_A1)));
    });
  }
  // What the shared exit does with the dispatch's frame.
  void leave() {
    reg(R_S0) = psp_load_u32(reg(R_SP) + 8);
    reg(R_RA) = psp_load_u32(reg(R_SP) + 12);
    reg(R_SP) += 16;
  }
  Lines run(u32 address) {
    saved_s0 = reg(R_S0);
    return frame(address);
  }
  // The scene turn runs inside the dispatch's frame: entered through a table slot.
  Lines scene_turn() {
    table(SEQ157_STEPS + 4 * 7, {lt::lobby_seq157_scene_turn::address});
    set_step(7);
    return run(lt::lobby_action_show_steps::address);
  }
  u32 saved_s0 = 0;
};

TEST_F(Seq157DispatchTest, TheDispatchJumpsToTheStepsRoutineInItsFrame) {
  for (const u32 s : {0u, 9u, 24u}) {
    table(SEQ157_STEPS + 4 * s, {STEP_ROUTINE});
    set_step(s);
    EXPECT_EQ(run(lt::lobby_action_show_steps::address), (Lines{"step " + n(s)}));
  }
  for (const u32 s : {25u, 200u}) {
    set_step(s);
    EXPECT_EQ(run(lt::lobby_action_show_steps::address), (Lines{"exit"}));
  }
}

TEST_F(Seq157DispatchTest, TheSceneTurnSpawnsOnTheCountsLastFrame) {
  psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_2, 1);
  EXPECT_EQ(scene_turn(), (Lines{"scene 2", "turn entry"}));
  psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_2, 5);
  EXPECT_EQ(scene_turn(), (Lines{"turn v1 5"}));
}

