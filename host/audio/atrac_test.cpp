/*
 * Builds RIFF/WAVE files in memory and checks how they are parsed, how the sceAtrac handlers play
 * them, and whether the platform's real decoders open. Parser tests hand the bytes straight to
 * atrac_parse_riff. Handler tests copy them into guest memory with load(), set the argument
 * registers through call(), then read the answers from V0 and from guest memory. In between sits a
 * fake decoder whose samples encode the frame number, so a test can tell which frame reached which
 * output position. Its settings and its records share one global, s_log, which has to be reset and
 * filled in before the decode that is meant to see it. The last two tests use no fake and depend
 * on FFmpeg's libraries.
 */
#include "host/audio/atrac.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "host/core/guest_memory.h"
#include "host/core/guest_regs.h"
#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle.h"

namespace {

// --- building RIFF files ---

void put16(std::vector<u8>& v, u32 x) {
  // Low byte first, as RIFF stores its numbers; bits above the 16th are dropped by the casts.
  v.push_back(static_cast<u8>(x));
  v.push_back(static_cast<u8>(x >> 8));
}
void put32(std::vector<u8>& v, u32 x) {
  put16(v, x & 0xFFFF);
  put16(v, x >> 16);
}

// One RIFF chunk, with two ways to malform it on purpose: a declared size that disagrees with the
// payload, and an odd payload left without its pad byte.
struct chunk {
  std::string id;
  std::vector<u8> payload;
  // 64-bit and signed, so that -1 can mean "use the real size" while 0xFFFFFFFF is still a size
  // that can be written.
  s64 declared = -1;  // size to write instead of the payload's, when >= 0
  bool pad = true;
};

// Writes the 12-byte header with a zero size, appends the chunks in the order given, then patches
// the size once the total is known. Chunk order matters to the tests, since a bad chunk can hide
// the ones behind it.
std::vector<u8> riff(const std::vector<chunk>& chunks) {
  std::vector<u8> v = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
  for (const chunk& c : chunks) {
    v.insert(v.end(), c.id.begin(), c.id.end());
    put32(v, c.declared >= 0 ? static_cast<u32>(c.declared) : static_cast<u32>(c.payload.size()));
    v.insert(v.end(), c.payload.begin(), c.payload.end());
    // The pad byte is not counted in the chunk's own size: a 3-byte LIST declares 3 but takes 8 +
    // 3 + 1 = 12 bytes.
    if (c.pad && (c.payload.size() & 1)) v.push_back(0);
  }
  // The RIFF size leaves out the "RIFF" tag and the size field itself, hence the 8; a file without
  // chunks gets 12 - 8 = 4.
  const u32 size = static_cast<u32>(v.size() - 8);
  std::memcpy(v.data() + 4, &size, 4);
  return v;
}

// Gives a 16-byte payload without an extension. With one, a 16-bit length comes first, so 14
// extension bytes make 16 + 2 + 14 = 32.
chunk fmt_chunk(u32 tag, u32 channels, u32 rate, u32 block_align, std::vector<u8> extension = {}) {
  chunk c{"fmt ", {}};
  put16(c.payload, tag);
  put16(c.payload, channels);
  put32(c.payload, rate);
  put32(c.payload, block_align * rate / 2048);  // bytes per second, unused
  put16(c.payload, block_align);
  put16(c.payload, 0);  // bits per sample
  if (!extension.empty()) {
    put16(c.payload, static_cast<u32>(extension.size()));
    c.payload.insert(c.payload.end(), extension.begin(), extension.end());
  }
  return c;
}
// An ATRAC3plus format chunk without an extension: the tests expect the tag 0xFFFE alone to give
// codec 1. The default block align 0x2E8 is 744 bytes per frame.
chunk plus_fmt(u32 channels = 2, u32 block_align = 0x2E8) { return fmt_chunk(0xFFFE, channels, 44100, block_align); }

// The first word is the sample count; the parser is expected to take the second, when there is
// one, as the skip.
chunk fact_chunk(u32 samples, std::initializer_list<u32> more = {}) {
  chunk c{"fact", {}};
  put32(c.payload, samples);
  for (u32 m : more) put32(c.payload, m);
  return c;
}

// A 36-byte header plus one 24-byte loop record makes the 60 bytes. The loop count sits at 28, and
// the record's start and end at 36 + 8 = 44 and 36 + 12 = 48. The record is present even for a
// count of 0, so such a file tests that the count decides.
chunk smpl_chunk(u32 loops, u32 start, u32 end) {
  chunk c{"smpl", std::vector<u8>(60, 0)};
  std::memcpy(c.payload.data() + 28, &loops, 4);
  std::memcpy(c.payload.data() + 44, &start, 4);
  std::memcpy(c.payload.data() + 48, &end, 4);
  return c;
}

// Frame k's packet starts with k (little-endian), so a fake decoder can tell frames apart.
chunk data_chunk(u32 frames, u32 block_align = 0x2E8) {
  chunk c{"data", std::vector<u8>(static_cast<size_t>(frames) * block_align, 0)};
  // Needs a block align of at least 4 when there are frames, or the last frame number would be
  // written past the payload.
  for (u32 k = 0; k < frames; ++k) std::memcpy(c.payload.data() + static_cast<size_t>(k) * block_align, &k, 4);
  return c;
}

// Runs the parser over one file per row. Rows with a fact chunk expect its count less one as the
// last sample; the others derive it from the data size, so 3 frames give 3 x 2,048 - 1 = 6,143.
TEST(AtracRiff, ContainerTable) {
  const u32 HUGE = 0xFFFFFFFF;
  struct Case {
    const char* name;
    std::vector<u8> file;
    bool ok;
    int codec;
    s32 end_sample, loop_start, loop_end;
    u32 skip;
  };
  // Only the RIFF header and no chunk, the shortest input in the table.
  std::vector<u8> short_riff = riff({});
  const Case CASES[] = {
      {"ATRAC3plus, 10 frames, no fact: 10 x 2048 - 1", riff({plus_fmt(), data_chunk(10)}), true, 1, 20479, -1, -1, 0},
      {"ATRAC3, 10 frames: 10 x 1024 - 1", riff({fmt_chunk(0x0270, 2, 44100, 384), data_chunk(10, 384)}), true, 0, 10239,
       -1, -1, 0},
      {"fact gives samples and skip", riff({plus_fmt(), fact_chunk(5000, {2048}), data_chunk(3)}), true, 1, 4999, -1, -1,
       2048},
      {"fact of 4 bytes: no skip", riff({plus_fmt(), fact_chunk(5000), data_chunk(3)}), true, 1, 4999, -1, -1, 0},
      {"smpl with loop count 0: no loop", riff({plus_fmt(), smpl_chunk(0, 10, 20), data_chunk(3)}), true, 1, 6143, -1,
       -1, 0},
      {"smpl with a loop", riff({plus_fmt(), smpl_chunk(1, 1000, 5000), data_chunk(3)}), true, 1, 6143, 1000, 5000, 0},
      {"odd chunk is followed by its pad byte", riff({chunk{"LIST", {1, 2, 3}}, plus_fmt(), data_chunk(1)}), true, 1,
       2047, -1, -1, 0},
      {"odd chunk without its pad byte loses the chunk after it",
       riff({chunk{"LIST", {1, 2, 3}, -1, false}, plus_fmt(), data_chunk(1)}), false, 0, 0, 0, 0, 0},
      {"huge chunk before fmt ends the walk", riff({chunk{"JUNK", {0, 0}, HUGE}, plus_fmt(), data_chunk(1)}), false, 0,
       0, 0, 0, 0},
      // 0xFFFFFFFF / 0x2E8 frames of 2,048 samples is beyond 32 bits: clamped so that the
      // position after the last sample still fits.
      {"huge data size without fact", riff({plus_fmt(), chunk{"data", {0, 0, 0, 0}, HUGE}}), true, 1, 0x7FFFFFFE, -1,
       -1, 0},
      {"huge fact count", riff({plus_fmt(), fact_chunk(HUGE, {HUGE}), data_chunk(1)}), true, 1, 0x7FFFFFFE, -1, -1, HUGE},
      {"fact of 0 samples", riff({plus_fmt(), fact_chunk(0), data_chunk(1)}), true, 1, -1, -1, -1, 0},
      {"no data chunk", riff({plus_fmt()}), true, 1, -1, -1, -1, 0},
      {"PCM is not usable", riff({fmt_chunk(1, 2, 44100, 4), data_chunk(1, 4)}), false, 0, 0, 0, 0, 0},
      {"three channels", riff({plus_fmt(3), data_chunk(1)}), false, 0, 0, 0, 0, 0},
      {"block align 0", riff({plus_fmt(2, 0), data_chunk(1)}), false, 0, 0, 0, 0, 0},
      {"no fmt", riff({data_chunk(1)}), false, 0, 0, 0, 0, 0},
      {"fmt shorter than 16", riff({chunk{"fmt ", std::vector<u8>(14, 1)}, data_chunk(1)}), false, 0, 0, 0, 0, 0},
      {"not RIFF", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 0, 0, 0, 0, 0, 0, 0, 0}, false, 0, 0, 0, 0, 0},
      {"not WAVE", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' ', 0, 0, 0, 0, 0, 0, 0, 0}, false, 0, 0, 0, 0, 0},
      {"12 bytes", short_riff, false, 0, 0, 0, 0, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    atrac_format f;
    ASSERT_EQ(atrac_parse_riff(c.file.data(), c.file.size(), &f), c.ok);
    // After a refusal the contents of f are not checked, so the zeros in those rows are only
    // fillers.
    if (!c.ok) continue;
    EXPECT_EQ(f.codec, c.codec);
    EXPECT_EQ(f.end_sample, c.end_sample);
    EXPECT_EQ(f.loop_start, c.loop_start);
    EXPECT_EQ(f.loop_end, c.loop_end);
    EXPECT_EQ(f.skip, c.skip);
  }
}

