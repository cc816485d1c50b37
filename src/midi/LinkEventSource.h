#pragma once

#include "midi/LinkEvent.h"

#include <juce_core/juce_core.h>

class LinkEventSource;

// Told after each editor event has been queued (on the thread that queued it).
class LinkEventListener
{
public:
    virtual ~LinkEventListener() = default;
    virtual void eventPosted(LinkEventSource* source) = 0;
};

// Told after a key command of the key play panel has been queued, and handed the events that must be
// handled at once rather than from the queue.
class stateListener
{
public:
    virtual ~stateListener() = default;
    virtual void stateChanged() = 0;
    virtual void stateCode(const LinkEvent& event) = 0;
};

// The events the link queues for the editor and the two kinds of listener that hear of them. Each
// list refuses duplicates and calls the last added first. An object that is both kinds of listener
// chooses the list with a cast, e.g. addStateListener(static_cast<stateListener*>(this)).
class LinkEventSource
{
public:
    virtual ~LinkEventSource() = default;

    virtual void addStateListener(LinkEventListener* listener) = 0;
    virtual void removeStateListener(LinkEventListener* listener) = 0;
    virtual void addStateListener(stateListener* listener) = 0;
    virtual void removeStateListener(stateListener* listener) = 0;
    // Takes every queued event, oldest first, and empties the queue.
    virtual juce::Array<LinkEvent> takeEvents() = 0;
};
