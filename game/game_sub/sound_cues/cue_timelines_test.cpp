// The sound-cue timelines: which cues a motion's list asks for, in which order, with which picks
// and tests, that every run leaves through the driver's shared return, and the lists read from a
// timeline's code where the known rows leave them out.
#include <gtest/gtest.h>

#include "game/game_sub/sound_cues/cue_timeline_sites.h"
#include "game/game_sub/sound_cues/sound_cues_test_fixture.h"
#include "game_records/eboot/player_character.h"
#include "host/core/code_cues_test_support.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

constexpr u32 HEADER = 0x08C70000;

class TimelinesTest : public SoundCuesTest {
 protected:
  void SetUp() override {
    SoundCuesTest::SetUp();
    psp_store_u32(ENTITY + 2036, HEADER);  // a cue list without entries
    fake_fn(eb::random_pick_two_weighted::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      picks.push_back({reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)});
      reg(R_V0) = reg(R_A1);  // the first candidate
    });
    fake_fn(eb::player_weapon_value_get::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = equipment;
    });
    fake_fn(eb::character_equip_kind5_flag10_test::address, [this] { reg(R_V0) = kind_check; });
    frame_passes = false;  // the frames asked for show the steps; nothing plays
  }
  // Runs the driver for kind `kind` whose table word holds `timeline`.
  void drive(u32 kind, u32 timeline, u32 motion) {
    frames.clear();
    picks.clear();
    psp_store_u8(ENTITY + 488, kind);
    if (kind < 11) psp_store_u32(0x09CF98B8 + 4 * kind, timeline);
    psp_store_u16(ENTITY + 804, motion);
    reg(R_A0) = ENTITY;
    run(gs::entity_cue_driver::address);
  }
  // The equipment entries of cue_timeline_09c4faa0: with 390, bank 15 (44 after a kind check of
  // 1 in the list of 1405 to 1407, else 37); the kind check made only with 390.
  void check_equipment_entries() {
    struct Case {
      u32 motion, equipment, kind_check;
      std::vector<f32> frames;
      u32 kind_checks;
    };
    const Case CASES[] = {
        {1406, 390, 1, {15, 30, 32, 34}, 1}, {1406, 390, 0, {15, 30, 32, 34}, 1}, {1406, 389, 1, {30, 32, 34}, 0},
        {1401, 390, 1, {15, 30, 92, 106, 78}, 0},
    };
    frame_passes = true;
    in_area = 1;
    for (const Case& c : CASES) {
      SCOPED_TRACE(c.motion * 1000 + c.equipment + c.kind_check);
      requests.clear();
      equipment = c.equipment;
      kind_check = c.kind_check;
      const u32 checks = calls(eb::character_equip_kind5_flag10_test::address);
      drive(1, gs::cue_timeline_09c4faa0::address, c.motion);
      std::vector<f32> asked;
      for (const f32 f : frames) asked.push_back(f);
      EXPECT_EQ(asked, c.frames);
      EXPECT_EQ(calls(eb::character_equip_kind5_flag10_test::address) - checks, c.kind_checks);
      if (c.equipment == 390) {
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests[0].id, c.motion == 1406 && c.kind_check == 1 ? 44u : 37u);
      }
    }
    frame_passes = false;
  }
  u32 equipment = 0;
  u32 kind_check = 0;
  std::vector<std::vector<u32>> picks;
};

TEST_F(TimelinesTest, AListRunsInItsOrderWithItsPick) {
  drive(3, gs::cue_timeline_09c4d794::address, 1413);
  EXPECT_EQ(frames, (std::vector<f32>{24, 4, 12, 8}));
  EXPECT_EQ(picks, (std::vector<std::vector<u32>>{{35, 4, 36, 4}}));
  drive(3, gs::cue_timeline_09c4d794::address, 1416);  // shares the list of 1412
  EXPECT_EQ(frames, std::vector<f32>{12});
}

