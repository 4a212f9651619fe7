// Actions 157 and 170: the frame routine and its step blocks, each block run for one frame
// through the routine's step table (the slot of the current step naming it), with the calls it
// makes written down.
#include <cmath>
#include <limits>

#include "game/lobby_task/lobby_characters/char_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/roster_record.h"
#include "game_records/game_sub/lobby_roster.h"
#include "game_records/lobby_task/globals.h"

namespace {

namespace lt = game::lobby_task;

constexpr u32 FOREIGN = 0x08B50000;  // a step target outside the module

// Runs single step blocks through the real frame routine with the routines they call replaced by
// fakes. A test sets the step, timers and fields, calls run(), and compares the log and the
// character's memory. Most fakes check the object in a0 themselves and log only the arguments that
// tell calls apart, so a wrong object fails inside the fake.
class Seq157Test : public CharTest {
 protected:
  // Three different addresses stand for the area manager, the sound manager and the roster object,
  // so a block that passes the wrong one is caught by the a0 checks.
  static constexpr u32 AREA = 0x08A40000;
  static constexpr u32 SOUNDS = 0x08A50000;
  static constexpr u32 ROSTER = 0x08A60000;

  void SetUp() override {
    CharTest::SetUp();
    psp_store_u32(AREA_MANAGER_PTR, AREA);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(RANK_SKIP_OBJECT_PTR, ROSTER);
    // Action 157 is the default, and tests of the saved-record branch switch to 170 themselves.
    psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_NUMBER, 157);
    logged_line(lt::lobby_char_area13_flags_clear::address, "area13", {}, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
    });
    logged_line(lt::scene_rec_init_b::address, "spawn", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
    });
    logged_line(game::eboot::area_create_actor_attached_model::address, "area39", {}, [this] {
      EXPECT_EQ(reg(R_A0), AREA);
      EXPECT_EQ(reg(R_A1), CHAR);
    });
    logged_line(game::eboot::area_create_scrolling_texture_scene::address, "area36", {}, [this] {
      EXPECT_EQ(reg(R_A0), AREA);
    });
    // Logs nothing, so the frame test shows up only through what the block does with frame_passed.
    // The frame number travels in float register f12, not in an integer argument.
    fake_fn(game::eboot::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), CHAR + LOBBY_CHARACTER_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(guest_regs.f[12], 90.0f);
      reg(R_V0) = frame_passed;
    });
    logged_line(game::eboot::music_play::address, "sound", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
    });
    logged_line(game::eboot::music_fade_out::address, "entry", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
    });
    logged_line(game::game_sub::roster_tally_step::address, "done count", {}, [this] {
      EXPECT_EQ(reg(R_A0), ROSTER);
    });
    logged_line(lt::talk_find_script::address, "script", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), TALK);
      // The talk-begin test looks for this address in the talk context's script word.
      reg(R_V0) = 0x08A70000;
    });
    fake_fn(lt::talk_page_count::address, [this] {
      EXPECT_EQ(reg(R_A0), TALK);
      reg(R_V0) = 0x10007;  // only the low half is kept
    });
    logged_line(lt::lobby_menu_sound::address, "menu sound", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), TALK);
    });
    logged_line(lt::talk_set_page::address, "page", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), TALK);
    });
    logged_line(lt::talk_update::address, "talk", {}, [this] {
      EXPECT_EQ(reg(R_A0), TALK);
      EXPECT_EQ(reg(R_A1), 0u);
      // The talk-step block branches on this value: 3 closes the scene, 0 starts the reaction, and
      // other values keep the talk going.
      reg(R_V0) = talk_result;
    });
  }

  // One frame of the action with the step table's slot of the current step naming `address`
  // (steps from 25 on have no slot).
  Lines run(u32 address) {
    // Writing the slot of the current step lets a test run any block at any step number, not only
    // at the one the real table gives it. The table has 25 slots, so from 25 on a write would land
    // past its end.
    if (step() < 25) table(SEQ157_STEPS + 4 * step(), {address});
    // Clearing the log first makes the returned lines those of this one frame.
    clear_log();
    reg(R_A0) = CHAR;
    call(lt::lobby_action_show_steps::address);
    return lines();
  }
  // This is the one-byte timer. The blocks also use a separate word timer, read with countdown(),
  // and a block may finish on one and load the other for its successor.
  u32 timer() const { return psp_load_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_2); }
  void set_timer(u32 v) { psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_2, v); }
  // The byte the blocks leave as a mark: 0 after the rise, 1 or 2 when motion 1012 starts from the
  // chain, and 3 when the talk closes the scene.
  u32 outcome() const { return psp_load_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_3); }
  f32 pos(u32 i) const { return psp_load_float(CHAR + LOBBY_CHARACTER_POSITION + 4 * i); }
  f32 speed() const { return psp_load_float(CHAR + LOBBY_CHARACTER_ANIM_SPEED); }
  void set_speed(f32 v) { psp_store_float(CHAR + LOBBY_CHARACTER_ANIM_SPEED, v); }
  u32 roster_state(u32 i) const {
    return psp_load_u8(GAME_STATE + GAME_STATE_ROSTER_RECORDS + ROSTER_RECORD_SIZE * i + ROSTER_RECORD_STATE);
  }
  void set_roster_state(u32 i, u32 v) {
    psp_store_u8(GAME_STATE + GAME_STATE_ROSTER_RECORDS + ROSTER_RECORD_SIZE * i + ROSTER_RECORD_STATE, v);
  }
  // Saved records have the same size and state offset as the roster records and differ only in
  // their base, so the two hand-over branches can be checked side by side.
  u32 saved_bits(u32 i) const {
    return psp_load_u8(GAME_STATE + GAME_STATE_SAVED_RECORDS + ROSTER_RECORD_SIZE * i + ROSTER_RECORD_STATE);
  }
  void set_saved_bits(u32 i, u32 v) {
    psp_store_u8(GAME_STATE + GAME_STATE_SAVED_RECORDS + ROSTER_RECORD_SIZE * i + ROSTER_RECORD_STATE, v);
  }

  u32 frame_passed = 0;
  // 2 neither closes the talk nor starts the reaction, so a test has to choose one of those
  // outcomes itself.
  u32 talk_result = 2;
};

