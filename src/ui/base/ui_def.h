#pragma once

#include <string_view>

#include "engine/math/vector.h"

namespace vostrel {

/// The layer panels, back to front. Each name is also that of a sorting layer.
enum class UILayerType { Billboard = 1, Inter, Home, Normal, Info, Popup, Tips, Loading, Drag, Debug };

/// Where a registered window is in its life.
enum class UIState { None, Show, Showing, Hiding, HideAnimEnd, Hide, Destroy, Loading, Loaded };

/// What becomes of a hidden window: it joins the stack of hidden windows, stays alive, or is destroyed at once.
enum class UIDestroyType { Normal, Never, AfterClose };

/// Which pointers a window answers: all, none, or those that are not dragging.
enum class UIRaycastMode { All, NotAnswer, NotDragging };

/// Bit numbers of the flag words of the window manager and the widgets.
enum class UIFlag {
  IsInit = 1,
  IsSet,
  IsTempCloseState,
  IsLogout,
  IsRecordColor,
  IsGray,
  IsBlue,
  IsBlueEnableKey,
  IsRecordSize,
};

/// Bit numbers of the flag word that a widget stores with its template.
enum class UISerializeFlag {
  IsFullScreen = 1,
  AutoSetWidth,
  AutoSetHeight,
  IsSetNativeSize,
  IsAutoSetRaycast,
  IsDynamicSet,
  IsScaleToFit,
};

struct UIDef {
  /// The tag of the elements that are added to a window at run time.
  static constexpr std::string_view DynamicUITag = "DynamicUI";
  static constexpr std::string_view UIFxPath = "UI/UIFx";

  /// Milliseconds.
  static constexpr int DoubleClickTime = 300;
  static constexpr int LONG_PRESS_TIME = 600;

  /// Turns an alpha of 0..255 into 0..1.
  static constexpr float AlphaBase = 1.0f / 255;

  /// How many hidden windows are kept, and how many on a low-level device.
  static constexpr int MaxStack = 3;
  static constexpr int MinStack = 0;

  static constexpr int MaxSortingOrder = 32767;
  /// The sorting orders that a window takes, and how far above it its effects may lie.
  static constexpr int LayerUnit = 10;
  static constexpr int EffectMaxOrder = 8;

  static constexpr Vector2 UIResolution{750, 1334};
  /// The anchored position of the holders of parked objects.
  static constexpr Vector2 InActivePos{0, 5000};

  /// The object layers of what is shown and of what is parked.
  static int ActiveUILayer();
  static int InactiveUILayer();
};

}  // namespace vostrel
