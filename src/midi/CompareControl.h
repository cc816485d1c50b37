#pragma once

// Compare: the stored version of the current program (its slot in the bank mirror) against the edited
// one, as the synthesizer's own compare button offers. Message thread only.
class CompareControl
{
public:
    virtual ~CompareControl() = default;

    // False while there is no current slot (nothing selected yet).
    virtual bool canCompare() const = 0;
    virtual bool isComparing() const = 0;
    // On: the stored version becomes the edit program (panel, host and synthesizer) while the edited one
    // waits; off: the edited version comes back. Each turn sends one edit-buffer dump.
    virtual void setComparing(bool on) = 0;
};
