/*
 * Runs the resident actor's routines by guest address against an actor, game state and tables
 * written into guest memory, then checks returned registers, changed fields and the calls made.
 * Callees are replaced by fakes that check their arguments and append short strings to an event
 * log, so comparing the taken log with an expected list checks both which calls happen and their
 * order. The first fixture plants the pointers and the fakes shared by the tests; the second adds
 * a pre-step table and the fakes needed for action changes. Most tests loop over a case table and
 * write the fields a case depends on before each run, because the same actor memory is reused from
 * case to case.
 */
#include <sstream>

#include <cmath>

#include "game/game_task/actor_targets/actor_step_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/globals.h"

namespace gt = game::game_task;

namespace {

// These are byte offsets from the start of the actor, written as plain numbers, so a shifted field
// in the record definitions makes a test fail instead of moving along with it.
constexpr u32 KIND = 488, HP = 740, HP_MAX = 1054, GAUGE_EVENT = 1206, HOLD_TIME = 1220, GAUGE_FULL = 1314;
// STEP_1205 is the byte the routines write as the action-end flag: the reaction clears it before
// asking for a change, and the action end sets it to 1.
constexpr u32 STEP_1205 = 1205, LOW_HEALTH = 1951, CARRY = 2014, SPEED = 1200, SIZE = 544, TARGET_PLAYER = 1346;
constexpr u32 SIZE_VARIANT = 1198, STAGE_VARIANT = 1170, SCAN_HOLD = 862, HALF_698 = 698, SPAWN_HOLD = 1016;
// Guest addresses: VT244 is a function address put in virtual slot +244, the others stand for the
// task object manager, the player manager and one player record.
constexpr u32 VT244 = 0x08C7D100, MANAGER = 0x08B60000, PLAYERS = 0x08B70000, PLAYER = 0x08B71000;

class ResidentACoreTest : public ActorStepTest {
 protected:
  // MODE is the posture byte that the routines read and write as GAME_ACTOR_GROUND. It is not the
  // mode argument of a change-action call, which travels in a3.
  static constexpr u32 MODE = 640, TIMER = 1044, CONTROLLED = 1755, AREA = 666, Y = 516;
  static constexpr u32 GAME_STATE = 0x08B40000;
  using Events = std::vector<std::string>;

  // The routines only compare the actor's area with the game state's for equality, so 7 against 7
  // is inside and 7 against 8 is outside.
  void in_area(bool in) {
    psp_store_u16(ACTOR + AREA, 7);
    psp_store_u16(GAME_STATE + 0x6AF0E, in ? 7 : 8);
  }
  // The periodic effect's lower limit comes from the first two values: level minus depth is the
  // floor, and the cutoff lies another 100 below it.
  void heights(f32 level, f32 depth, f32 home) {
    psp_store_float(ACTOR + 672, level);
    psp_store_float(ACTOR + 680, depth);
    psp_store_float(ACTOR + 716, home);
  }
  f32 value(u32 field) { return psp_load_float(ACTOR + field); }

  // The fakes read these members when they are called, not when they are installed, so a test can
  // change an answer between cases without installing the fake again.
  f32 fraction = 0.5f;
  u32 test_bytes = 0;
  u32 player = PLAYER;

