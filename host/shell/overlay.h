// The OpenGL present's overlay image: the status line, the notices under it, the showing toast
// and the window's panels (menu, About box, dialogs) composed on one RGBA canvas with per-region
// alpha, which the render thread blends over the frame. Pure composition; the window thread
// gathers the inputs and hands the image over.
#pragma once

#include <vector>

#include "host/core/types.h"
#include "host/shell/notices.h"
#include "host/shell/text_draw.h"
#include "host/shell/toasts.h"

constexpr int NOTICE_X = 6;
constexpr int NOTICE_ROW = 22;
constexpr int NOTICE_WIDTH = 520;
constexpr int NOTICE_AREA_WIDTH = 526;
constexpr int TOAST_AREA_HEIGHT = 140;

struct overlay_input {
  const char* status;  // null or empty: no status line
  const notice* notices;
  int notice_count;
  const toast_view* toast;  // null: none showing
  int client_width;         // the canvas spans it while a toast shows
  // Rows at the top that the notices stay below: a status line drawn by someone else (the
  // software frame's) with `status` null, so no notice covers it.
  int status_drawn_height;
  // Panels shown (the menu or its bar, the About box, dialogs): the canvas covers (at least) the
  // client area and `draw_panels` paints them over everything else, opaque wherever it drew (a
  // panel has no black pixel), as the software frame draws them over the blended rows.
  bool panels;
  int client_height;
  void (*draw_panels)(const canvas& c);
};

// Composes into `image` (0xAABBGGRR words, width x height): false, and the image empty, when
// there is nothing to show.
bool overlay_compose(const overlay_input& in, std::vector<u32>& image, int* width, int* height);

// One notice row at (x, y): a dark box, the sender's label unless it is a system line, the text.
void draw_notice(const canvas& c, int x, int y, const notice& n);
// Blends a composed image (0xAABBGGRR, w x h) over the top-left of a 0x00RRGGBB canvas.
void overlay_blend(const canvas& dst, const u32* image, int w, int h);
