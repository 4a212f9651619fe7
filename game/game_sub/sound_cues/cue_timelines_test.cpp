// The sound-cue timelines: which cues a motion's list asks for, in which order, with which picks
// and tests, that every run leaves through the driver's shared return, and the lists read from a
// timeline's code where the known rows leave them out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "game/game_sub/sound_cues/cue_timeline_engine.h"
#include "game/game_sub/sound_cues/cue_timeline_sites.h"
#include "game/game_sub/sound_cues/sound_cues_test_fixture.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/player_character.h"
#include "host/core/code_cues_test_support.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

constexpr u32 HEADER = 0x08C70000;

// The chain of the motion code's tests (code, its list) as a compiler writes it, each test loading
// the next code in its delay slot: the index of each test's branch, left for the caller to aim.
std::vector<u32> code_test_chain(std::vector<u32>& c, const std::vector<std::pair<u16, u32>>& tests) {
  using namespace code_cues_test;
  c.push_back(addiu(AT, ZERO, tests[0].first));
  std::vector<u32> branches;
  for (u32 t = 0; t < tests.size(); ++t) {
    branches.push_back(static_cast<u32>(c.size()));
    c.push_back(0);
    c.push_back(t + 1 < tests.size() ? addiu(AT, ZERO, tests[t + 1].first) : nop());
  }
  return branches;
}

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
                // g a drawn bank of `id` by w1 or `alt` by w2; A, B, E, J the byte choices below; L a
                // bank only while the entity's byte +1550, signed, is below 3; o a bank cue of voice
                // option `alt`; G a drawn bank of cue-table words `id` and `alt`, T a bank cue of word
                // `id`; N the network choice below; c a class-19 cue; Y a choice by whether the
                // equipment value is `id`, its other way after E, both joined at J
    u16 frame;
    s16 id;
    s16 alt = 0;  // a draw's second id and the weights, where w1 is not 0
    u8 w1 = 0, w2 = 0;
    bool any_frame = false;  // a draw whose frame the game does not fix
  };
  // A draw of `a` by `wa` or `b` by `wb` for the bank cue at `frame`, and one whose frame the game
  // does not fix.
  static cue draw(s16 a, u8 wa, s16 b, u8 wb, u16 frame) { return {'p', frame, a, b, wa, wb}; }
  static cue draw_anywhere(s16 a, u8 wa, s16 b, u8 wb, u16 frame) {
    cue q = draw(a, wa, b, wb, frame);
    q.any_frame = true;
    return q;
  }
  // A drawn cue's draw, as the pick is handed it: its id and weight, then the other id and weight
  // (p: the next id, weights 4 and 4; h: 2 and 2).
  static std::vector<u32> draw_of(const cue& q) {
    const u32 weight = q.kind == 'h' ? 2 : 4;
    if (q.w1 != 0) return {static_cast<u32>(q.id), q.w1, static_cast<u32>(q.alt), q.w2};
    return {static_cast<u32>(q.id), weight, static_cast<u32>(q.id + 1), weight};
  }
  struct list {
    std::vector<u16> codes;
    std::vector<cue> cues;
  };
  // `head`: the code before the motion code's tests; `key_in_v1`: the code tests the motion code
  // the driver left in v1 and reads none itself.
  static u32 routine_of(char kind) {
    if (kind == 's') return gs::cue_sound_at_frame::address;
    if (kind == 'r') return gs::cue_random_sound_at_frame::address;
    if (kind == 't') return gs::cue_part_sound_at_frame::address;
    if (kind == 'c') return gs::cue_bank_sound_at_frame_c::address;
    return gs::cue_bank_sound_at_frame::address;
  }
  // Follows a choice by the equipment value: whether `q` is a cue made on the way taken, where the
  // test `holds` or not.
  static bool made(const cue& q, bool holds, bool& way) {
    if (q.kind == 'Y') {
      way = holds;
    } else if (q.kind == 'E') {
      way = !way;
    } else if (q.kind == 'J') {
      way = true;
    } else {
      return way;
    }
    return false;
  }
  static std::vector<u32> code_of(const std::vector<list>& lists, const std::vector<u32>& head = {},
                                  bool key_in_v1 = false) {
    using namespace code_cues_test;
    const auto routine = routine_of;
    std::vector<std::pair<u16, u32>> tests;  // code, the list's index
    for (u32 k = 0; k < lists.size(); ++k) {
      for (const u16 code : lists[k].codes) tests.push_back({code, k});
    }
    std::vector<u32> c = head;
    if (!key_in_v1) c.push_back(lhu(V0, 804, S0));
    std::vector<u32> branches = code_test_chain(c, tests);
    const u32 epilogue = gs::timeline_shared_epilogue::address;
    c.push_back(j(epilogue));
    c.push_back(nop());
    std::vector<u32> starts;
    for (const list& l : lists) {
      // (as tight as the default timeline's code: a list begins in the delay slot of the jump before)
      if (key_in_v1) c.pop_back();
      starts.push_back(static_cast<u32>(c.size()));
      std::vector<u32> to_other;  // the branches of a byte choice to its other way
      u32 to_join = 0;
      for (const cue& q : l.cues) {
        if (q.kind == 'A' || q.kind == 'B') {
          // A: the cue list's byte +5 is 2; B: that, and the entity's byte +1554 is 3.
          for (u32 w : {lw(V0, 2036, S0), lbu(V0, 5, V0), addiu(AT, ZERO, 2), bne(V0, AT, 0), nop()}) c.push_back(w);
          to_other = {static_cast<u32>(c.size()) - 2};
          if (q.kind == 'B') {
            for (u32 w : {lbu(V1, 1554, S0), addiu(AT, ZERO, 3), bne(V1, AT, 0), nop()}) c.push_back(w);
            to_other.push_back(static_cast<u32>(c.size()) - 2);
          }
          continue;
        }
        if (q.kind == 'Y') {
          to_other = {put_test(c, {eb::player_weapon_value_get::address, static_cast<u32>(q.id), true})};
          continue;
        }
        if (q.kind == 'E') {  // the other way of the choice
          to_join = static_cast<u32>(c.size());
          c.push_back(b(0));
          c.push_back(nop());
          for (const u32 at : to_other) aim(c, at, static_cast<u32>(c.size()));
          to_other.clear();
          continue;
        }
        if (q.kind == 'J') {  // (a choice without an other way skips to here)
          if (to_join != 0) aim(c, to_join, static_cast<u32>(c.size()));
          for (const u32 at : to_other) aim(c, at, static_cast<u32>(c.size()));
          to_other.clear();
          to_join = 0;
          continue;
        }
        if (q.kind == 'g') {
          // (the SoundManager word the pick does not read is left out: the lists fill the span)
          for (u32 w : {addiu(A1, ZERO, static_cast<u32>(q.id)), addiu(A2, ZERO, q.w1), addiu(A3, ZERO, static_cast<u32>(q.alt)),
                        jal(game::eboot::random_pick_two_weighted::address), addiu(T0, ZERO, q.w2), addu(A2, V0, ZERO),
                        addiu(A1, ZERO, q.frame), addu(A3, ZERO, ZERO), jal(routine('b')), addu(A0, S0, ZERO)}) {
            c.push_back(w);
          }
          continue;
        }
        if (q.kind == 'G') {  // the table chosen into s1
          for (u32 w : {lw(A1, 4 * static_cast<u32>(q.id), S1), addiu(A2, ZERO, q.w1), lw(A3, 4 * static_cast<u32>(q.alt), S1),
                        jal(game::eboot::random_pick_two_weighted::address), addiu(T0, ZERO, q.w2), addu(A2, V0, ZERO),
                        addiu(A1, ZERO, q.frame), addu(A3, ZERO, ZERO), jal(routine('b')), addu(A0, S0, ZERO)}) {
            c.push_back(w);
          }
          continue;
        }
        if (q.kind == 'N') {
          // The WorkArea's network bit (its word +0xF7A57C): clear, sound 63, else 63 or 154 by the
          // draw flags' low bits against the local slot.
          for (u32 w : {lui(V0, 0x08A6), lw(V0, 0x31A0, V0), lui(AT, 0xF7), addu(V0, V0, AT), lw(V0, 0xA57C - 0x10000, V0),
                        andi(V0, V0, 1), beq(V0, ZERO, 10), addiu(A2, ZERO, 63), jal(eb::object_sound_flags::address),
                        addu(A0, S0, ZERO), lui(V1, 0x089D), lw(V1, 0xC438 - 0x10000, V1), lbu(V1, 40, V1),
                        andi(V0, V0, 15), bne(V0, V1, 2), addiu(A2, ZERO, 154), addiu(A2, ZERO, 63),
                        addiu(A1, ZERO, 32), jal(routine('s')), addu(A0, S0, ZERO)}) {
            c.push_back(w);
          }
          continue;
        }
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
        if (q.kind == 'L') {
          for (u32 w : {lb(V0, 1550, S0), slti(AT, V0, 3)}) c.push_back(w);
          skip = static_cast<u32>(c.size());
          c.push_back(beq(AT, ZERO, 0));
          c.push_back(addiu(A2, ZERO, static_cast<u32>(q.id)));  // the id in the delay slot, on both ways
        }
        const bool drawn = q.kind == 'p' || q.kind == 'h';
        if (drawn) {
          const std::vector<u32> d = draw_of(q);
          for (u32 w : {lui(A0, 0x08A6), lw(A0, 0x2D8C, A0), addiu(A1, ZERO, d[0]), addiu(A2, ZERO, d[1]),
                        addiu(A3, ZERO, d[2]), jal(game::eboot::random_pick_two_weighted::address),
                        addiu(T0, ZERO, d[3]), addu(A2, V0, ZERO)}) {
            c.push_back(w);
          }
        } else if (q.kind == 'T') {
          c.push_back(lw(A2, 4 * static_cast<u32>(q.id), S1));
        } else if (q.kind != 'L') {
          c.push_back(addiu(A2, ZERO, static_cast<u32>(q.id)));
        }
        c.push_back(addiu(A1, ZERO, q.frame));
        if (q.kind == 'o') c.push_back(addiu(A3, ZERO, static_cast<u32>(q.alt)));
        if (q.kind == 'b' || q.kind == 'L' || q.kind == 'T' || drawn) c.push_back(addu(A3, ZERO, ZERO));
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
  struct Refused {
    u32 from, to;
    const char* why;
  };
  // Each fault of `words` seeded into `code` at `entry`, and the code of each list in `faulty`,
  // refused with its line naming `timeline` (a run of kind `kind` on `unknown`, whose list the
  // known rows do not give), while `known` plays the `played` frames of its known rows.
  using faulty_code = std::vector<std::pair<std::vector<u32>, std::string>>;
  void expect_refused(u32 entry, const std::string& timeline, const std::vector<u32>& code,
                      const std::vector<Refused>& words, const faulty_code& faulty, u32 unknown, u32 known,
                      const std::vector<f32>& played, u32 kind = 0) {
    std::vector<std::pair<std::vector<u32>, Refused>> faults;
    for (const Refused& r : words) faults.push_back({code, r});
    for (const auto& [bad, why] : faulty) faults.push_back({bad, {0, 0, why.c_str()}});
    for (u32 k = 0; k < faults.size(); ++k) {
      const auto& [placed, r] = faults[k];
      SCOPED_TRACE(testing::Message() << "fault " << k << ": " << r.why);
      code_key_test::place_code(entry, placed);
      const std::string printed = refused_with(entry, placed.size(), r.from, r.to, kind, unknown);
      EXPECT_NE(printed.find(timeline + ": "), std::string::npos) << printed;
      EXPECT_NE(printed.find(r.why), std::string::npos) << printed;
      drive(kind, entry, known);
      EXPECT_EQ(frames, played);
    }
  }
  struct draw_fault {
    std::string what;
    std::vector<list> lists;
    std::string why;  // a part of the line that refuses it
  };
  // Each draw of `lists` seeded in turn with ids 99 and 98 of weights 8 and 8, its second weight
  // another, its frame another where the game fixes it, and its ids swapped where they differ; and
  // the first draw of a list the known rows leave out traded for a bank cue of another such list
  // that draws none. A draw of a list whose known rows give it (`known`, by the list's index) is
  // refused as those rows have it, any other as its motion's draws have it.
  static std::vector<draw_fault> draw_faults(const std::vector<list>& lists, const std::function<bool(u32)>& known) {
    const std::string not_its = ", a draw its motion does not make";
    const auto is_draw = [](const cue& q) { return q.kind == 'p' || q.kind == 'h' || q.kind == 'g' || q.kind == 'G'; };
    std::vector<draw_fault> out;
    for (u32 l = 0; l < lists.size(); ++l) {
      for (u32 c = 0; c < lists[l].cues.size(); ++c) {
        cue q = lists[l].cues[c];
        if (!is_draw(q)) continue;
        if (q.w1 == 0) q = {q.kind, q.frame, q.id, static_cast<s16>(q.id + 1), static_cast<u8>(q.kind == 'h' ? 2 : 4),
                            static_cast<u8>(q.kind == 'h' ? 2 : 4)};  // (its draw spelt out)
        const std::string at = " of the draw at frame " + std::to_string(q.frame) + " of motion " +
                               std::to_string(lists[l].codes[0]);
        const auto seeded = [&](const std::string& what, auto change, const std::string& why) {
          out.push_back({what + at, lists, known(l) ? ", where it is a drawn cue" : why});
          cue& d = out.back().lists[l].cues[c];
          d = q;
          change(d);
        };
        seeded("ids 99 and 98 by 8 and 8", [](cue& d) {
          d = {d.kind == 'G' ? 'g' : d.kind, d.frame, 99, 98, 8, 8};
        }, ", a draw none of its drawn cues makes");
        seeded("another second weight", [](cue& d) { d.w2 = static_cast<u8>(d.w2 == 1 ? 2 : d.w2 - 1); }, not_its);
        if (!q.any_frame) {
          seeded("another frame", [](cue& d) { d.frame = static_cast<u16>(d.frame >= 4 ? d.frame - 2 : d.frame + 2); },
                 not_its);
        }
        if (q.id != q.alt) seeded("the ids swapped", [](cue& d) { std::swap(d.id, d.alt); }, not_its);
      }
    }
    // (the first draw of a list left out, and the first list left out that draws none and has a bank cue)
    u32 from = 0, to = 0;
    bool drawn = false, banked = false;
    for (u32 l = 0; l < lists.size(); ++l) {
      const auto& cues = lists[l].cues;
      const bool draws = std::any_of(cues.begin(), cues.end(), is_draw);
      if (known(l)) continue;
      if (draws && !drawn) from = l, drawn = true;
      if (!draws && !banked && std::any_of(cues.begin(), cues.end(), [](const cue& q) { return q.kind == 'b'; })) {
        to = l, banked = true;
      }
    }
    if (drawn && banked) {
      out.push_back({"the draw of motion " + std::to_string(lists[from].codes[0]) + " traded to motion " +
                         std::to_string(lists[to].codes[0]),
                     lists, from < to ? "makes no draw of " : not_its});
      auto& a = out.back().lists[from].cues;
      auto& b = out.back().lists[to].cues;
      std::swap(*std::find_if(a.begin(), a.end(), is_draw),
                *std::find_if(b.begin(), b.end(), [](const cue& q) { return q.kind == 'b'; }));
    }
    return out;
  }
  // The first bank cue of a list the known rows leave out handing the voice option 5, where the
  // timeline's bank cues hand 0 but those of its own option (the `o` cues of `lists`).
  static draw_fault option_fault(const std::vector<list>& lists, const std::function<bool(u32)>& known) {
    u32 optioned = 0;
    for (const list& l : lists) {
      optioned += static_cast<u32>(std::count_if(l.cues.begin(), l.cues.end(), [](const cue& q) { return q.kind == 'o'; }));
    }
    char routine[16];
    std::snprintf(routine, sizeof routine, "0x%08X", gs::cue_bank_sound_at_frame::address);
    draw_fault f{"a bank cue given the voice option 5", lists,
                 "gives " + std::to_string(optioned + 1) + " cues of " + routine + " with a voice option, where it has " +
                     std::to_string(optioned)};
    for (u32 l = 0; l < f.lists.size(); ++l) {
      if (known(l)) continue;
      for (cue& q : f.lists[l].cues) {
        if (q.kind != 'b') continue;
        q = {'o', q.frame, q.id, 5};
        return f;
      }
    }
    ADD_FAILURE() << "no bank cue in a list the known rows leave out";
    return f;
  }
  // The code of each of draw_faults(`lists`, `known`) and of its option_fault, with what refuses
  // it, added to `faulty` (code_of's `head` and `key_in_v1`).
  static void add_draw_codes(faulty_code& faulty, const std::vector<list>& lists, const std::function<bool(u32)>& known,
                              const std::vector<u32>& head = {}, bool key_in_v1 = false) {
    std::vector<draw_fault> faults = draw_faults(lists, known);
    faults.push_back(option_fault(lists, known));
    for (const draw_fault& f : faults) faulty.push_back({code_of(f.lists, head, key_in_v1), f.why});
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
    if (i < 3) l.cues.push_back({'r', static_cast<u16>(i == 0 ? 180 : f + 2), 0});  // 180: the last frame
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
  // The even frames next past its first and its last (an odd one is refused as odd): the same.
  using code_cues_test::A1;
  using code_cues_test::addiu;
  for (const u32 to : {182u, 0u}) {
    SCOPED_TRACE(to);
    code_key_test::place_code(entry, code);
    const std::string line = refused_with(entry, code.size(), addiu(A1, 0, 180), addiu(A1, 0, to), 0, 1405);
    EXPECT_NE(line.find("cue_timeline_09c4d794 at 0x09C4D794: makes cue "), std::string::npos) << line;
    EXPECT_NE(line.find("(frame " + std::to_string(to) + ", sound 0), at a frame none of its lists has"), std::string::npos)
        << line;
    drive(0, entry, 1413);
    EXPECT_EQ(frames, (std::vector<f32>{24, 4, 12, 8}));
  }
  // A bank id next past its ids 1 to 9, and a list one cue longer than its longest (1002's, of 5,
  // given the last cue of six later lists, the code as long as it was): the same.
  std::vector<list> longer = lists;
  ASSERT_EQ(longer[4].codes, std::vector<u16>{1002});
  for (u32 k = 7; k < 13; ++k) {
    ASSERT_GE(longer[k].cues.size(), 2u);
    longer[4].cues.push_back(longer[k].cues.back());
    longer[k].cues.pop_back();
  }
  // And each fault of its draw (1413's, of its known rows).
  faulty_code faulty = {{code_of(longer), "), more than the 10 of its longest list"}};
  add_draw_codes(faulty, lists, [](u32 l) { return l < 4; });
  expect_refused(entry, "cue_timeline_09c4d794 at 0x09C4D794", code,
                 {{addiu(code_cues_test::A2, 0, 9), addiu(code_cues_test::A2, 0, 10),
                   " a cue (frame 100, sound 10, joint 0), a sound none of its cues of that routine has"}},
                 faulty, 1405, 1413, {24, 4, 12, 8});
  psp_code_cues_reset();
}

// A timeline whose motion code is its only test, read from code of the test's own: its known lists,
// and for each code the known rows leave out a list of the size the game's has, opening with its
// draw where it has one, its other cues dealt in turn from the counts that the bounds leave.
class PlainTimelineTest : public ReadTimelineTest {
 protected:
  struct left_out {
    std::vector<u16> codes;
    u32 size;
    std::vector<cue> draws = {};  // the list opens with them
  };
  struct deal {
    char kind;
    u32 count;
    std::vector<s16> ids;  // taken in turn
  };
  struct timeline {
    const char* name;
    u32 entry, end;
    const code_cue_site& site;
    u16 first_frame, last_frame;
    std::vector<list> lists;  // the known lists first
    u32 known;                // how many of them
    bool even = false;        // its frames even ones
  };
  // The left-out lists dealt: the first dealt cue at the last frame, the next at the first, the
  // rest between.
  static void deal_left_out(timeline& t, const std::vector<left_out>& out, const std::vector<deal>& deals) {
    std::vector<cue> rest;
    for (const deal& d : deals) {
      for (u32 i = 0; i < d.count; ++i) rest.push_back({d.kind, 0, d.ids[i % d.ids.size()]});
    }
    const u32 step = t.even ? 2 : 1, between = (t.last_frame - t.first_frame) / step - 1;
    for (u32 i = 0; i < rest.size(); ++i) {
      const u32 frame = i == 0 ? t.last_frame : i == 1 ? t.first_frame : t.first_frame + step * (1 + 3 * i % between);
      rest[i].frame = static_cast<u16>(frame);
    }
    size_t next = 0;
    for (const left_out& o : out) {
      list l{o.codes, {}};
      l.cues.insert(l.cues.end(), o.draws.begin(), o.draws.end());
      while (l.cues.size() < o.size && next < rest.size()) l.cues.push_back(rest[next++]);
      EXPECT_EQ(l.cues.size(), o.size);
      t.lists.push_back(l);
    }
    EXPECT_EQ(next, rest.size());
  }
  // The code of `lists` placed at the timeline's entry and read anew: what the reading printed.
  std::string placed(const timeline& t, const std::vector<list>& lists) {
    const std::vector<u32> code = code_of(lists);
    EXPECT_LE(4 * code.size(), t.end - t.entry);
    code_key_test::place_code(t.entry, code);
    psp_code_cues_reset();
    testing::internal::CaptureStderr();
    code_cue_lists_get(t.site);
    return testing::internal::GetCapturedStderr();
  }
  // Each code of `lists` run: the frames of its list asked in its order, its draws made.
  void plays(const timeline& t, const std::vector<list>& lists) {
    for (const list& l : lists) {
      std::vector<f32> want;
      std::vector<std::vector<u32>> draws;
      bool way = true;
      for (const cue& q : l.cues) {
        if (!made(q, equipment == static_cast<u32>(q.id), way)) continue;
        want.push_back(q.frame);
        if (q.kind == 'p' || q.kind == 'h') draws.push_back(draw_of(q));
      }
      for (const u16 code : l.codes) {
        drive(0, t.entry, code);
        EXPECT_EQ(frames, want) << code;
        EXPECT_EQ(picks, draws) << code;
      }
    }
  }
  // The lists the reader tells apart (an empty one runs as no list does).
  static u32 lists_read(const std::vector<list>& lists) {
    return static_cast<u32>(std::count_if(lists.begin(), lists.end(), [](const list& l) { return !l.cues.empty(); }));
  }
  static u32 count_of(const std::vector<list>& lists, char kind) {
    u32 n = 0;
    for (const list& l : lists) {
      bool way = true;  // (the cues made where no test holds)
      for (const cue& q : l.cues) n += made(q, false, way) && q.kind == kind ? 1 : 0;
    }
    return n;
  }
  struct fault {
    std::string what;
    std::vector<list> lists;
    std::string printed, why;  // parts of the line
  };
  // Read as it is with nothing printed and every code played.
  void reads_back(const timeline& t) {
    EXPECT_EQ(placed(t, t.lists), "");
    u32 codes = 0;
    for (const list& l : t.lists) codes += l.cues.empty() ? 0 : static_cast<u32>(l.codes.size());
    EXPECT_EQ(code_cue_lists_get(t.site).list_count, codes);  // every code with cues, as read
    plays(t, t.lists);
    for (const u32 none : {0u, 1001u}) {
      drive(0, t.entry, none);
      EXPECT_TRUE(frames.empty()) << none;
      EXPECT_TRUE(picks.empty()) << none;
    }
  }
  // Each fault placed in turn refused with its line, the known lists playing their known rows and
  // the first left-out one nothing.
  void expect_faults(const timeline& t, const std::vector<fault>& faults) {
    const std::string prefix = std::string("skql: ") + t.name + " at ";
    const std::vector<list> known(t.lists.begin(), t.lists.begin() + t.known);
    for (const fault& f : faults) {
      SCOPED_TRACE(f.what);
      const std::string printed = placed(t, f.lists);
      EXPECT_EQ(printed.find(prefix), 0u) << printed;
      EXPECT_NE(printed.find(f.printed), std::string::npos) << printed;
      EXPECT_NE(printed.find(f.why), std::string::npos) << printed;
      EXPECT_NE(printed.find("; it plays the cues known of it"), std::string::npos) << printed;
      plays(t, known);
      drive(0, t.entry, t.lists[t.known].codes[0]);
      EXPECT_TRUE(frames.empty());
    }
    psp_code_cues_reset();
  }
  // Read as it is with nothing printed and every code played; then each fault seeded in turn is
  // refused with its line, the known lists playing their known rows and the left-out ones nothing.
  // `bad` holds ids past the bounds for each kind of cue (p: a draw of the id and the next).
  void reads_and_refuses(const timeline& t, const std::vector<std::pair<char, s16>>& bad) {
    reads_back(t);
    std::vector<fault> faults;
    // A fault seeded in the first cue of `kind` of the left-out lists.
    const auto seeded = [&](const std::string& what, char kind, auto change, std::string why) {
      for (u32 l = t.known; l < t.lists.size(); ++l) {
        for (u32 c = 0; c < t.lists[l].cues.size(); ++c) {
          if (t.lists[l].cues[c].kind != kind) continue;
          fault f{what, t.lists,
                  "makes cue " + std::to_string(c + 1) + " of motion " + std::to_string(t.lists[l].codes[0]) + " at 0x",
                  std::move(why)};
          change(f.lists[l], f.lists[l].cues[c]);
          faults.push_back(std::move(f));
          return;
        }
      }
      ADD_FAILURE() << "no cue of kind " << kind;
    };
    for (const auto& [kind, id] : bad) {
      seeded(std::string("an id past the bounds, of kind ") + kind, kind, [id](list&, cue& q) {
               q.id = id;
               q.alt = static_cast<s16>(id + 1);  // (a draw of the id and the next)
             },
             kind == 'p' ? ", a draw none of its drawn cues makes" : ", a sound none of its cues of that routine has");
    }
    const u16 past = static_cast<u16>(t.last_frame + 1), before = static_cast<u16>(t.first_frame - 1);
    seeded("a frame past the last", 'b', [past](list&, cue& q) { q.frame = past; },
           ", at a frame none of its lists has");
    seeded("a frame before the first", 'b', [before](list&, cue& q) { q.frame = before; },
           ", at a frame none of its lists has");
    const list& first = t.lists[t.known];
    const std::string motion = "gives motion " + std::to_string(first.codes[0]);
    faults.push_back({"a list one cue longer", t.lists, motion + " " + std::to_string(first.cues.size() + 1) + " cues",
                      ", where it has " + std::to_string(first.cues.size())});
    {
      // The code kept to the game's length: a cue of the same routine taken from a later list.
      std::vector<list>& l = faults.back().lists;
      l[t.known].cues.push_back(first.cues[0]);
      bool taken = false;
      for (u32 k = static_cast<u32>(l.size()) - 1; k > t.known && !taken; --k) {
        for (u32 c = 0; c < l[k].cues.size() && l[k].cues.size() > 1 && !taken; ++c) {
          if (l[k].cues[c].kind != first.cues[0].kind) continue;
          l[k].cues.erase(l[k].cues.begin() + c);
          taken = true;
        }
      }
      EXPECT_TRUE(taken);
    }
    faults.push_back({"a motion code compared that it does not list", t.lists, motion + " no cues",
                      ", where it has " + std::to_string(first.cues.size())});
    faults.back().lists[t.known].codes[0] = 1001;
    const u32 random = count_of(t.lists, 'r'), drawn = count_of(t.lists, 'p') + count_of(t.lists, 'h');
    char routine[16];
    std::snprintf(routine, sizeof routine, "0x%08X", gs::cue_random_sound_at_frame::address);
    seeded("a part cue made a random-bit one", 't', [](list&, cue& q) { q.kind = 'r'; },
           "gives " + std::to_string(random + 1) + " cues of " + routine + ", where it has " + std::to_string(random));
    faults.back().printed = "";
    seeded("a draw made a bank cue", 'p', [](list&, cue& q) { q = {'b', q.frame, 1}; },
           "gives " + std::to_string(drawn - 1) + " drawn cues, where it has " + std::to_string(drawn));
    faults.back().printed = "";
    // Two left-out lists of one size made one: a list fewer.
    for (u32 a = t.known; a < t.lists.size() && faults.back().what != "two lists made one"; ++a) {
      for (u32 b = a + 1; b < t.lists.size(); ++b) {
        if (t.lists[a].cues.size() != t.lists[b].cues.size()) continue;
        faults.push_back({"two lists made one", t.lists, "",
                          "gives " + std::to_string(lists_read(t.lists) - 1) + " lists, where it has " +
                              std::to_string(lists_read(t.lists))});
        std::vector<list>& l = faults.back().lists;
        l[a].codes.insert(l[a].codes.end(), l[b].codes.begin(), l[b].codes.end());
        l.erase(l.begin() + b);
        break;
      }
    }
    ASSERT_EQ(faults.back().what, "two lists made one");
    add_draw_faults(t, faults);
    expect_faults(t, faults);
  }
  // The faults of each draw of the timeline's lists (draw_faults), its known lists those first, and
  // its option_fault.
  static void add_draw_faults(const timeline& t, std::vector<fault>& faults) {
    const auto known = [&t](u32 l) { return l < t.known; };
    std::vector<draw_fault> seeded = draw_faults(t.lists, known);
    seeded.push_back(option_fault(t.lists, known));
    for (draw_fault& f : seeded) faults.push_back({std::move(f.what), std::move(f.lists), "", std::move(f.why)});
  }
  // For a timeline whose known rows leave the left-out lists open (of any size, `most` at the
  // longest), each fault seeded in the left-out lists' code: a frame one step past either end, an
  // id outside each kind's set (`bad`, made of a part cue), each kind's count one off, a draw
  // fewer, a list fewer, a list one cue too long, and `unlisted` given a list.
  std::vector<fault> bounds_faults(const timeline& t, const std::vector<std::pair<char, s16>>& bad, u32 most,
                                   u16 unlisted) {
    std::vector<fault> faults;
    // A fault seeded at the first cue of `kind` in a left-out list of two cues at the least.
    const auto seeded = [&](const std::string& what, char kind, auto change, std::string why) {
      for (u32 l = t.known; l < t.lists.size(); ++l) {
        for (u32 c = 0; c < t.lists[l].cues.size() && t.lists[l].cues.size() > 1; ++c) {
          if (t.lists[l].cues[c].kind != kind) continue;
          faults.push_back({what, t.lists, "", std::move(why)});
          change(faults.back().lists[l], c);
          return;
        }
      }
      ADD_FAILURE() << "no cue of kind " << kind;
    };
    const u16 step = t.even ? 2 : 1;
    for (const u16 frame : {static_cast<u16>(t.last_frame + step), static_cast<u16>(t.first_frame - step)}) {
      seeded("a frame " + std::to_string(frame), 'b', [frame](list& l, u32 c) { l.cues[c].frame = frame; },
             "(frame " + std::to_string(frame) + ", sound ");
      faults.back().printed = ", at a frame none of its lists has";
    }
    for (const auto& [kind, id] : bad) {
      seeded(std::string("an id outside the set, of kind ") + kind + " " + std::to_string(id), 't',
             [kind, id](list& l, u32 c) { l.cues[c] = {kind, l.cues[c].frame, id}; },
             ", a sound none of its cues of that routine has");
    }
    char routine[16];
    const auto counted = [&](char kind, s32 off) {
      std::snprintf(routine, sizeof routine, "0x%08X", routine_of(kind));
      const u32 n = count_of(t.lists, kind);
      return "gives " + std::to_string(n + off) + " cues of " + routine + ", where it has " + std::to_string(n);
    };
    const auto drop = [](list& l, u32 c) { l.cues.erase(l.cues.begin() + c); };
    for (const char kind : {'b', 'r', 't', 'c'}) {
      if (count_of(t.lists, kind) != 0) seeded(std::string("a cue dropped, of kind ") + kind, kind, drop, counted(kind, -1));
    }
    seeded("a part cue made a sound cue", 't', [](list& l, u32 c) { l.cues[c] = {'s', l.cues[c].frame, 63}; },
           counted('s', 1));
    const u32 drawn = count_of(t.lists, 'p');
    seeded("a draw dropped", 'p', drop,
           "gives " + std::to_string(drawn - 1) + " drawn cues, where it has " + std::to_string(drawn));
    faults.push_back({"two lists made one", t.lists, "",
                      "gives " + std::to_string(lists_read(t.lists) - 1) + " lists, where it has " +
                          std::to_string(lists_read(t.lists))});
    {
      std::vector<list>& l = faults.back().lists;
      l[t.known].codes.insert(l[t.known].codes.end(), l[t.known + 1].codes.begin(), l[t.known + 1].codes.end());
      l.erase(l.begin() + t.known + 1);
    }
    const list& first = t.lists[t.known];
    faults.push_back({"a list one cue too long", t.lists, "gives motion " + std::to_string(first.codes[0]) + " " +
                                                              std::to_string(most + 1) + " cues",
                      "), more than the " + std::to_string(most) + " of its longest list"});
    {
      // (the code kept to the timeline's length: the cues taken from the later lists)
      std::vector<list>& l = faults.back().lists;
      for (u32 k = static_cast<u32>(l.size()) - 1; k > t.known && l[t.known].cues.size() < most + 1; --k) {
        while (l[k].cues.size() > 1 && l[k].cues.back().kind != 'J' && l[t.known].cues.size() < most + 1) {
          l[t.known].cues.push_back(l[k].cues.back());
          l[k].cues.pop_back();
        }
      }
      EXPECT_EQ(l[t.known].cues.size(), most + 1);
    }
    faults.push_back({"a code given a list", t.lists, "gives motion " + std::to_string(unlisted) + " cues (its first call at 0x",
                      "), where it has none"});
    faults.back().lists[t.known].codes.push_back(unlisted);
    faults.back().lists[t.known].cues.pop_back();  // (the code kept to the timeline's length)
    add_draw_faults(t, faults);
    return faults;
  }
};

// cue_timeline_09c50264 read from its code: the known lists, an empty list (1401 to 1403) that
// runs as no list does, and lists of the test's own for the codes the known rows leave out, each
// of its size, to the timeline's bounds: 19 lists, 30 bank cues, 5 drawn, 6 sound, 27 random-bit
// and 30 part cues, frames 2 to 194.
TEST_F(PlainTimelineTest, TheGroupThreeListsAreReadFromTheOverlaysCode) {
  timeline t{"cue_timeline_09c50264", gs::cue_timeline_09c50264::address, gs::cue_timeline_09c50b6c::address,
             gs::CUE_SITE_50264, 2, 194,
             {{{1414},
               {{'h', 24, 35}, {'t', 8, 3}, {'s', 20, 63}, {'r', 32, 3}, {'t', 34, 4}, {'t', 34, 0}, {'r', 96, 0},
                {'t', 98, 0}, {'b', 96, 7}}},
              {{1404},
               {{'r', 28, 0}, {'t', 30, 0}, {'r', 194, 0}, {'t', 194, 0}, {'b', 46, 5}, {'s', 72, 74}, {'b', 100, 6},
                {'b', 130, 4}}},
              {{1418, 1419, 1420}, {{'b', 2, 7}, {'b', 14, 8}}},
              {{1401, 1402, 1403}, {}}},
             4};
  // (the game's draws of the lists left out, at frames it does not fix)
  const cue eighths = draw_anywhere(39, 1, 40, 1, 40), quarters = draw_anywhere(35, 2, 36, 2, 40);
  deal_left_out(t,
                {{{1002}, 5},
                 {{1003}, 6},
                 {{1004}, 5, {eighths}},
                 {{1005}, 6},
                 {{1006}, 7},
                 {{1009}, 9, {eighths}},
                 {{1010}, 6},
                 {{1011}, 3},
                 {{1012}, 3},
                 {{1013}, 3},
                 {{1014}, 6, {quarters}},
                 {{1405, 1406, 1407}, 5},
                 {{1408, 1409, 1410}, 2},
                 {{1411}, 4},
                 {{1413}, 6, {quarters}},
                 {{1415, 1416, 1417}, 3}},
                {{'b', 24, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15, 17}}, {'s', 4, {62, 63, 67, 74}},
                 {'r', 23, {0, 1, 2, 3}}, {'t', 24, {0, 3, 4}}});
  // (among its faults 1002 given a cue of a later list: 6 cues where it has 5)
  reads_and_refuses(t, {{'b', 12}, {'b', 16}, {'s', 64}, {'r', 4}, {'t', 1}, {'p', 37}, {'p', 34}});
  // 1003 given one cue fewer and a later list one more: the same.
  std::vector<list> shorter = t.lists;
  ASSERT_EQ(shorter[t.known + 1].codes, std::vector<u16>{1003});
  shorter.back().cues.push_back(shorter[t.known + 1].cues.back());
  shorter[t.known + 1].cues.pop_back();
  expect_faults(t, {{"1003 a cue short", shorter, "gives motion 1003 5 cues", ", where it has 6"}});
}

// cue_timeline_09c50b6c read from its code: the known lists, and lists of the test's own for the
// codes the known rows leave out, each of its size, to the timeline's bounds: 23 lists, 36 bank
// cues, 5 drawn, 10 sound, 47 random-bit and 45 part cues, frames 2 to 118.
TEST_F(PlainTimelineTest, TheSecondGroupThreeTimelineIsReadFromTheOverlaysCode) {
  timeline t{"cue_timeline_09c50b6c", gs::cue_timeline_09c50b6c::address, gs::cue_timeline_09c51728::address,
             gs::CUE_SITE_50B6C, 2, 118,
             {{{1405},
               {{'p', 26, 35, 36, 2, 3}, {'b', 18, 6}, {'b', 92, 5}, {'t', 22, 0}, {'r', 22, 3}, {'t', 98, 3},
                {'r', 60, 0}, {'r', 100, 0}}},
              {{1407},
               {{'b', 28, 5}, {'s', 80, 69}, {'s', 80, 74}, {'r', 26, 0}, {'t', 26, 0}, {'r', 74, 1}, {'r', 98, 1},
                {'t', 98, 0}}},
              {{1005, 1007}, {{'b', 7, 5}}}},
             3};
  // (the game's draws of the lists left out, at frames it does not fix)
  deal_left_out(t,
                {{{1002}, 6},
                 {{1003}, 6},
                 {{1004}, 4},
                 {{1009}, 9},
                 {{1010}, 9},
                 {{1011}, 5},
                 {{1014, 1015}, 7},
                 {{1016}, 7},
                 {{1018}, 7},
                 {{1401}, 4, {draw_anywhere(35, 2, 36, 2, 10)}},
                 {{1402}, 6},
                 {{1403}, 7},
                 {{1404}, 7},
                 {{1406}, 8, {draw_anywhere(35, 3, 36, 2, 18)}},
                 {{1409}, 8},
                 {{1411}, 5, {draw_anywhere(36, 2, 37, 3, 12)}},
                 {{1412}, 10},
                 {{1415}, 3},
                 {{1416}, 2, {draw_anywhere(35, 2, 36, 2, 6)}},
                 {{1417}, 6}},
                {{'b', 32, {1, 2, 3, 4, 5, 6, 7, 37}}, {'s', 8, {67, 68, 69, 74}}, {'r', 41, {0, 1, 2, 3}},
                 {'t', 41, {0, 3}}});
  reads_and_refuses(t, {{'b', 8}, {'s', 70}, {'r', 4}, {'t', 4}, {'p', 37}, {'p', 34}});
}

// cue_timeline_09c51728 read from its code as above: 25 lists, 48 bank cues, 8 drawn, 7 sound, 38
// random-bit and 40 part cues, frames 2 to 156.
TEST_F(PlainTimelineTest, TheFirstGroupFourTimelineIsReadFromTheOverlaysCode) {
  timeline t{"cue_timeline_09c51728", gs::cue_timeline_09c51728::address, gs::cue_timeline_09c52364::address,
             gs::CUE_SITE_51728, 2, 156,
             {{{1409},
               {{'p', 40, 35}, {'t', 4, 0}, {'r', 2, 2}, {'t', 24, 0}, {'r', 22, 2}, {'t', 40, 0}, {'r', 38, 3},
                {'s', 38, 69}, {'r', 110, 1}, {'b', 44, 6}, {'b', 94, 5}}},
              {{1014, 1015},
               {{'r', 4, 3}, {'s', 12, 67}, {'t', 4, 0}, {'r', 22, 3}, {'t', 22, 0}, {'r', 30, 0}, {'t', 30, 0}}},
              {{1416}, {{'h', 6, 35}, {'b', 10, 6}}},
              {{1005}, {{'b', 8, 5}}}},
             4};
  // (the game's draws of the lists left out, at frames it does not fix)
  const cue quarters = draw_anywhere(35, 2, 36, 2, 12);
  deal_left_out(t,
                {{{1002}, 6},
                 {{1003}, 8},
                 {{1004}, 4},
                 {{1007}, 1},
                 {{1009}, 9},
                 {{1010}, 9},
                 {{1011}, 5},
                 {{1016}, 7},
                 {{1018}, 7},
                 {{1401}, 5, {quarters}},
                 {{1402}, 4, {quarters}},
                 {{1403}, 5, {quarters}},
                 {{1404}, 7},
                 {{1405}, 7, {draw_anywhere(35, 2, 36, 3, 16)}},
                 {{1406}, 9, {draw_anywhere(36, 3, 37, 3, 20)}},
                 {{1407}, 4},
                 {{1408}, 11, {quarters}},
                 {{1410}, 1},
                 {{1415}, 4},
                 {{1417}, 6},
                 {{1426}, 1}},
                {{'b', 44, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 20, 28, 37}}, {'s', 5, {67, 68, 69, 74}},
                 {'r', 31, {0, 1, 2, 3}}, {'t', 34, {0, 3}}});
  reads_and_refuses(t, {{'b', 11}, {'s', 70}, {'r', 4}, {'t', 4}, {'p', 37}, {'p', 34}});
}

// cue_timeline_09c52364 read from its code as above: 19 lists, 19 bank cues, 11 drawn (two in the
// list of 1403, and draws that name one id twice), 4 sound, 37 random-bit and 23 part cues, frames
// 2 to 124.
TEST_F(PlainTimelineTest, TheSecondGroupFourTimelineIsReadFromTheOverlaysCode) {
  timeline t{"cue_timeline_09c52364", gs::cue_timeline_09c52364::address, gs::cue_timeline_09c52c4c::address,
             gs::CUE_SITE_52364, 2, 124,
             {{{1403},
               {{'p', 18, 35}, {'p', 54, 37, 37, 2, 2}, {'b', 4, 3}, {'b', 18, 6}, {'b', 40, 5}, {'r', 8, 0},
                {'r', 22, 0}, {'r', 54, 3}, {'t', 60, 3}, {'t', 54, 0}, {'r', 108, 0}}},
              {{1012, 1013}, {{'h', 2, 35}, {'r', 2, 3}, {'s', 2, 63}, {'t', 20, 2}, {'s', 20, 65}}},
              {{1417}, {{'p', 16, 35, 35, 3, 3}, {'b', 16, 5}}},
              {{1010}, {{'b', 2, 1}}}},
             4};
  // (the game's draws of the lists left out, at frames it does not fix)
  deal_left_out(t,
                {{{1002}, 2},
                 {{1003}, 4},
                 {{1004}, 5, {draw_anywhere(39, 1, 40, 1, 12)}},
                 {{1005, 1007}, 2},
                 {{1009}, 8},
                 {{1018}, 3},
                 {{1401}, 5, {draw_anywhere(35, 2, 36, 1, 12)}},
                 {{1402}, 4, {draw_anywhere(35, 2, 36, 2, 10)}},
                 {{1404}, 10, {draw_anywhere(35, 4, 36, 4, 22)}},
                 {{1405}, 8, {draw_anywhere(37, 4, 36, 2, 18)}},
                 {{1406}, 7, {draw_anywhere(35, 2, 36, 2, 16)}},
                 {{1408}, 4},
                 {{1413}, 4},
                 {{1415}, 5},
                 {{1416}, 4, {draw_anywhere(35, 2, 35, 2, 10)}}},
                {{'b', 14, {1, 2, 3, 4, 5, 6}}, {'s', 2, {64, 74}}, {'r', 32, {0, 1, 3}}, {'t', 20, {0, 2, 3}}});
  reads_and_refuses(t, {{'b', 7}, {'s', 66}, {'r', 2}, {'t', 1}, {'p', 40}, {'p', 38}, {'p', 34}});
}

// cue_timeline_09c4dd2c read from its code: the known lists with the equipment test (the value
// 389 or not) that three of them make, and lists of the test's own for the codes the known rows
// leave out, to its bounds: 21 lists, 48 bank cues, 10 drawn, 4 sound, 34 random-bit and 44 part
// cues where the value is not 389, even frames 2 to 238, with 389 bank ids 35 and 37.
TEST_F(PlainTimelineTest, TheListsTheEquipmentValueOpensAreReadFromTheOverlaysCode) {
  const cue Y{'Y', 0, 389}, E{'E', 0, 0}, J{'J', 0, 0};
  const std::vector<cue> walk = {{'p', 2, 35, 36, 2, 2}, {'r', 2, 3}, {'s', 2, 63}, {'t', 20, 2}, {'s', 28, 65}};
  std::vector<cue> walk_on = walk;
  walk_on.insert(walk_on.end(), {{'r', 56, 0}, {'t', 52, 0}});
  timeline t{"cue_timeline_09c4dd2c", gs::cue_timeline_09c4dd2c::address, gs::cue_timeline_09c4ea1c::address,
             gs::CUE_SITE_4DD2C, 2, 238,
             {{{1012, 1013}, walk},
              {{1011}, walk_on},
              {{1403},
               {Y, {'p', 4, 35, 35, 3, 3}, E, {'p', 4, 38, 38, 3, 3}, J, {'r', 2, 2}, {'t', 2, 0}, {'r', 8, 2},
                {'t', 8, 0}, {'b', 10, 6}, {'b', 38, 6}}},
              {{1404},
               {Y, {'b', 26, 37}, J, {'p', 192, 38, 38, 3, 3}, {'b', 2, 1}, {'r', 36, 2}, {'t', 36, 0}, {'r', 56, 0},
                {'b', 116, 5}, {'b', 170, 2}, {'r', 168, 0}, {'t', 168, 0}}},
              {{1405},
               {{'p', 24, 35, 35, 4, 4}, {'p', 66, 36, 36, 2, 4}, {'b', 12, 4}, {'b', 64, 4}, {'b', 64, 5}, {'t', 4, 3},
                {'t', 68, 3}, {'r', 10, 0}, {'t', 10, 0}, {'r', 48, 2}, {'t', 48, 0}, {'r', 92, 0}, {'r', 112, 0},
                {'t', 48, 0}}}},
             5, true};
  // (1406's list, known to its first entry, last: the faults leave it its known rows; the game's
  // draws of the lists left out)
  deal_left_out(t,
                {{{1002}, 6},
                 {{1003}, 7},
                 {{1004, 1005}, 5, {draw(39, 1, 40, 1, 6)}},
                 {{1010}, 4},
                 {{1006}, 7},
                 {{1009}, 8},
                 {{1401}, 5, {draw(35, 2, 36, 2, 28)}},
                 {{1402}, 6, {draw(36, 6, 35, 2, 48)}},
                 {{1407}, 7},
                 {{1408}, 5},
                 {{1409}, 6},
                 {{1410}, 4},
                 {{1411}, 8},
                 {{1412}, 5, {draw(35, 1, 36, 2, 50)}},
                 {{1413}, 10},
                 {{1406}, 4}},
                {{'b', 39, {1, 2, 3, 4, 5, 6, 7, 15, 37, 38}}, {'r', 22, {0, 1, 2, 3}}, {'t', 32, {0, 2, 3}}});
  std::vector<cue>& last = t.lists.back().cues;
  ASSERT_EQ(t.lists.back().codes, std::vector<u16>{1406});
  last.insert(last.begin(), {Y, {'b', 20, 35}, E, {'b', 20, 38}, J});
  reads_back(t);
  equipment = 389;  // the test's other way
  plays(t, t.lists);
  equipment = 0;

  std::vector<fault> faults = bounds_faults(t, {{'b', 8}, {'b', 39}, {'s', 64}, {'r', 4}, {'t', 1}}, 14, 1414);
  faults.push_back({"the equipment compared with 390", t.lists, "compares the result of its test at 0x",
                    "with 390, where the test is whether it is 389"});
  faults.back().lists[2].cues[0].id = 390;
  // A fourth list that tests the equipment: of a tested sound, a tested frame one past either end
  // or odd within them (a tested cue is held to the even frames as every other), or else within the
  // bounds (its first three cues left out: the code kept to the timeline's length).
  const std::pair<cue, std::string> tested[] = {{{'b', 20, 36}, ", a sound none of its tested cues has"},
                                                {{'b', 239, 37}, ", at a frame none of its tested cues has"},
                                                {{'b', 1, 37}, ", at a frame none of its tested cues has"},
                                                {{'b', 21, 37}, ", at a frame none of its tested cues has"},
                                                {{'b', 20, 37}, "gives 4 lists that test the entity, where it has 3"}};
  for (const auto& [q, why] : tested) {
    faults.push_back({"a fourth list tests the equipment: " + why, t.lists, "", why});
    std::vector<cue>& cues = faults.back().lists[t.known + 1].cues;
    ASSERT_GT(cues.size(), 3u);
    cues.erase(cues.begin(), cues.begin() + 3);
    cues.insert(cues.begin(), {Y, q, J});
  }
  expect_faults(t, faults);
}

// cue_timeline_09c4ea1c read from its code: the known lists with the class-19 cue of 1407, and
// lists of the test's own for the codes the known rows leave out, to its bounds: 34 lists, 60 bank
// cues, 13 drawn, 4 sound, 62 random-bit, 44 part and 3 class-19 cues (24 to 26), even frames 2 to
// 194.
TEST_F(PlainTimelineTest, TheListsWithClassNineteenCuesAreReadFromTheOverlaysCode) {
  const std::vector<cue> walk = {{'p', 2, 35, 36, 2, 2}, {'r', 2, 3}, {'s', 2, 63}, {'t', 20, 2}, {'s', 28, 65}};
  std::vector<cue> walk_on = walk;
  walk_on.insert(walk_on.end(), {{'r', 56, 0}, {'t', 52, 0}});
  timeline t{"cue_timeline_09c4ea1c", gs::cue_timeline_09c4ea1c::address, gs::cue_timeline_09c4faa0::address,
             gs::CUE_SITE_4EA1C, 2, 194,
             {{{1407}, {{'c', 12, 26}, {'r', 22, 1}, {'r', 70, 1}, {'t', 22, 0}}},
              {{1012, 1013}, walk},
              {{1011}, walk_on},
              {{1403},
               {{'p', 22, 38, 38, 3, 3}, {'p', 76, 37, 37, 4, 4}, {'r', 14, 0}, {'t', 34, 3}, {'r', 74, 3}, {'t', 74, 0},
                {'r', 192, 0}, {'t', 194, 0}, {'b', 2, 5}, {'b', 24, 6}, {'b', 74, 4}, {'b', 84, 7}, {'b', 158, 5},
                {'b', 192, 2}}},
              {{1429}, {{'r', 20, 2}, {'t', 20, 0}, {'r', 34, 2}, {'t', 34, 0}, {'b', 34, 2}, {'b', 34, 8}}}},
             5, true};
  std::vector<left_out> out;
  const u16 codes[] = {1002, 1003, 1004, 1006, 1401, 1402, 1404, 1405, 1406, 1408, 1409, 1410, 1411, 1412, 1413,
                       1414, 1415, 1417, 1418, 1419, 1420, 1421, 1422, 1423, 1424, 1427, 1428, 1430, 1431};
  // the game's draws of the lists left out
  const std::pair<u16, cue> draws[] = {
      {1004, draw(39, 1, 40, 1, 6)},  {1006, draw(35, 3, 36, 3, 20)}, {1401, draw(35, 3, 36, 3, 20)},
      {1402, draw(35, 3, 35, 3, 40)}, {1404, draw(38, 3, 38, 3, 18)}, {1408, draw(35, 2, 36, 2, 68)},
      {1409, draw(38, 3, 38, 3, 40)}, {1410, draw(38, 2, 38, 2, 40)}, {1411, draw(38, 2, 38, 2, 6)},
  };
  for (u32 i = 0; i < std::size(codes); ++i) {
    out.push_back({{codes[i]}, i % 6 == 0 ? 6u : 5u});
    for (const auto& [code, d] : draws) {
      if (code == codes[i]) out.back().draws.push_back(d);
    }
  }
  deal_left_out(t, out,
                {{'b', 52, {1, 2, 3, 4, 5, 6, 7, 8}}, {'r', 52, {0, 1, 2, 3}}, {'t', 35, {0, 2, 3}}, {'c', 2, {24, 25}}});
  reads_back(t);
  expect_faults(t, bounds_faults(t, {{'b', 9}, {'s', 64}, {'r', 4}, {'t', 1}, {'c', 23}, {'c', 27}}, 14, 1416));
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
    if (rest[i][0] == 1004) l.cues.push_back(draw(39, 1, 40, 1, 56));
    l.cues.push_back({'b', f, 9});
    if (i < 6) l.cues.push_back({'b', static_cast<u16>(f + 2), static_cast<s16>(i == 2 ? 3 : i == 3 ? 14 : 13)});
    l.cues.push_back({'r', f, 2});
    // (1002's at the first frame, 1003's at the last)
    if (i < 9) l.cues.push_back({'r', static_cast<u16>(i == 2 ? 2 : i == 3 ? 180 : f + 2), 0});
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
  // The even frames next past its first and its last (an odd one is refused as odd): the same.
  for (const u32 to : {182u, 0u}) {
    SCOPED_TRACE(to);
    code_key_test::place_code(entry, code);
    const std::string line = refused_with(entry, code.size(), code_cues_test::addiu(code_cues_test::A1, 0, 180),
                                          code_cues_test::addiu(code_cues_test::A1, 0, to), 1, 1404);
    EXPECT_NE(line.find("cue_timeline_09c4faa0 at 0x09C4FAA0: makes cue 4 of motion 1003 at 0x"), std::string::npos)
        << line;
    EXPECT_NE(line.find("(frame " + std::to_string(to) + ", sound 0), at a frame none of its lists has"), std::string::npos)
        << line;
    check_equipment_entries();
  }
  // A bank id next past its ids 3 to 9, and a list one entry longer than its longest (1002's, of 6,
  // given three more): the same.
  std::vector<list> longer = lists;
  ASSERT_EQ(longer[5].codes, std::vector<u16>{1002});
  for (u16 k = 0; k < 3; ++k) longer[5].cues.push_back({'t', static_cast<u16>(160 + 2 * k), 0});
  // And each fault of its draws.
  faulty_code faulty = {{code_of(longer), "), more than the 8 of its longest list"}};
  add_draw_codes(faulty, lists, [](u32 l) { return l < 3; });
  expect_refused(entry, "cue_timeline_09c4faa0 at 0x09C4FAA0", code,
                 {{code_cues_test::addiu(code_cues_test::A2, 0, 9), code_cues_test::addiu(code_cues_test::A2, 0, 10),
                   " (frame 100, sound 10, joint 0), a sound none of its cues of that routine has"}},
                 faulty, 1404, 1413, {24, 70, 20, 8, 26, 72, 26});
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
       {{'p', 76, 35, 36, 3, 3}, {'b', 228, 38}, {'b', 8, 4}, {'b', 50, 5}, {'b', 114, 8}, {'b', 190, 1}, {'b', 224, 2},
        {'b', 272, 1}, {'r', 28, 0}, {'r', 110, 3}, {'r', 264, 0}, {'r', 282, 0}, {'t', 28, 0}, {'t', 110, 0},
        {'t', 198, 3}, {'t', 274, 3}}},
      {{1428}, {{'p', 32, 37, 36, 3, 2}, {'b', 4, 5}, {'L', 40, 7}}},
      {{1012, 1013}, {{'p', 12, 36, 35, 2, 2}}},
      {{1406}, {{'p', 48, 37, 36, 3, 2}}},
      {{1410}, {{'p', 24, 35, 36, 4, 4}}},
      {{1411}, {{'p', 6, 35, 36, 3, 1}}},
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
      // (two of 1012's at the first and the last frame of the timeline's)
      const u16 f = static_cast<u16>(handed == 6 ? 2 : handed == 7 ? 284 : 100 + 2 * (handed % 90));
      if (handed < 39) l->cues.push_back({'b', f, BANK_IDS[handed % 10]});
      else if (handed < 41) l->cues.push_back({'s', f, static_cast<s16>(handed == 39 ? 61 : 65)});
      else if (handed < 88) l->cues.push_back({'r', f, RANDOM_IDS[handed % 3]});
      else l->cues.push_back({'t', f, PART_IDS[handed % 3]});
    }
  }
  ASSERT_EQ(handed, 121u);
  const std::vector<u32> code = code_of(lists, {}, true);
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
      {addiu(A1, ZERO, 100), addiu(A1, ZERO, 285), "at a frame none of its lists has"},
      {addiu(A1, ZERO, 2), addiu(A1, ZERO, 1), "a cue (frame 1, sound 7, joint 0), at a frame none of its lists has"},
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
  // Each fault of its draws, all of its known rows: the same, for a kind from 11.
  faulty_code faulty;
  add_draw_codes(faulty, lists, [](u32 l) { return l < 7; }, {}, true);
  expect_refused(entry, "cue_timeline_09c549e4 at 0x09C549E4", code, {}, faulty, 1405, 1431, {6, 18, 20}, 11);
  psp_code_cues_reset();
}

