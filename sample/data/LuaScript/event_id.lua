-- The events that the scripts share with the native code (src/events/event_id.h).
return {
  InitStateChange = 1,
  InitComplete = 5151,
  CloseGameLoading = 5153,
  GamePause = 5303,
}
