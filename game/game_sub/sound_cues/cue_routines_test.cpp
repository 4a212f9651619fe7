// The sound-cue routines and entity_sound_request: what each request carries and which tests
// keep a cue silent.
#include <gtest/gtest.h>

#include "game/game_sub/sound_cues/sound_cues_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Runs the guest sound-cue routines one at a time and checks the sound requests they make. Each
// case puts the arguments in registers, runs the routine by its address, then compares v0 and what
// the fixture recorded (requests, tested frames, random draws) with the expected values. The
// fixture's switches and the bytes stored in guest memory decide which gates are open, so a case
// that closes one must reopen it before the next relies on it.
constexpr u32 NONE = 0xFFFFFFFF;

class CueRoutinesTest : public SoundCuesTest {
 protected:
  void SetUp() override {
    SoundCuesTest::SetUp();
  }
  // Clears the recorded requests and frames first, so the expectations after a call see that call
  // alone. Draws and the queued random values are left as they are, and v0 is not reset before the
  // run.
  u32 cue(u32 routine, u32 frame, u32 id, u32 option = 0) {
    requests.clear();
    frames.clear();
    reg(R_A0) = ENTITY;
    reg(R_A1) = frame;
    reg(R_A2) = id;
    reg(R_A3) = option;
    run(routine);
    return reg(R_V0);
  }
};

TEST_F(CueRoutinesTest, EachRoutineSendsItsRequest) {
  struct Case {
    const char* name;
    // The inputs come first; the row after them holds what the request must carry, with via being
    // the address of the function that received it.
    u32 routine, id, option;
    u32 via, bank, sound, variant, req_option, distance_class;
  };
  const u32 AT = eb::sound_effect_request_at::address, CENTRED = eb::sound_play_positioned::address;
  const u32 BANK1 = eb::object_sound_request_at::address;
  randoms = {};
  // Option 0 leaves the choice to the routine: bank id 37 is sent with 20, while id 8 with option
  // 10 keeps its 10. The bank c row expects 10 even for id 2, and the bank 3 row expects 0 for id
  // 23.
  const Case CASES[] = {
      {"sound", gs::cue_sound_at_frame::address, 61, 0, BANK1, 1, 61, 0, 0, 5},
      {"sound 16", gs::cue_sound_at_frame_class16::address, 119, 0, BANK1, 1, 119, 0, 0, 16},
      {"bank", gs::cue_bank_sound_at_frame::address, 37, 0, AT, 3, 37, 0, 20, 5},
      {"bank option", gs::cue_bank_sound_at_frame::address, 8, 10, AT, 3, 8, 0, 10, 5},
      {"bank b", gs::cue_bank_sound_at_frame_b::address, 24, 0, AT, 3, 24, 0, 10, 5},
      {"bank c", gs::cue_bank_sound_at_frame_c::address, 2, 0, AT, 3, 2, 0, 10, 19},
      {"bank 3", gs::cue_bank3_sound_at_frame::address, 23, 0, AT, 3, 23, 0, 0, 5},
      {"local", gs::cue_local_sound_at_frame::address, 2, 0, AT, 1, 2, 0, 0, 1},
      {"random", gs::cue_random_sound_at_frame::address, 3, 0, AT, 6, 7, 7, 0, 5},
      {"random centred", gs::cue_random_sound_positioned_at_frame::address, 1, 0, CENTRED, 6, 3, 7, 0, 5},
      {"centred", gs::cue_sound_positioned_at_frame::address, 69, 0, CENTRED, 1, 69, 0, 0, 5},
  };
  // The "local" row depends on this: for another player's entity that routine returns 0 without a
  // request.
  psp_store_u8(GAME_STATE + 40, 1);  // the entity is the local player's
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    // The random rows double the id and add the draw's low bit: id 3 gives 3 x 2 + 1 = 7, and id 1
    // gives 3.
    randoms = {0xFFFF};  // odd: the pair's second sound
    EXPECT_EQ(cue(c.routine, 24, c.id, c.option), request_result);
    EXPECT_EQ(frames, std::vector<f32>{24.0f});
    ASSERT_EQ(requests.size(), 1u);
    const Request& r = requests[0];
    EXPECT_EQ(r.via, c.via);
    EXPECT_EQ(r.bank, c.bank);
    EXPECT_EQ(r.id, c.sound);
    EXPECT_EQ(r.variant, c.variant);
    EXPECT_EQ(r.flags, 0x64u);
    EXPECT_EQ(r.option, c.req_option);
    EXPECT_EQ(r.position, ENTITY + 512);
    EXPECT_EQ(r.distance_class, c.distance_class);
    EXPECT_EQ(r.bias, 0xB1A5u);
    EXPECT_EQ(r.word1, 0u);
    EXPECT_EQ(r.word2, 0u);
  }
}

