// The exception run-time's tables and frames: type strings, the registry and lookup with its
// binary search and call-site walk, frame descriptions and pops, the handler jump, BadException's
// destructor, and the palette reorder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

constexpr u32 REORDER = 0x0890bd68;
constexpr u32 TYPE_MATCHES = 0x0890bfe0;
constexpr u32 TABLE_REGISTER = 0x0890db28;
constexpr u32 INFO_LOOKUP = 0x0890d7bc;
constexpr u32 FRAME_LOAD = 0x0890db88;
constexpr u32 FRAME_POP = 0x0890dc24;
constexpr u32 JUMP = 0x0890d95c;
constexpr u32 MESSAGE = 0x0890d950;
constexpr u32 BAD_DESTRUCT = 0x0890cb64;
constexpr u32 LIBC_FREE = 0x0880b6e0;

constexpr u32 MEM = 0x08B00000;
constexpr u32 STR = 0x08B10000;

class RuntimeExceptionsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
  }
  u32 put(u32 a, const std::string& s) {
    for (u32 i = 0; i <= s.size(); ++i) psp_store_u8(a + i, i < s.size() ? s[i] : 0);
    return a;
  }
};

TEST_F(RuntimeExceptionsTest, TypeMatching) {
  struct Case {
    const char* x;
    const char* y;  // nullptr: catch-all
    u32 v0, offset;
  } const CASES[] = {
      {"!D!!B!8!", "!B!", 1, 8},   {"!D!!B!8!", "!D!", 1, 0},  {"!D!!B!8!", "!X!", 0, 0}, {"*D!!B!8!", "*B!", 1, 8},
      {"*D!!B!8!", "!B!", 0, 0},   {"PCi", "Pv", 1, 0},        {"*D!!", "PCv", 1, 0},     {"i", "Pv", 0, 0},
      {"Pi", "PCi", 1, 0},         {"PCi", "Pi", 0, 0},        {"i", "i", 1, 0},          {"i", "l", 0, 0},
      {"!Foo!!", "!Foobar!", 0, 0}, {"!D!!B!12!", "!B!", 1, 12}, {"PVi", "PCVi", 1, 0},   {"PVi", "PCi", 0, 0},
      {"RCi", "RCi", 1, 0},        {"ii", "i", 0, 0},          {"!D!!", nullptr, 1, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(std::string(c.x) + " / " + (c.y ? c.y : "0"));
    psp_store_u32(MEM, 0xFFFF);
    reg(R_A0) = put(STR, c.x);
    reg(R_A1) = c.y ? put(STR + 0x100, c.y) : 0;
    reg(R_A2) = MEM;
    call(TYPE_MATCHES);
    EXPECT_EQ(reg(R_V0), c.v0);
    EXPECT_EQ(psp_load_u32(MEM), c.offset);
  }
}

TEST_F(RuntimeExceptionsTest, RegistryAndLookup) {
  // A table of two functions and the end marker; function 1 has a record with two call sites.
  constexpr u32 T = 0x08B20000, REC = 0x08B30000, REC0 = 0x08B31000;
  psp_store_u32(T + 0, 0x08900000);
  psp_store_u32(T + 4, 0x100);
  psp_store_u32(T + 8, REC0);
  psp_store_u32(T + 12, 0x08900100);
  psp_store_u32(T + 16, 0x80);
  psp_store_u32(T + 20, REC);
  psp_store_u32(T + 24, 0x08900180);
  psp_store_u32(T + 28, 0x40);
  // Record: flags 0x41 (a third number), 3 numbers, then sites {gap 8, len 8, action 0x20},
  // {gap 4, len 0, action 0x30}, end.
  const u8 BYTES[] = {0x41, 0x02, 0x04, 0x06, 0x10, 0x10, 0x40, 0x08, 0x00, 0x60, 0x00};
  for (u32 i = 0; i < sizeof BYTES; ++i) psp_store_u8(REC + i, BYTES[i]);
  // An overlay's (0, 0) takes the first free slot and leaves it free.
  reg(R_A0) = 0;
  reg(R_A1) = 0;
  call(TABLE_REGISTER);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u32(0x09A5F124), 0xFFFFFFF4u);
  for (u32 k = 0; k < 17; ++k) {
    reg(R_A0) = T;
    reg(R_A1) = T + 36;
    call(TABLE_REGISTER);
    EXPECT_EQ(reg(R_V0), k < 16 ? k : 0xFFFFFFFFu) << k;
  }
  EXPECT_EQ(psp_load_u32(0x09A5F124), T + 24);
  struct Case {
    u32 address, function, record, action;
  } const CASES[] = {
      {0x08900104, 0x08900100, REC, 0},           // offset 4: before the first site
      {0x08900108, 0x08900100, REC, REC + 0x20},  // 8..16
      {0x08900111, 0x08900100, REC, REC + 0x20},  // bit 0 dropped: 16
      {0x08900114, 0x08900100, REC, REC + 0x30},  // 20..20
      {0x08900118, 0x08900100, REC, 0},           // past the sites
      {0x08900010, 0x08900000, REC0, 0},          // function 0's record word, no sites read
      {0x08900200, 0, 0, 0},                      // beyond the marker's end
      {0x08900190, 0, 0, 0},                      // inside the table's range, in no entry
  };
  psp_store_u32(REC0, 0);  // function 0's record: flags 0, numbers 0, no sites
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.address);
    for (u32 i = 0; i < 24; i += 4) psp_store_u32(MEM + i, 0);
    psp_store_u32(MEM + 4, 0xEEEEEEEE);  // a walk's earlier record and action
    psp_store_u32(MEM + 8, 0xEEEEEEEE);
    reg(R_A0) = c.address;
    reg(R_A1) = MEM;
    call(INFO_LOOKUP);
    EXPECT_EQ(psp_load_u32(MEM + 4), c.record);
    EXPECT_EQ(psp_load_u32(MEM + 8), c.action);
    if (c.record != 0) { EXPECT_EQ(psp_load_u32(MEM), c.function); }
  }
}

