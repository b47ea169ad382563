# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file of the project says its licence in its first lines.
# Usage: cmake -DROOT=<source folder> -P licence_headers.cmake
set(tag "SPDX-License-Identifier: GPL-3.0-or-later")
file(GLOB_RECURSE sources RELATIVE ${ROOT}
     ${ROOT}/*.cpp ${ROOT}/*.h ${ROOT}/*.sh ${ROOT}/*.cmake ${ROOT}/CMakeLists.txt)
set(missing "")
foreach(f ${sources})
  if(f MATCHES "^build")
    continue()
  endif()
  file(STRINGS ${ROOT}/${f} head LIMIT_COUNT 3)
  string(FIND "${head}" "${tag}" at)
  if(at EQUAL -1)
    list(APPEND missing ${f})
  endif()
endforeach()
if(missing)
  list(JOIN missing "\n  " text)
  message(FATAL_ERROR "Without the licence line:\n  ${text}")
endif()
