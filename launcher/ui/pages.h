// The page functions the shell draws in its content area, by `current_page` (the sidebar's order).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace launcher {

void draw_play_page(float width, float height);
void draw_mods_page(float width, float height);
void draw_achievements_page(float width, float height);
void draw_keyboard_page(float width, float height);
void draw_controller_page(float width, float height);
void draw_advanced_page(float width, float height);
void draw_log_page(float width, float height);
void draw_about_page(float width, float height);

// The Log page's line starts over the run-log text: each call scans only the bytes added since
// the last one, and starts over when the text was reset (`resets` changed) or got shorter.
struct LogLineIndex {
  std::vector<std::uint32_t> starts;
  std::size_t scanned = 0;
  std::uint32_t resets = 0;
};
void update_line_index(LogLineIndex& index, const std::string& text, std::uint32_t resets);

// Calls the page function of `page`; a value outside 0..7 draws the Log page.
void draw_page(int page, float width, float height);

}  // namespace launcher
