#pragma once

#include "widgets/keyboard/KeyboardHarness.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace vantle::test
{
// Runs the message loop for a while, so timers and asynchronous updates are delivered.
inline void pumpMessages(int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil(milliseconds);
}

// Records every change message of a broadcaster, with what a function reads from it at that moment.
template <typename Reading> class ChangeRecorder : public juce::ChangeListener
{
public:
    ChangeRecorder(juce::ChangeBroadcaster& b, std::function<Reading()> readFn)
        : broadcaster(b), read(std::move(readFn))
    {
        broadcaster.addChangeListener(this);
    }
    ~ChangeRecorder() override { broadcaster.removeChangeListener(this); }
    void changeListenerCallback(juce::ChangeBroadcaster*) override { readings.push_back(read()); }

    std::vector<Reading> readings;

private:
    juce::ChangeBroadcaster& broadcaster;
    std::function<Reading()> read;
};

// The pop-up menu window that is open now (the last desktop window that is not `except`), or null.
inline juce::Component* openMenuWindow(const juce::Component* except)
{
    for (int i = juce::Desktop::getInstance().getNumComponents(); --i >= 0;)
        if (auto* c = juce::Desktop::getInstance().getComponent(i);
            c != nullptr && c != except && c->isShowing())
            return c;
    return nullptr;
}

// Picks entry `index` (from 0) of the open menu with the keyboard, as a user could.
inline bool pickMenuEntry(const juce::Component* except, int index)
{
    if (!pumpUntil([&] { return openMenuWindow(except) != nullptr; }, 2000))
        return false;
    pumpMessages(100); // let the window settle before it takes keys
    auto* menuWindow = openMenuWindow(except);
    if (menuWindow == nullptr)
        return false;
    for (int i = 0; i <= index; ++i)
        menuWindow->keyPressed(juce::KeyPress(juce::KeyPress::downKey));
    menuWindow->keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    return true;
}

// The items of a menu: (identifier, text).
inline std::vector<std::pair<int, juce::String>> menuItems(const juce::PopupMenu& menu)
{
    std::vector<std::pair<int, juce::String>> items;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        items.emplace_back(it.getItem().itemID, it.getItem().text);
    return items;
}

// A Global Parameter Dump carrying `values`.
inline juce::MemoryBlock globalDump(const std::vector<int>& values)
{
    std::vector<juce::uint8> bytes{0xF0, 0x01, 0x2A, 0x0F};
    for (int v : values)
        bytes.push_back(static_cast<juce::uint8>(v & 0x7F));
    bytes.push_back(0xF7);
    return juce::MemoryBlock(bytes.data(), bytes.size());
}

// The controller messages (three bytes each) among what the synthesizer received.
inline std::vector<std::vector<int>> controllersReceived(const SimulatedProphet12& synth)
{
    std::vector<std::vector<int>> out;
    for (const auto& m : synth.getReceivedMessages())
    {
        const auto* d = static_cast<const juce::uint8*>(m.getData());
        if (m.getSize() == 3 && (d[0] & 0xF0) == 0xB0)
            out.push_back({d[0], d[1], d[2]});
    }
    return out;
}
} // namespace vantle::test
