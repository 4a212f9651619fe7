// The em20 actions of group 3: the leap at the target with its turn, flight, fall and landing;
// the turn-first motions and the item take; the single motions; the spin; the timed holds; and
// the approach that ends in a spawned attack.
#include "game/em20/monster/em20_handler_test_fixture.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/em20/em20_monster.h"

namespace {

using namespace em20_test;
namespace em = game::em20;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Guest addresses for the objects the handlers reach through pointers. SetUp stores PLAYERS and
// TASKS in the two manager globals, while PLAYER and ATTACK are linked to the monster by the item
// tests alone.
constexpr u32 PLAYERS = 0x08A20000, PLAYER = 0x08A30000, ATTACK = 0x08A38000, TASKS = 0x08A48000;
constexpr u32 MOTION = gt::actor_set_motion::address, FINISH = em::em20_finish_action::address,
              FORWARD = em::em20_finish_forward::address, GUARD = gt::actor_turn_to_target_step::address,
              REACHED = eb::animation_frame_reached_test::address, WINDOW = eb::animation_frame_window_test::address,
              PSTART = em::em20_pattern_start::address, PSTEP = em::em20_pattern_update::address,
              MOVE_ACC = gt::actor_move_and_accelerate::address, TRAIL = em::em20_periodic_spawn_class14_point10::address,
              GET = eb::player_table_get::address, TAKE = em::em20_take_pouch_item::address,
              BEGIN = gt::actor_begin_action::address, TIMER = eb::actor_layer_motion_timer_update::address,
              STATUS = gt::actor_set_status::address, BAND = gt::actor_rank_class::address,
              EMIT = gt::actor_emit_object_and_sound::address, APPROACH = gt::actor_approach_step::address,
              SPAWN = gt::spawn_task_object_em20::address;

Call motion(u32 m) { return {MOTION, m}; }
// The turn call that opens each turn-first action: a1 3640, a2 3, a3 6. Its fifth argument, 5 in
// t0, has no place in this record, so the fake of GUARD checks it instead.
const Call GUARDED{GUARD, 3640, 3, 6};

// Runs one handler step at a time against faked callees and compares the ordered call log. The
// tests steer a handler through the values the fakes return (faced, band, slot_holds, frame_hit)
// and through actor fields written beforehand. run_at is given the step to run, so a test can
// repeat a step without replaying the ones before it.
class Em20RowCActionsTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, TASKS);
    // The number given to logs matches how many arguments the expected calls carry, so a motion is
    // compared on three: motion(40) also expects the two after the number to be zero, and the
    // approach test expects 99, 0, 2.
    logs(MOTION, 3);
    logs(FINISH, 0);
    logs(FORWARD, 0);
    logs(PSTART, 1);
    logs(PSTEP, 0);
    logs(MOVE_ACC, 1);
    logs(TRAIL, 0);
    logs(TAKE, 1);
    logs(BEGIN, 0);
    logs(TIMER, 1);
    logs(STATUS, 2);
    // The fake returns what band holds at the time of the call, so a test can change the answer
    // between runs.
    logs(BAND, 0, &band);
    logs(EMIT, 2);
    logs(APPROACH, 2);
    logs(SPAWN, 2, nullptr, false, TASKS);
    // Written out by hand because the call has five arguments after which the handler reads a
    // result: t0 is checked here and a1 to a3 go to the log.
    fake_fn(GUARD, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_T0), 5u);
      log.push_back({GUARD, reg(R_A1), reg(R_A2), reg(R_A3)});
      // Zero keeps the handler in its turning step; 1 lets it start its motion in the same call.
      reg(R_V0) = faced;
    });
    fake_fn(GET, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      log.push_back({GET, reg(R_A1)});
      reg(R_V0) = slot_holds;
    });
    // Both frame tests take the frame number as a float in f12, so it is logged in the float field
    // after three zero arguments. The actor's layer block is expected at MONSTER + 128.
    for (u32 fn : {REACHED, WINDOW}) {
      fake_fn(fn, [this, fn] {
        EXPECT_EQ(reg(R_A0), MONSTER + 128);
        EXPECT_EQ(reg(R_A1), 0u) << "layer 0";
        log.push_back({fn, 0, 0, 0, guest_regs.f[12]});
        // The whole 32-bit word is returned, which lets a test put bits above the low byte and see
        // that the handler ignores them.
        reg(R_V0) = frame_hit;
      });
    }
  }
  // GoogleTest builds a new fixture for each test, so these start at 0 there, but they keep their
  // value from one run_at to the next within a test.
  u32 faced = 0, band = 0, slot_holds = 0, frame_hit = 0;
};

