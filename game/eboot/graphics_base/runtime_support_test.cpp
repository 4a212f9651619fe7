// Run-time support: delete through the library, array construction and destruction orders and
// flags, the exception base destructor, the static destructor chain, initialiser tables, member
// pointer calls and tests, the handler calls, packed numbers and the overlay post-load step.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"

namespace {

// Each test loads guest registers with arguments, calls one run-time routine by its fixed guest
// address and compares v0, guest memory or a call record with literal values. Eight logged fakes
// spaced 16 bytes apart from FN stand in for constructors, destructors, initialisers and handlers,
// and log() turns the fixture's call_log into small comparable records. Library and kernel entries
// are replaced inside the tests that need them. call_log keeps growing within a test, so a test
// clears it before an expectation that must see only later calls.
constexpr u32 OPERATOR_DELETE = 0x0890bfa4;
constexpr u32 ARRAY_CONSTRUCT = 0x0890bec0;
constexpr u32 ARRAY_DESTROY = 0x0890be54;
constexpr u32 BASE_DESTRUCT = 0x0890be00;
constexpr u32 BASE_MESSAGE = 0x0890be48;
constexpr u32 RUN_TABLE = 0x0890c2fc;
constexpr u32 REGISTER = 0x0890c2d8;
constexpr u32 DESTROY_STATICS = 0x0890c288;
constexpr u32 MFP_CALL = 0x0890c370;
constexpr u32 DIFFERS = 0x0890c3a4;
constexpr u32 IS_SET = 0x0890c3d8;
constexpr u32 UNEXPECTED = 0x0890c200;
constexpr u32 TERMINATE = 0x0890c224;
constexpr u32 DEFAULT_UNEXPECTED = 0x0890c248;
constexpr u32 DEFAULT_TERMINATE = 0x0890c26c;
constexpr u32 READ_UNSIGNED = 0x0890c3f4;
constexpr u32 READ_SIGNED = 0x0890c490;
constexpr u32 OBJECT_DESTROY = 0x0890c52c;
constexpr u32 POST_LOAD = 0x0890dd9c;
constexpr u32 STATIC_EXIT = 0x0890de0c;
constexpr u32 STATIC_INIT = 0x0890de14;
constexpr u32 LIBC_FREE = 0x0880b6e0;
constexpr u32 LIBC_ABORT = 0x08808aa8;
constexpr u32 MEMSET = 0x0880c464;
constexpr u32 DCACHE = game::imports::sceKernelDcacheWritebackAll::nid;
constexpr u32 ICACHE = game::imports::sceKernelIcacheInvalidateAll::nid;

constexpr u32 FN = 0x08B00000;  // fake functions at FN + 0x10 k
constexpr u32 MEM = 0x08B10000;

class RuntimeSupportTest : public GuestTest {
 protected:
  // The base setup comes first, then the module that supplies the routines under test, then the
  // fakes, whose index k is recovered later from the address.
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    for (u32 k = 0; k < 8; ++k) {
      fake_logged(FN + 0x10 * k);
    }
  }
  // The defaulted equality lets whole vectors of calls be compared, which checks order, number and
  // arguments in one expectation.
  struct Call {
    u32 fn, a0, a1;
    bool operator==(const Call&) const = default;
  };
  // The logged calls as (which of the eight fakes, a0, a1).
  std::vector<Call> log() const {
    std::vector<Call> out;
    // The index is the distance from FN divided by the spacing, so FN + 0x20 becomes 2.
    for (const guest_call& c : call_log) out.push_back({(c.fn - FN) / 0x10, c.arg(0), c.arg(1)});
    return out;
  }
};

// The partial-construction record in array_construct's frame, seen from the constructor (whose
// sp is the frame's).
TEST_F(RuntimeSupportTest, ArrayConstructKeepsItsRecord) {
  std::vector<u32> seen;
  fake_fn(FN + 0x40, [&] {
    // Offsets 44 to 60 are five words, read once per constructor call: array, element size, count,
    // destructor and the number of elements already built. Two elements therefore give ten words,
    // the last of each five being 0 and then 1.
    for (u32 k = 44; k <= 60; k += 4) seen.push_back(psp_load_u32(reg(R_SP) + k));
  });
  reg(R_A0) = MEM;
  reg(R_A1) = FN + 0x40;
  reg(R_A2) = FN + 0x50;
  reg(R_A3) = 12;
  reg(R_T0) = 2;
  call(ARRAY_CONSTRUCT);
  EXPECT_EQ(seen, (std::vector<u32>{MEM, 12, 2, FN + 0x50, 0, MEM, 12, 2, FN + 0x50, 1}));
}

