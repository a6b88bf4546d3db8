#pragma once

namespace vostrel {

/// The events that native code and the scripts share; the scripts keep the same numbers in a table of their own and
/// use other numbers freely. A comment gives the arguments of an event that native code raises or handles with any.
struct EventId {
  // Application state
  static constexpr int CS_InitStateChange = 1;  // GameInitState
  static constexpr int CS_ResUpdateState = 2;
  static constexpr int CS_CameraCullingMaskChanged = 3;

  // Entities
  static constexpr int CS_CreateEntity = 51;
  static constexpr int CS_EntityCreated = 52;
  static constexpr int CS_BtleActorUnLoad = 53;
  static constexpr int CS_UnLoadEntity = 54;
  static constexpr int CS_CreateAvatarReq = 55;
  static constexpr int CS_RemoveAvatarReq = 56;
  static constexpr int CS_OnActorLoaded = 57;
  static constexpr int CS_OnActorPreUnLoad = 58;
  static constexpr int CS_UnLoadEntities = 59;
  static constexpr int CS_OnEntityLoadComplete = 60;
  static constexpr int CS_SetAvatarCreateData = 61;  // CObj*

  // Combat results
  static constexpr int CS_OnHit = 101;
  static constexpr int CS_OnDmg = 102;
  static constexpr int CS_OnDisappear = 103;
  static constexpr int CS_OnDodge = 104;
  static constexpr int CS_OnCure = 105;
  static constexpr int CS_OnDamage = 106;

  // Network
  static constexpr int CS_NET_DATA = 5001;  // int tag, EventBytes message
  static constexpr int CS_NET_CONNECTED = 5002;
  static constexpr int CS_NET_CLOSED = 5003;
  static constexpr int CS_NET_CONNECT_ERROR = 5004;
  static constexpr int CS_NET_DISCONNECTED = 5005;

  // Scene switching
  static constexpr int SwitchScene = 5051;          // int sceneId
  static constexpr int CS_BeginSwitchScene = 5055;  // int sceneId
  static constexpr int CS_ShowSceneLoading = 5056;  // int sceneId, int sceneType
  static constexpr int Lua_OnLoadingShowComplete = 5057;
  static constexpr int CS_UnloadSceneAsset = 5058;     // int sceneId
  static constexpr int CS_LoadNewSceneBegin = 5059;    // int sceneId
  static constexpr int CS_LoadSceneAssets = 5060;      // int sceneId
  static constexpr int CS_SceneLoaded = 5062;          // int sceneId
  static constexpr int CS_SwitchSceneComplete = 5063;  // int sceneId
  static constexpr int CS_HideAniPlayDone = 5064;      // std::string_view uiName

  // Windows
  static constexpr int UI_UIOpenAnimEnd = 5101;  // std::string_view uiName
  static constexpr int UI_OnBeginMultiCloseUIs = 5102;
  static constexpr int UI_OnOpenMultiClosedUIs = 5103;
  static constexpr int UI_UIClosed = 5104;
  static constexpr int UI_UIDestroyed = 5105;
  static constexpr int UI_OnBeginLogout = 5106;
  static constexpr int CS_UIInitComplete = 5108;

  // Start-up, logout and launch screen
  static constexpr int CS_OnInitComplete = 5151;
  static constexpr int OnLogoutGame = 5152;  // int type
  static constexpr int CloseGameLoading = 5153;

  // Input and avatar
  static constexpr int CS_JoystickBegin = 5201;   // float angle, in degrees from +y towards +x
  static constexpr int CS_JoystickUpdate = 5202;  // float angle
  static constexpr int CS_JoystickEnd = 5203;
  static constexpr int CS_OnTwoFingetMove = 5204;  // float distance
  static constexpr int CS_OnAvatarDead = 5205;
  static constexpr int Lua_ReviveFailed = 5206;
  static constexpr int Lua_ReviveAvatarReq = 5207;
  static constexpr int CS_OnRevive = 5208;  // int rid, int cfgId
  static constexpr int CS_OnAvatarCreated = 5209;
  static constexpr int CS_Ready2CreateAvatar = 5210;
  static constexpr int CS_OnBillboardAdded = 5211;   // int rid, int cfgId, int billboardId
  static constexpr int CS_OnDead = 5212;             // int rid, int entityType, int cfgId, int level
  static constexpr int Lua_ActiveEntityAI = 5213;    // int rid
  static constexpr int Lua_DeactiveEntityAI = 5214;  // int rid
  static constexpr int CS_OnChildBuildingCreated = 5215;

  // Application and server time
  static constexpr int PauseGame = 5301;
  static constexpr int ResumeGame = 5302;
  static constexpr int OnGamePause = 5303;  // bool isPause
  static constexpr int OnAdsReward = 5304;
  static constexpr int OnAdsOpened = 5305;
  static constexpr int OnAdsClosed = 5306;
  static constexpr int QuitGame = 5307;
  static constexpr int OnLaunchUIClosed = 5308;
  static constexpr int CS_OnSyncServerTime = 5309;  // double serverSecond (whole), int timeZone
  static constexpr int CS_HeartbeatTimeout = 5310;

  // Instances
  static constexpr int CS_InstanceStart = 5351;
  static constexpr int CS_OnInstanceEnd = 5352;
  static constexpr int ExitInstanceReq = 5353;
  static constexpr int OnExitedInstance = 5354;
  static constexpr int EnterInstanceReq = 5355;
  static constexpr int EndInstanceReq = 5356;
};

}  // namespace vostrel
