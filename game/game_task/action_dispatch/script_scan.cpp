// Stepping over action-script instructions: the length of every instruction, the search for the
// next marker of a block code at one nesting level, and the search past a two-way block's end.
// Runs on the game task's guest thread only, with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/action_dispatch/action_script.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_task {
namespace {

constexpr u32 SCAN_RUNAWAY = 1000;  // search steps in one helper call before main script 0

// Lengths by the sub-op byte: s = 0, 1, 2, 3, then the rest.
struct SubLengths {
  u8 by_sub[4];
  u8 other;
};

// Length rules: a fixed length, or a row of SubLengths, or one of the branch codes' own rules.
enum LengthRule : u8 { FIXED, BY_SUB, RANDOM_BRANCH, RANGE_SWITCH, SELECT_62 };

struct OpLength {
  LengthRule rule;
  u8 fixed;
  SubLengths sub;
};

struct LengthTable {
  OpLength op[256];
};

constexpr void fixed(LengthTable& t, std::initializer_list<u8> ops, u8 n) {
  for (u8 op : ops) t.op[op] = {FIXED, n, {}};
}
constexpr void by_sub(LengthTable& t, std::initializer_list<u8> ops, SubLengths s, LengthRule rule = BY_SUB) {
  for (u8 op : ops) t.op[op] = {rule, 0, s};
}

constexpr LengthTable make_lengths() {
  LengthTable t{};  // everything else: length 0, not an instruction
  fixed(t, {4, 16, 17, 18, 19, 24, 25, 30, 37, 45, 48, 49, 75, 76, 77, 82, 83, 88, 95, 97, 101, 104, 123, 132, 146, 147}, 1);
  fixed(t, {1,  2,  3,  7,  8,  9,  10, 13, 22, 31, 38, 40, 41,  42,  46,  47,  53,  56,  57,
            58, 59, 60, 64, 65, 67, 68, 69, 71, 72, 73, 74, 78, 79,  80,  81,  84,  85,  89,
            91, 92, 93, 96, 98, 102, 103, 119, 124, 125, 129, 144, 145, 153, 255},
        2);
  fixed(t, {12, 26, 130, 134}, 3);
  fixed(t, {5, 63}, 4);
  fixed(t, {23}, 5);
  fixed(t, {15}, 6);
  by_sub(t, {11, 20, 27, 34, 50, 54, 66, 90, 94, 99, 100, 105, 113}, {{3, 2, 2, 1}, 1});
  by_sub(t, {14, 43, 52, 61, 70, 120, 135}, {{4, 2, 2, 1}, 1});
  by_sub(t, {28, 29, 32, 39, 44, 51, 86, 87, 112, 117, 118, 122, 126}, {{6, 3, 2, 2}, 2});
  by_sub(t, {121}, {{7, 3, 2, 2}, 2});
  by_sub(t, {21}, {{7, 4, 2, 2}, 2});
  by_sub(t, {62}, {{7, 4, 2, 2}, 1});
  by_sub(t, {148}, {{5, 3, 2, 2}, 2});
  by_sub(t, {36}, {{3, 2, 1, 1}, 1});
  by_sub(t, {33}, {{2, 2, 2, 1}, 1});
  by_sub(t, {6}, {{4, 4, 4, 5}, 4});
  by_sub(t, {128}, {{6, 3, 3, 3}, 3}, RANDOM_BRANCH);
  by_sub(t, {133}, {{7, 3, 3, 3}, 3}, RANDOM_BRANCH);
  by_sub(t, {131}, {{5, 2, 2, 2}, 2}, RANGE_SWITCH);
  return t;
}

constexpr LengthTable LENGTHS = make_lengths();

constexpr u32 SUB_CLOSE_BRANCH = 255;
constexpr u32 RANDOM_CASE_LAST = 13;  // random branches: case markers 1 to 13
constexpr u32 RANGE_CASE_LAST = 5;    // range switch: band markers 1 to 5

u32 instruction_length(u32 op, u32 sub) {
  const OpLength& l = LENGTHS.op[op];
  if (l.rule == FIXED) return l.fixed;
  if (sub < 4) return l.sub.by_sub[sub];
  if (l.rule == RANDOM_BRANCH) return sub <= RANDOM_CASE_LAST ? l.sub.other : sub == SUB_CLOSE_BRANCH ? 2 : 1;
  if (l.rule == RANGE_SWITCH) return sub <= RANGE_CASE_LAST || sub == SUB_CLOSE_BRANCH ? l.sub.other : 1;
  return l.sub.other;
}

bool is_instruction(u32 p, u32 op, u32 sub) { return psp_load_u8(p) == op && psp_load_u8(p + 1) == sub; }

}  // namespace

