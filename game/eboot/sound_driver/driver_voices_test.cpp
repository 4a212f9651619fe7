// The driver voices' tick: key-on confirmation, ageing and the retrigger guard, release by age,
// key-off of released and stolen voices, end of wave, and the sweep to the free list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/sound_driver/driver_voice.h"
#include "game/eboot/sound_driver/sas_voice_slot.h"
#include "game/eboot/sound_driver/sound_output_words.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;

// Drives the voice update and the sweep over real VoiceSlot and SasVoiceSlot memory, with the
// active list, the oscillators, the parameter update and the slot requests replaced by fakes. The
// list fakes walk the vector active through one shared cursor, and the other fakes write what they
// were called with into log. A test puts voices on the list with start, sets the tick, end flags
// or ages in guest memory, runs update, then checks states and the order of the logged calls.
// SetUp must have linked each voice to its slot before that, because the update reaches the slot
// through the voice.
u32 voice(u32 n) { return VOICE_SLOTS + VOICE_SLOT_SIZE * n; }
u32 slot(u32 n) { return SAS_VOICE_SLOTS + SAS_VOICE_SLOT_SIZE * n; }

class DriverVoicesTest : public GuestTest {
 protected:
  std::vector<u32> active;  // the active list, oldest first
  // The next-voice call takes no voice as argument, so the position has to be kept between calls;
  // asking for the first voice rewinds it.
  size_t cursor = 0;
  std::vector<std::string> log;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    fake_fn(eb::voice_list_first_active::address, [this] {
      cursor = 0;
      reg(R_V0) = active.empty() ? 0 : active[0];
    });
    fake_fn(eb::voice_list_next_active::address, [this] {
      ++cursor;
      reg(R_V0) = cursor < active.size() ? active[cursor] : 0;
    });
    fake_fn(eb::voice_list_deactivate::address, [this] {
      log.push_back("deactivate " + name(reg(R_A0)));
      for (size_t i = 0; i < active.size(); ++i) {
        if (active[i] == reg(R_A0)) {
          active.erase(active.begin() + static_cast<long>(i));
          // The sweep fetches the next voice before it unlinks the current one. With voices 0 to 4
          // listed and voice 1 finished, the fetch moves the cursor to 2, the erase shifts voice 2
          // down to index 1, and the cursor must follow or the walk would skip voice 3.
          if (i <= cursor && cursor > 0) --cursor;  // the list's own cursor follows the unlink
          break;
        }
      }
      reg(R_V0) = 0;
    });
    // Logs the oscillator's offset inside its voice, whichever voice it is: 56 for pitch, 64 for
    // volume.
    fake_fn(eb::voice_lfo_advance::address, [this] { log.push_back("lfo " + std::to_string((reg(R_A0) - VOICE_SLOTS) % VOICE_SLOT_SIZE)); });
    fake_fn(eb::voice_params_update::address, [this] { log.push_back("params " + name(reg(R_A0))); });
    fake_fn(eb::sas_voice_slot_request_key_off::address, [this] {
      log.push_back("key_off " + std::to_string((reg(R_A0) - SAS_VOICE_SLOTS) / SAS_VOICE_SLOT_SIZE));
    });
    fake_fn(eb::sas_voice_slot_reset::address, [this] {
      log.push_back("reset " + std::to_string((reg(R_A0) - SAS_VOICE_SLOTS) / SAS_VOICE_SLOT_SIZE));
    });
    for (u32 n = 0; n < 32; ++n) {
      psp_store_u32(voice(n) + VOICE_SLOT_CHANNEL, slot(n));
      // Voice n owns bit n of the end flags, so a test ends voice 2 by setting 1 << 2.
      psp_store_u32(slot(n) + SAS_VOICE_SLOT_VOICE_BIT, 1u << n);
    }
  }
  static std::string name(u32 v) { return std::to_string((v - VOICE_SLOTS) / VOICE_SLOT_SIZE); }
  u32 state(u32 n) { return psp_load_u32(voice(n) + VOICE_SLOT_STATE); }
  // Appends at the tail, so the order of the start calls is the order of age that the walk
  // follows.
  void start(u32 n, u32 st) {
    psp_store_u32(voice(n) + VOICE_SLOT_STATE, st);
    active.push_back(voice(n));
  }
  void update() {
    // The log covers a single update; earlier calls never show up in a later check.
    log.clear();
    call(eb::driver_voices_update::address);
    EXPECT_EQ(reg(R_V0), 0u);
  }
  // The log without the oscillator steps.
  std::vector<std::string> work() const {
    std::vector<std::string> w;
    for (const auto& s : log)
      if (s.rfind("lfo", 0) != 0) w.push_back(s);
    return w;
  }
};