TEST_F(Seq157Test, SinkLowersTheCharacterAndItsFloorAndWaits46Frames) {
  psp_store_float(CHAR + LOBBY_CHARACTER_POSITION + 4, 20.0f);
  psp_store_float(CHAR + LOBBY_CHARACTER_GROUND_HEIGHT, 30.0f);
  // Starting from step 3 and ending at 4 shows that the block adds one to the step and does not
  // store a fixed number.
  set_step(3);
  EXPECT_EQ(run(lt::lobby_seq157_sink::address), (Lines{"area13", "motion 1001 0 0 0"}));
  EXPECT_EQ(pos(1), -480.0f);
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_GROUND_HEIGHT), -70.0f);
  EXPECT_EQ(timer(), 46u);
  EXPECT_EQ(step(), 4u);
}

TEST_F(Seq157Test, RiseWaitsOutTheTimerThenComesBackWithItsAreaRecord) {
  psp_store_float(CHAR + LOBBY_CHARACTER_POSITION + 4, -480.0f);
  // The 9 is a leftover that the block must clear, but only on the frame the timer runs out.
  psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_3, 9);
  set_step(1);
  set_timer(2);
  EXPECT_EQ(run(lt::lobby_seq157_rise::address), Lines{});
  EXPECT_EQ(timer(), 1u);
  EXPECT_EQ(step(), 1u);
  // The timer goes from 1 to 0 here, so the 500 taken off by the sink is added back (-480 to 20)
  // and 7 is loaded for the next wait.
  EXPECT_EQ(run(lt::lobby_seq157_rise::address), Lines{"area39"});
  EXPECT_EQ(pos(1), 20.0f);
  EXPECT_EQ(timer(), 7u);
  EXPECT_EQ(outcome(), 0u);
  EXPECT_EQ(step(), 2u);
}

