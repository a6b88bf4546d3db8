/*
 * Ties raw images to views by instance id, in one state that all the static methods share. Showing
 * finds or makes the image's view, gives it the row and the image, and then initializes it. Hiding
 * takes the entry out of the map and parks the view, from where a later image can take it. The
 * other operations look the view up as the kind they need and pass the call on.
 */
#include "ui/preview/ui_preview_mgr.h"

#include <map>
#include <utility>
#include <vector>

#include "engine/base/format.h"
#include "engine/base/immortal.h"
#include "engine/scene/scene_object.h"
#include "ui/preview/ui_preview.h"
#include "ui/widgets/ui_raw_image.h"

namespace vostrel {
namespace {

/// Further apart than a view's camera sees.
constexpr float kViewSpacing = 200;

// Both links are weak, so an entry can outlive its image or its view and has to be tested at each
// use.
struct ImageView {
  Weak<UIRawImage> image;
  Weak<UIPreviewBase> view;
};

struct Views {
  // Only grows, so each new view gets a name and a place of its own.
  int viewCount = 0;
  std::vector<Weak<UIPreviewBase>> freeViews;
  /// By the image's instance id.
  std::map<int, ImageView> previews;
};

Views& State() { return Immortal<Views>(); }

template <class T = UIPreview>
T* ViewOf(const UIRawImage& img) {
  const auto found = State().previews.find(img.instanceId());
  // No entry, a destroyed view and a view of another kind all give null.
  return found != State().previews.end() ? dynamic_cast<T*>(found->second.view.get()) : nullptr;
}

void Release(int imageId) {
  // The entry leaves the map before `Hide` runs, and it goes even when its view has been
  // destroyed.
  const auto entry = State().previews.extract(imageId);
  UIPreviewBase* view = entry ? entry.mapped().view.get() : nullptr;
  if (!view) return;
  view->Hide();
  State().freeViews.emplace_back(view);
}

template <class T>
T* CreatePreview() {
  // Comes before the search, so the views of destroyed images can be reused at once.
  UIPreviewMgr::ReleaseOrphans();
  auto& freeViews = State().freeViews;
  std::erase(freeViews, nullptr);
  for (auto& parked : freeViews) {
    if (auto* view = dynamic_cast<T*>(parked.get())) {
      // Closes the gap with the last entry: taking A from [A, B, C] leaves [C, B]. The order of
      // parked views doesn't matter.
      parked = freeViews.back();
      freeViews.pop_back();
      return view;
    }
  }
  const int number = ++State().viewCount;
  SceneObject* object = SceneObject::Create(Format("view_{0}", number));
  // The third view stands at x = 600. A reused view keeps its place and its camera.
  object->transform()->SetPosition({static_cast<float>(number) * kViewSpacing, 0, 0});
  T* view = object->AddComponent<T>();
  view->CreateCamera();
  return view;
}

template <class T>
T* BindView(UIRawImage& img, int previewId) {
  // Asks for either kind, so a view of the other kind isn't replaced while it is still in use.
  // `insert_or_assign` also overwrites an entry whose view has been destroyed.
  if (!ViewOf<UIPreviewBase>(img))
    State().previews.insert_or_assign(img.instanceId(), ImageView{&img, CreatePreview<T>()});
  T* view = ViewOf<T>(img);
  if (!view) return nullptr;
  view->SetPreviewId(previewId);
  view->SetRenderTarget(&img);
  return view;
}

}  // namespace

// Called again for the same image, it keeps the view and starts it over with the new row and hero.
UIPreview* UIPreviewMgr::ShowHero(UIRawImage& img, int previewId, int heroId) {
  auto* view = BindView<UIPreview>(img, previewId);
  if (!view) return nullptr;
  view->heroCfgId = heroId;
  view->Initialized();
  return view;
}

UIGroupPreview* UIPreviewMgr::BeginShowGroup(UIRawImage& img, int previewId) {
  auto* view = BindView<UIGroupPreview>(img, previewId);
  // Only readies the view; the caller adds the heroes through the returned pointer.
  if (view) view->Initialized();
  return view;
}

void UIPreviewMgr::HideHero(const UIRawImage& img) { Release(img.instanceId()); }

void UIPreviewMgr::ReleaseOrphans() {
  // The ids are collected first, because `Release` removes entries and would invalidate the
  // iteration.
  std::vector<int> orphans;
  for (const auto& [imageId, entry] : State().previews) {
    if (!entry.image) orphans.push_back(imageId);
  }
  for (const int imageId : orphans) Release(imageId);
}

void UIPreviewMgr::RotateModel(const UIRawImage& img, float y, float angle) {
  // Without a template argument `ViewOf` looks for the view of one hero; the group operations name
  // their type.
  if (auto* view = ViewOf(img)) view->SetRotateY(y, angle);
}

void UIPreviewMgr::SwitchPreviewId(const UIRawImage& img, int previewId) {
  if (auto* view = ViewOf(img)) view->SwitchPreviewId(previewId);
}

void UIPreviewMgr::SwitchAppearance(const UIRawImage& img, int appearanceId) {
  if (auto* view = ViewOf(img)) view->SetAppearanceId(appearanceId);
}

void UIPreviewMgr::RemoveAppearance(const UIRawImage& img, int appearanceId, bool isSetDef) {
  if (auto* view = ViewOf(img)) view->RemoveAppearance(appearanceId, isSetDef);
}

void UIPreviewMgr::PlayAnim(const UIRawImage& img, std::string_view aniName, Action callBack) {
  if (auto* view = ViewOf(img)) view->PlayAnim(aniName, std::move(callBack));
}

void UIPreviewMgr::SetEntityAnim(const UIRawImage& img, std::string_view aniName, bool isLoop) {
  if (auto* view = ViewOf(img)) view->SetEntityAnim(aniName, isLoop);
}

void UIPreviewMgr::PlaySkillAnim(const UIRawImage& img, std::string_view skillName) {
  if (auto* view = ViewOf(img)) view->PlaySkillAnim(skillName);
}

void UIPreviewMgr::PlayFx(const UIRawImage& img, int fxId, std::string_view hangNode) {
  if (auto* view = ViewOf(img)) view->PlayFx(fxId, hangNode);
}

void UIPreviewMgr::SwitchGroupAppearance(const UIRawImage& img, int posIndex, int appearanceId) {
  if (auto* view = ViewOf<UIGroupPreview>(img)) view->SetHeroAppearanceId(posIndex, appearanceId);
}

void UIPreviewMgr::RemoveGroupAppearance(const UIRawImage& img, int posIndex, int appearanceId) {
  if (auto* view = ViewOf<UIGroupPreview>(img)) view->RemoveHeroAppearance(posIndex, appearanceId);
}

void UIPreviewMgr::RemoveGroupHero(const UIRawImage& img, int posIndex) {
  if (auto* view = ViewOf<UIGroupPreview>(img)) view->RemoveGroupHero(posIndex);
}

}  // namespace vostrel
