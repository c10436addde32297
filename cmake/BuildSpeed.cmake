# Build speed. The application's libraries compile their sources in batches (a unity build):
# one compiler run per batch parses the Qt, QCoro and JSON headers once and instantiates their
# templates once, which more than halves the build time of the services.
option(TDL_UNITY_BUILD "Compile each library's sources in batches (unity build)" ON)

function(tdl_unity_build target)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ${TDL_UNITY_BUILD})
    if(TDL_UNITY_BUILD)
        # In a batch every source is an included file, and g++ then warns about file-local types
        # in coroutine frames as if they were declared in a header.
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
endfunction()

# Build footprint. Debug information is most of what a build writes: every test program carries
# its own copy of the application's. Line tables are enough for a failing test's or a
# sanitizer's backtrace; "full" gives a debugger the variables too.
set(TDL_DEBUG_INFO "lines" CACHE STRING "Debug information: full, lines or none")
set_property(CACHE TDL_DEBUG_INFO PROPERTY STRINGS full lines none)
if(TDL_DEBUG_INFO STREQUAL "lines")
    add_compile_options(-g1)
elseif(TDL_DEBUG_INFO STREQUAL "none")
    add_compile_options(-g0)
endif()

# Static libraries as thin archives: they name their objects instead of holding a second copy.
foreach(lang C CXX)
    set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
    set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
endforeach()
