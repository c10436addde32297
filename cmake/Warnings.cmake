# Warning flags of every target of the project.
add_library(tdl_warnings INTERFACE)
target_compile_options(tdl_warnings INTERFACE -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual)
if(TDL_WERROR)
    target_compile_options(tdl_warnings INTERFACE -Werror)
endif()
if(TDL_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    # The sanitizers' instrumentation makes g++ see uninitialised reads in std::optional copies
    # that the plain build does not report; that build keeps the warning.
    target_compile_options(tdl_warnings INTERFACE -Wno-maybe-uninitialized)
    add_link_options(-fsanitize=address,undefined)
endif()
