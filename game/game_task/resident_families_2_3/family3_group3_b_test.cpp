/*
 * Plays family-3 group-3 routines one frame at a time on a test actor and checks the calls they
 * make, in order, together with the actor bytes they leave. The fixture swaps the services they
 * call for fakes that log a short text and answer from fields such as `reached` and `heading`. A
 * test sets the actor's step and inputs, runs `go` once per frame and compares the returned log.
 * The fakes for entering an action only log, so the actor stays in its routine and later calls can
 * be checked too. Steps carry over from one `go` to the next unless set again.
 */
#include <cmath>
#include <map>

#include "game/game_task/resident_families_2_3/resident_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;

namespace {

using Events = std::vector<std::string>;

// Distinct guest addresses, stored in the globals from which the routines load their managers, so
// that a fake can tell from R_A0 which global was read.
constexpr u32 MANAGER = 0x08E40000;
constexpr u32 PLAYERS = 0x08E60000;
constexpr u32 CAMERA = 0x08E50000;

class Family3Group3bTest : public ResidentTest {
 protected:
  // Answers for the frame-reached test, keyed by the exact frame the routine passes. A frame not
  // entered reads as false through `operator[]`; whole-numbered floats such as 96.0f compare
  // exactly as keys.
  std::map<f32, bool> reached;
  // The same for the window test, which the routines ask when something must happen as a frame
  // passes, not from that frame on.
  std::map<f32, bool> passed;
  // Returned as a full register word, so a test can put junk in the upper half and check that a
  // routine takes only the low 16 bits.
  u32 heading = 0;
  // Goes to +8 of the displacement. The backing-up routine passes its frame +16, so it reads this
  // value at frame +24.
  f32 moved_z = 0.0f;
  // Two more slots than the scan covers, which lets a test place a near player just past its end.
  u32 player[6] = {};