// Step 0 has its own sub-steps: 0 prepares the actor and goes straight on to the turn, 1 repeats
// the turn until it reports done. Hence the first call already logs GUARDED and leaves the
// sub-step at 1.
TEST_F(Em20RowCActionsTest, LeapTurnsFirstThenTakesOff) {
  const u32 h = em::em20_leap_at_target::address;
  // Nonzero starting values make the two clears visible, and they come at different times: the
  // ground byte at the first call, the collision flags not until the turn is done and motion 40
  // starts.
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 3);
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 2);
  EXPECT_EQ(run_at(h, 0), (std::vector<Call>{GUARDED}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 2u);
  faced = 1;
  EXPECT_EQ(run_at(h, 0), (std::vector<Call>{GUARDED, motion(40), {PSTART, 5}}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0u);
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP, 2);
  EXPECT_TRUE(run_at(h, 0).empty()) << "another sub-step does nothing";
}

// Follows the leap from step 1 to step 5: wait for frame 60, fly until the distance is used up,
// fall under acceleration, wait for the landing motion, then stay on the floor.
TEST_F(Em20RowCActionsTest, LeapFliesTheDistanceThenFallsAndLands) {
  const u32 h = em::em20_leap_at_target::address;
  frame_hit = 0;
  EXPECT_EQ(run_at(h, 1), (std::vector<Call>{{REACHED, 0, 0, 0, 60.0f}}));
  // 0x100 is nonzero as a word but its low byte is 0, so it must count as not reached.
  frame_hit = 0x100;  // the low byte only
  EXPECT_EQ(run_at(h, 1), (std::vector<Call>{{REACHED, 0, 0, 0, 60.0f}}));
  // The pattern update runs in the very call that reaches the frame, so no call is lost between
  // take-off and flight.
  frame_hit = 1;
  EXPECT_EQ(run_at(h, 1), (std::vector<Call>{{REACHED, 0, 0, 0, 60.0f}, {PSTEP}}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  // Each flight call subtracts the forward speed from the distance left: 700 - 100 = 600. That is
  // above 500, so no trail is expected yet.
  set_fl(GAME_ACTOR_FORWARD_SPEED, 100.0f);
  set_fl(GAME_ACTOR_APPROACH_LEFT, 700.0f);
  EXPECT_EQ(run_at(h, 2), (std::vector<Call>{{PSTEP}}));
  EXPECT_EQ(fl(GAME_ACTOR_APPROACH_LEFT), 600.0f);
  // 600 - 100 = 500, and the limit itself counts: the trail starts at 500 left, not below it.
  set_fl(GAME_ACTOR_APPROACH_LEFT, 600.0f);
  EXPECT_EQ(run_at(h, 2), (std::vector<Call>{{PSTEP}, {TRAIL}})) << "exactly 500 left";
  EXPECT_EQ(step(), 2u);
  // 50 - 100 = -50, so the distance has run out. The trail is still made in this call, and then
  // the step moves to 3 with a downward acceleration of -10.
  set_fl(GAME_ACTOR_APPROACH_LEFT, 50.0f);
  EXPECT_EQ(run_at(h, 2), (std::vector<Call>{{PSTEP}, {TRAIL}}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(fl(GAME_ACTOR_ACCELERATION + 4), -10.0f);
  // The fall moves along angles built from the yaw alone. The 9s in the first and third angle show
  // that both are rewritten to 0 on each call and not just left over.
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x2222);
  place(10.0f, 0.0f);
  psp_store_u32(MONSTER + EM20_MONSTER_MOVE_ANGLES, 9);
  psp_store_u32(MONSTER + EM20_MONSTER_MOVE_ANGLES + 8, 9);
  EXPECT_EQ(run_at(h, 3), (std::vector<Call>{{MOVE_ACC, MONSTER + EM20_MONSTER_MOVE_ANGLES}, {TRAIL}}));
  EXPECT_EQ(psp_load_u32(MONSTER + EM20_MONSTER_MOVE_ANGLES), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM20_MONSTER_MOVE_ANGLES + 4), 0x2222u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM20_MONSTER_MOVE_ANGLES + 8), 0u);
  // A height equal to the floor already counts as landed. The move and the trail come first, then
  // motion 41, so the landing is judged on the position after the move.
  place(0.0f, 0.0f);
  EXPECT_EQ(run_at(h, 3), (std::vector<Call>{{MOVE_ACC, MONSTER + EM20_MONSTER_MOVE_ANGLES}, {TRAIL}, motion(41)}));
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  running(true, 0);
  EXPECT_TRUE(run_at(h, 4).empty());
  running(false, 0);
  EXPECT_EQ(run_at(h, 4), (std::vector<Call>{{FORWARD}}));
  EXPECT_EQ(step(), 5u);
  // Height -3 under a floor at 1: the last step puts the actor back on the floor, at 1.
  place(-3.0f, 1.0f);
  run_at(h, 5);
  EXPECT_EQ(height(), 1.0f);
}

// The two handlers share one flow and differ in the motion number alone, so the same sequence is
// checked for 36 and 102.
TEST_F(Em20RowCActionsTest, TurnThenMotionWaitsForTheTurn) {
  for (auto [h, m] : {std::pair<u32, u32>{em::em20_turn_then_motion36::address, 36},
                      std::pair<u32, u32>{em::em20_turn_then_motion102::address, 102}}) {
    SCOPED_TRACE(m);
    faced = 0;
    EXPECT_EQ(run_at(h, 0), (std::vector<Call>{GUARDED}));
    EXPECT_EQ(step(), 0u);
    faced = 1;
    // Set before the second call so that the clear to 0 can be tied to the call that starts the
    // motion.
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    EXPECT_EQ(run_at(h, 0), (std::vector<Call>{GUARDED, motion(m)}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
    running(true, 0);
    EXPECT_TRUE(run_at(h, 1).empty());
    running(false, 0);
    EXPECT_EQ(run_at(h, 1), (std::vector<Call>{{FINISH}}));
    EXPECT_EQ(step(), 2u);
  }
}

// A take needs a hit mark, a peer object that is the player in its own table slot, an attack
// record of class 17 and bit 0 of the player's flags. This test meets them all; the next one
// breaks them singly.
TEST_F(Em20RowCActionsTest, TakeItemFromAPlayerHitByTheAttack) {
  const u32 h = em::em20_turn_then_take_item::address;
  faced = 1;
  // A mark left from before the action must not count as a hit, so starting the motion clears it.
  psp_store_u8(MONSTER + GAME_ACTOR_LANDING_SELECTOR, 1);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  EXPECT_EQ(run_at(h, 0), (std::vector<Call>{GUARDED, motion(102)}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LANDING_SELECTOR), 0u);
  EXPECT_EQ(step(), 1u);
  // the hit
  psp_store_u8(MONSTER + GAME_ACTOR_LANDING_SELECTOR, 1);
  psp_store_u32(MONSTER + GAME_ACTOR_PEER_OBJECT, PLAYER);
  psp_store_u32(MONSTER + GAME_ACTOR_PEER_RECORD, ATTACK);
  psp_store_u16(PLAYER + PLAYER_CHARACTER_PLAYER_INDEX, 2);
  psp_store_u8(ATTACK + 12, 17);
  psp_store_u32(PLAYER + PLAYER_CHARACTER_OBJECT_FLAGS, 1);
  slot_holds = PLAYER;
  running(true, 0);
  EXPECT_EQ(run_at(h, 1), (std::vector<Call>{{GET, 2}, {TAKE, PLAYER}}));
  EXPECT_EQ(step(), 2u);
  // The hit mark is still set here, as the later run of step 1 takes again without storing it
  // anew. Moving on to step 2 is what limits the action to one item.
  EXPECT_TRUE(run_at(h, 2).empty()) << "one item per action";
  running(false, 0);
  EXPECT_EQ(run_at(h, 2), (std::vector<Call>{{FINISH}}));
  EXPECT_EQ(step(), 3u);
  // a take in the call that ends the motion: taken, then step 3 and the finish
  EXPECT_EQ(run_at(h, 1), (std::vector<Call>{{GET, 2}, {TAKE, PLAYER}, {FINISH}}));
  EXPECT_EQ(step(), 3u);
}

// Each case breaks one condition and leaves the rest valid, so a failure points at a single check.
// The motion keeps running, which means the step must stay at 1.
TEST_F(Em20RowCActionsTest, TakeItemNeedsEveryCondition) {
  const u32 h = em::em20_turn_then_take_item::address;
  running(true, 0);
  struct Case {
    const char* what;
    u32 mark, peer, index, slot, cls, flags;
    // Whether the player table is asked. It is false where the mark, the object or the index
    // fails, since those are tested before the lookup.
    bool asks;
  };
  // In "another in the slot" the lookup returns PLAYER + 8, which differs from the peer object; in
  // "bit 0 clear" the flags are 2, so being nonzero is not enough.
  const Case cases[] = {{"no hit", 0, PLAYER, 2, PLAYER, 17, 1, false},
                        {"no object", 1, 0, 2, PLAYER, 17, 1, false},
                        {"slot 4", 1, PLAYER, 4, PLAYER, 17, 1, false},
                        {"another in the slot", 1, PLAYER, 2, PLAYER + 8, 17, 1, true},
                        {"another class", 1, PLAYER, 2, PLAYER, 16, 1, true},
                        {"bit 0 clear", 1, PLAYER, 2, PLAYER, 17, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    psp_store_u8(MONSTER + GAME_ACTOR_LANDING_SELECTOR, c.mark);
    psp_store_u32(MONSTER + GAME_ACTOR_PEER_OBJECT, c.peer);
    psp_store_u32(MONSTER + GAME_ACTOR_PEER_RECORD, ATTACK);
    psp_store_u16(PLAYER + PLAYER_CHARACTER_PLAYER_INDEX, c.index);
    psp_store_u8(ATTACK + 12, c.cls);
    psp_store_u32(PLAYER + PLAYER_CHARACTER_OBJECT_FLAGS, c.flags);
    slot_holds = c.slot;
    std::vector<Call> want;
    if (c.asks) want.push_back({GET, c.index});
    EXPECT_EQ(run_at(h, 1), want);
    EXPECT_EQ(step(), 1u);
  }
}

TEST_F(Em20RowCActionsTest, SingleMotions) {
  EXPECT_EQ(run_at(em::em20_motion111_once::address, 0), (std::vector<Call>{motion(111)}));
  running(false, 0);
  EXPECT_EQ(run_at(em::em20_motion111_once::address, 1), (std::vector<Call>{{FINISH}}));
  // Starting with bit 0 set shows that the handler touches bit 1 alone: 1 becomes 3 at the start,
  // stays 3 while the motion runs and returns to 1 at the end.
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 1);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  EXPECT_EQ(run_at(em::em20_motion36_flagged::address, 0), (std::vector<Call>{motion(36)}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 3u);
  running(true, 0);
  EXPECT_TRUE(run_at(em::em20_motion36_flagged::address, 1).empty());
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 3u);
  running(false, 0);
  EXPECT_EQ(run_at(em::em20_motion36_flagged::address, 1), (std::vector<Call>{{FORWARD}}));
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 1u);
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 1);
  psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 1);
  EXPECT_EQ(run_at(em::em20_motion109_begin::address, 0), (std::vector<Call>{motion(109), {BEGIN}}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FRAME_MARK), 1u);
  // Layer 0 still runs while layer 1 has ended, which tells the two apart: this handler must watch
  // layer 1.
  running(true, 0);
  running(false, 1);
  EXPECT_EQ(run_at(em::em20_motion109_begin::address, 1), (std::vector<Call>{{FINISH}})) << "layer 1 ends it";
}

