// The MPEG library without real codecs: PSMF headers, the ring protocol with the game's callback,
// the demultiplexer, access units and their stamps, sound-frame assembly with resync, the
// start-of-movie drop and the movie that has no decoder. Decoders are fakes that log.
#include "host/audio/mpeg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "host/audio/mpeg_stream.h"
#include "host/audio/mpeg_test_support.h"

namespace {

using namespace mpeg_test;

// ---- Fake decoders --------------------------------------------------------------------------

struct fake_log {
  int video_opens = 0, audio_opens = 0;
  std::vector<std::vector<u8>> video_fed;  // payloads as fed
  std::vector<std::vector<u8>> sound;      // frame data as decoded
  std::vector<std::size_t> pitches;
  int block_align = 0, sample_rate = 0, channels = 0;
  bool atrac3plus = false;
  bool video_missing = false, audio_missing = false;
  bool library_missing = false;  // with video_missing: FFmpeg's libraries, not the decoder
  int pictures_per_payload = 0;  // the fake decoder's pictures for each payload fed
  bool hold_last = false;        // keeps its last picture until the end of the stream
  int packed_channels = 0;       // sound as packed floats with this many channels (0: planar stereo)
};
fake_log s_log;

class fake_video final : public platform::video_decoder {
 public:
  bool feed(const std::uint8_t* bytes, std::size_t size) override {
    s_log.video_fed.emplace_back(bytes, bytes + size);
    ready_ += s_log.pictures_per_payload;
    return true;
  }
  void finish() override {
    finished_ = true;
    ready_ += held_;
    held_ = 0;
  }
  int receive() override {
    if (s_log.hold_last && !finished_ && ready_ > 0 && held_ == 0) {
      --ready_;
      held_ = 1;
    }
    if (ready_ > 0) {
      --ready_;
      return 1;
    }
    return finished_ ? -1 : 0;
  }
  int width() const override { return 480; }
  int height() const override { return 272; }
  bool convert(platform::picture_format, std::uint8_t* out, std::size_t pitch) override {
    s_log.pitches.push_back(pitch);
    out[0] = 0x7E;
    return true;
  }

 private:
  int ready_ = 0, held_ = 0;
  bool finished_ = false;
};

std::unique_ptr<platform::video_decoder> fake_video_maker(platform::video_open_error* why, std::string* error) {
  ++s_log.video_opens;
  if (s_log.video_missing) {
    *why = s_log.library_missing ? platform::video_open_error::no_library : platform::video_open_error::no_decoder;
    *error = s_log.library_missing ? "cannot load avutil-57.dll: No such file or directory" : "no such decoder here";
    return nullptr;
  }
  return std::make_unique<fake_video>();
}

// Each frame decodes to 2,048 samples whose value is the frame's first data byte / 256.
class fake_audio final : public platform::audio_decoder {
 public:
  bool decode(const std::uint8_t* packet, std::size_t size, platform::decoded_audio* frame) override {
    s_log.sound.emplace_back(packet, packet + size);
    if (packet[0] == 0xEE) return false;  // a frame the decoder rejects
    // 0xA4 and 0xA5: samples of 64 and 65, either side of the audible mark.
    const float level = packet[0] == 0xA4 ? 64.5f / 32767.0f
                        : packet[0] == 0xA5 ? 65.5f / 32767.0f
                                            : static_cast<float>(packet[0]) / 256.0f;
    std::fill(std::begin(left_), std::end(left_), level);
    std::fill(std::begin(right_), std::end(right_), -level);
    planes_[0] = left_;
    planes_[1] = right_;
    frame->samples = 2048;
    frame->channels = 2;
    frame->layout = platform::sample_layout::planar_float;
    frame->planes = planes_;
    if (const int n = s_log.packed_channels) {
      for (int k = 0; k < 2048; ++k) {
        for (int c = 0; c < n; ++c) packed_[k * n + c] = c == 0 ? level : -level / static_cast<float>(c);
      }
      frame->channels = n;
      frame->layout = platform::sample_layout::packed_float;
      frame->planes = nullptr;
      frame->packed = packed_;
    }
    return true;
  }
  void flush() override {}

 private:
  float left_[2048], right_[2048], packed_[2048 * 3];
  const float* planes_[2];
};

std::unique_ptr<platform::audio_decoder> fake_audio_maker(const platform::audio_decoder_config& config, std::string*) {
  ++s_log.audio_opens;
  s_log.block_align = config.block_align;
  s_log.sample_rate = config.sample_rate;
  s_log.channels = config.channels;
  s_log.atrac3plus = config.codec == platform::audio_codec::atrac3plus;
  if (s_log.audio_missing) return nullptr;
  return std::make_unique<fake_audio>();
}

// An ATRAC3plus frame with `units` (data = units x 8 + 8 bytes), its data starting with `tag`.
std::vector<u8> sound_frame(u8 tag, u32 units = 2) {
  std::vector<u8> f = {0x0F, 0xD0, static_cast<u8>(units >> 8), static_cast<u8>(units), 0, 0, 0, 0};
  f.resize(8 + units * 8 + 8, 0x11);
  f[8] = tag;
  return f;
}

struct Mpeg : ::testing::Test {
  void SetUp() override {
    s_log = fake_log{};
    unsetenv("SKQL_MOVIE_SYNC_MS");
    unsetenv("SKQL_TRACE_MPEG");
    unsetenv("SKQL_DUMP_MPEG");
    mpeg_set_decoder_factories(fake_video_maker, fake_audio_maker);
  }
  void TearDown() override {
    mpeg_clear();
    mpeg_set_decoder_factories(nullptr, nullptr);
    unsetenv("SKQL_MOVIE_SYNC_MS");
  }

  // Opens `file` quietly and puts all of it (in several puts when it is larger than the ring).
  void open_and_put(const std::vector<u8>& file) {
    file_ = file;
    testing::internal::CaptureStdout();
    open_movie(&file_);
    while (put_free() > 0) {
    }
    printed_ = testing::internal::GetCapturedStdout();
  }
  u32 avc_decode(u32 width = 512) {
    psp_store_u32(OUT_WORD, FRAME);
    psp_store_u32(RESULT, 0xDEAD0002);
    return call(sceMpegAvcDecode, {HANDLE, AU, width, OUT_WORD, RESULT});
  }
  s16 pcm(int frame, int channel) { return static_cast<s16>(psp_load_u16(PCM + 4 * frame + 2 * channel)); }
  mpeg_stream& stream() { return *mpeg_find(HANDLE); }

