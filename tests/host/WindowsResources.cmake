# Compiles the Windows executable's resources with windres into the object a Windows link takes,
# then reads the compiled resources back and checks what Windows and the application rely on: the
# icon group 101 with one 32 × 32 image of 32 bits, the version block's numbers and texts from the
# settings of the build, and the manifest.
# cmake -DWINDRES=… -DRC=… -DINCLUDES="dir|dir" -DOUT=… -DPRODUCT_VERSION=3.1.40+101
#       -DCOMPANY_NAME=… -DPRODUCT_NAME=… -P WindowsResources.cmake
set(flags)
string(REPLACE "|" ";" INCLUDES "${INCLUDES}")
foreach(dir ${INCLUDES})
    list(APPEND flags -I ${dir})
endforeach()
file(MAKE_DIRECTORY ${OUT})
foreach(format coff res)
    execute_process(COMMAND ${WINDRES} ${flags} -i ${RC} -O ${format} -o ${OUT}/tdl_updated.${format}
        RESULT_VARIABLE result ERROR_VARIABLE errors)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "windres (${format}) failed: ${errors}")
    endif()
endforeach()
execute_process(COMMAND ${WINDRES} -i ${OUT}/tdl_updated.res -O rc -o ${OUT}/compiled.rc
    RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "windres could not read the compiled resources back: ${errors}")
endif()
file(READ ${OUT}/compiled.rc compiled)

# Texts of windres's own reading, found as written.
set(expected
    "101 14 /* RT_GROUP_ICON */"
    "/* Has 1 elements.  */"
    "\"\\040\\040\\000\\000\", 1, 32,"
    "FILETYPE 0x1\n"
    "BLOCK \"040904E4\""
    "VALUE \"Translation\", 0x409, 1252"
    "VALUE \"FileVersion\", \"${PRODUCT_VERSION}\""
    "VALUE \"ProductVersion\", \"${PRODUCT_VERSION}\""
    "VALUE \"CompanyName\", \"${COMPANY_NAME}\""
    "VALUE \"ProductName\", \"${PRODUCT_NAME}\""
    "VALUE \"OriginalFilename\", \"tdl_updated.exe\""
    "1 24 /* RT_MANIFEST */"
    "level=\"\"asInvoker\"\" uiAccess=\"\"false\"\""
    ">PerMonitorV2</dpiAwareness>")
# Windows 7, 8, 8.1 and 10.
foreach(system 35138b9a-5d96-4fbd-8e2d-a2440225f93a 4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38
               1f676c76-80e1-4239-95bb-83d0f6d0da78 8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a)
    list(APPEND expected "supportedOS Id=\"\"{${system}}\"\"")
endforeach()
# The numeric versions: the version's three numbers, then the build number.
if(PRODUCT_VERSION MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)\\+([0-9]+)$")
    set(numbers "${CMAKE_MATCH_1}, ${CMAKE_MATCH_2}, ${CMAKE_MATCH_3}, ${CMAKE_MATCH_4}")
    list(APPEND expected "FILEVERSION ${numbers}\n" "PRODUCTVERSION ${numbers}\n")
endif()
foreach(text IN LISTS expected)
    string(FIND "${compiled}" "${text}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the compiled resources lack ${text} (read back in ${OUT}/compiled.rc)")
    endif()
endforeach()
message(STATUS "resources compiled: ${OUT}/tdl_updated.coff")
