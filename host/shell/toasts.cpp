// The toast queue and card; see toasts.h.
#include "host/shell/toasts.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "host/platform/file.h"
#include "host/platform/time.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_ONLY_GIF
#define STBI_NO_STDIO
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {

// Keeps a fixed queue of toasts whose front entry is the one showing, and paints its card.
// toast_add fills the next free slot from any thread and starts the clock only when the queue was
// empty. toasts_current, called with the current time, drops a finished front, starts the next
// one, loads its badge once and copies everything out under s_lock. draw_toast_card works on such
// a copy and needs no lock.
constexpr u32 GOLD = 0xECC268;
constexpr u32 CARD_FILL = 0x1E1711;
constexpr u32 INNER_FRAME = 0x7E6236;
constexpr u32 TEXT_MAIN = 0xFCF6ED;
constexpr u32 TEXT_DESCRIPTION = 0xCDC0A8;

// Guards the queue, its count, the start time and the badge fields. s_redraw is atomic instead,
// because it is read after the lock is released.
std::mutex s_lock;
toast s_queue[TOASTS_MAX];
int s_count = 0;
u64 s_start_ms = 0;  // of the showing toast; 0 = none
// Kept apart from s_badge because an empty badge can also mean a failed load; without the flag a
// bad file would be read again at each step.
bool s_badge_tried = false;
std::vector<u32> s_badge;  // the showing toast's, at 64 x 64
std::atomic<void (*)()> s_redraw{nullptr};

// The caller holds s_lock, has checked that the queue is not empty, and resets the start time and
// badge for the new front.
void drop_front() {
  for (int i = 1; i < s_count; ++i) s_queue[i - 1] = s_queue[i];
  --s_count;
}

}  // namespace

bool toast_add(const char* title, const char* text, const char* description, const char* badge_path) {
  {
    std::lock_guard<std::mutex> g(s_lock);
    if (s_count == TOASTS_MAX) return false;
    toast& t = s_queue[s_count++];
    std::snprintf(t.title, sizeof t.title, "%s", title ? title : "");
    std::snprintf(t.text, sizeof t.text, "%s", text ? text : "");
    std::snprintf(t.description, sizeof t.description, "%s", description ? description : "");
    std::snprintf(t.badge_path, sizeof t.badge_path, "%s", badge_path ? badge_path : "");
    // Only a toast that goes straight to the front starts its clock here; a waiting one is started
    // by toasts_current when its turn comes.
    if (s_count == 1) {
      // A start tick of 0 means "none", so a clock that reads 0 starts at 1.
      const u64 now = platform::monotonic_us() / 1000;
      s_start_ms = now ? now : 1;
      s_badge.clear();
      s_badge_tried = false;
    }
  }
  // Called after the lock's scope has ended, so a callback that asks for the queue does not block
  // on s_lock.
  if (auto redraw = s_redraw.load()) redraw();
  return true;
}

void toasts_set_redraw(void (*redraw)()) { s_redraw.store(redraw); }

// With a 320 ms slide and 5,840 ms in all, t = 160 gives 0.5, t from 320 to 5,519 gives 1, and t =
// 5,680 gives 0.5 again. At 5,840 it returns false and leaves *p alone.
bool toast_phase(u64 t_ms, double* p) {
  if (t_ms < TOAST_SLIDE_MS) {
    *p = static_cast<double>(t_ms) / static_cast<double>(TOAST_SLIDE_MS);
  } else if (t_ms < TOAST_TOTAL_MS - TOAST_SLIDE_MS) {
    *p = 1.0;
  } else if (t_ms < TOAST_TOTAL_MS) {
    *p = 1.0 - static_cast<double>(t_ms - (TOAST_TOTAL_MS - TOAST_SLIDE_MS)) / static_cast<double>(TOAST_SLIDE_MS);
  } else {
    return false;
  }
  return true;
}

