// The sound library's front end (start-up order, requests passed on by kind, output mode, the
// voice query's filter) and the command pump (its per-tick calls, the command table, the
// fallback, at most 64 commands, the lock around each removal).
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "game/eboot/sound_driver/sound_engine.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;
namespace im = game::imports;

// One call seen by a fake: which routine it was and its a0 to a3 as they stood on entry.
struct Seen {
  std::string name;
  u32 a[4];
};

// Fixture for the front end tests. The faked routines append to one shared log, so a test can
// check the order of calls across different routines as well as their arguments.
class SoundLibraryTest : public GuestTest {
 protected:
  std::vector<Seen> log;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
  }
  // Replaces the guest routine at the address with a fake that logs the arguments first and then
  // sets v0. A v0 left at its default still overwrites the register with 0, so a test can tell
  // whether the caller passed a callee's result on.
  void record(u32 address, const char* name, u32 v0 = 0) {
    fake_fn(address, [this, name, v0] {
      log.push_back({name, {reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}});
      reg(R_V0) = v0;
    });
  }
  // Reduces the log to the routine names, for comparing the call order in one expectation.
  std::vector<std::string> names() const {
    std::vector<std::string> n;
    for (const Seen& s : log) n.push_back(s.name);
    return n;
  }
};

// Follows the start-up arguments to where they end up: a0 is kept in a global word, a1 goes to the
// sound thread, and a2 and a3 go to the audio thread.
TEST_F(SoundLibraryTest, SystemStartCreatesThenKeepsTheParameter) {
  record(eb::printf::address, "printf");
  // The semaphore, timer and thread fakes answer with values that have the top bit set, and the
  // expected list still runs on to the audio thread. The start-up does not branch on these
  // results.
  record(eb::engine_sema_create_all::address, "semas", 0x80000001);
  record(eb::tick_timer_create::address, "timer", 0x80000018);
  record(eb::callback_thread_start::address, "sound thread", 0xFFFFFFFF);
  record(eb::callback_thread_set_handler::address, "tick handler");
  record(eb::sound_output_start::address, "audio thread", 0x04000123);
  reg(R_A0) = 0x08B00000, reg(R_A1) = 18, reg(R_A2) = 17, reg(R_A3) = 2;
  call(eb::sound_system_start::address);
  // The result is that of the last step, the audio thread's start, not of an earlier one.
  EXPECT_EQ(reg(R_V0), 0x04000123u);
  EXPECT_EQ(psp_load_u32(0x09a0b560), 0x08B00000u);
  EXPECT_EQ(names(), (std::vector<std::string>{"printf", "printf", "printf", "semas", "timer", "sound thread",
                                               "tick handler", "audio thread"}));
  EXPECT_EQ(log[0].a[0], 0x089b1f44u);
  EXPECT_EQ(log[1].a[0], 0x089b1f4cu);
  EXPECT_EQ(log[2].a[0], 0x089b1f54u);
  // The third printf carries three more arguments after its text: an address and the numbers 1 and
  // 8.
  EXPECT_EQ(log[2].a[1], 0x089b1f88u);
  EXPECT_EQ(log[2].a[2], 1u);
  EXPECT_EQ(log[2].a[3], 8u);
  EXPECT_EQ(log[5].a[0], 18u);
  // The handler given to the callback thread is the command pump itself, which ties this start-up
  // to the pump tests below.
  EXPECT_EQ(log[6].a[0], eb::sound_command_pump::address);
  EXPECT_EQ(log[7].a[0], 17u);
  EXPECT_EQ(log[7].a[1], 2u);
}

