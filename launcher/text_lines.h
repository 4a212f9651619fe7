// Line splitting shared by the launcher's text files (launcher.ini, input.ini, the cheats file).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace launcher {

// Splits at each line feed and drops one carriage return at the end of each line. A last line
// without a line feed counts; a final line feed adds no empty line; "" gives no lines.
std::vector<std::string> split_lines(std::string_view text);

}  // namespace launcher
