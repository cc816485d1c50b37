// vantle_fuzz_seeds FOLDER: writes the seed inputs of every harness into FOLDER/<harness>/.
#include "FuzzCheck.h"
#include "FuzzHarness.h"

#include <cstdio>
#include <cstdlib>

namespace vantle::fuzz
{
// A check that fails while seeds are built prints the condition with its source file and line,
// then aborts, so the tool stops with an abnormal exit instead of going on to the next harness.
void fuzzCheckFailed(const char* condition, const char* file, int line)
{
    std::fprintf(stderr, "invariant broken: %s (%s:%d)\n", condition, file, line);
    std::abort();
}
} // namespace vantle::fuzz

int main(int argc, char** argv)
{
    // Exactly one argument, the target folder, is accepted; anything else prints usage and returns
    // 2.
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    vantle::fuzz::prepareFuzzEnvironment();
    const juce::File folder(juce::File::getCurrentWorkingDirectory().getChildFile(argv[1]));
    int written = 0;
    for (const auto& name : vantle::fuzz::harnessNames())
    {
        const auto dir = folder.getChildFile(name);
        // The harness folder may already exist. A seed file of the same name is replaced whole,
        // and other files in it are left as they are.
        dir.createDirectory();
        for (const auto& seed : vantle::fuzz::makeSeeds(name))
        {
            dir.getChildFile(seed.name).replaceWithData(seed.bytes.getData(), seed.bytes.getSize());
            // The count includes every seed attempted, because the result of replaceWithData is
            // not checked.
            ++written;
        }
    }
    std::printf("%d seed inputs in %s\n", written, folder.getFullPathName().toRawUTF8());
    return 0;
}
