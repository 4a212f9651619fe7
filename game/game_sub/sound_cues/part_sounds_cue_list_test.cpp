// Part sounds, the entity cue list and the sound update with its driver.
#include <gtest/gtest.h>

#include "game/game_sub/sound_cues/sound_cues_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Runs the guest's sound routines on an emulated entity and compares the requests that reach the
// faked sound manager calls. The tests store entity and game-state fields in guest memory, pass
// the entity in a0, call a routine and then read back request ids, the state the routine left and
// v0. Three fixtures build on one base, whose fakes supply the area answer, the random draws and
// the frame tests: one for sounds chosen by part class, one for a counted list of cues, one for
// the routine that picks which timelines run. The helpers clear the recorded requests or order
// before each run, while entity state carries over between runs of a test.
constexpr u32 CLASSES = 0x08C60000;  // one class byte array per part, index 0

class PartSoundsTest : public SoundCuesTest {
 protected:
  void SetUp() override {
    SoundCuesTest::SetUp();
    // The + 20 skips row 0, whose five words the base fixture points at a zeroed array. This fills
    // row 1, and the byte at ENTITY + 1248 selects it.
    for (u32 p = 0; p < 5; ++p) psp_store_u32(0x089A9448 + 20 + 4 * p, CLASSES + 0x10 * p);
    psp_store_u8(ENTITY + 1248, 1);  // row 1
    // Logs the code asked about in a1 and gives one answer for all of them, so covered switches
    // every part at once.
    fake_fn(eb::character_equip_variant_defined::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      equip_codes.push_back(reg(R_A1));
      reg(R_V0) = covered ? 1 : 0;
    });
  }
  // Part 1 has no parameter and its array at CLASSES + 0x10 is not written. The classes are
  // signed, hence the casts to the stored byte.
  void classes(s8 c0, s8 c2, s8 c3, s8 c4) {
    psp_store_u8(CLASSES + 0x00, static_cast<u8>(c0));
    psp_store_u8(CLASSES + 0x20, static_cast<u8>(c2));
    psp_store_u8(CLASSES + 0x30, static_cast<u8>(c3));
    psp_store_u8(CLASSES + 0x40, static_cast<u8>(c4));
  }
  // Returns the ids of this run in request order. v0 is left as the routine set it, so a caller
  // can check it afterwards; equip_codes and draws keep growing across runs.
  std::vector<u32> play(u32 routine, u32 selector) {
    requests.clear();
    reg(R_A0) = ENTITY;
    reg(R_A1) = selector;
    run(routine);
    std::vector<u32> ids;
    for (const Request& r : requests) ids.push_back(r.id);
    return ids;
  }
  bool covered = false;
  std::vector<u32> equip_codes;
};

TEST_F(PartSoundsTest, SelectorsPlayEachClassOnce) {
  struct Case {
    s8 c0, c2, c3, c4;
    u32 selector;
    std::vector<u32> ids;  // class x 2 with even draws
  };
  const Case CASES[] = {
      {5, 5, 0, 5, 0, {10}},           // equal classes once
      {0, 3, 0, 7, 0, {6, 14}},        // c2 then c4
      {2, 3, 9, 7, 0, {6, 14, 4}},     // c2, c4, then c0; part 3 never
      {0, 0, 9, 0, 0, {}},
      {2, 3, 9, 7, 3, {18}},
      {2, 3, 0, 7, 3, {}},
      {2, 3, 9, 7, 2, {6}},
      {3, 3, 9, 7, 2, {}},             // c2 equals c0
      {2, 3, 9, 7, 4, {14}},
      {2, 7, 9, 7, 4, {}},             // c4 equals c2
      {7, 3, 9, 7, 4, {}},             // c4 equals c0
      {2, 3, 9, 7, 1, {}},
      {-1, 0, 0, 0, 0, {0xFFFFFFFE}},  // a signed class: -1 x 2
  };
  for (const Case& c : CASES) {
    // The label packs the selector and three classes: {2, 3, 9, 7} with selector 3 gives 3237.
    // Part 3's class is left out, so the next row has the same label, and the -1 row wraps to
    // 4294967196.
    SCOPED_TRACE(c.selector * 1000 + static_cast<u32>(c.c0 * 100 + c.c2 * 10 + c.c4));
    classes(c.c0, c.c2, c.c3, c.c4);
    // No random values are queued here, so the fake draw answers 0 and each id is exactly twice
    // its class.
    EXPECT_EQ(play(gs::entity_part_sound::address, c.selector), c.ids);
    EXPECT_EQ(reg(R_V0), c.ids.empty() ? 0u : request_result);
    for (const Request& r : requests) {
      EXPECT_EQ(r.bank, 1u);
      EXPECT_EQ(r.variant, 0u);
      EXPECT_EQ(r.option, 0u);
      EXPECT_EQ(r.via, eb::sound_effect_request_at::address);
    }
    EXPECT_EQ(play(gs::entity_part_sound_positioned::address, c.selector), c.ids);
  }
}

