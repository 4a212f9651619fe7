// Slot states and control messages: state changes with their callbacks and closes, control
// codes applied to the sender's slot, message queueing and the slot-state lists of packets.
#include "game/eboot/adhoc_layer/adhoc_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

// JOIN_FN to MESSAGE_FN are guest code addresses where the tests put logging fakes; MSG to QBUF
// are guest data. QBUF backs both QUEUE and the control send queue.
constexpr u32 JOIN_FN = 0x08C00000;
constexpr u32 LEAVE_FN = 0x08C00100;
constexpr u32 MESSAGE_FN = 0x08C00200;
constexpr u32 MSG = 0x08B00000;
constexpr u32 LIST = 0x08B00100;
constexpr u32 QUEUE = 0x08B00200;
constexpr u32 QBUF = 0x08B01000;

// Runs the slot routines on a four-slot context with own slot 0, and checks them by the logged
// calls and the guest memory they leave behind.
class SlotsTest : public AdhocTest {
 protected:
  void SetUp() override {
    AdhocTest::SetUp();
    set8(NET_LAYER_CONTEXT_SLOT_COUNT, 4);
    set8(NET_LAYER_CONTEXT_OWN_SLOT, 0);
    set32(NET_LAYER_CONTEXT_JOIN_FN, JOIN_FN);
    // Each callback pair is a function word, then an argument word. The distinct arguments show in
    // the log which pair was used: 0xDEAD0005 prints as 3735879685.
    set32(NET_LAYER_CONTEXT_JOIN_FN + 4, 0xDEAD0005);
    set32(NET_LAYER_CONTEXT_LEAVE_FN, LEAVE_FN);
    set32(NET_LAYER_CONTEXT_LEAVE_FN + 4, 0xDEAD0006);
    set32(NET_LAYER_CONTEXT_MESSAGE_FN, MESSAGE_FN);
    set32(NET_LAYER_CONTEXT_MESSAGE_FN + 4, 0xDEAD0007);
    // Socket ids follow the slot number, so a logged "close 42" can only be slot 2.
    for (u32 i = 0; i < 4; ++i) set32(NET_LAYER_CONTEXT_STREAM_SOCKETS + 4 * i, 40 + i);
    line_fn(JOIN_FN, "join", {R_A0, R_A1});
    line_fn(LEAVE_FN, "leave", {R_A0, R_A1});
    // Mode 1 sends net_socket_close down its ad hoc branch, the one that reaches the
    // sceNetAdhocPtpClose faked below.
    psp_store_u32(NET_SOCKET_MODE, 1);
    fake_hle_line(game::imports::sceNetAdhocPtpClose::nid, "close", 1, [] { guest_regs.r[R_V0] = 0; });
    psp_store_u32(NET_CONTROL_SEND_QUEUE + NET_BYTE_QUEUE_CAPACITY, 2048);
    psp_store_u32(NET_CONTROL_SEND_QUEUE + NET_BYTE_QUEUE_BUFFER, QBUF);
  }
  void set_state(u32 slot, u32 state) {
    reg(R_A0) = NET_LAYER_CONTEXT;
    reg(R_A1) = slot;
    reg(R_A2) = state;
    run(eb::net_slot_set_state::address);
  }
  // Writes the state bytes directly, so unlike set_state it runs no callback and closes no socket.
  static void states(std::vector<u32> s) {
    for (u32 i = 0; i < s.size(); ++i) set8(NET_LAYER_CONTEXT_SLOT_STATES + i, s[i]);
  }
};

TEST_F(SlotsTest, SetStateRunsCallbacksAndClosesOnlyForOtherSlots) {
  // Only the edge into 5 or 6 counts, whatever the old state: 6 to 5 still joins, 5 to 5 does
  // nothing. Slot 0x102 with state 0x105 is masked to slot 2, state 5.
  const struct {
    u32 slot, old, news;
    std::vector<std::string> want;
  } CASES[] = {
      {2, 3, 5, {"join 2 3735879685"}},
      {0x102, 3, 0x105, {"join 2 3735879685"}},  // low bytes only
      {2, 5, 5, {}},
      {2, 6, 5, {"join 2 3735879685"}},
      {2, 3, 6, {"close 42", "leave 2 3735879686"}},
      {2, 5, 6, {"close 42", "leave 2 3735879686"}},
      {2, 6, 6, {}},
      {2, 1, 2, {}},
      {0, 3, 5, {}},  // the own slot
      {0, 3, 6, {}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.news);
    SCOPED_TRACE(c.old);
    call_log.clear();
    // A close writes -1 over the socket word, so without this reset the second case entering 6
    // would log no "close 42".
    set32(NET_LAYER_CONTEXT_STREAM_SOCKETS + 8, 42);
    set8(NET_LAYER_CONTEXT_SLOT_STATES + (c.slot & 0xFF), c.old);
    set_state(c.slot, c.news);
    EXPECT_EQ(lines(), c.want);
    // This holds for the own slot too: the state is stored before the own-slot check, which skips
    // just the close and the callbacks.
    EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_SLOT_STATES + (c.slot & 0xFF)), c.news & 0xFF);
  }
}

