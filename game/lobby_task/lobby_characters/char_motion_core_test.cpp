/*
 * Runs the lobby character's motion routines one at a time on a character laid out by hand in
 * guest memory, then checks the fields they write and the engine routines they call. SetUp puts
 * loggers in place of those engine routines, so a test stores fields, enters a routine and
 * compares the log lines, whose order is the call order. The tests go from pending layer requests
 * through counters, holds and straight moves to the data lookup, the immediate and blended starts,
 * and the motion chosen from a member's state.
 */
#include "game/lobby_task/lobby_characters/char_test_fixture.h"

#include "game_records/eboot/player_manager.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/lobby_motion_bank.h"

namespace lt = game::lobby_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;

namespace {

// These are guest addresses, not host pointers: they go into records as 32-bit words and are
// reached through the psp_load and psp_store calls.
constexpr u32 VTABLE = 0x08B50000;
constexpr u32 VSLOT = 0x08B51000;  // the character's motion data of a code
constexpr u32 PLAYERS = 0x08B60000;
constexpr u32 BANK = 0x08B70000;
constexpr u32 MEMBER_STATE = 0x08B80000;

}  // namespace

// Motion data is faked as the address 0x09000000 plus the motion code, and the loggers subtract
// that base again, so data for code 1001 is 0x090003E9 and prints as 1001. A log line therefore
// shows which code's data reached which layer without real motion data in memory.
class MotionCoreTest : public CharTest {
 protected:
  void SetUp() override {
    CharTest::SetUp();
    psp_store_u32(CHAR, VTABLE);
    // The character's first word names the table and the word at offset 32 names the data routine;
    // both links are needed before a routine under test can ask for data.
    psp_store_u32(VTABLE + 32, VSLOT);
    psp_store_u32(RANK_SKIP_OBJECT_PTR, MEMBER_STATE);
    logged_line(VSLOT, "data", [](const guest_call& c) { return c.name + " " + n(c.arg(1)); }, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
      // Returning null for the one code held in `missing` lets a test play a motion that has no
      // data.
      reg(R_V0) = missing == reg(R_A1) ? 0 : 0x09000000 + reg(R_A1);
    });
    logged_line(ge::anim_layer_motion_start::address, "start", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1) - 0x09000000) + " " + n(c.arg(2)) + " " + n(c.arg(3)) + " " + n(c.arg(4));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CHAR + LOBBY_CHARACTER_ANIMATOR);
    });
    logged_line(ge::actor_layers_apply::address, "apply", {}, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
    });
    logged_line(ge::model_layer_byte296_set::address, "now", [](const guest_call& c) {
      // Null data prints as 0, because subtracting the base from it would wrap to an unrelated
      // number.
      return c.name + " " + n(c.arg(1) == 0 ? 0 : c.arg(1) - 0x09000000) + " " + n(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CHAR + LOBBY_CHARACTER_ANIMATOR);
      EXPECT_EQ(guest_regs.f[12], 0.0f);
    });
    logged_line(ge::model_layer_motion_restart::address, "blend", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1) == 0 ? 0 : c.arg(1) - 0x09000000) + " " + n(c.arg(2)) + " " + n(c.arg(3));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CHAR + LOBBY_CHARACTER_ANIMATOR);
      // The blend length must arrive as a whole number in the third argument, with f12 at zero,
      // although the routine under test receives its own blend length in f12.
      EXPECT_EQ(guest_regs.f[12], 0.0f);
    });
    logged_line(ge::model_motion_lookup::address, "own", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
      // An answer that lies outside the shared bank shows that the object's own lookup was used.
      reg(R_V0) = 0x777;
    });
    // This logger and the next return the same member_answer, so only the logged name, state or
    // slot, tells which query ran.
    logged_line(gs::roster_slot_spot_get::address, "state", {}, [this] {
      EXPECT_EQ(reg(R_A0), MEMBER_STATE);
      EXPECT_EQ(reg(R_A1), 2u);
      reg(R_V0) = member_answer;
    });
    logged_line(gs::gs_member_slot_word_get::address, "slot", {}, [this] {
      EXPECT_EQ(reg(R_A0), MEMBER_STATE);
      EXPECT_EQ(reg(R_A1), 2u);
      reg(R_V0) = member_answer;
    });
    // The character's record number is what both member queries must receive as their second
    // argument.
    psp_store_u16(CHAR + LOBBY_CHARACTER_RECORD, 2);
  }
  // Clears the log first, so the returned lines belong to this call alone. Results in registers,
  // such as v0, can still be read afterwards; a float argument has to be placed in f12 separately.
  Lines entry(u32 address, u32 a1 = 0, u32 a2 = 0, u32 a3 = 0) {
    clear_log();
    reg(R_A0) = CHAR;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    reg(R_A3) = a3;
    call(address);
    return lines();
  }
  // Writes a pending request straight into the layer's fields. The blend is stored as given, not
  // halved as the request hubs do, so 0xFFFC here is a blend of -4 frames. The state byte 0 marks
  // the request pending and 1 marks it consumed.
  void request(u32 layer, u32 code, u32 start, u32 blend) {
    psp_store_u16(CHAR + LOBBY_CHARACTER_MOTION_CODE + 2 * layer, code);
    psp_store_u16(CHAR + LOBBY_CHARACTER_MOTION_START_FRAMES + 2 * layer, start);
    psp_store_u16(CHAR + LOBBY_CHARACTER_MOTION_BLEND_FRAMES + 2 * layer, blend);
    psp_store_u8(CHAR + LOBBY_CHARACTER_REQUEST_STATES + layer, 0);
  }
  u32 state(u32 layer) const { return psp_load_u8(CHAR + LOBBY_CHARACTER_REQUEST_STATES + layer); }
  // No motion code matches the default, so data exists for each code until a test sets this.
  u32 missing = 0xFFFFFFFF;
  u32 member_answer = 0;
};

