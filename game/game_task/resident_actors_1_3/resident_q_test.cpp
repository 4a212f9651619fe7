/*
 * Runs the actor's init, update, action dispatch, query, destructor and sound cue routines against
 * guest memory and compares the calls they make, in order, with expected lines. Called routines
 * are replaced by fakes that check their registers, append a line to a log and return chosen
 * values; take() hands over the lines logged since the previous take(). The action handlers and
 * the turn step are faked too, so these tests cover which handler runs and when, not what it does.
 * State passes through fixed offsets of the actor: bytes 664 and 665 select the action, and byte
 * 1207 reports that it changed.
 */
#include <string>
#include <vector>

#include "game/game_task/actor_targets/actor_step_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

namespace {

using Lines = std::vector<std::string>;

constexpr u32 SOUND_MANAGER = 0x08C40000;
constexpr u32 GS = 0x08C60000;
constexpr u32 PLAYERS = 0x08C62000;
constexpr u32 PLAYER = 0x08C64000;
constexpr u32 SETUP = 0x08C7E000;  // the method at +244 of the class's table

// One minor action: entry is the value placed in the guest's jump table, routine is the handler
// that the case must call, and a1 is the argument the case must set itself.
struct Handler {
  u32 entry, routine;
  s32 a1;  // -1: left as it was
};
// The row's index is the minor action, so the order matters: row 3 is the talk start that the idle
// requests as (0, 3). The reply gesture fills rows 5, 7 and 8 with variants 0, 1 and 2, the same
// minors the talk start picks for seed remainders 0, 1 and 2.
const Handler HANDLERS[] = {
    {0x09afbcac, gt::resident_q_idle_table_gestures::address, -1},
    {0x09afbcbc, gt::resident_q_rest_at_home::address, -1},
    {0x09afbccc, gt::resident_q_hop::address, -1},
    {0x09afbcdc, gt::resident_q_talk_start::address, -1},
    {0x09afbcec, gt::resident_q_talk_wait::address, -1},
    {0x09afbcfc, gt::resident_q_reply_gesture::address, 0},
    {0x09afbd0c, gt::resident_q_idle_gestures::address, -1},
    {0x09afbd1c, gt::resident_q_reply_gesture::address, 1},
    {0x09afbd2c, gt::resident_q_reply_gesture::address, 2},
    {0x09afbd3c, gt::resident_q_reply_gesture_m12::address, -1},
    {0x09afbd4c, gt::resident_q_face_home::address, -1},
    {0x09afbd5c, gt::resident_q_one_shot_gesture::address, -1},
};

// Keeps the guest tables, the fakes and two knobs, player and change_in_handler, which a test sets
// before it runs a routine.
class ResidentQTest : public ActorStepTest {
 protected:
  // The base setup must come first, since what follows writes into its actor and adds to its
  // fakes. The three globals then point at dummy records, and player index 2 in the game state is
  // the value the player_table_get fake insists on.
  void SetUp() override {
    ActorStepTest::SetUp();
    psp_store_u32(0x08A62D8C, SOUND_MANAGER);
    psp_store_u32(0x089CC438, GS);
    psp_store_u32(0x09A4F0C4, PLAYERS);
    psp_store_u8(GS + 40, 2);
    psp_store_u16(ACTOR + 666, 0x123);
    psp_store_u32(VT + 244, SETUP);
    track(SETUP, "setup");
    // Besides logging, the fake raises byte 1207 as a handler's action change would, so a routine
    // that reacts to the change can see it.
    fake_fn(gt::actor_change_action_seeded::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("seeded " + str(reg(R_A1)) + " " + str(reg(R_A2)));
      psp_store_u8(ACTOR + 1207, 1);
    });
    // The returned 0x4321 is a marker: the init test looks for it at +1036 to show that the result
    // was stored.
    fake_fn(eb::sound_bank_select::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      EXPECT_EQ(reg(R_A1), 0x123u);
      log("bank " + str(reg(R_A2)));
      reg(R_V0) = 0x4321;
    });
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      EXPECT_EQ(reg(R_A1), 2u);
      reg(R_V0) = player;
    });
    track(gt::resident_q_turn_step::address, "turn");
    // The reply gesture is registered three times with an identical fake, which does no harm; its
    // log line carries the variant, so the three minors can still be told apart.
    for (const Handler& h : HANDLERS) {
      fake_fn(h.routine, [this, r = h.routine] {
        EXPECT_EQ(reg(R_A0), ACTOR);
        // Only the reply gesture reads a1 (its variant).
        log("handler " + std::to_string(r) + (r == gt::resident_q_reply_gesture::address ? " " + str(reg(R_A1)) : ""));
        // Counts down one action change per handler run. With 2, the first and second runs both
        // raise byte 1207, and a third would leave it alone.
        if (change_in_handler > 0) {
          --change_in_handler;
          psp_store_u8(ACTOR + 1207, 1);
        }
      });
    }
    // Eight majors and twelve minors get entries, 16 bytes apart per case. A changed count here
    // must match the bounds that the dispatch tests probe.
    for (u32 m = 0; m < 8; ++m) psp_store_u32(RESIDENT_Q_ACTIONS + 4 * m, 0x09af9d2c + 16 * m);
    for (u32 n = 0; n < 12; ++n) psp_store_u32(RESIDENT_Q_MINOR_ACTIONS + 4 * n, HANDLERS[n].entry);
  }
  // Builds the line that the handler fake logs; a variant is appended only for rows whose a1 is
  // not negative.
  static std::string handler(const Handler& h, u32 = 0) {
    return "handler " + std::to_string(h.routine) + (h.a1 < 0 ? "" : " " + str(u32(h.a1)));
  }
  // Sets the major action at +664 and the minor at +665 directly, without the change mark at
  // +1207.
  void pair(u32 major, u32 minor) {
    psp_store_u8(ACTOR + 664, major);
    psp_store_u8(ACTOR + 665, minor);
  }
  // Setting player to 0 imitates a missing player record.
  u32 player = PLAYER, change_in_handler = 0;
};