// The actor in s0, p in s1.
// 0x09ab7758 actor_logic_switch
constexpr kit::frame_layout ACTOR_LOGIC_SWITCH_FRAME{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(actor_logic_switch) {
  KIT_BEGIN(actor_logic_switch);
  KIT_FRAME_OPEN(ACTOR_LOGIC_SWITCH_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  KIT_CALL_NOADDR(1, script_trace_byte);
  if (psp_load_u8(kit::reg(R_S1)) != 0) {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = kit::reg(R_S1) + 1;
    KIT_CALL_NOADDR(2, script_trace_byte);
  }
  kit::reg(R_V0) = kit::reg(R_S1) + instruction_length(psp_load_u8(kit::reg(R_S1)), psp_load_u8(kit::reg(R_S1) + 1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// The guest frame (32 bytes): ra +24, s5 +20 ... s0 +0; the actor in s0, p in s1, the code c in
// s2, the closing sub-op d in s3 and the search count (a wrapping signed halfword) in s4.
// 0x09ab7628 actor_logic_helper
constexpr kit::frame_layout ACTOR_LOGIC_HELPER_FRAME{
    32, {{R_RA, 24}, {R_S5, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(actor_logic_helper, inner(0x09ab7660), inner(0x09ab7680), inner(0x09ab76bc), inner(0x09ab76dc),
            inner(0x09ab7730), inner(0x09ab7734));
KIT_BODY(actor_logic_helper) {
  KIT_BEGIN(actor_logic_helper);
  KIT_FRAME_OPEN(ACTOR_LOGIC_HELPER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_A2) & 0xFF;
  kit::reg(R_S3) = kit::reg(R_A3) & 0xFF;
  kit::reg(R_S4) = 0;
  for (;;) {
    KIT_LABEL(0x09ab7660);  // the scan head
    if (psp_load_u8(kit::reg(R_S1)) == SCRIPT_OP_END) goto found;
    if (psp_load_u8(kit::reg(R_S1)) != kit::reg(R_S2)) {
      for (;;) {
        KIT_LABEL(0x09ab7680);  // the search step
        kit::reg(R_A0) = kit::reg(R_S0);
        kit::reg(R_A1) = kit::reg(R_S1);
        KIT_CALL_NOADDR(1, actor_logic_switch);
        kit::reg(R_S1) = kit::reg(R_V0);
        kit::reg(R_S4) = kit::sext16(kit::add(kit::reg(R_S4), 1) & 0xFFFF);
        if (kit::as_signed(kit::reg(R_S4)) >= static_cast<s32>(SCAN_RUNAWAY)) {
          psp_store_u16(kit::reg(R_S0) + GAME_ACTOR_MAIN_SCRIPT, 0);
          kit::reg(R_A0) = kit::reg(R_S0);
          KIT_CALL_NOADDR(2, actor_script_main_get);
          kit::reg(R_S1) = kit::reg(R_V0);
        }
        if (psp_load_u8(kit::reg(R_S1)) == kit::reg(R_S2)) break;
      }
    }
    KIT_LABEL(0x09ab76bc);  // the marker test
    if (psp_load_u8(kit::reg(R_S1) + 1) != 0) goto found;
    // A nested block of c: over its opening, then to and past its closing.
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = kit::reg(R_S1);
    KIT_CALL_NOADDR(3, actor_logic_switch);
    kit::reg(R_S1) = kit::reg(R_V0);
    for (;;) {
      KIT_LABEL(0x09ab76dc);  // the nested-block loop
      if (is_instruction(kit::reg(R_S1), kit::reg(R_S2), kit::reg(R_S3))) {
        kit::reg(R_A0) = kit::reg(R_S0);
        kit::reg(R_A1) = kit::reg(R_S1);
        KIT_CALL_NOADDR(4, actor_logic_switch);
        kit::reg(R_S1) = kit::reg(R_V0);
        break;
      }
      if (psp_load_u8(kit::reg(R_S1)) == kit::reg(R_S2)) {
        kit::reg(R_A0) = kit::reg(R_S0);
        kit::reg(R_A1) = kit::reg(R_S1);
        KIT_CALL_NOADDR(5, actor_logic_switch);
        kit::reg(R_S1) = kit::reg(R_V0);
      }
      kit::reg(R_A0) = kit::reg(R_S0);
      kit::reg(R_A1) = kit::reg(R_S1);
      kit::reg(R_A2) = kit::reg(R_S2);
      kit::reg(R_A3) = kit::reg(R_S3);
      KIT_CALL_NOADDR(6, actor_logic_helper);
      kit::reg(R_S1) = kit::reg(R_V0);
    }
  }
found:
  KIT_LABEL(0x09ab7730);  // return p
  kit::reg(R_V0) = kit::reg(R_S1);
  KIT_LABEL(0x09ab7734);
  KIT_FRAME_RETURN();
  KIT_END();
}

// The actor in s0, p in s1, c in s2.
// 0x09ab8938 script_block_end_search
constexpr kit::frame_layout SCRIPT_BLOCK_END_SEARCH_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(script_block_end_search, inner(0x09ab8980), resume(0x09ab89c4));
KIT_BODY(script_block_end_search) {
  KIT_BEGIN(script_block_end_search);
  KIT_FRAME_OPEN(SCRIPT_BLOCK_END_SEARCH_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_A2);
  for (;;) {
    KIT_LABEL(0x09ab8980);  // the loop
    if (is_instruction(kit::reg(R_S1), kit::reg(R_S2) & 0xFF, 2)) break;
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = kit::reg(R_S1);
    kit::reg(R_A2) = kit::reg(R_S2);
    kit::reg(R_A3) = 2;
    KIT_CALL_NOADDR(1, actor_logic_helper);
    kit::reg(R_S1) = kit::reg(R_V0);
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S1);
  KIT_CALL(0x09ab89bc, actor_logic_switch);  // returns to the exit
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
