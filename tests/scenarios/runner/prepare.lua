-- Writes a scenario's source tree, and returns its runs.
local plan = Scenario.Run("plan.lua")
local source = Scenario.workFolder .. "/source/"

-- The fields of a table's row struct are its columns, so fixtures follow the tables without a list of their own.
local function columnsOf(tableName)
  local headers = Scenario.ReadTableHeaders()
  local row = assert(headers:match('<(%w+),%s*"' .. tableName .. '"'), "there is no table " .. tableName)
  local body = headers:match("struct " .. row .. " (%b{})"):gsub("//[^\n]*", "")
  local columns = {}
  for column in body:gmatch("([%w_]+);") do table.insert(columns, column) end
  return columns
end

local function cellOf(value)
  if type(value) == "boolean" then return value and "1" or "0" end
  return (tostring(value or ""):gsub("\t", "\7"):gsub("\n", "\8"))
end

local function writeTable(tableName, rows)
  local columns = columnsOf(tableName)
  local lines, lineOfKey, isColumn = {table.concat(columns, "\t")}, {}, {}
  for _, column in ipairs(columns) do isColumn[column] = true end
  for _, row in ipairs(rows) do
    for key in pairs(row) do assert(isColumn[key], ("the table %s has no column %s"):format(tableName, key)) end
    local cells = {}
    for i, column in ipairs(columns) do cells[i] = cellOf(row[column]) end
    lineOfKey[cells[1]] = lineOfKey[cells[1]] or #lines + 1
    lines[lineOfKey[cells[1]]] = "3" .. table.concat(cells, "\t")
  end
  Scenario.WriteFile(source .. "data/Cfg/" .. tableName .. ".txt", table.concat(lines, "\n") .. "\n")
end

for _, tree in ipairs(plan.trees) do Scenario.CopyTree(tree, source) end
for tableName, rows in pairs(plan.tables) do writeTable(tableName, rows) end
for path, bytes in pairs(plan.files) do
  if bytes then Scenario.WriteFile(source .. path, bytes) else os.remove(source .. path) end
end
for _, run in ipairs(plan.runs) do run.testCount = #run.tests end
return plan.runs
