/*
 * Checks that atlas lookups follow the public sprite list as it stands at the moment of the call,
 * and how names are matched.
 */
#include "engine/assets/atlas.h"

#include <gtest/gtest.h>

namespace vostrel {
namespace {

TEST(Atlas, LookupsFollowChangesOfTheList) {
  TPAtlas atlas;
  atlas.spriteList = {{"a"}, {"b"}, {"a"}};
  // Of two equal names the later one wins; once it is popped, index 0 answers.
  EXPECT_EQ(atlas.GetSpriteData("a"), &atlas.spriteList[2]);
  EXPECT_FALSE(atlas.GetSpriteData("A"));

  // The map now has as many entries as the list, one of them out of range.
  atlas.spriteList.pop_back();
  EXPECT_EQ(atlas.GetSpriteData("a"), &atlas.spriteList[0]);
  atlas.spriteList[1].name = "renamed";
  EXPECT_EQ(atlas.GetSpriteData("renamed"), &atlas.spriteList[1]);
  EXPECT_FALSE(atlas.GetSpriteData("b"));
  atlas.spriteList.push_back({""});
  EXPECT_FALSE(atlas.GetSpriteData(""));
}

TEST(Atlas, ListsTheExactNameOrThoseWithEveryWord) {
  TPAtlas atlas;
  atlas.spriteList = {{"icon_big"}, {""}, {"icon"}, {"Frame"}};
  using Names = std::vector<std::string>;
  // A whole name that matches regardless of case stands alone, so ICON leaves out icon_big;
  // otherwise each word must occur somewhere in the name.
  const std::pair<const char*, Names> cases[] = {
      {"", {"icon_big", "icon", "Frame"}}, {"  ", {"icon_big", "icon", "Frame"}}, {"ICON", {"icon"}},
      {"big  Icon", {"icon_big"}},         {"ico", {"icon_big", "icon"}},         {"icon frame", {}},
  };
  for (const auto& [match, names] : cases) EXPECT_EQ(atlas.GetListOfSprites(match), names) << match;
}

TEST(Atlas, SourceSizeHoldsTwelveBitsASide) {
  // 4095 fills the low twelve bits and the 2 sits just above them.
  EXPECT_EQ((TPSpriteData{.sourceSize = 4095 + 4096 * 2}.GetSpriteSize()), (Vector2{4095, 2}));
}

}  // namespace
}  // namespace vostrel