  void SetUp() override {
    ResidentTest::SetUp();
    // The cells are written by literal address, so the R_A0 checks in the fakes also pin which
    // cells the routines load from.
    psp_store_u32(0x09C18FD0, MANAGER);
    psp_store_u32(0x09A4F0C4, PLAYERS);
    psp_store_u32(0x089CBBE4, CAMERA);
    fake_fn(ge::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      log("test " + fstr(guest_regs.f[12]));
      // Only the low byte is the answer. A routine that tested the whole register would take 0x100
      // for a hit, which makes the mask in `hit()` necessary.
      reg(R_V0) = reached[guest_regs.f[12]] ? 0x101u : 0x100u;
    });
    fake_fn(ge::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      log("window " + fstr(guest_regs.f[12]));
      // No junk above the low byte here: the emitting motion compares the whole register with 0,
      // while the backing-up routine masks it.
      reg(R_V0) = passed[guest_regs.f[12]] ? 1u : 0u;
    });
    track(gt::family3_enter_action_0_1::address, "enter01");
    track(gt::entity_enter_action_2_3::address, "enter23");
    track(gt::entity_enter_action_2_5::address, "enter25");
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + 512);
      EXPECT_EQ(reg(R_A2), ACTOR + 1488);
      log("heading");
      reg(R_V0) = heading;
    });
    fake_fn(gt::actor_root_motion_scaled::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // Only z is written, since the travel step adds nothing but the displacement's z to the way
      // left.
      psp_store_float(reg(R_A1) + 8, moved_z);
      log("moved");
    });
    fake_fn(ge::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      const s32 slot = kit::as_signed(reg(R_A1));
      // A slot outside the array answers 0, which the scan takes as no player and steps over.
      reg(R_V0) = slot >= 0 && slot < 6 ? player[slot] : 0;
    });
    fake_fn(gt::spawn_task_object_25::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), ACTOR);
      log("spawn25 " + str(reg(R_A2)));
    });
    for (auto [address, name] : std::vector<std::pair<u32, std::string>>{{gt::spawn_task_object_28::address, "spawn28"},
                                                                         {gt::spawn_task_object_08::address, "spawn08"}}) {
      fake_fn(address, [this, name] {
        EXPECT_EQ(reg(R_A0), MANAGER);
        EXPECT_EQ(reg(R_A1), ACTOR);
        // R_T0 and R_T1 are logged in hex after the two decimal arguments, so "spawn28 10 1 fb00
        // 8000" reads A2, A3, T0, T1.
        log(name + " " + str(reg(R_A2)) + " " + str(reg(R_A3)) + " " + hex(reg(R_T0)) + " " + hex(reg(R_T1)));
      });
    }
    fake_fn(gs::spawn_class1c_on_entity_b::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 34u);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      // The logged argument tells the two rhythms apart: 0 comes from the every-8th-frame path, 1
      // from the every-12th.
      log("emit " + str(reg(R_A2)));
    });
    fake_fn(gt::actor_floor_effect_at_joint::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("floor " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + fstr(guest_regs.f[12]));
    });
    fake_fn(ge::camera_shake_from_actor::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A2), ACTOR);
      log("camera " + str(reg(R_A1)));
    });
  }
  // One call is one frame. The log is cleared first, so the result holds this call's events alone.
  // The default a1 is for routines that take no variant: it is nonzero and matches none of the
  // variants 0, 1 and 2.
  Events go(u32 address, u32 a1 = 0xA1A1) {
    events.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = a1;
    run(address);
    return take();
  }
  // The matrix services of the actor core as their contracts state them.
  void fake_matrices() {
    fake_fn(gt::angles16_to_radians::address, [this] {
      for (u32 k = 0; k < 3; ++k) {
        // Reads 16 bits of each angle word, so a yaw of 0x10000 counts as 0 and 0x4000 becomes a
        // quarter turn.
        psp_store_float(reg(R_A0) + 4 * k,
                        static_cast<f32>(psp_load_u16(reg(R_A1) + 4 * k)) * std::bit_cast<f32>(0x38C90FDBu));
      }
      psp_store_u32(reg(R_A0) + 12, 0);
    });
    fake_fn(0x09b217d8, [this] {
      // Elements 0, 5, 10 and 15 are the diagonal, giving the identity that the turn about y then
      // works on.
      for (u32 i = 0; i < 16; ++i) psp_store_float(reg(R_A0) + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
    });
    // Writes the rotation over the upper 3x3 instead of multiplying. That holds only because the
    // matrix is the identity when y is turned first; x and z follow with angle 0, which their
    // fakes check. With the body's row sums, (a, 0, b) becomes (a*c + b*s, 0, b*c - a*s).
    fake_fn(gt::matrix_rotate_y::address, [this] {
      EXPECT_EQ(reg(R_A0), reg(R_A1));
      const f32 s = std::sin(guest_regs.f[12]), c = std::cos(guest_regs.f[12]);
      const f32 m[3][3] = {{c, 0, -s}, {0, 1, 0}, {s, 0, c}};
      for (u32 b = 0; b < 3; ++b)
        for (u32 e = 0; e < 3; ++e) psp_store_float(reg(R_A0) + 16 * b + 4 * e, m[b][e]);
    });
    fake_fn(gt::matrix_rotate_x::address, [this] { EXPECT_EQ(guest_regs.f[12], 0.0f); });
    fake_fn(gt::matrix_rotate_z::address, [this] { EXPECT_EQ(guest_regs.f[12], 0.0f); });
  }
  // Builds a player record holding just the fields the scan reads: flags at +4, id at +666,
  // position from +512. Records lie 0x1000 apart so they don't overlap, and a second call for a
  // slot rewrites the same record.
  u32 make_player(u32 slot, u32 id, u32 flags, f32 x, f32 y, f32 z) {
    const u32 p = 0x08E70000 + 0x1000 * slot;
    psp_store_u32(p + 4, flags);
    psp_store_u16(p + 666, id);
    psp_store_float(p + 512, x);
    psp_store_float(p + 516, y);
    psp_store_float(p + 520, z);
    player[slot] = p;
    return p;
  }
};

