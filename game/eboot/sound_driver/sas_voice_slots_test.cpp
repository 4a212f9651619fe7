// The SAS voice slots: coalesced per-group firmware calls in a fixed order, key requests under
// suspended dispatch, the start-up's reset of all 32 voices, and effect settings sent on change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_rows_test_fixture.h"
#include "game/eboot/sound_driver/sas_voice_slot.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;
namespace im = game::imports;

// Guest address of slot n. There is no range check, so slot(32) would lie just past the table.
// Slots are 44 bytes apart.
u32 slot(u32 n) { return SAS_VOICE_SLOTS + SAS_VOICE_SLOT_SIZE * n; }

using Call = call_row;

// Runs the real slot and effect routines against fakes of the calls they make. The logged fakes
// share one call_log, so a test can check the order across firmware calls, memset and dispatch
// control, together with the argument registers. Slot and effect state lives in guest memory and
// is written and read back there.
class SasVoiceSlotsTest : public GuestTest {
 protected:
  // Returned by the faked sound_tick_get. The fake reads it at call time, so a test may change it
  // between two requests.
  u32 tick = 0x1234;
  // Returned by the faked suspend call. A request or reset must pass this same value to resume, so
  // tests look for it as resume's argument.
  u32 dispatch_state = 0x77;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    // Results are ignored.
    auto ignored = [this] { reg(R_V0) = 0x80420100; };
    // The result 0x80420100 has its top bit set, so it is negative as a signed number. The walk
    // must still go on and clear its pending bits, because the routines never look at what these
    // calls return.
    fake_logged(eb::sas_set_pitch::address, "pitch", ignored);
    fake_logged(eb::sas_set_volume::address, "volume", ignored);
    fake_logged(eb::sas_set_simple_adsr::address, "adsr", ignored);
    fake_logged(eb::sas_set_voice::address, "voice", ignored);
    fake_logged(eb::sas_key_on::address, "key_on", ignored);
    fake_logged(eb::sas_key_off::address, "key_off", ignored);
    fake_logged(eb::sas_rev_type::address, "rev_type", ignored);
    fake_logged(eb::sas_rev_param::address, "rev_param", ignored);
    fake_logged(eb::sas_rev_evol::address, "rev_evol", ignored);
    fake_logged(eb::sas_rev_von::address, "rev_von", ignored);
    // Not logged, so reading the tick leaves no row in call_log. A test that cares counts it with
    // calls() instead.
    fake_fn(eb::sound_tick_get::address, [this] { reg(R_V0) = tick; });
    // This fake really fills memory, since the start-up relies on the zeroes. It is logged too, so
    // that the target and length of each fill can be checked.
    fake_logged(eb::memset::address, "memset", [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
      reg(R_V0) = reg(R_A0);
    });
    fake_hle_logged(im::sceKernelSuspendDispatchThread::nid, "suspend", [this] {
      reg(R_V0) = dispatch_state;
    });
    fake_hle_logged(im::sceKernelResumeDispatchThread::nid, "resume", [this] {
      reg(R_V0) = 0;
    });
  }

  // Fills the slot at address s. The voice is independent of the slot's place in the table, and
  // KEY_ON_TICK and KEY_ON_DONE are left as they were. The field values all differ, so a swapped
  // argument shows up in the log.
  void set_slot(u32 s, u32 voice, u32 pending) {
    psp_store_u16(s + SAS_VOICE_SLOT_VOICE, voice);
    // The mask keeps the shift below 32, as a larger one is undefined in C++. Voice 40, used by
    // the reset test, gives bit 8.
    psp_store_u32(s + SAS_VOICE_SLOT_VOICE_BIT, 1u << (voice & 31));
    psp_store_u32(s + SAS_VOICE_SLOT_PENDING, pending);
    psp_store_u16(s + SAS_VOICE_SLOT_VOLUME_LEFT, 0xFF00);  // -256
    psp_store_u16(s + SAS_VOICE_SLOT_VOLUME_RIGHT, 0x0FFF);
    psp_store_u16(s + SAS_VOICE_SLOT_PITCH, 0x1800);
    psp_store_u16(s + SAS_VOICE_SLOT_ENVELOPE_1, 0x8123);
    psp_store_u16(s + SAS_VOICE_SLOT_ENVELOPE_2, 0x4567);
    // The top bit is set on purpose. Effect volumes are loaded unsigned and must arrive as 0x9001,
    // while the left volume 0xFF00 above is sign-extended to 0xFFFFFF00.
    psp_store_u16(s + SAS_VOICE_SLOT_EFFECT_LEFT, 0x9001);
    psp_store_u16(s + SAS_VOICE_SLOT_EFFECT_RIGHT, 0x0202);
    psp_store_u32(s + SAS_VOICE_SLOT_WAVE_ADDRESS, 0x09100040);
    psp_store_u32(s + SAS_VOICE_SLOT_WAVE_SIZE, 0x3000);
  }
  // Sets a0 and calls the guest routine at the address. Routines without an argument take the
  // default 0; a result is left in R_V0.
  void run(u32 address, u32 a0 = 0) {
    reg(R_A0) = a0;
    call(address);
  }
  // The calls that applying a freshly reset slot makes, lowest pending bit first. There is no
  // "voice" row: the silent wave is only stored in the slot, since the wave is sent by a key-on
  // alone.
  static std::vector<Call> reset_calls(u32 voice) {
    return {{"pitch", {voice, 0x2000}},
            {"volume", {voice, 0, 0, 0, 0}},
            {"adsr", {voice, 0x80FF, 0x5FC0}},
            {"key_off", {voice}}};
  }
};

