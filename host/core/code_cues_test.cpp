// Reading a timeline's cue lists from its code: every cue form in every spelling of its
// immediates (a lui's upper half kept), a delay slot's argument over the one set before it, no
// argument kept over a call, the site's own action value, a shared list, a code with no
// cues, the refusal of each shape that is not a timeline's with its one line, and the check of
// what is read against what is known of the lists.
#include "host/core/code_cues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/code_cues_test_support.h"
#include "host/core/guest_memory.h"

namespace {

using namespace code_cues_test;

constexpr u32 ENTRY = 0x08900000, END = 0x08904000;
constexpr routines CALLS = {0x08865BAC, 0x0888080C, 0x08836BF0, 0x0888553C, 0x088CB9C8, 0x088CBBA8, 0x088CB888};

constexpr code_cue frame(u16 f, s16 s, u8 j) { return {CODE_CUE_FRAME, 0, j, 0, f, 0, s, CODE_CUE_NO_ALT, 0, 0}; }
constexpr code_cue drawn(u16 f, u8 j, s16 s1, u8 w1, s16 s2, u8 w2) { return {CODE_CUE_FRAME, 1, j, 0, f, 0, s1, s2, w1, w2}; }
constexpr code_cue span(u16 f1, u16 f2, s16 s, u8 j) { return {CODE_CUE_SPAN, 0, j, 3, f1, f2, s, CODE_CUE_NO_ALT, 0, 0}; }
constexpr code_cue direct(u16 f, s16 s, u8 j) { return {CODE_CUE_DIRECT, 0, j, 0, f, 0, s, CODE_CUE_NO_ALT, 0, 0}; }
constexpr code_cue valued(u16 f, s16 s, u8 j, u8 v) { return {CODE_CUE_VALUE, 0, j, v, f, 0, s, CODE_CUE_NO_ALT, 0, 0}; }
constexpr code_cue either(u16 f, u8 j, s16 when_set, s16 otherwise) {
  return {CODE_CUE_FRAME, 0, j, 0, f, 0, when_set, otherwise, 0, 0};
}
constexpr code_cue not_known(u16 n) { return {CODE_CUE_NOT_GIVEN, 0, 0, 0, 0, n, 0, CODE_CUE_NO_ALT, 0, 0}; }

code_cue_site site_of(code_cue_lists known = {}, u32 action_value = 6) {
  return {"the timeline", ENTRY, END, KEY, ACTION, action_value, {CALLS.id_test, CALLS.bank_select}, CALLS.frame_sound,
          CALLS.pick, CALLS.span, CALLS.direct, CALLS.value, known};
}

// The image's own lists: every form, every spelling, a shared list and a code without cues.
const std::vector<listed> LISTS = {
    {2101, {frame(7, 41, 3), drawn(90, 9, 44, 3, 45, 4), frame(11, 30000, 200), frame(12, -32768, 1)}, spelling::addiu},
    {2102, {span(5, 70, 12, 9), either(33, 4, 81, 82), frame(60000, 1, 0)}, spelling::ori},
    {2103, {direct(12, 13, 14), valued(15, 16, 17, 34), frame(2, 0, 1)}, spelling::lui_ori},
    {2104, {drawn(8, 2, 7, 1, 7, 2), span(300, 70000 - 65536, 5, 1)}, spelling::moved},
    {2105, {}},
    {2106, {}, spelling::addiu, 2101},
};

struct CodeCues : ::testing::Test {
  void SetUp() override {
    ASSERT_EQ(psp_mem_init(), 0);
    for (u32 a = ENTRY; a < END; a += 4) psp_store_u32(a, 0);
    code = timeline(CALLS, LISTS);
    place_code(ENTRY, code);
  }
  // Where the call of cue K of the first list is: found by its instruction.
  static u32 nth_call(u32 k) {
    u32 seen = 0;
    for (u32 a = ENTRY; a < END; a += 4) {
      const u32 w = psp_load_u32(a);
      if ((w >> 26) == 0x03 && w != jal(CALLS.id_test) && w != jal(CALLS.bank_select) && seen++ == k) return a;
    }
    return 0;
  }
  std::string refusal_of(const code_cue_site& site) {
    code_cue_read_lists got;
    std::string refusal;
    EXPECT_FALSE(code_cue_read(site, got, refusal));
    EXPECT_EQ(refusal.rfind("the timeline at 0x08900000: ", 0), 0u) << refusal;
    EXPECT_NE(refusal.find("(another version of the game, or a patched one?)"), std::string::npos) << refusal;
    EXPECT_EQ(refusal.find('\n'), std::string::npos);
    EXPECT_TRUE(got.lists.empty() && got.cues.empty());
    return refusal;
  }
  std::vector<u32> code;
};

std::vector<code_cue> cues_of(const code_cue_read_lists& r, s16 code) {
  for (const code_cue_list& l : r.lists) {
    if (l.code == code) return {r.cues.begin() + l.first, r.cues.begin() + l.first + l.count};
  }
  return {};
}

TEST_F(CodeCues, ReadsEveryFormInEverySpelling) {
  code_cue_read_lists got;
  std::string refusal;
  ASSERT_TRUE(code_cue_read(site_of(), got, refusal)) << refusal;
  ASSERT_EQ(got.lists.size(), 5u);  // 2105 has no cues
  for (const listed& l : LISTS) {
    SCOPED_TRACE(l.code);
    if (l.cues.empty() && l.same_as == 0) continue;
    EXPECT_EQ(cues_of(got, l.code), l.same_as != 0 ? LISTS[0].cues : l.cues);
  }
  EXPECT_EQ(cues_of(got, 2105), std::vector<code_cue>{});
  EXPECT_EQ(got.lists[0].code, 2101);
  EXPECT_EQ(got.lists[0].when, 0);
  // Each cue knows the call that makes it: the frame cue after a pick, the pick's cue at its own.
  ASSERT_EQ(got.calls.size(), got.cues.size());
  EXPECT_EQ(got.calls[0], nth_call(0));
  EXPECT_EQ(got.calls[1], nth_call(2));
  EXPECT_EQ(got.calls[2], nth_call(3));
}

// A code tested a second time leads to the list of its first test: the second list is never
// reached.
TEST_F(CodeCues, ASecondTestOfACodeIsNeverReached) {
  place_code(ENTRY, timeline(CALLS, {{2101, {frame(7, 41, 3)}}, {2101, {frame(8, 42, 4)}}}));
  code_cue_read_lists got;
  std::string refusal;
  ASSERT_TRUE(code_cue_read(site_of(), got, refusal)) << refusal;
  ASSERT_EQ(got.lists.size(), 1u);
  EXPECT_EQ(cues_of(got, 2101), std::vector<code_cue>{frame(7, 41, 3)});
}

// A call's delay slot runs before it: its argument is the slot's, not one set earlier.
TEST_F(CodeCues, DelaySlotArgumentOverTheOneBefore) {
  std::vector<u32> c = timeline(CALLS, {{2101, {frame(7, 41, 3)}}});
  for (u32 k = 0; k < c.size(); ++k) {
    if (c[k] == jal(CALLS.frame_sound)) {
      c[k - 1] = addiu(A3, ZERO, 99);  // in place of the a2 set: a3 99, then a2 set in the slot
      c[k + 1] = addiu(A2, ZERO, 41);
      c.insert(c.begin() + k - 1, addiu(A2, ZERO, 5));
      c.insert(c.begin() + k - 1, srl(11, 11, 2));  // arithmetic on no argument changes none
      c.insert(c.begin() + k - 1, r_type(11, 11, 11, 0, 0x2A));  // slt t3, t3, t3
      break;
    }
  }
  for (u32& w : c) {
    if ((w >> 16) == 0x1000) {  // the tests' branch past the list to the return: three further on
      w += 3;
      break;
    }
  }
  place_code(ENTRY, c);
  code_cue_read_lists got;
  std::string refusal;
  ASSERT_TRUE(code_cue_read(site_of(), got, refusal)) << refusal;
  EXPECT_EQ(cues_of(got, 2101), std::vector<code_cue>{frame(7, 41, 99)});
}

// Instructions that set no argument of a cue leave the cues as they are, whatever register they
// set; the actor moved by an ori of 0, and its address plus an offset summed either way round,
// are still the actor.
TEST_F(CodeCues, ReadsPastWhatSetsNoArgument) {
  constexpr u32 T3 = 11, T4 = 12;
  const u32 ignored[] = {
      r_type(T3, T3, T3, 0, 0x02), r_type(T3, T3, T3, 0, 0x03), r_type(T3, T3, T3, 0, 0x22), r_type(T3, T3, T3, 0, 0x23),
      r_type(T3, T3, T3, 0, 0x24), r_type(T3, T3, T3, 0, 0x26), r_type(T3, T3, T3, 0, 0x27), r_type(T3, T3, T3, 0, 0x2A),
      r_type(T3, T3, T3, 0, 0x2B), i_type(0x0A, T3, T3, 5), i_type(0x0B, T3, T3, 5),     i_type(0x0E, T3, T3, 5),
      i_type(0x20, SP, T3, 4),     i_type(0x22, SP, T3, 4),     i_type(0x23, SP, T3, 4),     i_type(0x26, SP, T3, 4),
      i_type(0x25, SP, T3, 4),     sb(T3, 4, SP),               sh(T3, 4, SP),               sw(T3, 4, SP),
      i_type(0x31, SP, 0, 4),      i_type(0x39, SP, 0, 4),      ori(A0, S1, 0),
  };
  for (const u32 w : ignored) {
    SCOPED_TRACE(w);
    std::vector<u32> c = timeline(CALLS, {{2101, {frame(7, 41, 3)}}});
    u32 call = 0;
    while (c[call] != jal(CALLS.frame_sound)) ++call;
    const u32 actor = call - 3;  // the cue's move of the actor into a0
    ASSERT_EQ(c[actor], addu(A0, S1, ZERO));
    if (w == ori(A0, S1, 0)) {
      c[actor] = w;
    } else {
      c.insert(c.begin() + actor, w);  // in front of the move
      for (u32& x : c) {
        if ((x >> 16) == 0x1000) {  // the tests' branch past the list: one further on
          x += 1;
          break;
        }
      }
    }
    place_code(ENTRY, c);
    code_cue_read_lists got;
    std::string refusal;
    ASSERT_TRUE(code_cue_read(site_of(), got, refusal)) << refusal;
    EXPECT_EQ(cues_of(got, 2101), std::vector<code_cue>{frame(7, 41, 3)});
  }
  for (const bool actor_first : {true, false}) {
    SCOPED_TRACE(actor_first);
    // (the frame made by a shift of an immediate)
    place_code(ENTRY, {addiu(T3, ZERO, KEY), actor_first ? addu(T4, A0, T3) : addu(T4, T3, A0), lh(V0, 0, T4),
                       addu(S1, A0, ZERO), addiu(AT, ZERO, 2101), beq(V0, AT, 3), nop(), jr_ra(), nop(),
                       addu(A0, S1, ZERO), addiu(A1, ZERO, 7), sll(A1, A1, 2), addiu(A2, ZERO, 41),
                       jal(CALLS.frame_sound), addiu(A3, ZERO, 3), jr_ra(), nop()});
    code_cue_read_lists got;
    std::string refusal;
    ASSERT_TRUE(code_cue_read(site_of(), got, refusal)) << refusal;
    EXPECT_EQ(cues_of(got, 2101), std::vector<code_cue>{frame(28, 41, 3)});
  }
}

// A register copied by addu, add or or with zero on either side, or by an addiu or ori of 0, holds
// what its source held (the actor, a pick's result); two immediates summed or or-ed are their sum
// or their bits; anything else made of a register that is neither is none of the code's immediates.
TEST_F(CodeCues, CopiesAndSumsOfRegisters) {
  constexpr u32 T3 = 11, T4 = 12, T5 = 13, ADD = 0x20, ADDU = 0x21, OR = 0x25;
  const auto r3 = [](u32 funct, u32 rd, u32 rs, u32 rt) { return r_type(rs, rt, rd, 0, funct); };
  // a draw of 44 by 3 or 45 by 4, its result then copied into a2 by `copy`
  const auto drawn_into_a2 = [](u32 copy) {
    return std::vector<u32>{lui(A0, SOUND_MANAGER_HIGH), lw(A0, SOUND_MANAGER_LOW, A0), addiu(A1, ZERO, 44),
                            addiu(A2, ZERO, 3), addiu(A3, ZERO, 45), jal(CALLS.pick), addiu(T0, ZERO, 4),
                            addu(A0, S1, ZERO), addiu(A1, ZERO, 90), copy};
  };
  const std::vector<u32> sound_41 = {addiu(A1, ZERO, 7), addiu(A2, ZERO, 41)};
  const auto actor_by = [&](u32 copy) {
    std::vector<u32> c = {copy};
    c.insert(c.end(), sound_41.begin(), sound_41.end());
    return c;
  };
  const auto frame_by = [&](u32 sum) {
    return std::vector<u32>{addu(A0, S1, ZERO), addiu(T3, ZERO, 3), addiu(T4, ZERO, 5), sum, addiu(A2, ZERO, 41)};
  };
  const struct {
    const char* what;
    std::vector<u32> body;  // before the call of the frame routine, whose slot sets a3 to 3
    code_cue read;
    const char* line;  // not empty: refused with it
  } cases[] = {
      {"addu from zero", actor_by(r3(ADDU, A0, ZERO, S1)), frame(7, 41, 3), ""},
      {"add of zero", actor_by(r3(ADD, A0, S1, ZERO)), frame(7, 41, 3), ""},
      {"add from zero", actor_by(r3(ADD, A0, ZERO, S1)), frame(7, 41, 3), ""},
      {"or with zero", actor_by(r3(OR, A0, S1, ZERO)), frame(7, 41, 3), ""},
      {"or from zero", actor_by(r3(OR, A0, ZERO, S1)), frame(7, 41, 3), ""},
      {"addiu of 0", actor_by(addiu(A0, S1, 0)), frame(7, 41, 3), ""},
      {"a pick's result by addiu of 0", drawn_into_a2(addiu(A2, V0, 0)), drawn(90, 3, 44, 3, 45, 4), ""},
      {"a pick's result by or", drawn_into_a2(r3(OR, A2, V0, ZERO)), drawn(90, 3, 44, 3, 45, 4), ""},
      {"3 or 5", frame_by(r3(OR, A1, T3, T4)), frame(7, 41, 3), ""},
      {"3 plus 5 by addu", frame_by(r3(ADDU, A1, T3, T4)), frame(8, 41, 3), ""},
      {"3 plus 5 by add", frame_by(r3(ADD, A1, T3, T4)), frame(8, 41, 3), ""},
      {"a pick's result plus 1", drawn_into_a2(addiu(A2, V0, 1)), {}, "without handing its result to the next cue"},
      {"the actor or-ed with 4", {addiu(T3, ZERO, 4), addu(A0, S1, ZERO), r3(OR, A0, A0, T3), addiu(A1, ZERO, 7),
                                  addiu(A2, ZERO, 41)},
       {}, "no actor in a0"},
      {"a frame plus a loaded word", {addu(A0, S1, ZERO), addiu(A1, ZERO, 7), lw(T5, 4, SP), r3(ADDU, A1, A1, T5),
                                      addiu(A2, ZERO, 41)},
       {}, "sets a1 of its call at 0x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<u32> code = {lh(V0, KEY, A0), addu(S1, A0, ZERO), addiu(AT, ZERO, 2101), beq(V0, AT, 3), nop(),
                             jr_ra(), nop()};
    code.insert(code.end(), c.body.begin(), c.body.end());
    for (u32 w : {jal(CALLS.frame_sound), addiu(A3, ZERO, 3), jr_ra(), nop()}) code.push_back(w);
    place_code(ENTRY, code);
    if (*c.line != 0) {
      const std::string line = refusal_of(site_of());
      EXPECT_NE(line.find(c.line), std::string::npos) << line;
      continue;
    }
    code_cue_read_lists got;
    std::string refusal;
    ASSERT_TRUE(code_cue_read(site_of(), got, refusal)) << refusal;
    EXPECT_EQ(cues_of(got, 2101), std::vector<code_cue>{c.read});
  }
}

// An immediate made by lui and ori keeps its upper half: a negative sound reads as itself, an
// upper half of 1 puts a frame out of a cue's range.
TEST_F(CodeCues, ReadsTheUpperHalfOfALui) {
  place_code(ENTRY, timeline(CALLS, {{2103, {frame(3, -2, 1), frame(9, 5, 1)}, spelling::lui_ori}}));
  code_cue_read_lists got;
  std::string refusal;
  ASSERT_TRUE(code_cue_read(site_of(), got, refusal)) << refusal;
  EXPECT_EQ(cues_of(got, 2103), (std::vector<code_cue>{frame(3, -2, 1), frame(9, 5, 1)}));
  for (u32 a = ENTRY; a < END; a += 4) {
    if (psp_load_u32(a) == lui(A1, 0) && psp_load_u32(a + 4) == ori(A1, A1, 9)) psp_store_u32(a, lui(A1, 1));
  }
  EXPECT_NE(refusal_of(site_of()).find("sets a1 of its call at "), std::string::npos);
  EXPECT_NE(refusal_of(site_of()).find(" to 65545, out of a cue's range"), std::string::npos);
  // the least sound is -32768: one below is out of range
  for (u32 a = ENTRY; a < END; a += 4) {
    if (psp_load_u32(a) == ori(A2, A2, 0xFFFE)) psp_store_u32(a, ori(A2, A2, 0x7FFF));
    if (psp_load_u32(a) == lui(A1, 1)) psp_store_u32(a, lui(A1, 0));
  }
  EXPECT_NE(refusal_of(site_of()).find("sets a2 of its call at 0x"), std::string::npos);
  EXPECT_NE(refusal_of(site_of()).find(" to -32769, out of a cue's range"), std::string::npos);
}

// A timeline that reads its motion code unsigned: read as it is where the site says so, else
// its tests compare no motion code, and its head runs on into a list.
TEST_F(CodeCues, ReadsAMotionCodeReadUnsignedWhereTheSiteSaysSo) {
  for (u32 a = ENTRY; a < END; a += 4) {
    if (psp_load_u32(a) == lh(V0, KEY - WORK, S0)) psp_store_u32(a, lhu(V0, KEY - WORK, S0));
  }
  code_cue_site site = site_of();
  site.key_unsigned = true;
  code_cue_read_lists got;
  std::string refusal;
  ASSERT_TRUE(code_cue_read(site, got, refusal)) << refusal;
  EXPECT_EQ(got.lists.size(), 5u);
  EXPECT_EQ(cues_of(got, 2102), LISTS[1].cues);
  const std::string line = refusal_of(site_of());
  EXPECT_NE(line.find("at 0x089000A4 before its motion codes are told apart"), std::string::npos) << line;
}

// The lists are read once while the code stays as it is, and again when it changes; code that is
// refused gives the known lists, said once in one line until the code changes again.
TEST_F(CodeCues, ListsAreReadAgainWhenTheCodeChanges) {
  static const code_cue_site SITE = site_of();
  psp_code_cues_reset();
  const auto sound_of_first = [] {
    const code_cue_lists& l = code_cue_lists_get(SITE);
    return l.list_count == 0 ? std::string("none") : std::to_string(l.cues[l.lists[0].first].sound);
  };
  EXPECT_EQ(code_cue_lists_get(SITE).list_count, 5u);
  EXPECT_EQ(sound_of_first(), "41");
  const u32 sound = nth_call(0) - 4;
  ASSERT_EQ(psp_load_u32(sound), addiu(A2, ZERO, 41));
  psp_store_u32(sound, addiu(A2, ZERO, 42));
  EXPECT_EQ(sound_of_first(), "42");
  psp_store_u32(nth_call(0), jal(0x08860000));
  testing::internal::CaptureStderr();
  EXPECT_EQ(&code_cue_lists_get(SITE), &SITE.known);
  EXPECT_EQ(&code_cue_lists_get(SITE), &SITE.known);
  const std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_EQ(printed.rfind("skql: the timeline at 0x08900000: calls 0x08860000 at ", 0), 0u) << printed;
  EXPECT_EQ(printed.find('\n'), printed.size() - 1) << printed;
  EXPECT_NE(printed.find("; it plays the cues known of it\n"), std::string::npos) << printed;
  place_code(ENTRY, code);
  EXPECT_EQ(sound_of_first(), "41");
  psp_code_cues_reset();
}

// Each argument one past its range is refused naming it: a weight or a joint past a byte, a frame
// past a halfword.
TEST_F(CodeCues, RefusesEachArgumentPastItsRange) {
  const struct {
    code_cue cue;
    u32 word, past;  // the argument's instruction and the one that sets it one past its range
    const char* line;
  } cases[] = {
      {drawn(90, 9, 44, 3, 45, 4), addiu(T0, ZERO, 4), addiu(T0, ZERO, 256), "sets t0 of its call at "},
      {drawn(90, 9, 44, 3, 45, 4), addiu(A2, ZERO, 3), addiu(A2, ZERO, 256), "sets a2 of its call at "},
      {drawn(90, 9, 44, 3, 45, 4), addiu(A1, ZERO, 90), lui(A1, 1), "sets a1 of its call at "},
      {drawn(90, 9, 44, 3, 45, 4), addiu(A3, ZERO, 9), addiu(A3, ZERO, 256), "sets a3 of its call at "},
      {frame(7, 41, 3), addiu(A3, ZERO, 3), addiu(A3, ZERO, 256), "sets a3 of its call at "},
      {span(5, 70, 12, 9), addiu(A2, ZERO, 70), lui(A2, 1), "sets a2 of its call at "},
      {span(5, 70, 12, 9), addiu(T1, ZERO, 3), addiu(T1, ZERO, 256), "sets t1 of its call at "},
      {valued(15, 16, 17, 34), addiu(T0, ZERO, 34), addiu(T0, ZERO, 256), "sets t0 of its call at "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<u32> code = timeline(CALLS, {{2101, {c.cue}}});
    u32 found = 0;
    for (u32& w : code) {
      if (w == c.word && found++ == 0) w = c.past;
    }
    ASSERT_EQ(found, 1u);
    place_code(ENTRY, code);
    const std::string line = refusal_of(site_of());
    EXPECT_NE(line.find(c.line), std::string::npos) << line;
    EXPECT_NE(line.find(c.past == lui(A1, 1) || c.past == lui(A2, 1) ? " to 65536, out of a cue's range"
                                                                      : " to 256, out of a cue's range"),
              std::string::npos)
        << line;
  }
}

// The action byte's test is of the site's own value: a timeline testing another is refused.
TEST_F(CodeCues, TestsTheSitesActionValue) {
  place_code(ENTRY, timeline(CALLS, {{2102, {either(33, 4, 81, 82)}}}, 9));
  code_cue_read_lists got;
  std::string refusal;
  ASSERT_TRUE(code_cue_read(site_of({}, 9), got, refusal)) << refusal;
  EXPECT_EQ(cues_of(got, 2102), std::vector<code_cue>{either(33, 4, 81, 82)});
  EXPECT_NE(refusal_of(site_of({}, 6)).find("which is no test of its action byte"), std::string::npos);
}

// A call keeps no argument register: an argument left from before the call of the cue before is
// none of the code's immediates, in every register every form reads. The saved registers are
// kept: the motion code in s2 over the head's call is still told apart, in v0 it is not.
TEST_F(CodeCues, ArgumentsLeftFromBeforeACallAreNone) {
  const struct {
    code_cue cue;
    spelling form;
    u32 word;  // the second cue's instruction that sets the register, replaced by a nop
    const char* reg;
  } cases[] = {
      {frame(7, 41, 3), spelling::addiu, addiu(A1, ZERO, 7), "a1"},
      {frame(7, 41, 3), spelling::addiu, addiu(A2, ZERO, 41), "a2"},
      {frame(7, 41, 3), spelling::addiu, addiu(A3, ZERO, 3), "a3"},
      {span(5, 70, 12, 9), spelling::addiu, addiu(A3, ZERO, 12), "a3"},
      {span(5, 70, 12, 9), spelling::addiu, addiu(T0, ZERO, 9), "t0"},
      {span(5, 70, 12, 9), spelling::addiu, addiu(T1, ZERO, 3), "t1"},
      {span(5, 70, 12, 9), spelling::addiu, addiu(T2, ZERO, 0), "t2"},
      {valued(15, 16, 17, 34), spelling::addiu, addiu(T0, ZERO, 34), "t0"},
      {drawn(90, 9, 44, 3, 45, 4), spelling::addiu, addiu(T0, ZERO, 4), "t0"},
      {frame(7, 41, 3), spelling::moved, addiu(T9, ZERO, 7), "a1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.reg) + " of form " + std::to_string(c.cue.form));
    std::vector<u32> code = timeline(CALLS, {{2101, {c.cue, c.cue}, c.form}});
    u32 seen = 0;
    for (u32& w : code) {
      if (w == c.word && seen++ == 1) w = nop();
    }
    ASSERT_EQ(seen, 2u);
    place_code(ENTRY, code);
    const std::string line = refusal_of(site_of());
    EXPECT_NE(line.find("sets " + std::string(c.reg) + " of its call at 0x"), std::string::npos) << line;
    EXPECT_NE(line.find("from no immediate of its code"), std::string::npos) << line;
  }
  for (const u32 held : {S2, V0}) {
    SCOPED_TRACE(held);
    place_code(ENTRY, {lh(held, KEY, A0), jal(CALLS.id_test), addu(S1, A0, ZERO), addiu(AT, ZERO, 2101),
                       beq(held, AT, 3), nop(), jr_ra(), nop(), addu(A0, S1, ZERO), addiu(A1, ZERO, 7),
                       addiu(A2, ZERO, 41), jal(CALLS.frame_sound), addiu(A3, ZERO, 3), jr_ra(), nop()});
    code_cue_read_lists got;
    std::string refusal;
    if (held == S2) {
      ASSERT_TRUE(code_cue_read(site_of(), got, refusal)) << refusal;
      EXPECT_EQ(cues_of(got, 2101), std::vector<code_cue>{frame(7, 41, 3)});
    } else {
      // no test: both ways run on, into the cue's call
      EXPECT_NE(refusal_of(site_of()).find("before its motion codes are told apart"), std::string::npos);
    }
  }
}

// Every shape that is not a timeline's is refused naming the instruction.
TEST_F(CodeCues, RefusesOtherShapes) {
  const u32 first = nth_call(0);
  const struct {
    const char* what;
    u32 at;  // where the instruction is replaced
    u32 word;
    std::string line;
  } cases[] = {
      {"an argument loaded", first - 4, lw(A2, 8, S1),
       "sets a2 of its call at " + std::string("0x08900") + "0"},  // checked below more fully
      {"a call of another routine", first, jal(0x08860000), "calls 0x08860000 at "},
      {"a call through a register", first, jalr(T0), "leaves its straight code with"},
      {"the actor not in a0", first - 12, addu(A0, S0, ZERO), "no actor in a0"},
      {"a branch back", first + 8, b(-40), "branches back to"},
      {"a branch back in the head", ENTRY + 4 * 13, b(-5), "branches back to"},
      {"a branch to itself", first + 8, b(-1), "branches back to"},
      {"a system call", first + 8, 0x0000000C, "leaves its straight code with"},
      {"a test of something else", first + 8, beq(V0, ZERO, 3), "which is no test of its action byte"},
      {"an instruction it does not read", first - 8, 0x7000003F, "is none of the instructions it reads"},
      {"a branch in a delay slot", first + 4, b(3), "in a delay slot"},
      {"a likely branch", first + 8, i_type(0x14, V0, AT, 3), "skips its delay slot"},
      {"a pick's result not handed on", nth_call(1) + 16, addiu(A2, ZERO, 3), "without handing its result"},
      {"a layer other than 0", nth_call(5) + 4, addiu(T2, ZERO, 1), "a layer other than 0"},
      {"a value out of range", first - 8, addiu(A1, ZERO, 0xFFFF), "to -1, out of a cue's range"},
      {"an argument masked from no constant", first - 8, andi(A1, 11, 0xFF), "sets a1 of its call at "},
      {"an argument left from before the last call", nth_call(3) - 8, nop(), "sets a1 of its call at "},
      {"a linking branch", first + 8, i_type(0x01, V0, 0x10, 3), "leaves its straight code with"},
      {"a likely bltzl", first + 8, i_type(0x01, V0, 0x02, 3), "skips its delay slot"},
      {"a likely bgtzl", first + 8, i_type(0x17, V0, ZERO, 3), "skips its delay slot"},
      {"a bltz", first + 8, i_type(0x01, V0, 0x00, 3), "which is no test of its action byte"},
      {"a bgtz", first + 8, i_type(0x07, V0, ZERO, 3), "which is no test of its action byte"},
      {"an FPU test", first + 8, i_type(0x11, 8, 0, 3), "which is no test of its action byte"},
      {"a head call of another routine", ENTRY + 4 * 11, jal(0x08860000), "before its motion codes are told apart"},
      {"a jump table in the head", ENTRY + 4 * 22, jr(T0), "leaves its straight code with"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    place_code(ENTRY, code);
    psp_store_u32(c.at, c.word);
    const std::string line = refusal_of(site_of());
    EXPECT_NE(line.find(c.line), std::string::npos) << line;
    char at[16];
    std::snprintf(at, sizeof at, "0x%08X", c.at);
    const bool names_it = line.find(at) != std::string::npos || line.find("call at") != std::string::npos ||
                          line.find("pick at") != std::string::npos;
    EXPECT_TRUE(names_it) << line;
  }
  // An argument masked from no constant over one made by lui: 2103's first frame.
  place_code(ENTRY, code);
  for (u32 a = ENTRY; a < END; a += 4) {
    if (psp_load_u32(a) == ori(A1, A1, 12)) {
      psp_store_u32(a, andi(A1, 11, 0xFF));
      const std::string line = refusal_of(site_of());
      EXPECT_NE(line.find("sets a1 of its call at "), std::string::npos) << line;
      break;
    }
  }
  // No code told apart: a routine of zeros runs past its end, one that returns at once tells none.
  for (u32 a = ENTRY; a < END; a += 4) psp_store_u32(a, 0);
  EXPECT_NE(refusal_of(site_of()).find("runs past its end at 0x08903FFC before it tells a motion code apart"),
            std::string::npos);
  place_code(ENTRY, {jr_ra(), nop()});
  EXPECT_NE(refusal_of(site_of()).find("tells no motion code apart by its halfword +1938"), std::string::npos);
}

// A second test of the action byte, and two ways that differ in more than a sound, are refused.
TEST_F(CodeCues, RefusesActionTestsThatAreNotOneSoundsChoice) {
  std::vector<code_cue> two = {either(33, 4, 81, 82), either(34, 4, 83, 84)};
  place_code(ENTRY, timeline(CALLS, {{2102, two}}));
  EXPECT_NE(refusal_of(site_of()).find("tests its action byte a second time at "), std::string::npos);
  std::vector<u32> c = timeline(CALLS, {{2102, {either(33, 4, 81, 82)}}});
  for (u32 k = c.size(); k-- > 0;) {
    if (c[k] == addiu(A1, ZERO, 33)) {  // the other way's frame, not only its sound
      c[k] = addiu(A1, ZERO, 34);
      break;
    }
  }
  place_code(ENTRY, c);
  EXPECT_NE(refusal_of(site_of()).find("differ in more than one cue's sound"), std::string::npos);
  // the action byte masked to its byte is still the action byte
  c = timeline(CALLS, {{2102, {either(33, 4, 81, 82)}}});
  for (u32 k = 0; k < c.size(); ++k) {
    if (c[k] == lbu(V0, ACTION, S1)) {
      c.insert(c.begin() + k + 1, andi(V0, V0, 0xFF));
      break;
    }
  }
  for (u32& w : c) {
    if ((w >> 16) == 0x1000) {  // the tests' branch past the list: one further on
      w += 1;
      break;
    }
  }
  place_code(ENTRY, c);
  code_cue_read_lists masked;
  std::string masked_refusal;
  ASSERT_TRUE(code_cue_read(site_of(), masked, masked_refusal)) << masked_refusal;
  EXPECT_EQ(cues_of(masked, 2102), std::vector<code_cue>{either(33, 4, 81, 82)});
  // a byte of the actor's other than the action byte tested is no test of it
  c = timeline(CALLS, {{2102, {either(33, 4, 81, 82)}}});
  for (u32& w : c) {
    if (w == lbu(V0, ACTION, S1)) w = lbu(V0, ACTION + 1, S1);
  }
  place_code(ENTRY, c);
  EXPECT_NE(refusal_of(site_of()).find("which is no test of its action byte"), std::string::npos);
  // the test with its operands the other way round reads alike
  c = timeline(CALLS, {{2102, {either(33, 4, 81, 82)}}});
  for (u32& w : c) {
    if ((w & 0xFFFF0000) == (bne(V0, AT, 0) & 0xFFFF0000)) w = bne(AT, V0, static_cast<s32>(w & 0xFFFF));
  }
  place_code(ENTRY, c);
  code_cue_read_lists got;
  std::string refusal;
  ASSERT_TRUE(code_cue_read(site_of(), got, refusal)) << refusal;
  EXPECT_EQ(cues_of(got, 2102), std::vector<code_cue>{either(33, 4, 81, 82)});
}

// What is read must agree with what is known: each known cue in its place, each count, no code
// missing and none added; a list known in part checks only its known cues and its count.
TEST_F(CodeCues, ChecksWhatIsReadAgainstWhatIsKnown) {
  const code_cue known_cues[] = {
      frame(7, 41, 3), not_known(1), frame(11, 30000, 200), not_known(1),  // 2101
      not_known(1), either(33, 4, 81, 82), not_known(1),     // 2102
      not_known(3),                                          // 2103
      not_known(2),                                          // 2104
      not_known(4),                                          // 2106
  };
  std::vector<code_cue_list> lists = {{2101, 0, 0, 4}, {2102, 0, 4, 3}, {2103, 0, 7, 1}, {2104, 0, 8, 1},
                                      {2106, 0, 9, 1}};
  std::vector<code_cue> cues(std::begin(known_cues), std::end(known_cues));
  const auto known = [&] {
    return code_cue_lists{lists.data(), static_cast<u32>(lists.size()), cues.data(), static_cast<u32>(cues.size())};
  };
  code_cue_read_lists got;
  std::string refusal;
  ASSERT_TRUE(code_cue_read(site_of(known()), got, refusal)) << refusal;

  cues[2] = frame(11, 30001, 200);
  EXPECT_NE(refusal_of(site_of(known())).find("makes cue 3 of motion 2101 at 0x"), std::string::npos);
  EXPECT_NE(refusal_of(site_of(known())).find("a cue (frame 11, sound 30000, joint 200), where it is a cue (frame 11, "
                                             "sound 30001, joint 200)"),
            std::string::npos);
  cues[2] = frame(11, 30000, 200);
  cues[5] = either(33, 4, 82, 81);
  EXPECT_NE(refusal_of(site_of(known())).find("makes cue 2 of motion 2102"), std::string::npos);
  cues[5] = either(33, 4, 81, 82);
  cues[7] = not_known(4);
  EXPECT_NE(refusal_of(site_of(known())).find("gives motion 2103 3 cues (its first call at 0x"), std::string::npos);
  EXPECT_NE(refusal_of(site_of(known())).find("where it has 4"), std::string::npos);
  cues[7] = not_known(3);
  lists.push_back({2107, 0, 9, 1});
  EXPECT_NE(refusal_of(site_of(known())).find("gives motion 2107 no cues, where it has 4"), std::string::npos);
  lists.pop_back();
  lists.erase(lists.begin() + 3);
  EXPECT_NE(refusal_of(site_of(known())).find("gives motion 2104 cues (its first call at 0x"), std::string::npos);
}

// A timeline its driver jumps to: the entity in s0, the motion code read unsigned, the lists
// ending in jumps to the driver's shared return, routines of three arguments among the cue
// routines; what is known of it may end a list open, and its lists are held to the bounds of its
// timeline.
constexpr u32 EXIT = END + 0x100;
constexpr routines DRIVEN_CALLS = {0, 0, 0x09c55950, 0x0888553C, 0, 0, 0, {0x09c55830, 0x09c55e48, 0x09c55f28, 0}};
constexpr code_cue short_cue(u16 f, s16 s, u8 routine) { return {CODE_CUE_SHORT, 0, 0, routine, f, 0, s, CODE_CUE_NO_ALT, 0, 0}; }
const std::vector<listed> DRIVEN = {
    {1412, {frame(12, 8, 0)}},
    {1009, {short_cue(2, 0, 1), short_cue(24, 0, 2), frame(2, 2, 0)}},
    {1413, {drawn(24, 0, 35, 4, 36, 4), frame(4, 7, 0), short_cue(8, 61, 0)}},
    {1416, {}, spelling::addiu, 1412},
    {1005, {}},
};

struct DrivenCodeCues : CodeCues {
  void SetUp() override {
    CodeCues::SetUp();
    for (u32 a = ENTRY; a < END; a += 4) psp_store_u32(a, 0);
    code = driven_timeline(EXIT, DRIVEN_CALLS, DRIVEN);
    place_code(ENTRY, code);
  }
  static code_cue_site driven_site(code_cue_lists known = {}, const code_cue_bounds* bounds = nullptr) {
    code_cue_site s = {"the timeline", ENTRY, END, MOTION_ID, 0, 0, {0, 0}, DRIVEN_CALLS.frame_sound,
                       DRIVEN_CALLS.pick, 0, 0, 0, known};
    s.driven = true;
    s.exit = EXIT;
    for (u32 k = 0; k < 4; ++k) s.short_sounds[k] = DRIVEN_CALLS.shorts[k];
    s.bounds = bounds;
    return s;
  }
};

TEST_F(DrivenCodeCues, ReadsItsListsToTheSharedReturn) {
  code_cue_read_lists got;
  std::string refusal;
  ASSERT_TRUE(code_cue_read(driven_site(), got, refusal)) << refusal;
  ASSERT_EQ(got.lists.size(), 4u);  // 1005 has no list
  for (const listed& l : DRIVEN) {
    SCOPED_TRACE(l.code);
    EXPECT_EQ(cues_of(got, l.code), l.same_as != 0 ? DRIVEN[0].cues : l.cues);
  }
  EXPECT_EQ(got.starts[0], got.starts[3]);  // 1416 plays the list of 1412
  // Not driven, the same code hands its calls no actor; a motion code read unsigned past the
  // halfwords a list's code may be is refused.
  code_cue_site plain = driven_site();
  plain.driven = false;
  EXPECT_FALSE(code_cue_read(plain, got, refusal));
  place_code(ENTRY, driven_timeline(EXIT, DRIVEN_CALLS, {{-2, {frame(12, 8, 0)}}}));
  psp_store_u32(ENTRY + 4, ori(AT, ZERO, 0x7FFF));  // the last code a list may have
  ASSERT_TRUE(code_cue_read(driven_site(), got, refusal)) << refusal;
  EXPECT_EQ(cues_of(got, 0x7FFF), std::vector<code_cue>{frame(12, 8, 0)});
  psp_store_u32(ENTRY + 4, ori(AT, ZERO, 0xFFFE));
  EXPECT_NE(refusal_of(driven_site()).find("tests motion code 65534 at 0x08900008, past the codes a list may have"),
            std::string::npos);
}

// The jump to the shared return runs its delay slot like any other: in the head and at a list's
// end a branch or an instruction it does not read there is refused, and so is a slot past the
// routine's end. A routine that ends at its last list's slot is read whole, however long its list
// is against it; a head's branch to itself is a branch back.
TEST_F(DrivenCodeCues, RunsTheDelaySlotOfEachJumpToTheSharedReturn) {
  u32 last_exit = 0;
  for (u32 k = 0; k < code.size(); ++k) {
    if (code[k] == j(EXIT)) last_exit = ENTRY + 4 * k;
  }
  const u32 end = last_exit + 8;
  ASSERT_EQ(end, ENTRY + 4 * code.size());
  code_cue_site tight = driven_site();
  tight.end = end;
  code_cue_read_lists got;
  std::string refusal;
  ASSERT_TRUE(code_cue_read(tight, got, refusal)) << refusal;
  EXPECT_EQ(cues_of(got, 1413), DRIVEN[2].cues);
  // (the head's own exit where no list leads to it: with no code of an empty list)
  const std::vector<u32> headed =
      driven_timeline(EXIT, DRIVEN_CALLS, std::vector<listed>(DRIVEN.begin(), DRIVEN.end() - 1));
  ASSERT_EQ(headed[13], j(EXIT));
  const struct {
    const char* what;
    const std::vector<u32>& placed;
    u32 at, word;
    std::string line;
  } cases[] = {
      {"a branch in the head's", headed, ENTRY + 4 * 14, b(2), "has a transfer at 0x08900038 in a delay slot"},
      {"an instruction not read in the head's", headed, ENTRY + 4 * 14, 0x7000003F,
       "0x7000003F at 0x08900038 is none of"},
      {"a branch in a list's", code, last_exit + 4, b(1), "in a delay slot"},
      {"an instruction not read in a list's", code, last_exit + 4, 0x7000003F, "is none of the instructions it reads"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    place_code(ENTRY, c.placed);
    ASSERT_TRUE(code_cue_read(driven_site(), got, refusal)) << refusal;
    psp_store_u32(c.at, c.word);
    const std::string line = refusal_of(driven_site());
    EXPECT_NE(line.find(c.line), std::string::npos) << line;
  }
  place_code(ENTRY, code);
  tight.end = end - 4;
  char slot_past[80];
  std::snprintf(slot_past, sizeof slot_past, "has the delay slot of 0x%08X past its end", last_exit);
  EXPECT_NE(refusal_of(tight).find(slot_past), std::string::npos) << refusal_of(tight);
  // a branch to itself between the head's first two tests, which no list leads to
  std::vector<u32> looped = code;
  ASSERT_EQ(looped[2] >> 26, 0x04u);
  looped[2] += 2;
  looped.insert(looped.begin() + 4, {b(-1), nop()});
  place_code(ENTRY, looped);
  EXPECT_NE(refusal_of(driven_site()).find("branches back to 0x08900010 at 0x08900010"), std::string::npos);
  // a list as long against the routine as the head leaves it
  std::vector<u32> longest = driven_timeline(EXIT, DRIVEN_CALLS, {{1412, {frame(12, 8, 0)}}});
  ASSERT_EQ(longest[4], j(EXIT));
  longest.insert(longest.begin() + 6, 100, nop());
  place_code(ENTRY, longest);
  tight.end = ENTRY + 4 * static_cast<u32>(longest.size());
  ASSERT_TRUE(code_cue_read(tight, got, refusal)) << refusal;
  EXPECT_EQ(cues_of(got, 1412), std::vector<code_cue>{frame(12, 8, 0)});
}

// A motion code tested not equal leads on to its list.
TEST_F(DrivenCodeCues, ReadsTheListAfterATestOfNotEqual) {
  std::vector<u32> c = {lhu(V0, MOTION_ID, S0), addiu(AT, ZERO, 1412), bne(V0, AT, 8), nop()};
  put_cue(c, frame(12, 8, 0), DRIVEN_CALLS, spelling::addiu, 6, S0);
  for (u32 w : {j(EXIT), nop(), j(EXIT), nop()}) c.push_back(w);
  place_code(ENTRY, c);
  code_cue_read_lists got;
  std::string refusal;
  ASSERT_TRUE(code_cue_read(driven_site(), got, refusal)) << refusal;
  EXPECT_EQ(cues_of(got, 1412), std::vector<code_cue>{frame(12, 8, 0)});
  EXPECT_EQ(got.starts[0], ENTRY + 16);
  EXPECT_EQ(got.calls[0], ENTRY + 28);
}

// A motion code read unsigned past those a list may have is refused, up to the last halfword.
TEST_F(DrivenCodeCues, RefusesEveryUnsignedCodePastAListsCodes) {
  for (const u32 code : {0x8000u, 0xFFFFu}) {
    SCOPED_TRACE(code);
    place_code(ENTRY, driven_timeline(EXIT, DRIVEN_CALLS, {{-2, {frame(12, 8, 0)}}}));
    psp_store_u32(ENTRY + 4, ori(AT, ZERO, code));
    const std::string line = refusal_of(driven_site());
    EXPECT_NE(line.find("tests motion code " + std::to_string(code) + " at 0x08900008, past the codes a list may have"),
              std::string::npos)
        << line;
  }
}

// A code read that the known lists do not have is refused, though the list that lies next past
// them in memory has it.
TEST_F(DrivenCodeCues, AReadCodeNextPastTheKnownListsIsNoneOfThem) {
  const code_cue open[] = {not_known(0)};
  const code_cue_list lists[] = {{1412, 0, 0, 1}, {1009, 0, 0, 1}, {1413, 0, 0, 1}, {1416, 0, 0, 1}};
  code_cue_read_lists got;
  std::string refusal;
  ASSERT_TRUE(code_cue_read(driven_site({lists, 4, open, 1}), got, refusal)) << refusal;
  EXPECT_NE(refusal_of(driven_site({lists, 3, open, 1})).find("gives motion 1416 cues (its first call at 0x"),
            std::string::npos);
}

// A known list may end open: its known cues in their place, and at least as many cues as it knows.
TEST_F(DrivenCodeCues, AKnownListMayEndOpen) {
  const code_cue known_cues[] = {frame(12, 8, 0), not_known(0), drawn(24, 0, 35, 4, 36, 4), not_known(0),
                                 frame(12, 8, 0)};
  std::vector<code_cue> cues(std::begin(known_cues), std::end(known_cues));
  std::vector<code_cue_list> lists = {{1412, 0, 0, 1}, {1009, 0, 1, 1}, {1413, 0, 2, 2}, {1416, 0, 4, 1}};
  const auto known = [&] {
    return code_cue_lists{lists.data(), static_cast<u32>(lists.size()), cues.data(), static_cast<u32>(cues.size())};
  };
  code_cue_read_lists got;
  std::string refusal;
  ASSERT_TRUE(code_cue_read(driven_site(known()), got, refusal)) << refusal;
  cues[2] = drawn(24, 0, 35, 4, 36, 3);
  EXPECT_NE(refusal_of(driven_site(known())).find("makes cue 1 of motion 1413 at 0x"), std::string::npos);
  cues[2] = drawn(24, 0, 35, 4, 36, 4);
  lists.push_back({1005, 0, 1, 1});
  EXPECT_NE(refusal_of(driven_site(known())).find("gives motion 1005 no cues, where it has at least 1"),
            std::string::npos);
  lists.pop_back();
  cues.insert(cues.begin() + 3, frame(4, 7, 0));
  cues.insert(cues.begin() + 3, frame(4, 7, 0));
  cues.insert(cues.begin() + 3, frame(4, 7, 0));
  lists[2].count = 5;
  lists[3].first = 7;
  EXPECT_NE(refusal_of(driven_site(known())).find("gives motion 1413 3 cues (its first call at 0x"),
            std::string::npos);
  EXPECT_NE(refusal_of(driven_site(known())).find("where it has at least 4"), std::string::npos);
}

// Each bound of the timeline's lists refuses a reading past it.
TEST_F(DrivenCodeCues, HoldsItsListsToTheirBounds) {
  constexpr u64 BANK_IDS = 1u << 2 | 1u << 7 | 1u << 8;
  const code_cue_bounds fits = {3,  1, 3, 2, 24, true, {3, 1, 1, 1, 0}, {{BANK_IDS}, {1ull << 61}, {1}, {1}, {}},
                                CODE_CUE_ANY, 0, {}, {{1ull << 35 | 1ull << 36}}};
  code_cue_read_lists got;
  std::string refusal;
  ASSERT_TRUE(code_cue_read(driven_site({}, &fits), got, refusal)) << refusal;
  // a set of any sound takes every one
  code_cue_bounds any = fits;
  any.sounds[0] = any.drawn_sounds = CODE_CUE_ANY_SOUND;
  EXPECT_TRUE(code_cue_read(driven_site({}, &any), got, refusal)) << refusal;
  const auto with = [&](auto change) {
    code_cue_bounds b = fits;
    change(b);
    return b;
  };
  const struct {
    const char* what;
    code_cue_bounds bounds;
    const char* line;
  } cases[] = {
      {"more lists", with([](code_cue_bounds& b) { b.lists = 4; }), "gives 3 lists, where it has 4"},
      {"more drawn cues", with([](code_cue_bounds& b) { b.drawn = 2; }), "gives 1 drawn cues, where it has 2"},
      {"a shorter longest list", with([](code_cue_bounds& b) { b.most_per_list = 2; }),
       "gives motion 1009 3 cues (its first call at 0x"},
      {"lists of one cue", with([](code_cue_bounds& b) { b.most_per_list = 1; }),
       "gives motion 1009 3 cues (its first call at 0x"},
      {"a later first frame", with([](code_cue_bounds& b) { b.first_frame = 3; }),
       "makes cue 1 of motion 1009 at 0x"},
      {"an earlier last frame", with([](code_cue_bounds& b) { b.last_frame = 23; }), ", at a frame none of its lists"},
      {"a last frame of 1", with([](code_cue_bounds& b) { b.first_frame = 0, b.last_frame = 1; }),
       ", at a frame none of its lists"},
      {"a bank sound it has not", with([](code_cue_bounds& b) { b.sounds[0].bits[0] = BANK_IDS & ~(1u << 7); }),
       "a cue (frame 4, sound 7, joint 0), a sound none of its cues of that routine has"},
      {"bank sounds only from 192", with([](code_cue_bounds& b) { b.sounds[0] = {{0, 0, 0, 1}}, b.sounds[1] = {}; }),
       "a cue (frame 12, sound 8, joint 0), a sound none of its cues of that routine has"},
      {"bank sounds only from 64", with([](code_cue_bounds& b) { b.sounds[0] = {{0, 1, 0, 0}}; }),
       "a cue (frame 12, sound 8, joint 0), a sound none of its cues of that routine has"},
      {"bank sounds only from 128", with([](code_cue_bounds& b) { b.sounds[0] = {{0, 0, 1, 0}}; }),
       "a cue (frame 12, sound 8, joint 0), a sound none of its cues of that routine has"},
      {"a short sound it has not", with([](code_cue_bounds& b) { b.sounds[1] = {{1u << 6}}; }),
       "a cue of routine 1 (frame 8, sound 61), a sound none"},
      {"no bank sound", with([](code_cue_bounds& b) { b.sounds[0] = {}; }),
       "a cue (frame 12, sound 8, joint 0), a sound none of its cues of that routine has"},
      {"no draw", with([](code_cue_bounds& b) { b.drawn_sounds = {}; }),
       "a drawn cue (frame 24, joint 0, 35 by 4 or 36 by 4), a draw none of its drawn cues makes"},
      {"a draw's second id it has not", with([](code_cue_bounds& b) { b.drawn_sounds = {{1ull << 35}}; }),
       "a draw none of its drawn cues makes"},
      {"more bank cues", with([](code_cue_bounds& b) { b.counts[0] = 4; }), "gives 3 cues of 0x09C55950, where it has 4"},
      {"fewer short cues", with([](code_cue_bounds& b) { b.counts[2] = 0; }),
       "gives 1 cues of 0x09C55E48, where it has 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string line = refusal_of(driven_site({}, &c.bounds));
    EXPECT_NE(line.find(c.line), std::string::npos) << line;
  }
  // an odd frame where every frame is even
  for (u32 a = ENTRY; a < END; a += 4) {
    if (psp_load_u32(a) == addiu(A1, ZERO, 24) && psp_load_u32(a + 4) == jal(DRIVEN_CALLS.shorts[2])) {
      psp_store_u32(a, addiu(A1, ZERO, 23));
    }
  }
  EXPECT_NE(refusal_of(driven_site({}, &fits)).find("(frame 23, sound 0), at a frame none of its lists has"),
            std::string::npos);
  // a sound past the 256 a set tells, whatever the words after the set hold
  place_code(ENTRY, code);
  for (u32 a = ENTRY; a < END; a += 4) {
    if (psp_load_u32(a) == addiu(A2, ZERO, 8)) psp_store_u32(a, addiu(A2, ZERO, 256));
  }
  code_cue_bounds past = fits;
  past.sounds[1].bits[0] |= 1;
  EXPECT_NE(refusal_of(driven_site({}, &past)).find("(frame 12, sound 256, joint 0), a sound none of its cues"),
            std::string::npos);
  // (and past those of a set of every sound)
  EXPECT_NE(refusal_of(driven_site({}, &any)).find("(frame 12, sound 256, joint 0), a sound none of its cues"),
            std::string::npos);
  // sounds of the second word of a set, at its first and last bit
  for (const s16 sound : {64, 127}) {
    SCOPED_TRACE(sound);
    place_code(ENTRY, code);
    for (u32 a = ENTRY; a < END; a += 4) {
      if (psp_load_u32(a) == addiu(A2, ZERO, 8)) psp_store_u32(a, addiu(A2, ZERO, static_cast<u32>(sound)));
    }
    code_cue_bounds second = fits;
    second.sounds[0].bits[1] = 1ull << (sound - 64);
    EXPECT_TRUE(code_cue_read(driven_site({}, &second), got, refusal)) << refusal;
  }
}

// Each motion's list makes the draws its bounds give it: its pair, weights, frame (where one is
// fixed), kind and ways, once each; codes sharing a list each held to their own; where the bounds
// give every draw, no other. A draw of any frame leaves a cue to the one of its pair that fixes it.
TEST_F(DrivenCodeCues, HoldsEachMotionToItsDraws) {
  place_code(ENTRY, driven_timeline(EXIT, DRIVEN_CALLS,
                                    {{1412, {drawn(12, 0, 35, 2, 36, 2)}},
                                     {1416, {}, spelling::addiu, 1412},
                                     {1413, {drawn(30, 0, 35, 4, 36, 4), drawn(24, 0, 35, 4, 36, 4), frame(4, 7, 0)}},
                                     {1009, {frame(2, 2, 0)}}}));
  // (the one of any frame first)
  const std::vector<code_cue_pick> picks = {
      {1412, 0, 35, 36, 2, 2, 12}, {1416, 0, 35, 36, 2, 2, 12}, {1413, 0, 35, 36, 4, 4, 0}, {1413, 0, 35, 36, 4, 4, 30}};
  code_cue_bounds open = {};
  for (u16& n : open.counts) n = CODE_CUE_ANY;
  open.lists = open.drawn = open.tested_lists = CODE_CUE_ANY;
  for (code_cue_bounds::sound_set& set : open.sounds) set = CODE_CUE_ANY_SOUND;
  open.drawn_sounds = CODE_CUE_ANY_SOUND;
  const auto bounds_of = [&open](const std::vector<code_cue_pick>& table, bool every) {
    code_cue_bounds b = open;
    b.picks = table.data();
    b.pick_count = static_cast<u16>(table.size());
    b.every_pick = every;
    return b;
  };
  code_cue_read_lists got;
  std::string refusal;
  for (const bool every : {true, false}) {
    const code_cue_bounds b = bounds_of(picks, every);
    EXPECT_TRUE(code_cue_read(driven_site({}, &b), got, refusal)) << refusal;
  }
  // One field of a draw other than the code's: every drawn cue of its list is then one its motion
  // does not make.
  const auto changed = [&](u32 k, auto change) {
    std::vector<code_cue_pick> t = picks;
    change(t[k]);
    return t;
  };
  const struct {
    const char* what;
    std::vector<code_cue_pick> table;
    const char* line;
  } cases[] = {
      {"another first id", changed(0, [](code_cue_pick& p) { p.sound = 36; }),
       "makes cue 1 of motion 1412 at 0x"},
      {"another second id", changed(0, [](code_cue_pick& p) { p.alt = 35; }), "makes cue 1 of motion 1412 at 0x"},
      {"another first weight", changed(0, [](code_cue_pick& p) { p.w1 = 3; }), "makes cue 1 of motion 1412 at 0x"},
      {"another second weight", changed(0, [](code_cue_pick& p) { p.w2 = 1; }), "makes cue 1 of motion 1412 at 0x"},
      {"another frame", changed(0, [](code_cue_pick& p) { p.frame = 14; }), "makes cue 1 of motion 1412 at 0x"},
      {"another kind", changed(0, [](code_cue_pick& p) { p.kind = 1; }), "makes cue 1 of motion 1412 at 0x"},
      {"on a test's way", changed(0, [](code_cue_pick& p) { p.when = CODE_CUE_IF_A; }),
       "makes cue 1 of motion 1412 at 0x"},
      {"the shared list's second code without it", changed(1, [](code_cue_pick& p) { p.code = 1009; }),
       "makes cue 1 of motion 1416 at 0x"},
      {"the frame fixed for no cue", changed(3, [](code_cue_pick& p) { p.frame = 26; }),
       "makes cue 2 of motion 1413 at 0x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const code_cue_bounds b = bounds_of(c.table, true);
    const std::string line = refusal_of(driven_site({}, &b));
    EXPECT_NE(line.find(c.line), std::string::npos) << line;
    EXPECT_NE(line.find(", a draw its motion does not make"), std::string::npos) << line;
  }
  // a draw not made, with the bounds giving every draw or only some: named with its kind and ways
  std::vector<code_cue_pick> more = picks;
  more.push_back({1009, 2, 38, 38, 4, 4, 0, CODE_CUE_IF_A});
  for (const bool every : {true, false}) {
    const code_cue_bounds b = bounds_of(more, every);
    const std::string line = refusal_of(driven_site({}, &b));
    EXPECT_NE(line.find("makes no draw of 38 by 4 or 38 by 4 for routine 2 where test A holds in the list of "
                        "motion 1009 (its first call at 0x"),
              std::string::npos)
        << line;
  }
  more.back() = {1413, 0, 35, 36, 4, 4, 26};
  const code_cue_bounds third = bounds_of(more, false);
  EXPECT_NE(refusal_of(driven_site({}, &third)).find("makes no draw of 35 by 4 or 36 by 4 at frame 26 in the list of motion 1413"),
            std::string::npos);
  // (the first draw of the table not made)
  std::vector<code_cue_pick> first = {{1009, 0, 35, 36, 2, 2, 2}};
  first.insert(first.end(), picks.begin(), picks.end());
  const code_cue_bounds missing = bounds_of(first, false);
  EXPECT_NE(refusal_of(driven_site({}, &missing)).find("makes no draw of 35 by 2 or 36 by 2 at frame 2 in the list of motion 1009"),
            std::string::npos);
  // where the bounds give only some draws, others are made besides
  const std::vector<code_cue_pick> some = {picks[3]};
  const code_cue_bounds b = bounds_of(some, false);
  EXPECT_TRUE(code_cue_read(driven_site({}, &b), got, refusal)) << refusal;
  const code_cue_bounds whole = bounds_of(some, true);
  EXPECT_NE(refusal_of(driven_site({}, &whole)).find("makes cue 1 of motion 1412 at 0x"), std::string::npos);
}

// A timeline of many routines of three arguments, picks feeding some of them as well as its bank
// routine: each drawn cue made on the routine its pick feeds, held to the drawn cues of each.
constexpr routines MANY_CALLS = {0,          0,          0x09c55950, 0x0888553C, 0,          0,          0,
                                 {0x09c55830, 0x09c55e48, 0x09c55f28, 0x09c55a00, 0x09c56740, 0x09c568c0, 0x09c55b00,
                                  0x09c55ba8, 0x09c567e0, 0x09c55c68, 0x09c558c0}};
constexpr code_cue drawn_short(u16 f, u8 routine, s16 s1, u8 w1, s16 s2, u8 w2) {
  return {CODE_CUE_SHORT, 1, 0, routine, f, 0, s1, s2, w1, w2};
}
const std::vector<listed> MANY = {
    {1412, {short_cue(10, 60, 10), short_cue(12, 3, 4), drawn_short(166, 7, 39, 2, 40, 2)}},
    {1009, {drawn(20, 0, 38, 2, 38, 2), drawn_short(8, 3, 35, 3, 36, 1), short_cue(4, 0, 2)}},
};
struct ManyRoutineCodeCues : DrivenCodeCues {
  void SetUp() override {
    DrivenCodeCues::SetUp();
    place_code(ENTRY, driven_timeline(EXIT, MANY_CALLS, MANY));
  }
  static code_cue_site many_site(const code_cue_bounds* bounds = nullptr) {
    code_cue_site s = driven_site({}, bounds);
    for (u32 k = 0; k < CODE_CUE_SHORTS; ++k) s.short_sounds[k] = MANY_CALLS.shorts[k];
    s.drawn_shorts = 1u << 3 | 1u << 7;
    return s;
  }
};

TEST_F(ManyRoutineCodeCues, ReadsEachRoutineAndWhatEachPickFeeds) {
  code_cue_read_lists got;
  std::string refusal;
  ASSERT_TRUE(code_cue_read(many_site(), got, refusal)) << refusal;
  for (const listed& l : MANY) EXPECT_EQ(cues_of(got, l.code), l.cues) << l.code;
  // a pick feeding a routine the site's picks do not feed, and a routine past those it has
  code_cue_site undrawn = many_site();
  undrawn.drawn_shorts = 1u << 3;
  const std::string line = refusal_of(undrawn);
  EXPECT_NE(line.find("in the list of motion 1412 without handing its result to the next cue"), std::string::npos)
      << line;
  code_cue_site fewer = many_site();
  fewer.short_sounds[10] = 0;
  EXPECT_NE(refusal_of(fewer).find("calls 0x09C558C0 at 0x"), std::string::npos);
  // a pick feeding a call of address 0, where a routine the picks may feed is none
  code_cue_site unset = many_site();
  unset.short_sounds[7] = 0;
  for (u32 a = ENTRY; a < END; a += 4) {
    if (psp_load_u32(a) == jal(MANY_CALLS.shorts[7])) psp_store_u32(a, jal(0));
  }
  EXPECT_NE(refusal_of(unset).find("in the list of motion 1412 without handing its result to the next cue"),
            std::string::npos);
}

TEST_F(ManyRoutineCodeCues, HoldsEachRoutinesCuesAndDrawsToTheirBounds) {
  code_cue_bounds fits = {2, 3, 3, 2, 166, true, {}, {}};
  fits.counts[3] = 1, fits.counts[5] = 1, fits.counts[11] = 1;
  for (code_cue_bounds::sound_set& set : fits.sounds) set = CODE_CUE_ANY_SOUND;
  fits.sounds[11] = {{1ull << 60}};
  fits.drawn_counts[0] = 1, fits.drawn_counts[4] = 1, fits.drawn_counts[8] = 1;
  fits.drawn_sounds = {{1ull << 35 | 1ull << 36 | 1ull << 38 | 1ull << 39 | 1ull << 40}};
  code_cue_read_lists got;
  std::string refusal;
  ASSERT_TRUE(code_cue_read(many_site(&fits), got, refusal)) << refusal;
  code_cue_bounds unchecked = fits;
  for (u16& n : unchecked.drawn_counts) n = 0;
  EXPECT_TRUE(code_cue_read(many_site(&unchecked), got, refusal)) << refusal;
  const auto with = [&](auto change) {
    code_cue_bounds b = fits;
    change(b);
    return b;
  };
  const struct {
    const char* what;
    code_cue_bounds bounds;
    const char* line;
  } cases[] = {
      {"a last routine's sound it has not", with([](code_cue_bounds& b) { b.sounds[11] = {{1ull << 61}}; }),
       "a cue of routine 11 (frame 10, sound 60), a sound none of its cues of that routine has"},
      {"more cues of the last routine", with([](code_cue_bounds& b) { b.counts[11] = 2; }),
       "gives 1 cues of 0x09C558C0, where it has 2"},
      {"a draw of a routine's it has not", with([](code_cue_bounds& b) { b.drawn_sounds.bits[0] &= ~(1ull << 40); }),
       "a drawn cue of routine 8 (frame 166, 39 by 2 or 40 by 2), a draw none of its drawn cues makes"},
      {"a routine's draws moved to another",
       with([](code_cue_bounds& b) { b.drawn_counts[8] = 0, b.drawn_counts[9] = 1; }),
       "gives 1 drawn cues of 0x09C55BA8, where it has 0"},
      {"the bank routine's draws taken for none", with([](code_cue_bounds& b) { b.drawn_counts[0] = 0; }),
       "gives 1 drawn cues of 0x09C55950, where it has 0"},
      {"fewer drawn cues over all", with([](code_cue_bounds& b) { b.drawn = 2; }), "gives 3 drawn cues, where it has 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string line = refusal_of(many_site(&c.bounds));
    EXPECT_NE(line.find(c.line), std::string::npos) << line;
  }
}

// Lists that test the entity: the site's tests called, each result compared with its value, the
// cues of each way made where their ways' tests say.
constexpr u32 EQUIPMENT = 0x08851F20, KIND_CHECK = 0x088D27F4;
constexpr tested_call EQUIPMENT_389 = {EQUIPMENT, 389, true}, KIND_IS_1 = {KIND_CHECK, 1, false};
constexpr code_cue test_cue(u8 which, u16 flag) { return {CODE_CUE_TEST, 0, 0, which, 0, flag, 0, CODE_CUE_NO_ALT, 0, 0}; }
constexpr code_cue on(u8 when, code_cue c) {
  c.when = when;
  return c;
}

struct TestedCodeCues : DrivenCodeCues {
  using body = std::vector<u32>;
  void SetUp() override {
    DrivenCodeCues::SetUp();
    place(lists());
  }
  void put(body& c, const code_cue& q) { put_cue(c, q, DRIVEN_CALLS, spelling::addiu, 6, S0); }
  // A bank call of `frame` whose sound was set before it.
  static void put_bank_call(body& c, u32 frame) {
    for (u32 w : {addu(A0, S0, ZERO), addiu(A1, ZERO, frame), jal(DRIVEN_CALLS.frame_sound), addu(A3, ZERO, ZERO)}) {
      c.push_back(w);
    }
  }
  // The pick chosen by the equipment (1403), a sound chosen at one call (1406), a cue only with
  // the value (1404), and a second test on the first's equal way (1405).
  std::vector<std::pair<s16, body>> lists() {
    body chosen_pick, chosen_sound, added, nested;
    u32 br = put_test(chosen_pick, EQUIPMENT_389);
    put(chosen_pick, drawn(4, 0, 35, 3, 35, 3));
    u32 skip = static_cast<u32>(chosen_pick.size());
    chosen_pick.push_back(b(0));
    chosen_pick.push_back(nop());
    aim(chosen_pick, br, static_cast<u32>(chosen_pick.size()));
    put(chosen_pick, drawn(4, 0, 38, 3, 38, 3));
    aim(chosen_pick, skip, static_cast<u32>(chosen_pick.size()));
    put(chosen_pick, short_cue(2, 2, 1));
    put(chosen_pick, frame(10, 6, 0));

    br = put_test(chosen_sound, EQUIPMENT_389);
    chosen_sound.push_back(addiu(A2, ZERO, 35));
    skip = static_cast<u32>(chosen_sound.size());
    chosen_sound.push_back(b(0));
    chosen_sound.push_back(nop());
    aim(chosen_sound, br, static_cast<u32>(chosen_sound.size()));
    chosen_sound.push_back(addiu(A2, ZERO, 38));
    aim(chosen_sound, skip, static_cast<u32>(chosen_sound.size()));
    put_bank_call(chosen_sound, 20);

    br = put_test(added, EQUIPMENT_389);
    put(added, frame(26, 37, 0));
    aim(added, br, static_cast<u32>(added.size()));
    put(added, frame(2, 1, 0));

    br = put_test(nested, EQUIPMENT_389);
    const u32 inner = put_test(nested, KIND_IS_1);
    skip = static_cast<u32>(nested.size());
    nested.push_back(b(0));
    nested.push_back(addiu(A2, ZERO, 44));  // in the delay slot
    aim(nested, inner, static_cast<u32>(nested.size()));
    nested.push_back(addiu(A2, ZERO, 37));
    aim(nested, skip, static_cast<u32>(nested.size()));
    put_bank_call(nested, 15);
    aim(nested, br, static_cast<u32>(nested.size()));
    put(nested, frame(30, 5, 0));
    return {{1403, chosen_pick}, {1406, chosen_sound}, {1404, added}, {1405, nested}};
  }
  const std::vector<std::pair<s16, std::vector<code_cue>>> READ = {
      {1403,
       {test_cue(0, 0), on(CODE_CUE_IF_A, drawn(4, 0, 35, 3, 35, 3)), on(CODE_CUE_IF_NOT_A, drawn(4, 0, 38, 3, 38, 3)),
        short_cue(2, 2, 1), frame(10, 6, 0)}},
      {1406, {test_cue(0, 0), on(CODE_CUE_IF_A, frame(20, 35, 0)), on(CODE_CUE_IF_NOT_A, frame(20, 38, 0))}},
      {1404, {test_cue(0, 0), on(CODE_CUE_IF_A, frame(26, 37, 0)), frame(2, 1, 0)}},
      {1405,
       {test_cue(0, 0), on(CODE_CUE_IF_A, test_cue(1, 1)), on(CODE_CUE_IF_A_AND_B, frame(15, 44, 0)),
        on(CODE_CUE_IF_A_AND_NOT_B, frame(15, 37, 0)), frame(30, 5, 0)}},
  };
  // The timeline: the motion code's tests, then each list, ending in a jump to the shared return.
  void place(const std::vector<std::pair<s16, body>>& bodies, const body& head = {}) {
    for (u32 a = ENTRY; a < END; a += 4) psp_store_u32(a, 0);
    body c = head;
    c.push_back(lhu(V0, MOTION_ID, S0));
    std::vector<u32> tests;
    for (const auto& l : bodies) {
      c.push_back(addiu(AT, ZERO, static_cast<u32>(l.first)));
      tests.push_back(static_cast<u32>(c.size()));
      c.push_back(beq(V0, AT, 0));
      c.push_back(nop());
    }
    c.push_back(j(EXIT));
    c.push_back(nop());
    for (u32 k = 0; k < bodies.size(); ++k) {
      aim(c, tests[k], static_cast<u32>(c.size()));
      c.insert(c.end(), bodies[k].second.begin(), bodies[k].second.end());
      c.push_back(j(EXIT));
      c.push_back(nop());
    }
    place_code(ENTRY, c);
  }
  static code_cue_site tested_site(const code_cue_bounds* bounds = nullptr) {
    code_cue_site s = driven_site({}, bounds);
    s.tests[0] = {EQUIPMENT, 389, CODE_CUE_TEST_OF_PLAYER};
    s.tests[1] = {KIND_CHECK, 1, CODE_CUE_TEST_OF_ACTOR};
    s.game_state_word = 0x089CC438;
    s.slot_offset = SLOT;
    return s;
  }
};

TEST_F(TestedCodeCues, ReadsEachWayOfItsTests) {
  code_cue_read_lists got;
  std::string refusal;
  ASSERT_TRUE(code_cue_read(tested_site(), got, refusal)) << refusal;
  ASSERT_EQ(got.lists.size(), READ.size());
  for (const auto& [code, cues] : READ) {
    SCOPED_TRACE(code);
    EXPECT_EQ(cues_of(got, code), cues);
  }
  // the two sounds of one call are made at that call
  const code_cue_list& chosen = got.lists[1];
  EXPECT_EQ(got.calls[chosen.first + 1], got.calls[chosen.first + 2]);
  // without the tests, the result compared is none of a test's
  const std::string line = refusal_of(driven_site());
  EXPECT_NE(line.find("which is no test of its action byte nor of a test's result"), std::string::npos) << line;
}

// Each test that is not one of the site's, or not made as its tests are, is refused.
TEST_F(TestedCodeCues, RefusesTestsNotMadeAsItsOwn) {
  const auto with = [&](s16 code, auto change) {
    std::vector<std::pair<s16, body>> l = lists();
    for (auto& [c, b] : l) {
      if (c == code) change(b);
    }
    return l;
  };
  const auto replace = [](body& b, u32 from, u32 to) {
    for (u32& w : b) {
      if (w == from) {
        w = to;
        return;
      }
    }
  };
  const auto just_calls = [](u32 n) {
    body b;
    for (u32 k = 0; k < n; ++k) {
      for (u32 w : {lui(A0, GAME_STATE_HIGH), lw(A0, GAME_STATE_LOW, A0), jal(EQUIPMENT), lhu(A1, SLOT, S0)}) b.push_back(w);
    }
    return b;
  };
  const struct {
    const char* what;
    std::vector<std::pair<s16, body>> lists;
    const char* line;
  } cases[] = {
      {"a compare with another value", with(1404, [&](body& b) { replace(b, addiu(AT, ZERO, 389), addiu(AT, ZERO, 388)); }),
       " in the list of motion 1404 with 388, where the test is whether it is 389"},
      {"a compare with no immediate",
       with(1404, [&](body& b) { b[5] = (b[5] & 0xFFFF) | (bne(V0, S1, 0) & 0xFFFF0000); }),
       " in the list of motion 1404 with no immediate, where the test is whether it is 389"},
      {"a result tested twice", with(1404, [&](body& b) {
         b = {};
         const u32 first = put_test(b, EQUIPMENT_389);
         b.push_back(bne(V0, AT, 1));
         b.push_back(nop());
         aim(b, first, static_cast<u32>(b.size()));
       }),
       " a second time at "},
      {"a third test", {{1404, just_calls(3)}}, "tests the entity a third time at "},
      {"another word for the GameState pointer",
       with(1404, [&](body& b) { replace(b, lw(A0, GAME_STATE_LOW, A0), lw(A0, GAME_STATE_LOW + 4, A0)); }),
       " in the list of motion 1404 no GameState pointer and slot"},
      {"another halfword for the slot", with(1404, [&](body& b) { replace(b, lhu(A1, SLOT, S0), lhu(A1, SLOT + 2, S0)); }),
       " in the list of motion 1404 no GameState pointer and slot"},
      {"a kind check of no actor", with(1405, [&](body& b) { replace(b, addu(A0, S0, ZERO), addu(A0, S1, ZERO)); }),
       " in the list of motion 1405 no actor in a0"},
      {"the action byte after a test",
       with(1404, [&](body& b) { b.insert(b.begin() + 7, {lbu(V1, 0, S0), beq(V1, ZERO, 1), nop()}); }),
       " after a test of the entity"},
      {"a branch on the zero register, where the action value is 0",
       with(1404, [&](body& b) { b.insert(b.begin(), {beq(ZERO, T9, 1), nop()}); }),
       "which is no test of its action byte nor of a test's result"},
      {"a test after the action byte",
       with(1404, [&](body& b) { b.insert(b.begin(), {lbu(V1, 0, S0), beq(V1, ZERO, 1), nop()}); }),
       " after its test of its action byte"},
      {"a cue on a way no test tells", with(1404, [&](body& x) {
         // the kind check on the other way of the first test; a cue on its equal way alone
         x = {};
         const u32 first = put_test(x, EQUIPMENT_389);
         const u32 skip = static_cast<u32>(x.size());
         x.push_back(b(0));
         x.push_back(nop());
         aim(x, first, static_cast<u32>(x.size()));
         const u32 second = put_test(x, KIND_IS_1);
         put_cue(x, frame(8, 1, 0), DRIVEN_CALLS, spelling::addiu, 6, S0);
         aim(x, second, static_cast<u32>(x.size()));
         aim(x, skip, static_cast<u32>(x.size()));
       }),
       " on ways that its tests do not tell"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    place(c.lists);
    const std::string line = refusal_of(tested_site());
    EXPECT_NE(line.find(c.line), std::string::npos) << line;
  }
  // a site without a GameState word takes no word as the pointer, not even the one at 0
  body at_zero = lists()[2].second;
  ASSERT_EQ(lists()[2].first, 1404);
  replace(at_zero, lui(A0, GAME_STATE_HIGH), nop());
  replace(at_zero, lw(A0, GAME_STATE_LOW, A0), lw(A0, 0, ZERO));
  place({{1404, at_zero}});
  code_cue_site no_word = tested_site();
  no_word.game_state_word = 0;
  const std::string no_word_line = refusal_of(no_word);
  EXPECT_NE(no_word_line.find(" in the list of motion 1404 no GameState pointer and slot"), std::string::npos) << no_word_line;
}

// The bounds hold the cues made where no test holds by kind, those made only where one does by
// their own frame and sounds, and count the lists that test.
TEST_F(TestedCodeCues, HoldsItsTestedCuesToTheirBounds) {
  const code_cue_bounds good = {4,    1, 4, 2, 30, false, {4, 0, 1, 0, 0}, {{1u << 1 | 1u << 5 | 1u << 6 | 1ull << 38}, {}, {1u << 2}, {}, {}},
                                4,    0, {{1ull << 35 | 1ull << 37 | 1ull << 44}}, {{1ull << 35 | 1ull << 38}}};
  code_cue_bounds b = good;
  code_cue_read_lists got;
  std::string refusal;
  ASSERT_TRUE(code_cue_read(tested_site(&b), got, refusal)) << refusal;
  const auto with = [&](auto change) {
    code_cue_bounds c = good;
    change(c);
    return c;
  };
  const struct {
    const char* what;
    code_cue_bounds bounds;
    const char* line;
  } cases[] = {
      {"fewer testing lists", with([](code_cue_bounds& c) { c.tested_lists = 3; }),
       "gives 4 lists that test the entity, where it has 3"},
      {"a tested cue's one frame", with([](code_cue_bounds& c) { c.tested_frame = 15; }),
       "makes cue 2 of motion 1403 at 0x"},
      {"a tested sound it has not", with([](code_cue_bounds& c) { c.tested_sounds.bits[0] &= ~(1ull << 44); }),
       "a cue (frame 15, sound 44, joint 0) where tests A and B hold, a sound none of its tested cues has"},
      {"tested frames past the last", with([](code_cue_bounds& c) { c.last_frame = 19; }),
       "(frame 20, sound 35, joint 0) where test A holds, at a frame none of its tested cues has"},
      {"a tested frame odd where every frame is even", with([](code_cue_bounds& c) { c.even_frames = true; }),
       "(frame 15, sound 44, joint 0) where tests A and B hold, at a frame none of its tested cues has"},
      {"a tested entry counted once", with([](code_cue_bounds& c) { c.most_per_list = 3; }),
       "gives motion 1403 4 cues (its first call at 0x"},
      {"the other way's bank sound", with([](code_cue_bounds& c) { c.sounds[0].bits[0] &= ~(1ull << 38); }),
       "a cue (frame 20, sound 38, joint 0) where test A fails, a sound none of its cues of that routine has"},
      {"bank cues where no test holds", with([](code_cue_bounds& c) { c.counts[0] = 5; }),
       "gives 4 cues of 0x09C55950, where it has 5"},
      {"drawn cues where no test holds", with([](code_cue_bounds& c) { c.drawn = 2; }),
       "gives 1 drawn cues, where it has 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string line = refusal_of(tested_site(&c.bounds));
    EXPECT_NE(line.find(c.line), std::string::npos) << line;
  }
  // with one frame for its tested cues, that frame holds them and any other refuses them
  place({{1405, lists()[3].second}});
  b = good;
  b.lists = 1, b.drawn = 0, b.counts[0] = 1, b.counts[2] = 0, b.tested_lists = 1, b.tested_frame = 15;
  ASSERT_TRUE(code_cue_read(tested_site(&b), got, refusal)) << refusal;
  // a voice option counted on the way of the test its cue is made on, as where no test holds
  body optioned;
  const u32 br = put_test(optioned, EQUIPMENT_389);
  put(optioned, frame(26, 37, 5));
  aim(optioned, br, static_cast<u32>(optioned.size()));
  put(optioned, frame(2, 1, 0));
  place({{1404, optioned}});
  b = good;
  b.lists = 1, b.drawn = 0, b.counts[0] = 1, b.counts[2] = 0, b.tested_lists = 1, b.optioned = 1;
  ASSERT_TRUE(code_cue_read(tested_site(&b), got, refusal)) << refusal;
  b.optioned = 0;
  EXPECT_NE(refusal_of(tested_site(&b)).find("gives 1 cues of 0x09C55950 with a voice option, where it has 0"),
            std::string::npos);
}

// A timeline entered with its motion code in v1, whose lists test a byte of the entity themselves:
// read signed, compared below the test's value, a branch on that against zero; each way's cues
// made where the byte's flag says. Every other read, compare or branch on the byte is refused.
constexpr u32 HELD = 1550;

struct ByteBelowCodeCues : DrivenCodeCues {
  using body = std::vector<u32>;
  // A cue made only where the byte is below 3, then one made on both ways: the skip taken where
  // it is not (beq), or the cue reached by a branch taken where it is (bne).
  static body below_then(u16 frame, s16 sound, bool taken_where_below) {
    body c = {lb(V0, HELD, S0), slti(AT, V0, 3)};
    const u32 br = static_cast<u32>(c.size());
    c.push_back(taken_where_below ? bne(AT, ZERO, 0) : beq(AT, ZERO, 0));
    c.push_back(nop());
    u32 made = 0, skip = 0;
    if (taken_where_below) {
      skip = static_cast<u32>(c.size());
      c.push_back(b(0));
      c.push_back(nop());
      made = static_cast<u32>(c.size());
    }
    put_cue(c, frame_of(frame, sound), DRIVEN_CALLS, spelling::addiu, 6, S0);
    if (taken_where_below) {
      aim(c, br, made);
      aim(c, skip, static_cast<u32>(c.size()));
    } else {
      aim(c, br, static_cast<u32>(c.size()));
    }
    put_cue(c, frame_of(2, 1), DRIVEN_CALLS, spelling::addiu, 6, S0);
    return c;
  }
  static constexpr code_cue frame_of(u16 f, s16 s) { return frame(f, s, 0); }
  // The motion code's tests on v1, then each list, ending in a jump to the shared return.
  void place(const std::vector<std::pair<s16, body>>& bodies) {
    for (u32 a = ENTRY; a < END; a += 4) psp_store_u32(a, 0);
    body c;
    std::vector<u32> tests;
    for (const auto& l : bodies) {
      c.push_back(addiu(AT, ZERO, static_cast<u32>(l.first)));
      tests.push_back(static_cast<u32>(c.size()));
      c.push_back(beq(V1, AT, 0));
      c.push_back(nop());
    }
    c.push_back(j(EXIT));
    c.push_back(nop());
    for (u32 k = 0; k < bodies.size(); ++k) {
      aim(c, tests[k], static_cast<u32>(c.size()));
      c.insert(c.end(), bodies[k].second.begin(), bodies[k].second.end());
      c.push_back(j(EXIT));
      c.push_back(nop());
    }
    place_code(ENTRY, c);
  }
  static code_cue_site byte_site(const code_cue_bounds* bounds = nullptr) {
    code_cue_site s = driven_site({}, bounds);
    s.key_register = V1;
    s.tests[0] = {0, 3, CODE_CUE_TEST_OF_BYTE, HELD, 0, true};
    return s;
  }
  const std::vector<code_cue> READ = {test_cue(0, 0), on(CODE_CUE_IF_A, frame(40, 7, 0)), frame(2, 1, 0)};
};

TEST_F(ByteBelowCodeCues, ReadsEitherBranchOfItsByteBelowItsValue) {
  place({{1428, below_then(40, 7, false)}, {1406, below_then(40, 7, true)}});
  code_cue_read_lists got;
  std::string refusal;
  ASSERT_TRUE(code_cue_read(byte_site(), got, refusal)) << refusal;
  ASSERT_EQ(got.lists.size(), 2u);
  EXPECT_EQ(cues_of(got, 1428), READ);
  EXPECT_EQ(cues_of(got, 1406), READ);
  // the test is where the byte is read, in a delay slot too
  EXPECT_EQ(got.calls[got.lists[0].first], ENTRY + 4 * 8);
  body slotted = below_then(40, 7, false);
  slotted.insert(slotted.begin(), b(1));
  place({{1428, slotted}});
  ASSERT_TRUE(code_cue_read(byte_site(), got, refusal)) << refusal;
  EXPECT_EQ(cues_of(got, 1428), READ);
  EXPECT_EQ(got.calls[got.lists[0].first], ENTRY + 4 * 6);
  // the test in any of the site's places, its place the test's cue's (the byte's read packs it)
  for (u8 t = 1; t < CODE_CUE_TESTS; ++t) {
    SCOPED_TRACE(t);
    code_cue_site moved = byte_site();
    std::swap(moved.tests[0], moved.tests[t]);
    ASSERT_TRUE(code_cue_read(moved, got, refusal)) << refusal;
    EXPECT_EQ(cues_of(got, 1428), (std::vector<code_cue>{test_cue(t, 0), READ[1], READ[2]}));
  }
  // The code in v1 only where the site says so; the byte tested only where the site tests it.
  code_cue_site loads = byte_site();
  loads.key_register = 0;
  const std::string unloaded = refusal_of(loads);
  EXPECT_NE(unloaded.find("before its motion codes are told apart"), std::string::npos) << unloaded;
  code_cue_site other_byte = byte_site();
  other_byte.tests[0].offset = HELD + 1;
  EXPECT_NE(refusal_of(other_byte).find("which is no test of its action byte nor of a test's result"),
            std::string::npos);
  code_cue_site called = byte_site();
  called.tests[0].args = CODE_CUE_TEST_OF_ACTOR;
  EXPECT_NE(refusal_of(called).find("which is no test of its action byte nor of a test's result"), std::string::npos);
}

TEST_F(ByteBelowCodeCues, RefusesEachOtherReadCompareOrBranchOfTheByte) {
  // the list's word `at` (0 the read, 1 the compare, 2 the branch, whose offset is kept) made `to`
  const auto with = [](u32 at, u32 to) {
    body c = below_then(40, 7, false);
    c[at] = at == 2 && to != nop() ? (to & 0xFFFF0000) | (c[at] & 0xFFFF) : to;
    return c;
  };
  const auto twice = [] {
    body c = below_then(40, 7, false);
    c.insert(c.begin() + 2, {beq(V0, ZERO, 1), nop()});
    return c;
  };
  const auto branched_again = [] {
    body c = below_then(40, 7, false);
    c.insert(c.begin() + 2, {bne(AT, ZERO, 1), nop()});
    return c;
  };
  const auto three = [] {
    body c;
    for (u32 k = 0; k < 3; ++k) c.insert(c.end(), {lb(V0, HELD, S0), slti(AT, V0, 3), beq(AT, ZERO, 1), nop()});
    return c;
  };
  const struct {
    const char* what;
    body code;
    const char* line;
  } cases[] = {
      {"read unsigned", with(0, lbu(V0, HELD, S0)),
       "reads its byte +1550 at 0x08900014 in the list of motion 1428 with 0x9202060E, where its test reads it as a "
       "signed byte"},
      {"read as a halfword", with(0, lh(V0, HELD, S0)), "with 0x8602060E, where its test reads it as a signed byte"},
      {"read as a word", with(0, lw(V0, HELD, S0)), "with 0x8E02060E, where its test reads it as a signed byte"},
      {"compared with 4", with(1, slti(AT, V0, 4)),
       "compares its byte +1550 at 0x08900018 in the list of motion 1428 with 0x28410004, where its test is whether it "
       "is below 3"},
      {"compared unsigned", with(1, sltiu(AT, V0, 3)), "with 0x2C410003, where its test is whether it is below 3"},
      {"branched on as read", twice(),
       "branches on its byte +1550 read at 0x08900014 at 0x0890001C in the list of motion 1428 by no compare of it "
       "below 3 with zero"},
      {"compared with a register", with(2, beq(AT, V1, 0)), "at 0x0890001C in the list of motion 1428 by no compare"},
      {"compared with a register first", with(2, beq(V1, AT, 0)), "at 0x0890001C in the list of motion 1428 by no compare"},
      {"branched greater than zero", with(2, bgtz(AT, 0)), "by no compare of it below 3 with zero"},
      {"branched on twice", branched_again(), "tests its byte +1550 read at 0x08900014 a second time at 0x08900024"},
      {"read, never branched on", with(2, nop()),
       "reads its byte +1550 at 0x08900014 in the list of motion 1428 and branches on no compare of it"},
      {"a third test", three(), "tests the entity a third time at 0x08900034"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    place({{1428, c.code}});
    const std::string line = refusal_of(byte_site());
    EXPECT_NE(line.find(c.line), std::string::npos) << line;
  }
}

// The ids a pick may yield bound its drawn cues, each of its two.
TEST_F(ByteBelowCodeCues, HoldsItsPicksToTheIdsTheyMayYield) {
  place({{1407, [] {
            body c;
            put_cue(c, drawn(76, 0, 35, 3, 36, 3), DRIVEN_CALLS, spelling::addiu, 6, S0);
            return c;
          }()}});
  code_cue_bounds b = {};
  for (u16& n : b.counts) n = CODE_CUE_ANY;
  b.lists = b.drawn = b.tested_lists = CODE_CUE_ANY;
  b.drawn_sounds = {{1ull << 35 | 1ull << 36}};
  code_cue_read_lists got;
  std::string refusal;
  ASSERT_TRUE(code_cue_read(byte_site(&b), got, refusal)) << refusal;
  for (const u32 id : {35u, 36u}) {
    SCOPED_TRACE(id);
    code_cue_bounds without = b;
    without.drawn_sounds.bits[0] &= ~(1ull << id);
    const std::string line = refusal_of(byte_site(&without));
    EXPECT_NE(line.find("makes cue 1 of motion 1407 at 0x0890003C a drawn cue (frame 76, joint 0, 35 by 3 or 36 by 3), "
                        "a draw none of its drawn cues makes"),
              std::string::npos)
        << line;
  }
}

// Lists that test bytes of the entity: the byte +5 of the record its word +2036 points at (2 or
// not), then on that test's equal way its own byte +1554 (3 or not); the other way of the pair is
// the cues made unless both hold.
constexpr u32 RECORD_WORD = 2036, RECORD_BYTE = 5, OWN_BYTE = 1554;

struct ByteTestedCodeCues : TestedCodeCues {
  void SetUp() override {
    TestedCodeCues::SetUp();
    place(lists());
  }
  // The record's byte compared with 2, or the entity's with 3: the not-equal branch, for `aim`.
  static u32 put_record_test(body& c, u32 value = 2) {
    for (u32 w : {lw(V0, RECORD_WORD, S0), lbu(V0, RECORD_BYTE, V0), addiu(AT, ZERO, value), bne(V0, AT, 0), nop()}) {
      c.push_back(w);
    }
    return static_cast<u32>(c.size()) - 2;
  }
  static u32 put_own_test(body& c) {
    for (u32 w : {lbu(V1, OWN_BYTE, S0), addiu(AT, ZERO, 3), bne(V1, AT, 0), nop()}) c.push_back(w);
    return static_cast<u32>(c.size()) - 2;
  }
  // A pick chosen by the record's byte (1403), and one by both bytes (1404).
  std::vector<std::pair<s16, body>> lists() {
    body one, both;
    u32 br = put_record_test(one);
    put(one, drawn(26, 0, 38, 2, 38, 2));
    u32 skip = static_cast<u32>(one.size());
    one.push_back(b(0));
    one.push_back(nop());
    aim(one, br, static_cast<u32>(one.size()));
    put(one, drawn(26, 0, 35, 2, 36, 2));
    aim(one, skip, static_cast<u32>(one.size()));
    put(one, frame(10, 6, 0));

    br = put_record_test(both);
    const u32 inner = put_own_test(both);
    put(both, drawn(46, 0, 45, 4, 45, 4));
    skip = static_cast<u32>(both.size());
    both.push_back(b(0));
    both.push_back(nop());
    aim(both, br, static_cast<u32>(both.size()));
    aim(both, inner, static_cast<u32>(both.size()));
    put(both, drawn(46, 0, 35, 2, 36, 2));
    aim(both, skip, static_cast<u32>(both.size()));
    put(both, short_cue(2, 2, 1));
    return {{1403, one}, {1404, both}};
  }
  const std::vector<std::pair<s16, std::vector<code_cue>>> READ = {
      {1403,
       {test_cue(0, 0), on(CODE_CUE_IF_A, drawn(26, 0, 38, 2, 38, 2)), on(CODE_CUE_IF_NOT_A, drawn(26, 0, 35, 2, 36, 2)),
        frame(10, 6, 0)}},
      {1404,
       {test_cue(0, 0), on(CODE_CUE_IF_A, test_cue(1, 1)), on(CODE_CUE_IF_A_AND_B, drawn(46, 0, 45, 4, 45, 4)),
        on(CODE_CUE_UNLESS_A_AND_B, drawn(46, 0, 35, 2, 36, 2)), short_cue(2, 2, 1)}},
  };
  static code_cue_site byte_site() {
    code_cue_site s = driven_site();
    s.tests[0] = {0, 2, CODE_CUE_TEST_OF_RECORD_BYTE, RECORD_BYTE, RECORD_WORD};
    s.tests[1] = {0, 3, CODE_CUE_TEST_OF_BYTE, OWN_BYTE};
    return s;
  }
};

TEST_F(ByteTestedCodeCues, ReadsEachWayOfItsByteTests) {
  code_cue_read_lists got;
  std::string refusal;
  ASSERT_TRUE(code_cue_read(byte_site(), got, refusal)) << refusal;
  ASSERT_EQ(got.lists.size(), READ.size());
  for (const auto& [code, cues] : READ) {
    SCOPED_TRACE(code);
    EXPECT_EQ(cues_of(got, code), cues);
  }
  // each test made where its byte is read
  const code_cue_list& both = got.lists[1];
  EXPECT_EQ(psp_load_u32(got.calls[both.first]), lbu(V0, RECORD_BYTE, V0));
  EXPECT_EQ(psp_load_u32(got.calls[both.first + 1]), lbu(V1, OWN_BYTE, S0));
  // the same bytes tested the other way round: the entity's first
  body c;
  const u32 own = put_own_test(c);
  const u32 record = put_record_test(c);
  put(c, frame(46, 4, 0));
  aim(c, own, static_cast<u32>(c.size()));
  aim(c, record, static_cast<u32>(c.size()));
  place({{1404, c}});
  ASSERT_TRUE(code_cue_read(byte_site(), got, refusal)) << refusal;
  EXPECT_EQ(cues_of(got, 1404)[0], test_cue(1, 0));
  EXPECT_EQ(cues_of(got, 1404)[1], on(CODE_CUE_IF_A, test_cue(0, 1)));
  // the two tests in the site's last places, or the other way round: each cue names its place
  for (const auto& [record_at, own_at] : {std::pair<u8, u8>{2, 3}, {3, 2}, {3, 0}}) {
    SCOPED_TRACE(record_at);
    code_cue_site moved = byte_site();
    moved.tests[record_at] = byte_site().tests[0];
    moved.tests[own_at] = byte_site().tests[1];
    for (u8 t = 0; t < CODE_CUE_TESTS; ++t) {
      if (t != record_at && t != own_at) moved.tests[t] = {};
    }
    place(lists());
    ASSERT_TRUE(code_cue_read(moved, got, refusal)) << refusal;
    const std::vector<code_cue> cues = cues_of(got, 1404);
    ASSERT_EQ(cues.size(), 5u);
    EXPECT_EQ(cues[0], test_cue(record_at, 0));
    EXPECT_EQ(cues[1], on(CODE_CUE_IF_A, test_cue(own_at, 1)));
    EXPECT_EQ(cues[2], READ[1].second[2]);
  }
  // the record's word read once before the motion codes are told apart
  body hoisted = {lbu(V0, RECORD_BYTE, V1), addiu(AT, ZERO, 2), bne(V0, AT, 0), nop()};
  put(hoisted, frame(10, 6, 0));
  aim(hoisted, 2, static_cast<u32>(hoisted.size()));
  place({{1403, hoisted}}, {lw(V1, RECORD_WORD, S0)});
  ASSERT_TRUE(code_cue_read(byte_site(), got, refusal)) << refusal;
  EXPECT_EQ(cues_of(got, 1403), (std::vector<code_cue>{test_cue(0, 0), on(CODE_CUE_IF_A, frame(10, 6, 0))}));
  // the record's byte read in the delay slot of a jump over nothing
  std::vector<std::pair<s16, body>> slotted = lists();
  for (auto& [code, words] : slotted) words.insert(words.begin() + 1, b(1));
  place(slotted);
  ASSERT_TRUE(code_cue_read(byte_site(), got, refusal)) << refusal;
  for (const auto& [code, cues] : READ) EXPECT_EQ(cues_of(got, code), cues) << code;
}

// Each byte test that is not one of the site's, or not made as its tests are, is refused.
TEST_F(ByteTestedCodeCues, RefusesByteTestsNotMadeAsItsOwn) {
  const auto with = [&](s16 code, auto change) {
    std::vector<std::pair<s16, body>> l = lists();
    for (auto& [c, b] : l) {
      if (c == code) change(b);
    }
    return l;
  };
  const auto replace = [](body& b, u32 from, u32 to) {
    for (u32& w : b) {
      if (w == from) {
        w = to;
        return;
      }
    }
  };
  constexpr const char* NO_TEST = "which is no test of its action byte nor of a test's result";
  const struct {
    const char* what;
    std::vector<std::pair<s16, body>> lists;
    const char* line;
  } cases[] = {
      {"the record's byte compared with another value",
       with(1403, [&](body& b) { replace(b, addiu(AT, ZERO, 2), addiu(AT, ZERO, 1)); }),
       "compares the byte +5 of its record at +2036 at 0x08900030 in the list of motion 1403 with 1, where the test is "
       "whether it is 2"},
      {"the entity's byte compared with another value",
       with(1404, [&](body& b) { replace(b, addiu(AT, ZERO, 3), addiu(AT, ZERO, 4)); }),
       "compares its byte +1554 at 0x089000D8 in the list of motion 1404 with 4, where the test is whether it is 3"},
      {"a compare with no immediate", with(1403, [&](body& b) { b[3] = (b[3] & 0xFFFF) | (bne(V0, S1, 0) & 0xFFFF0000); }),
       " in the list of motion 1403 with no immediate, where the test is whether it is 2"},
      {"another byte of the record", with(1403, [&](body& b) { replace(b, lbu(V0, RECORD_BYTE, V0), lbu(V0, 6, V0)); }),
       NO_TEST},
      {"the byte read signed", with(1403, [&](body& b) { replace(b, lbu(V0, RECORD_BYTE, V0), lb(V0, RECORD_BYTE, V0)); }),
       NO_TEST},
      {"the record through another word",
       with(1403, [&](body& b) { replace(b, lw(V0, RECORD_WORD, S0), lw(V0, RECORD_WORD + 4, S0)); }), NO_TEST},
      {"the record's byte read of the entity",
       with(1403, [&](body& b) { replace(b, lw(V0, RECORD_WORD, S0), addu(V0, S0, ZERO)); }), NO_TEST},
      {"the record's word read as its byte",
       with(1403, [&](body& b) { replace(b, lbu(V0, RECORD_BYTE, V0), addu(V0, V0, ZERO)); }), NO_TEST},
      {"the record's byte read as a word",
       with(1403, [&](body& b) { replace(b, lbu(V0, RECORD_BYTE, V0), lw(V0, RECORD_BYTE, V0)); }), NO_TEST},
      {"another byte of the entity", with(1404, [&](body& b) { replace(b, lbu(V1, OWN_BYTE, S0), lbu(V1, OWN_BYTE + 1, S0)); }),
       NO_TEST},
      {"the entity's byte read signed", with(1404, [&](body& b) { replace(b, lbu(V1, OWN_BYTE, S0), lb(V1, OWN_BYTE, S0)); }),
       NO_TEST},
      {"the entity's byte read of another register",
       with(1404, [&](body& b) { replace(b, lbu(V1, OWN_BYTE, S0), lbu(V1, OWN_BYTE, S1)); }), NO_TEST},
      {"a byte tested twice", with(1403, [&](body& b) {
         b = {};
         const u32 first = put_record_test(b);
         put_record_test(b);
         aim(b, first, static_cast<u32>(b.size()));
       }),
       "tests the byte +5 of its record at +2036 a second time at 0x"},
      {"a third test", with(1403, [&](body& b) {
         b = {};
         put_record_test(b);
         put_own_test(b);
         put_own_test(b);
       }),
       "tests the entity a third time at 0x"},
      {"a byte test after the action byte",
       with(1403, [&](body& b) { b.insert(b.begin(), {lbu(V1, 0, S0), beq(V1, ZERO, 1), nop()}); }),
       " after its test of its action byte"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    place(c.lists);
    const std::string line = refusal_of(byte_site());
    EXPECT_NE(line.find(c.line), std::string::npos) << line;
  }
  // the site's call tests do not read its bytes, nor does a slot that holds no test
  place(lists());
  EXPECT_NE(refusal_of(tested_site()).find(NO_TEST), std::string::npos);
  body zero_byte;
  const u32 br = put_record_test(zero_byte);
  for (u32 w : {lbu(V1, 0, S0), beq(V1, ZERO, 1), nop()}) zero_byte.push_back(w);
  aim(zero_byte, br, static_cast<u32>(zero_byte.size()));
  put(zero_byte, frame(10, 6, 0));
  place({{1403, zero_byte}});
  code_cue_site one = byte_site();
  one.tests[1] = {};
  one.action_offset = ACTION;
  EXPECT_NE(refusal_of(one).find(NO_TEST), std::string::npos);
}

// Lists whose tests end them or take one way on either of two values: the entity's halfword
// +1332 (536, then 535), its kind byte +488 (9), a pair test handed the actor, 0 and 39 whose low
// byte 0 lets the list go on, and the equipment test (354) that lets it go on.
constexpr u32 HALF = 1332, KIND = 488, PAIR_TEST = 0x08865D10, RECORD_TEST = 0x0884B3A4;
constexpr tested_call RECORD_354 = {RECORD_TEST, 354, true};

struct GatedCodeCues : TestedCodeCues {
  void SetUp() override {
    TestedCodeCues::SetUp();
    place(lists());
  }
  // The halfword compared with 536, then with 535 in the delay slot's value: where it is either,
  // the pick of 38; else that of 35 or 36.
  static body either_value(u32 first = 536, u32 second = 535) {
    body c = {lhu(V0, HALF, S0), addiu(AT, ZERO, first), beq(V0, AT, 0), addiu(AT, ZERO, second), beq(V0, AT, 0), nop()};
    put_cue(c, drawn(2, 0, 35, 2, 36, 2), DRIVEN_CALLS, spelling::addiu, 6, S0);
    const u32 skip = static_cast<u32>(c.size());
    c.push_back(b(0));
    c.push_back(nop());
    aim(c, 2, static_cast<u32>(c.size()));
    aim(c, 4, static_cast<u32>(c.size()));
    put_cue(c, drawn(2, 0, 38, 2, 38, 2), DRIVEN_CALLS, spelling::addiu, 6, S0);
    aim(c, skip, static_cast<u32>(c.size()));
    put_cue(c, short_cue(4, 0, 2), DRIVEN_CALLS, spelling::addiu, 6, S0);
    return c;
  }
  // The pair test: its low byte 0 goes on to the cues, else the list's return.
  static body paired(u32 a2 = 39, u32 value = 0) {
    body c = {addu(A0, S0, ZERO), addu(A1, ZERO, ZERO), jal(PAIR_TEST), addiu(A2, ZERO, a2), andi(V0, V0, 0xFF),
              addiu(AT, ZERO, value), beq(V0, AT, 0), nop(), j(EXIT), nop()};
    aim(c, 6, static_cast<u32>(c.size()));
    put_cue(c, short_cue(4, 0, 1), DRIVEN_CALLS, spelling::addiu, 6, S0);
    put_cue(c, short_cue(18, 0, 2), DRIVEN_CALLS, spelling::addiu, 6, S0);
    return c;
  }
  // A plain cue, the kind byte's cue, then the equipment test, whose other way returns.
  static body kind_then_record() {
    body c;
    put_cue(c, short_cue(50, 0, 1), DRIVEN_CALLS, spelling::addiu, 6, S0);
    for (u32 w : {lbu(V0, KIND, S0), addiu(AT, ZERO, 9), bne(V0, AT, 0), nop()}) c.push_back(w);
    const u32 kind = static_cast<u32>(c.size()) - 2;
    put_cue(c, frame(20, 1, 0), DRIVEN_CALLS, spelling::addiu, 6, S0);
    aim(c, kind, static_cast<u32>(c.size()));
    const u32 br = put_test(c, RECORD_354);
    put_cue(c, frame(100, 12, 0), DRIVEN_CALLS, spelling::addiu, 6, S0);
    put_cue(c, frame(146, 12, 0), DRIVEN_CALLS, spelling::addiu, 6, S0);
    c.push_back(j(EXIT));
    c.push_back(nop());
    aim(c, br, static_cast<u32>(c.size()) - 2);
    return c;
  }
  static std::vector<std::pair<s16, body>> lists() { return {{12, either_value()}, {34, paired()}, {413, kind_then_record()}}; }
  const std::vector<std::pair<s16, std::vector<code_cue>>> READ = {
      {12,
       {test_cue(0, 0), on(CODE_CUE_IF_NOT_A, drawn(2, 0, 35, 2, 36, 2)), on(CODE_CUE_IF_A, drawn(2, 0, 38, 2, 38, 2)),
        short_cue(4, 0, 2)}},
      {34, {test_cue(2, 0), short_cue(4, 0, 1), short_cue(18, 0, 2)}},
      {413,
       {short_cue(50, 0, 1), test_cue(1, 0), on(CODE_CUE_IF_A, frame(20, 1, 0)), test_cue(3, 1), frame(100, 12, 0),
        frame(146, 12, 0)}},
  };
  static code_cue_site gated_site() {
    code_cue_site s = driven_site();
    s.tests[0] = {0, 536, CODE_CUE_TEST_OF_HALFWORD, HALF, 0, false, 535};
    s.tests[1] = {0, 9, CODE_CUE_TEST_OF_BYTE, KIND};
    s.tests[2] = {PAIR_TEST, 0, CODE_CUE_TEST_OF_ACTOR_HANDED, 0, 0, false, 0, {0, 39}, true, true};
    s.tests[3] = {RECORD_TEST, 354, CODE_CUE_TEST_OF_PLAYER};
    s.tests[3].ends = true;
    s.game_state_word = 0x089CC438;
    s.slot_offset = SLOT;
    return s;
  }
};

TEST_F(GatedCodeCues, ReadsEitherValueAndTheTestsThatEndAList) {
  code_cue_read_lists got;
  std::string refusal;
  ASSERT_TRUE(code_cue_read(gated_site(), got, refusal)) << refusal;
  ASSERT_EQ(got.lists.size(), READ.size());
  for (const auto& [code, cues] : READ) {
    SCOPED_TRACE(code);
    EXPECT_EQ(cues_of(got, code), cues);
  }
  // the halfword's test made at its first compare, the pair test at its call
  EXPECT_EQ(psp_load_u32(got.calls[got.lists[0].first]) >> 26, 0x04u);
  EXPECT_EQ(psp_load_u32(got.calls[got.lists[1].first]), jal(PAIR_TEST));
  // after a test that lets the list go on, the halfword's is the second, on that one's way; the
  // site's tests in another order
  body both = paired();
  const body half = either_value();
  both.insert(both.end(), half.begin(), half.end());
  place({{35, both}});
  code_cue_site swapped = gated_site();
  std::swap(swapped.tests[0], swapped.tests[3]);
  ASSERT_TRUE(code_cue_read(swapped, got, refusal)) << refusal;
  EXPECT_EQ(cues_of(got, 35),
            (std::vector<code_cue>{test_cue(2, 0), short_cue(4, 0, 1), short_cue(18, 0, 2), test_cue(3, 1),
                                   on(CODE_CUE_IF_A_AND_NOT_B, drawn(2, 0, 35, 2, 36, 2)),
                                   on(CODE_CUE_IF_A_AND_B, drawn(2, 0, 38, 2, 38, 2)), short_cue(4, 0, 2)}));
  // and its second value left out there: the line names the halfword's test
  both[both.size() - half.size() + 4] = nop();
  place({{35, both}});
  const std::string line = refusal_of(swapped);
  EXPECT_NE(line.find("tests its halfword +1332 with 536 at 0x08900068 in the list of motion 35 and returns without "
                      "testing it with 535"),
            std::string::npos)
      << line;
}

// Each of those tests not made as the site's is refused with its line.
TEST_F(GatedCodeCues, RefusesTheirTestsNotMadeAsItsOwn) {
  const auto with = [&](s16 code, body b) {
    std::vector<std::pair<s16, body>> l = lists();
    for (auto& [c, x] : l) {
      if (c == code) x = std::move(b);
    }
    return l;
  };
  const auto replaced = [](body b, u32 from, u32 to) {
    for (u32& w : b) {
      if (w == from) {
        w = to;
        break;
      }
    }
    return b;
  };
  // the second compare dropped: the first's other way returns untested
  body once = either_value();
  once[4] = nop();
  // the second value's equal way to a cue of its own
  body apart = {lhu(V0, HALF, S0), addiu(AT, ZERO, 536), beq(V0, AT, 0), addiu(AT, ZERO, 535), beq(V0, AT, 0), nop()};
  std::vector<u32> joins;
  for (const u32 from : {0u, 2u, 4u}) {
    if (from != 0) aim(apart, from, static_cast<u32>(apart.size()));
    put_cue(apart, drawn(2, 0, from == 0 ? 35 : 38, 2, from == 0 ? 36 : 38, 2), DRIVEN_CALLS, spelling::addiu, 6, S0);
    joins.push_back(static_cast<u32>(apart.size()));
    apart.push_back(b(0));
    apart.push_back(nop());
  }
  for (const u32 at : joins) aim(apart, at, static_cast<u32>(apart.size()));
  // the halfword compared with 535 again on the equal way of 535
  body thrice = either_value();
  thrice.insert(thrice.begin() + 6, {beq(V0, AT, 0), nop()});
  aim(thrice, 2, static_cast<u32>(thrice.size()) - 6);
  aim(thrice, 4, 6);
  aim(thrice, 6, static_cast<u32>(thrice.size()) - 6);
  // the halfword's second value left out on the equal way of the kind's test
  body kind_half = {lbu(V0, KIND, S0), addiu(AT, ZERO, 9), bne(V0, AT, 0), nop()};
  kind_half.insert(kind_half.end(), once.begin(), once.end());
  aim(kind_half, 2, static_cast<u32>(kind_half.size()));
  put_cue(kind_half, short_cue(6, 0, 2), DRIVEN_CALLS, spelling::addiu, 6, S0);
  // the halfword a third test
  body third = paired();
  const body kind_test = {lbu(V0, KIND, S0), addiu(AT, ZERO, 9), bne(V0, AT, 1), nop()};
  third.insert(third.end(), kind_test.begin(), kind_test.end());
  const body half_test = either_value();
  third.insert(third.end(), half_test.begin(), half_test.end());
  // the pair test's result compared again on the way it ends the list
  body again = paired();
  again.insert(again.begin() + 8, {beq(V0, AT, 0), nop()});
  aim(again, 6, 12);
  aim(again, 8, 10);
  // the pair test's ending way making a cue
  body goes_on = paired();
  goes_on.insert(goes_on.begin() + 8, {addu(A0, S0, ZERO), addiu(A1, ZERO, 2), jal(DRIVEN_CALLS.shorts[1]), addiu(A2, ZERO, 0)});
  aim(goes_on, 6, 14);
  // the equipment's result masked to its low byte
  body masked = kind_then_record();
  for (u32 k = 0; k < masked.size(); ++k) {
    if (masked[k] == addiu(AT, ZERO, 354)) {
      masked.insert(masked.begin() + k, andi(V0, V0, 0xFF));
      break;
    }
  }
  const struct {
    const char* what;
    std::vector<std::pair<s16, body>> lists;
    const char* line;
  } cases[] = {
      {"the values the other way round", with(12, either_value(535, 536)),
       "compares its halfword +1332 at 0x08900038 in the list of motion 12 with 535, where the test is whether it is "
       "536, then 535"},
      {"another second value", with(12, either_value(536, 534)), " in the list of motion 12 with 534, where the test is"},
      {"no second value", with(12, once), "tests its halfword +1332 with 536 at 0x08900038 in the list of motion 12 and "
                                          "returns without testing it with 535"},
      {"either value's way apart", with(12, apart), " on ways that its tests do not tell"},
      {"no second value after another test", with(12, kind_half),
       "tests its halfword +1332 with 536 at 0x08900048 in the list of motion 12 and returns without testing it with 535"},
      {"the halfword tested again", with(12, thrice), "tests its halfword +1332 a second time at 0x"},
      {"the halfword read signed", with(12, replaced(either_value(), lhu(V0, HALF, S0), lh(V0, HALF, S0))),
       "which is no test of its action byte nor of a test's result"},
      {"another halfword", with(12, replaced(either_value(), lhu(V0, HALF, S0), lhu(V0, HALF + 2, S0))),
       "which is no test of its action byte nor of a test's result"},
      {"a cue where the pair test ends the list", with(34, goes_on), " in the list of motion 34 where its test at 0x"},
      {"the halfword a third test", with(34, third), "tests the entity a third time at 0x"},
      {"the result compared again where the list ends", with(34, again),
       "tests the result of its test at 0x089000D0 a second time at 0x"},
      {"the pair test compared whole", with(34, replaced(paired(), andi(V0, V0, 0xFF), nop())),
       "compares the result of its test at 0x089000D0 whole at 0x089000E0 in the list of motion 34, where the test is of "
       "its low byte"},
      {"the equipment compared by its low byte",
       with(413, masked), "compares the result of its test at 0x08900154 by its low byte at 0x08900164 in the list of motion 413, where the "
       "test is of all of it"},
      {"the pair test handed another value", with(34, paired(38)),
       "hands its test at 0x089000D0 in the list of motion 34 other than the actor, 0 and 39"},
      {"the pair test handed no actor", with(34, replaced(paired(), addu(A0, S0, ZERO), addu(A0, S1, ZERO))),
       " other than the actor, 0 and 39"},
      {"the pair test compared with another value",
       with(34, paired(39, 1)), " in the list of motion 34 with 1, where the test is whether it is 0"},
      {"the kind compared with another value", with(413, replaced(kind_then_record(), addiu(AT, ZERO, 9), addiu(AT, ZERO, 8))),
       "compares its byte +488 at 0x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    place(c.lists);
    const std::string line = refusal_of(gated_site());
    EXPECT_NE(line.find(c.line), std::string::npos) << line;
  }
}

// A byte test has no routine: a call of address 0 in a list is no test of the entity, but a call of
// none of its cue routines.
TEST_F(ByteTestedCodeCues, ACallOfAddressZeroIsNoByteTest) {
  body c;
  put(c, frame(10, 6, 0));
  for (u32& w : c) {
    if (w == jal(DRIVEN_CALLS.frame_sound)) w = jal(0);
  }
  place({{1403, c}});
  const std::string line = refusal_of(byte_site());
  EXPECT_NE(line.find("calls 0x00000000 at 0x"), std::string::npos) << line;
  EXPECT_NE(line.find(" in the list of motion 1403, none of its cue routines"), std::string::npos) << line;
}

// Each cue knows where it is made on every way of its list's tests: at its call, or for a byte
// test at the read of its byte.
TEST_F(ByteTestedCodeCues, EachCueKnowsWhereItIsMadeOnEveryWay) {
  code_cue_read_lists got;
  std::string refusal;
  ASSERT_TRUE(code_cue_read(byte_site(), got, refusal)) << refusal;
  ASSERT_EQ(got.calls.size(), got.cues.size());
  for (u32 k = 0; k < got.cues.size(); ++k) {
    SCOPED_TRACE(k);
    const u32 at = got.calls[k];
    ASSERT_TRUE(at % 4 == 0 && at >= ENTRY && at < END) << at;
    EXPECT_EQ(psp_load_u32(at) >> 26, got.cues[k].form == CODE_CUE_TEST ? 0x24u : 0x03u);  // lbu, jal
  }
}

// A read test that is not the one known is refused naming both, each by its test, its flag and
// the ways it is made on.
TEST_F(ByteTestedCodeCues, NamesTheTestsItReadsAgainstTheKnownOnes) {
  const struct {
    u32 cue;  // of 1404's list
    code_cue known;
    const char* line;
  } cases[] = {
      {0, test_cue(0, 1), " test 1 of the entity (flag A), where it is test 1 of the entity (flag B)"},
      {1, on(CODE_CUE_IF_A, test_cue(1, 0)),
       " test 2 of the entity (flag B) where test A holds, where it is test 2 of the entity (flag A) where test A holds"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cue);
    std::vector<code_cue> cues = READ[1].second;
    cues[c.cue] = c.known;
    const code_cue_list list = {1404, 0, 0, static_cast<u16>(cues.size())};
    code_cue_site site = byte_site();
    site.known = {&list, 1, cues.data(), static_cast<u32>(cues.size())};
    const std::string line = refusal_of(site);
    EXPECT_NE(line.find("makes cue " + std::to_string(c.cue + 1) + " of motion 1404 at 0x"), std::string::npos) << line;
    EXPECT_NE(line.find(c.line), std::string::npos) << line;
  }
}

// Lists whose picks and cues name words of the cue table that the routine's head chooses for the
// run (the base table, or the one behind it while the record's byte is 1 and the entity's 3).
constexpr u32 TABLE = 0x08A01230, TABLE_ALTERNATE = TABLE + 12;
constexpr s16 W0 = CODE_CUE_TABLE_WORD, W1 = W0 + 1, W2 = W0 + 2;
struct TableCodeCues : TestedCodeCues {
  void SetUp() override {
    TestedCodeCues::SetUp();
    place(lists(), choice());
  }
  // The choice into s1: the base table's address, 12 more on the alternate's way.
  static body choice(u32 base = TABLE, u32 alternate_step = 12) {
    body c = {lui(S1, base >> 16),        lw(V0, 2036, S0),          lbu(V0, 5, V0), addiu(AT, ZERO, 1),
              bne(V0, AT, 6),             addiu(S1, S1, base & 0xFFFF), lbu(V1, 1554, S0), addiu(AT, ZERO, 3),
              bne(V1, AT, 2),             nop(),                     addiu(S1, S1, alternate_step)};
    return c;
  }
  // A drawn cue between two of its words, a cue of its third, a drawn cue of two ids; and a list
  // (1018) of a test no list is read with.
  static std::vector<std::pair<s16, body>> lists(u32 second_word = 4) {
    body table;
    for (u32 w : {lw(A1, 0, S1), addiu(A2, ZERO, 2), lw(A3, second_word, S1), jal(DRIVEN_CALLS.pick), addiu(T0, ZERO, 3),
                  addu(A2, V0, ZERO), addiu(A1, ZERO, 16), addu(A3, ZERO, ZERO), jal(DRIVEN_CALLS.frame_sound),
                  addu(A0, S0, ZERO), lw(A2, 8, S1), addiu(A1, ZERO, 54), addiu(A3, ZERO, 10),
                  jal(DRIVEN_CALLS.frame_sound), addu(A0, S0, ZERO)}) {
      table.push_back(w);
    }
    put_cue(table, drawn(28, 0, 38, 4, 39, 4), DRIVEN_CALLS, spelling::addiu, 6, S0);
    body own = {lui(V0, 0x08A6), lw(V0, 0x31A0, V0), andi(V0, V0, 1), beq(V0, ZERO, 1), nop()};
    put_cue(own, short_cue(32, 63, 0), DRIVEN_CALLS, spelling::addiu, 6, S0);
    return {{1403, table}, {1018, own}};
  }
  const std::vector<code_cue> READ = {drawn(16, 0, W0, 2, W1, 3), frame(54, W2, 10), drawn(28, 0, 38, 4, 39, 4)};
  static code_cue_site table_site(const code_cue_bounds* bounds = nullptr) {
    code_cue_site s = driven_site({}, bounds);
    s.cue_table = TABLE;
    s.cue_table_alternate = TABLE_ALTERNATE;
    s.own_codes[0] = 1018;
    return s;
  }
};

TEST_F(TableCodeCues, ReadsTheWordsOfTheChosenTable) {
  code_cue_read_lists got;
  std::string refusal;
  ASSERT_TRUE(code_cue_read(table_site(), got, refusal)) << refusal;
  ASSERT_EQ(got.lists.size(), 1u);  // 1018 left to its own rows
  EXPECT_EQ(cues_of(got, 1403), READ);
  // the alternate's address spelled whole on its way
  body whole = choice();
  whole[10] = lui(S1, TABLE_ALTERNATE >> 16);
  whole.insert(whole.begin() + 11, addiu(S1, S1, TABLE_ALTERNATE & 0xFFFF));
  whole[8] = bne(V1, AT, 3);
  whole[4] = bne(V0, AT, 7);
  place(lists(), whole);
  ASSERT_TRUE(code_cue_read(table_site(), got, refusal)) << refusal;
  EXPECT_EQ(cues_of(got, 1403), READ);
  // held to the bounds of its words
  const code_cue_bounds fits = {1, 2, 3, 2, 54, true, {1, 0, 0, 0, 0}, {{1u << 5}, {}, {}, {}, {}},
                                0, 0, {}, {{3ull << 38}}, 1u << 2, 0b011, 1};
  place(lists(), choice());
  ASSERT_TRUE(code_cue_read(table_site(&fits), got, refusal)) << refusal;
  const auto with = [&](auto change) {
    code_cue_bounds b = fits;
    change(b);
    return b;
  };
  const struct {
    const char* what;
    code_cue_bounds bounds;
    const char* line;
  } cases[] = {
      {"no cue of the third word", with([](code_cue_bounds& b) { b.table_words = 0b011; }),
       "a cue (frame 54, sound 32754, joint 10), a sound none of its cues of that routine has"},
      {"no draw of the second word", with([](code_cue_bounds& b) { b.drawn_table_words = 0b101; }),
       "a drawn cue (frame 16, joint 0, 32752 by 2 or 32753 by 3), a draw none of its drawn cues makes"},
      {"no draw of the first word", with([](code_cue_bounds& b) { b.drawn_table_words = 0b110; }),
       "a draw none of its drawn cues makes"},
      {"no cue with a voice option", with([](code_cue_bounds& b) { b.optioned = 0; }),
       "gives 1 cues of 0x09C55950 with a voice option, where it has 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string line = refusal_of(table_site(&c.bounds));
    EXPECT_NE(line.find(c.line), std::string::npos) << line;
  }
  // an immediate past the words is an id, held to the ids of its routine (of which even a set of
  // every sound has none so high)
  code_cue_bounds any_bank = fits;
  any_bank.sounds[0] = CODE_CUE_ANY_SOUND;
  for (u32 a = ENTRY; a < END; a += 4) {
    if (psp_load_u32(a) == lw(A2, 8, S1)) psp_store_u32(a, addiu(A2, ZERO, static_cast<u32>(W2 + 1)));
  }
  ASSERT_TRUE(code_cue_read(table_site(), got, refusal)) << refusal;
  EXPECT_EQ(cues_of(got, 1403)[1], frame(54, W2 + 1, 10));
  EXPECT_NE(refusal_of(table_site(&any_bank)).find("a cue (frame 54, sound 32755, joint 10), a sound none of its cues"),
            std::string::npos);
  // a short cue's immediate is an id, though it is a word's number
  for (u32 a = ENTRY; a < END; a += 4) {
    if (psp_load_u32(a) == addiu(A2, ZERO, static_cast<u32>(W2 + 1))) psp_store_u32(a, lw(A2, 8, S1));
  }
  body short_word;
  put(short_word, short_cue(2, W0, 0));
  std::vector<std::pair<s16, body>> with_short = lists();
  with_short.push_back({1404, short_word});
  place(with_short, choice());
  code_cue_bounds short_ids = fits;
  short_ids.lists = 2;
  short_ids.counts[1] = 1;
  short_ids.sounds[1] = {{1u << 3}};
  EXPECT_NE(refusal_of(table_site(&short_ids)).find("(frame 2, sound 32752), a sound none of its cues of that routine"),
            std::string::npos) << refusal_of(table_site(&short_ids));
  // a cue made only where a test holds names no word where its bounds name ids
  body tested = {lw(V0, 2036, S0), lbu(V0, 5, V0), addiu(AT, ZERO, 2), bne(V0, AT, 6), nop(),
                 lw(A2, 0, S1), addiu(A1, ZERO, 16), addu(A3, ZERO, ZERO), jal(DRIVEN_CALLS.frame_sound), addu(A0, S0, ZERO)};
  put(tested, frame(2, 1, 0));
  place({{1403, tested}}, choice());
  code_cue_bounds tested_ids = {1, 0, 2, 2, 54, true, {1, 0, 0, 0, 0}, {{1u << 1}, {}, {}, {}, {}}, 1, 0, {{1u << 5}}, {},
                                0b001, 0, CODE_CUE_ANY};
  code_cue_site byte_tested = table_site(&tested_ids);
  byte_tested.tests[0] = {0, 2, CODE_CUE_TEST_OF_RECORD_BYTE, 5, 2036};
  EXPECT_NE(refusal_of(byte_tested).find("sound 32752, joint 0) where test A holds, a sound none of its tested cues has"),
            std::string::npos) << refusal_of(byte_tested);
  // the words' sounds are ids where the site has no table, as the bounds see them
  place(lists(), choice());
  code_cue_site plain = table_site(&fits);
  plain.cue_table = 0;
  EXPECT_NE(refusal_of(plain).find("sets a1 of its call at 0x"), std::string::npos);
}

// Code that reads no chosen table's word is refused with its line.
TEST_F(TableCodeCues, RefusesWordsOfNoChosenTable) {
  const struct {
    const char* what;
    body head;
    std::vector<std::pair<s16, body>> lists;
    const char* line;
  } cases[] = {
      {"a word past the table", choice(), lists(12), "sets a3 of its call at 0x"},
      {"a word between two", choice(), lists(6), "sets a3 of its call at 0x"},
      {"the base table alone", {lui(S1, TABLE >> 16), addiu(S1, S1, TABLE & 0xFFFF)}, lists(), "sets a1 of its call at 0x"},
      {"another table on the alternate's way", choice(TABLE, 16), lists(), "sets a1 of its call at 0x"},
      {"the alternate table alone", choice(TABLE_ALTERNATE, 0), lists(), "sets a1 of its call at 0x"},
      {"another pair of tables", choice(TABLE + 4), lists(), "sets a1 of its call at 0x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    place(c.lists, c.head);
    const std::string line = refusal_of(table_site());
    EXPECT_NE(line.find(c.line), std::string::npos) << line;
  }
  // the list of its own code is read where the site has none
  place(lists(), choice());
  code_cue_site all = table_site();
  all.own_codes[0] = 0;
  EXPECT_NE(refusal_of(all).find("in the list of motion 1018, which is no test of its action byte"), std::string::npos);
  // any code may be its own, the first one too
  std::vector<std::pair<s16, body>> first = lists();
  first[1].first = 1;
  place(first, choice());
  code_cue_site one = table_site();
  one.own_codes[0] = 1;
  code_cue_read_lists got;
  std::string refusal;
  EXPECT_TRUE(code_cue_read(one, got, refusal)) << refusal;
  // a site may have two codes of its own, either in its second place
  place(lists(), choice());
  code_cue_site second = table_site();
  second.own_codes[0] = 0;
  second.own_codes[1] = 1018;
  ASSERT_TRUE(code_cue_read(second, got, refusal)) << refusal;
  ASSERT_EQ(got.lists.size(), 1u);
  EXPECT_EQ(cues_of(got, 1403), READ);
  code_cue_site both = table_site();
  both.own_codes[1] = 1403;
  ASSERT_TRUE(code_cue_read(both, got, refusal)) << refusal;
  EXPECT_TRUE(got.lists.empty());
}

}  // namespace
