// Renders named scenes to PNG files, one per scene and scale:
//
//   vantle_snapshot [--out DIR] [--scale 1.0,1.5] [--display-scale F] [--list] [NAME...]
//
// NAME may be a scene name or a wildcard pattern (knob*); no name renders every scene. --scale gives the
// editor zooms to build each scene for (default 1.0 and 1.5); --display-scale renders the result as on
// a screen with that many device pixels per pixel (default 1). Files are named
// <scene>@<scale>.png, with "_x<display scale>" added when the display scale is not 1.

#include "SceneRegistry.h"

#include "files/SettingsFiles.h"
#include "widgets/art/ArialLook.h"

#include <iostream>

namespace
{
void printHelp()
{
    std::cout
        << "usage: vantle_snapshot [--out DIR] [--scale 1.0,1.5] [--display-scale F] [--list] [NAME...]\n"
           "scenes:\n";
    for (const auto& scene : snapshot::allScenes())
        std::cout << "  " << scene.name.paddedRight(' ', 28) << " " << scene.description << "\n";
}

bool render(const snapshot::Scene& scene, float scale, float displayScale, const juce::File& folder)
{
    auto component = scene.make(scale);
    if (component == nullptr || component->getWidth() <= 0 || component->getHeight() <= 0)
    {
        std::cerr << scene.name << ": the scene built no component\n";
        return false;
    }
    const int w = juce::roundToInt((float)component->getWidth() * displayScale);
    const int h = juce::roundToInt((float)component->getHeight() * displayScale);
    juce::Image image(juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
    {
        juce::Graphics g(image);
        g.fillAll(juce::Colours::black);
        g.addTransform(juce::AffineTransform::scale(displayScale));
        component->paintEntireComponent(g, true);
    }
    auto name = scene.name + "@" + juce::String(scale, 1);
    if (displayScale != 1.0f)
        name << "_x" << juce::String(displayScale, 1);
    const auto file = folder.getChildFile(name + ".png");
    file.deleteFile();
    juce::FileOutputStream out(file);
    if (!out.openedOk() || !juce::PNGImageFormat().writeImageToStream(image, out))
    {
        std::cerr << "cannot write " << file.getFullPathName() << "\n";
        return false;
    }
    std::cout << file.getFullPathName() << "\n";
    return true;
}
} // namespace

int main(int argc, char* argv[])
{
    juce::ScopedJuceInitialiser_GUI gui;
    ArialLook look;
    look.installAsDefault();

    juce::File folder = juce::File::getCurrentWorkingDirectory().getChildFile("snapshots");
    juce::Array<float> scales{1.0f, 1.5f};
    float displayScale = 1.0f;
    juce::StringArray patterns;
    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg(argv[i]);
        if ((arg == "--out" || arg == "-o") && i + 1 < argc)
            folder = juce::File::getCurrentWorkingDirectory().getChildFile(argv[++i]);
        else if (arg == "--scale" && i + 1 < argc)
        {
            scales.clear();
            for (const auto& s : juce::StringArray::fromTokens(argv[++i], ",", ""))
                if (s.getFloatValue() > 0.0f)
                    scales.add(s.getFloatValue());
        }
        else if (arg == "--display-scale" && i + 1 < argc)
            displayScale = juce::jlimit(0.25f, 4.0f, juce::String(argv[++i]).getFloatValue());
        else if (arg == "--list" || arg == "--help" || arg == "-h")
        {
            printHelp();
            return 0;
        }
        else
            patterns.add(arg);
    }
    if (scales.isEmpty())
        scales.add(1.0f);
    if (!folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    // Scenes that build an editor read and write settings files (geometry, ports): each rendering gets a
    // settings folder of its own, so no scene touches the user's files or sees what another left behind.
    const auto settingsBase = juce::File::getSpecialLocation(juce::File::tempDirectory)
                                  .getChildFile("vantle-snapshot")
                                  .getNonexistentSibling();
    int rendered = 0, failed = 0;
    for (const auto& scene : snapshot::allScenes())
    {
        bool wanted = patterns.isEmpty();
        for (const auto& p : patterns)
            wanted = wanted || scene.name.matchesWildcard(p, true);
        if (!wanted)
            continue;
        for (float scale : scales)
        {
            vantle::settings::overrideAppDataFolder(
                settingsBase.getChildFile(scene.name + "@" + juce::String(scale, 2)));
            (render(scene, scale, displayScale, folder) ? rendered : failed)++;
        }
    }
    settingsBase.deleteRecursively();
    if (rendered == 0 && failed == 0)
    {
        std::cerr << "no scene matches\n";
        printHelp();
        return 1;
    }
    return failed == 0 ? 0 : 1;
}
