// The layer's context: set-up from a configuration, the error recorders and queries, the send
// check, the clock and the entry points with their guards; neighbours are logged fakes.
#include <cmath>
#include <cstring>

#include "game/eboot/adhoc_layer/adhoc_test_fixture.h"

namespace {

namespace eb = game::eboot;

// Scratch guest addresses for the tests' own inputs and outputs. STAMP holds a 64-bit time in two
// words and RECORD takes two words, so each needs eight bytes; the eight-queue loop writes from
// BASE, well clear of the others.
constexpr u32 CFG = 0x08B00000;
constexpr u32 CLOCK = 0x08B01000;
constexpr u32 STAMP = 0x08B01008;
constexpr u32 RECORD = 0x08B01010;
constexpr u32 BASE = 0x08B10000;
// Register and frame-offset pairs for the 32-byte frame of net_layer_init. They go to enter_at
// together with the size 32, because a run that starts in the middle of the function skips its
// prologue while its epilogue still reloads these registers. The list must match that frame.
const std::vector<std::pair<int, u32>> SAVES = {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}};

class LayerContextTest : public AdhocTest {
 protected:
  // Fills the configuration with values that can be recognised after copying. The 64 address bytes
  // run from 0x40 to 0x7F without a repeat, so the first and last byte of each 16-byte address
  // tell which slot it came from: slot 2 starts with 0x60 and ends with 0x6F.
  void init_config(u32 count) {
    psp_store_u8(CFG + NET_LAYER_CONFIG_MODE, 1);
    psp_store_u8(CFG + NET_LAYER_CONFIG_SLOT_COUNT, count);
    psp_store_u8(CFG + NET_LAYER_CONFIG_OWN_SLOT, 2);
    for (u32 i = 0; i < 4 * 16; ++i) psp_store_u8(CFG + NET_LAYER_CONFIG_ADDRESSES + i, 0x40 + i);
    psp_store_float(CFG + NET_LAYER_CONFIG_SEND_INTERVAL, 0.05f);
    psp_store_u32(CFG + NET_LAYER_CONFIG_BYTE_BUDGET, 1000);
    psp_store_float(CFG + NET_LAYER_CONFIG_RECEIPT_TIMEOUT, 20.0f);
    // The fraction is deliberate: the context keeps this limit as an integer, so 15.9 tells
    // truncation (15) from rounding (16).
    psp_store_float(CFG + NET_LAYER_CONFIG_STALL_LIMIT, 15.9f);
    psp_store_float(CFG + NET_LAYER_CONFIG_ROUND_TIMEOUT, 60.0f);
    for (u32 k = 0; k < 6; ++k) psp_store_u32(CFG + NET_LAYER_CONFIG_FUNCTIONS + 4 * k, 0xDEAD0100 + k);
  }
  void run_init() {
    u32 state = 0x1234;
    // The lambda owns its copy of state, so each run_init starts the same sequence again and a
    // test can predict the draws. The mask keeps results within 0 to 0x7FFF.
    fake_fn(eb::rand::address, [state]() mutable {
      state = state * 3 + 1;
      guest_regs.r[R_V0] = state & 0x7FFF;
    });
    reg(R_A0) = CFG;
    run(eb::net_layer_init::address);
  }
};