// The row with a1 = 2 shows that the choice is zero against nonzero, not 0 against 1. The step-1
// rows differ only in whether the motion still plays, and the step-2 row shows that the end is
// asked for once.
TEST_F(Family3Group3bTest, SingleMotionsOfTwo) {
  struct Row {
    u32 routine, a1, step;
    bool playing;
    Events events;
    u32 step_after;
  } const rows[] = {
      {gt::family3_motion_once_a::address, 0, 0, true, {"motion 21 0 0"}, 1},
      {gt::family3_motion_once_a::address, 1, 0, true, {"motion 23 0 0"}, 1},
      {gt::family3_motion_once_a::address, 2, 0, true, {"motion 23 0 0"}, 1},
      {gt::family3_motion_once_b::address, 0, 0, true, {"motion 19 0 0"}, 1},
      {gt::family3_motion_once_b::address, 1, 0, true, {"motion 25 0 0"}, 1},
      {gt::family3_motion_once_b::address, 0, 1, true, {}, 1},
      {gt::family3_motion_once_b::address, 0, 1, false, {"enter01"}, 2},
      {gt::family3_motion_once_a::address, 0, 2, false, {}, 2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(hex(r.routine) + " " + str(r.a1) + " " + str(r.step));
    set_step(r.step);
    playing(r.playing);
    // A marker value: step 0 must clear the byte and the other steps must leave the 9 alone.
    put8(640, 9);
    EXPECT_EQ(go(r.routine, r.a1), r.events);
    EXPECT_EQ(step_byte(), r.step_after);
    EXPECT_EQ(u8_at(640), r.step == 0 ? 0u : 9u);
  }
}

TEST_F(Family3Group3bTest, WatchPlayers) {
  const u32 w = gt::family3_watch_players::address;
  set_step(0);
  EXPECT_EQ(go(w), (Events{"motion 35 0 0"}));
  EXPECT_EQ(u8_at(1397), 2u);
  EXPECT_EQ(u8_at(630), 2u);
  EXPECT_EQ(u8_at(1555), 1u);
  EXPECT_EQ(u16_at(698), 2u);
  EXPECT_EQ(u8_at(1204), 5u);
  EXPECT_EQ(u16_at(862), 2u);
  // Players 0..3 of the actor's id in range ask; slot 4 never counts.
  put16(666, 7);
  store_pos(0.0f, 0.0f, 0.0f);
  make_player(0, 7, 0, 100.0f, 0.0f, 0.0f);     // in range
  make_player(1, 7, 0, 0.0f, 200.0f, 0.0f);     // exactly 200: not in range
  make_player(2, 8, 0, 10.0f, 0.0f, 0.0f);      // another id
  make_player(3, 7, 4, 10.0f, 0.0f, 0.0f);      // excluded
  make_player(4, 7, 0, 10.0f, 0.0f, 0.0f);      // beyond the scan
  // The fake only logs and leaves the step at 1, so the scan runs on after a hit and can ask more
  // than once in a call.
  fake_fn(CHANGE, [this] { log("change " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3))); });
  set_step(1);
  put32(1044, 10);
  // The countdown runs before this flag is looked at, so it falls from 10 to 9 even though nothing
  // is scanned.
  put8(1755, 0);
  EXPECT_TRUE(go(w).empty());  // undecided: no scan
  EXPECT_EQ(u32_at(1044), 9u);
  put8(1755, 1);
  put8(488, 67);
  EXPECT_EQ(go(w), (Events{"change 3 8 1"}));
  make_player(3, 7, 0x3, 0.0f, 0.0f, 199.9f);  // bit 2 clear: counts
  put8(488, 73);
  // Players 0 and 3 each ask within the same call, in slot order; kind 73 takes action 9 where 67
  // took 8.
  EXPECT_EQ(go(w), (Events{"change 3 9 1", "change 3 9 1"}));
  EXPECT_EQ(step_byte(), 1u);
  EXPECT_EQ(u32_at(1044), 7u);
  // The countdown's end asks without a scan, then every later frame.
  for (u32 start : {1u, 0u, 0xFFFFFFFFu}) {
    // The countdown is compared as signed after the decrement: 1, 0 and 0xFFFFFFFF become 0, -1
    // and -2, and all three end it. Players 0 and 3 are still in range, so a single request shows
    // that no scan was made.
    set_step(1);
    put32(1044, start);
    put8(488, 66);
    EXPECT_EQ(go(w), (Events{"change 3 9 1"}));
    EXPECT_EQ(step_byte(), 2u);
  }
  put8(488, 1);
  EXPECT_EQ(go(w), (Events{"change 3 8 1"}));
  put8(1755, 0);
  EXPECT_TRUE(go(w).empty());
  // A countdown that ends while undecided still moves to step 2; the request then waits there
  // until the flag is set.
  set_step(1);
  put32(1044, 1);
  EXPECT_TRUE(go(w).empty());
  EXPECT_EQ(step_byte(), 2u);
  set_step(3);
  put8(1755, 1);
  EXPECT_TRUE(go(w).empty());
}