TEST_F(CueRoutinesTest, FrameNotPassedRequestsNothing) {
  frame_passes = false;
  const u32 ROUTINES[] = {gs::cue_sound_at_frame::address, gs::cue_bank_sound_at_frame::address,
                          gs::cue_random_sound_at_frame::address, gs::cue_sound_positioned_at_frame::address,
                          gs::cue_part_sound_at_frame::address, gs::cue_ground_sound_at_frame::address};
  for (const u32 routine : ROUTINES) {
    // A nonzero v0 going in keeps a leftover zero from passing for the returned 0.
    reg(R_V0) = 0x77;
    EXPECT_EQ(cue(routine, 0xFFFFFFFE, 3), 0u);
    // 0xFFFFFFFE must reach the frame test as -2; converted as unsigned it would be about 4.29
    // billion.
    EXPECT_EQ(frames, std::vector<f32>{-2.0f});  // a signed frame
    EXPECT_TRUE(requests.empty());
  }
  // Checked after the loop, so it covers all six routines: the random ones must test the frame
  // before they draw.
  EXPECT_EQ(draws, 0u);
}

TEST_F(CueRoutinesTest, GatesOfAreaSilenceAndLocalSlot) {
  struct Case {
    u32 routine;
    bool area_tested, silenced_by_1130, silenced_by_state_bit;
  };
  const Case CASES[] = {
      {gs::cue_bank_sound_at_frame::address, true, true, true},
      {gs::cue_bank_sound_at_frame_b::address, true, true, false},
      {gs::cue_bank_sound_at_frame_c::address, true, true, false},
      {gs::cue_bank3_sound_at_frame::address, false, true, false},
      {gs::cue_local_sound_at_frame::address, false, true, false},
      {gs::cue_random_sound_at_frame::address, true, false, false},
      {gs::cue_random_sound_positioned_at_frame::address, true, false, false},
      {gs::cue_sound_positioned_at_frame::address, false, false, false},
  };
  psp_store_u8(GAME_STATE + 40, 1);
  // One gate is closed at a time with the others open, so a missing request points at that gate.
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.routine);
    in_area = 0x101;  // not exactly 1 in the low byte? 0x01: in the area; 0x101 still 1
    // 2 is nonzero yet must count as outside: the area test's result has to be 1.
    in_area = 2;
    cue(c.routine, 10, 4);
    EXPECT_EQ(requests.size(), c.area_tested ? 0u : 1u);
    in_area = 1;
    psp_store_u8(ENTITY + 1130, 1);
    cue(c.routine, 10, 4);
    EXPECT_EQ(requests.size(), c.silenced_by_1130 ? 0u : 1u);
    psp_store_u8(ENTITY + 1130, 0);
    psp_store_u32(GAME_STATE + 0x6AF14, 1);
    cue(c.routine, 10, 4);
    EXPECT_EQ(requests.size(), c.silenced_by_state_bit ? 0u : 1u);
    // Cleared so that the next row starts with this gate open.
    psp_store_u32(GAME_STATE + 0x6AF14, 0);
  }
  psp_store_u8(GAME_STATE + 40, 2);  // another player's entity
  EXPECT_EQ(cue(gs::cue_local_sound_at_frame::address, 10, 4), 0u);
  // No frame was tested, so the slot test comes before the frame test.
  EXPECT_TRUE(frames.empty());
  EXPECT_TRUE(requests.empty());
}

