/*
 * Drives ResidentActorA's step handlers one call at a time against faked engine functions, and
 * checks what each call leaves in guest memory. The fakes log what they were called with, and
 * at_step turns a single handler call into that list of events, so a test compares the order of
 * the calls as well as the actor's fields. Fields are addressed by byte offset from ACTOR. State
 * carries over between calls: a test forces the step, a countdown or a position, and later
 * expectations rest on what earlier steps wrote. The flights run in loops until the handler itself
 * changes the step.
 */
#include "game/game_task/resident_families_2_3/resident_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace ge = game::eboot;

namespace {

using Events = std::vector<std::string>;

// The fakes capture this and read the members below when they are called, so a test changes an
// answer by assigning the member; the fake need not be installed again.
class ResidentASets67Test : public ResidentTest {
 protected:
  // Compared only as an address: the record fakes expect it in a0, which shows that the handler
  // loaded it from the global set in SetUp.
  static constexpr u32 PLAY = 0x08D70000;
  u32 reached = 0;
  // Only the value 1 lets a waiting handler go on; WalkAndLeap also tries 2 and expects the wait
  // to continue.
  u32 flag = 0;
  // Shared by the two record checks: 1 lets the handler proceed, 0 makes the re-entry refuse and
  // stops the defeat countdown.
  u32 answer = 1;
  // A whole guest word, so that a test can set bits outside the low byte and see whether they
  // count.
  u32 leap_answer = 0;

  void SetUp() override {
    ResidentTest::SetUp();
    psp_store_u32(0x08A62C7C, PLAY);
    track(gt::resident_a_enter_action_0_1::address, "enter");
    fake_fn(ge::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      // f12 carries the first float argument of a guest call, here the animation frame; logging it
      // proves that the handler waits for frame 10.
      log("reached " + fstr(guest_regs.f[12]));
      reg(R_V0) = reached;
    });
    fake_fn(ge::actor_clear_velocity_acceleration::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // Eight words, four of velocity from 576 and four of acceleration from 592. Take-off values
      // must be stored after this call or they would be lost.
      for (u32 o = 576; o <= 604; o += 4) put32(o, 0);
      log("clear");
    });
    // Moves along z by the forward speed and on y by the up speed, then adds the acceleration.
    fake_fn(gt::actor_move_and_accelerate::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + 1968);
      // The position takes the current speed before the speed takes the acceleration, so the first
      // move uses the full take-off speed. With 75 and -5 the rises are 75, 70, 65 and so on; the
      // other order would lower each peak and change the move counts expected below.
      for (u32 i = 0; i < 12; i += 4) {
        putf(512 + i, f_at(512 + i) + f_at(576 + i));
        putf(576 + i, f_at(576 + i) + f_at(592 + i));
      }
      log("move " + hex(u32_at(1968)) + " " + hex(u32_at(1972)) + " " + hex(u32_at(1976)));
    });
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + 512);
      // The second point is either the actor's own target at 1488, logged as 5d0, or a local of
      // the handler, logged as its distance from the top of the stack. That makes a stack argument
      // comparable without knowing its full address.
      log("yaw " + hex(reg(R_A2) == ACTOR + 1488 ? 1488 : reg(R_A2) - STACK_TOP));
      // The upper half is filled on purpose: handlers must keep only the low 16 bits, so the yaw
      // field is expected to hold 0x1234.
      reg(R_V0) = 0xABCD1234;
    });
    fake_fn(ge::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      log("flag " + str(reg(R_A1)));
      reg(R_V0) = flag;
    });
    fake_fn(CHANGE, [this] { log("change " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3))); });
  }
  // Runs the handler once at a forced step. Events left by earlier calls are dropped first, so the
  // returned list belongs to this call alone; the actor's memory is not reset.
  Events at_step(u32 address, u32 s) {
    events.clear();
    set_step(s);
    step(address);
    return take();
  }
  // Writes consecutive guest words, used for the block addresses that a handler jumps through. The
  // table must be in place before the first call.
  void table(u32 at, std::initializer_list<u32> blocks) {
    u32 i = 0;
    for (u32 b : blocks) psp_store_u32(at + 4 * i++, b);
  }
};

