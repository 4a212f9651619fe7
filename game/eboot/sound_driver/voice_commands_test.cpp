// The voice commands: a start's guard, fill and key-on; admission with stealing and exclusive
// starts; release, stop and modify by selection and priority; oscillator and priority changes.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "game/eboot/sound_driver/bank_voice_params.h"
#include "game/eboot/sound_driver/driver_voice.h"
#include "game/eboot/sound_driver/sas_voice_slot.h"
#include "game/eboot/sound_driver/tone_params.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;

// One block of guest memory serves every command here. The request sits at +8, and +36 is read
// according to the command: bank voice parameters for a start, four rate and depth halfwords for
// the oscillator command, flags and bytes for a priority change.
constexpr u32 MESSAGE = 0x08C00000;
constexpr u32 RECORD = MESSAGE + 8;
constexpr u32 BANK = MESSAGE + 36;
u32 voice(u32 n) { return VOICE_SLOTS + VOICE_SLOT_SIZE * n; }
u32 slot(u32 n) { return SAS_VOICE_SLOTS + SAS_VOICE_SLOT_SIZE * n; }
// Turns a voice's address back into its index for the log. The division drops any offset inside
// the slot, so a field address would give the same index as the slot's start.
std::string name(u32 v) { return std::to_string((v - VOICE_SLOTS) / VOICE_SLOT_SIZE); }

// Runs the real commands against fakes of the list walk, matching, counting, cutting and key-on
// routines. The fakes append to one log, so a test can check both the effect on guest memory and
// the order of the calls.
class VoiceCommandsTest : public GuestTest {
 protected:
  std::vector<u32> active;
  // Position of the one walk in progress. The fakes keep a single cursor, so this works only while
  // walks do not nest: the guard walk of a start has ended before admission begins another.
  size_t cursor = 0;
  std::vector<u32> free_voices;
  std::vector<std::string> log;
  // What the count fake returns, whatever is in the active list. A test can therefore claim more
  // sounding voices than it has set up.
  u32 matching_count = 0;
  // Voices handed out one by one to the stealing loop, front first. Once it is empty the fake
  // returns 0, which the loop takes as nothing found.
  std::deque<u32> weakest;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    fake_fn(eb::voice_list_first_active::address, [this] {
      cursor = 0;
      reg(R_V0) = active.empty() ? 0 : active[0];
    });
    // Advances the fixture's cursor instead of reading a register, so the walk order is the order
    // in which voices were pushed. Past the end it returns 0, which ends the command's loop.
    fake_fn(eb::voice_list_next_active::address, [this] {
      ++cursor;
      reg(R_V0) = cursor < active.size() ? active[cursor] : 0;
    });
    // Returns 0 when no voice is free, else moves the first free voice to the end of the active
    // list. Later starts in the same test will therefore meet that voice in their guard walk.
    fake_fn(eb::voice_list_activate::address, [this] {
      log.push_back("activate");
      reg(R_V0) = 0;
      if (!free_voices.empty()) {
        reg(R_V0) = free_voices.front();
        free_voices.erase(free_voices.begin());
        active.push_back(reg(R_V0));
      }
    });
    // The mask is the record's flags; a voice matches when the mask's part bit (the record's part
    // flag) is clear or its part equals the record's.
    fake_fn(eb::tone_params_select_mask::address, [this] { reg(R_V0) = psp_load_u16(reg(R_A0)) & 0xFE; });
    // A0 points at the voice's tag, not at its start, so the tag offset is taken off to find the
    // index, and the part byte is read at tag + 8. The mask is logged to show what the selection
    // set-up produced.
    fake_fn(eb::voice_matches::address, [this] {
      log.push_back("matches " + name(reg(R_A0) - VOICE_SLOT_TAG) + " mask " + std::to_string(reg(R_A2)));
      const bool by_part = (reg(R_A2) & TONE_PARAMS_SELECT_PART) != 0;
      reg(R_V0) = !by_part || psp_load_u8(reg(R_A0) + 8) == psp_load_u8(reg(R_A1) + TONE_PARAMS_PART);
    });
    fake_fn(eb::voice_count_matching::address, [this] {
      log.push_back("count " + std::to_string(reg(R_A1)));
      reg(R_V0) = matching_count;
    });
    fake_fn(eb::voice_find_weakest::address, [this] {
      reg(R_V0) = 0;
      if (!weakest.empty()) {
        reg(R_V0) = weakest.front();
        weakest.pop_front();
      }
    });
    // Only logs. A VOICE_FINISHED state seen after a cut was therefore written by the command
    // itself.
    fake_fn(eb::voice_cut::address, [this] { log.push_back("cut " + name(reg(R_A0))); });
    fake_fn(eb::driver_voices_sweep::address, [this] { log.push_back("sweep"); });
    // Logs the oscillator's offset within its voice slot, which tells the pitch oscillator (56)
    // from the volume one (64).
    fake_fn(eb::voice_lfo_clear::address, [this] { log.push_back("lfo_clear " + std::to_string((reg(R_A0) - VOICE_SLOTS) % VOICE_SLOT_SIZE)); });
    fake_fn(eb::voice_params_update::address, [this] {
      log.push_back("params " + name(reg(R_A0)));
      EXPECT_EQ(psp_load_u32(reg(R_A0) + VOICE_SLOT_STATE), VOICE_IDLE);  // the state comes last
    });
    fake_fn(eb::sas_voice_slot_request_key_on::address, [this] {
      log.push_back("key_on " + std::to_string((reg(R_A0) - SAS_VOICE_SLOTS) / SAS_VOICE_SLOT_SIZE));
    });
    // Logs the address of the text instead of its contents, so the order of the printed lines can
    // be checked without the game's data in memory.
    fake_fn(eb::printf::address, [this] { log.push_back("printf " + std::to_string(reg(R_A0))); });
    // Ties voice n to hardware slot n. The commands reach the wave address, envelope and pending
    // bits through this pointer, so it must be in place before a voice is walked or started.
    for (u32 n = 0; n < 32; ++n) psp_store_u32(voice(n) + VOICE_SLOT_CHANNEL, slot(n));
  }
  // Puts a voice into the walk with the given state, priority and part. Guard, volume and the
  // other fields are left as they were, so a test that depends on them must write them itself.
  void play(u32 n, u32 state, u32 priority, u32 part = 0) {
    psp_store_u32(voice(n) + VOICE_SLOT_STATE, state);
    psp_store_u8(voice(n) + VOICE_SLOT_PRIORITY, priority);
    psp_store_u8(voice(n) + VOICE_SLOT_PART, part);
    active.push_back(voice(n));
  }
  u32 state(u32 n) { return psp_load_u32(voice(n) + VOICE_SLOT_STATE); }
  // Writes only flags, priority and part. Other request fields, such as the group limit, keep what
  // an earlier case stored, so loops must set those they rely on.
  void record(u32 flags, u32 priority, u32 part = 0) {
    psp_store_u16(RECORD + TONE_PARAMS_FLAGS, flags);
    psp_store_u8(RECORD + TONE_PARAMS_PRIORITY, priority);
    psp_store_u8(RECORD + TONE_PARAMS_PART, part);
  }
  // Clears the log first, so expectations cover this one call. The default argument suits the
  // message commands; routines that take the request directly are given RECORD.
  void run(u32 function, u32 a0 = MESSAGE) {
    log.clear();
    reg(R_A0) = a0;
    call(function);
  }
};

