// The SAS and audio-channel wrappers: state and argument checks answer their codes without a
// firmware call; passing calls put the core or the slot's channel first and return the
// firmware's v0; the initialisers set their state only on full success.
#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/sound_driver/sas_audio_state.h"
#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"

namespace {

namespace eb = game::eboot;
namespace im = game::imports;

// Calls the guest wrappers with firmware functions replaced by recording fakes, then checks the
// returned code, the arguments that reached the firmware and the state words in guest memory. The
// state words are poked directly, so a wrapper can be tested on either side of its initialisation
// without running it. This value is the fakes' default answer and differs from every error code
// the wrappers produce, so seeing it in v0 means the call went through and its result came back
// unchanged.
constexpr u32 FIRMWARE_RESULT = 0x1234ABCD;

// Holds the shared pieces: firmware installs a fake for one function, run calls a wrapper, and
// args keeps the registers the latest such fake saw.
class SasAudioTest : public GuestTest {
 protected:
  std::vector<u32> args;  // a0-a3, t0, t1 of the last firmware call

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
  }
  // A firmware function that records its arguments and answers `result`.
  void firmware(u32 nid, u32 result = FIRMWARE_RESULT) {
    // All six registers are captured whatever the function takes, so entries beyond its real
    // parameters hold whatever the registers contained.
    fake_hle(nid, [this, result] {
      args = {reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1)};
      reg(R_V0) = result;
    });
  }
  // Loads up to five arguments in register order. Registers without a value in the list keep their
  // earlier contents.
  u32 run(u32 address, std::vector<u32> in) {
    const int r[] = {R_A0, R_A1, R_A2, R_A3, R_T0};
    for (size_t i = 0; i < in.size(); ++i) reg(r[i]) = in[i];
    call(address);
    return reg(R_V0);
  }
};

// Each plain SAS wrapper: refused before the initialisation, forwarded after it.
TEST_F(SasAudioTest, SasWrappersCheckStateThenForwardWithCore) {
  // Inputs differ within each row, so a dropped or swapped register shows up when the arguments
  // move up by one. The buffer is 64-byte aligned and the pitch non-zero, since those two wrappers
  // check them as well.
  struct Case {
    u32 wrapper, nid;
    std::vector<u32> in;
  } const CASES[] = {
      {eb::game_sas_core::address, im::__sceSasCore::nid, {0x08A00040}},
      {eb::game_sas_key_on::address, im::__sceSasSetKeyOn::nid, {5}},
      {eb::game_sas_key_off::address, im::__sceSasSetKeyOff::nid, {6}},
      {eb::game_sas_set_volume::address, im::__sceSasSetVolume::nid, {7, 100, 200, 300, 400}},
      {eb::game_sas_set_pitch::address, im::__sceSasSetPitch::nid, {8, 1}},
      {eb::game_sas_set_voice::address, im::__sceSasSetVoice::nid, {9, 0x08B00000, 0x800, 1}},
      {eb::game_sas_set_simple_adsr::address, im::__sceSasSetSimpleADSR::nid, {10, 0xF, 0x5FC0}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.wrapper);
    firmware(c.nid);
    // The same input runs with the state word at 0 and then at 1, so the state alone decides
    // between refusal and forwarding.
    psp_store_u32(SAS_STATE, 0);
    EXPECT_EQ(run(c.wrapper, c.in), SAS_ERROR_NOT_INIT);
    EXPECT_EQ(hle_calls(c.nid), 0u);
    psp_store_u32(SAS_STATE, 1);
    EXPECT_EQ(run(c.wrapper, c.in), FIRMWARE_RESULT);
    ASSERT_EQ(hle_calls(c.nid), 1u);
    EXPECT_EQ(args[0], SAS_CORE);
    // Argument i of the caller arrives at position i + 1, behind the core. For the five-argument
    // volume call the last one, 400, ends up in t1.
    for (size_t i = 0; i < c.in.size(); ++i) EXPECT_EQ(args[i + 1], c.in[i]) << i;
  }
}