// The timeline's code of this test's own in the overlay's place, in the form a compiler gives it
// (the motion code read once, the chain of its tests each loading the next code in its delay slot,
// the entity handed over in each call's delay slot, every path ending in a jump to the driver's
// shared return): the lists the known rows leave out are read from it and played.
class ReadTimelineTest : public TimelinesTest {
 protected:
  struct cue {
    char kind;  // b bank, p drawn bank, s sound, r random-bit, t part; q, k the equipment entries below;
                // d a bank drawn between id (weight w1) and alt (w2); g a bank only while the
                // entity's byte +1550, signed, is below 3
    u16 frame;
    s16 id;
    s16 alt = 0;
    u8 w1 = 0, w2 = 0;
  };
  struct list {
    std::vector<u16> codes;
    std::vector<cue> cues;
  };
  // `key_in_v1`: the code tests the motion code the driver left in v1 and reads none itself.
  static std::vector<u32> code_of(const std::vector<list>& lists, bool key_in_v1 = false) {
    using namespace code_cues_test;
    const auto routine = [](char kind) -> u32 {
      if (kind == 's') return gs::cue_sound_at_frame::address;
      if (kind == 'r') return gs::cue_random_sound_at_frame::address;
      if (kind == 't') return gs::cue_part_sound_at_frame::address;
      return gs::cue_bank_sound_at_frame::address;
    };
    std::vector<std::pair<u16, u32>> tests;  // code, the list's index
    for (u32 k = 0; k < lists.size(); ++k) {
      for (const u16 code : lists[k].codes) tests.push_back({code, k});
    }
    std::vector<u32> c = {lhu(V0, 804, S0), addiu(AT, ZERO, tests[0].first)};
    if (key_in_v1) c.erase(c.begin());
    std::vector<u32> branches;
    for (u32 t = 0; t < tests.size(); ++t) {
      branches.push_back(static_cast<u32>(c.size()));
      c.push_back(0);
      c.push_back(t + 1 < tests.size() ? addiu(AT, ZERO, tests[t + 1].first) : nop());
    }
    const u32 epilogue = gs::timeline_shared_epilogue::address;
    c.push_back(j(epilogue));
    c.push_back(nop());
    std::vector<u32> starts;
    for (const list& l : lists) {
      // (as tight as the default timeline's code: a list begins in the delay slot of the jump before)
      if (key_in_v1) c.pop_back();
      starts.push_back(static_cast<u32>(c.size()));
      for (const cue& q : l.cues) {
        if (q.kind == 'q' || q.kind == 'k') {
          // With the equipment value 390, a bank cue: of id `id`, or for k 44 after a kind check
          // of 1, else 37.
          const u32 skip = put_test(c, {eb::player_weapon_value_get::address, 390, true});
          if (q.kind == 'k') {
            const u32 other = put_test(c, {eb::character_equip_kind5_flag10_test::address, 1, false});
            const u32 join = static_cast<u32>(c.size());
            c.push_back(b(0));
            c.push_back(addiu(A2, ZERO, 44));
            aim(c, other, static_cast<u32>(c.size()));
            c.push_back(addiu(A2, ZERO, 37));
            aim(c, join, static_cast<u32>(c.size()));
          } else {
            c.push_back(addiu(A2, ZERO, static_cast<u32>(q.id)));
          }
          for (u32 w : {addiu(A1, ZERO, q.frame), addu(A3, ZERO, ZERO), jal(routine('b')), addu(A0, S0, ZERO)}) {
            c.push_back(w);
          }
          aim(c, skip, static_cast<u32>(c.size()));
          continue;
        }
        u32 skip = 0;
        if (q.kind == 'g') {
          for (u32 w : {lb(V0, 1550, S0), slti(AT, V0, 3)}) c.push_back(w);
          skip = static_cast<u32>(c.size());
          c.push_back(beq(AT, ZERO, 0));
          c.push_back(addiu(A2, ZERO, static_cast<u32>(q.id)));  // the id in the delay slot, on both ways
        }
        const bool drawn = q.kind == 'p' || q.kind == 'h' || q.kind == 'd';
        if (drawn) {  // the draw between the id and the next one, weights 4 and 4 (h: 2 and 2)
          const u32 weight = q.kind == 'h' ? 2 : 4;
          const bool own = q.kind == 'd';
          for (u32 w : {lui(A0, 0x08A6), lw(A0, 0x2D8C, A0), addiu(A1, ZERO, static_cast<u32>(q.id)),
                        addiu(A2, ZERO, own ? q.w1 : weight), addiu(A3, ZERO, static_cast<u32>(own ? q.alt : q.id + 1)),
                        jal(game::eboot::random_pick_two_weighted::address), addiu(T0, ZERO, own ? q.w2 : weight),
                        addu(A2, V0, ZERO)}) {
            c.push_back(w);
          }
        } else if (q.kind != 'g') {
          c.push_back(addiu(A2, ZERO, static_cast<u32>(q.id)));
        }
        c.push_back(addiu(A1, ZERO, q.frame));
        if (q.kind == 'b' || q.kind == 'g' || drawn) c.push_back(addu(A3, ZERO, ZERO));
        c.push_back(jal(routine(q.kind)));
        c.push_back(addu(A0, S0, ZERO));
        if (skip != 0) aim(c, skip, static_cast<u32>(c.size()));
      }
      c.push_back(j(epilogue));
      c.push_back(nop());
    }
    for (u32 t = 0; t < tests.size(); ++t) {
      c[branches[t]] = beq(key_in_v1 ? V1 : V0, AT, static_cast<s32>(starts[tests[t].second] - branches[t] - 1));
    }
    return c;
  }
  // The first word `from` of the `words` placed at `entry` made `to`, then a run of kind `kind` on
  // `motion`, whose list of the known rows is not given: what the run printed.
  std::string refused_with(u32 entry, size_t words, u32 from, u32 to, u32 kind, u32 motion) {
    for (u32 a = entry; a < entry + 4 * words; a += 4) {
      if (psp_load_u32(a) == from) {
        psp_store_u32(a, to);
        break;
      }
    }
    testing::internal::CaptureStderr();
    drive(kind, entry, motion);
    EXPECT_TRUE(frames.empty());
    return testing::internal::GetCapturedStderr();
  }
};

