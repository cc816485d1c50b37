# Warnings are errors in our own code; JUCE's headers are included as system headers.
add_library(vantle_warnings INTERFACE)
target_compile_options(vantle_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wno-missing-field-initializers
    $<$<BOOL:${VANTLE_WERROR}>:-Werror>)
