#pragma once

// The owner of a key play strip: told of mouse actions on the strip, in the owner's coordinates, so
// it can drag its window or panel by the strip.
class KeyPlayListener
{
public:
    virtual ~KeyPlayListener() = default;
    virtual void playPressed(int x, int y) = 0;
    virtual void playReleased(int x, int y) = 0;
    virtual void playDragged(int x, int y) = 0;
};