TEST_F(Family3Group3bTest, TableStepMoves) {
  fake_matrices();
  const u32 t = gt::family3_table_step_moves::address;
  for (u32 row = 0; row < 2; ++row) {
    for (u32 col = 0; col < 5; ++col) {
      // Every entry differs, so a wrong row or column shows in the position. Row 1, column 3 holds
      // (23, -203). Variant 2 ends before the table is read and needs no row.
      psp_store_float(FAMILY3_GROUP3_B_MOVE_TABLE + 40 * row + 8 * col, 10.0f * (row + 1) + col);
      psp_store_float(FAMILY3_GROUP3_B_MOVE_TABLE + 40 * row + 8 * col + 4, -100.0f * (row + 1) - col);
    }
  }
  // Variant 2: one play, back to the start, (2, 3).
  set_step(0);
  put8(488, 1);
  store_pos(5.0f, 6.0f, 7.0f);
  // The fourth word of the position. The start point is saved as 16 bytes, so it must turn up at
  // 2016 + 12 = 2028.
  put32(524, 0x12345678);
  put16(698, 0);
  put8(1216, 0);
  put8(1315, 0);
  put8(630, 0);
  EXPECT_EQ(go(t, 2), (Events{"motion 48 0 0"}));
  EXPECT_EQ(u16_at(698), 2u);  // the holds of every pass
  EXPECT_EQ(u8_at(1216), 2u);
  EXPECT_EQ(u8_at(1315), 1u);
  EXPECT_EQ(u32_at(2028), 0x12345678u);
  EXPECT_EQ(u8_at(1397), 2u);
  EXPECT_EQ(u8_at(630), 2u);
  playing(true);
  // Step 1 falls through into step 2 within the call, spawning first and then waiting for the
  // motion.
  EXPECT_EQ(go(t, 2), (Events{"spawn25 10"}));
  EXPECT_EQ(step_byte(), 2u);
  // Moves the actor off its start so that the return to it can be seen, y included.
  store_pos(50.0f, 60.0f, 70.0f);
  playing(false);
  EXPECT_EQ(go(t, 2), (Events{"enter23"}));
  EXPECT_EQ(f_at(512), 5.0f);
  EXPECT_EQ(f_at(516), 6.0f);
  EXPECT_EQ(f_at(520), 7.0f);
  // Variant 1 at yaw 0 for kind 67 (no objects): four moves by columns 1 to 4, five plays.
  set_step(0);
  put8(488, 67);
  put32(500, 0x10000);  // only the low 16 bits count: heading 0
  store_pos(0.0f, 1.0f, 0.0f);
  go(t, 1);
  for (u32 play = 1; play <= 4; ++play) {
    SCOPED_TRACE(play);
    playing(false);
    // The offset's y word in the 144-byte frame as a caller left it: the set-up writes its 0
    // before the turn, else a not-a-number there spoils x and z through the zero terms.
    psp_store_u32(STACK_TOP - 144 + 132, 0x7FC00000u);
    EXPECT_TRUE(go(t, 1).empty());  // step 1 into 2, the motion ended already: the move set-up
    EXPECT_EQ(step_byte(), 3u);
    // The play counter is raised before the look-up, so play 1 reads column 1 and column 0 goes
    // unused. At yaw 0 the turn changes nothing: play 1 gives (21, -201).
    const f32 a = 20.0f + play, b = -200.0f - play;
    EXPECT_EQ(u32_at(1044), 4u);
    EXPECT_FLOAT_EQ(f_at(512), a);
    EXPECT_FLOAT_EQ(f_at(520), b);
    EXPECT_FLOAT_EQ(f_at(576), a / 4);
    EXPECT_FLOAT_EQ(f_at(584), b / 4);
    EXPECT_EQ(f_at(516), 1.0f);
    // The timer of 4 leaves three silent frames and the camera call on the fourth. Play 1 moves x
    // by 21 / 4 = 5.25 a frame, from 21 to 42. Each set-up copies the start back first, so play 2
    // begins from 0 + 22 and not from 42.
    for (u32 i = 0; i < 3; ++i) EXPECT_TRUE(go(t, 1).empty());
    EXPECT_EQ(go(t, 1), (Events{"camera 4"}));
    EXPECT_FLOAT_EQ(f_at(512), 2 * a);
    EXPECT_FLOAT_EQ(f_at(520), 2 * b);
    EXPECT_EQ(step_byte(), 4u);
    EXPECT_EQ(u32_at(1044), 10u);
    // The wait of 10 counts the same way: nine silent calls, and the tenth restarts the motion and
    // returns to step 1.
    for (u32 i = 0; i < 9; ++i) EXPECT_TRUE(go(t, 1).empty());
    put8(1397, 0);
    put8(630, 0);
    EXPECT_EQ(go(t, 1), (Events{"motion 48 0 0"}));
    EXPECT_EQ(step_byte(), 1u);
    EXPECT_EQ(u8_at(1397), 2u);
    EXPECT_EQ(u8_at(630), 2u);
  }
  playing(false);
  // The fifth end raises the counter to 5, which meets the limit before another move is set up, so
  // the actor is put back at its start.
  EXPECT_EQ(go(t, 1), (Events{"enter23"}));
  EXPECT_EQ(u8_at(470), 5u);
  EXPECT_EQ(f_at(512), 0.0f);
  EXPECT_EQ(f_at(520), 0.0f);
  // A quarter turn: r = (b, 0, -a); other kinds spawn at the end of the wait and the next call.
  set_step(2);
  put8(488, 1);
  put8(470, 0);
  put32(500, 0x4000);
  store_pos(0.0f, 0.0f, 0.0f);
  // Clears the start point at 2016..2031. Entering at step 2 skips the step 0 that saves it, and
  // the set-up copies it over the position.
  for (u32 o = 2016; o < 2032; o += 4) put32(o, 0);
  go(t, 0);
  EXPECT_NEAR(f_at(512), -101.0f, 1e-3);  // a = 11, b = -101
  EXPECT_NEAR(f_at(520), -11.0f, 1e-3);
  set_step(4);
  put32(1044, 1);
  EXPECT_EQ(go(t, 0), (Events{"motion 48 0 0", "spawn25 10"}));
  playing(true);
  EXPECT_EQ(go(t, 0), (Events{"spawn25 10"}));
  set_step(5);
  EXPECT_TRUE(go(t, 0).empty());
}