TEST_F(Seq157Test, AByteTimerAtZeroWrapsAndWaitsOn) {
  set_step(2);
  // The block subtracts before it tests: 0 becomes 255, which is not 0, so the wait goes on for
  // another 255 frames.
  set_timer(0);
  EXPECT_EQ(run(lt::lobby_seq157_wait_then_1071::address), Lines{});
  EXPECT_EQ(timer(), 255u);
  EXPECT_EQ(step(), 2u);
  set_timer(1);
  EXPECT_EQ(run(lt::lobby_seq157_wait_then_1071::address), Lines{"motion 1071 4 0 0"});
  EXPECT_EQ(step(), 3u);
}

TEST_F(Seq157Test, Frame90StartsMotion1085OnlyWhenTheFrameIsPassed) {
  set_step(3);
  frame_passed = 0;
  EXPECT_EQ(run(lt::lobby_seq157_frame90_to_1085::address), Lines{});
  EXPECT_EQ(step(), 3u);
  frame_passed = 1;
  EXPECT_EQ(run(lt::lobby_seq157_frame90_to_1085::address), Lines{"motion 1085 16 0 0"});
  EXPECT_EQ(timer(), 16u);
  EXPECT_EQ(step(), 4u);
}

TEST_F(Seq157Test, GateWaitGoesOnOnceTheLayerGateIsOpen) {
  set_step(4);
  // A nonzero gate byte holds the step, and zero lets it go on.
  psp_store_u8(CHAR + LOBBY_CHARACTER_LAYER0_GATE, 1);
  EXPECT_EQ(run(lt::lobby_seq157_gate_wait::address), Lines{});
  EXPECT_EQ(step(), 4u);
  psp_store_u8(CHAR + LOBBY_CHARACTER_LAYER0_GATE, 0);
  run(lt::lobby_seq157_gate_wait::address);
  EXPECT_EQ(timer(), 2u);
  EXPECT_EQ(step(), 5u);
}

TEST_F(Seq157Test, CountEightRestartsTheTimerAtEight) {
  set_step(5);
  set_timer(2);
  run(lt::lobby_seq157_count_8::address);
  EXPECT_EQ(timer(), 1u);
  EXPECT_EQ(step(), 5u);
  run(lt::lobby_seq157_count_8::address);
  EXPECT_EQ(timer(), 8u);
  EXPECT_EQ(step(), 6u);
}

TEST_F(Seq157Test, TurnStepsAddAnEighthTurnEveryFrameUntilTheTimerIsOut) {
  set_step(6);
  set_timer(2);
  // Adding 0x1000 to 0xFFFFF000 wraps the 32-bit yaw to 0, so the turn needs no range check.
  psp_store_u32(CHAR + LOBBY_CHARACTER_HEADING, 0xFFFFF000);
  run(lt::lobby_seq157_turn_entry::address);
  EXPECT_EQ(yaw(), 0u);
  EXPECT_EQ(step(), 6u);
  EXPECT_EQ(timer(), 1u);
  // The timer is 1 on entry, so this is the last frame. The turn is still added before 8 is loaded
  // and the step moves on, which makes the number of turns equal to the timer's starting value.
  run(0x09ad3940);  // the scene's turn enters here
  EXPECT_EQ(yaw(), 4096u);
  EXPECT_EQ(timer(), 8u);
  EXPECT_EQ(step(), 7u);
}

