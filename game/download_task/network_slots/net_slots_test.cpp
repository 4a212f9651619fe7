/*
 * Drives the network slots' routines in emulated guest memory, while the firmware calls and some
 * guest functions are replaced by fakes that answer chosen values and mostly write a line to a
 * shared log. A test usually prepares one slot, runs a routine on it, then reads back the step,
 * substep, outcome, detail and countdown and compares the log, so a changed order of calls fails
 * as surely as a wrong result. The fixtures build on one another: the base one covers the table
 * and set-up steps, one child adds request creation, another the worker thread protocol, and a
 * grandchild the response side. Fake answers sit in fixture fields or captured locals, so a test
 * can change them between two passes over the same slot.
 */
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/download_task.h"

#include "game/download_task/network_slots/net_slot_steps.h"
#include "game_records/download_task/dl_net_slot.h"
#include "game_records/download_task/globals.h"

namespace dl = game::download_task;
namespace im = game::imports;

namespace {

// Guest addresses for the strings and buffers the tests plant. URL and BODY_TEXT lie 256 bytes
// apart, so the 21-character URL and its terminator end well before the body text.
constexpr u32 URL = 0x08A00000;
constexpr u32 BODY_TEXT = 0x08A00100;
constexpr u32 RECV_BUFFER = 0x08A10000;
constexpr u32 HEADERS = 0x08A20000;
constexpr u32 LOCK = 0x4000123;
// The three HTTP ids differ from one another so that a log line such as "del connection 22" shows
// which slot field a routine passed on.
constexpr u32 TEMPLATE = 11;
constexpr u32 CONNECTION = 22;
constexpr u32 REQUEST = 33;
constexpr u32 THREAD = 0x4000200;

// Repeats the table arithmetic of the code under test: with 352-byte slots, index 2 lies 704 bytes
// past the table's start.
u32 slot_at(u32 i) { return DL_NET_SLOTS + DL_NET_SLOT_SIZE * i; }
// Writes size + 1 bytes, because the guest routines expect a zero terminator; the target needs
// room for it.
void put_text(u32 at, const std::string& s) {
  for (u32 i = 0; i < s.size(); ++i) psp_store_u8(at + i, static_cast<u8>(s[i]));
  psp_store_u8(at + static_cast<u32>(s.size()), 0);
}
// Reads guest bytes up to the terminator and gives up after 400 characters, so a routine that
// forgot the terminator yields a wrong string and not an endless loop. The strlen fake is built on
// this and shares the limit.
std::string text_at(u32 at) {
  std::string s;
  for (u8 c; (c = static_cast<u8>(psp_load_u8(at + static_cast<u32>(s.size())))) != 0 && s.size() < 400;) s += static_cast<char>(c);
  return s;
}

}  // namespace

// Base fixture: the slot under test, the call log, and helpers that put a slot into a known state
// and run one routine on it. The other fixtures extend its SetUp, so they must call it before
// adding their own fakes.
class NetSlotsTest : public GuestTest {
 protected:
  // Holds the logged calls in order. Tests compare it whole or clear it between passes; a line
  // left from an earlier pass would break the next comparison.
  std::vector<std::string> log;
  // A slot other than the first, so a routine that worked on the table's base and not on its
  // argument would leave this one unchanged.
  u32 slot = slot_at(2);
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(dl::kit_register_module);
    // The fake really fills guest memory, since the tests read cleared fields back afterwards. The
    // logged size tells a whole-table clear (2816) from a single slot (352).
    fake_fn(game::eboot::memset::address, [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
      log.push_back("memset " + std::to_string(reg(R_A2)));
      reg(R_V0) = reg(R_A0);
    });
    fake_fn(game::eboot::strlen::address, [this] { reg(R_V0) = static_cast<u32>(text_at(reg(R_A0)).size()); });
    psp_store_u32(DL_NET_LOCK, LOCK);
    put_text(URL, "http://example.test/a");
    // Seven characters long, which is the body length the POST and sending tests expect from the
    // strlen fake.
    put_text(BODY_TEXT, "k=v&x=1");
  }
  // A firmware call logged with its first arguments, answering v0.
  void hle(u32 nid, const std::string& name, u32 v0, int args = 1) {
    // The name, answer and count are captured by value because the lambda runs long after this
    // helper has returned. The argument registers are numbered consecutively from a0, so args = 3
    // logs a0 to a2 and args = 0 logs the bare name.
    fake_hle(nid, [this, name, v0, args] {
      std::string s = name;
      for (int i = 0; i < args; ++i) s += " " + std::to_string(reg(R_A0 + i));
      log.push_back(s);
      reg(R_V0) = v0;
    });
  }
  // Calls a step routine the way the step machine does, with the slot in a0. The other argument
  // registers hold recognisable junk, so a routine that forgets to load one before a firmware call
  // shows it in the log.
  void step(u32 address) {
    reg(R_A0) = slot;
    reg(R_A1) = 0xBAD00001;  // what a caller leaves in the other argument registers
    reg(R_A2) = 0xBAD00002;
    reg(R_A3) = 0xBAD00003;
    call(address);
  }
  u32 step_of() { return psp_load_u8(slot + DL_NET_SLOT_STEP); }
  u32 outcome() { return psp_load_u8(slot + DL_NET_SLOT_OUTCOME); }
  u32 detail() { return psp_load_u32(slot + DL_NET_SLOT_DETAIL); }
  u32 substep() { return psp_load_u8(slot + DL_NET_SLOT_SUBSTEP); }
  // The countdown is a signed halfword: 0xFFFF must read as -1, because the transfer steps let it
  // fall below zero before they give up.
  s32 countdown() { return static_cast<s16>(psp_load_u16(slot + DL_NET_SLOT_COUNTDOWN)); }
  // Puts the slot at the start of a step with the ids, URL and buffers in place. It resets only
  // the fields written here: the byte counts, total, status, capacity, extra header value,
  // content-kind request and step timer keep what an earlier pass left, so a test that reuses the
  // slot must set those itself.
  void request_slot(u32 method, u32 step_no) {
    psp_store_u32(slot + DL_NET_SLOT_ADDRESS, URL);
    psp_store_u8(slot + DL_NET_SLOT_METHOD, method);
    psp_store_u32(slot + DL_NET_SLOT_BODY, BODY_TEXT);
    psp_store_u32(slot + DL_NET_SLOT_BUFFER, RECV_BUFFER);
    psp_store_u32(slot + DL_NET_SLOT_TEMPLATE_ID, TEMPLATE);
    psp_store_u32(slot + DL_NET_SLOT_CONNECTION_ID, CONNECTION);
    psp_store_u32(slot + DL_NET_SLOT_REQUEST_ID, REQUEST);
    psp_store_u32(slot + DL_NET_SLOT_THREAD_ID, THREAD);
    psp_store_u8(slot + DL_NET_SLOT_STEP, step_no);
    psp_store_u8(slot + DL_NET_SLOT_IN_USE, 1);
    // The abort byte, outcome, detail, substep and countdown are cleared so that a reused slot
    // doesn't carry one case's failure into the next.
    psp_store_u8(slot + DL_NET_SLOT_ABORT, 0);
    psp_store_u8(slot + DL_NET_SLOT_OUTCOME, 0);
    psp_store_u32(slot + DL_NET_SLOT_DETAIL, 0);
    psp_store_u8(slot + DL_NET_SLOT_SUBSTEP, 0);
    psp_store_u16(slot + DL_NET_SLOT_COUNTDOWN, 0);
  }
};