// cue_timeline_09c53ab0 read from its code: the known lists with their byte choices, and the rest
// of its 170 steps of the test's own, to its bounds: 27 lists, 64 bank cues, 12 drawn where no test
// holds, 1 sound, 42 random-bit and 31 part cues.
TEST_F(ReadTimelineTest, TheGroupSixListsAreReadWithTheirByteChoices) {
  const auto g = [](s16 a, u8 wa, s16 b, u8 wb, u16 frame) { return cue{'g', frame, a, b, wa, wb}; };
  const cue A{'A', 0, 0}, B{'B', 0, 0}, E{'E', 0, 0}, J{'J', 0, 0};
  std::vector<list> lists = {
      {{1426},
       {{'b', 4, 6}, {'b', 4, 8}, {'b', 16, 5}, {'b', 38, 2}, {'r', 10, 0}, {'t', 12, 0}, {'r', 54, 0}, {'r', 66, 1},
        {'t', 68, 0}}},
      {{1006, 1007},
       {g(35, 2, 36, 2, 12), {'s', 20, 65}, {'t', 40, 2}, {'b', 60, 6}, {'r', 40, 3}, {'r', 66, 0}, {'r', 126, 0},
        {'t', 40, 0}, {'t', 66, 0}}},
      {{1401}, {g(35, 4, 36, 2, 50)}},
      {{1402}, {g(35, 2, 36, 2, 50)}},
      {{1403}, {A, g(38, 2, 38, 2, 26), E, g(35, 2, 36, 2, 26), J}},
      {{1404}, {B, g(45, 4, 45, 4, 46), E, g(35, 2, 36, 2, 46), J}},
      {{1405}, {g(38, 4, 38, 4, 20)}},
      {{1406}, {B, g(46, 4, 46, 4, 28), E, g(35, 4, 36, 4, 28), J}},
      {{1407}, {g(35, 2, 36, 2, 20)}},
      {{1408}, {B, g(47, 4, 47, 4, 90), E, g(35, 4, 35, 4, 18), g(36, 4, 36, 4, 40), g(37, 4, 37, 4, 90), J}},
      {{1416}, {g(35, 4, 36, 4, 20)}},
  };
  // The rest of each known list, then the lists the known rows leave out, filled in order with 59
  // bank cues, 36 random-bit and 26 part cues.
  const u32 rest[] = {0, 0, 6, 6, 7, 9, 9, 6, 10, 12, 1};
  const std::vector<std::pair<std::vector<u16>, u32>> left_out = {
      {{1002}, 8}, {{1003}, 5}, {{1004}, 4}, {{1005}, 6}, {{1017}, 6}, {{1410}, 2}, {{1413}, 5}, {{1414}, 2},
      {{1415}, 6}, {{1417, 1418}, 2}, {{1419}, 1}, {{1420}, 1}, {{1421, 1422}, 1}, {{1423}, 2}, {{1424}, 2}, {{1425}, 2}};
  for (const auto& [codes, n] : left_out) lists.push_back({codes, {}});
  u32 made = 0;
  const auto next = [&made]() -> cue {
    const u16 frame = static_cast<u16>(made == 120 ? 198 : 2 + made % 197);  // the first frame, and the last
    const u32 k = made++;
    if (k < 59) return {'b', frame, static_cast<s16>(1 + k % 8)};
    if (k < 95) return {'r', frame, static_cast<s16>(k % 4)};
    return {'t', frame, static_cast<s16>(k % 3 == 0 ? 0 : k % 3 == 1 ? 2 : 3)};
  };
  for (u32 i = 0; i < lists.size(); ++i) {
    const u32 n = i < std::size(rest) ? rest[i] : left_out[i - std::size(rest)].second;
    for (u32 k = 0; k < n; ++k) lists[i].cues.push_back(next());
  }
  ASSERT_EQ(made, 121u);
  // (a bank cue of the rest of 1401's list traded for the first cue of 1002's, so that a list the
  // known rows leave out has one)
  ASSERT_EQ(lists[2].cues.back().kind, 'b');
  std::swap(lists[2].cues.back(), lists[std::size(rest)].cues.front());
  const std::vector<u32> code = code_of(lists);
  const u32 entry = gs::cue_timeline_09c53ab0::address;
  ASSERT_LE(4 * code.size(), gs::timeline_entry_load_motion::address - entry);
  code_key_test::place_code(entry, code);
  psp_code_cues_reset();
  testing::internal::CaptureStderr();
  EXPECT_EQ(code_cue_lists_get(gs::CUE_SITE_53AB0).list_count, 30u);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  // The choices by the two bytes: both for the first way of 1404, 1406 and 1408, either alone the other.
  struct Choice {
    u32 motion;
    u8 header5, variant;
    std::vector<std::vector<u32>> picks;
  };
  const Choice CHOICES[] = {
      {1403, 2, 0, {{38, 2, 38, 2}}},
      {1403, 1, 3, {{35, 2, 36, 2}}},
      {1404, 2, 3, {{45, 4, 45, 4}}},
      {1404, 2, 2, {{35, 2, 36, 2}}},
      {1404, 1, 3, {{35, 2, 36, 2}}},
      {1406, 2, 3, {{46, 4, 46, 4}}},
      {1408, 2, 3, {{47, 4, 47, 4}}},
      {1408, 3, 3, {{35, 4, 35, 4}, {36, 4, 36, 4}, {37, 4, 37, 4}}},
  };
  for (const Choice& c : CHOICES) {
    SCOPED_TRACE(c.motion * 100 + c.header5 * 10 + c.variant);
    psp_store_u8(HEADER + 5, c.header5);
    psp_store_u8(ENTITY + 1554, c.variant);
    drive(0, entry, c.motion);
    EXPECT_EQ(picks, c.picks);
    EXPECT_EQ(frames.size(), c.picks.size() + rest[c.motion == 1403 ? 4 : c.motion == 1404 ? 5 : c.motion == 1406 ? 7 : 9]);
  }
  drive(0, entry, 1002);  // a list the known rows leave out: its 8 read cues
  EXPECT_EQ(frames.size(), 8u);
  drive(0, entry, 1409);
  EXPECT_TRUE(frames.empty());

  // Each fault refused with its line, and the known rows played (1426 in full).
  using code_cues_test::A1;
  using code_cues_test::A2;
  using code_cues_test::AT;
  using code_cues_test::addiu;
  // A list one cue longer (1408), and a choice without its other way (1403).
  std::vector<list> longer = lists;
  longer[9].cues.push_back({'t', 4, 0});
  std::vector<list> one_way = lists;
  one_way[4].cues.erase(one_way[4].cues.begin() + 3);
  // (and a random-bit id next past its ids 0 to 3, in the first list the known rows leave out)
  std::vector<list> random_past = lists;
  for (cue& q : random_past[std::size(rest)].cues) {
    if (q.kind == 'r') {
      q.id = 4;
      break;
    }
  }
  // (and each fault of its draws, of its known rows)
  faulty_code faulty = {{code_of(longer), "gives motion 1408 19 cues"},
                        {code_of(one_way), "gives motion 1403 9 cues"},
                        {code_of(random_past), ", sound 4), a sound none of its cues of that routine has"}};
  add_draw_codes(faulty, lists, [&rest](u32 l) { return l < std::size(rest); });
  expect_refused(entry, "cue_timeline_09c53ab0 at 0x09C53AB0", code,
                 {{addiu(A2, 0, 7), addiu(A2, 0, 9), "a sound none of its cues of that routine has"},
                  {addiu(A1, 0, 70), addiu(A1, 0, 199), "at a frame none of its lists has"},
                  {addiu(A1, 0, 70), addiu(A1, 0, 1), "at a frame none of its lists has"},
                  {addiu(AT, 0, 2), addiu(AT, 0, 1), "compares the byte +5 of its record at +2036 at 0x"},
                  {addiu(AT, 0, 3), addiu(AT, 0, 4), "compares its byte +1554 at 0x"}},
                 faulty, 1002, 1426, {4, 4, 16, 38, 10, 12, 54, 66, 68});
  psp_store_u8(HEADER + 5, 0);
  psp_store_u8(ENTITY + 1554, 0);
  psp_code_cues_reset();
}

