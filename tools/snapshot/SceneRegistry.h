#pragma once

// Scenes of the snapshot tool. Each scene is a component built for one scale (the editor's zoom, which
// the scene hands to its widgets); the tool renders it to a PNG file. Register a scene in its own file
// under scenes/ with
//
//   SNAPSHOT_SCENE(knob_styles, "every knob style at minimum, middle and maximum")
//   {
//       auto scene = std::make_unique<...>(); // built for `scale`
//       return scene;
//   }
//
// Scene names are file names: lower case, digits and underscores.

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace snapshot
{
using SceneFactory = std::function<std::unique_ptr<juce::Component>(float scale)>;

struct Scene
{
    juce::String name;
    juce::String description;
    SceneFactory make;
};

// Every registered scene, sorted by name.
std::vector<Scene> allScenes();

struct SceneRegistrar
{
    SceneRegistrar(const char* name, const char* description, SceneFactory make);
};

// A component of the given size that paints with a function: for scenes that show pictures or painters
// rather than widgets.
std::unique_ptr<juce::Component> paintedScene(int width, int height,
                                              std::function<void(juce::Graphics&)> paint);

// A plain panel of the given size (panel colour) to place widgets on.
std::unique_ptr<juce::Component> panelScene(int width, int height);
} // namespace snapshot

#define SNAPSHOT_SCENE(identifier, description)                                                              \
    static std::unique_ptr<juce::Component> identifier##_makeScene(float scale);                             \
    static const ::snapshot::SceneRegistrar identifier##_registrar(#identifier, description,                 \
                                                                   identifier##_makeScene);                  \
    static std::unique_ptr<juce::Component> identifier##_makeScene([[maybe_unused]] float scale)