TEST_F(ResidentASets67Test, ReenterPlacesByTheAreasBaseId) {
  // Ten placements of 24 bytes, six floats each. Each float encodes its own place, so a wrong
  // index or word shows at once: entry 6 holds 600 to 602 as position and 603 to 605 as the point
  // to face.
  for (u32 i = 0; i < 10; ++i) {
    for (u32 w = 0; w < 6; ++w) psp_store_float(RESIDENT_A_CORE_PLACEMENTS + 24 * i + 4 * w, static_cast<f32>(100 * i + w));
  }
  // Area 0x50 stands for 34; area 0x51 has an alias entry of 0xFFFF and is its own base id.
  psp_store_u16(0x09CE5008 + 2 * 0x50, 1);
  // The first table's entry is 1 for both areas, so only the second table decides: 34 replaces the
  // area number, while 0xFFFF leaves it as it is.
  psp_store_u16(0x09CE5220 + 2 * 0x50, 34);
  psp_store_u16(0x09CE5008 + 2 * 0x51, 1);
  psp_store_u16(0x09CE5220 + 2 * 0x51, 0xFFFF);
  fake_fn(ge::record_mode46_value::address, [this] {
    EXPECT_EQ(reg(R_A0), PLAY);
    EXPECT_EQ(reg(R_A1), ACTOR);
    reg(R_V0) = answer;
  });
  struct Case {
    u32 area, seed;
    int entry;  // -1: no placement
    const char* change;
  };
  // For areas 38 and 39 the lowest bit of the seed picks one of two neighbouring placements: 39
  // with 0x1236 is even and gives 6, with 0x1233 odd and gives 7. Area 34 has a single placement,
  // so the odd seed 0xFFFF still gives 0. Areas without a placement change to (0, 11) instead of
  // (7, 0).
  const Case cases[] = {
      {39, 0x1236, 6, "change 7 0 0"}, {39, 0x1233, 7, "change 7 0 0"}, {38, 0x1236, 2, "change 7 0 0"},
      {38, 0x1237, 3, "change 7 0 0"}, {34, 0xFFFF, 0, "change 7 0 0"}, {0x50, 0, 0, "change 7 0 0"},
      {0x51, 0, -1, "change 0 11 0"},  {0xFFFF, 0, -1, "change 0 11 0"}, {40, 0, -1, "change 0 11 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.area << " " << c.seed);
    put16(666, c.area);
    put16(802, c.seed);
    // The marker -1 shows which words the handler wrote, and that it wrote none when there is no
    // placement.
    for (u32 o = 512; o < 544; o += 4) putf(o, -1.0f);
    // Wider than 16 bits, so an untouched yaw is told apart from the masked 0x1234.
    put32(500, 0x12345);
    const Events got = at_step(gt::resident_a_set5_reenter::address, 0);
    if (c.entry < 0) {
      EXPECT_EQ(got, (Events{c.change}));
      EXPECT_EQ(f_at(512), -1.0f);
      EXPECT_EQ(u32_at(500), 0x12345u);
      continue;
    }
    // 0xFFFFFF60 is -160, which is the 16 bytes into a 176-byte frame read further down.
    EXPECT_EQ(got, (Events{"yaw " + hex(0xFFFFFF60u), c.change}));
    for (u32 w = 0; w < 3; ++w) {
      EXPECT_EQ(f_at(512 + 4 * w), static_cast<f32>(100 * c.entry + w));
      EXPECT_EQ(f_at(528 + 4 * w), static_cast<f32>(100 * c.entry + w));
      // The point to face was built in the handler's frame. Its words are still in guest memory
      // after the return, so they can be read back until another call overwrites them.
      EXPECT_EQ(psp_load_float(STACK_TOP - 176 + 16 + 4 * w), static_cast<f32>(100 * c.entry + 3 + w));
    }
    EXPECT_EQ(f_at(524), 0.0f);
    EXPECT_EQ(f_at(540), 0.0f);
    EXPECT_EQ(u32_at(500), 0x1234u);
  }
  // Base id 117: lifted 1300 straight up, in the air, yaw 0, then (7, 1).
  put16(666, 117);
  store_pos(10.0f, 50.0f, 30.0f);
  put8(640, 0);
  put32(500, 0x4444);
  EXPECT_EQ(at_step(gt::resident_a_set5_reenter::address, 0), (Events{"change 7 1 0"}));
  EXPECT_EQ(f_at(512), 10.0f);
  EXPECT_EQ(f_at(516), 1350.0f);
  EXPECT_EQ(f_at(520), 30.0f);
  EXPECT_EQ(u8_at(640), 2u);
  EXPECT_EQ(u32_at(500), 0u);
  // Refused: the state byte is 2 and the step stays, nothing moves.
  answer = 0;
  // Cleared first so that the 2 expected afterwards must come from the refusal and not from an
  // earlier call.
  put8(468, 0);
  EXPECT_TRUE(at_step(gt::resident_a_set5_reenter::address, 0).empty());
  EXPECT_EQ(u8_at(468), 2u);
  EXPECT_EQ(step_byte(), 0u);
  EXPECT_EQ(f_at(516), 1350.0f);
  // Step 1 is past the end of this handler: it makes no logged call, even with the answer still 0.
  EXPECT_TRUE(at_step(gt::resident_a_set5_reenter::address, 1).empty());
}

TEST_F(ResidentASets67Test, HighLeap) {
  const u32 a = gt::resident_a_set7_high_leap::address;
  // Unlike the shared move fake, this one adds no acceleration. The fall of 20 per move must
  // therefore come from the handler itself.
  fake_fn(gt::actor_move_by_velocity::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), ACTOR + 496);
    putf(516, f_at(516) + f_at(580));
    putf(520, f_at(520) + f_at(584));
  });
  // Preset to values the first step must change: 1205 goes to 0, and bit 1 of the flags at 1040 is
  // cleared, taking 7 to 5.
  put8(1205, 1);
  put32(1040, 7);
  put8(1204, 0);
  EXPECT_EQ(at_step(a, 0), (Events{"motion 3 0 0"}));
  EXPECT_EQ(step_byte(), 1u);
  EXPECT_EQ(u8_at(1204), 5u);
  EXPECT_EQ(u8_at(640), 2u);
  EXPECT_EQ(u32_at(1040), 5u);
  EXPECT_EQ(u8_at(1205), 0u);
  reached = 0;
  EXPECT_EQ(at_step(a, 1), (Events{"reached 10"}));
  EXPECT_EQ(step_byte(), 1u);
  reached = 1;
  // A leftover sideways speed, which the take-off must reset to 0 so that the leap runs straight.
  putf(576, 9.0f);
  put8(640, 0);
  EXPECT_EQ(at_step(a, 1), (Events{"reached 10"}));
  EXPECT_EQ(u8_at(640), 2u);  // raised again at the take-off
  EXPECT_EQ(f_at(576), 0.0f);
  EXPECT_EQ(f_at(580), 200.0f);
  EXPECT_EQ(f_at(584), 80.0f);
  store_pos(0.0f, 0.0f, 0.0f);
  putf(716, 0.0f);
  f32 top = 0.0f;
  u32 moves = 0;
  // The limit of 40 stops the loop if the handler fails to land; the exact count is checked after
  // it.
  while (step_byte() == 2 && moves < 40) {
    at_step(a, 2);
    ++moves;
    if (f_at(516) > top) top = f_at(516);
  }
  // The rises are 200, 180, 160 and so on. Ten moves add up to 1100, the eleventh adds 0, and the
  // twenty-first brings the height back to exactly 0, which counts as landed. Forward that makes
  // 21 * 80 = 1680.
  EXPECT_EQ(moves, 21u);
  EXPECT_EQ(top, 1100.0f);
  EXPECT_EQ(f_at(516), 0.0f);
  EXPECT_EQ(f_at(520), 1680.0f);
  EXPECT_EQ(u8_at(640), 0u);
  EXPECT_EQ(f_at(580), 0.0f);  // cleared on landing
  // Below the ground it is snapped up.
  set_step(2);
  putf(516, 0.0f);
  // The move takes the height from 0 to -30, below the ground at 5, so landing must store the
  // ground height and not keep the result of the move.
  putf(580, -30.0f);
  putf(716, 5.0f);
  at_step(a, 2);
  EXPECT_EQ(f_at(516), 5.0f);
  playing(true);
  EXPECT_TRUE(at_step(a, 3).empty());
  playing(false);
  // Cleared to show that the handler writes 5 here again on its last step and, unlike the set 6
  // handlers, leaves it there on the way out.
  put16(862, 0);
  EXPECT_EQ(at_step(a, 3), (Events{"enter"}));
  EXPECT_EQ(u8_at(1204), 0u);
  EXPECT_EQ(u16_at(862), 5u);
  // Past the last step the handler still sets 1204 to 5 before it looks at the step, undoing the 0
  // written on the exit call.
  EXPECT_TRUE(at_step(a, 4).empty());
  EXPECT_EQ(u8_at(1204), 5u);
}

