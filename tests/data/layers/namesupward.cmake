# The layers check over the made-up tree here (rules.cmake) must fail and name
# each broken rule.
#   cmake -DCHECK=cmake/checklayers.cmake -P tests/data/layers/namesupward.cmake
cmake_minimum_required(VERSION 3.22)
execute_process(COMMAND ${CMAKE_COMMAND} -DRULES=${CMAKE_CURRENT_LIST_DIR}/rules.cmake -P ${CHECK}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "The check passed a tree that breaks its rules:\n${output}")
endif()
foreach(expected
    "lower links upper, which is not a layer below it"
    "lower reaches Qt6::Widgets, which it must do without"
    "low/window.cpp (lower) has #include \"high/panel.h\": upper is not a layer below it"
    "3 layer rules broken")
  string(FIND "${output}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "The check did not say \"${expected}\":\n${output}")
  endif()
endforeach()