TEST_F(RuntimeExceptionsTest, FrameLoadAndPop) {
  constexpr u32 C = 0x08B40000, INFO = 0x08B40200, REC = 0x08B40300, B = 0x08B50000;
  psp_store_u32(INFO + 4, REC);
  struct Case {
    std::vector<u8> header;
    u32 base, ra_at, fp_at, r16_at, n, floats_at, m;
  } const CASES[] = {
      {{0x03, 64, 32}, B, B + 28, 0, B + 16, 3, 0, 0},                  // S 32, R 16
      {{0x23, 64, 32}, B + 0x100, B + 0x100 + 44, B + 0x100 + 40, B + 0x100 + 28, 3, 0, 0},
      {{0x09, 128, 0}, B, B + 44, B + 40, B + 8, 8, 0, 0},              // nine: fp below ra
      {{0x40, 64, 0, 4}, B, B + 28, 0, 0, 0, B + 8, 2},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.header[0]);
    for (u32 i = 0; i < c.header.size(); ++i) psp_store_u8(REC + i, c.header[i]);
    for (u32 i = 0; i < 0x140; i += 4) psp_store_u32(B + i, 0xA0000000 + i);
    for (u32 i = 0; i < 312; i += 4) psp_store_u32(C + i, 0);
    psp_store_u32(C + 20, B);           // sp
    psp_store_u32(C + 32 + 4 * 30, B + 0x100);  // fp
    for (u32 w : {172u, 176u, 180u}) psp_store_u32(C + w, 0x77);  // the frame before's description
    reg(R_A0) = C;
    reg(R_A1) = INFO;
    call(FRAME_LOAD);
    EXPECT_EQ(psp_load_u32(C + 24), c.base);
    EXPECT_EQ(psp_load_u32(C + 168), c.header[0] & 15u);
    EXPECT_EQ(psp_load_u32(C + 172), c.header[0] & 0x10u);
    EXPECT_EQ(psp_load_u32(C + 176), c.header[0] & 0x20u);
    EXPECT_EQ(psp_load_u32(C + 180), c.m);
    reg(R_A0) = C;
    reg(R_A1) = INFO;
    call(FRAME_POP);
    EXPECT_EQ(reg(R_V0), psp_load_u32(c.ra_at));
    EXPECT_EQ(psp_load_u32(C + 20), c.base + c.header[1] / 2);
    if (c.fp_at != 0) { EXPECT_EQ(psp_load_u32(C + 32 + 4 * 30), psp_load_u32(c.fp_at)); }
    for (u32 i = 0; i < c.n; ++i) EXPECT_EQ(psp_load_u32(C + 96 + 4 * i), psp_load_u32(c.r16_at + 4 * i)) << i;
    EXPECT_EQ(psp_load_u32(C + 96 + 4 * c.n), 0u);
    for (u32 i = 0; i < c.m; ++i) EXPECT_EQ(psp_load_u32(C + 264 + 4 * i), psp_load_u32(c.floats_at + 4 * i));
  }
}