  void SetUp() override {
    ActorStepTest::SetUp();
    // The routines reach the game state through a pointer at this address, so the pointer must be
    // planted before any routine that reads the area or the frame counter runs.
    psp_store_u32(0x089CC438, GAME_STATE);
    in_area(true);
    // Stands in for the class's change-action operation. It logs the step byte and the rounded
    // height first and zeroes the step afterwards, so the log shows the state the caller left
    // behind.
    fake_fn(CHANGE, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("change " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)) + " step " + str(step_byte()) +
          " y " + std::to_string(static_cast<int>(std::lround(psp_load_float(ACTOR + Y)))));
      set_step(0);
    });
    // The reset finishes with an indirect call through vtable slot +244, so the slot needs a real
    // target for the call to land on and be logged.
    psp_store_u32(VT + 244, VT244);
    psp_store_u32(0x09C18FD0, MANAGER);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    track(VT244, "vt244");
    fake_fn(gt::fam2_angle_channel_step::address, [this] { channel("step"); });
    fake_fn(gt::fam2_angle_channel_ease::address, [this] { channel("ease"); });
    // The fraction goes back in f0, where the routine multiplies it by the maximum hit points.
    // Logging each call lets a test count how often the threshold was worked out.
    fake_fn(gt::actor_kind_hp_fraction::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      guest_regs.f[0] = fraction;
      log("fraction");
    });
    fake_fn(gt::actor_test_bytes_1520_1522::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      reg(R_V0) = test_bytes;
    });
    fake_fn(game::game_sub::spawn_class18::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      std::ostringstream s;
      // The hold time in a3 is printed as signed, which shows whether the halfword was
      // sign-extended on its way to the spawn call.
      s << "spawn18 " << reg(R_A1) << " " << reg(R_A2) << " " << static_cast<s32>(reg(R_A3)) << " "
        << guest_regs.f[12] << " " << guest_regs.f[13];
      log(s.str());
    });
    track(gt::actor_set_flag_1755::address, "1755");
    track(gt::actor_apply_size_percent::address, "size");
    fake_fn(gt::actor_set_motion_from_kind_table::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("kind motion " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)));
    });
    fake_fn(gt::kind_value_scaled::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 0u);
      // The value is wider than 16 bits on purpose: the reset stores halfwords, so both hit point
      // fields must end up as 0x123.
      reg(R_V0) = 0x10123;
      log("hp");
    });
    fake_fn(gt::actor_set_status::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("status " + str(reg(R_A1)) + " " + std::to_string(static_cast<s32>(reg(R_A2))));
    });
    fake_fn(game::eboot::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      log("player " + str(reg(R_A1)));
      reg(R_V0) = player;
    });
  }
  void channel(const char* name) {
    EXPECT_EQ(reg(R_A0), ACTOR);
    log(std::string(name) + " " + str(reg(R_A1)));
  }
  // Only a0 is set. Other argument registers keep whatever the previous run left, so a routine
  // that takes more arguments needs them set by the test itself.
  u32 call_actor(u32 address) {
    reg(R_A0) = ACTOR;
    run(address);
    return reg(R_V0);
  }
};

TEST_F(ResidentACoreTest, DeleteByFlag) {
  // The flag counts as a signed halfword and must be at least 1: 0x10001 is cut to 1 and deletes,
  // while 0xFFFF is -1 and only destroys. A null object makes no calls at all.
  struct Case {
    u32 object, flag;
    Events events;
  } cases[] = {{0, 1, {}},
               {ACTOR, 1, {"base", "noop"}},
               {ACTOR, 0x10001, {"base", "noop"}},
               {ACTOR, 5, {"base", "noop"}},
               {ACTOR, 0, {"base"}},
               {ACTOR, 0xFFFF, {"base"}}};
  fake_fn(gt::actor_base_destructor::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), 0u);
    // The class's own vtable must already be in place when the base destructor runs. Each case
    // starts from VT, so this would fail if the store came after the call.
    EXPECT_EQ(psp_load_u32(ACTOR), 0x089BC26Cu);
    log("base");
  });
  track(game::eboot::object_delete_noop::address, "noop");
  for (const Case& c : cases) {
    psp_store_u32(ACTOR, VT);
    reg(R_A0) = c.object;
    reg(R_A1) = c.flag;
    run(gt::resident_a_delete::address);
    // The object pointer comes back in v0 even when it is null or has just been deleted.
    EXPECT_EQ(reg(R_V0), c.object);
    EXPECT_EQ(take(), c.events) << c.flag;
    EXPECT_EQ(psp_load_u32(ACTOR), c.object ? 0x089BC26Cu : VT);
  }
}

TEST_F(ResidentACoreTest, SlotChannelsStepInOrder) {
  // Both steps of one channel run before the next channel starts; two separate loops over the
  // channels would give a different log.
  call_actor(gt::resident_a_update_slot_channels::address);
  EXPECT_EQ(take(), (Events{"step 0", "ease 0", "step 1", "ease 1", "step 2", "ease 2", "step 3", "ease 3"}));
}