TEST_F(Em20RowCActionsTest, SpinTurns512EveryCallOfItsTwoMotions) {
  const u32 h = em::em20_spin_motion42::address;
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  EXPECT_EQ(run_at(h, 0), (std::vector<Call>{motion(42), {TIMER, 0}}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  // One turn adds 512 (0x200): 0xFF00 + 0x200 = 0x10100. The yaw is kept as a full word and not
  // cut to 16 bits.
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0xFF00);
  running(true, 1);
  EXPECT_TRUE(run_at(h, 1).empty());
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x10100u) << "not wrapped";
  // The call that ends the first motion turns as well (0x10300), and so does the one that ends the
  // second (0x10500). Step 3 adds nothing more.
  running(false, 1);
  EXPECT_EQ(run_at(h, 1), (std::vector<Call>{motion(42)}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(run_at(h, 2), (std::vector<Call>{{FORWARD}}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x10500u);
  EXPECT_TRUE(run_at(h, 3).empty());
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x10500u);
}

TEST_F(Em20RowCActionsTest, Motion68HoldsThenRequests3_9) {
  const u32 h = em::em20_motion68_hold_request::address;
  EXPECT_EQ(run_at(h, 0), (std::vector<Call>{motion(68)}));
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SCAN_HOLD), 5u);
  // The hold counter is put back to 5 in every later step too, so it cannot run out while the
  // action lasts. The timer of 5 and the zero frame_hit keep these runs from reaching a request.
  for (u32 s : {1u, 2u, 3u}) {
    psp_store_u16(MONSTER + GAME_ACTOR_SCAN_HOLD, 0);
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 5);
    run_at(h, s);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SCAN_HOLD), 5u) << s;
  }
  frame_hit = 1;
  EXPECT_EQ(run_at(h, 1), (std::vector<Call>{{WINDOW, 0, 0, 0, 350.0f}}));
  EXPECT_EQ(step(), 2u);
  // A timer of 1 expires in this call. The first request goes out although the actor is not
  // controlled, and the timer is reloaded with 300.
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);
  controlled(false);
  EXPECT_EQ(run_at(h, 2), (std::vector<Call>{start(3, 9, 1)}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(timer(), 300u);
  // In step 3 the control test applies: without control the request is dropped, yet the timer
  // still restarts at 300, so the next try comes a full period later.
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);
  EXPECT_TRUE(run_at(h, 3).empty());
  EXPECT_EQ(timer(), 300u);
  controlled(true);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);
  EXPECT_EQ(run_at(h, 3), (std::vector<Call>{start(3, 9, 1)}));
}