TEST_F(ResidentASets67Test, WalkAndLeap) {
  const u32 a = gt::resident_a_set6_walk_and_leap::address;
  const u32 blocks[9] = {0x09b1b998, 0x09b1ba30, 0x09b1bad8, 0x09b1bb0c, 0x09b1bb5c,
                         0x09b1bbe0, 0x09b1bc44, 0x09b1bc78, 0x09b1bcac};
  // Nine words, one for each of the steps 0 to 8 driven below.
  for (u32 i = 0; i < 9; ++i) psp_store_u32(0x09C0E400 + 4 * i, blocks[i]);
  // f20 is a register that a called function must preserve, so it is compared after the step to
  // show that the handler restores it.
  const f32 f20 = guest_regs.f[20];
  put32(1040, 0xF);
  put8(640, 2);
  EXPECT_EQ(at_step(a, 0), (Events{"yaw 5d0", "motion 2 0 0"}));
  EXPECT_EQ(step_byte(), 1u);
  EXPECT_EQ(guest_regs.f[20], f20);
  EXPECT_EQ(u8_at(1204), 5u);
  EXPECT_EQ(u16_at(862), 5u);
  EXPECT_EQ(u32_at(1040), 0xCu);
  EXPECT_EQ(u8_at(640), 0u);
  EXPECT_EQ(f_at(512), 7370.0f);
  EXPECT_EQ(f_at(516), 680.0f);
  EXPECT_EQ(f_at(520), 5800.0f);
  EXPECT_EQ(f_at(1488), 7550.0f);
  EXPECT_EQ(f_at(1496), 7200.0f);
  EXPECT_EQ(u32_at(500), 0x1234u);
  EXPECT_EQ(u32_at(1044), 300u);
  // The walk: ends within 100 over the ground, or when its time runs out; height does not count.
  struct Walk {
    f32 x, y, z;
    u32 count;
    bool ends;
  };
  // The target is (7550, 7200) over the ground. At z 7100 the distance is exactly 100 and ends the
  // walk, at 7099 it is 101 and does not. (7490, 7120) is 60 and 80 away, again 100. Far off, a
  // count of 1 drops to 0 and ends the walk, while 2 drops to 1 and goes on.
  for (const Walk w : {Walk{7550.0f, 680.0f, 7100.0f, 50, true}, Walk{7550.0f, 680.0f, 7099.0f, 50, false},
                       Walk{7490.0f, 680.0f, 7120.0f, 50, true}, Walk{7550.0f, 99999.0f, 7150.0f, 50, true},
                       Walk{0.0f, 0.0f, 0.0f, 1, true}, Walk{0.0f, 0.0f, 0.0f, 2, false}}) {
    SCOPED_TRACE(testing::Message() << w.x << " " << w.z << " " << w.count);
    store_pos(w.x, w.y, w.z);
    put32(1044, w.count);
    // Cleared so that the yaw must be written anew on each walking call, also on the one that ends
    // the walk.
    put32(500, 0);
    const Events got = at_step(a, 1);
    EXPECT_EQ(u32_at(500), 0x1234u);
    EXPECT_EQ(u32_at(1044), w.count - 1);
    EXPECT_EQ(got, w.ends ? (Events{"yaw 5d0", "motion 1 0 0"}) : (Events{"yaw 5d0"}));
    EXPECT_EQ(step_byte(), w.ends ? 2u : 1u);
  }
  playing(true);
  EXPECT_TRUE(at_step(a, 2).empty());
  playing(false);
  EXPECT_EQ(at_step(a, 2), (Events{"motion 50 0 0"}));
  EXPECT_EQ(step_byte(), 3u);
  EXPECT_EQ(at_step(a, 3), (Events{"motion 3 0 0"}));
  EXPECT_EQ(step_byte(), 4u);
  EXPECT_EQ(f_at(1488), 9150.0f);
  EXPECT_EQ(f_at(1492), 0.0f);
  EXPECT_EQ(f_at(1496), 9850.0f);
  // The take-off at frame 10.
  reached = 0;
  EXPECT_EQ(at_step(a, 4), (Events{"reached 10"}));
  reached = 1;
  // With all four low bits set, the take-off is seen to clear bit 0 alone, giving 0xE; the landing
  // sets it again.
  put32(1040, 0xF);
  // Leftover angles. The take-off must zero 1968 and 1976, since the move reads its direction from
  // this block.
  put32(1968, 9);
  put32(1976, 9);
  put32(500, 0);
  EXPECT_EQ(at_step(a, 4), (Events{"reached 10", "clear", "yaw 5d0"}));
  EXPECT_EQ(u32_at(500), 0x1234u);  // faces the far point
  EXPECT_EQ(u32_at(1976), 0u);
  EXPECT_EQ(step_byte(), 5u);
  EXPECT_EQ(u8_at(640), 2u);
  EXPECT_EQ(f_at(580), 75.0f);
  EXPECT_EQ(f_at(596), -5.0f);
  EXPECT_EQ(f_at(584), 69.0f);
  EXPECT_EQ(u32_at(1968), 0u);
  EXPECT_EQ(u32_at(1040), 0xEu);
  // The flight: 31 moves on flat ground, 2139 forward.
  store_pos(0.0f, 0.0f, 0.0f);
  putf(716, 0.0f);
  u32 moves = 0;
  f32 top = 0.0f;
  // The take-off speeds stored by step 4 are still in place here; only the position and the ground
  // are set to 0.
  while (step_byte() == 5 && moves < 40) {
    at_step(a, 5);
    ++moves;
    if (f_at(516) > top) top = f_at(516);
  }
  // With 75 up and -5 per move the height after n moves is 75n - 5n(n - 1) / 2: 600 after 15 and
  // 16 moves, and 0 after 31. Forward that makes 31 * 69 = 2139.
  EXPECT_EQ(moves, 31u);
  EXPECT_EQ(top, 600.0f);
  EXPECT_EQ(f_at(516), 0.0f);
  EXPECT_EQ(f_at(520), 2139.0f);
  EXPECT_EQ(u8_at(640), 0u);
  EXPECT_EQ(u32_at(1040), 0xFu);
  // The yaw at 500 must have been copied into the angles that the move reads, or the leap would
  // keep an old direction.
  EXPECT_EQ(u32_at(1972), 0x1234u);
  EXPECT_EQ(at_step(a, 6), (Events{"motion 51 0 0"}));
  EXPECT_EQ(step_byte(), 7u);
  EXPECT_EQ(at_step(a, 7), (Events{"motion 1 0 0"}));
  EXPECT_EQ(step_byte(), 8u);
  flag = 0;
  EXPECT_EQ(at_step(a, 8), (Events{"flag 321"}));
  flag = 2;
  EXPECT_EQ(at_step(a, 8), (Events{"flag 321"}));
  flag = 1;
  EXPECT_EQ(at_step(a, 8), (Events{"flag 321", "enter"}));
  EXPECT_EQ(step_byte(), 9u);
  EXPECT_EQ(u8_at(1204), 0u);
  EXPECT_EQ(u16_at(862), 0u);
  EXPECT_TRUE(at_step(a, 9).empty());
  EXPECT_EQ(u8_at(1204), 5u);
}