// The fields expected to be 0 afterwards are first filled with other values, so that the checks
// prove init writes them. The position (10, 11, 12) must reach both copies, at +720 and +1968, and
// the 32-bit yaw 0x12345 is kept as its low 16 bits, 0x2345.
TEST_F(ResidentQTest, InitStandsTheActorAtHome) {
  for (u32 i = 0; i < 3; ++i) psp_store_float(ACTOR + 512 + 4 * i, 10.0f + i);
  psp_store_u32(ACTOR + 500, 0x12345);
  for (u32 o : {1132u, 2000u, 2002u}) psp_store_u16(ACTOR + o, 7);
  psp_store_u8(ACTOR + 640, 3);
  psp_store_u32(ACTOR + 1044, 5);
  psp_store_u8(ACTOR + 1205, 1);
  psp_store_u8(ACTOR + 1988, 1);
  psp_store_u8(ACTOR + 1990, 1);
  step(gt::resident_q_init::address);
  // The order counts as well: action (0, 0), motion 2, the class's own setup method through the
  // table, then the sound bank.
  EXPECT_EQ(take(), (Lines{"seeded 0 0", "motion 2 0 0", "setup", "bank 1"}));
  for (u32 o : {698u, 862u}) EXPECT_EQ(psp_load_u16(ACTOR + o), 99u);
  for (u32 o : {1132u, 2000u, 2002u}) EXPECT_EQ(psp_load_u16(ACTOR + o), 0u) << o;
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(psp_load_float(ACTOR + 720 + 4 * i), 10.0f + i);
    EXPECT_EQ(psp_load_float(ACTOR + 1968 + 4 * i), 10.0f + i);
    EXPECT_EQ(psp_load_float(ACTOR + 544 + 4 * i), 1.0f);
  }
  EXPECT_EQ(psp_load_u16(ACTOR + 800), 0x2345u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1984), 0x2345u);
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1044), 0u);
  EXPECT_EQ(psp_load_u16(ACTOR + 740), 200u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1054), 200u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1205), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1206), 1u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1988), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1990), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1036), 0x4321u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1936), 1u);
}

