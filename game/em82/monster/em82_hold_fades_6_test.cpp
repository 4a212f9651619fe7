// The em82 hold-and-fade actions 6/4 and 6/5: starts, tallies, the counted hold, the fade, the
// hand-over, and 6/4's emission and sound.
#include <gtest/gtest.h>

#include <string>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace {

namespace em = game::em82;
namespace eb = game::eboot;
namespace gt = game::game_task;

// Runs the two actions one frame per tick() against faked callees, which check their argument
// registers and append a word to the log, so the string a tick returns gives that frame's logged
// calls in order. Step, timer and counter live in guest memory and carry over between ticks, so
// each test is one sequence in which an expectation depends on the frames before it. Writing the
// timer or counter directly jumps to the frames around a boundary instead of running 1,800 of
// them. Emissions and the init call are tallied apart from the log.
constexpr u32 MONSTER = 0x08C00000, VTABLE = 0x08C10000, CHANGE = 0x08C20000, PLAY = 0x08C30000;

class Em82HoldFades6Test : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em82::kit_register_module);
    // The action change is reached through guest memory: the monster's first word leads to the
    // table, whose entry holds the faked address.
    psp_store_u32(MONSTER, VTABLE);
    psp_store_u32(VTABLE + GAME_ACTOR_VT_ACTION_CHANGE, CHANGE);
    psp_store_u32(PLAY_STATE_PTR, PLAY);
    fake_fn(CHANGE, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("C" + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," + std::to_string(reg(R_A3)));
    });
    fake_fn(gt::actor_init_bytes_1206_1522::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      inits += std::to_string(reg(R_A1));
    });
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
      note("M" + std::to_string(reg(R_A1)));
    });
    fake_fn(gt::actor_load_kind_params::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 1u);
      note("kind");
    });
    fake_fn(gt::actor_gauge1_end::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("gauge");
    });
    fake_fn(gt::actor_clear_halfwords_1108_1220::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("clear");
    });
    fake_fn(eb::record_sequence_step_b::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY);
      EXPECT_EQ(reg(R_A1), MONSTER);
      note("tally");
    });
    fake_fn(eb::record_kind_mode_check::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY);
      EXPECT_EQ(reg(R_A1), MONSTER);
      // The action reads its permission to count the hold from v0.
      reg(R_V0) = allow;
    });
    fake_fn(gt::behaviour_call_by_state_phase::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 34u);
      EXPECT_EQ(reg(R_A2), reg(R_SP) + 16);  // the caller's record at +16 of its frame
      EXPECT_EQ(psp_load_u32(reg(R_A2)), 0u);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 4), 10.0f);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 8), 140.0f);
      EXPECT_EQ(guest_regs.f[12], 1.6f);
      // Dirties the record after checking it, so an action that did not write the zero again each
      // frame could not rely on the old one.
      psp_store_u32(reg(R_A2), 0x77);
      ++emits;
    });
    fake_fn(gt::actor_joint_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 87u);
      EXPECT_EQ(reg(R_A2), 35u);
      EXPECT_EQ(reg(R_A3), 0u);
      note("sound");
    });
  }
  void note(const std::string& s) { log += (log.empty() ? "" : " ") + s; }
  std::string tick(u32 entry) {
    log.clear();
    reg(R_A0) = MONSTER;
    // The actions keep the monster in s0, so a marker there shows that the frame restores the
    // caller's value.
    reg(R_S0) = 0x50;
    call(entry);
    EXPECT_EQ(reg(R_S0), 0x50u);
    return log;
  }
  u32 step() { return psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES); }
  void set_step(u32 s) { psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, s); }
  // Bit 0 set keeps the motion playing and step 1 waiting; clear lets the step advance.
  void running(bool r) { psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, r ? 1 : 0); }
  u32 timer() { return psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER); }
  void set_timer(u32 t) { psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, t); }
  u32 fade() { return psp_load_u8(MONSTER + GAME_ACTOR_FADE_LEVEL); }
  u32 counter() { return psp_load_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP); }
  u32 allow = 1;
  // Unlike the log, emits and inits are not cleared by tick() and add up over a test.
  int emits = 0;
  std::string inits, log;
};

