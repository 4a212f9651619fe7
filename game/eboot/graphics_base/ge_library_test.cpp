// The GE command library: defaults, shut-down and callbacks; opening lists (padding, the
// enqueue of list 0, the default block, the draw buffer), closing them by their three tails,
// stall updates, cursors and waits; the buffers and their swap; the command writers; the
// switchable states, the scissor and the clear pass. The firmware is faked.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"
#include "game_records/eboot/globals.h"

namespace {

namespace e = game::eboot;

// The address is a multiple of 64 and has bit 30 clear, which makes it a cached address on the
// PSP. Tests that need the uncached view of the same memory add 0x40000000 to it.
constexpr u32 BUF = 0x08A00000;

constexpr u32 NID_SUSPEND = game::imports::sceKernelCpuSuspendIntr::nid;
constexpr u32 NID_RESUME = game::imports::sceKernelCpuResumeIntr::nid;
constexpr u32 NID_ENQUEUE = game::imports::sceGeListEnQueue::nid;
constexpr u32 NID_STALL = game::imports::sceGeListUpdateStallAddr::nid;
constexpr u32 NID_LIST_SYNC = game::imports::sceGeListSync::nid;
constexpr u32 NID_DRAW_SYNC = game::imports::sceGeDrawSync::nid;
constexpr u32 NID_SET_EVENT = game::imports::sceKernelSetEventFlag::nid;
constexpr u32 NID_DELETE_EVENT = game::imports::sceKernelDeleteEventFlag::nid;
constexpr u32 NID_UNSET_CALLBACK = game::imports::sceGeUnsetCallback::nid;
constexpr u32 NID_SET_MODE = game::imports::sceDisplaySetMode::nid;
constexpr u32 NID_SET_FRAME_BUF = game::imports::sceDisplaySetFrameBuf::nid;

// Guest address where fake game functions are installed. The swap test also uses HOOK + 0x10, +
// 0x20 and + 0x30 to tell its hooks apart.
constexpr u32 HOOK = 0x08A40000;

// The list records start 76 bytes into the context and take 252 bytes each, so the five of them
// end at 76 + 5 * 252 = 1336, where the hook words begin. The numbers are literal on purpose of
// comparison: a changed layout constant in the library no longer agrees with them and the tests
// fail.
u32 rec(u32 n) { return GE_LIB_CONTEXT + 76 + 252 * n; }
// The argument is a byte offset, not a field index. Offsets used most are 0 (initialised), 4
// (defaults written), 12 (current index), 24 (firmware id of list 0) and 72 (address of the
// current record, 0 for none).
u32 ctx(u32 off) { return psp_load_u32(GE_LIB_CONTEXT + off); }
u32 bits(f32 x) { return std::bit_cast<u32>(x); }

// Reads n words in a row from guest memory, so that a stretch of a command list can be compared in
// one go. With n = 0 the result is empty and equals an empty expectation.
std::vector<u32> words(u32 at, u32 n) {
  std::vector<u32> out;
  for (u32 i = 0; i < n; ++i) out.push_back(psp_load_u32(at + 4 * i));
  return out;
}

class GeLibraryTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(e::kit_register_module);
    // The interrupt state is an arbitrary token. The resume fake below checks that the same token
    // comes back in a0, so a routine that loses it between suspend and resume fails in whichever
    // test runs it.
    fake_hle(NID_SUSPEND, [] { guest_regs.r[R_V0] = 0x5A; });
    fake_hle(NID_RESUME, [this] {
      EXPECT_EQ(reg(R_A0), 0x5Au);
      // Overwriting v0 here means that a routine must carry its own result across the resume in
      // another register, as ge_lib_list_begin does with v1 and gelib_list_finish with s1.
      guest_regs.r[R_V0] = 0;
    });
    // The game's tables of tails and entries.
    const u32 finish[5] = {0x0890710c, 0x08907220, 0x08907220, 0x089071cc, 0x089071cc};
    // gelib_list_finish jumps through this table by list index: 0 takes the tail with the stall
    // update, 1 and 2 the plain FINISH and END, 3 and 4 the return to a calling list. The entries
    // must be labels that the routine declares as inner entries.
    for (u32 i = 0; i < 5; ++i) psp_store_u32(0x08932fac + 4 * i, finish[i]);
    const u32 sync[5] = {0x08907858, 0x08907874, 0x0890788c, 0x0890786c, 0x0890786c};
    // gelib_sync jumps through this one by selector: 0 waits for all drawing, 1 for list 0, 2 for
    // the second list id, while 3 and 4 answer 0. Selectors from 5 up never reach the table.
    for (u32 i = 0; i < 5; ++i) psp_store_u32(0x08932fc0 + 4 * i, sync[i]);
    const u32 states[22] = {0x08908060, 0x0890807c, 0x08908088, 0x08908120, 0x0890812c, 0x08908138,
                            0x08908144, 0x08908150, 0x0890815c, 0x08908168, 0x08908174, 0x08908180,
                            0x0890818c, 0x08908198, 0x089081a4, 0x089081b0, 0x089081bc, 0x089081c8,
                            0x089081d4, 0x089081e0, 0x089081ec, 0x089081f8};
    // One entry for each state number from 0 to 21. The state test also passes 22 and 25, which
    // lie past the end, and expects no command from them.
    for (u32 i = 0; i < 22; ++i) psp_store_u32(0x08932fd4 + 4 * i, states[i]);
    // The default state block takes both the specular power and the texture scale from this float.
    // 1.0 is 0x3F800000, and shifted right by 8 it shows up as 3F8000 in the expected words.
    psp_store_float(0x08932fa0, 1.0f);
    // Each entry has a bit set above its low nibble, so the expected dither rows come out right
    // only if the library masks the entries to four bits before packing them.
    for (u32 i = 0; i < 16; ++i) psp_store_u32(0x08932f60 + 4 * i, 0x10 + i);  // low nibble i
  }
  // Leaves the initialised word at +0 alone, so a test that opens a list has to set that word
  // itself.
  void defaults() { call(e::gelib_defaults::address); }
  // A current list n whose cursor is at `cursor`.
  void current(u32 n, u32 cursor) {
    // Makes a list current without ge_lib_list_begin, so there is no padding, enqueue or default
    // block in the buffer. Start and cursor are equal, which makes the byte count begin at 0. The
    // link word is not set: a test that pops the list sets it or relies on defaults().
    psp_store_u32(GE_LIB_CONTEXT + 12, n);
    psp_store_u32(GE_LIB_CONTEXT + 72, rec(n));
    psp_store_u32(rec(n) + 4, cursor);
    psp_store_u32(rec(n) + 8, cursor);
  }
  u32 cursor(u32 n = 0) { return psp_load_u32(rec(n) + 8); }
  // Returns v0: 0 on success, otherwise the library's error code or the firmware's negative
  // result.
  u32 begin(u32 n, u32 buffer, u32 size) {
    reg(R_A0) = n;
    reg(R_A1) = buffer;
    reg(R_A2) = size;
    call(e::ge_lib_list_begin::address);
    return reg(R_V0);
  }
  // Returns v0, which is the number of bytes in the list after its closing words, or an error code
  // with bit 31 set.
  u32 finish(u32 value) {
    reg(R_A0) = value;
    call(e::gelib_list_finish::address);
    return reg(R_V0);
  }
};