// Follows one start from message to key-on, then repeats it to show the retrigger guard both
// blocking and letting through the same wave.
TEST_F(VoiceCommandsTest, StartFillsTheVoiceAndKeysItOn) {
  psp_store_u32(WAVE_BANK_BASE, 0x09000000);
  psp_store_u32(MESSAGE + 4, 0x4321);
  psp_store_u16(RECORD + TONE_PARAMS_FLAGS, TONE_PARAMS_SELECT_NO_PART | TONE_PARAMS_SELECT_SELECTOR_1 | TONE_PARAMS_SELECT_PART);
  // 0x84 has a bit inside the effect mask 0x0C, so the send of 10 is stored as 10 * 16 = 160.
  // Without such a bit the voice would get 0.
  psp_store_u8(RECORD + TONE_PARAMS_MODE, 0x84);
  psp_store_u8(RECORD + TONE_PARAMS_PRIORITY, 90);
  psp_store_u8(RECORD + TONE_PARAMS_PART, 3);
  psp_store_u8(RECORD + TONE_PARAMS_KEY, 61);
  psp_store_u8(RECORD + TONE_PARAMS_SELECTOR_1, 7);
  // Its select flag is not set, so this 8 must not reach the voice, which gets 255 (no selector)
  // instead.
  psp_store_u8(RECORD + TONE_PARAMS_SELECTOR_2, 8);
  psp_store_u16(RECORD + TONE_PARAMS_VOLUME, 64);
  // Wider than a byte on purpose: the voice keeps only the low byte, 0xF0.
  psp_store_u16(RECORD + TONE_PARAMS_PAN, 0x1F0);
  psp_store_u16(RECORD + TONE_PARAMS_PITCH, 0xFF9C);
  // Beyond the bend range, so it is clamped to 8191 and then scaled by the upward range: 8191 *
  // 200 / 8191 = 200 cents.
  psp_store_u16(RECORD + TONE_PARAMS_BEND, 20000);
  psp_store_u8(RECORD + TONE_PARAMS_EFFECT_SEND, 10);
  psp_store_u8(RECORD + TONE_PARAMS_VOLUME_PERCENT, 80);
  psp_store_u32(RECORD + TONE_PARAMS_AGE_LIMIT, 300);
  psp_store_u8(BANK + BANK_VOICE_PARAMS_VOLUME, 127);
  psp_store_u8(BANK + BANK_VOICE_PARAMS_PAN, 40);
  psp_store_u16(BANK + BANK_VOICE_PARAMS_PITCH, 1200);
  psp_store_u16(BANK + BANK_VOICE_PARAMS_BEND_DOWN, 300);
  psp_store_u16(BANK + BANK_VOICE_PARAMS_BEND_UP, 200);
  psp_store_u16(BANK + BANK_VOICE_PARAMS_ENVELOPE_1, 0x1111);
  psp_store_u16(BANK + BANK_VOICE_PARAMS_ENVELOPE_2, 0x2222);
  psp_store_u32(BANK + BANK_VOICE_PARAMS_SAMPLE_RATE, 22050);
  psp_store_u32(BANK + BANK_VOICE_PARAMS_WAVE, 0x1000);
  psp_store_u32(BANK + BANK_VOICE_PARAMS_WAVE_SIZE, 0x800);
  psp_store_u8(BANK + BANK_VOICE_PARAMS_GUARD, 0x20);
  free_voices = {voice(4)};
  // A stale age from an earlier use of the voice, to show that a start resets it to 0.
  psp_store_u32(voice(4) + VOICE_SLOT_AGE, 99);
  // A bit already pending on the slot. The start ORs its own bits in, so this one must survive in
  // the final 0x904.
  psp_store_u32(slot(4) + SAS_VOICE_SLOT_PENDING, 0x4);
  run(eb::voice_start_command::address);
  // The order matters: admission counts and sweeps before a voice is taken, both oscillators are
  // cleared before the first parameter update, and the key-on request comes after it.
  EXPECT_EQ(log, (std::vector<std::string>{"count 1", "sweep", "activate", "lfo_clear 56", "lfo_clear 64", "params 4",
                                           "key_on 4"}));
  const u32 v = voice(4);
  EXPECT_EQ(state(4), VOICE_KEY_ON);
  EXPECT_EQ(psp_load_u32(v + VOICE_SLOT_AGE), 0u);
  EXPECT_EQ(psp_load_u32(v + VOICE_SLOT_AGE_LIMIT), 300u);
  EXPECT_EQ(psp_load_u8(v + VOICE_SLOT_RETRIGGER_GUARD), 0x20u);
  EXPECT_EQ(psp_load_u32(v + VOICE_SLOT_TAG), 0x4321u);
  EXPECT_EQ(psp_load_u8(v + VOICE_SLOT_MODE), 0x84u);
  EXPECT_EQ(psp_load_u8(v + VOICE_SLOT_MODE_PREVIOUS), 0x84u);
  EXPECT_EQ(psp_load_u8(v + VOICE_SLOT_PHASE_SIGN), 1u);
  EXPECT_EQ(psp_load_u8(v + VOICE_SLOT_PRIORITY), 90u);
  // Part 3 combined with the no-part marker 0x80, because the request sets the no-part flag as
  // well.
  EXPECT_EQ(psp_load_u8(v + VOICE_SLOT_PART), 0x83u);
  EXPECT_EQ(psp_load_u8(v + VOICE_SLOT_KEY), 61u);
  EXPECT_EQ(psp_load_u8(v + VOICE_SLOT_SELECTOR_1), 7u);
  EXPECT_EQ(psp_load_u8(v + VOICE_SLOT_SELECTOR_2), 255u);
  EXPECT_EQ(psp_load_u32(v + VOICE_SLOT_SAMPLE_RATE), 22050u);
  EXPECT_EQ(psp_load_u8(v + VOICE_SLOT_PAN_BASE), 40u);
  EXPECT_EQ(psp_load_u8(v + VOICE_SLOT_PAN), 0xF0u);
  EXPECT_EQ(psp_load_u16(v + VOICE_SLOT_VOLUME_BASE), 4095u);
  // 64 * 4095 / 127 is 2063.6, and the quotient drops the fraction.
  EXPECT_EQ(psp_load_u16(v + VOICE_SLOT_VOLUME), 2063u);
  EXPECT_EQ(psp_load_u16(v + VOICE_SLOT_PITCH_BASE), 1200u);
  EXPECT_EQ(psp_load_u16(v + VOICE_SLOT_PITCH_OFFSET), 0xFF9Cu);
  EXPECT_EQ(psp_load_u8(v + VOICE_SLOT_VOLUME_PERCENT), 80u);
  EXPECT_EQ(psp_load_u16(v + VOICE_SLOT_BEND_RANGE_DOWN), 300u);
  EXPECT_EQ(psp_load_u16(v + VOICE_SLOT_BEND_RANGE_UP), 200u);
  EXPECT_EQ(psp_load_u16(v + VOICE_SLOT_BEND_CENTS), 200u);  // full bend up
  EXPECT_EQ(psp_load_u16(RECORD + TONE_PARAMS_BEND), 8191u);   // normalised in the message
  EXPECT_EQ(psp_load_u16(v + VOICE_SLOT_EFFECT_SEND), 160u);
  EXPECT_EQ(psp_load_u32(slot(4) + SAS_VOICE_SLOT_WAVE_SIZE), 0x800u);
  EXPECT_EQ(psp_load_u16(slot(4) + SAS_VOICE_SLOT_ENVELOPE_1), 0x1111u);
  EXPECT_EQ(psp_load_u16(slot(4) + SAS_VOICE_SLOT_ENVELOPE_2), 0x2222u);
  EXPECT_EQ(psp_load_u32(slot(4) + SAS_VOICE_SLOT_WAVE_ADDRESS), 0x09001000u);
  EXPECT_EQ(psp_load_u32(slot(4) + SAS_VOICE_SLOT_PENDING), 0x904u);

  // The same wave again while the first voice guards it: dropped before admission.
  psp_store_u32(voice(4) + VOICE_SLOT_STATE, VOICE_SOUNDING);
  free_voices = {voice(5)};
  run(eb::voice_start_command::address);
  // The walk finds voice 4 with the same wave address and a nonzero guard, so the command leaves
  // before counting. Voice 5 stays in the free list and serves the next start.
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(state(5), VOICE_IDLE);
  // Once the guard is down a new start passes.
  psp_store_u8(voice(4) + VOICE_SLOT_RETRIGGER_GUARD, 0);
  run(eb::voice_start_command::address);
  EXPECT_EQ(state(5), VOICE_KEY_ON);
}

