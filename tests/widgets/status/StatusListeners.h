#pragma once

#include "widgets/status/StsBut.h"

#include <string>
#include <vector>

namespace vantle::test
{
// Records every notification of a StsBut into a shared log, as "<name>:<id>", so the order of several
// listeners can be checked.
class ButtonLog : public stsbutChangeListener, public stsbutIdListener
{
public:
    ButtonLog(std::vector<std::string>& sharedLog, std::string listenerName)
        : log(sharedLog), name(std::move(listenerName))
    {
    }

    void buttonChanged(StsBut* button) override
    {
        log.push_back(name + ":changed:" + std::to_string(button->getButtonId()));
        lastButton = button;
    }
    void buttonClicked(int buttonId) override
    {
        log.push_back(name + ":clicked:" + std::to_string(buttonId));
    }

    StsBut* lastButton = nullptr;

private:
    std::vector<std::string>& log;
    std::string name;
};

// Counts the change messages of a broadcaster.
class ChangeCounter : public juce::ChangeListener
{
public:
    explicit ChangeCounter(juce::ChangeBroadcaster& b) : broadcaster(b)
    {
        broadcaster.addChangeListener(this);
    }
    ~ChangeCounter() override { broadcaster.removeChangeListener(this); }
    void changeListenerCallback(juce::ChangeBroadcaster*) override { ++count; }
    int count = 0;

private:
    juce::ChangeBroadcaster& broadcaster;
};
} // namespace vantle::test
