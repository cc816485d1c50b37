// Writes the built-in data files into a folder (normally resources/data):
//   init_program.syx   the init program "Basic Program" as a 1178-byte program dump
//   factory_data.dat   the four factory banks as a data container, followed by the list section
// The output depends only on the design code, so running it again gives the same bytes.

#include "files/FileFormats.h"
#include "generators/BuiltinData.h"

#include <juce_core/juce_core.h>

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: vantle_generate_builtin_data <output folder>\n";
        return 2;
    }

    const auto folder =
        juce::File::getCurrentWorkingDirectory().getChildFile(juce::String::fromUTF8(argv[1]));
    const auto initDump = vantle::buildInitProgramDump();
    const auto factoryData = vantle::buildFactoryData();

    bool ok = vantle::writeFileSafely(folder.getChildFile("init_program.syx"), initDump);
    ok = vantle::writeFileSafely(folder.getChildFile("factory_data.dat"), factoryData) && ok;
    if (!ok)
    {
        std::cerr << "could not write the data files to " << folder.getFullPathName() << "\n";
        return 1;
    }
    std::cout << "wrote " << initDump.getSize() << " + " << factoryData.getSize() << " bytes to "
              << folder.getFullPathName() << "\n";
    return 0;
}
