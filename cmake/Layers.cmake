# The application's layers, from the bottom: store -> Model -> base (Utils, l10n) -> Services ->
# Providers -> shared UI (Components, Shared: the navigator, the route names, the flows both
# layouts use) -> the two layouts, siblings that never see each other (Desktop; the compact
# Screens) -> the top (Routes: the route table and its fallback; the application object and the
# entry). Each layer is a library that links only the layers below it, and its include root holds
# links to its own folders only, so that code of a layer can include its own folders and those
# below, never one above or beside: a service that includes a holder's header, a holder that
# includes a screen's, a shared flow that includes a screen of a layout, or one layout that
# includes the other's screen, does not build.

# tdl_layer_root(<target> <folder under app/>...)
function(tdl_layer_root target)
    set(root ${CMAKE_BINARY_DIR}/layers/${target})
    file(MAKE_DIRECTORY ${root})
    foreach(folder ${ARGN})
        if(NOT EXISTS ${root}/${folder})
            file(CREATE_LINK ${CMAKE_SOURCE_DIR}/app/${folder} ${root}/${folder} SYMBOLIC)
        endif()
    endforeach()
    target_include_directories(${target} PUBLIC ${root})
endfunction()

# tdl_layer_sources(<variable> <folder under app/>...): the sources of those folders.
function(tdl_layer_sources out)
    set(sources "")
    foreach(folder ${ARGN})
        file(GLOB_RECURSE found CONFIGURE_DEPENDS
            ${CMAKE_SOURCE_DIR}/app/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/app/${folder}/*.h)
        list(APPEND sources ${found})
    endforeach()
    set(${out} ${sources} PARENT_SCOPE)
endfunction()