TEST_F(ResidentACoreTest, LowHealthStateByThreshold) {
  // With a maximum of 100 and fraction 0.5 the threshold is 50. State 1 moves to 2 at 50 but stays
  // at 51; state 3 stays at 50 and moves to 0 at 51. Hit points are signed, so -3 counts as low.
  // Any other state is stored as given without asking for the fraction, hence zero checks.
  struct Case {
    u32 state;
    s16 hp;
    f32 fraction;
    u32 after;
    int checks;
  } cases[] = {
      {1, 50, 0.5f, 2, 1}, {1, 51, 0.5f, 1, 1}, {1, -3, 0.5f, 2, 1},
      {1, 59, 0.5999f, 2, 1}, {1, 60, 0.5999f, 1, 1},  // 59.99 truncates to 59
      {3, 50, 0.5f, 3, 1}, {3, 51, 0.5f, 0, 1}, {0, 0, 0.5f, 0, 0}, {2, 100, 0.5f, 2, 0}, {7, 100, 0.5f, 7, 0},
  };
  for (const Case& c : cases) {
    psp_store_u16(ACTOR + HP, static_cast<u16>(c.hp));
    psp_store_u16(ACTOR + HP_MAX, 100);
    fraction = c.fraction;
    reg(R_A0) = ACTOR;
    // The extra 0x100 shows that only the low byte of the argument is stored and compared.
    reg(R_A1) = 0x100 | c.state;
    run(gt::resident_a_set_low_health_state::address);
    EXPECT_EQ(psp_load_u8(ACTOR + LOW_HEALTH), c.after) << c.state << " hp " << c.hp;
    EXPECT_EQ(static_cast<int>(take().size()), c.checks) << c.state << " hp " << c.hp;
  }
}

TEST_F(ResidentACoreTest, SpawnTailsKeepTheCallersReturn) {
  fake_fn(game::game_sub::spawn_class14_at_entity_point::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), 11u);
    EXPECT_EQ(reg(R_A2), 0u);
    EXPECT_EQ(guest_regs.f[12], 1.0f);
    // The spawn is reached by a tail jump, so the return address must still be the test's own. An
    // ordinary call would have replaced it with an address inside the routine.
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
    log("class14");
  });
  call_actor(gt::resident_a_spawn_point11_effect::address);
  EXPECT_EQ(take(), Events{"class14"});
  for (u32 factory : {u32{gt::spawn_task_object_19::address}, u32{gt::spawn_task_object_24::address}}) {
    fake_fn(factory, [this, factory] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), ACTOR);
      // The sub-kind arrives in a1 and has to be moved to a2 before the actor takes over a1. Doing
      // the moves in the other order would pass the actor twice and lose the 27.
      EXPECT_EQ(reg(R_A2), 27u);
      EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
      // A recognisable result, to show that the factory's v0 reaches the caller untouched.
      reg(R_V0) = 0x1234;
      log(factory == gt::spawn_task_object_19::address ? "19" : "24");
    });
  }
  struct Case {
    u32 kind;
    const char* factory;
  } cases[] = {{8, "19"}, {9, "24"}, {0, "24"}, {34, "24"}};
  for (const Case& c : cases) {
    psp_store_u8(ACTOR + KIND, c.kind);
    reg(R_A0) = ACTOR;
    reg(R_A1) = 27;
    run(gt::resident_a_spawn_linked_task_object::address);
    EXPECT_EQ(reg(R_V0), 0x1234u);
    EXPECT_EQ(take(), Events{c.factory}) << c.kind;
  }
}