TEST_F(ReadTimelineTest, TheListsLeftOutAreReadFromTheOverlaysCode) {
  // The known lists, then lists of the test's own for the codes the known rows leave out, to the
  // timeline's bounds: 15 lists, 22 bank cues, 1 drawn, 2 sound, 19 random-bit and 16 part cues.
  std::vector<list> lists = {
      {{1412, 1416, 1417}, {{'b', 12, 8}}},
      {{1009},
       {{'r', 2, 0}, {'r', 24, 0}, {'r', 50, 0}, {'r', 78, 0}, {'t', 2, 0}, {'t', 24, 0}, {'t', 50, 0}, {'t', 78, 0},
        {'b', 2, 2}, {'b', 46, 6}}},
      {{1413}, {{'p', 24, 35}, {'b', 4, 7}, {'b', 12, 1}, {'s', 8, 61}}},
      {{1419}, {{'r', 116, 0}, {'t', 116, 0}, {'s', 2, 67}}},
  };
  const std::vector<std::vector<u16>> left_out = {{1002}, {1003}, {1004}, {1401, 1402, 1403}, {1404},
                                                  {1405, 1406, 1407}, {1408}, {1409, 1410}, {1411}, {1418}, {1422}};
  for (u32 i = 0; i < left_out.size(); ++i) {
    list l{left_out[i], {}};
    const u16 f = static_cast<u16>(100 + 4 * i);
    l.cues.push_back({'b', f, 9});
    if (i < 6) l.cues.push_back({'b', static_cast<u16>(f + 2), 13});
    l.cues.push_back({'r', f, 2});
    if (i < 3) l.cues.push_back({'r', static_cast<u16>(f + 2), 0});
    l.cues.push_back({'t', f, 0});
    lists.push_back(l);
  }
  const std::vector<u32> code = code_of(lists);
  const u32 entry = gs::cue_timeline_09c4d794::address;
  ASSERT_LE(4 * code.size(), gs::cue_timeline_09c4dd2c::address - entry);
  code_key_test::place_code(entry, code);
  psp_code_cues_reset();
  testing::internal::CaptureStderr();
  EXPECT_EQ(code_cue_lists_get(gs::CUE_SITE_4D794).list_count, 22u);  // every code with a list, as read
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  drive(0, entry, 1405);  // a list the known rows leave out: 120 bank 9, 122 bank 13, 120 random, 120 part
  EXPECT_EQ(frames, (std::vector<f32>{120, 122, 120, 120}));
  drive(0, entry, 1413);
  EXPECT_EQ(frames, (std::vector<f32>{24, 4, 12, 8}));
  EXPECT_EQ(picks, (std::vector<std::vector<u32>>{{35, 4, 36, 4}}));
  drive(0, entry, 1001);
  EXPECT_TRUE(frames.empty());

  // One bank id past the timeline's: the code is refused, and the known rows play (the left-out
  // list says it is not given).
  const std::string printed = refused_with(entry, code.size(), code_cues_test::addiu(code_cues_test::A2, 0, 13),
                                           code_cues_test::addiu(code_cues_test::A2, 0, 15), 0, 1405);
  EXPECT_NE(printed.find("cue_timeline_09c4d794 at 0x09C4D794: makes cue 2 of motion 1002 at 0x"), std::string::npos)
      << printed;
  EXPECT_NE(printed.find("a sound none of its cues of that routine has"), std::string::npos) << printed;
  drive(0, entry, 1413);
  EXPECT_EQ(frames, (std::vector<f32>{24, 4, 12, 8}));
  psp_code_cues_reset();
}