TEST_F(Em82HoldFades6Test, ActionC) {
  const u32 c = em::em82_hold_fade_action_c::address;
  // A stale 9 makes the reset visible: without it the first frame would leave 10, not 1.
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP, 9);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x3);
  running(true);
  EXPECT_EQ(tick(c), "M97 kind gauge clear");
  EXPECT_EQ(inits, "0");
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(counter(), 1u);  // reset, then counted in the same frame
  EXPECT_EQ(emits, 1);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0x1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(tick(c), "");
  running(false);
  EXPECT_EQ(tick(c), "tally");
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(timer(), 1800u);
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP, 134);
  EXPECT_EQ(tick(c), "sound");  // 134 + 1 = 135
  EXPECT_EQ(timer(), 1799u);
  // A refused frame freezes only the hold timer; the emission and its counter go on, 135 to 136.
  allow = 0;
  EXPECT_EQ(tick(c), "");
  EXPECT_EQ(timer(), 1799u);
  EXPECT_EQ(counter(), 136u);
  allow = 1;
  // The counter is one byte: 255 + 1 is stored as 0, also a multiple of 135, so the sound plays at
  // the wrap too.
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP, 255);
  set_timer(2);
  EXPECT_EQ(tick(c), "sound");  // wraps to 0
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(counter(), 0u);
  // The timer stands at 1, so the next frame ends the hold.
  const int before = emits;
  EXPECT_EQ(tick(c), "");
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(timer(), 150u);
  EXPECT_EQ(counter(), 0u);  // the step read again: 3, no emission and no count
  EXPECT_EQ(emits, before);
  EXPECT_EQ(tick(c), "");
  EXPECT_EQ(emits, before);
  // The timer drops before the level is computed: 149 / 150 * 255 = 253.3, cut to 253.
  EXPECT_EQ(fade(), 253u);
  set_timer(2);
  EXPECT_EQ(tick(c), "");
  EXPECT_EQ(fade(), 1u);
  // At timer 0 the level is not written, so it keeps 1, and the hand-over waits while the
  // controlled byte is 0.
  EXPECT_EQ(tick(c), "");
  EXPECT_EQ(fade(), 1u);
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  EXPECT_EQ(tick(c), "C5,3,4");
  // Step 4 matches no branch and is not below 3, so the frame neither acts nor emits.
  set_step(4);
  EXPECT_EQ(tick(c), "");
  EXPECT_EQ(emits, before);
}

TEST_F(Em82HoldFades6Test, ActionD) {
  const u32 d = em::em82_hold_fade_action_d::address;
  // This start clears the ground byte, whereas 6/4 leaves the same 2 in place.
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x3);
  running(true);
  EXPECT_EQ(tick(d), "M38 kind gauge clear");
  EXPECT_EQ(inits, "1");
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0x1u);
  EXPECT_EQ(tick(d), "");
  running(false);
  EXPECT_EQ(tick(d), "M34 tally");
  EXPECT_EQ(timer(), 1800u);
  EXPECT_EQ(step(), 2u);
  // With 1 frame left, a refusal must still hold step 2; the next allowed frame reaches 0 and
  // starts the fade.
  set_timer(1);
  allow = 0;
  EXPECT_EQ(tick(d), "");
  EXPECT_EQ(step(), 2u);
  allow = 1;
  EXPECT_EQ(tick(d), "");
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(timer(), 150u);
  EXPECT_EQ(tick(d), "");
  EXPECT_EQ(fade(), 253u);
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  // With the controlled byte already set, the hand-over comes in the same frame that takes the
  // timer from 1 to 0.
  set_timer(1);
  EXPECT_EQ(tick(d), "C5,3,4");
  EXPECT_EQ(emits, 0);
  EXPECT_EQ(counter(), 0u);
}

}  // namespace
