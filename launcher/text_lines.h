// Line splitting shared by the launcher's text files (launcher.ini, input.ini, the cheats file),
// and counts in words.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace launcher {

// Splits at each line feed and drops one carriage return at the end of each line. A last line
// without a line feed counts; a final line feed adds no empty line; "" gives no lines.
std::vector<std::string> split_lines(std::string_view text);

// The count in decimal and the words for that number: "1 system font", "2 system fonts".
std::string counted(long long count, std::string_view one, std::string_view many);

}  // namespace launcher
