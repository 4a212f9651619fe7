// H.264 through FFmpeg: libavcodec's parser and decoder, libswscale for the conversion. The
// libraries are opened on the first decoder request, as the audio decoder's are (see
// ffmpeg_library.h); the headers give only types and constants.
#include "host/platform/video_decoder.h"

#include <cstring>
#include <deque>
#include <mutex>
#include <vector>

#include "host/platform/ffmpeg_library.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

namespace platform {
namespace {

// The names carry the major versions of the headers built against, because the code reads fields
// of FFmpeg's structs directly and their layout may change with the major version.
constexpr char AVCODEC_SONAME[] = SKQL_FFMPEG_SONAME("avcodec", LIBAVCODEC_VERSION_MAJOR);
constexpr char AVUTIL_SONAME[] = SKQL_FFMPEG_SONAME("avutil", LIBAVUTIL_VERSION_MAJOR);
constexpr char SWSCALE_SONAME[] = SKQL_FFMPEG_SONAME("swscale", LIBSWSCALE_VERSION_MAJOR);

// decltype takes each function's type from the headers without calling or linking it; the
// addresses are filled in by load().
struct video_api {
  decltype(&av_frame_alloc) frame_alloc;
  decltype(&av_frame_free) frame_free;
  decltype(&avcodec_find_decoder) find_decoder;
  decltype(&avcodec_alloc_context3) alloc_context3;
  decltype(&avcodec_free_context) free_context;
  decltype(&avcodec_open2) open2;
  decltype(&av_parser_init) parser_init;
  decltype(&av_parser_parse2) parser_parse2;
  decltype(&av_parser_close) parser_close;
  decltype(&av_packet_alloc) packet_alloc;
  decltype(&av_packet_free) packet_free;
  decltype(&avcodec_send_packet) send_packet;
  decltype(&avcodec_receive_frame) receive_frame;
  decltype(&sws_getCachedContext) sws_get_cached_context;
  decltype(&sws_scale) sws_scale_;
  decltype(&sws_freeContext) sws_free_context;
};

// load() writes these under s_load_once, and open_h264_decoder reads them only after call_once
// returns, so they need no lock of their own.
std::once_flag s_load_once;
video_api s_api;
bool s_loaded = false;
std::string s_error;

void load() {
  // Each of the three that cannot be loaded is named at once, not only the first.
  if (!movie_libraries_present(&s_error)) return;
  // Each open depends on the one before, so a null runs down the chain and testing swscale covers
  // all three.
  void* avutil = ffmpeg::open_library(AVUTIL_SONAME, &s_error);
  void* avcodec = avutil ? ffmpeg::open_library(AVCODEC_SONAME, &s_error) : nullptr;
  void* swscale = avcodec ? ffmpeg::open_library(SWSCALE_SONAME, &s_error) : nullptr;
  if (!swscale) return;
  // Addresses are gathered in a local table, and the chain stops at the first function not found.
  // s_api and s_loaded are set only once the whole table is full.
  video_api a{};
  std::string* e = &s_error;
  const bool ok = ffmpeg::resolve(avutil, AVUTIL_SONAME, "av_frame_alloc", &a.frame_alloc, e) &&
                  ffmpeg::resolve(avutil, AVUTIL_SONAME, "av_frame_free", &a.frame_free, e) &&
                  ffmpeg::resolve(avcodec, AVCODEC_SONAME, "avcodec_find_decoder", &a.find_decoder, e) &&
                  ffmpeg::resolve(avcodec, AVCODEC_SONAME, "avcodec_alloc_context3", &a.alloc_context3, e) &&
                  ffmpeg::resolve(avcodec, AVCODEC_SONAME, "avcodec_free_context", &a.free_context, e) &&
                  ffmpeg::resolve(avcodec, AVCODEC_SONAME, "avcodec_open2", &a.open2, e) &&
                  ffmpeg::resolve(avcodec, AVCODEC_SONAME, "av_parser_init", &a.parser_init, e) &&
                  ffmpeg::resolve(avcodec, AVCODEC_SONAME, "av_parser_parse2", &a.parser_parse2, e) &&
                  ffmpeg::resolve(avcodec, AVCODEC_SONAME, "av_parser_close", &a.parser_close, e) &&
                  ffmpeg::resolve(avcodec, AVCODEC_SONAME, "av_packet_alloc", &a.packet_alloc, e) &&
                  ffmpeg::resolve(avcodec, AVCODEC_SONAME, "av_packet_free", &a.packet_free, e) &&
                  ffmpeg::resolve(avcodec, AVCODEC_SONAME, "avcodec_send_packet", &a.send_packet, e) &&
                  ffmpeg::resolve(avcodec, AVCODEC_SONAME, "avcodec_receive_frame", &a.receive_frame, e) &&
                  ffmpeg::resolve(swscale, SWSCALE_SONAME, "sws_getCachedContext", &a.sws_get_cached_context, e) &&
                  ffmpeg::resolve(swscale, SWSCALE_SONAME, "sws_scale", &a.sws_scale_, e) &&
                  ffmpeg::resolve(swscale, SWSCALE_SONAME, "sws_freeContext", &a.sws_free_context, e);
  if (!ok) return;
  s_api = a;
  s_loaded = true;
}

// FFmpeg names these packed formats from the top bit down, so its BGR565 has blue in the high bits
// and red in the low ones, as picture_format asks.
AVPixelFormat pixel_format(picture_format f) {
  switch (f) {
    case picture_format::bgr565: return AV_PIX_FMT_BGR565LE;
    case picture_format::bgr555: return AV_PIX_FMT_BGR555LE;
    case picture_format::bgr444: return AV_PIX_FMT_BGR444LE;
    default: return AV_PIX_FMT_RGBA;
  }
}

// Compressed bytes go from feed() through the parser into waiting_, and from there to the decoder
// one unit at a time. receive() takes pictures out into frame_, and convert() reads that frame.
// The decoder may refuse input until pictures are taken, so units can wait across calls. open()
// must succeed before the other calls are used.
class ffmpeg_h264_decoder final : public video_decoder {
 public:
  explicit ffmpeg_h264_decoder(const video_api& api) : av_(api) {}
  // open() may have stopped partway, so these pointers may still be null; the frame, packet and
  // context calls accept that.
  ~ffmpeg_h264_decoder() override {
    if (parser_) av_.parser_close(parser_);
    av_.frame_free(&frame_);
    av_.packet_free(&packet_);
    av_.free_context(&context_);
    if (scaler_) av_.sws_free_context(scaler_);
  }
  ffmpeg_h264_decoder(const ffmpeg_h264_decoder&) = delete;
  ffmpeg_h264_decoder& operator=(const ffmpeg_h264_decoder&) = delete;