TEST_F(ReadTimelineTest, TheGroupFiveListsAreReadWithTheirCueTable) {
  using namespace code_cues_test;
  const auto g = [](s16 a, u8 wa, s16 b, u8 wb, u16 frame) { return cue{'g', frame, a, b, wa, wb}; };
  const auto w = [](s16 a, u8 wa, s16 b, u8 wb, u16 frame) { return cue{'G', frame, a, b, wa, wb}; };
  // The lists the known rows leave out first, then those they give; 1018 plays its own rows.
  std::vector<list> lists = {
      {{1002}, {}},
      {{1003}, {}},
      {{1004}, {g(39, 1, 40, 1, 6)}},
      {{1009}, {}},
      {{1012, 1013}, {g(35, 2, 36, 2, 2)}},
      {{1019}, {}},
      {{1401}, {w(0, 2, 1, 2, 16)}},
      {{1402}, {}},
      {{1403}, {w(0, 4, 1, 4, 18), {'T', 54, 2}}},
      {{1404}, {w(0, 4, 1, 4, 26)}},
      {{1405}, {w(2, 4, 1, 2, 28), {'b', 18, 5}, {'b', 30, 9}}},
      {{1406}, {}},
      {{1408}, {}},
      {{1411}, {w(2, 4, 1, 2, 28), {'b', 18, 9}, {'b', 30, 5}}},
      {{1412}, {}},
      {{1410},
       {g(38, 4, 38, 4, 28), {'o', 24, 9, 10}, {'b', 36, 5}, {'t', 16, 0}, {'t', 72, 0}, {'r', 12, 2}, {'r', 30, 2},
        {'r', 60, 2}, {'s', 44, 63}, {'s', 70, 68}, {'r', 86, 0}}},
      {{1409},
       {g(38, 4, 38, 4, 28), {'b', 24, 5}, {'b', 36, 9}, {'t', 16, 0}, {'t', 72, 0}, {'r', 12, 2}, {'r', 30, 2},
        {'r', 60, 2}, {'s', 44, 63}, {'s', 70, 68}, {'r', 86, 0}}},
      {{1413}, {w(0, 3, 1, 3, 14), {'b', 2, 6}, {'b', 8, 1}, {'r', 24, 0}, {'t', 16, 0}}},
      {{1407}, {w(0, 2, 0, 2, 26), w(0, 2, 0, 2, 54), w(0, 2, 0, 2, 92), w(2, 4, 2, 4, 126)}},
      {{1018},
       {{'b', 18, 1}, {'b', 22, 6}, {'b', 34, 12}, {'s', 34, 54}, {'N', 32, 63}, {'r', 26, 3}, {'t', 24, 0},
        {'r', 72, 0}}},
  };
  // Each list filled to its size, in order with 36 bank cues, 9 sound, 36 random-bit and 25 part
  // cues, at the even frames 2 to 126.
  const u32 size[] = {4, 5, 5, 10, 5, 6, 6, 8, 10, 11, 10, 7, 4, 10, 3, 11, 11, 5, 18, 8};
  constexpr s16 BANK_IDS[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 36}, SOUND_IDS[] = {54, 60, 61, 63, 65, 68, 154};
  u32 made = 0;
  const auto next = [&]() -> cue {
    const u16 frame = static_cast<u16>(2 + 2 * (made % 63));
    const u32 k = made++;
    if (k < 36) return {'b', frame, BANK_IDS[k % std::size(BANK_IDS)]};
    if (k < 45) return {'s', frame, SOUND_IDS[k % std::size(SOUND_IDS)]};
    if (k < 81) return {'r', frame, static_cast<s16>(k % 4)};
    return {'t', frame, static_cast<s16>(k % 3 == 0 ? 0 : k % 3 == 1 ? 2 : 3)};
  };
  for (u32 i = 0; i < lists.size(); ++i) {
    while (lists[i].cues.size() < size[i]) lists[i].cues.push_back(next());
  }
  ASSERT_EQ(made, 106u);
  // The head: s1 the base table's address, the alternate's (12 further) while the cue list's byte
  // +5 is 1 and the entity's byte +1554 is 3.
  const std::vector<u32> head = {lui(S1, 0x09CD), lw(V0, 2036, S0), lbu(V0, 5, V0), addiu(AT, ZERO, 1),
                                 bne(V0, AT, 6), addiu(S1, S1, 0x3890), lbu(V1, 1554, S0), addiu(AT, ZERO, 3),
                                 bne(V1, AT, 2), nop(), addiu(S1, S1, 12)};
  const std::vector<u32> code = code_of(lists, head);
  const u32 entry = gs::cue_timeline_09c52c4c::address;
  ASSERT_LE(4 * code.size(), gs::cue_timeline_09c53ab0::address - entry);
  code_key_test::place_code(entry, code);
  for (u32 k = 0; k < 6; ++k) psp_store_u32(0x09CD3890 + 4 * k, 0x101 + k);  // T0 to T2, then the alternate's
  psp_code_cues_reset();
  testing::internal::CaptureStderr();
  EXPECT_EQ(code_cue_lists_get(gs::CUE_SITE_52C4C).list_count, 20u);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  // Every code with its every cue, with the base table and with the alternate.
  const auto play = [&](const list& l, u16 code, bool alternate) {
    SCOPED_TRACE(code * 10 + alternate);
    psp_store_u8(HEADER + 5, 1);
    psp_store_u8(ENTITY + 1554, alternate ? 3 : 2);
    drive(0, entry, code);
    std::vector<f32> want;
    std::vector<std::vector<u32>> drawn;
    const u32 table = alternate ? 0x104 : 0x101;
    for (const cue& q : l.cues) {
      want.push_back(q.kind == 'N' ? 32 : q.frame);
      if (q.kind == 'g') drawn.push_back(draw_of(q));
      if (q.kind == 'G') drawn.push_back({table + q.id, q.w1, table + q.alt, q.w2});
    }
    EXPECT_EQ(frames, want);
    EXPECT_EQ(picks, drawn);
  };
  for (const list& l : lists) {
    for (const u16 code : l.codes) {
      play(l, code, false);
      play(l, code, true);
    }
  }
  // the bank cue of T2, of the chosen table
  frame_passes = true;
  in_area = 1;
  for (const bool alternate : {false, true}) {
    requests.clear();
    psp_store_u8(ENTITY + 1554, alternate ? 3 : 0);
    drive(0, entry, 1403);
    bool played = false;
    for (const Request& r : requests) played = played || r.id == (alternate ? 0x106u : 0x103u);
    EXPECT_TRUE(played) << alternate;
  }
  frame_passes = false;

  // Each fault refused with its line, and the known rows played (1410 in full): a list one cue
  // longer (1402), and a fourth pick of 1407 of the other word.
  std::vector<list> longer = lists;
  longer[7].cues.push_back({'t', 4, 0});
  std::vector<list> other_word = lists;
  other_word[18].cues[3].id = 1;
  const std::vector<Refused> refused = {
      {addiu(A2, ZERO, 12), addiu(A2, ZERO, 13), "a cue (frame 20, sound 13, joint 0), a sound none of its cues of"},
      {addiu(A1, ZERO, 4), addiu(A1, ZERO, 5), "(frame 5, sound 2, joint 0), at a frame none of its lists has"},
      {addiu(A1, ZERO, 2), addiu(A1, ZERO, 128), "(frame 128, sound 1, joint 0), at a frame none of its lists has"},
      {addiu(A1, ZERO, 2), addiu(A1, ZERO, 0), "(frame 0, sound 1, joint 0), at a frame none of its lists has"},
      {lw(A2, 8, S1), lw(A2, 0, S1), "makes cue 2 of motion 1403 at 0x"},
      {lw(A1, 0, S1), lw(A1, 12, S1), "sets a1 of its call at 0x"},
      {addiu(S1, S1, 12), addiu(S1, S1, 16), "sets a1 of its call at 0x"},
      {addu(A3, ZERO, ZERO), addiu(A3, ZERO, 10), "gives 2 cues of 0x09C55950 with a voice option, where it has 1"},
      {addiu(A1, ZERO, 39), addiu(A1, ZERO, 37), "a draw none of its drawn cues makes"},
  };
  // And each fault of its draws, those of the lists the known rows leave out (the first 15) as its
  // motions' draws have them.
  faulty_code faulty = {{code_of(longer, head), "gives motion 1402 9 cues"},
                        {code_of(other_word, head), "makes cue 4 of motion 1407 at 0x"}};
  add_draw_codes(faulty, lists, [](u32 l) { return l >= 15; }, head);
  expect_refused(entry, "cue_timeline_09c52c4c at 0x09C52C4C", code, refused, faulty, 1002, 1410,
                 {28, 24, 36, 16, 72, 12, 30, 60, 44, 70, 86});
  psp_store_u8(HEADER + 5, 0);
  psp_store_u8(ENTITY + 1554, 0);
  psp_code_cues_reset();
}