// cue_timeline_09c50264 read from its code: the known lists, an empty list (1401 to 1403) that
// runs as no list does, and lists of the test's own for the codes the known rows leave out, to its
// bounds: 19 lists, 30 bank cues, 5 drawn, 6 sound, 27 random-bit and 30 part cues.
TEST_F(ReadTimelineTest, TheGroupThreeListsAreReadFromTheOverlaysCode) {
  std::vector<list> lists = {
      {{1414},
       {{'h', 24, 35}, {'t', 8, 3}, {'s', 20, 63}, {'r', 32, 3}, {'t', 34, 4}, {'t', 34, 0}, {'r', 96, 0}, {'t', 98, 0},
        {'b', 96, 7}}},
      {{1404},
       {{'r', 28, 0}, {'t', 30, 0}, {'r', 194, 0}, {'t', 194, 0}, {'b', 46, 5}, {'s', 72, 74}, {'b', 100, 6},
        {'b', 130, 4}}},
      {{1418, 1419, 1420}, {{'b', 2, 7}, {'b', 14, 8}}},
      {{1401, 1402, 1403}, {}},
  };
  const std::vector<std::vector<u16>> left_out = {{1002}, {1003}, {1004}, {1005}, {1006}, {1009},
                                                  {1010}, {1011}, {1012}, {1013}, {1014}, {1405, 1406, 1407},
                                                  {1408, 1409, 1410}, {1411}, {1413}, {1415, 1416, 1417}};
  for (u32 i = 0; i < left_out.size(); ++i) {
    list l{left_out[i], {}};
    const u16 f = static_cast<u16>(100 + 4 * i);
    const u16 code = left_out[i][0];
    if (code == 1004 || code == 1009 || code == 1014 || code == 1413) l.cues.push_back({'p', 40, 39});
    l.cues.push_back({'b', f, 9});
    if (i < 8) l.cues.push_back({'b', static_cast<u16>(f + 2), static_cast<s16>(i == 1 ? 1 : i == 2 ? 15 : i == 3 ? 17 : 11)});
    l.cues.push_back({'r', f, static_cast<s16>(i == 0 ? 1 : 2)});
    if (i < 7) l.cues.push_back({'r', static_cast<u16>(i == 0 ? 193 : f + 2), 0});
    l.cues.push_back({'t', f, 0});
    if (i < 8) l.cues.push_back({'t', static_cast<u16>(f + 2), 3});
    if (i < 4) l.cues.push_back({'s', f, static_cast<s16>(i % 2 == 0 ? 62 : 67)});
    lists.push_back(l);
  }
  const std::vector<u32> code = code_of(lists);
  const u32 entry = gs::cue_timeline_09c50264::address;
  ASSERT_LE(4 * code.size(), gs::cue_timeline_09c50b6c::address - entry);
  code_key_test::place_code(entry, code);
  psp_code_cues_reset();
  testing::internal::CaptureStderr();
  EXPECT_EQ(code_cue_lists_get(gs::CUE_SITE_50264).list_count, 27u);  // every code with cues, as read
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  drive(0, entry, 1406);  // a list the known rows leave out: 144 bank 9, 144 random, 144 part
  EXPECT_EQ(frames, (std::vector<f32>{144, 144, 144}));
  drive(0, entry, 1009);
  EXPECT_EQ(frames, (std::vector<f32>{40, 120, 122, 120, 122, 120, 122}));
  EXPECT_EQ(picks, (std::vector<std::vector<u32>>{{39, 4, 40, 4}}));
  drive(0, entry, 1414);
  EXPECT_EQ(frames, (std::vector<f32>{24, 8, 20, 32, 34, 34, 96, 98, 96}));
  for (const u32 none : {1401u, 1402u, 1403u, 1001u}) {
    drive(0, entry, none);
    EXPECT_TRUE(frames.empty()) << none;
    EXPECT_TRUE(picks.empty()) << none;
  }

  // Each a word past the timeline's bounds: the code is refused with the cue named, and the known
  // rows play (the left-out list says it is not given).
  using code_cues_test::A1;
  using code_cues_test::A2;
  using code_cues_test::addiu;
  struct Refused {
    u32 from, to;
    const char* cue;
    const char* why;
  };
  const Refused REFUSED[] = {
      {addiu(A2, 0, 11), addiu(A2, 0, 12), "makes cue 2 of motion 1002 at 0x", "a sound none of its cues of that routine has"},
      {addiu(A2, 0, 1), addiu(A2, 0, 4), "makes cue 3 of motion 1002 at 0x", "a sound none of its cues of that routine has"},
      {addiu(A1, 0, 193), addiu(A1, 0, 195), "makes cue 4 of motion 1002 at 0x", "at a frame none of its lists has"},
  };
  for (const Refused& r : REFUSED) {
    SCOPED_TRACE(r.cue);
    code_key_test::place_code(entry, code);
    const std::string printed = refused_with(entry, code.size(), r.from, r.to, 0, 1405);
    EXPECT_NE(printed.find(std::string("cue_timeline_09c50264 at 0x09C50264: ") + r.cue), std::string::npos) << printed;
    EXPECT_NE(printed.find(r.why), std::string::npos) << printed;
    drive(0, entry, 1414);
    EXPECT_EQ(frames, (std::vector<f32>{24, 8, 20, 32, 34, 34, 96, 98, 96}));
  }
  // A list one cue longer than the longest (1004, of 8, given two more): refused the same way.
  std::vector<list> longer = lists;
  ASSERT_EQ(longer[6].codes, std::vector<u16>{1004});
  longer[6].cues.push_back({'t', 150, 0});
  longer[6].cues.push_back({'t', 152, 0});
  const std::vector<u32> longer_code = code_of(longer);
  code_key_test::place_code(entry, longer_code);
  testing::internal::CaptureStderr();
  drive(0, entry, 1414);
  const std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_NE(printed.find("gives motion 1004 10 cues (its first call at 0x"), std::string::npos) << printed;
  EXPECT_NE(printed.find("more than the 9 of its longest list"), std::string::npos) << printed;
  EXPECT_EQ(frames, (std::vector<f32>{24, 8, 20, 32, 34, 34, 96, 98, 96}));
  psp_code_cues_reset();
}