TEST_F(SasVoiceSlotsTest, SlotLookupByVoiceNumber) {
  struct Case {
    u32 voice, slot;
  };
  // Voice 31 lies 31 * 44 = 1364 bytes into the table. The last two cases would be negative in a
  // signed comparison and pass as below 32, so they pin the unsigned check.
  for (const Case& c : {Case{0, 0x09A0E3CC}, Case{1, 0x09A0E3F8}, Case{31, 0x09A0E3CC + 1364}, Case{32, 0},
                        Case{0xFFFFFFFF, 0}, Case{0x80000000, 0}}) {
    run(eb::sas_voice_slot_get::address, c.voice);
    EXPECT_EQ(reg(R_V0), c.slot) << c.voice;
  }
  run(eb::silent_wave_get::address);
  EXPECT_EQ(reg(R_V0), 0x09A0E3A0u);
  // The silent block alone: 16 bytes, the flag byte 5, the effect settings right after untouched.
  for (u32 i = 0; i < 20; ++i) psp_store_u8(SILENT_WAVE_BLOCK + i, 0xCC);
  run(eb::silent_wave_clear::address);
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(psp_load_u8(SILENT_WAVE_BLOCK + i), i == 1 ? 5u : 0u) << i;
  // The fill of 0xCC ran four bytes past the 16-byte block, so a clear that went too far would
  // show here.
  EXPECT_EQ(psp_load_u32(SILENT_WAVE_BLOCK + 16), 0xCCCCCCCCu);
  run(eb::silent_wave_get::address);
  EXPECT_EQ(reg(R_V0), 0x09A0E3A0u);
}

// Slot 3 holds voice 7, which proves that the calls take the number from the slot's voice field
// and not from its position.
TEST_F(SasVoiceSlotsTest, ApplicationMakesOneCallPerGroupInBitOrder) {
  const u32 v = 7;
  struct Case {
    u32 pending;
    std::vector<Call> calls;
  };
  // A key-on is two calls in this order: the wave is set on the voice before the voice is started.
  const std::vector<Call> key_on = {{"voice", {v, 0x09100040, 0x3000, 1}}, {"key_on", {v}}};
  std::vector<Case> cases = {
      {0x8C04, {{"pitch", {v, 0x1800}},
                {"volume", {v, 0xFFFFFF00, 0x0FFF, 0x9001, 0x0202}},
                {"adsr", {v, 0x8123, 0x4567}},
                {"key_off", {v}}}},
      {0x4C04, {{"pitch", {v, 0x1800}},
                {"volume", {v, 0xFFFFFF00, 0x0FFF, 0x9001, 0x0202}},
                {"adsr", {v, 0x8123, 0x4567}},
                key_on[0], key_on[1]}},
      {SLOT_KEY_ON, key_on},
      {SLOT_ENVELOPE, {{"adsr", {v, 0x8123, 0x4567}}}},
      {0x100, {}},                                     // no group: cleared silently
      {0x80000003, {}},                                // bits below and past the groups
      {0xC000, {key_on[0], key_on[1], {"key_off", {v}}}},
      {0x80008000, {{"key_off", {v}}}},
      {0, {}},
  };
  // Each pending mask is split into its bits: 0x8C04 is 0x8000 + 0x800 + 0x400 + 0x4, sent from
  // the lowest up. With 0xC000 both key bits are set, a state the request routines do not leave
  // behind; the walk does not choose between them but keys on, then off.
  for (const Case& c : cases) {
    call_log.clear();
    set_slot(slot(3), v, c.pending);
    run(eb::sas_voice_slot_apply::address, slot(3));
    EXPECT_TRUE(calls_match(call_log, c.calls)) << std::hex << c.pending;
    // Every bit the walk passes is cleared, with or without a group. For 0x80000003 that takes the
    // whole walk up to bit 31.
    EXPECT_EQ(psp_load_u32(slot(3) + SAS_VOICE_SLOT_PENDING), 0u) << std::hex << c.pending;
  }
}