// Checks the start order, in particular that the pool is set up before the HTTP library receives
// its allocation callbacks, and that the slots end up free.
TEST_F(NetSlotsTest, LibraryStartClearsSlotsMakesTheLockAndStartsTheLibraries) {
  // Fills the eight slots with non-zero bytes first, so that the idle check at the end can succeed
  // only if the clear reached every in-use byte.
  for (u32 i = 0; i < 8 * DL_NET_SLOT_SIZE; i += 4) psp_store_u32(DL_NET_SLOTS + i, 0x5A5A5A5A);
  // The last three logged numbers are the initial count 1, the maximum 1 and a null option
  // pointer: the semaphore starts free and admits one holder, which makes it a lock.
  fake_hle(im::sceKernelCreateSema::nid, [this] {
    log.push_back("sema " + std::to_string(reg(R_A0) == DL_NET_LOCK_NAME) + " " +
                  std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " + std::to_string(reg(R_A3)) +
                  " " + std::to_string(reg(R_T0)));
    reg(R_V0) = 0x4000777;
  });
  hle(im::sceSslInit::nid, "ssl", 0);
  hle(im::sceHttpInit::nid, "http", 0);
  fake_fn(dl::dl_net_pool_init::address, [this] { log.push_back("pool"); });
  hle(im::sceHttpSetMallocFunction::nid, "malloc", 0, 3);
  hle(im::sceHttpsInit::nid, "https", 0, 4);
  // The certificate call answers an error code, yet the routine must still return 0, since it
  // reads none of the library results.
  hle(im::sceHttpsLoadDefaultCert::nid, "cert", 0x80000000, 2);
  call(dl::dl_net_lib_init::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"memset 2816", "sema 1 0 1 1 0", "ssl 153600", "http 0", "pool",
                                           "malloc " + std::to_string(dl::dl_net_malloc::address) + " " +
                                               std::to_string(dl::dl_net_free::address) + " " +
                                               std::to_string(dl::dl_net_realloc::address),
                                           "https 0 0 0 0", "cert 0 0"}));
  EXPECT_EQ(psp_load_u32(DL_NET_LOCK), 0x4000777u);
  call(dl::dl_net_slots_idle::address);
  EXPECT_EQ(reg(R_V0), 1u);
}

// The libraries are stopped in the reverse order of their start and the lock goes last. Deleting
// it answers an error here, and the stored id must become 0xFFFFFFFF all the same.
TEST_F(NetSlotsTest, LibraryStopDeletesTheLockAndKeepsTheSlots) {
  hle(im::sceHttpsEnd::nid, "https end", 0, 0);
  hle(im::sceHttpEnd::nid, "http end", 0, 0);
  hle(im::sceSslEnd::nid, "ssl end", 0, 0);
  hle(im::sceKernelDeleteSema::nid, "delete", 0x800201A2);
  // A slot left in use shows that stopping the libraries doesn't touch the table; freeing slots
  // remains the caller's job.
  psp_store_u8(slot_at(5) + DL_NET_SLOT_IN_USE, 1);
  call(dl::dl_net_lib_term::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"https end", "http end", "ssl end", "delete " + std::to_string(LOCK)}));
  EXPECT_EQ(psp_load_u32(DL_NET_LOCK), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u8(slot_at(5) + DL_NET_SLOT_IN_USE), 1u);
}

// Follows one allocation with a count of 3: slots 0 and 1 are passed over, slot 2 is cleared,
// marked, given its handler and numbered 2. A second search then finds nothing.
TEST_F(NetSlotsTest, AllocTakesTheFirstFreeSearchedSlot) {
  psp_store_u8(DL_NET_SLOT_COUNT, 3);
  psp_store_u8(slot_at(0) + DL_NET_SLOT_IN_USE, 1);
  psp_store_u8(slot_at(1) + DL_NET_SLOT_IN_USE, 2);  // finished counts as taken
  // A leftover byte count that must read 0 afterwards, which shows that the slot is wiped before
  // it is handed out.
  psp_store_u32(slot_at(2) + DL_NET_SLOT_DONE_BYTES, 77);
  call(dl::dl_net_slot_any_free::address);
  EXPECT_EQ(reg(R_V0), 1u);
  call(dl::dl_net_slot_alloc::address);
  EXPECT_EQ(reg(R_V0), slot_at(2));
  EXPECT_EQ(psp_load_u32(slot_at(2) + DL_NET_SLOT_DONE_BYTES), 0u);
  EXPECT_EQ(psp_load_u8(slot_at(2) + DL_NET_SLOT_IN_USE), 1u);
  // The handler, the in-use byte and the number have to be written after the wipe, or the memset
  // would erase them again.
  EXPECT_EQ(psp_load_u32(slot_at(2) + DL_NET_SLOT_HANDLER), dl::dl_net_slot_step::address);
  EXPECT_EQ(psp_load_u8(slot_at(2) + DL_NET_SLOT_NUMBER), 2u);
  // every searched slot taken: nothing changes, slot 3 lies beyond the count
  log.clear();
  call(dl::dl_net_slot_any_free::address);
  EXPECT_EQ(reg(R_V0), 0u);
  call(dl::dl_net_slot_alloc::address);
  EXPECT_EQ(reg(R_V0), 0u);
  // The empty log shows that a failed search ends before the memset, so no slot is disturbed.
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u8(slot_at(3) + DL_NET_SLOT_IN_USE), 0u);
}

// The count byte isn't set at first, so this part relies on guest memory starting at zero. With
// nothing to search, both search routines answer 0 although the table is empty, while the idle
// check looks at the eight slots regardless.
TEST_F(NetSlotsTest, CountZeroSearchesNothingButIdleChecksAllEight) {
  call(dl::dl_net_slot_alloc::address);
  EXPECT_EQ(reg(R_V0), 0u);
  call(dl::dl_net_slot_any_free::address);
  EXPECT_EQ(reg(R_V0), 0u);
  call(dl::dl_net_slots_idle::address);
  EXPECT_EQ(reg(R_V0), 1u);
  // Slot 7 is the last one, so a loop that stopped early would miss it. The value 2, a finished
  // transfer, still counts as taken until the slot is freed.
  psp_store_u8(slot_at(7) + DL_NET_SLOT_IN_USE, 2);
  call(dl::dl_net_slots_idle::address);
  EXPECT_EQ(reg(R_V0), 0u);
  psp_store_u8(DL_NET_SLOT_COUNT, 8);
  call(dl::dl_net_slot_alloc::address);
  EXPECT_EQ(reg(R_V0), slot_at(0));
  EXPECT_EQ(psp_load_u8(slot_at(0) + DL_NET_SLOT_NUMBER), 0u);
}

// The in-use byte decides whether anything is cleared: a free slot keeps its byte count of 5 and
// no memset runs, while a finished slot (2) is wiped whole. Both return 0.
TEST_F(NetSlotsTest, FreeClearsOnlyATakenSlot) {
  psp_store_u32(slot + DL_NET_SLOT_DONE_BYTES, 5);
  reg(R_A0) = slot;
  call(dl::dl_net_slot_free::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u32(slot + DL_NET_SLOT_DONE_BYTES), 5u);
  psp_store_u8(slot + DL_NET_SLOT_IN_USE, 2);
  reg(R_A0) = slot;
  call(dl::dl_net_slot_free::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"memset 352"}));
  EXPECT_EQ(psp_load_u8(slot + DL_NET_SLOT_IN_USE), 0u);
  EXPECT_EQ(psp_load_u32(slot + DL_NET_SLOT_DONE_BYTES), 0u);
}

