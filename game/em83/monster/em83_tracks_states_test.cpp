// The em83 position and rotation tracks, the reaction and effect routines, the state tests and the
// task object's constructor.
#include "game/em83/monster/em83_handler_test_fixture.h"

#include <cmath>

#include "game/game_task/actor_core/area_remap.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em83/em83_move_track_state.h"
#include "game_records/em83/em83_turn_track_state.h"
#include "game_records/em83/globals.h"

namespace {

using namespace em83_test;
namespace em = game::em83;
namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace gt = game::game_task;

// Runs em83 guest routines on seeded guest memory and checks what they leave in the actor, the
// track state and v0. A track test writes keys at KEYS, stores that address in a track list slot,
// calls the start routine and then the step routine repeatedly, so later steps rest on the state
// left by earlier ones. The position track sets the actor's velocity; the rotation track adds to
// its angles. The state and reaction tests walk tables of cases, with fakes in place of the game
// routines called.
constexpr u32 KEYS = 0x08DE0000, STATE = 0x08D80000;

class Em83TracksTest : public Em83HandlerTest {
 protected:
  // A position key takes 16 bytes: time, x, y, z. A step covers two units of key time, so a key
  // 20.0 after the previous one is reached in 10 steps. A negative time ends the list.
  void move_key(u32 i, f32 t, f32 x, f32 y, f32 z) {
    const u32 k = KEYS + 16 * i;
    psp_store_float(k, t);
    psp_store_float(k + 4, x);
    psp_store_float(k + 8, y);
    psp_store_float(k + 12, z);
  }
  // A rotation key takes 12 bytes, with three 16-bit angles after the time and the last two bytes
  // left unwritten. The angles are signed: 0xFF00 is -256.
  void turn_key(u32 i, f32 t, u32 a, u32 b, u32 c) {
    const u32 k = KEYS + 12 * i;
    psp_store_float(k, t);
    psp_store_u16(k + 4, a);
    psp_store_u16(k + 6, b);
    psp_store_u16(k + 8, c);
  }
  void step_move() {
    reg(R_A0) = MONSTER;
    call(em::em83_move_track_step::address);
  }
  void step_turn() {
    reg(R_A0) = MONSTER;
    call(em::em83_turn_track_step::address);
  }
  // The 0x1234 in a0 is no actor address, so the tests also show that the start routines need only
  // the track number in a1.
  void start(u32 routine, u32 track) {
    reg(R_A0) = 0x1234;
    reg(R_A1) = track;
    call(routine);
  }
  f32 v(u32 k) { return psp_load_float(MONSTER + GAME_ACTOR_VELOCITY + 4 * k); }
  u32 finished_move() { return psp_load_u16(EM83_MOVE_TRACK + EM83_MOVE_TRACK_STATE_FINISHED); }
};

TEST_F(Em83TracksTest, PositionTrackSegmentsAndEnd) {
  move_key(0, 0.0f, 0.0f, 0.0f, 0.0f);
  move_key(1, 20.0f, 100.0f, 0.0f, -50.0f);
  move_key(2, 40.0f, 100.0f, 200.0f, -50.0f);
  move_key(3, -1.0f, 0.0f, 0.0f, 0.0f);
  psp_store_u32(EM83_MOVE_TRACK_LISTS + 8, KEYS);
  psp_store_u16(EM83_MOVE_TRACK + EM83_MOVE_TRACK_STATE_FINISHED, 1);
  psp_store_u16(EM83_MOVE_TRACK + EM83_MOVE_TRACK_STATE_KEY, 5);  // where an earlier track stopped
  start(em::em83_move_track_start::address, 2);
  EXPECT_EQ(finished_move(), 0u);
  EXPECT_EQ(psp_load_u16(EM83_MOVE_TRACK + EM83_MOVE_TRACK_STATE_KEY), 0u);
  EXPECT_EQ(psp_load_float(EM83_MOVE_TRACK + EM83_MOVE_TRACK_STATE_SEGMENT_LENGTH), 10.0f);
  // x covers 100 and z -50 in 20.0 / 2 = 10 steps, hence 10.0 and -5.0 a step. The tenth step
  // lands exactly on key 1: it keeps the old velocity, but the key number has already moved on.
  for (u32 n = 1; n <= 10; ++n) {
    step_move();
    EXPECT_FLOAT_EQ(v(0), 10.0f) << n;
    EXPECT_FLOAT_EQ(v(2), -5.0f) << n;
  }
  EXPECT_EQ(psp_load_u16(EM83_MOVE_TRACK + EM83_MOVE_TRACK_STATE_KEY), 1u);
  for (u32 n = 11; n <= 19; ++n) {
    step_move();
    EXPECT_FLOAT_EQ(v(1), 20.0f) << n;
    EXPECT_FLOAT_EQ(v(0), 0.0f) << n;
  }
  step_move();  // the 20th: the terminator
  EXPECT_EQ(finished_move(), 1u);
  EXPECT_FLOAT_EQ(v(1), 20.0f);
  psp_store_float(MONSTER + GAME_ACTOR_VELOCITY + 4, 9.0f);
  step_move();  // finished: nothing
  EXPECT_EQ(v(1), 9.0f);
}

TEST_F(Em83TracksTest, PositionTrackOvershootAndNoTrack) {
  move_key(0, 0.0f, 0.0f, 0.0f, 0.0f);
  move_key(1, 15.0f, 75.0f, 0.0f, 0.0f);  // 7.5 half steps
  move_key(2, 35.0f, 75.0f, 100.0f, 0.0f);
  move_key(3, -1.0f, 0.0f, 0.0f, 0.0f);
  psp_store_u32(EM83_MOVE_TRACK_LISTS, KEYS);
  start(em::em83_move_track_start::address, 0);
  for (u32 n = 1; n <= 7; ++n) step_move();
  EXPECT_FLOAT_EQ(v(0), 10.0f);
  step_move();  // 8.0: o = 0.5, the next segment's velocity x 0.5
  // The velocity is replaced, not mixed: x drops to 0 on the crossing step, and y gets the new
  // segment's 10.0 a step times the overshoot 0.5, which is 5.0.
  EXPECT_FLOAT_EQ(v(0), 0.0f);
  EXPECT_FLOAT_EQ(v(1), 100.0f * 0.5f / 10.0f);
  // A track number without a list: the step does nothing.
  psp_store_u32(EM83_MOVE_TRACK_LISTS + 4 * 3, 0);
  // The null from slot 3 ends up in the state's key pointer, and the step then leaves the marker
  // 3.0 in the velocity.
  start(em::em83_move_track_start::address, 0x103);  // the low byte counts
  EXPECT_EQ(psp_load_u32(EM83_MOVE_TRACK + EM83_MOVE_TRACK_STATE_KEYS), 0u);
  psp_store_float(MONSTER + GAME_ACTOR_VELOCITY, 3.0f);
  step_move();
  EXPECT_EQ(v(0), 3.0f);
}

TEST_F(Em83TracksTest, RotationTrackAddsOnEveryStep) {
  turn_key(0, 0.0f, 0, 100, 0);
  turn_key(1, 30.0f, 4000, 100, 0xFF00);  // c: -256
  turn_key(2, -1.0f, 0, 0, 0);
  psp_store_u32(EM83_TURN_TRACK_LISTS, KEYS);
  // Starting above 16 bits shows that the pitch is summed as a full word and not wrapped at
  // 0x10000.
  psp_store_u32(MONSTER + GAME_ACTOR_PITCH, 0x10000);
  psp_store_u32(MONSTER + GAME_ACTOR_ROLL, 0);
  // Seeded before the start, so the check after the loop catches a stray write by the start or by
  // a step.
  psp_store_u16(EM83_TURN_TRACK + EM83_TURN_TRACK_STATE_CHANGE + 6, 0x5A5A);  // past the three changes
  psp_store_u16(EM83_TURN_TRACK + EM83_TURN_TRACK_STATE_KEY, 5);  // where an earlier track stopped
  psp_store_u16(EM83_TURN_TRACK + EM83_TURN_TRACK_STATE_FINISHED, 1);
  start(em::em83_turn_track_start::address, 0);
  EXPECT_EQ(psp_load_u16(EM83_TURN_TRACK + EM83_TURN_TRACK_STATE_KEY), 0u);
  EXPECT_EQ(psp_load_u16(EM83_TURN_TRACK + EM83_TURN_TRACK_STATE_FINISHED), 0u);
  // The change is cut toward zero before it is added, so the error repeats: 15 * 266 = 3990
  // instead of 4000, and 15 * -17 = -255 instead of -256. The last step adds its change too and
  // sets the finished flag.
  for (u32 n = 0; n < 15; ++n) step_turn();
  EXPECT_EQ(psp_load_u16(EM83_TURN_TRACK + EM83_TURN_TRACK_STATE_CHANGE + 6), 0x5A5Au);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH), 0x10000u + 3990u);  // 266 a step, 10 lost
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_ROLL), static_cast<u32>(-15 * 17));  // trunc(-17.07)
  EXPECT_EQ(psp_load_u16(EM83_TURN_TRACK + EM83_TURN_TRACK_STATE_FINISHED), 1u);
  step_turn();
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH), 0x10000u + 3990u);
}