  video_open_error open(std::string* error) {
    const AVCodec* codec = av_.find_decoder(AV_CODEC_ID_H264);
    parser_ = codec ? av_.parser_init(AV_CODEC_ID_H264) : nullptr;
    if (!codec || !parser_) {
      *error = "libavcodec has no H.264 decoder";
      return video_open_error::no_decoder;
    }
    context_ = av_.alloc_context3(codec);
    frame_ = av_.frame_alloc();
    packet_ = av_.packet_alloc();
    if (!context_ || !frame_ || !packet_) {
      *error = "out of memory";
      return video_open_error::open_failed;
    }
    // Frame threads would make the decoder hold back more pictures before giving the first.
    context_->thread_count = 1;
    if (av_.open2(context_, codec, nullptr) < 0) {
      *error = "the decoder refused to open";
      return video_open_error::open_failed;
    }
    return video_open_error::none;
  }

  bool feed(const std::uint8_t* bytes, std::size_t size) override {
    // The limit also keeps the size within the int the parser takes.
    if (size > (1u << 30)) return false;  // no access unit is that large
    // The parser's bit readers may look past the end: give them libavcodec's zero padding.
    input_.assign(size + AV_INPUT_BUFFER_PADDING_SIZE, 0);
    if (size > 0) std::memcpy(input_.data(), bytes, size);
    const std::uint8_t* at = input_.data();
    int left = static_cast<int>(size);
    // The parser takes some bytes each round and gives a unit when it finds one's end; an
    // incomplete unit stays inside it for the next feed. A round may give a unit without using
    // bytes, so only a round that does neither ends the loop early, as it would otherwise repeat
    // forever.
    while (left > 0) {
      std::uint8_t* unit = nullptr;
      int unit_size = 0;
      const int used = av_.parser_parse2(parser_, context_, &unit, &unit_size, at, left, AV_NOPTS_VALUE,
                                         AV_NOPTS_VALUE, 0);
      if (used < 0) return false;
      // The unit may point into the parser's own buffer or input_, which later parsing overwrites,
      // so queue() copies it.
      if (unit_size > 0) queue(unit, unit_size);
      if (used == 0 && unit_size == 0) break;
      at += used;
      left -= used;
    }
    send_waiting();
    return true;
  }

  void finish() override {
    std::uint8_t* unit = nullptr;
    int unit_size = 0;
    // Empty input tells the parser that the stream is over, which makes it give up the unit it was
    // still holding.
    av_.parser_parse2(parser_, context_, &unit, &unit_size, nullptr, 0, AV_NOPTS_VALUE, AV_NOPTS_VALUE, 0);
    if (unit_size > 0) queue(unit, unit_size);
    draining_ = true;
    // This loop stops once waiting_ is empty, so the end marker itself is sent later, by
    // receive().
    send_waiting();
  }

