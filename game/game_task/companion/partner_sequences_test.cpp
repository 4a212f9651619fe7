/*
 * Runs the partner's step entries one at a time, each entered in a hand-made stack frame with the
 * registers its sequence would hold, then checks the step byte, the frame counter, the flag
 * halfword, the returned v0 and the log of stubbed calls. State lives in guest memory and carries
 * over between calls within a test, so many checks rest on what the call before left behind. Two
 * predicates are not stubbed, so their cases are set up by writing fields of the actor rather than
 * an answer.
 */
#include "game/game_task/companion/partner_test_fixture.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

// The fixture gives the step entries the pointers, target and registers they read; a test then
// only sets the counter, the actor slots and the stub answers it needs.
class PartnerSequencesTest : public PartnerTest {
 protected:
  static constexpr u32 ACTOR = 0x08C40000;
  static constexpr u32 PART = 0x08C4C000;
  static constexpr u32 QUEST = 0x08C5C000;
  static constexpr u32 MANAGER = 0x08C5A000;
  static constexpr u32 FLAG = PC + 5630;

  // The walk start adds to a byte of the object behind the quest word, and the spawn passes the
  // manager word on as a0, so both pointers must be in place before a step runs.
  void SetUp() override {
    PartnerTest::SetUp();
    psp_store_u32(0x08A62C7C, QUEST);
    psp_store_u32(0x09C18FD0, MANAGER);
    logged(gt::companion_motion_start::address, "motion", {R_A0, R_A1, R_A2, R_A3});
    logged(gt::spawn_task_object_36::address, "spawn", {R_A0, R_A1, R_A2});
    logged(gt::companion_reject_plain_target::address, "plain", {R_A0, R_A1}, [this] { return plain_answer; });
    logged(eb::animation_frame_window_test::address, "window", {R_A0, R_A1}, [this] {
      // The frame number travels in f12, outside the logged integer registers, so it is checked
      // inside the stub.
      EXPECT_EQ(guest_regs.f[12], 48.0f);
      return window_answer;
    });
    // The target: a plain actor of id 77 at (100, 0, 0) whose part is its origin; the partner at
    // the origin facing +z, turning 1536 a frame.
    psp_store_u16(PC + 4632, 77);
    psp_store_u32(PC + 4636, PART);
    psp_store_float(PC + 4560, 1.0f);
    psp_store_u16(PART, 127);
    psp_store_u32(ACTOR + 1592, 0x8);
    psp_store_u16(ACTOR + 1196, 77);
    psp_store_float(ACTOR + 512, 100.0f);
  }
  void counter(u32 v) { psp_store_u16(PC + 5628, v); }
  // Read as signed, like the steps' own test, so a count that went below zero shows up as
  // negative.
  s32 counter() { return s16_at(PC + 5628); }
  u32 step() const { return psp_load_u8(PC + 4620); }
  // A step entry in the target sequence's frame: v0 = the finished flag.
  u32 target_step(u32 entry, u32 finished = 0, u32 first_slot = 0) {
    reg(R_S3) = PC;
    reg(R_S2) = finished;
    reg(R_S1) = first_slot;  // where the lookup entries start
    reg(R_S0) = FLAG;
    enter_piece(entry, 64, 60, {{R_S0, 44}, {R_S1, 48}, {R_S2, 52}, {R_S3, 56}});
    return reg(R_V0);
  }
  // Offsets 320 and 324 of the 336-byte frame hold the saved f20 and f21. The live registers are
  // zeroed first, so the checks pass only if the return path reloads them from the frame.
  u32 seq8_step(u32 entry, u32 finished = 0) {
    reg(R_S2) = PC;
    reg(R_S1) = finished;
    reg(R_S0) = FLAG;
    psp_store_float(STACK_TOP - 336 + 320, 20.5f);
    psp_store_float(STACK_TOP - 336 + 324, 21.5f);
    guest_regs.f[20] = 0.0f;
    guest_regs.f[21] = 0.0f;
    enter_piece(entry, 336, 316, {{R_S0, 304}, {R_S1, 308}, {R_S2, 312}});
    EXPECT_EQ(guest_regs.f[20], 20.5f) << "f20 not restored";
    EXPECT_EQ(guest_regs.f[21], 21.5f) << "f21 not restored";
    return reg(R_V0);
  }
  // The stubs read these when called, so a test can change an answer between two steps. Zero lets
  // the target through and reports the frame as not reached.
  u32 plain_answer = 0, window_answer = 0;
};