TEST_F(Seq157Test, TurnAboutSpawnsAtEightAndFourThenFacesAbout) {
  set_step(7);
  // The spawn test reads the timer before it is counted down. Starting at 9, the eight frames see
  // 9 down to 2 and spawn on 8 and 4, leaving 1 for the frame that ends the step.
  set_timer(9);
  Lines all;
  for (int i = 0; i < 8; ++i) {
    const Lines frame_log = run(lt::lobby_seq157_turn_about::address);
    all.insert(all.end(), frame_log.begin(), frame_log.end());
  }
  EXPECT_EQ(all, (Lines{"spawn 2", "spawn 2"}));
  EXPECT_EQ(step(), 7u);
  // A yaw of 5 must end as exactly 0x8000, since the block stores the half turn and does not add
  // it.
  psp_store_u32(CHAR + LOBBY_CHARACTER_HEADING, 5);
  EXPECT_EQ(run(lt::lobby_seq157_turn_about::address), Lines{"motion 1047 24 52 0"});
  EXPECT_EQ(yaw(), 0x8000u);
  EXPECT_EQ(step(), 8u);
}

TEST_F(Seq157Test, EndTo1001WaitsForLayerZeroToEnd) {
  set_step(8);
  layer0_running(true);
  EXPECT_EQ(run(lt::lobby_seq157_end_to_1001::address), Lines{});
  layer0_running(false);
  EXPECT_EQ(run(lt::lobby_seq157_end_to_1001::address), Lines{"motion 1001 10 0 0"});
  EXPECT_EQ(timer(), 10u);
  EXPECT_EQ(step(), 9u);
}

TEST_F(Seq157Test, WaitThen1012MarksStepNineApartFromTheOtherPlacings) {
  // The mark is chosen from the step before it advances: 9 gives 1, and other steps, below or
  // above, give 2. Advancing first would make step 9 look like 10.
  for (const auto& [at, mark] : {std::pair{9u, 1u}, {10u, 2u}, {8u, 2u}}) {
    set_step(at);
    set_timer(1);
    EXPECT_EQ(run(lt::lobby_seq157_wait_then_1012::address), Lines{"motion 1012 4 0 0"});
    EXPECT_EQ(outcome(), mark) << at;
    EXPECT_EQ(countdown(), 60);
    EXPECT_EQ(step(), at + 1);
  }
}

TEST_F(Seq157Test, SpawnsThen1011SpawnsOnMultiplesOfFourAndSwitchesAtZero) {
  set_step(10);
  set_countdown(5);
  // The count drops before the test for a multiple of four, so 5 becomes 4 and spawns, while the
  // next frame reaches 3 and does not.
  EXPECT_EQ(run(lt::lobby_seq157_spawns_then_1011::address), Lines{"spawn 2"});
  EXPECT_EQ(countdown(), 4);
  EXPECT_EQ(run(lt::lobby_seq157_spawns_then_1011::address), Lines{});
  set_countdown(1);
  // No spawn here: at 0 the block loads 30 before it tests for a multiple of four, and 30 leaves
  // 2.
  EXPECT_EQ(run(lt::lobby_seq157_spawns_then_1011::address), Lines{"motion 1011 4 0 0"});
  EXPECT_EQ(countdown(), 30);
  EXPECT_EQ(step(), 11u);
  // started at or below zero: the switch comes on the first call
  set_step(10);
  set_countdown(static_cast<u32>(-3));
  EXPECT_EQ(run(lt::lobby_seq157_spawns_then_1011::address), Lines{"motion 1011 4 0 0"});
  EXPECT_EQ(step(), 11u);
}

TEST_F(Seq157Test, WaitThen1001CountsTheWordTimer) {
  set_step(11);
  set_countdown(2);
  EXPECT_EQ(run(lt::lobby_seq157_wait_then_1001::address), Lines{});
  EXPECT_EQ(countdown(), 1);
  EXPECT_EQ(run(lt::lobby_seq157_wait_then_1001::address), Lines{"motion 1001 4 0 0"});
  // The word timer ends this step, but the next wait is loaded into the byte timer.
  EXPECT_EQ(timer(), 4u);
  EXPECT_EQ(step(), 12u);
}

