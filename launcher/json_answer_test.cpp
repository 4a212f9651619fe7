#include "launcher/json_answer.h"

#include <gtest/gtest.h>

#include <string>

namespace launcher {
namespace {

std::string nested(int levels, const char* inner = "1") {
  return std::string(levels, '[') + inner + std::string(levels, ']');
}

TEST(JsonAnswer, NestingPastTheBoundIsRefusedBeforeParsing) {
  EXPECT_EQ(parse_answer(nested(JSON_ANSWER_MAX_DEPTH)).dump().size(), 2u * JSON_ANSWER_MAX_DEPTH + 1);
  for (const std::string& deep : {nested(JSON_ANSWER_MAX_DEPTH + 1), nested(80000),
                                  std::string(80000, '{')}) {
    try {
      parse_answer(deep);
      ADD_FAILURE() << "accepted " << deep.size() << " bytes";
    } catch (const nlohmann::json::out_of_range& e) {
      EXPECT_NE(std::string(e.what()).find("nests deeper than 64 levels"), std::string::npos) << e.what();
    }
  }
  // Nesting after a string, one with an escaped quote among them, still counts.
  EXPECT_THROW(parse_answer("[\"a\\\"b\", " + nested(JSON_ANSWER_MAX_DEPTH) + "]"), nlohmann::json::out_of_range);
  EXPECT_NO_THROW(parse_answer("[\"a\\\"b\", " + nested(JSON_ANSWER_MAX_DEPTH - 1) + "]"));
  // Brackets inside strings, escaped quotes included, are text, not nesting.
  const std::string in_text = "{\"a\":\"" + std::string(100, '[') + "\\\"" + std::string(100, '{') + "\"}";
  EXPECT_EQ(parse_answer(in_text)["a"].get<std::string>().size(), 201u);
  // Siblings do not add up: many arrays side by side at one level are fine.
  std::string wide = "[";
  for (int i = 0; i < 1000; ++i) wide += (i ? ",[[1]]" : "[[1]]");
  EXPECT_EQ(parse_answer(wide + "]").size(), 1000u);
  EXPECT_THROW(parse_answer("{\"a\":"), nlohmann::json::parse_error);
}

}  // namespace
}  // namespace launcher