// The equipment entries of cue_timeline_09c4faa0 read from its code with the lists the known rows
// leave out, to its bounds: 17 lists, 24 bank cues, 2 drawn, 1 sound, 28 random-bit and 20 part
// cues, four lists with an equipment entry.
TEST_F(ReadTimelineTest, TheEquipmentEntriesAreReadFromTheOverlaysCode) {
  std::vector<list> lists = {
      {{1405, 1406, 1407}, {{'k', 15, 0}, {'b', 30, 5}, {'r', 32, 0}, {'t', 34, 0}}},
      {{1401, 1402, 1403}, {{'q', 15, 37}, {'b', 30, 5}, {'r', 92, 0}, {'r', 106, 0}, {'t', 78, 0}}},
      {{1413}, {{'p', 24, 35}, {'b', 70, 7}, {'b', 20, 1}, {'s', 8, 61}, {'r', 26, 3}, {'r', 72, 0}, {'t', 26, 0}}},
  };
  const std::vector<std::vector<u16>> rest = {{1408}, {1409, 1410}, {1002}, {1003}, {1004}, {1009}, {1010},
                                              {1404}, {1411}, {1412}, {1414, 1415}, {1416, 1417}, {1422}, {1423}};
  for (u32 i = 0; i < rest.size(); ++i) {
    list l{rest[i], {}};
    const u16 f = static_cast<u16>(100 + 4 * i);
    if (i < 2) l.cues.push_back({'q', 15, 37});  // 1408, 1409 and 1410 open with the equipment entry
    if (rest[i][0] == 1004) l.cues.push_back({'p', 56, 39});
    l.cues.push_back({'b', f, 9});
    if (i < 6) l.cues.push_back({'b', static_cast<u16>(f + 2), 13});
    l.cues.push_back({'r', f, 2});
    if (i < 9) l.cues.push_back({'r', static_cast<u16>(f + 2), 0});
    l.cues.push_back({'t', f, 0});
    if (i < 3) l.cues.push_back({'t', static_cast<u16>(f + 2), 0});
    lists.push_back(l);
  }
  const std::vector<u32> code = code_of(lists);
  const u32 entry = gs::cue_timeline_09c4faa0::address;
  ASSERT_LE(4 * code.size(), gs::cue_timeline_09c50264::address - entry);
  code_key_test::place_code(entry, code);
  psp_code_cues_reset();
  testing::internal::CaptureStderr();
  EXPECT_EQ(code_cue_lists_get(gs::CUE_SITE_4FAA0).list_count, 24u);  // every code with a list, as read
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  check_equipment_entries();
  equipment = 390;
  drive(1, entry, 1409);  // its equipment entry, then a list the known rows leave out
  EXPECT_EQ(frames, (std::vector<f32>{15, 104, 106, 104, 106, 104, 106}));
  equipment = 0;
  drive(1, entry, 1404);
  EXPECT_EQ(frames, (std::vector<f32>{128, 128, 130, 128}));

  // The equipment compared with another value: the code is refused and the known rows play.
  const std::string printed = refused_with(entry, code.size(), code_cues_test::addiu(code_cues_test::AT, 0, 390),
                                           code_cues_test::addiu(code_cues_test::AT, 0, 391), 1, 1404);
  EXPECT_NE(printed.find("cue_timeline_09c4faa0 at 0x09C4FAA0: compares the result of its test at 0x"), std::string::npos)
      << printed;
  EXPECT_NE(printed.find("with 391, where the test is whether it is 390"), std::string::npos) << printed;
  check_equipment_entries();
  psp_code_cues_reset();
}