TEST_F(ResidentASets67Test, DefeatFade) {
  const u32 a = gt::resident_a_set6_defeat_fade::address;
  logged(gt::actor_init_bytes_1206_1522::address, "init", {R_A0, R_A1});
  track(gt::actor_gauge1_end::address, "gauge1_end");
  track(gt::actor_clear_halfwords_1108_1220::address, "clear_halfwords");
  fake_fn(ge::record_sequence_step_b::address, [this] {
    EXPECT_EQ(reg(R_A0), PLAY);
    EXPECT_EQ(reg(R_A1), ACTOR);
    log("record");
  });
  fake_fn(ge::record_kind_mode_check::address, [this] {
    EXPECT_EQ(reg(R_A0), PLAY);
    EXPECT_EQ(reg(R_A1), ACTOR);
    reg(R_V0) = answer;
  });
  put8(640, 2);
  EXPECT_EQ(at_step(a, 0), (Events{"init 8c00000 1", "motion 43 0 0", "gauge1_end", "clear_halfwords"}));
  EXPECT_EQ(u32_at(1044), 1800u);
  EXPECT_EQ(u8_at(640), 0u);
  EXPECT_EQ(u8_at(2038), 1u);
  EXPECT_EQ(step_byte(), 1u);
  playing(true);
  // The init call is repeated on each step, so it appears in all the lists of this test, even past
  // the last step.
  EXPECT_EQ(at_step(a, 1), (Events{"init 8c00000 1"}));
  playing(false);
  EXPECT_EQ(at_step(a, 1), (Events{"init 8c00000 1", "motion 44 0 0", "record"}));
  EXPECT_EQ(step_byte(), 2u);
  // The countdown runs only while the record check answers nonzero: with 0 it stays at 2, then two
  // answered calls take it to 1 and to 0. Reaching 0 starts the fade with a new count of 150.
  put32(1044, 2);
  answer = 0;
  at_step(a, 2);
  EXPECT_EQ(u32_at(1044), 2u);
  answer = 1;
  at_step(a, 2);
  EXPECT_EQ(u32_at(1044), 1u);
  EXPECT_EQ(step_byte(), 2u);
  at_step(a, 2);
  EXPECT_EQ(step_byte(), 3u);
  EXPECT_EQ(u32_at(1044), 150u);
  // The fade: 253, 251, 249, 248, 246 ... 1 over 149 calls.
  std::vector<u32> levels;
  put8(1755, 0);
  // The count drops before the level is worked out, as 255 * count / 150 cut to a whole number:
  // 149 gives 253.3 and so 253, 147 gives 249.9 and so 249, and 1 gives 1. That leaves one count
  // for the call after the loop.
  for (u32 i = 0; i < 149; ++i) {
    at_step(a, 3);
    levels.push_back(u8_at(560));
  }
  EXPECT_EQ(levels[0], 253u);
  EXPECT_EQ(levels[1], 251u);
  EXPECT_EQ(levels[2], 249u);
  EXPECT_EQ(levels[3], 248u);
  EXPECT_EQ(levels[4], 246u);
  EXPECT_EQ(levels[148], 1u);
  EXPECT_EQ(u32_at(1044), 1u);
  put8(560, 77);
  EXPECT_EQ(at_step(a, 3), (Events{"init 8c00000 1"}));
  EXPECT_EQ(u32_at(1044), 0u);
  EXPECT_EQ(u8_at(560), 77u);  // not written once the count is out
  EXPECT_EQ(at_step(a, 3), (Events{"init 8c00000 1"}));
  // With the count used up the handler waits for this byte; once it is nonzero it asks for the
  // change (5, 4, 4) on each call.
  put8(1755, 1);
  EXPECT_EQ(at_step(a, 3), (Events{"init 8c00000 1", "change 5 4 4"}));
  // As a signed number this is -5. It counts as used up and must not be lowered further.
  put32(1044, 0xFFFFFFFB);
  EXPECT_EQ(at_step(a, 3), (Events{"init 8c00000 1", "change 5 4 4"}));
  EXPECT_EQ(u32_at(1044), 0xFFFFFFFBu);
  EXPECT_EQ(at_step(a, 4), (Events{"init 8c00000 1"}));
}

