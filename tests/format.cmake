# Fails when a C++ file of the project is not formatted as .clang-format says.
# Run by CTest: cmake -DROOT=<repo> -DCLANG_FORMAT=<clang-format> -P format.cmake
file(GLOB_RECURSE files ${ROOT}/Source/*.h ${ROOT}/Source/*.cpp ${ROOT}/tests/*.h ${ROOT}/tests/*.cpp
     ${ROOT}/bench/*.cpp ${ROOT}/fuzz/*.cpp ${ROOT}/tools/*.cpp ${ROOT}/tools/*.h)
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${files}
                RESULT_VARIABLE status ERROR_VARIABLE problems)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Files not formatted (run clang-format -i on them):\n${problems}")
endif()