TEST_F(SasVoiceSlotsTest, RequestsDuringTheWalk) {
  // A key-off requested during the pitch call sits above the walk: handled in the same pass.
  set_slot(SAS_VOICE_SLOTS, 2, SLOT_PITCH);
  // Replaces the fixture's fake with one that posts a request from inside the call. Pending goes
  // from 0x4 to 0x8004, is re-read after the call and loses only 0x4, so 0x8000 is still there
  // when the mask reaches it.
  fake_logged(eb::sas_set_pitch::address, "pitch", [] {
    psp_store_u32(SAS_VOICE_SLOTS + SAS_VOICE_SLOT_PENDING, psp_load_u32(SAS_VOICE_SLOTS + SAS_VOICE_SLOT_PENDING) | SLOT_KEY_OFF);
  });
  run(eb::sas_voice_slot_apply::address, SAS_VOICE_SLOTS);
  EXPECT_TRUE(calls_match(call_log, {{"pitch", {2, 0x1800}}, {"key_off", {2}}}));
  EXPECT_EQ(psp_load_u32(SAS_VOICE_SLOTS + SAS_VOICE_SLOT_PENDING), 0u);
  // A pitch change requested during the key-off lies behind the walk: left for the next pass.
  call_log.clear();
  set_slot(SAS_VOICE_SLOTS, 2, SLOT_KEY_OFF);
  // Here the mask is already at 0x8000 when bit 0x4 appears. Pending stays nonzero, so the walk
  // ends only when the mask is shifted past bit 31 and becomes 0.
  fake_logged(eb::sas_key_off::address, "key_off", [] {
    psp_store_u32(SAS_VOICE_SLOTS + SAS_VOICE_SLOT_PENDING, psp_load_u32(SAS_VOICE_SLOTS + SAS_VOICE_SLOT_PENDING) | SLOT_PITCH);
  });
  run(eb::sas_voice_slot_apply::address, SAS_VOICE_SLOTS);
  EXPECT_TRUE(calls_match(call_log, {{"key_off", {2}}}));
  EXPECT_EQ(psp_load_u32(SAS_VOICE_SLOTS + SAS_VOICE_SLOT_PENDING), SLOT_PITCH);
}