TEST_F(ResidentASets67Test, SceneWalkThenWait321) {
  const u32 a = gt::resident_a_set6_walk_then_wait_321::address;
  table(0x09C0E428, {0x09b1bf20, 0x09b1bfa0, 0x09b1bfd8, 0x09b1c084, 0x09b1c0bc, 0x09b1c0f0, 0x09b1c124});
  track(gt::actor_reset_size_percent::address, "size");
  put32(1040, 3);
  put8(640, 2);
  EXPECT_EQ(at_step(a, 0), (Events{"size", "motion 1 0 0"}));
  EXPECT_EQ(step_byte(), 1u);
  EXPECT_EQ(u32_at(1040), 1u);
  EXPECT_EQ(u8_at(640), 0u);
  EXPECT_EQ(f_at(512), 13007.0f);
  EXPECT_EQ(f_at(520), 3167.0f);
  EXPECT_EQ(f_at(1488), 13360.0f);
  EXPECT_EQ(f_at(1496), 5724.0f);
  EXPECT_EQ(u32_at(500), 3072u);
  EXPECT_EQ(u32_at(1044), 90u);
  EXPECT_EQ(u8_at(1204), 5u);
  EXPECT_EQ(u16_at(862), 5u);
  // A count of 2 shows both sides of the wait: the first call lowers it to 1 and stays silent, the
  // second reaches 0 and moves on.
  put32(1044, 2);
  EXPECT_TRUE(at_step(a, 1).empty());
  EXPECT_EQ(at_step(a, 1), (Events{"motion 2 0 0"}));
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(u32_at(1044), 300u);
  // Exactly 100 short of the target z of 5724, so the distance ends this walk while the count of
  // 300 still has time left.
  store_pos(13360.0f, 0.0f, 5624.0f);
  put32(500, 0);
  EXPECT_EQ(at_step(a, 2), (Events{"yaw 5d0", "motion 1 0 0"}));
  EXPECT_EQ(u32_at(500), 0x1234u);  // turned toward the point
  EXPECT_EQ(u32_at(1044), 90u);
  store_pos(0.0f, 0.0f, 0.0f);
  put32(1044, 2);
  EXPECT_EQ(at_step(a, 2), (Events{"yaw 5d0"}));
  EXPECT_EQ(at_step(a, 2), (Events{"yaw 5d0", "motion 1 0 0"}));
  put32(1044, 1);
  EXPECT_EQ(at_step(a, 3), (Events{"motion 11 0 0"}));
  EXPECT_EQ(u32_at(1044), 60u);
  put32(1044, 1);
  EXPECT_EQ(at_step(a, 4), (Events{"motion 50 0 0"}));
  playing(true);
  EXPECT_TRUE(at_step(a, 5).empty());
  playing(false);
  EXPECT_EQ(at_step(a, 5), (Events{"motion 11 0 0"}));
  EXPECT_EQ(step_byte(), 6u);
  flag = 0;
  EXPECT_EQ(at_step(a, 6), (Events{"flag 321"}));
  flag = 1;
  EXPECT_EQ(at_step(a, 6), (Events{"flag 321", "enter"}));
  // Unlike the walk and leap, the step stays at 6 after the exit.
  EXPECT_EQ(step_byte(), 6u);
  EXPECT_EQ(u8_at(1204), 0u);
  EXPECT_EQ(u16_at(862), 0u);
  EXPECT_TRUE(at_step(a, 7).empty());
}