// Moves fast at first and slows near rest: p = 0.5 already gives 1 - 0.125 = 0.875.
double toast_ease(double p) {
  const double q = 1.0 - p;
  return 1.0 - q * q * q;
}

// now_ms must come from the same millisecond clock as toast_add uses, platform::monotonic_us() /
// 1000, because it is compared with s_start_ms.
bool toasts_current(u64 now_ms, toast_view* out) {
  std::lock_guard<std::mutex> g(s_lock);
  double p = 0;
  // A start in the future (a clock read late by another thread) counts as just started.
  while (s_count > 0 && !toast_phase(now_ms > s_start_ms ? now_ms - s_start_ms : 0, &p)) {
    drop_front();
    s_badge.clear();
    s_badge_tried = false;
    // The next toast starts now rather than when the last one should have ended, so a long pause
    // between steps does not use up its time. Its elapsed time is then 0, so one call drops at
    // most one toast.
    s_start_ms = s_count > 0 ? (now_ms ? now_ms : 1) : 0;
  }
  if (s_count == 0) return false;
  const toast& t = s_queue[0];
  if (!s_badge_tried) {
    s_badge_tried = true;
    if (t.badge_path[0]) {
      int w = 0, h = 0;
      const std::vector<u32> image = badge_load(t.badge_path, &w, &h);
      // A failed load leaves s_badge empty, which makes draw_toast_card paint the diamond.
      if (!image.empty()) s_badge = badge_scale(image, w, h);
    }
  }
  out->card = t;
  out->badge = s_badge;
  out->eased = toast_ease(p);
  return true;
}

int toasts_queued() {
  std::lock_guard<std::mutex> g(s_lock);
  return s_count;
}

void toasts_clear() {
  std::lock_guard<std::mutex> g(s_lock);
  s_count = 0;
  s_start_ms = 0;
  s_badge.clear();
  s_badge_tried = false;
}

std::vector<u32> badge_load(const char* path, int* width, int* height) {
  *width = *height = 0;
  if (!path || !*path) return {};
  // A regular file of a bounded size, and a picture no larger than BADGE_SIDE_MAX by its header,
  // checked before anything is decoded: a small file claiming a huge picture costs nothing.
  std::string why;
  const auto bytes = platform::read_file_limited(path, BADGE_FILE_MAX_BYTES, &why);
  if (!bytes || bytes->empty()) return {};
  // The cast cannot overflow: the read is limited to 4 << 20 bytes, which fits an int.
  const int size = static_cast<int>(bytes->size());
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(bytes->data(), size, &w, &h, &channels)) return {};
  if (w <= 0 || h <= 0 || w > BADGE_SIDE_MAX || h > BADGE_SIDE_MAX) return {};
  // The final 4 asks for four bytes per pixel whatever the file holds, which the loop below relies
  // on.
  unsigned char* rgba = stbi_load_from_memory(bytes->data(), size, &w, &h, &channels, 4);
  if (!rgba) return {};
  std::vector<u32> pixels;
  // The decoder wrote w and h anew, so the limits are checked again before they size the vector.
  if (w > 0 && h > 0 && w <= BADGE_SIDE_MAX && h <= BADGE_SIDE_MAX) {
    pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      const unsigned char* s = rgba + i * 4;
      // Packs bytes R, G, B into 0x00RRGGBB and drops alpha: 0x10, 0x20, 0x30 become 0x102030.
      pixels[i] = static_cast<u32>(s[0]) << 16 | static_cast<u32>(s[1]) << 8 | s[2];
    }
    *width = w;
    *height = h;
  }
  stbi_image_free(rgba);
  return pixels;
}