TEST_F(SasAudioTest, SasArgumentChecks) {
  firmware(im::__sceSasCore::nid);
  firmware(im::__sceSasSetPitch::nid);
  psp_store_u32(SAS_STATE, 1);
  // Null, a buffer aligned to only 32 bytes, and an odd address; the state is set, so the address
  // check is what refuses them.
  for (u32 buffer : {0u, 0x08A00020u, 0x08A00001u}) {
    EXPECT_EQ(run(eb::game_sas_core::address, {buffer}), SAS_ERROR_ADDRESS) << std::hex << buffer;
  }
  EXPECT_EQ(hle_calls(im::__sceSasCore::nid), 0u);
  // Voice 3 with pitch 0. Pitch 1 is accepted in the forwarding test, so zero alone is refused
  // here.
  EXPECT_EQ(run(eb::game_sas_set_pitch::address, {3, 0}), SAS_ERROR_PITCH);
  EXPECT_EQ(hle_calls(im::__sceSasSetPitch::nid), 0u);
}

TEST_F(SasAudioTest, SasInitOnceAndOnlyOnSuccess) {
  // A failing firmware init: its code must come back as it is and the state must stay 0, so that a
  // later attempt is still allowed.
  firmware(im::__sceSasInit::nid, 0x80420001);
  EXPECT_EQ(run(eb::game_sas_init::address, {512}), 0x80420001u);
  EXPECT_EQ(psp_load_u32(SAS_STATE), 0u);
  // 32 voices, output mode 0 and 44100 Hz follow the grain. The init call sets no sixth argument,
  // so args[5] is compared with itself to leave t1 unchecked.
  EXPECT_EQ(args, (std::vector<u32>{SAS_CORE, 512, 32, 0, 44100, args[5]}));

  firmware(im::__sceSasInit::nid, 0);
  // The default entry takes no argument and continues into game_sas_init, which can run again
  // because the failure above left the state clear.
  EXPECT_EQ(run(eb::game_sas_init_default::address, {}), 0u);
  EXPECT_EQ(psp_load_u32(SAS_STATE), 1u);
  // args still belongs to __sceSasInit here: the per-voice calls after it are skipped while the
  // state word is 0, and that word is set only once the loop is done.
  EXPECT_EQ(args[1], 256u);  // the default grain
  EXPECT_EQ(hle_calls(im::__sceSasInit::nid), 1u);  // since the second fake

  // A second init is refused before the firmware is reached, so the call count stays at 1.
  EXPECT_EQ(run(eb::game_sas_init::address, {256}), SAS_ERROR_ALREADY_INIT);
  EXPECT_EQ(hle_calls(im::__sceSasInit::nid), 1u);  // since the second fake
}

TEST_F(SasAudioTest, EndFlagIsZeroBeforeInit) {
  // A non-zero answer, so the 0 expected before init can only come from the wrapper itself.
  firmware(im::__sceSasGetEndFlag::nid, 0xFFFF0000);
  EXPECT_EQ(run(eb::game_sas_get_end_flag::address, {}), 0u);
  EXPECT_EQ(hle_calls(im::__sceSasGetEndFlag::nid), 0u);
  psp_store_u32(SAS_STATE, 1);
  EXPECT_EQ(run(eb::game_sas_get_end_flag::address, {}), 0xFFFF0000u);
  EXPECT_EQ(args[0], SAS_CORE);
}