TEST_F(RuntimeExceptionsTest, JumpToHandlerAndSmallRoutines) {
  constexpr u32 C = 0x08B40000, HANDLER = 0x08B60000;
  for (u32 i = 0; i < 312; i += 4) psp_store_u32(C + i, 0x1000 + i);
  psp_store_u32(C + 28, 0x09F00000);
  psp_store_u32(C + 164, 48);
  u32 sp = 0, s3 = 0, fp = 0, v0 = 0;
  f32 f25 = 0;
  fake_fn(HANDLER, [&] {
    sp = reg(R_SP);
    s3 = reg(R_S3);
    fp = reg(R_FP);
    v0 = reg(R_V0);
    f25 = guest_regs.f[25];
    end_run();
  });
  // The jump lands in the catching frame, with the sp the throw context gives: far above the
  // sp it was entered with, as a longjmp does.
  allow_unbalanced_stack();
  reg(R_A0) = C;
  reg(R_A2) = HANDLER;
  call(JUMP);
  EXPECT_EQ(sp, 0x09F00000u - 48);
  EXPECT_EQ(v0, 48u);
  EXPECT_EQ(s3, 0x1000u + 108);
  EXPECT_EQ(fp, 0x1000u + 152);
  EXPECT_EQ(f25, std::bit_cast<f32>(0x1000u + 284));
  call(MESSAGE);
  EXPECT_EQ(reg(R_V0), 0x089332B0u);
  std::vector<u32> freed;
  fake_fn(LIBC_FREE, [&] { freed.push_back(reg(R_A0)); });
  for (u32 flags : {0u, 0xFFFFu, 1u}) {
    reg(R_A0) = MEM;
    reg(R_A1) = flags;
    call(BAD_DESTRUCT);
    EXPECT_EQ(reg(R_V0), MEM);
    EXPECT_EQ(psp_load_u32(MEM), 0x089BAEDCu);
  }
  EXPECT_EQ(freed, std::vector<u32>{MEM});
  reg(R_A0) = 0;
  call(BAD_DESTRUCT);
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(RuntimeExceptionsTest, PaletteReorder) {
  for (u32 format : {3u, 1u}) {
    SCOPED_TRACE(format);
    const u32 entry = format == 3 ? 4 : 2;
    for (u32 i = 0; i < 256; ++i) {
      if (format == 3) psp_store_u32(MEM + 4 * i, i);
      else psp_store_u16(MEM + 2 * i, i);
    }
    reg(R_A0) = MEM;
    reg(R_A1) = format;
    reg(R_A2) = 256;
    call(REORDER);
    const auto at = [&](u32 i) { return format == 3 ? psp_load_u32(MEM + 4 * i) : psp_load_u16(MEM + 2 * i); };
    for (u32 i = 0; i < 256; ++i) {
      const u32 in = i % 32;
      const u32 expected = in >= 8 && in < 16 ? i + 8 : (in >= 16 && in < 24 ? i - 8 : i);
      EXPECT_EQ(at(i), expected) << i << " " << entry;
    }
    call(REORDER);  // its own inverse
    for (u32 i = 0; i < 256; ++i) EXPECT_EQ(at(i), i);
    for (u32 bad : {255u, 16u}) {
      reg(R_A0) = MEM;
      reg(R_A1) = format;
      reg(R_A2) = bad;
      call(REORDER);
      EXPECT_EQ(at(9), 9u);
    }
  }
  for (u32 i = 0; i < 256; ++i) psp_store_u32(MEM + 4 * i, i);
  for (u32 format : {0u, 2u, 4u}) {
    reg(R_A0) = MEM;
    reg(R_A1) = format;
    reg(R_A2) = 256;
    call(REORDER);
    EXPECT_EQ(psp_load_u32(MEM + 32), 8u);
  }
}

// Kind numbers of these tests: 2 destroy_local, 3 catch_clause, 4 throw_spec, 5 active_catch
// (the binding is the game's data; the test writes its own).
TEST_F(RuntimeExceptionsTest, NextActionStepsOverRecordsAndFollowsBranches) {
  constexpr u32 NEXT = 0x0890d4c4;
  constexpr u32 IT = 0x08B70000, LIST = 0x08B80000;
  const u32 SKIPS[16] = {0, 0, 0x0890d574, 0x0890d6e8, 0x0890d71c, 0x0890d708};
  for (u32 k = 0; k < 16; ++k) psp_store_u32(0x0893325C + 4 * k, SKIPS[k]);
  struct Case {
    std::vector<u8> bytes;
    u32 next_at;
  } const CASES[] = {
      {{0x02, 0x04, 1, 2, 3, 4, 0x05}, 6},                                    // destroy_local
      {{0x03, 1, 2, 3, 4, 0x06, 0x08, 0x05}, 7},                              // catch_clause
      {{0x04, 0x04, 0x06, 0x08, 1, 1, 1, 1, 2, 2, 2, 2, 0x05}, 12},           // throw_spec of two
      {{0x05, 0x05, 0x90, 0x02, 0x06, 0x05}, 3},                              // active_catch: two-byte offset
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.bytes[0]);
    for (u32 i = 0; i < c.bytes.size(); ++i) psp_store_u8(LIST + i, c.bytes[i]);
    psp_store_u32(IT + 8, LIST);
    reg(R_A0) = IT;
    call(NEXT);
    EXPECT_EQ(psp_load_u32(IT + 8), LIST + c.next_at);
    EXPECT_EQ(reg(R_V0), psp_load_u8(LIST + c.next_at) & 0x1Fu);
  }
  // Every skip routine over one-byte numbers, the record after it a destroy_local (kind 2).
  const u32 ALL[13] = {0x0890d574, 0x0890d58c, 0x0890d5b0, 0x0890d5c8, 0x0890d5f8, 0x0890d61c, 0x0890d640,
                       0x0890d670, 0x0890d6ac, 0x0890d6c4, 0x0890d6e8, 0x0890d708, 0x0890d71c};
  const u32 LENGTH[13] = {6, 7, 6, 8, 7, 7, 8, 9, 6, 7, 7, 2, 12};
  for (u32 k = 0; k < 13; ++k) {
    SCOPED_TRACE(k);
    psp_store_u32(0x0893325C + 4 * 6, ALL[k]);
    for (u32 i = 0; i < 16; ++i) psp_store_u8(LIST + i, 0x04);  // packed 2; a throw_spec's n = 2
    psp_store_u8(LIST, 0x06);
    psp_store_u8(LIST + LENGTH[k], 0x02);
    psp_store_u32(IT + 8, LIST);
    reg(R_A0) = IT;
    call(NEXT);
    EXPECT_EQ(psp_load_u32(IT + 8), LIST + LENGTH[k]);
    EXPECT_EQ(reg(R_V0), 2u);
  }
  // A kind of 16 or more goes to the terminate handler and stays on the record.
  fake_fn(0x08B90000, [] {});
  psp_store_u32(0x089B925C, 0x08B90000);
  psp_store_u8(LIST, 0x10);
  psp_store_u32(IT + 8, LIST);
  reg(R_A0) = IT;
  call(NEXT);
  EXPECT_EQ(calls(0x08B90000), 1u);
  EXPECT_EQ(psp_load_u32(IT + 8), LIST);
  EXPECT_EQ(reg(R_V0), 16u);
  // A branch of -20 after the record: followed to the record 20 bytes before it.
  const u8 REC[] = {0x02, 0x04, 1, 2, 3, 4, 0x01, 0xD8};  // 0xD8: packed signed (s8)0xD8 >> 1 = -20
  for (u32 i = 0; i < sizeof REC; ++i) psp_store_u8(LIST + 0x40 + i, REC[i]);
  psp_store_u8(LIST + 0x40 + 6 - 20, 0x05);
  psp_store_u32(IT + 8, LIST + 0x40);
  reg(R_A0) = IT;
  call(NEXT);
  EXPECT_EQ(psp_load_u32(IT + 8), LIST + 0x40 + 6 - 20);
  EXPECT_EQ(reg(R_V0), 5u);
}

// Throw and catch entry over one registered table; the throw point stands on the clause, so the
// unwinder stops at once.
TEST_F(RuntimeExceptionsTest, CatchEntryFillsTheCatchInfoAndEntersTheHandler) {
  constexpr u32 T = 0x08B20000, REC = 0x08B30000, CTX = 0x08B40000, CLAUSE = REC + 0x20, FRAME = 0x08B60000;
  constexpr u32 FIND_ACTIVE = 0x0890cbc0, HANDLER = 0x08900100 + 0x40;
  psp_store_u32(T + 0, 0x08900100);
  psp_store_u32(T + 4, 0x80);
  psp_store_u32(T + 8, REC);
  psp_store_u32(T + 12, 0x08900180);
  psp_store_u32(T + 16, 0x40);
  // Record: an empty frame, one call site over offsets 2..10 whose list starts at the clause.
  const u8 R[] = {0x00, 0x00, 0x00, 0x04, 0x10, 0x40, 0x00};
  for (u32 i = 0; i < sizeof R; ++i) psp_store_u8(REC + i, R[i]);
  psp_store_u32(0x0893319C + 4 * 3, 0x0890c7d4);  // kind 3: the catch test
  psp_store_u32(0x0893321C + 4 * 3, 0x0890d3c8);  // and the unwinder's catch_clause
  reg(R_A0) = T;
  reg(R_A1) = T + 24;
  call(TABLE_REGISTER);
  // The clause, the last of its list: catch B (unaligned word), handler offset 0x40, CatchInfo at
  // frame offset 8.
  const u32 B = put(STR + 0x100, "!B!"), PB = put(STR + 0x180, "*B!");
  const u8 C[] = {0x83, static_cast<u8>(B), static_cast<u8>(B >> 8), static_cast<u8>(B >> 16), static_cast<u8>(B >> 24), 0x80, 0x10};
  for (u32 i = 0; i < sizeof C; ++i) psp_store_u8(CLAUSE + i, C[i]);
  for (bool pointer : {false, true}) {
    SCOPED_TRACE(pointer);
    for (u32 i = 0; i < 312; i += 4) psp_store_u32(CTX + i, 0);
    psp_store_u32(CTX + 0, put(STR, pointer ? "*D!!B!8!" : "!D!!B!8!"));
    for (u32 i = 0; i < 4; ++i) psp_store_u8(CLAUSE + 1 + i, (pointer ? PB : B) >> (8 * i));
    psp_store_u32(CTX + 4, MEM);
    psp_store_u32(MEM, 0x08BB0000);  // the thrown pointer
    psp_store_u32(CTX + 8, 0x0890AAA0);
    psp_store_u32(CTX + 16, 0x08900104);
    psp_store_u32(CTX + 20, FRAME);
    psp_store_u32(CTX + 28, 0x09F00000);
    psp_store_u32(CTX + 32 + 4 * 17, 0x5117);  // s1 of the handler frame
    psp_store_u32(CTX + 12, 0x77);  // a new throw: no rethrown CatchInfo, whatever was there
    u32 s1 = 0, sp = 0;
    fake_fn(HANDLER, [&] {
      s1 = reg(R_S1);
      sp = reg(R_SP);
      end_run();
    });
    allow_unbalanced_stack();  // the handler runs in the catching frame, far above this sp
    reg(R_A0) = CTX;
    call(0x0890c564);
    EXPECT_EQ(s1, 0x5117u);
    EXPECT_EQ(sp, 0x09F00000u);
    EXPECT_EQ(psp_load_u32(CTX + 12), 0u);
    EXPECT_EQ(calls(FIND_ACTIVE), 0u);
    const u32 P = FRAME + 8;
    EXPECT_EQ(psp_load_u32(P), MEM);
    EXPECT_EQ(psp_load_u32(P + 4), STR);
    EXPECT_EQ(psp_load_u32(P + 8), 0x0890AAA0u);
    if (pointer) {
      EXPECT_EQ(psp_load_u32(P + 12), P + 16);
      EXPECT_EQ(psp_load_u32(P + 16), 0x08BB0008u);
    } else {
      EXPECT_EQ(psp_load_u32(P + 12), MEM + 8);
    }
  }
}

