/*
 * Checks that Env accepts exactly one JSON value as its settings and reports why it could not read
 * them. Parse gets its text directly, while Require reads the asset from the folders that
 * TestStorage sets up.
 */
#include "core/env/env.h"

#include <filesystem>
#include <optional>

#include <gmock/gmock.h>

#include "engine/base/json.h"
#include "support/log_capture.h"
#include "support/storage.h"

namespace vostrel {
namespace {

using namespace std::string_literals;

TEST(Env, ReadsSettingsThatEndWhereTheirValueEnds) {
  // No value means the text must be refused. Blanks around the object are fine, a NUL or "x" after
  // it is not. The s suffix keeps what follows the NUL in the string.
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

TEST(Env, WhatCannotGoOnWithoutTheSettingsIsToldWhyTheyCannotBeRead) {
  TestStorage storage(R"({"TextFileRTRD": "d")");
  LogCapture log;
  using testing::ThrowsMessage;
  EXPECT_THAT([] { Env::Require(); },
              ThrowsMessage<std::runtime_error>("Env asset is not found! Internal/Env/env: not valid JSON"));
  EXPECT_THAT(log.errors(), testing::ElementsAre("Internal/Env/env: not valid JSON", "Env asset is not found!"));

  // With the file gone there is no parse error to add, so the message is the bare sentence.
  std::filesystem::remove(storage.package / "builtin/Internal/Env/env.json");
  EXPECT_THAT([] { Env::Require(); }, ThrowsMessage<std::runtime_error>("Env asset is not found!"));
}

}  // namespace
}  // namespace vostrel