TEST_F(Family3Group3bTest, EmittingMotion) {
  const u32 e = gt::family3_emitting_motion::address;
  put8(488, 48);
  // A refused kind leaves before the countdown byte is written, so the 0 must survive; an accepted
  // kind sets it to 5.
  put8(1321, 0);
  EXPECT_EQ(go(e, 0), (Events{"enter01"}));
  EXPECT_EQ(u8_at(1321), 0u);
  put8(488, 67);
  putf(672, 800.0f);
  set_step(0);
  EXPECT_EQ(go(e, 0), (Events{"motion 36 0 0"}));
  EXPECT_EQ(u8_at(640), 2u);
  EXPECT_EQ(f_at(516), 800.0f);
  EXPECT_EQ(u8_at(1321), 5u);
  set_step(0);
  put8(488, 87);
  EXPECT_EQ(go(e, 1), (Events{"motion 89 0 0"}));
  // The rhythm by the motion frame and the frame counter.
  struct Case {
    f32 frame;
    // Chosen to tell the rhythms apart: 96 divides by both 8 and 12, 100 by neither, 104 and 40 by
    // 8 only, 36 by 12 only. At frame 20 the counter 104 must therefore stay silent, although it
    // would emit at frame 10.
    u32 counter;
    Events events;
  } const cases[] = {
      {10.0f, 96, {"test 16", "emit 0", "window 50"}},
      {10.0f, 100, {"test 16", "window 50"}},
      {20.0f, 96, {"test 16", "test 210", "test 40", "emit 1", "window 50"}},
      {20.0f, 104, {"test 16", "test 210", "test 40", "window 50"}},
      {100.0f, 96, {"test 16", "test 210", "test 40", "test 164", "window 50"}},
      {180.0f, 36, {"test 16", "test 210", "test 40", "test 164", "emit 1", "window 50"}},
      {180.0f, 40, {"test 16", "test 210", "test 40", "test 164", "window 50"}},
      {220.0f, 40, {"test 16", "test 210", "emit 0", "window 50"}},
  };
  playing(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(fstr(c.frame) + " " + str(c.counter));
    set_step(1);
    reached.clear();
    // Frame tests answer as a motion at `frame` would, so the logged tests also show where the
    // routine stops asking.
    for (f32 f : {16.0f, 40.0f, 164.0f, 210.0f}) reached[f] = c.frame >= f;
    frame(c.counter);
    EXPECT_EQ(go(e, 0), c.events);
  }
  // The task object when frame 50 passes, for the first variant of group 2 below stage 2; the end.
  reached.clear();
  // 1 is no multiple of 8, so the object cases log no emission.
  frame(1);
  passed[50.0f] = true;
  for (auto [size_variant, stage, spawns] : {std::tuple{0u, 1u, true}, {1u, 0u, false}, {0u, 2u, false}}) {
    set_step(1);
    put16(1198, size_variant);
    put8(1426, stage);
    Events want = {"test 16", "window 50"};
    if (spawns) want.push_back("spawn28 10 0 0 8000");
    EXPECT_EQ(go(e, 0), want);
  }
  playing(false);
  frame(8);
  // Emission and the end of the motion share one call. Frame 50 still counts as passed, but the
  // stage left at 2 by the last case holds the object back.
  EXPECT_EQ(go(e, 0), (Events{"test 16", "emit 0", "window 50", "enter25"}));
  EXPECT_EQ(step_byte(), 2u);
  put8(1321, 0);
  // The countdown byte is written ahead of the step checks, so it is refreshed even at step 2,
  // where nothing else is asked.
  EXPECT_TRUE(go(e, 0).empty());
  EXPECT_EQ(u8_at(1321), 5u);
}