TEST_F(RuntimeExceptionsTest, ThrowKeepsTheThrowersRegisters) {
  // No table covers the throw address: the catch entry calls the terminate handler, which here
  // inspects the context (the catch entry keeps it in s1) and ends the run.
  constexpr u32 TERMINATE_FN = 0x08B90000;
  psp_store_u32(0x089B925C, TERMINATE_FN);
  u32 ctx = 0, sp_at_throw = 0;
  std::vector<u32> words;
  fake_fn(TERMINATE_FN, [&] {
    ctx = reg(R_S1);
    for (u32 i = 0; i < 312; i += 4) words.push_back(psp_load_u32(ctx + i));
    end_run();
  });
  sp_at_throw = reg(R_SP);
  reg(R_A0) = STR;
  reg(R_A1) = MEM;
  reg(R_A2) = 0x0890AAA0;
  guest_regs.f[25] = 2.5f;
  guest_regs.f[20] = -1.5f;
  const u32 s4 = reg(R_S4), fp = reg(R_FP);
  call(0x0890d9c0);
  ASSERT_EQ(words.size(), 78u);
  EXPECT_EQ(ctx, sp_at_throw - 312);
  EXPECT_EQ(words[0], STR);
  EXPECT_EQ(words[1], MEM);
  EXPECT_EQ(words[2], 0x0890AAA0u);
  EXPECT_EQ(words[4], GuestTest::RETURN_POINT);  // the throw's return address (the test's ra)
  EXPECT_EQ(words[5], sp_at_throw);
  EXPECT_EQ(words[7], sp_at_throw);
  EXPECT_EQ(words[(32 + 4 * 20) / 4], s4);
  EXPECT_EQ(words[(184 + 4 * 25) / 4], std::bit_cast<u32>(2.5f));
  EXPECT_EQ(words[(184 + 4 * 20) / 4], std::bit_cast<u32>(-1.5f));
  EXPECT_EQ(words[152 / 4], fp);
}

// The rethrow search: a destroy_local stepped over, then the active_catch whose CatchInfo (frame
// offset 8) holds the exception being handled. Kinds: 2 destroy_local, 5 active_catch, 16 and
// up terminate.
TEST_F(RuntimeExceptionsTest, ActiveCatchSearchReloadsTheExceptionInFlight) {
  constexpr u32 FIND_ACTIVE = 0x0890cbc0, CTX = 0x08B40000, INFO = 0x08B40200, LIST = 0x08B80000,
                FRAME = 0x08B60000;
  psp_store_u32(0x089331DC + 4 * 2, 0x0890ccc0);
  psp_store_u32(0x089331DC + 4 * 5, 0x0890ccd0);
  psp_store_u32(0x0893325C + 4 * 2, 0x0890d574);
  const u8 L[] = {0x02, 0x04, 1, 2, 3, 4, 0x05, 0x10};  // destroy_local; active_catch at offset 8
  for (u32 i = 0; i < sizeof L; ++i) psp_store_u8(LIST + i, L[i]);
  for (u32 i = 0; i < 312; i += 4) psp_store_u32(CTX + i, 0x77);
  psp_store_u32(CTX + 24, FRAME);
  psp_store_u32(FRAME + 8, MEM);
  psp_store_u32(FRAME + 12, STR);
  psp_store_u32(INFO + 8, LIST);
  reg(R_A0) = CTX;
  reg(R_A1) = INFO;
  call(FIND_ACTIVE);
  EXPECT_EQ(reg(R_V0), FRAME + 8);
  EXPECT_EQ(psp_load_u32(CTX + 0), STR);
  EXPECT_EQ(psp_load_u32(CTX + 4), MEM);
  EXPECT_EQ(psp_load_u32(CTX + 8), 0u);
  EXPECT_EQ(psp_load_u32(CTX + 12), FRAME + 8);
  EXPECT_EQ(psp_load_u32(CTX + 16), 0x77u);
  EXPECT_EQ(psp_load_u32(INFO + 8), LIST);  // the caller's info stays at the throw point
  // A kind of 16 or more: the terminate handler, then the record is taken as found.
  fake_fn(0x08B90000, [] {});
  psp_store_u32(0x089B925C, 0x08B90000);
  const u8 BAD[] = {0x11, 0x08};
  for (u32 i = 0; i < sizeof BAD; ++i) psp_store_u8(LIST + 0x20 + i, BAD[i]);
  psp_store_u32(FRAME + 4, 0x1234);
  psp_store_u32(INFO + 8, LIST + 0x20);
  reg(R_A0) = CTX;
  reg(R_A1) = INFO;
  call(FIND_ACTIVE);
  EXPECT_EQ(calls(0x08B90000), 1u);
  EXPECT_EQ(reg(R_V0), FRAME + 4);
  EXPECT_EQ(psp_load_u32(CTX + 4), 0x1234u);
}

