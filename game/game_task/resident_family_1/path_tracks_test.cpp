/*
 * Drives the path track routines through guest memory: a case writes a key list and its table
 * entry, runs a start, then runs a step for each frame and reads the slot record and the actor
 * back. The start has to come first, because a step takes the list address, times and differences
 * from the record and is given only an actor and a slot. Move steps store a velocity while turn
 * steps add to the rotation words, so the expected values replace each other in the first kind and
 * pile up in the second.
 */
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;

namespace {

constexpr u32 ACTOR = 0x08C00000;
// Offsets used below, the same in both records: +0 time, +4 next key's time, +8 duration, +12 key
// index, +14 finished flag, +16 the differences. The list address is at +28 in a move record and
// at +24 in a turn record.
constexpr u32 SLOT1 = PATH_TRACK_SLOTS + 64;  // each slot: move record, then turn record (+32)
constexpr u32 LIST_A = 0x08C60000, LIST_B = 0x08C61000;

class PathTracksTest : public TaskCoreTest {
 protected:
  // Times are given as stored, doubled: 5.0 is frame 2.5. A time of -1 ends the list and is
  // compared before any halving.
  void move_key(u32 list, u32 i, float time, float x, float y, float z) {
    const u32 k = list + 16 * i;
    psp_store_float(k, time);
    psp_store_float(k + 4, x);
    psp_store_float(k + 8, y);
    psp_store_float(k + 12, z);
  }
  // The words are 16 bits wide, so the last two bytes of the 12-byte key stay unwritten.
  void turn_key(u32 list, u32 i, float time, u32 x, u32 y, u32 z) {
    const u32 k = list + 12 * i;
    psp_store_float(k, time);
    psp_store_u16(k + 4, x);
    psp_store_u16(k + 6, y);
    psp_store_u16(k + 8, z);
  }
  // Here `list` is a number that indexes the address table, not an address, so the table entry
  // must be written first.
  void start(u32 fn, u32 slot, u32 list) {
    reg(R_A0) = 0xDEADBEEF;  // not read
    reg(R_A1) = slot;
    reg(R_A2) = list;
    run(fn);
  }
  void step(u32 fn, u32 slot) {
    reg(R_A0) = ACTOR;
    reg(R_A1) = slot;
    run(fn);
  }
  float vel(u32 i) const { return psp_load_float(ACTOR + 576 + 4 * i); }
};

TEST_F(PathTracksTest, MoveStartLoadsTheFirstSegment) {
  psp_store_u32(PATH_MOVE_LISTS + 4, LIST_A);
  move_key(LIST_A, 0, 2.0f, 1.0f, 2.0f, 3.0f);
  move_key(LIST_A, 1, 6.0f, 11.0f, 22.0f, -27.0f);
  // Set by hand so that the 0 read below proves that a start clears the finished flag.
  psp_store_u16(SLOT1 + 14, 1);
  start(gt::path_track_move_start::address, 0x101, 1);  // slot 1 by its low byte
  EXPECT_EQ(psp_load_u32(SLOT1 + 28), LIST_A);
  EXPECT_EQ(psp_load_float(SLOT1 + 0), 1.0f);
  EXPECT_EQ(psp_load_float(SLOT1 + 4), 3.0f);
  EXPECT_EQ(psp_load_float(SLOT1 + 8), 2.0f);
  EXPECT_EQ(psp_load_u16(SLOT1 + 12), 0u);
  EXPECT_EQ(psp_load_u16(SLOT1 + 14), 0u);
  EXPECT_EQ(psp_load_float(SLOT1 + 16), 10.0f);
  EXPECT_EQ(psp_load_float(SLOT1 + 20), 20.0f);
  EXPECT_EQ(psp_load_float(SLOT1 + 24), -30.0f);
  EXPECT_EQ(psp_load_u32(PATH_TRACK_SLOTS + 28), 0u);

  // A list address of 0 only stops the track; a slot other than 0 or 1 selects nothing.
  psp_store_float(SLOT1 + 0, 7.0f);
  // Table entry 2 holds 0. The address is stored but the times are not, so the 7.0 written above
  // survives.
  start(gt::path_track_move_start::address, 1, 2);
  EXPECT_EQ(psp_load_u32(SLOT1 + 28), 0u);
  EXPECT_EQ(psp_load_float(SLOT1 + 0), 7.0f);
  // List 1 is valid, so only the slot can stop these two starts; 0xFF reads as -1.
  start(gt::path_track_move_start::address, 2, 1);
  start(gt::path_track_move_start::address, 0xFF, 1);
  EXPECT_EQ(psp_load_u32(PATH_TRACK_SLOTS + 28), 0u);
  EXPECT_EQ(psp_load_u32(SLOT1 + 28), 0u);
}

TEST_F(PathTracksTest, MoveStepWritesTheVelocityAcrossKeys) {
  psp_store_u32(PATH_MOVE_LISTS, LIST_A);
  move_key(LIST_A, 0, 2.0f, 0.0f, 0.0f, 0.0f);
  move_key(LIST_A, 1, 5.0f, 3.0f, 0.0f, -6.0f);    // frames 1.0 to 2.5
  move_key(LIST_A, 2, 9.0f, 3.0f, 8.0f, -6.0f);    // to 4.5
  move_key(LIST_A, 3, -1.0f, 0.0f, 0.0f, 0.0f);
  start(gt::path_track_move_start::address, 0, 0);
  // A fourth store by the three-component velocity loop would destroy this pattern.
  psp_store_u32(ACTOR + 588, 0x5A5A5A5A);      // past the velocity
  step(gt::path_track_move_step::address, 0);  // t = 2.0: full rate
  EXPECT_FLOAT_EQ(vel(0), 2.0f);               // 1 / 1.5 x 3
  EXPECT_FLOAT_EQ(vel(2), -4.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + 588), 0x5A5A5A5Au);
  // The old share, 0.5 / 1.5 x 3 = 1.0, is written first and then replaced by the new segment's
  // share, so x ends at 0.
  step(gt::path_track_move_step::address, 0);  // t = 3.0 passes 2.5 by 0.5
  EXPECT_EQ(psp_load_u16(PATH_TRACK_SLOTS + 12), 1u);
  EXPECT_EQ(psp_load_float(PATH_TRACK_SLOTS + 4), 4.5f);
  EXPECT_EQ(psp_load_float(PATH_TRACK_SLOTS + 8), 2.0f);
  EXPECT_FLOAT_EQ(vel(0), 0.0f);  // the new segment's 0.5 / 2 x (0, 8, 0)
  EXPECT_FLOAT_EQ(vel(1), 2.0f);
  EXPECT_FLOAT_EQ(vel(2), 0.0f);
  step(gt::path_track_move_step::address, 0);  // t = 4.0
  EXPECT_FLOAT_EQ(vel(1), 4.0f);
  step(gt::path_track_move_step::address, 0);  // t = 5.0 passes 4.5: the end marker
  EXPECT_FLOAT_EQ(vel(1), 2.0f);               // 0.5 of the old segment, kept
  EXPECT_EQ(psp_load_u16(PATH_TRACK_SLOTS + 14), 1u);
  // The raw marker stays here, not -0.5, because the track returns before the halved time is
  // stored.
  EXPECT_EQ(psp_load_float(PATH_TRACK_SLOTS + 4), -1.0f);
  // Finishing does not zero the velocity; this value shows that a finished track no longer writes
  // it, and its clock stops at 5.0 too.
  psp_store_float(ACTOR + 580, 99.0f);
  step(gt::path_track_move_step::address, 0);
  EXPECT_EQ(vel(1), 99.0f);
  EXPECT_EQ(psp_load_float(PATH_TRACK_SLOTS + 0), 5.0f);
}