TEST_F(NetSlotsTest, Percentages) {
  // A total of 0 is replaced by 2^24: 8388608 x 100 / 16777216 = 50. Division truncates, so 1 of 3
  // gives 33. The product wraps at 32 bits before the division, and the result isn't limited to
  // 100: the last row gives 705.
  const struct {
    u32 total, done, percent;
  } CASES[] = {{0, 8388608, 50},
               {2000, 1000, 50},
               {0, 0, 0},
               {100, 100, 100},
               {3, 1, 33},
               {0xFFFFFFFF, 0x7FFFFFFF, 0},       // (0x7FFFFFFF * 100) mod 2^32 = 0xFFFFFF9C
               {1000000, 50000000, 705032704 / 1000000}};  // 5,000,000,000 mod 2^32 = 705,032,704
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.done);
    psp_store_u32(slot + DL_NET_SLOT_TOTAL, c.total);
    psp_store_u32(slot + DL_NET_SLOT_DONE_BYTES, c.done);
    reg(R_A0) = slot;
    call(dl::dl_net_slot_percent::address);
    EXPECT_EQ(reg(R_V0), c.percent);
  }
  reg(R_A0) = 0;  // no slot: nothing is read (a read through 0 fails the test as a bad access)
  call(dl::dl_net_slot_percent::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

// Fills the 13 table entries, steps 0 to 12, with addresses 0x100 apart. Step 7 must land on
// 0x09a70700 with a0 still holding the slot, since the routine there takes its argument from the
// jump.
TEST_F(NetSlotsTest, StepJumpsToTheRoutineOfTheStep) {
  for (u32 i = 0; i < 13; ++i) psp_store_u32(DL_NET_STEP_TABLE + 4 * i, 0x09a70000 + 0x100 * i);
  u32 seen = 0;
  fake_fn(0x09a70700, [&] { seen = reg(R_A0); });
  psp_store_u8(slot + DL_NET_SLOT_STEP, 7);
  step(dl::dl_net_slot_step::address);
  EXPECT_EQ(seen, slot);
}

// Walks the success path 7, 8, 9, 10 and then the failure path 11, 12. Both run the same three
// deletes, and both end by setting the in-use byte to 2.
TEST_F(NetSlotsTest, PlainStepsAdvanceCleanUpAndFinish) {
  psp_store_u8(slot + DL_NET_SLOT_STEP, 7);
  step(dl::dl_req_step_advance_a::address);
  EXPECT_EQ(step_of(), 8u);
  step(dl::dl_req_step_advance_b::address);
  EXPECT_EQ(step_of(), 9u);
  request_slot(1, 9);
  // Deleting the request answers an error code; the connection and template must still be deleted
  // and the step must still advance.
  hle(im::sceHttpDeleteRequest::nid, "del request", 0x80000001);
  hle(im::sceHttpDeleteConnection::nid, "del connection", 0);
  hle(im::sceHttpDeleteTemplate::nid, "del template", 0);
  step(dl::dl_req_step_cleanup::address);
  EXPECT_EQ(step_of(), 10u);
  // The order is request, connection, template, the reverse of their creation, because the request
  // was made from the connection and the connection from the template.
  const std::vector<std::string> deletes = {"del request 33", "del connection 22", "del template 11"};
  EXPECT_EQ(log, deletes);
  step(dl::dl_req_step_done::address);
  EXPECT_EQ(psp_load_u8(slot + DL_NET_SLOT_IN_USE), 2u);
  log.clear();
  request_slot(1, 11);
  step(dl::dl_req_step_fail_cleanup::address);
  EXPECT_EQ(step_of(), 12u);
  EXPECT_EQ(log, deletes);
  // After the failing clean-up the slot still counts as running. Only the next pass, step 12,
  // marks it finished, so an observer doesn't see 2 before the deletes are done.
  EXPECT_EQ(psp_load_u8(slot + DL_NET_SLOT_IN_USE), 1u);
  step(dl::dl_req_step_fail_done::address);
  EXPECT_EQ(psp_load_u8(slot + DL_NET_SLOT_IN_USE), 2u);
}

// The lookup's answer decides the path: 3 and 2 go on to step 1 with the flag set to 1 or 0, while
// 1 and 0 fail with outcome 1, detail 1.
TEST_F(NetSlotsTest, SchemeStep) {
  u32 scheme = 3;
  fake_fn(dl::dl_keyword_lookup::address, [&] {
    EXPECT_EQ(reg(R_A0), URL);
    reg(R_V0) = scheme;
  });
  const struct {
    u32 scheme, flag, step, outcome, detail, id;
  } CASES[] = {{3, 1, 1, 0, 0, 0xFFFFFFFF}, {2, 0, 1, 0, 0, 0xFFFFFFFF}, {1, 7, 11, 1, 1, 0}, {0, 7, 11, 1, 1, 0}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.scheme);
    // Clears the whole slot and doesn't use request_slot, so the id fields start at 0 and a write
    // of 0xFFFFFFFF is visible.
    for (u32 i = 0; i < DL_NET_SLOT_SIZE; ++i) psp_store_u8(slot + i, 0);
    psp_store_u32(slot + DL_NET_SLOT_ADDRESS, URL);
    // Marker values for the flag and substep: the failing cases must leave 7 and 5 in place, the
    // passing ones must overwrite both.
    psp_store_u8(slot + DL_NET_SLOT_REQUESTED, 7);
    psp_store_u8(slot + DL_NET_SLOT_SUBSTEP, 5);
    scheme = c.scheme;
    step(dl::dl_req_step_scheme::address);
    EXPECT_EQ(psp_load_u8(slot + DL_NET_SLOT_REQUESTED), c.flag);
    EXPECT_EQ(step_of(), c.step);
    EXPECT_EQ(outcome(), c.outcome);
    EXPECT_EQ(detail(), c.detail);
    EXPECT_EQ(substep(), c.step == 1 ? 0u : 5u);
    // On success the four ids become 0xFFFFFFFF before any object exists; on failure they keep the
    // 0 from the clear.
    for (const u32 f : std::vector<u32>{DL_NET_SLOT_TEMPLATE_ID, DL_NET_SLOT_CONNECTION_ID, DL_NET_SLOT_REQUEST_ID,
                        DL_NET_SLOT_THREAD_ID})
      EXPECT_EQ(psp_load_u32(slot + f), c.id);
  }
}

// Seven step routines share one rule: an abort request seen on entry leads straight to step 11
// with outcome 9, detail 6. For the two transfer steps this holds at substep 0, before a worker is
// created.
TEST_F(NetSlotsTest, AbortBeforeAnySetUpStepMakesNoCall) {
  for (const u32 routine : std::vector<u32>{dl::dl_req_step_scheme::address, dl::dl_req_step_template::address,
                            dl::dl_req_step_connection::address, dl::dl_req_step_request::address,
                            dl::dl_req_step_send::address, dl::dl_req_step_receive::address,
                            dl::dl_req_step_finish::address}) {
    SCOPED_TRACE(routine);
    // The same starting number 3 serves for each routine, because it is the called address and not
    // the step byte that selects the code here.
    request_slot(1, 3);
    psp_store_u8(slot + DL_NET_SLOT_ABORT, 1);
    psp_store_u8(slot + DL_NET_SLOT_OUTCOME, 0);
    step(routine);
    EXPECT_EQ(step_of(), 11u);
    EXPECT_EQ(outcome(), 9u);
    EXPECT_EQ(detail(), 6u);
  }
  EXPECT_TRUE(log.empty());
}

TEST_F(NetSlotsTest, TemplateStep) {
  u32 id = TEMPLATE;
  fake_hle(im::sceHttpCreateTemplate::nid, [&] {
    log.push_back("create " + std::to_string(reg(R_A0) == DL_HTTP_AGENT) + " " + std::to_string(reg(R_A1)) + " " +
                  std::to_string(reg(R_A2)));
    reg(R_V0) = id;
  });
  // The three setters answer 5, and the step must still advance: only the template id decides
  // success.
  hle(im::sceHttpDisableCookie::nid, "cookie", 5);
  hle(im::sceHttpDisableCache::nid, "cache", 5);
  hle(im::sceHttpDisableAuth::nid, "auth", 5);
  request_slot(1, 1);
  step(dl::dl_req_step_template::address);
  EXPECT_EQ(step_of(), 2u);
  EXPECT_EQ(log, (std::vector<std::string>{"create 1 1 1", "cookie 11", "cache 11", "auth 11"}));
  // An id with the top bit set is an error code. It stays in the slot's id field even though the
  // step fails, and step 11 later passes that field to the template delete.
  id = 0x80431001;
  request_slot(1, 1);
  step(dl::dl_req_step_template::address);
  EXPECT_EQ(step_of(), 11u);
  EXPECT_EQ(outcome(), 1u);
  EXPECT_EQ(detail(), 1u);
  EXPECT_EQ(psp_load_u32(slot + DL_NET_SLOT_TEMPLATE_ID), 0x80431001u);
}