// The handler search: kinds 2 destroy_local (next record), 3 catch_clause, 4 throw_spec.
TEST_F(RuntimeExceptionsTest, HandlerSearchTestsClausesAndThrowLists) {
  constexpr u32 FIND = 0x0890c6c8, CTX = 0x08B40000, INFO = 0x08B40200, LIST = 0x08B80000, FRAME = 0x08B60000,
                DTOR = 0x08BA0000, OFFSET = 0x08B40300;
  psp_store_u32(0x0893319C + 4 * 2, 0x0890c964);
  psp_store_u32(0x0893319C + 4 * 3, 0x0890c7d4);
  psp_store_u32(0x0893319C + 4 * 4, 0x0890c850);
  psp_store_u32(0x0893325C + 4 * 2, 0x0890d574);
  psp_store_u32(0x0893325C + 4 * 3, 0x0890d6e8);
  psp_store_u32(0x0893325C + 4 * 4, 0x0890d71c);
  const u32 B = STR + 0x100, X = STR + 0x200;
  put(STR, "!D!!B!8!");
  put(B, "!B!");
  put(X, "!X!");
  const auto word = [](u32 a, u32 w) {
    for (u32 i = 0; i < 4; ++i) psp_store_u8(a + i, w >> (8 * i));
  };
  // destroy_local; catch X (refused); throw_spec listing B (admitted); catch B.
  const u8 L[] = {0x02, 0x04, 1, 2, 3, 4, 0x03, 0, 0, 0, 0, 0x02, 0x04, 0x04, 0x02, 0x02, 0x04, 0, 0, 0, 0,
                  0x03, 0, 0, 0, 0, 0x02, 0x04};
  for (u32 i = 0; i < sizeof L; ++i) psp_store_u8(LIST + i, L[i]);
  word(LIST + 7, X);
  word(LIST + 17, B);
  word(LIST + 22, B);
  word(LIST + 2, DTOR);  // the destroy_local's destructor, which only the unwinder calls
  psp_store_u32(0x0893321C + 4 * 2, 0x0890cde8);
  psp_store_u32(0x0893321C + 4 * 3, 0x0890d3c8);
  psp_store_u32(0x0893321C + 4 * 4, 0x0890d43c);
  u32 destroyed = 0;
  fake_fn(DTOR, [&] { destroyed = reg(R_A0); });
  for (u32 i = 0; i < 312; i += 4) psp_store_u32(CTX + i, 0);
  psp_store_u32(CTX, STR);
  psp_store_u32(INFO + 8, LIST);
  reg(R_A0) = CTX;
  reg(R_A1) = INFO;
  reg(R_A2) = OFFSET;
  call(FIND);
  EXPECT_EQ(reg(R_V0), LIST + 21);
  EXPECT_EQ(psp_load_u32(OFFSET), 8u);
  EXPECT_EQ(psp_load_u32(INFO + 8), LIST);  // the caller's records stay at the throw point
  EXPECT_EQ(calls(DTOR), 0u);
  // A throw_spec listing only X is violated: unwound to, CatchInfo filled, its code entered.
  word(LIST + 17, X);
  psp_store_u32(CTX + 4, MEM);
  psp_store_u32(CTX + 8, 0x0890AAA0);
  psp_store_u32(CTX + 24, FRAME);
  psp_store_u32(CTX + 28, 0x09F00000);
  psp_store_u32(INFO + 0, 0x08900000);
  fake_fn(0x08900000 + 1, [] { GuestTest::end_run(); });
  reg(R_A0) = CTX;
  reg(R_A1) = INFO;
  reg(R_A2) = OFFSET;
  call(FIND);
  EXPECT_EQ(calls(DTOR), 1u);  // unwound to the throw list
  EXPECT_EQ(destroyed, FRAME + 2);
  EXPECT_EQ(psp_load_u32(INFO + 8), LIST + 13);
  EXPECT_EQ(calls(0x08900001), 1u);  // function start + handler offset 1
  EXPECT_EQ(psp_load_u32(FRAME + 2), MEM);  // CatchInfo at frame base + 2
  EXPECT_EQ(psp_load_u32(FRAME + 6), STR);
  EXPECT_EQ(psp_load_u32(FRAME + 10), 0x0890AAA0u);
  EXPECT_EQ(psp_load_u32(FRAME + 22), LIST + 13);
  // A record of kind 16 or more: the terminate handler, then that record is returned.
  fake_fn(0x08B90000, [] {});
  psp_store_u32(0x089B925C, 0x08B90000);
  psp_store_u8(LIST + 0x40, 0x10);
  psp_store_u32(INFO + 8, LIST + 0x40);
  reg(R_A0) = CTX;
  reg(R_A1) = INFO;
  reg(R_A2) = OFFSET;
  call(FIND);
  EXPECT_EQ(calls(0x08B90000), 1u);
  EXPECT_EQ(reg(R_V0), LIST + 0x40);
}


