// Sound driver messages: delivery into the kind's buffers, serial numbers under the nested lock,
// and the 64-slot queue with its full, wrap and refusal paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/sound_driver/intr_lock.h"
#include "game/eboot/sound_driver/sound_messages.h"
#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;
namespace im = game::imports;

// Guest memory where the tests build a message: the command word at +0, the serial at +4 and the
// payload's remaining bytes from +8.
constexpr u32 MSG = 0x08C00000;

// One call of the dispatcher with its nine arguments. The buffers are copied as well, because the
// next delivery refills the same memory.
struct Dispatch {
  u32 a0, kind, a2, request, request_size, reply, reply_size, t3, ninth;
  std::vector<u8> request_bytes, reply_bytes;
};

// Fixture for delivery and queue. The message code runs for real, while the dispatcher, the memory
// routines, printf and the kernel calls are faked, so each test can script the replies and read
// back the order of calls.
class SoundMessagesTest : public GuestTest {
 protected:
  std::vector<Dispatch> dispatches;
  // The text address, a0, of each printf, so a test can compare which lines were printed and in
  // what order.
  callee_arg_list prints;
  std::vector<std::string> events;  // semaphore and lock calls in order
  std::vector<u32> statuses;        // first reply word each dispatch writes (none: left 0xFF..)
  // What the faked sceKernelPollSema returns: 0 means the semaphore was obtained, anything else
  // makes the flush give up.
  u32 poll_result = 0;
  // The lock's depth during the latest dispatch. It tells a delivery made under the lock from one
  // made without it.
  u32 depth_at_dispatch = 0;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    // Works on guest memory like the real routine. A size of 0 touches nothing, which the delivery
    // relies on for a kind without buffers, where the address is 0 too.
    fake_fn(eb::memset::address, [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
      reg(R_V0) = reg(R_A0);
    });
    fake_fn(eb::memcpy::address, [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, psp_load_u8(reg(R_A1) + i));
      reg(R_V0) = reg(R_A0);
    });
    // Reads the ninth argument from the stack at sp + 0, where the delivery puts it.
    fake_fn(eb::sound_message_dispatch::address, [this] {
      Dispatch d{reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3),
                 psp_load_u32(reg(R_SP)), {}, {}};
      for (u32 i = 0; i < d.request_size; ++i) d.request_bytes.push_back(psp_load_u8(d.request + i));
      // Captured before the status is written below, so the delivery's 0xFF fill is still visible
      // in the copy.
      for (u32 i = 0; i < d.reply_size; ++i) d.reply_bytes.push_back(psp_load_u8(d.reply + i));
      depth_at_dispatch = psp_load_u32(ENGINE_INTR_LOCK + ENGINE_INTR_LOCK_DEPTH);
      // The number of dispatches so far picks the status, so this must come before the push.
      // Clearing the list in a test restarts the statuses from the first.
      if (dispatches.size() < statuses.size() && d.reply != 0) psp_store_u32(d.reply, statuses[dispatches.size()]);
      dispatches.push_back(d);
    });
    fake_logged(eb::printf::address);
    prints.bind(call_log, eb::printf::address, 0);
    fake_hle(im::sceKernelCreateSema::nid, [this] {
      events.push_back("create " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " +
                       std::to_string(reg(R_A3)) + " " + std::to_string(reg(R_T0)));
      EXPECT_EQ(reg(R_A0), 0x089B26FCu);
      reg(R_V0) = 0x4321;
    });
    fake_hle(im::sceKernelWaitSema::nid, [this] {
      events.push_back("wait " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)) + " " +
                       std::to_string(reg(R_A2)));
      reg(R_V0) = 0;
    });
    fake_hle(im::sceKernelPollSema::nid, [this] {
      events.push_back("poll " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)));
      reg(R_V0) = poll_result;
    });
    fake_hle(im::sceKernelSignalSema::nid, [this] {
      events.push_back("signal " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)));
      reg(R_V0) = 0;
    });
    // Returns 0x66, which is why the expected events read "resume 102": the leave must hand back
    // what the enter got.
    fake_hle(im::sceKernelCpuSuspendIntr::nid, [this] {
      events.push_back("suspend");
      reg(R_V0) = 0x66;
    });
    fake_hle(im::sceKernelCpuResumeIntr::nid, [this] {
      events.push_back("resume " + std::to_string(reg(R_A0)));
      reg(R_V0) = 0;
    });
    // A ready handle, so tests can post and flush without running message_queue_create first.
    psp_store_u32(MESSAGE_QUEUE_SEMA, 9);
  }
  // Loads three arguments, calls the routine and returns its v0. Arguments not given are set to 0.
  u32 run(u32 address, u32 a0 = 0, u32 a1 = 0, u32 a2 = 0) {
    reg(R_A0) = a0;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    call(address);
    return reg(R_V0);
  }
  // Writes n bytes counting up from the first value. They wrap past 0xFF because only the low byte
  // is stored.
  void fill(u32 at, u32 n, u32 first) {
    for (u32 i = 0; i < n; ++i) psp_store_u8(at + i, first + i);
  }
  // Rewrites both leading words on each call, because a post stores the serial it assigned back
  // into the message. Without that a second post would carry the old serial.
  u32 post(u32 kind, u32 command, u32 serial, u32 len = 12) {
    psp_store_u32(MSG, command);
    psp_store_u32(MSG + 4, serial);
    return run(eb::message_queue_post::address, kind, MSG, len);
  }
  static u32 slot(u32 i) { return SOUND_MESSAGE_QUEUE + SOUND_MESSAGE_SLOT_SIZE * i; }
};