TEST_F(RuntimeSupportTest, DeleteAndArrays) {
  std::vector<u32> freed;
  fake_fn(LIBC_FREE, [&] { freed.push_back(reg(R_A0)); });
  // The null pointer is passed on to the library's free as it is, so both values are expected in
  // the list.
  for (u32 p : {MEM, 0u}) {
    reg(R_A0) = p;
    call(OPERATOR_DELETE);
  }
  EXPECT_EQ(freed, (std::vector<u32>{MEM, 0}));
  reg(R_A0) = MEM;
  reg(R_A1) = FN;
  reg(R_A2) = FN + 0x10;
  reg(R_A3) = 36;
  reg(R_T0) = 3;
  call(ARRAY_CONSTRUCT);
  // Three elements of 36 bytes are built upwards from MEM, each constructor receiving 1 in a1.
  // There is no clear before this check, so it also needs the delete calls above to have left the
  // log empty.
  EXPECT_EQ(log(), (std::vector<Call>{{0, MEM, 1}, {0, MEM + 36, 1}, {0, MEM + 72, 1}}));
  call_log.clear();
  reg(R_A0) = MEM;
  reg(R_A1) = FN + 0x10;
  reg(R_A2) = 36;
  reg(R_A3) = 3;
  call(ARRAY_DESTROY);
  // Destruction runs from the last element down, MEM + 72 to MEM, with -1 in a1.
  EXPECT_EQ(log(), (std::vector<Call>{{1, MEM + 72, 0xFFFFFFFF}, {1, MEM + 36, 0xFFFFFFFF}, {1, MEM, 0xFFFFFFFF}}));
  call_log.clear();
  // A count of zero must call nothing. The two routines take the count in different registers, t0
  // for construction and a3 for destruction, which is why a2 and a3 depend on f.
  for (u32 f : {ARRAY_CONSTRUCT, ARRAY_DESTROY}) {
    reg(R_A0) = MEM;
    reg(R_A1) = FN;
    reg(R_A2) = f == ARRAY_CONSTRUCT ? FN + 0x10 : 8;
    reg(R_A3) = f == ARRAY_CONSTRUCT ? 8 : 0;
    reg(R_T0) = 0;
    call(f);
  }
  EXPECT_TRUE(call_log.empty());
}

TEST_F(RuntimeSupportTest, ExceptionBaseDestructor) {
  std::vector<u32> freed;
  fake_fn(LIBC_FREE, [&] { freed.push_back(reg(R_A0)); });
  // Only the flag 1 leads to a free. 0x10000 is positive as a full word but has a zero low half,
  // and 0xFFFFFFFF is negative, so neither may release the object.
  for (u32 flags : {0x10000u, 0xFFFFFFFFu, 1u}) {
    // Clearing the word first shows that each call stores the table address again, whatever the
    // flags are.
    psp_store_u32(MEM, 0);
    reg(R_A0) = MEM;
    reg(R_A1) = flags;
    call(BASE_DESTRUCT);
    EXPECT_EQ(reg(R_V0), MEM);
    EXPECT_EQ(psp_load_u32(MEM), 0x089BAEDCu);
  }
  EXPECT_EQ(freed, std::vector<u32>{MEM});
  // A null object with the deleting flag comes straight back as null.
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  call(BASE_DESTRUCT);
  EXPECT_EQ(reg(R_V0), 0u);
  call(BASE_MESSAGE);
  EXPECT_EQ(reg(R_V0), 0x08933190u);
}