TEST_F(SasAudioTest, ReverbRefusedInOutputModeOne) {
  // All four wrappers share one body that forwards two arguments, so the same pair suits every
  // row, including the reverb type, which has a single documented argument.
  struct Case {
    u32 wrapper, nid;
  } const CASES[] = {
      {eb::game_sas_rev_von::address, im::__sceSasRevVON::nid},
      {eb::game_sas_rev_evol::address, im::__sceSasRevEVOL::nid},
      {eb::game_sas_rev_type::address, im::__sceSasRevType::nid},
      {eb::game_sas_rev_param::address, im::__sceSasRevParam::nid},
  };
  u32 mode = 0;
  // Captures mode by reference, so the loop can change the firmware's answer without installing
  // the fake again.
  fake_hle(im::__sceSasGetOutputmode::nid, [&] {
    EXPECT_EQ(reg(R_A0), SAS_CORE);
    reg(R_V0) = mode;
  });
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.wrapper);
    firmware(c.nid);
    psp_store_u32(SAS_STATE, 0);
    EXPECT_EQ(run(c.wrapper, {0x11, 0x22}), SAS_ERROR_NOT_INIT);
    psp_store_u32(SAS_STATE, 1);
    mode = 1;
    EXPECT_EQ(run(c.wrapper, {0x11, 0x22}), SAS_ERROR_OUTPUT_MODE);
    // Covers both refusals above, the one for state and the one for mode.
    EXPECT_EQ(hle_calls(c.nid), 0u);
    // Mode 2 passes, which shows that the test is for exactly 1 and not for any non-zero mode.
    mode = 2;
    EXPECT_EQ(run(c.wrapper, {0x11, 0x22}), FIRMWARE_RESULT);
    ASSERT_EQ(hle_calls(c.nid), 1u);
    EXPECT_EQ(args[0], SAS_CORE);
    EXPECT_EQ(args[1], 0x11u);
    EXPECT_EQ(args[2], 0x22u);
  }
}

// The slot's channel replaces a0; the other arguments stay.
TEST_F(SasAudioTest, ChannelWrappersCheckSlotThenValues) {
  // Slots 0 to 2 get channels 5 to 7. The ranges do not overlap, so a slot number passed on
  // untranslated would be noticed.
  for (u32 slot = 0; slot < 3; ++slot) psp_store_u32(AUDIO_CHANNEL_SLOT + 4 * slot, 5 + slot);
  // The rows sit on the edges of each check. 96 samples is in range but not a multiple of 64, and
  // 65536 is above the 65472 limit. Volumes and slots compare as unsigned, so 0xFFFFFFFF is too
  // large rather than negative. The rows {3, 100} and {3, 0x9000} break two rules at once and
  // expect the slot code, because the slot is checked first.
  struct Case {
    u32 wrapper, nid;
    std::vector<u32> in;
    u32 result;  // FIRMWARE_RESULT: forwarded
  } const CASES[] = {
      {eb::game_audio_set_channel_datalen::address, im::sceAudioSetChannelDataLen::nid, {0, 64}, FIRMWARE_RESULT},
      {eb::game_audio_set_channel_datalen::address, im::sceAudioSetChannelDataLen::nid, {2, 65472}, FIRMWARE_RESULT},
      {eb::game_audio_set_channel_datalen::address, im::sceAudioSetChannelDataLen::nid, {1, 0}, AUDIO_ERROR_SAMPLES},
      {eb::game_audio_set_channel_datalen::address, im::sceAudioSetChannelDataLen::nid, {1, 63}, AUDIO_ERROR_SAMPLES},
      {eb::game_audio_set_channel_datalen::address, im::sceAudioSetChannelDataLen::nid, {1, 96}, AUDIO_ERROR_SAMPLES},
      {eb::game_audio_set_channel_datalen::address, im::sceAudioSetChannelDataLen::nid, {1, 65536}, AUDIO_ERROR_SAMPLES},
      {eb::game_audio_set_channel_datalen::address, im::sceAudioSetChannelDataLen::nid, {3, 100}, AUDIO_ERROR_SLOT},
      {eb::game_audio_change_channel_volume::address, im::sceAudioChangeChannelVolume::nid, {1, 0x8000, 0x8000}, FIRMWARE_RESULT},
      {eb::game_audio_change_channel_volume::address, im::sceAudioChangeChannelVolume::nid, {1, 0x8001, 0}, AUDIO_ERROR_VOLUME},
      {eb::game_audio_change_channel_volume::address, im::sceAudioChangeChannelVolume::nid, {1, 0, 0xFFFFFFFF}, AUDIO_ERROR_VOLUME},
      {eb::game_audio_change_channel_volume::address, im::sceAudioChangeChannelVolume::nid, {0xFFFFFFFF, 0, 0}, AUDIO_ERROR_SLOT},
      {eb::game_audio_output_panned_blocking::address, im::sceAudioOutputPannedBlocking::nid, {2, 0x100, 0x8000, 0x08B00000}, FIRMWARE_RESULT},
      {eb::game_audio_output_panned_blocking::address, im::sceAudioOutputPannedBlocking::nid, {2, 0x8001, 0, 0x08B00000}, AUDIO_ERROR_VOLUME},
      {eb::game_audio_output_panned_blocking::address, im::sceAudioOutputPannedBlocking::nid, {0, 0, 0x8001, 0x08B00000}, AUDIO_ERROR_VOLUME},
      {eb::game_audio_output_panned_blocking::address, im::sceAudioOutputPannedBlocking::nid, {3, 0x9000, 0, 0}, AUDIO_ERROR_SLOT},
      {eb::game_audio_change_channel_config::address, im::sceAudioChangeChannelConfig::nid, {1, 0x10}, FIRMWARE_RESULT},
      {eb::game_audio_change_channel_config::address, im::sceAudioChangeChannelConfig::nid, {3, 0x10}, AUDIO_ERROR_SLOT},
      {eb::game_audio_get_channel_rest_length::address, im::sceAudioGetChannelRestLength::nid, {2}, FIRMWARE_RESULT},
      {eb::game_audio_get_channel_rest_length::address, im::sceAudioGetChannelRestLength::nid, {3}, AUDIO_ERROR_SLOT},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.wrapper << " " << c.in[0] << " " << c.in.back());
    firmware(c.nid);
    // Several rows use the same function, so args is emptied to keep an earlier row's capture from
    // passing for a call in this one.
    args.clear();
    EXPECT_EQ(run(c.wrapper, c.in), c.result);
    if (c.result != FIRMWARE_RESULT) {
      // Still empty means the refusal happened before any firmware call.
      EXPECT_TRUE(args.empty());
      continue;
    }
    ASSERT_FALSE(args.empty());
    // Slot 2, for example, must arrive as channel 7.
    EXPECT_EQ(args[0], 5 + c.in[0]);
    for (size_t i = 1; i < c.in.size(); ++i) EXPECT_EQ(args[i], c.in[i]) << i;
  }
}