// A connection gets the same limit for connecting, sending and receiving: 120,000,000
// microseconds, which is two minutes.
TEST_F(NetSlotsTest, ConnectionStep) {
  u32 id = CONNECTION;
  fake_hle(im::sceHttpCreateConnectionWithURL::nid, [&] {
    log.push_back("connect " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1) == URL) + " " +
                  std::to_string(reg(R_A2)));
    reg(R_V0) = id;
  });
  hle(im::sceHttpSetConnectTimeOut::nid, "connect time", 0, 2);
  hle(im::sceHttpSetSendTimeOut::nid, "send time", 0, 2);
  hle(im::sceHttpSetRecvTimeOut::nid, "recv time", 0, 2);
  request_slot(1, 2);
  step(dl::dl_req_step_connection::address);
  EXPECT_EQ(step_of(), 3u);
  EXPECT_EQ(log, (std::vector<std::string>{"connect 11 1 0", "connect time 22 120000000", "send time 22 120000000",
                                           "recv time 22 120000000"}));
  // One error, 0x80431062, has its own result, outcome 4 with detail 4. Its neighbour 0x80431061
  // and plain -1 take the general 1 and 1, so the match is on the exact code.
  const struct {
    u32 id, outcome, detail;
  } FAILS[] = {{0x80431062, 4, 4}, {0x80431061, 1, 1}, {0xFFFFFFFF, 1, 1}};
  for (const auto& f : FAILS) {
    request_slot(1, 2);
    id = f.id;
    step(dl::dl_req_step_connection::address);
    EXPECT_EQ(step_of(), 11u);
    EXPECT_EQ(outcome(), f.outcome);
    EXPECT_EQ(detail(), f.detail);
    EXPECT_EQ(psp_load_u32(slot + DL_NET_SLOT_CONNECTION_ID), f.id);
  }
}

// Adds the fakes for building a request. The fields below are read when a fake runs, so a test can
// change them after SetUp and between passes.
class NetRequestStepTest : public NetSlotsTest {
 protected:
  u32 request_id = REQUEST;
  u32 header_result = 0;
  u32 failing_header = 0;  // the header name whose addition is refused
  u32 redirect_result = 0;
  void SetUp() override {
    NetSlotsTest::SetUp();
    fake_hle(im::sceHttpCreateRequestWithURL::nid, [this] {
      // The content length is a 64-bit argument in t0 (low word) and t1 (high word); a3 is skipped
      // because such a pair starts at an even register. The log prints it as low:high.
      log.push_back("request " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)) + " " +
                    std::to_string(reg(R_A2) == URL) + " " + std::to_string(reg(R_T0)) + ":" + std::to_string(reg(R_T1)));
      reg(R_V0) = request_id;
    });
    fake_hle(im::sceHttpAddExtraHeader::nid, [this] {
      log.push_back("header " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)) + " " +
                    std::to_string(reg(R_A2)) + " " + std::to_string(reg(R_A3)));
      // Refuses just the header whose name address matches, so one test can fail the body,
      // language or extra header separately while the others are accepted.
      reg(R_V0) = reg(R_A1) == failing_header ? 0x80431001 : header_result;
    });
    fake_hle(im::sceHttpSetRedirectCallback::nid, [this] {
      log.push_back("redirect " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)) + " " +
                    std::to_string(reg(R_A2)));
      reg(R_V0) = redirect_result;
    });
    // Six distinct values, so the logged address reveals the index used: language 3 must give
    // 0x09a9e003. The fake logs the pointer and doesn't read the text behind it.
    for (u32 i = 0; i < 6; ++i) psp_store_u32(DL_HDR_LANGUAGE_VALUES + 4 * i, 0x09a9e000 + i);
    psp_store_u32(DL_TEXT_LANGUAGE, 3);
  }
  std::string lang_header() {
    return "header 33 " + std::to_string(DL_HDR_LANGUAGE_NAME) + " " + std::to_string(0x09a9e003) + " 0";
  }
  // The callback's user argument is the address of the slot's self field, which in turn holds the
  // slot's address. The step must therefore fill that field for the callback to find its slot.
  std::string redirect_line() {
    return "redirect 33 " + std::to_string(dl::dl_req_redirect_cb::address) + " " +
           std::to_string(slot + DL_NET_SLOT_SELF);
  }
};

TEST_F(NetRequestStepTest, GetWithLanguageHeaderAndCallback) {
  request_slot(1, 3);
  step(dl::dl_req_step_request::address);
  EXPECT_EQ(step_of(), 4u);
  EXPECT_EQ(outcome(), 0u);
  EXPECT_EQ(psp_load_u32(slot + DL_NET_SLOT_REQUEST_ID), REQUEST);
  EXPECT_EQ(psp_load_u32(slot + DL_NET_SLOT_SELF), slot);
  // Method 1 becomes request type 0 with a length of 0, followed by the language header and then
  // the callback.
  EXPECT_EQ(log, (std::vector<std::string>{"request 22 0 1 0:0", lang_header(), redirect_line()}));
  // with an extra header value
  log.clear();
  request_slot(1, 3);
  // A non-zero pointer here adds one more header between the language header and the callback.
  // request_slot doesn't clear it, so the first pass relies on the field still being zero.
  psp_store_u32(slot + DL_NET_SLOT_REFERRER, 0x08A00200);
  step(dl::dl_req_step_request::address);
  EXPECT_EQ(step_of(), 4u);
  EXPECT_EQ(log, (std::vector<std::string>{"request 22 0 1 0:0", lang_header(),
                                           "header 33 " + std::to_string(DL_HDR_EXTRA_NAME) + " " +
                                               std::to_string(0x08A00200) + " 0",
                                           redirect_line()}));
}

// Method 2 becomes request type 1. With no upload length set, the body is the slot's text and its
// length comes from strlen (7); a non-zero upload length takes its place and selects the other
// value for the body header.
TEST_F(NetRequestStepTest, PostWithBodyTextOrRawData) {
  request_slot(2, 3);
  step(dl::dl_req_step_request::address);
  EXPECT_EQ(step_of(), 4u);
  const std::string body_header =
      "header 33 " + std::to_string(DL_HDR_BODY_NAME) + " " + std::to_string(DL_HDR_BODY_TEXT_VALUE) + " 0";
  EXPECT_EQ(log, (std::vector<std::string>{"request 22 1 1 7:0", body_header, lang_header(), redirect_line()}));
  log.clear();
  request_slot(2, 3);
  psp_store_u32(DL_UPLOAD_LENGTH, 1234);
  psp_store_u32(slot + DL_NET_SLOT_REQUEST_ID, 0x777);  // the last request's id, replaced
  step(dl::dl_req_step_request::address);
  EXPECT_EQ(psp_load_u32(slot + DL_NET_SLOT_REQUEST_ID), REQUEST);
  EXPECT_EQ(log, (std::vector<std::string>{"request 22 1 1 1234:0",
                                           "header 33 " + std::to_string(DL_HDR_BODY_NAME) + " " +
                                               std::to_string(DL_HDR_BODY_DATA_VALUE) + " 0",
                                           lang_header(), redirect_line()}));
  log.clear();
  request_slot(2, 3);
  psp_store_u32(DL_UPLOAD_LENGTH, 0x80000000);  // sign-extended to 64 bits
  step(dl::dl_req_step_request::address);
  // The low word 0x80000000 prints as 2147483648 and the high word 0xFFFFFFFF as 4294967295: the
  // 32-bit length is widened as a signed number.
  EXPECT_EQ(log[0], "request 22 1 1 2147483648:4294967295");
}

TEST_F(NetRequestStepTest, Failures) {
  // the method test comes before the abort request
  for (const u32 method : {0u, 3u, 0xFFu}) {
    // Methods other than 1 and 2 give outcome 3, detail 1 although an abort is pending too. An
    // abort checked first would have given 9 and 6.
    request_slot(method, 3);
    psp_store_u8(slot + DL_NET_SLOT_ABORT, 1);
    step(dl::dl_req_step_request::address);
    EXPECT_EQ(step_of(), 11u);
    EXPECT_EQ(outcome(), 3u);
    EXPECT_EQ(detail(), 1u);
  }
  EXPECT_TRUE(log.empty());
  // a refused body header fails before the request id is looked at
  request_id = 0x80431001;
  // Both the request id and the header are bad now. Outcome 3, not 1, shows which of the two is
  // judged first.
  failing_header = DL_HDR_BODY_NAME;
  request_slot(2, 3);
  step(dl::dl_req_step_request::address);
  EXPECT_EQ(outcome(), 3u);
  EXPECT_EQ(detail(), 1u);
  // no request
  failing_header = 0;
  for (const u32 method : {1u, 2u}) {
    request_slot(method, 3);
    step(dl::dl_req_step_request::address);
    EXPECT_EQ(step_of(), 11u);
    EXPECT_EQ(outcome(), 1u);
    EXPECT_EQ(detail(), 1u);
    EXPECT_EQ(psp_load_u32(slot + DL_NET_SLOT_REQUEST_ID), 0x80431001u);
  }
  // The id is made valid again; otherwise the bad id would end the step before the later headers
  // and the callback were reached.
  request_id = REQUEST;
  for (const u32 refused : std::vector<u32>{DL_HDR_LANGUAGE_NAME, DL_HDR_EXTRA_NAME}) {
    failing_header = refused;
    request_slot(1, 3);
    psp_store_u32(slot + DL_NET_SLOT_REFERRER, 0x08A00200);
    psp_store_u8(slot + DL_NET_SLOT_OUTCOME, 0);
    step(dl::dl_req_step_request::address);
    EXPECT_EQ(step_of(), 11u);
    EXPECT_EQ(outcome(), 3u);
  }
  failing_header = 0;
  // A refused redirect callback fails the step like a refused header, with outcome 3 and detail 1.
  redirect_result = 0x80000000;
  request_slot(1, 3);
  psp_store_u8(slot + DL_NET_SLOT_OUTCOME, 0);
  step(dl::dl_req_step_request::address);
  EXPECT_EQ(step_of(), 11u);
  EXPECT_EQ(outcome(), 3u);
  EXPECT_EQ(detail(), 1u);
}