// The default timeline read from its code, which tests the motion code the driver left in v1: the
// known rows, 1428's bank cue at 40 only while the byte +1550 is below 3, and lists of the test's own
// for the cues the known rows leave out, to its bounds: 33 lists, 48 bank cues, 6 drawn, 2 sound, 52
// random-bit and 38 part cues.
TEST_F(ReadTimelineTest, TheDefaultListsAreReadFromTheOverlaysCode) {
  std::vector<list> lists = {
      {{1431}, {{'b', 6, 1}, {'r', 18, 0}, {'t', 20, 0}}},
      {{1407},
       {{'d', 76, 35, 36, 3, 3}, {'b', 228, 38}, {'b', 8, 4}, {'b', 50, 5}, {'b', 114, 8}, {'b', 190, 1}, {'b', 224, 2},
        {'b', 272, 1}, {'r', 28, 0}, {'r', 110, 3}, {'r', 264, 0}, {'r', 282, 0}, {'t', 28, 0}, {'t', 110, 0},
        {'t', 198, 3}, {'t', 274, 3}}},
      {{1428}, {{'d', 32, 37, 36, 3, 2}, {'b', 4, 5}, {'g', 40, 7}}},
      {{1012, 1013}, {{'d', 12, 36, 35, 2, 2}}},
      {{1406}, {{'d', 48, 37, 36, 3, 2}}},
      {{1410}, {{'d', 24, 35, 36, 4, 4}}},
      {{1411}, {{'d', 6, 35, 36, 3, 1}}},
  };
  // The cues the known rows leave out, list by list, handed out from 39 bank, 2 sound, 47
  // random-bit and 33 part cues.
  const std::vector<std::pair<u16, u32>> left_out = {
      {1428, 6}, {1012, 8}, {1406, 11}, {1410, 3}, {1411, 4}, {1002, 5}, {1003, 4}, {1004, 4}, {1016, 6},
      {1017, 6}, {1018, 3}, {1401, 4}, {1404, 6}, {1405, 1}, {1412, 3}, {1414, 3}, {1415, 9}, {1416, 4},
      {1417, 3}, {1418, 2}, {1419, 2}, {1420, 4}, {1421, 2}, {1422, 4}, {1423, 3}, {1424, 2}, {1425, 2},
      {1426, 3}, {1427, 2}, {1429, 1}, {1430, 1}};
  constexpr s16 BANK_IDS[] = {1, 2, 3, 4, 5, 6, 7, 8, 12, 38}, RANDOM_IDS[] = {0, 1, 3}, PART_IDS[] = {0, 2, 3};
  u32 handed = 0;
  for (const auto& [code, count] : left_out) {
    list* l = nullptr;
    for (list& each : lists) {
      if (each.codes[0] == code) l = &each;
    }
    if (l == nullptr) l = &lists.emplace_back(list{{code}, {}});
    for (u32 k = 0; k < count; ++k, ++handed) {
      const u16 f = static_cast<u16>(100 + 2 * (handed % 90));
      if (handed < 39) l->cues.push_back({'b', f, BANK_IDS[handed % 10]});
      else if (handed < 41) l->cues.push_back({'s', f, static_cast<s16>(handed == 39 ? 61 : 65)});
      else if (handed < 88) l->cues.push_back({'r', f, RANDOM_IDS[handed % 3]});
      else l->cues.push_back({'t', f, PART_IDS[handed % 3]});
    }
  }
  ASSERT_EQ(handed, 121u);
  const std::vector<u32> code = code_of(lists, true);
  const u32 entry = gs::cue_timeline_09c549e4::address;
  ASSERT_LE(4 * code.size(), gs::timeline_shared_epilogue::address - entry);
  code_key_test::place_code(entry, code);
  psp_code_cues_reset();
  testing::internal::CaptureStderr();
  EXPECT_EQ(code_cue_lists_get(gs::CUE_SITE_549E4).list_count, 34u);  // every code, as read
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  // A list the known rows leave out, for a kind from 11 and through the entry that loads the code.
  const std::vector<f32> of_1405 = {240};
  drive(11, 0, 1405);
  EXPECT_EQ(frames, of_1405);
  drive(4, gs::timeline_entry_load_motion::address, 1405);
  EXPECT_EQ(frames, of_1405);
  drive(200, 0, 1407);
  EXPECT_EQ(frames, (std::vector<f32>{76, 228, 8, 50, 114, 190, 224, 272, 28, 110, 264, 282, 28, 110, 198, 274}));
  EXPECT_EQ(picks, (std::vector<std::vector<u32>>{{35, 3, 36, 3}}));
  // 1428's bank cue at 40: with the byte at -1 and -128, not at 3 and 127.
  for (const u8 byte : {0xFF, 0x80, 0x03, 0x7F}) {
    SCOPED_TRACE(byte);
    psp_store_u8(ENTITY + 1550, byte);
    drive(11, 0, 1428);
    std::vector<f32> want = {32, 4};
    if (byte >= 0x80) want.push_back(40);
    for (u32 k = 0; k < 6; ++k) want.push_back(static_cast<f32>(100 + 2 * k));
    EXPECT_EQ(frames, want);
  }
  for (const u32 none : {1005u, 1402u, 1413u}) {
    drive(11, 0, none);
    EXPECT_TRUE(frames.empty()) << none;
  }

  // Each word past the timeline's bounds or its test's form: the code is refused with its line,
  // and the known rows play (a list they leave out says it is not given).
  using namespace code_cues_test;
  struct Refused {
    u32 from, to;
    const char* line;
  };
  const Refused REFUSED[] = {
      {slti(AT, V0, 3), slti(AT, V0, 4), "compares its byte +1550 at 0x"},
      {lb(V0, 1550, S0), lbu(V0, 1550, S0), "where its test reads it as a signed byte"},
      {addiu(A2, ZERO, 12), addiu(A2, ZERO, 9), "a sound none of its cues of that routine has"},
      {addiu(A2, ZERO, 61), addiu(A2, ZERO, 62), "a cue of routine 1 (frame 178, sound 62), a sound none of its cues"},
      {addiu(A1, ZERO, 100), addiu(A1, ZERO, 286), "at a frame none of its lists has"},
      {addiu(AT, ZERO, 1429), addiu(AT, ZERO, 1432), "gives motion 1429 no cues, where it has 1"},
  };
  for (const Refused& r : REFUSED) {
    SCOPED_TRACE(r.line);
    code_key_test::place_code(entry, code);
    const std::string printed = refused_with(entry, code.size(), r.from, r.to, 11, 1405);
    EXPECT_NE(printed.find(std::string("cue_timeline_09c549e4 at 0x09C549E4: ")), std::string::npos) << printed;
    EXPECT_NE(printed.find(r.line), std::string::npos) << printed;
    drive(11, 0, 1431);
    EXPECT_EQ(frames, (std::vector<f32>{6, 18, 20}));
    psp_store_u8(ENTITY + 1550, 0xFF);
    testing::internal::CaptureStderr();  // (the rest of its list is not given: said once)
    drive(11, 0, 1428);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(frames, (std::vector<f32>{32, 4, 40}));
  }
  psp_code_cues_reset();
}

