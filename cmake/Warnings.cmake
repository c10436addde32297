# Warning flags of every target of the project.
add_library(tdl_warnings INTERFACE)
target_compile_options(tdl_warnings INTERFACE -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual)
if(TDL_WERROR)
    target_compile_options(tdl_warnings INTERFACE -Werror)
endif()
set(TDL_SANITIZE_INSTRUMENTATION -fsanitize=address,undefined -fno-sanitize-recover=undefined)
if(TDL_SANITIZE)
    add_compile_options(${TDL_SANITIZE_INSTRUMENTATION} -fno-omit-frame-pointer)
    # -O1, the sanitizers' usual level: g++ spends about a quarter less time on an instrumented
    # batch of coroutines than at -O2, and the checks are the same. The plain build keeps -O2.
    add_compile_options(-O1)
    # The sanitizers' instrumentation makes g++ see uninitialised reads in std::optional copies
    # that the plain build does not report; that build keeps the warning.
    target_compile_options(tdl_warnings INTERFACE -Wno-maybe-uninitialized)
    add_link_options(-fsanitize=address,undefined)
endif()

# The thread sanitizer cannot share a program with the address sanitizer: a build of its own, for
# the store's tests (the store's file threads), with the tests' own code instrumented too (their
# steps run on the file threads). Qt is not instrumented: see tests/store/tsan.supp.
if(TDL_SANITIZE_THREAD)
    if(TDL_SANITIZE)
        message(FATAL_ERROR "TDL_SANITIZE_THREAD and TDL_SANITIZE need builds of their own")
    endif()
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer -O1)
    target_compile_options(tdl_warnings INTERFACE -Wno-maybe-uninitialized)
    add_link_options(-fsanitize=thread)
endif()

# The tests and benchmarks drive the application's code, which is instrumented; their own code is
# not (it is linked with the sanitizers' runtime all the same). Instrumenting them doubled the
# sanitized build's compile time and checked nothing the application ships.
function(tdl_uninstrumented_folder)
    if(TDL_SANITIZE)
        get_directory_property(options COMPILE_OPTIONS)
        list(REMOVE_ITEM options ${TDL_SANITIZE_INSTRUMENTATION})
        set_directory_properties(PROPERTIES COMPILE_OPTIONS "${options}")
    endif()
endfunction()