// Checks for each kind which buffers are used, how much is copied and what is left at 0xFF.
TEST_F(SoundMessagesTest, DeliveryFillsTheKindsBuffers) {
  struct Case {
    u32 kind, len, request, reply, reply_size, copied;
  };
  // The lengths sit around the 64-byte limit: 63 and 64 pass whole, 65 is cut to 64, and
  // 0xFFFFFFFF is also cut to 64 because the comparison is unsigned.
  for (const Case& c : {Case{1, 12, 0x09A0EA40, 0x09A0EA00, 64, 12}, Case{2, 64, 0x09A0EA40, 0x09A0EA00, 64, 64},
                        Case{777, 65, 0x09A0EA40, 0x09A0EA00, 64, 64},
                        Case{100, 0xFFFFFFFF, 0x09A0E9C0, 0x09A0E980, 32, 64},
                        Case{100, 0, 0x09A0E9C0, 0x09A0E980, 32, 0}, Case{1, 63, 0x09A0EA40, 0x09A0EA00, 64, 63}}) {
    dispatches.clear();
    // Fills 80 bytes, more than a request holds, so a copy that ran past 64 would have real data
    // to carry.
    fill(MSG, 80, 0x10);
    fill(c.reply, 80, 0x00);  // the reply buffer and what lies past it
    EXPECT_EQ(run(eb::sound_message_deliver::address, c.kind, MSG, c.len), c.reply) << c.kind;
    ASSERT_EQ(dispatches.size(), 1u);
    const Dispatch& d = dispatches[0];
    EXPECT_EQ(d.kind, c.kind);
    // OR-ing the four arguments checks in one step that each of them is 0.
    EXPECT_EQ(d.a0 | d.a2 | d.t3 | d.ninth, 0u);
    EXPECT_EQ(d.request, c.request);
    EXPECT_EQ(d.request_size, 64u);
    EXPECT_EQ(d.reply, c.reply);
    EXPECT_EQ(d.reply_size, c.reply_size);
    // Byte i of the payload is 0x10 + i. From the copied length on the fill must show: with length
    // 12, byte 11 is 0x1B and byte 12 is 0xFF.
    for (u32 i = 0; i < 64; ++i) EXPECT_EQ(d.request_bytes[i], i < c.copied ? 0x10 + i : 0xFFu) << c.len << " " << i;
    for (u8 b : d.reply_bytes) EXPECT_EQ(b, 0xFF);
    if (c.reply_size == 32) {
      // The fill above left byte 32 of the buffer at 32. It would read 0xFF if the status reply
      // were cleared with the 64 bytes of the command reply.
      EXPECT_EQ(psp_load_u8(c.reply + 32), 32u);  // nothing past the reply
    }
  }
  // A kind of no group: no buffer touched, the dispatcher runs with nothing.
  for (u32 kind : {101u, 0u, 0xFFFFFFFFu}) {
    dispatches.clear();
    EXPECT_EQ(run(eb::sound_message_deliver::address, kind, MSG, 12), 0u);
    ASSERT_EQ(dispatches.size(), 1u);
    // The dispatcher is still called for such a kind, with null buffers and sizes of 0.
    EXPECT_EQ(dispatches[0].request | dispatches[0].request_size | dispatches[0].reply | dispatches[0].reply_size, 0u);
  }
  EXPECT_EQ(run(eb::sound_init_noop::address, 5), 0u);
}