// Unlike the position track, a step that crosses a key applies both segments: 1 - o of the old
// change plus o of the new one, where o is the part of the step past the key.
TEST_F(Em83TracksTest, RotationTrackOvershootAddsBothShares) {
  turn_key(0, 0.0f, 0, 0, 0);
  turn_key(1, 3.0f, 150, 0, 0);    // 1.5 half steps: 100 a step
  turn_key(2, 7.0f, 350, 0, 0);    // 2 half steps: 100 a step
  turn_key(3, -1.0f, 0, 0, 0);
  psp_store_u32(EM83_TURN_TRACK_LISTS + 4, KEYS);
  psp_store_u32(MONSTER + GAME_ACTOR_PITCH, 0);
  start(em::em83_turn_track_start::address, 1);
  psp_store_u16(EM83_TURN_TRACK + EM83_TURN_TRACK_STATE_CHANGE + 6, 0x5A5A);  // past the three changes
  step_turn();
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH), 100u);
  step_turn();  // 2.0: o = 0.5 of the old (50) and of the new (50)
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH), 200u);
  EXPECT_EQ(psp_load_u16(EM83_TURN_TRACK + EM83_TURN_TRACK_STATE_CHANGE + 6), 0x5A5Au);
  EXPECT_EQ(psp_load_u16(EM83_TURN_TRACK + EM83_TURN_TRACK_STATE_KEY), 1u);
  step_turn();  // 3.0
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH), 300u);
  // The second segment ends at 1.5 + 2.0 = 3.5 steps, so only its remaining 0.5 * 100 = 50 is
  // added. The terminator adds no share, and the pitch stops exactly at 350.
  step_turn();  // 4.0: past the second key's 3.5, the next key the terminator
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH), 350u);
  EXPECT_EQ(psp_load_u16(EM83_TURN_TRACK + EM83_TURN_TRACK_STATE_KEY), 2u);
  EXPECT_EQ(psp_load_u16(EM83_TURN_TRACK + EM83_TURN_TRACK_STATE_FINISHED), 1u);
}

