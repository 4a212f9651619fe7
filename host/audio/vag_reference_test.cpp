// VAG decoding checked against an independent decoder: FFmpeg's "vag" demuxer and its PSX ADPCM
// decoder, fed a "VAGp" file built in memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/mem.h>
}

#include "host/audio/vag.h"

namespace {

struct memory_reader {
  const std::vector<u8>* bytes;
  size_t position;
};

int read_packet(void* opaque, uint8_t* buf, int size) {
  auto* r = static_cast<memory_reader*>(opaque);
  const size_t left = r->bytes->size() - r->position;
  if (left == 0) return AVERROR_EOF;
  const size_t n = std::min(left, static_cast<size_t>(size));
  std::memcpy(buf, r->bytes->data() + r->position, n);
  r->position += n;
  return static_cast<int>(n);
}

int64_t seek(void* opaque, int64_t offset, int whence) {
  auto* r = static_cast<memory_reader*>(opaque);
  const int64_t size = static_cast<int64_t>(r->bytes->size());
  if (whence == AVSEEK_SIZE) return size;
  int64_t target = offset;
  if ((whence & 3) == SEEK_CUR) target += static_cast<int64_t>(r->position);
  if ((whence & 3) == SEEK_END) target += size;
  if (target < 0 || target > size) return -1;
  r->position = static_cast<size_t>(target);
  return target;
}

void put_be32(std::vector<u8>& v, size_t at, u32 x) {
  v[at] = static_cast<u8>(x >> 24);
  v[at + 1] = static_cast<u8>(x >> 16);
  v[at + 2] = static_cast<u8>(x >> 8);
  v[at + 3] = static_cast<u8>(x);
}

// A mono "VAGp" file: 48-byte big-endian header, then the blocks.
std::vector<u8> vagp_file(const std::vector<u8>& blocks) {
  std::vector<u8> file(48 + blocks.size(), 0);
  std::memcpy(file.data(), "VAGp", 4);
  put_be32(file, 4, 0x20);               // version
  put_be32(file, 12, static_cast<u32>(blocks.size()));
  put_be32(file, 16, 44100);
  std::memcpy(file.data() + 32, "skql", 4);  // name
  std::memcpy(file.data() + 48, blocks.data(), blocks.size());
  return file;
}

// All samples FFmpeg decodes from the file, or an empty vector when it cannot.
std::vector<s16> ffmpeg_decode(const std::vector<u8>& file) {
  std::vector<s16> out;
  memory_reader reader{&file, 0};
  constexpr int IO_SIZE = 4096;
  auto* io_buffer = static_cast<unsigned char*>(av_malloc(IO_SIZE));
  AVIOContext* io = avio_alloc_context(io_buffer, IO_SIZE, 0, &reader, read_packet, nullptr, seek);
  AVFormatContext* format = avformat_alloc_context();
  format->pb = io;
  const AVInputFormat* vag = av_find_input_format("vag");
  AVCodecContext* codec = nullptr;
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  if (vag && avformat_open_input(&format, nullptr, vag, nullptr) == 0 &&
      avformat_find_stream_info(format, nullptr) >= 0 && format->nb_streams == 1) {
    const AVCodecParameters* par = format->streams[0]->codecpar;
    const AVCodec* decoder = avcodec_find_decoder(par->codec_id);
    codec = decoder ? avcodec_alloc_context3(decoder) : nullptr;
    if (codec && avcodec_parameters_to_context(codec, par) >= 0 && avcodec_open2(codec, decoder, nullptr) == 0) {
      auto drain = [&] {
        while (avcodec_receive_frame(codec, frame) == 0) {
          const auto* s = reinterpret_cast<const s16*>(frame->data[0]);
          out.insert(out.end(), s, s + frame->nb_samples);
        }
      };
      while (av_read_frame(format, packet) >= 0) {
        avcodec_send_packet(codec, packet);
        av_packet_unref(packet);
        drain();
      }
      avcodec_send_packet(codec, nullptr);
      drain();
    }
  }
  av_frame_free(&frame);
  av_packet_free(&packet);
  avcodec_free_context(&codec);
  avformat_close_input(&format);
  if (io) {
    av_freep(&io->buffer);
    avio_context_free(&io);
  }
  return out;
}

std::vector<s16> our_decode(const std::vector<u8>& blocks) {
  std::vector<s16> out;
  s32 h1 = 0, h2 = 0;
  for (size_t at = 0; at + VAG_BLOCK_BYTES <= blocks.size(); at += VAG_BLOCK_BYTES) {
    s16 s[VAG_BLOCK_SAMPLES];
    vag_decode_block(blocks.data() + at, &h1, &h2, s);
    out.insert(out.end(), s, s + VAG_BLOCK_SAMPLES);
  }
  return out;
}

// Random blocks with the given filters, shifts 0-12 and plain flags. With `headroom` set, a block
// whose samples would come near saturation is drawn again, because the two decoders treat a
// saturated history differently (ours keeps the clamped sample, as the hardware's history does).
std::vector<u8> random_blocks(std::mt19937& rng, int count, int filter_lo, int filter_hi, bool headroom) {
  std::vector<u8> blocks(static_cast<size_t>(count) * VAG_BLOCK_BYTES);
  std::uniform_int_distribution<int> filter(filter_lo, filter_hi), shift(0, 12), byte(0, 255);
  s32 h1 = 0, h2 = 0;
  for (int k = 0; k < count; ++k) {
    u8* b = blocks.data() + k * VAG_BLOCK_BYTES;
    for (int attempt = 0;; ++attempt) {
      b[0] = static_cast<u8>((filter(rng) << 4) | shift(rng));
      b[1] = 0;
      for (int i = 2; i < VAG_BLOCK_BYTES; ++i) b[i] = static_cast<u8>(byte(rng));
      if (!headroom) break;
      if (attempt == 1000) std::memset(b, 0, VAG_BLOCK_BYTES);  // silence fits anywhere
      s32 t1 = h1, t2 = h2;
      s16 s[VAG_BLOCK_SAMPLES];
      vag_decode_block(b, &t1, &t2, s);
      if (std::all_of(s, s + VAG_BLOCK_SAMPLES, [](s16 x) { return std::abs(x) < 30000; }) || attempt >= 1000) {
        h1 = t1;
        h2 = t2;
        break;
      }
    }
  }
  return blocks;
}

TEST(VagReference, FilterZeroBlocksMatchFFmpegExactly) {
  std::mt19937 rng(0x5EED0001);
  const std::vector<u8> blocks = random_blocks(rng, 512, 0, 0, false);
  const std::vector<s16> theirs = ffmpeg_decode(vagp_file(blocks));
  const std::vector<s16> ours = our_decode(blocks);
  ASSERT_EQ(theirs.size(), ours.size()) << "FFmpeg could not decode the VAGp file";
  for (size_t i = 0; i < ours.size(); ++i) ASSERT_EQ(ours[i], theirs[i]) << "sample " << i;
}

TEST(VagReference, PredictingFiltersStayWithinTheRoundingBound) {
  std::mt19937 rng(0x5EED0002);
  // The decoders part on rounding: the first difference in a stream is never more than 3, and a
  // difference feeds back through the prediction, whose gain at DC is at most 64 / (64 - 62) = 32
  // (filter 4: 122 - 60 = 62). Hence 3 x 32.
  constexpr int MAX_DIFF = 96;
  int worst = 0;
  for (int stream = 0; stream < 16; ++stream) {
    const std::vector<u8> blocks = random_blocks(rng, 64, 0, 4, true);
    const std::vector<s16> theirs = ffmpeg_decode(vagp_file(blocks));
    const std::vector<s16> ours = our_decode(blocks);
    ASSERT_EQ(theirs.size(), ours.size());
    for (size_t i = 0; i < ours.size(); ++i) worst = std::max(worst, std::abs(ours[i] - theirs[i]));
  }
  RecordProperty("worst_difference", worst);
  EXPECT_LE(worst, MAX_DIFF);
}

}  // namespace