// Seeds the words that must survive, fills the rest with junk, then checks both groups. The
// library's handlers must be cleared, while the signal count and the event flag id in the same
// callback record must stay.
TEST_F(GeLibraryTest, DefaultsDescribeA480x272DisplayAndFreeRecords) {
  psp_store_u32(GE_LIB_CONTEXT + 0, 1);
  psp_store_u32(GE_LIB_CONTEXT + 20, 0x04000000);
  psp_store_u32(GE_LIB_CONTEXT + 1336, HOOK);
  psp_store_u32(GE_CALLBACKS + 0, HOOK);
  psp_store_u32(GE_CALLBACKS + 4, HOOK);
  psp_store_u32(GE_CALLBACKS + 40, 7);
  psp_store_u32(GE_CALLBACKS + 44, 0x33);
  // The skipped offsets hold the word at 20 seeded above, the two list ids and the callback id.
  // gelib_defaults writes none of them.
  for (u32 off = 4; off < 76; off += 4) {
    if (off != 20 && off != 24 && off != 28 && off != 32) psp_store_u32(GE_LIB_CONTEXT + off, 0xEEEE);
  }
  for (u32 n = 0; n < 5; ++n) {
    for (u32 off = 0; off < 252; off += 4) psp_store_u32(rec(n) + off, 0xEEEE);
  }
  defaults();
  struct Field {
    u32 off, value;
  };
  // The entry at 1336 is the first word after the last record, so its survival shows that the
  // record loop stops after five.
  const Field CONTEXT[] = {{0, 1},   {4, 0},        {8, 0},   {12, 0xFFFFFFFF}, {16, 0}, {20, 0x04000000},
                           {36, 1},  {40, 480},     {44, 0},  {48, 0},          {52, 0}, {56, 0},
                           {60, 480}, {64, 272},    {68, 0},  {72, 0},          {1336, HOOK}};
  for (const Field& f : CONTEXT) EXPECT_EQ(ctx(f.off), f.value) << "context +" << f.off;
  for (u32 n = 0; n < 5; ++n) {
    SCOPED_TRACE(n);
    // The start address at +4 keeps its junk because a list gets it only when opened. The link at
    // +248 is what marks a record as free: ge_lib_list_begin accepts a record only while that word
    // is negative.
    const Field RECORD[] = {{0, 4},    {16, 0},   {148, 100}, {152, 0}, {156, 1}, {160, 480}, {164, 272},
                            {168, 0},  {184, 0},  {188, 0},   {204, 0}, {208, 0}, {212, 0xFFFF}, {216, 0},
                            {220, 1},  {224, 0},  {228, 0},   {244, 0}, {248, 0xFFFFFFFF}, {4, 0xEEEE}};
    for (const Field& f : RECORD) EXPECT_EQ(psp_load_u32(rec(n) + f.off), f.value) << "record +" << f.off;
  }
  EXPECT_EQ(psp_load_u32(GE_CALLBACKS + 0), 0u);
  EXPECT_EQ(psp_load_u32(GE_CALLBACKS + 4), 0u);
  EXPECT_EQ(psp_load_u32(GE_CALLBACKS + 40), 7u);
  EXPECT_EQ(psp_load_u32(GE_CALLBACKS + 44), 0x33u);
}