  std::vector<u8> file_;
  std::string printed_;
};

// ---- Headers and set-up ---------------------------------------------------------------------

TEST_F(Mpeg, PsmfHeadersGiveOffsetSizeAndFrameCount) {
  struct Case {
    u32 offset, size, first, last;
    u32 result, written, frames;
  };
  const Case CASES[] = {
      {0x800, 0x10000, 90000, 390300, 0, 0x800, 101},  // (390300 - 90000) / 3003 + 1
      {0x801, 0x10000, 0, 0, MPEG_ERROR_BAD_HEADER, 0, 1},
      {0, 0x10000, 0, 0, MPEG_ERROR_BAD_HEADER, 0, 1},
      {0x1000, 0x4000, 390300, 90000, 0, 0x1000, 1},  // last before first: one frame
      {0x800, 0x10000, 90000, 93002, 0, 0x800, 1},     // 3,002 ticks: still the first frame
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.offset);
    open_movie(nullptr);
    std::vector<u8> header(2048, 0);
    std::memcpy(header.data(), "PSMF", 4);
    put_be32(header, 8, c.offset);
    put_be32(header, 12, c.size);
    put_be32(header, 86, c.first);
    put_be32(header, 92, c.last);
    psp_mem_write(SCRATCH, header.data(), header.size());
    psp_store_u32(SCRATCH + 0x900, 0xDEAD0003);
    testing::internal::CaptureStdout();
    EXPECT_EQ(call(sceMpegQueryStreamOffset, {HANDLE, SCRATCH, SCRATCH + 0x900}), c.result);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(psp_load_u32(SCRATCH + 0x900), c.written);
    EXPECT_EQ(stream().frame_count, c.frames);
    EXPECT_EQ(stream().bytes_per_frame, std::max<u32>(c.size / c.frames, 512));
    EXPECT_NE(printed.find("mpeg: PSMF stream 0x"), std::string::npos);
    EXPECT_EQ(call(sceMpegQueryStreamSize, {SCRATCH, SCRATCH + 0x904}), c.result);
    EXPECT_EQ(psp_load_u32(SCRATCH + 0x904), c.result == 0 ? c.size : 0u);
  }
  psp_mem_write(SCRATCH, "PSMX", 4);  // not a PSMF header
  EXPECT_EQ(call(sceMpegQueryStreamSize, {SCRATCH, SCRATCH + 0x904}), MPEG_ERROR_BAD_HEADER);
}

TEST_F(Mpeg, CreateFillsTheDataAreaRingAndHandle) {
  open_movie(nullptr, 480);
  const u32 handle = psp_load_u32(HANDLE);
  EXPECT_EQ(handle, MPEG_DATA + 48);
  char text[12];
  std::memcpy(text, psp_mem_translate(MPEG_DATA + 48, 12), 12);
  EXPECT_EQ(std::memcmp(text, "LIBMPEG\0" "001", 12), 0);
  EXPECT_EQ(psp_load_u32(MPEG_DATA + 60), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(MPEG_DATA + 64), RING);
  EXPECT_EQ(psp_load_u32(MPEG_DATA + 68), RING_DATA + RING_PACKETS * 2048);
  EXPECT_EQ(psp_load_u32(RING + 12), 0u);  // a fresh ring: 64 - (64 x 2048) / 2048
  EXPECT_EQ(psp_load_u32(RING + 40), HANDLE);
  EXPECT_EQ(psp_load_u32(RING + 32), RING_DATA + RING_PACKETS * 2048);
  EXPECT_EQ(stream().frame_width, 480);
  EXPECT_EQ(stream().pixel_mode, 3);

  // Constructing writes every word of the ring record, whatever was there.
  std::vector<u8> garbage(44, 0xAB);
  psp_mem_write(SCRATCH + 0x100, garbage.data(), garbage.size());
  EXPECT_EQ(call(sceMpegRingbufferConstruct, {SCRATCH + 0x100, 8, RING_DATA, 8 * 2152, CALLBACK, 7}), 0u);
  const u32 RECORD[] = {8, 0, 0, 0, 2048, RING_DATA, CALLBACK, 7, RING_DATA + 8 * 2048, 0xABABABAB, 0};
  for (u32 k = 0; k < 11; ++k) EXPECT_EQ(psp_load_u32(SCRATCH + 0x100 + 4 * k), RECORD[k]) << k;
  EXPECT_EQ(call(sceMpegRingbufferDestruct, {SCRATCH + 0x100}), 0u);
  EXPECT_EQ(call(sceMpegFinish, {}), 0u);

  EXPECT_EQ(call(sceMpegQueryMemSize, {0}), 0x10000u);
  EXPECT_EQ(call(sceMpegRingbufferQueryMemSize, {10}), 21520u);
  EXPECT_EQ(call(sceMpegRingbufferConstruct, {RING, 10, RING_DATA, 21519, CALLBACK, 0}), MPEG_ERROR_NO_MEMORY);
  EXPECT_EQ(call(sceMpegRingbufferConstruct, {0x01000000, 10, RING_DATA, 21520, CALLBACK, 0}), MPEG_ERROR_RING_UNMAPPED);
  EXPECT_EQ(call(sceMpegCreate, {SCRATCH, MPEG_DATA + 0x4000, 0xFFFF, 0, 0}), MPEG_ERROR_NO_MEMORY);
  EXPECT_EQ(call(sceMpegCreate, {0x01000000, MPEG_DATA + 0x4000, 0x10000, 0, 0}), 0xFFFFFFFFu);
  // Four records: the fifth creation finds none free; creating a handle again reuses its record.
  for (u32 k = 1; k < 4; ++k) EXPECT_EQ(call(sceMpegCreate, {SCRATCH + 4 * k, MPEG_DATA + 0x4000 * k, 0x10000, 0, 0}), 0u);
  EXPECT_EQ(call(sceMpegCreate, {SCRATCH + 16, MPEG_DATA + 0x14000, 0x10000, 0, 0}), MPEG_ERROR_NO_MEMORY);
  psp_store_u32(RING + 12, 9);  // creating again sets the ring's waiting packets afresh
  EXPECT_EQ(call(sceMpegCreate, {HANDLE, MPEG_DATA, 0x10000, RING, 0}), 0u);
  EXPECT_EQ(psp_load_u32(RING + 12), 0u);
  EXPECT_EQ(call(sceMpegDelete, {SCRATCH + 4}), 0u);
  EXPECT_EQ(call(sceMpegDelete, {SCRATCH + 4}), 0xFFFFFFFFu);
  EXPECT_EQ(call(sceMpegCreate, {SCRATCH + 16, MPEG_DATA + 0x14000, 0x10000, 0, 0}), 0u);
  // Init frees every record.
  EXPECT_EQ(call(sceMpegInit, {}), 0u);
  EXPECT_EQ(call(sceMpegGetAvcAu, {HANDLE, 0, AU, ATTR}), 0xFFFFFFFFu);
  EXPECT_EQ(call(sceMpegDelete, {SCRATCH + 16}), 0xFFFFFFFFu);
}