// Two redirects in a row: the first location is resolved against the request's URL, the second
// against the address the first one left in the slot. When resolving fails, the fallback text is
// stored as the final address.
TEST_F(NetSlotsTest, RedirectResolvesAgainstTheLastUrl) {
  u32 build_result = 1;
  std::vector<u32> bases;
  // Copies at most 255 characters and then adds the terminator, so the destination needs 256
  // bytes.
  fake_fn(dl::dl_strcpy255::address, [&] {
    const std::string s = text_at(reg(R_A1)).substr(0, 255);
    put_text(reg(R_A0), s);
    reg(R_V0) = reg(R_A0);
  });
  // The real routine is replaced by one that records the base address it was given and rewrites
  // the location in place. Answering 0 stands for a location that can't be resolved.
  fake_fn(dl::dl_url_resolve::address, [&] {
    bases.push_back(reg(R_A0));
    put_text(reg(R_A1), "http://resolved/" + text_at(reg(R_A1)));
    reg(R_V0) = build_result != 0 ? reg(R_A1) : 0;
  });
  put_text(DL_REDIRECT_FALLBACK_URL, "fallback");
  put_text(0x08A00300, "next.html");
  request_slot(1, 4);
  psp_store_u32(slot + DL_NET_SLOT_SELF, slot);
  // The firmware passes the new location in a3 and the user argument in t0. The callback's return
  // value 0 is checked as well.
  reg(R_A3) = 0x08A00300;
  reg(R_T0) = slot + DL_NET_SLOT_SELF;
  call(dl::dl_req_redirect_cb::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(text_at(slot + DL_NET_SLOT_FINAL_ADDRESS), "http://resolved/next.html");
  build_result = 0;
  reg(R_A3) = 0x08A00300;
  reg(R_T0) = slot + DL_NET_SLOT_SELF;
  call(dl::dl_req_redirect_cb::address);
  EXPECT_EQ(text_at(slot + DL_NET_SLOT_FINAL_ADDRESS), "fallback");
  // Compares the base addresses, not the texts: a chain of redirects has to follow the latest
  // address for relative locations to come out right.
  EXPECT_EQ(bases, (std::vector<u32>{URL, slot + DL_NET_SLOT_FINAL_ADDRESS}));
}

// The worker protocol of the two transfer steps, through firmware fakes.
class NetTransferTest : public NetSlotsTest {
 protected:
  // Answers of the thread create and start calls; the tests set them to 0 or an error code to make
  // the worker fail at either point.
  u32 create_result = THREAD;
  u32 start_result = 0;
  std::vector<u32> statuses;  // exit statuses answered in turn (the last one repeats)
  // The network error that the psp error query writes through its pointer argument. It separates
  // causes that share one HTTP error code.
  u32 psp_error = 0;
  void SetUp() override {
    NetSlotsTest::SetUp();
    // Logged in order: name, entry, priority, stack size, attributes and option. The steps ask for
    // priority 32 and a stack of 11264 bytes, which is 11 KiB.
    fake_hle(im::sceKernelCreateThread::nid, [this] {
      log.push_back("create " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)) + " " +
                    std::to_string(reg(R_A2)) + " " + std::to_string(reg(R_A3)) + " " + std::to_string(reg(R_T0)) +
                    " " + std::to_string(reg(R_T1)));
      reg(R_V0) = create_result;
    });
    // The worker's argument is a 4-byte block holding the slot's address. The block is read during
    // the call, as the kernel copies it for the new thread, and the log shows 1 when it names the
    // right slot.
    fake_hle(im::sceKernelStartThread::nid, [this] {
      log.push_back("start " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)) + " " +
                    std::to_string(psp_load_u32(reg(R_A2)) == slot));
      reg(R_V0) = start_result;
    });
    hle(im::sceKernelDelayThread::nid, "delay", 0);
    // Takes answers from the front and keeps the last one, so a single running status serves any
    // number of passes; an empty list means ended with 0. Polls aren't logged: the delay before
    // each one is what appears in the log.
    fake_hle(im::sceKernelGetThreadExitStatus::nid, [this] {
      EXPECT_EQ(reg(R_A0), THREAD);
      reg(R_V0) = statuses.empty() ? 0 : statuses.front();
      if (statuses.size() > 1) statuses.erase(statuses.begin());
    });
    hle(im::sceKernelDeleteThread::nid, "delete", 0);
    hle(im::sceHttpAbortRequest::nid, "abort", 0);
    fake_hle(im::sceHttpGetNetworkPspError::nid, [this] {
      psp_store_u32(reg(R_A1), psp_error);
      log.push_back("psp error");
      reg(R_V0) = 0;
    });
    fake_hle(im::sceHttpsGetSslError::nid, [this] {
      // The query writes two separate results, so the two output pointers must not be the same
      // address.
      EXPECT_NE(reg(R_A1), reg(R_A2));
      log.push_back("ssl error");
      reg(R_V0) = 0;
    });
  }
  // Puts the slot in the middle of a transfer step without a first pass. Only the low 16 bits of
  // the count are stored, so -5 becomes 0xFFFB and reads back as -5.
  void set_substep(u32 s, s32 count) {
    psp_store_u8(slot + DL_NET_SLOT_SUBSTEP, s);
    psp_store_u16(slot + DL_NET_SLOT_COUNTDOWN, static_cast<u32>(count));
  }
};

// Follows the send step through its substeps: start the worker (0 to 1), poll it (1), notice its
// end (1 to 2), and only in the following pass move on to step 5.
TEST_F(NetTransferTest, SendStepRunsTheWorkerToTheEnd) {
  request_slot(2, 4);
  step(dl::dl_req_step_send::address);
  EXPECT_EQ(log, (std::vector<std::string>{"create " + std::to_string(DL_SEND_THREAD_NAME) + " " +
                                               std::to_string(dl::dl_net_thread::address) + " 32 11264 0 0",
                                           "start " + std::to_string(THREAD) + " 4 1"}));
  EXPECT_EQ(psp_load_u32(slot + DL_NET_SLOT_THREAD_ID), THREAD);
  EXPECT_EQ(substep(), 1u);
  // The countdown is counted in passes, not in time units: the first pass sets 7200 and each poll
  // that finds the worker running takes one off.
  EXPECT_EQ(countdown(), 7200);
  // a pass while the worker runs: the countdown goes down, the substep stays
  log.clear();
  statuses = {0x800201A4};
  step(dl::dl_req_step_send::address);
  EXPECT_EQ(log, (std::vector<std::string>{"delay 2000"}));
  EXPECT_EQ(substep(), 1u);
  EXPECT_EQ(countdown(), 7199);
  // 0x800201A4 and 0x800201A2 are negative but both mean that the worker hasn't ended, so the step
  // keeps polling and doesn't fail.
  statuses = {0x800201A2};
  step(dl::dl_req_step_send::address);
  EXPECT_EQ(countdown(), 7198);
  // the worker ended with status 0: deleted; the next pass advances
  log.clear();
  statuses = {0};
  step(dl::dl_req_step_send::address);
  EXPECT_EQ(log, (std::vector<std::string>{"delay 2000", "delete " + std::to_string(THREAD)}));
  EXPECT_EQ(substep(), 2u);
  EXPECT_EQ(countdown(), 0);
  // Non-zero timer and countdown are planted because the hand-over must clear both; the next step
  // would otherwise start with this step's leftovers.
  psp_store_u16(slot + DL_NET_SLOT_STEP_TIMER, 9);
  psp_store_u16(slot + DL_NET_SLOT_COUNTDOWN, 9);
  step(dl::dl_req_step_send::address);
  EXPECT_EQ(step_of(), 5u);
  EXPECT_EQ(substep(), 0u);
  EXPECT_EQ(countdown(), 0);
  EXPECT_EQ(psp_load_u16(slot + DL_NET_SLOT_STEP_TIMER), 0u);
  EXPECT_EQ(outcome(), 0u);
}

