-- The game server as the rest of the sample sees it: connect, then ask and be answered.

local core = require "sproto.core"
local EventId = require "event_id"
local compile = require "net.schema_compiler"

local KEEP_ALIVE_MILLISECONDS = 15000

local schema = core.newproto(compile({
  package = {"race integer", "type integer", "session integer"},
  LoginRequest = {"account string"},
  LoginResponse = {"code integer", "name string", "level integer", "gold integer"},
}, {
  login = {tag = 1001, request = "LoginRequest", response = "LoginResponse"},
}))
local header = core.querytype(schema, "package")

local Server = {}
local waiting, lastSession = {}, 0

EventMgr.Register(EventId.NetData, function(_, tag, bytes)
  local head, headSize = core.decode(header, bytes)
  local onResponse = waiting[head.session]
  if not onResponse then return end
  waiting[head.session] = nil
  local _, _, responseType = core.protocol(schema, tag)
  onResponse((core.decode(responseType, bytes:sub(headSize + 1))))
end)

-- onLost is called when the connection fails or ends. Returns false while one is being made or is open.
function Server.Connect(host, port, onConnected, onLost)
  return NetMgr.Start(host, port, KEEP_ALIVE_MILLISECONDS, onConnected, function()
    waiting = {}
    onLost()
  end)
end

function Server.Request(protocolName, request, onResponse)
  local tag, requestType = core.protocol(schema, protocolName)
  lastSession = lastSession + 1
  waiting[lastSession] = onResponse
  local head = core.encode(header, {race = 0, type = tag, session = lastSession})
  NetMgr.Send(core.pack(head .. core.encode(requestType, request)))
end

return Server