TEST_F(Mpeg, SmallQueriesBuffersAndAccessUnitSetUp) {
  open_movie(nullptr);
  EXPECT_EQ(call(sceMpegRegistStream, {HANDLE, 0, 0}), 4096u);
  EXPECT_EQ(call(sceMpegRegistStream, {HANDLE, 1, 0}), 4097u);
  EXPECT_EQ(call(sceMpegMallocAvcEsBuf, {HANDLE}), 1u);
  EXPECT_EQ(call(sceMpegMallocAvcEsBuf, {HANDLE}), 2u);
  EXPECT_EQ(call(sceMpegMallocAvcEsBuf, {HANDLE}), 0u);
  EXPECT_EQ(call(sceMpegFreeAvcEsBuf, {HANDLE, 1}), 0u);
  EXPECT_EQ(call(sceMpegMallocAvcEsBuf, {HANDLE}), 1u);
  EXPECT_EQ(call(sceMpegFreeAvcEsBuf, {SCRATCH, 2}), 0u);  // no stream: 0 all the same
  EXPECT_EQ(call(sceMpegInitAu, {HANDLE, 2, AU}), 0u);
  EXPECT_EQ(psp_load_u32(AU + 8), 0u);
  EXPECT_EQ(psp_load_u32(AU + 20), 2048u);
  EXPECT_EQ(call(sceMpegInitAu, {HANDLE, 0x08A00000, AU}), 0u);  // an audio buffer
  EXPECT_EQ(psp_load_u32(AU + 8), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(AU + 12), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(AU + 20), 2112u);
  EXPECT_EQ(call(sceMpegQueryAtracEsSize, {HANDLE, SCRATCH, SCRATCH + 4}), 0u);
  EXPECT_EQ(psp_load_u32(SCRATCH), 2112u);
  EXPECT_EQ(psp_load_u32(SCRATCH + 4), 8192u);
  psp_store_u32(MODE + 4, 1);
  EXPECT_EQ(call(sceMpegAvcDecodeMode, {HANDLE, MODE}), 0u);
  psp_store_u32(MODE + 4, 4);  // not a pixel mode: kept as it was
  EXPECT_EQ(call(sceMpegAvcDecodeMode, {HANDLE, MODE}), 0u);
  EXPECT_EQ(stream().pixel_mode, 1);
  EXPECT_EQ(call(sceMpegAvcDecodeMode, {HANDLE, 0}), 0xFFFFFFFFu);
  EXPECT_EQ(call(sceMpegAvcDecodeStop, {HANDLE, 512, FRAME, SCRATCH + 8}), 0u);
  EXPECT_EQ(call(sceMpegGetAvcAu, {SCRATCH, 0, AU, ATTR}), 0xFFFFFFFFu);  // no stream
}

// ---- The ring ------------------------------------------------------------------------------

TEST_F(Mpeg, APutNearTheRingsEndCallsBackTwice) {
  const std::vector<u8> file = psmf_file(std::vector<u8>(2048 * 199, 0), 90000, 90000);
  testing::internal::CaptureStdout();
  open_movie(&file);
  psp_store_u32(RING + 8, 60);  // write index near the end
  guest_regs.r[R_S0] = 0x12345678;
  guest_regs.r[R_SP] = STACK - 4;
  EXPECT_EQ(call(sceMpegRingbufferPut, {RING, 10, 64}), 10u);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("mpeg: PSMF stream 0x63800 bytes at 0x800, 1 frames"),
            std::string::npos);  // the first packet put, wherever it lands, is the header
  EXPECT_EQ(stream().parsed, 1);
  ASSERT_EQ(g_source.calls.size(), 2u);
  EXPECT_EQ(g_source.calls[0], std::make_pair(RING_DATA + 60 * 2048, 4u));  // 64 - 60 to the end
  EXPECT_EQ(g_source.calls[1], std::make_pair(RING_DATA, 6u));             // then from the start
  EXPECT_EQ(g_source.last_sp, (STACK - 4 - 64) & ~15u);
  EXPECT_EQ(g_source.last_ra, 0u);
  EXPECT_EQ(g_source.last_a2, 0x5Au);
  EXPECT_EQ(guest_regs.r[R_S0], 0x12345678u);  // the caller's registers come back
  EXPECT_EQ(guest_regs.r[R_SP], STACK - 4);
  EXPECT_EQ(psp_load_u32(RING + 4), 10u);
  EXPECT_EQ(psp_load_u32(RING + 8), 70u);
  EXPECT_EQ(psp_load_u32(RING + 12), 10u);
  EXPECT_EQ(stream().bytes_put, 10u * 2048);
  EXPECT_EQ(call(sceMpegRingbufferAvailableSize, {RING}), 54u);
  // No more than the free packets (64 - 10 waiting) are asked for.
  g_source.calls.clear();
  EXPECT_EQ(call(sceMpegRingbufferPut, {RING, 1, 1}), 1u);
  EXPECT_EQ(call(sceMpegRingbufferPut, {RING, 10, 2, 0x7FFFFFFF}), 2u);  // the free packets the game says
  EXPECT_EQ(call(sceMpegRingbufferPut, {RING, 100, 100}), 51u);
  EXPECT_EQ(call(sceMpegRingbufferPut, {RING, 1, 1}), 0u);
  EXPECT_EQ(call(sceMpegRingbufferPut, {0x01000000, 1, 1}), 0u);  // an unmapped ring
}

TEST_F(Mpeg, CallbackResultsDecideThePut) {
  struct Case {
    std::vector<s32> scripted;
    u32 write_index, wanted;
    u32 result;
    std::size_t calls;
  };
  const Case CASES[] = {
      {{0}, 0, 8, 0, 1},            // nothing filled at once
      {{-2}, 0, 8, 0xFFFFFFFE, 1},  // a failure before anything was put
      {{4, -2}, 60, 8, 4, 2},       // a failure after the four up to the ring's end: those count
      {{4, 0}, 60, 8, 4, 2},
      {{3}, 0, 8, 3, 1},            // fewer than asked: the put ends
      {{9}, 0, 8, 8, 1},            // more than asked: only those asked for count
  };
  std::vector<u8> file(2048 * 20, 0);
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.scripted.front());
    open_movie(&file);
    psp_store_u32(RING + 8, c.write_index);
    g_source.scripted = c.scripted;
    EXPECT_EQ(call(sceMpegRingbufferPut, {RING, c.wanted, 64}), c.result);
    EXPECT_EQ(g_source.calls.size(), c.calls);
  }
  // A callback that is no translated function.
  open_movie(&file);
  psp_store_u32(RING + 24, 0x08800200);
  EXPECT_EQ(call(sceMpegRingbufferPut, {RING, 4, 4}), 0xFFFFFFFFu);
  // A ring that no stream names.
  psp_store_u32(RING + 40, 0);
  EXPECT_EQ(call(sceMpegRingbufferAvailableSize, {RING + 0x80}), MPEG_ERROR_RING_NO_STREAM);
}

