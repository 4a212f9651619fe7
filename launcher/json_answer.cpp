/*
 * Scans the raw body once for bracket depth, skipping brackets inside strings, and hands it to the
 * parser only if the bound holds.
 */
#include "launcher/json_answer.h"

#include <string>

namespace launcher {

nlohmann::json parse_answer(std::string_view body) {
  int depth = 0;
  bool in_string = false, escaped = false;
  for (const char c : body) {
    if (in_string) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > JSON_ANSWER_MAX_DEPTH) {
        throw nlohmann::json::out_of_range::create(
            406, "the answer nests deeper than " + std::to_string(JSON_ANSWER_MAX_DEPTH) + " levels",
            static_cast<const nlohmann::json*>(nullptr));
      }
    } else if (c == ']' || c == '}') {
      // Closers are not matched by kind and may take depth below zero; the parser rejects such
      // text itself.
      --depth;
    }
  }
  return nlohmann::json::parse(body);
}

}  // namespace launcher