// Asks for seven slots and expects four, then follows each configured value to its place in the
// context. The queue checks cover the slot queues, the fixed queues and the datagram queue that
// set-up prepares at the end.
TEST_F(LayerContextTest, InitClampsToFourSlotsAndCopiesTheConfiguration) {
  // The 0x77 filler makes the later zero checks meaningful: a field that set-up neither cleared
  // nor wrote would still read 0x77 instead of passing by luck on blank memory.
  for (u32 i = 0; i < NET_LAYER_CONTEXT_SIZE; ++i) psp_store_u8(NET_LAYER_CONTEXT + i, 0x77);
  for (u32 i = 0; i < 96; ++i) psp_store_u8(NET_CONTROL_SEND_QUEUE + i, 0x77);
  init_config(7);
  run_init();
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_SLOT_STATES + i), 1u);
  EXPECT_EQ(psp_load_u32(NET_DGRAM_SEND_QUEUE + NET_BYTE_QUEUE_CAPACITY), 8192u);  // the datagram buffers last
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_ACTIVE), 1u);
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_MODE), 1u);
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_SLOT_COUNT), 4u);
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_OWN_SLOT), 2u);
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_LINK_STATE), 0u);
  for (u32 i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // All ones, or -1, stands for no open socket. Shutdown writes the same value back after it
    // closes a slot.
    EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_STREAM_SOCKETS + 4 * i), 0xFFFFFFFFu);
    // The top bit is forced on, so an epoch of a used slot is never zero. The first draw is 0x1234
    // * 3 + 1 = 0x369D, whose low seven bits are 0x1D, giving 0x9D for slot 0.
    EXPECT_GE(ctx8(NET_LAYER_CONTEXT_EPOCHS + i), 0x80u);
    EXPECT_EQ(psp_load_u16(NET_LAYER_CONTEXT + NET_LAYER_CONTEXT_SEQUENCES + 2 * i), 0u);
    EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_ADDRESSES + 16 * i), 0x40 + 16 * i);
    EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_ADDRESSES + 16 * i + 15), 0x40 + 16 * i + 15);
    // The slot buffers lie back to back, 255 bytes each, so slot 3's queue must point 765 bytes
    // into the shared block. A wrong stride would make neighbouring slots overwrite each other.
    const u32 q = NET_SLOT_STREAM_QUEUES + NET_BYTE_QUEUE_SIZE * i;
    EXPECT_EQ(psp_load_u32(q + NET_BYTE_QUEUE_USED), 0u);
    EXPECT_EQ(psp_load_u32(q + NET_BYTE_QUEUE_CAPACITY), 255u);
    EXPECT_EQ(psp_load_u32(q + NET_BYTE_QUEUE_BUFFER), NET_SLOT_STREAM_BUFFERS + 255 * i);
  }
  // Epoch bytes follow the generator: (v | 0x80) & 0xFF.
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_EPOCHS), ((0x1234 * 3 + 1) & 0x7F) | 0x80);
  // The fixed queues exist once for the whole layer, whatever the slot count, and each has its own
  // buffer and capacity.
  const struct {
    u32 queue, capacity, buffer;
  } QUEUES[] = {{NET_KIND2_RECV_QUEUE, 32768, NET_KIND2_RECV_BUFFER},
                {NET_DATA_SEND_QUEUE, 8192, NET_DATA_SEND_BUFFER},
                {NET_GENERAL_RECV_QUEUE, 2048, NET_GENERAL_RECV_BUFFER},
                {NET_CONTROL_SEND_QUEUE, 2048, NET_CONTROL_SEND_BUFFER}};
  for (const auto& q : QUEUES) {
    SCOPED_TRACE(q.queue);
    EXPECT_EQ(psp_load_u32(q.queue + NET_BYTE_QUEUE_USED), 0u);
    EXPECT_EQ(psp_load_u32(q.queue + NET_BYTE_QUEUE_CAPACITY), q.capacity);
    EXPECT_EQ(psp_load_u32(q.queue + NET_BYTE_QUEUE_BUFFER), q.buffer);
  }
  EXPECT_EQ(ctxf(NET_LAYER_CONTEXT_SEND_INTERVAL), 0.05f);
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_BYTE_BUDGET), 1000u);
  EXPECT_EQ(ctxf(NET_LAYER_CONTEXT_RECEIPT_TIMEOUT), 20.0f);
  EXPECT_EQ(ctxf(NET_LAYER_CONTEXT_ROUND_TIMEOUT), 60.0f);
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_STALL_LIMIT), 15u);  // 15.9 truncated
  // Six consecutive function words are copied in order, starting at the message function. Only the
  // copy is checked; the values are never called here.
  for (u32 k = 0; k < 6; ++k) EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_MESSAGE_FN + 4 * k), 0xDEAD0100 + k);
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_FATAL_ERROR), 0u);  // the rest cleared
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_THIRD_ERROR), 0u);
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_CLOCK_STAMP), 0u);
}

TEST_F(LayerContextTest, InitWithFewSlotsLeavesTheOthersEmpty) {
  // Zero slots is accepted as it stands: the layer still becomes active, with no slot set up. One
  // and three leave a tail of unused slots to inspect.
  for (u32 count : {0u, 1u, 3u}) {
    SCOPED_TRACE(count);
    // Refilled on each pass, since the previous count has already left valid-looking values
    // behind. The 48 bytes below cover the four 12-byte slot queue records.
    for (u32 i = 0; i < NET_LAYER_CONTEXT_SIZE; ++i) psp_store_u8(NET_LAYER_CONTEXT + i, 0x77);
    for (u32 i = 0; i < 48; ++i) psp_store_u8(NET_SLOT_STREAM_QUEUES + i, 0x77);
    init_config(count);
    // Must follow init_config, which stores 15.9 in the same field.
    psp_store_float(CFG + NET_LAYER_CONFIG_STALL_LIMIT, -0.5f);
    call_log.clear();
    run_init();
    EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_SLOT_STATES + 3), 0u);  // cleared, and never a joined slot
    EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_ACTIVE), 1u);
    EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_SLOT_COUNT), count);
    EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_STALL_LIMIT), 0u);  // -0.5 truncated toward zero
    for (u32 i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      // Decides each expectation for the slot. With a count of 3, slots 0 to 2 get a socket word
      // of -1, a buffer, an address, an epoch and state 1, while slot 3 reads zero throughout. An
      // unused slot's socket word is therefore 0 and not the -1 of a slot without a socket, so
      // code walking the sockets has to stop at the slot count.
      const bool used = i < count;
      EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_STREAM_SOCKETS + 4 * i), used ? 0xFFFFFFFFu : 0u);
      EXPECT_EQ(psp_load_u32(NET_SLOT_STREAM_QUEUES + 12 * i + NET_BYTE_QUEUE_BUFFER),
                used ? NET_SLOT_STREAM_BUFFERS + 255 * i : 0u);
      EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_ADDRESSES + 16 * i), used ? 0x40 + 16 * i : 0u);
      EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_EPOCHS + i) >= 0x80, used);
      EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_SLOT_STATES + i), used ? 1u : 0u);
    }
  }
}