TEST_F(Mpeg, TheHostBufferCompactsOnceBothReadersArePastOneMegabyte) {
  std::vector<u8> file(0x400000, 0);
  for (std::size_t k = 0; k < file.size(); ++k) file[k] = static_cast<u8>(k >> 16);
  open_movie(&file);
  mpeg_stream& s = stream();
  platform::video_open_error why{};
  std::string error;
  s.video = fake_video_maker(&why, &error);
  const auto consumed = [&] {  // as if the pictures had been decoded
    s.pending = 0;
    psp_store_u32(RING + 12, 0);
  };
  const auto put_until = [&](u64 fill) {
    while (s.fill < fill) {
      consumed();
      ASSERT_GT(put_free(), 0u);
    }
  };
  put_until(0x180000);
  EXPECT_EQ(s.capacity, 0x200000u);  // from 1 MB, doubled
  // Both readers exactly at 1 MB: not yet past it.
  s.video_pos = s.audio_pos = 0x100000;
  consumed();
  put_free();
  EXPECT_EQ(s.video_pos, 0x100000u);
  EXPECT_EQ(s.fill, 0x1A0000u);
  s.video_pos = 0x140000;
  s.audio_pos = 0x120000;
  consumed();
  put_free();
  // The oldest reader (sound, at 0x120000) is past 1 MB and the fill below twice that.
  EXPECT_EQ(s.audio_pos, 0u);
  EXPECT_EQ(s.video_pos, 0x20000u);
  EXPECT_EQ(s.buffer[0], 0x12);  // the byte the sound reader was at
  EXPECT_EQ(s.fill, 0x1A0000u + 64 * 2048 - 0x120000);

  // Sound more than 2 MB behind the pictures gives way to them.
  s.video_pos = s.audio_pos = 0;
  put_until(0x230000);
  s.video_pos = s.fill - 0x1000;
  s.audio_pos = 0x100;
  const u8 at_video = s.buffer[s.video_pos];
  consumed();
  put_free();
  EXPECT_EQ(s.video_pos, 0u);
  EXPECT_EQ(s.audio_pos, 0u);
  EXPECT_EQ(s.buffer[0], at_video);
}

// ---- Demultiplexing and access units --------------------------------------------------------

TEST_F(Mpeg, TheDemultiplexerSkipsWhatIsNotItsKind) {
  std::vector<u8> ps;
  pack_header(ps, 3);
  ps.insert(ps.end(), {0, 0, 1, 0xBB, 0, 6, 1, 2, 3, 4, 5, 6});  // system header
  pes(ps, 0xE0, {}, true, 180000);  // 14 bytes: only a stamp, which counts as the first
  pes(ps, 0xE0, {0xA1, 0xA2, 0xA3}, true, 183003);
  pes(ps, 0xBD, {0xB1, 0xB2}, true, 135000, 5, 0x00);  // header length 5 + 5: payload from byte 18 + 5
  ps.insert(ps.end(), {0x55, 0x55});                    // garbage between packets
  pes(ps, 0xBE, std::vector<u8>(20, 0xFF));            // padding
  ps.insert(ps.end(), {0, 0, 1, 0xB9});  // an end code right before a packet
  pes(ps, 0xE1, {0xA4});
  pes(ps, 0xEF, {0xA5});  // the last video stream id
  pes(ps, 0xF0, {0xA6});  // not video
  pes(ps, 0xE0, {});  // 9 bytes, nothing in it: skipped, not the end of the stream
  ps.insert(ps.end(), {0, 0, 1, 0xB9});
  std::vector<u8> file = psmf_file(ps, 90000, 90000);
  open_and_put(file);
  mpeg_stream& s = stream();
  s.video_pos = s.audio_pos = 0x800;
  std::vector<std::vector<u8>> video, audio;
  for (int k = 0; k < 4; ++k) {
    const mpeg_payload v = mpeg_demux_next(s, mpeg_track::video);
    if (v.length) video.emplace_back(v.data, v.data + v.length);
    const mpeg_payload a = mpeg_demux_next(s, mpeg_track::audio);
    if (a.length) audio.emplace_back(a.data, a.data + a.length);
  }
  EXPECT_EQ(video, (std::vector<std::vector<u8>>{{0xA1, 0xA2, 0xA3}, {0xA4}, {0xA5}}));
  EXPECT_EQ(audio, (std::vector<std::vector<u8>>{{0xB1, 0xB2}}));
  EXPECT_TRUE(s.video_pts_seen && s.audio_pts_seen);
  EXPECT_EQ(s.first_video_pts, 180000u);
  EXPECT_EQ(s.first_audio_pts, 135000u);
  // Everything was put: the end of the stream is a non-null empty payload.
  const mpeg_payload end = mpeg_demux_next(s, mpeg_track::video);
  EXPECT_NE(end.data, nullptr);
  EXPECT_EQ(end.length, 0u);

  // A packet the buffer does not hold whole waits for more (null), and is then read whole.
  std::vector<u8> big;
  pes(big, 0xE0, std::vector<u8>(3000, 0xC3));
  std::vector<u8> file2 = psmf_file(big, 90000, 90000);
  testing::internal::CaptureStdout();
  open_movie(&file2);
  EXPECT_EQ(call(sceMpegRingbufferPut, {RING, 2, 2}), 2u);  // the header and the packet's start
  testing::internal::GetCapturedStdout();
  stream().video_pos = 0x800;
  EXPECT_EQ(mpeg_demux_next(stream(), mpeg_track::video).data, nullptr);
  EXPECT_EQ(stream().video_pos, 0x800u);
  EXPECT_EQ(call(sceMpegRingbufferPut, {RING, 2, 2}), 1u);
  EXPECT_EQ(mpeg_demux_next(stream(), mpeg_track::video).length, 3000u);

  // A packet that ends exactly where the buffer does is whole.
  mpeg_stream exact;
  std::vector<u8> one;
  pes(one, 0xE0, {0xD1, 0xD2});
  exact.buffer.reset(new u8[one.size()]);
  std::memcpy(exact.buffer.get(), one.data(), one.size());
  exact.fill = exact.capacity = one.size();
  EXPECT_EQ(mpeg_demux_next(exact, mpeg_track::video).length, 2u);
}

