-- Turns message definitions into the compiled schema that sproto.core's newproto takes.
--
--   compile({Hero = {"name string", "skills *integer"}}, {getHero = {tag = 7, response = "Hero"}})
--
-- A field's tag is its place in the list, from 0. "*T" is an array, "*T(field)" a map of Ts by that field, "*T()" a map
-- from the first of T's two fields to the second, and "integer(2)" a number with two decimal places. A protocol whose
-- response is "nil" is answered with no body.

local KINDS = {integer = 0, boolean = 1, string = 2, double = 3}

local function littleEndian(number, width)
  return width == 0 and "" or string.char(number % 256) .. littleEndian(math.floor(number / 256), width - 1)
end

local function item(bytes)
  return littleEndian(#bytes, 4) .. bytes
end

-- A structure of strings and small numbers, given in tag order with false for what is absent.
local function structure(values)
  local slots, data = "", ""
  for _, value in ipairs(values) do
    local isItem = type(value) == "string"
    slots = slots .. littleEndian(isItem and 0 or value and 2 * (value + 1) or 1, 2)
    data = data .. (isItem and item(value) or "")
  end
  return littleEndian(#values, 2) .. slots .. data
end

local function sortedKeys(map)
  local keys = {}
  for key in pairs(map) do keys[#keys + 1] = key end
  table.sort(keys)
  return keys
end

return function(types, protocols)
  local names, indexes = sortedKeys(types), {}
  for i, name in ipairs(names) do indexes[name] = i - 1 end

  local function indexOf(name)
    return name and assert(indexes[name], "unknown type " .. name) or false
  end

  local function tagOf(typeName, fieldName)
    for i, field in ipairs(types[typeName]) do
      if field:match("^%S+") == fieldName then return i - 1 end
    end
    error(typeName .. " has no field " .. fieldName)
  end

  local function compileField(field, tag)
    local name, star, typeName = assert(field:match("^(%S+) (%*?)([%w_]+)"))
    local extra, isArray = field:match("%((.*)%)"), star == "*" and 1
    if KINDS[typeName] then return structure {name, KINDS[typeName], tonumber(extra) or false, tag, isArray} end
    local key = extra and (extra == "" and 0 or tagOf(typeName, extra)) or false
    return structure {name, false, indexOf(typeName), tag, isArray, key, extra == "" and 1}
  end

  local compiledTypes, compiledProtocols = "", ""
  for _, name in ipairs(names) do
    local fields = ""
    for i, field in ipairs(types[name]) do fields = fields .. item(compileField(field, i - 1)) end
    compiledTypes = compiledTypes .. item(structure {name, fields})
  end
  for _, name in ipairs(sortedKeys(protocols)) do
    local protocol = protocols[name]
    local isAnsweredEmpty = protocol.response == "nil"
    local response = not isAnsweredEmpty and indexOf(protocol.response)
    compiledProtocols = compiledProtocols
      .. item(structure {name, protocol.tag, indexOf(protocol.request), response, isAnsweredEmpty and 1})
  end
  return structure {compiledTypes, compiledProtocols}
end