class Em83StatesTest : public Em83HandlerTest {
 protected:
  void SetUp() override {
    Em83HandlerTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, STATE);
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      reg(R_V0) = in_area;
    });
  }
  u32 ask(u32 routine, u32 a1) {
    reg(R_A0) = MONSTER;
    reg(R_A1) = a1;
    call(routine);
    return reg(R_V0);
  }
  u32 in_area = 1;
};

TEST_F(Em83StatesTest, Flag20OrAway) {
  struct Case {
    u32 flags, a1, area, want;
  };
  // Flag 0x20 gives 1 whatever a1 says. Without it the result is 1 only for a1 0 with the actor
  // outside the area. Both values count by their low byte: 0x100 acts as 0 in a1 and as outside in
  // the area answer.
  const Case cases[] = {{0x20, 1, 1, 1}, {0x20, 0, 1, 1}, {0, 0, 1, 0}, {0, 0, 0, 1},
                        {0, 1, 0, 0},    {0, 0x100, 0, 1}, {0, 0, 0x100, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.flags << " " << c.a1 << " " << c.area);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, c.flags);
    in_area = c.area;
    EXPECT_EQ(ask(em::em83_flag20_or_away_test::address, c.a1), c.want);
  }
}

TEST_F(Em83StatesTest, Area76Ground4) {
  struct Case {
    u32 a1, area, side, counterpart, in, ground, want;
  };
  // The first case meets the conditions: a1 0, area 76, area answer 1, ground 4. Area 20 passes
  // only with side 1, where its counterpart 76 replaces it; a counterpart of 0xFFFF leaves area 76
  // as it is. An area answer of 2 fails, although it isn't zero.
  const Case cases[] = {{0, 76, 0, 0xFFFF, 1, 4, 1}, {0, 76, 0, 0xFFFF, 1, 3, 0}, {1, 76, 0, 0xFFFF, 1, 4, 0},
                        {0, 76, 0, 0xFFFF, 0, 4, 0}, {0, 20, 1, 76, 1, 4, 1},     {0, 20, 0, 76, 1, 4, 0},
                        {0, 76, 1, 0xFFFF, 1, 4, 1}, {0, 0xFFFF, 0, 0, 1, 4, 0},  {0, 76, 0, 0, 2, 4, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.area << " " << c.side << " " << c.in);
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, c.area);
    // Seeding a row for area 0xFFFF would write 2 * 65535 = 131070 bytes past the start of each
    // table.
    if (c.area != 0xFFFF) {
      psp_store_u16(AREA_SIDE_TABLE + 2 * c.area, c.side);
      psp_store_u16(AREA_COUNTERPART_TABLE + 2 * c.area, c.counterpart);
    }
    in_area = c.in;
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND_ATTRIBUTE, c.ground);
    EXPECT_EQ(ask(em::em83_area76_ground4_test::address, c.a1), c.want);
  }
}

