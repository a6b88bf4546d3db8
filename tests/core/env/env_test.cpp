#include "core/env/env.h"

#include <optional>

#include <gmock/gmock.h>

#include "engine/base/json.h"

namespace vostrel {
namespace {

using namespace std::string_literals;

TEST(Env, ReadsSettingsThatEndWhereTheirValueEnds) {
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {R"({"TextFileRTRD": "d"})", "d"},
      {" \t\r\n{\"TextFileRTRD\": \"d\"} \t\r\n", "d"},
      {"{\"TextFileRTRD\": \"d\"}\0"s, std::nullopt},
      {"{\"TextFileRTRD\": \"d\"}\0{\"TextFileRTRD\": \"e\"}"s, std::nullopt},
      {"{\"TextFileRTRD\": \"d\"} x", std::nullopt},
  };
  for (const auto& [text, folder] : cases) {
    if (folder) {
      EXPECT_EQ(Env::Parse(text)->TextFileRTRD, *folder) << text;
    } else {
      EXPECT_THAT([&] { Env::Parse(text); }, testing::ThrowsMessage<DataError>("not valid JSON")) << text;
    }
  }
}

}  // namespace
}  // namespace vostrel
