/*
 * Holds the copied edit program and names it in the paste item, which reads just "Paste " before
 * any copy.
 */
#include "editor/CopyBuffer.h"

#include "editor/TopBarTexts.h"

void CopyBuffer::copyEditProgram(ProgramAccess& link)
{
    record = link.getEditProgram();
    copied = true;
    link.storeProgram(false, 0, 0, link.getEditProgram());
}

juce::String CopyBuffer::pasteItemText() const
{
    return "Paste " + (copied ? TopBarTexts::recordName(record) : juce::String());
}
