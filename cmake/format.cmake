# `format` puts every C++ source of the repository into the style of .clang-format;
# `format_check` changes nothing and fails when a source is not in that style.
find_program(CLANG_FORMAT_PROGRAM NAMES clang-format-14 clang-format)
if(CLANG_FORMAT_PROGRAM)
  file(GLOB_RECURSE RUZ_FORMATTED_SOURCES CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/common/*.cpp ${CMAKE_SOURCE_DIR}/common/*.h
       ${CMAKE_SOURCE_DIR}/ruz/*.cpp ${CMAKE_SOURCE_DIR}/ruz/*.h
       ${CMAKE_SOURCE_DIR}/ruzdb/*.cpp ${CMAKE_SOURCE_DIR}/ruzdb/*.h
       ${CMAKE_SOURCE_DIR}/tablemend/*.cpp ${CMAKE_SOURCE_DIR}/tablemend/*.h
       ${CMAKE_SOURCE_DIR}/tests/*.cpp ${CMAKE_SOURCE_DIR}/tests/*.h
       ${CMAKE_SOURCE_DIR}/bench/*.cpp ${CMAKE_SOURCE_DIR}/bench/*.h
       ${CMAKE_SOURCE_DIR}/tools/*.cpp ${CMAKE_SOURCE_DIR}/tools/*.h)
  add_custom_target(format
    COMMAND ${CLANG_FORMAT_PROGRAM} -i --style=file ${RUZ_FORMATTED_SOURCES}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    COMMENT "clang-format over the sources"
    VERBATIM)
  add_custom_target(format_check
    COMMAND ${CLANG_FORMAT_PROGRAM} --dry-run -Werror --style=file ${RUZ_FORMATTED_SOURCES}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    COMMENT "the sources against .clang-format"
    VERBATIM)
endif()