TEST_F(Seq157Test, TalkBeginAnchorsTheCharacterAndOpensPage261) {
  set_step(12);
  set_timer(1);
  // 0x87 has its top bit set, and the log's 135 shows the byte is read as unsigned.
  psp_store_u8(CHAR + LOBBY_CHARACTER_TALK_ID, 0x87);
  for (u32 i = 0; i < 4; ++i) psp_store_float(CHAR + LOBBY_CHARACTER_POSITION + 4 * i, 1.5f + i);
  EXPECT_EQ(run(lt::lobby_seq157_talk_begin::address), (Lines{"script 135", "menu sound 12", "page 261 1"}));
  // The whole 16 bytes are copied, the fourth word included, because the talk step copies the same
  // 16 bytes back each frame.
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_WALK_TARGET + 4 * i), 1.5f + i);
  EXPECT_EQ(psp_load_u32(TALK + LOBBY_CONTEXT_TALK_SCRIPT), 0x08A70000u);
  EXPECT_EQ(psp_load_u8(TALK + LOBBY_CONTEXT_TALK_ID), 0x87u);
  EXPECT_EQ(psp_load_u16(TALK + LOBBY_CONTEXT_TALK_PAGE_COUNT), 7u);
  EXPECT_EQ(step(), 13u);
}

TEST_F(Seq157Test, TalkStepPinsTheCharacterToItsAnchorWhileTheTalkRuns) {
  set_step(13);
  for (u32 i = 0; i < 4; ++i) {
    psp_store_float(CHAR + LOBBY_CHARACTER_WALK_TARGET + 4 * i, 7.0f + i);
    psp_store_float(CHAR + LOBBY_CHARACTER_POSITION + 4 * i, 99.0f);
  }
  // 1, 2 and 4 lie around the two results that end the talk, 0 and 3, and each must leave the step
  // at 13.
  for (const u32 result : {1u, 2u, 4u}) {
    talk_result = result;
    EXPECT_EQ(run(lt::lobby_seq157_talk_step::address), Lines{"talk"});
    EXPECT_EQ(step(), 13u);
  }
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(pos(i), 7.0f + i);
}

TEST_F(Seq157Test, TalkResultZeroReactsAndGoesOnAtStep15) {
  set_step(13);
  talk_result = 0;
  EXPECT_EQ(run(lt::lobby_seq157_talk_step::address), (Lines{"talk", "motion 1047 24 52 0", "sound 1 6653"}));
  // Step 15 is set directly: an ordinary advance from 13 would give 14.
  EXPECT_EQ(step(), 15u);
}

TEST_F(Seq157Test, TalkResultThreeOnAction157PromotesTheFirstLeavingMember) {
  set_step(13);
  talk_result = 3;
  // A leftover count of 5 must be replaced by the closing's 130.
  set_countdown(5);
  psp_store_u8(ROSTER + LOBBY_ROSTER_PREVIOUS_STATE, 2);
  set_roster_state(0, 1);
  // Members 2 and 4 both hold state 4. The search stops at the first, which takes the roster's
  // previous state, 2, and leaves member 4 as it was.
  set_roster_state(2, 4);
  set_roster_state(4, 4);
  // This mark has to survive, as action 157 changes roster members and leaves the saved records
  // alone.
  set_saved_bits(0, 0x10);
  EXPECT_EQ(run(lt::lobby_seq157_talk_step::address),
            (Lines{"talk", "motion 1085 16 0 0", "area36", "entry 0 8", "sound 1 6652"}));
  EXPECT_EQ(roster_state(0), 1u);
  EXPECT_EQ(roster_state(2), 2u);
  EXPECT_EQ(roster_state(4), 4u);
  EXPECT_EQ(saved_bits(0), 0x10u);
  EXPECT_EQ(outcome(), 3u);
  EXPECT_EQ(timer(), 16u);
  EXPECT_EQ(step(), 20u);
  EXPECT_EQ(countdown(), 129);  // the finish's 130, less the tail's count at step 20
}

