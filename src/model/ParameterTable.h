#pragma once

#include "model/ProgramRecord.h"

#include <juce_core/juce_core.h>

#include <cstdint>

// The meaning of every program record byte and of the six performance values: name, range, text
// kind, editor group, NRPN number and host automation position.
//
// Parameter index 0..511 addresses layer-A record bytes, 512..1023 the layer-B bytes (layer-A offset
// + 512), 1024..1029 the performance values "Program No.", "Slider 1", "Slider 2", "Slider Press",
// "SlidLatch 1" and "SlidLatch 2". Host parameter index 0..623 is the host's view of them.
//
// The whole table is a constant built at compile time, so constructing this object costs nothing and
// any number of threads may read it without a lock.
class ParameterTable
{
public:
    static constexpr int numRecordParams = vantle::record::size;
    static constexpr int numParams = 1030;
    static constexpr int numNames = 518;
    static constexpr int numHostParams = 624;
    static constexpr int numLayerAHostParams = 310;
    static constexpr int layerBOffset = vantle::record::layerSize;
    static constexpr int noNrpn = -1;
    static constexpr int noOffset = -1;
    static constexpr int noHostIndex = 2000;

    static constexpr int programNumberIndex = 1024;
    static constexpr int slider1Index = 1025;
    static constexpr int slider2Index = 1026;
    static constexpr int sliderPressIndex = 1027;
    static constexpr int sliderLatch1Index = 1028;
    static constexpr int sliderLatch2Index = 1029;

    // Columns by parameter index; an index outside 0..1029 gives an empty name or 0.
    juce::String getParamName(int index) const;
    int getParamMin(int index) const noexcept;
    int getParamMax(int index) const noexcept;
    int getParamTextKind(int index) const noexcept;
    int getParamGroup(int index) const noexcept;

    // NRPN number of record offset 0..1023, or noNrpn.
    int nrpnForOffset(int offset) const noexcept;
    // Record offset for NRPN number 0..1023 (MSB * 128 + LSB), or noOffset.
    int offsetForNrpn(int nrpn) const noexcept;

    // Parameter index of host parameter 0..623, or noOffset for any other host index.
    int offsetForHostIndex(int hostIndex) const noexcept;
    // Host parameter index of parameter index 0..1029, or noHostIndex when it is no host parameter.
    int hostIndexForOffset(int index) const noexcept;

    // True when the host index map gives a real host parameter (below 624).
    static constexpr bool isHostIndex(int hostIndex) noexcept
    {
        return hostIndex >= 0 && hostIndex < numHostParams;
    }
};