TEST_F(NetTransferTest, UnknownSubstepsDoNothing) {
  // Values just beside the known substeps 0, 1, 2, 10 and 11, plus the largest byte. Neither
  // transfer step may change the slot or make a call for them.
  for (const u32 s : {3u, 9u, 12u, 255u}) {
    request_slot(1, 4);
    set_substep(s, 5);
    step(dl::dl_req_step_send::address);
    request_slot(1, 5);
    set_substep(s, 5);
    step(dl::dl_req_step_receive::address);
    EXPECT_EQ(substep(), s);
    EXPECT_EQ(countdown(), 5);
  }
  EXPECT_TRUE(log.empty());
}

TEST_F(NetTransferTest, AbortWhileRunningThenEnd) {
  request_slot(1, 4);
  set_substep(1, 100);
  psp_store_u8(slot + DL_NET_SLOT_ABORT, 1);
  step(dl::dl_req_step_send::address);
  // The abort pass only asks the firmware to stop and moves to substep 10. It doesn't poll, so the
  // worker's end is picked up by a later pass.
  EXPECT_EQ(log, (std::vector<std::string>{"abort 33"}));
  EXPECT_EQ(substep(), 10u);
  EXPECT_EQ(countdown(), 0);
  // the worker ended cleanly after all: the step still succeeds
  statuses = {0};
  step(dl::dl_req_step_send::address);
  EXPECT_EQ(substep(), 2u);
  // ended with an error: aborted
  request_slot(1, 4);
  psp_store_u8(slot + DL_NET_SLOT_ABORT, 1);
  set_substep(10, 0);
  // The worker exits with its error negated: 0x80431063 becomes 0x7FBCEF9D, a positive number.
  // That keeps it apart from the negative codes with which the status call itself reports a
  // failure.
  statuses = {static_cast<u32>(-static_cast<s32>(0x80431063u))};
  step(dl::dl_req_step_send::address);
  EXPECT_EQ(step_of(), 11u);
  // After a requested abort the outcome is 9 with detail 6 whatever the worker's error was; the
  // same code without the abort would be classified as a network failure.
  EXPECT_EQ(outcome(), 9u);
  EXPECT_EQ(detail(), 6u);
}

TEST_F(NetTransferTest, CountdownRunsOutAndAbortsOnce) {
  request_slot(1, 4);
  set_substep(1, 0);
  statuses = {0x800201A4};
  step(dl::dl_req_step_send::address);  // 0 -> -1: not yet
  EXPECT_EQ(substep(), 1u);
  EXPECT_EQ(countdown(), -1);
  log.clear();
  // The pass that finds the countdown already negative aborts the request, moves to substep 11 and
  // resets the countdown to 0.
  step(dl::dl_req_step_send::address);
  EXPECT_EQ(log, (std::vector<std::string>{"abort 33"}));
  EXPECT_EQ(substep(), 11u);
  EXPECT_EQ(countdown(), 0);
  // end checks repeat without limit until the worker ends
  log.clear();
  // More passes at substep 11 poll again but don't repeat the abort. The worker must really have
  // ended before the slot can go on to clean-up, since it still uses the request.
  for (int i = 0; i < 3; ++i) step(dl::dl_req_step_send::address);
  EXPECT_EQ(log, (std::vector<std::string>{"delay 2000", "delay 2000", "delay 2000"}));
  EXPECT_EQ(substep(), 11u);
  // After a timeout the worker's error is classified as usual, here to 4 and 3, unlike the fixed
  // result after an abort.
  statuses = {static_cast<u32>(-static_cast<s32>(0x80431068u))};
  step(dl::dl_req_step_send::address);
  EXPECT_EQ(step_of(), 11u);
  EXPECT_EQ(outcome(), 4u);
  EXPECT_EQ(detail(), 3u);
}

TEST_F(NetTransferTest, NegativeExitStatusFailsWithoutDeleting) {
  request_slot(1, 4);
  set_substep(1, 10);
  // A negative status other than the two running codes means the poll itself failed. The step ends
  // with outcome 8, and the thread isn't deleted.
  statuses = {0x80020197};
  step(dl::dl_req_step_send::address);
  EXPECT_EQ(step_of(), 11u);
  EXPECT_EQ(outcome(), 8u);
  EXPECT_EQ(detail(), 1u);
  EXPECT_EQ(log, (std::vector<std::string>{"delay 2000"}));
}

TEST_F(NetTransferTest, WorkerErrorsAreClassifiedPerStep) {
  // Each row gives one worker error and its result per step. 0x80431063 is split further by the
  // queried network error, and 0x80431075 triggers the SSL query. For sending, 0x80410401 to
  // 0x804104FF give 4 and 4, while 0x80410400 and 0x80410500 just outside fall to the general 5
  // and 2; receiving gives 6 and 3 for all of these.
  const struct {
    u32 error, psp, send_outcome, send_detail, recv_outcome, recv_detail;
    const char* extra;
  } CASES[] = {
      {0x80431063, 0x80010004, 4, 3, 6, 3, "psp error"}, {0x80431063, 0x80010005, 4, 2, 7, 2, "psp error"},
      {0x80431068, 0, 4, 3, 6, 3, nullptr},             {0x80431075, 0, 5, 5, 7, 5, "ssl error"},
      {0x80410401, 0, 4, 4, 6, 3, nullptr},             {0x804104FF, 0, 4, 4, 6, 3, nullptr},
      {0x80410400, 0, 5, 2, 6, 3, nullptr},             {0x80410500, 0, 5, 2, 6, 3, nullptr},
      {0x80000005, 0, 5, 2, 6, 3, nullptr},
  };
  for (const auto& c : CASES) {
    for (const bool send : {true, false}) {
      SCOPED_TRACE(std::to_string(c.error) + (send ? " send" : " receive"));
      request_slot(1, send ? 4 : 5);
      set_substep(11, 0);
      psp_store_u8(slot + DL_NET_SLOT_OUTCOME, 0);
      psp_error = c.psp;
      statuses = {static_cast<u32>(-static_cast<s32>(c.error))};
      log.clear();
      step(send ? static_cast<u32>(dl::dl_req_step_send::address) : static_cast<u32>(dl::dl_req_step_receive::address));
      EXPECT_EQ(step_of(), 11u);
      EXPECT_EQ(substep(), 0u);
      EXPECT_EQ(outcome(), send ? c.send_outcome : c.recv_outcome);
      EXPECT_EQ(detail(), send ? c.send_detail : c.recv_detail);
      // The thread is deleted before the error is looked into, and a row without an extra call
      // must not query anything.
      std::vector<std::string> want = {"delay 2000", "delete " + std::to_string(THREAD)};
      if (c.extra != nullptr) want.push_back(c.extra);
      EXPECT_EQ(log, want);
    }
  }
}