// A stream of `frames` one-byte video payloads, each in its own packet.
std::vector<u8> tiny_movie(int frames) {
  std::vector<u8> ps;
  for (int k = 0; k < frames; ++k) {
    pack_header(ps);
    pes(ps, 0xE0, {static_cast<u8>(k)}, true, 90000 + 3003u * static_cast<u32>(k));
  }
  return psmf_file(ps, 90000, 90000 + 3003u * static_cast<u32>(frames - 1));
}

TEST_F(Mpeg, TheFirstTenPicturesCarryTheirStamps) {
  s_log.pictures_per_payload = 1;
  std::vector<u8> file = tiny_movie(12);
  open_and_put(file);
  for (u32 k = 0; k < 10; ++k) {
    SCOPED_TRACE(k);
    ASSERT_EQ(call(sceMpegGetAvcAu, {HANDLE, 0, AU, ATTR}), 0u);
    const u32 pts = 90000 + 3003 * k;
    EXPECT_EQ(psp_load_u32(AU), pts);
    EXPECT_EQ(psp_load_u32(AU + 4), 0u);
    EXPECT_EQ(psp_load_u32(AU + 8), pts - 3003);
    EXPECT_EQ(psp_load_u32(ATTR), 1u);
    ASSERT_EQ(avc_decode(), 0u);
    EXPECT_EQ(psp_load_u32(RESULT), 1u);
  }
  ASSERT_EQ(call(sceMpegGetAvcAu, {HANDLE, 0, AU, ATTR}), 0u);
  EXPECT_EQ(psp_load_u32(AU), 120030u);     // 10 x 3,003 + 90,000
  EXPECT_EQ(psp_load_u32(AU + 8), 117027u);  // less one frame
  EXPECT_EQ(call(sceMpegGetAtracAu, {HANDLE, 0, AU, ATTR}), 0u);
  EXPECT_EQ(psp_load_u32(AU), 90000u);  // no sound decoded yet
  EXPECT_EQ(psp_load_u32(AU + 8), 0xFFFFFFFFu);
  // The rest, then the end: the video has ended, and no access unit is left.
  for (int k = 0; k < 2; ++k) EXPECT_EQ(avc_decode(), 0u);
  EXPECT_EQ(avc_decode(), 0u);
  EXPECT_EQ(psp_load_u32(RESULT), 0u);  // the end of the stream: no picture
  EXPECT_TRUE(stream().video_ended);
  EXPECT_EQ(avc_decode(), MPEG_ERROR_AVC_DECODE);
  EXPECT_EQ(call(sceMpegGetAvcAu, {HANDLE, 0, AU, ATTR}), MPEG_ERROR_NO_AU);
  EXPECT_EQ(psp_load_u32(AU + 8), 0xFFFFFFFFu);
  EXPECT_EQ(call(sceMpegGetAtracAu, {HANDLE, 0, AU, ATTR}), MPEG_ERROR_NO_AU);
  // The payloads reached the decoder in order.
  ASSERT_EQ(s_log.video_fed.size(), 12u);
  for (u8 k = 0; k < 12; ++k) EXPECT_EQ(s_log.video_fed[k], std::vector<u8>{k});
}

// A game that reads the header itself and seeks its file to the stream offset puts the stream
// alone; one that reads from the file's start puts the header too. Either way every picture
// reaches the decoder once and the stream ends after its last packet, so the movie's threads
// see their end.
TEST_F(Mpeg, AStreamPutWithOrWithoutItsHeaderEndsAfterItsLastPacket) {
  s_log.pictures_per_payload = 1;
  const std::vector<u8> file = tiny_movie(3);
  for (const bool seek_past_header : {false, true}) {
    SCOPED_TRACE(seek_past_header);
    s_log.video_fed.clear();
    file_ = seek_past_header ? std::vector<u8>(file.begin() + 0x800, file.end()) : file;
    testing::internal::CaptureStdout();
    open_movie(&file_);
    psp_mem_write(SCRATCH, file.data(), 0x800);
    ASSERT_EQ(call(sceMpegQueryStreamOffset, {HANDLE, SCRATCH, SCRATCH + 0x900}), 0u);
    while (put_free() > 0) {
    }
    testing::internal::GetCapturedStdout();
    std::vector<u32> results;
    for (int k = 0; k < 6 && call(sceMpegGetAvcAu, {HANDLE, 0, AU, ATTR}) == 0; ++k) {
      ASSERT_EQ(avc_decode(), 0u);
      results.push_back(psp_load_u32(RESULT));
    }
    EXPECT_EQ(results, (std::vector<u32>{1, 1, 1, 0}));
    EXPECT_TRUE(stream().video_ended);
    EXPECT_EQ(call(sceMpegGetAvcAu, {HANDLE, 0, AU, ATTR}), MPEG_ERROR_NO_AU);
    EXPECT_EQ(call(sceMpegGetAtracAu, {HANDLE, 0, AU, ATTR}), MPEG_ERROR_NO_AU);
    ASSERT_EQ(s_log.video_fed.size(), 3u);
    for (u8 k = 0; k < 3; ++k) EXPECT_EQ(s_log.video_fed[k], std::vector<u8>{k});
    mpeg_clear();
  }
}

TEST_F(Mpeg, APictureTheDecoderHeldComesAfterTheStreamsEnd) {
  s_log.pictures_per_payload = 1;
  s_log.hold_last = true;
  setenv("SKQL_TRACE_MPEG", "1", 1);
  std::vector<u8> file = tiny_movie(3);
  open_and_put(file);
  unsetenv("SKQL_TRACE_MPEG");
  std::vector<u32> results;
  std::string traced;
  for (int k = 0; k < 5; ++k) {
    testing::internal::CaptureStderr();
    const u32 r = avc_decode();
    traced += testing::internal::GetCapturedStderr();
    if (r != 0) break;
    results.push_back(psp_load_u32(RESULT));
  }
  EXPECT_EQ(traced.find("mpeg: decode #3 got 1 frames 3"), std::string::npos);  // only 1, 2, 62, 63 ...
  EXPECT_NE(traced.find("mpeg: decode #2 got 1 frames 2"), std::string::npos);
  // One picture held back until the end of the stream releases it: the fourth call finds the
  // decoder empty and the video ended.
  EXPECT_EQ(results, (std::vector<u32>{1, 1, 1, 0}));
  EXPECT_TRUE(stream().video_ended);
  EXPECT_EQ(avc_decode(), MPEG_ERROR_AVC_DECODE);
}