TEST_F(Family3Group3bTest, TurnToPointThenFollowUp) {
  const u32 t = gt::family3_turn_to_point_motion::address;
  put8(488, 86);
  EXPECT_EQ(go(t, 0), (Events{"enter01"}));
  put8(488, 67);
  // The difference heading - yaw, taken to 16 bits, picks the motion: 0x7FFF is below a half turn
  // and gives 41, 0x8000 is not and gives 40. Yaw 0x10010 against 0x0010 differs by 0, hence 41.
  for (auto [yaw, h, motion] : {std::tuple{0u, 0x7FFFu, 41u}, {0u, 0x8000u, 40u}, {0x10010u, 0x0010u, 41u}}) {
    set_step(0);
    put32(500, yaw);
    put8(640, 2);
    heading = 0xFFFF0000u | h;
    EXPECT_EQ(go(t, 0), (Events{"heading", "motion " + str(motion) + " 0 0"}));
    EXPECT_EQ(u8_at(640), 0u);
    EXPECT_EQ(u16_at(1898), h);
  }
  // Speed 1 gives a rate of 744, speed 2 gives 1489. A goal within the rate on either side is
  // taken exactly: from 0x1000 both 0x1100 and 0x0F00 are 256 away. Otherwise the yaw moves by the
  // rate and is cut to 16 bits, so 0x20000 going down becomes 0xFD18. A gap of exactly 0x8000
  // turns down: 0 - 1489 is 0xFA2F. Speed 0 moves nothing but still cuts 0x21234 to 0x1234.
  struct Turn {
    f32 speed;
    u32 yaw, goal, after;
  } const turns[] = {
      {1.0f, 0, 0x1000, 744},          {1.0f, 0x20000, 0xF000, 0xFD18}, {1.0f, 0x1000, 0x1100, 0x1100},
      {1.0f, 0x1000, 0x0F00, 0x0F00},  {0.0f, 0x21234, 0x1234, 0x1234}, {2.0f, 0, 0x8000, 0xFA2F},
      {100.0f, 0x1234, 0x9000, 0x9000},
  };
  for (const Turn& c : turns) {
    SCOPED_TRACE(fstr(c.speed) + " " + hex(c.yaw) + " " + hex(c.goal));
    set_step(1);
    reached.clear();
    putf(1200, c.speed);
    put32(500, c.yaw);
    put16(1898, c.goal);
    EXPECT_EQ(go(t, 0), (Events{"test 96", "test 44"}));
    EXPECT_EQ(u32_at(500), c.after);
  }
  // From frame 44 no turn; the gate stops everything.
  reached[44.0f] = true;
  // Bits above the low 16 make sure the word is left untouched, not even reduced.
  put32(500, 0x20000);
  EXPECT_EQ(go(t, 0), (Events{"test 96", "test 44"}));
  EXPECT_EQ(u32_at(500), 0x20000u);
  put8(190, 1);
  EXPECT_TRUE(go(t, 0).empty());
  put8(190, 0);
  // Frame 96: the wait, then motion 81 or 82, then (0, 1) on every later call.
  for (auto [variant, wait, code, motion] : {std::tuple{0u, 1u, 1040u, 81u}, {1u, 20u, 1041u, 82u}}) {
    set_step(1);
    reached[96.0f] = true;
    EXPECT_EQ(go(t, variant), (Events{"test 96"}));
    EXPECT_EQ(step_byte(), 2u);
    EXPECT_EQ(u32_at(1044), wait);
    // The follow-up depends on the motion code found when the wait ends, not on the variant: 1040
    // leads to 81, another code to 82.
    put16(804, code);
    // A wait of 1 has no silent call, a wait of 20 has 19.
    for (u32 i = 1; i < wait; ++i) EXPECT_TRUE(go(t, variant).empty());
    EXPECT_EQ(go(t, variant), (Events{"motion " + str(motion) + " 0 0"}));
    EXPECT_EQ(step_byte(), 3u);
    playing(true);
    EXPECT_TRUE(go(t, variant).empty());
    playing(false);
    EXPECT_EQ(go(t, variant), (Events{"enter01"}));
    EXPECT_EQ(step_byte(), 4u);
    EXPECT_EQ(go(t, variant), (Events{"enter01"}));
  }
  set_step(5);
  EXPECT_TRUE(go(t, 0).empty());
}

TEST_F(Family3Group3bTest, SpinMotion) {
  const u32 s = gt::family3_spin_motion::address;
  put8(488, 86);
  EXPECT_EQ(go(s, 0), (Events{"enter01"}));
  put8(488, 87);
  set_step(0);
  put8(640, 2);
  EXPECT_EQ(go(s, 0), (Events{"motion 47 0 0"}));
  EXPECT_EQ(u8_at(640), 0u);
  set_step(0);
  EXPECT_EQ(go(s, 1), (Events{"motion 49 0 0"}));
  // The end of the motion is checked before the frame tests, so it must still be playing for a
  // turn to happen.
  playing(true);
  struct Case {
    bool at46, at86;
    u32 variant, after;
    Events events;
  } const cases[] = {
      {false, false, 0, 0x10000, {"test 46"}},
      {true, false, 0, 0x10000 - 1638, {"test 46", "test 86"}},
      {true, false, 1, 0x10000 + 1638, {"test 46", "test 86"}},
      {true, true, 0, 0x10000, {"test 46", "test 86"}},
  };
  for (const Case& c : cases) {
    set_step(1);
    put32(500, 0x10000);
    reached = {{46.0f, c.at46}, {86.0f, c.at86}};
    EXPECT_EQ(go(s, c.variant), c.events);
    EXPECT_EQ(u32_at(500), c.after);
  }
  // 40 frames of turning: 65520 in all, no wrap.
  put32(500, 0);
  reached = {{46.0f, true}};
  for (u32 i = 0; i < 40; ++i) go(s, 0);
  // 40 * 1638 is 16 short of the full 65536, and the word is left negative instead of being
  // brought back into range.
  EXPECT_EQ(u32_at(500), kit::neg(65520));
  playing(false);
  EXPECT_EQ(go(s, 0), (Events{"enter01"}));
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_TRUE(go(s, 0).empty());
}