TEST_F(DriverVoicesTest, KeyOnIsConfirmedOnceTheTickMoves) {
  start(3, VOICE_KEY_ON);
  psp_store_u32(slot(3) + SAS_VOICE_SLOT_KEY_ON_TICK, 40);
  psp_store_u32(SOUND_TICK, 40);
  // The age limit of 1 and the full end flags would release and end the voice at once. They are
  // set early to prove that a voice waiting for its key-on reaches neither check, even when its
  // age is already 2.
  psp_store_u32(voice(3) + VOICE_SLOT_AGE_LIMIT, 1);
  psp_store_u32(SAS_END_FLAGS, 0xFFFFFFFF);
  update();
  update();
  EXPECT_EQ(state(3), VOICE_KEY_ON);
  EXPECT_EQ(log, (std::vector<std::string>{"lfo 56", "lfo 64"}));  // nothing else while waiting
  psp_store_u32(SOUND_TICK, 41);
  update();
  EXPECT_EQ(state(3), VOICE_SOUNDING);  // no params, no age limit, no end flag in this update
  EXPECT_EQ(psp_load_u16(slot(3) + SAS_VOICE_SLOT_KEY_ON_DONE), 1u);
  EXPECT_TRUE(work().empty());
  EXPECT_EQ(psp_load_u32(voice(3) + VOICE_SLOT_AGE), 3u);
  // The next update does all of it: params, released by age (3 > 1), keyed off, ended.
  update();
  EXPECT_EQ(work(), (std::vector<std::string>{"params 3", "key_off 3", "reset 3", "deactivate 3"}));
  EXPECT_EQ(state(3), VOICE_IDLE);
  EXPECT_TRUE(active.empty());
  // State 1 with key_on_done already set goes through the full update.
  start(4, VOICE_KEY_ON);
  psp_store_u16(slot(4) + SAS_VOICE_SLOT_KEY_ON_DONE, 1);
  // The flags are still all ones from the first half; left so, they would cut voice 4 as well.
  psp_store_u32(SAS_END_FLAGS, 0);
  update();
  EXPECT_EQ(work(), (std::vector<std::string>{"params 4"}));
  EXPECT_EQ(state(4), VOICE_KEY_ON);
}

TEST_F(DriverVoicesTest, GuardAgeAndOscillators) {
  start(0, VOICE_IDLE);
  struct Step {
    u32 guard_before, guard_after;
  };
  // The guard drops by 16 a tick and stops at 0: 0x11 is 17 and leaves 1, while 0x10 is below 17
  // and goes straight to 0.
  for (const Step& s : {Step{0x30, 0x20}, Step{0x20, 0x10}, Step{0x10, 0}, Step{0x11, 0x01}, Step{0x01, 0},
                        Step{0, 0}, Step{0xFF, 0xEF}}) {
    psp_store_u8(voice(0) + VOICE_SLOT_RETRIGGER_GUARD, s.guard_before);
    // The neighbouring byte must survive, which a store wider than one byte would break.
    psp_store_u8(voice(0) + VOICE_SLOT_RETRIGGER_GUARD + 1, 0x5A);
    update();
    EXPECT_EQ(psp_load_u8(voice(0) + VOICE_SLOT_RETRIGGER_GUARD), s.guard_after) << s.guard_before;
    EXPECT_EQ(psp_load_u8(voice(0) + VOICE_SLOT_RETRIGGER_GUARD + 1), 0x5Au);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"lfo 56", "lfo 64"}));  // an idle voice: no params
  psp_store_u32(voice(0) + VOICE_SLOT_AGE, 0xFFFFFFFF);
  update();
  EXPECT_EQ(psp_load_u32(voice(0) + VOICE_SLOT_AGE), 0u);  // wraps
}