TEST_F(TimelinesTest, AnUnlistedMotionCallsNothing) {
  const u32 TIMELINES[] = {gs::cue_timeline_09c4d794::address, gs::cue_timeline_09c4ea1c::address,
                           gs::cue_timeline_09c53ab0::address, gs::cue_timeline_09c52c4c::address};
  for (const u32 timeline : TIMELINES) {
    drive(0, timeline, 1001);
    EXPECT_TRUE(frames.empty());
    EXPECT_TRUE(picks.empty());
  }
  EXPECT_EQ(draws, 0u);
}

TEST_F(TimelinesTest, TheDefaultTimelineServesHighKindsAndTheLoadingEntry) {
  drive(11, 0, 1431);
  EXPECT_EQ(frames, (std::vector<f32>{6, 18, 20}));
  drive(200, 0, 1431);
  EXPECT_EQ(frames, (std::vector<f32>{6, 18, 20}));
  drive(4, gs::timeline_entry_load_motion::address, 1431);
  EXPECT_EQ(frames, (std::vector<f32>{6, 18, 20}));
  drive(4, gs::timeline_entry_load_motion::address, 1402);
  EXPECT_TRUE(frames.empty());
}

TEST_F(TimelinesTest, EquipmentEntriesOfTheGroupTwoTimeline) { check_equipment_entries(); }

TEST_F(TimelinesTest, GroupFiveChoosesItsCueTableAfreshOnEveryRun) {
  psp_store_u32(0x09CD3890, 0x101);
  psp_store_u32(0x09CD3894, 0x102);
  psp_store_u32(0x09CD3898, 0x103);
  psp_store_u32(0x09CD389C, 0x201);
  psp_store_u32(0x09CD38A0, 0x202);
  psp_store_u32(0x09CD38A4, 0x203);
  struct Case {
    u8 byte5, variant;
    u32 t0;
  };
  const Case CASES[] = {{1, 3, 0x201}, {1, 2, 0x101}, {2, 3, 0x101}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.byte5 * 10 + c.variant);
    psp_store_u8(HEADER + 5, c.byte5);
    psp_store_u8(ENTITY + 1554, c.variant);
    drive(2, gs::cue_timeline_09c52c4c::address, 1413);
    EXPECT_EQ(picks, (std::vector<std::vector<u32>>{{c.t0, 3, c.t0 + 1, 3}}));
  }
}

class CommonTimelineTest : public TimelinesTest {
 protected:
  void common(u32 motion) {
    frames.clear();
    picks.clear();
    requests.clear();
    psp_store_u16(ENTITY + 804, motion);
    reg(R_A0) = ENTITY;
    run(gs::entity_common_cue_timeline::address);
  }
};