TEST_F(GeLibraryTest, TermBeforeStartUpChangesNothingAndAfterItDropsTheIds) {
  fake_hle(NID_DELETE_EVENT, [this] {
    EXPECT_EQ(reg(R_A0), 0x44u);
    // A firmware error on purpose: gelib_term ignores it, goes on to unset the callback and still
    // returns 0.
    guest_regs.r[R_V0] = 0x800201A2;
  });
  fake_hle(NID_UNSET_CALLBACK, [this] { EXPECT_EQ(reg(R_A0), 3u); });
  psp_store_u32(GE_CALLBACKS + 44, 0x44);
  psp_store_u32(GE_LIB_CONTEXT + 32, 3);
  psp_store_u32(GE_LIB_CONTEXT + 72, rec(1));
  // The initialised word has not been set yet, so the routine leaves before its first firmware
  // call and the current record at +72 stays as it was.
  call(e::gelib_term::address);
  EXPECT_EQ(reg(R_V0), 0x80000001u);
  EXPECT_EQ(hle_calls(NID_DELETE_EVENT), 0u);
  EXPECT_EQ(ctx(72), rec(1));

  psp_store_u32(GE_LIB_CONTEXT + 0, 1);
  psp_store_u32(GE_LIB_CONTEXT + 12, 1);
  call(e::gelib_term::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(hle_calls(NID_DELETE_EVENT), 1u);
  EXPECT_EQ(hle_calls(NID_UNSET_CALLBACK), 1u);
  EXPECT_EQ(psp_load_u32(GE_CALLBACKS + 44), 0xFFFFFFFFu);
  EXPECT_EQ(ctx(32), 0xFFFFFFFFu);
  EXPECT_EQ(ctx(72), 0u);
  EXPECT_EQ(ctx(0), 0u);
  EXPECT_EQ(ctx(12), 1u);  // the index stays
}

// Runs one signal more than the 16-slot ring holds, so that the wrap shows. The value given back
// to the firmware has to be the event flag call's result, not the handler's.
TEST_F(GeLibraryTest, SignalsRingTheirValueCallTheHandlerAndSetTheFlag) {
  psp_store_u32(GE_CALLBACKS + 44, 0x55);
  fake_hle(NID_SET_EVENT, [this] {
    EXPECT_EQ(reg(R_A0), 0x55u);
    EXPECT_EQ(reg(R_A1), 1u);
    guest_regs.r[R_V0] = 0x1234;
  });
  fake_logged(HOOK, "handler");
  for (u32 k = 0; k < 17; ++k) {
    // The first value has bits above the low 16 to prove the mask. Its slot is overwritten by the
    // signal with k = 16, so the stored value is checked again in a separate call at the end.
    reg(R_A0) = k == 0 ? 0x7FFF0041 : 0x100 + k;
    // a1 holds something other than the list address, so a handler that received a1 instead of a2
    // as its second argument would be noticed.
    reg(R_A1) = GE_CALLBACKS;
    reg(R_A2) = 0x08A00100 + k;
    call(e::gelib_on_signal::address);
    EXPECT_EQ(reg(R_V0), 0x1234u);
    if (k == 0) psp_store_u32(GE_CALLBACKS + 0, HOOK);  // the handler from the second signal on
  }
  EXPECT_EQ(psp_load_u32(GE_CALLBACKS + 40), 17u);
  EXPECT_EQ(psp_load_u16(GE_CALLBACKS + 8 + 2 * 0), 0x110u);  // the seventeenth overwrote slot 0
  EXPECT_EQ(psp_load_u16(GE_CALLBACKS + 8 + 2 * 1), 0x101u);
  EXPECT_EQ(psp_load_u16(GE_CALLBACKS + 8 + 2 * 15), 0x10Fu);
  // Seventeen signals but sixteen handler calls, since the first signal came before the handler
  // was set. Log entry 0 therefore belongs to k = 1.
  ASSERT_EQ(call_log.size(), 16u);
  EXPECT_EQ(call_log[0].arg(0), 0x101u);
  EXPECT_EQ(call_log[0].arg(1), 0x08A00101u);
  EXPECT_EQ(hle_calls(NID_SET_EVENT), 17u);

  // The first value had its high half dropped.
  psp_store_u32(GE_CALLBACKS + 40, 0);
  reg(R_A0) = 0x7FFF0041;
  reg(R_A2) = 0x08A00200;
  call(e::gelib_on_signal::address);
  EXPECT_EQ(psp_load_u16(GE_CALLBACKS + 8), 0x41u);
  EXPECT_EQ(call_log.back().arg(0), 0x41u);
  EXPECT_EQ(call_log.back().arg(1), 0x08A00200u);
}

TEST_F(GeLibraryTest, FinishCallsItsHandlerOnlyWhenSet) {
  reg(R_A0) = 0x12340007;
  reg(R_A2) = 0x08A00300;
  call(e::gelib_on_finish::address);  // no handler: nothing
  u32 got = 0, at = 0;
  fake_fn(HOOK, [&] {
    got = reg(R_A0);
    at = reg(R_A1);
  });
  psp_store_u32(GE_CALLBACKS + 4, HOOK);
  reg(R_A0) = 0x12340007;
  reg(R_A2) = 0x08A00300;
  call(e::gelib_on_finish::address);
  EXPECT_EQ(calls(HOOK), 1u);
  EXPECT_EQ(got, 7u);
  EXPECT_EQ(at, 0x08A00300u);
  // Unlike a signal, a finish leaves the event flag alone.
  EXPECT_EQ(hle_calls(NID_SET_EVENT), 0u);
}

// Follows one list from its claim to its first commands. The buffer starts 16 bytes past a 64-byte
// boundary, so 48 bytes, or 12 zero words, bring the cursor to ...40. The list is enqueued with
// its stall address there, which keeps the GE from running the state words written afterwards.
TEST_F(GeLibraryTest, OpeningListZeroPadsEnqueuesAndWritesTheDefaultsOnce) {
  defaults();
  psp_store_u32(GE_LIB_CONTEXT + 0, 1);
  psp_store_u32(GE_LIB_CONTEXT + 32, 9);
  psp_store_u32(GE_CALLBACKS + 40, 5);
  fake_hle(NID_ENQUEUE, [this] {
    EXPECT_EQ(reg(R_A0), 0x48A00010u);
    EXPECT_EQ(reg(R_A1), 0x48A00040u);
    EXPECT_EQ(reg(R_A2), 9u);
    EXPECT_EQ(reg(R_A3), 0x08932f44u);
    guest_regs.r[R_V0] = 0x77;
  });
  // The library writes through the uncached address 0x48A00010 and the test fills and reads
  // through 0x08A00010, which is the same memory. The junk makes sure that the zeros checked later
  // were really written.
  for (u32 a = 0x08A00010; a < 0x08A00040; a += 4) psp_store_u32(a, 0xEEEEEEEE);
  // The format and display size in the record must be replaced from the context when list 0 opens.
  for (u32 w = 156; w <= 164; w += 4) psp_store_u32(rec(0) + w, 0xEEEEEEEE);
  EXPECT_EQ(begin(0, 0x08A00010, 0x1000), 0u);
  EXPECT_EQ(psp_load_u32(rec(0) + 4), 0x48A00010u);
  EXPECT_EQ(psp_load_u32(rec(0) + 12), 0x1000u);
  // The link is the index that was current before the claim, and here there was none.
  EXPECT_EQ(psp_load_u32(rec(0) + 248), 0xFFFFFFFFu);
  EXPECT_EQ(ctx(12), 0u);
  EXPECT_EQ(ctx(72), rec(0));
  // The id returned by the enqueue is kept in the context, where the stall updates and the wait
  // for list 0 find it.
  EXPECT_EQ(ctx(24), 0x77u);
  EXPECT_EQ(psp_load_u32(GE_CALLBACKS + 40), 0u);
  EXPECT_EQ(ctx(4), 1u);
  for (u32 a = 0x08A00010; a < 0x08A00040; a += 4) EXPECT_EQ(psp_load_u32(a), 0u);
  // Dither rows (matrix entries 0..15), patch division, colour material, specular, scale, then
  // the draw buffer of list 0 (format 1, width 480, offset 0).
  const std::vector<u32> expected = {0xE2003210, 0xE3007654, 0xE400BA98, 0xE500FEDC, 0x36001010, 0x53000007,
                                     0x5B3F8000, 0x483F8000, 0x493F8000, 0xD2000001, 0x9D0001E0, 0x9C000000};
  EXPECT_EQ(words(0x08A00040, 12), expected);
  EXPECT_EQ(cursor(), 0x48A00040u + 4 * 12);
  EXPECT_EQ(psp_load_u32(rec(0) + 156), ctx(36));  // the context's format and display size
  EXPECT_EQ(psp_load_u32(rec(0) + 160), ctx(60));
  EXPECT_EQ(psp_load_u32(rec(0) + 164), ctx(64));

  // A nested list 1 on an uncached buffer: no padding, no enqueue, no defaults again.
  EXPECT_EQ(begin(1, 0x48A10008, 0x200), 0u);
  EXPECT_EQ(psp_load_u32(rec(1) + 4), 0x48A10008u);
  EXPECT_EQ(psp_load_u32(rec(1) + 8), 0x48A10008u);
  // The link now names list 0 as the list to return to. Zero is not negative, so it also marks
  // list 1 as in use.
  EXPECT_EQ(psp_load_u32(rec(1) + 248), 0u);
  EXPECT_EQ(hle_calls(NID_ENQUEUE), 1u);
  // List 1 is in use while its link (0) is not negative.
  EXPECT_EQ(begin(1, 0x48A10008, 0x200), 0x80000021u);
  // The refusal path clears only the pointer to the current record. The index at +12 still names
  // list 1, so the two words no longer agree after a refused open.
  EXPECT_EQ(ctx(72), 0u);
  EXPECT_EQ(ctx(12), 1u);
}

// Lists 3 and 4 differ from the others in how they keep their address: 0x48A00010 & 0x1FFFFFFF
// gives 0x08A00010, with the uncached bit gone.
TEST_F(GeLibraryTest, OpeningListThreeKeepsTheCachedAddressAndRefusalsClearTheRecord) {
  defaults();
  psp_store_u32(GE_LIB_CONTEXT + 72, 0x1234);
  EXPECT_EQ(begin(3, 0x48A00010, 64), 0x80000001u);  // not initialised
  EXPECT_EQ(ctx(72), 0u);
  EXPECT_EQ(hle_calls(NID_SUSPEND), 0u);
  psp_store_u32(GE_LIB_CONTEXT + 0, 1);
  // With this word set the default state block is skipped, so an untouched cursor really means
  // that opening the list wrote nothing.
  psp_store_u32(GE_LIB_CONTEXT + 4, 1);  // defaults already written
  EXPECT_EQ(begin(3, 0x48A00010, 64), 0u);
  EXPECT_EQ(psp_load_u32(rec(3) + 4), 0x08A00010u);
  EXPECT_EQ(cursor(3), 0x08A00010u);  // nothing written
  // The one suspend and resume pair guards the claim. Padding would have needed a second pair,
  // although the buffer is not aligned to 64 bytes.
  EXPECT_EQ(hle_calls(NID_SUSPEND), 1u);
  EXPECT_EQ(hle_calls(NID_RESUME), 1u);
}

// The record is claimed before the firmware is asked, and the failure path does not undo that:
// index and current record stay set, while the list id is not stored.
TEST_F(GeLibraryTest, AFailedEnqueueLeavesListZeroOpen) {
  defaults();
  psp_store_u32(GE_LIB_CONTEXT + 0, 1);
  psp_store_u32(GE_LIB_CONTEXT + 4, 1);
  fake_hle(NID_ENQUEUE, [] { guest_regs.r[R_V0] = 0x80020190; });
  EXPECT_EQ(begin(0, 0x48A00000, 64), 0x80020190u);
  EXPECT_EQ(ctx(12), 0u);
  EXPECT_EQ(ctx(72), rec(0));
  EXPECT_EQ(ctx(24), 0u);
}

// Each case starts with three words in the list and a link to list 2, then checks the closing
// words, the byte count and the pop. The FINISH value is given with extra high bits, of which only
// 0xABCD may reach the command.
TEST_F(GeLibraryTest, FinishTailsEndTheListAndPopToThePreviousOne) {
  defaults();
  psp_store_u32(GE_LIB_CONTEXT + 24, 0x66);
  u32 stall = 0;
  fake_hle(NID_STALL, [&] {
    EXPECT_EQ(reg(R_A0), 0x66u);
    stall = reg(R_A1);
  });
  struct Case {
    // The mode goes into the context word at +16. With 1 a sub-list ends in SIGNAL and END, with
    // another value in a single RET. Lists 0 to 2 do not look at it.
    u32 index, sublist_mode;
    std::vector<u32> end;
  };
  const Case CASES[] = {
      {0, 0, {0x0F00ABCD, 0x0C000000}},
      {1, 0, {0x0F00ABCD, 0x0C000000}},
      {3, 1, {0x0E120000, 0x0C000000}},
      {4, 0, {0x0B000000}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.index);
    current(c.index, BUF + 0x100 * c.index);
    psp_store_u32(rec(c.index) + 8, BUF + 0x100 * c.index + 12);  // three words written
    psp_store_u32(rec(c.index) + 248, 2);
    psp_store_u32(GE_LIB_CONTEXT + 16, c.sublist_mode);
    // The closing words are counted: 12 bytes plus two words give 20, and for the RET of list 4
    // the result is 12 + 4 = 16.
    EXPECT_EQ(finish(0x1234ABCD), 12u + 4 * c.end.size());
    EXPECT_EQ(words(BUF + 0x100 * c.index + 12, static_cast<u32>(c.end.size())), c.end);
    EXPECT_EQ(ctx(12), 2u);
    EXPECT_EQ(ctx(72), rec(2));
    EXPECT_EQ(psp_load_u32(rec(c.index) + 248), 0xFFFFFFFFu);
  }
  EXPECT_EQ(hle_calls(NID_STALL), 1u);
  // The stall address lies after both closing words, 12 + 8 bytes in, so the GE can reach FINISH
  // and END. Moving the update before them would leave the GE stalled short of the end.
  EXPECT_EQ(stall, BUF + 20);

  // The outermost list pops to none.
  current(1, BUF);
  // A negative link means that no list was open before this one, so the pop must clear the current
  // record rather than compute an address from the index.
  psp_store_u32(rec(1) + 248, 0xFFFFFFFF);
  EXPECT_EQ(finish(0), 8u);
  EXPECT_EQ(ctx(12), 0xFFFFFFFFu);
  EXPECT_EQ(ctx(72), 0u);
}

TEST_F(GeLibraryTest, FinishRefusesWithoutAListOrWhileHeldAndKeepsAFailedStallOpen) {
  defaults();
  // After the defaults the index is 0xFFFFFFFF. The range check is unsigned, so that value and the
  // 5 below are refused by the same comparison.
  EXPECT_EQ(finish(0), 0x80000107u);
  psp_store_u32(GE_LIB_CONTEXT + 12, 5);
  EXPECT_EQ(finish(0), 0x80000107u);
  current(1, BUF);
  // The word at +16 is the hold word. It is tested before the first closing word is written, which
  // is why the cursor must not move.
  psp_store_u32(rec(1) + 16, 1);
  EXPECT_EQ(finish(0), 0x80000021u);
  EXPECT_EQ(cursor(1), BUF);
  psp_store_u32(rec(1) + 16, 0);
  current(0, BUF);
  psp_store_u32(rec(0) + 248, 3);
  // The stall update fails after FINISH and END have been written but before the pop. The list
  // therefore stays current with its link to list 3 intact, and its cursor already stands 8 bytes
  // in.
  fake_hle(NID_STALL, [] { guest_regs.r[R_V0] = 0x800201A2; });
  EXPECT_EQ(finish(0), 0x800201A2u);
  EXPECT_EQ(ctx(12), 0u);
  EXPECT_EQ(psp_load_u32(rec(0) + 248), 3u);
  // gelib_list_close is finish(0).
  fake_hle(NID_STALL, [] { guest_regs.r[R_V0] = 0; });
  call(e::gelib_list_close::address);
  EXPECT_EQ(reg(R_V0), 16u);  // the earlier FINISH, END and these two
  EXPECT_EQ(psp_load_u32(BUF + 8), 0x0F000000u);
  EXPECT_EQ(ctx(12), 3u);
}

// Tries list 1, then list 0 while held, and expects 0 without a firmware call both times. The fake
// answers with an error, so a call made by mistake would also show in the result.
TEST_F(GeLibraryTest, StallUpdatesOnlyListZeroWhenNotHeld) {
  defaults();
  fake_hle(NID_STALL, [] { guest_regs.r[R_V0] = 0x800201A2; });
  current(1, BUF);
  call(e::gelib_stall_update::address);
  EXPECT_EQ(reg(R_V0), 0u);
  current(0, BUF);
  psp_store_u32(rec(0) + 16, 1);
  call(e::gelib_stall_update::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(hle_calls(NID_STALL), 0u);
  psp_store_u32(rec(0) + 16, 0);
  call(e::gelib_stall_update::address);
  EXPECT_EQ(reg(R_V0), 0x800201A2u);
  // A result that is not negative is turned into 0, so callers only ever see 0 or an error.
  fake_hle(NID_STALL, [] { guest_regs.r[R_V0] = 5; });
  call(e::gelib_stall_update::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

// Five bytes are rounded up to eight. The two jump words take ...100 to ...107, the block starts
// at ...108 and the GE goes on at ...110. The target is split between the commands: the 8 of 0x48
// lands in bits 16 to 19 of BASE, and the low 24 bits go into the jump.
TEST_F(GeLibraryTest, ReserveJumpsOverTheBlockAndCursorsReportTheRoomLeft) {
  current(0, 0x48A00100);
  reg(R_A0) = 5;
  call(e::gelib_list_reserve::address);
  EXPECT_EQ(reg(R_V0), 0x48A00108u);
  EXPECT_EQ(words(0x48A00100, 2), (std::vector<u32>{0x10080000, 0x08A00110}));
  EXPECT_EQ(cursor(), 0x48A00110u);
  // The room left is the size minus the bytes used. With a size of 0 and 16 bytes used the
  // subtraction wraps to 0xFFFFFFF0, so a caller has to read the value as signed to notice an
  // overrun.
  psp_store_u32(rec(0) + 12, 0);
  reg(R_A0) = 0x08A00800;
  call(e::gelib_list_cursor_get::address);
  EXPECT_EQ(reg(R_V0), 0x48A00110u);
  EXPECT_EQ(psp_load_u32(0x08A00800), 0xFFFFFFF0u);  // 16 - 32: overrun
  // A null pointer asks for the cursor alone, and the store of the room left is skipped.
  reg(R_A0) = 0;
  call(e::gelib_list_cursor_get::address);
  reg(R_A0) = 0x48A00200;
  call(e::gelib_list_cursor_set::address);
  EXPECT_EQ(cursor(), 0x48A00200u);
}

TEST_F(GeLibraryTest, SyncWaitsAsItsTableSays) {
  psp_store_u32(GE_LIB_CONTEXT + 24, 0x21);
  psp_store_u32(GE_LIB_CONTEXT + 28, 0x22);
  std::vector<u32> ids;
  fake_hle(NID_LIST_SYNC, [&] {
    ids.push_back(reg(R_A0));
    // The list waits leave the mode in a1, where the caller put it. The wait for all drawing has
    // no list id and takes the mode in a0 instead.
    EXPECT_EQ(reg(R_A1), 1u);
    guest_regs.r[R_V0] = 0x100;
  });
  fake_hle(NID_DRAW_SYNC, [this] {
    EXPECT_EQ(reg(R_A0), 1u);
    guest_regs.r[R_V0] = 0x200;
  });
  const u32 RESULTS[] = {0x200, 0x100, 0x100, 0, 0, 0, 0};
  // 3 and 4 get their 0 through the table, 7 and 0xFFFFFFFF through the range check, which is
  // unsigned and so catches negative selectors too.
  const u32 SELECTORS[] = {0, 1, 2, 3, 4, 7, 0xFFFFFFFF};
  for (u32 i = 0; i < 7; ++i) {
    reg(R_A0) = SELECTORS[i];
    reg(R_A1) = 1;
    call(e::gelib_sync::address);
    EXPECT_EQ(reg(R_V0), RESULTS[i]) << SELECTORS[i];
  }
  EXPECT_EQ(ids, (std::vector<u32>{0x21, 0x22}));
  EXPECT_EQ(hle_calls(NID_DRAW_SYNC), 1u);
}

// Goes through set-up with the display off, switching on, a new buffer while on and switching off,
// and compares the frame buffer calls at the end. Buffer addresses are passed as offsets, and the
// word at +20 is added to them when they are shown.
TEST_F(GeLibraryTest, DisplaySetUpStoresEverythingAndShowsOnlyWhileOn) {
  defaults();
  psp_store_u32(GE_LIB_CONTEXT + 20, 0x04000000);
  callee_words shown;
  fake_hle(NID_SET_MODE, [this] {
    EXPECT_EQ(reg(R_A0), 0u);
    EXPECT_EQ(reg(R_A1), 480u);
    EXPECT_EQ(reg(R_A2), 272u);
  });
  fake_hle_logged(NID_SET_FRAME_BUF, "", [&] {
    guest_regs.r[R_V0] = 0x31;
  });
  shown.bind(call_log, NID_SET_FRAME_BUF, 4, true);
  std::vector<u32> hook_args;
  fake_fn(HOOK, [&] { hook_args = {reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)}; });
  psp_store_u32(GE_LIB_CONTEXT + 1344, HOOK);
  reg(R_A0) = 3;
  reg(R_A1) = 480;
  reg(R_A2) = 272;
  reg(R_A3) = 0x88000;
  reg(R_T0) = 512;
  call(e::gelib_display_setup::address);
  EXPECT_EQ(reg(R_V0), 0u);  // display off: the display-on word
  EXPECT_EQ(hook_args, (std::vector<u32>{3, 480, 272, 0x88000, 512}));
  EXPECT_EQ(ctx(36), 3u);
  EXPECT_EQ(ctx(40), 512u);
  EXPECT_EQ(ctx(48), 0x88000u);
  // gelib_display_setup changes the context only. The records keep format 1 until
  // gelib_display_set is called further down.
  EXPECT_EQ(psp_load_u32(rec(0) + 156), 1u);  // records untouched
  EXPECT_TRUE(shown.empty());

  // Enabling shows the display buffer; gelib_display_set refreshes the records.
  psp_store_u32(GE_LIB_CONTEXT + 1344, 0);
  reg(R_A0) = 1;
  call(e::gelib_display_enable::address);
  EXPECT_EQ(reg(R_V0), 0u);
  reg(R_A0) = 480;
  reg(R_A1) = 272;
  reg(R_A2) = 0x44000;
  reg(R_A3) = 512;
  // Stale sizes, so that the check after the call proves that each of the five records was
  // refreshed.
  for (u32 n = 0; n < 5; ++n) {
    psp_store_u32(rec(n) + 160, 7);
    psp_store_u32(rec(n) + 164, 8);
  }
  call(e::gelib_display_set::address);
  EXPECT_EQ(reg(R_V0), 0x31u);
  for (u32 n = 0; n < 5; ++n) {
    EXPECT_EQ(psp_load_u32(rec(n) + 156), 3u);
    EXPECT_EQ(psp_load_u32(rec(n) + 160), 480u);
    EXPECT_EQ(psp_load_u32(rec(n) + 164), 272u);
  }
  reg(R_A0) = 0;
  call(e::gelib_display_enable::address);
  // gelib_display_enable returns the state before the call: 0 when the display was switched on
  // above, 1 when it is switched off here.
  EXPECT_EQ(reg(R_V0), 1u);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0], (std::vector<u32>{0x04088000, 512, 3, 1}));
  EXPECT_EQ(shown[1], (std::vector<u32>{0x04044000, 512, 3, 1}));
  // Switching off passes address 0 and width 0 to the firmware, while the format stays 3.
  EXPECT_EQ(shown[2], (std::vector<u32>{0, 0, 3, 1}));
  EXPECT_EQ(ctx(8), 0u);
}

// The first part checks the words written to the list and the record refresh, the second the
// exchange of draw and display addresses, first with the display off and then with it on and hooks
// set.
TEST_F(GeLibraryTest, DrawBufferSetsADepthBufferOnceAndSwapsExchangeTheBuffers) {
  defaults();
  current(0, BUF);
  std::vector<u32> hook_args;
  fake_fn(HOOK, [&] {
    hook_args.push_back(reg(R_A0));
    hook_args.push_back(reg(R_A1));
    hook_args.push_back(reg(R_A2));
  });
  psp_store_u32(GE_LIB_CONTEXT + 1348, HOOK);
  reg(R_A0) = 3;
  reg(R_A1) = 0;
  reg(R_A2) = 512;
  for (u32 n = 0; n < 5; ++n) {
    psp_store_u32(rec(n) + 160, 7);
    psp_store_u32(rec(n) + 164, 8);
  }
  call(e::gelib_draw_buffer_set::address);
  EXPECT_EQ(hook_args, (std::vector<u32>{3, 0, 512}));
  for (u32 n = 0; n < 5; ++n) {  // the records take the context's display size again
    EXPECT_EQ(psp_load_u32(rec(n) + 160), 480u);
    EXPECT_EQ(psp_load_u32(rec(n) + 164), 272u);
  }
  EXPECT_EQ(ctx(52), 0x88000u);  // 272 * 512 * 4
  EXPECT_EQ(ctx(56), 512u);
  EXPECT_EQ(psp_load_u32(rec(2) + 156), 3u);
  reg(R_A0) = 3;
  reg(R_A1) = 0x88000;
  reg(R_A2) = 512;
  call(e::gelib_draw_buffer_set::address);
  EXPECT_EQ(ctx(52), 0x88000u);
  EXPECT_EQ(words(BUF, 6),
            (std::vector<u32>{0xD2000003, 0x9D000200, 0x9C000000, 0xD2000003, 0x9D000200, 0x9C088000}));
  reg(R_A0) = 0x04088000;
  reg(R_A1) = 512;
  call(e::gelib_depth_buffer_set::address);
  // 0x04088000 is split as for the draw buffer: the 4 goes to bits 16 to 19 beside the width
  // 0x200, and the low 24 bits, 0x088000, go into the second word. The context keeps the whole
  // address.
  EXPECT_EQ(words(BUF + 24, 2), (std::vector<u32>{0x9F040200, 0x9E088000}));
  EXPECT_EQ(ctx(52), 0x04088000u);

  // Display off, no hooks: the addresses change places.
  psp_store_u32(GE_LIB_CONTEXT + 1348, 0);
  psp_store_u32(GE_LIB_CONTEXT + 48, 0x44000);
  call(e::gelib_swap_buffers::address);
  // A swap returns the new draw address, which is the display address from before. The former draw
  // address 0x88000 becomes the one on display.
  EXPECT_EQ(reg(R_V0), 0x44000u);
  EXPECT_EQ(ctx(48), 0x88000u);
  EXPECT_EQ(hle_calls(NID_SET_FRAME_BUF), 0u);

  // Display on with all three hooks: before, the switch at once, after, the draw-buffer hook.
  std::vector<u32> order;
  fake_fn(HOOK + 0x10, [&] { order.push_back(1); });
  fake_fn(HOOK + 0x20, [&] { order.push_back(3); });
  fake_fn(HOOK + 0x30, [&] {
    order.push_back(4);
    EXPECT_EQ(reg(R_A1), 0x88000u);
  });
  fake_hle(NID_SET_FRAME_BUF, [&] {
    // Ties the frame buffer call into the same order list, between the hook that runs before the
    // switch and the one that runs after it.
    order.push_back(2);
    EXPECT_EQ(reg(R_A0), 0x04044000u);
    EXPECT_EQ(reg(R_A3), 0u);
  });
  psp_store_u32(GE_LIB_CONTEXT + 20, 0x04000000);
  psp_store_u32(GE_LIB_CONTEXT + 8, 1);
  psp_store_u32(GE_LIB_CONTEXT + 1336, HOOK + 0x10);
  psp_store_u32(GE_LIB_CONTEXT + 1340, HOOK + 0x20);
  psp_store_u32(GE_LIB_CONTEXT + 1348, HOOK + 0x30);
  call(e::gelib_swap_buffers::address);
  EXPECT_EQ(reg(R_V0), 0x88000u);
  EXPECT_EQ(order, (std::vector<u32>{1, 2, 3, 4}));
}

// One call to a command writer: its entry, the integer arguments for a0 to a3 and t0, the float
// arguments and the words it must write. Members left out of an initialiser are zero.
struct WriterCase {
  u32 address;
  u32 a[5];
  f32 f12, f13;
  std::vector<u32> words;
};

TEST_F(GeLibraryTest, WritersPackTheirWords) {
  // Some cases pin rounding. Viewport 481 by 273 gives the same scales as 480 by 272, 240.0 and
  // -136.0, because the halving drops the remainder. Depth range 0 to 65535 gives scale and centre
  // 32767.0, but the reversed range gives scale -32768.0, since halving -65535 rounds downwards. A
  // texture width of 300 is sent as 8, the floor of its logarithm. Offsets are in sixteenths, so
  // 2048 becomes 0x8000.
  const WriterCase CASES[] = {
      {e::gelib_patch_divide_set::address, {16, 8}, 0, 0, {0x36000810}},
      {e::gelib_color_material_set::address, {0xF}, 0, 0, {0x53000007}},
      {e::gelib_specular_power_set::address, {}, 2.0f, 0, {0x5B400000}},
      {e::gelib_tex_scale_set::address, {}, 1.0f, 1.0f, {0x483F8000, 0x493F8000}},
      {e::gelib_viewport_set::address, {2048, 2048, 480, 272}, 0, 0, {0x42437000, 0x43C30800, 0x45450000, 0x46450000}},
      {e::gelib_viewport_set::address, {0, 1, 481, 273}, 0, 0, {0x42437000, 0x43C30800, 0x45000000, 0x463F8000}},
      {e::gelib_offset_set::address, {2048, 1}, 0, 0, {0x4C008000, 0x4D000010}},
      {e::gelib_ambient_set::address, {0x80FF0000}, 0, 0, {0x5CFF0000, 0x5D000080}},
      {e::gelib_material_set::address, {0x40112233}, 0, 0, {0x55112233, 0x58000040, 0x56112233, 0x57112233}},
      {e::gelib_front_face_set::address, {0}, 0, 0, {0x9B000001}},
      {e::gelib_front_face_set::address, {2}, 0, 0, {0x9B000000}},
      {e::gelib_shade_model_set::address, {0}, 0, 0, {0x50000000}},
      {e::gelib_shade_model_set::address, {1}, 0, 0, {0x50000001}},
      {e::gelib_depth_range_set::address, {0, 65535}, 0, 0, {0x4446FFFE, 0x4746FFFE, 0xD6000000, 0xD700FFFF}},
      {e::gelib_depth_range_set::address, {65535, 0}, 0, 0, {0x44C70000, 0x4746FFFE, 0xD6000000, 0xD700FFFF}},
      {e::gelib_tex_mode_set::address, {5, 2, 1, 1}, 0, 0, {0xC2020101, 0xC3000005, 0xCB000000}},
      {e::gelib_tex_filter_set::address, {7, 1}, 0, 0, {0xC6000107}},
      {e::gelib_tex_wrap_set::address, {1, 0}, 0, 0, {0xC7000001}},
      {e::gelib_tex_image_set::address, {1, 300, 64, 512, 0x04154000}, 0, 0,
       {0xA9040200, 0xA1154000, 0xB9000608, 0xCB000000}},
      {e::gelib_clut_mode_set::address, {3, 0, 0xFF, 0}, 0, 0, {0xC500FF03}},
      {e::gelib_clut_mode_set::address, {1, 4, 0x0F, 0x10}, 0, 0, {0xC5100F11}},
      {e::gelib_clut_load::address, {32, 0x09A5B000}, 0, 0, {0xB1090000, 0xB0A5B000, 0xC4000020}},
      {e::gelib_alpha_func_set::address, {6, 0x1FF, 0x3FE}, 0, 0, {0xDBFEFF06}},
      {e::gelib_depth_func_set::address, {4}, 0, 0, {0xDE000004}},
      {e::gelib_blend_set::address, {1, 2, 3, 0xAA112233, 0xBB445566}, 0, 0, {0xDF000132, 0xE0112233, 0xE1445566}},
      {e::gelib_scissor_set::address, {10, 20, 100, 50}, 0, 0, {}},  // scissor off: nothing
  };
  // List 2 is current in each round, so the stall update of list 0 plays no part. The cursor check
  // catches a writer that emits too many words, and it is what tests the scissor case, whose
  // expected list is empty.
  for (const WriterCase& c : CASES) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.address << " " << c.a[0]);
    current(2, BUF);
    for (u32 i = 0; i < 0x40; i += 4) psp_store_u32(BUF + i, 0xEEEEEEEE);
    const int ARGS[5] = {R_A0, R_A1, R_A2, R_A3, R_T0};
    for (u32 i = 0; i < 5; ++i) reg(ARGS[i]) = c.a[i];
    guest_regs.f[12] = c.f12;
    guest_regs.f[13] = c.f13;
    call(c.address);
    EXPECT_EQ(words(BUF, static_cast<u32>(c.words.size())), c.words);
    EXPECT_EQ(cursor(2), BUF + 4 * c.words.size());
  }
  // The texture function is kept for the doubling switch; the depth offset moves the centre.
  current(2, BUF);
  // Word +228 is the doubling switch. It goes into bit 16 of the texture function command, beside
  // function 3 and the second argument in bit 8.
  psp_store_u32(rec(2) + 228, 1);
  reg(R_A0) = 3;
  reg(R_A1) = 1;
  call(e::gelib_tex_func_set::address);
  EXPECT_EQ(psp_load_u32(BUF), 0xC9010103u);
  EXPECT_EQ(psp_load_u32(rec(2) + 232), 3u);
  EXPECT_EQ(psp_load_u32(rec(2) + 236), 1u);
  // An offset of -1 at +224 shifts the centre of the range 0 to 100 from 50 to 49.0. The 7 stored
  // as the near value shows that the call replaces it with 0.
  psp_store_u32(rec(2) + 224, 0xFFFFFFFF);
  psp_store_u32(rec(2) + 216, 7);
  reg(R_A0) = 0;
  reg(R_A1) = 100;
  call(e::gelib_depth_range_set::address);
  EXPECT_EQ(psp_load_u32(BUF + 8), 0x47000000u | (bits(49.0f) >> 8));
  EXPECT_EQ(psp_load_u32(rec(2) + 216), 0u);
  EXPECT_EQ(psp_load_u32(rec(2) + 220), 100u);
  // The material flags one at a time, and none.
  const u32 FLAGS[] = {0, 2, 4};
  // For flag word 0 the junk stays in place because nothing is written. Flag 2 selects command
  // 0x56 and flag 4 command 0x57, both with the same colour.
  const u32 FIRST[] = {0xEEEEEEEE, 0x56000033, 0x57000033};
  for (u32 i = 0; i < 3; ++i) {
    current(2, BUF);
    psp_store_u32(BUF, 0xEEEEEEEE);
    reg(R_A0) = rec(2);
    reg(R_A1) = FLAGS[i];
    reg(R_A2) = 0x33;
    call(e::gelib_list_material::address);
    EXPECT_EQ(psp_load_u32(BUF), FIRST[i]);
    EXPECT_EQ(cursor(2), BUF + (FLAGS[i] == 0 ? 0 : 4));
  }
}