TEST_F(SasVoiceSlotsTest, KeyRequestsTheLaterWins) {
  set_slot(slot(4), 4, SLOT_VOLUME);
  // Stale values, so that the key-on's writes to both fields can be seen.
  psp_store_u16(slot(4) + SAS_VOICE_SLOT_KEY_ON_DONE, 1);
  psp_store_u32(slot(4) + SAS_VOICE_SLOT_KEY_ON_TICK, 5);
  run(eb::sas_voice_slot_request_key_on::address, slot(4));
  EXPECT_TRUE(calls_match(call_log, {{"suspend", {}}, {"resume", {0x77}}}));
  // Only the two key bits are touched: the volume change that was already waiting survives the
  // request.
  EXPECT_EQ(psp_load_u32(slot(4) + SAS_VOICE_SLOT_PENDING), SLOT_VOLUME | SLOT_KEY_ON);
  EXPECT_EQ(psp_load_u32(slot(4) + SAS_VOICE_SLOT_KEY_ON_TICK), 0x1234u);
  EXPECT_EQ(psp_load_u16(slot(4) + SAS_VOICE_SLOT_KEY_ON_DONE), 0u);
  EXPECT_EQ(calls(eb::sound_tick_get::address), 1u);

  call_log.clear();
  // A new state and tick: resume must get the value of its own suspend, and a key-off that stored
  // the tick would be noticed.
  dispatch_state = 0x55;
  tick = 0x9999;
  run(eb::sas_voice_slot_request_key_off::address, slot(4));
  EXPECT_TRUE(calls_match(call_log, {{"suspend", {}}, {"resume", {0x55}}}));
  EXPECT_EQ(psp_load_u32(slot(4) + SAS_VOICE_SLOT_PENDING), SLOT_VOLUME | SLOT_KEY_OFF);
  EXPECT_EQ(psp_load_u32(slot(4) + SAS_VOICE_SLOT_KEY_ON_TICK), 0x1234u);  // kept by a key-off
  call_log.clear();
  run(eb::sas_voice_slot_apply::address, slot(4));
  // The key-on that was replaced before any pass leaves no trace: neither "voice" nor "key_on" is
  // called.
  EXPECT_TRUE(calls_match(call_log, {{"volume", {4, 0xFFFFFF00, 0x0FFF, 0x9001, 0x0202}}, {"key_off", {4}}}));

  // The reverse order: key off, then key on.
  psp_store_u32(slot(4) + SAS_VOICE_SLOT_PENDING, 0);
  run(eb::sas_voice_slot_request_key_off::address, slot(4));
  run(eb::sas_voice_slot_request_key_on::address, slot(4));
  call_log.clear();
  run(eb::sas_voice_slot_apply::address, slot(4));
  EXPECT_TRUE(calls_match(call_log, {{"voice", {4, 0x09100040, 0x3000, 1}}, {"key_on", {4}}}));
}

TEST_F(SasVoiceSlotsTest, KeyRequestsOnABadVoiceChangeNothing) {
  // 32 is the first number refused and 0xFFFF the largest the 16-bit field can hold.
  for (u32 voice : {32u, 0xFFFFu}) {
    set_slot(SAS_VOICE_SLOTS, voice, 0x0404);
    psp_store_u16(SAS_VOICE_SLOTS + SAS_VOICE_SLOT_KEY_ON_DONE, 1);
    run(eb::sas_voice_slot_request_key_on::address, SAS_VOICE_SLOTS);
    run(eb::sas_voice_slot_request_key_off::address, SAS_VOICE_SLOTS);
    EXPECT_EQ(psp_load_u32(SAS_VOICE_SLOTS + SAS_VOICE_SLOT_PENDING), 0x0404u);
    EXPECT_EQ(psp_load_u16(SAS_VOICE_SLOTS + SAS_VOICE_SLOT_KEY_ON_DONE), 1u);
  }
  run(eb::sas_voice_slot_request_key_on::address, slot(31));  // voice 0 of a zeroed slot is fine
  EXPECT_EQ(psp_load_u32(slot(31) + SAS_VOICE_SLOT_PENDING), SLOT_KEY_ON);
  // The one suspend belongs to slot 31. The four refused requests returned before suspending
  // dispatch, so they had nothing to resume.
  EXPECT_EQ(hle_calls(im::sceKernelSuspendDispatchThread::nid), 1u);
}

