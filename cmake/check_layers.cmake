# Checks that every #include of the layered folders points down only:
#   src/framework/  includes only "framework/..." and "core/..." of ours (never the program's
#                   src/app, src/doc, src/frame or src/res), plus system headers;
#   src/core/       includes only "core/..." of ours and the C++ standard library (no <windows.h>,
#                   no other platform header: those end in .h, the standard C++ headers do not).
# Every include of ours is written from the src folder ("framework/bars/toolbar.h"), so the first
# folder of a quoted include names its layer.
#
#   cmake -DSOURCE_DIR=<checkout> [-DSTAMP=<file written on success>] -P check_layers.cmake
#
# Prints one line per wrong include (file:line: the line, and why) and fails when there is any.

if(NOT DEFINED SOURCE_DIR)
  message(FATAL_ERROR "check_layers: SOURCE_DIR is not set")
endif()

set(violations "")

# Adds a violation line for each #include of a file that breaks the rule of its layer.
function(check_file file layer)
  # The file as a list of its lines; list-breaking characters are replaced first, so that the
  # n-th element is the n-th line.
  file(READ "${file}" content)
  string(REPLACE "\\" "/" content "${content}")
  string(REPLACE ";" "," content "${content}")
  string(REPLACE "[" "(" content "${content}")
  string(REPLACE "]" ")" content "${content}")
  string(REPLACE "\r" "" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
  set(found "${violations}")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(NOT line MATCHES "^[ \t]*#[ \t]*include")
      continue()
    endif()
    set(why "")
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]*)\"")
      set(target "${CMAKE_MATCH_1}")
      if(layer STREQUAL "framework")
        if(NOT target MATCHES "^(framework|core)/")
          set(why "the framework includes only framework/ and core/ headers")
        endif()
      elseif(NOT target MATCHES "^core/")
        set(why "the core includes only core/ headers")
      endif()
    elseif(line MATCHES "#[ \t]*include[ \t]*<([^>]*)>")
      set(target "${CMAKE_MATCH_1}")
      if(layer STREQUAL "core" AND target MATCHES "\\.[hH]$")
        set(why "the core includes no platform header, only the C++ standard library")
      endif()
    else()
      set(why "an include the check cannot read")
    endif()
    if(NOT why STREQUAL "")
      string(STRIP "${line}" text)
      list(APPEND found "${shown}:${number}: ${text}: ${why}")
    endif()
  endforeach()
  set(violations "${found}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE framework_files "${SOURCE_DIR}/src/framework/*.h" "${SOURCE_DIR}/src/framework/*.cpp"
     "${SOURCE_DIR}/src/framework/*.rc")
file(GLOB_RECURSE core_files "${SOURCE_DIR}/src/core/*.h" "${SOURCE_DIR}/src/core/*.cpp")
foreach(file IN LISTS framework_files)
  check_file("${file}" framework)
endforeach()
foreach(file IN LISTS core_files)
  check_file("${file}" core)
endforeach()

if(violations)
  list(LENGTH violations count)
  foreach(v IN LISTS violations)
    message("${v}")
  endforeach()
  message(FATAL_ERROR "check_layers: ${count} include(s) point up a layer")
endif()
if(DEFINED STAMP)
  file(WRITE "${STAMP}" "")
endif()