// Runs the sending worker's own code. Method 1 sends no body even with an upload length of 50;
// method 2 sends the slot's text, or the upload buffer when that length isn't 0.
TEST_F(NetTransferTest, SendingWorkerSendsByMethod) {
  std::vector<std::string> sends;
  u32 send_result = 0;
  fake_hle(im::sceHttpSendRequest::nid, [&] {
    sends.push_back(std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)));
    reg(R_V0) = send_result;
  });
  fake_hle(im::sceKernelGetThreadId::nid, [] { guest_regs.r[R_V0] = 0x4000321; });
  hle(im::sceNetFreeThreadinfo::nid, "free info", 0);
  u32 exit_status = 1;
  // Exiting a thread doesn't return to its caller, so the fake has to end the run itself. The
  // status starts at 1, so a 0 afterwards shows that the exit was reached.
  fake_hle(im::sceKernelExitThread::nid, [&] {
    exit_status = reg(R_A0);
    end_run();
  });
  // Recreates what a started thread receives: a0 holds the argument size 4 and a1 points to a
  // block near the stack top that contains the slot's address.
  const u32 block = GuestTest::STACK_TOP - 0x100;
  const auto run = [&](u32 method, u32 upload) {
    request_slot(method, 4);
    psp_store_u32(DL_UPLOAD_LENGTH, upload);
    psp_store_u32(block, slot);
    reg(R_A0) = 4;
    reg(R_A1) = block;
    call_as_thread_start(dl::dl_net_thread::address);
  };
  run(1, 50);
  run(2, 0);
  run(2, 50);
  EXPECT_EQ(sends, (std::vector<std::string>{"33 0 0", "33 " + std::to_string(BODY_TEXT) + " 7",
                                             "33 " + std::to_string(DL_UPLOAD_BODY) + " 50"}));
  EXPECT_EQ(exit_status, 0u);
  send_result = 0x80431063;
  run(1, 0);
  EXPECT_EQ(exit_status, static_cast<u32>(-static_cast<s32>(0x80431063u)));
  // The thread's network bookkeeping is released on the error path too, with the worker's own
  // thread id.
  EXPECT_EQ(log.back(), "free info " + std::to_string(0x4000321));
}

// Adds the response side: status code, content length, header block and the lock, plus a small
// table of content kinds for the header scan.
class NetReceiveTest : public NetTransferTest {
 protected:
  u32 status_result = 0;
  u32 status_code = 200;
  u32 length_result = 0;
  u32 all_header_result = 0;
  std::string headers;
  void SetUp() override {
    NetTransferTest::SetUp();
    fake_hle(im::sceHttpGetStatusCode::nid, [this] {
      psp_store_u32(reg(R_A1), status_code);
      reg(R_V0) = status_result;
    });
    // The length is written as 64 bits with a high word of 1. The tests expect a total of 5000, so
    // the slot keeps the low word only.
    fake_hle(im::sceHttpGetContentLength::nid, [this] {
      psp_store_u32(reg(R_A1), 5000);
      psp_store_u32(reg(R_A1) + 4, 1);
      reg(R_V0) = length_result;
    });
    // Hands out a pointer to the header block and its size through a1 and a2. Without headers the
    // pointer is 0, which the scan must cope with.
    fake_hle(im::sceHttpGetAllHeader::nid, [this] {
      put_text(HEADERS, headers);
      psp_store_u32(reg(R_A1), headers.empty() ? 0 : HEADERS);
      psp_store_u32(reg(R_A2), static_cast<u32>(headers.size()));
      log.push_back("all headers");
      reg(R_V0) = all_header_result;
    });
    fake_fn(game::eboot::strncasecmp::address, [this] {
      u32 r = 0;
      for (u32 i = 0; i < reg(R_A2); ++i) {
        const u32 a = static_cast<u32>(tolower(static_cast<int>(psp_load_u8(reg(R_A0) + i))));
        const u32 b = static_cast<u32>(tolower(static_cast<int>(psp_load_u8(reg(R_A1) + i))));
        if (a != b) {
          r = a - b;
          break;
        }
        // Reached only when both bytes are equal, so a zero here means that both strings ended
        // together and count as equal.
        if (a == 0) break;
      }
      reg(R_V0) = r;
    });
    hle(im::sceKernelWaitSema::nid, "wait", 0, 3);
    hle(im::sceKernelSignalSema::nid, "signal", 0, 2);
    // header name "Type: " and three kinds
    put_text(DL_CONTENT_HEADER_RECORD, "Type: ");
    // The header record holds the name in 16 bytes and its length after it; "Type: " has 6
    // characters.
    psp_store_u32(DL_CONTENT_HEADER_RECORD + 16, 6);
    const char* names[] = {"text/a", "text/bb", "img"};
    // A kind record is 24 bytes: the name, its length at +16 and its value at +20. The values
    // 0x101, 0x202 and 0x303 have different low bytes, since the slot stores the kind in one byte.
    for (u32 i = 0; i < 3; ++i) {
      put_text(DL_CONTENT_KINDS + 24 * i, names[i]);
      psp_store_u32(DL_CONTENT_KINDS + 24 * i + 16, static_cast<u32>(std::string(names[i]).size()));
      psp_store_u32(DL_CONTENT_KINDS + 24 * i + 20, 0x101 * (i + 1));
    }
  }
  u32 kind() { return psp_load_u8(slot + DL_NET_SLOT_ENCODING); }
};

TEST_F(NetReceiveTest, WorkerThatCannotStartFails) {
  for (const u32 routine : std::vector<u32>{dl::dl_req_step_send::address, dl::dl_req_step_receive::address}) {
    for (const bool created : {false, true}) {
      SCOPED_TRACE(created);
      // Two ways to fail: an id of 0 from the create call, or a valid thread whose start is
      // refused. Both steps must report outcome 2, detail 1 and leave the substep at 0.
      create_result = created ? THREAD : 0;
      start_result = created ? 0x80020190 : 0;
      log.clear();
      request_slot(1, routine == dl::dl_req_step_send::address ? 4 : 5);
      step(routine);
      EXPECT_EQ(step_of(), 11u);
      EXPECT_EQ(outcome(), 2u);
      EXPECT_EQ(detail(), 1u);
      EXPECT_EQ(substep(), 0u);
      for (const auto& l : log) EXPECT_EQ(l.find("delete"), std::string::npos);
    }
  }
}

TEST_F(NetReceiveTest, FirstPassReadsStatusLengthAndStartsTheReader) {
  request_slot(1, 5);
  step(dl::dl_req_step_receive::address);
  EXPECT_EQ(psp_load_u32(slot + DL_NET_SLOT_STATUS), 0u);  // 200 is kept as 0
  EXPECT_EQ(psp_load_u32(slot + DL_NET_SLOT_TOTAL), 5000u);
  EXPECT_EQ(log, (std::vector<std::string>{"create " + std::to_string(DL_RECV_THREAD_NAME) + " " +
                                               std::to_string(dl::dl_net_thread_b::address) + " 32 11264 0 0",
                                           "start " + std::to_string(THREAD) + " 4 1"}));
  EXPECT_EQ(substep(), 1u);
  EXPECT_EQ(countdown(), 7200);
  // 404 is kept; a length that cannot be read is 0
  request_slot(1, 5);
  // An old total must not survive: when the length can't be read the field becomes 0, which the
  // percentage routine takes as unknown.
  psp_store_u32(slot + DL_NET_SLOT_TOTAL, 9);
  status_code = 404;
  length_result = 0x80431001;
  step(dl::dl_req_step_receive::address);
  EXPECT_EQ(psp_load_u32(slot + DL_NET_SLOT_STATUS), 404u);
  EXPECT_EQ(psp_load_u32(slot + DL_NET_SLOT_TOTAL), 0u);
  // no status
  request_slot(1, 5);
  // Without a status code the step fails with 2 and 1, before the status or length could matter.
  status_result = 0x80431001;
  step(dl::dl_req_step_receive::address);
  EXPECT_EQ(step_of(), 11u);
  EXPECT_EQ(outcome(), 2u);
  EXPECT_EQ(detail(), 1u);
}

TEST_F(NetReceiveTest, ContentKindFromTheHeaders) {
  // With the name "Type: ", the first row matches "TEXT/BB" without regard to case and stores 2,
  // the low byte of 0x202. In the second, "zzz" matches no kind, so the scan goes on to the next
  // occurrence and finds "img", 3. Cases without a match must store 0.
  const struct {
    const char* headers;
    u32 result;
    u32 kind;
  } CASES[] = {
      {"X: 1\r\ntype: TEXT/BB; c\r\n", 0, 2},  // letter case ignored; the value's low byte
      {"Type: zzz\r\nType: img\r\n", 0, 3},  // a later occurrence still matches
      {"Type: text/a", 0, 1},  // the kind may run to the block's end
      {"Type: ", 0, 0},                                  // not longer than the name: not scanned
      {"Type: text/a", 5, 0},                            // the block cannot be read
      {"", 0, 0},                                        // no block
      {"Other: img", 0, 0},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.headers);
    request_slot(1, 5);
    psp_store_u8(slot + DL_NET_SLOT_TEXT, 1);
    // A marker that is not a valid kind, so a case expecting 0 proves that the step wrote it and
    // didn't just leave the field alone.
    psp_store_u8(slot + DL_NET_SLOT_ENCODING, 0x77);
    headers = c.headers;
    all_header_result = c.result;
    step(dl::dl_req_step_receive::address);
    EXPECT_EQ(kind(), c.kind);
    EXPECT_EQ(substep(), 1u);
  }
  log.clear();
  request_slot(1, 5);
  psp_store_u8(slot + DL_NET_SLOT_TEXT, 0);
  psp_store_u8(slot + DL_NET_SLOT_ENCODING, 0x77);
  step(dl::dl_req_step_receive::address);
  EXPECT_EQ(kind(), 0x77u);  // no recognition asked: untouched
  for (const auto& l : log) EXPECT_NE(l, "all headers");
}