TEST_F(MotionCoreTest, PendingRequestsStartOnLayersZeroAndOneThenTheAnimationSteps) {
  request(0, 1001, 5, 0xFFFC);
  request(1, 1101, 6, 4);
  request(2, 1201, 0, 0);
  // With 2 in this word layer 1 may start as well as layer 0; the next test stores 1 and layer 1
  // stays pending.
  psp_store_u32(CHAR + LOBBY_CHARACTER_ANIMATOR_WORD_292, 2);
  EXPECT_EQ(entry(lt::lobby_char_layers_update::address),
            (Lines{"data 1001", "start 1001 5 -4 0", "data 1101", "start 1101 6 4 1", "apply"}));
  EXPECT_EQ(state(0), 1u);
  EXPECT_EQ(state(1), 1u);
  EXPECT_EQ(state(2), 0u);  // layers 2 and 3 are never started here
  // The consumed requests are not started again, yet the layers are still applied on each update.
  EXPECT_EQ(entry(lt::lobby_char_layers_update::address), (Lines{"apply"}));
}

TEST_F(MotionCoreTest, LayerOneNeedsTwoJointsAndACodeWithoutDataIsConsumed) {
  request(0, 1001, 0, 0);
  request(1, 1101, 0, 0);
  psp_store_u32(CHAR + LOBBY_CHARACTER_ANIMATOR_WORD_292, 1);
  missing = 1001;
  // Code 1001 has no data, so no start is logged, but its state still becomes 1 and the lookup is
  // not repeated on later frames. Layer 1 is not even asked for data and keeps its request.
  EXPECT_EQ(entry(lt::lobby_char_layers_update::address), (Lines{"data 1001", "apply"}));
  EXPECT_EQ(state(0), 1u);
  EXPECT_EQ(state(1), 0u);
}

TEST_F(MotionCoreTest, AHoldOrOutOfViewFreezesTheLayers) {
  request(0, 1001, 0, 0);
  psp_store_u8(CHAR + LOBBY_CHARACTER_HOLD_TIMER, 1);
  // Not even the apply step runs during a hold, and the request stays pending, so it can start
  // once the hold is over.
  EXPECT_EQ(entry(lt::lobby_char_layers_update::address), (Lines{}));
  psp_store_u8(CHAR + LOBBY_CHARACTER_HOLD_TIMER, 0);
  psp_store_u8(CHAR + LOBBY_CHARACTER_MODEL_FLAGS, LOBBY_CHARACTER_OPT_OUT_OF_VIEW);
  EXPECT_EQ(entry(lt::lobby_char_layers_update::address), (Lines{}));
  EXPECT_EQ(state(0), 0u);
}