// The search walks outwards on its own copy of the context: the thrower's list ends without a
// clause, so its frame is popped from the copy (the return address at frame base + 12) and the
// caller's call site, found through the registered table, holds the clause that takes the
// exception. The thrower's context itself stays on the throw frame.
TEST_F(RuntimeExceptionsTest, HandlerSearchLeavesTheThrowersFrameForItsCaller) {
  constexpr u32 FIND = 0x0890c6c8, T = 0x08B20000, REC1 = 0x08B30000, REC2 = 0x08B30100, CTX = 0x08B40000,
                INFO = 0x08B40200, OFFSET = 0x08B40300, FRAME = 0x08B60000, F1 = 0x08900000, F2 = 0x08900100;
  psp_store_u32(0x0893319C + 4 * 2, 0x0890c964);  // kind 2: the next record
  psp_store_u32(0x0893319C + 4 * 3, 0x0890c7d4);  // kind 3: the catch test
  // Two functions of 0x100 bytes and the end marker.
  const u32 TABLE[] = {F1, 0x100, REC1, F2, 0x100, REC2, 0x08900200, 0x40};
  for (u32 i = 0; i < 8; ++i) psp_store_u32(T + 4 * i, TABLE[i]);
  reg(R_A0) = T;
  reg(R_A1) = T + 36;
  call(TABLE_REGISTER);
  // The thrower's record: a 32-byte frame; its list one destroy_local, the last of it.
  const u8 R1[] = {0x00, 0x40, 0x00, 0x00, 0x82, 0x04, 1, 2, 3, 4};
  for (u32 i = 0; i < sizeof R1; ++i) psp_store_u8(REC1 + i, R1[i]);
  // The caller's record: one call site over offsets 0x40..0x60 whose list (at +0x10) is catch B.
  const u32 B = put(STR + 0x100, "!B!");
  const u8 R2[] = {0x00, 0x20, 0x00, 0x80, 0x40, 0x20, 0x00};
  for (u32 i = 0; i < sizeof R2; ++i) psp_store_u8(REC2 + i, R2[i]);
  const u8 CLAUSE[] = {0x83, static_cast<u8>(B), static_cast<u8>(B >> 8), static_cast<u8>(B >> 16),
                       static_cast<u8>(B >> 24), 0x80, 0x10};
  for (u32 i = 0; i < sizeof CLAUSE; ++i) psp_store_u8(REC2 + 0x10 + i, CLAUSE[i]);
  pattern_fill(CTX, 312);
  psp_store_u32(CTX, put(STR, "!D!!B!8!"));
  psp_store_u32(CTX + 20, FRAME);        // sp
  psp_store_u32(CTX + 24, FRAME);        // frame base
  psp_store_u32(CTX + 160, 32);          // frame size
  psp_store_u32(CTX + 164, 0);           // save offset
  psp_store_u32(CTX + 168, 0);           // no saved registers
  psp_store_u32(CTX + 176, 0);           // no frame pointer
  psp_store_u32(FRAME + 12, F2 + 0x50);  // the return address into the caller
  const u32 INFO_WORDS[] = {F1, REC1, REC1 + 4, T, T + 24, 0};
  for (u32 i = 0; i < 6; ++i) psp_store_u32(INFO + 4 * i, INFO_WORDS[i]);
  psp_store_u32(OFFSET, 0x77);
  fake_fn(0x08B90000, [] {
    ADD_FAILURE() << "no handler found";
    GuestTest::end_run();
  });
  psp_store_u32(0x089B925C, 0x08B90000);
  reg(R_A0) = CTX;
  reg(R_A1) = INFO;
  reg(R_A2) = OFFSET;
  call(FIND);
  EXPECT_EQ(reg(R_V0), REC2 + 0x10);
  EXPECT_EQ(psp_load_u32(OFFSET), 8u);
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(psp_load_u32(INFO + 4 * i), INFO_WORDS[i]) << i;
  EXPECT_EQ(psp_load_u32(CTX + 20), FRAME);
  EXPECT_EQ(psp_load_u32(CTX + 24), FRAME);
  EXPECT_EQ(psp_load_u32(CTX + 160), 32u);
}

// The unwinder's kinds here: 1 branch, 2 destroy_local, 3 catch_clause, 4 throw_spec, 5
// active_catch, 6 destroy_local_if, 7 destroy_local_pointee, 8 destroy_local_array, 9
// destroy_base, 10 destroy_member, 11 destroy_member_if, 12 destroy_member_array, 13
// delete_pointer, 14 delete_pointer_if. One-byte packed numbers are the value times two.
class UnwindTest : public RuntimeExceptionsTest {
 protected:
  static constexpr u32 UNWIND = 0x0890cd14, CTX = 0x08B40000, INFO = 0x08B40200, LIST = 0x08B80000,
                       FRAME = 0x08B60000, TERMINATE_FN = 0x08B90000;
  struct Call {
    u32 fn, a0, a1;
    bool operator==(const Call&) const = default;
  };
  std::vector<u8> bytes;

  // The logged clean-ups as (callee, a0, a1).
  std::vector<Call> log() const {
    std::vector<Call> out;
    for (const guest_call& c : call_log) out.push_back({c.fn, c.arg(0), c.arg(1)});
    return out;
  }

  void SetUp() override {
    RuntimeExceptionsTest::SetUp();
    const u32 ENTRIES[15] = {0,          0x0890cdc8, 0x0890cde8, 0x0890d3c8, 0x0890d43c,
                             0x0890d3f0, 0x0890ce40, 0x0890ced8, 0x0890cf4c, 0x0890cfe8,
                             0x0890d070, 0x0890d0f8, 0x0890d1c4, 0x0890d29c, 0x0890d310};
    for (u32 k = 0; k < 15; ++k) psp_store_u32(0x0893321C + 4 * k, ENTRIES[k]);
    for (u32 k = 0; k < 10; ++k) {
      const u32 fn = 0x08BA0000 + 0x100 * k;
      fake_logged(fn);
    }
    psp_store_u32(0x089B925C, TERMINATE_FN);
    for (u32 i = 0; i < 312; i += 4) psp_store_u32(CTX + i, 0);
    psp_store_u32(CTX + 20, FRAME);
    psp_store_u32(CTX + 24, FRAME);
    psp_store_u32(INFO + 4, 0x08B40300);  // the throw point's record: an empty frame
  }
  static u32 fn(u32 k) { return 0x08BA0000 + 0x100 * k; }
  void b(u32 x) { bytes.push_back(static_cast<u8>(x)); }
  void n(u32 x) { b(x * 2); }  // a one-byte packed number
  void w(u32 x) {
    for (u32 i = 0; i < 4; ++i) b(x >> (8 * i));
  }
  u32 here() const { return LIST + static_cast<u32>(bytes.size()); }
  void run(u32 target) {
    for (u32 i = 0; i < bytes.size(); ++i) psp_store_u8(LIST + i, bytes[i]);
    psp_store_u32(INFO + 8, LIST);
    reg(R_A0) = CTX;
    reg(R_A1) = INFO;
    reg(R_A2) = target;
    call(UNWIND);
  }
};

