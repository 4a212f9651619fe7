// ATRAC3 and ATRAC3plus through FFmpeg's libavcodec. Packets are copied into a buffer with
// libavcodec's zero padding, since its bit readers may read past the end.
//
// libavcodec pulls in over a hundred shared libraries, and resolving them at program load costs
// more than the rest of start-up together, while most runs play no Atrac music for a while (or
// at all). So libavcodec and libavutil are opened on the first decoder request, by the sonames
// of the FFmpeg the headers come from, and the few functions used here are looked up once into a
// table; the headers give only types and constants. A missing or mismatched library makes the
// open fail with the reason, like any other decoder failure.
#include "host/platform/audio_decoder.h"

#include "host/platform/ffmpeg_library.h"

#include <cstring>
#include <mutex>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/mem.h>
}

namespace platform {
namespace {

constexpr char AVCODEC_SONAME[] = SKQL_FFMPEG_SONAME("avcodec", LIBAVCODEC_VERSION_MAJOR);
constexpr char AVUTIL_SONAME[] = SKQL_FFMPEG_SONAME("avutil", LIBAVUTIL_VERSION_MAJOR);

// The FFmpeg functions this decoder calls, resolved once.
struct ffmpeg_api {
  // libavutil
  decltype(&av_frame_alloc) frame_alloc;
  decltype(&av_frame_free) frame_free;
  decltype(&av_mallocz) mallocz;
  decltype(&av_channel_layout_default) channel_layout_default;
  // libavcodec
  decltype(&avcodec_find_decoder) find_decoder;
  decltype(&avcodec_alloc_context3) alloc_context3;
  decltype(&avcodec_free_context) free_context;
  decltype(&avcodec_open2) open2;
  decltype(&av_packet_alloc) packet_alloc;
  decltype(&av_packet_free) packet_free;
  decltype(&avcodec_send_packet) send_packet;
  decltype(&avcodec_receive_frame) receive_frame;
  decltype(&avcodec_flush_buffers) flush_buffers;
};

std::once_flag s_load_once;
ffmpeg_api s_api;
bool s_api_loaded = false;
std::string s_load_error;

template <typename F>
bool resolve(void* library, const char* soname, const char* name, F* out) {
  return ffmpeg::resolve(library, soname, name, out, &s_load_error);
}

void* open_library(const char* soname) { return ffmpeg::open_library(soname, &s_load_error); }

// Loads both libraries and fills the table; on any failure the table stays unused and the
// reason is kept. The libraries stay loaded for the rest of the run.
void load_ffmpeg() {
  void* avutil = open_library(AVUTIL_SONAME);
  if (!avutil) return;
  void* avcodec = open_library(AVCODEC_SONAME);
  if (!avcodec) return;
  ffmpeg_api api{};
  const bool ok = resolve(avutil, AVUTIL_SONAME, "av_frame_alloc", &api.frame_alloc) &&
                  resolve(avutil, AVUTIL_SONAME, "av_frame_free", &api.frame_free) &&
                  resolve(avutil, AVUTIL_SONAME, "av_mallocz", &api.mallocz) &&
                  resolve(avutil, AVUTIL_SONAME, "av_channel_layout_default", &api.channel_layout_default) &&
                  resolve(avcodec, AVCODEC_SONAME, "avcodec_find_decoder", &api.find_decoder) &&
                  resolve(avcodec, AVCODEC_SONAME, "avcodec_alloc_context3", &api.alloc_context3) &&
                  resolve(avcodec, AVCODEC_SONAME, "avcodec_free_context", &api.free_context) &&
                  resolve(avcodec, AVCODEC_SONAME, "avcodec_open2", &api.open2) &&
                  resolve(avcodec, AVCODEC_SONAME, "av_packet_alloc", &api.packet_alloc) &&
                  resolve(avcodec, AVCODEC_SONAME, "av_packet_free", &api.packet_free) &&
                  resolve(avcodec, AVCODEC_SONAME, "avcodec_send_packet", &api.send_packet) &&
                  resolve(avcodec, AVCODEC_SONAME, "avcodec_receive_frame", &api.receive_frame) &&
                  resolve(avcodec, AVCODEC_SONAME, "avcodec_flush_buffers", &api.flush_buffers);
  if (!ok) return;
  s_api = api;
  s_api_loaded = true;
}

// The table, or null with the reason in `error`. Safe from any thread.
const ffmpeg_api* loaded_api(std::string* error) {
  std::call_once(s_load_once, load_ffmpeg);
  if (!s_api_loaded) {
    if (error) *error = s_load_error;
    return nullptr;
  }
  return &s_api;
}

class ffmpeg_audio_decoder final : public audio_decoder {
 public:
  explicit ffmpeg_audio_decoder(const ffmpeg_api& api) : av_(api) {}