TEST_F(SoundMessagesTest, SerialNumbersSkipZero) {
  psp_store_u32(SERIAL_ID_COUNTER, 0x55);  // the first start counts from 0 whatever the word held
  EXPECT_EQ(run(eb::serial_id_init::address), 0u);
  EXPECT_EQ(psp_load_u32(SERIAL_ID_READY), 1u);
  // The counter starts at 0, which is not a valid serial: the first call reads 0, stores 1, reads
  // 1, stores 2 and returns 1.
  EXPECT_EQ(run(eb::serial_id_next::address), 1u);
  EXPECT_EQ(run(eb::serial_id_next::address), 2u);
  EXPECT_EQ(run(eb::serial_id_next::address), 3u);
  // Four suspend and resume pairs, one for the init and one for each of the three numbers. The
  // second read that skips 0 happens inside the same lock.
  EXPECT_EQ(events, (std::vector<std::string>{"suspend", "resume 102", "suspend", "resume 102", "suspend",
                                              "resume 102", "suspend", "resume 102"}));
  events.clear();
  EXPECT_EQ(run(eb::serial_id_init::address), 0u);  // once only
  // The ready flag makes the second init return before it takes the lock, so the counter keeps its
  // 4.
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(psp_load_u32(SERIAL_ID_COUNTER), 4u);
  // The last number before the wrap is still handed out. The counter then becomes 0, which the
  // next call skips, returning 1 and leaving 2.
  psp_store_u32(SERIAL_ID_COUNTER, 0xFFFFFFFF);
  EXPECT_EQ(run(eb::serial_id_next::address), 0xFFFFFFFFu);
  EXPECT_EQ(run(eb::serial_id_next::address), 1u);
  EXPECT_EQ(psp_load_u32(SERIAL_ID_COUNTER), 2u);
  // Inside a lock already held only the depth counts.
  events.clear();
  psp_store_u32(ENGINE_INTR_LOCK + ENGINE_INTR_LOCK_DEPTH, 1);
  psp_store_u32(ENGINE_INTR_LOCK + ENGINE_INTR_LOCK_STATE, 0x44);
  EXPECT_EQ(run(eb::serial_id_next::address), 2u);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(psp_load_u32(ENGINE_INTR_LOCK + ENGINE_INTR_LOCK_DEPTH), 1u);
  // The saved interrupt state belongs to the outer holder. A nested enter that overwrote it would
  // make the outer leave restore the wrong state.
  EXPECT_EQ(psp_load_u32(ENGINE_INTR_LOCK + ENGINE_INTR_LOCK_STATE), 0x44u);
}