TEST_F(SasVoiceSlotsTest, ResetWritesTheResetValuesAndAppliesThem) {
  // Reset overwrites pending instead of merging into it. The waiting key-on and the stray bit 0x10
  // must both vanish without a call.
  set_slot(slot(9), 9, SLOT_KEY_ON | 0x10);
  psp_store_u32(slot(9) + SAS_VOICE_SLOT_KEY_ON_TICK, 3);
  psp_store_u16(slot(9) + SAS_VOICE_SLOT_KEY_ON_DONE, 1);
  run(eb::sas_voice_slot_reset::address, slot(9));
  // Resume comes before the first firmware call: only the writes to the slot happen with dispatch
  // suspended, not their application.
  std::vector<Call> want = {{"suspend", {}}, {"resume", {0x77}}};
  for (const Call& c : reset_calls(9)) want.push_back(c);
  EXPECT_TRUE(calls_match(call_log, want));
  const u32 s = slot(9);
  EXPECT_EQ(psp_load_u32(s + SAS_VOICE_SLOT_KEY_ON_TICK), 0u);
  EXPECT_EQ(psp_load_u16(s + SAS_VOICE_SLOT_KEY_ON_DONE), 0u);
  // Reset leaves the voice number and its bit alone, so the start-up has to store them before it
  // resets a slot.
  EXPECT_EQ(psp_load_u16(s + SAS_VOICE_SLOT_VOICE), 9u);
  EXPECT_EQ(psp_load_u32(s + SAS_VOICE_SLOT_VOICE_BIT), 1u << 9);
  EXPECT_EQ(psp_load_u32(s + SAS_VOICE_SLOT_WAVE_ADDRESS), SILENT_WAVE_BLOCK);
  EXPECT_EQ(psp_load_u32(s + SAS_VOICE_SLOT_WAVE_SIZE), 16u);
  EXPECT_EQ(psp_load_u16(s + SAS_VOICE_SLOT_EFFECT_LEFT), 0u);
  EXPECT_EQ(psp_load_u16(s + SAS_VOICE_SLOT_EFFECT_RIGHT), 0u);
  EXPECT_EQ(psp_load_u32(s + SAS_VOICE_SLOT_PENDING), 0u);
  // No check of the voice number: a slot of voice 40 is reset and applied all the same.
  call_log.clear();
  set_slot(slot(2), 40, 0);
  run(eb::sas_voice_slot_reset::address, slot(2));
  // Suspend, resume and the four reset calls; index 2 is therefore the first firmware call.
  ASSERT_EQ(call_log.size(), 6u);
  EXPECT_EQ(call_log[2].name, "pitch");
  EXPECT_EQ(call_log[2].arg(0), 40u);
  EXPECT_EQ(call_log[2].arg(1), 0x2000u);
}

TEST_F(SasVoiceSlotsTest, StartUpResetsEveryVoiceAndTheEffect) {
  // The second round starts from memory that was already set up and then dirtied again, so the
  // start-up must give the same result when repeated.
  for (int round = 0; round < 2; ++round) {
    call_log.clear();
    for (u32 i = 0; i < 16; ++i) psp_store_u8(SILENT_WAVE_BLOCK + i, 0xAA);
    for (u32 i = 0; i < 7; ++i) psp_store_u32(SAS_EFFECT_CURRENT + 4 * i, 0x11 + i);
    psp_store_u32(slot(5) + 28, 0xABCDEF);  // an unused field: cleared by the fill
    run(eb::sas_voice_slots_init::address);
    for (u32 i = 0; i < 16; ++i) EXPECT_EQ(psp_load_u8(SILENT_WAVE_BLOCK + i), i == 1 ? 5u : 0u) << i;
    EXPECT_EQ(psp_load_u32(slot(5) + 28), 0u);
    // 1408 is 32 slots of 44 bytes. The fill comes before the slots are reset, as it would
    // otherwise wipe their values. Clearing the silent wave adds no row because it stores its
    // bytes directly.
    std::vector<Call> want = {{"memset", {SAS_VOICE_SLOTS, 0, 1408}}};
    for (u32 n = 0; n < 32; ++n) {
      EXPECT_EQ(psp_load_u16(slot(n) + SAS_VOICE_SLOT_VOICE), n);
      EXPECT_EQ(psp_load_u32(slot(n) + SAS_VOICE_SLOT_VOICE_BIT), 1u << n);
      EXPECT_EQ(psp_load_u16(slot(n) + SAS_VOICE_SLOT_PITCH), 0x2000u);
      want.push_back({"suspend", {}});
      want.push_back({"resume", {0x77}});
      for (const Call& c : reset_calls(n)) want.push_back(c);
    }
    // The last row: the effect settings are only written to memory, with no rev_ call after them.
    want.push_back({"memset", {SAS_EFFECT_CURRENT, 0, 28}});
    EXPECT_TRUE(calls_match(call_log, want));
    EXPECT_EQ(psp_load_u32(slot(31) + SAS_VOICE_SLOT_VOICE_BIT), 0x80000000u);
    // The seven words in memory order: type, delay, feedback, left and right volume, dry, wet.
    const u32 effect_off[7] = {0xFFFFFFFF, 0, 0, 0, 0, 1, 0};
    for (u32 i = 0; i < 7; ++i) EXPECT_EQ(psp_load_u32(SAS_EFFECT_CURRENT + 4 * i), effect_off[i]) << i;
  }
  EXPECT_EQ(psp_load_u32(slot(31) + SAS_VOICE_SLOT_SIZE), 0u);  // nothing past the last slot
}