TEST_F(ResidentACoreTest, LevelEffectsByAreaCounterAndHeight) {
  // The point is read through a0 during the call because it lives in the caller's stack frame,
  // which is released once the routine returns.
  fake_fn(game::game_sub::spawn_class08_at_position::address, [this] {
    std::ostringstream s;
    s << "class08 " << reg(R_A1) << " " << reg(R_A2) << " " << reg(R_A3) << " " << guest_regs.f[12] << " at "
      << psp_load_float(reg(R_A0)) << " " << psp_load_float(reg(R_A0) + 4) << " " << psp_load_float(reg(R_A0) + 8)
      << " " << psp_load_float(reg(R_A0) + 12);
    log(s.str());
  });
  fake_fn(gt::actor_joint_sound::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    log("sound " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)));
  });
  // Level 40 and depth 60 put the floor at -20 and the cutoff at -120, which still spawns; -121
  // does not. Counter 8 passes the every-fourth-frame test while 9 and 10 fail it. A NaN height
  // spawns because the code negates a less-than test, which is false for NaN. The sound version
  // checks only the area, so counter 9 and height -500 do not stop it.
  struct Case {
    bool sound;
    bool area;
    u16 counter;
    f32 y;
    Events events;
  } cases[] = {
      {false, true, 8, -120.0f, {"class08 2 2 0 6 at 3 40 5 1"}},  // floor -20: at most 100 below
      {false, true, 8, -121.0f, {}},
      {false, true, 9, 0.0f, {}},
      {false, true, 10, 0.0f, {}},
      {false, false, 8, 0.0f, {}},
      {false, true, 8, std::nanf(""), {"class08 2 2 0 6 at 3 40 5 1"}},
      {true, true, 9, -500.0f, {"class08 5 2 0 6 at 3 40 5 1", "sound 26 6 0"}},
      {true, false, 8, 0.0f, {}},
  };
  for (const Case& c : cases) {
    in_area(c.area);
    psp_store_u16(GAME_STATE + 28, c.counter);
    // The effect appears at the level height, so the log shows y as 40 whatever the actor's own
    // height is. The size is the scale times the actor's size: 3 x 2 = 6.
    heights(40.0f, 60.0f, 0.0f);
    psp_store_float(ACTOR + 512, 3.0f);
    psp_store_float(ACTOR + Y, c.y);
    psp_store_float(ACTOR + 520, 5.0f);
    psp_store_float(ACTOR + SIZE, 2.0f);
    reg(R_A0) = ACTOR;
    guest_regs.f[12] = 3.0f;
    run(c.sound ? u32{gt::resident_a_level_effect_with_sound::address}
                : u32{gt::resident_a_level_effect_periodic::address});
    EXPECT_EQ(take(), c.events) << c.counter << " " << c.y;
  }
}

TEST_F(ResidentACoreTest, Class06EveryMinute) {
  fake_fn(game::game_sub::spawn_class06_at_position::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), 3u);
    EXPECT_EQ(reg(R_A2), 34u);
    EXPECT_EQ(psp_load_float(reg(R_A3)), 0.0f);
    EXPECT_EQ(psp_load_float(reg(R_A3) + 4), 100.0f);
    EXPECT_EQ(psp_load_float(reg(R_A3) + 8), 0.0f);
    EXPECT_EQ(guest_regs.f[12], 2.0f);
    log("class06");
  });
  // The counter is a halfword tested for a zero remainder by 60, so 0 fires too, and 65520 = 60 x
  // 1092 is the last multiple before it wraps.
  for (u16 counter : {0, 60, 120, 65520}) {
    psp_store_u16(GAME_STATE + 28, counter);
    call_actor(gt::resident_a_periodic_class06_effect::address);
    EXPECT_EQ(take(), Events{"class06"}) << counter;
  }
  for (u16 counter : {1, 59, 61, 65535}) {
    psp_store_u16(GAME_STATE + 28, counter);
    call_actor(gt::resident_a_periodic_class06_effect::address);
    EXPECT_TRUE(take().empty()) << counter;
  }
}

TEST_F(ResidentACoreTest, Class18ReactionByPostureAndBlocks) {
  // The spawn happens in every case; only the action change can be blocked. An uncontrolled actor,
  // a byte test answering exactly 1, or bit 0x08 in the gauge byte blocks it, whereas an answer of
  // 2 or the value 0xF7, which has every bit except 0x08, does not. Postures 0 and 3 have no
  // number of their own and share 10.
  struct Case {
    u32 controlled, bytes, full, posture;
    Events tail;
  } cases[] = {
      {1, 0, 0, 2, {"change 4 9 2 step 0 y 0"}}, {1, 0, 0, 4, {"change 4 17 2 step 0 y 0"}},
      {1, 0, 0, 1, {"change 4 4 2 step 0 y 0"}}, {1, 0, 0, 0, {"change 4 10 2 step 0 y 0"}},
      {1, 0, 0, 3, {"change 4 10 2 step 0 y 0"}}, {1, 0, 0xF7, 3, {"change 4 10 2 step 0 y 0"}},
      {0, 0, 0, 2, {}}, {1, 1, 0, 2, {}}, {1, 2, 0, 2, {"change 4 9 2 step 0 y 0"}}, {1, 0, 0x08, 2, {}},
  };
  psp_store_u8(ACTOR + KIND, 6);
  // 0xFFF0 is -16 as a signed halfword: the actor's field keeps the raw 0xFFF0, while the spawn
  // call receives the sign-extended -16.
  psp_store_u16(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * 6 + ACTOR_KIND_PARAMS_HOLD_TIME, 0xFFF0);
  for (const Case& c : cases) {
    psp_store_u8(ACTOR + CONTROLLED, c.controlled);
    test_bytes = c.bytes;
    psp_store_u8(ACTOR + GAUGE_FULL, c.full);
    psp_store_u8(ACTOR + MODE, c.posture);
    // Starts at 1 so that the check below can tell a cleared flag from an untouched one: it
    // becomes 0 only when a change was requested.
    psp_store_u8(ACTOR + STEP_1205, 1);
    call_actor(gt::resident_a_class18_reaction::address);
    Events expected{"spawn18 2 34 -16 150 3"};
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(take(), expected) << c.posture << " " << c.controlled << " " << c.bytes;
    EXPECT_EQ(psp_load_u8(ACTOR + GAUGE_EVENT), 10u);
    EXPECT_EQ(psp_load_u16(ACTOR + HOLD_TIME), 0xFFF0u);
    EXPECT_EQ(psp_load_u8(ACTOR + STEP_1205), c.tail.empty() ? 1u : 0u);
  }
  // The inner entry asks for (0,7) in mode 4 by a jump.
  call_actor(0x09af1ba8);
  EXPECT_EQ(take(), Events{"change 0 7 4 step 0 y 0"});
}

