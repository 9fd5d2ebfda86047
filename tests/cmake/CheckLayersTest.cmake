# The layer check run on small planted trees: a sound tree passes, and each
# planted breach fails the check with a line naming the file, its line and
# the include.
#
#   cmake -DKV_CHECKER=cmake/CheckLayers.cmake -DKV_WORK=DIR -P CheckLayersTest.cmake
cmake_minimum_required(VERSION 3.25)

set(kv_failures 0)

# A tree that keeps every rule: includes up the order only, Qt only in the
# windows, a logic header reached through another, tests that include anything.
function(kv_sound_tree root)
  file(REMOVE_RECURSE "${root}")
  file(WRITE "${root}/platform/Platform.h" "#pragma once\n#include <string>\n")
  file(WRITE "${root}/platform/qt/QtPlatform.h" "#include <QWidget>\n#include \"platform/Platform.h\"\n")
  file(WRITE "${root}/platform/qt/QtPlatform.cpp" "#include \"qt/QtPlatform.h\"\n")
  file(WRITE "${root}/core/State.h" "#pragma once\n#include \"platform/Platform.h\"\n")
  file(WRITE "${root}/core/State.cpp" "#include \"core/State.h\"\n#include <vector>\n")
  file(WRITE "${root}/calc/Loan.h" "#pragma once\n#include \"core/State.h\"\n")
  file(WRITE "${root}/calc/Loan.cpp" "#include \"calc/Loan.h\"\n")
  file(WRITE "${root}/calc/Window.cpp"
       "#include <QLabel>\n#include <QtWidgets/QWidget>\n#include \"calc/Loan.h\"\n#include \"platform/qt/QtPlatform.h\"\n")
  file(WRITE "${root}/reports/Summary.h" "#pragma once\n#include \"calc/Loan.h\"\n")
  file(WRITE "${root}/program/main.cpp" "#include \"reports/Summary.h\"\n#include <QApplication>\n")
  file(WRITE "${root}/cli/Main.cpp" "#include \"reports/Summary.h\"\n  #  include \"core/State.h\"\n")
  file(WRITE "${root}/tests/cli/CliTest.cpp" "#include \"cli/Main.cpp\"\n#include \"program/main.cpp\"\n#include <QTest>\n")
  file(WRITE "${root}/qt-free.txt" "core/State.cpp\n${root}/calc/Loan.cpp\nbase=${root}/cli\nMain.cpp\n")
endfunction()

# kv_case(NAME FILE CONTENT EXPECTED): plants FILE (relative to the tree) with
# CONTENT and runs the check; EXPECTED is "" for a pass, else a text that the
# report must hold.
function(kv_case name file content expected)
  set(root "${KV_WORK}/${name}")
  kv_sound_tree("${root}")
  if(NOT file STREQUAL "")
    file(WRITE "${root}/${file}" "${content}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -DKV_SOURCE_DIR=${root} -DKV_QT_FREE_SOURCES=${root}/qt-free.txt
                          -P ${KV_CHECKER}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(failed FALSE)
  if(expected STREQUAL "")
    if(NOT rc EQUAL 0)
      set(failed TRUE)
    endif()
  else()
    string(FIND "${err}" "${expected}" at)
    if(rc EQUAL 0 OR at EQUAL -1)
      set(failed TRUE)
    endif()
  endif()
  if(failed)
    message(NOTICE "FAILED ${name}: exit ${rc}, expected '${expected}'\n${out}${err}")
    math(EXPR n "${kv_failures} + 1")
    set(kv_failures ${n} PARENT_SCOPE)
  else()
    message(NOTICE "passed ${name}")
  endif()
endfunction()

kv_case(sound "" "" "")
# Against the order: downward, across the top rank, relative, angle brackets,
# into tests/, a file not written yet.
kv_case(upward "calc/Loan.cpp" "#include \"calc/Loan.h\"\n\n#include \"reports/Summary.h\"\n"
        "calc/Loan.cpp:3: #include \"reports/Summary.h\"")
kv_case(beside_program "cli/Main.cpp" "#include \"program/main.cpp\"\n" "cli/Main.cpp:1: #include \"program/main.cpp\"")
kv_case(relative "core/State.cpp" "// core\n#include \"../calc/Loan.h\"\n" "core/State.cpp:2: #include \"../calc/Loan.h\"")
kv_case(angle "platform/Dates.cpp" "#include <core/State.h>\n" "platform/Dates.cpp:1: #include <core/State.h>")
kv_case(into_tests "reports/Summary.cpp" "#include \"tests/cli/CliTest.cpp\"\n"
        "reports/Summary.cpp:1: #include \"tests/cli/CliTest.cpp\"")
kv_case(missing_file "shell/Menus.cpp" "#include \"schedule/NotYet.h\"\n" "shell/Menus.cpp:1: #include \"schedule/NotYet.h\"")
# Qt in the logic: in a listed source, in a header it reaches through another,
# in the command line's own sources.
kv_case(qt_in_logic "core/State.cpp" "#include \"core/State.h\"\n#include <QString>\n"
        "core/State.cpp:2: #include <QString>: Qt in core/State.cpp")
kv_case(qt_in_header "platform/Platform.h" "#pragma once\n#include <QtCore/QList>\n"
        "platform/Platform.h:2: #include <QtCore/QList>: Qt in a header of")
kv_case(qt_in_cli "cli/Main.cpp" "#include <QApplication>\n" "cli/Main.cpp:1: #include <QApplication>")
# A message box shown by the logic, directly or in a header it reaches; the
# surroundings and the command line may show them.
kv_case(box_in_logic "calc/Loan.cpp" "#include \"calc/Loan.h\"\nvoid F(P& p) {\n  p.MessageBox (\"x\");\n}\n"
        "calc/Loan.cpp:3: a message box shown by logic")
kv_case(box_in_header "core/State.h" "#pragma once\ninline void F(P& p) { p.MessageBox(\"x\"); }\n"
        "core/State.h:2: a message box")
kv_case(box_in_cli "cli/Main.cpp" "#include \"core/State.h\"\nvoid F(P& p) { p.MessageBox(\"x\"); }\n" "")
kv_case(box_in_platform "platform/Platform.h" "#pragma once\nstruct P { int MessageBox(const char*); };\n" "")

if(kv_failures GREATER 0)
  message(FATAL_ERROR "${kv_failures} case(s) failed")
endif()
