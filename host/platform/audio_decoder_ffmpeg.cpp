// ATRAC3 and ATRAC3plus through FFmpeg's libavcodec. Packets are copied into a buffer with
// libavcodec's zero padding, since its bit readers may read past the end.
#include "host/platform/audio_decoder.h"

#include <cstring>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/mem.h>
}

namespace platform {
namespace {

class ffmpeg_audio_decoder final : public audio_decoder {
 public:
  ~ffmpeg_audio_decoder() override {
    av_frame_free(&frame_);
    av_packet_free(&packet_);
    avcodec_free_context(&context_);
  }

  bool open(const audio_decoder_config& config, std::string* error) {
    auto fail = [&](const char* reason) {
      if (error) *error = reason;
      return false;
    };
    const AVCodecID id = config.codec == audio_codec::atrac3plus ? AV_CODEC_ID_ATRAC3P : AV_CODEC_ID_ATRAC3;
    const AVCodec* codec = avcodec_find_decoder(id);
    if (!codec) return fail("libavcodec has no such decoder");
    context_ = avcodec_alloc_context3(codec);
    if (!context_) return fail("out of memory");
    context_->sample_rate = config.sample_rate;
    av_channel_layout_default(&context_->ch_layout, config.channels);
    context_->block_align = config.block_align;
    if (config.extradata && config.extradata_size > 0) {
      const std::size_t size = config.extradata_size;
      context_->extradata = static_cast<std::uint8_t*>(av_mallocz(size + AV_INPUT_BUFFER_PADDING_SIZE));
      if (!context_->extradata) return fail("out of memory");
      std::memcpy(context_->extradata, config.extradata, size);
      context_->extradata_size = static_cast<int>(size);
    }
    if (avcodec_open2(context_, codec, nullptr) < 0) return fail("the decoder refused the stream's parameters");
    frame_ = av_frame_alloc();
    packet_ = av_packet_alloc();
    if (!frame_ || !packet_) return fail("out of memory");
    return true;
  }

  bool decode(const std::uint8_t* packet, std::size_t size, decoded_audio* out) override {
    if (size == 0 || size > (1u << 20)) return false;
    buffer_.assign(size + AV_INPUT_BUFFER_PADDING_SIZE, 0);
    std::memcpy(buffer_.data(), packet, size);
    packet_->data = buffer_.data();
    packet_->size = static_cast<int>(size);
    const int sent = avcodec_send_packet(context_, packet_);
    packet_->data = nullptr;
    packet_->size = 0;
    if (sent < 0) return false;
    if (avcodec_receive_frame(context_, frame_) < 0) return false;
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

  void flush() override { avcodec_flush_buffers(context_); }

 private:
  AVCodecContext* context_ = nullptr;
  AVFrame* frame_ = nullptr;
  AVPacket* packet_ = nullptr;
  std::vector<std::uint8_t> buffer_;
};

}  // namespace

std::unique_ptr<audio_decoder> open_audio_decoder(const audio_decoder_config& config, std::string* error) {
  auto decoder = std::make_unique<ffmpeg_audio_decoder>();
  if (!decoder->open(config, error)) return nullptr;
  return decoder;
}

}  // namespace platform