TEST_F(LayerContextTest, InitResumesAtTheQueueLoopHeads) {
  // Entered at the one-by-one loop with slot 2 of 3 next: only queue 2 is set, then the fixed
  // queues and the rest of set-up.
  init_config(3);
  // A constant draw of 1 makes the epoch predictable: 1 | 0x80 = 0x81.
  fake_fn(eb::rand::address, [] { guest_regs.r[R_V0] = 1; });
  // Supplies the live registers at this loop head: S0 the configuration, S1 the slot count, S3 the
  // context and A1 the next slot index. The code before the entry point, which would have set
  // them, does not run.
  enter_at(0x088a9ac0, 32, SAVES, [] {
    guest_regs.r[R_S0] = CFG;
    guest_regs.r[R_S1] = 3;
    guest_regs.r[R_S3] = NET_LAYER_CONTEXT;
    guest_regs.r[R_A1] = 2;
  });
  // Queue 1 keeps its blank buffer pointer because the loop began at index 2. Had it started
  // earlier, this word would be the buffer block plus 255.
  EXPECT_EQ(psp_load_u32(NET_SLOT_STREAM_QUEUES + 12 * 1 + NET_BYTE_QUEUE_BUFFER), 0u);
  EXPECT_EQ(psp_load_u32(NET_SLOT_STREAM_QUEUES + 12 * 2 + NET_BYTE_QUEUE_BUFFER), NET_SLOT_STREAM_BUFFERS + 510);
  EXPECT_EQ(psp_load_u32(NET_CONTROL_SEND_QUEUE + NET_BYTE_QUEUE_CAPACITY), 2048u);
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_EPOCHS + 2), 0x81u);
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_SLOT_COUNT), 3u);
  // The datagram receive record is among the last things set, so its capacity shows that the run
  // carried on from the loop to the end of set-up.
  EXPECT_EQ(psp_load_u32(NET_DGRAM_RECV_RECORD + NET_BYTE_QUEUE_CAPACITY), 255u);
}

TEST_F(LayerContextTest, InitEightPerPassLoopFillsEightQueues) {
  // The unrolled loop is only reached for more than eight slots, which set-up never passes;
  // entered directly it fills eight records per pass.
  init_config(4);
  fake_fn(eb::rand::address, [] { guest_regs.r[R_V0] = 0; });
  // A3 and A2 point the loop at scratch records and a scratch buffer base instead of the real slot
  // queues, so what is found there can only come from this loop. V1 carries the capacity stored in
  // each record.
  enter_at(0x088a9a50, 32, SAVES, [] {
    guest_regs.r[R_S0] = CFG;
    guest_regs.r[R_S1] = 0;
    guest_regs.r[R_S3] = NET_LAYER_CONTEXT;
    guest_regs.r[R_A3] = BASE;
    guest_regs.r[R_A2] = 0x08B20000;
    guest_regs.r[R_V1] = 255;
    guest_regs.r[R_A1] = 0;
    guest_regs.r[R_A0] = 1;
  });
  for (u32 k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(psp_load_u32(BASE + 12 * k + 4), 255u);
    EXPECT_EQ(psp_load_u32(BASE + 12 * k + 8), 0x08B20000 + 255 * k);
  }
  // The ninth record stays blank, which shows that exactly one pass ran.
  EXPECT_EQ(psp_load_u32(BASE + 12 * 8 + 4), 0u);
}

// Both recorders return the negated code and share one detail word, so the later call replaces the
// earlier detail. Their codes go to separate words: the noted 2 is still there after the fatal 3.
TEST_F(LayerContextTest, ErrorRecordersStoreCodeAndDetail) {
  // The first word of a queue is its used count, so these stores make three queues look filled.
  // The different amounts show which of them a recorder emptied.
  psp_store_u32(NET_KIND2_RECV_QUEUE, 50);
  psp_store_u32(NET_GENERAL_RECV_QUEUE, 60);
  psp_store_u32(NET_CONTROL_SEND_QUEUE, 70);
  reg(R_A0) = NET_LAYER_CONTEXT;
  reg(R_A1) = 2;
  reg(R_A2) = 9000;
  run(eb::net_error_note::address);
  EXPECT_EQ(reg(R_V0), static_cast<u32>(-2));
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_NOTED_ERROR), 2u);
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_ERROR_DETAIL), 9000u);
  EXPECT_EQ(psp_load_u32(NET_KIND2_RECV_QUEUE), 50u);  // note keeps the queues
  reg(R_A0) = NET_LAYER_CONTEXT;
  reg(R_A1) = 3;
  reg(R_A2) = 0xFFFFFFF0;
  run(eb::net_error_fatal::address);
  EXPECT_EQ(reg(R_V0), static_cast<u32>(-3));
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_FATAL_ERROR), 3u);
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_NOTED_ERROR), 2u);
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_ERROR_DETAIL), 0xFFFFFFF0u);
  // A fatal error discards what was received but not yet processed, by zeroing the used counts of
  // both receive queues. Control messages waiting to be sent are kept.
  EXPECT_EQ(psp_load_u32(NET_KIND2_RECV_QUEUE), 0u);
  EXPECT_EQ(psp_load_u32(NET_GENERAL_RECV_QUEUE), 0u);
  EXPECT_EQ(psp_load_u32(NET_CONTROL_SEND_QUEUE), 70u);
}

