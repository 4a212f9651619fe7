// The JSON answers of the web services, parsed with a bound on their nesting: the parser itself
// copes with any depth, but walking or printing a value recurses once a level, so an answer
// nested tens of thousands deep would overflow the stack. No service answer comes near the bound.
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace launcher {

inline constexpr int JSON_ANSWER_MAX_DEPTH = 64;

// The parsed answer; throws nlohmann::json::exception for a malformed one and for one whose
// arrays and objects nest deeper than JSON_ANSWER_MAX_DEPTH (checked before parsing).
nlohmann::json parse_answer(std::string_view body);

}  // namespace launcher
