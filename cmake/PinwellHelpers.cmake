# pinwell_add_library(NAME name SOURCES ... LIBS ...)
# One folder of src/ as a static library. Every library includes from the top of
# src/, so an include names its folder: #include "storage/ini_file.h".
function(pinwell_add_library)
    cmake_parse_arguments(L "" "NAME" "SOURCES;LIBS" ${ARGN})
    add_library(${L_NAME} STATIC ${L_SOURCES})
    target_include_directories(${L_NAME} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${L_NAME} PUBLIC ${L_LIBS})
endfunction()

# pinwell_add_qtest(NAME topic LABEL core|ui LIBS ... [SOURCES ...])
# The QtTest program test_<topic>.cpp (and any further SOURCES), registered with
# CTest as <label>_<topic>. ui tests run on the offscreen platform so they never
# need a display, and find the note fixture in tests/ui; core tests find their
# helpers in tests/core.
function(pinwell_add_qtest)
    cmake_parse_arguments(T "" "NAME;LABEL" "SOURCES;LIBS" ${ARGN})
    set(target ${T_LABEL}_${T_NAME})
    add_executable(${target} test_${T_NAME}.cpp ${T_SOURCES})
    target_link_libraries(${target} PRIVATE Qt6::Test ${T_LIBS})
    add_test(NAME ${target} COMMAND ${target})
    set(env "")
    if(T_LABEL STREQUAL "ui")
        list(APPEND env "QT_QPA_PLATFORM=offscreen")
        target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/ui)
    elseif(T_LABEL STREQUAL "core")
        target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/core)
    endif()
    set_tests_properties(${target} PROPERTIES LABELS ${T_LABEL} TIMEOUT 120 ENVIRONMENT "${env}")
endfunction()
