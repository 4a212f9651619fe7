// The em82 table-B hold-and-hand-over actions and the two multi-phase actions.
#include <gtest/gtest.h>

#include <string>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"

namespace {

namespace em = game::em82;
namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace gt = game::game_task;

// Drives each em82 table-B action one tick at a time on a made-up monster in guest memory and
// compares a text log of the guest routines it reached. The fakes registered in SetUp append short
// tokens, so an expected string such as "975:4 begin M76 kind" fixes both which calls happen and
// their order. An action keeps its step in the monster's own bytes between ticks, so the ticks of
// a test depend on each other. The small setters end a motion, load the timer or switch control
// between two ticks.
constexpr u32 MONSTER = 0x08C00000, VTABLE = 0x08C10000, CHANGE = 0x08C20000;

class Em82TableBHoldsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em82::kit_register_module);
    // The change routine is reached through the monster's own table: its first word must point at
    // VTABLE and the slot there must hold CHANGE. A token such as C4,17,3 then records a1 to a3.
    psp_store_u32(MONSTER, VTABLE);
    psp_store_u32(VTABLE + GAME_ACTOR_VT_ACTION_CHANGE, CHANGE);
    fake_fn(CHANGE, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("C" + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," + std::to_string(reg(R_A3)));
    });
    on(gt::actor_begin_action::address, "begin");
    on(gt::actor_set_slot_triple::address, "triple");
    on(gt::actor_set_byte_1522_to_5::address, "1522");
    fake_fn(gt::actor_set_byte_975::address, [this] { note("975:" + std::to_string(reg(R_A1))); });
    fake_fn(gt::kind_scaled_behaviour_call::address, [this] {
      EXPECT_EQ(reg(R_A1), 2u);
      note("kind");
    });
    // a2 is shown only when it is not zero, so M76 means a2 was 0 and M76/12 means it was 12.
    fake_fn(gt::actor_set_motion::address, [this] {
      note("M" + std::to_string(reg(R_A1)) + (reg(R_A2) ? "/" + std::to_string(reg(R_A2)) : ""));
    });
    // a3 is logged as a signed number because the computed value can fall below zero.
    fake_fn(gs::spawn_class18::address, [this] {
      EXPECT_EQ(reg(R_A1), 1u);
      EXPECT_EQ(reg(R_A2), 34u);
      EXPECT_EQ(guest_regs.f[12], 150.0f);
      EXPECT_EQ(guest_regs.f[13], 3.0f);
      note("emit" + std::to_string(static_cast<s32>(reg(R_A3))));
    });
    fake_fn(eb::actor_flags_set::address, [this] {
      EXPECT_EQ(reg(R_A1), 0x20000u);
      note("flag+");
    });
    fake_fn(eb::actor_flags_clear::address, [this] {
      EXPECT_EQ(reg(R_A1), 0x20000u);
      note("flag-");
    });
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(guest_regs.f[12], 52.0f);
      reg(R_V0) = reached;
    });
  }
  void on(u32 address, const char* name) {
    fake_fn(address, [this, name] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note(name);
    });
  }
  void note(const std::string& s) { log += (log.empty() ? "" : " ") + s; }
  // Clears the log first, so the result covers this tick alone, and loads a0 again because the
  // previous call may have changed it.
  std::string tick(u32 entry) {
    log.clear();
    reg(R_A0) = MONSTER;
    call(entry);
    return log;
  }
  u32 step() { return psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES); }
  void set_step(u32 s) { psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, s); }
  // Writes the whole halfword: 0 stands for a motion that has ended, 1 for one still running.
  void layer0(bool ended) { psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, ended ? 0 : 1); }
  void timer(u32 t) { psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, t); }
  void control(u32 c) { psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, c); }
  // Answer of the faked frame test, read at each call, so a test can flip it between ticks.
  u32 reached = 0;
  std::string log;
};

