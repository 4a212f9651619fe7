// Test movies through the system's FFmpeg, linked directly (tests only); see movie_test_encode.h.
#include "host/platform/movie_test_encode.h"

#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace platform {
namespace {

// AVIO write callback: opaque is the vector that grows. No seek callback goes with it, so the
// muxer can only append.
int write_to_vector(void* opaque, std::uint8_t* bytes, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(opaque);
  out->insert(out->end(), bytes, bytes + size);
  return size;
}

struct reader {
  const std::vector<std::uint8_t>* in;
  std::size_t at;
};
// Hands out what is left, up to size, and reports the end as AVERROR_EOF, not 0: with reads of
// 4096, 10000 bytes come as 4096, 4096, 1808, then the end.
int read_from_vector(void* opaque, std::uint8_t* bytes, int size) {
  auto* r = static_cast<reader*>(opaque);
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(size), r->in->size() - r->at);
  if (n == 0) return AVERROR_EOF;
  std::memcpy(bytes, r->in->data() + r->at, n);
  r->at += n;
  return static_cast<int>(n);
}

// A pattern that moves every frame: gradients plus a bright square sliding across.
void paint(AVFrame* f, int k) {
  for (int y = 0; y < f->height; ++y) {
    for (int x = 0; x < f->width; ++x) {
      // The square's left edge wraps with the width: at 320 wide, frame 50 puts it at 350 % 320 =
      // 30, covering x 30 to 77; near the right edge it is cut off.
      const bool square = x >= (k * 7) % f->width && x < (k * 7) % f->width + 48 && y >= 100 && y < 148;
      f->data[0][y * f->linesize[0] + x] = static_cast<std::uint8_t>(square ? 235 : (x + y + k * 3) & 0xFF);
    }
  }
  for (int y = 0; y < f->height / 2; ++y) {
    for (int x = 0; x < f->width / 2; ++x) {
      // Chroma planes are half size each way in YUV420P, and the mask keeps their values within 64
      // to 191.
      f->data[1][y * f->linesize[1] + x] = static_cast<std::uint8_t>(64 + ((x * 2 + k) & 0x7F));
      f->data[2][y * f->linesize[2] + x] = static_cast<std::uint8_t>(64 + ((y * 2 + k * 5) & 0x7F));
    }
  }
}

}  // namespace

// Each painted frame goes through the encoder, and each packet is kept twice: raw in elementary,
// muxed in program. Once the muxer is set up, a failure only clears ok, so that the shared cleanup
// at the end runs before the empty result.
test_movie movie_test_encode(const char* muxer, int frames, int width, int height, std::string* error) {
  av_log_set_level(AV_LOG_ERROR);
  test_movie movie;
  const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
  if (!codec) {
    *error = "libavcodec has no libx264 encoder";
    return {};
  }
  AVCodecContext* enc = avcodec_alloc_context3(codec);
  enc->width = width;
  enc->height = height;
  enc->pix_fmt = AV_PIX_FMT_YUV420P;
  enc->time_base = AVRational{1001, 30000};
  enc->framerate = AVRational{30000, 1001};
  enc->gop_size = 30;
  enc->max_b_frames = 2;  // pictures come out of the decoder reordered and late, as in real movies
  enc->thread_count = 1;
  av_opt_set(enc->priv_data, "preset", "veryfast", 0);
  if (avcodec_open2(enc, codec, nullptr) < 0) {
    *error = "libx264 would not open";
    avcodec_free_context(&enc);
    return {};
  }
  AVFormatContext* mux = nullptr;
  avformat_alloc_output_context2(&mux, nullptr, muxer, nullptr);
  if (!mux) {
    *error = std::string("libavformat has no muxer ") + muxer;
    avcodec_free_context(&enc);
    return {};
  }
  AVStream* st = avformat_new_stream(mux, nullptr);
  avcodec_parameters_from_context(st->codecpar, enc);
  // Only a hint: avformat_write_header may replace it, which is why drain rescales the timestamps.
  // With a 1/90000 base, one frame's tick becomes 3003.
  st->time_base = enc->time_base;
  constexpr int IO_BYTES = 4096;
  auto* io_buffer = static_cast<std::uint8_t*>(av_malloc(IO_BYTES));
  mux->pb = avio_alloc_context(io_buffer, IO_BYTES, 1, &movie.program, nullptr, write_to_vector, nullptr);
  bool ok = avformat_write_header(mux, nullptr) >= 0;

  AVFrame* frame = av_frame_alloc();
  frame->format = enc->pix_fmt;
  frame->width = width;
  frame->height = height;
  av_frame_get_buffer(frame, 0);
  AVPacket* pkt = av_packet_alloc();
  // Takes packets until the encoder wants more input or is finished; either ends the loop.
  // av_write_frame leaves the packet with the caller, hence the unref.
  auto drain = [&] {
    while (ok && avcodec_receive_packet(enc, pkt) == 0) {
      movie.elementary.insert(movie.elementary.end(), pkt->data, pkt->data + pkt->size);
      av_packet_rescale_ts(pkt, enc->time_base, st->time_base);
      pkt->stream_index = 0;
      ok = av_write_frame(mux, pkt) >= 0;
      av_packet_unref(pkt);
    }
  };
  for (int k = 0; ok && k < frames; ++k) {
    // The encoder may still hold the last picture's buffer for reordering; this gives the frame a
    // buffer of its own before it is painted over.
    av_frame_make_writable(frame);
    paint(frame, k);
    frame->pts = k;
    ok = avcodec_send_frame(enc, frame) >= 0;
    drain();
  }
  // A null frame flushes the encoder, which holds pictures back for lookahead and B-frames.
  avcodec_send_frame(enc, nullptr);
  drain();
  if (ok) ok = av_write_trailer(mux) >= 0;
  avio_flush(mux->pb);
  av_packet_free(&pkt);
  av_frame_free(&frame);
  // Freed through pb, since AVIO may have replaced the buffer it was given; avformat_free_context
  // does not free a custom pb.
  av_freep(&mux->pb->buffer);
  avio_context_free(&mux->pb);
  avformat_free_context(mux);
  avcodec_free_context(&enc);
  if (!ok) {
    *error = "encoding or muxing failed";
    return {};
  }
  movie.frames = frames;
  movie.width = width;
  movie.height = height;
  return movie;
}