TEST_F(Em20RowCActionsTest, Motion110ClearsTheStatusAndRequests3_7) {
  const u32 h = em::em20_motion110_hold_request::address;
  // Of these three results, 0 alone leads to the emitted object and sound; 0x101 and 2 do not.
  for (auto [b, emits] : {std::pair<u32, bool>{0, true}, std::pair<u32, bool>{0x101, false}, std::pair<u32, bool>{2, false}}) {
    SCOPED_TRACE(b);
    band = b;
    std::vector<Call> want = {motion(110), {STATUS, 0, 0}, {BAND}};
    if (emits) want.push_back({EMIT, MONSTER + GAME_ACTOR_POSITION, 0});
    EXPECT_EQ(run_at(h, 0), want);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SCAN_HOLD), 5u);
  }
  // The timer goes 2, 1, 0: the first call just counts down and the second sends the request.
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 2);
  EXPECT_TRUE(run_at(h, 1).empty());
  EXPECT_EQ(run_at(h, 1), (std::vector<Call>{start(3, 7, 1)}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(timer(), 300u);
  // The repeat period restarts even when the request is held back for lack of control.
  controlled(false);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);
  EXPECT_TRUE(run_at(h, 2).empty());
  EXPECT_EQ(timer(), 300u);
  controlled(true);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);
  EXPECT_EQ(run_at(h, 2), (std::vector<Call>{start(3, 7, 1)}));
}

