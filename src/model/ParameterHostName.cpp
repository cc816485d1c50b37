/*
 * Looks the index up in a newly built ParameterTable and puts the layer letter before record
 * bytes; performance values keep their bare name.
 */
#include "model/ParameterHostName.h"

#include "model/ParameterTable.h"

namespace ParameterHostName
{
juce::String of(int parameter)
{
    if (parameter < 0 || parameter >= ParameterTable::numParams)
        return {};
    const juce::String name = ParameterTable().getParamName(parameter);
    if (parameter >= ParameterTable::numRecordParams)
        return name;
    return (parameter >= ParameterTable::layerBOffset ? "B " : "A ") + name;
}
} // namespace ParameterHostName