TEST_F(Em83StatesTest, Actions2_31To34) {
  struct Case {
    u32 group, number, want;
  };
  // 30 and 35 are the nearest misses on either side of the range, and 31 in set 3 shows that the
  // set counts too.
  const Case cases[] = {{2, 30, 0}, {2, 31, 1}, {2, 33, 1}, {2, 34, 1}, {2, 35, 0}, {3, 31, 0}, {2, 0, 0}};
  for (const Case& c : cases) {
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, c.group);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, c.number);
    EXPECT_EQ(ask(em::em83_action_2_31_34_test::address, 0), c.want) << c.group << "/" << c.number;
  }
}

class Em83ReactionTest : public Em83HandlerTest {
 protected:
  void SetUp() override {
    Em83HandlerTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, 83);
    // A signed halfword in the row of kind 83: it has to reach the spawn's a3 as -10 and the
    // 16-bit hold time as 0xFFF6.
    psp_store_u16(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * 83 + 340, 0xFFF6);  // -10
    fake_fn(gs::spawn_class18::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(guest_regs.f[12], 150.0f);
      EXPECT_EQ(guest_regs.f[13], 3.0f);
      log.push_back("obj18(" + arg(reg(R_A1)) + "," + arg(reg(R_A2)) + "," + arg(reg(R_A3)) + ")");
    });
    fake_fn(gt::actor_test_bytes_1520_1522::address, [this] { reg(R_V0) = blocked; });
  }
  u32 blocked = 0;
};

TEST_F(Em83ReactionTest, ReactionByPosture) {
  struct Case {
    u32 posture, number;
  };
  // Postures 1, 2 and 4 have action numbers of their own; 3 and 9 show the fallback to the 10 that
  // posture 0 gets.
  const Case cases[] = {{0, 10}, {1, 4}, {2, 9}, {4, 17}, {3, 10}, {9, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.posture);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, c.posture);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 7);
    controlled(1);
    EXPECT_EQ(run_at(em::em83_enter_reaction_action::address, 0),
              (Log{"obj18(2,34,-10)", "vchange(4," + std::to_string(c.number) + ",2)"}));
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 10u);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_HOLD_TIME), 0xFFF6u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 0u);
  }
}

