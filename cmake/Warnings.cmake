# Warnings are errors in our own code; JUCE's headers are included as system headers.
set(VANTLE_WARNING_FLAGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
    -Wno-missing-field-initializers)
if(VANTLE_WERROR)
    list(APPEND VANTLE_WARNING_FLAGS -Werror)
endif()
add_library(vantle_warnings INTERFACE)
target_compile_options(vantle_warnings INTERFACE ${VANTLE_WARNING_FLAGS})

# For targets that also compile JUCE's own sources (the plug-in wrappers): the flags go on our files only.
function(vantle_warnings_on_sources)
    set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS "${VANTLE_WARNING_FLAGS}")
endfunction()