TEST_F(Em20RowCActionsTest, ApproachThenSpawnTheAttack) {
  const u32 h = em::em20_approach_then_spawn::address;
  EXPECT_EQ(run_at(h, 0), (std::vector<Call>{motion(17)}));
  // With a target set, the distance decides: 500.5 is still too far, so the call only approaches
  // and counts the timer from 10 to 9.
  psp_store_u8(MONSTER + GAME_ACTOR_APPROACH, 1);
  set_fl(GAME_ACTOR_APPROACH_LEFT, 500.5f);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 10);
  EXPECT_EQ(run_at(h, 1), (std::vector<Call>{{APPROACH, 64, 1}}));
  EXPECT_EQ(timer(), 9u);
  // Exactly 500 is close enough. The approach step still runs first, then motion 91 starts and the
  // attack is spawned in the same call.
  set_fl(GAME_ACTOR_APPROACH_LEFT, 500.0f);
  EXPECT_EQ(run_at(h, 1), (std::vector<Call>{{APPROACH, 64, 1}, motion(91), {SPAWN, MONSTER, 36}}));
  EXPECT_EQ(step(), 2u);
  // Without a target the 10 left must be ignored; otherwise it would trigger the spawn at once.
  // The timer goes from 2 to 1, so it does not end the step either.
  psp_store_u8(MONSTER + GAME_ACTOR_APPROACH, 0);
  set_fl(GAME_ACTOR_APPROACH_LEFT, 10.0f);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 2);
  EXPECT_TRUE(run_at(h, 1).empty()) << "no target: no distance test";
  // The end of motion 91 leads to one more motion, 99, whose third argument is 2, and the action
  // finishes when that one ends too.
  running(false, 0);
  EXPECT_EQ(run_at(h, 2), (std::vector<Call>{{MOTION, 99, 0, 2}}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(run_at(h, 3), (std::vector<Call>{{FINISH}}));
  EXPECT_EQ(step(), 4u);
}

}  // namespace