TEST_F(VoiceCommandsTest, StartValuesAndBend) {
  struct Case {
    u32 volume, bank_volume, mode, bend;
    u32 voice_volume, volume_base, effect, bend_written, cents;
  };
  // The third row gives 97 cents and the last -150 (0xFF6A), each scaled by the range for its
  // direction. A start turns zero or negative volume into 0 and scales a positive one without an
  // upper limit, so 200 becomes 200 * 4095 / 127 = 6448.
  const Case cases[] = {
      {64, 127, 0x00, 0, 2063, 4095, 0, 0, 0},
      {0xFFFB, 0, 0x04, 0xB1E0, 0, 0, 160, 0xE000, 0xFED4},  // -5 -> 0; -20000 -> -8192 -> -300
      {127, 64, 0x08, 4000, 4095, 2063, 160, 4000, 4000 * 200 / 8191},
      {200, 1, 0x40, 0xF000, 6448, 32, 0, 0xF000, static_cast<u32>(-4096 * 300 / 8192) & 0xFFFF},
  };
  // Constant over the cases, so the expected 160 or 0 depends on the mode alone; either of the
  // bits 0x04 and 0x08 is enough to enable the send.
  psp_store_u8(RECORD + TONE_PARAMS_EFFECT_SEND, 10);
  psp_store_u16(BANK + BANK_VOICE_PARAMS_BEND_DOWN, 300);
  psp_store_u16(BANK + BANK_VOICE_PARAMS_BEND_UP, 200);
  for (const Case& c : cases) {
    active.clear();
    // Each start uses up the free voice, so it is offered again for every case. Its state must
    // also go back to idle, because the parameter update fake expects that.
    free_voices = {voice(9)};
    psp_store_u32(voice(9) + VOICE_SLOT_STATE, VOICE_IDLE);
    psp_store_u16(RECORD + TONE_PARAMS_VOLUME, c.volume);
    psp_store_u8(BANK + BANK_VOICE_PARAMS_VOLUME, c.bank_volume);
    psp_store_u8(RECORD + TONE_PARAMS_MODE, c.mode);
    psp_store_u16(RECORD + TONE_PARAMS_BEND, c.bend);
    run(eb::voice_start_command::address);
    EXPECT_EQ(psp_load_u16(voice(9) + VOICE_SLOT_VOLUME), c.voice_volume) << c.volume;
    EXPECT_EQ(psp_load_u16(voice(9) + VOICE_SLOT_VOLUME_BASE), c.volume_base) << c.volume;
    EXPECT_EQ(psp_load_u16(voice(9) + VOICE_SLOT_EFFECT_SEND), c.effect) << c.volume;
    EXPECT_EQ(psp_load_u16(RECORD + TONE_PARAMS_BEND), c.bend_written) << c.volume;
    EXPECT_EQ(psp_load_u16(voice(9) + VOICE_SLOT_BEND_CENTS), c.cents) << c.volume;
    EXPECT_EQ(psp_load_u8(voice(9) + VOICE_SLOT_SELECTOR_1), 255u);
    EXPECT_EQ(psp_load_u8(voice(9) + VOICE_SLOT_PART), 0u);  // a part was given
  }
}