TEST_F(RuntimeSupportTest, StaticChainRunsNewestFirst) {
  for (u32 r = 0; r < 3; ++r) {
    // a0 is the object, a1 its destructor and a2 the chain node. The object values are mere
    // markers, which works because the fake destructors do not read through them.
    reg(R_A0) = 0x0A00 + r;
    reg(R_A1) = FN + 0x10 * r;
    reg(R_A2) = MEM + 16 * r;
    call(REGISTER);
    EXPECT_EQ(reg(R_V0), 0x0A00 + r);
  }
  // The head word points to the newest node, and a node's first word links to the one registered
  // before it: MEM + 32, then MEM + 16.
  EXPECT_EQ(psp_load_u32(0x09A5F110), MEM + 32);
  EXPECT_EQ(psp_load_u32(MEM + 32), MEM + 16);
  call(STATIC_EXIT);
  EXPECT_EQ(log(), (std::vector<Call>{{2, 0x0A02, 0xFFFFFFFF}, {1, 0x0A01, 0xFFFFFFFF}, {0, 0x0A00, 0xFFFFFFFF}}));
  EXPECT_EQ(psp_load_u32(0x09A5F110), 0u);
  call_log.clear();
  // The first walk left the head at zero, so a second one finds no node and no destructor runs
  // twice.
  call(DESTROY_STATICS);
  EXPECT_TRUE(call_log.empty());
}

TEST_F(RuntimeSupportTest, InitialiserTables) {
  // The first seven table entries are overwritten with the fakes, so the order of the log shows
  // the order in which the table is walked.
  for (u32 k = 0; k < 7; ++k) psp_store_u32(0x089BAA50 + 4 * k, FN + 0x10 * k);
  call(STATIC_INIT);
  // This stops the test on a wrong count, since the loop below indexes the log up to 6.
  ASSERT_EQ(call_log.size(), 7u);
  for (u32 k = 0; k < 7; ++k) EXPECT_EQ(log()[k].fn, k);
  EXPECT_EQ(psp_load_u32(0x09A5F120), 0x089CBA70u);  // registered: {start, end - 12}
  EXPECT_EQ(psp_load_u32(0x09A5F124), 0x089CBA64u);
  call_log.clear();
  // The start lies above the end, so no entry is run. The second pair, 5 and 6, is still recorded,
  // with 12 taken from its end; 6 - 12 wraps to 0xFFFFFFFA.
  reg(R_A0) = MEM + 8;
  reg(R_A1) = MEM;
  reg(R_A2) = 5;
  reg(R_A3) = 6;
  call(RUN_TABLE);
  EXPECT_TRUE(call_log.empty());
  EXPECT_EQ(psp_load_u32(0x09A5F128), 5u);  // the next slot
  EXPECT_EQ(psp_load_u32(0x09A5F12C), 6u - 12);
}