// Runs the dispatcher once per kind and checks which driver routine gets the buffers. Kinds
// without a routine must make no call at all.
TEST_F(SoundLibraryTest, EventsByKind) {
  record(eb::sound_command_post::address, "post", 0x11);
  record(eb::sound_command_immediate::address, "immediate", 0x22);
  record(eb::sound_engine_reset::address, "reset", 0x5A5A);
  record(eb::tick_timer_start::address, "tick start");
  psp_store_u32(0x09a0b560, 0x08B00000);
  // The last row, 0x10001, has 1 in its low half. It must not act as kind 1, so the whole 32-bit
  // kind has to be compared.
  struct Case {
    u32 kind;
    std::vector<std::string> calls;
  } const CASES[] = {{1, {"post"}},  {100, {"immediate"}}, {777, {"reset", "tick start"}},
                     {101, {}},      {2, {}},              {0, {}}, {0x10001, {}}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.kind);
    log.clear();
    // Preset so that a write to the reply by the dispatcher itself can be told from no write.
    psp_store_u32(SOUND_COMMAND_REPLY, 0xFFFFFFFF);
    // The same register layout that sound_message_deliver sets up: kind in a1, request and its
    // size in a3 and t0, reply and its size in t1 and t2.
    reg(R_A0) = 0, reg(R_A1) = c.kind, reg(R_A2) = 0, reg(R_A3) = SOUND_COMMAND_REQUEST;
    reg(R_T0) = 64, reg(R_T1) = SOUND_COMMAND_REPLY, reg(R_T2) = 64;
    call(eb::sound_event_dispatch::address);
    EXPECT_EQ(names(), c.calls);
    if (c.kind == 1 || c.kind == 100) {
      EXPECT_EQ(log[0].a[0], c.kind);
      EXPECT_EQ(log[0].a[1], SOUND_COMMAND_REQUEST);
      EXPECT_EQ(log[0].a[2], SOUND_COMMAND_REPLY);
    }
    if (c.kind == 777) {
      // The reset gets the word that sound_system_start keeps at 0x09a0b560, so the system start
      // has to come before a kind 777 event.
      EXPECT_EQ(log[0].a[0], 0x08B00000u);
      // For kind 777 the dispatcher stores the reset's result in the reply. For kinds 1 and 100
      // the reply is left to the routine called, which here writes nothing.
      EXPECT_EQ(psp_load_u32(SOUND_COMMAND_REPLY), 0x5A5Au);
    } else {
      EXPECT_EQ(psp_load_u32(SOUND_COMMAND_REPLY), 0xFFFFFFFFu);
    }
  }
}

// Covers the open, the init and the tick together because they share the word at 0x09a0b56c: the
// open clears it and each tick adds one.
TEST_F(SoundLibraryTest, OpenInitAndTick) {
  record(eb::printf::address, "printf");
  record(eb::sound_init_noop::address, "noop");
  record(eb::message_queue_create::address, "queue");
  record(eb::serial_id_init::address, "serial");
  record(eb::driver_start_send::address, "start request");
  record(eb::tone_tables_reset::address, "tables");
  record(eb::sound_api_veneers::address, "mono", 0x77);
  record(eb::tone_update_noop::address, "noop b");
  record(eb::message_queue_flush::address, "service", 3);
  psp_store_u32(0x09a0b56c, 9);
  for (u32 i = 0; i < 16; ++i) psp_store_u32(0x09a0b570 + 4 * i, i);
  // The word just past the 16-word table. It must keep its value, which shows that the fill with
  // 0xFFFFFFFF stops after 64 bytes.
  psp_store_u32(0x09a0b570 + 64, 0x1234);
  call(eb::sound_library_open::address);
  // The open returns the result of its last call, the mono request, while the init further down
  // returns 0.
  EXPECT_EQ(reg(R_V0), 0x77u);
  EXPECT_EQ(names(), (std::vector<std::string>{"printf", "printf", "printf", "noop", "queue", "serial", "start request",
                                               "tables", "mono"}));
  EXPECT_EQ(log[2].a[0], 0x089b1fa0u);
  EXPECT_EQ(log[2].a[1], 2u);
  EXPECT_EQ(log[2].a[2], 0u);
  EXPECT_EQ(log[6].a[0], 0u);
  EXPECT_EQ(log[8].a[0], 0u);  // stereo
  EXPECT_EQ(psp_load_u32(0x09a0b56c), 0u);
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(psp_load_u32(0x09a0b570 + 4 * i), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(0x09a0b570 + 64), 0x1234u);

  log.clear();
  reg(R_A0) = 0x55;
  call(eb::sound_library_init::address);
  EXPECT_EQ(reg(R_V0), 0u);
  // The init hands its own a0 on to the fourth call.
  EXPECT_EQ(log[3].a[0], 0x55u);

  log.clear();
  // The faked flush answers 3, yet the tick returns 0, so the number of messages left does not
  // reach the tick's caller.
  for (int k = 0; k < 3; ++k) call(eb::sound_tick::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u32(0x09a0b56c), 3u);
  EXPECT_EQ(names(), (std::vector<std::string>{"noop b", "service", "noop b", "service", "noop b", "service"}));
}