TEST_F(MotionCoreTest, TheCountersRunWhileNotHeld) {
  const struct {
    u32 clock, clock_after, countdown, countdown_after, cycle, cycle_after;
  } cases[] = {{0, 2, 3, 2, 5, 6}, {99998, 10000, 0, 0, 100, 0}, {99997, 99999, 1, 0, 0xFFFF, 0}, {0xFFFFFFF0, 0xFFFFFFF2, 255, 254, 99, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clock);
    psp_store_u32(CHAR + LOBBY_CHARACTER_MOTION_CLOCK, c.clock);
    psp_store_u8(CHAR + LOBBY_CHARACTER_STEP_COUNTDOWN, c.countdown);
    psp_store_u16(CHAR + LOBBY_CHARACTER_CYCLE_COUNTER, c.cycle);
    entry(lt::lobby_char_counters_update::address);
    EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_MOTION_CLOCK), c.clock_after);
    EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_STEP_COUNTDOWN), c.countdown_after);
    EXPECT_EQ(psp_load_u16(CHAR + LOBBY_CHARACTER_CYCLE_COUNTER), c.cycle_after);
  }
  psp_store_u8(CHAR + LOBBY_CHARACTER_HOLD_TIMER, 3);
  psp_store_u32(CHAR + LOBBY_CHARACTER_MOTION_CLOCK, 8);
  entry(lt::lobby_char_counters_update::address);
  EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_MOTION_CLOCK), 8u);
}

TEST_F(MotionCoreTest, APendingHoldIsAddedBeforeTheCountdownGoesOn) {
  psp_store_u8(CHAR + LOBBY_CHARACTER_HOLD_TIMER, 2);
  psp_store_u8(CHAR + LOBBY_CHARACTER_PENDING_HOLD, 5);
  // The call that adds the pending hold does not count down as well: 2 + 5 gives 7, and only the
  // following calls give 6 and 5.
  const u32 want[] = {7, 6, 5};
  for (const u32 w : want) {
    entry(lt::lobby_char_hold_timer_update::address);
    EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_HOLD_TIMER), w);
    EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_PENDING_HOLD), 0u);
  }
  // The sum is kept in one byte: 250 + 10 = 260 is stored as 4, so a long hold can turn into a
  // short one.
  psp_store_u8(CHAR + LOBBY_CHARACTER_HOLD_TIMER, 250);
  psp_store_u8(CHAR + LOBBY_CHARACTER_PENDING_HOLD, 10);
  entry(lt::lobby_char_hold_timer_update::address);
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_HOLD_TIMER), 4u);  // modulo 256
  psp_store_u8(CHAR + LOBBY_CHARACTER_HOLD_TIMER, 0);
  entry(lt::lobby_char_hold_timer_update::address);
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_HOLD_TIMER), 0u);
}

TEST_F(MotionCoreTest, AStraightMoveReachesItsTargetInItsFrames) {
  const f32 start[3] = {10.0f, 0.0f, -4.0f}, target[3] = {20.0f, 6.0f, 8.0f};
  for (u32 i = 0; i < 3; ++i) {
    psp_store_float(CHAR + LOBBY_CHARACTER_POSITION + 4 * i, start[i]);
    psp_store_float(CHAR + LOBBY_CHARACTER_MOVE_TARGET + 4 * i, target[i]);
  }
  // The step is the distance divided by the frames: (20 - 10) / 4 = 2.5, 6 / 4 = 1.5 and 12 / 4 =
  // 3. These values are exact in binary, so the floats can be compared for equality.
  entry(lt::lobby_char_displacement_start::address, 4);
  EXPECT_EQ(half(LOBBY_CHARACTER_MOVE_FRAMES), 4);
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_MOVE_STEP), 2.5f);
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_MOVE_STEP + 4), 1.5f);
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_MOVE_STEP + 8), 3.0f);
  // Two calls more than the move has frames: the extra ones must neither overshoot the target nor
  // take the frame count below 0.
  for (int i = 0; i < 6; ++i) entry(lt::lobby_char_apply_displacement::address);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_POSITION + 4 * i), target[i]);
  EXPECT_EQ(half(LOBBY_CHARACTER_MOVE_FRAMES), 0);
  entry(lt::lobby_char_displacement_start::address, 0);  // no frames: the infinite step never applies
  entry(lt::lobby_char_apply_displacement::address);
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_POSITION), 20.0f);
  psp_store_u16(CHAR + LOBBY_CHARACTER_MOVE_FRAMES, 0xFFFF);  // -1 still counts as frames left
  psp_store_float(CHAR + LOBBY_CHARACTER_MOVE_STEP, 1.0f);
  entry(lt::lobby_char_apply_displacement::address);
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_POSITION), 21.0f);
  EXPECT_EQ(half(LOBBY_CHARACTER_MOVE_FRAMES), -2);
}