TEST_F(Seq157Test, TalkResultThreeOnAction170ClearsTheFirstMarkedRecord) {
  psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_NUMBER, 170);
  set_step(13);
  talk_result = 3;
  set_roster_state(1, 4);
  // 0x05 lacks bit 0x10, so the search passes record 3. Record 5 loses only that bit (0xFF to
  // 0xEF), and the search ends there, before record 12.
  set_saved_bits(3, 0x05);
  set_saved_bits(5, 0xFF);
  set_saved_bits(12, 0x10);
  EXPECT_EQ(run(lt::lobby_seq157_talk_step::address),
            (Lines{"talk", "motion 1085 16 0 0", "area36", "entry 0 8", "sound 1 6652"}));
  EXPECT_EQ(saved_bits(3), 0x05u);
  EXPECT_EQ(saved_bits(5), 0xEFu);
  EXPECT_EQ(saved_bits(12), 0x10u);
  EXPECT_EQ(roster_state(1), 4u);
  EXPECT_EQ(countdown(), 129);
}

TEST_F(Seq157Test, TheRecordsBlockStartsTheClearingAtTheFirstRecordAndFinishes) {
  // The talk step's block for action 170 sets a1 to the first record itself: the talk step leaves
  // a1 at the motion code (1085) when it jumps there.
  psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_NUMBER, 170);
  // The mark sits on the very first record on purpose: a search that began at the leftover 1085
  // would be past all 13 records and clear nothing.
  set_saved_bits(0, 0x10);
  set_saved_bits(8, 0x10);
  talk_result = 3;
  set_step(13);
  set_countdown(5);
  EXPECT_EQ(run(lt::lobby_seq157_talk_step::address),
            (Lines{"talk", "motion 1085 16 0 0", "area36", "entry 0 8", "sound 1 6652"}));
  EXPECT_EQ(saved_bits(0), 0u);
  EXPECT_EQ(saved_bits(8), 0x10u);
  EXPECT_EQ(countdown(), 129);
}

TEST_F(Seq157Test, TheHandOverReachesTheLastRecordAndFindingNothingStillFinishes) {
  // Record 12 and member 4 are the last of their lists, so both loops have to run to their final
  // index.
  set_saved_bits(12, 0x10);
  set_roster_state(4, 4);
  psp_store_u8(ROSTER + LOBBY_ROSTER_PREVIOUS_STATE, 3);
  talk_result = 3;
  set_roster_state(5, 4);  // the byte past the fifth member is not a member's
  // Nothing is reset between rounds. The first turns member 4 from 4 to 3 and clears record 12, so
  // the second finds no match and must still make the same five calls and load the closing count.
  for (int round = 0; round < 2; ++round) {  // the second round finds nothing left
    for (const u32 action : {157u, 170u}) {
      psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_NUMBER, action);
      set_step(13);
      EXPECT_EQ(run(lt::lobby_seq157_talk_step::address).size(), 5u);
      EXPECT_EQ(countdown(), 129);
    }
    EXPECT_EQ(roster_state(4), 3u);
    EXPECT_EQ(roster_state(5), 4u);
    EXPECT_EQ(saved_bits(12), 0u);
  }
}

TEST_F(Seq157Test, FaceFrontTurnsToZeroAfterTheTimer) {
  set_step(15);
  set_timer(1);
  // The old yaw has bits above the low 16, and the block replaces the full word with 0.
  psp_store_u32(CHAR + LOBBY_CHARACTER_HEADING, 0x12345);
  EXPECT_EQ(run(lt::lobby_seq157_face_front::address), Lines{"motion 1012 4 0 0"});
  EXPECT_EQ(yaw(), 0u);
  EXPECT_EQ(step(), 16u);
}

