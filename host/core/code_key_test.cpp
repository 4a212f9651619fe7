// Reading a key that a routine stores a byte at a time from immediates: routines assembled in the
// shapes a compiler gives a request (prologue, calls, the record kept in a saved register, a
// branch out of itself) with chosen key bytes; and the refusal of every other shape with its line.
#include "host/core/code_key.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/core/guest_memory.h"
#include "host/core/code_key_test_support.h"

namespace {

using namespace code_key_test;

constexpr u32 ENTRY = 0x08900000;
constexpr u32 END = 0x08900800;
constexpr u32 OUTSIDE = 0x08901000;  // a function after the routine
constexpr u32 RECORD_KEY = 0x5F4;    // the key's offset in the record handed over
constexpr u32 FILL = 0x7000003F;     // no instruction the reader knows
// Chosen bytes: 0 (a store of the zero register), addiu-sized and ori-sized immediates.
constexpr u8 CHOSEN[16] = {0x00, 0x11, 0x7F, 0x80, 0xFF, 0x01, 0xA5, 0x5A,
                           0x3C, 0xC3, 0x10, 0xEE, 0x02, 0x99, 0x42, 0x24};

// A callee whose jal word has the function and rd fields of a jalr that would link into s0.
constexpr u32 LOOKS_LIKE_JALR_S0 = 0x08920024;
static_assert((jal(LOOKS_LIKE_JALR_S0) & 63) == 9 && ((jal(LOOKS_LIKE_JALR_S0) >> 11) & 31) == S0);

constexpr u32 cfc1(u32 rt, u32 fs) { return 0x11u << 26 | 2u << 21 | rt << 16 | fs << 11; }
constexpr u32 bc1t(s32 words) { return 0x11u << 26 | 8u << 21 | 1u << 16 | (static_cast<u32>(words) & 0xFFFF); }
constexpr u32 regimm(u32 rs, u32 which, s32 words) { return i_type(0x01, rs, which, static_cast<u32>(words)); }
constexpr u32 blez(u32 rs, s32 words) { return i_type(0x06, rs, 0, static_cast<u32>(words)); }
constexpr u32 bgtz(u32 rs, s32 words) { return i_type(0x07, rs, 0, static_cast<u32>(words)); }
constexpr u32 or_(u32 rd, u32 rs, u32 rt) { return r_type(rs, rt, rd, 0, 0x25); }
constexpr u32 xori(u32 rt, u32 rs, u32 imm) { return i_type(0x0E, rs, rt, imm); }

std::vector<u32> request_here(const u8 (&key)[16]) { return request(key, RECORD_KEY, OUTSIDE); }
std::vector<u32> handler_here(const u8 (&key)[16]) { return handler(key, ENTRY, 36, RECORD_KEY - 36, OUTSIDE); }

struct CodeKey : ::testing::Test {
  void SetUp() override { ASSERT_EQ(psp_mem_init(), 0); }
  void install(const std::vector<u32>& code) {
    for (u32 a = ENTRY; a < END; a += 4) psp_store_u32(a, FILL);
    for (std::size_t i = 0; i < code.size(); ++i) psp_store_u32(ENTRY + 4 * static_cast<u32>(i), code[i]);
  }
  bool read(u32 record_register, u8 (&key)[16], std::string& refusal) {
    return code_key_read({"make_it", ENTRY, END, record_register, RECORD_KEY}, key, refusal);
  }
};

void expect_key(const u8 (&got)[16], const u8 (&want)[16]) {
  for (u32 k = 0; k < 16; ++k) EXPECT_EQ(got[k], want[k]) << "byte " << k;
}

TEST_F(CodeKey, ReadsTheChosenBytesOfEveryShape) {
  static u8 other[16];
  for (u32 k = 0; k < 16; ++k) other[k] = static_cast<u8>(0xF0 - 7 * k);
  struct shape {
    const char* name;
    std::vector<u32> (*make)(const u8 (&)[16]);
    u32 record_register;
  };
  const shape shapes[] = {{"request, record in a0", request_here, A0}, {"state handler, record in s1", handler_here, S1}};
  for (const shape& s : shapes) {
    for (const u8(*key)[16] : {&CHOSEN, const_cast<const u8(*)[16]>(&other)}) {
      SCOPED_TRACE(s.name);
      install(s.make(*key));
      u8 got[16];
      std::memset(got, 0xCD, sizeof got);
      std::string refusal;
      ASSERT_TRUE(read(s.record_register, got, refusal)) << refusal;
      expect_key(got, *key);
    }
  }
}

TEST_F(CodeKey, ReadsConstantsKeptAcrossACallAndBuiltInSteps) {
  // A byte kept in a saved register across a call; a byte made with lui and a shift; bytes whose
  // order of stores is not the key's.
  std::vector<u32> c = prologue();
  c.push_back(li(S1, CHOSEN[3]));
  c.push_back(jal(LOOKS_LIKE_JALR_S0));
  c.push_back(nop());
  c.push_back(sb(S1, RECORD_KEY + 3, S0));
  c.push_back(lui(T1, static_cast<u32>(CHOSEN[4]) << 8));
  c.push_back(srl(T1, T1, 24));
  c.push_back(sb(T1, RECORD_KEY + 4, S0));
  for (u32 k = 15; k >= 5; --k) {
    c.push_back(li_byte(T2, CHOSEN[k]));
    c.push_back(sb(T2, RECORD_KEY + k, S0));
  }
  key_stores(c, S0, RECORD_KEY, CHOSEN, 0, 3);
  install(epilogue(c));
  u8 got[16] = {};
  std::string refusal;
  ASSERT_TRUE(read(A0, got, refusal)) << refusal;
  expect_key(got, CHOSEN);
}

// Key byte 0 made by `snippet` (the other fifteen stored plainly before it): a branch whose
// outcome the routine's constants decide is followed only the way it goes.
TEST_F(CodeKey, FollowsEachFormAsTheGuestWould) {
  constexpr u32 T3 = 11;
  constexpr u8 TAKEN = 0x6D, FALL = 0x92;
  // li t0, TAKEN; the branch over `li t0, FALL` to the store (its slot: an addiu whose fields
  // look like a jr's function and a coprocessor branch's rs).
  auto over = [&](u32 branch) {
    return std::vector<u32>{addiu(T2, ZERO, 0xFFFF), nop(), li_byte(T0, TAKEN), branch, addiu(T3, T0, 8),
                            li_byte(T0, FALL), sb(T0, RECORD_KEY, S0)};
  };
  struct form {
    const char* name;
    std::vector<u32> snippet;
    u8 byte;
  };
  const form forms[] = {
      {"the record moved with or", {or_(T3, S0, ZERO), li_byte(T0, 0x3E), sb(T0, RECORD_KEY, T3)}, 0x3E},
      {"the record moved with or, zero first", {or_(T3, ZERO, S0), li_byte(T0, 0x3F), sb(T0, RECORD_KEY, T3)}, 0x3F},
      {"a byte made with xori", {li_byte(T0, 0x5A ^ 0x77), xori(T0, T0, 0x77), sb(T0, RECORD_KEY, S0)}, 0x5A},
      {"beq of equal registers", over(beq(T2, T2, 2)), TAKEN},
      {"beq of a constant and zero", over(beq(T2, ZERO, 2)), FALL},
      {"bne of a constant and zero", over(bne(T2, ZERO, 2)), TAKEN},
      {"blez of a negative constant", over(blez(T2, 2)), TAKEN},
      {"bgtz of a negative constant", over(bgtz(T2, 2)), FALL},
      {"bltz of a negative constant", over(regimm(T2, 0, 2)), TAKEN},
      {"bgez of a negative constant", over(regimm(T2, 1, 2)), FALL},
      {"bgez of zero", over(regimm(ZERO, 1, 2)), TAKEN},
  };
  for (const form& f : forms) {
    SCOPED_TRACE(f.name);
    std::vector<u32> c = prologue();
    key_stores(c, S0, RECORD_KEY, CHOSEN, 1, 16);
    c.insert(c.end(), f.snippet.begin(), f.snippet.end());
    install(epilogue(c));
    u8 got[16] = {};
    std::string refusal;
    ASSERT_TRUE(read(A0, got, refusal)) << refusal;
    EXPECT_EQ(got[0], f.byte);
    for (u32 k = 1; k < 16; ++k) EXPECT_EQ(got[k], CHOSEN[k]) << k;
  }
}

TEST_F(CodeKey, RefusesEveryOtherShapeWithItsLine) {
  struct bad {
    const char* name;
    std::vector<u32> code;
    const char* line;
  };
  auto base_then = [](const std::vector<u32>& middle, u32 from = 0, u32 to = 16) {
    std::vector<u32> c = prologue();
    key_stores(c, S0, RECORD_KEY, CHOSEN, from, to);
    c.insert(c.end(), middle.begin(), middle.end());
    return epilogue(c);
  };
  std::vector<bad> cases = {
      {"a byte missing", base_then({}, 0, 15), "does not store key byte +15 from a constant of its code"},
      {"a byte stored twice", base_then({li(T1, 9), sb(T1, RECORD_KEY + 2, S0)}),
       "stores key byte +2 twice, at 0x08900020 and 0x08900090"},
      {"a byte from the record's data", base_then({lbu(T1, 4, S0), sb(T1, RECORD_KEY + 1, S0)}),
       "stores key byte +1 at 0x08900090 from a register that does not hold a constant of its code there"},
      {"a word over the key", base_then({li(T1, 9), sw(T1, RECORD_KEY + 8, S0)}, 0, 8),
       "stores 4 bytes over the key with 0xAE0905FC at 0x08900050, where its bytes are stored one at a time"},
      {"a halfword over the key's last byte", base_then({sh(ZERO, RECORD_KEY + 15, S0)}),
       "stores 2 bytes over the key"},
      {"a temporary used after a call", base_then({li(T1, 9), jal(OUTSIDE), nop(), sb(T1, RECORD_KEY, S0)}, 1),
       "stores key byte +0 at 0x08900094 from a register that does not hold a constant of its code there"},
      {"a constant overwritten from the FPU's control", base_then({li(T1, 9), cfc1(T1, 31), sb(T1, RECORD_KEY, S0)}, 1),
       "stores key byte +0 at 0x08900090 from a register"},
      {"a flag branch, followed both ways",
       base_then({li(T1, 1), bc1t(2), nop(), li(T1, 2), sb(T1, RECORD_KEY, S0)}, 1),
       "stores key byte +0 at 0x08900098 from a register"},
      {"paths that disagree on a byte",
       base_then({bne(A1, ZERO, 2), li(T1, 1), li(T1, 2), sb(T1, RECORD_KEY, S0)}, 1),
       "stores key byte +0 at 0x08900094 from a register"},
      {"an instruction it does not read", base_then({0x7000003F}), "0x7000003F at 0x0890008C is none of the instructions it reads"},
      {"a jump through a register", base_then({jr(T9), nop()}), "jumps through 0x03200008 at 0x0890008C, a register other than ra"},
      {"a branch in a delay slot", base_then({beq(ZERO, ZERO, 2), beq(ZERO, ZERO, 2)}), "has a branch at 0x08900090 in a delay slot"},
      {"a system call", base_then({0x0000000C}), "makes a system call at 0x0890008C"},
      {"code that runs on past its end", std::vector<u32>((END - ENTRY) / 4, nop()), "runs on past its end at 0x089007FC"},
  };
  // A loop that stores the key through a moving pointer, which no constant address reaches.
  std::vector<u32> loop = prologue();
  for (u32 w : {addiu(T1, S0, RECORD_KEY), addiu(T2, S0, RECORD_KEY + 16), sb(ZERO, 0, T1), addiu(T1, T1, 1),
                bne(T1, T2, static_cast<s32>(-3)), nop()}) {
    loop.push_back(w);
  }
  cases.push_back({"a loop over the key", epilogue(loop), "does not store key byte +0"});
  for (const bad& b : cases) {
    SCOPED_TRACE(b.name);
    install(b.code);
    u8 got[16] = {};
    std::string refusal;
    EXPECT_FALSE(read(A0, got, refusal));
    EXPECT_NE(refusal.find(std::string("make_it at 0x08900000: ") + b.line), std::string::npos) << refusal;
  }
}

TEST_F(CodeKey, RefusesBoundsThatAreNoRoutines) {
  install(request_here(CHOSEN));
  u8 got[16] = {};
  std::string refusal;
  EXPECT_FALSE(code_key_read({"make_it", ENTRY, ENTRY, A0, RECORD_KEY}, got, refusal));
  EXPECT_NE(refusal.find("its code's bounds 0x08900000..0x08900000 are no routine's"), std::string::npos) << refusal;
  EXPECT_FALSE(code_key_read({"make_it", 0xFFFF0000, 0xFFFF0100, A0, RECORD_KEY}, got, refusal));
  EXPECT_NE(refusal.find("its code is not in guest memory"), std::string::npos) << refusal;
  EXPECT_FALSE(code_key_read({"make_it", ENTRY, END, SP, RECORD_KEY}, got, refusal));
  EXPECT_NE(refusal.find("is handed its record in no usable register"), std::string::npos) << refusal;
}

TEST_F(CodeKey, GetStopsTheRunWithTheLine) {
  install(prologue());
  u8 got[16] = {};
  EXPECT_EXIT(code_key_get({"make_it", ENTRY, END, A0, RECORD_KEY}, got), ::testing::ExitedWithCode(1),
              "make_it at 0x08900000: 0x7000003F at 0x08900010 is none of the instructions it reads");
  install(request_here(CHOSEN));
  code_key_get({"make_it", ENTRY, END, A0, RECORD_KEY}, got);
  expect_key(got, CHOSEN);
}

}  // namespace
