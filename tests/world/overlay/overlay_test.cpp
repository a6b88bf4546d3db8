/*
 * Plays health bars and damage, cure and dodge pop-ups over entities in a test world, then checks
 * pixels, parents, alpha and object identity after a set time. The fixture fills the table rows,
 * starts UIMgr and places the camera; a test then requests its templates and adds entities, in
 * that order. Finished elements move to UIMgr::uiPool(), and several tests keep a pointer or
 * reference across that move to see the same element return with its state reset.
 */
#include <gmock/gmock.h>

#include "app/services/camera_mgr.h"
#include "config/tables/window_tables.h"
#include "engine/canvas/masks.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/picture.h"
#include "support/table_rows.h"
#include "support/test_bundles.h"
#include "support/test_world.h"
#include "ui/widgets/ui_image.h"
#include "ui/widgets/ui_sprite_numbers.h"
#include "ui/windows/ui_mgr.h"
#include "world/overlay/combat_numbers.h"
#include "world/overlay/entity_ui_cache_mgr.h"
#include "world/overlay/entity_ui_mgr.h"
#include "world/overlay/health_bars.h"

namespace vostrel {
namespace {

constexpr Color32 kGreen{0, 255, 0};
constexpr Color32 kRed{255, 0, 0};

std::string BarTemplate(const std::string& type, const std::string& color) {
  return R"({"name": "Bar", "rect": {}, "components": [{"type": ")" + type + R"(", "HealthBar": "Fill"}],
      "children": [{"name": "Fill", "rect": {"sizeDelta": [100, 10]}, "components": [{"type": "UIImage",
        "sprite": {"ref": "white#sprite"}, "imageType": "Filled", "fillMethod": "Horizontal", "color": ")" +
         color + R"("}]}]})";
}

// The argument goes in right after the type key without added quotes, so it must bring its own and
// may append further fields, such as crit and block. The digit image starts as d7, so reading d2
// later proves that an amount was written.
std::string DigitsTemplate(const std::string& typeAndMarkers) {
  return R"({"active": false, "rect": {"anchoredPosition": [0, 100]},
      "components": [{"root": "Root", "spriteNums": "Root", "type": )" +
         typeAndMarkers + R"(}],
      "children": [{"name": "Crit"}, {"name": "Block"}, {"name": "Root", "rect": {},
        "components": [{"type": "UISpriteNumbers", "tmpImg": "Digit", "prefix": "d"}],
        "children": [{"name": "Digit", "rect": {},
          "components": [{"type": "UIImage", "atlasName": "Digits", "spriteName": "d7"}]}]}]})";
}

class Overlays : public testing::Test {
 protected:
  Overlays() {
    SetRows<UICfgMgr>(world.package, {{"HealthBarUI", "Overlays"},
                                      {"MonsterHealthBarUI", "Overlays"},
                                      {"Damage", "Overlays"},
                                      {"Cure", "Overlays"},
                                      {"Dodge", "Overlays"}});
    SetRows<UIFxCfgMgr>(world.package, {});
    UIMgr::InitRoot();
    UIMgr::Init();
    CameraMgr::SetCamaraPos(0, 0, -20);
  }

  static void LoadTemplates() {
    EntityUICacheMgr::Init();
    EntityUICacheMgr::_CacheUI(EntityUIType::DmgUI, "Damage");
    EntityUICacheMgr::_CacheUI(EntityUIType::CureUI, "Cure");
    EntityUICacheMgr::_CacheUI(EntityUIType::DodgeUI, "Dodge");
    RunFrames(5);
  }

  // Relies on a new element being the last child, so call it right after the Show call. Nothing is
  // checked before the dereference: that child must carry a T.
  template <class T>
  static T& Newest(const EntityUIMgr& ui) {
    return *ui.rootUI()->children().back()->object()->GetComponent<T>();
  }

  // This initializer runs before the constructor body, so the bundles exist when UIMgr starts.
  // Only the digits 2 and 7 have pictures, hence amounts such as 27, 7 and 2 in the tests.
  TestWorld world{{
      {"Overlays.bundle/white.png", SolidPng(4, 4)},
      {"Overlays.bundle/HealthBarUI.json", BarTemplate("EntityUIHealthBar", "#00FF00")},
      {"Overlays.bundle/MonsterHealthBarUI.json", BarTemplate("MonsterHealthBar", "#FF0000")},
      {"Overlays.bundle/Damage.json", DigitsTemplate(R"("EntityDamageUI", "crit": "Crit", "block": "Block")")},
      {"Overlays.bundle/Cure.json", DigitsTemplate(R"("EntityCureUI")")},
      {"Overlays.bundle/Dodge.json", R"({"rect": {}, "components": [{"type": "EntityDodgeUI", "miss": "Miss"}],
          "children": [{"name": "Miss", "rect": {}, "components": [{"type": "Image", "color": "#0000FF80"}]}]})"},
      {"UI/UIAtlas.bundle/Digits.atlas/d7.png", SolidPng(8, 8)},
      {"UI/UIAtlas.bundle/Digits.atlas/d2.png", SolidPng(8, 8)},
  }};
};

