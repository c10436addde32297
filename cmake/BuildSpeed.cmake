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