TEST_F(SasAudioTest, MixerVoiceVolumes) {
  // Eight voices make 7 the last valid one, and 4096 is the highest volume accepted.
  struct Case {
    u32 voice, left, right, result;
  } const CASES[] = {{7, 4096, 4096, 0},
                     {0, 1, 2, 0},
                     {8, 0, 0, AUDIO_ERROR_VOICE},
                     {0xFFFFFFFF, 0, 0, AUDIO_ERROR_VOICE},
                     {8, 5000, 0, AUDIO_ERROR_VOICE},  // the voice is checked first
                     {3, 4097, 0, AUDIO_ERROR_VOLUME},
                     {3, 0, 4097, AUDIO_ERROR_VOLUME}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.voice << " " << c.left << " " << c.right);
    // Refills all eight 64-byte records before each row, so every word the wrapper should leave
    // alone has a known value.
    for (u32 i = 0; i < 512; i += 4) psp_store_u32(AUDIO_MIXER_VOICES + i, 0x5A5A5A5A);
    EXPECT_EQ(run(eb::game_audio_voice_set_volume::address, {c.voice, c.left, c.right}), c.result);
    for (u32 i = 0; i < 512; i += 4) {
      u32 expected = 0x5A5A5A5A;
      // Left is at offset 8 and right at offset 12 of a record. For voice 7 that is bytes 456 and
      // 460; every other word, and every word after a refusal, must still be the filler.
      if (c.result == 0 && i == 64 * c.voice + 8) expected = c.left;
      if (c.result == 0 && i == 64 * c.voice + 12) expected = c.right;
      EXPECT_EQ(psp_load_u32(AUDIO_MIXER_VOICES + i), expected) << i;
    }
  }
}