TEST_F(SoundMessagesTest, CreateMakesTheSemaphoreAndAnEmptyQueue) {
  // Dirties the whole ring and four bytes after it. The byte at 72 * 64 = 4608 becomes 1 + 4608
  // cut to 8 bits, which is 1, so it can show that the clearing stops at the ring's end.
  fill(SOUND_MESSAGE_QUEUE, 72 * 64 + 4, 1);
  for (u32 a : {MESSAGE_QUEUE_COUNT, MESSAGE_QUEUE_READ, MESSAGE_QUEUE_WRITE, MESSAGE_QUEUE_KIND2_COUNT}) psp_store_u32(a, 7);
  EXPECT_EQ(run(eb::message_queue_create::address), 0u);
  EXPECT_EQ(psp_load_u32(MESSAGE_QUEUE_SEMA), 0x4321u);
  // 17185 is 0x4321, the handle just created. The clear waits on it, so the create has to store
  // the handle before it calls the clear.
  EXPECT_EQ(events, (std::vector<std::string>{"create 256 1 1 0", "wait 17185 1 0", "suspend", "resume 102",
                                              "signal 17185 1"}));
  for (u32 i = 0; i < 72 * 64; ++i) ASSERT_EQ(psp_load_u8(SOUND_MESSAGE_QUEUE + i), 0u) << i;
  EXPECT_NE(psp_load_u8(SOUND_MESSAGE_QUEUE + 72 * 64), 0u);
  for (u32 a : {MESSAGE_QUEUE_COUNT, MESSAGE_QUEUE_READ, MESSAGE_QUEUE_WRITE, MESSAGE_QUEUE_KIND2_COUNT}) {
    EXPECT_EQ(psp_load_u32(a), 0u);
  }
  EXPECT_EQ(psp_load_u32(ENGINE_INTR_LOCK + ENGINE_INTR_LOCK_DEPTH), 0u);
}

// Follows one message into slot 0, then a kind 2 message with its own serial and an over-long one
// into the next two slots.
TEST_F(SoundMessagesTest, PostQueuesWithAFreshSerial) {
  run(eb::serial_id_init::address);
  events.clear();
  fill(MSG + 8, 60, 0x30);
  // Old bytes in the slot, so the zeros expected after the 12 copied bytes prove that the post
  // clears the payload first.
  fill(slot(0), 72, 0xEE);
  EXPECT_EQ(post(1, 0x10000003, 0), 1u);
  // A single suspend and resume, although serial_id_next takes the lock too: it runs inside the
  // post's lock, where just the depth changes.
  EXPECT_EQ(events, (std::vector<std::string>{"wait 9 1 0", "suspend", "resume 102", "signal 9 1"}));
  EXPECT_TRUE(prints.empty());
  // The serial is written back to the caller's message as well, before the copy into the slot is
  // made.
  EXPECT_EQ(psp_load_u32(MSG + 4), 1u);
  EXPECT_EQ(psp_load_u32(slot(0)), 1u);
  EXPECT_EQ(psp_load_u32(slot(0) + 4), 0x10000003u);
  EXPECT_EQ(psp_load_u32(slot(0) + 8), 1u);  // the copy holds the serial
  for (u32 i = 8; i < 12; ++i) EXPECT_EQ(psp_load_u8(slot(0) + 4 + i), 0x30 + i - 8);
  for (u32 i = 12; i < 64; ++i) EXPECT_EQ(psp_load_u8(slot(0) + 4 + i), 0u) << i;
  // A slot is the kind at +0, 64 payload bytes from +4 and the length at +68, 72 bytes in total.
  EXPECT_EQ(psp_load_u32(slot(0) + 68), 12u);
  EXPECT_EQ(psp_load_u32(MESSAGE_QUEUE_COUNT), 1u);
  EXPECT_EQ(psp_load_u32(MESSAGE_QUEUE_WRITE), 1u);
  EXPECT_EQ(psp_load_u32(MESSAGE_QUEUE_KIND2_COUNT), 0u);

  // Kind 2 is counted apart; a serial already set is kept, returned and reported.
  EXPECT_EQ(post(2, 0x10000004, 0x5555, 64), 0x5555u);
  EXPECT_EQ(prints, (std::vector<u32>{SOUND_MESSAGES_TEXT_ERROR_HEAD, SOUND_MESSAGES_TEXT_ERROR_PLACE, TEXT_QUEUE_FULL}));
  EXPECT_EQ(psp_load_u32(MESSAGE_QUEUE_KIND2_COUNT), 1u);
  EXPECT_EQ(psp_load_u32(slot(1) + 8), 0x5555u);
  EXPECT_EQ(psp_load_u32(slot(1) + 68), 64u);
  // The last payload byte is message byte 63. The fill began at byte 8, so it holds 0x30 + 55.
  EXPECT_EQ(psp_load_u8(slot(1) + 4 + 63), 0x30u + 55);
  // A message that brings its own serial uses up no number: the counter stays at 2.
  EXPECT_EQ(psp_load_u32(SERIAL_ID_COUNTER), 2u);
  // An over-long length copies only the payload's 64 bytes.
  EXPECT_EQ(post(1, 0x10000005, 0, 200), 2u);
  // The slot keeps the length as given, 200. The delivery cuts it to the request's 64 bytes again,
  // so it never reads past the payload.
  EXPECT_EQ(psp_load_u32(slot(2) + 68), 200u);
  EXPECT_EQ(psp_load_u32(slot(3)), 0u);
}