// The lookup takes the first nonzero word in the order fatal, noted, third. Only when all three
// are zero does it look at the own slot, where state 6 yields code 7. So {0, 5, 6, 6} gives 5, {0,
// 0, 0, 6} gives 7 and {0, 0, 0, 5} gives 0.
TEST_F(LayerContextTest, ErrorGetReportsTheFirstWordThenAClosedOwnSlot) {
  const struct {
    u32 fatal, noted, third, own_state, want;
  } CASES[] = {{3, 5, 6, 6, 3}, {0, 5, 6, 6, 5}, {0, 0, 6, 6, 6}, {0, 0, 0, 6, 7}, {0, 0, 0, 5, 0}, {0, 0, 0, 0, 0}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.want);
    set32(NET_LAYER_CONTEXT_FATAL_ERROR, c.fatal);
    set32(NET_LAYER_CONTEXT_NOTED_ERROR, c.noted);
    set32(NET_LAYER_CONTEXT_THIRD_ERROR, c.third);
    set8(NET_LAYER_CONTEXT_OWN_SLOT, 1);
    set8(NET_LAYER_CONTEXT_SLOT_STATES + 1, c.own_state);
    set8(NET_LAYER_CONTEXT_SLOT_STATES, 6);  // another slot's state does not count
    set32(NET_LAYER_CONTEXT_ERROR_DETAIL, 0xDEAD0042);
    run(eb::net_layer_error_get::address);
    EXPECT_EQ(reg(R_V0), c.want);
    // Primed so that the rows expecting 0 prove the code word was really written. The report also
    // fills in the detail when there is no error, so a caller must test the code before using the
    // detail.
    psp_store_u32(RECORD, 0x11111111);
    reg(R_A0) = RECORD;
    run(eb::net_layer_error_report::address);
    EXPECT_EQ(psp_load_u32(RECORD), c.want);
    EXPECT_EQ(psp_load_u32(RECORD + 4), 0xDEAD0042u);
  }
}

TEST_F(LayerContextTest, ErrorCodeReportsOnlyWhenAnErrorIsPending) {
  // A leftover value in V0 shows that the function returns an explicit 0 when nothing is pending.
  reg(R_V0) = 0x5555;
  run(eb::net_layer_error_code::address);
  EXPECT_EQ(reg(R_V0), 0u);
  set32(NET_LAYER_CONTEXT_NOTED_ERROR, 12);
  set32(NET_LAYER_CONTEXT_ERROR_DETAIL, 99);
  run(eb::net_layer_error_code::address);
  EXPECT_EQ(reg(R_V0), 12u);
  // The function's 32-byte frame begins at STACK_TOP - 32, and offset 28 is its last word. The
  // memory can still be read after the return because nothing has run since to overwrite it.
  EXPECT_EQ(psp_load_u32(GuestTest::STACK_TOP - 32 + 28), 99u);  // the detail beside it in the frame
}

// The result is 0 when sending is allowed, 1 when the own slot is in neither state 3 nor 4, 2 when
// the bytes sent have reached the budget, and 3 when the send interval has not yet passed.
TEST_F(LayerContextTest, SendCheckOrder) {
  // Rows sit on either side of each limit. 1000 bytes of 1000 is refused and 999 allowed; a budget
  // of 0xFFFFFFFF is -1, so even 0 bytes exceeds it. A last send at 9.96 leaves 0.04 s, short of
  // 0.05, while 9.95 leaves just enough. A NaN clock makes the comparison false, so the interval
  // does not refuse it.
  const struct {
    u32 own_state, sent, budget;
    f32 clock, last, interval;
    u32 want;
  } CASES[] = {
      {2, 0, 1000, 10.0f, 0.0f, 0.05f, 1},       {5, 0, 1000, 10.0f, 0.0f, 0.05f, 1},
      {3, 1000, 1000, 10.0f, 0.0f, 0.05f, 2},    {4, 999, 1000, 10.0f, 0.0f, 0.05f, 0},
      {3, 0xFFFFFFFF, 1000, 10.0f, 0.0f, 0.05f, 0},  // -1 bytes: a signed comparison
      {3, 0, 0xFFFFFFFF, 10.0f, 0.0f, 0.05f, 2}, {3, 0, 1000, 10.0f, 9.96f, 0.05f, 3},
      {3, 0, 1000, 10.0f, 9.95f, 0.05f, 0},      {3, 0, 1000, NAN, 0.0f, 0.05f, 0},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.want);
    SCOPED_TRACE(c.own_state);
    set8(NET_LAYER_CONTEXT_OWN_SLOT, 3);
    set8(NET_LAYER_CONTEXT_SLOT_STATES + 3, c.own_state);
    set32(NET_LAYER_CONTEXT_SENT_SECOND, c.sent);
    set32(NET_LAYER_CONTEXT_BYTE_BUDGET, c.budget);
    setf(NET_LAYER_CONTEXT_CLOCK, c.clock);
    setf(NET_LAYER_CONTEXT_LAST_SEND_TIME, c.last);
    setf(NET_LAYER_CONTEXT_SEND_INTERVAL, c.interval);
    run(eb::net_layer_send_check::address);
    EXPECT_EQ(reg(R_V0), c.want);
  }
}

