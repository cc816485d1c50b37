#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>
#include <vector>

// Sends whole banks to the synthesizer as program dumps, one at a time with a pause between them, on a
// thread of its own, and reports each program and the end like a receive.
class BankTransmitter : private juce::Thread
{
public:
    struct Job
    {
        int destinationBank = 0;
        juce::MemoryBlock slots;   // 99 records
        bool updateMirror = false; // the mirror of the destination bank takes the sent records
    };

    struct Callbacks
    {
        std::function<void(const std::uint8_t* record, int bank, int slot)> sendProgram;
        std::function<void(const std::uint8_t* record, int bank, int slot)> updateMirror;
        std::function<void(int bank, int slot)> progress;
        std::function<void()> finished; // not called when stopped early
        std::function<int()> intervalMs;
    };

    BankTransmitter(std::vector<Job> jobs, Callbacks callbacks);
    // Stops the thread (waiting for it) unless called from the thread itself.
    ~BankTransmitter() override;

    void start() { startThread(); }
    // Asks the thread to stop after the program it is sending; waits for it unless called from it.
    void stop();
    bool isRunning() const { return isThreadRunning(); }
    bool isCallingThread() const { return juce::Thread::getCurrentThread() == this; }

private:
    void run() override;

    std::vector<Job> jobs;
    Callbacks callbacks;
};