TEST_F(PartSoundsTest, ARemotePlayersCoveredPartsStaySilentInNetworkPlay) {
  classes(2, 3, 9, 7);
  covered = true;
  psp_store_u8(GAME_STATE + 40, 0);  // the entity (slot 1) is remote
  // While this word is 0 the covering test is not consulted, even with covered set; the empty
  // equip_codes below shows it.
  psp_store_u32(WORK_AREA + 0xF7A57C, 0);
  EXPECT_EQ(play(gs::entity_part_sound::address, 0), (std::vector<u32>{6, 14, 4}));
  EXPECT_TRUE(equip_codes.empty());
  psp_store_u32(WORK_AREA + 0xF7A57C, 1);
  EXPECT_EQ(play(gs::entity_part_sound::address, 0), std::vector<u32>{4});  // only part 0
  // These are the codes of the selector 0 run just above. They must be read before the next play,
  // which may add more.
  EXPECT_EQ(equip_codes, (std::vector<u32>{0, 4, 3}));
  EXPECT_TRUE(play(gs::entity_part_sound::address, 3).empty());
  classes(0, 3, 9, 7);
  EXPECT_TRUE(play(gs::entity_part_sound::address, 0).empty());
  EXPECT_TRUE(play(gs::entity_part_sound::address, 2).empty());  // covered by part 3's class
  // The same class 9 was silent while part 0 had class 2; with part 0 at class 0 it plays as 9 x 2
  // = 18, although covered is still set.
  EXPECT_EQ(play(gs::entity_part_sound::address, 3), std::vector<u32>{18});
  EXPECT_EQ(play(gs::entity_part_sound_positioned::address, 2), std::vector<u32>{6});  // no mask
  psp_store_u8(GAME_STATE + 40, 1);  // the local player's own entity: no covering tests
  // The earlier runs left codes here, so the list is emptied to show that this run adds none.
  equip_codes.clear();
  EXPECT_EQ(play(gs::entity_part_sound::address, 2), std::vector<u32>{6});
  EXPECT_TRUE(equip_codes.empty());
}

TEST_F(PartSoundsTest, EachRequestDrawsItsOwnBitAndTheAreaTestComesFirst) {
  classes(2, 3, 0, 7);
  // The draws are used in request order, c2, c4, c0: 3 x 2 + 1 = 7, 7 x 2 + 0 = 14, 2 x 2 + 1 = 5.
  randoms = {1, 0, 1};
  EXPECT_EQ(play(gs::entity_part_sound::address, 0), (std::vector<u32>{7, 14, 5}));
  in_area = 0;
  // A failed area test must leave the random stream where it was, so the draw count is compared
  // and not just the ids.
  const u32 before = draws;
  EXPECT_TRUE(play(gs::entity_part_sound::address, 0).empty());
  EXPECT_EQ(draws, before);
  EXPECT_EQ(reg(R_V0), 0u);
}

// Gives the entity a cue list in guest memory: a header with the entry count at +4 and the entry
// pointer at +16, and 24-byte entries. The per-entry counters live in the entity itself.
class CueListTest : public SoundCuesTest {
 protected:
  static constexpr u32 HEADER = 0x08C70000;
  static constexpr u32 ENTRIES = 0x08C70100;
  void SetUp() override {
    SoundCuesTest::SetUp();
    psp_store_u32(ENTITY + 2036, HEADER);
    psp_store_u8(HEADER + 2, 1);
    psp_store_u8(HEADER + 3, 1);  // states from index 2
    psp_store_u32(HEADER + 16, ENTRIES);
  }
  // An entry is the kind byte, then from +4 five words, one per variant; 4 + 5 x 4 = 24 bytes.
  // Words not given become 0xFFFFFFFF, which plays nothing. The count is set to i + 1, so entries
  // have to be written in ascending order.
  void entry(u32 i, u32 kind, const std::vector<u32>& words) {
    psp_store_u8(ENTRIES + 24 * i, kind);
    for (u32 v = 0; v < 5; ++v) psp_store_u32(ENTRIES + 24 * i + 4 + 4 * v, v < words.size() ? words[v] : 0xFFFFFFFF);
    psp_store_u8(HEADER + 4, i + 1);
  }
  // Eight bytes per entry: state(0) is ENTITY + 2056 and state(1) ENTITY + 2064. The counter is
  // the halfword at +0, the played mark the byte at +3.
  u32 state(u32 i) const { return ENTITY + 2040 + 8 * (2 + i); }
  // The ids played in each of `updates` calls.
  std::vector<std::vector<u32>> updates(u32 n) {
    std::vector<std::vector<u32>> played;
    for (u32 k = 0; k < n; ++k) {
      // Cleared per call, so after updates() the member holds the requests of the last call alone.
      requests.clear();
      reg(R_A0) = ENTITY;
      run(gs::entity_cue_list_update::address);
      std::vector<u32> ids;
      for (const Request& r : requests) ids.push_back(r.id);
      played.push_back(ids);
    }
    return played;
  }
};

