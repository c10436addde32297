# Some rules lie inside one library, or point downwards, where the include roots cannot stop
# them: this script does. Fails naming each include, in a source under SOURCES_DIR, of a path
# that starts with one of the "|"-separated prefixes in FORBIDDEN (a relative path ending in one
# counts too). WHAT names the rule in the messages.
file(GLOB_RECURSE sources ${SOURCES_DIR}/*.cpp ${SOURCES_DIR}/*.h)
string(REPLACE "." "\\." prefixes "${FORBIDDEN}")
set(offenders "")
foreach(source ${sources})
    file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*/)?(${prefixes})")
    foreach(line ${lines})
        file(RELATIVE_PATH name ${SOURCES_DIR} ${source})
        list(APPEND offenders "${name}: ${line}")
    endforeach()
endforeach()
list(LENGTH sources count)
if(count EQUAL 0)
    message(FATAL_ERROR "No sources under ${SOURCES_DIR}")
endif()
if(offenders)
    list(JOIN offenders "\n  " text)
    message(FATAL_ERROR "${WHAT}:\n  ${text}")
endif()
message(STATUS "${count} files: none ${WHAT}")
