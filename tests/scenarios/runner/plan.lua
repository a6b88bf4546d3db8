-- Runs a scenario's file, which only declares, and returns what it declared.
local folder, name = Scenario.folder, Scenario.name
local plan = {trees = {}, files = {}, tables = {}, runs = {}, sharedStarts = {}, sharedAllow = {}}
local run, isShared
local included = {}

local function execute(path)
  local code = Scenario.ReadFile(path)
  if code then assert(loadstring(code, "@" .. path))() end
  return code ~= nil
end

local function includeShared(path)
  if included[path] then return end
  included[path] = true
  local wasShared = isShared
  isShared = true
  execute(path .. "/shared.lua")
  isShared = wasShared
  -- After the file has run, so that the tree lies over those of the areas that it includes.
  table.insert(plan.trees, path)
end

local function extend(list, more)
  for _, item in ipairs(more) do table.insert(list, item) end
end

function include(area) includeShared(folder .. "/" .. area .. "/shared") end

function options(chosen)
  for key, value in pairs(chosen) do
    assert(run[key] ~= nil and key ~= "tests" and key ~= "starts", "there is no option " .. key)
    if key == "allow" and isShared then
      extend(plan.sharedAllow, value)
    elseif type(value) == "table" then
      extend(run[key], value)
    else
      run[key] = value
    end
  end
end

function restart(chosen)
  run = {args = {}, allow = {}, logs = {}, input = "", status = 0, killed = false, starts = {}, tests = {}}
  table.insert(plan.runs, run)
  options(chosen or {})
end

function atStart(action) table.insert(isShared and plan.sharedStarts or run.starts, action) end
function test(title, body) table.insert(run.tests, {title = title, body = body}) end

fixture = {}

function fixture.file(path, bytes) plan.files[path] = bytes end
function fixture.remove(path) plan.files[path] = false end
function fixture.json(path, value) fixture.file(path, require("cjson").encode(value)) end

function fixture.rows(tableName, rows)
  plan.tables[tableName] = plan.tables[tableName] or {}
  extend(plan.tables[tableName], rows)
end

function node(objectName)
  return function(parts)
    local object = {name = objectName}
    local function append(list, item)
      object[list] = object[list] or {}
      table.insert(object[list], item)
    end
    for key, value in pairs(parts) do
      if type(key) == "string" then object[key] = value end
    end
    for _, part in ipairs(parts) do
      if type(part) == "string" then part = {type = part} end
      append(part.type and "components" or "children", part)
    end
    return object
  end
end

function component(typeName)
  return function(fields)
    fields.type = typeName
    return fields
  end
end

restart()
includeShared(folder .. "/shared")
include(name:match("^[^/]*"))
local path = folder .. "/" .. name
assert(execute(path .. ".lua") or execute(path .. "/scenario.lua"), "there is no scenario " .. name)
table.insert(plan.trees, path)
for _, each in ipairs(plan.runs) do extend(each.allow, plan.sharedAllow) end
return plan