// Only mode 0 asks for mono. Modes 1 and 2 differ in the stored word but send the same request
// with 0.
TEST_F(SoundLibraryTest, OutputMode) {
  record(eb::sound_api_veneers::address, "mono", 0x66);
  // The rows build on each other: modes 3 and 0xFFFFFFFF are refused, so the stored word still
  // holds the 2 from the row before. Reordering the rows changes these expectations.
  struct Case {
    u32 mode, stored, mono;
    bool request;
  } const CASES[] = {{0, 0, 1, true}, {1, 1, 0, true}, {2, 2, 0, true}, {3, 2, 0, false}, {0xFFFFFFFF, 2, 0, false}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.mode);
    log.clear();
    reg(R_A0) = c.mode;
    // A marker that survives when the mode is refused, because no routine is called and v0 is left
    // alone.
    reg(R_V0) = 0x99;
    call(eb::sound_output_mode_set::address);
    EXPECT_EQ(psp_load_u32(0x089b1f8c), c.stored);
    ASSERT_EQ(log.size(), c.request ? 1u : 0u);
    if (c.request) {
      EXPECT_EQ(log[0].a[0], c.mono);
      EXPECT_EQ(reg(R_V0), 0x66u);
    } else {
      EXPECT_EQ(reg(R_V0), 0x99u);
    }
  }
}

// Checks the 28-byte filter that the query builds from its three arguments, and that the filter
// routine's answer comes back unchanged.
TEST_F(SoundLibraryTest, VoiceQueryFilter) {
  std::vector<u8> filter;
  u32 answer = 1;
  // The filter is copied out during the call, since its memory need not hold it once the query has
  // returned.
  fake_fn(eb::sound_filter_active::address, [&] {
    filter.clear();
    for (u32 i = 0; i < 28; ++i) filter.push_back(static_cast<u8>(psp_load_u8(reg(R_A0) + i)));
    reg(R_V0) = answer;
  });
  // In these rows the flags are 0x02 without a channel and 0x04 with one, plus 0x20 for a given
  // first value and 0x40 for a given second. Just the low byte of each value is stored: 0x105
  // gives channel 5, 0x280 gives 0x80.
  struct Case {
    u32 channel, first, second;
    u32 flags, channel_byte, first_byte, second_byte;
  } const CASES[] = {
      {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0x02, 0, 0, 0}, {5, 7, 0xFFFFFFFF, 0x24, 5, 7, 0},
      {0, 0xFFFFFFFF, 3, 0x44, 0, 0, 3},                   {0x105, 0x1FF, 0x280, 0x64, 5, 0xFF, 0x80},
      {0xFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0x04, 0xFF, 0, 0},   // only all 32 bits of -1 mean "any"
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.channel << " " << c.first << " " << c.second);
    // Dirties the stack below the top so that a filter built there with unset bytes shows 0xAA
    // instead of the expected 0.
    for (u32 i = 0; i < 64; ++i) psp_store_u8(STACK_TOP - 64 + i, 0xAA);
    reg(R_A0) = c.channel, reg(R_A1) = c.first, reg(R_A2) = c.second;
    // Alternates the answer between rows so that both 0 and 1 are seen to pass through.
    answer = c.flags & 0x40 ? 0 : 1;
    call(eb::sound_is_playing::address);
    EXPECT_EQ(reg(R_V0), answer);
    ASSERT_EQ(filter.size(), 28u);
    // The flags are a little-endian halfword, so the second byte has to be 0 in these rows.
    EXPECT_EQ(filter[0] | (filter[1] << 8), c.flags);
    for (u32 i = 2; i < 28; ++i) {
      u32 expected = 0;
      if (i == 4) expected = c.channel_byte;
      if (i == 6) expected = c.first_byte;
      if (i == 7) expected = c.second_byte;
      EXPECT_EQ(filter[i], expected) << i;
    }
  }
}

