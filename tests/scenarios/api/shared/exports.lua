-- Everything that the client exports, and what sensible arguments look like.
--
-- A line names members and then the forms that they share. ".Name" is static and ":Name" needs an object. A form is
-- "(kinds)" for a call and "= kind" for an assignment; a member without a call is a property. A kind in capitals is a
-- child of the window with that widget, and the others are in values.lua. "!" marks members after which little else
-- works, and "x" those that reach outside the client.
local LIST = [[
[BillboardMgr]
.SetElementActive (billboard billboardPart flag)
.SetElementText (billboard billboardPart text)
.BeginAutoFillMount (billboard billboardPart small small flag f)
.StopAutoFillMount (billboard billboardPart)
.BeginAutoCoundown (billboard billboardPart small format)
.PlayEffect .StopEffect (billboard small)

[CameraMgr]
.AddCullingMask .RemoveCullingMask (layerName)
.SetCamFollowEnable (flag)
.SetCamaraPos (x x) (x x x)
.SetCameraXYPos (rid)
.MoveTo (seconds x x f)

[EntityLoader]
.New .BeginLoad :Begin :Load :SetUnallowedRotate :SetAsSpriteAsset ()
:SetBaseAttrs (entityKind hero small small)
:SetFightingVal (count)
:SetModelId :SetAppearanceId (model)
:SetActionId (small)
:SetPos :SetRotation (x x x) (vector)
:SetPosAndRotation (x x x x x x)
:SetAndCalcPos (small small x x x x x x)
:SetSortingInfo (layerName count)
:SetBindCam (flag)

[EventMgr]
.Notify (event)
.NotifyFromLua (event) (event rid) (event small) (event scene) (event any) (event rid small)
.Register (event f) (event table f)
.UnRegister (event f)
.UnRegisterId ! (event)
.UnRegisterAll ! ()

[LuaFuncInject]
.RegisterFunc (hook f) (hook)

[LuaHelper]
.GetResCodeDesc .GetUniqueRid .GetVersionDesc ()
.UploadRecentLog (text)
.QuitGame x ()
.isDebug = flag
.isEditor .platform .platformName

[LuaLog]
.Dbg .Info .Warn .Err (text)

[LuaOptimizeTimer]
.Init (f)
.nowTime

[MiniMapMgr]
.InitMimiMapUI (window child)
.CloseMiniMapUI ()

[MultiLangMgr]
.GetCurLangType .GetCurrentLang .GetCurrentLangSuffix ()
.DevicesLanguage .LANG_FIELD .SettingFullPath

[NetMgr]
.Start (loopback closedPort count f f)
.HttpReq (closedUrl)
.SetConnectHandlers (f f)
.Disconnect (small)
.Send (text)
.GetLatency .IsConnected ()
.Quit ! ()

[RewardFlyMgr]
.Init ()
.BeginFlyFromUI (small window child window child seconds small f f)
.BeginFlyFromPos (small length length window child seconds small f f)
.BeginFlyFromEntity (small rid x x window child seconds small f)
.PlayEffect (small vector vector seconds small f f)
.StopFlyEffect (small id)

[SaveHelper]
.Set (key text) (key x) (key key text) (key key count)
.GetInt .GetFloat .GetString (key) (key count) (key key count)
.Delete (key) (key key)
.DeleteField (key)
.DeleteAll .SaveAll ()

[SceneMgr]
.SwitchScene (scene)
.IsSwitchingScene .SetCamFitToBackGround .StopCamSlider .GetLoadEntity .StopAllEntitiesAI ()
.LoadSceneBackGround (model)
.BeginCamXYSlider (x x x x x)
.AdjustPosHeight (vector)
.CacheModelAsset (model small)
.SetEntityPos .SetEntityScale (rid x x x)
.SetActorEntityActive (rid flag)
.SwitchEntityModel .SwitchEntityAppearance .RemoveEntityAppearance (rid model)
.PlayAnim (rid clip) (rid clip f)
.MuitlPlayAnims (entityKind actionSet)
.PlayEntityFx .ShowEntityShadow .PlaySceneFxAtEntityPoint (rid effect)
.StopEntityFx (rid id) (rid id milliseconds)
.ActiveEntityAI .DeactiveEntityAI (rid)
.ActiveAIsByEntityType .UnRegisterClick (entityKind)
.AddEntityBoxCollider (rid x x x x x x)
.RegisterClick (entityKind f)

[SdkMgr]
.Init ()
.FacebookLogEvent (key) (key key any) (key table)

[SoundMgr]
.PlaySound (small) (small flag) (small seconds flag)
.StopSound (id)
.SetSoundVolume .SetMusicVolume (share)

[TimeMgr]
.Update ._SendHeartBeatReq ()
.OnLogoutGame (small)
.clientStartup .realClientStartup .serverMillisecond .serverSecond .serverTimeZone .clientUnixUtcDateTime

[UserMgr]
.IsAvatarDead ()

[UIMgr]
.CreateUI (windowName windowName) (windowName windowName flag)
.CreateChildUI (window windowName)
.ShowUI (windowName flag x x)
.HideUI (windowName) (windowName flag)
.DestroyUI .RemoveFromScreen .MoveToScreen (windowName)
.GetRootWidth .GetRootHeight .GetUIRootSize .IsUILastClickScreenLeft ()

[UIHelper]
.FormatStr (format any any)
.StopTween (id)
.OpenUrl x (text)

[UIEventHandler]
.New ._CreateUIEventHandler ()
:eventType = small
:isPress = flag
:fromName :toName :uiName :url = text

[UIEventBase]
:IsRespondClickEvents ()

[UIBase]
:uiName :uiResName :uiClass
:rootPath = text
:onOrderUpdated = f
.OnOrderUpdatedHook (f)
:SetActive (flag)
:IsActive :IsActiveSelf :IsActiveInHierarchy :IsTemporaryHide :BeginDestroy :GetSortingLayer :GetSortingOrder ()
:SetMask :RemoveMask ()
:HasChildUI :DestroyUIElement :SetAsFirstSibling :SetAsLastSibling :CancelDragDrop (child)
:AddNewChildNow (child item addedName) (child windowName addedName)
:HideChilds :ShowChilds :GetRectWidth :GetRectHeight () (child)
:SetParent :SetPositionForTarget :InverseTransformPoint2AnotherUI (child child)
:SetSiblingIndex :GetSibingIndexName (child small)
:RegisterEvent :RemoveEvent (pointerEvent child) (pointerEvent BUTTON) (pointerEvent DRAGGED)
:GetRectSize :GetSizeDelta :GetSizeDeltaX :GetSizeDeltaY :GetAnchoredPosition :GetAnchoredPosition3D (child)
:GetPosition :GetLocalPosition :InverseTransformPoint2UIRoot :InverseTransformCenterPoint2UIRoot (child)
:SetSizeDelta :SetAnchoredPosition (child length length) (child vector)
:AddSizeDelta :ScaleSizeDelta (child x x)
:SetSizeDeltaX :SetSizeDeltaY :SetOffsetTop :SetOffsetBottom :SetLocalPositionX (child length)
:SetWidthWithCurrentAnchors :SetHeightWithCurrentAnchors :SetAnchoredPositionX :SetAnchoredPositionY (child length)
:SetAnchoredPosition3D :SetPosition :SetLocalPosition :AddLocalPosition :SetUIPosByWorld (child x x x) (child vector)
:SetRotation :SetLocalRotation :SetScale :SetLocalScale (child x x x) (child vector)
:GetUIPosByWorld (x x x) (vector)
:GetInverseTransformPointAssignTier (child child x x x) (child child vector)

[UIBehaviour]
:SetMask (count flag flag)
:SetMaskCloseFunc (f)
:SetActive (child flag)
:SetActiveSelfInverse :IsActive :IsActiveSelf :IsActiveInHierarchy :MakeStandardWidth :MakeFullScreen (child)
:PlayAni (animation) (animation f) (animation f f)
:StopAni :IsAniPlaying (animation)
:StopAllAnis ()
:PlayAnim (CLIP clip)
:PlayEffect (SLOT small) (SLOT small f) (SLOT small f x x) (SLOT small f f x x flag)
:StopEffect (SLOT) (SLOT small)
:StopAllEffects () (flag)
:IsPlayingEffect (SLOT small)
:SetEffectScale :MakeEffectFullScreen (SLOT small x x)
:SetEffectRotation (SLOT small x x x)
:SetEffectAnim (SLOT small clip)
:Tween_Move (child seconds length length loop f)
:Tween_MoveX (child seconds length ease f)
:Tween_MoveY (child seconds length f) (child seconds length ease) (child seconds length loop ease f)
:Tween_Scale (child seconds x x loop f) (child seconds x x loop ease small f)
:Tween_Alpha (IMAGE seconds share loop) (child seconds share share loop)
:Tween_AlphaDelay (IMAGE seconds share seconds loop)
:Tween_Value (TEXT x length seconds f) (TEXT x length seconds textId f)
:Tween_Cancel (id) (child)
:Text_SetText :MeshText_SetText :Text_SetTextAndResetColor (TEXT text) (TEXT x)
:Text_SetTextId (TEXT textId) (TEXT textId any any)
:MeshText_SetTextId :Text_SetTextIdAndResetColor (TEXT textId)
:Text_SetColor :Text_SetOutlineColor (TEXT color)
:Text_SetTextAndColor (TEXT text color) (TEXT x color)
:Text_SetTextIdAndColor (TEXT textId color)
:Text_SetTextAndOutlineColor (TEXT color color)
:Text_SetOutlineEnabled :MeshEffect_SetEnable (TEXT flag)
:Text_ResetColor :TextCD_Pause :TextCD_Resume :TextCD_Stop (TEXT)
:TextCD_Begin (TEXT small soon format)
:TextCD_BeginSomeTime (TEXT small small) (TEXT small small format)
:TextCD_OnComplete (TEXT f)
:TextCD_OnMoment (TEXT milliseconds f)
:Image_SetImage :Image_SetImageAndActive (IMAGE sprite)
:Image_SetGray (IMAGE flag) (IMAGE share share)
:Image_SetImageAndGray (IMAGE sprite flag) (IMAGE sprite flag share share)
:Image_SetImageAndBlue (IMAGE small flag)
:Image_SetColor (IMAGE color)
:Image_ResetColor (IMAGE)
:Image_SetAlpha :Image_SetFillAmount (IMAGE share)
:Image_AutoFillAmount (IMAGE share share seconds f)
:Image_AutoFill4TimeStamp (IMAGE small small flag f)
:Image_AutoFillAmountLoop (IMAGE share share seconds)
:RawImage_SetImage :RawImage_SetImageAndActive (RAW picture)
:RawImage_SetGray (RAW flag) (RAW color) (RAW share)
:RawImage_SetAlpha (RAW share)
:RawImage_MakeFullScreen (RAW)
:SetGrayMulti (child flag share color)
:UISpriteNums_SetNum (DIGITS count)
:UIHoriLayourGroup_Sort (ROW)
:UIVertLayourGroup_Sort (COLUMN)
:Graph_SetEnable :Graph_SetRayCastTarget (IMAGE flag) (TEXT flag)
:Graph_SetAlpha (IMAGE count) (TEXT count)
:UIScrollView_Update (LIST count item small f) (LIST count item key small f) (REEL count item small f)
:UIScrollView_SetLineIndex :UIScrollView_IsLineTopOfBottom (LIST count)
:UIScrollView_SetCallback :UIScrollView_SetValueChangeCallback (LIST f)
:UIScrollView_BeginMove (REEL milliseconds f)
:UIScrollView_SetStopMove (REEL small seconds)
:UIScrollView_IsSpeedUpFinish (REEL)
:SetScrollRectBarValue (LIST share)
:SetScrollRectEnabled (LIST flag)
:SetMixScrollViewTemplate (MIXED item length f)
:SetMixScrollViewIndexTemplate (MIXED small item)
:MixScrollView_Update (MIXED small small)
:UIPageView_Update (PAGES count small item f) (PAGES count small item key f)
:UIPageView_Preload (PAGES item key)
:UIPageView_SetUpdateRectHandler (PAGES f)
:UIPView_Move2NextPage (PAGES flag)
:UIPView_StopMove (PAGES)
:EnView_Update (RING small small item f)
:EnView_SetRectHandler (RING f)
:EnView_Move2Next (RING flag)
:EnView_BeginMove (RING small flag)
:UIToggle_SetOn (TOGGLE flag flag)
:UIToggle_SetCallback (TOGGLE f)
:UIToggle_IsOn (TOGGLE)
:UIToggle_SetGroup (TOGGLE GROUP)
:UIToggleGroup_SetCallback (GROUP f) (GROUP f flag)
:Button_SetInteractbale :SetInteractbale (BUTTON flag) (TOGGLE flag)
:UISlider_SetVal (SLIDER count)
:UISlider_GetVal (SLIDER)
:UISlider_OnValChange (SLIDER f)
:Slider_AutoSetVal (SLIDER count count seconds f)
:Input_SetText :Input_SetPlaceholderText (INPUT text)
:Input_GetText :Input_GetLimit (INPUT)
:Input_SetLimit (INPUT small)
:Input_SetValChangeHandle (INPUT f)
:DropDown_AddOption (DROPDOWN text)
:DropDown_Clear :DropDown_RefreshShownValue (DROPDOWN)
:DropDown_SetValue (DROPDOWN small flag)
:DropDown_OnValueChange (DROPDOWN f)
:Toast_ShowErrorTips (TOASTS small text small small)
:SetGuideMask (GUIDE small length length x)
:SetGuideMaskRadius (GUIDE length)
:SetEventTransferFunc (RELAY f)
:SetEventTransferType (RELAY small flag)
:SetDragDropImgId :SetDragDropRawImgId (DRAGGED picture)
:SetDragDropScale (DRAGGED x x)
:ShowHero (RAW pose hero)
:HideHero (RAW)
:PlayHeroAnim (RAW clip f)
:PlayHeroSkillAnim (RAW actionSet)
:PlayHeroFx (RAW effect objectName)
:SwitchAppearance (RAW model)
:RemoveAppearance (RAW model flag)
:SpinModelWithDrag (RAW) (RAW child)
:PlayModelPreviewAni (RAW clip f) (RAW child clip f)
:OpenModelDrag (child) (child renderTarget)
:OpenModelPreviewAni (child clip f) (child clip f renderTarget)

[UIPreviewBase]
:Initialized :Hide :CreateCamera ()
:previewId = pose
:renderTarget = renderTarget
:createCmd = any
:isShow :isDestroy = flag

[UIPreview]
:SetAppearanceId (model)
:RemoveAppearance (model flag)
:SwitchPreviewId (pose)
:PlayAnim (clip f)
:SetEntityAnim (clip flag)
:PlaySkillAnim (actionSet)
:PlayFx (effect objectName)
:SetRotateY (x length)

[SceneObject]
.New (addedName) (addedName transform)
.Find (objectName)
:SetActive (flag)
:Destroy ()
:GetComponent (className)
:name :tag = objectName
:layer = small
:activeSelf :activeInHierarchy :transform

[Component]
:GetComponent (className)
:enabled = flag
:name :object :transform

[Transform]
:SetParent (transform) (transform flag) (nothing flag)
:Find (child)
:GetChild (small)
:TransformPoint :InverseTransformPoint (vector)
:parent :childCount
:siblingIndex = small
:position :localPosition :eulerAngles :localEulerAngles :localScale :forward = vector
:rotation :localRotation = rotation
]]

local function words(text)
  local list = {}
  for word in text:gmatch("%S+") do table.insert(list, word) end
  return list
end

local members, class = {}, nil
for line in LIST:gmatch("[^\n]+") do
  class = line:match("^%[(.*)%]$") or class
  local calls = {}
  for kinds in line:gmatch("%((.-)%)") do table.insert(calls, words(kinds)) end
  for mark, name in line:gmatch("([.:])([%w_]+)") do
    table.insert(members, {
      class = class, name = name, title = class .. mark .. name, isStatic = mark == ".", calls = calls,
      assigned = line:match("= (%w+)"), isRuinous = line:find(" ! ") ~= nil, isOutward = line:find(" x %(") ~= nil,
    })
  end
end
return members