  int receive() override {
    // avcodec_receive_frame drops the frame's old contents first, so the former picture is gone
    // whatever the result.
    picture_ = false;
    for (;;) {
      const int r = av_.receive_frame(context_, frame_);
      if (r == 0) {
        picture_ = true;
        return 1;
      }
      if (r == AVERROR_EOF) return -1;
      // Without a picture, one more unit is sent and the decoder asked again. Each success uses up
      // a waiting unit or the single end marker, so the loop ends.
      if (!send_one()) return 0;
    }
  }

  int width() const override { return picture_ ? frame_->width : 0; }
  int height() const override { return picture_ ? frame_->height : 0; }

  bool convert(picture_format format, std::uint8_t* out, std::size_t pitch) override {
    if (!picture_) return false;
    const int w = frame_->width, h = frame_->height;
    // The old scaler is reused when sizes and formats match; otherwise swscale frees it and
    // returns another or null, so the result must replace scaler_.
    scaler_ = av_.sws_get_cached_context(scaler_, w, h, static_cast<AVPixelFormat>(frame_->format), w, h,
                                         pixel_format(format), SWS_POINT, nullptr, nullptr, nullptr);
    if (!scaler_) return false;
    // All four target formats are packed, so only the first plane is used.
    std::uint8_t* planes[4] = {out, nullptr, nullptr, nullptr};
    const int pitches[4] = {static_cast<int>(pitch), 0, 0, 0};
    // sws_scale returns the lines written; fewer than h counts as failure.
    return av_.sws_scale_(scaler_, frame_->data, frame_->linesize, 0, h, planes, pitches) == h;
  }

 private:
  void queue(const std::uint8_t* unit, int size) {
    std::vector<std::uint8_t>& copy = waiting_.emplace_back(static_cast<std::size_t>(size) + AV_INPUT_BUFFER_PADDING_SIZE, 0);
    std::memcpy(copy.data(), unit, static_cast<std::size_t>(size));
    // The unit is allocated with its zero padding and then shrunk: the memory stays allocated,
    // while size() gives the true length for the packet.
    copy.resize(static_cast<std::size_t>(size));
  }

  // Sends the oldest waiting unit (or, once draining, the end marker); false when there is
  // nothing to send or the decoder wants its pictures taken first.
  bool send_one() {
    if (!waiting_.empty()) {
      packet_->data = waiting_.front().data();
      packet_->size = static_cast<int>(waiting_.front().size());
      // The packet only borrows the bytes and has no counted buffer, so the decoder makes its own
      // copy and the unit can be dropped afterwards.
      const int r = av_.send_packet(context_, packet_);
      packet_->data = nullptr;
      packet_->size = 0;
      // The unit stays at the front, so it is tried again in stream order once pictures have been
      // taken.
      if (r == AVERROR(EAGAIN)) return false;
      waiting_.pop_front();  // sent, or rejected and skipped
      return true;
    }
    if (draining_ && !drain_sent_) {
      // Set before sending, so the null packet that starts draining goes out once whatever the
      // decoder answers.
      drain_sent_ = true;
      av_.send_packet(context_, nullptr);
      return true;
    }
    return false;
  }

  void send_waiting() {
    while (!waiting_.empty() && send_one()) {
    }
  }

  // Refers to s_api, which lasts as long as the process.
  const video_api& av_;
  AVCodecParserContext* parser_ = nullptr;
  AVCodecContext* context_ = nullptr;
  AVFrame* frame_ = nullptr;
  AVPacket* packet_ = nullptr;
  SwsContext* scaler_ = nullptr;
  std::vector<std::uint8_t> input_;
  std::deque<std::vector<std::uint8_t>> waiting_;
  bool draining_ = false, drain_sent_ = false, picture_ = false;
};

}  // namespace

std::unique_ptr<video_decoder> open_h264_decoder(video_open_error* why, std::string* error) {
  // Loading is tried once per process: after a failure, later calls report the same stored error.
  // Both `why` and `error` are written without a test, so neither may be null.
  std::call_once(s_load_once, load);
  if (!s_loaded) {
    *why = video_open_error::no_library;
    *error = s_error;
    return nullptr;
  }
  auto decoder = std::make_unique<ffmpeg_h264_decoder>(s_api);
  *why = decoder->open(error);
  // A decoder that failed partway is destroyed here with whatever it had allocated.
  if (*why != video_open_error::none) return nullptr;
  return decoder;
}

bool movie_libraries_present(std::string* why) {
  // Only library names are passed, so a missing function is noticed in load(), not here.
  return ffmpeg::libraries_present({AVCODEC_SONAME, AVUTIL_SONAME, SWSCALE_SONAME}, why);
}

}  // namespace platform