TEST_F(Mpeg, AccessUnitsWaitForData) {
  open_movie(nullptr);
  EXPECT_EQ(call(sceMpegGetAvcAu, {HANDLE, 0, AU, ATTR}), MPEG_ERROR_NO_AU);
  EXPECT_EQ(call(sceMpegGetAtracAu, {HANDLE, 0, AU, ATTR}), MPEG_ERROR_NO_AU);
  EXPECT_EQ(avc_decode(), MPEG_ERROR_AVC_DECODE);  // nothing put since the flush
  // Before the decoder exists, packets put and waiting are data (the write index is at 256).
  std::vector<u8> file = tiny_movie(4);
  testing::internal::CaptureStdout();
  open_movie(&file);
  psp_store_u32(RING + 8, 192);
  EXPECT_EQ(put_free(), 2u);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(call(sceMpegGetAvcAu, {HANDLE, 0, AU, ATTR}), 0u);
  // Flushing keeps the counts and the header, and empties the ring.
  s_log.pictures_per_payload = 1;
  open_and_put(file);
  EXPECT_EQ(avc_decode(), 0u);
  EXPECT_EQ(call(sceMpegFlushAllStream, {HANDLE}), 0u);
  EXPECT_EQ(psp_load_u32(RING + 4), 0u);
  EXPECT_EQ(psp_load_u32(RING + 8), 0u);
  EXPECT_EQ(psp_load_u32(RING + 12), 0u);
  EXPECT_EQ(stream().video_frames, 1u);
  EXPECT_EQ(stream().parsed, 1);
  EXPECT_EQ(stream().video, nullptr);
  EXPECT_EQ(stream().pending, 0u);
  EXPECT_EQ(call(sceMpegRingbufferAvailableSize, {RING}), RING_PACKETS);
  EXPECT_EQ(call(sceMpegFlushAllStream, {SCRATCH}), 0u);
}

// ---- Pictures -------------------------------------------------------------------------------

TEST_F(Mpeg, PicturesGoToTheFrameBufferWithTheStridesPitch) {
  struct Case {
    u32 created, argument, mode, pitch;
  };
  const Case CASES[] = {
      {512, 512, 3, 2048},  // 512 x 4
      {0, 0, 3, 1920},      // no width at all: the picture's, 480 x 4
      {512, 0, 3, 2048},    // the creation width
      {512, 256, 3, 1920},  // narrower than the picture: the picture's
      {512, 0, 0, 1024},    // 16-bit modes: 512 x 2
      {0, 600, 2, 1200},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.pitch);
    s_log = fake_log{};
    s_log.pictures_per_payload = 1;
    std::vector<u8> file = tiny_movie(2);
    testing::internal::CaptureStdout();
    open_movie(&file, c.created);
    put_free();
    testing::internal::GetCapturedStdout();
    psp_store_u32(MODE + 4, c.mode);
    call(sceMpegAvcDecodeMode, {HANDLE, MODE});
    ASSERT_EQ(avc_decode(c.argument), 0u);
    EXPECT_EQ(psp_load_u32(RESULT), 1u);
    ASSERT_EQ(s_log.pitches.size(), 1u);
    EXPECT_EQ(s_log.pitches[0], c.pitch);
    EXPECT_EQ(psp_load_u8(FRAME), 0x7E);
  }
  // No output address, or one whose picture would not fit: counted, nothing written.
  s_log = fake_log{};
  s_log.pictures_per_payload = 1;
  std::vector<u8> file = tiny_movie(4);
  open_and_put(file);
  const u64 bad = psp_bad_access_count();
  EXPECT_EQ(call(sceMpegAvcDecode, {HANDLE, AU, 512, 0, RESULT}), 0u);  // no word for the address
  EXPECT_EQ(psp_bad_access_count(), bad);
  psp_store_u32(OUT_WORD, 0);
  EXPECT_EQ(call(sceMpegAvcDecode, {HANDLE, AU, 512, OUT_WORD, RESULT}), 0u);
  psp_store_u32(OUT_WORD, 0x09FF0000);
  EXPECT_EQ(call(sceMpegAvcDecode, {HANDLE, AU, 512, OUT_WORD, RESULT}), 0u);
  EXPECT_TRUE(s_log.pitches.empty());
  EXPECT_EQ(stream().video_frames, 3u);
}

// Without FFmpeg's libraries one line names the library to add, and the movie runs as without a
// decoder.
TEST_F(Mpeg, WithoutFfmpegsLibrariesOneLineNamesTheLibrary) {
  s_log.video_missing = true;
  s_log.library_missing = true;
  std::vector<u8> file = tiny_movie(5);
  open_and_put(file);
  testing::internal::CaptureStderr();
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    ASSERT_EQ(call(sceMpegGetAvcAu, {HANDLE, 0, AU, ATTR}), 0u);
    ASSERT_EQ(avc_decode(), 0u);
    EXPECT_EQ(psp_load_u32(RESULT), 1u);
    psp_store_u32(PCM, 0xDEAD0005);
    EXPECT_EQ(call(sceMpegAtracDecode, {HANDLE, AU, PCM, 0}), 0u);
    EXPECT_EQ(psp_load_u32(PCM), 0u);  // silent
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "mpeg: cannot load avutil-57.dll: No such file or directory; the movie plays black\n");
  EXPECT_EQ(s_log.video_opens, 1);
  EXPECT_EQ(s_log.audio_opens, 0);
}

TEST_F(Mpeg, WithoutAVideoDecoderTheMovieRunsBlackAtItsPace) {
  s_log.video_missing = true;
  std::vector<u8> file = tiny_movie(5);
  open_and_put(file);
  testing::internal::CaptureStderr();
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    ASSERT_EQ(call(sceMpegGetAvcAu, {HANDLE, 0, AU, ATTR}), 0u);
    ASSERT_EQ(avc_decode(), 0u);
    EXPECT_EQ(psp_load_u32(RESULT), 1u);
  }
  const std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_EQ(printed, "mpeg: FFmpeg could not find an H.264 decoder; the movie plays black\nmpeg: (no such decoder here)\n");
  EXPECT_EQ(s_log.video_opens, 1);
  EXPECT_EQ(call(sceMpegGetAvcAu, {HANDLE, 0, AU, ATTR}), MPEG_ERROR_NO_AU);  // its 5 frames are done
  EXPECT_EQ(avc_decode(), MPEG_ERROR_AVC_DECODE);
  // Each call took one estimated frame of data (at least 512 bytes) off the pending bytes.
  EXPECT_EQ(stream().bytes_per_frame, 512u);
  const u32 put = 2 * 2048;  // the header and one packet of pictures
  EXPECT_EQ(stream().pending, put - 5 * 512);
  // Sound needs the pictures' decoder: silence, counted.
  psp_store_u32(PCM, 0xDEAD0004);
  EXPECT_EQ(call(sceMpegAtracDecode, {HANDLE, AU, PCM, 0}), 0u);
  EXPECT_EQ(psp_load_u32(PCM), 0u);
  EXPECT_EQ(stream().audio_frames, 1u);
  EXPECT_EQ(s_log.audio_opens, 0);
}

