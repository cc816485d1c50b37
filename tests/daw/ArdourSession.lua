-- One step of the Ardour host test, run by ardour7-lua (Ardour's headless Lua session tool) with the
-- Dummy audio back end. Called by ardour_host_test.sh:
--
--   ardour7-lua ArdourSession.lua create FORMAT DIR NAME
--       a new session with one MIDI track carrying the plug-in as its instrument; checks what Ardour
--       sees, saves a snapshot "before-edit", sets "A Pitch 1" to a new value by name, rolls the
--       transport, stops and saves the session
--   ardour7-lua ArdourSession.lua reopen FORMAT DIR NAME [EXPECTED]
--       opens the saved session, checks the plug-in is back (and, given EXPECTED, the value of
--       "A Pitch 1"), and saves it again so that the plug-in's state is written anew
--
-- FORMAT is LV2 or VST3. Every argument of Ardour's Lua calls is given: defaults do not apply there.
-- Any failure raises an error whose message starts with "FAIL:", which ends ardour7-lua with status 1.
-- Lines starting with "RESULT " are read by the shell script.

local mode, format, dir, name, expected = arg[1], arg[2], arg[3], arg[4], arg[5]

local pluginName = "Prophet 12 Kbd Vantle"
local pluginMaker = "Brackwater"
local numParameters = 624
local trackName = "Synth"
local editedParameter = "A Pitch 1"
local sampleRate = 48000

local function fail(message)
    error("FAIL: " .. message, 0)
end

local function step(message)
    print("STEP " .. message)
end

local function check(condition, message)
    if not condition then
        fail(message)
    end
end

check(mode == "create" or mode == "reopen", "unknown mode '" .. tostring(mode) .. "'")
check(format == "LV2" or format == "VST3", "unknown format '" .. tostring(format) .. "'")
check(dir ~= nil and name ~= nil, "session folder and name are required")

local pluginType = format == "LV2" and ARDOUR.PluginType.LV2 or ARDOUR.PluginType.VST3
-- LV2 parameters are plug-in properties, whose automation type follows PluginAutomation (it has no
-- name of its own in Ardour 7.3's Lua bindings).
local propertyAutomation = ARDOUR.AutomationType.PluginAutomation + 1

-- Ardour automates at most 512 parameters of a plug-in by default; the plug-in has 624.
ARDOUR.config():set_limit_n_automatables(1024)

step("select the Dummy audio back end")
check(AudioEngine:set_backend("None (Dummy)", "", "") ~= nil, "Ardour has no \"None (Dummy)\" audio back end")

-- The plug-in's automatable parameters as Ardour lists them: label -> automation control, and the count.
local function parameterControls(insert)
    local automatable = insert:to_automatable()
    local byLabel, count, addresses = {}, 0, {}
    for param in automatable:all_automatable_params():iter() do
        local wanted = (format == "VST3" and param:type() == ARDOUR.AutomationType.PluginAutomation)
            or (format == "LV2" and param:type() == propertyAutomation)
        if wanted then
            local control = automatable:automation_control(param, false)
            check(not control:isnil(), "no automation control for parameter " .. param:id())
            local label = control:desc().label
            check(byLabel[label] == nil, "two parameters are labelled '" .. label .. "'")
            byLabel[label] = control
            count = count + 1
            addresses[param:id()] = true
        end
    end
    local distinct = 0
    for _ in pairs(addresses) do
        distinct = distinct + 1
    end
    return byLabel, count, distinct
end

local function findInstrument()
    local route = Session:route_by_name(trackName)
    check(not route:isnil(), "the session has no track '" .. trackName .. "'")
    local processor = route:nth_plugin(0)
    check(not processor:isnil(), "track '" .. trackName .. "' carries no plug-in")
    local insert = processor:to_insert()
    check(not insert:isnil(), "the track's first plug-in is no plug-in insert")
    local plugin = insert:plugin(0)
    check(plugin:name() == pluginName,
        "the track's plug-in is '" .. plugin:name() .. "', not '" .. pluginName .. "'")
    check(plugin:maker() == pluginMaker,
        "the plug-in's maker is '" .. plugin:maker() .. "', not '" .. pluginMaker .. "'")
    return insert, plugin
end

local function waitCycles(cycles)
    ARDOUR.LuaAPI.wait_for_process_callback(cycles, 1000)
end

local function save(snapshot)
    step("save" .. (snapshot ~= "" and (" snapshot '" .. snapshot .. "'") or " the session"))
    check(Session:save_state(snapshot, false, false, false, false, false) == 0,
        "saving '" .. snapshot .. "' failed")
end

if mode == "create" then
    step("create session " .. dir)
    check(create_session(dir, name, sampleRate) ~= nil, "could not create a session in " .. dir)

    step("find the " .. format .. " plug-in '" .. pluginName .. "'")
    local info
    for candidate in ARDOUR.LuaAPI.list_plugins():iter() do
        if candidate.type == pluginType and candidate.name == pluginName then
            info = candidate
        end
    end
    check(info ~= nil, "Ardour does not list the " .. format .. " plug-in '" .. pluginName .. "'")
    check(info.creator == pluginMaker, "Ardour lists the maker as '" .. info.creator .. "'")

    step("add a MIDI track with the plug-in as its instrument")
    local tracks = Session:new_midi_track(ARDOUR.ChanCount(ARDOUR.DataType("midi"), 1),
        ARDOUR.ChanCount(ARDOUR.DataType("audio"), 2), false, info, nil, nil, 1, trackName,
        ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true, false)
    check(tracks:size() == 1, "Ardour did not create the MIDI track")
    local insert, plugin = findInstrument()

    step("count the parameters Ardour sees")
    local controls, count, distinct = parameterControls(insert)
    if format == "VST3" then
        -- The VST 3 wrapper adds a Bypass parameter after the plug-in's own.
        check(plugin:parameter_count() == numParameters + 1,
            "Ardour sees " .. plugin:parameter_count() .. " VST 3 parameters, expected " .. numParameters
                .. " and Bypass")
        check(controls["Bypass"] ~= nil, "the VST 3 plug-in has no Bypass parameter")
        count = count - 1
    end
    check(count == numParameters, "Ardour sees " .. count .. " parameters, expected " .. numParameters)
    check(distinct == count + (format == "VST3" and 1 or 0),
        "the parameters share addresses: " .. distinct .. " distinct addresses")
    local control = controls[editedParameter]
    check(control ~= nil, "no parameter is labelled '" .. editedParameter .. "'")

    save("before-edit")

    local old = control:get_value()
    local new = (math.abs(old - 0.75) < 0.01) and 0.25 or 0.75
    step(string.format("set '%s' from %.6f to %.6f", editedParameter, old, new))
    control:set_value(new, PBD.GroupControlDisposition.NoGroup)
    waitCycles(4)
    check(math.abs(control:get_value() - new) < 1e-4,
        string.format("'%s' reads %.6f after setting %.6f", editedParameter, control:get_value(), new))

    step("roll the transport")
    Session:request_transport_speed(1.0, ARDOUR.TransportRequestSource.TRS_UI)
    Session:request_roll(ARDOUR.TransportRequestSource.TRS_UI)
    local target = math.floor(1.5 * sampleRate)
    for _ = 1, 1000 do
        if Session:transport_rolling() and Session:transport_sample() >= target then
            break
        end
        waitCycles(1)
    end
    check(Session:transport_rolling(), "the transport does not roll")
    check(Session:transport_sample() >= target,
        "the transport stopped at sample " .. Session:transport_sample())
    Session:request_stop(false, false, ARDOUR.TransportRequestSource.TRS_UI)
    for _ = 1, 1000 do
        if not Session:transport_rolling() then
            break
        end
        waitCycles(1)
    end
    check(not Session:transport_rolling(), "the transport does not stop")

    local value = control:get_value()
    check(math.abs(value - new) < 1e-4,
        string.format("'%s' reads %.6f after rolling, expected %.6f", editedParameter, value, new))
    save("")
    print(string.format("RESULT value %.6f", value))
else
    step("open session " .. dir .. "/" .. name)
    check(load_session(dir, name) ~= nil, "could not open the session " .. name .. " in " .. dir)
    local insert = findInstrument()
    if expected ~= nil then
        local controls = parameterControls(insert)
        local control = controls[editedParameter]
        check(control ~= nil, "no parameter is labelled '" .. editedParameter .. "' after reopening")
        local value = control:get_value()
        check(math.abs(value - tonumber(expected)) < 1e-4,
            string.format("'%s' came back as %.6f, expected %s", editedParameter, value, expected))
        print(string.format("RESULT value %.6f", value))
    end
    save("")
end

close_session()
print("RESULT done")