TEST_F(SlotsTest, EnteringClosedWithoutSocketStillRunsTheCallback) {
  set32(NET_LAYER_CONTEXT_STREAM_SOCKETS + 4, 0xFFFFFFFF);  // nothing to close: no firmware call
  set8(NET_LAYER_CONTEXT_SLOT_STATES + 1, 4);
  set_state(1, 6);
  const std::vector<std::string> want = {"leave 1 3735879686"};
  EXPECT_EQ(lines(), want);
}

TEST_F(SlotsTest, ApplyClosedClosesWhatTheListGivesAsClosed) {
  // Against the list below, slot 0 closes, slot 1 is already 6 and is skipped, slot 2 is listed as
  // 1 and stays 3, and slot 3 closes even from state 0.
  states({1, 6, 3, 0});
  const u32 list[] = {6, 6, 1, 6};
  for (u32 i = 0; i < 4; ++i) psp_store_u8(LIST + i, list[i]);
  // With own slot 0 kept, slot 0 would turn 6 silently and its close and leave lines would be
  // missing.
  set8(NET_LAYER_CONTEXT_OWN_SLOT, 2);
  reg(R_A0) = NET_LAYER_CONTEXT;
  reg(R_A1) = LIST;
  run(eb::net_slots_apply_closed::address);
  const std::vector<std::string> want = {"close 40", "leave 0 3735879686", "close 43", "leave 3 3735879686"};
  EXPECT_EQ(lines(), want);
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_SLOT_STATES + 0), 6u);
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_SLOT_STATES + 2), 3u);
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_SLOT_STATES + 3), 6u);
  // No slots: nothing read.
  call_log.clear();
  // The loop tests its count at the end, so the check before it must stop an empty context; one
  // pass would already close slot 0, which the list gives as 6.
  set8(NET_LAYER_CONTEXT_SLOT_COUNT, 0);
  states({1, 1, 1, 1});
  reg(R_A0) = NET_LAYER_CONTEXT;
  reg(R_A1) = LIST;
  run(eb::net_slots_apply_closed::address);
  EXPECT_TRUE(lines().empty());
  // Entered at the loop head with slot 3 next.
  set8(NET_LAYER_CONTEXT_SLOT_COUNT, 4);
  // This entry skips the prologue, so the frame size and save offsets must match what the
  // routine's exit restores, and the lambda must supply the four live registers, with v1 equal to
  // context plus slot.
  enter_at(0x088a859c, 16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}, [] {
    guest_regs.r[R_S2] = NET_LAYER_CONTEXT;
    guest_regs.r[R_S1] = LIST;
    guest_regs.r[R_S0] = 3;
    guest_regs.r[R_V1] = NET_LAYER_CONTEXT + 3;
  });
  // Slot 0 stays open although the list gives it as 6, because the walk began at slot 3.
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_SLOT_STATES + 0), 1u);
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_SLOT_STATES + 3), 6u);
}