// ---- Sound ----------------------------------------------------------------------------------

// Sound frames split across audio packets, with garbage before one header; `video_pts` and
// `audio_pts` the first stamps.
std::vector<u8> sound_movie(const std::vector<std::vector<u8>>& packets, u64 video_pts, u64 audio_pts) {
  std::vector<u8> ps;
  pack_header(ps);
  pes(ps, 0xE0, {0x01}, true, video_pts);
  for (std::size_t k = 0; k < packets.size(); ++k) {
    pack_header(ps);
    pes(ps, 0xBD, packets[k], k == 0, audio_pts);
  }
  return psmf_file(ps, 90000, 90000 + 3003 * 100);
}

TEST_F(Mpeg, SoundFramesAreAssembledAcrossPacketsAndResynchronised) {
  setenv("SKQL_MOVIE_SYNC_MS", "0", 1);
  const std::vector<u8> a = sound_frame(0x40), b = sound_frame(0x20, 5), c = sound_frame(0xEE), d = sound_frame(0x10);
  std::vector<u8> joined;
  joined.insert(joined.end(), a.begin(), a.end());
  joined.insert(joined.end(), {0x0F, 0x33, 0x77});  // a damaged header: resynchronised
  joined.insert(joined.end(), b.begin(), b.end());
  joined.insert(joined.end(), c.begin(), c.end());  // rejected by the decoder: skipped
  joined.insert(joined.end(), d.begin(), d.end());
  // Packets cut at awkward places: inside the first header (after 9 bytes) and inside b's data.
  const std::vector<std::vector<u8>> packets = {
      {joined.begin(), joined.begin() + 9},
      {joined.begin() + 9, joined.begin() + 40},
      {joined.begin() + 40, joined.end()}};
  std::vector<u8> file = sound_movie(packets, 90000, 90000);
  open_and_put(file);
  EXPECT_EQ(avc_decode(), 0u);  // opens the video decoder
  testing::internal::CaptureStderr();
  std::vector<s16> lefts;
  for (int k = 0; k < 4; ++k) {
    ASSERT_EQ(call(sceMpegAtracDecode, {HANDLE, AU, PCM, 0}), 0u);
    lefts.push_back(pcm(0, 0));
    if (k == 0) {
      EXPECT_EQ(pcm(2047, 0), 8191);   // 0x40 / 256 x 32,767
      EXPECT_EQ(pcm(2047, 1), -8191);
    }
  }
  const std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_EQ(lefts, (std::vector<s16>{8191, 4095, 2047, 0}));  // a, b, d, then nothing left
  EXPECT_EQ(s_log.audio_opens, 1);
  EXPECT_EQ(s_log.block_align, 2 * 8 + 8);  // the first frame's data length
  EXPECT_EQ(s_log.sample_rate, 44100);
  EXPECT_EQ(s_log.channels, 2);
  EXPECT_TRUE(s_log.atrac3plus);
  ASSERT_EQ(s_log.sound.size(), 4u);
  EXPECT_EQ(s_log.sound[1].size(), 5u * 8 + 8);
  EXPECT_EQ(s_log.sound[1], std::vector<u8>(b.begin() + 8, b.end()));
  EXPECT_EQ(stream().audio_frames, 4u);
  EXPECT_NE(printed.find("dropping its first 0 frames"), std::string::npos);
}

TEST_F(Mpeg, TheFirstSoundFramesAreDroppedForTheLatencyAndTheLead) {
  struct Case {
    const char* sync_ms;  // null: unset
    u64 video_pts, audio_pts;
    int dropped;
    const char* line;
  };
  const Case CASES[] = {
      {nullptr, 90000, 90000, 27, "0.000 s before the pictures, output latency 1250 ms; dropping its first 27"},
      {"0", 135000, 90000, 11, "0.500 s before the pictures, output latency 0 ms; dropping its first 11"},
      {"0", 90000, 135000, 0, "0.000 s before the pictures, output latency 0 ms; dropping its first 0"},
      {"-500", 90000, 90000, 0, "output latency -500 ms; dropping its first 0"},
      {"100.5", 90000, 90000, 2, "latency 100 ms; dropping its first 2"},  // 0.1005 x 44,100 / 2,048 = 2.16
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.dropped);
    s_log = fake_log{};
    if (c.sync_ms) {
      setenv("SKQL_MOVIE_SYNC_MS", c.sync_ms, 1);
    } else {
      unsetenv("SKQL_MOVIE_SYNC_MS");
    }
    std::vector<std::vector<u8>> packets;
    for (int k = 0; k < 40; ++k) packets.push_back(sound_frame(static_cast<u8>(k + 1)));
    std::vector<u8> file = sound_movie(packets, c.video_pts, c.audio_pts);
    open_and_put(file);
    avc_decode();
    testing::internal::CaptureStderr();
    ASSERT_EQ(call(sceMpegAtracDecode, {HANDLE, AU, PCM, 0}), 0u);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find(c.line), std::string::npos) << printed;
    // The first frame heard is the one after those dropped; all were decoded.
    EXPECT_EQ(pcm(0, 0), static_cast<s16>((c.dropped + 1) / 256.0f * 32767.0f));
    EXPECT_EQ(s_log.sound.size(), static_cast<std::size_t>(c.dropped + 1));
    // Once per movie: the next frame follows directly.
    testing::internal::CaptureStderr();
    call(sceMpegAtracDecode, {HANDLE, AU, PCM, 0});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(pcm(0, 0), static_cast<s16>((c.dropped + 2) / 256.0f * 32767.0f));
  }
}

TEST_F(Mpeg, PackedSoundTakesItsFirstTwoChannelsOrDoublesAMonoOne) {
  setenv("SKQL_MOVIE_SYNC_MS", "0", 1);
  struct Case {
    int channels;
    s16 right;
  };
  const Case CASES[] = {{1, 8191}, {2, -8191}, {3, -8191}};  // 0x40 / 256 x 32,767; channel 1 is its negative
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.channels);
    s_log = fake_log{};
    s_log.packed_channels = c.channels;
    std::vector<u8> file = sound_movie({sound_frame(0x40)}, 90000, 90000);
    open_and_put(file);
    avc_decode();
    testing::internal::CaptureStderr();
    ASSERT_EQ(call(sceMpegAtracDecode, {HANDLE, AU, PCM, 0}), 0u);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(pcm(0, 0), 8191);
    EXPECT_EQ(pcm(2047, 1), c.right);
  }
}