TEST_F(CueListTest, EachEntryPlaysOnceWhenItsCounterReachesTheTrigger) {
  entry(0, 0x20, {0x00000021});   // trigger 0
  entry(1, 0x20, {0x00060022});   // trigger 6
  entry(2, 0x1F, {0x00000323});   // trigger 3: never
  entry(3, 0x1F, {0x00000424});   // trigger 4
  entry(4, 0x11, {0x00000025});   // another kind: skipped
  using V = std::vector<u32>;
  // The counter rises by 2 a call and is compared before it rises, so the five calls see 0, 2, 4,
  // 6 and 8. Trigger 4 is met on the third call and 6 on the fourth, while 3 is stepped over.
  EXPECT_EQ(updates(5), (std::vector<V>{{0x21}, {}, {0x24}, {0x22}, {}}));
  EXPECT_EQ(psp_load_u16(state(0)), 2u);  // the counter stops once played
  EXPECT_EQ(psp_load_u8(state(0) + 3), 1u);
  // An entry that never met its trigger goes on counting: five calls x 2 = 10.
  EXPECT_EQ(psp_load_u16(state(2)), 10u);
  EXPECT_EQ(psp_load_u16(state(4)), 0u);
  EXPECT_EQ(requests.size(), 0u);
}

TEST_F(CueListTest, AVariantChangeReArmsAndPlaysTheLeftCueOfPlayLeftEntries) {
  entry(0, 0x20, {0xFFFFFFFF, 0x00000031, 0x00000032});
  entry(1, 0x1F, {0xFFFFFFFF, 0x00000041, 0x00000042});
  // The byte at +1554 is the current variant and the one at +2032 the variant it is compared with.
  // Equal values mean no change, so the first update plays just the words of variant 1.
  psp_store_u8(ENTITY + 1554, 1);
  psp_store_u8(ENTITY + 2032, 1);
  using V = std::vector<u32>;
  EXPECT_EQ(updates(2), (std::vector<V>{{0x31, 0x41}, {}}));
  psp_store_u8(ENTITY + 1554, 2);  // 1 -> 2 while +2032 still says 1
  // The kind 0x20 entry plays the cue of the variant being left, 0x31, before its new one, 0x32.
  // The 0x1F entry goes straight to 0x42 and its 0x41 is not heard.
  EXPECT_EQ(updates(1), (std::vector<V>{{0x31, 0x32, 0x42}}));
  psp_store_u8(ENTITY + 1554, 0);  // 1 -> 0: no cue for variant 0, but the left one plays
  psp_store_u8(ENTITY + 2032, 1);
  EXPECT_EQ(updates(1), (std::vector<V>{{0x31}}));
  EXPECT_EQ(psp_load_u16(state(0)), 0u);  // re-armed, then nothing for variant 0
  for (const Request& r : requests) {
    EXPECT_EQ(r.bank, 3u);
  }
}

TEST_F(CueListTest, NoListOrNoEntriesDoNothing) {
  entry(0, 0x20, {0x00000021});
  // Must follow entry(), which sets the count to 1.
  psp_store_u8(HEADER + 4, 0);
  EXPECT_TRUE(updates(1)[0].empty());
  psp_store_u32(ENTITY + 2036, 0);
  EXPECT_TRUE(updates(1)[0].empty());
}

TEST_F(CueListTest, AFailedAreaTestStillCountsAsPlayed) {
  entry(0, 0x20, {0x00000021});
  in_area = 0;
  EXPECT_TRUE(updates(1)[0].empty());
  // The mark is set although no request was made, so the trigger is used up by the failed attempt.
  EXPECT_EQ(psp_load_u8(state(0) + 3), 1u);
}