TEST_F(Em82TableBHoldsTest, TimedMotion76) {
  EXPECT_EQ(tick(em::em82_timed_motion_76_action::address), "975:4 begin M76 kind");
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FRAME_MARK), 1u);
  // A timer of 2 lasts two ticks: the first takes it to 1 and requests nothing, the second takes
  // it to 0, requests C0,34,4 and clears the frame mark.
  timer(2);
  EXPECT_EQ(tick(em::em82_timed_motion_76_action::address), "975:4 kind");
  EXPECT_EQ(tick(em::em82_timed_motion_76_action::address), "975:4 C0,34,4 kind");
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FRAME_MARK), 0u);
  EXPECT_EQ(tick(em::em82_timed_motion_76_action::address), "975:4 kind");
  // Once the change has been requested the action stays quiet until the controlled byte is set,
  // then it requests the change again.
  control(1);
  EXPECT_EQ(tick(em::em82_timed_motion_76_action::address), "975:4 C0,34,4 kind");
}

TEST_F(Em82TableBHoldsTest, TimedMotion97AndItsEmit) {
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  EXPECT_EQ(tick(em::em82_timed_motion_97_action::address), "975:4 M97 begin kind");
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN), 5u);
  timer(1);
  EXPECT_EQ(tick(em::em82_timed_motion_97_action::address), "975:4 triple C4,17,3 kind");
  // Under control the change is repeated without the slot triple, which belongs to the tick where
  // the timer ran out.
  control(1);
  EXPECT_EQ(tick(em::em82_timed_motion_97_action::address), "975:4 C4,17,3 kind");
  set_step(0);
  control(0);
  psp_store_float(MONSTER + GAME_ACTOR_LAYER0_END, 45.0f);
  // The emitted value is half the layer-0 end plus the signed timer, cut toward zero: 22.5 + 30 =
  // 52.5 gives 52, and 0xFFFFFFE2 is -30, so 22.5 - 30 = -7.5 gives -7.
  for (const auto& c : {std::pair<u32, const char*>{30, "M97 begin emit52"}, {0xFFFFFFE2, "M97 begin emit-7"}}) {
    set_step(0);
    timer(c.first);
    EXPECT_EQ(tick(em::em82_timed_motion_97_emit_action::address), c.second);
  }
  // A timer already at 0 counts as run out, so the handover comes on this tick.
  timer(0);
  EXPECT_EQ(tick(em::em82_timed_motion_97_emit_action::address), "triple C4,23,3");
}

TEST_F(Em82TableBHoldsTest, LoopedMotion96) {
  for (bool again : {true, false}) {
    const u32 entry =
        again ? u32{em::em82_looped_motion_96_action_a::address} : u32{em::em82_looped_motion_96_action_c::address};
    set_step(0);
    control(0);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    EXPECT_EQ(tick(entry), "M96");
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
    // This halfword is the loop count here; it drops by one per tick even while the motion runs,
    // from 2 to 1.
    psp_store_u16(MONSTER + GAME_ACTOR_SLOT_SOURCE, 2);
    layer0(false);
    EXPECT_EQ(tick(entry), "");
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SLOT_SOURCE), 1u);
    // The count reaches 0 on the tick where layer 0 has also ended. Both entries restart the
    // motion, and entry a sets it once more along with the change, hence its second M96.
    layer0(true);
    EXPECT_EQ(tick(entry), again ? "M96 M96 C2,23,4" : "M96 C2,23,4");
    EXPECT_EQ(tick(entry), "");
    control(1);
    EXPECT_EQ(tick(entry), again ? "M96 C2,23,4" : "C2,23,4");
    // Entry a repeats its motion and change only with control and an ended layer 0 together; entry
    // c needs control alone.
    layer0(false);
    EXPECT_EQ(tick(entry), again ? "" : "C2,23,4");
  }
  // Layer 0 is still running, left so by the loop above, so a spent count ends the step without
  // waiting for the motion.
  set_step(1);
  psp_store_u16(MONSTER + GAME_ACTOR_SLOT_SOURCE, 0x8001);  // -32767, then -32768: spent
  EXPECT_EQ(tick(em::em82_looped_motion_96_action_b::address), "M96 C2,23,4");
  set_step(1);
  psp_store_u16(MONSTER + GAME_ACTOR_SLOT_SOURCE, 0x8000);  // wraps to 32767: not spent
  EXPECT_EQ(tick(em::em82_looped_motion_96_action_b::address), "");
}