// With no free voice the activation returns 0 after admission has already run. The start then
// prints its three lines in order and touches no oscillator, parameter or key-on.
TEST_F(VoiceCommandsTest, StartWithoutAFreeVoicePrints) {
  run(eb::voice_start_command::address);
  EXPECT_EQ(log, (std::vector<std::string>{"count 1", "sweep", "activate", "printf " + std::to_string(0x089B2374),
                                           "printf " + std::to_string(0x089B237C), "printf " + std::to_string(0x089B23CC)}));
}

TEST_F(VoiceCommandsTest, AdmissionStealsOrRefuses) {
  struct Case {
    u32 flags, priority, limit, count;
    std::vector<u32> weakest_states;  // voices 10, 11, ... offered by voice_find_weakest
    u32 weakest_priority;
    u32 result;
    std::vector<u32> states_after;
    std::vector<std::string> calls;
  };
  // The number to steal is count + 1 - limit, which leaves room for the new voice: 3 sounding with
  // limit 2 gives 2. A key-on voice is cut and finished at once, a sounding one is only marked
  // stolen. With limit 1 and count 5 the loop makes five empty tries and still admits the start.
  const Case cases[] = {
      {0, 0, 2, 1, {}, 0, 1, {}, {"count 1", "sweep"}},                                       // below the limit
      {0, 0, 2, 2, {VOICE_SOUNDING}, 50, 1, {VOICE_STOLEN}, {"count 1", "sweep"}},           // steal one
      {0, 0, 2, 3, {VOICE_KEY_ON, VOICE_SOUNDING}, 50, 1, {VOICE_FINISHED, VOICE_STOLEN}, {"count 1", "cut 10", "sweep"}},
      {1, 40, 2, 2, {VOICE_SOUNDING}, 50, 0, {VOICE_SOUNDING}, {"count 1", "sweep"}},        // outranked
      {1, 50, 2, 2, {VOICE_SOUNDING}, 50, 1, {VOICE_STOLEN}, {"count 1", "sweep"}},          // equal may steal
      {0, 0, 1, 5, {}, 0, 1, {}, {"count 1", "sweep"}},                                       // nothing to find
      {0, 0, 0, 9, {}, 0, 1, {}, {"count 1", "sweep"}},                                       // no limit, not exclusive
  };
  for (const Case& c : cases) {
    active.clear();
    weakest.clear();
    record(c.flags, c.priority);
    psp_store_u8(RECORD + TONE_PARAMS_GROUP_LIMIT, c.limit);
    matching_count = c.count;
    for (size_t i = 0; i < c.weakest_states.size(); ++i) {
      const u32 n = 10 + static_cast<u32>(i);
      play(n, c.weakest_states[i], c.weakest_priority);
      weakest.push_back(voice(n));
    }
    run(eb::voice_admit::address, RECORD);
    EXPECT_EQ(reg(R_V0), c.result) << c.limit << " " << c.count;
    EXPECT_EQ(log, c.calls) << c.limit << " " << c.count;
    for (size_t i = 0; i < c.states_after.size(); ++i) EXPECT_EQ(state(10 + static_cast<u32>(i)), c.states_after[i]);
  }
  // Exclusive without a limit: the group is released; a higher voice refuses the start.
  active.clear();
  // Without a limit the count is ignored and the start releases its own group. Voice 1 is released
  // and voice 3 is spared by its part, while voice 2 at 40 outranks 30 and turns the result to 0.
  // The walk does not stop there, so a refused start may already have released weaker voices.
  record(TONE_PARAMS_SELECT_ANY | TONE_PARAMS_SELECT_PART, 30, 2);
  psp_store_u8(RECORD + TONE_PARAMS_GROUP_LIMIT, 0);
  play(1, VOICE_SOUNDING, 20, 2);
  play(2, VOICE_SOUNDING, 40, 2);
  play(3, VOICE_SOUNDING, 10, 5);
  run(eb::voice_admit::address, RECORD);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(state(1), VOICE_RELEASE);
  EXPECT_EQ(state(2), VOICE_SOUNDING);
  EXPECT_EQ(state(3), VOICE_SOUNDING);
  EXPECT_EQ(log.back(), "sweep");
  // Equal priority is enough: only a voice strictly above the record resists, so voice 2 is now
  // released and the start admitted.
  psp_store_u8(RECORD + TONE_PARAMS_PRIORITY, 40);
  run(eb::voice_admit::address, RECORD);
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(state(2), VOICE_RELEASE);
}