// The tests a read list makes, as its run makes them: a halfword of either value, a routine
// handed the entity and two immediates whose result counts by its low byte, one handed the
// GameState pointer and the slot whose whole result counts.
TEST_F(TimelinesTest, AReadListsTestsHoldAsTheirFormsSay) {
  const code_cue_test half = {0, 536, CODE_CUE_TEST_OF_HALFWORD, 1332, 0, false, 535};
  const struct {
    u16 value;
    bool holds;
  } halves[] = {{536, true}, {535, true}, {534, false}, {537, false}, {536 + 0x100, false}};
  reg(R_S0) = ENTITY;
  for (const auto& h : halves) {
    psp_store_u16(ENTITY + 1332, h.value);
    EXPECT_EQ(read_test_itself_holds(half), h.holds) << h.value;
  }
  psp_store_u16(ENTITY + 1332, 0);

  code_cue_site site = {};
  site.game_state_word = 0x089CC438;
  site.slot_offset = 486;
  code_cue_test pair = {0x08865D10, 0, CODE_CUE_TEST_OF_ACTOR_HANDED, 0, 0, false, 0, {0, 39}, true, true};
  const code_cue_test record = {0x0884B3A4, 354, CODE_CUE_TEST_OF_PLAYER};
  const struct {
    const code_cue_test* test;
    u32 result;
    bool holds;
  } results[] = {{&pair, 0, true},       {&pair, 0x100, true},   {&pair, 0xFF00, true}, {&pair, 1, false},
                 {&pair, 0x1FF, false},  {&record, 354, true},   {&record, 354 + 0x100, false},
                 {&record, 354 & 0xFF, false}};
  for (const auto& r : results) {
    EXPECT_EQ(read_test_result_holds(*r.test, r.result), r.holds) << r.test->routine << " " << r.result;
  }
  reg(R_A1) = reg(R_A2) = 0xDEAD;
  pair.handed[0] = 5;
  read_test_arguments(site, pair);
  EXPECT_EQ(reg(R_A0), ENTITY);
  EXPECT_EQ(reg(R_A1), 5u);
  EXPECT_EQ(reg(R_A2), 39u);
  reg(R_A1) = reg(R_A2) = 0xDEAD;
  read_test_arguments(site, {0x08865D10, 0, CODE_CUE_TEST_OF_ACTOR});
  EXPECT_EQ(reg(R_A0), ENTITY);
  EXPECT_EQ(reg(R_A1), 0xDEADu);  // the entity alone
  read_test_arguments(site, record);
  EXPECT_EQ(reg(R_A0), GAME_STATE);
  EXPECT_EQ(reg(R_A1), 1u);  // the entity's slot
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

// entity_common_cue_timeline read from code of the test's own, laid out as a compiler gives it (its 48-byte
// frame, the motion code read unsigned from a0, a chain of equality tests each loading the next code in its
// delay slot, every list ending in a branch to its own return, the next list beginning in that branch's delay
// slot), to the timeline's bounds: its 189 codes (13 of them empty), each list of its size, codes sharing a
// list sharing its code; its known lists; 38 picks; the halfword test of 12, 28, 50 and 801, the pair test of
// 34 and 35, the kind and equipment tests of 413; frames 2 to 580; the lists of 250 and 1223 with their
// direct requests.

// Every code with its count of steps (a conditional step once per alternative, a direct one once).
constexpr u16 COMMON_CODES[][2] = {
    {2, 6},    {3, 6},    {4, 7},    {5, 6},     {6, 2},     {7, 3},     {9, 3},     {10, 6},    {12, 4},    {13, 3},
    {14, 3},   {15, 3},   {16, 2},   {17, 2},    {18, 7},    {19, 5},    {20, 6},    {21, 4},    {22, 3},    {28, 8},
    {29, 12},  {30, 2},   {34, 6},   {35, 4},    {36, 2},    {37, 2},    {38, 5},    {39, 7},    {41, 2},    {42, 2},
    {43, 1},   {44, 2},   {45, 2},   {46, 2},    {48, 7},    {49, 2},    {50, 5},    {52, 4},    {53, 5},    {54, 6},
    {55, 4},   {57, 3},   {58, 2},   {59, 5},    {60, 1},    {62, 3},    {63, 3},    {64, 4},    {202, 4},   {204, 4},
    {206, 7},  {207, 5},  {209, 7},  {210, 5},   {211, 5},   {212, 4},   {214, 2},   {215, 4},   {216, 5},   {218, 2},
    {220, 1},  {221, 2},  {222, 3},  {224, 4},   {225, 5},   {226, 2},   {227, 7},   {250, 31},  {257, 13},  {258, 4},
    {401, 4},  {402, 6},  {403, 4},  {405, 11},  {406, 1},   {407, 3},   {408, 4},   {409, 2},   {410, 2},   {413, 17},
    {414, 4},  {415, 14}, {416, 11}, {417, 5},   {418, 7},   {419, 13},  {420, 5},   {421, 2},   {422, 6},   {423, 4},
    {424, 4},  {425, 5},  {426, 10}, {428, 1},   {429, 12},  {431, 4},   {432, 5},   {600, 12},  {603, 6},   {604, 1},
    {605, 3},  {607, 2},  {608, 4},  {610, 4},   {611, 4},   {612, 5},   {613, 4},   {614, 2},   {615, 7},   {616, 6},
    {617, 8},  {618, 10}, {619, 3},  {620, 4},   {621, 4},   {622, 8},   {623, 6},   {624, 1},   {625, 6},   {626, 2},
    {627, 5},  {628, 26}, {629, 3},  {630, 17},  {631, 4},   {632, 6},   {633, 4},   {640, 2},   {642, 6},   {643, 2},
    {647, 0},  {648, 0},  {677, 7},  {679, 5},   {800, 4},   {801, 5},   {802, 4},   {803, 3},   {805, 6},   {807, 12},
    {808, 10}, {809, 6},  {810, 6},  {867, 0},   {890, 0},   {891, 0},   {892, 0},   {893, 0},   {894, 0},   {895, 0},
    {896, 0},  {897, 0},  {1210, 5}, {1223, 1},  {1405, 11}, {1407, 3},  {1415, 14}, {1418, 7},  {1602, 2},  {1605, 3},
    {1607, 2}, {1608, 4}, {1610, 4}, {1635, 24}, {1636, 20}, {1637, 10}, {1640, 2},  {1805, 6},  {1807, 12}, {1808, 10},
    {1809, 6}, {1830, 0}, {1831, 0}, {1833, 12}, {1834, 11}, {1835, 15}, {1836, 9},  {1837, 4},  {1838, 7},  {1839, 7},
    {1841, 5}, {1842, 2}, {1843, 8}, {1844, 6},  {1845, 8},  {1846, 6},  {1847, 8},  {1848, 17}, {1849, 8},
};
// The codes that run the list of the first of their group.
const std::vector<std::vector<u16>> COMMON_SHARED = {
    {7, 9},      {210, 1210}, {405, 1405}, {407, 1407}, {415, 1415}, {418, 1418}, {605, 1605}, {6, 607, 626, 1607},
    {610, 1610}, {640, 1640}, {805, 1805}, {807, 1807}, {808, 1808}, {809, 1809}, {206, 209},  {44, 45},
};

// The cue routines: routine 0 takes an option in a3, the others (1 on) are short.
const u32 COMMON_ROUTINE[12] = {
    gs::cue_bank_sound_at_frame::address,
    gs::cue_part_sound_at_frame::address,
    gs::cue_random_sound_at_frame::address,
    gs::cue_sound_at_frame::address,
    gs::cue_bank_sound_at_frame_b::address,
    gs::cue_sound_positioned_at_frame::address,
    gs::cue_part_sound_positioned_at_frame::address,
    gs::cue_bank3_sound_at_frame::address,
    gs::cue_local_sound_at_frame::address,
    gs::cue_random_sound_positioned_at_frame::address,
    gs::cue_ground_sound_at_frame::address,
    gs::cue_sound_at_frame_class16::address,
};
enum : u8 {
  CR_BANK_EX,
  CR_PART,
  CR_RANDOM,
  CR_SOUND,
  CR_BANK,
  CR_SOUND_FLAT,
  CR_PART_FLAT,
  CR_BANK3,
  CR_LOCAL,
  CR_RANDOM_FLAT,
  CR_CONTACT,
  CR_PROFILE16
};
// Each routine's ids.
const std::vector<s16> COMMON_IDS[12] = {
    {1, 10, 11, 12, 37, 38, 41},
    {0, 2, 3, 4},
    {0, 1, 2, 3},
    {40, 52, 63, 76, 89},
    {2, 4, 5, 8, 10, 37, 38, 41},
    {67, 69, 74, 75, 80},
    {0, 3},
    {23, 24},
    {2},
    {0, 1},
    {0, 1},
    {119, 120},
};
constexpr u32 PAIR_TEST = eb::actor_byte_pair_equals::address, EQUIPMENT_VALUE = eb::player_weapon_value_get::address;

// A step: c a cue (`q`: its routine, frame, id, and its draw where `drawn`), H the halfword's choice (`q`
// where it is 536 or 535, else `other`), P the pair test, K a cue made only for kind 9, Q the equipment test.
struct common_step {
  char kind;
  u8 routine = 0;
  u16 frame = 0;
  s16 id = 0;
  bool drawn = false;
  s16 alt = 0;
  u8 w1 = 0, w2 = 0;
  u8 option = 0;
  const common_step* other = nullptr;
};
common_step common_cue(u8 routine, u16 frame, s16 id) { return {'c', routine, frame, id}; }
common_step common_draw(u8 routine, u16 frame, s16 a, u8 wa, s16 b, u8 wb) {
  return {'c', routine, frame, a, true, b, wa, wb};
}
struct common_list {
  std::vector<u16> codes;
  std::vector<common_step> steps;
};
// The halfword's choices of 12, 28, 50 and 801.
const common_step EITHER_12 = common_draw(CR_BANK_EX, 2, 38, 2, 38, 2),
                  OTHER_12 = common_draw(CR_BANK_EX, 2, 35, 2, 36, 2);
const common_step EITHER_28 = common_draw(CR_BANK_EX, 2, 38, 3, 38, 1),
                  OTHER_28 = common_draw(CR_BANK_EX, 2, 35, 3, 36, 1);
const common_step EITHER_50 = common_draw(CR_BANK_EX, 26, 38, 2, 38, 2),
                  OTHER_50 = common_draw(CR_BANK_EX, 26, 35, 2, 36, 2);
const common_step EITHER_801 = common_cue(CR_BANK_EX, 4, 38), OTHER_801 = common_cue(CR_BANK_EX, 4, 37);
common_step common_choice(const common_step& either, const common_step& other) {
  common_step s = either;
  s.kind = 'H';
  s.other = &other;
  return s;
}

// The lists, in the order of their first codes: the known ones as the game has them, the others of the test's
// own making, each of its code's size.
std::vector<common_list> common_lists() {
  std::vector<common_list> out;
  u32 filled = 0;  // cues made for the lists not known
  // the draws of those lists, two a list: 18 of cue_bank_sound_at_frame, 3 of the b one, 5 local, 2 sound and
  // 2 part cues
  std::vector<u8> draws(18, CR_BANK_EX);
  for (const u8 r : {CR_BANK, CR_BANK, CR_BANK, CR_LOCAL, CR_LOCAL, CR_LOCAL, CR_LOCAL, CR_LOCAL, CR_SOUND, CR_SOUND,
                     CR_PART, CR_PART}) {
    draws.push_back(r);
  }
  u32 drawn = 0;
  for (const auto& [code, steps] : COMMON_CODES) {
    bool later = false;  // a code whose list is that of an earlier one
    for (const auto& group : COMMON_SHARED) {
      later = later || (group[0] != code && std::count(group.begin(), group.end(), code) != 0);
    }
    if (later || steps == 0) continue;
    common_list l{{code}, {}};
    for (const auto& group : COMMON_SHARED) {
      if (group[0] == code) l.codes.assign(group.begin() + 1, group.end());
    }
    l.codes.insert(l.codes.begin(), code);
    if (code == 1849) {
      l.steps = {common_cue(CR_RANDOM, 8, 0),   common_cue(CR_PART, 16, 3),   common_cue(CR_SOUND, 52, 76),
                 common_cue(CR_PART, 24, 3),    common_cue(CR_SOUND, 80, 76), common_cue(CR_PART, 120, 3),
                 common_cue(CR_RANDOM, 142, 0), common_cue(CR_PART, 152, 0)};
    } else if (code == 1848) {
      l.steps = {common_draw(CR_BANK, 166, 39, 2, 40, 2), common_draw(CR_BANK, 202, 39, 2, 40, 2)};
      for (const u16 f : {12, 24, 110, 148}) l.steps.push_back(common_cue(CR_RANDOM, f, 3));
      for (const u16 f : {2, 60, 198, 272}) l.steps.push_back(common_cue(CR_PART, f, 2));
      for (const u16 f : {40, 142}) l.steps.push_back(common_cue(CR_PART, f, 4));
      for (const common_step& q : {common_cue(CR_PART, 92, 0), common_cue(CR_PART, 104, 3), common_cue(CR_BANK, 6, 4),
                                   common_cue(CR_BANK, 56, 5), common_cue(CR_BANK, 104, 10)}) {
        l.steps.push_back(q);
      }
    } else if (code == 12) {
      l.steps = {common_choice(EITHER_12, OTHER_12), common_cue(CR_RANDOM, 2, 3), common_cue(CR_PART, 4, 0)};
    } else if (code == 34) {
      l.steps = {{'P'}, common_cue(CR_RANDOM, 4, 0), common_cue(CR_PART, 18, 0), common_cue(CR_CONTACT, 50, 0),
                 common_cue(CR_PART, 56, 3), common_cue(CR_CONTACT, 98, 0), common_cue(CR_PART, 104, 3)};
    } else if (code == 413) {
      l.steps = {common_cue(CR_RANDOM, 50, 0),    common_cue(CR_PART, 52, 0),    common_cue(CR_BANK_EX, 30, 10),
                 common_cue(CR_BANK_EX, 324, 11), common_cue(CR_SOUND, 100, 72), common_cue(CR_PART, 100, 3),
                 common_cue(CR_SOUND, 146, 72),   common_cue(CR_SOUND, 192, 72), common_cue(CR_PART, 192, 3),
                 common_cue(CR_SOUND, 240, 72),   common_cue(CR_RANDOM, 346, 0), common_cue(CR_SOUND, 274, 54)};
      common_step kind9 = common_cue(CR_BANK_EX, 20, 1);
      kind9.kind = 'K';
      l.steps.push_back(kind9);
      l.steps.push_back({'Q'});
      for (const u16 f : {100, 146, 192, 240}) l.steps.push_back(common_cue(CR_BANK_EX, f, 12));
    } else if (code == 250) {
      l.steps = {common_cue(CR_BANK, 438, 37),  common_cue(CR_SOUND, 430, 61), common_cue(CR_SOUND, 90, 63),
                 common_cue(CR_SOUND, 186, 63), common_cue(CR_SOUND, 296, 75), common_cue(CR_SOUND, 324, 67),
                 common_cue(CR_SOUND, 386, 67), common_cue(CR_SOUND, 442, 89), common_cue(CR_RANDOM, 94, 0),
                 common_cue(CR_RANDOM, 196, 0), common_cue(CR_RANDOM, 250, 0), common_cue(CR_RANDOM, 270, 1),
                 common_cue(CR_RANDOM, 432, 2)};
      for (const u16 f : {38, 98, 162, 198, 228, 252, 270, 278, 416, 438}) l.steps.push_back(common_cue(CR_PART, f, 0));
      for (const u16 f : {48, 164, 294, 324, 386, 434}) l.steps.push_back(common_cue(CR_PART, f, 3));
      l.steps.push_back({'D'});
    } else if (code == 1223) {
      l.steps = {{'d'}};
    } else {
      u32 n = steps;
      if (code == 28 || code == 50 || code == 801) {
        l.steps.push_back(code == 28   ? common_choice(EITHER_28, OTHER_28)
                          : code == 50 ? common_choice(EITHER_50, OTHER_50)
                                       : common_choice(EITHER_801, OTHER_801));
        n -= 2;
      }
      if (code == 35) l.steps.push_back({'P'});
      for (u32 k = 0; k < n; ++k, ++filled) {
        const u8 r = static_cast<u8>(filled % 12);  // the routines in turn, each taking its ids in turn
        const u16 frame = static_cast<u16>(2 + 2 * ((filled * 37) % 289));  // even frames 2 to 578
        l.steps.push_back(common_cue(r, frame, COMMON_IDS[r][(filled / 12) % COMMON_IDS[r].size()]));
      }
      for (u32 k = 0; k < 2 && l.steps.size() >= 2 && l.steps[0].kind == 'c' && drawn < draws.size(); ++k, ++drawn) {
        const u8 r = draws[drawn];
        l.steps[k] = common_draw(r, l.steps[k].frame, COMMON_IDS[r][0], 2, COMMON_IDS[r][COMMON_IDS[r].size() - 1], 2);
      }
    }
    out.push_back(l);
  }
  for (common_list& l : out) {
    if (l.codes[0] == 1847) l.steps.back().frame = 580;  // the last frame of the bounds
  }
  return out;
}

// The code of the lists.
std::vector<u32> common_code_of(const std::vector<common_list>& ls) {
  using namespace code_cues_test;
  std::vector<u32> c = {addiu(SP, SP, 0xFFD0), sw(S0, 36, SP),     sw(S1, 40, SP),
                        sw(RA, 44, SP),        addu(S0, A0, ZERO), lhu(V0, 804, A0)};
  std::vector<std::pair<u16, u32>> tests;  // code, its list (or ~0u: none)
  for (const auto& [code, steps] : COMMON_CODES) {
    u32 at = ~0u;
    for (u32 k = 0; k < ls.size(); ++k) {
      if (std::count(ls[k].codes.begin(), ls[k].codes.end(), code) != 0) at = k;
    }
    tests.push_back({code, at});
  }
  // (and any code a list has beside those)
  for (u32 k = 0; k < ls.size(); ++k) {
    for (const u16 code : ls[k].codes) {
      bool listed = false;
      for (const auto& [known, steps] : COMMON_CODES) listed = listed || known == code;
      if (!listed) tests.push_back({code, k});
    }
  }
  std::vector<u32> branches = code_test_chain(c, tests);
  std::vector<u32> to_exit = {static_cast<u32>(c.size())};
  c.push_back(b(0));
  c.push_back(nop());
  routines r{};
  r.frame_sound = COMMON_ROUTINE[0];
  r.pick = eb::random_pick_two_weighted::address;
  for (u32 k = 1; k < 12; ++k) r.shorts[k - 1] = COMMON_ROUTINE[k];
  const auto put = [&](const common_step& s) {
    code_cue q{s.routine == 0 ? CODE_CUE_FRAME : CODE_CUE_SHORT, s.drawn, s.option,
               static_cast<u8>(s.routine == 0 ? 0 : s.routine - 1), s.frame, 0, s.id,
               s.drawn ? s.alt : CODE_CUE_NO_ALT, s.w1, s.w2};
    put_cue(c, q, r, spelling::addiu, 0, S0);
  };
  // A draw's pick, its result in v0 (the SoundManager word it does not read left out).
  const auto pick = [&](const common_step& s) {
    for (u32 w :
         {addiu(A1, ZERO, static_cast<u32>(s.id)), addiu(A2, ZERO, s.w1), addiu(A3, ZERO, static_cast<u32>(s.alt)),
          jal(eb::random_pick_two_weighted::address), addiu(T0, ZERO, s.w2)}) {
      c.push_back(w);
    }
  };
  std::vector<u32> starts;
  for (u32 k = 0; k < ls.size(); ++k) {
    starts.push_back(static_cast<u32>(c.size()));
    for (const common_step& s : ls[k].steps) {
      if (s.kind == 'c') {
        put(s);
      } else if (s.kind == 'H') {
        // where the halfword is 536 or 535, the first; else the other; both at one call
        for (u32 w : {lhu(V0, PLAYER_CHARACTER_ITEM_MODEL, S0), addiu(AT, ZERO, 536), beq(V0, AT, 0),
                      addiu(AT, ZERO, 535), beq(V0, AT, 0), nop()}) {
          c.push_back(w);
        }
        const u32 first = static_cast<u32>(c.size()) - 4, second = first + 2;
        // (a voice option, where either way has one, set on each way)
        const bool options = s.option != 0 || s.other->option != 0;
        if (s.drawn) {
          pick(*s.other);
        } else {
          c.push_back(addiu(A2, ZERO, static_cast<u32>(s.other->id)));
        }
        if (options) c.push_back(addiu(A3, ZERO, s.other->option));
        const u32 skip = static_cast<u32>(c.size());
        c.push_back(b(0));
        c.push_back(nop());
        aim(c, first, static_cast<u32>(c.size()));
        aim(c, second, static_cast<u32>(c.size()));
        if (s.drawn) {
          pick(s);
        } else {
          c.push_back(addiu(A2, ZERO, static_cast<u32>(s.id)));
        }
        if (options) c.push_back(addiu(A3, ZERO, s.option));
        aim(c, skip, static_cast<u32>(c.size()));
        if (s.drawn) c.push_back(addu(A2, V0, ZERO));
        for (u32 w : {addu(A0, S0, ZERO), addiu(A1, ZERO, s.frame), jal(COMMON_ROUTINE[0]),
                      options ? nop() : addu(A3, ZERO, ZERO)}) {
          c.push_back(w);
        }
      } else if (s.kind == 'P') {
        // the pair's low byte 0 goes on, else the return
        for (u32 w : {addu(A0, S0, ZERO), addu(A1, ZERO, ZERO), jal(PAIR_TEST), addiu(A2, ZERO, 39), andi(V0, V0, 0xFF),
                      beq(V0, ZERO, 3), nop()}) {
          c.push_back(w);
        }
        to_exit.push_back(static_cast<u32>(c.size()));
        c.push_back(b(0));
        c.push_back(nop());
      } else if (s.kind == 'K') {
        for (u32 w : {lbu(V0, GAME_ACTOR_KIND_BYTE, S0), addiu(AT, ZERO, 9), bne(V0, AT, 0), nop()}) c.push_back(w);
        const u32 skip = static_cast<u32>(c.size()) - 2;
        common_step q = s;
        q.kind = 'c';
        put(q);
        aim(c, skip, static_cast<u32>(c.size()));
      } else if (s.kind == 'Q') {
        to_exit.push_back(put_test(c, {EQUIPMENT_VALUE, 354, true}));
      } else if (s.kind == 'D' || s.kind == 'd') {
        // The direct requests, which the timeline's own rows make: the vector copied for 250, then frame
        // tests by float, the draw flags, and requests on the SoundManager.
        if (s.kind == 'D') {
          for (u32 k = 0; k < 4; ++k) {
            c.push_back(lui(V0, 0x09CD));
            c.push_back(0xC4400000 | (k << 16) | (0x3880 + 4 * k));  // lwc1 fk, 0x3880+4k(v0)
            c.push_back(0xE7A00000 | (k << 16) | (16 + 4 * k));      // swc1 fk, 16+4k(sp)
          }
        }
        for (u32 w : {addiu(A0, S0, 128), addu(A1, ZERO, ZERO), lui(AT, 0x4120), 0x44816000u /* mtc1 at, f12 */,
                      jal(eb::animation_frame_window_test::address), nop(), beq(V0, ZERO, 6), nop(),
                      jal(eb::object_sound_flags::address), addu(A0, S0, ZERO), addu(T0, V0, ZERO),
                      jal(eb::sound_effect_request_at::address), addiu(A1, ZERO, 3)}) {
          c.push_back(w);
        }
      }
    }
    // the next list begins in the delay slot of this one's branch to the return
    to_exit.push_back(static_cast<u32>(c.size()));
    c.push_back(b(0));
  }
  c.push_back(nop());
  const u32 exit = static_cast<u32>(c.size());
  for (u32 w : {lw(RA, 44, SP), lw(S1, 40, SP), lw(S0, 36, SP), jr_ra(), addiu(SP, SP, 48)}) c.push_back(w);
  for (const u32 at : to_exit) aim(c, at, exit);
  for (u32 t = 0; t < tests.size(); ++t) {
    const u32 to = tests[t].second == ~0u ? exit : starts[tests[t].second];
    c[branches[t]] = beq(V0, AT, static_cast<s32>(to - branches[t] - 1));
  }
  return c;
}

// One call of a cue routine: which, its frame, id and option.
struct common_made {
  u32 routine, frame, id, option;
  bool operator==(const common_made&) const = default;
};
// The entity's state the tests look at.
struct common_state {
  u16 item_model;
  u32 pair;
  u8 kind;
  u32 equipment;
};
// What a list makes: its calls, and its draws (each drawing its first id).
void common_expected(const common_list& l, const common_state& s, std::vector<common_made>& calls,
                     std::vector<std::vector<u32>>& draws) {
  const bool either = s.item_model == 536 || s.item_model == 535;
  for (const common_step& q : l.steps) {
    if (q.kind == 'P' && (s.pair & 0xFF) != 0) return;
    if (q.kind == 'Q' && s.equipment != 354) return;
    if (q.kind == 'K' && s.kind != 9) continue;
    if (q.kind != 'c' && q.kind != 'H' && q.kind != 'K') continue;
    const common_step& made_step = q.kind == 'H' && !either ? *q.other : q;
    if (made_step.drawn) {
      draws.push_back({static_cast<u32>(made_step.id), made_step.w1, static_cast<u32>(made_step.alt), made_step.w2});
    }
    calls.push_back(
        {COMMON_ROUTINE[made_step.routine], made_step.frame, static_cast<u32>(made_step.id), made_step.option});
  }
}

class CommonReadTimelineTest : public TimelinesTest {
 protected:
  void SetUp() override {
    TimelinesTest::SetUp();
    for (const u32 r : COMMON_ROUTINE) {
      fake_fn(r, [this, r] {
        EXPECT_EQ(reg(R_A0), ENTITY);
        cue_calls.push_back({r, reg(R_A1), reg(R_A2), r == COMMON_ROUTINE[0] ? reg(R_A3) : 0});
      });
    }
    fake_fn(eb::actor_byte_pair_equals::address, [this] {
      EXPECT_EQ(reg(R_A0), ENTITY);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 39u);
      reg(R_V0) = pair;
    });
  }
  void common(u32 motion) {
    cue_calls.clear();
    frames.clear();
    picks.clear();
    requests.clear();
    psp_store_u16(ENTITY + 804, motion);
    reg(R_A0) = ENTITY;
    const u32 sp = reg(R_SP);
    run(gs::entity_common_cue_timeline::address);
    EXPECT_EQ(reg(R_SP), sp);
  }
  void set(const common_state& s) {
    psp_store_u16(ENTITY + PLAYER_CHARACTER_ITEM_MODEL, s.item_model);
    pair = s.pair;
    psp_store_u8(ENTITY + GAME_ACTOR_KIND_BYTE, s.kind);
    equipment = s.equipment;
  }
  // Places `code` at the timeline and reads it anew.
  static void place(const std::vector<u32>& code) {
    const u32 entry = gs::entity_common_cue_timeline::address;
    ASSERT_LE(4 * code.size(), gs::entity_cue_driver::address - entry);
    code_key_test::place_code(entry, code);
    psp_code_cues_reset();
  }
  std::vector<common_made> cue_calls;
  u32 pair = 0;
};

