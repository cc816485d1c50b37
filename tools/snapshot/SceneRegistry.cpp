/*
 * Collects scenes in a list that each SceneRegistrar adds to while statics are initialised, and
 * hands them out as a copy sorted by name. The list lives in a function-local static, so it is
 * created on first use, even from registrars in other files. Two helpers build a plain sized
 * component, one painting with a given function and one filled with the panel colour.
 */
#include "SceneRegistry.h"

#include <algorithm>

namespace snapshot
{
namespace
{
std::vector<Scene>& registry()
{
    static std::vector<Scene> scenes;
    return scenes;
}

class PaintedScene : public juce::Component
{
public:
    explicit PaintedScene(std::function<void(juce::Graphics&)> p) : painter(std::move(p)) {}
    void paint(juce::Graphics& g) override { painter(g); }

private:
    std::function<void(juce::Graphics&)> painter;
};

class PanelScene : public juce::Component
{
public:
    void paint(juce::Graphics& g) override { g.fillAll(juce::Colour(0xFF1A1B1E)); }
};
} // namespace

SceneRegistrar::SceneRegistrar(const char* name, const char* description, SceneFactory make)
{
    registry().push_back({name, description, std::move(make)});
}

std::vector<Scene> allScenes()
{
    // Copies the list so that sorting leaves the registration order of the shared list untouched.
    auto scenes = registry();
    std::sort(scenes.begin(), scenes.end(), [](const Scene& a, const Scene& b) { return a.name < b.name; });
    return scenes;
}

std::unique_ptr<juce::Component> paintedScene(int width, int height,
                                              std::function<void(juce::Graphics&)> paint)
{
    auto scene = std::make_unique<PaintedScene>(std::move(paint));
    scene->setSize(width, height);
    return scene;
}

std::unique_ptr<juce::Component> panelScene(int width, int height)
{
    auto scene = std::make_unique<PanelScene>();
    scene->setSize(width, height);
    return scene;
}
} // namespace snapshot
