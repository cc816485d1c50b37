/*
 * Runs the bank transmit on its own thread. For each job in order, every slot's record is sent,
 * then copied into the mirror if the job asks for it, then reported, with a wait of intervalMs
 * between dumps. stop() wakes that wait, so the thread leaves before the next program.
 */
#include "midi/BankTransmitter.h"

#include "model/Bank_Program.h"

BankTransmitter::BankTransmitter(std::vector<Job> j, Callbacks c)
    : juce::Thread("Vantle bank transmit"), jobs(std::move(j)), callbacks(std::move(c))
{
}

BankTransmitter::~BankTransmitter()
{
    stop();
}

void BankTransmitter::stop()
{
    signalThreadShouldExit();
    // Wakes a wait in progress so the exit request is seen at once rather than after the interval.
    notify();
    if (!isCallingThread())
        stopThread(10000);
}

void BankTransmitter::run()
{
    for (size_t j = 0; j < jobs.size(); ++j)
    {
        const auto& job = jobs[j];
        for (int p = 0; p < Bank_Program::slotCount; ++p)
        {
            if (threadShouldExit())
                return;
            const auto* record =
                static_cast<const std::uint8_t*>(job.slots.getData()) + p * Bank_Program::recordSize;
            callbacks.sendProgram(record, job.destinationBank, p);
            if (job.updateMirror)
                callbacks.updateMirror(record, job.destinationBank, p);
            callbacks.progress(job.destinationBank, p);
            // There is no pause after the final dump of the final job, so finished follows it at
            // once; a negative interval waits 0 ms.
            const bool last = j + 1 == jobs.size() && p + 1 == Bank_Program::slotCount;
            if (!last)
                wait(juce::jmax(0, callbacks.intervalMs()));
        }
    }
    if (!threadShouldExit())
        callbacks.finished();
}