TEST_F(SoundMessagesTest, FullQueueRefusesAndWrapsAround) {
  run(eb::serial_id_init::address);
  // Starting at 60 makes the ring wrap after four posts: the messages 0 to 3 land in slots 60 to
  // 63 and message 4 in slot 0.
  psp_store_u32(MESSAGE_QUEUE_READ, 60);
  psp_store_u32(MESSAGE_QUEUE_WRITE, 60);
  for (u32 i = 0; i < 64; ++i) EXPECT_EQ(post(1, 0x10000000 + i, 0), i + 1);
  EXPECT_TRUE(prints.empty());
  EXPECT_EQ(psp_load_u32(slot(63) + 4), 0x10000003u);
  EXPECT_EQ(psp_load_u32(slot(0) + 4), 0x10000004u);  // after slot 63 comes slot 0
  // After 64 posts the write index is back where it began, (60 + 64) & 63 = 60, equal to the read
  // index just as in an empty ring. The count is what tells full from empty.
  EXPECT_EQ(psp_load_u32(MESSAGE_QUEUE_WRITE), 60u);
  psp_store_u32(MSG + 8, 0xABCD);
  EXPECT_EQ(post(1, 0x10000777, 0), 0u);
  // Six lines: three from message_queue_check_full and three from the post itself, which prints
  // whenever it assigned no serial.
  EXPECT_EQ(prints, (std::vector<u32>{SOUND_MESSAGES_TEXT_ERROR_HEAD, SOUND_MESSAGES_TEXT_ERROR_PLACE, TEXT_QUEUE_FULL, SOUND_MESSAGES_TEXT_ERROR_HEAD, SOUND_MESSAGES_TEXT_ERROR_PLACE, TEXT_QUEUE_FULL}));
  EXPECT_EQ(psp_load_u32(MSG + 4), 0u);  // no serial assigned
  EXPECT_EQ(psp_load_u32(MESSAGE_QUEUE_COUNT), 64u);
  // The refused message has not overwritten the oldest one, which still waits in slot 60.
  EXPECT_EQ(psp_load_u32(slot(60) + 4), 0x10000000u);
  // The refusal leaves the lock too, so the depth is back at 0.
  EXPECT_EQ(psp_load_u32(ENGINE_INTR_LOCK + ENGINE_INTR_LOCK_DEPTH), 0u);
  // check_full alone.
  prints.clear();
  // Full means a count of exactly 64; 63 and 65 both return 0 and print nothing.
  EXPECT_EQ(run(eb::message_queue_check_full::address), 0x80000010u);
  psp_store_u32(MESSAGE_QUEUE_COUNT, 63);
  EXPECT_EQ(run(eb::message_queue_check_full::address), 0u);
  psp_store_u32(MESSAGE_QUEUE_COUNT, 65);
  EXPECT_EQ(run(eb::message_queue_check_full::address), 0u);
  EXPECT_EQ(prints, (std::vector<u32>{SOUND_MESSAGES_TEXT_ERROR_HEAD, SOUND_MESSAGES_TEXT_ERROR_PLACE, TEXT_QUEUE_FULL}));
}