TEST_F(CueRoutinesTest, EntitySoundRequestOptionFollowsTheId) {
  struct Case {
    u32 id, option, sent;
  };
  // With option 0, ids below 24 send 0, 24 to 31 send 10 and 32 sends 20. NONE must send 0
  // although it is the largest unsigned value. A nonzero option is sent unchanged, whatever the
  // id.
  const Case CASES[] = {{23, 0, 0}, {24, 0, 10}, {31, 0, 10}, {32, 0, 20}, {NONE, 0, 0}, {40, 5, 5}, {3, 5, 5}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.id);
    requests.clear();
    reg(R_A0) = ENTITY;
    reg(R_A1) = c.id;
    reg(R_A2) = 9;
    reg(R_A3) = 0x08C50000;
    // The fifth and sixth arguments, distance class and option, travel in t0 and t1.
    reg(R_T0) = 12;
    reg(R_T1) = c.option;
    run(gs::entity_sound_request::address);
    EXPECT_EQ(reg(R_V0), request_result);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].option, c.sent);
    EXPECT_EQ(requests[0].bank, 3u);
    EXPECT_EQ(requests[0].id, c.id);
    EXPECT_EQ(requests[0].variant, 9u);
    EXPECT_EQ(requests[0].position, 0x08C50000u);
    EXPECT_EQ(requests[0].distance_class, 12u);
  }
  in_area = 0;
  reg(R_A0) = ENTITY;
  run(gs::entity_sound_request::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(CueRoutinesTest, BankCommandHandsTheBankAndFlagsToTheVoiceLayer) {
  fake_fn(eb::voice_op_by_t0::address, [this] {
    EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
    EXPECT_EQ(reg(R_A1), 3u);
    EXPECT_EQ(reg(R_A2), 0x64u);
    EXPECT_EQ(reg(R_A3), 10u);
    EXPECT_EQ(reg(R_T0), 0u);
    reg(R_V0) = 0x1234;
  });
  in_area = 0;  // not tested
  reg(R_A0) = ENTITY;
  run(gs::entity_sound_bank_command::address);
  // Also proves that the fake ran; had it not been called, its argument checks would have been
  // skipped silently.
  EXPECT_EQ(reg(R_V0), 0x1234u);
}

TEST_F(CueRoutinesTest, GroundVariantOfTheLocalSlotComesFromItsContacts) {
  struct Case {
    u32 local, contact;
    std::vector<u8> attributes;
    u32 kept, variant;
  };
  // The kept byte starts at 0x33 in each row, a value no attribute has, so a variant of 0x33 can
  // only come from reuse.
  const Case CASES[] = {
      {1, 0x00000004, {0, 0, 5, 9}, 0x33, 5},   // the first non-zero attribute
      {1, 0x80000000, {3}, 0x33, 3},
      {1, 0x00000008, {3}, 0x33, 0},            // no contact bit: variant 0, kept cleared
      {2, 0x00000004, {3}, 0x33, 0x33},         // a remote slot reuses the kept one
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.contact);
    for (u32 i = 0; i < 10; ++i) {
      // Attributes lie 12 bytes apart, at byte +8 of each entry; zeroing the unused ones removes
      // those of the previous row.
      psp_store_u8(COLLISION_MAP + 132 + 12 * i + 8, i < c.attributes.size() ? c.attributes[i] : 0);
    }
    psp_store_u8(GAME_STATE + 40, c.local);
    psp_store_u32(ENTITY + 632, c.contact);
    psp_store_u8(ENTITY + 660, c.kept);
    randoms = {2};
    cue(gs::cue_ground_sound_at_frame::address, 8, 1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].bank, 6u);
    EXPECT_EQ(requests[0].id, 2u);  // 1 x 2 + an even draw
    EXPECT_EQ(requests[0].variant, c.variant);
    // The variant sent is also the one kept for later; the remote row leaves it unchanged.
    EXPECT_EQ(psp_load_u8(ENTITY + 660), c.variant);
  }
}

TEST_F(CueRoutinesTest, PartCuesPlayThePartSoundsAndReturnZero) {
  // Part 3 of row 0 has class 4: sound 8 or 9 in bank 1.
  psp_store_u32(0x089A9448 + 12, 0x08C60000);
  // Selector 3 picks the pointer at 3 x 4 = 12 and the halfword at 3 x 2 = 6; that halfword, 2,
  // indexes the class byte stored next.
  psp_store_u16(ENTITY + 1334 + 6, 2);
  psp_store_u8(0x08C60000 + 2, 4);
  // One odd draw is queued: the first cue uses it for 4 x 2 + 1 = 9, and the second, with no new
  // draw queued, gets the even sound 8.
  randoms = {1};
  EXPECT_EQ(cue(gs::cue_part_sound_at_frame::address, 6, 3), 0u);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].via, eb::sound_effect_request_at::address);
  EXPECT_EQ(requests[0].id, 9u);
  EXPECT_EQ(cue(gs::cue_part_sound_positioned_at_frame::address, 6, 3), 0u);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].via, eb::sound_play_positioned::address);
  EXPECT_EQ(requests[0].id, 8u);
  in_area = 0;
  cue(gs::cue_part_sound_at_frame::address, 6, 3);
  EXPECT_TRUE(frames.empty());  // the area test comes first
  EXPECT_TRUE(requests.empty());
}

}  // namespace