// Both entries must end up in the same driver reset, once per call.
TEST_F(SoundLibraryTest, ResetEntriesJumpToTheDriverReset) {
  record(eb::driver_reset::address, "reset", 0);
  reg(R_A0) = 0x1234;
  call(eb::engine_state_reset::address);
  call(eb::engine_cmd_state_reset::address);
  EXPECT_EQ(names(), (std::vector<std::string>{"reset", "reset"}));
}

// The pump, with a fake queue of command codes.
class PumpTest : public SoundLibraryTest {
 protected:
  std::deque<u32> queue;
  // The lock word as it stood during the latest removal, since it is back to 0 by the time the
  // pump returns.
  u32 lock_depth_seen = 0;

  // Jump targets for codes 0x10000000 to 0x1000000D, indexed by the code minus 0x10000000. The
  // last two entries share one address, the case that prints.
  static constexpr u32 CASES[] = {0x0889fa84, 0x0889fa94, 0x0889faa4, 0x0889fab4, 0x0889fac4,
                                  0x0889fad4, 0x0889fae4, 0x0889faf4, 0x0889fb04, 0x0889fb14,
                                  0x0889fb24, 0x0889fb34, 0x0889fb44, 0x0889fb44};
  void SetUp() override {
    SoundLibraryTest::SetUp();
    // The pump reads its jump table from guest memory, so the 14 entries must be in place before
    // it runs.
    for (u32 k = 0; k < 14; ++k) psp_store_u32(0x08931ee8 + 4 * k, CASES[k]);
    // Stands in for the removal: writes the code and a marked second word to the buffer in a1 and
    // returns 0. When empty it returns 0x8000001B and writes nothing, which ends the pump's loop.
    fake_fn(eb::command_queue_get::address, [this] {
      lock_depth_seen = psp_load_u32(ENGINE_INTR_LOCK);
      EXPECT_EQ(reg(R_A0), 0u);
      if (queue.empty()) {
        reg(R_V0) = 0x8000001B;
        return;
      }
      psp_store_u32(reg(R_A1), queue.front());
      psp_store_u32(reg(R_A1) + 4, 0xC0DE0000 + static_cast<u32>(queue.size()));
      queue.pop_front();
      reg(R_V0) = 0;
    });
    // The value returned here must come back in the matching resume, or the earlier interrupt
    // state would not be restored.
    fake_hle(im::sceKernelCpuSuspendIntr::nid, [] { guest_regs.r[R_V0] = 0x77; });
    fake_hle(im::sceKernelCpuResumeIntr::nid, [] { EXPECT_EQ(guest_regs.r[R_A0], 0x77u); });
    record(eb::part_faders_update::address, "groups");
    record(eb::driver_voices_update::address, "voices");
    record(eb::printf::address, "printf");
    const std::pair<u32, const char*> routines[] = {
        {eb::mono_output_command::address, "mono"},          {eb::part_level_command::address, "level"},
        {eb::part_fade_command::address, "fade"},            {eb::part_fade_reset_command::address, "fade reset"},
        {eb::effect_settings_command::address, "effect"},    {eb::voice_start_command::address, "start"},
        {eb::voice_release_command::address, "release"},     {eb::voice_stop_command::address, "kill"},
        {eb::voice_modify_command::address, "modify"},       {eb::voice_lfo_command::address, "lfo"},
        {eb::driver_reset::address, "state reset"},          {eb::voice_priority_command::address, "priority"}};
    for (const auto& [address, name] : routines) record(address, name);
  }
  // Runs one tick. The pump has to return 0 whatever a0 holds.
  void pump() {
    reg(R_A0) = 12345;
    call(eb::sound_command_pump::address);
    EXPECT_EQ(reg(R_V0), 0u);
  }
};