TEST(AtracRiff, TruncatedChunksAreNotReadPastTheBuffer) {
  // Each file is cut inside its last chunk; the parse must look only at bytes that are there.
  struct Case {
    const char* name;
    std::vector<u8> file;
    size_t cut;  // bytes removed from the end
    bool ok;
    s32 end_sample;
  };
  // A chunk that is not wholly present is expected to be ignored, even where the wanted fields
  // survive. The smpl payload keeps 60 - 8 = 52 bytes, which still hold the count, start and end,
  // yet no loop may be reported. The fact row has 0 data frames, so losing its count leaves the
  // last sample at -1.
  const Case CASES[] = {
      {"fact cut after its count", riff({plus_fmt(), data_chunk(0), fact_chunk(5000, {2048})}), 4, true, -1},
      {"smpl cut short", riff({plus_fmt(), smpl_chunk(1, 10, 20)}), 8, true, -1},
      {"fmt cut at 20 bytes", riff({plus_fmt()}), 8, false, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    std::vector<u8> file(c.file.begin(), c.file.end() - static_cast<long>(c.cut));
    std::vector<u8> exact(file);  // a heap block of exactly this size, for the sanitizers
    atrac_format f;
    ASSERT_EQ(atrac_parse_riff(exact.data(), exact.size(), &f), c.ok);
    if (c.ok) {
      EXPECT_EQ(f.end_sample, c.end_sample);
      EXPECT_EQ(f.loop_start, -1);
    }
  }
}

// --- the firmware functions over a fake decoder ---

struct fake_log {
  std::vector<int> decoded;  // frame numbers, primes included
  int flushes = 0;
  // Counts successful opens only; a refused one returns before the increment.
  int opened = 0;
  // What the fake reports, whatever the file's header says. It must be 1 or 2, since the decoder
  // has two plane pointers and packed room for two channels.
  int output_channels = 2;
  platform::sample_layout layout = platform::sample_layout::planar_float;
  bool refuse_open = false;
  std::string refuse_reason;
  // A copy taken when the decoder opens, so it stays readable whatever happens to the bytes the
  // config pointed at.
  std::vector<u8> extradata;
  size_t packet_size = 0;
};
// Global because the factory is a plain function pointer and can carry no state of its own.
fake_log s_log;

// Sample i of frame k decodes to k * 100 + i % 64 (on channel 1 plus 10,000).
s16 fake_value(int k, int i, int channel) { return static_cast<s16>(k * 100 + i % 64 + channel * 10000); }

// Turns a packet into 2,048 samples computed from the frame number in its first four bytes. It
// does so for ATRAC3 too, whose frames are 1,024 samples long.
class fake_decoder final : public platform::audio_decoder {
 public:
  bool decode(const u8* packet, size_t size, platform::decoded_audio* frame) override {
    s_log.packet_size = size;
    u32 k;
    // Copied rather than read through a cast pointer, since a packet may start at an address that
    // is not aligned for a u32.
    std::memcpy(&k, packet, 4);
    s_log.decoded.push_back(static_cast<int>(k));
    const int channels = s_log.output_channels;
    planar_.assign(static_cast<size_t>(channels) * 2048, 0.0f);
    for (int c = 0; c < channels; ++c) {
      // Set again on each decode because assign may move the storage when the channel count grows.
      planes_[c] = planar_.data() + static_cast<size_t>(c) * 2048;
      for (int i = 0; i < 2048; ++i) {
        // + 0.5 so that truncation after scaling by 32,767 lands on the integer.
        const float v = (fake_value(static_cast<int>(k), i, c) + 0.5f) / 32767.0f;
        // The values must stay below 32,767 to survive the scaling: frame 7, the highest used
        // here, peaks at 700 + 63 + 10,000 = 10,763.
        planes_[c][i] = v;
        // Interleaved by channel: in stereo, sample 5 on the right lands at 5 x 2 + 1 = 11. Both
        // layouts are filled in each time, and frame->layout alone says which one the handler
        // should read.
        packed_[static_cast<size_t>(i) * channels + c] = v;
      }
    }
    frame->samples = 2048;
    frame->channels = channels;
    frame->layout = s_log.layout;
    // Both pointers lead into this object, so the samples last only until the next decode or the
    // decoder's end.
    frame->planes = planes_;
    frame->packed = packed_;
    return true;
  }
  void flush() override { ++s_log.flushes; }

 private:
  std::vector<float> planar_;
  float* planes_[2] = {};
  float packed_[2048 * 2] = {};
};

// Stands in for the platform's decoder maker. It either refuses with the reason from s_log or
// notes the set-up bytes and returns a new fake.
std::unique_ptr<platform::audio_decoder> fake_factory(const platform::audio_decoder_config& config,
                                                      std::string* error) {
  if (s_log.refuse_open) {
    *error = s_log.refuse_reason;
    return nullptr;
  }
  ++s_log.opened;
  s_log.extradata.assign(config.extradata, config.extradata + config.extradata_size);
  return std::make_unique<fake_decoder>();
}

// The file area has 2 MiB before the output area begins, and the output 1 MiB before the results,
// so the small test files and runs cannot overlap.
constexpr u32 FILE_ADDR = 0x08800000;
constexpr u32 OUT_ADDR = 0x08A00000;
constexpr u32 RESULTS = 0x08B00000;  // samples, end, remain

// Calls a handler as the guest would, with up to five arguments in A0-A3 and T0. Registers beyond
// the given arguments keep their earlier values, so a test that cares about a null pointer must
// pass it.
u32 call(void (*handler)(), std::initializer_list<u32> args) {
  static constexpr int REGS[] = {R_A0, R_A1, R_A2, R_A3, R_T0};
  int i = 0;
  for (u32 a : args) guest_regs.r[REGS[i++]] = a;
  // A marker that matches no expected result, so a handler that forgets to set V0 is noticed.
  guest_regs.r[R_V0] = 0xDEAD0001;
  handler();
  return guest_regs.r[R_V0];
}

// Gives each test fresh guest memory and registers, no streams, a default log and the fake decoder
// maker.
struct Atrac : ::testing::Test {
  void SetUp() override {
    ASSERT_EQ(psp_mem_init(), 0);
    psp_regs_clear();
    atrac_clear();
    s_log = fake_log{};
    atrac_set_decoder_factory(fake_factory);
  }
  void TearDown() override {
    // Streams go first, so that no fake decoder outlives the test once the platform's maker is
    // back.
    atrac_clear();
    atrac_set_decoder_factory(nullptr);
  }

  // Puts the file at FILE_ADDR and opens a stream on it. Each call overwrites the same guest
  // memory, so streams that are open together must come from the same file bytes.
  u32 load(const std::vector<u8>& file) {
    EXPECT_EQ(psp_mem_write(FILE_ADDR, file.data(), file.size()), 0);
    // Keeps the handler's line in message_ for comparison. GoogleTest allows one stderr capture at
    // a time, so load must not be called while a test is capturing.
    testing::internal::CaptureStderr();
    const u32 id = call(sceAtracSetDataAndGetID, {FILE_ADDR, static_cast<u32>(file.size())});
    message_ = testing::internal::GetCapturedStderr();
    return id;
  }

  struct decoded {
    u32 result, samples, end;
  };
  // Decodes one run and gathers the three answers. The remaining-frames word must be -1 each time,
  // after the end code as well.
  decoded decode(u32 id) {
    const u32 r = call(sceAtracDecodeData, {id, OUT_ADDR, RESULTS, RESULTS + 4, RESULTS + 8});
    EXPECT_EQ(psp_load_u32(RESULTS + 8), 0xFFFFFFFFu);
    return {r, psp_load_u32(RESULTS), psp_load_u32(RESULTS + 4)};
  }
  // Output is 16-bit stereo, 4 bytes per sample pair: sample 5 on the right is at OUT_ADDR + 22.
  s16 out(u32 sample, u32 channel = 0) { return static_cast<s16>(psp_load_u16(OUT_ADDR + 4 * sample + 2 * channel)); }
  s32 next_position(u32 id) {
    // The word lies beyond the three that decode() uses, so the two helpers do not disturb each
    // other. The marker comes back if the handler writes nothing, as the result code is not looked
    // at here.
    psp_store_u32(RESULTS + 12, 0xDEAD0002);
    call(sceAtracGetNextDecodePosition, {id, RESULTS + 12});
    return static_cast<s32>(psp_load_u32(RESULTS + 12));
  }

  std::string message_;
};

TEST_F(Atrac, SetDataPrintsTheStreamAndDefersTheDecoder) {
  const u32 id = load(riff({plus_fmt(), fact_chunk(5000, {2048}), smpl_chunk(1, 1000, 4000), data_chunk(3)}));
  EXPECT_EQ(id, 0u);
  EXPECT_EQ(message_,
            "atrac: id 0, ATRAC3plus, 2 ch, 44100 Hz, 5000 samples (skip 2048), loop 1000..4000, 2232 of 2232 data "
            "bytes in memory\n");
  // Opening the stream must not open a decoder; that waits for the first decode with an output
  // buffer.
  EXPECT_EQ(s_log.opened, 0);
  EXPECT_EQ(call(sceAtracGetSoundSample, {id, RESULTS, RESULTS + 4, RESULTS + 8}), 0u);
  // The index of the last sample, one less than the 5,000 in the fact chunk.
  EXPECT_EQ(psp_load_u32(RESULTS), 4999u);
  EXPECT_EQ(psp_load_u32(RESULTS + 4), 1000u);
  EXPECT_EQ(psp_load_u32(RESULTS + 8), 4000u);
  EXPECT_EQ(call(sceAtracGetBitrate, {id, RESULTS}), 0u);
  EXPECT_EQ(psp_load_u32(RESULTS), 128u);  // (0x2E8 x 44,100) >> 8 = 128,165 bit/s
  EXPECT_EQ(call(sceAtracGetStreamDataInfo, {id, RESULTS, RESULTS + 4, RESULTS + 8}), 0u);
  EXPECT_EQ(psp_load_u32(RESULTS), FILE_ADDR);
  EXPECT_EQ(psp_load_u32(RESULTS + 4), 0u);
  // Header 12, fmt 8 + 16, fact 8 + 8, smpl 8 + 60, then the data header 8 and 3 x 744 = 2,232
  // bytes: 2,360 in all.
  EXPECT_EQ(psp_load_u32(RESULTS + 8), 12u + 24 + 16 + 68 + 8 + 2232);  // the whole file
  EXPECT_EQ(call(sceAtracGetRemainFrame, {id, RESULTS}), 0u);
  // -1 is the library's answer when all the data is already in memory.
  EXPECT_EQ(psp_load_u32(RESULTS), 0xFFFFFFFFu);
  EXPECT_EQ(call(sceAtracGetBitrate, {id, 0}), 0u);  // null pointers are skipped
}

TEST_F(Atrac, IdsRecordsAndBadInput) {
  const std::vector<u8> file = riff({plus_fmt(), data_chunk(2)});
  // Fills all six records in order, so the next load finds none free.
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(load(file), i);
  EXPECT_EQ(load(file), ATRAC_ERROR_NO_FREE_ID);
  EXPECT_EQ(call(sceAtracReleaseAtracID, {3}), 0u);
  EXPECT_EQ(load(file), 3u);  // the first free record

  atrac_clear();
  EXPECT_EQ(call(sceAtracSetDataAndGetID, {0x0A000000 - 16, 64}), ATRAC_ERROR_BAD_DATA);  // runs off RAM
  EXPECT_EQ(call(sceAtracSetDataAndGetID, {FILE_ADDR, 0}), ATRAC_ERROR_BAD_DATA);
  EXPECT_EQ(call(sceAtracSetDataAndGetID, {FILE_ADDR, 0x80000000}), ATRAC_ERROR_BAD_DATA);
  // This load fails in the parser rather than on the address, and must not keep a record: the loop
  // below expects id 0 to be free still.
  EXPECT_EQ(load(riff({fmt_chunk(1, 2, 44100, 4)})), ATRAC_ERROR_BAD_DATA);

  // Every function with an id rejects a free record and ids above 5.
  void (*const handlers[])() = {sceAtracReleaseAtracID, sceAtracDecodeData,    sceAtracGetRemainFrame,
                                sceAtracGetSoundSample, sceAtracGetBitrate,    sceAtracSetLoopNum,
                                sceAtracGetLoopStatus,  sceAtracGetNextDecodePosition, sceAtracGetStreamDataInfo};
  for (auto* h : handlers) {
    for (u32 id : {0u, 6u, 0xFFFFFFFFu}) EXPECT_EQ(call(h, {id, RESULTS, RESULTS + 4, RESULTS + 8, 0}), ATRAC_ERROR_BAD_ID);
  }
}

TEST_F(Atrac, SkipPrimesThenDecodesSequentially) {
  // A skip of 2,048 is exactly one frame, so playing begins at frame 1, and the frame before it
  // has to be decoded and thrown away first.
  const u32 id = load(riff({plus_fmt(), fact_chunk(4 * 2048, {2048}), data_chunk(6)}));
  decoded d = decode(id);
  EXPECT_EQ(d.result, 0u);
  EXPECT_EQ(d.samples, 2048u);
  EXPECT_EQ(d.end, 0u);
  EXPECT_EQ(s_log.decoded, (std::vector<int>{0, 1}));  // frame 0 primes, frame 1 plays
  // The flush belongs to starting in mid-stream. Starting at frame 0 needs none, so the single
  // flush in EndOfDataAndLoops is its jump back.
  EXPECT_EQ(s_log.flushes, 1);
  EXPECT_EQ(out(0), fake_value(1, 0, 0));
  EXPECT_EQ(out(2047, 1), fake_value(1, 2047, 1));
  d = decode(id);
  EXPECT_EQ(s_log.decoded, (std::vector<int>{0, 1, 2}));  // no flush, no second prime
  EXPECT_EQ(s_log.flushes, 1);
  EXPECT_EQ(out(5), fake_value(2, 5, 0));
  // Positions leave out the skip: two runs give 4,096, although the next sample is number 6,144 in
  // the encoded stream.
  EXPECT_EQ(next_position(id), 4096);
  EXPECT_EQ(s_log.opened, 1);
}

TEST_F(Atrac, RunsAcrossFramesUseTheCachedFrame) {
  // A skip of 1,000 puts each run across two frames: 2,048 - 1,000 = 1,048 samples from one, then
  // 1,000 from the next.
  const u32 id = load(riff({plus_fmt(), fact_chunk(4 * 2048, {1000}), data_chunk(6)}));
  decode(id);  // samples 1,000-3,047: the end of frame 0, then the start of frame 1
  EXPECT_EQ(s_log.decoded, (std::vector<int>{0, 1}));
  EXPECT_EQ(out(0), fake_value(0, 1000, 0));
  EXPECT_EQ(out(1047), fake_value(0, 2047, 0));
  EXPECT_EQ(out(1048), fake_value(1, 0, 0));
  decode(id);  // frame 1 again from the cache, then frame 2
  // Frame 1 serves two runs but appears once; decoding it again would also upset a real decoder,
  // whose output depends on the frames before it.
  EXPECT_EQ(s_log.decoded, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(out(0), fake_value(1, 1000, 0));
  EXPECT_EQ(out(1048), fake_value(2, 0, 0));
}

TEST_F(Atrac, EndOfDataAndLoops) {
  // 5,000 samples: two whole frames, then 904, then the end code.
  u32 id = load(riff({plus_fmt(), fact_chunk(5000), data_chunk(3)}));
  struct step {
    u32 result, samples, end;
  };
  // The end flag comes with the last 904 samples (5,000 - 4,096), not with the call after them;
  // that call gives the error and 0 samples.
  for (const step& s : {step{0, 2048, 0}, step{0, 2048, 0}, step{0, 904, 1}, step{ATRAC_ERROR_ALL_DECODED, 0, 1}}) {
    const decoded d = decode(id);
    EXPECT_EQ(d.result, s.result);
    EXPECT_EQ(d.samples, s.samples);
    EXPECT_EQ(d.end, s.end);
  }
  EXPECT_EQ(call(sceAtracGetNextDecodePosition, {id, RESULTS}), ATRAC_ERROR_ALL_DECODED);
  EXPECT_EQ(call(sceAtracSetLoopNum, {id, 1}), ATRAC_ERROR_NO_LOOP);
  EXPECT_EQ(call(sceAtracGetLoopStatus, {id, RESULTS, RESULTS + 4}), 0u);
  EXPECT_EQ(psp_load_u32(RESULTS + 4), 0u);

  // One loop over 1,000..5,000 in a file of 8 frames: past 5,000 back to 1,000 once, then on to
  // the end sample.
  atrac_clear();
  // The new log clears the frame list and the flush count, which are checked at the end for the
  // looping file alone.
  s_log = fake_log{};
  id = load(riff({plus_fmt(), smpl_chunk(1, 1000, 5000), data_chunk(8)}));
  EXPECT_EQ(call(sceAtracSetLoopNum, {id, 1}), 0u);
  std::vector<u32> counts;
  std::vector<s32> positions;
  // Eleven runs are expected. The guard makes a loop that never ends fail the comparison instead
  // of hanging the test.
  for (int guard = 0; guard < 20; ++guard) {
    const decoded d = decode(id);
    if (d.result != 0) break;
    counts.push_back(d.samples);
    positions.push_back(next_position(id));
    if (d.end) break;
  }
  // 0 -> 2,048 -> 4,096 -> (4,096..5,000: 905 samples) -> back to 1,000 -> 3,048 -> ... -> past the end
  // 1,000 + 7 x 2,048 = 15,336; then 16,383 - 15,336 + 1 = 1,048 to the end sample.
  EXPECT_EQ(counts, (std::vector<u32>{2048, 2048, 905, 2048, 2048, 2048, 2048, 2048, 2048, 2048, 1048}));
  ASSERT_GE(positions.size(), 4u);
  // The run that reaches 5,000 moves the position back at once, so it already reads 1,000 before
  // the next decode.
  EXPECT_EQ(positions[2], 1000);
  EXPECT_EQ(positions[3], 3048);
  EXPECT_EQ(call(sceAtracGetLoopStatus, {id, RESULTS, RESULTS + 4}), 0u);
  EXPECT_EQ(psp_load_u32(RESULTS), 0u);      // no loops left
  EXPECT_EQ(psp_load_u32(RESULTS + 4), 1u);  // the file has one
  EXPECT_EQ(decode(id).result, ATRAC_ERROR_ALL_DECODED);
  // The jump back to frame 0 (1,000 / 2,048) restarts the decoder; frame 0 needs no priming, and
  // every frame after it follows its predecessor.
  EXPECT_EQ(s_log.flushes, 1);
  EXPECT_EQ(s_log.decoded, (std::vector<int>{0, 1, 2, 0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(Atrac, HugeSkipAndLoopEndStayInBounds) {
  // A skip near 2^32 and a loop end at the largest s32: the frame numbers lie far past the data,
  // so nothing is handed to the decoder, the runs stay silent and the position still advances.
  const u32 id = load(riff({plus_fmt(), fact_chunk(0xFFFFFFFF, {0xFFFFFFF0}), smpl_chunk(1, 0x7FFFF000, 0x7FFFFFFF),
                            data_chunk(2)}));
  // -1 as a loop count means to repeat without end.
  EXPECT_EQ(call(sceAtracSetLoopNum, {id, 0xFFFFFFFF}), 0u);  // forever
  for (int k = 0; k < 4; ++k) {
    const decoded d = decode(id);
    EXPECT_EQ(d.result, 0u);
    EXPECT_EQ(d.samples, 2048u);
  }
  EXPECT_TRUE(s_log.decoded.empty());  // frames from 0xFFFFFFF0 / 2,048 on lie past the data
  EXPECT_EQ(out(0), 0);
  EXPECT_EQ(next_position(id), 4 * 2048);
}

TEST_F(Atrac, DecoderOutputLayouts) {
  struct Case {
    const char* name;
    int channels;
    platform::sample_layout layout;
    s16 left, right;  // expected first frame
  };
  const Case CASES[] = {
      {"planar stereo", 2, platform::sample_layout::planar_float, fake_value(0, 0, 0), fake_value(0, 0, 1)},
      {"packed stereo", 2, platform::sample_layout::packed_float, fake_value(0, 0, 0), fake_value(0, 0, 1)},
      {"mono output repeats on both sides", 1, platform::sample_layout::planar_float, fake_value(0, 0, 0),
       fake_value(0, 0, 0)},
      {"other formats are silent", 2, platform::sample_layout::other, 0, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    // Each row needs a fresh stream and log. The layout and channel count are then set before the
    // decode, when the fake reads them.
    atrac_clear();
    s_log = fake_log{};
    s_log.output_channels = c.channels;
    s_log.layout = c.layout;
    const u32 id = load(riff({plus_fmt(), data_chunk(2)}));
    EXPECT_EQ(decode(id).result, 0u);
    // For sample 0 of frame 0 the left value is 0 and the right 10,000. The mono row expects the
    // left value twice although the file declares two channels: the decoder's count decides.
    EXPECT_EQ(out(0, 0), c.left);
    EXPECT_EQ(out(0, 1), c.right);
  }
}

TEST_F(Atrac, MissingDecoderPlaysSilenceOnSchedule) {
  struct Case {
    const char* reason;
    const char* message;
  };
  const Case CASES[] = {
      {"", "atrac: no ATRAC3plus decoder; the music is silent\n"},
      {"cannot load libavcodec.so.59: not found",
       "atrac: no ATRAC3plus decoder (cannot load libavcodec.so.59: not found); the music is silent\n"},
  };
  s_log.refuse_open = true;
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.message);
    s_log.refuse_reason = c.reason;
    // The first row's stream stays open, so the second gets its own record, its own attempt to
    // open a decoder and its own message.
    const u32 id = load(riff({plus_fmt(), data_chunk(2)}));
    // Fills the whole 2,048-sample stereo run with a pattern, so the zeros checked below must have
    // been written by the decode.
    for (u32 i = 0; i < 2048 * 2; ++i) psp_store_u16(OUT_ADDR + 2 * i, 0xDEAD);
    testing::internal::CaptureStderr();
    EXPECT_EQ(decode(id).result, 0u);
    EXPECT_EQ(decode(id).end, 1u);
    // Two decodes but one line: a failed open is reported once per stream, while both runs still
    // succeed and the second sets the end flag.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    EXPECT_EQ(out(0), 0);
    EXPECT_EQ(out(2047, 1), 0);
  }
}

TEST_F(Atrac, Atrac3ExtensionBecomesExtraData) {
  const std::vector<u8> extension = {1, 0, 0, 8, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};  // 14 bytes
  chunk format = fmt_chunk(0x0270, 2, 44100, 384, extension);
  std::vector<u8> data = data_chunk(2, 384).payload;
  const u32 id = load(riff({format, chunk{"data", data}}));
  psp_store_u32(RESULTS, 0);
  // A null output still moves the position on by one ATRAC3 frame of 1,024 samples, which is why
  // the next call starts at frame 1.
  call(sceAtracDecodeData, {id, 0, RESULTS, 0, 0});  // no output: the decoder is not needed
  EXPECT_EQ(s_log.opened, 0);
  EXPECT_EQ(psp_load_u32(RESULTS), 1024u);
  // With output the decoder opens with the extension as its set-up bytes; packets are one block.
  call(sceAtracDecodeData, {id, OUT_ADDR, 0, 0, 0});
  EXPECT_EQ(s_log.opened, 1);
  // Only the 14 bytes themselves, without the length word that precedes them in the fmt chunk.
  EXPECT_EQ(s_log.extradata, extension);
  EXPECT_EQ(s_log.packet_size, 384u);
  EXPECT_EQ(s_log.decoded, (std::vector<int>{0, 1}));  // at sample 1,024: frame 0 primes, frame 1 plays
}

TEST_F(Atrac, RegisteredUnderTheFirmwareNids) {
  // Starts from an empty registry, so that an entry found below was put there by atrac_register.
  psp_hle_reset();
  atrac_register();
  const hle_entry* e = psp_hle_find(firmware::sceAtracDecodeData.nid);
  ASSERT_NE(e, nullptr);
  EXPECT_STREQ(e->module, "sceAtrac3plus");
  EXPECT_STREQ(e->function, "sceAtracDecodeData");
  guest_regs.r[R_A0] = 0;
  // Goes through the NID lookup instead of calling the handler directly, which shows that the
  // entry leads to the right function.
  psp_hle_call(firmware::sceAtracReleaseAtracID.nid);  // release of a free id
  EXPECT_EQ(guest_regs.r[R_V0], ATRAC_ERROR_BAD_ID);
  psp_hle_reset();
}

// --- the system's decoders ---

TEST(AtracFFmpeg, DecodersAreFound) {
  // Skips only where the libraries are optional and absent. Where they are required the test runs
  // on, and fails if a decoder cannot be opened.
  if (!platform::audio_decoder_library_required() && !platform::audio_decoder_library_present())
    GTEST_SKIP() << "FFmpeg's libraries are not installed beside the program";
  struct Case {
    const char* name;
    platform::audio_codec codec;
    int block_align;
    std::vector<u8> extradata;
  };
  const Case CASES[] = {
      {"ATRAC3plus", platform::audio_codec::atrac3plus, 0x2E8, {}},
      {"ATRAC3", platform::audio_codec::atrac3, 384, {1, 0, 0, 8, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    const platform::audio_decoder_config config{c.codec, 44100, 2, c.block_align,
                                                c.extradata.empty() ? nullptr : c.extradata.data(),
                                                c.extradata.size()};
    std::string error;
    auto decoder = platform::open_audio_decoder(config, &error);
    ASSERT_NE(decoder, nullptr) << error;
    // A packet of zeros is not valid music; the decoder must answer, either way, without harm.
    std::vector<u8> packet(static_cast<size_t>(c.block_align), 0);
    platform::decoded_audio frame;
    if (decoder->decode(packet.data(), packet.size(), &frame)) {
      // If the packet is accepted, the frame may not be longer than the codec's own: 2,048 samples
      // for ATRAC3plus, 1,024 for ATRAC3.
      EXPECT_LE(frame.samples, c.codec == platform::audio_codec::atrac3plus ? 2048 : 1024);
    }
    // Must also work right after a decode that failed.
    decoder->flush();
  }
}

// libavcodec is loaded on the first open; openers racing for it all get a working decoder.
TEST(AtracFFmpeg, FirstOpensFromSeveralThreadsAgree) {
  if (!platform::audio_decoder_library_required() && !platform::audio_decoder_library_present())
    GTEST_SKIP() << "FFmpeg's libraries are not installed beside the program";
  constexpr int THREADS = 4;
  const platform::audio_decoder_config config{platform::audio_codec::atrac3plus, 44100, 2, 0x2E8, nullptr, 0};
  // One slot per thread here and in errors, so the threads write to separate objects and need no
  // lock.
  std::unique_ptr<platform::audio_decoder> decoders[THREADS];
  std::string errors[THREADS];
  std::vector<std::thread> threads;
  for (int i = 0; i < THREADS; ++i) {
    // i is captured by value because the loop goes on changing it; the rest is captured by
    // reference and outlives the threads, which are joined below.
    threads.emplace_back([&, i] { decoders[i] = platform::open_audio_decoder(config, &errors[i]); });
  }
  for (std::thread& t : threads) t.join();
  // Checked after all the joins, when the slots are no longer being written.
  for (int i = 0; i < THREADS; ++i) EXPECT_NE(decoders[i], nullptr) << errors[i];
}

}  // namespace