// Tells which timelines ran without playing their cues: the common one is seen through its frame
// tests, the kind's through a fake that the driver jumps to.
class SoundUpdateTest : public SoundCuesTest {
 protected:
  static constexpr u32 TIMELINE = 0x08C80000;  // a fake timeline: the driver's shared return
  void SetUp() override {
    SoundCuesTest::SetUp();
    frame_passes = false;  // the common timeline's frame tests show that it ran
    fake_fn(eb::random_pick_two_weighted::address, [] { guest_regs.r[R_V0] = 0xFFFFFFFF; });
    fake_fn(eb::sound_group_byte_get::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      EXPECT_EQ(reg(R_A1), 0x0777u);
      EXPECT_EQ(reg(R_A2), 0u);
      reg(R_V0) = 0x5E1;
    });
    fake_fn(TIMELINE, [this] {
      // Entered by the driver's jump: s0 = the entity, the driver's frame live.
      EXPECT_EQ(reg(R_S0), ENTITY);
      order.push_back(frames.empty() ? 2 : 12);  // 12: after the common timeline
      // The driver jumps here with its 16-byte frame still open, so the fake has to restore ra, s1
      // and s0 and release the frame itself. Otherwise the caller would get back a wrong stack
      // pointer and run() would find ra changed.
      reg(R_RA) = psp_load_u32(reg(R_SP) + 12);
      reg(R_S1) = psp_load_u32(reg(R_SP) + 8);
      reg(R_S0) = psp_load_u32(reg(R_SP) + 4);
      reg(R_SP) += 16;
    });
    // All eleven table words lead to the same fake, so the tests don't depend on which one the
    // entity selects.
    for (u32 k = 0; k < 11; ++k) psp_store_u32(0x09CF98B8 + 4 * k, TIMELINE);
    psp_store_u16(ENTITY + 666, 0x0777);
  }
  std::vector<u32> update(u32 state, u32 motion) {
    order.clear();
    frames.clear();
    psp_store_u32(GAME_STATE + 0x6AF14, state);
    psp_store_u16(ENTITY + 804, motion);
    reg(R_A0) = ENTITY;
    run(gs::entity_cue_timelines_run::address);
    // Adds the 1 when frame tests were made but the fake did not report 12. With the kind's
    // timeline skipped, order is empty and the result is {1}.
    if (!frames.empty() && (order.empty() || order[0] != 12)) order.insert(order.begin(), 1);
    return order;
  }
  std::vector<u32> order;
};

TEST_F(SoundUpdateTest, TimelinesRunByMotionAndTheStateBit) {
  // 1 the common timeline alone, 2 the kind's alone, 12 both in that order. Codes 12 and 1849
  // have common lists; 1000 has none, so its run shows only in the kind's timeline.
  EXPECT_EQ(update(0, 12), std::vector<u32>{12});
  EXPECT_EQ(update(0, 1849), std::vector<u32>{2});
  EXPECT_EQ(update(0, 1000), std::vector<u32>{2});
  // With the bit set the kind's timeline is left out, and motion 1849, which skipped its common
  // list above, now runs it.
  EXPECT_EQ(update(1, 1849), std::vector<u32>{1});
  EXPECT_EQ(update(1, 12), std::vector<u32>{1});
}

TEST_F(SoundUpdateTest, TheSelectionWordIsWrittenFirstAndOnlyInTheArea) {
  update(0, 1849);
  EXPECT_EQ(psp_load_u32(ENTITY + 1036), 0x5E1u);
  psp_store_u32(ENTITY + 1036, 0x0BAD);
  // The low byte of 0x100 is zero and the update takes this answer as outside the area, so the
  // word stored above must survive.
  in_area = 0x100;
  update(0, 1849);
  EXPECT_EQ(psp_load_u32(ENTITY + 1036), 0x0BADu);
  // One call for two updates: the second did not even ask for the value.
  EXPECT_EQ(calls(eb::sound_group_byte_get::address), 1u);
}

TEST_F(SoundUpdateTest, TheDriverServesTheCueListThenTheKindsTimeline) {
  psp_store_u32(ENTITY + 2036, 0x08C70000);
  psp_store_u8(0x08C70000 + 4, 1);
  psp_store_u32(0x08C70000 + 16, 0x08C70100);
  psp_store_u8(0x08C70100, 0x20);
  psp_store_u32(0x08C70100 + 4, 0x00000021);
  // Run directly and not through update(), so order holds just what the fake pushed: 2, as no
  // frame test came before it.
  psp_store_u8(ENTITY + 488, 10);
  reg(R_A0) = ENTITY;
  run(gs::entity_cue_driver::address);
  EXPECT_EQ(order, std::vector<u32>{2});
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].id, 0x21u);
}

}  // namespace