TEST_F(UnwindTest, RunsEveryCleanUpRecordInOrderUpToTheTarget) {
  constexpr u32 OBJ = 0x08BC0000, OBJ2 = 0x08BD0000, OBJ3 = 0x08BE0000, PTR = 0x08BF0000, X = 0x08B70000;
  const u32 M1 = 0xFFFFFFFF;
  psp_store_u32(CTX + 32 + 4 * 17, OBJ);   // s1: a pointer
  psp_store_u32(CTX + 32 + 4 * 18, OBJ2);  // s2: an object
  psp_store_u32(CTX + 32 + 4 * 19, 0x201);  // s3: a true condition (low byte 1)
  psp_store_u32(CTX + 32 + 4 * 21, 0x100);  // s5: a false condition (low byte 0)
  psp_store_u32(CTX + 4, 0x08B71000);       // the exception in flight
  psp_store_u8(FRAME + 12, 1);
  psp_store_u8(FRAME + 13, 0);
  psp_store_u32(FRAME + 20, OBJ);
  psp_store_u32(FRAME + 24, OBJ3);
  psp_store_u32(FRAME + 28, PTR);
  psp_store_u32(FRAME + 40, X);
  psp_store_u32(FRAME + 48, fn(9));
  b(2), b(0x01), b(0x08), w(fn(0));        // destroy_local at frame +8 (a two-byte offset)
  b(0x46), n(5), n(16), w(fn(1));          // destroy_local_if, register condition false
  b(6), n(12), n(16), w(fn(1));            // destroy_local_if, frame condition true
  b(6), n(13), n(20), w(fn(1));            // destroy_local_if, frame condition false
  b(0x27), n(17), w(fn(2));                // destroy_local_pointee through s1
  b(7), n(28), w(fn(2));                   // destroy_local_pointee through the frame
  b(8), n(32), n(3), n(8), w(fn(3));       // destroy_local_array of three
  b(8), n(32), n(0), n(8), w(fn(3));       // destroy_local_array of none
  b(9), n(20), n(4), w(fn(4));             // destroy_base
  b(0x2A), n(18), n(12), w(fn(5));         // destroy_member of s2
  b(0x6B), n(19), n(18), n(8), w(fn(6));   // destroy_member_if, true
  b(0x6B), n(21), n(18), n(8), w(fn(6));   // destroy_member_if, false
  b(0x0C), n(24), n(4), n(2), n(12), w(fn(7));  // destroy_member_array of two
  b(0x0C), n(24), n(4), n(0), n(12), w(fn(7));  // destroy_member_array of none
  b(0x0D), n(28), w(fn(8));                // delete_pointer
  b(0x0E), n(12), n(28), w(fn(8));         // delete_pointer_if, true
  b(0x0E), n(13), n(28), w(fn(8));         // delete_pointer_if, false
  b(5), n(40);                             // active_catch of another object: destroyed
  b(3), w(0), n(1), n(2);                  // catch_clause not the target
  b(4), n(2), n(1), n(2), w(1), w(2);      // throw_spec not the target
  b(1), n(4);                              // branch over a record that would terminate
  b(0x1F), b(0);
  const u32 target = here();
  b(3), w(0), n(1), n(2);
  run(target);
  const std::vector<Call> WANT = {
      {fn(0), FRAME + 8, M1},        {fn(1), FRAME + 16, M1},       {fn(2), OBJ, M1},
      {fn(2), PTR, M1},              {fn(3), FRAME + 48, M1},       {fn(3), FRAME + 40, M1},
      {fn(3), FRAME + 32, M1},       {fn(4), OBJ + 4, 0},           {fn(5), OBJ2 + 12, M1},
      {fn(6), OBJ2 + 8, M1},         {fn(7), OBJ3 + 16, M1},        {fn(7), OBJ3 + 4, M1},
      {fn(9), X, M1},
  };
  std::vector<Call> cleanups, releases;
  for (const Call& c : log()) (c.fn == fn(8) ? releases : cleanups).push_back(c);
  EXPECT_EQ(cleanups, WANT);
  ASSERT_EQ(releases.size(), 2u);
  EXPECT_EQ(releases[0].a0, PTR);
  EXPECT_EQ(releases[1].a0, PTR);
  EXPECT_EQ(psp_load_u32(INFO + 8), target);
  EXPECT_EQ(psp_load_u32(CTX + 8), 0u);
  EXPECT_EQ(calls(TERMINATE_FN), 0u);
}


// A list that ends (a branch carrying the last-record bit) leaves the frame: the caller's list,
// found through a registered table at the frame's return address, holds the target. On the way
// an active_catch of the exception in flight hands its destructor over instead of destroying.
TEST_F(UnwindTest, LeavesFramesAndHandsOverARethrownException) {
  constexpr u32 T = 0x08B20000, REC = 0x08B30000;
  psp_store_u32(T + 0, 0x08900100);
  psp_store_u32(T + 4, 0x80);
  psp_store_u32(T + 8, REC);
  psp_store_u32(T + 12, 0x08900180);
  psp_store_u32(T + 16, 0x40);
  const u8 R[] = {0x00, 0x00, 0x00, 0x04, 0x10, 0x40, 0x00};  // sites: offsets 2..10 -> REC + 0x20
  for (u32 i = 0; i < sizeof R; ++i) psp_store_u8(REC + i, R[i]);
  const u8 CLAUSE[] = {0x83, 0, 0, 0, 0, 0x02, 0x04};
  for (u32 i = 0; i < sizeof CLAUSE; ++i) psp_store_u8(REC + 0x20 + i, CLAUSE[i]);
  reg(R_A0) = T;
  reg(R_A1) = T + 24;
  call(TABLE_REGISTER);
  psp_store_u32(FRAME + 12, 0x08900108);  // the frame's return address (no registers saved)
  psp_store_u32(CTX + 160, 0x20);         // the frame's size
  psp_store_u32(CTX + 4, 0x08B71000);
  psp_store_u32(CTX + 8, 0x1111);
  psp_store_u32(FRAME + 40, 0x08B71000);
  psp_store_u32(FRAME + 48, fn(9));
  b(5), n(40);        // active_catch of the exception in flight
  b(0x81), n(0x10);   // branch to LIST + 0x12, then the list ends
  while (bytes.size() < 0x12) b(0x1F);
  b(2), n(8), w(fn(0));  // the branch's destination, never run
  run(REC + 0x20);
  EXPECT_TRUE(call_log.empty());
  EXPECT_EQ(psp_load_u32(CTX + 8), fn(9));
  EXPECT_EQ(psp_load_u32(INFO + 0), 0x08900100u);
  EXPECT_EQ(psp_load_u32(INFO + 4), REC);
  EXPECT_EQ(psp_load_u32(INFO + 8), REC + 0x20);
  EXPECT_EQ(psp_load_u32(CTX + 20), FRAME + 0x20);  // the caller's sp and, loaded, its frame base
  EXPECT_EQ(psp_load_u32(CTX + 24), FRAME + 0x20);
  EXPECT_EQ(calls(TERMINATE_FN), 0u);
}