TEST_F(CommonReadTimelineTest, TheCommonListsAreReadFromTheOverlaysCode) {
  const std::vector<common_list> ls = common_lists();
  place(common_code_of(ls));
  testing::internal::CaptureStderr();
  const code_cue_lists& read = code_cue_lists_get(gs::CUE_SITE_48C30);
  EXPECT_NE(&read, &gs::CUE_SITE_48C30.known);
  EXPECT_EQ(read.list_count, 174u);  // every code with a list, but 250 and 1223
  const common_state STATES[] = {{534, 0, 8, 353}, {536, 0x100, 9, 354}, {535, 1, 9, 353}, {0, 0, 9, 354}};
  for (const common_state& s : STATES) {
    set(s);
    for (const auto& [code, steps] : COMMON_CODES) {
      SCOPED_TRACE(testing::Message() << code << " with " << s.item_model << ", " << s.pair << ", " << +s.kind << ", "
                                      << s.equipment);
      common(code);
      std::vector<common_made> calls;
      std::vector<std::vector<u32>> draws;
      for (const common_list& l : ls) {
        if (std::count(l.codes.begin(), l.codes.end(), code) != 0) common_expected(l, s, calls, draws);
      }
      EXPECT_EQ(cue_calls, calls);
      EXPECT_EQ(picks, draws);
      // 250's rows end in its two direct steps (frame 124, else 224; 98, else 200), 1223's is one (10)
      if (code == 250)
        EXPECT_EQ(frames, (std::vector<f32>{124, 224, 98, 200}));
      else if (code == 1223)
        EXPECT_EQ(frames, std::vector<f32>{10});
      else
        EXPECT_TRUE(frames.empty());
    }
  }
  common(1);  // no list
  EXPECT_TRUE(cue_calls.empty() && picks.empty());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  psp_code_cues_reset();
}