TEST_F(SasVoiceSlotsTest, ApplyAllWalksTheSlotsInOrder) {
  // Only voices 0, 3, 6 and so on up to 30 have something pending. The slots between them must
  // return at once without a call.
  for (u32 n = 0; n < 32; ++n) set_slot(slot(n), n, n % 3 == 0 ? SLOT_KEY_OFF : 0);
  run(eb::sas_voice_slots_apply_all::address);
  std::vector<Call> want;
  for (u32 n = 0; n < 32; n += 3) want.push_back({"key_off", {n}});
  EXPECT_TRUE(calls_match(call_log, want));
}

TEST_F(SasVoiceSlotsTest, EffectSettingsAreSentWhereTheyChanged) {
  constexpr u32 BLOCK = 0x08C00000;
  // The settings last applied, the block handed in, and the calls expected from the difference.
  // Both lists hold the seven words in memory order.
  struct Case {
    std::vector<u32> current, block;
    std::vector<Call> calls;
  };
  const std::vector<u32> off = {0xFFFFFFFF, 0, 0, 0, 0, 1, 0};
  // A change in one value of a pair sends both: feedback 0 to 9 gives rev_param(0, 9). With type
  // 0xFFFFFFFF a changed volume is sent as 0, 0 whatever the block holds, but if the volumes are
  // equal rev_evol is not called, even when the type changes.
  const std::vector<Case> cases = {
      {off, off, {}},
      {off, {0xFFFFFFFF, 0, 9, 0, 0, 1, 0}, {{"rev_param", {0, 9}}}},
      {off, {0xFFFFFFFF, 3, 0, 0, 0, 1, 0}, {{"rev_param", {3, 0}}}},
      {{2, 0, 0, 0, 0, 1, 0}, {0xFFFFFFFF, 0, 0, 0x100, 0, 1, 0}, {{"rev_type", {0xFFFFFFFF}}, {"rev_evol", {0, 0}}}},
      {{2, 0, 0, 0, 0, 1, 0}, {0xFFFFFFFF, 0, 0, 0, 0, 1, 0}, {{"rev_type", {0xFFFFFFFF}}}},
      {off, {4, 0, 0, 0, 0, 1, 0}, {{"rev_type", {4}}}},
      {{4, 0, 0, 0, 0, 1, 0}, {4, 0, 0, 0x800, 0x700, 1, 0}, {{"rev_evol", {0x800, 0x700}}}},
      {{4, 0, 0, 0x800, 0, 1, 0}, {4, 0, 0, 0x800, 0x700, 1, 0}, {{"rev_evol", {0x800, 0x700}}}},
      {off, {0xFFFFFFFF, 0, 0, 0, 0, 1, 1}, {{"rev_von", {1, 1}}}},
      {off, {0xFFFFFFFF, 0, 0, 0, 0, 0, 0}, {{"rev_von", {0, 0}}}},
      {off, {5, 1, 2, 3, 4, 0, 1},
       {{"rev_type", {5}}, {"rev_param", {1, 2}}, {"rev_evol", {3, 4}}, {"rev_von", {0, 1}}}},
  };
  for (const Case& c : cases) {
    call_log.clear();
    for (u32 i = 0; i < 7; ++i) {
      psp_store_u32(SAS_EFFECT_CURRENT + 4 * i, c.current[i]);
      psp_store_u32(BLOCK + 4 * i, c.block[i]);
    }
    run(eb::sas_effect_apply::address, BLOCK);
    EXPECT_TRUE(calls_match(call_log, c.calls)) << c.block[0] << " " << c.block[3];
    // The whole block is remembered, including the groups that needed no call, so applying the
    // same block again would send nothing.
    for (u32 i = 0; i < 7; ++i) {
      EXPECT_EQ(psp_load_u32(SAS_EFFECT_CURRENT + 4 * i), c.block[i]);
      EXPECT_EQ(psp_load_u32(BLOCK + 4 * i), c.block[i]);  // only read
    }
  }
}

}  // namespace