TEST_F(VoiceCommandsTest, ReleaseStopAndPriorities) {
  struct Case {
    u32 function;
    u32 flags, priority;
    u32 result;
    // In these lists 0 is idle, 2 sounding, 3 release and 7 finished. A release puts the already
    // released voice 4 back to 3, and a voice still at key-on goes straight to 7, since it is cut
    // instead of released.
    std::vector<u32> states;  // voices 0..4 after
    std::vector<std::string> tail;
  };
  // Voices: 0 idle, 1 key-on prio 20, 2 sounding prio 20, 3 sounding prio 40, 4 released prio 10.
  const Case cases[] = {
      {eb::voice_release_command::address, 1, 30, 0, {0, 7, 3, 2, 3}, {"cut 1", "sweep"}},
      {eb::voice_release_command::address, 0, 0, 1, {0, 7, 3, 3, 3}, {"cut 1", "sweep"}},  // outranks all
      {eb::voice_stop_command::address, 1, 30, 0, {0, 7, 7, 2, 7}, {"cut 1", "cut 2", "cut 4", "sweep"}},
      {eb::voice_stop_command::address, 1, 127, 1, {0, 7, 7, 7, 7}, {"cut 1", "cut 2", "cut 3", "cut 4", "sweep"}},
  };
  for (const Case& c : cases) {
    active.clear();
    play(0, VOICE_IDLE, 0);
    play(1, VOICE_KEY_ON, 20);
    play(2, VOICE_SOUNDING, 20);
    play(3, VOICE_SOUNDING, 40);
    play(4, VOICE_RELEASED, 10);
    record(c.flags, c.priority);
    run(c.function);
    std::vector<u32> states;
    for (u32 n = 0; n < 5; ++n) states.push_back(state(n));
    EXPECT_EQ(states, c.states) << c.flags << " " << c.priority;
    std::vector<std::string> work;
    // Leaves out the match entries so that only the cuts and the closing sweep are compared.
    for (const auto& s : log)
      if (s.rfind("matches", 0) != 0) work.push_back(s);
    EXPECT_EQ(work, c.tail);
    // Without the priority flag the selection set-up writes 127 into the message itself, which is
    // how priority 0 gets past the voice at 40.
    EXPECT_EQ(psp_load_u8(RECORD + TONE_PARAMS_PRIORITY), c.flags ? c.priority : 127u);
    // The mask fake strips bit 0, so a 1 here can only come from the selection set-up, which adds
    // the match-any bit for a record without the priority flag.
    EXPECT_EQ(log[0], std::string("matches 1 mask ") + (c.flags ? "0" : "1"));  // the idle voice is not tested
  }
  // The priority test comes before the command code is looked at, so even an unknown code reports
  // 0 when a matching voice outranks the record.
  record(1, 30);
  reg(R_A0) = RECORD;
  reg(R_A1) = 0;
  reg(R_A2) = 0x10000004;  // no such command: nothing happens
  call(eb::voices_apply_command::address);
  EXPECT_EQ(reg(R_V0), 0u);  // voice 3 still outranks
  reg(R_A0) = RECORD;
  call(eb::voices_release::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(VoiceCommandsTest, ModifyAppliesTheFlaggedFields) {
  struct Case {
    u32 flags;
    u32 value;  // for +8, +10, +12, +14 and the bytes
    u32 volume, pan, mode, pitch, bend, priority, percent, effect;
  };
  // Before: volume 1000, pan 30, mode 0x05, pitch 7, bend 9, priority 20, percent 50, effect 99.
  const Case cases[] = {
      {0x0100, 200, 1000, 30, 0x05, 7, 9, 20, 50, 99},
      {0x0100, 0, 0, 30, 0x05, 7, 9, 20, 50, 99},
      {0x0100, 64, 2063, 30, 0x05, 7, 9, 20, 50, 99},
      {0x0100, 0xFFFF, 1000, 30, 0x05, 7, 9, 20, 50, 99},
      {0x0200, 64, 1000, 64, 0x85, 7, 9, 20, 50, 99},
      {0x0200, 128, 1000, 30, 0x05, 7, 9, 20, 50, 99},
      {0x0400, 0xFF00, 1000, 30, 0x05, 0xFF00, 9, 20, 50, 99},
      {0x0800, 8191, 1000, 30, 0x05, 7, 200, 20, 50, 99},
      {0x4000, 25, 1000, 30, 0x05, 7, 9, 25, 50, 99},
      {0x1000, 10, 1000, 30, 0x05, 7, 9, 20, 10, 99},
      {0x2000, 10, 1000, 30, 0x05, 7, 9, 20, 50, 10},
      {0x0001, 10, 1000, 30, 0x05, 7, 9, 20, 50, 99},
  };
  for (const Case& c : cases) {
    active.clear();
    play(6, VOICE_SOUNDING, 20);
    const u32 v = voice(6);
    psp_store_u16(v + VOICE_SLOT_VOLUME, 1000);
    psp_store_u8(v + VOICE_SLOT_PAN, 30);
    psp_store_u8(v + VOICE_SLOT_MODE, 0x05);
    psp_store_u16(v + VOICE_SLOT_PITCH_OFFSET, 7);
    psp_store_u16(v + VOICE_SLOT_BEND_CENTS, 9);
    psp_store_u16(v + VOICE_SLOT_BEND_RANGE_UP, 200);
    psp_store_u8(v + VOICE_SLOT_VOLUME_PERCENT, 50);
    psp_store_u16(v + VOICE_SLOT_EFFECT_SEND, 99);
    // The priority flag is needed here: without it the set-up would overwrite the record's
    // priority with 127, and the case that sets priority 25 would store 127.
    record(c.flags | TONE_PARAMS_SELECT_ANY, 127);
    psp_store_u8(RECORD + TONE_PARAMS_MODE, 0x80);
    // Every field gets the case's value, so a field applied without its flag would show up in the
    // expectations.
    for (u32 off : {TONE_PARAMS_VOLUME, TONE_PARAMS_PAN, TONE_PARAMS_PITCH, TONE_PARAMS_BEND}) psp_store_u16(RECORD + off, c.value);
    // This byte is both the rank of the command and the new priority. 25 is not below the voice's
    // 20, so the modify passes the rank test and then stores it.
    if (c.flags == 0x4000) psp_store_u8(RECORD + TONE_PARAMS_PRIORITY, c.value);
    psp_store_u8(RECORD + TONE_PARAMS_VOLUME_PERCENT, c.value);
    psp_store_u8(RECORD + TONE_PARAMS_EFFECT_SEND, c.value);
    run(eb::voice_modify_command::address);
    EXPECT_EQ(psp_load_u16(v + VOICE_SLOT_VOLUME), c.volume) << c.flags << " " << c.value;
    EXPECT_EQ(psp_load_u8(v + VOICE_SLOT_PAN), c.pan) << c.flags;
    EXPECT_EQ(psp_load_u8(v + VOICE_SLOT_MODE), c.mode) << c.flags;
    EXPECT_EQ(psp_load_u16(v + VOICE_SLOT_PITCH_OFFSET), c.pitch) << c.flags;
    EXPECT_EQ(psp_load_u16(v + VOICE_SLOT_BEND_CENTS), c.bend) << c.flags;
    EXPECT_EQ(psp_load_u8(v + VOICE_SLOT_PRIORITY), c.priority) << c.flags;
    EXPECT_EQ(psp_load_u8(v + VOICE_SLOT_VOLUME_PERCENT), c.percent) << c.flags;
    EXPECT_EQ(psp_load_u16(v + VOICE_SLOT_EFFECT_SEND), c.effect) << c.flags;
    EXPECT_EQ(state(6), VOICE_SOUNDING);
    EXPECT_EQ(log.back(), "matches 6 mask 0");  // no sweep after a modify
  }
}

// Voices 0 and 3 should change, the latter at exactly the record's priority. Voice 1 is finished,
// voice 2 outranks the record and voice 4 belongs to another part.
TEST_F(VoiceCommandsTest, OscillatorCommand) {
  play(0, VOICE_SOUNDING, 20, 1);
  play(1, VOICE_FINISHED, 20, 1);
  play(2, VOICE_SOUNDING, 90, 1);
  play(3, VOICE_RELEASED, 30, 1);
  play(4, VOICE_SOUNDING, 20, 2);
  for (u32 n = 0; n < 5; ++n) {
    // A nonzero phase as a marker: a restarted oscillator shows 0, an untouched one still shows
    // 0x777.
    psp_store_u32(voice(n) + VOICE_SLOT_PITCH_LFO, 0x777);
    psp_store_u32(voice(n) + VOICE_SLOT_VOLUME_LFO, 0x777);
  }
  record(TONE_PARAMS_SELECT_ANY | TONE_PARAMS_SELECT_PART, 30, 1);
  // Pitch rate and depth, then volume rate and depth. Four different values reveal a swapped
  // field.
  psp_store_u16(MESSAGE + 36, 11);
  psp_store_u16(MESSAGE + 38, 22);
  psp_store_u16(MESSAGE + 40, 33);
  psp_store_u16(MESSAGE + 42, 44);
  run(eb::voice_lfo_command::address);
  for (u32 n : {0u, 3u}) {
    EXPECT_EQ(psp_load_u32(voice(n) + VOICE_SLOT_PITCH_LFO), 0u) << n;
    EXPECT_EQ(psp_load_u16(voice(n) + VOICE_SLOT_PITCH_LFO + 4), 11u);
    EXPECT_EQ(psp_load_u16(voice(n) + VOICE_SLOT_PITCH_LFO + 6), 22u);
    EXPECT_EQ(psp_load_u32(voice(n) + VOICE_SLOT_VOLUME_LFO), 0u);
    EXPECT_EQ(psp_load_u16(voice(n) + VOICE_SLOT_VOLUME_LFO + 4), 33u);
    EXPECT_EQ(psp_load_u16(voice(n) + VOICE_SLOT_VOLUME_LFO + 6), 44u);
  }
  for (u32 n : {1u, 2u, 4u}) EXPECT_EQ(psp_load_u32(voice(n) + VOICE_SLOT_PITCH_LFO), 0x777u) << n;
  // Voice 1 is absent because the state check comes before the match. Voice 2 is present because
  // its priority is compared only after it has matched.
  EXPECT_EQ(log, (std::vector<std::string>{"matches 0 mask 4", "matches 2 mask 4", "matches 3 mask 4", "matches 4 mask 4"}));
}

TEST_F(VoiceCommandsTest, PriorityCommand) {
  struct Case {
    u32 flags, value;
    u32 priority, selector_1, selector_2;
  };
  // A raise adds to the voice's 50 and stops at 127: 50 + 76 = 126, 50 + 77 = 127, 50 + 200 is cut
  // to 127. With both priority flags (0x300) the set wins and nothing is added. The two selector
  // flags work independently of the priority.
  const Case cases[] = {
      {0x100, 5, 5, 1, 2},   {0x200, 200, 127, 1, 2}, {0x200, 77, 127, 1, 2}, {0x200, 76, 126, 1, 2},
      {0x300, 9, 9, 1, 2},   {0x400, 9, 50, 8, 2},    {0x800, 9, 50, 1, 6},   {0x000, 9, 50, 1, 2},
  };
  for (const Case& c : cases) {
    active.clear();
    play(0, VOICE_SOUNDING, 50);
    // An idle voice in the walk; its priority must stay 50 because the change skips idle voices.
    play(1, VOICE_IDLE, 50);
    psp_store_u8(voice(0) + VOICE_SLOT_SELECTOR_1, 1);
    psp_store_u8(voice(0) + VOICE_SLOT_SELECTOR_2, 2);
    record(TONE_PARAMS_SELECT_ANY, 10);  // below the voice's priority: no priority test here
    psp_store_u16(MESSAGE + 36, c.flags);
    psp_store_u8(MESSAGE + 38, c.value);
    psp_store_u8(MESSAGE + 39, 8);
    psp_store_u8(MESSAGE + 40, 6);
    run(eb::voice_priority_command::address);
    EXPECT_EQ(psp_load_u8(voice(0) + VOICE_SLOT_PRIORITY), c.priority) << c.flags << " " << c.value;
    EXPECT_EQ(psp_load_u8(voice(0) + VOICE_SLOT_SELECTOR_1), c.selector_1) << c.flags;
    EXPECT_EQ(psp_load_u8(voice(0) + VOICE_SLOT_SELECTOR_2), c.selector_2) << c.flags;
    EXPECT_EQ(psp_load_u8(voice(1) + VOICE_SLOT_PRIORITY), 50u);
  }
  reg(R_A0) = RECORD;
  reg(R_A1) = MESSAGE + 36;
  call(eb::voices_priority_set::address);
  EXPECT_EQ(reg(R_V0), 0u);
  reg(R_A0) = RECORD;
  reg(R_A1) = 0;
  // The mask is passed directly here, without the selection set-up; 0 has no part bit, so the fake
  // matches by state alone once idle voices are skipped.
  reg(R_A2) = MESSAGE + 36;
  call(eb::voices_priority_apply::address);  // its own frame, its registers restored
  EXPECT_EQ(reg(R_V0), 0u);
  reg(R_A0) = 0;
  // A nonzero value beforehand proves that the hook writes its 0. The start command does not test
  // this result, as the activation that follows overwrites it.
  reg(R_V0) = 5;
  call(eb::voice_start_hook::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

}  // namespace