TEST_F(SoundMessagesTest, FlushDeliversInOrderAndStopsAtARefusal) {
  run(eb::serial_id_init::address);
  // With the indexes at 62 the four messages take slots 62, 63, 0 and 1, so the flush has to cross
  // the ring's end.
  psp_store_u32(MESSAGE_QUEUE_READ, 62);
  psp_store_u32(MESSAGE_QUEUE_WRITE, 62);
  post(1, 0xA, 0);
  post(2, 0xB, 0, 20);
  post(2, 0xC, 0);
  post(1, 0xD, 0);
  EXPECT_EQ(psp_load_u32(MESSAGE_QUEUE_KIND2_COUNT), 2u);
  events.clear();
  // The first message is accepted and the second refused. That leaves three of the four, the
  // refused one included.
  statuses = {0, 0xFFFFFFFF};
  EXPECT_EQ(run(eb::message_queue_flush::address), 3u);
  ASSERT_EQ(dispatches.size(), 2u);
  EXPECT_EQ(dispatches[0].kind, 1u);
  EXPECT_EQ(dispatches[0].request_bytes[0], 0xAu);
  // Message A is 12 bytes long and B 20. Past its own length each request shows the 0xFF fill, so
  // nothing is carried over from the message before.
  EXPECT_EQ(dispatches[0].request_bytes[12], 0xFFu);
  EXPECT_EQ(dispatches[1].kind, 2u);
  EXPECT_EQ(dispatches[1].request_bytes[19], 0u);
  EXPECT_EQ(dispatches[1].request_bytes[20], 0xFFu);
  EXPECT_EQ(depth_at_dispatch, 1u);
  EXPECT_EQ(prints, (std::vector<u32>{SOUND_MESSAGES_TEXT_ERROR_HEAD, SOUND_MESSAGES_TEXT_ERROR_PLACE, TEXT_DELIVERY_REFUSED}));
  EXPECT_EQ(psp_load_u32(MESSAGE_QUEUE_READ), 63u);
  // Still 2: message A is of kind 1, and the refused B is not taken off the count.
  EXPECT_EQ(psp_load_u32(MESSAGE_QUEUE_KIND2_COUNT), 2u);
  // The lock is taken and left once per message, while the semaphore is held across the whole
  // flush and signalled after a refusal too.
  EXPECT_EQ(events, (std::vector<std::string>{"poll 9 1", "suspend", "resume 102", "suspend", "resume 102",
                                              "signal 9 1"}));
  // The refused message comes first next time; all accepted now.
  dispatches.clear();
  // 0x7FFFFFFF is the largest positive reply and counts as accepted, since the flush looks at the
  // sign of the first word.
  statuses = {0, 0x7FFFFFFF, 0};
  EXPECT_EQ(run(eb::message_queue_flush::address), 0u);
  ASSERT_EQ(dispatches.size(), 3u);
  EXPECT_EQ(dispatches[0].request_bytes[0], 0xBu);
  EXPECT_EQ(dispatches[1].request_bytes[0], 0xCu);
  EXPECT_EQ(dispatches[2].request_bytes[0], 0xDu);
  // Three messages from slot 63 on: (63 + 3) & 63 = 2.
  EXPECT_EQ(psp_load_u32(MESSAGE_QUEUE_READ), 2u);  // wrapped past 63
  EXPECT_EQ(psp_load_u32(MESSAGE_QUEUE_KIND2_COUNT), 0u);
  EXPECT_EQ(psp_load_u32(MESSAGE_QUEUE_COUNT), 0u);
  // Semaphore taken: nothing done.
  post(1, 0xE, 0);
  dispatches.clear();
  events.clear();
  poll_result = 0x800201AD;
  // A result of 0 here does not mean an empty queue: one message is still waiting, as the count
  // below shows. The flush polls instead of waiting, so it returns at once.
  EXPECT_EQ(run(eb::message_queue_flush::address), 0u);
  EXPECT_TRUE(dispatches.empty());
  EXPECT_EQ(events, (std::vector<std::string>{"poll 9 1"}));
  EXPECT_EQ(psp_load_u32(MESSAGE_QUEUE_COUNT), 1u);
  // An empty queue: poll, signal, 0.
  poll_result = 0;
  psp_store_u32(MESSAGE_QUEUE_COUNT, 0);
  events.clear();
  EXPECT_EQ(run(eb::message_queue_flush::address), 0u);
  // With a count of 0 the loop body is never entered, so the lock is not taken.
  EXPECT_EQ(events, (std::vector<std::string>{"poll 9 1", "signal 9 1"}));
}