TEST_F(ResidentACoreTest, ResetWritesTheStartingState) {
  // Variant 0x80 has just the size bit and 0xFF7F has every bit but that one, so the pair isolates
  // it. Only stage value 1 requests the status and is cleared; stage 2 makes no call and stays 2.
  // The parameter 0xFFF9 reaches the status call as -7.
  struct Case {
    u16 variant;
    u8 stage;
    bool sized;
    Events events;
  } cases[] = {
      {0, 0, false, {"1755", "kind motion 1 0 0", "hp", "vt244"}},
      {0x80, 1, true, {"1755", "kind motion 1 0 0", "hp", "size", "status 1 -7", "vt244"}},
      {0xFF7F, 2, false, {"1755", "kind motion 1 0 0", "hp", "vt244"}},
  };
  psp_store_u8(ACTOR + KIND, 3);
  psp_store_u16(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * 3 + ACTOR_KIND_PARAMS_STATUS_TIMER, 0xFFF9);
  // The second entry jumps straight to the first, so both must produce the same calls and the same
  // memory.
  for (u32 address : {u32{gt::resident_a_reset_state::address}, u32{gt::resident_a_reset_forward::address}}) {
    for (const Case& c : cases) {
      psp_store_u8(ACTOR + GAUGE_EVENT, 9);
      psp_store_u8(ACTOR + MODE, 9);
      psp_store_u16(ACTOR + SIZE_VARIANT, c.variant);
      psp_store_u8(ACTOR + STAGE_VARIANT, c.stage);
      psp_store_float(ACTOR + 512, 3.0f);
      psp_store_float(ACTOR + 520, 5.0f);
      // The three size components and the base scale start at 1.0, so an actor without the size
      // bit must still show 1.0 in all four.
      for (u32 o : {544u, 548u, 552u, 624u}) psp_store_float(ACTOR + o, 1.0f);
      // The fields the reset should zero are first given non-zero values, since a zero left over
      // from an earlier run would hide a lost store.
      psp_store_u16(ACTOR + CARRY, 7);
      psp_store_u16(ACTOR + 2012, 7);
      psp_store_u32(ACTOR + 1956, 7);
      psp_store_u8(ACTOR + 2027, 7);
      psp_store_u8(ACTOR + 976, 7);
      call_actor(address);
      EXPECT_EQ(take(), c.events) << c.variant;
      EXPECT_EQ(psp_load_u8(ACTOR + GAUGE_EVENT), 0u);
      EXPECT_EQ(psp_load_u8(ACTOR + MODE), 0u);
      EXPECT_EQ(psp_load_u16(ACTOR + HP), 0x123u);
      EXPECT_EQ(psp_load_u16(ACTOR + HP_MAX), 0x123u);
      EXPECT_EQ(psp_load_u16(ACTOR + CARRY), 0u);
      EXPECT_EQ(psp_load_u16(ACTOR + 2012), 0u);
      // The anchor takes x and z from the actor's position, but its middle component is zeroed
      // rather than copied from the height.
      EXPECT_EQ(value(1952), 3.0f);
      EXPECT_EQ(psp_load_u32(ACTOR + 1956), 0u);
      EXPECT_EQ(value(1960), 5.0f);
      EXPECT_EQ(psp_load_u8(ACTOR + 2027), 0u);
      EXPECT_EQ(psp_load_u16(ACTOR + 2022), 0xFFFFu);
      EXPECT_EQ(psp_load_u8(ACTOR + 976), 0u);
      for (u32 o : {544u, 548u, 552u, 624u}) EXPECT_EQ(value(o), c.sized ? 10.0f : 1.0f) << o;
      EXPECT_EQ(psp_load_u8(ACTOR + STAGE_VARIANT), c.stage == 1 ? 0u : c.stage);
    }
  }
}