TEST_F(Seq157Test, SpawnsCountSpawnsOnMultiplesOfFourAndCountsTheRosterAtZero) {
  set_step(16);
  set_countdown(6);
  EXPECT_EQ(run(lt::lobby_seq157_spawns_count::address), Lines{});
  EXPECT_EQ(run(lt::lobby_seq157_spawns_count::address), Lines{"spawn 2"});
  set_countdown(1);
  // Unlike the step that starts motion 1011, this one does not reload its count. It stays at 0,
  // which is a multiple of four, so the spawn follows the roster count on the same frame.
  EXPECT_EQ(run(lt::lobby_seq157_spawns_count::address), (Lines{"done count", "spawn 2"}));
  EXPECT_EQ(step(), 17u);
  // Counts already below zero finish at once. -2 drops to -3 and spawns nothing, while -3 drops to
  // -4, a multiple of four under the signed remainder, and spawns.
  for (const auto& [start, expected] : {std::pair{static_cast<u32>(-2), Lines{"done count"}},
                                         {static_cast<u32>(-3), Lines{"done count", "spawn 2"}}}) {
    set_countdown(start);
    set_step(16);
    EXPECT_EQ(run(lt::lobby_seq157_spawns_count::address), expected);
    EXPECT_EQ(step(), 17u);
  }
}

TEST_F(Seq157Test, SlowDownLowersTheSpeedBelowTimer56NeverUnderAFifth) {
  set_step(17);
  set_speed(1.0f);
  set_countdown(57);
  EXPECT_EQ(run(lt::lobby_seq157_slow_down::address), Lines{});
  EXPECT_EQ(speed(), 1.0f);  // 56 is not below 56
  EXPECT_EQ(run(lt::lobby_seq157_slow_down::address), Lines{});
  EXPECT_EQ(speed(), 1.0f - 0.05f);
  // 0.22 less 0.05 would be 0.17, so the floor of 0.2 is stored instead.
  set_speed(0.22f);
  EXPECT_EQ(run(lt::lobby_seq157_slow_down::address), Lines{});
  EXPECT_EQ(speed(), 0.2f);
  // A NaN compares false with the floor, so it is stored back as NaN and not raised to 0.2.
  set_speed(std::numeric_limits<f32>::quiet_NaN());
  run(lt::lobby_seq157_slow_down::address);
  EXPECT_TRUE(std::isnan(speed()));
  EXPECT_EQ(step(), 17u);
}

TEST_F(Seq157Test, SlowDownCountsTheRosterAt34AndPlays1084OnItsLastFrame) {
  set_step(17);
  set_speed(1.0f);
  set_countdown(35);
  // 35 drops to 34, which is below 56 as well, so the same frame both slows the animation and
  // counts the roster.
  EXPECT_EQ(run(lt::lobby_seq157_slow_down::address), Lines{"done count"});
  EXPECT_EQ(speed(), 1.0f - 0.05f);
  set_speed(1.0f);
  set_countdown(2);
  EXPECT_EQ(run(lt::lobby_seq157_slow_down::address), Lines{"motion 1084 6 16 0"});
  // The frame that reaches 1 plays the motion in place of slowing down, so the speed is left
  // alone.
  EXPECT_EQ(speed(), 1.0f);
  EXPECT_EQ(step(), 17u);
  // Reaching 0 only advances the step. At 17 or 18 the tail does not count, so the word timer
  // stays at 0.
  EXPECT_EQ(run(lt::lobby_seq157_slow_down::address), Lines{});
  EXPECT_EQ(step(), 18u);
  EXPECT_EQ(countdown(), 0);
}

TEST_F(Seq157Test, TheTailCountsTheWordTimerOnSteps20To23Only) {
  // The tail subtracts 20 and compares unsigned: 20 to 23 give 0 to 3 and count, 24 gives 4 and
  // does not, and 0 wraps to a huge number and does not either.
  for (const auto& [at, left] : {std::pair{19u, 10}, {20u, 9}, {23u, 9}, {24u, 10}, {25u, 10}, {0u, 10}}) {
    set_step(at);
    set_countdown(10);
    EXPECT_EQ(run(0x09ad3ef0), Lines{}) << at;  // the step that does nothing
    EXPECT_EQ(countdown(), left) << at;
    EXPECT_EQ(step(), at);
  }
  // steps from 25 up go straight to the tail with a0 = the step
  for (const auto& [at, left] : {std::pair{25u, 10}, {200u, 10}}) {
    set_step(at);
    set_countdown(10);
    // The address passed makes no difference at these steps: run() writes no slot and the routine
    // reads none.
    EXPECT_EQ(run(lt::lobby_seq157_tail::address), Lines{});
    EXPECT_EQ(countdown(), left);
  }
}