// An action change during the handler earns one more run in the same update, so the new action
// starts without a frame's delay. The limit of two keeps actions that change each other from
// looping, and byte 1207 ends at 0 even though the second run raised it.
TEST_F(ResidentQTest, UpdateRunsAChangedActionAgainThenTurns) {
  pair(3, 6);
  psp_store_u16(ACTOR + 698, 5);
  change_in_handler = 2;  // the second run changes the action again: no third run
  step(gt::resident_q_update::address);
  EXPECT_EQ(take(), (Lines{handler(HANDLERS[6], 0), handler(HANDLERS[6], 0), "turn"}));
  EXPECT_EQ(psp_load_u8(ACTOR + 1207), 0u);
  EXPECT_EQ(psp_load_u16(ACTOR + 698), 99u);
  EXPECT_EQ(psp_load_u16(ACTOR + 862), 99u);
  pair(8, 6);  // no handler, the turn all the same
  step(gt::resident_q_update::address);
  EXPECT_EQ(take(), Lines{"turn"});
}

// Majors 0 to 7 lead to the minor's handler, here minor 10, and are recorded at +1120. For 8 and 9
// nothing runs, and the marker 0xEE shows that the byte was not touched.
TEST_F(ResidentQTest, EveryMajorBelow8RunsTheMinorsHandler) {
  for (u32 major = 0; major < 10; ++major) {
    pair(major, 10);
    psp_store_u8(ACTOR + 1120, 0xEE);
    reg(R_A0) = ACTOR;
    reg(R_A1) = 0x5A;
    run(gt::resident_q_action_dispatch::address);
    EXPECT_EQ(take(), major < 8 ? Lines{handler(HANDLERS[10], 0x5A)} : Lines{}) << major;
    EXPECT_EQ(psp_load_u8(ACTOR + 1120), major < 8 ? major : 0xEEu);
  }
  // 0x09af9d9c is 0x09af9d2c + 16 * 7, the entry of major 7, now in the slot of major 2.
  psp_store_u32(RESIDENT_Q_ACTIONS + 4 * 2, 0x09af9d9c);  // the table, not the major, names the case
  pair(2, 0);
  step(gt::resident_q_action_dispatch::address);
  EXPECT_EQ(take(), Lines{handler(HANDLERS[0], ACTOR)});
}

// With the table reversed, minor n must reach row 11 - n: minor 4 runs row 7, the reply gesture
// with variant 1, although a1 held 0x5A on entry. Minors 12 and 13 run nothing, yet both action
// bytes are still recorded, unlike an out-of-range major in the major dispatch.
TEST_F(ResidentQTest, MinorCasesCallTheirHandlers) {
  for (u32 n = 0; n < 12; ++n) psp_store_u32(RESIDENT_Q_MINOR_ACTIONS + 4 * n, HANDLERS[11 - n].entry);  // reversed
  for (u32 n = 0; n < 14; ++n) {
    pair(5, n);
    reg(R_A0) = ACTOR;
    reg(R_A1) = 0x5A;
    run(gt::resident_q_minor_action_dispatch::address);
    EXPECT_EQ(take(), n < 12 ? Lines{handler(HANDLERS[11 - n], 0x5A)} : Lines{}) << n;
    EXPECT_EQ(psp_load_u8(ACTOR + 1120), 5u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1121), n);
  }
  // The largest byte value must be rejected by the bound like 12 and 13, not read as -1.
  pair(1, 255);
  step(gt::resident_q_minor_action_dispatch::address);
  EXPECT_EQ(take(), Lines{});
  EXPECT_EQ(psp_load_u8(ACTOR + 1121), 255u);
}

TEST_F(ResidentQTest, AttachmentsAndTheEmptyMethod) {
  fake_fn(gs::managed_object_spawn_class_a::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    log("class_a " + str(reg(R_A1)) + " " + str(reg(R_A2)));
  });
  fake_fn(gs::spawn_class01_on_entity::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    log("class01 " + str(reg(R_A1)) + " " + str(reg(R_A2)));
  });
  step(gt::resident_q_spawn_attachments::address);
  EXPECT_EQ(take(), (Lines{"class_a 34 0", "class01 0 0"}));
  // The marker in v0 must survive, since the empty method returns nothing and changes no result
  // register.
  reg(R_V0) = 0x77;
  step(gt::resident_q_empty_method::address);
  EXPECT_EQ(reg(R_V0), 0x77u);
}