TEST_F(ResidentACoreTest, StartPicksTheFirstAction) {
  // Variant 12 is tested first, so it gives (0,1) in any area and leaves the hold at 3, even in
  // area 148. In a start area the action is also (0,1), but the hold becomes 10 only for a
  // non-zero variant. Other areas, such as the neighbouring 147, give (1,8).
  struct Case {
    u16 variant, area, present, alias;
    Events events;
    u16 hold;
  } cases[] = {
      {12, 148, 0, 0, {"1755", "kind motion 1 0 0", "hp", "vt244", "change 0 1 0 step 0 y 0"}, 3},
      {12, 50, 0, 0, {"1755", "kind motion 1 0 0", "hp", "vt244", "change 0 1 0 step 0 y 0"}, 3},
      {5, 196, 0, 0, {"1755", "kind motion 1 0 0", "hp", "vt244", "change 0 1 0 step 0 y 0"}, 10},
      {0, 196, 0, 0, {"1755", "kind motion 1 0 0", "hp", "vt244", "change 0 1 0 step 0 y 0"}, 3},
      {5, 221, 0, 0, {"1755", "kind motion 1 0 0", "hp", "vt244", "change 0 1 0 step 0 y 0"}, 10},
      {5, 50, 1, 148, {"1755", "kind motion 1 0 0", "hp", "vt244", "change 0 1 0 step 0 y 0"}, 10},
      {5, 148, 1, 50, {"1755", "kind motion 1 0 0", "hp", "vt244", "change 1 8 0 step 0 y 0"}, 3},
      {5, 148, 1, 0xFFFF, {"1755", "kind motion 1 0 0", "hp", "vt244", "change 0 1 0 step 0 y 0"}, 10},
      {5, 0xFFFF, 0, 0, {"1755", "kind motion 1 0 0", "hp", "vt244", "change 1 8 0 step 0 y 0"}, 3},
      {5, 147, 0, 0, {"1755", "kind motion 1 0 0", "hp", "vt244", "change 1 8 0 step 0 y 0"}, 3},
  };
  for (const Case& c : cases) {
    psp_store_u16(ACTOR + SIZE_VARIANT, c.variant);
    psp_store_u16(ACTOR + AREA, c.area);
    // Area 0xFFFF means no area and is never looked up. Used as an index here, it would also write
    // far beyond the two tables.
    if (c.area != 0xFFFF) {
      psp_store_u16(0x09CE5008 + 2 * c.area, c.present);
      psp_store_u16(0x09CE5220 + 2 * c.area, c.alias);
    }
    psp_store_u16(ACTOR + SCAN_HOLD, 3);
    psp_store_u16(ACTOR + HALF_698, 3);
    call_actor(gt::resident_a_start::address);
    EXPECT_EQ(take(), c.events) << c.variant << " " << c.area;
    EXPECT_EQ(psp_load_u16(ACTOR + SCAN_HOLD), c.hold) << c.variant << " " << c.area;
    EXPECT_EQ(psp_load_u16(ACTOR + HALF_698), c.hold) << c.variant << " " << c.area;
  }
}