TEST_F(ResidentASets67Test, SceneWarpThenWait322) {
  const u32 a = gt::resident_a_set6_warp_then_wait_322::address;
  table(0x09C0E448, {0x09b1c1b4, 0x09b1c224, 0x09b1c268, 0x09b1c2cc, 0x09b1c328, 0x09b1c360, 0x09b1c3a4});
  track(gt::actor_reset_size_percent::address, "size");
  logged(gt::actor_turn_toward_target::address, "turn", {R_A0, R_A1, R_A2});
  // Bit 0x8000 is set beforehand so that step 0 is seen to clear it; it comes back only when the
  // first wait runs out, and the neighbouring bits stay as they were.
  put32(1592, 0x18001);
  put32(1040, 3);
  // The warp must zero both tilt angles, not just replace the yaw between them.
  put32(496, 9);
  put32(504, 9);
  put8(640, 2);
  EXPECT_EQ(at_step(a, 0), (Events{"size"}));
  EXPECT_EQ(u8_at(640), 0u);
  EXPECT_EQ(u32_at(1592), 0x10001u);
  EXPECT_EQ(u32_at(1040), 1u);
  EXPECT_EQ(f_at(512), 5570.0f);
  EXPECT_EQ(f_at(520), 7380.0f);
  EXPECT_EQ(u32_at(496), 0u);
  EXPECT_EQ(u32_at(500), 15474u);
  EXPECT_EQ(u32_at(504), 0u);
  EXPECT_EQ(u32_at(1044), 168u);
  put32(1044, 2);
  EXPECT_TRUE(at_step(a, 1).empty());
  EXPECT_EQ(u32_at(1592), 0x10001u);
  EXPECT_EQ(at_step(a, 1), (Events{"motion 2 0 0"}));
  EXPECT_EQ(u32_at(1592), 0x18001u);
  EXPECT_EQ(u32_at(1044), 68u);
  put32(1044, 1);
  EXPECT_EQ(at_step(a, 2), (Events{"motion 1 0 0"}));
  EXPECT_EQ(f_at(512), 8210.0f);
  EXPECT_EQ(f_at(520), 7620.0f);
  EXPECT_EQ(u32_at(500), 16384u);
  EXPECT_EQ(u32_at(1044), 178u);
  put32(1044, 1);
  EXPECT_EQ(at_step(a, 3), (Events{"motion 11 0 0"}));
  EXPECT_EQ(f_at(512), 8930.0f);
  EXPECT_EQ(f_at(520), 8707.0f);
  EXPECT_EQ(u32_at(500), 12743u);
  EXPECT_EQ(step_byte(), 4u);
  playing(true);
  EXPECT_TRUE(at_step(a, 4).empty());
  playing(false);
  put8(640, 2);
  EXPECT_EQ(at_step(a, 4), (Events{"motion 22 0 0"}));
  EXPECT_EQ(step_byte(), 5u);
  EXPECT_EQ(u8_at(640), 0u);
  playing(true);
  // The turn is made on each call while the motion plays, also on the call that finds it ended.
  EXPECT_EQ(at_step(a, 5), (Events{"turn 8c00000 80 0"}));
  playing(false);
  EXPECT_EQ(at_step(a, 5), (Events{"turn 8c00000 80 0", "motion 1 0 0"}));
  EXPECT_EQ(step_byte(), 6u);
  flag = 0;
  EXPECT_EQ(at_step(a, 6), (Events{"flag 322"}));
  flag = 1;
  EXPECT_EQ(at_step(a, 6), (Events{"flag 322", "enter"}));
  EXPECT_EQ(u8_at(1204), 0u);
  EXPECT_TRUE(at_step(a, 7).empty());
  EXPECT_EQ(u8_at(1204), 5u);
}

