// Test support: small movies made with the system's FFmpeg (libx264 through libavcodec, the
// MPEG program-stream muxers of libavformat), and FFmpeg's own decode of them as the reference.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct test_movie {
  std::vector<std::uint8_t> elementary;  // the H.264 stream as the encoder wrote it (Annex B)
  std::vector<std::uint8_t> program;     // the same stream muxed into an MPEG-2 program stream
  int frames = 0;
  int width = 0, height = 0;
};

// `frames` pictures of a moving test pattern at 30000/1001 fps, muxed by the libavformat muxer
// named (e.g. "vob", "dvd"); empty on any failure, with the reason in `error`.
test_movie movie_test_encode(const char* muxer, int frames, int width, int height, std::string* error);

// Every picture of a program stream as libavformat's demuxer, libavcodec's decoder and
// libswscale (point sampling, RGBA, pitch width x 4) give it, in display order.
std::vector<std::vector<std::uint8_t>> movie_test_reference_rgba(const std::vector<std::uint8_t>& program,
                                                                 std::string* error);

}  // namespace platform