TEST_F(RuntimeSupportTest, MemberPointers) {
  // A member pointer is three words. With an offset of -1 the third word is the function itself;
  // otherwise the third word says where in the adjusted object the table word lies, and the offset
  // selects a byte position in that table. For {4, 12, 0} the object is MEM + 4, its table MEM +
  // 0x100, and the entry at +12 is fake 5.
  struct Case {
    u32 adj, offset, third, a0, fn, seen_a0;
  } const CASES[] = {
      {0, 0xFFFFFFFF, FN + 0x30, MEM, 3, MEM},
      {8, 0xFFFFFFFF, FN + 0x30, MEM, 3, MEM + 8},
      {4, 12, 0, MEM, 5, MEM + 4},
      {0, 0, 4, MEM, 6, MEM},
  };
  psp_store_u32(MEM + 4, MEM + 0x100);  // the adjusted object's table word
  psp_store_u32(MEM + 0x100 + 12, FN + 0x50);
  psp_store_u32(MEM + 0x200, FN + 0x60);
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.fn);
    if (c.fn == 6) {
      // The last two cases both find their table word at MEM + 4, so it is switched to the second
      // table before the last one.
      psp_store_u32(MEM + 4, MEM + 0x200);  // table entry 0
    }
    psp_store_u32(MEM + 0x300, c.adj);
    psp_store_u32(MEM + 0x304, c.offset);
    psp_store_u32(MEM + 0x308, c.third);
    call_log.clear();
    // The call takes the member pointer's address in t9, which leaves a0 and a1 for the target's
    // own arguments; 0x1111 must arrive unchanged.
    reg(R_T9) = MEM + 0x300;
    reg(R_A0) = c.a0;
    reg(R_A1) = 0x1111;
    call(MFP_CALL);
    EXPECT_EQ(log(), (std::vector<Call>{{c.fn, c.seen_a0, 0x1111}}));
  }
  // The unequal pairs differ in one word each, covering all three positions, so a comparison that
  // skipped a word would fail.
  struct Test {
    u32 a[3], b[3], set, differs;
  } const TESTS[] = {
      {{0, 0, 0}, {0, 0, 0}, 0, 0}, {{0, 0xFFFFFFFF, 0}, {0, 0xFFFFFFFF, 0}, 1, 0},
      {{1, 2, 3}, {0, 2, 3}, 1, 1}, {{0, 0, 3}, {0, 0, 4}, 1, 1}, {{0, 5, 0}, {0, 0, 0}, 1, 1},
  };
  for (const Test& t : TESTS) {
    for (u32 k = 0; k < 3; ++k) {
      psp_store_u32(MEM + 0x400 + 4 * k, t.a[k]);
      psp_store_u32(MEM + 0x410 + 4 * k, t.b[k]);
    }
    reg(R_A0) = MEM + 0x400;
    call(IS_SET);
    EXPECT_EQ(reg(R_V0), t.set);
    reg(R_A0) = MEM + 0x400;
    reg(R_A1) = MEM + 0x410;
    call(DIFFERS);
    EXPECT_EQ(reg(R_V0), t.differs);
  }
}

TEST_F(RuntimeSupportTest, Handlers) {
  // The two handler words are separate: this one serves the unexpected call and the next the
  // terminate call. The default unexpected handler ends in the terminate handler too, hence fake 2
  // twice.
  psp_store_u32(0x089B9260, FN + 0x10);
  psp_store_u32(0x089B925C, FN + 0x20);
  call(UNEXPECTED);
  call(TERMINATE);
  call(DEFAULT_UNEXPECTED);
  ASSERT_EQ(call_log.size(), 3u);
  EXPECT_EQ(log()[0].fn, 1u);
  EXPECT_EQ(log()[1].fn, 2u);
  EXPECT_EQ(log()[2].fn, 2u);
  // The fake abort returns, so control comes back to the test and the call can be counted.
  fake_fn(LIBC_ABORT, [] {});
  call(DEFAULT_TERMINATE);
  EXPECT_EQ(calls(LIBC_ABORT), 1u);
}

TEST_F(RuntimeSupportTest, PackedNumbers) {
  // The low bits of the first byte give the length: 0 for one byte, 01 for two, 011 for three, 111
  // for four. The remaining high bits lead and the later bytes follow, most significant first. For
  // 0x05 0x10 the length is 2, 0x05 >> 2 is 1, and 1 * 256 + 0x10 is 272. The signed reader
  // extends the sign of the first byte, so 0x80 gives -64.
  struct Case {
    u32 reader;
    std::vector<u8> bytes;
    u32 value, length;
  } const CASES[] = {
      {READ_UNSIGNED, {0x0A}, 5, 1},
      {READ_UNSIGNED, {0x05, 0x10}, 272, 2},
      {READ_UNSIGNED, {0x0B, 0x01, 0x02}, 0x010102, 3},
      {READ_UNSIGNED, {0x0F, 0x00, 0x00, 0x01}, 0x01000001, 4},
      {READ_UNSIGNED, {0xFE}, 127, 1},
      {READ_SIGNED, {0xFE}, 0xFFFFFFFF, 1},
      {READ_SIGNED, {0xFD, 0xFF}, 0xFFFFFFFF, 2},
      {READ_SIGNED, {0x02}, 1, 1},
      {READ_SIGNED, {0x7E}, 63, 1},
      {READ_SIGNED, {0x80}, static_cast<u32>(-64), 1},
      {READ_SIGNED, {0xFB, 0x00, 0x00}, static_cast<u32>(-1) << 16, 3},
      {READ_SIGNED, {0xFF, 0x01, 0x02, 0x03}, 0xFF010203, 4},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.bytes[0] * 2 + (c.reader == READ_SIGNED));
    // Unused bytes are set to 0xEE, so reading too far would alter the value.
    for (u32 i = 0; i < 4; ++i) psp_store_u8(MEM + i, i < c.bytes.size() ? c.bytes[i] : 0xEE);
    reg(R_A0) = MEM;
    reg(R_A1) = MEM + 16;
    call(c.reader);
    EXPECT_EQ(psp_load_u32(MEM + 16), c.value);
    EXPECT_EQ(reg(R_V0), MEM + c.length);
  }
}