// Code 249 is entry 49 of group 2. The group's record holds an entry count and the offset of a
// list, and both the list offset and the offsets inside the list are relative to the start of the
// bank.
TEST_F(MotionCoreTest, TheLookupUsesTheSharedBankBelowCode1000) {
  psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
  psp_store_u32(PLAYERS + PLAYER_MANAGER_COMMON_FILE, BANK);
  psp_store_u32(BANK + 16 + LOBBY_MOTION_BANK_GROUP_COUNT, 50);  // group 2
  psp_store_u32(BANK + 16 + LOBBY_MOTION_BANK_GROUP_LIST, 0x100);
  psp_store_u32(BANK + 0x100 + 4 * 50, 0x2000);
  psp_store_u32(BANK + 0x100 + 4 * 49, 0x1000);
  // An entry of all ones means that the code has no motion, so code 248 gives 0.
  psp_store_u32(BANK + 0x100 + 4 * 48, 0xFFFFFFFF);
  const auto lookup = [this](u32 code) {
    entry(lt::lobby_motion_lookup::address, code);
    return reg(R_V0);
  };
  EXPECT_EQ(lookup(249), BANK + 0x1000);
  // Entry 50 already holds an offset, so it is the count of 50 that rejects it. A rejected code
  // gives 0 and does not fall back to the object's own lookup.
  EXPECT_EQ(lookup(250), 0u);  // entry 50 is past the list
  EXPECT_EQ(lookup(248), 0u);
  psp_store_u32(BANK + 16 + LOBBY_MOTION_BANK_GROUP_COUNT, 51);
  EXPECT_EQ(lookup(250), BANK + 0x2000);
  EXPECT_EQ(lines(), (Lines{}));
  EXPECT_EQ(lookup(1250), 0x777u);
  EXPECT_EQ(lines(), (Lines{"own 1250"}));
  EXPECT_EQ(lookup(1000), 0x777u);  // 1000 is the object's own
  // Without a common file, or without a player manager at all, even a code below 1000 goes to the
  // object's own lookup.
  psp_store_u32(PLAYERS + PLAYER_MANAGER_COMMON_FILE, 0);
  EXPECT_EQ(lookup(249), 0x777u);
  psp_store_u32(PLAYER_MANAGER_PTR, 0);
  EXPECT_EQ(lookup(249), 0x777u);
  EXPECT_EQ(lines(), (Lines{"own 249"}));
}

TEST_F(MotionCoreTest, TheImmediateStartRunsEveryLayerOrOne) {
  psp_store_u16(CHAR + LOBBY_CHARACTER_LAYER_COUNT, 3);
  missing = 510;
  // Layer -1 means every layer below the count, each 100 codes above the one before: 410, 510,
  // 610. A layer without data is still started, with null, unlike in the per-frame update.
  EXPECT_EQ(entry(lt::lobby_motion_start_now::address, 410, 0, 0xFFFFFFFF),
            (Lines{"data 410", "now 410 0", "data 510", "now 0 1", "data 610", "now 610 2"}));
  EXPECT_EQ(psp_load_u16(CHAR + LOBBY_CHARACTER_MOTION_CODE), 410u);
  // A data address passed in is used as it is, with no lookup, and the single layer is not checked
  // against the count of 3. The code goes into layer 0's field even though layer 3 is started.
  EXPECT_EQ(entry(lt::lobby_motion_start_now::address, 77, 0x09000005, 3), (Lines{"now 5 3"}));
  EXPECT_EQ(psp_load_u16(CHAR + LOBBY_CHARACTER_MOTION_CODE), 77u);
  psp_store_u16(CHAR + LOBBY_CHARACTER_LAYER_COUNT, 0);
  // With no layers nothing starts, but the code is still recorded.
  EXPECT_EQ(entry(lt::lobby_motion_start_now::address, 12, 0, 0xFFFFFFFF), (Lines{}));
  EXPECT_EQ(psp_load_u16(CHAR + LOBBY_CHARACTER_MOTION_CODE), 12u);
}