TEST_F(DriverVoicesTest, ReleaseByAgeAndByState) {
  struct Case {
    // Here age is the value before the update, which adds 1 before it compares, and the limit must
    // be strictly exceeded. State 6 has no constant; it still gets its parameters because just
    // idle and finished voices are left out.
    u32 st, age, limit, after;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases = {
      {VOICE_SOUNDING, 9, 10, VOICE_SOUNDING, {"params 5"}},               // age becomes 10: not yet
      {VOICE_SOUNDING, 10, 10, VOICE_RELEASED, {"params 5", "key_off 5"}}, // age 11 > 10
      {VOICE_SOUNDING, 500, 0, VOICE_SOUNDING, {"params 5"}},              // no limit
      {VOICE_STOLEN, 0, 0, VOICE_RELEASED, {"params 5", "key_off 5"}},
      {VOICE_RELEASE, 0, 0, VOICE_RELEASED, {"params 5", "key_off 5"}},
      {VOICE_RELEASED, 0, 0, VOICE_RELEASED, {"params 5"}},
      {VOICE_RELEASED, 30, 2, VOICE_RELEASED, {"params 5", "key_off 5"}},  // keyed off once more
      {VOICE_FINISHED, 30, 2, VOICE_RELEASED, {"key_off 5"}},               // no params, still aged out
      {6, 0, 0, 6, {"params 5"}},
  };
  for (const Case& c : cases) {
    // Voice 5 is still listed after the previous case; without this it would be walked twice in
    // one update.
    active.clear();
    start(5, c.st);
    psp_store_u32(voice(5) + VOICE_SLOT_AGE, c.age);
    psp_store_u32(voice(5) + VOICE_SLOT_AGE_LIMIT, c.limit);
    update();
    EXPECT_EQ(state(5), c.after) << c.st << " " << c.age;
    EXPECT_EQ(work(), c.calls) << c.st << " " << c.age;
  }
}

TEST_F(DriverVoicesTest, EndFlagCutsAndSweepsInTheSameUpdate) {
  start(1, VOICE_SOUNDING);
  start(2, VOICE_SOUNDING);
  start(6, VOICE_RELEASE);
  // Voice 6 is in release and also ends, so it passes through both steps in one update: keyed off
  // and marked released, then reset and marked finished. Bit 9 belongs to a voice that is not on
  // the list and has no effect. Both unlinks come after the whole walk, since the sweep runs last.
  psp_store_u32(SAS_END_FLAGS, (1u << 2) | (1u << 6) | (1u << 9));
  update();
  EXPECT_EQ(work(), (std::vector<std::string>{"params 1", "params 2", "reset 2", "params 6", "key_off 6", "reset 6",
                                              "deactivate 2", "deactivate 6"}));
  EXPECT_EQ(state(1), VOICE_SOUNDING);
  EXPECT_EQ(state(2), VOICE_IDLE);
  EXPECT_EQ(state(6), VOICE_IDLE);
  EXPECT_EQ(active, (std::vector<u32>{voice(1)}));
}

TEST_F(DriverVoicesTest, SweepReturnsConsecutiveFinishedVoices) {
  start(0, VOICE_SOUNDING);
  // Three finished voices in a row test the step from an unlinked voice to its neighbour; a
  // released voice is not finished and stays listed.
  start(1, VOICE_FINISHED);
  start(2, VOICE_FINISHED);
  start(3, VOICE_FINISHED);
  start(4, VOICE_RELEASED);
  call(eb::driver_voices_sweep::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"deactivate 1", "deactivate 2", "deactivate 3"}));
  EXPECT_EQ(active, (std::vector<u32>{voice(0), voice(4)}));
  EXPECT_EQ(state(1) | state(2) | state(3), 0u);
  EXPECT_EQ(state(4), VOICE_RELEASED);
  log.clear();
  active.clear();
  call(eb::driver_voices_sweep::address);  // an empty list
  EXPECT_TRUE(log.empty());
}

TEST_F(DriverVoicesTest, CutResetsTheSlotOnly) {
  psp_store_u32(voice(8) + VOICE_SLOT_STATE, VOICE_SOUNDING);
  reg(R_A0) = voice(8);
  call(eb::voice_cut::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"reset 8"}));
  // The cut leaves the state alone. The update relies on setting it to finished afterwards, which
  // is what lets the sweep pick the voice up.
  EXPECT_EQ(state(8), VOICE_SOUNDING);
  psp_store_u32(SOUND_TICK, 0x1234);
  psp_store_u32(SAS_END_FLAGS, 0x5678);
  call(eb::sound_tick_get::address);
  EXPECT_EQ(reg(R_V0), 0x1234u);
  call(eb::sas_end_flags_get::address);
  EXPECT_EQ(reg(R_V0), 0x5678u);
}

}  // namespace