// Each fault seeded into that code, each refused with its line while the known rows play.
TEST_F(CommonReadTimelineTest, CodeOutsideTheCommonBoundsIsRefused) {
  using namespace code_cues_test;
  using lists = std::vector<common_list>;
  const lists good = common_lists();
  // The list of `code`, and its `n`th cue of routine `routine` (drawn or not as `drawn`).
  const auto list_of = [](lists& ls, u16 code) -> common_list& {
    for (common_list& l : ls) {
      if (l.codes[0] == code) return l;
    }
    return ls[0];
  };
  const auto nth = [](lists& ls, u8 routine, bool drawn, u32 n) -> common_step& {
    for (common_list& l : ls) {
      const u16 code = l.codes[0];
      if (code == 1849 || code == 1848 || code == 12 || code == 34 || code == 413 || code == 250) continue;  // known
      for (common_step& q : l.steps) {
        if (q.kind == 'c' && q.routine == routine && q.drawn == drawn && n-- == 0) return q;
      }
    }
    return ls[0].steps[0];
  };
  struct fault {
    std::string what;
    std::function<void(lists&)> seed;
    u32 from = 0, to = 0;  // or a word of the code made another (the first after `after`, where it is given)
    const char* line;
    u32 after = 0;
    const char* also = "";  // and this too
  };
  const auto id_of = [&](u8 routine, s16 id) {
    return [=](lists& ls) { nth(ls, routine, false, 0).id = id; };
  };
  const auto draw_made = [&](u8 routine, u8 into) {
    return [=](lists& ls) {
      common_step& q = nth(ls, routine, true, 0);
      q.routine = into;
      q.drawn = into != routine;
    };
  };
  std::vector<fault> faults = {
      {"a frame past the last", [&](lists& ls) { list_of(ls, 1847).steps.back().frame = 581; }, 0, 0,
       "makes cue 8 of motion 1847 at 0x", 0, "(frame 581, sound 41, joint 0), at a frame none of its lists has"},
      {"a frame before the first", [&](lists& ls) { list_of(ls, 2).steps[0].frame = 1; }, 0, 0,
       "makes cue 1 of motion 2 at 0x", 0, "(frame 1, joint 0, 1 by 2 or 41 by 2), at a frame none of its lists has"},
      {"a cue_bank_sound_at_frame draw one short", draw_made(CR_BANK_EX, CR_BANK), 0, 0,
       "gives 20 drawn cues of 0x09C55950, where it has 21"},
      {"a cue_bank_sound_at_frame_b draw one short", draw_made(CR_BANK, CR_LOCAL), 0, 0,
       "gives 4 drawn cues of 0x09C55A00, where it has 5"},
      {"a part draw one short", draw_made(CR_PART, CR_LOCAL), 0, 0, "gives 1 drawn cues of 0x09C55F28, where it has 2"},
      {"a sound draw one short", draw_made(CR_SOUND, CR_LOCAL), 0, 0,
       "gives 1 drawn cues of 0x09C55830, where it has 2"},
      {"a local draw one short", draw_made(CR_LOCAL, CR_LOCAL), 0, 0, "gives 34 drawn cues, where it has 35"},
      {"a draw fed to a random cue", draw_made(CR_SOUND, CR_RANDOM), 0, 0,
       "without handing its result to the next cue"},
      {"a 190th code", [&](lists& ls) { list_of(ls, 1849).codes.push_back(1850); }, 0, 0,
       "gives motion 1850 cues (its first call at 0x"},
      {"a list of 32", [&](lists& ls) {
         common_list& l = list_of(ls, 628);
         while (l.steps.size() < 32) l.steps.push_back(l.steps.back());
       }, 0, 0, "gives motion 628 32 cues (its first call at 0x"},
      {"a shared list apart", [&](lists& ls) {
         common_list copy = list_of(ls, 7);
         list_of(ls, 7).codes = {7};
         copy.codes = {9};
         ls.insert(ls.begin() + 6, copy);
       }, 0, 0, "gives 157 lists, where it has 156"},
      {"a list testing the kind besides", [&](lists& ls) {
         common_list& l = list_of(ls, 2);
         l.steps.erase(l.steps.begin() + 2);
         l.steps[2] = common_cue(CR_BANK_EX, 20, 1);
         l.steps[2].kind = 'K';
       }, 0, 0, "gives 8 lists that test the entity, where it has 7"},
      {"a sound of no tested cue", [&](lists& ls) {
         static const common_step either = common_cue(CR_BANK_EX, 4, 41), other = common_cue(CR_BANK_EX, 4, 37);
         list_of(ls, 801).steps[0] = common_choice(either, other);
       }, 0, 0, "a sound none of its tested cues has"},
      {"an option", [&](lists& ls) { nth(ls, CR_BANK_EX, false, 0).option = 1; }, 0, 0,
       "gives 1 cues of 0x09C55950 with a voice option, where it has 0"},
      {"an option made only where the halfword is 536 or 535", [&](lists& ls) {
         static common_step either = EITHER_801;
         either.option = 5;
         list_of(ls, 801).steps[0] = common_choice(either, OTHER_801);
       }, 0, 0, "gives 1 cues of 0x09C55950 with a voice option, where it has 0"},
      {"the halfword tested for 537", nullptr, addiu(AT, ZERO, 536), addiu(AT, ZERO, 537),
       "compares its halfword +1332 at 0x"},
      {"the halfword tested for 534 second", nullptr, addiu(AT, ZERO, 535), addiu(AT, ZERO, 534),
       "with 534, where the test is whether it is 536, then 535"},
      {"the kind tested for 8", nullptr, addiu(AT, ZERO, 9), addiu(AT, ZERO, 8), "compares its byte +488 at 0x",
       lbu(V0, GAME_ACTOR_KIND_BYTE, S0)},
      {"the equipment tested for 353", nullptr, addiu(AT, ZERO, 354), addiu(AT, ZERO, 353),
       "in the list of motion 413 with 353, where the test is whether it is 354"},
      {"the pair handed 38", nullptr, addiu(A2, ZERO, 39), addiu(A2, ZERO, 38), " other than the actor, 0 and 39"},
      {"the pair's low byte tested for 1", nullptr, beq(V0, ZERO, 3), beq(V0, AT, 3),
       "in the list of motion 34 with no immediate, where the test is whether it is 0"},
  };
  // the game's draws of 28 and 50, chosen by the halfword, made otherwise: ids 99 and 98 by 8 and 8,
  // another weight, another frame (both ways' draws feed one call)
  static const common_step EITHER_50_IDS = common_draw(CR_BANK_EX, 26, 99, 8, 98, 8),
                           EITHER_50_FRAME = common_draw(CR_BANK_EX, 28, 38, 2, 38, 2),
                           OTHER_28_WEIGHT = common_draw(CR_BANK_EX, 2, 35, 3, 36, 2),
                           EITHER_28_FRAME = common_draw(CR_BANK_EX, 4, 38, 3, 38, 1);
  const auto chosen = [&](u16 code, const common_step& either, const common_step& other) {
    return [&, code](lists& ls) { list_of(ls, code).steps[0] = common_choice(either, other); };
  };
  const char* const EITHER_50_LINE =
      "makes no draw of 38 by 2 or 38 by 2 at frame 26 where test A holds in the list of motion 50";
  for (fault f : std::vector<fault>{
           {"50's draw of the halfword's values of ids 99 and 98", chosen(50, EITHER_50_IDS, OTHER_50), 0, 0,
            EITHER_50_LINE},
           {"50's draws at another frame", chosen(50, EITHER_50_FRAME, OTHER_50), 0, 0, EITHER_50_LINE},
           {"28's other draw of another weight", chosen(28, EITHER_28, OTHER_28_WEIGHT), 0, 0,
            "makes no draw of 35 by 3 or 36 by 1 at frame 2 where test A fails in the list of motion 28"},
           {"28's draws at another frame", chosen(28, EITHER_28_FRAME, OTHER_28), 0, 0,
            "makes no draw of 38 by 3 or 38 by 1 at frame 2 where test A holds in the list of motion 28"}}) {
    faults.push_back(std::move(f));
  }
  // an id outside each routine's (the sound routine's on either side)
  const std::pair<u8, s16> OUTSIDE[] = {
      {CR_BANK_EX, 2}, {CR_PART, 1}, {CR_RANDOM, 4}, {CR_SOUND, 39}, {CR_SOUND, 90}, {CR_BANK, 3},
      {CR_SOUND_FLAT, 68}, {CR_PART_FLAT, 2}, {CR_BANK3, 25}, {CR_LOCAL, 3}, {CR_RANDOM_FLAT, 2}, {CR_CONTACT, 2},
      {CR_PROFILE16, 121},
  };
  for (const auto& [routine, id] : OUTSIDE) {
    faults.push_back({"routine " + std::to_string(routine) + " given " + std::to_string(id), id_of(routine, id), 0, 0,
                      "a sound none of its cues of that routine has"});
  }
  std::vector<common_made> known;
  std::vector<std::vector<u32>> draws;
  set({534, 0, 8, 353});
  common_expected(list_of(const_cast<lists&>(good), 1849), {534, 0, 8, 353}, known, draws);
  for (const fault& f : faults) {
    SCOPED_TRACE(f.what);
    lists ls = good;
    if (f.seed) f.seed(ls);
    std::vector<u32> code = common_code_of(ls);
    for (u32 k = 1; k < code.size(); ++k) {
      if (f.from != 0 && code[k] == f.from && (f.after == 0 || code[k - 1] == f.after)) {
        code[k] = f.to;
        break;
      }
    }
    place(code);
    testing::internal::CaptureStderr();
    common(2);  // a list the known rows do not give
    EXPECT_TRUE(cue_calls.empty());
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("entity_common_cue_timeline at 0x09C48C30: "), std::string::npos) << printed;
    EXPECT_NE(printed.find(f.line), std::string::npos) << printed;
    EXPECT_NE(printed.find(f.also), std::string::npos) << printed;
    common(1849);
    EXPECT_EQ(cue_calls, known);
  }
  psp_code_cues_reset();
}

}  // namespace