class ClockTest : public LayerContextTest {
 protected:
  void SetUp() override {
    LayerContextTest::SetUp();
    fake_hle(game::imports::sceKernelGetSystemTimeWide::nid, [this] {
      guest_regs.r[R_V0] = static_cast<u32>(now);
      guest_regs.r[R_V1] = static_cast<u32>(now >> 32);
    }, {regs(R_V0, R_V1)});
    // Splits a 64-bit microsecond count into whole seconds and the remaining microseconds: 3000001
    // becomes 3 and 1. A null output pointer is skipped.
    fake_hle(game::imports::sceKernelSysClock2USWide::nid, [] {
      const u64 d = guest_regs.r[R_A0] | static_cast<u64>(guest_regs.r[R_A1]) << 32;
      if (guest_regs.r[R_A2] != 0) psp_store_u32(guest_regs.r[R_A2], static_cast<u32>(d / 1000000));
      if (guest_regs.r[R_A3] != 0) psp_store_u32(guest_regs.r[R_A3], static_cast<u32>(d % 1000000));
      guest_regs.r[R_V0] = 0;
    });
    fake_fn(eb::__extendsfdf2::address, [] { put(guest_regs.f[12]); }, {regs(R_V0, R_V1)});
    fake_fn(eb::__muldf3::address, [] { put(arg(R_A0) * arg(R_A2)); }, {regs(R_V0, R_V1)});
    fake_fn(eb::__adddf3::address, [] { put(arg(R_A0) + arg(R_A2)); }, {regs(R_V0, R_V1)});
    fake_fn(eb::__truncdfsf2::address, [] { guest_regs.f[0] = static_cast<f32>(arg(R_A0)); });
  }
  // Returns a double as the helpers do, as raw bits in V0 and V1. Copying the bits with memcpy
  // avoids reading the double through an integer pointer, which C++ does not allow.
  static void put(double d) {
    u64 bits;
    std::memcpy(&bits, &d, 8);
    guest_regs.r[R_V0] = static_cast<u32>(bits);
    guest_regs.r[R_V1] = static_cast<u32>(bits >> 32);
  }
  // Rebuilds a double argument from register r and the one after it, the reverse of put. The two
  // operands of a binary helper therefore start at A0 and A2.
  static double arg(int r) {
    const u64 bits = guest_regs.r[r] | static_cast<u64>(guest_regs.r[r + 1]) << 32;
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
  }
  void advance() {
    reg(R_A0) = CLOCK;
    reg(R_A1) = STAMP;
    run(eb::net_clock_advance::address);
  }
  // Read through this when the fake is called, so a test moves time forward by assigning it
  // between calls.
  u64 now = 0;
};

// A zero stamp marks a clock that has not started: that call sets the clock to 0, overwriting the
// 42, and stores the time without converting anything. Later calls add the difference from the
// stamp and then replace it.
TEST_F(ClockTest, FirstCallStartsAtZeroThenAddsElapsedSeconds) {
  psp_store_float(CLOCK, 42.0f);
  now = 0x1'FFFF'FF00ull;
  advance();
  EXPECT_EQ(psp_load_float(CLOCK), 0.0f);
  EXPECT_EQ(psp_load_u32(STAMP), 0xFFFFFF00u);
  EXPECT_EQ(psp_load_u32(STAMP + 4), 1u);
  EXPECT_EQ(calls(eb::__muldf3::address), 0u);
  // The new time is 0x2'0016E260. Subtracting the low words borrows one, so the high words give 2
  // - 1 - 1 = 0 and the difference is again 1500000. Without the borrow the clock would jump by
  // more than an hour.
  now += 1'500'000;  // across the low word's wrap: the borrow reaches the high word
  advance();
  EXPECT_EQ(psp_load_float(CLOCK), 1.5f);
  EXPECT_EQ(psp_load_u32(STAMP), static_cast<u32>(now));
  EXPECT_EQ(psp_load_u32(STAMP + 4), 2u);
  now += 3'000'001;  // 3 s + 1 us: 1e-6 * 1.0 through the doubles, truncated to single
  advance();
  // The elapsed time is narrowed to single before it is added to the clock. The expected value is
  // built in the same order so that both round alike.
  EXPECT_EQ(psp_load_float(CLOCK), 1.5f + static_cast<f32>(3.0 + 1e-6));
}

TEST_F(ClockTest, SameSystemTimeWritesNothing) {
  now = 5000;
  advance();
  // Neither call reaches the conversion: the first only starts the clock, and the second finds no
  // difference and returns before touching the clock.
  now = 5000;
  psp_store_float(CLOCK, 7.25f);
  advance();
  EXPECT_EQ(psp_load_float(CLOCK), 7.25f);
  EXPECT_EQ(hle_calls(game::imports::sceKernelSysClock2USWide::nid), 0u);
}