TEST_F(MotionCoreTest, TheBlendedStartStepsLayersByTheKind) {
  psp_store_u16(CHAR + LOBBY_CHARACTER_LAYER_COUNT, 2);
  // The blend length is cut to a whole number, so 7.9 is passed on as 7.
  guest_regs.f[12] = 7.9f;
  psp_store_u8(CHAR + LOBBY_CHARACTER_KIND, 1);
  clear_log();
  reg(R_A0) = CHAR;
  reg(R_A1) = 410;
  reg(R_A3) = 0xFFFFFFFF;
  call(lt::lobby_motion_start_blend::address);
  // Kind 1 puts layer 1 at 200 codes above layer 0, giving 610; kind 0 below uses 100, giving 510.
  EXPECT_EQ(lines(), (Lines{"data 410", "blend 410 7 0", "data 610", "blend 610 7 1"}));
  psp_store_u8(CHAR + LOBBY_CHARACTER_KIND, 0);
  clear_log();
  reg(R_A0) = CHAR;
  reg(R_A1) = 410;
  reg(R_A3) = 0xFFFFFFFF;
  // The routine passes 0 in f12 to the layer restart, so the blend length must be set again before
  // each call.
  guest_regs.f[12] = 3.0f;
  call(lt::lobby_motion_start_blend::address);
  EXPECT_EQ(lines(), (Lines{"data 410", "blend 410 3 0", "data 510", "blend 510 3 1"}));
  clear_log();
  reg(R_A0) = CHAR;
  reg(R_A1) = 99;
  reg(R_A2) = 0x09000008;
  reg(R_A3) = 2;
  guest_regs.f[12] = 12.0f;
  call(lt::lobby_motion_start_blend::address);
  EXPECT_EQ(lines(), (Lines{"blend 8 12 2"}));
  EXPECT_EQ(psp_load_u16(CHAR + LOBBY_CHARACTER_MOTION_CODE), 99u);
}

TEST_F(MotionCoreTest, TheMemberStateChoosesTheLayerZeroMotionOfVariant8) {
  psp_store_u8(CHAR + LOBBY_CHARACTER_BEHAVIOUR_VARIANT, 8);
  const struct {
    u32 state, code, start;
  } cases[] = {{17, 1089, 0}, {10, 1015, 0}, {9, 1014, 0}, {8, 1014, 0}, {3, 1032, 58},
               {2, 1040, 130}, {1, 1073, 0}, {18, 1001, 0}, {0, 1001, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    member_answer = c.state;
    EXPECT_EQ(entry(lt::lobby_char_kind3_layer_motion::address, 0),
              (Lines{"state", "motion " + std::to_string(c.code) + " 0 " + std::to_string(c.start) + " 0"}));
  }
}

TEST_F(MotionCoreTest, OtherVariantsTakeTheMotionOfTheSlotWordThroughTheTable) {
  const u32 targets[6] = {0x09abcf3c, 0x09abcf44, 0x09abcf4c, 0x09abcf54, 0x09abcf5c, 0x09abcf64};
  const u32 codes[6] = {1073, 1101, 1102, 1100, 1103, 1104};
  // The table is filled in reverse, so slot word 0 leads to the last target and code 1104, and
  // word 5 to code 1073. Choosing by the slot word alone would fail here.
  for (u32 i = 0; i < 6; ++i) psp_store_u32(KIND3_MEMBER_MOTIONS + 4 * i, targets[5 - i]);  // the table decides
  for (u32 v = 0; v < 8; ++v) {
    SCOPED_TRACE(v);
    member_answer = v;
    // Words 6 and 7 lie past the six table entries and must give the default 1001 without a table
    // read.
    const u32 code = v < 6 ? codes[5 - v] : 1001;
    EXPECT_EQ(entry(lt::lobby_char_kind3_layer_motion::address, 0),
              (Lines{"slot", "motion " + std::to_string(code) + " 0 0 0"}));
  }
}

TEST_F(MotionCoreTest, TheStartFlagStartsTheRequestedMotionAtOnce) {
  psp_store_u8(CHAR + LOBBY_CHARACTER_BEHAVIOUR_VARIANT, 8);
  member_answer = 3;
  psp_store_u16(CHAR + LOBBY_CHARACTER_MOTION_CODE, 1032);  // as the request hub left it
  psp_store_u16(CHAR + LOBBY_CHARACTER_MOTION_START_FRAMES, 58);
  // The start takes its values from the character's fields, not from the request's arguments: the
  // blend of -2 in the start line comes from here.
  psp_store_u16(CHAR + LOBBY_CHARACTER_MOTION_BLEND_FRAMES, 0xFFFE);
  EXPECT_EQ(entry(lt::lobby_char_kind3_layer_motion::address, 1),
            (Lines{"state", "motion 1032 0 58 0", "data 1032", "start 1032 58 -2 0"}));
  // Without data the request is still made and the data is asked for, but nothing is started.
  missing = 1032;
  EXPECT_EQ(entry(lt::lobby_char_kind3_layer_motion::address, 1), (Lines{"state", "motion 1032 0 58 0", "data 1032"}));
}
