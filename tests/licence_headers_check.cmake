# SPDX-License-Identifier: GPL-3.0-or-later
# The licence check itself: build folders inside the source folder, of any name, are passed
# over; a source without the licence line is still found beside them.
# Usage: cmake -DCHECK=<licence_headers.cmake> -DWORK=<scratch folder> -P licence_headers_check.cmake
set(tag "// SPDX-License-Identifier: GPL-3.0-or-later\n")
file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/src/main.cpp "${tag}int main() {}\n")
# A build folder the check is told of, and one it finds by its cache.
file(WRITE ${WORK}/src/out/gen/moc_main.cpp "int generated;\n")
file(WRITE ${WORK}/src/other/CMakeCache.txt "")
file(WRITE ${WORK}/src/other/sub/moc_other.cpp "int generated;\n")

function(run_check expect_ok what)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK}/src -DBUILD=${WORK}/src/out -P ${CHECK}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(expect_ok AND NOT result EQUAL 0)
    message(FATAL_ERROR "${what}: the check failed:\n${out}")
  elseif(NOT expect_ok AND result EQUAL 0)
    message(FATAL_ERROR "${what}: the check passed")
  endif()
endfunction()

run_check(TRUE "generated files in build folders")
file(WRITE ${WORK}/src/lib/plain.cpp "int plain;\n")
run_check(FALSE "a source without the licence line")
file(REMOVE_RECURSE ${WORK})