TEST_F(LayerContextTest, BuffersInitSetsTheDatagramRecords) {
  // None of the seeded bytes is 0xFF, so each of the 16 has to be written. The check on the byte
  // after them guards against running past the address.
  for (u32 i = 0; i < 16; ++i) psp_store_u8(NET_BROADCAST_ADDRESS + i, i);
  psp_store_u32(NET_DGRAM_SEND_QUEUE, 77);
  psp_store_u32(NET_DGRAM_RECV_RECORD, 66);
  run(eb::net_buffers_init::address);
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(psp_load_u8(NET_BROADCAST_ADDRESS + i), 0xFFu);
  EXPECT_EQ(psp_load_u8(NET_BROADCAST_ADDRESS + 16), 0u);
  EXPECT_EQ(psp_load_u32(NET_DGRAM_SEND_QUEUE + NET_BYTE_QUEUE_USED), 0u);
  EXPECT_EQ(psp_load_u32(NET_DGRAM_SEND_QUEUE + NET_BYTE_QUEUE_CAPACITY), 8192u);
  EXPECT_EQ(psp_load_u32(NET_DGRAM_SEND_QUEUE + NET_BYTE_QUEUE_BUFFER), NET_DGRAM_SEND_BUFFER);
  EXPECT_EQ(psp_load_u32(NET_DGRAM_RECV_RECORD + NET_BYTE_QUEUE_USED), 0u);
  EXPECT_EQ(psp_load_u32(NET_DGRAM_RECV_RECORD + NET_BYTE_QUEUE_CAPACITY), 255u);
  EXPECT_EQ(psp_load_u32(NET_DGRAM_RECV_RECORD + NET_BYTE_QUEUE_BUFFER), NET_DGRAM_RECV_BUFFER);
}

// ---- Entry points.

constexpr u32 MESSAGE_FN = 0x08C00000;

// Runs the entry points together with the code beneath them, on an active layer in mode 1 with two
// slots, where the own slot is 1 and slot 0 is in state 3. Tests that depend on the own slot's
// state set it through own_state.
class EntryPointTest : public AdhocTest {
 protected:
  void SetUp() override {
    AdhocTest::SetUp();
    set32(NET_LAYER_CONTEXT_ACTIVE, 1);
    set8(NET_LAYER_CONTEXT_MODE, 1);
    set8(NET_LAYER_CONTEXT_OWN_SLOT, 1);
    set8(NET_LAYER_CONTEXT_SLOT_COUNT, 2);
    set8(NET_LAYER_CONTEXT_SLOT_STATES, 3);
    setf(NET_LAYER_CONTEXT_ROUND_TIMEOUT, 60.0f);
    set32(NET_LAYER_CONTEXT_MESSAGE_FN, MESSAGE_FN);
    const struct {
      u32 queue, capacity, buffer;
    } QUEUES[] = {{NET_CONTROL_SEND_QUEUE, 2048, NET_CONTROL_SEND_BUFFER},
                  {NET_DATA_SEND_QUEUE, 8192, NET_DATA_SEND_BUFFER},
                  {NET_KIND2_RECV_QUEUE, 32768, NET_KIND2_RECV_BUFFER},
                  {NET_GENERAL_RECV_QUEUE, 2048, NET_GENERAL_RECV_BUFFER}};
    // These tests do not run net_layer_init, so the queues need their capacities and buffers here
    // before anything can be appended.
    for (const auto& q : QUEUES) {
      psp_store_u32(q.queue + NET_BYTE_QUEUE_CAPACITY, q.capacity);
      psp_store_u32(q.queue + NET_BYTE_QUEUE_BUFFER, q.buffer);
    }
    fake_line(MESSAGE_FN, "message", 1);
    // The link step's clock and its state-0 handler: a step that runs moves link state 0 to 1.
    fake_hle(game::imports::sceKernelGetSystemTimeWide::nid, [] {
      guest_regs.r[R_V0] = 1000;
      guest_regs.r[R_V1] = 0;
    }, {regs(R_V0, R_V1)});
    psp_store_u32(0x08931FC0, 0x088a96a8);
    fake_ptp_stat();  // no stream socket is listed
    fake_hle(game::imports::sceNetAdhocPtpSend::nid, [] { guest_regs.r[R_V0] = 0; });  // all taken
  }
  void own_state(u32 s) { set8(NET_LAYER_CONTEXT_SLOT_STATES + 1, s); }
  // Copies out just the used part of the control queue. An empty result means that the call posted
  // nothing.
  static std::vector<u32> control_queue() {
    std::vector<u32> bytes;
    for (u32 i = 0; i < psp_load_u32(NET_CONTROL_SEND_QUEUE); ++i) bytes.push_back(psp_load_u8(NET_CONTROL_SEND_BUFFER + i));
    return bytes;
  }
};