TEST_F(PartnerSequencesTest, OpeningHoldAndSpawn) {
  EXPECT_EQ(target_step(gt::target_sequence_begin::address), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"motion 0x8c00000 1036 4 0"}));
  EXPECT_EQ(counter(), 20);
  EXPECT_EQ(psp_load_u16(PC + 1128), 1000u);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(target_step(gt::target_sequence_begin::address, 1), 1u) << "the flag given is returned";

  log.clear();
  // 2 counts down to 1, which is still above zero, so the step only stores the counter.
  counter(2);
  EXPECT_EQ(target_step(gt::target_sequence_spawn::address), 0u);
  EXPECT_EQ(counter(), 1);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(step(), 1u);
  for (u32 start : {1u, 0u, 0x8000u}) {  // counted to 0 and to -1 it spawns; -32768 wraps to 32767
    log.clear();
    counter(start);
    psp_store_u8(PC + 4620, 1);
    psp_store_u16(FLAG, 0);
    // 999 is neither the opening's 1000 nor the spawn's 0, so an untouched timer can be told from
    // a cleared one.
    psp_store_u16(PC + 1128, 999);
    target_step(gt::target_sequence_spawn::address);
    const bool spawned = start != 0x8000;
    EXPECT_EQ(step(), spawned ? 2u : 1u) << start;
    EXPECT_EQ(counter(), spawned ? 110 : 0x7FFF) << start;
    EXPECT_EQ(psp_load_u16(FLAG), spawned ? 1u : 0u) << start;
    EXPECT_EQ(psp_load_u16(PC + 1128), spawned ? 0u : 999u) << start;
    EXPECT_EQ(log, spawned ? std::vector<std::string>{"spawn 0x8c5a000 0x8c00000 1"} : std::vector<std::string>{});
  }
}

TEST_F(PartnerSequencesTest, WalkStartCountsTheSequence) {
  psp_store_u8(PC + 4620, 2);
  counter(2);
  target_step(gt::target_sequence_walk_start::address);
  EXPECT_EQ(counter(), 1);
  EXPECT_EQ(step(), 2u);
  // The counter was left at 1, so the next call reaches 0 and starts the walk; 255 + 1 is stored
  // as a byte and wraps to 0.
  psp_store_u8(QUEST + 1665, 255);
  target_step(gt::target_sequence_walk_start::address);
  EXPECT_EQ(counter(), 150);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(psp_load_u8(QUEST + 1665), 0u) << "a byte";
  EXPECT_EQ(log, (std::vector<std::string>{"motion 0x8c00000 1016 4 0"}));
}

TEST_F(PartnerSequencesTest, FollowStopsWithoutATargetOrWhenATestSaysSo) {
  psp_store_u8(PC + 4620, 3);
  counter(100);
  target_step(gt::target_sequence_follow_entry::address);
  EXPECT_EQ(step(), 4u) << "an empty list";
  // The stop is decided before the count-down, so the counter is set to 30 and not lowered from
  // 100.
  EXPECT_EQ(counter(), 30);
  EXPECT_TRUE(log.empty());
  slot(20, ACTOR);  // the word after the last slot is not a slot
  psp_store_u8(PC + 4620, 3);
  target_step(gt::target_sequence_follow_entry::address);
  EXPECT_EQ(step(), 4u);
  EXPECT_TRUE(log.empty());
  slot(20, 0);

  slot(4, ACTOR + 0x100);  // another id
  psp_store_u16(ACTOR + 0x100 + 1196, 78);
  slot(9, ACTOR);
  // Only the low byte is compared: 0x101 & 0xFF is 1, which ends the following. The log also shows
  // that slot 4, with id 78, was passed over.
  plain_answer = 0x101;  // a byte result: 1
  psp_store_u8(PC + 4620, 3);
  counter(100);
  target_step(gt::target_sequence_follow_entry::address);
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(log, (std::vector<std::string>{"plain 0x8c00000 0x8c40000"}));

  // A listed state stops before the plain predicate is asked.
  log.clear();
  psp_store_u8(ACTOR + 488, 83);
  psp_store_u8(ACTOR + 664, 2);
  psp_store_u8(ACTOR + 665, 34);
  psp_store_u8(PC + 4620, 3);
  target_step(gt::target_sequence_follow_entry::address);
  EXPECT_EQ(step(), 4u);
  EXPECT_TRUE(log.empty());
  psp_store_u8(ACTOR + 488, 0);

  // A flagged actor of another region: the flagged predicate stops it.
  plain_answer = 2;
  // The plain answer 2 does not stop the following, which ends only on 1, so the lookup's target
  // gets as far as the third test.
  psp_store_u32(ACTOR + 1592, 0x4);
  psp_store_u16(ACTOR + 666, 3);
  psp_store_u8(PC + 4620, 3);
  counter(100);
  target_step(gt::target_sequence_follow_entry::address);
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(counter(), 30);
}