class ResidentAChangeTest : public ResidentACoreTest {
 protected:
  void SetUp() override {
    ResidentACoreTest::SetUp();
    // One assignment of the pre-steps to the sets; set 5 goes straight to the finish.
    const u32 table[] = {0x09af4150, 0x09af4190, 0x09af41e4, 0x09af41ec, 0x09af4228, 0x09af4258, 0x09af41e4};
    // The routine jumps to whatever address the table holds for the set, so each entry has to be
    // one of its own inner labels.
    for (u32 i = 0; i < 7; ++i) psp_store_u32(0x09C0D6F8 + 4 * i, table[i]);
    // The carry flag is logged at the moment of the call, which shows that the pre-step had
    // already settled it before the common action change ran.
    fake_fn(gt::actor_change_action::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("core " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)) + " carry " +
          str(psp_load_u16(ACTOR + CARRY)));
    });
    track(gt::actor_gauge3_raise_threshold::address, "raise");
    track(gt::actor_gauge3_end::address, "gauge3 end");
    track(gt::actor_place_at_spawn::address, "place");
    fake_fn(gt::actor_target_choice_switch::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + 1488);
      log("copy");
    });
    fake_fn(game::eboot::record_mode46_value::address, [this] {
      EXPECT_EQ(reg(R_A0), 0x08B90000u);
      EXPECT_EQ(reg(R_A1), ACTOR);
      log("mode46");
      reg(R_V0) = mode46;
    });
    psp_store_u32(PLAY_STATE_PTR, 0x08B90000);
  }
  // The answer of the faked record query: non-zero makes action (4,2) place the actor at its spawn
  // point, zero skips that.
  u32 mode46 = 1;
  void change(u32 set, u32 number) {
    reg(R_A0) = ACTOR;
    reg(R_A1) = set;
    reg(R_A2) = number;
    reg(R_A3) = 3;
    run(gt::resident_a_change_action::address);
  }
};

TEST_F(ResidentAChangeTest, PreStepsBySetAndNumber) {
  // Posture starts at 5, so a 5 afterwards means the pre-step left it alone. In set 1, number 2
  // only sets the timer to 600; other numbers refresh the target, and all of those but 5 and 6
  // raise the carry flag. Set 7 lies past the table and goes straight to the finish. Number
  // 0x10010 is matched by its low half, 16, yet is passed on whole as 65552.
  struct Case {
    u32 set, number, mode46;
    Events events;
    u32 posture, carry, timer;
  } cases[] = {
      {0, 16, 1, {"raise", "core 0 16 3 carry 0"}, 0, 0, 7},
      {0, 15, 1, {"core 0 15 3 carry 0"}, 0, 0, 7},
      {0, 0x10010, 1, {"raise", "core 0 65552 3 carry 0"}, 0, 0, 7},
      {1, 2, 1, {"core 1 2 3 carry 0"}, 0, 0, 600},
      {1, 5, 1, {"copy", "core 1 5 3 carry 0"}, 0, 0, 7},
      {1, 6, 1, {"copy", "core 1 6 3 carry 0"}, 0, 0, 7},
      {1, 7, 1, {"copy", "core 1 7 3 carry 1"}, 0, 1, 7},
      {2, 9, 1, {"core 2 9 3 carry 0"}, 0, 0, 7},
      {3, 4, 1, {"gauge3 end", "core 3 4 3 carry 0"}, 0, 0, 7},
      {3, 1, 1, {"core 3 1 3 carry 0"}, 5, 0, 7},
      {3, 2, 1, {"core 3 2 3 carry 0"}, 0, 0, 7},
      {4, 2, 1, {"mode46", "place", "core 4 2 3 carry 0"}, 5, 0, 7},
      {4, 2, 0, {"mode46", "core 4 2 3 carry 0"}, 5, 0, 7},
      {4, 3, 1, {"core 4 3 3 carry 0"}, 5, 0, 7},
      {5, 2, 1, {"core 5 2 3 carry 0"}, 5, 0, 7},
      {6, 2, 1, {"core 6 2 3 carry 0"}, 0, 0, 7},
      {7, 16, 1, {"core 7 16 3 carry 0"}, 5, 0, 7},
      {0x10000, 16, 1, {"raise", "core 65536 16 3 carry 0"}, 0, 0, 7},  // only the low half picks
  };
  for (const Case& c : cases) {
    mode46 = c.mode46;
    psp_store_u8(ACTOR + MODE, 5);
    // Seeded with 1 because the flag is cleared on every change, before the pre-step is chosen;
    // only set 1 can raise it again.
    psp_store_u16(ACTOR + CARRY, 1);
    psp_store_u32(ACTOR + TIMER, 7);
    change(c.set, c.number);
    EXPECT_EQ(take(), c.events) << c.set << " " << c.number;
    EXPECT_EQ(psp_load_u8(ACTOR + MODE), c.posture) << c.set << " " << c.number;
    EXPECT_EQ(psp_load_u16(ACTOR + CARRY), c.carry) << c.set << " " << c.number;
    EXPECT_EQ(psp_load_u32(ACTOR + TIMER), c.timer) << c.set << " " << c.number;
  }
}