TEST_F(PathTracksTest, MoveStepOnAKeyAppliesOnlyTheOldSegment) {
  psp_store_u32(PATH_MOVE_LISTS, LIST_A);
  move_key(LIST_A, 0, 0.0f, 0.0f, 0.0f, 0.0f);
  move_key(LIST_A, 1, 2.0f, 4.0f, 0.0f, 0.0f);   // frames 0 to 1
  move_key(LIST_A, 2, 6.0f, 4.0f, 0.0f, 10.0f);  // to 3
  move_key(LIST_A, 3, -1.0f, 0.0f, 0.0f, 0.0f);
  start(gt::path_track_move_start::address, 0, 0);
  // t = 1.0 meets the key exactly. An overshoot of 0 is applied as a full frame, 1 / 1 x 4, and
  // the next segment is loaded but not applied until the next step.
  step(gt::path_track_move_step::address, 0);
  EXPECT_FLOAT_EQ(vel(0), 4.0f);
  EXPECT_FLOAT_EQ(vel(2), 0.0f);
  EXPECT_EQ(psp_load_float(PATH_TRACK_SLOTS + 8), 2.0f);
  EXPECT_FLOAT_EQ(psp_load_float(PATH_TRACK_SLOTS + 24), 10.0f);
  // No track, or another slot's: nothing is touched.
  psp_store_u32(SLOT1 + 28, 0);
  step(gt::path_track_move_step::address, 1);
  step(gt::path_track_move_step::address, 3);
  EXPECT_FLOAT_EQ(vel(0), 4.0f);
  EXPECT_EQ(psp_load_float(PATH_TRACK_SLOTS + 0), 1.0f);
}