TEST_F(Family3Group3bTest, BackUpToPoint) {
  const u32 b = gt::family3_back_up_to_point::address;
  put8(488, 67);
  EXPECT_EQ(go(b), (Events{"enter01"}));
  put8(488, 48);
  set_step(0);
  put8(640, 2);
  EXPECT_EQ(go(b), (Events{"motion 83 0 0"}));
  EXPECT_EQ(u8_at(640), 0u);
  // The turn away between frames 20 and 90, while the target flag is set.
  struct Turn {
    bool at20, at90;
    // The gap a is h + 0x8000 - yaw in 16 bits. For h = 0x8000 + 1000 it is 1000, capped at 234.
    // For h = 0x8000 - 1000 it is 64536, not above 65536 - 234, so the yaw drops by 234. For h =
    // 0x8000 - 100 it is 65436, so a itself is added: the low half ends at 0xFF9C, 100 below zero,
    // while the whole word grows.
    u32 flag, yaw, h, after;
  } const turns[] = {
      {true, false, 1, 0, 0x8000 + 100, 100},        // a = 100 < 234
      {true, false, 1, 0, 0x0000, 234},              // a = 0x8000: up
      {true, false, 1, 0, 0x8000 + 1000, 234},
      {true, false, 1, 0x10000, 0x8000 - 1000, 0x10000 - 234},
      {true, false, 1, 0x10000, 0x8000 - 100, 0x10000 + 0xFF9C},  // within a step down: the sum
      {true, false, 0, 0, 0x8000 + 100, 0},
      {false, false, 1, 0, 0x8000 + 100, 0},
      {true, true, 1, 0, 0x8000 + 100, 0},
  };
  playing(true);
  for (const Turn& c : turns) {
    SCOPED_TRACE(hex(c.yaw) + " " + hex(c.h));
    set_step(1);
    reached = {{20.0f, c.at20}, {90.0f, c.at90}};
    put8(1591, c.flag);
    put32(500, c.yaw);
    heading = c.h;
    go(b);
    EXPECT_EQ(u32_at(500), c.after);
    EXPECT_EQ(step_byte(), 1u);
  }
  // Motion 83 ends: the travelling motion, step 2 when its code reads 1046, else 3.
  playing(false);
  reached.clear();
  put8(1591, 0);
  for (auto [kind, code, motion, step] : {std::tuple{48u, 1046u, 46u, 2u}, {86u, 1047u, 84u, 3u}}) {
    set_step(1);
    put8(488, kind);
    put16(804, code);
    put8(1897, 0);
    EXPECT_EQ(go(b), (Events{"test 20", "motion " + str(motion) + " 0 0"}));
    EXPECT_EQ(step_byte(), step);
    EXPECT_EQ(u8_at(1897), kind == 48 ? 30u : 0u);
  }
  // Step 2: task object 35 from frame 4, and the travel step in the same call.
  put8(488, 48);
  set_step(2);
  putf(1900, 100.0f);
  // The way is reduced by adding a negative z. Over the next three calls it goes 100, 70, 40 and,
  // with z turned to +30, back to 70.
  moved_z = -30.0f;
  EXPECT_EQ(go(b), (Events{"test 4", "moved"}));
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(f_at(1900), 70.0f);
  reached[4.0f] = true;
  EXPECT_EQ(go(b), (Events{"test 4", "spawn25 35", "moved"}));
  EXPECT_EQ(step_byte(), 3u);
  moved_z = 30.0f;  // forward: the way grows
  EXPECT_EQ(go(b), (Events{"moved"}));
  EXPECT_EQ(f_at(1900), 70.0f);
  // Kind 48 ends as soon as the way is used up; kind 86 only when frame 40 or 90 passes.
  putf(1900, 10.0f);
  moved_z = -10.0f;
  put8(1897, 30);
  // 10 - 10 leaves exactly 0, which already counts as used up. Kind 48 asks no window test first.
  EXPECT_EQ(go(b), (Events{"moved", "motion 85 0 0"}));
  EXPECT_EQ(step_byte(), 4u);
  EXPECT_EQ(u8_at(1897), 0u);
  put8(488, 86);
  // The way is already below zero, so only the frame decides. Frame 90 is asked only when 40 has
  // not passed, and without either the step stays at 3 while the way keeps falling.
  for (auto [p40, p90, ends] : {std::tuple{false, false, false}, {true, false, true}, {false, true, true}}) {
    set_step(3);
    passed = {{40.0f, p40}, {90.0f, p90}};
    putf(1900, -5.0f);
    moved_z = -1.0f;
    Events want = {"moved", "window 40"};
    if (!p40) want.push_back("window 90");
    if (ends) {
      want.push_back("floor 11 7 6");
      want.push_back("motion 85 0 0");
    }
    EXPECT_EQ(go(b), want);
    EXPECT_EQ(f_at(1900), -6.0f);
    EXPECT_EQ(step_byte(), ends ? 4u : 3u);
  }
  // The turn while travelling is at most 64.
  set_step(3);
  put8(1591, 1);
  put32(500, 0);
  // Gives a gap of 0x1000, far above the limit of 64. With 99 of the way left and no frame passed,
  // the travel doesn't end in this call.
  heading = 0x9000;
  passed.clear();
  putf(1900, 100.0f);
  go(b);
  EXPECT_EQ(u32_at(500), 64u);
  // Motion 85 to its end, then (0, 1).
  set_step(4);
  playing(true);
  EXPECT_TRUE(go(b).empty());
  playing(false);
  EXPECT_EQ(go(b), (Events{"enter01"}));
  EXPECT_EQ(step_byte(), 5u);
  EXPECT_TRUE(go(b).empty());
}

