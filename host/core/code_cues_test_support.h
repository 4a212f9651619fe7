// Tests' instruments for cue lists read from a timeline's code: a timeline routine laid out as a
// compiler gives it (the frame, the motion-code mirror and the bank word, the equality tests of
// the codes, each list a straight run of cue calls ending in a branch to the shared return),
// made from chosen lists, with the argument immediates written in the li, ori, lui and move
// forms and the last argument of every call in its delay slot.
#pragma once

#include <vector>

#include "host/core/code_key_test_support.h"
#include "host/core/game_hooks.h"
#include "host/core/types.h"

namespace code_cues_test {

using namespace code_key_test;

constexpr u32 A3 = 7;
constexpr u32 lh(u32 rt, u32 offset, u32 base) { return i_type(0x21, base, rt, offset); }
constexpr u32 lhu(u32 rt, u32 offset, u32 base) { return i_type(0x25, base, rt, offset); }
constexpr u32 lb(u32 rt, u32 offset, u32 base) { return i_type(0x20, base, rt, offset); }
constexpr u32 slti(u32 rt, u32 rs, u32 imm) { return i_type(0x0A, rs, rt, imm); }
constexpr u32 sltiu(u32 rt, u32 rs, u32 imm) { return i_type(0x0B, rs, rt, imm); }
constexpr u32 bgtz(u32 rs, s32 words) { return i_type(0x07, rs, 0, static_cast<u32>(words)); }

// The routines the timeline calls.
struct routines {
  u32 id_test, bank_select, frame_sound, pick, span, direct, value;
  u32 shorts[CODE_CUE_SHORTS] = {};  // routines (actor, frame, sound)
};
// The actor's fields it reads.
constexpr u32 MOTION_ID = 804, AREA = 666, BANK_WORD = 1036, WORK = 1936, KEY = 1938, ACTION = 664;
constexpr u32 SOUND_MANAGER_HIGH = 0x08A6, SOUND_MANAGER_LOW = 0x2D8C;

// How a list writes its immediates: addiu from zero, ori from zero, lui then ori of the same
// register, or an addiu into t9 moved into the argument.
enum class spelling : u8 { addiu, ori, lui_ori, moved };

struct listed {
  s16 code;
  std::vector<code_cue> cues;  // none: the code is tested and its list plays nothing
  spelling form = spelling::addiu;
  s16 same_as = 0;  // a code listed before whose list this code's test leads to
};

inline void put_imm(std::vector<u32>& c, u32 rt, s32 v, spelling form) {
  const u32 low = static_cast<u32>(v) & 0xFFFF, high = static_cast<u32>(v) >> 16;
  const bool fits = v >= -0x8000 && v < 0x8000;
  if (form == spelling::ori && v >= 0 && v <= 0xFFFF) {
    c.push_back(ori(rt, ZERO, low));
  } else if (form == spelling::lui_ori || (!fits && (form != spelling::ori || v > 0xFFFF || v < 0))) {
    c.push_back(lui(rt, high));
    c.push_back(ori(rt, rt, low));
  } else if (form == spelling::moved) {
    c.push_back(addiu(T9, ZERO, low));
    c.push_back(addu(rt, T9, ZERO));
  } else {
    c.push_back(addiu(rt, ZERO, low));
  }
}

// One cue's code, the actor in ACTOR.
inline void put_cue(std::vector<u32>& c, const code_cue& q, const routines& r, spelling form, u32 action_value,
                    u32 actor = S1) {
  const auto imm = [&](u32 rt, s32 v) { put_imm(c, rt, v, form); };
  const auto call = [&](u32 target, u32 slot_reg, s32 slot_value) {
    c.push_back(jal(target));
    c.push_back(addiu(slot_reg, ZERO, static_cast<u32>(slot_value)));  // the last argument, in the delay slot
  };
  // The pick of a drawn cue, its result in v0.
  const auto draw = [&] {
    c.push_back(lui(A0, SOUND_MANAGER_HIGH));
    c.push_back(lw(A0, SOUND_MANAGER_LOW, A0));
    imm(A1, q.sound);
    imm(A2, q.w1);
    imm(A3, q.alt);
    call(r.pick, T0, q.w2);
  };
  if (q.form == CODE_CUE_SHORT) {
    if (q.pick) {
      draw();
      c.push_back(addu(A0, actor, ZERO));
      imm(A1, q.frame);
      call(r.shorts[q.cls], A2, 0);
      c.back() = addu(A2, V0, ZERO);  // the pick's result, in the delay slot
      return;
    }
    c.push_back(addu(A0, actor, ZERO));
    imm(A1, q.frame);
    call(r.shorts[q.cls], A2, q.sound);
    return;
  }
  if (q.form == CODE_CUE_SPAN) {
    c.push_back(addu(A0, S1, ZERO));
    imm(A1, q.frame);
    imm(A2, q.end);
    imm(A3, q.sound);
    imm(T0, q.joint);
    imm(T1, q.cls);
    call(r.span, T2, 0);
    return;
  }
  const u32 target = q.form == CODE_CUE_DIRECT ? r.direct : q.form == CODE_CUE_VALUE ? r.value : r.frame_sound;
  if (q.pick) {
    draw();
    c.push_back(addu(A0, actor, ZERO));
    imm(A1, q.frame);
    c.push_back(addu(A2, V0, ZERO));
    call(target, A3, q.joint);
    return;
  }
  if (q.alt != CODE_CUE_NO_ALT) {
    // The action byte chooses the sound; both ways meet at the call.
    c.push_back(lbu(V0, ACTION, S1));
    c.push_back(addiu(AT, ZERO, action_value));
    const u32 test = static_cast<u32>(c.size());
    c.push_back(bne(V0, AT, 0));
    c.push_back(addu(A0, S1, ZERO));
    imm(A2, q.sound);
    const u32 skip = static_cast<u32>(c.size());
    c.push_back(b(0));
    c.push_back(addiu(A1, ZERO, q.frame));
    const u32 other = static_cast<u32>(c.size());
    imm(A2, q.alt);
    imm(A1, q.frame);
    const u32 join = static_cast<u32>(c.size());
    c[test] = bne(V0, AT, static_cast<s32>(other - test - 1));
    c[skip] = b(static_cast<s32>(join - skip - 1));
    call(target, A3, q.joint);
    return;
  }
  c.push_back(addu(A0, actor, ZERO));
  imm(A1, q.frame);
  imm(A2, q.sound);
  if (q.form == CODE_CUE_VALUE) {
    imm(A3, q.joint);
    call(target, T0, q.cls);
  } else {
    call(target, A3, q.joint);
  }
}

// A test of the entity: `routine` handed the GameState pointer (the upper half of its word, then
// the word) and the actor's slot halfword, or the actor alone; then its result compared with
// `value`. The not-equal branch is left for `aim` to point: where it is is returned.
struct tested_call {
  u32 routine;
  u32 value;
  bool of_player;
};
constexpr u32 GAME_STATE_HIGH = 0x089D, GAME_STATE_LOW = 0xC438, SLOT = 486;
inline u32 put_test(std::vector<u32>& c, const tested_call& t, u32 actor = S0) {
  if (t.of_player) {
    for (u32 w : {lui(A0, GAME_STATE_HIGH), lw(A0, GAME_STATE_LOW, A0), jal(t.routine), lhu(A1, SLOT, actor)}) c.push_back(w);
  } else {
    c.push_back(jal(t.routine));
    c.push_back(addu(A0, actor, ZERO));
  }
  c.push_back(addiu(AT, ZERO, t.value));
  c.push_back(bne(V0, AT, 0));
  c.push_back(nop());
  return static_cast<u32>(c.size()) - 2;
}
// Points the branch at `at` to word `to` of the same code.
inline void aim(std::vector<u32>& c, u32 at, u32 to) {
  c[at] = (c[at] & 0xFFFF0000) | (static_cast<u32>(static_cast<s32>(to) - static_cast<s32>(at) - 1) & 0xFFFF);
}

// The whole timeline (its calls are absolute, its branches relative: it may be placed anywhere in
// the calls' 256 MiB region). As tight as a compiler lays it out: each test loads the next code in
// its delay slot, a code with no cues leads straight to the return, and the last list runs into it.
inline std::vector<u32> timeline(const routines& r, const std::vector<listed>& lists, u32 action_value = 6) {
  std::vector<u32> c = {addiu(SP, SP, 0xFFF0), sw(S0, 4, SP), sw(S1, 8, SP), sw(RA, 12, SP), addu(S1, A0, ZERO),
                        lhu(V0, MOTION_ID, A0), addiu(S0, A0, WORK), lh(V1, KEY - WORK, S0), beq(V0, V1, 2), nop(),
                        sh(V0, KEY - WORK, S0), jal(r.id_test), addu(A0, S1, ZERO), andi(V0, V0, 0xFF),
                        addiu(AT, ZERO, 1), bne(V0, AT, 6), lui(A0, SOUND_MANAGER_HIGH),
                        lw(A0, SOUND_MANAGER_LOW, A0), lhu(A1, AREA, S1), jal(r.bank_select), addiu(A2, ZERO, 2),
                        sw(V0, BANK_WORD, S1), lh(V0, KEY - WORK, S0)};
  const u32 tests = static_cast<u32>(c.size()) + 1;
  for (u32 k = 0; k < lists.size(); ++k) {
    if (k == 0) c.push_back(addiu(AT, ZERO, static_cast<u32>(lists[k].code)));
    c.push_back(beq(V0, AT, 0));
    c.push_back(k + 1 < lists.size() ? addiu(AT, ZERO, static_cast<u32>(lists[k + 1].code)) : nop());
  }
  std::vector<u32> to_exit = {static_cast<u32>(c.size())};
  c.push_back(b(0));
  c.push_back(nop());
  constexpr u32 AT_EXIT = ~0u;
  std::vector<u32> starts(lists.size(), AT_EXIT);
  u32 last = 0;
  for (u32 k = 0; k < lists.size(); ++k) {
    if (!lists[k].cues.empty() && lists[k].same_as == 0) last = k;
  }
  for (u32 k = 0; k < lists.size(); ++k) {
    if (lists[k].same_as != 0 || lists[k].cues.empty()) continue;
    starts[k] = static_cast<u32>(c.size());
    for (const code_cue& q : lists[k].cues) put_cue(c, q, r, lists[k].form, action_value);
    if (k == last) break;
    to_exit.push_back(static_cast<u32>(c.size()));
    c.push_back(b(0));
    c.push_back(nop());
  }
  const u32 exit = static_cast<u32>(c.size());
  for (u32 k = 0; k < lists.size(); ++k) {
    for (u32 m = 0; m < k && lists[k].same_as != 0; ++m) {
      if (lists[m].code == lists[k].same_as) starts[k] = starts[m];
    }
    const u32 at = tests + 2 * k;
    const u32 to = starts[k] == AT_EXIT ? exit : starts[k];
    c[at] = beq(V0, AT, static_cast<s32>(to - at - 1));
  }
  for (const u32 at : to_exit) c[at] = b(static_cast<s32>(exit - at - 1));
  for (u32 w : {lw(RA, 12, SP), lw(S1, 8, SP), lw(S0, 4, SP), jr_ra(), addiu(SP, SP, 16)}) c.push_back(w);
  return c;
}

// A timeline its driver jumps to: the entity in s0, its motion code at
// MOTION_ID read unsigned, a chain of equality tests, and every path ending in a jump to EXIT, the
// driver's shared return.
// (The jumps are absolute, the branches relative: it may be placed anywhere in EXIT's region.)
inline std::vector<u32> driven_timeline(u32 exit, const routines& r, const std::vector<listed>& lists) {
  std::vector<u32> c = {lhu(V0, MOTION_ID, S0)};
  std::vector<u32> tests;
  for (const listed& l : lists) {
    c.push_back(addiu(AT, ZERO, static_cast<u32>(l.code)));
    tests.push_back(static_cast<u32>(c.size()));
    c.push_back(beq(V0, AT, 0));
    c.push_back(nop());
  }
  std::vector<u32> exits = {static_cast<u32>(c.size())};
  c.push_back(nop());
  c.push_back(nop());
  std::vector<u32> starts(lists.size(), ~0u);
  for (u32 k = 0; k < lists.size(); ++k) {
    if (lists[k].same_as != 0 || lists[k].cues.empty()) continue;
    starts[k] = static_cast<u32>(c.size());
    for (const code_cue& q : lists[k].cues) put_cue(c, q, r, lists[k].form, 6, S0);
    exits.push_back(static_cast<u32>(c.size()));
    c.push_back(nop());
    c.push_back(nop());
  }
  for (u32 k = 0; k < lists.size(); ++k) {
    for (u32 m = 0; m < k && lists[k].same_as != 0; ++m) {
      if (lists[m].code == lists[k].same_as) starts[k] = starts[m];
    }
    const u32 to = starts[k] == ~0u ? exits[0] : starts[k];
    c[tests[k]] = beq(V0, AT, static_cast<s32>(to - tests[k] - 1));
  }
  for (const u32 at : exits) c[at] = j(exit);
  return c;
}

}  // namespace code_cues_test
