// Overlay composition; see overlay.h.
#include "host/shell/overlay.h"

#include <algorithm>
#include <string>

namespace {

// Builds the overlay in two passes and blends such an image over a software canvas.
// overlay_compose sizes the canvas from what is showing, draws status, toast and notices as
// 0x00RRGGBB and lets the panels paint a separate layer. Its second pass gives each pixel an
// alpha, from its region or from whether anything was drawn there, and swaps red and blue. Zero
// colour means undrawn, so both buffers must start cleared.
constexpr u32 STATUS_GREEN = 0x50FF50;
constexpr u32 NOTICE_FILL = 0x140E0B;
constexpr u32 LABEL_CHAT = 0xECC268;
constexpr u32 LABEL_OWN = 0x96E178;
constexpr u32 TEXT_SYSTEM = 0xCDC0A8;
constexpr u32 TEXT_LINE = 0xFCF6ED;
constexpr u32 ALPHA_NOTICE = 216, ALPHA_TOAST = 242, ALPHA_DRAWN = 255, ALPHA_STATUS_BOX = 192;

}  // namespace

void draw_notice(const canvas& c, int x, int y, const notice& n) {
  fill_rect(c, x, y, x + NOTICE_WIDTH, y + NOTICE_ROW, NOTICE_FILL);
  const int ty = y + (NOTICE_ROW - TEXT_LINE_HEIGHT) / 2;
  int text_x = x + 8;
  if (n.kind != NOTICE_SYSTEM) {
    const std::string label = text_fit((std::string(n.title) + ":").c_str(), 252);
    draw_text(c, x + 8, ty, label.c_str(), n.kind == NOTICE_CHAT ? LABEL_CHAT : LABEL_OWN);
    // A label may be 252 wide, which would put the text at x + 274; the cap holds it at x + 266,
    // still 6 past the label's end.
    text_x = std::min(x + 8 + text_width(label.c_str()) + 14, x + 266);
  }
  // The text ends by x + 514, 6 pixels inside the row: 506 wide for a system line, 248 beside the
  // longest label.
  const std::string text = text_fit(n.text, x + 514 - text_x);
  draw_text(c, text_x, ty, text.c_str(), n.kind == NOTICE_SYSTEM ? TEXT_SYSTEM : TEXT_LINE);
}

bool overlay_compose(const overlay_input& in, std::vector<u32>& image, int* width, int* height) {
  const bool has_status = in.status && in.status[0];
  image.clear();
  *width = *height = 0;
  if (!has_status && in.notice_count == 0 && !in.toast && !in.panels) return false;
  const int sw = has_status ? text_width(in.status) + 8 : 0, sh = has_status ? TEXT_LINE_HEIGHT + 4 : 0;
  int w = sw, h = sh;
  if (in.toast) {
    w = std::max(w, in.client_width);
    h = std::max(h, TOAST_AREA_HEIGHT);
  }
  // With no notices, top and bottom are equal, so the alpha pass finds no notice row.
  const int notice_top = std::max(sh, in.status_drawn_height) + 6;
  const int notice_bottom = notice_top + NOTICE_ROW * in.notice_count;
  if (in.notice_count > 0) {
    w = std::max(w, NOTICE_AREA_WIDTH);
    h = std::max(h, notice_bottom);
  }
  if (in.panels) {
    w = std::max(w, in.client_width);
    h = std::max(h, in.client_height);
  }
  // A toast or panels with a zero client size can still leave one side at 0.
  if (w < 1 || h < 1) return false;
  image.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
  const canvas c{image.data(), w, w, h};
  if (has_status) draw_text(c, 4, 2, in.status, STATUS_GREEN);
  int toast_x = 0;
  if (in.toast) {
    // Enters from the right edge and rests 20 pixels from it.
    toast_x = w - 460 + static_cast<int>(470.0 * (1.0 - in.toast->eased));
    draw_toast_card(c, toast_x, TOAST_Y, in.toast->card, in.toast->badge);
  }
  // Drawn after the toast, so notices win where they overlap; the alpha pass tests them in the
  // same order.
  for (int i = 0; i < in.notice_count; ++i) draw_notice(c, NOTICE_X, notice_top + NOTICE_ROW * i, in.notices[i]);
  // The panels on a layer of their own, laid over once the rows below have their alpha.
  static thread_local std::vector<u32> s_panels;
  const bool panels = in.panels && in.draw_panels;
  if (panels) {
    s_panels.assign(image.size(), 0);
    in.draw_panels(canvas{s_panels.data(), w, w, h});
  }
  // Eased 0 puts the card at w + 10, so x0 exceeds x1 and no column matches.
  const int toast_x0 = std::max(toast_x, 0), toast_x1 = std::min(toast_x + TOAST_WIDTH, w);
  for (int y = 0; y < h; ++y) {
    const bool notice_row = y >= notice_top && y < notice_bottom;
    const bool toast_row = in.toast && y >= TOAST_Y && y < TOAST_Y + TOAST_HEIGHT;
    u32* row = image.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
    const u32* panel_row = panels ? s_panels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) : nullptr;
    for (int x = 0; x < w; ++x) {
      u32 p = row[x];
      u32 alpha = 0;
      // A black panel pixel counts as undrawn and falls through to whatever lies beneath.
      if (panel_row && (panel_row[x] & 0xFFFFFF)) {
        p = panel_row[x];
        alpha = ALPHA_DRAWN;
      } else if (notice_row && x >= NOTICE_X && x < NOTICE_X + NOTICE_WIDTH) {
        alpha = ALPHA_NOTICE;
      } else if (toast_row && x >= toast_x0 && x < toast_x1) {
        alpha = ALPHA_TOAST;
      } else if (p & 0xFFFFFF) {
        alpha = ALPHA_DRAWN;
      } else if (x < sw && y < sh) {
        alpha = ALPHA_STATUS_BOX;
      }
      // 0x00RRGGBB to the renderer's 0xAABBGGRR.
      row[x] = alpha << 24 | (p & 0xFF) << 16 | (p & 0xFF00) | (p >> 16 & 0xFF);
    }
  }
  *width = w;
  *height = h;
  return true;
}

void overlay_blend(const canvas& dst, const u32* image, int w, int h) {
  // Only the copied area is clipped; source rows still advance by the full w.
  const int rows = std::min(h, dst.height), cols = std::min(w, dst.width);
  for (int y = 0; y < rows; ++y) {
    const u32* src = image + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
    u32* out = dst.pixels + static_cast<long>(y) * dst.pitch;
    for (int x = 0; x < cols; ++x) {
      const u32 s = src[x], a = s >> 24;
      if (a == 0) continue;
      const u32 d = out[x];
      const u32 sr = s & 0xFF, sg = s >> 8 & 0xFF, sb = s >> 16 & 0xFF;
      // Adding 127 rounds to nearest: black at alpha 192 over 100 gives (100 * 63 + 127) / 255 =
      // 25.
      const u32 r = (sr * a + (d >> 16 & 0xFF) * (255 - a) + 127) / 255;
      const u32 g = (sg * a + (d >> 8 & 0xFF) * (255 - a) + 127) / 255;
      const u32 b = (sb * a + (d & 0xFF) * (255 - a) + 127) / 255;
      out[x] = r << 16 | g << 8 | b;
    }
  }
}