// Announcing ready moves the own slot from state 3 to 4, cancelling moves it back, and announcing
// the start moves it from 3 to 5 and sets the link state to 6. From the other states tried, a call
// posts nothing and leaves the state alone.
TEST_F(EntryPointTest, ReadyHandshakeFollowsTheOwnSlotState) {
  // A posted message starts with its own length, and its third byte tells ready (2), cancel (3)
  // and start (4) apart. Ready adds a fifth byte: the low byte of the argument, so 0x109 becomes
  // 9, or the round timeout when the argument is 0. A timeout of 300.7 is cut to 300, which is
  // 0x12C, and so sends 0x2C, or 44.
  const struct {
    u32 function, state, arg;
    f32 timeout;
    std::vector<u32> posted;
    u32 after;
  } CASES[] = {
      {eb::net_layer_ready_announce::address, 3, 0, 60.0f, {5, 0, 2, 0xFF, 60}, 4},
      {eb::net_layer_ready_announce::address, 3, 0x109, 60.0f, {5, 0, 2, 0xFF, 9}, 4},
      {eb::net_layer_ready_announce::address, 3, 0, 300.7f, {5, 0, 2, 0xFF, 44}, 4},  // 300 & 0xFF
      {eb::net_layer_ready_announce::address, 3, 0, 3e9f, {5, 0, 2, 0xFF, 0}, 4},     // unsigned range
      {eb::net_layer_ready_announce::address, 4, 9, 60.0f, {}, 4},
      {eb::net_layer_ready_announce::address, 5, 9, 60.0f, {}, 5},
      {eb::net_ready_announce_forward::address, 3, 7, 60.0f, {5, 0, 2, 0xFF, 7}, 4},
      {eb::net_layer_ready_cancel::address, 4, 0, 60.0f, {4, 0, 3, 0xFF}, 3},
      {eb::net_layer_ready_cancel::address, 3, 0, 60.0f, {}, 3},
      {eb::net_ready_cancel_forward::address, 4, 0, 60.0f, {4, 0, 3, 0xFF}, 3},
      {eb::net_layer_start_announce::address, 3, 0, 60.0f, {4, 0, 4, 0xFF}, 5},
      {eb::net_layer_start_announce::address, 4, 0, 60.0f, {}, 4},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.function);
    SCOPED_TRACE(c.state);
    // Emptied for each row, because messages are appended and the previous row's bytes would
    // otherwise be compared too.
    psp_store_u32(NET_CONTROL_SEND_QUEUE, 0);
    own_state(c.state);
    set8(NET_LAYER_CONTEXT_LINK_STATE, 4);
    setf(NET_LAYER_CONTEXT_ROUND_TIMEOUT, c.timeout);
    reg(R_A0) = c.arg;
    run(c.function);
    EXPECT_EQ(control_queue(), c.posted);
    EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_SLOT_STATES + 1), c.after);
    const bool started = c.function == eb::net_layer_start_announce::address && !c.posted.empty();
    EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_LINK_STATE), started ? 6u : 4u);
  }
}

TEST_F(EntryPointTest, DataEntryPointsDoNothingWhileInactive) {
  // A message for the data queue and a received selector-2 packet from slot 0.
  constexpr u32 MSG = 0x08B00000;
  const u32 msg[] = {5, 0, 7, 8, 9};
  for (u32 i = 0; i < 5; ++i) psp_store_u8(MSG + i, msg[i]);
  // The first byte is the packet's full length, 10. The last four bytes are one message that
  // begins with its own length, 4.
  const u32 packet[] = {10, 2, 0, 0x80, 0, 1, 4, 0, 1, 2};
  for (u32 i = 0; i < 10; ++i) psp_store_u8(NET_KIND2_RECV_BUFFER + i, packet[i]);
  psp_store_u32(NET_KIND2_RECV_QUEUE, 10);
  set32(NET_LAYER_CONTEXT_ACTIVE, 0);
  reg(R_A0) = MSG;
  // While inactive, the enqueue returns without setting V0, so the caller sees whatever was there.
  // The return value means something only when the layer is active; then it is the message length,
  // here 5.
  reg(R_V0) = 0x4321;
  run(eb::net_layer_data_enqueue::address);
  EXPECT_EQ(reg(R_V0), 0x4321u);
  run(eb::net_layer_data_flush::address);
  run(eb::net_layer_process_data::address);
  run(eb::net_layer_update::address);
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(psp_load_u32(NET_DATA_SEND_QUEUE), 0u);
  EXPECT_EQ(psp_load_u32(NET_KIND2_RECV_QUEUE), 10u);
  // The same message and the packet still waiting are now tried with the guard open, which shows
  // that the guard alone held them back.
  set32(NET_LAYER_CONTEXT_ACTIVE, 1);
  reg(R_A0) = MSG;
  run(eb::net_layer_data_enqueue::address);
  EXPECT_EQ(reg(R_V0), 5u);
  EXPECT_EQ(psp_load_u32(NET_DATA_SEND_QUEUE), 5u);
  EXPECT_EQ(psp_load_u8(NET_DATA_SEND_BUFFER + 4), 9u);
  run(eb::net_layer_process_data::address);
  EXPECT_EQ(psp_load_u32(NET_KIND2_RECV_QUEUE), 0u);
  EXPECT_EQ(lines(), std::vector<std::string>{"message 0"});  // slot 0's message reached the game
}