TEST_F(ResidentACoreTest, EndActionKeepsTheCarryFlag) {
  // Replaces the shared fake with one that writes the set and number and clears the carry flag,
  // because the action end depends on these side effects.
  fake_fn(CHANGE, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    log("change " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)));
    psp_store_u8(ACTOR + 664, reg(R_A1));
    psp_store_u8(ACTOR + 665, reg(R_A2));
    psp_store_u16(ACTOR + CARRY, 0);  // the class's change clears it
  });
  // 0x8001 shows that the whole halfword is saved and restored, not just a 0 or 1.
  for (u16 carry : {0, 1, 0x8001}) {
    psp_store_float(ACTOR + SPEED, 0.25f);
    psp_store_u8(ACTOR + STEP_1205, 0);
    psp_store_u16(ACTOR + CARRY, carry);
    psp_store_u8(ACTOR + 664, 3);
    psp_store_u8(ACTOR + 665, 3);
    psp_store_u8(ACTOR + 1120, 0x77);  // the pair noted over what was there
    psp_store_u8(ACTOR + 1121, 0x77);
    call_actor(gt::resident_a_end_action::address);
    EXPECT_EQ(take(), Events{"change 0 1 0"});
    EXPECT_EQ(value(SPEED), 1.0f);
    EXPECT_EQ(psp_load_u8(ACTOR + STEP_1205), 1u);
    EXPECT_EQ(psp_load_u16(ACTOR + CARRY), carry);
    // The noted pair must be the new action (0,1). Reading it before the change would have
    // recorded the old 3 and 3.
    EXPECT_EQ(psp_load_u8(ACTOR + 1120), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1121), 1u);
  }
}

TEST_F(ResidentACoreTest, ShortenTimerWhenThePlayerIsAway) {
  // 16 is the smallest timer that gets shortened. The comparison is signed, so 0xFFFFFFF0 is -16
  // and stays. A player in the actor's area, 7, leaves even 1000 untouched.
  struct Case {
    u32 timer;
    bool present;
    u16 player_area;
    u32 after;
  } cases[] = {{15, false, 7, 15}, {16, false, 7, 15}, {1000, true, 7, 1000}, {1000, true, 8, 15},
               {16, true, 6, 15},  {0xFFFFFFF0u, false, 7, 0xFFFFFFF0u}};
  psp_store_u8(ACTOR + TARGET_PLAYER, 4);
  for (const Case& c : cases) {
    player = c.present ? PLAYER : 0;
    psp_store_u16(PLAYER + AREA, c.player_area);
    psp_store_u32(ACTOR + TIMER, c.timer);
    call_actor(gt::resident_a_shorten_timer_if_player_away::address);
    // The player is looked up in every case, including those where the timer is already too short
    // to change.
    EXPECT_EQ(take(), Events{"player 4"});
    EXPECT_EQ(psp_load_u32(ACTOR + TIMER), c.after) << c.timer << " " << c.present;
  }
}

TEST_F(ResidentACoreTest, CarryStateAnswers) {
  // Posture and sets 4 to 6 are checked before the spawn hold, so set 5 with a hold still answers
  // -1, while sets 3 and 7 with a hold answer -2. Set 3 stays out of the range because 3 - 4 wraps
  // to a large unsigned value. A carry of 0x100 answers 1, since the whole halfword is tested and
  // reduced to 1 or 0.
  struct Case {
    u32 posture, set, hold;
    u16 carry;
    u32 answer;
  } cases[] = {{3, 0, 0, 1, 0xFFFFFFFF}, {0, 4, 0, 1, 0xFFFFFFFF}, {0, 5, 1, 1, 0xFFFFFFFF},
               {0, 6, 0, 0, 0xFFFFFFFF}, {0, 7, 1, 1, 0xFFFFFFFE}, {0, 3, 1, 0, 0xFFFFFFFE},
               {0, 3, 0, 1, 1},          {0, 0, 0, 0x100, 1},      {0, 7, 0, 0, 0}};
  for (const Case& c : cases) {
    psp_store_u8(ACTOR + MODE, c.posture);
    psp_store_u8(ACTOR + 664, c.set);
    psp_store_u8(ACTOR + SPAWN_HOLD, c.hold);
    psp_store_u16(ACTOR + CARRY, c.carry);
    EXPECT_EQ(call_actor(gt::resident_a_carry_state::address), c.answer) << c.posture << " " << c.set;
  }
}

}  // namespace