TEST_F(PathTracksTest, TurnTrackAddsTruncatedSteps) {
  psp_store_u32(PATH_TURN_LISTS + 8, LIST_B);
  turn_key(LIST_B, 0, 0.0f, 0x7000, 0, 100);
  // Read as signed words the difference is -28672 - 28672 = -57344; its low 16 bits are 0x2000, or
  // 8192, the short way round.
  turn_key(LIST_B, 1, 6.0f, 0x9000, 1000, 70);  // 3 frames; x wraps: 0x9000 - 0x7000 = 0x2000
  turn_key(LIST_B, 2, -1.0f, 0, 0, 0);
  psp_store_u16(SLOT1 + 32 + 14, 1);  // the end marker of an earlier track
  start(gt::path_track_turn_start::address, 1, 2);
  EXPECT_EQ(psp_load_u16(SLOT1 + 32 + 14), 0u);
  EXPECT_EQ(psp_load_u32(SLOT1 + 32 + 24), LIST_B);
  EXPECT_EQ(psp_load_u16(SLOT1 + 32 + 16), 0x2000u);
  EXPECT_EQ(psp_load_u16(SLOT1 + 32 + 18), 1000u);
  EXPECT_EQ(psp_load_u16(SLOT1 + 32 + 20), 0xFFE2u);  // -30
  EXPECT_EQ(psp_load_float(SLOT1 + 32 + 8), 3.0f);
  // Starts above 16 bits to show that the rotation word is added to as a full 32-bit value.
  psp_store_u32(ACTOR + 500, 0x10000);
  psp_store_u32(ACTOR + 504, 5);
  step(gt::path_track_turn_step::address, 1);
  EXPECT_EQ(psp_load_u32(ACTOR + 496), 2730u);  // 8192 / 3
  EXPECT_EQ(psp_load_u32(ACTOR + 500), 0x10000u + 333);
  EXPECT_EQ(psp_load_u32(ACTOR + 504), 0xFFFFFFFBu);  // 5 - 10
  step(gt::path_track_turn_step::address, 1);
  // Each step drops its fraction, 333.33 to 333, and nothing carries it over, so three steps give
  // 999.
  step(gt::path_track_turn_step::address, 1);  // lands on the key: the end marker
  EXPECT_EQ(psp_load_u32(ACTOR + 500), 0x10000u + 999);  // one short of the key
  EXPECT_EQ(psp_load_u16(SLOT1 + 32 + 14), 1u);
  step(gt::path_track_turn_step::address, 1);
  EXPECT_EQ(psp_load_u32(ACTOR + 500), 0x10000u + 999);

  // A track whose list is 0 does nothing.
  psp_store_u32(SLOT1 + 32 + 24, 0);
  // With the finished flag clear, only the list address of 0 can hold the track back.
  psp_store_u16(SLOT1 + 32 + 14, 0);
  step(gt::path_track_turn_step::address, 1);
  EXPECT_EQ(psp_load_u32(ACTOR + 500), 0x10000u + 999);

  // Any slot but 1 steps slot 0's track; a start on another slot selects nothing.
  psp_store_u32(PATH_TURN_LISTS, LIST_B);
  start(gt::path_track_turn_start::address, 0, 0);
  start(gt::path_track_turn_start::address, 7, 2);
  EXPECT_EQ(psp_load_u16(SLOT1 + 32 + 14), 0u);
  EXPECT_EQ(psp_load_u32(SLOT1 + 32 + 24), 0u);
  psp_store_u32(ACTOR + 500, 0);
  // Unlike a move step, which ignores slot 7, a turn step falls back to slot 0.
  step(gt::path_track_turn_step::address, 7);
  EXPECT_EQ(psp_load_u32(ACTOR + 500), 333u);
  EXPECT_EQ(psp_load_float(PATH_TRACK_SLOTS + 32), 1.0f);
}

TEST_F(PathTracksTest, TurnStepPassingAKeyAddsBothShares) {
  psp_store_u32(PATH_TURN_LISTS, LIST_B);
  turn_key(LIST_B, 0, 2.0f, 0, 0, 0);
  turn_key(LIST_B, 1, 5.0f, 0, 300, 0);   // 1.0 to 2.5
  turn_key(LIST_B, 2, 9.0f, 0, 700, 0);   // to 4.5
  turn_key(LIST_B, 3, -1.0f, 0, 0, 0);
  start(gt::path_track_turn_start::address, 0, 0);
  step(gt::path_track_turn_step::address, 0);
  EXPECT_EQ(psp_load_u32(ACTOR + 500), 200u);  // 1 / 1.5 x 300
  // The shares are 0.5 / 1.5 x 300 and 0.5 / 2 x 400. Both remain because turns add, where a move
  // step would keep just the second.
  step(gt::path_track_turn_step::address, 0);  // passes by 0.5: 100 of the old, 100 of the new
  EXPECT_EQ(psp_load_u32(ACTOR + 500), 400u);
}

}  // namespace