// Reservation results in order (main, slot 0, 1, 2): a failure at each point releases the
// channels reserved before it, newest first.
TEST_F(SasAudioTest, AudioInitReleasesNewestFirstOnFailure) {
  // Has the top bit set, so it is negative when read as signed, which is how the init routine
  // recognises a failed reservation.
  constexpr u32 FAIL = 0x80260002;
  // The last row reserves channel 0 for the main output: zero is a valid channel, and only
  // negative results count as failure.
  struct Case {
    std::vector<u32> reserved;
    std::vector<u32> released;
    u32 result;
  } const CASES[] = {
      {{FAIL}, {}, AUDIO_ERROR_INIT},
      {{1, FAIL}, {1}, AUDIO_ERROR_INIT},
      {{1, 2, FAIL}, {2, 1}, AUDIO_ERROR_INIT},
      {{1, 2, 3, FAIL}, {3, 2, 1}, AUDIO_ERROR_INIT},
      {{0, 2, 3, 4}, {}, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.reserved.size());
    callee_arg_list released;
    size_t next = 0;
    fake_hle(im::sceAudioChReserve::nid, [&] {
      EXPECT_EQ(reg(R_A0), 0xFFFFFFFFu);
      // The main channel is asked for first with 448 samples, the three slots after it with 256
      // each.
      EXPECT_EQ(reg(R_A1), next == 0 ? 448u : 256u);
      EXPECT_EQ(reg(R_A2), 0u);
      // Answers the row's results one by one; at() throws if the routine asks for more channels
      // than the row lists.
      reg(R_V0) = c.reserved.at(next++);
    });
    fake_hle_logged(im::sceAudioChRelease::nid);
    released.bind(call_log, im::sceAudioChRelease::nid, 0, true);
    // Cleared for each row, because an initialised state would make the routine return before it
    // reserves anything.
    psp_store_u32(AUDIO_STATE, 0);
    // 1024 bytes span the voice records and the 512-byte block that is cleared along with them.
    // The filler makes the clearing visible.
    for (u32 i = 0; i < 1024; i += 4) psp_store_u32(AUDIO_MIXER_VOICES + i, 0xFFFFFFFF);

    EXPECT_EQ(run(eb::game_audio_init::address, {}), c.result);
    // Reserving stops at the first failure, so {1, 2, FAIL} makes three requests and then releases
    // 2 and 1.
    EXPECT_EQ(next, c.reserved.size());
    EXPECT_EQ(released, c.released);
    EXPECT_EQ(psp_load_u32(AUDIO_STATE), c.result == 0 ? 1u : 0u);
    EXPECT_EQ(psp_load_u32(AUDIO_BLOCK_112_PTR), AUDIO_BLOCK_112);
    EXPECT_EQ(psp_load_u32(AUDIO_BLOCK_16_PTR), AUDIO_BLOCK_16);
    // Clearing comes before the first reservation, so the blocks are zero on the failing rows too.
    for (u32 i = 0; i < 1024; i += 4) ASSERT_EQ(psp_load_u32(AUDIO_MIXER_VOICES + i), 0u) << i;
    // Each result is stored before its sign is tested, so after a failure the channel word holds
    // the firmware's error code.
    EXPECT_EQ(psp_load_u32(AUDIO_MAIN_CHANNEL), c.reserved[0]);
    for (size_t s = 1; s < c.reserved.size(); ++s) {
      EXPECT_EQ(psp_load_u32(AUDIO_CHANNEL_SLOT + 4 * (s - 1)), c.reserved[s]);
    }
  }
  // The last row succeeded and left the state at 1, so the next call must be refused without any
  // further reservation.
  const u32 reserves = hle_calls(im::sceAudioChReserve::nid);
  EXPECT_EQ(run(eb::game_audio_init::address, {}), AUDIO_ERROR_INIT);  // already initialised
  EXPECT_EQ(hle_calls(im::sceAudioChReserve::nid), reserves);
}

}  // namespace