TEST_F(Family3Group3bTest, ThreeMotionSequence) {
  const u32 t = gt::family3_three_motion_sequence::address;
  for (u32 kind : {48u, 86u}) {
    put8(488, kind);
    // Refused kinds leave before the mark is written, so the 9 must stay.
    put8(1315, 9);
    EXPECT_EQ(go(t, 0), (Events{"enter01"}));
    EXPECT_EQ(u8_at(1315), 9u);
  }
  // Variant 1 alone changes the object's angle to f000. A nonzero size variant keeps motion 87 but
  // drops the object, and kind 73 gets the other object without a new motion.
  struct Case {
    u32 kind, variant, size_variant;
    Events at_end;
  } const cases[] = {
      {67, 0, 0, {"motion 87 0 0", "spawn28 10 1 fb00 8000"}},
      {87, 1, 0, {"motion 87 0 0", "spawn28 10 1 f000 8000"}},
      {87, 2, 5, {"motion 87 0 0"}},
      {73, 2, 0, {"spawn08 31 22 0 f8e5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(str(c.kind) + " " + str(c.variant));
    put8(488, c.kind);
    put16(1198, c.size_variant);
    put8(1426, 0);
    set_step(0);
    put8(1315, 0);
    EXPECT_EQ(go(t, c.variant), (Events{"motion 86 0 0"}));
    EXPECT_EQ(u8_at(1315), 1u);
    playing(true);
    EXPECT_TRUE(go(t, c.variant).empty());
    playing(false);
    EXPECT_EQ(go(t, c.variant), c.at_end);
    EXPECT_EQ(step_byte(), 2u);
    put32(500, 1000);
    playing(true);
    EXPECT_TRUE(go(t, c.variant).empty());
    // Variant 2 turns by 206 a frame: 1000 becomes 794 while waiting. The turn comes before the
    // end check, so the call that starts motion 88 turns once more, to 588.
    EXPECT_EQ(u32_at(500), c.variant == 2 ? 794u : 1000u);
    playing(false);
    EXPECT_EQ(go(t, c.variant), (Events{"motion 88 0 0"}));
    EXPECT_EQ(u32_at(500), c.variant == 2 ? 588u : 1000u);
    EXPECT_EQ(step_byte(), 3u);
    playing(true);
    EXPECT_TRUE(go(t, c.variant).empty());
    playing(false);
    EXPECT_EQ(go(t, c.variant), (Events{"enter01"}));
    EXPECT_EQ(step_byte(), 4u);
    // Has to be read before the next call, because the routine sets the mark to 1 again ahead of
    // its step checks, even at step 4.
    EXPECT_EQ(u8_at(1315), 0u);
    EXPECT_TRUE(go(t, c.variant).empty());
  }
  put8(488, 67);
  put16(1198, 0);
  put8(1426, 2);  // group 2's counter at 2: no object
  set_step(1);
  EXPECT_EQ(go(t, 0), (Events{"motion 87 0 0"}));
}

}  // namespace
