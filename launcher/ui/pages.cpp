// The shell's page table, and the pages whose content is still being built: they draw their
// frame and header so the sidebar's every entry leads somewhere.
#include "launcher/ui/pages.h"

#include "launcher/ui/widgets.h"

namespace launcher {

namespace {

void pending_page(const char* id, const char* title, float width) {
  begin_page_frame(id, width);
  page_header(title, nullptr);
  hint_text("%s", "This page is not available in this build yet.");
  end_page_frame();
}

}  // namespace

void draw_achievements_page(float width, float) { pending_page("achievements", "Achievements", width); }

void draw_page(int page, float width, float height) {
  switch (page) {
    case 0: draw_play_page(width, height); break;
    case 1: draw_mods_page(width, height); break;
    case 2: draw_achievements_page(width, height); break;
    case 3: draw_keyboard_page(width, height); break;
    case 4: draw_controller_page(width, height); break;
    case 5: draw_advanced_page(width, height); break;
    case 7: draw_about_page(width, height); break;
    default: draw_log_page(width, height); break;
  }
}

}  // namespace launcher