TEST_F(Mpeg, WithoutASoundDecoderTheMovieIsSilent) {
  s_log.audio_missing = true;
  s_log.pictures_per_payload = 1;
  std::vector<u8> file = sound_movie({sound_frame(0x40), sound_frame(0x41)}, 90000, 90000);
  open_and_put(file);
  avc_decode();
  testing::internal::CaptureStderr();
  psp_store_u32(PCM + 100, 0xDEAD0005);
  EXPECT_EQ(call(sceMpegAtracDecode, {HANDLE, AU, PCM, 0}), 0u);
  EXPECT_EQ(call(sceMpegAtracDecode, {HANDLE, AU, PCM, 0}), 0u);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "mpeg: no ATRAC3+ decoder; the movie is silent\n");
  EXPECT_EQ(psp_load_u32(PCM + 100), 0u);
  EXPECT_EQ(s_log.audio_opens, 1);
  EXPECT_EQ(stream().audio_frames, 2u);
  // The pictures go on (to the stream's end).
  EXPECT_EQ(avc_decode(), 0u);
  EXPECT_TRUE(stream().video_ended);
}

TEST_F(Mpeg, TracesNameTheFirstPacketsOfEachKind) {
  setenv("SKQL_TRACE_MPEG", "1", 1);
  setenv("SKQL_MOVIE_SYNC_MS", "0", 1);
  std::vector<u8> ps;
  pack_header(ps);
  pes(ps, 0xE0, {0x01}, true, 90000);
  const std::vector<u8> quiet = sound_frame(0xA4), loud = sound_frame(0xA5);
  pes(ps, 0xBD, quiet, true, 180000, 0, 0x00);
  pes(ps, 0xBD, loud, true, 183000, 0, 0x00);  // the same sub-stream: not traced again
  pes(ps, 0xBD, sound_frame(0x40), true, 183000, 0, 0x01);
  std::vector<u8> file = psmf_file(ps, 90000, 90000);
  open_and_put(file);
  testing::internal::CaptureStderr();
  avc_decode();
  for (int k = 0; k < 3; ++k) call(sceMpegAtracDecode, {HANDLE, AU, PCM, 0});
  const std::string printed = testing::internal::GetCapturedStderr();
  unsetenv("SKQL_TRACE_MPEG");
  EXPECT_NE(printed.find("mpeg: first video PES 0xE0 pts 90000 (1.000 s)\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("mpeg: first audio PES substream 0x00 pts 180000 (2.000 s)\n"), std::string::npos);
  EXPECT_NE(printed.find("mpeg: decode #1 got -1 frames 0 pos 0x"), std::string::npos);
  EXPECT_NE(printed.find("mpeg: first audio PES substream 0x01 pts 183000 (2.033 s)\n"), std::string::npos);
  EXPECT_EQ(printed.find("substream 0x00 pts 183000"), std::string::npos);
  // A peak of 64 is not yet audible, 65 is.
  EXPECT_NE(printed.find("mpeg: first audible audio at decode #2 (video frame 0)\n"), std::string::npos);
  EXPECT_NE(printed.find("mpeg: audio #1 2048 samples, peak 64\n"), std::string::npos);
  EXPECT_NE(printed.find("mpeg: audio #2 2048 samples, peak 65\n"), std::string::npos);
  EXPECT_NE(printed.find("mpeg: audio #3 2048 samples, peak 8191\n"), std::string::npos);
}

}  // namespace

namespace {

int s_display_reads = 0;
std::vector<int> s_dumps_armed;
void fake_display(u32* address, u32* stride, u32* format) {
  ++s_display_reads;
  *address = 0x04000000;
  *stride = 512;
  *format = 3;
}
void fake_ge_dump(int lists) { s_dumps_armed.push_back(lists); }

TEST_F(Mpeg, PictureTracesReadTheDisplayAndArmTheGeDumpOnce) {
  setenv("SKQL_TRACE_MPEG", "1", 1);
  s_display_reads = 0;
  s_dumps_armed.clear();
  mpeg_set_host_hooks({fake_display, fake_ge_dump});
  s_log.video_missing = true;  // black pictures: one per call, as many as the header says
  std::vector<u8> ps;
  pes(ps, 0xE0, {0x01}, true, 90000);
  for (int k = 0; k < 4; ++k) pes(ps, 0xBE, std::vector<u8>(60000, 0xFF));  // 512 bytes a picture
  std::vector<u8> file = psmf_file(ps, 90000, 90000 + 3003 * 400);
  open_and_put(file);
  testing::internal::CaptureStderr();
  for (int k = 0; k < 305; ++k) {
    put_free();
    ASSERT_EQ(avc_decode(), 0u) << k;
  }
  for (int k = 0; k < 101; ++k) call(sceMpegAtracDecode, {HANDLE, AU, PCM, 0});
  const std::string printed = testing::internal::GetCapturedStderr();
  unsetenv("SKQL_TRACE_MPEG");
  mpeg_set_host_hooks({});
  EXPECT_EQ(s_display_reads, 10);  // decodes 1, 2, 62, 63, 123, 124, 184, 185, 245 and 246
  EXPECT_NE(printed.find("mpeg: decode #62 got 1 frames 62 "), std::string::npos);
  EXPECT_EQ(printed.find("mpeg: decode #64 "), std::string::npos);
  EXPECT_EQ(s_dumps_armed, std::vector<int>{4});
  // Sound lines: decodes 1, 2, 3 and 101 (silent: no picture decoder), with the status line at 1 and 101.
  EXPECT_NE(printed.find("mpeg: audio #3 0 samples, peak 0\n"), std::string::npos);
  EXPECT_EQ(printed.find("mpeg: audio #4 "), std::string::npos);
  EXPECT_NE(printed.find("mpeg: audio #101 0 samples, peak 0\n"), std::string::npos);
  EXPECT_NE(printed.find("s of movie), audio 101 frames (4.69 s)\n"), std::string::npos);  // 101 x 2,048 / 44,100
  const std::size_t line = printed.find("mpeg: decode #63 got 1 frames 63 pos 0x0 len 0x");
  ASSERT_NE(line, std::string::npos) << printed.substr(0, 400);
  EXPECT_EQ(printed.substr(line, printed.find('\n', line) - line).substr(printed.find(" to 0x", line) - line),
            " to 0x00000000 width 512 mode 3 display 0x04000000/512 fmt 3");
}

}  // namespace
