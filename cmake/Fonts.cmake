# The screens' fonts (Outfit, Murecho, DM Sans; OFL) come from the npm registry's @fontsource
# packages at configure time. The build unpacks each WOFF file into data/assets/fonts/ as a
# ".ttf" file, so that the application does not unpack it at every start. Without npm or a
# registry the bundle has no font files and the application falls back to the system's sans font.
set(TDL_FONT_PACKAGES "@fontsource/outfit@5.3.0" "@fontsource/murecho@5.3.1" "@fontsource/dm-sans@5.3.0")
set(TDL_FONT_CACHE ${CMAKE_BINARY_DIR}/fonts-cache)
set(TDL_FONT_WEIGHTS 400 500 600 700)

if(NOT EXISTS ${TDL_FONT_CACHE}/.complete)
    find_program(NPM_EXECUTABLE npm)
    if(NPM_EXECUTABLE)
        file(MAKE_DIRECTORY ${TDL_FONT_CACHE})
        execute_process(COMMAND ${NPM_EXECUTABLE} pack --silent ${TDL_FONT_PACKAGES}
            WORKING_DIRECTORY ${TDL_FONT_CACHE} RESULT_VARIABLE npm_result OUTPUT_QUIET ERROR_QUIET
            TIMEOUT 180)
        file(GLOB tarballs ${TDL_FONT_CACHE}/*.tgz)
        if(npm_result EQUAL 0 AND tarballs)
            foreach(tarball ${tarballs})
                file(ARCHIVE_EXTRACT INPUT ${tarball} DESTINATION ${TDL_FONT_CACHE}/extract)
            endforeach()
            file(WRITE ${TDL_FONT_CACHE}/.complete "")
        else()
            message(WARNING "Fonts could not be fetched with npm; the bundle uses the system sans font")
        endif()
    else()
        message(WARNING "npm not found; the bundle uses the system sans font")
    endif()
endif()

set(TDL_FONT_FILES)
foreach(family outfit murecho dm-sans)
    foreach(weight ${TDL_FONT_WEIGHTS})
        set(f ${TDL_FONT_CACHE}/extract/package/files/${family}-latin-${weight}-normal.woff)
        if(EXISTS ${f})
            list(APPEND TDL_FONT_FILES ${f})
        endif()
    endforeach()
endforeach()
if(TDL_FONT_FILES)
    add_executable(tdl_font_unpack ${CMAKE_SOURCE_DIR}/tools/font-unpack/FontUnpack.cpp
        ${CMAKE_SOURCE_DIR}/app/Utils/WoffFont.cpp)
    target_include_directories(tdl_font_unpack PRIVATE ${CMAKE_SOURCE_DIR}/app/Utils)
    target_link_libraries(tdl_font_unpack PRIVATE Qt6::Core tdl_warnings)
    set_target_properties(tdl_font_unpack PROPERTIES AUTOMOC OFF)
    set(TDL_FONT_OUTPUTS)
    foreach(f ${TDL_FONT_FILES})
        get_filename_component(stem ${f} NAME_WE)
        set(out ${TDL_DATA_DIR}/assets/fonts/${stem}.ttf)
        add_custom_command(OUTPUT ${out}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${TDL_DATA_DIR}/assets/fonts
            COMMAND tdl_font_unpack ${f} ${out}
            DEPENDS tdl_font_unpack ${f} COMMENT "Unpacking ${stem}" VERBATIM)
        list(APPEND TDL_FONT_OUTPUTS ${out})
    endforeach()
    add_custom_target(tdl_fonts ALL DEPENDS ${TDL_FONT_OUTPUTS})
    add_dependencies(tdl_fonts tdl_assets)
    add_dependencies(app tdl_fonts)
endif()