TEST_F(Overlays, ABarIsDrawnOverTheHeadAndEmptiesWithTheHitPoints) {
  LoadTemplates();
  Entity& hero = world.AddHero();
  world.AddMonster({2, -3, 0});
  hero.actor()->SetPosition({-1, 1, 0});
  hero.dbase().SetHp(25);
  RunFrames(2);
  const Picture picture = Picture::OfScreen();
  const Vector3 head = CameraMgr::WorldToScreenPoint({-1, 3, 0});
  const auto beside = [&](int x) { return picture.at(RoundToInt(head.x) + x, RoundToInt(head.y)); };
  // The bar is 100 by 10 pixels and centred two units above the actor. At 25 hit points its left
  // quarter, from -50 to -25, is green, so both probes lie just inside the ends and about 250
  // pixels count, against 1000 for the monster's full red bar.
  EXPECT_THAT(beside(-48), IsColor(kGreen));
  EXPECT_THAT(beside(-27), IsColor(kGreen));
  EXPECT_NEAR(picture.Count(kGreen), 250, 40);
  EXPECT_NEAR(picture.Count(kRed), 1000, 120);

  const Vector2 place = hero.uiMgr()->rootUI()->anchoredPosition();
  CameraMgr::SetMainCamEnable(false);
  hero.actor()->SetPosition({});
  RunFrames();
  EXPECT_EQ(hero.uiMgr()->rootUI()->anchoredPosition(), place);

  // A maximum of zero must give an empty bar, not the result of a division by zero.
  hero.dbase().SetMaxHp(0);
  hero.dbase().SetHp(1);
  EXPECT_EQ(hero.uiMgr()->healthBar()->HealthBar->fillAmount(), 0);
}

TEST_F(Overlays, ABarLeavesAtTheDeathAndServesTheNextOfItsKind) {
  LoadTemplates();
  Entity& first = world.AddMonster();
  const Weak<EntityUIHealthBar> bar = first.uiMgr()->healthBar();
  // Each round ends on a revival, so the empty root below also shows that reviving brings no bar
  // back.
  for (int deaths = 0; deaths < 2; ++deaths) {
    first.dmgInfo().DoKillSelf();
    first.DoRevive();
  }
  EXPECT_EQ(first.uiMgr()->rootUI()->childCount(), 0);
  EXPECT_EQ(bar->transform()->parent(), UIMgr::uiPool());

  EXPECT_NE(world.AddHero().uiMgr()->healthBar(), bar.get());
  Entity& second = world.AddMonster();
  ASSERT_EQ(second.uiMgr()->healthBar(), bar.get());
  // The first owner must have let go of the bar: its hit points drop, yet the bar that now serves
  // the second stays full.
  first.dbase().SetHp(10);
  EXPECT_TRUE(bar->object()->activeInHierarchy());
  EXPECT_EQ(bar->HealthBar->fillAmount(), 1);

  const Weak<RectTransform> root = second.uiMgr()->rootUI();
  world.SwitchScene(TestWorld::kArena);
  EXPECT_FALSE(bar || root);
  EXPECT_TRUE(world.AddMonster().uiMgr()->healthBar());
}

TEST_F(Overlays, AnEntityLivesWithoutWhatIsMissingOrStillLoading) {
  LogCapture log;
  EntityUICacheMgr::Init();
  EntityUICacheMgr::_CacheUI(EntityUIType::DmgUI, "Nothing");
  Entity& hero = world.AddHero();
  // Nothing has no table row, and this test requests no template for Cure. Neither call may show
  // anything, even five frames later, and the exact match on the log allows one error and no more.
  hero.uiMgr()->ShowDamage(0, 7);
  hero.uiMgr()->ShowCure(7);
  RunFrames(5);
  EXPECT_EQ(hero.uiMgr()->rootUI()->childCount(), 0);
  hero.dmgInfo().DoKillSelf();
  EXPECT_THAT(log.errors(), testing::ElementsAre(testing::HasSubstr("UI cfg not found, name = Nothing")));
}