TEST_F(SoundMessagesTest, DirectSendsTakeOneKindEach) {
  fill(MSG, 16, 0x40);
  // Returns the address of the shared command reply buffer itself, which the next delivery of kind
  // 1, 2 or 777 fills again.
  EXPECT_EQ(run(eb::message_send_direct::address, 777, MSG, 8), 0x09A0EA00u);
  ASSERT_EQ(dispatches.size(), 1u);
  EXPECT_EQ(dispatches[0].kind, 777u);
  EXPECT_TRUE(events.empty());  // neither semaphore nor lock
  EXPECT_EQ(run(eb::message_send_direct::address, 1, MSG, 8), 0u);
  EXPECT_EQ(run(eb::message_send_locked::address, 777, MSG, 8), 0u);
  // Neither refused kind reached the dispatcher, so the count is still that of the first send.
  EXPECT_EQ(dispatches.size(), 1u);

  statuses = {0, 0x12345678};
  fill(SOUND_STATUS_REPLY + 4, 28, 0x80);
  // Replaces the fixture's fake to check the request in place and to fill the 32-byte reply with
  // bytes counting up from 0x80.
  fake_fn(eb::sound_message_dispatch::address, [this] {
    depth_at_dispatch = psp_load_u32(ENGINE_INTR_LOCK + ENGINE_INTR_LOCK_DEPTH);
    EXPECT_EQ(reg(R_A1), 100u);
    // The payload bytes 0x40 to 0x43 read as one little-endian word.
    EXPECT_EQ(psp_load_u32(reg(R_A3)), 0x43424140u);  // the payload reached the request buffer
    EXPECT_EQ(psp_load_u32(reg(R_A3) + 4), 0x47464544u);
    // The message has 16 bytes filled but a length of 8, so from byte 8 on the request keeps its
    // 0xFF.
    EXPECT_EQ(psp_load_u32(reg(R_A3) + 8), 0xFFFFFFFFu);
    for (u32 i = 0; i < 32; ++i) psp_store_u8(reg(R_T1) + i, 0x80 + i);
    dispatches.push_back({});
  });
  EXPECT_EQ(run(eb::message_send_locked::address, 100, MSG, 8), MESSAGE_REPLY_COPY);
  EXPECT_EQ(depth_at_dispatch, 1u);
  for (u32 i = 0; i < 20; ++i) EXPECT_EQ(psp_load_u8(MESSAGE_REPLY_COPY + i), 0x80 + i);
  // The copy starts at 0x09a0eb54, and 20 bytes later lies the semaphore's handle. Copying the
  // whole 32-byte reply would overwrite the 9 and leave the queue with a wrong handle.
  EXPECT_EQ(psp_load_u32(MESSAGE_QUEUE_SEMA), 9u);  // right after the copy
  EXPECT_EQ(events, (std::vector<std::string>{"suspend", "resume 102"}));
  EXPECT_EQ(psp_load_u32(ENGINE_INTR_LOCK + ENGINE_INTR_LOCK_DEPTH), 0u);
}

}  // namespace
