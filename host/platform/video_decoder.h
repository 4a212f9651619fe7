// H.264 elementary-stream decoding and picture conversion behind a small interface, so callers
// can be tested with a fake decoder. Bytes go in as they come (a parser finds the access units),
// pictures come out one at a time and are converted at their own size into a caller's buffer.
// One decoder is used from one thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// The pixel layouts a picture can be converted to, lowest byte first in memory.
enum class picture_format {
  bgr565,  // 16-bit: red in bits 0-4, green 5-10, blue 11-15
  bgr555,  // 16-bit: red 0-4, green 5-9, blue 10-14, bit 15 left 0
  bgr444,  // 16-bit: red 0-3, green 4-7, blue 8-11, bits 12-15 left 0
  rgba,    // 32-bit: R, G, B, A bytes
};

class video_decoder {
 public:
  virtual ~video_decoder() = default;
  // Passes elementary-stream bytes through the parser; each access unit it completes goes to
  // the decoder (one it rejects is skipped). False when the parser fails.
  virtual bool feed(const std::uint8_t* bytes, std::size_t size) = 0;
  // End of the stream: the parser's last access unit and the decoder's held pictures follow.
  virtual void finish() = 0;
  // 1: a picture is ready (until the next call); 0: more bytes are needed; -1: the stream ended.
  virtual int receive() = 0;
  virtual int width() const = 0;
  virtual int height() const = 0;
  // Converts the ready picture into `out`, `pitch` bytes per line, at its own size with point
  // sampling; false when there is no picture or no converter for it.
  virtual bool convert(picture_format format, std::uint8_t* out, std::size_t pitch) = 0;
};

// no_library: FFmpeg's libraries could not be loaded (or lack a function); `error` names the one
// ("cannot load avutil-57.dll: ...").
enum class video_open_error { none, no_library, no_decoder, open_failed };

// True when every FFmpeg library the movies and the music need can be loaded; false with `why`
// (when not null) naming each one that cannot, with its reason.
bool movie_libraries_present(std::string* why = nullptr);

// The system's H.264 decoder (one decoding thread), or null with `why` and the reason in `error`.
std::unique_ptr<video_decoder> open_h264_decoder(video_open_error* why, std::string* error);

}  // namespace platform