TEST_F(ResidentASets67Test, Set7CurveLeapAndHop) {
  const u32 curve = gt::resident_a_set7_curve_leap::address;
  logged(gt::resident_a_leap_setup::address, "setup", {R_A0, R_A1});
  fake_fn(gt::resident_a_leap_step::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    log("leap");
    reg(R_V0) = leap_answer;
  });
  put8(1205, 1);
  put32(1040, 3);
  put8(640, 7);
  EXPECT_EQ(at_step(curve, 0), (Events{"motion 3 0 0", "setup 8c00000 2"}));
  EXPECT_EQ(step_byte(), 1u);
  EXPECT_EQ(u8_at(1205), 0u);
  EXPECT_EQ(u32_at(1040), 1u);
  EXPECT_EQ(u8_at(640), 7u);
  EXPECT_EQ(u8_at(1204), 5u);
  reached = 0;
  EXPECT_EQ(at_step(curve, 1), (Events{"reached 10"}));
  reached = 1;
  // Nonzero, but with an empty low byte: it must not count as finished, even though the actor is
  // already below the ground.
  leap_answer = 0x100;
  putf(516, -5.0f);
  putf(716, 0.0f);
  EXPECT_EQ(at_step(curve, 1), (Events{"reached 10", "leap"}));
  EXPECT_EQ(u8_at(640), 2u);
  // Now the leap reports its end but the actor is still 1 above the ground. Landing needs both
  // conditions, so it comes only once the height is 0.
  leap_answer = 4;
  putf(516, 1.0f);
  EXPECT_EQ(at_step(curve, 1), (Events{"reached 10", "leap"}));
  putf(516, 0.0f);
  EXPECT_EQ(at_step(curve, 1), (Events{"reached 10", "leap", "motion 5 0 0"}));
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(u8_at(640), 0u);
  playing(true);
  EXPECT_TRUE(at_step(curve, 2).empty());
  playing(false);
  put16(862, 0);
  EXPECT_EQ(at_step(curve, 2), (Events{"enter"}));
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(u8_at(1204), 0u);
  EXPECT_EQ(u16_at(862), 5u);

  const u32 hop = gt::resident_a_set7_hop_forward::address;
  put32(1040, 3);
  put32(1968, 9);
  put32(1976, 9);
  put8(1204, 0);
  EXPECT_EQ(at_step(hop, 0), (Events{"motion 3 0 0", "clear"}));
  EXPECT_EQ(u8_at(1204), 5u);
  EXPECT_EQ(u32_at(1040), 1u);
  EXPECT_EQ(f_at(580), 70.0f);
  EXPECT_EQ(f_at(584), 50.0f);
  EXPECT_EQ(f_at(596), -4.0f);
  EXPECT_EQ(f_at(600), -1.0f);
  EXPECT_EQ(u32_at(1968), 0u);
  EXPECT_EQ(u32_at(1976), 0u);
  store_pos(0.0f, 0.0f, 0.0f);
  putf(716, 0.0f);
  put32(500, 0x777);
  reached = 1;
  u32 moves = 0;
  f32 top = 0.0f;
  put8(640, 0);
  while (step_byte() == 1 && moves < 50) {
    at_step(hop, 1);
    if (moves == 0) { EXPECT_EQ(u8_at(640), 2u); }  // in the air from the first move
    ++moves;
    if (f_at(516) > top) top = f_at(516);
    // After 30 moves the up speed is 70 - 4 * 30 = -50 and the forward speed 50 - 30 = 20. These
    // are the limits: one move later both are unchanged and their accelerations are 0.
    if (moves == 31) {
      EXPECT_EQ(f_at(580), -50.0f);
      EXPECT_EQ(f_at(596), 0.0f);
      EXPECT_EQ(f_at(584), 20.0f);
      EXPECT_EQ(f_at(600), 0.0f);
    }
  }
  // The peak is 648 after 18 moves. After 30 moves the height is 360, and at -50 a move it is 10
  // after 37 and -40 after 38, which lands. Forward that makes 1065 for the first 30 moves and 8 *
  // 20 for the rest, 1225.
  EXPECT_EQ(moves, 38u);
  EXPECT_EQ(top, 648.0f);
  EXPECT_EQ(u8_at(640), 0u);  // landed
  EXPECT_EQ(f_at(516), 0.0f);  // set to the ground
  EXPECT_EQ(f_at(520), 1225.0f);
  EXPECT_EQ(u32_at(1972), 0x777u);
  // Rising through a raised ground does not land.
  set_step(1);
  // A rise of 10 leaves the actor well below the ground at 100. Height alone would mean a landing,
  // so the upward speed must hold it back.
  putf(580, 10.0f);
  putf(596, 0.0f);
  putf(516, 0.0f);
  putf(716, 100.0f);
  at_step(hop, 1);
  EXPECT_EQ(step_byte(), 1u);
  playing(false);
  put8(1204, 5);
  EXPECT_EQ(at_step(hop, 2), (Events{"enter"}));
  EXPECT_EQ(u8_at(1204), 0u);
}

TEST_F(ResidentASets67Test, Set7ReturnsToIdle) {
  // The two handlers have separate addresses but the same behaviour: they ask for the change once
  // on step 0 and are silent afterwards.
  for (u32 a : {u32{gt::resident_a_set7_to_idle_a::address}, u32{gt::resident_a_set7_to_idle_b::address}}) {
    EXPECT_EQ(at_step(a, 0), (Events{"change 0 0 0"}));
    EXPECT_EQ(step_byte(), 1u);
    EXPECT_TRUE(at_step(a, 1).empty());
  }
}

}  // namespace