// Tries every value of the area byte. Five lists serve two areas each, 26 and 28 have one of their
// own, and an area outside the table gives 0.
TEST_F(ResidentQTest, ExchangeListByArea) {
  const std::pair<u32, u32> lists[] = {{2, 0x09bd7be8},  {16, 0x09bd7be8}, {3, 0x09bd7e78}, {17, 0x09bd7e78},
                                       {4, 0x09bd8108},  {18, 0x09bd8108}, {6, 0x09bd8398}, {20, 0x09bd8398},
                                       {11, 0x09bd8628}, {21, 0x09bd8628}, {26, 0x09bd88b8}, {28, 0x09bd8b48}};
  for (u32 area = 0; area < 256; ++area) {
    u32 want = 0;
    for (const auto& [a, list] : lists) {
      if (a == area) want = list;
    }
    psp_store_u8(GS + 0x6AF10, area);
    run(gt::resident_q_exchange_list_select::address);
    EXPECT_EQ(reg(R_V0), want) << area;
  }
}

// The whole word is compared, so 0x101 fails although its low byte is 1. Without a player record
// the answer is 0, even while the dummy record holds a 1.
TEST_F(ResidentQTest, PlayerWord4384IsOne) {
  for (const auto& [p, word, want] : {std::tuple{PLAYER, 1u, 1u}, {PLAYER, 2u, 0u}, {PLAYER, 0x101u, 0u}, {0u, 1u, 0u}}) {
    player = p;
    psp_store_u32(PLAYER + 4384, word);
    run(gt::resident_q_player_word_4384_is_one::address);
    EXPECT_EQ(reg(R_V0), want) << p << " " << word;
  }
}

// The base destructor must run with a1 = 0 and with the table pointer already replaced. Only the
// low 16 bits of the flags, read as signed, decide about the delete: 0x7FFF frees, while 0xFFFF
// (-1), 0x10000 (0) and 0x18000 (-32768) do not.
TEST_F(ResidentQTest, DestructorFreesOnAPositiveLowHalfword) {
  fake_fn(gt::actor_base_destructor::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR), 0x089BC464u);
    log("base");
  });
  track(eb::object_delete_noop::address, "delete");
  for (const auto& [flags, frees] : {std::pair{1u, true}, {0u, false}, {0xFFFFu, false}, {0x10000u, false},
                                     {0x7FFFu, true}, {0x18000u, false}}) {
    // Restored on each pass because the destructor has overwritten the table pointer.
    psp_store_u32(ACTOR, VT);
    reg(R_A0) = ACTOR;
    reg(R_A1) = flags;
    run(gt::resident_q_destructor::address);
    EXPECT_EQ(reg(R_V0), ACTOR);
    EXPECT_EQ(take(), frees ? (Lines{"base", "delete"}) : Lines{"base"}) << flags;
  }
  // A null actor returns 0 and calls neither the base nor the delete, even when the flag asks for
  // it.
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  run(gt::resident_q_destructor::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(take(), Lines{});
}