TEST_F(Em83ReactionTest, ReactionBlocked) {
  struct Case {
    u32 permit, blocked, flags;
  };
  // Each case breaks one condition: no permit, a test answer with low byte 1, or the 0x8 bit of
  // the gauge byte, alone or among others. The effect object is spawned regardless; only the
  // action change and the clearing of the end flag are held back.
  const Case cases[] = {{0, 0, 0}, {1, 0x101, 0}, {1, 0, 8}, {1, 0, 0xFF}};
  for (const Case& c : cases) {
    controlled(c.permit);
    blocked = c.blocked;
    psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_FULL, c.flags);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 7);
    EXPECT_EQ(run_at(em::em83_enter_reaction_action::address, 0), Log{"obj18(2,34,-10)"});
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 7u);
  }
  blocked = 2;  // only a low byte of 1 blocks
  // 0xF7 has the other bits set but not 0x8, and the permit is still 1 from the last case, so the
  // change goes through.
  psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_FULL, 0xF7);
  EXPECT_EQ(run_at(em::em83_enter_reaction_action::address, 0), (Log{"obj18(2,34,-10)", "vchange(4,10,2)"}));
}

TEST_F(Em83ReactionTest, EnterAction07AndPeriodicEffect) {
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 0);
  EXPECT_EQ(run_at(em::em83_enter_action_0_7::address, 0), Log{"vchange(0,7,4)"});
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 4);
  EXPECT_EQ(run_at(em::em83_enter_action_0_7::address, 0), Log{});
  u32 spawns = 0;
  fake_fn(gs::spawn_class06_at_position::address, [this, &spawns] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    EXPECT_EQ(reg(R_A1), 3u);
    EXPECT_EQ(reg(R_A2), 34u);
    EXPECT_EQ(psp_load_float(reg(R_A3)), 0.0f);
    EXPECT_EQ(psp_load_float(reg(R_A3) + 4), 100.0f);
    EXPECT_EQ(psp_load_float(reg(R_A3) + 8), 0.0f);
    EXPECT_EQ(guest_regs.f[12], 2.0f);
    ++spawns;
  });
  const std::pair<u32, u32> counters[] = {{0, 1}, {60, 1}, {120, 1}, {59, 0}, {61, 0}, {0xFFF0, 0}, {65520, 0}, {65460, 1}};
  for (const auto& c : counters) {
    spawns = 0;
    psp_store_u16(STATE + GAME_STATE_FRAME_COUNTER, c.first);
    reg(R_A0) = MONSTER;
    call(em::em83_periodic_effect_spawn::address);
    // The frame counter decides by its remainder: 61 % 60 = 1 spawns nothing, while 65460 = 60 *
    // 1091 spawns once.
    EXPECT_EQ(spawns, (c.first % 60) == 0 ? 1u : 0u) << c.first;
  }
}

TEST_F(Em83StatesTest, TaskObjectConstructor) {
  const u32 object = 0x08DF0000;
  // The fake base constructor writes its own first word, so the vtable check passes only if the
  // em83 vtable is stored after this call. The 0x2222 at +8 shows that the base's other fields are
  // kept.
  fake_fn(gt::task_object_construct::address, [object] {
    EXPECT_EQ(kit::reg(R_A0), object);
    psp_store_u32(object, 0x11111111);
    psp_store_u32(object + 8, 0x2222);
  });
  reg(R_A0) = object;
  call(em::em83_task_object_construct::address);
  EXPECT_EQ(reg(R_V0), object);
  EXPECT_EQ(psp_load_u32(object), EM83_TASK_OBJECT_VTABLE);
  EXPECT_EQ(psp_load_u32(object + 8), 0x2222u);
}

}  // namespace
