-- Compares two saved states of the plug-in, run by ardour7-lua (used here as a plain Lua interpreter):
--
--   ardour7-lua StateDiff.lua FORMAT BEFORE_FILE AFTER_FILE
--
-- Each file holds the plug-in's state as Ardour saved it: for VST 3 the base64 text of Ardour's
-- <chunk> element, for LV2 the StateString text of state.ttl (the plug-in's chunk in JUCE's own
-- base64 form, "SIZE.CHARACTERS"). Both are decoded, the plug-in's full state chunk is found in each by
-- its leading "Prophet12VantleBankVersion100", and the offsets within the chunk at which the two
-- differ are printed as "RESULT diff OFFSET..."; errors start with "FAIL:".

local format, beforeFile, afterFile = arg[1], arg[2], arg[3]
local magic = "Prophet12VantleBankVersion100"
local chunkSize = 102430

local function fail(message)
    error("FAIL: " .. message, 0)
end

local function readFile(path)
    local file = io.open(path, "rb")
    if file == nil then
        fail("cannot read " .. tostring(path))
    end
    local text = file:read("a")
    file:close()
    return text
end

-- Standard base64 (RFC 4648), as Ardour writes VST 3 state.
local function decodeBase64(text)
    local alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"
    local values = {}
    for i = 1, #alphabet do
        values[alphabet:byte(i)] = i - 1
    end
    local bytes, bits, count = {}, 0, 0
    for i = 1, #text do
        local v = values[text:byte(i)]
        if v ~= nil then
            bits = (bits << 6) | v
            count = count + 6
            if count >= 8 then
                count = count - 8
                bytes[#bytes + 1] = string.char((bits >> count) & 0xFF)
            end
        end
    end
    return table.concat(bytes)
end

-- JUCE's MemoryBlock base64 form: the byte count, '.', then 6 bits per character, least significant
-- bit first, from the alphabet below.
local function decodeJuceBase64(text)
    local size, payload = text:match("^%s*(%d+)%.(%S*)")
    if size == nil then
        fail("the LV2 state is not in the form SIZE.CHARACTERS")
    end
    local alphabet = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+"
    local values = {}
    for i = 1, #alphabet do
        values[alphabet:byte(i)] = i - 1
    end
    local bytes, bits, count = {}, 0, 0
    for i = 1, #payload do
        local v = values[payload:byte(i)]
        if v == nil then
            fail("unexpected character in the LV2 state")
        end
        bits = bits | (v << count)
        count = count + 6
        if count >= 8 then
            bytes[#bytes + 1] = string.char(bits & 0xFF)
            bits = bits >> 8
            count = count - 8
        end
    end
    local data = table.concat(bytes)
    if #data < tonumber(size) then
        fail("the LV2 state holds " .. #data .. " bytes, its header says " .. size)
    end
    return data:sub(1, tonumber(size))
end

local function fullChunk(path)
    local text = readFile(path)
    local data = format == "VST3" and decodeBase64(text) or decodeJuceBase64(text)
    local start = data:find(magic, 1, true)
    if start == nil then
        fail("no full state chunk in " .. path)
    end
    local chunk = data:sub(start, start + chunkSize - 1)
    if #chunk ~= chunkSize then
        fail("the state chunk in " .. path .. " is " .. #chunk .. " bytes long, not " .. chunkSize)
    end
    return chunk
end

if format ~= "LV2" and format ~= "VST3" then
    fail("unknown format '" .. tostring(format) .. "'")
end
local before, after = fullChunk(beforeFile), fullChunk(afterFile)
local offsets = {}
for i = 1, chunkSize do
    if before:byte(i) ~= after:byte(i) then
        offsets[#offsets + 1] = tostring(i - 1)
    end
end
print("RESULT diff " .. table.concat(offsets, " "))