  ~ffmpeg_audio_decoder() override {
    av_.frame_free(&frame_);
    av_.packet_free(&packet_);
    av_.free_context(&context_);
  }

  bool open(const audio_decoder_config& config, std::string* error) {
    auto fail = [&](const char* reason) {
      if (error) *error = reason;
      return false;
    };
    const AVCodecID id = config.codec == audio_codec::atrac3plus ? AV_CODEC_ID_ATRAC3P : AV_CODEC_ID_ATRAC3;
    const AVCodec* codec = av_.find_decoder(id);
    if (!codec) return fail("libavcodec has no such decoder");
    context_ = av_.alloc_context3(codec);
    if (!context_) return fail("out of memory");
    context_->sample_rate = config.sample_rate;
    av_.channel_layout_default(&context_->ch_layout, config.channels);
    context_->block_align = config.block_align;
    if (config.extradata && config.extradata_size > 0) {
      const std::size_t size = config.extradata_size;
      context_->extradata = static_cast<std::uint8_t*>(av_.mallocz(size + AV_INPUT_BUFFER_PADDING_SIZE));
      if (!context_->extradata) return fail("out of memory");
      std::memcpy(context_->extradata, config.extradata, size);
      context_->extradata_size = static_cast<int>(size);
    }
    if (av_.open2(context_, codec, nullptr) < 0) return fail("the decoder refused the stream's parameters");
    frame_ = av_.frame_alloc();
    packet_ = av_.packet_alloc();
    if (!frame_ || !packet_) return fail("out of memory");
    return true;
  }

  bool decode(const std::uint8_t* packet, std::size_t size, decoded_audio* out) override {
    if (size == 0 || size > (1u << 20)) return false;
    buffer_.assign(size + AV_INPUT_BUFFER_PADDING_SIZE, 0);
    std::memcpy(buffer_.data(), packet, size);
    packet_->data = buffer_.data();
    packet_->size = static_cast<int>(size);
    const int sent = av_.send_packet(context_, packet_);
    packet_->data = nullptr;
    packet_->size = 0;
    if (sent < 0) return false;
    if (av_.receive_frame(context_, frame_) < 0) return false;
    out->samples = frame_->nb_samples;
    out->channels = frame_->ch_layout.nb_channels;
    out->planes = nullptr;
    out->packed = nullptr;
    switch (frame_->format) {
      case AV_SAMPLE_FMT_FLTP:
        out->layout = sample_layout::planar_float;
        out->planes = reinterpret_cast<const float* const*>(frame_->extended_data);
        break;
      case AV_SAMPLE_FMT_FLT:
        out->layout = sample_layout::packed_float;
        out->packed = reinterpret_cast<const float*>(frame_->data[0]);
        break;
      default:
        out->layout = sample_layout::other;
        break;
    }
    return true;
  }

  void flush() override { av_.flush_buffers(context_); }

 private:
  const ffmpeg_api& av_;
  AVCodecContext* context_ = nullptr;
  AVFrame* frame_ = nullptr;
  AVPacket* packet_ = nullptr;
  std::vector<std::uint8_t> buffer_;
};

}  // namespace

std::unique_ptr<audio_decoder> open_audio_decoder(const audio_decoder_config& config, std::string* error) {
  const ffmpeg_api* api = loaded_api(error);
  if (!api) return nullptr;
  auto decoder = std::make_unique<ffmpeg_audio_decoder>(*api);
  if (!decoder->open(config, error)) return nullptr;
  return decoder;
}

bool audio_decoder_library_present(std::string* why) {
  // avutil first: without it avcodec, which needs it, would be the one named.
  return ffmpeg::library_present(AVUTIL_SONAME, why) && ffmpeg::library_present(AVCODEC_SONAME, why);
}

}  // namespace platform