TEST_F(Em82TableBHoldsTest, Motion95AndMotion98) {
  psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 5);
  EXPECT_EQ(tick(em::em82_motion_95_handover_action::address), "975:3 begin M95");
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 0u);
  // The byte is compared as signed and raised to 5 when lower: 128 and 255 read as -128 and -1 and
  // become 5, while 127 stays.
  const struct {
    u32 before, after;
  } selectors[] = {{0, 5}, {4, 5}, {128, 5}, {255, 5}, {5, 5}, {127, 127}};
  layer0(false);
  for (const auto& c : selectors) {
    psp_store_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN, c.before);
    tick(em::em82_motion_95_handover_action::address);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN), c.after) << c.before;
  }
  layer0(true);
  EXPECT_EQ(tick(em::em82_motion_95_handover_action::address), "975:3 C4,13,3");
  // The floor of 5 still applies after the change has been requested.
  psp_store_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN, 0);
  EXPECT_EQ(tick(em::em82_motion_95_handover_action::address), "975:3");
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN), 5u);
  for (u32 entry : {u32{em::em82_motion_98_handover_action_a::address}, u32{em::em82_motion_98_handover_action_b::address}}) {
    set_step(0);
    control(0);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    EXPECT_EQ(tick(entry), "M98");
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 2u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
    // while the motion runs the gauge event is set again every frame
    psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 0);
    layer0(false);
    EXPECT_EQ(tick(entry), "");
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 2u);
    layer0(true);
    EXPECT_EQ(tick(entry), "triple C4,13,3");
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 0u);
    control(1);
    EXPECT_EQ(tick(entry), "C4,13,3");
  }
}

TEST_F(Em82TableBHoldsTest, ThreeMotionEmit) {
  psp_store_float(MONSTER + GAME_ACTOR_LAYER0_END, 30.0f);
  // Half the layer-0 end plus the timer again: 15 + 100 = 115.
  timer(100);
  EXPECT_EQ(tick(em::em82_three_motion_emit_action::address), "begin M69 emit115");
  layer0(false);
  EXPECT_EQ(tick(em::em82_three_motion_emit_action::address), "");
  layer0(true);
  EXPECT_EQ(tick(em::em82_three_motion_emit_action::address), "M70");
  // Layer 0 stays ended and the timer runs out on the next tick, so the remaining phases take one
  // tick each.
  timer(1);
  EXPECT_EQ(tick(em::em82_three_motion_emit_action::address), "M71");
  EXPECT_EQ(tick(em::em82_three_motion_emit_action::address), "C0,36,4");
  EXPECT_EQ(tick(em::em82_three_motion_emit_action::address), "");
  control(1);
  EXPECT_EQ(tick(em::em82_three_motion_emit_action::address), "C0,36,4");
}

TEST_F(Em82TableBHoldsTest, Motion60Then76) {
  EXPECT_EQ(tick(em::em82_motion_60_76_action::address), "1522 begin M60 flag+");
  EXPECT_EQ(tick(em::em82_motion_60_76_action::address), "1522");
  // The flag set with motion 60 is held until the frame test succeeds, and is cleared as motion 76
  // starts.
  reached = 1;
  EXPECT_EQ(tick(em::em82_motion_60_76_action::address), "1522 M76/12 flag-");
  timer(1);
  EXPECT_EQ(tick(em::em82_motion_60_76_action::address), "1522 C0,8,4");
  EXPECT_EQ(tick(em::em82_motion_60_76_action::address), "1522");
  control(1);
  EXPECT_EQ(tick(em::em82_motion_60_76_action::address), "1522 C0,8,4");
}

}  // namespace