TEST_F(Overlays, ANumberPopsUpStaysThenRisesAndFadesAndIsUsedAgain) {
  LoadTemplates();
  EntityUIMgr& ui = *world.AddHero().uiMgr();
  // Bit 11 marks crit and bit 12 block, as the later call with bit 12 alone shows block without
  // crit.
  ui.ShowDamage(1 << 11 | 1 << 12, 27);
  auto& number = Newest<EntityDamageUI>(ui);
  const AlphaGroup& group = *number.root->object()->GetComponent<AlphaGroup>();
  EXPECT_TRUE(number.crit->activeSelf() && number.block->activeSelf());
  EXPECT_EQ(number.spriteNums->tmpImg->spriteName(), "d2");
  EXPECT_EQ(number.root->localScale(), Vector3::kZero);
  RunSeconds(0.9f);
  EXPECT_EQ(number.root->localScale(), (Vector3{1.5f, 1.5f, 1}));
  EXPECT_EQ(group.alpha(), 1);
  RunSeconds(0.6f);
  EXPECT_NEAR(group.alpha(), 0.5, 0.07);
  EXPECT_NEAR(number.root->anchoredPosition().y, 2.5, 0.35);
  RunSeconds(0.6f);
  EXPECT_EQ(number.transform()->parent(), UIMgr::uiPool());

  // Each round waits 2.1 seconds, long enough for the number to return to the pool, so the same
  // object must come back with crit, alpha and offset reset. Its own place may vary, within 40 of
  // 0 in x and from 100 to 180 in y.
  for (int showings = 0; showings < 10; ++showings) {
    ui.ShowDamage(1 << 12, 7);
    ASSERT_EQ(&Newest<EntityDamageUI>(ui), &number);
    EXPECT_TRUE(!number.crit->activeSelf() && number.block->activeSelf());
    EXPECT_EQ(group.alpha(), 1);
    EXPECT_EQ(number.root->anchoredPosition(), Vector2::kZero);
    EXPECT_NEAR(number.rectTransform()->anchoredPosition().x, 0, 40);
    EXPECT_NEAR(number.rectTransform()->anchoredPosition().y, 140, 40);
    RunSeconds(2.1f);
  }
}

TEST_F(Overlays, ADodgeFadesItsGraphicAndGetsItsColourBack) {
  LoadTemplates();
  EntityUIMgr& ui = *world.AddHero().uiMgr();
  ui.ShowDodge();
  const Graphic& miss = *Newest<EntityDodgeUI>(ui).miss;
  // The template's alpha is 80 in hex, 128 of 255 or about 0.5, so 0.25 is half faded. The second
  // showing must start from 0.5 again.
  RunSeconds(1.5f);
  EXPECT_EQ(miss.transform()->localScale(), (Vector3{2, 2, 1}));
  EXPECT_NEAR(miss.color().a, 0.25, 0.04);
  RunSeconds(0.6f);
  ui.ShowDodge();
  EXPECT_NEAR(miss.color().a, 0.5, 0.01);
}

TEST_F(Overlays, DamageNeedsAnAmountAndRoomAndTheHallShowsNoNumbers) {
  LoadTemplates();
  Entity& hero = world.AddHero();
  EntityUIMgr& ui = *hero.uiMgr();
  ui.ShowDamage(0, 0);
  EXPECT_EQ(ui.rootUI()->childCount(), 1);
  // The single child so far is the health bar, and six requests add only four numbers to it. The
  // limit does not hold back a dodge or a cure, which bring the count to seven.
  for (int i = 0; i < 6; ++i) ui.ShowDamage(0, 7);
  EXPECT_EQ(ui.rootUI()->childCount(), 5);
  ui.ShowDodge();
  ui.ShowCure(2);
  EXPECT_EQ(ui.rootUI()->childCount(), 7);
  const Weak<EntityCureUI> cure = &Newest<EntityCureUI>(ui);
  EXPECT_EQ(cure->spriteNums->tmpImg->spriteName(), "d2");
  RunSeconds(1.2f);

  world.SwitchScene(TestWorld::kHall);
  EXPECT_FALSE(cure);
  EntityUIMgr& inHall = *world.AddHero().uiMgr();
  inHall.ShowDamage(0, 7);
  inHall.ShowCure(7);
  inHall.ShowDodge();
  EXPECT_EQ(inHall.rootUI()->childCount(), 1);
}

}  // namespace
}  // namespace vostrel