TEST_F(PumpTest, EachCodeReachesItsCase) {
  const char* expected[] = {"mono", "level", "fade", "fade reset", "effect", "start", "release",
                            "kill", "modify", "lfo", "state reset", "priority"};
  // One command for each of the first 12 table entries, in table order.
  for (u32 k = 0; k < 12; ++k) queue.push_back(0x10000000 + k);
  pump();
  std::vector<std::string> want = {"groups", "voices"};
  want.insert(want.end(), std::begin(expected), std::end(expected));
  EXPECT_EQ(names(), want);
  // Starts at 2 to skip the two per-tick calls. The commands are inspected after the pump has
  // returned, and the low half of the second word differs per command, so just the 0xC0DE half is
  // compared. The state reset is left out because it is not checked for a command.
  for (size_t i = 2; i < log.size(); ++i) {
    if (log[i].name != "state reset") { EXPECT_EQ(psp_load_u32(log[i].a[0] + 4) >> 16, 0xC0DEu) << log[i].name; }
  }
  EXPECT_EQ(lock_depth_seen, 1u);
  EXPECT_EQ(psp_load_u32(ENGINE_INTR_LOCK), 0u);
  EXPECT_EQ(hle_calls(im::sceKernelCpuSuspendIntr::nid), 13u);  // once per removal, the empty one too
}

// Tries the two table entries that share the printing case, then values just below the range, just
// past it and far outside. Each prints three lines, so five codes give 15 calls after the two
// per-tick ones.
TEST_F(PumpTest, OtherCodesPrintAndCount) {
  for (u32 code : {0x1000000Cu, 0x1000000Du, 0x0FFFFFFFu, 0x1000000Eu, 0x20000001u}) queue.push_back(code);
  pump();
  ASSERT_EQ(log.size(), 2u + 15u);
  for (u32 k = 0; k < 5; ++k) {
    EXPECT_EQ(log[2 + 3 * k].a[0], 0x089b2374u);
    EXPECT_EQ(log[3 + 3 * k].a[0], 0x089b237cu);
    EXPECT_EQ(log[4 + 3 * k].a[0], 0x089b2384u);
  }
  // The third line of each group carries the code in a1: index 4 is the first group's and 16,
  // which is 4 + 3 * 4, the last one's.
  EXPECT_EQ(log[4].a[1], 0x1000000Cu);
  EXPECT_EQ(log[16].a[1], 0x20000001u);
}

TEST_F(PumpTest, AtMost64PerTick) {
  // Two codes whose routines log one call each, so the log's size counts the commands handled.
  for (u32 n = 0; n < 70; ++n) queue.push_back(n % 2 ? 0x10000001 : 0x10000000);  // mono counts itself
  pump();
  // 70 queued less 64 handled leaves 6, which stay queued for the next tick.
  EXPECT_EQ(queue.size(), 6u);
  EXPECT_EQ(log.size(), 2u + 64u);
  log.clear();
  pump();
  EXPECT_TRUE(queue.empty());
  EXPECT_EQ(log.size(), 2u + 6u);
  log.clear();
  pump();  // nothing queued: the two per-tick calls only
  EXPECT_EQ(names(), (std::vector<std::string>{"groups", "voices"}));
}

}  // namespace