TEST_F(CommonTimelineTest, ListsConditionsAndUnlistedCodes) {
  common(1849);
  EXPECT_EQ(frames, (std::vector<f32>{8, 16, 52, 24, 80, 120, 142, 152}));
  common(1);
  EXPECT_TRUE(frames.empty());
  common(890);
  EXPECT_TRUE(frames.empty());
  psp_store_u16(ENTITY + PLAYER_CHARACTER_ITEM_MODEL, 535);
  common(12);
  EXPECT_EQ(picks, (std::vector<std::vector<u32>>{{38, 2, 38, 2}}));
  psp_store_u16(ENTITY + PLAYER_CHARACTER_ITEM_MODEL, 534);
  common(12);
  EXPECT_EQ(picks, (std::vector<std::vector<u32>>{{35, 2, 36, 2}}));
  EXPECT_EQ(frames, (std::vector<f32>{2, 2, 4}));
}

TEST_F(CommonTimelineTest, CodesThirtyFourAndThirtyFiveNeedTheBytePairNotToMatch) {
  u32 pair = 0;
  fake_fn(eb::actor_byte_pair_equals::address, [&] {
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(reg(R_A2), 39u);
    reg(R_V0) = pair;
  });
  pair = 1;
  common(34);
  EXPECT_TRUE(frames.empty());
  common(35);
  EXPECT_TRUE(frames.empty());
  pair = 0x100;  // a zero low byte
  common(34);
  EXPECT_EQ(frames.size(), 6u);
  EXPECT_EQ(calls(eb::actor_byte_pair_equals::address), 3u);
}

TEST_F(CommonTimelineTest, Code413AddsItsStepsByKindAndEquipment) {
  psp_store_u8(ENTITY + 488, 9);
  equipment = 354;
  common(413);
  EXPECT_EQ(frames.size(), 17u);
  psp_store_u8(ENTITY + 488, 8);
  equipment = 353;
  common(413);
  EXPECT_EQ(frames.size(), 12u);
}

TEST_F(CommonTimelineTest, DirectStepsOfCodes1223And250) {
  std::vector<f32> window;
  u32 passes_at = 0;
  fake_fn(eb::animation_frame_window_test::address, [&] {
    window.push_back(guest_regs.f[12]);
    reg(R_V0) = guest_regs.f[12] == static_cast<f32>(passes_at) ? 1 : 0;
  });
  passes_at = 10;
  common(1223);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].bank, 3u);
  EXPECT_EQ(requests[0].id, 55u);
  EXPECT_EQ(requests[0].flags, 0x64u);
  EXPECT_EQ(requests[0].position, ENTITY + 512);
  EXPECT_EQ(requests[0].distance_class, 1u);
  EXPECT_EQ(requests[0].bias, 0u);
  passes_at = 11;
  common(1223);
  EXPECT_TRUE(requests.empty());

  for (u32 i = 0; i < 4; ++i) psp_store_float(0x09CD3880 + 4 * i, 1.0f + static_cast<f32>(i));
  psp_store_u32(ENTITY + 1032, 7);
  passes_at = 224;
  window.clear();
  common(250);
  // 29 plain steps (no frame passes), then 124 and 224, then 98 and 200.
  ASSERT_EQ(window.size(), 33u);
  EXPECT_EQ(std::vector<f32>(window.end() - 4, window.end()), (std::vector<f32>{124, 224, 98, 200}));
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].id, 29u);
  EXPECT_EQ(requests[0].flags, 128u);
  EXPECT_EQ(requests[0].option, 8u);
  EXPECT_EQ(requests[0].distance_class, 2u);
  EXPECT_EQ(requests[0].bias, 0u);
  EXPECT_EQ(requests[0].variant, 0u);
  EXPECT_EQ(requests[0].position & 0xFF000000, 0x09000000u);  // on the stack, not the entity
  const u32 copied = requests[0].position;
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_float(copied + 4 * i), 1.0f + static_cast<f32>(i));
  passes_at = 124;  // 224 is then not tested
  window.clear();
  common(250);
  ASSERT_EQ(window.size(), 32u);
  EXPECT_EQ(std::vector<f32>(window.end() - 3, window.end()), (std::vector<f32>{124, 98, 200}));
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].id, 29u);
  passes_at = 98;
  window.clear();
  common(250);
  EXPECT_EQ(std::vector<f32>(window.end() - 3, window.end()), (std::vector<f32>{124, 224, 98}));
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].id, 22u);
  EXPECT_EQ(requests[0].flags, 0x64u);
  EXPECT_EQ(requests[0].distance_class, 7u);
  EXPECT_EQ(requests[0].bias, 0xB1A5u);
  EXPECT_EQ(requests[0].position, copied);
}

}  // namespace