// Averages the block of source pixels behind each output pixel. At w = 128, column 1 covers source
// columns 2 and 3; at w = 32, columns 0 and 1 both take source column 0, so small pictures grow by
// repetition. A bad size or too few pixels gives an all-black badge.
std::vector<u32> badge_scale(const std::vector<u32>& pixels, int w, int h) {
  std::vector<u32> out(BADGE_SIZE * BADGE_SIZE, 0);
  if (w <= 0 || h <= 0 || pixels.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) return out;
  for (int oy = 0; oy < BADGE_SIZE; ++oy) {
    // Source rows [y0, y1) and columns [x0, x1) cover this output pixel (at least one each).
    const int y0 = oy * h / BADGE_SIZE, y1 = std::max(y0 + 1, (oy + 1) * h / BADGE_SIZE);
    for (int ox = 0; ox < BADGE_SIZE; ++ox) {
      const int x0 = ox * w / BADGE_SIZE, x1 = std::max(x0 + 1, (ox + 1) * w / BADGE_SIZE);
      u64 r = 0, g = 0, b = 0;
      for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
          const u32 p = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
          r += p >> 16 & 0xFF;
          g += p >> 8 & 0xFF;
          b += p & 0xFF;
        }
      }
      // At least 1, since y1 > y0 and x1 > x0, so the divisions below are defined.
      const u64 n = static_cast<u64>(y1 - y0) * static_cast<u64>(x1 - x0);
      out[static_cast<std::size_t>(oy * BADGE_SIZE + ox)] =
          static_cast<u32>((r / n) << 16 | (g / n) << 8 | (b / n));
    }
  }
  return out;
}

void draw_toast_card(const canvas& c, int x, int y, const toast& t, const std::vector<u32>& badge) {
  fill_rect(c, x, y, x + TOAST_WIDTH, y + TOAST_HEIGHT, CARD_FILL);
  // Two nested one-pixel frames make a gold border two pixels thick.
  frame_rect(c, x + 1, y + 1, x + 440, y + 116, GOLD);
  frame_rect(c, x + 2, y + 2, x + 439, y + 115, GOLD);
  frame_rect(c, x + 5, y + 5, x + 436, y + 112, INNER_FRAME);
  const int bx = x + 20, by = y + 26;
  if (badge.size() == static_cast<std::size_t>(BADGE_SIZE * BADGE_SIZE)) {
    for (int row = 0; row < BADGE_SIZE; ++row) {
      const int py = by + row;
      // These pixels are written directly, not through fill_rect, so rows and columns are clipped
      // here while the card slides past the edge.
      if (py < 0 || py >= c.height) continue;
      for (int col = 0; col < BADGE_SIZE; ++col) {
        const int px = bx + col;
        if (px >= 0 && px < c.width) c.pixels[static_cast<long>(py) * c.pitch + px] = badge[static_cast<std::size_t>(row * BADGE_SIZE + col)];
      }
    }
  } else {
    // The placeholder: a gold diamond with corners (52, 32), (78, 58), (52, 84), (26, 58).
    for (int dy = -26; dy <= 26; ++dy) {
      // The row widens towards the middle: dy = -26 gives half = 0 and one pixel, dy = 0 gives
      // half = 26 and 53 pixels.
      const int half = 26 - std::abs(dy);
      fill_rect(c, x + 52 - half, y + 58 + dy, x + 52 + half + 1, y + 58 + dy + 1, GOLD);
    }
  }
  frame_rect(c, x + 18, y + 24, x + 86, y + 92, GOLD);
  // Centres the 12-pixel line in a 16-pixel row: (16 - 12) / 2 = 2 puts it at y + 18. The next
  // text sits in a 26-pixel row, at y + 39.
  draw_text(c, x + 102, y + 16 + (16 - TEXT_LINE_HEIGHT) / 2, text_fit(t.title, 322).c_str(), GOLD);
  draw_text(c, x + 102, y + 32 + (26 - TEXT_LINE_HEIGHT) / 2, text_fit(t.text, 322).c_str(), TEXT_MAIN);
  // A height of 49 holds 49 / 12 = 4 lines of description.
  draw_text_wrapped(c, x + 102, y + 59, 322, 49, t.description, TEXT_DESCRIPTION);
}