// The frame routine jumps to whatever the table's slot names, with a1 the table and v1 the
// target, inside its 16-byte frame (s0 +8, ra +12); a foreign target is faked and releases that
// frame as the common exit would.
TEST_F(Seq157Test, TheFrameRoutineJumpsToTheStepsTargetInItsFrame) {
  // The routine saves the caller's s0 at sp+8 before reusing the register, so this value must be
  // found there inside the step and back in s0 after the frame.
  const u32 saved_s0 = reg(R_S0);
  logged_line(FOREIGN, "step", {}, [this, saved_s0] {
    EXPECT_EQ(reg(R_S0), CHAR);
    EXPECT_EQ(reg(R_A1), u32{SEQ157_STEPS});
    EXPECT_EQ(reg(R_V1), FOREIGN);
    EXPECT_EQ(psp_load_u32(reg(R_SP) + 8), saved_s0);
    EXPECT_EQ(psp_load_u32(reg(R_SP) + 12), GuestTest::RETURN_POINT);
    note(" " + n(step()));
    // The step is entered by a jump, not a call, so the fake has to restore s0 and ra and release
    // the 16 bytes itself for control to return to the test.
    reg(R_S0) = psp_load_u32(reg(R_SP) + 8);
    reg(R_RA) = psp_load_u32(reg(R_SP) + 12);
    reg(R_SP) += 16;
  });
  for (const u32 s : {0u, 9u, 24u}) {
    set_step(s);
    EXPECT_EQ(run(FOREIGN), (Lines{"step " + n(s)}));
  }
  // From 25 on no slot is read: straight to the common exit, which counts no timer.
  for (const u32 s : {25u, 200u}) {
    set_step(s);
    set_countdown(10);
    // Every slot names the logging fake, so a slot read by mistake would leave a line in the log.
    table(SEQ157_STEPS, std::vector<u32>(25, FOREIGN));
    const u32 sp = reg(R_SP);
    EXPECT_EQ(run(FOREIGN), Lines{});
    EXPECT_EQ(reg(R_SP), sp);
    EXPECT_EQ(reg(R_S0), saved_s0);
    EXPECT_EQ(countdown(), 10);
    EXPECT_EQ(step(), s);
  }
}

// The scene turn: on the count's last frame the scene record, whose call returns into the turn's
// entry; otherwise on into the turn with v1 the count. Either way the turn runs in this frame.
TEST_F(Seq157Test, TheSceneTurnSpawnsOnTheCountsLastFrame) {
  set_step(7);
  set_timer(1);
  psp_store_u32(CHAR + LOBBY_CHARACTER_HEADING, 0);
  EXPECT_EQ(run(lt::lobby_seq157_scene_turn::address), Lines{"spawn 2"});
  // The spawn's return runs on into the turn within the same frame. The timer then goes from 1 to
  // 0, which loads 8 and moves to step 8.
  EXPECT_EQ(yaw(), 4096u);
  EXPECT_EQ(timer(), 8u);
  EXPECT_EQ(step(), 8u);
  set_step(7);
  set_timer(5);
  EXPECT_EQ(run(lt::lobby_seq157_scene_turn::address), Lines{});
  EXPECT_EQ(reg(R_V1), 5u);
  // The yaw carries over from the first half: 4096 plus another 4096. The count of 5 only drops to
  // 4, so the step stays at 7.
  EXPECT_EQ(yaw(), 8192u);
  EXPECT_EQ(timer(), 4u);
  EXPECT_EQ(step(), 7u);
}

}  // namespace