TEST_F(SlotsTest, MessageEnqueueAppendsRefusesWhenFullAndRoutesDatagrams) {
  // 10 bytes used plus a length of 6 needs exactly the capacity of 16, which is accepted; a
  // refusal takes capacity below need.
  psp_store_u32(QUEUE + NET_BYTE_QUEUE_USED, 10);
  psp_store_u32(QUEUE + NET_BYTE_QUEUE_CAPACITY, 16);
  psp_store_u32(QUEUE + NET_BYTE_QUEUE_BUFFER, QBUF);
  for (u32 i = 0; i < 8; ++i) psp_store_u8(MSG + i, 0x60 + i);
  psp_store_u8(MSG, 6);
  psp_store_u8(MSG + 1, 0);
  reg(R_A0) = NET_LAYER_CONTEXT;
  reg(R_A1) = QUEUE;
  reg(R_A2) = MSG;
  run(eb::net_message_enqueue::address);
  EXPECT_EQ(reg(R_V0), 6u);
  EXPECT_EQ(psp_load_u32(QUEUE + NET_BYTE_QUEUE_USED), 16u);  // exactly full
  EXPECT_EQ(psp_load_u8(QBUF + 10), 6u);
  EXPECT_EQ(psp_load_u8(QBUF + 15), 0x65u);
  // Eight bytes were prepared at MSG, but byte 0 says 6, so 0x66 must not be copied.
  EXPECT_EQ(psp_load_u8(QBUF + 16), 0u);
  psp_store_u8(MSG, 1);
  reg(R_A0) = NET_LAYER_CONTEXT;
  reg(R_A1) = QUEUE;
  reg(R_A2) = MSG;
  run(eb::net_message_enqueue::address);
  EXPECT_EQ(reg(R_V0), static_cast<u32>(-2));
  EXPECT_EQ(psp_load_u32(QUEUE + NET_BYTE_QUEUE_USED), 16u);
  // Byte 1 is tested before the byte queue is looked at, so the full queue does not matter here.
  psp_store_u8(MSG + 1, 1);
  reg(R_A0) = NET_LAYER_CONTEXT;
  reg(R_A1) = QUEUE;
  reg(R_A2) = MSG;
  run(eb::net_buffers_init::address);
  reg(R_A0) = NET_LAYER_CONTEXT;
  reg(R_A1) = QUEUE;
  reg(R_A2) = MSG;
  run(eb::net_message_enqueue::address);
  EXPECT_EQ(reg(R_V0), 1u);  // into the datagram send queue
  EXPECT_EQ(psp_load_u32(NET_DGRAM_SEND_QUEUE), 1u);
  EXPECT_EQ(psp_load_u32(QUEUE + NET_BYTE_QUEUE_USED), 16u);
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_NOTED_ERROR), 2u);
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_ERROR_DETAIL), 17u);  // 16 held + 1
  // A capacity read signed: a "negative" capacity refuses everything.
  psp_store_u32(QUEUE + NET_BYTE_QUEUE_USED, 0);
  psp_store_u32(QUEUE + NET_BYTE_QUEUE_CAPACITY, 0x80000000);
  // Left at 1, this byte would divert the message before the capacity is compared.
  psp_store_u8(MSG + 1, 0);
  reg(R_A0) = NET_LAYER_CONTEXT;
  reg(R_A1) = QUEUE;
  reg(R_A2) = MSG;
  run(eb::net_message_enqueue::address);
  EXPECT_EQ(reg(R_V0), static_cast<u32>(-2));
}

TEST_F(SlotsTest, ControlPostsQueueTheirMessages) {
  // For code 2 the low byte of 0x13C, 0x3C, becomes the fifth byte; it has to be stored before a1
  // is reused for the queue address.
  const struct {
    u32 function, arg;
    std::vector<u32> bytes;
  } CASES[] = {{eb::net_post_control1::address, 0, {4, 0, 1, 0xFF}},
               {eb::net_post_control2::address, 0x13C, {5, 0, 2, 0xFF, 0x3C}},
               {eb::net_post_control3::address, 0, {4, 0, 3, 0xFF}},
               {eb::net_post_control4::address, 0, {4, 0, 4, 0xFF}}};
  // Offset of the next message in the shared buffer: 0, 4, 9, 13, ending at 17.
  u32 at = 0;
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.function);
    reg(R_A0) = NET_LAYER_CONTEXT;
    reg(R_A1) = c.arg;
    run(c.function);
    EXPECT_EQ(reg(R_V0), c.bytes.size());
    for (u32 i = 0; i < c.bytes.size(); ++i) EXPECT_EQ(psp_load_u8(QBUF + at + i), c.bytes[i]);
    at += c.bytes.size();
    EXPECT_EQ(psp_load_u32(NET_CONTROL_SEND_QUEUE + NET_BYTE_QUEUE_USED), at);
  }
}