TEST_F(EntryPointTest, UpdateRunsTheLinkStepInModesOneAndTwo) {
  // 0x81 checks that the whole mode byte is compared: a test of the low bits alone would take it
  // for mode 1.
  for (u32 mode : {0u, 1u, 2u, 3u, 0x81u}) {
    SCOPED_TRACE(mode);
    set8(NET_LAYER_CONTEXT_MODE, mode);
    set8(NET_LAYER_CONTEXT_LINK_STATE, 0);
    run(eb::net_layer_update::address);
    EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_LINK_STATE), (mode == 1 || mode == 2) ? 1u : 0u);
  }
}

TEST_F(EntryPointTest, DataFlushWaitsForNoErrorAndTheSendCheck) {
  // A pending error, then each refusal of the send check, then a send.
  const struct {
    // Each of the first four rows has a single reason to refuse: the pending error, own state 2, a
    // spent budget, or only 0.01 s since the last send. The final row sits just inside both
    // limits, with 999 of 1000 bytes and a last send at 9.95.
    u32 error, own_state, sent;
    f32 last;
    bool flushed;
  } CASES[] = {{5, 3, 0, 0.0f, false}, {0, 2, 0, 0.0f, false}, {0, 3, 1000, 0.0f, false},
               {0, 3, 0, 9.99f, false}, {0, 3, 0, 0.0f, true}, {0, 4, 999, 9.95f, true}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.sent);
    call_log.clear();
    set32(NET_LAYER_CONTEXT_NOTED_ERROR, c.error);
    own_state(c.own_state);
    set32(NET_LAYER_CONTEXT_SENT_SECOND, c.sent);
    set32(NET_LAYER_CONTEXT_BYTE_BUDGET, 1000);
    setf(NET_LAYER_CONTEXT_CLOCK, 10.0f);
    setf(NET_LAYER_CONTEXT_LAST_SEND_TIME, c.last);
    setf(NET_LAYER_CONTEXT_SEND_INTERVAL, 0.05f);
    setf(NET_LAYER_CONTEXT_STATE_LIST_TIME, 10.0f);
    // Queues one four-byte message, whose first byte is its length.
    psp_store_u32(NET_DATA_SEND_QUEUE, 4);
    psp_store_u8(NET_DATA_SEND_BUFFER, 4);
    psp_store_u32(NET_KIND2_RECV_QUEUE, 0);
    run(eb::net_layer_data_flush::address);
    EXPECT_EQ(psp_load_u32(NET_DATA_SEND_QUEUE), c.flushed ? 0u : 4u);
    // The four-byte message gains six bytes in front when it is packed, which makes 10. The sender
    // also receives its own packet, so it is waiting in the local receive queue after a flush.
    EXPECT_EQ(psp_load_u32(NET_KIND2_RECV_QUEUE), c.flushed ? 10u : 0u);  // selector 2 looped back
  }
}

// Slots are closed in index order up to the slot count, and the datagram socket after them. The
// layer ends inactive in link state 8.
TEST_F(EntryPointTest, ShutdownClosesEverySlotAndTheDatagramSocket) {
  for (u32 count : {0u, 2u}) {
    SCOPED_TRACE(count);
    call_log.clear();
    set8(NET_LAYER_CONTEXT_SLOT_COUNT, count);
    set8(NET_LAYER_CONTEXT_SLOT_STATES, 3);
    set8(NET_LAYER_CONTEXT_SLOT_STATES + 1, 3);
    set32(NET_LAYER_CONTEXT_ACTIVE, 1);
    psp_store_u32(NET_SOCKET_MODE, 1);
    for (u32 i = 0; i < 4; ++i) set32(NET_LAYER_CONTEXT_STREAM_SOCKETS + 4 * i, 30 + i);
    set32(NET_LAYER_CONTEXT_DATAGRAM_SOCKET, 40);
    fake_hle_line(game::imports::sceNetAdhocPtpClose::nid, "close", 1);
    // The failure code checks that shutdown does not depend on the result: it still returns 0 and
    // sets the datagram socket to -1.
    fake_hle_line(game::imports::sceNetAdhocPdpDelete::nid, "pdp_close", 1, [this] {
      reg(R_V0) = 0x80410701;  // ignored
    });
    reg(R_V0) = 0x99;
    run(eb::net_layer_shutdown::address);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_LINK_STATE), 8u);
    EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_ACTIVE), 0u);
    std::vector<std::string> want;
    for (u32 i = 0; i < count; ++i) {
      want.push_back("close " + std::to_string(30 + i));
      EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_SLOT_STATES + i), 0u);
      EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_STREAM_SOCKETS + 4 * i), 0xFFFFFFFFu);
    }
    want.push_back("pdp_close 40");
    EXPECT_EQ(lines(), want);
    EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_DATAGRAM_SOCKET), 0xFFFFFFFFu);
    // With a count of 2 this is slot 2, still holding 32; with a count of 0 it is slot 0, still
    // holding 30.
    EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_STREAM_SOCKETS + 4 * count), 30 + count);  // past the count: left open
    // With no slots the closing loop does not run at all, so even slot 0 keeps its state.
    if (count == 0) {
      EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_SLOT_STATES), 3u);
    }
  }
}

}  // namespace