// The two sound routines: the frame test, then the requests with their arguments.
class QCueSoundTest : public ResidentQTest {
 protected:
  void SetUp() override {
    ResidentQTest::SetUp();
    // Records the frame passed in f12 and answers with crossed, which decides whether the routine
    // goes on to its sound.
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      tested = guest_regs.f[12];
      reg(R_V0) = crossed;
    });
    // Each call returns the next number, 0x30 then 0x31, so the log shows which call's result went
    // into which request.
    fake_fn(eb::model_draw_flags::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      reg(R_V0) = 0x30 + flags_calls++;
    });
    fake_fn(eb::voice_op_by_t0::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      log("voice " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)) + " " + str(reg(R_T0)));
    });
    fake_fn(gt::actor_request_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_T1), ACTOR + 512);
      log("request " + str(reg(R_A1)) + " " + std::to_string(static_cast<s32>(reg(R_A2))) + " " + str(reg(R_A3)) +
          " " + str(reg(R_T0)) + " " + str(reg(R_T2)));
      reg(R_V0) = 0x99;
    });
    fake_fn(eb::model_joint_at::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      log("joint " + str(reg(R_A1)));
      reg(R_V0) = JOINT;
    });
    // The position is passed by address as a copy on the stack at sp + 32; it must equal the
    // joint's (5, 6, 7), read from +256 of the joint.
    fake_fn(eb::actor_sound_request_in_area::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_T1), reg(R_SP) + 32);
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_float(reg(R_T1) + 4 * i), 5.0f + i);
      log("in_area " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)) + " " + str(reg(R_T0)) + " " +
          str(reg(R_T2)) + " " + str(reg(R_T3)));
      reg(R_V0) = 0x98;
    });
    for (u32 i = 0; i < 3; ++i) psp_store_float(JOINT + 256 + 4 * i, 5.0f + i);
    psp_store_u8(ACTOR + 1526, 6);
    psp_store_u8(ACTOR + 488, 9);
    // Byte +488 of the actor, 9 here, is the index into this table of signed bytes, so 0xFE must
    // arrive in the request as -2 and not 254.
    psp_store_u8(0x089AA1C8 + 9, 0xFE);  // -2
    psp_store_float(ACTOR + 1200, 1.0f);
  }
  static constexpr u32 JOINT = 0x08C66000;
  f32 tested = 0;
  u32 crossed = 1, flags_calls = 0;
};

// Only frame 2 is multiplied by the speed at +1200: 2 * 1.5 gives 3.0, while 4 and 22 stay as they
// are. 0xFFFFFFFE must convert as signed, to -2.0. With crossed at 0, both routines return 0 and
// request nothing.
TEST_F(QCueSoundTest, FrameTestScalesOnlyFrame2) {
  struct Case {
    f32 speed;
    u32 frame;
    f32 tested;
  };
  const Case cases[] = {{1.0f, 2, 2.0f}, {1.5f, 2, 3.0f}, {0.5f, 2, 1.0f}, {1.5f, 4, 4.0f}, {1.5f, 22, 22.0f},
                        {1.5f, 0xFFFFFFFE, -2.0f}};
  crossed = 0;
  for (const u32 routine : {u32(gt::resident_q_cue_sound_at_body::address), u32(gt::resident_q_cue_sound_at_joint::address)}) {
    for (const Case& c : cases) {
      psp_store_float(ACTOR + 1200, c.speed);
      reg(R_A0) = ACTOR;
      reg(R_A1) = c.frame;
      reg(R_A2) = 12;
      reg(R_A3) = 3;
      run(routine);
      EXPECT_EQ(tested, c.tested) << c.speed << " " << c.frame;
      EXPECT_EQ(reg(R_V0), 0u);
      EXPECT_EQ(take(), Lines{});
    }
  }
}

// The voice call comes first with draw flags 48 (0x30), and the request then asks for them afresh
// and gets 49. The request's result is passed back in v0.
TEST_F(QCueSoundTest, BodyCueVoicesThenRequests) {
  reg(R_A0) = ACTOR;
  reg(R_A1) = 38;
  reg(R_A2) = 0xFFFFFFFF;  // -1 is passed on: the request itself plays nothing for it
  run(gt::resident_q_cue_sound_at_body::address);
  EXPECT_EQ(take(), (Lines{"voice 6 48 16 0", "request 4294967295 -2 49 16 15"}));
  EXPECT_EQ(reg(R_V0), 0x99u);
}

// The joint number in a3 selects the joint whose position the sound gets. No voice call precedes
// this request, so it carries the first draw flags value, 48.
TEST_F(QCueSoundTest, JointCueRequestsAtTheJointsPosition) {
  reg(R_A0) = ACTOR;
  reg(R_A1) = 6;
  reg(R_A2) = 58;
  reg(R_A3) = 3;
  run(gt::resident_q_cue_sound_at_joint::address);
  EXPECT_EQ(take(), (Lines{"joint 3", "in_area 58 0 48 3 15 0"}));
  EXPECT_EQ(reg(R_V0), 0x98u);
}

}  // namespace
