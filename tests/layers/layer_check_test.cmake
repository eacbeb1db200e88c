# The layer check against small trees of one file each: every wrong include is named with its
# file and line and fails the check; includes that point down pass.
#
#   cmake -DCHECK=<cmake/check_layers.cmake> -DWORK_DIR=<scratch folder> -P layer_check_test.cmake

cmake_minimum_required(VERSION 3.20)

# Each case: the file (below the tree), its lines joined by "|", and the line the check must
# print ("pass" where the file must pass).
set(cases
  "src/framework/app/a.cpp"   "#include \"frame/mainfrm.h\""                       "src/framework/app/a.cpp:1: #include \"frame/mainfrm.h\""
  "src/framework/bars/b.h"    "// bars|#pragma once||#include \"app/vantor.h\""    "src/framework/bars/b.h:4: #include \"app/vantor.h\""
  "src/framework/c.cpp"       "#include <vector>|#include \"doc/vantordoc.h\""     "src/framework/c.cpp:2: #include \"doc/vantordoc.h\""
  "src/framework/res/d.rc"    "#include \"res/resource.h\""                        "src/framework/res/d.rc:1: #include \"res/resource.h\""
  "src/framework/frame/e.cpp" "  #  include \"mainfrm.h\""                         "src/framework/frame/e.cpp:1: #  include \"mainfrm.h\""
  "src/core/f.h"              "#include <string>|#include <windows.h>"             "src/core/f.h:2: #include <windows.h>"
  "src/core/g.cpp"            "#include \"core/g.h\"|#include \"framework/wnd/wnd.h\"" "src/core/g.cpp:2: #include \"framework/wnd/wnd.h\""
  "src/core/h.cpp"            "#include \"frame/mainfrm.h\""                       "src/core/h.cpp:1: #include \"frame/mainfrm.h\""
  "src/framework/i.cpp"       "#include <windows.h>|#include \"framework/bars/toolbar.h\"|#include \"core/bar_state.h\"" "pass"
  "src/core/j.cpp"            "#include <vector>|#include <cstdint>|#include \"core/j.h\"" "pass"
  "src/frame/k.cpp"           "#include \"frame/mainfrm.h\"|#include \"framework/wnd/wnd.h\"|#include <windows.h>" "pass"
)

set(failures 0)
list(LENGTH cases count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 3)
  math(EXPR j "${i} + 1")
  math(EXPR k "${i} + 2")
  list(GET cases ${i} path)
  list(GET cases ${j} text)
  list(GET cases ${k} expected)
  set(tree "${WORK_DIR}/case${i}")
  file(REMOVE_RECURSE "${tree}")
  string(REPLACE "|" "\n" text "${text}")
  file(WRITE "${tree}/${path}" "${text}\n")
  execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${tree} -P "${CHECK}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(out "${out}${err}")
  if(expected STREQUAL "pass")
    if(NOT result EQUAL 0)
      message(SEND_ERROR "${path}: must pass, but the check failed:\n${out}")
      math(EXPR failures "${failures} + 1")
    endif()
  else()
    string(FIND "${out}" "${expected}:" at)
    if(result EQUAL 0 OR at EQUAL -1)
      message(SEND_ERROR "${path}: must fail naming '${expected}', got (${result}):\n${out}")
      math(EXPR failures "${failures} + 1")
    endif()
  endif()
endforeach()
math(EXPR total "(${last} + 1) / 3")
math(EXPR passed "${total} - ${failures}")
message("${passed} passed, ${failures} failed")
