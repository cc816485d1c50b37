#pragma once

#include <atomic>
#include <cstdint>

// What the link is doing with whole banks: idle, or one of the receives or transmits.
enum class TransferMode : int
{
    idle,
    receiveBank,         // receive one bank
    receiveUserBanks,    // receive banks 0..3
    receiveFactoryBanks, // receive banks 4..7
    receiveAllBanks,     // receive banks 0..7 (no menu offers it; checks and measurements of the link do)
    transmitBank,        // transmit one mirrored bank into a bank of the synthesizer
    transmitUserBanks,   // transmit banks 0..3, each into its own place
    transmitFactoryBanks // transmit banks 4..7, each into its own place
};

// The state of a bank transfer: the mode and the two flags the editor watches (`sequentialReceive` while
// any transfer runs, `bankReceiveActive` while a receive runs), held in one atomic word so that every
// thread sees the three change together. A receive is paced by the synthesizer: each program dump that
// arrives is answered by the request for the next one, decided here.
class BankTransfer
{
public:
    struct State
    {
        TransferMode mode = TransferMode::idle;
        bool bankReceiveActive = false;
        bool sequentialReceive = false;
    };

    // What to do after a program dump (bank, program) arrived while a receive runs.
    struct ReceiveStep
    {
        bool reportProgress = false; // post the progress of (bank, program)
        bool requestNext = false;    // request nextBank, nextProgram
        bool finished = false;       // the last bank is complete: post bankChanged, bankReceiveDone
        int nextBank = 0, nextProgram = 0;
    };

    static constexpr int lastProgram = 98;

    State getState() const noexcept { return unpack(word.load()); }
    TransferMode getMode() const noexcept { return getState().mode; }
    bool isBankReceiveActive() const noexcept { return getState().bankReceiveActive; }
    bool isSequentialReceive() const noexcept { return getState().sequentialReceive; }

    // Receive and transmit set mode and flags at once, before anything is sent.
    void beginReceive(TransferMode mode) noexcept { word = pack({mode, true, true}); }
    void beginTransmit(TransferMode mode) noexcept { word = pack({mode, false, true}); }
    void setState(const State& s) noexcept { word = pack(s); }
    void end() noexcept { word = pack({}); }

    // Decides the next step of a running receive. A finished receive returns to idle here, unless the
    // transfer was ended or restarted meanwhile.
    ReceiveStep onProgramDump(int bank, int program) noexcept;

    static constexpr bool isReceiveMode(TransferMode mode) noexcept
    {
        return mode == TransferMode::receiveBank || mode == TransferMode::receiveUserBanks ||
               mode == TransferMode::receiveFactoryBanks || mode == TransferMode::receiveAllBanks;
    }
    // The banks a mode that moves a group of banks covers, from the first to the last; a mode of one
    // bank covers the bank it is given.
    static constexpr int firstBankOf(TransferMode mode, int givenBank) noexcept
    {
        switch (mode)
        {
        case TransferMode::receiveUserBanks:
        case TransferMode::receiveAllBanks:
        case TransferMode::transmitUserBanks:
            return 0;
        case TransferMode::receiveFactoryBanks:
        case TransferMode::transmitFactoryBanks:
            return 4;
        default:
            return givenBank;
        }
    }
    static constexpr int lastBankOf(TransferMode mode, int givenBank) noexcept
    {
        switch (mode)
        {
        case TransferMode::receiveUserBanks:
        case TransferMode::transmitUserBanks:
            return 3;
        case TransferMode::receiveFactoryBanks:
        case TransferMode::receiveAllBanks:
        case TransferMode::transmitFactoryBanks:
            return 7;
        default:
            return givenBank;
        }
    }

private:
    static std::uint32_t pack(const State& s) noexcept
    {
        return static_cast<std::uint32_t>(static_cast<int>(s.mode)) | (s.bankReceiveActive ? 1u << 16 : 0u) |
               (s.sequentialReceive ? 1u << 17 : 0u);
    }
    static State unpack(std::uint32_t w) noexcept
    {
        return {static_cast<TransferMode>(static_cast<int>(w & 0xFFFFu)), (w & (1u << 16)) != 0,
                (w & (1u << 17)) != 0};
    }

    std::atomic<std::uint32_t> word{pack({})};
};
