local Loading = UI.Class()

function Loading:OnOpen()
  self.ui:Image_AutoFillAmount("Bar/Fill", 0, 1, 0.5, nil)
end

return Loading