// A reader that makes progress gets its time back. The byte count is read under the lock, because
// the worker thread changes it while this step runs.
TEST_F(NetReceiveTest, ProgressRenewsTheCountdown) {
  request_slot(1, 5);
  set_substep(1, 100);
  psp_store_u32(slot + DL_NET_SLOT_DONE_BYTES, 10);
  statuses = {0x800201A4};
  step(dl::dl_req_step_receive::address);
  EXPECT_EQ(log, (std::vector<std::string>{"wait " + std::to_string(LOCK) + " 1 0", "signal " + std::to_string(LOCK) + " 1",
                                           "delay 2000"}));
  // The count rose from 0 to 10, so the countdown is set to 3600, and the same pass takes one off.
  // The old value of 100 is lost.
  EXPECT_EQ(countdown(), 3599);
  EXPECT_EQ(psp_load_u32(slot + DL_NET_SLOT_SEEN_BYTES), 10u);
  step(dl::dl_req_step_receive::address);  // no new bytes
  EXPECT_EQ(countdown(), 3598);
  // stalled to -1, then the abort
  set_substep(1, 0);
  step(dl::dl_req_step_receive::address);
  EXPECT_EQ(substep(), 1u);
  log.clear();
  step(dl::dl_req_step_receive::address);
  EXPECT_EQ(substep(), 11u);
  EXPECT_EQ(log.back(), "abort 33");
  // progress even with a countdown run out gives it back
  set_substep(1, static_cast<s32>(-5));
  // One more byte, 11 against the 10 seen before, is enough. The renewal comes before the test for
  // a negative countdown, so the pass doesn't abort although it started at -5.
  psp_store_u32(slot + DL_NET_SLOT_DONE_BYTES, 11);
  step(dl::dl_req_step_receive::address);
  EXPECT_EQ(substep(), 1u);
  EXPECT_EQ(countdown(), 3599);
}

TEST_F(NetReceiveTest, EndedReaderAdvancesThenStepSixGoesToCleanUp) {
  request_slot(1, 5);
  set_substep(1, 50);
  statuses = {0};
  step(dl::dl_req_step_receive::address);
  EXPECT_EQ(substep(), 2u);
  psp_store_u16(slot + DL_NET_SLOT_STEP_TIMER, 4);
  psp_store_u16(slot + DL_NET_SLOT_COUNTDOWN, 4);
  step(dl::dl_req_step_receive::address);
  EXPECT_EQ(step_of(), 6u);
  EXPECT_EQ(substep(), 0u);
  EXPECT_EQ(countdown(), 0);
  EXPECT_EQ(psp_load_u16(slot + DL_NET_SLOT_STEP_TIMER), 0u);
  step(dl::dl_req_step_finish::address);
  // Step 6 goes directly to the clean-up at 9, so steps 7 and 8 aren't visited on this path.
  EXPECT_EQ(step_of(), 9u);
  EXPECT_EQ(outcome(), 0u);
}

TEST_F(NetReceiveTest, ReadingWorkerFillsTheBuffer) {
  std::string body;
  u32 read_error = 0;
  std::vector<u32> asked;
  // Serves the planted body in pieces and records the size asked for each time; an exhausted body
  // answers 0, which is how the worker learns that the response has ended.
  fake_hle(im::sceHttpReadData::nid, [&] {
    asked.push_back(reg(R_A2));
    if (read_error != 0) {
      reg(R_V0) = read_error;
      return;
    }
    const u32 n = std::min<u32>(reg(R_A2), static_cast<u32>(body.size()));
    for (u32 i = 0; i < n; ++i) psp_store_u8(reg(R_A1) + i, static_cast<u8>(body[i]));
    body.erase(0, n);
    reg(R_V0) = n;
  });
  fake_hle(im::sceKernelGetThreadId::nid, [] { guest_regs.r[R_V0] = 0x4000321; });
  hle(im::sceNetFreeThreadinfo::nid, "free info", 0);
  u32 exit_status = 1;
  fake_hle(im::sceKernelExitThread::nid, [&] {
    exit_status = reg(R_A0);
    end_run();
  });
  const u32 block = GuestTest::STACK_TOP - 0x100;
  // The counts, status and capacity are set here because request_slot leaves them alone. 0xEEEE
  // and the 'Z' bytes are markers that show whether the worker wrote the received size and the
  // terminator.
  const auto run = [&](u32 capacity, const std::string& b, u32 status) {
    request_slot(1, 5);
    psp_store_u32(slot + DL_NET_SLOT_CAPACITY, capacity);
    psp_store_u32(slot + DL_NET_SLOT_STATUS, status);
    psp_store_u32(slot + DL_NET_SLOT_DONE_BYTES, 0);
    psp_store_u32(slot + DL_NET_SLOT_RECEIVED, 0xEEEE);
    for (u32 i = 0; i < 3000; ++i) psp_store_u8(RECV_BUFFER + i, 'Z');
    body = b;
    asked.clear();
    psp_store_u32(block, slot);
    reg(R_A0) = 4;
    reg(R_A1) = block;
    call_as_thread_start(dl::dl_net_thread_b::address);
  };
  run(4096, std::string(2500, 'a'), 0);
  EXPECT_EQ(asked, (std::vector<u32>{1024, 1024, 1024, 1024}));  // 1024, 1024, 452, then 0
  EXPECT_EQ(psp_load_u32(slot + DL_NET_SLOT_RECEIVED), 2500u);
  EXPECT_EQ(psp_load_u32(slot + DL_NET_SLOT_DONE_BYTES), 2500u);
  // The terminator follows the last received byte, so one byte of the capacity is reserved and
  // text can be used as a string.
  EXPECT_EQ(psp_load_u8(RECV_BUFFER + 2500), 0u);
  EXPECT_EQ(exit_status, 0u);
  // a body of exactly capacity - 1 bytes ends without a last empty read
  run(11, "0123456789", 0);
  // Capacity 11 leaves 10 bytes for data, so the request size is cut from 1024 to 10. Once these
  // are filled the worker stops without asking again.
  EXPECT_EQ(asked, (std::vector<u32>{10}));
  EXPECT_EQ(text_at(RECV_BUFFER), "0123456789");
  // capacities 1 and 0 store nothing
  for (const u32 capacity : {1u, 0u}) {
    run(capacity, "abc", 0);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(psp_load_u32(slot + DL_NET_SLOT_RECEIVED), 0u);
    EXPECT_EQ(psp_load_u8(RECV_BUFFER), 0u);
  }
  // a status other than 200: read but not counted
  run(100, "xyz", 404);
  EXPECT_EQ(psp_load_u32(slot + DL_NET_SLOT_RECEIVED), 3u);
  // The body of an error response is stored and its size reported, but the progress count stays 0,
  // so the percentage doesn't move for it.
  EXPECT_EQ(psp_load_u32(slot + DL_NET_SLOT_DONE_BYTES), 0u);
  // a read error ends the worker at once
  read_error = 0x80431063;
  run(100, "xyz", 0);
  EXPECT_EQ(exit_status, static_cast<u32>(-static_cast<s32>(0x80431063u)));
  // On a read error the worker leaves without writing the received size or a terminator, so both
  // markers are still there. Its exit status, the negated error, is what the step gets to see.
  EXPECT_EQ(psp_load_u32(slot + DL_NET_SLOT_RECEIVED), 0xEEEEu);
  EXPECT_EQ(psp_load_u8(RECV_BUFFER), 'Z');
}