// A record of kind 16 or more calls the terminate handler; should that return, the record's
// end is handled as for any record: the last of its list leaves the frame (here into a caller
// without an exception record: the terminate handler again), any other is met once more.
TEST_F(UnwindTest, TerminatesOnBadKindsAndOnFramesWithoutRecords) {
  psp_store_u32(FRAME + 12, 0x08900108);  // no table covers it
  for (const u32 kind : {0x90u, 0x10u}) {
    SCOPED_TRACE(kind);
    u32 seen = 0, record = 1, action = 1;
    fake_fn(TERMINATE_FN, [&] {
      if (++seen == 2) {
        record = psp_load_u32(INFO + 4);
        action = psp_load_u32(INFO + 8);
        end_run();
      }
    });
    psp_store_u32(INFO + 4, 0x08B40300);
    bytes = {static_cast<u8>(kind)};
    n(8), w(fn(0));
    run(0x08B00000);
    EXPECT_EQ(seen, 2u);
    EXPECT_EQ(record, kind == 0x90 ? 0u : 0x08B40300u);
    EXPECT_EQ(action, kind == 0x90 ? 0u : LIST);
    EXPECT_TRUE(call_log.empty());
  }
}


// The unexpected-handler call: a handler that returns ends in the terminate handler and the
// routine returns.
TEST_F(RuntimeExceptionsTest, UnexpectedCallTerminatesWhenTheHandlerReturns) {
  constexpr u32 CALL_UNEXPECTED = 0x0890c9a0, UNEXPECTED_FN = 0x08B91000, TERMINATE_FN = 0x08B90000;
  constexpr u32 CI = 0x08B40000, SPEC = 0x08B80000;
  psp_store_u32(0x089B9260, UNEXPECTED_FN);
  psp_store_u32(0x089B925C, TERMINATE_FN);
  psp_store_u32(CI + 20, SPEC);
  u32 order = 0, unexpected_at = 0, terminate_at = 0;
  fake_fn(UNEXPECTED_FN, [&] { unexpected_at = ++order; });
  fake_fn(TERMINATE_FN, [&] { terminate_at = ++order; });
  const u32 sp = reg(R_SP);
  reg(R_A0) = CI;
  call(CALL_UNEXPECTED);
  EXPECT_EQ(unexpected_at, 1u);
  EXPECT_EQ(terminate_at, 2u);
  EXPECT_EQ(psp_load_u32(sp - 96 + 76), sp - 96);  // the stack-top word of its CatchInfo
}

// Its catch-all handler, entered where the throw list's type count has been read (s0 the
// throw_spec, fp the frame, the new exception's CatchInfo at fp+56). The throws find no table
// for their address and end in the terminate handler, which shows the ThrowContext (the catch
// entry keeps it in s1).
TEST_F(RuntimeExceptionsTest, UnexpectedCallRethrowsThrowsBadExceptionOrTerminates) {
  constexpr u32 AFTER_COUNT = 0x0890c9dc, TERMINATE_FN = 0x08B90000, DTOR = 0x08BA0000;
  constexpr u32 F = 0x08B60000, SPEC = 0x08B80000, OBJ = 0x08BC0000;
  psp_store_u32(0x089B925C, TERMINATE_FN);
  const u32 X = put(STR + 0x100, "!X!"), B = put(STR + 0x200, "!B!"), E = put(STR + 0x300, "!E!");
  put(STR, "!D!!B!8!");
  put(0x089B9264, "!E!!");
  enum Outcome { RETHROW, BAD_EXCEPTION, REFUSED };
  struct Case {
    std::vector<u32> listed;
    Outcome outcome;
  } const CASES[] = {
      {{X, B}, RETHROW},   {{E, B}, RETHROW},      {{X, E}, BAD_EXCEPTION},
      {{E}, BAD_EXCEPTION}, {{X}, REFUSED},         {{}, REFUSED},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.listed.size() * 10 + c.outcome);
    // The throw_spec: count, handler offset 3, CatchInfo offset 4, the types (unaligned).
    const u32 n = static_cast<u32>(c.listed.size());
    psp_store_u8(SPEC, 0x04);
    psp_store_u8(SPEC + 1, static_cast<u8>(2 * n));
    psp_store_u8(SPEC + 2, 0x06);
    psp_store_u8(SPEC + 3, 0x08);
    for (u32 k = 0; k < n; ++k)
      for (u32 i = 0; i < 4; ++i) psp_store_u8(SPEC + 4 + 4 * k + i, static_cast<u8>(c.listed[k] >> (8 * i)));
    for (u32 i = 0; i < 96; i += 4) psp_store_u32(F + i, 0);
    psp_store_u32(F + 56, OBJ);
    psp_store_u32(F + 60, STR);
    psp_store_u32(F + 64, DTOR);
    psp_store_u32(F + 76, F);
    psp_store_u32(F + 80, n);
    std::vector<u32> ctx, destroyed;
    u32 sp_at_end = 0;
    fake_fn(DTOR, [&] { destroyed.push_back(reg(R_A0)); });
    fake_fn(TERMINATE_FN, [&] {
      sp_at_end = reg(R_SP);
      if (c.outcome != REFUSED)
        for (u32 i = 0; i < 12; i += 4) ctx.push_back(psp_load_u32(reg(R_S1) + i));
      end_run();
    });
    reg(R_S0) = SPEC;
    reg(R_FP) = F;
    reg(R_SP) = F;
    reg(R_V0) = SPEC + 2;
    call(AFTER_COUNT);
    EXPECT_EQ(psp_load_u32(F + 84), 3u);
    EXPECT_EQ(psp_load_u32(F + 88), 4u);
    EXPECT_EQ(psp_load_u32(F + 92), SPEC + 4);
    switch (c.outcome) {
      case RETHROW:
        EXPECT_EQ(ctx, (std::vector<u32>{0, 0, 0}));
        EXPECT_EQ(psp_load_u32(F + 52), 0u);
        break;
      case BAD_EXCEPTION:
        EXPECT_EQ(ctx, (std::vector<u32>{0x089B927C, F + 52, 0x0890CB64}));
        EXPECT_EQ(psp_load_u32(F + 52), 0x089BAEECu);
        break;
      case REFUSED:
        EXPECT_EQ(destroyed, std::vector<u32>{OBJ});
        EXPECT_EQ(sp_at_end, F - 16);  // the stack top taken back, less the terminate call's frame
        break;
    }
    if (c.outcome != REFUSED) { EXPECT_TRUE(destroyed.empty()); }
  }
}

}  // namespace