// An indexed draw on list 0 takes six words: vertex type, BASE and address for the indices, BASE
// and address for the vertices, then the primitive. The stall check at BUF + 24 shows that the
// update comes after all six.
TEST_F(GeLibraryTest, DrawArrayWritesWhatItIsGivenThenUpdatesTheStall) {
  defaults();
  psp_store_u32(GE_LIB_CONTEXT + 24, 0x66);
  fake_hle(NID_STALL, [this] {
    EXPECT_EQ(reg(R_A1), BUF + 24);
    guest_regs.r[R_V0] = 0x800201A2;
  });
  current(0, BUF);
  reg(R_A0) = 0xE;  // type & 7 = 6
  reg(R_A1) = 0xFF80011C;
  reg(R_A2) = 4;
  reg(R_A3) = 0x09A00010;
  reg(R_T0) = 0x08B00020;
  call(e::gelib_draw_array::address);
  EXPECT_EQ(reg(R_V0), 0x800201A2u);
  EXPECT_EQ(words(BUF, 6),
            (std::vector<u32>{0x1280011C, 0x10090000, 0x02A00010, 0x10080000, 0x01B00020, 0x04060004}));
  current(1, BUF);
  // With vertex type, index address and vertex address all 0, their commands are left out and only
  // the primitive word remains. List 1 is current, so the stall update makes no firmware call and
  // returns 0.
  reg(R_A0) = 3;
  reg(R_A1) = 0;
  reg(R_A2) = 2;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  call(e::gelib_draw_array::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(words(BUF, 1), (std::vector<u32>{0x04030002}));
  EXPECT_EQ(cursor(1), BUF + 4);
  EXPECT_EQ(hle_calls(NID_STALL), 1u);
}

TEST_F(GeLibraryTest, SwitchableStatesWriteTheirCommandAndKeepTheMask) {
  defaults();
  // The command number for each state. Zero stands for states 2 and 21, which rewrite stored state
  // instead of sending a switch word and have a test of their own.
  const u32 COMMANDS[22] = {0x22, 0x23, 0,    0x24, 0x21, 0x1D, 0x20, 0x1F, 0x1C, 0x1E, 0x17,
                            0x18, 0x19, 0x1A, 0x1B, 0x25, 0x26, 0x27, 0x28, 0x51, 0x38, 0};
  for (u32 n = 0; n < 22; ++n) {
    if (COMMANDS[n] == 0) continue;
    SCOPED_TRACE(n);
    current(0, BUF);
    reg(R_A0) = n;
    call(e::gelib_enable::address);
    EXPECT_EQ(psp_load_u32(BUF), (COMMANDS[n] << 24) | 1);
    EXPECT_EQ(cursor(), BUF + 4);
    reg(R_A0) = n;
    call(e::gelib_disable::address);
    EXPECT_EQ(psp_load_u32(BUF + 4), COMMANDS[n] << 24);
  }
  // Every bit set by an enable in the loop has been cleared again by the matching disable.
  EXPECT_EQ(ctx(68), 0u);
  current(0, BUF);
  // State 25 has no command, yet its bit is still recorded in the mask.
  reg(R_A0) = 25;
  call(e::gelib_enable::address);
  EXPECT_EQ(cursor(), BUF);
  EXPECT_EQ(ctx(68), 1u << 25);
  reg(R_A0) = 4;
  call(e::gelib_enable::address);
  EXPECT_EQ(ctx(68), (1u << 25) | (1u << 4));
  // A value is ORed in whole by the dispatcher.
  reg(R_A0) = rec(0);
  reg(R_A1) = 0;
  reg(R_A2) = 0x30;
  call(e::gelib_state_write::address);
  // The word is at BUF + 4 because enabling state 4 just before wrote the first one.
  EXPECT_EQ(psp_load_u32(BUF + 4), 0x22000030u);
  reg(R_A1) = 22;
  call(e::gelib_state_write::address);
  EXPECT_EQ(cursor(), BUF + 8);
}

TEST_F(GeLibraryTest, ScissorAndDoublingSwitchesRewriteTheirState) {
  defaults();
  current(0, BUF);
  // With the scissor marked as on, switching it off must send the full display area: the last
  // pixel is 479, 271, packed as 271 << 10 | 479 = 0x43DDF.
  psp_store_u32(rec(0) + 168, 1);
  reg(R_A0) = 2;
  call(e::gelib_disable::address);
  EXPECT_EQ(words(BUF, 4), (std::vector<u32>{0xD4000000, 0xD5043DDF, 0x15000000, 0x16043DDF}));
  EXPECT_EQ(psp_load_u32(rec(0) + 168), 0u);
  reg(R_A0) = 10;
  reg(R_A1) = 20;
  reg(R_A2) = 100;
  reg(R_A3) = 50;
  call(e::gelib_scissor_set::address);
  EXPECT_EQ(cursor(), BUF + 16);
  // The rectangle is stored with inclusive edges: 10 + 100 - 1 = 109 and 20 + 50 - 1 = 69. While
  // the scissor is off nothing is sent, so the cursor still stands after the four words of the
  // disable.
  EXPECT_EQ(words(rec(0) + 172, 4), (std::vector<u32>{10, 20, 109, 69}));
  reg(R_A0) = 2;
  call(e::gelib_enable::address);
  // Enabling sends the stored rectangle: 20 << 10 | 10 = 0x500A for the first corner and 69 << 10
  // | 109 = 0x1146D for the last.
  EXPECT_EQ(words(BUF + 16, 4), (std::vector<u32>{0xD400500A, 0xD501146D, 0x15000000, 0x1601146D}));
  EXPECT_EQ(psp_load_u32(rec(0) + 168), 1u);
  current(0, BUF);
  reg(R_A0) = 10;
  reg(R_A1) = 20;
  reg(R_A2) = 100;
  reg(R_A3) = 50;
  call(e::gelib_scissor_set::address);
  EXPECT_EQ(words(BUF, 4), (std::vector<u32>{0xD400500A, 0xD501146D, 0x15000000, 0x1601146D}));

  current(0, BUF);
  // The stored texture function and its second argument let switch 21 send the whole command again
  // with only bit 16 changed.
  psp_store_u32(rec(0) + 232, 2);
  psp_store_u32(rec(0) + 236, 1);
  reg(R_A0) = 21;
  call(e::gelib_enable::address);
  EXPECT_EQ(psp_load_u32(BUF), 0xC9010102u);
  EXPECT_EQ(psp_load_u32(rec(0) + 228), 1u);
  reg(R_A0) = 21;
  call(e::gelib_disable::address);
  EXPECT_EQ(psp_load_u32(BUF + 4), 0xC9000102u);
}

TEST_F(GeLibraryTest, ClearValueSettersFillTheCurrentRecord) {
  defaults();
  current(3, BUF);
  reg(R_A0) = 0x5A;
  call(e::gelib_clear_stencil_set::address);
  reg(R_A0) = 0x1234;
  call(e::gelib_clear_depth_set::address);
  EXPECT_EQ(psp_load_u32(rec(3) + 208), 0x5Au);
  EXPECT_EQ(psp_load_u32(rec(3) + 212), 0x1234u);
  EXPECT_EQ(psp_load_u32(rec(0) + 208), 0u);  // the current record only
}

// A clear reserves its vertices inside the list, jumps over them and draws them as sprites in
// clear mode. Bit 0x10 is set in the flags of all four table cases, which cover the whole area,
// and clear in the last call, which covers the scissor rectangle.
TEST_F(GeLibraryTest, ClearsCoverTheWholeAreaOrTheScissorRectangle) {
  defaults();
  struct Case {
    u32 format, stencil, flags;
    u32 colour, count, strip;
  };
  // The stencil value ends up in the alpha bits as the format allows: format 0 has none, format 1
  // takes one bit, format 2 four bits (5 becomes 0x50) and format 3 all eight.
  const Case CASES[] = {
      {1, 1, 0x17, 0x80000000, 16, 64},
      {0, 1, 0x11, 0x00000000, 16, 64},
      {2, 5, 0x12, 0x50000000, 16, 64},
      {3, 0x7F, 0x10, 0x7F000000, 32, 32},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.format);
    current(0, 0x48A00000);
    psp_store_u32(rec(0) + 156, c.format);
    psp_store_u32(rec(0) + 208, c.stencil);
    psp_store_u32(rec(0) + 212, 0x1234);
    reg(R_A0) = c.flags;
    call(e::gelib_clear::address);
    // The vertices start after the two jump words and take 12 bytes each. Six command words, 24
    // bytes, follow them.
    const u32 end = 0x48A00008 + 12 * c.count;
    EXPECT_EQ(cursor(), end + 24);
    EXPECT_EQ(words(0x48A00000, 2), (std::vector<u32>{0x10080000 | 0, 0x08000000 | (end & 0xFFFFFF)}));
    for (u32 i = 0; i < c.count; ++i) {
      const u32 v = 0x48A00008 + 12 * i;
      EXPECT_EQ(psp_load_u32(v), c.colour);
      // Two vertices make one sprite, a vertical strip. With strips of 64 the x values run 0, 64,
      // 64, 128 and so on to 512, which covers the 480 pixels; the y values alternate between 0
      // and 272.
      EXPECT_EQ(psp_load_u16(v + 4), ((i + 1) / 2) * c.strip);
      EXPECT_EQ(psp_load_u16(v + 6), (i & 1) ? 272u : 0u);
      EXPECT_EQ(psp_load_u16(v + 8), 0x1234u);
    }
    // The low three flag bits move to bits 8 to 10 of the clear mode word, so flags 0x17 give
    // 0xD3000701. The last word of the block, 0xD3000000, ends clear mode again.
    const u32 mode = 0xD3000001 | ((c.flags & 1) << 8) | (((c.flags >> 1) & 1) << 9) | (((c.flags >> 2) & 1) << 10);
    EXPECT_EQ(words(end, 6), (std::vector<u32>{mode, 0x1280011C, 0x10080000, 0x01A00008, 0x04060000 | c.count,
                                               0xD3000000}));
  }
  // The rectangle: one sprite of the scissor rectangle (over the words the cases above left).
  current(0, BUF);
  // 56 bytes is the exact length of this clear: 8 for the jump, 24 for two vertices and 24 for the
  // commands.
  for (u32 i = 0; i < 56; i += 4) psp_store_u32(BUF + i, 0xEEEEEEEE);
  psp_store_u32(rec(0) + 156, 1);
  psp_store_u32(rec(0) + 204, 0x00112233);
  psp_store_u32(rec(0) + 208, 0);
  psp_store_u32(rec(0) + 212, 9);
  for (u32 i = 0; i < 4; ++i) psp_store_u32(rec(0) + 172 + 4 * i, std::vector<u32>{10, 20, 109, 69}[i]);
  reg(R_A0) = 4;
  call(e::gelib_clear::address);
  EXPECT_EQ(cursor(), BUF + 56);
  EXPECT_EQ(words(BUF, 2), (std::vector<u32>{0x10080000, 0x08A00020}));
  EXPECT_EQ(psp_load_u32(BUF + 8), 0x00112233u);
  EXPECT_EQ(psp_load_u16(BUF + 12), 10u);
  EXPECT_EQ(psp_load_u16(BUF + 14), 20u);
  EXPECT_EQ(psp_load_u16(BUF + 16), 9u);
  // The stored edges are inclusive, but a sprite ends before its second corner, so 109 and 69
  // become 110 and 70.
  EXPECT_EQ(psp_load_u16(BUF + 24), 110u);
  EXPECT_EQ(psp_load_u16(BUF + 26), 70u);
  EXPECT_EQ(words(BUF + 32, 6), (std::vector<u32>{0xD3000401, 0x1280011C, 0x10080000, 0x01A00008, 0x04060002,
                                                  0xD3000000}));
}

}  // namespace