TEST_F(PartnerSequencesTest, FollowSteersTowardTheFirstTargetWithTheId) {
  slot(2, ACTOR);
  slot(5, ACTOR + 0x100);  // the same id further on, at -x
  psp_store_u16(ACTOR + 0x100 + 1196, 77);
  psp_store_float(ACTOR + 0x100 + 512, -100.0f);
  psp_store_u8(PC + 4620, 3);
  counter(5);
  EXPECT_EQ(target_step(gt::target_sequence_follow_entry::address), 0u);
  EXPECT_EQ(counter(), 4);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(psp_load_u16(PC + 800), 0x4000u) << "toward +x";
  EXPECT_EQ(psp_load_u32(PC + 500), 1536u);
  EXPECT_EQ(log, (std::vector<std::string>{"plain 0x8c00000 0x8c40000"}));
  // The heading adds up over the calls: 1536 from the first turn plus 2304 from this one is 3840.
  psp_store_float(PC + 4560, 1.5f);  // trunc(1.5 x 1536)
  target_step(gt::target_sequence_follow::address);
  EXPECT_EQ(psp_load_u32(PC + 500), 1536u + 2304u);
  // The loop entry looks from the slot in s1 on: slot 5's actor lies at -x.
  target_step(gt::target_sequence_follow::address, 0, 3);
  // From 3840, 0xC000 is 45312 units ahead but only 20224 behind, so the turn goes backwards.
  EXPECT_EQ(psp_load_u16(PC + 800), 0xC000u);
  EXPECT_EQ(psp_load_u32(PC + 500), 1536u);  // 3840 turned back by 2304
  // Puts the heading back to 3840, so the check after the closing motion can show that no turn was
  // made.
  psp_store_u32(PC + 500, 1536u + 2304u);
  counter(3);
  // The counter runs out: the closing motion instead of a turn.
  log.clear();
  counter(1);
  psp_store_u16(FLAG, 1);
  target_step(gt::target_sequence_follow_entry::address);
  EXPECT_EQ(step(), 5u);
  EXPECT_EQ(counter(), 30);
  EXPECT_EQ(psp_load_u16(FLAG), 0u);
  EXPECT_EQ(psp_load_u32(PC + 500), 1536u + 2304u);
  // The target tests come before the count-down, so the plain predicate is asked even on the frame
  // that ends the following.
  EXPECT_EQ(log, (std::vector<std::string>{"plain 0x8c00000 0x8c40000", "motion 0x8c00000 1012 4 0"}));
}

