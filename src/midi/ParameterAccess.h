#pragma once

#include "model/Edit.h"
#include "model/ParameterTable.h"

// The edit program's parameters as the panel edits them: a value by offset (0..1023 the record,
// 1024 the program number, 1025..1029 the performance values), the touch strip's copies, the edits a
// widget makes, and the constant parameter table.
class ParameterAccess
{
public:
    virtual ~ParameterAccess() = default;

    // The current value as the host sees it; 0 outside 0..1029.
    virtual int getParameterValue(int offset) const = 0;
    virtual void storeParameter(int offset, int value) = 0;
    // Hands an edit that a widget made to the edit entries (the processor), which store, report and
    // send it.
    virtual void reportEdit(const Edit& edit) = 0;

    // The editor's copies of the touch sliders (1025..1027) and the two latches.
    virtual int getEditorSlider1() const = 0;
    virtual int getEditorSlider2() const = 0;
    virtual int getEditorSliderPress() const = 0;
    virtual int getSliderLatch1() const = 0;
    virtual int getSliderLatch2() const = 0;
    // Stores the editor's copy of slider value 1025..1027 and nothing else.
    virtual void storeEditorSlider(int offset, int value) = 0;

    virtual const ParameterTable& getParameterTable() const = 0;
};
