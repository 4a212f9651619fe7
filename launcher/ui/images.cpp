/*
 * Turns image files into RGBA pixels, writes such pixels out as PNG, and keeps OpenGL textures by
 * path for drawing. A texture request looks in the cache first; on a miss the file is read,
 * checked, decoded and uploaded, and the result is stored whether or not that worked. The pixels
 * are dropped after the upload, leaving the texture's name and size. Entries are not refreshed
 * here, so a file changed later keeps its first picture.
 */
#include "launcher/ui/images.h"

#include "launcher/ui/gl.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <map>

#include "host/platform/file.h"
#include "launcher/paths.h"

namespace launcher {

static std::map<std::string, TextureInfo> s_texture_cache;

bool decode_image_rgba(const std::string& path, std::vector<std::uint8_t>& pixels, int& width, int& height,
                       int max_side) {
  width = 0;
  height = 0;
  pixels.clear();
  // Read on the interface thread: a regular file only (a FIFO cannot stop the frame), of a
  // bounded size, and its size in pixels is checked from its header before anything is decoded,
  // so a small file that claims a huge picture costs nothing.
  std::string why;
  const auto bytes = platform::read_file_limited(path, IMAGE_FILE_MAX_BYTES, &why);
  if (!bytes || bytes->empty()) return false;
  // The byte limit, 16 << 20 or 16777216, fits an int, the length type stb_image takes.
  const int size = static_cast<int>(bytes->size());
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(bytes->data(), size, &w, &h, &channels)) return false;
  if (w <= 0 || h <= 0 || w > max_side || h > max_side) return false;
  // The final 4 asks for RGBA whatever the file holds; channels only reports the file's own count.
  stbi_uc* data = stbi_load_from_memory(bytes->data(), size, &w, &h, &channels, 4);
  if (!data) return false;
  // The decoder sets w and h again, so the limits are tested on the very values that size the
  // copy.
  const bool sized = w > 0 && h > 0 && w <= max_side && h <= max_side;
  if (sized) {
    pixels.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    width = w;
    height = h;
  }
  // Reached whether or not the size passed; pixels holds its own copy by now.
  stbi_image_free(data);
  return sized;
}

bool encode_png_rgba(const std::string& path, const std::vector<std::uint8_t>& pixels, int width, int height) {
  if (width <= 0 || height <= 0) return false;
  // A 2 x 3 picture needs 24 bytes; a longer buffer is accepted and its tail ignored.
  if (pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) return false;
  return stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) != 0;
}

TextureInfo texture_for_file(const std::string& path) {
  if (path.empty()) return {};
  if (auto it = s_texture_cache.find(path); it != s_texture_cache.end()) return it->second;
  TextureInfo info;
  std::vector<std::uint8_t> pixels;
  int width = 0, height = 0;
  if (file_exists(path) && decode_image_rgba(path, pixels, width, height)) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    info = {name, width, height};
  }
  // Storing the empty result too keeps a bad file from being read again on every frame.
  s_texture_cache.emplace(path, info);
  return info;
}

}  // namespace launcher
