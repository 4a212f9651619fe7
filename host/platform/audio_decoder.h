// Compressed-audio packet decoding (ATRAC3 and ATRAC3plus) behind a small interface, so callers
// can be tested with a fake decoder. One packet in, one frame of float samples out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

enum class audio_codec { atrac3, atrac3plus };

struct audio_decoder_config {
  audio_codec codec;
  int sample_rate;
  int channels;
  int block_align;                   // bytes per packet
  const std::uint8_t* extradata;     // codec set-up bytes, may be null
  std::size_t extradata_size;
};

enum class sample_layout { planar_float, packed_float, other };

// A decoded frame, valid until the decoder's next call.
struct decoded_audio {
  int samples = 0;   // per channel
  int channels = 0;
  sample_layout layout = sample_layout::other;
  const float* const* planes = nullptr;  // planar_float: one array per channel
  const float* packed = nullptr;         // packed_float: samples x channels, interleaved
};

class audio_decoder {
 public:
  virtual ~audio_decoder() = default;
  // Decodes one packet into one frame; false on any decoder error.
  virtual bool decode(const std::uint8_t* packet, std::size_t size, decoded_audio* frame) = 0;
  // Forgets all state carried between packets (before a seek).
  virtual void flush() = 0;
};

// True when the system's FFmpeg decoding libraries can be loaded (they are loaded and let go
// again); false with the first that cannot in `why` (when not null): "cannot load
// avutil-57.dll: ...".
bool audio_decoder_library_present(std::string* why = nullptr);
// True where FFmpeg comes with the system's packages (Linux); false where its libraries are the
// user's to add (Windows: the DLLs next to the program), so that a build may run without them.
bool audio_decoder_library_required();

// The system's decoder for the codec, or null with the reason in `error`.
std::unique_ptr<audio_decoder> open_audio_decoder(const audio_decoder_config& config, std::string* error);

}  // namespace platform