TEST_F(PartnerSequencesTest, SettleThenTheEndTurnsAway) {
  psp_store_u8(PC + 4620, 4);
  counter(2);
  target_step(gt::target_sequence_settle::address);
  EXPECT_EQ(step(), 4u);
  EXPECT_TRUE(log.empty());
  psp_store_u16(FLAG, 1);
  // The first call left the counter at 1, so this one reaches 0. No actor is listed yet, and the
  // settling step looks for none.
  target_step(gt::target_sequence_settle::address);
  EXPECT_EQ(step(), 5u);
  EXPECT_EQ(counter(), 30);
  EXPECT_EQ(psp_load_u16(FLAG), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"motion 0x8c00000 1012 4 0"}));

  slot(0, ACTOR);
  log.clear();
  counter(2);
  EXPECT_EQ(target_step(gt::target_sequence_end_entry::address), 0u);
  EXPECT_EQ(step(), 5u);
  EXPECT_EQ(psp_load_u16(PC + 800), 0xC000u) << "away from +x";
  // Turning back 1536 from heading 0 wraps within 16 bits to 64000.
  EXPECT_EQ(psp_load_u32(PC + 500), 0x10000u - 1536u);
  // The last frame finishes and still turns.
  EXPECT_EQ(target_step(gt::target_sequence_end_entry::address), 1u);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(psp_load_u32(PC + 500), 0x10000u - 3072u);
  EXPECT_EQ(log, (std::vector<std::string>{"plain 0x8c00000 0x8c40000", "plain 0x8c00000 0x8c40000"}));
  // A non-zero answer of either predicate skips the turn.
  plain_answer = 2;
  // Here an answer of 2 does block the turn: the end step goes on only when the byte is 0, while
  // the following stops only on 1.
  psp_store_u8(PC + 4620, 5);
  counter(9);
  target_step(gt::target_sequence_end::address);
  EXPECT_EQ(psp_load_u32(PC + 500), 0x10000u - 3072u);
  EXPECT_EQ(counter(), 9) << "the loop entry does not count";
  plain_answer = 0;
  // With the plain answer back at 0, only the second predicate can hold back the turn.
  psp_store_u32(ACTOR + 1592, 0x4);  // flagged, in another region
  psp_store_u16(ACTOR + 666, 3);
  target_step(gt::target_sequence_end::address);
  EXPECT_EQ(psp_load_u32(PC + 500), 0x10000u - 3072u);
}

TEST_F(PartnerSequencesTest, ResetFinishesAtOnce) {
  psp_store_u8(PC + 4620, 9);
  EXPECT_EQ(target_step(gt::target_sequence_reset::address), 1u);
  EXPECT_EQ(step(), 0u);
  // The finished flag is tested as a whole word against zero, so a value with just the top bit set
  // still returns 1.
  EXPECT_EQ(target_step(gt::target_sequence_result::address, 0x80000000), 1u);
  EXPECT_EQ(target_step(gt::target_sequence_result::address), 0u);
  // The return entry keeps v0 as it finds it.
  reg(R_V0) = 0x1234;
  reg(R_S3) = PC;
  // This address lies after the line that computes v0, so the entry only restores the saves and
  // releases the frame.
  enter_piece(0x09a8164c, 64, 60, {{R_S0, 44}, {R_S1, 48}, {R_S2, 52}, {R_S3, 56}});
  EXPECT_EQ(reg(R_V0), 0x1234u);
}

TEST_F(PartnerSequencesTest, EightStateSequenceFrame48AndFinish) {
  psp_store_u8(PC + 4620, 6);
  psp_store_u16(FLAG, 1);
  EXPECT_EQ(seq8_step(gt::sequence8_frame48_step::address), 0u);
  // 0x8c00080 is the record plus 128, the animator's offset.
  EXPECT_EQ(log, (std::vector<std::string>{"window 0x8c00080 0"}));
  EXPECT_EQ(step(), 6u);
  EXPECT_EQ(psp_load_u16(FLAG), 1u);
  window_answer = 1;
  EXPECT_EQ(seq8_step(gt::sequence8_frame48_step::address), 0u);
  EXPECT_EQ(step(), 7u);
  EXPECT_EQ(psp_load_u16(FLAG), 0u);

  psp_store_u16(PC + 188, 0x3);  // still playing
  EXPECT_EQ(seq8_step(gt::sequence8_finish_test::address), 0u);
  EXPECT_EQ(step(), 7u);
  // Bit 1 stays set; the finish depends on bit 0 alone.
  psp_store_u16(PC + 188, 0x2);
  EXPECT_EQ(seq8_step(gt::sequence8_finish_test::address), 1u);
  EXPECT_EQ(step(), 0u);
  // A finished flag of 2 comes back as 1, since the result is a test for non-zero and not a copy.
  EXPECT_EQ(seq8_step(gt::sequence8_result::address, 2), 1u);
  reg(R_V0) = 0x4321;
  EXPECT_EQ(seq8_step(0x09a812a0), 0x4321u);
}

}  // namespace