// error must be empty on entry: it doubles as the flag that lets the decode loop and the flush
// run.
std::vector<std::vector<std::uint8_t>> movie_test_reference_rgba(const std::vector<std::uint8_t>& program,
                                                                 std::string* error) {
  av_log_set_level(AV_LOG_ERROR);
  std::vector<std::vector<std::uint8_t>> pictures;
  reader r{&program, 0};
  constexpr int IO_BYTES = 4096;
  auto* io_buffer = static_cast<std::uint8_t*>(av_malloc(IO_BYTES));
  AVIOContext* io = avio_alloc_context(io_buffer, IO_BYTES, 0, &r, read_from_vector, nullptr, nullptr);
  AVFormatContext* demux = avformat_alloc_context();
  // With pb set beforehand, libavformat reads from memory, needs no file name, and leaves the I/O
  // context for this function to free.
  demux->pb = io;
  if (avformat_open_input(&demux, nullptr, av_find_input_format("mpeg"), nullptr) < 0 ||
      avformat_find_stream_info(demux, nullptr) < 0) {
    *error = "libavformat could not read the program stream";
    av_freep(&io->buffer);
    avio_context_free(&io);
    return {};
  }
  const int index = av_find_best_stream(demux, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_H264);
  AVCodecContext* dec = avcodec_alloc_context3(codec);
  if (index >= 0) avcodec_parameters_to_context(dec, demux->streams[index]->codecpar);
  dec->thread_count = 1;
  // No return here: the error text makes the decode loop and the flush below skip themselves, and
  // the cleanup still runs.
  if (index < 0 || avcodec_open2(dec, codec, nullptr) < 0) *error = "no H.264 stream or decoder";
  AVPacket* pkt = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  SwsContext* sws = nullptr;
  auto take = [&] {
    while (avcodec_receive_frame(dec, frame) == 0) {
      sws = sws_getCachedContext(sws, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                 frame->width, frame->height, AV_PIX_FMT_RGBA, SWS_POINT, nullptr, nullptr, nullptr);
      std::vector<std::uint8_t>& out = pictures.emplace_back(static_cast<std::size_t>(frame->width) * frame->height * 4);
      std::uint8_t* planes[4] = {out.data(), nullptr, nullptr, nullptr};
      const int pitches[4] = {frame->width * 4, 0, 0, 0};
      sws_scale(sws, frame->data, frame->linesize, 0, frame->height, planes, pitches);
    }
  };
  while (error->empty() && av_read_frame(demux, pkt) >= 0) {
    if (pkt->stream_index == index) {
      avcodec_send_packet(dec, pkt);
      take();
    }
    av_packet_unref(pkt);
  }
  // A null packet drains the pictures the decoder held back for reordering; without it the last
  // ones would be missing.
  if (error->empty()) {
    avcodec_send_packet(dec, nullptr);
    take();
  }
  sws_freeContext(sws);
  av_frame_free(&frame);
  av_packet_free(&pkt);
  avcodec_free_context(&dec);
  avformat_close_input(&demux);
  av_freep(&io->buffer);
  avio_context_free(&io);
  return pictures;
}

}  // namespace platform
