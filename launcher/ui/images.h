// The launcher's pictures: image files decoded to RGBA rows, PNG files written from them, and
// one OpenGL texture per path (interface thread only: it needs the current context).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace launcher {

struct TextureInfo {
  std::uint32_t texture = 0;  // 0 = no image
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// The largest picture file read, and the largest width and height of a picture the launcher
// shows (icons, badges, the disc's pictures; a window icon past it ends an X connection).
inline constexpr std::uint64_t IMAGE_FILE_MAX_BYTES = 16 << 20;
inline constexpr int IMAGE_SIDE_MAX = 1024;

// The first frame of an image file as straight RGBA rows, top row first; false when the file is
// missing, no regular file, larger than IMAGE_FILE_MAX_BYTES, wider or taller than `max_side`
// (by its header, before decoding) or cannot be decoded (width and height 0, pixels empty).
bool decode_image_rgba(const std::string& path, std::vector<std::uint8_t>& pixels, int& width, int& height,
                       int max_side = IMAGE_SIDE_MAX);
// Writes RGBA rows as a PNG file (an existing one is replaced); false when it cannot be written.
bool encode_png_rgba(const std::string& path, const std::vector<std::uint8_t>& pixels, int width, int height);
// The texture of an image file, loaded on first request; a path that failed stays texture 0
// until the launcher restarts. Path texts are compared byte for byte.
TextureInfo texture_for_file(const std::string& path);

}  // namespace launcher