TEST_F(RuntimeSupportTest, CaughtObjectDestruction) {
  // The record holds the object at +0 and its destructor at +8. Both must be non-zero for the
  // destructor to be called, and it then gets -1 in a1.
  struct Case {
    u32 object, destructor;
    bool calls;
  } const CASES[] = {{0, FN + 0x10, false}, {MEM, 0, false}, {MEM, FN + 0x10, true}};
  for (const Case& c : CASES) {
    call_log.clear();
    psp_store_u32(MEM + 0x40, c.object);
    psp_store_u32(MEM + 0x48, c.destructor);
    reg(R_A0) = MEM + 0x40;
    call(OBJECT_DESTROY);
    const std::vector<Call> expected = c.calls ? std::vector<Call>{{1, MEM, 0xFFFFFFFF}} : std::vector<Call>{};
    EXPECT_EQ(log(), expected);
  }
}

TEST_F(RuntimeSupportTest, OverlayPostLoad) {
  std::vector<std::string> order;
  fake_hle(DCACHE, [&] { order.push_back("dcache"); });
  fake_hle(ICACHE, [&] { order.push_back("icache"); });
  // This fake really fills memory, because the words around the cleared range are checked
  // afterwards.
  fake_fn(MEMSET, [&] {
    order.push_back("memset");
    for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
  });
  fake_fn(FN + 0x70, [&] { order.push_back("init"); });
  constexpr u32 IMAGE = 0x08C00000;
  // The pattern makes the limits of the clearing visible. It must be laid down before the header
  // words, which lie inside the same range.
  for (u32 i = 0; i < 0x400; i += 4) psp_store_u32(IMAGE + i, 0x33333333);
  // The word at +20 is the number of bytes to clear after the loaded 0x200, so 0x200 to 0x2FF
  // become zero. The words at +24 and +28 bound the initialiser table, here two entries long.
  psp_store_u32(IMAGE + 20, 0x100);
  psp_store_u32(IMAGE + 24, IMAGE + 0x40);
  psp_store_u32(IMAGE + 28, IMAGE + 0x48);
  psp_store_u32(IMAGE + 0x40, FN + 0x70);
  psp_store_u32(IMAGE + 0x44, FN + 0x70);
  reg(R_A0) = IMAGE;
  reg(R_A1) = 0x200;
  call(POST_LOAD);
  EXPECT_EQ(order, (std::vector<std::string>{"dcache", "icache", "memset", "init", "init"}));
  EXPECT_EQ(psp_load_u32(0x09A5F120), 0u);  // (0, 0) registers nothing
  EXPECT_EQ(psp_load_u32(0x09A5F124), 0xFFFFFFF4u);
  EXPECT_EQ(psp_load_u32(IMAGE + 0x1FC), 0x33333333u);
  EXPECT_EQ(psp_load_u32(IMAGE + 0x200), 0u);
  EXPECT_EQ(psp_load_u32(IMAGE + 0x2FC), 0u);
  EXPECT_EQ(psp_load_u32(IMAGE + 0x300), 0x33333333u);
  order.clear();
  // With nothing to clear and an empty table, the memset and the initialisers are skipped, but
  // both cache calls still happen.
  psp_store_u32(IMAGE + 20, 0);
  psp_store_u32(IMAGE + 28, IMAGE + 0x40);
  reg(R_A0) = IMAGE;
  reg(R_A1) = 0x200;
  call(POST_LOAD);
  EXPECT_EQ(order, (std::vector<std::string>{"dcache", "icache"}));
}

}  // namespace
