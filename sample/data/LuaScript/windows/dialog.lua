-- A modal message: {title, message, value, onOk}. The first two are text ids, and `value` fills the message's {0}.
-- With `onOk` it is a question, which can also be cancelled.
local Dialog = UI.Class()

function Dialog:OnCreate()
  self:OnClick("Panel/Cancel", self.Close)
  self:OnClick("Panel/Ok", function()
    local onOk = self.onOk
    self:Close()
    if onOk then onOk() end
  end)
end

function Dialog:OnOpen(content)
  self.onOk = content.onOk
  self.ui:Text_SetTextId("Panel/Title", content.title)
  self.ui:Text_SetTextId("Panel/Message", content.message, tostring(content.value))
  self.ui:SetActive("Panel/Cancel", content.onOk ~= nil)
  self.ui:SetAnchoredPositionX("Panel/Ok", content.onOk and 135 or 0)
end

-- The buttons still answer while the window closes.
function Dialog:OnClose()
  self.onOk = nil
end

return Dialog