TEST_F(SlotsTest, ControlMessageAppliesCodesToTheSender) {
  // Codes 1 to 4 stamp the receipt time even when the state does not fit. Codes 0 and 5 fail one
  // unsigned test: 0 - 1 wraps to a huge value and 5 - 1 is 4, both outside the range below 4.
  const struct {
    u32 code, own, sender_state, want_state;
    bool reply, touched;
  } CASES[] = {
      {1, 1, 1, 2, true, true},  {1, 2, 1, 1, false, true}, {1, 1, 3, 3, false, true},
      {2, 1, 3, 4, false, true}, {2, 1, 4, 4, false, true}, {3, 1, 4, 3, false, true},
      {3, 1, 3, 3, false, true}, {4, 1, 3, 5, false, true}, {4, 1, 4, 4, false, true},
      {0, 1, 1, 1, false, false}, {5, 1, 3, 3, false, false}, {0xFF, 1, 3, 3, false, false},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.code);
    SCOPED_TRACE(c.sender_state);
    call_log.clear();
    states({c.own, 0, c.sender_state, 0});
    // Bit 0 is preset to show that the sender's bit is ORed in: 1 | (1 << 2) is 5.
    set32(NET_LAYER_CONTEXT_ROUND_MASK, 0x1);
    setf(NET_LAYER_CONTEXT_CLOCK, 12.5f);
    setf(NET_LAYER_CONTEXT_RECEIPT_TIMES + 8, 1.0f);
    setf(NET_LAYER_CONTEXT_READY_TIMES + 8, 3.0f);
    set8(NET_LAYER_CONTEXT_READY_VALUES + 2, 9);
    psp_store_u32(NET_CONTROL_SEND_QUEUE + NET_BYTE_QUEUE_USED, 0);
    psp_store_u8(MSG, c.code == 2 ? 5 : 4);
    psp_store_u8(MSG + 1, 0);
    psp_store_u8(MSG + 2, c.code);
    psp_store_u8(MSG + 3, 0xFF);
    psp_store_u8(MSG + 4, 30);
    reg(R_A0) = NET_LAYER_CONTEXT;
    reg(R_A1) = 2;
    reg(R_A2) = MSG;
    // A nonzero v0 beforehand proves that the early exit for unknown codes also sets 0.
    reg(R_V0) = 0x77;
    run(eb::net_control_message::address);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_SLOT_STATES + 2), c.want_state);
    EXPECT_EQ(psp_load_u32(NET_CONTROL_SEND_QUEUE + NET_BYTE_QUEUE_USED), c.reply ? 4u : 0u);
    EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_ROUND_MASK), c.reply ? 0x5u : 0x1u);
    EXPECT_EQ(ctxf(NET_LAYER_CONTEXT_RECEIPT_TIMES + 8), c.touched ? 12.5f : 1.0f);
    const bool readied = c.code == 2 && c.want_state == 4 && c.sender_state == 3;
    const bool withdrawn = c.code == 3 && c.sender_state == 4;
    // A repeated code 2 from state 4 keeps the old time and value; only the move from 3 to 4
    // records them, and code 3 from state 4 zeroes both.
    EXPECT_EQ(ctxf(NET_LAYER_CONTEXT_READY_TIMES + 8), readied ? 12.5f : withdrawn ? 0.0f : 3.0f);
    EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_READY_VALUES + 2), readied ? 30u : withdrawn ? 0u : 9u);
  }
}

TEST_F(SlotsTest, UserMessageIsATailCallOfTheMessageCallback) {
  fake_line(MESSAGE_FN, "message", 3, [this] { reg(R_V0) = 0xFFFFFFF4; });
  reg(R_A0) = NET_LAYER_CONTEXT;
  reg(R_A1) = 3;
  reg(R_A2) = MSG;
  run(eb::net_user_message::address);
  EXPECT_EQ(reg(R_V0), 0xFFFFFFF4u);
  // The arguments move down one register: slot to a0, message to a1, and the callback's own word
  // to a2.
  const std::vector<std::string> want = {"message 3 " + std::to_string(MSG) + " 3735879687"};
  EXPECT_EQ(lines(), want);
}

TEST_F(SlotsTest, PacketStatesNoteAppliesListsFromOpenSlots) {
  // Slot 4 equals the slot count and is ignored, while 0x101 is masked to slot 1. State 2 or 5
  // with flag 0x10 refreshes the time without applying the list.
  const struct {
    u32 slot, state, flags;
    bool applied, touched;
  } CASES[] = {
      {1, 3, 0x11, true, true},   {1, 4, 0x10, true, true},   {1, 5, 0x10, false, true},
      {1, 2, 0x1F, false, true},  {1, 3, 0x01, false, false}, {1, 6, 0x10, false, false},
      {1, 0, 0x10, false, false}, {4, 3, 0x10, false, false}, {0x101, 3, 0x10, true, true},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.slot);
    SCOPED_TRACE(c.state);
    call_log.clear();
    states({1, c.state, 3, 3});
    // Only slot 3 is listed as closed, so its state alone tells whether the list was applied.
    for (u32 i = 0; i < 4; ++i) psp_store_u8(LIST + i, i == 3 ? 6 : 1);
    setf(NET_LAYER_CONTEXT_CLOCK, 7.0f);
    setf(NET_LAYER_CONTEXT_RECEIPT_TIMES + 4, 1.0f);
    reg(R_A0) = NET_LAYER_CONTEXT;
    reg(R_A1) = c.slot;
    reg(R_A2) = c.flags;
    reg(R_A3) = LIST;
    run(eb::net_packet_states_note::address);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_SLOT_STATES + 3), c.applied ? 6u : 3u);
    EXPECT_EQ(ctxf(NET_LAYER_CONTEXT_RECEIPT_TIMES + 4), c.touched ? 7.0f : 1.0f);
  }
}

}  // namespace
